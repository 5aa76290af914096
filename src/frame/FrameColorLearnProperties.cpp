// The colour wheel's learned user colours, kept in the system variables and echoed to every colour picker, and the
// DVE link keypad's link state, sent to the frame.
#include "foundation/GuiControl.h"
#include "foundation/PropertyNames.h"
#include "foundation/SystemVars.h"
#include "frame/Frame.h"
#include "frame/PropertyRequest.h"
#include "frame/PropertyText.h"

namespace color_learn_properties {
namespace {

void LearnColor(const PropertyRequest& r);
void SendDVELinks(const PropertyRequest& r);

const PropertyMemberRow kMembers[] = {
    {prop::ColorLearn, LearnColor},
    {prop::DVEL_LinkInfo, SendDVELinks},
};

void LearnColor(const PropertyRequest& r) {
    SystemVars* vars = GetSystemVars();
    int slot = 0;
    int colour[3] = {};
    if (!ReadLeadingInt(r.device, &slot) || ReadLeadingInts(r.value.toString(), colour, 3) != 3 || vars == nullptr)
        return;
    // The slot counts from 1; slot 0 wraps to index 255 and is refused like any slot past the last.
    const int stored =
        vars->SetColorLearn(static_cast<unsigned char>(slot - 1), static_cast<unsigned short>(colour[0]),
                            static_cast<unsigned short>(colour[1]), static_cast<unsigned short>(colour[2]));
    if (stored != SYS_OK)
        return;
    if (IGuiControlInterface* gui = GetGUIControl())
        gui->FrameValueChanged(r.device, r.property, r.value);
}

void SendDVELinks(const PropertyRequest& r) {
    int links = 0;
    ReadLeadingInt(r.value.toString(), &links);
    if (FrameComm* link = r.Link())
        link->SetLinkInfo(static_cast<unsigned>(links));
}

} // namespace
} // namespace color_learn_properties

void Frame::HandleColorLearnSetValues(QString device, QString property, QVariant value) {
    RunPropertyMember(color_learn_properties::kMembers,
                      PropertyRequest{*this, m_Settings, m_Status, device, property, value});
}

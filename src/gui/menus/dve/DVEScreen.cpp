#include "gui/menus/dve/DVEScreen.h"

#include "foundation/GuiSlotTranslation.h"
#include "foundation/SBCDataInterface.h"
#include "gui/controls/CardDVEChannelInfo.h"
#include "gui/controls/DVEKeyFrameInfo.h"
#include "gui/kit/Colors.h"
#include "gui/shell/TouchScreenWindow.h"

#include <QColor>

#include <cstddef>

namespace {

struct DVEEnumMember {
    const char* name;
    const char* text;         // null: the name
    const char* abbreviation; // null: the name
};

const DVEEnumMember kDVEOnOffMembers[] = {{"Off", nullptr, nullptr}, {"On", nullptr, nullptr}};
const DVEEnumMember kDVEChannelMembers[] = {{"Channel1", "Channel\n1", "Ch 1"},
                                            {"Channel2", "Channel\n2", "Ch 2"},
                                            {"Channel3", "Channel\n3", "Ch 3"},
                                            {"Channel4", "Channel\n4", "Ch 4"}};
const DVEEnumMember kDVEAspectMembers[] = {{"Custom", nullptr, nullptr}, {"1:1", nullptr, nullptr},
                                           {"3:2", nullptr, nullptr},    {"4:3", nullptr, nullptr},
                                           {"5:4", nullptr, nullptr},    {"16:9", nullptr, nullptr}};
// Texts for every member: an enumeration keeps its texts as one list, so a member given none would take the next
// member's.
const DVEEnumMember kDVEBorderModeMembers[] = {{"Off", "Off", "Off"},
                                               {"Hard", "Hard", "Hard"},
                                               {"Soft", "Soft", "Soft"},
                                               {"Halo", "Halo", "Halo"},
                                               {"Inside Halo", "Inside Halo", "In Halo"},
                                               {"Outside Halo", "Outside Halo", "Out Halo"}};
const DVEEnumMember kDVEBorderUnitsMembers[] = {{"Pixels", nullptr, nullptr}, {"Percent", nullptr, nullptr}};
const DVEEnumMember kDVEImageFlipMembers[] = {
    {"Off", nullptr, nullptr}, {"H", nullptr, nullptr}, {"V", nullptr, nullptr}, {"H+V", nullptr, nullptr}};

template <std::size_t N>
Enum* dveBuildEnum(const char* name, const DVEEnumMember (&members)[N], QColor back, QColor text) {
    // Never destroyed, so it stays registered through the whole shutdown.
    auto* e = new Enum(name);
    for (const DVEEnumMember& m : members) {
        if (m.text != nullptr)
            e->addMember(m.name, m.text, m.abbreviation, back, text);
        else
            e->addMember(m.name, back, text);
    }
    return e;
}

constexpr int kDVEFirstSlot = 9;
constexpr int kDVELastSlot = 10;

} // namespace

Enum* const DVEScreen::m_eOnOffEnum =
    dveBuildEnum("DVEOnOff", kDVEOnOffMembers, Colors::functionButtonColor, Colors::white);
Enum* const DVEScreen::m_eDVEEnumAll =
    dveBuildEnum("DVEChannelAll", kDVEChannelMembers, Colors::subMenuButtonColor, Colors::white);
Enum* const DVEScreen::m_eAspectEnum =
    dveBuildEnum("AspectRatio", kDVEAspectMembers, Colors::functionButtonColor, Colors::white);
Enum* const DVEScreen::m_eBorderModeEnum =
    dveBuildEnum("DVEBorderMode", kDVEBorderModeMembers, Colors::functionButtonColor, Colors::white);
Enum* const DVEScreen::m_eBorderUnitsEnum =
    dveBuildEnum("DVEBorderUnits", kDVEBorderUnitsMembers, Colors::functionButtonColor, Colors::white);
Enum* const DVEScreen::m_eImageFlipEnum =
    dveBuildEnum("DVEImageFlip", kDVEImageFlipMembers, Colors::functionButtonColor, Colors::white);

DVEScreen::DVEScreen(QWidget* parent)
    : StubMenuScreen(parent, {MENU_DVE, "DVE", "DVEMenuScreen", ""}), m_vChannel(m_eDVEEnumAll, 0) {
    if (TouchScreenWindow* window = TouchScreenWindow::_instance)
        connect(window, &TouchScreenWindow::signalJoystickEvent, this, &DVEScreen::slotJoystickEvent);
}

void DVEScreen::setSubScreen(QString name) {
    const int index = m_eDVEEnumAll->memberNames().indexOf(name);
    if (index < 0)
        return;
    m_vChannel.setValue(index);
    handleDVEChnlChanged();
}

void DVEScreen::handleDVEChnlChanged() {
    const int previous = m_iDVEChannel;
    const int v = m_vChannel.value();
    m_iDVEChannel = v + 1;
    m_eSlot = SlotNumber{v < 2 ? kDVEFirstSlot : kDVELastSlot};
    m_iChannel = v < 2 ? v + 1 : v - 1;
    if (m_iDVEChannel == previous)
        return;
    if (const CardDVEChannelInfo* record = GetDVEMapPointer())
        m_iKeyFrame = record->selectedKeyFrame == 2 ? 2 : 1;
}

CardDVEChannelInfo* DVEScreen::GetDVEMapPointer() const {
    ISBCDataInterface* data = GetDUZData();
    if (data == nullptr || m_eSlot < kDVEFirstSlot || m_eSlot > kDVELastSlot || m_iChannel < 1 || m_iChannel > 2)
        return nullptr;
    return data->getDVEMapPointer(m_eSlot, static_cast<unsigned char>(m_iChannel));
}

DVEKeyFrameInfo* DVEScreen::GetDVEKeyFramePointer(unsigned char keyFrame) const {
    CardDVEChannelInfo* record = GetDVEMapPointer();
    return record != nullptr && (keyFrame == 1 || keyFrame == 2) ? &record->keyFrames[keyFrame - 1] : nullptr;
}

DVEKeyFrameInfo* DVEScreen::GetDVEKeyFramePointer() const {
    return GetDVEKeyFramePointer(static_cast<unsigned char>(m_iKeyFrame));
}

void DVEScreen::slotJoystickEvent(int, int, int) {
    if (ISBCDataInterface* data = GetDUZData())
        data->setJoystickDVEDone(true);
}

// The state the window pulls from the controller when the controller hands over its interface.
#include "gui/shell/TouchScreenWindow.h"

#include "foundation/PropertyNames.h"
#include "gui/shell/DSKDeviceString.h"
#include "model/VideoFormatsMgr.h"

#include <string>

namespace {

// Linear-key fill buttons 0-60 are pulled; the rest keep their rows until the controller reports them.
constexpr int kPulledFillButtons = 61;
constexpr int kPullFirstAuxCardSlot = 11;
constexpr int kPullLastAuxCardSlot = 13;
constexpr int kPullMESlot = 8;

// Card outputs whose aux names are kept in the cache: module type, outputs per slot, and the slots.
struct PulledAuxNameCard {
    ModuleType type;
    int firstSlot;
    int lastSlot;
    int outputs;
};

constexpr PulledAuxNameCard kPulledAuxNameCards[] = {
    {MODULE_UNIVERSAL_OUTPUT, kPullFirstAuxCardSlot, kPullLastAuxCardSlot, GuiFrameState::kChannels},
    {MODULE_NAC, kPullFirstAuxCardSlot, kPullLastAuxCardSlot, GuiFrameState::kNACOutputs},
    {MODULE_ME, kPullMESlot, kPullMESlot, GuiFrameState::kMEOutputs},
};

// Properties asked with an empty device whose answers go through the dispatcher like reported values. The
// controller answers the "query" ones by reporting values while it is asked; their answers are not used.
enum class PulledAnswerUse { ValueOfEmptyDevice, DeviceOfEmptyValue, Unused };

struct PulledProperty {
    const char* property;
    PulledAnswerUse use;
};

constexpr PulledProperty kPulledPropertiesBeforeFormats[] = {
    {prop::AUX_OutMultipleSelectMode, PulledAnswerUse::ValueOfEmptyDevice},
    {prop::AUX_OutSel, PulledAnswerUse::DeviceOfEmptyValue},
    {prop::STL_AutoAdvance, PulledAnswerUse::ValueOfEmptyDevice},
    {prop::HWUserPanelLock, PulledAnswerUse::ValueOfEmptyDevice},
    {prop::Enet_Query, PulledAnswerUse::Unused},
    {prop::USR_QueryAllStatus, PulledAnswerUse::Unused},
    {prop::MISC_FineAdjust, PulledAnswerUse::ValueOfEmptyDevice},
};

constexpr PulledProperty kPulledPropertiesAfterDSK[] = {
    {prop::CLN_AssignProperty, PulledAnswerUse::ValueOfEmptyDevice},
    {prop::Tally_QueryAllStatus, PulledAnswerUse::Unused},
};

QString pulledFormatList(bool edid) {
    std::string names;
    if (const VideoFormatsMgr* formats = GetVideoFormatMgr()) {
        if (edid)
            formats->GetEDIDFormatsList(&names);
        else
            formats->GetStdFormatsList(&names);
    }
    return QString::fromStdString(names);
}

} // namespace

void TouchScreenWindow::slotSetFrameControlInterface(IControllerInterface* frameControl) {
    m_frameControl.store(frameControl);
    // Nothing to ask without an interface.
    if (frameControl == nullptr)
        return;
    // One holder serves every query but the aux maps: a query the controller does not answer passes the
    // previous answer on, except where a step puts its own input in.
    QVariant holder;
    const auto ask = [&](const QString& device, const char* property) {
        frameControl->GetValue(device, QString::fromLatin1(property), &holder);
        return holder.toString();
    };
    // Each aux map is asked with a fresh holder, so that a map the controller does not answer reads empty.
    const auto askAfresh = [&](const QString& device, const char* property) {
        QVariant answer;
        frameControl->GetValue(device, QString::fromLatin1(property), &answer);
        return answer.toString();
    };
    const auto askEach = [&](const auto& properties) {
        for (const PulledProperty& pulled : properties) {
            const QString answer = ask(QString(), pulled.property);
            const QString property = QString::fromLatin1(pulled.property);
            if (pulled.use == PulledAnswerUse::ValueOfEmptyDevice)
                slotFrameValueChanged(QString(), property, answer);
            else if (pulled.use == PulledAnswerUse::DeviceOfEmptyValue)
                slotFrameValueChanged(answer, property, QString());
        }
    };

    const QString version = ask(QString(propword::Ctrl), prop::Ver);
    for (const int page : {MENU_SYSTEM, MENU_SYSTEM_SOFTWARE})
        passToScreen(page, QString(propword::Ctrl), QString(prop::Ver), version);

    // The input put in tells the controller which side of button n to answer: true left, false right.
    for (int button = 0; button < kPulledFillButtons; ++button) {
        holder = true;
        UpdateBusMapTable(ask(QString::number(button), prop::BusLinearKeyCut), false, true, true);
        holder = false;
        UpdateBusMapTable(ask(QString::number(button), prop::BusLinearKeyCut), false, true, false);
    }

    askEach(kPulledPropertiesBeforeFormats);

    for (const bool edid : {false, true}) {
        holder = pulledFormatList(edid);
        slotFrameValueChanged(edid ? QString(propword::EDID) : QString(propword::Input), QString(prop::MISC_Format),
                              holder.toString());
    }

    for (const bool cut : {false, true}) {
        const QString device = getDSKDeviceString(cut);
        slotFrameValueChanged(device, QString(prop::DSK_EnableProperty), ask(device, prop::DSK_EnableProperty));
    }

    askEach(kPulledPropertiesAfterDSK);

    // Aux names go straight into the cache: nothing is announced, no page is told.
    for (const PulledAuxNameCard& card : kPulledAuxNameCards) {
        for (int slot = card.firstSlot; slot <= card.lastSlot; ++slot) {
            for (int output = 1; output <= card.outputs; ++output) {
                const QString device =
                    QStringLiteral("%1 %2 %3").arg(static_cast<int>(card.type)).arg(slot).arg(output);
                const auto cardSlot = static_cast<SlotNumber>(slot);
                setAuxOutputName(card.type, cardSlot, output, ask(device, prop::AUX_OutCardName), true);
                setAuxOutputName(card.type, cardSlot, output, ask(device, prop::AUX_OutCardPvwName), false);
            }
        }
    }

    for (int aux = 1; aux <= kAuxOutputs; ++aux)
        slotFrameValueChanged(QString(), QString(prop::AUX_OutMap), askAfresh(QString::number(aux), prop::AUX_OutMap));
}

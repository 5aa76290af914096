// The widescreen set-up menus' properties. Besides the frame's widescreen settings, the output channels that join or
// leave a widescreen are prepared here: reset to defaults, given the settings of a channel already in it, switched to
// a mixing aux, and freed of the aux buttons that pointed at them.
#include "foundation/CtrlBusElement.h"
#include "foundation/DataLabels.h"
#include "foundation/Debug.h"
#include "foundation/GuiControl.h"
#include "foundation/PropertyNames.h"
#include "foundation/SBCDataInterface.h"
#include "foundation/WidescreenSettingsInfo.h"
#include "foundation/XPTTranslation.h"
#include "frame/Frame.h"
#include "link/FrameComm.h"

#include <QSet>
#include <QStringList>

#include <algorithm>
#include <array>
#include <map>
#include <vector>

namespace {

// An output screen as the output card channel the channel operations take; false for none.
struct Channel {
    int card = 0;
    int output = -1;
};
bool ChannelOf(int screen, Channel* channel) {
    SlotNumber slot = static_cast<SlotNumber>(0);
    int output = -1;
    TranslateWideScreenChannelEnumToUOCardChannel(static_cast<eUOScreen>(screen), slot, output);
    if (slot == 0)
        return false;
    channel->card = slot - kFirstOutputSlot;
    channel->output = output;
    return true;
}

std::vector<int> Ascending(const QSet<int>& screens) {
    std::vector<int> sorted(screens.begin(), screens.end());
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

// Aux buttons may point at the first screen of a widescreen only; both of its sides are cleared.
void ClearAuxButtonsOf(int screen) {
    BusTranslator* translator = GetBusTranslator();
    SlotNumber slot = static_cast<SlotNumber>(0);
    int output = -1;
    TranslateWideScreenChannelEnumToUOCardChannel(static_cast<eUOScreen>(screen), slot, output);
    if (translator == nullptr || slot == 0)
        return;
    for (const eAuxBusOutputType side : {AUX_OUT_PGM, AUX_OUT_PVW}) {
        CtrlAuxOutElement element;
        element.InitToUnassigned(true);
        element.InitUsingModuleSlotOutIndex(MODULE_UNIVERSAL_OUTPUT, slot, static_cast<unsigned short>(output), side);
        translator->ClearAuxOutInfo(element, true);
    }
}

} // namespace

void Frame::sortWSSreenList(QStringList& list) {
    if (list.size() < 2)
        return;
    std::map<int, QString> byScreen;
    for (const QString& item : list)
        byScreen[item.toInt()] = item;
    list.clear();
    for (const auto& entry : byScreen)
        list.append(entry.second);
}

int Frame::SetWSScreenSettingDefaults(int widescreen, QStringList& screens, FrameXMLData*) {
    if (screens.isEmpty() || screens.first().toInt() == UO_SCREEN_NONE)
        return SYS_OK;
    sortWSSreenList(screens);
    ISBCDataInterface* data = GetDUZData();
    WidescreenSettingsInfo* record = data == nullptr ? nullptr : data->GetWideScreenInfo(widescreen);
    if (record == nullptr)
        return SYS_OK;
    QSet<int> held;
    record->getScreens(held);

    if (held.isEmpty()) {
        // A new widescreen: its channels start from their defaults and the frame's format.
        int result = SYS_OK;
        for (const QString& item : screens) {
            Channel channel;
            if (!ChannelOf(item.toInt(), &channel))
                continue;
            SetUOCChanelToDefaults(channel.card, channel.output);
            result =
                ViaFrameComm([&](FrameComm& link) { return link.ResetUOCFormat(channel.card, channel.output, true); });
        }
        return result;
    }

    if (record->numOfOutputsNeededToBeValid() > 0) {
        // Completing a widescreen: only the added channels take the settings of the lowest one it already had; the
        // configured ones keep theirs, and a new, lower screen does not pass its defaults on to them.
        Channel from;
        if (!ChannelOf(*std::min_element(held.begin(), held.end()), &from))
            return SYS_OK;
        for (const QString& item : screens) {
            Channel to;
            if (!held.contains(item.toInt()) && ChannelOf(item.toInt(), &to))
                CopySettingsFromUOCChanelToUOCChannel(from.card, from.output, to.card, to.output);
        }
        return SYS_OK;
    }

    // A complete widescreen moving to other screens: each new channel takes over the old one in its place.
    const WidescreenGetIF* assigned = m_Settings.GetWidescreenGetIF(static_cast<unsigned char>(widescreen));
    if (assigned == nullptr)
        return SYS_OK;
    qsizetype next = 0;
    for (int old = UO_SCREEN_FIRST; old <= UO_SCREEN_LAST; ++old) {
        if (!assigned->GetScreenAssigned(static_cast<unsigned char>(old)))
            continue;
        DebugPrintf(" old assigned screen %d", old);
        if (next >= screens.size())
            break;
        const int screen = screens[next++].toInt();
        Channel from;
        Channel to;
        if (screen != UO_SCREEN_NONE && ChannelOf(old, &from) && ChannelOf(screen, &to))
            CopySettingsFromUOCChanelToUOCChannel(from.card, from.output, to.card, to.output);
    }
    return SYS_OK;
}

void Frame::HandleWideScreenPropertySetValues(QString device, QString property, QVariant value) {
    const int widescreen = device.toInt();
    // The frame numbers widescreens with one byte.
    const int number = widescreen & 0xFF;
    const auto signed16 = [&value] { return static_cast<short>(value.toInt() & 0xFFFF); };

    if (property == QLatin1String(prop::WS_Delete)) {
        ISBCDataInterface* data = GetDUZData();
        const int first = data == nullptr ? UO_SCREEN_NONE : data->GetWidescreenFirstScreen(widescreen);
        QSet<int> screens;
        if (first != UO_SCREEN_NONE) {
            ClearAuxButtonsOf(first);
            if (WidescreenSettingsInfo* record =
                    data->GetWideScreenInfo(data->GetWidescreenUsingScreen(static_cast<eUOScreen>(first))))
                record->getScreens(screens);
        }
        ViaFrameComm([&](FrameComm& link) { return link.SetWSResetCMD(number); });
        for (const int screen : Ascending(screens)) {
            Channel channel;
            if (ChannelOf(screen, &channel))
                SetUOCChanelToDefaults(channel.card, channel.output);
        }
        SendToGUI(device, property, value);
    } else if (property == QLatin1String(prop::WS_TYPE)) {
        const auto type = static_cast<eWidescreenType>(value.toInt() & 0xFF);
        ViaFrameComm([&](FrameComm& link) { return link.SetWSType(number, type); });
    } else if (property == QLatin1String(prop::WS_ASSIGN_OUTPUTS)) {
        // Empty items name no screen (an empty value is an empty list, as "6" is).
        QStringList screens = value.toString().split(QLatin1Char(','), Qt::SkipEmptyParts);
        if (!screens.isEmpty() && screens.first().toInt() != UO_SCREEN_NONE)
            SetWSScreenSettingDefaults(widescreen, screens, nullptr);
        FrameComm* link = MainBuilders();
        if (GetWidescreen(static_cast<unsigned>(widescreen)) == nullptr || link == nullptr)
            return;
        std::array<unsigned char, UO_SCREEN_LAST + 1> marked{};
        for (const QString& item : screens) {
            bool readable = false;
            const int screen = item.toInt(&readable);
            if (readable && screen >= UO_SCREEN_FIRST && screen <= UO_SCREEN_LAST)
                marked[static_cast<std::size_t>(screen)] = 1;
        }
        for (int screen = UO_SCREEN_FIRST; screen <= UO_SCREEN_LAST; ++screen) {
            Channel channel;
            if (marked[static_cast<std::size_t>(screen)] != 0 && ChannelOf(screen, &channel))
                link->SetAuxOutMixerType(DL_AuxMixerType, MODULE_UNIVERSAL_OUTPUT, channel.card, channel.output,
                                         AUX_MIXER_MIXER);
        }
        link->SetWSAssignedOutputs(number, marked.data());
    } else if (property == QLatin1String(prop::WS_H_OVERLAP)) {
        ViaFrameComm([&](FrameComm& link) { return link.SetWSOverlap(DL_HOverlap, number, signed16()); });
    } else if (property == QLatin1String(prop::WS_V_OVERLAP)) {
        ViaFrameComm([&](FrameComm& link) { return link.SetWSOverlap(DL_VOverlap, number, signed16()); });
    } else if (property == QLatin1String(prop::WS_FEATHER)) {
        const auto mode = static_cast<Mode>(value.toInt());
        ViaFrameComm([&](FrameComm& link) { return link.SetWSFeatherMode(number, mode); });
    } else if (property == QLatin1String(prop::WS_H_GAMMA)) {
        ViaFrameComm([&](FrameComm& link) { return link.SetWSGamma(DL_HGamma, number, value.toDouble()); });
    } else if (property == QLatin1String(prop::WS_V_GAMMA)) {
        ViaFrameComm([&](FrameComm& link) { return link.SetWSGamma(DL_VGamma, number, value.toDouble()); });
    } else if (property == QLatin1String(prop::WS_SOURCE_H_POS)) {
        ViaFrameComm([&](FrameComm& link) { return link.SetWSSourcePos(DL_SrcHPos, number, signed16()); });
    } else if (property == QLatin1String(prop::WS_SOURCE_V_POS)) {
        ViaFrameComm([&](FrameComm& link) { return link.SetWSSourcePos(DL_SrcVPos, number, signed16()); });
    }
}

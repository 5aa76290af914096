/*
 * Answers queries about output channels and widescreens, and applies output card and multiviewer
 * settings to the cache. An output card text is matched to a channel record, stored if it is a
 * window or a known colour field, and passed to the setup screens. Multiviewer settings are mainly
 * routed to screens by property name, with the output format and DVI sync kept in m_mvr. Screen
 * counts and widescreen validity also depend on the current card types and states, so those
 * answers can change without a widescreen being edited.
 */
#include "gui/state/GuiFrameState.h"

#include "foundation/PropertyNames.h"
#include "foundation/XPTTranslation.h"
#include "gui/state/InputWindowGeometry.h"

#include <initializer_list>

namespace {

// Output slots are numbered from 11, so slot 11 is element 0 of the channel records.
constexpr int kFirstOutputCardSlot = 11;
constexpr int kCardRunning = 2;

bool OutputSlotValid(int slot) {
    return slot >= kFirstOutputCardSlot && slot < kFirstOutputCardSlot + GuiFrameState::kOutputSlots;
}

bool WidescreenIndexValid(int index) {
    return index >= 0 && index < GuiFrameState::kWidescreens;
}

} // namespace

// Both numbers are checked before they become indexes; channel 1 of slot 11 is element [0][0]. The
// pointer leads into the cache, which keeps ownership.
CardUOCChannelInfo* GuiFrameState::getUOCMapPointer(SlotNumber slot, unsigned char channel) {
    return OutputSlotValid(slot) && channel >= 1 && channel <= kChannels
               ? &m_uocChannels[slot - kFirstOutputCardSlot][channel - 1]
               : nullptr;
}

WidescreenSettingsInfo* GuiFrameState::GetWideScreenInfo(int index) {
    return WidescreenIndexValid(index) ? &m_widescreens[index] : nullptr;
}

bool GuiFrameState::IsScreenUsedBy(int index, eUOScreen screen) {
    return WidescreenIndexValid(index) && m_widescreens[index].isScreenUsed(screen);
}

// Returns the lowest index whose widescreen uses the screen, or -1 when none does.
int GuiFrameState::GetWidescreenUsingScreen(eUOScreen screen) {
    for (int index = 0; index < kWidescreens; ++index)
        if (IsScreenUsedBy(index, screen))
            return index;
    return -1;
}

eUOScreen GuiFrameState::GetWidescreenFirstScreen(int index) {
    return WidescreenIndexValid(index) ? m_widescreens[index].getFirstScreen() : UO_SCREEN_NONE;
}

QString GuiFrameState::GetScreensAsCommaDelimitedString(int index) {
    return WidescreenIndexValid(index) ? m_widescreens[index].getScreensAsCommaDelimitedString() : QString();
}

// A universal output card counts with all its channels once it is running, and with none before
// that.
int GuiFrameState::GetNumberOfValidUOCScreens() {
    int screens = 0;
    for (int slot = kFirstOutputCardSlot; slot < kFirstOutputCardSlot + kOutputSlots; ++slot) {
        const SlotNumber number{slot};
        if (getCardType(number) == MODULE_UNIVERSAL_OUTPUT &&
            getFrontCardState(number, MODULE_UNIVERSAL_OUTPUT) == kCardRunning)
            screens += kChannels;
    }
    return screens;
}

// Valid means that the right number of outputs is assigned and that each assigned screen lies on a
// universal output card that is running now. One missing or stopped card makes the whole
// widescreen invalid.
bool GuiFrameState::IsWidescreenValid(int index) {
    if (!WidescreenIndexValid(index) || !m_widescreens[index].isCorrectNumberOfOutputsAssigned())
        return false;
    QSet<int> screens;
    m_widescreens[index].getScreens(screens);
    for (int screen : screens) {
        SlotNumber slot{0};
        int channel = -1;
        TranslateWideScreenChannelEnumToUOCardChannel(static_cast<eUOScreen>(screen), slot, channel);
        if (getCardType(slot) != MODULE_UNIVERSAL_OUTPUT ||
            getFrontCardState(slot, MODULE_UNIVERSAL_OUTPUT) != kCardRunning)
            return false;
    }
    return true;
}

namespace {

struct OutputColorRow {
    const char* property;
    // Stores the value; true when it differs from the one stored before.
    bool (*store)(ColorInfo&, const QString&);
};

// Compares as int before narrowing. A number that does not fit the field's type therefore counts
// as different each time it arrives, even though the narrowed result may be the same.
template <class T> bool StoreOutputColor(T& field, const QString& value) {
    const int number = value.toInt();
    const bool differs = static_cast<int>(field) != number;
    field = static_cast<T>(number);
    return differs;
}

// clang-format off
const OutputColorRow kBrightnessFields[] = {
    {prop::OCC_BrightnessWithColon, [](ColorInfo& c, const QString& v) { return StoreOutputColor(c.brightness, v); }},
    {prop::OCC_RedBrightness, [](ColorInfo& c, const QString& v) { return StoreOutputColor(c.redBrightness, v); }},
    {prop::OCC_GreenBrightness, [](ColorInfo& c, const QString& v) { return StoreOutputColor(c.greenBrightness, v); }},
    {prop::OCC_BlueBrightness, [](ColorInfo& c, const QString& v) { return StoreOutputColor(c.blueBrightness, v); }},
};
const OutputColorRow kContrastFields[] = {
    {prop::OCC_Contrast, [](ColorInfo& c, const QString& v) { return StoreOutputColor(c.contrast, v); }},
    {prop::OCC_RedContrast, [](ColorInfo& c, const QString& v) { return StoreOutputColor(c.redContrast, v); }},
    {prop::OCC_GreenContrast, [](ColorInfo& c, const QString& v) { return StoreOutputColor(c.greenContrast, v); }},
    {prop::OCC_BlueContrast, [](ColorInfo& c, const QString& v) { return StoreOutputColor(c.blueContrast, v); }},
};
const OutputColorRow kOtherColorFields[] = {
    {prop::OCC_Hue, [](ColorInfo& c, const QString& v) { return StoreOutputColor(c.hue, v); }},
    {prop::OCC_Saturation, [](ColorInfo& c, const QString& v) { return StoreOutputColor(c.saturation, v); }},
    {prop::OCC_Gamma, [](ColorInfo& c, const QString& v) {
         const float gamma = v.toFloat();
         // An exact comparison is enough, because the same text converts to the same float: "2.2"
         // arriving twice is no change.
         const bool differs = !(c.gamma == gamma);
         c.gamma = gamma;
         return differs;
     }},
};
// clang-format on

template <std::size_t N>
const OutputColorRow* FindOutputColor(const OutputColorRow (&rows)[N], const QString& property) {
    // The array size is deduced from the table, so added rows are searched without further edits.
    // The name must match in full.
    for (const OutputColorRow& row : rows)
        if (property == QLatin1String(row.property))
            return &row;
    return nullptr;
}

} // namespace

// Ignores texts for other modules and for channels without a record. Window texts go to the
// channel's pair of mask wrappers, colour texts to its ColorInfo.
void GuiFrameState::UpdateUOCInfo(QString device, QString property, QString value) {
    const QStringList parts = device.split(' ');
    if (parts.size() < 3 || parts[0].toInt() != MODULE_UNIVERSAL_OUTPUT)
        return;
    // Kept as int until the range is checked, since narrowing first would turn channel 257 into 1.
    const int channel = parts[2].toInt();
    CardUOCChannelInfo* record =
        channel >= 1 && channel <= kChannels
            ? getUOCMapPointer(static_cast<SlotNumber>(parts[1].toInt()), static_cast<unsigned char>(channel))
            : nullptr;
    if (record == nullptr)
        return;
    if (property == prop::UOCW_Window) {
        QStringList fields = value.split(',');
        // Must start as true: UpdateWindowProperty clears the flag but does not set it.
        bool changed = true;
        // The frame's output format is passed as the input picture here, and the channel's own
        // format as the output raster. The flag is read after the call, as && evaluates from left
        // to right.
        if (UpdateWindowProperty(fields, record->window, record->appliedWindow, m_outputFormat, record->format,
                                 changed) &&
            changed)
            passToScreen(kMenuSOCSetup, device, property, value);
        return;
    }
    if (!property.startsWith(prop::OCC_))
        return;
    // The word in the property name chooses the table, so a new row must go into the table its
    // name leads to or it will not be found.
    const OutputColorRow* row = property.contains("Bright")     ? FindOutputColor(kBrightnessFields, property)
                                : property.contains("Contrast") ? FindOutputColor(kContrastFields, property)
                                                                : FindOutputColor(kOtherColorFields, property);
    // A known field with an unchanged value stops here. A colour property without a row is not
    // stored but still goes to both screens.
    if (row != nullptr && !row->store(record->colorCorrection, value))
        return;
    passToScreen(kMenuSOCSetup, device, property, value);
    passToScreen(kMenuWidescreenSetup, device, property, value);
}

// The first matching branch wins and the last one takes whatever is left, so a new special case
// must stand before it. Values kept in m_mvr are stored before the screens are told.
void GuiFrameState::UpdateMVRInfo(QString device, QString property, QString value) {
    const auto pass = [&](std::initializer_list<int> screens) {
        for (int screen : screens)
            passToScreen(screen, device, property, value);
    };
    if (property == prop::MVR_Layout) {
        pass({kMenuMultiviewerLayout, kMenuMultiviewer});
    } else if (property.startsWith(prop::MVRC_)) {
        pass({kMenuMultiviewerColors});
    } else if (property.startsWith(prop::MVRT_)) {
        pass({kMenuMultiviewerClock});
        // These two properties, like the clock mode in the last branch, affect the LTC errors,
        // which are handled after the screens have been updated.
        if (property == prop::MVRT_ClockSource || property == prop::MVRT_LTCClockSignal)
            handleLTCErrors(property, value);
    } else if (property == prop::MVR_OutputFormat) {
        // Stored and passed on without comparing, so a repeated format still reaches the four
        // screens; a repeated DVI sync does not.
        m_mvr.iOutputFormat = value.toInt();
        pass({kMenuMultiviewer, kMenuMultiviewerClock, kMenuMultiviewerOutput, kMenuOutputTestPatterns});
    } else if (property == prop::OS_Format) {
        pass({kMenuMultiviewerOutput, kMenuOutputTestPatterns});
    } else if (property == prop::MVR_DVISync) {
        const int sync = value.toInt();
        if (sync == m_mvr.iDVISync)
            return;
        m_mvr.iDVISync = sync;
        pass({kMenuMultiviewerOutput});
    } else {
        pass({kMenuMultiviewer});
        if (property == prop::MVR_ClockMode)
            handleLTCErrors(property, value);
    }
}

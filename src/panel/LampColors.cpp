/*
 * Turns button states and input faults into lamp colours, display backgrounds and display texts,
 * and hands them to the panel manager. Lamp calls go through LampSend, which takes a colour
 * already converted to the opaque or the brightness form. Display colours are worked out from the
 * bottom up: one source, then one button with its fill, then the display with both of its buttons.
 * The refresh functions combine these colours with names from the bus or custom translator, and
 * the row refreshes built on them cover a whole row. Nothing is kept here: each call reads the
 * managers and models again.
 */
#include "panel/LampColors.h"

#include "foundation/GuiSlotTranslation.h"
#include "foundation/SysErrors.h"
#include "foundation/TextEncoding.h"
#include "foundation/TextUtilities.h"
#include "frame/Frame.h"
#include "frame/FrameSettings.h"
#include "frame/FrameStatus.h"
#include "frame/SlotTranslation.h"
#include "link/ControllerGlobals.h"
#include "live/BusTranslator.h"
#include "model/NICard.h"
#include "model/UICard.h"
#include "panel/BusStateBase.h"
#include "panel/CtrlMain.h"
#include "panel/CustomTranslator.h"
#include "panel/PanelMgr.h"
#include "panel/PanelVocabulary.h"

#include <algorithm>

namespace {

// GetButtonLCDColorFromBusMap has a branch for each of these two module types; a source of another
// type ends there as SYS_RANGE with the colour left green.
constexpr ModuleType kLampNativeInputModule = static_cast<ModuleType>(1);
constexpr ModuleType kLampUniversalInputModule = static_cast<ModuleType>(2);
constexpr int kLampButtonsPerView = 10;
// Characters on each of the two lines of a display, so a custom name may have at most twice this
// many.
constexpr int kLampNameHalf = 4;

// Opacity is compared too: a colour with the red of kLCDRed but another opacity does not count as
// a fault.
bool LampIsRed(const tagRGBA& color) {
    return color.opacity == kLCDRed.opacity && color.red == kLCDRed.red && color.green == kLCDRed.green &&
           color.blue == kLCDRed.blue;
}

tagRGBA LampOpaque(sRGBColor color) {
    return tagRGBA{255, color.red, color.green, color.blue};
}

tagRGBA LampBrightness(sRGBColor color) {
    return tagRGBA{TranslateRGBColorToSingleColor(color), 0, 0, 0};
}

// Without a panel manager this answers SYS_OK, so a caller cannot tell from the answer whether a
// lamp was really sent.
template <class Object> int LampSend(int instance, Object object, int index, tagRGBA color, unsigned mode) {
    PanelMgr* panel = GetPanelMgr();
    return panel == nullptr ? SYS_OK : panel->SetButtonColors(instance, object, index, color, mode);
}

template <class Object>
int LampSingleAndStore(BasicButton* button, int instance, Object object, int index, eLEDValue value, unsigned mode) {
    if (button == nullptr)
        return SYS_MISSING_IF;
    sRGBColor color;
    // The colour is asked for by value, so the button need not be in that state yet. The logic
    // value is stored after the send and whatever the send answered: the button keeps the
    // requested state even when no panel took the colour.
    button->GetBtnColorForValue(value, &color);
    const int result = LampSend(instance, object, index, LampBrightness(color), mode);
    button->SetBtnLogicValue(value);
    return result;
}

// The display (0-based) that shows a bus button on the ZRV-530 panel and its line, or false for a button that has
// none. On the ZRV-560 panel a display per button 1-32, top line.
bool LampDisplayOf(int button, int* display, eButtonLCDRow* row) {
    if (IsThisABigController()) {
        if (button < 1 || button > 32)
            return false;
        *display = button - 1;
        *row = BUTTON_LCD_TOP;
        return true;
    }
    // Buttons 1 to 10 are the top lines of displays 0 to 9.
    if (button >= 1 && button <= kLampButtonsPerView) {
        *display = button - 1;
        *row = BUTTON_LCD_TOP;
        return true;
    }
    // Buttons 11 to 20 are the bottom lines of the same displays: button 11 gives display 0 and
    // button 20 display 9. The outputs stay as they were for any button outside both ranges, so
    // callers test the answer before using them.
    if (button > kLampButtonsPerView && button <= 2 * kLampButtonsPerView) {
        *display = button - kLampButtonsPerView - 1;
        *row = BUTTON_LCD_BOTTOM;
        return true;
    }
    return false;
}

// Gives two separate facts that the caller has to combine: the return value says that the
// connector has lost sync, and reporting says whether a fault on it may be shown. Settings and
// status are taken from the same connector, so the choice made for one connector is not applied to
// the signal of another.
bool LampConnectorReportsFault(UIChannelSettings* settings, UIChannelStatus* status, tag_eConnectorType connector,
                               bool* reporting) {
    InputSettings* input = nullptr;
    InputStatus* state = nullptr;
    switch (connector) {
    case CONNECTOR_BNC:
        input = settings->GetSDIInputSettings().GetUniversalInputSettings()->GetInputSettings();
        state = status->GetSDIInputStatus().GetUniversalInputStatus()->GetInputStatus();
        break;
    case CONNECTOR_HD15:
        input = settings->GetHD15InputSettings().GetUniversalInputSettings()->GetInputSettings();
        state = status->GetHD15InputStatus().GetUniversalInputStatus()->GetInputStatus();
        break;
    case CONNECTOR_DVI:
        input = settings->GetDVIInputSettings().GetUniversalInputSettings()->GetInputSettings();
        state = status->GetDVIInputStatus().GetUniversalInputStatus()->GetInputStatus();
        break;
    default:
        // An active connector outside 1-3 has no error-reporting choice to read: nothing to warn of.
        *reporting = false;
        return false;
    }
    *reporting = input->GetErrorReportingMode() != MODE_OFF;
    return state->GetSyncDetected() == 0;
}

// The colour of one button's input source and, when that was looked at, its linear-key fill.
bool LampButtonSourcesRed(BusTranslator* translator, int button) {
    CtrlBusElement input;
    if (translator->GetInputInfo(button, &input, true) < 0)
        return false;
    tagRGBA color = kLCDGreen;
    // An input that is unassigned or not a crosspoint source ends the look here as not red, and
    // its fill is not asked for.
    if (GetButtonLCDColorFromBusMap(&input, &color) != SYS_OK)
        return false;
    if (LampIsRed(color))
        return true;
    CtrlBusElement fill;
    if (translator->GetLinearKeyFillInputInfo(button, &fill, true) < 0)
        return false;
    tagRGBA fillColor = kLCDGreen;
    // The status can be ignored: the call sets green before it checks anything, so a fill that
    // cannot be judged does not turn the display red.
    GetButtonLCDColorFromBusMap(&fill, &fillColor);
    return LampIsRed(fillColor);
}

// Both buttons of a key share one background, so a fault behind the hidden view shows as well.
// With ten displays index 3 also checks button 13, and index 13 also checks button 3.
bool LampDisplayRed(BusTranslator* translator, int index) {
    if (LampButtonSourcesRed(translator, index))
        return true;
    int other = 0;
    return GetTheOtherButtonIdx(index, &other) && LampButtonSourcesRed(translator, other);
}

// Instance 0 gives custom bus 1 and instance 1 gives bus 2; any other instance falls to bus 0.
int LampCustomBusOf(int instance) {
    return instance == 0 ? 1 : instance == 1 ? 2 : 0;
}

} // namespace

// The full-colour forms differ just in the kind of panel object they address. Each sends opacity
// 255 and mode 0.
int SetPanelButtonColorsRGB(int instance, eAUXObj object, sRGBColor color, int index) {
    return LampSend(instance, object, index, LampOpaque(color), 0);
}

int SetPanelButtonColorsRGB(int instance, eMixerObj object, sRGBColor color, int index) {
    return LampSend(instance, object, index, LampOpaque(color), 0);
}

int SetPanelButtonColorsRGB(int instance, eHalfMixerObj object, sRGBColor color, int index) {
    return LampSend(instance, object, index, LampOpaque(color), 0);
}

int SetPanelButtonColorsSingle(int instance, eMixerObj object, sRGBColor color, int index, unsigned mode) {
    return LampSend(instance, object, index, LampBrightness(color), mode);
}

int SetPanelButtonColorsSingle(int instance, eHalfMixerObj object, sRGBColor color, int index, unsigned mode) {
    return LampSend(instance, object, index, LampBrightness(color), mode);
}

// The mode is accepted so that the call looks like the mixer forms, but it has no effect here.
int SetPanelButtonColorsSingle(int instance, eEMEMObj object, sRGBColor color, int index, unsigned /*mode*/) {
    return LampSend(instance, object, index, LampBrightness(color), 0);
}

int SetPanelButtonColorsSingle(int instance, eAUXObj object, sRGBColor color, int index, unsigned /*mode*/) {
    return LampSend(instance, object, index, LampBrightness(color), 0);
}

int SetPanelButtonColorsSingle(int instance, eCustomObj object, sRGBColor color, int index) {
    return LampSend(instance, object, index, LampBrightness(color), 0);
}

int SetButtonColorSingleAndPanel(BasicButton* button, int instance, eMixerObj object, int index, eLEDValue value,
                                 unsigned mode) {
    return LampSingleAndStore(button, instance, object, index, value, mode);
}

int SetButtonColorSingleAndPanel(BasicButton* button, int instance, eHalfMixerObj object, int index, eLEDValue value,
                                 unsigned mode) {
    return LampSingleAndStore(button, instance, object, index, value, mode);
}

int SetButtonColorSingleAndPanel(BasicButton* button, int instance, eEMEMObj object, int index, eLEDValue value,
                                 unsigned mode) {
    return LampSingleAndStore(button, instance, object, index, value, mode);
}

int GetNumLCDButtons() {
    if (IsThisABigController()) {
        WarnBigController("GetNumLCDButtons");
        return 32;
    }
    // This is the number of displays, not of buttons: each display serves two buttons, so indexes
    // run to twice this value.
    return kLampButtonsPerView;
}

// Pairs the two views of a key by adding or taking away one row. With ten displays, 4 gives 14, 14
// gives 4, and 0 or 21 is refused.
bool GetTheOtherButtonIdx(int index, int* other) {
    const int count = GetNumLCDButtons();
    if (index < 1 || index > 2 * count)
        return false;
    *other = index > count ? index - count : index + count;
    return true;
}

// Judges one source in steps: the models, the kind of source, its slot and input, then the
// settings and status of the card there. The colour is green from the first line on, and only the
// two card branches can turn it red, so every early return leaves a usable colour.
int GetButtonLCDColorFromBusMap(const CtrlBusElement* source, tagRGBA* color) {
    *color = kLCDGreen;
    FrameSettings* settings = GetFrameSettings();
    FrameStatus* status = GetFrameStatus();
    if (source == nullptr || settings == nullptr || status == nullptr)
        return SYS_MISSING_IF;
    if (!source->IsAssigned() || source->GetSrcType() != SRC_TYPE_XPT)
        return SYS_WRONG_TYPE;
    unsigned char slot = 0;
    unsigned char input = 0;
    TranslateXPTToSlotInputGUI(source->GetXPTInput(), &slot, &input, source->GetModuleType());
    // Slot and input count from 1 here, so a zero in either means that the crosspoint number led
    // to no input. It must be caught before the subtractions below, which would wrap in an
    // unsigned char.
    if (slot == 0 || input == 0)
        return SYS_RANGE;
    const SlotNumber slotNumber = static_cast<SlotNumber>(slot);
    // Suspect means that the slot state is 0 or that the slot holds another module type than the
    // source expects. It is worked out once and weighed in both branches, but makes red only where
    // error reporting is on.
    const bool suspect = static_cast<int>(status->GetSlotState(slotNumber)) == 0 ||
                         status->GetSlotModuleType(slotNumber) != source->GetModuleType();
    const auto channel = static_cast<unsigned char>(input - 1);

    if (source->GetModuleType() == kLampNativeInputModule) {
        // Slots of native cards begin after an offset, and cards count from 0: with an offset of
        // 4, slot 5 would be card 0.
        const auto card = static_cast<unsigned char>(slot - GetNICSlotOffset() - 1);
        NICardSettings* cardSettings = settings->GetNICardSettings(card);
        NICardStatus* cardStatus = status->GetNICardStatus(card);
        // A missing card carries through as a null channel, so the single test below covers the
        // card and the channel, in settings as in status. The answer is then SYS_OK with green,
        // not an error.
        NativeInputSettings* inputSettings = cardSettings ? cardSettings->GetNativeInputSettings(channel) : nullptr;
        NativeInputStatus* inputStatus = cardStatus ? cardStatus->GetNativeInputStatus(channel) : nullptr;
        if (inputSettings == nullptr || inputStatus == nullptr)
            return SYS_OK;
        // Error reporting switched off hides a missing or wrong card too, not just a bad signal.
        if (inputSettings->GetInputSettings()->GetErrorReportingMode() == MODE_OFF)
            return SYS_OK;
        const InputStatus* state = inputStatus->GetInputStatus();
        if (state->GetSyncDetected() == 0 || state->GetNativeFormatMatch() == 0 || suspect)
            *color = kLCDRed;
        return SYS_OK;
    }
    if (source->GetModuleType() == kLampUniversalInputModule) {
        const auto card = static_cast<unsigned char>(slot - GetUICSlotOffset() - 1);
        UICardSettings* cardSettings = settings->GetUICardSettings(card);
        UICardStatus* cardStatus = status->GetUICardStatus(card);
        UIChannelSettings* channelSettings = cardSettings ? cardSettings->GetUIChannelSettings(channel) : nullptr;
        UIChannelStatus* channelStatus = cardStatus ? cardStatus->GetUIChannelStatus(channel) : nullptr;
        if (channelSettings == nullptr || channelStatus == nullptr)
            return SYS_OK;
        bool reporting = false;
        // For a connector without a reporting choice, reporting comes back false, so even a
        // suspect card leaves the display green.
        const bool syncLost = LampConnectorReportsFault(channelSettings, channelStatus,
                                                        channelSettings->GetActiveConnector(), &reporting);
        if (reporting && (syncLost || suspect))
            *color = kLCDRed;
        return SYS_OK;
    }
    return SYS_RANGE;
}

int GetButtonLCDColorFromBtnIdx(ePanelType type, int instance, int index, tagRGBA* color) {
    *color = kLCDGreen;
    BusTranslator* translator = GetBusTranslator();
    if (translator == nullptr)
        return SYS_MISSING_IF;
    // Red is tested first, so a fault on M/E 2 hides its usual yellow.
    if (LampDisplayRed(translator, index))
        *color = kLCDRed;
    else if (type == MIXER_PANEL && instance != 0)
        *color = kLCDYellow;
    return SYS_OK;
}

int GetRemotePanelButtonLCDColorFromBtnIdx(int index, eBacklightColors* color) {
    *color = BACKLIGHT_GREEN;
    BusTranslator* translator = GetBusTranslator();
    if (translator == nullptr)
        return SYS_MISSING_IF;
    if (LampDisplayRed(translator, index))
        *color = BACKLIGHT_RED;
    return SYS_OK;
}

// Unlike the form without an aux output, this one does not write the colour before its first
// check: on SYS_MISSING_IF the caller's value is unchanged.
int GetRemotePanelButtonLCDColorFromBtnIndxAndAuxOut(int auxOut, int index, eBacklightColors* color) {
    BusTranslator* translator = GetBusTranslator();
    CtrlMain* hub = GetCtrlMainMgr();
    if (translator == nullptr || hub == nullptr)
        return SYS_MISSING_IF;
    const CtrlBusElement onProgram = hub->GetAUXOutputInfo(auxOut);
    CtrlBusElement input;
    CtrlAuxOutElement output;
    // The tests run from left to right and each needs the one before it: the output is looked at
    // only when the button's source equals the one on program. If any test fails, the call falls
    // back to the red or green rule, so an amber display does not show a fault.
    if (translator->GetInputInfo(index, &input, true) >= 0 && input == onProgram &&
        translator->GetAuxOutInfo(auxOut, &output) >= 0 && output.IsAssigned() && CardAvailable(output)) {
        *color = BACKLIGHT_AMBER;
        return SYS_OK;
    }
    return GetRemotePanelButtonLCDColorFromBtnIdx(index, color);
}

namespace {

// Shared body of the two colour refreshes. A null divider means that only colours are sent. The
// function name is passed along for the message printed on the ZRV-560 panel.
int LampRefreshColors(const char* function, ePanelType type, int instance, int index, const int* divider, bool font,
                      bool update) {
    PanelMgr* panel = GetPanelMgr();
    if (panel == nullptr)
        return SYS_OK;
    if (IsThisABigController())
        WarnBigController(function);
    // Display and button are passed separately because the display counts from 0 and the button
    // from 1. The status is ignored, as the colour is set to green even when no translator is
    // there.
    auto paint = [&](int display, int button) {
        tagRGBA color = kLCDGreen;
        GetButtonLCDColorFromBtnIdx(type, instance, button, &color);
        panel->SetLCDTextBackgroundColor(instance, type, display, color);
    };
    // Painting buttons 1 to 10 is enough for the whole row, since each colour already takes in the
    // other button of the key. Font and divider are not sent in this form, even when a divider was
    // given.
    if (index == kAllLCDButtons || index == kAllLCDButtonsToo) {
        const int last = IsThisABigController() ? 32 : kLampButtonsPerView;
        for (int button = 1; button <= last; ++button)
            paint(button - 1, button);
    } else {
        int display = 0;
        eButtonLCDRow row = BUTTON_LCD_TOP;
        // An index without a display, such as 0 or 21, sends no colour and no font, but an update
        // that was asked for still goes out below.
        if (LampDisplayOf(index, &display, &row)) {
            paint(display, index);
            if (divider != nullptr)
                panel->SetLCDTextFontAndDivider(instance, type, display, font, *divider);
        }
    }
    if (update)
        panel->UpdateAllButtonLCDs(instance, type);
    return SYS_OK;
}

} // namespace

int RefreshOneButtonLCDColor(ePanelType type, int instance, int index, tagRGBA /*color*/, bool update) {
    return LampRefreshColors("RefreshOneButtonLCDColor", type, instance, index, nullptr, false, update);
}

int RefreshOneButtonLCDFontLineColor(ePanelType type, int instance, int index, int divider, bool font,
                                     tagRGBA /*color*/, bool update) {
    // Tested here because the shared body answers SYS_OK without a panel manager, while this form
    // reports it as missing.
    if (GetPanelMgr() == nullptr)
        return SYS_MISSING_IF;
    return LampRefreshColors("RefreshOneButtonLCDFontLineColor", type, instance, index, &divider, font, update);
}

int RefreshOneButtonLCDName(ePanelType type, int instance, int index, bool now) {
    BusTranslator* translator = GetBusTranslator();
    PanelMgr* panel = GetPanelMgr();
    if (translator == nullptr || panel == nullptr)
        return SYS_MISSING_IF;
    // Starts as four blanks so that a button without a label overwrites the name shown before. The
    // text is sent even when a lookup failed; the failure is then seen only in the answer.
    std::string name = "    ";
    bool assigned = false;
    int result = translator->IsButtonAssigned(index, &assigned);
    if (result >= 0 && assigned) {
        CtrlBusElement source;
        result = translator->GetInputInfo(index, &source, true);
        if (result >= 0) {
            std::string label;
            result = translator->GetLogicalButtonLabel(source, label);
            if (result >= 0)
                name = label;
        }
    }
    if (IsThisABigController())
        WarnBigController("RefreshOneButtonLCDName");
    int display = 0;
    eButtonLCDRow row = BUTTON_LCD_TOP;
    if (LampDisplayOf(index, &display, &row))
        panel->SetLCDText(instance, type, display, row, name.c_str(), now);
    return result;
}

int RefreshAllMixerLCDWithInputInfo(ePanelType type, int instance, tagRGBA color) {
    PanelMgr* panel = GetPanelMgr();
    if (panel == nullptr)
        return SYS_MISSING_IF;
    int result = SYS_OK;
    if (IsThisABigController()) {
        WarnBigController("RefreshAllMixerLCDWithInputInfo");
        for (int button = 1; button <= 32; ++button) {
            // Colours and names are handed over with update and now both false, so that the row
            // goes out in the one update at the end.
            RefreshOneButtonLCDFontLineColor(type, instance, button, 1, true, color, false);
            result = RefreshOneButtonLCDName(type, instance, button, false);
        }
    } else {
        for (int button = 1; button <= kLampButtonsPerView; ++button) {
            RefreshOneButtonLCDFontLineColor(type, instance, button, 1, true, color, false);
            result = RefreshOneButtonLCDName(type, instance, button, false);
        }
        // The second view needs names only: the loop above has already set the colour, font and
        // divider of these same ten displays. The result is overwritten on each turn, so the
        // answer is that of button 20.
        for (int button = kLampButtonsPerView + 1; button <= 2 * kLampButtonsPerView; ++button)
            result = RefreshOneButtonLCDName(type, instance, button, false);
    }
    panel->UpdateAllButtonLCDs(instance, type);
    return result;
}

int GetPaddedTopAndBottomLCDStrings(const std::string& text, std::string* top, std::string* bottom) {
    // Counted and split in whole characters, as the keyboard counts a name: the display narrows each to one 8-bit
    // character on the way out.
    const QString name = TextFromUtf8(text);
    // Nine characters or more leave top and bottom untouched and still answer SYS_OK. A name such
    // as CAMERA is split after its fourth character, into CAME and RA.
    if (characterCount(name) > 2 * kLampNameHalf)
        return SYS_OK;
    *top = fittedCharacters(name, kLampNameHalf).toStdString();
    *bottom = fittedCharacters(charactersAfter(name, kLampNameHalf), kLampNameHalf).toStdString();
    return SYS_OK;
}

int RefreshOneButtonLCDCustomBusName(ePanelType type, int instance, int index, bool /*flag*/) {
    CustomTranslator* translator = GetCustomTranslator();
    PanelMgr* panel = GetPanelMgr();
    if (translator == nullptr || panel == nullptr)
        return SYS_MISSING_IF;
    if (type != MIXER_PANEL)
        return SYS_WRONG_TYPE;
    // The bus comes from the panel instance, and the custom translator counts its buttons from 0
    // where the panel counts from 1: index 11 is custom button 10.
    const auto bus = static_cast<unsigned char>(LampCustomBusOf(instance));
    const auto button = static_cast<unsigned char>(index - 1);
    std::string name;
    int result = SYS_OK;
    if (translator->isAssigned(bus, button))
        result = translator->GetLogicalButtonLabel(bus, button, name);
    // Both lines begin empty, so an unassigned button or a name that is too long sends texts
    // without an old name in them.
    std::string top;
    std::string bottom;
    GetPaddedTopAndBottomLCDStrings(name, &top, &bottom);
    // On this panel nothing is drawn, but the answer is still that of the label lookup.
    if (IsThisABigController()) {
        WarnBigController("RefreshOneButtonLCDCustomBusName");
        return result;
    }
    int display = 0;
    eButtonLCDRow row = BUTTON_LCD_TOP;
    // Only the display number is used. A custom button fills both lines, so button 13 takes the
    // top and the bottom line of display 2, where a bus button would have just one.
    if (LampDisplayOf(index, &display, &row)) {
        panel->SetLCDText(instance, MIXER_PANEL, display, BUTTON_LCD_TOP, top.c_str(), false);
        panel->SetLCDText(instance, MIXER_PANEL, display, BUTTON_LCD_BOTTOM, bottom.c_str(), true);
    }
    return result;
}

int RefreshAllMixerLCDWithCustomBusInfo(ePanelType type, int instance, tagRGBA color, eLEDValue shift) {
    if (IsThisABigController()) {
        WarnBigController("RefreshAllMixerLCDWithCustomBusInfo");
        return SYS_OK;
    }
    PanelMgr* panel = GetPanelMgr();
    if (panel == nullptr)
        return SYS_MISSING_IF;
    for (int display = 0; display < kLampButtonsPerView; ++display) {
        panel->SetLCDTextBackgroundColor(instance, type, display, color);
        panel->SetLCDTextFontAndDivider(instance, type, display, false, 1);
    }
    // With shift on, the names start at button 11. Buttons 11 to 20 fall on the same displays 0 to
    // 9 as 1 to 10, so the new names replace the old ones in place.
    const int first = shift == LED_ON ? kLampButtonsPerView + 1 : 1;
    int result = SYS_OK;
    for (int button = first; button < first + kLampButtonsPerView; ++button)
        result = RefreshOneButtonLCDCustomBusName(type, instance, button, false);
    return result;
}

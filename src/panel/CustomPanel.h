#pragma once

#include "foundation/FrameSubject.h"
#include "foundation/GenericMUTEX.h"
#include "foundation/PanelEnums.h"
#include "panel/BusStateBase.h"
#include "panel/CustomTranslator.h"
#include "panel/LCDScreen.h"

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <vector>

// A row of custom buttons bound to one custom bus: the stand-alone custom section (custom bus 0, with its own text
// screens showing the labels) or the custom mode of an M/E row's key bus (bus 1 or 2). A press goes to the custom
// button translator; the lamps and labels follow the custom maps (events 345, 346) and the states that the DSK
// effect trigger and M/E 2 control buttons show (event 344).
//
// Panel button i is button i of bus 0 in the stand-alone section and button i - 1 of bus 1 or 2 on an M/E row,
// whose button 0 is never a custom button. Its buttons are reached from the panel's thread, the GUI's (custom mode
// turned off, a lock-out) and the remote panels' (M/E 2 control): every public entry takes the section's own lock,
// taken after the owner's row lock and the global frame lock (which SendInitData waits for up to 100 ms, and then
// works without it). A press or release is sent to the translator outside the lock, so that the commands it leads
// to never wait for it; the press records its function first, and whichever release comes, the button's own or a
// reset from another thread, ends it once, after the press went out.
class CustomPanel : public FrameObserverInterface {
public:
    static constexpr int kMaxScreens = 3;

    CustomPanel(ePanelType type, int instance, unsigned char buttons, unsigned short shiftOffset,
                eButtonNumIdxType start, eButtonNumIdxType shiftButton, eButtonColorScheme scheme);
    ~CustomPanel() override;
    CustomPanel(const CustomPanel&) = delete;
    CustomPanel& operator=(const CustomPanel&) = delete;

    // The stand-alone section's object 0; -9994 for another object. Ends with a 25 ms pause.
    int ButtonEvent(eCustomObj object, int index, eButtonState state);
    // An M/E row's key bus button (2, a hardware index) or key bus shift (5); -9994 for another object.
    int ButtonEvent(eMixerObj object, int hwIndex, eButtonState state);
    int SendInitData(eHWUpdateType update);
    int RegisterObservers();
    void UnRegisterObservers() { m_Registrations.LeaveAll(); }
    int ObserverUpdate(eFrameListenerEvent event, char* text) override;

    // While not selected an M/E row's section refuses presses; its held buttons are let go by the owner.
    void setCustomSelectKey(bool selected) {
        GenericMutexLocker lock(m_Lock);
        m_bCustomSelect = selected;
    }
    bool getCustomSelectKey() {
        GenericMutexLocker lock(m_Lock);
        return m_bCustomSelect;
    }
    CustomBusEnum::Values GetCustomBus() const { return m_eBus; }
    // Every held button is let go, so that leaving custom bus mode, a lock-out or M/E 2 control never leaves a
    // function held with no button to end it (a held Freeze ends). The owner lets go under its row lock; the release
    // of the function each press began is kept for SendLetGo, which the owner calls once it has let go of its locks:
    // a release reaches the memory keypad, the transition sections and both rows, which take their own locks.
    int LetGoAllButtons();
    // Sends the releases LetGoAllButtons kept, outside every lock of the section, and redraws those buttons.
    int SendLetGo();
    // This section takes the other's shift value and the other's shift goes off.
    int switchShiftState(CustomPanel& other);
    // The shift goes off if it is on (a held shift let go).
    int EndShift();
    int LCD_SetText(int screen, eLabelLCDRow row, eLCDColumn column, const char* text, bool send);
    int SetShiftBtnValue(eMixerObj object, eLEDValue value);
    int ToggleShiftButton(eMixerObj object);
    int GetShiftBtnValue(eLEDValue* value) {
        GenericMutexLocker lock(m_Lock);
        return m_Buttons.GetShiftBtnValue(value);
    }
    int GetBtnLogicValue(int button, eLEDValue* value) {
        GenericMutexLocker lock(m_Lock);
        return m_Buttons.GetBtnLogicValue(static_cast<eButtonNumIdxType>(button), value);
    }

    int RefreshCustomPanelButtonState();
    int RefreshPanelButtonColors(bool flag);
    int RefreshDSKFxTriggerButton(int button);
    int RefreshDSKFxTriggerButtons();
    int RefreshME2CtrlButton(int button);
    int RefreshME2CtrlButtons();
    int RefreshCustomPanelLabelText();
    int RefreshPanelLabelTextAndColor();
    bool isDSKFxTriggerOn();

    bool isPanelBtnAssigned(int button);
    bool isPanelBtnDSKFxTrigger(int button);
    bool isPanelBtnME2Ctrl(int button);

private:
    int HandleButtonEvent(int button, eButtonState state);
    int PressButton(int button);
    // Releases the function the button's press began, if it is still held; nothing otherwise.
    int ReleaseButton(int button);
    // The DSK effect trigger's or M/E 2 control's lamp value after a press or release.
    void RefreshFunctionLamp(int button);
    int InRangeCustomButtonInstanceIdx(int button) const;
    // The shift takes the value and the buttons are redrawn for it.
    int ShowShift(eLEDValue value);
    int MapButton(int button) const { return m_eType == MIXER_PANEL ? button - 1 : button; }
    int FirstButton() const { return m_eType == MIXER_PANEL ? m_eShiftButton : m_eStart; }
    // Sends the button's lamp in the colour of the value.
    int DrawButton(int button, eLEDValue value);
    int DrawButtonCurrent(int button);
    int DrawShiftLamp();

    ePanelType m_eType;
    int m_iInstance;
    BusStateBase m_Buttons;
    bool m_bCustomSelect = false;
    CustomBusEnum::Values m_eBus;
    std::array<std::unique_ptr<LCDScreen>, kMaxScreens> m_Screens;
    unsigned char m_ucButtons;
    unsigned short m_usShiftOffset;
    eButtonNumIdxType m_eStart;
    eButtonNumIdxType m_eShiftButton;
    // A held button's function as it was mapped at the press; sent once the press went to the translator, and
    // endWanted when a release came before that (the press's sender then ends it).
    struct HeldPress {
        CustomTranslator::Function function;
        bool sent = false;
        bool endWanted = false;
    };
    // Per button, the press it holds.
    std::vector<std::optional<HeldPress>> m_HeldFunctions;
    // The presses let go and not yet released to the translator: the panel button, and as the translator knows it.
    struct LetGo {
        int button;
        int mapped;
        CustomTranslator::Function function;
    };
    std::vector<LetGo> m_LetGo;
    // On an M/E row, per hardware key held, the button its press reached (the shifted page's while shifted).
    std::map<int, int> m_PressedAt;
    GenericMUTEX m_Lock{"CustomPanel mutex"};
    ObserverRegistrations m_Registrations{this};
};

/*
 * Owns the managers behind the control panel's sections and stands between them and the rest of
 * the program. Buttons and fader-bar moves go to the section their object or panel type belongs
 * to, while knob and joystick moves go to the GUI; state queries take the opposite way and are
 * answered by the same managers. Construction builds the sections and then primes their preview
 * buses from the startup file. A preset recall passes through the sections first and then sets the
 * arm mode of the DVE channels. Only DetectPanel, SendInitData and the destructor take the mutex;
 * events and queries run without it.
 */
#include "panel/CtrlMain.h"

#include "foundation/CmdMgr.h"
#include "foundation/Debug.h"
#include "foundation/FrameDataStorage.h"
#include "foundation/GuiControl.h"
#include "foundation/MessageLog.h"
#include "foundation/NVMgr.h"
#include "foundation/ProgramPath.h"
#include "frame/Frame.h"
#include "frame/FrameSettings.h"
#include "frame/SlotTranslation.h"
#include "link/CmdsDebug.h"
#include "link/FrameComm.h"
#include "live/BusTranslator.h"
#include "live/GPIOMgr.h"
#include "live/MVRSetup.h"
#include "memory/CtrlMemSettings.h"
#include "model/DVEChannel.h"
#include "model/DVEEffect.h"
#include "panel/CustomTranslator.h"
#include "panel/PanelMgr.h"
#include "panel/ProgramMVRFrame.h"
#include "panel/TallyMgr.h"

#include <array>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>

namespace {
// The console's debug table, one for the whole program. It is registered once and never deleted: the command
// registry keeps tables for the rest of the program and has no way to take one back.
CmdsDebug* g_pCmdsDebug = nullptr;
// Lets a second CtrlMain be constructed without registering the command range again.
std::once_flag g_CmdsDebugOnce;

// The debug table's LED command switches the panel's lamps through the panel output manager while it runs.
class PanelMgrLamps : public PanelLampIF {
public:
    // The manager is looked up on every call and not cached, so lamps follow it when it appears or
    // goes away.
    bool LampsPresent() override { return GetPanelMgr() != nullptr; }
    // Without a panel manager the command counts as done and answers SYS_OK. Note the swapped
    // order: the interface passes index before lamp, the manager takes lamp before index.
    int SetLEDState(int panel, int index, eMixerObj lamp, bool on) override {
        PanelMgr* manager = GetPanelMgr();
        return manager != nullptr ? manager->SetLEDState(panel, lamp, index, on) : SYS_OK;
    }
    int SetLEDState(int panel, int index, eHalfMixerObj lamp, bool on) override {
        PanelMgr* manager = GetPanelMgr();
        return manager != nullptr ? manager->SetLEDState(panel, lamp, index, on) : SYS_OK;
    }
};

// The debug table's test fader movement goes out on the command link, not the fader-bar link the panel uses.
int CommandLinkFaderBar(ePanelType panel, int index, int position) {
    // As with the lamps, a missing link is no error: the movement is dropped and SYS_OK returned.
    FrameComm* link = GetFrameComm();
    return link != nullptr ? link->SetTBAR(panel, index, position) : SYS_OK;
}

// A keyer whose crosspoint outputs may feed a DVE channel, with the FX arm state it carries into a recall.
struct RecallKey {
    BankEnum bank;
    signed char key;
    // Becomes the arm mode of every DVE channel this key is found on, unless a later key claims
    // the same channel.
    bool fxArmed;
};

// Result for one DVE channel. The defaults are what a channel keeps when no key feeds it: not
// armed, mode off.
struct DVEArm {
    bool armed = false;
    Mode mode = MODE_OFF;
};
} // namespace

std::unique_ptr<CustomTranslator> CtrlMainParts::MakeCustomTranslator() {
    return std::make_unique<CustomTranslator>();
}

MVRFrameIF* CtrlMainParts::GetMVRFrame() {
    return GetProgramMVRFrame();
}

// Blocks the calling thread for the whole period; KnobEvent uses it to slow down a run of knob
// turns.
void CtrlMainParts::Wait(std::chrono::milliseconds period) {
    std::this_thread::sleep_for(period);
}

CtrlMain::CtrlMain() : CtrlMain(std::make_unique<CtrlMainParts>()) {}

// The order matters: the mutex comes first because the members that lock it dereference it
// unchecked, the MVR setup needs both mixer managers, and the preview buses are restored last
// because that writes into those managers.
CtrlMain::CtrlMain(std::unique_ptr<CtrlMainParts> parts) : m_pParts(std::move(parts)) {
    DebugPrintf("Start CtrlMain");
    m_pMutex = std::make_unique<GenericMUTEX>("CtrlMain mutex");
    InitCommandTables();
    GetSystemLog();
    m_pMixerEffectMgr = m_pParts->MakeMixerEffectMgr();
    m_pHalfMixerMgr = m_pParts->MakeHalfMixerMgr();
    m_pMemoryPanel = m_pParts->MakeMemoryPanel(0);
    m_pCustomPanelMgr = m_pParts->MakeCustomPanelMgr();
    m_pAuxPanel = m_pParts->MakeAuxPanel(0);
    // Takes plain pointers to the two managers, which stay owned here, so both must have been made
    // before this line.
    m_pMVRSetup = std::make_unique<MVRSetup>(m_pMixerEffectMgr.get(), m_pHalfMixerMgr.get(), m_pParts->GetMVRFrame());
    m_pCustomTranslator = m_pParts->MakeCustomTranslator();
    m_bKnobPacing = false;
    RestorePreviewBuses();
}

// The sections are taken down under the mutex, so a DetectPanel or SendInitData already in
// progress finishes before they go.
CtrlMain::~CtrlMain() {
    DebugPrintf("Deleting CtrlMain");
    {
        GenericMutexLocker lock(*m_pMutex);
        m_pMixerEffectMgr.reset();
        m_pHalfMixerMgr.reset();
        m_pMemoryPanel.reset();
        m_pCustomPanelMgr.reset();
        m_pAuxPanel.reset();
        m_pMVRSetup.reset();
        m_pCustomTranslator.reset();
    }
    // The locker's scope has closed above, so the mutex is released before it is destroyed.
    // Without the inner braces the locker would unlock a mutex that no longer exists.
    m_pMutex.reset();
}

void CtrlMain::InitCommandTables() {
    std::call_once(g_CmdsDebugOnce, [] {
        // Static because the services carry only its address, and the table goes on using it after
        // this function has returned.
        static PanelMgrLamps lamps;
        CmdsDebugServices services;
        services.lamps = &lamps;
        services.faderBar = CommandLinkFaderBar;
        static CmdsDebug table(std::move(services));
        g_pCmdsDebug = &table;
        GetCmdMgr()->RegisterLUT(g_pCmdsDebug, CmdsDebug::kFirstCmdNumber, CmdsDebug::kLastCmdNumber);
    });
}

// No separator is put between the first two parts, so one of them has to bring its own slash.
std::string CtrlMain::StartupFilePath() {
    return GetProgramExecPath() + GetRawFilePath() + "/CtrlMemStartup.txt";
}

// Reads the whole startup file, parses it, loads it into a temporary CtrlMemSettings and copies
// only the preview buttons from there into the two mixer managers. Needs both managers to exist,
// which is why the constructor calls it last.
void CtrlMain::RestorePreviewBuses() {
    const std::string path = StartupFilePath();
    // Binary mode leaves line endings untouched, so the text set aside on a parse failure has the
    // same bytes as the file.
    std::ifstream in(path, std::ios::binary);
    // A file that is missing or can't be opened is not reported: the sections simply keep the
    // state they were constructed with.
    if (!in)
        return;
    std::ostringstream contents;
    contents << in.rdbuf();
    const std::string text = contents.str();
    tag_eSysErrors status = SYS_OK;
    FrameXMLData store(text.c_str(), &status);
    // Only negative codes are failures; zero and positive ones carry on with the loaded data.
    if (status < 0) {
        // Kept aside for recovery by hand; the next system save writes a fresh one.
        SetAsideUnreadableFile(path, text);
        return;
    }
    BusTranslator* translator = GetBusTranslator();
    CtrlMemSettings memory(translator, GetTallyMgr());
    memory.FromXML(store, true);

    // The button's source from the left input map; black where it has none (or the button is invalid). Only the
    // sections' records are primed: nothing goes to the frame.
    const auto sourceOf = [translator](int button) {
        // The result of GetInputInfo is not looked at. Whether the element got assigned decides
        // instead, which also covers the case of no translator: both end in black.
        CtrlBusElement element;
        if (translator != nullptr)
            translator->GetInputInfo(button, &element, true);
        if (!element.IsAssigned())
            element.InitToBlack();
        return element;
    };
    // A memory without a half-mixer preview gives button -1, which is then stored as the last
    // button as well as looked up as a source. That way the last button and the bus source are
    // always set as a pair.
    const int halfButton = memory.AnythingSetHME(HME_MEM_PST) ? memory.GetHME().GetValue(HME_MEM_PST) : -1;
    m_pHalfMixerMgr->SetPVWLastBtn(0, halfButton);
    m_pHalfMixerMgr->SetPVWBusInfo(0, sourceOf(halfButton), false);
    // The same for each of the two M/Es. They are tested one by one, so one may get its saved
    // button while the other falls back to -1.
    for (unsigned char me = 0; me < 2; ++me) {
        const int button = memory.AnythingSetFME(FME_MEM_PST, me) ? memory.GetME(me).GetValue(FME_MEM_PST) : -1;
        m_pMixerEffectMgr->SetPVWLastBtn(me, button);
        m_pMixerEffectMgr->SetPVWBusInfo(me, sourceOf(button), false);
    }
}

// The type of the object argument picks the section, one overload each. Clearing the pacing flag
// lets the first knob turn after a button go through without a wait.
int CtrlMain::ButtonEvent(int instance, eMixerObj object, eButtonState state, int index) {
    m_bKnobPacing = false;
    return m_pMixerEffectMgr->ButtonEvent(instance, object, state, index);
}

int CtrlMain::ButtonEvent(int instance, eHalfMixerObj object, eButtonState state, int index) {
    m_bKnobPacing = false;
    return m_pHalfMixerMgr->ButtonEvent(instance, object, state, index);
}

// There is a single memory panel, so an instance above 0 is refused, and refused before the pacing
// flag is touched.
int CtrlMain::ButtonEvent(int instance, eEMEMObj object, eButtonState state, int index) {
    if (instance > 0)
        return SYS_RANGE;
    m_bKnobPacing = false;
    return m_pMemoryPanel->ButtonEvent(object, state, index);
}

// The instance is ignored: there is one aux section, and the object and index identify the button.
int CtrlMain::ButtonEvent(int, eAUXObj object, eButtonState state, int index) {
    m_bKnobPacing = false;
    return m_pAuxPanel->ButtonEvent(object, state, index);
}

// An instance above 1 is only logged. The event is handled all the same, because the manager is
// not told the instance.
int CtrlMain::ButtonEvent(int instance, eCustomObj object, eButtonState state, int index) {
    if (instance > 1)
        DebugPrintf("CtrlMain::ButtonEvent too many iObjInstances ");
    m_bKnobPacing = false;
    return m_pCustomPanelMgr->ButtonEvent(object, state, index);
}

// Answers SYS_OK in every case: the managers' results are dropped, and a panel type without a
// fader bar is only logged.
int CtrlMain::TBarEvent(ePanelType type, int instance, int value, bool first) {
    if (type == HALF_MIXER_PANEL)
        m_pHalfMixerMgr->TBarEvent(instance, value, first);
    else if (type == MIXER_PANEL)
        m_pMixerEffectMgr->TBarEvent(instance, value, first);
    else
        DebugPrintf("SetTBar: ePanel %d, iPanelInstance %d, iValue %d", static_cast<int>(type), instance, value);
    m_bKnobPacing = false;
    return SYS_OK;
}

// Turns that follow each other directly are spaced out, the wait coming after the GUI has its
// delta. For a button push and then three turns, the first turn returns at once and the second and
// third each wait kKnobPacing. Buttons and fader-bar moves end such a run.
int CtrlMain::KnobEvent(int knob, int delta) {
    if (IGuiControlInterface* gui = GetGUIControl())
        gui->KnobEvent(knob, delta);
    if (m_bKnobPacing)
        m_pParts->Wait(kKnobPacing);
    m_bKnobPacing = true;
    return SYS_OK;
}

// Leaves the pacing flag alone, so a joystick move between two knob turns does not spare the
// second one its wait.
int CtrlMain::JoystickEvent(int x, int y, int z) {
    if (IGuiControlInterface* gui = GetGUIControl())
        gui->JoystickEvent(x, y, z);
    return SYS_OK;
}

// Brings a newly connected panel up to date by sending it everything its section holds. The type
// is checked before the connect state, so an unknown type is reported on disconnect too.
int CtrlMain::DetectPanel(ePanelType type, ePanelSize size, tag_eSubPanel part, bool connected, int instance) {
    GenericMutexLocker lock(*m_pMutex);
    // The comparison relies on the order of ePanelType: a type added after LCD_PANEL is refused
    // here until the limit is moved.
    if (type > LCD_PANEL || type == JOYSTICK_PANEL || type == KNOB_PANEL) {
        ErrorPrintf("CtrlMain::DetectPanel: eType %d unknown (eSize %d, bConnect %d, iInstance %d)",
                    static_cast<int>(type), static_cast<int>(size), static_cast<int>(connected), instance);
        return SYS_RANGE;
    }
    // Nothing has to be done on disconnect, since the full data is sent again at the next connect.
    if (!connected)
        return SYS_OK;
    switch (type) {
    // Only the sub-panel that was detected is refreshed, not the whole section; the same holds for
    // the M/E panel below.
    case HALF_MIXER_PANEL:
        m_pHalfMixerMgr->SendInitData(part, HW_UPDATE_ALL);
        break;
    case MIXER_PANEL:
        m_pMixerEffectMgr->SendInitData(part, HW_UPDATE_ALL);
        break;
    case AUX_PANEL:
        m_pAuxPanel->SendInitData(HW_UPDATE_ALL);
        break;
    case CUSTOM_PANEL:
        m_pCustomPanelMgr->SendInitData(instance, HW_UPDATE_ALL);
        break;
    case EMEM_PANEL:
        m_pMemoryPanel->SendInitData(HW_UPDATE_ALL);
        break;
    // Types that pass the check above but have no section to send from, such as LCD_PANEL, end
    // here and still answer SYS_OK.
    default:
        break;
    }
    return SYS_OK;
}

// Holds the same mutex as DetectPanel, so a panel being connected at this moment can't mix its own
// refresh into this one.
int CtrlMain::SendInitData(eHWUpdateType update) {
    GenericMutexLocker lock(*m_pMutex);
    DebugPrintf("----- Send CtrlMain::SendInitData()");
    m_pHalfMixerMgr->SendInitData(SUB_PANEL_BOTH, update);
    m_pMixerEffectMgr->SendInitData(SUB_PANEL_BOTH, update);
    m_pMemoryPanel->SendInitData(update);
    // The custom panels take part in a full update only; any narrower update leaves them as they
    // are.
    if (update == HW_UPDATE_ALL)
        m_pCustomPanelMgr->SendInitData(0, HW_UPDATE_ALL);
    m_pAuxPanel->SendInitData(update);
    return SYS_OK;
}

// The sections and the MVR setup are members and used unchecked, while the tally and GPIO managers
// belong to the program and may be absent, so each is tested.
int CtrlMain::RegisterObservers() {
    m_pMixerEffectMgr->RegisterObservers();
    m_pHalfMixerMgr->RegisterObservers();
    m_pAuxPanel->RegisterObservers();
    m_pCustomPanelMgr->RegisterObservers();
    m_pMemoryPanel->RegisterObservers();
    m_pMVRSetup->RegisterObservers();
    if (TallyMgr* tally = GetTallyMgr())
        tally->RegisterObservers();
    // The GPIO manager follows the frame root and reports its absence itself.
    if (GPIOMgr* gpio = GetGPIOMgr())
        gpio->RegisterObservers(GetFrame());
    return SYS_OK;
}

// Counterpart of RegisterObservers and to be kept in step with it: whatever is registered there
// has to be taken back here.
void CtrlMain::UnRegisterObservers() {
    m_pMixerEffectMgr->UnRegisterObservers();
    m_pHalfMixerMgr->UnRegisterObservers();
    m_pAuxPanel->UnRegisterObservers();
    m_pCustomPanelMgr->UnRegisterObservers();
    m_pMemoryPanel->UnRegisterObservers();
    m_pMVRSetup->UnRegisterObservers();
    if (TallyMgr* tally = GetTallyMgr())
        tally->UnRegisterObservers();
    if (GPIOMgr* gpio = GetGPIOMgr())
        gpio->UnRegisterObservers();
}

int CtrlMain::SetupInitState() {
    m_pHalfMixerMgr->SetupInitState();
    m_pMixerEffectMgr->SetupInitState();
    return SYS_OK;
}

// Works in three steps: the sections and the MVR setup handle the recall, then the FX arm state of
// the five keys is collected, and last each DVE channel in the recalled settings gets its arm mode
// from the key that feeds it.
int CtrlMain::HandlePresetRecall(FrameSettings* recalled, CtrlMemSettings* controller) {
    m_pHalfMixerMgr->HandlePresetRecall(recalled, controller);
    m_pMixerEffectMgr->HandlePresetRecall(recalled, controller);
    m_pAuxPanel->HandlePresetRecall(recalled, controller);
    // The view must outlive the if, as its address is passed on below; the optional keeps it on
    // the stack and lets a null recall reach the MVR setup as a null pointer.
    std::optional<MVRFrameSettingsView> recalledView;
    if (recalled != nullptr)
        recalledView.emplace(*recalled);
    m_pMVRSetup->HandlePresetRecall(recalledView ? &*recalledView : nullptr, controller);

    // The FX arm state each key carries into the recall: the register's where it holds them, else the current one.
    const auto meKeyFX = [&](unsigned char me, int key) {
        // One test covers both keys of the M/E: when the register holds FX states, key 2 is read
        // from it too.
        if (controller != nullptr && controller->AnythingSetFME(FME_MEM_KEY1_FX, me))
            return controller->GetME(me).GetValue(key == 0 ? FME_MEM_KEY1_FX : FME_MEM_KEY2_FX) != 0;
        return GetKeyFXArmState(MIXER_PANEL, me, key);
    };
    const bool halfKeyFX = controller != nullptr && controller->AnythingSetHME(HME_MEM_KEY1_FX)
                               ? controller->GetHME().GetValue(HME_MEM_KEY1_FX) != 0
                               : GetKeyFXArmState(HALF_MIXER_PANEL, 0, 0);
    // The order sets the priority, since a later entry overwrites an earlier one on the same
    // channel. The half mixer's key stands last and so wins over the M/E keys.
    const RecallKey keys[] = {{BANK_ME1, 0, meKeyFX(0, 0)},
                              {BANK_ME1, 1, meKeyFX(0, 1)},
                              {BANK_ME2, 0, meKeyFX(1, 0)},
                              {BANK_ME2, 1, meKeyFX(1, 1)},
                              {BANK_PGM, 0, halfKeyFX}};

    // Indexed by card, then channel, and starting out unarmed throughout.
    std::array<std::array<DVEArm, 2>, 2> arms{};
    // The routing is the register's when it holds the DVE assignment, else the current one.
    DVEChannelSettings* first = GetDVEChnlSettingPointer(0, 0, recalled);
    // Card 0, channel 0 answers for the whole recall: its assignment flag decides whether all keys
    // are looked up in the recalled or in the current settings.
    FrameSettings* routing = first != nullptr && first->AnythingSet(DVEChannelSettings::DVE_CHANNEL_ENABLES_ASSIGNMENT)
                                 ? recalled
                                 : GetFrameSettings();
    for (const RecallKey& key : keys) {
        // Asks for both of the key's outputs; either may feed a DVE channel, and they may feed
        // different ones.
        for (signed char which = 0; which < 2; ++which) {
            // Reset for every query, so a hit from the previous output can't carry over. Card and
            // channel index the table directly and must be 0 or 1 whenever found is set. The mode
            // returned is not used; the arm mode comes from fxArmed. For example, if key 0 of
            // BANK_ME1 is armed and the half mixer's key is not, and both feed card 0, channel 1,
            // the entry is first MODE_ON and ends as MODE_OFF.
            bool found = false;
            signed char card = 0;
            signed char channel = 0;
            Mode mode = MODE_OFF;
            IsKeyAssignedToDVE(key.bank, key.key, which, routing, &found, &card, &channel, &mode);
            // A later key on the same channel overrides an earlier one.
            if (found)
                arms[static_cast<std::size_t>(card)][static_cast<std::size_t>(channel)] = {
                    true, key.fxArmed ? MODE_ON : MODE_OFF};
        }
    }
    for (unsigned char card = 0; card < 2; ++card) {
        for (unsigned char channel = 0; channel < 2; ++channel) {
            // The arm mode is written through the recalled settings. A channel for which no
            // settings are found is skipped.
            DVEChannelSettings* settings = GetDVEChnlSettingPointer(card, channel, recalled);
            if (settings == nullptr)
                continue;
            const DVEArm& arm = arms[card][channel];
            // A channel fed by a key with its FX off and a channel fed by no key both end at
            // MODE_OFF; they differ only in the debug output. Writing the second case too clears
            // an arm mode stored in the register.
            if (arm.armed) {
                DebugPrintf("Arm DVE %d %d to %d", card, channel, static_cast<int>(arm.mode));
                settings->GetDVEEffectSettings()->SetArmMode(arm.mode);
            } else {
                DebugPrintf("Unarm DVE %d %d", card, channel);
                settings->GetDVEEffectSettings()->SetArmMode(MODE_OFF);
            }
        }
    }
    return SYS_OK;
}

int CtrlMain::SetMELockedOut(int me, bool locked) {
    return m_pMixerEffectMgr->SetLockedOut(me, locked);
}

// The GUI is told the requested state whatever the section answered; the caller gets the section's
// result.
int CtrlMain::SetPGMLockedOut(bool locked) {
    const int result = m_pHalfMixerMgr->SetLockedOut(locked);
    if (IGuiControlInterface* gui = GetGUIControl())
        gui->PGMLockedOut(locked);
    return result;
}

void CtrlMain::SetShiftLatching(bool latching) {
    m_pHalfMixerMgr->SetShiftLatching(latching);
    m_pMixerEffectMgr->SetShiftLatching(latching);
    m_pAuxPanel->SetShiftBtnLatched(latching);
}

void CtrlMain::UpdateInputLCD() {
    m_pMixerEffectMgr->UpdateInputLCD();
    m_pHalfMixerMgr->UpdateInputLCD();
}

void CtrlMain::UpdateInputLCDColor() {
    m_pMixerEffectMgr->UpdateInputLCDColor();
    m_pHalfMixerMgr->UpdateInputLCDColor();
}

// Gate for the queries that take a panel type. Once it has passed, the panel is one of two, so the
// callers may treat anything but HALF_MIXER_PANEL as an M/E. On refusal it logs the query's name,
// and each caller returns its own neutral value.
bool CtrlMain::BankQuery(const char* query, ePanelType panel, int instance) {
    if (panel == HALF_MIXER_PANEL || panel == MIXER_PANEL)
        return true;
    ErrorPrintf("CtrlMain::%s: eType %d Inst %d n/a", query, static_cast<int>(panel), instance);
    return false;
}

bool CtrlMain::GetBGARMMode(ePanelType panel, int instance) {
    if (!BankQuery("GetBGARMMode", panel, instance))
        return false;
    return (panel == HALF_MIXER_PANEL ? m_pHalfMixerMgr->GetBGARMMode(instance)
                                      : m_pMixerEffectMgr->GetBGARMMode(instance)) != 0;
}

// BUTTON_IDX_NONE stands for a refused panel type, here and in the other last-button queries.
int CtrlMain::GetPGMLastBtn(ePanelType panel, int instance) {
    if (!BankQuery("GetPGMLastBtn", panel, instance))
        return BUTTON_IDX_NONE;
    return panel == HALF_MIXER_PANEL ? m_pHalfMixerMgr->GetPGMLastBtn(instance)
                                     : m_pMixerEffectMgr->GetPGMLastBtn(instance);
}

int CtrlMain::GetPVWLastBtn(ePanelType panel, int instance) {
    if (!BankQuery("GetPVWLastBtn", panel, instance))
        return BUTTON_IDX_NONE;
    return panel == HALF_MIXER_PANEL ? m_pHalfMixerMgr->GetPVWLastBtn(instance)
                                     : m_pMixerEffectMgr->GetPVWLastBtn(instance);
}

int CtrlMain::GetKeyFillLastBtn(ePanelType panel, int instance, int key) {
    if (!BankQuery("GetKeyFillLastBtn", panel, instance))
        return BUTTON_IDX_NONE;
    return panel == HALF_MIXER_PANEL ? m_pHalfMixerMgr->GetKeyFillLastBtn(instance, key)
                                     : m_pMixerEffectMgr->GetKeyFillLastBtn(instance, key);
}

int CtrlMain::GetKeyCutLastBtn(ePanelType panel, int instance, int key) {
    if (!BankQuery("GetKeyCutLastBtn", panel, instance))
        return BUTTON_IDX_NONE;
    return panel == HALF_MIXER_PANEL ? m_pHalfMixerMgr->GetKeyCutLastBtn(instance, key)
                                     : m_pMixerEffectMgr->GetKeyCutLastBtn(instance, key);
}

// Also used by HandlePresetRecall for the keys whose FX state the register does not hold.
bool CtrlMain::GetKeyFXArmState(ePanelType panel, int instance, int key) {
    if (!BankQuery("GetKeyFXArmState", panel, instance))
        return false;
    return panel == HALF_MIXER_PANEL ? m_pHalfMixerMgr->GetKeyFXArmState(instance, key)
                                     : m_pMixerEffectMgr->GetKeyFXArmState(instance, key);
}

// A refused panel type reads as TBAR_DIRECTION_DOWN, which a caller can tell from a real answer
// only by the log entry.
eTBARDirection CtrlMain::GetTBarDirection(ePanelType panel, int instance) {
    if (!BankQuery("GetTBarDirection", panel, instance))
        return TBAR_DIRECTION_DOWN;
    return panel == HALF_MIXER_PANEL ? m_pHalfMixerMgr->GetTBarDirection(instance)
                                     : m_pMixerEffectMgr->GetTBarDirection(instance);
}

// From here on the panel is part of the method's name, so no panel type has to be checked; indexes
// are handed to the section as they come.
CtrlBusElement CtrlMain::GetME_PGMBusInfo(int me) {
    return m_pMixerEffectMgr->GetPGMBusInfo(me);
}
CtrlBusElement CtrlMain::GetME_PVWBusInfo(int me) {
    return m_pMixerEffectMgr->GetPVWBusInfo(me);
}
CtrlBusElement CtrlMain::GetME_KeyFillBusInfo(int me, int key) {
    return m_pMixerEffectMgr->GetKeyFillBusInfo(me, key);
}
CtrlBusElement CtrlMain::GetME_KeyAlphaBusInfo(int me, int key) {
    return m_pMixerEffectMgr->GetKeyAlphaBusInfo(me, key);
}
CtrlBusElement CtrlMain::GetME_KeyFillBusInfoRaw(int me, int key) {
    return m_pMixerEffectMgr->GetKeyFillBusInfo(me, key);
}
CtrlBusElement CtrlMain::GetHME_PGMBusInfo(int instance) {
    return m_pHalfMixerMgr->GetPGMBusInfo(instance);
}
CtrlBusElement CtrlMain::GetHME_PVWBusInfo(int instance) {
    return m_pHalfMixerMgr->GetPVWBusInfo(instance);
}
CtrlBusElement CtrlMain::GetHME_DSKFillBusInfo(int instance) {
    return m_pHalfMixerMgr->GetDSKFillBusInfo(instance);
}
CtrlBusElement CtrlMain::GetHME_DSKAlphaBusInfo(int instance) {
    return m_pHalfMixerMgr->GetDSKAlphaBusInfo(instance);
}
CtrlBusElement CtrlMain::GetHME_DSKFillBusInfoRaw(int instance) {
    return m_pHalfMixerMgr->GetDSKFillBusInfoRaw(instance);
}
eLEDValue CtrlMain::GetME_ProgramBusActiveBtnValue(int me) {
    return m_pMixerEffectMgr->GetProgramBusActiveBtnValue(me);
}
eLEDValue CtrlMain::GetME_PreviewBusActiveBtnValue(int me) {
    return m_pMixerEffectMgr->GetPreviewBusActiveBtnValue(me);
}
eLEDValue CtrlMain::GetME_KeyBusActiveBtnValue(int me, unsigned char key) {
    return m_pMixerEffectMgr->GetKeyBusActiveBtnValue(me, key);
}
// The half-mixer versions without an instance argument rely on there being a single half mixer.
eLEDValue CtrlMain::GetHME_ProgramBusActiveBtnValue() {
    return m_pHalfMixerMgr->GetProgramBusActiveBtnValue();
}
eLEDValue CtrlMain::GetHME_PreviewBusActiveBtnValue() {
    return m_pHalfMixerMgr->GetPreviewBusActiveBtnValue();
}
eLEDValue CtrlMain::GetHME_KeyBusActiveBtnValue() {
    return m_pHalfMixerMgr->GetKeyBusActiveBtnValue();
}
bool CtrlMain::GetFME_KeyOnPGM(int me, int key) {
    return m_pMixerEffectMgr->GetKeyOnPGM(me, key);
}
bool CtrlMain::GetFME_KeyOnPVW(int me, int key) {
    return m_pMixerEffectMgr->GetKeyOnPVW(me, key);
}
bool CtrlMain::GetHME_DSKOnPGM() {
    return m_pHalfMixerMgr->GetDSKOnPGM();
}
bool CtrlMain::GetHME_DSKOnPVW() {
    return m_pHalfMixerMgr->GetDSKOnPVW();
}
bool CtrlMain::GetFME_BGArmState(int me) {
    return m_pMixerEffectMgr->GetBGArmState(me);
}
bool CtrlMain::GetHME_BGArmState() {
    return m_pHalfMixerMgr->GetBGArmState();
}
bool CtrlMain::GetDSKFXButtonState() {
    return m_pHalfMixerMgr->GetDSKFXButtonState();
}
int CtrlMain::GetExtDSKMode() {
    return m_pHalfMixerMgr->GetExtDSKMode();
}

void CtrlMain::SetFMEKeyMatteUpdateSrcFlag(int me, unsigned char key, bool fromRequest) {
    m_pMixerEffectMgr->SetKeyMatteUpdateSrcFlag(me, key, fromRequest);
}

void CtrlMain::SetHMEKeyMatteUpdateSrcFlag(bool fromRequest) {
    m_pHalfMixerMgr->SetKeyMatteUpdateSrcFlag(fromRequest);
}

CtrlBusElement CtrlMain::GetAUXOutputInfo(int aux) {
    return m_pAuxPanel->GetAUXProgramOutputElementInfo(aux);
}
CtrlBusElement CtrlMain::GetAUXPreviewOutputInfo(int aux) {
    return m_pAuxPanel->GetAUXPreviewOutputElementInfo(aux);
}
eLEDValue CtrlMain::GetAUXPreviewActiveBtnValue(int aux) {
    return m_pAuxPanel->GetAUXPreviewActiveBtnValue(aux);
}
int CtrlMain::GetAUXLastBtn(int aux) {
    return m_pAuxPanel->GetLastBtn(aux);
}
unsigned short CtrlMain::GetAUXTransTime(int aux) {
    return m_pAuxPanel->GetAUXTransTime(aux);
}
bool CtrlMain::AUXOutIsSelected(int aux) {
    return m_pAuxPanel->OutputButtonIsSelected(aux);
}
int CtrlMain::AUXOutSelected(int aux) {
    return m_pAuxPanel->AUXOutSelected(aux);
}
void CtrlMain::SetAuxMultiSelectModeChanged(bool changed) {
    m_pAuxPanel->SetAuxMultiSelectModeChanged(changed);
}
int CtrlMain::GetSelectedRemotePanelButtonFromAuxOut(int aux, int* button) {
    return m_pAuxPanel->GetSelectedRemotePanelButtonFromAuxOutput(aux, button);
}
int CtrlMain::SendRemoteAuxInputChange(int aux, const CtrlBusElement& source, int button) {
    return m_pAuxPanel->SendRemoteAuxInputChange(aux, source, button);
}
int CtrlMain::SendRemoteAuxInputButtonPush(int aux, int button) {
    return m_pAuxPanel->SendRemoteAuxInputButtonPush(aux, button);
}
bool CtrlMain::isAuxMixer(int aux) {
    return m_pAuxPanel->isAuxMixer(aux);
}

int CtrlMain::SetForRemoteMemoryRecall(int n) {
    // A negative register wraps to one the memory section refuses as out of range.
    return m_pMemoryPanel->RemotePresetRecallSetup(static_cast<unsigned>(n));
}

// The pointer is null until the constructor has made the memory section and again once the
// destructor has released it; a register change arriving then is dropped.
void CtrlMain::MemoryRegisterChanged(int n) {
    if (m_pMemoryPanel != nullptr)
        m_pMemoryPanel->RegisterChanged(n);
}

// The range is checked before the cast because the window is narrowed to one byte: 256 would
// otherwise turn into window 0. The view is built for this one call and lives on the stack.
bool CtrlMain::NeedToOverrideUMDTextColor(int window, FrameSettings* settings) {
    if (window < 0 || window > 255 || settings == nullptr)
        return false;
    MVRFrameSettingsView view(*settings);
    return m_pMVRSetup->NeedToOverrideUMDTextColor(static_cast<unsigned char>(window), &view);
}

// The leading colons are needed: inside the class the plain name finds this member first, and the
// call would recurse without end. The same goes for the two methods below.
int CtrlMain::TranslateXPTToSlotInput(XPTInput input, unsigned char* slot, unsigned char* cardInput) {
    return ::TranslateXPTToSlotInput(input, slot, cardInput);
}

int CtrlMain::TranslateXPTToSlotOutput(XPTInput input, unsigned char* slot, unsigned char* output) {
    return ::TranslateXPTToSlotOutput(input, slot, output);
}

int CtrlMain::GetActiveConnectorFromXPT(XPTInput input, tag_eConnectorType* connector) {
    return ::GetActiveConnectorFromXPT(input, connector);
}

// Answers MODULE_NONE as long as there is no frame status to ask.
ModuleType CtrlMain::GetSlotModuleType(SlotNumber slot) {
    const FrameStatus* status = GetFrameStatus();
    return status != nullptr ? status->GetSlotModuleType(slot) : MODULE_NONE;
}

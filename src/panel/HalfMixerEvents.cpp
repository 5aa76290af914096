// The half M/E's model events, its registration with the model and memory recall.
#include "panel/HalfMixer.h"

#include "foundation/Debug.h"
#include "foundation/SysErrors.h"
#include "frame/CtrlHandler.h"
#include "frame/Frame.h"
#include "frame/FrameSettings.h"
#include "frame/SlotTranslation.h"
#include "link/ControllerGlobals.h"
#include "live/BG.h"
#include "live/BusTranslator.h"
#include "live/DSK.h"
#include "live/DVECard.h"
#include "live/DVEChannel.h"
#include "live/FTB.h"
#include "live/HME.h"
#include "live/Input.h"
#include "live/Key.h"
#include "live/KeyFrame.h"
#include "live/ME.h"
#include "live/MECard.h"
#include "live/NICard.h"
#include "live/Src.h"
#include "live/UICard.h"
#include "live/UIChannel.h"
#include "memory/CtrlMemSettings.h"
#include "model/BG.h"
#include "model/DSK.h"
#include "model/HME.h"
#include "model/Key.h"
#include "model/ME.h"
#include "model/MECard.h"
#include "model/Output.h"
#include "panel/BankRowEvents.h"
#include "panel/TransitionCommon.h"

#include <cstdio>
#include <cstdlib>

namespace {

// The model events the half M/E follows beside those of every bank row.
enum HMEEvent : int {
    // These constants come from the controller handler and the frame, not from the listener
    // enumeration, so ObserverUpdate casts its event to int to let both kinds share one switch.
    kHMEEvDSKArm = CtrlHMEHandler::kEventDSKArm,
    kHMEEvDSKButton = CtrlHMEHandler::kEventDSKButton,
    kHMEEvMapping = CtrlHMEHandler::kEventMapHMEXPT,
    kHMEEvMasterME2 = Frame::kEventMasterME2Ctrl,
};

} // namespace

// Without key settings both outputs keep what they held, so callers pass in variables that already
// hold the current types.
void HalfMixer::ReadKeyTypes(int* fillType, int* keyType) {
    if (KeySettings* settings = GetKeySettingPointer(m_eBank, 0, GetFrameSettings())) {
        *fillType = settings->GetFillType();
        *keyType = BankKeyTypeOf(*settings);
    }
}

int HalfMixer::HandleSourceEvent(const std::vector<int>& v) {
    // panel type, M/E, key, element label, then type, crosspoint, Y, Cb, Cr, test pattern, matte source, key frame,
    // bucket.
    if (v.size() < 13)
        return SYS_OK;
    if (v[0] == DVE_PANEL && v[11] == 0)
        return UpdateKeyPanel(); // a DSK routed through a DVE channel shows that channel's source
    if (v[0] != HALF_MIXER_PANEL || v[1] != m_iInstance)
        return SYS_OK;
    // The source fields run from index 4 to 10; the key frame at 11 separates them from the bucket
    // at 12, which is why the bucket is passed on its own.
    const BankEventSource reported{v, 4, v[12]};
    switch (v[3]) {
    case bank_event::kLabelPGMSrc:
        // A report that repeats what the bus already holds ends here, so the row is not lit again
        // for nothing.
        if (reported.Matches(m_pProgram.get(), false))
            return SYS_OK;
        reported.CopyTo(m_pProgram.get());
        return UpdateButtonsAndPanelLEDs(kProgramRow, m_pProgram.get(), true);
    case bank_event::kLabelPSTSrc:
        // The reported source is taken over only while the background is armed. With it off, the
        // report's values are not used: a preview with a remembered button stays as it is, and one
        // without is set to matte black below.
        if (m_eBGArmed != MODE_OFF) {
            if (reported.Matches(m_pPreview.get(), false))
                return SYS_OK;
            reported.CopyTo(m_pPreview.get());
            return RelightPreview();
        }
        if (m_pPreview->GetLastButtonSrc() != BUTTON_IDX_NONE)
            return SYS_OK;
        // No button chose the preview: it shows black.
        m_pPreview->SetSrcType(SRC_TYPE_MATTE);
        m_pPreview->SetMatteSrc(CtrlBusElement::kNoMatteSrc);
        UpdateBusSourceMatte(53, m_pPreview.get(), 4096);
        UpdateBusSourceMatte(54, m_pPreview.get(), 32769);
        UpdateBusSourceMatte(55, m_pPreview.get(), 32769);
        return RelightPreview();
    // Alpha and fill have to be compared and copied together, which HandleKeySourcesEvent does; a
    // single one arriving here is logged and dropped.
    case bank_event::kLabelAlphaSrc:
    case bank_event::kLabelFillSrc:
        ErrorPrintf("SOURCE_ALL WITH ALPHASRC/FILLSRC, MUST USE KEY_SOURCE_ALL!");
        return SYS_OK;
    default:
        return SYS_OK;
    }
}

int HalfMixer::HandleKeySourcesEvent(const std::vector<int>& v) {
    // panel type, M/E, key, alpha (type, crosspoint, Y, Cb, Cr, test pattern, matte source), fill (the same),
    // alpha bucket, fill bucket.
    if (v.size() < 19 || v[0] != HALF_MIXER_PANEL || v[1] != 0)
        return SYS_OK;
    // Alpha occupies indexes 3 to 9 and fill 10 to 16, with their buckets at 17 and 18, so 19
    // values is the least that can be read.
    const BankEventSource alpha{v, 3, v[17]};
    const BankEventSource fill{v, 10, v[18]};
    const bool alphaMatched = alpha.Matches(m_pDSKAlpha.get(), true);
    // Both halves must be unchanged to stop here; when either differs, both are copied. The alpha
    // result is kept because it also decides below whether the fill is worked out again.
    if (alphaMatched && fill.Matches(m_pDSKFill.get(), true))
        return SYS_OK;
    alpha.CopyTo(m_pDSKAlpha.get());
    fill.CopyTo(m_pDSKFill.get());
    const int result = UpdateKeyPanel();
    bool typesChanged = false;
    bool selfFilled = false;
    if (KeySettings* settings = GetKeySettingPointer(m_eBank, 0, GetFrameSettings())) {
        // The comparison has to come before the two assignments that follow, or a changed type
        // could no longer be told from the stored one.
        typesChanged = settings->GetFillType() != m_DSK.fillType || BankKeyTypeOf(*settings) != m_DSK.keyType;
        m_DSK.fillType = settings->GetFillType();
        m_DSK.keyType = BankKeyTypeOf(*settings);
        // The fill counts as taken from the key itself when the fill type is self and the key is
        // either of type 0 or has chroma key mode on.
        selfFilled = (settings->GetType() == 0 || settings->GetChromaKeyMode() == MODE_ON) &&
                     settings->GetFillType() == kKeyFillSelf;
    }
    // If only the fill moved, with the same types and no self fill, the reported fill stands and
    // nothing is worked out again. A new alpha, a new type or a self fill each call for it.
    if (!alphaMatched || typesChanged || selfFilled)
        UpdateKeyFill(0, false, false);
    return result;
}

// Takes a key type of 0, 1 or 2 from the fourth value; the caller has already checked that it is
// there.
int HalfMixer::HandleKeyTypeEvent(const std::vector<int>& v, bool fromController) {
    if (v[3] < 0 || v[3] > 2)
        return SYS_OK;
    // The event's key type wins over the settings' one. The settings' key type lands in this local
    // and is dropped, while the fill type is refreshed in place.
    int keyType = m_DSK.keyType;
    ReadKeyTypes(&m_DSK.fillType, &keyType);
    m_DSK.keyType = v[3];
    // The model's event only brings the stored types up to date; the controller's event goes on to
    // the lamps and to UpdateKeyType.
    if (!fromController)
        return SYS_OK;
    UpdateKeyPanel();
    // Type 0 shows the fill bus if that is the one selected. Type 1 gets the alpha bus even when
    // fillBusShown is set.
    if (m_iLowerMode == kLowerDSK && m_DSK.keyType != 2) {
        // A chroma DSK's lower row stays as drawn.
        BusStateBaseVirtual* bus = m_DSK.keyType == 0 && m_DSK.fillBusShown
                                       ? static_cast<BusStateBaseVirtual*>(m_pDSKFill.get())
                                       : m_pDSKAlpha.get();
        RefreshInputBus(kLowerRow, kLowerShift, bus);
    }
    return UpdateKeyType();
}

// A mapping that still waits for its press is given up when the frame goes away, so the lower row
// does not stay in that mode. The preview and DSK modes are left alone.
void HalfMixer::FrameLost() {
    if (m_iLowerMode == kLowerMapping)
        ChangePreviewBusMapMode(false);
}

// HandleBankEvent gets each event first and says through handled whether it took it; the switch
// sees the rest. The text may be null, so the cases that read it directly test for that.
int HalfMixer::ObserverUpdate(eFrameListenerEvent event, char* text) {
    const std::vector<int> v = TransitionEventNumbers(text);
    // The first value names the half M/E's panel type, the second its instance.
    bool handled = false;
    const int shared = HandleBankEvent(event, text, v, &handled);
    if (handled)
        return shared;
    // This guarantees three values, and each case that needs more checks the size itself. Some
    // events do not start with a panel type, such as the mapping event, whose first value is an
    // input; those cases leave this flag out.
    const bool ours = v.size() >= 3 && v[0] == HALF_MIXER_PANEL && v[1] == m_iInstance;
    switch (static_cast<int>(event)) {
    case bank_event::kKeyModes:
        if (!ours || v.size() < 5 || v[2] != 0)
            return SYS_OK;
        m_DSK.TakeBusModes(v, false);
        return SetupKeyBusColor();
    case bank_event::kKeyMatte:
    case bank_event::kKeyFillMatte: {
        // The DSK is the one keyer: any key names it.
        const bool withType = event == bank_event::kKeyFillMatte;
        // The fill matte event carries one value more than the key matte event, so the least size
        // is 7 instead of 6.
        if (!ours || v.size() < (withType ? 7u : 6u))
            return SYS_OK;
        if (m_DSK.TakeMatte(v, withType))
            UpdateKeyFill(0, true, false);
        return SYS_OK;
    }
    case kHMEEvDSKArm:
        if (v.size() < 2)
            return SYS_OK;
        if (v[1] > 1)
            return SYS_RANGE;
        // Arming changes which value GetKeyBusActiveBtnValue gives in mid-transition. The bar has
        // not moved, so passing the stored position just reruns the lamp check: at 2048 a newly
        // armed DSK off program goes from LED_ON to the program value.
        HandleKeyArmMode(0, v[1] != 0 ? MODE_ON : MODE_OFF);
        return HandleTBarValue(m_iFaderPosition);
    // The whole text is one number, and null or 0 means off. Both flags are needed together,
    // because fade to black turned on and no longer running is what dims the red lamps.
    case bank_event::kFTBRunning:
    case bank_event::kFTBMode:
        (event == bank_event::kFTBRunning ? m_bFTBRunning : m_bFTBOn) = text != nullptr && std::atoi(text) != 0;
        return RelightFTB();
    case kHMEEvDSKButton:
        if (v.size() < 2)
            return SYS_OK;
        // Order matters here: the keys are released before HandleDSKARMButton acts on the lower
        // row, and the bar pass comes last so that it tests and draws the lamps in the mode that
        // results.
        UpdateKeyPanel();
        ReleaseAllPreviewAlphaAndFillKeys();
        HandleDSKARMButton(static_cast<eButtonState>(v[1]));
        return HandleTBarValue(m_iFaderPosition);
    case kHMEEvMapping:
        if (v.size() < 3)
            return SYS_OK;
        // The values are input, module and an on flag. Input and module are stored before the row
        // changes mode, so they are in place by the time a button can answer the mapping.
        if (v[2] != 0) {
            m_eMappingInput = static_cast<XPTInput>(v[0]);
            m_eMappingModule = static_cast<ModuleType>(v[1]);
            ChangePreviewBusMapMode(true);
        } else if (m_iLowerMode == kLowerMapping) {
            // Reached only while mapping is shown, so a late or repeated off message does not
            // disturb a preview or DSK row.
            ChangePreviewBusMapMode(false);
        }
        return SYS_OK;
    case bank_event::kKeyType:
    case bank_event::kCtrlKeyType:
        // The size test covers the read of v[3] in HandleKeyTypeEvent; the flag tells the
        // controller's event from the model's.
        return ours && v.size() >= 4 ? HandleKeyTypeEvent(v, event == bank_event::kCtrlKeyType) : SYS_OK;
    case bank_event::kCustomButton:
        // custom section, button, event type, event value, button state: only system functions Freeze and
        // Unfreeze. Another function's state is not theirs: taken with a released Freeze still remembered, it would
        // freeze the next source pressed.
        if (v.size() >= 5 && v[2] == 0 && (v[3] == 1 || v[3] == 2))
            m_Held.Set(v[0], v[1], v[3], v[4]);
        return SYS_OK;
    case bank_event::kKeyBusType:
        if (!ours || v.size() < 4 || v[2] != 0)
            return SYS_OK;
        return SetFillBusVisible(v[3] != 0);
    case bank_event::kFillType:
    case bank_event::kCtrlFillType:
        if (!ours || v.size() < 4 || v[3] < 0 || v[3] > 3)
            return SYS_OK;
        {
            // The reverse of the key type case: the key type is refreshed from the settings, while
            // their fill type goes into this local and is dropped in favour of the event's.
            int fillType = m_DSK.fillType;
            ReadKeyTypes(&fillType, &m_DSK.keyType);
        }
        // The new type must be stored before UpdateKeyFill runs. The model's event stops at
        // storing it.
        m_DSK.fillType = v[3];
        if (event == bank_event::kCtrlFillType)
            UpdateKeyFill(0, false, false);
        return SYS_OK;
    case bank_event::kExtDSK:
        if (v.empty())
            return SYS_OK;
        m_iExtDSKMode = v[0];
        // In mode 1 RefreshInputBus takes the lamps from the external DSK's bus, so a change of
        // mode needs a redraw, but only while the lower row shows the DSK.
        if (m_iLowerMode == kLowerDSK)
            return RefreshInputBus(kLowerRow, kLowerShift, ShownDSKBus());
        return SYS_OK;
    case kHMEEvMasterME2:
        DebugPrintf("HalfMixer, need to deal with MASTER_ME2_CTRL %s", text != nullptr ? text : "");
        return SYS_OK;
    default:
        return SYS_OK;
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Registration

void HalfMixer::RegisterBankObservers(Frame& frame) {
    {
        auto add = [this](FrameSubjectInterface* subject) { m_Registrations.Join(subject); };
        // Without a half M/E in the frame, only the controller handler's subjects further down are
        // joined.
        if (HME* hme = frame.GetMECard().GetHME()) {
            add(hme->GetFTB());
            add(hme->GetME());
            add(hme->GetDSK());
            // The key is fetched only through a DSK that exists, and its two sources only through
            // a key that exists.
            if (Key* key = hme->GetDSK() != nullptr ? hme->GetDSK()->GetKey() : nullptr) {
                add(key);
                add(key->GetAlphaSrc());
                add(key->GetFillSrc());
            }
            add(hme);
            add(hme->GetBG());
            if (hme->GetBG() != nullptr) {
                add(hme->GetBG()->GetPSTSrc());
                add(hme->GetBG()->GetPGMSrc());
            }
        }
        // The cast gives null for a handler of another type. The DSK arm, DSK button and mapping
        // events are defined by the half M/E handler joined here, so they depend on it.
        if (auto* handler = dynamic_cast<CtrlHandler*>(frame.GetCtrlHandler())) {
            add(handler);
            add(&handler->GetHMEHandler());
            add(&handler->GetCustomHandler());
            add(&handler->GetBusHandler());
        }
    }
}

int HalfMixer::RegisterSectionObservers(Frame& frame) {
    m_pTBar->RegisterObservers();
    // The lock is held until the function returns and covers the key frame sources; the transition
    // section has registered before it is taken.
    FrameCommGlobalLock lock;
    // The source inside each DVE key frame reports as the DVE panel: a DSK routed through the channel follows it.
    RegisterKeyFrameSources(frame, true);
    return SYS_OK;
}

// This undoes the transition section's part alone; the subjects joined in RegisterBankObservers
// are held by m_Registrations.
void HalfMixer::UnRegisterSectionObservers() {
    m_pTBar->UnRegisterObservers();
}

// ---------------------------------------------------------------------------------------------------------------
// Memory recall

bool HalfMixer::RecallStored(const CtrlMemSettings& controller, int part, int* button) const {
    // When nothing is stored for the part, the button is left unwritten, so a caller must test the
    // result before using it.
    if (!controller.AnythingSetHME(part))
        return false;
    *button = controller.GetHME().GetValue(part);
    return true;
}

int HalfMixer::RecallBank(const Recall& recall) {
    // The recalled settings must hold a DSK with its key settings: both are dereferenced here
    // without a test, and the alpha and fill recalls below share them.
    HMESettings& hme = recall.recalled->GetMECardSettings().GetHMESettings();
    KeySettings* dsk = hme.GetDSKSettings()->GetKeySettings();
    RecallBackground(recall, hme.GetBGSettings(), HME_MEM_PGM, HME_MEM_PST);
    // The register keeps the DSK's cut (alpha) button under its Key1A item and the fill under Key1F.
    RecallKeyAlpha(recall, 0, HME_MEM_KEY1_CUT, m_pDSKAlpha.get(), *dsk);
    RecallKeyFill(recall, 0, HME_MEM_KEY1_FILL, m_DSK, *dsk, m_pDSKFill.get());
    KeepRecalledOutputs(hme.GetMESettings());
    return SYS_OK;
}

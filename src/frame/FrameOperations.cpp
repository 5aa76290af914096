// The typed switcher operations that go to the frame: most forward to the command link's builder of the same name;
// the few that keep the controller's own state in step, or guard the frame against a forbidden set-up, do more.
#include "frame/Frame.h"

#include "foundation/CtrlBusElement.h"
#include "foundation/DataLabels.h"
#include "foundation/Debug.h"
#include "frame/DeviceParams.h"
#include "frame/SlotTranslation.h"
#include "link/ControllerGlobals.h"
#include "link/FrameComm.h"

#include <array>

namespace {
using Link = FrameComm;

// The keyer bank of a panel's M/E: the half M/E's one keyer is the DSK's.
bool KeyBankOf(ePanelType panel, int me, BankEnum* bank) {
    // The M/E number is not looked at for the half panel, so any value gives BANK_PGM. The main
    // panel below does check it.
    if (panel == HALF_MIXER_PANEL) {
        *bank = BANK_PGM;
        return true;
    }
    // The M/E number becomes the bank of the same value, so the cast is made only for 0 and 1; M/E
    // 2 on the main panel falls through to false.
    if (panel == MIXER_PANEL && (me == 0 || me == 1)) {
        *bank = static_cast<BankEnum>(me);
        return true;
    }
    // On false the caller's bank is left as it was, so the result must be tested before the bank
    // is used.
    return false;
}
} // namespace

// ---------------------------------------------------------------------------------------------------------------
// Bus sources and last buttons

int Frame::SetProgramSource(ePanelType panel, int me, const sFrameInputStruct& source) {
    // A missing link is only logged here. The call still goes on to ViaFrameComm, and the caller
    // gets whatever that returns.
    if (MainBuilders() == nullptr)
        SysPrint::Printf(LOG_ERROR, "SetProgramSource FrameComm NULL");
    // The lambda refers to the arguments instead of copying them, as the other forwarding lambdas
    // here do. ViaFrameComm must therefore run it before returning; a deferred call would read
    // arguments that no longer exist.
    return ViaFrameComm([&](Link& link) { return link.SetProgramSource(panel, me, source); });
}

int Frame::SetKeyAlphaSource(ePanelType panel, int me, int key, const sFrameInputStruct& source) {
    return ViaFrameComm([&](Link& link) { return link.SetKeyAlphaSource(panel, me, key, source); });
}

int Frame::SetKeyFillSource(ePanelType panel, int me, int key, const sFrameInputStruct& source) {
    return ViaFrameComm([&](Link& link) { return link.SetKeyFillSource(panel, me, key, source); });
}

// Both sources go to the link in a single builder call, so a caller changing the pair needs no
// SetKeyAlphaSource followed by SetKeyFillSource.
int Frame::SetKeyAlphaAndFillSource(ePanelType panel, int me, int key, const sFrameInputStruct& alpha,
                                    const sFrameInputStruct& fill) {
    return ViaFrameComm([&](Link& link) { return link.SetKeyAlphaAndFillSource(panel, me, key, alpha, fill); });
}

// The document pointer is handed to the builder unexamined, null included, as in the other
// operations here that merely forward one.
int Frame::SetPGMLastBtn(ePanelType panel, int me, int button, FrameXMLData* document) {
    return ViaFrameComm([&](Link& link) { return link.SetPGMLastBtn(panel, me, button, document); });
}

int Frame::SetPVWLastBtn(ePanelType panel, int me, int button, FrameXMLData* document) {
    return ViaFrameComm([&](Link& link) { return link.SetPVWLastBtn(panel, me, button, document); });
}

int Frame::SetKeyFillLastBtn(ePanelType panel, int me, int key, int button, FrameXMLData* document) {
    return ViaFrameComm([&](Link& link) { return link.SetKeyFillLastBtn(panel, me, key, button, document); });
}

int Frame::SetKeyAlphaLastBtn(ePanelType panel, int me, int key, int button, FrameXMLData* document) {
    return ViaFrameComm([&](Link& link) { return link.SetKeyAlphaLastBtn(panel, me, key, button, document); });
}

int Frame::SetAUXLastBtn(int aux, int button, FrameXMLData* document) {
    return ViaFrameComm([&](Link& link) { return link.SetAUXLastBtn(aux, button, document); });
}

// Addresses a DVE channel directly instead of a keyer bus. SetMEOrderMode uses it, with key frame
// 0, for a key source that is routed through a DVE.
int Frame::SetDVESource(int dve, int channel, sFrameInputStruct source, int keyFrame) {
    return ViaFrameComm([&](Link& link) { return link.SetDVESource(dve, channel, source, keyFrame); });
}

// ---------------------------------------------------------------------------------------------------------------
// Transitions

int Frame::SetCUT(ePanelType panel, int me) {
    return ViaFrameComm([&](Link& link) { return link.SetCUT(panel, me); });
}

int Frame::SetATRN(ePanelType panel, int me) {
    return ViaFrameComm([&](Link& link) { return link.SetATRN(panel, me); });
}

int Frame::SetTransType(ePanelType panel, int me, TransType type) {
    return ViaFrameComm([&](Link& link) { return link.SetTransType(panel, me, type); });
}

int Frame::SetMETransCurve(ePanelType panel, int me, TransCurve curve) {
    return ViaFrameComm([&](Link& link) { return link.SetMETransCurve(panel, me, curve); });
}

int Frame::SetMETransTime(ePanelType panel, int me, unsigned short time) {
    return ViaFrameComm([&](Link& link) { return link.SetMETransTime(panel, me, time); });
}

int Frame::SetMEWipeSettingINT(eDataLabel label, ePanelType panel, int me, int value) {
    return ViaFrameComm([&](Link& link) { return link.SetMEWipeSettingINT(label, panel, me, value); });
}

int Frame::SetMEWipeSettingUINT(eDataLabel label, ePanelType panel, int me, unsigned short value) {
    return ViaFrameComm([&](Link& link) { return link.SetMEWipeSettingUINT(label, panel, me, value); });
}

int Frame::SetMECleanFeedOutput(ePanelType panel, int me, eCLNOut output) {
    return ViaFrameComm([&](Link& link) { return link.SetMECleanFeedOutput(panel, me, output); });
}

int Frame::SetFTBATRN(ePanelType panel, int me) {
    return ViaFrameComm([&](Link& link) { return link.SetFTBATRN(panel, me); });
}

int Frame::SetFTBTransCurve(ePanelType panel, int me, TransCurve curve) {
    return ViaFrameComm([&](Link& link) { return link.SetFTBTransCurve(panel, me, curve); });
}

int Frame::SetFTBTransTime(ePanelType panel, int me, unsigned short time) {
    return ViaFrameComm([&](Link& link) { return link.SetFTBTransTime(panel, me, time); });
}

int Frame::SetKeyMix(ePanelType panel, int me, int key) {
    return ViaFrameComm([&](Link& link) { return link.SetKeyMix(panel, me, key); });
}

int Frame::SetKeyCut(ePanelType panel, int me, int key) {
    return ViaFrameComm([&](Link& link) { return link.SetKeyCut(panel, me, key); });
}

int Frame::SetAuxATRN_CUT(int aux, eDataLabel label, FrameXMLData* document) {
    return ViaFrameComm([&](Link& link) { return link.SetAuxATRN_CUT(aux, label, document); });
}

// Takes ViaFastFrameComm, where the other forwarding operations in this file take ViaFrameComm.
// Keep that difference when changing the pattern shared by these methods.
int Frame::SetTBAR(ePanelType panel, int me, int position) {
    return ViaFastFrameComm([&](Link& link) { return link.SetTBAR(panel, me, position); });
}

// ---------------------------------------------------------------------------------------------------------------
// Keyer values

int Frame::SetKeyGain(ePanelType panel, int me, int key, float value) {
    return ViaFrameComm([&](Link& link) { return link.SetKeyGain(panel, me, key, value); });
}

int Frame::SetKeyClip(ePanelType panel, int me, int key, float value) {
    return ViaFrameComm([&](Link& link) { return link.SetKeyClip(panel, me, key, value); });
}

int Frame::SetKeyOpacity(ePanelType panel, int me, int key, float value) {
    return ViaFrameComm([&](Link& link) { return link.SetKeyOpacity(panel, me, key, value); });
}

int Frame::SetKeyChromaSat(ePanelType panel, int me, int key, float value) {
    return ViaFrameComm([&](Link& link) { return link.SetKeyChromaSat(panel, me, key, value); });
}

int Frame::SetKeyChromaLuma(ePanelType panel, int me, int key, float value) {
    return ViaFrameComm([&](Link& link) { return link.SetKeyChromaLuma(panel, me, key, value); });
}

int Frame::SetKeyChromaOpacity(ePanelType panel, int me, int key, float value) {
    return ViaFrameComm([&](Link& link) { return link.SetKeyChromaOpacity(panel, me, key, value); });
}

int Frame::SetKeySatClip(ePanelType panel, int me, int key, float value) {
    return ViaFrameComm([&](Link& link) { return link.SetKeySatClip(panel, me, key, value); });
}

int Frame::SetKeyHighlightSuppression(ePanelType panel, int me, int key, float value) {
    return ViaFrameComm([&](Link& link) { return link.SetKeyHighlightSuppression(panel, me, key, value); });
}

int Frame::SetKeyShadowSuppression(ePanelType panel, int me, int key, float value) {
    return ViaFrameComm([&](Link& link) { return link.SetKeyShadowSuppression(panel, me, key, value); });
}

int Frame::SetKeySpillSuppression(ePanelType panel, int me, int key, float value) {
    return ViaFrameComm([&](Link& link) { return link.SetKeySpillSuppression(panel, me, key, value); });
}

// From here to the cursor position the values are unsigned short, not float. A fractional argument
// loses its fraction on the way in (5.5 arrives as 5) and a negative integer wraps (-1 arrives as
// 65535), so callers must scale and limit beforehand.
int Frame::SetKeySatGain(ePanelType panel, int me, int key, unsigned short value) {
    return ViaFrameComm([&](Link& link) { return link.SetKeySatGain(panel, me, key, value); });
}

int Frame::SetKeyChromaClip(ePanelType panel, int me, int key, unsigned short value) {
    return ViaFrameComm([&](Link& link) { return link.SetKeyChromaClip(panel, me, key, value); });
}

int Frame::SetKeyChromaRamp(ePanelType panel, int me, int key, unsigned short value) {
    return ViaFrameComm([&](Link& link) { return link.SetKeyChromaRamp(panel, me, key, value); });
}

int Frame::SetKeyChromaHue(ePanelType panel, int me, int key, unsigned short value) {
    return ViaFrameComm([&](Link& link) { return link.SetKeyChromaHue(panel, me, key, value); });
}

int Frame::SetKeyChromaAutoHueMode(ePanelType panel, int me, int key, unsigned short value) {
    return ViaFrameComm([&](Link& link) { return link.SetKeyChromaAutoHueMode(panel, me, key, value); });
}

int Frame::SetKeyChromaCursorPos(ePanelType panel, int me, int key, unsigned short x, unsigned short y) {
    return ViaFrameComm([&](Link& link) { return link.SetKeyChromaCursorPos(panel, me, key, x, y); });
}

int Frame::SetKeyChromaColor(ePanelType panel, int me, int key) {
    return ViaFrameComm([&](Link& link) { return link.SetKeyChromaColor(panel, me, key); });
}

int Frame::SetKeyPSTMode(ePanelType panel, int me, int key, bool on) {
    return ViaFrameComm([&](Link& link) { return link.SetKeyPSTMode(panel, me, key, on); });
}

// ---------------------------------------------------------------------------------------------------------------
// System and inputs

int Frame::SetExtDSKMode(unsigned short mode) {
    return ViaFrameComm([&](Link& link) { return link.SetExtDSKMode(mode); });
}

int Frame::SetFrameStaticIP(const char* address) {
    return ViaFrameComm([&](Link& link) { return link.SetFrameStaticIP(address); });
}

int Frame::SetFrameNetmask(const char* mask) {
    return ViaFrameComm([&](Link& link) { return link.SetFrameNetmask(mask); });
}

// A non-null array must hold at least kTallyOutputs entries, because that many are read whatever
// the caller meant to set. Null is allowed and sends zero for every output.
int Frame::SetTally(const eTallyMatchAction* actions) {
    return ViaFrameComm([&](Link& link) {
        // The braces zero all entries, which is what makes the null case well defined. The copy
        // also turns the enum values into the plain ints that the builder takes.
        std::array<int, FrameComm::kTallyOutputs> values{};
        // The pointer is tested ahead of the index, so with null the loop ends before its first
        // read.
        for (int i = 0; actions != nullptr && i < FrameComm::kTallyOutputs; ++i)
            values[static_cast<size_t>(i)] = actions[i];
        return link.SetTally(values.data());
    });
}

int Frame::SetInputSetting(eDataLabel label, XPTInput input, int value) {
    // Sent as a setting with the last argument true. The freeze and refresh commands below pass
    // false there, since for them the model waits for the frame's report.
    return ViaFrameComm(
        [&](Link& link) { return link.SetInputSettingINT32(XML_TYPE_SETTINGS, label, input, value, true); });
}

int Frame::SetDSKInputSetting(eDataLabel label, XPTInput input, int value) {
    return ViaFrameComm(
        [&](Link& link) { return link.SetDSKInputSettingINT32(XML_TYPE_SETTINGS, label, input, value, true); });
}

// Freezing and refreshing are actions of the frame, so the model learns of them only from the frame's report.
int Frame::SetFreezeSource(XPTInput input, bool on, bool dsk) {
    return ViaFrameComm([&](Link& link) {
        // The DSK inputs have builders of their own, so the flag selects the builder while label
        // and value stay the same: on is sent as 1, off as 0.
        return dsk ? link.SetDSKInputSettingINT32(XML_TYPE_COMMAND, DL_FreezeMode, input, on ? 1 : 0, false)
                   : link.SetInputSettingINT32(XML_TYPE_COMMAND, DL_FreezeMode, input, on ? 1 : 0, false);
    });
}

// Choosing the kind of freeze is a setting, unlike starting one, so it goes out as
// XML_TYPE_SETTINGS with true as the last argument. An input outside the DSK goes through the
// input card builder here, not the one SetFreezeSource uses.
int Frame::SetFreezeType(XPTInput input, eFreezeType type, bool dsk) {
    return ViaFrameComm([&](Link& link) {
        return dsk ? link.SetDSKInputSettingINT32(XML_TYPE_SETTINGS, DL_FreezeType, input, type, true)
                   : link.SetInputCardSettingINT32(XML_TYPE_SETTINGS, DL_FreezeType, input, type, true);
    });
}

// A refresh carries no value, hence the VOID builders. It is a command like the freeze, and
// likewise passes false at the end.
int Frame::SetRefreshSync(XPTInput input, bool dsk) {
    return ViaFrameComm([&](Link& link) {
        return dsk ? link.SetDSKInputSettingVOID(XML_TYPE_COMMAND, DL_Lock_118, input, false)
                   : link.SetInputSettingVOID(XML_TYPE_COMMAND, DL_Lock_118, input, false);
    });
}

// ---------------------------------------------------------------------------------------------------------------
// Outputs, multiviewer, documents

int Frame::SetMECardOutputRaster(tag_eME_TP output, bool on, bool all, FrameXMLData* document) {
    // The raster builders take a number, so the four raster operations in this group turn the flag
    // into 1 or 0 themselves.
    return ViaFrameComm([&](Link& link) { return link.SetMECardOutputRaster(output, on ? 1 : 0, all, document); });
}

int Frame::SetMECardOutputTestPattern(tag_eME_TP output, int pattern, bool all, FrameXMLData* document) {
    return ViaFrameComm([&](Link& link) { return link.SetMECardOutputTestPatterns(output, pattern, all, document); });
}

int Frame::SetUOCardOutputRaster(unsigned char card, unsigned char channel, bool on, bool all, FrameXMLData* document) {
    return ViaFrameComm(
        [&](Link& link) { return link.SetUOCardOutputRaster(card, channel, on ? 1 : 0, all, document); });
}

int Frame::SetUOCardOutputTestPattern(unsigned char card, unsigned char channel, int pattern, bool all,
                                      FrameXMLData* document) {
    return ViaFrameComm(
        [&](Link& link) { return link.SetUOCardOutputTestPattern(card, channel, pattern, all, document); });
}

int Frame::SetNACardOutputRaster(unsigned char card, unsigned char output, bool on, bool all, FrameXMLData* document) {
    return ViaFrameComm(
        [&](Link& link) { return link.SetNACardOutputRaster(card, output, on ? 1 : 0, all, document); });
}

int Frame::SetNACardOutputTestPattern(unsigned char card, unsigned char output, int pattern, bool all,
                                      FrameXMLData* document) {
    return ViaFrameComm(
        [&](Link& link) { return link.SetNACardOutputTestPattern(card, output, pattern, all, document); });
}

int Frame::SetMVRCardOutputRaster(unsigned char output, bool on, bool all, FrameXMLData* document) {
    return ViaFrameComm([&](Link& link) { return link.SetMVRCardOutputRaster(output, on ? 1 : 0, all, document); });
}

int Frame::SetMVRCardOutputTestPattern(unsigned char output, int pattern, bool all, FrameXMLData* document) {
    return ViaFrameComm([&](Link& link) { return link.SetMVRCardOutputTestPattern(output, pattern, all, document); });
}

int Frame::SetAUXSource(ModuleType module, SlotNumber slot, int output, const sFrameInputStruct& source) {
    return ViaFrameComm([&](Link& link) { return link.SetAUXSource(module, slot, output, source); });
}

int Frame::SetMVR_UMDTextSetting(eXMLDataType type, int pip, const char* text, Mode mode, FrameXMLData* document) {
    return ViaFrameComm([&](Link& link) { return link.SetMVR_UMDTextSetting(type, pip, text, mode, document); });
}

int Frame::SetMVR_PIPSrcSetting(eXMLDataType type, int pip, sFrameInputStruct source, FrameXMLData* document) {
    return ViaFrameComm([&](Link& link) { return link.SetMVR_PIPSrcSetting(type, pip, source, document); });
}

int Frame::SetMVR_UMD_ActualBGColorSetting(eXMLDataType type, int pip, int colour, FrameXMLData* document) {
    return ViaFrameComm([&](Link& link) { return link.SetMVR_UMD_ActualBGColorSetting(type, pip, colour, document); });
}

// Sends a document the caller has already filled. The echo flag and the poll count pass through
// unchanged, so the caller chooses both.
int Frame::SendXMLData(FrameXMLData* document, bool echo, int polls) {
    return ViaFrameComm([&](Link& link) { return link.SendXMLData(document, echo, polls); });
}

int Frame::SaveEMEM(const char* name) {
    return ViaFrameComm([&](Link& link) { return link.SaveEMEM(name); });
}

// ---------------------------------------------------------------------------------------------------------------
// Operations that keep the controller's own state in step

int Frame::BGArmMode(ePanelType panel, int me, Mode mode) {
    // The panels' section is written before the frame is asked, and its result is dropped. The
    // panels therefore show the new arm mode even if the link then fails, and the returned code
    // speaks for the frame alone.
    ApplyCtrlPanelSection(panel, me,
                          [mode](DataStorage& doc) { doc.AddUINT32(DL_BGARM, static_cast<unsigned>(mode), true); });
    return ViaFrameComm([&](Link& link) { return link.BGArmMode(panel, me, mode); });
}

namespace {
// Writes one element of a key inside the panel's section.
template <class Write> auto InKey(int key, Write write) {
    // Key and writer are captured by value because the lambda is used after InKey has returned.
    // References would point at parameters that are gone.
    return [key, write](DataStorage& doc) {
        const auto instance = static_cast<unsigned>(key);
        // The writer runs with the key's section selected, so an element it adds belongs to that
        // key: for key 1 the element lands in DL_Key instance 1. The writer must leave the
        // selection as it found it, or the closing call below no longer matches.
        doc.CreateAndSelectSection(DL_Key, instance, true);
        write(doc);
        doc.UnSelectSection(DL_Key, instance);
    };
}
} // namespace

int Frame::SetKeyType(ePanelType panel, int me, int key, eKeyerType type) {
    // The link's result is not kept. The caller gets the outcome of the panel update, so success
    // here does not say that the frame took the type. SetKeyFill is stricter.
    if (FrameComm* link = MainBuilders())
        link->SetKeyType(panel, me, key, type);
    // The panels follow the type asked for even while the frame is away.
    return ApplyCtrlPanelSection(panel, me, InKey(key, [type](DataStorage& doc) {
                                     doc.AddUINT32(DL_Type_193, static_cast<unsigned>(type), true);
                                 }));
}

int Frame::SetKeyFill(ePanelType panel, int me, int key, KeyFillType fill) {
    // Only a starting value; it is read solely when KeyBankOf has returned true and replaced it.
    BankEnum bank = BANK_ME1;
    if (KeyBankOf(panel, me, &bank)) {
        // The half panel's single keyer is always key 0 of its bank, so the caller's key number is
        // ignored for this lookup: key 3 there still reads key 0 of BANK_PGM. The settings must be
        // read before the new fill is sent, since the test below needs the old one.
        const KeySettings* current =
            GetKeySettingPointer(bank, static_cast<signed char>(panel == HALF_MIXER_PANEL ? 0 : key), &m_Settings);
        // Leaving a matte fill for a split fill must not show the old matte for a frame: the panels force the fill
        // before the frame changes it.
        if (current != nullptr && current->GetType() != KEY_LINEAR && current->GetFillType() == KEY_FILL_MATTE &&
            fill == KEY_FILL_SPLIT) {
            // The forced fill is written in a panel update of its own, ahead of the link call.
            // Merging it with the DL_FillType update at the end would bring it too late to cover
            // the change.
            ApplyCtrlPanelSection(panel, me,
                                  InKey(key, [](DataStorage& doc) { doc.AddUINT32(DL_KeyForceFill, 1, true); }));
        }
    }
    // Starting from SYS_OK makes a missing link count as success, so the panels still follow the
    // requested fill while the frame is away.
    int result = SYS_OK;
    if (FrameComm* link = MainBuilders())
        result = link->SetKeyFill(panel, me, key, fill);
    // When the link refuses the fill, the panels keep the old fill type and the caller gets the
    // link's error. Otherwise the result is replaced by that of the panel update.
    if (result >= 0) {
        result = ApplyCtrlPanelSection(panel, me, InKey(key, [fill](DataStorage& doc) {
                                           doc.AddUINT32(DL_FillType, static_cast<unsigned>(fill), true);
                                       }));
    }
    return result;
}

// Resets the keyer by fourteen separate operations, each going to the link on its own. Only the
// last result is returned, so a failure in an earlier one does not stop the rest and is not
// reported. Key type, fill type, sources, preset mode, auto hue mode and cursor position are left
// alone.
int Frame::SetKeyPropertiesReset(ePanelType panel, int me, int key) {
    SetKeyGain(panel, me, key, 1.0F);
    SetKeyClip(panel, me, key, 50.0F);
    SetKeyOpacity(panel, me, key, 100.0F);
    SetKeyChromaClip(panel, me, key, 10);
    SetKeyChromaOpacity(panel, me, key, 100.0F);
    SetKeyChromaRamp(panel, me, key, 90);
    SetKeyChromaHue(panel, me, key, 0);
    SetKeyChromaLuma(panel, me, key, 37.5F);
    SetKeyChromaSat(panel, me, key, 100.0F);
    SetKeyHighlightSuppression(panel, me, key, 0.0F);
    SetKeySatClip(panel, me, key, 5.0F);
    // This value is a whole number while the clip above is fractional, following the parameter
    // types of the two setters.
    SetKeySatGain(panel, me, key, 5);
    SetKeyShadowSuppression(panel, me, key, 0.0F);
    return SetKeySpillSuppression(panel, me, key, 0.0F);
}

// With send false nothing is handed to the link here; the source goes to PreviewShownSource
// instead. The two forms are separate steps, and SetMEOrderMode calls both when the arm mode is 0.
int Frame::SetPreviewSource(ePanelType panel, int me, const sFrameInputStruct& source, bool send) {
    if (!send)
        return PreviewShownSource(panel, me, source);
    return ViaFrameComm([&](Link& link) { return link.SetPreviewSource(panel, me, source, true); });
}

int Frame::SetMELockModeState(Mode mode) {
    return ViaFrameComm([&](Link& link) {
        int result = link.SetMELockModeState(mode);
        // The settings are copied only when the link has accepted the lock and the mode is exactly
        // 1. Any other mode, or a failure, returns the builder's result as it is.
        if (result >= 0 && mode == 1) {
            // Locked M/Es start out equal: M/E 2 takes M/E 1's transition and keyer settings.
            tag_eSysErrors status = SYS_OK;
            // The cast gives the null pointer a type, which selects the constructor taking a
            // character pointer.
            FrameXMLData document(static_cast<const char*>(nullptr), &status);
            {
                // The change set is built from the live settings, which a status document may be changing.
                FrameCommGlobalLock lock;
                // The surrounding braces end the lock before the document is sent, so the live
                // settings are held only while the change set is being built.
                SyncME1ToME2Settings(&m_Settings, &document);
            }
            // The result of the lock command is overwritten, so the caller sees an error if the
            // copy cannot be sent, even though the lock itself was accepted. The link is used
            // directly because this code already runs inside ViaFrameComm.
            result = link.SendXMLData(&document, true, FrameComm::kCommandPolls);
        }
        return result;
    });
}

int Frame::SetMEOrderMode(eMEOrderType order) {
    // The M/E that comes first may not take the other's output: such sources go to black before the order changes.
    const int me = order == 0 ? 0 : order == 1 ? 1 : -1;
    // Order 0 examines M/E index 0 for input 29, and order 1 examines index 1 for input 53. Any
    // other order also yields 53, but then the index is -1, no bank is fetched and the value is
    // never used.
    const XPTInput otherOutput = static_cast<XPTInput>(order == 0 ? 29 : 53);
    // The index is tested before the cast, because -1 as an unsigned char would become 255 and ask
    // for a bank that was not meant.
    FMESettings* bank =
        me < 0 ? nullptr : m_Settings.GetMECardSettings().GetFMESettings(static_cast<unsigned char>(me));
    if (bank != nullptr) {
        // Black is built once as a bus element and converted to the form the source setters take,
        // then shared by all the replacements below.
        CtrlBusElement blackElement;
        blackElement.InitToBlack();
        const sFrameInputStruct black = blackElement.ToFrameInput();
        // The source is first resolved to the one actually in use, so an indirect choice of the
        // other output is also found. An unresolved source counts as not taking it, and the input
        // number is compared only for crosspoint sources.
        const auto takesOther = [&](SrcSettings* source) {
            const SrcSettings* actual = GetActualKeySourcePointerForPreset(source, 0, &m_Settings);
            return actual != nullptr && actual->GetSrcType() == SRC_TYPE_XPT && actual->GetXPTInput() == otherOutput;
        };
        BGSettings* background = bank->GetBGSettings();
        if (takesOther(background->GetPSTSrcSettings())) {
            SetPreviewSource(MIXER_PANEL, me, black, true);
            // With arm mode 0 the shown preview source is put to black as well, through the form
            // of SetPreviewSource that bypasses the link. In other arm modes it is left as it is.
            if (background->GetArmMode() == 0)
                SetPreviewSource(MIXER_PANEL, me, black, false);
        }
        // Program is tested independently of preview, so both can be replaced in the same call.
        if (takesOther(background->GetPGMSrcSettings()))
            SetProgramSource(MIXER_PANEL, me, black);
        // Two keys with two inputs each give four checks, where input 0 is the alpha and input 1
        // the fill. Each is judged alone, so a key may lose its fill to black and keep its alpha.
        for (int key = 0; key < 2; ++key) {
            for (signed char input = 0; input < 2; ++input) {
                KeySettings* keyer = bank->GetKeySettings(key);
                SrcSettings* source = input == 0 ? keyer->GetAlphaSrcSettings() : keyer->GetFillSrcSettings();
                if (!takesOther(source))
                    continue;
                // A key input may be fed through a DVE, in which case the source to replace is the
                // DVE channel's and not the key bus's. For example, with order 1 and key 0's fill
                // on input 53, an active route blacks that card and channel; without one,
                // SetKeyFillSource is called for M/E 1, key 0.
                const KeyDVERoute route = FindKeyDVERoute(static_cast<BankEnum>(me), key, input, &m_Settings);
                if (route.found && route.mode == MODE_ON)
                    SetDVESource(route.card, route.channel, black, 0);
                else if (input == 0)
                    SetKeyAlphaSource(MIXER_PANEL, me, key, black);
                else
                    SetKeyFillSource(MIXER_PANEL, me, key, black);
            }
        }
    }
    // Must stay last, so that the sources are replaced before the order changes. The results of
    // those replacements are not examined, and the order is sent even if one failed. Order 0 is
    // sent as false and any other value as true.
    return ViaFrameComm([&](Link& link) { return link.SetMEOrderMode(order != 0); });
}

// Works in two ways. With a caller's document it only adds the settings to it, leaving the sending
// to the caller; without one it fills its own document and transmits it. The settings come by
// value, so the work is done on a copy of the caller's object.
int Frame::RecallEMEMLocal(FrameSettings settings, bool echo, bool asRecall, FrameXMLData* callers) {
    tag_eSysErrors status = SYS_OK;
    FrameXMLData own(static_cast<const char*>(nullptr), &status);
    FrameXMLData* document = callers != nullptr ? callers : &own;
    FrameComm* link = MainBuilders();
    // A missing link is an error only when this method would have to send. With a caller's
    // document it returns SYS_OK and adds nothing, so that result does not prove the document was
    // filled.
    if (link == nullptr)
        return callers != nullptr ? SYS_OK : SYS_MISSING_IF;
    // An empty set is a success: nothing is marked, written or sent.
    if (!settings.AnythingSet())
        return SYS_OK;
    // Only a recall is marked (typed first, so that the type leads the section); any other change set goes out
    // unmarked and is applied as settings.
    if (asRecall) {
        FrameComm::CreateFrameCommand(XML_TYPE_RECALLED_SETTINGS, document);
        // The frame section is closed again so that ToXML starts from the same selection whether
        // or not the set was marked as a recall.
        document->UnSelectSection(DL_Frame, 0);
    }
    settings.ToXML(*document, XML_QUERY_SETTINGS, true);
    // From here on the caller owns the sending, so the echo flag has no effect in this mode.
    if (callers != nullptr)
        return SYS_OK;
    return link->TxEMEM(document, true, echo);
}

/*
 * Connects the multiviewer title colours to the running frame: its settings, the subjects to
 * follow and the commands that set titles. ProgramMVRFrame is both the frame interface and,
 * through a private base, the settings interface it hands out. Its settings methods build a
 * short-lived MVRFrameSettingsView on the current record, so the look-up rules exist once, in the
 * view. Callers go through GetProgramMVRFrame and then GetFrameSettings, and check both for null
 * before they read settings.
 */
#include "panel/ProgramMVRFrame.h"

#include "foundation/SysErrors.h"
#include "frame/CtrlHandler.h"
#include "frame/Frame.h"
#include "frame/FrameSettings.h"
#include "frame/SlotTranslation.h"
#include "live/BG.h"
#include "live/Buckets.h"
#include "live/DSK.h"
#include "live/FME.h"
#include "live/HME.h"
#include "live/MECard.h"
#include "live/MVCard.h"
#include "live/SrcBuckets.h"

namespace {
// The bank of a title-colour bus as the key look-up names it.
BankEnum BankOf(eMVRBank bank) {
    return bank == MVR_BANK_ME1 ? BANK_ME1 : bank == MVR_BANK_ME2 ? BANK_ME2 : BANK_PGM;
}
} // namespace

MVRFrameSettingsIF* ProgramMVRFrame::GetFrameSettings() {
    // The :: reaches the program's accessor; without it the method would call itself. The
    // conversion to the private base is possible only inside the class.
    return ::GetFrameSettings() != nullptr ? this : nullptr;
}

BusTranslator* ProgramMVRFrame::GetBusTranslator() {
    return ::GetBusTranslator();
}

// Builds the list in a fixed order: source buckets, M/E 1, M/E 2, half M/E, multiviewer windows,
// controller handler. A bank that exists adds a fixed number of entries, five per M/E and four for
// the half, so with all three present 14 entries lie between buckets and windows. A missing bank
// adds none and the later entries move up.
std::vector<FrameSubjectInterface*> ProgramMVRFrame::GetTallySubjects() {
    std::vector<FrameSubjectInterface*> subjects;
    Frame* frame = GetFrame();
    if (frame == nullptr)
        return subjects;
    SrcBuckets& buckets = frame->GetBuckets().GetSrcBuckets();
    for (unsigned char bucket = 0; bucket < kSrcBuckets; ++bucket)
        subjects.push_back(&buckets.GetSrcBucket(bucket));
    MECard& card = frame->GetMECard();
    for (unsigned char me = 0; me < 2; ++me) {
        if (FME* bank = card.GetFME(me)) {
            subjects.push_back(bank->GetME());
            // A missing background still adds a null entry, which keeps the positions within the
            // bank; whoever walks the list must expect nulls.
            subjects.push_back(bank->GetBG() != nullptr ? bank->GetBG()->GetPSTSrc() : nullptr);
            subjects.push_back(bank->GetBG() != nullptr ? bank->GetBG()->GetPGMSrc() : nullptr);
            subjects.push_back(bank->GetKey(0));
            subjects.push_back(bank->GetKey(1));
        }
    }
    if (HME* half = card.GetHME()) {
        subjects.push_back(half->GetME());
        subjects.push_back(half->GetBG() != nullptr ? half->GetBG()->GetPSTSrc() : nullptr);
        subjects.push_back(half->GetBG() != nullptr ? half->GetBG()->GetPGMSrc() : nullptr);
        subjects.push_back(half->GetDSK() != nullptr ? half->GetDSK()->GetKey() : nullptr);
    }
    if (MVCard* multiviewer = frame->GetMVCard())
        for (unsigned char window = 0; window < MVRSetup::kWindowCount; ++window)
            subjects.push_back(multiviewer->GetMVPIP(window));
    // The handler and its bus handler are added only if the frame's handler really is a
    // CtrlHandler; otherwise the list ends with the windows.
    if (auto* handler = dynamic_cast<CtrlHandler*>(frame->GetCtrlHandler())) {
        subjects.push_back(handler);
        subjects.push_back(&handler->GetBusHandler());
    }
    return subjects;
}

int ProgramMVRFrame::SetMVR_UMD_ActualBGColorSetting(eXMLDataType type, int window, int colourType,
                                                     FrameXMLData* document) {
    Frame* frame = GetFrame();
    // Without a frame root the command isn't sent and the caller gets SYS_MISSING_IF; the same
    // holds for the two methods below.
    return frame != nullptr ? frame->SetMVR_UMD_ActualBGColorSetting(type, window, colourType, document)
                            : SYS_MISSING_IF;
}

int ProgramMVRFrame::SetMVR_UMDTextSetting(eXMLDataType type, int window, const char* text, Mode mode,
                                           FrameXMLData* document) {
    Frame* frame = GetFrame();
    return frame != nullptr ? frame->SetMVR_UMDTextSetting(type, window, text, mode, document) : SYS_MISSING_IF;
}

int ProgramMVRFrame::SendXMLData(FrameXMLData* document, bool echo, int timeout) {
    Frame* frame = GetFrame();
    return frame != nullptr ? frame->SendXMLData(document, echo, timeout) : SYS_MISSING_IF;
}

MVCardSettings& MVRFrameSettingsView::GetMVCardSettings() {
    return m_rSettings.GetMVCardSettings();
}

BGSettings* MVRFrameSettingsView::GetBGSettings(eMVRBank bank) {
    MECardSettings& card = m_rSettings.GetMECardSettings();
    if (bank == MVR_BANK_HALF)
        return card.GetHMESettings().GetBGSettings();
    // The half M/E has returned above, so index 0 is M/E 1 and index 1 is M/E 2.
    FMESettings* me = card.GetFMESettings(static_cast<unsigned char>(bank == MVR_BANK_ME1 ? 0 : 1));
    return me != nullptr ? me->GetBGSettings() : nullptr;
}

KeySettings* MVRFrameSettingsView::GetKeySettings(eMVRBank bank, unsigned char key) {
    return GetKeySettingPointer(BankOf(bank), static_cast<signed char>(key), &m_rSettings);
}

SrcSettings MVRFrameSettingsView::GetActualKeySource(const SrcSettings& source, unsigned char index) {
    return ::GetActualKeySource(source, index, &m_rSettings);
}

MVCardSettings& ProgramMVRFrame::GetMVCardSettings() {
    // Dereferences the record unchecked, as do the three methods below; a non-null answer from
    // GetFrameSettings() is the precondition. The view is gone after this statement, but the
    // reference stays usable because the view holds no settings of its own.
    return MVRFrameSettingsView(*::GetFrameSettings()).GetMVCardSettings();
}

BGSettings* ProgramMVRFrame::GetBGSettings(eMVRBank bank) {
    return MVRFrameSettingsView(*::GetFrameSettings()).GetBGSettings(bank);
}

KeySettings* ProgramMVRFrame::GetKeySettings(eMVRBank bank, unsigned char key) {
    return MVRFrameSettingsView(*::GetFrameSettings()).GetKeySettings(bank, key);
}

SrcSettings ProgramMVRFrame::GetActualKeySource(const SrcSettings& source, unsigned char index) {
    return MVRFrameSettingsView(*::GetFrameSettings()).GetActualKeySource(source, index);
}

MVRFrameIF* GetProgramMVRFrame() {
    // Built on the first call and kept until the program ends. The object holds no frame pointer,
    // so it stays usable when the frame root is replaced; only the null check depends on the
    // current one.
    static ProgramMVRFrame frame;
    return GetFrame() != nullptr ? &frame : nullptr;
}

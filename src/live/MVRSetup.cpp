/*
 * Keeps the colour and text of the multiviewer window titles in step with the buses and the source
 * labels. Frame events enter through ObserverUpdate: bus, key and transition events lead to a
 * colour check, label events to new titles. A colour check copies the buses under m_mutex, picks a
 * lamp from the copy and asks the frame for that lamp's colour, or for the user's colour when no
 * bus holds the source. Changes for several windows are collected in one document, and the lock is
 * not held while the frame is called to set a colour or a title.
 */
#include "live/MVRSetup.h"

#include "live/Key.h"
#include "live/ME.h"
#include "live/MVPIP.h"
#include "live/Src.h"
#include "live/SrcBuckets.h"
#include "model/ColorBuckets.h"

#include <cstdlib>
#include <sstream>
#include <string>

namespace {
constexpr eFrameListenerEvent kEventXPTLabel = 413;
constexpr eFrameListenerEvent kEventAuxOutputLabel = 414;

// Two separate splits of the bucket numbers: 0 to 35 keep the user's colour, while 0 to 38 follow
// program labels and 39 to 74 follow preview labels.
constexpr unsigned char kLastAuxProgramBucket = 35;
constexpr unsigned char kLastBucket = 74;
constexpr unsigned char kFirstPreviewLabelBucket = 39;
// The crosspoint inputs labelled "SB-1" to "SB-3" by default.
constexpr int kStillStoreInputs[] = {35, 55, 51};

// Windows on these sources always show the operator's colour: the aux program buckets and the still-store inputs.
bool KeepsUserColor(const CtrlBusElement& source) {
    // The bucket number alone settles a bucket source: 35 keeps the user's colour, 36 does not,
    // and the crosspoint input is not looked at.
    if (source.GetSrcType() == SRC_TYPE_BUCKET)
        return source.GetSrcBucket() <= kLastAuxProgramBucket;
    if (source.GetSrcType() != SRC_TYPE_XPT)
        return false;
    for (int input : kStillStoreInputs)
        if (source.GetXPTInput() == input)
            return true;
    return false;
}

// A bus lights a window when it holds the window's source; black lights none.
bool Lights(const CtrlBusElement& bus, const CtrlBusElement& window) {
    static const CtrlBusElement black = [] {
        CtrlBusElement element;
        element.InitToBlack();
        return element;
    }();
    // Without the second test, a window on black would light as soon as any bus was on black too.
    return bus == window && !(bus == black);
}

// TallyLamp uses this to let a half M/E preview or key go ahead of the M/E buses only while its
// lamp is red or dim red.
bool IsStrongLamp(eLEDValue lamp) {
    return lamp == LED_RED || lamp == LED_DIM_RED;
}

// The fields of an event text, empty ones kept.
std::vector<std::string> Fields(const std::string& text, char separator) {
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(text);
    while (std::getline(in, field, separator))
        fields.push_back(field);
    // getline gives no last field after a closing separator, so it is added here: "12|" yields
    // "12" and an empty field. An empty text yields no fields at all.
    if (!text.empty() && text.back() == separator)
        fields.emplace_back();
    return fields;
}

// A field that is missing or no number reads as 0.
int Number(const std::vector<std::string>& fields, std::size_t index) {
    return index < fields.size() ? std::atoi(fields[index].c_str()) : 0;
}
} // namespace

// Lets the same fill code serve both kinds of caller. A given document is filled and left for the
// caller to send; with null, a document is made here, filled and sent in one go.
template <class Fill> void MVRSetup::IntoDocument(FrameXMLData* document, Fill&& fill) {
    if (document != nullptr) {
        fill(document);
        return;
    }
    tag_eSysErrors status = SYS_OK;
    FrameXMLData own(static_cast<const char*>(nullptr), &status);
    if (status < 0)
        return;
    fill(&own);
    std::string text;
    // The text is needed only to see whether the fill wrote anything; what is sent is the document
    // itself.
    own.GetXMLString(text, true, false);
    if (!text.empty() && m_pFrame != nullptr)
        m_pFrame->SendXMLData(&own, true, kReplyTimeout);
}

MVRSetup::MVRSetup(MixerEffectMgrLampsIF* meMgr, HalfMixerMgrLampsIF* halfMgr, MVRFrameIF* frame)
    : m_pMEMgr(meMgr), m_pHalfMgr(halfMgr), m_pFrame(frame) {}

MVRSetup::~MVRSetup() {
    m_Registrations.LeaveAll();
}

void MVRSetup::RegisterObservers() {
    if (m_pFrame == nullptr)
        return;
    GenericMutexLocker lock(m_mutex);
    // A refused registration is printed by the subject; this object then misses that subject's events.
    for (FrameSubjectInterface* subject : m_pFrame->GetTallySubjects())
        m_Registrations.Join(subject);
}

// Sorts the frame's events into colour checks and title updates, and answers 0 in every case. The
// settings are fetched anew for each event. Without a bus translator the colour checks are left
// out, but label events still retitle windows.
int MVRSetup::ObserverUpdate(eFrameListenerEvent event, char* text) {
    MVRFrameSettingsIF* settings = m_pFrame != nullptr ? m_pFrame->GetFrameSettings() : nullptr;
    if (settings == nullptr)
        return 0;
    const bool translator = m_pFrame->GetBusTranslator() != nullptr;
    const std::string payload = text != nullptr ? text : "";
    switch (event) {
    case Src::kEventSource: {
        // Only the backgrounds of the full M/Es and of the half M/E (panel 0, bank 0) light windows.
        const auto values = Fields(payload, ' ');
        // A text starting "1 0" passes as panel 1 and one starting "0 0" as the half M/E, while "0
        // 1" is passed over.
        const int panel = Number(values, 0);
        if (translator && (panel == 1 || (panel == 0 && Number(values, 1) == 0)))
            CheckAllMVRPIPColor(settings, nullptr);
        break;
    }
    case Key::kEventSources:
    case SrcBucket::kEventSrcBucket:
    case Key::kEventBusModes:
    case ME::kEventAutoTransInProgress:
    case ME::kEventTransInProgress:
        if (translator)
            CheckAllMVRPIPColor(settings, nullptr);
        break;
    case kEventXPTLabel: {
        const auto fields = Fields(payload, '|');
        // "12|CAM" gives input 12 the label CAM. "12|" also has two fields, so an empty label is
        // passed on; "12" alone is dropped.
        if (fields.size() >= 2)
            CheckAllMVRPIPWithXPT(static_cast<XPTInput>(Number(fields, 0)), fields[1].c_str(), settings, nullptr);
        break;
    }
    case kEventAuxOutputLabel: {
        const auto fields = Fields(payload, '|');
        // The fields are module, slot, output, label and a flag; only a flag of 1 marks a program
        // label.
        if (fields.size() >= 5)
            CheckAllMVRPIPWithAuxInfo(static_cast<ModuleType>(Number(fields, 0)),
                                      static_cast<SlotNumber>(Number(fields, 1)), Number(fields, 2), fields[3].c_str(),
                                      settings, nullptr, Number(fields, 4) == 1);
        break;
    }
    case MVPIP::kEventSource: {
        // The window's colour is sent on its own at once, so that its title follows its new source at once.
        const int window = Number(Fields(payload, ' '), 0);
        // The range is tested on the int, before the cast: 256 would otherwise become window 0 and
        // pass the later check.
        if (translator && window >= 0 && window < kWindowCount)
            CheckMVRPIPColor(static_cast<unsigned char>(window), settings, nullptr);
        break;
    }
    default:
        break;
    }
    return 0;
}

// Takes the window's source and the three banks' buses in one locked pass, so the lamp rules
// compare values from the same moment and can run after the lock is released.
MVRSetup::Buses MVRSetup::CopyBuses(unsigned char window, MVRFrameSettingsIF& settings) {
    GenericMutexLocker lock(m_mutex);
    Buses buses;
    buses.window = CtrlBusElement(*settings.GetMVCardSettings().GetMVPIPSettings(window).GetPIPSrcSettings());
    const auto copyBank = [&](eMVRBank bank, BankBuses& out, unsigned char keys) {
        if (BGSettings* bg = settings.GetBGSettings(bank)) {
            out.program = CtrlBusElement(*bg->GetPGMSrcSettings());
            out.preview = CtrlBusElement(*bg->GetPSTSrcSettings());
        }
        for (unsigned char k = 0; k < keys; ++k) {
            KeySettings* key = settings.GetKeySettings(bank, k);
            if (key == nullptr)
                continue;
            // Keys are compared by the source GetActualKeySource answers for alpha and fill, not
            // by the one written in the key's record.
            out.keys[k].source[0] = CtrlBusElement(settings.GetActualKeySource(*key->GetAlphaSrcSettings(), 0));
            out.keys[k].source[1] = CtrlBusElement(settings.GetActualKeySource(*key->GetFillSrcSettings(), 0));
            // A key counts as on when it is on in preset or in program; only the last rules of
            // TallyLamp ask for this.
            out.keys[k].modeOn = key->GetPSTMode() != 0 || key->GetPGMMode() != 0;
        }
    };
    copyBank(MVR_BANK_HALF, buses.half, 1);
    copyBank(MVR_BANK_ME1, buses.me[0], 2);
    copyBank(MVR_BANK_ME2, buses.me[1], 2);
    return buses;
}

// The lamp whose colour the window's title takes, by the first rule that holds; none when the source is on no bus.
std::optional<eLEDValue> MVRSetup::TallyLamp(const Buses& buses) {
    const auto on = [&](const CtrlBusElement& bus) { return Lights(bus, buses.window); };
    const auto onKey = [&](const KeyBus& key) { return on(key.source[0]) || on(key.source[1]); };
    // A missing lamp manager reads as dark. That is still an answer, so the search ends with
    // LED_DARK and not with "no lamp".
    const auto half = [&](eLEDValue (HalfMixerMgrLampsIF::*lamp)()) {
        return m_pHalfMgr != nullptr ? (m_pHalfMgr->*lamp)() : LED_DARK;
    };
    const auto me = [&](eLEDValue (MixerEffectMgrLampsIF::*lamp)(int), int bank) {
        return m_pMEMgr != nullptr ? (m_pMEMgr->*lamp)(bank) : LED_DARK;
    };
    const auto key = [&](int bank, int k) {
        return m_pMEMgr != nullptr ? m_pMEMgr->GetKeyBusActiveBtnValue(bank, static_cast<unsigned char>(k)) : LED_DARK;
    };

    // A red half M/E preview or key outranks the M/E buses; then programs, amber keys, previews, keys that are on.
    if (on(buses.half.program))
        return half(&HalfMixerMgrLampsIF::GetProgramBusActiveBtnValue);
    // With an amber lamp here the search goes on. If the source is also on the first M/E's
    // program, that program's lamp wins; if no rule in between holds, the half preview is asked
    // again further down and its amber is taken.
    if (on(buses.half.preview))
        if (const eLEDValue lamp = half(&HalfMixerMgrLampsIF::GetPreviewBusActiveBtnValue); IsStrongLamp(lamp))
            return lamp;
    if (onKey(buses.half.keys[0]))
        if (const eLEDValue lamp = half(&HalfMixerMgrLampsIF::GetKeyBusActiveBtnValue); IsStrongLamp(lamp))
            return lamp;
    for (int bank = 0; bank < 2; ++bank)
        if (on(buses.me[bank].program))
            return me(&MixerEffectMgrLampsIF::GetProgramBusActiveBtnValue, bank);
    // An amber key lamp counts here whether or not the key is on. Another colour is passed over
    // and comes back only in the last rule, behind the previews and only for a key that is on.
    for (int bank = 0; bank < 2; ++bank)
        for (int k = 0; k < 2; ++k)
            if (onKey(buses.me[bank].keys[k]) && key(bank, k) == LED_AMBER)
                return LED_AMBER;
    for (int bank = 0; bank < 2; ++bank)
        if (on(buses.me[bank].preview))
            return me(&MixerEffectMgrLampsIF::GetPreviewBusActiveBtnValue, bank);
    if (on(buses.half.preview))
        return half(&HalfMixerMgrLampsIF::GetPreviewBusActiveBtnValue);
    // Reached by a half M/E key whose lamp was not red or dim red above; now the key must also be
    // on.
    if (buses.half.keys[0].modeOn && onKey(buses.half.keys[0]))
        return half(&HalfMixerMgrLampsIF::GetKeyBusActiveBtnValue);
    for (int bank = 0; bank < 2; ++bank)
        for (int k = 0; k < 2; ++k)
            if (buses.me[bank].keys[k].modeOn && onKey(buses.me[bank].keys[k]))
                return key(bank, k);
    return std::nullopt;
}

// Settles one window's title colour. Sources that keep the user's colour are sorted out first, so
// no lamp can recolour them; the others take the lamp TallyLamp finds, or the user's colour when
// it finds none.
void MVRSetup::CheckMVRPIPColor(unsigned char window, MVRFrameSettingsIF* settings, FrameXMLData* document) {
    if (window >= kWindowCount || settings == nullptr)
        return;
    const Buses buses = CopyBuses(window, *settings);
    if (KeepsUserColor(buses.window)) {
        SetUMDActualFromUserColor(window, settings, document);
        return;
    }
    if (const std::optional<eLEDValue> lamp = TallyLamp(buses))
        SetUMDActualColor(window, *lamp, settings, document);
    else
        SetUMDActualFromUserColor(window, settings, document);
}

void MVRSetup::CheckAllMVRPIPColor(MVRFrameSettingsIF* settings, FrameXMLData* document) {
    if (settings == nullptr)
        return;
    // Each window writes into the same document, so with no document given the changes of all
    // windows leave in one send.
    IntoDocument(document, [&](FrameXMLData* into) {
        for (unsigned char window = 0; window < kWindowCount; ++window)
            CheckMVRPIPColor(window, settings, into);
    });
}

void MVRSetup::CheckAll(MVRFrameSettingsIF* settings, BusTranslator* translator) {
    // The translator is only a condition for the check; it is not used any further.
    if (settings == nullptr || translator == nullptr)
        return;
    CheckAllMVRPIPColor(settings, nullptr);
}

// Sends the label to each window whose source the shows test accepts, skipping those with a custom
// title. The source is copied under the lock, so the test and the call to the frame run without
// it.
template <class Shows>
void MVRSetup::RetitleWindows(MVRFrameSettingsIF* settings, FrameXMLData* document, const char* label, Shows&& shows) {
    if (settings == nullptr || m_pFrame == nullptr)
        return;
    MVCardSettings& card = settings->GetMVCardSettings();
    IntoDocument(document, [&](FrameXMLData* into) {
        for (unsigned char window = 0; window < kWindowCount; ++window) {
            std::optional<SrcSettings> source;
            {
                GenericMutexLocker lock(m_mutex);
                MVPIPSettings& w = card.GetMVPIPSettings(window);
                if (w.GetUMDTextCustom() == MODE_OFF)
                    source = *w.GetPIPSrcSettings();
            }
            // MODE_OFF goes out with the label, so the window stays in automatic titling and takes
            // the next label as well.
            if (source && shows(*source))
                m_pFrame->SetMVR_UMDTextSetting(XML_TYPE_SETTINGS, window, label, MODE_OFF, into);
        }
    });
}

void MVRSetup::CheckAllMVRPIPWithXPT(XPTInput input, const char* label, MVRFrameSettingsIF* settings,
                                     FrameXMLData* document) {
    RetitleWindows(settings, document, label, [&](const SrcSettings& source) {
        return source.GetSrcType() == SRC_TYPE_XPT && source.GetXPTInput() == input;
    });
}

void MVRSetup::CheckAllMVRPIPWithAuxInfo(ModuleType module, SlotNumber slot, int output, const char* label,
                                         MVRFrameSettingsIF* settings, FrameXMLData* document, bool programLabel) {
    RetitleWindows(settings, document, label, [&](const SrcSettings& source) {
        const unsigned char bucket = source.GetSrcBucket();
        if (source.GetSrcType() != SRC_TYPE_BUCKET || bucket > kLastBucket)
            return false;
        // Bucket 38 answers only to a program label and bucket 39 only to a preview label, even
        // where module, slot and output would match.
        if ((bucket < kFirstPreviewLabelBucket) != programLabel)
            return false;
        ModuleType shownModule = MODULE_NONE;
        SlotNumber shownSlot{};
        unsigned shownOutput = 0;
        // The bucket is turned into the output it stands for, and module, slot and output must all
        // equal those of the event.
        TranslateSrcBucketToModuleSlotOutIndex(bucket, &shownModule, &shownSlot, &shownOutput);
        return shownModule == module && shownSlot == slot && static_cast<int>(shownOutput) == output;
    });
}

int MVRSetup::SetUMDActualColor(unsigned char window, eLEDValue lamp, MVRFrameSettingsIF* settings,
                                FrameXMLData* document) {
    if (window >= kWindowCount)
        return SYS_RANGE;
    if (settings == nullptr)
        return SYS_NULL_ARGUMENT;
    eColorType type = COLOR_TYPE_NONE;
    TranslateLEDValueToColorBucket(lamp, &type);
    // A lamp that translates to no colour type leaves the title's present colour as it is, and
    // this counts as success.
    if (type == COLOR_TYPE_NONE)
        return SYS_OK;
    return SendActualColor(window, type, *settings, document);
}

int MVRSetup::SetUMDActualFromUserColor(unsigned char window, MVRFrameSettingsIF* settings, FrameXMLData* document) {
    if (window >= kWindowCount)
        return SYS_RANGE;
    if (settings == nullptr)
        return SYS_NULL_ARGUMENT;
    eColorType user;
    {
        // The lock covers only this read; SendActualColor takes it again for its own comparison.
        GenericMutexLocker lock(m_mutex);
        user = settings->GetMVCardSettings().GetMVPIPSettings(window).GetUserUMDColorGetIF()->GetType();
    }
    return SendActualColor(window, user, *settings, document);
}

int MVRSetup::SendActualColor(unsigned char window, eColorType type, MVRFrameSettingsIF& settings,
                              FrameXMLData* document) {
    ColorSettings* actual = settings.GetMVCardSettings().GetMVPIPSettings(window).GetUMDColorSettings();
    {
        GenericMutexLocker lock(m_mutex);
        // A colour the record already holds is not sent again, so repeated checks of an unchanged
        // window write nothing into the document.
        if (actual->GetType() == type)
            return SYS_OK;
    }
    if (m_pFrame == nullptr)
        return SYS_OK;
    // Given no document the colour goes out at once without echo: the model takes it from the frame's report.
    return m_pFrame->SetMVR_UMD_ActualBGColorSetting(XML_TYPE_SETTINGS, window, type, document);
}

// Tells whether the window's source is on any bus of the three banks. Unlike TallyLamp it asks for
// no lamps and counts a key's sources even when the key is off.
bool MVRSetup::NeedToOverrideUMDTextColor(unsigned char window, MVRFrameSettingsIF* settings) {
    if (window >= kWindowCount || settings == nullptr)
        return false;
    const Buses buses = CopyBuses(window, *settings);
    const auto onBank = [&](const BankBuses& bank) {
        bool on = Lights(bank.program, buses.window) || Lights(bank.preview, buses.window);
        for (const KeyBus& key : bank.keys)
            on = on || Lights(key.source[0], buses.window) || Lights(key.source[1], buses.window);
        return on;
    };
    return onBank(buses.half) || onBank(buses.me[0]) || onBank(buses.me[1]);
}

// The GUI's keyer properties: each names a keyer by its device text and changes one value of it, or acts on the
// keyer as a whole (swap, reset, copy). While the M/E lock is on both M/Es must carry the same keyer settings, so a
// lock-aware change to an M/E key goes to that key of both M/Es in one frame document; the DSK is never locked.
// Results are dropped: the GUI learns the outcome from the model's echo or the frame's status.
#include "frame/Frame.h"

#include "foundation/DataLabels.h"
#include "foundation/Debug.h"
#include "foundation/PropertyNames.h"
#include "foundation/XPTTranslation.h"
#include "frame/FramePanelIF.h"
#include "frame/FrameSettings.h"
#include "frame/KeyRouting.h"
#include "frame/SlotTranslation.h"
#include "link/ControllerGlobals.h"
#include "link/FrameComm.h"

#include <cstdio>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace {

struct Keyer {
    ePanelType panel;
    int me;
    int key;
    BankEnum bank;
};

const char* const kDSK = "DSK";

// clang-format off
constexpr struct {
    const char* device;
    Keyer keyer;
} kKeyerDevices[] = {
    {"DSK", {HALF_MIXER_PANEL, 0, 0, BANK_PGM}},
    {"M/E 1, Key 1", {MIXER_PANEL, 0, 0, BANK_ME1}},
    {"M/E 1, Key 2", {MIXER_PANEL, 0, 1, BANK_ME1}},
    {"M/E 2, Key 1", {MIXER_PANEL, 1, 0, BANK_ME2}},
    {"M/E 2, Key 2", {MIXER_PANEL, 1, 1, BANK_ME2}},
};
// clang-format on

std::optional<Keyer> KeyerOf(const QString& device) {
    for (const auto& row : kKeyerDevices)
        if (device == QLatin1String(row.device))
            return row.keyer;
    return std::nullopt;
}

Keyer MEKeyer(int me, int key) {
    return {MIXER_PANEL, me, key, static_cast<BankEnum>(me)};
}

// One property request as every handler sees it.
struct Request {
    Frame& frame;
    FrameSettings& settings;
    const QString& device;
    const QVariant& value;

    bool Locked() const { return settings.GetMELockMode() == MODE_ON; }
};

FrameComm* MainLink(Frame& frame) {
    FrameComm* main = nullptr;
    frame.ViaFrameComm([&main](FrameComm& link) {
        main = &link;
        return SYS_OK;
    });
    return main;
}

// The value forms: a value that fails its form makes the request do nothing.
std::optional<float> Floating(const QVariant& value) {
    if (!value.canConvert<double>())
        return std::nullopt;
    return static_cast<float>(value.toDouble());
}
std::optional<unsigned> Unsigned(const QVariant& value) {
    if (!value.canConvert<unsigned>())
        return std::nullopt;
    return value.toUInt();
}
unsigned short Low16(unsigned value) {
    return static_cast<unsigned short>(value & 0xFFFFU);
}
unsigned short Low16(int value) {
    return Low16(static_cast<unsigned>(value));
}
std::string Text(const QVariant& value) {
    return value.toString().toStdString();
}

// The keyers a lock-aware change applies to: the DSK alone, an M/E key alone while unlocked, and while locked that
// key of both M/Es (M/E 1 first). Empty when the device names no keyer.
std::vector<Keyer> LockedKeyers(const Request& r) {
    const std::optional<Keyer> keyer = KeyerOf(r.device);
    if (!keyer)
        return {};
    if (keyer->panel == HALF_MIXER_PANEL || !r.Locked())
        return {*keyer};
    return {MEKeyer(0, keyer->key), MEKeyer(1, keyer->key)};
}

// Applies the change to each keyer; the pair of a locked change leaves as one document when the main link is there.
void ApplyTo(Frame& frame, const std::vector<Keyer>& keyers, const std::function<void(const Keyer&)>& apply) {
    FrameComm* batch = keyers.size() > 1 ? MainLink(frame) : nullptr;
    if (batch != nullptr)
        batch->StartNewXML();
    for (const Keyer& keyer : keyers)
        apply(keyer);
    if (batch != nullptr)
        batch->StopNewXML();
}

// False when the device names no keyer.
bool ApplyLocked(const Request& r, const std::function<void(const Keyer&)>& apply) {
    const std::vector<Keyer> keyers = LockedKeyers(r);
    ApplyTo(r.frame, keyers, apply);
    return !keyers.empty();
}
bool ApplyUnlocked(const Request& r, const std::function<void(const Keyer&)>& apply) {
    const std::optional<Keyer> keyer = KeyerOf(r.device);
    if (keyer)
        apply(*keyer);
    return keyer.has_value();
}

using FloatOp = int (Frame::*)(ePanelType, int, int, float);
using WordOp = int (Frame::*)(ePanelType, int, int, unsigned short);

template <FloatOp Op> void SetFloating(const Request& r) {
    if (const std::optional<float> value = Floating(r.value))
        ApplyLocked(r, [&](const Keyer& k) { (r.frame.*Op)(k.panel, k.me, k.key, *value); });
}

template <WordOp Op, bool LockAware> void SetWord(const Request& r) {
    const std::optional<unsigned> value = Unsigned(r.value);
    if (!value)
        return;
    const auto apply = [&](const Keyer& k) { (r.frame.*Op)(k.panel, k.me, k.key, Low16(*value)); };
    if (LockAware)
        ApplyLocked(r, apply);
    else
        ApplyUnlocked(r, apply);
}

void ReadChromaColor(const Request& r) {
    ApplyUnlocked(r, [&](const Keyer& k) { r.frame.SetKeyChromaColor(k.panel, k.me, k.key); });
}

// Both cursor properties carry both coordinates, "x y".
void SetChromaCursor(const Request& r) {
    int x = 0;
    int y = 0;
    if (std::sscanf(Text(r.value).c_str(), "%d %d", &x, &y) != 2)
        return;
    ApplyUnlocked(r, [&](const Keyer& k) { r.frame.SetKeyChromaCursorPos(k.panel, k.me, k.key, Low16(x), Low16(y)); });
}

void SetFillType(const Request& r) {
    if (const std::optional<unsigned> value = Unsigned(r.value)) {
        const auto fill = static_cast<KeyFillType>(*value);
        ApplyLocked(r, [&](const Keyer& k) { r.frame.SetKeyFill(k.panel, k.me, k.key, fill); });
    }
}

// Whether the keyer's bus shows its alpha or its fill source; the panels' business only.
void SetBusType(const Request& r) {
    const std::optional<unsigned> value = Unsigned(r.value);
    if (!value)
        return;
    const bool on = *value != 0;
    if (!ApplyLocked(r, [&](const Keyer& k) { r.frame.SetBusShowAlphaFillMode(k.panel, k.me, k.key, on); }))
        ErrorPrintf("Frame KEY_BUS_TYPE_PROPERTY");
}

void SetPIPMode(const Request& r) {
    FrameComm* link = MainLink(r.frame);
    const std::optional<unsigned> value = Unsigned(r.value);
    if (link == nullptr || !value)
        return;
    if (!ApplyUnlocked(r, [&](const Keyer& k) {
            link->SetKeySettingINT32(XML_TYPE_SETTINGS, DL_PIPMode, k.panel, k.me, k.key, static_cast<int>(*value));
        }))
        ErrorPrintf("Frame KEY_PIP_MODE_PROPERTY");
}

// "Y Cb Cr"; missing numbers are 0. The panel sections are told first that the matte update the echo brings is this
// request's, so that they do not take it for an operator's matte change.
void SetFillMatte(const Request& r) {
    FrameComm* link = MainLink(r.frame);
    PanelHubIF* hub = link == nullptr ? nullptr : GetPanelHub();
    if (hub == nullptr)
        return;
    int y = 0;
    int cb = 0;
    int cr = 0;
    std::sscanf(Text(r.value).c_str(), "%d %d %d", &y, &cb, &cr);
    const std::vector<Keyer> keyers = LockedKeyers(r);
    for (const Keyer& k : keyers) {
        if (k.panel == HALF_MIXER_PANEL)
            hub->SetHMEKeyMatteUpdateSrcFlag(true);
        else
            hub->SetFMEKeyMatteUpdateSrcFlag(k.me, static_cast<unsigned char>(k.key), true);
    }
    ApplyTo(r.frame, keyers,
            [&](const Keyer& k) { link->SetKeyFillMatte(k.panel, k.me, k.key, Low16(y), Low16(cb), Low16(cr)); });
}

void SetType(const Request& r) {
    const auto type = static_cast<eKeyerType>(r.value.toUInt());
    ApplyLocked(r, [&](const Keyer& k) { r.frame.SetKeyType(k.panel, k.me, k.key, type); });
}

// Swaps the two keys of an M/E; the DSK has no second key.
void SwapKeys(const Request& r) {
    if (r.device == QLatin1String(kDSK))
        return;
    ApplyLocked(r, [&](const Keyer& k) { r.frame.SetKeySwap(k.bank); });
}

void ResetKeyer(const Request& r) {
    ApplyLocked(r, [&](const Keyer& k) { r.frame.SetKeyPropertiesReset(k.panel, k.me, k.key); });
}

// ----- DVE mode: the keyer's inputs fed through DVE channels, or back to their own sources.

void DisarmEffect(FrameComm& link, const KeyDVERoute& path, FrameSettings& settings) {
    if (!path.found)
        return;
    DVEChannelSettings* channel = GetDVEChnlSettingPointer(static_cast<unsigned char>(path.card),
                                                           static_cast<unsigned char>(path.channel), &settings);
    if (channel != nullptr && channel->GetDVEEffectSettings()->GetArmMode() == MODE_ON)
        link.SetDVEEffectSettingINT32(XML_TYPE_SETTINGS, DL_Arm, path.card, path.channel, 0);
}

// The keyer input a DVE channel's output feeds; false when it feeds none.
struct KeyInput {
    BankEnum bank = BANK_PGM;
    signed char key = 0;
    signed char input = 1;
};
bool InputFedBy(const KeyDVERoute& path, FrameSettings& settings, KeyInput* fed) {
    const DVEChannelSettings* channel = GetDVEChnlSettingPointer(static_cast<unsigned char>(path.card),
                                                                 static_cast<unsigned char>(path.channel), &settings);
    return channel != nullptr &&
           TranslateXPTOutputToBankKeyInfo(channel->GetXPTOutput(), &fed->bank, &fed->key, &fed->input);
}

// A self-keyed key with its alpha fed by a DVE: its fill is the alpha's own source.
void FillFromAlpha(Frame& frame, const Keyer& k, KeySettings& key) {
    sFrameInputStruct fill;
    {
        FrameCommGlobalLock lock;
        SrcSettings* target = key.GetFillSrcSettings();
        *target = *key.GetAlphaSrcSettings();
        target->Init(0, DL_FillSrc);
        CopyTranslatorFrame(*target, &fill);
    }
    frame.SetKeyFillSource(k.panel, k.me, k.key, fill);
}

void SetDVEMode(const Request& r) {
    FrameComm* link = MainLink(r.frame);
    const std::optional<Keyer> keyer = KeyerOf(r.device);
    if (link == nullptr || !keyer)
        return;
    const Keyer& k = *keyer;
    link->SetKeySettingINT32(XML_TYPE_SETTINGS, DL_DVEMode, k.panel, k.me, k.key, static_cast<int>(r.value.toUInt()));
    const int mode = r.value.toInt();
    const KeyDVERoute alpha = FindKeyDVERoute(k.bank, k.key, 0, &r.settings);
    const KeyDVERoute fill = FindKeyDVERoute(k.bank, k.key, 1, &r.settings);
    // An effect left armed would run on a channel that no longer feeds the key.
    if (mode == 0) {
        DisarmEffect(*link, alpha, r.settings);
        DisarmEffect(*link, fill, r.settings);
    }
    KeySettings* key = GetKeySettingPointer(k.bank, static_cast<signed char>(k.key), &r.settings);
    if (key == nullptr)
        return;
    const bool selfKeyed =
        (key->GetType() == KEY_LUMA || key->GetChromaKeyMode() == MODE_ON) && key->GetFillType() == KEY_FILL_SELF;
    const auto route = [&](const KeyDVERoute& through, const KeyInput& to, signed char input) {
        RouteKeyAndDVE(through.card, through.channel, static_cast<Mode>(mode), to.bank, to.key, input, &r.settings);
    };
    KeyInput fed;
    if (alpha.found && InputFedBy(alpha, r.settings, &fed))
        route(alpha, fed, fed.input);
    if (fill.found) {
        // A channel whose output feeds no keyer input is not this key's to route.
        if (!InputFedBy(fill, r.settings, &fed))
            return;
        // A self-keyed key's fill is its alpha, so it goes through the alpha's channel where there is one.
        if (selfKeyed && alpha.found)
            route(alpha, fed, 1);
        else
            route(fill, fed, fed.input);
        return;
    }
    if (alpha.found && selfKeyed)
        FillFromAlpha(r.frame, k, *key);
}

// ----- Copy: one keyer's complete settings onto others, sent as one document.

struct CopyKeyer {
    const char* token;
    BankEnum bank;
    int key;
};
constexpr CopyKeyer kCopyKeyers[] = {
    {propword::CK_M1K1, BANK_ME1, 0}, {propword::CK_M1K2, BANK_ME1, 1}, {propword::CK_M2K1, BANK_ME2, 0},
    {propword::CK_M2K2, BANK_ME2, 1}, {propword::CK_DSK, BANK_PGM, 0},
};

const CopyKeyer* CopyKeyerOf(BankEnum bank, int key) {
    for (const CopyKeyer& keyer : kCopyKeyers)
        if (keyer.bank == bank && keyer.key == key)
            return &keyer;
    return nullptr;
}

void CopyKeyerSettings(const Request& r) {
    const CopyKeyer* source = nullptr;
    for (const CopyKeyer& keyer : kCopyKeyers)
        if (r.device == QLatin1String(keyer.token))
            source = &keyer;
    if (source == nullptr)
        return;
    // Destinations are found anywhere in the text, whatever separates them.
    const QString destinations = r.value.toString();
    const auto named = [&destinations](std::initializer_list<const CopyKeyer*> keyers) {
        for (const CopyKeyer* keyer : keyers)
            if (destinations.contains(QLatin1String(keyer->token)))
                return true;
        return false;
    };

    std::optional<FrameSettings> working;
    {
        // A status message applied halfway would mix old and new settings into the copy.
        FrameCommGlobalLock lock;
        working.emplace(r.settings);
        working->UnSetAll();
        KeySettings copied(*GetKeySettingPointer(source->bank, static_cast<signed char>(source->key), &r.settings));
        int copies = 0;
        const auto copyTo = [&](BankEnum sourceBank, BankEnum bank, int key) {
            r.frame.CopyFromKey(sourceBank, source->key, &copied, bank, key, &*working);
            ++copies;
        };
        if (!r.Locked()) {
            for (const CopyKeyer& keyer : kCopyKeyers)
                if (named({&keyer}))
                    copyTo(source->bank, keyer.bank, keyer.key);
        } else if (source->bank == BANK_PGM) {
            // Locked M/Es take the DSK's settings on the same key of both.
            for (int key = 0; key < 2; ++key)
                if (named({CopyKeyerOf(BANK_ME1, key), CopyKeyerOf(BANK_ME2, key)})) {
                    copyTo(BANK_PGM, BANK_ME1, key);
                    copyTo(BANK_PGM, BANK_ME2, key);
                }
        } else {
            // The source key is the same on both locked M/Es, so only the other key and the DSK can take it.
            const auto otherBank = static_cast<BankEnum>(1 - source->bank);
            const int otherKey = 1 - source->key;
            if (named({CopyKeyerOf(BANK_ME1, otherKey), CopyKeyerOf(BANK_ME2, otherKey)})) {
                copyTo(source->bank, source->bank, otherKey);
                copyTo(otherBank, otherBank, otherKey);
            }
            if (named({CopyKeyerOf(BANK_PGM, 0)}))
                copyTo(source->bank, BANK_PGM, 0);
        }
        if (copies == 0)
            return;
    }
    r.frame.RecallEMEMLocal(*working, true, false, nullptr);
}

using Handler = void (*)(const Request&);

constexpr struct {
    const char* property;
    Handler handler;
} kHandlers[] = {
    {prop::KY_Gain, SetFloating<&Frame::SetKeyGain>},
    {prop::KY_Clip, SetFloating<&Frame::SetKeyClip>},
    {prop::KY_Opacity, SetFloating<&Frame::SetKeyOpacity>},
    {prop::KY_ChromaAutoHueMode, SetWord<&Frame::SetKeyChromaAutoHueMode, false>},
    {prop::KY_ChromaHue, SetWord<&Frame::SetKeyChromaHue, true>},
    {prop::KY_ChromaRamp, SetWord<&Frame::SetKeyChromaRamp, true>},
    {prop::KY_ChromaClip, SetWord<&Frame::SetKeyChromaClip, true>},
    {prop::KY_ChromaOpacity, SetFloating<&Frame::SetKeyChromaOpacity>},
    {prop::KY_SatClip, SetFloating<&Frame::SetKeySatClip>},
    {prop::KY_SatGain, SetWord<&Frame::SetKeySatGain, true>},
    {prop::KY_SpillSuppression, SetFloating<&Frame::SetKeySpillSuppression>},
    {prop::KY_ShadowSuppression, SetFloating<&Frame::SetKeyShadowSuppression>},
    {prop::KY_HighlightSuppression, SetFloating<&Frame::SetKeyHighlightSuppression>},
    {prop::KY_ChromaLuma, SetFloating<&Frame::SetKeyChromaLuma>},
    {prop::KY_ChromaColor, ReadChromaColor},
    {prop::KY_ChromaCursorX, SetChromaCursor},
    {prop::KY_ChromaCursorY, SetChromaCursor},
    {prop::KY_FillType, SetFillType},
    {prop::KY_BusType, SetBusType},
    {prop::KY_PIPMode, SetPIPMode},
    {prop::KY_DVEMode, SetDVEMode},
    // The external DSK mode belongs to the frame, not to a keyer.
    {prop::KY_ExtDSK, [](const Request& r) { r.frame.SetExtDSKMode(Low16(r.value.toUInt())); }},
    {prop::KY_FillMatte, SetFillMatte},
    {prop::KY_Type, SetType},
    {prop::KY_Swap, SwapKeys},
    {prop::KY_CGO_Reset, ResetKeyer},
    {prop::KY_CopySettings, CopyKeyerSettings},
};

} // namespace

void Frame::HandleKeySetValues(QString device, QString property, QVariant value) {
    for (const auto& row : kHandlers) {
        if (property == QLatin1String(row.property)) {
            row.handler(Request{*this, m_Settings, device, value});
            return;
        }
    }
}

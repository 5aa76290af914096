// A keyer input routed through a DVE channel: the channel takes the source the keyer input had, and the keyer input
// takes the channel's output crosspoint. Swapping and copying keys carry that routing along.
#include "frame/KeyRouting.h"

#include "foundation/DataLabels.h"
#include "foundation/XPTTranslation.h"
#include "frame/DeviceParams.h"
#include "frame/Frame.h"
#include "frame/SlotTranslation.h"
#include "link/ControllerGlobals.h"
#include "link/FrameComm.h"

namespace {
struct KeyPanel {
    ePanelType panel;
    int me;
};

bool PanelOf(BankEnum bank, KeyPanel* out) {
    switch (bank) {
    case BANK_ME1:
    case BANK_ME2:
        *out = {MIXER_PANEL, static_cast<int>(bank)};
        return true;
    case BANK_PGM:
        *out = {HALF_MIXER_PANEL, 0};
        return true;
    }
    return false;
}

// A fresh record under the given label carrying the source's eight values, all flagged: the frame gets the whole
// source, never the lock or a partial change left over in the record it came from.
SrcSettings Relabelled(const SrcSettings& from, eDataLabel label) {
    SrcSettings to(0, label);
    to.UnSetAll();
    sFrameInputStruct source;
    CopyTranslatorFrame(from, &source);
    CopyTranslatorFrame(source, &to);
    return to;
}

int SendKeySource(FrameComm& link, const KeyPanel& at, int key, eDataLabel label, SrcSettings& source) {
    return label == DL_AlphaSrc ? link.SetKeyAlphaSource(at.panel, at.me, key, source)
                                : link.SetKeyFillSource(at.panel, at.me, key, source);
}
} // namespace

void RouteKeyAndDVE(int dve, int channel, Mode mode, BankEnum bank, signed char key, signed char input,
                    FrameSettings* settings) {
    Frame* frame = GetFrame();
    if (settings == nullptr || frame == nullptr || input < 0 || input > 1 || dve < 0 || dve > 1 || channel < 0 ||
        channel > 1)
        return;
    frame->ViaFrameComm([&](FrameComm& link) -> int {
        eDataLabel label = DL_AlphaSrc;
        const SrcSettings* current = GetKeySrcPointer(bank, key, input, settings, &label);
        KeyPanel at{};
        if (current == nullptr || !PanelOf(bank, &at))
            return SYS_OK;
        // A key input that already takes a DVE output hands on the source in front of that DVE, not its output.
        const SrcSettings actual = GetActualKeySource(*current, 0, settings);
        if (mode == 1) {
            SrcSettings dveSource = Relabelled(actual, DL_DVESrc);
            SrcSettings keySource = Relabelled(*current, label);
            keySource.SetSrcType(SRC_TYPE_XPT);
            XPTInput output = XPT_NONE;
            if (GetDVEOutputXPT(dve, channel, &output))
                keySource.SetXPTInput(output);
            link.SetDVESource(dve, channel, dveSource, -1);
            return SendKeySource(link, at, key, label, keySource);
        }
        SrcSettings keySource = Relabelled(actual, label);
        return SendKeySource(link, at, key, label, keySource);
    });
}

void AdjustFillSourceDuringCopyKeySettings(FrameSettings* target, KeySettings* key, BankEnum bank,
                                           signed char keyIndex) {
    if (target == nullptr || key == nullptr || key->GetType() == KEY_LINEAR)
        return;
    SrcSettings* fill = key->GetFillSrcSettings();
    if (key->GetFillType() == KEY_FILL_SELF) {
        *fill = *key->GetAlphaSrcSettings();
        fill->Init(0, DL_FillSrc);
        return;
    }
    if (key->GetFillType() != KEY_FILL_SPLIT || key->GetType() != KEY_LUMA)
        return;
    const KeyDVERoute route = FindKeyDVERoute(bank, keyIndex, 1, target);
    XPTInput output = XPT_NONE;
    if (route.found && route.mode == 1 && GetDVEOutputXPT(route.card, route.channel, &output)) {
        fill->SetSrcType(SRC_TYPE_XPT);
        fill->SetXPTInput(output);
    }
}

int Frame::SetKeySwap(BankEnum bank) {
    std::unique_ptr<FrameSettings> swapped;
    {
        // The copy and the routes read from the live settings, which a status document may be changing.
        FrameCommGlobalLock lock;
        swapped = std::make_unique<FrameSettings>(m_Settings);
        swapped->UnSetAll();
        // The DVE channel in a key's path moves to the other key's crosspoint output of the same input.
        constexpr struct {
            int key;
            int input;
        } kOrder[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
        for (const auto& step : kOrder) {
            const KeyDVERoute route = FindKeyDVERoute(bank, step.key, step.input, &m_Settings);
            if (!route.found)
                continue;
            DVEChannelSettings* channel = GetDVEChnlSettingPointer(
                static_cast<unsigned char>(route.card), static_cast<unsigned char>(route.channel), swapped.get());
            if (channel == nullptr)
                continue;
            channel->SetXPTOutput(TranslateBankKeyInfoToXPTOutput(bank, static_cast<signed char>(1 - step.key),
                                                                  static_cast<signed char>(step.input)));
            channel->SetAll();
        }
    }
    RecallEMEMLocal(*swapped, true, false, nullptr);
    return ViaFrameComm([bank](FrameComm& link) { return link.SetKeySwap(bank == BANK_ME1 ? 0 : 1); });
}

std::optional<KeyFrameSettings> Frame::CopyKeyFrameSettings(unsigned char card, unsigned char channel,
                                                            unsigned char keyFrame) {
    // The status link applies the frame's reports under the global lock; the copy is taken under it too.
    FrameCommGlobalLock lock;
    DVEChannelSettings* settings = GetDVEChnlSettingPointer(card, channel, &m_Settings);
    const KeyFrameSettings* source =
        settings == nullptr ? nullptr : settings->GetDVEEffectSettings()->GetKeyFrameSettings(keyFrame);
    return source == nullptr ? std::nullopt : std::optional<KeyFrameSettings>(*source);
}

int Frame::RecallKeyFrame(unsigned char card, unsigned char channel, const KeyFrameSettings& keyFrame) {
    std::unique_ptr<FrameSettings> changes = CopyUnderGlobalLock(m_Settings);
    changes->UnSetAll();
    DVEChannelSettings* settings = GetDVEChnlSettingPointer(card, channel, changes.get());
    KeyFrameSettings* target =
        settings == nullptr ? nullptr : settings->GetDVEEffectSettings()->GetKeyFrameSettings(keyFrame.GetInstance());
    if (target == nullptr)
        return SYS_MISSING_IF;
    *target = keyFrame;
    return RecallEMEMLocal(*changes, true, false, nullptr);
}

void Frame::CopyFromKey(BankEnum sourceBank, int sourceKey, KeySettings* source, BankEnum targetBank, int targetKey,
                        FrameSettings* target) {
    const int keyInTarget = targetBank == BANK_PGM ? 0 : targetKey;
    KeySettings* copy = GetKeySettingPointer(targetBank, static_cast<signed char>(keyInTarget), target);
    if (source == nullptr || copy == nullptr)
        return;
    const KeyDVERoute sourceAlpha = FindKeyDVERoute(sourceBank, sourceKey, 0, &m_Settings);
    const KeyDVERoute sourceFill = FindKeyDVERoute(sourceBank, sourceKey, 1, &m_Settings);
    copy->SetKeySettings(source);

    // Both keys routed: the target's DVE channel takes over the source's effect, and the target key keeps taking its
    // own channel's output.
    const KeyDVERoute targetAlpha = FindKeyDVERoute(targetBank, keyInTarget, 0, &m_Settings);
    if (sourceAlpha.found && targetAlpha.found) {
        CopyDVESettings(sourceAlpha.card, sourceAlpha.channel, targetAlpha.card, targetAlpha.channel, target);
        KeySettings* current = GetKeySettingPointer(targetBank, static_cast<signed char>(keyInTarget), &m_Settings);
        if (current != nullptr)
            *copy->GetAlphaSrcSettings() = *current->GetAlphaSrcSettings();
    }
    const KeyDVERoute targetFill = FindKeyDVERoute(targetBank, keyInTarget, 1, &m_Settings);
    if (sourceFill.found && targetFill.found)
        CopyDVESettings(sourceFill.card, sourceFill.channel, targetFill.card, targetFill.channel, target);

    AdjustFillSourceDuringCopyKeySettings(target, copy, targetBank, static_cast<signed char>(keyInTarget));
    copy->SetAll();
}

// A keyer input routed through a DVE channel: the channel takes the source the keyer input had, and the keyer input
// takes the channel's output crosspoint. Swapping and copying keys carry that routing along.
#include "frame/KeyRouting.h"

#include "bridge/XPTTranslation.h"
#include "foundation/DataLabels.h"
#include "frame/Frame.h"
#include "link/FrameComm.h"
#include "panel/DeviceParams.h"
#include "panel/SlotTranslation.h"

namespace {
constexpr int kDVEModule = 6;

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
    to.SetSrcType(from.GetSrcType());
    to.SetXPTInput(from.GetXPTInput());
    to.SetTestPattern(from.GetTestPattern());
    to.SetMatteY(from.GetMatteY());
    to.SetMatteCr(from.GetMatteCr());
    to.SetMatteCb(from.GetMatteCb());
    to.SetMatteSrc(from.GetMatteSrc());
    to.SetSrcBucket(from.GetSrcBucket());
    return to;
}

// The crosspoint input that a DVE channel's output feeds; false when it has none.
bool DVEOutput(int card, int channel, XPTInput* output) {
    int crosspoint = -1;
    bool meCardSource = false;
    if (TranslateSlotToXPTInput(static_cast<SlotNumber>(GetDVESlotOffset() + card), channel + 1,
                                static_cast<ModuleType>(kDVEModule), &crosspoint, &meCardSource) < 0 ||
        crosspoint < 0 || crosspoint > 70)
        return false;
    *output = static_cast<XPTInput>(crosspoint);
    return true;
}

struct DVERoute {
    bool found = false;
    signed char card = 0;
    signed char channel = 0;
    Mode mode = static_cast<Mode>(0);
};

DVERoute FindRoute(BankEnum bank, int key, int input, FrameSettings* settings) {
    DVERoute route;
    IsKeyAssignedToDVE(bank, static_cast<signed char>(key), static_cast<signed char>(input), settings, &route.found,
                       &route.card, &route.channel, &route.mode);
    return route;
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
            if (DVEOutput(dve, channel, &output))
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
    const DVERoute route = FindRoute(bank, keyIndex, 1, target);
    XPTInput output = XPT_NONE;
    if (route.found && route.mode == 1 && DVEOutput(route.card, route.channel, &output)) {
        fill->SetSrcType(SRC_TYPE_XPT);
        fill->SetXPTInput(output);
    }
}

int Frame::SetKeySwap(BankEnum bank) {
    FrameSettings swapped(m_Settings);
    swapped.UnSetAll();
    // The DVE channel in a key's path moves to the other key's crosspoint output of the same input.
    constexpr struct {
        int key;
        int input;
    } kOrder[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (const auto& step : kOrder) {
        const DVERoute route = FindRoute(bank, step.key, step.input, &m_Settings);
        if (!route.found)
            continue;
        DVEChannelSettings* channel = GetDVEChnlSettingPointer(static_cast<unsigned char>(route.card),
                                                               static_cast<unsigned char>(route.channel), &swapped);
        if (channel == nullptr)
            continue;
        channel->SetXPTOutput(TranslateBankKeyInfoToXPTOutput(bank, static_cast<signed char>(1 - step.key),
                                                              static_cast<signed char>(step.input)));
        channel->SetAll();
    }
    RecallEMEMLocal(swapped, true, false, nullptr);
    return ViaFrameComm([bank](FrameComm& link) { return link.SetKeySwap(bank == BANK_ME1 ? 0 : 1); });
}

void Frame::CopyFromKey(BankEnum sourceBank, int sourceKey, KeySettings* source, BankEnum targetBank, int targetKey,
                        FrameSettings* target) {
    const int keyInTarget = targetBank == BANK_PGM ? 0 : targetKey;
    KeySettings* copy = GetKeySettingPointer(targetBank, static_cast<signed char>(keyInTarget), target);
    if (source == nullptr || copy == nullptr)
        return;
    const DVERoute sourceAlpha = FindRoute(sourceBank, sourceKey, 0, &m_Settings);
    const DVERoute sourceFill = FindRoute(sourceBank, sourceKey, 1, &m_Settings);
    copy->SetKeySettings(source);

    // Both keys routed: the target's DVE channel takes over the source's effect, and the target key keeps taking its
    // own channel's output.
    const DVERoute targetAlpha = FindRoute(targetBank, keyInTarget, 0, &m_Settings);
    if (sourceAlpha.found && targetAlpha.found) {
        CopyDVESettings(sourceAlpha.card, sourceAlpha.channel, targetAlpha.card, targetAlpha.channel, target);
        KeySettings* current = GetKeySettingPointer(targetBank, static_cast<signed char>(keyInTarget), &m_Settings);
        if (current != nullptr)
            *copy->GetAlphaSrcSettings() = *current->GetAlphaSrcSettings();
    }
    const DVERoute targetFill = FindRoute(targetBank, keyInTarget, 1, &m_Settings);
    if (sourceFill.found && targetFill.found)
        CopyDVESettings(sourceFill.card, sourceFill.channel, targetFill.card, targetFill.channel, target);

    AdjustFillSourceDuringCopyKeySettings(target, copy, targetBank, static_cast<signed char>(keyInTarget));
    copy->SetAll();
}

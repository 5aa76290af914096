/*
 * Sends program, preview and keyer sources to the frame and works out which source a luma or
 * chroma keyer's fill takes next. RouteBusSourceToFrame splits by bus kind and hands keyer buses
 * to RouteKeySourceToFrame, which may feed a DVE channel first and then give the keyer that
 * channel's output. ChooseKeyFill sends nothing: it reads the buses and returns a choice for its
 * caller to act on. HeldSystemFunction has its own locked state, written by Set and read by Apply.
 */
#include "panel/KeyBusRouting.h"

#include "foundation/SysErrors.h"
#include "frame/Frame.h"
#include "frame/FrameSettings.h"
#include "frame/SlotTranslation.h"
#include "link/ControllerGlobals.h"
#include "link/FrameComm.h"
#include "model/Key.h"

#include <algorithm>

namespace {

bool KeyRouteHolds(const CtrlBusElement& source, XPTInput output) {
    return source.GetSrcType() == SRC_TYPE_XPT && source.GetXPTInput() == output;
}

} // namespace

int RouteKeySourceToFrame(ePanelType panel, int me, BankEnum bank, int key, bool fill, sFrameInputStruct source,
                          int fillType, bool record, int lastButton) {
    Frame* frame = GetFrame();
    FrameComm* link = GetFrameComm();
    if (frame == nullptr || link == nullptr)
        return SYS_MISSING_IF;
    KeySettings* keySettings = GetKeySettingPointer(bank, static_cast<signed char>(key), GetFrameSettings());
    // Only the fill path reads the key settings, so an alpha is still routed when they are
    // missing. Past this line keepFill can dereference the pointer because it tests fill first.
    if (fill && keySettings == nullptr)
        return SYS_OK;
    const KeyDVERoute route = FindKeyDVERoute(bank, key, fill ? 1 : 0, GetFrameSettings());
    // A self-filled luma (or chroma) key keeps the source itself: its fill rides with the alpha. The DVE channel on
    // the fill path still takes the source.
    const bool keepFill =
        fill && fillType == kKeyFillSelf && (keySettings->GetType() == 0 || keySettings->GetChromaKeyMode() == MODE_ON);
    int result = SYS_OK;
    if (route.found && route.mode == MODE_ON) {
        result = link->SetDVESource(route.card, route.channel, source, -1);
        XPTInput output{};
        // The channel already has its source here. Without a known output there is nothing to give
        // the keyer, so its source and last button stay as they were and the channel's status is
        // returned.
        if (!GetDVEOutputXPT(route.card, route.channel, &output))
            return result;
        // The keyer must take the channel's output, not the source now feeding it, or the picture
        // would bypass the DVE. Starting from an empty struct keeps fields of the old source out.
        if (!keepFill) {
            source = sFrameInputStruct{};
            source.srcType = SRC_TYPE_XPT;
            source.xptInput = output;
        }
    }
    if (fill) {
        result = frame->SetKeyFillSource(panel, me, key, source);
        if (result >= 0 && record)
            frame->SetKeyFillLastBtn(panel, me, key, lastButton);
    } else {
        result = frame->SetKeyAlphaSource(panel, me, key, source);
        if (result >= 0 && record)
            frame->SetKeyAlphaLastBtn(panel, me, key, lastButton);
    }
    return result;
}

KeyFillChoice ChooseKeyFill(const KeyFillInputs& in, bool followAlpha) {
    // An early return leaves decided false, though current may already be filled in, so callers
    // must test decided before using either element.
    KeyFillChoice choice;
    if (in.keyType != 0 && in.keyType != 2)
        return choice;
    choice.current = in.fill->GetSrcInfo();
    if (followAlpha) {
        choice.current = in.fill->GetRawSrcInfo();
        choice.next = in.alpha->GetSrcInfo();
        choice.decided = true;
        return choice;
    }
    const bool luma = in.keyType == 0;
    switch (in.fillType) {
    case kKeyFillSelf:
        choice.current = in.fill->GetRawSrcInfo();
        choice.next = in.alpha->GetRawSrcInfo();
        break;
    case kKeyFillPST:
        if (!luma)
            return choice;
        choice.next = in.preview->GetSrcInfo();
        break;
    case kKeyFillSplit: {
        if (!luma)
            return choice;
        const KeyDVERoute fillRoute = FindKeyDVERoute(in.bank, in.key, 1, GetFrameSettings());
        const KeyDVERoute alphaRoute = FindKeyDVERoute(in.bank, in.key, 0, GetFrameSettings());
        XPTInput output{};
        // With the fill's channel on, the raw fill should be that channel's output. If it already
        // is, nothing changes; if not, next is the fill's own source, which RouteKeySourceToFrame
        // would send through the channel.
        if (fillRoute.found && fillRoute.mode == MODE_ON) {
            if (!GetDVEOutputXPT(fillRoute.card, fillRoute.channel, &output))
                return choice;
            choice.current = in.fill->GetRawSrcInfo();
            if (KeyRouteHolds(choice.current, output))
                return choice;
            choice.next = in.fill->GetSrcInfo();
        } else if (alphaRoute.found) {
            // Without an active fill channel, only a fill that still holds the alpha channel's
            // output is changed, and it takes the alpha's source. The alpha route's mode is not
            // tested, so this also applies when that route's DVE mode is off.
            choice.current = in.fill->GetRawSrcInfo();
            if (!GetDVEOutputXPT(alphaRoute.card, alphaRoute.channel, &output) ||
                !KeyRouteHolds(choice.current, output))
                return choice;
            choice.next = in.alpha->GetSrcInfo();
        } else {
            return choice;
        }
        break;
    }
    case kKeyFillMatte:
        choice.next = in.matteBase->GetSrcInfo();
        choice.next.SetMatte(CtrlBusElement::kNoMatteSrc, in.matteY, in.matteCb, in.matteCr);
        break;
    default:
        return choice;
    }
    choice.showModeOff = in.fillType != kKeyFillSplit;
    choice.decided = true;
    return choice;
}

void HeldSystemFunction::Set(int bus, int button, int function, int state) {
    std::lock_guard guard(m_lock);
    // Each press is held with the function it began: a release ends that press alone, so a press of the same button
    // after a remap (another panel's click) neither takes over nor ends the function still held.
    const auto found = std::find_if(m_holders.begin(), m_holders.end(), [&](const Holder& h) {
        return h.bus == bus && h.button == button && h.function == function;
    });
    // The count is read before the erase, which makes the iterator invalid. Two panels pressing
    // one button give 1, then 2; the first release leaves 1 and the second leaves 0, dropping the
    // holder. A release with no match gives -1 and adds nothing.
    int presses = found == m_holders.end() ? 0 : found->presses;
    if (found != m_holders.end())
        m_holders.erase(found);
    // A button pressed from two places (a panel and a remote panel on the same custom bus) is held until both let go.
    presses += state == BUTTON_PRESSED ? 1 : -1;
    if (presses > 0)
        m_holders.push_back({bus, button, function, presses});
    // If function 1 is held and another key then presses function 2, m_function is 2; letting that
    // second key go brings back 1.
    m_function = m_holders.empty() ? 0 : m_holders.back().function;
    m_state = m_holders.empty() ? 0 : 1;
}

int HeldSystemFunction::Apply(std::initializer_list<BusStateBaseVirtual*> buses) {
    int held = 0;
    {
        // The function and its state are read together, as one key's press or release left them.
        std::lock_guard guard(m_lock);
        held = m_state == 1 ? m_function : 0;
    }
    // The sources are frozen outside the lock: freezing sends to the frame.
    if (held == 1 || held == 2)
        for (BusStateBaseVirtual* bus : buses)
            HandleBusSourceFreeze(bus, held == 1);
    return SYS_OK;
}

int RouteBusSourceToFrame(ePanelType panel, int me, BankEnum bank, eBusSrcType kind, int key, sFrameInputStruct source,
                          bool fromPanel, int fillType, int lastButton) {
    Frame* frame = GetFrame();
    if (frame == nullptr)
        return SYS_MISSING_IF;
    const bool record = fromPanel && lastButton != BUTTON_IDX_NONE;
    int result = SYS_OK;
    switch (kind) {
    case BUS_SRC_PROGRAM:
        result = frame->SetProgramSource(panel, me, source);
        if (result >= 0 && record)
            frame->SetPGMLastBtn(panel, me, lastButton);
        return result;
    case BUS_SRC_PREVIEW:
        result = frame->SetPreviewSource(panel, me, source, fromPanel);
        if (result >= 0 && record)
            frame->SetPVWLastBtn(panel, me, lastButton);
        return result;
    case BUS_SRC_KEY_ALPHA:
    case BUS_SRC_KEY_FILL:
        return RouteKeySourceToFrame(panel, me, bank, key, kind == BUS_SRC_KEY_FILL, source, fillType, record,
                                     lastButton);
    default:
        return SYS_OK;
    }
}

int RouteKeyLinearToFrame(ePanelType panel, int me, int key, const sFrameInputStruct& alpha,
                          const sFrameInputStruct& fill, int lastButton) {
    Frame* frame = GetFrame();
    if (frame == nullptr)
        return SYS_MISSING_IF;
    // Unlike RouteKeySourceToFrame, no DVE route is looked up here: both sources go to the frame
    // as given. A negative status leaves both last buttons alone.
    const int result = frame->SetKeyAlphaAndFillSource(panel, me, key, alpha, fill);
    if (result >= 0 && lastButton != BUTTON_IDX_NONE) {
        frame->SetKeyAlphaLastBtn(panel, me, key, lastButton);
        frame->SetKeyFillLastBtn(panel, me, key, lastButton);
    }
    return result;
}

/*
 * Runs a DVE effect, the move of a picture window between two key frames, and works out the
 * rectangles drawn around it. The settings record holds the transition's position, curve and
 * active key frame, from which the intermediate window is interpolated. The handler sends cut and
 * auto transition to the command interface and stored values to the set interface, and passes key
 * frame commands to one key frame or both. The free functions at the end derive border, picture
 * and shadow rectangles from a key frame's window, and the border and picture functions share one
 * border width calculation so that their results fit together.
 */
#include "model/DVEEffect.h"

#include "model/CmdNumbers.h"
#include "model/ElementCommands.h"
#include "model/EntityConsole.h"
#include "model/Trans.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// Truncation toward zero of a product that may be out of range or no number at all (a border width from a
// message is taken as it comes): those give 0 instead of undefined behaviour.
long long Trunc(float value) {
    // The bound lies just under 2^63, about 9.22e18, so whatever passes fits a long long. NaN has
    // to be caught by isfinite, since it would compare false with the bound.
    if (!std::isfinite(value) || std::fabs(value) >= 9.0e18f)
        return 0;
    return static_cast<long long>(value);
}

// The step from start toward end: the difference as a 32-bit signed number, scaled by the fraction in single
// precision and truncated.
long long Step(unsigned int start, unsigned int end, float fraction) {
    // The unsigned subtraction wraps and the cast turns it into a signed distance, so a shrinking
    // value gives a negative step: 1000 to 400 at 0.5 is -600 * 0.5 = -300. Truncation favours the
    // start: 10 to 7 at 0.5 steps by -1, not -2.
    const int difference = static_cast<int>(end - start);
    return Trunc(static_cast<float>(difference) * fraction);
}

// The border's width in pixels, as the frame holds it: 16 bits.
unsigned short BorderPixels(KeyFrameSettings& keyFrame, bool zeroWindowHasNone) {
    const RectSettings& window = *keyFrame.GetPIPSettings().GetOWINRectSettings();
    const BorderSettings& border = keyFrame.GetBorderSettings();
    // CalcBorderRect asks for this, so an empty window gets no border grown around it. CalcPIPRect
    // does not, and there a width in pixels counts even for an empty window.
    if (zeroWindowHasNone && (window.GetHSize() == 0 || window.GetVSize() == 0))
        return 0;
    // The percentage is of the window's width for all four sides, so the border is equally thick
    // all round: 2.5 percent of 1920 is 48 pixels, whatever the height.
    if (border.GetBorderUnitType() == UNIT_PERCENT)
        return static_cast<unsigned short>(
            Trunc(static_cast<float>(window.GetHSize()) * (border.GetBorderWidth() / 100.0f)));
    return static_cast<unsigned short>(Trunc(border.GetBorderWidth()));
}

// Moves every edge outward by grow.
void Grow(RectSettings& rect, int grow) {
    // The position moves by grow and the size by twice that, so that the far edge moves out too:
    // 100 wide at 50, grown by 4, is 108 wide at 46, and the right edge goes from 150 to 154.
    rect.SetHPos(rect.GetHPos() - grow);
    rect.SetVPos(rect.GetVPos() - grow);
    rect.SetHSize(rect.GetHSize() + 2u * static_cast<unsigned int>(grow));
    rect.SetVSize(rect.GetVSize() + 2u * static_cast<unsigned int>(grow));
}

// Pulls both edges of one dimension in by inset; a dimension too small for that collapses to its centre.
void Shrink(int& position, unsigned int& size, unsigned int inset) {
    // The test must come before the subtraction, because an unsigned size would wrap to a huge
    // value. Size 10 with inset 4 moves in by 4 and leaves 2; with inset 6 it moves in by 5 and
    // leaves 0.
    if (size < 2u * inset) {
        position += static_cast<int>(size / 2);
        size = 0;
    } else {
        position += static_cast<int>(inset);
        size -= 2u * inset;
    }
}
} // namespace

DVEEffectSettings::DVEEffectSettings() : EntityRecord(0, DL_DVEEfct) {
    for (unsigned char k = 0; k < kKeyFrames; ++k)
        m_KeyFrames[k].SetInstance(k);
    SetTransFreezeMode(MODE_OFF);
    SetArmMode(MODE_OFF);
    SetActiveKeyFrame(0);
    SetNumKeyFrames(1);
    SetTransCurve(TRANS_CURVE_LINEAR);
    SetTransTime(30);
    SetTransPos(0);
}

void DVEEffectSettings::Init(unsigned char instance) {
    Renumber(instance, DL_DVEEfct);
    for (unsigned char k = 0; k < kKeyFrames; ++k)
        m_KeyFrames[k].Init(k);
}

// Arm mode has a group of its own, so storing or recalling the effect group leaves its flag alone.
// The effect group takes in every flag of both key frames.
void DVEEffectSettings::SetEnables(tag_eDVEffectEnables group) {
    switch (group) {
    case DVE_EFFECT_ENABLES_ARM:
        m_ArmMode.set = true;
        break;
    case DVE_EFFECT_ENABLES_EFFECT:
        m_TransFreezeMode.set = m_ActiveKeyFrame.set = m_NumKeyFrames.set = true;
        m_TransPos.set = m_TransTime.set = m_TransCurve.set = true;
        for (KeyFrameSettings& k : m_KeyFrames)
            k.SetAll();
        break;
    }
}

void DVEEffectSettings::UnSetEnables(tag_eDVEffectEnables group) {
    switch (group) {
    case DVE_EFFECT_ENABLES_ARM:
        m_ArmMode.set = false;
        break;
    case DVE_EFFECT_ENABLES_EFFECT:
        m_TransFreezeMode.set = m_ActiveKeyFrame.set = m_NumKeyFrames.set = false;
        m_TransPos.set = m_TransTime.set = m_TransCurve.set = false;
        for (KeyFrameSettings& k : m_KeyFrames)
            k.UnSetAll();
        break;
    }
}

// The effect group counts as set as soon as one of its own fields or anything in either key frame
// is flagged.
bool DVEEffectSettings::AnythingSet(tag_eDVEffectEnables group) const {
    switch (group) {
    case DVE_EFFECT_ENABLES_ARM:
        return m_ArmMode.set;
    case DVE_EFFECT_ENABLES_EFFECT:
        return m_TransFreezeMode.set || m_ActiveKeyFrame.set || m_NumKeyFrames.set || m_TransPos.set ||
               m_TransTime.set || m_TransCurve.set ||
               std::any_of(std::begin(m_KeyFrames), std::end(m_KeyFrames),
                           [](const KeyFrameSettings& k) { return k.AnythingSet(); });
    }
    return false;
}

// Fills the caller's window and returns it. The move runs from the active key frame to the other
// one, so the same position means the opposite direction once the active key frame changes.
RectSettings& DVEEffectSettings::GetIntermediateOWIN(RectSettings& window) {
    // Positions come from frame messages unchecked; the curve tables end at 4096.
    const unsigned short position = std::min(GetTransPos(), Trans::kEndPosition);
    const float fraction = GetTrans()->GetTransPcnt(position, GetTransCurve());
    // Only key frames 0 and 1 exist, whatever a message named.
    const unsigned char active = std::min<unsigned char>(GetActiveKeyFrame(), 1);
    // With key frame 1 active the start is 1 and the end is 1 - 1 = 0. The limit above also keeps
    // 1 - active from going negative: a message naming key frame 5 is treated as 1.
    RectSettings& start = *m_KeyFrames[active].GetPIPSettings().GetOWINRectSettings();
    RectSettings& end = *m_KeyFrames[1 - active].GetPIPSettings().GetOWINRectSettings();
    return CalcIntermediateOWIN(fraction, window, start, end);
}

DVEEffectStatus::DVEEffectStatus() : EntityRecord(0, DL_DVEEfct) {
    for (unsigned char k = 0; k < kKeyFrames; ++k)
        m_KeyFrames[k].Init(k);
}

// The key frames are initialised in the constructor and are not touched here.
void DVEEffectStatus::Init(unsigned char instance) {
    Renumber(instance, DL_DVEEfct);
    SetIgnoreMETrans(0);
    SetAutoTransInProgress(0);
}

// The instance is ignored: the handler keeps the number it was built with, and only its key frame
// handlers are numbered.
void DVEEffectHandler::Init(unsigned char) {
    for (unsigned char k = 0; k < DVEEffectSettings::kKeyFrames; ++k)
        m_KeyFrames[k].Init(k);
}

int DVEEffectHandler::ApplyCommands(FrameDataStorage& store, DVEEffectCmdIF* cmd) {
    return ApplyTransitionCommands(store, cmd);
}

int DVEEffectHandler::ProcessCmd(Command* command, DVEEffectCmdIF* cmd, DVEEffectSetIF* set, DVEEffectGetIF* get,
                                 DVEEffectXMLIF* settings, DVEEffectSetStatusIF* setStatus,
                                 DVEEffectGetStatusIF* getStatus, DVEEffectXMLIF* status) {
    if (command == nullptr || AnyNull(cmd, set, get, settings, setStatus, getStatus, status))
        return SYS_NULL_ARGUMENT;
    DebugPrint(100, "DVEEffectHandler::ProcessCmd\n");
    if (command->GetCommand() == kCmdDVEEFFECT)
        return HandleDVEEFFECT(command, cmd, set, get, settings, setStatus, getStatus, status);
    if (IsCmdIn(command->GetCommand(), kKeyFrameCmds))
        return ProcessKeyFrameCmd(command, cmd, set, get, settings, setStatus, getStatus, status);
    return Reply(command, SYS_CMD_UNKNOWN);
}

int DVEEffectHandler::HandleDVEEFFECT(Command* command, DVEEffectCmdIF* cmd, DVEEffectSetIF* set, DVEEffectGetIF*,
                                      DVEEffectXMLIF* settings, DVEEffectSetStatusIF*, DVEEffectGetStatusIF*,
                                      DVEEffectXMLIF* status) {
    // As with the channel, an answered query ends the command before any option takes effect.
    if (HandleXMLQuery(command, settings, status) == SYS_OK)
        return Reply(command, SYS_OK);
    // Unlike the channel's command, one without a known option is an error here. Each option that
    // runs replaces the result, so the reply is that of the last one in the order below.
    int result = SYS_BAD_OPTION;
    // The order is fixed by the code, not by the sender: a cut or auto transition is triggered
    // before a time, curve or position in the same command is stored.
    if (command->OptionPresent(std::string("cut")))
        result = cmd->Cut();
    if (command->OptionPresent(std::string("atrn")))
        result = cmd->AutoTrans();
    auto byte = [](int v) { return static_cast<unsigned char>(v); };
    auto word = [](int v) { return static_cast<unsigned short>(v); };
    WithIntOption(command, "numkf", 0, 1, [&](int v) { result = set->SetNumKeyFrames(byte(v)); });
    WithIntOption(command, "activekf", 0, 1, [&](int v) { result = set->SetActiveKeyFrame(byte(v)); });
    WithIntOption(command, "time", 0, 999, [&](int v) { result = set->SetTransTime(word(v)); });
    WithIntOption(command, "curve", 0, 3, [&](int v) { result = set->SetTransCurve(static_cast<TransCurve>(v)); });
    // The upper end is the same limit that GetIntermediateOWIN applies to the stored position.
    WithIntOption(command, "pos", 0, Trans::kEndPosition, [&](int v) { result = set->SetTransPos(word(v)); });
    WithIntOption(command, "arm", 0, 1, [&](int v) { result = set->SetArmMode(static_cast<Mode>(v)); });
    WithIntOption(command, "freeze", 0, 1, [&](int v) { result = set->SetTransFreezeMode(static_cast<Mode>(v)); });
    return Reply(command, result);
}

int DVEEffectHandler::ProcessKeyFrameCmd(Command* command, DVEEffectCmdIF* cmd, DVEEffectSetIF* set,
                                         DVEEffectGetIF* get, DVEEffectXMLIF* settings, DVEEffectSetStatusIF* setStatus,
                                         DVEEffectGetStatusIF* getStatus, DVEEffectXMLIF* status) {
    // "kf" begins "kfall": the three are told apart as whole words, so "--kf 5" does not reach both key frames.
    command->SetWordOptions({"kf", "keyframe", "kfall"});
    // Used only when one of the two options below has supplied 0 or 1; the -1 never reaches a key
    // frame.
    int index = -1;
    const bool one =
        command->GetInt(std::string("kf"), index, 0, 1) || command->GetInt(std::string("keyframe"), index, 0, 1);
    // A single key frame takes precedence when a command names both.
    const bool all = !one && command->OptionPresent(std::string("kfall"));
    // Cleared before any of the returns below, since the same command goes on to the key frame
    // handlers, whose own options must not be read under this word list.
    command->SetWordOptions({});
    if (one)
        return KeyFrameCmd(static_cast<unsigned char>(index), command, cmd, set, get, settings, setStatus, getStatus,
                           status);
    if (!all)
        return Reply(command, SYS_BAD_OPTION);
    // Both key frames get the command even when the first one fails. No reply is sent from here;
    // that is left to the key frame handlers.
    int result = SYS_OK;
    for (unsigned char k = 0; k < DVEEffectSettings::kKeyFrames; ++k)
        entity_detail::Keep(result, KeyFrameCmd(k, command, cmd, set, get, settings, setStatus, getStatus, status));
    return result;
}

// The index is used unchecked on the array, so callers must pass 0 or 1.
int DVEEffectHandler::KeyFrameCmd(unsigned char index, Command* command, DVEEffectCmdIF* cmd, DVEEffectSetIF* set,
                                  DVEEffectGetIF* get, DVEEffectXMLIF* settings, DVEEffectSetStatusIF* setStatus,
                                  DVEEffectGetStatusIF* getStatus, DVEEffectXMLIF* status) {
    return m_KeyFrames[index].ProcessCmd(command, cmd->GetKeyFrameCmdIF(index), set->GetKeyFrameSetIF(index),
                                         get->GetKeyFrameGetIF(index), settings->GetKeyFrameXMLIF(index),
                                         setStatus->GetKeyFrameSetStatusIF(index),
                                         getStatus->GetKeyFrameGetStatusIF(index), status->GetKeyFrameXMLIF(index));
}

// Interpolates position and size separately. At 0.25, a position from 100 to 500 becomes 100 + 100
// = 200, and a width from 1920 to 960 becomes 1920 - 240 = 1680. Fraction 0 gives the start window
// exactly.
RectSettings& CalcIntermediateOWIN(float fraction, RectSettings& window, RectSettings& start, RectSettings& end) {
    // Positions can be negative; as unsigned numbers they still subtract correctly, -100 to 100
    // being a distance of 200. The sum is made in 64 bits before it is cut back to int.
    auto position = [fraction](int from, int to) {
        return static_cast<int>(from + Step(static_cast<unsigned int>(from), static_cast<unsigned int>(to), fraction));
    };
    auto size = [fraction](unsigned int from, unsigned int to) {
        return static_cast<unsigned int>(from + Step(from, to, fraction));
    };
    window.SetHPos(position(start.GetHPos(), end.GetHPos()));
    window.SetVPos(position(start.GetVPos(), end.GetVPos()));
    window.SetHSize(size(start.GetHSize(), end.GetHSize()));
    window.SetVSize(size(start.GetVSize(), end.GetVSize()));
    return window;
}

// Gives the rectangle the border covers, the offset of the picture within it for the two halos
// that reach outside, and whether the border is on. An unknown border type answers SYS_FAILURE and
// leaves all three outputs as they were.
int CalcBorderRect(KeyFrameSettings& keyFrame, RectSettings& rect, unsigned int& offset, Mode& mode) {
    const unsigned short b = BorderPixels(keyFrame, true);
    const eBorderType type = keyFrame.GetBorderSettings().GetBorderType();
    if (type < BORDER_OFF || type > BORDER_OUTSIDE_HALO)
        return SYS_FAILURE;
    rect = *keyFrame.GetPIPSettings().GetOWINRectSettings();
    offset = 0;
    mode = MODE_ON;
    switch (type) {
    case BORDER_OFF:
        mode = MODE_OFF;
        break;
    // The rectangle grows outward but the offset stays 0, unlike the outside halo, which grows by
    // the same amount.
    case BORDER_HARD:
        Grow(rect, b);
        break;
    // A soft border lies inside the window, so the rectangle shrinks. Its mode is off, as for no
    // border, so callers cannot tell the two apart by mode.
    case BORDER_SOFT: {
        mode = MODE_OFF;
        int hpos = rect.GetHPos();
        unsigned int hsize = rect.GetHSize();
        int vpos = rect.GetVPos();
        unsigned int vsize = rect.GetVSize();
        Shrink(hpos, hsize, b);
        Shrink(vpos, vsize, b);
        rect.SetHPos(hpos);
        rect.SetHSize(hsize);
        rect.SetVPos(vpos);
        rect.SetVSize(vsize);
        break;
    }
    case BORDER_HALO: {
        // The halo straddles the picture's edge: half of it outside.
        const int h = b / 2;
        // The size grows by the full width, not by twice the half, so an odd width loses no pixel:
        // with 5, the left edge moves out by 2 and the right edge by 3.
        rect.SetHPos(rect.GetHPos() - h);
        rect.SetVPos(rect.GetVPos() - h);
        rect.SetHSize(rect.GetHSize() + b);
        rect.SetVSize(rect.GetVSize() + b);
        offset = static_cast<unsigned int>(h);
        break;
    }
    // The halo stays within the window, so the rectangle is the window itself; CalcPIPRect
    // supplies the inset.
    case BORDER_INSIDE_HALO:
        break;
    case BORDER_OUTSIDE_HALO:
        Grow(rect, b);
        offset = b;
        break;
    }
    return SYS_OK;
}

// The counterpart of CalcBorderRect: tells how far the picture is drawn in from the window's edges
// to make room for the border. The rectangle is the full window; the inset is returned beside it,
// not applied. On an unknown border type neither output is written.
int CalcPIPRect(KeyFrameSettings& keyFrame, RectSettings& rect, unsigned int& inset) {
    const unsigned short b = BorderPixels(keyFrame, false);
    const eBorderType type = keyFrame.GetBorderSettings().GetBorderType();
    if (type < BORDER_OFF || type > BORDER_OUTSIDE_HALO)
        return SYS_FAILURE;
    rect = *keyFrame.GetPIPSettings().GetOWINRectSettings();
    switch (type) {
    case BORDER_SOFT:
    case BORDER_INSIDE_HALO:
        inset = b;
        break;
    // Half the width, rounded down, matches the offset CalcBorderRect gives for the same halo: 5
    // gives 2 in both.
    case BORDER_HALO:
        inset = b / 2u;
        break;
    // No border, a hard border and an outside halo take nothing from the picture.
    default:
        inset = 0;
        break;
    }
    return SYS_OK;
}

// The shadow's position and size are percentages of the wider of the two rectangles; at equal
// width the second is taken. With a base of 800 by 400 at 100, 50, a shadow of size 100 by 100 at
// 5, 5 is 800 by 400 at 140, 70.
int CalcShadowRect(KeyFrameSettings& keyFrame, RectSettings& first, RectSettings& second, RectSettings& rect,
                   unsigned int& edgeWidth) {
    const RectSettings& base = first.GetHSize() > second.GetHSize() ? first : second;
    const RectSettings& shadow = *keyFrame.GetShadowSettings().GetRectSettings();
    auto percent = [](unsigned int whole, float share) { return Trunc(static_cast<float>(whole) * (share / 100.0f)); };
    // Read before rect is written, so the percentages keep their base even if the caller passes
    // one of the two input rectangles as rect.
    const unsigned int hsize = base.GetHSize();
    const unsigned int vsize = base.GetVSize();
    rect.SetHSize(static_cast<unsigned int>(percent(hsize, static_cast<float>(shadow.GetHSize()))));
    rect.SetVSize(static_cast<unsigned int>(percent(vsize, static_cast<float>(shadow.GetVSize()))));
    // The offset is relative to the base's own position, and a negative percentage moves the
    // shadow left: -5 percent of 800 is -40.
    rect.SetHPos(static_cast<int>(base.GetHPos() + percent(hsize, static_cast<float>(shadow.GetHPos()))));
    rect.SetVPos(static_cast<int>(base.GetVPos() + percent(vsize, static_cast<float>(shadow.GetVPos()))));
    edgeWidth = keyFrame.GetShadowSettings().GetShadowEdgeWidth();
    return SYS_OK;
}

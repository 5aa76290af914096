/*
 * Keeps the DVE channels of slots 9 and 10 that are linked together in step, so that an operator's
 * change to one channel also reaches its running partners. Window changes travel as a chain:
 * ratios measured earlier between neighbouring linked channels are stored in m_LinkRatios, then
 * applied forward and backward from the channel that moved. Shadow, border, key frame and generic
 * settings instead go through forEachLinkedChannel, which repeats one operation per channel.
 * Results leave as property messages through DUZUtilities::FrameSetValue, mostly bracketed by
 * openBatch and closeBatch. CalcLinkRatios has to run while the windows stand in the wanted
 * relation, before UpdateLinkedOWINs can preserve it.
 */
#include "gui/menus/dve/LinkManager.h"

#include "foundation/ColorConversions.h"
#include "foundation/Debug.h"
#include "foundation/PropertyNames.h"
#include "foundation/SBCDataInterface.h"
#include "foundation/XPTTranslation.h"
#include "gui/controls/CMaskWrapperScaled.h"
#include "gui/controls/CRectangle.h"
#include "gui/controls/CardDVEChannelInfo.h"
#include "gui/controls/DVEKeyFrameInfo.h"
#include "gui/controls/DVESettingAccess.h"
#include "gui/controls/DVEShadowGeometry.h"
#include "gui/kit/DUZUtilities.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>

namespace {

// These bounds drive the nested loops of GetNextLinkedChannelAndSlot and
// GetPreviousLinkedChannelAndSlot, while kLinkOrder spells out the same four channels for the
// other walks. Both must change together, or neighbours would be found that have no place for a
// ratio.
constexpr int kLinkFirstSlot = 9;
constexpr int kLinkLastSlot = 10;
constexpr int kLinkChannelsPerSlot = 2;
// Returned when a neighbour, a window or a usable ratio is missing. kLinkResultNotSent is kept
// apart because SendWindowPropertyMessage also compares the results of the window getters with it.
constexpr int kLinkResultMissing = -9999;
constexpr int kLinkResultNotSent = -9998;
// Limits in the operator's form of the shadow window, that is after ConvertShadowForGUI. The size
// range binds the side a knob turns; the position limit holds for knob and joystick, in both
// directions.
constexpr int kLinkShadowSizeMin = 100;
constexpr int kLinkShadowSizeMax = 200;
constexpr int kLinkShadowPosLimit = 100;

struct LinkChannel {
    SlotNumber slot;
    unsigned char channel;
};

// The order of every walk over the DVE channels.
constexpr LinkChannel kLinkOrder[] = {{SlotNumber{9}, 1}, {SlotNumber{9}, 2}, {SlotNumber{10}, 1}, {SlotNumber{10}, 2}};

// A channel counts as linked only while its card is running as well. A stopped card therefore
// drops out of the walks by itself and rejoins when it is ready, without its link flag being
// touched here.
bool linkIsLinked(SlotNumber slot, unsigned char channel) {
    ISBCDataInterface* data = GetDUZData();
    return data != nullptr && data->IsLinked(slot, channel) && DVECardRunning(slot);
}

CardDVEChannelInfo* linkChannelRecord(SlotNumber slot, unsigned char channel) {
    ISBCDataInterface* data = GetDUZData();
    return data != nullptr ? data->getDVEMapPointer(slot, channel) : nullptr;
}

// Key frames are numbered from 1, so key frame 1 is entry 0. Other numbers give null, including
// the 0 that GetSelectedKeyFrame returns for a missing record, so a failed lookup passes through
// as null instead of indexing before the array. The pointer leads into the channel record itself:
// writing through it changes the stored state.
DVEKeyFrameInfo* linkKeyFrameRecord(SlotNumber slot, unsigned short channel, unsigned char keyFrame) {
    CardDVEChannelInfo* record = linkChannelRecord(slot, static_cast<unsigned char>(channel));
    return record != nullptr && (keyFrame == 1 || keyFrame == 2) ? &record->keyFrames[keyFrame - 1] : nullptr;
}

QString linkDevice(SlotNumber slot, unsigned short channel, unsigned char keyFrame) {
    return TranslateDVESlotToString(slot, channel, keyFrame);
}

// Colour messages carry Y, Cb and Cr in this order, separated by spaces, unlike the window
// messages, which use commas.
QString linkColorText(unsigned int y, unsigned int cb, unsigned int cr) {
    return QString::asprintf("%d %d %d", y, cb, cr);
}

// The shadow window of a key frame in the operator's form.
CRectangle linkShadowForGUI(const DVEKeyFrameInfo& frame) {
    CRectangle window(frame.shadowWindow);
    ConvertShadowForGUI(&window);
    return window;
}

// Fixes the component numbering of the shadow knobs: 0 width, 1 height, 2 horizontal position, 3
// vertical position. An unknown component yields 0 here and is turned away later by
// processKnobShadowInternal.
int linkShadowComponent(const CRectangle& window, int component) {
    switch (component) {
    case 0:
        return static_cast<int>(window.hsize);
    case 1:
        return static_cast<int>(window.vsize);
    case 2:
        return window.hpos;
    case 3:
        return window.vpos;
    default:
        return 0;
    }
}

} // namespace

bool DVECardRunning(SlotNumber slot) {
    constexpr int kLinkCardReady = 2;
    ISBCDataInterface* data = GetDUZData();
    return data != nullptr && static_cast<int>(data->getFrontCardState(slot, MODULE_DVE)) == kLinkCardReady;
}

CMaskWrapperScaled* GetMaskWrapper(SlotNumber slot, unsigned char channel, unsigned char keyFrame) {
    DVEKeyFrameInfo* frame = linkKeyFrameRecord(slot, channel, keyFrame);
    return frame != nullptr ? &frame->window : nullptr;
}

unsigned char GetSelectedKeyFrame(SlotNumber slot, unsigned char channel) {
    const CardDVEChannelInfo* record = linkChannelRecord(slot, channel);
    return record != nullptr ? record->selectedKeyFrame : 0;
}

unsigned char GetActiveKeyFrame(SlotNumber slot, unsigned char channel) {
    const CardDVEChannelInfo* record = linkChannelRecord(slot, channel);
    return record != nullptr ? record->activeKeyFrame : 0;
}

// The window is looked up first, so a missing record or a key frame outside 1 and 2 sends nothing.
void Send_DVE_WINDOW_PROPERTY(SlotNumber slot, unsigned char channel, unsigned char keyFrame) {
    CMaskWrapperScaled* window = GetMaskWrapper(slot, channel, keyFrame);
    if (window == nullptr)
        return;
    LinkManager::SendWindowPropertyMessage(window, linkDevice(slot, channel, keyFrame),
                                           QString::fromLatin1(prop::DVEW_Window));
}

int Send_DVE_EFFECT_CHANGE_KEYFRAME_TOTAL(SlotNumber slot, unsigned short channel, unsigned char keyFrame,
                                          unsigned char total) {
    DUZUtilities::FrameSetValue(linkDevice(slot, channel, keyFrame),
                                QString::fromLatin1(prop::DVEE_ChangeKeyframeTotal), QVariant(static_cast<int>(total)));
    return 0;
}

int Send_DVE_EFFECT_ATRN(SlotNumber slot, unsigned char channel, unsigned char keyFrame, int target) {
    DUZUtilities::FrameSetValue(linkDevice(slot, channel, keyFrame), QString::fromLatin1(prop::DVEE_ATRN),
                                QString::number(target));
    return 0;
}

// The aspect is width divided by height, so 160 by 100 stores 1.6. A zero side leaves the old
// aspect in place, which avoids a division by zero and keeps a usable value for later locked
// resizing.
void updateShadowAspectRatio(SlotNumber slot, unsigned short channel, unsigned char keyFrame, unsigned int width,
                             unsigned int height) {
    DVEKeyFrameInfo* frame = linkKeyFrameRecord(slot, channel, keyFrame);
    if (width == 0 || height == 0 || frame == nullptr)
        return;
    frame->fShadowAspectRatio = static_cast<float>(width) / static_cast<float>(height);
}

// Adopts the aspect of the shadow window held in the record, but only when the stored aspect no
// longer explains it. Sizes are whole numbers, so recomputing the aspect from them each time would
// let it drift through rounding.
void followReportedShadowAspect(SlotNumber slot, unsigned short channel, unsigned char keyFrame) {
    const DVEKeyFrameInfo* frame = linkKeyFrameRecord(slot, channel, keyFrame);
    if (frame == nullptr)
        return;
    const CRectangle r = linkShadowForGUI(*frame);
    const double aspect = frame->fShadowAspectRatio;
    if (r.hsize == 0 || r.vsize == 0)
        return;
    // One matching side is enough to keep the stored aspect. With 1.5 stored, a window of 150 by
    // 100 fits, since 150 / 1.5 is 100. A window of 200 by 100 fits neither way, as the sides
    // derived would be about 133 and 150, so the aspect becomes 2.0. The test for a positive
    // aspect comes first because the next term divides by it.
    if (aspect > 0.0 && (DVENearest(r.hsize / aspect) == static_cast<int>(r.vsize) ||
                         DVENearest(r.vsize * aspect) == static_cast<int>(r.hsize)))
        return;
    updateShadowAspectRatio(slot, channel, keyFrame, r.hsize, r.vsize);
}

// The one manager is built on the first call and lives until the program ends, so the link ratios
// are shared by whoever asks for it. The caller must not delete the pointer.
LinkManager* LinkManager::Instance() {
    static LinkManager manager;
    return &manager;
}

LinkManager* GetLinkMgr() {
    return LinkManager::Instance();
}

int LinkManager::ResetLinkRatios() {
    for (tag_sLinkRatios& ratios : m_LinkRatios)
        ratios = tag_sLinkRatios{};
    return 0;
}

// Counts the linked channels that come earlier in the walk. With 9/1 and 10/1 linked and 9/2 not,
// 10/1 gets 1. The result 0 is ambiguous: it stands for the first linked channel, for an unlinked
// one and for a channel outside the walk. It is no index into m_LinkRatios, which is ordered by
// fixed place.
unsigned char LinkManager::GetLinkRatioIndex(SlotNumber slot, unsigned char channel) {
    unsigned char linkedBefore = 0;
    for (const LinkChannel& candidate : kLinkOrder) {
        const bool linked = linkIsLinked(candidate.slot, candidate.channel);
        if (candidate.slot == slot && candidate.channel == channel)
            return linked ? linkedBefore : 0;
        if (linked)
            ++linkedBefore;
    }
    return 0;
}

// Looks strictly after the given channel and does not wrap round. The outputs are written only on
// success, so callers must check for 0 before using them.
int LinkManager::GetNextLinkedChannelAndSlot(SlotNumber slot, unsigned char channel, SlotNumber* outSlot,
                                             unsigned char* outChannel) {
    if (slot > kLinkLastSlot)
        return kLinkResultMissing;
    for (int s = slot; s <= kLinkLastSlot; ++s) {
        // Only the starting slot begins past the given channel; later slots begin at channel 1.
        // From 9/2 the loop would start at 3, so slot 9 is passed over and 10/1 is tried next.
        for (int c = s == slot ? channel + 1 : 1; c <= kLinkChannelsPerSlot; ++c) {
            if (linkIsLinked(SlotNumber{s}, static_cast<unsigned char>(c))) {
                *outSlot = SlotNumber{s};
                *outChannel = static_cast<unsigned char>(c);
                return 0;
            }
        }
    }
    return kLinkResultMissing;
}

// Mirror of GetNextLinkedChannelAndSlot: from 10/1 the inner loop would start at 0, so it moves on
// to 9/2 and then 9/1. Failure leaves the outputs untouched here too.
int LinkManager::GetPreviousLinkedChannelAndSlot(SlotNumber slot, unsigned char channel, SlotNumber* outSlot,
                                                 unsigned char* outChannel) {
    if (slot < kLinkFirstSlot)
        return kLinkResultMissing;
    for (int s = slot; s >= kLinkFirstSlot; --s) {
        for (int c = s == slot ? channel - 1 : kLinkChannelsPerSlot; c >= 1; --c) {
            if (linkIsLinked(SlotNumber{s}, static_cast<unsigned char>(c))) {
                *outSlot = SlotNumber{s};
                *outChannel = static_cast<unsigned char>(c);
                return 0;
            }
        }
    }
    return kLinkResultMissing;
}

// Measures the slave's window against the master's, using the key frame selected on each channel.
// Position ratios are the distance between the centre-based positions in units of the master's
// size, so the offset scales along when the master is resized.
int LinkManager::CalcLinkRatio(SlotNumber masterSlot, unsigned char masterChannel, SlotNumber slaveSlot,
                               unsigned char slaveChannel, tag_sLinkRatios* ratios) {
    CMaskWrapperScaled* master =
        GetMaskWrapper(masterSlot, masterChannel, GetSelectedKeyFrame(masterSlot, masterChannel));
    CMaskWrapperScaled* slave = GetMaskWrapper(slaveSlot, slaveChannel, GetSelectedKeyFrame(slaveSlot, slaveChannel));
    if (master == nullptr || slave == nullptr || ratios == nullptr)
        return kLinkResultMissing;
    // An uninitialised wrapper leaves its rectangle at zeros; the divisors below then stand in for zero sizes.
    CRectangle m;
    CRectangle s;
    master->getOWinCenterBased(&m);
    slave->getOWinCenterBased(&s);
    const float dh = m.hsize != 0 ? static_cast<float>(static_cast<int>(m.hsize)) : 1.0f;
    const float dv = m.vsize != 0 ? static_cast<float>(static_cast<int>(m.vsize)) : 1.0f;
    // A master 200 wide at position 10 and a slave 100 wide at position 60 give a size ratio of
    // 0.5 and a position ratio of 50 / 200 = 0.25.
    ratios->fHSizeRatio = static_cast<float>(static_cast<int>(s.hsize)) / dh;
    ratios->fVSizeRatio = static_cast<float>(static_cast<int>(s.vsize)) / dv;
    ratios->fHPosRatio = static_cast<float>(s.hpos - m.hpos) / dh;
    ratios->fVPosRatio = static_cast<float>(s.vpos - m.vpos) / dv;
    return 0;
}

// Stores one ratio per neighbouring pair, under the earlier channel of the pair. The last linked
// channel has no successor and, like an unlinked one, keeps whatever its entry held before. The
// entry index is the place in kLinkOrder, so m_LinkRatios needs an entry for each place there.
int LinkManager::CalcLinkRatios() {
    for (size_t place = 0; place < std::size(kLinkOrder); ++place) {
        const LinkChannel& channel = kLinkOrder[place];
        SlotNumber nextSlot{};
        unsigned char nextChannel = 0;
        if (!linkIsLinked(channel.slot, channel.channel) ||
            GetNextLinkedChannelAndSlot(channel.slot, channel.channel, &nextSlot, &nextChannel) != 0)
            continue;
        CalcLinkRatio(channel.slot, channel.channel, nextSlot, nextChannel, &m_LinkRatios[place]);
    }
    return 0;
}

// A channel's ratio is kept under the channel itself, not under its place among the channels linked now: a card
// stopping or running again changes those places, and a ratio read by place would belong to another pair.
const tag_sLinkRatios& LinkManager::ratiosFrom(SlotNumber slot, unsigned char channel) const {
    for (size_t place = 0; place < std::size(kLinkOrder); ++place)
        if (kLinkOrder[place].slot == slot && kLinkOrder[place].channel == channel)
            return m_LinkRatios[place];
    // A channel outside the walk gets default-constructed ratios. The object is static because the
    // function returns a reference, which must outlive the call.
    static const tag_sLinkRatios identity{};
    return identity;
}

// Applies the ratios forwards, writing the slave's window from the master's. Nothing is sent from
// here; the caller sends the window afterwards.
int LinkManager::UpdateSlaveWinProp(SlotNumber masterSlot, unsigned char masterChannel, unsigned char masterKeyFrame,
                                    SlotNumber slaveSlot, unsigned char slaveChannel, unsigned char slaveKeyFrame,
                                    const tag_sLinkRatios& ratios) {
    CMaskWrapperScaled* master = GetMaskWrapper(masterSlot, masterChannel, masterKeyFrame);
    CMaskWrapperScaled* slave = GetMaskWrapper(slaveSlot, slaveChannel, slaveKeyFrame);
    if (master == nullptr || slave == nullptr)
        return kLinkResultMissing;
    CRectangle m;
    master->getOWinCenterBased(&m);
    const auto mh = static_cast<float>(m.hsize);
    const auto mv = static_cast<float>(m.vsize);
    // The added 0.5 turns the truncating cast into rounding for sizes. Continuing the example of
    // CalcLinkRatio, a master widened to 300 gives 300 * 0.5 + 0.5 = 150.5, so the slave becomes
    // 150 wide.
    slave->setOWinHSizeCenterBased(static_cast<unsigned int>(mh * ratios.fHSizeRatio + 0.5f), false);
    slave->setOWinVSizeCenterBased(static_cast<unsigned int>(mv * ratios.fVSizeRatio + 0.5f), false);
    slave->setOWinHPosCenterBased(m.hpos + static_cast<int>(mh * ratios.fHPosRatio + 0.5f));
    slave->setOWinVPosCenterBased(m.vpos + static_cast<int>(mv * ratios.fVPosRatio + 0.5f));
    return 0;
}

// Inverts UpdateSlaveWinProp: the slave is the window that moved and the master is worked out from
// it. The ratios are still those of the master, since a pair is stored under its earlier channel.
int LinkManager::UpdateMasterWinProp(SlotNumber masterSlot, unsigned char masterChannel, unsigned char masterKeyFrame,
                                     SlotNumber slaveSlot, unsigned char slaveChannel, unsigned char slaveKeyFrame,
                                     const tag_sLinkRatios& ratios) {
    CMaskWrapperScaled* master = GetMaskWrapper(masterSlot, masterChannel, masterKeyFrame);
    CMaskWrapperScaled* slave = GetMaskWrapper(slaveSlot, slaveChannel, slaveKeyFrame);
    if (master == nullptr || slave == nullptr)
        return kLinkResultMissing;
    // Ratios taken while the slave had no size cannot be inverted: the master keeps its window.
    if (!(std::isfinite(ratios.fHSizeRatio) && std::isfinite(ratios.fVSizeRatio) && ratios.fHSizeRatio > 0.0f &&
          ratios.fVSizeRatio > 0.0f)) {
        DebugPrintf("UpdateMasterWinProp: link ratio without size");
        return kLinkResultMissing;
    }
    CRectangle s;
    slave->getOWinCenterBased(&s);
    // The master's size must be found first, because the position ratio is measured in that size
    // and not in the slave's. A slave 100 wide at 60 with ratios 0.5 and 0.25 gives h = 200.5,
    // hence a width of 200 and a position of 60 - 50 = 10.
    const float h = static_cast<float>(s.hsize) / ratios.fHSizeRatio + 0.5f;
    const float v = static_cast<float>(s.vsize) / ratios.fVSizeRatio + 0.5f;
    master->setOWinHSizeCenterBased(static_cast<unsigned int>(h), false);
    master->setOWinVSizeCenterBased(static_cast<unsigned int>(v), false);
    master->setOWinHPosCenterBased(s.hpos - static_cast<int>(h * ratios.fHPosRatio));
    master->setOWinVPosCenterBased(s.vpos - static_cast<int>(v * ratios.fVPosRatio));
    return 0;
}

// Expects the window of the given channel to be changed already: it sends that one as it stands
// and derives the others from it. An unlinked channel sends just its own window.
int LinkManager::UpdateLinkedOWINs(SlotNumber slot, unsigned char channel, unsigned char keyFrame) {
    openBatch();
    Send_DVE_WINDOW_PROPERTY(slot, channel, keyFrame);
    if (linkIsLinked(slot, channel)) {
        SlotNumber currentSlot = slot;
        unsigned char currentChannel = channel;
        unsigned char currentKeyFrame = keyFrame;
        SlotNumber nextSlot{};
        unsigned char nextChannel = 0;
        // Each step takes the window just written as the master of the next, so the change runs
        // down the chain pair by pair. The result of the update is not checked: when it fails, the
        // walk goes on and the neighbour's present window is sent.
        while (GetNextLinkedChannelAndSlot(currentSlot, currentChannel, &nextSlot, &nextChannel) == 0) {
            const unsigned char nextKeyFrame = GetSelectedKeyFrame(nextSlot, nextChannel);
            UpdateSlaveWinProp(currentSlot, currentChannel, currentKeyFrame, nextSlot, nextChannel, nextKeyFrame,
                               ratiosFrom(currentSlot, currentChannel));
            Send_DVE_WINDOW_PROPERTY(nextSlot, nextChannel, nextKeyFrame);
            currentSlot = nextSlot;
            currentChannel = nextChannel;
            currentKeyFrame = nextKeyFrame;
        }
        // The second walk must restart at the channel that was changed, since the first has left
        // the current variables at the end of the chain. It runs towards 9/1 and takes the ratios
        // of the earlier channel, which is now the one being computed.
        currentSlot = slot;
        currentChannel = channel;
        currentKeyFrame = keyFrame;
        while (GetPreviousLinkedChannelAndSlot(currentSlot, currentChannel, &nextSlot, &nextChannel) == 0) {
            const unsigned char previousKeyFrame = GetSelectedKeyFrame(nextSlot, nextChannel);
            UpdateMasterWinProp(nextSlot, nextChannel, previousKeyFrame, currentSlot, currentChannel, currentKeyFrame,
                                ratiosFrom(nextSlot, nextChannel));
            Send_DVE_WINDOW_PROPERTY(nextSlot, nextChannel, previousKeyFrame);
            currentSlot = nextSlot;
            currentChannel = nextChannel;
            currentKeyFrame = previousKeyFrame;
        }
    }
    closeBatch();
    return 0;
}

// Packs one window into a comma-separated list of 18 fields: position and size of the outer, inner
// and uncropped windows, four mask edges, and two aspect ratio fields. The receiver can tell the
// fields apart only by place, so their order must not change.
int LinkManager::SendWindowPropertyMessage(CMaskWrapperScaled* window, const QString& device, const QString& property) {
    if (window == nullptr || device.isEmpty() || property.isEmpty())
        return kLinkResultNotSent;
    CRectangle windows[3];
    const char* const errors[] = {" owin  error = ", "iwin error = ", "uncropped error = "};
    const int results[] = {window->getOWin(&windows[0]), window->getIWin(&windows[1]),
                           window->getUncroppedOWin(&windows[2])};
    // The three windows are fetched before any is used, and one reporting kLinkResultNotSent
    // cancels the whole message, so no partly filled list goes out. Other result codes are let
    // through.
    for (int i = 0; i < 3; ++i) {
        if (results[i] == kLinkResultNotSent) {
            DebugPrintf("%s%d", errors[i], results[i]);
            return kLinkResultNotSent;
        }
    }
    QStringList fields;
    for (const CRectangle& w : windows)
        fields << QString::number(w.getHPos()) << QString::number(w.getVPos()) << QString::number(w.getHSize())
               << QString::number(w.getVSize());
    for (const float edge : {window->getRawDVEMaskTop(), window->getRawDVEMaskBottom(), window->getRawDVEMaskLeft(),
                             window->getRawDVEMaskRight()})
        fields << QString::number(static_cast<double>(edge), 'g', 6);
    unsigned int ratio = 0;
    window->getOWinAspectRatio(&ratio);
    bool custom = false;
    window->getOWinAspectRatioCustomFlag(&custom);
    // A custom aspect ratio puts 0 in the first field, while the second still carries the real
    // value divided by 1000. A ratio of 1778 is sent as 1778 and 1.778, or as 0 and 1.778 when the
    // custom flag is set.
    fields << QString::number(custom ? 0U : ratio)
           << QString::number(static_cast<double>(static_cast<float>(ratio) / 1000.0f), 'g', 6);
    DUZUtilities::FrameSetValue(device, property, fields.join(QLatin1Char(',')));
    return 0;
}

// Must be paired with closeBatch on each path. For that reason the methods below do their early
// returns before opening.
void LinkManager::openBatch() {
    DUZUtilities::FrameSetValue(QString(), QString::fromLatin1(prop::COMM), QStringLiteral("1"));
}

void LinkManager::closeBatch() {
    DUZUtilities::FrameSetValue(QString(), QString::fromLatin1(prop::COMM), QStringLiteral("0"));
}

// Runs the operation on the given channel first, linked or not, with the key frame the caller
// named. The linked partners follow in the order of kLinkOrder, each with its own selected key
// frame, which may differ from the caller's. As the first run may already change the stored
// values, callers work out relative changes beforehand.
void LinkManager::forEachLinkedChannel(SlotNumber slot, unsigned char channel, unsigned char keyFrame,
                                       const std::function<void(SlotNumber, unsigned char, unsigned char)>& operation) {
    operation(slot, channel, keyFrame);
    if (!linkIsLinked(slot, channel))
        return;
    for (const LinkChannel& other : kLinkOrder) {
        if ((other.slot == slot && other.channel == channel) || !linkIsLinked(other.slot, other.channel))
            continue;
        operation(other.slot, other.channel, GetSelectedKeyFrame(other.slot, other.channel));
    }
}

// Despite its name this also writes the new shadow colour into the key frame record. An empty
// result means there was no such record, and the caller then sends nothing.
QString LinkManager::getShadowColorString(SlotNumber slot, unsigned short channel, unsigned char keyFrame,
                                          QVariant value, bool relative) {
    DVEKeyFrameInfo* frame = linkKeyFrameRecord(slot, channel, keyFrame);
    if (frame == nullptr)
        return {};
    int percent = value.toInt();
    if (relative)
        percent += frame->shadowLuma;
    // Clamping after the addition keeps each channel within 0 to 100 on its own: a stored 90 with
    // a change of 15 ends at 100.
    percent = std::clamp(percent, 0, 100);
    frame->shadowLuma = static_cast<uint16_t>(percent);
    frame->shadowY = CalcShadowY(static_cast<unsigned int>(percent));
    // The midpoint of the 16-bit range is neutral chroma, so the shadow stays grey and only its
    // luma follows the percentage.
    frame->shadowCb = 32768;
    frame->shadowCr = 32768;
    return linkColorText(frame->shadowY, frame->shadowCb, frame->shadowCr);
}

// Changes one of hue, saturation and lightness, then converts the three stored values together, so
// the other two have to be current in the record. It updates both the HSL and the YCbCr form
// there. A component outside 0 to 2 or a missing record gives an empty text.
QString LinkManager::getBorderColorString(SlotNumber slot, unsigned short channel, unsigned char keyFrame,
                                          int component, QVariant value, bool relative) {
    DVEKeyFrameInfo* frame = linkKeyFrameRecord(slot, channel, keyFrame);
    if (frame == nullptr || component < 0 || component > 2)
        return {};
    uint16_t* const stored[] = {&frame->borderHue, &frame->borderSaturation, &frame->borderLightness};
    int newValue = value.toInt();
    if (relative)
        newValue += *stored[component];
    // Hue is an angle in degrees, while saturation and lightness are percentages. A hue turned
    // beyond 360 stops there and does not wrap to 0.
    newValue = std::clamp(newValue, 0, component == 0 ? 360 : 100);
    *stored[component] = static_cast<uint16_t>(newValue);
    unsigned short cr = 0;
    unsigned short y = 0;
    unsigned short cb = 0;
    // The outputs are passed as Cr, Y, Cb, which differs from the Y, Cb, Cr order of the message;
    // swapping them would compile without complaint.
    HSL_2_YCbCr(frame->borderHue, frame->borderSaturation, frame->borderLightness, &cr, &y, &cb);
    frame->borderY = y;
    frame->borderCb = cb;
    frame->borderCr = cr;
    return linkColorText(y, cb, cr);
}

void LinkManager::sendDVEShadowChangeMessage(const CRectangle* window, SlotNumber slot, unsigned short channel,
                                             unsigned char keyFrame) {
    if (window == nullptr)
        return;
    // Converts a copy, because processResetShadow passes the same window for several channels and
    // converting in place would convert it again for each one.
    CRectangle frameForm(*window);
    ConvertShadowForFrame(&frameForm);
    const QString value = QStringList{QString::number(frameForm.hpos), QString::number(frameForm.vpos),
                                      QString::number(frameForm.hsize), QString::number(frameForm.vsize)}
                              .join(QLatin1Char(','));
    DUZUtilities::FrameSetValue(linkDevice(slot, channel, keyFrame), QString::fromLatin1(prop::DVEB_ShadowWindow),
                                value);
}

void LinkManager::processShadowColorInternal(SlotNumber slot, unsigned short channel, unsigned char keyFrame,
                                             QVariant value, bool relative) {
    const QString color = getShadowColorString(slot, channel, keyFrame, value, relative);
    if (!color.isEmpty())
        DUZUtilities::FrameSetValue(linkDevice(slot, channel, keyFrame), QString::fromLatin1(prop::DVEB_ShadowColor),
                                    color);
}

void LinkManager::processBorderColorInternal(SlotNumber slot, unsigned short channel, unsigned char keyFrame,
                                             int component, QVariant value, bool relative) {
    const QString color = getBorderColorString(slot, channel, keyFrame, component, value, relative);
    if (!color.isEmpty())
        DUZUtilities::FrameSetValue(linkDevice(slot, channel, keyFrame), QString::fromLatin1(prop::DVEB_BorderColor),
                                    color);
}

// With relative set, value is still the level wanted on the given channel. It is turned into a
// difference so that linked channels keep their offsets from one another.
void LinkManager::processShadowColor(SlotNumber slot, unsigned short channel, unsigned char keyFrame, QVariant value,
                                     bool relative) {
    const DVEKeyFrameInfo* frame = linkKeyFrameRecord(slot, channel, keyFrame);
    if (frame == nullptr)
        return;
    openBatch();
    // With 40 stored and 55 wanted the change is 15. The given channel lands on 55 and a partner
    // at 20 moves to 35. This must be computed before the walk, whose first step overwrites
    // shadowLuma.
    const QVariant change = relative ? QVariant(value.toInt() - static_cast<int>(frame->shadowLuma)) : value;
    forEachLinkedChannel(
        slot, static_cast<unsigned char>(channel), keyFrame,
        [&](SlotNumber s, unsigned char c, unsigned char k) { processShadowColorInternal(s, c, k, change, relative); });
    closeBatch();
}

void LinkManager::processBorderColorKnob(SlotNumber slot, unsigned short channel, unsigned char keyFrame, int component,
                                         QVariant value, bool relative) {
    const DVEKeyFrameInfo* frame = linkKeyFrameRecord(slot, channel, keyFrame);
    if (frame == nullptr)
        return;
    openBatch();
    QVariant change = value;
    // The range check protects the array access. An unknown component goes on unchanged and is
    // rejected in getBorderColorString, so no colour is sent for it.
    if (relative && component >= 0 && component <= 2) {
        const uint16_t stored[] = {frame->borderHue, frame->borderSaturation, frame->borderLightness};
        change = QVariant(value.toInt() - static_cast<int>(stored[component]));
    }
    forEachLinkedChannel(slot, static_cast<unsigned char>(channel), keyFrame,
                         [&](SlotNumber s, unsigned char c, unsigned char k) {
                             processBorderColorInternal(s, c, k, component, change, relative);
                         });
    closeBatch();
}

// The wheel gives a complete colour, so partners receive the same one rather than a difference.
// The message goes out even for a channel whose record is missing; only the local update is
// skipped then.
void LinkManager::processBorderColorWheel(SlotNumber slot, unsigned short channel, unsigned char keyFrame, uint16_t y,
                                          uint16_t cb, uint16_t cr) {
    const QString color = linkColorText(y, cb, cr);
    openBatch();
    forEachLinkedChannel(
        slot, static_cast<unsigned char>(channel), keyFrame, [&](SlotNumber s, unsigned char c, unsigned char k) {
            if (DVEKeyFrameInfo* frame = linkKeyFrameRecord(s, c, k))
                frame->setBorderLevels(y, cb, cr);
            DUZUtilities::FrameSetValue(linkDevice(s, c, k), QString::fromLatin1(prop::DVEB_BorderColor), color);
        });
    closeBatch();
}

// Works on a converted copy of the shadow window and sends the result; the window in the record is
// not written here. The stored aspect is the one thing it may change.
void LinkManager::processKnobShadowInternal(SlotNumber slot, unsigned short channel, unsigned char keyFrame,
                                            int component, QVariant value, bool relative, bool lock) {
    const DVEKeyFrameInfo* frame = linkKeyFrameRecord(slot, channel, keyFrame);
    if (frame == nullptr)
        return;
    CRectangle r = linkShadowForGUI(*frame);
    const float aspect = frame->fShadowAspectRatio;
    int newValue = value.toInt();
    if (component == 0 || component == 1) {
        if (relative)
            newValue += linkShadowComponent(r, component);
        const auto size = static_cast<unsigned int>(std::clamp(newValue, kLinkShadowSizeMin, kLinkShadowSizeMax));
        if (component == 0)
            r.hsize = size;
        else
            r.vsize = size;
        // With the lock on, the other side follows from the stored aspect: a width of 160 at 1.6
        // gives a height of 100. AdjustTrackShadowSize then gets the pair, as the derived side has
        // not been held to the knob limits. Without the lock, the new shape becomes the aspect for
        // later locked turns.
        if (lock && aspect > 0.0f) {
            if (component == 0)
                r.vsize = static_cast<unsigned int>(std::max(0, DVENearest(r.hsize / static_cast<double>(aspect))));
            else
                r.hsize = static_cast<unsigned int>(std::max(0, DVENearest(r.vsize * static_cast<double>(aspect))));
            AdjustTrackShadowSize(&r, aspect);
        } else if (!lock) {
            updateShadowAspectRatio(slot, channel, keyFrame, r.hsize, r.vsize);
        }
    } else if (component == 2 || component == 3) {
        if (relative)
            newValue += linkShadowComponent(r, component);
        newValue = std::clamp(newValue, -kLinkShadowPosLimit, kLinkShadowPosLimit);
        if (component == 2)
            r.hpos = newValue;
        else
            r.vpos = newValue;
    } else {
        DebugPrintf("Failed setting shadow component %d", component);
        return;
    }
    sendDVEShadowChangeMessage(&r, slot, channel, keyFrame);
}

void LinkManager::processKnobShadow(SlotNumber slot, unsigned short channel, unsigned char keyFrame, int component,
                                    QVariant value, bool relative, bool lock) {
    const DVEKeyFrameInfo* frame = linkKeyFrameRecord(slot, channel, keyFrame);
    if (frame == nullptr)
        return;
    // As with the colours, the difference is taken against the given channel, in the operator's
    // form that processKnobShadowInternal adds it to. A knob set to 130 over a stored 120 moves
    // each linked channel by 10 from its own size.
    const QVariant change =
        relative ? QVariant(value.toInt() - linkShadowComponent(linkShadowForGUI(*frame), component)) : value;
    openBatch();
    forEachLinkedChannel(slot, static_cast<unsigned char>(channel), keyFrame,
                         [&](SlotNumber s, unsigned char c, unsigned char k) {
                             processKnobShadowInternal(s, c, k, component, change, relative, lock);
                         });
    closeBatch();
}

// Takes movements, not target values, so the same x, y and z can be applied to each channel
// without first forming a difference. A channel whose iShadowMode is 0 is left out, even when its
// partners move.
void LinkManager::processJoystickShadowInternal(SlotNumber slot, unsigned short channel, unsigned char keyFrame, int x,
                                                int y, int z) {
    const DVEKeyFrameInfo* frame = linkKeyFrameRecord(slot, channel, keyFrame);
    if (frame == nullptr || frame->iShadowMode == 0)
        return;
    CRectangle r = linkShadowForGUI(*frame);
    const CRectangle unchanged = r;
    const float aspect = frame->fShadowAspectRatio;
    if (x != 0 || y != 0) {
        r.hpos = std::clamp(r.hpos + x, -kLinkShadowPosLimit, kLinkShadowPosLimit);
        r.vpos = std::clamp(r.vpos + y, -kLinkShadowPosLimit, kLinkShadowPosLimit);
    }
    if (z != 0) {
        // The height leads and the width follows from the aspect. The sum is formed as a signed
        // number and held at 0, since a negative result would turn into a huge unsigned size.
        r.vsize = static_cast<unsigned int>(std::max(0, static_cast<int>(r.vsize) + z));
        r.hsize = static_cast<unsigned int>(std::max(0, DVENearest(r.vsize * static_cast<double>(aspect))));
        AdjustTrackShadowSize(&r, aspect);
    }
    // Pushing against a limit sends nothing: at 100 a further positive x is clamped back to 100
    // and the rectangle compares equal.
    if (r != unchanged)
        sendDVEShadowChangeMessage(&r, slot, channel, keyFrame);
}

void LinkManager::processJoystickShadow(SlotNumber slot, unsigned short channel, unsigned char keyFrame, int x, int y,
                                        int z) {
    const DVEKeyFrameInfo* frame = linkKeyFrameRecord(slot, channel, keyFrame);
    if (frame == nullptr || frame->iShadowMode == 0)
        return;
    openBatch();
    forEachLinkedChannel(
        slot, static_cast<unsigned char>(channel), keyFrame,
        [&](SlotNumber s, unsigned char c, unsigned char k) { processJoystickShadowInternal(s, c, k, x, y, z); });
    closeBatch();
}

// The window is given in the operator's form and sent as it is to the channel and its partners, so
// differences between their shadows disappear.
void LinkManager::processResetShadow(SlotNumber slot, unsigned short channel, unsigned char keyFrame, int hpos,
                                     int vpos, unsigned int hsize, unsigned int vsize) {
    const CRectangle window(hpos, vpos, hsize, vsize);
    updateShadowAspectRatio(slot, channel, keyFrame, hsize, vsize);
    openBatch();
    forEachLinkedChannel(
        slot, static_cast<unsigned char>(channel), keyFrame,
        [&](SlotNumber s, unsigned char c, unsigned char k) { sendDVEShadowChangeMessage(&window, s, c, k); });
    closeBatch();
}

int LinkManager::ClearKeyFrame(SlotNumber slot, unsigned short channel, unsigned char keyFrame) {
    openBatch();
    forEachLinkedChannel(
        slot, static_cast<unsigned char>(channel), keyFrame, [](SlotNumber s, unsigned char c, unsigned char k) {
            DUZUtilities::FrameSetValue(linkDevice(s, c, k), QString::fromLatin1(prop::DVEE_ClearKeyframe),
                                        QVariant(static_cast<int>(k)));
        });
    // The ratios were measured on the windows before the clear, so they are dropped with it.
    // CalcLinkRatios has to run again before linked windows can follow a new relation.
    ResetLinkRatios();
    closeBatch();
    return 0;
}

// The given channel is started without a look at where it stands. A partner is addressed by the
// key frame it stands at: when running towards key frame 2 those active at 1 are sent, and one
// with no record reports 0 and is passed over.
int LinkManager::HandleDVERunButton(SlotNumber slot, unsigned char channel, unsigned char keyFrame,
                                    bool towardKeyFrame2, int target) {
    openBatch();
    Send_DVE_EFFECT_ATRN(slot, channel, keyFrame, target);
    if (linkIsLinked(slot, channel)) {
        // Only the linked channels standing at the other key frame move.
        const unsigned char from = towardKeyFrame2 ? 1 : 2;
        for (const LinkChannel& other : kLinkOrder) {
            if ((other.slot == slot && other.channel == channel) || !linkIsLinked(other.slot, other.channel))
                continue;
            if (GetActiveKeyFrame(other.slot, other.channel) == from)
                Send_DVE_EFFECT_ATRN(other.slot, other.channel, from, target);
        }
    }
    closeBatch();
    return 0;
}

// The selection lives in the channel record and decides which key frame forEachLinkedChannel uses
// for partners, so linked channels are switched together. An unlinked channel changes only its
// record and sends no message.
int LinkManager::SetGUISelectedKeyFrame(SlotNumber slot, unsigned short channel, unsigned char keyFrame) {
    const auto card = static_cast<unsigned char>(channel);
    if (!linkIsLinked(slot, card)) {
        if (CardDVEChannelInfo* record = linkChannelRecord(slot, card))
            record->selectedKeyFrame = keyFrame;
        return 0;
    }
    for (const LinkChannel& linked : kLinkOrder) {
        CardDVEChannelInfo* record = linkChannelRecord(linked.slot, linked.channel);
        if (record == nullptr || !linkIsLinked(linked.slot, linked.channel))
            continue;
        // Key frame 2 cannot be selected sensibly on a channel holding one key frame, so its total
        // is raised to 2 first. The message has to precede the assignment below, as it is
        // addressed with the key frame selected until now.
        if (keyFrame == 2 && record->keyFrameTotal <= 1)
            Send_DVE_EFFECT_CHANGE_KEYFRAME_TOTAL(linked.slot, linked.channel, record->selectedKeyFrame, 2);
        record->selectedKeyFrame = keyFrame;
    }
    return 0;
}

int LinkManager::SetKeyFrameTotal(SlotNumber slot, unsigned short channel, unsigned char keyFrame,
                                  unsigned char total) {
    openBatch();
    forEachLinkedChannel(slot, static_cast<unsigned char>(channel), keyFrame,
                         [total](SlotNumber s, unsigned char c, unsigned char k) {
                             Send_DVE_EFFECT_CHANGE_KEYFRAME_TOTAL(s, c, k, total);
                         });
    closeBatch();
    return 0;
}

// Sends the same value to the given channel and its partners. With batch false no COMM message is
// sent, which leaves the bracketing to the caller.
int LinkManager::UpdateGenericKFMode(SlotNumber slot, unsigned short channel, unsigned char keyFrame,
                                     const QString& property, const QVariant& value, bool batch) {
    if (batch)
        openBatch();
    forEachLinkedChannel(slot, static_cast<unsigned char>(channel), keyFrame,
                         [&](SlotNumber s, unsigned char c, unsigned char k) {
                             DUZUtilities::FrameSetValue(linkDevice(s, c, k), property, value);
                         });
    if (batch)
        closeBatch();
    return 0;
}

int LinkManager::UpdateKFSettings(SlotNumber slot, unsigned short channel, unsigned char keyFrame,
                                  const QString& property, const QVariant& value, const QVariant& minimum,
                                  const QVariant& maximum, bool relative, bool batch) {
    // The present setting is read before the first send and subtracted from the wanted value: 2.5
    // wanted over 2.0 passes on 0.5. The partners receive that difference together with the limits
    // and the relative flag, not the given channel's value.
    const QVariant change =
        relative ? QVariant(value.toDouble() - GetDVEGenericKFSetting(slot, channel, keyFrame, property).toDouble())
                 : value;
    if (batch)
        openBatch();
    forEachLinkedChannel(slot, static_cast<unsigned char>(channel), keyFrame,
                         [&](SlotNumber s, unsigned char c, unsigned char k) {
                             SendDVEGenericKFSetting(s, c, k, property, change, minimum, maximum, relative);
                         });
    if (batch)
        closeBatch();
    return 0;
}

// Same scheme as UpdateKFSettings, but reading and sending through the colour accessors, and with
// the batch opened on each call.
int LinkManager::UpdateColorSettings(SlotNumber slot, unsigned short channel, unsigned char keyFrame,
                                     const QString& property, const QVariant& value, const QVariant& minimum,
                                     const QVariant& maximum, bool relative) {
    const QVariant change =
        relative ? QVariant(value.toDouble() - GetDVEColorSetting(slot, channel, keyFrame, property).toDouble())
                 : value;
    openBatch();
    forEachLinkedChannel(slot, static_cast<unsigned char>(channel), keyFrame,
                         [&](SlotNumber s, unsigned char c, unsigned char k) {
                             SendDVEColorSetting(s, c, k, property, change, minimum, maximum, relative);
                         });
    closeBatch();
    return 0;
}

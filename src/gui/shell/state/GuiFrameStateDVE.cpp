/*
 * Gives access to the DVE channel records held in GuiFrameState and to the bit mask of channel
 * links. Positions are checked before they become array indexes or a bit number. One outside the
 * range yields null or false, or leaves the mask unchanged, so callers must test a pointer before
 * using it. Writing through a returned pointer changes the shared record itself.
 */
#include "gui/shell/state/GuiFrameState.h"

#include "foundation/Debug.h"

namespace {

constexpr int kFirstDVESlot = 9;

bool DVEChannelValid(SlotNumber slot, unsigned char channel) {
    return (slot == kFirstDVESlot || slot == kFirstDVESlot + 1) && channel >= 1 && channel <= GuiFrameState::kChannels;
}

// The channel's bit in the link mask: slot 9 channels 1-2 are bits 0-1, slot 10 bits 2-3.
unsigned int DVELinkBit(SlotNumber slot, unsigned char channel) {
    // Slot 10, channel 1 gives (10 - 9) * 2 + 1 - 1 = 2, so the mask value is 4. Callers check the
    // position first, since a slot below 9 would make the shift count negative, which is
    // undefined.
    return 1U << ((slot - kFirstDVESlot) * GuiFrameState::kChannels + channel - 1);
}

} // namespace

CardDVEChannelInfo* GuiFrameState::getDVEMapPointer(SlotNumber slot, unsigned char channel) {
    return DVEChannelValid(slot, channel) ? &m_dveChannels[slot - kFirstDVESlot][channel - 1] : nullptr;
}

// Both arguments count from 0 here: card 0, channel 1 is the record that getDVEMapPointer finds
// for slot 9, channel 2.
CardDVEChannelInfo* GuiFrameState::getDVEMapPointerUseIndex(signed char card, unsigned char channel) {
    return card >= 0 && card < kDVECards && channel < kChannels ? &m_dveChannels[card][channel] : nullptr;
}

DVEKeyFrameInfo* GuiFrameState::getDVEKeyFramePointer(SlotNumber slot, unsigned char channel, unsigned char keyFrame) {
    CardDVEChannelInfo* record = getDVEMapPointer(slot, channel);
    return record != nullptr && keyFrame >= 1 && keyFrame <= 2 ? &record->keyFrames[keyFrame - 1] : nullptr;
}

bool GuiFrameState::IsLinked(SlotNumber slot, unsigned char channel) {
    return DVEChannelValid(slot, channel) && (m_uDVELinkInfo & DVELinkBit(slot, channel)) != 0;
}

bool GuiFrameState::AreDVEChnlLinked(SlotNumber slotA, unsigned char channelA, SlotNumber slotB,
                                     unsigned char channelB) {
    return DVEChannelValid(slotA, channelA) && IsLinked(slotB, channelB);
}

void GuiFrameState::LinkDVEChnls(SlotNumber slotA, unsigned char channelA, SlotNumber slotB, unsigned char channelB) {
    UpdateDVEChnlLinkInfo(slotA, channelA, slotB, channelB, true);
}

void GuiFrameState::UnlinkDVEChnls(SlotNumber slotA, unsigned char channelA, SlotNumber slotB,
                                   unsigned char channelB) {
    UpdateDVEChnlLinkInfo(slotA, channelA, slotB, channelB, false);
}

void GuiFrameState::UpdateDVEChnlLinkInfo(SlotNumber slotA, unsigned char channelA, SlotNumber slotB,
                                          unsigned char channelB, bool link) {
    // Both positions must be valid, although only the bit of slotB's channel is changed.
    if (!DVEChannelValid(slotA, channelA) || !DVEChannelValid(slotB, channelB))
        return;
    if (link)
        m_uDVELinkInfo |= DVELinkBit(slotB, channelB);
    else
        m_uDVELinkInfo &= ~DVELinkBit(slotB, channelB);
}

bool GuiFrameState::GetDVEChannelXPTOutput(SlotNumber slot, int channel, XPTOutput* output) {
    // Tested as an int because the cast below would turn 257 into 1. On false, *output keeps its
    // old value.
    if (channel < 1 || channel > kChannels || output == nullptr)
        return false;
    const CardDVEChannelInfo* record = getDVEMapPointer(slot, static_cast<unsigned char>(channel));
    if (record == nullptr)
        return false;
    *output = static_cast<XPTOutput>(record->iAssignment);
    return true;
}

/*
 * Keeps the stored state of the DVE channels in slots 9 and 10 in step with reported property
 * changes, and answers lookups and link queries on it. A report enters through
 * UpdateDVECardSetting, which turns the device text into slot, channel and key frame, stores
 * channel-wide values itself and hands key-frame values to UpdateDVEKeyFrameInfo. The Store
 * helpers write a field and tell in the same step whether it changed. That answer decides whether
 * a shot-box association or the last recalled memory is voided. Channels and key frames count from
 * 1 in reports and from 0 in the arrays.
 */
#include "gui/state/GuiFrameState.h"

#include "foundation/ColorConversions.h"
#include "foundation/Debug.h"
#include "foundation/PropertyNames.h"
#include "foundation/XPTTranslation.h"
#include "gui/controls/DVEShadowGeometry.h"
#include "gui/state/InputWindowGeometry.h"

#include <QDebug>

namespace {

// Slots 9 and 10 become rows 0 and 1 of m_dveChannels by subtracting this value.
constexpr int kFirstDVESlot = 9;

// Gate for the array indexes and the link shift below: both subtract from slot and channel, so a
// slot of 8 or a channel of 0 must be turned away first.
bool DVEChannelValid(SlotNumber slot, unsigned char channel) {
    return (slot == kFirstDVESlot || slot == kFirstDVESlot + 1) && channel >= 1 && channel <= GuiFrameState::kChannels;
}

// The channel's bit in the link mask: slot 9 channels 1-2 are bits 0-1, slot 10 bits 2-3.
unsigned int DVELinkBit(SlotNumber slot, unsigned char channel) {
    // Slot 10, channel 1 gives 1 * 2 + 1 - 1 = 2, so the mask is 4. The caller must have checked
    // the pair with DVEChannelValid, since a negative shift is undefined.
    return 1U << ((slot - kFirstDVESlot) * GuiFrameState::kChannels + channel - 1);
}

} // namespace

// Takes the slot and channel as reported; slot 10, channel 2 yields m_dveChannels[1][1]. The
// pointer refers into this object's own array, so the caller must not delete it, and a pair
// outside the range gives null.
CardDVEChannelInfo* GuiFrameState::getDVEMapPointer(SlotNumber slot, unsigned char channel) {
    return DVEChannelValid(slot, channel) ? &m_dveChannels[slot - kFirstDVESlot][channel - 1] : nullptr;
}

// Unlike getDVEMapPointer, both arguments are zero-based here: card 0 is slot 9 and channel 0 is
// the first channel. The card is signed, so a negative index has to be refused explicitly.
CardDVEChannelInfo* GuiFrameState::getDVEMapPointerUseIndex(signed char card, unsigned char channel) {
    return card >= 0 && card < kDVECards && channel < kChannels ? &m_dveChannels[card][channel] : nullptr;
}

// Key frames are numbered 1 and 2. Null comes back for another number as well as for a slot or
// channel that getDVEMapPointer refuses.
DVEKeyFrameInfo* GuiFrameState::getDVEKeyFramePointer(SlotNumber slot, unsigned char channel, unsigned char keyFrame) {
    CardDVEChannelInfo* record = getDVEMapPointer(slot, channel);
    return record != nullptr && keyFrame >= 1 && keyFrame <= 2 ? &record->keyFrames[keyFrame - 1] : nullptr;
}

// The validity check must stay on the left, because it keeps DVELinkBit from shifting by an amount
// out of range.
bool GuiFrameState::IsLinked(SlotNumber slot, unsigned char channel) {
    return DVEChannelValid(slot, channel) && (m_uDVELinkInfo & DVELinkBit(slot, channel)) != 0;
}

// The mask holds one bit per channel and no partner, so channel A only has to be valid and the
// answer is read from the bit of channel B.
bool GuiFrameState::AreDVEChnlLinked(SlotNumber slotA, unsigned char channelA, SlotNumber slotB,
                                     unsigned char channelB) {
    return DVEChannelValid(slotA, channelA) && IsLinked(slotB, channelB);
}

void GuiFrameState::LinkDVEChnls(SlotNumber slotA, unsigned char channelA, SlotNumber slotB, unsigned char channelB) {
    UpdateDVEChnlLinkInfo(slotA, channelA, slotB, channelB, true);
}

void GuiFrameState::UnlinkDVEChnls(SlotNumber slotA, unsigned char channelA, SlotNumber slotB, unsigned char channelB) {
    UpdateDVEChnlLinkInfo(slotA, channelA, slotB, channelB, false);
}

// Both ends must be valid, yet just the bit of channel B changes. Linking slot 9 channel 1 with
// slot 10 channel 2 sets bit 3, which adds 8 to the mask; the bit of slot 9 channel 1 stays as it
// was.
void GuiFrameState::UpdateDVEChnlLinkInfo(SlotNumber slotA, unsigned char channelA, SlotNumber slotB,
                                          unsigned char channelB, bool link) {
    if (!DVEChannelValid(slotA, channelA) || !DVEChannelValid(slotB, channelB))
        return;
    if (link)
        m_uDVELinkInfo |= DVELinkBit(slotB, channelB);
    else
        m_uDVELinkInfo &= ~DVELinkBit(slotB, channelB);
}

bool GuiFrameState::GetDVEChannelXPTOutput(SlotNumber slot, int channel, XPTOutput* output) {
    // The range is checked while the channel is still an int, because the cast to unsigned char
    // below would turn 257 into 1. The output is written only when true is returned.
    if (channel < 1 || channel > kChannels || output == nullptr)
        return false;
    const CardDVEChannelInfo* record = getDVEMapPointer(slot, static_cast<unsigned char>(channel));
    if (record == nullptr)
        return false;
    *output = static_cast<XPTOutput>(record->iAssignment);
    return true;
}

namespace {

constexpr int kDVEUnassigned = CardDVEChannelInfo::kNotAssigned;

// Stores the value; true when it differs from the one stored.
template <class T> bool StoreDVEValue(T& field, T value) {
    // Needs nothing but operator== of the type, so strings, flags and numbers share it. Both
    // arguments must have the same type T, which is why callers cast first.
    const bool differs = !(field == value);
    field = value;
    return differs;
}

// Whether a number of hundredths can be truncated to an int; false for no number and for an infinity.
bool HundredthsFitInt(double hundredths) {
    // The bounds are open because truncation drops the fraction: 2147483647.9 still becomes
    // 2147483647. Not-a-number fails both comparisons.
    return hundredths > -2147483649.0 && hundredths < 2147483648.0;
}

// Stores the value as reported; changes below one hundredth do not count. A value whose hundredths do not fit an
// int (no number, an infinity, or beyond some twenty million) is refused and the field keeps its value: it could be
// neither held in the field nor compared.
template <class T> bool StoreDVEFraction(T& field, const QString& text) {
    // Text that is no number reads as 0 and is stored as 0.
    const double value = text.toDouble();
    if (!HundredthsFitInt(value * 100))
        return false;
    const T stored = static_cast<T>(value);
    // Checked again after narrowing, since rounding can push the value over the edge. With a float
    // field, 21474836.47 passes the first check, is held as 21474836, and its product with 100
    // rounds to 2147483648.
    if (!HundredthsFitInt(static_cast<double>(stored * 100)))
        return false;
    // From 0.751 to 0.754 both sides truncate to 75, so no change is reported although the new
    // value is stored; from 0.751 to 0.762 it is 75 against 76.
    const bool differs = static_cast<int>(field * 100) != static_cast<int>(stored * 100);
    field = stored;
    return differs;
}

// The cast to the field's type comes before the comparison, so the old and new values are compared
// in the form they are stored in. Text that is no integer counts as 0.
template <class T> bool StoreDVENumber(T& field, const QString& value) {
    return StoreDVEValue(field, static_cast<T>(value.toInt()));
}

// Ties a property name to the code that stores it. The lambdas in the table capture nothing, which
// lets them convert to this plain function pointer; the result is true when the stored value
// changed.
struct KeyFrameValueRow {
    const char* property;
    bool (*store)(DVEKeyFrameInfo&, const QString&);
};

// clang-format off
const KeyFrameValueRow kKeyFrameValues[] = {
    {prop::DVEV_Brightness, [](DVEKeyFrameInfo& k, const QString& v) { return StoreDVENumber(k.video.brightness, v); }},
    {prop::DVEV_Contrast, [](DVEKeyFrameInfo& k, const QString& v) { return StoreDVENumber(k.video.contrast, v); }},
    {prop::DVEV_RedBright, [](DVEKeyFrameInfo& k, const QString& v) { return StoreDVENumber(k.video.redBrightness, v); }},
    {prop::DVEV_GreenBright, [](DVEKeyFrameInfo& k, const QString& v) { return StoreDVENumber(k.video.greenBrightness, v); }},
    {prop::DVEV_BlueBright, [](DVEKeyFrameInfo& k, const QString& v) { return StoreDVENumber(k.video.blueBrightness, v); }},
    {prop::DVEV_RedContrast, [](DVEKeyFrameInfo& k, const QString& v) { return StoreDVENumber(k.video.redContrast, v); }},
    {prop::DVEV_GreenContrast, [](DVEKeyFrameInfo& k, const QString& v) { return StoreDVENumber(k.video.greenContrast, v); }},
    {prop::DVEV_BlueContrast, [](DVEKeyFrameInfo& k, const QString& v) { return StoreDVENumber(k.video.blueContrast, v); }},
    {prop::DVEV_Hue, [](DVEKeyFrameInfo& k, const QString& v) { return StoreDVENumber(k.video.hue, v); }},
    {prop::DVEV_Saturation, [](DVEKeyFrameInfo& k, const QString& v) { return StoreDVENumber(k.video.saturation, v); }},
    {prop::DVEV_MonoMode, [](DVEKeyFrameInfo& k, const QString& v) { return StoreDVENumber(k.video.monoMode, v); }},
    {prop::DVEV_InvertMode, [](DVEKeyFrameInfo& k, const QString& v) { return StoreDVENumber(k.video.invertMode, v); }},
    {prop::DVEV_Gamma, [](DVEKeyFrameInfo& k, const QString& v) { return StoreDVEFraction(k.video.gamma, v); }},
    {prop::DVEKF_AdvHVFlip, [](DVEKeyFrameInfo& k, const QString& v) {
         // The window keeps a flip mode of its own, so it is set from the field on each report,
         // also when the number is unchanged.
         const bool differs = StoreDVENumber(k.iFlipMode, v);
         k.window.setDVEImageFlipMode(static_cast<eDVEFlipMode>(k.iFlipMode));
         return differs;
     }},
    {prop::DVEKF_AdvHVFrzMode, [](DVEKeyFrameInfo& k, const QString& v) { return StoreDVEValue(k.bFreezeMode, v.toInt() != 0); }},
    {prop::DVEKF_AdvHVStbMode, [](DVEKeyFrameInfo& k, const QString& v) { return StoreDVENumber(k.iStrobeMode, v); }},
    {prop::DVEKF_AdvHVStbRate, [](DVEKeyFrameInfo& k, const QString& v) { return StoreDVEValue(k.uStrobeRate, v.toUInt()); }},
    {prop::DVEKF_Opacity, [](DVEKeyFrameInfo& k, const QString& v) { return StoreDVEFraction(k.fOpacity, v); }},
    {prop::DVEB_BorderMode, [](DVEKeyFrameInfo& k, const QString& v) { return StoreDVENumber(k.iBorderMode, v); }},
    {prop::DVEB_BorderUnits, [](DVEKeyFrameInfo& k, const QString& v) { return StoreDVENumber(k.iBorderUnits, v); }},
    {prop::DVEB_BorderWidth, [](DVEKeyFrameInfo& k, const QString& v) { return StoreDVEFraction(k.fBorderWidth, v); }},
    {prop::DVEB_ShadowMode, [](DVEKeyFrameInfo& k, const QString& v) { return StoreDVENumber(k.iShadowMode, v); }},
    {prop::DVEB_ShadowOpacity, [](DVEKeyFrameInfo& k, const QString& v) { return StoreDVEFraction(k.fShadowOpacity, v); }},
    {prop::DVEB_ShadowEdgeWidth, [](DVEKeyFrameInfo& k, const QString& v) { return StoreDVEValue(k.uShadowEdgeWidth, v.toUInt()); }},
};
// clang-format on

// Y, Cb and Cr of a colour, or nothing when the text holds fewer than three numbers.
bool ReadDVEColor(const QString& value, uint16_t* y, uint16_t* cb, uint16_t* cr) {
    // Empty parts are skipped, so repeated spaces between the numbers do no harm. Parts after the
    // third are ignored, and the outputs stay untouched when fewer than three are found.
    const QStringList parts = value.split(' ', Qt::SkipEmptyParts);
    if (parts.size() < 3)
        return false;
    *y = static_cast<uint16_t>(parts[0].toInt());
    *cb = static_cast<uint16_t>(parts[1].toInt());
    *cr = static_cast<uint16_t>(parts[2].toInt());
    return true;
}

} // namespace

// Applies one property to one key frame. Both flags start as true and the branches lower them:
// handled tells whether the property was taken, changed whether the stored state differs. Plain
// values go through the table, while colours and windows need several numbers from one text and
// have their own branches.
void GuiFrameState::UpdateDVEKeyFrameInfo(SlotNumber slot, unsigned char channel, unsigned char keyFrame,
                                          DVEKeyFrameInfo* frame, QString property, QString value, bool* handled,
                                          bool* changed) {
    *handled = true;
    *changed = true;
    // The caller passes null when the device names a key frame other than 1 or 2.
    if (frame == nullptr) {
        *handled = false;
        *changed = false;
        return;
    }
    const KeyFrameValueRow* row = nullptr;
    for (const KeyFrameValueRow& candidate : kKeyFrameValues)
        if (property == QLatin1String(candidate.property))
            row = &candidate;
    // A row sets changed alone, so a number refused by StoreDVEFraction still counts as handled.
    if (row != nullptr) {
        *changed = row->store(*frame, value);
    } else if (property == prop::DVEB_BorderColor || property == prop::DVEB_ShadowColor) {
        const bool border = property == prop::DVEB_BorderColor;
        uint16_t y = 0;
        uint16_t cb = 0;
        uint16_t cr = 0;
        if (ReadDVEColor(value, &y, &cb, &cr)) {
            // References pick the border or the shadow fields once, so the comparison below serves
            // both colours.
            uint16_t& storedY = border ? frame->borderY : frame->shadowY;
            uint16_t& storedCb = border ? frame->borderCb : frame->shadowCb;
            uint16_t& storedCr = border ? frame->borderCr : frame->shadowCr;
            if (storedY == y && storedCb == cb && storedCr == cr) {
                *handled = false;
                *changed = false;
            } else if (border) {
                frame->setBorderLevels(y, cb, cr);
            } else {
                storedY = y;
                storedCb = cb;
                storedCr = cr;
                // The shadow luma is derived from Y, so it has to be recomputed whenever a new Y
                // is stored.
                frame->shadowLuma = CalcShadowLuma(y);
            }
        }
    } else if (property == prop::DVEB_ShadowWindow) {
        const QStringList parts = value.split(' ', Qt::SkipEmptyParts);
        if (parts.size() >= 4) {
            // The last two numbers are read as unsigned, so a negative one there becomes 0, while
            // the first two may be negative.
            const CRectangle window(parts[0].toInt(), parts[1].toInt(), parts[2].toUInt(), parts[3].toUInt());
            *changed = window != frame->shadowWindow;
            frame->shadowWindow = window;
        }
    } else if (property == prop::DVEW_Window) {
        // Empty fields are kept here, unlike in the space-separated texts, because the fields are
        // told apart by position. At least 18 are needed before UpdateWindowProperty may take
        // them.
        QStringList fields = value.split(',');
        if (fields.size() < 18) {
            qDebug("DVE Window message value parse error");
            *handled = false;
            *changed = false;
        } else {
            *handled = UpdateWindowProperty(fields, frame->window, frame->appliedWindow, m_outputFormat, m_outputFormat,
                                            *changed);
        }
    } else {
        *changed = false;
    }
    // A key frame recalled from a shot-box button no longer matches it once a value differs. With
    // button 5, a brightness going from 10 to 12 voids the association, while a repeated 12 does
    // not.
    if (*handled && *changed && frame->shotBoxButton != 0) {
        qDebug("DVE KeyFrame updated due to \"%s\", must void association with shot-box button #%d",
                    property.toStdString().c_str(), frame->shotBoxButton);
        // Without the DVE menu the button number is kept. With it, the number is cleared before
        // the notification, so a later change finds 0 and does not void again.
        if (screenExists(kMenuDVE)) {
            frame->shotBoxButton = 0;
            voidShotBoxAssociation(static_cast<unsigned char>(slot), channel, keyFrame);
        }
    }
}

// Entry point for one reported property. The prefix of the name selects the group, and handled
// stays false when the device cannot be resolved. Branches that leave early skip the voiding of
// the last memory at the end, so an early return also says that the report does not alter what was
// recalled.
void GuiFrameState::UpdateDVECardSetting(QString device, QString property, QString value, bool* handled) {
    *handled = false;
    bool clear = false;
    ModuleType module = MODULE_NONE;
    int slotNumber = 0;
    int channelNumber = 0;
    int keyFrameNumber = 1;
    if (ConvertDeviceToDVEParams(device, &module, &slotNumber, &channelNumber, &keyFrameNumber) != SYS_OK ||
        (slotNumber != kFirstDVESlot && slotNumber != kFirstDVESlot + 1)) {
        qDebug(" ConvertDeviceToDVEParams failed");
        return;
    }
    const SlotNumber slot{slotNumber};
    const auto channel = static_cast<unsigned char>(channelNumber);
    // Tested on the int and not on the narrowed channel, since 257 would otherwise pass as channel
    // 1.
    CardDVEChannelInfo* record =
        channelNumber >= 1 && channelNumber <= kChannels ? getDVEMapPointer(slot, channel) : nullptr;
    if (record == nullptr) {
        qDebug("getDVEMapPointer returned 0");
        return;
    }
    const auto keyFrame = static_cast<unsigned char>(keyFrameNumber);
    // May be null while the record is valid. Channel-wide properties do not need a key frame, and
    // UpdateDVEKeyFrameInfo copes with null.
    DVEKeyFrameInfo* frame =
        keyFrameNumber == 1 || keyFrameNumber == 2 ? &record->keyFrames[keyFrameNumber - 1] : nullptr;
    // Zero when the value is not an integer, as with a name; the branches that expect text read
    // the value itself.
    const int number = value.toInt();
    if (property.startsWith(prop::DVE_)) {
        *handled = true;
        if (property == prop::DVE_Name) {
            clear = StoreDVEValue(record->sName, value);
        } else if (property == prop::DVE_Assign) {
            record->iAssignment = number;
            // The other channel of the same card. It cannot be null, as the slot has been checked
            // and the channel is 1 or 2.
            const CardDVEChannelInfo* other = getDVEMapPointer(slot, channel == 1 ? 2 : 1);
            const QString slotText = QString::number(slotNumber);
            // The lost-card error belongs to the slot, which both channels share. An assigned
            // channel posts or removes it by the slot's state; an unassigned one removes it only
            // if the other channel is unassigned too, so releasing channel 1 keeps the error while
            // channel 2 still uses the card.
            if (number != kDVEUnassigned)
                getSlotState(slot) == 0 ? postError(FrameErrorNumber::DVECardLost, slotText)
                                        : removeError(FrameErrorNumber::DVECardLost, slotText);
            else if (other->iAssignment == kDVEUnassigned)
                removeError(FrameErrorNumber::DVECardLost, slotText);
        } else {
            return;
        }
    } else if (property.startsWith(prop::DVEE_)) {
        *handled = true;
        // A total outside 0 to 2 matches no branch and ends in the last else: handled, but nothing
        // stored.
        if (property == prop::DVEE_ChangeKeyframeTotal && number >= 0 && number <= 2) {
            clear = StoreDVEValue(record->keyFrameTotal, static_cast<uint8_t>(number));
        } else if (property == prop::DVEE_SetKeyframe && number >= 0 && number <= 2) {
            // Selecting a key frame changes no setting, so the return keeps the last memory.
            record->activeKeyFrame = static_cast<uint8_t>(number);
            return;
        } else if (property == prop::DVEE_ClearKeyframe) {
            *handled = frame != nullptr;
            return;
        } else if (property == prop::DVEE_RunFrzMode) {
            clear = StoreDVEValue(record->bRunFreezeMode, number != 0);
        } else if (property == prop::DVEE_Motion) {
            clear = StoreDVEValue(record->iMotion, number);
        } else if (property == prop::DVEE_Arm) {
            record->bArmed = number != 0;
            return;
        } else if (property == prop::DVEE_TBar_IgnoreME) {
            // "2 1" stores 2 as the M/E and turns ignore on. With fewer than two numbers both
            // fields keep their values.
            const QStringList parts = value.split(' ', Qt::SkipEmptyParts);
            if (parts.size() >= 2) {
                record->iTBarME = parts[0].toInt();
                record->bTBarIgnore = parts[1].toInt() != 0;
            }
            return;
        } else {
            return;
        }
    } else if (property == prop::DVEW_Window || property.startsWith(prop::DVEB_) || property.startsWith(prop::DVEV_)) {
        UpdateDVEKeyFrameInfo(slot, channel, keyFrame, frame, property, value, handled, &clear);
    } else if (property.startsWith(prop::DVEKF_)) {
        *handled = true;
        // These four belong to the channel and not to a key frame, and they leave the last memory
        // valid. Other names with this prefix go to the key frame.
        if (property == prop::DVEKF_AdvSharpness)
            record->sharpness = static_cast<int16_t>(number);
        else if (property == prop::DVEKF_AdvFLicker)
            record->flicker = static_cast<int16_t>(number);
        else if (property == prop::DVEKF_AdvDeinterlace)
            record->iDeinterlace = number;
        else if (property == prop::DVEKF_AdvMotionThreshold)
            record->iMotionThreshold = number;
        else
            UpdateDVEKeyFrameInfo(slot, channel, keyFrame, frame, property, value, handled, &clear);
    } else if (property == prop::DVEM_LastMem) {
        // "12|Left|Right" gives the number 12 and the name "Left|Right". A value without a bar is
        // left unhandled.
        if (value.contains('|')) {
            // The description is the last field: all of it after the first bar.
            record->iLastMemoryNumber = value.section('|', 0, 0).toInt();
            record->sLastMemoryName = value.section('|', 1);
            *handled = true;
        }
        // Returns before the voiding below, which would otherwise be able to undo the memory just
        // recorded.
        return;
    }
    // A reported change of the channel's settings breaks the memory it was recalled from.
    if (clear)
        record->voidLastMemory();
}

#pragma once

#include "foundation/FrameEnums.h"

#include <QString>
#include <QVariant>

#include <cstdint>
#include <functional>

class CMaskWrapperScaled;
class CRectangle;

// The geometric relation of one linked DVE channel (the master) to the next linked one (the slave): size ratios and
// position offsets in units of the master's size, taken from the centre-based output windows.
struct tag_sLinkRatios {
    float fHSizeRatio = 1.0f;
    float fVSizeRatio = 1.0f;
    float fHPosRatio = 0.0f;
    float fVPosRatio = 0.0f;
};

// Whether the DVE card of that slot runs (its front-card state is ready): a channel of a card that stopped takes
// nothing, and takes no part in a link.
bool DVECardRunning(SlotNumber slot);
// The window wrapper of key frame 1 or 2 of a cached DVE channel; null without a record or for another key frame.
CMaskWrapperScaled* GetMaskWrapper(SlotNumber slot, unsigned char channel, unsigned char keyFrame);
// The channel's selected (edited) and active key frame; 0 without a cached record.
unsigned char GetSelectedKeyFrame(SlotNumber slot, unsigned char channel);
unsigned char GetActiveKeyFrame(SlotNumber slot, unsigned char channel);
// Sends the key frame's window as "DVEW_Window"; nothing without a wrapper.
void Send_DVE_WINDOW_PROPERTY(SlotNumber slot, unsigned char channel, unsigned char keyFrame);
// The effect commands of one channel, without a bracket.
int Send_DVE_EFFECT_CHANGE_KEYFRAME_TOTAL(SlotNumber slot, unsigned short channel, unsigned char keyFrame,
                                          unsigned char total);
int Send_DVE_EFFECT_ATRN(SlotNumber slot, unsigned char channel, unsigned char keyFrame, int target);
// Keeps width / height as the key frame's shadow aspect ratio; nothing for a zero size or without a record.
void updateShadowAspectRatio(SlotNumber slot, unsigned short channel, unsigned char keyFrame, unsigned int width,
                             unsigned int height);
// A reported shadow window whose sizes the key frame's aspect ratio does not give (a size step kept to the ratio
// comes back rounded and still fits) becomes the ratio that the aspect lock keeps.
void followReportedShadowAspect(SlotNumber slot, unsigned short channel, unsigned char keyFrame);

// Keeps the four DVE channels that the operator linked in step. Channels are walked in link order (9, 1), (9, 2),
// (10, 1), (10, 2); a window change of one is carried to the others through the link ratios, and border, shadow and
// colour changes reach every linked channel alike. The only state is the ratio table: channel state lives in the
// GUI cache, which these operations read and, where said, write, and every change goes to the frame as triples,
// grouped by the ("", "COMM", "1") ... ("", "COMM", "0") bracket. One object for the program, GUI thread only.
class LinkManager {
public:
    static LinkManager* Instance();
    virtual ~LinkManager() = default;
    LinkManager(const LinkManager&) = delete;
    LinkManager& operator=(const LinkManager&) = delete;

    int ResetLinkRatios();
    // The channel's position among the linked channels; 0 for the first and for a channel not linked.
    unsigned char GetLinkRatioIndex(SlotNumber slot, unsigned char channel);
    // 0 with the outputs set, or -9999 (the end of the chain) with the outputs untouched.
    int GetNextLinkedChannelAndSlot(SlotNumber slot, unsigned char channel, SlotNumber* outSlot,
                                    unsigned char* outChannel);
    int GetPreviousLinkedChannelAndSlot(SlotNumber slot, unsigned char channel, SlotNumber* outSlot,
                                        unsigned char* outChannel);
    int CalcLinkRatio(SlotNumber masterSlot, unsigned char masterChannel, SlotNumber slaveSlot,
                      unsigned char slaveChannel, tag_sLinkRatios* ratios);
    int CalcLinkRatios();
    int UpdateSlaveWinProp(SlotNumber masterSlot, unsigned char masterChannel, unsigned char masterKeyFrame,
                           SlotNumber slaveSlot, unsigned char slaveChannel, unsigned char slaveKeyFrame,
                           const tag_sLinkRatios& ratios);
    int UpdateMasterWinProp(SlotNumber masterSlot, unsigned char masterChannel, unsigned char masterKeyFrame,
                            SlotNumber slaveSlot, unsigned char slaveChannel, unsigned char slaveKeyFrame,
                            const tag_sLinkRatios& ratios);
    // The channel's window and the recomputed windows of its linked channels, as one batch.
    int UpdateLinkedOWINs(SlotNumber slot, unsigned char channel, unsigned char keyFrame);
    // The 18-field window value; 0 when sent, -9998 when nothing was sent.
    static int SendWindowPropertyMessage(CMaskWrapperScaled* window, const QString& device, const QString& property);

    // The ratios from the channel at `place` in link order (0 for (9, 1) ... 3 for (10, 2)) to the next linked one.
    const tag_sLinkRatios& linkRatios(int place) const { return m_LinkRatios[place]; }
    // The same for a channel; identity for a channel that is no DVE channel.
    const tag_sLinkRatios& ratiosFrom(SlotNumber slot, unsigned char channel) const;

    // Border, shadow and colour (border components 0 hue, 1 saturation, 2 lightness; shadow knob components
    // 0 horizontal size, 1 vertical size, 2 horizontal position, 3 vertical position). With `relative`, the value is
    // the given channel's new value and each linked channel moves by the same difference from its own.
    QString getShadowColorString(SlotNumber slot, unsigned short channel, unsigned char keyFrame, QVariant value,
                                 bool relative);
    QString getBorderColorString(SlotNumber slot, unsigned short channel, unsigned char keyFrame, int component,
                                 QVariant value, bool relative);
    void sendDVEShadowChangeMessage(const CRectangle* window, SlotNumber slot, unsigned short channel,
                                    unsigned char keyFrame);
    void processShadowColorInternal(SlotNumber slot, unsigned short channel, unsigned char keyFrame, QVariant value,
                                    bool relative);
    void processBorderColorInternal(SlotNumber slot, unsigned short channel, unsigned char keyFrame, int component,
                                    QVariant value, bool relative);
    void processJoystickShadowInternal(SlotNumber slot, unsigned short channel, unsigned char keyFrame, int x, int y,
                                       int z);
    void processKnobShadowInternal(SlotNumber slot, unsigned short channel, unsigned char keyFrame, int component,
                                   QVariant value, bool relative, bool lock);
    void processShadowColor(SlotNumber slot, unsigned short channel, unsigned char keyFrame, QVariant value,
                            bool relative);
    void processBorderColorKnob(SlotNumber slot, unsigned short channel, unsigned char keyFrame, int component,
                                QVariant value, bool relative);
    // A colour picked on the wheel, into each linked channel's record as it goes out, as a knob's does: a pick
    // the frame never takes is then told from the controller's colour when that comes back.
    void processBorderColorWheel(SlotNumber slot, unsigned short channel, unsigned char keyFrame, uint16_t y,
                                 uint16_t cb, uint16_t cr);
    void processJoystickShadow(SlotNumber slot, unsigned short channel, unsigned char keyFrame, int x, int y, int z);
    void processKnobShadow(SlotNumber slot, unsigned short channel, unsigned char keyFrame, int component,
                           QVariant value, bool relative, bool lock);
    void processResetShadow(SlotNumber slot, unsigned short channel, unsigned char keyFrame, int hpos, int vpos,
                            unsigned int hsize, unsigned int vsize);

    // Key frames and effect. All but SetGUISelectedKeyFrame are bracketed (the two setting senders only with
    // `batch`); with `relative` a setting moves every linked channel by the given channel's difference, clamped.
    int ClearKeyFrame(SlotNumber slot, unsigned short channel, unsigned char keyFrame);
    int HandleDVERunButton(SlotNumber slot, unsigned char channel, unsigned char keyFrame, bool towardKeyFrame2,
                           int target);
    int SetGUISelectedKeyFrame(SlotNumber slot, unsigned short channel, unsigned char keyFrame);
    int SetKeyFrameTotal(SlotNumber slot, unsigned short channel, unsigned char keyFrame, unsigned char total);
    int UpdateGenericKFMode(SlotNumber slot, unsigned short channel, unsigned char keyFrame, const QString& property,
                            const QVariant& value, bool batch);
    int UpdateKFSettings(SlotNumber slot, unsigned short channel, unsigned char keyFrame, const QString& property,
                         const QVariant& value, const QVariant& minimum, const QVariant& maximum, bool relative,
                         bool batch);
    int UpdateColorSettings(SlotNumber slot, unsigned short channel, unsigned char keyFrame, const QString& property,
                            const QVariant& value, const QVariant& minimum, const QVariant& maximum, bool relative);

    static void openBatch();
    static void closeBatch();
    // The operation on the given channel and key frame, then, when that channel is linked, on every other linked
    // channel in link order with its own selected key frame.
    static void forEachLinkedChannel(SlotNumber slot, unsigned char channel, unsigned char keyFrame,
                                     const std::function<void(SlotNumber, unsigned char, unsigned char)>& operation);

protected:
    LinkManager() { ResetLinkRatios(); }

private:
    // By the place in link order of the channel the ratio goes from.
    tag_sLinkRatios m_LinkRatios[4];
};

LinkManager* GetLinkMgr();

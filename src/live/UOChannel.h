/*
 * Routes each setting of one output channel into its record along one of three paths. Processing
 * and sync values are stored and reported in the same call, the last bus buttons are stored and
 * marked until FinishChunk, and the SOG type is stored without a report. Sources, window, output
 * block, mixer and format are reached through getters that hand out the channel's own member
 * objects, so those pointers are valid only as long as the channel lives.
 */
#pragma once

#include "foundation/Debug.h"
#include "live/AUXOut.h"
#include "live/AuxMixer.h"
#include "live/LiveEntity.h"
#include "live/Output.h"
#include "live/PIP.h"
#include "live/Src.h"
#include "live/VideoFormat.h"
#include "model/UOChannel.h"

#include <string>

// The live output channel over records it does not own. Processing and sync changes are reported at once, whatever
// the record answered, as "%d %d %d" (card, channel, value); the last bus buttons wait for the card's batch to close
// and are reported once as "%d|%d|%d|%d" (card, module type 3, channel, button), as an aux bus reports them. It builds
// and owns its sources, window, output block, mixer and format.
class UOChannel : public UOChannelSetIF,
                  public UOChannelCmdIF,
                  public UOChannelSetStatusIF,
                  public LiveEntity,
                  public Debug {
public:
    // Taken from the aux bus rather than numbered here, so a button of this channel and one of an
    // aux bus arrive under the same event.
    static constexpr eFrameListenerEvent kEventPVWLastBtn = AUX::kEventPreviewButton;
    static constexpr eFrameListenerEvent kEventPGMLastBtn = AUX::kEventProgramButton;
    // Numbers 600 to 608 run without a gap, and 609 is already the card's kEventHasYxo, so a new
    // channel event cannot simply take the next one.
    static constexpr eFrameListenerEvent kEventMotionThreshold = 600;
    static constexpr eFrameListenerEvent kEventDeinterlacerType = 601;
    static constexpr eFrameListenerEvent kEventHClockOffset = 602;
    static constexpr eFrameListenerEvent kEventVClockOffset = 603;
    // The universal input has a constant of the same name with another number, 108, so the class
    // scope matters when an observer compares events.
    static constexpr eFrameListenerEvent kEventSharpness = 604;
    static constexpr eFrameListenerEvent kEventFlickerFilter = 605;
    static constexpr eFrameListenerEvent kEventHD15SyncType = 606;
    static constexpr eFrameListenerEvent kEventHD15SyncPolarity = 607;
    static constexpr eFrameListenerEvent kEventDVISyncPolarity = 608;

    // Both records are kept by address and must outlive the channel.
    UOChannel(int card, UOChannelSettings& settings, UOChannelStatus& status, unsigned char channel);
    // The mixer is handed the addresses of this object's own sources, which a member-wise copy
    // would not redirect to the new object.
    UOChannel(const UOChannel&) = delete;
    UOChannel& operator=(const UOChannel&) = delete;

    // Opens the program source's and the window's batch.
    int StartChunk() override;
    // Closes the sources' and the window's batch, then reports the last buttons that changed in it.
    int FinishChunk();

    // On card 0, channel 1, the value 12 goes out as event 602 with the text "0 1 12".
    // LiveReport::Always sends it even if the record refuses the value, so the text tells what was
    // asked for, not necessarily what is stored.
    int SetHClockOffset(int value) override {
        return StoreAndNotify(m_pSettings, &UOChannelSetIF::SetHClockOffset, value, kEventHClockOffset,
                              LiveReport::Always);
    }
    int SetVClockOffset(int value) override {
        return StoreAndNotify(m_pSettings, &UOChannelSetIF::SetVClockOffset, value, kEventVClockOffset,
                              LiveReport::Always);
    }
    int SetSharpness(short value) override {
        return StoreAndNotify(m_pSettings, &UOChannelSetIF::SetSharpness, value, kEventSharpness, LiveReport::Always);
    }
    int SetFlickerFilter(short value) override {
        return StoreAndNotify(m_pSettings, &UOChannelSetIF::SetFlickerFilter, value, kEventFlickerFilter,
                              LiveReport::Always);
    }
    int SetMotionThreshold(short value) override {
        return StoreAndNotify(m_pSettings, &UOChannelSetIF::SetMotionThreshold, value, kEventMotionThreshold,
                              LiveReport::Always);
    }
    int SetDeinterlacerType(eDeinterlacerType value) override {
        return StoreAndNotify(m_pSettings, &UOChannelSetIF::SetDeinterlacerType, value, kEventDeinterlacerType,
                              LiveReport::Always);
    }
    int SetHD15SyncType(eHD15SyncType value) override {
        return StoreAndNotify(m_pSettings, &UOChannelSetIF::SetHD15SyncType, value, kEventHD15SyncType,
                              LiveReport::Always);
    }
    int SetHD15SyncPolarity(eSyncPolarity value) override {
        return StoreAndNotify(m_pSettings, &UOChannelSetIF::SetHD15SyncPolarity, value, kEventHD15SyncPolarity,
                              LiveReport::Always);
    }
    // Stored silently.
    int SetHD15SOGType(eSOGType value) override {
        // The record's answer is dropped, so a caller cannot learn from the return value that the
        // type was refused.
        Store(m_pSettings, &UOChannelSetIF::SetHD15SOGType, value);
        return SYS_OK;
    }
    int SetDVISyncPolarity(eSyncPolarity value) override {
        return StoreAndNotify(m_pSettings, &UOChannelSetIF::SetDVISyncPolarity, value, kEventDVISyncPolarity,
                              LiveReport::Always);
    }
    // Raises a mark instead of reporting, so the button reaches observers only when FinishChunk
    // runs.
    int SetPVWLastBtn(int value) override {
        return StoreAndMark(m_pSettings, &UOChannelSetIF::SetPVWLastBtn, value, m_bPVWChanged);
    }
    int SetPGMLastBtn(int value) override {
        return StoreAndMark(m_pSettings, &UOChannelSetIF::SetPGMLastBtn, value, m_bPGMChanged);
    }

    // The frame keeps the format; the controller only follows it.
    int SetOutputFormat(std::string) override { return 0; }

    // The set, command and status getters of one child return the same object seen through
    // different interfaces, so none of them has state of its own.
    SrcSetIF* GetSrcSetIF() override { return &m_Src; }
    SrcSetIF* GetPvwSrcSetIF() override { return &m_PvwSrc; }
    PIPSetIF* GetPIPSetIF() override { return &m_PIP; }
    OutputSetIF* GetOutputSetIF() override { return &m_Output; }
    VideoFormatSetIF* GetVideoFormatSetIF() override { return &m_VideoFormat; }
    AuxMixerSetIF* GetAuxMixerSetIF() override { return &m_AuxMixer; }
    SrcCmdIF* GetSrcCmdIF() override { return &m_Src; }
    SrcCmdIF* GetPvwSrcCmdIF() override { return &m_PvwSrc; }
    PIPCmdIF* GetPIPCmdIF() override { return &m_PIP; }
    OutputCmdIF* GetOutputCmdIF() override { return &m_Output; }
    VideoFormatCmdIF* GetVideoFormatCmdIF() override { return &m_VideoFormat; }
    AuxMixerCmdIF* GetAuxMixerCmdIF() override { return &m_AuxMixer; }
    SrcSetStatusIF* GetSrcSetStatusIF() override { return &m_Src; }
    SrcSetStatusIF* GetPvwSrcSetStatusIF() override { return &m_PvwSrc; }
    PIPSetStatusIF* GetPIPSetStatusIF() override { return &m_PIP; }
    OutputSetStatusIF* GetOutputSetStatusIF() override { return &m_Output; }
    VideoFormatSetStatusIF* GetVideoFormatSetStatusIF() override { return &m_VideoFormat; }
    AuxMixerSetStatusIF* GetAuxMixerSetStatusIF() override { return &m_AuxMixer; }

    // The live children, for the observers that follow them.
    Src* GetSrc() { return &m_Src; }
    Src* GetPvwSrc() { return &m_PvwSrc; }
    PIP* GetPIP() { return &m_PIP; }
    Output* GetOutput() { return &m_Output; }
    AuxMixer* GetAuxMixer() { return &m_AuxMixer; }
    VideoFormat* GetVideoFormat() { return &m_VideoFormat; }

private:
    EventAddress m_busAddress;
    UOChannelSettings* m_pSettings;
    [[maybe_unused]] UOChannelStatus* m_pStatus;
    // One mark for each bus, so a preview change does not repeat the program button. The button
    // setters raise them and FinishChunk takes them.
    bool m_bPVWChanged = false;
    bool m_bPGMChanged = false;
    // Both sources must stay declared before the mixer: members are built in declaration order and
    // destroyed in reverse, and the mixer's constructor takes their addresses.
    Src m_Src;
    Src m_PvwSrc;
    PIP m_PIP;
    Output m_Output;
    AuxMixer m_AuxMixer;
    VideoFormat m_VideoFormat;
};

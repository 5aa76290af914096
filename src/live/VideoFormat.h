/*
 * Collects the changes of one format and reports them together. The setters store a field and mark
 * the object through the inherited StoreAndMark; EndChunk takes the mark and sends one event that
 * carries the owner's address but none of the values, so an observer has to read the record for
 * them. Init must come first, since it supplies the record and the address and decides whether
 * events go out.
 */
#pragma once

#include "live/LiveEntity.h"
#include "model/VideoFormatHandler.h"

// Which owner a live format belongs to.
enum FormatImplementType : int {
    // The kind is the first number of the event text, so changing these values changes what
    // observers receive.
    FORMAT_IMPL_FRAME_OUTPUT = 0,
    FORMAT_IMPL_UNIVERSAL_INPUT = 1,
    FORMAT_IMPL_OUTPUT_CHANNEL = 2,
};

// The live format of one owner: stores into the owner's record and tells the observers once per batch that the
// owner's format changed ("%d %d %d %d %d": kind, module, slot, index, connector). Every setter marks the batch
// whatever the record answered, raises no post-check flag and answers SYS_OK.
class VideoFormat : public VideoFormatSetIF, public VideoFormatCmdIF, public VideoFormatSetStatusIF, public LiveEntity {
public:
    // For an output channel's format on card 2, channel 1 the text starts with "2 3 2 1": kind 2,
    // module type 3, then card and channel counted from zero, with the connector last.
    static constexpr eFrameListenerEvent kEventFormatChanged = 16;

    // Silent until Init.
    VideoFormat() : LiveEntity({0, 0, 0, 0, 0}, LiveRules().Notify(false)) {}

    // Calling it again moves the object to another record and address and discards a mark not yet
    // reported. The record is not owned and must outlive the object.
    int Init(VideoFormatSettings* settings, FormatImplementType kind, ModuleType module, unsigned int slot,
             unsigned int index, tag_eConnectorType connector, bool notify);

    // Nothing to open: the mark is the whole batch state, raised by the setters and taken in
    // EndChunk.
    void StartChunk() override {}
    void EndChunk() override;

    // LiveReport::Always raises the mark even when the record refuses the value. Setting active
    // pixels and active lines in one batch still gives one event.
    int FormatSetHorFreq(unsigned int v) override {
        return StoreAndMark(m_pSettings, &VideoFormatSetIF::FormatSetHorFreq, v, LiveReport::Always);
    }
    // A new name alone is no change of the format.
    int FormatSetName(const char* name) override;
    int FormatSetHorSyncPixels(unsigned short v) override {
        return StoreAndMark(m_pSettings, &VideoFormatSetIF::FormatSetHorSyncPixels, v, LiveReport::Always);
    }
    int FormatSetHorActivePixels(unsigned short v) override {
        return StoreAndMark(m_pSettings, &VideoFormatSetIF::FormatSetHorActivePixels, v, LiveReport::Always);
    }
    int FormatSetHorFrPorchPixels(unsigned short v) override {
        return StoreAndMark(m_pSettings, &VideoFormatSetIF::FormatSetHorFrPorchPixels, v, LiveReport::Always);
    }
    int FormatSetHorTotalPixels(unsigned short v) override {
        return StoreAndMark(m_pSettings, &VideoFormatSetIF::FormatSetHorTotalPixels, v, LiveReport::Always);
    }
    int FormatSetVertFreq(float v) override {
        return StoreAndMark(m_pSettings, &VideoFormatSetIF::FormatSetVertFreq, v, LiveReport::Always);
    }
    int FormatSetVertSyncLines(unsigned short v) override {
        return StoreAndMark(m_pSettings, &VideoFormatSetIF::FormatSetVertSyncLines, v, LiveReport::Always);
    }
    int FormatSetVertActiveLines(unsigned short v) override {
        return StoreAndMark(m_pSettings, &VideoFormatSetIF::FormatSetVertActiveLines, v, LiveReport::Always);
    }
    int FormatSetVertFrPorchLines(unsigned short v) override {
        return StoreAndMark(m_pSettings, &VideoFormatSetIF::FormatSetVertFrPorchLines, v, LiveReport::Always);
    }
    int FormatSetVertTotalLines(unsigned short v) override {
        return StoreAndMark(m_pSettings, &VideoFormatSetIF::FormatSetVertTotalLines, v, LiveReport::Always);
    }
    int FormatSetHSyncPolarity(signed char v) override {
        return StoreAndMark(m_pSettings, &VideoFormatSetIF::FormatSetHSyncPolarity, v, LiveReport::Always);
    }
    int FormatSetVSyncPolarity(signed char v) override {
        return StoreAndMark(m_pSettings, &VideoFormatSetIF::FormatSetVSyncPolarity, v, LiveReport::Always);
    }
    int FormatSetAspectRatio(float v) override {
        return StoreAndMark(m_pSettings, &VideoFormatSetIF::FormatSetAspectRatio, v, LiveReport::Always);
    }
    int FormatSetInterlaced(signed char v) override {
        return StoreAndMark(m_pSettings, &VideoFormatSetIF::FormatSetInterlaced, v, LiveReport::Always);
    }
    int FormatSetPixelClock(float v) override {
        return StoreAndMark(m_pSettings, &VideoFormatSetIF::FormatSetPixelClock, v, LiveReport::Always);
    }
    int FormatSetType(eFormatType v) override {
        return StoreAndMark(m_pSettings, &VideoFormatSetIF::FormatSetType, v, LiveReport::Always);
    }
    int FormatSetVidFNumber(eVidFNumber v) override {
        return StoreAndMark(m_pSettings, &VideoFormatSetIF::FormatSetVidFNumber, v, LiveReport::Always);
    }
    int FormatSetAdjustedForTriLevelSync(bool v) override {
        return StoreAndMark(m_pSettings, &VideoFormatSetIF::FormatSetAdjustedForTriLevelSync, v, LiveReport::Always);
    }

    // These three answer 0 and leave both the record and the mark alone.
    int SetDefaultsWithSameVFS() override { return 0; }
    int SetFormatByName(const char*) override { return 0; }
    int SetFormatByFormatNumber(eVidFNumber) override { return 0; }

    // The record it stores into; null until Init.
    const VideoFormatSettings* GetSettings() const { return m_pSettings; }

private:
    // FormatSetName tests this pointer itself because it calls the record directly instead of
    // going through StoreAndMark.
    VideoFormatSettings* m_pSettings = nullptr;
};

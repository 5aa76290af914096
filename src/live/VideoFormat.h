#pragma once

#include "foundation/FrameSubject.h"
#include "model/VideoFormatHandler.h"

// Which owner a live format belongs to.
enum FormatImplementType : int {
    FORMAT_IMPL_FRAME_OUTPUT = 0,
    FORMAT_IMPL_UNIVERSAL_INPUT = 1,
    FORMAT_IMPL_OUTPUT_CHANNEL = 2,
};

// The live format of one owner: stores into the owner's record and tells the observers once per batch that the
// owner's format changed.
class VideoFormat : public VideoFormatSetIF, public VideoFormatCmdIF, public VideoFormatSetStatusIF,
                    public FrameSubjectInterface {
public:
    static constexpr eFrameListenerEvent kEventFormatChanged = 16;

    int Init(VideoFormatSettings* settings, FormatImplementType kind, ModuleType module, unsigned int slot,
             unsigned int index, tag_eConnectorType connector, bool notify);

    void StartChunk() override {}
    void EndChunk() override;

    int FormatSetHorFreq(unsigned int v) override { return Forward(&VideoFormatSetIF::FormatSetHorFreq, v); }
    // A new name alone is no change of the format.
    int FormatSetName(const char* name) override;
    int FormatSetHorSyncPixels(unsigned short v) override {
        return Forward(&VideoFormatSetIF::FormatSetHorSyncPixels, v);
    }
    int FormatSetHorActivePixels(unsigned short v) override {
        return Forward(&VideoFormatSetIF::FormatSetHorActivePixels, v);
    }
    int FormatSetHorFrPorchPixels(unsigned short v) override {
        return Forward(&VideoFormatSetIF::FormatSetHorFrPorchPixels, v);
    }
    int FormatSetHorTotalPixels(unsigned short v) override {
        return Forward(&VideoFormatSetIF::FormatSetHorTotalPixels, v);
    }
    int FormatSetVertFreq(float v) override { return Forward(&VideoFormatSetIF::FormatSetVertFreq, v); }
    int FormatSetVertSyncLines(unsigned short v) override {
        return Forward(&VideoFormatSetIF::FormatSetVertSyncLines, v);
    }
    int FormatSetVertActiveLines(unsigned short v) override {
        return Forward(&VideoFormatSetIF::FormatSetVertActiveLines, v);
    }
    int FormatSetVertFrPorchLines(unsigned short v) override {
        return Forward(&VideoFormatSetIF::FormatSetVertFrPorchLines, v);
    }
    int FormatSetVertTotalLines(unsigned short v) override {
        return Forward(&VideoFormatSetIF::FormatSetVertTotalLines, v);
    }
    int FormatSetHSyncPolarity(signed char v) override { return Forward(&VideoFormatSetIF::FormatSetHSyncPolarity, v); }
    int FormatSetVSyncPolarity(signed char v) override { return Forward(&VideoFormatSetIF::FormatSetVSyncPolarity, v); }
    int FormatSetAspectRatio(float v) override { return Forward(&VideoFormatSetIF::FormatSetAspectRatio, v); }
    int FormatSetInterlaced(signed char v) override { return Forward(&VideoFormatSetIF::FormatSetInterlaced, v); }
    int FormatSetPixelClock(float v) override { return Forward(&VideoFormatSetIF::FormatSetPixelClock, v); }
    int FormatSetType(eFormatType v) override { return Forward(&VideoFormatSetIF::FormatSetType, v); }
    int FormatSetVidFNumber(eVidFNumber v) override { return Forward(&VideoFormatSetIF::FormatSetVidFNumber, v); }
    int FormatSetAdjustedForTriLevelSync(bool v) override {
        return Forward(&VideoFormatSetIF::FormatSetAdjustedForTriLevelSync, v);
    }

    int SetDefaultsWithSameVFS() override { return 0; }
    int SetFormatByName(const char*) override { return 0; }
    int SetFormatByFormatNumber(eVidFNumber) override { return 0; }

    bool IsChanged() const { return m_bChanged; }

private:
    template <class T>
    int Forward(int (VideoFormatSetIF::*setter)(T), T value) {
        if (m_pSettings != nullptr)
            (static_cast<VideoFormatSetIF*>(m_pSettings)->*setter)(value);
        m_bChanged = true;
        return 0;
    }

    FormatImplementType m_eKind = FORMAT_IMPL_FRAME_OUTPUT;
    ModuleType m_eModule = ModuleType{0};
    unsigned int m_uiSlot = 0;
    unsigned int m_uiIndex = 0;
    tag_eConnectorType m_eConnector = tag_eConnectorType{0};
    bool m_bChanged = false;
    bool m_bNotify = false;
    VideoFormatSettings* m_pSettings = nullptr;
};

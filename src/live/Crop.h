#pragma once

#include "foundation/FrameEnums.h"
#include "live/LiveEntity.h"
#include "live/Rect.h"
#include "model/Crop.h"

// Who owns a crop; only native inputs have one.
enum CropSel : int {
    CROP_SEL_NATIVE_INPUT = 0,
};

// The live crop: its rectangle stores as values come, and the crop reports the whole rectangle once when its owner
// closes a batch in which any of the four values was set.
class Crop : public CropSetIF, public CropCmdIF, public CropSetStatusIF, public LiveEntity {
public:
    // Text: 0, parent + 1, index + 1, connector, hpos, vpos, hsize, vsize.
    static constexpr eFrameListenerEvent kEventCrop = 115;

    // settings is not owned and may be null. The rectangle always raises the post-check, even under a silent crop.
    Crop(int parent, CropSel selector, unsigned char index, tag_eConnectorType connector, CropSettings* settings,
         bool notify);
    Crop(const Crop&) = delete;
    Crop& operator=(const Crop&) = delete;

    RectSetIF* GetRectSetIF() override { return &m_rect; }
    RectCmdIF* GetRectCmdIF() override { return &m_rect; }
    RectSetStatusIF* GetRectSetStatusIF() override { return &m_rect; }

    // The start clears the rectangle's flags; the finish reads them and leaves them for the next start. Both answer
    // SYS_OK.
    int StartChunk();
    int FinishChunk();

private:
    CropSettings* m_pSettings;
    Rect m_rect;
};

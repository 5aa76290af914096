#pragma once

#include "foundation/FrameEnums.h"
#include "live/LiveEntity.h"
#include "live/Rect.h"
#include "model/Mask.h"

// The live mask of a picture-in-picture window: stores into its settings record and marks the batch changed, like
// the window's rectangles and under their post-check rule; it sends no event of its own. Every setter answers SYS_OK
// whatever the record answered.
class DUZMask : public MaskSetIF, public MaskCmdIF, public MaskSetStatusIF, public LiveEntity {
public:
    DUZMask(int panel, RectSel selector, unsigned char number, tag_eConnectorType connector, MaskSettings* settings,
            bool notify);

    // Clears the record's flags, so that at the end of a batch they name what the batch set.
    int StartChunk();
    int EndChunk() { return 0; }

    int SetLeft(float value) override { return StoreAndMark(m_pSettings, &MaskSetIF::SetLeft, value); }
    int SetRight(float value) override { return StoreAndMark(m_pSettings, &MaskSetIF::SetRight, value); }
    int SetTop(float value) override { return StoreAndMark(m_pSettings, &MaskSetIF::SetTop, value); }
    int SetBottom(float value) override { return StoreAndMark(m_pSettings, &MaskSetIF::SetBottom, value); }

private:
    MaskSettings* m_pSettings;
};

#pragma once

#include "foundation/FrameEnums.h"
#include "foundation/FrameSubject.h"
#include "live/Rect.h"
#include "model/Mask.h"

// The live mask of a picture-in-picture window: stores into its settings record and marks the batch changed, like
// the window's rectangles; it sends no event of its own.
class DUZMask : public MaskSetIF, public MaskCmdIF, public MaskSetStatusIF, public FrameSubjectInterface {
public:
    DUZMask(int panel, RectSel selector, unsigned char number, tag_eConnectorType connector, MaskSettings* settings,
            bool notify);

    // Clears the record's flags, so that at the end of a batch they name what the batch set.
    int StartChunk();
    int EndChunk() { return 0; }

    int SetLeft(float value) override;
    int SetRight(float value) override;
    int SetTop(float value) override;
    int SetBottom(float value) override;

private:
    int Forward(int (MaskSetIF::*setter)(float), float value);
    void SignalChange();

    int m_iPanel;
    RectSel m_eSelector;
    unsigned char m_ucNumber;
    tag_eConnectorType m_eConnector;
    MaskSettings* m_pSettings;
    bool m_bNotify;
};

#pragma once

#include "foundation/FrameEnums.h"
#include "foundation/FrameSubject.h"
#include "model/Rect.h"

// Which window of its owner a rectangle is; the picture-in-picture window's rectangles report as DVE changes.
enum RectSel : int {
    RECT_SEL_PIP = 5,
};

// The live rectangle: stores into its settings record and marks the batch changed; it sends no event of its own.
class Rect : public RectSetIF, public RectCmdIF, public RectSetStatusIF, public FrameSubjectInterface {
public:
    Rect(int panel, RectSel selector, unsigned char number, tag_eConnectorType connector, RectSettings* settings,
         bool notify);

    void SetSelector(RectSel selector) { m_eSelector = selector; }

    // Clears the record's flags, so that at the end of a batch they name what the batch set.
    int StartChunk();
    int EndChunk() { return 0; }

    int SetHPos(int value) override;
    int SetVPos(int value) override;
    int SetHSize(unsigned int value) override;
    int SetVSize(unsigned int value) override;

    // Raises the DVE post-check for a picture-in-picture window's rectangle, else the general one; nothing when
    // silent.
    void SignalChange();

private:
    template <class T>
    int Forward(int (RectSetIF::*setter)(T), T value);

    int m_iPanel;
    RectSel m_eSelector;
    unsigned char m_ucNumber;
    tag_eConnectorType m_eConnector;
    RectSettings* m_pSettings;
    bool m_bNotify;
};

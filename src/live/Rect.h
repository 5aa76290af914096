#pragma once

#include "foundation/FrameEnums.h"
#include "live/LiveEntity.h"
#include "model/Rect.h"

// Which window of its owner a rectangle is; the picture-in-picture window's rectangles report as DVE changes.
enum RectSel : int {
    RECT_SEL_PIP = 5,
};

// The live rectangle: stores into its settings record and marks the batch changed; it sends no event of its own.
// Every setter answers SYS_OK whatever the record answered.
class Rect : public RectSetIF, public RectCmdIF, public RectSetStatusIF, public LiveEntity {
public:
    Rect(int panel, RectSel selector, unsigned char number, tag_eConnectorType connector, RectSettings* settings,
         bool notify);

    // A change raises the DVE post-check for a picture-in-picture window's rectangle, else the general one; nothing
    // when silent.
    static tag_eChunkSignalType PostCheckOf(RectSel selector) {
        return selector == RECT_SEL_PIP ? eChunkDVE : eChunkGeneral;
    }
    void SetSelector(RectSel selector) { SetPostCheckKind(PostCheckOf(selector)); }

    // Clears the record's flags, so that at the end of a batch they name what the batch set.
    int StartChunk();
    int EndChunk() { return 0; }

    int SetHPos(int value) override { return StoreAndMark(m_pSettings, &RectSetIF::SetHPos, value); }
    int SetVPos(int value) override { return StoreAndMark(m_pSettings, &RectSetIF::SetVPos, value); }
    int SetHSize(unsigned int value) override { return StoreAndMark(m_pSettings, &RectSetIF::SetHSize, value); }
    int SetVSize(unsigned int value) override { return StoreAndMark(m_pSettings, &RectSetIF::SetVSize, value); }

private:
    RectSettings* m_pSettings;
};

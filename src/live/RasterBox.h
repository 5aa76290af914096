#pragma once

#include "foundation/PanelTypes.h"
#include "live/LiveEntity.h"
#include "model/RasterBox.h"

// The events of an output's test pattern or raster box, one per kind of owner: the frame's own outputs, the
// aux-output card's, the multiviewer's and the output channel's.
struct OwnerEvents {
    eFrameListenerEvent output;
    eFrameListenerEvent auxOutCard;
    eFrameListenerEvent mvOutput;
    eFrameListenerEvent uoChannel;

    eFrameListenerEvent Of(eTestPatternSelParent parent) const {
        switch (parent) {
        case TP_SEL_PARENT_AUX_OUT_CARD:
            return auxOutCard;
        case TP_SEL_PARENT_MV_OUTPUT:
            return mvOutput;
        case TP_SEL_PARENT_UO_CHANNEL:
            return uoChannel;
        default:
            return output;
        }
    }
};

// The live raster box. Unlike most live objects it reports every set at once, even an unchanged mode: panel, a, the
// owner's kind, the mode, then b. Without a settings record the mode counts as taken.
class RasterBox : public RasterBoxSetIF,
                  public RasterBoxCmdIF,
                  public RasterBoxSetStatusIF,
                  public Debug,
                  public LiveEntity {
public:
    static constexpr eFrameListenerEvent kEventRasterBox = 134;
    static constexpr eFrameListenerEvent kEventRasterBoxAuxOutCard = 136;
    static constexpr eFrameListenerEvent kEventRasterBoxMVOutput = 138;
    static constexpr eFrameListenerEvent kEventRasterBoxUOChannel = 140;

    // The records are not owned; a and b are the owner's numbers, reported around the mode.
    RasterBox(RasterBoxSettings* settings, RasterBoxStatus* status, unsigned char a, unsigned char b, ePanelType panel,
              eTestPatternSelParent parent);

    int SetRasterBoxMode(Mode value) override;

private:
    RasterBoxSettings* m_pSettings;
    [[maybe_unused]] RasterBoxStatus* m_pStatus;
    unsigned char m_ucB;
    eFrameListenerEvent m_eEvent;
};

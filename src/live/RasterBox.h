#pragma once

#include "foundation/PanelTypes.h"
#include "live/LiveEntity.h"
#include "model/RasterBox.h"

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

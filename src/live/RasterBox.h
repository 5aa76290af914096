#pragma once

#include "foundation/FrameSubject.h"
#include "foundation/PanelTypes.h"
#include "model/RasterBox.h"

// The live raster box. Unlike most live objects it reports every set at once, even an unchanged mode.
class RasterBox : public RasterBoxSetIF,
                  public RasterBoxCmdIF,
                  public RasterBoxSetStatusIF,
                  public Debug,
                  public FrameSubjectInterface {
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
    RasterBoxStatus* m_pStatus;
    unsigned char m_ucA;
    unsigned char m_ucB;
    ePanelType m_ePanel;
    eTestPatternSelParent m_eParent;
};

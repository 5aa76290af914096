#pragma once

#include "foundation/Debug.h"
#include "live/LiveEntity.h"
#include "live/RasterBox.h"
#include "live/TestPattern.h"
#include "model/MVOutput.h"

// The live multiviewer output over records it does not own. It sends nothing itself: its test pattern reports at
// the end of a batch (event 137) and its raster box at once (event 138), both as panel 10 with the output's index.
// Its own observer list is filled by the card with the rest.
class MVOutput : public MVOutputSetIF,
                 public MVOutputCmdIF,
                 public MVOutputSetStatusIF,
                 public LiveEntity,
                 public Debug {
public:
    MVOutput(unsigned short index, MVOutputSettings& settings, MVOutputStatus& status);

    // Only the test pattern takes part in the batch.
    int StartChunk() { return m_testPattern.StartChunk(); }
    int EndChunk() { return m_testPattern.EndChunk(); }

    TestPattern& GetTestPattern() { return m_testPattern; }
    RasterBox& GetRasterBox() { return m_rasterBox; }

    TestPatternSetIF* GetTestPatternSetIF() override { return &m_testPattern; }
    RasterBoxSetIF* GetRasterBoxSetIF() override { return &m_rasterBox; }
    TestPatternCmdIF* GetTestPatternCmdIF() override { return &m_testPattern; }
    RasterBoxCmdIF* GetRasterBoxCmdIF() override { return &m_rasterBox; }
    TestPatternSetStatusIF* GetTestPatternSetStatusIF() override { return &m_testPattern; }
    RasterBoxSetStatusIF* GetRasterBoxSetStatusIF() override { return &m_rasterBox; }

private:
    [[maybe_unused]] unsigned short m_usIndex;
    [[maybe_unused]] MVOutputSettings* m_pSettings;
    [[maybe_unused]] MVOutputStatus* m_pStatus;
    TestPattern m_testPattern;
    RasterBox m_rasterBox;
};

#pragma once

#include "foundation/FrameEnums.h"
#include "foundation/PanelTypes.h"
#include "live/RasterBox.h"
#include "live/TestPattern.h"
#include "live/VideoColor.h"
#include "model/Output.h"

#include <memory>
#include <optional>

// The live output over records it does not own. It sends no event of its own: it builds and owns the live video
// colour, test pattern and raster box, which report under the output's two numbers and the parent kinds that the
// output's kind gives them.
class Output : public OutputSetIF, public OutputCmdIF, public OutputSetStatusIF {
public:
    // The owner kinds an output's children report.
    struct ChildParents {
        eInputTypeParent videoColor;
        eTestPatternSelParent testPattern; // also the raster box's
    };
    // None for the kinds no output is built as (9, 10, above 13).
    static std::optional<ChildParents> ChildParentsOf(eOutputSelParent kind);

    // Both records are required. An unhandled kind is reported and leaves the output without children. Only the
    // universal output channel's video colour stores into its record; the others refuse every value.
    Output(OutputSettings* settings, OutputStatus* status, eOutputSelParent kind, ePanelType panel, unsigned char first,
           unsigned char second);
    ~Output() override;
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    // The live children, for the observers that follow them; null when the kind was not handled.
    VideoColor* GetVideoColor() { return m_pVideoColor.get(); }
    TestPattern* GetTestPattern() { return m_pTestPattern.get(); }
    RasterBox* GetRasterBox() { return m_pRasterBox.get(); }

    VideoColorSetIF* GetVideoColorSetIF() override { return m_pVideoColor.get(); }
    TestPatternSetIF* GetTestPatternSetIF() override { return m_pTestPattern.get(); }
    RasterBoxSetIF* GetRasterBoxSetIF() override { return m_pRasterBox.get(); }

    VideoColorCmdIF* GetVideoColorCmdIF() override { return m_pVideoColor.get(); }
    TestPatternCmdIF* GetTestPatternCmdIF() override { return m_pTestPattern.get(); }
    RasterBoxCmdIF* GetRasterBoxCmdIF() override { return m_pRasterBox.get(); }

    VideoColorSetStatusIF* GetVideoColorSetStatusIF() override { return m_pVideoColor.get(); }
    TestPatternSetStatusIF* GetTestPatternSetStatusIF() override { return m_pTestPattern.get(); }
    RasterBoxSetStatusIF* GetRasterBoxSetStatusIF() override { return m_pRasterBox.get(); }

private:
    // Held like every live object's number and records; nothing reads these yet.
    [[maybe_unused]] unsigned char m_ucFirst;
    [[maybe_unused]] unsigned char m_ucSecond;
    [[maybe_unused]] OutputSettings* m_pSettings;
    [[maybe_unused]] OutputStatus* m_pStatus;
    std::unique_ptr<VideoColor> m_pVideoColor;
    std::unique_ptr<TestPattern> m_pTestPattern;
    std::unique_ptr<RasterBox> m_pRasterBox;
};

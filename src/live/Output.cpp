/*
 * Builds an output's video colour, test pattern and raster box. The output's kind is first turned
 * into the parent kinds that the children report under, and only a kind with such a pair gets
 * children. The records may lack a part for a child, which is then built over null.
 */
#include "live/Output.h"

#include "foundation/Debug.h"

std::optional<Output::ChildParents> Output::ChildParentsOf(eOutputSelParent kind) {
    const auto parents = [](int videoColor, int testPattern) {
        return ChildParents{static_cast<eInputTypeParent>(videoColor), static_cast<eTestPatternSelParent>(testPattern)};
    };
    // The plain number lets the default branch test a range and add offsets.
    const int k = kind;
    switch (k) {
    case OUTPUT_SEL_PGM:
        return parents(4, 1);
    case OUTPUT_SEL_PST:
        return parents(3, 0);
    case OUTPUT_SEL_CLN:
        return parents(5, 2);
    case OUTPUT_SEL_AUX_OUT_CARD:
        return parents(12, TP_SEL_PARENT_AUX_OUT_CARD);
    case OUTPUT_SEL_MV_OUTPUT:
        return parents(14, TP_SEL_PARENT_MV_OUTPUT);
    case OUTPUT_SEL_UO_CHANNEL:
        return parents(INPUT_TYPE_PARENT_UO_CHANNEL, TP_SEL_PARENT_UO_CHANNEL);
    default:
        // AUX1's own value plus 3 and plus 8 gives its two parents, and each step up in value
        // moves both up by one.
        if (k >= OUTPUT_SEL_AUX1 && k <= OUTPUT_SEL_AUX6)
            return parents(k + 3, k + 8);
        return std::nullopt;
    }
}

Output::Output(OutputSettings* settings, OutputStatus* status, eOutputSelParent kind, ePanelType panel,
               unsigned char first, unsigned char second)
    : m_ucFirst(first), m_ucSecond(second), m_pSettings(settings), m_pStatus(status) {
    const std::optional<ChildParents> parents = ChildParentsOf(kind);
    // Tested before anything is built, so an output has either all three children or none.
    if (!parents) {
        DebugPrintf("Output constructor: unhandled eOutputSel type %d", static_cast<int>(kind));
        return;
    }
    // Only a channel with a settings record links its video colour to stored settings; in every
    // other case the pointer stays null.
    VideoColorSettings* linked =
        kind == OUTPUT_SEL_UO_CHANNEL && settings != nullptr ? settings->GetVideoColorSettings() : nullptr;
    m_pVideoColor = std::make_unique<VideoColor>(first, parents->videoColor, second, 1, true, linked);
    m_pTestPattern = std::make_unique<TestPattern>(settings != nullptr ? settings->GetTestPatternSettings() : nullptr,
                                                   status != nullptr ? status->GetTestPatternStatus() : nullptr, panel,
                                                   first, second, parents->testPattern);
    m_pRasterBox = std::make_unique<RasterBox>(settings != nullptr ? settings->GetRasterBoxSettings() : nullptr,
                                               status != nullptr ? status->GetRasterBoxStatus() : nullptr, first,
                                               second, panel, parents->testPattern);
}

Output::~Output() = default;

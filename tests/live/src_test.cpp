#include "live/Src.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class Observer : public FrameObserverInterface {
public:
    int ObserverUpdate(eFrameListenerEvent event, char* text) override {
        events.emplace_back(std::to_string(event) + ": " + text);
        return 0;
    }
    std::vector<std::string> events;
};

TEST(LiveSrc, reportsItsBatchOnceWhenItReportsItself) {
    SrcSettings settings(0, DL_PSTSrc);
    SrcStatus status(0, DL_PSTSrc);
    Src src(MIXER_PANEL, DL_PSTSrc, 1, 0, 0, &settings, &status, eChunkProcessSelf, false);
    Observer observer;
    src.RegisterObserver(&observer);

    src.SetXPTInput(static_cast<XPTInput>(7));
    src.SetSrcBucket(80);
    EXPECT_EQ(settings.GetSrcBucket(), 0) << "buckets beyond 74 are stored as 0";
    src.FinishChunk();
    src.FinishChunk();
    EXPECT_EQ(observer.events,
              std::vector<std::string>{"59: 1 1 0 300 1 7 4096 32769 32769 1 -1 0 0 0 0"});
}

TEST(LiveSrc, ownerReportedSourcesOnlyClearTheirMark) {
    SrcSettings settings(0, DL_AlphaSrc);
    SrcStatus status(0, DL_AlphaSrc);
    Src src(MIXER_PANEL, DL_AlphaSrc, 0, 1, 0, &settings, &status, eChunkProcessOwner, false);
    Observer observer;
    src.RegisterObserver(&observer);
    src.SetLocked(true);
    EXPECT_TRUE(src.IsChanged());
    src.FinishChunk();
    EXPECT_FALSE(src.IsChanged());
    EXPECT_TRUE(observer.events.empty());
}

TEST(LiveSrc, parentKindChoosesThePostCheckFlags) {
    const struct {
        ePanelType parent;
        bool dve, mvr, general;
    } cases[] = {
        {DVE_PANEL, true, false, true},
        {MVR_PANEL, false, true, false},
        {MIXER_PANEL, false, false, true},
    };
    for (const auto& c : cases) {
        SrcSettings settings;
        SrcStatus status;
        Src src(c.parent, DL_Src, 0, 0, 0, &settings, &status, eChunkProcessSelf, false);
        InitPostCheckVars();
        src.SetMatteY(1);
        EXPECT_EQ(GetPostCheck(eChunkDVE), c.dve) << c.parent;
        EXPECT_EQ(GetPostCheck(eChunkMVR), c.mvr) << c.parent;
        EXPECT_EQ(GetPostCheck(eChunkGeneral), c.general) << c.parent;
    }
}

} // namespace

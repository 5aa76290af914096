/*
 * Checks that VidRef passes a value to its settings or status record and then announces it to its
 * observers. The fixture joins real records, a VidRef over both and an event log. A test drives
 * the setters directly or through the XML handler, reads the log for what was announced and the
 * records' XML for what was stored. A separate test swaps in a status side that refuses, to pin
 * down what the caller then sees.
 */
#include "live/VidRef.h"
#include "support/EventLog.h"
#include "support/XmlFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// A status side that refuses everything, to show that a refused value is not announced.
class RefusingVidRefStatus : public VidRefSetStatusIF {
public:
    int SetInRefFormat(eFrameFormat) override { return SYS_RANGE; }
    int SetInRefStatus(SyncStatus) override { return SYS_RANGE; }
    int SetOutSyncLocked(bool) override { return SYS_RANGE; }
};

class LiveVidRef : public testing::Test {
protected:
    LiveVidRef() { vidRef.RegisterObserver(&observer); }
    VidRefSettings settings;
    VidRefStatus status;
    // Declared after both records because members are built in declaration order and this one
    // takes them in its constructor.
    VidRef vidRef{settings, status};
    EventLog observer;
};

TEST_F(LiveVidRef, eachSetterStoresAndAnnouncesOnce) {
    const struct {
        std::function<int(VidRef&)> set;
        const char* event;
    } cases[] = {
        {[](VidRef& v) { return v.SetLockToInRef(MODE_OFF); }, "500: 0"},
        {[](VidRef& v) { return v.SetVLockMode(MODE_ON); }, "501: 1"},
        {[](VidRef& v) { return v.SetOutHPhase(-1100); }, "502: -1100"},
        {[](VidRef& v) { return v.SetOutVPhase(562); }, "503: 562"},
        {[](VidRef& v) { return v.SetRefOutHPhase(-3); }, "504: -3"},
        {[](VidRef& v) { return v.SetRefOutVPhase(4); }, "505: 4"},
        {[](VidRef& v) { return v.SetInRefStatus(static_cast<SyncStatus>(2)); }, "506: 2"},
        {[](VidRef& v) { return v.SetInRefFormat(static_cast<eFrameFormat>(12)); }, "507: 12"},
        {[](VidRef& v) { return v.SetOutSyncLocked(true); }, "508: 1"},
        {[](VidRef& v) { return v.SetRefOutType(static_cast<VidRefOutType>(0)); }, "509: 0"},
    };
    for (const auto& c : cases) {
        // Emptied before each case, so comparing with a one-entry list proves exactly one
        // announcement per setter call.
        observer.events.clear();
        EXPECT_EQ(c.set(vidRef), 0);
        EXPECT_EQ(observer.events, std::vector<std::string>{c.event});
    }
    // Both records write into the same store, and the result is a single VidRef section: status
    // elements first, because status is written first, then the settings.
    auto store = EmptyStore();
    status.ToXML(*store, XML_QUERY_STATUS, false);
    settings.ToXML(*store, XML_QUERY_SETTINGS, false);
    EXPECT_EQ(Text(*store), "<VidRef Num=\"0\">\n<FrameFormat>12</FrameFormat>\n<SyncStatus>2</SyncStatus>\n"
                            "<Locked>1</Locked>\n<RefHOffset>-3</RefHOffset>\n<RefVOffset>4</RefVOffset>\n"
                            "<RefType>0</RefType>\n<Mode>0</Mode>\n<VLockMode>1</VLockMode>\n"
                            "<HOffset>-1100</HOffset>\n<VOffset>562</VOffset>\n</VidRef>\n");
}

TEST_F(LiveVidRef, aStatusSectionReachesTheObserversInApplicationOrder) {
    VidRefHandler handler;
    // The elements stand in a different order from the events expected below. Frame format 40
    // comes out as 34, so it is limited on the way rather than dropped.
    auto store = ParseStore("<VidRef Num=\"0\"><Locked>0</Locked><FrameFormat>40</FrameFormat>"
                            "<SyncStatus>2</SyncStatus></VidRef>");
    handler.ProcessXMLSettings(*store, nullptr, &vidRef);
    EXPECT_EQ(observer.events, (std::vector<std::string>{"506: 2", "507: 34", "508: 0"}));
}

TEST(LiveVidRefRefused, aRefusedValueIsNotAnnouncedButStillAnswersZero) {
    VidRefSettings settings;
    RefusingVidRefStatus status;
    VidRef vidRef(settings, status);
    EventLog observer;
    vidRef.RegisterObserver(&observer);
    // The record answers SYS_RANGE, yet the setter returns 0: the missing event is the sign of a
    // refusal here, not the return code.
    EXPECT_EQ(vidRef.SetInRefStatus(static_cast<SyncStatus>(1)), 0);
    EXPECT_TRUE(observer.events.empty());
}

} // namespace

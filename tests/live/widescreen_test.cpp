/*
 * Checks that a Widescreen stores a setting in its record and reports it to observers at once,
 * with its own number first. The same setters are reached directly, from an XML message, from a
 * console line and from a recalled record that calls them for its flagged fields. The event log
 * shows the order in which each route calls them, which differs from the order in which the values
 * were written.
 */
#include "live/Widescreen.h"
#include "support/ConsoleProbe.h"
#include "support/EventLog.h"
#include "support/XmlFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Widescreen 1 over its own records, observed.
class LiveWidescreen : public testing::Test {
protected:
    LiveWidescreen() { widescreen.RegisterObserver(&observer); }

    WidescreenSettings settings{1};
    WidescreenStatus status{1};
    Widescreen widescreen{settings, status, 1};
    WidescreenHandler handler{1};
    EventLog observer;
};

TEST_F(LiveWidescreen, everySetterReportsAtOnceTheNameWithABar) {
    // The cases share one object, so their order matters. The three 652 events carry all six
    // screen flags each time: screen 2 on, then 5 added, then 2 taken away with 5 left. A bar
    // separates the name because a name such as "Wall 1" can contain a space.
    const struct {
        std::function<int(Widescreen&)> set;
        const char* event;
    } cases[] = {
        {[](Widescreen& w) { return w.SetName("Wall 1"); }, "650: 1|Wall 1"},
        {[](Widescreen& w) { return w.SetType(WIDESCREEN_2X2); }, "651: 1 4"},
        {[](Widescreen& w) { return w.SetScreenAssigned(2, true); }, "652: 1 0 0 1 0 0 0"},
        {[](Widescreen& w) { return w.SetScreenAssigned(5, true); }, "652: 1 0 0 1 0 0 1"},
        {[](Widescreen& w) { return w.SetScreenAssigned(2, false); }, "652: 1 0 0 0 0 0 1"},
        {[](Widescreen& w) { return w.SetHOverlap(-100); }, "653: 1 -100"},
        {[](Widescreen& w) { return w.SetVOverlap(64); }, "654: 1 64"},
        {[](Widescreen& w) { return w.SetFeatherMode(MODE_ON); }, "655: 1 1"},
        {[](Widescreen& w) { return w.SetHGamma(2.5f); }, "656: 1 2.500000"},
        {[](Widescreen& w) { return w.SetVGamma(1.25f); }, "657: 1 1.250000"},
        {[](Widescreen& w) { return w.SetSourceHPos(-8); }, "658: 1 -8"},
        {[](Widescreen& w) { return w.SetSourceVPos(2048); }, "659: 1 2048"},
    };
    for (const auto& c : cases) {
        observer.events.clear();
        EXPECT_EQ(c.set(widescreen), SYS_OK) << c.event;
        EXPECT_EQ(observer.events, std::vector<std::string>{c.event});
    }
    EXPECT_EQ(settings.GetName(), "Wall 1");
    EXPECT_EQ(settings.GetSourceVPos(), 2048);
}

TEST_F(LiveWidescreen, aRefusedScreenIsNotReported) {
    // Screens run from 0 to 5, so 6 is the first index refused. It must not touch another screen's
    // flag either, and screen 0 is checked for that.
    EXPECT_EQ(widescreen.SetScreenAssigned(6, true), SYS_RANGE);
    EXPECT_TRUE(observer.events.empty());
    EXPECT_FALSE(settings.GetScreenAssigned(0));
    EXPECT_EQ(widescreen.Reset(), SYS_OK);
}

TEST_F(LiveWidescreen, messagesAndConsoleLinesReportInTheirOrder) {
    // Any value other than 0 may not be assumed to be refused for a screen: 7 switches screen 3 on
    // and is reported as 1.
    auto message = ParseStore("<Widescreen Num=\"1\"><VGamma>1.5</VGamma><Screen3>7</Screen3><Reset/></Widescreen>");
    EXPECT_EQ(handler.ProcessXMLSettings(*message, &widescreen, &widescreen), SYS_OK);
    EXPECT_EQ(handler.ProcessXMLCommand(*message, &widescreen), SYS_OK);
    EXPECT_EQ(observer.events, (std::vector<std::string>{"652: 1 0 0 0 1 0 0", "657: 1 1.500000"}))
        << "the screens come before the gammas";

    observer.events.clear();
    ConsoleProbe probe;
    // The options are applied as name, type, screens, gamma, whatever their order on the line.
    // Screen 3 still shows as 1 in both 652 events because clearing the log does not clear the
    // record filled by the message above.
    auto command = probe.Line(85, "WIDESCREEN --hgamma 2.5 --s1 1 --name Wall --type 1 --s0 1");
    EXPECT_EQ(handler.ProcessCmd(command.get(), &widescreen, &widescreen, &settings, &settings, &widescreen, &status,
                                 &status),
              SYS_OK);
    EXPECT_EQ(probe.Sent(), "WIDESCREEN -e +0000");
    EXPECT_EQ(observer.events, (std::vector<std::string>{"650: 1|Wall", "651: 1 1", "652: 1 1 0 0 1 0 0",
                                                         "652: 1 1 1 0 1 0 0", "656: 1 2.500000"}));
}

TEST_F(LiveWidescreen, aRecalledRecordReportsOnlyItsFlaggedFields) {
    WidescreenSettings recalled(1);
    // Clears the flags first, so that the two setters below flag just their own fields. CallIF
    // then passes on type and horizontal position and leaves the widescreen's other values alone.
    recalled.UnSetAll();
    recalled.SetType(WIDESCREEN_3X1);
    recalled.SetSourceHPos(4);
    EXPECT_EQ(recalled.CallIF(&widescreen), SYS_OK);
    EXPECT_EQ(observer.events, (std::vector<std::string>{"651: 1 2", "658: 1 4"}));
}

} // namespace

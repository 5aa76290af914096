// The main loop's work on the command link in the running program against the fake frame: the key-state query that
// a cut leaves for it, and the multiviewer clock set from the controller's local time.
#include "ProgramPageSession.h"

#include "frame/fixtures/FullStateXml.h"
#include "link/ControllerGlobals.h"
#include "link/FrameComm.h"
#include "panel/CtrlMain.h"
#include "panel/HalfMixerTBarPanel.h"
#include "support/MessageCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace {

int CommandIndex(const std::vector<std::string>& documents, const std::function<bool(const std::string&)>& matches) {
    for (std::size_t i = 0; i < documents.size(); ++i)
        if (matches(documents[i]))
            return static_cast<int>(i);
    return -1;
}

bool IsKeyStateQuery(const std::string& document) {
    return FakeFrame::CommandType(document) == XML_TYPE_QUERY && document.find("<Key ") != std::string::npos &&
           document.find("<Query>2</Query>") != std::string::npos;
}

TEST(ProgramKeyState, aCutIsFollowedByTheKeyStateQueryOnTheCommandLink) {
    ProgramPageSession session;
    ASSERT_TRUE(session.start());
    CtrlMain* hub = GetCtrlMainMgr();
    ASSERT_NE(hub, nullptr);
    session.frame().ClearReceived();
    // The half M/E's CUT, as the panel driver delivers it.
    ASSERT_GE(hub->ButtonEvent(0, HalfMixerTBarPanel::kCut, BUTTON_PRESSED, 0), 0);
    hub->ButtonEvent(0, HalfMixerTBarPanel::kCut, BUTTON_RELEASED, 0);

    ASSERT_TRUE(session.waitForCommand(IsKeyStateQuery).has_value()) << "the frame was never asked for the key state";
    const std::vector<std::string> received = session.frame().Received(FakeFrame::Link::Command);
    const int cut = CommandIndex(received, [](const std::string& d) { return d.find("<Cut") != std::string::npos; });
    const int query = CommandIndex(received, IsKeyStateQuery);
    ASSERT_GE(cut, 0) << "the cut never reached the frame";
    EXPECT_LT(cut, query) << "the query follows the cut";
    EXPECT_NE(received[query].find("<HME Num=\"0\">"), std::string::npos) << received[query];
}

// The clock document, as hour, minute and second; empty when the document is not one.
std::optional<std::vector<int>> ClockTime(const std::string& document) {
    static const std::regex clock(
        "<MVCard Num=\"0\">\\s*<MVClock Num=\"0\">\\s*<Hour>(\\d+)</Hour>\\s*<Minute>(\\d+)</Minute>\\s*"
        "<Second>(\\d+)</Second>");
    std::smatch match;
    if (!std::regex_search(document, match, clock))
        return std::nullopt;
    return std::vector<int>{std::stoi(match[1]), std::stoi(match[2]), std::stoi(match[3])};
}

int SecondOfDay(const std::vector<int>& time) {
    return time[0] * 3600 + time[1] * 60 + time[2];
}

std::vector<int> LocalNow() {
    int hour = 0, minute = 0, second = 0;
    EXPECT_TRUE(LocalClockTime(&hour, &minute, &second));
    return {hour, minute, second};
}

// The fully fitted frame with the multiviewer card's state and its clock's set flag as given.
std::string FrameWithMultiviewer(int cardState, int clockSet) {
    std::string state = kFullStateXml;
    const std::string card = "<CardState>2</CardState>";
    state.replace(state.find(card, state.find("<MVCard Num=\"0\">")), card.size(),
                  "<CardState>" + std::to_string(cardState) + "</CardState>");
    const std::string format = "<Clck24>1</Clck24>";
    state.insert(state.find(format) + format.size(), "<ClkSet>" + std::to_string(clockSet) + "</ClkSet>");
    return state;
}

struct ClockCase {
    const char* name;
    int cardState;
    int clockSet;
    bool timeValid;
    bool sent;
};

class ProgramMVClock : public testing::TestWithParam<ClockCase> {};

TEST_P(ProgramMVClock, theClockIsSetFromLocalTimeOnlyWhileTheFrameReportsItUnset) {
    const ClockCase& c = GetParam();
    MessageCapture capture;
    auto session = std::make_unique<ProgramPageSession>();
    session->setFullState(FrameWithMultiviewer(c.cardState, c.clockSet));
    // Where nothing is to be sent the local time is counted as it is read; the program's own clock sets it.
    std::atomic<int> timeReads{0};
    if (!c.sent) {
        session->options().localTime = [&timeReads, valid = c.timeValid](int* hour, int* minute, int* second) {
            ++timeReads;
            return valid && LocalClockTime(hour, minute, second);
        };
    }
    const std::vector<int> before = LocalNow();
    ASSERT_TRUE(session->start());
    const auto isClock = [](const std::string& d) { return ClockTime(d).has_value(); };
    if (c.sent) {
        const auto document = session->waitForCommand(isClock);
        ASSERT_TRUE(document.has_value()) << "no clock document reached the frame";
        EXPECT_EQ(FakeFrame::CommandType(*document), XML_TYPE_COMMAND);
        // The program's own clock: the time lies between the start and now (unless midnight came between).
        const int sent = SecondOfDay(*ClockTime(*document));
        const int after = SecondOfDay(LocalNow());
        if (SecondOfDay(before) <= after) {
            EXPECT_GE(sent, SecondOfDay(before));
            EXPECT_LE(sent, after);
        }
        return;
    }
    // The tenth quiet pass, at which the clock would go out, is over once the count has passed it.
    const FrameCommTiming timing;
    ASSERT_TRUE(ProcessEventsUntil([&] { return GetFrameComm()->GetIdlePassCount() > timing.clockPass; }));
    EXPECT_EQ(CommandIndex(session->frame().Received(FakeFrame::Link::Command), isClock), -1);
    EXPECT_EQ(timeReads.load() > 0, !c.timeValid) << "the local time is read only when the clock is to be set";
    session.reset();
    EXPECT_EQ(capture.Contains("Current Time is invalid - do not update Frame's time!"), !c.timeValid);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgramMVClock,
                         testing::Values(ClockCase{"unset", 2, 0, true, true},
                                         ClockCase{"alreadySet", 2, 1, true, false},
                                         ClockCase{"noMultiviewer", 0, 0, true, false},
                                         ClockCase{"invalidLocalTime", 2, 0, false, false}),
                         [](const testing::TestParamInfo<ClockCase>& info) { return info.param.name; });

} // namespace

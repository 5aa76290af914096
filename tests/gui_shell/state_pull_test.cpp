/*
 * Drives a TouchScreenWindow against a scripted controller and checks the burst of queries it
 * makes when it is given a control interface. SetFrameControlInterface() runs the whole pull
 * before it returns, so the tests set up answers and hooks first and inspect the results straight
 * afterwards. One value holder travels through most of the queries: an answer replaces its
 * content, and an unanswered query leaves it for the next step. Results are seen in three places,
 * namely the controller's query log, the recorded dispatches and the window's cached names and
 * fill maps.
 */
#include "LoggingPage.h"

#include "gui/shell/DSKDeviceString.h"
#include "gui/shell/MenuScreen.h"
#include "gui/shell/TouchScreenWindow.h"
#include "model/VideoFormatsMgr.h"

#include "support/GuiApplication.h"
#include "support/ScriptedController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The window with its dispatcher replaced by a recorder of "device|property|value".
class PullingWindow : public TouchScreenWindow {
public:
    PullingWindow() : TouchScreenWindow(nullptr) {}
    std::vector<std::string> dispatched;

protected:
    // The base handler is not called, so a dispatch leaves a record and nothing else. Both the
    // pull's own dispatches and values reported through FrameValueChanged() end up here, in the
    // order they happen.
    void slotFrameValueChanged(QString device, QString propertyName, QString value) override {
        dispatched.push_back((device + '|' + propertyName + '|' + value).toStdString());
    }
};

// Asks the same manager for the text, so the expectation follows its format tables instead of
// repeating them.
std::string formatList(bool edid) {
    std::string names;
    if (edid)
        GetVideoFormatMgr()->GetEDIDFormatsList(&names);
    else
        GetVideoFormatMgr()->GetStdFormatsList(&names);
    return names;
}

// The queries of the pull, as "device|property", in the order they are made.
std::vector<std::string> expectedQueries() {
    std::vector<std::string> q{"Ctrl|Ver"};
    // Buttons 0 to 60 are asked twice each. The two entries look alike because the side travels in
    // the query's input, which this text form leaves out.
    for (int n = 0; n <= 60; ++n) {
        q.push_back(std::to_string(n) + "|BusLinearKeyCut");
        q.push_back(std::to_string(n) + "|BusLinearKeyCut");
    }
    for (const char* p : {"AUX_OutMultipleSelectMode", "AUX_OutSel", "STL_AutoAdvance", "HWUserPanelLock", "Enet_Query",
                          "USR_QueryAllStatus", "MISC_FineAdjust"})
        q.push_back(std::string("|") + p);
    q.push_back("0 8 2 1|DSK_EnableProperty");
    q.push_back("0 8 1 1|DSK_EnableProperty");
    q.push_back("|CLN_AssignProperty");
    q.push_back("|Tally_QueryAllStatus");
    // For each output the card name comes before its preview name. An unanswered name takes over
    // the previous answer, so this order decides what it receives.
    const auto names = [&q](int module, int firstSlot, int lastSlot, int outputs) {
        for (int s = firstSlot; s <= lastSlot; ++s)
            for (int o = 1; o <= outputs; ++o)
                for (const char* p : {"AUX_OutCardName", "AUX_OutCardPvwName"})
                    q.push_back(std::to_string(module) + " " + std::to_string(s) + " " + std::to_string(o) + "|" + p);
    };
    // The three calls give 3 * 2 * 2 = 12, 3 * 8 * 2 = 48 and 1 * 6 * 2 = 12 queries, which fill
    // indexes 134 to 205.
    names(3, 11, 13, 2);
    names(4, 11, 13, 8);
    names(0, 8, 8, 6);
    for (int a = 1; a <= 30; ++a)
        q.push_back(std::to_string(a) + "|AUX_OutMap");
    return q;
}

class StatePullTest : public ::testing::Test {
protected:
    // Reduces the controller's log to the form used by expectedQueries(); the inputs are checked
    // separately.
    std::vector<std::string> queried() const {
        std::vector<std::string> calls;
        for (const auto& q : controller.queries)
            calls.push_back(q.device + "|" + q.property);
        return calls;
    }

    // The application before the first widget.
    QApplication& application = ensureGuiApplication();
    // Members are destroyed in reverse order, so the window goes first and the controller it
    // points to is still there while it does.
    ScriptedController controller;
    PullingWindow window;
};

TEST_F(StatePullTest, asksExactlyTheListedPropertiesInOrder) {
    window.SetFrameControlInterface(&controller);
    EXPECT_EQ(window.GetFrameControlInterface(), &controller);
    EXPECT_EQ(controller.queries.size(), 236U);
    EXPECT_EQ(queried(), expectedQueries());

    window.SetFrameControlInterface(nullptr);
    EXPECT_EQ(window.GetFrameControlInterface(), nullptr);
    // Still the 40 records of the first pull, 10 from the single steps and 30 from the aux maps,
    // so clearing the interface dispatched nothing.
    EXPECT_EQ(window.dispatched.size(), 40U) << "nothing to ask without an interface";
}

// A controller that answers nothing: the holder carries the last input on. The fill-map queries carry their side
// in; every later query receives what was left before it, the format list from the EDID step on, also the aux name
// queries, whose names then hold it; each aux map query starts with a fresh holder and dispatches an empty value.
TEST_F(StatePullTest, anUnansweredQueryPassesThePreviousHolderOn) {
    window.SetFrameControlInterface(&controller);
    const std::string std = formatList(false);
    // The variable named std does not get in the way here, because a name in front of :: is looked
    // up among namespaces and types only.
    const std::string edid = formatList(true);
    // The last fill query leaves false in the holder, and that is what the first steps pass on.
    // AUX_OutSel uses the holder as the device and sends an empty value. The two MISC_Format lines
    // are dispatched without a query and put the format lists into the holder.
    std::vector<std::string> expected = {
        "|AUX_OutMultipleSelectMode|false",
        "false|AUX_OutSel|",
        "|STL_AutoAdvance|false",
        "|HWUserPanelLock|false",
        "|MISC_FineAdjust|false",
        "Input|MISC_Format|" + std,
        "EDID|MISC_Format|" + edid,
        "0 8 2 1|DSK_EnableProperty|" + edid,
        "0 8 1 1|DSK_EnableProperty|" + edid,
        "|CLN_AssignProperty|" + edid,
    };
    expected.insert(expected.end(), 30, "|AUX_OutMap|");
    EXPECT_EQ(window.dispatched, expected);

    // Stops the test here if the log is short, since fixed indexes are read below.
    ASSERT_EQ(controller.queries.size(), 236U);
    EXPECT_FALSE(controller.queries[0].input.isValid()) << "the holder starts invalid";
    // Odd positions carry true and even ones false: button 0 is asked at 1 and 2, button 60 at 121
    // and 122.
    for (int i = 1; i <= 122; ++i)
        EXPECT_EQ(controller.queries[i].input, QVariant(i % 2 == 1)) << "fill query " << i;
    // The first query after the fill maps still carries the false of query 122.
    EXPECT_EQ(controller.queries[123].input, QVariant(false));
    // Positions 130 to 133 are the two DSK queries, CLN_AssignProperty and Tally_QueryAllStatus.
    for (std::size_t i = 130; i < 134; ++i)
        EXPECT_EQ(controller.queries[i].input.toString().toStdString(), edid) << controller.queries[i].property;
    for (std::size_t i = 134; i < 206; ++i)
        EXPECT_EQ(controller.queries[i].input.toString().toStdString(), edid)
            << controller.queries[i].device << " " << controller.queries[i].property;
    for (std::size_t i = 206; i < 236; ++i)
        EXPECT_FALSE(controller.queries[i].input.isValid())
            << controller.queries[i].device << " " << controller.queries[i].property;

    // The holder's text is stored as the name, and read through the aux output it feeds.
    ASSERT_TRUE(window.UpdateAuxOutMap("1|2|11|3|0"));
    EXPECT_EQ(window.getAuxOutputPVWName(0).toStdString(), edid);
    EXPECT_EQ(window.getAuxOutputName(0).toStdString(), edid);
    EXPECT_EQ(window.getAuxOutputName(MODULE_ME, SlotNumber{8}, 6, false).toStdString(), edid);
}

// Answers go where the steps say: the version to the two system pages, the fill maps and aux names straight into
// the cache, the rest through the dispatcher; values the controller reports while it answers arrive in between.
TEST_F(StatePullTest, answersReachTheirPlaces) {
    // Declared before the two pages, which keep its address, so it outlives them.
    std::vector<std::string> told;
    LoggingPage system(&window, "System Menu", &told);
    LoggingPage software(&window, "System Menu > Software", &told);
    controller.answer("Ctrl", "Ver", "2.1.0");
    controller.answer("", "AUX_OutSel", "7");
    controller.answer("", "HWUserPanelLock", "LOCK_OFF");
    controller.answer("3 11 1", "AUX_OutCardName", "PGM A");
    controller.answer("3 11 1", "AUX_OutCardPvwName", "PVW A");
    controller.answer("4 13 8", "AUX_OutCardName", "NAC 8");
    controller.answer("0 8 6", "AUX_OutCardPvwName", "ME PVW 6");
    controller.answer("5", "AUX_OutMap", "5|1|11|4|0");
    // Runs inside each query, after the query has been logged, so queries.back() is the one being
    // answered. Both sides of a button share device and property, so one fixed answer could not
    // tell them apart; the hook sets a new one each time. Button 5 gets a text ending in L5 for
    // true and then R5 for false.
    controller.onQuery = [&](const std::string& device, const std::string& property) {
        if (property == "Enet_Query")
            window.FrameValueChanged("Status", "Enet", "1 1");
        if (property == "BusLinearKeyCut") {
            const std::string side = controller.queries.back().input.toBool() ? "L" : "R";
            controller.answer(device, property,
                              QString::fromStdString(device + "|1|0|0|" + device + "|0|0|0|0|1|" + side + device));
        }
    };
    // Copied into a string before the pull, so that it can be compared with the label afterwards.
    const std::string unpulledLabel = window.getBusLinearFillMap(61, true)->GetLabel();
    window.SetFrameControlInterface(&controller);

    EXPECT_EQ(told,
              (std::vector<std::string>{"System Menu: Ctrl Ver 2.1.0", "System Menu > Software: Ctrl Ver 2.1.0"}));
    EXPECT_STREQ(window.getBusLinearFillMap(0, true)->GetLabel(), "L0");
    EXPECT_STREQ(window.getBusLinearFillMap(60, false)->GetLabel(), "R60");
    EXPECT_EQ(window.getBusLinearFillMap(61, true)->GetLabel(), unpulledLabel) << "button 61 is not pulled";

    ASSERT_GE(window.dispatched.size(), 6U);
    // The answer 7 is moved into the device part and the value stays empty.
    EXPECT_EQ(window.dispatched[1], "7|AUX_OutSel|");
    EXPECT_EQ(window.dispatched[3], "|HWUserPanelLock|LOCK_OFF");
    EXPECT_EQ(window.dispatched[4], "Status|Enet|1 1") << "reported during the query, before the pull goes on";
    // Enet_Query, USR_QueryAllStatus and MISC_FineAdjust have no answer, so the holder still has
    // the LOCK_OFF from the panel lock query.
    EXPECT_EQ(window.dispatched[5], "|MISC_FineAdjust|LOCK_OFF");

    // The module numbers in the scripted devices match these constants: 3, 4 and 0 are read back
    // as MODULE_UNIVERSAL_OUTPUT, MODULE_NAC and MODULE_ME. The last argument selects the card
    // name when true and the preview name when false.
    EXPECT_EQ(window.getAuxOutputName(MODULE_UNIVERSAL_OUTPUT, SlotNumber{11}, 1, true), "PGM A");
    EXPECT_EQ(window.getAuxOutputName(MODULE_UNIVERSAL_OUTPUT, SlotNumber{11}, 1, false), "PVW A");
    EXPECT_EQ(window.getAuxOutputName(MODULE_UNIVERSAL_OUTPUT, SlotNumber{11}, 2, true), "PVW A")
        << "an unanswered name takes the answer before it";
    EXPECT_EQ(window.getAuxOutputName(MODULE_NAC, SlotNumber{13}, 8, true), "NAC 8");
    EXPECT_EQ(window.getAuxOutputName(MODULE_ME, SlotNumber{8}, 6, false), "ME PVW 6");
    for (const std::string& d : window.dispatched)
        EXPECT_EQ(d.find("AUX_OutCard"), std::string::npos) << "aux names are not dispatched: " << d;

    // The aux maps are the last 30 dispatches, so index 4 belongs to query 5, the only one with an
    // answer.
    const std::vector<std::string> maps(window.dispatched.end() - 30, window.dispatched.end());
    EXPECT_EQ(maps[4], "|AUX_OutMap|5|1|11|4|0");
    EXPECT_EQ(maps[5], "|AUX_OutMap|") << "each aux map query starts afresh";
}

TEST_F(StatePullTest, dskDevicesAreTheMECardsExternalInputs) {
    // The pull asks for these two in the opposite order, the device for false first.
    EXPECT_EQ(getDSKDeviceString(true), "0 8 1 1");
    EXPECT_EQ(getDSKDeviceString(false), "0 8 2 1");
}

} // namespace

// The pages that send in answer to a value the controller reports: each report arrives while another set is inside
// the controller (as the controller reports during the set it is handling), and the page's answer still reaches the
// controller, once that set has returned and in the order made.
#include "gui/kit/DUZUtilities.h"
#include "gui/menus/keyer/KeysScreen.h"
#include "gui/menus/memory/MemoryScreen.h"
#include "gui/menus/screens/ScreensScreen.h"
#include "support/PageRig.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

struct AnswerReport {
    const char* device;
    const char* property;
    const char* value;
};

void feedAnswerReports(PageRig& rig, const std::vector<AnswerReport>& reports) {
    for (const AnswerReport& r : reports)
        rig.report(r.device, r.property, QString::fromLatin1(r.value));
}

// One page handler that sends in answer to a report: the page, what brings it to the state the report finds (reports
// and presses, before the other set), the report that arrives during the other set, and the page's answer.
struct AnswerRow {
    const char* what;
    const char* page;
    std::function<bool(PageRig&)> before;
    std::function<void(PageRig&)> reportDuring;
    std::vector<SentTriple> answer;
};

TEST(SetsInAnswerToReports, aPagesAnswerToAReportMadeDuringAnotherSetReachesTheControllerAfterIt) {
    const AnswerRow rows[] = {
        {"Screens page: a recall made elsewhere sends the selection of the register's screens", "Screens Menu",
         [](PageRig& rig) {
             feedAnswerReports(rig, {{"All", "MEM_Info", "5,1,0,0,Five"}, {"6", "MEM_Module", "5,0,2,0,0,0,2"}});
             return true;
         },
         [](PageRig& rig) { rig.report("Recall", "MEM_Info", "5"); },
         {sent("0,4", "TransitionAllTrans_Sel", 1)}},
        {"Keyer page: a split key in picture-in-picture reported on the fill bus is turned to the cut", "Keyer Menu",
         [](PageRig& rig) {
             feedAnswerReports(rig, {{"6 9 1 1", "DVE_Name", "Logo DVE"},
                                     {"6 9 1 1", "DVE_Assign", "57"},
                                     {"M/E 1, Key 1", "KY_PIPMode", "1"},
                                     {"M/E 1, Key 1", "KY_FillType", "2"}});
             return true;
         },
         [](PageRig& rig) { rig.report("M/E 1, Key 1", "KY_BusType", "1"); },
         {sent("M/E 1, Key 1", "KY_BusType", "0")}},
        {"Memory page: a lost frame link ends an armed recall", "Memory Menu",
         [](PageRig& rig) {
             for (tag_sMemoryInfo& record : MemoryScreen::sMemInfo)
                 record = tag_sMemoryInfo{};
             feedAnswerReports(rig, {{"All", "MEM_Info", "7,1,0,0,Opening"}, {"Num", "MEM_Action", "7"}});
             const bool armed = rig.pressToolBar(2);
             rig.report("Mode", "MEM_Action", "2");
             return armed;
         },
         [](PageRig& rig) { rig.setFrameLink(false); },
         {sent("Mode", "MEM_Action", 0)}},
    };
    for (const AnswerRow& row : rows) {
        SCOPED_TRACE(row.what);
        PageRig rig;
        ASSERT_NE(rig.showPage(QString::fromLatin1(row.page)), nullptr);
        ASSERT_TRUE(row.before(rig));
        rig.takeSent();
        const SentTriple other = sent("M/E 1", "TransitionRate", 30);
        bool reported = false;
        rig.controller.onSet = [&] {
            if (reported || !(rig.controller.triples.back() == other))
                return;
            reported = true;
            row.reportDuring(rig);
        };
        DUZUtilities::FrameSetValue("M/E 1", "TransitionRate", 30);
        rig.controller.onSet = nullptr;
        ASSERT_TRUE(reported);
        std::vector<SentTriple> expected{other};
        expected.insert(expected.end(), row.answer.begin(), row.answer.end());
        EXPECT_EQ(rig.takeSent(), expected);
    }
}

} // namespace

// The pages that send in answer to a value the controller reports: each report arrives while another set is inside
// the controller (as the controller reports during the set it is handling), and the page's answer still reaches the
// controller, once that set has returned and in the order made.
#include "foundation/ProgramPath.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/menus/keyer/KeysScreen.h"
#include "gui/menus/memory/MemoryScreen.h"
#include "gui/menus/screens/ScreensScreen.h"
#include "gui/shell/messages/MessageWindow.h"
#include "support/FakeFtpServer.h"
#include "support/PageRig.h"
#include "support/ReportedFormat.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The fields stand in the order PageRig::report takes them, so a row's braces read like the call.
struct AnswerReport {
    const char* device;
    const char* property;
    const char* value;
};

// A value "@name" stands for the frame's text of that standard format.
void feedAnswerReports(PageRig& rig, const std::vector<AnswerReport>& reports) {
    // Reports go in one at a time in list order. Only the first character is tested as the marker:
    // "@1024x768 @50" looks up "1024x768 @50", whose own @ belongs to the name. An empty value is
    // passed on as an empty string, but a null one must not be used, as its first character is
    // read.
    for (const AnswerReport& r : reports)
        rig.report(r.device, r.property,
                   r.value[0] == '@' ? reportedFormatText(r.value + 1) : QString::fromLatin1(r.value));
}

// The GUI on a program folder of its own (for the software page's releases), with an FTP server standing in for the
// frame's when a row needs one.
class AnswerScene {
public:
    // The comma expression runs the lambda before its nullptr is handed to the rig, so the program
    // path already points at the temporary folder when the rig is constructed.
    AnswerScene() : rig(([this] { SetProgramExecPath(programDir.path().toStdString()); }(), nullptr)) {}
    // This body runs before the members are destroyed, so the path is cleared while the folder
    // still exists.
    ~AnswerScene() { SetProgramExecPath(std::string()); }

    // Must stay declared ahead of rig: members are constructed in declaration order, and the rig's
    // initialiser reads this folder's path. Destruction runs in reverse, so the folder outlives
    // both the rig and the server.
    QTemporaryDir programDir;
    PageRig rig;
    std::unique_ptr<FakeFtpServer> ftp;
};

// Gives null when there is no global popup or when it is of another class.
MessageWindow* answerMessage() {
    return qobject_cast<MessageWindow*>(DUZUtilities::GetGlobalPopup());
}

// One page handler that sends in answer to a report: the page, what brings it to the state the report finds (reports
// and presses, before the other set), the report that arrives during the other set, and the page's answer.
struct AnswerRow {
    // Used as the trace text, so a failure names its row.
    const char* what;
    const char* page;
    // Null shows the page with no parameters at all, which differs from passing one such as "0".
    const char* pageParameter;
    std::vector<AnswerReport> frame; // reported before the page is shown
    // Returns false when the state could not be reached, which stops the test. Whatever it causes
    // to be sent is discarded before the other set is made.
    std::function<bool(AnswerScene&)> before;
    std::function<void(PageRig&)> reportDuring;
    // Compared exactly and in order, so an extra or repeated send fails the row as well.
    std::vector<SentTriple> answer;
};

TEST(SetsInAnswerToReports, aPagesAnswerToAReportMadeDuringAnotherSetReachesTheControllerAfterIt) {
    const AnswerRow rows[] = {
        {"Screens page: a recall made elsewhere sends the selection of the register's screens",
         "Screens Menu",
         nullptr,
         {},
         [](AnswerScene& s) {
             // Register 5 is described in both values before the later Recall report names it.
             feedAnswerReports(s.rig, {{"All", "MEM_Info", "5,1,0,0,Five"}, {"6", "MEM_Module", "5,0,2,0,0,0,2"}});
             return true;
         },
         [](PageRig& rig) { rig.report("Recall", "MEM_Info", "5"); },
         {sent("0,4", "TransitionAllTrans_Sel", 1)}},
        {"Keyer page: a split key in picture-in-picture reported on the fill bus is turned to the cut",
         "Keyer Menu",
         nullptr,
         {},
         [](AnswerScene& s) {
             // The bus type is held back from this list because its report of 1 is the trigger;
             // the answer sets it to 0 again.
             feedAnswerReports(s.rig, {{"6 9 1 1", "DVE_Name", "Logo DVE"},
                                       {"6 9 1 1", "DVE_Assign", "57"},
                                       {"M/E 1, Key 1", "KY_PIPMode", "1"},
                                       {"M/E 1, Key 1", "KY_FillType", "2"}});
             return true;
         },
         [](PageRig& rig) { rig.report("M/E 1, Key 1", "KY_BusType", "1"); },
         {sent("M/E 1, Key 1", "KY_BusType", "0")}},
        {"Memory page: a lost frame link ends an armed recall",
         "Memory Menu",
         nullptr,
         {},
         [](AnswerScene& s) {
             // These records are static and outlast a scene, so they are emptied to keep registers
             // from earlier rows out of this one.
             for (tag_sMemoryInfo& record : MemoryScreen::sMemInfo)
                 record = tag_sMemoryInfo{};
             feedAnswerReports(s.rig, {{"All", "MEM_Info", "7,1,0,0,Opening"}, {"Num", "MEM_Action", "7"}});
             // The press result is kept rather than returned at once, because the mode report of 2
             // has to follow the press. The lost link is then answered with mode 0.
             const bool armed = s.rig.pressToolBar(2);
             s.rig.report("Mode", "MEM_Action", "2");
             return armed;
         },
         [](PageRig& rig) { rig.setFrameLink(false); },
         {sent("Mode", "MEM_Action", 0)}},
        {"Keyer page: a report hiding Pick Hue while a pick runs ends the pick",
         "Keyer Menu",
         nullptr,
         {},
         [](AnswerScene& s) {
             feedAnswerReports(s.rig, {{"M/E 1, Key 1", "KY_Type", "2"}, {"M/E 1, Key 1", "KY_PVWPGM", "0"}});
             constexpr int kPickHue = 8;
             const bool picking = s.rig.pressButtonBar(kPickHue);
             // Reports the hue mode as on after the press, so that the answer of 0 has a running
             // pick to end.
             s.rig.report("M/E 1, Key 1", "KY_ChromaAutoHueMode", "1");
             return picking;
         },
         [](PageRig& rig) { rig.report("M/E 1, Key 1", "KY_Type", "0"); },
         {sent("M/E 1, Key 1", "KY_ChromaAutoHueMode", "0")}},
        {"Widescreen setup: a new output format pulls a source position past its limit back to it",
         "System Menu > Widescreen Setup > Setup",
         "0",
         {{"", "ST_Slot", "11 2 3"},
          {"", "ST_UOCCard", "0 2 0 2"},
          {"", "ST_Slot", "12 2 3"},
          {"", "ST_UOCCard", "1 2 0 2"},
          {"0", "OS_Format", "@1920x1080p @50"},
          {"3 11 1", "UOC_Format", "@1024x768 @50"},
          {"3 11 2", "UOC_Format", "@1024x768 @50"},
          {"3 12 1", "UOC_Format", "@1024x768 @50"},
          {"3 12 2", "UOC_Format", "@1280x720p @50"},
          {"0", "WS_TYPE", "2"},
          {"0", "WS_ASSIGN_OUTPUTS", "0,1,2"}},
         [](AnswerScene& s) {
             // This 400 is the position that the answer brings back to 300.
             feedAnswerReports(s.rig, {{"0", "WS_SOURCE_V_POS", "400"}});
             return true;
         },
         [](PageRig& rig) {
             feedAnswerReports(rig, {{"0", "OS_Format", "@1920x1080p @50"}});
         },
         {sent("0", "WS_SOURCE_V_POS", 300)}},
        {"Widescreen setup: the widescreen moved off the output asked to be mapped cancels the panel's mapping",
         "System Menu > Widescreen Setup",
         nullptr,
         {{"", "ST_Slot", "11 2 3"},
          {"", "ST_UOCCard", "0 2 0 2"},
          {"", "ST_Slot", "12 2 3"},
          {"", "ST_UOCCard", "1 2 0 2"},
          {"0", "WS_TYPE", "1"},
          {"0", "WS_ASSIGN_OUTPUTS", "0,1"}},
         [](AnswerScene& s) {
             constexpr int kMapPanel = 2;
             // The press must itself have sent something, or there would be no mapping to cancel.
             // Taking the record here is harmless, since the loop empties it again before the
             // other set.
             return s.rig.pressToolBar(kMapPanel) && !s.rig.takeSent().empty();
         },
         [](PageRig& rig) { rig.report("0", "WS_ASSIGN_OUTPUTS", "2,3"); },
         {sent("", "AUX_OutCancelMapBtn", "")}},
        {"Software page: the frame's report taking down the Restart nobody gave unlocks the panel",
         "System Menu > Software",
         nullptr,
         {},
         [](AnswerScene& s) {
             // The release is laid out under the scene's own program folder, and before the update
             // button is pressed.
             const QString release = s.programDir.path() + QStringLiteral("/sw/ZRV_Rev01.10.00");
             QDir().mkpath(release);
             QFile bundle(release + QStringLiteral("/FrameTarball.tar.gz"));
             if (!bundle.open(QIODevice::WriteOnly) || bundle.write("bundle") < 0)
                 return false;
             bundle.close();
             s.ftp = std::make_unique<FakeFtpServer>();
             s.rig.report(QString(), QStringLiteral("FrameConnection"), s.ftp->url() + QStringLiteral(" 1"));
             constexpr int kUpdateFrame = 1;
             if (!s.rig.pressToolBar(kUpdateFrame) || !PageRig::answerGlobalMessage("Yes"))
                 return false;
             // The update goes on after the press, so the event loop is run until the message
             // turns into the restart note, or for 10 seconds at most, after which the row fails.
             return QTest::qWaitFor([] { return answerMessage()->severity() == eSeverityNoteRestart; }, 10000);
         },
         [](PageRig& rig) { rig.report("UpdateZRV_5300", "SYS_SoftwareUpdateProperty", "5"); },
         {sent("", "HWPanelLock", "LOCK_OFF")}},
        {"Any page with a knob keypad open: the panel's ENTER sends the typed value",
         "Transition Menu",
         nullptr,
         {},
         [](AnswerScene& s) {
             if (!s.rig.pressKnob(0))
                 return false;
             // The digits build up to 45 and nothing is expected to be sent until Enter. The other
             // set writes 30 to the same property, so the order of the two values shows which came
             // first.
             s.rig.report("Number", "Keypad", "4");
             s.rig.report("Number", "Keypad", "5");
             return true;
         },
         [](PageRig& rig) { rig.report("Enter", "Keypad", "0"); },
         {sent("M/E 1", "TransitionRate", 45)}},
    };
    for (const AnswerRow& row : rows) {
        SCOPED_TRACE(row.what);
        // A new scene for each row keeps pages, reports and sent values from carrying over.
        AnswerScene scene;
        PageRig& rig = scene.rig;
        feedAnswerReports(rig, row.frame);
        QStringList parameters;
        if (row.pageParameter != nullptr)
            parameters.append(QString::fromLatin1(row.pageParameter));
        ASSERT_NE(rig.showPage(QString::fromLatin1(row.page), parameters), nullptr);
        ASSERT_TRUE(row.before(scene));
        // Drops what showing the page and preparing it sent, leaving only the other set and the
        // answer to compare.
        rig.takeSent();
        const SentTriple other = sent("M/E 1", "TransitionRate", 30);
        bool reported = false;
        // Called from within the controller's handling of a set, after the set has been recorded,
        // which is why the last triple can be compared with the other set.
        rig.controller.onSet = [&] {
            if (reported || !(rig.controller.triples.back() == other))
                return;
            // Raised before reporting, because the answer is a set too and may call this hook
            // again; the report must be made only once.
            reported = true;
            row.reportDuring(rig);
        };
        DUZUtilities::FrameSetValue("M/E 1", "TransitionRate", 30);
        // The hook holds references to locals of this pass, so it is removed before they go out of
        // scope.
        rig.controller.onSet = nullptr;
        // Shows that the report really was made during the other set, and not that the hook was
        // never reached.
        ASSERT_TRUE(reported);
        // The other set comes first, then the answer: the keypad row expects 30 followed by 45. An
        // answer that was lost, doubled or sent ahead of the other set breaks the equality.
        std::vector<SentTriple> expected{other};
        expected.insert(expected.end(), row.answer.begin(), row.answer.end());
        EXPECT_EQ(rig.takeSent(), expected);
    }
}

} // namespace

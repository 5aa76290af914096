// Questions of the pages on the global message window: one taken down without an answer (the frame link lost, the
// frame initialising, a software-update report) must not act on the answer to a later, unrelated message.
#include "foundation/Enum.h"
#include "foundation/ProgramPath.h"
#include "gui/controls/ConnectorCard.h"
#include "gui/controls/FrameSlot.h"
#include "gui/controls/PopUpOutputFormat.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/ToolBox.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/inputs/SystemInputSetupScreen.h"
#include "gui/menus/memory/MemoryScreen.h"
#include "gui/menus/outputs/SystemAuxSetupScreen.h"
#include "gui/menus/outputs/SystemAuxUOCScreen.h"
#include "gui/menus/outputs/SystemOutputSetupScreen.h"
#include "gui/menus/setup/SystemMESetupScreen.h"
#include "gui/shell/messages/MessageWindow.h"

#include "support/FakeFtpServer.h"
#include "support/PageRig.h"
#include "support/ReportedFormat.h"
#include "support/SentTriple.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

namespace {

MessageWindow* globalMessage() {
    return qobject_cast<MessageWindow*>(DUZUtilities::GetGlobalPopup());
}

// The GUI with the program's folder (and so the software page's release folder) in a temporary directory, and an FTP
// server for the frame when a case needs one.
class Scene {
public:
    Scene() : rig(([this] { SetProgramExecPath(programDir.path().toStdString()); }(), nullptr)) {}
    ~Scene() { SetProgramExecPath(std::string()); }
    // Plain reports; a value "@name" stands for the frame's text of that standard format.
    void feed(const std::vector<ReportedTriple>& reports) {
        for (const ReportedTriple& r : reports)
            rig.report(QString::fromLatin1(r.device), QString::fromLatin1(r.property),
                       r.value[0] == '@' ? reportedFormatText(r.value + 1) : QString::fromLatin1(r.value));
    }

    QTemporaryDir programDir;
    PageRig rig;
    std::unique_ptr<FakeFtpServer> ftp;
};

struct Asker {
    const char* what;
    // Shows the page and puts its question up.
    std::function<bool(Scene&)> ask;
    // The answer that would carry the question out: "Yes", or "Close" for a note. Receivers let go on any answer, so
    // the other message's answer of this caption is given first.
    const char* carriedOutBy = "Yes";
};

// Another page's message that offers `answer`, answered with it.
bool answerAnotherMessage(const char* answer) {
    const bool question = QLatin1String(answer) == QLatin1String("Yes");
    DUZUtilities::ShowGlobalMessage(QStringLiteral("Other"), QStringLiteral("Other"),
                                    question ? eSeverityCautionYesNo : eSeverityNote, true);
    return PageRig::answerGlobalMessage(answer);
}

struct TakeDown {
    const char* what;
    std::function<void(PageRig&)> run;
};

// An M/E card and an output card in slot 11; Out Setup lists the M/E card's six outputs, then slot 11's.
const std::vector<ReportedTriple> kOutputCards = {
    {"", "ST_Slot", "8 2 0"},
    {"", "ST_MECard", "0 2 0 2"},
    {"", "ST_Slot", "11 2 3"},
    {"", "ST_UOCCard", "0 2 0 2"},
    {"0", "OS_Format", "@1920x1080i @59.94"},
    {"3 11 1", "UOC_Format", "@1280x720p @59.94"},
    {"3 11 2", "UOC_Format", "@1280x720p @59.94"},
};
const std::vector<ReportedTriple> kOutputCardGone = {{"", "ST_UOCCard", "0 0 0 0"}};

// The output converter page of slot 11's first output.
bool showConverter(Scene& s) {
    s.feed(kOutputCards);
    constexpr int kFirstSlot11Row = 6, kSetup = 8;
    return s.rig.showPage(QStringLiteral("System Menu > Out Setup")) != nullptr && s.rig.selectRow(kFirstSlot11Row) &&
           s.rig.pressToolBar(kSetup) && s.rig.pageAs<SystemAuxUOCScreen>() != nullptr;
}

const TakeDown kTakeDowns[] = {
    {"frame link blip",
     [](PageRig& rig) {
         rig.setFrameLink(false);
         rig.setFrameLink(true);
     }},
    {"frame initialising",
     [](PageRig& rig) {
         rig.report(QString(), QStringLiteral("FrameStatus"), QStringLiteral("0"));
         rig.report(QString(), QStringLiteral("FrameStatus"), QStringLiteral("1"));
     }},
    {"a software-update report with no message of its own",
     [](PageRig& rig) {
         rig.report(QStringLiteral("UpdateZRV_5300"), QStringLiteral("SYS_SoftwareUpdateProperty"),
                    QStringLiteral("5"));
     }},
};

// The Memory page's question whether to delete register 7.
bool askMemoryDelete(Scene& s) {
    for (tag_sMemoryInfo& record : MemoryScreen::sMemInfo)
        record = tag_sMemoryInfo{};
    if (s.rig.showPage(QStringLiteral("Memory Menu")) == nullptr)
        return false;
    s.rig.report(QStringLiteral("All"), QStringLiteral("MEM_Info"), QStringLiteral("7,1,0,0,Opening"));
    s.rig.report(QStringLiteral("Num"), QStringLiteral("MEM_Action"), QStringLiteral("7"));
    constexpr int kAdvanced = 8, kDelete = 7;
    return s.rig.pressToolBar(kAdvanced) && s.rig.pressToolBar(kDelete);
}

// The software page's question whether to update the frame.
bool askFrameUpdate(Scene& s) {
    constexpr int kUpdateFrame = 1;
    return s.rig.showPage(QStringLiteral("System Menu > Software")) != nullptr && s.rig.pressToolBar(kUpdateFrame);
}

// The frame at the scene's FTP server.
void frameAtServer(Scene& s) {
    s.rig.report(QString(), QStringLiteral("FrameConnection"), s.ftp->url() + QStringLiteral(" 1"));
}

// The frame's software stored in the program's folder, updated, its upload finished: the Restart note is up.
bool askRestart(Scene& s) {
    const QString release = s.programDir.path() + QStringLiteral("/sw/ZRV_Rev01.10.00");
    QDir().mkpath(release);
    QFile bundle(release + QStringLiteral("/FrameTarball.tar.gz"));
    if (!bundle.open(QIODevice::WriteOnly) || bundle.write("bundle") < 0)
        return false;
    bundle.close();
    s.ftp = std::make_unique<FakeFtpServer>();
    frameAtServer(s);
    if (!askFrameUpdate(s) || !PageRig::answerGlobalMessage("Yes"))
        return false;
    return QTest::qWaitFor([] { return globalMessage()->severity() == eSeverityNoteRestart; }, 10000);
}

TEST(MessageAnswers, aQuestionTakenDownUnansweredIgnoresTheNextMessagesAnswer) {
    const Asker askers[] = {
        {"Factory Reset",
         [](Scene& s) {
             return s.rig.showPage(QStringLiteral("System Menu")) != nullptr && s.rig.pressToolBar(7) &&
                    s.rig.pressToolBar(0);
         }},
        {"Memory Delete Register", askMemoryDelete},
        {"Stills ERASE All",
         [](Scene& s) {
             return s.rig.showPage(QStringLiteral("Stills Menu")) != nullptr && s.rig.pressToolBar(0) &&
                    s.rig.pressToolBar(9);
         }},
        {"Other Setup's M/E order",
         [](Scene& s) {
             if (s.rig.showPage(QStringLiteral("System Menu > Other Setup")) == nullptr)
                 return false;
             TouchButton* order = s.rig.toolBarButton(SystemMESetupScreen::kMEOrder);
             if (order == nullptr)
                 return false;
             emit order->valueChanged(QVariant(EnumValue(QStringLiteral("MEOrder"), 1)));
             return true;
         }},
        {"Update ZRV-5300 Software", askFrameUpdate},
        {"Restart after the frame software upload", askRestart, "Close"},
        {"Disable the Joystick",
         [](Scene& s) {
             constexpr int kJoystick = 2;
             return s.rig.showPage(QStringLiteral("System Menu > Diagnostics > T-Bar, Joystick, Knobs")) != nullptr &&
                    s.rig.pressToolBar(kJoystick);
         }},
        {"a widescreen no longer valid",
         [](Scene& s) {
             s.feed(kOutputCards);
             s.feed({{"0", "WS_TYPE", "1"}, {"0", "WS_ASSIGN_OUTPUTS", "0,1"}});
             if (s.rig.showPage(QStringLiteral("System Menu > Widescreen Setup > Setup"), {QStringLiteral("0")}) ==
                 nullptr)
                 return false;
             s.feed({{"0", "WS_ASSIGN_OUTPUTS", "0"}});
             return true;
         },
         "Close"},
        {"Out Setup's Set Rate",
         [](Scene& s) {
             constexpr int kRate = 4;
             s.feed(kOutputCards);
             if (s.rig.showPage(QStringLiteral("System Menu > Out Setup")) == nullptr || !s.rig.pressToolBar(kRate))
                 return false;
             emit s.rig.pageAs<SystemAuxSetupScreen>()->ratePopup()->acceptButtonClicked(QVariant(4));
             return true;
         }},
        {"Output Setup's Set Output Format",
         [](Scene& s) {
             constexpr int kFormat = 4;
             if (s.rig.showPage(QStringLiteral("System Menu > Output Setup")) == nullptr ||
                 !s.rig.pressToolBar(kFormat))
                 return false;
             emit s.rig.pageAs<SystemOutputSetupScreen>()->formatPopup()->acceptButtonClicked(QVariant(12));
             return true;
         }},
        {"the input connector page's invalid card",
         [](Scene& s) {
             // Native input cards in slots 1 and 2; the page opens on slot 2's fifth connector.
             s.feed({{"", "ST_Slot", "1 2 1"},
                     {"", "ST_NICCard", "0 2 0 0"},
                     {"", "ST_Slot", "2 2 1"},
                     {"", "ST_NICCard", "1 2 0 0"}});
             constexpr int kSetup = 8, kConnector = 4;
             auto* inputs =
                 dynamic_cast<SystemInputSetupScreen*>(s.rig.showPage(QStringLiteral("System Menu > Input")));
             auto* card =
                 inputs != nullptr ? qobject_cast<ConnectorCard*>(inputs->frameSlot(2)->currentCard()) : nullptr;
             if (card == nullptr)
                 return false;
             QTest::mouseClick(card, Qt::LeftButton, {}, card->connectorRect(kConnector).center());
             if (!s.rig.pressToolBar(kSetup) || s.rig.title() != QLatin1String("System Menu > Input > Setup"))
                 return false;
             s.feed({{"", "ST_NICCard", "1 0 0 0"}});
             return true;
         },
         "Close"},
        {"the output converter's invalid card",
         [](Scene& s) {
             if (!showConverter(s))
                 return false;
             s.feed(kOutputCardGone);
             return true;
         },
         "Close"},
        {"the advanced timing page's invalid card",
         [](Scene& s) {
             constexpr int kAdvanced = 1;
             if (!showConverter(s) ||
                 !PageRig::click(s.rig.pageAs<SystemAuxUOCScreen>()->outputBox()->buttons().value(kAdvanced)) ||
                 s.rig.title() != QLatin1String("System Menu > Out Setup > SOC Setup > Advanced"))
                 return false;
             s.feed(kOutputCardGone);
             return true;
         },
         "Close"},
    };
    for (const Asker& asker : askers) {
        for (const TakeDown& takeDown : kTakeDowns) {
            SCOPED_TRACE(std::string(asker.what) + " after " + takeDown.what);
            Scene scene;
            PageRig& rig = scene.rig;
            ASSERT_TRUE(asker.ask(scene));
            ASSERT_TRUE(globalMessage()->isVisible());
            takeDown.run(rig);
            ASSERT_FALSE(globalMessage()->isVisible());
            rig.takeSent();
            const QString shown = rig.title();

            // Another message's Yes and another note's Close: neither is the page's answer.
            const bool yesFirst = QLatin1String(asker.carriedOutBy) == QLatin1String("Yes");
            ASSERT_TRUE(answerAnotherMessage(yesFirst ? "Yes" : "Close"));
            ASSERT_TRUE(answerAnotherMessage(yesFirst ? "Close" : "Yes"));
            EXPECT_TRUE(rig.takeSent().empty());
            // Nor does either take the operator to another page.
            EXPECT_EQ(rig.title(), shown);
        }
    }
}

// A page waiting on its question stops waiting when the question is taken down unanswered: the Memory page shows its
// register knob again, and the software page unlocks the panel after an upload nobody restarted and starts the next
// update when asked.
TEST(MessageAnswers, aPageWaitingOnAQuestionTakenDownUnansweredStopsWaiting) {
    const struct {
        const char* what;
        std::function<bool(Scene&)> ask;
        std::function<void(Scene&)> check;
    } waiters[] = {
        {"Memory Delete Register", askMemoryDelete,
         [](Scene& s) {
             EXPECT_TRUE(s.rig.takeSent().empty());
             // A lost link leaves the page; the operator comes back to it.
             if (s.rig.pageAs<MemoryScreen>() == nullptr) {
                 ASSERT_NE(s.rig.showPage(QStringLiteral("Memory Menu")), nullptr);
             }
             EXPECT_EQ(s.rig.knobStates(), "E---");
         }},
        {"Restart after the frame software upload", askRestart,
         [](Scene& s) {
             EXPECT_EQ(s.rig.takeSent(), (std::vector<SentTriple>{sent("", "HWPanelLock", "LOCK_OFF")}));
             frameAtServer(s);
             ASSERT_TRUE(askFrameUpdate(s));
             ASSERT_TRUE(PageRig::answerGlobalMessage("Yes"));
             EXPECT_TRUE(QTest::qWaitFor([] { return globalMessage()->severity() == eSeverityNoteRestart; }, 10000));
             EXPECT_EQ(s.rig.takeSent(), (std::vector<SentTriple>{sent("", "HWPanelLock", "LOCK_ON")}));
         }},
    };
    for (const auto& waiter : waiters) {
        for (const TakeDown& takeDown : kTakeDowns) {
            SCOPED_TRACE(std::string(waiter.what) + " after " + takeDown.what);
            Scene scene;
            ASSERT_TRUE(waiter.ask(scene));
            scene.rig.takeSent();
            takeDown.run(scene.rig);
            ASSERT_FALSE(globalMessage()->isVisible());
            waiter.check(scene);
        }
    }
}

// The frame putting up the software page's Restart note again in place of the one shown (its progress report) is
// no withdrawal: the update goes on, and Restart installs the uploaded software.
TEST(MessageAnswers, aRestartNotePutUpAgainByTheFrameStillRestarts) {
    Scene scene;
    ASSERT_TRUE(askRestart(scene));
    scene.rig.takeSent();
    scene.rig.report(QStringLiteral("UpdateZRV_5300"), QStringLiteral("SYS_SoftwareUpdateProperty"), QStringLiteral("0"));
    ASSERT_TRUE(globalMessage()->isVisible());
    EXPECT_EQ(globalMessage()->severity(), eSeverityNoteRestart);
    EXPECT_TRUE(scene.rig.takeSent().empty()) << "the panel stays locked for the restart";
    ASSERT_TRUE(PageRig::answerGlobalMessage("Close"));
    EXPECT_EQ(scene.rig.takeSent(), (std::vector<SentTriple>{sent("InstallZRV_5300", "SYS_SoftwareUpdateProperty",
                                                                   "FrameTarball.tar.gz")}));
}

} // namespace

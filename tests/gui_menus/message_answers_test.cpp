// Questions and notes of the pages on the global message window. One taken down without an answer (the page left and
// shown again by the panel, the frame link lost, the frame initialising, a software-update report, another message
// put up in its place) must not act on the answer to a later, unrelated message; it ends its page's wait as No or
// Close would, except a note that says the work is done and waits only for Restart, which stays or comes back. A
// page takes down only its own message, and a note it puts up of its own accord is its own.
#include "foundation/Enum.h"
#include "foundation/FrameEnums.h"
#include "foundation/ProgramPath.h"
#include "foundation/SBCDataInterface.h"
#include "gui/controls/CardUOCChannelInfo.h"
#include "gui/controls/ConnectorCard.h"
#include "gui/controls/FrameSlot.h"
#include "gui/controls/PopUpOutputFormat.h"
#include "gui/controls/VirtualTimeKeypad.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/ToolBox.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/MenuPages.h"
#include "gui/menus/auxmenu/AuxScreen.h"
#include "gui/menus/dve/DVEScreen.h"
#include "gui/menus/help/HelpScreen.h"
#include "gui/menus/inputs/SystemInputSetupScreen.h"
#include "gui/menus/inputs/SystemInputSubScreen.h"
#include "gui/menus/mapbuttons/SystemMapButtonScreen.h"
#include "gui/menus/memory/MemoryScreen.h"
#include "gui/menus/outputs/SystemAuxSetupScreen.h"
#include "gui/menus/outputs/SystemAuxUOCAdvScreen.h"
#include "gui/menus/outputs/SystemAuxUOCScreen.h"
#include "gui/menus/outputs/SystemOutputSetupScreen.h"
#include "gui/menus/setup/SystemComSetupScreen.h"
#include "gui/menus/setup/SystemMESetupScreen.h"
#include "gui/menus/setup/SystemOtherAssignAuxScreen.h"
#include "gui/menus/setup/SystemUserScreen.h"
#include "gui/menus/system/SystemBackupRestoreThread.h"
#include "gui/menus/system/SystemDiagnosticsScreen.h"
#include "gui/menus/widescreen/SystemWSSetupSubScreen.h"
#include "gui/shell/MainMenuPages.h"
#include "gui/shell/TouchScreenWindow.h"
#include "gui/shell/messages/ErrorManager.h"
#include "gui/shell/messages/MessageWindow.h"

#include "support/FakeFtpServer.h"
#include "support/PageRig.h"
#include "support/ReportedFormat.h"
#include "support/SentTriple.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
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
    // `pages` replaces the program's page builder (a page this configuration does not build); null keeps it.
    explicit Scene(MainMenuPageBuilder pages = nullptr)
        : rig(([this] { SetProgramExecPath(programDir.path().toStdString()); }(), pages)) {}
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
    // A take-down after which the message comes back instead (see aRestartNoteStillRestarts).
    const char* comesBackAfter = "";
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

// The widescreen adjustment page of widescreen 0, side by side over the M/E card's first two outputs.
bool showWidescreenAdjustment(Scene& s) {
    s.feed(kOutputCards);
    s.feed({{"0", "WS_TYPE", "1"}, {"0", "WS_ASSIGN_OUTPUTS", "0,1"}});
    return s.rig.showPage(QStringLiteral("System Menu > Widescreen Setup > Setup"), {QStringLiteral("0")}) != nullptr;
}

// The same, whose outputs then stop making a widescreen.
bool askWidescreenGone(Scene& s) {
    if (!showWidescreenAdjustment(s))
        return false;
    s.feed({{"0", "WS_ASSIGN_OUTPUTS", "0"}});
    return true;
}

// Native input cards in slots 1 and 2; the connector page opens on slot 2's fifth connector.
bool showInputConnector(Scene& s) {
    s.feed({{"", "ST_Slot", "1 2 1"},
            {"", "ST_NICCard", "0 2 0 0"},
            {"", "ST_Slot", "2 2 1"},
            {"", "ST_NICCard", "1 2 0 0"}});
    constexpr int kSetup = 8, kConnector = 4;
    auto* inputs = dynamic_cast<SystemInputSetupScreen*>(s.rig.showPage(QStringLiteral("System Menu > Input")));
    auto* card = inputs != nullptr ? qobject_cast<ConnectorCard*>(inputs->frameSlot(2)->currentCard()) : nullptr;
    if (card == nullptr)
        return false;
    QTest::mouseClick(card, Qt::LeftButton, {}, card->connectorRect(kConnector).center());
    return s.rig.pressToolBar(kSetup) && s.rig.title() == QLatin1String("System Menu > Input > Setup");
}

// The same, then slot 2 stops.
bool askInputCardGone(Scene& s) {
    if (!showInputConnector(s))
        return false;
    s.feed({{"", "ST_NICCard", "1 0 0 0"}});
    return true;
}

// The output converter page of slot 11's first output, then slot 11 stops.
bool askConverterCardGone(Scene& s) {
    if (!showConverter(s))
        return false;
    s.feed(kOutputCardGone);
    return true;
}

// The converter's advanced timing page of the same output.
bool showAdvanced(Scene& s) {
    constexpr int kAdvanced = 1;
    return showConverter(s) &&
           PageRig::click(s.rig.pageAs<SystemAuxUOCScreen>()->outputBox()->buttons().value(kAdvanced)) &&
           s.rig.title() == QLatin1String("System Menu > Out Setup > SOC Setup > Advanced");
}

// The same from the converter's advanced timing page.
bool askAdvancedCardGone(Scene& s) {
    if (!showAdvanced(s))
        return false;
    s.feed(kOutputCardGone);
    return true;
}

// The same on its processing knobs with the format list open over the knob bar's place, which the operator then closes
// under the note.
bool askConverterCardGoneUnderTheFormatList(Scene& s) {
    constexpr int kFormat = 0, kProcess = 0;
    auto* page = showConverter(s) ? s.rig.pageAs<SystemAuxUOCScreen>() : nullptr;
    if (page == nullptr || !PageRig::click(page->processBox()->buttons().value(kProcess)) ||
        !PageRig::click(page->outputBox()->buttons().value(kFormat)) || !page->formatPopup()->isVisible())
        return false;
    s.feed(kOutputCardGone);
    page->formatPopup()->hide();
    return true;
}

// The input connector page on its colour knobs with its format list up over the knob bar's place; slot 2 stops, and
// the list is closed under the note.
bool askInputCardGoneUnderTheFormatList(Scene& s) {
    constexpr int kColour = 0;
    auto* page = showInputConnector(s) ? s.rig.pageAs<SystemInputSubScreen>() : nullptr;
    if (page == nullptr || !PageRig::click(page->colorBox()->buttons().value(kColour)) ||
        !page->knobsToolbar()->isVisible())
        return false;
    page->formatPopUp()->show();
    if (page->knobsToolbar()->isVisible())
        return false;
    s.feed({{"", "ST_NICCard", "1 0 0 0"}});
    page->formatPopUp()->hide();
    return true;
}

// The same, the card pulled from slot 11 rather than stopped.
const std::vector<ReportedTriple> kOutputCardPulled = {{"", "ST_Slot", "11 0 31"}};
bool askConverterCardPulled(Scene& s) {
    if (!showConverter(s))
        return false;
    s.feed(kOutputCardPulled);
    return true;
}
bool askAdvancedCardPulled(Scene& s) {
    if (!showAdvanced(s))
        return false;
    s.feed(kOutputCardPulled);
    return true;
}

// The widescreen adjustment on its overlap knob page; the widescreen gone, reported valid again while its note is
// up, then gone again.
bool askWidescreenGoneTwice(Scene& s) {
    if (!showWidescreenAdjustment(s))
        return false;
    auto* page = s.rig.pageAs<SystemWSSetupSubScreen>();
    if (page == nullptr || !PageRig::click(page->outputBox()->buttons().value(SystemWSSetupSubScreen::OutputOverlapButton)))
        return false;
    s.feed({{"0", "WS_ASSIGN_OUTPUTS", "0"}});
    s.feed({{"0", "WS_ASSIGN_OUTPUTS", "0,1"}});
    s.feed({{"0", "WS_ASSIGN_OUTPUTS", "0"}});
    return true;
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

// The events a take-down leaves queued (a page left once the window is free, a note put up again).
void settle() {
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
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
        {"Restart after the frame software upload", askRestart, "Close", "frame initialising"},
        {"Disable the Joystick",
         [](Scene& s) {
             constexpr int kJoystick = 2;
             return s.rig.showPage(QStringLiteral("System Menu > Diagnostics > T-Bar, Joystick, Knobs")) != nullptr &&
                    s.rig.pressToolBar(kJoystick);
         }},
        {"a widescreen no longer valid",
         askWidescreenGone,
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
         askInputCardGone,
         "Close"},
        {"the output converter's invalid card",
         askConverterCardGone,
         "Close"},
        {"the advanced timing page's invalid card",
         askAdvancedCardGone,
         "Close"},
    };
    for (const Asker& asker : askers) {
        for (const TakeDown& takeDown : kTakeDowns) {
            if (std::string(takeDown.what) == asker.comesBackAfter)
                continue;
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
        // A take-down after which the message comes back instead (see aRestartNoteStillRestarts).
        const char* comesBackAfter = "";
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
         },
         "frame initialising"},
    };
    for (const auto& waiter : waiters) {
        for (const TakeDown& takeDown : kTakeDowns) {
            if (std::string(takeDown.what) == waiter.comesBackAfter)
                continue;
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

// The software page's Restart after an upload is not lost while the update goes on: not when the frame puts the note
// up again in place of the one shown (its progress report), nor when the operator looks at another page, nor when
// another message is put over it (a save's note, the frame initialising) and goes: the note comes back once the
// window is free. Restart then installs the uploaded software.
TEST(MessageAnswers, aRestartNoteStillRestarts) {
    const struct {
        const char* what;
        std::function<void(PageRig&)> meanwhile;
    } cases[] = {
        {"put up again by the frame",
         [](PageRig& rig) {
             rig.report(QStringLiteral("UpdateZRV_5300"), QStringLiteral("SYS_SoftwareUpdateProperty"),
                        QStringLiteral("0"));
         }},
        {"the page left", [](PageRig& rig) { rig.showPage(QStringLiteral("Memory Menu")); }},
        {"the Save All note of a save made elsewhere, closed",
         [](PageRig& rig) {
             rig.report(QStringLiteral("System"), QStringLiteral("SystemState"), QStringLiteral("0"));
             settle();
             EXPECT_EQ(globalMessage()->titleLabel()->text(), QStringLiteral("<B>Save All</B>"));
             EXPECT_TRUE(PageRig::answerGlobalMessage("Close"));
         }},
        {"the frame initialising",
         [](PageRig& rig) {
             rig.report(QString(), QStringLiteral("FrameStatus"), QStringLiteral("0"));
             settle();
             EXPECT_EQ(globalMessage()->titleLabel()->text(), QStringLiteral("ZRV-5300 Initializing"));
             rig.report(QString(), QStringLiteral("FrameStatus"), QStringLiteral("1"));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Scene scene;
        ASSERT_TRUE(askRestart(scene));
        scene.rig.takeSent();
        c.meanwhile(scene.rig);
        settle();
        ASSERT_TRUE(globalMessage()->isVisible());
        EXPECT_EQ(globalMessage()->severity(), eSeverityNoteRestart);
        EXPECT_TRUE(
            globalMessage()->firstMessageLabel()->text().startsWith(QLatin1String("Software installation complete")));
        EXPECT_TRUE(scene.rig.takeSent().empty()) << "the panel stays locked for the restart";
        ASSERT_TRUE(PageRig::answerGlobalMessage("Close"));
        EXPECT_EQ(scene.rig.takeSent(), (std::vector<SentTriple>{sent("InstallZRV_5300", "SYS_SoftwareUpdateProperty",
                                                                       "FrameTarball.tar.gz")}));
    }
}

// The frame's progress report ends the update when the Restart note is under another message just as when the note
// is up: the note does not come back after it, the panel unlocks and the next update can start.
TEST(MessageAnswers, aProgressReportEndsAnUpdateWhoseRestartNoteIsUnderAnotherMessage) {
    const struct {
        const char* what;
        const char* value;
        const char* noteTitle;
    } reports[] = {
        {"the frame waiting to restart, a note", "2", "<B>ZRV-5300 software update</B>"},
        {"a report with no message of its own", "5", nullptr},
    };
    for (const auto& r : reports) {
        SCOPED_TRACE(r.what);
        Scene scene;
        ASSERT_TRUE(askRestart(scene));
        scene.rig.takeSent();
        scene.rig.report(QStringLiteral("System"), QStringLiteral("SystemState"), QStringLiteral("0"));
        settle();
        ASSERT_EQ(globalMessage()->titleLabel()->text(), QStringLiteral("<B>Save All</B>"));
        scene.rig.report(QStringLiteral("UpdateZRV_5300"), QStringLiteral("SYS_SoftwareUpdateProperty"),
                         QString::fromLatin1(r.value));
        settle();
        if (r.noteTitle != nullptr) {
            EXPECT_EQ(globalMessage()->titleLabel()->text(), QString::fromLatin1(r.noteTitle));
            ASSERT_TRUE(PageRig::answerGlobalMessage("Close"));
            settle();
        }
        EXPECT_FALSE(globalMessage()->isVisible() && globalMessage()->severity() == eSeverityNoteRestart)
            << "the Restart comes back after the frame's report";
        EXPECT_EQ(scene.rig.takeSent(), (std::vector<SentTriple>{sent("", "HWPanelLock", "LOCK_OFF")}));
        frameAtServer(scene);
        ASSERT_TRUE(askFrameUpdate(scene));
        ASSERT_TRUE(PageRig::answerGlobalMessage("Yes"));
        EXPECT_TRUE(QTest::qWaitFor([] { return globalMessage()->severity() == eSeverityNoteRestart; }, 10000));
        EXPECT_EQ(scene.rig.takeSent(), (std::vector<SentTriple>{sent("", "HWPanelLock", "LOCK_ON")}));
    }
}

// Every way a message goes without an answer, each followed by the events it leaves queued. "The page left" is the
// panel showing another page and then this one again; "another message" is another page's note put up in its place
// and closed.
struct Withdrawal {
    const char* what;
    std::function<void(PageRig&, const QString& title)> run;
};

const Withdrawal kWithdrawals[] = {
    {"the page left",
     [](PageRig& rig, const QString& title) {
         rig.showPage(QStringLiteral("Screens Menu"));
         rig.showPage(title);
     }},
    {"a frame link blip",
     [](PageRig& rig, const QString&) {
         rig.setFrameLink(false);
         rig.setFrameLink(true);
     }},
    {"the frame initialising",
     [](PageRig& rig, const QString&) {
         rig.report(QString(), QStringLiteral("FrameStatus"), QStringLiteral("0"));
         rig.report(QString(), QStringLiteral("FrameStatus"), QStringLiteral("1"));
     }},
    {"a software-update report",
     [](PageRig& rig, const QString&) {
         rig.report(QStringLiteral("UpdateZRV_5300"), QStringLiteral("SYS_SoftwareUpdateProperty"),
                    QStringLiteral("5"));
     }},
    {"another message in its place",
     [](PageRig&, const QString&) {
         DUZUtilities::ShowGlobalMessage(QStringLiteral("Other"), QStringLiteral("Other"), eSeverityNote, true);
         PageRig::answerGlobalMessage("Close");
     }},
};

std::vector<SentTriple> sentOf(const std::vector<SentTriple>& all, const char* property) {
    std::vector<SentTriple> found;
    for (const SentTriple& triple : all) {
        if (triple.property == QLatin1String(property))
            found.push_back(triple);
    }
    return found;
}

QString valueShown(PageRig& rig, int toolBarEntry) {
    TouchButton* button = rig.toolBarButton(toolBarEntry);
    return button != nullptr ? button->valueBar()->text() : QString();
}

// The M/E order chosen on its button's pop-up, which shows the member and reports it.
void pickMEOrder(PageRig& rig, int member) {
    TouchButton* order = rig.toolBarButton(SystemMESetupScreen::kMEOrder);
    const QVariant value(EnumValue(QStringLiteral("MEOrder"), member));
    order->setValue(value);
    order->sendValue(value);
}

// The Diagnostics page's bar of panel tests. The panel offers its tests only until its first pass; here they are
// offered. Leaving the page goes back to its main bar.
bool showLEDTests(PageRig& rig) {
    constexpr int kLEDs = 2;
    if (rig.pageAs<SystemDiagnosticsScreen>()->toolbarShown() == SystemDiagnosticsScreen::TOOLBAR_LED_TESTS)
        return true;
    rig.toolBarButton(kLEDs)->setEnabled(true);
    return rig.pressToolBar(kLEDs);
}

// A widescreen side by side over both outputs of slot 11, on the widescreen setup page.
bool showWidescreenSetup(Scene& s) {
    s.feed({{"", "ST_Slot", "11 2 3"}, {"", "ST_UOCCard", "0 2 0 2"}});
    s.feed({{"0", "WS_TYPE", "1"}, {"0", "WS_ASSIGN_OUTPUTS", "0,1"}});
    return s.rig.showPage(QStringLiteral("System Menu > Widescreen Setup")) != nullptr;
}

// The Output Setup page running 1080p29.97 on black burst, its Ref Timing knobs shown.
bool showOutputSetupRefTiming(Scene& s) {
    constexpr int kRefTiming = 1;
    s.feed({{"", "OS_Format", "@1920x1080p @29.97"}, {"", "OS_VidReferenceType", "0"}, {"", "RT_VRef", "1"}});
    if (s.rig.showPage(QStringLiteral("System Menu > Output Setup")) == nullptr)
        return false;
    TouchButton* refTiming = s.rig.buttonBarButton(kRefTiming);
    return refTiming != nullptr && (refTiming->isChecked() || s.rig.pressButtonBar(kRefTiming));
}

std::vector<int> refTimingLimits(PageRig& rig) {
    return {rig.knobButton(2)->minimum().toInt(), rig.knobButton(2)->maximum().toInt(),
            rig.knobButton(3)->minimum().toInt(), rig.knobButton(3)->maximum().toInt()};
}

// The T-bar page's entries: turning one off asks first; unanswered, it is still on and nothing is sent.
const char* const kTBarPage = "System Menu > Diagnostics > T-Bar, Joystick, Knobs";
constexpr int kJoystickEntry = 2, kPGMEntry = 6;

std::function<bool(Scene&)> askToTurnOff(int entry) {
    return [entry](Scene& s) {
        return s.rig.showPage(QString::fromLatin1(kTBarPage)) != nullptr && s.rig.pressToolBar(entry);
    };
}

std::function<void(Scene&)> stillOn(int entry) {
    return [entry](Scene& s) {
        EXPECT_TRUE(sentOf(s.rig.takeSent(), "DG_TBAR_SetHWMode").empty());
        EXPECT_EQ(valueShown(s.rig, entry), QStringLiteral("On")) << "the device still works";
    };
}

// Each page's question or note taken down unanswered, by every way it can go: what the page shows and sends after,
// and that the next press asks again.
TEST(MessageAnswers, aQuestionTakenDownUnansweredEndsAsNoOrClose) {
    const struct {
        const char* what;
        const char* title;
        std::function<bool(Scene&)> ask;
        std::function<void(Scene&)> check;
    } waiters[] = {
        {"Other Setup's M/E order", "System Menu > Other Setup",
         [](Scene& s) {
             if (s.rig.showPage(QStringLiteral("System Menu > Other Setup")) == nullptr)
                 return false;
             pickMEOrder(s.rig, 1);
             return valueShown(s.rig, SystemMESetupScreen::kMEOrder) == QLatin1String("2 -> 1");
         },
         [](Scene& s) {
             EXPECT_TRUE(sentOf(s.rig.takeSent(), "MISC_MEOrder").empty());
             EXPECT_EQ(valueShown(s.rig, SystemMESetupScreen::kMEOrder), QStringLiteral("1 -> 2"));
             pickMEOrder(s.rig, 1);
             ASSERT_TRUE(globalMessage()->isVisible()) << "a new pick asks again";
             ASSERT_TRUE(PageRig::answerGlobalMessage("Yes"));
             EXPECT_EQ(sentOf(s.rig.takeSent(), "MISC_MEOrder"),
                       (std::vector<SentTriple>{sent("", "MISC_MEOrder", "1")}));
         }},
        {"Disable PGM T-Bar", kTBarPage, askToTurnOff(kPGMEntry), stillOn(kPGMEntry)},
        {"Disable Joystick", kTBarPage, askToTurnOff(kJoystickEntry), stillOn(kJoystickEntry)},
        {"Button Test Mode", "System Menu > Diagnostics",
         [](Scene& s) {
             constexpr int kButtonTest = 3;
             return s.rig.showPage(QStringLiteral("System Menu > Diagnostics")) != nullptr && showLEDTests(s.rig) &&
                    s.rig.pressToolBar(kButtonTest);
         },
         [](Scene& s) {
             constexpr int kButtonTest = 3;
             const std::vector<SentTriple> tests = sentOf(s.rig.takeSent(), "DG_LedTestMode");
             // Its own off, or all tests off as leaving the page sends.
             const auto ended = [](const SentTriple& t) {
                 return t == sent("1", "DG_LedTestMode", 0) || t == sent("4", "DG_LedTestMode", 0);
             };
             EXPECT_TRUE(std::any_of(tests.begin(), tests.end(), ended)) << "the panel is left in button-test mode";
             ASSERT_TRUE(showLEDTests(s.rig));
             EXPECT_FALSE(s.rig.toolBarButton(kButtonTest)->isChecked());
             ASSERT_TRUE(s.rig.pressToolBar(kButtonTest));
             EXPECT_EQ(sentOf(s.rig.takeSent(), "DG_LedTestMode").back(), sent("1", "DG_LedTestMode", 1))
                 << "the next press starts the test";
             EXPECT_TRUE(globalMessage()->isVisible());
             EXPECT_EQ(globalMessage()->titleLabel()->text(), QStringLiteral("Button Test Mode"));
         }},
        {"Widescreen Map To Aux Panel", "System Menu > Widescreen Setup",
         [](Scene& s) {
             constexpr int kMapToPanel = 2;
             return showWidescreenSetup(s) && s.rig.pressToolBar(kMapToPanel);
         },
         [](Scene& s) {
             EXPECT_EQ(sentOf(s.rig.takeSent(), "AUX_OutCancelMapBtn"),
                       (std::vector<SentTriple>{sent("", "AUX_OutCancelMapBtn", "")}))
                 << "the aux panel is left in mapping mode";
         }},
        {"Output Setup's Set Output Format", "System Menu > Output Setup",
         [](Scene& s) {
             constexpr int kFormat = 4;
             if (!showOutputSetupRefTiming(s) || refTimingLimits(s.rig) != std::vector<int>{-428, 429, -262, 262} ||
                 !s.rig.pressToolBar(kFormat))
                 return false;
             // A 1080p rate: its own totals would set Ref Timing's range to -1099..1100 and -562..562.
             auto* popup = s.rig.pageAs<SystemOutputSetupScreen>()->formatPopup();
             for (int row = 0; row < popup->rowCount(); ++row) {
                 QStringList texts;
                 popup->getRowText(row, &texts);
                 if (texts.join(QLatin1Char(' ')).contains(QLatin1String("1080p @23.98"))) {
                     emit popup->acceptButtonClicked(QVariant(row));
                     return true;
                 }
             }
             return false;
         },
         [](Scene& s) {
             constexpr int kRefTiming = 1;
             EXPECT_TRUE(sentOf(s.rig.takeSent(), "OS_Format").empty());
             // The operator shows the Ref Timing knobs again.
             if (s.rig.buttonBarButton(kRefTiming)->isChecked()) {
                 ASSERT_TRUE(s.rig.pressButtonBar(kRefTiming));
             }
             ASSERT_TRUE(s.rig.pressButtonBar(kRefTiming));
             EXPECT_EQ(refTimingLimits(s.rig), (std::vector<int>{-428, 429, -262, 262}))
                 << "the reference controls follow a format that was never set";
         }},
        {"Delete Widescreen", "System Menu > Widescreen Setup",
         [](Scene& s) {
             constexpr int kDelete = 6;
             return showWidescreenSetup(s) && s.rig.pressToolBar(kDelete);
         },
         [](Scene& s) { EXPECT_TRUE(sentOf(s.rig.takeSent(), "WS_Delete").empty()); }},
        {"Keyer Swap", "Keyer Menu",
         [](Scene& s) {
             constexpr int kSwap = 6;
             s.feed({{"6 9 1 1", "DVE_Name", "Logo DVE"}, {"6 9 1 1", "DVE_Assign", "57"}});
             return s.rig.showPage(QStringLiteral("Keyer Menu")) != nullptr && s.rig.pressToolBar(kSwap) &&
                    globalMessage()->isVisible();
         },
         [](Scene& s) {
             EXPECT_TRUE(sentOf(s.rig.takeSent(), "KY_Swap").empty());
             ASSERT_TRUE(answerAnotherMessage("Yes"));
             EXPECT_TRUE(sentOf(s.rig.takeSent(), "KY_Swap").empty());
         }},
    };
    for (const auto& waiter : waiters) {
        for (const Withdrawal& withdrawal : kWithdrawals) {
            SCOPED_TRACE(std::string(waiter.what) + " after " + withdrawal.what);
            Scene scene;
            ASSERT_TRUE(waiter.ask(scene));
            ASSERT_TRUE(globalMessage()->isVisible());
            withdrawal.run(scene.rig, QString::fromLatin1(waiter.title));
            settle();
            ASSERT_FALSE(globalMessage()->isVisible());
            // A lost link may leave the page; the operator comes back to it.
            if (scene.rig.title() != QLatin1String(waiter.title))
                scene.rig.showPage(QString::fromLatin1(waiter.title));
            waiter.check(scene);
        }
    }
}

// The T-bar question names its T-bar: the controller reporting the enables while it is up does not move the Yes to
// another device.
TEST(MessageAnswers, aDisableQuestionDisablesTheTBarItNames) {
    Scene scene;
    ASSERT_TRUE(askToTurnOff(kPGMEntry)(scene));
    scene.rig.report(QStringLiteral("0"), QStringLiteral("DG_TBAR_SetHWMode"), QStringLiteral("1"));
    scene.rig.takeSent();
    ASSERT_TRUE(PageRig::answerGlobalMessage("Yes"));
    EXPECT_EQ(scene.rig.takeSent(), (std::vector<SentTriple>{sent("3", "DG_TBAR_SetHWMode", 0)}));
}

// A note that says the page is being left leaves it however it goes: its Close, or its being taken down by the frame
// initialising, a software-update report or another message. A lost link leaves such a page of itself.
TEST(MessageAnswers, aNoteThatPromisesAnExitLeavesThePage) {
    const struct {
        const char* what;
        std::function<bool(Scene&)> ask;
        const char* leftFor;
    } notes[] = {
        {"the output converter's invalid card", askConverterCardGone, "System Menu > Out Setup"},
        {"the advanced timing page's invalid card", askAdvancedCardGone, "System Menu > Out Setup"},
        {"the widescreen adjustment's invalid widescreen", askWidescreenGone, "System Menu > Widescreen Setup"},
        {"the input connector page's invalid card", askInputCardGone, "System Menu > Input"},
    };
    for (const auto& note : notes) {
        for (const Withdrawal& withdrawal : kWithdrawals) {
            const std::string how = withdrawal.what;
            if (how == "the page left" || how == "a frame link blip")
                continue;
            SCOPED_TRACE(std::string(note.what) + " after " + how);
            Scene scene;
            ASSERT_TRUE(note.ask(scene));
            ASSERT_TRUE(globalMessage()->isVisible());
            ASSERT_TRUE(globalMessage()->firstMessageLabel()->text().contains(QLatin1String("Exiting setup menu")));
            withdrawal.run(scene.rig, scene.rig.title());
            settle();
            EXPECT_EQ(scene.rig.title(), QString::fromLatin1(note.leftFor));
        }
    }
}

// Under a note that says the page's item has gone, a turn of any panel knob sends nothing, for every way the item goes
// and each time the page says so: before, the widescreen adjustment, output converter and input connector pages still
// set the item that went, the advanced timing page kept sending to a pulled card, and a widescreen reported valid
// for a while then gone again left its knobs bound under the note, and a knob bar hidden under a pop-up when the note
// went up took the knobs back under it when the pop-up closed.
TEST(MessageAnswers, underANoteThatPromisesAnExitNoKnobSends) {
    const struct {
        const char* what;
        std::function<bool(Scene&)> ask;
    } notes[] = {
        {"the output converter's invalid card", askConverterCardGone},
        {"the output converter's card pulled", askConverterCardPulled},
        {"the output converter's invalid card, its format list open", askConverterCardGoneUnderTheFormatList},
        {"the advanced timing page's invalid card", askAdvancedCardGone},
        {"the advanced timing page's card pulled", askAdvancedCardPulled},
        {"the widescreen adjustment's invalid widescreen", askWidescreenGone},
        {"the widescreen adjustment's widescreen gone, valid again, gone again", askWidescreenGoneTwice},
        {"the input connector page's invalid card", askInputCardGone},
        {"the input connector page's invalid card, its format list open", askInputCardGoneUnderTheFormatList},
    };
    for (const auto& note : notes) {
        SCOPED_TRACE(note.what);
        Scene scene;
        ASSERT_TRUE(note.ask(scene));
        ASSERT_TRUE(globalMessage()->isVisible());
        ASSERT_TRUE(globalMessage()->firstMessageLabel()->text().contains(QLatin1String("Exiting setup menu")));
        scene.rig.takeSent();
        for (int knob = 0; knob < 4; ++knob) {
            scene.rig.turnKnob(knob, 5);
            scene.rig.turnKnob(knob, -9);
        }
        EXPECT_TRUE(scene.rig.takeSent().empty());
    }
}

// A report that reaches the page after its note (the frame resetting what went) binds its knobs again: a panel knob
// turned then still sends nothing.
TEST(MessageAnswers, underANoteThatPromisesAnExitAReportBindsNoKnobAgain) {
    Scene scene;
    ASSERT_TRUE(askWidescreenGone(scene));
    ASSERT_TRUE(globalMessage()->isVisible());
    scene.feed({{"0", "WS_H_OVERLAP", "0"}, {"0", "WS_V_OVERLAP", "0"}});
    ASSERT_TRUE(globalMessage()->isVisible());
    scene.rig.takeSent();
    for (int knob = 0; knob < 4; ++knob) {
        scene.rig.turnKnob(knob, 5);
        scene.rig.turnKnob(knob, -9);
    }
    EXPECT_TRUE(scene.rig.takeSent().empty());
}

// The same notes when what the page shows is reported gone twice (a deleted widescreen's outputs, then its type; a
// card's status twice): the note stays up on the page until its Close, which leaves the page.
TEST(MessageAnswers, aNoteThatPromisesAnExitToldTwiceStaysUntilItsClose) {
    const struct {
        const char* what;
        std::function<bool(Scene&)> ask;
        std::vector<ReportedTriple> again;
        const char* leftFor;
    } notes[] = {
        {"the widescreen adjustment's invalid widescreen", askWidescreenGone, {{"0", "WS_TYPE", "0"}},
         "System Menu > Widescreen Setup"},
        {"the output converter's invalid card", askConverterCardGone, kOutputCardGone, "System Menu > Out Setup"},
        {"the advanced timing page's invalid card", askAdvancedCardGone, kOutputCardGone, "System Menu > Out Setup"},
        {"the input connector page's invalid card", askInputCardGone, {{"", "ST_NICCard", "1 0 0 0"}},
         "System Menu > Input"},
    };
    for (const auto& note : notes) {
        SCOPED_TRACE(note.what);
        Scene scene;
        ASSERT_TRUE(note.ask(scene));
        const QString page = scene.rig.title();
        scene.feed(note.again);
        settle();
        EXPECT_EQ(scene.rig.title(), page);
        ASSERT_TRUE(globalMessage()->isVisible());
        EXPECT_TRUE(globalMessage()->firstMessageLabel()->text().contains(QLatin1String("Exiting setup menu")));
        ASSERT_TRUE(PageRig::answerGlobalMessage("Close"));
        settle();
        EXPECT_EQ(scene.rig.title(), QString::fromLatin1(note.leftFor));
        EXPECT_FALSE(globalMessage()->isVisible());
    }
}

// The backup page's program folder, live data and a backup to restore from; the directory dialog is answered with it.
void answerNextDirectoryDialog(const QString& folder) {
    QTimer::singleShot(0, [folder] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return;
        dialog->setDirectory(folder);
        dialog->selectFile(folder);
        QMetaObject::invokeMethod(dialog, "accept");
    });
}

bool restoreFromABackup(Scene& s, QTemporaryDir& backup) {
    constexpr int kRestore = 1;
    QDir(s.programDir.path()).mkpath(QStringLiteral("ZRVData"));
    QDir(backup.path()).mkpath(QStringLiteral("ZRVData"));
    QFile file(backup.path() + QStringLiteral("/ZRVData/SystemVars.txt"));
    if (!file.open(QIODevice::WriteOnly) || file.write("backup") < 0)
        return false;
    file.close();
    if (s.rig.showPage(QStringLiteral("System Menu > Backup and Restore")) == nullptr)
        return false;
    answerNextDirectoryDialog(backup.path());
    return s.rig.pressToolBar(kRestore) && globalMessage()->isVisible() &&
           globalMessage()->severity() == eSeverityNoteRestart;
}

// After a restore the live data has been replaced, so only Restart is left: the note stays when the page is left,
// comes back after anything else takes it down (once the link is back, for a blip), and its Restart restarts.
TEST(MessageAnswers, theRestoresRestartNoteStaysUntilRestartIsPressed) {
    for (const Withdrawal& withdrawal : kWithdrawals) {
        SCOPED_TRACE(withdrawal.what);
        Scene scene;
        QTemporaryDir backup;
        ASSERT_TRUE(restoreFromABackup(scene, backup));
        scene.rig.takeSent();
        withdrawal.run(scene.rig, QStringLiteral("System Menu > Backup and Restore"));
        settle();
        ASSERT_TRUE(globalMessage()->isVisible());
        EXPECT_EQ(globalMessage()->severity(), eSeverityNoteRestart);
        EXPECT_TRUE(globalMessage()->firstMessageLabel()->text().startsWith(QLatin1String("System restore complete")));
        EXPECT_TRUE(scene.rig.takeSent().empty());
        ASSERT_TRUE(PageRig::answerGlobalMessage("Close"));
        settle();
        EXPECT_EQ(scene.rig.takeSent(),
                  (std::vector<SentTriple>{sent("UpdateSoftware", "SYS_SoftwareUpdateProperty", "0")}));
        EXPECT_FALSE(globalMessage()->isVisible());
    }
}

// Restart restarts only the controller: the restore's note comes back while the frame link is down, whether the link
// dropped after the restore or the restore was made with the frame away and another message took the note's place,
// and its Restart restarts the controller.
TEST(MessageAnswers, theRestoresRestartNoteComesBackWhileTheLinkIsDown) {
    const struct {
        const char* what;
        bool linkDownBeforeRestore;
        std::function<void(PageRig&)> takeDown;
    } cases[] = {
        {"the link drops after the restore", false, [](PageRig& rig) { rig.setFrameLink(false); }},
        {"restored without the frame, another message in its place", true,
         [](PageRig&) {
             DUZUtilities::ShowGlobalMessage(QStringLiteral("Other"), QStringLiteral("Other"), eSeverityNote, true);
             PageRig::answerGlobalMessage("Close");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Scene scene;
        QTemporaryDir backup;
        if (c.linkDownBeforeRestore)
            scene.rig.setFrameLink(false);
        ASSERT_TRUE(restoreFromABackup(scene, backup));
        scene.rig.takeSent();
        c.takeDown(scene.rig);
        settle();
        ASSERT_TRUE(globalMessage()->isVisible());
        EXPECT_EQ(globalMessage()->severity(), eSeverityNoteRestart);
        EXPECT_TRUE(globalMessage()->firstMessageLabel()->text().startsWith(QLatin1String("System restore complete")));
        ASSERT_TRUE(PageRig::answerGlobalMessage("Close"));
        EXPECT_EQ(scene.rig.takeSent(),
                  (std::vector<SentTriple>{sent("UpdateSoftware", "SYS_SoftwareUpdateProperty", "0")}));
    }
}

// Yes to the configuration question resets and saves the controller's configuration with the frame's: while the
// frame link is down it is not offered and does nothing, and the question waits; once the link is back, Yes
// configures. No, which only ends the program, stays offered.
TEST(MessageAnswers, theConfigurationQuestionWaitsForTheFrameLink) {
    Scene scene;
    scene.rig.report(QString(), QStringLiteral("VX2Config"), QStringLiteral("0"));
    MessageWindow* question = scene.rig.window().configQuestionWindow();
    ASSERT_NE(question, nullptr);
    ASSERT_TRUE(question->isVisible());
    constexpr int kYes = 2, kNo = 1;
    TouchButton* yes = question->buttons().at(kYes);
    ASSERT_EQ(yes->text(), QStringLiteral("Yes"));
    scene.rig.takeSent();

    scene.rig.setFrameLink(false);
    settle();
    ASSERT_TRUE(question->isVisible());
    EXPECT_FALSE(PageRig::click(yes)) << "Yes is offered without the frame";
    EXPECT_TRUE(question->buttons().at(kNo)->isEnabled());
    // A Yes that reaches the window all the same configures nothing, and the question is asked again.
    emit question->signalMessageWindowButtonClick(eMsgButtonYes);
    settle();
    EXPECT_TRUE(scene.rig.takeSent().empty());
    ASSERT_TRUE(question->isVisible());
    EXPECT_EQ(question->titleLabel()->text(), QStringLiteral("Invalid ZRV-5104 configuration"));
    EXPECT_FALSE(yes->isEnabled());

    scene.rig.setFrameLink(true);
    settle();
    ASSERT_TRUE(PageRig::click(yes));
    EXPECT_EQ(scene.rig.takeSent(),
              (std::vector<SentTriple>{sent("1", "RST_SystemReset", "0"), sent("System", "SystemState", 1)}));
}

// Questions that are not the page's to take down: the System page's lock note, which only Unlock ends, and the
// window's configuration question, whose No ends the program.
TEST(MessageAnswers, theLockNoteAndTheConfigurationQuestionStayUp) {
    for (const Withdrawal& withdrawal : kWithdrawals) {
        SCOPED_TRACE(withdrawal.what);
        Scene scene;
        constexpr int kLock = 0;
        ASSERT_NE(scene.rig.showPage(QStringLiteral("System Menu")), nullptr);
        ASSERT_TRUE(scene.rig.pressToolBar(kLock));
        QWidget* lockNote = DUZUtilities::GetTopLevelPopup();
        ASSERT_TRUE(lockNote->isVisible());
        scene.rig.takeSent();
        withdrawal.run(scene.rig, QStringLiteral("System Menu"));
        settle();
        EXPECT_TRUE(lockNote->isVisible()) << "the panel is locked with no Unlock on the screen";
        EXPECT_TRUE(sentOf(scene.rig.takeSent(), "HWUserPanelLock").empty());
    }
    for (const Withdrawal& withdrawal : kWithdrawals) {
        SCOPED_TRACE(withdrawal.what);
        Scene scene;
        scene.rig.report(QString(), QStringLiteral("VX2Config"), QStringLiteral("0"));
        MessageWindow* question = scene.rig.window().configQuestionWindow();
        ASSERT_NE(question, nullptr);
        ASSERT_TRUE(question->isVisible());
        withdrawal.run(scene.rig, QStringLiteral("Memory Menu"));
        settle();
        EXPECT_TRUE(question->isVisible());
    }
}

// A page takes down only its own message: the frame's initialising notice stays when the panel moves between pages,
// a remote-panel search's end leaves another page's question up, and the discovery's end does not put "Not Found"
// over the notice that replaced its wait.
TEST(MessageAnswers, aPageTakesDownOnlyItsOwnMessage) {
    const auto titled = [](const char* title) {
        return [title](Scene& s) { return s.rig.showPage(QString::fromLatin1(title)) != nullptr; };
    };
    const struct {
        const char* what;
        std::function<bool(Scene&)> show;
    } pages[] = {
        {"Output Setup", titled("System Menu > Output Setup")},
        {"Out Setup", titled("System Menu > Out Setup")},
        {"External DSK", titled("System Menu > External DSK Setup")},
        {"input set-up", titled("System Menu > Input")},
        {"input connector", showInputConnector},
        {"DVE set-up", titled("System Menu > DVE Assign")},
        {"Memory", titled("Memory Menu")},
        {"widescreen set-up", titled("System Menu > Widescreen Setup")},
        {"widescreen adjustment", showWidescreenAdjustment},
    };
    for (const auto& p : pages) {
        SCOPED_TRACE(p.what);
        Scene scene;
        ASSERT_TRUE(p.show(scene));
        scene.rig.report(QString(), QStringLiteral("FrameStatus"), QStringLiteral("0"));
        ASSERT_TRUE(globalMessage()->isVisible());
        ASSERT_NE(scene.rig.showPage(QStringLiteral("Screens Menu")), nullptr);
        EXPECT_TRUE(globalMessage()->isVisible());
        EXPECT_EQ(globalMessage()->titleLabel()->text(), QStringLiteral("ZRV-5300 Initializing"));
    }
    {
        SCOPED_TRACE("a remote-panel search ending behind the Memory page's question");
        Scene scene;
        ASSERT_NE(scene.rig.showPage(QStringLiteral("System Menu > Other Setup > Assign Remote Panels")), nullptr);
        scene.rig.report(QString(), QStringLiteral("REMOTE_PanelDiscovery"), QStringLiteral("start"));
        ASSERT_TRUE(globalMessage()->isVisible());
        ASSERT_TRUE(askMemoryDelete(scene));
        scene.rig.takeSent();
        scene.rig.report(QString(), QStringLiteral("REMOTE_PanelDiscovery"), QStringLiteral("finished"));
        ASSERT_TRUE(globalMessage()->isVisible());
        ASSERT_TRUE(PageRig::answerGlobalMessage("Yes"));
        EXPECT_EQ(scene.rig.takeSent(), (std::vector<SentTriple>{sent("Delete", "MEM_Action", "7")}));
    }
    {
        SCOPED_TRACE("the discovery's end behind the frame's initialising notice");
        Scene scene;
        auto* page = dynamic_cast<SystemComSetupScreen*>(
            scene.rig.showPage(QStringLiteral("System Menu > Communications Setup")));
        ASSERT_NE(page, nullptr);
        page->slotAutoDiscoverButtonClicked();
        ASSERT_TRUE(globalMessage()->isVisible());
        scene.rig.report(QString(), QStringLiteral("FrameStatus"), QStringLiteral("0"));
        page->waitTimer()->stop();
        page->slotTimerTimeout();
        ASSERT_TRUE(globalMessage()->isVisible());
        EXPECT_EQ(globalMessage()->titleLabel()->text(), QStringLiteral("ZRV-5300 Initializing"));
    }
}

// The Aux and Help pages, which this configuration does not build, where the usual layout has them.
MenuScreen* auxAndHelpPages(int position, bool olderLayout, QWidget* parent) {
    constexpr int kAuxPosition = 8, kHelpPosition = 11;
    if (position == kAuxPosition)
        return new AuxScreen(parent);
    if (position == kHelpPosition)
        return new HelpScreen(parent);
    return createMainMenuPage(position, olderLayout, parent);
}

bool showAndPress(Scene& s, const char* title, int toolBarEntry) {
    return s.rig.showPage(QString::fromLatin1(title)) != nullptr && s.rig.pressToolBar(toolBarEntry);
}

// Slot 11's first output on the converter page, sized as the frame reports a fresh output, with the source window
// at its smallest and a square picture: a quick fill cannot enlarge it to the raster.
bool fillPastTheScalerLimit(Scene& s) {
    constexpr int kSizing = 1, kSizePos = 0, kFill = 0;
    if (!showConverter(s))
        return false;
    s.feed({{"3 11 1", "UOCW_Window", "0,0,1280,720,0,0,1280,720,0,0,1280,720,0,0,0,0,1778,1.778"}});
    auto* page = s.rig.pageAs<SystemAuxUOCScreen>();
    if (!PageRig::click(page->subMenuBox()->buttons().value(kSizing)) ||
        !PageRig::click(page->sizingBox()->buttons().value(kSizePos)))
        return false;
    CMaskWrapperScaled& window = GetDUZData()->getUOCMapPointer(SlotNumber{11}, 1)->window;
    unsigned int hMin = 0, hMax = 0, vMin = 0, vMax = 0;
    window.getIWinSizeLimitCenterBased(&hMin, &hMax, &vMin, &vMax);
    window.setIWinHSizeCenterBased(hMin, false);
    window.setIWinVSizeCenterBased(vMin, false);
    window.setOWinAspectRatioCenterBased(1000);
    return PageRig::click(page->quickAdjustBox()->buttons().value(kFill));
}

// The DVE page's advanced extras of slot 9's first channel; the Motion Info button is never shown, so its press is
// its signal.
bool pressDVEMotionInfo(Scene& s) {
    constexpr int kCardReady = 2, kExtras = 1, kMotionInfo = 4;
    s.rig.window().cardStateRecord(MODULE_DVE, 0)->iCardState = kCardReady;
    s.feed({{"", "OS_Format", "@1920x1080i @59.94"}});
    for (int keyFrame = 1; keyFrame <= 2; ++keyFrame)
        s.rig.report(QStringLiteral("6 9 1 %1").arg(keyFrame), QStringLiteral("DVEW_Window"),
                     QStringLiteral("0,0,960,540,0,0,1920,1080,0,0,960,540,0,0,0,0,1778,1.778"));
    auto* page = dynamic_cast<DVEScreen*>(s.rig.showPage(QStringLiteral("DVE Menu")));
    if (page == nullptr || !s.rig.pressToolBar(DVEScreen::TB_Advanced) ||
        !PageRig::click(page->advancedToolBox()->buttons().value(kExtras)))
        return false;
    TouchButton* info = page->advExtraProcToolBox()->buttons().value(kMotionInfo);
    if (info == nullptr)
        return false;
    emit info->clicked(true);
    return true;
}

// Every note a page puts up of its own accord (an answer to a press, the end of its own wait or work) is the page's
// own: when the panel shows another page, it goes with its page.
TEST(MessageAnswers, aPagesOwnNoteGoesWhenThePanelShowsAnotherPage) {
    const struct {
        const char* what;
        std::function<bool(Scene&)> putUp;
        const char* title;
        MainMenuPageBuilder pages = nullptr;
    } notes[] = {
        {"Map Buttons: no register to map",
         [](Scene& s) {
             for (tag_sMemoryInfo& record : MemoryScreen::sMemInfo)
                 record = tag_sMemoryInfo{};
             auto* page =
                 dynamic_cast<SystemMapButtonScreen*>(s.rig.showPage(QStringLiteral("System Menu > Map Buttons")));
             constexpr int kMapMemory = 2;
             if (page == nullptr ||
                 !PageRig::click(page->findChild<ToolBox*>()->buttons().value(SystemMapButtonScreen::CUSTOMS)))
                 return false;
             emit page->busListKeypad()->acceptButtonClicked(QVariant(0));
             const int table = int(s.rig.tables().indexOf(page->table(SystemMapButtonScreen::CUSTOMS)));
             return s.rig.selectRow(0, table) && s.rig.pressButtonBar(kMapMemory);
         },
         "<B>Unable To Map Memory Location</B>"},
        {"DVE: motion information", pressDVEMotionInfo, "Motion Threshold Information"},
        {"output converter: a fill past the scaler limit", fillPastTheScalerLimit, "Scaler Limit Exceeded"},
        {"advanced timing: offset timing information",
         [](Scene& s) {
             constexpr int kAdvanced = 1, kOffset = 3;
             if (!showConverter(s) ||
                 !PageRig::click(s.rig.pageAs<SystemAuxUOCScreen>()->outputBox()->buttons().value(kAdvanced)))
                 return false;
             auto* page = s.rig.pageAs<SystemAuxUOCAdvScreen>();
             return page != nullptr && PageRig::click(page->outputBox()->buttons().value(kOffset)) &&
                    s.rig.pressToolBar(SystemAuxUOCAdvScreen::kOffsetTimingInfoButton);
         },
         "Video Output Offset Timing"},
        {"Aux: colour legend", [](Scene& s) { return showAndPress(s, "Aux Menu", 8); }, "Aux Setup Menu Color Legend",
         auxAndHelpPages},
        {"Help: technical support", [](Scene& s) { return showAndPress(s, "Help Menu", 5); }, "Technical Support",
         auxAndHelpPages},
        {"Backup and Restore: a folder without a backup",
         [](Scene& s) {
             constexpr int kRestore = 1;
             if (s.rig.showPage(QStringLiteral("System Menu > Backup and Restore")) == nullptr)
                 return false;
             QTemporaryDir empty;
             answerNextDirectoryDialog(empty.path());
             return s.rig.pressToolBar(kRestore);
         },
         "<B>System restore</B>"},
        {"System: Save All while stills load",
         [](Scene& s) {
             s.rig.report(QStringLiteral("0"), QStringLiteral("STL_MgrStillsState"), QStringLiteral("1"));
             return showAndPress(s, "System Menu", 4);
         },
         "Loading background task in process"},
        {"View Log: technical support",
         [](Scene& s) { return showAndPress(s, "System Menu > Diagnostics > View Log", 2); }, "Technical Support"},
        {"View Errors: technical support",
         [](Scene& s) { return showAndPress(s, "System Menu > Diagnostics > View Errors", 2); },
         "Technical Support"},
        {"View Errors: troubleshooting",
         [](Scene& s) {
             ErrorManager::pErrorManagerSingleton->postError(DisplayFailure, QStringLiteral("ZRV-5104 GUI"), QString(),
                                                             QString());
             constexpr int kShowInfo = 3;
             return s.rig.showPage(QStringLiteral("System Menu > Diagnostics > View Errors")) != nullptr &&
                    s.rig.selectRow(0) && s.rig.pressToolBar(kShowInfo);
         },
         "Troubleshooting Info"},
        {"User Preferences: an invalid time",
         [](Scene& s) {
             constexpr int kClock = 0;
             auto* page =
                 dynamic_cast<SystemUserScreen*>(s.rig.showPage(QStringLiteral("System Menu > User Preferences")));
             if (page == nullptr || !s.rig.pressToolBar(kClock) || page->clockKeypad() == nullptr)
                 return false;
             QVariant time(QStringLiteral("25:00:00"));
             emit page->clockKeypad()->valueReady(&time, VirtualKeypad::Set);
             return true;
         },
         "Invalid Time"},
        {"Assign Remote Panels: legend",
         [](Scene& s) {
             return showAndPress(s, "System Menu > Other Setup > Assign Remote Panels",
                                 SystemOtherAssignAuxScreen::kInfo);
         },
         "Remote Panel Status Menu Legend"},
        {"Communications: no frame found",
         [](Scene& s) {
             auto* page = dynamic_cast<SystemComSetupScreen*>(
                 s.rig.showPage(QStringLiteral("System Menu > Communications Setup")));
             if (page == nullptr)
                 return false;
             page->slotAutoDiscoverButtonClicked();
             page->waitTimer()->stop();
             page->slotTimerTimeout();
             return true;
         },
         "Not Found"},
        {"Software: no frame software to upload",
         [](Scene& s) {
             return askFrameUpdate(s) && PageRig::answerGlobalMessage("Yes") && QTest::qWaitFor([] {
                        return globalMessage()->isVisible() &&
                               globalMessage()->firstMessageLabel()->text().startsWith(QLatin1String("No correct"));
                    });
         },
         "<B>ZRV-5300 software update</B>"},
        {"Software: the frame's restart initiated",
         [](Scene& s) { return askRestart(s) && PageRig::answerGlobalMessage("Close"); },
         "<B>ZRV-5300 Update Restart</B>"},
    };
    for (const auto& note : notes) {
        SCOPED_TRACE(note.what);
        Scene scene(note.pages);
        ASSERT_TRUE(note.putUp(scene));
        settle();
        ASSERT_TRUE(globalMessage()->isVisible());
        EXPECT_EQ(globalMessage()->titleLabel()->text(), QString::fromLatin1(note.title));
        ASSERT_NE(scene.rig.showPage(QStringLiteral("Memory Menu")), nullptr);
        EXPECT_FALSE(globalMessage()->isVisible()) << "the note stays over the Memory page";
    }
}

} // namespace

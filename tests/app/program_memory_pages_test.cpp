// The running program against the fake frame, driven at the memory family's pages: a press on the screens page
// reaches the frame as a document on the command link, a card status the frame reports reaches the page, the
// Memory page's ENTER stores the register it shows whatever the panel's memory keypad did before or holds, a register
// stored again keeps its short-cut key, the panel's memory line names the register it shows, and a register a remote
// client stores reaches the page's table, its open description keyboard and the panel's armed recall.
#include "ProgramPageSession.h"

#include "foundation/CtrlBusElement.h"
#include "gui/controls/CustomQTable.h"
#include "gui/controls/HorizontalToolBar.h"
#include "link/ControllerGlobals.h"
#include "gui/controls/VirtualKeyboard.h"
#include "gui/controls/VirtualTableKeypad.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/memory/MemoryScreen.h"
#include "gui/menus/screens/ScreensScreen.h"
#include "memory/Preset.h"
#include "memory/PresetMgr.h"
#include "panel/CtrlMain.h"
#include "panel/MemoryPanel.h"
#include "foundation/SystemVars.h"
#include "gui/shell/messages/MessageWindow.h"
#include "remote/EnetRemoteCtrlSvr.h"
#include "remote/RemotePanelEnv.h"

#include "support/KeyboardTyping.h"
#include "support/RecordingProcessRunner.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QTcpSocket>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kCut = 7, kUnselectAll = 6;
// The Memory page's Description and ENTER.
constexpr int kDescription = 0, kEnter = 9;

std::size_t count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}

// Cut with one screen selected runs a cut on that screen's preview aux only: one command document with one cut.
TEST(ProgramMemoryPages, aCutOnOneScreenReachesTheFrameAsOneAuxCut) {
    ProgramPageSession session;
    ASSERT_TRUE(session.start());
    auto* page = dynamic_cast<ScreensScreen*>(session.showPage("Screens Menu"));
    ASSERT_NE(page, nullptr);

    ASSERT_TRUE(session.press(page->hToolBar()->buttons().at(kUnselectAll)));
    EXPECT_FALSE(session.press(page->hToolBar()->buttons().at(kCut))) << "no screen, no cut";
    ASSERT_TRUE(session.press(page->view(2)->button));
    ASSERT_TRUE(session.press(page->hToolBar()->buttons().at(kCut)));
    const auto document =
        session.waitForCommand([](const std::string& d) { return d.find("<Cut") != std::string::npos; });
    ASSERT_TRUE(document.has_value()) << "no cut reached the frame";
    EXPECT_EQ(FakeFrame::CommandType(*document), 1) << *document;
    EXPECT_EQ(count(*document, "<Cut />"), 1u) << *document;
    EXPECT_NE(document->find("<AuxMixer"), std::string::npos) << *document;
}

// An output card that the frame reports failed greys out the screens fed by it; running again brings them back.
TEST(ProgramMemoryPages, anOutputCardFailureFromTheFrameDisablesItsScreens) {
    ProgramPageSession session;
    ASSERT_TRUE(session.start());
    auto* page = dynamic_cast<ScreensScreen*>(session.showPage("Screens Menu"));
    ASSERT_NE(page, nullptr);
    int aux = 0;
    SlotNumber slot{};
    for (int a = 2; a <= 20 && aux == 0; a += 2) {
        const CtrlAuxOutElement* e = session.window().getAUXOutputPointer(static_cast<unsigned char>(a - 1));
        if (e != nullptr && e->IsAssigned() && e->GetModuleType() == MODULE_UNIVERSAL_OUTPUT) {
            aux = a;
            slot = e->GetSlotNumber();
        }
    }
    ASSERT_NE(aux, 0) << "no screen on an output card";
    ASSERT_TRUE(ProcessEventsUntil([&] { return page->view(aux)->button->isEnabled(); }, 10000));

    const auto report = [&](int state) {
        return "<Frame Num=\"0\"><CmdType>4</CmdType><UOCard Num=\"" +
               std::to_string(static_cast<int>(slot) - static_cast<int>(kFirstOutputSlot)) +
               "\"><Card Num=\"0\"><CardState>" + std::to_string(state) + "</CardState></Card></UOCard></Frame>";
    };
    ASSERT_EQ(session.frame().PushStatus(report(3)), 1);
    EXPECT_TRUE(ProcessEventsUntil([&] { return !page->view(aux)->button->isEnabled(); }, 10000))
        << "aux " << aux << " stays usable";
    ASSERT_EQ(session.frame().PushStatus(report(2)), 1);
    EXPECT_TRUE(ProcessEventsUntil([&] { return page->view(aux)->button->isEnabled(); }, 10000));
}

// The panel's STR arms a store; the operator touches register 12 on the Memory page and the panel follows; the
// panel's CLEAR takes the registers back to 0 and tells no page, which still shows 12. The page's ENTER stores 12,
// the register it shows, and leaves register 0 alone.
TEST(ProgramMemoryPages, theMemoryPagesEnterAfterThePanelsClearStoresTheRegisterItShows) {
    ProgramPageSession session;
    ASSERT_TRUE(session.start());
    auto* page = dynamic_cast<MemoryScreen*>(session.showPage("Memory Menu"));
    ASSERT_NE(page, nullptr);
    CtrlMain* hub = GetCtrlMainMgr();
    PresetMgr* presets = GetPresetMgr();
    ASSERT_NE(hub, nullptr);
    ASSERT_NE(presets, nullptr);
    ASSERT_FALSE(presets->Exist(0));
    ASSERT_FALSE(presets->Exist(12));
    // A key of the memory keypad pressed and released, as the panel's section receives them.
    const auto panelKey = [hub](eEMEMObj key) {
        hub->ButtonEvent(0, key, BUTTON_PRESSED, 0);
        hub->ButtonEvent(0, key, BUTTON_RELEASED, 0);
    };

    panelKey(EMEM_STR);
    ASSERT_TRUE(ProcessEventsUntil([&] { return page->mode() == 1; }));
    CustomQTable* table = page->table();
    QTableWidgetItem* row12 = table->item(11, 0);
    table->scrollToItem(row12);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, table->visualItemRect(row12).center());
    ASSERT_TRUE(ProcessEventsUntil([&] { return presets->GetActiveMemoryNum() == 12; }));
    // The store takes every module in, as the system variables set it by default: there is something to store.
    ASSERT_TRUE(presets->GetActiveHMEEnablesEnabledFlag(Preset::kHMEEntries, 0));

    panelKey(EMEM_CLEAR);
    ASSERT_TRUE(ProcessEventsUntil([&] { return presets->GetActiveMemoryNum() == 0; }));
    ASSERT_EQ(page->selectedRegister(), 12);
    ASSERT_TRUE(session.press(page->hToolBar()->buttons().at(kEnter)));
    EXPECT_TRUE(ProcessEventsUntil([&] { return presets->Exist(12); })) << "register 12 was not stored";
    EXPECT_FALSE(presets->Exist(0)) << "register 0 was overwritten";
}

// The panel stores register 12 (STR, 1, 2, ENTER), which marks its memory section's run; the operator names 12
// "Intro" on the Memory page, still storing, and presses the page's ENTER: register 12 is stored again, with that
// name. The page's ENTER leaves the panel as the panel's own ENTER does: its next digit, 3, starts a new number, after
// that store and after the page's ENTER recalls register 12.
TEST(ProgramMemoryPages, theMemoryPagesEnterRunsItsRegisterAfterThePanelsEnterAndLeavesThePanelAsItsOwnEnterDoes) {
    ProgramPageSession session;
    ASSERT_TRUE(session.start());
    auto* page = dynamic_cast<MemoryScreen*>(session.showPage("Memory Menu"));
    ASSERT_NE(page, nullptr);
    CtrlMain* hub = GetCtrlMainMgr();
    PresetMgr* presets = GetPresetMgr();
    ASSERT_NE(hub, nullptr);
    ASSERT_NE(presets, nullptr);
    const auto panelKey = [hub](eEMEMObj key, int index = 0) {
        hub->ButtonEvent(0, key, BUTTON_PRESSED, index);
        hub->ButtonEvent(0, key, BUTTON_RELEASED, index);
    };
    const auto pageButton = [&](int index) {
        TouchButton* button = page->hToolBar()->buttons().at(index);
        return ProcessEventsUntil([&] { return button->isVisible() && button->isEnabled(); }, 10000) &&
               session.press(button);
    };

    panelKey(EMEM_STR);
    ASSERT_TRUE(ProcessEventsUntil([&] { return page->mode() == 1; }));
    panelKey(EMEM_NUMBER, 1);
    panelKey(EMEM_NUMBER, 2);
    ASSERT_TRUE(ProcessEventsUntil([&] { return page->selectedRegister() == 12; }));
    panelKey(EMEM_ENTER);
    ASSERT_TRUE(presets->Exist(12));
    ASSERT_NE(presets->getDescription(12), "Intro");
    ASSERT_TRUE(pageButton(kDescription));
    VirtualKeyboard* keyboard = VirtualKeyboard::instance();
    ASSERT_TRUE(keyboard->isVisible());
    keyboard->textDisplay()->setText(QStringLiteral("Intro"));
    keyboard->HandleENTERBtn();
    ASSERT_TRUE(pageButton(kEnter));
    EXPECT_TRUE(ProcessEventsUntil([&] { return presets->getDescription(12) == "Intro"; }, 10000))
        << "register 12 keeps the name " << presets->getDescription(12).toStdString();
    panelKey(EMEM_NUMBER, 3);
    EXPECT_TRUE(ProcessEventsUntil([&] { return page->selectedRegister() == 3; }, 10000))
        << "after the store the page shows register " << page->selectedRegister();
    EXPECT_EQ(presets->GetActiveMemoryNum(), 3);

    panelKey(EMEM_RCL);
    ASSERT_TRUE(ProcessEventsUntil([&] { return page->mode() == 2; }));
    CustomQTable* table = page->table();
    QTableWidgetItem* row12 = table->item(11, 0);
    table->scrollToItem(row12);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, table->visualItemRect(row12).center());
    ASSERT_TRUE(ProcessEventsUntil([&] { return presets->GetActiveMemoryNum() == 12; }));
    ASSERT_TRUE(pageButton(kEnter));
    ASSERT_TRUE(ProcessEventsUntil([&] { return hub->GetMemoryPanel().GetLastRecalled() == 12; }, 10000))
        << "register 12 was not recalled";
    panelKey(EMEM_NUMBER, 3);
    EXPECT_TRUE(ProcessEventsUntil([&] { return page->selectedRegister() == 3; }, 10000))
        << "after the recall the page shows register " << page->selectedRegister();
    EXPECT_EQ(presets->GetActiveMemoryNum(), 3);
}

// The program at the Memory page, with the panel's memory keypad at hand.
class MemoryPageSession {
public:
    ::testing::AssertionResult start() {
        if (auto started = session.start(); !started)
            return started;
        page = dynamic_cast<MemoryScreen*>(session.showPage("Memory Menu"));
        hub = GetCtrlMainMgr();
        presets = GetPresetMgr();
        if (page == nullptr || hub == nullptr || presets == nullptr)
            return ::testing::AssertionFailure() << "no Memory page, panel hub or registers";
        return ::testing::AssertionSuccess();
    }
    void key(eEMEMObj object, eButtonState state, int index = 0) { hub->ButtonEvent(0, object, state, index); }
    void tap(eEMEMObj object, int index = 0) {
        key(object, BUTTON_PRESSED, index);
        key(object, BUTTON_RELEASED, index);
    }
    // The panel's STR or RCL, until the page follows.
    bool arm(eEMEMObj function) {
        tap(function);
        const int mode = function == EMEM_STR ? 1 : 2;
        return ProcessEventsUntil([&] { return page->mode() == mode; });
    }
    // Register n chosen on the page's table by a real click, until the registers follow.
    bool select(int n) {
        CustomQTable* table = page->table();
        QTableWidgetItem* item = table->item(n - 1, 0);
        table->scrollToItem(item);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, table->visualItemRect(item).center());
        return ProcessEventsUntil([&] { return presets->GetActiveMemoryNum() == n; });
    }
    bool pageEnter() {
        TouchButton* enter = page->hToolBar()->buttons().at(kEnter);
        return ProcessEventsUntil([&] { return enter->isVisible() && enter->isEnabled(); }, 10000) &&
               session.press(enter);
    }
    // STR, the digits of n, ENTER, STR on the panel: register n stored with everything.
    bool storeFromPanel(int n) {
        if (!arm(EMEM_STR))
            return false;
        for (char digit : std::to_string(n))
            tap(EMEM_NUMBER, digit - '0');
        tap(EMEM_ENTER);
        tap(EMEM_STR);
        return presets->Exist(n) && ProcessEventsUntil([&] { return page->mode() == 0; });
    }
    // The number and the description the panel's memory line shows (RCL: bottom line, STR: top line).
    std::string line(eLabelLCDRow row) {
        LCDScreen& lcd = hub->GetMemoryPanel().GetLCD();
        return lcd.GetText(row, LCD_COLUMN_1) + "|" + lcd.GetText(row, LCD_COLUMN_2) + lcd.GetText(row, LCD_COLUMN_3);
    }

    ProgramPageSession session;
    MemoryScreen* page = nullptr;
    CtrlMain* hub = nullptr;
    PresetMgr* presets = nullptr;
};

// A key of the panel's memory keypad is held while the operator presses the Memory page's ENTER in store mode on
// register 12 (124 once the held digit 4 has typed on). The page's ENTER is not the panel's ENTER key: the register
// the page shows is stored whatever the panel holds, and
// FINE ADJUST held makes no ENTER + FINE ADJUST gesture: fine adjust stays as its press left it and no touch
// calibration starts.
TEST(ProgramMemoryPages, thePagesEnterStoresItsRegisterWhateverKeyThePanelHolds) {
    const struct {
        const char* what;
        eEMEMObj key;
        int index;
    } cases[] = {
        {"M/E 1", EMEM_MODULE_ME, 0},
        {"TRIM UP", EMEM_TRIM_UP, 0},
        {"FINE ADJUST", EMEM_FINE_ADJUST, 0},
        {"digit 4", EMEM_NUMBER, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingProcessRunner runner;
        MemoryPageSession t;
        ASSERT_TRUE(t.start());
        ASSERT_TRUE(t.arm(EMEM_STR));
        ASSERT_TRUE(t.select(12));
        t.key(c.key, BUTTON_PRESSED, c.index);
        const bool fineAdjust = GetSystemVars()->GetFineAdjustMode();
        // A digit held has typed on: the page follows the panel's number, and its ENTER stores what it shows.
        const int shown = t.page->selectedRegister();
        ASSERT_EQ(shown, c.key == EMEM_NUMBER ? 124 : 12);
        ASSERT_TRUE(t.pageEnter());
        EXPECT_TRUE(ProcessEventsUntil([&] { return t.presets->Exist(shown); })) << "register " << shown
                                                                                 << " was not stored";
        t.hub->GetMemoryPanel().WaitForCalibration();
        EXPECT_EQ(GetSystemVars()->GetFineAdjustMode(), fineAdjust);
        for (const std::string& call : runner.calls)
            EXPECT_EQ(call.find("tscal"), std::string::npos) << call;
        t.key(c.key, BUTTON_RELEASED, c.index);
    }
}

// Register 5 "Opening" has short-cut key 3. Stored again, from the panel (STR 5 ENTER) or the Memory page (STR, row 5,
// ENTER), it keeps key 3 as it keeps its name: the page's row still shows F3, and F3 recalls register 5.
TEST(ProgramMemoryPages, aRegisterStoredAgainKeepsItsShortCutKey) {
    const struct {
        const char* what;
        std::function<bool(MemoryPageSession&)> store;
    } cases[] = {
        {"the panel's STR 5 ENTER", [](MemoryPageSession& t) { return t.storeFromPanel(5); }},
        {"the Memory page's ENTER",
         [](MemoryPageSession& t) {
             const bool stored = t.arm(EMEM_STR) && t.select(5) && t.pageEnter() &&
                                 ProcessEventsUntil([&] { return t.hub->GetMemoryPanel().GetLastStored() == 5; });
             t.tap(EMEM_STR);
             return stored && ProcessEventsUntil([&] { return t.page->mode() == 0; });
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryPageSession t;
        ASSERT_TRUE(t.start());
        ASSERT_TRUE(t.storeFromPanel(5));
        t.presets->setDescription(5, QStringLiteral("Opening"));
        t.presets->setKeyAssign(5, 3);
        ASSERT_TRUE(ProcessEventsUntil([&] { return t.page->table()->item(4, 11)->text() == "F3"; }));

        ASSERT_TRUE(c.store(t));
        EXPECT_EQ(t.presets->getDescription(5), "Opening");
        EXPECT_EQ(t.presets->getKeyAssign(5), 3);
        EXPECT_EQ(t.page->table()->item(4, 11)->text(), "F3");
        // F3 as the main window sends it.
        TouchScreenWindow::FrameSetValue(QStringLiteral("KeyPress"), QStringLiteral("MEM_Action"), QStringLiteral("3"));
        EXPECT_TRUE(ProcessEventsUntil([&] { return t.hub->GetMemoryPanel().GetLastRecalled() == 5; }))
            << "F3 recalled register " << t.hub->GetMemoryPanel().GetLastRecalled();
    }
}

// Register 12 "Twelve" is locked and register 3 "Opening" was the last store: the Memory page's ENTER on 12 is refused,
// and the panel's STR line shows 12 with its own name. Recalled, register 3 is named on the RCL line; RCL 7 ENTER
// (7 not stored) then shows 7 with no name rather than 3's.
TEST(ProgramMemoryPages, thePanelsMemoryLineNamesTheRegisterWhoseNumberItShows) {
    MemoryPageSession t;
    ASSERT_TRUE(t.start());
    ASSERT_TRUE(t.storeFromPanel(12));
    t.presets->setDescription(12, QStringLiteral("Twelve"));
    t.presets->setLock(12, true);
    ASSERT_TRUE(t.storeFromPanel(3));
    t.presets->setDescription(3, QStringLiteral("Opening"));
    ASSERT_FALSE(t.presets->Exist(7));

    ASSERT_TRUE(t.arm(EMEM_STR));
    ASSERT_TRUE(t.select(12));
    ASSERT_TRUE(t.pageEnter());
    EXPECT_EQ(t.line(LABEL_LCD_TOP), "  12 |Twelve    ");

    t.tap(EMEM_STR);
    ASSERT_TRUE(t.arm(EMEM_RCL));
    t.tap(EMEM_NUMBER, 3);
    t.tap(EMEM_ENTER);
    ASSERT_EQ(t.hub->GetMemoryPanel().GetLastRecalled(), 3);
    EXPECT_EQ(t.line(LABEL_LCD_BOTTOM), "   3 |Opening   ");
    t.tap(EMEM_NUMBER, 7);
    t.tap(EMEM_ENTER);
    EXPECT_EQ(t.line(LABEL_LCD_BOTTOM), "   7 |          ");
}

// The program with its remote-control server on a loopback port of its own, two registers stored from the panel's
// memory keypad, and a remote client connected.
class RemoteRegisterSession {
public:
    static constexpr int kKeyColumn = 11, kDescriptionColumn = 2;
    static constexpr int kAdvanced = 8, kShortcut = 6, kDescription = 0;

    ::testing::AssertionResult start() {
        ControllerProgram::Options& options = session.options();
        options.remoteControl.startDelay = std::chrono::milliseconds(0);
        options.remoteControl.shutdownPause = std::chrono::milliseconds(0);
        options.remoteControl.factory = [this](unsigned int) -> std::unique_ptr<RemoteServiceServerIF> {
            RemoteCtrlOptions serverOptions;
            serverOptions.listenAddress = QHostAddress::LocalHost;
            // Each look at a document being received waits until the whole of it has arrived.
            serverOptions.documentPause = [this](const RemoteArrivalWait& arrivals) {
                arrivals(documentBytes.load(), std::chrono::milliseconds(10000));
            };
            auto server = std::make_unique<CEnetRemoteCtrlSvr>(0, nullptr, serverOptions);
            port = server->serverPort();
            return server;
        };
        if (auto started = session.start(); !started)
            return started;
        page = dynamic_cast<MemoryScreen*>(session.showPage("Memory Menu"));
        presets = GetPresetMgr();
        CtrlMain* hub = GetCtrlMainMgr();
        if (page == nullptr || presets == nullptr || hub == nullptr)
            return ::testing::AssertionFailure() << "no Memory page, registers or panel hub";
        const auto panelKey = [hub](eEMEMObj key, int index = 0) {
            hub->ButtonEvent(0, key, BUTTON_PRESSED, index);
            hub->ButtonEvent(0, key, BUTTON_RELEASED, index);
        };
        // STR, 3, ENTER, 5, ENTER, STR: registers 3 and 5 stored, and the panel out of store mode.
        panelKey(EMEM_STR);
        if (!ProcessEventsUntil([&] { return presets->GetActiveMode() == kMemoryModeStore; }))
            return ::testing::AssertionFailure() << "STR did not arm a store";
        for (int n : {3, 5}) {
            panelKey(EMEM_NUMBER, n);
            panelKey(EMEM_ENTER);
            if (!ProcessEventsUntil([&] { return presets->Exist(n); }))
                return ::testing::AssertionFailure() << "register " << n << " was not stored";
        }
        panelKey(EMEM_STR);
        if (!ProcessEventsUntil([&] { return presets->GetActiveMode() == kMemoryModeNone && page->mode() == 0; }))
            return ::testing::AssertionFailure() << "STR did not end the store";
        if (!ProcessEventsUntil([&] { return port != 0; }))
            return ::testing::AssertionFailure() << "no remote-control server";
        client.connectToHost(QHostAddress::LocalHost, port);
        if (!client.waitForConnected(10000) || reply() != "KC>")
            return ::testing::AssertionFailure() << "no remote-control prompt";
        return ::testing::AssertionSuccess();
    }

    // What arrives until the prompt, or the wait runs out.
    QByteArray reply() {
        QDeadlineTimer deadline(10000);
        QByteArray text = client.readAll();
        while (!text.endsWith("KC>") && !deadline.hasExpired() &&
               client.waitForReadyRead(static_cast<int>(deadline.remainingTime())))
            text += client.readAll();
        return text;
    }

    // Register n's control file as MEMGET gives it, with one element's text replaced.
    QByteArray controlFileWith(int n, const QByteArray& from, const QByteArray& to) {
        client.write(QByteArray("MEMGET ") + QByteArray::number(n) + " C\r\n");
        QByteArray file = reply();
        file.chop(3);
        if (!file.contains(from))
            return QByteArray();
        return file.replace(from, to);
    }

    // Register n's file as MEMGET gives it: "C" the control file, "F" the frame file.
    QByteArray file(int n, const char* which) {
        client.write(QByteArray("MEMGET ") + QByteArray::number(n) + " " + which + "\r\n");
        QByteArray content = reply();
        content.chop(3);
        return content;
    }

    // MEMPUT n C with that document: the prompt alone when it was stored.
    QByteArray putControlFile(int n, const QByteArray& document) { return putFile(n, "C", document); }
    QByteArray putFile(int n, const char* which, const QByteArray& document) {
        documentBytes = document.size();
        client.write(QByteArray("MEMPUT ") + QByteArray::number(n) + " " + which + "\r\n");
        QDeadlineTimer deadline(10000);
        while (client.bytesAvailable() == 0 && client.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) {
        }
        if (client.read(1) != "\n")
            return "no go-ahead";
        client.write(document);
        return reply();
    }

    // Selects register n on the page's table by a real click.
    void selectRow(int n) {
        CustomQTable* table = page->table();
        QTableWidgetItem* item = table->item(n - 1, 0);
        table->scrollToItem(item);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, table->visualItemRect(item).center());
    }
    QString cell(int n, int column) const { return page->table()->item(n - 1, column)->text(); }

    ProgramPageSession session;
    MemoryScreen* page = nullptr;
    PresetMgr* presets = nullptr;
    QTcpSocket client;
    std::atomic<quint16> port{0};
    std::atomic<qsizetype> documentBytes{0};
};

// Register 3 holds short-cut key 3 (given on the Memory page's keypad); a remote client stores register 5 with key 3.
// The key moves to register 5: it recalls register 5, and the page shows F3 on register 5's row alone.
TEST(ProgramMemoryPages, aRemoteStoreOfARegisterWithAKeyTakesTheKeyFromTheRegisterThatHadIt) {
    RemoteRegisterSession t;
    ASSERT_TRUE(t.start());
    t.selectRow(3);
    ASSERT_TRUE(ProcessEventsUntil([&] { return t.page->selectedRegister() == 3; }));
    ASSERT_TRUE(t.session.press(t.page->hToolBar()->buttons().at(RemoteRegisterSession::kAdvanced)));
    ASSERT_TRUE(t.session.press(t.page->hToolBar()->buttons().at(RemoteRegisterSession::kShortcut)));
    VirtualTableKeypad* keypad = t.page->shortcutKeypad();
    ASSERT_TRUE(keypad->isVisible());
    keypad->selectRow(3, false);
    ASSERT_TRUE(PageRig::click(keypad->button(VirtualTableKeypad::ApplyButton)));
    ASSERT_TRUE(ProcessEventsUntil([&] { return t.cell(3, RemoteRegisterSession::kKeyColumn) == "F3"; }));
    ASSERT_EQ(t.presets->getKeyAssign(3), 3);

    const QByteArray withKey = t.controlFileWith(5, "<KeyAssign>0</KeyAssign>", "<KeyAssign>3</KeyAssign>");
    ASSERT_FALSE(withKey.isEmpty());
    EXPECT_EQ(t.putControlFile(5, withKey), "KC>");
    EXPECT_TRUE(ProcessEventsUntil([&] { return t.cell(5, RemoteRegisterSession::kKeyColumn) == "F3"; }));
    EXPECT_TRUE(ProcessEventsUntil([&] { return t.cell(3, RemoteRegisterSession::kKeyColumn) == " "; }))
        << "register 3 still shows " << t.cell(3, RemoteRegisterSession::kKeyColumn).toStdString();
    EXPECT_EQ(t.presets->getKeyAssign(3), 0);
    EXPECT_EQ(t.presets->getMemoryWithKeyAssign(3), 5);
}

// The Description keyboard is open on register 3 ("Opening") with nothing typed; a remote client stores register 3
// again named "FromRemote". The keyboard shows the new name, and Enter leaves it so rather than writing "Opening"
// back.
TEST(ProgramMemoryPages, theDescriptionKeyboardFollowsARemoteRenameUntilTheOperatorTypes) {
    RemoteRegisterSession t;
    ASSERT_TRUE(t.start());
    t.presets->setDescription(3, QStringLiteral("Opening"));
    t.selectRow(3);
    ASSERT_TRUE(ProcessEventsUntil([&] {
        return t.page->selectedRegister() == 3 && t.cell(3, RemoteRegisterSession::kDescriptionColumn) == "Opening";
    }));
    ASSERT_TRUE(t.session.press(t.page->hToolBar()->buttons().at(RemoteRegisterSession::kDescription)));
    VirtualKeyboard* keyboard = VirtualKeyboard::instance();
    ASSERT_TRUE(keyboard->isVisible());
    ASSERT_EQ(keyboard->text(), "Opening");

    const QByteArray renamed = t.controlFileWith(3, "<Desc>Opening</Desc>", "<Desc>FromRemote</Desc>");
    ASSERT_FALSE(renamed.isEmpty());
    EXPECT_EQ(t.putControlFile(3, renamed), "KC>");
    ASSERT_TRUE(
        ProcessEventsUntil([&] { return t.cell(3, RemoteRegisterSession::kDescriptionColumn) == "FromRemote"; }));
    ASSERT_TRUE(keyboard->isVisible());
    EXPECT_EQ(keyboard->text(), "FromRemote");
    ASSERT_TRUE(keyboard_typing::clickEnter());
    EXPECT_EQ(t.presets->getDescription(3), "FromRemote");
}

// Recall mode with register 7 typed on the panel while 7 is not stored; a remote client then stores 7 (MEMPUT 7 C and
// F). The panel and the page show register 7, and ENTER, the panel's or the page's, recalls it.
TEST(ProgramMemoryPages, aRegisterARemoteClientStoresWhileTypedForRecallIsRecalledByEnter) {
    const struct {
        const char* what;
        bool pageEnter;
    } cases[] = {{"the panel's ENTER", false}, {"the Memory page's ENTER", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RemoteRegisterSession t;
        ASSERT_TRUE(t.start());
        CtrlMain* hub = GetCtrlMainMgr();
        const auto panelKey = [hub](eEMEMObj key, int index = 0) {
            hub->ButtonEvent(0, key, BUTTON_PRESSED, index);
            hub->ButtonEvent(0, key, BUTTON_RELEASED, index);
        };
        ASSERT_FALSE(t.presets->Exist(7));
        panelKey(EMEM_RCL);
        ASSERT_TRUE(ProcessEventsUntil([&] { return t.page->mode() == 2; }));
        panelKey(EMEM_NUMBER, 7);
        ASSERT_TRUE(ProcessEventsUntil([&] { return t.page->selectedRegister() == 7; }));

        const QByteArray control = t.file(3, "C");
        const QByteArray frame = t.file(3, "F");
        ASSERT_FALSE(control.isEmpty());
        ASSERT_FALSE(frame.isEmpty());
        EXPECT_EQ(t.putFile(7, "C", control), "KC>");
        EXPECT_EQ(t.putFile(7, "F", frame), "KC>");
        ASSERT_TRUE(ProcessEventsUntil([&] { return t.presets->Exist(7); }));

        if (c.pageEnter) {
            TouchButton* enter = t.page->hToolBar()->buttons().at(kEnter);
            ASSERT_TRUE(ProcessEventsUntil([&] { return enter->isVisible(); }));
            ASSERT_TRUE(t.session.press(enter));
        } else {
            panelKey(EMEM_ENTER);
        }
        EXPECT_TRUE(ProcessEventsUntil([&] { return hub->GetMemoryPanel().GetLastRecalled() == 7; }))
            << "register 7 was not recalled";
    }
}

// RCL 3 is armed on the panel; register 3 "Opening" is then renamed "FromRemote", by the Memory page's rename (the
// triple its description keyboard sends) or by a remote client's MEMPUT 3. ENTER tells the DVE page the name
// the register has now: DVEM_LastMem "3|FromRemote".
TEST(ProgramMemoryPages, anArmedRecallNamesTheRegisterAsItIsCalledNow) {
    const struct {
        const char* what;
        bool remote;
    } cases[] = {{"the Memory page's rename", false}, {"a remote client's MEMPUT 3", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RemoteRegisterSession t;
        ASSERT_TRUE(t.start());
        CtrlMain* hub = GetCtrlMainMgr();
        const auto panelKey = [hub](eEMEMObj key, int index = 0) {
            hub->ButtonEvent(0, key, BUTTON_PRESSED, index);
            hub->ButtonEvent(0, key, BUTTON_RELEASED, index);
        };
        std::vector<std::string> lastMem;
        QObject::connect(&t.session.window(), &TouchScreenWindow::signalFrameValueChanged, &t.session.window(),
                         [&](const QString&, const QString& property, const QString& value) {
                             if (property == QLatin1String("DVEM_LastMem"))
                                 lastMem.push_back(value.toStdString());
                         });
        t.presets->setDescription(3, QStringLiteral("Opening"));
        t.selectRow(3);
        ASSERT_TRUE(ProcessEventsUntil([&] {
            return t.page->selectedRegister() == 3 && t.cell(3, RemoteRegisterSession::kDescriptionColumn) == "Opening";
        }));
        // Armed, and recalled once as it is named: the register reaches the DVE page.
        panelKey(EMEM_RCL);
        panelKey(EMEM_NUMBER, 3);
        panelKey(EMEM_ENTER);
        ASSERT_FALSE(lastMem.empty()) << "register 3 holds no DVE channel";
        ASSERT_EQ(lastMem.back(), "3|Opening");
        panelKey(EMEM_NUMBER, 3);
        ASSERT_EQ(t.presets->GetActiveMemoryNum(), 3);

        if (c.remote) {
            const QByteArray renamed = t.controlFileWith(3, "<Desc>Opening</Desc>", "<Desc>FromRemote</Desc>");
            ASSERT_FALSE(renamed.isEmpty());
            EXPECT_EQ(t.putControlFile(3, renamed), "KC>");
        } else {
            // What the page's description keyboard sends at Enter (a keyboard opened before the panel's RCL closes
            // when the page's mode changes).
            DUZUtilities::FrameSetValue(QStringLiteral("Description"), QStringLiteral("MEM_Info"),
                                        QVariant(QStringLiteral("3,FromRemote")));
        }
        ASSERT_EQ(t.presets->getDescription(3), "FromRemote");
        lastMem.clear();
        panelKey(EMEM_ENTER);
        ASSERT_FALSE(lastMem.empty());
        EXPECT_EQ(lastMem.back(), "3|FromRemote");
    }
}

// Register 3 "Opening", stored from the panel without its DVE part, beside register 5 stored with everything; the
// frame file a client stores into register 3 to give it DVE channels is register 5's.
class RegisterRunSession : public RemoteRegisterSession {
public:
    ::testing::AssertionResult start() {
        if (auto started = RemoteRegisterSession::start(); !started)
            return started;
        hub = GetCtrlMainMgr();
        tap(EMEM_STR);
        tap(EMEM_MODULE_DVE);
        tap(EMEM_NUMBER, 3);
        tap(EMEM_ENTER);
        tap(EMEM_STR);
        presets->setDescription(3, QStringLiteral("Opening"));
        if (presets->GetDVEEnablesAvailFlag(3, Preset::kDVEEntries) || !presets->Exist(3))
            return ::testing::AssertionFailure() << "register 3 was not stored without its DVE part";
        withDVE = file(5, "F");
        if (withDVE.isEmpty())
            return ::testing::AssertionFailure() << "no frame file of register 5";
        QObject::connect(&session.window(), &TouchScreenWindow::signalFrameValueChanged, &session.window(),
                         [this](const QString&, const QString& property, const QString& value) {
                             if (property == QLatin1String("DVEM_LastMem"))
                                 lastMem.push_back(value.toStdString());
                         });
        return ::testing::AssertionSuccess();
    }
    void key(eEMEMObj object, eButtonState state, int index = 0) { hub->ButtonEvent(0, object, state, index); }
    void tap(eEMEMObj object, int index = 0) {
        key(object, BUTTON_PRESSED, index);
        key(object, BUTTON_RELEASED, index);
    }
    // A client stores register 5's frame file, DVE channels and all, into register 3.
    bool giveRegister3DVE() { return putFile(3, "F", withDVE) == "KC>" && presets->GetDVEEnablesAvailFlag(3, 4); }
    bool recalledAsStoredNow(int n = 3) {
        const std::string heard = std::to_string(n) + "|Opening";
        return ProcessEventsUntil([&] {
            return hub->GetMemoryPanel().GetLastRecalled() == n &&
                   std::find(lastMem.begin(), lastMem.end(), heard) != lastMem.end();
        });
    }
    eLEDValue lamp(eEMEMObj object) { return hub->GetMemoryPanel().GetButton(object, 0)->GetBtnLogicValue(); }

    CtrlMain* hub = nullptr;
    QByteArray withDVE;
    std::vector<std::string> lastMem;
};

// RCL n is armed on the panel while register n holds no DVE part (register 3) or is not stored at all (register 9);
// a client then stores register n with DVE channels (MEMPUT n F, after MEMPUT n C where it had no files). The armed
// recall takes the register as it is now: the panel's DVE lamp and the Memory page's enables show the DVE part, and
// ENTER recalls it (the DVE page hears of register n).
TEST(ProgramMemoryPages, anArmedRecallRecallsTheRegisterAsAClientStoredItSince) {
    for (int n : {3, 9}) {
        SCOPED_TRACE(n);
        RegisterRunSession t;
        ASSERT_TRUE(t.start());
        ASSERT_EQ(t.presets->Exist(n), n == 3);
        t.tap(EMEM_RCL);
        t.tap(EMEM_NUMBER, n);
        ASSERT_TRUE(ProcessEventsUntil([&] { return t.page->mode() == 2 && t.page->selectedRegister() == n; }));
        ASSERT_EQ(t.lamp(EMEM_MODULE_DVE), LED_OFF);
        ASSERT_EQ(t.page->workingCopy().dve[0], 0);

        if (n != 3) {
            ASSERT_EQ(t.putFile(n, "C", t.file(3, "C")), "KC>");
        }
        ASSERT_EQ(t.putFile(n, "F", t.withDVE), "KC>");
        ASSERT_TRUE(t.presets->GetDVEEnablesAvailFlag(n, 4));
        EXPECT_EQ(t.lamp(EMEM_MODULE_DVE), LED_ON);
        EXPECT_TRUE(ProcessEventsUntil([&] { return t.page->workingCopy().dve[0] == 2; }))
            << "the page's enables show DVE channel 1 as " << int(t.page->workingCopy().dve[0]);
        t.tap(EMEM_ENTER);
        EXPECT_TRUE(t.recalledAsStoredNow(n));
    }
}

// RCL 3 is armed on the panel and register 3 holds DVE channels; the Memory page then deletes register 3. The armed
// recall holds nothing any more: the panel's DVE lamp goes out with the page's enables, and ENTER recalls nothing.
TEST(ProgramMemoryPages, anArmedRecallOfARegisterDeletedSinceShowsAndRecallsNothing) {
    RegisterRunSession t;
    ASSERT_TRUE(t.start());
    t.tap(EMEM_RCL);
    t.tap(EMEM_NUMBER, 3);
    ASSERT_TRUE(t.giveRegister3DVE());
    ASSERT_EQ(t.lamp(EMEM_MODULE_DVE), LED_ON);
    const int recalled = t.hub->GetMemoryPanel().GetLastRecalled();

    TouchScreenWindow::FrameSetValue(QStringLiteral("Delete"), QStringLiteral("MEM_Action"), QStringLiteral("3"));
    ASSERT_TRUE(ProcessEventsUntil([&] { return !t.presets->Exist(3); }));
    EXPECT_EQ(t.lamp(EMEM_MODULE_DVE), LED_OFF);
    EXPECT_TRUE(ProcessEventsUntil([&] { return t.page->workingCopy().dve[0] == 0; }))
        << "the page's enables show DVE channel 1 as " << int(t.page->workingCopy().dve[0]);
    t.tap(EMEM_ENTER);
    QCoreApplication::processEvents();
    EXPECT_EQ(t.hub->GetMemoryPanel().GetLastRecalled(), recalled);
    EXPECT_TRUE(t.lastMem.empty());
}

// Register 0 is stored from the panel; a client's PRESET R 0 (or PRESET R abc, read as 0) is refused as out of range,
// since register 0 is never recalled, and changes nothing: the registers, the panel's keypad and the Memory page stay
// idle, and the panel's next number and ENTER recall nothing. A PRESET R 3 while the panel's ENTER is down is refused
// as a conflict, and changes nothing either.
TEST(ProgramMemoryPages, aRefusedRemoteRecallChangesNothingAndSaysWhy) {
    const struct {
        const char* command;
        bool enterHeld;
        QByteArray answer;
    } cases[] = {
        {"PRESET R 0\r\n", false, "!ERR_2\r\nKC>"},
        {"PRESET R abc\r\n", false, "!ERR_2\r\nKC>"},
        {"PRESET R 3\r\n", true, "!ERR_9\r\nKC>"},
    };
    RegisterRunSession t;
    ASSERT_TRUE(t.start());
    t.tap(EMEM_STR);
    t.tap(EMEM_NUMBER, 0);
    t.tap(EMEM_ENTER);
    t.tap(EMEM_STR);
    ASSERT_TRUE(t.presets->Exist(0));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        ASSERT_TRUE(ProcessEventsUntil([&] { return t.page->mode() == 0; }));
        const int recalled = t.hub->GetMemoryPanel().GetLastRecalled();
        if (c.enterHeld)
            t.key(EMEM_ENTER, BUTTON_PRESSED);
        t.client.write(c.command);
        EXPECT_EQ(t.reply(), c.answer);
        if (c.enterHeld)
            t.key(EMEM_ENTER, BUTTON_RELEASED);
        EXPECT_EQ(t.presets->GetActiveMode(), kMemoryModeNone);
        EXPECT_EQ(t.lamp(EMEM_RCL), LED_OFF);
        QCoreApplication::processEvents();
        EXPECT_EQ(t.page->mode(), 0);
        t.tap(EMEM_NUMBER, 5);
        t.tap(EMEM_ENTER);
        EXPECT_EQ(t.hub->GetMemoryPanel().GetLastRecalled(), recalled) << "the panel's number and ENTER recalled";
    }
}

// Every way a register is run, as the operator and a client meet it. Register 3 is stored without its DVE part; the
// panel's FINE ADJUST is held by another operator (for the keypad's own ENTER, that is its ENTER + FINE ADJUST
// gesture); a client stores register 3 again with DVE channels, after the register was armed where the path arms it
// first; then the path runs it. Each runs register 3 as it is stored now (the DVE page hears of it) and leaves fine
// adjust alone with no calibration, except the keypad's own ENTER under FINE ADJUST, which makes the gesture instead.
TEST(ProgramMemoryPages, everyWayARegisterIsRunRunsItAsStoredNowWhateverTheKeypadHolds) {
    using Step = std::function<bool(RegisterRunSession&)>;
    const Step nothing = [](RegisterRunSession&) { return true; };
    const Step armRecall3 = [](RegisterRunSession& t) {
        t.tap(EMEM_RCL);
        t.tap(EMEM_NUMBER, 3);
        return ProcessEventsUntil([&] { return t.page->mode() == 2 && t.page->selectedRegister() == 3; });
    };
    const struct {
        const char* path;
        Step arm;
        bool fineAdjustHeld;
        Step run;
        bool gesture;
    } cases[] = {
        {"the keypad's own ENTER", armRecall3, false,
         [](RegisterRunSession& t) {
             t.tap(EMEM_ENTER);
             return true;
         },
         false},
        {"the keypad's own ENTER under FINE ADJUST", armRecall3, true,
         [](RegisterRunSession& t) {
             t.tap(EMEM_ENTER);
             return true;
         },
         true},
        {"the Memory page's ENTER", armRecall3, true,
         [](RegisterRunSession& t) {
             TouchButton* enter = t.page->hToolBar()->buttons().at(kEnter);
             return ProcessEventsUntil([&] { return enter->isVisible() && enter->isEnabled(); }) &&
                    t.session.press(enter);
         },
         false},
        {"a custom memory button of the panel",
         [](RegisterRunSession&) {
             DUZUtilities::FrameSetValue(QStringLiteral("0"), QStringLiteral("CB_MapButton"), QStringLiteral("0,2,3"));
             return true;
         },
         true,
         [](RegisterRunSession& t) {
             t.hub->ButtonEvent(0, eCustomObj{0}, BUTTON_PRESSED, 0);
             t.hub->ButtonEvent(0, eCustomObj{0}, BUTTON_RELEASED, 0);
             return true;
         },
         false},
        {"a remote custom panel's button",
         [](RegisterRunSession&) {
             DUZUtilities::FrameSetValue(QStringLiteral("0"), QStringLiteral("CB_MapButton"), QStringLiteral("0,2,3"));
             return true;
         },
         true,
         [](RegisterRunSession&) {
             // Pressed and let go at once, on the remote panels' own thread.
             std::thread panel([] {
                 RemotePanelEnv env;
                 env.HandleCustomButtonPress(0, 0, BUTTON_PRESSED);
                 env.HandleCustomButtonPress(0, 0, BUTTON_RELEASED);
             });
             panel.join();
             return true;
         },
         false},
        {"a remote client's PRESET R 3", nothing, true,
         [](RegisterRunSession& t) {
             t.client.write("PRESET R 3\r\n");
             return t.reply() == "KC>";
         },
         false},
        {"the short-cut key F4", [](RegisterRunSession& t) { return t.presets->setKeyAssign(3, 4) == SYS_OK; }, true,
         [](RegisterRunSession&) {
             TouchScreenWindow::FrameSetValue(QStringLiteral("KeyPress"), QStringLiteral("MEM_Action"),
                                              QStringLiteral("4"));
             return true;
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        RecordingProcessRunner runner;
        RegisterRunSession t;
        ASSERT_TRUE(t.start());
        ASSERT_TRUE(c.arm(t));
        if (c.fineAdjustHeld)
            t.key(EMEM_FINE_ADJUST, BUTTON_PRESSED);
        const bool fineAdjust = GetSystemVars()->GetFineAdjustMode();
        ASSERT_TRUE(t.giveRegister3DVE());
        ASSERT_TRUE(c.run(t));
        t.hub->GetMemoryPanel().WaitForCalibration();
        const bool calibrated = std::any_of(runner.calls.begin(), runner.calls.end(), [](const std::string& call) {
            return call.find("tscal") != std::string::npos;
        });
        if (c.gesture) {
            EXPECT_NE(GetSystemVars()->GetFineAdjustMode(), fineAdjust);
            EXPECT_TRUE(calibrated);
            EXPECT_EQ(t.hub->GetMemoryPanel().GetLastRecalled(), 0) << "the gesture recalled a register";
        } else {
            EXPECT_TRUE(t.recalledAsStoredNow()) << "register 3 was not recalled with its DVE part";
            EXPECT_EQ(GetSystemVars()->GetFineAdjustMode(), fineAdjust);
            EXPECT_FALSE(calibrated);
        }
        if (c.fineAdjustHeld)
            t.key(EMEM_FINE_ADJUST, BUTTON_RELEASED);
    }
}

} // namespace

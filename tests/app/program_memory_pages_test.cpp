// The running program against the fake frame, driven at the memory family's pages: a press on the screens page
// reaches the frame as a document on the command link, a card status the frame reports reaches the page, the
// Memory page's ENTER stores the register it shows whatever the panel's memory keypad did before, and a register a
// remote client stores reaches the page's table and its open description keyboard.
#include "ProgramPageSession.h"

#include "foundation/CtrlBusElement.h"
#include "gui/controls/CustomQTable.h"
#include "gui/controls/HorizontalToolBar.h"
#include "gui/controls/VirtualKeyboard.h"
#include "gui/controls/VirtualTableKeypad.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/memory/MemoryScreen.h"
#include "gui/menus/screens/ScreensScreen.h"
#include "memory/Preset.h"
#include "memory/PresetMgr.h"
#include "panel/CtrlMain.h"
#include "panel/MemoryPanel.h"
#include "remote/EnetRemoteCtrlSvr.h"

#include "support/KeyboardTyping.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QTcpSocket>
#include <QTest>

#include <atomic>
#include <string>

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

    // MEMPUT n C with that document: the prompt alone when it was stored.
    QByteArray putControlFile(int n, const QByteArray& document) {
        documentBytes = document.size();
        client.write(QByteArray("MEMPUT ") + QByteArray::number(n) + " C\r\n");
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

} // namespace

// The communications set-up page on the page rig: the "Enet", "Discover" and "FrameConnection" triples its presses
// and entries send, the discovery's wait, pop-up and not-found message, and the tool bar following the frame link.
#include "gui/controls/CustomQTable.h"
#include "gui/controls/KnobsToolBar.h"
#include "gui/controls/PopUpDiscovery.h"
#include "gui/controls/VirtualIPAddrKeypad.h"
#include "gui/kit/AppSettings.h"
#include "gui/kit/Colors.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/setup/SystemComSetupScreen.h"
#include "gui/shell/messages/MessageWindow.h"

#include "support/PageRig.h"
#include "support/SentTriple.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTimer>

#include <functional>
#include <vector>

namespace {

using Com = SystemComSetupScreen;
const char* const kComTitle = "System Menu > Communications Setup";

// The GUI with the frame link reporting its address and mask, showing the communications page.
class ComPage {
public:
    ComPage() {
        feed({{"IP_Actual", "Enet", "2 192.168.0.4"}, {"Netmask", "Enet", "2 255.255.255.0"},
              {"MAC", "Enet", "2 00:11:22:33:44:55"}, {"DHCP_Mode", "Enet", "2 0"}});
        page = dynamic_cast<Com*>(rig.showPage(QString::fromLatin1(kComTitle)));
        rig.takeSent();
    }
    void feed(const std::vector<ReportedTriple>& reports) {
        for (const ReportedTriple& r : reports)
            rig.report(QString::fromLatin1(r.device), QString::fromLatin1(r.property), QString::fromLatin1(r.value));
    }
    // An address typed on the keypad behind entry 3 (address) or 4 (mask) and accepted.
    bool enter(int entry, const char* text) {
        if (!rig.pressToolBar(entry) || !page->keypad()->isVisible())
            return false;
        QVariant value(QString::fromLatin1(text));
        emit page->keypad()->valueReady(&value, VirtualKeypad::Set);
        page->keypad()->hide();
        return true;
    }
    // An entry as the operator makes it: the entry's tool-bar button, real clicks on the keypad's keys, Enter, then
    // the entry's button again to close it. False when a button could not be pressed.
    bool type(int entry, const QString& text) {
        return rig.pressToolBar(entry) && page->keypad()->isVisible() && typeKeys(text) && rig.pressToolBar(entry);
    }
    // Real clicks on the open keypad: Clear, the text's digits and dots, Enter.
    bool typeKeys(const QString& text) {
        if (!PageRig::click(page->keypad()->buttonById(VirtualKeypad::Clear)))
            return false;
        for (QChar c : text) {
            const int key = c == QLatin1Char('.') ? int(VirtualKeypad::Period) : c.digitValue();
            if (key < 0 || !PageRig::click(page->keypad()->buttonById(key)))
                return false;
        }
        return PageRig::click(page->keypad()->buttonById(VirtualKeypad::Enter));
    }
    QString cell(int column) const { return page->table()->item(NIC_INFO_FRAME, column)->text(); }
    static MessageWindow* message() { return qobject_cast<MessageWindow*>(DUZUtilities::GetGlobalPopup()); }
    // The discovery's wait ends: the timer's own slot, so that no test waits six seconds.
    void endWait() {
        ASSERT_TRUE(page->waitTimer()->isActive());
        page->waitTimer()->stop();
        page->slotTimerTimeout();
    }

    PageRig rig;
    Com* page = nullptr;
};

TEST(SystemComSetupScreen, showsTheFrameLinkRowOnly) {
    ComPage t;
    ASSERT_NE(t.page, nullptr);
    EXPECT_EQ(t.rig.title(), kComTitle);
    EXPECT_EQ(t.rig.prompt(), "Select a communication port to set up");
    EXPECT_EQ(t.page->objectName(), "SystemComSetupScreen");
    EXPECT_TRUE(t.page->table()->isRowHidden(NIC_INFO_PORT1));
    EXPECT_TRUE(t.page->table()->isRowHidden(NIC_INFO_PORT2));
    EXPECT_EQ(t.page->table()->currentRow(), NIC_INFO_FRAME);
    EXPECT_EQ(t.cell(0), "ZRV-5300 Ethernet 1");
    EXPECT_EQ(t.cell(1), "Connected");
    EXPECT_EQ(t.cell(2), "Off");
    EXPECT_EQ(t.cell(3), "192.168.0.4");
    EXPECT_EQ(t.cell(4), "255.255.255.0");
    EXPECT_EQ(t.cell(5), "00:11:22:33:44:55");
    // The table keeps the data table's own font and row height; the note does not wrap.
    EXPECT_EQ(t.page->table()->font(), AppSettings::fontValue(QStringLiteral("DataTable/Font")));
    EXPECT_EQ(t.page->table()->rowHeight(NIC_INFO_FRAME),
              Settings().value(QStringLiteral("DataTable/RowHeight")).toInt());
    EXPECT_FALSE(t.page->noteLabel()->label()->wordWrap());
    // Discover, the two entries, Apply (nothing pending), Restore, Back.
    EXPECT_EQ(t.rig.toolBarStates(), "E--EEd--EE");

    // The link going down closes the entries and takes their buttons away.
    ASSERT_TRUE(t.rig.pressToolBar(Com::kSetIPAddress));
    EXPECT_TRUE(t.page->ipEntry());
    t.rig.setFrameLink(false);
    EXPECT_EQ(t.cell(1), "Not Connected");
    EXPECT_EQ(t.page->table()->item(NIC_INFO_FRAME, 1)->foreground().color(), QColor(Colors::red));
    EXPECT_EQ(t.rig.toolBarStates(), "E--ddd--dE");
    EXPECT_FALSE(t.page->ipEntry());
    EXPECT_FALSE(t.page->keypad()->isVisible());
    EXPECT_TRUE(t.rig.takeSent().empty());
}

// The DHCP enumeration is registered when the program starts, before any page exists.
TEST(SystemComSetupScreen, theDHCPEnumerationIsRegisteredAtStart) {
    ASSERT_NE(Com::_dhcpEnum, nullptr);
    EXPECT_EQ(Enum::all().value(QStringLiteral("DHCPMode"), nullptr), Com::_dhcpEnum);
    EXPECT_EQ(Com::_dhcpEnum->memberNames(), QStringList({QStringLiteral("Off"), QStringLiteral("On")}));
}

// Restoring the default and going back end an open entry at once, without a question. Restoring leaves its keypad
// up; going back leaves the page, which closes it.
TEST(SystemComSetupScreen, restoreAndBackEndTheEntryAtOnce) {
    const struct {
        int press;
        std::vector<SentTriple> sends;
        const char* title;
        bool keypadUp;
    } cases[] = {
        {Com::kRestoreDefault, {sent("Reset", "Enet", "2")}, kComTitle, true},
        {Com::kBack, {}, "System Menu", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        ComPage t;
        ASSERT_TRUE(t.rig.pressToolBar(Com::kSetIPAddress));
        ASSERT_TRUE(t.page->ipEntry());
        ASSERT_TRUE(t.rig.pressToolBar(c.press));
        EXPECT_EQ(t.rig.takeSent(), c.sends);
        EXPECT_EQ(t.rig.title(), c.title);
        EXPECT_FALSE(t.page->ipEntry());
        EXPECT_FALSE(t.page->maskEntry());
        EXPECT_EQ(!t.page->keypad()->isHidden(), c.keypadUp);
        // A key of the panel's keypad no longer reaches it.
        const QString before = t.page->keypad()->text();
        t.rig.report("Number", "Keypad", "7");
        EXPECT_EQ(t.page->keypad()->text(), before);
    }
}

// The first knob reaches the hidden rows of the panel's own ports; the tool bar follows the row's DHCP mode.
TEST(SystemComSetupScreen, theFirstKnobSelectsHiddenRows) {
    ComPage t;
    t.feed({{"DHCP_Mode", "Enet", "0 1"}, {"DHCP_Mode", "Enet", "1 0"}});
    const struct {
        int row;
        const char* states;
    } cases[] = {{0, "E--ddd--EE"}, {1, "E--EEd--EE"}, {2, "E--EEd--EE"}};
    for (const auto& c : cases) {
        emit t.rig.knobButton(0)->valueChanged(QVariant(c.row));
        EXPECT_EQ(t.page->table()->currentRow(), c.row) << c.row;
        EXPECT_EQ(t.rig.toolBarStates(), c.states) << c.row;
    }
    // While the address keypad is open the knob does not move the row.
    ASSERT_TRUE(t.rig.pressToolBar(Com::kSetIPAddress));
    emit t.rig.knobButton(0)->valueChanged(QVariant(0));
    EXPECT_EQ(t.page->table()->currentRow(), 2) << "the open keypad keeps its row";
    EXPECT_EQ(t.rig.toolBarStates(), "E--CEd--EE");
}

// The first knob starts on the frame link's row, the one shown: a step on does not move to a hidden row unseen. A
// step back reaches Ethernet 2's hidden row, where Restore Default, which asks nothing, resets nothing.
TEST(SystemComSetupScreen, theFirstKnobStartsOnTheRowShownAndRestoreResetsOnlyThat) {
    const struct {
        int ticks;
        int row;
        std::vector<SentTriple> sends;
    } cases[] = {
        {1, NIC_INFO_FRAME, {sent("Reset", "Enet", "2")}},
        {-1, NIC_INFO_PORT2, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ticks);
        ComPage t;
        EXPECT_EQ(t.rig.knobButton(0)->value().toInt(), NIC_INFO_FRAME);
        t.rig.turnKnob(0, c.ticks);
        EXPECT_EQ(t.page->table()->currentRow(), c.row);
        t.rig.takeSent();
        t.rig.pressToolBar(Com::kRestoreDefault);
        EXPECT_EQ(t.rig.takeSent(), c.sends);
    }
}

// The address keypad is opened for the frame link; while it is open the first knob keeps that row, so the address
// entered and applied is the frame link's, not Ethernet 1's.
TEST(SystemComSetupScreen, theKnobKeepsTheRowWhileTheAddressKeypadIsOpen) {
    ComPage t;
    ASSERT_TRUE(t.rig.pressToolBar(Com::kSetIPAddress));
    ASSERT_TRUE(t.page->keypad()->isVisible());
    t.rig.turnKnob(0, -2);
    EXPECT_EQ(t.page->table()->currentRow(), NIC_INFO_FRAME);
    EXPECT_EQ(t.rig.knobButton(0)->value().toInt(), NIC_INFO_FRAME);
    QVariant value(QStringLiteral("10.0.0.9"));
    emit t.page->keypad()->valueReady(&value, VirtualKeypad::Set);
    t.page->keypad()->hide();
    ASSERT_TRUE(t.rig.pressToolBar(Com::kApply));
    EXPECT_EQ(t.rig.takeSent(),
              (std::vector<SentTriple>{sent("IP_Static", "Enet", "2 10.0.0.9"), sent("Apply", "Enet", 2)}));
    EXPECT_EQ(t.cell(3), "*10.0.0.9");
}

TEST(SystemComSetupScreen, entriesAndPressesSendTheirEnetTriples) {
    const struct {
        const char* what;
        std::function<bool(ComPage&)> act;
        std::vector<SentTriple> sends;
        const char* ipCell;
        const char* maskCell;
        // Closing the keypad does not end its entry; Apply, Restore, Back and Discover do.
        bool entryOpen = false;
    } cases[] = {
        {"an address and a mask, then Apply",
         [](ComPage& t) {
             return t.enter(Com::kSetIPAddress, "10.0.0.9") && t.enter(Com::kSetSubnetMask, "255.255.0.0") &&
                    t.rig.pressToolBar(Com::kApply);
         },
         {sent("IP_Static", "Enet", "2 10.0.0.9"), sent("Netmask", "Enet", "2 255.255.0.0"), sent("Apply", "Enet", 2)},
         "*10.0.0.9", "*255.255.0.0"},
        // Only what was entered goes out.
        {"an address alone, then Apply",
         [](ComPage& t) { return t.enter(Com::kSetIPAddress, "10.0.0.9") && t.rig.pressToolBar(Com::kApply); },
         {sent("IP_Static", "Enet", "2 10.0.0.9"), sent("Apply", "Enet", 2)}, "*10.0.0.9", "255.255.255.0"},
        {"a mask alone, then Apply",
         [](ComPage& t) { return t.enter(Com::kSetSubnetMask, "255.255.254.0") && t.rig.pressToolBar(Com::kApply); },
         {sent("Netmask", "Enet", "2 255.255.254.0"), sent("Apply", "Enet", 2)}, "192.168.0.4", "*255.255.254.0"},
        {"Apply a second time sends nothing more",
         [](ComPage& t) {
             return t.enter(Com::kSetIPAddress, "10.0.0.9") && t.rig.pressToolBar(Com::kApply) &&
                    t.rig.takeSent().size() == 2 && !t.rig.pressToolBar(Com::kApply);
         },
         {}, "*10.0.0.9", "255.255.255.0"},
        {"Restore Default Setting", [](ComPage& t) { return t.rig.pressToolBar(Com::kRestoreDefault); },
         {sent("Reset", "Enet", "2")}, "192.168.0.4", "255.255.255.0"},
        {"Back drops the pending entry",
         [](ComPage& t) { return t.enter(Com::kSetIPAddress, "10.0.0.9") && t.rig.pressToolBar(Com::kBack); }, {},
         "192.168.0.4", "255.255.255.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ComPage t;
        ASSERT_TRUE(c.act(t));
        EXPECT_EQ(t.rig.takeSent(), c.sends);
        EXPECT_EQ(t.cell(3), c.ipCell);
        EXPECT_EQ(t.cell(4), c.maskCell);
        EXPECT_EQ(t.page->ipEntry() || t.page->maskEntry(), c.entryOpen);
    }
}

// A pending entry stays shown while the frame reports its own address or the link blips, and Apply sends what the
// table shows.
TEST(SystemComSetupScreen, aPendingEntryStaysShownOverTheFramesReports) {
    const struct {
        const char* what;
        std::vector<ReportedTriple> reports;
        bool blip;
    } cases[] = {
        {"the frame's address and mask reported",
         {{"IP_Actual", "Enet", "2 192.168.0.7"}, {"Netmask", "Enet", "2 255.0.0.0"}},
         false},
        {"the link blips", {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ComPage t;
        ASSERT_TRUE(t.type(Com::kSetIPAddress, QStringLiteral("10.0.0.9")));
        t.feed(c.reports);
        if (c.blip) {
            t.rig.setFrameLink(false);
            t.rig.setFrameLink(true);
        }
        EXPECT_EQ(t.cell(3), "*10.0.0.9");
        ASSERT_TRUE(t.rig.pressToolBar(Com::kApply));
        EXPECT_EQ(t.rig.takeSent(),
                  (std::vector<SentTriple>{sent("IP_Static", "Enet", "2 10.0.0.9"), sent("Apply", "Enet", 2)}));
        // Applied, the entry is no longer pending: the next report shows the frame's own address.
        t.feed({{"IP_Actual", "Enet", "2 10.0.0.9"}});
        EXPECT_EQ(t.cell(3), "10.0.0.9");
        EXPECT_EQ(t.cell(4), c.blip ? "255.255.255.0" : "255.0.0.0");
    }
}

// Restore Default drops what is pending for its row, so the frame's next reported address and mask show and Apply
// has nothing left to send.
TEST(SystemComSetupScreen, restoreDefaultDropsThePendingEntry) {
    ComPage t;
    ASSERT_TRUE(t.type(Com::kSetIPAddress, QStringLiteral("10.0.0.9")));
    ASSERT_TRUE(t.type(Com::kSetSubnetMask, QStringLiteral("255.255.0.0")));
    ASSERT_EQ(t.cell(3), "*10.0.0.9");
    t.rig.takeSent();
    ASSERT_TRUE(t.rig.pressToolBar(Com::kRestoreDefault));
    EXPECT_EQ(t.rig.takeSent(), (std::vector<SentTriple>{sent("Reset", "Enet", "2")}));
    EXPECT_EQ(t.rig.toolBarStates(), "E--EEd--EE");
    t.feed({{"IP_Actual", "Enet", "2 192.168.0.7"}, {"Netmask", "Enet", "2 255.255.252.0"}});
    EXPECT_EQ(t.cell(3), "192.168.0.7");
    EXPECT_EQ(t.cell(4), "255.255.252.0");
    EXPECT_FALSE(t.rig.pressToolBar(Com::kApply));
    EXPECT_TRUE(t.rig.takeSent().empty());
}

// While the frame link is down nothing is applied for the frame's row: Apply greys with the other frame entries and
// the typed address waits, shown, until the link is back. The controller's own ports need no frame and still apply.
TEST(SystemComSetupScreen, applyWaitsForTheFrameLinkOnlyOnTheFramesRow) {
    const struct {
        const char* what;
        int row;
        const char* statesWhileDown;
        std::vector<SentTriple> whileDown;
        std::vector<SentTriple> onceBack;
    } cases[] = {
        {"the frame's row", NIC_INFO_FRAME, "E--ddd--dE", {},
         {sent("IP_Static", "Enet", "2 10.0.0.9"), sent("Apply", "Enet", 2)}},
        {"the controller's first port", NIC_INFO_PORT1, "E--EEE--EE",
         {sent("IP_Static", "Enet", "0 10.0.0.9"), sent("Apply", "Enet", 0)}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ComPage t;
        t.feed({{"DHCP_Mode", "Enet", "0 0"}});
        emit t.rig.knobButton(0)->valueChanged(QVariant(c.row));
        ASSERT_EQ(t.page->table()->currentRow(), c.row);
        ASSERT_TRUE(t.type(Com::kSetIPAddress, QStringLiteral("10.0.0.9")));
        ASSERT_EQ(t.page->table()->item(c.row, 3)->text(), "*10.0.0.9");
        t.rig.takeSent();
        t.rig.setFrameLink(false);
        EXPECT_EQ(t.rig.toolBarStates(), c.statesWhileDown);
        t.rig.pressToolBar(Com::kApply);
        EXPECT_EQ(t.rig.takeSent(), c.whileDown);
        t.rig.setFrameLink(true);
        EXPECT_EQ(t.page->table()->item(c.row, 3)->text(), "*10.0.0.9");
        t.rig.pressToolBar(Com::kApply);
        EXPECT_EQ(t.rig.takeSent(), c.onceBack);
    }
}

// What the operator types is what is shown and sent: every field of a typed address is decimal, whatever its
// leading zeros. The mask entry takes only a mask and the address entry only a host address; anything else is
// refused with the keypad's message, and the table and Apply stay as they were.
TEST(SystemComSetupScreen, typedEntriesAreSentAsTypedOrRefusedWithAMessage) {
    const struct {
        int entry;
        const char* typed;
        const char* sends; // the pending text Apply sends, or null when the entry is refused
    } cases[] = {
        {Com::kSetIPAddress, "192.168.010.005", "2 192.168.10.5"},
        {Com::kSetIPAddress, "192.168.001.010", "2 192.168.1.10"},
        {Com::kSetIPAddress, "172.016.000.001", "2 172.16.0.1"},
        {Com::kSetIPAddress, "192.168.1.08", "2 192.168.1.8"},
        {Com::kSetSubnetMask, "255.255.254.000", "2 255.255.254.0"},
        {Com::kSetSubnetMask, "255.255.225.0", nullptr},
        {Com::kSetSubnetMask, "192.168.1.20", nullptr},
        {Com::kSetSubnetMask, "255.255.255.255", nullptr},
        {Com::kSetIPAddress, "255.255.255.0", nullptr},
        {Com::kSetIPAddress, "224.0.0.1", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ComPage t;
        const bool ip = c.entry == Com::kSetIPAddress;
        const int column = ip ? 3 : 4;
        const QString before = t.cell(column);
        ASSERT_TRUE(t.type(c.entry, QString::fromLatin1(c.typed)));
        MessageWindow* message = ComPage::message();
        ASSERT_NE(message, nullptr);
        if (c.sends == nullptr) {
            const QString name = ip ? QStringLiteral("IP Address") : QStringLiteral("Subnet Mask");
            EXPECT_TRUE(message->isVisible());
            EXPECT_EQ(message->titleLabel()->text(), QStringLiteral("Invalid ") + name);
            EXPECT_EQ(message->firstMessageLabel()->text(), QStringLiteral("Please enter a valid ") + name);
            EXPECT_EQ(t.cell(column), before);
            EXPECT_FALSE(t.rig.pressToolBar(Com::kApply)) << "nothing is pending";
            EXPECT_TRUE(t.rig.takeSent().empty());
            continue;
        }
        EXPECT_FALSE(message->isVisible());
        EXPECT_EQ(t.cell(column), QStringLiteral("*") + QString::fromLatin1(c.typed));
        ASSERT_TRUE(t.rig.pressToolBar(Com::kApply));
        EXPECT_EQ(t.rig.takeSent(), (std::vector<SentTriple>{sent(ip ? "IP_Static" : "Netmask", "Enet", c.sends),
                                                             sent("Apply", "Enet", 2)}));
    }
}

// The keypad's undo list is shared by both entries: an address recalled into the mask entry is refused like a typed
// one, and a mask recalled into the address entry too.
TEST(SystemComSetupScreen, undoRecallsOnlyWhatTheEntryTakes) {
    ComPage t;
    ASSERT_TRUE(t.rig.pressToolBar(Com::kSetIPAddress));
    ASSERT_TRUE(t.typeKeys(QStringLiteral("10.0.0.9")));
    ASSERT_TRUE(t.rig.pressToolBar(Com::kSetSubnetMask));
    ASSERT_TRUE(t.page->keypad()->isVisible());
    ASSERT_TRUE(PageRig::click(t.page->keypad()->buttonById(VirtualKeypad::Undo)));
    EXPECT_EQ(t.page->keypad()->text(), "10.0.0.9");
    EXPECT_TRUE(ComPage::message()->isVisible());
    EXPECT_EQ(ComPage::message()->titleLabel()->text(), "Invalid Subnet Mask");
    EXPECT_EQ(t.cell(3), "*10.0.0.9");
    EXPECT_EQ(t.cell(4), "255.255.255.0");
    ASSERT_TRUE(t.rig.pressToolBar(Com::kSetSubnetMask));
    ASSERT_TRUE(t.rig.pressToolBar(Com::kApply));
    EXPECT_EQ(t.rig.takeSent(),
              (std::vector<SentTriple>{sent("IP_Static", "Enet", "2 10.0.0.9"), sent("Apply", "Enet", 2)}));
}

TEST(SystemComSetupScreen, discoveryWaitsThenOffersTheFramesFoundOrSaysNoneWasFound) {
    ComPage t;
    MessageWindow* message = ComPage::message();
    ASSERT_NE(message, nullptr);
    ASSERT_TRUE(t.rig.pressToolBar(Com::kDiscover));
    EXPECT_EQ(t.rig.takeSent(), (std::vector<SentTriple>{sent("Auto", "Discover", "")}));
    EXPECT_TRUE(message->isVisible());
    EXPECT_EQ(message->titleLabel()->text(), "Discover ZRV-5300");
    EXPECT_EQ(t.page->waitTimer()->interval(), Com::kDiscoveryWait_ms);
    EXPECT_TRUE(t.page->waitTimer()->isSingleShot());

    // Answers while waiting; one with a single field adds nothing, and "Done" does not end the wait.
    // An answer's first field names the frame, its second holds its address; the last one's is no address.
    t.feed({{"Auto", "Discover", "hostname=Studio A|ip_address=10.0.0.5|type=ZRV-5300|"},
            {"Auto", "Discover", "hostname=Studio C"},
            {"Auto", "Discover", "hostname=Studio B|ip_address=10.0.0.7|type=ZRV-5300|"},
            {"Auto", "Discover", "hostname=Studio D|ip_address=unknown|type=ZRV-5300|"},
            {"Done", "Discover", ""}});
    EXPECT_TRUE(message->isVisible());
    EXPECT_FALSE(t.page->discoveryPopUp()->isVisible());
    t.endWait();
    EXPECT_FALSE(message->isVisible());
    ASSERT_TRUE(t.page->discoveryPopUp()->isVisible());
    EXPECT_EQ(t.page->discoveryPopUp()->count(), 3);
    EXPECT_FALSE(t.page->knobsToolbar()->isVisible()) << "the knob bar gives way to the pop-up";

    // "Connect" on the second frame found.
    t.page->onDiscoverKeypadDataReady(QVariant(1));
    EXPECT_EQ(t.rig.takeSent(), (std::vector<SentTriple>{sent("", "FrameConnection", "10.0.0.7")}));
    // "Connect" on a row whose address column holds no address sends nothing.
    t.page->onDiscoverKeypadDataReady(QVariant(2));
    EXPECT_TRUE(t.rig.takeSent().empty());
    t.page->discoveryPopUp()->hide();

    // A second search that finds nothing.
    ASSERT_TRUE(t.rig.pressToolBar(Com::kDiscover));
    EXPECT_EQ(t.page->discoveryPopUp()->count(), 0) << "the last search's rows are gone";
    t.endWait();
    EXPECT_FALSE(t.page->discoveryPopUp()->isVisible());
    EXPECT_TRUE(message->isVisible());
    EXPECT_EQ(message->titleLabel()->text(), "Not Found");
    EXPECT_EQ(t.page->waitState(), 0);
}

// A discovery started on the page ends with the page: shown another page by the panel, the wait note goes at once,
// and the wait's end brings up neither the frames found nor "Not Found", there or back on the page. A message
// that has replaced the note by then is not the page's to take down.
TEST(SystemComSetupScreen, leavingThePageEndsTheDiscovery) {
    const struct {
        const char* what;
        std::vector<ReportedTriple> answers;
        const char* otherMessage;
    } cases[] = {
        {"nothing found", {}, nullptr},
        {"a frame found", {{"Auto", "Discover", "hostname=Studio A|ip_address=10.0.0.5|type=ZRV-5300|"}}, nullptr},
        {"another message over the note", {}, "Frame link lost"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ComPage t;
        MessageWindow* message = ComPage::message();
        ASSERT_NE(message, nullptr);
        ASSERT_TRUE(t.rig.pressToolBar(Com::kDiscover));
        t.feed(c.answers);
        if (c.otherMessage != nullptr)
            DUZUtilities::ShowGlobalMessage(QString::fromLatin1(c.otherMessage), QStringLiteral("Link"), eSeverityError, true);
        ASSERT_NE(t.rig.showPage(QStringLiteral("System Menu > User Preferences")), nullptr);
        EXPECT_EQ(message->isVisible(), c.otherMessage != nullptr);
        if (c.otherMessage != nullptr) {
            EXPECT_EQ(message->titleLabel()->text(), QStringLiteral("Link"));
            message->hide();
        }
        EXPECT_FALSE(t.page->waitTimer()->isActive());
        if (t.page->waitTimer()->isActive()) {
            t.page->waitTimer()->stop();
            t.page->slotTimerTimeout();
        }
        EXPECT_FALSE(message->isVisible()) << message->titleLabel()->text().toStdString();
        ASSERT_NE(t.rig.showPage(QString::fromLatin1(kComTitle)), nullptr);
        EXPECT_FALSE(t.page->discoveryPopUp()->isVisible());
        EXPECT_FALSE(message->isVisible());
        EXPECT_EQ(t.page->waitState(), 0);
        EXPECT_EQ(t.rig.takeSent(), std::vector<SentTriple>{sent("Auto", "Discover", "")});
    }
}

// The wait's note is nobody's message to the frame link's reports: a lost link takes it down as before.
TEST(SystemComSetupScreen, aLostFrameLinkTakesTheDiscoveryNoteDown) {
    ComPage t;
    MessageWindow* message = ComPage::message();
    ASSERT_NE(message, nullptr);
    ASSERT_TRUE(t.rig.pressToolBar(Com::kDiscover));
    ASSERT_TRUE(message->isVisible());
    t.rig.setFrameLink(false);
    EXPECT_FALSE(message->isVisible());
    EXPECT_TRUE(message->ownerProperty().isEmpty());
}

} // namespace

// The display-screens page on the page rig: what each press sends, and what each report shows.
#include "gui/controls/CustomQTable.h"
#include "gui/controls/KnobsToolBar.h"
#include "gui/controls/VirtualKeyboard.h"
#include "gui/controls/VirtualTableKeypad.h"
#include "gui/kit/Colors.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/memory/MemoryScreen.h"
#include "gui/menus/screens/ScreensScreen.h"
#include "gui/shell/MenuTable.h"
#include "gui/shell/messages/MessageWindow.h"

#include "support/KeyboardTyping.h"
#include "support/MessageCapture.h"
#include "support/PageRig.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <vector>

namespace {

using Report = ReportedTriple;

// Tool-bar indexes.
constexpr int kMatchPgm = 0, kMemStore = 1, kMemRecall = 2, kRecallPrev = 3, kRecallNext = 4, kSelectAll = 5,
              kUnselectAll = 6, kCut = 7, kAutoTrans = 8;

// The GUI with the screens page on display, on empty registers; every screen starts selected.
class ScreensPage {
public:
    ScreensPage() {
        for (tag_sMemoryInfo& record : MemoryScreen::sMemInfo)
            record = tag_sMemoryInfo{};
        page = dynamic_cast<ScreensScreen*>(rig.showPage("Screens Menu"));
    }

    void feed(const std::vector<Report>& reports) {
        for (const Report& r : reports)
            rig.report(r.device, r.property, QString::fromLatin1(r.value));
    }
    TouchButton* preview(int screen) const { return page->view(2 * screen + 2)->button; }
    // Only these screens selected, by real presses.
    bool selectOnly(std::initializer_list<int> screens) {
        bool ok = rig.pressToolBar(kUnselectAll);
        for (int s : screens)
            ok = ok && PageRig::click(preview(s));
        return ok;
    }
    // A key of the store keypad, by its id.
    bool storeKey(int id) {
        VirtualKeypad* keypad = page->storeKeypad();
        if (!keypad->isVisible())
            return false;
        for (TouchButton* b : keypad->gridButtons()) {
            if (b->tag().toInt() == id)
                return PageRig::click(b);
        }
        return false;
    }
    // Digits on the store keypad.
    bool typeDigits(const char* digits) {
        bool ok = true;
        for (const char* d = digits; *d != '\0'; ++d)
            ok = ok && storeKey(*d - '0');
        return ok;
    }
    // Digits, then ENTER, on the store keypad.
    bool typeRegister(const char* digits) { return typeDigits(digits) && storeKey(VirtualKeypad::Enter); }
    // The rate knob's keypad opened by a real click, then its keys clicked.
    bool typeOnRateKnob(std::initializer_list<int> keys) {
        if (!rig.pressKnob(0))
            return false;
        rig.takeSent();
        VirtualKeypad* keypad = page->knobsToolbar()->keypad();
        for (int id : keys) {
            if (!PageRig::click(keypad->buttonById(id)))
                return false;
        }
        return true;
    }
    bool recallRow(int row) {
        VirtualTableKeypad* table = page->recallTable();
        if (!table->isVisible() || table->table()->isRowHidden(row))
            return false;
        table->selectRow(row, false);
        return PageRig::click(table->button(VirtualTableKeypad::ApplyButton));
    }
    bool messageShown() const {
        auto* popup = qobject_cast<MessageWindow*>(DUZUtilities::GetGlobalPopup());
        return popup != nullptr && popup->isVisible();
    }

    PageRig rig;
    ScreensScreen* page = nullptr;
};

// Registers 5, 9 and 20 stored; 5 holds the sources of screens 0 and 2 (aux outputs 1 and 5 from 0).
const std::vector<Report> kRegisters = {
    {"All", "MEM_Info", "5,1,0,0,Five"},
    {"All", "MEM_Info", "9,1,0,0,Nine"},
    {"All", "MEM_Info", "20,1,0,0,Twenty"},
    {"6", "MEM_Module", "5,0,2,0,0,0,2"},
};

SentTriple allTrans(const char* list) {
    return sent(list, "TransitionAllTrans_Sel", 1);
}

TEST(ScreensScreen, pressesSendTheirTriples) {
    const auto recalled = [](int n) {
        return std::vector<SentTriple>{sent("Mode", "MEM_Action", 2), sent("Num", "MEM_Action", n),
                                       sent("Enter", "MEM_Action", 0), sent("Mode", "MEM_Action", 0)};
    };
    const auto plus = [](std::vector<SentTriple> a, const std::vector<SentTriple>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const struct {
        const char* what;
        std::vector<Report> before;
        std::function<bool(ScreensPage&)> press;
        std::vector<SentTriple> sends;
    } cases[] = {
        {"Cut on screens 0 and 2", {},
         [](ScreensPage& t) { return t.selectOnly({0, 2}) && (t.rig.takeSent(), t.rig.pressToolBar(kCut)); },
         {sent("2,6", "AUX_OutTransCut", 1)}},
        {"Auto Trans on screens 0 and 2", {},
         [](ScreensPage& t) { return t.selectOnly({0, 2}) && (t.rig.takeSent(), t.rig.pressToolBar(kAutoTrans)); },
         {sent("2,6", "AUX_OutTransAuto", 1)}},
        {"Match PGM on screen 9", {},
         [](ScreensPage& t) { return t.selectOnly({9}) && (t.rig.takeSent(), t.rig.pressToolBar(kMatchPgm)); },
         {sent("20", "AUX_OutMatchPGM", 0)}},
        {"BLK on screens 0 and 2", {},
         [](ScreensPage& t) { return t.selectOnly({0, 2}) && (t.rig.takeSent(), PageRig::click(t.page->blackButton())); },
         {sent("2,6", "AUX_OutMappedSrcAssign", 0)}},
        {"keys 5, 0, W and Return", {},
         [](ScreensPage& t) {
             if (!t.selectOnly({1}))
                 return false;
             t.rig.takeSent();
             for (Qt::Key key : {Qt::Key_5, Qt::Key_0, Qt::Key_W, Qt::Key_Return})
                 QTest::keyClick(t.page, key);
             return true;
         },
         {sent("4", "AUX_OutMappedSrcAssign", 5), sent("4", "AUX_OutMappedSrcAssign", 10),
          sent("4", "AUX_OutMappedSrcAssign", 12), sent("4", "AUX_OutTransCut", 1)}},
        {"with no screen selected Cut, BLK and keys send nothing", {},
         [](ScreensPage& t) {
             if (!t.rig.pressToolBar(kUnselectAll))
                 return false;
             t.rig.takeSent();
             QTest::keyClick(t.page, Qt::Key_Space);
             PageRig::click(t.page->blackButton());
             return !t.rig.pressToolBar(kCut) && !t.rig.pressToolBar(kMatchPgm);
         },
         {}},
        {"Unselect All then screen 3", {},
         [](ScreensPage& t) { return t.selectOnly({3}); },
         {allTrans(""), allTrans("6")}},
        {"Select All", {}, [](ScreensPage& t) { return t.rig.pressToolBar(kSelectAll); },
         {allTrans("0,2,4,6,8,10,12,14,16,18")}},
        {"Select All leaves an unselected screen whose aux is away unselected",
         {{"", "AUX_OutMap", "4|0|0|31|0|"}},
         [](ScreensPage& t) {
             return t.rig.pressToolBar(kUnselectAll) && (t.rig.takeSent(), t.rig.pressToolBar(kSelectAll));
         },
         {allTrans("0,4,6,8,10,12,14,16,18")}},
        {"a program lock opened", {},
         [](ScreensPage& t) { return PageRig::click(t.page->view(3)->lock); },
         {sent("3", "AUX_OutStatusChange", false)}},
        {"a preview lock opened and closed again", {},
         [](ScreensPage& t) { return PageRig::click(t.page->view(8)->lock) && PageRig::click(t.page->view(8)->lock); },
         {sent("8", "AUX_OutStatusChange", false), sent("8", "AUX_OutStatusChange", true)}},
        {"the rate knob on screens 0 and 2",
         {{"2,6", "AUX_OutTransRate", "40"}},
         [](ScreensPage& t) {
             if (!t.selectOnly({0, 2}))
                 return false;
             t.rig.takeSent();
             t.rig.turnKnob(0, 1);
             return true;
         },
         {sent("1,5", "AUX_OutTransRate", 41)}},
        {"a blank rate knob steps from the first selected screen's rate",
         {{"2", "AUX_OutTransRate", "30"}, {"6", "AUX_OutTransRate", "45"}},
         [](ScreensPage& t) {
             if (!t.selectOnly({0, 2}) || t.rig.knobButton(0)->value().toString() != "")
                 return false;
             t.rig.takeSent();
             t.rig.turnKnob(0, 1);
             return true;
         },
         {sent("1,5", "AUX_OutTransRate", 31)}},
        {"Trim + 5 on a blank rate knob trims each screen's own rate",
         {{"2", "AUX_OutTransRate", "30"}, {"6", "AUX_OutTransRate", "45"}},
         [](ScreensPage& t) {
             return t.selectOnly({0, 2}) && t.rig.knobButton(0)->value().toString() == "" &&
                    t.typeOnRateKnob({VirtualKeypad::Five, VirtualKeypad::TrimPlus});
         },
         {sent("1", "AUX_OutTransRate", 35), sent("5", "AUX_OutTransRate", 50)}},
        {"Trim - 50 on a blank rate knob stops each at 0",
         {{"2", "AUX_OutTransRate", "30"}, {"6", "AUX_OutTransRate", "45"}},
         [](ScreensPage& t) {
             return t.selectOnly({0, 2}) &&
                    t.typeOnRateKnob({VirtualKeypad::Five, VirtualKeypad::Zero, VirtualKeypad::TrimMinus});
         },
         {sent("1,5", "AUX_OutTransRate", 0)}},
        {"Trim + 5 on screens of one rate", {{"2,6", "AUX_OutTransRate", "40"}},
         [](ScreensPage& t) {
             return t.selectOnly({0, 2}) && t.typeOnRateKnob({VirtualKeypad::Five, VirtualKeypad::TrimPlus});
         },
         {sent("1,5", "AUX_OutTransRate", 45)}},
        {"Trim + at the highest rate sends nothing for that screen",
         {{"2", "AUX_OutTransRate", "999"}, {"6", "AUX_OutTransRate", "45"}},
         [](ScreensPage& t) {
             return t.selectOnly({0, 2}) && t.typeOnRateKnob({VirtualKeypad::Five, VirtualKeypad::TrimPlus});
         },
         {sent("5", "AUX_OutTransRate", 50)}},
        {"Mem Store of register 12 on screens 0 and 3", {},
         [](ScreensPage& t) {
             if (!t.selectOnly({0, 3}) || !t.rig.pressToolBar(kMemStore))
                 return false;
             t.rig.takeSent();
             return t.typeRegister("12") && !t.page->storeKeypad()->isVisible() &&
                    VirtualKeyboard::instance()->isVisible();
         },
         {sent("Mode", "MEM_Action", 1), sent("Num", "MEM_Action", 12), sent("6", "MEM_Active", "12,255,1,2"),
          sent("6", "MEM_Active", "12,1,2,0"), sent("6", "MEM_Active", "12,0,2,1"),
          sent("6", "MEM_Active", "12,7,2,0"), sent("6", "MEM_Active", "12,6,2,1"), sent("Enter", "MEM_Action", 0),
          sent("Mode", "MEM_Action", 0)}},
        {"the description typed after a store",
         {{"All", "MEM_Info", "12,1,0,0,Old name"}},
         [](ScreensPage& t) {
             if (!t.rig.pressToolBar(kMemStore) || !t.typeRegister("12"))
                 return false;
             t.rig.takeSent();
             VirtualKeyboard* keyboard = VirtualKeyboard::instance();
             EXPECT_EQ(keyboard->text(), "Old name") << "the keyboard starts on the register's description";
             keyboard->textDisplay()->setText(QStringLiteral("Studio A"));
             keyboard->HandleENTERBtn();
             return true;
         },
         {sent("Description", "MEM_Info", "12,Studio A")}},
        {"a description typed for another page", {},
         [](ScreensPage&) {
             emit VirtualKeyboard::instance()->valueReady(QStringLiteral("StillsScreen"), QStringLiteral("X"));
             return true;
         },
         {}},
        {"Mem Store into a locked register is refused",
         {{"All", "MEM_Info", "12,1,1,0,Locked"}},
         [](ScreensPage& t) {
             return t.rig.pressToolBar(kMemStore) && (t.rig.takeSent(), t.typeRegister("12")) && t.messageShown() &&
                    !t.page->storeKeypad()->isVisible();
         },
         {}},
        {"a lock the shared register cache does not hold does not refuse the store",
         {{"Lock", "MEM_Info", "12,1"}},
         [](ScreensPage& t) {
             MemoryScreen::sMemInfo[12].locked = false;
             return t.selectOnly({0}) && t.rig.pressToolBar(kMemStore) && (t.rig.takeSent(), t.typeRegister("12"));
         },
         {sent("Mode", "MEM_Action", 1), sent("Num", "MEM_Action", 12), sent("6", "MEM_Active", "12,255,1,2"),
          sent("6", "MEM_Active", "12,1,2,0"), sent("6", "MEM_Active", "12,0,2,1"), sent("Enter", "MEM_Action", 0),
          sent("Mode", "MEM_Action", 0)}},
        {"a store past 1000, of 0 or below is refused with the keypad's message", {},
         [](ScreensPage& t) {
             t.rig.pressToolBar(kMemStore);
             t.rig.takeSent();
             for (int n : {1001, 0, -3}) {
                 QVariant value(n);
                 emit t.page->storeKeypad()->valueReady(&value, VirtualKeypad::Set);
             }
             return t.messageShown();
         },
         {}},
        {"a register typed far past 1000 stores nothing rather than wrapping into register 1", {},
         [](ScreensPage& t) {
             if (!t.selectOnly({0}) || !t.rig.pressToolBar(kMemStore))
                 return false;
             t.rig.takeSent();
             return t.typeRegister("4294967297") && t.messageShown() && !VirtualKeyboard::instance()->isVisible();
         },
         {}},
        {"Mem Recall of register 5 from the table selects its screens", kRegisters,
         [](ScreensPage& t) { return t.rig.pressToolBar(kMemRecall) && (t.rig.takeSent(), t.recallRow(4)); },
         plus(recalled(5), {allTrans("0,4")})},
        {"Recall Next after 5 recalls 9, Recall Prev then recalls 9 again", kRegisters,
         [](ScreensPage& t) {
             if (!t.rig.pressToolBar(kMemRecall) || !t.recallRow(4) || !t.rig.pressToolBar(kMemRecall))
                 return false;
             t.rig.takeSent();
             return t.rig.pressToolBar(kRecallNext) && t.rig.pressToolBar(kRecallPrev);
         },
         // Register 9 carries no screen: the all-transition selection stays as it was.
         plus(recalled(9), recalled(9))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScreensPage t;
        ASSERT_NE(t.page, nullptr);
        t.feed(c.before);
        t.rig.takeSent();
        EXPECT_TRUE(c.press(t));
        EXPECT_EQ(t.rig.takeSent(), c.sends);
    }
}

// A store and a recall write their debug lines as whole lines: the stored list in double quotes, the register, and
// the recall toggle's state right after its name.
TEST(ScreensScreen, memoryStepsWriteTheirDebugLines) {
    ScreensPage t;
    ASSERT_NE(t.page, nullptr);
    ASSERT_TRUE(t.selectOnly({0, 3}));
    MessageCapture capture;
    ASSERT_TRUE(t.rig.pressToolBar(kMemStore));
    ASSERT_TRUE(t.typeRegister("12"));
    ASSERT_TRUE(t.rig.pressToolBar(kMemRecall));
    const std::vector<std::string>& lines = capture.Messages();
    for (const char* line : {"\"2,8\"", "STORE 12 now", "doMemRecall()true"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line << " among\n" << capture.All();
}

QString states(std::initializer_list<TouchButton*> buttons) {
    return QString::fromStdString(PageRig::buttonStates(QList<TouchButton*>(buttons)));
}

TEST(ScreensScreen, reportsShowOnThePage) {
    const struct {
        const char* what;
        std::vector<Report> reports;
        std::function<QString(ScreensPage&)> look;
        const char* shows;
    } cases[] = {
        {"placeholders until the first map report", {},
         [](ScreensPage& t) {
             return t.page->view(1)->button->text() + "|" + t.page->view(1)->label->text() + "|" +
                    t.page->view(20)->button->text() + "|" + t.page->view(20)->label->text();
         },
         "PGM 4|SB-1|Ipsum|pgm 9"},
        {"AUX_InName names the source of aux 3; aux 21 is not the page's",
         {{"3", "AUX_InName", "VTR 2"}, {"21", "AUX_InName", "Far"}},
         [](ScreensPage& t) { return t.page->view(3)->label->text(); }, "VTR 2"},
        {"an assigned map report shows the aux's source, an unassigned one greys it out",
         {{"", "AUX_OutMap", "3|1|8|0|0|Cam 1"}, {"", "AUX_OutMap", "4|0|0|31|0|"}},
         [](ScreensPage& t) {
             const auto* pgm = t.page->view(3);
             const auto* pvw = t.page->view(4);
             return pgm->label->text() + "|" + pvw->label->text() + "|" + states({pgm->button, pvw->button}) + "|" +
                    pvw->label->backgroundBrush().color().name();
         },
         "Cam 1||Ed|#cccccc"},
        {"a map report past aux 30 changes nothing and is logged", {},
         [](ScreensPage& t) {
             MessageCapture capture;
             t.rig.report("", "AUX_OutMap", "31|0|0|31|0|");
             const bool logged = capture.Contains("ScreensScreen: Aux number out of bounds in mapPropertyChanged");
             return t.page->view(1)->button->text() + (logged ? "|logged" : "|silent");
         },
         "PGM 4|logged"},
        {"AUX_OutStatusChange opens and closes the listed locks, repeats change nothing",
         {{"3,4,99", "AUX_OutStatusChange", "0"}, {"3", "AUX_OutStatusChange", "1"}, {"3", "AUX_OutStatusChange", "1"}},
         [](ScreensPage& t) {
             const auto pic = [&](int aux) {
                 const TouchButton* lock = t.page->view(aux)->lock;
                 const bool closed = lock->backImage().cacheKey() == t.page->closedLockImage().cacheKey();
                 return QString(closed ? "closed" : "open") + (lock->isChecked() ? "+" : "-");
             };
             return pic(3) + " " + pic(4);
         },
         "closed+ open-"},
        {"an auto transition on a selected screen turns Auto Trans warning red",
         {{"2,4", "AUX_OutTransAuto", "1"}},
         [](ScreensPage& t) { return t.rig.toolBarButton(kAutoTrans)->backColor().name(); },
         "#fd0000"},
        {"its end turns Auto Trans back to dark red",
         {{"2,4", "AUX_OutTransAuto", "1"}, {"2,4", "AUX_OutTransAuto", "0"}},
         [](ScreensPage& t) { return t.rig.toolBarButton(kAutoTrans)->backColor().name(); },
         "#800000"},
        {"disabling an aux in transition takes it out of the set",
         {{"2", "AUX_OutTransAuto", "1"}, {"", "AUX_OutMap", "2|0|0|31|0|"}},
         [](ScreensPage& t) {
             return QString::number(t.page->isInAutoTransition(2)) + " " +
                    t.rig.toolBarButton(kAutoTrans)->backColor().name();
         },
         "0 #800000"},
        {"equal rates of the selected screens show on the knob",
         {{"2,6", "AUX_OutTransRate", "45"}},
         [](ScreensPage& t) {
             t.selectOnly({0, 2});
             return t.rig.knobButton(0)->value().toString() + "|" + QString::fromStdString(t.rig.knobStates());
         },
         "45|E---"},
        {"different rates leave the knob blank",
         {{"2", "AUX_OutTransRate", "30"}, {"6", "AUX_OutTransRate", "45"}},
         [](ScreensPage& t) {
             t.selectOnly({0, 2});
             return "[" + t.rig.knobButton(0)->value().toString() + "]";
         },
         "[]"},
        {"no screen selected: knob blank and disabled, actions disabled", {},
         [](ScreensPage& t) {
             t.rig.pressToolBar(kUnselectAll);
             return "[" + t.rig.knobButton(0)->value().toString() + "]" +
                    QString::fromStdString(t.rig.knobStates()) + "|" + QString::fromStdString(t.rig.toolBarStates());
         },
         "[]d---|ddEddEEdd-"},
        {"no recall yet: Recall Prev and Next disabled", {},
         [](ScreensPage& t) {
             return t.rig.toolBarTexts().mid(kRecallPrev, 2).join("|") + "|" +
                    QString::fromStdString(t.rig.toolBarStates());
         },
         "Recall\nPrev|Recall\nNext|EEEddEEEE-"},
        {"the table's rows follow the reported registers",
         {{"All", "MEM_Info", "7,1,0,0,Seven"}, {"All", "MEM_Info", "8,1,0,0,Eight"}, {"All", "MEM_Info", "8,0"},
          {"Description", "MEM_Info", "7,Lucky, really"}},
         [](ScreensPage& t) {
             const CustomQTable* table = t.page->recallTable()->table();
             return table->item(6, 0)->text() + QString(" %1%2%3")
                                                    .arg(table->isRowHidden(6))
                                                    .arg(table->isRowHidden(7))
                                                    .arg(table->isRowHidden(8));
         },
         "Lucky, really 011"},
        {"Avail shows a row again; registers past 1000 are ignored",
         {{"All", "MEM_Info", "7,0,0,0,Seven"}, {"Avail", "MEM_Info", "7,1"}, {"All", "MEM_Info", "1001,1,1,0,Far"},
          {"Lock", "MEM_Info", "70000,1"}},
         [](ScreensPage& t) {
             return QString("%1 %2").arg(t.page->recallTable()->table()->isRowHidden(6)).arg(
                 t.page->registerFacts(1000).description);
         },
         "0 "},
        {"a Recall report selects the register's screens and sets the neighbours", kRegisters,
         [](ScreensPage& t) {
             t.rig.report("Recall", "MEM_Info", "5");
             return t.page->getSelectedPreviewAuxNumbersString() + "|" + t.rig.toolBarTexts().mid(kRecallPrev, 2).join("|");
         },
         "2,6|Recall\nPrev\n Five|Recall\nNext\n Nine"},
        {"a Description report renames Recall Next as it renames the table's row",
         {{"All", "MEM_Info", "5,1,0,0,Five"}, {"All", "MEM_Info", "9,1,0,0,Nine"}, {"Recall", "MEM_Info", "5"},
          {"Description", "MEM_Info", "9,Wide"}},
         [](ScreensPage& t) {
             return t.rig.toolBarTexts().at(kRecallNext) + "|" + t.page->recallTable()->table()->item(8, 0)->text();
         },
         "Recall\nNext\n Wide|Wide"},
        {"a Recall report past 1000 or not a number is ignored", {},
         [](ScreensPage& t) {
             t.rig.report("Recall", "MEM_Info", "1001");
             t.rig.report("Recall", "MEM_Info", "-5");
             t.rig.report("Recall", "MEM_Info", "65541");
             return QString("%1 %2").arg(t.page->lastRecalledRegister()).arg(t.page->getSelectedPreviewAuxNumbersString().count(','));
         },
         "-1 9"},
        {"the M/E card's mixer type 1 gives three wide screens, another type six again",
         {{"", "AUX_OutMap", "1|1|8|0|0|Cam"}, {"0 8 1", "AUX_OutMixerType", "1"}},
         [](ScreensPage& t) {
             const auto look = [&] {
                 return QString("%1 %2 %3").arg(t.page->view(3)->button->isVisible()).arg(
                     t.page->view(1)->button->width()).arg(t.page->view(5)->button->x());
             };
             const QString three = look();
             t.rig.report("0 8 1", "AUX_OutMixerType", "0");
             return three + "|" + look();
         },
         "0 145 250|1 72 235"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScreensPage t;
        ASSERT_NE(t.page, nullptr);
        t.feed(c.reports);
        t.rig.takeSent();
        EXPECT_EQ(c.look(t).toStdString(), c.shows);
    }
}

// The page keeps its menu texts, opens by its main-menu button at the aux position, and lays out as drawn.
TEST(ScreensScreen, opensWithItsTextsAndLayout) {
    ScreensPage t;
    ASSERT_NE(t.page, nullptr);
    EXPECT_EQ(t.page->objectName(), "ScreensScreen");
    EXPECT_EQ(t.rig.title(), "Screens Menu");
    EXPECT_EQ(t.rig.prompt(), "Select PVW screens to update and store/recall memory");
    ASSERT_NE(t.rig.mainMenuButton(MENU_AUX), nullptr);
    EXPECT_EQ(t.rig.mainMenuButton(MENU_AUX)->text(), "Screens");
    ASSERT_NE(t.rig.showPage("System Menu"), nullptr);
    ASSERT_TRUE(t.rig.pressMainMenu(MENU_AUX));
    EXPECT_EQ(t.rig.page(), t.page);

    EXPECT_EQ(t.rig.toolBarTexts().mid(0, 3), QStringList({"Match\nPGM", "Mem\nStore", "Mem\nRecall"}));
    const struct {
        QWidget* widget;
        QRect geometry;
    } placed[] = {
        {t.page->upperBox(), {9, 5, 630, 150}},
        {t.page->lowerBox(), {9, 160, 630, 170}},
        {t.page->blackButton(), {4, 370, 44, 44}},
        {t.page->inputButton(1), {58, 340, 45, 45}},
        {t.page->inputButton(20), {589, 399, 45, 45}},
        {t.page->view(11)->button, {544, 10, 72, 50}},
        {t.page->view(12)->label, {544, 135, 72, 15}},
        {t.page->view(12)->lock, {528, 119, 36, 35}},
        {t.page->view(19)->lock, {484, 209, 36, 35}},
        {t.page->view(20)->button, {500, 250, 131, 60}},
    };
    for (const auto& p : placed) {
        ASSERT_NE(p.widget, nullptr);
        EXPECT_EQ(p.widget->geometry(), p.geometry);
    }
    EXPECT_EQ(t.page->view(2)->button->backColor(), Colors::midGreen);
    EXPECT_EQ(t.page->view(1)->button->backColor(), Colors::red);
}

// Where a lock's picture is not transparent, in page coordinates: the button draws its picture scaled into its face.
QRect drawnLock(const TouchButton* lock, const QWidget* page) {
    const QImage image = lock->backImage();
    QRect opaque;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                opaque |= QRect(x, y, 1, 1);
    if (opaque.isEmpty())
        return {};
    const int ix = static_cast<int>(lock->insetX());
    const int iy = static_cast<int>(lock->insetY());
    const QRect face = lock->clientRect().adjusted(ix, iy, -ix, -iy);
    const double sx = double(face.width()) / image.width();
    const double sy = double(face.height()) / image.height();
    const QRect drawn(
        QPoint(face.left() + int(std::floor(opaque.left() * sx)), face.top() + int(std::floor(opaque.top() * sy))),
        QPoint(face.left() + int(std::ceil((opaque.right() + 1) * sx)) - 1,
               face.top() + int(std::ceil((opaque.bottom() + 1) * sy)) - 1));
    return drawn.translated(lock->mapTo(page, QPoint(0, 0)));
}

// The rectangle a label's text takes, in page coordinates.
QRect labelText(const TitleBar* label, const QWidget* page) {
    const QLabel* text = label->label();
    const QRect inLabel =
        QFontMetrics(text->font()).boundingRect(text->contentsRect(), int(text->alignment()), text->text());
    return inLabel.translated(text->mapTo(page, QPoint(0, 0)));
}

// Every lock, closed or open, in the six-screen and the three-screen layout, is drawn inside its screen (the button
// and the label under it) and leaves the label's text whole.
TEST(ScreensScreen, locksStayInsideTheirScreenAndClearOfTheLabel) {
    const struct {
        const char* layout;
        std::vector<Report> reports;
    } layouts[] = {
        {"six screens", {}},
        {"three wide screens", {{"", "AUX_OutMap", "1|1|8|0|0|Cam"}, {"0 8 1", "AUX_OutMixerType", "1"}}},
    };
    for (const auto& l : layouts) {
        SCOPED_TRACE(l.layout);
        ScreensPage t;
        ASSERT_NE(t.page, nullptr);
        t.feed(l.reports);
        for (bool locked : {true, false}) {
            for (int aux = 1; aux <= 20; ++aux) {
                SCOPED_TRACE(aux);
                const ScreensScreen::AuxScreenView* v = t.page->view(aux);
                ASSERT_NE(v, nullptr);
                if (!v->button->isVisible())
                    continue;
                t.rig.report(QString::number(aux), "AUX_OutStatusChange", locked ? "1" : "0");
                // A long source name, as wide as the narrow label takes.
                v->label->setText("Graphics");
                const QRect lock = drawnLock(v->lock, t.page);
                ASSERT_FALSE(lock.isEmpty());
                const QRect screen = v->button->geometry().united(v->label->geometry());
                EXPECT_TRUE(screen.contains(lock))
                    << lock.x() << "," << lock.y() << " " << lock.width() << "x" << lock.height();
                EXPECT_FALSE(lock.intersects(labelText(v->label, t.page)));
            }
        }
    }
}

// The controller keeps one all-transition selection, which the operator may set on another page after choosing
// screens here. Reports that change which screens can be selected never send it, with the page shown or hidden; the
// screens shown follow them all the same. A recall made elsewhere selects the register's screens and sends them, as
// a recall here does, so that ALL TRANS takes the screens shown.
TEST(ScreensScreen, reportsOtherThanARecallNeverRewriteTheAllTransitionSelection) {
    const struct {
        const char* what;
        std::vector<Report> before;
        std::vector<Report> change;
        const char* selected; // after the change
        std::vector<SentTriple> sends;
    } cases[] = {
        {"an aux mapped away", {}, {{"", "AUX_OutMap", "8|0|0|31|0|"}}, "2", {}},
        {"the M/E card's mixer type",
         {{"", "AUX_OutMap", "1|1|8|0|0|Cam"}},
         {{"0 8 1", "AUX_OutMixerType", "1"}},
         "2",
         {}},
        {"the M/E card's status",
         {{"", "ST_MECard", "0 2 0 0"}, {"", "AUX_OutMap", "8|2|8|0|3|Pvw"}},
         {{"", "ST_MECard", "0 0 0 0"}},
         "2",
         {}},
        // A register that carries no screens leaves the selection as it was.
        {"register 9 (no screens) recalled elsewhere", kRegisters, {{"Recall", "MEM_Info", "9"}}, "2,8", {}},
        {"register 5 (screens 0 and 2) recalled elsewhere",
         kRegisters,
         {{"Recall", "MEM_Info", "5"}},
         "2,6",
         {allTrans("0,4")}},
    };
    for (bool shown : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (shown ? ", page shown" : ", page hidden"));
            ScreensPage t;
            ASSERT_NE(t.page, nullptr);
            t.feed(c.before);
            ASSERT_TRUE(t.selectOnly({0, 3}));
            ASSERT_EQ(t.rig.takeSent().back(), allTrans("0,6"));
            if (!shown) {
                ASSERT_NE(t.rig.showPage("Transition Menu"), nullptr);
            }
            t.feed(c.change);
            EXPECT_EQ(t.rig.takeSent(), c.sends);
            if (shown) {
                EXPECT_EQ(t.page->getSelectedPreviewAuxNumbersString().toStdString(), c.selected);
            }
        }
    }
}

// After a recall the controller holds one all-transition selection and the page shows it: the one the register put
// in force (reported before the recall), else the one the register's screens imply, else the selection as it was.
// Screens 0 and 3 and M/E 1 are in force; register 5 holds the sources of screens 0 and 2, register 9 no screen.
TEST(ScreensScreen, aRecallLeavesOneAllTransitionSelection) {
    const Report ownSelection{"4", "MEM_Module", "5,2,1,1,1,1"}; // register 5 restores a selection of its own
    const Report putInForce{"0,101", "TransitionAllTrans_Sel", "1"};
    const struct {
        const char* what;
        std::vector<Report> before; // the register's parts, and what the controller reports as the recall runs
        int n;
        std::vector<int> shown;
        std::vector<SentTriple> sends;
    } cases[] = {
        {"register 9 (no screens, no selection)", {}, 9, {0, 3}, {}},
        {"register 5 (screens 0 and 2)", {}, 5, {0, 2}, {allTrans("0,4,100")}},
        {"register 5 with its own selection (screen 0, M/E 2)", {ownSelection, putInForce}, 5, {0}, {}},
    };
    // Recalled from the page's table, elsewhere with the page shown, elsewhere with the page hidden.
    for (int way = 0; way < 3; ++way) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (way == 0 ? ", from the table" : way == 1 ? ", elsewhere" : ", hidden"));
            ScreensPage t;
            ASSERT_NE(t.page, nullptr);
            t.feed(kRegisters);
            ASSERT_TRUE(t.selectOnly({0, 3}));
            t.feed({{"0,6,100", "TransitionAllTrans_Sel", "1"}});
            if (way == 2) {
                ASSERT_NE(t.rig.showPage("Transition Menu"), nullptr);
            }
            t.rig.takeSent();
            t.feed(c.before);
            if (way == 0) {
                ASSERT_TRUE(t.rig.pressToolBar(kMemRecall) && t.recallRow(c.n - 1) && t.rig.pressToolBar(kMemRecall));
            } else {
                t.rig.report("Recall", "MEM_Info", QString::number(c.n));
            }
            std::vector<int> selected;
            for (int screen = 0; screen < ScreensScreen::kScreens; ++screen) {
                if (t.preview(screen)->isChecked())
                    selected.push_back(screen);
            }
            EXPECT_EQ(selected, c.shown);
            std::vector<SentTriple> selections;
            for (const SentTriple& s : t.rig.takeSent()) {
                if (s.property == QLatin1String("TransitionAllTrans_Sel"))
                    selections.push_back(s);
            }
            EXPECT_EQ(selections, c.sends);
        }
    }
}

// A screen whose preview aux is away keeps its button but cannot be pressed. Unselect All and a recall still reach
// it, so that when the aux comes back the screen is selected exactly as the operator last chose: Cut goes only to
// the screens shown selected.
TEST(ScreensScreen, unselectAllAndARecallReachAScreenWhoseAuxIsAway) {
    const auto recallFromTable = [](int row) {
        return [row](ScreensPage& t) {
            return t.rig.pressToolBar(kMemRecall) && t.recallRow(row) && t.rig.pressToolBar(kMemRecall);
        };
    };
    const struct {
        const char* what;
        std::function<bool(ScreensPage&)> before; // while screen 1's aux is still there
        std::function<bool(ScreensPage&)> whileAway;
        std::vector<SentTriple> cut;
    } cases[] = {
        {"Unselect All", nullptr, [](ScreensPage& t) { return t.rig.pressToolBar(kUnselectAll); }, {}},
        {"register 5 (screens 0 and 2) recalled from the table", nullptr, recallFromTable(4),
         {sent("2,6", "AUX_OutTransCut", 1)}},
        {"register 5 recalled elsewhere", nullptr,
         [](ScreensPage& t) {
             t.rig.report("Recall", "MEM_Info", "5");
             return true;
         },
         {sent("2,6", "AUX_OutTransCut", 1)}},
        {"register 7 (screens 0 and 1) recalled with screen 1 unselected",
         [](ScreensPage& t) { return t.selectOnly({0}); }, recallFromTable(6), {sent("2,4", "AUX_OutTransCut", 1)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScreensPage t;
        ASSERT_NE(t.page, nullptr);
        t.feed(kRegisters);
        t.feed({{"All", "MEM_Info", "7,1,0,0,Seven"}, {"6", "MEM_Module", "7,0,2,0,2"}});
        if (c.before) {
            ASSERT_TRUE(c.before(t));
        }
        t.feed({{"", "AUX_OutMap", "4|0|0|31|0|"}});
        ASSERT_FALSE(t.preview(1)->isEnabled());
        ASSERT_TRUE(c.whileAway(t));
        t.feed({{"", "AUX_OutMap", "4|2|8|0|1|Pvw"}});
        ASSERT_TRUE(t.preview(1)->isEnabled());
        t.rig.takeSent();
        t.rig.pressToolBar(kCut);
        EXPECT_EQ(t.rig.takeSent(), c.cut);
    }
}

// A register's description may hold commas (a remote client stored "Opening, Act 1"): the recall table shows it
// whole, and the keyboard after a store opens on it whole and writes it back so.
TEST(ScreensScreen, aDescriptionWithCommasIsKeptWhole) {
    const struct {
        const char* what;
        Report report;
    } cases[] = {
        {"All", {"All", "MEM_Info", "12,1,0,0,Opening, Act 1"}},
        {"Description", {"Description", "MEM_Info", "12,Opening, Act 1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScreensPage t;
        ASSERT_NE(t.page, nullptr);
        t.feed({{"All", "MEM_Info", "12,1,0,0,Old"}, c.report});
        EXPECT_EQ(t.page->recallTable()->table()->item(11, 0)->text(), "Opening, Act 1");
        ASSERT_TRUE(t.selectOnly({0}) && t.rig.pressToolBar(kMemStore) && t.typeRegister("12"));
        VirtualKeyboard* keyboard = VirtualKeyboard::instance();
        ASSERT_TRUE(keyboard->isVisible());
        EXPECT_EQ(keyboard->text(), "Opening, Act 1");
        t.rig.takeSent();
        // A blank after the description is a change (an untouched one sends nothing); Enter sends it trimmed.
        keyboard_typing::typeKeys(QStringLiteral(" "));
        keyboard->HandleENTERBtn();
        EXPECT_EQ(t.rig.takeSent(), (std::vector<SentTriple>{sent("Description", "MEM_Info", "12,Opening, Act 1")}));
    }
}

// On the Mem Store keypad only Enter stores, and only a register of 1 to 1000. A trim key or Undo stores nothing and
// leaves the entry open; a register out of range is refused with the keypad's message naming the range, which closes the
// keypad as the keypad's own refusals do, and nothing is stored. A register then typed is stored.
TEST(ScreensScreen, memStoreKeypadStoresOnlyARegisterInRangeOnEnter) {
    const struct {
        const char* what;
        std::vector<int> keys;
        bool refused;
    } cases[] = {
        {"Trim +", {VirtualKeypad::One, VirtualKeypad::Two, VirtualKeypad::TrimPlus}, false},
        {"Trim -", {VirtualKeypad::One, VirtualKeypad::Two, VirtualKeypad::TrimMinus}, false},
        {"Undo", {VirtualKeypad::One, VirtualKeypad::Two, VirtualKeypad::Undo}, false},
        {"1001", {VirtualKeypad::One, VirtualKeypad::Zero, VirtualKeypad::Zero, VirtualKeypad::One,
                  VirtualKeypad::Enter}, true},
        {"0", {VirtualKeypad::Zero, VirtualKeypad::Enter}, true},
        {"-5", {VirtualKeypad::Invert, VirtualKeypad::Five, VirtualKeypad::Enter}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScreensPage t;
        ASSERT_NE(t.page, nullptr);
        ASSERT_TRUE(t.selectOnly({0}) && t.rig.pressToolBar(kMemStore));
        VirtualKeypad* keypad = t.page->storeKeypad();
        t.rig.takeSent();
        for (int key : c.keys)
            ASSERT_TRUE(PageRig::click(keypad->buttonById(key)));
        EXPECT_EQ(t.rig.takeSent(), std::vector<SentTriple>{});
        EXPECT_FALSE(VirtualKeyboard::instance()->isVisible());
        auto* popup = qobject_cast<MessageWindow*>(DUZUtilities::GetGlobalPopup());
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->isVisible(), c.refused);
        if (c.refused) {
            EXPECT_EQ(popup->severity(), eSeverityError);
            EXPECT_TRUE(popup->firstMessageLabel()->text().contains("1 to 1000"))
                << popup->firstMessageLabel()->text().toStdString();
            ASSERT_TRUE(PageRig::answerGlobalMessage("Close"));
            EXPECT_FALSE(keypad->isVisible());
            ASSERT_TRUE(t.rig.pressToolBar(kMemStore));
        } else {
            EXPECT_TRUE(keypad->isVisible());
            EXPECT_TRUE(t.rig.toolBarButton(kMemStore)->isChecked());
        }
        t.rig.takeSent();
        ASSERT_TRUE(t.typeRegister("12"));
        EXPECT_FALSE(keypad->isVisible());
        const std::vector<SentTriple> stored = t.rig.takeSent();
        ASSERT_FALSE(stored.empty());
        EXPECT_EQ(stored.at(1), sent("Num", "MEM_Action", 12));
    }
}

// The keyboard after a Mem Store names the register it describes, which nothing else on the page shows, and goes
// unsent when that register is reported deleted elsewhere; a report about another register leaves it up, and Enter
// after a change describes register 12.
TEST(ScreensScreen, descriptionKeyboardNamesItsRegisterAndGoesWithIt) {
    const struct {
        const char* what;
        Report meanwhile;
        std::vector<SentTriple> enter;
    } cases[] = {
        {"its register deleted", {"All", "MEM_Info", "12,0,0,0, "}, {}},
        {"its register no longer available", {"Avail", "MEM_Info", "12,0"}, {}},
        {"another register deleted", {"All", "MEM_Info", "13,0,0,0, "}, {sent("Description", "MEM_Info", "12,Old")}},
        {"its register renamed",
         {"Description", "MEM_Info", "12,Other"},
         {sent("Description", "MEM_Info", "12,Other")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScreensPage t;
        ASSERT_NE(t.page, nullptr);
        t.feed({{"All", "MEM_Info", "12,1,0,0,Old"}, {"All", "MEM_Info", "13,1,0,0,Next"}});
        ASSERT_TRUE(t.selectOnly({0}) && t.rig.pressToolBar(kMemStore) && t.typeRegister("12"));
        VirtualKeyboard* keyboard = VirtualKeyboard::instance();
        ASSERT_TRUE(keyboard->isVisible());
        EXPECT_TRUE(keyboard->title().startsWith("Enter description for new memory 12."))
            << keyboard->title().toStdString();
        t.feed({c.meanwhile});
        t.rig.takeSent();
        EXPECT_EQ(keyboard->isVisible(), !c.enter.empty());
        if (keyboard->isVisible()) {
            // A blank after the name is a change (an untouched name sends nothing); Enter sends it trimmed.
            keyboard_typing::typeKeys(QStringLiteral(" "));
            keyboard->HandleENTERBtn();
        }
        EXPECT_EQ(t.rig.takeSent(), c.enter);
    }
}

// Screens 0 (rate 30) and 3 (rate 45) are selected, so the rate knob is blank. A report that disables or hides
// screen 3 drops it from the selection: the knob shows screen 0's rate at once and steps from it.
TEST(ScreensScreen, rateKnobFollowsTheSelectionAReportChanges) {
    const struct {
        const char* what;
        std::vector<Report> before;
        std::vector<Report> change;
    } cases[] = {
        {"an aux map report takes screen 3's preview aux away", {}, {{"", "AUX_OutMap", "8|0|0|31|0|"}}},
        {"the M/E card's mixer type hides screen 3",
         {{"", "AUX_OutMap", "1|1|8|0|0|Cam"}},
         {{"0 8 1", "AUX_OutMixerType", "1"}}},
        {"the M/E card that feeds screen 3 stops",
         {{"", "ST_MECard", "0 2 0 0"}, {"", "AUX_OutMap", "8|2|8|0|3|Pvw"}},
         {{"", "ST_MECard", "0 0 0 0"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScreensPage t;
        ASSERT_NE(t.page, nullptr);
        t.feed(c.before);
        t.feed({{"2", "AUX_OutTransRate", "30"}, {"8", "AUX_OutTransRate", "45"}});
        ASSERT_TRUE(t.selectOnly({0, 3}));
        ASSERT_EQ(t.rig.knobButton(0)->value().toString(), "");
        t.feed(c.change);
        EXPECT_EQ(t.page->getSelectedPreviewAuxNumbersString(), "2");
        EXPECT_EQ(t.rig.knobButton(0)->value().toString(), "30");
        EXPECT_EQ(t.rig.knobStates(), "E---");
        t.rig.takeSent();
        t.rig.turnKnob(0, 1);
        EXPECT_EQ(t.rig.takeSent(), (std::vector<SentTriple>{sent("1", "AUX_OutTransRate", 31)}));
    }
}

// A report that takes a selected screen away leaves the selection the rate keypad was opened for: the keypad closes
// with nothing sent. A report that leaves the selection as it was (an unselected screen going) keeps it open.
TEST(ScreensScreen, aSelectedScreenGoingAwayClosesTheRateKeypad) {
    const struct {
        const char* what;
        std::vector<Report> before;
        std::vector<Report> change;
        bool stays;
        std::vector<SentTriple> enter;
    } cases[] = {
        {"an aux map report takes screen 3's preview aux away", {}, {{"", "AUX_OutMap", "8|0|0|31|0|"}}, false, {}},
        {"the M/E card's mixer type hides screen 3",
         {{"", "AUX_OutMap", "1|1|8|0|0|Cam"}},
         {{"0 8 1", "AUX_OutMixerType", "1"}}, false, {}},
        {"the M/E card that feeds screen 3 stops",
         {{"", "ST_MECard", "0 2 0 0"}, {"", "AUX_OutMap", "8|2|8|0|3|Pvw"}},
         {{"", "ST_MECard", "0 0 0 0"}}, false, {}},
        {"guard: unselected screen 5 goes away", {}, {{"", "AUX_OutMap", "12|0|0|31|0|"}}, true,
         {sent("1,7", "AUX_OutTransRate", 6)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScreensPage t;
        ASSERT_NE(t.page, nullptr);
        t.feed(c.before);
        ASSERT_TRUE(t.selectOnly({0, 3}));
        ASSERT_TRUE(t.typeOnRateKnob({VirtualKeypad::Six}));
        VirtualKeypad* keypad = t.page->knobsToolbar()->keypad();
        ASSERT_TRUE(keypad->isVisible());
        t.feed(c.change);
        EXPECT_EQ(keypad->isVisible(), c.stays);
        PageRig::click(keypad->buttonById(VirtualKeypad::Enter));
        EXPECT_EQ(t.rig.takeSent(), c.enter);
    }
}

// While the store keypad or the recall table is open the knob bar stays hidden, so knob 1 only moves the pop-up:
// neither a recall from the table nor a report brings it back. Closing the pop-up shows it for the selection then.
TEST(ScreensScreen, knobBarStaysHiddenUnderTheMemoryPopUps) {
    ScreensPage t;
    ASSERT_NE(t.page, nullptr);
    t.feed(kRegisters);
    t.feed({{"6", "AUX_OutTransRate", "45"}});
    KnobsToolBar* knobs = t.page->knobsToolbar();
    ASSERT_TRUE(t.rig.pressToolBar(kMemRecall));
    ASSERT_TRUE(t.page->recallTable()->isVisible());
    EXPECT_FALSE(knobs->isVisible());
    ASSERT_TRUE(t.recallRow(4));
    EXPECT_TRUE(t.page->recallTable()->isVisible()) << "the table stays open for further recalls";
    EXPECT_FALSE(knobs->isVisible()) << "a recall from the table";
    t.feed({{"", "AUX_OutMap", "2|0|0|31|0|"}});
    EXPECT_FALSE(knobs->isVisible()) << "a report that changes the selection";
    t.rig.takeSent();
    t.rig.turnKnob(0, 1);
    for (const SentTriple& s : t.rig.takeSent())
        EXPECT_NE(s.property.toStdString(), "AUX_OutTransRate") << "a knob turn under the table";

    ASSERT_TRUE(PageRig::click(t.page->recallTable()->closeButton()));
    EXPECT_TRUE(knobs->isVisible());
    EXPECT_EQ(t.page->getSelectedPreviewAuxNumbersString(), "6");
    EXPECT_EQ(t.rig.knobButton(0)->value().toString(), "45");
    t.rig.turnKnob(0, 1);
    EXPECT_EQ(t.rig.takeSent(), (std::vector<SentTriple>{sent("5", "AUX_OutTransRate", 46)}));

    // The store keypad likewise.
    ASSERT_TRUE(t.rig.pressToolBar(kMemStore));
    ASSERT_TRUE(t.page->storeKeypad()->isVisible());
    t.feed({{"6", "AUX_OutTransRate", "50"}});
    EXPECT_FALSE(knobs->isVisible());
}

// While a keypad is open the keys are its own, the knob bar's rate keypad included: 4, 5 and Return set rate 45
// and route no source and cut nothing.
TEST(ScreensScreen, keysTypeIntoTheOpenRateKeypad) {
    ScreensPage t;
    ASSERT_NE(t.page, nullptr);
    ASSERT_TRUE(t.selectOnly({0}));
    ASSERT_TRUE(t.rig.pressKnob(0));
    VirtualKeypad* keypad = t.page->knobsToolbar()->keypad();
    ASSERT_TRUE(keypad->isVisible());
    t.rig.takeSent();
    for (Qt::Key key : {Qt::Key_4, Qt::Key_5, Qt::Key_Return})
        QTest::keyClick(keypad, key);
    EXPECT_EQ(t.rig.takeSent(), (std::vector<SentTriple>{sent("1", "AUX_OutTransRate", 45)}));
}

// B assigns black and still reaches the focused widget; the other shortcut keys are taken by the page.
TEST(ScreensScreen, blackKeyGoesOnToTheFocusedWidget) {
    ScreensPage t;
    ASSERT_NE(t.page, nullptr);
    ASSERT_TRUE(t.selectOnly({4}));
    auto* edit = new QLineEdit(t.page);
    edit->show();
    edit->setFocus();
    t.rig.takeSent();
    QTest::keyClick(edit, Qt::Key_B);
    QTest::keyClick(edit, Qt::Key_Q);
    EXPECT_EQ(edit->text(), "b");
    EXPECT_EQ(t.rig.takeSent(),
              (std::vector<SentTriple>{sent("10", "AUX_OutMappedSrcAssign", 0), sent("10", "AUX_OutMappedSrcAssign", 11)}));
    // While the store keypad is open the keys are the keypad's.
    ASSERT_TRUE(t.rig.pressToolBar(kMemStore));
    t.rig.takeSent();
    QTest::keyClick(edit, Qt::Key_Q);
    EXPECT_TRUE(t.rig.takeSent().empty());
}

// The Return or Space that closes a message is the message's: neither the locked-register refusal nor the
// keyboard's empty-name refusal lets it cut or transition the selected screens.
TEST(ScreensScreen, keysThatCloseAMessageCutNothing) {
    const struct {
        const char* what;
        std::function<bool(ScreensPage&)> raise;
    } cases[] = {
        {"a store into a locked register",
         [](ScreensPage& t) {
             t.feed({{"All", "MEM_Info", "12,1,1,0,Locked"}});
             return t.rig.pressToolBar(kMemStore) && t.typeRegister("12");
         }},
        {"an empty register name",
         [](ScreensPage& t) {
             VirtualKeyboard* keyboard = VirtualKeyboard::instance();
             if (!t.rig.pressToolBar(kMemStore) || !t.typeRegister("12") || !keyboard->isVisible() ||
                 !PageRig::click(keyboard->clearTextButton()))
                 return false;
             for (TouchButton* key : keyboard->keys()) {
                 if (key->text() == QLatin1String("Enter"))
                     return PageRig::click(key);
             }
             return false;
         }},
    };
    for (const auto& c : cases) {
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
            SCOPED_TRACE(testing::Message() << c.what << ", key " << key);
            ScreensPage t;
            ASSERT_NE(t.page, nullptr);
            ASSERT_TRUE(t.selectOnly({0, 2}));
            ASSERT_TRUE(c.raise(t));
            ASSERT_TRUE(t.messageShown());
            t.rig.takeSent();
            QTest::keyClick(DUZUtilities::GetGlobalPopup(), key);
            EXPECT_TRUE(t.rig.takeSent().empty());
            DUZUtilities::HideGlobalMessage();
            // With the message gone the keys are the page's again.
            QTest::keyClick(t.page, Qt::Key_Return);
            EXPECT_EQ(t.rig.takeSent(), (std::vector<SentTriple>{sent("2,6", "AUX_OutTransCut", 1)}));
        }
    }
}

// The description typed after a Mem Store is sent as it was typed and shown.
TEST(ScreensScreen, typedDescriptionIsSentAsShown) {
    const struct {
        const char* what;
        const char* typed; // on a physical keyboard
        const char* shows;
        const char* sends;
    } cases[] = {
        {"an accented letter", "Caf\u00E9", "Caf\u00E9", "12,Caf\u00E9"},
        {"the euro sign, which the register keeps, is taken", "Euro \u20AC5", "Euro \u20AC5", "12,Euro \u20AC5"},
        {"a comma, the value's field separator, is not taken", "Intro, part 2", "Intro part 2", "12,Intro part 2"},
        {"a bar, which no message carrying a description uses, is kept", "AB|CD", "AB|CD", "12,AB|CD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScreensPage t;
        ASSERT_TRUE(t.rig.pressToolBar(kMemStore) && t.typeRegister("12"));
        VirtualKeyboard* keyboard = VirtualKeyboard::instance();
        ASSERT_TRUE(keyboard->isVisible());
        t.rig.takeSent();
        keyboard_typing::typeKeys(QString::fromUtf8(c.typed));
        EXPECT_EQ(keyboard->textDisplay()->text(), QString::fromUtf8(c.shows));
        ASSERT_TRUE(keyboard_typing::clickEnter());
        EXPECT_EQ(t.rig.takeSent(),
                  std::vector<SentTriple>{sent("Description", "MEM_Info", QString::fromUtf8(c.sends))});
    }
}

// The controller's all-transition selection holds exactly the screens shown selected, and a screen whose aux is
// away shows selected again, as it was last chosen here, when the aux comes back (nothing is sent then). So the
// operator's own change sends a checked screen whose aux is away too, and Cut after the aux's return goes to the
// same screens.
TEST(ScreensScreen, theOperatorsSelectionHoldsACheckedScreenWhoseAuxIsAway) {
    const struct {
        const char* what;
        std::function<bool(ScreensPage&)> before; // while screen 1's aux is still there
        std::function<bool(ScreensPage&)> whileAway;
        const char* sends;
        const char* cut; // once the aux is back
    } cases[] = {
        {"register 7 (screens 0 and 1) recalled from the table with screen 0 alone selected",
         [](ScreensPage& t) { return t.selectOnly({0}); },
         [](ScreensPage& t) {
             return t.rig.pressToolBar(kMemRecall) && t.recallRow(6) && t.rig.pressToolBar(kMemRecall);
         },
         "0,2", "2,4"},
        {"screen 2 touched with screens 0 and 1 selected", [](ScreensPage& t) { return t.selectOnly({0, 1}); },
         [](ScreensPage& t) { return PageRig::click(t.preview(2)); }, "0,2,4", "2,4,6"},
        {"Select All with screen 1 still checked", [](ScreensPage& t) { return t.selectOnly({0, 1}); },
         [](ScreensPage& t) { return t.rig.pressToolBar(kSelectAll); }, "0,2,4,6,8,10,12,14,16,18",
         "2,4,6,8,10,12,14,16,18,20"},
        {"Unselect All", [](ScreensPage& t) { return t.selectOnly({0, 1}); },
         [](ScreensPage& t) { return t.rig.pressToolBar(kUnselectAll); }, "", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScreensPage t;
        ASSERT_NE(t.page, nullptr);
        t.feed({{"All", "MEM_Info", "7,1,0,0,Seven"}, {"6", "MEM_Module", "7,0,2,0,2"}});
        ASSERT_TRUE(c.before(t));
        t.feed({{"", "AUX_OutMap", "4|0|0|31|0|"}});
        ASSERT_FALSE(t.preview(1)->isEnabled());
        t.rig.takeSent();
        ASSERT_TRUE(c.whileAway(t));
        std::vector<SentTriple> selections;
        for (const SentTriple& s : t.rig.takeSent()) {
            if (s.property == QLatin1String("TransitionAllTrans_Sel"))
                selections.push_back(s);
        }
        EXPECT_EQ(selections, std::vector<SentTriple>{allTrans(c.sends)});
        t.feed({{"", "AUX_OutMap", "4|2|8|0|1|Pvw"}});
        ASSERT_TRUE(t.preview(1)->isEnabled());
        EXPECT_TRUE(t.rig.takeSent().empty()) << "the aux's return sends nothing";
        t.rig.pressToolBar(kCut);
        EXPECT_EQ(t.rig.takeSent(), c.cut != nullptr ? std::vector<SentTriple>{sent(c.cut, "AUX_OutTransCut", 1)}
                                                     : std::vector<SentTriple>{});
    }
}

// The three-screen layout hides screens 1, 3 and 5, which keep their checks (and take them from Select All and a
// recall) and show them again when six screens come back, with nothing sent then. So the operator's change sends
// them too, and the controller's selection holds exactly the screens Cut goes to once they are back.
TEST(ScreensScreen, theOperatorsSelectionHoldsTheScreensTheThreeScreenLayoutHides) {
    const struct {
        const char* what;
        std::function<bool(ScreensPage&)> before; // with six screens
        std::function<bool(ScreensPage&)> whileHidden;
        const char* sends;
        const char* cut; // once six screens are back
    } cases[] = {
        {"Select All", [](ScreensPage& t) { return t.selectOnly({0}); },
         [](ScreensPage& t) { return t.rig.pressToolBar(kSelectAll); }, "0,2,4,6,8,10,12,14,16,18",
         "2,4,6,8,10,12,14,16,18,20"},
        {"screen 2 touched with screens 0 and 1 selected", [](ScreensPage& t) { return t.selectOnly({0, 1}); },
         [](ScreensPage& t) { return PageRig::click(t.preview(2)); }, "0,2,4", "2,4,6"},
        {"register 7 (screens 0 and 1) recalled from the table with screen 0 alone selected",
         [](ScreensPage& t) { return t.selectOnly({0}); },
         [](ScreensPage& t) {
             return t.rig.pressToolBar(kMemRecall) && t.recallRow(6) && t.rig.pressToolBar(kMemRecall);
         },
         "0,2", "2,4"},
        {"Unselect All", [](ScreensPage& t) { return t.selectOnly({0, 1}); },
         [](ScreensPage& t) { return t.rig.pressToolBar(kUnselectAll); }, "", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScreensPage t;
        ASSERT_NE(t.page, nullptr);
        t.feed({{"All", "MEM_Info", "7,1,0,0,Seven"}, {"6", "MEM_Module", "7,0,2,0,2"}});
        ASSERT_TRUE(c.before(t));
        t.feed({{"", "AUX_OutMap", "1|1|8|0|0|Cam"}, {"0 8 1", "AUX_OutMixerType", "1"}});
        ASSERT_TRUE(t.preview(1)->isHidden());
        t.rig.takeSent();
        ASSERT_TRUE(c.whileHidden(t));
        std::vector<SentTriple> selections;
        for (const SentTriple& s : t.rig.takeSent()) {
            if (s.property == QLatin1String("TransitionAllTrans_Sel"))
                selections.push_back(s);
        }
        EXPECT_EQ(selections, std::vector<SentTriple>{allTrans(c.sends)});
        t.feed({{"0 8 1", "AUX_OutMixerType", "0"}});
        ASSERT_FALSE(t.preview(1)->isHidden());
        EXPECT_TRUE(t.rig.takeSent().empty()) << "six screens coming back send nothing";
        t.rig.pressToolBar(kCut);
        EXPECT_EQ(t.rig.takeSent(), c.cut != nullptr ? std::vector<SentTriple>{sent(c.cut, "AUX_OutTransCut", 1)}
                                                     : std::vector<SentTriple>{});
    }
}

// The controller keeps one all-transition selection, of which the screens' program auxes are this page's part; PGM,
// the M/Es and other auxes are chosen on All Trans Setup. A touch here sends the screens as reported with the one
// touched changed, and the rest as the controller last reported it, so the panel's ALL TRANS keeps taking what All
// Trans Setup chose.
TEST(ScreensScreen, aTouchChangesOnlyTheScreensPartOfTheAllTransitionSelection) {
    const auto touchScreen2 = [](ScreensPage& t) { return PageRig::click(t.preview(2)); };
    const struct {
        const char* what;
        std::vector<Report> reported;
        std::function<bool(ScreensPage&)> press;
        const char* sends;
    } cases[] = {
        {"PGM chosen, screen 2 touched off",
         {{"0,2,4,6,8,10,12,14,16,18,102", "TransitionAllTrans_Sel", "1"}},
         touchScreen2,
         "0,2,6,8,10,12,14,16,18,102"},
        {"M/E 1, PGM and auxes 21 and 23 chosen, Unselect All",
         {{"100,102,21,23", "TransitionAllTrans_Sel", "1"}},
         [](ScreensPage& t) { return t.rig.pressToolBar(kUnselectAll); },
         "21,23,100,102"},
        {"the screens' part reported is the controller's, shown and kept",
         {{"4,8,101", "TransitionAllTrans_Sel", "1"}},
         touchScreen2,
         "8,101"},
        {"a later report replaces what was kept",
         {{"100,101,102", "TransitionAllTrans_Sel", "1"}, {"", "TransitionAllTrans_Sel", "1"}},
         touchScreen2,
         "4"},
        {"the aux transition set-up's selection is not the all-transition selection",
         {{"0,2,4,6,8,10,12,14,16,18,102", "TransitionAllTrans_Sel", "1"}, {"20,22", "TransitionAllTrans_Sel", "0"}},
         touchScreen2,
         "0,2,6,8,10,12,14,16,18,102"},
        {"PGM chosen, register 5 (screens 0 and 2) recalled",
         {{"102", "TransitionAllTrans_Sel", "1"}},
         [](ScreensPage& t) {
             return t.rig.pressToolBar(kMemRecall) && t.recallRow(4) && t.rig.pressToolBar(kMemRecall);
         },
         "0,4,102"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScreensPage t;
        ASSERT_NE(t.page, nullptr);
        t.feed(kRegisters);
        t.feed(c.reported);
        t.rig.takeSent();
        ASSERT_TRUE(c.press(t));
        std::vector<SentTriple> selections;
        for (const SentTriple& s : t.rig.takeSent()) {
            if (s.property == QLatin1String("TransitionAllTrans_Sel"))
                selections.push_back(s);
        }
        EXPECT_EQ(selections, std::vector<SentTriple>{allTrans(c.sends)});
    }
}

// The page shows the all-transition selection the controller reports, whoever set it (All Trans Setup, a register
// recalled there, another panel): its screens show selected, a touch then changes only the screen touched, and Cut
// goes to the screens shown. A register recalled from the panel or a client selects its screens here and sends the
// selection, so ALL TRANS takes the screens shown.
TEST(ScreensScreen, showsTheReportedAllTransitionSelectionAndATouchChangesOnlyWhatWasTouched) {
    const auto touch = [](int screen) {
        return [screen](ScreensPage& t) { return PageRig::click(t.preview(screen)); };
    };
    const struct {
        const char* what;
        std::function<bool(ScreensPage&)> before; // the page's own selection first
        std::vector<Report> reported;
        std::vector<int> shown; // the screens shown selected after the reports
        std::function<bool(ScreensPage&)> press;
        const char* sends;
        const char* cut; // Cut's device afterwards
    } cases[] = {
        {"Unselect All, aux 5 and PGM added on All Trans Setup, screen 0 touched on",
         [](ScreensPage& t) { return t.rig.pressToolBar(kUnselectAll); },
         {{"", "TransitionAllTrans_Sel", "1"}, {"4,102", "TransitionAllTrans_Sel", "1"}},
         {2},
         touch(0),
         "0,4,102",
         "2,6"},
        {"Unselect All, all-transition register 4 recalled, screen 0 touched on",
         [](ScreensPage& t) { return t.rig.pressToolBar(kUnselectAll); },
         {{"", "TransitionAllTrans_Sel", "1"}, {"4,100", "TransitionAllTrans_Sel", "1"}},
         {2},
         touch(0),
         "0,4,100",
         "2,6"},
        {"screens 0 and 1, screen 1 taken out and screen 2 put in on All Trans Setup, screen 3 touched on",
         [](ScreensPage& t) {
             return t.selectOnly({0, 1});
         },
         {{"0,2", "TransitionAllTrans_Sel", "1"}, {"0,4", "TransitionAllTrans_Sel", "1"}},
         {0, 2},
         touch(3),
         "0,4,6",
         "2,6,8"},
        {"register 5 (screens 0 and 2) recalled from the panel",
         [](ScreensPage&) { return true; },
         {{"0,2,4,6,8,10,12,14,16,18,102", "TransitionAllTrans_Sel", "1"}, {"Recall", "MEM_Info", "5"}},
         {0, 2},
         nullptr,
         "0,4,102",
         "2,6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScreensPage t;
        ASSERT_NE(t.page, nullptr);
        t.feed(kRegisters);
        ASSERT_TRUE(c.before(t));
        t.rig.takeSent();
        t.feed(c.reported);
        std::vector<int> shown;
        for (int screen = 0; screen < ScreensScreen::kScreens; ++screen) {
            if (t.preview(screen)->isChecked())
                shown.push_back(screen);
        }
        EXPECT_EQ(shown, c.shown);
        if (c.press) {
            ASSERT_TRUE(c.press(t));
        }
        EXPECT_EQ(t.rig.takeSent(), std::vector<SentTriple>{allTrans(c.sends)});
        if (c.press)
            t.feed({{c.sends, "TransitionAllTrans_Sel", "1"}});
        ASSERT_TRUE(t.rig.pressToolBar(kCut));
        EXPECT_EQ(t.rig.takeSent(), std::vector<SentTriple>{sent(c.cut, "AUX_OutTransCut", 1)});
    }
}

// The store keypad stores the screens selected when it opened: when a report takes the last of them away, Mem Store
// greys and the keypad goes with what was typed, so no Enter can end it with nothing stored and nothing said; when it
// takes one of two away, the keypad goes too (it would store other screens than it was opened for) and Mem Store
// stays usable.
TEST(ScreensScreen, memStoreKeypadGoesWhenNoScreenIsLeftToStore) {
    const struct {
        const char* what;
        std::initializer_list<int> selected;
        bool enabled; // Mem Store, after the report
    } cases[] = {
        {"the only selected screen's aux unassigned", {0}, false},
        {"one of two selected screens' aux unassigned", {0, 2}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScreensPage t;
        ASSERT_NE(t.page, nullptr);
        ASSERT_TRUE(t.selectOnly(c.selected));
        ASSERT_TRUE(t.rig.pressToolBar(kMemStore));
        ASSERT_TRUE(t.typeDigits("12"));
        t.rig.takeSent();
        t.feed({{"", "AUX_OutMap", "2|0|0|31|0|"}});
        EXPECT_FALSE(t.page->storeKeypad()->isVisible());
        TouchButton* store = t.rig.toolBarButton(kMemStore);
        EXPECT_FALSE(store->isChecked());
        EXPECT_EQ(store->isEnabled(), c.enabled);
        EXPECT_EQ(t.rig.takeSent(), std::vector<SentTriple>{});
    }
}

// The Mem Store refusals are the page's own notes: they go when the panel or the operator shows another page, and
// stay over nothing of another page.
TEST(ScreensScreen, memStoreRefusalsGoWithThePage) {
    const struct {
        const char* what;
        std::vector<Report> before;
        const char* typed;
    } cases[] = {
        {"a locked register", {{"All", "MEM_Info", "12,1,1,0,Locked"}}, "12"},
        {"a register past 1000", {}, "1001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScreensPage t;
        ASSERT_NE(t.page, nullptr);
        t.feed(c.before);
        ASSERT_TRUE(t.selectOnly({0}) && t.rig.pressToolBar(kMemStore) && t.typeRegister(c.typed));
        ASSERT_TRUE(t.messageShown());
        ASSERT_NE(t.rig.showPage("Transition Menu"), nullptr);
        EXPECT_FALSE(t.messageShown());
    }
}

// Registers 5, 9 and 20 are stored and 5 holds screens 0 and 2. Recall Prev and Next follow a register deleted
// elsewhere: they name the registers still there around the deleted one and recall one of them, never the deleted
// register nor the screens the cache kept for it.
TEST(ScreensScreen, recallPrevAndNextFollowARegisterDeletedElsewhere) {
    // A register that carries no screen (nullptr) leaves the all-transition selection as it was.
    const auto recalled = [](int n, const char* screens) {
        std::vector<SentTriple> sends{sent("Mode", "MEM_Action", 2), sent("Num", "MEM_Action", n),
                                      sent("Enter", "MEM_Action", 0), sent("Mode", "MEM_Action", 0)};
        if (screens != nullptr)
            sends.push_back(allTrans(screens));
        return sends;
    };
    const struct {
        const char* what;
        int recalledRow; // from the table, before the deletion
        Report deletion;
        const char* captions; // Recall Prev, Recall Next
        int press;
        std::vector<SentTriple> sends;
    } cases[] = {
        {"the register last recalled deleted, Recall Prev", 8, {"All", "MEM_Info", "9,0,0,0, "},
         "Recall\nPrev\n Five|Recall\nNext\n Twenty", kRecallPrev, recalled(5, "0,4")},
        {"the register last recalled made unavailable, Recall Prev", 8, {"Avail", "MEM_Info", "9,0"},
         "Recall\nPrev\n Five|Recall\nNext\n Twenty", kRecallPrev, recalled(5, "0,4")},
        {"the next register made unavailable, Recall Next", 4, {"Avail", "MEM_Info", "9,0"},
         "Recall\nPrev\n Five|Recall\nNext\n Twenty", kRecallNext, recalled(20, nullptr)},
        {"the only next register deleted", 8, {"All", "MEM_Info", "20,0,0,0, "},
         "Recall\nPrev\n Nine|Recall\nNext", kRecallNext, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScreensPage t;
        ASSERT_NE(t.page, nullptr);
        t.feed(kRegisters);
        ASSERT_TRUE(t.rig.pressToolBar(kMemRecall) && t.recallRow(c.recalledRow) && t.rig.pressToolBar(kMemRecall));
        t.feed({c.deletion});
        t.rig.takeSent();
        EXPECT_EQ(t.rig.toolBarTexts().mid(kRecallPrev, 2).join("|").toStdString(), c.captions);
        t.rig.pressToolBar(c.press);
        EXPECT_EQ(t.rig.takeSent(), c.sends);
    }
}

// The description keyboard after a Mem Store of register 12 ("Old"), nothing typed: the register is renamed elsewhere
// (a remote client's store or rename), or named by the store itself (a new register's first name, which the store's
// own report brings). The keyboard stays, shows the register's name now and Enter never writes back the name it
// opened on. What the operator has typed stays the entry.
TEST(ScreensScreen, descriptionKeyboardFollowsARenameUntilSomethingIsTyped) {
    const struct {
        const char* what;
        std::vector<Report> before;
        const char* typed; // after Clear Text; null: nothing typed
        Report meanwhile;
        const char* shows;
    } cases[] = {
        {"renamed by a Description report", {{"All", "MEM_Info", "12,1,0,0,Old"}}, nullptr,
         {"Description", "MEM_Info", "12,FromRemote"}, "FromRemote"},
        {"renamed by a remote client's store", {{"All", "MEM_Info", "12,1,0,0,Old"}}, nullptr,
         {"All", "MEM_Info", "12,1,0,0,FromRemote"}, "FromRemote"},
        {"a new register named by the page's own store", {}, nullptr, {"All", "MEM_Info", "12,1,0,0,Reg-12"},
         "Reg-12"},
        {"another register renamed", {{"All", "MEM_Info", "12,1,0,0,Old"}}, nullptr,
         {"Description", "MEM_Info", "13,FromRemote"}, "Old"},
        {"renamed after a name was typed", {{"All", "MEM_Info", "12,1,0,0,Old"}}, "Studio",
         {"Description", "MEM_Info", "12,FromRemote"}, "Studio"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScreensPage t;
        ASSERT_NE(t.page, nullptr);
        t.feed(c.before);
        ASSERT_TRUE(t.selectOnly({0}) && t.rig.pressToolBar(kMemStore) && t.typeRegister("12"));
        VirtualKeyboard* keyboard = VirtualKeyboard::instance();
        ASSERT_TRUE(keyboard->isVisible());
        if (c.typed != nullptr) {
            ASSERT_TRUE(PageRig::click(keyboard->clearTextButton()));
            keyboard_typing::typeKeys(QString::fromLatin1(c.typed));
        }
        t.feed({c.meanwhile});
        ASSERT_TRUE(keyboard->isVisible());
        EXPECT_EQ(keyboard->text().toStdString(), c.shows);
        t.rig.takeSent();
        // A blank after the entry is a change (an untouched name sends nothing); Enter sends the entry trimmed.
        keyboard_typing::typeKeys(QStringLiteral(" "));
        ASSERT_TRUE(keyboard_typing::clickEnter());
        EXPECT_EQ(t.rig.takeSent(),
                  std::vector<SentTriple>{sent("Description", "MEM_Info", QStringLiteral("12,") + c.shows)});
    }
}

} // namespace

// The other set-up page on the page rig: the M/E order goes to the frame only after the operator's Yes, and the
// page shows the order the frame reports.
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/setup/SystemMESetupScreen.h"
#include "gui/shell/TouchScreenWindow.h"
#include "gui/shell/messages/MessageWindow.h"

#include "support/PageRig.h"
#include "support/SentTriple.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPointer>

#include <functional>
#include <vector>

namespace {

using Other = SystemMESetupScreen;
const char* const kOtherTitle = "System Menu > Other Setup";

class OtherPage {
public:
    OtherPage() {
        page = dynamic_cast<Other*>(rig.showPage(QString::fromLatin1(kOtherTitle)));
        rig.takeSent();
    }
    int shownOrder() const { return EnumValue(rig.toolBarButton(Other::kMEOrder)->value().toStringList()).value(); }
    void choose(int order) {
        emit rig.toolBarButton(Other::kMEOrder)->valueChanged(QVariant(EnumValue(QStringLiteral("MEOrder"), order)));
    }
    static MessageWindow* message() { return qobject_cast<MessageWindow*>(DUZUtilities::GetGlobalPopup()); }
    void answer(eMessageWindowButton button) { emit message()->signalMessageWindowButtonClick(button); }

    PageRig rig;
    Other* page = nullptr;
};

// The order enumeration is registered when the program starts, before any page exists.
TEST(SystemMESetupScreen, theOrderEnumerationIsRegisteredAtStart) {
    ASSERT_NE(Other::m_esMEOrderEnum, nullptr);
    EXPECT_EQ(Enum::all().value(QStringLiteral("MEOrder"), nullptr), Other::m_esMEOrderEnum);
    EXPECT_EQ(Other::m_esMEOrderEnum->memberNames(), QStringList({QStringLiteral("1 -> 2"), QStringLiteral("2 -> 1")}));
    EXPECT_EQ(Other::m_esMEOrderEnum->abbreviation(1), QStringLiteral("2 -> 1"));
}

TEST(SystemMESetupScreen, showsItsOrderAndItsTools) {
    OtherPage t;
    ASSERT_NE(t.page, nullptr);
    EXPECT_EQ(t.rig.title(), kOtherTitle);
    EXPECT_EQ(t.rig.prompt(), "Setup selected behavior");
    EXPECT_EQ(t.page->objectName(), "SystemOtherSetupScreen");
    EXPECT_EQ(t.rig.toolBarStates(), "E-----E-EE");
    EXPECT_EQ(t.shownOrder(), 0);
    // Every reported order other than 0 is "2 -> 1".
    for (const auto& [value, order] : {std::pair{"1", 1}, std::pair{"2", 1}, std::pair{"0", 0}}) {
        t.rig.report(QString(), QStringLiteral("MISC_MEOrder"), QString::fromLatin1(value));
        EXPECT_EQ(t.page->currentOrder().value(), order) << value;
        EXPECT_EQ(t.shownOrder(), order) << value;
    }
    t.rig.report(QString(), QStringLiteral("MISC_MELock"), QStringLiteral("1"));
    EXPECT_EQ(t.shownOrder(), 0);
    ASSERT_TRUE(t.rig.pressToolBar(Other::kAssignRemotePanels));
    EXPECT_EQ(t.rig.title(), "System Menu > Other Setup > Assign Remote Panels");
    ASSERT_NE(t.rig.showPage(QString::fromLatin1(kOtherTitle)), nullptr);
    ASSERT_TRUE(t.rig.pressToolBar(Other::kBack));
    EXPECT_EQ(t.rig.title(), "System Menu");
    EXPECT_TRUE(t.rig.takeSent().empty());
}

// The page owns the assignment page it builds: it goes with the page, and a page whose assignment page went first
// still goes cleanly.
TEST(SystemMESetupScreen, theAssignmentPageGoesWithThePage) {
    PageRig rig;
    auto* page = new Other(&rig.window());
    const QPointer<MenuScreen> assign = page->assignmentPage();
    ASSERT_FALSE(assign.isNull());
    EXPECT_EQ(assign->parent(), &rig.window());
    delete page;
    EXPECT_TRUE(assign.isNull());

    page = new Other(&rig.window());
    delete page->assignmentPage();
    delete page;
}

TEST(SystemMESetupScreen, theOrderIsSentOnlyAfterYes) {
    OtherPage t;
    MessageWindow* message = OtherPage::message();
    ASSERT_NE(message, nullptr);

    // The order already in use asks nothing.
    t.choose(0);
    EXPECT_FALSE(t.page->confirming());
    ASSERT_TRUE(t.rig.pressToolBar(Other::kRestoreDefault));
    EXPECT_FALSE(t.page->confirming()) << "the default is in use";

    // No: nothing sent and the button shows the order in use again.
    t.choose(1);
    EXPECT_TRUE(t.page->confirming());
    EXPECT_TRUE(message->isVisible());
    EXPECT_EQ(message->titleLabel()->text(), "<b>Set M/E Order<b>");
    t.answer(eMsgButtonNo);
    EXPECT_EQ(t.shownOrder(), 0);
    EXPECT_TRUE(t.rig.takeSent().empty());

    // Yes: one triple; the page follows only the frame's report.
    t.choose(1);
    t.answer(eMsgButtonYes);
    EXPECT_EQ(t.rig.takeSent(), (std::vector<SentTriple>{sent("", "MISC_MEOrder", "1")}));
    EXPECT_EQ(t.page->currentOrder().value(), 0);
    t.rig.report(QString(), QStringLiteral("MISC_MEOrder"), QStringLiteral("1"));
    EXPECT_EQ(t.page->currentOrder().value(), 1);

    // An answer meant for another page no longer reaches this one.
    t.answer(eMsgButtonYes);
    EXPECT_TRUE(t.rig.takeSent().empty());

    // Restoring the default asks first, then sends "0".
    ASSERT_TRUE(t.rig.pressToolBar(Other::kRestoreDefault));
    EXPECT_TRUE(t.page->confirming());
    t.answer(eMsgButtonYes);
    EXPECT_EQ(t.rig.takeSent(), (std::vector<SentTriple>{sent("", "MISC_MEOrder", "0")}));
    EXPECT_FALSE(t.page->confirming());
}

// The question asks to change the order the page shows: when the frame reports another order meanwhile, the
// question goes and nothing is sent; a report of the same order leaves it to its answer.
TEST(SystemMESetupScreen, theOrderQuestionGoesWhenAnotherOrderIsReported) {
    const struct {
        const char* what;
        std::function<void(OtherPage&)> ask;
        const char* reported;
        std::vector<SentTriple> expected;
    } cases[] = {
        {"2 -> 1 asked, 2 -> 1 reported", [](OtherPage& t) { t.choose(1); }, "1", {}},
        {"the default asked, the default reported",
         [](OtherPage& t) {
             t.rig.report(QString(), QStringLiteral("MISC_MEOrder"), QStringLiteral("1"));
             ASSERT_TRUE(t.rig.pressToolBar(Other::kRestoreDefault));
         },
         "0",
         {}},
        {"2 -> 1 asked, 1 -> 2 reported again",
         [](OtherPage& t) { t.choose(1); },
         "0",
         {sent("", "MISC_MEOrder", "1")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OtherPage t;
        c.ask(t);
        ASSERT_TRUE(t.page->confirming());
        t.rig.report(QString(), QStringLiteral("MISC_MEOrder"), QString::fromLatin1(c.reported));
        EXPECT_EQ(t.shownOrder(), QString::fromLatin1(c.reported).toInt());
        EXPECT_EQ(PageRig::answerGlobalMessage("Yes"), !c.expected.empty());
        EXPECT_EQ(t.rig.takeSent(), c.expected);
        EXPECT_FALSE(t.page->confirming());
    }
}

} // namespace

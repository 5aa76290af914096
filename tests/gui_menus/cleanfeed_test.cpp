// The clean-feed set-up page on the page rig: what each output and assign button sends, and which buttons the
// frame's clean-feed reports and the assignable bus button's mapping check.
#include "gui/kit/TouchButton.h"
#include "gui/menus/inputs/CleanFeedPictures.h"
#include "gui/menus/inputs/SystemCleanFeedSetupScreen.h"

#include "support/PageRig.h"
#include "support/SentTriple.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineF>
#include <QRect>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using CleanFeed = SystemCleanFeedSetupScreen;
const char* const kCleanFeedTitle = "System Menu > Clean Feed Setup";

class CleanFeedPage {
public:
    explicit CleanFeedPage(const QStringList& parameters = {}) {
        page = dynamic_cast<CleanFeed*>(rig.showPage(QString::fromLatin1(kCleanFeedTitle), parameters));
        rig.takeSent();
    }
    void feed(const std::vector<ReportedTriple>& reports) {
        for (const ReportedTriple& r : reports)
            rig.report(QString::fromLatin1(r.device), QString::fromLatin1(r.property), QString::fromLatin1(r.value));
    }
    // Bus button `button` of the left-hand table selects crosspoint `xpt`.
    void map(int button, int xpt) {
        rig.report(QStringLiteral("1"), QStringLiteral("BusMap"),
                   QStringLiteral("%1|1|0|0|%2|0|0|0|0|0|CLN").arg(button).arg(xpt));
    }
    // One letter per button, as the page rig writes them: the eight output buttons, or the five assign buttons.
    std::string outputStates() const {
        QList<TouchButton*> buttons;
        for (int i = 0; i < CleanFeed::kOutputButtons; ++i)
            buttons.append(page->outputButton(i));
        return PageRig::buttonStates(buttons);
    }
    std::string assignStates() const {
        QList<TouchButton*> buttons;
        for (int i = 0; i < CleanFeed::kAssignButtons; ++i)
            buttons.append(page->assignButton(i));
        return PageRig::buttonStates(buttons);
    }

    PageRig rig;
    CleanFeed* page = nullptr;
};

TEST(SystemCleanFeedSetupScreen, opensInOutputsModeWithTheButtonGridOverThePicture) {
    CleanFeedPage t;
    ASSERT_NE(t.page, nullptr);
    EXPECT_EQ(t.rig.title(), kCleanFeedTitle);
    EXPECT_EQ(t.rig.prompt(), "Setup Clean Feed Output");
    EXPECT_EQ(t.page->objectName(), "SystemCleanFeedOutputMenuScreen");
    EXPECT_EQ(t.page->getMenuButtonText(), "Clean\nFeed");
    EXPECT_EQ(t.page->mode(), CleanFeed::kCleanFeedMode);
    EXPECT_EQ(t.rig.toolBarStates(), "---------E");
    EXPECT_EQ(t.rig.toolBarTexts().at(CleanFeed::kBack), "Back");
    EXPECT_EQ(t.page->knobsToolbar(), nullptr);
    // Nothing is checked until the frame reports.
    EXPECT_EQ(t.outputStates(), "EEEEEEEE");
    EXPECT_EQ(t.assignStates(), "-----");
    EXPECT_TRUE(t.page->cleanFeedModeButton()->isChecked());
    EXPECT_FALSE(t.page->assignModeButton()->isChecked());

    // Pixel ranges as the page's layout gives them (inclusive).
    const struct {
        QWidget* widget;
        QRect rect;
    } places[] = {
        {t.page->cleanFeedModeButton(), QRect(QPoint(8, 8), QPoint(75, 75))},
        {t.page->assignModeButton(), QRect(QPoint(8, 84), QPoint(75, 151))},
        {t.page->pictureLabel(), QRect(QPoint(84, 8), QPoint(713, 447))},
        {t.page->outputButton(0), QRect(QPoint(238, 78), QPoint(297, 137))},
        {t.page->outputButton(4), QRect(QPoint(316, 216), QPoint(375, 275))},
        {t.page->outputButton(7), QRect(QPoint(398, 353), QPoint(457, 412))},
        {t.page->assignButton(4), QRect(QPoint(238, 353), QPoint(297, 412))},
    };
    for (const auto& p : places)
        EXPECT_EQ(p.widget->geometry(), p.rect) << p.widget->property("text").toString().toStdString();
    EXPECT_FALSE(t.page->pictureLabel()->pixmap().isNull());
}

TEST(SystemCleanFeedSetupScreen, eachButtonSendsItsOneTriple) {
    const struct {
        bool assign;
        int index;
        SentTriple sends;
    } cases[] = {
        {false, 0, sent("0", "CLN_OutputProperty", "2")}, {false, 1, sent("0", "CLN_OutputProperty", "3")},
        {false, 2, sent("0", "CLN_OutputProperty", "4")}, {false, 3, sent("1", "CLN_OutputProperty", "2")},
        {false, 4, sent("1", "CLN_OutputProperty", "3")}, {false, 5, sent("1", "CLN_OutputProperty", "4")},
        {false, 6, sent("2", "CLN_OutputProperty", "2")}, {false, 7, sent("2", "CLN_OutputProperty", "6")},
        {true, 0, sent("0", "CLN_AssignProperty", "61")}, {true, 1, sent("0", "CLN_AssignProperty", "69")},
        {true, 2, sent("1", "CLN_AssignProperty", "41")}, {true, 3, sent("1", "CLN_AssignProperty", "45")},
        {true, 4, sent("2", "CLN_AssignProperty", "17")},
    };
    CleanFeedPage t;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        // Changing mode sends nothing.
        ASSERT_TRUE(PageRig::click(c.assign ? t.page->assignModeButton() : t.page->cleanFeedModeButton()));
        EXPECT_TRUE(t.rig.takeSent().empty());
        ASSERT_TRUE(PageRig::click(c.assign ? t.page->assignButton(c.index) : t.page->outputButton(c.index)));
        EXPECT_EQ(t.rig.takeSent(), std::vector<SentTriple>{c.sends});
    }
}

TEST(SystemCleanFeedSetupScreen, eachButtonsSlotIsReachedByItsName) {
    const struct {
        const char* slot;
        SentTriple sends;
    } cases[] = {
        {"onCleanME1Clean1Button", sent("0", "CLN_OutputProperty", "2")},
        {"onCleanME2OutButton", sent("1", "CLN_OutputProperty", "4")},
        {"onCleanPGMOutButton", sent("2", "CLN_OutputProperty", "6")},
        {"onAssignME1Clean2Button", sent("0", "CLN_AssignProperty", "69")},
        {"onAssignPGMCleanButton", sent("2", "CLN_AssignProperty", "17")},
    };
    CleanFeedPage t;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slot);
        ASSERT_TRUE(QMetaObject::invokeMethod(t.page, c.slot, Q_ARG(bool, false)));
        EXPECT_TRUE(t.rig.takeSent().empty()) << "a release sends nothing";
        ASSERT_TRUE(QMetaObject::invokeMethod(t.page, c.slot, Q_ARG(bool, true)));
        EXPECT_EQ(t.rig.takeSent(), std::vector<SentTriple>{c.sends});
    }
}

TEST(SystemCleanFeedSetupScreen, outputReportsCheckOneButtonOfTheirStage) {
    const struct {
        const char* what;
        std::vector<ReportedTriple> reports;
        const char* states; // the eight output buttons
    } cases[] = {
        {"M/E 1 Out", {{"0", "CLN_OutputProperty", "4"}}, "EECEEEEE"},
        {"M/E 1 Clean 2 replaces Clean 1, the other stages keep theirs",
         {{"1", "CLN_OutputProperty", "2"}, {"0", "CLN_OutputProperty", "2"}, {"0", "CLN_OutputProperty", "3"}},
         "ECECEEEE"},
        {"PGM Clean then Out", {{"2", "CLN_OutputProperty", "2"}, {"2", "CLN_OutputProperty", "6"}}, "EEEEEEEC"},
        {"M/E 2 Out", {{"1", "CLN_OutputProperty", "4"}}, "EEEEECEE"},
        // PGM's Out is the only output with signal 6: it is selected whatever stage the report names, and the
        // named stage keeps its own selection.
        {"Out of PGM named for M/E 2",
         {{"1", "CLN_OutputProperty", "4"}, {"2", "CLN_OutputProperty", "2"}, {"1", "CLN_OutputProperty", "6"}},
         "EEEEECEC"},
        // Any other signal the stage has not got selects nothing.
        {"Clean 2 of PGM", {{"2", "CLN_OutputProperty", "3"}}, "EEEEEEEE"},
        {"no such stage", {{"3", "CLN_OutputProperty", "2"}}, "EEEEEEEE"},
        {"an assignment is not an output", {{"0", "CLN_AssignProperty", "61"}}, "EEEEEEEE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CleanFeedPage t;
        t.feed(c.reports);
        EXPECT_EQ(t.outputStates(), c.states);
        EXPECT_TRUE(t.rig.takeSent().empty());
    }
}

TEST(SystemCleanFeedSetupScreen, theAssignableButtonsMappingChecksItsAssignButton) {
    const struct {
        const char* what;
        int button;
        int xpt;
        const char* states; // the five assign buttons, in assign mode
    } cases[] = {
        {"M/E 2 Clean 1", 73, 41, "EECEE"},
        {"PGM Clean", 73, 17, "EEEEC"},
        {"M/E 1 Clean 2", 73, 69, "ECEEE"},
        {"another bus button", 72, 41, "EEEEE"},
        {"a crosspoint that is no clean feed", 73, 5, "EEEEE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CleanFeedPage t({QStringLiteral("Assign")});
        EXPECT_EQ(t.page->mode(), CleanFeed::kAssignMode);
        t.map(c.button, c.xpt);
        EXPECT_EQ(t.assignStates(), c.states);
        EXPECT_EQ(t.outputStates(), "--------");
        EXPECT_TRUE(t.page->assignModeButton()->isChecked());
    }
}

// The assignable button remapped after it held a clean feed (Map Buttons, a recall, another panel): the page shows
// what the button holds now, as it does once the frame is ready or the link is back, and a press assigns again.
TEST(SystemCleanFeedSetupScreen, aRemapOfTheAssignableButtonIsShownAsItHoldsNow) {
    const struct {
        const char* what;
        int button;
        int xpt;
        const char* states;
    } cases[] = {
        {"to an input", 73, 5, "EEEEE"},
        {"to another clean feed", 73, 17, "EEEEC"},
        {"another bus button remapped", 72, 5, "CEEEE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CleanFeedPage t({QStringLiteral("Assign")});
        t.map(73, 61);
        ASSERT_EQ(t.assignStates(), "CEEEE");
        t.map(c.button, c.xpt);
        EXPECT_EQ(t.assignStates(), c.states);
        t.rig.report("", "FrameStatus", "0");
        t.rig.report("", "FrameStatus", "1");
        EXPECT_EQ(t.assignStates(), c.states);
        t.rig.takeSent();
        ASSERT_TRUE(PageRig::click(t.page->assignButton(0)));
        EXPECT_EQ(t.rig.takeSent(), std::vector<SentTriple>{sent("0", "CLN_AssignProperty", "61")});
    }
}

TEST(SystemCleanFeedSetupScreen, modesSwapTheButtonsAndKeepTheReportedSelections) {
    CleanFeedPage t({QStringLiteral("Assign")});
    t.map(73, 45);
    t.feed({{"0", "CLN_OutputProperty", "3"}});
    EXPECT_EQ(t.assignStates(), "EEECE");
    EXPECT_EQ(t.outputStates(), "--------");
    ASSERT_TRUE(PageRig::click(t.page->cleanFeedModeButton()));
    EXPECT_EQ(t.outputStates(), "ECEEEEEE");
    EXPECT_EQ(t.assignStates(), "-----");
    EXPECT_FALSE(t.page->assignModeButton()->isChecked());
    // The menu request names the mode: "Clean" the outputs, anything else the assignment.
    t.rig.showPage(QString::fromLatin1(kCleanFeedTitle), {QStringLiteral("Assign")});
    EXPECT_EQ(t.page->mode(), CleanFeed::kAssignMode);
    t.rig.showPage(QString::fromLatin1(kCleanFeedTitle), {QStringLiteral("Clean")});
    EXPECT_EQ(t.page->mode(), CleanFeed::kCleanFeedMode);
    ASSERT_TRUE(t.rig.pressToolBar(CleanFeed::kBack));
    EXPECT_EQ(t.rig.title(), "System Menu");
    EXPECT_TRUE(t.rig.takeSent().empty());
}

// Each picture's arrowheads sit on the ends of their lines, pointing along them, and the feeds into the source
// buttons end on the middle of each shown button's top edge.
TEST(SystemCleanFeedSetupScreen, feedsEndInArrowheadsOnTheButtons) {
    CleanFeedPage t;
    ASSERT_NE(t.page, nullptr);
    struct Case {
        const char* picture;
        QList<CleanFeedPictures::Feed> feeds;
        QList<TouchButton*> sources;
    };
    Case cases[] = {
        {"outputs", CleanFeedPictures::outputsFeeds(), {}},
        {"assign", CleanFeedPictures::assignFeeds(), {}},
    };
    for (int i = 0; i < CleanFeed::kOutputButtons; ++i)
        cases[0].sources.append(t.page->outputButton(i));
    for (int i = 0; i < CleanFeed::kAssignButtons; ++i)
        cases[1].sources.append(t.page->assignButton(i));
    // The picture's origin on the page.
    const QPointF origin = t.page->pictureLabel()->pos();
    for (const Case& c : cases) {
        for (const CleanFeedPictures::Feed& feed : c.feeds) {
            ASSERT_EQ(feed.head.size(), 3) << c.picture;
            const QPointF tip = feed.head.at(0);
            const QPointF base = (feed.head.at(1) + feed.head.at(2)) / 2;
            EXPECT_EQ(tip, feed.line.p2()) << c.picture;
            // The middle of the head's base lies on the line, short of its end: the head points along the line.
            const QPointF along = feed.line.p2() - feed.line.p1();
            const QPointF toBase = base - feed.line.p1();
            EXPECT_NEAR(along.x() * toBase.y() - along.y() * toBase.x(), 0.0, 1e-6) << c.picture;
            EXPECT_GT(QPointF::dotProduct(along, toBase), 0.0) << c.picture;
            EXPECT_LT(QLineF(feed.line.p1(), base).length(), feed.line.length()) << c.picture;
        }
        for (TouchButton* button : c.sources) {
            const QPointF topMiddle(button->x() + button->width() / 2.0, button->y());
            const bool fed = std::any_of(c.feeds.begin(), c.feeds.end(), [&](const CleanFeedPictures::Feed& feed) {
                return feed.line.p2() + origin == topMiddle && feed.line.p1().y() < feed.line.p2().y() &&
                       feed.line.p1().x() == feed.line.p2().x();
            });
            EXPECT_TRUE(fed) << c.picture << ": " << button->text().toStdString();
        }
    }
}

} // namespace

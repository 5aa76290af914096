/*
 * Checks the blank button keypad and two source pickers: where the header, the Close button and
 * the grid lie, where a keypad opens, what Close does, and how the grid setters treat bad indexes.
 * The fixture gives each test a fresh 800 by 600 touch screen, and the tests parent their keypads
 * to it, directly or through a page. Header and grid places are written in terms of the keypad's
 * own shadow size, so they hold for whatever width that has. Keypads made with new are deleted by
 * their Qt parent when the screen goes.
 */
#include "gui/controls/PopUpMVRSourceSelect.h"
#include "gui/controls/StillStoreCaptureSourceSelectPopup.h"
#include "gui/controls/VirtualButtonKeypad.h"
#include "gui/kit/Colors.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/TouchButton.h"

#include "support/GuiApplication.h"
#include "support/RecordingTouchScreen.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace {

class KeypadFrameTest : public ::testing::Test {
protected:
    // The comma expression runs ensureGuiApplication() first, because Qt cannot construct a widget
    // before the application object exists.
    KeypadFrameTest()
        : screenOwner((ensureGuiApplication(), std::make_unique<RecordingTouchScreen>())), screen(*screenOwner) {
        screen.resize(800, 600);
        // Moved off the origin so that screen and global coordinates differ; a pop-up placed with
        // the wrong kind would miss the expected position.
        screen.move(30, 20);
        screen.show();
    }

    // Declared before the reference, since members are initialised in declaration order and screen
    // binds to the object this pointer owns.
    std::unique_ptr<RecordingTouchScreen> screenOwner;
    RecordingTouchScreen& screen;
};

TEST_F(KeypadFrameTest, headerAndCloseButtonPlaces) {
    for (bool single : {false, true}) {
        SCOPED_TRACE(single);
        VirtualButtonKeypad frame(&screen, single, true);
        const int s = frame.shadowSize();
        // The title gets what is left after both shadows and 64 pixels for the Close button: 3
        // before it, its own 60, and 1 after it.
        const int w = frame.clientRect().width() - 2 * s - 64;
        EXPECT_EQ(frame.size(), QSize(279, 449));
        EXPECT_EQ(frame.titleBar()->geometry(), QRect(s, 4 * s, w, single ? 60 : 30));
        if (!single) { // one pixel row shared with the title
            EXPECT_EQ(frame.indicator()->geometry(), QRect(s, 4 * s + 29, w, 30));
        }
        EXPECT_EQ(frame.closeButton()->geometry(), QRect(s + w + 3, 4 * s, 60, 60));
        EXPECT_EQ(frame.closeButton()->text(), "Close");
        EXPECT_EQ(frame.closeButton()->backColor(), Colors::Keypad::close);
        EXPECT_EQ(frame.titleBar()->text(), "Some useful text");
        EXPECT_EQ(frame.titleBar()->textColor(), single ? Colors::white : Colors::black);
        EXPECT_EQ(frame.indicator()->textColor(), Colors::green);
        EXPECT_EQ(frame.indicator()->text(), "0");
        // The grid starts one shadow below the header's last row and keeps a 4-pixel gap.
        EXPECT_EQ(frame.gridButton(0)->y(), 5 * s + (single ? 59 : 58));
        // Row 4 starts 4 * 64 = 256 below row 0 and its last pixel is 59 further down: 59 + 256 +
        // 59 = 374, or 373 from the two-line header's 58.
        EXPECT_EQ(frame.gridButton(19)->geometry().bottom(), 5 * s + (single ? 374 : 373));
        EXPECT_EQ(frame.gridButton(19)->x(), s + 192);
    }
}

TEST_F(KeypadFrameTest, opensAtItsPlaceOnTheScreenOrInItsParent) {
    auto* page = new QWidget(&screen);
    page->setGeometry(100, 100, 600, 400);
    auto* popUp = new VirtualButtonKeypad(page);
    popUp->show();
    EXPECT_TRUE(popUp->isWindow());
    // A window reports pos() in global coordinates, hence the mapping; the embedded keypad below
    // reports a place inside page.
    EXPECT_EQ(popUp->pos(), screen.mapToGlobal(QPoint(410, 90)));
    popUp->hide();
    auto* embedded = new VirtualButtonKeypad(page, false, true);
    embedded->show();
    EXPECT_FALSE(embedded->isWindow());
    EXPECT_EQ(embedded->pos(), QPoint(360, 10));
}

// The multiviewer source picker opens inside its page; the capture-source picker, built on it, is a window of its
// own and opens where pop-ups open.
TEST_F(KeypadFrameTest, sourcePickersOpenInTheirPageOrAsAPopUp) {
    auto* page = new QWidget(&screen);
    page->setGeometry(100, 100, 600, 400);
    auto* sources = new PopUpMVRSourceSelect(page);
    sources->show();
    EXPECT_FALSE(sources->isWindow());
    EXPECT_EQ(sources->pos(), QPoint(360, 10));
    sources->hide();
    auto* capture = new StillStoreCaptureSourceSelectPopup(page);
    capture->show();
    EXPECT_TRUE(capture->isWindow());
    EXPECT_EQ(capture->pos(), screen.mapToGlobal(QPoint(410, 90)));
    capture->hide();
}

TEST_F(KeypadFrameTest, closePutsTheStoredValueBackAndHides) {
    auto* frame = new VirtualButtonKeypad(&screen, false, true);
    frame->setValue(12.5);
    frame->show();
    frame->setIndicatorText("99");
    EXPECT_EQ(frame->value().toDouble(), 99.0);
    // Another button wired to the slot is not the Close button.
    TouchButton other(&screen);
    other.setTag(5);
    QObject::connect(&other, &TouchButton::clicked, frame, &VirtualKeypadBase::onKeypadCloseButtonClicked);
    QTest::mouseClick(&other, Qt::LeftButton);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->indicatorText(), "99");

    // Created after show(), so the one signal counted is the hide.
    QSignalSpy visible(frame, &TouchControl::visibleChanged);
    QTest::mouseClick(frame->closeButton(), Qt::LeftButton);
    EXPECT_FALSE(frame->isVisible());
    ASSERT_EQ(visible.count(), 1);
    EXPECT_FALSE(visible.at(0).at(0).toBool());
    // Closing forgets what the owner set.
    EXPECT_EQ(frame->indicatorText(), "");
    EXPECT_TRUE(frame->undoList().isEmpty());

    // Hidden, a Close does nothing.
    frame->setIndicatorText("7");
    frame->onKeypadCloseButtonClicked(false);
    EXPECT_EQ(frame->indicatorText(), "7");
}

TEST_F(KeypadFrameTest, valueReadsTheIndicatorAsANumber) {
    VirtualButtonKeypad frame(&screen, false, true);
    // A lone minus sign and an empty indicator both read as 0.
    const std::pair<const char*, double> cases[] = {{"12.5", 12.5}, {"-", 0}, {"", 0}, {"-3", -3}};
    for (const auto& [text, number] : cases) {
        frame.setIndicatorText(text);
        EXPECT_EQ(frame.value().toDouble(), number) << text;
    }
}

TEST_F(KeypadFrameTest, singleTitleKeepsTheValueBehindAHiddenIndicator) {
    auto* frame = new VirtualButtonKeypad(&screen, true, true);
    frame->show();
    // One call fills both the stored value and the indicator text, although the single title
    // leaves the indicator hidden.
    frame->setValue(4);
    EXPECT_FALSE(frame->indicator()->isVisible());
    EXPECT_EQ(frame->indicatorText(), "4");
    EXPECT_EQ(frame->storedValue(), "4");
}

TEST_F(KeypadFrameTest, freshGridIsBlankEnabledAndNumbered) {
    VirtualButtonKeypad grid(&screen);
    ASSERT_EQ(grid.gridButtons().size(), 20);
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        TouchButton* button = grid.gridButton(i);
        EXPECT_EQ(button->text(), "");
        EXPECT_TRUE(button->isEnabled());
        EXPECT_EQ(button->tag().toInt(), i + 1);
        // The top row and the last column: indexes 0 to 3, 7, 11, 15 and 19.
        const bool action = i < 4 || i % 4 == 3;
        EXPECT_EQ(button->backColor(), action ? Colors::Keypad::action : Colors::Keypad::digit);
    }
}

TEST_F(KeypadFrameTest, gridSettersIgnoreIndexesOutsideTheGrid) {
    VirtualButtonKeypad grid(&screen, false, true);
    grid.setButtonText("x", 20);
    grid.setButtonText("x", -1);
    grid.setButtonEnabled(false, 25);
    // A bad index in a list does not cancel the good ones: 3 is disabled and 40 is skipped.
    grid.setButtonEnabled(false, QList<int>{3, 40});
    grid.setButtonColor(Colors::red, QList<int>{0, 19, 20});
    grid.setButtonVisible(false, QList<int>{5, -2});
    QFont big;
    // The size is given in points but arrives on the button's title as the same number of pixels,
    // so the loop compares pixelSize() with 31.
    big.setPointSize(31);
    grid.setButtonFont(big, 7);
    grid.setButtonText("Go", 19);
    // isVisible() is true only when the parents are shown too, so without this no button would
    // count as visible.
    grid.show();
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        TouchButton* button = grid.gridButton(i);
        EXPECT_EQ(button->text(), i == 19 ? "Go" : "");
        EXPECT_EQ(button->isEnabled(), i != 3);
        EXPECT_EQ(button->isVisible(), i != 5);
        EXPECT_EQ(button->backColor() == Colors::red, i == 0 || i == 19);
        EXPECT_EQ(button->titleBar()->font().pixelSize() == 31, i == 7);
    }
}

} // namespace

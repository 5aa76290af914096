/*
 * Drives the input selection pop-up through simulated clicks on a shown 800 x 600 parent. The
 * tests cover its built layout, its colours, and the path from choosing a selection button to Map
 * emitting valueReady. Slot indexes run row by row, four to a row: 0 to 15 are selection buttons
 * and 19 is Map. The chosen index is state that outlives both Map and Close.
 */
#include "gui/controls/InputSelectPopUp.h"
#include "gui/kit/Colors.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/TouchButton.h"

#include "support/GuiApplication.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace {

class InputSelectPopUpTest : public ::testing::Test {
protected:
    InputSelectPopUpTest() {
        ensureGuiApplication();
        screen = std::make_unique<QWidget>();
        screen->resize(800, 600);
        // Not deleted by the fixture: the screen is passed as the Qt parent, and a parent deletes
        // its children.
        popUp = new InputSelectPopUp(screen.get());
        screen->show();
        popUp->show();
    }
    void touch(TouchButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    std::unique_ptr<QWidget> screen;
    InputSelectPopUp* popUp = nullptr;
};

TEST_F(InputSelectPopUpTest, builtFromItsTables) {
    EXPECT_TRUE(popUp->titleBar()->text() == "Select the source to map to");
    EXPECT_EQ(popUp->indicator()->objectName(), "123.456");
    EXPECT_EQ(popUp->indicator()->text(), "Color Background");
    EXPECT_EQ(popUp->closeButton()->text(), "Close");
    EXPECT_EQ(popUp->closeButton()->backColor(), Colors::Keypad::close);
    // The first three cells of the last row hold no button, so slotButton() can return null for an
    // index inside the table.
    for (int row = 16; row <= 18; ++row)
        EXPECT_EQ(popUp->slotButton(row), nullptr);
    TouchButton* map = popUp->slotButton(19);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->text(), "Map");
    EXPECT_EQ(map->x(), popUp->slotButton(3)->x()); // fourth column of the last row
    // Slot 12 starts the row above, so rows are 62 pixels apart: a 58-pixel button and a gap of 4.
    EXPECT_EQ(map->y(), popUp->slotButton(12)->y() + 62);
    // Each part starts the shadow margin below the bottom edge of the one above; the pop-up ends the same margin
    // beyond the last button's bottom edge and the first row's right edge.
    const int s = popUp->shadowSize();
    // QRect::bottom() is y + height - 1, so the visible gap is one pixel less than the shadow
    // margin.
    EXPECT_EQ(popUp->indicator()->y(), popUp->titleBar()->geometry().bottom() + s);
    EXPECT_EQ(popUp->slotButton(0)->y(), popUp->indicator()->geometry().bottom() + s);
    EXPECT_EQ(popUp->height(), map->geometry().bottom() + s);
    EXPECT_EQ(popUp->width(), popUp->slotButton(3)->geometry().right() + s);
    // All sixteen selection buttons exist, but only the first four, one for each background, start
    // visible.
    for (int i = 0; i < 16; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(popUp->slotButton(i)->isHidden(), i >= 4);
        EXPECT_EQ(popUp->slotButton(i)->size(), QSize(58, 58));
    }
    EXPECT_EQ(popUp->slotButton(2)->text(), "Color\n2");
}

// The selection buttons' sky-blue faces carry black captions, as the other sky-blue buttons do; Map and Close,
// on the darker faces, stay white.
TEST_F(InputSelectPopUpTest, captionsReadOnTheirFaces) {
    for (int i = 0; i < 16; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(popUp->slotButton(i)->backColor(), Colors::InputSelectPopUp::digit);
        EXPECT_EQ(popUp->slotButton(i)->textColor(), Colors::black);
    }
    EXPECT_EQ(popUp->slotButton(19)->textColor(), Colors::white);
    EXPECT_EQ(popUp->closeButton()->textColor(), Colors::white);
}

TEST_F(InputSelectPopUpTest, mapReportsTheChosenBackground) {
    QSignalSpy ready(popUp, &InputSelectPopUp::valueReady);
    touch(popUp->slotButton(19));
    EXPECT_EQ(ready.count(), 0); // nothing chosen
    touch(popUp->slotButton(2));
    EXPECT_TRUE(popUp->slotButton(2)->isChecked());
    touch(popUp->slotButton(19));
    ASSERT_EQ(ready.count(), 1);
    // The value sent is not the index itself: index 2 is reported as "3", although its caption
    // shows 2.
    EXPECT_EQ(ready.at(0).at(0).toString(), "3");
    EXPECT_EQ(ready.at(0).at(1).value<InputSelectPopUp::ValueUsage>(), InputSelectPopUp::Add);
    // Map unchecks the selection but keeps the index.
    EXPECT_FALSE(popUp->slotButton(2)->isChecked());
    EXPECT_EQ(popUp->selectedIndex(), 2);
}

TEST_F(InputSelectPopUpTest, selectionBeyondTheFourBackgroundsMapsNothing) {
    QSignalSpy ready(popUp, &InputSelectPopUp::valueReady);
    // Slots from 4 up start hidden, so this one is shown before it is clicked. Its index is stored
    // like any other, and it is Map that sends nothing for it.
    popUp->slotButton(5)->show();
    touch(popUp->slotButton(5));
    touch(popUp->slotButton(19));
    EXPECT_EQ(ready.count(), 0);
    touch(popUp->closeButton());
    EXPECT_FALSE(popUp->isVisible());
    EXPECT_EQ(popUp->selectedIndex(), 5);
}

TEST_F(InputSelectPopUpTest, onlyAllInputsOrBackgroundsRefresh) {
    // A marker text: it survives an update that is ignored and is replaced by one that refreshes
    // the table.
    popUp->indicator()->setText("Native");
    popUp->updateInputTable(2);
    EXPECT_EQ(popUp->indicator()->text(), "Native");
    popUp->updateInputTable(1);
    EXPECT_EQ(popUp->indicator()->text(), "Color Background");
    popUp->doLayout();
    EXPECT_EQ(popUp->pos(), QPoint(528, 75));
}

} // namespace

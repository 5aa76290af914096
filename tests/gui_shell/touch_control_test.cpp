/*
 * Checks what controls inherit from the common touch base class: shadow geometry, parent and child
 * announcements, full names, show and hide reports and the layout dump, and then the title bar
 * built on that base. A minimal probe subclass stands in for a real control and records the hooks
 * that the base calls. The shadow size is shared by all controls in the process, so a test that
 * changes it has to put it back.
 */
#include "gui/kit/Colors.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/TouchControl.h"
#include "gui/kit/Utils.h"

#include "support/GuiApplication.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QTextStream>

namespace {

// The smallest concrete control; it records which controls announced themselves as its children.
class ProbeControl : public TouchControl {
    Q_OBJECT
public:
    // Name and number together identify a control in full names, as in "ok[2]". The class is
    // declared in a source file and uses Q_OBJECT, which is why the file ends by including its own
    // moc output.
    explicit ProbeControl(QWidget* parent, const char* name = "probe", int number = 0) : TouchControl(parent) {
        setObjectName(QString::fromLatin1(name));
        setInstance(number);
    }
    void createControls() override {}
    // Only the pointer is stored, for comparison; the child is not used through it.
    void childAdded(QObject* child) override { added.append(child); }
    void onShow() override { ++shows; }
    void onHide() override { ++hides; }
    QObjectList added;
    int shows = 0;
    int hides = 0;
};

class TouchControlTest : public ::testing::Test {
protected:
    TouchControlTest() { ensureGuiApplication(); }
};

TEST_F(TouchControlTest, firstControlChoosesFusionAndReadsTheShadow) {
    ProbeControl control(nullptr);
    EXPECT_EQ(QApplication::style()->name(), "fusion");
    EXPECT_EQ(control.shadowSize(), 12);
    EXPECT_EQ(TouchControl::shadowColor(), QColor(64, 64, 64));
    EXPECT_EQ(control.type(), "Type Not Set");
    EXPECT_EQ(control.preferredSize(QSize(3, 4)), QSize(100, 100));
}

// The shadow takes its 12 pixels from the right and bottom, so 100 × 40 leaves 88 × 28 and the
// origin stays put. The full rectangle is unaffected.
TEST_F(TouchControlTest, shadowShrinksTheClientRectangle) {
    ProbeControl control(nullptr);
    control.resize(100, 40);
    EXPECT_EQ(control.clientRect(), control.fullRect());
    control.setDropShadow(true);
    EXPECT_EQ(control.clientRect(), QRect(0, 0, 88, 28));
    EXPECT_EQ(control.fullRect(), QRect(0, 0, 100, 40));
}

TEST_F(TouchControlTest, shadowSizeIsSharedByEveryControl) {
    ProbeControl first(nullptr);
    ProbeControl second(nullptr);
    second.resize(100, 40);
    second.setDropShadow(true);
    first.setShadowSize(5);
    EXPECT_EQ(second.clientRect(), QRect(0, 0, 95, 35));
    // Puts back the value that firstControlChoosesFusionAndReadsTheShadow expects, so that the
    // tests pass in whatever order they run.
    first.setShadowSize(12);
}

// Only the direct parent is told, and only if it is a touch control: a control in a plain widget
// announces itself to nobody, yet still hears from its own children.
TEST_F(TouchControlTest, announcesItselfToATouchParentOnly) {
    ProbeControl parent(nullptr);
    auto* child = new ProbeControl(&parent);
    EXPECT_EQ(parent.added, QObjectList{child});

    QWidget plain;
    auto* inside = new ProbeControl(&plain);
    auto* grandchild = new ProbeControl(inside);
    EXPECT_EQ(inside->added, QObjectList{grandchild});
}

// A full name is the chain of name[number] parts from the outermost control down. getChild
// compares whole chains, so "ok[2]" alone finds nothing.
TEST_F(TouchControlTest, fullNamesChainAndFindChildren) {
    ProbeControl setup(nullptr, "setup");
    auto* ok = new ProbeControl(&setup, "ok", 2);
    auto* plain = new QWidget(&setup);
    new ProbeControl(plain, "hidden");
    EXPECT_EQ(setup.fullName(), "setup[0]");
    EXPECT_EQ(ok->fullName(), "setup[0].ok[2]");
    EXPECT_EQ(setup.getChild("setup[0].ok[2]"), ok);
    EXPECT_EQ(setup.getChild("ok[2]"), nullptr);
    // A control below a plain widget is not searched.
    EXPECT_EQ(setup.getChild("hidden[0]"), nullptr);
}

TEST_F(TouchControlTest, reportsShowingAndHiding) {
    ProbeControl control(nullptr);
    QSignalSpy visible(&control, &TouchControl::visibleChanged);
    control.show();
    control.hide();
    ASSERT_EQ(visible.count(), 2);
    EXPECT_TRUE(visible.at(0).at(0).toBool());
    EXPECT_FALSE(visible.at(1).at(0).toBool());
    EXPECT_EQ(control.shows, 1);
    EXPECT_EQ(control.hides, 1);
}

// Each control is measured against its parent's width, even for top and height. The child has 20 /
// 200 = 10 and 50 / 200 = 25; the inner one has 50 / 100 = 50. The root writes only its children,
// and number 0 is left out.
TEST_F(TouchControlTest, layoutDumpGivesPositionsAsPercentOfTheWidth) {
    ProbeControl root(nullptr, "root");
    root.resize(200, 100);
    auto* child = new ProbeControl(&root, "child", 3);
    child->setGeometry(20, 10, 100, 50);
    auto* inner = new ProbeControl(child, "inner");
    inner->setGeometry(0, 0, 50, 25);
    QString dump;
    QTextStream stream(&dump);
    root.getLayout(stream, 0);
    EXPECT_EQ(dump, "<ProbeControl instance=\"3\" left=\"10\" top=\"5\" width=\"50\" height=\"25\">\n"
                    "    <ProbeControl left=\"0\" top=\"0\" width=\"50\" height=\"25\">\n"
                    "    </ProbeControl>\n\n"
                    "</ProbeControl>\n\n");
}

// A click is a press and a release, yet it gives one signal, and only when the bar is clickable
// and the button is the left one.
TEST_F(TouchControlTest, titleBarEmitsPressedOnlyForALeftReleaseWhenClickable) {
    struct Case {
        bool clickable;
        Qt::MouseButton button;
        int presses;
    };
    const Case cases[] = {{false, Qt::LeftButton, 0}, {true, Qt::RightButton, 0}, {true, Qt::LeftButton, 1}};
    for (const Case& c : cases) {
        TitleBar bar(nullptr);
        bar.resize(100, 30);
        bar.clickable = c.clickable;
        QSignalSpy pressed(&bar, &TitleBar::pressed);
        QTest::mouseClick(&bar, c.button);
        EXPECT_EQ(pressed.count(), c.presses) << c.clickable << " " << c.button;
        // first() needs a non-empty list, so the argument is read only where a signal was
        // expected.
        if (c.presses == 1) {
            EXPECT_TRUE(pressed.first().first().toBool());
        }
    }
}

TEST_F(TouchControlTest, titleBarLabelFillsTheClientRectangle) {
    TitleBar bar(nullptr);
    bar.setText("Inputs");
    bar.resize(300, 36);
    bar.show();
    EXPECT_EQ(bar.text(), "Inputs");
    EXPECT_EQ(bar.label()->geometry(), QRect(0, 0, 300, 36));
    EXPECT_EQ(bar.alignment(), Qt::AlignHCenter | Qt::AlignVCenter);
    // The offset becomes the label's top margin, which moves the text and leaves the label's
    // rectangle alone.
    bar.setVerticalTextOffset(3);
    EXPECT_EQ(bar.label()->contentsMargins(), QMargins(0, 3, 0, 0));
}

TEST_F(TouchControlTest, standardBackgroundLabel) {
    QWidget page;
    TitleBar* label = Utils::createStdPalette(&page);
    EXPECT_EQ(label->parent(), &page);
    EXPECT_TRUE(label->drawBorder);
    EXPECT_EQ(label->borderColor, Colors::midGray);
    EXPECT_EQ(label->backColor(), Colors::midGray);
    EXPECT_EQ(label->backgroundBrush(), QBrush(Colors::midGray));
    EXPECT_EQ(label->alignment(), Qt::AlignLeft | Qt::AlignTop);
    EXPECT_EQ(label->textColor(), Colors::white);
    EXPECT_EQ(label->label()->margin(), 6);
    EXPECT_EQ(label->label()->font().pixelSize(), 13);
}

} // namespace

#include "touch_control_test.moc"

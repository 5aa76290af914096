/*
 * Drives the kit's touch button through its public interface and checks what it reports, stores
 * and draws, from plain clicks and captions to the pop-up list of an enumeration and the
 * ready-made factory buttons. Most tests walk a table of cases and build a new button for each, so
 * no state leaks from one case to the next. Signals are observed in two ways: a log keeps their
 * order across several signals, and spies count a single one. The observer is attached after the
 * button is set up wherever setup itself could emit. The enumerations that the buttons show are
 * registered process-wide by name, so they have to exist before a value refers to them.
 */
#include "gui/kit/Colors.h"
#include "gui/kit/TouchButton.h"
#include "gui/kit/Utils.h"
#include "gui/kit/VerticalToolBar.h"

#include "foundation/Enum.h"
#include "support/GuiApplication.h"
#include "support/MainWindowStandIn.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace {

// Every signal of a button, in the order it came.
class SignalLog : public QObject {
public:
    // The log is the context object of each connection, so the connections end with it. Only what
    // is emitted after construction is recorded. For valueChanged the log keeps the first string
    // of the value's list, which is the member index: toggling to member 1 is logged as
    // "valueChanged(1)".
    explicit SignalLog(TouchButton& button) {
        const auto text = [](bool on) { return on ? QStringLiteral("true") : QStringLiteral("false"); };
        connect(&button, &TouchButton::pressed, this, [=, this](bool on) { add("pressed(" + text(on) + ")"); });
        connect(&button, &TouchButton::checkedChanged, this,
                [=, this](bool on) { add("checkedChanged(" + text(on) + ")"); });
        connect(&button, &TouchButton::clicked, this, [=, this](bool on) { add("clicked(" + text(on) + ")"); });
        connect(&button, qOverload<QVariant>(&TouchButton::valueChanged), this,
                [this](const QVariant& v) { add("valueChanged(" + v.toStringList().value(0) + ")"); });
    }
    QStringList entries;

private:
    void add(const QString& entry) { entries.append(entry); }
};

// Gives each test the application object that widgets need and a three-member enumeration "Tri",
// whose abbreviations "A", "B" and "G" are what the value bar shows.
class TouchButtonTest : public ::testing::Test {
protected:
    TouchButtonTest() {
        ensureGuiApplication();
        // The constructor runs once per test, but the enumeration stays registered between tests.
        // Without this check the members would be added again each time, and index 3 would no
        // longer be past the end.
        if (!Enum::all().contains("Tri")) {
            // Static, so that the registered enumeration outlives the fixture that happened to
            // create it.
            static Enum tri("Tri");
            tri.addMember("Alpha", "Al\npha", "A", Colors::red, Colors::white);
            tri.addMember("Beta", "Be\nta", "B", Colors::green, Colors::black);
            tri.addMember("Gamma", "Gam\nma", "G", Colors::blue, Colors::white);
        }
    }
};

// Nothing is set on the button here, so these are the values that other tests start from. The
// 12-pixel title font, for one, is the base that captionScaleSuffix multiplies.
TEST_F(TouchButtonTest, takesItsColoursAndSwitchesFromTheSettings) {
    TouchButton button(nullptr);
    EXPECT_EQ(button.backColor(), QColor(128, 128, 128));
    EXPECT_EQ(button.textColor(), QColor(255, 255, 255));
    EXPECT_EQ(button.pressedTextColor(), QColor(0, 0, 0));
    EXPECT_FALSE(button.triggerEventOnDown());
    EXPECT_FALSE(button.drawInnerBorderLines());
    EXPECT_EQ(button.titleBar()->font().pixelSize(), 12);
    EXPECT_TRUE(button.titleBar()->font().bold());
    EXPECT_FALSE(button.valueBar()->font().bold());
    EXPECT_EQ(button.borderStyle(), TouchButton::Raised3D);
    EXPECT_EQ(button.behavior(), TouchButton::Click);
}

// One row of the click table: the button's setup, the number of clicks, and the signals of all
// those clicks together in exact order.
struct ClickCase {
    const char* name;
    TouchButton::Behavior behavior;
    bool checkable;
    bool autoCheck;
    // When set, clicked carries the check state instead of a plain true, so an unchecked button
    // that is clicked reports clicked(false).
    bool clickSendsCheckState;
    // Moves the check to the moment of pressing: checkedChanged then comes before pressed(true)
    // instead of after it.
    bool triggerOnDown;
    bool startChecked;
    int clicks;
    QStringList expected;
    bool endChecked;
};

// The order of signals is part of the contract, so whole lists are compared. A latching button
// that is not checkable, for example, sends only pressed(true) and pressed(false) on the first
// click. The second click adds clicked(true), and the button ends checked.
TEST_F(TouchButtonTest, clickSequencesPerBehaviour) {
    const ClickCase cases[] = {
        {"plain click",
         TouchButton::Click,
         false,
         true,
         false,
         false,
         false,
         1,
         {"pressed(true)", "clicked(true)", "pressed(false)"},
         false},
        {"checkable click",
         TouchButton::Click,
         true,
         true,
         false,
         false,
         false,
         1,
         {"pressed(true)", "checkedChanged(true)", "clicked(true)", "pressed(false)"},
         true},
        {"toggling check",
         TouchButton::Click,
         true,
         false,
         false,
         false,
         true,
         1,
         {"pressed(true)", "checkedChanged(false)", "clicked(true)", "pressed(false)"},
         false},
        {"click sends check state",
         TouchButton::Click,
         false,
         true,
         true,
         false,
         false,
         1,
         {"pressed(true)", "clicked(false)", "pressed(false)"},
         false},
        {"check on press",
         TouchButton::Click,
         true,
         true,
         false,
         true,
         false,
         1,
         {"checkedChanged(true)", "pressed(true)", "clicked(true)", "pressed(false)"},
         true},
        {"latching, not checkable",
         TouchButton::Latching,
         false,
         true,
         false,
         false,
         false,
         2,
         {"pressed(true)", "pressed(false)", "pressed(true)", "clicked(true)", "pressed(false)"},
         true},
        {"latching, checkable",
         TouchButton::Latching,
         true,
         true,
         false,
         false,
         false,
         1,
         {"pressed(true)", "checkedChanged(true)", "clicked(true)", "pressed(false)"},
         true},
        {"toggle",
         TouchButton::Toggle,
         false,
         true,
         false,
         false,
         false,
         2,
         {"pressed(true)", "valueChanged(1)", "pressed(false)", "pressed(true)", "valueChanged(0)", "pressed(false)"},
         false},
    };
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(c.name);
        TouchButton button(nullptr);
        button.resize(68, 68);
        button.show();
        button.setBehavior(c.behavior);
        // setChecked is ignored on a button that is not checkable, so the button is made checkable
        // for the starting state and gets the case's own setting two lines later.
        button.setCheckable(true);
        button.setChecked(c.startChecked);
        button.setCheckable(c.checkable);
        button.setAutoCheck(c.autoCheck);
        button.setClickSendsCheckState(c.clickSendsCheckState);
        button.setTriggerEventOnDown(c.triggerOnDown);
        // Gives the Toggle case an enumeration value to alternate: 0 becomes 1 on the first click
        // and 0 again on the second.
        button.setValue(QVariant(EnumValue("OnOff", 0)));
        // Attached after the setters, because setChecked and setValue may emit signals that do not
        // belong to the clicks.
        SignalLog log(button);
        for (int i = 0; i < c.clicks; ++i)
            QTest::mouseClick(&button, Qt::LeftButton);
        EXPECT_EQ(log.entries, c.expected);
        EXPECT_EQ(button.isChecked(), c.endChecked);
        EXPECT_FALSE(button.isPressed());
    }
}

// The right click comes while the button is still enabled and the left click once it is disabled,
// so each is refused for one reason only.
TEST_F(TouchButtonTest, disabledButtonAndOtherMouseButtonsAreIgnored) {
    TouchButton button(nullptr);
    button.resize(68, 68);
    button.show();
    // Checkable, so that a click wrongly let through would show in isChecked() as well as in the
    // log.
    button.setCheckable(true);
    SignalLog log(button);
    QTest::mouseClick(&button, Qt::RightButton);
    button.setEnabled(false);
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_TRUE(log.entries.isEmpty());
    EXPECT_FALSE(button.isChecked());
    // The widget itself stays enabled for the toolkit.
    EXPECT_TRUE(button.QWidget::isEnabled());
}

// There is no comparison with the old state: setting true twice emits twice. Callers that react to
// checkedChanged must expect repeats. While the button is disabled, a call neither emits nor
// alters the state.
TEST_F(TouchButtonTest, setCheckedNeedsACheckableEnabledButtonAndAlwaysReports) {
    TouchButton button(nullptr);
    QSignalSpy checked(&button, &TouchButton::checkedChanged);
    button.setChecked(true);
    EXPECT_EQ(checked.count(), 0);
    button.setCheckable(true);
    button.setChecked(true);
    button.setChecked(true);
    // Stops the test here on a wrong count, since at(1) below needs two recorded signals.
    ASSERT_EQ(checked.count(), 2);
    EXPECT_TRUE(checked.at(1).at(0).toBool());
    button.setEnabled(false);
    button.setChecked(false);
    EXPECT_EQ(checked.count(), 2);
    EXPECT_TRUE(button.isChecked());
}

// On a button without an enumeration the value is kept as the text shown, so 2.5 becomes the
// string "2.50". Booleans are only displayed, as On or Off, and leave value() invalid. A list
// naming an unknown enumeration changes neither the text nor the value.
TEST_F(TouchButtonTest, setValueOnATextButton) {
    struct Case {
        QVariant in;
        QString shown;
        QVariant stored;
    };
    const Case cases[] = {
        {2.5, "2.50", QString("2.50")},
        {7, "7", QString("7")},
        {QString("Auto"), "Auto", QString("Auto")},
        {true, "On", QVariant()},
        {false, "Off", QVariant()},
        {QVariant(QStringList{"1", "NoSuchEnum"}), "", QVariant()},
    };
    for (const Case& c : cases) {
        TouchButton button(nullptr);
        QSignalSpy changed(&button, &TouchButton::buttonPropertyChanged);
        button.setValue(c.in);
        EXPECT_EQ(button.valueBar()->text(), c.shown) << c.in.toString().toStdString();
        EXPECT_EQ(button.value(), c.stored) << c.in.toString().toStdString();
        // The property signal goes with the text: one for a value that is displayed, none for the
        // unknown enumeration.
        EXPECT_EQ(changed.count(), c.shown.isEmpty() ? 0 : 1);
    }
}

// Once a button holds an enumeration value, plain numbers and numeric strings select a member of
// that enumeration. Refused input keeps the old index but still empties the value bar, so the bar
// and value() can disagree afterwards.
TEST_F(TouchButtonTest, setValueOnAnEnumerationButton) {
    struct Case {
        QVariant in;
        int index;     // member index stored afterwards
        QString shown; // value bar afterwards
    };
    const Case cases[] = {
        {2, 2, "G"},
        {QString("0"), 0, "A"},
        {3, 1, ""},  // past the last member: refused, bar cleared
        {-1, 1, ""}, // negative: refused like one past the end
        {QVariant(EnumValue("Tri", 2)), 2, "G"},
        {QString("x"), 1, ""}, // not a number: the value stays, the bar is cleared
    };
    for (const Case& c : cases) {
        TouchButton button(nullptr);
        // Starts on member 1, an index that no accepted case ends on, so that a kept value can be
        // told from a new one.
        button.setValue(QVariant(EnumValue("Tri", 1)));
        ASSERT_EQ(button.valueBar()->text(), "B");
        button.setValue(c.in);
        EXPECT_EQ(EnumValue(button.value().toStringList()).value(), c.index) << c.in.toString().toStdString();
        // The second string of the stored list is the enumeration's name, and it has to survive
        // accepted and refused input alike.
        EXPECT_EQ(button.value().toStringList().value(1), "Tri");
        EXPECT_EQ(button.valueBar()->text(), c.shown) << c.in.toString().toStdString();
    }
}

// Toggling does not step through the members. Zero goes to one and the other starting values tried
// go to zero, so member 2 of "Tri" lands on 0, not on a next member.
TEST_F(TouchButtonTest, toggleAlternatesMembersZeroAndOne) {
    const std::pair<int, int> cases[] = {{0, 1}, {1, 0}, {2, 0}};
    for (const auto& [from, to] : cases) {
        TouchButton button(nullptr);
        button.setValue(QVariant(EnumValue("Tri", from)));
        // Created after the starting value is set, so the single signal counted below is the
        // toggle's own.
        QSignalSpy changed(&button, qOverload<QVariant>(&TouchButton::valueChanged));
        button.ToggleValue();
        EXPECT_EQ(EnumValue(button.value().toStringList()).value(), to) << from;
        ASSERT_EQ(changed.count(), 1);
        EXPECT_EQ(changed.first().first(), button.value());
    }
}

// A caption may end in "@" and a factor, which is cut off and scales the title font. If the factor
// is out of range or not a number, or there is more than one "@", the caption stays whole and the
// font keeps its 12 pixels.
TEST_F(TouchButtonTest, captionScaleSuffix) {
    struct Case {
        const char* text;
        const char* shown;
        int pixels;
    };
    const Case cases[] = {
        {"Auto@1.5", "Auto", 18}, // 12 × 1.5
        {"Auto@4.0", "Auto@4.0", 12}, {"Auto@0.1", "Auto@0.1", 12},
        {"a@1.5@2", "a@1.5@2", 12},   {"Auto@big", "Auto@big", 12},
    };
    for (const Case& c : cases) {
        TouchButton button(nullptr);
        button.setText(c.text);
        EXPECT_EQ(button.text(), c.shown) << c.text;
        EXPECT_EQ(button.titleBar()->font().pixelSize(), c.pixels) << c.text;
    }
}

// The rectangles are given by their corner points, and QRect counts both corners in: (5, 8) to
// (62, 59) is 58 wide and 52 high.
TEST_F(TouchButtonTest, labelsSitWhereTheInsetsPutThem) {
    TouchButton button(nullptr);
    button.resize(68, 68);
    // Qt holds back the resize event of a hidden widget until it is shown, so the labels are
    // measured after this call.
    button.show();
    EXPECT_EQ(button.titleBar()->geometry(), QRect(QPoint(5, 8), QPoint(62, 59)));
    button.setIsValueButton(true);
    // The caption now ends at row 44 and the value bar begins at row 45, so the two meet without
    // overlapping.
    EXPECT_EQ(button.titleBar()->geometry(), QRect(QPoint(5, 8), QPoint(63, 44)));
    EXPECT_EQ(button.valueBar()->geometry(), QRect(QPoint(7, 45), QPoint(61, 59)));
    EXPECT_FALSE(button.valueBar()->isHidden());

    button.setIsValueButton(false);
    button.resize(80, 40); // short: the caption follows the inset
    EXPECT_EQ(button.titleBar()->y(), 6);
    EXPECT_TRUE(button.valueBar()->isHidden());
}

class PopUpTest : public TouchButtonTest {
protected:
    // A pop-up button over a fresh enumeration of n members "M0", "M1", ..., shown at a known place.
    std::unique_ptr<TouchButton> popUpButton(int n) {
        members = std::make_unique<Enum>("PopUpMembers");
        for (int k = 0; k < n; ++k) {
            // Kept in a variable because constData() points into it; the bytes have to stay alive
            // for the whole addMember call.
            const QByteArray name = QStringLiteral("M%1").arg(k).toUtf8();
            members->addMember(name.constData(), name.constData(), name.constData(), Colors::midGray, Colors::white);
        }
        auto button = std::make_unique<TouchButton>(nullptr);
        // The fixed position makes the list's place computable: the middle of the top edge is at x
        // 300 + 34 = 334, so a list 86 wide starts at 334 - 43 = 291.
        button->setGeometry(300, 560, 68, 30);
        button->setBehavior(TouchButton::PopUp);
        button->setValue(QVariant(EnumValue("PopUpMembers", 0)));
        button->show();
        return button;
    }

    // Held by the fixture so that it outlives the button a test holds in a local variable, and so
    // that a test can edit the members while the button exists.
    std::unique_ptr<Enum> members;
};

// Each entry takes 78 pixels, its 68 plus a gap of 10, after a margin of 8. Four members give a
// height of 78 × 4 + 8 = 320, and the list starts 328 above the button, which leaves 8 between
// them. For eight members the expected top is 640 above the button, with no allowance for the
// screen's edge.
TEST_F(PopUpTest, sizeFollowsTheNumberOfMembersAndShowsEveryOne) {
    for (int n : {1, 4, 7, 8}) {
        SCOPED_TRACE(n);
        auto button = popUpButton(n);
        QTest::mouseClick(button.get(), Qt::LeftButton);
        VerticalToolBar* popup = button->popup();
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(popup->isVisible());
        const QPoint top = button->mapToGlobal(QPoint(34, 0));
        EXPECT_EQ(popup->geometry(), QRect(top.x() - 43, top.y() - 78 * n - 16, 86, 78 * n + 8));
        // QRect::bottom() is the last row inside the rectangle, hence the added one.
        EXPECT_EQ(popup->geometry().bottom() + 1, top.y() - 8);
        const QList<TouchButton*> entries = popup->buttons();
        ASSERT_EQ(entries.size(), n);
        for (int k = 0; k < n; ++k) {
            EXPECT_EQ(entries[k]->geometry(), QRect(8, 8 + 78 * k, 68, 68)) << k;
            EXPECT_TRUE(entries[k]->isVisibleTo(popup)) << k;
            EXPECT_EQ(entries[k]->tag(), k);
            EXPECT_EQ(entries[k]->text(), QString("M%1").arg(k));
        }
    }
}

// An entry passes its choice to the button that opened the list, which announces it once. The list
// is only hidden, so popup() still returns it afterwards.
TEST_F(PopUpTest, choosingAnEntrySetsTheValueAndHidesTheList) {
    auto button = popUpButton(4);
    QTest::mouseClick(button.get(), Qt::LeftButton);
    QSignalSpy changed(button.get(), qOverload<QVariant>(&TouchButton::valueChanged));
    QTest::mouseClick(button->popup()->buttons().at(2), Qt::LeftButton);
    EXPECT_EQ(EnumValue(button->value().toStringList()).value(), 2);
    EXPECT_EQ(button->valueBar()->text(), "M2");
    EXPECT_FALSE(button->popup()->isVisible());
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.first().first(), button->value());
}

// Comparing the lists of pointers proves that entries are reused rather than rebuilt with equal
// contents. Text and colour changes update them in place, while a change in which members are
// shown discards the whole list.
TEST_F(PopUpTest, reopeningReusesTheEntriesUntilMembersChange) {
    auto button = popUpButton(4);
    button->showPopUp();
    const QList<TouchButton*> first = button->popup()->buttons();
    button->showPopUp();
    EXPECT_EQ(button->popup()->buttons(), first);

    members->replaceTextAndAbbreviation(1, "Renamed", "R");
    members->replaceBackColor(2, Colors::plum);
    button->setPopupTextsChanged(true);
    button->setPopupColorsChanged(true);
    button->showPopUp(); // texts first; colours wait for the next opening
    EXPECT_EQ(button->popup()->buttons().at(1)->text(), "Renamed");
    EXPECT_EQ(button->popup()->buttons().at(2)->backColor(), Colors::midGray);
    button->showPopUp();
    EXPECT_EQ(button->popup()->buttons().at(2)->backColor(), Colors::plum);
    EXPECT_EQ(button->popup()->buttons(), first);
    button->setHideDisabledValues(true);
    // With disabled values hidden, disabling a member alters the number of entries, so the list is
    // dropped at once and popup() is null until the next opening.
    button->setEnumValueEnabled("M1", false);
    EXPECT_EQ(button->popup(), nullptr);
    button->showPopUp();
    QList<int> tags;
    for (TouchButton* entry : button->popup()->buttons())
        tags.append(entry->tag().toInt());
    // Tags remain member indices after the gap closes: the second entry shown has tag 2, not 1.
    EXPECT_EQ(tags, (QList<int>{0, 2, 3}));
    EXPECT_EQ(button->popup()->height(), 78 * 3 + 8);
    button->enableAllEnumValues();
    EXPECT_EQ(button->popup(), nullptr);
}

TEST_F(PopUpTest, hidingTheButtonHidesItsList) {
    auto button = popUpButton(2);
    button->showPopUp();
    ASSERT_TRUE(button->popup()->isVisible());
    button->hide();
    EXPECT_FALSE(button->popup()->isVisible());
}

TEST_F(PopUpTest, listBelongsToTheMainWindow) {
    // Declared before the button so that it outlives it; it also has to exist when the list is
    // opened, because the list takes it as its parent.
    MainWindowStandIn main;
    auto button = popUpButton(2);
    button->showPopUp();
    EXPECT_EQ(button->popup()->parentWidget(), &main);
    // The button removes its list although the main window is the list's parent. No event loop
    // runs before the check, so the removal has to be immediate.
    button.reset();
    EXPECT_TRUE(main.findChildren<VerticalToolBar*>().isEmpty());
}

TEST_F(TouchButtonTest, factoriesGiveTheStandardButtons) {
    // The buttons are created with this page as parent, which deletes them when it goes out of
    // scope.
    QWidget page;
    TouchButton* standard = Utils::createStdButton("Std@1.5", 4, &page);
    EXPECT_EQ(standard->parent(), &page);
    EXPECT_EQ(standard->text(), "Std");
    EXPECT_EQ(standard->tag(), 4);
    EXPECT_EQ(standard->backColor(), Colors::functionButtonColor);
    EXPECT_EQ(standard->textColor(), Colors::white);
    EXPECT_TRUE(standard->checkable());
    EXPECT_TRUE(standard->autoExclusive());
    EXPECT_EQ(standard->font().pixelSize(), 10); // base 9

    TouchButton* exclusive = Utils::createMutuallyExclusiveButton("Mix", 5, &page);
    EXPECT_EQ(exclusive->backColor(), Colors::mutualExclusiveButtonColor);
    EXPECT_EQ(exclusive->textColor(), Colors::black);
    EXPECT_EQ(exclusive->borderStyle(), TouchButton::Flat);
    EXPECT_FALSE(exclusive->drawOuterBorderLines());
    EXPECT_DOUBLE_EQ(exclusive->insetX(), 6.0);

    TouchButton* aspect = Utils::createAspectLockImageBtn(6, &page);
    EXPECT_TRUE(aspect->isHidden());
    EXPECT_TRUE(aspect->isChecked());
    // With this setting off, a click on a checked button unchecks it, as the "toggling check" case
    // shows.
    EXPECT_FALSE(aspect->autoCheck());
    EXPECT_EQ(aspect->backColor(), Colors::empty);
    EXPECT_EQ(aspect->backColorChecked(), Colors::empty);
    EXPECT_EQ(aspect->tag(), 6);
}

} // namespace

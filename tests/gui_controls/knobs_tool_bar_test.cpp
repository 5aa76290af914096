#include "foundation/Property.h"
#include "gui/controls/KnobEventSource.h"
#include "gui/controls/KnobsToolBar.h"
#include "gui/controls/VirtualKeypad.h"
#include "gui/kit/TouchButton.h"

#include "support/FakeGuiData.h"
#include "support/GuiApplication.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The touch-screen window as the knob bar hears it: only its knob signal.
class KnobWindow : public QObject {
    Q_OBJECT
signals:
    void signalKnobEvent(int iKnobNum, int iValue);
};

using ValueSignal = void (TouchButton::*)(QVariant);
using DeltaSignal = void (TouchButton::*)(QVariant, bool);
using UsageSignal = void (TouchButton::*)(QVariant, int);
constexpr auto kValueChanged = static_cast<ValueSignal>(&TouchButton::valueChanged);
constexpr auto kDeltaChanged = static_cast<DeltaSignal>(&TouchButton::valueChanged);
constexpr auto kUsageChanged = static_cast<UsageSignal>(&TouchButton::valueChanged);

class KnobsToolBarTest : public ::testing::Test {
protected:
    KnobsToolBarTest() {
        ensureGuiApplication();
        screen = std::make_unique<QWidget>();
        screen->resize(800, 600);
        bar = new KnobsToolBar(screen.get());
        screen->show();
    }

    // Binds knob `knob` to a new value; the list keeps it alive for the test.
    TouchButton* bind(int knob, QVariant value, QVariant minimum, QVariant maximum, bool evenSteps = false) {
        properties.append(new Property("Test", "Gain", value, minimum, maximum, minimum, screen.get()));
        bar->setUpKnobsToolBarIndex(unsigned(knob), properties, unsigned(properties.size() - 1), evenSteps);
        return bar->knobButton(knob);
    }

    FakeGuiData data;
    std::unique_ptr<QWidget> screen;
    KnobsToolBar* bar = nullptr;
    QList<Property*> properties;
};

TEST_F(KnobsToolBarTest, knobTurnsStepAccelerateAndClamp) {
    struct Case {
        const char* name;
        QVariant minimum, maximum, value;
        int steps;
        bool fine;
        bool even;
        double expected;
    };
    const Case cases[] = {
        {"int +10", 0, 255, 100, 10, false, false, 119},
        {"int -10", 0, 255, 100, -10, false, false, 81},
        {"int +1 not accelerated", 0, 255, 100, 1, false, false, 101},
        {"int -1 not accelerated", 0, 255, 100, -1, false, false, 99},
        {"int +2 truncates to no step", 0, 255, 100, 2, false, false, 100},
        {"int +3", 0, 255, 100, 3, false, false, 101},
        {"int even +10", 0, 255, 100, 10, false, true, 120},
        {"int even -10", 0, 255, 100, -10, false, true, 80},
        {"int fine +10", 0, 255, 100, 10, true, false, 110},
        {"int clamps at maximum", 0, 255, 250, 10, false, false, 255},
        {"int clamps at minimum", 0, 255, 5, -10, false, false, 0},
        {"double +1", 0.0, 1.0, 0.5, 1, false, false, 0.51},
        {"double +5", 0.0, 1.0, 0.5, 5, false, false, 0.75},
        {"double +10 clamps", 0.0, 1.0, 0.5, 10, false, false, 1.0},
        {"double fine +10", 0.0, 1.0, 0.5, 10, true, false, 0.6},
        {"double wide +4", 0.0, 100.0, 50.0, 4, false, false, 50 + (4 / 5.2) * 100 * 4 / 100},
        {"double wide -4", 0.0, 100.0, 50.0, -4, false, false, 50 - (4 / 5.2) * 100 * 4 / 100},
        {"even steps ignored for doubles", 0.0, 255.0, 100.0, 10, false, true, 100 + (10 / 5.2) * 100 * 10 / 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        data.fineAdjust = c.fine;
        TouchButton* button = bind(1, c.value, c.minimum, c.maximum, c.even);
        QSignalSpy values(button, kValueChanged);
        bar->onKnobEvent(1, c.steps);
        ASSERT_EQ(values.count(), 1);
        EXPECT_NEAR(values.at(0).at(0).toDouble(), c.expected, 1e-9);
        // The kind of value follows the minimum's type.
        EXPECT_EQ(values.at(0).at(0).typeId(),
                  c.minimum.typeId() == QMetaType::Double ? QMetaType::Double : QMetaType::Int);
    }
}

TEST_F(KnobsToolBarTest, knobTurnDeliversThreeSignalsInOrder) {
    TouchButton* button = bind(0, 100, 0, 255);
    QStringList order;
    QObject::connect(button, kValueChanged, [&](QVariant v) { order << "value " + v.toString(); });
    QObject::connect(button, kDeltaChanged, [&](QVariant v, bool delta) {
        order << QStringLiteral("delta %1 %2").arg(v.toString()).arg(delta);
    });
    QObject::connect(button, kUsageChanged, [&](QVariant v, int usage) {
        order << QStringLiteral("usage %1 %2").arg(v.toString()).arg(usage);
    });
    bar->onKnobEvent(0, 10);
    EXPECT_EQ(order, QStringList({"value 119", "delta 119 1", "usage 119 0"}));
    // The bar never sets the button itself.
    EXPECT_EQ(button->value().toInt(), 100);
}

TEST_F(KnobsToolBarTest, knobTurnsReachOnlyDeliverableButtons) {
    TouchButton* button = bind(2, 100, 0, 255);
    QSignalSpy values(button, kValueChanged);
    bar->onKnobEvent(7, 1); // no such knob
    bar->onKnobEvent(-1, 1);
    button->hide();
    bar->onKnobEvent(2, 1);
    EXPECT_EQ(values.count(), 0);
    button->setKnobWhenHidden(true);
    bar->onKnobEvent(2, 1);
    EXPECT_EQ(values.count(), 1);
    button->setEnabled(false);
    bar->onKnobEvent(2, 1);
    EXPECT_EQ(values.count(), 1);
}

TEST_F(KnobsToolBarTest, bindingShowsTheBarAndFillsTheButton) {
    EXPECT_TRUE(bar->isHidden());
    EXPECT_EQ(bar->size(), QSize(70, 370));
    bar->knobButton(3)->setEnabled(false);
    TouchButton* button = bind(3, 40, 0, 255);
    EXPECT_FALSE(bar->isHidden());
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(button->text(), "Gain");
    EXPECT_EQ(button->toolTip(), "Gain");
    EXPECT_EQ(button->value().toInt(), 40);
    EXPECT_EQ(button->maximum(), QVariant(255));
    EXPECT_EQ(bar->knobButton(3)->objectName(), "KnobButton3");
    // A knob number above 3 binds nothing.
    properties.append(new Property("X", "Other", 1, 0, 9, 0, screen.get()));
    bar->setUpKnobsToolBarIndex(4, properties, unsigned(properties.size() - 1), true);
    EXPECT_EQ(button->text(), "Gain");
}

// A knob its page hid stays hidden, and silent, when binding another knob lays the bar out again: the binding that
// shows the bar (coming from a page that hid it) and the binding that shows a hidden knob; a resize of the bar keeps
// it hidden too. Only binding it shows it again; one marked to deliver while hidden turns unseen.
TEST_F(KnobsToolBarTest, aKnobThePageHidStaysHiddenUntilItIsBound) {
    const struct {
        const char* name;
        bool barHidden;   // the page before hid the whole bar
        bool boundHidden; // the page before hid the knob bound now
    } cases[] = {
        {"the binding shows the bar", true, false},
        {"the binding shows the bound knob", false, true},
        {"the binding shows both", true, true},
    };
    const auto shown = [this] {
        std::string states;
        for (int knob = 0; knob < KnobsToolBar::kKnobCount; ++knob)
            states += bar->knobButton(knob)->isHidden() ? '-' : 'S';
        return states;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (int knob = 0; knob < KnobsToolBar::kKnobCount; ++knob) {
            bar->knobButton(knob)->setKnobWhenHidden(false);
            bind(knob, 10 * knob, 0, 255);
        }
        ASSERT_EQ(shown(), "SSSS");
        if (c.barHidden)
            bar->hide();
        if (c.boundHidden)
            bar->knobButton(2)->hide();
        // The new page hides its first two knobs and binds the third.
        bar->knobButton(0)->hide();
        bar->knobButton(1)->hide();
        bar->knobButton(1)->setKnobWhenHidden(true);
        bind(2, 100, 0, 255);
        EXPECT_TRUE(bar->isVisible());
        EXPECT_EQ(shown(), "--SS");
        EXPECT_EQ(bar->knobButton(2)->value().toInt(), 100);

        QSignalSpy first(bar->knobButton(0), kValueChanged);
        QSignalSpy second(bar->knobButton(1), kValueChanged);
        bar->onKnobEvent(0, 1);
        bar->onKnobEvent(1, 1);
        EXPECT_EQ(first.count(), 0) << "a hidden knob sends nothing";
        EXPECT_EQ(second.count(), 1) << "marked to deliver while hidden";

        bar->resize(bar->width(), bar->height() + 10);
        bar->resize(bar->width(), bar->height() - 10);
        EXPECT_EQ(shown(), "--SS");
        bind(0, 5, 0, 255);
        EXPECT_EQ(shown(), "S-SS") << "binding shows the bound knob alone";
    }
}

TEST_F(KnobsToolBarTest, windowKnobSignalReachesTheBarOnlyWhileShown) {
    KnobWindow window;
    KnobEventSource::set(&window);
    TouchButton* button = bind(0, 100, 0, 255);
    bar->hide();
    bar->show(); // connects
    QSignalSpy values(button, kValueChanged);
    emit window.signalKnobEvent(0, 1);
    EXPECT_EQ(values.count(), 1);
    bar->hide();
    emit window.signalKnobEvent(0, 1);
    EXPECT_EQ(values.count(), 1);
    KnobEventSource::set(nullptr);
}

// A list or keypad opened over the bar's place keeps the bar hidden while it is up, whatever the page sets up
// meanwhile, so no knob turns behind it; closing it brings the bar back as the page last set it up.
TEST_F(KnobsToolBarTest, aListOverTheBarKeepsItHiddenUntilItCloses) {
    const struct {
        const char* name;
        bool shownBefore;
        std::function<void(KnobsToolBar*, QWidget* secondList)> meanwhile;
        bool shownAfter;
    } cases[] = {
        {"a binding", true, [this](KnobsToolBar*, QWidget*) { bind(0, 60, 0, 255); }, true},
        {"a binding of a hidden bar", false, [this](KnobsToolBar*, QWidget*) { bind(0, 60, 0, 255); }, true},
        {"a show", false, [](KnobsToolBar* knobs, QWidget*) { knobs->show(); }, true},
        {"the page hides the bar", true, [](KnobsToolBar* knobs, QWidget*) { knobs->hide(); }, false},
        {"nothing", false, [](KnobsToolBar*, QWidget*) {}, false},
        {"a second list", true, [](KnobsToolBar*, QWidget* second) { second->show(); }, true},
    };
    KnobWindow window;
    KnobEventSource::set(&window);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget list(screen.get());
        QWidget secondList(screen.get());
        list.hide();
        secondList.hide();
        bar->hideUnder(&list);
        bar->hideUnder(&secondList);
        TouchButton* knob = bind(0, 30, 0, 255);
        bar->setVisible(c.shownBefore);
        QSignalSpy turned(knob, kValueChanged);

        list.show();
        c.meanwhile(bar, &secondList);
        EXPECT_FALSE(bar->isVisible());
        emit window.signalKnobEvent(0, 1);
        EXPECT_EQ(turned.count(), 0) << "no knob turns behind the list";

        list.hide();
        EXPECT_EQ(bar->isVisible(), c.shownAfter && secondList.isHidden());
        secondList.hide();
        EXPECT_EQ(bar->isVisible(), c.shownAfter);
        emit window.signalKnobEvent(0, 1);
        ASSERT_EQ(turned.count(), c.shownAfter ? 1 : 0);
        if (c.shownAfter) {
            EXPECT_EQ(turned.at(0).at(0).toInt(), knob->value().toInt() + 1) << "from the knob's latest value";
        }
    }
    KnobEventSource::set(nullptr);
}

TEST_F(KnobsToolBarTest, touchingAButtonOpensTheKeypadForIt) {
    TouchButton* button = bind(1, 100, 0, 255);
    QSignalSpy visible(bar, &KnobsToolBar::keypadVisibleChanged);
    QTest::mouseClick(button, Qt::LeftButton);
    VirtualKeypad* keypad = bar->keypad();
    EXPECT_TRUE(keypad->isVisible());
    EXPECT_EQ(bar->currentButton(), button);
    EXPECT_EQ(bar->selection(), KnobsToolBar::Buttons(KnobsToolBar::Knob1));
    EXPECT_TRUE(button->isChecked());
    EXPECT_EQ(keypad->title(), "Range 0 to 255");
    EXPECT_EQ(keypad->text(), "100");
    ASSERT_EQ(visible.count(), 1);

    // A knob turn while the keypad is open goes to the button and leaves the keypad alone.
    QSignalSpy values(button, kValueChanged);
    bar->onKnobEvent(1, 10);
    EXPECT_EQ(values.count(), 1);
    EXPECT_EQ(keypad->text(), "100");

    // The owner sets the new value: the keypad follows.
    button->setValue(119);
    EXPECT_EQ(keypad->text(), "119");

    QSignalSpy done(bar, &KnobsToolBar::keypadActionComplete);
    keypad->hide();
    EXPECT_EQ(done.count(), 1);
    EXPECT_EQ(bar->currentButton(), nullptr);
    EXPECT_EQ(bar->selection(), KnobsToolBar::Buttons());
    EXPECT_FALSE(button->isChecked());
}

// Several selected knobs act together: a turn of one gives each selected knob the turned knob's new value, a knob
// outside the selection turns alone, and the keypad opened from one of them keeps them all checked.
TEST_F(KnobsToolBarTest, selectedKnobsActTogether) {
    TouchButton* knobs[4];
    for (int k = 0; k < 4; ++k) {
        knobs[k] = bind(k, 10 * (k + 1), 0, 999);
        knobs[k]->setChecked(k != 3, true);
        knobs[k]->setAutoCheck(true); // as the owner makes them for a joint selection: a press keeps them checked
    }
    bar->setSelection(KnobsToolBar::Knob0 | KnobsToolBar::Knob1 | KnobsToolBar::Knob2);
    bar->setMultipleSelectionTitle(QStringLiteral("Set all"));
    QList<int> turned[4];
    for (int k = 0; k < 4; ++k)
        QObject::connect(knobs[k], kValueChanged, [&turned, k](QVariant v) { turned[k].append(v.toInt()); });

    bar->onKnobEvent(1, 1);
    EXPECT_EQ(turned[0], QList<int>{21});
    EXPECT_EQ(turned[1], QList<int>{21});
    EXPECT_EQ(turned[2], QList<int>{21});
    EXPECT_TRUE(turned[3].isEmpty());

    bar->onKnobEvent(3, 1);
    EXPECT_EQ(turned[3], QList<int>{41}) << "a knob outside the selection turns alone";
    EXPECT_EQ(turned[0].size(), 1);

    QTest::mouseClick(knobs[2], Qt::LeftButton);
    EXPECT_EQ(bar->keypad()->title(), "Set all");
    for (int k = 0; k < 3; ++k)
        EXPECT_TRUE(knobs[k]->isChecked()) << k;
    bar->keypad()->hide();
    EXPECT_EQ(bar->selection(), KnobsToolBar::Buttons());
}

TEST_F(KnobsToolBarTest, keypadEntriesSetAddAndSubtractWithinTheRange) {
    struct Case {
        const char* name;
        VirtualKeypad::ValueUsage usage;
        double entered;
        double value;
        QStringList expected;
        QString keypadAfter;
    };
    const Case cases[] = {
        {"set clamps and shows the limit",
         VirtualKeypad::Set,
         300,
         100,
         {"value 255", "delta 255 0", "usage 255 0"},
         "255"},
        {"set below the minimum", VirtualKeypad::Set, -5, 100, {"value 0", "delta 0 0", "usage 0 0"}, "0"},
        {"set within", VirtualKeypad::Set, 12, 100, {"value 12", "delta 12 0", "usage 12 0"}, "100"},
        {"add", VirtualKeypad::Add, 10, 100, {"value 110", "delta 110 1", "usage 10 1"}, "100"},
        {"add at the maximum only reports the amount", VirtualKeypad::Add, 10, 255, {"usage 10 1"}, "255"},
        {"subtract clamps", VirtualKeypad::Subtract, 30, 20, {"value 0", "delta 0 1", "usage 30 2"}, "20"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TouchButton* button = bind(0, c.value, 0, 255);
        QTest::mouseClick(button, Qt::LeftButton);
        QStringList order;
        const auto a = QObject::connect(button, kValueChanged, [&](QVariant v) { order << "value " + v.toString(); });
        const auto b = QObject::connect(button, kDeltaChanged, [&](QVariant v, bool delta) {
            order << QStringLiteral("delta %1 %2").arg(v.toString()).arg(delta);
        });
        const auto u = QObject::connect(button, kUsageChanged, [&](QVariant v, int usage) {
            order << QStringLiteral("usage %1 %2").arg(v.toString()).arg(usage);
        });
        QVariant entered(c.entered);
        bar->onKeypadDataReady(&entered, c.usage);
        EXPECT_EQ(order, c.expected);
        EXPECT_EQ(bar->keypad()->text(), c.keypadAfter);
        QObject::disconnect(a);
        QObject::disconnect(b);
        QObject::disconnect(u);
        bar->keypad()->hide();
    }
}

// A page blanks a knob whose things differ; a turn or a keypad trim of it starts from the value it was bound to,
// never from the blank read as 0. A set entry is not a step and goes out as typed.
TEST_F(KnobsToolBarTest, aBlankKnobStepsFromItsBoundValue) {
    struct Case {
        const char* name;
        QVariant minimum, maximum, bound;
        std::function<void(KnobsToolBar*)> act;
        double expected;
    };
    const auto turn = [](int steps) { return [steps](KnobsToolBar* bar) { bar->onKnobEvent(0, steps); }; };
    const auto entry = [](VirtualKeypad::ValueUsage usage, double amount) {
        return [usage, amount](KnobsToolBar* bar) {
            QTest::mouseClick(bar->knobButton(0), Qt::LeftButton);
            QVariant entered(amount);
            bar->onKeypadDataReady(&entered, usage);
            bar->keypad()->hide();
        };
    };
    const Case cases[] = {
        {"a turn up", 0, 999, 30, turn(1), 31},
        {"a turn down", 0, 999, 30, turn(-1), 29},
        {"a turn of a real value", 0.0, 1.0, 0.5, turn(1), 0.51},
        {"a trim up", 0, 999, 30, entry(VirtualKeypad::Add, 5), 35},
        {"a trim down", 0, 999, 30, entry(VirtualKeypad::Subtract, 5), 25},
        {"a set entry", 0, 999, 30, entry(VirtualKeypad::Set, 7), 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TouchButton* button = bind(0, c.bound, c.minimum, c.maximum);
        button->setValue(QString());
        QSignalSpy values(button, kValueChanged);
        c.act(bar);
        ASSERT_EQ(values.count(), 1);
        EXPECT_NEAR(values.at(0).at(0).toDouble(), c.expected, 1e-9);
        EXPECT_EQ(button->value().toString(), "") << "the bar never fills the blank itself";
    }
}

// Bound again, a blank knob steps from the new value.
TEST_F(KnobsToolBarTest, aBlankKnobFollowsItsLastBinding) {
    bind(2, 30, 0, 999)->setValue(QString());
    TouchButton* button = bind(2, 60, 0, 999);
    button->setValue(QString());
    QSignalSpy values(button, kValueChanged);
    bar->onKnobEvent(2, 1);
    ASSERT_EQ(values.count(), 1);
    EXPECT_EQ(values.at(0).at(0).toInt(), 61);
}

TEST_F(KnobsToolBarTest, typedKeysReachTheButtonThroughEnterAndTrim) {
    TouchButton* button = bind(0, 100, 0, 255);
    QTest::mouseClick(button, Qt::LeftButton);
    VirtualKeypad* keypad = bar->keypad();
    QSignalSpy usages(button, kUsageChanged);
    for (auto key : {VirtualKeypad::Clear, VirtualKeypad::Key4, VirtualKeypad::Key2, VirtualKeypad::Enter})
        keypad->updateKeypad(key);
    ASSERT_EQ(usages.count(), 1);
    EXPECT_EQ(usages.at(0).at(0).toDouble(), 42);
    EXPECT_EQ(usages.at(0).at(1).toInt(), 0);
    keypad->updateKeypad(VirtualKeypad::TrimPlus);
    ASSERT_EQ(usages.count(), 2);
    EXPECT_EQ(usages.at(1).at(1).toInt(), 1);
    // After a trim the owner's new value goes to the keypad's undo list, not its display.
    button->setValue(142);
    EXPECT_EQ(keypad->text(), "42");
    EXPECT_EQ(keypad->undoList().last(), "142");
}

// Once the operator types, a new value of the knob (a report, a turn's echo) only joins the undo list: the entry
// stays as typed and Enter sends it. Typing does not follow the keypad to another knob.
TEST_F(KnobsToolBarTest, typingOutlivesANewValueOfItsKnob) {
    using K = VirtualKeypad::Buttons;
    struct Case {
        const char* name;
        std::vector<K> before;
        std::function<void(TouchButton* typedFor, TouchButton* other)> meanwhile;
        std::vector<K> after;
        const char* shown;
        int sender; // the knob that sends on Enter
        double sent;
    };
    const auto newValue = [](TouchButton* typedFor, TouchButton*) { typedFor->setValue(60); };
    const auto touchOther = [](TouchButton*, TouchButton* other) { QTest::mouseClick(other, Qt::LeftButton); };
    const Case cases[] = {
        {"a digit", {K::Key4}, newValue, {K::Key5, K::Enter}, "45", 0, 45},
        {"a sign chosen first", {K::Invert}, newValue, {K::Key5, K::Enter}, "-5", 0, -5},
        {"Clear", {K::Clear}, newValue, {K::Enter}, "0", 0, 0},
        {"Backspace", {K::Backspace}, newValue, {K::Enter}, "3", 0, 3},
        {"the default", {K::Default}, newValue, {K::Enter}, "2", 0, 2},
        {"another knob", {K::Key4}, touchOther, {K::Key5, K::Enter}, "5", 1, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TouchButton* knobs[] = {bind(0, 37, -999, 999), bind(1, 200, -999, 999)};
        knobs[0]->setDefaultValue(2);
        QTest::mouseClick(knobs[0], Qt::LeftButton);
        VirtualKeypad* keypad = bar->keypad();
        QSignalSpy sent(knobs[c.sender], kValueChanged);
        for (K key : c.before)
            keypad->updateKeypad(key);
        c.meanwhile(knobs[0], knobs[1]);
        for (K key : c.after)
            keypad->updateKeypad(key);
        EXPECT_EQ(keypad->text(), c.shown);
        ASSERT_EQ(sent.count(), 1);
        EXPECT_EQ(sent.at(0).at(0).toDouble(), c.sent);
        EXPECT_EQ(keypad->undoList().contains("60"), c.sender == 0) << "the new value waits on the undo list";
        keypad->hide();
    }
}

// An entry belongs to what its knob was bound to when the typing began. A new value of that binding keeps it; a
// knob bound to another property, label or range, or a page acting on another target, ends it unsent and the keypad
// starts afresh on the new binding, with nothing of the old one to undo to; a knob disabled or hidden closes it.
TEST_F(KnobsToolBarTest, anEntryEndsUnsentWhenItsKnobIsBoundAnew) {
    using K = VirtualKeypad::Buttons;
    struct Case {
        const char* name;
        std::function<void(TouchButton*)> change;
        const char* shownAtOnce; // null: the keypad closed
        const char* shownAfter;  // after 5 and Enter on a keypad still open
        std::vector<double> sent;
    };
    const auto rebind = [this](const char* name, const char* label, QVariant minimum, QVariant maximum) {
        return [=, this](TouchButton*) {
            properties.append(new Property(name, label, QVariant(60), minimum, maximum, minimum, screen.get()));
            bar->setUpKnobsToolBarIndex(0, properties, unsigned(properties.size() - 1), false);
        };
    };
    const Case cases[] = {
        {"the same binding with a new value", rebind("Test", "Gain", -999, 999), "4", "45", {45}},
        {"another label", rebind("Test", "Clip", -999, 999), "60", "5", {5}},
        {"another property of the same label", rebind("Other", "Gain", -999, 999), "60", "5", {5}},
        {"another range", rebind("Test", "Gain", 0, 500), "60", "5", {5}},
        {"the same range in another unit", rebind("Test", "Gain", -999.0, 999.0), "60", "5", {5}},
        {"another target",
         [this](TouchButton* knob) {
             knob->setValue(60);
             bar->setKnobTarget(QStringLiteral("Key 2"));
         },
         "60", "5", {5}},
        {"the knob disabled", [](TouchButton* knob) { knob->setEnabled(false); }, nullptr, nullptr,
         {}},
        {"the knob hidden", [](TouchButton* knob) { knob->hide(); }, nullptr, nullptr, {}},
        // Seen at once, as a new value is: the keypad does not go on showing an entry for the old range.
        {"a value and a range set on the button alone",
         [](TouchButton* knob) {
             knob->setValue(60);
             knob->setMaximum(500);
         },
         "60", "5", {5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bar->setKnobTarget(QStringLiteral("Key 1"));
        TouchButton* knob = bind(0, 37, -999, 999);
        QTest::mouseClick(knob, Qt::LeftButton);
        VirtualKeypad* keypad = bar->keypad();
        QList<double> sent;
        const auto spy = QObject::connect(knob, kUsageChanged, [&sent](QVariant v, int) { sent.append(v.toDouble()); });
        keypad->updateKeypad(K::Key4);
        c.change(knob);
        EXPECT_EQ(keypad->isVisible(), c.shownAtOnce != nullptr);
        if (c.shownAtOnce != nullptr && keypad->isVisible()) {
            EXPECT_EQ(keypad->text(), c.shownAtOnce);
            EXPECT_EQ(keypad->undoList().contains("37"), std::string(c.shownAtOnce) == "4")
                << "nothing of the old binding to undo to";
            keypad->updateKeypad(K::Key5);
            keypad->updateKeypad(K::Enter);
            EXPECT_EQ(keypad->text(), c.shownAfter);
        }
        EXPECT_EQ(sent, QList<double>(c.sent.begin(), c.sent.end()));
        QObject::disconnect(spy);
        keypad->hide();
        knob->setEnabled(true);
        knob->show();
    }
}

// Touching the keypad's own knob again does not adopt a range the page gave the button alone meanwhile: the digit
// typed under the old range is not sent under the new one.
TEST_F(KnobsToolBarTest, touchingTheKnobAgainDoesNotCarryAnEntryToANewRange) {
    using K = VirtualKeypad::Buttons;
    TouchButton* knob = bind(0, 37, -999, 999);
    QTest::mouseClick(knob, Qt::LeftButton);
    VirtualKeypad* keypad = bar->keypad();
    QList<double> sent;
    QObject::connect(knob, kUsageChanged, [&sent](QVariant v, int) { sent.append(v.toDouble()); });
    keypad->updateKeypad(K::Key4);
    knob->setMaximum(500);
    QTest::mouseClick(knob, Qt::LeftButton);
    ASSERT_TRUE(keypad->isVisible());
    EXPECT_EQ(keypad->text(), "37");
    keypad->updateKeypad(K::Key5);
    keypad->updateKeypad(K::Enter);
    EXPECT_EQ(sent, QList<double>{5});
}

// A knob selected with the one the keypad was opened from is part of the entry: hiding or disabling it closes the
// keypad, and a knob already disabled when the keypad opened is left out of what it sets.
TEST_F(KnobsToolBarTest, aKnobSelectedWithTheKeypadsKnobEndsTheEntryToo) {
    const struct {
        const char* name;
        std::function<void(TouchButton*)> change;
    } cases[] = {
        {"disabled", [](TouchButton* knob) { knob->setEnabled(false); }},
        {"hidden", [](TouchButton* knob) { knob->hide(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TouchButton* knobs[] = {bind(0, 10, 0, 999), bind(1, 20, 0, 999)};
        for (TouchButton* knob : knobs) {
            knob->show();
            knob->setChecked(true, true);
            knob->setAutoCheck(true); // as the owner makes them for a joint selection
        }
        bar->setSelection(KnobsToolBar::Knob0 | KnobsToolBar::Knob1);
        QTest::mouseClick(knobs[0], Qt::LeftButton);
        ASSERT_TRUE(bar->keypad()->isVisible());
        c.change(knobs[1]);
        EXPECT_FALSE(bar->keypad()->isVisible());
    }

    TouchButton* knobs[] = {bind(0, 10, 0, 999), bind(1, 20, 0, 999)};
    for (TouchButton* knob : knobs) {
        knob->setChecked(true, true);
        knob->setAutoCheck(true);
    }
    knobs[1]->setEnabled(false);
    bar->setSelection(KnobsToolBar::Knob0 | KnobsToolBar::Knob1);
    QTest::mouseClick(knobs[0], Qt::LeftButton);
    QSignalSpy first(knobs[0], kValueChanged);
    QSignalSpy second(knobs[1], kValueChanged);
    for (auto key : {VirtualKeypad::Key4, VirtualKeypad::Enter})
        bar->keypad()->updateKeypad(key);
    EXPECT_EQ(first.count(), 1);
    EXPECT_EQ(second.count(), 0) << "a greyed knob takes nothing";
}

} // namespace

#include "knobs_tool_bar_test.moc"

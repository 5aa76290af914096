#include "gui/controls/KnobsToolBar.h"

#include "foundation/Property.h"
#include "foundation/SBCDataInterface.h"
#include "gui/controls/KnobEventSource.h"
#include "gui/controls/KnobHandler.h"
#include "gui/kit/Colors.h"
#include "gui/kit/TouchButton.h"

#include <QCoreApplication>
#include <QEvent>

#include <algorithm>
#include <cmath>

namespace {
constexpr int kKnobBarWidth = 70;
constexpr int kKnobBarSpacingY = 30;
// The place of the page's selection in a keypad binding, after the knob target.
constexpr qsizetype kBindingSelection = 1;

bool knobFineAdjustMode() {
    ISBCDataInterface* data = GetDUZData();
    return data && data->getFineAdjustMode();
}

bool isIntegerType(const QVariant& v) {
    return v.typeId() == QMetaType::Int || v.typeId() == QMetaType::UInt;
}

// Widens the limits to a value beyond them, in the limit's own type.
void reachValue(QVariant value, QVariant& minimum, QVariant& maximum) {
    const double held = value.toDouble();
    if (held > maximum.toDouble() && value.convert(maximum.metaType()))
        maximum = value;
    else if (held < minimum.toDouble() && value.convert(minimum.metaType()))
        minimum = value;
}
} // namespace

// While the keypad is up, another window shown over it (the page's own keypad, list or keyboard, a message) closes
// it: the operator no longer sees it, so neither a touch nor the panel's keypad may type into it unseen. It watches
// the application only while the keypad is up.
class KnobKeypadCoverWatch : public QObject {
public:
    explicit KnobKeypadCoverWatch(VirtualKeypad* keypad) : QObject(keypad), m_keypad(keypad) {}

    void setWatching(bool on) {
        if (on)
            QCoreApplication::instance()->installEventFilter(this);
        else
            QCoreApplication::instance()->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched != m_keypad && watched->isWidgetType() && m_keypad->isVisible()) {
            const auto* shown = static_cast<const QWidget*>(watched);
            if (shown->isWindow() && shown->windowType() != Qt::ToolTip &&
                shown->geometry().intersects(m_keypad->geometry()))
                m_keypad->hide();
        }
        return false;
    }

private:
    VirtualKeypad* m_keypad;
};

KnobsToolBar::KnobsToolBar(QWidget* parent) : VerticalToolBar(parent) {
    createControls();
}

KnobsToolBar::~KnobsToolBar() {
    for (int knob = 0; knob < kKnobCount; ++knob) {
        if (TouchButton* button = knobButton(knob)) {
            button->removeEventFilter(this);
            button->hide();
        }
    }
    delete m_pKeypad.data();
}

void KnobsToolBar::createControls() {
    // The base constructor runs the base's controls first; the knob parts follow once.
    if (m_pKeypad)
        return;
    m_evenSteps.assign(kKnobCount, false);
    m_stepsReachValue.assign(kKnobCount, false);
    m_boundValues.assign(kKnobCount, QVariant(0));
    m_boundNames.assign(kKnobCount, QString());
    m_boundLabels.assign(kKnobCount, QString());

    m_pKeypad = new VirtualKeypad(parentWidget(), false);
    m_pKeypad->setDefaultValueState(true);
    connect(m_pKeypad, &TouchControl::visibleChanged, this, &KnobsToolBar::onKeypadHideShow);
    connect(m_pKeypad, &VirtualKeypad::valueReady, this, &KnobsToolBar::onKeypadDataReady);
    m_pCoverWatch = new KnobKeypadCoverWatch(m_pKeypad);

    setRows(kKnobCount);
    setSpacingY(kKnobBarSpacingY);
    doLayout();
    hide();
    setNoBackground(true);
    resize(kKnobBarWidth, 3 * kKnobBarSpacingY + 280);

    for (int knob = 0; knob < kKnobCount; ++knob) {
        auto* button = new TouchButton(nullptr);
        addButton(button, true);
        button->setObjectName(QStringLiteral("KnobButton%1").arg(knob));
        button->setBackColor(Colors::blueButton);
        button->setIsValueButton(true);
        button->setCheckable(true);
        button->setAutoCheck(false);
        button->setAutoExclusive(false);
        button->setValueBackColor(Colors::blue);
        button->setValueTextColor(Colors::white);
        button->setTag(knob);
        button->setValue(0);
        connect(button, &TouchButton::clicked, this, &KnobsToolBar::onKnobButtonClicked);
        connect(button, &TouchButton::buttonPropertyChanged, this, &KnobsToolBar::onButtonPropertyUpdate);
        connect(button, &TouchButton::enabledChanged, this, &KnobsToolBar::onKnobEnabledChanged);
        // Its page hiding it is seen here, apart from the bar's own hiding.
        button->installEventFilter(this);
    }
}

void KnobsToolBar::doLayout() {
    VerticalToolBar::doLayout();
}

// A knob its page hid stays hidden when the bar is laid out again (a binding that shows the bar or another knob,
// a resize): it shows only when a page binds it or shows it. A knob never hidden, such as one just added, is shown.
bool KnobsToolBar::keepsHidden(const QWidget* button) const {
    return button->isHidden() && button->testAttribute(Qt::WA_WState_ExplicitShowHide);
}

void KnobsToolBar::hideUnder(QWidget* cover) {
    if (cover == nullptr)
        return;
    cover->installEventFilter(this);
    // A cover deleted while up is closed as far as the bar is concerned.
    connect(cover, &QObject::destroyed, this, [this] { coverHidden(nullptr); });
    if (cover->isVisible())
        coverShown(cover);
}

// Covers and the knob buttons are watched. A cover's showing and hiding are seen before its own handlers, so that
// the page's handlers find the bar already settled. A knob its page hides takes the keypad open on it down.
bool KnobsToolBar::eventFilter(QObject* watched, QEvent* event) {
    if (auto* knob = qobject_cast<TouchButton*>(watched); knob != nullptr && m_buttons.contains(knob)) {
        if (event->type() == QEvent::HideToParent && keypadActsOn(knob))
            m_pKeypad->hide();
        return VerticalToolBar::eventFilter(watched, event);
    }
    if (event->type() == QEvent::Show)
        coverShown(static_cast<QWidget*>(watched));
    else if (event->type() == QEvent::Hide)
        coverHidden(static_cast<QWidget*>(watched));
    return VerticalToolBar::eventFilter(watched, event);
}

void KnobsToolBar::coverShown(QWidget* cover) {
    if (!m_bCovered) {
        m_bCovered = true;
        m_bShowWhenUncovered = !isHidden();
        VerticalToolBar::setVisible(false);
    }
    if (!m_openCovers.contains(cover))
        m_openCovers.append(cover);
}

void KnobsToolBar::coverHidden(QWidget* cover) {
    m_openCovers.removeAll(QPointer<QWidget>(cover));
    m_openCovers.removeAll(QPointer<QWidget>());
    if (!m_bCovered || !m_openCovers.isEmpty())
        return;
    m_bCovered = false;
    if (m_bShowWhenUncovered)
        VerticalToolBar::setVisible(true);
}

void KnobsToolBar::setVisible(bool visible) {
    if (m_bCovered) {
        m_bShowWhenUncovered = visible;
        if (visible)
            return;
    }
    VerticalToolBar::setVisible(visible);
}

void KnobsToolBar::onShow() {
    KnobEventSource::connectKnobs(this);
}

void KnobsToolBar::onHide() {
    if (m_pKeypad)
        m_pKeypad->hide();
    KnobEventSource::disconnectKnobs(this);
}

TouchButton* KnobsToolBar::knobButton(int knob) const {
    if (knob < 0 || knob >= kKnobCount || knob >= m_buttons.size())
        return nullptr;
    return m_buttons.at(knob);
}

void KnobsToolBar::setUpKnobsToolBarIndex(unsigned knob, QList<Property*> properties, unsigned index, bool evenSteps) {
    if (knob >= kKnobCount)
        return;
    bool shownNow = false;
    if (isHidden()) {
        show();
        shownNow = true;
    }
    TouchButton* button = knobButton(static_cast<int>(knob));
    if (!button->isEnabled())
        button->setEnabled(true);

    const Property* property = properties.at(static_cast<qsizetype>(index));
    button->setValue(property->value());
    m_boundValues[knob] = property->value();
    m_boundNames[knob] = property->name();
    m_boundLabels[knob] = property->label();
    button->setText(property->label());
    button->setMinimum(property->minimum());
    button->setMaximum(property->maximum());
    button->setDefaultValue(property->defaultValue());
    button->setToolTip(property->label());

    if (!button->isHidden()) {
        if (m_pKeypad->isVisible() && m_pCurrentButton == button)
            UpdateTitle(button);
        else if (shownNow)
            doLayout();
    } else {
        button->show();
        doLayout();
    }
    m_evenSteps[static_cast<size_t>(button->tag().toInt())] = evenSteps;
    m_stepsReachValue[knob] = false;
    followKeypadBinding();
}

void KnobsToolBar::setSelection(Buttons selection) {
    m_selection = selection;
    followKeypadBinding();
}

void KnobsToolBar::setKnobTarget(const QString& target) {
    if (target == m_knobTarget)
        return;
    m_knobTarget = target;
    followKeypadBinding();
}

bool KnobsToolBar::keypadActsOn(const TouchButton* button) const {
    return m_pKeypad && m_pKeypad->isVisible() && m_pCurrentButton != nullptr &&
           (button == m_pCurrentButton || button->isChecked());
}

QStringList KnobsToolBar::keypadBinding() const {
    const auto limit = [](const QVariant& v) { return QString::fromLatin1(v.typeName()) + u':' + v.toString(); };
    QStringList binding{m_knobTarget, pageSelectionText()};
    for (int knob = 0; knob < kKnobCount; ++knob) {
        const TouchButton* button = knobButton(knob);
        if ((button != m_pCurrentButton && !button->isChecked()) || !button->isEnabled())
            continue;
        const auto k = static_cast<size_t>(knob);
        binding << QString::number(knob) << m_boundNames.at(k) << m_boundLabels.at(k) << limit(button->minimum())
                << limit(button->maximum());
    }
    return binding;
}

QString KnobsToolBar::pageSelectionText() const {
    return m_pageSelection ? m_pageSelection().toString() : QString();
}

std::optional<QVariant> KnobsToolBar::keypadItem() const {
    // A binding of the page's making (a rebinding, a new target) starts the entry afresh and so moves the item with
    // it; the selection moving alone leaves the entry for something no longer selected.
    if (m_pCurrentButton == nullptr || m_keypadBinding.size() <= kBindingSelection ||
        m_keypadBinding.at(kBindingSelection) != pageSelectionText())
        return std::nullopt;
    return QVariant(m_keypadBinding.at(kBindingSelection));
}

bool KnobsToolBar::followKeypadBinding() {
    if (!m_pKeypad || !m_pKeypad->isVisible() || m_pCurrentButton == nullptr)
        return false;
    const QStringList binding = keypadBinding();
    if (binding == m_keypadBinding)
        return false;
    // Nothing typed or kept for undo was meant for the new binding.
    startKeypadAfresh();
    return true;
}

void KnobsToolBar::startKeypadAfresh() {
    m_keypadBinding = keypadBinding();
    m_pKeypad->restartEntry();
    m_pKeypad->clearUndo();
    m_undoAnchor.clear();
    updateKeypad(m_pCurrentButton);
}

void KnobsToolBar::valuesRefitted() {
    if (m_pKeypad && m_pKeypad->isVisible() && m_pCurrentButton != nullptr)
        startKeypadAfresh();
}

void KnobsToolBar::onKnobEnabledChanged(bool enabled) {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button == nullptr || !keypadActsOn(button))
        return;
    if (enabled)
        followKeypadBinding();
    else
        m_pKeypad->hide();
}

tag_eSysErrors KnobsToolBar::onKnobEvent(int iKnobNum, int iValue) {
    TouchButton* button = knobButton(iKnobNum);
    if (!button)
        return SYS_OK;
    const QVariant base = stepBase(iKnobNum);
    QVariant minimum = button->minimum();
    QVariant maximum = button->maximum();
    if (m_stepsReachValue.at(static_cast<size_t>(iKnobNum)))
        reachValue(base, minimum, maximum);
    const bool isDouble = KnobHandler::isDoubleValue(minimum);
    double step = iValue;
    if (!knobFineAdjustMode() && iValue != -1 && iValue != 0 && iValue != 1)
        step = KnobHandler::acceleratedStep(iValue, KnobHandler::rangeDivisor(minimum, maximum), isDouble);
    if (m_evenSteps.at(static_cast<size_t>(iKnobNum)) && isIntegerType(minimum) &&
        static_cast<long long>(step) % 2 != 0)
        step += iValue >= 0 ? 1 : -1;

    const QVariant value = KnobHandler::steppedValue(isDouble ? QVariant(base.toDouble()) : QVariant(base.toInt()),
                                                     step, minimum, maximum);
    if (!button->isEnabled() || (!button->isVisible() && !button->knobWhenHidden()))
        return SYS_OK;
    if (button == m_pCurrentButton)
        anchorUndo();
    const Buttons turned = Buttons::fromInt(1 << iKnobNum);
    const bool together = (m_selection & turned) && m_selection != turned;
    for (int knob = 0; knob < kKnobCount; ++knob) {
        TouchButton* target = knobButton(knob);
        const bool selected = together ? bool(m_selection & Buttons::fromInt(1 << knob)) : knob == iKnobNum;
        if (!selected || !target->isEnabled())
            continue;
        target->sendValue(value);
        target->sendValueAndType(value, true);
        target->sendValueAndUsage(value, 0);
    }
    return SYS_OK;
}

bool KnobsToolBar::isBlank(const QVariant& shown) {
    if (!shown.isValid())
        return true;
    // A text without a digit ("-" for no register chosen) shows no value either.
    const QString text = shown.toString();
    return shown.typeId() == QMetaType::QString &&
           std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit(); });
}

QVariant KnobsToolBar::stepBase(int knob) const {
    const QVariant shown = knobButton(knob)->value();
    return isBlank(shown) ? m_boundValues.at(static_cast<size_t>(knob)) : shown;
}

void KnobsToolBar::onKnobButtonClicked() {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (!button)
        return;
    // What was typed, and the values kept for Undo, belong to the knob they were meant for; moved to another knob
    // the keypad starts afresh, so Undo never puts one knob's value on another.
    if (button != m_pCurrentButton || !m_pKeypad->isVisible()) {
        m_pKeypad->restartEntry();
        m_pKeypad->clearUndo();
        m_undoAnchor.clear();
    }
    // Touched again, the keypad's own knob checks its binding before taking it as the entry's: one changed unseen
    // (limits set on the button alone) starts the entry afresh.
    else if (followKeypadBinding())
        return;
    m_pCurrentButton = button;
    updateKeypad(button);
    m_keypadBinding = keypadBinding();
    m_pKeypad->show();
    m_pKeypad->setOpenedFor(OpenedFor(QStringLiteral("Knob %1").arg(button->tag().toInt()),
                                      [bar = QPointer<const KnobsToolBar>(this)]() -> std::optional<QVariant> {
                                          return bar != nullptr ? bar->keypadItem() : std::nullopt;
                                      }));
}

void KnobsToolBar::updateKeypad(TouchButton* button) {
    const Buttons own = Buttons::fromInt(1 << button->tag().toInt());
    const bool together = (m_selection & own) && m_selection != own;
    if (!together) {
        for (int knob = 0; knob < kKnobCount; ++knob) {
            TouchButton* other = knobButton(knob);
            other->setChecked(other == button, true);
        }
        m_selection = own;
    }
    m_pKeypad->setMinMaxDefaultValue(button->minimum(), button->maximum(), button->defaultValue());
    if (together && !m_multipleSelectionTitle.isEmpty())
        m_pKeypad->setTitle(m_multipleSelectionTitle);
    else
        UpdateTitle(button);
    // A blank knob (the things it adjusts differ) has no value to show, to send on Enter or to put back on Undo; nor
    // have knobs set together that show different values: one knob's value is not the others'.
    const bool blank = isBlank(button->value()) || (together && !selectedKnobsAgree(button));
    const double value = button->value().toDouble();
    if (blank)
        m_undoAnchor.clear();
    // A value that changes while the operator types (a report, a knob turn's echo) is not spliced into the entry:
    // what is typed stays, and the new value waits on the undo list, as it does after a trim.
    if (m_pKeypad->lastKeyWasTrim() || m_pKeypad->typing()) {
        if (blank)
            m_pKeypad->forgetValue();
        else
            keepUndo(QString::number(value));
    } else if (blank) {
        m_pKeypad->showNoValue();
    } else {
        m_pKeypad->setValue(value);
        keepUndo(QString::number(value));
    }
}

void KnobsToolBar::anchorUndo() {
    if (m_pCurrentButton == nullptr || !m_pKeypad || !m_pKeypad->isVisible())
        return;
    const QVariant shown = m_pCurrentButton->value();
    if (isBlank(shown))
        m_undoAnchor.clear();
    else
        m_undoAnchor = QString::number(shown.toDouble());
}

void KnobsToolBar::keepUndo(const QString& shown) {
    if (m_undoAnchor.isEmpty())
        m_undoAnchor = shown;
    m_pKeypad->clearUndo();
    m_pKeypad->addUndo(m_undoAnchor);
    if (shown != m_undoAnchor)
        m_pKeypad->addUndo(shown);
}

bool KnobsToolBar::selectedKnobsAgree(const TouchButton* button) const {
    for (int knob = 0; knob < kKnobCount; ++knob) {
        const TouchButton* other = knobButton(knob);
        if ((m_selection & Buttons::fromInt(1 << knob)) && other->isEnabled() && other->value() != button->value())
            return false;
    }
    return true;
}

void KnobsToolBar::UpdateTitle(TouchButton* button) {
    m_pKeypad->setTitle(
        QStringLiteral("Range %1 to %2").arg(button->minimum().toString(), button->maximum().toString()));
}

void KnobsToolBar::onButtonPropertyUpdate() {
    // Any knob the keypad sets: with several set together, one of them changing may make their values differ.
    const auto* button = qobject_cast<const TouchButton*>(sender());
    if (m_pCurrentButton && button != nullptr && keypadActsOn(button) && !followKeypadBinding())
        updateKeypad(m_pCurrentButton);
}

void KnobsToolBar::onKeypadDataReady(QVariant* val, VirtualKeypad::ValueUsage valueUsage) {
    // A knob given another range without a word to the bar (its limits set directly) is caught here at the latest:
    // the entry was not meant for it.
    if (followKeypadBinding())
        return;
    anchorUndo();
    const double x = val->toDouble();
    for (int knob = 0; knob < kKnobCount; ++knob) {
        TouchButton* button = knobButton(knob);
        if (!button->isChecked() || !button->isEnabled())
            continue;
        const double old = stepBase(knob).toDouble();
        double minimum = button->minimum().toDouble();
        double maximum = button->maximum().toDouble();
        double value = 0;
        switch (valueUsage) {
        case VirtualKeypad::Set:
            value = x;
            if (minimum > value) {
                value = minimum;
                m_pKeypad->setValue(value);
            } else if (value > maximum) {
                value = maximum;
                m_pKeypad->setValue(value);
            }
            button->sendValue(value);
            button->sendValueAndType(value, false);
            button->sendValueAndUsage(value, VirtualKeypad::Set);
            break;
        case VirtualKeypad::Add:
        case VirtualKeypad::Subtract:
            if (m_stepsReachValue.at(static_cast<size_t>(knob))) {
                minimum = std::min(minimum, old);
                maximum = std::max(maximum, old);
            }
            value = valueUsage == VirtualKeypad::Add ? old + x : old - x;
            if (value > maximum)
                value = maximum;
            else if (minimum > value)
                value = minimum;
            if (value != old) {
                button->sendValue(value);
                button->sendValueAndType(value, true);
            }
            button->sendValueAndUsage(*val, valueUsage);
            break;
        }
    }
}

void KnobsToolBar::onKeypadHideShow(bool visible) {
    if (m_pCoverWatch != nullptr)
        m_pCoverWatch->setWatching(visible);
    emit keypadVisibleChanged(visible);
    if (visible)
        return;
    for (int knob = 0; knob < kKnobCount; ++knob)
        knobButton(knob)->setChecked(false, true);
    m_pCurrentButton = nullptr;
    m_selection = {};
    emit keypadActionComplete();
}

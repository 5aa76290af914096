/*
 * Holds the buttons twice, as children of the inner frame and in m_buttons, and turns a check on
 * one exclusive button into unchecks of the others. addButton fills both and connects the button's
 * checkedChanged to onButtonChecked. The margin and spacing setters store their value and call the
 * virtual doLayout, which is empty here and gets its work from a subclass.
 */
#include "gui/kit/ToolBar.h"

#include "gui/kit/TouchButton.h"

#include <QFrame>
#include <QPainter>

ToolBar::ToolBar(QWidget* parent) : TouchControl(parent) {
    createControls();
    setNoBackground(false);
}

// The buttons are the frame's children, so they are destroyed with it.
ToolBar::~ToolBar() {
    delete m_buttonFrame;
}

void ToolBar::createControls() {
    m_buttonFrame = new QFrame(this);
}

void ToolBar::render(QPainter& painter, QRect rect) {
    if (!m_noBackground)
        painter.fillRect(rect, m_barBrush);
}

void ToolBar::doLayout() {}

void ToolBar::childAdded(QObject*) {}

void ToolBar::onClickedScroll() {}

int ToolBar::pages() {
    return 1;
}

// With layoutNow false the caller can add several buttons and then call finishedAddingButtons
// once.
void ToolBar::addButton(TouchButton* button, bool layoutNow) {
    button->setParent(m_buttonFrame);
    m_buttons.append(button);
    connect(button, &TouchButton::checkedChanged, this, &ToolBar::onButtonChecked);
    if (layoutNow)
        finishedAddingButtons();
}

void ToolBar::finishedAddingButtons() {
    doLayout();
}

void ToolBar::setActiveButton(int index) {
    const QObjectList& children = m_buttonFrame->children();
    if (index < 0 || index >= children.size())
        return;
    if (auto* button = qobject_cast<TouchButton*>(children.at(index)))
        button->setChecked(true, true);
}

int ToolBar::getActiveButton() {
    const QObjectList& children = m_buttonFrame->children();
    for (int i = 0; i < children.size(); ++i) {
        auto* button = qobject_cast<TouchButton*>(children.at(i));
        if (button && button->isChecked())
            return i;
    }
    return -1;
}

void ToolBar::onButtonChecked(bool checked) {
    if (!checked)
        return;
    auto* checkedButton = qobject_cast<TouchButton*>(sender());
    if (!checkedButton || !checkedButton->autoExclusive())
        return;
    // Unchecking emits checkedChanged(false), which comes back to this slot and ends at its first
    // test.
    for (QObject* child : m_buttonFrame->children()) {
        auto* other = qobject_cast<TouchButton*>(child);
        if (other && other != checkedButton && other->autoExclusive())
            other->setChecked(false, true);
    }
}

void ToolBar::setShowScrollers(bool on) {
    m_showScrollers = on;
    doLayout();
}

// A value equal to the current margin changes nothing, so an offset from setOffsetRight stays:
// with margin 8 and right offset 20, setMarginX(8) keeps the 20 and setMarginX(10) makes it 10.
void ToolBar::setMarginX(int margin) {
    if (margin == m_marginX)
        return;
    m_marginX = m_offsetLeft = m_offsetRight = margin;
    doLayout();
}

void ToolBar::setOffsetRight(int offset) {
    if (offset == m_offsetRight)
        return;
    m_offsetRight = offset;
    doLayout();
}

void ToolBar::setMarginY(int margin) {
    if (margin == m_marginY)
        return;
    m_marginY = m_offsetTop = m_offsetBottom = margin;
    doLayout();
}

void ToolBar::setSpacingX(int spacing) {
    m_spacingX = spacing;
    doLayout();
}

void ToolBar::setSpacingY(int spacing) {
    m_spacingY = spacing;
    doLayout();
}

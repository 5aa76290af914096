/*
 * Adds a column of side buttons to the table picker and turns a press on one into a choice for the
 * pop-ups built on it. createControls builds the column once and tags each button with its number;
 * sideButton finds a button by that tag, and the setSideButton methods go through it. A click
 * reaches onSideButtonClicked, which records the number and, if the button is checked, hands it to
 * the virtual onSideButton, which here emits sideButtonClicked.
 */
#include "gui/controls/VirtualTableSelectKeypad.h"

#include "gui/controls/CustomQTable.h"
#include "gui/kit/Colors.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/ToolBox.h"
#include "gui/kit/TouchButton.h"

#include <QDebug>

namespace {
// The side column and its gap take this much of the table's width.
constexpr int kSideColumnReserve = 68;
} // namespace

// Each id becomes the button's tag, so the ids must stay unique and within 1 to kSideButtonCount,
// or sideButton cannot find the button.
const VirtualTableSelectKeypad::sSideButtonData VirtualTableSelectKeypad::sideButtonData[kSideButtonCount] = {
    {QStringLiteral("1"), Colors::mutualExclusiveButtonColor, Colors::black, 1, true},
    {QStringLiteral("2"), Colors::mutualExclusiveButtonColor, Colors::black, 2, true},
    {QStringLiteral("3"), Colors::mutualExclusiveButtonColor, Colors::black, 3, true},
    {QStringLiteral("4"), Colors::mutualExclusiveButtonColor, Colors::black, 4, false},
};

VirtualTableSelectKeypad::VirtualTableSelectKeypad(QWidget* parent, QSize size, bool embedded)
    : VirtualTableKeypad(parent, false, size, embedded) {
    m_iSelectedSideButton = -1;
    // Stays set: the pop-ups built on this one set their column widths themselves.
    setConstructing(true);
    // A virtual call in a constructor stops at the class being built, so this runs the
    // createControls below, not a further subclass's.
    createControls();
}

void VirtualTableSelectKeypad::createControls() {
    VirtualTableKeypad::createControls();
    // A repeated call still runs the base class's part but must not add a second column.
    if (m_pSideBox)
        return;
    m_pSideBox = new ToolBox(this);
    m_pSideBox->setColumns(1);
    m_pSideBox->setRows(kSideButtonCount);
    m_pSideBox->setSpacingX(4);
    m_pSideBox->setSpacingY(4);
    m_pSideBox->setNoBackground(true);
    for (const sSideButtonData& row : sideButtonData) {
        auto* side = new TouchButton(this);
        side->setText(row.caption);
        side->setBackColor(row.backColor);
        side->setTextColor(row.textColor);
        side->setTag(row.id);
        side->setEnabled(row.enabled);
        side->setCheckable(true);
        side->setAutoExclusive(true);
        side->setBorderStyle(TouchButton::Flat);
        side->setDrawOuterBorderLines(false);
        m_pSideBox->addButton(side, false);
        // A button that starts disabled, here number 4, is connected later by
        // setSideButtonEnabledState.
        if (row.enabled)
            connect(side, &TouchButton::clicked, this, &VirtualTableSelectKeypad::onSideButtonClicked);
    }
    m_pSideBox->finishedAddingButtons();
    const int s = shadowSize();
    m_pSideBox->setGeometry(s + 192, titleBar()->geometry().bottom() + s, kSideBoxWidth, kSideBoxHeight);
}

void VirtualTableSelectKeypad::setTableGeometry() {
    if (!table())
        return;
    const int s = shadowSize();
    const QRect client = clientRect();
    // With a client width of 2 * s + 260 the table is 192 wide and ends at s + 192, where
    // createControls puts the side column.
    const QRect area(s, 5 * s + 60, client.width() - 2 * s - kSideColumnReserve, client.height() - 6 * s - 124);
    table()->setGeometry(area);
    // Pop-ups that keep a table per side button show them all in the same place.
    for (CustomQTable* other : findChildren<CustomQTable*>(Qt::FindDirectChildrenOnly))
        other->setGeometry(area);
}

// Matches the tag, not the position in the box. The result is null for a number outside 1 to 4 and
// while the column is not built, so callers must test it.
TouchButton* VirtualTableSelectKeypad::sideButton(int number) const {
    if (!m_pSideBox || number < 1 || number > kSideButtonCount)
        return nullptr;
    for (TouchButton* side : m_pSideBox->buttons()) {
        if (side->tag().toInt() == number)
            return side;
    }
    return nullptr;
}

void VirtualTableSelectKeypad::setSideButtonText(unsigned int number, QString text) {
    if (TouchButton* side = sideButton(int(number)))
        side->setText(text);
}

void VirtualTableSelectKeypad::setSideButtonVisibleState(unsigned int number, bool visible) {
    if (TouchButton* side = sideButton(int(number)))
        side->setVisible(visible);
}

void VirtualTableSelectKeypad::setSideButtonEnabledState(unsigned int number, bool enabled) {
    TouchButton* side = sideButton(int(number));
    if (!side)
        return;
    side->setEnabled(enabled);
    // Made again only when enabled, so a button is never connected twice.
    disconnect(side, &TouchButton::clicked, this, &VirtualTableSelectKeypad::onSideButtonClicked);
    if (enabled)
        connect(side, &TouchButton::clicked, this, &VirtualTableSelectKeypad::onSideButtonClicked);
}

void VirtualTableSelectKeypad::setSideButtonSelectedState(unsigned int number, bool checked) {
    TouchButton* side = sideButton(int(number));
    if (!side)
        return;
    side->setChecked(checked);
    m_iSelectedSideButton = int(number);
}

void VirtualTableSelectKeypad::onSideButtonClicked(bool bClicked) {
    auto* side = qobject_cast<TouchButton*>(sender());
    if (!side)
        return;
    // Recorded before the checked test, so selectedSideButton names the last button clicked even
    // when onSideButton is not reached.
    m_iSelectedSideButton = side->tag().toInt();
    if (!side->isChecked())
        return;
    qDebug().noquote() << QStringLiteral("side btn clicked %1").arg(bClicked ? "true" : "false");
    onSideButton(m_iSelectedSideButton);
}

void VirtualTableSelectKeypad::onSideButton(int number) {
    emit sideButtonClicked(uint(number));
}

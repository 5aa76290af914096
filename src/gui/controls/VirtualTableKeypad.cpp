#include "gui/controls/VirtualTableKeypad.h"

#include "gui/controls/CustomQTable.h"
#include "gui/shell/AppSettings.h"
#include "gui/shell/Colors.h"
#include "gui/shell/TouchButton.h"

#include <QHeaderView>
#include <QLabel>
#include <algorithm>

namespace {
constexpr int kPickerButtonSide = 60;
constexpr int kPickerButtonPitch = 64;
} // namespace

const VirtualTableKeypad::sButtonData VirtualTableKeypad::buttonData[kButtonCount] = {
    {QStringLiteral("Up"), Colors::subMenuButtonColor, UpButton, true, QStringLiteral("San Serif")},
    {QString(), Colors::Keypad::digit, BlankButton, false, QStringLiteral("San Serif")},
    {QStringLiteral("Down"), Colors::subMenuButtonColor, DownButton, true, QStringLiteral("San Serif")},
    {QStringLiteral("Apply"), Colors::Keypad::action, ApplyButton, true, QStringLiteral("San Serif")},
};

VirtualTableKeypad::VirtualTableKeypad(QWidget* parent) : VirtualKeypadBase(parent, true) {
    resize(kPickerWidth, kPickerHeight);
    createControls();
    hide();
}

void VirtualTableKeypad::createControls() {
    if (!titleBar() || m_pTable)
        return;
    m_pTable = new CustomQTable(0, 1, this);
    m_pTable->horizontalHeader()->hide();
    createButtons();
    doLayout();
}

void VirtualTableKeypad::createButtons() {
    const int s = shadowSize();
    const int top = clientRect().height() - kPickerButtonSide - s;
    int left = s;
    for (int i = 0; i < kButtonCount; ++i, left += kPickerButtonPitch) {
        if (i < m_buttons.size())
            continue; // built before
        const sButtonData& row = buttonData[i];
        auto* button = new TouchButton(this);
        button->setGeometry(left, top, kPickerButtonSide, kPickerButtonSide);
        button->setText(row.caption);
        button->setBackColor(row.color);
        button->setTag(row.id);
        button->setEnabled(row.enabled);
        QFont font = AppSettings::fontValue(QStringLiteral("TablePopup/TextButtonFont"));
        font.setFamily(row.fontFamily);
        button->titleBar()->setFont(font);
        if (row.id == UpButton || row.id == DownButton)
            connect(button, &TouchButton::clicked, this, &VirtualTableKeypad::onUpDownButtonClicked);
        else if (row.id == ApplyButton)
            connect(button, &TouchButton::clicked, this, &VirtualTableKeypad::onAcceptButtonClicked);
        m_buttons.append(button);
    }
}

QRect VirtualTableKeypad::tableArea(int rightReserve) const {
    const int s = shadowSize();
    const int top = contentTop() + s;
    const int bottom = clientRect().height() - kPickerButtonSide - 2 * s;
    return QRect(s, top, clientRect().width() - 2 * s - rightReserve, bottom - top);
}

void VirtualTableKeypad::doLayout() {
    if (!m_pTable)
        return;
    layoutHeader(width());
    const QRect area = tableArea(0);
    m_pTable->setGeometry(area);
    m_pTable->setColumnWidth(0, area.width() - m_pTable->verticalHeader()->width());
}

TouchButton* VirtualTableKeypad::button(int id) const {
    for (TouchButton* b : m_buttons) {
        if (b->tag().toInt() == id)
            return b;
    }
    return nullptr;
}

void VirtualTableKeypad::onUpDownButtonClicked(bool) {
    auto* pressed = qobject_cast<TouchButton*>(sender());
    CustomQTable* shown = currentTable();
    if (!pressed || !shown || shown->rowCount() == 0)
        return;
    const int step = pressed->tag().toInt() == UpButton ? -1 : 1;
    const int row = std::clamp(shown->currentRow() + step, 0, shown->rowCount() - 1);
    shown->setCurrentCell(row, 0);
}

void VirtualTableKeypad::onAcceptButtonClicked(bool) {
    CustomQTable* shown = currentTable();
    const QTableWidgetItem* chosen = shown ? shown->item(shown->currentRow(), 0) : nullptr;
    if (!chosen)
        return;
    emit valueReady(chosen->data(Qt::UserRole));
    hide();
}

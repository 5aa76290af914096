#include "gui/controls/VirtualTableSelectKeypad.h"

#include "gui/controls/CustomQTable.h"
#include "gui/shell/Colors.h"
#include "gui/shell/ToolBox.h"
#include "gui/shell/TouchButton.h"

const VirtualTableSelectKeypad::sSideButtonData VirtualTableSelectKeypad::sideButtonData[kSideButtonCount] = {
    {QStringLiteral("1"), Colors::mutualExclusiveButtonColor, Colors::black, 1, true},
    {QStringLiteral("2"), Colors::mutualExclusiveButtonColor, Colors::black, 2, true},
    {QStringLiteral("3"), Colors::mutualExclusiveButtonColor, Colors::black, 3, true},
    {QStringLiteral("4"), Colors::mutualExclusiveButtonColor, Colors::black, 4, false},
};

VirtualTableSelectKeypad::VirtualTableSelectKeypad(QWidget* parent) : VirtualTableKeypad(parent) {
    resize(kPickerWidth + kSideBoxWidth + shadowSize(), kPickerHeight);
    createControls();
    doLayout();
}

void VirtualTableSelectKeypad::createControls() {
    VirtualTableKeypad::createControls();
    if (!table() || m_pSideBox)
        return;
    m_pSideBox = new ToolBox(this);
    m_pSideBox->setColumns(1);
    m_pSideBox->setRows(kSideButtonCount);
    m_pSideBox->setSpacingY(4);
    for (const sSideButtonData& row : sideButtonData) {
        auto* button = new TouchButton(nullptr);
        button->setText(row.caption);
        button->setBackColor(row.backColor);
        button->setTextColor(row.textColor);
        button->setTag(row.id);
        button->setEnabled(row.enabled);
        button->setCheckable(true);
        button->setAutoExclusive(true);
        m_pSideBox->addButton(button, false);
        // A disabled button stays unconnected until a pop-up enables it for a table of its own.
        if (row.enabled)
            connect(button, &TouchButton::clicked, this, &VirtualTableSelectKeypad::onSideButtonClicked);
    }
    m_pSideBox->finishedAddingButtons();
}

void VirtualTableSelectKeypad::doLayout() {
    VirtualTableKeypad::doLayout();
    if (!m_pSideBox)
        return;
    const QRect area = tableArea(kSideBoxWidth + shadowSize());
    table()->setGeometry(area);
    for (CustomQTable* other : findChildren<CustomQTable*>(Qt::FindDirectChildrenOnly))
        other->setGeometry(area);
    m_pSideBox->setGeometry(area.right() + 1 + shadowSize(), area.top(), kSideBoxWidth, kSideBoxHeight);
}

TouchButton* VirtualTableSelectKeypad::sideButton(int id) const {
    if (!m_pSideBox)
        return nullptr;
    for (TouchButton* button : m_pSideBox->buttons()) {
        if (button->tag().toInt() == id)
            return button;
    }
    return nullptr;
}

void VirtualTableSelectKeypad::onSideButtonClicked(bool) {
    if (auto* button = qobject_cast<TouchButton*>(sender()))
        onSideButton(button->tag().toInt());
}

void VirtualTableSelectKeypad::onSideButton(int id) {
    emit sideButtonSelected(id);
}

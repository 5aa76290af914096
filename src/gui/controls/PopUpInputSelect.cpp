#include "gui/controls/PopUpInputSelect.h"

const QString PopUpInputSelect::sksTitle = QStringLiteral("Select the source to map to\n");

PopUpInputSelect::PopUpInputSelect(QWidget* parent) : VirtualTableKeypad(parent, false, QSize(1, 0), false) {
    setTitle(sksTitle + QStringLiteral("Button 1"));
}

void PopUpInputSelect::updateButtonDisplay(int button) {
    // The first title reads "Button 1", every later one "Button :n".
    setTitle(sksTitle + QStringLiteral("Button :") + QString::number(button));
}

#include "gui/controls/PopUpMapSelect.h"

const QString PopUpMapSelect::sksSourceTitle = QStringLiteral("Select the source to\n map to\n");
const QString PopUpMapSelect::sksFillTitle = QStringLiteral("Select the linear key fill\nto map to\n");

PopUpMapSelect::PopUpMapSelect(QWidget* parent) : VirtualTableSelectKeypad(parent, QSize(1, 0), false) {}

void PopUpMapSelect::updateButtonDisplay(int button) {
    // Buttons 61, 62 and 71 are the M/E buttons of the bus.
    if (button == 61 || button == 62 || button == 71)
        m_sButtonText = QStringLiteral("Button : M/E");
    else
        m_sButtonText = QStringLiteral("Button : ") + QString::number(button);
    setKeypadTitle(m_bSource);
}

void PopUpMapSelect::setKeypadTitle(bool source) {
    m_bSource = source;
    setTitle((source ? sksSourceTitle : sksFillTitle) + m_sButtonText);
}

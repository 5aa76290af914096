#pragma once

#include "gui/controls/VirtualTableSelectKeypad.h"

// Chooses the source, or the linear key fill, mapped to a bus button.
class PopUpMapSelect : public VirtualTableSelectKeypad {
    Q_OBJECT

public:
    static const QString sksSourceTitle;
    static const QString sksFillTitle;

    explicit PopUpMapSelect(QWidget* parent);

    void updateButtonDisplay(int button);
    void setKeypadTitle(bool source);
    QString buttonText() const { return m_sButtonText; }

private:
    QString m_sButtonText = QStringLiteral("1");
    bool m_bSource = true;
};

#pragma once

#include <QDialog>

class IGuiControlInterface;
class QComboBox;
class QLabel;
class QPushButton;

// The form of the send-value dialog: device, property and value boxes and a Send button at fixed places.
class Ui_SendValueDlgClass {
public:
    QLabel* label_3 = nullptr;
    QComboBox* cbDevice = nullptr;
    QLabel* label = nullptr;
    QComboBox* cbName = nullptr;
    QLabel* label_2 = nullptr;
    QComboBox* cbValue = nullptr;
    QPushButton* btnSend = nullptr;

    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);
};

// A developer's dialog: type a device, a property and a value and hand them to a receiver as a frame value change,
// as if the controller had reported them. No page opens it.
class SendValueDlg : public QDialog {
    Q_OBJECT

public:
    explicit SendValueDlg(QWidget* parent);

    // The class gives no receiver of its own; whoever opens the dialog hands one here.
    void setReceiver(IGuiControlInterface* receiver) { m_pReceiver = receiver; }
    Ui_SendValueDlgClass& form() { return m_ui; }

public slots:
    // Keeps what was sent at the top of each box's list and hands the triple (the value as a number, 0 when it is
    // not one) to the receiver; without a receiver nothing happens. The dialog stays open.
    void onClick();

private:
    Ui_SendValueDlgClass m_ui;
    IGuiControlInterface* m_pReceiver = nullptr;
};

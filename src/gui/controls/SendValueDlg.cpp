/*
 * Shows three editable boxes and a button, and on a press passes their texts to the receiver as
 * one frame value change. The form class creates the widgets as children of the dialog, so Qt
 * frees them along with it. The dialog class then connects the button and makes the boxes
 * editable. The receiver is only pointed to and never deleted here, so it has to outlive its use
 * by the dialog.
 */
#include "gui/controls/SendValueDlg.h"

#include "foundation/GuiControl.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFont>
#include <QLabel>
#include <QMetaObject>
#include <QPushButton>

namespace {

QLabel* sendValueLabel(QDialog* dialog, const char* name, QRect where) {
    auto* label = new QLabel(dialog);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(where);
    QFont font = label->font();
    font.setBold(true);
    font.setWeight(QFont::Bold);
    label->setFont(font);
    label->setAlignment(Qt::AlignLeft | Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QComboBox* sendValueBox(QDialog* dialog, const char* name, QRect where) {
    auto* box = new QComboBox(dialog);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(where);
    return box;
}

} // namespace

void Ui_SendValueDlgClass::setupUi(QDialog* dialog) {
    // A name the caller has already given the dialog is kept.
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("SendValueDlgClass"));
    dialog->resize(403, 186);
    label_3 = sendValueLabel(dialog, "label_3", QRect(20, 10, 51, 31));
    cbDevice = sendValueBox(dialog, "cbDevice", QRect(90, 10, 291, 23));
    label = sendValueLabel(dialog, "label", QRect(7, 50, 71, 31));
    cbName = sendValueBox(dialog, "cbName", QRect(90, 50, 291, 23));
    label_2 = sendValueLabel(dialog, "label_2", QRect(20, 90, 51, 31));
    cbValue = sendValueBox(dialog, "cbValue", QRect(90, 100, 291, 23));
    btnSend = new QPushButton(dialog);
    btnSend->setObjectName(QStringLiteral("btnSend"));
    btnSend->setGeometry(QRect(160, 140, 111, 31));
    // Runs after all the widgets are created, because it uses the label and button pointers
    // without checking them.
    retranslateUi(dialog);
    // Connects only slots named in Qt's on_object_signal pattern. onClick is not named that way,
    // which is why the constructor connects it explicitly.
    QMetaObject::connectSlotsByName(dialog);
}

void Ui_SendValueDlgClass::retranslateUi(QDialog* dialog) {
    dialog->setWindowTitle(QCoreApplication::translate("SendValueDlgClass", "Send Value"));
    label_3->setText(QCoreApplication::translate("SendValueDlgClass", "Device"));
    label->setText(QCoreApplication::translate("SendValueDlgClass", "Property"));
    label_2->setText(QCoreApplication::translate("SendValueDlgClass", "Value"));
    btnSend->setText(QCoreApplication::translate("SendValueDlgClass", "Send"));
}

SendValueDlg::SendValueDlg(QWidget* parent) : QDialog(parent) {
    // Has to come first: the connection and the loop below use the widgets it creates.
    m_ui.setupUi(this);
    connect(m_ui.btnSend, &QPushButton::clicked, this, &SendValueDlg::onClick);
    setWindowFlags(Qt::Dialog);
    for (QComboBox* box : {m_ui.cbDevice, m_ui.cbName, m_ui.cbValue}) {
        box->setEditable(true);
        box->setDuplicatesEnabled(false);
    }
}

void SendValueDlg::onClick() {
    if (m_pReceiver == nullptr)
        return;
    // The typed texts are taken first: adding to a list can move an editable box's current entry.
    const QString device = m_ui.cbDevice->currentText();
    const QString property = m_ui.cbName->currentText();
    const QString valueText = m_ui.cbValue->currentText();
    // Inserting at index 0 puts the newest text on top: after sending 5 and then 7, 7 stands above
    // 5.
    m_ui.cbDevice->insertItem(0, device);
    m_ui.cbName->insertItem(0, property);
    m_ui.cbValue->insertItem(0, valueText);
    // Only whole numbers convert: "12" is sent as 12 and "1.5" as 0, while the box's list keeps
    // the text as typed.
    m_pReceiver->FrameValueChanged(device, property, QVariant(valueText.toInt()));
}

// The send-value dialog hands typed triples to its receiver; the pop-up bar is a vertical tool bar.

#include "foundation/GuiControl.h"
#include "gui/controls/PopUpBar.h"
#include "gui/controls/SendValueDlg.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "support/GuiApplication.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace {

// Builds the application object in its constructor, which gtest runs before each test body,
// because Qt needs one before a widget is created.
class SendValueDialog : public testing::Test {
protected:
    SendValueDialog() { ensureGuiApplication(); }
};

// Records the triples in arrival order, so that a test can tell the first send from the second by
// index.
class SendValueReceiver : public IGuiControlInterface {
public:
    void FrameValueChanged(QString device, QString property, QVariant value) override {
        received.emplace_back(device, property, value);
    }
    std::vector<std::tuple<QString, QString, QVariant>> received;
};

// Clears first because key clicks insert into the text already there: typing "fast" after "30"
// would otherwise leave a mix of both.
void sendValueType(QComboBox* box, const QString& text) {
    box->lineEdit()->clear();
    QTest::keyClicks(box->lineEdit(), text);
}

TEST_F(SendValueDialog, formHasItsControlsAtTheirPlaces) {
    SendValueDlg dialog(nullptr);
    EXPECT_EQ(dialog.windowTitle(), "Send Value");
    EXPECT_EQ(dialog.objectName(), "SendValueDlgClass");
    EXPECT_EQ(dialog.size(), QSize(403, 186));
    struct SendValueControl {
        const char* name;
        QRect where;
        const char* text;
    };
    // The text is null for the combo boxes, for which the loop tests the editing flags instead.
    const SendValueControl controls[] = {
        {"label_3", {20, 10, 51, 31}, "Device"}, {"cbDevice", {90, 10, 291, 23}, nullptr},
        {"label", {7, 50, 71, 31}, "Property"},  {"cbName", {90, 50, 291, 23}, nullptr},
        {"label_2", {20, 90, 51, 31}, "Value"},  {"cbValue", {90, 100, 291, 23}, nullptr},
        {"btnSend", {160, 140, 111, 31}, "Send"},
    };
    for (const SendValueControl& c : controls) {
        auto* widget = dialog.findChild<QWidget*>(QString::fromLatin1(c.name));
        // Ends the test on a missing control, since the next line dereferences the pointer.
        ASSERT_NE(widget, nullptr) << c.name;
        EXPECT_EQ(widget->geometry(), c.where) << c.name;
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            EXPECT_EQ(label->text(), c.text);
            EXPECT_TRUE(label->font().bold());
            EXPECT_EQ(int(label->alignment()), 131) << c.name;
        } else if (auto* box = qobject_cast<QComboBox*>(widget)) {
            EXPECT_TRUE(box->isEditable()) << c.name;
            EXPECT_FALSE(box->duplicatesEnabled()) << c.name;
        }
    }
}

TEST_F(SendValueDialog, sendHandsTheTripleOnAndKeepsAHistory) {
    SendValueDlg dialog(nullptr);
    Ui_SendValueDlgClass& ui = dialog.form();
    sendValueType(ui.cbDevice, "1");
    sendValueType(ui.cbName, "TR_Rate");
    sendValueType(ui.cbValue, "30");
    QTest::mouseClick(ui.btnSend, Qt::LeftButton);
    EXPECT_EQ(ui.cbDevice->count(), 0) << "no receiver: nothing sent, nothing kept";

    SendValueReceiver receiver;
    dialog.setReceiver(&receiver);
    // The click without a receiver left the typed text in the boxes, so this one sends the same
    // triple without typing it again.
    QTest::mouseClick(ui.btnSend, Qt::LeftButton);
    sendValueType(ui.cbValue, "fast");
    QTest::mouseClick(ui.btnSend, Qt::LeftButton);
    ASSERT_EQ(receiver.received.size(), 2u);
    EXPECT_EQ(std::get<0>(receiver.received[0]), "1");
    EXPECT_EQ(std::get<1>(receiver.received[0]), "TR_Rate");
    EXPECT_EQ(std::get<2>(receiver.received[0]), QVariant(30));
    EXPECT_EQ(std::get<2>(receiver.received[1]), QVariant(0)) << "not a number: 0";
    // The newest entry stands at index 0, and the history keeps the text as typed: "fast" is
    // listed although 0 was sent for it.
    EXPECT_EQ(ui.cbValue->itemText(0), "fast");
    EXPECT_EQ(ui.cbValue->itemText(1), "30");
}

TEST_F(SendValueDialog, popUpBarIsAVerticalToolBar) {
    // Declared before the bar so that the bar is destroyed first and leaves the parent's children;
    // in the other order the parent would delete an object on the stack.
    QWidget parent;
    PopUpBar bar(&parent);
    EXPECT_NE(qobject_cast<VerticalToolBar*>(&bar), nullptr);
    EXPECT_EQ(bar.parentWidget(), &parent);
}

} // namespace

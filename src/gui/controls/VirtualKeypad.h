#pragma once

#include "gui/controls/VirtualButtonKeypad.h"

#include <QStringList>
#include <QVariant>

// The numeric pop-up keypad: digits, sign, decimal point, backspace, clear, undo, trim up and down, enter and an
// optional default-value key. Enter delivers the typed value to be set, the trim keys deliver it to be added or
// subtracted.
class VirtualKeypad : public VirtualButtonKeypad {
    Q_OBJECT

public:
    enum Buttons {
        Key0 = 0,
        Key1,
        Key2,
        Key3,
        Key4,
        Key5,
        Key6,
        Key7,
        Key8,
        Key9,
        Backspace = 10,
        TrimPlus = 11,
        TrimMinus = 12,
        Clear = 13,
        DecimalPoint = 14,
        PlusMinus = 17,
        Undo = 18,
        Enter = 19,
        DefaultValue = 21,
        Blank = 22,
    };
    Q_ENUM(Buttons)
    enum ValueUsage { Set = 0, Add = 1, Subtract = 2 };
    Q_ENUM(ValueUsage)

    struct sCaptionData {
        QString caption;
        int id;
        bool enabled;
    };
    static const sCaptionData ButtonData[kButtonCount];

    VirtualKeypad(QWidget* parent, bool titleOnly);

    void createControls() override;
    void doLayout() override;

    void setDefaultValueState(bool on);
    void setTrimAndInvertState(bool on);
    void setInvertState(bool on);
    void setMinMaxDefaultValue(QVariant minimum, QVariant maximum, QVariant defaultValue);
    void setValue(QVariant value);
    QString text() const { return m_sText; }
    void addUndo(QString text);
    const QStringList& undoList() const { return m_undo; }
    bool lastKeyWasTrim() const { return m_bLastKeyTrim; }
    void show();

    void updateKeypad(VirtualKeypad::Buttons key);

public slots:
    void onKeypadButtonClicked();
    // A key of the panel's keypad, as its property value names it (the key's number).
    void onExternalKeypadButtonClicked(QString device, QString value);

signals:
    void valueReady(QVariant* value, VirtualKeypad::ValueUsage valueUsage);

private:
    bool isFloatingPoint() const;
    void showText(const QString& text);
    void deliver(ValueUsage usage);

    QString m_sText = QStringLiteral("0");
    QVariant m_value;
    QVariant m_minimum;
    QVariant m_maximum;
    QVariant m_default;
    QStringList m_undo;
    bool m_bDefaultValueState = false;
    bool m_bLastKeyTrim = false;
};

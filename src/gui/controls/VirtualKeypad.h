#pragma once

#include "gui/controls/VirtualButtonKeypad.h"

#include <QStringList>
#include <QVariant>

class QKeyEvent;

// The numeric pop-up keypad: digits, sign, decimal point, backspace, clear, undo, trim up and down, enter and an
// optional default-value key. Enter and Undo deliver the value to be set, the trim keys deliver it to be added or
// subtracted. The number is edited as the indicator's text.
class VirtualKeypad : public VirtualButtonKeypad {
    Q_OBJECT

public:
    enum Buttons {
        Zero = 0,
        One = 1,
        Two = 2,
        Three = 3,
        Four = 4,
        Five = 5,
        Six = 6,
        Seven = 7,
        Eight = 8,
        Nine = 9,
        Backspace = 10,
        TrimPlus = 11,
        TrimMinus = 12,
        Clear = 13,
        Period = 14,
        Close = 15,
        Cancel = 16,
        Invert = 17,
        Undo = 18,
        Enter = 19,
        TC = 20,
        Default = 21,
        None = 22,
        // The knob bar's names for the same keys.
        Key0 = Zero,
        Key1 = One,
        Key2 = Two,
        Key3 = Three,
        Key4 = Four,
        Key5 = Five,
        Key6 = Six,
        Key7 = Seven,
        Key8 = Eight,
        Key9 = Nine,
        DecimalPoint = Period,
        PlusMinus = Invert,
        DefaultValue = Default,
        Blank = None,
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
    // What the keypad says when it refuses an entry.
    static const QString sksWholeNumberMessage;
    static const QString sksWholeNumberTitle;
    static const QString sksNoSignMessage;
    static const QString sksNoSignTitle;

    // embedded false: a pop-up of its own beside the knob bar; true: a plain child of the page.
    VirtualKeypad(QWidget* parent, bool embedded);

    void createControls() override;

    void setMinMaxValue(QVariant minimum, QVariant maximum);
    void setMinMaxDefaultValue(QVariant minimum, QVariant maximum, QVariant defaultValue);
    void setDefaultValue(QVariant defaultValue);
    void setDefaultValueState(bool on);
    void setTrimAndInvertState(bool on);
    void setInvertState(bool on);
    QString text() const { return indicatorText(); }
    QVariant minimum() const { return m_minimum; }
    QVariant maximum() const { return m_maximum; }
    // Whether the last key was a trim key: the owner then keeps the trim amount on show.
    bool lastKeyWasTrim() const { return m_bTrim; }
    bool entryStarted() const { return m_bEntryStarted; }
    // Whether the indicator shows what the operator keyed and has not yet had sent: an owner whose value changes
    // meanwhile leaves it alone, so that Enter sends what was typed.
    bool typing() const { return m_bTyping; }
    // Whether the value being reported is Undo's, the value shown before put back, rather than an entry.
    bool undoing() const { return m_bUndoing; }
    // The next key starts a new entry from the shown value, as on opening.
    void restartEntry();
    // Until a key types, nothing is shown and nothing is there to send: Enter and the trim keys report nothing.
    void showNoValue() override;
    void setValue(QVariant value) override;
    bool showsNoValue() const { return m_bNoValue; }

    virtual void updateKeypad(VirtualKeypad::Buttons key);
    void HandleENTERBtn();

public slots:
    virtual void onKeypadButtonClicked(bool checked = false);
    // A key of the panel's keypad: `kind` names it ("Number" with the digit in `value`, "Enter", "Clear", ...).
    void onExternalKeypadButtonClicked(QString kind, QString value);

signals:
    void valueReady(QVariant* value, VirtualKeypad::ValueUsage valueUsage);

protected:
    void onShow() override;
    void onHide() override;
    void keyPressEvent(QKeyEvent* event) override;
    // Enables and connects, or disables and disconnects, a key; a key is connected at most once.
    void setKeyState(TouchButton* key, bool on);
    // Disables a key, empties its caption or not, and removes every connection of its signals.
    static void retireKey(TouchButton* key, bool emptyCaption);
    // The message window's error severity, which a control cannot name: a refused entry shows its message so.
    static constexpr int kErrorSeverity = 13;
    void setEntryStarted(bool on) { m_bEntryStarted = on; }
    void setTrim(bool on) { m_bTrim = on; }
    bool allowsDecimalPoint() const;
    bool wholeNumbersOnly() const;
    // A fraction, or a point without a digit, on a whole-number value: shows the keypad's message and answers true,
    // and nothing is reported.
    bool refusesEntry(const QString& text) const;

private:
    void report(ValueUsage usage, const QString& text);
    // The first digit or point of a new number empties the text, keeping a sign chosen before it.
    void startEntry(QString& text);
    // A key that edits the number: the indicator now shows the operator's entry, a value once it shows a number.
    void beginTyping();

    bool m_bEntryStarted = false;
    bool m_bSignChosen = false;
    bool m_bTrim = false;
    bool m_bTyping = false;
    bool m_bUndoing = false;
    bool m_bNoValue = false;
    QVariant m_maximum;
    QVariant m_minimum;
    QVariant m_default;
    QVariant m_result;
};

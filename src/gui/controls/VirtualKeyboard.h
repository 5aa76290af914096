#pragma once

#include "gui/kit/TouchControl.h"

#include <QBrush>
#include <QColor>
#include <QList>
#include <QString>

class QKeyEvent;
class TitleBar;
class TouchButton;

// The one on-screen keyboard of the GUI: 56 keys in five rows, a title line, the text typed so far and a
// "Clear\nText" button. A page opens it with a title and its own caller tag, and declares the item it opens it for
// (`setOpenedFor`, before `setTitleAndShow`); Enter hides it and reports the caller tag and the trimmed text to every
// connected page, and each page acts only on its own tag. An Enter on an item's value as it reads now reports
// nothing: it changed nothing. While nothing is typed it shows a new value of its item
// (renamed elsewhere), and when its item goes or the page's selection leaves it, it closes with nothing reported.
class VirtualKeyboard : public TouchControl {
    Q_OBJECT

public:
    struct sKeyData {
        QString lower;
        QString upper;
        QColor color;
        double width; // key units
        double gap;   // key units after the key
        bool newRow;
        char insertLower; // 0: the caption is typed
        char insertUpper;
        bool textKey; // a function key, captioned in the text-button font
        bool namesExcluded;
    };
    static constexpr int kKeyCount = 56;
    static const sKeyData keyData[kKeyCount];
    static constexpr int kKeyUnit = 46;
    static constexpr int kFirstKeyX = 18;
    static constexpr int kFirstKeyY = 120;

    static constexpr int _width = 720;
    static constexpr int _height = 404;
    static constexpr int _shadowSize = 16;
    static constexpr int _titleHeight = 36;

    static const QString sksEmptyNameMessage;
    static const QString sksEmptyNameTitle;
    // The separators of the frame's messages: a text that some message carries between two of them refuses both.
    static const QString sksFieldSeparators;

    // The characters the message carrying the text holds: any, or only 8-bit (Latin-1) ones.
    enum class Carried { AnyCharacter, Latin1 };

    // The keyboard, made on first use on the touch-screen window.
    static VirtualKeyboard* instance();

    explicit VirtualKeyboard(QWidget* parent);
    ~VirtualKeyboard() override;

    // maxLength -1: 64 characters and the title alone; otherwise the title tells the limit. Characters are counted,
    // kept and removed whole, as shown; a longer text the page put in shows cut to the limit, as Enter sends it.
    // `separators`: those the message carrying the text joins its fields with, which a physical key may not type
    // into it; nor may it type a character the message does not carry.
    void setTitleAndShow(QString title, QString caller, int maxLength, bool nameOnly,
                         const QString& separators = sksFieldSeparators, Carried carried = Carried::AnyCharacter);
    // On also shifts; off leaves the shift state as it is.
    void setCapsOnly(bool on);
    bool isShifted() const { return m_bShifted; }
    void setNameOnlyFlag(bool on) { m_bNameOnly = on; }
    bool getNameOnlyFlag() const { return m_bNameOnly; }
    void setButtonsText();
    void HandleENTERBtn();

    QString text() const;
    QString title() const;
    QString caller() const { return m_sCaller; }
    QString separators() const { return m_sSeparators; }
    int maxLength() const { return m_uMaxLength; }
    const QList<TouchButton*>& keys() const { return m_keys; }
    TouchButton* clearTextButton() const { return m_pClearText; }
    TitleBar* titleLine() const { return m_pTitle; }
    TitleBar* textDisplay() const { return m_pText; }

    void createControls() override;
    void doLayout() override;
    void render(QPainter& painter, QRect rect) override;
    void onShow() override;
    void onHide() override;
    // The one keyboard is closed by the page base's own hiding, which a template page leaves out.
    bool closesWithPage() const override { return false; }

signals:
    void valueReady(QString caller, QString value);

public slots:
    void onButtonClicked();
    void onClearTextButtonClicked(bool bClicked = false);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void followOpenedItem(const std::optional<QVariant>& shown) override;

private:
    void appendText(const QString& typed);
    // The operator's change of the text, which ends following the item's name.
    void setTypedText(const QString& text);
    // A physical key whose text the on-screen keys keep out: one that types no printable character and the
    // separators of the message that carries the text always, the keys left out of names in name-only mode.
    bool refusesTyped(const QString& typed) const;
    void removeLastCharacter();

    static VirtualKeyboard* _instance;

    TitleBar* m_pTitle = nullptr;
    TitleBar* m_pText = nullptr;
    TouchButton* m_pClearText = nullptr;
    QList<TouchButton*> m_keys;
    bool m_bShifted = true;
    bool m_bCapsOnly = false;
    bool m_bNameOnly = true;
    quint16 m_uMaxLength = 64;
    QString m_sCaller;
    QString m_sSeparators = sksFieldSeparators;
    Carried m_eCarried = Carried::AnyCharacter;
    bool m_bTextTyped = false;
    // The item's value when last read: a different one is a change made elsewhere, which an untyped text follows.
    QVariant m_itemValue;
    QBrush m_titleBrush;
    QBrush m_bodyBrush;
};

#pragma once

#include "gui/controls/VirtualKeypadBase.h"

#include <QColor>
#include <QList>
#include <QString>

class TouchButton;

// The on-screen keyboard: 56 keys in five rows laid out from the key table, with a shift state, a name-only mode
// that disables the characters names may not hold, and a caps-only mode without the "Caps Lock" key.
class VirtualKeyboard : public VirtualKeypadBase {
    Q_OBJECT

public:
    struct sKeyData {
        QString lower;
        QString upper;
        QColor color;
        double width; // key units
        double gap;   // key units after the key
        bool newRow;
        char insertLower; // 0: the caption is inserted
        char insertUpper;
        bool textKey;
        bool namesExcluded;
    };
    static constexpr int kKeyCount = 56;
    static const sKeyData keyData[kKeyCount];
    static constexpr int kKeyUnit = 46;
    static constexpr int kFirstKeyX = 18;
    static constexpr int kFirstKeyY = 120;

    explicit VirtualKeyboard(QWidget* parent);

    // The one keyboard of the GUI, made hidden on first use as a child of the touch-screen window (made again if
    // that window has gone).
    static VirtualKeyboard* instance();

    void createControls() override;
    void doLayout() override;
    void setButtonsText(bool shifted);

    void setNameOnlyMode(bool on);
    void setCapsOnlyMode(bool on);
    void setMaxLength(int length) { m_iMaxLength = length; }
    void setText(const QString& text);
    QString text() const { return m_sText; }
    bool shifted() const { return m_bShifted; }
    const QList<TouchButton*>& keys() const { return m_keys; }

public slots:
    void onButtonClicked();

signals:
    // "Enter": the text typed.
    void textAccepted(QString text);

private:
    QList<TouchButton*> m_keys;
    QString m_sText;
    bool m_bShifted = false;
    bool m_bNameOnly = false;
    bool m_bCapsOnly = false;
    int m_iMaxLength = 32;
};

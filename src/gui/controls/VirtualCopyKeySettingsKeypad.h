#pragma once

#include "gui/controls/VirtualButtonKeypad.h"

#include "foundation/PanelTypes.h"

#include <QList>
#include <QString>
#include <QVariant>

// The pop-up that copies the settings of one keyer to others: the operator selects destination keyers on a key grid
// and presses Paste, which sends one copy command for the source keyer. Keys that cannot take the copy are
// disabled: the source (with the M/E lock also the same key of the other M/E), the keys of an M/E whose program
// feeds the source's cut or fill, and Paste while the selected keys' DVE assignments differ from the source's.
class VirtualCopyKeySettingsKeypad : public VirtualButtonKeypad {
    Q_OBJECT
    Q_PROPERTY(QVariant tag READ tag WRITE setTag)

public:
    // The grid numbers of the buttons that name each keyer, and of Paste.
    enum tag_eCopyKeyButton {
        COPY_KEY_NONE = 0,
        COPY_KEY_ME1_KEY1 = 2,
        COPY_KEY_ME1_KEY2 = 3,
        COPY_KEY_ME2_KEY1 = 6,
        COPY_KEY_ME2_KEY2 = 7,
        COPY_KEY_DSK = 10,
        COPY_KEY_PASTE = 20,
    };
    struct sCopyKeyData {
        tag_eCopyKeyButton code;
        const char* caption;
        BankEnum bank;
        int key;
        const char* device;
        // The same key of the other M/E, which follows it under the M/E lock.
        tag_eCopyKeyButton counterpart;
    };
    static constexpr int kCopyKeyCount = 5;
    static const sCopyKeyData copyKeyData[kCopyKeyCount];
    static const QString sksMismatchText;

    explicit VirtualCopyKeySettingsKeypad(QWidget* parent);

    QVariant tag() const { return m_tag; }
    void setTag(QVariant tag) { m_tag = tag; }

    void setMELockProperty(bool on) { m_bMELock = on; }
    void setCopyFromKey(QString name);
    void setCutFillSource(QString cut, QString fill);
    void restoreAllButtonState();
    void setVisible(bool visible) override;
    tag_eCopyKeyButton sourceKey() const { return m_eSourceKey; }

    void createControls() override;
    virtual void getBankAndKeyForButton(int code, BankEnum& bank, int& key);
    virtual void initButtonProp(TouchButton* button);
    virtual void disableKeyButton(tag_eCopyKeyButton code);
    virtual void enableKeyButton(tag_eCopyKeyButton code);
    virtual void resetAllButtons();
    virtual bool parseCopyKeyType(QString name, tag_eCopyKeyButton* code);
    virtual bool parseCutFillKeyType(QString source, tag_eCopyKeyButton* first, tag_eCopyKeyButton* second);
    virtual QString getKeyDevStr(tag_eCopyKeyButton code);
    virtual QString getDestKeyDevStr();

public slots:
    void onKeypadButtonClicked(bool on);
    void onPasteButtonClicked(bool checked);

private:
    static const sCopyKeyData* findKey(int code);
    TouchButton* buttonForCode(int code) const;
    // Whether the keyer's two outputs have DVE channels assigned, as the GUI cache tells.
    static QList<bool> dveAssignments(const sCopyKeyData& key);
    // Disables a key until the next restore.
    void blockKey(tag_eCopyKeyButton code);
    void checkPaste();

    bool m_bMELock = false;
    tag_eCopyKeyButton m_eSourceKey = COPY_KEY_NONE;
    // Every key this keypad disabled (the source, its counterpart, the keys fed by a program), which a restore
    // enables again.
    QList<tag_eCopyKeyButton> m_blockedKeys;
    QVariant m_tag;
    QString m_sTitleText;
};

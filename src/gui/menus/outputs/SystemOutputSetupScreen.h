#pragma once

#include "foundation/Enum.h"
#include "gui/controls/PopUpOutputFormat.h"
#include "gui/shell/MenuScreen.h"
#include "gui/shell/messages/MessageSeverity.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

class CustomQTable;
class Property;
class TitleBar;

// The reference and output setup page: reference input and output type, the system output format, output V-lock and
// the timing offsets of the reference output and of the SDI outputs, with a small status table. Built once by the
// System menu; its state follows the shell's cache through the window's output and reference signals.
class SystemOutputSetupScreen : public MenuScreen {
    Q_OBJECT

public:
    explicit SystemOutputSetupScreen(QWidget* parent);
    ~SystemOutputSetupScreen() override;

    static Enum* const m_sTimingEnum;
    // V-lock's "OnOff" (0 "Off", 1 "On"), built like the menu base's own.
    static Enum* const m_sOnOffEnum;
    static Enum* const m_sRefInputEnum;
    static Enum* const m_sRefOutputEnum;

    void createControls() override;
    void doLayout() override;
    void onShow() override;
    void takeControllerState() override;
    void slotFrameValueChanged(QString dev, QString propertyName, QString value) override;
    void onHorizToolBarClicked() override;
    void onHorizToolBarValueChanged(QVariant value) override;
    void onHorizButtonBarCheckChanged(bool checked) override;
    void onKnobButtonValueChanged(QVariant value) override;
    ButtonData* getHorizToolBarData(int* size) override;
    ButtonData* getHorizButtonBarData(int* size) override;

    // What tests and pictures read.
    CustomQTable* statusTable() const { return m_pStatusTable; }
    PopUpOutputFormat* formatPopup() const { return m_pFormatPopup; }
    const QList<Property*>& knobProperties() const { return m_properties; }
    int currentFormatIndex() const { return m_iCurrentFormatIndex; }

    static QString getLabelText_RefInfo();
    static QString getLabelText_VLockInfo();

public slots:
    virtual void onFormatAcceptButtonClicked(QVariant row);
    virtual void onMessageWindowButtonClick(eMessageWindowButton button);
    void slotOutputFormatChanged();
    void slotVidRefSettingChanged();
    void slotOutSettingChanged();

protected:
    virtual void createProperties();
    virtual void setUpHorizontalButtonBar();
    virtual void setUpHorizontalToolBar();
    virtual void setUpKnobsToolBar();
    virtual void setupOutputFormat();

private:
    void setupStatusTable();
    int getCurrentOutputIndex() const;
    void updateRefTimingMaxMins();
    void updateRefOutputBtnState();
    void updateInVRefTable();
    void updateOutVRefTable();
    void setRefHOffset(int offset);
    void setRefVOffset(int offset);
    bool buttonBarChecked(int position) const;
    void setStatusText(int row, const QString& text, QColor color);

    EnumValue m_timing;
    EnumValue m_refInput;
    EnumValue m_refOutput;
    EnumValue m_vLock;
    QList<Property*> m_properties;
    QPointer<PopUpOutputFormat> m_pFormatPopup;
    CustomQTable* m_pStatusTable = nullptr;
    TitleBar* m_pStatusTitle = nullptr;
    QStringList m_formatNames;
    int m_iCurrentFormatIndex = 0;
    // The format the open "Set Output Format" question names.
    int m_iAskedFormatIndex = -1;
};

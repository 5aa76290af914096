#pragma once

#include "foundation/Enum.h"
#include "gui/shell/MenuScreen.h"
#include "gui/shell/messages/MessageSeverity.h"

#include <QString>
#include <QVariant>

class CustomQTable;
class TitleBar;
class ToolBox;
class TouchButton;

// The test of the panel's analogue controls: the joystick's three axes and the three fader bars as the controller
// reports them, an Off/On enable per device (disabling asks first), the joystick's recentring, the calibration of
// each T-bar's top and bottom limit, and the four knobs' running values (those need no controller). The diagnostics
// page opens the test when it shows this page; leaving it closes the test exactly once per visit.
class SystemDiagTBarScreen : public MenuScreen {
    Q_OBJECT

public:
    explicit SystemDiagTBarScreen(QWidget* parent);
    ~SystemDiagTBarScreen() override;

    // The "Off"/"On" enumeration of the four enables, registered at program start under a name of its own.
    static Enum* const m_sOnOffEnum;

    CustomQTable* joystickTable() const { return m_pJoystickTable; }
    CustomQTable* tbarTable() const { return m_pTBarTable; }
    TitleBar* joystickTitle() const { return m_pJoystickTitle; }
    TitleBar* tbarTitle() const { return m_pTBarTitle; }
    ToolBox* limitToolBox() const { return m_pLimitToolBox; }
    TouchButton* recenterButton() const { return m_pRecenterButton; }
    TitleBar* knobLabel(int knob) const;
    int selectedDevice() const { return m_iSelectedDevice; }

    void createControls() override;
    void doLayout() override;
    void onShow() override;
    void onHide() override;
    ButtonData* getHorizToolBarData(int* size) override;

    void setupTables();
    void setupButtons();
    void setKnobDefaults();
    void setTBarLimitsState(int device, bool enabled);
    void setZRVTypeState();

public slots:
    void slotFrameValueChanged(QString dev, QString propertyName, QString value) override;
    void onHorizToolBarClicked() override;
    void onHorizToolBarValueChanged(QVariant value) override;
    void onKnobButtonValueChanged(QVariant value) override;
    virtual void onButtonClicked(bool checked);

private:
    // The tool-bar entry of a device (0 joystick, 1 to 3 the T-bars), or -1.
    static int entryOfDevice(int device);
    void showEntryMode(int device, int mode);
    void answerDisable(int device, eMessageWindowButton answer);

    EnumValue m_oJoystickMode;
    EnumValue m_oME1TBarMode;
    EnumValue m_oME2TBarMode;
    EnumValue m_oPGMTBarMode;
    EnumValue m_oCurrentMode;
    int m_iSelectedDevice = 4;
    // The T-bar and limit (1 top, 0 bottom) of the open calibration message.
    TitleBar* m_pJoystickTitle = nullptr;
    TitleBar* m_pTBarTitle = nullptr;
    CustomQTable* m_pJoystickTable = nullptr;
    CustomQTable* m_pTBarTable = nullptr;
    ToolBox* m_pLimitToolBox = nullptr;
    TouchButton* m_pRecenterButton = nullptr;
    TitleBar* m_pKnobLabels[4] = {};
    bool m_bLeaving = false;
};

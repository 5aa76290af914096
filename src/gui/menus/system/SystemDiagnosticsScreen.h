#pragma once

#include "foundation/Enum.h"
#include "foundation/SBCDataInterface.h"
#include "gui/menus/system/SystemDiagTBarScreen.h"
#include "gui/menus/system/SystemDiagTallyScreen.h"
#include "gui/shell/MenuScreen.h"
#include "gui/shell/messages/MessageSeverity.h"

#include <QPointer>
#include <QString>
#include <QVariant>

class CustomQTable;
class QGroupBox;
class TitleBar;
class ToolBox;

// The hub of the panel and frame hardware tests: its main bar leads to the T-bar, tally, error and log pages and
// starts the touch-screen calibration; the LED, button and display tests turn the bar into four test controls
// whose settings go out as "DG_LedTestMode" triples; the GPIO test shows eight GPO buttons and the four GPI levels.
// The page only exchanges "DG_" triples with the controller.
class SystemDiagnosticsScreen : public MenuScreen {
    Q_OBJECT

public:
    enum tag_eToolbarShown { TOOLBAR_MAIN = 0, TOOLBAR_LED_TESTS = 1, TOOLBAR_GPIO = 2 };

    explicit SystemDiagnosticsScreen(QWidget* parent);
    ~SystemDiagnosticsScreen() override;

    // The four test selections' enumerations, registered at program start.
    static Enum* const m_sLEDTestEnum;
    static Enum* const m_sBtnTestEnum;
    static Enum* const m_sBkLiteTestEnum;
    static Enum* const m_sPixelTestEnum;

    static QString getGPILabelText();
    static QString getGPOLabelText();
    static QString getGPOBtnLabelText();

    tag_eToolbarShown toolbarShown() const { return m_eToolbarShown; }
    bool gpioDisplayed() const { return m_bGPIODisplayed; }
    ToolBox* gpoToolBox() const { return m_pGPOToolBox; }
    CustomQTable* gpiTable() const { return m_pGPITable; }
    QGroupBox* gpoBox() const { return m_pGPOBox; }
    QGroupBox* gpiBox() const { return m_pGPIBox; }
    SystemDiagTallyScreen* tallyScreen() const { return m_pTallyScreen; }
    SystemDiagTBarScreen* tbarScreen() const { return m_pTBarScreen; }
    MenuScreen* errorScreen() const { return m_pErrorScreen; }
    MenuScreen* logScreen() const { return m_pLogScreen; }

    void createControls() override;
    void doLayout() override;
    void onHide() override;
    ButtonData* getHorizToolBarData(int* size) override;

    void showHorizontalToolBar(tag_eToolbarShown shown);
    void turnOffLEDTests();
    void setLEDConditionalTestStates();
    bool checkLEDTestState() const;
    void setupGPIO();
    void setGPIODisplayState(bool displayed);

signals:
    void signalScanCodeUpdate(QVariant value);

public slots:
    void slotFrameValueChanged(QString dev, QString propertyName, QString value) override;
    void onHorizToolBarClicked() override;
    void onHorizToolBarValueChanged(QVariant value) override;
    virtual void onGPOButtonClicked(bool checked);
    virtual void onMessageWindowButtonClick(tag_eMessageWindowButton button);
    virtual void slotEthernetSettingUpdated(eNICInfo info);
    virtual ButtonData* getActualHorizToolBarData(int* size);
    virtual void setUpHorizontalToolBar();

private:
    // Sets a selection to a member and shows it on its bar entry.
    void showSelection(EnumValue& selection, int entry, int member);
    void sendTestMode(const char* device, int value);
    void setEntryEnabled(int entry, bool enabled);

    EnumValue m_oLEDTest;
    EnumValue m_oBtnTest;
    EnumValue m_oBkLiteTest;
    EnumValue m_oPixelTest;
    ToolBox* m_pGPOToolBox = nullptr;
    TitleBar* m_pGPOText = nullptr;
    TitleBar* m_pGPOLegend = nullptr;
    TitleBar* m_pGPIText = nullptr;
    QGroupBox* m_pGPIBox = nullptr;
    QGroupBox* m_pGPOBox = nullptr;
    CustomQTable* m_pGPITable = nullptr;
    bool m_bGPIODisplayed = false;
    // The sub-pages are children of the main window, which may delete them first.
    QPointer<SystemDiagTallyScreen> m_pTallyScreen;
    QPointer<SystemDiagTBarScreen> m_pTBarScreen;
    tag_eToolbarShown m_eToolbarShown = TOOLBAR_MAIN;
    QPointer<MenuScreen> m_pErrorScreen;
    QPointer<MenuScreen> m_pLogScreen;
};

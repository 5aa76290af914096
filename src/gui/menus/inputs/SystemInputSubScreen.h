#pragma once

#include "foundation/Enum.h"
#include "foundation/FrameEnums.h"
#include "gui/controls/CardInputInfo.h"
#include "gui/controls/PopUpOutputFormat.h"
#include "gui/shell/MenuScreen.h"
#include "gui/shell/messages/MessageSeverity.h"

#include <QImage>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

class CardConnectorInfo;
class CardConnectorInfoNIC;
class CMaskWrapperNIC;
class CMaskWrapperUIC;
class CardConnectorInfoUIC;
class QFrame;
class CustomQTable;
class MaskWrapper;
class Property;
class TitleBar;
class ToolBox;
class TouchButton;

// The connector sub-screen of the input setup page ("System Menu > Input > Setup"): one connector of an input
// card, chosen by the input setup page before it shows this page. A native input offers its sync mode, its crop
// mask and colour correction; every value goes to the frame with the connector's device string
// ("module slot connector type") and comes back through the cache. A universal connector's window (size and
// position, pan and zoom, mask, custom aspect, "Aspect Ratio") is edited in the cache's wrapper and sent whole as
// its window message. A universal connector shows three sub-menus beside their panels: capture and processing (with
// the input and EDID format pop-up and the capture timing knobs), sizing and scaling, and colour correction. The
// page follows the frame's reports for its connector through the cache.
class SystemInputSubScreen : public MenuScreen {
    Q_OBJECT

public:
    // What the four knobs are bound to; knobs a page leaves empty are hidden.
    enum KnobsBarBinding {
        KnobsOff = 0,
        KnobsBrightContrastGamma = 1,
        KnobsRGBBright = 2,
        KnobsRGBContrast = 3,
        KnobsHueSat = 4,
        KnobsSizePosition = 5,
        KnobsCustomAspect = 6,
        KnobsPanZoom = 7,
        KnobsMask = 8,
        KnobsSamplePhase = 9,
        KnobsHTiming = 10,
        KnobsVTiming = 11,
        KnobsSharpness = 12,
        KnobsFlicker = 13,
        KnobsMotion = 14,
    };
    static constexpr int kLastKnobsBinding = KnobsMotion;

    explicit SystemInputSubScreen(QWidget* parent);
    ~SystemInputSubScreen() override;

    // The connector to edit: slot, connector position on the card drawing, module type and connector type.
    virtual void initializeMenu(int slot, int inputIndex, ModuleType module, int connectorType);
    // The input setup page's prompt for the selected connector.
    virtual void updatePrompt(const QString& prompt);

    void createControls() override;
    void doLayout() override;
    void onShow() override;
    void onHide() override;
    ButtonData* getHorizToolBarData(int* size) override;
    void takeControllerState() override;

    int slot() const { return m_iSlot; }
    int inputIndex() const { return m_iInputIndex; }
    ModuleType moduleType() const { return m_eModuleType; }
    int connectorType() const { return m_iConnectorType; }
    int connector() const { return m_iConnector; }
    const QString& device() const { return m_strDevice; }
    KnobsBarBinding knobsBinding() const { return m_eKnobsBarBinding; }
    CustomQTable* table() const { return m_pTable; }
    TouchButton* syncModeButton() const { return m_pSyncModeButton; }
    TouchButton* refreshSyncButton() const { return m_pRefreshSyncButton; }
    TouchButton* knobModifierButton() const { return m_pKnobModifierButton; }
    TouchButton* aspectLockButton() const { return m_pAspectLockButton; }
    const QList<QFrame*>& lockLines() const { return m_pLockLines; }
    bool isAspectLocked(KnobsBarBinding binding) const { return m_mapAspectLock.value(binding, false); }
    const EnumValue& aspectRatio() const { return m_evAspectRatio; }
    // Binds a knob page and sets the tool bar and the modifier buttons for it, as the panel buttons do.
    void selectKnobsPage(KnobsBarBinding binding);
    ToolBox* colorBox() const { return m_pColorBox; }
    ToolBox* uicSubMenuBox() const { return m_pUICSubMenuBox; }
    ToolBox* captureBox() const { return m_pCaptureBox; }
    ToolBox* processBox() const { return m_pProcessBox; }
    ToolBox* sizingBox() const { return m_pSizingBox; }
    ToolBox* quickFillBox() const { return m_pQuickFillBox; }
    ToolBox* maskPresetBox() const { return m_pMaskPresetBox; }
    TitleBar* upperPalette() const { return m_pUpperPalette; }
    TitleBar* lowerPalette() const { return m_pLowerPalette; }
    TitleBar* colorPagePalette() const { return m_pColorPagePalette; }
    PopUpOutputFormat* formatPopUp() const { return m_pFormatPopUp; }
    const QList<Property*>& captureProperties() const { return m_listCaptureProperties; }
    const QString& inputFormat() const { return m_strInputFormat; }
    const QString& edidFormat() const { return m_strEDIDFormat; }
    ToolBox* maskBox() const { return m_pNICMaskBox; }
    TitleBar* syncPalette() const { return m_pSyncPalette; }
    TitleBar* maskPalette() const { return m_pNICMaskPalette; }
    TitleBar* colorPalette() const { return m_pColorPalette; }
    const QList<Property*>& colorProperties() const { return m_listColorProperties; }
    const QList<Property*>& windowProperties() const { return m_listWindowProperties; }

    // The native window as "hpos,vpos,hsize,vsize"; empty without a record or an initialised crop.
    QString getInputWindowValue(CardConnectorInfoNIC* record) const;
    bool isMasked() const;
    // Sends the universal window (18 fields) as "INC_UIC_Window"; nothing without a wrapper or an initialised window.
    void sendUICWindowMessage(CMaskWrapperUIC* wrapper, const QString& device);

public slots:
    void onHorizToolBarClicked() override;
    void onKnobButtonValueChanged(QVariant value) override;
    void onHorizToolBarValueChanged(QVariant value) override;
    void slotJoystickEvent(int x, int y, int z) override;
    virtual void updateTable();
    virtual void onNICMaskButtonClicked(bool checked);
    virtual void onNICButtonClicked(bool checked);
    virtual void onNICSyncButtonValueChanged(QVariant value);
    virtual void onColorButtonClicked(bool checked);
    virtual void onKnobModifierButtonClicked(bool checked);
    virtual void slotOutSettingChanged();
    // A card that is gone or not ready while its connector is selected: the operator is told and sent back.
    virtual void slotCardStatusChanged(SlotNumber eSlotNum);
    // A cached input value changed: the table and buttons follow; a new active connector sends the operator back.
    virtual void slotCardInfoChanged(SlotNumber eSlotNum, int iInputIndex, eCardInputElement eElementChanged);
    // The frame's report for this connector, after the cache took it.
    virtual void onSlotFrameValueChanged(QString dev, QString propertyName, QString value);
    virtual void onFormatAcceptButtonClicked(QVariant rowIndex);
    virtual void onUICSubMenuButtonClicked(bool bClicked);
    virtual void onUICCaptureButtonClicked(bool bClicked);
    virtual void onUICCaptureButtonValueChanged(QVariant value);
    virtual void onUICProcessButtonClicked(bool bClicked);
    virtual void onUICProcessButtonValueChanged(QVariant value);
    virtual void onUICSizingButtonClicked(bool bClicked);
    virtual void onUICQuickFillButtonClicked(bool bClicked);
    virtual void onUICMaskPresetButtonClicked(bool bClicked);

protected:
    virtual void setUpKnobsToolBar();
    virtual void setUpHorizontalToolBar();
    void createProperties();
    void setupTable();
    void createNICControls();
    void doLayoutNICControls();
    void setupICState();
    void setColorDefaultState();
    void clearMaskButtons();
    void updateSyncButton(int mode);
    void updateRefreshSyncVisible(int mode);
    void updateAllInputProperties();
    void updateAllColorProperties();
    void updateMaskProperties();
    void processMaskPropertiesChanges();
    void setStateKnobModifierButtons(KnobsBarBinding binding);
    void setStateAspectLockBtnVisible(bool visible);
    void setFlickerVisibleState();
    virtual void setupInputFormats();
    virtual void setupEDIDFormats();
    void createUICControls();
    void doLayoutUICControls();
    void setUICSubMenuKnobState(int subMenu);
    void setupUICButtons();
    void adjustUICBtnStateForFormat();
    void clearCaptureButtons();
    void clearProcessButtons();
    void setCaptureProcessDefaultState();
    void setMotionThresholdVisibleState();
    void updateTiming();
    void updateAllUICProperties();
    void updateValueButtons();
    void updateAllSizeScaleProperties();
    void updateMaskProperties(CMaskWrapperNIC* wrapper);
    void updateMaskProperties(CMaskWrapperUIC* wrapper);
    void updateOwinandIwinProperties(CMaskWrapperUIC* wrapper);
    void updateOwinAspectRatio(CMaskWrapperUIC* wrapper);
    void rescaleForActiveSize(const QVariant& value);
    void createAspectLock();
    void doLayoutAspectLock();
    void sendKnobChangeSizePos(int knob, const QVariant& value);
    void sendKnobChangePanZoom(int knob, const QVariant& value);
    void sendKnobChangeMask(int knob, const QVariant& value);
    void sendKnobChangeCustomAspect(const QVariant& value);
    void resetWindowPage();

    CardConnectorInfo* GetInputConnector() const;
    CardConnectorInfoNIC* GetInputConnectorNIC() const;
    CMaskWrapperNIC* GetMaskWrapperNIC() const;
    MaskWrapper* GetMaskWrapper() const;
    CardConnectorInfoUIC* GetInputConnectorUIC() const;
    CMaskWrapperUIC* GetMaskWrapperUIC() const;

private:
    void sendFrameValue(const char* property, const QVariant& value);

    KnobsBarBinding m_eKnobsBarBinding = KnobsOff;
    CustomQTable* m_pTable = nullptr;
    QPointer<PopUpOutputFormat> m_pFormatPopUp; // a child of the window, which may go first
    EnumValue m_evColorSpace;
    EnumValue m_evSyncMode;
    EnumValue m_evAutoAcquire;
    EnumValue m_evOneToOneSample;
    EnumValue m_evPulldownComp;
    EnumValue m_evDeInterlace;
    EnumValue m_evAspectRatio;
    int m_iConnector = -1;
    int m_iInputIndex = -1;
    int m_iSlot = -1;
    int m_iConnectorType = CONNECTOR_BNC;
    ModuleType m_eModuleType = MODULE_NONE;
    bool m_bUpdateInProgress = true;
    bool m_bInterlaced = false;
    bool m_bStandardDefinition = false;
    bool m_bFormatPopUpInputFormats = true;
    QList<Property*> m_listColorProperties;
    QList<Property*> m_listWindowProperties;
    QList<Property*> m_listCaptureProperties;
    ToolBox* m_pColorBox = nullptr;
    ToolBox* m_pNICMaskBox = nullptr;
    TouchButton* m_pSyncModeButton = nullptr;
    TouchButton* m_pRefreshSyncButton = nullptr;
    TitleBar* m_pSyncPalette = nullptr;
    TitleBar* m_pNICMaskPalette = nullptr;
    TitleBar* m_pColorPalette = nullptr;
    ToolBox* m_pUICSubMenuBox = nullptr;
    ToolBox* m_pCaptureBox = nullptr;
    ToolBox* m_pProcessBox = nullptr;
    ToolBox* m_pSizingBox = nullptr;
    ToolBox* m_pQuickFillBox = nullptr;
    ToolBox* m_pMaskPresetBox = nullptr;
    TitleBar* m_pUpperPalette = nullptr;
    TitleBar* m_pLowerPalette = nullptr;
    TitleBar* m_pColorPagePalette = nullptr;
    TouchButton* m_pKnobModifierButton = nullptr;
    QMap<KnobsBarBinding, bool> m_mapAspectLock;
    TouchButton* m_pAspectLockButton = nullptr;
    QImage m_imgLockClosed, m_imgLockOpened;
    QList<QFrame*> m_pLockLines;
    QString m_strDevice;
    QStringList m_listInputFormats;
    QStringList m_listEDIDFormats;
    QString m_strInputFormat;
    QString m_strEDIDFormat;
};

// One mask knob (0 top, 1 bottom, 2 left, 3 right) of a universal or native connector: the wrapper's answer, -9998
// without a wrapper or for another knob.
int processKnobChangeMask(int knob, QVariant value, CMaskWrapperUIC* wrapper);
int processKnobChangeMask(int knob, QVariant value, CMaskWrapperNIC* wrapper);

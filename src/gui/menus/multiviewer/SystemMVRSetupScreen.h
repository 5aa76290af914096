#pragma once

#include "foundation/Enum.h"
#include "foundation/FrameEnums.h"
#include "foundation/SBCDataInterface.h"
#include "gui/controls/CardInputInfo.h"
#include "gui/shell/MenuScreen.h"

#include <QImage>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <array>

class CustomQTable;
class PopUpMVRSourceSelect;
class Property;
class QLabel;
class SystemMVRClockScreen;
class SystemMVRColorScreen;
class SystemMVRLayoutScreen;
class SystemMVROutputSetupScreen;
class TitleBar;
class TouchButton;

// The multiviewer setup page: the current layout as a picture with the multiviewer's output format, and a table
// with one row per window of the layout (its mode, source, UMD text and UMD colour) and, where the clock has a
// place of its own, a row for the clock. The page shows what the controller reports and what the window's cache of
// the multiviewer card holds; every change goes out as a triple and shows only when reported back. It builds the
// four multiviewer sub-pages (output, layout, colours, clock) and opens them from its tool bar.
class SystemMVRSetupScreen : public MenuScreen {
    Q_OBJECT

public:
    enum TableEnum { PIP_NUMBER = 0, MODE = 1, SOURCE = 2, UMD_TEXT = 3, UMD_COLOR = 4 };
    static constexpr int kTableRows = 18;
    static constexpr int kTableColumns = 5;
    static constexpr int kNoLayout = 22;
    static constexpr int kUMDColors = 4;
    static constexpr int kFirstUMDBucket = 4;
    enum ToolBarIndex {
        kOutputSetupButton = 0,
        kLayoutButton = 1,
        kColorsButton = 2,
        kClockButton = 3,
        kModeButton = 5,
        kAssignSourceButton = 6,
        kUMDTextButton = 7,
        kUMDColorButton = 8,
        kBackButton = 9
    };

    // "PipMode" (Off, On), "PipClockMode" (Off, On, Clock) and "UMDBucket" (UMD1 to UMD4), registered by name when
    // the program starts, for the program's life.
    static Enum* const m_esPipModeEnum;
    static Enum* const m_esPipClockModeEnum;
    static Enum* const m_esUMDBucketEnum;

    explicit SystemMVRSetupScreen(QWidget* parent);
    ~SystemMVRSetupScreen() override;

    void createControls() override;
    void doLayout() override;
    void onShow() override;
    void onHide() override;
    ButtonData* getHorizToolBarData(int* size) override;

    // The name a source text stands for: an input's name, an M/E output or still buffer, or an aux output's name.
    QString getSourceText(const QString& text);

    // What tests and pictures read.
    CustomQTable* windowTable() const { return m_pTable; }
    TitleBar* imagePanel() const { return m_pImagePanel; }
    TitleBar* formatLabel() const { return m_pFormatLabel; }
    TitleBar* layoutLabel() const { return m_pLayoutLabel; }
    TitleBar* firstMonitorCaption() const { return m_pFirstCaption; }
    TitleBar* secondMonitorCaption() const { return m_pSecondCaption; }
    QLabel* singleLayoutPicture() const { return m_pSinglePicture; }
    QLabel* dualLayoutPicture() const { return m_pDualPicture; }
    PopUpMVRSourceSelect* sourcePopUp() const { return m_pSourcePopUp; }
    SystemMVROutputSetupScreen* outputPage() const;
    SystemMVRLayoutScreen* layoutPage() const;
    SystemMVRColorScreen* colorPage() const;
    SystemMVRClockScreen* clockPage() const;
    int currentLayout() const { return m_iCurrentLayout; }
    int windowCount() const { return m_iWindowCount; }
    bool fixedClockLayout() const { return m_bFixedClockLayout; }
    // Windows, plus the clock row in a fixed-clock layout.
    int rowsInUse() const;
    // Hue, saturation and luma the page last took for UMD colour k (0 to 3).
    QList<int> umdColorHSL(int k) const;

public slots:
    void onHorizToolBarClicked() override;
    void onHorizToolBarValueChanged(QVariant value) override;
    void onKnobButtonValueChanged(QVariant value) override;
    void slotFrameValueChanged(QString dev, QString propertyName, QString value) override;
    void updateTableSelectedState(int currentRow, int currentColumn, int previousRow, int previousColumn);
    void slotEthernetSettingUpdated(eNICInfo eInfo);
    void onSourcePopUpVisibleChange(bool bVisible);
    void onSourceAcceptButtonClicked(QVariant value, QVariant data);
    void onKeyboardDataReady(QString caller, QString value);
    void updateColorBuckets(unsigned char uiBucketIndex);
    void slotInputCardInfoChanged(SlotNumber eSlotNum, int iInputIndex, eCardInputElement eElementChanged);
    void slotAuxDestPropertyChanged(QString dev, QString propertyName, QString value);

protected:
    virtual void setUpHorizontalToolBar();

private:
    void createTable();
    void createLabels();
    void loadImages();
    void updateLayout(eMVLayoutType layout);
    void updateTableStateForLayout();
    void updateTableItem(int row, TableEnum column, const QString& text, const QVariant& data = QVariant());
    void updateLayoutLabel();
    void updateFormatLabel();
    void fillWindowRow(int row);
    void refreshSourceCells(const QString& source);
    int currentRow() const;
    // The window of the current row: the tool-bar lists and Assign Source act on it.
    QVariant selectedItem() const override;
    bool windowMayCarryClock(int row) const;
    bool carriesClock(int row) const;
    TouchButton* toolButton(int index) const;

    // The settings of one window (the selected row's controls and the per-window reports).
    void updateModeValue(int row);
    void updateModeEnum(int row);
    void updateUmdBGValueColor(int row);
    void chooseMode(const EnumValue& value);
    void chooseUMDColor(const EnumValue& value);
    void reportedEnableMode(int row, const QString& value);
    void reportedClockMode(int row, const QString& value);
    void reportedSource(int row, const QString& value);
    void reportedUMDText(int row, const QString& value);
    void reportedUMDColor(int row, const QString& value);
    void openSourcePopUp();
    void openKeyboard();
    // A window's UMD text as its row shows it.
    QString umdTextShown(int row) const;

    EnumValue m_modeValue;
    EnumValue m_clockModeValue;
    EnumValue m_umdBucketValue;
    int m_iCurrentLayout = kNoLayout;
    int m_iWindowCount = 0;
    // The window row the open UMD text keyboard writes to.
    int m_iUMDTextRow = -1;
    bool m_bFixedClockLayout = true;
    bool m_bLayoutZero = false;
    bool m_bRowUsesOnOffMode = false;
    std::array<QList<Property*>, kUMDColors> m_umdColorCache;
    // Whether the frame's colour of each UMD bucket has been taken once.
    std::array<bool, kUMDColors> m_umdColorTaken{};
    QMap<int, QImage> m_layoutImages;

    CustomQTable* m_pTable = nullptr;
    TitleBar* m_pImagePanel = nullptr;
    QLabel* m_pSinglePicture = nullptr;
    QLabel* m_pDualPicture = nullptr;
    TitleBar* m_pFormatLabel = nullptr;
    TitleBar* m_pLayoutLabel = nullptr;
    TitleBar* m_pFirstCaption = nullptr;
    TitleBar* m_pSecondCaption = nullptr;
    PopUpMVRSourceSelect* m_pSourcePopUp = nullptr;
    QPointer<SystemMVROutputSetupScreen> m_pOutputPage;
    QPointer<SystemMVRLayoutScreen> m_pLayoutPage;
    QPointer<SystemMVRColorScreen> m_pColorPage;
    QPointer<SystemMVRClockScreen> m_pClockPage;
};

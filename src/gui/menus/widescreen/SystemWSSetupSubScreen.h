#pragma once

#include "foundation/Enum.h"
#include "foundation/FrameEnums.h"
#include "gui/menus/outputs/UOCSetupBase.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <array>
#include <initializer_list>

class CardUOCChannelInfo;
class Property;
class TitleBar;
class ToolBox;
class TouchButton;
class WidescreenSettingsInfo;
class QFrame;

// Finds whether one colour value (0 to 10, the position in an output's colour list) is the same on two outputs.
class EqualityComparator {
public:
    explicit EqualityComparator(int valueType) : m_iValueType(valueType) {}
    virtual ~EqualityComparator() = default;
    virtual int getValueType() const { return m_iValueType; }
    // False when either record is missing or the value type is unknown; gamma compares to two decimals.
    virtual bool isEqual(CardUOCChannelInfo* a, CardUOCChannelInfo* b) const;

    bool allEqual = true;

private:
    int m_iValueType;
};

// The adjustment page of one widescreen ("System Menu > Widescreen Setup > Setup"): the output format, processing,
// sync, alignment pattern, overlap and edge feather of all its outputs at once, which part of the source the whole
// wall shows, and the colour correction of chosen outputs. Values are sent as triples and the page shows what the
// frame reports back; it reads the widescreen record the main window keeps and never writes it. GUI thread only.
class SystemWSSetupSubScreen : public UOCSetupBase {
    Q_OBJECT

public:
    enum KnobsBarBinding {
        KnobsNone = 0,
        KnobsBrightContrastGamma = 1,
        KnobsRGBBright = 2,
        KnobsRGBContrast = 3,
        KnobsHueSat = 4,
        KnobsSourcePosition = 5,
        KnobsSharpness = 6,
        KnobsFlickerFilter = 7,
        KnobsMotionThreshold = 8,
        KnobsOverlap = 9,
    };
    enum WSOutputButton { OutputOverlapButton = 2, OutputFeatherButton = 3 };
    enum ColorIndex { kColorCount = 11 };
    static constexpr int kScreens = 6;
    static constexpr int kToolBarAlign = 0;

    // "WSAlign", the alignment pattern put on the widescreen's outputs: 0 "Off", 1 "H", 2 "V", 3 "H+V"; registered
    // by name when the program starts, for the program's life.
    static Enum* const m_eWSTPEnum;

    explicit SystemWSSetupSubScreen(QWidget* parent);
    ~SystemWSSetupSubScreen() override;

    void initializeMenu(int widescreen);

    void createControls() override;
    void doLayout() override;
    void onShow() override;
    void takeControllerState() override;
    void setSubScreen(QString name) override;
    ButtonData* getHorizToolBarData(int* size) override;

    void setMotionThresholdVisibleState() override;
    void updateUOCBtnStateForFormat() override;
    void setupOutputFormats() override;
    int getCurrentOutputIndex(CardUOCChannelInfo* output) override;

    // What the page shows and holds, for its tests and pictures.
    // The widescreen's outputs ("0,1"): the tool-bar lists and De-Interlace act on all of them.
    QVariant selectedItem() const override;
    int widescreen() const { return m_iWidescreen; }
    int currentOutput() const { return m_iCurrentOutput; }
    SlotNumber currentSlot() const { return m_eCurrentSlot; }
    KnobsBarBinding knobsBinding() const { return m_eKnobsBinding; }
    const QList<Property*>& colorProperties(int screen) const { return m_colorLists.at(static_cast<size_t>(screen)); }
    const QList<Property*>& processProperties() const { return m_processList; }
    const QList<Property*>& sourcePositionProperties() const { return m_sourceList; }
    const QList<Property*>& overlapProperties() const { return m_overlapList; }
    const QSet<int>& selectedScreens() const { return m_selectedScreens; }
    const QStringList& lockableFormats() const { return m_lockableFormats; }
    bool hAdjustable() const { return m_bHAdjustable; }
    bool vAdjustable() const { return m_bVAdjustable; }
    TouchButton* screenEnableButton(int screen) const;
    QFrame* screenEnablePanel() const { return m_pScreenPanel; }
    const EnumValue& alignPattern() const { return m_evAlign; }

    void GetSourceHPosMinMax(int& min, int& max);
    void GetSourceVPosMinMax(int& min, int& max);
    void getIWinPosLimitForWS(int& hMin, int& hMax, int& vMin, int& vMax);
    QString getSelectedScreensAsCommaDelimitedString() const;
    static QString getButtonTextForScreen(int screen);

public slots:
    void slotFrameValueChanged(QString dev, QString propertyName, QString value) override;
    virtual void slotFrameWSValueChanged(QString dev, QString propertyName, QString value);
    virtual void slotCardStatusChanged(SlotNumber slot);
    void slotJoystickEvent(int x, int y, int z) override;
    void onHorizToolBarClicked() override;
    void onHorizToolBarValueChanged(QVariant value) override;
    void onKnobButtonValueChanged(QVariant value) override;
    void onSubMenuButtonClicked(bool checked) override;
    void onProcessButtonClicked(bool checked) override;
    void onProcessButtonValueChanged(QVariant value) override;
    void onOutputButtonClicked(bool checked) override;
    void onColorButtonClicked(bool checked) override;
    void onKnobModifierButtonClicked(bool checked) override;
    virtual void onFormatAcceptButtonClicked(QVariant rowIndex);
    void onScreenEnableBtnClicked(bool checked);
    void onKnobButtonValueAndUsageChanged(QVariant value, int usage);
    void onOutputButtonValueChanged(QVariant value);

protected:
    virtual void setUpKnobsToolBar();
    virtual void setUpHorizontalToolBar();

    void createProperties();
    void setupTable();
    void updateTable();
    void setType();
    void setUpCurrentLook();
    void updateAllProperties();
    void updateValueButtons();
    void updateHToolBarShown();
    void restoreDefaults();
    void showExitMessage();
    void showSubMenuPanels();
    CardUOCChannelInfo* currentRecord() const;
    CardUOCChannelInfo* screenRecord(int screen) const;
    QString screensDevice() const;
    // The device of the "WS_" values; empty while no widescreen is loaded, so that nothing names widescreen -1.
    QString widescreenDevice() const { return m_iWidescreen >= 0 ? QString::number(m_iWidescreen) : QString(); }

    // Knob pages and colour selection.
    void setStateKnobModifierButtons(KnobsBarBinding page);
    void setKnobsVisible(bool visible);
    void findSelectedScreens();
    void selectAllScreens();
    void doSelectedScreenChanged();
    void setupKnobs(QVector<EqualityComparator*>& comparators);
    void setupColorKnobs(std::initializer_list<int> indexes);

    // Overlap and source position.
    void setSrcPositionAdjust();
    void updateSourcePosMinMax();
    void updateSourcePosProperties();
    void updateOverlapMaxMins();
    void updateEdgeFeatherState();
    void checkOverlapValueInRange();
    void checkSourcePosValueInRange();
    void sendOverlapTypeKnobChangeMessage(int knob, const QVariant& value, const QString& device);
    void sendWindowTypeKnobChangeMessage(int knob, const QVariant& value, const QString& device);

    // Colour correction.
    void createControlsColor();
    void setUpColorCorrectionScreens();
    void UpdateValueChangedForColorCorrectionSubMenu(bool connectKnobs);
    void sendColorTypeKnobChangeMessage(int knob, const QVariant& value);
    void sendTrimColorTypeKnobChangeMessage(int knob, const QVariant& delta, int usage);
    void resetColorGroupForSelectedScreens(int page);
    void handleValueChangedColorProperties(const QString& device, const QString& property, const QString& value);

    // Output format and processing.
    void processButtonWithdrawn(int index) override;
    void createControlsOutputProcess();
    void sendTimingProcessingTypeKnobChangeMessage(int knob, const QVariant& value, const QString& device);
    void updateMiscOutputProcessingProperties();

private:
    KnobsBarBinding m_eKnobsBinding = KnobsNone;
    EnumValue m_evAlign;
    QStringList m_lockableFormats;
    std::array<QList<Property*>, kScreens> m_colorLists;
    QList<Property*> m_processList;
    QList<Property*> m_sourceList;
    QList<Property*> m_overlapList;
    QSet<int> m_selectedScreens;
    int m_iCurrentOutput = -1;
    SlotNumber m_eCurrentSlot{0};
    ModuleType m_eCurrentModule = MODULE_NONE;
    int m_iWidescreen = -1;
    int m_iOutputHActive = 0;
    int m_iOutputVActive = 0;
    int m_iHOverlapMin = 0;
    int m_iVOverlapMin = 0;
    bool m_bHOverlapPossible = false;
    bool m_bVOverlapPossible = false;
    bool m_bHAdjustable = false;
    bool m_bVAdjustable = false;
    WidescreenSettingsInfo* m_pWidescreen = nullptr;
    QFrame* m_pScreenPanel = nullptr;
    TitleBar* m_pScreenTitle = nullptr;
    ToolBox* m_pScreenBox = nullptr;
    QMap<int, int> m_reportedTestPatterns;
    bool m_bColorKnobsConnected = false;
    ButtonData m_toolTables[3][kToolBarButtons]{};
};

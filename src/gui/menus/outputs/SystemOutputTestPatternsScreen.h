#pragma once

#include "foundation/FrameEnums.h"
#include "gui/shell/MenuScreen.h"

#include <QFont>
#include <QMap>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <utility>

class FrameSlot;
class TitleBar;
class ToolBox;
class TouchButton;

// The output test patterns page: the operator touches an output connector on a card drawing (or selects all outputs)
// and puts a test pattern or a raster box on it. The page remembers, per output, the pattern and raster box last
// chosen or reported, so that the pattern box always shows the selected output's state. Widescreen groups of output
// converter outputs act as one output.
class SystemOutputTestPatternsScreen : public MenuScreen {
    Q_OBJECT

public:
    struct OutputData {
        bool valid = false;
        int testPattern = 0;
        int rasterBox = 0;
    };
    using OutputTable = QMap<int, OutputData>;

    static constexpr int kPatternButtons = 20;
    static constexpr int kSmpteBarsButton = 12;
    static constexpr int kFirstWidescreenButton = 13;
    static constexpr int kOffButton = 18;
    static constexpr int kRasterBoxButton = 19;

    explicit SystemOutputTestPatternsScreen(QWidget* parent);
    ~SystemOutputTestPatternsScreen() override;

    void createControls() override;
    void doLayout() override;
    void onShow() override;
    void onHorizToolBarClicked() override;
    ButtonData* getHorizToolBarData(int* size) override;
    void slotFrameValueChanged(QString dev, QString propertyName, QString value) override;
    // The records go back to what the controller last reported, and the pattern box with them.
    void takeControllerState() override;

    // What tests and pictures read.
    ToolBox* patternBox() const { return m_pPatternBox; }
    TitleBar* patternTitle() const { return m_pTitleBar; }
    FrameSlot* slotView(int slot) const { return m_slotViews.value(static_cast<SlotNumber>(slot), nullptr); }
    bool allOutputsSelected() const { return m_bAllOutputsSelected; }
    int selectedSlot() const { return m_iSelectedSlot; }
    int selectedOutput() const { return m_iSelectedOutput; }
    // The record the page keeps for an output of a card type in a slot; a record that is not kept reads not valid.
    OutputData record(int slot, ModuleType type, int output) const;

public slots:
    virtual void onNewConnectorClicked(int iInstance);
    virtual void onButtonClicked();
    void onButtonCheckChanged(bool checked) override;
    virtual void slotCardStatusChanged(SlotNumber eSlotNum);
    virtual void slotFrameWSValueChanged(QString dev, QString propertyName, QString value);

private:
    // Every record of every output, and the last pattern and raster box sent to all outputs.
    struct Records {
        OutputTable me;
        OutputTable aux[3];
        OutputTable uoc[3];
        OutputTable mvr[3];
        int lastAllPattern = 0;
        int lastAllRaster = 0;
    };
    Records records() const;
    void setRecords(const Records& records);
    // All outputs selected: the pattern button of that value, Off for none.
    void checkAllPatternButton(int value);

    void createDefaultStateMaps();
    void createPatternControls();
    void selectAlternativeSlot();
    void setAllOutputsSelected();
    void setAllOutputsDeselected();
    bool setPatternButtonBoxState(const OutputData& data);
    void updateSelectedUOCConnector(SlotNumber slot, int output);
    void handleUOCWidescreenGroupSelection(SlotNumber slot, int output);
    bool IsPartOfWidescreen(int slot, int output) const;
    void enableWidescreenPatterns();
    void disableWidescreenPatterns();
    void updateUOCConnectorStateForFormat(SlotNumber slot);
    void updateMVRConnectorStateForFormat(SlotNumber slot);
    void setSmpteBarsAllowed(bool allowed, bool uncheckWhenNot);
    void offerPatterns();
    void showSelectedRecord();

    // Sending (pattern press, raster toggle) and applying reports.
    void applyPatternOrRaster(int value, bool isPattern);
    void SetWidescreenWithRasterOrTestPattern(int slot, int output, int value, bool isPattern);
    void SendRasterOrTestPatternForWidescreen(int slot, int output, int value, const QString& property);
    void applyReport(const QString& dev, const QString& propertyName, int value);
    // A report written into the records alone; the slot and output of a one-output report recorded.
    std::optional<std::pair<int, int>> recordReport(const QString& dev, const QString& propertyName, int value);
    // The pattern buttons from the records of what is selected: every output, or the one selected.
    void showSelectionRecords();
    OutputTable* tableFor(int slot, ModuleType type);
    const OutputTable* tableFor(int slot, ModuleType type) const;
    ModuleType cachedCardType(int slot) const;
    TouchButton* patternButton(int index) const;

    ToolBox* m_pPatternBox = nullptr;
    TitleBar* m_pTitleBar = nullptr;
    int m_iColumnCount = 4;
    QFont m_buttonFont;
    bool m_bAllOutputsSelected = false;
    int m_iSelectedSlot = -1;
    int m_iSelectedOutput = -1;
    int m_iLastAllPattern = 0;
    int m_iLastAllRaster = 0;
    int m_iMVFormat = 14;
    QMap<SlotNumber, FrameSlot*> m_slotViews;
    QStringList m_outputCardLabels{QStringLiteral("1"), QStringLiteral("2")};
    OutputTable m_meRecords;
    OutputTable m_auxRecords[3];
    OutputTable m_uocRecords[3];
    OutputTable m_mvrRecords[3];
    // A press shows its pattern before the frame's echo. From the first press on, the records as the controller had
    // reported them, and the reports since, so that a press the frame never took can be undone.
    std::optional<Records> m_reportedBeforePresses;
    QList<std::array<QString, 3>> m_reportsSincePresses;
};

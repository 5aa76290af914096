#pragma once

#include "foundation/Enum.h"
#include "foundation/FrameEnums.h"
#include "foundation/SBCDataInterface.h"
#include "gui/controls/PopUpOutputFormat.h"
#include "gui/controls/VirtualTableKeypad.h"
#include "gui/menus/outputs/SystemAuxUOCScreen.h"
#include "gui/shell/MenuScreen.h"
#include "gui/shell/messages/MessageSeverity.h"

#include <optional>

#include <QMap>
#include <QPointer>
#include <QString>
#include <QStringList>

class CustomQTable;
class FrameSlot;

// The Out Setup page: the slot drawings of the M/E card and of the output slots 11 to 13 on the left, the table of
// their outputs with program and preview names on the right. The operator picks an output (connector, row or
// knobs), names its sides, sets the M/E output type and the output rate, and opens an output card's setup page.
// The page frame and the changes it receives are here; the tool-bar operations are in
// SystemAuxSetupScreenOperations.cpp, the choice of the current output in SystemAuxSetupScreenSelection.cpp and the
// filling and colouring of rows in SystemAuxSetupScreenRows.cpp.
class SystemAuxSetupScreen : public MenuScreen {
    Q_OBJECT

public:
    // Output table columns: PGM side 0 to 3, the black divider 4, PVW side 5 and 6; 2 and 5 (the map cells) hidden.
    enum AuxTableColumn {
        ColSlot = 0,
        ColOut = 1,
        ColPgmMap = 2,
        ColPgmName = 3,
        ColDivider = 4,
        ColPvwMap = 5,
        ColPvwName = 6,
        kAuxTableColumns = 7
    };
    static constexpr int kAuxTableRows = 31;
    static constexpr int kAuxTableMaxHeight = 408;

    // "MixerType": 0 "Standard", 1 "Mixer", 2 "Mixer-PGM", 3 "Pgm/Pvw"; registered by name when the program
    // starts, for the program's life.
    static Enum* const m_eMixerTypeEnum;

    explicit SystemAuxSetupScreen(QWidget* parent);
    ~SystemAuxSetupScreen() override;

    void createControls() override;
    void createTable();
    void doLayout() override;
    void onShow() override;
    void takeControllerState() override;
    void refreshView();

    // Look-ups over the page's widgets and the GUI cache.
    QString getDeviceString(SlotNumber slot, int output) const;
    int getRowForSlotAndOutput(SlotNumber slot, int index) const;
    ModuleType getCardTypeForRow(int row) const;
    int getWSIndexForRow(int row) const;
    bool isRowUOCWidescreenFirstScreen(int row) const;
    bool isRowPartOfWSSelection(int row) const;
    bool isUOCWidescreen(int& widescreen) const;
    bool isNACOrMEMixer() const;
    int getCurrentOutputIndex() const;
    int getSelectedRow() const;
    int getSelectedColumn() const;
    bool isTableColumnSelectable(int column) const;
    void updateTableSelection(int row);

    // Rows.
    void updateTable(ModuleType module, SlotNumber slot, int index);
    void updateTable(int auxNumber);
    void updateNACOrMETableRows(ModuleType module, SlotNumber slot, int index);
    void updateUOCTableRows(SlotNumber slot, int index);
    void updateTableSimpleMixerTypes(ModuleType module, SlotNumber slot, int index, int row);
    void updateTableComplexMixerTypes(ModuleType module, SlotNumber slot, int index, int row);
    void updateTableMixerColors(ModuleType module, int row, int mixerType);
    void setUOCTableToDefault(SlotNumber slot, int index);
    void setUOCColorsToDefault(SlotNumber slot, int index);
    void updateTableWidescreenMixer(int widescreen, int row);
    void updateTableWSColors(int widescreen, bool highlight);

    // Operations on the current output.
    ButtonData* getHorizToolBarData(int* size) override;
    void setupHorizontalToolbar();
    void updateMixerPopup(int row);
    void updateMixerValue(int row);
    void doPgmMixerTypeChangeCleanup(int mixerType);
    virtual void setupOutputFormat();
    QString getPgmMapString(ModuleType module, SlotNumber slot, int index) const;
    QString getPvwMapString(ModuleType module, SlotNumber slot, int index) const;
    void HideMapToPopup(bool sendCancel);

    // Choice of the current output. Connectors are numbered as the page names them: M/E 12 to 17 its outputs,
    // aux output card 0 to 7, output card 0 HD-15, 1 DVI, 2 SDI of output 1 and 3 SDI, 4 DVI, 5 HD-15 of output 2.
    void checkConnector(int row);
    void updateConnector(SlotNumber slot, int connector);
    void handleWidescreenChannelSelection(int widescreen, bool selected);
    void resetToDefaultSelector();
    void resetToDefaults();
    void updateUOCConnectorStateForFormat(SlotNumber slot);

    // What tests and pictures read.
    CustomQTable* outputTable() const { return m_pTable; }
    PopUpOutputFormat* ratePopup() const { return m_pFormatPopup; }
    VirtualTableKeypad* mapToMenuPopup() const { return m_pMapToMenuPopup; }
    FrameSlot* slotDrawing(SlotNumber slot) const { return m_slots.value(slot, nullptr); }
    SystemAuxUOCScreen* socSetupScreen() const { return m_pUOCScreen; }
    SlotNumber currentSlot() const { return m_eCurrentSlot; }
    ModuleType currentModuleType() const { return m_eCurrentModule; }
    int currentOutputIndex() const { return m_iCurrentOutputIndex; }
    int listedOutputs() const { return static_cast<int>(m_deviceRows.size()); }
    // The selected output while it and the M/E card are listed: M/E Out Type sets the M/E card's outputs and clears
    // the selected output's aux maps.
    QVariant selectedItem() const override;

public slots:
    void slotFrameValueChanged(QString device, QString property, QString value) override;
    void onHorizToolBarClicked() override;
    void onHorizToolBarValueChanged(QVariant value) override;
    void onKnobButtonValueChanged(QVariant value) override;
    virtual void onKeyboardDataReady(QString owner, QString text);
    virtual void slotCardStatusChanged(SlotNumber slot);
    virtual void slotFrameWSValueChanged(QString device, QString property, QString value);
    virtual void slotAuxDestPropertyChanged(QString device, QString property, QString value);
    virtual void slotOutSettingChanged();
    virtual void slotEthernetSettingUpdated(eNICInfo info);
    virtual void slotAuxOutElementChanged(int auxNumber);
    virtual void updateTableSelectedState(int currentRow, int currentColumn, int previousRow, int previousColumn);
    virtual void onFormatAcceptButtonClicked(QVariant row);
    virtual void onMessageWindowButtonClick(eMessageWindowButton button);
    void onMapToMenuAcceptButtonClicked(QVariant row);
    void onMapToMenuPopUpVisibleChange(bool visible);
    void onNewConnectorClicked(int connector);

private:
    void setCell(int row, int column, const QString& text);
    void setCellBack(int row, int column, QColor colour);
    void setCellText(int row, int column, QColor colour);
    QString cellText(int row, int column) const;
    void clearCurrentOutput();
    // Lists the outputs of the available cards in the table and sets the vertical knob's range (refreshView without
    // choosing the current output again).
    void listOutputs();
    // The table row of the current output; -1 when there is none or it is not listed (its card has failed).
    int currentOutputRow() const { return getRowForSlotAndOutput(m_eCurrentSlot, m_iCurrentOutputIndex); }
    int mixerType(ModuleType module, SlotNumber slot, int index) const;

    EnumValue m_mixerTypeValue;
    // The pop-ups and the sub-page live on the window beside the page; whichever goes first, the other knows.
    QPointer<VirtualTableKeypad> m_pMapToMenuPopup;
    CustomQTable* m_pTable = nullptr;
    QPointer<PopUpOutputFormat> m_pFormatPopup;
    QMap<SlotNumber, FrameSlot*> m_slots;
    int m_iCurrentOutputIndex = -1;
    SlotNumber m_eCurrentSlot = SlotNumber{0};
    ModuleType m_eCurrentModule = MODULE_NONE;
    QPointer<SystemAuxUOCScreen> m_pUOCScreen;
    QMap<QString, int> m_deviceRows;
    bool m_bMapToPanel = false;
    bool m_bToolBarStateWidescreen = false;
    int m_iChosenRateRow = 0;
    // The selected output's name in that column of its row.
    QString outputNameShown(int column) const;
    // The name the open name keyboard names: the output whose name it is (in a Mixer pair the second row's preview
    // column shows the first output's preview name), on its side. A name typed after the page stopped showing that
    // name where the keyboard was opened (the row or side left, the side no longer named, the pair made two outputs
    // or two outputs a pair) is dropped, never sent to whichever output took its place.
    struct NamedOutput {
        SlotNumber slot{0};
        int index = -1;  // the row's output
        int output = 0;  // the output named, from 1
        bool pgmSide = true;
    };
    std::optional<NamedOutput> m_namedOutput;
    // The output whose name the selected row shows on that side (from 1).
    int outputNamedOnSide(bool pgmSide) const;
    // The page still shows that name selected: the same row and side, naming the same output.
    bool showsNamedOutput(const NamedOutput& named) const;
    QStringList m_rateList;
};

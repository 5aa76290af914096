#pragma once

#include "foundation/Enum.h"
#include "foundation/PanelEnums.h"
#include "gui/controls/AuxSourceSelectPopup.h"
#include "gui/controls/PopUpMapSelect.h"
#include "gui/controls/PopupVirtualTableSelect.h"
#include "gui/menus/memory/MemorySelectPopup.h"
#include "gui/shell/MenuScreen.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVector>

class CustomQTable;
class Property;
class QFrame;
class QLabel;
class TitleBar;
class ToolBox;
class TouchButton;

// "System Menu > Map Buttons": maps the panel's bus buttons to sources (Inputs), the custom buses' buttons to
// transitions, memories and system functions (Customs), and keeps the four user-defined aux lists (User Def Aux).
// Inputs and Customs send triples; User Def Aux calls the list store, which reports back through the window.
// What the page shows follows the reports. The Customs and User Def Aux halves are in their own source files.
class SystemMapButtonScreen : public MenuScreen, public MemoryDescriptionSource {
    Q_OBJECT

public:
    enum eMapToolbarShown : int { INPUTS = 0, CUSTOMS = 1, AUX_OUTPUTS = 2, USER_DEF_AUX = 3 };

    // The four user-defined aux lists, "User 1" to "User 4"; members are renamed as the lists are.
    class UserDefinedAuxEnumAll : public Enum {
    public:
        explicit UserDefinedAuxEnumAll(const char* name);
    };

    // One custom bus as the page knows it: per button "MapType" (6 unmapped) and "BtnValue"; its own SHIFT.
    struct CustomBusUiEl {
        bool shifted = false;
        QVector<QList<Property*>> buttons;
    };

    static CustomBusEnum m_eCustomBusEnum;
    static Enum m_eTableModeEnum;
    static UserDefinedAuxEnumAll m_UserDefinedAuxEnums;

    explicit SystemMapButtonScreen(QWidget* parent);
    ~SystemMapButtonScreen() override;

    void createControls() override;
    void doLayout() override;
    void onShow() override;
    void onHide() override;
    ButtonData* getHorizToolBarData(int* size) override;
    ButtonData* getHorizButtonBarData(int* size) override;

    eMapToolbarShown shownSubMenu() const { return m_eShown; }
    int panelButtonPosition() const { return m_iButtonPosition; }
    // The panel button number of a position 1 to 22 (61 and 71 are the M/E buttons) and back.
    static int buttonNumberOfPosition(int position);
    static int positionOfButtonNumber(int button);
    int getSelectedRow() const { return m_iCustomRow; }
    int getCustomBusEnumValue() const;
    void setCustomBusEnumValue(int bus);
    bool isBusShifted() const;
    // The button of the current bus that a Customs row shows: the shifted half when the bus is shifted.
    int customButtonOfRow(int row) const { return row + (isBusShifted() ? 10 : 0); }
    int currentCustomButton() const { return m_iCustomButton; }
    int currentUserList() const { return m_currentUserList.value(); }
    CustomQTable* table(eMapToolbarShown which) const { return m_tables.value(which); }
    PopUpMapSelect* inputSelectPopup() const { return m_pInputPopup; }
    PopupVirtualTableSelect* transPopup() const { return m_pTransPopup; }
    PopupVirtualTableSelect* systemPopup() const { return m_pSystemPopup; }
    MemorySelectPopup* memoryPopup() const { return m_pMemoryPopup; }
    AuxSourceSelectPopup* auxSourcePopup() const { return m_pAuxSourcePopup; }
    VirtualTableKeypad* busListKeypad() const { return m_pBusKeypad; }
    VirtualTableKeypad* copyFromKeypad() const { return m_pCopyKeypad; }
    VirtualTableKeypad* userListCopyKeypad() const { return m_pUDCopyKeypad; }
    // The stored short name of the current button's function; empty when it has none.
    QString currentButtonShortName();
    // The selected button's description as its table row shows it.
    QString currentButtonDescription() const;
    // What the button's name (or description) keyboard is opened for: the function the selected button maps.
    OpenedFor customButtonItem(bool shortName);
    // The button the map pop-ups act on: the panel button and side (Inputs), the bus's button (Customs) or the
    // list's button (User Def Aux).
    QVariant selectedItem() const override;
    // What a Customs map pop-up is opened for: the selected button as it maps now. Remapped elsewhere, the pop-up's
    // highlight would map back what the button was; the frame taking the pop-up's own Apply keeps it up.
    OpenedFor selectedButtonMapping();
    // What a copy keypad is opened for: the bus (Customs) or user list (User Def Aux) it copies into.
    OpenedFor shownBusOrList();
    // A function's stored short name as the Name keyboard shows it: one line, no padding.
    QString storedShortName(int type, int value) const;
    // The stored short name and description of a function (0 System, 1 Trans, 2 Memory).
    QString shortName(int type, int value) const;
    QString description(int type, int value) const;
    QString memoryDescription(int memory) const;
    // The memory pop-up's description column.
    QString getMemoryDesc(int memory) override { return memoryDescription(memory); }

    bool isActive() const;
    void setSubMenuSelection(int selection);
    void hidePopups();

public slots:
    void slotFrameValueChanged(QString device, QString property, QString value) override;
    void onHorizToolBarClicked() override;
    void onHorizToolBarValueChanged(QVariant value) override;
    void onHorizButtonBarClicked() override;
    void onKnobButtonValueChanged(QVariant value) override;
    void updateTableSelectedState(int currentRow, int currentColumn, int previousRow, int previousColumn);
    void updateCustomTableSelectedState(int row, int column, int previousRow, int previousColumn);
    void userDefTableSelectionChanged(int row, int column, int previousRow, int previousColumn);
    void onMapMemoryButtonClicked(QVariant row, QVariant value);
    void onMapTransButtonClicked(QVariant row, QVariant value);
    void onMapSystemButtonClicked(QVariant row, QVariant value);
    void onInputAcceptButtonClicked(QVariant row, QVariant device);
    void onPopUpVisibleChange(bool visible);
    void onPopupSelectChanged(unsigned int sideButton);
    void onSubMenuButtonClicked(bool checked);
    void onKeyboardDataReady(QString caller, QString value);
    void refreshInputTable();
    void onBusTableItemAccepted(QVariant row);
    void onCopyListItemSelected(QVariant row);
    void onMapUserDefAuxAccept(QVariant row, QVariant device);
    void onUDCopyListItemSelected(QVariant row);
    void onUDListNameChanged(int list, QString name);
    void onUDListMappingChanged(int list, int button);

private:
    void createProperties();
    void createTable();
    void createPopups();
    void loadTable();
    void showSelectedTable();
    void showHorizontalToolBar(eMapToolbarShown shown);
    void setUpHorizontalToolBar();
    void setUpKnobsToolBar();
    void updatePrompt();
    void updateActiveDialogTitle();
    void setSelectPopupTitle();
    void setCaptionGroupVisible(bool inputs);
    void showVirtualTableKeypad(VirtualTableKeypad* keypad);
    // A bus list's rows from the buses' names.
    void fillBusKeypad(VirtualTableKeypad* keypad);
    // Closes or refreshes what the page has open for a custom button, register or bus that a report changed.
    void followReportedCustoms(const QString& device, const QString& property);
    QList<Property*>* getCurrentButtonProperties();
    // The frame device of the function the selected custom button (or that button of that bus) maps, or empty when
    // there is no such button.
    QString currentButtonDevice();
    QString buttonDevice(int bus, int button) const;
    void setItemText(CustomQTable* table, int row, int column, const QString& text);
    TouchButton* toolButton(int index) const;

    // Inputs (SystemMapButtonScreen.cpp)
    void onInputModeHorizToolBarClicked(int index, bool on);
    void setupKnobsToolBarForInputSubmenu();
    void selectRow(int position);
    void selectColumn(int value);
    int knobValueToColumn(int value) const;
    void makeInputCellCurrent();

    // Customs (SystemMapButtonScreenCustoms.cpp)
    void onCustomModeHorizToolBarClicked(int index, bool on);
    void onCustomShiftButtonClicked(bool on);
    void handleCustomsHorizBar(int index);
    void setupKnobsToolBarForCustomsSubmenu();
    void selectCustomsRow(int button);
    void loadCustomsTable();
    void loadCustomTableRow(int row, int button);
    void paintCustomNameLabel(int row);
    void updateDisplayedCustomRow(int bus, int button);
    void updateCustomToolbarVisibility();
    void getBusNameFromTranslator();
    void updateBusSelectButton();
    void updateTitleBus();
    void changeCustomsTableRowCount(int rows);
    void createSystemFunctionPopup();
    void createTransTypePopup();
    void showTransMapDialog();
    void showSystemMapDialog();
    void showMemoryMapDialog();
    void sendCustomMap(int type, const QVariant& value);
    void doCustomButtonMapPropertyChanged(const QString& device, const QString& value);
    void doButtonClearPropertyChanged(const QString& device);
    void doClearAllButtonsPropertyChanged(const QString& device);
    void doShortNamePropertyChanged(const QString& device, const QString& value);
    void doDescriptionPropertyChanged(const QString& device, const QString& value);
    static int buttonCountOfBus(int bus);
    // The debug line of a value no branch handles: the time, this file, the function and the value.
    static void logUnhandled(const char* file, const char* function, int value);
    static QString customMapName(int bus);

    // User Def Aux (SystemMapButtonScreenUserDef.cpp)
    void onUserDefinedAuxHorizToolBarClicked(int index, bool on);
    void handleUserDefAuxHorizBar(int index);
    void setupKnobsToolBarForUserDefSubmenu();
    void loadUserDefAuxTable();
    void loadUserDefAuxRow(int row);
    void scrollUserDefTable(bool toEnd);
    // The "Copy List" keypad's rows and title from the lists' names.
    void fillUserListCopyKeypad();

    eMapToolbarShown m_eShown = INPUTS;
    bool m_bFirstShow = false;
    int m_iButtonPosition = 1;
    int m_iInputRow = 0;
    int m_iInputColumn = 0;
    bool m_bShift = false;
    int m_iLastColumnKnob = 1;
    int m_iInputPopupPage = 0;
    EnumValue m_currentCustomBus;
    int m_iCustomButton = 1;
    int m_iCustomRow = 0;
    EnumValue m_currentUserList;
    EnumValue m_inputTableMode;
    QVector<CustomBusUiEl*> m_customBuses;
    QList<Property*> m_properties;
    QMap<int, QString> m_shortNames[3];
    QMap<int, QString> m_descriptions[3];

    ToolBox* m_pSubMenuBox = nullptr;
    QFrame* m_pButtonRule = nullptr;
    QLabel* m_pButtonCaption = nullptr;
    QFrame* m_pInputRule = nullptr;
    QLabel* m_pInputCaption = nullptr;
    QMap<int, CustomQTable*> m_tables;
    TitleBar* m_pSourceTitle = nullptr;
    TitleBar* m_pFillTitle = nullptr;
    // Held weakly; the destructor deletes them before the page's other children go.
    QPointer<PopUpMapSelect> m_pInputPopup;
    QPointer<MemorySelectPopup> m_pMemoryPopup;
    QPointer<PopupVirtualTableSelect> m_pSystemPopup;
    QPointer<PopupVirtualTableSelect> m_pTransPopup;
    QPointer<AuxSourceSelectPopup> m_pAuxSourcePopup;
    QPointer<VirtualTableKeypad> m_pBusKeypad;
    QPointer<VirtualTableKeypad> m_pCopyKeypad;
    QPointer<VirtualTableKeypad> m_pUDCopyKeypad;
    QList<QLabel*> m_customNameLabels;
    // The custom button the open name or description keyboard writes to: the function it mapped, and its bus and
    // number.
    QString m_sKeyboardButtonDevice;
    // The open Customs map pop-up's button: the mapping it was opened on (or took since), and the one its last Apply
    // sent, which the frame's answer brings.
    QString m_sPopUpMapping;
    QString m_sPopUpSent;
};

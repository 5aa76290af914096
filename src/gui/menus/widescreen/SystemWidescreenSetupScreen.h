#pragma once

#include "foundation/FrameEnums.h"
#include "gui/controls/VirtualTableKeypad.h"
#include "gui/menus/widescreen/SystemWSSetupSubScreen.h"
#include "gui/menus/widescreen/SystemWidescreenTypeSelectScreen.h"
#include "gui/shell/MenuScreen.h"
#include "gui/shell/messages/MessageSeverity.h"

#include <QMap>
#include <QPointer>
#include <QSet>
#include <QString>

class CustomQTable;
class FrameSlot;
class QLabel;
class TitleBar;
class WidescreenSettingsInfo;

// The widescreen setup page: the drawings of the output cards in slots 11 to 13 on the left, the table of the three
// widescreens on the right and, below it, instructions or the diagram of the current widescreen's screens. The
// operator picks a widescreen, gives it an arrangement on the type page, assigns outputs by touching connectors,
// deletes it, opens its adjustment page, and maps and names its program and preview aux outputs. The page keeps no
// widescreen state beyond the outputs the operator has chosen but not yet sent: it reads the window's widescreen
// records. The aux mapping and naming are in SystemWidescreenSetupScreenAux.cpp.
class SystemWidescreenSetupScreen : public MenuScreen {
    Q_OBJECT

public:
    enum InteractionMode { ModeNoArrangement = 0, ModeAssigning = 1, ModeArrangementChosen = 2 };
    enum WidescreenColumn {
        ColNum = 0,
        ColType = 1,
        ColTotal = 2,
        ColOverlap = 3,
        ColPgmMap = 4,
        ColPgmName = 5,
        ColSpacer = 6,
        ColPvwMap = 7,
        ColPvwName = 8,
        kWidescreenColumns = 9
    };
    static constexpr int kWidescreenRows = 3;
    static constexpr int kDiagramCells = 6;

    explicit SystemWidescreenSetupScreen(QWidget* parent);
    ~SystemWidescreenSetupScreen() override;

    void createControls() override;
    void doLayout() override;
    void onShow() override;
    ButtonData* getHorizToolBarData(int* size) override;
    virtual void createTable();

    // What the delegate, tests and pictures read.
    CustomQTable* table() const { return m_pTable; }
    TitleBar* instructionArea() const { return m_pInstructions; }
    QLabel* diagramCell(int cell) const { return cell >= 0 && cell < kDiagramCells ? m_diagram[cell] : nullptr; }
    FrameSlot* slotDrawing(int slot) const { return m_slots.value(static_cast<SlotNumber>(slot), nullptr); }
    SystemWidescreenTypeSelectScreen* typePage() const { return m_pTypePage; }
    SystemWSSetupSubScreen* adjustmentScreen() const { return m_pSetupScreen; }
    VirtualTableKeypad* auxPositionPicker() const { return m_pAuxPositionPicker; }
    int currentWidescreen() const { return m_iCurrentWidescreen; }
    int interactionMode() const { return m_iInteractionMode; }
    bool previewSide() const { return m_bPreviewSide; }
    bool outputsUsable() const { return m_bOutputsUsable; }
    bool mapRequestOpen() const { return m_bMapRequestOpen; }
    bool deleteConfirmationOpen() const { return m_bDeleteConfirmationOpen; }
    QSet<int> pendingOutputs() const { return m_pendingOutputs; }
    bool isCorrectNumberOfOutputsAssigned() const;
    bool isRowSelectable(int row) const;

public slots:
    void slotFrameValueChanged(QString dev, QString propertyName, QString value) override;
    void onHorizToolBarClicked() override;
    virtual void onKeyboardDataReady(QString caller, QString value);
    virtual void slotCardStatusChanged(SlotNumber eSlotNum);
    virtual void slotTableCellClicked(int currentRow, int currentColumn);
    virtual void onNewConnectorClicked(int iInstance);
    virtual void slotAuxDestPropertyChanged(QString dev, QString propertyName, QString value);
    virtual void onMapToMenuAcceptButtonClicked(QVariant oRowValue);
    virtual void slotAuxOutElementChanged(int iAuxIndex);
    void doTableSelectionChanged();

private:
    WidescreenSettingsInfo* getCurrentWidescreenInfo() const;
    bool isTypeValid() const;
    int getWidescreenIndex(ModuleType module, SlotNumber slot, int output) const;
    // The slot's drawing shows a running output card.
    bool showsOutputCard(SlotNumber slot) const;
    void enableRow(int row, bool enable);
    void resetSelection();
    void selectCurrentRow();
    void setupTable();
    int numUnassignedOutputs() const;
    void setupHorizontalToolBar();
    void setInteractionMode();
    void configureLayoutWidget();
    void showInstruction(const QString& text);
    void labelScreens(const WidescreenSettingsInfo* record);
    static QString getScreenLabel(eUOScreen screen);
    void doSelectionChanged();
    // The page has moved to another widescreen, or its widescreen to another first output: the question, note,
    // picker and keyboard opened for the old one are withdrawn, with nothing sent for them.
    void withdrawEntriesOfAnotherOutput();
    void cacheSelectedOutputs();
    // The card of the slot left while outputs are being assigned: its outputs can no longer be chosen.
    void dropChosenOutputsOfSlot(SlotNumber slot);
    void selectCardsForCurrentWidescreen();
    void enableUsedCardConnectors();
    void disableUsedCardConnectors();
    void doAssignOutputs();
    void setAssignedOutputs();
    // Ends an assignment with nothing sent; the caller takes up the current widescreen again.
    void cancelAssignment();
    void doGoBack();
    void doDeleteWidescreen();
    void doSelectType();
    void doSetup();
    void doUOCOutputFormatChanged(const QString& dev);
    // A widescreen's type or outputs were reported: the page takes up the current widescreen again, unless outputs
    // are being assigned to another one than the one reported.
    void followAssignmentReport(int widescreen);
    // While outputs are being assigned, a report leaves the operator's choice as far as it can still be made.
    void keepOutputsBeingAssigned();
    void setConnectorStatesForFormat(FrameSlot* drawing);
    void setButtonChecked(int index, bool checked);
    void setBackText(const QString& text);
    void loadTable();
    void loadRow(int row);
    void loadWSType(int row);
    void loadWSTotal(int row);
    void loadWSOverlap(int row);
    void setCell(int row, int column, const QString& text);
    QString cellText(int row, int column) const;
    QLabel* createLabel(QWidget* parent);

    // Aux mapping and naming.
    void doMapToAuxPanel();
    // The controller ended the mapping request (cancelled, or mapped): its note goes; `cancel` sends the cancel.
    void HideMapToPopup(bool cancel);
    void endMapRequest(bool cancel);
    void answerDelete(int widescreen, eMessageWindowButton answer);
    void doMapToAuxMenu();
    void doName();
    bool currentOutput(SlotNumber& slot, int& output) const;
    // What the name keyboard and the aux position picker are opened for: the current side of the current widescreen's
    // first output; for nothing when the widescreen has no aux to map or name.
    OpenedFor openedForCurrentAux();
    int getAuxIndex(int widescreen, unsigned short* count, bool preview) const;
    void loadWSPGMMap(int row);
    void loadWSPGMName(int row);
    void loadWSPVWMap(int row);
    void loadWSPVWName(int row);

    QPointer<VirtualTableKeypad> m_pAuxPositionPicker;
    QMap<SlotNumber, FrameSlot*> m_slots;
    CustomQTable* m_pTable = nullptr;
    TitleBar* m_pInstructions = nullptr;
    QPointer<SystemWidescreenTypeSelectScreen> m_pTypePage;
    int m_iCurrentWidescreen = 0;
    QPointer<SystemWSSetupSubScreen> m_pSetupScreen;
    int m_iInteractionMode = ModeArrangementChosen;
    bool m_bPreviewSide = false;
    QSet<int> m_pendingOutputs;
    QLabel* m_diagram[kDiagramCells] = {};
    int m_iPickerColumns = 1;
    int m_iPickerRows = 30;
    bool m_bMapRequestOpen = false;
    bool m_bDeleteConfirmationOpen = false;
    bool m_bOutputsUsable = false;
    // The widescreen and its first output that the open entries were opened for.
    int m_iEntriesWidescreen = 0;
    int m_iEntriesFirstScreen = UO_SCREEN_NONE;
};

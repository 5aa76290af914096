#pragma once

#include "foundation/Enum.h"
#include "foundation/FrameEnums.h"
#include "gui/controls/PopUpInputSelect.h"
#include "gui/shell/MenuScreen.h"

#include <QBrush>
#include <QIcon>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <array>

class CustomQTable;
class QFrame;
class QLabel;
class TitleBar;
class TouchButton;

// The tally closure page: one table row per tally (24), giving each its colour group, its source input and the
// switcher outputs on which it closes (the program and preset buses of the three banks and 30 aux destinations).
// The page keeps no tally state: every change goes to the controller, and the table shows what it reports.
class SystemTallySetupScreen : public MenuScreen {
    Q_OBJECT

public:
    // The slot and output texts naming the output of an M/E column in the controller's devices.
    struct AuxCardData {
        QString slot;
        QString output;
    };

    static constexpr int kRows = 24;
    static constexpr int kAuxColumns = 30;
    static constexpr int kColorColumn = 0;
    static constexpr int kInputColumn = 1;
    static constexpr int kFirstOutputColumn = 2;
    static constexpr int kSeparatorColumn = 8;
    static constexpr int kFirstAuxColumn = 9;
    static constexpr int kColumns = kFirstAuxColumn + kAuxColumns;

    // The colour groups as they travel to and from the controller: 0 Red, 1 Green, 2 Amber, 3 None.
    static Enum* const m_seColorPopup;

    explicit SystemTallySetupScreen(QWidget* parent);
    ~SystemTallySetupScreen() override;

    void createControls() override;
    void doLayout() override;
    void onShow() override;
    void slotFrameValueChanged(QString dev, QString propertyName, QString value) override;
    void takeControllerState() override;
    void onHorizToolBarClicked() override;
    void onHorizToolBarValueChanged(QVariant value) override;
    void onKnobButtonValueChanged(QVariant value) override;
    ButtonData* getHorizToolBarData(int* size) override;
    // The tally row: Select Color and Select Input act on it.
    QVariant selectedItem() const override;

    static bool isME2Enabled() { return true; }
    // The icon of colour group 0 to 2; a null icon for any other group.
    static QIcon groupIcon(int group);

    // What tests and pictures read.
    CustomQTable* table() const { return m_pTable; }
    PopUpInputSelect* inputPopup() const { return m_pInputPopup; }
    const QList<int>& hiddenAuxColumns() const { return m_hiddenAuxColumns; }
    int shownColumnCount() const { return m_iShownColumns; }

public slots:
    void updateTableSelectedState(int currentRow, int currentColumn, int previousRow, int previousColumn);

protected slots:
    virtual void onInputAcceptButtonClicked(QVariant value, QVariant data);
    virtual void onInputPopUpVisibleChange(bool bVisible);
    virtual void slotCardStatusChanged(SlotNumber eSlotNum);
    virtual void updateControlsMEChange();

private slots:
    void refreshTable();

private:
    void setupTable();
    void createTitleBars();
    void updateAuxColumns();
    void scrollAuxColumns(int target);
    void showColorValue(const EnumValue& member);
    void setColorCell(int row, int group);
    void setInputCell(int row, const QString& device);
    // The device text of the output of a closure column, empty for any other column.
    QString outputDevice(int column) const;
    // The column of a reported output device ("8 n" or "0 n"), -1 when none.
    int columnOfOutput(int slot, int output) const;
    TouchButton* toolButton(int index) const;
    TouchButton* knob(int index) const;

    EnumValue m_colorValue;
    QPointer<PopUpInputSelect> m_pInputPopup;
    CustomQTable* m_pTable = nullptr;
    int m_iAuxColumns = kAuxColumns;
    int m_iShownColumns = kColumns;
    QMap<int, AuxCardData*> m_auxCardData;
    QList<int> m_hiddenAuxColumns;
    // Each tally's input as last reported ("" for none): Clear Input empties the cell before the frame's echo.
    std::array<QString, kRows> m_reportedInputs;
    bool m_bConstructing = true;
    QBrush m_currentCellBrush;
    QBrush m_currentCellText;
    QList<TitleBar*> m_titleBars;
    QLabel* m_pTallyLabel = nullptr;
    QLabel* m_pOutputLabel = nullptr;
    QList<QFrame*> m_rules;
};

#pragma once

#include "foundation/Enum.h"
#include "foundation/FrameEnums.h"
#include "gui/controls/AuxSourceSelectPopup.h"
#include "gui/shell/MenuScreen.h"

#include <QAbstractItemView>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QVariant>

class CtrlAuxOutElement;
class CustomQTable;
class QTableWidgetItem;

// The aux page: the 30 aux outputs in three tables of ten, one or several selected, a source assigned to the
// selection through the aux source pop-up, cut and auto transition on the selected aux mixers, locks and a colour
// legend. The page's selection and texts follow only what the frame reports back. Built only when the controller
// is not in its older configuration; GetAuxInfo serves other pages without a page.
class AuxScreen : public MenuScreen {
    Q_OBJECT

public:
    static constexpr int kAuxTables = 3;
    static constexpr int kAuxRowsPerTable = 10;
    static constexpr int kAuxCount = kAuxTables * kAuxRowsPerTable;

    explicit AuxScreen(QWidget* parent);
    ~AuxScreen() override;

    // The main window's cache entry of aux index 0 to 29 (aux number index + 1); null, with a debug line, for any
    // other index or without a window. The screens page reads every aux through it.
    static CtrlAuxOutElement* GetAuxInfo(const int& index);

    // Aux n (1-30) is a preview output, or a program output whose mixer type is neither standard nor unlabelled.
    bool isAuxMixer(int aux);
    // The selected auxes whose row is selectable (mixers only with the flag), tables in order, ","-joined.
    QString getSelectedAuxNumbers(bool mixersOnly);
    void getSelectedAuxNumbers(QSet<int>& auxes, bool mixersOnly);
    // The selectable auxes selected, in number order: what Assign Source assigns to.
    QVariant selectedItem() const override;
    QString GetMultipleAuxIndexes(ModuleType module, SlotNumber slot, int output, unsigned short* count);

    QString getAuxName(const int& aux);
    void setAuxName(int aux, const QString& name);
    void setSourceName(int aux, const QString& name);
    void setAuxEnable(int aux, bool enable);
    void setAuxColors(const int& aux);
    void setSelectionMode(QAbstractItemView::SelectionMode mode);

    CustomQTable* auxTable(int index) const;
    AuxSourceSelectPopup* auxSourcePopup() const { return m_pSourcePopup; }
    int multipleSelect() const { return m_multipleSelect.value(); }
    int popupPage() const { return m_iPopupPage; }
    bool isInAutoTransition(int aux) const { return m_autoTransAuxes.contains(aux); }

    void createControls() override;
    void doLayout() override;
    void onShow() override;
    void onHide() override;
    ButtonData* getHorizToolBarData(int* size) override;

public slots:
    void slotFrameValueChanged(QString dev, QString propertyName, QString value) override;
    void onHorizToolBarClicked() override;
    void onHorizToolBarValueChanged(QVariant value) override;
    virtual void slotCardStatusChanged(SlotNumber eSlotNum);
    virtual void onInputAcceptButtonClicked(QVariant value, QVariant data);
    virtual void onPopupSelectChanged(unsigned int uiBtn);
    virtual void blockTableSignals(bool block);
    void slotTableSelectionChanged();

private:
    void createTables();
    void destroyTables();
    void setPagePromptText();
    void setAutoTransAndCutButtonState();
    void setAutoTransButtonColor();
    void doAssignSource();
    // "Select the source to assign to" and the one selected aux's name, or all selected.
    QString assignSourceTitle();
    void doAuxTrans();
    void doAuxCut();
    void doLockUnlock();
    void doShowInfo();

    void selectedChanged(const QString& auxes);
    void inputSourceNameChanged(const QString& device, const QString& value);
    void mapPropertyChanged(const QString& value);
    void lockStatusChanged(const QString& auxes, const QString& value);
    void multipleSelectChanged(const QString& value);
    void autoTransChanged(const QString& auxes, const QString& value);
    void cutChanged(const QString& value);
    void cardNameChanged(const QString& device, const QString& value);
    void cardPreviewNameChanged(const QString& device, const QString& value);
    void mixerTypeChanged(const QString& device);
    // The cache indexes of the auxes showing the output a "module slot output" device names (output 1-based).
    QList<int> auxIndexesOfOutput(const QString& device);

    QTableWidgetItem* auxCell(int aux, int column, bool create);
    void selectAux(int aux, bool select);
    // The selected aux numbers of every table in the order the tables report them, selectable rows only or all.
    QList<int> selectedAuxes(bool selectableOnly) const;

    EnumValue m_multipleSelect;
    CustomQTable* m_pTables[kAuxTables] = {};
    QPointer<AuxSourceSelectPopup> m_pSourcePopup;
    int m_iPopupPage = 0;
    QSet<int> m_autoTransAuxes;
    int m_iLastSelectedAux = 0;
    int m_iSelectionCount = 0;
    QString m_sPromptText;
};

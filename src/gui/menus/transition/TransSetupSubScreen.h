#pragma once

#include "foundation/FrameEnums.h"
#include "gui/shell/MenuScreen.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

class Property;
class QFrame;
class TitleBar;
class ToolBox;
class TouchButton;

// The rate setup page behind the transition page, in one of two modes chosen at every opening. All-transition
// setup: which stages (M/E 1, M/E 2, PGM) and aux outputs "All Trans" takes along, learned into or recalled from
// ten registers. Aux transition setup: the transition time of the selected aux outputs on one knob, set in common
// or trimmed each from its own. Aux outputs are indexes 0 to 29 here; the controller reports numbers 1 to 30.
class TransSetupSubScreen : public MenuScreen {
    Q_OBJECT

public:
    enum TransSetupEnum { AuxTransSetup = 0, AllTransSetup = 1 };
    static constexpr int kAuxOutputs = 30;
    static constexpr int kRegisters = 10;
    static constexpr int kStageSlots = 10;
    static constexpr int kFirstStageSlot = 3;

    explicit TransSetupSubScreen(QWidget* parent);
    ~TransSetupSubScreen() override;

    void initializeMenu(TransSetupEnum mode);

    void createControls() override;
    void doLayout() override;
    void onShow() override;
    ButtonData* getHorizToolBarData(int* size) override;

    TransSetupEnum mode() const { return m_eMode; }
    TouchButton* learnButton() const { return m_pLearnButton; }
    TouchButton* registerButton(int k) const;  // k 1 to 10
    TouchButton* stageButton(int stage) const; // 0 M/E 1, 1 M/E 2, 2 PGM
    TouchButton* auxButton(int aux) const;     // 0 to 29
    QFrame* meFrame() const { return m_pMEFrame; }
    int auxRate(int aux) const { return m_auxRates.value(aux, -1); }

    QString getSelectedEnables();
    QString getAuxTransSelectedEnables();
    bool areAllSelectedRatesTheSame(const QStringList& auxIndexes) const;

public slots:
    void slotFrameValueChanged(QString dev, QString propertyName, QString value) override;
    void onHorizToolBarClicked() override;
    virtual void slotCardStatusChanged(SlotNumber slot);
    virtual void onSubAuxToolBoxButtonClicked();
    virtual void onSubMEToolBoxButtonClicked();
    virtual void onUserToolBoxButtonClicked();
    virtual void slotAuxDestElementChanged(int auxNumber);
    virtual void slotAuxDestPropertyChanged(QString dev, QString propertyName, QString value);
    virtual void onKnobButtonValueAndUsageChanged(QVariant value, int usage);
    void onLearnBtnClicked();

protected:
    virtual void createMEEnablesControls();
    virtual void createAuxEnableControls();
    virtual void setUpHorizontalToolBar();
    virtual void setUpKnobsToolBar();
    virtual void sendSelectionMessage();

private:
    void setUpCurrentLook();
    void updateTitleAndPrompt();
    void updateMESelectedState();
    void updateAuxSelectedState();
    void updateAuxEnableState();
    void updateAuxData(int aux);
    void updateRateButtonValue();
    void afterAuxSelectionChange();
    bool auxAvailable(int aux) const;
    QSet<int>& modeAuxSelection();
    // Aux indexes from a list of reported numbers; `base` is subtracted. Numbers outside 0 to 29 are dropped.
    static QList<int> auxIndexesFrom(const QString& list, int base);

    QFrame* m_pMEFrame = nullptr;
    TitleBar* m_pMETitle = nullptr;
    ToolBox* m_pMEEnables = nullptr;
    QMap<int, bool> m_allTransAuxAvailable;
    QMap<int, bool> m_auxTransAuxAvailable;
    QMap<int, int> m_auxRates;
    QSet<int> m_auxTransSelection;
    QSet<int> m_allTransAuxSelection;
    QSet<int> m_allTransMESelection;
    QFrame* m_pAuxFrame = nullptr;
    TitleBar* m_pAuxTitle = nullptr;
    ToolBox* m_pAuxEnables = nullptr;
    TouchButton* m_pLearnButton = nullptr;
    ToolBox* m_pUserToolBox = nullptr;
    TransSetupEnum m_eMode = AllTransSetup;
    bool m_bLearnMode = false;
    bool m_bRateKnobEnabled = false;
    QList<Property*> m_properties;
};

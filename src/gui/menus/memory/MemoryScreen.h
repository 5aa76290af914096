#pragma once

#include "foundation/FrameEnums.h"
#include "foundation/SBCDataInterface.h"
#include "gui/shell/MenuScreen.h"
#include "gui/controls/VirtualTableKeypad.h"
#include "gui/shell/messages/MessageSeverity.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <span>

class CustomQTable;
class Property;
class QFrame;
class QLabel;
class TitleBar;
class ToolBox;
class TouchButton;

// One memory register as the GUI knows it, filled only from the controller's reports. Each enable entry is a
// state: 0 not in the register (or, in the working copy, not choosable), 1 present and off, 2 present and on.
// Every group has one spare entry past its used ones.
struct tag_sMemoryInfo {
    bool available = false;
    bool locked = false;
    QString description;
    unsigned char fme1[8] = {};
    unsigned char fme2[8] = {};
    unsigned char pgm[7] = {};
    unsigned char sys[10] = {};
    unsigned char dve[5] = {};
    unsigned char cust[6] = {};
    unsigned char auxSrc[31] = {};
    unsigned char auxRate[31] = {};
    unsigned char still[4] = {};
};

// Which table the bottom tool bar shows.
enum tag_eHToolbarShown : int { HTOOLBAR_MAIN = 0, HTOOLBAR_ADVANCED = 1 };

// The memory registers page: the table of registers 1 to 1000 with their lock, description, modules and shortcut
// key; store and recall mode, ENTER, naming, locking, deleting and shortcut keys; and the enables of the register
// being stored or recalled (module bar, enables frame, Effects/Rate selector). Every action is a triple to the
// controller; the page changes its mode, marks and register facts only when the controller reports them. It owns
// sMemInfo, the GUI's record of every register, which other pages read.
class MemoryScreen : public MenuScreen {
    Q_OBJECT

public:
    // The parts of the switcher a register holds (the panel's memory keypad names the same numbers its own way, so
    // this one stays in the page's scope); the number is the device of "MEM_Module" and "MEM_Active".
    enum eMemoryFunctions : int {
        MEM_FUNC_FME1 = 0,
        MEM_FUNC_FME2 = 1,
        MEM_FUNC_PGM = 2,
        MEM_FUNC_SYS = 3,
        MEM_FUNC_CUST = 4,
        MEM_FUNC_STILL = 5,
        MEM_FUNC_OUT = 6,
        MEM_FUNC_DVE = 7,
    };

    static constexpr int kRegisters = 1000;
    static constexpr int kModules = 8;
    static constexpr int kAuxOutputs = 30;
    static constexpr int kEnablesButtons = 30;
    // Registers 0 to 1000; 0 is never shown. Written only by the controller's reports.
    static tag_sMemoryInfo sMemInfo[kRegisters + 1];

    explicit MemoryScreen(QWidget* parent);
    ~MemoryScreen() override;

    void createControls() override;
    void doLayout() override;
    void onShow() override;
    void onHide() override;
    ButtonData* getHorizToolBarData(int* size) override;

    // The page's state, for the pages and tests that look at it.
    int selectedRegister() const { return m_iSelectedMemory; }
    int selectedModule() const { return m_iSelectedModule; }
    int mode() const { return m_iMode; }
    bool enablesView() const { return m_bEnablesView; }
    tag_eHToolbarShown toolBarShown() const { return m_eToolbarShown; }
    bool deletePending() const { return m_bDeletePending; }
    const tag_sMemoryInfo& workingCopy() const { return m_activeMemory; }
    CustomQTable* table() const { return m_pTable; }
    TitleBar* modeTitle() const { return m_pModeTitle; }
    QLabel* connectorPicture() const { return m_pConnectorPicture; }
    ToolBox* moduleToolBox() const { return m_pMainFunctionToolBox; }
    QFrame* enablesFrame() const { return m_pEnablesFrame; }
    TitleBar* enablesTitle() const { return m_pEnablesTitle; }
    ToolBox* enablesToolBox() const { return m_pSubFunctionToolBox; }
    ToolBox* effectsRateSelector() const { return m_pEffectsRateToolBox; }
    VirtualTableKeypad* shortcutKeypad() const { return m_pMemKeyboardShortcutKeypad; }

    // The used entries of one enables group of a record: the module's only group, or for OUT the source group
    // (rate false) or the rate group (rate true). Empty for a module outside 0 to 7.
    static std::span<unsigned char> enablesGroup(tag_sMemoryInfo& record, int module, bool rate = false);
    // The prop::MEM_Info value that gives a register a typed description: the register and the text as typed,
    // joined by a comma. Every page that describes a register sends this.
    static QString descriptionInfo(int reg, const QString& description);
    // The description a prop::MEM_Info report carries from field `first` on: it is the last field and may hold
    // commas of its own, so every field from there is part of it.
    static QString descriptionFrom(const QStringList& fields, int first);

public slots:
    void slotFrameValueChanged(QString dev, QString propertyName, QString value) override;
    void onHorizToolBarClicked() override;
    void onKnobButtonValueChanged(QVariant value) override;
    void slotTableSelectedState(int currentRow, int currentColumn, int previousRow, int previousColumn);

protected:
    virtual void createProperties();
    virtual ButtonData* getActualHorizToolBarData(int* size);
    virtual void setUpKnobsToolBar();
    virtual void setUpMainFunctionButtonBar();
    virtual void setUpSubFunctionButtonBar();
    virtual void setUpHorizontalToolBar();
    virtual void setUpMemoryTable();

protected slots:
    virtual void onKeyboardDataReady(QString caller, QString value);
    virtual void slotCardStatusChanged(SlotNumber eSlotNum);
    virtual void onMessageWindowButtonClick(eMessageWindowButton eButton);
    virtual void slotAuxOutElementChanged(int iAuxIndex);
    virtual void onSubFuncToolBoxButtonClicked(bool bClicked);
    virtual void slotAuxDestPropertyChanged(QString dev, QString propertyName, QString value);
    virtual void onSlotEthernetSettingUpdated(eNICInfo eInfo);
    virtual void onKeypadAcceptButtonClicked(QVariant oRowValue);
    virtual void onKeypadPopUpVisibleChange(bool bVisible);

private slots:
    void onMainFunctionToolBoxButtonClicked();
    void onSubFunctionToolBoxButtonClicked();

private:
    void setMemorySelected(unsigned short n);
    void setUpActiveMemory();
    void setUpTitle();
    void setPageTitle();
    void showHorizontalToolBar(tag_eHToolbarShown shown);
    void UpdateActiveEnables(eMemoryFunctions module, unsigned char entry, unsigned char on, unsigned char group);
    void setSystemWidescreenAuxSetupLinesVisible(bool visible);
    void createTable();
    void createFunctionControls();
    void createSubFunctionControls();

    bool isActive() const;
    void sendMemory(const char* device, const char* property, const QVariant& value);
    void handleModeReport(const QString& value);
    void handleInfoReport(const QString& device, const QString& value);
    void followRecalledRegister(int module);
    void handleModuleReport(const QString& device, const QString& value);
    void handleActiveReport(const QString& device, const QString& value);
    void askToDelete();
    // What the description keyboard is opened for: register reg's description, while it stays selected.
    OpenedFor descriptionItem(int reg, bool forStore);
    void sendAllOnOff(bool on);
    // The group the Effects/Rate selector picks: 0 Effects, 1 Rate, 2 neither.
    int selectedAuxGroup() const;
    // The table cell of a module: "X" when any state is 2.
    void markModuleCell(int reg, int module, bool anyOn);
    void fillSysEnables(tag_sMemoryInfo& shown);
    void fillOutEnables(tag_sMemoryInfo& shown);
    TouchButton* toolBarButton(int index) const;

    int m_iSelectedMemory = 0;
    int m_iSelectedModule = -1;
    int m_iMode = 0;
    bool m_bEnablesView = false;
    tag_eHToolbarShown m_eToolbarShown = HTOOLBAR_MAIN;
    bool m_bDeletePending = false;
    // The register the open delete question is about.
    int m_iDeleteRegister = 0;
    // The registers the description keyboard and the shortcut keypad were opened for; they close when the selection
    // leaves it.
    int m_iDescriptionRegister = 0;
    int m_iShortcutRegister = 0;
    // Set while the page itself moves the table's current row, which is not the operator choosing one.
    bool m_bSettingTable = false;
    tag_sMemoryInfo m_activeMemory;
    QList<Property*> m_properties;

    TitleBar* m_pModeTitle = nullptr;
    TitleBar* m_pModulesTitle = nullptr;
    CustomQTable* m_pTable = nullptr;
    QLabel* m_pConnectorPicture = nullptr;
    ToolBox* m_pMainFunctionToolBox = nullptr;
    QFrame* m_pEnablesFrame = nullptr;
    TitleBar* m_pEnablesTitle = nullptr;
    ToolBox* m_pSubFunctionToolBox = nullptr;
    ToolBox* m_pEffectsRateToolBox = nullptr;
    QFrame* m_pLines[2] = {nullptr, nullptr};
    // Belongs to the main window, which may delete it before the page.
    QPointer<VirtualTableKeypad> m_pMemKeyboardShortcutKeypad;
};

#pragma once

#include "foundation/Enum.h"
#include "gui/menus/auxmenu/AuxSelectPopup.h"
#include "gui/menus/setup/RemotePanelInfo.h"
#include "gui/shell/MenuScreen.h"

#include <QMap>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <map>
#include <memory>

class CustomQTable;
class QFrame;
class QLabel;
class TouchButton;

// "System Menu > Other Setup > Assign Remote Panels": the remote button panels the controller knows, sixteen to a
// table page, with their state; a search for panels, the assignment of the selected panel to an aux output or a
// custom bus, its removal, the user-defined aux list of an aux panel, and the legend of the status colours. The page
// keeps no panel list of its own: it sends requests and rebuilds its rows from the controller's echoes and reports.
class SystemOtherAssignAuxScreen : public MenuScreen {
    Q_OBJECT

public:
    // Tool-bar entries by index (their tags).
    enum AssignToolBarIndex {
        kDiscover = 0,
        kAssign = 2,
        kUnassign = 3,
        kUserDefined = 4,
        kInfo = 7,
        kAuxSetup = 8,
        kMapButtons = 9
    };
    enum AssignColumn { kTypeColumn = 0, kNameColumn, kPanelNameColumn, kAddressColumn, kStatusColumn };
    static constexpr int kRows = 16;
    static constexpr int kColumns = 5;
    // Two table pages of panels: the knob counts panels 1 to 32.
    static constexpr int kMaxPanels = 32;

    // "standard" and the four user-defined aux lists, "User 1" to "User 4"; the lists' own names replace the
    // labels of members 1 to 4 whenever the tool bar is updated.
    class UserDefinedAuxEnumAll : public Enum {
    public:
        explicit UserDefinedAuxEnumAll(const char* name);
    };
    static UserDefinedAuxEnumAll m_UserDefinedAuxEnums;

    explicit SystemOtherAssignAuxScreen(QWidget* parent);
    ~SystemOtherAssignAuxScreen() override;

    void createControls() override;
    void doLayout() override;
    void onShow() override;
    ButtonData* getHorizToolBarData(int* count) override;

    // The panel a table row shows (null for an empty row); what the delegate, tests and pictures read.
    const RemotePanelInfo* panelAtRow(int row) const;
    int shownPanelCount() const { return static_cast<int>(m_shown.size()); }
    int discoveredPanelCount() const { return static_cast<int>(m_discovered.size()); }
    int pageOffset() const { return m_iOffset; }
    int selectedRow() const { return m_iSelectedRow; }
    // The selected panel's address: the tool-bar lists and the Assign pop-up act on that panel.
    QVariant selectedItem() const override;
    bool discoverEnabled() const { return m_bDiscover; }
    const EnumValue& userDefinedChoice() const { return m_userDefinedChoice; }
    CustomQTable* table() const { return m_pTable; }
    AuxSelectPopup* auxPopup() const { return m_pPopup; }
    QLabel* knobCaption() const { return m_pLabel; }

public slots:
    void slotFrameValueChanged(QString device, QString propertyName, QString value) override;
    void onHorizToolBarClicked() override;
    void onHorizToolBarValueChanged(QVariant value) override;
    void onKnobButtonValueChanged(QVariant value) override;
    void slotTableSelectedState(int currentRow, int currentColumn, int previousRow, int previousColumn);

protected slots:
    virtual void slotAuxDestPropertyChanged(QString device, QString propertyName, QString value);
    virtual void slotAuxElementChanged(int iAuxNumber);
    virtual void onAuxButtonClicked(QVariant value, QVariant data);
    virtual void slotMasterIpChanged(QString remote_panel_ip, QString master_ip, bool isUs);
    // A user-defined aux list renamed (a recall renames them too).
    void slotUserListRenamed(int list, QString name);

protected:
    virtual void createTable();
    virtual void setUpKnobsToolBar();
    virtual void setUpHorizontalButtonBar();
    virtual void onDiscoverAuxPanels();
    virtual void onAssignAux();
    virtual void onUnassignAux();
    virtual void onShowInfo();

private:
    void loadTable();
    void updateActiveDialogTitle();
    void closeUserList();
    void doAuxPanelDiscovery(const QString& value);
    void doAuxPanelDiscovered(const QString& device, const QString& value);
    void doAuxPanelStatus(const QString& device, const QString& value);
    void doAuxPanelAssigned(const QString& device, const QString& value);
    void doAuxUserDefinedChanged(const QString& device, int list);
    void doPanelRenamed(const QString& device, const QString& name);
    void doServerStarted();

    // The first record of that address, or null.
    RemotePanelInfo* findPanel(const QString& address) const;
    // The text of a cell of the selected row.
    QString selectedCellText(int column) const;
    TouchButton* toolButton(int index) const;
    TouchButton* knob0() const;
    void selectTableRow(int row);
    bool popupVisible() const;

    CustomQTable* m_pTable = nullptr;
    // Every panel reported, ordered by address text; several may share an address (a conflict).
    std::multimap<QString, std::unique_ptr<RemotePanelInfo>> m_discovered;
    // Shown position (0, 1, 2 ...) to a record of the discovered list, as it stood when the last search ended.
    QMap<int, RemotePanelInfo*> m_shown;
    int m_iOffset = 0;
    int m_iSelectedRow = 0;
    bool m_bDiscover = false;
    EnumValue m_userDefinedChoice;
    QPointer<AuxSelectPopup> m_pPopup;
    QFrame* m_pLine = nullptr;
    QLabel* m_pLabel = nullptr;
};

#pragma once

#include "foundation/FrameEnums.h"
#include "foundation/SBCDataInterface.h"
#include "gui/shell/MenuScreen.h"
#include "gui/shell/messages/ErrorDescriptionInfo.h"
#include "gui/shell/messages/MessageSeverity.h"

#include <QMap>
#include <QString>

class CustomQTable;
class SystemBackupRestoreScreen;
class SystemResetScreen;
class TitleBar;
class TouchButton;

// The root of the system menus: two groups of square buttons leading to every setup and maintenance page, the
// system and chassis status tables, and a tool bar that locks the panel, saves everything, and opens the backup
// and restore page and the reset page. It builds all those pages once, with its own parent, when it is built; the
// pages below return to it by its title. The status half (tables, errors it keeps posted) is in
// SystemScreenStatus.cpp.
class SystemScreen : public MenuScreen {
    Q_OBJECT

public:
    // One sub-menu button: its caption, its colour (alpha 0: a blank place, no button) and the page it shows.
    struct SubmenuEntry {
        const char* label;
        QColor color;
        MenuScreen* page;
    };

    // Rows of the chassis status table.
    enum ChassisTableRow : int {
        CHASSIS_OUTPUT_FORMAT = 0,
        CHASSIS_VIDEO_REFERENCE = 1,
        CHASSIS_DVE = 2,
        CHASSIS_ME = 3,
        CHASSIS_MVR = 4,
        CHASSIS_NAC = 5,
        CHASSIS_NIC = 6,
        CHASSIS_UIC = 7,
        CHASSIS_SOC = 8,
    };

    static constexpr int kSubmenuEntries = 20;

    explicit SystemScreen(QWidget* parent);

    // The sub-menu table; its pages are made, with the page's parent, on the first call only.
    SubmenuEntry* getSubmenuData(int* count);

    SystemBackupRestoreScreen* backupRestoreScreen() const { return m_backupRestore; }
    SystemResetScreen* resetScreen() const { return m_reset; }
    // The button of sub-menu entry i, null for a blank entry or out of range.
    TouchButton* submenuButton(int index) const;
    CustomQTable* systemTable() const { return m_systemTable; }
    CustomQTable* chassisTable() const { return m_chassisTable; }

    void createControls() override;
    void doLayout() override;
    // The System menu shows its sub-pages from its own buttons only.
    void setSubScreen(QString) override {}
    ButtonData* getHorizToolBarData(int* size) override;

    bool IsCtrlConnectionAvail() const;
    void refreshCtrlConnection();
    void updateVidRefInputStatus();
    void clearAllMECardError();
    void clearAllVidRefError();

public slots:
    void slotFrameValueChanged(QString dev, QString propertyName, QString value) override;
    void onHorizToolBarClicked() override;
    virtual void slotEthernetSettingUpdated(eNICInfo info);
    virtual void slotMessageWindowButtonClick(tag_eMessageWindowButton button);
    virtual void slotVidRefSettingChanged();
    virtual void slotOutSettingChanged();
    void onSubMenuButtonClicked();
    void slotCardStatusChanged(SlotNumber slot);

private:
    void setupTables();
    void layoutTables();
    void refreshFrameConnection();
    void checkFrameVersion();
    void updateSubmenuEnabling();
    void displayPanelLockPopup();
    void displayBackgroundTaskMsg();
    void setChassisValue(int row, const QString& text, QColor color);
    void checkInputCardLost();
    void statusValueChanged(const QString& dev, const QString& propertyName, const QString& value);

    static constexpr int kMaxSubmenuButtons = 100;

    CustomQTable* m_systemTable = nullptr;
    CustomQTable* m_chassisTable = nullptr;
    TitleBar* m_systemTitle = nullptr;
    TitleBar* m_chassisTitle = nullptr;
    TouchButton* m_submenuButtons[kMaxSubmenuButtons] = {};
    MenuScreen* m_submenuPages[kMaxSubmenuButtons] = {};
    SubmenuEntry m_submenu[kSubmenuEntries] = {};
    bool m_submenuBuilt = false;
    TitleBar* m_setupGroup = nullptr;
    TitleBar* m_miscGroup = nullptr;
    SystemBackupRestoreScreen* m_backupRestore = nullptr;
    SystemResetScreen* m_reset = nullptr;
    QMap<ErrorEnumType, int> m_meCardErrors;
    QMap<ErrorEnumType, int> m_vidRefErrors;
};

#pragma once

#include "foundation/Enum.h"
#include "gui/shell/MenuScreen.h"
#include "gui/shell/messages/MessageSeverity.h"

#include <QPointer>
#include <QString>
#include <QVariant>

// The other set-up page: the order in which the two M/Es feed each other, changed only after the operator confirms
// it (the change briefly disturbs both M/Es' outputs), its default back, and the way into the remote panel
// assignment page, which it builds and owns.
class SystemMESetupScreen : public MenuScreen {
    Q_OBJECT

public:
    // Tool-bar entries by index (their tags).
    enum MESetupToolBarIndex { kMEOrder = 0, kAssignRemotePanels = 6, kRestoreDefault = 8, kBack = 9 };

    // "MEOrder": member 0 "1 -> 2" (M/E 1 feeds M/E 2, the default), member 1 "2 -> 1".
    static Enum* const m_esMEOrderEnum;

    explicit SystemMESetupScreen(QWidget* parent);
    ~SystemMESetupScreen() override;

    void createControls() override;
    ButtonData* getHorizToolBarData(int* count) override;

    const EnumValue& currentOrder() const { return m_evCurrentOrder; }
    bool confirming() const { return m_bConfirming; }
    MenuScreen* assignmentPage() const { return m_pAssignPage; }

public slots:
    void slotFrameValueChanged(QString device, QString propertyName, QString value) override;
    void onHorizToolBarClicked() override;
    void onHorizToolBarValueChanged(QVariant value) override;
    void slotMessageWindowButtonClick(eMessageWindowButton button);

private:
    void showMEOrderPopup();
    void showCurrentOrder();

    EnumValue m_evCurrentOrder;
    // Owned: a child of the window, deleted with this page (the window may have deleted it first).
    QPointer<MenuScreen> m_pAssignPage;
    EnumValue m_evPendingOrder;
    bool m_bConfirming = false;
};

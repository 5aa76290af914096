#pragma once

#include "foundation/FrameEnums.h"
#include "gui/shell/MenuScreen.h"

#include <QPixmap>
#include <QString>

#include <optional>

class QLabel;
class TouchButton;

// The clean-feed set-up page. In its outputs mode the operator picks what the clean-feed outputs of M/E 1, M/E 2
// and PGM carry (one button per selectable signal over a block diagram); in its assign mode, which clean-feed
// signal the panel's assignable bus button (button 73) selects. A press only sends; the buttons' check states
// follow what the frame reports back.
class SystemCleanFeedSetupScreen : public MenuScreen {
    Q_OBJECT

public:
    enum Mode { kCleanFeedMode = 0, kAssignMode = 1 };
    // The eight output buttons and the five assign buttons, in the order they are made.
    static constexpr int kOutputButtons = 8;
    static constexpr int kAssignButtons = 5;
    static constexpr int kBack = 9;

    explicit SystemCleanFeedSetupScreen(QWidget* parent);
    ~SystemCleanFeedSetupScreen() override;

    void createControls() override;
    void doLayout() override;
    void onShow() override;
    void setSubScreen(QString name) override;
    ButtonData* getHorizToolBarData(int* count) override;
    void takeControllerState() override;

    // M/E 2 counts as present.
    bool isME2Present() const { return true; }

    int mode() const { return m_iMode; }
    TouchButton* cleanFeedModeButton() const { return m_pModeCleanFeed; }
    TouchButton* assignModeButton() const { return m_pModeAssign; }
    TouchButton* outputButton(int index) const;
    TouchButton* assignButton(int index) const;
    QLabel* pictureLabel() const { return m_pPicture; }

public slots:
    void slotFrameValueChanged(QString device, QString propertyName, QString value) override;
    void onHorizToolBarClicked() override;
    void onSlotBusInputMappingChanged(int buttonIndex, int inputType, SrcType sourceType, XPTInput crosspoint,
                                      eTestPattern pattern, unsigned int y, unsigned int cb, unsigned int cr,
                                      ModuleType module, QString text);
    void onModeCleanFeed(bool pressed);
    void onModeAssign(bool pressed);

    // One slot per button, in the order the buttons are made; each sends its triple when pressed is true.
    void onCleanME1Clean1Button(bool pressed);
    void onCleanME1Clean2Button(bool pressed);
    void onCleanME1OutButton(bool pressed);
    void onCleanME2Clean1Button(bool pressed);
    void onCleanME2Clean2Button(bool pressed);
    void onCleanME2OutButton(bool pressed);
    void onCleanPGMCleanButton(bool pressed);
    void onCleanPGMOutButton(bool pressed);
    void onAssignME1Clean1Button(bool pressed);
    void onAssignME1Clean2Button(bool pressed);
    void onAssignME2Clean1Button(bool pressed);
    void onAssignME2Clean2Button(bool pressed);
    void onAssignPGMCleanButton(bool pressed);

private:
    void sendOutput(int index, bool pressed);
    void sendAssign(int index, bool pressed);
    // Groups of output buttons: one selection each.
    enum Group { kGroupME1 = 0, kGroupME2 = 1, kGroupPGM = 2, kGroups = 3 };

    void setupButtons();
    void setMode(int mode);
    // The assign button of the clean feed the assignable bus button's map holds (-1 for none of them); nothing
    // while the map is unknown.
    std::optional<int> assignedFromBusMap() const;
    void showAssignedFromBusMap(std::optional<int> assigned);

    int m_iMode = kCleanFeedMode;
    TouchButton* m_pGroupSelection[kGroups] = {};
    TouchButton* m_pAssignSelection = nullptr;
    QPixmap m_cleanFeedPixmap;
    QPixmap m_assignPixmap;
    QLabel* m_pPicture = nullptr;
    TouchButton* m_pModeCleanFeed = nullptr;
    TouchButton* m_pModeAssign = nullptr;
    TouchButton* m_pOutputs[kOutputButtons] = {};
    TouchButton* m_pAssigns[kAssignButtons] = {};
};

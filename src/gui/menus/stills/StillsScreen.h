#pragma once

#include "foundation/Enum.h"
#include "foundation/FrameEnums.h"
#include "gui/shell/MenuScreen.h"
#include "gui/state/NetworkMediaState.h"
#include "gui/shell/messages/MessageSeverity.h"

#include <QList>
#include <QString>
#include <QVariant>

class CustomQTable;
class StillStoreCaptureSourceSelectPopup;
class TitleBar;
class ToolBox;
class TouchButton;


// The still-store page. Recall mode: pick a still buffer, then a store to recall into it. Capture mode: pick a store
// and capture the chosen source into it (also shown in the checked buffer), with auto-advance to the next empty
// store, and delete or erase all stores. Both modes name and delete single stores. Every action is an "STL_"
// triple; the page mirrors only what the controller reports back, so a refused command leaves it as it was.
class StillsScreen : public MenuScreen {
    Q_OBJECT

public:
    static constexpr int kStores = 100;
    static constexpr int kBuffers = 3;
    static constexpr int kStoresPerPage = 25;
    static constexpr int kPages = 4;
    static constexpr int kGridPositions = 28;
    static constexpr int kBlackSource = 100;
    // The still store's background tasks, by AllStillsStateTypeEnum.
    static constexpr int kStillsTaskCount = 3;

    // 0 whole frame, 1 field 1, 2 field 2.
    enum RecallMode : int { RecallFrame = 0, RecallField1 = 1, RecallField2 = 2 };
    // The tool-bar buttons by tag.
    enum ToolBarTag : int {
        kMenuMode = 0, kAssignCaptureSource = 1, kRecallMode = 2, kCaptureStill = 3, kAutoAdvance = 4,
        kNameStore = 5, kDeleteStore = 6, kDeleteAll = 8, kEraseAll = 9
    };

    // "StillsModeEnum": 0 Capture, 1 Recall. "RecallModeEnum": 0 Frame, 1 Field1, 2 Field2.
    static Enum* const s_oStillsModeEnum;
    static Enum* const s_oRecallModeEnum;

    // One still store as the page knows it.
    struct stillButtonInfo {
        QString name = QStringLiteral(" "); // one space: no name
        eStillStoreState state = eStillStoreState{0};
        bool formatValid = false;
        // The name the frame gave the store; empty for the "no name" space.
        QString storedName() const { return name == QStringLiteral(" ") ? QString() : name; }
        // Nonzero while the frame reports an erase-all in progress.
        static int eEraseMode;
    };

    explicit StillsScreen(QWidget* parent);
    ~StillsScreen() override;

    void createControls() override;
    void doLayout() override;
    void onShow() override;
    void onHide() override;
    ButtonData* getHorizToolBarData(int* size) override;
    // In recall mode the selected buffer, whose recall mode the Recall Mode list sets; nothing in capture mode.
    QVariant selectedItem() const override;

    // The page's state, for the pages and tests that look at it.
    bool captureMode() const { return m_iMenuMode == 0; }
    int selectedBuffer() const { return m_iSelectedBuffer; }
    int captureStore() const { return m_iCaptureStore; }
    int recallSource(int buffer) const { return m_recallSources.value(buffer, -1); }
    const stillButtonInfo& store(int s) const { return m_stores.at(s); }
    int recallModeValue() const { return EnumValue(m_oRecallMode).value(); }
    int autoAdvanceValue() const { return EnumValue(m_oAutoAdvance).value(); }
    int getActiveStillStoreTag();
    int findNextEmptyStore(int start);
    CustomQTable* table() const { return m_pTable; }
    TitleBar* cfWarning() const { return m_pCFWarning; }
    ToolBox* rangeBox() const { return m_pRangeBox; }
    ToolBox* stillGrid() const { return m_pStillGrid; }
    ToolBox* bufferBox() const { return m_pBufferBox; }
    TitleBar* bufferName(int buffer) const { return m_bufferNames.value(buffer); }
    TitleBar* bufferLabel() const { return m_pBufferLabel; }
    TitleBar* storeLabel() const { return m_pStoreLabel; }
    StillStoreCaptureSourceSelectPopup* capturePopup() const { return m_pCapturePopup; }

public slots:
    void slotFrameValueChanged(QString dev, QString propertyName, QString value) override;
    void onHorizToolBarClicked() override;
    void onHorizToolBarValueChanged(QVariant value) override;
    virtual void slotOutSettingChanged();
    void onStillRangeButtonClicked(bool bClicked);
    void onStillButtonClicked(bool bClicked);
    void onStillBufferClicked(bool bClicked);
    void onDeleteMessageWindowButtonClick(eMessageWindowButton eButton);
    void onDeleteAllMessageWindowButtonClick(eMessageWindowButton eButton);
    void onEraseAllMessageWindowButtonClick(eMessageWindowButton eButton);
    void onKeyboardDataReady(QString caller, QString value);
    void onInputAcceptButtonClicked(QVariant row, QVariant data);
    void slotStillsCFState(bool bPresent);

protected:
    virtual void createControlsStill();
    virtual void createCapturePopup();
    virtual void createTable();
    virtual void createCFWarning();
    virtual void setUpHorizontalToolBar();

private:
    void setNameAndDeleteEnabledState();
    void setStillButtonRange(int page);
    void setStillRangeActive(int s);
    void selectCaptureStore();
    void setRecallStillStore(int buffer, int s);
    void setTableText();
    void refreshActivePage();
    void onAssignCaptureSource();
    void onCaptureStill();
    void onNameStillStore();
    void onDeleteStillStore();
    void onDeleteAll();
    void onEraseAll();
    void askStillsQuestion(const QString& text, const QString& title,
                           void (StillsScreen::*handler)(eMessageWindowButton));
    void sendDeleteMessage(QString kind, QString index);
    void onMenuModeChanged(QVariant v);
    void onRecallModeChanged(QVariant v);
    void onAutoAdvanceChanged(QVariant v);

    void doRecallStorePropertyChanged(int buffer, int s);
    void doBufferRecallModeChanged(int buffer, RecallMode mode);
    void showSelectedRecallMode();
    void doStoreNameChanged(int s, QString name);
    void doStoreStateChanged(int s, eStillStoreState state);
    void doAutoAdvanceModeChanged(int v);
    void doCaptureSourceNamePropertyChanged(QString name);
    void doMgrStatePropertyChanged(AllStillsStateTypeEnum task, Mode v);
    void doStoreValidChanged(int s, bool valid);
    void doStoreAllChanged(int, QString) {}
    // Closes the delete question of store s when a report leaves it nothing to act on.
    void withdrawWhatNoLongerApplies(int s);

    bool holdsValidStill(int s) const;
    bool isStore(int s) const { return s >= 0 && s < kStores; }
    TouchButton* toolBarButton(int tag) const;
    int activeRangePage();

    EnumValue m_oMenuMode;
    EnumValue m_oAutoAdvance;
    EnumValue m_oRecallMode;
    int m_iMenuMode = 1;
    int m_iSelectedBuffer = 0;
    int m_iCaptureStore = -1;
    QList<int> m_recallSources;
    // Each buffer's recall mode as last reported or chosen: the button shows the selected buffer's.
    QList<int> m_recallModes;
    int m_managerTasks[kStillsTaskCount] = {0, 0, 0};
    bool m_bInterlaced = false;
    bool m_bCFMissing = false;
    bool m_bNameAllowed = false;
    bool m_bDeleteAllowed = false;
    // The store the open delete question is about: a Yes deletes it even if the selection moved meanwhile.
    int m_iDeleteStore = -1;
    // What the store held when the delete question was asked.
    eStillStoreState m_eDeleteStoreState = STILL_STATE_EMPTY;
    // The store the open name keyboard names.
    int m_iNameStore = -1;
    QString m_sCaptureSourceName;
    QList<stillButtonInfo> m_stores;

    TitleBar* m_pCFWarning = nullptr;
    CustomQTable* m_pTable = nullptr;
    ToolBox* m_pRangeBox = nullptr;
    ToolBox* m_pStillGrid = nullptr;
    ToolBox* m_pBufferBox = nullptr;
    QList<TitleBar*> m_bufferNames;
    TitleBar* m_pBufferLabel = nullptr;
    TitleBar* m_pStoreLabel = nullptr;
    StillStoreCaptureSourceSelectPopup* m_pCapturePopup = nullptr;
};

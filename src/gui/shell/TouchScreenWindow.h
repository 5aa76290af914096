#pragma once

#include "foundation/ControllerInterface.h"
#include "foundation/FrameEnums.h"
#include "foundation/GuiControl.h"
#include "foundation/SBCDataInterface.h"
#include "gui/kit/TouchControl.h"
#include "gui/kit/VerticalToolBar.h"
#include "gui/shell/MenuTable.h"
#include "gui/shell/NotifyPropertyChanged.h"
#include "gui/shell/UnansweredPicks.h"
#include "gui/shell/messages/MessageSeverity.h"
#include "gui/state/GuiFrameState.h"

#include <QBrush>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <atomic>
#include <functional>
#include <memory>

class MenuScreen;
class MessageWindow;
class TitleBar;
class TouchButton;

// The form of the window: the page-title and prompt bars and the main-menu column.
struct Ui_TouchScreenClass {
    TitleBar* _pageTitle = nullptr;
    TitleBar* _pagePrompt = nullptr;
    VerticalToolBar* _vToolBar = nullptr;

    void setupUi(QWidget* window);
};

// The root widget of the touch screen and the one place where GUI and controller meet. Controller threads call it
// through IGuiControlInterface; each call that carries work becomes a signal of the window with an automatic
// connection, so it runs at once on the GUI thread and is queued, in order, from any other. Pages change the frame
// only through DUZUtilities::FrameSetValue (or the names that forward to it), which reaches the controller interface
// handed over at start-up (until then the window's own, empty one).
class TouchScreenWindow : public TouchControl,
                          public GuiFrameState,
                          public INotifyPropertyChanged,
                          public IGuiControlInterface,
                          public IControllerInterface {
    Q_OBJECT
    // A cast by name answers each interface with its part of the window; the frame-state one comes with the cache.
    Q_INTERFACES(ISBCDataInterface)
    Q_PROPERTY(QString pageTitle READ pageTitle WRITE setPageTitle)
    Q_PROPERTY(QString pagePrompt READ pagePrompt WRITE setPagePrompt)
    Q_PROPERTY(QVariant activeScreen READ activeScreen WRITE setActiveScreen)
    Q_PROPERTY(VerticalToolBar* verticalToolBar READ mainMenuBar CONSTANT)

public:
    explicit TouchScreenWindow(QWidget* parent);
    ~TouchScreenWindow() override;

    // The one window; null before it is built and after it is gone.
    static TouchScreenWindow* _instance;

    // Forwards to DUZUtilities::FrameSetValue, the GUI's one door out, which sends a set made while another is inside
    // the controller once that one has returned, and drops any set when there is no window.
    static void FrameSetValue(const QString& device, const QString& property, const QVariant& value);

    QString pageTitle() const;
    void setPageTitle(const QString& text);
    QString pagePrompt() const;
    // Written only when it differs from the text shown.
    void setPagePrompt(const QString& text);

    // IGuiControlInterface
    void ShowMenu(const QString& menuItem, const QStringList* parameters) override;
    void ShowMessage(const char* message, const char* title, int severity) override;
    using IGuiControlInterface::ShowMessage;
    int KnobEvent(int iKnobNum, int iValue) override;
    int JoystickEvent(int iXValue, int iYValue, int iZValue) override;
    void SetFrameControlInterface(IControllerInterface* frameControl) override;
    IControllerInterface* GetFrameControlInterface() override;
    void FrameValueChanged(QString device, QString propertyName, QVariant value) override;
    void UDListNameChanged(int userDefinedIndex, const QString& new_name) override;
    void UDListMappingChanged(int userDefinedIndex, int buttonIndex) override;
    void PGMLockedOut(bool locked) override;
    void RemotePanelMasterIpChanged(QString remote_panel_id, QString master_ip, bool isUs) override;
    void CreateFileFinderObject() override;
    // A page's pick on its way to the controller, noted until the controller reports that value again.
    void FrameValueSent(const QString& device, const QString& property) override;
    // What the pages show of a property until the controller reports it, given back for a pick never reported.
    void noteStartValue(const QString& property, const QString& value) {
        m_unansweredPicks.noteStartValue(property, value);
    }
    void noteStartValue(const QString& device, const QString& property, const QString& value) {
        m_unansweredPicks.noteStartValue(device, property, value);
    }

    // IControllerInterface: answers until the controller's own arrives; sets vanish, queries keep their value.
    void SetValue(QString device, QString property, QVariant value) override;
    void GetValue(QString device, QString property, QVariant* value) override;

    // INotifyPropertyChanged
    void PropertyChanged(IObjectURL* object, char* property, QVariant& value) override;

    // The joystick hand-shake: a page that takes a joystick event sets the flag again when it is done with it.
    void setJoystickDVEDone(bool done) override { m_joystickDVEDone.store(done); }
    bool joystickDVEDone() const { return m_joystickDVEDone.load(); }
    // The pause between two looks at the flag while a joystick event waits to be taken (1 ms); tests replace it.
    void setJoystickWait(std::function<void()> wait) { m_joystickWait = std::move(wait); }
    static constexpr int kJoystickWaits = 101;

    // Main menu and screen creation (TouchScreenWindowMenu.cpp).
    QVariant activeScreen() const;
    void setActiveScreen(const QVariant& title);
    // Full menu while the frame link is up (or under the name "DUZ"), limited menu otherwise.
    void setUpMainMenuButtons();
    void CreateMenu(MenuScreen* screen, bool linkVisibility, bool enabled);
    // Ignores positions the main-menu column does not have.
    static void setButtonEnabled(eMenuLabels label, bool enabled);
    void doLayout() override;
    // F1 to F12 become memory actions on the frame.
    void HandleKeyboardFunctionButton(int key);
    TouchButton* errorButton() const { return m_errorButton; }

    // Message windows (TouchScreenWindowMessages.cpp). The controller's interface reaches the global and top-level
    // pop-ups through the overrides; the GUI's own callers use the statics, which do nothing, or answer null,
    // without a window.
    QWidget* GetGlobalPopup() override;
    QWidget* GetTopLevelPopup() override;
    void HideGlobalMessage() override;
    void HideTopLevelMessage() override;
    void ShowGlobalMessage(const QString& message, const QString& title, int severity, bool showCloseButton) override;
    static MessageWindow* globalPopup();
    static MessageWindow* topLevelPopup();
    static void ShowGlobalMessage(const char* message, const char* title, MessageSeverity severity,
                                  bool showCloseButton);
    static void ShowGlobalMessage(QString message, QString title, MessageSeverity severity, bool showCloseButton);
    static void ShowTopLevelMessage(QString message, QString title, MessageSeverity severity, bool showCloseButton);
    // Builds the four message windows, hidden: global, main-application, top-level, configuration question.
    void createMessageWindows();
    void ShowMainAppMessage(QString message, QString title, MessageSeverity severity, bool showCloseButton);
    void HideMainAppMessage();
    MessageWindow* mainAppPopup() const { return m_mainAppPopup; }
    MessageWindow* configQuestionWindow() const { return m_configQuestion; }
    // The frame's waiting notices and the ones its connection ends.
    void handleMessageWindowDisplay(QString device, QString property, QString value);
    // How answering No to the older-configuration question ends the program: by default the process ends at once
    // with status 0; tests put a recorder here.
    void setShutdownRequest(std::function<void()> request) { m_shutdownRequest = std::move(request); }

    TitleBar* pageTitleBar() const { return ui._pageTitle; }
    TitleBar* pagePromptBar() const { return ui._pagePrompt; }
    VerticalToolBar* mainMenuBar() const { return ui._vToolBar; }

    void render(QPainter& painter, QRect rect) override;
    void createControls() override;

signals:
    // The parameters travel as a copy: the caller's list may be gone before the GUI thread runs the slot.
    void signalShowMenu(const QString& menuItem, QStringList parameters);
    void signalShowMessage(QString message, QString title, int severity);
    void signalKnobEvent(int iKnobNum, int iValue);
    void signalJoystickEvent(int iXValue, int iYValue, int iZValue);
    void signalSetFrameControlInterface(IControllerInterface* frameControl);
    void signalFrameValueChanged(QString device, QString propertyName, QString value);
    void signalSlotFrameValueChanged(QString device, QString propertyName, QString value);
    void signalUDListNameChanged(int userDefinedIndex, QString new_name);
    void signalUDListMappingChanged(int userDefinedIndex, int buttonIndex);
    void signalPGMLockedOut(bool locked);
    void signalMasterIpChanged(QString remote_panel_id, QString master_ip, bool isUs);
    // Reported values that pages follow by connecting themselves.
    void signalSlotFrameWSValueChanged(QString device, QString propertyName, QString value);
    void signalAuxDestPropertyChanged(QString device, QString propertyName, QString value);
    void signalAuxOutElementChanged(int iAuxNumber);
    void signalColorLearnChange(unsigned char uiUserColorIndex);
    void signalCardStatusChanged(SlotNumber eSlotNum);
    void signalNetworkSettingChanged(eNICInfo eInfo);
    // The frame reports that it begins initialising (true) and that it is ready again (false). A value sent as it
    // began may never have been taken; by the time of the second every page shows the controller's state again.
    void signalFrameInitialising(bool initialising);
    void signalOutSettingChanged();
    void signalVidRefSettingChanged();

public slots:
    // Shows the page of that title; the first parameter, if any, goes to that page's setSubScreen.
    void slotShowMenu(const QString& menuItem, QStringList parameters);
    void slotShowMessage(QString message, QString title, int severity);
    void slotKnobEvent(int iKnobNum, int iValue);
    void slotJoystickEvent(int iXValue, int iYValue, int iZValue);
    void slotSetFrameControlInterface(IControllerInterface* frameControl);
    void errorCountChanged(int iErrorCount);
    void slotErrorButtonPushed();
    // The answer to the older-configuration question.
    void onMessageWindowButtonClick(eMessageWindowButton button);

protected slots:
    // Every value the controller reports arrives here, on the GUI thread, in the order it was reported.
    virtual void slotFrameValueChanged(QString device, QString propertyName, QString value);

protected:
    void disconnectNotify(const QMetaMethod& signal) override;

    // The frame-state cache reaches the pages by their menu titles.
    bool isActiveScreen(int menuLabel) const override;
    bool screenExists(int menuLabel) const override;
    void passToScreen(int menuLabel, const QString& device, const QString& property, const QString& value) override;

    // Card status, link and system values (TouchScreenWindowSystemValues.cpp), one per dispatcher row.
    void handleStillsValue(const QString& device, const QString& property, const QString& value);
    void handleCardStatusValue(const QString& device, const QString& property, const QString& value);
    void handleFrameConnectionValue(const QString& device, const QString& property, const QString& value);
    // Whether the main menu offers that page now: without the frame link, only its enabled buttons and the system
    // pages that work without the frame.
    bool menuOffered(const QString& menuItem);
    void handleEnetValue(const QString& device, const QString& property, const QString& value);
    void handleMiscValue(const QString& device, const QString& property, const QString& value);
    void handleSoftwareUpdateValue(const QString& device, const QString& property, const QString& value);
    void handleInitValue(const QString& device, const QString& property, const QString& value);
    void handleVX2ConfigValue(const QString& device, const QString& property, const QString& value);
    // Puts the older-configuration question up; its Yes is offered only while the frame link is up.
    void askConfigurationQuestion();
    void offerConfigurationYes();
    // The DVE menu button and the lost-card error follow the DVE cards' states.
    void handleDVECardState(SlotNumber slot, int cardState);

    // The frame value dispatcher and the value families it hands on (TouchScreenWindowDispatch.cpp,
    // TouchScreenWindowValues.cpp).
signals:
    void onBusInputMappingChanged(int iButtonIndex, int iInputType, SrcType eSrcType, XPTInput eXPT, eTestPattern eTP,
                                  unsigned int uiY, unsigned int uiCb, unsigned int uiCr, ModuleType eModType,
                                  QString szText);
    void signalBusInputMappingRightChanged(bool bIsKeyFill);
    void onBusInputKeyFillMappingChanged(int iButtonIndex, int iInputType, SrcType eSrcType, XPTInput eXPT,
                                         eTestPattern eTP, unsigned int uiY, unsigned int uiCb, unsigned int uiCr,
                                         ModuleType eModType, QString szText);
    void signalInputSlotChanged(SlotNumber eSlotNum, int iInputIndex, eCardInputElement eElementChanged);
    void signalColorBucketChanged(unsigned char uiColorBGIndex);
    void FileFinderUpdate(QString qPath, sFileFinderState state);
    void signalStillsCFState(bool bPresent);
    // The cache has cleared the shot box of a DVE channel's key frame (the DVE menu follows).
    void signalVoidShotBoxAssociation(unsigned char slot, unsigned char channel, unsigned char keyFrame);

protected:
    // One row of the dispatcher: the test on the property name (any of its texts may match), then the row's handler
    // (when it has one) and the pages it tells, by menu title, in order.
    struct FrameValueRow;
    // The rows in test order; the first that matches handles the value and ends the dispatch.
    static const FrameValueRow* matchFrameValueRow(const QString& property);
    // Hands the triple, unchanged, to the pages of these menu titles in order; a missing page is skipped.
    void notifyScreens(std::initializer_list<int> menuLabels, const QString& device, const QString& property,
                       const QString& value);

    void handleKeyValue(const QString& device, const QString& property, const QString& value);
    void handleAuxValue(const QString& device, const QString& property, const QString& value);
    void handleWidescreenValue(const QString& device, const QString& property, const QString& value);
    void handleColorLearnValue(const QString& device, const QString& property, const QString& value);
    void handleOutputConverterValue(const QString& device, const QString& property, const QString& value);
    void handleErrorReportingValue(const QString& device, const QString& property, const QString& value);
    void handleInputCardValue(const QString& device, const QString& property, const QString& value);
    void handleInputConnectorValue(const QString& device, const QString& property, const QString& value);
    void handleDVEValue(const QString& device, const QString& property, const QString& value);
    void handleOutputSettingValue(const QString& device, const QString& property, const QString& value);
    void handleReferenceValue(const QString& device, const QString& property, const QString& value);

    // The cache's hooks become the window's signals.
    void setMainMenuButtonEnabled(int menuLabel, bool enabled) override;
    void notifyInputSlotChanged(SlotNumber slot, int input, eCardInputElement element) override;
    void notifySlotFrameValueChanged(const QString& device, const QString& property, const QString& value) override;
    void notifyBusInputMappingChanged(bool keyFill, int row, const CtrlBusElement& element) override;
    void notifyBusInputMappingRightChanged(bool keyFill) override;
    void notifyColorBucketChanged(unsigned int bucket) override;
    void notifyFileFinderUpdate(const QString& path, int state) override;
    void notifyStillsCFState(bool present) override;
    void notifyAuxOutElementChanged(int auxNumber) override;
    void voidShotBoxAssociation(unsigned char slot, unsigned char channel, unsigned char keyFrame) override;

private:
    // The frame is ready after initialising, or its link is back after a loss: the controller's last report of every
    // pick it has not answered goes through the dispatcher again, then every page takes the controller's state.
    void showControllerState();
    // Builds the error button and ties it, and the frame-state cache's errors, to the error manager.
    void createErrorButton();
    // The controls open for an item read it again once the signal just emitted has reached the pages: at once on
    // the GUI thread, queued behind it from another.
    void followOpenedItemsAfterSignal();

    QBrush m_backgroundBrush;
    TouchButton* m_errorButton = nullptr;
    // Hands the frame-state cache's card and hardware errors to the error manager.
    std::unique_ptr<IFrameErrorList> m_frameErrors;
    MessageWindow* m_globalPopup = nullptr;
    MessageWindow* m_mainAppPopup = nullptr;
    MessageWindow* m_topLevelPopup = nullptr;
    MessageWindow* m_configQuestion = nullptr;
    // The number of the older-configuration question on its window, 0 when it was never asked, and whether the
    // frame link was last reported lost (the question's Yes then waits).
    quint64 m_iConfigQuestion = 0;
    bool m_bFrameLinkReportedLost = false;
    Ui_TouchScreenClass ui;
    // Read by whichever thread sets a value; written on the GUI thread.
    std::atomic<IControllerInterface*> m_frameControl;
    // Written on the GUI thread by the page that took the event, read by the thread waiting in JoystickEvent.
    std::atomic<bool> m_joystickDVEDone{true};
    std::function<void()> m_joystickWait;
    std::function<void()> m_shutdownRequest;
    // Between the frame's report that it is initialising and its report that it is ready.
    bool m_bFrameInitialising = false;
    UnansweredPicks m_unansweredPicks;
};

#pragma once

#include "foundation/Enum.h"
#include "foundation/SBCDataInterface.h"
#include "gui/kit/TouchControl.h"
#include "gui/shell/MenuTable.h"
#include "gui/shell/messages/MessageWindow.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>

class CMaskWrapperScaled;
class HorizontalToolBar;
class KnobsToolBar;
class QLabel;
class QTextStream;
class ToolBar;
class TouchButton;
class VerticalToolBar;

// The base of every menu page: its title and prompt in the window's bars, the bottom tool bar of ten buttons, an
// optional second button bar, the knob bar and the user-button bar, the page background, and one registry of all
// pages through which a page is shown and found by its title. One page is visible at a time: showing one hides the
// one that was active, and with it whatever that one had open. GUI thread only.
class MenuScreen : public TouchControl {
    Q_OBJECT
    Q_PROPERTY(QString menuButtonText READ getMenuButtonText)

public:
    // One button of a tool-bar table. Pages keep their tables as data, built once and shared by every instance.
    struct ButtonData {
        int behavior;
        bool visible;
        bool isValueButton;
        bool checkable;
        bool autoCheck;
        bool autoExclusive;
        QVariant value;
        const char* text; // ASCII; "\n" breaks the caption into lines
        QColor valueBackColor;
        QColor valueTextColor;
        QColor backColor;
        QColor textColor;
    };
    // A bar slot that shows nothing: the tables of every page fill their unused slots with it.
    static ButtonData hiddenButton();
    // A press button with white text; `back` is its family's colour (function, sub-menu, …).
    static ButtonData clickButton(const char* text, QColor back, bool checkable = false);
    // A pop-up chooser that shows its current member white on blue.
    static ButtonData popUpButton(const char* text, const EnumValue& value, bool visible = true);
    // "Adjust\nCustom\nAspect", which a sizing page shows beside "Aspect\nRatio" while that reads "Custom": hidden
    // until then, and a toggle, so that a second press goes back from the custom-aspect knob to size and position.
    static ButtonData customAspectToggle();
    // The "Reset" press a page shows beside its knobs for the knob that has a default: blue, not checkable, tag 0,
    // hidden until the page places it. The page connects it.
    TouchButton* newKnobResetButton();

    explicit MenuScreen(QWidget* parent);
    ~MenuScreen() override;

    // Every page ever built, in construction order, and the page shown last.
    static QList<MenuScreen*> _screens;
    static MenuScreen* _activeMenuScreen;
    static QImage _underConstructionImage;
    static int _timer;
    static int _tick;
    // "OnOff" (0 "Off", 1 "On"), built when the program loads, for the pages' on/off values.
    static Enum* const _onOffEnum;

    // Shows every page of that title in registration order; a title no page has changes nothing.
    static void showScreen(QString title);
    // The first page of that title, or null.
    static MenuScreen* getScreen(QString title);

    const QString& getTitle() const { return title; }
    const QString& getPagePrompt() const { return pagePrompt; }
    QString getMenuButtonText() const { return menuButtonText; }

    HorizontalToolBar* hToolBar() const { return m_hToolBar; }
    HorizontalToolBar* hButtonBar() const { return m_hButtonBar; }
    KnobsToolBar* knobsToolbar() const { return m_knobsToolbar; }
    // A key of the panel's keypad ("Number" with its digit, "Enter", "Clear", ...) while this page is on display: an
    // open knob keypad takes it, whatever the page does with its reported values; only otherwise does the page get
    // it, as a "Keypad" value, for a keypad of its own.
    void takePanelKeypadKey(const QString& kind, const QString& value);
    VerticalToolBar* userButtonBar() const { return m_userButtonBar; }

    using PageSlot = void (MenuScreen::*)();
    using PageValueSlot = void (MenuScreen::*)(QVariant);
    using PageCheckSlot = void (MenuScreen::*)(bool);
    void createToolBarButtons(ToolBar* bar, ButtonData* data, int count, PageSlot clickedSlot,
                              PageValueSlot valueChangedSlot, PageCheckSlot checkedChangedSlot);
    using PageValueUsageSlot = void (MenuScreen::*)(QVariant, int);
    // For a page that applies a knob value by how it was entered (set, or a keypad trim up or down): the knobs'
    // value-and-use signal goes to `slot` instead of the plain value to onKnobButtonValueChanged.
    void takeKnobValuesWithUsage(PageValueUsageSlot slot);
    // The page's tables of the bottom tool bar (10 entries) and of the button bar (9); the base ones show nothing.
    virtual ButtonData* getHorizToolBarData(int* size);
    virtual ButtonData* getHorizButtonBarData(int* size);
    // The row or item the page's tool-bar lists, pop-ups and knob keypad act on now (a table row, a window, a set of
    // screens), or nothing for a page without one. A page with a selection says so here once: every tool-bar list it
    // opens, and the keypad of its knobs, is then for that item, and closes unpicked when a knob step, a touch, a
    // report or the panel moves the selection (the knob keypad starts afresh instead when the page binds its knobs
    // anew for the new item).
    virtual QVariant selectedItem() const { return {}; }
    // What a pop-up the page opens now is for: the selected item, kept while the page still selects it; for no item
    // when the page has no selection.
    OpenedFor openedForSelection();
    // Applies a table to the first `count` buttons the bar already has (a page changing mode).
    void updateToolBarButtons(ToolBar* bar, ButtonData* data, int count);
    // Writes the delimiter when prepend is set; always true, so a list gets it before every item but the first.
    static bool prependDelimiter(QTextStream& stream, const QString& delimiter, bool prepend);

    void render(QPainter& painter, QRect rect) override;
    // The colour the page's background is painted with at that height (its gradient runs from top to bottom).
    QColor backgroundColorAt(int y);
    void createControls() override;
    void doLayout() override;
    void onShow() override;
    void onHide() override;

    // Forwards to DUZUtilities::FrameSetValue, the pages' one door out; the flag is unused.
    virtual void setFrameValue(const QString& device, const QString& property, const QVariant& value, bool);
    virtual void setSubScreen(QString name);
    virtual void JoystickEvent(int, int, int);
    virtual void updateTitle();
    virtual void setPagePrompt(QString prompt);
    virtual void setPagePrompt(QString prompt, QColor color);
    virtual void setPagePromptColor(QColor color);

    // Joystick movement into crop-window changes. The raw values are scaled (by 100, by 200 in fine-adjust mode),
    // optionally inverted, and the third made even.
    virtual void preProcessJoystickValue(int* x, int* y, int* z, bool invert);
    // Moves by (dx, dy) and grows the vertical size by dz at the window's aspect ratio: the output window, or for
    // pan and zoom the input window. A null mask is ignored.
    virtual void processSizePosJoystick(CMaskWrapperScaled* mask, int dx, int dy, int dz);
    virtual void processPanZoomJoystick(CMaskWrapperScaled* mask, int dx, int dy, int dz);
    // Sets the output window's aspect ratio from a member of "AspectRatio"; false for a null mask or an invalid value.
    virtual bool processSizePosAspectRatio(CMaskWrapperScaled* mask, EnumValue aspect);

    // The frame is ready after initialising, or its link is back after a loss. A pick the page showed before its echo
    // may never have been taken, and the frame's reports after it matched what the controller held, so none reached
    // the page. The window has already passed the controller's last report of every such pick through its
    // dispatcher; a page that shows more than those reports (a cache's values, a pick the controller reports under
    // another name or never reported) shows the controller's state again here. The base does nothing.
    virtual void takeControllerState();
    // The value the page shows of a property, on every device, until the controller reports one: the controller's
    // own start value. Once the frame is ready or the link is back, a pick of it the controller never reported shows
    // it again, through the dispatcher as a report would.
    static void showsUntilReported(const char* property, const QString& value);
    // The same for one device of a property whose devices start with values of their own.
    static void showsUntilReported(const QString& device, const char* property, const QString& value);

public slots:
    virtual void slotFrameValueChanged(QString dev, QString propertyName, QString value);
    virtual void slotJoystickEvent(int x, int y, int z);
    virtual void onButtonCheckChanged(bool checked = false);
    virtual void onHorizToolBarClicked();
    virtual void onHorizToolBarValueChanged(QVariant value);
    virtual void onHorizToolBarCheckChanged(bool checked);
    virtual void onHorizButtonBarClicked();
    virtual void onHorizButtonBarCheckChanged(bool checked);
    virtual void onHorizButtonBarValueChanged(QVariant value);
    virtual void onKnobButtonValueChanged(QVariant value);
    virtual void onKnobToolBarButtonClicked();
    virtual void onKeypadHideShow(bool visible);
    virtual void onUserButtonClicked();
    virtual void setUpToolBars();
    virtual void onKeypadActionComplete();
    void createToolBars();

protected:
    void timerEvent(QTimerEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // After the page's own hiding, whatever it overrides: closeAllPopUps.
    void hideEvent(QHideEvent* event) override;

    double backGradient = 0.24;
    QString title = QStringLiteral("Page Title");
    QString titleDetail;
    QString subTitle;
    QString pagePrompt = QStringLiteral("Page Prompt");
    QString menuButtonText;
    bool underConstruction = false;
    QFont titleFont;
    QFont labelFont;
    QFont smallLabelFont;
    QLabel* underConstructionLabel = nullptr;
    bool firstShow = true;
    bool hasButtonBar = false;
    bool hasKnobsToolbar = false;
    bool hasUserButtons = false;
    bool usesJoystick = false;

    // The page stays up but now shows another item (keyer, bank, channel, key frame): its pop-ups, keypads, lists
    // and dialogs were opened for the old one, so they close as their Close or Cancel would. The message window's
    // question is left to its own answer.
    void closePopUps();

    // How long the page's own message stays up: most close with the page, as No or Close would answer them; a note
    // that says the work is done and waits only for the operator's answer (a Restart) stays until it is answered.
    enum class MessageLife { ClosesWithPage, UntilAnswered };
    // Puts a message up on the global message window as the page's own. `answer` hears its one answer; taken down
    // or replaced without one (the page left, the frame link lost, a frame notice or another message in its
    // place), `withdrawn` runs, or without it `answer` hears No for a question and Close for a note, as
    // MessageWindow::bindAnswer does. Neither runs for another message. Answers the window, null when there is none.
    MessageWindow* putUpMessage(const QString& message, const QString& title, MessageSeverity severity,
                                bool showCloseButton, MessageWindow::Answer answer = {},
                                std::function<void()> withdrawn = {},
                                MessageLife life = MessageLife::ClosesWithPage);
    // The same for a message the page has just put up on the global window some other way (a second text row, an
    // owner); null when none is up.
    MessageWindow* adoptShownMessage(MessageWindow::Answer answer = {}, std::function<void()> withdrawn = {},
                                     MessageLife life = MessageLife::ClosesWithPage);
    // A note that tells the operator the page is being left, because what it shows has gone: its Close, or its being
    // taken down unanswered while the page is still on display, shows the menu page `menu`, once. While such a note
    // is up, the page putting up another changes nothing.
    void putUpLeavingNote(const QString& message, const QString& title, const QString& menu);
    // The page shows its item again (reported back before the note was answered): the knobs let go under the
    // leaving note act on it again.
    void takeBackKnobs();
    // Whether the message up now is the page's own.
    bool ownsShownMessage() const;
    // Takes the page's own message down unanswered (so its withdrawal runs); another's message stays up.
    void takeDownOwnMessage();
    static MessageWindow* globalMessageWindow();


private:
    // Feeds the key to the knob bar's keypad when it is open; false when there is none open.
    bool feedOpenKnobKeypad(const QString& kind, const QString& value);
    // Nothing the page opened outlives it: closePopUps, and the page's own message closes unanswered unless it
    // stays until answered.
    void closeAllPopUps();
    bool leavingNoteShown() const;
    // Disconnects the page's knob bar and knob handlers from the panel's knobs and holds them off until takeBackKnobs
    // or the page's hiding.
    void letGoOfKnobs();
    // Lets the held knob receivers go; `connect`: those the page shows take the knobs again.
    void releaseKnobs(bool connect);

    HorizontalToolBar* m_hToolBar = nullptr;
    HorizontalToolBar* m_hButtonBar = nullptr;
    KnobsToolBar* m_knobsToolbar = nullptr;
    VerticalToolBar* m_userButtonBar = nullptr;
    // The number of the page's own message on the global window, 0 for none, and how long it stays.
    quint64 m_iOwnMessage = 0;
    // The number of the page's last note that leaves it, 0 for none.
    quint64 m_iLeavingNote = 0;
    // The knobs let go under the leaving note.
    QList<QPointer<QObject>> m_heldKnobs;
    MessageLife m_eOwnMessageLife = MessageLife::ClosesWithPage;
};

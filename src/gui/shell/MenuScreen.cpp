/*
 * Implements the common behaviour of the menu pages: their tool bars, title and prompt, knobs,
 * pop-ups and messages. A page enters the shared list when it is constructed, createControls then
 * builds its bars from ButtonData tables, and onShow makes it the active page after hiding the
 * previous one. Hiding gives up held knobs and closes what the page had open. Messages appear in
 * one window shared by the pages, so a page remembers the number of its own message and checks it
 * before acting on that window.
 */
#include "gui/shell/MenuScreen.h"

#include "foundation/PropertyNames.h"
#include "gui/controls/HorizontalToolBar.h"
#include "gui/controls/KnobEventSource.h"
#include "gui/controls/KnobHandler.h"
#include "gui/controls/KnobsToolBar.h"
#include "gui/controls/VirtualKeyboard.h"
#include "gui/controls/VirtualKeypad.h"
#include "gui/kit/AppSettings.h"
#include "gui/kit/Colors.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/TouchButton.h"
#include "gui/kit/Utils.h"
#include "gui/kit/VerticalToolBar.h"
#include "gui/shell/TouchScreenWindow.h"
#include "gui/shell/messages/MessageWindow.h"

#include <QApplication>
#include <QDebug>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QSignalBlocker>
#include <QTextStream>
#include <QTimer>

#include <utility>

// Pointers without ownership, in order of construction; the destructor takes a page out again.
QList<MenuScreen*> MenuScreen::_screens;
// Set by onShow and cleared by the destructor. Hiding a page does not clear it, so code that needs
// a page on display also has to test isVisible.
MenuScreen* MenuScreen::_activeMenuScreen = nullptr;
QImage MenuScreen::_underConstructionImage;
int MenuScreen::_timer = 0;
int MenuScreen::_tick = 0;
Enum* const MenuScreen::_onOffEnum = buildOnOffEnum();

namespace {

// Serves as the size of the stock tool bar table and as the column count of both bottom bars.
constexpr int kMenuToolBarButtons = 10;
constexpr int kMenuButtonBarButtons = 9;

// Every flag false, so no button is shown.
MenuScreen::ButtonData menuHiddenButton() {
    return {0,          false, false,         false,         false,         false,
            QVariant(), "",    Colors::empty, Colors::empty, Colors::empty, Colors::empty};
}

struct MenuUserButton {
    int id;
    const char* caption;
    bool checkable;
    QColor backColor;
};

// The id becomes the button's tag, by which the one click slot can tell the four buttons apart.
const MenuUserButton kMenuUserButtons[] = {
    {0, "User\n1", false, Colors::userButton},
    {1, "User\n2", false, Colors::userButton},
    {2, "User\n3", false, Colors::userButton},
    {3, "Learn", true, Colors::learnButton},
};

} // namespace

MenuScreen::ButtonData MenuScreen::hiddenButton() {
    return {TouchButton::Click, false, false,         false,         false,         false,
            QVariant(),         "",    Colors::empty, Colors::empty, Colors::empty, Colors::empty};
}

MenuScreen::ButtonData MenuScreen::clickButton(const char* text, QColor back, bool checkable) {
    return {TouchButton::Click, true, false,         checkable,     false, false,
            QVariant(),         text, Colors::empty, Colors::empty, back,  Colors::white};
}

MenuScreen::ButtonData MenuScreen::popUpButton(const char* text, const EnumValue& value, bool visible) {
    return {TouchButton::PopUp,
            visible,
            true,
            false,
            false,
            false,
            QVariant(value),
            text,
            Colors::blue,
            Colors::white,
            Colors::functionButtonColor,
            Colors::white};
}

// Starts hidden, unlike other click buttons: the page has to set visible in its table entry and
// apply the table again to show it.
MenuScreen::ButtonData MenuScreen::customAspectToggle() {
    ButtonData toggle = clickButton("Adjust\nCustom\nAspect", Colors::functionButtonColor, true);
    toggle.visible = false;
    return toggle;
}

// The page is the parent and so deletes the button. It starts hidden, and placing and showing it
// is left to the caller.
TouchButton* MenuScreen::newKnobResetButton() {
    auto* button = new TouchButton(this);
    button->setText(QStringLiteral("Reset"));
    button->setBackColor(Colors::blue);
    button->setCheckable(false);
    button->setAutoExclusive(false);
    button->setTag(0);
    button->hide();
    return button;
}

MenuScreen::MenuScreen(QWidget* parent)
    : TouchControl(parent), titleFont(AppSettings::fontValue(QStringLiteral("MenuScreen/Title/Font"))),
      labelFont(AppSettings::fontValue(QStringLiteral("MenuScreen/Label/Font"))),
      smallLabelFont(AppSettings::fontValue(QStringLiteral("MenuScreen/Label/SmallFont"))) {
    _screens.append(this);
    setNoBackground(false);
    setBackColor(AppSettings::colorValue(QStringLiteral("MenuScreen/BackColor")));
    backGradient = Settings().value(QStringLiteral("MenuScreen/BackGradient")).toDouble();
    // An explicit hide keeps the page from appearing together with its parent, as Qt shows
    // children that were not hidden themselves.
    hide();
    // Loaded by the first page for all of them; if loading fails, the image stays null and the
    // next page tries again.
    if (_underConstructionImage.isNull())
        _underConstructionImage.load(QStringLiteral(":/TestContainer/Resources/UnderConstruction.bmp"));
}

MenuScreen::~MenuScreen() {
    if (_timer != 0) {
        killTimer(_timer);
        _timer = 0;
    }
    // A page that is gone must not be shown or found again (windows are built and destroyed more than once in tests
    // and tools, not only at shutdown).
    _screens.removeAll(this);
    if (_activeMenuScreen == this)
        _activeMenuScreen = nullptr;
}

// Shows every page with this title and does nothing if there is none. The loop runs over a copy of
// the list, as showing a page runs handlers that could add or remove pages.
void MenuScreen::showScreen(QString title) {
    const QList<MenuScreen*> pages = _screens;
    for (MenuScreen* page : pages) {
        if (page->title != title)
            continue;
        page->raise();
        page->setVisible(true);
    }
}

// With duplicate titles the page constructed first wins; an unknown title gives null.
MenuScreen* MenuScreen::getScreen(QString title) {
    for (MenuScreen* page : std::as_const(_screens)) {
        if (page->title == title)
            return page;
    }
    return nullptr;
}

// Reads the flags underConstruction, usesJoystick, hasKnobsToolbar, hasUserButtons and
// hasButtonBar, so they have to be set before this call; setting them afterwards builds nothing.
void MenuScreen::createControls() {
    // The test keeps a second page from registering the same enum again.
    if (!Enum::all().contains(QStringLiteral("Menu Screen")))
        new Enum("Menu Screen");
    if (underConstruction) {
        underConstructionLabel = new QLabel(QStringLiteral("Under Construction"), this);
        underConstructionLabel->setFont(AppSettings::screenFont(QFont(QStringLiteral("Arial"), 12, QFont::Bold)));
        underConstructionLabel->setAutoFillBackground(false);
        underConstructionLabel->setAlignment(Qt::AlignCenter);
        Utils::setWidgetTextColor(underConstructionLabel, QColor(QStringLiteral("white")));
    }
    createToolBars();
    if (usesJoystick) {
        if (auto* window = qobject_cast<TouchScreenWindow*>(DUZUtilities::GetTouchScreenWindowObj()))
            connect(window, &TouchScreenWindow::signalJoystickEvent, this, &MenuScreen::slotJoystickEvent);
    }
}

// Moves the knob buttons from the one-argument valueChanged to the overload with an extra int. It
// has to run after createToolBars, since without a knob bar it returns at once.
void MenuScreen::takeKnobValuesWithUsage(PageValueUsageSlot slot) {
    if (!m_knobsToolbar)
        return;
    // The old connection goes first, so that the page listens to one of the two overloads and not
    // to both.
    for (TouchButton* button : m_knobsToolbar->buttons()) {
        disconnect(button, qOverload<QVariant>(&TouchButton::valueChanged), this,
                   &MenuScreen::onKnobButtonValueChanged);
        connect(button, qOverload<QVariant, int>(&TouchButton::valueChanged), this, slot);
    }
}

void MenuScreen::createToolBars() {
    if (hasKnobsToolbar) {
        m_knobsToolbar = new KnobsToolBar(this);
        m_knobsToolbar->show();
        // The knob keypad is for the selected item as the lists are.
        m_knobsToolbar->setPageSelection([this] { return selectedItem(); });
        for (TouchButton* button : m_knobsToolbar->buttons()) {
            connect(button, qOverload<QVariant>(&TouchButton::valueChanged), this,
                    &MenuScreen::onKnobButtonValueChanged);
            connect(button, &TouchButton::clicked, this, &MenuScreen::onKnobToolBarButtonClicked);
        }
        connect(m_knobsToolbar, &KnobsToolBar::keypadActionComplete, this, &MenuScreen::onKeypadActionComplete);
        connect(m_knobsToolbar, &KnobsToolBar::keypadVisibleChanged, this, &MenuScreen::onKeypadHideShow);
    }
    if (hasUserButtons) {
        m_userButtonBar = new VerticalToolBar(this);
        m_userButtonBar->setNoBackground(true);
        for (const MenuUserButton& entry : kMenuUserButtons) {
            auto* button = new TouchButton(nullptr);
            m_userButtonBar->addButton(button, true);
            button->show();
            button->setBackColor(entry.backColor);
            button->setText(QString::fromLatin1(entry.caption));
            button->setCheckable(entry.checkable);
            button->setTag(entry.id);
            connect(button, &TouchButton::clicked, this, &MenuScreen::onUserButtonClicked);
        }
    }
    // The bottom tool bar and the button bar differ only in background, table and slots.
    const auto makeBar = [this](bool noBackground) {
        auto* bar = new HorizontalToolBar(this, false);
        bar->show();
        bar->setNoBackground(noBackground);
        bar->setMarginY(8);
        bar->setMarginX(2);
        bar->setOffsetRight(8);
        bar->setColumns(kMenuToolBarButtons);
        return bar;
    };
    // Shared by both bars: each table getter overwrites it with its own size before it is used.
    int count = 0;
    m_hToolBar = makeBar(false);
    ButtonData* toolBarData = getHorizToolBarData(&count);
    createToolBarButtons(m_hToolBar, toolBarData, count, &MenuScreen::onHorizToolBarClicked,
                         &MenuScreen::onHorizToolBarValueChanged, &MenuScreen::onHorizToolBarCheckChanged);
    if (hasButtonBar) {
        m_hButtonBar = makeBar(true);
        ButtonData* buttonBarData = getHorizButtonBarData(&count);
        createToolBarButtons(m_hButtonBar, buttonBarData, count, &MenuScreen::onHorizButtonBarClicked,
                             &MenuScreen::onHorizButtonBarValueChanged, &MenuScreen::onHorizButtonBarCheckChanged);
    }
}

// Makes one button per table entry, ties them all to the same three slots and then lets
// updateToolBarButtons fill them in. The number of buttons is fixed here, so a table that later
// grows past this count has its extra entries ignored.
void MenuScreen::createToolBarButtons(ToolBar* bar, ButtonData* data, int count, PageSlot clickedSlot,
                                      PageValueSlot valueChangedSlot, PageCheckSlot checkedChangedSlot) {
    for (int i = 0; i < count; ++i) {
        auto* button = new TouchButton(nullptr);
        bar->addButton(button, true);
        // The selection is asked for when the function is called, not now, as it changes while the
        // button lives.
        button->setListOpenedFor([this] { return openedForSelection(); });
        connect(button, &TouchButton::clicked, this, clickedSlot);
        connect(button, qOverload<QVariant>(&TouchButton::valueChanged), this, valueChangedSlot);
        connect(button, &TouchButton::checkedChanged, this, checkedChangedSlot);
    }
    updateToolBarButtons(bar, data, count);
}

// Ties an opened list to the item selected at that moment. The returned check gives the item while
// the page exists and still has it selected, else nullopt: opened for A, it gives nullopt once B
// is selected, and A again if the selection returns. With nothing selected the result is empty.
// The QPointer is there because the check can outlive the page.
OpenedFor MenuScreen::openedForSelection() {
    const QVariant item = selectedItem();
    if (!item.isValid())
        return {};
    return OpenedFor(item.toString(), [page = QPointer<MenuScreen>(this), item]() -> std::optional<QVariant> {
        if (page == nullptr || page->selectedItem() != item)
            return std::nullopt;
        return item;
    });
}

// Applies a table to buttons that already exist, so a page can call it again after changing
// entries. The shorter of the two sets the limit: with 9 entries on a bar of 10 buttons, the tenth
// keeps its earlier state.
void MenuScreen::updateToolBarButtons(ToolBar* bar, ButtonData* data, int count) {
    if (count < 1)
        return;
    const QList<TouchButton*> buttons = bar->buttons();
    for (int i = 0; i < count && i < buttons.size(); ++i) {
        TouchButton* button = buttons.at(i);
        const ButtonData& entry = data[i];
        // Must come before setBehavior, as the test looks at the behaviour the button has had so
        // far.
        if (button->behavior() == TouchButton::PopUp)
            button->removePopup();
        // The tag is the index in the table, which leads a slot from the sending button back to
        // its entry.
        button->setTag(i);
        button->setBehavior(static_cast<TouchButton::Behavior>(entry.behavior));
        button->setVisible(entry.visible);
        button->setIsValueButton(entry.isValueButton);
        button->setCheckable(entry.checkable);
        button->setAutoCheck(entry.autoCheck);
        button->setAutoExclusive(entry.autoExclusive);
        button->setValue(entry.value);
        button->setText(QString::fromLatin1(entry.text));
        button->setValueBackColor(entry.valueBackColor);
        button->setValueTextColor(entry.valueTextColor);
        button->setTextColor(entry.textColor);
        button->setBackColor(entry.backColor);
        button->update();
    }
}

// Always returns true, so the result can be fed back as the next call's flag. Starting with false
// and ", " as the delimiter, the items a, b and c come out as "a, b, c".
bool MenuScreen::prependDelimiter(QTextStream& stream, const QString& delimiter, bool prepend) {
    if (prepend)
        stream << delimiter;
    return true;
}

// Places the bars from the bottom up. On an 800 by 600 page the tool bar starts at y 516, and a
// one-row button bar takes y 432 to 516, just above it, 726 wide. With another row count the
// button bar starts at y 364 and is 716 wide and 78 high. The knob bar keeps 4 pixels from the
// right edge.
void MenuScreen::doLayout() {
    const QRect client = clientRect();
    const int w = client.width();
    const int h = client.height();
    if (m_hToolBar != nullptr)
        m_hToolBar->setGeometry(0, h - 84, w, 85);
    if (m_hButtonBar != nullptr) {
        if (m_hButtonBar->rows() == 1)
            m_hButtonBar->setGeometry(5, h - 168, w - 74, 84);
        else
            m_hButtonBar->setGeometry(0, h - 236, w - 84, 78);
    }
    if (m_knobsToolbar != nullptr)
        m_knobsToolbar->move(w - 4 - m_knobsToolbar->width(), 36);
    if (underConstructionLabel != nullptr) {
        const int imageWidth = _underConstructionImage.width();
        // Uses the tool bar's height, so the bar has to be placed first. The label is 200 wider
        // than the picture, is centred like it, and starts 80 above the picture's top; being 40
        // high, it leaves a gap of 40.
        const int above = h - (m_hToolBar != nullptr ? m_hToolBar->height() : 0);
        underConstructionLabel->setGeometry((w - imageWidth - 200) / 2,
                                            (above - _underConstructionImage.height()) / 2 - 80, imageWidth + 200, 40);
    }
}

QColor MenuScreen::backgroundColorAt(int y) {
    if (y < 0 || y >= height())
        return backColor();
    // Painted as render paints it, one pixel wide: whatever the gradient's settings, the answer is what is shown.
    QImage column(1, height(), QImage::Format_RGB32);
    // Rows that render leaves alone, under the tool bar or on a page without background, keep this
    // fill and so answer with the plain back colour.
    column.fill(backColor());
    QPainter painter(&column);
    // The qualified name calls this class's own painting even if a page replaces render. The full
    // page rectangle is passed so that the gradient spans the same height as on screen; the image
    // clips it to one column.
    MenuScreen::render(painter, rect());
    painter.end();
    return column.pixelColor(0, y);
}

// Leaves out the strip of the tool bar at the bottom, so the gradient and the centred picture
// relate to the area above it. The rectangle is taken to be the whole page: a smaller one would
// shift both.
void MenuScreen::render(QPainter& painter, QRect rect) {
    if (m_noBackground)
        return;
    QRect area = rect;
    area.setBottom(rect.bottom() - (m_hToolBar != nullptr ? m_hToolBar->height() : 0));
    painter.fillRect(area, Utils::createGradientBrush(m_backColor, area, Utils::Vertical, -backGradient));
    if (underConstruction) {
        painter.drawImage(QPoint((area.width() - _underConstructionImage.width()) / 2,
                                 (area.height() - _underConstructionImage.height()) / 2),
                          _underConstructionImage);
    }
}

// Expects the title and prompt fields to hold what should be shown, since it sends them to the
// window afresh each time.
void MenuScreen::onShow() {
    if (_activeMenuScreen != this) {
        // The previous page is hidden while it is still the active one. Its hideEvent ends in
        // closePopUps, which returns at once for a page that is not active, so switching the
        // pointer first would leave its pop-ups open.
        if (_activeMenuScreen != nullptr)
            _activeMenuScreen->hide();
        _activeMenuScreen = this;
    }
    updateTitle();
    // Sends the stored prompt again, in white: a colour given earlier is not remembered.
    setPagePrompt(pagePrompt);
    setUpToolBars();
}

void MenuScreen::onHide() {
    releaseKnobs(false);
    VirtualKeyboard::instance()->hide();
}

// Empty parts drop out together with their separator: title "Setup", subtitle "Output" and detail
// "1" give "Setup > Output: 1", and without the subtitle "Setup: 1".
void MenuScreen::updateTitle() {
    QString line = title;
    if (!subTitle.isEmpty())
        line += QStringLiteral(" > ") + subTitle;
    if (!titleDetail.isEmpty())
        line += QStringLiteral(": ") + titleDetail;
    DUZUtilities::SetPageTitle(line);
}

void MenuScreen::setPagePrompt(QString prompt) {
    setPagePrompt(prompt, QColor(QStringLiteral("white")));
}

// The prompt is stored even when there is no window yet, so that onShow can send it later.
void MenuScreen::setPagePrompt(QString prompt, QColor color) {
    pagePrompt = prompt;
    if (TouchScreenWindow* window = TouchScreenWindow::_instance) {
        window->setPagePrompt(prompt);
        window->pagePromptBar()->setTextColor(color);
    }
}

void MenuScreen::setPagePromptColor(QColor color) {
    if (TouchScreenWindow* window = TouchScreenWindow::_instance)
        window->pagePromptBar()->setTextColor(color);
}

// The last argument is ignored here. FrameSetValue drops the value if another set is under way.
void MenuScreen::setFrameValue(const QString& device, const QString& property, const QVariant& value, bool) {
    DUZUtilities::FrameSetValue(device, property, value);
}

void MenuScreen::setSubScreen(QString name) {
    qDebug() << "MenuScreen::setSubScreen " << name;
}

void MenuScreen::JoystickEvent(int, int, int) {}

void MenuScreen::slotFrameValueChanged(QString dev, QString propertyName, QString value) {
    if (propertyName == QLatin1String(prop::Keypad))
        feedOpenKnobKeypad(dev, value);
}

// Returns true when the keypad took the key, and false when there is no knob bar, no keypad or it
// is not visible, so that the caller can use the key otherwise.
bool MenuScreen::feedOpenKnobKeypad(const QString& kind, const QString& value) {
    VirtualKeypad* keypad = m_knobsToolbar != nullptr ? m_knobsToolbar->keypad() : nullptr;
    if (keypad == nullptr || !keypad->isVisible())
        return false;
    keypad->onExternalKeypadButtonClicked(kind, value);
    return true;
}

// An open knob keypad comes first. A key it does not take goes on as a change of the keypad
// property, with the kind in the place of the device.
void MenuScreen::takePanelKeypadKey(const QString& kind, const QString& value) {
    if (!feedOpenKnobKeypad(kind, value))
        slotFrameValueChanged(kind, QString::fromLatin1(prop::Keypad), value);
}

void MenuScreen::slotJoystickEvent(int, int, int) {}

// Lets a check button show and hide the page. Called directly, or by a sender that is no
// TouchButton, it changes the visibility alone.
void MenuScreen::onButtonCheckChanged(bool checked) {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button == nullptr) {
        setVisible(checked);
        return;
    }
    // Blocks the button's signals to the end of the function, so that setChecked below cannot come
    // back into this slot. The check mark is set last, which restores it if showing or hiding the
    // page changed it.
    const QSignalBlocker blocker(button);
    setVisible(checked);
    button->setChecked(checked, true);
}

void MenuScreen::onHorizToolBarClicked() {}

void MenuScreen::onHorizToolBarValueChanged(QVariant value) {
    qDebug() << "MenuScreen::onHorizToolBarValueChanged " << value;
}

void MenuScreen::onHorizToolBarCheckChanged(bool) {}

void MenuScreen::onHorizButtonBarClicked() {}

void MenuScreen::onHorizButtonBarCheckChanged(bool checked) {
    qDebug("MenuScreen::onHorizButtonBarCheckChanged %d", checked);
}

void MenuScreen::onHorizButtonBarValueChanged(QVariant value) {
    qDebug() << "MenuScreen::onHorizButtonBarValueChanged " << value;
}

void MenuScreen::onKnobButtonValueChanged(QVariant) {}

void MenuScreen::onKnobToolBarButtonClicked() {}

void MenuScreen::onKeypadHideShow(bool visible) {
    qDebug("MenuScreen::onKeypadHideShow %d", visible);
}

void MenuScreen::onUserButtonClicked() {}

MenuScreen::ButtonData* MenuScreen::getHorizToolBarData(int* size) {
    // Static, so the returned pointer stays valid, but there is one copy: an entry changed through
    // it changes for every page that uses this table.
    static ButtonData table[kMenuToolBarButtons] = {
        menuHiddenButton(), menuHiddenButton(), menuHiddenButton(), menuHiddenButton(), menuHiddenButton(),
        menuHiddenButton(), menuHiddenButton(), menuHiddenButton(), menuHiddenButton(), menuHiddenButton(),
    };
    *size = kMenuToolBarButtons;
    return table;
}

MenuScreen::ButtonData* MenuScreen::getHorizButtonBarData(int* size) {
    static ButtonData table[kMenuButtonBarButtons] = {
        menuHiddenButton(), menuHiddenButton(), menuHiddenButton(), menuHiddenButton(), menuHiddenButton(),
        menuHiddenButton(), menuHiddenButton(), menuHiddenButton(), menuHiddenButton(),
    };
    *size = kMenuButtonBarButtons;
    return table;
}

void MenuScreen::setUpToolBars() {}

void MenuScreen::onKeypadActionComplete() {}

void MenuScreen::timerEvent(QTimerEvent*) {
    ++_tick;
}

void MenuScreen::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        qDebug("See Mouse press");
}

void MenuScreen::hideEvent(QHideEvent* event) {
    TouchControl::hideEvent(event);
    // Here as well as in onHide, which pages replace: shown again, the page takes the knobs as it binds them.
    releaseKnobs(false);
    closeAllPopUps();
}

void MenuScreen::closePopUps() {
    // Only the page on display can have opened what is open now.
    if (_activeMenuScreen != this)
        return;
    // Its own pop-ups (those drawn inside it would come back with it), those drawn on the window and the pop-up
    // windows, all taken first, as closing one runs its page's handlers.
    const auto inPage = [this](const QWidget* widget) {
        for (const QWidget* up = widget->parentWidget(); up != nullptr; up = up->parentWidget()) {
            if (up == this)
                return true;
        }
        return false;
    };
    QWidget* window = parentWidget();
    // Guarded pointers, because the handlers run by closing one pop-up can delete another in the
    // list.
    QList<QPointer<TouchControl>> open;
    for (TouchControl* control : TouchControl::shownPopUps()) {
        if (!control->closesWithPage())
            continue;
        // Tests isHidden rather than isVisible: once the page itself is hidden its children are no
        // longer visible, yet those not hidden themselves would reappear with it.
        const bool mine = !control->isHidden() && inPage(control);
        const bool shownOnTop =
            control->isVisible() && (control->isWindow() || (window != nullptr && control->parentWidget() == window));
        if (mine || shownOnTop)
            open.append(control);
    }
    for (const QPointer<TouchControl>& control : std::as_const(open)) {
        if (control != nullptr)
            control->hide();
    }
    // A dialog the page waits on is modal, and answers as cancelled; the next one it waits on is then on top.
    for (QWidget* modal = QApplication::activeModalWidget(); modal != nullptr;) {
        auto* dialog = qobject_cast<QDialog*>(modal);
        if (dialog == nullptr || !dialog->isVisible() || !inPage(dialog))
            break;
        dialog->reject();
        QWidget* next = QApplication::activeModalWidget();
        // If the same dialog is still on top after reject, the loop ends instead of asking it for
        // ever.
        modal = next != modal ? next : nullptr;
    }
}

// The page's own message comes down first, whether or not the page is active, and only if it was
// put up to close with the page. Pop-ups are left to the active page.
void MenuScreen::closeAllPopUps() {
    if (m_eOwnMessageLife == MessageLife::ClosesWithPage)
        takeDownOwnMessage();
    if (_activeMenuScreen != this)
        return;
    closePopUps();
}

// Null when there is no window, no global pop-up, or one of another class; callers have to test
// for it.
MessageWindow* MenuScreen::globalMessageWindow() {
    return qobject_cast<MessageWindow*>(DUZUtilities::GetGlobalPopup());
}

// Shows the message first and ties the page to it afterwards, since adoptShownMessage needs the
// number of the message on display. A null result means that nothing was shown or bound, so
// neither callback belongs to a message then.
MessageWindow* MenuScreen::putUpMessage(const QString& message, const QString& title, MessageSeverity severity,
                                        bool showCloseButton, MessageWindow::Answer answer,
                                        std::function<void()> withdrawn, MessageLife life) {
    MessageWindow* window = globalMessageWindow();
    if (window == nullptr)
        return nullptr;
    window->display(message, title, severity, showCloseButton);
    return adoptShownMessage(std::move(answer), std::move(withdrawn), life);
}

// Makes the message now on display the page's own, whoever put it up. A later call overwrites the
// number and the life, so a page keeps track of one message at a time.
MessageWindow* MenuScreen::adoptShownMessage(MessageWindow::Answer answer, std::function<void()> withdrawn,
                                             MessageLife life) {
    MessageWindow* window = globalMessageWindow();
    if (window == nullptr || !window->isVisible())
        return nullptr;
    m_iOwnMessage = window->messageNumber();
    m_eOwnMessageLife = life;
    window->bindAnswer(this, std::move(answer), std::move(withdrawn));
    return window;
}

// Puts up a caution about something that has gone and leads to the given menu once it is closed.
// The note's number is remembered only if it was really shown, which is what leavingNoteShown
// relies on.
void MenuScreen::putUpLeavingNote(const QString& message, const QString& title, const QString& menu) {
    // What the page set has gone: a panel knob turned under the note would still send to it. Each time it is told,
    // note up or not: the page may have taken its knobs back meanwhile (its item reported valid for a while).
    letGoOfKnobs();
    // Told again while its note is up (a second report that what the page shows has gone), the page keeps that note:
    // a new one would take it down, and its withdrawal would leave the page and take the new one down with it.
    if (leavingNoteShown())
        return;
    // Copies the menu name, as the callbacks run after this function has returned.
    const auto leave = [this, menu] {
        if (_activeMenuScreen == this && isVisible())
            DUZUtilities::ShowMenu(menu, nullptr);
    };
    // A withdrawal comes while the window is between two messages, or while a page is being shown: the page is left
    // once that is over, and only when nothing else has taken the operator elsewhere meanwhile, nor has the page put
    // up another such note, whose Close leaves then.
    if (putUpMessage(
            message, title, eSeverityCaution, true,
            [leave](eMessageWindowButton answer) {
                if (answer == eMsgButtonClose)
                    leave();
            },
            [this, leave] {
                // With the page as context object, the delayed call is dropped if the page is
                // destroyed first.
                QTimer::singleShot(0, this, [this, leave] {
                    if (!leavingNoteShown())
                        leave();
                });
            }) != nullptr)
        m_iLeavingNote = m_iOwnMessage;
}

// Holds the knob bar and every KnobHandler below the page, and notes them for releaseKnobs.
// Repeated calls hold again but list a receiver once.
void MenuScreen::letGoOfKnobs() {
    // The bar hidden now too (under a pop-up): shown again under the note, it would take the knobs back.
    QList<QObject*> knobs;
    if (m_knobsToolbar != nullptr)
        knobs.append(m_knobsToolbar);
    for (KnobHandler* handler : findChildren<KnobHandler*>())
        knobs.append(handler);
    for (QObject* receiver : std::as_const(knobs)) {
        KnobEventSource::holdKnobs(receiver, true);
        if (!m_heldKnobs.contains(receiver))
            m_heldKnobs.append(receiver);
    }
}

// Ends the holds set by letGoOfKnobs. With connect true, receivers are also given the knobs again,
// provided this is the active page; on hiding, false is passed, as the knobs then belong to the
// next page.
void MenuScreen::releaseKnobs(bool connect) {
    // The list is emptied before the loop starts, so a call that comes in meanwhile finds nothing
    // to release twice, and a new hold is not lost.
    for (const QPointer<QObject>& receiver : std::exchange(m_heldKnobs, {})) {
        // The receiver was deleted while it was held.
        if (receiver == nullptr)
            continue;
        KnobEventSource::holdKnobs(receiver, false);
        // A hidden bar takes the knobs when it is shown.
        const bool shown = receiver != m_knobsToolbar || m_knobsToolbar->isVisible();
        if (connect && shown && _activeMenuScreen == this)
            KnobEventSource::connectKnobs(receiver);
    }
}

void MenuScreen::takeBackKnobs() {
    releaseKnobs(true);
}

// True while the last note from putUpLeavingNote is still on display. If that note was number 5
// and the page has since put up message 6, m_iOwnMessage is 6 and the answer is false; 0 means
// there has been no note.
bool MenuScreen::leavingNoteShown() const {
    return m_iLeavingNote != 0 && m_iLeavingNote == m_iOwnMessage && ownsShownMessage();
}

void MenuScreen::takeControllerState() {}

void MenuScreen::showsUntilReported(const char* property, const QString& value) {
    if (TouchScreenWindow* window = TouchScreenWindow::_instance)
        window->noteStartValue(QString::fromLatin1(property), value);
}

void MenuScreen::showsUntilReported(const QString& device, const char* property, const QString& value) {
    if (TouchScreenWindow* window = TouchScreenWindow::_instance)
        window->noteStartValue(device, QString::fromLatin1(property), value);
}

// Visibility alone is not enough, as the window is shared: the number tells this page's message
// from one put up since. Zero means the page has not had a message.
bool MenuScreen::ownsShownMessage() const {
    const MessageWindow* window = globalMessageWindow();
    return m_iOwnMessage != 0 && window != nullptr && window->isVisible() && window->messageNumber() == m_iOwnMessage;
}

// Leaves a message alone that another page or the window has put up in the meantime.
void MenuScreen::takeDownOwnMessage() {
    if (ownsShownMessage())
        globalMessageWindow()->hide();
}

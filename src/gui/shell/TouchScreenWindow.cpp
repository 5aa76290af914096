/*
 * Joins the controller and the pages: it registers itself as the GUI control, the frame data
 * source and the knob source, and turns calls made on it into Qt signals. Its own slots then run
 * in the window's thread, at once for a caller in that thread and queued for one in another.
 * Registration comes before the controls are built, and the destructor withdraws it. Joystick
 * events differ from the rest: one is let through at a time, and the caller waits for it to be
 * consumed. Pages are addressed by menu index, which is translated into a title.
 */
#include "gui/shell/TouchScreenWindow.h"

#include "gui/controls/KnobEventSource.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/VerticalToolBar.h"
#include "gui/shell/MenuScreen.h"
#include "gui/shell/MenuTable.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMetaMethod>
#include <QPainter>

#include <chrono>
#include <thread>

TouchScreenWindow* TouchScreenWindow::_instance = nullptr;

void Ui_TouchScreenClass::setupUi(QWidget* window) {
    if (window->objectName().isEmpty())
        window->setObjectName(QStringLiteral("TouchScreenWindowClass"));
    // A provisional size; the host window gives the touch screen 800 by 600 right after
    // construction.
    window->resize(920, 362);
    _pageTitle = new TitleBar(window);
    _pageTitle->setObjectName(QStringLiteral("_pageTitle"));
    _pageTitle->setGeometry(0, 0, 911, 31);
    _pagePrompt = new TitleBar(window);
    _pagePrompt->setObjectName(QStringLiteral("_pagePrompt"));
    _pagePrompt->setGeometry(0, 30, 911, 31);
    _vToolBar = new VerticalToolBar(window);
    _vToolBar->setObjectName(QStringLiteral("_vToolBar"));
    _vToolBar->setGeometry(-1, 59, 131, 301);
    window->setWindowTitle(QCoreApplication::translate("TouchScreenClass", "TouchScreen"));
}

// The frame control starts as this object itself, so GetFrameControlInterface has something to
// return before a controller is set. The joystick wait is a stored function that sleeps 1000
// microseconds, or one millisecond, per call.
TouchScreenWindow::TouchScreenWindow(QWidget* parent)
    : TouchControl(parent), m_frameControl(static_cast<IControllerInterface*>(this)),
      m_joystickWait([] { std::this_thread::sleep_for(std::chrono::microseconds(1000)); }) {
    _instance = this;
    SetGUIControl(this);
    // Pages read the frame state that this window caches.
    SetDUZData(this);
    // The knob bars and knob handlers of the pages take the panel's knob turns from this window's signal.
    KnobEventSource::set(this);
    ui.setupUi(this);
    createErrorButton();
    createControls();
    setUpMainMenuButtons();
    setCursor(Qt::ArrowCursor);
    setNoBackground(false);

    // These use Qt's automatic connection type, which compares the emitting thread with the
    // receiver's at each emit. Arguments of a queued call are copied, which is why the signals
    // carry values and not references to the caller's data.
    connect(this, &TouchScreenWindow::signalShowMenu, this, &TouchScreenWindow::slotShowMenu);
    connect(this, &TouchScreenWindow::signalShowMessage, this, &TouchScreenWindow::slotShowMessage);
    connect(this, &TouchScreenWindow::signalKnobEvent, this, &TouchScreenWindow::slotKnobEvent);
    connect(this, &TouchScreenWindow::signalSetFrameControlInterface, this,
            &TouchScreenWindow::slotSetFrameControlInterface);
    connect(this, &TouchScreenWindow::signalFrameValueChanged, this, &TouchScreenWindow::slotFrameValueChanged);
}

TouchScreenWindow::~TouchScreenWindow() {
    qDebug("TouchScreenWindow dtor ---------");
    // Controller threads must not reach a window that is going.
    if (GetGUIControl() == this)
        SetGUIControl(nullptr);
    if (GetDUZData() == static_cast<ISBCDataInterface*>(this))
        SetDUZData(nullptr);
    if (KnobEventSource::get() == this)
        KnobEventSource::set(nullptr);
    if (_instance == this)
        _instance = nullptr;
}

void TouchScreenWindow::FrameSetValue(const QString& device, const QString& property, const QVariant& value) {
    // The order of sets made while another is inside the controller is kept in one place for every caller.
    DUZUtilities::FrameSetValue(device, property, value);
}

QString TouchScreenWindow::pageTitle() const {
    return ui._pageTitle->text();
}

void TouchScreenWindow::setPageTitle(const QString& text) {
    ui._pageTitle->setText(text);
}

QString TouchScreenWindow::pagePrompt() const {
    return ui._pagePrompt->text();
}

void TouchScreenWindow::setPagePrompt(const QString& text) {
    if (ui._pagePrompt->text() != text)
        ui._pagePrompt->setText(text);
}

void TouchScreenWindow::ShowMenu(const QString& menuItem, const QStringList* parameters) {
    // A null list becomes an empty one. The copy matters because a queued slot may run after the
    // caller's list is gone.
    emit signalShowMenu(menuItem, parameters != nullptr ? *parameters : QStringList());
}

void TouchScreenWindow::ShowMessage(const char* message, const char* title, int severity) {
    emit signalShowMessage(QString::fromUtf8(message), QString::fromUtf8(title), severity);
    // Runs the pending events of the calling thread, so other handlers may have run, and state may
    // have changed, by the time this returns.
    QCoreApplication::processEvents();
}

int TouchScreenWindow::KnobEvent(int iKnobNum, int iValue) {
    emit signalKnobEvent(iKnobNum, iValue);
    // A knob step may move the page's selection.
    followOpenedItemsAfterSignal();
    return 0;
}

void TouchScreenWindow::followOpenedItemsAfterSignal() {
    // Runs at once in the window's thread. From another thread it is queued behind the signal just
    // emitted to this window, so it sees the result of that signal's slot.
    QMetaObject::invokeMethod(this, [] { TouchControl::followOpenedItems(); }, Qt::AutoConnection);
}

// m_joystickDVEDone is true while no event is outstanding. Taking it sets it to false, and whoever
// consumes the event has to set it back to true; an event arriving in between is dropped, not
// stored. The result is 0 in every case, so the caller cannot tell a dropped event from a handled
// one.
int TouchScreenWindow::JoystickEvent(int iXValue, int iYValue, int iZValue) {
    // Taking the flag is one step, so two threads cannot both pass with one unconsumed event.
    bool wasDone = true;
    if (!m_joystickDVEDone.compare_exchange_strong(wasDone, false))
        return 0;
    emit signalJoystickEvent(iXValue, iYValue, iZValue);
    // A consumer connected directly may already have finished inside the emit, and then no wait is
    // needed.
    if (m_joystickDVEDone.load())
        return 0;
    // Pumping events lets a consumer that needs this thread's event loop get its turn; the sleep
    // keeps the loop from spinning. With a one-millisecond wait, the limit is at least
    // kJoystickWaits milliseconds.
    for (int wait = 0; wait < kJoystickWaits; ++wait) {
        QCoreApplication::processEvents();
        m_joystickWait();
        if (m_joystickDVEDone.load())
            return 0;
    }
    // The flag stays false after a timeout, so further events are dropped until the consumer sets
    // it.
    qDebug("JOYSTICK TIMEOUT....");
    return 0;
}

void TouchScreenWindow::SetFrameControlInterface(IControllerInterface* frameControl) {
    emit signalSetFrameControlInterface(frameControl);
}

IControllerInterface* TouchScreenWindow::GetFrameControlInterface() {
    return m_frameControl.load();
}

void TouchScreenWindow::FrameValueChanged(QString device, QString propertyName, QVariant value) {
    // Values travel on as text, so the receivers compare and parse strings; a variant with no
    // string form arrives as an empty string.
    emit signalFrameValueChanged(device, propertyName, value.toString());
    QCoreApplication::processEvents();
}

void TouchScreenWindow::UDListNameChanged(int userDefinedIndex, const QString& new_name) {
    emit signalUDListNameChanged(userDefinedIndex, new_name);
    followOpenedItemsAfterSignal();
}

void TouchScreenWindow::UDListMappingChanged(int userDefinedIndex, int buttonIndex) {
    emit signalUDListMappingChanged(userDefinedIndex, buttonIndex);
    followOpenedItemsAfterSignal();
}

void TouchScreenWindow::PGMLockedOut(bool locked) {
    emit signalPGMLockedOut(locked);
}

void TouchScreenWindow::RemotePanelMasterIpChanged(QString remote_panel_id, QString master_ip, bool isUs) {
    emit signalMasterIpChanged(remote_panel_id, master_ip, isUs);
}

void TouchScreenWindow::CreateFileFinderObject() {}

void TouchScreenWindow::SetValue(QString, QString, QVariant) {}

void TouchScreenWindow::GetValue(QString, QString, QVariant*) {}

void TouchScreenWindow::PropertyChanged(IObjectURL*, char*, QVariant&) {}

void TouchScreenWindow::render(QPainter& painter, QRect rect) {
    if (!m_noBackground)
        painter.fillRect(rect, m_backgroundBrush);
}



void TouchScreenWindow::slotKnobEvent(int, int) {}

void TouchScreenWindow::slotJoystickEvent(int, int, int) {}

void TouchScreenWindow::disconnectNotify(const QMetaMethod& signal) {
    // Qt calls this itself. When everything is disconnected at once the method is invalid and the
    // printed signature is empty.
    qDebug("Signal\" %s \" disconnected", signal.methodSignature().constData());
}

// An index outside the table is compared as "ERROR", so it matches no ordinary page.
bool TouchScreenWindow::isActiveScreen(int menuLabel) const {
    return MenuScreen::_activeMenuScreen != nullptr &&
           MenuScreen::_activeMenuScreen->getTitle() == QString::fromLatin1(getMenuScreen(menuLabel));
}

bool TouchScreenWindow::screenExists(int menuLabel) const {
    return MenuScreen::getScreen(QString::fromLatin1(getMenuScreen(menuLabel))) != nullptr;
}

void TouchScreenWindow::passToScreen(int menuLabel, const QString& device, const QString& property,
                                     const QString& value) {
    // A value for a page that does not exist is dropped. The slot is called directly and so runs
    // in the caller's thread, which has to be the window's own.
    if (MenuScreen* screen = MenuScreen::getScreen(QString::fromLatin1(getMenuScreen(menuLabel))))
        screen->slotFrameValueChanged(device, property, value);
}

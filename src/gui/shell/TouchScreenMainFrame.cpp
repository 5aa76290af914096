/*
 * Builds the host window around the touch screen and turns input into calls on it. The constructor
 * creates the error manager, lays out the form, connects the hidden test panel and last installs
 * an event filter on the application; the destructor removes the filter first. Function keys reach
 * the touch screen through that filter, dial turns through onSpin as changes since the last
 * position, and test buttons through a table of menus and parameters. These paths use the
 * touch-screen window's static instance and pass nothing on while it is null.
 */
#include "gui/shell/TouchScreenMainFrame.h"

#include "gui/kit/AppSettings.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/shell/MenuTable.h"
#include "gui/shell/TouchScreenWindow.h"
#include "gui/shell/messages/ErrorManager.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDial>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>
#include <QWindow>

namespace {

struct TestDialRow {
    const char* objectName;
    const char* frameName;
    int minimum;
    int maximum;
    bool invertedAppearance;
    double notchTarget;
};

// One row per dial, top to bottom.
constexpr TestDialRow kTestDialRows[Ui_TouchScreenMainFrame::kTestDialCount] = {
    {"dial_1", "frame_4", -100, 100, false, 1.0},
    {"dial_2", "frame_3", -1000, 1000, true, 4.0},
    {"dial_3", "frame_2", -1000, 1000, true, 4.0},
    {"dial_4", "frame", -100, 100, true, 5.0},
};

struct TestButtonPlace {
    int x;
    int y;
};

// Positions in the central widget, two columns by three rows. They start at x 820 because the
// touch screen takes up the first 800 pixels.
constexpr TestButtonPlace kTestButtonPlaces[Ui_TouchScreenMainFrame::kTestButtonCount] = {
    {820, 500}, {880, 500}, {820, 530}, {880, 530}, {820, 560}, {880, 560},
};

// What a test button asks for, by its caption; any other caption asks for nothing.
struct TestMenuRequest {
    int caption;
    // An index into the title table of getMenuScreen, not a caption: 1 there is "Wipe Menu".
    int menuIndex;
    const char* parameter;
};

// Captions 5 and 6 have no row, so those two buttons do nothing.
constexpr TestMenuRequest kTestMenuRequests[] = {
    {1, 1, "M/E 1"},
    {2, 1, "PGM"},
    {3, 2, "M/E 1, Key 1"},
    {4, 2, "DSK"},
};

// The window and its central widget paint every pixel themselves.
void setOpaqueUnfilled(QWidget* widget) {
    widget->setAttribute(Qt::WA_NoSystemBackground);
    widget->setAttribute(Qt::WA_OpaquePaintEvent);
    widget->setAutoFillBackground(false);
}

// Qt numbers its function keys consecutively, so a range test is enough.
bool isFunctionKey(int key) {
    return key >= Qt::Key_F1 && key <= Qt::Key_F12;
}

} // namespace

TouchScreenMainFrame* TouchScreenMainFrame::_instance = nullptr;

void Ui_TouchScreenMainFrame::setupUi(QMainWindow* window) {
    if (window->objectName().isEmpty())
        window->setObjectName(QStringLiteral("TouchScreenMainFrame"));
    window->resize(800, 600);
    actionExit = new QAction(window);
    actionExit->setObjectName(QStringLiteral("actionExit"));
    actionExit->setText(QStringLiteral("Exit"));
    centralwidget = new QWidget(window);
    centralwidget->setObjectName(QStringLiteral("centralwidget"));

    // This runs the whole touch-screen constructor, pages included, so whatever that needs must
    // exist before setupUi is called.
    _touchScreen = new TouchScreenWindow(centralwidget);
    _touchScreen->setObjectName(QStringLiteral("_touchScreen"));
    _touchScreen->setGeometry(0, 0, 800, 600);
    _touchScreen->setFocusPolicy(Qt::StrongFocus);
    _touchScreen->setAutoFillBackground(true);

    layoutWidget = new QWidget(centralwidget);
    layoutWidget->setObjectName(QStringLiteral("layoutWidget"));
    layoutWidget->setGeometry(800, 70, 126, 428);
    vboxLayout = new QVBoxLayout(layoutWidget);
    vboxLayout->setObjectName(QStringLiteral("vboxLayout"));
    vboxLayout->setContentsMargins(0, 0, 0, 0);
    for (int row = 0; row < kTestDialCount; ++row) {
        const TestDialRow& dialRow = kTestDialRows[row];
        // Made without a parent; addLayout at the end of the loop hands it to vboxLayout.
        hboxLayouts[row] = new QHBoxLayout();
        hboxLayouts[row]->setObjectName(row == 0 ? QStringLiteral("hboxLayout")
                                                 : QStringLiteral("hboxLayout%1").arg(row));
        frames[row] = new QFrame(layoutWidget);
        frames[row]->setObjectName(QString::fromLatin1(dialRow.frameName));
        frames[row]->setFrameShape(QFrame::HLine);
        frames[row]->setFrameShadow(QFrame::Raised);
        hboxLayouts[row]->addWidget(frames[row]);
        QDial* dial = new QDial(layoutWidget);
        // onSpin reads the dial's number out of this name, so the form "dial_" plus one digit has
        // to stay.
        dial->setObjectName(QString::fromLatin1(dialRow.objectName));
        dial->setAutoFillBackground(true);
        dial->setMinimum(dialRow.minimum);
        dial->setMaximum(dialRow.maximum);
        // A value is reported when the dial is let go.
        dial->setTracking(false);
        dial->setOrientation(Qt::Horizontal);
        dial->setInvertedAppearance(dialRow.invertedAppearance);
        dial->setWrapping(false);
        dial->setNotchTarget(dialRow.notchTarget);
        dial->setNotchesVisible(true);
        dials[row] = dial;
        hboxLayouts[row]->addWidget(dial);
        vboxLayout->addLayout(hboxLayouts[row]);
    }

    QFont buttonFont = AppSettings::screenFont(QFont());
    buttonFont.setBold(true);
    for (int index = 0; index < kTestButtonCount; ++index) {
        QPushButton* button = new QPushButton(centralwidget);
        button->setObjectName(QStringLiteral("testButton%1").arg(index + 1));
        button->setGeometry(kTestButtonPlaces[index].x, kTestButtonPlaces[index].y, 55, 31);
        button->setFont(buttonFont);
        // The caption is also the key by which onTestButtonClicked finds the request.
        button->setText(QString::number(index + 1));
        testButtons[index] = button;
    }

    window->setCentralWidget(centralwidget);
    window->setWindowTitle(QStringLiteral("ZRV-GUI"));
}

TouchScreenMainFrame::TouchScreenMainFrame(QWidget* parent, Qt::WindowFlags flags) : QMainWindow(parent, flags) {
    // Set before setupUi, which puts in its own name only when the window has none.
    setObjectName(m_name);
    // Parts of the GUI post errors while they are built.
    ErrorManager::initErrorManager();
    // The window owns the manager it made: should a later window replace the process's manager, this one still goes
    // with its window.
    ErrorManager::pErrorManagerSingleton->setParent(this);
    // Set before setupUi, so that the parts built there can already find their host.
    _instance = this;
    setOpaqueUnfilled(this);
    ui.setupUi(this);
    // Not opaque: the central widget covers the whole window, and an opaque child keeps its parent from painting
    // under it, so the grey beside the touch screen would never show.
    ui.centralwidget->setAttribute(Qt::WA_NoSystemBackground);
    ui.centralwidget->setAutoFillBackground(false);
    setWindowTitle(QStringLiteral("Orvel: ") + GetProductName());
    if (Settings().value(QStringLiteral("FullScreen"), false).toBool())
        setWindowState(windowState() | Qt::WindowFullScreen);
    else
        setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint);

    // The signals are connected after the ranges are set, and each dial starts at 0, which lies in
    // every range and agrees with the zeros in m_prevDialTicks.
    for (QDial* dial : ui.dials) {
        connect(dial, &QDial::valueChanged, this, &TouchScreenMainFrame::onSpin);
        dial->hide();
    }
    for (QPushButton* button : ui.testButtons) {
        connect(button, &QPushButton::clicked, this, &TouchScreenMainFrame::onTestButtonClicked);
        button->hide();
    }
    qApp->installEventFilter(this);
}

TouchScreenMainFrame::~TouchScreenMainFrame() {
    // The filter goes first, because it forwards keys to the touch screen that is deleted below.
    qApp->removeEventFilter(this);
    ErrorManager::deleteErrorManager();
    // Deleting a child takes it out of its Qt parent, so the central widget does not delete the
    // touch screen a second time. Deleting null does nothing.
    delete TouchScreenWindow::_instance;
    if (_instance == this)
        _instance = nullptr;
}

// Returning true ends the event's delivery; what falls through to the base class goes on as usual.
bool TouchScreenMainFrame::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::ToolTip:
        return true;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (!isFunctionKey(key))
            break;
        if (TouchScreenWindow::_instance != nullptr)
            TouchScreenWindow::_instance->HandleKeyboardFunctionButton(key);
        // The key is taken even when there is no touch screen. Stopping it at the first delivery
        // also keeps one press from being handled again by the widgets it would propagate to.
        return true;
    }
    case QEvent::KeyRelease: {
        // Key_Return is the main key only; Qt reports the keypad's key as Key_Enter, which does
        // not switch the display.
        const auto* keyEvent = static_cast<QKeyEvent*>(event);
        // A key event reaches its window first and then every widget it propagates to; acting on the window's
        // delivery alone switches once per release.
        if (watched->isWindowType() && keyEvent->key() == Qt::Key_Return &&
            keyEvent->modifiers().testFlag(Qt::AltModifier))
            toggleFullScreen();
        break;
    }
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

// setOverrideCursor pushes onto a stack and restoreOverrideCursor pops from it, so the two calls
// must stay paired; a push without its pop would leave the cursor blank after full screen ends.
void TouchScreenMainFrame::toggleFullScreen() {
    if (isFullScreen()) {
        setWindowState(windowState() & ~Qt::WindowFullScreen);
        QApplication::restoreOverrideCursor();
    } else {
        setWindowState(windowState() | Qt::WindowFullScreen);
        QApplication::setOverrideCursor(m_blankCursor);
    }
}

// Grey beside the touch screen when the window is wider than it.
void TouchScreenMainFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // QRect takes both corners as inclusive, and right() is left plus width minus 1. With an
    // 800-wide touch screen and a window of the same width, the x values are 799 and 798, so the
    // rectangle is empty and no grey is drawn.
    const QRect area(QPoint(ui._touchScreen->geometry().right(), 0), QPoint(width() - 2, height() - 2));
    painter.fillRect(area, QColor(128, 128, 128, 255));
}

void TouchScreenMainFrame::closeEvent(QCloseEvent* event) {
    QMainWindow::closeEvent(event);
}

void TouchScreenMainFrame::onSpin(int ticks) {
    const QObject* dial = sender();
    if (dial == nullptr)
        return;
    // "dial_3" gives "3" and so knob index 2. A name without a digit there converts to 0 and is
    // turned away by the range test.
    const int number = dial->objectName().mid(int(qstrlen("dial_")), 1).toInt();
    if (number < 1 || number > Ui_TouchScreenMainFrame::kTestDialCount || TouchScreenWindow::_instance == nullptr)
        return;
    // With 20 stored, a dial let go at 35 reports 15, and one then let go at 10 reports -25. The
    // early return above leaves the stored position alone, so a turn made without a touch screen
    // is counted in the next report.
    int& previous = m_prevDialTicks[number - 1];
    TouchScreenWindow::_instance->KnobEvent(number - 1, ticks - previous);
    previous = ticks;
}

void TouchScreenMainFrame::onTestButtonClicked() {
    const auto* button = qobject_cast<const QPushButton*>(sender());
    if (button == nullptr || TouchScreenWindow::_instance == nullptr)
        return;
    const int caption = button->text().toInt();
    for (const TestMenuRequest& request : kTestMenuRequests) {
        if (request.caption != caption)
            continue;
        const QStringList parameters{QString::fromLatin1(request.parameter)};
        // Passing the address of a local list is fine here, as ShowMenu copies the list before it
        // returns.
        TouchScreenWindow::_instance->ShowMenu(QString::fromLatin1(getMenuScreen(request.menuIndex)), &parameters);
        return;
    }
}

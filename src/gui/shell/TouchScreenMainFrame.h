#pragma once

#include <QCursor>
#include <QMainWindow>
#include <QString>

#include <array>

class QAction;
class QDial;
class QFrame;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;
class TouchScreenWindow;

// The host window's form: the touch screen at the top-left corner and, beside it, the test panel of four dials and
// six buttons that stands in for knob turns and menu requests. The panel is built hidden and nothing shows it.
struct Ui_TouchScreenMainFrame {
    static constexpr int kTestDialCount = 4;
    static constexpr int kTestButtonCount = 6;

    QAction* actionExit = nullptr;
    QWidget* centralwidget = nullptr;
    TouchScreenWindow* _touchScreen = nullptr;
    QWidget* layoutWidget = nullptr;
    QVBoxLayout* vboxLayout = nullptr;
    // Row r holds frames[r] and dials[r]; the frames are named frame_4, frame_3, frame_2, frame and the dials
    // dial_1 to dial_4.
    std::array<QHBoxLayout*, kTestDialCount> hboxLayouts{};
    std::array<QFrame*, kTestDialCount> frames{};
    std::array<QDial*, kTestDialCount> dials{};
    // testButton1 to testButton6, captions "1" to "6".
    std::array<QPushButton*, kTestButtonCount> testButtons{};

    void setupUi(QMainWindow* window);
};

// The one top-level window of the GUI. It holds the touch-screen window, owns the error manager for the GUI's
// life, and watches every event of the application: tooltips never show, F1 to F12 become memory actions and
// Alt+Return switches full-screen display.
class TouchScreenMainFrame : public QMainWindow {
    Q_OBJECT

public:
    TouchScreenMainFrame(QWidget* parent, Qt::WindowFlags flags);
    ~TouchScreenMainFrame() override;
    TouchScreenMainFrame(const TouchScreenMainFrame&) = delete;
    TouchScreenMainFrame& operator=(const TouchScreenMainFrame&) = delete;

    // The host window while it lives, else null.
    static TouchScreenMainFrame* _instance;

    bool eventFilter(QObject* watched, QEvent* event) override;

    TouchScreenWindow* touchScreen() const { return ui._touchScreen; }

public slots:
    void onSpin(int ticks);
    void onTestButtonClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void toggleFullScreen();

    QString m_name = QStringLiteral("Touch Screen Host");
    Ui_TouchScreenMainFrame ui;
    // The application's cursor while full screen.
    QCursor m_blankCursor{Qt::BlankCursor};
    // The last position of each test dial: a turn reports the change since then.
    std::array<int, Ui_TouchScreenMainFrame::kTestDialCount> m_prevDialTicks{};
};

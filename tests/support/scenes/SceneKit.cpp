/*
 * Builds the surfaces that scenes are drawn on and plays mouse input to their widgets. A scene
 * starts from a bare sheet or from the touch-screen window, and the caller owns either through the
 * returned pointer. Notes are children of their sheet and are deleted with it. Mouse events are
 * sent directly, not queued, so a widget has handled them when the call returns. A page goes onto
 * a window that pageWindow() has laid out, as its fixed position fits the room those bars leave.
 */
#include "support/scenes/SceneKit.h"

#include "gui/controls/VirtualKeypadBase.h"
#include "gui/kit/AppSettings.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/TouchButton.h"
#include "gui/kit/Utils.h"
#include "gui/kit/VerticalToolBar.h"
#include "gui/shell/MenuScreen.h"
#include "gui/shell/TouchScreenWindow.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>

namespace picture {

std::unique_ptr<QWidget> makeSheet(int width, int height) {
    auto sheet = std::make_unique<QWidget>();
    sheet->setFixedSize(width, height);
    sheet->setAutoFillBackground(true);
    Utils::setWidgetBackColor(sheet.get(), QColor(40, 40, 40));
    return sheet;
}

void showPopUpAt(VirtualKeypadBase* popUp, QWidget* sheet, QPoint at) {
    // The sheet first: a window shown after a pop-up would close it.
    sheet->show();
    popUp->show();
    // The move comes last, so that it overrides the place the pop-up got when it was shown.
    popUp->move(sheet->mapToGlobal(at));
}

void note(QWidget* sheet, const QString& text, int x, int y, int width) {
    auto* label = new QLabel(text, sheet);
    // A remark on the picture, not a text of the GUI: the fit check passes it over.
    label->setObjectName(QStringLiteral("picture-note"));
    label->setGeometry(x, y, width, 30);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setPixelSize(7);
    label->setFont(font);
    Utils::setWidgetTextColor(label, Qt::white);
}

// Only the press is sent, so the button is still down when the picture is taken.
void holdPressed(TouchButton* button) {
    const QPointF inside(5, 5);
    QMouseEvent press(QEvent::MouseButtonPress, inside, button->mapToGlobal(inside), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(button, &press);
}

void touch(QWidget* widget) {
    const QPointF centre(widget->width() / 2.0, widget->height() / 2.0);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        // The second button argument is the state after the event: left is down after the press
        // and nothing is down after the release.
        QMouseEvent event(type, centre, widget->mapToGlobal(centre), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &event);
    }
}

std::unique_ptr<TouchScreenWindow> pageWindow() {
    auto window = std::make_unique<TouchScreenWindow>(nullptr);
    window->setFixedSize(800, 600);
    window->pageTitleBar()->setGeometry(0, 0, 800, 36);
    window->pageTitleBar()->setFont(AppSettings::fontValue(QStringLiteral("PageTitle/Font")));
    window->pageTitleBar()->setTextColor(QColor(QStringLiteral("white")));
    window->pageTitleBar()->setBackgroundBrush(QBrush(AppSettings::colorValue(QStringLiteral("PageTitle/BackColor"))));
    window->pagePromptBar()->setGeometry(0, 35, 800, 30);
    window->pagePromptBar()->setFont(AppSettings::fontValue(QStringLiteral("PageHelp/Font")));
    window->pagePromptBar()->setBackgroundBrush(QBrush(AppSettings::colorValue(QStringLiteral("PageHelp/BackColor"))));
    window->mainMenuBar()->setGeometry(0, 64, 84, 536);
    window->show();
    return window;
}

void showPage(MenuScreen* page) {
    // The page reaches the window's right and bottom edges: 83 + 717 = 800 and 64 + 536 = 600. It
    // overlaps the last pixel column of the 84 wide menu bar.
    page->setGeometry(83, 64, 717, 536);
    MenuScreen::showScreen(page->getTitle());
}

} // namespace picture

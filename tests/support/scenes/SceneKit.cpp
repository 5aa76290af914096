#include "support/scenes/SceneKit.h"

#include "gui/controls/VirtualKeypadBase.h"
#include "gui/kit/TouchButton.h"
#include "gui/kit/Utils.h"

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
    popUp->move(sheet->mapToGlobal(at));
}

void note(QWidget* sheet, const QString& text, int x, int y, int width) {
    auto* label = new QLabel(text, sheet);
    label->setGeometry(x, y, width, 30);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setPixelSize(7);
    label->setFont(font);
    Utils::setWidgetTextColor(label, Qt::white);
}

void holdPressed(TouchButton* button) {
    const QPointF inside(5, 5);
    QMouseEvent press(QEvent::MouseButtonPress, inside, button->mapToGlobal(inside), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(button, &press);
}

} // namespace picture

/*
 * Supplies a placeholder page by switching off the optional bars and handing out a table of
 * invisible buttons. The constructor sets the texts first and then builds the controls; the bar
 * switches are set before the base class's createControls runs, so they already hold there.
 */
#include "gui/shell/TemplateScreen.h"

#include "gui/controls/KnobsToolBar.h"
#include "gui/kit/Colors.h"
#include "gui/kit/TouchButton.h"
#include "gui/kit/VerticalToolBar.h"

#include <QMouseEvent>

namespace {

constexpr int kTemplateToolBarButtons = 10;
constexpr int kTemplateLearnButton = 3;

// Hidden; the second and third entries are checkable.
MenuScreen::ButtonData templateButton(bool checkable) {
    return {0,          false, false,         checkable,     false,         false,
            QVariant(), "",    Colors::empty, Colors::empty, Colors::empty, Colors::empty};
}

} // namespace

TemplateScreen::TemplateScreen(QWidget* parent) : MenuScreen(parent) {
    title = QStringLiteral("Temp");
    pagePrompt = QStringLiteral("Temp");
    menuButtonText = QStringLiteral("");
    setObjectName(QStringLiteral("TempScreen"));
    createControls();
}

void TemplateScreen::createControls() {
    hasButtonBar = false;
    hasUserButtons = false;
    hasKnobsToolbar = false;
    MenuScreen::createControls();
}

MenuScreen::ButtonData* TemplateScreen::getHorizToolBarData(int* size) {
    // One table serves all pages of this class. It is built on the first call, and the caller must
    // not free it.
    static ButtonData table[kTemplateToolBarButtons] = {
        templateButton(false), templateButton(true),  templateButton(true),  templateButton(false),
        templateButton(false), templateButton(false), templateButton(false), templateButton(false),
        templateButton(false), templateButton(false),
    };
    *size = kTemplateToolBarButtons;
    return table;
}

void TemplateScreen::onHide() {}

void TemplateScreen::onKnobButtonValueChanged(QVariant) {}

void TemplateScreen::onUserButtonClicked() {
    if (userButtonBar() == nullptr)
        return;
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button == nullptr)
        return;
    const int id = button->tag().toInt();
    const QList<TouchButton*> buttons = userButtonBar()->buttons();
    // Buttons 0 to 2 clear the check of button 3; the size test keeps that index in range when the
    // bar has fewer than four buttons.
    if (id >= 0 && id <= 2 && buttons.size() > kTemplateLearnButton)
        buttons.at(kTemplateLearnButton)->setChecked(false, true);
}

void TemplateScreen::setUpKnobsToolBar() {
    if (knobsToolbar() != nullptr)
        knobsToolbar()->show();
}

void TemplateScreen::mouseMoveEvent(QMouseEvent* event) {
    // An ignored mouse event goes on to the parent widget.
    event->ignore();
}

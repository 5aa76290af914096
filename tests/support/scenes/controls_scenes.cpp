// The touch buttons and the bars and boxes that hold them.
#include "foundation/Enum.h"
#include "gui/kit/AppSettings.h"
#include "gui/kit/Colors.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/ToolBox.h"
#include "gui/kit/TouchButton.h"
#include "gui/kit/Utils.h"
#include "gui/kit/VerticalToolBar.h"

#include "support/scenes/SceneKit.h"
#include "support/scenes/SceneRegistry.h"

#include <QCoreApplication>
#include <QMouseEvent>

#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace picture;

// Lays out the kit's buttons, title bars, tool boxes and tool bars on plain sheets, one builder
// function for each of six scenes. A builder creates a sheet, places widgets at fixed coordinates,
// puts them into the wanted state and returns the sheet, which carries the widgets with it. Two
// scenes, the button overview and the pop-up list, also show their sheet, because they go on to
// press buttons or open a list. Those two share the enumeration built here.
Enum& pictureEnum() {
    // Built on the first call and kept until the program ends, so later calls reuse the one Enum.
    // Callers pass its name() to EnumValue, which also makes sure the enumeration exists before a
    // value refers to it by name.
    static Enum* members = [] {
        auto* e = new Enum("PictureWipes");
        e->addMember("Mix", "Mix", "Mix", Colors::blueButton, Colors::white);
        e->addMember("Wipe", "Wipe", "Wipe", Colors::brownButton, Colors::white);
        e->addMember("DVE", "DVE\nPush", "DVE", Colors::orange, Colors::black);
        e->addMember("Cut", "Cut", "Cut", Colors::midGreen, Colors::black);
        return e;
    }();
    return *members;
}

std::unique_ptr<QWidget> touchButtons() {
    // Room for two rows of eight cells, each 96 wide and 120 high, plus 16 spare: 784 by 256.
    auto sheet = makeSheet(8 * 96 + 16, 2 * 120 + 16);
    struct Look {
        const char* caption;
        const char* what;
        std::function<void(TouchButton*)> set;
    };
    // The order matters: entries fill the grid row by row, and the presses further down pick
    // buttons by their position in this table. Insert new looks after the latching one, or adjust
    // those positions.
    const std::vector<Look> looks = {
        {"Raised", "Raised3D", [](TouchButton*) {}},
        {"Checked", "Raised3D checked",
         [](TouchButton* b) {
             b->setCheckable(true);
             b->setChecked(true);
         }},
        {"Pressed", "Raised3D held down", [](TouchButton*) {}},
        {"Flat", "Flat", [](TouchButton* b) { b->setBorderStyle(TouchButton::Flat); }},
        {"Flat on", "Flat checked: yellow frame",
         [](TouchButton* b) {
             b->setBorderStyle(TouchButton::Flat);
             b->setCheckable(true);
             b->setChecked(true);
         }},
        {"None", "None: rounded face", [](TouchButton* b) { b->setBorderStyle(TouchButton::None); }},
        {"Off", "disabled", [](TouchButton* b) { b->setEnabled(false); }},
        {"Inner", "inner border lines",
         [](TouchButton* b) {
             b->setDrawInnerBorderLines(true);
             b->doLayout();
         }},
        {"Click", "Click value button",
         [](TouchButton* b) {
             b->setIsValueButton(true);
             b->setValueTextColor(Colors::black);
             b->setValueBackColor(Colors::lightGray);
             b->setValue(2.5);
         }},
        {"Latch", "Latching, latched",
         [](TouchButton* b) {
             b->setBehavior(TouchButton::Latching);
             b->setIsValueButton(true);
             b->setValueTextColor(Colors::white);
             b->setValue(QStringLiteral("Held"));
         }},
        {"PopUp", "PopUp over an enumeration",
         [](TouchButton* b) {
             b->setBehavior(TouchButton::PopUp);
             b->setIsValueButton(true);
             b->setValueBackColor(Colors::lightGray);
             b->setValueTextColor(Colors::black);
             b->setValue(QVariant(EnumValue(pictureEnum().name(), 2)));
         }},
        {"Toggle", "Toggle over OnOff",
         [](TouchButton* b) {
             b->setBehavior(TouchButton::Toggle);
             b->setIsValueButton(true);
             b->setValueTextColor(Colors::yellow);
             b->setValue(QVariant(EnumValue("OnOff", 1)));
         }},
        {"Auto@1.5", "caption scaled 1.5", [](TouchButton*) {}},
        {"Two\nlines", "two-line caption", [](TouchButton*) {}},
        {"Blue", "function colour", [](TouchButton* b) { b->setBackColor(Colors::functionButtonColor); }},
        {"Short", "40 high: caption by the inset", [](TouchButton* b) { b->resize(68, 40); }},
    };
    for (int i = 0; i < int(looks.size()); ++i) {
        // Entry 9, for example, is in column 1 of row 1, so x is 16 + 96 = 112 and y is 8 + 120 =
        // 128.
        const int x = 16 + (i % 8) * 96;
        const int y = 8 + (i / 8) * 120;
        auto* button = new TouchButton(sheet.get());
        button->setGeometry(x + 6, y, 68, 68);
        button->setText(QString::fromUtf8(looks[i].caption));
        // Runs after the common geometry and caption are set, so a look can override them, as the
        // 40-high button does with resize().
        looks[i].set(button);
        // The note is 96 wide and starts 14 left of the 68-wide button, which centres it below:
        // for the first button both centres are at x = 56.
        note(sheet.get(), QString::fromUtf8(looks[i].what), x - 8, y + 74, 96);
    }
    sheet->show();
    // findChildren() lists the buttons in the order they were created, so a position here equals
    // the index in the table of looks.
    const QList<TouchButton*> buttons = sheet->findChildren<TouchButton*>();
    // The third look is held down by a press that is never released; the latching one was released once.
    holdPressed(buttons.at(2));
    holdPressed(buttons.at(9));
    // Only the latching button gets a release, sent straight to it instead of through the window
    // system. The button list is NoButton because Qt reports the state after the release, when
    // nothing is held any more.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), buttons.at(9)->mapToGlobal(QPointF(5, 5)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(buttons.at(9), &release);
    return sheet;
}

// Shows what the factory functions in Utils produce without further styling. The cells are 96
// apart, with buttons at 22, 118 and 214 and each note 14 to the left of its button.
std::unique_ptr<QWidget> factoryButtons() {
    auto sheet = makeSheet(3 * 96 + 16, 120);
    TouchButton* standard = Utils::createStdButton(QStringLiteral("Std"), 1, sheet.get());
    standard->setGeometry(22, 8, 68, 68);
    note(sheet.get(), QStringLiteral("createStdButton"), 8, 82, 96);
    TouchButton* exclusive = Utils::createMutuallyExclusiveButton(QStringLiteral("4:3"), 2, sheet.get());
    exclusive->setGeometry(118, 8, 68, 68);
    note(sheet.get(), QStringLiteral("createMutuallyExclusiveButton"), 104, 82, 96);
    TouchButton* checked = Utils::createMutuallyExclusiveButton(QStringLiteral("16:9"), 3, sheet.get());
    checked->setGeometry(214, 8, 68, 68);
    // Checked by hand so that the same kind of button appears in both states side by side.
    checked->setChecked(true);
    note(sheet.get(), QStringLiteral("the same, checked"), 200, 82, 96);
    return sheet;
}

std::unique_ptr<QWidget> titleBars() {
    auto sheet = makeSheet(420, 190);
    auto* title = new TitleBar(sheet.get());
    title->setGeometry(0, 0, 420, 36);
    title->setBackgroundBrush(QBrush(QColor(31, 31, 31)));
    title->setTextColor(Qt::white);
    title->setFont(AppSettings::fontValue(QStringLiteral("PageTitle/Font")));
    title->setText(QStringLiteral("Transition Setup"));

    TitleBar* label = Utils::createStdPalette(sheet.get());
    label->setGeometry(10, 50, 250, 60);
    label->setText(QStringLiteral("Background label"));

    auto* shadowed = new TitleBar(sheet.get());
    shadowed->setGeometry(10, 120, 250, 60);
    shadowed->setDropShadow(true);
    shadowed->setBackgroundBrush(QBrush(Colors::amber));
    // The border is switched on by writing the members directly, with no setter in between, so it
    // is done while the scene is still being put together.
    shadowed->drawBorder = true;
    shadowed->borderColor = Colors::black;
    shadowed->setTextColor(Colors::black);
    shadowed->setText(QStringLiteral("Drop shadow, border"));
    return sheet;
}

// Six buttons fill a box of three columns and two rows exactly. Margins and spacing of 8 leave 160
// - 16 - 8 = 136 of the height, or 68 for each row, the button height used in the other scenes.
std::unique_ptr<QWidget> toolBox() {
    auto sheet = makeSheet(316, 176);
    auto* box = new ToolBox(sheet.get());
    box->setGeometry(8, 8, 300, 160);
    box->setBackColor(Colors::midGray);
    box->setMarginX(8);
    box->setMarginY(8);
    box->setSpacingX(8);
    box->setSpacingY(8);
    box->setColumns(3);
    box->setRows(2);
    for (int i = 0; i < 6; ++i)
        box->addButton(Utils::createStdButton(QStringLiteral("Box %1").arg(i + 1), i, nullptr), false);
    // Ends the batch of addButton() calls, so it must follow the last button.
    box->finishedAddingButtons();
    // Comes last because the button has to be in the box already. Id 4 and position 4 both mean
    // the fifth button, captioned "Box 5".
    box->setActiveButton(4);
    return sheet;
}

// Shows the same ten menu buttons on three bars that differ in row count and in how far they are
// scrolled. Ten is more than either row count, so each bar has something to scroll to.
std::unique_ptr<QWidget> verticalToolBars() {
    auto sheet = makeSheet(3 * 110 + 8, 600);
    struct Bar {
        int rows;
        int scrolls;
        const char* what;
    };
    // The second number counts scroll clicks, not pages: 0, 1 and 2 clicks give the pages labelled
    // 1, 2 and 3.
    const Bar bars[] = {{6, 0, "6 rows, page 1"}, {6, 1, "6 rows, page 2"}, {4, 2, "4 rows, page 3"}};
    for (int b = 0; b < 3; ++b) {
        auto* bar = new VerticalToolBar(sheet.get());
        bar->setGeometry(8 + b * 110, 8, 86, 560);
        bar->setShowScrollers(true);
        bar->setMarginX(8);
        bar->setMarginY(8);
        bar->setRows(bars[b].rows);
        for (int i = 0; i < 10; ++i) {
            // Created without a parent; the bar receives each button through addButton().
            auto* button = new TouchButton(nullptr);
            button->setText(QStringLiteral("Menu\n%1").arg(i + 1));
            button->setBackColor(Colors::subMenuButtonColor);
            button->setCheckable(true);
            button->setAutoExclusive(true);
            bar->addButton(button, false);
        }
        bar->finishedAddingButtons();
        // Scrolling waits until the bar has all its buttons, since the pages depend on how many
        // there are.
        for (int s = 0; s < bars[b].scrolls; ++s)
            bar->onClickedScroll();
        note(sheet.get(), QString::fromUtf8(bars[b].what), b * 110, 570, 100);
    }
    return sheet;
}

// The pop-up list of a button over a four-member enumeration; the picture is of the list itself.
std::unique_ptr<QWidget> popUpList() {
    auto sheet = makeSheet(200, 420);
    auto* button = new TouchButton(sheet.get());
    // The button sits near the bottom of the sheet, from 340 to 408 of 420, with most of the
    // height free above it.
    button->setGeometry(66, 340, 68, 68);
    button->setBehavior(TouchButton::PopUp);
    button->setIsValueButton(true);
    button->setText(QStringLiteral("Trans"));
    button->setValue(QVariant(EnumValue(pictureEnum().name(), 0)));
    // The sheet is shown first so that the button is visible when its list opens.
    sheet->show();
    button->showPopUp();
    return sheet;
}

// Pairs each scene name with a function, not a finished widget: this object is constructed during
// static initialisation, and Qt widgets cannot be created before the application object exists.
const SceneFamily kControlScenes(10, {
    {"touch-buttons", touchButtons},
    {"factory-buttons", factoryButtons},
    {"title-bars", titleBars},
    {"tool-box", toolBox},
    {"vertical-tool-bars", verticalToolBars},
    {"popup", popUpList},
});

} // namespace

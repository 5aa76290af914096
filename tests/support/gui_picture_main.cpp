// Renders touch widgets to PNG files offscreen, so that they can be looked at beside their descriptions.
// Usage: zrv-gui-picture --list | zrv-gui-picture SCENE FILE.png [ZOOM] | zrv-gui-picture all DIRECTORY
// ZOOM enlarges the picture by a whole factor, pixel for pixel, to look at edges and bevels.

#include "foundation/Enum.h"
#include "foundation/Property.h"
#include "gui/controls/CustomQTable.h"
#include "gui/controls/DVE.h"
#include "gui/controls/DataTable.h"
#include "gui/controls/FrameSlot.h"
#include "gui/controls/HorizontalToolBar.h"
#include "gui/controls/InputSelectPopUp.h"
#include "gui/controls/KnobsToolBar.h"
#include "gui/controls/PopUpMVRSourceSelect.h"
#include "gui/controls/PopUpMapSelect.h"
#include "gui/controls/PopUpOutputFormat.h"
#include "gui/controls/PopUpTables.h"
#include "gui/controls/PopUpTypeSelect.h"
#include "gui/controls/VirtualCopyKeySettingsKeypad.h"
#include "gui/controls/VirtualDateKeypad.h"
#include "gui/controls/VirtualIPAddrKeypad.h"
#include "gui/controls/VirtualKeyboard.h"
#include "gui/controls/VirtualKeypad.h"
#include "gui/controls/VirtualTableSelectKeypad.h"
#include "gui/controls/VirtualTimeKeypad.h"
#include "gui/menus/MenuPages.h"
#include "gui/shell/AppSettings.h"
#include "gui/shell/Colors.h"
#include "gui/shell/MainMenuPages.h"
#include "gui/shell/MenuScreen.h"
#include "gui/shell/TemplateScreen.h"
#include "gui/shell/TitleBar.h"
#include "gui/shell/ToolBox.h"
#include "gui/shell/TouchButton.h"
#include "gui/shell/TouchScreenWindow.h"
#include "gui/shell/Utils.h"
#include "gui/shell/VerticalToolBar.h"
#include "gui/shell/messages/ErrorManager.h"
#include "gui/shell/messages/ErrorPopupWindow.h"
#include "gui/shell/messages/MessageWindow.h"

#include "support/FakeGuiData.h"
#include "support/GuiApplication.h"

#include <QDir>
#include <QLabel>
#include <QListWidgetItem>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace {

// A plain dark sheet that holds the widgets of one picture.
std::unique_ptr<QWidget> makeSheet(int width, int height) {
    auto sheet = std::make_unique<QWidget>();
    sheet->setFixedSize(width, height);
    sheet->setAutoFillBackground(true);
    Utils::setWidgetBackColor(sheet.get(), QColor(40, 40, 40));
    return sheet;
}

// Opens a pop-up window over the sheet at `at`; render() draws it onto the sheet's picture.
void showPopUpAt(VirtualKeypadBase* popUp, QWidget* sheet, QPoint at) {
    // The sheet first: a window shown after a pop-up would close it.
    sheet->show();
    popUp->show();
    popUp->move(sheet->mapToGlobal(at));
}

// A small white note under a widget, saying what it shows.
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

Enum& pictureEnum() {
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
    auto sheet = makeSheet(8 * 96 + 16, 2 * 120 + 16);
    struct Look {
        const char* caption;
        const char* what;
        std::function<void(TouchButton*)> set;
    };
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
        const int x = 16 + (i % 8) * 96;
        const int y = 8 + (i / 8) * 120;
        auto* button = new TouchButton(sheet.get());
        button->setGeometry(x + 6, y, 68, 68);
        button->setText(QString::fromUtf8(looks[i].caption));
        looks[i].set(button);
        note(sheet.get(), QString::fromUtf8(looks[i].what), x - 8, y + 74, 96);
    }
    sheet->show();
    const QList<TouchButton*> buttons = sheet->findChildren<TouchButton*>();
    // The third look is held down by a press that is never released; the latching one was released once.
    holdPressed(buttons.at(2));
    holdPressed(buttons.at(9));
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), buttons.at(9)->mapToGlobal(QPointF(5, 5)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(buttons.at(9), &release);
    return sheet;
}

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
    shadowed->drawBorder = true;
    shadowed->borderColor = Colors::black;
    shadowed->setTextColor(Colors::black);
    shadowed->setText(QStringLiteral("Drop shadow, border"));
    return sheet;
}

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
    box->finishedAddingButtons();
    box->setActiveButton(4);
    return sheet;
}

std::unique_ptr<QWidget> verticalToolBars() {
    auto sheet = makeSheet(3 * 110 + 8, 600);
    struct Bar {
        int rows;
        int scrolls;
        const char* what;
    };
    const Bar bars[] = {{6, 0, "6 rows, page 1"}, {6, 1, "6 rows, page 2"}, {4, 2, "4 rows, page 3"}};
    for (int b = 0; b < 3; ++b) {
        auto* bar = new VerticalToolBar(sheet.get());
        bar->setGeometry(8 + b * 110, 8, 86, 560);
        bar->setShowScrollers(true);
        bar->setMarginX(8);
        bar->setMarginY(8);
        bar->setRows(bars[b].rows);
        for (int i = 0; i < 10; ++i) {
            auto* button = new TouchButton(nullptr);
            button->setText(QStringLiteral("Menu\n%1").arg(i + 1));
            button->setBackColor(Colors::subMenuButtonColor);
            button->setCheckable(true);
            button->setAutoExclusive(true);
            bar->addButton(button, false);
        }
        bar->finishedAddingButtons();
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
    button->setGeometry(66, 340, 68, 68);
    button->setBehavior(TouchButton::PopUp);
    button->setIsValueButton(true);
    button->setText(QStringLiteral("Trans"));
    button->setValue(QVariant(EnumValue(pictureEnum().name(), 0)));
    sheet->show();
    button->showPopUp();
    return sheet;
}

// A menu screen's right edge: the knob bar with four bound values and the keypad open for the second.
std::unique_ptr<QWidget> knobBar() {
    auto sheet = makeSheet(800, 600);
    auto* bar = new KnobsToolBar(sheet.get());
    bar->move(722, 70);
    static QList<Property*> values = {
        new Property("Gain", "Gain", 100, 0, 255, 128),
        new Property("Clip", "Clip", 0.5, 0.0, 1.0, 0.5),
        new Property("Soft", "Soft", 50.0, 0.0, 100.0, 0.0),
        new Property("Hue", "Hue", 180, 0, 359, 0),
    };
    for (unsigned knob = 0; knob < 4; ++knob)
        bar->setUpKnobsToolBarIndex(knob, values, knob, false);
    sheet->show();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(bar->knobButton(1), &press);
    QCoreApplication::sendEvent(bar->knobButton(1), &release);
    return sheet;
}

// The page-embedded keypads side by side, each in the place its page gives it.
std::unique_ptr<QWidget> embeddedKeypads() {
    auto sheet = makeSheet(960, 470);
    auto* timePage = new QWidget(sheet.get());
    timePage->setGeometry(290, 0, 670, 470);
    auto* time = new VirtualTimeKeypad(timePage, true, true);
    time->setValue(QTime(13, 30, 0), SYSTEM_CLOCK_12_HOUR);
    time->show();
    auto* datePage = new QWidget(sheet.get());
    datePage->setGeometry(-350, 0, 660, 470);
    auto* date = new VirtualDateKeypad(datePage);
    date->setTitle(QStringLiteral("Date (MM/DD/YYYY)"));
    date->setValue(QStringLiteral("12/31/2026"));
    date->show();
    auto* addressPage = new QWidget(sheet.get());
    addressPage->setGeometry(-30, 0, 990, 470);
    addressPage->lower();
    auto* address = new VirtualIPAddrKeypad(addressPage);
    address->setTitle(QStringLiteral("IP Address"));
    address->setValue(QStringLiteral("192.168.1.20"));
    address->show();
    return sheet;
}

std::unique_ptr<QWidget> keyboard() {
    // The keyboard opens centred on the screen, as here on the 800 x 600 sheet.
    auto sheet = makeSheet(800, 600);
    auto* keys = new VirtualKeyboard(sheet.get());
    sheet->show();
    keys->setTitleAndShow(QStringLiteral("Enter folder name"), QStringLiteral("picture"), 48, true);
    for (int index : {42, 29, 48, 46, 22, 29}) // typed in capitals, as the keyboard opens
        keys->keys().at(index)->clicked(false);
    return sheet;
}

std::unique_ptr<QWidget> tablePickers() {
    auto sheet = makeSheet(2 * 279 + 24, 465);
    auto* source = new PopUpMVRSourceSelect(sheet.get());
    for (const char* name : {"VTR 2", "cam 3", "Cam 1", "Graphics", "Cam 2"})
        PopUpTables::appendEntry(source->inputTable(), QString::fromLatin1(name), QString());
    source->setupMEOutputs();
    source->updateWindowDisplay(4);
    source->showSelectedTable(1);
    showPopUpAt(source, sheet.get(), QPoint(8, 8));
    auto* map = new PopUpMapSelect(sheet.get());
    map->updateButtonDisplay(12);
    showPopUpAt(map, sheet.get(), QPoint(295, 8));
    return sheet;
}

// A plain picker paging 30 rows with two hidden, and one with side buttons; both on their second page.
std::unique_ptr<QWidget> tableKeypads() {
    auto sheet = makeSheet(2 * 279 + 24, 465);
    auto* plain = new VirtualTableKeypad(sheet.get(), false, QSize(-1, -1), false);
    QList<QListWidgetItem*> rows;
    for (int i = 0; i < 30; ++i)
        rows.append(new QListWidgetItem(QStringLiteral("Input %1").arg(i + 1)));
    plain->setTable(rows, false);
    qDeleteAll(rows);
    plain->hideRow(12);
    plain->hideRow(13);
    plain->setTitle(QStringLiteral("Select the desired input\nfrom the list"));
    showPopUpAt(plain, sheet.get(), QPoint(8, 8));
    plain->doPageDown(30, 0);
    plain->doPageDown(30, 8);
    auto* side = new VirtualTableSelectKeypad(sheet.get(), QSize(1, 12), false);
    for (int i = 0; i < 12; ++i) {
        QStringList text{QStringLiteral("Source %1").arg(i + 1)};
        side->setRowText(i, &text);
    }
    side->setTitle(QStringLiteral("Select the source"));
    side->setSideButtonText(1, QStringLiteral("Inputs"));
    side->setSideButtonSelectedState(1, true);
    showPopUpAt(side, sheet.get(), QPoint(295, 8));
    side->doPageDown(12, 0);
    return sheet;
}

// Copying M/E 1 Key 1 with the M/E lock on: its counterpart is disabled, M/E 1 Key 2 selected with its own.
std::unique_ptr<QWidget> copyKeyKeypad() {
    auto sheet = makeSheet(295, 465);
    auto* keypad = new VirtualCopyKeySettingsKeypad(sheet.get());
    keypad->setMELockProperty(true);
    keypad->setCopyFromKey(QStringLiteral("M/E 1, Key 1"));
    showPopUpAt(keypad, sheet.get(), QPoint(8, 8));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(keypad->gridButton(2), &press);
    QCoreApplication::sendEvent(keypad->gridButton(2), &release);
    return sheet;
}

// The border-type picker listing an enumeration, and the output-format picker in the two columns a page gives it.
std::unique_ptr<QWidget> typeAndFormatPopUps() {
    static Enum borderTypes("PictureBorderTypes");
    if (borderTypes.getMemberCount() == 0) {
        for (const char* text : {"Solid\nBorder", "Soft\nBorder", "Drop\nShadow", "Glow\nEdge", "Bevel\nEdge"})
            borderTypes.addMember(text, text, Colors::gray, Colors::white);
    }
    auto sheet = makeSheet(2 * 279 + 24, 465);
    auto* type = new PopUpTypeSelect(sheet.get(), QSize(-1, -1));
    EnumValue value(&borderTypes, 0);
    type->setupTableUsingEnumValue(value, false);
    type->changeAllRowHeight(44);
    showPopUpAt(type, sheet.get(), QPoint(8, 8));
    auto* format = new PopUpOutputFormat(sheet.get(), QSize(-1, -1));
    const char* formats[][2] = {{"1080i 59.94", "Native"}, {"1080i 50", ""},    {"720p 59.94", "Native"},
                                {"720p 50", ""},           {"1080p 23.98", ""}, {"1024x768 60", "DVI"}};
    format->setTableSize(6, 2);
    for (int row = 0; row < 6; ++row) {
        QStringList texts{QString::fromLatin1(formats[row][0]), QString::fromLatin1(formats[row][1])};
        format->setRowText(row, &texts);
    }
    format->setTableColumnWidth(0, 160);
    format->setTableColumnWidth(1, 95);
    showPopUpAt(format, sheet.get(), QPoint(295, 8));
    return sheet;
}

std::unique_ptr<QWidget> inputSelect() {
    // The pop-up places itself on the screen.
    auto sheet = makeSheet(800, 600);
    auto* popUp = new InputSelectPopUp(sheet.get());
    popUp->show();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(popUp->slotButton(1), &press);
    QCoreApplication::sendEvent(popUp->slotButton(1), &release);
    return sheet;
}

std::unique_ptr<QWidget> horizontalToolBar() {
    auto sheet = makeSheet(800, 100);
    auto* bar = new HorizontalToolBar(sheet.get(), false);
    bar->setGeometry(0, 8, 800, 84);
    bar->setMarginX(2);
    bar->setMarginY(8);
    const char* captions[] = {"Keyer\nMenu", "Trans", "Wipe", "DVE", "Memory", "Still", "Aux", "Setup"};
    for (int i = 0; i < 8; ++i) {
        TouchButton* button = Utils::createStdButton(QString::fromLatin1(captions[i]), i, nullptr);
        button->setBackColor(i % 3 == 0 ? Colors::functionButtonColor : Colors::subMenuButtonColor);
        bar->addButton(button, false);
    }
    bar->finishedAddingButtons();
    return sheet;
}

std::unique_ptr<QWidget> menuTable() {
    auto sheet = makeSheet(420, 220);
    auto* table = new CustomQTable(6, 3, sheet.get());
    table->setGeometry(8, 8, 404, 204);
    table->setColumnWidth(0, 180);
    table->setColumnWidth(1, 100);
    table->setColumnWidth(2, 80);
    table->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Type"), QStringLiteral("Slot")});
    const char* names[] = {"Cam 1", "Cam 2", "VTR", "Graphics", "Still 1", "Black"};
    for (int row = 0; row < 6; ++row) {
        table->item(row, 0)->setText(QString::fromLatin1(names[row]));
        table->item(row, 1)->setText(row < 4 ? QStringLiteral("SDI") : QStringLiteral("Internal"));
        table->item(row, 2)->setText(QString::number(row + 1));
    }
    table->setCurrentCell(2, 0);
    table->selectRow(2);
    return sheet;
}

// The frame as a setup screen draws it: fourteen slots in the states the cache can report.
std::unique_ptr<QWidget> frameSlots() {
    static FakeGuiData data;
    const std::pair<ModuleType, int> cards[14] = {
        {MODULE_NATIVE_INPUT, 2},
        {MODULE_UNIVERSAL_INPUT, 2},
        {MODULE_UNIVERSAL_INPUT, 1},
        {MODULE_NATIVE_INPUT, 3},
        {MODULE_NONE, 0},
        {MODULE_NATIVE_INPUT, 4},
        {MODULE_NONE, 0},
        {MODULE_ME, 2},
        {MODULE_DVE, 2},
        {MODULE_DVE, 1},
        {MODULE_UNIVERSAL_OUTPUT, 2},
        {MODULE_NAC, 2},
        {MODULE_MULTIVIEWER, 2},
        {MODULE_NONE, 0},
    };
    auto sheet = makeSheet(14 * 56 + 16, 480);
    for (int i = 0; i < 14; ++i) {
        data.setCard(i + 1, cards[i].first, cards[i].second);
        auto* slot = new FrameSlot(sheet.get(), nullptr, nullptr);
        slot->setGeometry(8 + i * 56, 8, 56, 460);
        slot->setSlotNumber(i + 1);
        slot->topLabel()->setText(QStringLiteral("Slot %1").arg(i + 1));
        slot->doSlotCardStatusChanged();
        if (auto* dve = qobject_cast<DVE*>(slot->currentCard())) {
            dve->setChannelName(1, QStringLiteral("Studio Left"));
            dve->setChannelChecked(2);
        }
    }
    return sheet;
}

std::unique_ptr<QWidget> dataTable() {
    auto sheet = makeSheet(280, 170);
    auto* table = new DataTable(sheet.get());
    table->setGeometry(8, 8, 264, 154);
    table->header()->setText(QStringLiteral("Mounted media"));
    table->setSize(4, 2);
    table->setColumnWidth(0, 180);
    table->setColumnWidth(1, 84);
    const char* rows[][2] = {{"Device", "Point"}, {"sdb1", "0"}, {"sdc1", "1"}, {"sdd1", "2"}};
    for (int r = 0; r < 4; ++r) {
        table->item(r, 0)->setText(QString::fromLatin1(rows[r][0]));
        table->item(r, 1)->setText(QString::fromLatin1(rows[r][1]));
    }
    table->setSelectedRow(2);
    return sheet;
}

// A message window over an 800×600 sheet that stands for the main window.
std::unique_ptr<QWidget> messageWindow(MessageSeverity severity, const char* message, const char* title) {
    auto sheet = makeSheet(800, 600);
    sheet->show();
    auto* window = new MessageWindow(sheet.get());
    window->display(QString::fromUtf8(message), QString::fromUtf8(title), severity, true);
    return sheet;
}

// The error pop-up showing the most important of three active errors.
std::unique_ptr<QWidget> errorPopup() {
    auto sheet = makeSheet(800, 600);
    sheet->show();
    if (ErrorManager::pErrorManagerSingleton == nullptr)
        ErrorManager::initErrorManager();
    ErrorManager* errors = ErrorManager::pErrorManagerSingleton;
    errors->postError(FrameCardErr, 5, 0, 0);
    errors->postError(InputLOS, 3, 2, 0);
    errors->postError(FrameConnectionLost, QStringLiteral("Panel"), QString(), QString());
    auto* popup = new ErrorPopupWindow(sheet.get());
    popup->display();
    return sheet;
}

// The main window's bars where its layout puts them with the default settings, and `page` in the page area.
std::unique_ptr<QWidget> windowWithPage(const std::function<MenuScreen*(QWidget*)>& makePage) {
    auto window = std::make_unique<TouchScreenWindow>(nullptr);
    window->setFixedSize(800, 600);
    TitleBar* title = window->pageTitleBar();
    title->setGeometry(0, 0, 800, 36);
    title->setFont(AppSettings::fontValue(QStringLiteral("PageTitle/Font")));
    title->setTextColor(QColor(QStringLiteral("white")));
    title->setBackgroundBrush(QBrush(AppSettings::colorValue(QStringLiteral("PageTitle/BackColor"))));
    TitleBar* prompt = window->pagePromptBar();
    prompt->setGeometry(0, 35, 800, 30);
    prompt->setFont(AppSettings::fontValue(QStringLiteral("PageHelp/Font")));
    prompt->setBackgroundBrush(QBrush(AppSettings::colorValue(QStringLiteral("PageHelp/BackColor"))));
    window->mainMenuBar()->setGeometry(0, 64, 84, 536);
    MenuScreen* page = makePage(window.get());
    page->setGeometry(83, 64, 717, 536);
    MenuScreen::showScreen(page->getTitle());
    return window;
}

std::unique_ptr<QWidget> templateScreen() {
    return windowWithPage([](QWidget* window) { return new TemplateScreen(window); });
}

// A page with every bar of the base: a few tool-bar and button-bar buttons, the knob bar and the user buttons.
class BarsPage : public MenuScreen {
public:
    explicit BarsPage(QWidget* parent) : MenuScreen(parent) {
        title = QString::fromLatin1(getMenuScreen(MENU_KEYER));
        subTitle = QStringLiteral("Key 1");
        titleDetail = QStringLiteral("M/E 1");
        pagePrompt = QStringLiteral("Select a key and adjust it with the knobs");
        hasButtonBar = true;
        hasKnobsToolbar = true;
        hasUserButtons = true;
        createControls();
        userButtonBar()->setRows(4);
        userButtonBar()->setGeometry(8, 8, 84, 330);
    }
    ButtonData* getHorizToolBarData(int* size) override {
        static ButtonData table[10] = {
            button("Key\n1", Colors::mutualExclusiveButtonColor, Colors::black, true),
            button("Key\n2", Colors::mutualExclusiveButtonColor, Colors::black, true),
            button("DSK", Colors::mutualExclusiveButtonColor, Colors::black, true),
            hidden(), hidden(), hidden(), hidden(), hidden(),
            button("Setup", Colors::subMenuButtonColor, Colors::white, false),
            button("Learn", Colors::learnButton, Colors::white, false),
        };
        *size = 10;
        return table;
    }
    ButtonData* getHorizButtonBarData(int* size) override {
        static ButtonData table[9] = {
            button("Luma", Colors::functionButtonColor, Colors::white, false),
            button("Chroma", Colors::functionButtonColor, Colors::white, false),
            button("Linear", Colors::functionButtonColor, Colors::white, false),
            hidden(), hidden(), hidden(), hidden(), hidden(), hidden(),
        };
        *size = 9;
        return table;
    }

private:
    static ButtonData button(const char* text, QColor back, QColor textColor, bool exclusive) {
        return {0, true, false, exclusive, exclusive, exclusive, QVariant(), text, Colors::empty, Colors::empty, back,
                textColor};
    }
    static ButtonData hidden() {
        return {0, false, false, false, false, false, QVariant(), "", Colors::empty, Colors::empty, Colors::empty,
                Colors::empty};
    }
};

std::unique_ptr<QWidget> menuScreenBars() {
    return windowWithPage([](QWidget* window) {
        auto* page = new BarsPage(window);
        page->updateTitle();
        return page;
    });
}

// The whole window as the program starts it: every page built, the frame link down, no error active.
std::unique_ptr<QWidget> mainWindow() {
    ErrorManager::deleteErrorManager();
    ErrorManager::initErrorManager();
    registerMenuPages();
    auto window = std::make_unique<TouchScreenWindow>(nullptr);
    SetMainMenuPageBuilder(nullptr);
    return window;
}

struct Scene {
    const char* name;
    std::function<std::unique_ptr<QWidget>()> build;
};

const std::vector<Scene>& scenes() {
    static const std::vector<Scene> all = {
        {"touch-buttons", touchButtons},
        {"factory-buttons", factoryButtons},
        {"title-bars", titleBars},
        {"tool-box", toolBox},
        {"vertical-tool-bars", verticalToolBars},
        {"popup", popUpList},
        {"knob-bar", knobBar},
        {"keyboard", keyboard},
        {"keypads", embeddedKeypads},
        {"table-pickers", tablePickers},
        {"table-keypads", tableKeypads},
        {"copy-key-keypad", copyKeyKeypad},
        {"type-and-format-popups", typeAndFormatPopUps},
        {"input-select", inputSelect},
        {"horizontal-tool-bar", horizontalToolBar},
        {"menu-table", menuTable},
        {"frame-slots", frameSlots},
        {"data-table", dataTable},
        {"message-yes-no",
         [] {
             return messageWindow(eSeverityCautionYesNo, "Replace the stored memory 12 with the current setup?",
                                  "Memory 12");
         }},
        {"message-busy",
         [] {
             return messageWindow(eSeverityNoteBusy, "Waiting for initialization to complete...",
                                  "ZRV-5300 Initializing");
         }},
        {"message-error-options",
         [] {
             return messageWindow(eSeverityErrorClearOptions, "Input card in slot # 3 has failed or is missing.",
                                  "Input Card 3");
         }},
        {"error-popup", errorPopup},
        {"template-screen", templateScreen},
        {"menu-screen-bars", menuScreenBars},
        {"main-window", mainWindow},
    };
    return all;
}

bool render(const Scene& scene, const QString& file, int zoom = 1) {
    std::unique_ptr<QWidget> sheet = scene.build();
    sheet->show();
    QCoreApplication::processEvents();
    QPixmap picture = sheet->grab();
    if (QString::fromLatin1(scene.name) == QLatin1String("popup")) {
        // The list is a window of its own: draw it onto the sheet's picture where it opened.
        if (auto* list = sheet->findChild<TouchButton*>()->popup()) {
            QPainter painter(&picture);
            painter.drawPixmap(sheet->mapFromGlobal(list->pos()), list->grab());
        }
    }
    // Pop-up windows of the sheet (keypads, pickers, message windows, the error pop-up): drawn where they opened.
    for (QWidget* child : sheet->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow() && child->isVisible()) {
            QPainter painter(&picture);
            painter.drawPixmap(sheet->mapFromGlobal(child->pos()), child->grab());
        }
    }
    if (zoom > 1)
        picture = picture.scaled(picture.size() * zoom, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (!picture.save(file)) {
        std::fprintf(stderr, "cannot write %s\n", qUtf8Printable(file));
        return false;
    }
    std::printf("%s\n", qUtf8Printable(file));
    return true;
}

} // namespace

int main(int argc, char** argv) {
    ensureGuiApplication();
    const QString what = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (what == QLatin1String("--list") || argc < 3) {
        for (const Scene& scene : scenes())
            std::printf("%s\n", scene.name);
        return argc < 3 && what != QLatin1String("--list") ? 2 : 0;
    }
    const QString target = QString::fromLocal8Bit(argv[2]);
    if (what == QLatin1String("all")) {
        QDir().mkpath(target);
        bool ok = true;
        for (const Scene& scene : scenes())
            ok = render(scene, QDir(target).filePath(QString::fromLatin1(scene.name) + ".png")) && ok;
        return ok ? 0 : 1;
    }
    for (const Scene& scene : scenes()) {
        if (what == QLatin1String(scene.name))
            return render(scene, target, argc > 3 ? std::atoi(argv[3]) : 1) ? 0 : 1;
    }
    std::fprintf(stderr, "no scene %s (try --list)\n", qUtf8Printable(what));
    return 2;
}

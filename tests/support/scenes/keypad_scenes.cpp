// The knob bar, the keypads, the keyboard and the pickers that open over a page.
#include "foundation/Enum.h"
#include "foundation/Property.h"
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
#include "gui/controls/VirtualTableKeypad.h"
#include "gui/controls/VirtualTableSelectKeypad.h"
#include "gui/controls/VirtualTimeKeypad.h"
#include "gui/kit/Colors.h"
#include "gui/kit/TouchButton.h"

#include <QListWidgetItem>

#include "support/scenes/SceneKit.h"
#include "support/scenes/SceneRegistry.h"

#include <QCoreApplication>
#include <QMouseEvent>

#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace picture;

// A menu screen's right edge: the knob bar with four bound values and the keypad open for the second.
std::unique_ptr<QWidget> knobBar() {
    auto sheet = makeSheet(800, 600);
    auto* bar = new KnobsToolBar(sheet.get());
    // At x 722 the bar has 78 pixels up to the right edge of the 800-pixel sheet.
    bar->move(722, 70);
    // The values live as long as the picture that shows them.
    const QList<Property*> values = {
        new Property("Gain", "Gain", 100, 0, 255, 128),
        new Property("Clip", "Clip", 0.5, 0.0, 1.0, 0.5),
        new Property("Soft", "Soft", 50.0, 0.0, 100.0, 0.0),
        new Property("Hue", "Hue", 180, 0, 359, 0),
    };
    // As children of the sheet the values are deleted with it. The list itself holds only pointers
    // and ends with this function.
    for (Property* value : values)
        value->setParent(sheet.get());
    // The counter serves both as the knob and as the place in the list, so knob 0 takes Gain and
    // knob 1 takes Clip.
    for (unsigned knob = 0; knob < 4; ++knob)
        bar->setUpKnobsToolBarIndex(knob, values, knob, false);
    sheet->show();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    // The press and release go straight to the knob button, so the (5, 5) given as the global
    // position need not match its real place on the screen. Knob 1 is the second one, Clip.
    QCoreApplication::sendEvent(bar->knobButton(1), &press);
    QCoreApplication::sendEvent(bar->knobButton(1), &release);
    return sheet;
}

// The page-embedded keypads side by side, each in the place its page gives it.
std::unique_ptr<QWidget> embeddedKeypads() {
    auto sheet = makeSheet(960, 470);
    auto* timePage = new QWidget(sheet.get());
    // The three pages are wider than the part meant to be seen and overlap on the sheet. This one
    // runs from x 290 to 960, the sheet's right edge.
    timePage->setGeometry(290, 0, 670, 470);
    auto* time = new VirtualTimeKeypad(timePage, true, true);
    // 13:30 is 1:30 in the afternoon on the 12-hour clock asked for here.
    time->setValue(QTime(13, 30, 0), SYSTEM_CLOCK_12_HOUR);
    time->show();
    auto* datePage = new QWidget(sheet.get());
    // The negative x cuts off the left 350 pixels, so of the 660 only the last 310 fall on the
    // sheet. They overlap the time page by 20 pixels.
    datePage->setGeometry(-350, 0, 660, 470);
    auto* date = new VirtualDateKeypad(datePage);
    date->setTitle(QStringLiteral("Date (MM/DD/YYYY)"));
    date->setValue(QStringLiteral("12/31/2026"));
    date->show();
    auto* addressPage = new QWidget(sheet.get());
    addressPage->setGeometry(-30, 0, 990, 470);
    // This page spans the whole sheet and was created last, which would put it on top. Lowering it
    // keeps it from covering the time and date pages.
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
    // Emitting clicked stands in for a touch without press and release events. The numbers are
    // places in the keyboard's key list, and at() needs them to be within it; 29 appears twice
    // because that key is typed twice.
    for (int index : {42, 29, 48, 46, 22, 29}) // typed in capitals, as the keyboard opens
        keys->keys().at(index)->clicked(false);
    return sheet;
}

std::unique_ptr<QWidget> tablePickers() {
    // The width is two columns of 279 and three gaps of 8. The second column starts at 8 + 279 + 8
    // = 295, the x used for the right-hand pop-up, and ends at 574, which leaves 8 of the 582
    // pixels.
    auto sheet = makeSheet(2 * 279 + 24, 465);
    auto* source = new PopUpMVRSourceSelect(sheet.get());
    // The names go into the input table before the picker is shown, in mixed case and out of
    // alphabetical order.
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
    // The picker reads its list when a row is accepted, so the list lives as long as the sheet.
    auto* rows = new QList<QListWidgetItem*>;
    for (int i = 0; i < 30; ++i)
        rows->append(new QListWidgetItem(QStringLiteral("Input %1").arg(i + 1)));
    // The lambda copies the pointer, because this function has returned long before the sheet is
    // destroyed. The items are deleted first, since deleting the list frees only the pointers in
    // it.
    QObject::connect(sheet.get(), &QObject::destroyed, [rows] {
        qDeleteAll(*rows);
        delete rows;
    });
    plain->setTable(*rows, false);
    // Counting from zero as the loop above does, rows 12 and 13 are Input 13 and Input 14, which
    // leaves 28 of the 30 rows to page through.
    plain->hideRow(12);
    plain->hideRow(13);
    plain->setTitle(QStringLiteral("Select the desired input\nfrom the list"));
    showPopUpAt(plain, sheet.get(), QPoint(8, 8));
    // Paging follows showPopUpAt here and for the second picker, so it acts on a table that is
    // already on show.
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
    // One 279-pixel column with a gap of 8 on both sides makes 295.
    auto sheet = makeSheet(295, 465);
    auto* keypad = new VirtualCopyKeySettingsKeypad(sheet.get());
    keypad->setMELockProperty(true);
    keypad->setCopyFromKey(QStringLiteral("M/E 1, Key 1"));
    showPopUpAt(keypad, sheet.get(), QPoint(8, 8));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    // The touch comes after the lock and the source key are set, so the selection is made with
    // both in force.
    QCoreApplication::sendEvent(keypad->gridButton(2), &press);
    QCoreApplication::sendEvent(keypad->gridButton(2), &release);
    return sheet;
}

// The border-type picker listing an enumeration, and the output-format picker in the two columns a page gives it.
std::unique_ptr<QWidget> typeAndFormatPopUps() {
    // Static because the EnumValue below points to it. It also survives from one call to the next,
    // so members are added only while it is empty; without that test a second call would list the
    // five types twice.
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
    // The size is set before the texts, and its 6 rows and 2 columns match the array above. The
    // loop bound below has to change with them.
    format->setTableSize(6, 2);
    for (int row = 0; row < 6; ++row) {
        // A format without a note still passes an empty second text, so both columns are set in
        // the row.
        QStringList texts{QString::fromLatin1(formats[row][0]), QString::fromLatin1(formats[row][1])};
        format->setRowText(row, &texts);
    }
    // The two widths add up to 255, which fits in the 279-pixel column.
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
    // The slot button is touched only after the pop-up is shown. Index 1 is the second button if
    // they count from zero, as the knobs do.
    QCoreApplication::sendEvent(popUp->slotButton(1), &press);
    QCoreApplication::sendEvent(popUp->slotButton(1), &release);
    return sheet;
}

// Pairs a scene's name with the function that builds it. The names need not follow the functions,
// as "keypads" runs embeddedKeypads, so renaming one leaves the other as it is.
const SceneFamily kKeypadScenes(20, {
    {"knob-bar", knobBar},
    {"keyboard", keyboard},
    {"keypads", embeddedKeypads},
    {"table-pickers", tablePickers},
    {"table-keypads", tableKeypads},
    {"copy-key-keypad", copyKeyKeypad},
    {"type-and-format-popups", typeAndFormatPopUps},
    {"input-select", inputSelect},
});

} // namespace

// The Customs sub-menu of the map-buttons page: one custom bus at a time, its buttons' functions, names and
// descriptions, the map pop-ups and the "CB_" values that keep the page's copy of the custom maps.
#include "gui/menus/mapbuttons/SystemMapButtonScreen.h"

#include "foundation/CustomMapsIF.h"
#include "foundation/Property.h"
#include "foundation/PropertyNames.h"
#include "foundation/TextUtilities.h"
#include "gui/controls/CustomQTable.h"
#include "gui/controls/HorizontalToolBar.h"
#include "gui/controls/KnobsToolBar.h"
#include "gui/controls/VirtualKeyboard.h"
#include "gui/controls/VirtualTableSelectKeypad.h"
#include "gui/kit/Colors.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/memory/MemoryScreen.h"
#include "gui/shell/MenuTable.h"

#include <QLabel>
#include <algorithm>

namespace {

// Positions on the horizontal tool bar: the index that onCustomModeHorizToolBarClicked() receives
// and toolButton() looks up. The unused numbers between them reach the handler's default case and
// do nothing beyond closing the pop-ups.
enum CustomsToolIndex {
    kCustomsBus = 0,
    kCustomsShift = 1,
    kCustomsName = 3,
    kCustomsDesc = 4,
    kCustomsNameList = 5,
    kCustomsCopy = 7,
    kCustomsBack = 9
};
// Positions on the second bar, whose presses go to handleCustomsHorizBar(). An index not listed
// here is logged there instead of being ignored.
enum CustomsBarIndex {
    kCustomsMapTrans = 1,
    kCustomsMapMemory = 2,
    kCustomsMapSystem = 3,
    kCustomsUnmap = 7,
    kCustomsUnmapAll = 8
};
// The type stored as the first property of a button and sent in "CB_MapButton". Types 0 to 2 also
// index m_shortNames, m_descriptions and kCustomsTypeNames, so their numbers must stay in step
// with those arrays. Unmapped lies past the last type name, which leaves the type and description
// cells of such a row empty.
enum CustomsMapType { kCustomsSystem = 0, kCustomsTrans = 1, kCustomsMemory = 2, kCustomsUnmapped = 6 };

// The table shows ten buttons at a time. A bus of twenty shows its second half in the same rows
// while SHIFT is on, by adding 10 to the row.
constexpr int kCustomsShownRows = 10;
constexpr int kCustomsTransCount = 20;
constexpr int kCustomsTransPerTable = 10;
constexpr int kCustomsSystemCount = 7;
constexpr int kCustomsBus0Buttons = 8;
constexpr int kCustomsBusButtons = 20;

const char* const kCustomsTypeNames[] = {"System", "Trans", "Memory", "Still", "Macro", "Ext Ctrl"};
// A function's position here is the number stored and sent for it, so reordering the list would
// change what existing mappings mean. The first ten go to the first table of the pop-up and the
// rest to the second: value 13, "M/E 1 Cut Key 2", is row 3 of the second table.
const char* const kCustomsTransFunctions[] = {
    "All Trans",       "All Cut",         "M/E 1 Trans",     "M/E 1 Cut",       "M/E 2 Trans",
    "M/E 2 Cut",       "PGM Trans",       "PGM Cut",         "Aux Trans",       "Aux Cut",
    "M/E 1 Mix Key 1", "M/E 1 Cut Key 1", "M/E 1 Mix Key 2", "M/E 1 Cut Key 2", "M/E 2 Mix Key 1",
    "M/E 2 Cut Key 1", "M/E 2 Mix Key 2", "M/E 2 Cut Key 2", "DSK Mix",         "DSK Cut",
};
// As with the transitions, the position is the stored function number, and also the row that
// showSystemMapDialog() selects.
const char* const kCustomsSystemFunctions[] = {"Save All",       "Freeze",       "Unfreeze",    "M/E 2 Control",
                                               "DSK FX Trigger", "M/E 1 Custom", "M/E 2 Custom"};

// Splits a device or value text at commas; the count is the field rule of each "CB_" value.
QStringList customsFields(const QString& text) {
    // split() keeps empty parts, so "3,,1" still gives three fields and an empty text gives one.
    // The callers' size checks therefore count commas, not filled-in fields.
    return text.split(QLatin1Char(','));
}

} // namespace

// The custom maps object decides when there is one; the constants stand in when getGuiCustomMaps()
// returns null.
int SystemMapButtonScreen::buttonCountOfBus(int bus) {
    if (CustomMapsIF* maps = getGuiCustomMaps())
        return maps->getNumberOfButtons(bus);
    return bus == 0 ? kCustomsBus0Buttons : kCustomsBusButtons;
}

// Without a custom maps object the name comes from the bus enum, which holds the names last copied
// into it by getBusNameFromTranslator().
QString SystemMapButtonScreen::customMapName(int bus) {
    if (CustomMapsIF* maps = getGuiCustomMaps())
        return maps->getCustomMapName(bus);
    return m_eCustomBusEnum.multiline(bus);
}

int SystemMapButtonScreen::getCustomBusEnumValue() const {
    return m_currentCustomBus.value();
}

// Ignores a bus outside the enum's range, so the earlier choice stays. It only stores the choice,
// here and in the page's second property; redrawing the table and the tool bars is left to callers
// such as onBusTableItemAccepted().
void SystemMapButtonScreen::setCustomBusEnumValue(int bus) {
    if (bus < 0 || bus >= CustomBusEnum::kBuses)
        return;
    m_currentCustomBus.setValue(bus);
    m_properties.at(1)->setValue(QVariant(QStringList(m_currentCustomBus)));
}

// Each bus keeps its own SHIFT state, so switching buses can also switch the half on show. An
// invalid bus counts as not shifted.
bool SystemMapButtonScreen::isBusShifted() const {
    const int bus = getCustomBusEnumValue();
    return bus >= 0 && bus < m_customBuses.size() && m_customBuses.at(bus)->shifted;
}

// Returns the two-line form kept for the table's labels, line break and padding included;
// storedShortName() gives the form fit for editing. Types without names, such as unmapped, give an
// empty string.
QString SystemMapButtonScreen::shortName(int type, int value) const {
    return type >= 0 && type < 3 ? m_shortNames[type].value(value) : QString();
}

QString SystemMapButtonScreen::currentButtonShortName() {
    const QList<Property*>* properties = getCurrentButtonProperties();
    if (properties == nullptr)
        return QString();
    return storedShortName(properties->at(0)->value().toInt(), properties->at(1)->value().toInt());
}

// Taken from the description cell of the selected row, so the keyboard opens with exactly the text
// on screen.
QString SystemMapButtonScreen::currentButtonDescription() const {
    const QTableWidgetItem* item = m_tables.value(CUSTOMS)->item(m_iCustomRow, 3);
    return item != nullptr ? item->text() : QString();
}

// Describes what the keyboard is editing: a key made of device and property, which keeps a
// button's name and description apart, and a function that returns the current text. Bus, button
// and device are captured by value, as they were at opening, so that the function can tell when
// the selection has moved on and return nothing.
OpenedFor SystemMapButtonScreen::customButtonItem(bool shortName) {
    const int bus = getCustomBusEnumValue();
    const int button = m_iCustomButton;
    const QString device = currentButtonDevice();
    const char* property = shortName ? prop::CB_ShortName : prop::CB_DescButton;
    // Another button selected, or this one mapped to another function since (a recall, another panel): the page no
    // longer shows the function the keyboard names.
    return OpenedFor(device + QLatin1Char('|') + QLatin1String(property),
                     [this, bus, button, device, shortName]() -> std::optional<QVariant> {
                         if (m_eShown != CUSTOMS || getCustomBusEnumValue() != bus || m_iCustomButton != button ||
                             currentButtonDevice() != device)
                             return std::nullopt;
                         return QVariant(shortName ? currentButtonShortName() : currentButtonDescription());
                     });
}

QString SystemMapButtonScreen::storedShortName(int type, int value) const {
    // The table holds the name on two lines of four, padded with spaces: join the lines, drop the padding.
    QString name = shortName(type, value);
    // The length of the first four characters in QString units, which can exceed four when a
    // character takes two units. The line break is looked for at that position only, so "CAM1\nA
    // " becomes "CAM1A".
    const qsizetype firstLine = leftCharacters(name, 4).size();
    if (name.size() > firstLine && name.at(firstLine) == QLatin1Char('\n'))
        name.remove(firstLine, 1);
    while (name.endsWith(QLatin1Char(' ')))
        name.chop(1);
    return name;
}

// Memory descriptions have a second source to fall back on, so they take their own path; the other
// two types know only what doDescriptionPropertyChanged() has stored.
QString SystemMapButtonScreen::description(int type, int value) const {
    if (type == kCustomsMemory)
        return memoryDescription(value);
    return type >= 0 && type < 3 ? m_descriptions[type].value(value) : QString();
}

// A description received through doDescriptionPropertyChanged() wins over the memory page's own
// table, even when it is empty, because the test is for the key and not for the text.
QString SystemMapButtonScreen::memoryDescription(int memory) const {
    if (m_descriptions[kCustomsMemory].contains(memory))
        return m_descriptions[kCustomsMemory].value(memory);
    // A number outside the table falls back to entry 0, which keeps the array access below within
    // bounds.
    if (memory < 0 || memory > MemoryScreen::kRegisters)
        memory = 0;
    return MemoryScreen::sMemInfo[memory].description;
}

// Rows are hidden, not removed, so their cells and name labels are still there for the next bus. A
// bus of eight buttons hides the last two rows.
void SystemMapButtonScreen::changeCustomsTableRowCount(int rows) {
    CustomQTable* table = m_tables.value(CUSTOMS);
    for (int row = 0; row < kCustomsShownRows; ++row)
        table->setRowHidden(row, row >= rows);
    table->changeAllRowHeights(34);
}

// Refills the visible rows from the page's copy of the current bus. With SHIFT on, row 3 loads
// button index 13, which is shown as number 14.
void SystemMapButtonScreen::loadCustomsTable() {
    const int bus = getCustomBusEnumValue();
    if (bus < 0)
        return;
    const int rows = qMin(buttonCountOfBus(bus), kCustomsShownRows);
    const int offset = isBusShifted() ? 10 : 0;
    for (int row = 0; row < rows; ++row)
        loadCustomTableRow(row, row + offset);
    m_tables.value(CUSTOMS)->viewport()->update();
}

// Needs a valid current bus, since it indexes m_customBuses without a check of its own;
// loadCustomsTable() and updateDisplayedCustomRow() come here with the bus on show. The button
// index counts from 0, and one past the end of the bus leaves the row as it was.
void SystemMapButtonScreen::loadCustomTableRow(int row, int button) {
    CustomQTable* table = m_tables.value(CUSTOMS);
    const QVector<QList<Property*>>& buttons = m_customBuses.at(getCustomBusEnumValue())->buttons;
    if (button < 0 || button >= buttons.size())
        return;
    const int type = buttons.at(button).at(0)->value().toInt();
    const int value = buttons.at(button).at(1)->value().toInt();
    setItemText(table, row, 0, QString::number(button + 1));
    // The second column holds a QLabel instead of a table item, so its text and its colour have to
    // be set separately from the other cells.
    m_customNameLabels.at(row)->setText(shortName(type, value));
    paintCustomNameLabel(row);
    // Six types have a name to show but only the first three have descriptions, hence the two
    // different limits.
    setItemText(table, row, 2, type >= 0 && type < 6 ? QString::fromLatin1(kCustomsTypeNames[type]) : QString());
    setItemText(table, row, 3, type >= 0 && type < 3 ? description(type, value) : QString());
}

// The name labels follow the row highlight, as the table's own cells do: black on the selected row, white elsewhere.
void SystemMapButtonScreen::paintCustomNameLabel(int row) {
    // value() gives null for a row without a label, such as the -1 passed as the previous row when
    // nothing was selected before.
    QLabel* label = m_customNameLabels.value(row);
    if (label == nullptr)
        return;
    QPalette palette = label->palette();
    const QColor text = row == m_tables.value(CUSTOMS)->currentRow() ? Colors::black : Colors::white;
    // The colour is set for all three groups so that it stays the same when the window loses focus
    // or the label is disabled.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::WindowText, text);
    label->setPalette(palette);
}

// Redraws one button after its mapping changed, if it is on screen. A change on another bus or on
// the hidden half needs no drawing, because loadCustomsTable() reads the stored properties when
// that part is shown. With SHIFT on, button index 13 redraws row 3 and index 4 is skipped.
void SystemMapButtonScreen::updateDisplayedCustomRow(int bus, int button) {
    if (m_eShown != CUSTOMS || bus != getCustomBusEnumValue())
        return;
    const int offset = isBusShifted() ? 10 : 0;
    if (button < offset || button >= offset + kCustomsShownRows)
        return;
    loadCustomTableRow(button - offset, button);
    m_tables.value(CUSTOMS)->viewport()->update();
    updateCustomToolbarVisibility();
}

// Name and description belong to the mapped function, not to the button, so an unmapped button has
// nothing to edit. When no properties are found, both tools stay enabled.
void SystemMapButtonScreen::updateCustomToolbarVisibility() {
    if (m_eShown != CUSTOMS)
        return;
    QList<Property*>* properties = getCurrentButtonProperties();
    const bool mapped = properties == nullptr || properties->at(0)->value().toInt() != kCustomsUnmapped;
    if (TouchButton* name = toolButton(kCustomsName))
        name->setEnabled(mapped);
    if (TouchButton* desc = toolButton(kCustomsDesc))
        desc->setEnabled(mapped);
}

// Copies the bus names into the enum, as both full text and abbreviation, and then refreshes the
// places that show them. The enum must be filled first, as the bus button takes its text from it.
void SystemMapButtonScreen::getBusNameFromTranslator() {
    for (int bus = 0; bus < CustomBusEnum::kBuses; ++bus) {
        const QString name = customMapName(bus);
        m_eCustomBusEnum.replaceTextAndAbbreviation(bus, name, name);
    }
    updateTitleBus();
    updateBusSelectButton();
}

void SystemMapButtonScreen::updateBusSelectButton() {
    if (m_eShown != CUSTOMS)
        return;
    if (TouchButton* bus = toolButton(kCustomsBus))
        bus->setValue(QVariant(QStringList(m_currentCustomBus)));
}

// The Customs sub-menu has no title detail, so it clears whatever another sub-menu left. The
// detail is kept up to date even while the page is inactive, but the title is redrawn only when it
// is active.
void SystemMapButtonScreen::updateTitleBus() {
    if (m_eShown == INPUTS)
        titleDetail = QStringLiteral("Inputs");
    else if (m_eShown == USER_DEF_AUX)
        titleDetail = m_UserDefinedAuxEnums.multiline(currentUserList());
    else
        titleDetail.clear();
    if (isActive())
        updateTitle();
}

void SystemMapButtonScreen::onCustomModeHorizToolBarClicked(int index, bool on) {
    // SHIFT leaves an open pop-up in place: its handler moves the selection to the other half and
    // updates the dialog's title to match. The other tools open something of their own or leave
    // the page.
    if (index != kCustomsShift)
        hidePopups();
    VirtualKeyboard* keyboard = VirtualKeyboard::instance();
    switch (index) {
    case kCustomsBus:
        showVirtualTableKeypad(m_pBusKeypad);
        break;
    case kCustomsShift:
        onCustomShiftButtonClicked(on);
        break;
    case kCustomsName:
        // The device is noted at opening time, because the selection can change while the keyboard
        // is up.
        m_sKeyboardButtonDevice = currentButtonDevice();
        keyboard->setOpenedFor(customButtonItem(true));
        keyboard->setCapsOnly(true);
        keyboard->textDisplay()->setText(currentButtonShortName());
        // The 8 matches the two lines of four characters into which doShortNamePropertyChanged()
        // lays out a name.
        keyboard->setTitleAndShow(QStringLiteral("Name for Selected Button"), objectName() + QStringLiteral("Name"), 8,
                                  true);
        break;
    case kCustomsDesc: {
        m_sKeyboardButtonDevice = currentButtonDevice();
        keyboard->setOpenedFor(customButtonItem(false));
        keyboard->setCapsOnly(true);
        keyboard->textDisplay()->setText(currentButtonDescription());
        keyboard->setTitleAndShow(QStringLiteral("Description for Selected Button"),
                                  objectName() + QStringLiteral("Desc"), 30, true);
        break;
    }
    case kCustomsNameList: {
        const int bus = getCustomBusEnumValue();
        // The bus's name as the page shows it; another bus chosen (here or by a recall), it is no longer shown.
        keyboard->setOpenedFor(OpenedFor(QStringLiteral("%1|NameList").arg(bus), [this, bus]() -> std::optional<QVariant> {
            if (m_eShown != CUSTOMS || getCustomBusEnumValue() != bus)
                return std::nullopt;
            return QVariant(customMapName(bus));
        }));
        keyboard->setCapsOnly(true);
        keyboard->textDisplay()->setText(customMapName(getCustomBusEnumValue()));
        keyboard->setTitleAndShow(QStringLiteral("Name for Selected Bus/List"),
                                  objectName() + QStringLiteral("NameList"), 8, true);
        break;
    }
    case kCustomsCopy:
        showVirtualTableKeypad(m_pCopyKeypad);
        break;
    case kCustomsBack:
        DUZUtilities::SetActiveScreen(QString::fromLatin1(getMenuScreen(MENU_SYSTEM)));
        break;
    default:
        break;
    }
}

// Keeps the selected row and moves the selection by ten buttons: on row 2, index 2 becomes 12 and
// the knob shows 13. The flag and the button index must be set before loadTable() and the title
// update, which depend on them.
void SystemMapButtonScreen::onCustomShiftButtonClicked(bool on) {
    const int bus = getCustomBusEnumValue();
    if (bus < 0 || bus >= m_customBuses.size())
        return;
    m_customBuses[bus]->shifted = on;
    m_iCustomButton = m_iCustomRow + (on ? 10 : 0);
    if (m_eShown == CUSTOMS && knobsToolbar() != nullptr)
        knobsToolbar()->knobButton(0)->setValue(m_iCustomButton + 1);
    loadTable();
    updateActiveDialogTitle();
    updateCustomToolbarVisibility();
}

// The map entries only open a pop-up and the unmap entries only send a request. The page's stored
// mappings are not touched here; doButtonClearPropertyChanged() and
// doClearAllButtonsPropertyChanged() change those.
void SystemMapButtonScreen::handleCustomsHorizBar(int index) {
    const QString bus = QString::number(getCustomBusEnumValue());
    switch (index) {
    case kCustomsMapTrans:
        showTransMapDialog();
        break;
    case kCustomsMapMemory:
        showMemoryMapDialog();
        break;
    case kCustomsMapSystem:
        showSystemMapDialog();
        break;
    case kCustomsUnmap:
        // Bus and button both travel in the device text, so index 4 on bus 2 is sent as "2,4".
        // doButtonClearPropertyChanged() takes apart the same form.
        setFrameValue(bus + QLatin1Char(',') + QString::number(m_iCustomButton),
                      QString::fromLatin1(prop::CB_UnmapButton), QVariant(QString()), false);
        break;
    case kCustomsUnmapAll:
        setFrameValue(bus, QString::fromLatin1(prop::CB_UnmapBus), QVariant(QString()), false);
        break;
    default:
        logUnhandled(__FILE__, "handleCustomsHorizBar", index);
    }
}

void SystemMapButtonScreen::setupKnobsToolBarForCustomsSubmenu() {
    KnobsToolBar* knobs = knobsToolbar();
    if (hButtonBar() != nullptr)
        hButtonBar()->show();
    setCaptionGroupVisible(false);
    for (int i = 0; i < KnobsToolBar::kKnobCount; ++i)
        knobs->knobButton(i)->hide();
    // Only the first knob is used, and it stays hidden. It counts buttons from 1 while
    // m_iCustomButton counts from 0, hence the + 1 wherever its value is set.
    TouchButton* knob = knobs->knobButton(0);
    knob->setKnobWhenHidden(true);
    knob->setMinimum(1);
    knob->setMaximum(getCustomBusEnumValue() == 0 ? kCustomsBus0Buttons : kCustomsBusButtons);
    knob->setValue(customButtonOfRow(m_tables.value(CUSTOMS)->currentRow()) + 1);
}

// Takes a button number counted from 1 and selects its row, switching SHIFT if the button is on
// the other half. Number 14 turns SHIFT on and selects row 3. Bus 0 fits in the table without
// shifting, so its number maps straight to a row.
void SystemMapButtonScreen::selectCustomsRow(int button) {
    int row = button - 1;
    if (getCustomBusEnumValue() != 0) {
        TouchButton* shift = toolButton(kCustomsShift);
        if (button <= 10) {
            if (isBusShifted()) {
                // The tool button's look and the bus's shifted flag are separate, so both are
                // changed here. This comes before selectRow(), so that the row is turned into a
                // button index with the new half in force.
                shift->setChecked(false, false);
                onCustomShiftButtonClicked(false);
            }
        } else {
            row = button - 11;
            if (!isBusShifted()) {
                shift->setChecked(true, false);
                onCustomShiftButtonClicked(true);
            }
        }
    }
    if (row >= 0 && row < kCustomsShownRows)
        m_tables.value(CUSTOMS)->selectRow(row);
}

// Follows the table's current row. A negative row, meaning no selection, keeps the last selected
// button. Both the old and the new row's labels are repainted, since each takes its colour from
// whether it is the current row.
void SystemMapButtonScreen::updateCustomTableSelectedState(int row, int, int previousRow, int) {
    if (row < 0)
        return;
    paintCustomNameLabel(previousRow);
    paintCustomNameLabel(row);
    // The row is remembered even when another sub-menu is shown, while the button index and the
    // knob follow only in Customs.
    m_iCustomRow = row;
    if (m_eShown == CUSTOMS) {
        m_iCustomButton = customButtonOfRow(row);
        if (knobsToolbar() != nullptr)
            knobsToolbar()->knobButton(0)->setValue(m_iCustomButton + 1);
        updateCustomToolbarVisibility();
    }
    updateActiveDialogTitle();
}

// Built once and left hidden; showTransMapDialog() sets the title and selection at each opening.
// Items are added in value order, so the row within a table is the value modulo ten, which the
// opening code depends on.
void SystemMapButtonScreen::createTransTypePopup() {
    m_pTransPopup = new PopupVirtualTableSelect(this);
    m_pTransPopup->hide();
    // Side button 1 holds the bus transitions and cuts, side button 2 the key and DSK mixes and cuts.
    for (int value = 0; value < kCustomsTransCount; ++value)
        m_pTransPopup->addListItem(value < kCustomsTransPerTable ? 1 : 2, QString::fromLatin1(kCustomsTransFunctions[value]),
                                   QVariant(value));
    m_pTransPopup->setSideButtonText(1, QStringLiteral("System"));
    m_pTransPopup->setSideButtonText(2, QStringLiteral("Key\nMix/Cut"));
    for (unsigned int i = 1; i <= 2; ++i) {
        m_pTransPopup->setSideButtonVisibleState(i, true);
        m_pTransPopup->setSideButtonEnabledState(i, true);
    }
    m_pTransPopup->setSideButtonVisibleState(3, false);
    m_pTransPopup->setSideButtonVisibleState(4, false);
    m_pTransPopup->setSideButtonSelectedState(1, true);
    m_pTransPopup->showSelectedTable(1);
    connect(m_pTransPopup, qOverload<QVariant, QVariant>(&VirtualTableKeypad::acceptButtonClicked), this,
            &SystemMapButtonScreen::onMapTransButtonClicked);
    connect(m_pTransPopup, &TouchControl::visibleChanged, this, &SystemMapButtonScreen::onPopUpVisibleChange);
}

// Opens on the function the button already has, if it is a transition: value 13 gives the second
// table and row 3.
void SystemMapButtonScreen::showTransMapDialog() {
    QList<Property*>* properties = getCurrentButtonProperties();
    int value = 0;
    // A function outside the two tables opens the first table on its first row.
    if (properties != nullptr && properties->at(0)->value().toInt() == kCustomsTrans) {
        const int mapped = properties->at(1)->value().toInt();
        if (mapped >= 0 && mapped < kCustomsTransCount)
            value = mapped;
    }
    const unsigned int side = value < kCustomsTransPerTable ? 1 : 2;
    m_pTransPopup->setTitle(QStringLiteral("Select the function to map to\nbutton ") +
                            QString::number(m_iCustomButton + 1));
    m_pTransPopup->setSideButtonSelectedState(side, true);
    m_pTransPopup->showSelectedTable(side);
    m_pTransPopup->show();
    // Ties the pop-up to the mapping of the button selected now, in the same way for all three map
    // pop-ups.
    m_pTransPopup->setOpenedFor(selectedButtonMapping());
    m_pTransPopup->selectRow(value % kCustomsTransPerTable, true);
}

// All the system functions fit in one table, so side buttons 2 to 4 are hidden.
void SystemMapButtonScreen::createSystemFunctionPopup() {
    m_pSystemPopup = new PopupVirtualTableSelect(this);
    m_pSystemPopup->hide();
    for (int value = 0; value < kCustomsSystemCount; ++value)
        m_pSystemPopup->addListItem(1, QString::fromLatin1(kCustomsSystemFunctions[value]), QVariant(value));
    m_pSystemPopup->setSideButtonText(1, QStringLiteral("System"));
    m_pSystemPopup->setSideButtonVisibleState(1, true);
    m_pSystemPopup->setSideButtonEnabledState(1, true);
    for (unsigned int i = 2; i <= 4; ++i)
        m_pSystemPopup->setSideButtonVisibleState(i, false);
    m_pSystemPopup->setSideButtonSelectedState(1, true);
    m_pSystemPopup->showSelectedTable(1);
    connect(m_pSystemPopup, qOverload<QVariant, QVariant>(&VirtualTableKeypad::acceptButtonClicked), this,
            &SystemMapButtonScreen::onMapSystemButtonClicked);
    connect(m_pSystemPopup, &TouchControl::visibleChanged, this, &SystemMapButtonScreen::onPopUpVisibleChange);
}

void SystemMapButtonScreen::showSystemMapDialog() {
    QList<Property*>* properties = getCurrentButtonProperties();
    // A button mapped to another type starts at the first row, because its value would mean
    // something else in this list.
    int row = 0;
    if (properties != nullptr && properties->at(0)->value().toInt() == kCustomsSystem)
        row = properties->at(1)->value().toInt();
    m_pSystemPopup->setTitle(QStringLiteral("Select the System function to\nmap to button ") +
                             QString::number(m_iCustomButton + 1));
    m_pSystemPopup->showSelectedTable(1);
    m_pSystemPopup->show();
    m_pSystemPopup->setOpenedFor(selectedButtonMapping());
    m_pSystemPopup->selectRow(row, true);
}

void SystemMapButtonScreen::showMemoryMapDialog() {
    m_pMemoryPopup->setMemorySelectPopupTitle(m_iCustomButton + 1);
    // The list is loaded at each opening, so it reflects the memories defined at that moment. With
    // none to offer, a message replaces the pop-up.
    if (m_pMemoryPopup->loadMemoryInfo() == 0) {
        putUpMessage(QStringLiteral("No Memory Locations Have Been Defined For Mapping"),
                     QStringLiteral("<B>Unable To Map Memory Location</B>"), eSeverityNote, true);
        return;
    }
    m_pMemoryPopup->show();
    m_pMemoryPopup->setOpenedFor(selectedButtonMapping());
}

// The common end of the three map pop-ups. The bus is the device and the value is
// "button,type,value": transition 7 on button index 3 is sent as "3,1,7", the form that
// doCustomButtonMapPropertyChanged() reads. m_sPopUpSent, here "1,7,1", is set first so that
// anything run by the send already finds it.
void SystemMapButtonScreen::sendCustomMap(int type, const QVariant& value) {
    m_sPopUpSent = QStringLiteral("%1,%2,1").arg(type).arg(value.toInt());
    setFrameValue(QString::number(getCustomBusEnumValue()), QString::fromLatin1(prop::CB_MapButton),
                  QVariant(QStringLiteral("%1,%2,%3").arg(m_iCustomButton).arg(type).arg(value.toInt())), false);
}

// The second argument is the number given to addListItem() for the chosen function; the first is
// not needed.
void SystemMapButtonScreen::onMapTransButtonClicked(QVariant, QVariant value) {
    sendCustomMap(kCustomsTrans, value);
}

void SystemMapButtonScreen::onMapSystemButtonClicked(QVariant, QVariant value) {
    sendCustomMap(kCustomsSystem, value);
}

void SystemMapButtonScreen::onMapMemoryButtonClicked(QVariant, QVariant value) {
    sendCustomMap(kCustomsMemory, value);
}

// Switches the page to another bus. The bus is stored first because the row count, the button
// index, the table and both tool bars are all worked out from it.
void SystemMapButtonScreen::onBusTableItemAccepted(QVariant row) {
    const int bus = row.toInt();
    if (bus < 0 || bus >= CustomBusEnum::kBuses)
        return;
    setCustomBusEnumValue(bus);
    changeCustomsTableRowCount(qMin(buttonCountOfBus(bus), kCustomsShownRows));
    // The bus comes back with its own SHIFT, so row 0 may show its shifted half.
    m_iCustomRow = 0;
    m_iCustomButton = customButtonOfRow(0);
    m_tables.value(CUSTOMS)->selectRow(0);
    doLayout();
    loadTable();
    updateTitleBus();
    setUpKnobsToolBar();
    setUpHorizontalToolBar();
    m_pBusKeypad->hide();
    updateBusSelectButton();
    updateCustomToolbarVisibility();
}

// Without a custom maps object nothing is copied, but the keypad still closes and the table is
// reloaded.
void SystemMapButtonScreen::onCopyListItemSelected(QVariant row) {
    if (CustomMapsIF* maps = getGuiCustomMaps())
        maps->CopyCustomMap(row.toInt(), getCustomBusEnumValue());
    m_pCopyKeypad->hide();
    loadTable();
}

// Updates the page's copy from a "button,type,value" text, with the bus as device. The copy is
// kept current for all buses, shown or not; the redraw decides for itself whether the button is
// visible. Malformed text or an index out of range changes nothing.
void SystemMapButtonScreen::doCustomButtonMapPropertyChanged(const QString& device, const QString& value) {
    const QStringList fields = customsFields(value);
    if (fields.size() != 3)
        return;
    const int bus = device.toInt();
    if (bus < 0 || bus >= m_customBuses.size())
        return;
    const int button = fields.at(0).toInt();
    QVector<QList<Property*>>& buttons = m_customBuses[bus]->buttons;
    if (button < 0 || button >= buttons.size())
        return;
    buttons[button].at(0)->setValue(fields.at(1).toInt());
    buttons[button].at(1)->setValue(fields.at(2).toInt());
    updateDisplayedCustomRow(bus, button);
}

void SystemMapButtonScreen::doButtonClearPropertyChanged(const QString& device) {
    const QStringList fields = customsFields(device);
    if (fields.size() != 2)
        return;
    const int bus = fields.at(0).toInt();
    const int button = fields.at(1).toInt();
    if (bus < 0 || bus >= m_customBuses.size())
        return;
    QVector<QList<Property*>>& buttons = m_customBuses[bus]->buttons;
    if (button < 0 || button >= buttons.size())
        return;
    // Type 6 with value -1 is the page's form of an unmapped button, and both are reset so that no
    // old function number stays behind.
    buttons[button].at(0)->setValue(kCustomsUnmapped);
    buttons[button].at(1)->setValue(-1);
    if (m_eShown == CUSTOMS) {
        loadCustomsTable();
        updateCustomToolbarVisibility();
    }
}

void SystemMapButtonScreen::doClearAllButtonsPropertyChanged(const QString& device) {
    const int bus = device.toInt();
    if (bus < 0 || bus >= m_customBuses.size())
        return;
    // Runs over all the buttons of the bus, including the half that SHIFT currently hides.
    for (QList<Property*>& button : m_customBuses[bus]->buttons) {
        button.at(0)->setValue(kCustomsUnmapped);
        button.at(1)->setValue(-1);
    }
    if (m_eShown == CUSTOMS) {
        loadCustomsTable();
        updateCustomToolbarVisibility();
    }
}

// Stores a function's name in the form the labels show. The device is "type,value" with an
// optional third field. "CAM1A" is padded to eight characters and stored as "CAM1", a line break,
// then "A" and three spaces; storedShortName() undoes this.
void SystemMapButtonScreen::doShortNamePropertyChanged(const QString& device, const QString& value) {
    const QStringList fields = customsFields(device);
    if (fields.size() < 2)
        return;
    const int type = fields.at(0).toInt();
    if (type < 0 || type > 2) {
        logUnhandled(__FILE__, "doShortNamePropertyChanged", type);
        return;
    }
    // Padded and cut in whole characters: a line break inside one would show half of it on each line.
    const QString padded = value + QString(std::max(0, 8 - characterCount(value)), QLatin1Char(' '));
    m_shortNames[type].insert(fields.at(1).toInt(),
                              leftCharacters(padded, 4) + QLatin1Char('\n') + charactersAfter(padded, 4));
    // The table is redrawn only when the third field is 1. Otherwise the name is just stored and
    // appears at the next load.
    if (fields.size() > 2 && fields.at(2).toInt() == 1 && m_eShown == CUSTOMS)
        loadCustomsTable();
}

// Reloads all visible rows, because several buttons can be mapped to the same function and share
// its description.
void SystemMapButtonScreen::doDescriptionPropertyChanged(const QString& device, const QString& value) {
    const QStringList fields = customsFields(device);
    if (fields.size() < 2)
        return;
    const int type = fields.at(0).toInt();
    if (type < 0 || type > 2)
        return;
    m_descriptions[type].insert(fields.at(1).toInt(), value);
    if (m_eShown == CUSTOMS)
        loadCustomsTable();
}

// The keyer menu itself: its enumerations, construction, the keyer input table, the selection of a keyer, title
// and prompt, the DVE assignment of every keyer and the page's show and hide.
#include "gui/menus/keyer/KeysScreen.h"

#include "foundation/GuiSlotTranslation.h"
#include "foundation/Property.h"
#include "foundation/PropertyNames.h"
#include "foundation/SBCDataInterface.h"
#include "gui/controls/CardDVEChannelInfo.h"
#include "gui/controls/CustomQTable.h"
#include "gui/controls/KnobsToolBar.h"
#include "gui/controls/VirtualCopyKeySettingsKeypad.h"
#include "gui/kit/Colors.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/color/ColorPickerPopUp.h"
#include "gui/menus/color/ColorPictures.h"
#include "gui/shell/TouchScreenWindow.h"

#include <QHeaderView>
#include <QImage>
#include <QTableWidgetItem>

namespace {

struct KeyerEnumMember {
    const char* name;
    const char* label;        // null: the name
    const char* abbreviation; // null: the name
};

// One background colour serves the whole table; keyerBuildEnum() passes it with every member and
// makes the text white.
struct KeyerEnumTable {
    const char* name;
    QColor back;
    std::vector<KeyerEnumMember> members;
};

// Members are added in table order. The page relies on that order, because it uses the resulting
// member values as array indexes and compares them with fixed numbers.
Enum* keyerBuildEnum(const KeyerEnumTable& table) {
    // Never destroyed: buttons and values find it by name for the whole run.
    auto* e = new Enum(table.name);
    for (const KeyerEnumMember& m : table.members)
        e->addMember(m.name, m.label ? m.label : m.name, m.abbreviation ? m.abbreviation : m.name, table.back,
                     Colors::white);
    return e;
}

// The order is a contract: a keyer's position here is also its row in the input table and its
// index into the per-keyer arrays and kKeyerBankKeys, and DSK must stay at kKeyerDSK (4). The
// names matter as well, since sendKey() passes the selected name to the frame as the device;
// labels and abbreviations can change freely.
const KeyerEnumTable kKeyerEnumKeyers{"Keyers",
                                      Colors::subMenuButtonColor,
                                      {{"M/E 1, Key 1", "M/E 1\nKey 1", "M1 K1"},
                                       {"M/E 1, Key 2", "M/E 1\nKey 2", "M1 K2"},
                                       {"M/E 2, Key 1", "M/E 2\nKey 1", "M2 K1"},
                                       {"M/E 2, Key 2", "M/E 2\nKey 2", "M2 K2"},
                                       {"DSK", nullptr, nullptr}}};

// Leaves label and abbreviation null, so that keyerBuildEnum() falls back to the name for both.
KeyerEnumTable keyerPlainEnum(const char* name, std::initializer_list<const char*> members) {
    KeyerEnumTable table{name, Colors::functionButtonColor, {}};
    for (const char* m : members)
        table.members.push_back({m, nullptr, nullptr});
    return table;
}

// The texts of the input table's header; column 0 holds the keyer names.
const char* const kKeyerTableHeaders[] = {"Keyer", "Cut", "Type", "Fill", "DVE Cut Channel", "DVE Fill Channel"};
// The widths add up to the table's width: 95 + 83 + 60 + 83 + 148 + 148 = 617, as in
// kKeyerTableRect. A change to one column needs a matching change in another or in the rectangle.
constexpr int kKeyerTableColumnWidths[] = {95, 83, 60, 83, 148, 148};
constexpr int kKeyerTableColumns = 6;
constexpr QRect kKeyerTableRect{10, 10, 617, 145};
// Follows the order of the header texts, the column widths and the texts array in
// refreshInputEntry(); a new column has to go into all four at the same position.
enum KeyerTableColumn { KTC_Keyer = 0, KTC_Cut, KTC_Type, KTC_Fill, KTC_DVECut, KTC_DVEFill };

constexpr QSize kKeyerResetSize{68, 36};
constexpr int kKeyerResetGap = 5;
constexpr int kKeyerWheelSize = 37;
constexpr int kKeyerWheelRightOfKnobs = 14;

// The bank and key of each keyer index, as the DVE assignment lookup wants them.
struct KeyerBankKey {
    BankEnum bank;
    signed char key;
};
// Indexed like the "Keyers" enumeration: M/E 2, Key 1 is index 2 and maps to bank 1, key 0; DSK is
// index 4 and maps to bank 2, key 0.
const KeyerBankKey kKeyerBankKeys[KeysScreen::kKeyers] = {
    {static_cast<BankEnum>(0), 0}, {static_cast<BankEnum>(0), 1}, {static_cast<BankEnum>(1), 0},
    {static_cast<BankEnum>(1), 1}, {static_cast<BankEnum>(2), 0},
};

constexpr int kKeyerDVECardReady = 2;
// Both ends of the slot range are included when onSlotCardStatusChanged() tests a slot.
constexpr int kKeyerFirstDVESlot = 9;
constexpr int kKeyerLastDVESlot = 10;
constexpr int kKeyerCursorXMax = 1920;
constexpr int kKeyerCursorYMax = 1080;

} // namespace

// Statics of one source file are initialised from top to bottom, so kKeyerEnumKeyers has to stay
// above this line. The enumeration names given here and below are repeated as strings where an
// EnumValue is made, as in the constructor and setSubScreen(); rename them together.
Enum* const KeysScreen::_keyersEnum = keyerBuildEnum(kKeyerEnumKeyers);
// "On" must remain member 1: externalDskActive() and refreshInputEntry() test for that value.
Enum* const KeysScreen::_DSKExtSrcEnum = keyerBuildEnum(keyerPlainEnum("ExtDSKMode", {"Off", "On"}));
Enum* const KeysScreen::_keyTypeEnum = keyerBuildEnum(keyerPlainEnum("Type", {"Luma", "Linear", "Chroma"}));
Enum* const KeysScreen::_edgeEnum =
    keyerBuildEnum(keyerPlainEnum("Key/Edge", {"Off", "Border", "Shadow", "Outline"}));
Enum* const KeysScreen::_keyFillEnum = keyerBuildEnum(keyerPlainEnum("KeyFill", {"Self", "PST", "Split", "Matte"}));
Enum* const KeysScreen::_priorityEnum = keyerBuildEnum(keyerPlainEnum("Priority", {"1 > 2", "2 > 1"}));
Enum* const KeysScreen::_effectsEnum = keyerBuildEnum(keyerPlainEnum("Effects", {"Off", "Mono", "Invert"}));
Enum* const KeysScreen::_keyBusEnum = keyerBuildEnum(keyerPlainEnum("KeyBus", {"Cut", "Fill"}));
// The members must keep the order of KnobGroup in the header, whose constants are indexes into
// this list.
Enum* const KeysScreen::_knobsBarBindingEnum = keyerBuildEnum(keyerPlainEnum(
    "KnobsBarBinding",
    {"KeyClipGain", "MatteColorHueLumaSat", "AdjustChroma", "SpillShadowHilight", "SaturationClipGain"}));
// setUpGroupBoxes() turns a keyer's iDVEMode straight into a member of this enumeration, so 0 has
// to be "Off" and 1 "On".
Enum* const KeysScreen::m_eDVEOnOffEnum = keyerBuildEnum(keyerPlainEnum("DVEOnOff", {"Off", "On"}));

// createProperties() and createControls() are virtual, but while this constructor runs the calls
// reach the versions of KeysScreen, not those of a derived class. The properties come first
// because the page's notion of a selected keyer lives in m_pageProperties.
KeysScreen::KeysScreen(QWidget* parent)
    : MenuScreen(parent), m_eExtDSKMode(QStringLiteral("ExtDSKMode"), 0), m_eKeyType(QStringLiteral("Type"), 0),
      m_eKeyFill(QStringLiteral("KeyFill"), 0), m_eKeyBus(QStringLiteral("KeyBus"), 0),
      m_eDVEOnOff(QStringLiteral("DVEOnOff"), 0) {
    title = QString::fromLatin1(getMenuScreen(MENU_KEYER));
    pagePrompt = QStringLiteral("Adjust all parameters for the selected key");
    menuButtonText = QStringLiteral("Keys");
    setObjectName(QStringLiteral("KeyerMenuScreen"));
    // The upper cursor limits start at the full range, while the lower limits start at zero from
    // their initialisers in the header.
    m_iCursorXMax.fill(kKeyerCursorXMax);
    m_iCursorYMax.fill(kKeyerCursorYMax);
    m_bTakeCursorX.fill(true);
    m_bTakeCursorY.fill(true);
    createProperties();
    createControls();
    updatePrompt();
    // Page property 0 holds the selected keyer. Starting it at member 0 agrees with createTable(),
    // which selects row 0.
    m_pageProperties.at(0)->setValue(QVariant(EnumValue(_keyersEnum, 0)));
    // The controller starts every keyer as the page shows it until reported: the first type, fill, bus and
    // external-DSK mode.
    for (const char* property : {prop::KY_Type, prop::KY_FillType, prop::KY_BusType, prop::KY_ExtDSK})
        showsUntilReported(property, QStringLiteral("0"));
}

// The keypad and the wheel button are children of the page; deleting them here takes them off its
// child list, so Qt does not delete them a second time. The picker hangs on the page's parent and
// may have gone first, in which case its QPointer is null and the delete does nothing.
KeysScreen::~KeysScreen() {
    delete m_pCopyKeySettingsKeypad;
    delete m_pColorWheelButton;
    delete m_pColorPickerPopUp;
    for (QList<Property*>& list : m_keyProperties)
        qDeleteAll(list);
    qDeleteAll(m_pageProperties);
}

void KeysScreen::timerEvent(QTimerEvent* event) {
    MenuScreen::timerEvent(event);
}

void KeysScreen::createControls() {
    // The flags are set ahead of the base call, so they already hold while MenuScreen creates its
    // own controls.
    hasButtonBar = true;
    hasKnobsToolbar = true;
    usesJoystick = true;
    MenuScreen::createControls();

    m_pCopyKeySettingsKeypad = new VirtualCopyKeySettingsKeypad(this);
    m_pCopyKeySettingsKeypad->setMELockProperty(m_bMELock);
    m_pCopyKeySettingsKeypad->hide();

    m_pResetButton = newKnobResetButton();
    m_pResetButton->resize(kKeyerResetSize);
    connect(m_pResetButton, &TouchButton::clicked, this, &KeysScreen::onKnobModifierButtonClicked);

    createDVEModeButtonBar();
    createDVEFunctionsButtonBar();
    createTable();
    setUpHorizontalToolBar();
    setUpHorizontalButtonBar();
    setUpKnobsToolBar();

    // If the window object is missing or of another class, the cast gives null and the page is
    // built without these four connections.
    if (auto* window = qobject_cast<TouchScreenWindow*>(DUZUtilities::GetTouchScreenWindowObj())) {
        connect(window, &TouchScreenWindow::onBusInputMappingChanged, this, &KeysScreen::refreshInputTable);
        connect(window, &TouchScreenWindow::signalVidRefSettingChanged, this, &KeysScreen::slotVidRefSettingsChanged);
        connect(window, &TouchScreenWindow::signalSlotFrameValueChanged, this, &KeysScreen::slotFrameValueChanged);
        connect(window, &TouchScreenWindow::signalCardStatusChanged, this, &KeysScreen::onSlotCardStatusChanged);
    }

    // The small wheel is drawn from the pickers' own wheel picture, so there is nothing to fail loading.
    const QImage wheel = ColorPictures::colorWheel().scaled(kKeyerWheelSize, kKeyerWheelSize, Qt::KeepAspectRatio,
                                                            Qt::SmoothTransformation);
    m_pColorWheelButton = new TouchButton(this);
    m_pColorWheelButton->setCheckable(false);
    m_pColorWheelButton->setAutoFillBackground(false);
    m_pColorWheelButton->setContentsMargins(0, 0, 0, 0);
    m_pColorWheelButton->setBackColor(Colors::empty);
    m_pColorWheelButton->setBorderStyle(TouchButton::None);
    m_pColorWheelButton->setDrawOuterBorderLines(false);
    m_pColorWheelButton->setInsetX(0);
    m_pColorWheelButton->setInsetY(0);
    m_pColorWheelButton->setBackImage(wheel);
    m_pColorWheelButton->resize(kKeyerWheelSize, kKeyerWheelSize);
    m_pColorWheelButton->hide();
    connect(m_pColorWheelButton, &TouchButton::clicked, this, &KeysScreen::onColorWheelPopupClicked);

    // The parent is the page's own parent, not the page, so the picker is not confined to the
    // page's area. That is also why the destructor has to delete it explicitly.
    m_pColorPickerPopUp = new ColorPickerPopUp(parentWidget());
    m_pColorPickerPopUp->hide();
    // The picker's signal and the page's slot both have two overloads, one with the colour alone
    // and one with an index before it; qOverload pairs the matching ones.
    connect(m_pColorPickerPopUp, qOverload<QRgb>(&ColorPickerPopUp::ColorPickerSelect), this,
            qOverload<QRgb>(&KeysScreen::onColorPickerPopUpColorSelect));
    connect(m_pColorPickerPopUp, qOverload<unsigned char, QRgb>(&ColorPickerPopUp::ColorPickerSelect), this,
            qOverload<unsigned char, QRgb>(&KeysScreen::onColorPickerPopUpColorSelect));
}

// Builds one row per keyer and fills every cell with an item, because refreshInputEntry() skips
// cells that have none. The keyer names are written here once; later refreshes start at the Cut
// column.
void KeysScreen::createTable() {
    m_pInputTable = new CustomQTable(kKeyers, kKeyerTableColumns, this);
    m_pInputTable->setAutoScroll(true);
    m_pInputTable->verticalHeader()->hide();
    m_pInputTable->setBaseSize(kKeyerTableRect.size());
    QStringList headers;
    for (const char* header : kKeyerTableHeaders)
        headers.append(QString::fromLatin1(header));
    m_pInputTable->setHorizontalHeaderLabels(headers);
    m_pInputTable->setHorizHeaderColors(Colors::red, Colors::white);
    m_pInputTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int k = 0; k < kKeyers; ++k) {
        for (int column = 0; column < kKeyerTableColumns; ++column) {
            if (m_pInputTable->item(k, column) == nullptr)
                m_pInputTable->setItem(k, column, new QTableWidgetItem());
        }
        m_pInputTable->item(k, KTC_Keyer)->setText(_keyersEnum->memberNames().at(k));
    }
    // The first row is selected before the signal is connected. In the other order the selection
    // would run slotTableSelectedState(), and with it setSubScreen(), while the controls are still
    // being created.
    m_pInputTable->setCurrentCell(0, 0);
    m_pInputTable->selectRow(0);
    connect(m_pInputTable, &QTableWidget::currentCellChanged, this, &KeysScreen::slotTableSelectedState);
}

// The null checks allow a layout pass before createControls() has made the widgets.
void KeysScreen::doLayout() {
    MenuScreen::doLayout();
    if (m_pInputTable != nullptr) {
        m_pInputTable->setGeometry(kKeyerTableRect);
        for (int column = 0; column < kKeyerTableColumns; ++column)
            m_pInputTable->setColumnWidth(column, kKeyerTableColumnWidths[column]);
    }
    if (KnobsToolBar* knobs = knobsToolbar()) {
        // QRect::bottom() is the last row inside the rectangle, hence the + 1. With a knobs bar at
        // y 100 and 50 high, bottom() is 149 and the button starts at 149 + 1 + 5 = 155.
        if (m_pResetButton != nullptr)
            m_pResetButton->setGeometry(QRect(QPoint(knobs->x(), knobs->geometry().bottom() + 1 + kKeyerResetGap),
                                              kKeyerResetSize));
        if (m_pColorWheelButton != nullptr)
            m_pColorWheelButton->setGeometry(knobs->x() + kKeyerWheelRightOfKnobs, 0, kKeyerWheelSize,
                                             kKeyerWheelSize);
    }
}

// The checked at() also catches a negative keyer: the cast makes it a huge index and at() throws
// std::out_of_range.
const QList<Property*>& KeysScreen::keyProperties(int keyer) const {
    return m_keyProperties.at(static_cast<std::size_t>(keyer));
}

QList<Property*>& KeysScreen::selectedList() {
    return m_keyProperties.at(static_cast<std::size_t>(getSelectedKeyIndex()));
}

Property* KeysScreen::keyProperty(int keyer, KeyProperty position) const {
    return m_keyProperties.at(static_cast<std::size_t>(keyer)).at(position);
}

QString KeysScreen::keyText(int keyer, KeyProperty position) const {
    return keyProperty(keyer, position)->toString();
}

// The levels come in the order Y, Cb, Cr. The arrays are indexed without a check, so keyer must
// lie between 0 and kKeyers - 1.
std::array<unsigned short, 3> KeysScreen::matteLevels(int keyer) const {
    const auto k = static_cast<std::size_t>(keyer);
    return {m_usMatteY[k], m_usMatteCb[k], m_usMatteCr[k]};
}

bool KeysScreen::isActive() const {
    return MenuScreen::_activeMenuScreen == this;
}

bool KeysScreen::pipChecked() const {
    return m_pPIPButton != nullptr && m_pPIPButton->isChecked();
}

// True while the DSK is the selected keyer and its external mode is member 1, "On". For another
// keyer the DSK's mode is not looked at.
bool KeysScreen::externalDskActive() const {
    return getSelectedKeyIndex() == kKeyerDSK && EnumValue(keyProperty(kKeyerDSK, KP_ExtDSK)->value().toStringList())
                                                         .value() == 1;
}

QString KeysScreen::selectedKeyerName() const {
    return m_pageProperties.at(0)->toString();
}

QVariant KeysScreen::selectedItem() const {
    return selectedKeyerName();
}

// Finds the index by comparing names. The first four are tested and anything else counts as the
// DSK: "M/E 2, Key 1" gives 2, an unknown name gives 4. getSelectedKeyIndex() reads the
// enumeration value instead and falls back to 0, so the two differ when the selection is not
// valid.
int KeysScreen::GetCurrentKeyArrayIndex() const {
    const QString name = selectedKeyerName();
    for (int k = 0; k < kKeyerDSK; ++k) {
        if (name == _keyersEnum->memberNames().at(k))
            return k;
    }
    return kKeyerDSK;
}

// Used to index the per-keyer lists, so an invalid selection gives the first keyer rather than an
// index out of range.
int KeysScreen::getSelectedKeyIndex() const {
    const QVariant& value = m_pageProperties.at(0)->value();
    return EnumValue::isValid(value) ? EnumValue(value.toStringList()).value() : 0;
}

// The device is whichever keyer is selected at the moment of the call. Code that must address a
// particular keyer, whatever the selection, uses sendKeyTo().
void KeysScreen::sendKey(const char* property, const QVariant& value) {
    sendKeyTo(selectedKeyerName(), property, value);
}

void KeysScreen::sendKeyTo(const QString& device, const char* property, const QVariant& value) {
    DUZUtilities::FrameSetValue(device, QString::fromLatin1(property), value);
}

// A missing table or cell reads as an empty string, so callers need no null checks.
QString KeysScreen::tableCellText(CustomQTable* table, int row, int column) {
    const QTableWidgetItem* item = table != nullptr ? table->item(row, column) : nullptr;
    return item != nullptr ? item->text() : QString();
}

// Yields "N/A" for a keyer without a channel, an empty text when the channel has no record, and
// otherwise the record's name with a suffix: " - N/A" without key information, " - ON" for
// iDVEMode 1 and " - OFF" for any other mode.
QString KeysScreen::dveChannelText(bool assigned, signed char card, signed char channel, int keyer) const {
    if (!assigned)
        return QStringLiteral("N/A");
    ISBCDataInterface* data = GetDUZData();
    const CardDVEChannelInfo* record =
        data != nullptr ? data->getDVEMapPointerUseIndex(card, static_cast<unsigned char>(channel)) : nullptr;
    if (record == nullptr)
        return QString();
    // data needs no check of its own here: a record was found, and that is possible only through a
    // data interface that is not null.
    const KeyInfo* info = data->getKeyInfoPointer(static_cast<unsigned int>(keyer));
    if (info == nullptr)
        return record->sName + QStringLiteral(" - N/A");
    return record->sName + (info->iDVEMode == 1 ? QStringLiteral(" - ON") : QStringLiteral(" - OFF"));
}

// Rewrites a row from the keyer's properties, the stored source names and the stored DVE
// assignment. It does not look the assignment up again; setUpGroupBoxesEntry() has to run first if
// that may have changed.
void KeysScreen::refreshInputEntry(int row) {
    if (m_pInputTable == nullptr || row < 0 || row >= kKeyers)
        return;
    const auto k = static_cast<std::size_t>(row);
    const bool external = row == kKeyerDSK && EnumValue(keyProperty(row, KP_ExtDSK)->value().toStringList()).value() == 1;
    const QString fill = keyText(row, KP_KeyFill);
    const QString type = keyText(row, KP_KeyType);
    const QString externalText = QStringLiteral("EXTERNAL");
    // The Fill column normally shows the fill type, such as "Matte". With fill "Split" or type
    // "Linear" it shows the name of the fill source instead, so a Linear key with fill "Matte"
    // shows m_sFillName. An external DSK overrides both.
    QString fillText = fill;
    if (external)
        fillText = externalText;
    else if (fill == QLatin1String("Split") || type == QLatin1String("Linear"))
        fillText = m_sFillName[k];
    // Listed in the order of KeyerTableColumn. The loop below starts at KTC_Cut, so the first text
    // merely keeps the positions aligned.
    const QString texts[kKeyerTableColumns] = {
        _keyersEnum->memberNames().at(row),
        external ? externalText : m_sCutName[k],
        external ? QStringLiteral("Linear") : type,
        fillText,
        dveChannelText(m_bDVECutAssigned[k], m_cDVECutCard[k], m_cDVECutChannel[k], row),
        dveChannelText(m_bDVEFillAssigned[k], m_cDVEFillCard[k], m_cDVEFillChannel[k], row),
    };
    for (int column = KTC_Cut; column < kKeyerTableColumns; ++column) {
        if (QTableWidgetItem* item = m_pInputTable->item(row, column))
            item->setText(texts[column]);
    }
    // Comes last, when the row's cells already hold their new texts.
    refreshCopyKeyKeypadIfNecessary(row);
}

void KeysScreen::refreshInputTable() {
    for (int row = 0; row < kKeyers; ++row)
        refreshInputEntry(row);
}

// Qt reports row -1 when the table has no current cell. The signal also fires when just the column
// changes; setSubScreen() then gets the name already selected and leaves the hue pick and pop-ups
// alone.
void KeysScreen::slotTableSelectedState(int currentRow, int, int, int) {
    if (currentRow < 0 || currentRow >= kKeyers)
        return;
    setSubScreen(_keyersEnum->memberNames().at(currentRow));
}

// Makes a keyer the selected one and rebuilds what depends on it. An invalid name leaves the
// selection as it was, but the title, bars and knobs are still set up again. onShow() uses this by
// passing the current name.
void KeysScreen::setSubScreen(QString keyerName) {
    const EnumValue keyer(QStringLiteral("Keyers"), keyerName);
    if (EnumValue::isValid(keyer)) {
        // The pick and the pop-ups belong to the keyer shown until now, whether a row or the panel chooses another.
        if (keyerName != selectedKeyerName()) {
            // Has to run before the property below changes, because it acts on the keyer selected
            // at that moment; afterwards it would clear the new keyer's pick and leave the old
            // one.
            clearCurrentKeyPickHue();
            closePopUps();
        }
        m_pageProperties.at(0)->setValue(QVariant(keyer));
        if (TouchButton* button = toolButton(0))
            button->setValue(QVariant(keyer));
    }
    // These steps follow the change of selection, so that they work with the new keyer.
    updateTitle();
    setUpDVEModeButtonBar();
    setUpHorizontalToolBar();
    setUpHorizontalButtonBar();
    setUpKnobsToolBar();
}

// The subtitle is brought up to date even while the page is hidden; just the base call, which
// shows it, is held back. The advanced toolbar replaces the keyer's name with a fixed text.
void KeysScreen::updateTitle() {
    subTitle = m_eToolbarShown == ADVANCED_TOOLBAR ? QStringLiteral("Advanced Keyer Functions") : selectedKeyerName();
    // A hidden page keeps its title to itself: the window's title bar belongs to the page on display.
    if (isActive())
        MenuScreen::updateTitle();
}

void KeysScreen::updatePrompt() {
    if (!isActive())
        return;
    // Bar button 8 counts as the hue pick just while the key type is "Chroma", so its checked
    // state cannot bring up the joystick prompt for another type.
    const TouchButton* pickHue = barButton(8);
    const bool picking = keyText(getSelectedKeyIndex(), KP_KeyType) == QLatin1String("Chroma") && pickHue != nullptr &&
                         pickHue->isChecked();
    setPagePrompt(picking ? QStringLiteral(
                                "Use joystick to position cursor over color. Select 'Grab Hue' button to use color.")
                          : QStringLiteral("Adjust available parameters for the selected key"));
}

// Stores the keyer's DVE assignment without touching a widget. The third argument selects what is
// looked up, 0 for the cut and 1 for the fill. The returned mode is dropped, as the page takes the
// DVE mode from KeyInfo.
void KeysScreen::setUpGroupBoxesEntry(int keyerIndex) {
    if (keyerIndex < 0 || keyerIndex >= kKeyers)
        return;
    const auto k = static_cast<std::size_t>(keyerIndex);
    const KeyerBankKey& where = kKeyerBankKeys[k];
    Mode mode{};
    IsKeyAssignedToDVEGUI(where.bank, where.key, 0, &m_bDVECutAssigned[k], &m_cDVECutCard[k], &m_cDVECutChannel[k],
                          &mode);
    IsKeyAssignedToDVEGUI(where.bank, where.key, 1, &m_bDVEFillAssigned[k], &m_cDVEFillCard[k],
                          &m_cDVEFillChannel[k], &mode);
}

// Looks up the assignments of all keyers, refreshes their rows, then sets the two DVE boxes for
// the selected keyer. The lookups must precede the row texts, which are made from them. The boxes
// and their buttons are used without null checks, so they must exist before this is called.
void KeysScreen::setUpGroupBoxes() {
    for (int k = 0; k < kKeyers; ++k)
        setUpGroupBoxesEntry(k);
    for (int k = 0; k < kKeyers; ++k)
        refreshInputEntry(k);
    const int current = GetCurrentKeyArrayIndex();
    const auto k = static_cast<std::size_t>(current);
    ISBCDataInterface* data = GetDUZData();
    const KeyInfo* info = data != nullptr ? data->getKeyInfoPointer(static_cast<unsigned int>(current)) : nullptr;
    // The mode box depends on the cut alone, the functions box on either assignment: a keyer with
    // just a fill channel shows the functions box only, one with a cut channel shows both.
    m_pDVEModeBox->setVisible(m_bDVECutAssigned[k]);
    if (m_bDVECutAssigned[k] || m_bDVEFillAssigned[k]) {
        m_pDVEFunctionsBox->setVisible(true);
        if (info != nullptr) {
            const EnumValue mode(m_eDVEOnOffEnum, info->iDVEMode);
            // A mode that is no member of the enumeration leaves the button at its last value.
            if (EnumValue::isValid(mode)) {
                m_eDVEOnOff = mode;
                m_pDVEOnOffButton->setValue(QVariant(m_eDVEOnOff));
            }
        }
    } else {
        m_pDVEFunctionsBox->setVisible(false);
    }
    // The on/off button is locked while the keyer is in PIP mode. Without key information its
    // enabled state stays as it was.
    if (info != nullptr)
        m_pDVEOnOffButton->setEnabled(!info->bPIPMode);
    setExtDskControlState();
}

// A change in either DVE slot makes both front cards be read again, so the menu button stays
// enabled when one card drops out and the other is still ready. Without a data interface it is
// disabled.
void KeysScreen::onSlotCardStatusChanged(SlotNumber slot) {
    const int number = static_cast<int>(slot);
    if (number < kKeyerFirstDVESlot || number > kKeyerLastDVESlot)
        return;
    ISBCDataInterface* data = GetDUZData();
    const bool present = data != nullptr && (static_cast<int>(data->getDVEFrontCardState(0)) == kKeyerDVECardReady ||
                                             static_cast<int>(data->getDVEFrontCardState(1)) == kKeyerDVECardReady);
    m_pDVEMenuButton->setEnabled(present);
}

void KeysScreen::slotVidRefSettingsChanged() {
    if (TouchButton* button = toolButton(2))
        button->setEnabled(true);
}

// The first show runs the full set-up through setSubScreen(); later shows redo just the knobs, the
// hue picks and the prompt. The prompt comes after clearAllPickHue() because its text depends on
// whether the pick button is checked.
void KeysScreen::onShow() {
    MenuScreen::onShow();
    // PIP and KEY as the cache knows them, not PIP regardless: a checked PIP disables the knobs and Type of a keyer
    // that has no DVE at all, until the first report of its mode.
    if (firstShow)
        setSubScreen(selectedKeyerName());
    setUpKnobsToolBar();
    clearAllPickHue();
    // A pick that ended while the page was away (leaving it ends one) took its joystick prompt with it.
    updatePrompt();
    firstShow = false;
}

// Clearing the selected keyer's pick is enough here, since setSubScreen() already ends a pick when
// the selection moves to another keyer.
void KeysScreen::onHide() {
    MenuScreen::onHide();
    clearCurrentKeyPickHue();
}

// The map-buttons page: its frame (sub-menus, tables, pop-ups, keypads, prompts, keyboard answers, "CB_" dispatch),
// its two bars, and the Inputs sub-menu with its selection and knobs. Customs and User Def Aux are in their own files.
#include "gui/menus/mapbuttons/SystemMapButtonScreen.h"

#include "foundation/AuxUserDefined.h"
#include "foundation/CustomMapsIF.h"
#include "foundation/Property.h"
#include "foundation/PropertyNames.h"
#include "foundation/SBCDataInterface.h"
#include "foundation/TextEncoding.h"
#include "gui/controls/CustomQTable.h"
#include "gui/controls/HorizontalToolBar.h"
#include "gui/controls/KnobsToolBar.h"
#include "gui/controls/PopUpMapSelect.h"
#include "gui/controls/VirtualKeyboard.h"
#include "gui/controls/VirtualTableKeypad.h"
#include "gui/controls/VirtualTableSelectKeypad.h"
#include "gui/kit/AppSettings.h"
#include "gui/kit/Colors.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/ToolBox.h"
#include "gui/kit/TouchButton.h"
#include "gui/kit/Utils.h"
#include "gui/menus/mapbuttons/CustomButtonDelegate.h"
#include "gui/menus/mapbuttons/InputTableDelegate.h"
#include "gui/shell/MenuTable.h"
#include "gui/shell/TouchScreenWindow.h"

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QTime>

#include <utility>

// The names given here are the keys by which EnumValue finds its enumeration, so they must match
// the strings used in the constructor and in mapBarTables.
CustomBusEnum SystemMapButtonScreen::m_eCustomBusEnum("CustomBus", Colors::subMenuButtonColor, Colors::white);
Enum SystemMapButtonScreen::m_eTableModeEnum("InputTableMode");
SystemMapButtonScreen::UserDefinedAuxEnumAll SystemMapButtonScreen::m_UserDefinedAuxEnums("UserDefinedAuxEnum");

namespace {
// The plain input-table-mode enumeration gets its two members right after it is built.
[[maybe_unused]] const bool kMapTableModeMembersAdded = [] {
    // Statics of one source file are built in the order of their definitions, so this block has to
    // stay below m_eTableModeEnum; placed above it, it would add members to an object not yet
    // constructed.
    SystemMapButtonScreen::m_eTableModeEnum.addMember("Standard", "Standard", "Standard", Colors::subMenuButtonColor,
                                                      Colors::white);
    SystemMapButtonScreen::m_eTableModeEnum.addMember("S3D", "S3D", "S3D", Colors::subMenuButtonColor, Colors::white);
    return true;
}();
} // namespace

namespace {

constexpr int kMapToolBarButtons = 10;
constexpr int kMapButtonBarButtons = 9;
// Counts the AUX_OUTPUTS sub-menu too, because both bar tables are indexed directly by the
// sub-menu number.
constexpr int kMapSubMenus = 4;
// Rows count from 0: rows 0 to 9 are the ten numbered buttons and row 10, the last one, is M/E, so
// the table has kMapMERow + 1 = 11 rows.
constexpr int kMapMERow = 10;
// fillBusKeypad writes one row for each bus number from 0 to 12.
constexpr int kMapTableKeypadRows = 13;
// The function type of a memory register in the "CB_" devices.
constexpr int kMapMemoryType = 2;
const char kMapPromptInputs[] = "Select a panel button, then map a source to it";
const char kMapPromptCustoms[] = "Select a Bus. Review mapping or select a button and map a Custom Category.";

// Tool-bar indexes of the Inputs sub-menu.
enum MapInputsToolIndex { kMapInShift = 1, kMapInMap = 3, kMapInUnmap = 5, kMapBack = 9 };

// The Inputs table's shown columns; 2 and 4 (the right side) are zero wide and never selectable.
struct MapInputsColumn {
    int width;
};
const MapInputsColumn kMapInputsColumns[] = {{60}, {150}, {0}, {150}, {0}};

MenuScreen::ButtonData mapShift() {
    // Checkable without auto-check: each press toggles it.
    return {TouchButton::Click, true,    false,         true,          false,          false,
            QVariant(),         "SHIFT", Colors::empty, Colors::empty, Colors::orange, Colors::black};
}
// The value travels as a string list inside the QVariant; onHorizToolBarValueChanged turns it back
// into an EnumValue from the same form.
MenuScreen::ButtonData mapValue(int behavior, const char* text, const EnumValue& value) {
    return {behavior,
            true,
            true,
            false,
            false,
            false,
            QVariant(QStringList(value)),
            text,
            Colors::yellow,
            Colors::black,
            Colors::subMenuButtonColor,
            Colors::white};
}

// The tables of both bars per sub-menu, built on first use (the value entries copy the enum members then).
struct MapBarTables {
    MenuScreen::ButtonData tool[kMapSubMenus][kMapToolBarButtons];
    MenuScreen::ButtonData buttons[kMapSubMenus][kMapButtonBarButtons];
};

// Each entry is first set to a hidden button, then the used places are overwritten. AUX_OUTPUTS
// therefore has two empty bars, and Inputs an empty button bar. The indexes are the ones the click
// handlers switch on, so moving an entry means changing its handler as well. The caller gets a
// reference to the one shared copy, not a copy of its own.
MapBarTables& mapBarTables() {
    static MapBarTables tables = [] {
        MapBarTables t;
        for (auto& bar : t.tool)
            for (auto& entry : bar)
                entry = MenuScreen::hiddenButton();
        for (auto& bar : t.buttons)
            for (auto& entry : bar)
                entry = MenuScreen::hiddenButton();
        auto& inputs = t.tool[SystemMapButtonScreen::INPUTS];
        inputs[1] = mapShift();
        inputs[3] = MenuScreen::clickButton("Map", Colors::functionButtonColor);
        inputs[5] = MenuScreen::clickButton("Un-map", Colors::functionButtonColor);
        inputs[9] = MenuScreen::clickButton("Back", Colors::subMenuButtonColor);
        auto& customs = t.tool[SystemMapButtonScreen::CUSTOMS];
        customs[0] = mapValue(TouchButton::Click, "Bus/List", EnumValue(QStringLiteral("CustomBus"), 0));
        customs[1] = mapShift();
        customs[3] = MenuScreen::clickButton("Name", Colors::functionButtonColor);
        customs[4] = MenuScreen::clickButton("Descrip-\ntion", Colors::functionButtonColor);
        customs[5] = MenuScreen::clickButton("Name\nList", Colors::functionButtonColor);
        customs[7] = MenuScreen::clickButton("Copy\nList", Colors::functionButtonColor);
        customs[9] = MenuScreen::clickButton("Back", Colors::subMenuButtonColor);
        auto& userDef = t.tool[SystemMapButtonScreen::USER_DEF_AUX];
        userDef[0] = mapValue(TouchButton::PopUp, "List", EnumValue(QStringLiteral("UserDefinedAuxEnum"), 0));
        userDef[1] = mapShift();
        userDef[5] = MenuScreen::clickButton("Name\nList", Colors::functionButtonColor);
        userDef[6] = MenuScreen::clickButton("Match\nStandard\nMapping", Colors::functionButtonColor);
        userDef[7] = MenuScreen::clickButton("Copy\nList", Colors::functionButtonColor);
        userDef[9] = MenuScreen::clickButton("Back", Colors::subMenuButtonColor);
        auto& customBar = t.buttons[SystemMapButtonScreen::CUSTOMS];
        customBar[1] = MenuScreen::clickButton("Map\nTrans", Colors::functionButtonColor);
        customBar[2] = MenuScreen::clickButton("Map\nMemory\nRecall", Colors::functionButtonColor);
        customBar[3] = MenuScreen::clickButton("Map\nSystem\nFunction", Colors::functionButtonColor);
        customBar[7] = MenuScreen::clickButton("Un-map\nButton", Colors::functionButtonColor);
        customBar[8] = MenuScreen::clickButton("Un-map\nAll", Colors::functionButtonColor);
        auto& userBar = t.buttons[SystemMapButtonScreen::USER_DEF_AUX];
        userBar[4] = MenuScreen::clickButton("Assign\nSource", Colors::functionButtonColor);
        userBar[7] = MenuScreen::clickButton("Un-map\nButton", Colors::functionButtonColor);
        userBar[8] = MenuScreen::clickButton("Un-map\nAll", Colors::functionButtonColor);
        return t;
    }();
    return tables;
}

// Makes a hidden one-column list of the given number of rows. The parent widget owns it, and the
// caller still has to connect its accept signal.
VirtualTableKeypad* makeMapListKeypad(QWidget* parent, int rows, const char* title, const char* accept) {
    auto* keypad = new VirtualTableKeypad(parent, false, QSize(1, rows), false);
    keypad->setTitle(QString::fromLatin1(title));
    keypad->setTableFont(AppSettings::fontValue(QStringLiteral("TablePopup/TableFont")));
    keypad->setColumnTextAlignment(0, Qt::AlignLeft | Qt::AlignVCenter);
    keypad->setEnterButtonText(QString::fromLatin1(accept));
    keypad->hide();
    return keypad;
}

} // namespace

void SystemMapButtonScreen::logUnhandled(const char* file, const char* function, int value) {
    qDebug("%s %s %s: unhandled case in switch: %d",
           qPrintable(QTime::currentTime().toString(QStringLiteral("hh:mm:ss.zzz"))), file, function, value);
}

// Adds "User 1" to "User 4", each with the same text for all its names. The bytes are held in a
// local variable because addMember gets bare pointers into them, which have to stay valid for the
// whole call.
SystemMapButtonScreen::UserDefinedAuxEnumAll::UserDefinedAuxEnumAll(const char* name) : Enum(name) {
    for (int i = 1; i <= 4; ++i) {
        const QByteArray text = QStringLiteral("User %1").arg(i).toLatin1();
        addMember(text.constData(), text.constData(), text.constData(), Colors::subMenuButtonColor, Colors::white);
    }
}

// The properties have to exist before the controls: createControls reads m_properties.at(0) for
// the knob, and the tables take their row count from the buses. m_bFirstShow lets the first onShow
// get past the early return in setSubMenuSelection.
SystemMapButtonScreen::SystemMapButtonScreen(QWidget* parent)
    : MenuScreen(parent), m_currentCustomBus(QStringLiteral("CustomBus"), 0),
      m_currentUserList(QStringLiteral("UserDefinedAuxEnum"), 0),
      m_inputTableMode(QStringLiteral("InputTableMode"), 0) {
    title = QString::fromLatin1(getMenuScreen(MENU_SYSTEM_MAP_BUTTONS));
    pagePrompt = QString::fromLatin1(kMapPromptInputs);
    setObjectName(QStringLiteral("SystemMapButtonScreen"));
    hasButtonBar = true;
    hasKnobsToolbar = true;
    createProperties();
    createControls();
    m_bFirstShow = true;
}

// The pop-ups are children of the page as well; deleting one here takes it off the parent's child
// list, so QWidget's own clean-up does not delete it twice. The Property objects are deleted by
// hand, each bus's pairs before the record that holds their pointers.
SystemMapButtonScreen::~SystemMapButtonScreen() {
    delete m_pInputPopup;
    delete m_pMemoryPopup;
    delete m_pSystemPopup;
    delete m_pTransPopup;
    delete m_pAuxSourcePopup;
    delete m_pBusKeypad;
    delete m_pCopyKeypad;
    delete m_pUDCopyKeypad;
    for (CustomBusUiEl* bus : m_customBuses) {
        for (QList<Property*>& button : bus->buttons)
            qDeleteAll(button);
        delete bus;
    }
    qDeleteAll(m_properties);
}

void SystemMapButtonScreen::createProperties() {
    for (int bus = 0; bus < CustomBusEnum::kBuses; ++bus) {
        auto* record = new CustomBusUiEl;
        for (int b = 0; b < buttonCountOfBus(bus); ++b) {
            // Other methods read the pair by place, not by name: 0 is the map type and 1 is the
            // button value, as buttonDevice does.
            QList<Property*> pair{
                new Property("MapType", "MapType", QVariant(0), QVariant(0), QVariant(6), QVariant()),
                new Property("BtnValue", "BtnValue", QVariant(0), QVariant(0), QVariant(0), QVariant(0))};
            record->buttons.append(pair);
        }
        m_customBuses.append(record);
    }
    // This has to stay the first entry, since the Inputs code reads it as m_properties.at(0). Its
    // limits are knob positions 1 to 22, while its value is a button number, which may be 61 or 71
    // for M/E.
    m_properties.append(new Property("Button", "Panel\nButton", QVariant(1), QVariant(1), QVariant(22), QVariant()));
    m_properties.append(new Property("CustomBus", "CustomBus", QVariant(QStringList(m_currentCustomBus)), QVariant(),
                                     QVariant(), QVariant()));
    m_properties.append(new Property("InputTableMode", "InputTableMode", QVariant(QStringList(m_inputTableMode)),
                                     QVariant(), QVariant(), QVariant()));
}

// Order matters here. The pop-ups come before the tables because the cell-change handler writes to
// m_pInputPopup, and the tables come before doLayout, which places them.
void SystemMapButtonScreen::createControls() {
    MenuScreen::createControls();
    m_pSubMenuBox = new ToolBox(this);
    m_pSubMenuBox->setNoBackground(true);
    m_pSubMenuBox->setColumns(1);
    m_pSubMenuBox->setRows(4);
    m_pSubMenuBox->setSpacingY(4);
    const struct {
        const char* text;
        int index;
    } subMenus[] = {{"Inputs", INPUTS}, {"Customs", CUSTOMS}, {"", AUX_OUTPUTS}, {"User Def\nAux", USER_DEF_AUX}};
    for (const auto& entry : subMenus) {
        TouchButton* button = Utils::createMutuallyExclusiveButton(QString::fromLatin1(entry.text), entry.index, this);
        m_pSubMenuBox->addButton(button, entry.index == USER_DEF_AUX);
        // The hidden button keeps its place in the box, whose buttons setSubMenuSelection looks up
        // by sub-menu number.
        if (entry.index == AUX_OUTPUTS)
            button->hide();
        connect(button, &TouchButton::clicked, this, &SystemMapButtonScreen::onSubMenuButtonClicked);
    }
    m_pSubMenuBox->show();

    auto makeCaption = [this](const char* text, QFrame** rule, QLabel** label) {
        *rule = new QFrame(this);
        (*rule)->setFrameStyle(QFrame::HLine | QFrame::Plain);
        *label = new QLabel(QString::fromLatin1(text), this);
        (*label)->setAlignment(Qt::AlignHCenter);
        (*label)->setAutoFillBackground(true);
        (*label)->setBackgroundRole(QPalette::Mid);
    };
    makeCaption("Select\nButton", &m_pButtonRule, &m_pButtonCaption);
    makeCaption("Select\nInput", &m_pInputRule, &m_pInputCaption);

    createPopups();
    if (KnobsToolBar* knobs = knobsToolbar()) {
        TouchButton* knob = knobs->knobButton(0);
        knob->setText(QStringLiteral("Panel\nButton"));
        knob->setToolTip(QStringLiteral("Panel\nButton"));
        knob->setMinimum(1);
        knob->setMaximum(22);
        // The property holds a button number but the knob counts positions, so the value is
        // converted on its way to the knob.
        knob->setValue(positionOfButtonNumber(m_properties.at(0)->value().toInt()));
        knob->setKnobWhenHidden(true);
    }
    createTable();
    // The handler is already connected, so this call also sets the selection fields: row 0 and
    // column 1 give m_iInputRow 0, m_iInputColumn 1 and, without shift, position 1.
    m_tables.value(INPUTS)->setCurrentCell(0, 1);
    doLayout();

    // The keyboard is one shared object, so answers meant for other callers arrive here too;
    // onKeyboardDataReady sorts them out by the caller string.
    connect(VirtualKeyboard::instance(), &VirtualKeyboard::valueReady, this,
            &SystemMapButtonScreen::onKeyboardDataReady);
    if (auto* window = qobject_cast<TouchScreenWindow*>(DUZUtilities::GetTouchScreenWindowObj())) {
        // Map and Un-map write nothing into the table themselves. The new labels come in through
        // these signals, and each one refills the whole Inputs table.
        connect(window, &TouchScreenWindow::onBusInputMappingChanged, this, &SystemMapButtonScreen::refreshInputTable);
        connect(window, &TouchScreenWindow::onBusInputKeyFillMappingChanged, this,
                &SystemMapButtonScreen::refreshInputTable);
        connect(window, &TouchScreenWindow::signalBusInputMappingRightChanged, this,
                &SystemMapButtonScreen::refreshInputTable);
        connect(window, &TouchScreenWindow::signalUDListNameChanged, this, &SystemMapButtonScreen::onUDListNameChanged);
        connect(window, &TouchScreenWindow::signalUDListMappingChanged, this,
                &SystemMapButtonScreen::onUDListMappingChanged);
    }
}

void SystemMapButtonScreen::createPopups() {
    // The map pop-ups open inside the page, under the window's title and prompt.
    m_pInputPopup = new PopUpMapSelect(this, true);
    const char* const sideTexts[] = {"Sources", "Test\nPatterns", "Color\nBG", "Other"};
    // Side buttons are numbered from 1, while the page number used when a pick is accepted starts
    // at 0; onPopupSelectChanged converts between them.
    for (unsigned int i = 0; i < 4; ++i) {
        m_pInputPopup->setSideButtonText(i + 1, QString::fromLatin1(sideTexts[i]));
        m_pInputPopup->setSideButtonEnabledState(i + 1, true);
    }
    m_pInputPopup->hide();
    connect(m_pInputPopup, qOverload<QVariant, QVariant>(&VirtualTableKeypad::acceptButtonClicked), this,
            &SystemMapButtonScreen::onInputAcceptButtonClicked);
    connect(m_pInputPopup, &TouchControl::visibleChanged, this, &SystemMapButtonScreen::onPopUpVisibleChange);
    connect(m_pInputPopup, &VirtualTableSelectKeypad::sideButtonClicked, this,
            &SystemMapButtonScreen::onPopupSelectChanged);

    m_pMemoryPopup = new MemorySelectPopup(this, this);
    m_pMemoryPopup->hide();
    connect(m_pMemoryPopup, qOverload<QVariant, QVariant>(&VirtualTableKeypad::acceptButtonClicked), this,
            &SystemMapButtonScreen::onMapMemoryButtonClicked);
    connect(m_pMemoryPopup, &TouchControl::visibleChanged, this, &SystemMapButtonScreen::onPopUpVisibleChange);

    // These three lists stand apart from the map pop-ups: hidePopups does not close them, and they
    // report their pick through the one-argument accept signal.
    m_pBusKeypad = makeMapListKeypad(this, kMapTableKeypadRows, "Select Custom Bus\nor List to define", "Select");
    m_pCopyKeypad = makeMapListKeypad(this, kMapTableKeypadRows, "Select Custom Bus\nor List to Copy from", "Select");
    m_pUDCopyKeypad = makeMapListKeypad(this, 4, "Select User List\nto Copy From:", "Copy");
    connect(m_pBusKeypad, qOverload<QVariant>(&VirtualTableKeypad::acceptButtonClicked), this,
            &SystemMapButtonScreen::onBusTableItemAccepted);
    connect(m_pCopyKeypad, qOverload<QVariant>(&VirtualTableKeypad::acceptButtonClicked), this,
            &SystemMapButtonScreen::onCopyListItemSelected);
    connect(m_pUDCopyKeypad, qOverload<QVariant>(&VirtualTableKeypad::acceptButtonClicked), this,
            &SystemMapButtonScreen::onUDCopyListItemSelected);

    createSystemFunctionPopup();
    createTransTypePopup();
    m_pAuxSourcePopup = new AuxSourceSelectPopup(this, false);
    m_pAuxSourcePopup->hide();
    connect(m_pAuxSourcePopup, qOverload<QVariant, QVariant>(&VirtualTableKeypad::acceptButtonClicked), this,
            &SystemMapButtonScreen::onMapUserDefAuxAccept);
    connect(m_pAuxSourcePopup, &TouchControl::visibleChanged, this, &SystemMapButtonScreen::onPopUpVisibleChange);
}

// Builds the three tables hidden and files them in m_tables under their sub-menu number. The code
// relies on CustomQTable having an item in each cell, as it calls item() without a null check. The
// signals are connected before the first selections at the end, so those already run the handlers
// and must come after m_tables is filled.
void SystemMapButtonScreen::createTable() {
    const QFont font = AppSettings::fontValue(QStringLiteral("StandardTable/TableFont"));
    auto* inputs = new CustomQTable(kMapMERow + 1, 5, this);
    for (int c = 0; c < 5; ++c)
        inputs->setColumnWidth(c, kMapInputsColumns[c].width);
    inputs->horizontalHeader()->hide();
    for (int row = 0; row <= kMapMERow; ++row) {
        inputs->item(row, 0)->setText(row == kMapMERow ? QStringLiteral("M/E") : QString::number(row + 1));
        inputs->item(row, 0)->setTextAlignment(Qt::AlignCenter);
        for (int c = 1; c < 5; ++c)
            inputs->item(row, c)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    // Columns 2 and 4 (the right side) and the M/E row's key fill are never chosen.
    for (int row = 0; row <= kMapMERow; ++row) {
        for (int c : {2, 4}) {
            inputs->item(row, c)->setFlags(Qt::NoItemFlags);
            inputs->item(row, c)->setBackground(Colors::disabledButton);
            inputs->item(row, c)->setForeground(Colors::disabledText);
        }
    }
    inputs->item(kMapMERow, 3)->setFlags(Qt::NoItemFlags);
    inputs->item(kMapMERow, 3)->setBackground(Colors::disabledButton);
    inputs->item(kMapMERow, 3)->setForeground(Colors::disabledText);
    // The Inputs table has its header hidden; these two bars stand in for it, and doLayout sets
    // them above columns 1 and 3.
    m_pSourceTitle = new TitleBar(this);
    m_pFillTitle = new TitleBar(this);
    for (auto [bar, text] : {std::pair{m_pSourceTitle, "Source/Cut"}, std::pair{m_pFillTitle, "Linear Key Fill"}}) {
        bar->setText(QString::fromLatin1(text));
        bar->setBackgroundBrush(Colors::red);
        bar->setTextColor(Colors::white);
        bar->setAutoFillBackground(true);
        bar->setFont(font);
    }

    auto* customs = new CustomQTable(10, 4, this);
    customs->setHorizontalHeaderLabels(
        {QStringLiteral("Button"), QStringLiteral("Name"), QStringLiteral("Type"), QStringLiteral("Description")});
    const int customWidths[] = {75, 75, 75, 300};
    for (int c = 0; c < 4; ++c)
        customs->setColumnWidth(c, customWidths[c]);
    customs->setWordWrap(true);
    for (int row = 0; row < 10; ++row) {
        customs->item(row, 0)->setText(QString::number(row + 1));
        auto* label = new QLabel(customs);
        // Disabled, the label passes touches on to its cell; its text colours are set for every colour group.
        label->setEnabled(false);
        label->setMargin(0);
        label->setContentsMargins(0, 0, 0, 0);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // A button's short name, typed or reported, is shown as it is sent, never as markup.
        label->setTextFormat(Qt::PlainText);
        label->setFont(font);
        // The table takes ownership of the label, so m_customNameLabels merely borrows the
        // pointers; its index is the row, not the button number.
        customs->setCellWidget(row, 1, label);
        m_customNameLabels.append(label);
    }

    auto* userDef = new CustomQTable(20, 2, this);
    userDef->setHorizontalHeaderLabels({QStringLiteral("Button"), QStringLiteral("Source")});
    userDef->setColumnWidth(0, 60);
    userDef->setColumnWidth(1, 200);
    userDef->setWordWrap(true);
    for (int row = 0; row < 20; ++row)
        userDef->item(row, 0)->setText(QString::number(row + 1));

    for (CustomQTable* t : {inputs, customs, userDef}) {
        t->setFont(font);
        t->verticalHeader()->hide();
        t->setEditTriggers(QAbstractItemView::NoEditTriggers);
        if (t != inputs) {
            t->setHorizHeaderColors(Colors::red, Colors::white);
            t->changeAllRowHeights(34);
        }
        t->hide();
    }
    // doLayout computes the table heights from these row heights, 24 here and 34 for the other
    // two, so a change has to be made in both places.
    inputs->changeAllRowHeights(24);
    // setItemDelegate does not take ownership, so each delegate gets its table as parent and is
    // deleted along with it.
    inputs->setItemDelegate(new InputTableDelegate(inputs, inputs));
    customs->setItemDelegate(new CustomButtonDelegate(customs, customs));
    userDef->setItemDelegate(new CustomButtonDelegate(userDef, userDef));
    m_tables.insert(INPUTS, inputs);
    m_tables.insert(CUSTOMS, customs);
    m_tables.insert(USER_DEF_AUX, userDef);
    connect(inputs, &QTableWidget::currentCellChanged, this, &SystemMapButtonScreen::updateTableSelectedState);
    connect(customs, &QTableWidget::currentCellChanged, this, &SystemMapButtonScreen::updateCustomTableSelectedState);
    connect(userDef, &QTableWidget::currentCellChanged, this, &SystemMapButtonScreen::userDefTableSelectionChanged);
    // Bus 0 may have fewer than ten buttons; a larger bus is capped at the ten rows the table was
    // built with. The count is set before row 0 is selected.
    changeCustomsTableRowCount(buttonCountOfBus(0) < 10 ? buttonCountOfBus(0) : 10);
    customs->selectRow(0);
    userDef->selectRow(0);
}

void SystemMapButtonScreen::doLayout() {
    MenuScreen::doLayout();
    // The base class may lay out before the controls are there; without the box there are no
    // tables to place either.
    if (m_pSubMenuBox == nullptr)
        return;
    m_pSubMenuBox->setGeometry(0, 4, 68, 280);
    constexpr int kLeft = 100;
    CustomQTable* inputs = m_tables.value(INPUTS);
    m_pSourceTitle->setGeometry(kLeft + 60, 10, 150, 22);
    m_pFillTitle->setGeometry(kLeft + 210, 10, 150, 22);
    // Column widths 60 + 150 + 0 + 150 + 0 make 360, and eleven rows of 24 make 264; the extra 2
    // in each direction leaves room for the frame.
    inputs->setGeometry(kLeft, 32, 360 + 2, 24 * (kMapMERow + 1) + 2);
    CustomQTable* customs = m_tables.value(CUSTOMS);
    // Hidden rows are left out, so the table ends right below its last shown button: ten shown
    // rows take 340 plus the header and the frame.
    int shownRows = 0;
    for (int row = 0; row < customs->rowCount(); ++row)
        shownRows += customs->isRowHidden(row) ? 0 : 1;
    customs->setGeometry(kLeft, 10, 525, shownRows * 34 + customs->horizontalHeader()->height() + 2);
    CustomQTable* userDef = m_tables.value(USER_DEF_AUX);
    // The table has 20 rows but the height fits ten; SHIFT or the knob scrolls to the other half.
    userDef->setGeometry(kLeft, 10, 260, 10 * 34 + userDef->horizontalHeader()->height() + 2);
    // The captions stand at the right edge, each at the end of a rule that starts near the middle of the page.
    constexpr int kCaptionWidth = 70;
    const int captionX = width() - kCaptionWidth - 4;
    const int ruleX = kLeft + 360 + 16;
    m_pButtonRule->setGeometry(ruleX, 70, captionX - ruleX, 1);
    m_pButtonCaption->setGeometry(captionX, 50, kCaptionWidth, 40);
    m_pInputRule->setGeometry(ruleX, 170, captionX - ruleX, 1);
    m_pInputCaption->setGeometry(captionX, 150, kCaptionWidth, 40);
}

// m_bFirstShow is cleared last: while it is set, onKnobButtonValueChanged ignores knob changes, so
// preparing the knobs here cannot be taken for the user turning one.
void SystemMapButtonScreen::onShow() {
    MenuScreen::onShow();
    if (m_bFirstShow) {
        if (TouchButton* inputs = m_pSubMenuBox->buttons().value(INPUTS))
            inputs->setChecked(true, false);
        setSubMenuSelection(INPUTS);
    }
    if (m_iInputColumn > 0 && m_eShown == INPUTS)
        makeInputCellCurrent();
    setUpKnobsToolBar();
    setUpHorizontalToolBar();
    m_bFirstShow = false;
}

void SystemMapButtonScreen::onHide() {
    MenuScreen::onHide();
    hidePopups();
    // The side button, the list shown and the page the next accept maps from go back together.
    m_pInputPopup->setDefaultState();
    m_iInputPopupPage = 0;
}

// Hands out a pointer into the shared static table for whatever m_eShown is now, so m_eShown has
// to be updated before the bar is rebuilt.
MenuScreen::ButtonData* SystemMapButtonScreen::getHorizToolBarData(int* size) {
    *size = kMapToolBarButtons;
    return mapBarTables().tool[m_eShown];
}

MenuScreen::ButtonData* SystemMapButtonScreen::getHorizButtonBarData(int* size) {
    *size = kMapButtonBarButtons;
    return mapBarTables().buttons[m_eShown];
}

// Gives null when the page has no tool bar or the bar has no button at that index, so callers have
// to check the result.
TouchButton* SystemMapButtonScreen::toolButton(int index) const {
    return hToolBar() != nullptr ? hToolBar()->buttons().value(index) : nullptr;
}

// Switches the page to another sub-menu. Choosing the one already shown does nothing, except on
// the first show, when nothing has been loaded yet. An out-of-range number is ignored before
// anything changes.
void SystemMapButtonScreen::setSubMenuSelection(int selection) {
    if (selection == m_eShown && !m_bFirstShow)
        return;
    if (selection < INPUTS || selection > USER_DEF_AUX)
        return;
    // Closing comes before m_eShown changes: hiding a pop-up can run onPopUpVisibleChange, which
    // sets up the knobs, and that should still happen for the sub-menu being left.
    hidePopups();
    m_eShown = static_cast<eMapToolbarShown>(selection);
    if (TouchButton* button = m_pSubMenuBox->buttons().value(selection))
        button->setChecked(true, false);
    if (m_eShown == CUSTOMS) {
        m_iCustomButton = customButtonOfRow(m_iCustomRow);
    } else if (m_eShown == USER_DEF_AUX) {
        // The list names may have changed since they were last read, so each is fetched from the
        // store and passed through the same handler that the window's signal uses.
        if (AuxUserDefined* store = getAuxUserDefined())
            for (int i = 0; i < AuxUserDefined::kLists; ++i)
                onUDListNameChanged(i, store->getUserDefName(i));
    }
    // The steps below depend on m_eShown and on each other: the table is filled, then shown, then
    // the bars get their plain buttons, and last the bars and knobs are adjusted to the selection.
    loadTable();
    showSelectedTable();
    showHorizontalToolBar(m_eShown);
    setUpHorizontalToolBar();
    setUpKnobsToolBar();
    updateTitleBus();
    updatePrompt();
}

void SystemMapButtonScreen::onSubMenuButtonClicked(bool) {
    if (auto* button = qobject_cast<TouchButton*>(sender()))
        setSubMenuSelection(button->tag().toInt());
}

void SystemMapButtonScreen::loadTable() {
    switch (m_eShown) {
    case INPUTS:
        refreshInputTable();
        break;
    case CUSTOMS:
        loadCustomsTable();
        break;
    case USER_DEF_AUX:
        loadUserDefAuxTable();
        break;
    default:
        logUnhandled(__FILE__, "loadTable", m_eShown);
    }
}

void SystemMapButtonScreen::showSelectedTable() {
    for (auto it = m_tables.cbegin(); it != m_tables.cend(); ++it)
        it.value()->setVisible(it.key() == m_eShown);
    CustomQTable* shown = m_tables.value(m_eShown);
    // A table that has lost its current row gets row 0, since the knobs and the mapping buttons
    // work on the selected row.
    if (shown != nullptr && shown->currentRow() < 0)
        shown->selectRow(0);
    const bool inputs = m_eShown == INPUTS;
    m_pSourceTitle->setVisible(inputs);
    m_pFillTitle->setVisible(inputs);
    if (m_eShown == CUSTOMS)
        getBusNameFromTranslator();
    else if (m_eShown != INPUTS && m_eShown != USER_DEF_AUX)
        logUnhandled(__FILE__, "showSelectedTable", m_eShown);
}

// Fills both bars from the static tables, which know nothing of the selection.
// setUpHorizontalToolBar has to follow, to apply the shift state and hide what does not fit the
// selected cell.
void SystemMapButtonScreen::showHorizontalToolBar(eMapToolbarShown shown) {
    m_eShown = shown;
    int count = 0;
    ButtonData* tool = getHorizToolBarData(&count);
    if (hToolBar() != nullptr)
        updateToolBarButtons(hToolBar(), tool, count);
    ButtonData* buttons = getHorizButtonBarData(&count);
    if (hButtonBar() != nullptr)
        updateToolBarButtons(hButtonBar(), buttons, count);
}

// Brings the tool bar in line with the current selection. The shift button is written only when
// its state differs from the wanted one.
void SystemMapButtonScreen::setUpHorizontalToolBar() {
    TouchButton* shift = toolButton(1);
    if (shift == nullptr)
        return;
    switch (m_eShown) {
    case INPUTS: {
        TouchButton* map = toolButton(kMapInMap);
        TouchButton* unmap = toolButton(kMapInUnmap);
        if (m_iInputColumn == 3 || m_iInputColumn == 4) {
            // Positions 11 and 22 are the M/E row without and with shift. That row has no key fill
            // to map, so Map and Un-map disappear there while a key-fill column is chosen.
            const bool meButton = m_iButtonPosition == 11 || m_iButtonPosition == 22;
            map->setVisible(!meButton);
            unmap->setVisible(!meButton);
            if (!meButton)
                map->setEnabled(true);
        } else if (m_iInputColumn == 1 || m_iInputColumn == 2) {
            map->setVisible(true);
            map->setEnabled(true);
            unmap->setVisible(true);
        }
        shift->setEnabled(true);
        if (shift->isChecked() != m_bShift)
            shift->setChecked(m_bShift, false);
        break;
    }
    case CUSTOMS:
        // Bus 0 is shown without SHIFT; for the other buses the button follows that bus's own
        // shift state, not m_bShift.
        shift->setEnabled(getCustomBusEnumValue() != 0);
        shift->setVisible(getCustomBusEnumValue() != 0);
        if (shift->isChecked() != isBusShifted())
            shift->setChecked(isBusShifted(), false);
        updateBusSelectButton();
        updateCustomToolbarVisibility();
        break;
    case USER_DEF_AUX: {
        shift->setEnabled(true);
        shift->setVisible(true);
        // SHIFT is shared with the other sub-menus: it takes the half of the list the cursor is on, or its first
        // press here would move nothing.
        const bool secondHalf = m_tables.value(USER_DEF_AUX)->currentRow() >= 10;
        if (shift->isChecked() != secondHalf)
            shift->setChecked(secondHalf, false);
        if (TouchButton* list = toolButton(0))
            list->setValue(QVariant(QStringList(m_currentUserList)));
        break;
    }
    default:
        break;
    }
}

// Pop-ups are not closed here for the known sub-menus. Each handler decides for itself, because
// the Inputs one leaves them open on SHIFT.
void SystemMapButtonScreen::onHorizToolBarClicked() {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button == nullptr)
        return;
    const int index = hToolBar()->buttonIndex(button);
    const bool on = button->isChecked();
    switch (m_eShown) {
    case INPUTS:
        onInputModeHorizToolBarClicked(index, on);
        break;
    case CUSTOMS:
        onCustomModeHorizToolBarClicked(index, on);
        break;
    case USER_DEF_AUX:
        onUserDefinedAuxHorizToolBarClicked(index, on);
        break;
    case AUX_OUTPUTS:
        break;
    default:
        hidePopups();
    }
}

void SystemMapButtonScreen::onHorizButtonBarClicked() {
    hidePopups();
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button == nullptr)
        return;
    const int index = hButtonBar()->buttonIndex(button);
    if (m_eShown == CUSTOMS)
        handleCustomsHorizBar(index);
    else if (m_eShown == USER_DEF_AUX)
        handleUserDefAuxHorizBar(index);
    else
        logUnhandled(__FILE__, "onHorizButtonBarClicked", m_eShown);
}

// The one value this page takes from the tool bar is the list choice at index 0 of User Def Aux; a
// value change in another sub-menu just closes the pop-ups.
void SystemMapButtonScreen::onHorizToolBarValueChanged(QVariant value) {
    hidePopups();
    auto* button = qobject_cast<TouchButton*>(sender());
    if (m_eShown != USER_DEF_AUX || button == nullptr || hToolBar()->buttonIndex(button) != 0)
        return;
    if (!EnumValue::isValid(value))
        return;
    const EnumValue chosen(value.toStringList());
    // The enumeration object itself is compared, so a valid value of some other enumeration is
    // rejected even if its text looks the same.
    if (chosen.type() != &m_UserDefinedAuxEnums)
        return;
    m_currentUserList = chosen;
    loadUserDefAuxTable();
    updateTitleBus();
}

// Describes the selection as text for comparison, such as "bus 2 button 5". The bus or list is
// part of it, so the same button on another bus counts as a different item.
QVariant SystemMapButtonScreen::selectedItem() const {
    switch (m_eShown) {
    case INPUTS:
        return QStringLiteral("button %1 column %2").arg(m_iButtonPosition).arg(m_iInputColumn);
    case CUSTOMS:
        return QStringLiteral("bus %1 button %2").arg(getCustomBusEnumValue()).arg(m_iCustomButton);
    case USER_DEF_AUX:
        return QStringLiteral("list %1 button %2").arg(currentUserList()).arg(m_tables.value(USER_DEF_AUX)->currentRow());
    default:
        return {};
    }
}

// Ties a pop-up to the selected button and to what that button maps at this moment. The returned
// check yields no value once the selection differs or the mapping was changed from elsewhere.
// Example: opened on "1,5,1" with "2,7,1" sent, a change to "2,7,1" is accepted and becomes the
// new reference, but a later change to "1,3,1" ends the match.
OpenedFor SystemMapButtonScreen::selectedButtonMapping() {
    const QVariant item = selectedItem();
    m_sPopUpMapping = currentButtonDevice();
    m_sPopUpSent.clear();
    return OpenedFor(item.toString(), [this, item]() -> std::optional<QVariant> {
        if (selectedItem() != item)
            return std::nullopt;
        const QString mapping = currentButtonDevice();
        // The frame taking the pop-up's own pick: the highlight shows what the button maps now.
        if (mapping == m_sPopUpSent)
            m_sPopUpMapping = mapping;
        if (mapping != m_sPopUpMapping)
            return std::nullopt;
        return item;
    });
}

// The sub-menu and the number are copied into the check when the list opens. It therefore compares
// the present state with that moment, and switching either the sub-menu or the bus makes it yield
// no value.
OpenedFor SystemMapButtonScreen::shownBusOrList() {
    const eMapToolbarShown shown = m_eShown;
    const int list = shown == CUSTOMS ? getCustomBusEnumValue() : currentUserList();
    return OpenedFor(QStringLiteral("%1 %2").arg(shown).arg(list), [this, shown, list]() -> std::optional<QVariant> {
        if (m_eShown != shown || (shown == CUSTOMS ? getCustomBusEnumValue() : currentUserList()) != list)
            return std::nullopt;
        return QVariant(list);
    });
}

void SystemMapButtonScreen::hidePopups() {
    for (QWidget* popup : std::initializer_list<QWidget*>{m_pInputPopup, m_pMemoryPopup, m_pSystemPopup, m_pTransPopup,
                                                          m_pAuxSourcePopup})
        if (popup != nullptr)
            popup->hide();
}

// The argument is ignored, because one pop-up may close while another is open. The state of all
// five is looked at instead, and the knobs bar returns when none of them is visible.
void SystemMapButtonScreen::onPopUpVisibleChange(bool) {
    KnobsToolBar* knobs = knobsToolbar();
    if (knobs == nullptr)
        return;
    bool anyVisible = false;
    for (QWidget* popup : std::initializer_list<QWidget*>{m_pInputPopup, m_pMemoryPopup, m_pSystemPopup, m_pTransPopup,
                                                          m_pAuxSourcePopup})
        anyVisible = anyVisible || (popup != nullptr && popup->isVisible());
    if (anyVisible) {
        knobs->hide();
    } else {
        // The bar is the page's own: shown while the page is away, it comes back with it.
        knobs->show();
        setUpKnobsToolBar();
    }
}

void SystemMapButtonScreen::onPopupSelectChanged(unsigned int sideButton) {
    // Side button 1 becomes page 0 and side button 4 page 3, the cases onInputAcceptButtonClicked
    // switches on.
    m_iInputPopupPage = static_cast<int>(sideButton) - 1;
}

// Passes true for the Source/Cut side and false for the key fill. With no column chosen yet the
// title stays as it is.
void SystemMapButtonScreen::setSelectPopupTitle() {
    if (m_iInputColumn == 1 || m_iInputColumn == 2)
        m_pInputPopup->setKeypadTitle(true);
    else if (m_iInputColumn == 3 || m_iInputColumn == 4)
        m_pInputPopup->setKeypadTitle(false);
}

// An open pop-up names the button it maps to, so its title is renewed when the selection moves.
// m_iCustomButton starts at 0 and the title at 1: index 4 reads as button 5.
void SystemMapButtonScreen::updateActiveDialogTitle() {
    const QString n = QString::number(m_iCustomButton + 1);
    if (m_pSystemPopup != nullptr && m_pSystemPopup->isVisible())
        m_pSystemPopup->setTitle(QStringLiteral("Select the System function to\nmap to button ") + n);
    else if (m_pTransPopup != nullptr && m_pTransPopup->isVisible())
        m_pTransPopup->setTitle(QStringLiteral("Select the function to map to\nbutton ") + n);
    else if (m_pMemoryPopup != nullptr && m_pMemoryPopup->isVisible())
        m_pMemoryPopup->setMemorySelectPopupTitle(m_iCustomButton + 1);
}

void SystemMapButtonScreen::updatePrompt() {
    if (!isActive())
        return;
    if (m_eShown == INPUTS)
        setPagePrompt(QString::fromLatin1(kMapPromptInputs));
    else if (m_eShown == CUSTOMS)
        setPagePrompt(QString::fromLatin1(kMapPromptCustoms));
    else
        setPagePrompt(QString());
}

void SystemMapButtonScreen::showVirtualTableKeypad(VirtualTableKeypad* keypad) {
    // The names are filled in on each opening, because a bus may have been renamed since the last
    // one.
    fillBusKeypad(keypad);
    keypad->show();
    // The bus list picks the bus; the copy list copies into the bus shown, and closes when another is chosen.
    if (keypad == m_pCopyKeypad)
        keypad->setOpenedFor(shownBusOrList());
}

// The row number is the bus number, so rows must not be skipped or sorted.
void SystemMapButtonScreen::fillBusKeypad(VirtualTableKeypad* keypad) {
    keypad->clearAllTableText();
    for (int bus = 0; bus < kMapTableKeypadRows; ++bus) {
        QStringList text{customMapName(bus)};
        keypad->setRowText(bus, &text);
    }
}

bool SystemMapButtonScreen::isActive() const {
    return _activeMenuScreen == this;
}

QString SystemMapButtonScreen::currentButtonDevice() {
    return buttonDevice(getCustomBusEnumValue(), m_iCustomButton);
}

// Builds the device string of a button as map type, value and a fixed 1: type 2 with value 7 gives
// "2,7,1". A bus or button out of range gives an empty string, which callers have to treat as no
// device.
QString SystemMapButtonScreen::buttonDevice(int bus, int button) const {
    if (bus < 0 || bus >= m_customBuses.size() || button < 0 || button >= m_customBuses.at(bus)->buttons.size())
        return QString();
    const QList<Property*>& properties = m_customBuses.at(bus)->buttons.at(button);
    return QStringLiteral("%1,%2,1").arg(properties.at(0)->value().toInt()).arg(properties.at(1)->value().toInt());
}

// The pointer leads into the page's own records, so changes made through it are lasting. It must
// not be kept across a change in the size of that bus's button list. It is null when the bus or
// button is out of range.
QList<Property*>* SystemMapButtonScreen::getCurrentButtonProperties() {
    const int bus = getCustomBusEnumValue();
    if (bus < 0 || bus >= m_customBuses.size())
        return nullptr;
    QVector<QList<Property*>>& buttons = m_customBuses[bus]->buttons;
    if (m_iCustomButton < 0 || m_iCustomButton >= buttons.size())
        return nullptr;
    return &buttons[m_iCustomButton];
}

void SystemMapButtonScreen::setItemText(CustomQTable* table, int row, int column, const QString& text) {
    QTableWidgetItem* item = table->item(row, column);
    if (item == nullptr) {
        // setItem hands the new item to the table, which deletes it later.
        item = new QTableWidgetItem;
        table->setItem(row, column, item);
    }
    item->setText(text);
}

// Receives each answer of the shared keyboard. The caller string is this page's object name plus a
// suffix, and it is compared whole, so "Name" does not also catch "NameList". Nothing is taken
// while the page is inactive or no valid button is selected.
void SystemMapButtonScreen::onKeyboardDataReady(QString caller, QString value) {
    if (!isActive())
        return;
    if (getCurrentButtonProperties() == nullptr)
        return;
    const QString name = objectName();
    const bool buttonName = caller == name + QStringLiteral("Name");
    if (buttonName || caller == name + QStringLiteral("Desc")) {
        // The keyboard is still open for this button's function (it closes when another is selected or mapped).
        const QString device = std::exchange(m_sKeyboardButtonDevice, QString());
        const char* property = buttonName ? prop::CB_ShortName : prop::CB_DescButton;
        // The name or description is sent to the frame and not written to the table here. The
        // exchange above empties the stored device, so a second answer for the same request sends
        // nothing.
        if (!device.isEmpty())
            setFrameValue(device, QString::fromLatin1(property), QVariant(value), false);
    } else if (caller == name + QStringLiteral("NameList")) {
        // The new text goes into the enumeration before the bus is set again and before the title
        // and the bus button are refreshed, as these are to show the new name.
        const int bus = getCustomBusEnumValue();
        m_eCustomBusEnum.replaceTextAndAbbreviation(bus, value, value);
        setCustomBusEnumValue(bus);
        if (CustomMapsIF* maps = getGuiCustomMaps())
            maps->setCustomMapName(bus, value);
        updateTitleBus();
        updateBusSelectButton();
    } else if (caller == name + QStringLiteral("UD")) {
        if (AuxUserDefined* store = getAuxUserDefined())
            store->setUserDefName(currentUserList(), value);
    }
}

// Handles reports from the frame. Properties without the "CB_" prefix are dropped at once, and the
// rest go to the handler for their kind.
void SystemMapButtonScreen::slotFrameValueChanged(QString device, QString property, QString value) {
    if (!property.startsWith(QLatin1String(prop::CB_)))
        return;
    if (property == QLatin1String(prop::CB_MapButton))
        doCustomButtonMapPropertyChanged(device, value);
    else if (property == QLatin1String(prop::CB_DescButton))
        doDescriptionPropertyChanged(device, value);
    else if (property == QLatin1String(prop::CB_UnmapButton))
        doButtonClearPropertyChanged(device);
    else if (property == QLatin1String(prop::CB_UnmapBus))
        doClearAllButtonsPropertyChanged(device);
    else if (property == QLatin1String(prop::CB_ShortName))
        doShortNamePropertyChanged(device, value);
    // This runs after the handler, for each "CB_" property, so that it sees the records already
    // updated.
    followReportedCustoms(device, property);
}

void SystemMapButtonScreen::followReportedCustoms(const QString& device, const QString& property) {
    // The register picker lists the stored registers by their descriptions: one stored, deleted or described since
    // it opened leaves it offering what the registers no longer are.
    const bool memory = property == QLatin1String(prop::CB_MemoryClear) ||
                        (property == QLatin1String(prop::CB_DescButton) &&
                         device.section(QLatin1Char(','), 0, 0).toInt() == kMapMemoryType);
    // With the device "2,7,1" the first field is 2, the memory type, so a changed description
    // closes the picker; a description for "1,7,1" leaves it open.
    if (memory && m_pMemoryPopup != nullptr && m_pMemoryPopup->isVisible())
        m_pMemoryPopup->hide();
    // A recalled bus comes with its name: the bus lists, chosen by number, show the names the buses have now.
    if (property == QLatin1String(prop::CB_MapButton)) {
        if (m_eShown == CUSTOMS)
            getBusNameFromTranslator();
        for (VirtualTableKeypad* keypad : {m_pBusKeypad.data(), m_pCopyKeypad.data()})
            if (keypad != nullptr && keypad->isVisible())
                fillBusKeypad(keypad);
    }
}

// The button caption belongs to each sub-menu, whereas the input caption has a meaning only where
// a second knob chooses the column.
void SystemMapButtonScreen::setCaptionGroupVisible(bool inputs) {
    m_pButtonRule->show();
    m_pButtonCaption->show();
    m_pInputRule->setVisible(inputs);
    m_pInputCaption->setVisible(inputs);
}

void SystemMapButtonScreen::setUpKnobsToolBar() {
    // An inactive page leaves the knobs alone; onShow calls this again when the page comes back.
    if (!isActive() || knobsToolbar() == nullptr)
        return;
    switch (m_eShown) {
    case INPUTS:
        setupKnobsToolBarForInputSubmenu();
        break;
    case CUSTOMS:
        setupKnobsToolBarForCustomsSubmenu();
        break;
    case USER_DEF_AUX:
        setupKnobsToolBarForUserDefSubmenu();
        break;
    default:
        break;
    }
}

// Turns a knob change into a selection. The sending knob is found by comparing pointers, and a
// sender that is no knob leaves -1, which matches no branch. Changes during the first show come
// from the page's own set-up and are dropped.
void SystemMapButtonScreen::onKnobButtonValueChanged(QVariant value) {
    KnobsToolBar* knobs = knobsToolbar();
    if (m_bFirstShow || knobs == nullptr)
        return;
    int knob = -1;
    for (int i = 0; i < KnobsToolBar::kKnobCount; ++i)
        if (sender() == knobs->knobButton(i))
            knob = i;
    const int n = value.toInt();
    if (m_eShown == INPUTS) {
        if (knob == 0)
            selectRow(n);
        else if (knob == 1)
            selectColumn(n);
    } else if (m_eShown == CUSTOMS && knob == 0) {
        selectCustomsRow(n);
        knobs->knobButton(0)->setValue(n);
    } else if (m_eShown == USER_DEF_AUX && knob == 0) {
        CustomQTable* table = m_tables.value(USER_DEF_AUX);
        if (n < 0 || n > 19)
            return;
        TouchButton* shift = toolButton(1);
        // The half has to be compared before the row is selected, while currentRow() is still the
        // old one. Going from row 4 to 12 checks SHIFT, scrolls to the second half and then
        // selects row 12; going from 12 to 11 stays in its half and scrolls nothing.
        if (n > 9 && table->currentRow() < 10) {
            shift->setChecked(true, false);
            scrollUserDefTable(true);
        } else if (n <= 9 && table->currentRow() > 9) {
            shift->setChecked(false, false);
            scrollUserDefTable(false);
        }
        table->selectRow(n);
        knobs->knobButton(0)->setValue(n);
    }
}

// ---- Inputs ----

int SystemMapButtonScreen::buttonNumberOfPosition(int position) {
    // Positions run without gaps from 1 to 22 so that a knob can step through them, with M/E as
    // the last of each half. Position 10 is button 10, 11 is 61, 12 is button 11, 21 is button 20
    // and 22 is 71.
    if (position == 11)
        return 61;
    if (position == 22)
        return 71;
    return position > 11 ? position - 1 : position;
}

// The exact inverse of buttonNumberOfPosition: button 10 stays 10, button 11 becomes position 12,
// and 61 and 71 become 11 and 22. A change to one of them has to be made in the other.
int SystemMapButtonScreen::positionOfButtonNumber(int button) {
    if (button == 61)
        return 11;
    if (button == 71)
        return 22;
    return button < 11 ? button : button + 1;
}

void SystemMapButtonScreen::makeInputCellCurrent() {
    m_tables.value(INPUTS)->setCurrentCell(m_iInputRow, m_iInputColumn);
}

// Moves the selection to the half that m_bShift asks for, then refills the table. The row stays
// the same: position 3 becomes 14 when SHIFT goes on, which is button 13, and goes back to 3 when
// it goes off.
void SystemMapButtonScreen::refreshInputTable() {
    if (m_bShift && m_iButtonPosition <= 11)
        m_iButtonPosition += 11;
    else if (!m_bShift && m_iButtonPosition > 11)
        m_iButtonPosition -= 11;
    m_properties.at(0)->setValue(buttonNumberOfPosition(m_iButtonPosition));
    // The knob takes its value from the property, so the property has to be written first.
    setUpKnobsToolBar();
    CustomQTable* table = m_tables.value(INPUTS);
    ISBCDataInterface* data = GetDUZData();
    const int first = m_bShift ? 11 : 1;
    auto labelOf = [](CtrlBusElement* record) { return TextFromUtf8(record->GetLabel()); };
    for (int row = 0; row <= kMapMERow; ++row) {
        // With shift the numbered rows start at 11, so row 2 is 11 + 2 = 13, in agreement with
        // position 14; the last row is button 71 or 61.
        const int b = row == kMapMERow ? (m_bShift ? 71 : 61) : first + row;
        setItemText(table, row, 0, row == kMapMERow ? QStringLiteral("M/E") : QString::number(b));
        setItemText(table, row, 2, QString());
        setItemText(table, row, 4, QString());
        if (data == nullptr)
            continue;
        if (CtrlBusElement* source = data->getBusInputMap(static_cast<unsigned>(b), true))
            setItemText(table, row, 1, labelOf(source));
        if (CtrlBusElement* fill = data->getBusLinearFillMap(static_cast<unsigned>(b), true))
            setItemText(table, row, 3, labelOf(fill));
    }
}

void SystemMapButtonScreen::onInputModeHorizToolBarClicked(int index, bool on) {
    // SHIFT alone leaves an open pop-up standing at this point; each other button closes it before
    // acting.
    if (index != kMapInShift)
        hidePopups();
    const int b = buttonNumberOfPosition(m_iButtonPosition);
    // The side is "1" for the shown columns 1 and 3 and "0" for the zero-wide columns 2 and 4.
    const QString side = (m_iInputColumn == 1 || m_iInputColumn == 3) ? QStringLiteral("1") : QStringLiteral("0");
    switch (index) {
    case kMapInShift:
        m_bShift = on;
        refreshInputTable();
        setUpHorizontalToolBar();
        updateActiveDialogTitle();
        break;
    case kMapInMap:
        // The pop-up gets its button number and title before it is shown, and is then tied to the
        // present selection.
        m_pInputPopup->updateButtonDisplay(b);
        setSelectPopupTitle();
        m_pInputPopup->show();
        m_pInputPopup->setOpenedFor(openedForSelection());
        break;
    case kMapInUnmap:
        // The column decides what is cleared: the source mapping or the linear key fill. The
        // button number is the device, so position 14 is sent as "13".
        if (m_iInputColumn == 1 || m_iInputColumn == 2)
            setFrameValue(QString::number(b), QString::fromLatin1(prop::BusClearIMap), QVariant(side), false);
        else if (m_iInputColumn == 3 || m_iInputColumn == 4)
            setFrameValue(QString::number(b), QString::fromLatin1(prop::BusClearILMap), QVariant(side), false);
        break;
    case kMapBack:
        DUZUtilities::SetActiveScreen(QString::fromLatin1(getMenuScreen(MENU_SYSTEM)));
        break;
    default:
        logUnhandled(__FILE__, "onInputModeHorizToolBarClicked", index);
    }
}

// Sends the pick to the frame with the picked source as the device and the target in the value.
// Position 14 in column 3 gives "13,1": button 13, side 1. An empty device or no chosen column
// sends nothing.
void SystemMapButtonScreen::onInputAcceptButtonClicked(QVariant, QVariant device) {
    const QString text = device.toString();
    if (text.isEmpty())
        return;
    const bool source = m_iInputColumn == 1 || m_iInputColumn == 2;
    const bool fill = m_iInputColumn == 3 || m_iInputColumn == 4;
    if (!source && !fill)
        return;
    const QString value = QStringLiteral("%1,%2")
                              .arg(buttonNumberOfPosition(m_iButtonPosition))
                              .arg(m_iInputColumn == 1 || m_iInputColumn == 3 ? 1 : 0);
    const char* property = nullptr;
    // The list the pick came from selects the property, and the column selects its source or
    // key-fill variant. m_iInputPopupPage must therefore agree with the list on display, which is
    // why it is reset wherever the pop-up is.
    switch (m_iInputPopupPage) {
    case 0:
        property = source ? prop::AssignIBusMap : prop::AssignILBusMap;
        break;
    case 1:
        property = source ? prop::AssignTPBusMap : prop::AssignLTPBusMap;
        break;
    case 2:
        property = source ? prop::AssignCBGBusMap : prop::AssignLCBGBusMap;
        break;
    case 3: {
        const int xpt = text.toInt();
        // Only these five numbers are accepted from the last list. Text that is no number converts
        // to 0 and is turned away here as well.
        if (xpt != 53 && xpt != 29 && xpt != 35 && xpt != 55 && xpt != 51)
            return;
        property = source ? prop::AssignIMEReturnBusMap : prop::AssignLMEReturnBusMap;
        break;
    }
    default:
        logUnhandled(__FILE__, "onInputAcceptButtonClicked", m_iInputPopupPage);
        return;
    }
    setFrameValue(text, QString::fromLatin1(property), QVariant(value), false);
}

// Selects by position, 1 to 22, and switches the half if needed. m_bShift is set before the cell,
// because the cell-change handler works out the position from the row and m_bShift: position 14
// gives row 2, and 2 + 12 gives 14 again.
void SystemMapButtonScreen::selectRow(int position) {
    if (position < 1 || position > 22)
        return;
    const bool shifted = position > 11;
    const bool changed = shifted != m_bShift;
    if (changed) {
        m_bShift = shifted;
        if (TouchButton* shift = toolButton(kMapInShift))
            shift->setChecked(shifted, false);
    }
    m_iButtonPosition = position;
    m_iInputRow = shifted ? position - 12 : position - 1;
    // The M/E row's only selectable cell is its Source/Cut cell: Qt will not make a key-fill cell current there,
    // and the cell change is what brings the input column onto the row.
    const int column = m_iInputRow == kMapMERow || m_iInputColumn <= 0 ? 1 : m_iInputColumn;
    m_tables.value(INPUTS)->setCurrentCell(m_iInputRow, column);
    // Going from position 14 to 3 keeps row 2, so the current cell may not change and its handler
    // may not run. The property and the knob are therefore written here too.
    m_properties.at(0)->setValue(buttonNumberOfPosition(position));
    setUpKnobsToolBar();
    if (changed)
        refreshInputTable();
}

// Keeps the selection fields, the cell flags, the pop-up and the bars in step with the table's
// current cell. A touch on column 0 leaves m_iInputColumn alone, so the cursor is sent back:
// touching row 4, column 0 while column 3 is chosen ends on row 4, column 3. That inner call finds
// the cell and the fields equal and goes no further.
void SystemMapButtonScreen::updateTableSelectedState(int currentRow, int currentColumn, int previousRow,
                                                     int previousColumn) {
    CustomQTable* table = m_tables.value(INPUTS);
    if (currentRow < 0)
        return;
    if (currentRow == kMapMERow && (currentColumn == 3 || currentColumn == 4)) {
        // The page the next accept maps from follows the pop-up back to its Sources list.
        m_pInputPopup->setDefaultState();
        m_iInputPopupPage = 0;
        m_pInputPopup->hide();
    }
    // The cell being left becomes enabled again, as it lost that flag when it was current. The
    // cells that can never be chosen are left out, or they would become selectable here.
    if (previousRow >= 0 && previousColumn > 0 && !(previousRow == kMapMERow && previousColumn >= 3) &&
        previousColumn != 2 && previousColumn != 4)
        table->item(previousRow, previousColumn)->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    if (currentRow != previousRow || m_bShift) {
        m_iInputRow = currentRow;
        // Row 2 is position 14 with shift and 3 without it.
        m_iButtonPosition = m_bShift ? currentRow + 12 : currentRow + 1;
        const int number = buttonNumberOfPosition(m_iButtonPosition);
        m_pInputPopup->updateButtonDisplay(number);
        m_properties.at(0)->setValue(number);
        setUpKnobsToolBar();
    }
    if (currentColumn != previousColumn) {
        // On the M/E row a key-fill column falls back to column 1, since that row has no key fill.
        if (currentRow == kMapMERow)
            m_iInputColumn = currentColumn == 2 ? 2 : 1;
        else if (currentColumn >= 1 && currentColumn <= 4)
            m_iInputColumn = currentColumn;
        setSelectPopupTitle();
    }
    if (currentColumn > 0 && currentColumn != 2 && currentColumn != 4 &&
        !(currentRow == kMapMERow && currentColumn >= 3))
        table->item(currentRow, currentColumn)->setFlags(Qt::ItemIsSelectable);
    // The cell change this makes comes back here, so the new current cell takes the flags above too.
    if (m_iInputColumn > 0 && (currentRow != m_iInputRow || currentColumn != m_iInputColumn))
        table->setCurrentCell(m_iInputRow, m_iInputColumn);
    // This comes last because the visibility of Map and Un-map depends on the row and column
    // settled above.
    setUpHorizontalToolBar();
}

// The knob has two steps, 1 for Source/Cut in column 1 and 2 for the key fill in column 3; the
// zero-wide columns are skipped. On the M/E row both steps give column 1.
int SystemMapButtonScreen::knobValueToColumn(int value) const {
    if (m_tables.value(INPUTS)->currentRow() == kMapMERow)
        return 1;
    return value == 2 ? 3 : 1;
}

void SystemMapButtonScreen::selectColumn(int value) {
    m_iLastColumnKnob = value;
    m_iInputColumn = knobValueToColumn(value);
    m_tables.value(INPUTS)->setCurrentCell(m_iInputRow, m_iInputColumn);
    // If the cell was current already, its handler does not run, so the title and the tool bar are
    // brought up to date here.
    setSelectPopupTitle();
    setUpHorizontalToolBar();
}

// Sets both knobs from the selection: the first steps through the 22 positions, the second through
// the two columns.
void SystemMapButtonScreen::setupKnobsToolBarForInputSubmenu() {
    KnobsToolBar* knobs = knobsToolbar();
    if (hButtonBar() != nullptr)
        hButtonBar()->hide();
    setCaptionGroupVisible(true);
    const int number = m_properties.at(0)->value().toInt();
    TouchButton* row = knobs->knobButton(0);
    // The limits are already positions and go to the knob as they are, whereas the value is a
    // button number and needs converting: 71 becomes 22.
    row->setMinimum(m_properties.at(0)->minimum());
    row->setMaximum(m_properties.at(0)->maximum());
    row->setValue(positionOfButtonNumber(number));
    // The on-screen buttons are hidden but the first two stay usable as knobs, which is what
    // setKnobWhenHidden asks for.
    for (int i = 0; i < KnobsToolBar::kKnobCount; ++i)
        knobs->knobButton(i)->hide();
    row->setKnobWhenHidden(true);
    TouchButton* column = knobs->knobButton(1);
    column->setKnobWhenHidden(true);
    const int limit = m_iInputRow == kMapMERow ? 2 : 3;
    if (m_iInputColumn > limit) {
        // The field is lowered before the cell is changed. The cell change can lead back into this
        // method, and by then the test above has to be false, or the two would keep calling each
        // other.
        m_iInputColumn = limit;
        m_tables.value(INPUTS)->setCurrentCell(m_iInputRow, m_iInputColumn);
    }
    column->setMinimum(1);
    column->setMaximum(2);
    if (m_iInputRow == kMapMERow)
        column->setValue(m_iInputColumn > 0 ? m_iInputColumn : 1);
    else
        column->setValue(m_iInputColumn == 3 ? 2 : 1);
    if (m_iLastColumnKnob > 2)
        m_iLastColumnKnob = 2;
    // An open pop-up follows the selected button through this call, also when SHIFT or a knob
    // moved the selection.
    m_pInputPopup->updateButtonDisplay(number);
}

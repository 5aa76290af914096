/*
 * Builds and lays out the page for setting up the outputs of a universal output card, and keeps
 * its controls in line with the output's format and values. createControls must run before
 * doLayout, which places what it made. takeOutputValues stores a channel's numbers as enumeration
 * values, which feed both the buttons and the tool-bar tables. The format methods show process
 * buttons or take them away through withdrawProcessButton. m_iCurrentSubMenu decides which tool
 * bar is offered and whether its buttons are refreshed. The press handlers are empty here.
 */
#include "gui/menus/outputs/UOCSetupBase.h"

#include "foundation/Property.h"
#include "foundation/SBCDataInterface.h"
#include "gui/controls/CRectangle.h"
#include "gui/controls/CardUOCChannelInfo.h"
#include "gui/controls/CustomQTable.h"
#include "gui/controls/HorizontalToolBar.h"
#include "gui/controls/KnobsToolBar.h"
#include "gui/controls/PopUpOutputFormat.h"
#include "gui/controls/UCOutput.h"
#include "gui/kit/AppSettings.h"
#include "gui/kit/Colors.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/ToolBox.h"
#include "gui/kit/TouchButton.h"
#include "gui/kit/Utils.h"
#include "gui/menus/dve/LinkManager.h"
#include "gui/shell/MenuTable.h"
#include "model/OutputFormatValidity.h"

#include <QDebug>
#include <QHeaderView>
#include <QTableWidgetItem>

#include <iterator>

namespace {

// Enumerations other pages register too; whichever page comes first registers them, with the same members.
struct UOCBaseEnumTable {
    const char* name;
    const char* members[6][3]; // name, text, abbreviation
    // Number of filled rows in members, kept by hand. The rows beyond it hold null pointers, so a
    // count set too high would pass null texts to addMember. DeInterlace, for example, fills 2 of
    // the 6 rows.
    int count;
};
// takeOutputValues turns a channel's numbers into members of these enumerations, so the order of
// the rows matters. DVISync serves twice: for the DVI polarity and for the analog sync.
const UOCBaseEnumTable kUOCBaseSharedEnums[] = {
    {"DeInterlace", {{"Adaptive", "Motion\nAdaptive", "Adaptive"}, {"FieldFrame", "Field\nto\nFrame", "Fld>Fm"}}, 2},
    {"DVISync",
     {{"+H+V", "+H+V", "+H+V"}, {"+H-V", "+H-V", "+H-V"}, {"-H+V", "-H+V", "-H+V"}, {"-H-V", "-H-V", "-H-V"}},
     4},
    {"AspectRatio",
     {{"Custom", "Custom", "Custom"},
      {"1:1", "1:1", "1:1"},
      {"3:2", "3:2", "3:2"},
      {"4:3", "4:3", "4:3"},
      {"5:4", "5:4", "5:4"},
      {"16:9", "16:9", "16:9"}},
     6},
};
// Kept out of the shared list because it is built once for the static m_eAnalogTypeEnum, without
// first looking whether the name exists.
const UOCBaseEnumTable kUOCBaseAnalogType = {"AnalogType",
                                             {{"CVBS", "CVBS", "CVBS"},
                                              {"YC", "Y/C", "Y/C"},
                                              {"SOGY", "SOG/Y", "SOG/Y"},
                                              {"CSYNC", "CSync", "CSync"},
                                              {"HVSYNC", "HV Sync", "HV Sync"}},
                                             5};

// Builds one enumeration from its table row by row, giving all members the same colours. Callers
// may drop the returned pointer, as registerEnumerations does.
Enum* uocBaseBuildEnum(const UOCBaseEnumTable& table) {
    // Never destroyed: pages find it by name for the whole run.
    auto* e = new Enum(table.name);
    for (int i = 0; i < table.count; ++i)
        e->addMember(table.members[i][0], table.members[i][1], table.members[i][2], Colors::functionButtonColor,
                     Colors::white);
    return e;
}

const char* const kUOCBaseSubMenus[] = {"Output\nand\nProcess", "Sizing\nand\nScaling", "Color\nCorrect"};
// In these lists a caption's position is its button's tag and its place in the box, which
// constants such as ProcessMotionButton refer to. An empty caption still makes a button, but a
// hidden one, so the places of the others hold.
const char* const kUOCBaseOutputButtons[] = {"Output\nFormat", "Adv.\nOutput\nSetup", "", ""};
const char* const kUOCBaseProcessButtons[] = {"Sharp\nness", "Flicker\nFilter", "De-\nIntrlace",
                                              "Motion\nThres-\nhold"};
// Six entries for a box of three columns and two rows; the last two are hidden placeholders.
const char* const kUOCBaseColorButtons[] = {
    "Bright\nContrast\nGamma", "RGB\nBright", "RGB\nContrast", "Hue\nSat", "", ""};

struct UOCBaseColumn {
    const char* header;
    int width;
};
// The widths add up to the table's width: 34 + 34 + 42 + 96 + 213 + 96 = 515. Change a column and
// kUOCBaseTableWidth together.
const UOCBaseColumn kUOCBaseColumns[] = {{"Slot", 34}, {"Out", 34},     {"Map", 42},
                                         {"Name", 96}, {"Format", 213}, {"Aspect Ratio", 96}};
constexpr int kUOCBaseTableWidth = 515, kUOCBaseTableHeight = 48;

// Page geometry; the panels hang off the status table's bottom and off each other.
constexpr int kUOCBaseLeft = 92, kUOCBaseTableTop = 8;
constexpr int kUOCBasePanelWidth = 338, kUOCBasePanelHeight = 108, kUOCBasePanelGap = 8;
constexpr int kUOCBaseStatusWidth = 126, kUOCBaseStatusHeight = 224, kUOCBaseStatusGap = 16;
constexpr int kUOCBaseSizingWidth = 480, kUOCBaseSizingHeight = 200;
constexpr int kUOCBaseBoxSpacing = 4, kUOCBaseColorSpacing = 8;
// These three rectangles are in the coordinates of the panel that holds the box or drawing, not of
// the page, so they stay right when a panel moves.
const QRect kUOCBasePanelBox{45, 30, 280, 68};
const QRect kUOCBaseColorBox{45, 30, 220, 140};
const QRect kUOCBaseDrawing{38, 28, 50, 186};
constexpr int kUOCBaseSubMenuX = 8, kUOCBaseSubMenuBelowTable = 90, kUOCBaseSubMenuWidth = 68,
              kUOCBaseSubMenuHeight = 212;
constexpr int kUOCBaseOutputBelowTable = 50;
constexpr int kUOCBaseResetWidth = 68, kUOCBaseResetHeight = 36, kUOCBaseResetGap = 5;

// Cast to FrameCard::ConnectorState in setConnectorStatesForFormat, so both numbers must stay in
// step with that enumeration.
constexpr int kUOCBaseConnectorUsable = 3, kUOCBaseConnectorUnusable = 4;

TitleBar* uocBasePanel(QWidget* parent, const char* caption) {
    TitleBar* panel = Utils::createStdPalette(parent);
    panel->setText(QString::fromLatin1(caption));
    return panel;
}

ToolBox* uocBaseBox(QWidget* parent, int columns, int rows, int spacing) {
    auto* box = new ToolBox(parent);
    box->setNoBackground(true);
    box->setSpacingX(spacing);
    box->setSpacingY(spacing);
    box->setColumns(columns);
    box->setRows(rows);
    return box;
}

// A row reads name, label, starting value, minimum, maximum, default, the order in which
// appendKnobs hands them to Property. Gamma starts at 1.0, runs from 0.3 to 3.0 and has 1.0 as its
// default. In these tables the starting value equals the default in every row.
const UOCSetupBase::KnobRow kUOCBaseColorKnobs[] = {
    {"Bright", "Bright", 100, 25, 150, 100},
    {"Contrast", "Contrast", 100, 25, 150, 100},
    {"Gamma", "Gamma", 1.0, 0.3, 3.0, 1.0},
    {"RBrightness", "Red\nBright", 100, 25, 150, 100},
    {"GBrightness", "Green\nBright", 100, 25, 150, 100},
    {"BBrightness", "Blue\nBright", 100, 25, 150, 100},
    {"RContrast", "Red\nContrast", 100, 25, 150, 100},
    {"GContrast", "Green\nContrast", 100, 25, 150, 100},
    {"BContrast", "Blue\nContrast", 100, 25, 150, 100},
    {"Hue", "Hue", 0, -90, 90, 0},
    {"Sat", "Sat", 100, 0, 125, 100},
};
const UOCSetupBase::KnobRow kUOCBaseProcessKnobs[] = {
    {"Sharpness", "Sharp-\nness", 0, -10, 10, 0},
    {"Flicker", "Flicker\nFilter", 12, 0, 20, 12},
    {"Motion", "Thres-\nhold", 15, 0, 15, 15},
};

} // namespace

// Makes a toggle with auto-check off whose click is set to carry the check state. It is added to
// the box even with an empty caption and then hidden. It stands outside the unnamed namespace, so
// its name must be unique in the whole program.
TouchButton* uocBaseToggle(ToolBox* box, const char* caption, int tag) {
    TouchButton* button = Utils::createStdButton(QString::fromLatin1(caption), tag, nullptr);
    button->setAutoCheck(false);
    button->setClickSendsCheckState(true);
    box->addButton(button, false);
    button->setVisible(caption[0] != '\0');
    return button;
}

// Built during static initialisation, so the name is there by the time a page is constructed.
// registerEnumerations therefore has no entry for it.
Enum* const UOCSetupBase::m_eAnalogTypeEnum = uocBaseBuildEnum(kUOCBaseAnalogType);

// Runs for each page constructed. A name that is already registered is skipped, so earlier values
// keep the enumeration they were made with.
void UOCSetupBase::registerEnumerations() {
    for (const UOCBaseEnumTable& table : kUOCBaseSharedEnums)
        if (!Enum::all().contains(QString::fromLatin1(table.name)))
            uocBaseBuildEnum(table);
}

UOCSetupBase::UOCSetupBase(QWidget* parent) : MenuScreen(parent) {
    // Must come first, since the values below refer to their enumerations by name.
    registerEnumerations();
    m_evAspectRatio = EnumValue(QStringLiteral("AspectRatio"), 0);
    m_evDeInterlace = EnumValue(QStringLiteral("DeInterlace"), 0);
    m_evDVISync = EnumValue(QStringLiteral("DVISync"), 0);
    m_evAnalogType = EnumValue(QStringLiteral("AnalogType"), 0);
    m_evAnalogSync = EnumValue(QStringLiteral("DVISync"), 0);
    title = QStringLiteral(" ");
    setObjectName(QStringLiteral("UOCSetupBase"));
}

UOCSetupBase::~UOCSetupBase() {
    // The pickers live on the page's parent; everything else is a child of the page and goes with it.
    delete m_pFormatPopup;
}

void UOCSetupBase::createControls() {
    MenuScreen::createControls();
    // The format list is a child of the page's parent, so the page's own edges do not clip it; a
    // page without a parent holds it itself. Deleting it in the destructor works in both cases,
    // because a deleted QObject leaves its parent's list of children.
    QWidget* popupParent = parentWidget() != nullptr ? parentWidget() : this;
    m_pFormatPopup = new PopUpOutputFormat(popupParent, QSize());
    m_pFormatPopup->hide();
    // The format list opens over the knob bar's place.
    if (KnobsToolBar* knobs = knobsToolbar())
        knobs->hideUnder(m_pFormatPopup);

    m_pSubMenuBox = uocBaseBox(this, 1, static_cast<int>(std::size(kUOCBaseSubMenus)), kUOCBaseBoxSpacing);
    for (int tag = 0; tag < static_cast<int>(std::size(kUOCBaseSubMenus)); ++tag) {
        TouchButton* button =
            Utils::createMutuallyExclusiveButton(QString::fromLatin1(kUOCBaseSubMenus[tag]), tag, nullptr);
        connect(button, &TouchButton::clicked, this, &UOCSetupBase::onSubMenuButtonClicked);
        m_pSubMenuBox->addButton(button, false);
    }

    m_pOutputPanel = uocBasePanel(this, "Output");
    m_pOutputBox = uocBaseBox(m_pOutputPanel, 4, 1, kUOCBaseBoxSpacing);
    for (int tag = 0; tag < static_cast<int>(std::size(kUOCBaseOutputButtons)); ++tag) {
        TouchButton* button = Utils::createStdButton(QString::fromLatin1(kUOCBaseOutputButtons[tag]), tag, nullptr);
        button->setCheckable(false);
        button->setAutoExclusive(false);
        if (tag == OutputAdvancedButton)
            button->setBackColor(Colors::subMenuButtonColor);
        m_pOutputBox->addButton(button, false);
        // Placeholders are hidden and not connected; they only fill the four columns.
        button->setVisible(kUOCBaseOutputButtons[tag][0] != '\0');
        if (kUOCBaseOutputButtons[tag][0] != '\0')
            connect(button, &TouchButton::clicked, this, &UOCSetupBase::onOutputButtonClicked);
    }

    m_pProcessPanel = uocBasePanel(this, "Processing");
    m_pProcessBox = uocBaseBox(m_pProcessPanel, 4, 1, kUOCBaseBoxSpacing);
    for (int tag = 0; tag < static_cast<int>(std::size(kUOCBaseProcessButtons)); ++tag) {
        // De-interlace is the one process button that is no toggle. It opens a list, and the
        // choice arrives as a value in onProcessButtonValueChanged instead of as a click.
        if (tag != ProcessDeInterlaceButton) {
            connect(uocBaseToggle(m_pProcessBox, kUOCBaseProcessButtons[tag], tag), &TouchButton::clicked, this,
                    &UOCSetupBase::onProcessButtonClicked);
            continue;
        }
        TouchButton* button = Utils::createStdButton(QString::fromLatin1(kUOCBaseProcessButtons[tag]), tag, nullptr);
        button->setCheckable(false);
        button->setAutoExclusive(false);
        button->setBehavior(TouchButton::PopUp);
        // Handed over as a function, so the selection is read when the button asks for it and not
        // when the button is built.
        button->setListOpenedFor([this] { return openedForSelection(); });
        button->setIsValueButton(true);
        button->setValueBackColor(Colors::blue);
        button->setValueTextColor(Colors::white);
        // Set before the connection below, so this starting value does not reach the handler as if
        // the operator had chosen it.
        button->setValue(QVariant(m_evDeInterlace));
        m_pProcessBox->addButton(button, false);
        connect(button, qOverload<QVariant>(&TouchButton::valueChanged), this,
                &UOCSetupBase::onProcessButtonValueChanged);
    }

    m_pOutputStatusPanel = uocBasePanel(this, "Output Status");
    // One drawing per output channel, with the list index equal to the channel.
    // updateUOCConnectorStateForFormat relies on both being there and in this order.
    for (int channel = 0; channel < 2; ++channel) {
        auto* drawing = new UCOutput(m_pOutputStatusPanel, channel);
        drawing->setCardAvailable(true);
        m_outputDrawings.append(drawing);
    }

    // The sizing panel starts at the same corner as the output panel, so the two cannot be seen
    // together. It begins hidden along with the quick adjust panel and the reset button, which
    // leaves the output panels in view.
    m_pSizingPanel = uocBasePanel(this, "Sizing and Scaling");
    m_pSizingPanel->hide();
    m_pQuickAdjustPanel = uocBasePanel(this, "Quick Adjust");
    m_pQuickAdjustPanel->hide();
    m_pResetButton = Utils::createStdButton(QStringLiteral("Reset"), 0, this);
    m_pResetButton->setBackColor(Colors::blue);
    m_pResetButton->setCheckable(false);
    m_pResetButton->setAutoExclusive(false);
    m_pResetButton->hide();
    connect(m_pResetButton, &TouchButton::clicked, this, &UOCSetupBase::onKnobModifierButtonClicked);

    // A child of the sizing panel, so showing the box has no visible effect until that panel is
    // shown as well.
    m_pColorBox = uocBaseBox(m_pSizingPanel, 3, 2, kUOCBaseColorSpacing);
    for (int tag = 0; tag < static_cast<int>(std::size(kUOCBaseColorButtons)); ++tag) {
        TouchButton* button = uocBaseToggle(m_pColorBox, kUOCBaseColorButtons[tag], tag);
        if (kUOCBaseColorButtons[tag][0] != '\0')
            connect(button, &TouchButton::clicked, this, &UOCSetupBase::onColorButtonClicked);
    }
    m_pColorBox->hide();

    m_pTable = new CustomQTable(1, static_cast<int>(std::size(kUOCBaseColumns)), this);
    QStringList headers;
    for (const UOCBaseColumn& column : kUOCBaseColumns)
        headers << QString::fromLatin1(column.header);
    m_pTable->setHorizontalHeaderLabels(headers);
    m_pTable->setHorizHeaderColors(Colors::red, Colors::white);
    m_pTable->setFont(AppSettings::fontValue(QStringLiteral("StandardTable/TableFont")));
    for (int column = 0; column < static_cast<int>(std::size(kUOCBaseColumns)); ++column) {
        m_pTable->setColumnWidth(column, kUOCBaseColumns[column].width);
        // Each cell gets an item now, because a table widget returns null for a cell without one.
        // The table takes ownership of the items.
        m_pTable->setItem(0, column, new QTableWidgetItem());
    }
    m_pTable->setBaseSize(kUOCBaseTableWidth, kUOCBaseTableHeight);
    m_pTable->resize(kUOCBaseTableWidth, kUOCBaseTableHeight);
    m_pTable->verticalHeader()->hide();
    m_pTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The row is selected before selection is switched off: in NoSelection mode selectRow would do
    // nothing. Afterwards a touch can no longer change the selection.
    m_pTable->selectRow(0);
    m_pTable->setSelectionMode(QAbstractItemView::NoSelection);
}

void UOCSetupBase::doLayout() {
    MenuScreen::doLayout();
    // The table is the last control createControls makes, so once it exists the other controls
    // used below without a test exist too.
    if (m_pTable == nullptr)
        return;
    m_pTable->setGeometry(kUOCBaseLeft, kUOCBaseTableTop, kUOCBaseTableWidth, kUOCBaseTableHeight);
    // bottom() in Qt is top plus height minus one, here 8 + 48 - 1 = 55. The submenu box then
    // starts at 55 + 90 = 145 and the output panel at 55 + 50 = 105. That panel ends at 212, which
    // puts the process panel at 220.
    const int tableBottom = m_pTable->geometry().bottom();
    m_pSubMenuBox->setGeometry(kUOCBaseSubMenuX, tableBottom + kUOCBaseSubMenuBelowTable, kUOCBaseSubMenuWidth,
                               kUOCBaseSubMenuHeight);
    m_pOutputPanel->setGeometry(kUOCBaseLeft, tableBottom + kUOCBaseOutputBelowTable, kUOCBasePanelWidth,
                                kUOCBasePanelHeight);
    m_pOutputPanel->lower();
    m_pOutputBox->raise();
    m_pProcessPanel->setGeometry(kUOCBaseLeft, m_pOutputPanel->geometry().bottom() + kUOCBasePanelGap,
                                 kUOCBasePanelWidth, kUOCBasePanelHeight);
    m_pOutputBox->setGeometry(kUOCBasePanelBox);
    m_pProcessBox->setGeometry(kUOCBasePanelBox);
    // right() also counts to the last pixel: 92 + 338 - 1 = 429, so the status panel starts at 429
    // + 16 = 445.
    m_pOutputStatusPanel->setGeometry(m_pOutputPanel->geometry().right() + kUOCBaseStatusGap, m_pOutputPanel->y(),
                                      kUOCBaseStatusWidth, kUOCBaseStatusHeight);
    // Both drawings get the same rectangle, one over the other.
    for (UCOutput* drawing : m_outputDrawings)
        drawing->setGeometry(kUOCBaseDrawing);
    m_pSizingPanel->setGeometry(kUOCBaseLeft, m_pOutputPanel->y(), kUOCBaseSizingWidth, kUOCBaseSizingHeight);
    m_pQuickAdjustPanel->setGeometry(kUOCBaseLeft, m_pSizingPanel->geometry().bottom() + kUOCBasePanelGap,
                                     kUOCBaseSizingWidth, kUOCBasePanelHeight);
    m_pColorBox->setGeometry(kUOCBaseColorBox);
    // The reset button hangs below the knob bar; without a bar it keeps the place it had.
    if (KnobsToolBar* knobs = knobsToolbar())
        m_pResetButton->setGeometry(knobs->x(), knobs->geometry().bottom() + kUOCBaseResetGap, kUOCBaseResetWidth,
                                    kUOCBaseResetHeight);
}

void UOCSetupBase::onShow() {
    MenuScreen::onShow();
}

void UOCSetupBase::onHide() {}

// Picks one of three tables of kToolBarButtons entries; any submenu other than sizing and colour
// gets the output table. The tables are static, so all pages built on this class share them and
// the caller must not free them.
MenuScreen::ButtonData* UOCSetupBase::getHorizToolBarData(int* size) {
    *size = kToolBarButtons;
    // Each table is built on its first request and keeps the enumeration values of that moment; the page writes
    // the current ones into the buttons after applying it.
    if (m_iCurrentSubMenu == SubMenuSizingScaling) {
        static ButtonData sizing[kToolBarButtons] = {
            MenuScreen::hiddenButton(),
            MenuScreen::hiddenButton(),
            MenuScreen::popUpButton("Aspect\nRatio", m_evAspectRatio, false),
            MenuScreen::customAspectToggle(),
            MenuScreen::hiddenButton(),
            MenuScreen::hiddenButton(),
            MenuScreen::hiddenButton(),
            MenuScreen::clickButton("Copy\nAll\nSettings", Colors::functionButtonColor),
            MenuScreen::clickButton("Restore\nDefault\nSettings", Colors::functionButtonColor),
            MenuScreen::clickButton("Back", Colors::subMenuButtonColor),
        };
        return sizing;
    }
    if (m_iCurrentSubMenu == SubMenuColorCorrect) {
        static ButtonData color[kToolBarButtons] = {
            MenuScreen::hiddenButton(),
            MenuScreen::hiddenButton(),
            MenuScreen::hiddenButton(),
            {TouchButton::Click, false, false, true, false, false, QVariant(), "", Colors::empty, Colors::empty,
             Colors::empty, Colors::empty},
            MenuScreen::hiddenButton(),
            MenuScreen::hiddenButton(),
            MenuScreen::hiddenButton(),
            MenuScreen::clickButton("Copy\nAll\nSettings", Colors::functionButtonColor),
            MenuScreen::clickButton("Restore\nDefault\nSettings", Colors::functionButtonColor),
            MenuScreen::clickButton("Back", Colors::subMenuButtonColor),
        };
        return color;
    }
    // The places of the three pop-up buttons must agree with ToolBarDVISync, ToolBarAnalogType and
    // ToolBarAnalogSync, through which the values are written later.
    static ButtonData output[kToolBarButtons] = {
        MenuScreen::hiddenButton(),
        MenuScreen::hiddenButton(),
        MenuScreen::popUpButton("DVI\nSync", m_evDVISync),
        MenuScreen::hiddenButton(),
        MenuScreen::popUpButton("Analog\nType", m_evAnalogType),
        MenuScreen::popUpButton("Analog\nSync", m_evAnalogSync),
        MenuScreen::hiddenButton(),
        MenuScreen::clickButton("Copy\nAll\nSettings", Colors::functionButtonColor),
        MenuScreen::clickButton("Restore\nDefault\nSettings", Colors::functionButtonColor),
        MenuScreen::clickButton("Back", Colors::subMenuButtonColor),
    };
    return output;
}

// Gives null without a tool bar and, through value(), for a place that holds no button, so callers
// need to test one pointer only.
TouchButton* UOCSetupBase::toolBarButton(int index) const {
    HorizontalToolBar* bar = hToolBar();
    return bar != nullptr ? bar->buttons().value(index) : nullptr;
}

TouchButton* UOCSetupBase::processButton(int index) const {
    return m_pProcessBox != nullptr ? m_pProcessBox->buttons().value(index) : nullptr;
}

// Fills the picker with the input formats the card can put out. Row numbers equal places in
// m_compatibleFormats: if the second of three formats is dropped, the third becomes row 1, and
// getCurrentOutputIndex returns 1 for it. The list is cleared first, so without a data interface
// no format is found in it.
void UOCSetupBase::setupOutputFormats() {
    m_compatibleFormats.clear();
    ISBCDataInterface* data = GetDUZData();
    if (data == nullptr || m_pFormatPopup == nullptr)
        return;
    for (const QString& name : data->getInputFormats())
        if (isOutputFormatCompatibleWithUOC(name))
            m_compatibleFormats.append(name);
    // With nothing to offer the picker keeps the rows it had.
    if (m_compatibleFormats.isEmpty())
        return;
    m_pFormatPopup->setTableSize(static_cast<int>(m_compatibleFormats.size()), 1);
    for (int row = 0; row < m_compatibleFormats.size(); ++row) {
        QStringList texts{m_compatibleFormats.at(row)};
        m_pFormatPopup->setRowText(row, &texts);
    }
}

// Returns the picker row of the output's format, or -1 for a null output, a format without a name,
// or a name the list does not hold.
int UOCSetupBase::getCurrentOutputIndex(CardUOCChannelInfo* output) {
    if (output == nullptr)
        return -1;
    const QString name = output->format.FormatGetName();
    return name.isEmpty() ? -1 : static_cast<int>(m_compatibleFormats.indexOf(name));
}

// The three numbers say which connector of the drawing is the HD15, the DVI and the SDI one. The
// HD15 answer depends on the output's sync type as well as on its format.
void UOCSetupBase::setConnectorStatesForFormat(UCOutput* drawing, int hd15, int dvi, int sdi,
                                               CardUOCChannelInfo* output) {
    if (drawing == nullptr || output == nullptr)
        return;
    const QString name = output->format.FormatGetName();
    const auto state = [](bool usable) {
        return static_cast<FrameCard::ConnectorState>(usable ? kUOCBaseConnectorUsable : kUOCBaseConnectorUnusable);
    };
    drawing->setConnectorState(
        hd15, state(isUOCFormatValidForHD15(name, static_cast<eHD15SyncType>(output->iHD15SyncType), output->format)));
    drawing->setConnectorState(dvi, state(isUOCFormatValidForDVI(name)));
    // SDI counts as usable only when both checks agree: the one that takes the format itself and
    // the one that goes by name alone.
    drawing->setConnectorState(sdi,
                               state(isUOCFormatValidForSDI(name, output->format) && isUOCFormatValidForSDI(name)));
}

void UOCSetupBase::updateUOCConnectorStateForFormat(CardUOCChannelInfo* output) {
    if (output == nullptr || m_outputDrawings.size() < 2)
        return;
    // The connectors of the second drawing are numbered in reverse: HD15, DVI and SDI are 0, 1, 2
    // on the first and 5, 4, 3 on the second. Both are set from the same output.
    setConnectorStatesForFormat(m_outputDrawings[0], 0, 1, 2, output);
    setConnectorStatesForFormat(m_outputDrawings[1], 5, 4, 3, output);
}

void UOCSetupBase::setDeInterlaceButtonsAllowed(bool allowed) {
    TouchButton* deinterlace = processButton(ProcessDeInterlaceButton);
    TouchButton* motion = processButton(ProcessMotionButton);
    if (deinterlace == nullptr || motion == nullptr)
        return;
    deinterlace->setEnabled(allowed);
    // The motion button is shown first and then left to setMotionThresholdVisibleState, which
    // takes it away again if the de-interlace value of an interlaced format is 1. When not
    // allowed, de-interlace stays visible but disabled, while motion is withdrawn.
    if (allowed) {
        motion->show();
        setMotionThresholdVisibleState();
    } else {
        withdrawProcessButton(ProcessMotionButton);
    }
}

// Hides the button and unchecks it if it was checked, so that no process stays picked without a
// visible button. processButtonWithdrawn is called last and even if the button was not checked,
// but not if the button does not exist.
void UOCSetupBase::withdrawProcessButton(int index) {
    TouchButton* button = processButton(index);
    if (button == nullptr)
        return;
    button->hide();
    if (button->isChecked())
        button->setChecked(false, true);
    processButtonWithdrawn(index);
}

// Called once a process button is hidden and unchecked; there is nothing further to do here.
void UOCSetupBase::processButtonWithdrawn(int) {}

// Works from the stored flag, so m_bOutputFormatInterlaced must be up to date before the call.
void UOCSetupBase::updateUOCBtnStateForFormat() {
    setDeInterlaceButtonsAllowed(m_bOutputFormatInterlaced);
}

// Does nothing for a format that is not interlaced, so it cannot bring back a button that
// setDeInterlaceButtonsAllowed withdrew. Otherwise value 1 withdraws the threshold button and any
// other value shows it.
void UOCSetupBase::setMotionThresholdVisibleState() {
    TouchButton* motion = processButton(ProcessMotionButton);
    if (!m_bOutputFormatInterlaced || motion == nullptr)
        return;
    if (m_evDeInterlace.value() == 1)
        withdrawProcessButton(ProcessMotionButton);
    else
        motion->show();
}

// Showing the button again does not restore its check: one that was checked when it was withdrawn
// comes back unchecked.
void UOCSetupBase::setupFlickerStateForFormat(bool interlacedOrPsF) {
    if (interlacedOrPsF) {
        if (TouchButton* flicker = processButton(ProcessFlickerButton))
            flicker->show();
    } else {
        withdrawProcessButton(ProcessFlickerButton);
    }
}

void UOCSetupBase::setupAnalogStateForFormat(bool standardDefinition) {
    TouchButton* type = toolBarButton(ToolBarAnalogType);
    if (!Enum::all().contains(QStringLiteral("AnalogType")) || type == nullptr)
        return;
    // Starts from all values enabled, so that going from high definition back to standard
    // definition gives CVBS and YC back.
    type->enableAllEnumValues();
    if (!standardDefinition) {
        // Composite and Y/C carry standard definition only.
        type->setHideDisabledValues(true);
        type->setEnumValueEnabled("CVBS", false);
        type->setEnumValueEnabled("YC", false);
    }
    if (m_iCurrentSubMenu == SubMenuOutputProcess)
        updateAnalogSyncEnumDisplayValue();
}

// Copies the channel's numbers into the page's values and then into the buttons. Returns true only
// if the output submenu is current and its tool-bar buttons were refreshed; false means the values
// are stored and only the de-interlace button was written.
bool UOCSetupBase::takeOutputValues(const CardUOCChannelInfo& output) {
    // An index the enumeration does not have keeps the member shown before.
    const EnumValue deinterlace(QStringLiteral("DeInterlace"), output.iDeinterlace);
    // Example: with two members in DeInterlace, a channel value of 5 is not valid, so the earlier
    // value stays and is what the button is given below.
    if (EnumValue::isValid(deinterlace))
        m_evDeInterlace = deinterlace;
    if (TouchButton* button = processButton(ProcessDeInterlaceButton))
        button->setValue(QVariant(m_evDeInterlace));
    const EnumValue dvi(QStringLiteral("DVISync"), output.iDVISyncPolarity);
    if (EnumValue::isValid(dvi))
        m_evDVISync = dvi;
    const EnumValue analogSync(QStringLiteral("DVISync"), output.iHD15SyncPolarity);
    if (EnumValue::isValid(analogSync))
        m_evAnalogSync = analogSync;
    const EnumValue type(QStringLiteral("AnalogType"), output.iHD15SyncType);
    if (EnumValue::isValid(type))
        m_evAnalogType = type;
    // The DVI and analog buttons are only in the output submenu's tool bar. In the other submenus
    // the stored values wait until that bar is shown.
    if (m_iCurrentSubMenu != SubMenuOutputProcess)
        return false;
    if (TouchButton* button = toolBarButton(ToolBarDVISync))
        button->setValue(QVariant(m_evDVISync));
    if (TouchButton* button = toolBarButton(ToolBarAnalogSync))
        button->setValue(QVariant(m_evAnalogSync));
    updateAnalogSyncEnumDisplayValue();
    return true;
}

// Writes the analog type, not the sync polarity, into the Analog Type button. A value that is not
// valid leaves the button unchanged.
void UOCSetupBase::updateAnalogSyncEnumDisplayValue() {
    TouchButton* type = toolBarButton(ToolBarAnalogType);
    if (type != nullptr && EnumValue::isValid(m_evAnalogType))
        type->setValue(QVariant(m_evAnalogType));
}

// createControls connects its buttons to these slots, so each needs a body even though a press has
// no effect here.
void UOCSetupBase::onSubMenuButtonClicked(bool) {}
void UOCSetupBase::onProcessButtonClicked(bool) {}
void UOCSetupBase::onProcessButtonValueChanged(QVariant) {}
void UOCSetupBase::onOutputButtonClicked(bool) {}
void UOCSetupBase::onColorButtonClicked(bool) {}
void UOCSetupBase::onKnobModifierButtonClicked(bool) {}

void UOCSetupBase::sendWindowPropertyMessage(CMaskWrapperScaled* window, const QString& device, const char* property) {
    LinkManager::SendWindowPropertyMessage(window, device, QString::fromLatin1(property));
}

// Adds new Property objects behind whatever the list already holds. Nothing here deletes them, so
// that falls to whoever owns the list.
void UOCSetupBase::appendKnobs(QList<Property*>& list, const KnobRow* rows, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const KnobRow& r = rows[i];
        list.append(new Property(r.name, r.label, r.value, r.minimum, r.maximum, r.defaultValue));
    }
}

// Adds the eleven colour knobs in table order, so code that picks a knob by position depends on
// the order of the table.
void UOCSetupBase::appendColorKnobs(QList<Property*>& list) {
    appendKnobs(list, kUOCBaseColorKnobs);
}

// True only for a universal output card whose front card state is 2. The tests run from left to
// right, so the data interface is not asked about slot 0, nor about the state of a card of another
// type. Without a data interface the answer is false.
bool UOCSetupBase::outputCardRuns(SlotNumber slot) {
    constexpr int kCardRunning = 2;
    ISBCDataInterface* data = GetDUZData();
    return data != nullptr && slot != 0 && data->getCardType(slot) == MODULE_UNIVERSAL_OUTPUT &&
           static_cast<int>(data->getFrontCardState(slot, MODULE_UNIVERSAL_OUTPUT)) == kCardRunning;
}

// Adds three knobs for four process buttons: de-interlace is chosen from a list and has none.
void UOCSetupBase::appendProcessKnobs(QList<Property*>& list) {
    appendKnobs(list, kUOCBaseProcessKnobs);
}

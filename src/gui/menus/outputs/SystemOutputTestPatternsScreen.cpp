// The output test patterns page: construction, layout, the selection of outputs and widescreen groups, and which
// pattern buttons and connectors the selected output's format allows.
#include "gui/menus/outputs/SystemOutputTestPatternsScreen.h"

#include "foundation/PropertyNames.h"
#include "foundation/SBCDataInterface.h"
#include "foundation/WidescreenSettingsInfo.h"
#include "foundation/XPTTranslation.h"
#include "gui/controls/CardUOCChannelInfo.h"
#include "gui/controls/FrameCard.h"
#include "gui/controls/FrameSlot.h"
#include "gui/controls/HorizontalToolBar.h"
#include "gui/controls/MEC.h"
#include "gui/controls/MVR.h"
#include "gui/controls/UIC.h"
#include "gui/kit/AppSettings.h"
#include "gui/kit/Colors.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/ToolBox.h"
#include "gui/kit/TouchButton.h"
#include "gui/kit/Utils.h"
#include "gui/shell/MenuTable.h"
#include "gui/shell/TouchScreenWindow.h"
#include "model/MultiviewerLayouts.h"
#include "model/OutputFormatValidity.h"

#include <QLabel>
#include <QSet>

namespace {

// One cell of the pattern grid. A cell's index in the table is also its button's index in the tool
// box, so moving a row means moving the button constants of the class with it.
struct TestPatternButtonRow {
    const char* label;
    // The number matched against a record's testPattern. It does not follow the grid order: the
    // fourth cell, 75% Color Bars, carries 7, and 16 x 16 Grid after it carries 4. The value 0 is
    // shared by Off, the hidden cells and Raster Box, so a search by value has to leave the last
    // two out.
    int value;
};
// Grid order, four to a row; empty labels are hidden cells.
constexpr TestPatternButtonRow kTestPatternButtons[SystemOutputTestPatternsScreen::kPatternButtons] = {
    {"H\nRamp", 1},
    {"V\nRamp", 2},
    {"100%\nColor\nBars", 3},
    {"75%\nColor\nBars", 7},
    {"16 x 16\nGrid", 4},
    {"32 x 32\nGrid", 5},
    {"Burst", 6},
    {"50%\nGray", 8},
    {"Gray\nSteps 1", 9},
    {"Gray\nSteps 2", 10},
    {"White", 12},
    {"Black", 13},
    {"SMPTE\nBars", 11},
    {"Wide-\nScreen\nH", 14},
    {"Wide-\nScreen\nV", 15},
    {"Wide-\nScreen\nH + V", 16},
    {"", 0},
    {"", 0},
    {"Off", 0},
    {"Raster\nBox", 0},
};

// Positions in kTestPatternToolBar, compared with the tool bar's buttonIndex() when a button is
// pressed. The hidden entries between them hold the places, so a button moved in the array needs
// its number changed here.
enum TestPatternToolBarIndex { kTestPatternSelectAll = 0, kTestPatternAllOff = 2, kTestPatternBack = 9 };
constexpr int kTestPatternToolBarButtons = 10;

// A press button that may carry a value without showing it.
MenuScreen::ButtonData testPatternFunction(const char* text, QVariant value) {
    return {
        TouchButton::Click,          true,         false, false, false, false, value, text, Colors::blue, Colors::white,
        Colors::functionButtonColor, Colors::white};
}

// Ten entries, one for each tool bar position. The array is not const because
// getHorizToolBarData() hands it out through a plain ButtonData pointer.
MenuScreen::ButtonData kTestPatternToolBar[kTestPatternToolBarButtons] = {
    testPatternFunction("Select\nAll\nOutputs", QVariant()),
    MenuScreen::hiddenButton(),
    testPatternFunction("All\nOff", QVariant(0)),
    MenuScreen::hiddenButton(),
    MenuScreen::hiddenButton(),
    MenuScreen::hiddenButton(),
    MenuScreen::hiddenButton(),
    MenuScreen::hiddenButton(),
    MenuScreen::hiddenButton(),
    {TouchButton::Click, true, false, false, false, false, QVariant(), "Back", Colors::white,
     Colors::subMenuButtonColor, Colors::subMenuButtonColor, Colors::white},
};

// The order matters: selectAlternativeSlot() takes the first slot here with an available card, so
// the M/E card in slot 8 is preferred to the output cards in 11 to 13.
constexpr int kTestPatternSlots[] = {8, 11, 12, 13};
struct TestPatternSlotPlace {
    int slot;
    int left;
    int width;
};
// The slots stand edge to edge: slot 8 spans 6 to 106, slot 11 starts at 106, and slot 13 ends at
// 206 + 50 = 256, which leaves a gap before the pattern box at 320.
constexpr TestPatternSlotPlace kTestPatternSlotPlaces[] = {{8, 6, 100}, {11, 106, 50}, {12, 156, 50}, {13, 206, 50}};
constexpr int kTestPatternBoxLeft = 320, kTestPatternTitleTop = 16, kTestPatternTitleHeight = 16;
constexpr int kTestPatternBoxHeight = 364;
// On the M/E card, connectors 10 and 11 are the external DSK inputs; 9 is the second program output.
constexpr int kTestPatternDskCut = 10, kTestPatternDskFill = 11, kTestPatternSecondPgm = 9;
// Numbers of records per card, keyed from 0: the M/E table runs from 0 to 17, the tables of the
// other cards from 0 to 7.
constexpr int kTestPatternMEOutputs = 18, kTestPatternCardOutputs = 8;

} // namespace

// The records are filled before createControls() connects the window's signals, and the widescreen
// patterns are disabled last because their buttons must exist by then. No output is selected here;
// that is left to the first onShow() or to a card status report.
SystemOutputTestPatternsScreen::SystemOutputTestPatternsScreen(QWidget* parent) : MenuScreen(parent) {
    title = QString::fromLatin1(getMenuScreen(MENU_SYSTEM_OUTPUT_TEST_PATTERNS));
    pagePrompt = QStringLiteral("Select an output (or all outputs), then select the desired test pattern");
    setObjectName(QStringLiteral("SystemOutputTestPatternScreen"));
    firstShow = true;
    m_buttonFont = AppSettings::fontValue(QStringLiteral("TestPatterns/ButtonFont"));
    createDefaultStateMaps();
    createControls();
    disableWidescreenPatterns();
}

SystemOutputTestPatternsScreen::~SystemOutputTestPatternsScreen() = default;

// Gives each output a starting record with pattern 0 and no raster box, which shows as Off. On the
// M/E card, connectors 10 and 11 are inputs, so their records are marked invalid and
// setPatternButtonBoxState() refuses them.
void SystemOutputTestPatternsScreen::createDefaultStateMaps() {
    for (int o = 0; o < kTestPatternMEOutputs; ++o)
        m_meRecords.insert(o, {o != kTestPatternDskCut && o != kTestPatternDskFill, 0, 0});
    // Each of the three output slots has a separate table per card type, so tableFor() can switch
    // tables when another type of card is found in the slot, without mixing their records.
    for (int s = 0; s < 3; ++s) {
        for (int o = 0; o < kTestPatternCardOutputs; ++o) {
            m_auxRecords[s].insert(o, {true, 0, 0});
            m_uocRecords[s].insert(o, {true, 0, 0});
            m_mvrRecords[s].insert(o, {true, 0, 0});
        }
    }
}

MenuScreen::ButtonData* SystemOutputTestPatternsScreen::getHorizToolBarData(int* size) {
    *size = kTestPatternToolBarButtons;
    return kTestPatternToolBar;
}

void SystemOutputTestPatternsScreen::createControls() {
    // Without a touch screen window the page is still built, but it receives no reports of card
    // status or frame values.
    if (auto* window = qobject_cast<TouchScreenWindow*>(DUZUtilities::GetTouchScreenWindowObj())) {
        connect(window, &TouchScreenWindow::signalCardStatusChanged, this,
                &SystemOutputTestPatternsScreen::slotCardStatusChanged);
        connect(window, &TouchScreenWindow::signalSlotFrameValueChanged, this,
                &SystemOutputTestPatternsScreen::slotFrameValueChanged);
        connect(window, &TouchScreenWindow::signalSlotFrameWSValueChanged, this,
                &SystemOutputTestPatternsScreen::slotFrameWSValueChanged);
    }
    // These flags are set before the base class creates its controls, since this page has a tool
    // bar but no knobs, user buttons or button bar.
    hasKnobsToolbar = false;
    hasUserButtons = false;
    hasButtonBar = false;
    MenuScreen::createControls();

    m_pTitleBar = new TitleBar(this);
    m_pTitleBar->setBackgroundBrush(QBrush(Colors::subTitleYellow));
    m_pTitleBar->setText(QStringLiteral("Test Patterns"));
    m_pTitleBar->setFont(AppSettings::fontValue(QStringLiteral("MenuScreen/Title/Font")));
    createPatternControls();

    for (int slot : kTestPatternSlots) {
        // The string form of SLOT() is resolved by name at run time, so renaming
        // onNewConnectorClicked(int) or changing its parameter would still compile but break the
        // connection.
        auto* view = new FrameSlot(this, this, SLOT(onNewConnectorClicked(int)));
        view->topLabel()->setText(QStringLiteral("Slot%1").arg(slot));
        view->setSlotCardAvailable(false);
        view->setSlotNumber(slot);
        view->doSlotCardStatusChanged();
        m_slotViews.insert(static_cast<SlotNumber>(slot), view);
    }
}

// Builds the buttons in table order, five rows of them. The pattern buttons exclude one another,
// while Raster Box is a separate toggle that can be on together with a pattern.
void SystemOutputTestPatternsScreen::createPatternControls() {
    m_pPatternBox = new ToolBox(this);
    m_pPatternBox->setColumns(m_iColumnCount);
    m_pPatternBox->setRows(5);
    m_pPatternBox->setSpacingX(4);
    m_pPatternBox->setSpacingY(4);
    m_pPatternBox->setNoBackground(true);
    for (int i = 0; i < kPatternButtons; ++i) {
        const TestPatternButtonRow& row = kTestPatternButtons[i];
        const QString label = QString::fromLatin1(row.label);
        TouchButton* button = i == kRasterBoxButton ? Utils::createStdButton(label, i, this)
                                                    : Utils::createMutuallyExclusiveButton(label, i, this);
        button->setFont(m_buttonFont);
        button->setInsetX(6.0);
        button->setInsetY(6.0);
        button->setValue(row.value);
        if (i == kRasterBoxButton) {
            // A toggle of its own beside the pattern choice: flat as the pattern buttons, with outer border lines.
            button->setBorderStyle(TouchButton::Flat);
            button->setAutoExclusive(false);
            button->setAutoCheck(false);
            button->setDrawOuterBorderLines(true);
        } else {
            button->setBorderStyle(TouchButton::Flat);
            button->setAutoCheck(true);
        }
        // Buttons with an empty label are added as well and then hidden. Leaving them out would
        // shift the later ones, and patternButton() would return the wrong button for Off and
        // Raster Box.
        m_pPatternBox->addButton(button, false);
        if (label.isEmpty())
            button->hide();
        else if (i == kRasterBoxButton)
            // Only a press sends: the page also sets the check state itself when it shows a record.
            connect(button, &TouchButton::clicked, this, [this, button] { onButtonCheckChanged(button->isChecked()); });
        else
            connect(button, &TouchButton::clicked, this, &SystemOutputTestPatternsScreen::onButtonClicked);
    }
    m_pPatternBox->finishedAddingButtons();
}

void SystemOutputTestPatternsScreen::doLayout() {
    MenuScreen::doLayout();
    // The width grows with the number of columns: four columns give 60 * 4 + 48 = 288. The title
    // bar and the box share it. The box starts at 16 + 16 + 8 - 1 = 39, just below the title.
    const int width = 60 * m_iColumnCount + 48;
    if (m_pTitleBar != nullptr)
        m_pTitleBar->setGeometry(kTestPatternBoxLeft, kTestPatternTitleTop, width, kTestPatternTitleHeight);
    if (m_pPatternBox != nullptr)
        m_pPatternBox->setGeometry(kTestPatternBoxLeft,
                                   kTestPatternTitleTop + kTestPatternTitleHeight + kTestPatternTitleHeight / 2 - 1,
                                   width, kTestPatternBoxHeight);
    const int toolBarHeight = hToolBar() != nullptr ? hToolBar()->height() : 0;
    // The slots fill the height above the tool bar less 8 pixels. For a page 500 high with a tool
    // bar of 60, that is 432, placed from 2 to 434.
    const int slotHeight = height() - toolBarHeight - 8;
    for (const TestPatternSlotPlace& place : kTestPatternSlotPlaces) {
        if (FrameSlot* view = slotView(place.slot))
            view->setGeometry(place.left, 2, place.width, slotHeight);
    }
}

// The default selection is made at the first show only, so coming back to the page keeps the
// output that was selected before.
void SystemOutputTestPatternsScreen::onShow() {
    MenuScreen::onShow();
    if (!firstShow)
        return;
    m_iSelectedSlot = -1;
    m_iSelectedOutput = -1;
    selectAlternativeSlot();
    firstShow = false;
}

void SystemOutputTestPatternsScreen::onHorizToolBarClicked() {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button == nullptr || hToolBar() == nullptr)
        return;
    switch (hToolBar()->buttonIndex(button)) {
    case kTestPatternSelectAll: {
        // Selecting all outputs clears the single selection, so no one record can be shown. The
        // buttons are therefore put to a neutral state: Off checked and the raster box unchecked.
        setAllOutputsSelected();
        if (TouchButton* off = patternButton(kOffButton))
            off->setChecked(true);
        if (TouchButton* raster = patternButton(kRasterBoxButton)) {
            raster->setEnabled(true);
            raster->setChecked(false);
        }
        // setAllOutputsSelected() returns early when all outputs are selected already, so the
        // patterns on offer are brought up to date here for that case too.
        offerPatterns();
        break;
    }
    case kTestPatternAllOff:
        // The raster box and the test pattern are separate properties, so All Off must send a zero
        // for both. The selection on the page is not changed.
        DUZUtilities::FrameSetValue(QStringLiteral("RasterBoxAll"), QString::fromLatin1(prop::TP_OutputRasterBoxAll),
                                    QStringLiteral("0"));
        DUZUtilities::FrameSetValue(QStringLiteral("TestPattern"), QString::fromLatin1(prop::TP_OutputTestPatternAll),
                                    QStringLiteral("0"));
        break;
    case kTestPatternBack:
        DUZUtilities::SetActiveScreen(QString::fromLatin1(getMenuScreen(MENU_SYSTEM)));
        break;
    default:
        break;
    }
}

// Returns null before the box is built and for an index outside the grid, so callers test the
// result.
TouchButton* SystemOutputTestPatternsScreen::patternButton(int index) const {
    if (m_pPatternBox == nullptr)
        return nullptr;
    const QList<TouchButton*> buttons = m_pPatternBox->buttons();
    return index >= 0 && index < buttons.size() ? buttons.at(index) : nullptr;
}

// Without a data interface the answer is MODULE_NONE, which gives no record table for the output
// slots and leads offerPatterns() to disable the widescreen patterns.
ModuleType SystemOutputTestPatternsScreen::cachedCardType(int slot) const {
    ISBCDataInterface* data = GetDUZData();
    return data != nullptr ? data->getCardType(static_cast<SlotNumber>(slot)) : MODULE_NONE;
}

SystemOutputTestPatternsScreen::OutputTable* SystemOutputTestPatternsScreen::tableFor(int slot, ModuleType type) {
    // Shares the lookup of the const overload. The cast only gives back the write access that this
    // non-const object already has.
    return const_cast<OutputTable*>(std::as_const(*this).tableFor(slot, type));
}

const SystemOutputTestPatternsScreen::OutputTable* SystemOutputTestPatternsScreen::tableFor(int slot,
                                                                                            ModuleType type) const {
    // The M/E slot has a single table whatever card type is passed. For the other slots the type
    // picks the table and the slot its index, so slot 12 uses index 1. A slot out of range, or a
    // card type without records, gives null.
    if (slot == kMECardSlot)
        return &m_meRecords;
    if (slot < kFirstOutputSlot || slot > kLastOutputSlot)
        return nullptr;
    const int i = slot - kFirstOutputSlot;
    switch (type) {
    case MODULE_NAC:
        return &m_auxRecords[i];
    case MODULE_UNIVERSAL_OUTPUT:
        return &m_uocRecords[i];
    case MODULE_MULTIVIEWER:
        // Only slot 11's multiviewer outputs are followed.
        return slot == kFirstOutputSlot ? &m_mvrRecords[i] : nullptr;
    default:
        return nullptr;
    }
}

SystemOutputTestPatternsScreen::OutputData SystemOutputTestPatternsScreen::record(int slot, ModuleType type,
                                                                                  int output) const {
    const OutputTable* table = tableFor(slot, type);
    return table != nullptr ? table->value(output) : OutputData{};
}

// Shows one record on the buttons and returns whether a pattern button matched it. An invalid
// record changes nothing. The raster box is set before the search, so it follows the record even
// when no pattern matches.
bool SystemOutputTestPatternsScreen::setPatternButtonBoxState(const OutputData& data) {
    if (!data.valid)
        return false;
    if (TouchButton* raster = patternButton(kRasterBoxButton))
        raster->setChecked(data.rasterBox != 0, false);
    for (int i = 0; i < kRasterBoxButton; ++i) {
        TouchButton* button = patternButton(i);
        // Hidden cells must be skipped because they also carry 0. For a record with pattern 0 the
        // search would otherwise stop at the first hidden cell, index 16, and never reach Off.
        // Raster Box, 0 as well, lies beyond the end of the loop.
        if (button == nullptr || button->isHidden() || kTestPatternButtons[i].label[0] == '\0')
            continue;
        if (kTestPatternButtons[i].value == data.testPattern) {
            button->setChecked(true, false);
            return true;
        }
    }
    return false;
}

void SystemOutputTestPatternsScreen::showSelectedRecord() {
    // A slot below 1 or an output below 0 means no single output is selected, as after Select All
    // Outputs. The buttons then stay as they are.
    if (m_iSelectedSlot < 1 || m_iSelectedOutput < 0)
        return;
    if (const OutputTable* table = tableFor(m_iSelectedSlot, cachedCardType(m_iSelectedSlot)))
        setPatternButtonBoxState(table->value(m_iSelectedOutput));
}

// Enables or disables SMPTE Bars. With uncheckWhenNot the button is also given setChecked(false)
// when the bars are not allowed; the universal output paths ask for this, while the multiviewer
// path only disables the button.
void SystemOutputTestPatternsScreen::setSmpteBarsAllowed(bool allowed, bool uncheckWhenNot) {
    TouchButton* bars = patternButton(kSmpteBarsButton);
    if (bars == nullptr)
        return;
    if (!allowed && uncheckWhenNot)
        bars->setChecked(false);
    bars->setEnabled(allowed);
}

void SystemOutputTestPatternsScreen::enableWidescreenPatterns() {
    // The H, V and H + V buttons are reached by counting three on from the first, so their rows in
    // the table must stay next to each other and in one block.
    for (int i = kFirstWidescreenButton; i < kFirstWidescreenButton + 3; ++i)
        if (TouchButton* button = patternButton(i))
            button->setEnabled(true);
}

void SystemOutputTestPatternsScreen::disableWidescreenPatterns() {
    for (int i = kFirstWidescreenButton; i < kFirstWidescreenButton + 3; ++i) {
        if (TouchButton* button = patternButton(i)) {
            button->setChecked(false);
            button->setEnabled(false);
        }
    }
}

// Which patterns suit what is selected: the widescreen patterns only a widescreen member, SMPTE Bars only an output
// whose format carries them. Every change of the selection, by a touch or by a report, sets them, so that what the
// output selected before was offered does not stay offered for another.
void SystemOutputTestPatternsScreen::offerPatterns() {
    const eMVFormat multiviewer = static_cast<eMVFormat>(m_iMVFormat);
    if (m_bAllOutputsSelected) {
        disableWidescreenPatterns();
        // With all outputs selected there is no single format to go by. When the first output slot
        // holds a multiviewer, its format decides on SMPTE Bars.
        if (cachedCardType(kFirstOutputSlot) == MODULE_MULTIVIEWER)
            setSmpteBarsAllowed(isMVFormatValidForSMPTEBars(multiviewer), false);
        return;
    }
    const bool selected = m_iSelectedSlot >= 1 && m_iSelectedOutput >= 0;
    const ModuleType type = selected ? cachedCardType(m_iSelectedSlot) : MODULE_NONE;
    if (type == MODULE_ME || type == MODULE_NAC) {
        setSmpteBarsAllowed(true, false);
    } else if (type == MODULE_MULTIVIEWER) {
        setSmpteBarsAllowed(isMVFormatValidForSMPTEBars(multiviewer), false);
    } else if (type == MODULE_UNIVERSAL_OUTPUT) {
        ISBCDataInterface* data = GetDUZData();
        // The data interface counts the channels of a card from 1 while the page counts outputs
        // from 0, so output 1 is looked up as channel 2. Without channel information the SMPTE
        // Bars button keeps its state.
        if (CardUOCChannelInfo* channel =
                data != nullptr ? data->getUOCMapPointer(static_cast<SlotNumber>(m_iSelectedSlot),
                                                         static_cast<unsigned char>(m_iSelectedOutput + 1))
                                : nullptr) {
            char name[VIDF_NAME_SIZE] = {};
            channel->format.FormatGetName(name);
            setSmpteBarsAllowed(isUOCFormatValidForSDI(QString::fromLatin1(name)), true);
        }
    }
    if (type == MODULE_UNIVERSAL_OUTPUT && IsPartOfWidescreen(m_iSelectedSlot, m_iSelectedOutput))
        enableWidescreenPatterns();
    else
        disableWidescreenPatterns();
}

// Marks the outputs of each available card and drops the single selection. Universal output and
// multiviewer cards are marked by group, because several connectors there carry the same output;
// the others are marked by connector.
void SystemOutputTestPatternsScreen::setAllOutputsSelected() {
    if (m_bAllOutputsSelected)
        return;
    // Set before offerPatterns() runs below, which reads this flag first to tell a selection of
    // all outputs from a single one.
    m_bAllOutputsSelected = true;
    for (FrameSlot* view : std::as_const(m_slotViews)) {
        FrameCard* card = view->currentCard();
        if (card == nullptr || !view->cardAvailable())
            continue;
        const ModuleType type = card->getModuleType();
        if (type == MODULE_UNIVERSAL_OUTPUT || type == MODULE_MULTIVIEWER)
            card->setSelectAllGroups(true);
        else
            card->setSelectAll(true);
    }
    m_iSelectedSlot = -1;
    m_iSelectedOutput = -1;
    offerPatterns();
}

// Removes the marks from the cards, both those of a selection of all outputs and those of a single
// one. It leaves m_bAllOutputsSelected, m_iSelectedSlot and m_iSelectedOutput alone, so a caller
// that starts a new selection must set them itself.
void SystemOutputTestPatternsScreen::setAllOutputsDeselected() {
    for (FrameSlot* view : std::as_const(m_slotViews)) {
        FrameCard* card = view->currentCard();
        if (card == nullptr || !view->cardAvailable())
            continue;
        const ModuleType type = card->getModuleType();
        if (type == MODULE_UNIVERSAL_OUTPUT || type == MODULE_MULTIVIEWER) {
            card->setSelectAllGroups(false);
            card->setSelectedGroup(-1, nullptr);
        } else {
            card->setSelectAll(false);
            card->setSelectedInput(-1, 0);
        }
    }
}

// Falls back to a default output: the first one of the first available card, or the first aux
// output on an M/E card. Both onShow() and slotCardStatusChanged() use it, so a status report from
// any card replaces the user's selection.
void SystemOutputTestPatternsScreen::selectAlternativeSlot() {
    setAllOutputsDeselected();
    // The default selection is one output: a press must then go to that output, not to all of them.
    m_bAllOutputsSelected = false;
    m_iSelectedSlot = -1;
    FrameSlot* chosen = nullptr;
    for (int slot : kTestPatternSlots) {
        FrameSlot* view = slotView(slot);
        if (view != nullptr && view->cardAvailable()) {
            chosen = view;
            break;
        }
    }
    // With no card available m_iSelectedOutput may keep an older number. That has no effect, as
    // offerPatterns() and showSelectedRecord() both test the slot, now -1, as well.
    if (chosen == nullptr) {
        offerPatterns();
        return;
    }
    m_iSelectedSlot = chosen->slotNumber();
    m_iSelectedOutput = 0;
    FrameCard* card = chosen->currentCard();
    switch (cachedCardType(m_iSelectedSlot)) {
    case MODULE_UNIVERSAL_OUTPUT:
        updateSelectedUOCConnector(static_cast<SlotNumber>(m_iSelectedSlot), 0);
        break;
    case MODULE_MULTIVIEWER:
        if (card != nullptr)
            card->setSelectedGroup(0, nullptr);
        break;
    case MODULE_ME:
        if (auto* me = qobject_cast<MEC*>(card)) {
            // On the M/E card only the aux outputs are displayed, so the selection starts at the
            // first of them and not at output 0.
            me->setAuxOnlyDisplayed(true);
            m_iSelectedOutput = MEC::kFirstAux;
            me->setSelectedInput(m_iSelectedOutput, 0);
        }
        break;
    case MODULE_NAC:
        if (card != nullptr)
            card->setSelectedInput(0, 0);
        break;
    default:
        break;
    }
    // The universal output case has already done this through updateSelectedUOCConnector(); the
    // other card types depend on this call. The record comes after it, so the check marks shown
    // are those of the newly selected output.
    offerPatterns();
    showSelectedRecord();
}

void SystemOutputTestPatternsScreen::onNewConnectorClicked(int iInstance) {
    // iInstance is only a connector number within a card. The slot is found by looking for the
    // view whose current card sent the signal; a sender that belongs to no view is ignored.
    auto* card = qobject_cast<FrameCard*>(sender());
    FrameSlot* view = nullptr;
    for (FrameSlot* candidate : std::as_const(m_slotViews))
        if (card != nullptr && candidate->currentCard() == card)
            view = candidate;
    if (view == nullptr)
        return;
    const int slot = view->slotNumber();
    const ModuleType type = cachedCardType(slot);
    // The ignored connectors return before anything is cleared, so touching one leaves the present
    // selection in place.
    if (iInstance == kTestPatternDskCut || iInstance == kTestPatternDskFill)
        return;
    if (type == MODULE_MULTIVIEWER && iInstance == MVR::kTimeCode)
        return;

    m_bAllOutputsSelected = false;
    setAllOutputsDeselected();
    m_iSelectedSlot = slot;
    // Both program connectors stand for one output, so a touch on connector 9 selects output 0 and
    // shows its record.
    if (slot == kMECardSlot && iInstance == kTestPatternSecondPgm)
        iInstance = 0;
    switch (type) {
    case MODULE_ME:
    case MODULE_NAC:
        m_iSelectedOutput = iInstance;
        card->setSelectedInput(iInstance, 0);
        offerPatterns();
        showSelectedRecord();
        break;
    case MODULE_UNIVERSAL_OUTPUT:
        // Six connectors serve two outputs: 0 to 2 belong to output 0, and 3 to 5 to output 1. A
        // touch on connector 4 thus selects output 1. The multiviewer case below divides its
        // connectors in the same way.
        m_iSelectedOutput = iInstance <= 2 ? 0 : 1;
        updateSelectedUOCConnector(static_cast<SlotNumber>(slot), m_iSelectedOutput);
        showSelectedRecord();
        break;
    case MODULE_MULTIVIEWER:
        m_iSelectedOutput = iInstance <= 2 ? 0 : 1;
        card->setSelectedGroup(m_iSelectedOutput, nullptr);
        offerPatterns();
        showSelectedRecord();
        break;
    case MODULE_NONE:
        break;
    default:
        disableWidescreenPatterns();
        break;
    }
}

// An output counts as part of a widescreen only if it maps to a screen and that screen is in use.
// Without a data interface the answer is false.
bool SystemOutputTestPatternsScreen::IsPartOfWidescreen(int slot, int output) const {
    const eUOScreen screen = TranslateUOCardChannelToWideScreenChannelEnum(static_cast<SlotNumber>(slot), output);
    if (screen == UO_SCREEN_NONE)
        return false;
    ISBCDataInterface* data = GetDUZData();
    return data != nullptr && data->IsScreenInUse(screen);
}

// A widescreen can join outputs of several cards, so selecting one member marks all of its
// screens. Nothing is marked if the output belongs to no widescreen or the group has no
// information.
void SystemOutputTestPatternsScreen::handleUOCWidescreenGroupSelection(SlotNumber slot, int output) {
    ISBCDataInterface* data = GetDUZData();
    if (data == nullptr)
        return;
    const int group = data->GetWidescreenUsingScreen(TranslateUOCardChannelToWideScreenChannelEnum(slot, output));
    if (group < 0)
        return;
    WidescreenSettingsInfo* info = data->GetWideScreenInfo(group);
    if (info == nullptr)
        return;
    QSet<int> screens;
    info->getScreens(screens);
    for (int screen : std::as_const(screens)) {
        SlotNumber memberSlot = static_cast<SlotNumber>(0);
        int memberOutput = -1;
        // The translation fills memberSlot and memberOutput by reference. Members whose slot has
        // no view or no card are passed over, and the rest are still marked.
        TranslateWideScreenChannelEnumToUOCardChannel(static_cast<eUOScreen>(screen), memberSlot, memberOutput);
        FrameSlot* view = slotView(memberSlot);
        if (view != nullptr && view->currentCard() != nullptr)
            view->currentCard()->setGroupSelected(memberOutput, true);
    }
}

// Marks a universal output, or its whole widescreen group. The callers clear the old marks first
// and set m_iSelectedSlot and m_iSelectedOutput beforehand, because offerPatterns() reads those
// members and not the arguments.
void SystemOutputTestPatternsScreen::updateSelectedUOCConnector(SlotNumber slot, int output) {
    if (IsPartOfWidescreen(slot, output)) {
        handleUOCWidescreenGroupSelection(slot, output);
    } else if (FrameSlot* view = slotView(slot); view != nullptr && view->currentCard() != nullptr) {
        view->currentCard()->setSelectedGroup(output, nullptr);
    }
    offerPatterns();
}

// Shows a connector white if it can carry the format of its channel and grey if not, for both
// channels of the card. The format is read from the data interface at each call.
void SystemOutputTestPatternsScreen::updateUOCConnectorStateForFormat(SlotNumber slot) {
    FrameSlot* view = slotView(slot);
    if (view == nullptr || view->currentCard() == nullptr || !view->cardAvailable() ||
        cachedCardType(slot) != MODULE_UNIVERSAL_OUTPUT)
        return;
    ISBCDataInterface* data = GetDUZData();
    FrameCard* card = view->currentCard();
    auto state = [](bool on) { return on ? FrameCard::ConnectorWhite : FrameCard::ConnectorGrey; };
    for (int output = 0; output < 2; ++output) {
        CardUOCChannelInfo* channel = data->getUOCMapPointer(slot, static_cast<unsigned char>(output + 1));
        if (channel == nullptr)
            continue;
        char buffer[VIDF_NAME_SIZE] = {};
        channel->format.FormatGetName(buffer);
        const QString name = QString::fromLatin1(buffer);
        // The second channel has its connectors in reverse order: HD15, DVI and SDI are 0, 1 and 2
        // for output 0, but 5, 4 and 3 for output 1.
        const int hd15 = output == 0 ? 0 : 5, dvi = output == 0 ? 1 : 4, sdi = output == 0 ? 2 : 3;
        card->setConnectorState(hd15, state(isUOCFormatValidForHD15(
                                          name, static_cast<eHD15SyncType>(channel->iHD15SyncType), channel->format)));
        card->setConnectorState(dvi, state(isUOCFormatValidForDVI(name)));
        card->setConnectorState(sdi,
                                state(isUOCFormatValidForSDI(name, channel->format) && isUOCFormatValidForSDI(name)));
        // A change on another output must not alter the SMPTE Bars button, which stands for the
        // selected output, or for all of them when all are selected.
        if ((slot == m_iSelectedSlot && output == m_iSelectedOutput) || m_bAllOutputsSelected)
            setSmpteBarsAllowed(isUOCFormatValidForSDI(name), true);
    }
}

void SystemOutputTestPatternsScreen::updateMVRConnectorStateForFormat(SlotNumber slot) {
    FrameSlot* view = slotView(slot);
    if (view == nullptr || view->currentCard() == nullptr || !view->cardAvailable())
        return;
    // One multiviewer format serves both outputs, so connectors 2 and 3, one in each output's
    // group, get the same state.
    const auto state = isMVFormatValidForSDI(static_cast<eMVFormat>(m_iMVFormat)) ? FrameCard::ConnectorWhite
                                                                                  : FrameCard::ConnectorGrey;
    view->currentCard()->setConnectorState(2, state);
    view->currentCard()->setConnectorState(3, state);
}

void SystemOutputTestPatternsScreen::slotCardStatusChanged(SlotNumber eSlotNum) {
    if (FrameSlot* view = slotView(eSlotNum)) {
        // The view is refreshed before its current card is read, since the card itself may have
        // changed with the status.
        view->doSlotCardStatusChanged();
        const ModuleType type = cachedCardType(eSlotNum);
        if (type == MODULE_UNIVERSAL_OUTPUT && view->currentCard() != nullptr && view->cardAvailable()) {
            if (auto* uic = qobject_cast<UIC*>(view->currentCard()))
                uic->setBNCLabels(m_outputCardLabels);
            updateUOCConnectorStateForFormat(eSlotNum);
        } else if (type == MODULE_MULTIVIEWER) {
            if (auto* mvr = qobject_cast<MVR*>(view->currentCard())) {
                // The time code connector is not shown on this page, in line with
                // onNewConnectorClicked(), which ignores it.
                mvr->m_bShowTimeCode = false;
                mvr->update();
            }
            updateMVRConnectorStateForFormat(eSlotNum);
        }
    }
    selectAlternativeSlot();
}

void SystemOutputTestPatternsScreen::slotFrameWSValueChanged(QString dev, QString propertyName, QString value) {
    Q_UNUSED(dev);
    Q_UNUSED(value);
    // Only the widescreen type and its assigned outputs can change which outputs belong together.
    // The reported value is not used: the membership is read again from the data interface.
    if (propertyName != QLatin1String(prop::WS_TYPE) && propertyName != QLatin1String(prop::WS_ASSIGN_OUTPUTS))
        return;
    // With all outputs selected the slot is -1, so this returns before the marks are cleared and
    // that selection stays.
    if (m_iSelectedSlot < 1 || cachedCardType(m_iSelectedSlot) != MODULE_UNIVERSAL_OUTPUT)
        return;
    // The old marks must go first, since an output that has left the widescreen would otherwise
    // stay marked beside the selected one.
    setAllOutputsDeselected();
    updateSelectedUOCConnector(static_cast<SlotNumber>(m_iSelectedSlot), m_iSelectedOutput);
    showSelectedRecord();
}

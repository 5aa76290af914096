// What the operator does on the Out Setup page with the current output: the tool bar, naming a side, the M/E
// output type, the output rate and the sub-pages.
#include "gui/menus/outputs/SystemAuxSetupScreen.h"

#include "foundation/CtrlBusElement.h"
#include "foundation/PropertyNames.h"
#include "foundation/SBCDataInterface.h"
#include "foundation/XPTTranslation.h"
#include "gui/controls/CustomQTable.h"
#include "gui/controls/HorizontalToolBar.h"
#include "gui/controls/PopUpOutputFormat.h"
#include "gui/controls/VirtualKeyboard.h"
#include "gui/kit/Colors.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/outputs/SystemAuxUOCScreen.h"
#include "gui/shell/messages/MessageWindow.h"

#include <utility>

namespace {

// Each value is a button's place in the table of getHorizToolBarData and also the tag the click
// handlers compare against, so the order here and the order of the entries in that table have to
// change together. The last value is the number of buttons.
enum AuxSetupToolButton {
    kAuxMapToPanel = 0,
    kAuxMapToMenu = 1,
    kAuxName = 2,
    kAuxUnassign = 3,
    kAuxRate = 4,
    kAuxType = 5,
    kAuxInfo = 6,
    kAuxPanels = 7,
    kAuxSetup = 8,
    kAuxBack = 9,
    kAuxSetupToolButtons = 10
};

// The panel-mapping entries; this configuration offers no mapping, so they stay hidden.
constexpr int kAuxSetupHiddenButtons[] = {kAuxMapToPanel, kAuxMapToMenu, kAuxUnassign, kAuxInfo, kAuxPanels};

// The rates offered, each with the output-format code sent for it.
struct AuxSetupRate {
    const char* name;
    int code;
};
// A rate's place in this array is its row in the rate pop-up: setupOutputFormat lists the names in
// this order, and onMessageWindowButtonClick takes the code from the accepted row. Row 2, for
// example, reads "1920x1080p @50" and sends 20.
constexpr AuxSetupRate kAuxSetupRates[] = {
    {"1280x720p @50", 12},     {"1280x720p @59.94", 10}, {"1920x1080p @50", 20},
    {"1920x1080p @59.94", 18}, {"OrvelLink @50", 30},    {"OrvelLink @59.94", 28},
};
constexpr int kAuxSetupRateCount = static_cast<int>(std::size(kAuxSetupRates));

constexpr int kAuxSetupNameLimit = 8;
constexpr int kAuxSetupMEOutputCount = 6;

} // namespace

MenuScreen::ButtonData* SystemAuxSetupScreen::getHorizToolBarData(int* size) {
    // The table is static, so it is built once, on the first call, and each later call hands out
    // the same array. The list of types in the Type entry is the one m_mixerTypeValue gave at that
    // moment. The caller must not free the array.
    static ButtonData table[kAuxSetupToolButtons] = {
        MenuScreen::clickButton("Map\nAux to\nPanel", Colors::functionButtonColor),
        MenuScreen::clickButton("Map\nAux to\nMenu", Colors::functionButtonColor),
        MenuScreen::clickButton("Aux\nName", Colors::functionButtonColor),
        MenuScreen::clickButton("Unassign\nAux", Colors::functionButtonColor),
        MenuScreen::clickButton("M/E\nFormat/\nRate", Colors::functionButtonColor),
        {TouchButton::PopUp, true, true, false, false, false, QVariant::fromValue(QStringList(m_mixerTypeValue)),
         "Type", Colors::darkBlue, Colors::white, Colors::functionButtonColor, Colors::white},
        MenuScreen::clickButton("Info", Colors::functionButtonColor),
        MenuScreen::clickButton("Setup\nAux\nPanels", Colors::subMenuButtonColor),
        MenuScreen::clickButton("Setup", Colors::subMenuButtonColor),
        MenuScreen::clickButton("Back", Colors::subMenuButtonColor),
    };
    *size = kAuxSetupToolButtons;
    return table;
}

// Fits the buttons to the current output, and can be run again whenever that output changes. It
// also leaves m_bToolBarStateWidescreen behind, which the Setup click reads to choose the page it
// opens.
void SystemAuxSetupScreen::setupHorizontalToolbar() {
    if (hToolBar() == nullptr)
        return;
    // The positions used below index this list directly, so a bar with fewer buttons than the enum
    // counts has to be left alone.
    const QList<TouchButton*> buttons = hToolBar()->buttons();
    if (buttons.size() < kAuxSetupToolButtons)
        return;
    for (int hidden : kAuxSetupHiddenButtons)
        buttons.at(hidden)->setVisible(false);

    TouchButton* setup = buttons.at(kAuxSetup);
    const QString setupText = QStringLiteral("Setup");
    // isUOCWidescreen fills this in, but just its yes or no answer counts here. The Setup click
    // looks the widescreen number up again for itself.
    int ws = -1;
    if (m_eCurrentModule == MODULE_UNIVERSAL_OUTPUT) {
        setup->setEnabled(true);
        if (isUOCWidescreen(ws)) {
            if (!setup->text().contains(QLatin1String("Wide-")))
                setup->setText(QStringLiteral("Wide-\nscreen\nSetup"));
            m_bToolBarStateWidescreen = true;
        } else {
            if (setup->text() != setupText)
                setup->setText(setupText);
            m_bToolBarStateWidescreen = false;
        }
    } else {
        // The text and the widescreen flag change together in this method, so a button that
        // already reads "Setup" has its flag down. Setup stays disabled here because a setup page
        // is offered just for universal output cards.
        if (setup->text() != setupText) {
            setup->setText(setupText);
            m_bToolBarStateWidescreen = false;
        }
        setup->setEnabled(false);
    }

    TouchButton* type = buttons.at(kAuxType);
    type->setVisible(true);
    type->setEnabled(true);
    type->setText(QStringLiteral("M/E Out\nType"));
}

// Depends on sender(), so it has to be reached through a button's signal; called directly it finds
// no button and does nothing. Rate and Back work without a listed output, as neither acts on one.
void SystemAuxSetupScreen::onHorizToolBarClicked() {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button == nullptr)
        return;
    const int position = button->tag().toInt();
    // Only an output with a row is acted on: the table shows what the operator is naming or setting up.
    if (currentOutputRow() < 0 && position != kAuxRate && position != kAuxBack)
        return;
    switch (position) {
    case kAuxName: {
        if (!isTableColumnSelectable(m_pTable->currentColumn()))
            return;
        // Any column right of the divider names the preview side, the others the program side:
        // column 6 gives ColPvwName and column 3 gives ColPgmName. The hidden map columns fall in
        // with the name beside them.
        const int column = m_pTable->currentColumn() > ColDivider ? ColPvwName : ColPgmName;
        VirtualKeyboard* keyboard = VirtualKeyboard::instance();
        keyboard->textDisplay()->setText(outputNameShown(column));
        keyboard->setCapsOnly(false);
        const bool pgmSide = column == ColPgmName;
        // What is being named is recorded now, because the selection can move while the keyboard
        // is open. onKeyboardDataReady works from this record and not from whatever is selected
        // when the text arrives.
        const NamedOutput named{m_eCurrentSlot, m_iCurrentOutputIndex, outputNamedOnSide(pgmSide), pgmSide};
        m_namedOutput = named;
        // The output's name on its side as its row shows it; the output gone (its card stopped), another one
        // selected, the other side selected, this side no longer named (no preview name) or naming another output
        // (a change of pairing), the page no longer shows it.
        keyboard->setOpenedFor(OpenedFor(QStringLiteral("%1 %2|%3")
                                             .arg(static_cast<int>(named.slot))
                                             .arg(named.output)
                                             .arg(QLatin1String(named.pgmSide ? prop::AUX_OutCardName
                                                                              : prop::AUX_OutCardPvwName)),
                                         [this, named, column]() -> std::optional<QVariant> {
                                             if (!showsNamedOutput(named))
                                                 return std::nullopt;
                                             return QVariant(outputNameShown(column));
                                         }));
        // The object name goes along as the owner of the text, and onKeyboardDataReady drops text
        // that comes back under another owner. The record and the opened-for check are set before
        // this, so they are in place once the keyboard shows.
        keyboard->setTitleAndShow(QStringLiteral("Name for Selected Aux"), objectName(), kAuxSetupNameLimit, true);
        break;
    }
    case kAuxRate: {
        // The index serves as a row of the rate list here. One at or past the end of the list
        // selects nothing, and the pop-up opens all the same.
        const int row = getCurrentOutputIndex();
        if (row < m_pFormatPopup->rowCount())
            m_pFormatPopup->selectRow(row, false);
        m_pFormatPopup->show();
        break;
    }
    case kAuxSetup:
        // The flag comes from the last run of setupHorizontalToolbar, so the tool bar has to be
        // brought up to date after a change of output, before Setup is pressed. Otherwise the
        // click would follow the previous output's state.
        if (m_bToolBarStateWidescreen) {
            ISBCDataInterface* data = GetDUZData();
            const int ws = data != nullptr
                               ? data->GetWidescreenUsingScreen(TranslateUOCardChannelToWideScreenChannelEnum(
                                     m_eCurrentSlot, m_iCurrentOutputIndex))
                               : -1;
            // A negative number, which is also the result without a data interface, opens no page.
            // Otherwise the widescreen's number is passed to the sub-page as its one argument.
            if (ws >= 0) {
                const QStringList arguments{QString::number(ws)};
                DUZUtilities::ShowMenu(QString::fromLatin1(getMenuScreen(MENU_SYSTEM_WIDESCREEN_SUB_SETUP)),
                                       &arguments);
            }
        } else {
            // The sub-page is told its slot, output and module first, and after that its title is
            // read and the page shown.
            m_pUOCScreen->initializeMenu(m_eCurrentSlot, m_iCurrentOutputIndex, m_eCurrentModule);
            DUZUtilities::ShowMenu(m_pUOCScreen->getTitle(), nullptr);
        }
        break;
    case kAuxBack:
        DUZUtilities::ShowMenu(QString::fromLatin1(getMenuScreen(MENU_SYSTEM)), nullptr);
        break;
    default:
        break;
    }
}

// Reads the selected row, whatever the column asked for. With no row selected, or an empty cell
// without an item, the result is an empty string.
QString SystemAuxSetupScreen::outputNameShown(int column) const {
    const QTableWidgetItem* item = m_pTable->item(m_pTable->currentRow(), column);
    return item != nullptr ? item->text() : QString();
}

// Turns the row's index, from 0, into the number of the output named, from 1. For index 1 the
// program side gives 2; the preview side gives 1 in a Mixer pair (1 + 1 - 1) and 2 otherwise.
int SystemAuxSetupScreen::outputNamedOnSide(bool pgmSide) const {
    // A Mixer pair's second row shows the pair's preview, which is the first output's.
    return m_iCurrentOutputIndex + 1 - (!pgmSide && isNACOrMEMixer() ? 1 : 0);
}

// Checks a recorded name against the page as it is now. It is asked while the keyboard is open,
// through the opened-for callback, and once more when the text arrives, so both follow the same
// rule.
bool SystemAuxSetupScreen::showsNamedOutput(const NamedOutput& named) const {
    const int column = m_pTable->currentColumn();
    // A card pulled leaves its rows until the page is built again: the output goes with its card all the same.
    constexpr int kCardRunning = 2;
    ISBCDataInterface* data = GetDUZData();
    const bool cardRuns = data != nullptr && data->getCardType(named.slot) == m_eCurrentModule &&
                          static_cast<int>(data->getFrontCardState(named.slot, m_eCurrentModule)) == kCardRunning;
    // The output number is worked out again and not just compared by index, which catches a change
    // of pairing. A preview name recorded from index 1 of a Mixer pair is output 1; once the pair
    // is split the same cell names output 2, and the record no longer holds.
    return cardRuns && currentOutputRow() >= 0 && named.slot == m_eCurrentSlot && named.index == m_iCurrentOutputIndex &&
           named.pgmSide == (column <= ColDivider) && isTableColumnSelectable(column) &&
           named.output == outputNamedOnSide(named.pgmSide);
}

void SystemAuxSetupScreen::onKeyboardDataReady(QString owner, QString text) {
    if (owner != objectName())
        return;
    // The record is emptied before anything is checked, so one opening of the keyboard sends at
    // most one name. Text that arrives without a record is dropped.
    const std::optional<NamedOutput> named = std::exchange(m_namedOutput, std::nullopt);
    if (!named || !showsNamedOutput(*named))
        return;
    ISBCDataInterface* data = GetDUZData();
    // The device is built from the recorded output, not from the current index: in a Mixer pair, a
    // preview name typed on the second row has to go to the first output. Without a data interface
    // the string stays empty and nothing is sent.
    const QString device = data != nullptr ? data->translateOutputToDeviceString(m_eCurrentModule, m_eCurrentSlot,
                                                                                named->output)
                                           : QString();
    if (device.isEmpty())
        return;
    setFrameValue(device, QLatin1String(named->pgmSide ? prop::AUX_OutCardName : prop::AUX_OutCardPvwName),
                  QVariant(text), false);
}

// Chooses which types the Type button offers; the row passed in plays no part. Everything is
// enabled first, since doing that last would undo the two values switched off below. Those are
// matched by text, so they must be spelled as in the type enum.
void SystemAuxSetupScreen::updateMixerPopup(int) {
    if (hToolBar() == nullptr || hToolBar()->buttons().size() <= kAuxType)
        return;
    TouchButton* type = hToolBar()->buttons().at(kAuxType);
    type->enableAllEnumValues();
    type->setHideDisabledValues(true);
    type->setEnumValueEnabled("Standard", false);
    type->setEnumValueEnabled("Mixer-PGM", false);
}

// Brings the Type button in line with the cache. The row just tells whether an output is listed;
// the type is read from entry 0 of the M/E outputs whichever output is selected, as one type is
// set for all of them.
void SystemAuxSetupScreen::updateMixerValue(int row) {
    if (row < 0 || m_eCurrentModule == MODULE_NONE || hToolBar() == nullptr || hToolBar()->buttons().size() <= kAuxType)
        return;
    ISBCDataInterface* data = GetDUZData();
    const AuxOutputInfo* me = data != nullptr ? data->getAUXMEPointer(0) : nullptr;
    const int type = me != nullptr ? me->iMixerType : 0;
    // A type outside the enum, or the unlabelled one, leaves the button showing its last value.
    // Without cache data the type counts as 0.
    if (type == AUX_MIXER_UNLABELLED || type < 0 || type >= m_eMixerTypeEnum->getMemberCount())
        return;
    m_mixerTypeValue.setValue(type);
    hToolBar()->buttons().at(kAuxType)->setValue(type);
}

// The type goes out under each M/E output's connector, the frame reports it under the output alone: no report answers
// a type the frame never took, and the button shows the cache's type again when the frame is ready or the link is back.
void SystemAuxSetupScreen::takeControllerState() {
    updateMixerValue(currentOutputRow());
}

void SystemAuxSetupScreen::onHorizToolBarValueChanged(QVariant value) {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button == nullptr || button->tag().toInt() != kAuxType || !EnumValue::isValid(value))
        return;
    const int type = EnumValue(value.toStringList()).value();
    // The table is disabled while the changes go out and enabled again on the last line. A return
    // added in between would leave it disabled.
    m_pTable->setEnabled(false);
    // The clears for the selected output are sent ahead of the new type. The other types keep the
    // aux maps as they are.
    if (type == AUX_MIXER_MIXER || type == AUX_MIXER_MIXER_PGM)
        doPgmMixerTypeChangeCleanup(type);
    ISBCDataInterface* data = GetDUZData();
    // All six M/E outputs get the type, not just the selected one. Outputs are numbered from 1
    // here; without a data interface the device is written out by hand, "0 8 3 1" for the third.
    for (int n = 1; n <= kAuxSetupMEOutputCount; ++n) {
        const QString device = data != nullptr ? data->translateOutputToDeviceString(MODULE_ME, kMECardSlot, n)
                                               : QStringLiteral("0 8 %1 1").arg(n);
        setFrameValue(device, QLatin1String(prop::AUX_OutMixerType), QVariant(type), false);
    }
    // Sent once, after the last of the six types, and not once for each output.
    setFrameValue(QStringLiteral(" "), QLatin1String(prop::RST_VX2), QVariant(0), false);
    m_pTable->setEnabled(true);
}

// Clears what is mapped to the program and preview sides of the current output. The type is tested
// here as well as by the caller, so a direct call with another type, or with an output card
// selected, sends nothing.
void SystemAuxSetupScreen::doPgmMixerTypeChangeCleanup(int type) {
    if ((m_eCurrentModule != MODULE_ME && m_eCurrentModule != MODULE_NAC) ||
        (type != AUX_MIXER_MIXER && type != AUX_MIXER_MIXER_PGM))
        return;
    ISBCDataInterface* data = GetDUZData();
    if (data == nullptr)
        return;
    const int p = m_iCurrentOutputIndex + 1;
    unsigned short count = 0;
    // arg() fills the lowest numbered marker first, so %2, %3 and %4 take slot, module and output
    // in that order. With the prefix added below, output 3 in slot 8 gives "1|8|", the module
    // number and "|3".
    const QString fields =
        QStringLiteral("%2|%3|%4").arg(static_cast<int>(m_eCurrentSlot)).arg(m_eCurrentModule).arg(p);
    // A negative index means no aux was found for that side, and no clear is sent for it. The
    // leading 1 stands for the program side, and the leading 2 below for the preview side.
    if (data->getAUXIndex(m_eCurrentModule, m_eCurrentSlot, static_cast<unsigned>(p), &count) >= 0)
        setFrameValue(QString(), QLatin1String(prop::AUX_ClearAll), QVariant(QStringLiteral("1|") + fields), false);
    if (data->getAUXPVWIndex(m_eCurrentModule, m_eCurrentSlot, static_cast<unsigned>(p), &count) >= 0)
        setFrameValue(QString(), QLatin1String(prop::AUX_ClearAll), QVariant(QStringLiteral("2|") + fields), false);
}

// Fills the rate pop-up and m_rateList in the same order, so a row number fits both. The list is
// cleared first, as a second call would otherwise append the rates again and move them away from
// their rows.
void SystemAuxSetupScreen::setupOutputFormat() {
    m_rateList.clear();
    for (const AuxSetupRate& rate : kAuxSetupRates)
        m_rateList.append(QString::fromLatin1(rate.name));
    m_pFormatPopup->setTitle(QStringLiteral("Select the desired output\nrate from the list"));
    m_pFormatPopup->setTableSize(kAuxSetupRateCount, 1);
    for (int row = 0; row < kAuxSetupRateCount; ++row) {
        QStringList texts{m_rateList.at(row)};
        m_pFormatPopup->setRowText(row, &texts);
    }
}

void SystemAuxSetupScreen::onFormatAcceptButtonClicked(QVariant row) {
    // The row is kept in a member because the answer to the question comes later, through the
    // callback. Accepting a rate in the list sends nothing by itself.
    m_iChosenRateRow = row.toInt();
    const QString rate = m_rateList.value(m_iChosenRateRow);
    // Unanswered, it is Cancel: nothing is set.
    if (MessageWindow* popup = putUpMessage(
            QStringLiteral("Press <b>Set Rate</b> to change the output rate to:<br><br><b>") + rate +
                QStringLiteral("</b><br><br>This action will reset<b> all input/output settings to their default "
                               "values.</b><br><br>Press <b>Cancel</b> to cancel the procedure safely, without<br>"
                               "changing the system's output rate."),
            QStringLiteral("<B>Set Rate</B>"), eSeverityCautionYesNo, false,
            [this](eMessageWindowButton answer) { onMessageWindowButtonClick(answer); })) {
        // The action button becomes Cancel and the left one sets the rate, in place of the
        // message's usual texts. When no message could be put up there is nothing to label, and no
        // rate is set.
        popup->setActionButtonText(QStringLiteral("Cancel"));
        popup->setLeftButtonText(QStringLiteral("Set\nOutput\nRate"));
    }
}

void SystemAuxSetupScreen::onMessageWindowButtonClick(eMessageWindowButton button) {
    // The stored row is checked here because it indexes the rate array directly. Any answer but
    // Yes leaves the rate alone.
    if (button == eMsgButtonYes && m_iChosenRateRow >= 0 && m_iChosenRateRow < kAuxSetupRateCount) {
        // The format goes out before the RST_VX2 that follows it. Row 3, for example, sends code
        // 18.
        setFrameValue(QStringLiteral("1"), QLatin1String(prop::OS_Format),
                      QVariant(kAuxSetupRates[m_iChosenRateRow].code), false);
        setFrameValue(QStringLiteral("0"), QLatin1String(prop::RST_VX2), QVariant(QStringLiteral("0")), false);
    }
}

// Gives the text of a program map cell: the aux number counted from 1, with "+" when more than one
// aux is found. Position 4 with a count of 2 reads "5+", and with a count of 1 just "5".
QString SystemAuxSetupScreen::getPgmMapString(ModuleType module, SlotNumber slot, int index) const {
    ISBCDataInterface* data = GetDUZData();
    if (data == nullptr || index < 0)
        return {};
    unsigned short count = 0;
    const int pos = data->getAUXIndex(module, slot, static_cast<unsigned>(index), &count);
    const CtrlAuxOutElement* element = pos >= 0 ? data->getAUXOutputPointer(static_cast<unsigned char>(pos)) : nullptr;
    // The position alone is not enough: the element found must be a program one, or the cell stays
    // empty.
    if (element == nullptr || element->GetOutType() != AUX_OUT_PGM)
        return {};
    return QString::number(pos + 1) + (count > 1 ? QStringLiteral("+") : QString());
}

// The preview counterpart of getPgmMapString: it searches by the preview index and accepts just a
// preview element, with the same numbering and "+".
QString SystemAuxSetupScreen::getPvwMapString(ModuleType module, SlotNumber slot, int index) const {
    ISBCDataInterface* data = GetDUZData();
    if (data == nullptr || index < 0)
        return {};
    unsigned short count = 0;
    const int pos = data->getAUXPVWIndex(module, slot, static_cast<unsigned>(index), &count);
    const CtrlAuxOutElement* element = pos >= 0 ? data->getAUXOutputPointer(static_cast<unsigned char>(pos)) : nullptr;
    if (element == nullptr || element->GetOutType() != AUX_OUT_PVW)
        return {};
    return QString::number(pos + 1) + (count > 1 ? QStringLiteral("+") : QString());
}

// Ends a mapping in progress and takes down this page's message; sendCancel decides whether the
// frame is told as well. While another page is active nothing changes, not even m_bMapToPanel.
void SystemAuxSetupScreen::HideMapToPopup(bool sendCancel) {
    if (MenuScreen::_activeMenuScreen != this)
        return;
    m_bMapToPanel = false;
    if (sendCancel)
        setFrameValue(QString(), QLatin1String(prop::AUX_OutCancelMapBtn), QVariant(QString()), false);
    takeDownOwnMessage();
}

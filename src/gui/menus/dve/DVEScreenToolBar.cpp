// The DVE menu outside its sub-menus: the three tool bars (DVE, Shot Box, Advanced) and their presses, the link
// state, the one-row channel table, the page title and prompt, the channel names in the channel pop-up, the choice
// of channel (pop-up, another menu's request, first show) and the refresh of the page for it, the enumerated values
// shown for the channel, the two live lamps and the keyer reports that concern the channel's keyer.
#include "gui/menus/dve/DVEScreen.h"

#include "foundation/GuiSlotTranslation.h"
#include "foundation/Property.h"
#include "foundation/PropertyNames.h"
#include "foundation/SBCDataInterface.h"
#include "foundation/XPTTranslation.h"
#include "gui/controls/CardDVEChannelInfo.h"
#include "gui/controls/CustomQTable.h"
#include "gui/controls/DVEKeyFrameInfo.h"
#include "gui/controls/DVESettingAccess.h"
#include "gui/controls/HorizontalToolBar.h"
#include "gui/kit/AppSettings.h"
#include "gui/kit/Colors.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/ToolBar.h"
#include "gui/kit/ToolBox.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/dve/DVELinkSettingsKeypad.h"
#include "gui/menus/dve/LinkManager.h"
#include "gui/shell/MenuTable.h"

#include <QDebug>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidgetItem>

#include <iterator>

namespace {

// Each bar's table has this many rows, and a row's index is the place the TB_ tags address. Hidden
// rows fill the gaps, so Back in both other bars stands in the place of Advanced.
constexpr int kDVEToolBarButtons = 10;

// A row for a plain press that carries no value. A checkable one has already changed its check
// when the click handler runs, so the handler reads isChecked() as the new state, and a refused
// press has to be undone there.
MenuScreen::ButtonData dvePress(const char* text, QColor back, bool checkable = false, QColor valueBack = Colors::empty,
                                QColor valueText = Colors::empty) {
    return {TouchButton::Click, true, false,     checkable, false, false,
            QVariant(),         text, valueBack, valueText, back,  Colors::white};
}

// A row that shows a value under its title and opens a pop-up or toggles, depending on the
// behaviour passed. The value given here is just the starting one; setUpHorizontalToolBar writes
// the current one.
MenuScreen::ButtonData dveValue(int behavior, const QVariant& value, const char* text, QColor valueBack,
                                QColor valueText, QColor back) {
    return {behavior, true, true, false, true, false, value, text, valueBack, valueText, back, Colors::white};
}

// The run buttons show arrows, set after the rows (the tables hold ASCII only).
MenuScreen::ButtonData dveRun() {
    // The text stays empty here, so setUpRunButtonArrows has to run after these rows have been
    // applied to the buttons.
    return dvePress("", Colors::midGreen);
}

// Index 0 points left and belongs to TB_RunToKeyFrame1, index 1 points right and belongs to the
// tag after it.
const char* const kDVERunArrows[] = {"\u25C0", "\u25B6"};
constexpr int kDVEArrowPixels = 24;

// The prompt of each sub-menu; the advanced request (6) has none.
const char* const kDVEPrompts[] = {
    "Set up effect and keyframe parameters.",
    "Adjust image size and position.  Use the presets, Joystick, or knobs ",
    "Pan and zoom the source inside the PIP.  Use the Joystick or the knobs",
    "Mask the image as desired.  Use the presets, Joystick or knobs.",
    "Select and adjust the keyframe's border, shadow and opacity parameters",
    "Assign existing shot to the selected Keyframe. Save, name, or delete Shots",
    "",
    "Set color effects for the selected keyframe.",
    "Set additional parameters and functions for the current effect.",
};
const char kDVEPromptCardMissing[] = "WARNING: DVE card missing.  Adjustments will not be visible";
const char kDVEPromptInMotion[] = "NOTE: DVE currently in motion. No user adjustments can be made";
const char kDVEWarningColour[] = "yellow";

// The channel table: one row.
const char* const kDVETableHeaders[] = {"Ch", "Keyer", "Reg #", "Description", "Aspect Ratio"};
// The widths add up to the 450 pixels of the table's base size: 40 + 95 + 50 + 165 + 100. Change
// them together, and keep the order of the headers and of DVETableColumn.
constexpr int kDVETableColumnWidths[] = {40, 95, 50, 165, 100};
constexpr int kDVETableColumns = 5;
constexpr QSize kDVETableSize{450, 48};
enum DVETableColumn { DTC_Ch = 0, DTC_Keyer, DTC_Register, DTC_Description, DTC_Aspect };

// The two slots carry two DVE channels each, which gives the four channels of the page.
constexpr int kDVEFirstSlot = 9, kDVELastSlot = 10;
constexpr int kDVECardReady = 2;
constexpr int kDVEChannels = 4;

// Channel number 1..4 to slot and card channel.
SlotNumber dveSlotOf(int channelNumber) {
    // Channels 1 and 2 give slot 9, channels 3 and 4 give slot 10.
    return SlotNumber{channelNumber <= 2 ? kDVEFirstSlot : kDVELastSlot};
}
int dveCardChannelOf(int channelNumber) {
    // The card counts its own channels from 1, so the page's 1, 2, 3, 4 become 1, 2, 1, 2. Channel
    // 3, for example, is (3 - 1) % 2 + 1 = 1, the first on slot 10.
    return (channelNumber - 1) % 2 + 1;
}

// A cached mode as a member of its enumeration, shown on a button when it names one.
void dveShowMember(EnumValue& field, const char* enumeration, int cached, TouchButton* button) {
    // The cached number is tried as a member first. If the enumeration has no such member, field
    // and button both keep what they had, so a stray cache value can't reach the page.
    const EnumValue member(QString::fromLatin1(enumeration), cached);
    if (!EnumValue::isValid(QStringList(member)))
        return;
    // The field follows the cache even when its button doesn't exist.
    field = member;
    if (button != nullptr)
        button->setValue(QVariant(member));
}

} // namespace

// ---- Tool bars ----

MenuScreen::ButtonData* DVEScreen::getHorizToolBarData(int* count) {
    // The choice of table depends on m_eToolbarShown, so the generic request and
    // showHorizontalToolBar share one method.
    return getActualHorizToolBarData(count);
}

// Returns the rows of the bar named by m_eToolbarShown and sets the page title to match, so the
// member must hold the new bar before the call. The returned table is static and must not be
// freed.
MenuScreen::ButtonData* DVEScreen::getActualHorizToolBarData(int* count) {
    // Static rows are built once, on the first call, with the channel, link and aspect values of
    // that moment. Later calls return the same rows, so setUpHorizontalToolBar must follow to show
    // the current values.
    static ButtonData mainRows[kDVEToolBarButtons] = {
        dveValue(TouchButton::PopUp, QVariant(m_vChannel), "DVE", Colors::yellow, Colors::black,
                 Colors::subMenuButtonColor),
        dveRun(),
        dveRun(),
        dvePress("Shot\nBox", Colors::subMenuButtonColor),
        MenuScreen::hiddenButton(),
        dveValue(TouchButton::Toggle, QVariant(m_vLinkState), "DVE\nLink", Colors::blue, Colors::white,
                 Colors::functionButtonColor),
        dveValue(TouchButton::PopUp, QVariant(m_vOwinAspect), "Aspect\nRatio", Colors::blue, Colors::white,
                 Colors::functionButtonColor),
        dvePress("Adjust\nCustom\nAspect", Colors::functionButtonColor, true, Colors::functionButtonColor,
                 Colors::white),
        dvePress("Key\nMenu", Colors::subMenuButtonColor),
        dvePress("Ad-\nvanced", Colors::subMenuButtonColor),
    };
    // The channel row is copied from mainRows, which therefore has to be declared first. Save,
    // Name and Delete take the places of Shot Box, DVE Link and Adjust Custom Aspect, and so
    // answer to those tags.
    static ButtonData shotBoxRows[kDVEToolBarButtons] = {
        mainRows[TB_Channel],
        dveRun(),
        dveRun(),
        dvePress("Save\nShot Box\nKF", Colors::functionButtonColor, true),
        MenuScreen::hiddenButton(),
        dvePress("Name\nShot Box\nKF", Colors::functionButtonColor),
        MenuScreen::hiddenButton(),
        dvePress("Delete\nShot Box\nKF", Colors::functionButtonColor, true, Colors::functionButtonColor, Colors::white),
        MenuScreen::hiddenButton(),
        dvePress("Back", Colors::subMenuButtonColor),
    };
    // DVE Link keeps its main place here, so one tag serves it in both bars.
    static ButtonData advancedRows[kDVEToolBarButtons] = {
        mainRows[TB_Channel],
        dveRun(),
        dveRun(),
        MenuScreen::hiddenButton(),
        MenuScreen::hiddenButton(),
        mainRows[TB_DVELink],
        MenuScreen::hiddenButton(),
        MenuScreen::hiddenButton(),
        MenuScreen::hiddenButton(),
        dvePress("Back", Colors::subMenuButtonColor),
    };
    *count = kDVEToolBarButtons;

    // The main bar names the channel in the title detail and has no subtitle. The other two bars
    // do the reverse, so each branch clears the text the other one sets.
    ButtonData* rows = mainRows;
    if (m_eToolbarShown == eDVEToolbarMain) {
        subTitle.clear();
        updateTitleChannel();
    } else {
        titleDetail.clear();
        subTitle = m_eToolbarShown == eDVEToolbarShotBox ? QStringLiteral("Shot Box") : QStringLiteral("Advanced");
        rows = m_eToolbarShown == eDVEToolbarShotBox ? shotBoxRows : advancedRows;
    }
    // While another page is active its title must stay, so only the stored texts change.
    if (_activeMenuScreen == this)
        updateTitle();
    return rows;
}

void DVEScreen::setUpRunButtonArrows() {
    // The setting's font at 24 points, that is 24 pixels: a size of its own, not the setting's grown by 24.
    QFont arrows = AppSettings::fontValue(QStringLiteral("TouchButton/Font"));
    // Set in pixels, the arrows keep their size whatever size the setting's font has.
    arrows.setPixelSize(kDVEArrowPixels);
    for (int i = 0; i < 2; ++i) {
        // Counting up from TB_RunToKeyFrame1 relies on the two run tags being neighbours.
        TouchButton* button = boxButton(hToolBar(), TB_RunToKeyFrame1 + i);
        if (button == nullptr)
            continue;
        // The font goes on the title bar before the text is set, and a button without a title bar
        // still gets its arrow.
        if (button->titleBar() != nullptr)
            button->titleBar()->setFont(arrows);
        button->setText(QString::fromUtf8(kDVERunArrows[i]));
    }
}

// Switches the one physical bar to another set of rows and does nothing if that set is already
// shown. It doesn't write the current channel, link or aspect values; setUpHorizontalToolBar does
// that.
void DVEScreen::showHorizontalToolBar(tag_eDVEToolbarShown shown) {
    if (shown == m_eToolbarShown || hToolBar() == nullptr)
        return;
    // Stored before the rows are fetched, because getActualHorizToolBarData chooses the table and
    // the title by it.
    m_eToolbarShown = shown;
    int count = 0;
    ButtonData* rows = getActualHorizToolBarData(&count);
    // The same buttons serve all three bars, so a check left from the old bar, such as Delete,
    // would otherwise show on whatever takes its place.
    for (TouchButton* button : hToolBar()->buttons())
        forceUncheck(button);
    updateToolBarButtons(hToolBar(), rows, count);
    // The new rows have just blanked the run buttons' text, so the arrows and the run state are
    // put back last.
    setUpRunButtonArrows();
    setRunButtonState();
}

// Brings the buttons of the bar on show in line with the page's fields. The link state is worked
// out first since it is shown below. That call can move the page to another sub-menu and call this
// method again; the inner call finds Size/Position selected and doesn't repeat the move.
void DVEScreen::setUpHorizontalToolBar() {
    updateDVELink();
    ToolBar* bar = hToolBar();
    if (bar == nullptr)
        return;
    TouchButton* channel = boxButton(bar, TB_Channel);
    channel->setValue(QVariant(m_vChannel));
    switch (m_eToolbarShown) {
    case eDVEToolbarMain: {
        TouchButton* aspect = boxButton(bar, TB_AspectRatio);
        TouchButton* custom = boxButton(bar, TB_CustomAspect);
        // The aspect buttons belong to Size/Position. The other sub-menus up to
        // Border/Shadow/Opacity hide them, and for sub-menus outside that range their visibility
        // is left alone.
        if (m_iSubMenu == SubMenuSizePosition) {
            aspect->setVisible(true);
            // Aspect value 0 is the custom ratio, the one case in which Adjust Custom Aspect is
            // offered. With a fixed ratio the button goes, and knobs still bound to it are handed
            // back to Size/Position.
            if (m_vOwinAspect.value() != 0) {
                custom->setVisible(false);
                forceUncheck(custom);
                if (m_eKnobsBarBinding == DVEKnobsCustomAspect)
                    setSubMenuKnobState(SubMenuSizePosition);
            } else {
                custom->setVisible(true);
                custom->setEnabled(true);
                // While the knobs adjust the custom aspect the button keeps its check. Otherwise
                // it is unchecked and the reset button is shown again.
                if (m_eKnobsBarBinding != DVEKnobsCustomAspect) {
                    forceUncheck(custom);
                    if (m_pResetButton != nullptr)
                        m_pResetButton->setVisible(true);
                }
            }
            aspect->setValue(QVariant(m_vOwinAspect));
        } else if (m_iSubMenu >= SubMenuEffectSetup && m_iSubMenu <= SubMenuBorderShadowOpacity) {
            aspect->setVisible(false);
            custom->setVisible(false);
        }
        boxButton(bar, TB_DVELink)->setValue(QVariant(m_vLinkState));
        boxButton(bar, TB_DVELink)->setEnabled(true);
        // The place held Save or kept the state of another channel: the channel on screen decides it afresh.
        setShotBoxButtonForMotion();
        break;
    }
    case eDVEToolbarAdvanced:
        boxButton(bar, TB_DVELink)->setValue(QVariant(m_vLinkState));
        boxButton(bar, TB_DVELink)->setEnabled(true);
        break;
    // This bar reuses the main bar's tags: TB_DVELink is Name, TB_ShotBox is Save and
    // TB_CustomAspect is Delete. Save and Delete take their checks from the mode flags, so the
    // check and the armed mode agree.
    case eDVEToolbarShotBox: {
        TouchButton* name = boxButton(bar, TB_DVELink);
        TouchButton* save = boxButton(bar, TB_ShotBox);
        TouchButton* remove = boxButton(bar, TB_CustomAspect);
        name->setEnabled(m_bShotBoxNameEnabled);
        forceUncheck(name);
        // Delete is enabled while its check is being set, and gets its real enabled state only
        // afterwards. Keep these three calls in this order.
        remove->setEnabled(true);
        remove->setChecked(m_bShotBoxDeleteMode, true);
        remove->setEnabled(m_bShotBoxDeleteEnabled);
        save->setChecked(m_bShotBoxSaveMode, true);
        break;
    }
    }
}

void DVEScreen::setShotBoxButtonForMotion() {
    // Shot boxes follow the effect's motion, so this has to be asked again whenever the channel or
    // its motion changes. It writes to the TB_ShotBox place, which is Save in the shot box bar.
    if (TouchButton* shotBox = boxButton(hToolBar(), TB_ShotBox))
        shotBox->setEnabled(shotBoxesOpen(GetDVEMapPointer()));
}

// Works out the link state of the current channel and locks Pan/Zoom and Mask while it is linked.
// With unlinkAll the search is skipped and the state stays 0, but the two buttons still follow
// what the data interface reports.
void DVEScreen::updateDVELink(bool unlinkAll) {
    // Cleared before the early return, so a page without data or with a slot other than 9 or 10
    // shows no link.
    m_vLinkState.setValue(0);
    ISBCDataInterface* data = GetDUZData();
    if (data == nullptr || m_eSlot < kDVEFirstSlot || m_eSlot > kDVELastSlot)
        return;
    const auto channel = static_cast<unsigned char>(m_iChannel);
    if (!unlinkAll) {
        // The channel is compared with the other three, and one link is enough. Channel 3, which
        // is slot 10 channel 1, is checked against 9/1, 9/2 and 10/2.
        for (int n = 1; n <= kDVEChannels; ++n) {
            if (dveSlotOf(n) == m_eSlot && dveCardChannelOf(n) == m_iChannel)
                continue;
            if (data->AreDVEChnlLinked(m_eSlot, channel, dveSlotOf(n),
                                       static_cast<unsigned char>(dveCardChannelOf(n)))) {
                m_vLinkState.setValue(1);
                break;
            }
        }
    }

    // A linked channel moves with the others: its source window and mask are not its own to set.
    TouchButton* panZoom = boxButton(m_pMainSubMenuToolBox, SubMenuPanZoom);
    TouchButton* mask = boxButton(m_pMainSubMenuToolBox, SubMenuMask);
    if (data->IsLinked(m_eSlot, channel)) {
        // The page can't stay on a sub-menu that is about to be locked, so it moves to
        // Size/Position. In the other bars neither sub-menu is on screen, and disabling the
        // buttons is enough.
        if (m_eToolbarShown == eDVEToolbarMain && (m_iSubMenu == SubMenuPanZoom || m_iSubMenu == SubMenuMask)) {
            if (TouchButton* sizePosition = boxButton(m_pMainSubMenuToolBox, SubMenuSizePosition))
                sizePosition->setChecked(true, true);
            // The sub-menu being left is remembered first, then m_iSubMenu changes. It must change
            // before setUpHorizontalToolBar below, which calls this method again and would
            // otherwise enter this branch without end.
            m_iReturnSubMenu = m_iSubMenu;
            m_iSubMenu = SubMenuSizePosition;
            setSubMenuPanZoomDisplayState(false);
            setSubMenuMaskDisplayState(false);
            setSubMenuSizePosDisplayState(true);
            showHorizontalToolBar(eDVEToolbarMain);
            setUpHorizontalToolBar();
            setSubMenuKnobState(SubMenuSizePosition);
            updatePrompt();
        }
        for (TouchButton* button : {panZoom, mask}) {
            if (button == nullptr)
                continue;
            // The check is removed while the button is still enabled, so no locked button is left
            // looking selected.
            if (button->isChecked())
                button->setChecked(false, true);
            button->setEnabled(false);
        }
    } else {
        for (TouchButton* button : {panZoom, mask})
            if (button != nullptr)
                button->setEnabled(true);
    }
}

// Handles a press on any of the three bars. A channel that can't be adjusted lets just a few
// presses through; run presses are then treated alike on every bar, and the remaining tags are
// read according to the bar on show.
void DVEScreen::onHorizToolBarClicked() {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button == nullptr)
        return;
    const int tag = button->tag().toInt();
    CardDVEChannelInfo* record = GetDVEMapPointer();

    if (!channelAdjustable(record)) {
        // Entering the shot boxes and naming one reach no card: they follow the effect's motion, not the card.
        const bool allowed = m_eToolbarShown == eDVEToolbarMain
                                 ? (tag == TB_Channel || tag == TB_RunToKeyFrame1 || tag == TB_RunToKeyFrame2 ||
                                    tag == TB_KeyMenu || tag == TB_Advanced ||
                                    (tag == TB_ShotBox && shotBoxesOpen(record)))
                                 : tag == TB_Advanced || (m_eToolbarShown == eDVEToolbarShotBox && tag == TB_DVELink &&
                                                          controllerDataEditable(record));
        // In the main bar the channel, run, Key Menu and Advanced presses pass, and Shot Box if
        // the shot boxes are open. Elsewhere Back passes, as does Name in the shot box bar if
        // controller data can be edited.
        if (!allowed) {
            // The press already toggled it: put it back.
            if (m_eToolbarShown == eDVEToolbarMain && tag == TB_CustomAspect)
                button->setChecked(!button->isChecked(), true);
            return;
        }
    }

    // A run button acts only while its value is 1; with any other value the press is dropped. The
    // flag passed on tells the second run button from the first.
    if (tag == TB_RunToKeyFrame1 || tag == TB_RunToKeyFrame2) {
        if (button->value().toInt() == 1)
            LinkManager::Instance()->HandleDVERunButton(m_eSlot, static_cast<unsigned char>(m_iChannel),
                                                        static_cast<unsigned char>(m_iKeyFrame),
                                                        tag == TB_RunToKeyFrame2, tag);
        return;
    }

    switch (m_eToolbarShown) {
    case eDVEToolbarMain:
        switch (tag) {
        case TB_ShotBox:
            // Kept so that leaving the shot boxes can lead back to the sub-menu the user came
            // from.
            m_iReturnSubMenu = m_iSubMenu;
            setSubMenuSelection(SubMenuShotBox);
            // Assigned after the sub-menu has been selected, so this is the binding that stands.
            m_eKnobsBarBinding = DVEKnobsNone;
            break;
        case TB_CustomAspect:
            // Checking the button gives the knobs to the custom aspect. Unchecking it returns them
            // to Size/Position on that sub-menu, and to Pan/Zoom on any other.
            m_eKnobsBarBinding = button->isChecked()                 ? DVEKnobsCustomAspect
                                 : m_iSubMenu == SubMenuSizePosition ? DVEKnobsSizePosition
                                                                     : DVEKnobsPanZoom;
            setStateKnobModifierButtons(m_eKnobsBarBinding);
            setUpKnobsToolBar();
            break;
        case TB_KeyMenu: {
            const QString menu = QString::fromLatin1(getMenuScreen(MENU_KEYER));
            // The keyer menu opens on the keyer this channel feeds. With no record or no assigned
            // keyer it opens without an argument.
            const QString keyer = record != nullptr ? getKeyerString(XPTOutput{record->iAssignment}) : QString();
            if (keyer.isEmpty()) {
                DUZUtilities::ShowMenu(menu, nullptr);
            } else {
                // The list is a member, so the pointer handed on stays valid after this slot
                // returns. It is cleared first so that it holds just the one keyer.
                m_keyMenuArgs.clear();
                m_keyMenuArgs.append(keyer);
                DUZUtilities::ShowMenu(menu, &m_keyMenuArgs);
            }
            break;
        }
        case TB_Advanced:
            m_iReturnSubMenu = m_iSubMenu;
            setSubMenuSelection(SubMenuAdvanced);
            break;
        default:
            break;
        }
        break;
    case eDVEToolbarShotBox:
        onShotBoxToolBarClicked(tag);
        break;
    case eDVEToolbarAdvanced:
        // Back stands in the place of Advanced and returns to the sub-menu stored when the
        // advanced bar was opened.
        if (tag == TB_Advanced)
            setSubMenuSelection(m_iReturnSubMenu);
        break;
    }
}

// ---- Channel table ----

void DVEScreen::createTable() {
    // The page is the table's parent and so deletes it.
    m_pChannelTable = new CustomQTable(1, kDVETableColumns, this);
    m_pChannelTable->verticalHeader()->hide();
    m_pChannelTable->setBaseSize(kDVETableSize);
    QStringList headers;
    for (const char* header : kDVETableHeaders)
        headers.append(QString::fromLatin1(header));
    m_pChannelTable->setHorizontalHeaderLabels(headers);
    m_pChannelTable->setHorizHeaderColors(Colors::red, Colors::white);
    m_pChannelTable->setFont(AppSettings::fontValue(QStringLiteral("StandardTable/TableFont")));
    m_pChannelTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pChannelTable->setSelectionMode(QAbstractItemView::NoSelection);
    for (int column = 0; column < kDVETableColumns; ++column) {
        // A new table has no items, and the update methods write only into items that exist, so
        // each cell needs one here. An item already present is kept.
        if (m_pChannelTable->item(0, column) == nullptr)
            m_pChannelTable->setItem(0, column, new QTableWidgetItem());
        m_pChannelTable->setColumnWidth(column, kDVETableColumnWidths[column]);
    }
    m_pChannelTable->setCurrentCell(0, 0);
}

// Fills the row from the channel's record. With no record the first four cells keep their text and
// just the aspect cell is refreshed, since that comes from the page's own field.
void DVEScreen::updateTable(CardDVEChannelInfo* record) {
    // Writing to a missing table or cell does nothing, so this may run before createTable.
    const auto setCell = [this](int column, const QString& text) {
        if (QTableWidgetItem* item = m_pChannelTable != nullptr ? m_pChannelTable->item(0, column) : nullptr)
            item->setText(text);
    };
    if (record == nullptr) {
        qDebug() << "updateTable  CardDVEChannelInfo is null";
    } else {
        const QString keyer = getKeyerString(XPTOutput{record->iAssignment});
        int index = 0;
        ISBCDataInterface* data = GetDUZData();
        // The keyer's name has to translate to a key index before its information can be fetched.
        // If it doesn't, info stays null and the channel reads OFF.
        KeyInfo* info = data != nullptr && TranslateDeviceToKeyIndex(keyer, &index)
                            ? data->getKeyInfoPointer(static_cast<unsigned int>(index))
                            : nullptr;
        // A channel that feeds no keyer has no DVE mode on, and nothing of the channel shown before may linger.
        setCell(DTC_Ch, info != nullptr && info->iDVEMode == 1 ? QStringLiteral("ON") : QStringLiteral("OFF"));
        setCell(DTC_Keyer, keyer);
        // Memory numbers count from 1. Zero or less means no number, and the register cell is then
        // blank.
        setTableMemoryColumns(record->iLastMemoryNumber > 0 ? QString::number(record->iLastMemoryNumber) : QString(),
                              record->sLastMemoryName);
    }
    setCell(DTC_Aspect, m_eAspectEnum->memberNames().value(m_vOwinAspect.value()));
}

// Separate from updateTable so the register and description can change without touching the other
// cells.
void DVEScreen::setTableMemoryColumns(QString number, QString name) {
    if (m_pChannelTable == nullptr)
        return;
    if (QTableWidgetItem* item = m_pChannelTable->item(0, DTC_Register))
        item->setText(number);
    if (QTableWidgetItem* item = m_pChannelTable->item(0, DTC_Description))
        item->setText(name);
}

// ---- Title, channel names, prompt ----

void DVEScreen::updateTitleChannel() {
    // Puts the channel's name in the title, in the channel enumeration and on the channel button
    // together, so the three agree. Without a record all of them keep their last text.
    const CardDVEChannelInfo* record = GetDVEMapPointer();
    if (record == nullptr)
        return;
    // A channel without a name goes by its number: unnamed channel 3 gives " Channel 3".
    const QString name = record->sName.isEmpty() ? QString::number(m_iDVEChannel) : record->sName;
    titleDetail = QStringLiteral(" Channel ") + name;
    if (_activeMenuScreen == this)
        updateTitle();
    const QByteArray text = name.toUtf8();
    // Enumeration members count from 0 and channels from 1, so channel 3 renames member 2. The
    // byte array must outlive the call because raw pointers into it are passed.
    m_eDVEEnumAll->replaceTextAndAbbreviation(m_iDVEChannel - 1, text.constData(), text.constData());
    if (TouchButton* channel = boxButton(hToolBar(), TB_Channel)) {
        // The chosen member is the same but its text may not be, so the value is set again and the
        // pop-up is told that its texts changed.
        channel->setValue(QVariant(m_vChannel));
        channel->setPopupTextsChanged(true);
    }
}

// Does for all four channels what updateTitleChannel does for the current one, but leaves the
// title alone. A channel without a record keeps the name it had.
void DVEScreen::updateAllPopUpButtonsChannelName() {
    ISBCDataInterface* data = GetDUZData();
    if (data == nullptr)
        return;
    for (int n = 1; n <= kDVEChannels; ++n) {
        const CardDVEChannelInfo* record =
            data->getDVEMapPointer(dveSlotOf(n), static_cast<unsigned char>(dveCardChannelOf(n)));
        if (record == nullptr)
            continue;
        const QByteArray text = (record->sName.isEmpty() ? QString::number(n) : record->sName).toUtf8();
        m_eDVEEnumAll->replaceTextAndAbbreviation(n - 1, text.constData(), text.constData());
    }
    if (TouchButton* channel = boxButton(hToolBar(), TB_Channel)) {
        channel->setValue(QVariant(m_vChannel));
        channel->setPopupTextsChanged(true);
    }
}

void DVEScreen::updateChannelInfo() {
    CardDVEChannelInfo* record = GetDVEMapPointer();
    if (record == nullptr)
        return;
    // The aspect ratio comes before the table, because updateTable fills its last cell from
    // m_vOwinAspect.
    updateOwinAspectRatio(m_iKeyFrame);
    updateTable(record);
    setStateKeyframeButtons(record->keyFrameTotal);
    setStateEffectMenuButtonsEnabled(record->keyFrameTotal);
    updateTitleChannel();
}

// Chooses one prompt in order of urgency: a missing card comes before a moving effect, and that
// before the sub-menu's own hint. Having no data interface counts as a missing card. An inactive
// page leaves the prompt to the page on show.
void DVEScreen::updatePrompt() {
    if (_activeMenuScreen != this)
        return;
    ISBCDataInterface* data = GetDUZData();
    if (data == nullptr || data->getFrontCardState(m_eSlot, MODULE_DVE) != kDVECardReady) {
        setPagePrompt(QString::fromLatin1(kDVEPromptCardMissing), QColor(QString::fromLatin1(kDVEWarningColour)));
    } else if (channelAdjustable(GetDVEMapPointer())) {
        // The sub-menu number indexes the prompt table directly, so one outside it gives an empty
        // prompt instead of a read past the end.
        const bool known = m_iSubMenu >= 0 && m_iSubMenu < static_cast<int>(std::size(kDVEPrompts));
        setPagePrompt(known ? QString::fromLatin1(kDVEPrompts[m_iSubMenu]) : QString());
    } else {
        setPagePrompt(QString::fromLatin1(kDVEPromptInMotion));
    }
}

// ---- Values shown for the channel ----

void DVEScreen::updateValueButtons(SlotNumber slot, int channel) {
    // Shows the enumerated settings of the given channel for the key frame selected on the page.
    // Set m_iKeyFrame before calling; a value other than 1 or 2 leaves every button as it was.
    ISBCDataInterface* data = GetDUZData();
    CardDVEChannelInfo* record =
        data != nullptr ? data->getDVEMapPointer(slot, static_cast<unsigned char>(channel)) : nullptr;
    if (record == nullptr || m_iKeyFrame < 1 || m_iKeyFrame > 2)
        return;
    // Key frames count from 1 on the page and from 0 in the record.
    const DVEKeyFrameInfo& kf = record->keyFrames[m_iKeyFrame - 1];

    // De-interlace, like run freeze below, is read from the channel's record and so is the same
    // for both key frames.
    dveShowMember(m_vDeInterlace, "DeInterlace", record->iDeinterlace, boxButton(m_pAdvExtraProcToolBox, 2));
    setStateAdvanceExtraButtons();
    dveShowMember(m_vBorderMode, "DVEBorderMode", kf.iBorderMode, boxButton(m_pBorderToolBox, 0));
    dveShowMember(m_vBorderUnits, "DVEBorderUnits", kf.iBorderUnits, boxButton(m_pBorderToolBox, 2));
    dveShowMember(m_vShadowState, "DVEOnOff", kf.iShadowMode, boxButton(m_pShadowToolBox, 0));
    dveShowMember(m_vImageFlip, "DVEImageFlip", kf.iFlipMode, boxButton(m_pAdvExtraToolBox, 0));
    dveShowMember(m_vMono, "DVEOnOff", kf.video.monoMode, boxButton(m_pAdvColorToolBox, 4));
    dveShowMember(m_vInvert, "DVEOnOff", kf.video.invertMode, boxButton(m_pAdvColorToolBox, 9));
    dveShowMember(m_vKeyFrameFreeze, "DVEOnOff", kf.bFreezeMode ? 1 : 0, boxButton(m_pAdvExtraToolBox, 1));
    // Run freeze belongs to the channel; its button is only for key frame 1.
    TouchButton* runFreeze = boxButton(m_pAdvExtraToolBox, 2);
    // Enabled first so that the value is written to an enabled button; with key frame 2 selected
    // it is disabled again afterwards.
    if (runFreeze != nullptr)
        runFreeze->setEnabled(true);
    dveShowMember(m_vRunFreeze, "DVEOnOff", record->bRunFreezeMode ? 1 : 0, runFreeze);
    if (runFreeze != nullptr && m_iKeyFrame == 2)
        runFreeze->setEnabled(false);
    dveShowMember(m_vStrobe, "DVEOnOff", kf.iStrobeMode, boxButton(m_pAdvExtraToolBox, 3));

    updateOwinAspectRatio(m_iKeyFrame);
    // These two enabled states are refreshed only while their sub-menu is on show.
    if (m_iSubMenu == SubMenuBorderShadowOpacity) {
        setSBOBorderButtonEnableState();
        setSBOShadowButtonEnableState();
    }
}

// ---- The channel's keyer ----

KeyInfo* DVEScreen::getChannelKeyInfo() const {
    // Follows the channel's assignment to its keyer. The result is null if there is no record or
    // data, if the assignment names no keyer, or if that name has no key index, so callers must
    // check it.
    const CardDVEChannelInfo* record = GetDVEMapPointer();
    ISBCDataInterface* data = GetDUZData();
    if (record == nullptr || data == nullptr)
        return nullptr;
    const QString keyer = getKeyerString(XPTOutput{record->iAssignment});
    int index = 0;
    if (keyer.isEmpty() || !TranslateDeviceToKeyIndex(keyer, &index))
        return nullptr;
    return data->getKeyInfoPointer(static_cast<unsigned int>(index));
}

// Tells whether the keyer fed by this channel is in PIP mode. Every failure on the way counts as
// no.
bool DVEScreen::isChannelSetToPIPMode() const {
    const CardDVEChannelInfo* record = GetDVEMapPointer();
    const KeyInfo* info = getChannelKeyInfo();
    if (record == nullptr || info == nullptr) {
        qDebug() << "isChannelSetToPIPMode info is null";
        return false;
    }
    BankEnum bank{};
    signed char key = 0;
    signed char input = 0;
    // Only the success of this translation matters: an assignment that belongs to no bank and key
    // is not PIP. The three outputs are not used further.
    if (!TranslateXPTOutputToBankKeyInfo(XPTOutput{record->iAssignment}, &bank, &key, &input)) {
        qDebug() << "isChannelSetToPIPMode bValid is false";
        return false;
    }
    return info->bPIPMode;
}

void DVEScreen::followChannelKeyerMode() {
    // Which border, shadow and knob controls are offered depends on the keyer's mode, so they are
    // set up again with the knob binding left as it is.
    setStateSBOMenuButtonEnabled();
    setStateKnobModifierButtons(m_eKnobsBarBinding);
    setUpKnobsToolBar();
}

// Takes a keyer's property report and drops it unless it concerns the keyer of the channel on
// screen.
void DVEScreen::handleKeyMenuFrameValueChanges(QString dev, QString propertyName, QString value) {
    if (propertyName == QLatin1String(prop::KY_DVEMode)) {
        // A DVE mode report is matched against the keyer name in the table, as updateTable last
        // wrote it. The other properties are matched against the record's current assignment.
        QTableWidgetItem* keyer = m_pChannelTable != nullptr ? m_pChannelTable->item(0, DTC_Keyer) : nullptr;
        if (keyer == nullptr || keyer->text() != dev)
            return;
        if (QTableWidgetItem* ch = m_pChannelTable->item(0, DTC_Ch))
            ch->setText(value.toInt() == 1 ? QStringLiteral("ON") : QStringLiteral("OFF"));
        // The lamps light only while the keyer's DVE mode is on, so they have to follow this
        // change too.
        setUpLEDState();
        return;
    }
    const CardDVEChannelInfo* record = GetDVEMapPointer();
    if (record == nullptr || getKeyerString(XPTOutput{record->iAssignment}) != dev)
        return;
    // PIP mode changes which controls apply, while the preview/program reports affect only the
    // lamps.
    if (propertyName == QLatin1String(prop::KY_PIPMode)) {
        followChannelKeyerMode();
    } else if (propertyName == QLatin1String(prop::KY_PVWPGM) || propertyName == QLatin1String(prop::KY_PVWPGM_LED)) {
        setUpLEDState();
    }
}

// ---- Choosing the channel ----

QVariant DVEScreen::selectedItem() const {
    // The item is named by slot, card channel and key frame. An empty variant means the channel
    // has no record.
    if (GetDVEMapPointer() == nullptr)
        return {};
    return TranslateDVESlotToString(m_eSlot, static_cast<unsigned short>(m_iChannel),
                                    static_cast<unsigned char>(m_iKeyFrame));
}

void DVEScreen::closePopUpsForAnotherItem() {
    // The link keypad is closed through its own call so that its entry is not sent; the other
    // pop-ups follow.
    if (m_pLinkKeypad != nullptr)
        m_pLinkKeypad->closeUnsent();
    closePopUps();
}

// Opens the page for a channel given by name. A name that is no member of the channel enumeration
// is ignored and the present channel stays.
void DVEScreen::setSubScreen(QString name) {
    const EnumValue member(m_eDVEEnumAll->name(), name);
    if (!EnumValue::isValid(QStringList(member)))
        return;
    m_vChannel = member;
    // Another menu opening the page for a channel gets that channel as the cache holds it now, even the channel
    // shown before: it may never have been loaded (no DVE card ran then), or changed while the page was away.
    handleDVEChnlChanged(true);
}

// Makes the channel in m_vChannel the page's current one. With reload set, the page is loaded
// again even if the channel is the same; otherwise an unchanged channel gets just the light
// refresh at the end.
void DVEScreen::handleDVEChnlChanged(bool reload) {
    const int previous = m_iDVEChannel;
    const int v = m_vChannel.value();
    // Example: member 2 gives channel 3, which is slot 10 and card channel 1. All three fields
    // must change together, since GetDVEMapPointer and the calls below depend on them.
    m_iDVEChannel = v + 1;
    m_eSlot = dveSlotOf(m_iDVEChannel);
    m_iChannel = dveCardChannelOf(m_iDVEChannel);
    if (reload || m_iDVEChannel != previous) {
        // What was opened for the channel shown until now would act on this one.
        if (m_iDVEChannel != previous) {
            // Needed only on a real change. A reload of the same channel leaves open pop-ups and
            // an armed save or delete mode alone.
            closePopUpsForAnotherItem();
            disarmShotBoxModes();
        }
        if (const CardDVEChannelInfo* record = GetDVEMapPointer()) {
            // Any cached selection other than 2 counts as key frame 1. This must be settled before
            // doChannelChange, whose button updates read m_iKeyFrame.
            m_iKeyFrame = record->selectedKeyFrame == 2 ? 2 : 1;
            TouchButton* one = boxButton(m_pKeyFrameToolBox, 0);
            TouchButton* two = boxButton(m_pKeyFrameToolBox, 1);
            if (m_iKeyFrame == 1) {
                if (two != nullptr)
                    two->setChecked(false, true);
                if (one != nullptr)
                    one->setChecked(true, true);
            } else {
                if (one != nullptr)
                    one->setChecked(false, true);
                if (two != nullptr) {
                    // Key frame 2's button may still be disabled from the last channel, so it is
                    // enabled before it is checked.
                    if (!two->isEnabled())
                        two->setEnabled(true);
                    two->setChecked(true, true);
                }
            }
            updateShotBoxButtons(true);
        }
        doChannelChange(m_eSlot, m_iChannel);
    }
    updateChannelInfo();
}

// Loads the channel into the page from the inside out: first the knob properties, then the buttons
// and lamps that show them, and last the sub-menu.
void DVEScreen::doChannelChange(SlotNumber slot, int channel) {
    updateChannelKeyframeProperties(slot, channel);
    updateValueButtons(slot, channel);
    setRunButtonState();
    setUpLEDState();
    setUpHorizontalToolBar();
    setStateAdvanceExtraButtons();
    setFlickerVisibleState();
    setStateSBOMenuButtonEnabled();
    // Read only now, because setUpHorizontalToolBar may have moved a linked channel from Pan/Zoom
    // or Mask to Size/Position. Selecting it earlier would bring back the locked sub-menu.
    setSubMenuSelection(m_iSubMenu);
}

// Copies both key frames of the cached channel into the page's properties, row 0 for key frame 1
// and row 1 for key frame 2. Without a record the properties stay as they were.
void DVEScreen::updateChannelKeyframeProperties(SlotNumber slot, int channel) {
    ISBCDataInterface* data = GetDUZData();
    CardDVEChannelInfo* record =
        data != nullptr ? data->getDVEMapPointer(slot, static_cast<unsigned char>(channel)) : nullptr;
    if (record == nullptr) {
        qDebug() << "updateChannelKeyframeProperties CardDVEChannelInfo was null";
        return;
    }
    // Both key frames are loaded, in use or not: the knob properties of key frame 2 are the page's, not the
    // channel's, and a key frame added later must show this channel's values rather than the last channel's.
    for (int k = 1; k <= 2; ++k) {
        const int row = k - 1;
        TitleBar* shotName = shotBoxName(k);
        const bool inUse = k <= record->keyFrameTotal;
        DVEKeyFrameInfo& kf = record->keyFrames[row];
        // Mask and window values are taken only from a window that has been initialised. The
        // aspect ratio is updated here for both key frames; updateValueButtons later repeats it
        // for the selected one, which so has the last word.
        if (kf.window.isInitialised()) {
            updateMaskProperties(&kf.window, row);
            updateOwinandIwinProperties(&kf.window, row);
            updateOwinAspectRatio(k);
        }
        updateBorderShadowProperties(&kf, row);
        updateKeyFrameHeaderProperties(record, &kf, row);

        // Mono and invert are members of "DVEOnOff" on their buttons; a cached value that is none stays out.
        const ColorInfo& c = kf.video;
        // The order must match that of the properties in m_advColorProperties. Mono is at index 11
        // and invert at 12, and AC_Mono has to name the first of them for the check below to cover
        // both.
        const QVariant colour[] = {int(c.brightness),
                                   int(c.contrast),
                                   QVariant(c.gamma),
                                   int(c.redBrightness),
                                   int(c.greenBrightness),
                                   int(c.blueBrightness),
                                   int(c.redContrast),
                                   int(c.greenContrast),
                                   int(c.blueContrast),
                                   int(c.hue),
                                   int(c.saturation),
                                   QVariant(EnumValue(m_eOnOffEnum, c.monoMode)),
                                   QVariant(EnumValue(m_eOnOffEnum, c.invertMode))};
        const QList<Property*>& list = m_advColorProperties.at(row);
        // The shorter of the two lists sets the limit, so a property without a value here is left
        // untouched.
        for (int i = 0; i < list.size() && i < static_cast<int>(std::size(colour)); ++i)
            if (i < AC_Mono || EnumValue::isValid(colour[i]))
                list.at(i)->setValue(colour[i]);

        // Shot numbers count from 1, so shot 5 reads m_shotButtons.at(4). Zero, a number past the
        // last button and a key frame not in use all clear the name.
        const int shot = inUse ? kf.shotBoxButton : 0;
        if (shotName != nullptr)
            shotName->setText(shot >= 1 && shot <= m_shotButtons.size() ? m_shotButtons.at(shot - 1)->name : QString());
    }
}

// ---- Live lamps ----

void DVEScreen::setUpLEDState() {
    // Colours the two key frame lamps from the keyer's on-air state and the channel's active key
    // frame. A missing keyer or record isn't an error here: both lamps go dark.
    const KeyInfo* keyer = getChannelKeyInfo();
    if (keyer == nullptr)
        qDebug() << "Channel not assigned to Key";
    const CardDVEChannelInfo* record = GetDVEMapPointer();
    // These defaults stand when there is no record. No key frame is active and no transition is
    // running, so neither lamp can light.
    int active = -1;
    int total = 1;
    int tbar = -1;
    bool armed = false;
    bool ignore = false;
    if (record == nullptr) {
        qDebug() << "CardDVEChannelInfo was 0, setUpLEDState";
    } else {
        active = record->activeKeyFrame;
        total = record->keyFrameTotal;
        tbar = record->iTBarME;
        armed = record->bArmed;
        ignore = record->bTBarIgnore;
    }

    // A default QColor is invalid, which serves here as the mark for not lit.
    QColor lit;
    if (keyer != nullptr && keyer->iDVEMode == 1) {
        // Program comes before preview: a keyer that is on both lights red, not green.
        if (keyer->iProgram == 1 || keyer->bPVWPGMLED)
            lit = Colors::brightRed;
        else if (keyer->iPreview == 1)
            lit = Colors::green;
    }
    // While a T-bar is assigned and the channel is armed or ignoring it, both key frames count as
    // live. With key frame 1 active on program and two in use, both lamps turn bright red; with
    // just one in use, the second stays dark.
    const bool inTransition = tbar >= 1 && (armed || ignore);
    const QColor colours[] = {
        lit.isValid() && (active == 1 || inTransition) ? lit : Colors::darkRed,
        lit.isValid() && total > 1 && (active == 2 || inTransition) ? lit : Colors::darkRed,
    };
    for (int k = 1; k <= 2; ++k) {
        TitleBar* led = liveLED(k);
        // A lamp that already has the right colour is skipped, which saves a repaint on each
        // report that changes nothing.
        if (led == nullptr || led->backgroundBrush().color() == colours[k - 1])
            continue;
        led->setBackgroundBrush(QBrush(colours[k - 1], Qt::SolidPattern));
        led->update();
    }
}

// The DVE menu's shot boxes: the page and shot-box buttons, recall, store, name and delete, the shot-box tool bar,
// and the controller's shot-box reports.
#include "gui/menus/dve/DVEScreen.h"

#include "foundation/PropertyNames.h"
#include "foundation/SBCDataInterface.h"
#include "foundation/TextUtilities.h"
#include "foundation/XPTTranslation.h"
#include "gui/controls/CardDVEChannelInfo.h"
#include "gui/controls/CustomQTable.h"
#include "gui/controls/DVEKeyFrameInfo.h"
#include "gui/controls/DVESettingAccess.h"
#include "gui/controls/HorizontalToolBar.h"
#include "gui/controls/VirtualKeyboard.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/ToolBar.h"
#include "gui/kit/ToolBox.h"
#include "gui/kit/TouchButton.h"
#include "gui/kit/Utils.h"
#include "gui/shell/TouchScreenWindow.h"

#include <QDebug>
#include <QLabel>

#include <cstdint>
#include <iterator>

namespace {

// A button's position here is its page number, and page p shows boxes 32 * p + 1 to 32 * p + 32,
// so these texts must stay in step with kShotButtonsPerPage. The page count follows from the
// array's size: 4 pages of 32 make 128.
const char* const kShotPageTexts[] = {"1-32", "33-64", "65-96", "97-128"};
constexpr int kShotPages = static_cast<int>(std::size(kShotPageTexts));
constexpr int kShotButtonsPerPage = 32;
// Columns times rows must equal kShotButtonsPerPage: 8 * 4 = 32.
constexpr int kShotGridColumns = 8, kShotGridRows = 4;
// The same limit applies to the keyboard, to the name sent to the controller and to a reported
// name drawn on its button.
constexpr int kShotNameLength = 8;
constexpr int kShotSpacing = 4;

// The DVE cards' slots and their channels, every one of which may hold a key frame's shot box.
constexpr SlotNumber kShotFirstDVESlot{9}, kShotLastDVESlot{10};
constexpr unsigned char kShotDVECardChannels = 2;

const char kShotKeyboardTitle[] = "Enter Shotbox name";
const char kShotErrorNoRange[] = "Error:  no shotbox range selected";
const char kShotErrorNoRow[] = "Error:  no row selected";
const char kShotErrorNoRowReport[] = "Error:  no row selected in handleValueChangedShotBoxProperties()";

// Layout: the page column and the grid beside it, below the channel table.
constexpr int kShotLeft = 8, kShotPageWidth = 68, kShotHeight = 284;
constexpr int kShotBelowTable = 96;
// The offset is the page column's 68 plus one spacing of 4, so the grid starts at x = 8 + 72 = 80.
constexpr int kShotGridOffset = 72, kShotGridWidth = 565;

// Shot boxes are numbered from 1 while m_shotButtons is indexed from 0. This check comes before
// the unguarded at(n - 1) lookups, so a number that passes must have an entry there.
bool shotIsNumber(int n) {
    return n >= 1 && n <= DVEScreen::kShotBoxes;
}

// A cached association outside 1..128 counts as none.
int shotLinked(const DVEKeyFrameInfo& keyFrame) {
    return shotIsNumber(keyFrame.shotBoxButton) ? keyFrame.shotBoxButton : 0;
}

// Null is accepted because callers pass tool bar buttons straight in, and those are null while
// another bar is shown.
void shotUncheckAndDisable(TouchButton* button) {
    if (button == nullptr)
        return;
    DVEScreen::forceUncheck(button);
    button->setEnabled(false);
}

// Enables before checking, the same order used elsewhere here when a button that may be disabled
// gets a check state.
void shotEnableAndCheck(TouchButton* button) {
    if (button == nullptr)
        return;
    button->setEnabled(true);
    button->setChecked(true, true);
}

} // namespace

// ---- Controls and layout ----

void DVEScreen::createControlsShotbox() {
    m_pShotBoxPageToolBox = new ToolBox(this);
    m_pShotBoxPageToolBox->setNoBackground(true);
    m_pShotBoxPageToolBox->setColumns(1);
    m_pShotBoxPageToolBox->setRows(kShotPages);
    m_pShotBoxPageToolBox->setSpacingX(kShotSpacing);
    m_pShotBoxPageToolBox->setSpacingY(kShotSpacing);
    for (int page = 0; page < kShotPages; ++page) {
        // The tag carries the page number, which onShotboxSubMenuButtonClicked reads back from the
        // sender.
        TouchButton* button =
            Utils::createMutuallyExclusiveButton(QString::fromLatin1(kShotPageTexts[page]), page, nullptr);
        connect(button, &TouchButton::clicked, this, &DVEScreen::onShotboxSubMenuButtonClicked);
        m_pShotBoxPageToolBox->addButton(button, false);
    }
    m_pShotBoxPageToolBox->finishedAddingButtons();
    // One page is checked from the start so that shotBoxPage() has an answer before the first
    // press; without a page the press handlers give up early.
    m_pShotBoxPageToolBox->buttons().constFirst()->setChecked(true, true);
    m_pShotBoxPageToolBox->hide();

    m_pShotBoxToolBox = new ToolBox(this);
    m_pShotBoxToolBox->setNoBackground(true);
    m_pShotBoxToolBox->setColumns(kShotGridColumns);
    m_pShotBoxToolBox->setRows(kShotGridRows);
    m_pShotBoxToolBox->setSpacingX(kShotSpacing);
    m_pShotBoxToolBox->setSpacingY(kShotSpacing);
    for (int j = 0; j < kShotButtonsPerPage; ++j) {
        // The tag is the place on the page, 0 to 31, not the shot box number, because the same 32
        // buttons serve all four pages. The line break leaves the name its own place under the
        // number.
        TouchButton* button =
            Utils::createMutuallyExclusiveButton(QString::number(j + 1) + QLatin1Char('\n'), j, nullptr);
        if (QLabel* label = button->titleBar()) {
            label->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
            label->setWordWrap(true);
        }
        // Stays disabled until setShotboxButtonRange finds the box in use or save mode on.
        button->setEnabled(false);
        connect(button, &TouchButton::clicked, this, &DVEScreen::onShotboxButtonClicked);
        m_pShotBoxToolBox->addButton(button, false);
    }
    m_pShotBoxToolBox->finishedAddingButtons();
    m_pShotBoxToolBox->hide();

    // The keyboard is one shared instance, so its signal also arrives for text meant for others;
    // onKeyboardDataReady sorts that out by the caller's name.
    connect(VirtualKeyboard::instance(), &VirtualKeyboard::valueReady, this, &DVEScreen::onKeyboardDataReady);
    // The cache forgets a key frame's shot box when a setting of that key frame changes; the page follows.
    if (auto* window = qobject_cast<TouchScreenWindow*>(DUZUtilities::GetTouchScreenWindowObj()))
        connect(window, &TouchScreenWindow::signalVoidShotBoxAssociation, this, &DVEScreen::VoidShotBoxAssociation);
}

void DVEScreen::doLayoutShotbox() {
    if (m_pShotBoxPageToolBox == nullptr || m_pShotBoxToolBox == nullptr || m_pChannelTable == nullptr)
        return;
    // QRect::bottom() is the last row inside the rectangle, hence the + 1. A table at y = 0 with
    // height 200 has bottom 199, which puts the boxes at 199 + 1 + 96 = 296.
    const int top = m_pChannelTable->geometry().bottom() + 1 + kShotBelowTable;
    m_pShotBoxPageToolBox->setGeometry(kShotLeft, top, kShotPageWidth, kShotHeight);
    m_pShotBoxToolBox->setGeometry(kShotLeft + kShotGridOffset, top, kShotGridWidth, kShotHeight);
}

// The main sub-menu and the shot boxes swap places: one is hidden exactly when the other is shown.
void DVEScreen::setSubMenuShotBoxDisplayState(bool shown) {
    if (m_pMainSubMenuToolBox != nullptr)
        m_pMainSubMenuToolBox->setVisible(!shown);
    if (m_pShotBoxPageToolBox != nullptr)
        m_pShotBoxPageToolBox->setVisible(shown);
    if (m_pShotBoxToolBox != nullptr)
        m_pShotBoxToolBox->setVisible(shown);
}

// ---- The grid ----

int DVEScreen::shotBoxPage() const {
    // -1 stands for no page, and callers test for a negative value before they calculate a box
    // number.
    return m_pShotBoxPageToolBox != nullptr ? m_pShotBoxPageToolBox->getActiveButton() : -1;
}

// Returns 0 for a key frame other than 1 or 2, for a missing record and for a cached number out of
// range, so callers need just one test against 0.
int DVEScreen::linkedShotBox(int keyFrame) const {
    const DVEKeyFrameInfo* frame =
        keyFrame == 1 || keyFrame == 2 ? GetDVEKeyFramePointer(static_cast<unsigned char>(keyFrame)) : nullptr;
    return frame != nullptr ? shotLinked(*frame) : 0;
}

void DVEScreen::onShotboxSubMenuButtonClicked(bool) {
    if (auto* button = qobject_cast<TouchButton*>(sender()))
        setShotboxButtonRange(button->tag().toInt(), true);
}

// Works as a pair with updateShotBoxButtons. Each can call the other, and the flag ends the round
// trip: a call with true passes false on, and updateShotBoxButtons(true) comes back here with
// false. Passing true in both directions would recurse without end.
void DVEScreen::setShotboxButtonRange(int page, bool refresh) {
    const bool valid = page >= 0 && page < kShotPages;
    // Must run before the loop below. It unchecks and disables the whole grid and marks the linked
    // box; run afterwards, it would undo the enabling done by the loop.
    if (refresh)
        updateShotBoxButtons(false);
    if (!valid || m_pShotBoxToolBox == nullptr) {
        m_bShotBoxDeleteEnabled = false;
    } else {
        const bool allowed = channelAdjustable(GetDVEMapPointer());
        bool anyEnabled = false;
        const QList<TouchButton*> grid = m_pShotBoxToolBox->buttons();
        for (int j = 0; j < grid.size(); ++j) {
            // Page 2, button 5 gives 32 * 2 + 5 + 1 = 70, whose entry has index 69. value() yields
            // null beyond the end of the list, which is handled as an unused, unnamed box.
            const int n = kShotButtonsPerPage * page + j + 1;
            const shotButtonInfo* entry = m_shotButtons.value(n - 1);
            TouchButton* button = grid.at(j);
            button->setText(QString::number(n) + QLatin1Char('\n') +
                            (entry != nullptr ? createWrappedTextFromEightCharString(entry->name) : QString()));
            // A button disabled here keeps its check: a just stored shot box stays marked until the controller
            // confirms it.
            const bool enabled = (m_bShotBoxSaveMode || (entry != nullptr && entry->used)) && allowed;
            button->setEnabled(enabled);
            anyEnabled = anyEnabled || enabled;
        }
        m_bShotBoxDeleteEnabled = anyEnabled;
    }
    setUpHorizontalToolBar();
}

// Clears the grid, marks the box linked to the current key frame and decides whether Name has
// something to rename. With refreshPage false the other buttons are left disabled, so the caller
// has to enable them itself, as setShotboxButtonRange does.
void DVEScreen::updateShotBoxButtons(bool refreshPage) {
    const int page = shotBoxPage();
    if (page < 0) {
        qDebug() << kShotErrorNoRange;
        return;
    }
    if (GetDVEMapPointer() == nullptr || m_pShotBoxToolBox == nullptr)
        return;
    for (TouchButton* button : m_pShotBoxToolBox->buttons())
        shotUncheckAndDisable(button);
    const int n = linkedShotBox(m_iKeyFrame);
    if (n != 0) {
        // Box 70 gives 69 / 32 = page 2 and 69 % 32 = button 5. In save or delete mode no box is
        // marked, since a press then picks a target instead of recalling.
        if ((n - 1) / kShotButtonsPerPage == page && !m_bShotBoxSaveMode && !m_bShotBoxDeleteMode)
            shotEnableAndCheck(DVEScreen::boxButton(m_pShotBoxToolBox, (n - 1) % kShotButtonsPerPage));
        // Holds even if the linked box is on another page, because Name acts on the key frame's
        // box and not on a visible button.
        m_bShotBoxNameEnabled = true;
    } else {
        m_bShotBoxNameEnabled = false;
    }
    if (refreshPage)
        setShotboxButtonRange(page, false);
}

void DVEScreen::updateShotBoxForDVEMotion() {
    // The Save, Name and Delete places belong to the shot-box bar only; another bar keeps its own states.
    ToolBar* bar = m_eToolbarShown == eDVEToolbarShotBox ? hToolBar() : nullptr;
    TouchButton* save = DVEScreen::boxButton(bar, TB_ShotBox);
    TouchButton* name = DVEScreen::boxButton(bar, TB_DVELink);
    TouchButton* remove = DVEScreen::boxButton(bar, TB_CustomAspect);
    if (channelAdjustable(GetDVEMapPointer())) {
        // Has to come first: it recalculates m_bShotBoxNameEnabled and m_bShotBoxDeleteEnabled,
        // which the buttons below take over.
        updateShotBoxButtons(true);
        if (name != nullptr) {
            forceUncheck(name);
            name->setEnabled(m_bShotBoxNameEnabled);
        }
        if (remove != nullptr) {
            // Enabled just long enough to set the check, then given its real state.
            remove->setEnabled(true);
            remove->setChecked(m_bShotBoxDeleteMode, true);
            remove->setEnabled(m_bShotBoxDeleteEnabled);
        }
        if (save != nullptr) {
            save->setEnabled(true);
            save->setChecked(m_bShotBoxSaveMode, true);
        }
        return;
    }
    if (m_pShotBoxToolBox != nullptr)
        for (TouchButton* button : m_pShotBoxToolBox->buttons())
            shotUncheckAndDisable(button);
    for (TouchButton* button : {name, remove, save})
        shotUncheckAndDisable(button);
    // A card that does not run takes no shot and has its key frame copied nowhere, but a shot box's name is the
    // controller's: Name stays for the shot box of the key frame edited while the effect is at rest.
    m_bShotBoxNameEnabled = controllerDataEditable(GetDVEMapPointer()) && linkedShotBox(m_iKeyFrame) != 0;
    if (name != nullptr)
        name->setEnabled(m_bShotBoxNameEnabled);
}

// ---- Presses ----

void DVEScreen::openShotBoxKeyboard(int shotBox, bool keepText) {
    if (!shotIsNumber(shotBox))
        return;
    // The keyboard's signal brings back the caller and the text but no box number, so the number
    // is kept here for onKeyboardDataReady. Opening the keyboard for a different box also makes
    // the callback below give up on the earlier one.
    m_iShotBoxToName = shotBox;
    VirtualKeyboard* keyboard = VirtualKeyboard::instance();
    keyboard->setCapsOnly(false);
    if (!keepText && keyboard->textDisplay() != nullptr)
        keyboard->textDisplay()->setText(m_shotButtons.at(shotBox - 1)->name);
    // The shot box's name as the grid shows it. A box just stored is reported in use later: it has gone once it is
    // reported free after being in use (deleted elsewhere). The key frame shown no longer linked to it (another
    // channel or key frame, its link voided), the page no longer shows it.
    keyboard->setOpenedFor(
        OpenedFor(QStringLiteral("%1|%2").arg(shotBox).arg(QLatin1String(prop::DVES_ShotSetName)),
                  [this, shotBox, seenInUse = false]() mutable -> std::optional<QVariant> {
                      // The entry is looked up on every call, so the current name is returned. For
                      // a box just stored, used may go false, true, false: the first two calls
                      // return the name, the third returns nothing because seenInUse has been set
                      // in between.
                      const shotButtonInfo* entry = m_shotButtons.at(shotBox - 1);
                      seenInUse = seenInUse || entry->used;
                      if ((seenInUse && !entry->used) || m_iShotBoxToName != shotBox ||
                          linkedShotBox(m_iKeyFrame) != shotBox)
                          return std::nullopt;
                      return QVariant(entry->name);
                  }));
    // The object name identifies this screen as the caller and is compared again in
    // onKeyboardDataReady.
    keyboard->setTitleAndShow(QString::fromLatin1(kShotKeyboardTitle), objectName(), kShotNameLength, true);
}

// Updates the cached link and the name label at once, without waiting for a report. The record
// must not be null and shotBox must lie within 1..128. The first checked key frame button takes
// the link; with none checked, nothing changes.
void DVEScreen::linkShotBoxToCheckedKeyFrame(CardDVEChannelInfo* record, int shotBox) {
    const shotButtonInfo* entry = m_shotButtons.at(shotBox - 1);
    for (int keyFrame = 1; keyFrame <= 2; ++keyFrame) {
        TouchButton* button = DVEScreen::boxButton(m_pKeyFrameToolBox, keyFrame - 1);
        if (button == nullptr || !button->isChecked())
            continue;
        record->keyFrames[keyFrame - 1].shotBoxButton = static_cast<uint16_t>(shotBox);
        if (TitleBar* label = shotBoxName(keyFrame))
            label->setText(entry->name);
        return;
    }
}

// A press stores, deletes or recalls, depending on the mode. The tool bar handler clears one mode
// when it switches the other on, and either mode ends with a single press. All three commands name
// the shot box as the device and send the key frame's device string as the value.
void DVEScreen::onShotboxButtonClicked(bool) {
    auto* pressed = qobject_cast<TouchButton*>(sender());
    CardDVEChannelInfo* record = GetDVEMapPointer();
    if (record == nullptr)
        return;
    if (!channelAdjustable(record)) {
        // The click has already checked the button, so a refused press has to be undone.
        if (pressed != nullptr)
            forceUncheck(pressed);
        return;
    }
    // Starts from false; the branches below set it again before the Name button is updated at the
    // end.
    m_bShotBoxNameEnabled = false;
    const int page = shotBoxPage();
    if (page < 0) {
        qDebug() << kShotErrorNoRow;
        return;
    }
    const int tag = pressed != nullptr ? pressed->tag().toInt() : -1;
    const int n = kShotButtonsPerPage * page + tag + 1;
    // Also guarantees that pressed is not null further down, since a missing sender gives tag -1.
    // The highest valid press is page 3, tag 31: 96 + 31 + 1 = 128.
    if (tag < 0 || tag >= kShotButtonsPerPage || !shotIsNumber(n))
        return;
    const shotButtonInfo* entry = m_shotButtons.at(n - 1);
    const QString device = QString::number(n);
    const QString keyFrameDevice = TranslateDVESlotToString(m_eSlot, static_cast<unsigned short>(m_iChannel),
                                                            static_cast<unsigned char>(m_iKeyFrame));
    ToolBar* bar = hToolBar();

    if (m_bShotBoxSaveMode) {
        // Cleared before updateShotBoxButtons runs below, which would otherwise leave the stored
        // box unmarked and keep empty boxes enabled.
        m_bShotBoxSaveMode = false;
        for (TouchButton* button : m_pShotBoxToolBox->buttons())
            shotUncheckAndDisable(button);
        shotEnableAndCheck(pressed);
        forceUncheck(DVEScreen::boxButton(bar, TB_ShotBox));
        const bool unnamed = entry->name.isEmpty();
        DUZUtilities::FrameSetValue(device, QLatin1String(prop::DVES_ShotSetKF), QVariant(keyFrameDevice));
        // The link has to be in place before the refresh, which marks whichever box the key frame
        // is linked to.
        linkShotBoxToCheckedKeyFrame(record, n);
        m_bShotBoxNameEnabled = true;
        m_iShotBoxToName = n;
        updateShotBoxButtons(true);
        // A shot box stored without a name asks for one at once, with whatever the keyboard last showed.
        if (unnamed)
            openShotBoxKeyboard(n, true);
    } else if (m_bShotBoxDeleteMode) {
        m_bShotBoxDeleteMode = false;
        forceUncheck(DVEScreen::boxButton(bar, TB_CustomAspect));
        const QList<TouchButton*> grid = m_pShotBoxToolBox->buttons();
        for (TouchButton* button : grid)
            shotUncheckAndDisable(button);
        // Removes the name from the button right away. The cached entry is left alone until the
        // controller reports the box free, so the loop below still enables it.
        pressed->setText(device + QLatin1Char('\n'));
        for (int t = 0; t < grid.size(); ++t) {
            const shotButtonInfo* other = m_shotButtons.value(kShotButtonsPerPage * page + t);
            grid.at(t)->setEnabled(other != nullptr && other->used);
            m_bShotBoxNameEnabled = m_bShotBoxNameEnabled || grid.at(t)->isChecked();
        }
        DUZUtilities::FrameSetValue(device, QLatin1String(prop::DVES_ShotDelete), QVariant(keyFrameDevice));
    } else {
        DUZUtilities::FrameSetValue(device, QLatin1String(prop::DVES_ShotApply), QVariant(keyFrameDevice));
        linkShotBoxToCheckedKeyFrame(record, n);
        m_bShotBoxNameEnabled = true;
    }
    if (TouchButton* name = DVEScreen::boxButton(bar, TB_DVELink))
        name->setEnabled(m_bShotBoxNameEnabled);
}

// Save and Delete are toggles that exclude each other, and Name ends both. Modes are changed
// before the grid is refreshed, because the refresh reads them to decide which boxes to enable and
// mark.
void DVEScreen::onShotBoxToolBarClicked(int tag) {
    const int page = shotBoxPage();
    if (page < 0) {
        qDebug() << kShotErrorNoRow;
        return;
    }
    ToolBar* bar = hToolBar();
    TouchButton* save = DVEScreen::boxButton(bar, TB_ShotBox);
    TouchButton* name = DVEScreen::boxButton(bar, TB_DVELink);
    TouchButton* remove = DVEScreen::boxButton(bar, TB_CustomAspect);
    const QList<TouchButton*> grid =
        m_pShotBoxToolBox != nullptr ? m_pShotBoxToolBox->buttons() : QList<TouchButton*>();

    switch (tag) {
    case TB_ShotBox: // Save
        m_bShotBoxDeleteMode = false;
        forceUncheck(remove);
        m_bShotBoxSaveMode = !m_bShotBoxSaveMode;
        if (m_bShotBoxSaveMode) {
            for (TouchButton* button : grid) {
                button->setEnabled(true);
                button->setChecked(false, true);
            }
        }
        updateShotBoxButtons(true);
        if (save != nullptr)
            save->setChecked(m_bShotBoxSaveMode, true);
        if (name != nullptr) {
            // Enabled for the uncheck, then set to the state the refresh has just worked out.
            name->setEnabled(true);
            name->setChecked(false, true);
            name->setEnabled(m_bShotBoxNameEnabled);
        }
        break;
    case TB_DVELink: { // Name
        // Without a linked box, Name still leaves the modes but opens no keyboard.
        const int s = linkedShotBox(m_iKeyFrame);
        if (m_bShotBoxSaveMode || m_bShotBoxDeleteMode) {
            m_bShotBoxSaveMode = false;
            m_bShotBoxDeleteMode = false;
            updateShotBoxButtons(true);
        }
        forceUncheck(save);
        forceUncheck(remove);
        if (s != 0)
            openShotBoxKeyboard(s, false);
        break;
    }
    case TB_CustomAspect: // Delete
        m_bShotBoxSaveMode = false;
        m_bShotBoxDeleteMode = !m_bShotBoxDeleteMode;
        if (m_bShotBoxDeleteMode) {
            for (TouchButton* button : grid)
                shotUncheckAndDisable(button);
            // Empty boxes stay disabled, as there is nothing in them to delete.
            for (int t = 0; t < grid.size(); ++t) {
                const shotButtonInfo* entry = m_shotButtons.value(kShotButtonsPerPage * page + t);
                grid.at(t)->setEnabled(entry != nullptr && entry->used);
            }
        } else {
            updateShotBoxButtons(true);
        }
        if (remove != nullptr) {
            // The enabled state is saved around the check, so toggling the mode does not change
            // whether Delete can be pressed.
            const bool enabled = remove->isEnabled();
            remove->setEnabled(true);
            remove->setChecked(m_bShotBoxDeleteMode, true);
            remove->setEnabled(enabled);
        }
        forceUncheck(save);
        forceUncheck(name);
        break;
    case TB_Advanced: // Back
        setSubMenuSelection(m_iReturnSubMenu);
        break;
    default:
        break;
    }
}

void DVEScreen::onKeyboardDataReady(QString caller, QString value) {
    if (caller != objectName() || !shotIsNumber(m_iShotBoxToName))
        return;
    // simplified() trims the ends and reduces inner runs of whitespace to one space before the
    // cut: "  Wide   shot left" becomes "Wide shot left" and is sent as "Wide sho". The cached
    // name is not touched here; it changes when the controller reports it.
    DUZUtilities::FrameSetValue(QString::number(m_iShotBoxToName), QLatin1String(prop::DVES_ShotSetName),
                                QVariant(leftCharacters(value.simplified(), kShotNameLength)));
}

// ---- The controller's reports ----

void DVEScreen::handleValueChangedShotBoxProperties(QString dev, QString propertyName, QString value) {
    // A missing page does not stop the report: the cache and the links are still updated, and just
    // the grid is skipped.
    const int page = shotBoxPage();
    if (page < 0)
        qDebug() << kShotErrorNoRowReport;

    bool ok = false;
    const int n = dev.trimmed().toInt(&ok);
    if (propertyName == QLatin1String(prop::DVES_ShotGetInfo) && ok && shotIsNumber(n)) {
        shotButtonInfo* entry = m_shotButtons.at(n - 1);
        // The value is a use flag, a bar and the name. "1|Wide" means in use and named Wide; a
        // flag that is not a number counts as 0, free. The name runs to the end of the value, so
        // "1|A|B" keeps "A|B".
        entry->used = value.section(QLatin1Char('|'), 0, 0).trimmed().toInt() != 0;
        entry->name = entry->used ? value.section(QLatin1Char('|'), 1) : QString();

        bool linkCleared = false;
        if (CardDVEChannelInfo* record = GetDVEMapPointer()) {
            // Both key frames are checked without stopping at a match, since they may be linked to
            // the same box. For a freed box the name is already empty, so the label is cleared as
            // well.
            for (int keyFrame = 1; keyFrame <= 2; ++keyFrame) {
                DVEKeyFrameInfo& frame = record->keyFrames[keyFrame - 1];
                if (frame.shotBoxButton != n)
                    continue;
                if (!entry->used) {
                    frame.shotBoxButton = 0;
                    linkCleared = true;
                }
                if (TitleBar* label = shotBoxName(keyFrame))
                    label->setText(entry->name);
            }
        }
        if (!entry->used)
            forgetShotBoxOnEveryChannel(n);

        if (page >= 0 && (n - 1) / kShotButtonsPerPage == page && m_pShotBoxToolBox != nullptr) {
            const QList<TouchButton*> grid = m_pShotBoxToolBox->buttons();
            if (TouchButton* button = grid.value((n - 1) % kShotButtonsPerPage))
                button->setText(QString::number(n) + QLatin1Char('\n') +
                                createWrappedTextFromEightCharString(leftCharacters(entry->name, kShotNameLength)));
            m_bShotBoxNameEnabled = false;
            bool anyUsed = false;
            for (int t = 0; t < grid.size(); ++t) {
                const shotButtonInfo* other = m_shotButtons.value(kShotButtonsPerPage * page + t);
                const bool used = other != nullptr && other->used;
                // Unused boxes lose their check before being disabled, because
                // setShotboxButtonRange leaves checks as they are.
                if (!used)
                    forceUncheck(grid.at(t));
                grid.at(t)->setEnabled(used);
                m_bShotBoxNameEnabled = m_bShotBoxNameEnabled || (used && grid.at(t)->isChecked());
                anyUsed = anyUsed || used;
            }
            updateShotBoxButtons(true);
            // Set after the refresh, which stores its own result in this flag, one that also
            // depends on save mode and on whether the channel can be adjusted. Here used boxes
            // alone decide.
            m_bShotBoxDeleteEnabled = anyUsed;
        } else if (linkCleared) {
            // The key frame lost its shot box on another page: Name has nothing left to rename.
            updateShotBoxButtons(true);
        }
    }
    // Runs for other properties too, and comes last so that it follows the final value of the
    // delete flag; the refresh above has already called it once with the earlier one.
    setUpHorizontalToolBar();
}

// The other channels are not on screen, yet shown later they would mark the emptied box and let Name rename it.
void DVEScreen::forgetShotBoxOnEveryChannel(int shotBox) {
    ISBCDataInterface* data = GetDUZData();
    if (data == nullptr)
        return;
    // Covers slots 9 and 10 with channels 1 and 2, four records at most, including the one on
    // screen. Just the cached links are reset; nothing is sent to the controller.
    for (SlotNumber slot : {kShotFirstDVESlot, kShotLastDVESlot})
        for (unsigned char channel = 1; channel <= kShotDVECardChannels; ++channel)
            if (CardDVEChannelInfo* record = data->getDVEMapPointer(slot, channel))
                for (DVEKeyFrameInfo& frame : record->keyFrames)
                    if (frame.shotBoxButton == shotBox)
                        frame.shotBoxButton = 0;
}

void DVEScreen::VoidShotBoxAssociation(unsigned char slot, unsigned char channel, unsigned char keyFrame) {
    // Other channels need no redraw here, as their links are read again when they are shown.
    if (GetDVEMapPointer() == nullptr || static_cast<int>(slot) != static_cast<int>(m_eSlot) ||
        static_cast<int>(channel) != m_iChannel)
        return;
    // Any key frame number other than 1 is taken as 2.
    if (TitleBar* label = shotBoxName(keyFrame == 1 ? 1 : 2))
        label->setText(QString());
    // Reads the link again, so the box loses its mark and Name is switched off if the current key
    // frame is the one that lost it.
    updateShotBoxButtons(true);
}

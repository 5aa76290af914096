// The keyer menu's tool bar (keyer page and advanced page) and button bar: their tables, how they follow the
// selected keyer's type and fill, what their presses send, and the confirmation of a swap.
#include "gui/menus/keyer/KeysScreen.h"

#include "foundation/Property.h"
#include "foundation/PropertyNames.h"
#include "foundation/SBCDataInterface.h"
#include "gui/controls/CustomQTable.h"
#include "gui/controls/HorizontalToolBar.h"
#include "gui/controls/VirtualCopyKeySettingsKeypad.h"
#include "gui/kit/Colors.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/TouchButton.h"
#include "gui/kit/VerticalToolBar.h"
#include "gui/shell/MenuTable.h"
#include "gui/shell/messages/MessageWindow.h"

#include <QSignalBlocker>

#include <memory>
#include <utility>
#include <vector>

namespace {

// Builds the two bars from static tables, then keeps what each button shows in step with the
// selected keyer. A press reaches a slot that finds its button through sender() and its meaning
// through the button's tag, sends commands and, where the layout depends on the change, runs the
// set-up methods again. Those read the keyer's properties and settle m_eKnobsBarBinding, the knob
// group that the button bar and the knobs share. A running hue pick is ended before a press
// changes the keyer, its type or its fill, so that its end reaches the keyer it belongs to.
constexpr QColor kKeyerCyan{0, 255, 255};
// Both tool bar tables have this length, so the same ten buttons serve either page and a page
// change only refills them.
constexpr int kKeyerToolBarButtons = 10;
constexpr int kKeyerButtonBarButtons = 9;

// The numbers are positions in keyerTable as well as the tags the slots compare, so moving a table
// row means changing its number here. Positions 1 and 4 are hidden places.
enum KeyerToolButton {
    KTB_Keyer = 0,
    KTB_ExternalKey = 2,
    KTB_Type = 3,
    KTB_KeyFill = 5,
    KTB_Swap = 6,
    KTB_Copy = 7,
    KTB_DVEAssign = 8,
    KTB_Advanced = 9,
};
// These share 6 and 9 with KTB_Swap and KTB_Advanced, so a tag means nothing until m_eToolbarShown
// is known.
enum KeyerAdvancedButton { KAB_RestoreDefaults = 6, KAB_Back = 9 };
// Positions in the button bar's table and tags at once. Places 0, 1 and 6 are left out because
// they stay hidden for every key type; place 5 has two roles, Key Bus or Matte Color, by the fill.
enum KeyerBarButton {
    KBB_AdjustChroma = 2,
    KBB_SpillShadowHilight = 3,
    KBB_SatClipGain = 4,
    KBB_KeyBusOrMatte = 5,
    KBB_Cancel = 7,
    KBB_PickHue = 8,
};

// The main menu's entries that the DVE Assign button moves between.
constexpr int kKeyerMenuEntry = 2;
// The page is made active before its entry is checked, and the keyer's own entry is unchecked
// first.
constexpr int kKeyerSystemMenuPage = 1;
constexpr int kKeyerSystemMenuEntry = 10;

// The question names the keyer it swaps: it stays up while the panel or a row shows another keyer.
constexpr char kKeyerSwapQuestion[] =
    "Are you sure you want to swap key settings of %1 and\nchange DVE channel assignments?";
constexpr char kKeyerSwapWarning[] = "<B>DVE channel assignments will change</B>";

// The initialiser goes by position, and the five flags after the behavior are plain bools: a
// swapped pair still compiles. Keep their order equal to that of ButtonData's members.
MenuScreen::ButtonData keyerPush(const char* text, QColor valueBack, QColor valueText, QColor back) {
    return {TouchButton::Click, true, false,     false,     false, false,
            QVariant(),         text, valueBack, valueText, back,  Colors::white};
}

// The checkable argument is true for Keyer and Type on the keyer page, whose checks
// onHorizToolBarCheckChanged takes back, and false for the other value buttons built here.
MenuScreen::ButtonData keyerValue(int behavior, bool checkable, const QVariant& value, const char* text,
                                  QColor valueBack, QColor valueText, QColor back) {
    return {behavior, true, true, checkable, true, false, value, text, valueBack, valueText, back, Colors::white};
}

// A latching button without a value, used for the chroma knob groups. It stays down to mark the
// group in use, and the chroma set-up reads those checks to find the group.
MenuScreen::ButtonData keyerGroup(const char* text) {
    return {TouchButton::Latching,
            true,
            false,
            true,
            true,
            true,
            QVariant(),
            text,
            Colors::empty,
            Colors::empty,
            Colors::functionButtonColor,
            Colors::white};
}

// A starting value, the member at index 0 of the named enumeration, so that the button has a valid
// enumeration value before a set-up method writes the keyer's real one.
QVariant keyerFirstMember(const char* enumeration) {
    return QVariant(EnumValue(QString::fromLatin1(enumeration), 0));
}

} // namespace

// Hands out the table of the page in m_eToolbarShown, so that field must be set before the call.
// The tables are static because the caller gets a bare pointer, which has to stay valid after the
// return; they are filled once, on the first call.
MenuScreen::ButtonData* KeysScreen::getHorizToolBarData(int* count) {
    static ButtonData keyerTable[kKeyerToolBarButtons] = {
        keyerValue(TouchButton::PopUp, true, keyerFirstMember("Keyers"), "Keyer", Colors::yellow, Colors::black,
                   Colors::subMenuButtonColor),
        MenuScreen::hiddenButton(),
        keyerValue(TouchButton::Toggle, false, keyerFirstMember("ExtDSKMode"), "External\nKey", kKeyerCyan,
                   Colors::black, Colors::functionButtonColor),
        keyerValue(TouchButton::PopUp, true, keyerFirstMember("Type"), "Type", Colors::blue, Colors::white,
                   Colors::functionButtonColor),
        MenuScreen::hiddenButton(),
        keyerValue(TouchButton::PopUp, false, keyerFirstMember("KeyFill"), "Key Fill", Colors::blue, Colors::white,
                   Colors::functionButtonColor),
        keyerPush("Swap\nKey\nSettings", Colors::empty, Colors::empty, Colors::functionButtonColor),
        keyerPush("Copy\nKey\nSettings", Colors::red, Colors::black, Colors::functionButtonColor),
        keyerPush("DVE\nAssign", Colors::empty, Colors::empty, Colors::subMenuButtonColor),
        keyerPush("Ad-\nvanced", Colors::empty, Colors::empty, Colors::subMenuButtonColor),
    };
    // Unused places hold hidden buttons instead of being dropped, which keeps Restore at 6, Back
    // at 9 and the length at ten. Keyer stays at 0, so one branch handles its value on both pages.
    static ButtonData advancedTable[kKeyerToolBarButtons] = {
        keyerValue(TouchButton::PopUp, false, keyerFirstMember("Keyers"), "Keyer", Colors::yellow, Colors::black,
                   Colors::subMenuButtonColor),
        MenuScreen::hiddenButton(),
        MenuScreen::hiddenButton(),
        MenuScreen::hiddenButton(),
        MenuScreen::hiddenButton(),
        MenuScreen::hiddenButton(),
        keyerPush("Restore\nDefault\nSettings", Colors::blue, Colors::white, Colors::functionButtonColor),
        MenuScreen::hiddenButton(),
        MenuScreen::hiddenButton(),
        keyerPush("Back", Colors::white, Colors::subMenuButtonColor, Colors::subMenuButtonColor),
    };
    *count = kKeyerToolBarButtons;
    return m_eToolbarShown == ADVANCED_TOOLBAR ? advancedTable : keyerTable;
}

// The table describes the bar before any keyer is known. Cancel starts with its first flag false
// and the others true, and setUpHorizontalButtonBar then decides by key type which buttons are
// seen.
MenuScreen::ButtonData* KeysScreen::getHorizButtonBarData(int* count) {
    static ButtonData table[kKeyerButtonBarButtons] = {
        MenuScreen::hiddenButton(),
        MenuScreen::hiddenButton(),
        keyerGroup("Adjust\nChroma"),
        keyerGroup("Spill\nShadow\nHilight"),
        keyerGroup("Sat.\nClip\nGain"),
        {TouchButton::PopUp, true, true, false, false, true, keyerFirstMember("KeyBus"), "Key\nBus", kKeyerCyan,
         Colors::black, Colors::functionButtonColor, Colors::white},
        MenuScreen::hiddenButton(),
        {TouchButton::Click, false, false, false, false, false, QVariant(), "Cancel", Colors::empty, Colors::empty,
         Colors::functionButtonColor, Colors::white},
        // Pressed once it picks, pressed again it grabs: a plain check toggle.
        {TouchButton::Click, true, false, true, false, false, QVariant(), "Pick\nHue", Colors::subMenuButtonColor,
         Colors::black, Colors::functionButtonColor, Colors::white},
    };
    *count = kKeyerButtonBarButtons;
    return table;
}

// Gives null when the bar does not exist or the index lies outside its list, since value() returns
// a default pointer there. Code that may run before the bar is built has to test the result.
TouchButton* KeysScreen::toolButton(int index) const {
    return hToolBar() != nullptr ? hToolBar()->buttons().value(index) : nullptr;
}

TouchButton* KeysScreen::barButton(int index) const {
    return hButtonBar() != nullptr ? hButtonBar()->buttons().value(index) : nullptr;
}

// Brings the bar in line with the selected keyer without sending anything itself. Call it after
// the keyer, type, fill, external key or DVE mode has changed, and after m_eToolbarShown is set.
void KeysScreen::setUpHorizontalToolBar() {
    const int k = getSelectedKeyIndex();
    // The row is compared first, so a table already on this keyer does not get its current cell
    // set again.
    if (m_pInputTable != nullptr && m_pInputTable->currentRow() != k)
        m_pInputTable->setCurrentCell(k, 0);
    const QVariant keyer = m_pageProperties.at(0)->value();
    // The fill the Key Fill button shows is the shown keyer's, on every page of the bar: the Matte Color press
    // chooses its knob group by it.
    m_eKeyFill = EnumValue(keyProperty(k, KP_KeyFill)->value().toStringList());
    // The return matters: the lines below address keyer page positions. Position 6 is Restore on
    // the advanced page, and the Swap rule would hide it for the DSK; position 7 is a hidden place
    // that the Copy line would show.
    if (m_eToolbarShown == ADVANCED_TOOLBAR) {
        toolButton(KTB_Keyer)->setValue(keyer);
        return;
    }
    if (m_eToolbarShown != KEYER_TOOLBAR)
        return;
    toolButton(KTB_Copy)->setVisible(true);
    toolButton(KTB_Keyer)->setValue(keyer);
    toolButton(KTB_Type)->setValue(keyProperty(k, KP_KeyType)->value());
    toolButton(KTB_KeyFill)->setValue(keyProperty(k, KP_KeyFill)->value());
    toolButton(KTB_ExternalKey)->setValue(keyProperty(k, KP_ExtDSK)->value());
    // Swap and External Key are opposites: the DSK shows External Key and no Swap, any other keyer
    // shows Swap and no External Key.
    const bool dsk = k == kKeyerDSK;
    toolButton(KTB_Swap)->setVisible(!dsk);
    toolButton(KTB_ExternalKey)->setVisible(dsk);

    const bool external = externalDskActive();
    const QString type = keyText(k, KP_KeyType);
    TouchButton* fill = toolButton(KTB_KeyFill);
    // Linear and Chroma give the operator no choice of fill here; in the button bar, too, only the
    // Luma set-up looks at the fill. The button is unchecked before it is disabled, because a
    // disabled button keeps its check state.
    if (type == QLatin1String("Linear") || type == QLatin1String("Chroma")) {
        fill->setChecked(false, true);
        fill->setEnabled(false);
    } else {
        fill->setEnabled(!external && !pipChecked());
    }
    toolButton(KTB_Type)->setEnabled(!external && !pipChecked());
    toolButton(KTB_Copy)->setEnabled(!external);
    // Copy has just been disabled for an external key, so a keypad opened earlier must go as well,
    // or the copy could still be made from it.
    if (external && m_pCopyKeySettingsKeypad != nullptr && m_pCopyKeySettingsKeypad->isVisible())
        m_pCopyKeySettingsKeypad->hide();
}

// Switches the page by refilling the same buttons from the other table. Asking for the page
// already shown does nothing, so no button loses its state.
void KeysScreen::showHorizontalToolBar(tag_eHToolbarShown shown) {
    if (shown == m_eToolbarShown)
        return;
    // Set before the table is fetched and before the set-up runs, since both choose by this field;
    // later, the old page would be drawn again.
    m_eToolbarShown = shown;
    // The buttons are reused, so a check left from the old page would otherwise appear on a
    // different function at the same position.
    for (TouchButton* button : hToolBar()->buttons())
        button->setChecked(false, true);
    int count = 0;
    ButtonData* table = getHorizToolBarData(&count);
    updateToolBarButtons(hToolBar(), table, count);
    setUpHorizontalToolBar();
    setUpKnobsToolBar();
    updateTitle();
}

// Handles presses that are not value changes. The page is examined before the tag: tag 6 restores
// defaults on the advanced page but swaps keyers on the keyer page, and tag 9 goes back on one and
// forward on the other.
void KeysScreen::onHorizToolBarClicked() {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button == nullptr)
        return;
    const int tag = button->tag().toInt();
    if (m_eToolbarShown == ADVANCED_TOOLBAR) {
        if (tag == KAB_Back) {
            showHorizontalToolBar(KEYER_TOOLBAR);
        } else if (tag == KAB_RestoreDefaults) {
            // The reset goes first and the explicit type, fill, DVE and PIP values follow it. The
            // menu's own properties are not touched here, unlike after a Type or Key Fill press.
            sendKey(prop::KY_CGO_Reset, QVariant(QString()));
            sendKey(prop::KY_Type, QVariant(0));
            sendKey(prop::KY_FillType, QVariant(0));
            sendKey(prop::KY_DVEMode, QVariant(1));
            sendKey(prop::KY_PIPMode, QVariant(0));
        }
        return;
    }
    // Ends a running pick while its keyer is still selected and its screen still active; several
    // of the cases below leave the page or open something over it.
    clearCurrentKeyPickHue();
    switch (tag) {
    case KTB_Advanced:
        showHorizontalToolBar(ADVANCED_TOOLBAR);
        break;
    case KTB_Swap: {
        // True when the cut or the fill of keyer 0 or 1 goes through a DVE channel. With only
        // m_bDVEFillAssigned[1] set, for example, the question is asked.
        const bool dveOnME1 =
            m_bDVECutAssigned[0] || m_bDVEFillAssigned[0] || m_bDVECutAssigned[1] || m_bDVEFillAssigned[1];
        // With no such assignment the warning would not apply, and without a message window nobody
        // could answer, so in both cases the swap is sent at once to the selected keyer.
        if (!dveOnME1 || globalMessageWindow() == nullptr) {
            sendKey(prop::KY_Swap, QVariant(QString()));
            break;
        }
        // Yes swaps the keyer asked about, even when another keyer is shown by the time it is answered; unanswered,
        // it is No.
        m_sSwapKeyer = selectedKeyerName();
        putUpMessage(QString::fromLatin1(kKeyerSwapQuestion).arg(m_sSwapKeyer), QString::fromLatin1(kKeyerSwapWarning),
                     eSeverityCautionYesNo, true,
                     [this](eMessageWindowButton answer) { onMessageWindowButtonClick(answer); });
        break;
    }
    case KTB_DVEAssign:
        // Keeps the main menu's highlight in step with the screen that opens. The menu and its
        // entries may be null, so each is tested, and the screen is changed even when the menu is
        // missing.
        if (VerticalToolBar* menu = DUZUtilities::GetVerticalToolBar()) {
            if (TouchButton* keyerEntry = menu->buttons().value(kKeyerMenuEntry))
                keyerEntry->setChecked(false, true);
            menu->setActivePage(kKeyerSystemMenuPage);
            if (TouchButton* systemEntry = menu->buttons().value(kKeyerSystemMenuEntry))
                systemEntry->setChecked(true, true);
        }
        DUZUtilities::SetActiveScreen(QVariant(QString::fromLatin1(getMenuScreen(MENU_SYSTEM_DVE_ASSIGN))));
        break;
    case KTB_Copy: {
        const int k = getSelectedKeyIndex();
        // The keypad gets the source keyer and the texts of columns 1 and 3 of its row before it
        // is shown, so it does not appear with the previous keyer's data.
        m_pCopyKeySettingsKeypad->setCopyFromKey(selectedKeyerName());
        m_pCopyKeySettingsKeypad->setCutFillSource(tableCellText(m_pInputTable, k, 1),
                                                   tableCellText(m_pInputTable, k, 3));
        m_pCopyKeySettingsKeypad->show();
        m_pCopyKeySettingsKeypad->setOpenedFor(openedForSelection());
        break;
    }
    default:
        break;
    }
}

// The stored name is taken and cleared in one step whatever the answer, so a late or repeated Yes
// finds it empty and sends nothing. The swap goes to that name, not to the current selection.
void KeysScreen::onMessageWindowButtonClick(eMessageWindowButton button) {
    const QString keyer = std::exchange(m_sSwapKeyer, QString());
    if (button == eMsgButtonYes && !keyer.isEmpty())
        sendKeyTo(keyer, prop::KY_Swap, QVariant(QString()));
}

// Handles a new value on one of the value buttons. Type and Key Fill send the number and also
// write the property at once, so the set-up calls that follow already lay the bars out for the new
// value without waiting for a report.
void KeysScreen::onHorizToolBarValueChanged(QVariant value) {
    clearCurrentKeyPickHue();
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button == nullptr || !EnumValue::isValid(value))
        return;
    const EnumValue member(value.toStringList());
    const int tag = button->tag().toInt();
    // The index before any change. The Keyer branch has to ask again after writing the property,
    // or it would show the old keyer's fill.
    const int k = getSelectedKeyIndex();
    if (tag == KTB_Keyer) {
        m_pageProperties.at(0)->setValue(value);
        const int now = getSelectedKeyIndex();
        if (TouchButton* fill = toolButton(KTB_KeyFill))
            fill->setValue(keyProperty(now, KP_KeyFill)->value());
        updateTitle();
        // The DVE mode buttons are set from the new keyer before the bars are rebuilt, because
        // both bars depend on whether picture-in-picture is chosen.
        setUpDVEModeButtonBar();
        setUpHorizontalToolBar();
        setUpHorizontalButtonBar();
        setUpKnobsToolBar();
    } else if (m_eToolbarShown == KEYER_TOOLBAR && tag == KTB_Type) {
        m_eKeyType = member;
        sendKey(prop::KY_Type, QVariant(member.value()));
        keyProperty(k, KP_KeyType)->setValue(value);
        if (button->isChecked())
            button->setChecked(false, true);
        setUpHorizontalToolBar();
        setUpHorizontalButtonBar();
        setUpKnobsToolBar();
    } else if (m_eToolbarShown == KEYER_TOOLBAR && tag == KTB_KeyFill) {
        m_eKeyFill = member;
        sendKey(prop::KY_FillType, QVariant(member.value()));
        keyProperty(k, KP_KeyFill)->setValue(value);
        setUpHorizontalToolBar();
        setUpHorizontalButtonBar();
        setUpKnobsToolBar();
    } else if (m_eToolbarShown == KEYER_TOOLBAR && tag == KTB_ExternalKey) {
        m_eExtDSKMode = member;
        keyProperty(k, KP_ExtDSK)->setValue(value);
        const auto dsk = static_cast<std::size_t>(kKeyerDSK);
        ISBCDataInterface* data = GetDUZData();
        const KeyInfo* info = data != nullptr ? data->getKeyInfoPointer(static_cast<unsigned int>(kKeyerDSK)) : nullptr;
        // Picture-in-picture is switched off before the external key is switched on. If the DSK's
        // fill is on a DVE channel and its bPIPMode is true, choosing member 1 sends PIP mode 0
        // first and then the external key; choosing member 0 sends the external key alone.
        if (member.value() == 1 && (m_bDVECutAssigned[dsk] || m_bDVEFillAssigned[dsk]) && info != nullptr &&
            info->bPIPMode)
            sendKey(prop::KY_PIPMode, QVariant(0));
        sendKey(prop::KY_ExtDSK, QVariant(member.value()));
        setUpHorizontalToolBar();
        setUpHorizontalButtonBar();
    }
    // Asks for the index anew instead of using k, since the Keyer branch may just have selected
    // the DSK.
    if (getSelectedKeyIndex() == kKeyerDSK)
        setExtDskControlState();
}

// Keyer and Type are checkable, but a check on them marks no lasting state, so it is taken back at
// once. Any check change, either way, also ends a running hue pick.
void KeysScreen::onHorizToolBarCheckChanged(bool checked) {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button != nullptr && checked) {
        const int tag = button->tag().toInt();
        if (tag == KTB_Keyer || tag == KTB_Type)
            button->setChecked(false, true);
    }
    clearCurrentKeyPickHue();
}

// Rebuilds the button bar for the selected keyer's type and leaves the knob group valid for it.
// The index is tested first because it is used with at() on the property lists.
void KeysScreen::setUpHorizontalButtonBar() {
    const int k = getSelectedKeyIndex();
    if (k < 0 || k >= kKeyers || hButtonBar() == nullptr)
        return;
    // Both are noted before the rebuild, which may change the group and uncheck Pick Hue;
    // afterwards there would be nothing left to compare with.
    const int groupBefore = m_eKnobsBarBinding;
    const bool wasPicking = barButton(KBB_PickHue)->isChecked();
    {
        // The set-up below checks and unchecks buttons, and their signals would run
        // onHorizButtonBarCheckChanged, which rebuilds the bar again. The blockers are released at
        // the end of this block, before the pick is ended and the knobs are redone.
        std::vector<std::unique_ptr<QSignalBlocker>> blockers;
        for (TouchButton* button : hButtonBar()->buttons())
            blockers.push_back(std::make_unique<QSignalBlocker>(button));
        for (int hidden : {0, 1, 6})
            barButton(hidden)->setVisible(false);
        QList<Property*>& list = m_keyProperties.at(static_cast<std::size_t>(k));
        const QString type = keyText(k, KP_KeyType);
        if (type == QLatin1String("Linear"))
            setupLinearHorizontalbuttonBar();
        else if (type == QLatin1String("Luma"))
            setupLumaHorizontalbuttonBar(list);
        else if (type == QLatin1String("Chroma"))
            setupChromaHorizontalbuttonBar(list);
    }
    if (wasPicking)
        endHiddenPick();
    // The knobs show the group the bar now names, whichever report or press rebuilt the bar.
    if (m_eKnobsBarBinding != groupBefore)
        setUpKnobsToolBar();
    updatePrompt();
}

void KeysScreen::endHiddenPick() {
    // A pick whose button the bar has hidden can be neither grabbed nor cancelled: it ends, and the joystick stops
    // with it.
    if (!barButton(KBB_PickHue)->isHidden())
        return;
    // Sent directly, since the rebuild may already have unchecked the button, and the check in
    // clearCurrentKeyPickHue might then find nothing to end.
    sendKey(prop::KY_ChromaAutoHueMode, QVariant(QStringLiteral("0")));
    hidePickHueButtons();
}

// Together with 0, 1 and 6, hidden by the caller, this hides all nine buttons: a Linear key has
// just the clip and gain knobs.
void KeysScreen::setupLinearHorizontalbuttonBar() {
    for (int hidden : {2, 3, 4, 5, 7, 8})
        barButton(hidden)->setVisible(false);
    m_eKnobsBarBinding = KG_KeyClipGain;
}

// Button 5 is shared by the fills: a Key Bus toggle for Split, a Matte Color press for Matte,
// hidden for anything else. Both visible roles set behavior, text, value and checkable in full,
// because the button may still carry the other role.
void KeysScreen::setupLumaHorizontalbuttonBar(QList<Property*>& list) {
    for (int hidden : {2, 3, 4, 7, 8})
        barButton(hidden)->setVisible(false);
    TouchButton* button = barButton(KBB_KeyBusOrMatte);
    const QString fill = list.at(KP_KeyFill)->toString();
    if (fill == QLatin1String("Split")) {
        button->setBehavior(TouchButton::Toggle);
        button->setText(QStringLiteral("Key\nBus"));
        button->setVisible(true);
        button->setChecked(false, true);
        button->setIsValueButton(true);
        button->setCheckable(false);
        Property* bus = list.at(KP_KeyBus);
        if (EnumValue::isValid(bus->value())) {
            if (pipChecked()) {
                // A picture-in-picture key takes its key from the cut, whichever set-up finds it on the fill: a
                // reported Fill is corrected too, and the frame's answer of Cut then finds nothing to correct.
                if (bus->toString() == QLatin1String("Fill")) {
                    // The property is corrected before the command goes out, so another rebuild
                    // that comes before the answer reads Cut and does not send the same command
                    // twice.
                    bus->setValue(QVariant(EnumValue(_keyBusEnum, 0)));
                    sendKey(prop::KY_BusType, QVariant(QStringLiteral("0")));
                }
                button->setVisible(false);
            } else if (externalDskActive()) {
                button->setVisible(false);
            } else {
                button->setEnabled(true);
            }
            button->setValue(bus->value());
            m_eKnobsBarBinding = KG_KeyClipGain;
        }
    } else if (fill == QLatin1String("Matte")) {
        button->setBehavior(TouchButton::Click);
        button->setText(QStringLiteral("Matte\nColor"));
        button->setVisible(true);
        button->setIsValueButton(false);
        button->setCheckable(true);
        // The check follows the knob group, so a rebuild caused by a report does not throw the
        // operator out of the matte colour knobs. Any other group falls back to clip and gain.
        if (m_eKnobsBarBinding == KG_MatteColorHueLumaSat) {
            button->setChecked(true, true);
        } else {
            button->setChecked(false, true);
            m_eKnobsBarBinding = KG_KeyClipGain;
        }
        if (pipChecked()) {
            button->setChecked(false, true);
            button->setEnabled(false);
            button->setVisible(false);
        } else if (externalDskActive()) {
            button->setVisible(false);
        } else {
            button->setEnabled(true);
        }
    } else {
        button->setVisible(false);
        m_eKnobsBarBinding = KG_KeyClipGain;
    }
}

void KeysScreen::setupChromaHorizontalbuttonBar(QList<Property*>&) {
    const auto k = static_cast<std::size_t>(GetCurrentKeyArrayIndex());
    // An external key offers no chroma groups: every button still visible is hidden and the knobs
    // go back to clip and gain.
    if (externalDskActive()) {
        for (int hidden : {2, 3, 4, 8, 7, 5})
            barButton(hidden)->setVisible(false);
        m_eKnobsBarBinding = KG_KeyClipGain;
        return;
    }
    // The group a checked button names; only the current group's button checked keeps the group.
    struct KeyerGroupButton {
        int button;
        int group;
    };
    static constexpr KeyerGroupButton kGroupButtons[] = {
        {KBB_AdjustChroma, KG_AdjustChroma},
        {KBB_SpillShadowHilight, KG_SpillShadowHilight},
        {KBB_SatClipGain, KG_SaturationClipGain},
        {KBB_KeyBusOrMatte, KG_MatteColorHueLumaSat},
    };
    bool anyChecked = false;
    int chosen = -1;
    // Looks for the first checked button whose group is not the current one. With Adjust Chroma
    // current and both Adjust and Spill checked, Spill is chosen; with Adjust alone checked
    // nothing is chosen and the group stays; with none checked the group becomes Adjust Chroma.
    for (const KeyerGroupButton& entry : kGroupButtons) {
        if (!barButton(entry.button)->isChecked())
            continue;
        anyChecked = true;
        if (chosen < 0 && entry.group != m_eKnobsBarBinding)
            chosen = entry.group;
    }
    if (!anyChecked)
        m_eKnobsBarBinding = KG_AdjustChroma;
    else if (chosen >= 0)
        m_eKnobsBarBinding = chosen;
    const bool pip = pipChecked();
    // Covers the first three entries of the table, the chroma groups. The checks are written from
    // the settled group, so exactly one of them matches or, for another group, none.
    for (int i = 0; i < 3; ++i) {
        TouchButton* button = barButton(kGroupButtons[i].button);
        button->setVisible(!pip);
        button->setChecked(m_eKnobsBarBinding == kGroupButtons[i].group, true);
    }
    // A pick needs the keyer's m_bPvwPgmState set and its m_bPvwPgmLED clear. Otherwise Pick Hue
    // is unchecked and disabled, even while the mode is reported as 1.
    const bool allowed = m_bPvwPgmState[k] && !m_bPvwPgmLED[k];
    const bool picking = m_usChromaAutoHueMode[k] == 1;
    TouchButton* pickHue = barButton(KBB_PickHue);
    const bool pickShown = m_eKnobsBarBinding == KG_AdjustChroma && !pip;
    pickHue->setVisible(pickShown);
    // The check goes first: a disabled button keeps its check state. A hidden one is never checked, so that the
    // joystick moves no cursor that nothing on the page could grab.
    pickHue->setEnabled(true);
    pickHue->setChecked(pickShown && picking && allowed, true);
    pickHue->setEnabled(allowed);
    pickHue->setText(picking ? QStringLiteral("Grab\nHue") : QStringLiteral("Pick\nHue"));
    // Cancel follows the check written just above, so this line must stay after it: Cancel is
    // visible only while a pick is running on a visible button.
    barButton(KBB_Cancel)->setVisible(m_eKnobsBarBinding == KG_AdjustChroma && !pip && pickHue->isChecked());
    barButton(KBB_KeyBusOrMatte)->setVisible(false);
}

// Cancel and Pick Hue are left to onHorizButtonBarClicked. For a group button the pick ends first,
// while Adjust Chroma may still be the current group.
void KeysScreen::onHorizButtonBarCheckChanged(bool checked) {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button == nullptr)
        return;
    const int tag = button->tag().toInt();
    if (checked) {
        if (tag == KBB_Cancel || tag == KBB_PickHue)
            return;
        clearCurrentKeyPickHue();
        m_eKnobsBarBinding = getKnobsBarBindingForCurrentType(tag);
        // The knobs are set up here because the rebuild after it cannot do it: it notes the group
        // when it starts, already the new one, and sees no change.
        setUpKnobsToolBar();
        setUpHorizontalButtonBar();
    } else if (m_eKnobsBarBinding == KG_MatteColorHueLumaSat &&
               keyText(getSelectedKeyIndex(), KP_KeyType) == QLatin1String("Luma")) {
        // Releasing Matte Color on a Luma key returns the knobs to clip and gain. Releasing a
        // chroma group button changes nothing here.
        m_eKnobsBarBinding = KG_KeyClipGain;
        setUpKnobsToolBar();
    }
}

// Pick Hue and Cancel act only within the Adjust Chroma group. The button has already toggled when
// this runs, so checked means start picking and unchecked means grab.
void KeysScreen::onHorizButtonBarClicked() {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button == nullptr || m_eKnobsBarBinding != KG_AdjustChroma)
        return;
    const int tag = button->tag().toInt();
    if (tag == KBB_PickHue)
        onAutoHueButtonClicked(button->isChecked());
    else if (tag == KBB_Cancel)
        clearCurrentKeyPickHue();
}

// Place 5 is the bar's only value button. The bus is sent, but the keyer's KP_KeyBus property is
// left as it is, unlike the type and the fill.
void KeysScreen::onHorizButtonBarValueChanged(QVariant value) {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button == nullptr || button->tag().toInt() != KBB_KeyBusOrMatte || !EnumValue::isValid(value))
        return;
    m_eKeyBus = EnumValue(value.toStringList());
    sendKey(prop::KY_BusType, QVariant(m_eKeyBus.value()));
}

// Hides both DVE boxes while the external key is active. It never shows them again; when the
// external key is off it returns without a change.
void KeysScreen::setExtDskControlState() {
    if (!externalDskActive())
        return;
    m_pDVEModeBox->setVisible(false);
    m_pDVEFunctionsBox->setVisible(false);
}

// Refills the open copy keypad when the selected keyer's row has changed. Button states are
// restored first, then the source texts are read from the row; another row or a hidden keypad
// needs nothing.
void KeysScreen::refreshCopyKeyKeypadIfNecessary(int row) {
    if (m_pCopyKeySettingsKeypad == nullptr || !m_pCopyKeySettingsKeypad->isVisible() || row != getSelectedKeyIndex())
        return;
    m_pCopyKeySettingsKeypad->restoreAllButtonState();
    m_pCopyKeySettingsKeypad->setCopyFromKey(selectedKeyerName());
    m_pCopyKeySettingsKeypad->setCutFillSource(tableCellText(m_pInputTable, row, 1),
                                               tableCellText(m_pInputTable, row, 3));
}

/*
 * Keeps the selection of destination keys in the buttons themselves: a button's tag is its code,
 * its value 1 means selected, and a disabled one does not count. setMELockProperty has to come
 * before setCopyFromKey, since the lock decides whether the counterpart is blocked too;
 * setCutFillSource may block more keys. A click updates the value, mirrors it under the lock and
 * ends in checkPaste, which compares DVE assignments and switches Paste. Paste sends the copy and
 * clears the selection, and hiding the keypad lifts the blocks.
 */
#include "gui/controls/VirtualCopyKeySettingsKeypad.h"

#include "foundation/GuiSlotTranslation.h"
#include "foundation/PropertyNames.h"
#include "gui/kit/AppSettings.h"
#include "gui/kit/Colors.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TouchButton.h"

using CopyKey = VirtualCopyKeySettingsKeypad;

// Counterparts point at each other in pairs, codes 2 with 6 and 3 with 7; DSK has none. A code
// must equal the tag of its grid button, as buttonForCode turns code 6 into index 5.
const CopyKey::sCopyKeyData CopyKey::copyKeyData[kCopyKeyCount] = {
    {COPY_KEY_ME1_KEY1, "M/E 1\nKey 1", BANK_ME1, 0, propword::CK_M1K1, COPY_KEY_ME2_KEY1},
    {COPY_KEY_ME1_KEY2, "M/E 1\nKey 2", BANK_ME1, 1, propword::CK_M1K2, COPY_KEY_ME2_KEY2},
    {COPY_KEY_ME2_KEY1, "M/E 2\nKey 1", BANK_ME2, 0, propword::CK_M2K1, COPY_KEY_ME1_KEY1},
    {COPY_KEY_ME2_KEY2, "M/E 2\nKey 2", BANK_ME2, 1, propword::CK_M2K2, COPY_KEY_ME1_KEY2},
    {COPY_KEY_DSK, "DSK", BANK_PGM, 0, propword::CK_DSK, COPY_KEY_NONE},
};

const QString CopyKey::sksMismatchText = QStringLiteral("\nPaste disabled due to mis-\nmatched DVE assignments");

VirtualCopyKeySettingsKeypad::VirtualCopyKeySettingsKeypad(QWidget* parent) : VirtualButtonKeypad(parent, true, false) {
    createControls();
}

const CopyKey::sCopyKeyData* VirtualCopyKeySettingsKeypad::findKey(int code) {
    for (const sCopyKeyData& key : copyKeyData) {
        if (key.code == code)
            return &key;
    }
    return nullptr;
}

TouchButton* VirtualCopyKeySettingsKeypad::buttonForCode(int code) const {
    // The codes are grid numbers.
    return gridButton(code - 1);
}

void VirtualCopyKeySettingsKeypad::createControls() {
    if (gridButtons().size() != kButtonCount)
        return;
    for (TouchButton* button : gridButtons()) {
        const int code = button->tag().toInt();
        if (const sCopyKeyData* key = findKey(code)) {
            initButtonProp(button);
            button->setText(QString::fromLatin1(key->caption));
            // A unique connection keeps a second createControls call from making the slot run
            // twice per click.
            connect(button, &TouchButton::clicked, this, &CopyKey::onKeypadButtonClicked, Qt::UniqueConnection);
        } else if (code == COPY_KEY_PASTE) {
            initButtonProp(button);
            button->setText(QStringLiteral("Paste"));
            connect(button, &TouchButton::clicked, this, &CopyKey::onPasteButtonClicked, Qt::UniqueConnection);
        } else {
            // The 14 positions that are neither a key nor Paste stay in the grid, hidden, so that
            // index and tag keep matching.
            button->setEnabled(false);
            button->setText(QString());
            disconnect(button, nullptr, nullptr, nullptr);
            button->hide();
        }
    }
}

void VirtualCopyKeySettingsKeypad::initButtonProp(TouchButton* button) {
    QFont font = AppSettings::fontValue(QStringLiteral("KeyPad/TextButtonFont"));
    font.setBold(true);
    button->titleBar()->setFont(font);
    button->setBackColor(Colors::Keypad::action);
    button->setTextColor(Colors::white);
    button->setValue(0);
    button->setChecked(false);
    button->setBehavior(TouchButton::Click);
    button->setClickSendsCheckState(true);
    button->setAutoCheck(false);
    button->setAutoExclusive(false);
    // Paste is a plain push button and starts disabled because nothing is selected yet; checkPaste
    // enables it.
    const bool paste = button->tag().toInt() == COPY_KEY_PASTE;
    button->setCheckable(!paste);
    if (paste)
        button->setEnabled(false);
}

// The M/E names must match in full, so "M/E 1, Key 3" fails, while a name that merely starts with
// "DSK" is accepted. On failure the caller's code is left unchanged.
bool VirtualCopyKeySettingsKeypad::parseCopyKeyType(QString name, tag_eCopyKeyButton* code) {
    tag_eCopyKeyButton found = COPY_KEY_NONE;
    if (name.startsWith(QLatin1String("M/E 1"))) {
        if (name == QLatin1String("M/E 1, Key 1"))
            found = COPY_KEY_ME1_KEY1;
        else if (name == QLatin1String("M/E 1, Key 2"))
            found = COPY_KEY_ME1_KEY2;
    } else if (name.startsWith(QLatin1String("M/E 2"))) {
        if (name == QLatin1String("M/E 2, Key 1"))
            found = COPY_KEY_ME2_KEY1;
        else if (name == QLatin1String("M/E 2, Key 2"))
            found = COPY_KEY_ME2_KEY2;
    } else if (name.startsWith(QLatin1String("DSK"))) {
        found = COPY_KEY_DSK;
    }
    if (found == COPY_KEY_NONE || !code)
        return false;
    *code = found;
    return true;
}

// A program source stands for both keys of its M/E: "M/E1 PGM" gives codes 2 and 3. Other names
// return false and leave both outputs unchanged.
bool VirtualCopyKeySettingsKeypad::parseCutFillKeyType(QString source, tag_eCopyKeyButton* first,
                                                       tag_eCopyKeyButton* second) {
    if (!first || !second)
        return false;
    if (source == QLatin1String("M/E1 PGM")) {
        *first = COPY_KEY_ME1_KEY1;
        *second = COPY_KEY_ME1_KEY2;
        return true;
    }
    if (source == QLatin1String("M/E2 PGM")) {
        *first = COPY_KEY_ME2_KEY1;
        *second = COPY_KEY_ME2_KEY2;
        return true;
    }
    return false;
}

// An unknown code leaves bank and key untouched, so the caller must set them beforehand.
void VirtualCopyKeySettingsKeypad::getBankAndKeyForButton(int code, BankEnum& bank, int& key) {
    if (const sCopyKeyData* found = findKey(code)) {
        bank = found->bank;
        key = found->key;
    }
}

QString VirtualCopyKeySettingsKeypad::getKeyDevStr(tag_eCopyKeyButton code) {
    const sCopyKeyData* found = findKey(code);
    return found ? QString::fromLatin1(found->device) : QStringLiteral("None");
}

QString VirtualCopyKeySettingsKeypad::getDestKeyDevStr() {
    QStringList devices;
    for (TouchButton* button : gridButtons()) {
        const sCopyKeyData* key = findKey(button->tag().toInt());
        // The enabled test matters because a blocked key can hold value 1: with the lock on, a
        // click writes the value to the counterpart even when that one is disabled.
        if (key && button->isEnabled() && button->value().toInt() == 1)
            devices << QString::fromLatin1(key->device);
    }
    return devices.join(QLatin1Char(','));
}

void VirtualCopyKeySettingsKeypad::enableKeyButton(tag_eCopyKeyButton code) {
    for (TouchButton* button : gridButtons()) {
        if (button->tag().toInt() == code)
            button->setEnabled(true);
    }
}

void VirtualCopyKeySettingsKeypad::disableKeyButton(tag_eCopyKeyButton code) {
    for (TouchButton* button : gridButtons()) {
        if (button->tag().toInt() == code)
            button->setEnabled(false);
    }
}

void VirtualCopyKeySettingsKeypad::blockKey(tag_eCopyKeyButton code) {
    m_blockedKeys.append(code);
    disableKeyButton(code);
}

void VirtualCopyKeySettingsKeypad::setCopyFromKey(QString name) {
    tag_eCopyKeyButton code = COPY_KEY_NONE;
    if (parseCopyKeyType(name, &code)) {
        m_sTitleText = QStringLiteral("Copy ") + name + QStringLiteral(" to:");
        m_eSourceKey = code;
        blockKey(code);
        // A successful parse gives one of the five table codes, so source cannot be null. For "M/E
        // 1, Key 2" with the lock on, codes 3 and 7 are blocked.
        const sCopyKeyData* source = findKey(code);
        if (m_bMELock && source->counterpart != COPY_KEY_NONE)
            blockKey(source->counterpart);
    } else {
        m_sTitleText = QStringLiteral("Invalid Key");
    }
    setTitle(m_sTitleText);
}

void VirtualCopyKeySettingsKeypad::setCutFillSource(QString cut, QString fill) {
    for (const QString& source : {cut, fill}) {
        tag_eCopyKeyButton first = COPY_KEY_NONE;
        tag_eCopyKeyButton second = COPY_KEY_NONE;
        // The accepted names have 8 characters, so a text of 7 or fewer cannot match. The same
        // source for cut and fill records its keys twice, which merely repeats the enabling later.
        if (source.size() <= 7 || !parseCutFillKeyType(source, &first, &second))
            continue;
        for (tag_eCopyKeyButton code : {first, second})
            blockKey(code);
    }
}

void VirtualCopyKeySettingsKeypad::restoreAllButtonState() {
    // Exactly the keys disabled here: the M/E lock may have changed since the source's counterpart was disabled.
    for (tag_eCopyKeyButton code : m_blockedKeys)
        enableKeyButton(code);
    m_blockedKeys.clear();
    // Must follow the enabling, because resetAllButtons skips disabled buttons and a blocked key
    // with value 1 would come back selected.
    resetAllButtons();
}

void VirtualCopyKeySettingsKeypad::setVisible(bool visible) {
    // Showing restores nothing, so blocks set before the keypad is shown stay in force.
    VirtualButtonKeypad::setVisible(visible);
    // Hiding (Close included) makes the next use start with every key enabled and none selected.
    if (!visible)
        restoreAllButtonState();
}

void VirtualCopyKeySettingsKeypad::resetAllButtons() {
    for (TouchButton* button : gridButtons()) {
        if (!button->isEnabled())
            continue;
        button->setValue(0);
        button->setChecked(false);
    }
    disableKeyButton(COPY_KEY_PASTE);
}

QList<bool> VirtualCopyKeySettingsKeypad::dveAssignments(const sCopyKeyData& key) {
    QList<bool> answers;
    // Asks for signals 0 and 1 in that order, so two lists compare position by position; assigned
    // starts false, so an answer the call does not fill in counts as unassigned.
    for (signed char signal : {0, 1}) {
        bool assigned = false;
        signed char card = 0;
        signed char channel = 0;
        Mode mode{};
        IsKeyAssignedToDVEGUI(key.bank, static_cast<signed char>(key.key), signal, &assigned, &card, &channel, &mode);
        answers << assigned;
    }
    return answers;
}

void VirtualCopyKeySettingsKeypad::checkPaste() {
    const sCopyKeyData* source = findKey(m_eSourceKey);
    const QList<bool> sourceAnswers = source ? dveAssignments(*source) : QList<bool>{false, false};
    int counted = 0;
    bool matches = true;
    for (TouchButton* button : gridButtons()) {
        const sCopyKeyData* key = findKey(button->tag().toInt());
        if (!key || key->code == m_eSourceKey || !button->isEnabled() || button->value().toInt() != 1)
            continue;
        ++counted;
        // One differing destination is enough: a source of true, false against a key of true, true
        // disables Paste for the whole selection.
        if (dveAssignments(*key) != sourceAnswers)
            matches = false;
    }
    if (counted > 0 && matches)
        enableKeyButton(COPY_KEY_PASTE);
    else
        disableKeyButton(COPY_KEY_PASTE);
    // The mismatch text is added to the stored title, not the shown one, so repeated clicks do not
    // pile it up. With nothing selected matches stays true, so Paste is disabled without that
    // text.
    setTitle(matches ? m_sTitleText : m_sTitleText + sksMismatchText);
}

void VirtualCopyKeySettingsKeypad::onKeypadButtonClicked(bool on) {
    auto* clicked = qobject_cast<TouchButton*>(sender());
    if (!clicked)
        return;
    clicked->setValue(on ? 1 : 0);
    // The counterpart follows first, so the Paste check of this click already sees it.
    const sCopyKeyData* key = findKey(clicked->tag().toInt());
    // With the lock on, clicking code 2 also sets code 6 to the same value; the checked state of
    // code 6 changes only while it is enabled.
    if (m_bMELock && key && key->counterpart != COPY_KEY_NONE) {
        if (TouchButton* counterpart = buttonForCode(key->counterpart)) {
            counterpart->setValue(on ? 1 : 0);
            if (counterpart->isEnabled())
                counterpart->setChecked(on);
        }
    }
    checkPaste();
}

void VirtualCopyKeySettingsKeypad::onPasteButtonClicked(bool) {
    // The page shows another keyer now: the copy it was opened for is not asked any more.
    if (!stillOpenedFor())
        return;
    const QString source = getKeyDevStr(m_eSourceKey);
    const QString destinations = getDestKeyDevStr();
    // A single value carries all destinations, joined by commas in grid order.
    if (!source.isEmpty() && !destinations.isEmpty())
        DUZUtilities::FrameSetValue(source, QString(prop::KY_CopySettings), destinations);
    resetAllButtons();
}

// The keyer menu's DVE boxes (a keyer whose cut or fill goes through a DVE channel: picture-in-picture or key, the
// DVE on or off, and the way to the DVE menu on that channel) and the chroma hue picking with its joystick cursor.
#include "gui/menus/keyer/KeysScreen.h"

#include "foundation/GuiSlotTranslation.h"
#include "foundation/Property.h"
#include "foundation/PropertyNames.h"
#include "foundation/SBCDataInterface.h"
#include "gui/controls/HorizontalToolBar.h"
#include "gui/kit/Colors.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/TouchButton.h"
#include "gui/kit/Utils.h"
#include "gui/kit/VerticalToolBar.h"
#include "gui/shell/MenuTable.h"

#include <algorithm>

namespace {

// Builds the two DVE boxes once, hidden, and afterwards only changes their buttons and visibility.
// Presses in them send the DVE and PIP modes, or open the DVE menu on the channel that the keyer's
// cut or fill uses. Hue picking starts and ends at the Pick Hue button, while joystick events move
// a cursor kept per keyer within that keyer's limits. The pick's state lives in two places, the
// button's check and m_usChromaAutoHueMode, because a press shows before the frame reports it;
// code that ends a pick has to look at both.
constexpr QRect kKeyerDVEModeBox{100, 200, 170, 140};
constexpr QRect kKeyerDVEFunctionsBox{320, 200, 180, 140};
constexpr QSize kKeyerDVEButtonSize{68, 68};
constexpr int kKeyerDVEButtonY = 50;
// Relative to the box: the buttons span 12 to 80 and 90 to 158, which fits the narrower box's
// width of 170, and 50 to 118 down its height of 140.
constexpr int kKeyerDVEButtonX[2] = {12, 90};
constexpr int kKeyerDVEBoxMargin = 4;

// The values are tags and also indexes into kKeyerDVEButtonX, so they must stay 0 and 1.
enum KeyerDVEModeButton { KDM_PIP = 0, KDM_KEY = 1 };
enum KeyerDVEFunctionButton { KDF_OnOff = 0, KDF_Menu = 1 };

// The DVE menu opens on a channel by these names: card 0 (slot 9) channels 0 and 1, then card 1 (slot 10).
const char* const kKeyerDVEChannelNames[2][2] = {{"Channel1", "Channel2"}, {"Channel3", "Channel4"}};

// The main menu's entries of the keyer and the DVE menus.
constexpr int kKeyerMenuEntryKeyer = 2;
constexpr int kKeyerMenuEntryDVE = 3;

// These repeat the positions of KBB_PickHue, KBB_Cancel and KBB_AdjustChroma in the button bar's
// table; if a button moves there, change them here too.
constexpr int kKeyerPickHueButton = 8;
constexpr int kKeyerCancelButton = 7;
constexpr int kKeyerAdjustChromaButton = 2;

// The box starts hidden, and its buttons, being its children, stay unseen until it is shown,
// although keyerPlaceInBox calls show() on them.
TitleBar* keyerMakeBox(QWidget* parent, const char* title, QRect where) {
    TitleBar* box = Utils::createStdPalette(parent);
    box->setText(QString::fromLatin1(title));
    box->setWordWrap(true);
    box->setMargin(kKeyerDVEBoxMargin);
    box->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    box->setTextColor(Colors::white);
    box->setGeometry(where);
    box->hide();
    return box;
}

void keyerPlaceInBox(TouchButton* button, int index) {
    button->setGeometry(QRect(QPoint(kKeyerDVEButtonX[index], kKeyerDVEButtonY), kKeyerDVEButtonSize));
    button->show();
}

// Card 1, channel 0 gives "Channel3". An index outside 0 and 1 gives an empty name, which the
// caller takes as no channel and opens the plain DVE menu.
QString keyerDVEChannelName(signed char card, signed char channel) {
    if (card < 0 || card > 1 || channel < 0 || channel > 1)
        return QString();
    return QString::fromLatin1(kKeyerDVEChannelNames[card][channel]);
}

} // namespace

void KeysScreen::createDVEModeButtonBar() {
    m_pDVEModeBox = keyerMakeBox(this, "DVE Mode", kKeyerDVEModeBox);
    // Exclusive within the box: each press unchecks the other itself.
    m_pPIPButton = Utils::createMutuallyExclusiveButton(QStringLiteral("PIP"), KDM_PIP, m_pDVEModeBox);
    m_pKEYButton = Utils::createMutuallyExclusiveButton(QStringLiteral("KEY"), KDM_KEY, m_pDVEModeBox);
    m_pPIPButton->setAutoExclusive(false);
    m_pKEYButton->setAutoExclusive(false);
    keyerPlaceInBox(m_pPIPButton, KDM_PIP);
    keyerPlaceInBox(m_pKEYButton, KDM_KEY);
    // A starting state until setUpDVEModeButtonBar has a keyer to read. It is set before the
    // connections, so building the box sends no command.
    m_pPIPButton->setChecked(true, true);
    connect(m_pPIPButton, &TouchButton::clicked, this, &KeysScreen::onDVEModeClick);
    connect(m_pKEYButton, &TouchButton::clicked, this, &KeysScreen::onDVEModeClick);
}

void KeysScreen::createDVEFunctionsButtonBar() {
    m_pDVEFunctionsBox = keyerMakeBox(this, "DVE Functions", kKeyerDVEFunctionsBox);
    m_pDVEOnOffButton = Utils::createStdButton(QStringLiteral("DVE"), KDF_OnOff, m_pDVEFunctionsBox);
    m_pDVEOnOffButton->setAutoExclusive(false);
    m_pDVEOnOffButton->setBehavior(TouchButton::PopUp);
    m_pDVEOnOffButton->setIsValueButton(true);
    m_pDVEOnOffButton->setValueBackColor(Colors::blue);
    m_pDVEOnOffButton->setValueTextColor(Colors::white);
    // The value is set before valueChanged is connected; otherwise creating the button could send
    // a DVE mode to the keyer.
    m_pDVEOnOffButton->setValue(QVariant(m_eDVEOnOff));
    // A function, not a fixed value, so the selection is read when it is called and not when the
    // button is made.
    m_pDVEOnOffButton->setListOpenedFor([this] { return openedForSelection(); });
    m_pDVEMenuButton = Utils::createStdButton(QStringLiteral("DVE\nMenu"), KDF_Menu, m_pDVEFunctionsBox);
    m_pDVEMenuButton->setAutoExclusive(false);
    m_pDVEMenuButton->setCheckable(false);
    m_pDVEMenuButton->setBackColor(Colors::subMenuButtonColor);
    keyerPlaceInBox(m_pDVEOnOffButton, KDF_OnOff);
    keyerPlaceInBox(m_pDVEMenuButton, KDF_Menu);
    connect(m_pDVEOnOffButton, &TouchButton::checkedChanged, this, &KeysScreen::onDVEFunctionOnOffCheckChanged);
    connect(m_pDVEOnOffButton, qOverload<QVariant>(&TouchButton::valueChanged), this,
            &KeysScreen::onDVEFunctionOnOffChange);
    connect(m_pDVEMenuButton, &TouchButton::clicked, this, &KeysScreen::onDVEFunctionClick);
}

// Checks PIP or KEY from the keyer's bPIPMode, one being the opposite of the other. Without keyer
// information both keep their state, but the boxes are still set up.
void KeysScreen::setUpDVEModeButtonBar() {
    ISBCDataInterface* data = GetDUZData();
    if (const KeyInfo* info =
            data != nullptr ? data->getKeyInfoPointer(static_cast<unsigned int>(GetCurrentKeyArrayIndex())) : nullptr) {
        m_pKEYButton->setChecked(!info->bPIPMode, true);
        m_pPIPButton->setChecked(info->bPIPMode, true);
    }
    setUpGroupBoxes();
}

// The pressed button's partner is unchecked by hand, as automatic exclusion is off. That comes
// before the bars are rebuilt, since they differ between picture-in-picture and key.
void KeysScreen::onDVEModeClick() {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button == nullptr)
        return;
    const int tag = button->tag().toInt();
    if (tag == KDM_PIP) {
        clearCurrentKeyPickHue();
        m_pKEYButton->setChecked(false, true);
        setUpHorizontalToolBar();
        setUpKnobsToolBar();
        setUpHorizontalButtonBar();
        ISBCDataInterface* data = GetDUZData();
        const KeyInfo* info =
            data != nullptr ? data->getKeyInfoPointer(static_cast<unsigned int>(GetCurrentKeyArrayIndex())) : nullptr;
        // Picture-in-picture needs the DVE on. With iDVEMode 0 the press sends DVE mode 1 and then
        // PIP mode 1; with any other value it sends PIP mode alone. Choosing KEY leaves the DVE
        // mode as it is.
        if (info != nullptr && info->iDVEMode == 0)
            sendKey(prop::KY_DVEMode, QVariant(1));
        sendKey(prop::KY_PIPMode, QVariant(1));
    } else if (tag == KDM_KEY) {
        clearCurrentKeyPickHue();
        m_pPIPButton->setChecked(false, true);
        setUpHorizontalToolBar();
        setUpKnobsToolBar();
        setUpHorizontalButtonBar();
        sendKey(prop::KY_PIPMode, QVariant(0));
    }
    setUpKnobsToolBar();
}

void KeysScreen::onDVEFunctionOnOffChange(QVariant value) {
    if (!EnumValue::isValid(value))
        return;
    m_eDVEOnOff = EnumValue(value.toStringList());
    sendKey(prop::KY_DVEMode, QVariant(m_eDVEOnOff.value()));
}

// The button's check is taken back at once, since its state is told by its value. Touching it also
// ends a running hue pick.
void KeysScreen::onDVEFunctionOnOffCheckChanged(bool checked) {
    if (checked)
        m_pDVEOnOffButton->setChecked(false, true);
    clearCurrentKeyPickHue();
}

void KeysScreen::onDVEFunctionClick() {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button == nullptr || button->tag().toInt() != KDF_Menu)
        return;
    clearCurrentKeyPickHue();
    if (VerticalToolBar* menu = DUZUtilities::GetVerticalToolBar()) {
        if (TouchButton* keyer = menu->buttons().value(kKeyerMenuEntryKeyer))
            keyer->setChecked(false, true);
        if (TouchButton* dve = menu->buttons().value(kKeyerMenuEntryDVE))
            dve->setChecked(true, true);
    }
    const auto k = static_cast<std::size_t>(getSelectedKeyIndex());
    QString channel;
    // The cut's channel wins when both cut and fill are assigned; the fill's is used only if the
    // cut has none. With neither, the name stays empty.
    if (m_bDVECutAssigned[k])
        channel = keyerDVEChannelName(m_cDVECutCard[k], m_cDVECutChannel[k]);
    else if (m_bDVEFillAssigned[k])
        channel = keyerDVEChannelName(m_cDVEFillCard[k], m_cDVEFillChannel[k]);
    const QString dveMenu = QString::fromLatin1(getMenuScreen(MENU_DVE));
    if (channel.isEmpty()) {
        DUZUtilities::SetActiveScreen(QVariant(dveMenu));
        return;
    }
    // The DVE menu takes the channel name as its sub-screen and opens on that channel.
    static QStringList arguments;
    // The list is static, so the pointer passed on outlives this call. It is cleared first, or a
    // second press would pass the old channel name in front of the new one.
    arguments.clear();
    arguments.append(channel);
    DUZUtilities::ShowMenu(dveMenu, &arguments);
}

// Puts the buttons back to their resting look and sends nothing, so the caller must send mode 0
// itself.
void KeysScreen::hidePickHueButtons() {
    TouchButton* pickHue = barButton(kKeyerPickHueButton);
    barButton(kKeyerCancelButton)->setVisible(false);
    pickHue->setText(QStringLiteral("Pick\nHue"));
    pickHue->setChecked(false, true);
    // However the pick ends (Cancel, a grab, a rebuilt bar), its joystick prompt goes with it.
    updatePrompt();
}

void KeysScreen::onAutoHueButtonClicked(bool checked) {
    TouchButton* pickHue = barButton(kKeyerPickHueButton);
    if (checked) {
        pickHue->setText(QStringLiteral("Grab\nHue"));
        sendKey(prop::KY_ChromaAutoHueMode, QVariant(QStringLiteral("1")));
        barButton(kKeyerCancelButton)->setVisible(true);
    } else {
        // The grab goes out before mode 0 does. If the second press comes before the frame has
        // reported mode 1, the clearing inside finds no pick and returns early; the mode sent
        // below then ends it.
        readCursorAndSetHue();
        pickHue->setText(QStringLiteral("Pick\nHue"));
        sendKey(prop::KY_ChromaAutoHueMode, QVariant(QStringLiteral("0")));
        barButton(kKeyerCancelButton)->setVisible(false);
    }
    updatePrompt();
}

void KeysScreen::readCursorAndSetHue() {
    sendKey(prop::KY_ChromaColor, QVariant(QString()));
    clearCurrentKeyPickHue();
}

// May be called freely before any action: it sends nothing unless the frame reports mode 1 for
// this keyer or the button is checked. The test comes before hidePickHueButtons, which removes the
// check.
void KeysScreen::clearCurrentKeyPickHue() {
    if (hButtonBar() == nullptr)
        return;
    // A pick pressed here runs before the frame answers it; its end goes to this keyer, not the next one shown.
    const auto k = static_cast<std::size_t>(GetCurrentKeyArrayIndex());
    if (m_usChromaAutoHueMode[k] != 1 && !barButton(kKeyerPickHueButton)->isChecked())
        return;
    sendKey(prop::KY_ChromaAutoHueMode, QVariant(QStringLiteral("0")));
    hidePickHueButtons();
}

// Ends the picks of all keyers that report mode 1, each addressed by name. The member count is
// tested first because the names are read with at() up to kKeyers.
void KeysScreen::clearAllPickHue() {
    if (_keyersEnum->getMemberCount() != kKeyers || hButtonBar() == nullptr)
        return;
    const int selected = getSelectedKeyIndex();
    for (int i = 0; i < kKeyers; ++i) {
        if (m_usChromaAutoHueMode[static_cast<std::size_t>(i)] != 1)
            continue;
        sendKeyTo(_keyersEnum->memberNames().at(i), prop::KY_ChromaAutoHueMode, QVariant(QStringLiteral("0")));
        if (i == selected &&
            (barButton(kKeyerAdjustChromaButton)->isChecked() || barButton(kKeyerPickHueButton)->isChecked()))
            hidePickHueButtons();
    }
}

// Moves the cursor only while this screen is active and Pick Hue is visible and checked. The new
// position is stored at once, so the next event adds to it even if no report has come back.
void KeysScreen::slotJoystickEvent(int x, int y, int z) {
    const TouchButton* pickHue = barButton(kKeyerPickHueButton);
    int k = -1;
    if (!isActive() || pickHue == nullptr || pickHue->isHidden() || !pickHue->isChecked() ||
        !TranslateDeviceToKeyIndex(selectedKeyerName(), &k))
        return;
    preProcessJoystickValue(&x, &y, &z, false);
    int newX = 0;
    int newY = 0;
    calcJoystickValueInRange(x, y, &newX, &newY, k);
    const auto i = static_cast<std::size_t>(k);
    m_usChromaCursorX[i] = static_cast<short>(newX);
    m_usChromaCursorY[i] = static_cast<short>(newY);
    // One command carries both coordinates, as "120 45" for x 120 and y 45, although its property
    // is named for X.
    sendKey(prop::KY_ChromaCursorX, QVariant(QStringLiteral("%1 %2").arg(newX).arg(newY)));
}

// Adds the movement to the stored cursor and limits it. From x 10 with a minimum of 0, a dx of -15
// gives -5 and so 0; from y 20 a dy of 5 gives 15. With a minimum of 50 and a maximum of 40 the
// result is 40.
void KeysScreen::calcJoystickValueInRange(int dx, int dy, int* x, int* y, int keyerIndex) const {
    const auto k = static_cast<std::size_t>(keyerIndex);
    // The lower bound first, so an inverted range gives the upper bound. The joystick's y points up the picture.
    *x = std::min(std::max(m_usChromaCursorX[k] + dx, m_iCursorXMin[k]), m_iCursorXMax[k]);
    *y = std::min(std::max(m_usChromaCursorY[k] - dy, m_iCursorYMin[k]), m_iCursorYMax[k]);
}

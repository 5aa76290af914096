// The DVE menu's Border Shadow Opacity sub-menu: border, shadow and opacity buttons, the border type pop-up, the
// colour wheel and its picker, and loading the border and shadow knob properties from the cache.
#include "gui/menus/dve/DVEScreen.h"

#include "foundation/ColorConversions.h"
#include "foundation/Property.h"
#include "foundation/PropertyNames.h"
#include "foundation/SBCDataInterface.h"
#include "gui/controls/CMaskWrapperScaled.h"
#include "gui/controls/CRectangle.h"
#include "gui/controls/CardDVEChannelInfo.h"
#include "gui/controls/DVEKeyFrameInfo.h"
#include "gui/controls/DVESettingAccess.h"
#include "gui/controls/DVEShadowGeometry.h"
#include "gui/controls/KnobsToolBar.h"
#include "gui/controls/PopUpTypeSelect.h"
#include "gui/kit/Colors.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/ToolBox.h"
#include "gui/kit/TouchButton.h"
#include "gui/kit/Utils.h"
#include "gui/menus/color/ColorPickerPopUp.h"
#include "gui/menus/color/ColorPictures.h"
#include "gui/menus/dve/LinkManager.h"

#include <QColor>
#include <QDebug>
#include <QImage>
#include <QSize>

#include <cstddef>

namespace {

// Tags of the border buttons, equal to their row in kDVESboBorderRows and to the index in
// borderValues of createControlsSBO(). The shadow tags below follow the same scheme, and both
// start at 0, so a tag has meaning just within its own box.
enum DVESboBorderButton : int { SBO_Border = 0, SBO_BorderWidthColor, SBO_BorderUnits };
enum DVESboShadowButton : int { SBO_Shadow = 0, SBO_ShadowSizePosition, SBO_ShadowEffects };

// How a button of the two boxes behaves: a toggle choosing knobs, or a value button.
enum class DVESboKind { Toggle, ListValue, StepValue };
// A label and a behaviour; the place in the table becomes the tag, so the order must match the
// enumerations above.
struct DVESboButtonRow {
    const char* text;
    DVESboKind kind;
};
const DVESboButtonRow kDVESboBorderRows[] = {{"Border", DVESboKind::ListValue},
                                             {"Border\nWidth\nColor", DVESboKind::Toggle},
                                             {"Border\nUnits", DVESboKind::StepValue}};
const DVESboButtonRow kDVESboShadowRows[] = {{"Shadow", DVESboKind::StepValue},
                                             {"Shadow\nSize\nPosition", DVESboKind::Toggle},
                                             {"Shadow\nEffects", DVESboKind::Toggle}};

// Three columns with two gaps of 8 share 224 - 16 = 208 pixels, about 69.3 each, close to the
// columns of a 380-wide row of five.
constexpr QSize kDVESboBoxSize{224, 68};
constexpr int kDVESboBoxBelowPanelTop = 28;
constexpr int kDVESboBoxSpacingX = 8, kDVESboBoxSpacingY = 6;
// The left edge of a 380-wide row centred in the group panel (that of the preset rows).
constexpr int kDVESboPresetRowWidth = 380;
constexpr QSize kDVESboOpacitySize{68, 68};
constexpr int kDVESboWheelSize = 37;
constexpr int kDVESboWheelRightOfKnobs = 14;

// The border width knob: per cent up to 50, pixels up to 512; its default is 2 % in either units.
constexpr float kDVESboDefaultWidthPercent = 2.0f;
constexpr float kDVESboMaxWidthPercent = 50.0f;
constexpr int kDVESboMaxWidthPixels = 512;
// The window width assumed for the pixel default when there is no key frame or its output window
// cannot be read.
constexpr unsigned int kDVESboFallbackWindowWidth = 1920;
// The units value meaning per cent. Any other value is handled as pixels, both for the knob and in
// borderWidthValue().
constexpr int kDVESboUnitsPercent = 1;

constexpr int kDVESboUserColors = 6;

// Makes a button without adding it to a box; the caller does that. The value is required by the
// signature but ignored for toggles.
TouchButton* dveSboMakeButton(const DVESboButtonRow& row, int tag, const EnumValue& value) {
    TouchButton* button = Utils::createStdButton(QString::fromLatin1(row.text), tag, nullptr);
    button->setAutoExclusive(false);
    switch (row.kind) {
    case DVESboKind::Toggle:
        button->setAutoCheck(false);
        break;
    // No behaviour is set here, unlike StepValue. The screen opens the list itself: a press on
    // Border arrives as a click and shows the border type pop-up.
    case DVESboKind::ListValue:
        button->setCheckable(false);
        button->setIsValueButton(true);
        button->setValueBackColor(Colors::blue);
        button->setValueTextColor(Colors::white);
        button->setValue(QVariant(value));
        break;
    case DVESboKind::StepValue:
        button->setCheckable(false);
        button->setBehavior(TouchButton::Toggle);
        button->setIsValueButton(true);
        button->setValueBackColor(QColor(Qt::cyan));
        button->setValueTextColor(Colors::black);
        button->setValue(QVariant(value));
        break;
    }
    return button;
}

// Both boxes of this sub-menu hold a single row of three buttons, so the grid is fixed here. The
// parent owns the box.
ToolBox* dveSboMakeBox(QWidget* parent) {
    auto* box = new ToolBox(parent);
    box->setNoBackground(true);
    box->setColumns(3);
    box->setRows(1);
    box->setSpacingX(kDVESboBoxSpacingX);
    box->setSpacingY(kDVESboBoxSpacingY);
    return box;
}

// A member of the named enumeration carried by a button's value or a row index; -1 when it names none.
int dveSboMember(const QVariant& value, const Enum* type) {
    if (EnumValue::isValid(value)) {
        const EnumValue member(value.toStringList());
        // Compares type pointers, so the value must come from the very same enumeration object;
        // one from another type gives -1 even if the number would fit.
        return member.type() == type ? member.value() : -1;
    }
    bool ok = false;
    const int index = value.toInt(&ok);
    // A plain number is accepted as a member index if it is in range: with four members, 3 gives
    // 3, while 4, -1 or text that is not a number gives -1.
    return ok && index >= 0 && index < type->getMemberCount() ? index : -1;
}

} // namespace

// ---- Building, layout, display ----

void DVEScreen::createControlsSBO() {
    m_pBorderToolBox = dveSboMakeBox(this);
    // Indexed by tag. The middle entry belongs to the Width Color toggle and just fills the place,
    // since a toggle does not read its value.
    const EnumValue borderValues[] = {m_vBorderMode, m_vBorderMode, m_vBorderUnits};
    for (int tag = 0; tag < static_cast<int>(std::size(kDVESboBorderRows)); ++tag) {
        TouchButton* button = dveSboMakeButton(kDVESboBorderRows[tag], tag, borderValues[tag]);
        m_pBorderToolBox->addButton(button, false);
        // Border Units steps by itself and reports the new value. Border and Width Color report a
        // click, one to open the pop-up and the other to choose knobs.
        if (tag == SBO_BorderUnits)
            connect(button, qOverload<QVariant>(&TouchButton::valueChanged), this,
                    &DVEScreen::onSubMenuBSOBorderButtonValueChanged);
        else
            connect(button, &TouchButton::clicked, this, &DVEScreen::onSubMenuBSOBorderButtonClicked);
    }

    m_pShadowToolBox = dveSboMakeBox(this);
    for (int tag = 0; tag < static_cast<int>(std::size(kDVESboShadowRows)); ++tag) {
        // All three buttons are handed the shadow state, but only the Shadow button, a StepValue
        // row, makes use of it.
        TouchButton* button = dveSboMakeButton(kDVESboShadowRows[tag], tag, m_vShadowState);
        m_pShadowToolBox->addButton(button, false);
        if (tag == SBO_Shadow)
            connect(button, qOverload<QVariant>(&TouchButton::valueChanged), this,
                    &DVEScreen::onSubMenuBSOShadowButtonValueChanged);
        else
            connect(button, &TouchButton::clicked, this, &DVEScreen::onSubMenuBSOShadowButtonClicked);
    }

    // Opacity stands alone and is a direct child of the screen. It is not auto-exclusive, so its
    // slot and the slots of the two boxes uncheck one another by hand.
    m_pOpacityButton = Utils::createStdButton(QStringLiteral("Opacity"), 0, this);
    m_pOpacityButton->setAutoExclusive(false);
    m_pOpacityButton->setAutoCheck(false);
    connect(m_pOpacityButton, &TouchButton::clicked, this, &DVEScreen::onSubMenuBSOOpacityButtonClicked);

    // The small wheel is drawn from the pickers' own wheel picture, so there is nothing to fail loading.
    m_pColorWheelButton = new TouchButton(this);
    // Strips the button down to its picture: no border, fill, margins or insets, so that the 37 by
    // 37 wheel can use the button's whole area.
    m_pColorWheelButton->setCheckable(false);
    m_pColorWheelButton->setBorderStyle(TouchButton::Flat);
    m_pColorWheelButton->setAutoFillBackground(false);
    m_pColorWheelButton->setContentsMargins(0, 0, 0, 0);
    m_pColorWheelButton->setDrawOuterBorderLines(false);
    m_pColorWheelButton->setBackColor(Colors::empty);
    m_pColorWheelButton->setInsetX(0);
    m_pColorWheelButton->setInsetY(0);
    m_pColorWheelButton->setBackImage(ColorPictures::colorWheel().scaled(
        kDVESboWheelSize, kDVESboWheelSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    connect(m_pColorWheelButton, &TouchButton::clicked, this, &DVEScreen::onColorWheelPopupClicked);

    m_pBorderTypeKeypad = new PopUpTypeSelect(this, QSize());
    connect(m_pBorderTypeKeypad, qOverload<QVariant>(&PopUpTypeSelect::acceptButtonClicked), this,
            &DVEScreen::onKeypadBorderTypeAcceptButtonClicked);
    // The table is filled from the type of m_vBorderMode. Member numbers serve as row numbers from
    // here on: the pop-up is opened with the row of the current mode, and the accepted row is sent
    // back as the member.
    m_pBorderTypeKeypad->setupTableUsingEnumValue(m_vBorderMode, false);
    m_pBorderTypeKeypad->hide();

    // Everything starts hidden; setSubMenuSBODisplayState() shows it when the sub-menu is chosen.
    for (QWidget* widget : {static_cast<QWidget*>(m_pBorderToolBox), static_cast<QWidget*>(m_pShadowToolBox),
                            static_cast<QWidget*>(m_pOpacityButton), static_cast<QWidget*>(m_pColorWheelButton)})
        widget->hide();
}

void DVEScreen::doLayoutBSO() {
    // One test of the border box stands for all the controls, because createControlsSBO() makes
    // them together. The panels come from elsewhere and are tested one by one.
    if (m_pBorderToolBox == nullptr || m_pGroupPanel == nullptr || m_pUpperPanel == nullptr ||
        m_pLowerPanel == nullptr || m_pLowerRightPanel == nullptr)
        return;
    const QRect group = m_pGroupPanel->geometry();
    // The 224-wide boxes start where a centred 380-wide row would start and are not centred
    // themselves. With the panel at x 100 and 500 wide, that is 100 + 60 = 160.
    const int left = group.x() + (group.width() - kDVESboPresetRowWidth) / 2;
    m_pBorderToolBox->setGeometry(QRect(QPoint(left, m_pUpperPanel->y() + kDVESboBoxBelowPanelTop), kDVESboBoxSize));
    const QRect shadow(QPoint(left, m_pLowerPanel->y() + kDVESboBoxBelowPanelTop), kDVESboBoxSize);
    m_pShadowToolBox->setGeometry(shadow);
    const QRect opacityPanel = m_pLowerRightPanel->geometry();
    // Centred across its own panel but placed at the shadow box's height, so Opacity reads as part
    // of the same row. A panel at x 400 and 100 wide puts it at 400 + (100 - 68) / 2 = 416.
    m_pOpacityButton->setGeometry(
        QRect(QPoint(opacityPanel.x() + (opacityPanel.width() - kDVESboOpacitySize.width()) / 2, shadow.y()),
              kDVESboOpacitySize));
    // The wheel is placed relative to the knob bar, so it keeps its old geometry while there is no
    // bar to measure from.
    if (KnobsToolBar* knobs = knobsToolbar())
        m_pColorWheelButton->setGeometry(knobs->x() + kDVESboWheelRightOfKnobs, 0, kDVESboWheelSize, kDVESboWheelSize);
}

void DVEScreen::setSubMenuSBODisplayState(bool shown) {
    if (m_pBorderToolBox == nullptr)
        return;
    if (shown) {
        m_pUpperPanel->setText(QStringLiteral("Border"));
        m_pLowerLeftPanel->setText(QStringLiteral("Shadow"));
        m_pLowerRightPanel->setText(QStringLiteral("Opacity"));
    } else {
        m_pUpperPanel->setText(QString());
        m_pLowerLeftPanel->setText(QString());
    }
    for (QWidget* widget : {static_cast<QWidget*>(m_pUpperPanel), static_cast<QWidget*>(m_pLowerLeftPanel),
                            static_cast<QWidget*>(m_pLowerRightPanel), static_cast<QWidget*>(m_pBorderToolBox),
                            static_cast<QWidget*>(m_pShadowToolBox), static_cast<QWidget*>(m_pOpacityButton)}) {
        // Each panel comes before the controls that lie on it in this list. As raise() puts a
        // widget on top of its siblings, that order leaves the buttons above the panels.
        widget->setVisible(shown);
        if (shown)
            widget->raise();
    }
    // The wheel belongs to the border knobs: it leaves with the sub-menu and returns with them.
    TouchButton* widthColor = boxButton(m_pBorderToolBox, SBO_BorderWidthColor);
    m_pColorWheelButton->setVisible(shown && widthColor != nullptr && widthColor->isChecked());
    // The enable rules are applied again on showing, so the buttons match the border mode and
    // shadow state held at that moment.
    if (shown) {
        setSBOBorderButtonEnableState();
        setSBOShadowButtonEnableState();
    }
}

// ---- The knob-group toggles ----

void DVEScreen::onSubMenuBSOBorderButtonClicked(bool) {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button == nullptr)
        return;
    switch (button->tag().toInt()) {
    case SBO_Border:
        // The current mode is selected before the pop-up appears, so a row picked earlier but
        // refused or never accepted does not linger.
        m_pBorderTypeKeypad->selectRow(m_vBorderMode.value(), false);
        m_pBorderTypeKeypad->show();
        m_pBorderTypeKeypad->setOpenedFor(openedForSelection());
        break;
    case SBO_BorderWidthColor:
        // Border, shadow and opacity knobs share one bar, so choosing one group unchecks the
        // others. It has to happen before setSubMenuKnobState(), which would otherwise find two
        // groups checked.
        setSBOShadowButtonDefault();
        setSBOOpacityButtonDefault();
        // The wheel follows the check: a second press that unchecks the button hides it again.
        m_pColorWheelButton->setVisible(button->isChecked());
        if (button->isChecked())
            m_pColorWheelButton->raise();
        setSubMenuKnobState(SubMenuBorderShadowOpacity);
        break;
    default:
        break;
    }
}

void DVEScreen::onSubMenuBSOShadowButtonClicked(bool) {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button == nullptr)
        return;
    const int tag = button->tag().toInt();
    // The Shadow button itself is a value button with its own slot, and a click carrying its tag
    // must not disturb the knob groups.
    if (tag != SBO_ShadowSizePosition && tag != SBO_ShadowEffects)
        return;
    setSBOBorderButtonDefault();
    setSBOOpacityButtonDefault();
    // The two shadow groups exclude each other. The partner is unchecked just when this button has
    // been switched on; switching it off leaves nothing to replace.
    if (button->isChecked())
        forceUncheck(
            boxButton(m_pShadowToolBox, tag == SBO_ShadowSizePosition ? SBO_ShadowEffects : SBO_ShadowSizePosition));
    setSubMenuKnobState(SubMenuBorderShadowOpacity);
}

void DVEScreen::onSubMenuBSOOpacityButtonClicked(bool) {
    setSBOBorderButtonDefault();
    setSBOShadowButtonDefault();
    setSubMenuKnobState(SubMenuBorderShadowOpacity);
}

// Despite the name this restores no values: it drops the border knob selection and, with it, the
// wheel. The other groups call it when they take over the knob bar.
void DVEScreen::setSBOBorderButtonDefault() {
    forceUncheck(boxButton(m_pBorderToolBox, SBO_BorderWidthColor));
    if (m_pColorWheelButton != nullptr)
        m_pColorWheelButton->hide();
}

// Drops both shadow knob selections. It serves the other groups when they take over, and
// setSBOShadowButtonEnableState() when the shadow is off.
void DVEScreen::setSBOShadowButtonDefault() {
    forceUncheck(boxButton(m_pShadowToolBox, SBO_ShadowSizePosition));
    forceUncheck(boxButton(m_pShadowToolBox, SBO_ShadowEffects));
}

void DVEScreen::setSBOOpacityButtonDefault() {
    forceUncheck(m_pOpacityButton);
}

// ---- Enable states ----

void DVEScreen::setSBOBorderButtonEnableState() {
    TouchButton* widthColor = boxButton(m_pBorderToolBox, SBO_BorderWidthColor);
    TouchButton* units = boxButton(m_pBorderToolBox, SBO_BorderUnits);
    if (widthColor == nullptr || units == nullptr)
        return;
    // Mode 0 counts as no border, and any other mode allows width, colour and units. While the
    // whole box is disabled the buttons are left as they are, so this does not override the state
    // set for the box.
    if (m_vBorderMode.value() != 0) {
        if (m_pBorderToolBox->isEnabled()) {
            widthColor->setEnabled(true);
            units->setEnabled(true);
        }
        return;
    }
    // With no border, the toggle is unchecked before it is disabled, and the wheel goes with it;
    // otherwise knobs would stay selected by a button that cannot be pressed.
    forceUncheck(widthColor);
    widthColor->setEnabled(false);
    units->setEnabled(false);
    m_pColorWheelButton->hide();
    // The bar is shared, so it is hidden just when it is showing the border knobs and not when it
    // serves another group.
    if (m_eKnobsBarBinding == DVEKnobsBorder)
        if (KnobsToolBar* knobs = knobsToolbar())
            knobs->hide();
}

void DVEScreen::setSBOShadowButtonEnableState() {
    TouchButton* sizePosition = boxButton(m_pShadowToolBox, SBO_ShadowSizePosition);
    TouchButton* effects = boxButton(m_pShadowToolBox, SBO_ShadowEffects);
    if (sizePosition == nullptr || effects == nullptr)
        return;
    // The value 1 is on. Anything else takes the path below, which drops both selections and
    // disables their buttons.
    if (m_vShadowState.value() == 1) {
        if (m_pShadowToolBox->isEnabled()) {
            sizePosition->setEnabled(true);
            effects->setEnabled(true);
        }
        return;
    }
    setSBOShadowButtonDefault();
    sizePosition->setEnabled(false);
    effects->setEnabled(false);
    // Either shadow binding means the bar is showing knobs that no longer apply. The aspect lock
    // button is hidden along with them.
    if (m_eKnobsBarBinding == DVEKnobsShadowSizePosition || m_eKnobsBarBinding == DVEKnobsShadow) {
        if (KnobsToolBar* knobs = knobsToolbar())
            knobs->hide();
        setStateAspectLockBtnVisible(false);
    }
}

void DVEScreen::setStateSBOMenuButtonEnabled() {
    // The sub-menu is available for channels in PIP mode. This method keeps three things in line
    // with that: the main button, the Opacity check and the sub-menu on screen.
    const bool pip = isChannelSetToPIPMode();
    if (TouchButton* button = boxButton(m_pMainSubMenuToolBox, SubMenuBorderShadowOpacity)) {
        // Checked only while its sub-menu is on screen: a button leaving use loses its check before it is
        // disabled, so it never stays lit beside the one that replaces it.
        if (!pip || m_iSubMenu != SubMenuBorderShadowOpacity)
            forceUncheck(button);
        button->setEnabled(pip);
    }
    // Inside this test the button is known to be checked, so the call keeps the check in PIP mode
    // and removes it otherwise; it never switches Opacity on.
    if (m_pOpacityButton != nullptr && m_pOpacityButton->isChecked())
        m_pOpacityButton->setChecked(pip, true);
    // If the channel leaves PIP mode while this sub-menu is open, the page moves to Size Position,
    // so the user is not left in a sub-menu whose button is now disabled.
    if (!pip && m_iSubMenu == SubMenuBorderShadowOpacity) {
        if (TouchButton* sizePosition = boxButton(m_pMainSubMenuToolBox, SubMenuSizePosition))
            sizePosition->setChecked(true, true);
        setSubMenuSelection(SubMenuSizePosition);
    }
}

// ---- What the buttons send ----

void DVEScreen::onKeypadBorderTypeAcceptButtonClicked(QVariant rowIndex) {
    // Nothing has to be put back on refusal: the Border button was not changed by the pop-up, and
    // the next opening selects the row of m_vBorderMode again.
    if (!channelAdjustable(GetDVEMapPointer()))
        return;
    // The row number is checked against the member count of the border mode enumeration. With
    // three members, row 2 is sent as member 2 and row 3 is dropped.
    const int member = dveSboMember(QVariant(rowIndex.toInt()), m_eBorderModeEnum);
    if (member < 0)
        return;
    // The button follows the frame's report of the mode, like every other value of the page.
    LinkManager::Instance()->UpdateGenericKFMode(m_eSlot, static_cast<unsigned short>(m_iChannel),
                                                 static_cast<unsigned char>(m_iKeyFrame),
                                                 QString::fromLatin1(prop::DVEB_BorderMode), QVariant(member), true);
    // On the bench no frame reports the mode back: the page applies it at once.
    if (IsRunningOnBench())
        handleValueChangedBorderShadowProperties(QString::fromLatin1(prop::DVEB_BorderMode), QString::number(member),
                                                 m_iKeyFrame);
}

void DVEScreen::onSubMenuBSOShadowButtonValueChanged(QVariant value) {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button == nullptr || button->tag().toInt() != SBO_Shadow)
        return;
    // The stepping button already shows the new state at this point, so a refusal writes the
    // stored one back.
    if (!channelAdjustable(GetDVEMapPointer())) {
        button->setValue(QVariant(m_vShadowState));
        return;
    }
    // Accepts an on/off member, or a plain index within that enumeration, and ignores the rest.
    const int member = dveSboMember(value, m_eOnOffEnum);
    if (member < 0)
        return;
    LinkManager::Instance()->UpdateGenericKFMode(m_eSlot, static_cast<unsigned short>(m_iChannel),
                                                 static_cast<unsigned char>(m_iKeyFrame),
                                                 QString::fromLatin1(prop::DVEB_ShadowMode), QVariant(member), true);
    // On the bench no frame reports the mode back: the page applies it at once.
    if (IsRunningOnBench())
        handleValueChangedBorderShadowProperties(QString::fromLatin1(prop::DVEB_ShadowMode), QString::number(member),
                                                 m_iKeyFrame);
}

// ---- The border width knob ----

void DVEScreen::setSBOBorderWidthKnobProperties(int units) {
    // The property belongs to the selected key frame. There may be none for it, in which case
    // there is no knob to set up.
    Property* width = knobProperty(PL_Border, m_iKeyFrame, BP_BorderWidth);
    if (width == nullptr)
        return;
    if (units == kDVESboUnitsPercent) {
        width->setLabel(QStringLiteral("Width\n(%)"));
        width->setLimits(QVariant(0.0f), QVariant(kDVESboMaxWidthPercent));
        width->setDefaultValue(QVariant(kDVESboDefaultWidthPercent));
        // Writes the number back as a float, so the value has the same type as the new limits and
        // default. The pixel branch does likewise with an int.
        width->setValue(QVariant(width->value().toFloat()));
        return;
    }
    unsigned int windowWidth = kDVESboFallbackWindowWidth;
    if (const DVEKeyFrameInfo* kf = GetDVEKeyFramePointer()) {
        CRectangle owin;
        // A negative result means the window could not be read, and the fallback width stays in
        // force.
        if (kf->window.getOWinCenterBased(&owin) >= 0)
            windowWidth = owin.getHSize();
    }
    width->setLabel(QStringLiteral("Width"));
    width->setLimits(QVariant(0), QVariant(kDVESboMaxWidthPixels));
    // Two per cent of the window width, cut to whole pixels: 1920 gives 38.4 and so 38, and a
    // window 960 wide gives 19.2 and so 19. The default therefore depends on the window at the
    // time of the call.
    width->setDefaultValue(
        QVariant(static_cast<int>(static_cast<double>(kDVESboDefaultWidthPercent) / 100.0 * windowWidth)));
    // Drops the fraction, so a value of 12.7 becomes 12.
    width->setValue(QVariant(static_cast<int>(width->value().toDouble())));
}

void DVEScreen::setSBOBorderWidthKnobPropertiesDefault() {
    // Must come first: it sets the default for the current units, which the next step copies into
    // the value. In the other order the width would take the default of the former units.
    setSBOBorderWidthKnobProperties(m_vBorderUnits.value());
    if (Property* width = knobProperty(PL_Border, m_iKeyFrame, BP_BorderWidth))
        width->setValue(width->defaultValue());
}

// ---- Knob properties from the cache ----

void DVEScreen::updateBorderColorProperty(unsigned short hue, unsigned short saturation, unsigned short lightness) {
    // The two arrays run in parallel, hue with hue and so on, so they must be kept in the same
    // order and length. A property that does not exist is passed over.
    const unsigned short values[] = {hue, saturation, lightness};
    const int positions[] = {BP_BorderHue, BP_BorderSat, BP_BorderLuma};
    for (std::size_t i = 0; i < std::size(values); ++i)
        if (Property* property = knobProperty(PL_Border, m_iKeyFrame, positions[i]))
            property->setValue(QVariant(static_cast<int>(values[i])));
}

// Gives the width in the type the knob uses for its units: a stored 2.5 stays 2.5 in per cent but
// becomes 2 in pixels.
QVariant DVEScreen::borderWidthValue(const DVEKeyFrameInfo& keyFrame) {
    return keyFrame.iBorderUnits == kDVESboUnitsPercent ? QVariant(keyFrame.fBorderWidth)
                                                        : QVariant(static_cast<int>(keyFrame.fBorderWidth));
}

// Copies one cached key frame into the knob properties of the border, shadow position and shadow
// lists. It writes to the properties alone and sends nothing.
void DVEScreen::updateBorderShadowProperties(DVEKeyFrameInfo* keyFrame, int row) {
    if (keyFrame == nullptr) {
        qDebug() << "updateBorderShadowProperties DVEKeyFrameInfo pointer was null";
        return;
    }
    // Rows count from 0 and key frames from 1, so row 0 fills the properties of key frame 1.
    const int kf = row + 1;
    // Looks the property up on each call and skips it if missing, so a list that lacks one entry
    // still gets the others.
    const auto set = [this, kf](PropertyList list, int position, const QVariant& value) {
        if (Property* property = knobProperty(list, kf, position))
            property->setValue(value);
    };

    set(PL_Border, BP_BorderUnits, keyFrame->iBorderUnits);
    set(PL_Border, BP_BorderMode, keyFrame->iBorderMode);
    set(PL_Border, BP_BorderWidth, borderWidthValue(*keyFrame));
    unsigned short hue = 0;
    unsigned short saturation = 0;
    unsigned short lightness = 0;
    // The cache holds the colour as Y, Cb and Cr while the knobs work in hue, saturation and
    // lightness. The three outputs are used again for the shadow below, so the border values have
    // to be stored before that second conversion.
    YCbCr_2_HSL_UINT(keyFrame->borderY, keyFrame->borderCb, keyFrame->borderCr, &hue, &saturation, &lightness);
    set(PL_Border, BP_BorderHue, static_cast<int>(hue));
    set(PL_Border, BP_BorderSat, static_cast<int>(saturation));
    set(PL_Border, BP_BorderLuma, static_cast<int>(lightness));

    // Works on a copy, because ConvertShadowForGUI() changes the rectangle it is given and the
    // cached window must keep the frame's own values.
    CRectangle shadow = keyFrame->shadowWindow;
    ConvertShadowForGUI(&shadow);
    set(PL_ShadowSizePos, SSP_HShadowSize, shadow.getHSize());
    set(PL_ShadowSizePos, SSP_VShadowSize, shadow.getVSize());
    set(PL_ShadowSizePos, SSP_HShadowPos, shadow.getHPos());
    set(PL_ShadowSizePos, SSP_VShadowPos, shadow.getVPos());

    set(PL_Shadow, SHP_ShadowOpacity, keyFrame->fShadowOpacity);
    set(PL_Shadow, SHP_ShadowEdgeWidth, keyFrame->uShadowEdgeWidth);
    set(PL_Shadow, SHP_ShadowMode, keyFrame->iShadowMode);
    set(PL_Shadow, SHP_ShadowY, static_cast<int>(keyFrame->shadowY));
    set(PL_Shadow, SHP_ShadowCr, static_cast<int>(keyFrame->shadowCr));
    set(PL_Shadow, SHP_ShadowCb, static_cast<int>(keyFrame->shadowCb));
    // Hue and saturation are taken from this conversion. The lightness it yields is not stored;
    // the shadow level comes from CalcShadowLuma() instead.
    YCbCr_2_HSL_UINT(keyFrame->shadowY, keyFrame->shadowCb, keyFrame->shadowCr, &hue, &saturation, &lightness);
    set(PL_Shadow, SHP_ShadowHue, static_cast<int>(hue));
    set(PL_Shadow, SHP_ShadowSat, static_cast<int>(saturation));
    // The level in the frame's per cent of white, as the knob sends it and the reports show it.
    set(PL_Shadow, SHP_ShadowLuma, static_cast<int>(CalcShadowLuma(keyFrame->shadowY)));
}

// ---- The colour wheel ----

void DVEScreen::onColorWheelPopupClicked(bool) {
    if (m_pColorPickerPopUp == nullptr)
        return;
    // The picker is set to the key frame's border colour before it is shown, so it does not open
    // on a colour left from an earlier channel or key frame.
    updateColorWheelColor();
    m_pColorPickerPopUp->show();
    m_pColorPickerPopUp->raise();
    m_pColorPickerPopUp->setOpenedFor(openedForSelection());
}

// Brings the picker to the cached border colour of the current key frame. With no picker or no key
// frame it does nothing, so callers need no test of their own.
void DVEScreen::updateColorWheelColor() {
    const DVEKeyFrameInfo* kf = GetDVEKeyFramePointer();
    if (m_pColorPickerPopUp != nullptr && kf != nullptr)
        m_pColorPickerPopUp->followLevels(kf->borderY, kf->borderCb, kf->borderCr);
}

// Handles a colour chosen on the wheel. The RGB argument is ignored: the levels are read from the
// picker as Y, Cb and Cr, the form in which they are sent.
void DVEScreen::onColorPickerPopUpColorSelect(QRgb) {
    if (m_pColorPickerPopUp == nullptr)
        return;
    // The picker already shows the refused colour, so it is returned to the one held for the key
    // frame.
    if (!channelAdjustable(GetDVEMapPointer())) {
        updateColorWheelColor();
        return;
    }
    unsigned short y = 0;
    unsigned short cb = 0;
    unsigned short cr = 0;
    m_pColorPickerPopUp->getYCbCr(&y, &cb, &cr);
    LinkManager::Instance()->processBorderColorWheel(m_eSlot, static_cast<unsigned short>(m_iChannel),
                                                     static_cast<unsigned char>(m_iKeyFrame), y, cb, cr);
    showBorderColourSent();
}

// Handles a press on one of the stored user colours, given by its index. On an adjustable channel
// the colour is sent as the border colour; otherwise it is just displayed in the picker.
void DVEScreen::onColorPickerPopUpColorSelect(unsigned char idx, QRgb) {
    ISBCDataInterface* data = GetDUZData();
    // Valid indexes are 0 to 5. The index is tested along with the data and its colour table,
    // since the table is read directly below.
    if (idx >= kDVESboUserColors || data == nullptr || data->getUserColors() == nullptr)
        return;
    // The three components are in the order Y, Cb, Cr, as the comparison with the picker's levels
    // further down shows.
    const ColorComponents levels = data->getUserColors()[idx];
    if (channelAdjustable(GetDVEMapPointer())) {
        LinkManager::Instance()->processBorderColorWheel(m_eSlot, static_cast<unsigned short>(m_iChannel),
                                                         static_cast<unsigned char>(m_iKeyFrame), levels[0], levels[1],
                                                         levels[2]);
        showBorderColourSent();
        return;
    }
    if (m_pColorPickerPopUp == nullptr)
        return;
    unsigned short y = 0;
    unsigned short cb = 0;
    unsigned short cr = 0;
    m_pColorPickerPopUp->getYCbCr(&y, &cb, &cr);
    // The picker is left alone if it already has these levels, which avoids setting it again
    // through a conversion to RGB.
    if (y == levels[0] && cb == levels[1] && cr == levels[2])
        return;
    const QColor colour = YCbCr_2_RGB(levels[0], levels[1], levels[2]);
    // A colour that could not be converted is not passed on, and the picker keeps what it had.
    if (colour.isValid())
        m_pColorPickerPopUp->SetCurrentColor(colour.rgb());
}

void DVEScreen::onColorPickerPopUpVisibleChange(bool visible) {
    // The flag is expected to change with each call. A repeated state is logged and dropped, so
    // m_bColorPickerShown always holds the last state accepted.
    if (visible == m_bColorPickerShown) {
        qDebug().noquote() << QString::asprintf(
            "ERROR!!!!!!!!!! onColorPickerPopUpVisibleChange called with SAME values %d %d", m_bColorPickerShown,
            m_bColorPickerShown);
        return;
    }
    m_bColorPickerShown = visible;
}

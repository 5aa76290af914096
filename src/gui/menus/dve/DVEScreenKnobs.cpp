// The DVE menu's knobs: the knob pages and what a knob change sends, the knob-modifier buttons (Reset, aspect
// lock), the value-cycling tool-bar entries and the change of border units.
#include "gui/menus/dve/DVEScreen.h"

#include "foundation/Property.h"
#include "foundation/PropertyNames.h"
#include "foundation/SBCDataInterface.h"
#include "gui/controls/CMaskWrapperScaled.h"
#include "gui/controls/CRectangle.h"
#include "gui/controls/CardDVEChannelInfo.h"
#include "gui/controls/DVEKeyFrameInfo.h"
#include "gui/controls/DVESettingAccess.h"
#include "gui/controls/KnobsToolBar.h"
#include "gui/kit/ToolBox.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/dve/DVELinkSettingsKeypad.h"
#include "gui/menus/dve/LinkManager.h"

#include <QDebug>

#include <optional>

namespace {

using DVEKnobKB = DVEScreen::KnobsBarBinding;

// What one knob of a page shows: a property (list and position), nothing with the knob left enabled but hidden,
// or nothing with the knob hidden. Knobs a page does not name keep their state.
enum class DVEKnobUse { Keep, Bind, EnabledHidden, Hidden };
// List and position are read only when the use is Bind; the constants for the other uses fill them
// with placeholders. The last field is handed on unchanged when the knob is bound.
struct DVEKnobBinding {
    DVEKnobUse use;
    DVEScreen::PropertyList list;
    int position;
    bool evenSteps;
};
constexpr DVEKnobBinding dveKnobBind(DVEScreen::PropertyList list, int position, bool even = false) {
    return {DVEKnobUse::Bind, list, position, even};
}
constexpr DVEKnobBinding kDVEKnobKeep{DVEKnobUse::Keep, DVEScreen::PL_SizePos, 0, false};
constexpr DVEKnobBinding kDVEKnobEnabledHidden{DVEKnobUse::EnabledHidden, DVEScreen::PL_SizePos, 0, false};
constexpr DVEKnobBinding kDVEKnobHidden{DVEKnobUse::Hidden, DVEScreen::PL_SizePos, 0, false};

// A knob's place in the array is its number on the bar, from 0 to 3, whatever order the knobs are
// bound in.
struct DVEKnobPage {
    DVEKnobKB page;
    DVEKnobBinding knobs[4];
};

// The pages whose knobs a table says all of; pages 3, 6, 9 and 14 add what follows in setUpKnobsToolBar. The
// border page binds its knobs in the order 0, 2, 1, 3.
const DVEKnobPage kDVEKnobPages[] = {
    {DVEKnobKB::DVEKnobsSizePosition,
     {dveKnobBind(DVEScreen::PL_SizePos, DVEScreen::SP_HSize, true),
      dveKnobBind(DVEScreen::PL_SizePos, DVEScreen::SP_VSize, true),
      dveKnobBind(DVEScreen::PL_SizePos, DVEScreen::SP_HPos), dveKnobBind(DVEScreen::PL_SizePos, DVEScreen::SP_VPos)}},
    {DVEKnobKB::DVEKnobsCustomAspect,
     {kDVEKnobEnabledHidden, kDVEKnobEnabledHidden, kDVEKnobEnabledHidden, kDVEKnobKeep}},
    {DVEKnobKB::DVEKnobsPanZoom,
     {dveKnobBind(DVEScreen::PL_PanZoom, DVEScreen::PZ_HSrcSize, true),
      dveKnobBind(DVEScreen::PL_PanZoom, DVEScreen::PZ_VSrcSize, true),
      dveKnobBind(DVEScreen::PL_PanZoom, DVEScreen::PZ_HSrcPos),
      dveKnobBind(DVEScreen::PL_PanZoom, DVEScreen::PZ_VSrcPos)}},
    {DVEKnobKB::DVEKnobsMask,
     {dveKnobBind(DVEScreen::PL_Mask, DVEScreen::MP_MaskTop), dveKnobBind(DVEScreen::PL_Mask, DVEScreen::MP_MaskBottom),
      dveKnobBind(DVEScreen::PL_Mask, DVEScreen::MP_MaskLeft),
      dveKnobBind(DVEScreen::PL_Mask, DVEScreen::MP_MaskRight)}},
    {DVEKnobKB::DVEKnobsBorder,
     {dveKnobBind(DVEScreen::PL_Border, DVEScreen::BP_BorderHue),
      dveKnobBind(DVEScreen::PL_Border, DVEScreen::BP_BorderSat),
      dveKnobBind(DVEScreen::PL_Border, DVEScreen::BP_BorderLuma),
      dveKnobBind(DVEScreen::PL_Border, DVEScreen::BP_BorderWidth)}},
    {DVEKnobKB::DVEKnobsShadowSizePosition,
     {dveKnobBind(DVEScreen::PL_ShadowSizePos, DVEScreen::SSP_HShadowSize),
      dveKnobBind(DVEScreen::PL_ShadowSizePos, DVEScreen::SSP_VShadowSize),
      dveKnobBind(DVEScreen::PL_ShadowSizePos, DVEScreen::SSP_HShadowPos),
      dveKnobBind(DVEScreen::PL_ShadowSizePos, DVEScreen::SSP_VShadowPos)}},
    {DVEKnobKB::DVEKnobsShadow,
     {kDVEKnobEnabledHidden, kDVEKnobEnabledHidden, dveKnobBind(DVEScreen::PL_Shadow, DVEScreen::SHP_ShadowLuma),
      dveKnobBind(DVEScreen::PL_Shadow, DVEScreen::SHP_ShadowEdgeWidth)}},
    {DVEKnobKB::DVEKnobsOpacity,
     {kDVEKnobEnabledHidden, kDVEKnobEnabledHidden, dveKnobBind(DVEScreen::PL_Shadow, DVEScreen::SHP_OverallOpacity),
      dveKnobBind(DVEScreen::PL_Shadow, DVEScreen::SHP_ShadowOpacity)}},
    {DVEKnobKB::DVEKnobsBrightContrast,
     {dveKnobBind(DVEScreen::PL_AdvColor, DVEScreen::AC_Bright),
      dveKnobBind(DVEScreen::PL_AdvColor, DVEScreen::AC_Contrast), kDVEKnobHidden, kDVEKnobHidden}},
    {DVEKnobKB::DVEKnobsRGBBright,
     {dveKnobBind(DVEScreen::PL_AdvColor, DVEScreen::AC_RBrightness),
      dveKnobBind(DVEScreen::PL_AdvColor, DVEScreen::AC_GBrightness),
      dveKnobBind(DVEScreen::PL_AdvColor, DVEScreen::AC_BBrightness), kDVEKnobHidden}},
    {DVEKnobKB::DVEKnobsRGBContrast,
     {dveKnobBind(DVEScreen::PL_AdvColor, DVEScreen::AC_RContrast),
      dveKnobBind(DVEScreen::PL_AdvColor, DVEScreen::AC_GContrast),
      dveKnobBind(DVEScreen::PL_AdvColor, DVEScreen::AC_BContrast), kDVEKnobHidden}},
    {DVEKnobKB::DVEKnobsHueSat,
     {dveKnobBind(DVEScreen::PL_AdvColor, DVEScreen::AC_Hue), dveKnobBind(DVEScreen::PL_AdvColor, DVEScreen::AC_Sat),
      kDVEKnobHidden, kDVEKnobHidden}},
};
// Both lists need the same number of entries, because setUpKnobsToolBar picks one through a
// conditional bound to a reference, and that requires two arrays of one type.
const int kDVEKnobBorderBindOrder[] = {0, 2, 1, 3};
const int kDVEKnobPlainBindOrder[] = {0, 1, 2, 3};

// A knob that sends a key-frame or colour setting: the property sent and the knob property whose range goes with
// it. Pages 2 to 8 and the border colour are not settings and have their own code below.
struct DVEKnobSetting {
    // Page and knob together are the key that dveKnobSetting searches by. The list and position
    // lead to the property that supplies the range when a knob is turned and also the default when
    // it is reset.
    DVEKnobKB page;
    int knob;
    const char* property;
    DVEScreen::PropertyList list;
    int position;
    bool colour; // a video colour setting (bracketed by the link manager) rather than a key-frame setting
};
// The first knob of the extras has no row, because its setting depends on the checked button. A
// pair of page and knob should appear only once, since the lookup stops at the first match while
// Reset would send both.
const DVEKnobSetting kDVEKnobSettings[] = {
    {DVEKnobKB::DVEKnobsBorder, 3, prop::DVEB_BorderWidth, DVEScreen::PL_Border, DVEScreen::BP_BorderWidth, false},
    {DVEKnobKB::DVEKnobsShadow, 3, prop::DVEB_ShadowEdgeWidth, DVEScreen::PL_Shadow, DVEScreen::SHP_ShadowEdgeWidth,
     false},
    {DVEKnobKB::DVEKnobsOpacity, 2, prop::DVEKF_Opacity, DVEScreen::PL_Shadow, DVEScreen::SHP_OverallOpacity, false},
    {DVEKnobKB::DVEKnobsOpacity, 3, prop::DVEB_ShadowOpacity, DVEScreen::PL_Shadow, DVEScreen::SHP_ShadowOpacity,
     false},
    {DVEKnobKB::DVEKnobsBrightContrast, 0, prop::DVEV_Brightness, DVEScreen::PL_AdvColor, DVEScreen::AC_Bright, true},
    {DVEKnobKB::DVEKnobsBrightContrast, 1, prop::DVEV_Contrast, DVEScreen::PL_AdvColor, DVEScreen::AC_Contrast, true},
    {DVEKnobKB::DVEKnobsRGBBright, 0, prop::DVEV_RedBright, DVEScreen::PL_AdvColor, DVEScreen::AC_RBrightness, true},
    {DVEKnobKB::DVEKnobsRGBBright, 1, prop::DVEV_GreenBright, DVEScreen::PL_AdvColor, DVEScreen::AC_GBrightness, true},
    {DVEKnobKB::DVEKnobsRGBBright, 2, prop::DVEV_BlueBright, DVEScreen::PL_AdvColor, DVEScreen::AC_BBrightness, true},
    {DVEKnobKB::DVEKnobsRGBContrast, 0, prop::DVEV_RedContrast, DVEScreen::PL_AdvColor, DVEScreen::AC_RContrast, true},
    {DVEKnobKB::DVEKnobsRGBContrast, 1, prop::DVEV_GreenContrast, DVEScreen::PL_AdvColor, DVEScreen::AC_GContrast,
     true},
    {DVEKnobKB::DVEKnobsRGBContrast, 2, prop::DVEV_BlueContrast, DVEScreen::PL_AdvColor, DVEScreen::AC_BContrast, true},
    {DVEKnobKB::DVEKnobsHueSat, 0, prop::DVEV_Hue, DVEScreen::PL_AdvColor, DVEScreen::AC_Hue, true},
    {DVEKnobKB::DVEKnobsHueSat, 1, prop::DVEV_Saturation, DVEScreen::PL_AdvColor, DVEScreen::AC_Sat, true},
    {DVEKnobKB::DVEKnobsExtras, 1, prop::DVEKF_AdvMotionThreshold, DVEScreen::PL_AdvExtra,
     DVEScreen::AE_ExtraMotionThreshold, false},
    {DVEKnobKB::DVEKnobsExtras, 2, prop::DVEKF_AdvHVStbRate, DVEScreen::PL_AdvExtra, DVEScreen::AE_ExtraStrobeRate,
     false},
};
// The extras' first knob: sharpness or flicker, by the processing button checked.
const DVEKnobSetting kDVEKnobSharpnessSetting{DVEKnobKB::DVEKnobsExtras,    0,
                                              prop::DVEKF_AdvSharpness,     DVEScreen::PL_AdvExtra,
                                              DVEScreen::AE_ExtraSharpness, false};
const DVEKnobSetting kDVEKnobFlickerSetting{
    DVEKnobKB::DVEKnobsExtras, 0, prop::DVEKF_AdvFLicker, DVEScreen::PL_AdvExtra, DVEScreen::AE_ExtraFlicker, false};

// Reset on the opacity and colour pages: each setting of the page back to its property's default, in table order.
// The extras page resets only what is in use, and the other pages have their own code.
const DVEKnobKB kDVEKnobResetBySettingPages[] = {DVEKnobKB::DVEKnobsOpacity, DVEKnobKB::DVEKnobsBrightContrast,
                                                 DVEKnobKB::DVEKnobsRGBBright, DVEKnobKB::DVEKnobsRGBContrast,
                                                 DVEKnobKB::DVEKnobsHueSat};

// The sub-menu buttons that choose a knob page, first checked first.
struct DVEKnobPageButton {
    // The index is the button's place in its tool box, as used by dveKnobChecked, and not its tag.
    int index;
    DVEKnobKB page;
};
const DVEKnobPageButton kDVEKnobShadowPageButtons[] = {{1, DVEKnobKB::DVEKnobsShadowSizePosition},
                                                       {2, DVEKnobKB::DVEKnobsShadow}};
// Indexes 3 and 4 choose no page. While only one of those buttons is checked, the colour sub-menu
// stays on the page without knobs and the bar is hidden.
const DVEKnobPageButton kDVEKnobColorPageButtons[] = {{0, DVEKnobKB::DVEKnobsBrightContrast},
                                                      {1, DVEKnobKB::DVEKnobsRGBBright},
                                                      {2, DVEKnobKB::DVEKnobsRGBContrast},
                                                      {5, DVEKnobKB::DVEKnobsHueSat}};
// These two are places in the border tool box, although the units entry is also compared with a
// button's tag in the border units handler. Place and tag of that button therefore have to agree.
constexpr int kDVEKnobBorderWidthColorButton = 1;
constexpr int kDVEKnobBorderUnitsButton = 2;
constexpr int kDVEKnobSharpnessButton = 0, kDVEKnobFlickerButton = 1, kDVEKnobMotionThresholdButton = 3;
constexpr int kDVEKnobRunFreezeButton = 2;
constexpr int kDVEKnobResetTag = 0, kDVEKnobAspectLockTag = 1;
constexpr int kDVEKnobCustomAspectKnob = 3;
constexpr int kDVEKnobBorderModeSoft = 2;
constexpr int kDVEKnobDeInterlaceOff = 1;
constexpr int kDVEKnobOn = 1;
constexpr int kDVEKnobUnitsPixels = 0, kDVEKnobUnitsPercent = 1;
// This is the luma a new effect starts with too. With hue and saturation at 0 in both cases, Reset
// and New Effect lead to the same border colour.
constexpr int kDVEKnobResetBorderLuma = 80;
// The names are in knob order, because the failure message looks them up by knob number.
const char* const kDVEKnobOwinKnobNames[] = {"OWin H Size", "OWin V Size", "OWin H Pos", "OWin V Pos"};
const char* const kDVEKnobIwinKnobNames[] = {"IWin H Size", "IWin V Size", "IWin H Pos", "IWin V Pos"};
const char* const kDVEKnobMaskKnobNames[] = {"Mask Top", "Mask Bottom", "Mask Left", "Mask Right"};

// A missing box or an index beyond its buttons counts as not checked, so callers can ask before
// the tool boxes have been created.
bool dveKnobChecked(ToolBox* box, int index) {
    TouchButton* button = box != nullptr ? box->buttons().value(index) : nullptr;
    return button != nullptr && button->isChecked();
}

// The test is on the button's own hidden state. A button that was not hidden itself still counts
// while the box around it is off screen.
bool dveKnobCheckedAndShown(ToolBox* box, int index) {
    TouchButton* button = box != nullptr ? box->buttons().value(index) : nullptr;
    return button != nullptr && button->isChecked() && !button->isHidden();
}

// A null result means the page has no table, as for the extras, whose knobs are set up by code in
// setUpKnobsToolBar.
const DVEKnobPage* dveKnobPage(DVEKnobKB page) {
    for (const DVEKnobPage& p : kDVEKnobPages)
        if (p.page == page)
            return &p;
    return nullptr;
}

// A null result means the knob sends no plain setting. The hue knob of the border page is one such
// case, as it goes through the link manager's colour call.
const DVEKnobSetting* dveKnobSetting(DVEKnobKB page, int knob) {
    for (const DVEKnobSetting& s : kDVEKnobSettings)
        if (s.page == page && s.knob == knob)
            return &s;
    return nullptr;
}

// One window's knob setters, on the output or the input window, centre-based.
int dveKnobSetWindowKnob(CMaskWrapperScaled* w, bool output, int knob, int value, bool lock) {
    // A negative size is raised to 0 before the cast, as -5 would otherwise turn into a huge
    // unsigned number. Positions are passed on signed, because they are measured from the centre
    // and can be negative.
    const auto size = static_cast<unsigned int>(value < 0 ? 0 : value);
    switch (knob) {
    case 0:
        return output ? w->setOWinHSizeCenterBased(size, lock) : w->setIWinHSizeCenterBased(size, lock);
    case 1:
        return output ? w->setOWinVSizeCenterBased(size, lock) : w->setIWinVSizeCenterBased(size, lock);
    case 2:
        return output ? w->setOWinHPosCenterBased(value) : w->setIWinHPosCenterBased(value);
    case 3:
        return output ? w->setOWinVPosCenterBased(value) : w->setIWinVPosCenterBased(value);
    default:
        return kGeomRefused;
    }
}

// The result is read as in the window setters, with 0 for an accepted value. An unknown knob is
// refused without touching the window.
int dveKnobSetMaskKnob(CMaskWrapperScaled* w, int knob, float value) {
    switch (knob) {
    case 0:
        return w->setDVEMaskTop(value);
    case 1:
        return w->setDVEMaskBottom(value);
    case 2:
        return w->setDVEMaskLeft(value);
    case 3:
        return w->setDVEMaskRight(value);
    default:
        return kGeomRefused;
    }
}

// The parameter accepts only arrays of exactly four names, which is what the range check relies
// on. A knob outside 0 to 3 gives a message without a name instead of reading past the array.
QString dveKnobFailedSetting(const char* const (&names)[4], int knob) {
    return QStringLiteral("Failed setting ") + QString::fromLatin1(knob >= 0 && knob < 4 ? names[knob] : "");
}

} // namespace

// ---- Knob pages ----

void DVEScreen::setSubMenuKnobState(int subMenu) {
    // The knobs are all enabled first, because single pages disable some of them. A colour knob
    // turned off by a soft border could otherwise stay off on the next page.
    if (KnobsToolBar* knobs = knobsToolbar())
        for (int knob = 0; knob < KnobsToolBar::kKnobCount; ++knob)
            if (TouchButton* button = knobs->knobButton(knob))
                button->setEnabled(true);

    KnobsBarBinding page = DVEKnobsNone;
    switch (subMenu) {
    case SubMenuEffectSetup:
        page = DVEKnobsEffectSetup;
        break;
    case SubMenuSizePosition: {
        // The entry is an index into the main tool bar, so it is looked up only while that bar is
        // shown. With another bar the same index could be a different button.
        TouchButton* custom = hToolBar() != nullptr && m_eToolbarShown == eDVEToolbarMain
                                  ? hToolBar()->buttons().value(TB_CustomAspect)
                                  : nullptr;
        // Aspect value 0 is the custom one. The custom knob comes up only when that aspect is set
        // and its button is checked too; otherwise the size and position knobs are shown.
        page = m_vOwinAspect.value() == 0 && custom != nullptr && custom->isChecked() ? DVEKnobsCustomAspect
                                                                                      : DVEKnobsSizePosition;
        break;
    }
    case SubMenuPanZoom:
        page = DVEKnobsPanZoom;
        break;
    case SubMenuMask:
        page = DVEKnobsMask;
        break;
    case SubMenuBorderShadowOpacity:
        // The border button wins over the shadow buttons, and these win over the opacity button.
        // If none of them is checked, the page stays at none and the bar is hidden.
        if (dveKnobChecked(m_pBorderToolBox, kDVEKnobBorderWidthColorButton)) {
            page = DVEKnobsBorder;
        } else {
            for (const DVEKnobPageButton& b : kDVEKnobShadowPageButtons)
                if (page == DVEKnobsNone && dveKnobChecked(m_pShadowToolBox, b.index))
                    page = b.page;
            if (page == DVEKnobsNone && m_pOpacityButton != nullptr && m_pOpacityButton->isChecked())
                page = DVEKnobsOpacity;
        }
        break;
    case SubMenuColorEffects:
        for (const DVEKnobPageButton& b : kDVEKnobColorPageButtons)
            if (page == DVEKnobsNone && dveKnobChecked(m_pAdvColorToolBox, b.index))
                page = b.page;
        break;
    case SubMenuExtras:
        page = DVEKnobsExtras;
        break;
    default:
        break;
    }
    // The order matters here. The page is stored first because setUpKnobsToolBar reads it, and the
    // modifier buttons are set before the knobs because that method may hide Reset or the colour
    // wheel again.
    m_eKnobsBarBinding = page;
    setStateKnobModifierButtons(page);
    setUpKnobsToolBar();
}

void DVEScreen::setUpKnobsToolBar() {
    KnobsToolBar* knobs = knobsToolbar();
    // Rows of the property lists exist for key frames 1 and 2 only, so any other selection leaves
    // the bar as it is. The method is also called after single value changes and must give the
    // same result when run again.
    if (knobs == nullptr || m_iKeyFrame < 1 || m_iKeyFrame > 2)
        return;
    const int row = m_iKeyFrame - 1;
    const KnobsBarBinding page = m_eKnobsBarBinding;
    // The comparison relies on the extras being the last page with knobs. A knob page added after
    // it in the enumeration would be hidden here.
    if (page == DVEKnobsNone || page == DVEKnobsEffectSetup || page > DVEKnobsExtras) {
        knobs->hide();
        return;
    }
    const auto knob = [knobs](int n) { return knobs->knobButton(n); };
    // The row selects the list of the key frame on screen. When that list is too short for the
    // position, the knob is left unbound instead of being given an index beyond its end.
    const auto bind = [this, knobs, row](int n, PropertyList list, int position, bool even) {
        const QList<Property*>& properties = propertyList(list).at(row);
        if (position < properties.size())
            knobs->setUpKnobsToolBarIndex(static_cast<unsigned>(n), properties, static_cast<unsigned>(position), even);
    };

    if (const DVEKnobPage* table = dveKnobPage(page)) {
        const auto& order = page == DVEKnobsBorder ? kDVEKnobBorderBindOrder : kDVEKnobPlainBindOrder;
        // The range of the width depends on the units, so it is set before the width knob is bound
        // below and takes its limits from the property.
        if (page == DVEKnobsBorder)
            setSBOBorderWidthKnobProperties(m_vBorderUnits.value());
        for (int n : order) {
            const DVEKnobBinding& b = table->knobs[n];
            TouchButton* button = knob(n);
            switch (b.use) {
            case DVEKnobUse::Bind:
                bind(n, b.list, b.position, b.evenSteps);
                break;
            case DVEKnobUse::EnabledHidden:
                if (button != nullptr) {
                    button->setEnabled(true);
                    button->hide();
                }
                break;
            case DVEKnobUse::Hidden:
                if (button != nullptr)
                    button->hide();
                break;
            case DVEKnobUse::Keep:
                break;
            }
        }
    }

    switch (page) {
    case DVEKnobsCustomAspect:
        // The table leaves this knob alone, so it is bound here, and only while the size and
        // position sub-menu is open. Its own state is then set by a separate call.
        if (m_iSubMenu == SubMenuSizePosition) {
            bind(kDVEKnobCustomAspectKnob, PL_SizePos, SP_OwinCustomAspect, false);
            setStateCustomAspectKnob();
        }
        if (m_pResetButton != nullptr)
            m_pResetButton->hide();
        break;
    case DVEKnobsBorder: {
        const bool boxEnabled = m_pBorderToolBox == nullptr || m_pBorderToolBox->isEnabled();
        const bool soft = m_vBorderMode.value() == kDVEKnobBorderModeSoft;
        // With the border box disabled, knobs 0 to 3 are turned off. With it enabled, the loop
        // stops at knob 2, so a soft border disables hue, saturation and luma but leaves the width
        // knob usable.
        const int last = boxEnabled ? 2 : 3;
        for (int n = 0; n <= last; ++n)
            if (TouchButton* button = knob(n))
                button->setEnabled(boxEnabled && !soft);
        // The wheel follows the colour knobs, since a soft border takes no colour. This overrules
        // setStateKnobModifierButtons, which looks only at the border button.
        if (m_pColorWheelButton != nullptr)
            m_pColorWheelButton->setVisible(boxEnabled && !soft);
        break;
    }
    case DVEKnobsOpacity:
        // Shadow opacity can be turned only while the channel is in PIP mode. Without key
        // information for the channel the knob keeps its state.
        if (getChannelKeyInfo() != nullptr)
            if (TouchButton* button = knob(3))
                button->setEnabled(isChannelSetToPIPMode());
        break;
    case DVEKnobsExtras: {
        // This page has no table, so the bar and its knobs are handled here in full. The first two
        // knobs are enabled again because an earlier page may have turned them off.
        knobs->show();
        for (int n = 0; n <= 1; ++n)
            if (TouchButton* button = knob(n))
                button->setEnabled(true);
        // Sharpness, flicker and motion threshold belong to the channel: only key frame 1 shows them.
        if (m_iKeyFrame == 1) {
            // Knob 1 is bound first and its visibility is decided further down, so that the later
            // decision has the last word.
            bind(1, PL_AdvExtra, AE_ExtraMotionThreshold, false);
            // Sharpness is preferred only if its button is shown as well as checked. A checked but
            // hidden sharpness button lets flicker have the knob, and with neither in use the knob
            // is hidden.
            if (dveKnobCheckedAndShown(m_pAdvExtraProcToolBox, kDVEKnobSharpnessButton))
                bind(0, PL_AdvExtra, AE_ExtraSharpness, false);
            else if (dveKnobChecked(m_pAdvExtraProcToolBox, kDVEKnobFlickerButton))
                bind(0, PL_AdvExtra, AE_ExtraFlicker, false);
            else if (TouchButton* button = knob(0))
                button->hide();
            // The threshold knob needs both its button checked and de-interlacing in a mode other
            // than off. With the button checked and the mode at 1, it stays hidden.
            if (TouchButton* button = knob(1))
                button->setVisible(dveKnobChecked(m_pAdvExtraProcToolBox, kDVEKnobMotionThresholdButton) &&
                                   m_vDeInterlace.value() != kDVEKnobDeInterlaceOff);
        } else {
            for (int n = 0; n <= 1; ++n)
                if (TouchButton* button = knob(n))
                    button->hide();
        }
        // The strobe rate belongs to the key frame, so it is bound for both key frames, but it can
        // be turned only while the strobe is on.
        bind(2, PL_AdvExtra, AE_ExtraStrobeRate, false);
        if (TouchButton* button = knob(2))
            button->setEnabled(m_vStrobe.value() == kDVEKnobOn);
        if (TouchButton* button = knob(3))
            button->hide();
        if (TouchButton* runFreeze =
                m_pAdvExtraToolBox != nullptr ? m_pAdvExtraToolBox->buttons().value(kDVEKnobRunFreezeButton) : nullptr)
            runFreeze->setEnabled(m_iKeyFrame != 2);
        break;
    }
    default:
        break;
    }
    // Every channel and key frame has knobs of the same captions and ranges; said once they show its values.
    knobs->setKnobTarget(QStringLiteral("%1 %2 %3").arg(static_cast<int>(m_eSlot)).arg(m_iChannel).arg(m_iKeyFrame));
}

void DVEScreen::setStateKnobModifierButtons(KnobsBarBinding page) {
    // Everything is hidden first and each page then brings back what it uses, so nothing is left
    // over from the page before. A page that is not named below ends up with none of these
    // buttons.
    setStateAspectLockBtnVisible(false);
    if (m_pResetButton != nullptr)
        m_pResetButton->hide();
    if (m_pColorWheelButton != nullptr)
        m_pColorWheelButton->hide();

    bool reset = false;
    switch (page) {
    case DVEKnobsSizePosition:
    case DVEKnobsPanZoom:
    case DVEKnobsShadowSizePosition:
        // The lock button is shared by three pages, so after it is made visible its picture and
        // check are set from the lock of the page now shown.
        setStateAspectLockBtnVisible(true);
        showAspectLock(page);
        reset = true;
        break;
    case DVEKnobsMask:
    case DVEKnobsShadow:
    case DVEKnobsOpacity:
        reset = true;
        break;
    case DVEKnobsBorder:
        // Reset and the colour wheel both depend on the border button. The wheel may be hidden
        // again afterwards by setUpKnobsToolBar when the border is soft.
        reset = dveKnobChecked(m_pBorderToolBox, kDVEKnobBorderWidthColorButton);
        if (m_pColorWheelButton != nullptr)
            m_pColorWheelButton->setVisible(reset);
        break;
    case DVEKnobsBrightContrast:
    case DVEKnobsRGBBright:
    case DVEKnobsRGBContrast:
    case DVEKnobsHueSat:
        for (const DVEKnobPageButton& b : kDVEKnobColorPageButtons)
            reset = reset || dveKnobChecked(m_pAdvColorToolBox, b.index);
        break;
    case DVEKnobsExtras:
        // Reset is offered when at least one extra is in use. These are the same four conditions
        // that the reset handler tests one by one, so a visible button has something to reset.
        reset = m_vStrobe.value() == kDVEKnobOn || dveKnobChecked(m_pAdvExtraProcToolBox, kDVEKnobSharpnessButton) ||
                dveKnobChecked(m_pAdvExtraProcToolBox, kDVEKnobFlickerButton) ||
                dveKnobChecked(m_pAdvExtraProcToolBox, kDVEKnobMotionThresholdButton);
        break;
    default:
        break;
    }
    if (reset && m_pResetButton != nullptr) {
        m_pResetButton->show();
        m_pResetButton->raise();
    }
}

// ---- Knob turns ----

void DVEScreen::onKnobButtonValueChanged(QVariant value, bool bIsDeltaValue) {
    // The check comes before the knob is even identified, so on a channel that cannot be adjusted
    // neither the cached record nor the links are touched.
    if (!channelAdjustable(GetDVEMapPointer()))
        return;
    const auto* button = qobject_cast<const TouchButton*>(sender());
    if (button == nullptr || m_iKeyFrame < 1 || m_iKeyFrame > 2)
        return;
    // The tag is the knob's number on the bar, the same number that the tables and the page
    // methods below use.
    const int n = button->tag().toInt();
    const auto channel = static_cast<unsigned short>(m_iChannel);
    const auto keyFrame = static_cast<unsigned char>(m_iKeyFrame);
    LinkManager* links = LinkManager::Instance();
    // The value goes out together with the property's range and the flag saying whether it is a
    // change or an absolute value. Nothing is sent when the key frame has no such property, as
    // there would be no range to give.
    const auto sendSetting = [&](const DVEKnobSetting& s) {
        const Property* p = knobProperty(s.list, m_iKeyFrame, s.position);
        if (p == nullptr)
            return;
        const QString property = QString::fromLatin1(s.property);
        if (s.colour)
            links->UpdateColorSettings(m_eSlot, channel, keyFrame, property, value, p->minimum(), p->maximum(),
                                       bIsDeltaValue);
        else
            links->UpdateKFSettings(m_eSlot, channel, keyFrame, property, value, p->minimum(), p->maximum(),
                                    bIsDeltaValue, true);
    };

    // Knobs with code of their own return from within the switch. A break leads on to the table
    // lookup at the end, so border knob 3 leaves its case and is sent as the border width.
    switch (m_eKnobsBarBinding) {
    case DVEKnobsSizePosition:
        sendKnobChangeSizePos(n, value);
        return;
    case DVEKnobsCustomAspect:
        sendKnobChangeCustomAspect(value);
        return;
    case DVEKnobsPanZoom:
        sendKnobChangePanZoom(n, value);
        return;
    case DVEKnobsMask:
        sendKnobChangeMask(n, value);
        return;
    case DVEKnobsBorder:
        if (n >= 0 && n <= 2) {
            // A soft border takes no colour, so the turn is dropped here even if a colour knob
            // still delivers one.
            if (m_vBorderMode.value() == kDVEKnobBorderModeSoft)
                return;
            links->processBorderColorKnob(m_eSlot, channel, keyFrame, n, value, bIsDeltaValue);
            // The display is refreshed from the key-frame record after the send, not from the
            // knob's value, which may be only a step.
            showBorderColourSent();
            return;
        }
        break;
    case DVEKnobsShadowSizePosition:
        sendKnobChangeShadowSizePos(n, value, m_eSlot, channel, keyFrame, bIsDeltaValue);
        return;
    case DVEKnobsShadow:
        if (n == 2) {
            links->processShadowColor(m_eSlot, channel, keyFrame, value, bIsDeltaValue);
            if (const DVEKeyFrameInfo* kf = GetDVEKeyFramePointer()) {
                // The luma is read back from the record after the send, because the value may be a
                // step and the knob has to show the resulting level. Setting up the bar again
                // brings the new value to the knob.
                if (Property* luma = knobProperty(PL_Shadow, m_iKeyFrame, SHP_ShadowLuma))
                    luma->setValue(static_cast<int>(kf->shadowLuma));
                setUpKnobsToolBar();
            }
            return;
        }
        break;
    case DVEKnobsExtras:
        // The knob stands for whichever processing button is checked, with sharpness first. With
        // neither checked the turn sends nothing.
        if (n == 0) {
            if (dveKnobChecked(m_pAdvExtraProcToolBox, kDVEKnobSharpnessButton))
                sendSetting(kDVEKnobSharpnessSetting);
            else if (dveKnobChecked(m_pAdvExtraProcToolBox, kDVEKnobFlickerButton))
                sendSetting(kDVEKnobFlickerSetting);
            return;
        }
        break;
    default:
        break;
    }
    // Knobs without a row in the table end here without sending anything.
    if (const DVEKnobSetting* s = dveKnobSetting(m_eKnobsBarBinding, n))
        sendSetting(*s);
}

void DVEScreen::sendKnobChangeSizePos(int knob, QVariant value) {
    CardDVEChannelInfo* record = GetDVEMapPointer();
    // The page is checked again here, since the knob numbers mean output window values only while
    // this page is shown.
    if (m_eKnobsBarBinding != DVEKnobsSizePosition || record == nullptr || m_iKeyFrame < 1 || m_iKeyFrame > 2)
        return;
    // The setter works directly on the cached window, and the message is then built from that same
    // window. A result other than 0 means the value was refused, and then only a debug line is
    // written.
    CMaskWrapperScaled* window = &record->keyFrames[m_iKeyFrame - 1].window;
    const bool lock = m_aspectLock[DVEKnobsSizePosition];
    if (dveKnobSetWindowKnob(window, true, knob, value.toInt(), lock) == 0)
        sendDVEWindowChangeMessage(window);
    else
        qDebug().noquote() << dveKnobFailedSetting(kDVEKnobOwinKnobNames, knob);
}

void DVEScreen::sendKnobChangePanZoom(int knob, QVariant value) {
    CardDVEChannelInfo* record = GetDVEMapPointer();
    if (m_eKnobsBarBinding != DVEKnobsPanZoom || record == nullptr || m_iKeyFrame < 1 || m_iKeyFrame > 2)
        return;
    // The window is the same one as for size and position, but the knobs act on its input side.
    // The lock is this page's own, so locking the output size does not lock the input size.
    CMaskWrapperScaled* window = &record->keyFrames[m_iKeyFrame - 1].window;
    const bool lock = m_aspectLock[DVEKnobsPanZoom];
    if (dveKnobSetWindowKnob(window, false, knob, value.toInt(), lock) == 0)
        sendDVEWindowChangeMessage(window);
    else
        qDebug().noquote() << dveKnobFailedSetting(kDVEKnobIwinKnobNames, knob);
}

void DVEScreen::sendKnobChangeMask(int knob, QVariant value) {
    CardDVEChannelInfo* record = GetDVEMapPointer();
    if (m_eKnobsBarBinding != DVEKnobsMask || record == nullptr || m_iKeyFrame < 1 || m_iKeyFrame > 2)
        return;
    CMaskWrapperScaled* window = &record->keyFrames[m_iKeyFrame - 1].window;
    // Mask values are fractional, so they are read as float, where the window knobs read whole
    // numbers. There is no aspect lock for the mask.
    if (dveKnobSetMaskKnob(window, knob, value.toFloat()) == 0)
        sendDVEWindowChangeMessage(window);
    else
        qDebug().noquote() << dveKnobFailedSetting(kDVEKnobMaskKnobNames, knob);
}

void DVEScreen::sendKnobChangeShadowSizePos(int knob, QVariant value, SlotNumber slot, unsigned short channel,
                                            unsigned char keyFrame, bool isDelta) {
    if (m_eKnobsBarBinding != DVEKnobsShadowSizePosition)
        return;
    // Unlike the window pages, this one does not change the cached window itself. The link manager
    // gets the knob, the value and the lock and does the rest, and it is also told whether the
    // value is a step.
    const bool lock = m_aspectLock[DVEKnobsShadowSizePosition];
    LinkManager::Instance()->processKnobShadow(slot, channel, keyFrame, knob, value, isDelta, lock);
}

// ---- Reset and aspect lock ----

void DVEScreen::showBorderColourSent() {
    // The colour is taken from the key-frame record, so this has to be called after the link
    // manager has processed the change. The properties are updated before the bar is set up again,
    // because the knobs show what the properties hold.
    const DVEKeyFrameInfo* kf = GetDVEKeyFramePointer();
    if (kf == nullptr)
        return;
    updateBorderColorProperty(kf->borderHue, kf->borderSaturation, kf->borderLightness);
    setUpKnobsToolBar();
    // The colour picker may not exist yet. If it does, its colour is recalculated before the
    // repaint so that it agrees with the knobs.
    if (m_pColorPickerPopUp != nullptr) {
        updateColorWheelColor();
        m_pColorPickerPopUp->update();
    }
}

void DVEScreen::showAspectLock(KnobsBarBinding page) {
    if (m_pAspectLockButton == nullptr)
        return;
    // The button's check flips on every press; it is set from the page's own lock so that it never decides.
    const bool locked = m_aspectLock.value(page, false);
    forceChecked(m_pAspectLockButton, locked);
    const QImage& picture = locked ? m_imgLockClosed : m_imgLockOpened;
    // The pictures are compared first, so the button is repainted only when the lock has really
    // changed.
    if (m_pAspectLockButton->backImage() != picture) {
        m_pAspectLockButton->setBackImage(picture);
        m_pAspectLockButton->update();
    }
}

void DVEScreen::onKnobModifierButtonClicked(bool) {
    CardDVEChannelInfo* record = GetDVEMapPointer();
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button == nullptr)
        return;
    const KnobsBarBinding page = m_eKnobsBarBinding;
    // The result is worked out once but used in two ways: a refused lock press still has to put
    // its button right, while a refused reset simply ends.
    const bool allowed = record != nullptr && channelAdjustable(record) && m_iKeyFrame >= 1 && m_iKeyFrame <= 2;

    if (button->tag().toInt() == kDVEKnobAspectLockTag) {
        // Each window page has its own lock: a press turns over the one shown.
        const bool lockPage =
            page == DVEKnobsSizePosition || page == DVEKnobsPanZoom || page == DVEKnobsShadowSizePosition;
        // A page without an entry counts as unlocked, so its first press stores true and the next
        // one false.
        if (allowed && lockPage)
            m_aspectLock.insert(page, !m_aspectLock.value(page, false));
        // This runs even when the press was not allowed. The press has already flipped the
        // button's check, and this call puts it back to the lock actually stored.
        showAspectLock(page);
        return;
    }
    if (!allowed)
        return;
    if (button->tag().toInt() != kDVEKnobResetTag)
        return;

    const auto channel = static_cast<unsigned short>(m_iChannel);
    const auto keyFrame = static_cast<unsigned char>(m_iKeyFrame);
    LinkManager* links = LinkManager::Instance();
    const auto property = [this](PropertyList list, int position) { return knobProperty(list, m_iKeyFrame, position); };
    // A setting back to its property's default, bracketed.
    const auto resetSetting = [&](const DVEKnobSetting& s) {
        // The range is sent along with the default value, as for a knob turn, but marked as
        // absolute. A key frame without the property is skipped.
        const Property* p = property(s.list, s.position);
        if (p == nullptr)
            return;
        const QString name = QString::fromLatin1(s.property);
        if (s.colour)
            links->UpdateColorSettings(m_eSlot, channel, keyFrame, name, p->defaultValue(), p->minimum(), p->maximum(),
                                       false);
        else
            links->UpdateKFSettings(m_eSlot, channel, keyFrame, name, p->defaultValue(), p->minimum(), p->maximum(),
                                    false, true);
    };
    // The index is valid because the check above has already established a record and a key frame
    // of 1 or 2.
    CMaskWrapperScaled* window = &record->keyFrames[m_iKeyFrame - 1].window;

    switch (page) {
    case DVEKnobsSizePosition:
    case DVEKnobsPanZoom:
    case DVEKnobsMask: {
        // A window that has not been initialised is left alone and nothing is sent for it.
        if (!window->isInitialised())
            return;
        // Each page resets only its own part of the window: output, input or mask. The message
        // goes out only when the reset reports 0.
        const int status = page == DVEKnobsSizePosition ? window->resetDVE_OWin()
                           : page == DVEKnobsPanZoom    ? window->resetDVE_IWin()
                                                        : window->resetDVEMask();
        if (status == 0)
            sendDVEWindowChangeMessage(window);
        return;
    }
    case DVEKnobsBorder: {
        // The defaults have to be put in place first, because the width sent below is the
        // property's current value and not its stored default.
        setSBOBorderWidthKnobPropertiesDefault();
        if (const Property* width = property(PL_Border, BP_BorderWidth))
            links->UpdateKFSettings(m_eSlot, channel, keyFrame, QString::fromLatin1(prop::DVEB_BorderWidth),
                                    width->value(), width->minimum(), width->maximum(), false, true);
        // The array is in component order, the same numbering as the colour knobs: hue 0,
        // saturation 0 and luma 80.
        const int colour[] = {0, 0, kDVEKnobResetBorderLuma};
        for (int component = 0; component < 3; ++component) {
            // Adding the component to the hue's position works only while hue, saturation and luma
            // stand next to each other in the border list. Component 2, for example, has to reach
            // the luma.
            Property* p = property(PL_Border, BP_BorderHue + component);
            if (p == nullptr)
                continue;
            p->setValue(colour[component]);
            links->processBorderColorKnob(m_eSlot, channel, keyFrame, component, p->value(), false);
        }
        // One refresh after the loop is enough for the knobs and the picker, once the three
        // components have been sent.
        showBorderColourSent();
        return;
    }
    case DVEKnobsShadowSizePosition: {
        const Property* h = property(PL_ShadowSizePos, SSP_HShadowPos);
        const Property* v = property(PL_ShadowSizePos, SSP_VShadowPos);
        const Property* width = property(PL_ShadowSizePos, SSP_HShadowSize);
        const Property* height = property(PL_ShadowSizePos, SSP_VShadowSize);
        // Position and size are reset in one call, so it is made only if all four properties are
        // there. A partial reset is not sent.
        if (h != nullptr && v != nullptr && width != nullptr && height != nullptr)
            links->processResetShadow(m_eSlot, channel, keyFrame, h->defaultValue().toInt(), v->defaultValue().toInt(),
                                      width->defaultValue().toUInt(), height->defaultValue().toUInt());
        return;
    }
    case DVEKnobsShadow: {
        Property* luma = property(PL_Shadow, SHP_ShadowLuma);
        if (luma != nullptr)
            links->processShadowColor(m_eSlot, channel, keyFrame, luma->defaultValue(), false);
        // The knob shows the luma found in the record after the send, in the same way as after a
        // turn of the knob.
        if (const DVEKeyFrameInfo* kf = GetDVEKeyFramePointer(); kf != nullptr && luma != nullptr) {
            luma->setValue(static_cast<int>(kf->shadowLuma));
            setUpKnobsToolBar();
        }
        // The edge width is a plain setting, so its row in the table supplies the property name
        // and the default.
        if (const DVEKnobSetting* s = dveKnobSetting(DVEKnobsShadow, 3))
            resetSetting(*s);
        return;
    }
    case DVEKnobsExtras: {
        // The conditions are independent, so several extras can be reset by one press. The table
        // lookups here are used without a null check, so the rows for extras knobs 1 and 2 have to
        // stay in the table.
        if (m_vStrobe.value() == kDVEKnobOn)
            resetSetting(*dveKnobSetting(DVEKnobsExtras, 2));
        if (dveKnobChecked(m_pAdvExtraProcToolBox, kDVEKnobSharpnessButton))
            resetSetting(kDVEKnobSharpnessSetting);
        if (dveKnobChecked(m_pAdvExtraProcToolBox, kDVEKnobFlickerButton))
            resetSetting(kDVEKnobFlickerSetting);
        if (dveKnobChecked(m_pAdvExtraProcToolBox, kDVEKnobMotionThresholdButton))
            resetSetting(*dveKnobSetting(DVEKnobsExtras, 1));
        return;
    }
    default:
        break;
    }
    // Only the opacity and colour pages get this far with something to do. On the page of RGB
    // brightness, for example, red, green and blue are sent one after the other.
    for (DVEKnobKB p : kDVEKnobResetBySettingPages)
        if (p == page)
            for (const DVEKnobSetting& s : kDVEKnobSettings)
                if (s.page == page)
                    resetSetting(s);
}

// ---- Value-cycling tool-bar entries ----

void DVEScreen::onHorizToolBarValueChanged(QVariant value) {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button == nullptr)
        return;
    const int tag = button->tag().toInt();
    CardDVEChannelInfo* record = GetDVEMapPointer();

    // The links are the controller's own: the keypad opens whatever the card, only not while the effect runs.
    if (!channelAdjustable(record) && !(tag == TB_DVELink && controllerDataEditable(record))) {
        // The button already shows the new value: put the screen's back.
        if (tag == TB_DVELink)
            button->setValue(QVariant(m_vLinkState));
        else if (tag == TB_AspectRatio)
            button->setValue(QVariant(m_vOwinAspect));
        // Choosing another channel goes on even when the present one cannot be adjusted, as
        // otherwise the user could not leave it. The other entries stop here.
        if (tag != TB_Channel)
            return;
    }

    switch (tag) {
    case TB_Channel:
        if (EnumValue::isValid(value)) {
            // The new channel has to be stored before the handler runs, as the call itself passes
            // no channel.
            m_vChannel = EnumValue(value.toStringList());
            handleDVEChnlChanged();
        }
        break;
    case TB_DVELink:
        if (m_pLinkKeypad != nullptr) {
            // The keypad is given the channel before it is shown, so it does not open with the
            // links of another one.
            m_pLinkKeypad->setDVELink(m_iDVEChannel);
            m_pLinkKeypad->show();
            m_pLinkKeypad->setOpenedFor(openedForSelection());
        }
        // The press only opens the keypad: the link state changes when the frame reports the new links.
        if (EnumValue::isValid(value)) {
            // The value arrives already switched over by the press, so it is switched back. A
            // press at 0 delivers 1, and the state and the button are both returned to 0.
            m_vLinkState = EnumValue(value.toStringList());
            m_vLinkState.setValue(m_vLinkState.value() == kDVEKnobOn ? 0 : kDVEKnobOn);
            button->setValue(QVariant(m_vLinkState));
        }
        break;
    case TB_AspectRatio: {
        if (!EnumValue::isValid(value) || record == nullptr || m_iKeyFrame < 1 || m_iKeyFrame > 2)
            break;
        CMaskWrapperScaled* window = &record->keyFrames[m_iKeyFrame - 1].window;
        const EnumValue aspect(value.toStringList());
        // Value 0 means a custom aspect. It only sets a flag in the cached window and sends
        // nothing, so the aspect shown and the table are updated at once instead of after a
        // report.
        if (aspect.value() == 0) {
            window->setOWinAspectRatioCustomFlag(true);
            m_vOwinAspect = aspect;
            setUpHorizontalToolBar();
            updateTable(record);
        } else if (processSizePosAspectRatio(window, aspect)) {
            // The aspect shown follows when the frame reports the window back.
            sendDVEWindowChangeMessage(window);
        }
        break;
    }
    default:
        break;
    }
}

// ---- Border units ----

void DVEScreen::onSubMenuBSOBorderButtonValueChanged(QVariant value) {
    auto* button = qobject_cast<TouchButton*>(sender());
    CardDVEChannelInfo* record = GetDVEMapPointer();
    // The button is known by its tag, so other value buttons of the border tool box are ignored.
    // Key frame and record are checked here because the window is taken from them further down.
    if (button == nullptr || button->tag().toInt() != kDVEKnobBorderUnitsButton || !EnumValue::isValid(value) ||
        record == nullptr || m_iKeyFrame < 1 || m_iKeyFrame > 2)
        return;
    const EnumValue units(value.toStringList());
    // The value has to come from the border units enumeration; a value of another one could carry
    // the same number with a different meaning.
    if (units.type() != m_eBorderUnitsEnum)
        return;
    if (!channelAdjustable(record)) {
        // The button has already moved on to the new units by itself, so it is put back to those
        // still in force.
        button->setValue(QVariant(m_vBorderUnits));
        return;
    }

    // An empty width means there is nothing to convert, as when the units stay the same or the
    // window cannot be read. Then only the units are sent.
    std::optional<QVariant> width;
    CRectangle owin;
    Property* widthProperty = knobProperty(PL_Border, m_iKeyFrame, BP_BorderWidth);
    if (record->keyFrames[m_iKeyFrame - 1].window.getOWinCenterBased(&owin) != 0) {
        qDebug() << "Error border units getting OWIn";
    } else if (widthProperty != nullptr) {
        // The width in percent refers to the horizontal size of the output window.
        const unsigned int h = owin.getHSize();
        // A window without width would lead to a division by 0 in the change to percent, so the
        // border width becomes 0 in either direction.
        if (h < 1) {
            width = QVariant(0);
        } else if (units.value() == kDVEKnobUnitsPixels && m_vBorderUnits.value() == kDVEKnobUnitsPercent) {
            // With a window 400 wide, 2.5 percent becomes 400 * 0.025 = 10 pixels. Fractions are
            // cut off and not rounded, so 10.5 pixels also become 10.
            const float percent = widthProperty->value().toFloat();
            width = QVariant(static_cast<int>(h * (static_cast<double>(percent) / 100.0)));
        } else if (units.value() == kDVEKnobUnitsPercent && m_vBorderUnits.value() == kDVEKnobUnitsPixels) {
            // The other way round, 10 pixels of a window 400 wide become 10 / 400 * 100 = 2.5
            // percent. The division is done in float, as whole numbers would give 0.
            const int pixels = widthProperty->value().toInt();
            width = QVariant(static_cast<float>(pixels) / static_cast<float>(h) * 100.0f);
        }
    }

    const auto channel = static_cast<unsigned short>(m_iChannel);
    const auto keyFrame = static_cast<unsigned char>(m_iKeyFrame);
    LinkManager* links = LinkManager::Instance();
    // The units and the converted width go out in one batch, because the old width read in the new
    // units would be a different border.
    LinkManager::openBatch();
    links->UpdateGenericKFMode(m_eSlot, channel, keyFrame, QString::fromLatin1(prop::DVEB_BorderUnits),
                               QVariant(units.value()), false);
    if (width.has_value() && widthProperty != nullptr) {
        // The knob's range is changed to the new units before its limits are read for the send.
        // The width was converted earlier, while the property still held the value in the old
        // units.
        setSBOBorderWidthKnobProperties(units.value());
        links->UpdateKFSettings(m_eSlot, channel, keyFrame, QString::fromLatin1(prop::DVEB_BorderWidth), *width,
                                widthProperty->minimum(), widthProperty->maximum(), false, false);
    }
    LinkManager::closeBatch();
}

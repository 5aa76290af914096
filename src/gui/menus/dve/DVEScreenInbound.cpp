// The DVE menu following the frame: the two entries of reported values (the shell's call for the page and the
// window's signal), the parsing and filtering of DVE devices, the effect reports, the output format, and the
// reported video colour, window, border/shadow and key-frame values applied to the knob properties and buttons.
// The shell has already stored every report in its cache; the page only shows it, also while hidden.
#include "gui/menus/dve/DVEScreen.h"

#include "foundation/ColorConversions.h"
#include "foundation/Property.h"
#include "foundation/PropertyNames.h"
#include "foundation/SBCDataInterface.h"
#include "foundation/XPTTranslation.h"
#include "gui/controls/CRectangle.h"
#include "gui/controls/CardDVEChannelInfo.h"
#include "gui/controls/DVEKeyFrameInfo.h"
#include "gui/controls/DVESettingAccess.h"
#include "gui/controls/DVEShadowGeometry.h"
#include "gui/controls/HorizontalToolBar.h"
#include "gui/controls/KnobsToolBar.h"
#include "gui/kit/ToolBox.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/dve/DVELinkSettingsKeypad.h"
#include "gui/menus/dve/LinkManager.h"
#include "model/VideoFormat.h"

#include <QDebug>

#include <iterator>

namespace {

// The two slots are tested by equality in dveInParse, not as the ends of a range, so a further
// slot needs its own test there.
constexpr int kDVEInFirstSlot = 9, kDVEInLastSlot = 10;
// The module type the parser starts from; it is read, never tested.
constexpr ModuleType kDVEInUnknownModule = MODULE_NONE;

// Each field starts at -1, which lies outside the accepted values, so a field that the parser
// leaves unset makes dveInParse refuse the device.
struct DVEInDevice {
    int slot = -1;
    int channel = -1;
    int keyFrame = -1;
};

// A DVE device of slot 9 or 10, channel 1 or 2, key frame 1 or 2 (1 when the device has three fields).
bool dveInParse(const QString& device, DVEInDevice* out) {
    ModuleType module = kDVEInUnknownModule;
    // Zero is the converter's success code. The fields are written straight into the caller's
    // struct, so callers may read it only after a true result.
    if (ConvertDeviceToDVEParams(device, &module, &out->slot, &out->channel, &out->keyFrame) != 0)
        return false;
    // Text can convert well and still be refused here: slot 9 with channel 3 gives false, slot 10,
    // channel 2, key frame 1 gives true.
    return (out->slot == kDVEInFirstSlot || out->slot == kDVEInLastSlot) && (out->channel == 1 || out->channel == 2) &&
           (out->keyFrame == 1 || out->keyFrame == 2);
}

// The colour list's integer rows: property, position.
struct DVEInColourRow {
    const char* property;
    int position;
};
// Lookup goes by name, so the order of the rows is free. The position is the place in the
// PL_AdvColor list that the video handler writes to.
const DVEInColourRow kDVEInBrightRows[] = {{prop::DVEV_Brightness, DVEScreen::AC_Bright},
                                           {prop::DVEV_RedBright, DVEScreen::AC_RBrightness},
                                           {prop::DVEV_GreenBright, DVEScreen::AC_GBrightness},
                                           {prop::DVEV_BlueBright, DVEScreen::AC_BBrightness}};
const DVEInColourRow kDVEInContrastRows[] = {{prop::DVEV_Contrast, DVEScreen::AC_Contrast},
                                             {prop::DVEV_RedContrast, DVEScreen::AC_RContrast},
                                             {prop::DVEV_GreenContrast, DVEScreen::AC_GContrast},
                                             {prop::DVEV_BlueContrast, DVEScreen::AC_BContrast}};
// The rows that fall in neither the "Bright" nor the "Contrast" group. Gamma is missing on purpose
// of type: it is read as a float, while the rows of these tables are read as integers.
const DVEInColourRow kDVEInOtherRows[] = {{prop::DVEV_Hue, DVEScreen::AC_Hue},
                                          {prop::DVEV_Saturation, DVEScreen::AC_Sat}};

// The array is taken by reference so that N follows the table's length. No match gives -1, which
// callers must test before they use the position.
template <std::size_t N> int dveInColourPosition(const DVEInColourRow (&rows)[N], const QString& property) {
    for (const DVEInColourRow& r : rows)
        if (property == QLatin1String(r.property))
            return r.position;
    return -1;
}

} // namespace

// Sorts a report by prefix, and the order of the tests matters. Key menu, link and shot box
// reports leave before the device is parsed, so they work for a device that dveInParse would
// refuse. The rest must name a valid device, and apart from the shadow ratio and the key-frame
// total they must also concern the channel on the page.
void DVEScreen::slotFrameValueChanged(QString dev, QString propertyName, QString value) {
    if (propertyName.startsWith(QLatin1String(prop::KY_))) {
        handleKeyMenuFrameValueChanges(dev, propertyName, value);
        return;
    }
    if (!propertyName.startsWith(QLatin1String(prop::DVE)))
        return;
    if (propertyName == QLatin1String(prop::DVEL_LinkInfo)) {
        // An open link keypad shows the links as reported, so that its next press keeps them.
        if (m_pLinkKeypad != nullptr && m_pLinkKeypad->isVisible())
            m_pLinkKeypad->setUpButtonState();
        // Link information is not tied to the shown channel: the tool bar and the ratios are
        // renewed whichever device the report names.
        setUpHorizontalToolBar();
        if (LinkManager* manager = GetLinkMgr())
            manager->CalcLinkRatios();
        return;
    }
    if (propertyName.startsWith(QLatin1String(prop::DVES_))) {
        // The handler receives the device text unparsed. The link ratios are worked out after it
        // has run, so they take in what it changed.
        handleValueChangedShotBoxProperties(dev, propertyName, value);
        if (LinkManager* manager = GetLinkMgr())
            manager->CalcLinkRatios();
        return;
    }

    DVEInDevice device;
    if (!dveInParse(dev, &device)) {
        qDebug() << "slotFrameValueChanged ConvertDeviceToDVEParams failed";
        return;
    }
    // Every channel's shadow, on screen or not, since a linked channel's lock keeps its own ratio.
    if (propertyName == QLatin1String(prop::DVEB_ShadowWindow))
        followReportedShadowAspect(SlotNumber{device.slot}, static_cast<unsigned short>(device.channel),
                                   static_cast<unsigned char>(device.keyFrame));
    // With slot 9, channel 1 on the page, a report for slot 9, channel 2 ends here. Code that must
    // see other channels, like the shadow ratio above, has to stand before this test.
    if (device.slot != m_eSlot || device.channel != m_iChannel) {
        if (propertyName == QLatin1String(prop::DVEE_ChangeKeyframeTotal))
            answerKeyFrameDeleteOffScreen(SlotNumber{device.slot}, device.channel);
        return;
    }
    // The key frame is not compared with m_iKeyFrame here. The handlers update the properties of
    // the key frame that was reported, and touch fields and buttons of the page only where it is
    // the edited one.
    const int kf = device.keyFrame;

    if (propertyName.startsWith(QLatin1String(prop::DVEV_))) {
        handleValueChangedVideoProperties(propertyName, value, kf);
    } else if (propertyName == QLatin1String(prop::DVEW_Window)) {
        // The window is the one "DVEW_" report.
        handleValueChangedWindowProperties(propertyName, value, kf);
    } else if (propertyName.startsWith(QLatin1String(prop::DVEB_))) {
        handleValueChangedBorderShadowProperties(propertyName, value, kf);
    } else if (propertyName.startsWith(QLatin1String(prop::DVEKF_))) {
        handleValueChangedKFProperties(propertyName, value, kf);
    } else if (propertyName == QLatin1String(prop::DVEM_LastMem)) {
        // Without a record the table stays as it is, but the link ratios below are still worked
        // out.
        if (CardDVEChannelInfo* record = GetDVEMapPointer())
            updateTable(record);
        else
            qDebug() << "DVEM_LastMem"
                     << "CardDVEChannelInfo is null";
        if (LinkManager* manager = GetLinkMgr())
            manager->CalcLinkRatios();
    } else if (propertyName.startsWith(QLatin1String(prop::DVEE_))) {
        handleEffectReport(propertyName, value, kf);
    }
}

// Handles the effect reports of the shown channel. The buttons are looked up by their index in the
// tool boxes and may be null, so each use tests them first. The reported key frame matters only
// for run/freeze; the other branches act on the channel as a whole.
void DVEScreen::handleEffectReport(const QString& propertyName, const QString& value, int kf) {
    CardDVEChannelInfo* record = GetDVEMapPointer();
    TouchButton* one = boxButton(m_pKeyFrameToolBox, 0);
    TouchButton* two = boxButton(m_pKeyFrameToolBox, 1);
    TouchButton* runFreeze = boxButton(m_pAdvExtraToolBox, 2);

    if (propertyName == QLatin1String(prop::DVEE_ChangeKeyframeTotal)) {
        if (record == nullptr)
            return;
        // The total comes from the channel's record, not from the reported text, because the cache
        // is filled before the page is told.
        const int total = record->keyFrameTotal;
        // Must be read before setStateKeyframeButtons, since the test below compares the new total
        // with the button as it stood before this report.
        const bool twoWasEnabled = two != nullptr && two->isEnabled();
        setStateKeyframeButtons(total);
        setStateEffectMenuButtonsEnabled(total);
        // The new total moves the edit to key frame 1 (the second is gone) or to the new second one; run/freeze
        // only applies while key frame 1 is edited.
        const auto editKeyFrame = [&](int keyFrame) {
            TouchButton* on = keyFrame == 1 ? one : two;
            TouchButton* off = keyFrame == 1 ? two : one;
            if (on != nullptr)
                on->setChecked(true, true);
            if (off != nullptr)
                off->setChecked(false, true);
            if (runFreeze != nullptr)
                runFreeze->setEnabled(keyFrame == 1);
            // The link manager holds a selected key frame for each channel. It is told here,
            // together with m_iKeyFrame, so that linking and the page keep working on the same
            // one.
            LinkManager::Instance()->SetGUISelectedKeyFrame(m_eSlot, static_cast<unsigned short>(m_iChannel),
                                                            static_cast<unsigned char>(keyFrame));
            m_iKeyFrame = keyFrame;
        };
        // A total of 1 while key frame 2 is edited goes back to 1. A total of 2 while the second
        // button was disabled goes on to 2. A repeated total of 2 with the button already enabled
        // leaves the edit where it is, so the user's choice survives.
        if (total == 1 && m_iKeyFrame > 1)
            editKeyFrame(1);
        else if (total == 2 && !twoWasEnabled)
            editKeyFrame(2);
        // These calls come after the move of the edit, so that they already run with the new
        // m_iKeyFrame.
        setStateAdvanceExtraButtons();
        setFlickerVisibleState();
        setRunButtonState();
        if (LinkManager* manager = GetLinkMgr())
            manager->CalcLinkRatios();
        updateTable(record);
    } else if (propertyName == QLatin1String(prop::DVEE_ClearKeyframe)) {
        // A cleared key frame can change much of the page at once, so the current channel is
        // selected again instead of updating single controls.
        doChannelChange(m_eSlot, m_iChannel);
    } else if (propertyName == QLatin1String(prop::DVEE_SetKeyframe)) {
        setRunButtonState();
        setUpLEDState();
        if (LinkManager* manager = GetLinkMgr())
            manager->CalcLinkRatios();
    } else if (propertyName == QLatin1String(prop::DVEE_RunFrzMode)) {
        // Read as the cache reads it: text that is no number counts as 0.
        const int v = value.toInt();
        // The member is built from the number and then checked through its string list. A number
        // outside the enumeration returns before the property, the field or the button is touched.
        const EnumValue member(m_eOnOffEnum, v);
        if (!EnumValue::isValid(QStringList(member)))
            return;
        // Run freeze belongs to the channel: the property of the key frame being edited shows it, whichever key
        // frame the report names; the button follows only a report for that key frame.
        if (Property* property = knobProperty(PL_AdvExtra, m_iKeyFrame, AE_ExtraRunFreeze))
            property->setValue(QVariant(member));
        if (kf == m_iKeyFrame) {
            m_vRunFreeze = member;
            if (runFreeze != nullptr)
                runFreeze->setValue(v);
        }
    } else if (propertyName == QLatin1String(prop::DVEE_TBar_IgnoreME) ||
               propertyName == QLatin1String(prop::DVEE_Arm)) {
        setUpLEDState();
        followAdjustable();
    }
}

// Brings the prompt and the shot box controls into line after a T-bar or arm report. The prompt is
// renewed on whatever sub menu is open.
void DVEScreen::followAdjustable() {
    updatePrompt();
    if (m_iSubMenu == SubMenuShotBox)
        updateShotBoxForDVEMotion();
    // This is a range over the enumerators, so it depends on their order: a sub menu inserted
    // between these two is included without further change.
    if (m_iSubMenu >= SubMenuEffectSetup && m_iSubMenu <= SubMenuBorderShadowOpacity)
        setShotBoxButtonForMotion();
}

// The second entry, for channel names, keyer assignment and the output format. The value is left
// unnamed because the page reads the new state from the stored data.
void DVEScreen::onSlotFrameValueChanged(QString dev, QString propertyName, QString) {
    if (propertyName.startsWith(QLatin1String(prop::DVE_))) {
        DVEInDevice device;
        if (!dveInParse(dev, &device)) {
            qDebug() << "onSlotFrameValueChanged ConvertDeviceToDVEParams failed";
            return;
        }
        // The device is parsed before this test, so an unreadable device is logged even for a
        // property that would be ignored here.
        if (propertyName != QLatin1String(prop::DVE_Name) && propertyName != QLatin1String(prop::DVE_Assign))
            return;
        if (device.slot != m_eSlot || device.channel != m_iChannel) {
            // A channel that is not on the page can still appear by name on the pop-up buttons, so
            // those are renewed and the rest of the page is left alone.
            updateAllPopUpButtonsChannelName();
            return;
        }
        updateChannelInfo();
        // Another keyer may show the channel in another mode.
        if (propertyName == QLatin1String(prop::DVE_Assign))
            followChannelKeyerMode();
        return;
    }
    if (propertyName != QLatin1String(prop::OS_Format))
        return;
    ISBCDataInterface* data = GetDUZData();
    const VideoFormatContainer* format = data != nullptr ? data->getNativeFormat() : nullptr;
    // Without a format the earlier width, interlace flag and size presets stay in force.
    if (format == nullptr)
        return;
    // Width and interlace flag are stored first, so that the button and flicker updates below run
    // with the new format.
    m_iNativeHActive = format->FormatGetHorActivePixels();
    m_bNativeInterlaced = format->IsInterlacedOrPsF();
    setStateAdvanceExtraButtons();
    setFlickerVisibleState();
    // A width of 1920 gives a quarter of 480 and the presets 0, 480, 960, 1440 and 1920. The
    // division drops the remainder, so the last preset takes the width itself: for 1918 the
    // quarter is 479, and four of them would reach only 1916.
    const unsigned int quarter = static_cast<unsigned int>(m_iNativeHActive) / 4;
    m_vSizePresets.resize(5);
    m_vSizePresets[0] = 0;
    m_vSizePresets[1] = quarter;
    m_vSizePresets[2] = 2 * quarter;
    m_vSizePresets[3] = 3 * quarter;
    m_vSizePresets[4] = static_cast<unsigned int>(m_iNativeHActive);
    // The cache has refitted every key frame's window to the new format: the knobs start from the refitted windows.
    for (int keyFrame = 1; keyFrame <= 2; ++keyFrame)
        handleValueChangedWindowProperties(QString::fromLatin1(prop::DVEW_Window), QString(), keyFrame);
    // This runs after the loop, when the properties of both key frames hold the refitted windows,
    // and only while this page is the active menu screen.
    if (KnobsToolBar* knobs = knobsToolbar(); knobs != nullptr && _activeMenuScreen == this)
        knobs->valuesRefitted();
}

// Writes a colour report into the properties of the key frame it names. Number reports end in
// rebinding the knobs; the two mode reports return before that, as they update their button
// directly.
void DVEScreen::handleValueChangedVideoProperties(QString propertyName, QString value, int keyFrame) {
    if (!propertyName.startsWith(QLatin1String(prop::DVEV_)))
        return;
    // A missing property drops the value quietly, so callers need no test of their own.
    const auto set = [this, keyFrame](int position, const QVariant& v) {
        if (Property* property = knobProperty(PL_AdvColor, keyFrame, position))
            property->setValue(v);
    };
    // The property is written for either key frame. The field and the button show a single key
    // frame, so they follow only a report for the edited one.
    const auto setMode = [this, keyFrame, &value, &set](int position, EnumValue& field, ToolBox* box, int index) {
        const EnumValue member(m_eOnOffEnum, value.toInt());
        if (!EnumValue::isValid(QStringList(member)))
            return;
        set(position, QVariant(member));
        if (keyFrame == m_iKeyFrame) {
            field = member;
            if (TouchButton* button = boxButton(box, index))
                button->setValue(QVariant(member));
        }
    };

    // A name of either group that matches none of its rows changes nothing, but the knobs are rebound all the same.
    if (propertyName.contains(QLatin1String("Bright"))) {
        const int position = dveInColourPosition(kDVEInBrightRows, propertyName);
        if (position >= 0)
            set(position, value.toInt());
    } else if (propertyName.contains(QLatin1String("Contrast"))) {
        const int position = dveInColourPosition(kDVEInContrastRows, propertyName);
        if (position >= 0)
            set(position, value.toInt());
    } else if (propertyName == QLatin1String(prop::DVEV_Gamma)) {
        set(AC_Gamma, value.toFloat());
    } else if (propertyName == QLatin1String(prop::DVEV_MonoMode)) {
        // The index picks the button within the tool box and must follow the order in which the
        // box holds its buttons.
        setMode(AC_Mono, m_vMono, m_pAdvColorToolBox, 4);
        return;
    } else if (propertyName == QLatin1String(prop::DVEV_InvertMode)) {
        setMode(AC_Invert, m_vInvert, m_pAdvColorToolBox, 9);
        return;
    } else {
        const int position = dveInColourPosition(kDVEInOtherRows, propertyName);
        if (position >= 0)
            set(position, value.toInt());
    }
    setUpKnobsToolBar();
}

// The value is unused: the window is read from the key frame's record. That is why the format
// change can call this with an empty string for each key frame.
void DVEScreen::handleValueChangedWindowProperties(QString propertyName, QString, int keyFrame) {
    if (propertyName != QLatin1String(prop::DVEW_Window))
        return;
    DVEKeyFrameInfo* kf = GetDVEKeyFramePointer(static_cast<unsigned char>(keyFrame));
    // A window that is not yet initialised stops here, before the properties, the knobs and the
    // table, so they keep what they showed.
    if (kf == nullptr || !kf->window.isInitialised())
        return;
    // The mask and window updates take an index from 0, while the aspect ratio takes the key
    // frame's number from 1. Key frame 2 is therefore passed as 1, 1 and 2.
    updateMaskProperties(&kf->window, keyFrame - 1);
    updateOwinandIwinProperties(&kf->window, keyFrame - 1);
    updateOwinAspectRatio(keyFrame);
    setUpKnobsToolBar();
    updateTable(GetDVEMapPointer());
}

// Modes, units, opacity and edge width are read from the reported text. Border width, both colours
// and the shadow window come from the key frame's record, so without a record those reports change
// no property.
void DVEScreen::handleValueChangedBorderShadowProperties(QString propertyName, QString value, int keyFrame) {
    const bool edited = keyFrame == m_iKeyFrame;
    DVEKeyFrameInfo* kf = GetDVEKeyFramePointer(static_cast<unsigned char>(keyFrame));
    const auto set = [this, keyFrame](PropertyList list, int position, const QVariant& v) {
        if (Property* property = knobProperty(list, keyFrame, position))
            property->setValue(v);
    };
    // Returns true only for a valid member on the edited key frame, which tells the caller that
    // the visible controls need renewing. For the other key frame the property is still written,
    // as a plain integer, and the result is false.
    const auto showMember = [&](PropertyList list, int position, Enum* type, EnumValue& field, TouchButton* button) {
        const EnumValue member(type, value.toInt());
        if (!EnumValue::isValid(QStringList(member)))
            return false;
        set(list, position, value.toInt());
        if (!edited)
            return false;
        field = member;
        if (button != nullptr)
            button->setValue(QVariant(member));
        return true;
    };

    if (propertyName == QLatin1String(prop::DVEB_BorderMode)) {
        // showMember must stay on the left of the condition: it stores the value, and with the
        // binding tested first a report would be lost whenever other knobs are bound. Selecting
        // the same sub menu again sets it up for the new mode.
        if (showMember(PL_Border, BP_BorderMode, m_eBorderModeEnum, m_vBorderMode, boxButton(m_pBorderToolBox, 0)) &&
            m_eKnobsBarBinding == DVEKnobsBorder)
            setSubMenuSelection(m_iSubMenu);
    } else if (propertyName == QLatin1String(prop::DVEB_BorderUnits)) {
        if (showMember(PL_Border, BP_BorderUnits, m_eBorderUnitsEnum, m_vBorderUnits, boxButton(m_pBorderToolBox, 2)))
            setUpKnobsToolBar();
    } else if (propertyName == QLatin1String(prop::DVEB_BorderWidth)) {
        // The width is worked out from the record and needs the window, so it waits until the
        // window is initialised.
        if (kf != nullptr && kf->window.isInitialised()) {
            set(PL_Border, BP_BorderWidth, borderWidthValue(*kf));
            setUpKnobsToolBar();
        }
    } else if (propertyName == QLatin1String(prop::DVEB_BorderColor)) {
        if (kf != nullptr) {
            unsigned short hue = 0;
            unsigned short saturation = 0;
            unsigned short luma = 0;
            // The record holds the colour as Y, Cb and Cr, while the knobs turn hue, saturation
            // and luma. One report therefore sets three properties.
            YCbCr_2_HSL_UINT(kf->borderY, kf->borderCb, kf->borderCr, &hue, &saturation, &luma);
            set(PL_Border, BP_BorderHue, int(hue));
            set(PL_Border, BP_BorderSat, int(saturation));
            set(PL_Border, BP_BorderLuma, int(luma));
            // The colour picker may not have been created. Where it exists, the wheel takes the
            // new colour before the repaint is requested.
            if (m_pColorPickerPopUp != nullptr) {
                updateColorWheelColor();
                m_pColorPickerPopUp->update();
            }
            setUpKnobsToolBar();
        }
    } else if (propertyName == QLatin1String(prop::DVEB_ShadowMode)) {
        // As with the border mode, the value is stored first; the sub menu is selected again only
        // while one of the two shadow bindings is on the knobs.
        if (showMember(PL_Shadow, SHP_ShadowMode, m_eOnOffEnum, m_vShadowState, boxButton(m_pShadowToolBox, 0)) &&
            (m_eKnobsBarBinding == DVEKnobsShadowSizePosition || m_eKnobsBarBinding == DVEKnobsShadow))
            setSubMenuSelection(m_iSubMenu);
    } else if (propertyName == QLatin1String(prop::DVEB_ShadowOpacity)) {
        set(PL_Shadow, SHP_ShadowOpacity, value.toDouble());
        setUpKnobsToolBar();
    } else if (propertyName == QLatin1String(prop::DVEB_ShadowEdgeWidth)) {
        set(PL_Shadow, SHP_ShadowEdgeWidth, value.toInt());
        setUpKnobsToolBar();
    } else if (propertyName == QLatin1String(prop::DVEB_ShadowWindow)) {
        if (kf != nullptr) {
            // The conversion changes the rectangle in place, so it works on a local copy.
            // Converting the record's own rectangle would alter the reported values and convert
            // them again on the next report.
            CRectangle shadow = kf->shadowWindow;
            ConvertShadowForGUI(&shadow);
            set(PL_ShadowSizePos, SSP_HShadowSize, shadow.getHSize());
            set(PL_ShadowSizePos, SSP_VShadowSize, shadow.getVSize());
            set(PL_ShadowSizePos, SSP_HShadowPos, shadow.getHPos());
            set(PL_ShadowSizePos, SSP_VShadowPos, shadow.getVPos());
            setUpKnobsToolBar();
        }
    } else if (propertyName == QLatin1String(prop::DVEB_ShadowColor)) {
        // One stored Y feeds two properties, the plain value and its luma, and both are set
        // together so that they cannot drift apart.
        if (kf != nullptr) {
            set(PL_Shadow, SHP_ShadowY, int(kf->shadowY));
            // A whole per cent, as the knob steps and sends it.
            set(PL_Shadow, SHP_ShadowLuma, static_cast<int>(CalcShadowLuma(kf->shadowY)));
            setUpKnobsToolBar();
        }
    }
    // Runs after every branch above, and for a report on either key frame, so the enable states
    // are worked out afresh while this sub menu is open.
    if (m_iSubMenu == SubMenuBorderShadowOpacity) {
        setSBOBorderButtonEnableState();
        setSBOShadowButtonEnableState();
    }
}

// Names containing "Adv" belong to the PL_AdvExtra list. Of the others only the overall opacity is
// taken, and the rest are ignored.
void DVEScreen::handleValueChangedKFProperties(QString propertyName, QString value, int keyFrame) {
    const bool edited = keyFrame == m_iKeyFrame;
    const auto set = [this, keyFrame](int position, const QVariant& v) {
        if (Property* property = knobProperty(PL_AdvExtra, keyFrame, position))
            property->setValue(v);
    };
    // A member of the enumeration into the list, and for the edited key frame into the field and its button.
    const auto showMember = [&](int position, const QString& enumeration, EnumValue& field, TouchButton* button) {
        // The enumeration is given by name here, unlike in the border handler, because the
        // de-interlace mode is known to this code only by its name. The property also receives the
        // member itself and not its number.
        const EnumValue member(enumeration, value.toInt());
        if (!EnumValue::isValid(QStringList(member)))
            return false;
        set(position, QVariant(member));
        if (!edited)
            return false;
        field = member;
        if (button != nullptr)
            button->setValue(QVariant(member));
        return true;
    };

    if (!propertyName.contains(QLatin1String("Adv"))) {
        if (propertyName == QLatin1String(prop::DVEKF_Opacity)) {
            // The overall opacity lives in the shadow list, so it cannot go through the set helper
            // above, which writes to PL_AdvExtra.
            if (Property* property = knobProperty(PL_Shadow, keyFrame, SHP_OverallOpacity))
                property->setValue(value.toDouble());
            setUpKnobsToolBar();
        }
        return;
    }
    if (propertyName == QLatin1String(prop::DVEKF_AdvHVFlip)) {
        if (showMember(AE_ExtraImageFlip, m_eImageFlipEnum->name(), m_vImageFlip, boxButton(m_pAdvExtraToolBox, 0)))
            if (DVEKeyFrameInfo* kf = GetDVEKeyFramePointer(static_cast<unsigned char>(keyFrame))) {
                // The stored window is the same, but its sides are read differently under the new
                // flip, so the steps of a window report are repeated. The index again counts from
                // 0 for the first two calls.
                updateMaskProperties(&kf->window, keyFrame - 1);
                updateOwinandIwinProperties(&kf->window, keyFrame - 1);
                updateOwinAspectRatio(keyFrame);
                // A flip swaps the sides: the knobs show, and step from, the swapped values.
                setUpKnobsToolBar();
            }
    } else if (propertyName == QLatin1String(prop::DVEKF_AdvHVFrzMode)) {
        // The result is not needed: a freeze changes its own property, field and button, and no
        // knob has to be bound again.
        showMember(AE_ExtraFreeze, m_eOnOffEnum->name(), m_vKeyFrameFreeze, boxButton(m_pAdvExtraToolBox, 1));
    } else if (propertyName == QLatin1String(prop::DVEKF_AdvHVStbMode)) {
        if (showMember(AE_ExtraStrobe, m_eOnOffEnum->name(), m_vStrobe, boxButton(m_pAdvExtraToolBox, 3))) {
            // The modifier buttons are set for the binding now in use before the knobs are
            // rebound.
            setStateKnobModifierButtons(m_eKnobsBarBinding);
            setUpKnobsToolBar();
        }
    } else if (propertyName == QLatin1String(prop::DVEKF_AdvDeinterlace)) {
        // The key frame is tested first, so a report for key frame 2 does not reach showMember and
        // writes nothing. The button sits in the processing tool box, not in the one used by the
        // branches above.
        if (keyFrame == 1 && showMember(AE_ExtraDeInterlace, QStringLiteral("DeInterlace"), m_vDeInterlace,
                                        boxButton(m_pAdvExtraProcToolBox, 2)))
            setStateAdvanceExtraButtons();
    } else if (propertyName == QLatin1String(prop::DVEKF_AdvHVStbRate)) {
        set(AE_ExtraStrobeRate, value.toInt());
        // The rate has no field or button on the page, so it is written for either key frame and
        // the knobs are simply rebound.
        setUpKnobsToolBar();
    } else if (keyFrame == 1) {
        // The channel's own settings travel on key frame 1.
        const struct {
            const char* property;
            int position;
        } channelRows[] = {{prop::DVEKF_AdvMotionThreshold, AE_ExtraMotionThreshold},
                           {prop::DVEKF_AdvSharpness, AE_ExtraSharpness},
                           {prop::DVEKF_AdvFLicker, AE_ExtraFlicker}};
        // A report that matches no row leaves the knobs unbound anew. The names are distinct
        // settings, so the search ends at the first match, after the integer is stored and the
        // knobs are rebound.
        for (const auto& row : channelRows) {
            if (propertyName == QLatin1String(row.property)) {
                set(row.position, value.toInt());
                setUpKnobsToolBar();
                break;
            }
        }
    }
}

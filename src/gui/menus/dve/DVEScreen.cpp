// The DVE menu's frame: its enumerations, construction, the per-key-frame knob properties, the controls that stay
// whatever sub-menu is shown (channel table, key-frame selector with its lamps and shot-box names, the five main
// sub-menu buttons, the panels, the knob modifiers, the link keypad), their layout, sub-menu switching, show and
// hide, and the cached records of the channel on screen.
#include "gui/menus/dve/DVEScreen.h"

#include "foundation/FrameEnums.h"
#include "foundation/Property.h"
#include "foundation/PropertyNames.h"
#include "foundation/SBCDataInterface.h"
#include "gui/controls/CRectangle.h"
#include "gui/controls/CardDVEChannelInfo.h"
#include "gui/controls/CustomQTable.h"
#include "gui/controls/DVEKeyFrameInfo.h"
#include "gui/controls/DVESettingAccess.h"
#include "gui/controls/DVEShadowGeometry.h"
#include "gui/controls/KnobsToolBar.h"
#include "gui/kit/AppSettings.h"
#include "gui/kit/Colors.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/Padlock.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/ToolBox.h"
#include "gui/kit/TouchButton.h"
#include "gui/kit/Utils.h"
#include "gui/menus/color/ColorPickerPopUp.h"
#include "gui/menus/dve/DVELinkSettingsKeypad.h"
#include "gui/menus/dve/LinkManager.h"
#include "gui/shell/TouchScreenWindow.h"
#include "gui/shell/messages/MessageSeverity.h"
#include "model/Border.h"
#include "model/KeyFrame.h"
#include "model/Shadow.h"

#include <QColor>
#include <QFrame>
#include <QPalette>

#include <cstddef>
#include <iterator>
#include <utility>

namespace {

// One member of an enumeration. The abbreviation is read only when text is set, so a row gives
// both or neither.
struct DVEEnumMember {
    const char* name;
    const char* text;         // null: the name
    const char* abbreviation; // null: the name
};

const DVEEnumMember kDVEOnOffMembers[] = {{"Off", nullptr, nullptr}, {"On", nullptr, nullptr}};
// The member index is the channel number less one: onShow sets index 2 to name channel 3. The
// order of the rows therefore has to stay the channel order.
const DVEEnumMember kDVEChannelMembers[] = {{"Channel1", "Channel\n1", "Ch 1"},
                                            {"Channel2", "Channel\n2", "Ch 2"},
                                            {"Channel3", "Channel\n3", "Ch 3"},
                                            {"Channel4", "Channel\n4", "Ch 4"}};
const DVEEnumMember kDVEAspectMembers[] = {{"Custom", nullptr, nullptr}, {"1:1", nullptr, nullptr},
                                           {"3:2", nullptr, nullptr},    {"4:3", nullptr, nullptr},
                                           {"5:4", nullptr, nullptr},    {"16:9", nullptr, nullptr}};
// Texts for every member: an enumeration keeps its texts as one list, so a member given none would take the next
// member's.
const DVEEnumMember kDVEBorderModeMembers[] = {{"Off", "Off", "Off"},
                                               {"Hard", "Hard", "Hard"},
                                               {"Soft", "Soft", "Soft"},
                                               {"Halo", "Halo", "Halo"},
                                               {"Inside Halo", "Inside Halo", "In Halo"},
                                               {"Outside Halo", "Outside Halo", "Out Halo"}};
const DVEEnumMember kDVEBorderUnitsMembers[] = {{"Pixels", nullptr, nullptr}, {"Percent", nullptr, nullptr}};
const DVEEnumMember kDVEImageFlipMembers[] = {
    {"Off", nullptr, nullptr}, {"H", nullptr, nullptr}, {"V", nullptr, nullptr}, {"H+V", nullptr, nullptr}};

// The array length is deduced from the table, so adding a row is enough to add a member. Members
// get their index from the row order, and the index is what EnumValue is given, so a row put in
// the middle would change the meaning of the ones after it.
template <std::size_t N>
Enum* dveBuildEnum(const char* name, const DVEEnumMember (&members)[N], QColor back, QColor text) {
    // Never destroyed, so it stays registered through the whole shutdown.
    auto* e = new Enum(name);
    for (const DVEEnumMember& m : members) {
        if (m.text != nullptr)
            e->addMember(m.name, m.text, m.abbreviation, back, text);
        else
            e->addMember(m.name, back, text);
    }
    return e;
}

// "DeInterlace" is the input pages' enumeration; whichever page is built first registers it, with the same members.
const DVEEnumMember kDVEDeInterlaceMembers[] = {{"Adaptive", "Motion\nAdaptive", "Adaptive"},
                                                {"FieldFrame", "Field\nto\nFrame", "Fld>Fm"}};
const char kDVEDeInterlaceName[] = "DeInterlace";

// Gives the name and not the pointer, because the registered object may have been built elsewhere.
// Looking in the registry first keeps a second page from registering the same name twice.
QString dveDeInterlaceEnum() {
    if (!Enum::all().contains(QString::fromLatin1(kDVEDeInterlaceName)))
        dveBuildEnum(kDVEDeInterlaceName, kDVEDeInterlaceMembers, Colors::functionButtonColor, Colors::white);
    return QString::fromLatin1(kDVEDeInterlaceName);
}

// These two slots bound the record lookups and give the index into m_cardHasRun, where slot 9 is
// entry 0 and slot 10 is entry 1.
constexpr int kDVEFirstSlot = 9;
constexpr int kDVELastSlot = 10;
constexpr int kDVECardReady = 2;

// ---- The knob properties of one key frame, list by list, in position order ----

enum class DVEKind { Int, Float, Double, Member };

// One knob property as createProperties reads it. For a Member row only the enumeration name
// counts and the numbers are ignored. For the other kinds, hasRange and hasDefault say whether the
// numbers after them are used; where they are false the property gets an invalid QVariant in that
// place.
struct DVEPropertyRow {
    DVEScreen::PropertyList list;
    const char* name;
    const char* label;
    DVEKind kind;
    double value;
    bool hasRange;
    double minimum;
    double maximum;
    bool hasDefault;
    double defaultValue;
    const char* enumeration; // for a member: its enumeration, member 0
};

using DVEPL = DVEScreen::PropertyList;
// The order of the rows within one list is part of the contract: it is the position that
// knobProperty is asked for, so HPos is position 2 of PL_SizePos and MaskRight position 3 of
// PL_Mask. A new row belongs at the end of its list unless the callers' positions change with it.
// BorderMode and BorderUnits are plain integers whose ranges, 0 to 5 and 0 to 1, match the member
// counts of their enumerations above, so a member added there needs a wider range here.
const DVEPropertyRow kDVEPropertyRows[] = {
    {DVEPL::PL_SizePos, "HSize", "H Size", DVEKind::Int, 0, true, 0, 100, false, 0, nullptr},
    {DVEPL::PL_SizePos, "VSize", "V Size", DVEKind::Int, 0, true, 0, 100, false, 0, nullptr},
    {DVEPL::PL_SizePos, "HPos", "H\nPosition", DVEKind::Int, 0, true, -32767, 32767, false, 0, nullptr},
    {DVEPL::PL_SizePos, "VPos", "V\nPosition", DVEKind::Int, 0, true, -32767, 32767, false, 0, nullptr},
    {DVEPL::PL_SizePos, "OwinCustomAspect", "Custom\nAspect", DVEKind::Double, 1.0, true, 1.0, 10.0, true, 1.0,
     nullptr},
    {DVEPL::PL_PanZoom, "HSrcSize", "Source\nH Size", DVEKind::Int, 0, true, 0, 100, false, 0, nullptr},
    {DVEPL::PL_PanZoom, "VSrcSize", "Source\nV Size", DVEKind::Int, 0, true, 0, 100, false, 0, nullptr},
    {DVEPL::PL_PanZoom, "HSrcPos", "Source\nH Pos", DVEKind::Int, 0, true, 0, 100, false, 0, nullptr},
    {DVEPL::PL_PanZoom, "VSrcPos", "Source\nV Pos", DVEKind::Int, 0, true, 0, 100, false, 0, nullptr},
    {DVEPL::PL_PanZoom, "IwinCustomAspect", "Custom\nAspect", DVEKind::Double, 1.0, true, 1.0, 10.0, true, 1.0,
     nullptr},
    {DVEPL::PL_Mask, "MaskTop", "Mask\nTop", DVEKind::Double, 0.0, true, 0.0, 100.0, false, 0, nullptr},
    {DVEPL::PL_Mask, "MaskBottom", "Mask\nBottom", DVEKind::Double, 0.0, true, 0.0, 100.0, false, 0, nullptr},
    {DVEPL::PL_Mask, "MaskLeft", "Mask\nLeft", DVEKind::Double, 0.0, true, 0.0, 100.0, false, 0, nullptr},
    {DVEPL::PL_Mask, "MaskRight", "Mask\nRight", DVEKind::Double, 0.0, true, 0.0, 100.0, false, 0, nullptr},
    // Values and defaults of the four shadow rows come from the default shadow rectangle (createProperties).
    {DVEPL::PL_ShadowSizePos, "HShadowSize", "Shadow\nH Size", DVEKind::Int, 0, true, 100, 200, true, 0, nullptr},
    {DVEPL::PL_ShadowSizePos, "VShadowSize", "Shadow\nV Size", DVEKind::Int, 0, true, 100, 200, true, 0, nullptr},
    {DVEPL::PL_ShadowSizePos, "HShadowPos", "Shadow\nH Pos", DVEKind::Int, 0, true, -100, 100, true, 0, nullptr},
    {DVEPL::PL_ShadowSizePos, "VShadowPos", "Shadow\nV Pos", DVEKind::Int, 0, true, -100, 100, true, 0, nullptr},
    {DVEPL::PL_Border, "BorderHue", "Border\nHue", DVEKind::Int, 0, true, 0, 360, true, 0, nullptr},
    {DVEPL::PL_Border, "BorderSat", "Border\nSat", DVEKind::Int, 0, true, 0, 100, true, 0, nullptr},
    {DVEPL::PL_Border, "BorderLuma", "Border\nLuma", DVEKind::Int, 80, true, 0, 100, true, 80, nullptr},
    {DVEPL::PL_Border, "BorderWidth", "Width", DVEKind::Float, BorderSettings::defaultBorderWidth, true,
     BorderSettings::minBorderWidth, BorderSettings::maxBorderWidth, true, BorderSettings::defaultBorderWidth, nullptr},
    {DVEPL::PL_Border, "BorderMode", "BorderMode", DVEKind::Int, 0, true, 0, 5, true, 0, nullptr},
    {DVEPL::PL_Border, "BorderUnits", "BorderUnits", DVEKind::Int, 1, true, 0, 1, true, 1, nullptr},
    {DVEPL::PL_Shadow, "ShadowLuma", "Shadow\nLuma", DVEKind::Int, 0, true, 0, 100, true, 0, nullptr},
    {DVEPL::PL_Shadow, "ShadowEdgeWidth", "Edge\nWidth", DVEKind::Int, 50, true, 0, 512, true, 50, nullptr},
    {DVEPL::PL_Shadow, "ShadowMode", "ShadowMode", DVEKind::Int, 0, false, 0, 0, false, 0, nullptr},
    {DVEPL::PL_Shadow, "ShadowY", "ShadowY", DVEKind::Int, 4096, true, 0, 65535, true, 4096, nullptr},
    {DVEPL::PL_Shadow, "ShadowCb", "ShadowCb", DVEKind::Int, 32768, true, 0, 65535, true, 32768, nullptr},
    {DVEPL::PL_Shadow, "ShadowCr", "ShadowCr", DVEKind::Int, 32768, true, 0, 65535, true, 32768, nullptr},
    {DVEPL::PL_Shadow, "ShadowHue", "", DVEKind::Int, 50, true, 0, 360, true, 50, nullptr},
    {DVEPL::PL_Shadow, "ShadowSat", "", DVEKind::Int, 50, true, 0, 100, true, 50, nullptr},
    {DVEPL::PL_Shadow, "ShadowOpacity", "Shadow\nOpacity", DVEKind::Float, ShadowSettings::defaultOpacity, true,
     ShadowSettings::minOpacity, ShadowSettings::maxOpacity, true, ShadowSettings::defaultOpacity, nullptr},
    {DVEPL::PL_Shadow, "OverallOpacity", "Overall\nOpacity", DVEKind::Float, KeyFrameSettings::defaultOpacity, true,
     KeyFrameSettings::minOpacity, KeyFrameSettings::maxOpacity, true, KeyFrameSettings::defaultOpacity, nullptr},
    {DVEPL::PL_AdvColor, "Bright", "Bright", DVEKind::Int, 100, true, 0, 200, true, 100, nullptr},
    {DVEPL::PL_AdvColor, "Contrast", "Contrast", DVEKind::Int, 100, true, 0, 200, true, 100, nullptr},
    {DVEPL::PL_AdvColor, "Gamma", "Gamma", DVEKind::Float, 1.0, true, 0.3, 3.0, true, 1.0, nullptr},
    {DVEPL::PL_AdvColor, "RBrightness", "Red\nBright", DVEKind::Int, 100, true, 0, 200, true, 100, nullptr},
    {DVEPL::PL_AdvColor, "GBrightness", "Green\nBright", DVEKind::Int, 100, true, 0, 200, true, 100, nullptr},
    {DVEPL::PL_AdvColor, "BBrightness", "Blue\nBright", DVEKind::Int, 100, true, 0, 200, true, 100, nullptr},
    {DVEPL::PL_AdvColor, "RContrast", "Red\nContrast", DVEKind::Int, 100, true, 0, 200, true, 100, nullptr},
    {DVEPL::PL_AdvColor, "GContrast", "Green\nContrast", DVEKind::Int, 100, true, 0, 200, true, 100, nullptr},
    {DVEPL::PL_AdvColor, "BContrast", "Blue\nContrast", DVEKind::Int, 100, true, 0, 200, true, 100, nullptr},
    {DVEPL::PL_AdvColor, "Hue", "Hue", DVEKind::Int, 0, true, -180, 180, true, 0, nullptr},
    {DVEPL::PL_AdvColor, "Sat", "Sat", DVEKind::Int, 100, true, 0, 200, true, 100, nullptr},
    {DVEPL::PL_AdvColor, "Mono", "Mono", DVEKind::Member, 0, false, 0, 0, false, 0, "DVEOnOff"},
    {DVEPL::PL_AdvColor, "Invert", "Invert", DVEKind::Member, 0, false, 0, 0, false, 0, "DVEOnOff"},
    {DVEPL::PL_AdvExtra, "ExtraSharpness", "Sharp-\nness", DVEKind::Int, 0, true, -10, 10, true, 0, nullptr},
    {DVEPL::PL_AdvExtra, "ExtraFlicker", "Flicker-\nFilter", DVEKind::Int, 12, true, 0, 20, true, 12, nullptr},
    {DVEPL::PL_AdvExtra, "ExtraMotionThreshold", "Thres-\nhold", DVEKind::Int, 15, true, 0, 15, true, 15, nullptr},
    {DVEPL::PL_AdvExtra, "ExtraStrobeRate", "Strobe\nRate", DVEKind::Int, 2, true, 2, 100, true, 2, nullptr},
    {DVEPL::PL_AdvExtra, "ExtraDeInterlace", "De-\nIntrlace", DVEKind::Member, 0, false, 0, 0, false, 0, "DeInterlace"},
    {DVEPL::PL_AdvExtra, "ExtraImageFlip", "Image\nFlip", DVEKind::Member, 0, false, 0, 0, false, 0, "DVEImageFlip"},
    {DVEPL::PL_AdvExtra, "ExtraFreeze", "Freeze", DVEKind::Member, 0, false, 0, 0, false, 0, "DVEOnOff"},
    {DVEPL::PL_AdvExtra, "ExtraRunFreeze", "Run\nFreeze", DVEKind::Member, 0, false, 0, 0, false, 0, "DVEOnOff"},
    {DVEPL::PL_AdvExtra, "ExtraStrobe", "Strobe", DVEKind::Member, 0, false, 0, 0, false, 0, "DVEOnOff"},
};

// The default shadow rectangle (horizontal position, vertical position, width, height) before it is shown.
constexpr int kDVEShadowHPos = 7, kDVEShadowVPos = 10;
constexpr unsigned kDVEShadowHSize = 100, kDVEShadowVSize = 100;

// The table holds doubles throughout, and this gives the QVariant the type the property is meant
// to have: 0.3 for Gamma becomes a float, 100 for Bright an int. The int cast drops any fraction,
// so a fractional limit needs a Float or Double row.
QVariant dveNumber(DVEKind kind, double v) {
    switch (kind) {
    case DVEKind::Float:
        return QVariant(static_cast<float>(v));
    case DVEKind::Double:
        return QVariant(v);
    default:
        return QVariant(static_cast<int>(v));
    }
}

// ---- The main sub-menu buttons ----

const char* const kDVEMainSubMenuTexts[] = {"Effect\nSetup", "Size\nand\nPosition", "Pan\nZoom\nSource", "Mask",
                                            "Border\nShadow\nOpacity"};

// ---- Common layout ----

constexpr QRect kDVETableRect{100, 8, 450, 48};
// With the table ending at y 55, this box lands at x 249, y 66 and ends at y 107. The lamps, the
// labels, the shot-box names and the panels are placed from it, so a change of its size moves them
// too.
constexpr QSize kDVEKeyFrameBoxSize{152, 42};
constexpr int kDVEKeyFrameBoxBelowTable = 10;
constexpr int kDVEKeyFrameBoxSpacingX = 10, kDVEKeyFrameBoxSpacingY = 4;
constexpr int kDVELabelGap = 6;
constexpr int kDVELabelWidth = 92, kDVELabelHeight = 16;
constexpr QSize kDVELEDSize{24, 8};
constexpr int kDVELEDBelowButtonTop = 4;
constexpr QSize kDVEShotNameSize{74, 16};
constexpr int kDVEShotNameBelowButton = 6;
constexpr int kDVESubMenuLeft = 8, kDVESubMenuWidth = 68;
constexpr int kDVESubMenuTopBelowTable = 24, kDVESubMenuBottomBelowTable = 379;
constexpr int kDVESubMenuSpacing = 4;
constexpr int kDVEGroupBelowKeyFrames = 28, kDVEGroupShorter = 54;
constexpr int kDVEHalfGap = 8;
constexpr double kDVELowerLeftShare = 0.66;
constexpr int kDVELowerLeftLess = 5, kDVELowerGap = 5;
constexpr int kDVELockLeftOfKnobs = 7, kDVELockBelowKnobs = 56, kDVELockSize = 62, kDVELockLineX = 40;
// The brackets joining the lock to the two size knobs: x, width and height relative to the lock, y on the page.
const QRect kDVELockLines[] = {{0, 68, 25, 2}, {0, 68, 2, 26}, {0, 156, 2, 16}, {0, 172, 25, 2}};
constexpr QSize kDVEResetSize{68, 36};
constexpr int kDVEResetBelowKnobs = 5;
constexpr int kDVEArrowFontPixels = 24;

} // namespace

// The enumerations are static members, one object each for the whole program, so the values of
// different DVE pages refer to the same member lists.
Enum* const DVEScreen::m_eOnOffEnum =
    dveBuildEnum("DVEOnOff", kDVEOnOffMembers, Colors::functionButtonColor, Colors::white);
Enum* const DVEScreen::m_eDVEEnumAll =
    dveBuildEnum("DVEChannelAll", kDVEChannelMembers, Colors::subMenuButtonColor, Colors::white);
Enum* const DVEScreen::m_eAspectEnum =
    dveBuildEnum("AspectRatio", kDVEAspectMembers, Colors::functionButtonColor, Colors::white);
Enum* const DVEScreen::m_eBorderModeEnum =
    dveBuildEnum("DVEBorderMode", kDVEBorderModeMembers, Colors::functionButtonColor, Colors::white);
Enum* const DVEScreen::m_eBorderUnitsEnum =
    dveBuildEnum("DVEBorderUnits", kDVEBorderUnitsMembers, Colors::functionButtonColor, Colors::white);
Enum* const DVEScreen::m_eImageFlipEnum =
    dveBuildEnum("DVEImageFlip", kDVEImageFlipMembers, Colors::functionButtonColor, Colors::white);

// The EnumValues start at member 0 of their enumeration, for example Custom for the aspect and Off
// for the border mode. The shot-box records are made before createControls, so they exist while
// the controls are built. firstShow leaves the choice of card, channel and key frame to the first
// onShow, when the card states can be asked for.
DVEScreen::DVEScreen(QWidget* parent)
    : MenuScreen(parent), m_vLinkState(m_eOnOffEnum, 0), m_vChannel(m_eDVEEnumAll, 0), m_vOwinAspect(m_eAspectEnum, 0),
      m_vBorderMode(m_eBorderModeEnum, 0), m_vBorderUnits(m_eBorderUnitsEnum, 0), m_vShadowState(m_eOnOffEnum, 0),
      m_vMono(m_eOnOffEnum, 0), m_vInvert(m_eOnOffEnum, 0), m_vKeyFrameFreeze(m_eOnOffEnum, 0),
      m_vRunFreeze(m_eOnOffEnum, 0), m_vStrobe(m_eOnOffEnum, 0), m_vImageFlip(m_eImageFlipEnum, 0),
      m_vDeInterlace(dveDeInterlaceEnum(), 0), m_vSizePresets(5, 0U) {
    for (int i = 0; i < kShotBoxes; ++i)
        m_shotButtons.append(new shotButtonInfo);
    setObjectName(QStringLiteral("DVEMenuScreen"));
    title = QString::fromLatin1(getMenuScreen(MENU_DVE));
    pagePrompt.clear();
    menuButtonText = QStringLiteral("DVE");
    firstShow = true;
    createControls();
}

DVEScreen::~DVEScreen() {
    if (m_pChannelTable != nullptr)
        m_pChannelTable->clearContents();
    // The pop-up's parent is the page's parent widget, so Qt does not delete it together with the
    // page's own children.
    delete m_pColorPickerPopUp;
    qDeleteAll(m_shotButtons);
    // The page owns the Property objects, which are held by plain pointers in two rows per list.
    // Stepping through the enumeration needs PL_SizePos to be its first value and PL_Count to
    // follow the last list without gaps.
    for (PropertyList list = PL_SizePos; list < PL_Count; list = static_cast<PropertyList>(list + 1))
        for (QList<Property*>& row : propertyList(list))
            qDeleteAll(row);
}

void DVEScreen::createControls() {
    // The two flags are set ahead of the base class's createControls, and the knobs toolbar is
    // asked for once that call has returned.
    hasKnobsToolbar = true;
    usesJoystick = true;
    MenuScreen::createControls();

    if (auto* window = qobject_cast<TouchScreenWindow*>(DUZUtilities::GetTouchScreenWindowObj())) {
        connect(window, &TouchScreenWindow::signalSlotFrameValueChanged, this, &DVEScreen::onSlotFrameValueChanged);
        connect(window, &TouchScreenWindow::signalCardStatusChanged, this, &DVEScreen::onSlotCardStatusChanged);
        connect(window, &TouchScreenWindow::signalNetworkSettingChanged, this,
                &DVEScreen::onSlotEthernetSettingUpdated);
        connect(window, &TouchScreenWindow::signalFrameInitialising, this, &DVEScreen::onFrameInitialising);
        connect(window, &TouchScreenWindow::signalOutSettingChanged, this, &DVEScreen::onSlotOutSettingChanged);
    }

    // Every knob change reaches the page with its relative flag; the base's one-argument handler never runs.
    if (KnobsToolBar* knobs = knobsToolbar()) {
        for (TouchButton* button : knobs->buttons()) {
            disconnect(button, qOverload<QVariant>(&TouchButton::valueChanged), this,
                       qOverload<QVariant>(&MenuScreen::onKnobButtonValueChanged));
            connect(button, qOverload<QVariant, bool>(&TouchButton::valueChanged), this,
                    qOverload<QVariant, bool>(&DVEScreen::onKnobButtonValueChanged));
        }
    }

    // The properties come first: until they exist knobProperty returns null for any request. The
    // common controls follow, before the sub-menus' own.
    createProperties();
    createControlsCommon();
    createControlsEffectSetup();
    createControlsSizePosition();
    createControlsPanZoom();
    createControlsMask();
    createControlsSBO();
    createControlsShotbox();
    createControlsAdvanced();
    // The colours every key frame holds until the controller reports them, as the cache starts with them; a colour
    // pick the frame never took gives way to them.
    showsUntilReported(prop::DVEB_BorderColor, QStringLiteral("0 0 0"));
    showsUntilReported(prop::DVEB_ShadowColor, QStringLiteral("0 0 0"));

    // Built on the page's parent, so the pop-up is not confined to the page's area. In return it
    // does not hide or die with the page: onHide and the destructor have to see to both.
    m_pColorPickerPopUp = new ColorPickerPopUp(parentWidget());
    m_pColorPickerPopUp->hide();
    connect(m_pColorPickerPopUp, &TouchControl::visibleChanged, this, &DVEScreen::onColorPickerPopUpVisibleChange);
    // Two signals share one name: this one carries just a colour, while the one connected next
    // also carries the index of a user colour. qOverload picks the right one; a bare member
    // pointer would be ambiguous.
    connect(m_pColorPickerPopUp, qOverload<QRgb>(&ColorPickerPopUp::ColorPickerSelect), this,
            qOverload<QRgb>(&DVEScreen::onColorPickerPopUpColorSelect));
    connect(m_pColorPickerPopUp, qOverload<unsigned char, QRgb>(&ColorPickerPopUp::ColorPickerSelect), this,
            qOverload<unsigned char, QRgb>(&DVEScreen::onColorPickerPopUpColorSelect));
}

// Calls the const version, so the choice of list stands in one switch. The cast gives back write
// access that this non-const object has anyway.
QVector<QList<Property*>>& DVEScreen::propertyList(PropertyList list) {
    return const_cast<QVector<QList<Property*>>&>(std::as_const(*this).propertyList(list));
}

// The default branch serves PL_SizePos, and with it any value outside the enumeration, which is
// why knobProperty checks the list's range before it asks.
const QVector<QList<Property*>>& DVEScreen::propertyList(PropertyList list) const {
    switch (list) {
    case PL_PanZoom:
        return m_panZoomProperties;
    case PL_Mask:
        return m_maskProperties;
    case PL_ShadowSizePos:
        return m_shadowSizePosProperties;
    case PL_Border:
        return m_borderProperties;
    case PL_Shadow:
        return m_shadowProperties;
    case PL_AdvColor:
        return m_advColorProperties;
    case PL_AdvExtra:
        return m_advExtraProperties;
    default:
        return m_sizePosProperties;
    }
}

// Key frames count from 1 and positions from 0: knobProperty(PL_Mask, 2, 3) is MaskRight of the
// second key frame. A list, key frame or position out of range gives null, and so does a call
// before createProperties has run.
Property* DVEScreen::knobProperty(PropertyList list, int keyFrame, int position) const {
    if (list < PL_SizePos || list >= PL_Count || keyFrame < 1 || keyFrame > 2)
        return nullptr;
    const QVector<QList<Property*>>& lists = propertyList(list);
    if (lists.size() < keyFrame)
        return nullptr;
    const QList<Property*>& row = lists.at(keyFrame - 1);
    return position >= 0 && position < row.size() ? row.at(position) : nullptr;
}

void DVEScreen::createProperties() {
    // Each list gets two rows, one per key frame, before the filling loop indexes them.
    for (PropertyList list = PL_SizePos; list < PL_Count; list = static_cast<PropertyList>(list + 1))
        propertyList(list).resize(2);

    // The default rectangle is turned into display values once, and the conversion changes it in
    // place. The results are the same for both key frames.
    CRectangle shadow(kDVEShadowHPos, kDVEShadowVPos, kDVEShadowHSize, kDVEShadowVSize);
    ConvertShadowForGUI(&shadow);
    // The order has to match the four PL_ShadowSizePos rows: H size, V size, H position, V
    // position. The loop picks the entry by position, so a fifth shadow row would read past the
    // end of this array.
    const int shadowValues[] = {static_cast<int>(shadow.getHSize()), static_cast<int>(shadow.getVSize()),
                                shadow.getHPos(), shadow.getVPos()};

    for (int row = 0; row < 2; ++row) {
        for (const DVEPropertyRow& r : kDVEPropertyRows) {
            // These stay invalid where the row gives no range or default, so the property is built
            // without one and not with a limit of zero.
            QVariant value;
            QVariant minimum;
            QVariant maximum;
            QVariant defaultValue;
            if (r.kind == DVEKind::Member) {
                value = QVariant(EnumValue(QString::fromLatin1(r.enumeration), 0));
            } else {
                value = dveNumber(r.kind, r.value);
                if (r.hasRange) {
                    minimum = dveNumber(r.kind, r.minimum);
                    maximum = dveNumber(r.kind, r.maximum);
                }
                if (r.hasDefault)
                    defaultValue = dveNumber(r.kind, r.defaultValue);
            }
            QList<Property*>& list = propertyList(r.list)[row];
            if (r.list == PL_ShadowSizePos) {
                // The list's size before the append is the position of the row being built: 0 for
                // HShadowSize, 3 for VShadowPos. The same number serves as value and default,
                // replacing the zeros in the table.
                const int v = shadowValues[list.size()];
                value = v;
                defaultValue = v;
            }
            list.append(new Property(r.name, r.label, value, minimum, maximum, defaultValue));
        }
    }
}

void DVEScreen::createControlsCommon() {
    // The three knob sets that have a width and a height begin with their aspect locked, which is
    // why the lock button is given the closed picture further down.
    m_aspectLock.insert(DVEKnobsSizePosition, true);
    m_aspectLock.insert(DVEKnobsPanZoom, true);
    m_aspectLock.insert(DVEKnobsShadowSizePosition, true);

    createTable();
    createMainSubMenuButtons();

    m_pKeyFrameToolBox = new ToolBox(this);
    m_pKeyFrameToolBox->setNoBackground(true);
    m_pKeyFrameToolBox->setColumns(2);
    m_pKeyFrameToolBox->setRows(1);
    m_pKeyFrameToolBox->setSpacingX(kDVEKeyFrameBoxSpacingX);
    m_pKeyFrameToolBox->setSpacingY(kDVEKeyFrameBoxSpacingY);
    const QFont keyFrameFont = AppSettings::fontValue(QStringLiteral("TestPatterns/ButtonFont"));
    for (int keyFrame = 1; keyFrame <= 2; ++keyFrame) {
        auto* button = new TouchButton(nullptr);
        button->setText(QString::number(keyFrame));
        // Tag and value both hold the key-frame number, 1 or 2, while the position in the tool box
        // is one less; code that looks a button up through buttons() subtracts 1.
        button->setTag(keyFrame);
        button->setValue(keyFrame);
        button->setBackColor(Colors::mutualExclusiveButtonColor);
        button->setTextColor(Colors::black);
        button->setBehavior(TouchButton::Latching);
        button->setCheckable(true);
        button->setAutoExclusive(true);
        // A tap does not change the check state by itself; that is left to the code that handles
        // the tap.
        button->setAutoCheck(false);
        button->setContentsMargins(0, 0, 0, 0);
        if (button->titleBar() != nullptr) {
            button->titleBar()->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
            button->titleBar()->setFont(keyFrameFont);
        }
        connect(button, &TouchButton::clicked, this, &DVEScreen::onKeyFrameButtonClicked);
        // Check changes made in code reach the same handler as a tap. onLEDClicked depends on
        // this: it just checks the button, and the key frame follows.
        connect(button, &TouchButton::checkedChanged, this, &DVEScreen::onKeyFrameButtonClicked);
        m_pKeyFrameToolBox->addButton(button, false);
    }

    const auto makeLabel = [this](const char* text) {
        auto* label = new TitleBar(this);
        label->setFont(font());
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setTextColor(Colors::white);
        label->setText(QString::fromLatin1(text));
        return label;
    };
    m_pEffectKFLabel = makeLabel("Effect KF:");
    m_pShotBoxKFLabel = makeLabel("Shot Box KF:");
    m_pLiveLabel = makeLabel("Live:");

    // The size is fixed here, so the layout merely moves the lamps. They start dark red and can be
    // pressed, and onLEDClicked tells them apart by the sender.
    for (TitleBar** led : {&m_pLiveLED1, &m_pLiveLED2}) {
        *led = new TitleBar(this);
        (*led)->clickable = true;
        (*led)->setLabelContentsMargins(0, 0, 0, 0);
        (*led)->setAutoFillBackground(true);
        (*led)->setBackgroundBrush(QBrush(Colors::darkRed, Qt::SolidPattern));
        (*led)->setFrameStyle(QFrame::Panel | QFrame::Plain, 1);
        (*led)->setFixedSize(kDVELEDSize);
        connect(*led, &TitleBar::pressed, this, &DVEScreen::onLEDClicked);
    }

    for (TitleBar** name : {&m_pShotBoxNameKF1, &m_pShotBoxNameKF2}) {
        *name = new TitleBar(this);
        (*name)->setNoBackground(true);
        (*name)->setDropShadow(false);
        (*name)->setLabelContentsMargins(0, 1, 0, 0);
        (*name)->setMargin(0);
        (*name)->setTextColor(Colors::white);
        (*name)->setText(QString());
    }

    m_pResetButton = newKnobResetButton();
    connect(m_pResetButton, &TouchButton::clicked, this, &DVEScreen::onKnobModifierButtonClicked);

    m_imgLockClosed = Padlock::loadAspectLockPicture(true);
    m_imgLockOpened = Padlock::loadAspectLockPicture(false);
    m_pAspectLockButton = Utils::createAspectLockImageBtn(1, this);
    m_pAspectLockButton->setBackImage(m_imgLockClosed);
    connect(m_pAspectLockButton, &TouchButton::clicked, this, &DVEScreen::onKnobModifierButtonClicked);

    // The five panels share one area: the group panel covers what the upper and lower ones cover
    // together, and the lower left and right ones divide the lower one between them. The
    // overlapping ones start hidden, leaving the plain upper and lower pair.
    m_pGroupPanel = Utils::createStdPalette(this);
    m_pGroupPanel->hide();
    m_pUpperPanel = Utils::createStdPalette(this);
    m_pLowerPanel = Utils::createStdPalette(this);
    m_pLowerLeftPanel = Utils::createStdPalette(this);
    m_pLowerLeftPanel->hide();
    m_pLowerRightPanel = Utils::createStdPalette(this);
    m_pLowerRightPanel->hide();
    for (std::size_t i = 0; i < m_pAspectLockBracket.size(); ++i) {
        auto* line = new QFrame(this);
        // A height of 2 marks a horizontal line of the bracket; the other lines are 2 wide and
        // vertical. A different line thickness in the table would need this test changed as well.
        line->setFrameShape(kDVELockLines[i].height() == 2 ? QFrame::HLine : QFrame::VLine);
        line->setAutoFillBackground(true);
        QPalette palette = line->palette();
        palette.setColor(QPalette::Window, Colors::white);
        line->setPalette(palette);
        line->hide();
        m_pAspectLockBracket[i] = line;
    }
    // The panels lie under every sub-menu's buttons.
    for (QWidget* panel : {static_cast<QWidget*>(m_pGroupPanel), static_cast<QWidget*>(m_pUpperPanel),
                           static_cast<QWidget*>(m_pLowerPanel), static_cast<QWidget*>(m_pLowerLeftPanel),
                           static_cast<QWidget*>(m_pLowerRightPanel)})
        panel->lower();

    setUpRunButtonArrows();

    // The keypad is a child of the page, unlike the colour pop-up, so it goes when the page is
    // deleted.
    m_pLinkKeypad = new DVELinkSettingsKeypad(this);
    m_pLinkKeypad->hide();
}

void DVEScreen::createMainSubMenuButtons() {
    m_pMainSubMenuToolBox = new ToolBox(this);
    m_pMainSubMenuToolBox->setNoBackground(true);
    m_pMainSubMenuToolBox->setColumns(1);
    m_pMainSubMenuToolBox->setRows(static_cast<int>(std::size(kDVEMainSubMenuTexts)));
    m_pMainSubMenuToolBox->setSpacingX(kDVESubMenuSpacing);
    m_pMainSubMenuToolBox->setSpacingY(kDVESubMenuSpacing);
    // The index becomes the button's tag, and onMainSubMenuButtonClicked passes the tag on as the
    // sub-menu to show. The captions therefore have to stand in the order of the SubMenu values,
    // on which onShow also relies when it finds a button by SubMenuSizePosition.
    for (int i = 0; i < static_cast<int>(std::size(kDVEMainSubMenuTexts)); ++i) {
        TouchButton* button =
            Utils::createMutuallyExclusiveButton(QString::fromLatin1(kDVEMainSubMenuTexts[i]), i, nullptr);
        connect(button, &TouchButton::clicked, this, &DVEScreen::onMainSubMenuButtonClicked);
        m_pMainSubMenuToolBox->addButton(button, false);
    }
}

void DVEScreen::doLayout() {
    MenuScreen::doLayout();
    doLayoutCommonControls();
    doLayoutEffectSetup();
    doLayoutSizePosition();
    doLayoutPanZoom();
    doLayoutMask();
    doLayoutBSO();
    doLayoutShotbox();
    doLayoutAdvanced();
}

void DVEScreen::doLayoutCommonControls() {
    // A layout that comes before the controls are built has nothing to place. The table stands for
    // the rest, so the controls below are used without their own null checks.
    if (m_pChannelTable == nullptr)
        return;
    m_pChannelTable->setGeometry(kDVETableRect);
    // QRect::bottom() is the last row inside the rectangle, hence the + 1 before a gap is added.
    // The box is centred under the table: 100 + (450 - 152) / 2 = 249 across, 55 + 1 + 10 = 66
    // down.
    const QRect keyFrames(QPoint(kDVETableRect.x() + (kDVETableRect.width() - kDVEKeyFrameBoxSize.width()) / 2,
                                 kDVETableRect.bottom() + 1 + kDVEKeyFrameBoxBelowTable),
                          kDVEKeyFrameBoxSize);
    m_pKeyFrameToolBox->setGeometry(keyFrames);
    // Two buttons share the width less the gap between them: (152 - 10) / 2 = 71. This repeats the
    // tool box's own division, so its column count and spacing must agree with it or the lamps
    // will sit off their buttons.
    const int buttonWidth = (keyFrames.width() - kDVEKeyFrameBoxSpacingX) / 2;
    const int labelRight = keyFrames.x() - kDVELabelGap;
    const int labelLeft = labelRight - kDVELabelWidth;

    const int ledTop = keyFrames.y() + kDVELEDBelowButtonTop;
    for (int k = 0; k < 2; ++k) {
        const int buttonLeft = keyFrames.x() + k * (buttonWidth + kDVEKeyFrameBoxSpacingX);
        liveLED(k + 1)->move(buttonLeft + (buttonWidth - kDVELEDSize.width()) / 2, ledTop);
        // The lamp lies within the area of its key-frame button, so it has to be raised above it
        // to be seen and pressed.
        liveLED(k + 1)->raise();
        // The name is 74 wide and the button 71, so the half difference is -1 in whole numbers and
        // the name begins one pixel left of the button. At y 114 it shares a line with the "Shot
        // Box KF:" label.
        shotBoxName(k + 1)->setGeometry(QRect(QPoint(buttonLeft + (buttonWidth - kDVEShotNameSize.width()) / 2,
                                                     keyFrames.bottom() + 1 + kDVEShotNameBelowButton),
                                              kDVEShotNameSize));
    }
    // Centres the taller label on the lamp row: 70 + 4 - 8 puts its top at y 66.
    m_pLiveLabel->setGeometry(labelLeft, ledTop + kDVELEDSize.height() / 2 - kDVELabelHeight / 2, kDVELabelWidth,
                              kDVELabelHeight);
    m_pEffectKFLabel->setGeometry(labelLeft, keyFrames.bottom() - kDVELabelHeight - 4, kDVELabelWidth, kDVELabelHeight);
    m_pShotBoxKFLabel->setGeometry(labelLeft, keyFrames.bottom() + 1 + kDVEShotNameBelowButton, kDVELabelWidth,
                                   kDVEShotNameSize.height());

    const int subMenuTop = kDVETableRect.bottom() + 1 + kDVESubMenuTopBelowTable;
    // Both limits count as inside, so the height is 379 - 24 + 1 = 356.
    const int subMenuHeight = kDVESubMenuBottomBelowTable - kDVESubMenuTopBelowTable + 1;
    m_pMainSubMenuToolBox->setGeometry(kDVESubMenuLeft, subMenuTop, kDVESubMenuWidth, subMenuHeight);

    // Starts at 107 + 1 + 28 = 136, below the shot-box names, and is 356 - 54 = 302 high. The
    // upper and lower panels are cut from this rectangle.
    const QRect group(kDVETableRect.x(), keyFrames.bottom() + 1 + kDVEGroupBelowKeyFrames, kDVETableRect.width(),
                      subMenuHeight - kDVEGroupShorter);
    m_pGroupPanel->setGeometry(group);
    // (302 - 8) / 2 gives two halves of 147, the lower one starting at 136 + 147 + 8 = 291. With
    // an odd remainder, one pixel at the bottom would stay free.
    const int halfHeight = (group.height() - kDVEHalfGap) / 2;
    m_pUpperPanel->setGeometry(group.x(), group.y(), group.width(), halfHeight);
    const QRect lower(group.x(), group.y() + halfHeight + kDVEHalfGap, group.width(), halfHeight);
    m_pLowerPanel->setGeometry(lower);
    // 450 * 0.66 - 5 = 292 for the left panel; after the gap of 5 the right one gets the remaining
    // 153. Because the right width is computed from what is left, the two still end at the group's
    // edge if the share changes.
    const int leftWidth = static_cast<int>(group.width() * kDVELowerLeftShare) - kDVELowerLeftLess;
    m_pLowerLeftPanel->setGeometry(lower.x(), lower.y(), leftWidth, lower.height());
    m_pLowerRightPanel->setGeometry(lower.x() + leftWidth + kDVELowerGap, lower.y(),
                                    lower.width() - leftWidth - kDVELowerGap, lower.height());

    // The lock, its bracket and the reset button are placed from the knobs toolbar, so they keep
    // their old places when there is none.
    if (KnobsToolBar* knobs = knobsToolbar()) {
        m_pAspectLockButton->setGeometry(knobs->x() - kDVELockLeftOfKnobs - kDVELockSize,
                                         knobs->y() + kDVELockBelowKnobs, kDVELockSize, kDVELockSize);
        for (std::size_t i = 0; i < m_pAspectLockBracket.size(); ++i) {
            const QRect& r = kDVELockLines[i];
            // The line's x is counted from the lock button but its y is taken as it stands, so
            // moving the toolbar up or down moves the lock and not the bracket.
            m_pAspectLockBracket[i]->setGeometry(m_pAspectLockButton->x() + kDVELockLineX, r.y(), r.width(),
                                                 r.height());
        }
        m_pResetButton->setGeometry(
            QRect(QPoint(knobs->x(), knobs->geometry().bottom() + 1 + kDVEResetBelowKnobs), kDVEResetSize));
    }
}

// Shows one sub-menu and brings the toolbar, the knobs and the prompt into line with it. The seven
// sub-menus are switched off first and the chosen one on afterwards, so controls that two of them
// share end up visible. A selection that matches no case leaves them off, with the main toolbar
// up.
void DVEScreen::setSubMenuSelection(int selection) {
    setSubMenuEffectDisplayState(false);
    setSubMenuSizePosDisplayState(false);
    setSubMenuPanZoomDisplayState(false);
    setSubMenuMaskDisplayState(false);
    setSubMenuSBODisplayState(false);
    setSubMenuShotBoxDisplayState(false);
    setSubMenuAdvancedDisplayState(false);

    m_iSubMenu = selection;
    tag_eDVEToolbarShown bar = eDVEToolbarMain;
    switch (selection) {
    case SubMenuEffectSetup:
        setSubMenuEffectDisplayState(true);
        break;
    case SubMenuSizePosition:
        setSubMenuSizePosDisplayState(true);
        break;
    case SubMenuPanZoom:
        setSubMenuPanZoomDisplayState(true);
        break;
    case SubMenuMask:
        setSubMenuMaskDisplayState(true);
        break;
    case SubMenuBorderShadowOpacity:
        setSubMenuSBODisplayState(true);
        break;
    case SubMenuShotBox:
        setSubMenuShotBoxDisplayState(true);
        updateShotBoxForDVEMotion();
        bar = eDVEToolbarShotBox;
        break;
    case SubMenuAdvanced:
    case SubMenuColorEffects:
    case SubMenuExtras:
        // Color Effects and Extras are the two pages behind Advanced, and the one shown last is
        // remembered. After Extras, a later selection of plain Advanced sets m_iSubMenu to Extras
        // again, so m_iSubMenu can differ from the selection asked for.
        if (selection != SubMenuAdvanced)
            m_iAdvancedSubMenu = selection;
        m_iSubMenu = m_iAdvancedSubMenu;
        setSubMenuAdvancedDisplayState(true);
        bar = eDVEToolbarAdvanced;
        break;
    default:
        break;
    }

    // The bar is chosen before its buttons are set up, and m_iSubMenu already has its new value
    // here, since the later steps look at that member and not at the selection passed in.
    showHorizontalToolBar(bar);
    setUpHorizontalToolBar();
    // The shot-box bar is up only now: a channel that may not be adjusted (its card missing from the start) keeps
    // Save and Delete grey there too.
    if (m_iSubMenu == SubMenuShotBox && !channelAdjustable(GetDVEMapPointer()))
        updateShotBoxForDVEMotion();
    // A change of sub-menu closes the keypad with a plain hide() and not with closeUnsent(), so it
    // counts as an ordinary close: with fewer than two channels checked, the links are cleared and
    // sent.
    if (m_pLinkKeypad != nullptr && m_pLinkKeypad->isVisible())
        m_pLinkKeypad->hide();
    // The link restriction may have moved a linked channel from Pan Zoom Source or Mask to Size and Position.
    setSubMenuKnobState(m_iSubMenu);
    // The prompt comes last, when the sub-menu, toolbar and knobs have settled.
    updatePrompt();
}

void DVEScreen::onMainSubMenuButtonClicked(bool) {
    if (auto* button = qobject_cast<TouchButton*>(sender()))
        setSubMenuSelection(button->tag().toInt());
}

// A press on a lamp works like a tap on the key-frame button below it. It does nothing when that
// button is disabled or already checked, so the key frame on screen is not selected a second time.
void DVEScreen::onLEDClicked(bool) {
    const int keyFrame = sender() == m_pLiveLED1 ? 1 : (sender() == m_pLiveLED2 ? 2 : 0);
    if (keyFrame == 0 || m_pKeyFrameToolBox == nullptr)
        return;
    // value() gives null for a missing entry where at() would fail, and the next test relies on
    // that.
    TouchButton* button = m_pKeyFrameToolBox->buttons().value(keyFrame - 1);
    if (button != nullptr && button->isEnabled() && !button->isChecked())
        button->setChecked(true, true);
}

// The first showing chooses the card, channel and key frame; later ones keep them and return to
// Size and Position. firstShow is cleared at the end of that first pass, so the steps before it
// still see it set.
void DVEScreen::onShow() {
    // Cards already running are noted before anything is drawn, so one that stops later is not
    // taken for a card that was missing from the start.
    noteRunningCards();
    MenuScreen::onShow();
    if (firstShow) {
        TouchButton* keyFrame1 = m_pKeyFrameToolBox->buttons().value(0);
        keyFrame1->setChecked(true, true);
        m_iDVEChannel = 1;
        m_iKeyFrame = 1;
        if (ISBCDataInterface* data = GetDUZData()) {
            // Slot 9 has precedence, and slot 10 is taken only when slot 9 is not ready. With
            // neither ready, or with no data interface, m_eSlot keeps the value it had.
            if (data->getFrontCardState(SlotNumber{kDVEFirstSlot}, MODULE_DVE) == kDVECardReady)
                m_eSlot = SlotNumber{kDVEFirstSlot};
            else if (data->getFrontCardState(SlotNumber{kDVELastSlot}, MODULE_DVE) == kDVECardReady)
                m_eSlot = SlotNumber{kDVELastSlot};
        }
        m_iChannel = 1;
        // With only the second card ready, the channel number and the pop-up name its first channel.
        if (m_eSlot == kDVELastSlot) {
            // The two cards have two channels each, so the first channel of slot 10 is channel 3
            // overall and member 2 of the channel enumeration. m_iChannel stays 1, as it counts
            // within the card.
            m_iDVEChannel = 3;
            m_vChannel.setValue(2);
        } else {
            m_vChannel.setValue(0);
        }
        // Slot 0 means no card was found: the channel steps are skipped, but the page still opens
        // on Size and Position.
        if (m_eSlot != 0) {
            if (const CardDVEChannelInfo* record = GetDVEMapPointer()) {
                // Anything but 2 in the record is taken as key frame 1, so m_iKeyFrame stays a
                // valid index for the two-entry arrays.
                m_iKeyFrame = record->selectedKeyFrame == 2 ? 2 : 1;
                if (m_iKeyFrame != 1) {
                    // Key frame 1 was checked at the start of this pass, so it is unchecked before
                    // the other one is checked.
                    keyFrame1->setChecked(false, true);
                    m_pKeyFrameToolBox->buttons().value(m_iKeyFrame - 1)->setChecked(true, true);
                }
            }
            // The channel change comes after the key frame is known, and the channel's information
            // is refreshed after the change.
            doChannelChange(m_eSlot, m_iChannel);
            updateChannelInfo();
        }
        if (TouchButton* sizePosition = m_pMainSubMenuToolBox->buttons().value(SubMenuSizePosition))
            sizePosition->setChecked(true, true);
        setSubMenuSelection(SubMenuSizePosition);
        initAllChannelShadowAspectRatio();
        firstShow = false;
    } else {
        // On a later showing the button is brought into step only when another sub-menu was left
        // open. setSubMenuSelection runs either way, to bring back the toolbar and knobs that
        // onHide put away.
        if (m_iSubMenu != SubMenuSizePosition) {
            m_iSubMenu = SubMenuSizePosition;
            m_pMainSubMenuToolBox->setActiveButton(SubMenuSizePosition);
        }
        setSubMenuSelection(m_iSubMenu);
        setUpLEDState();
    }
}

void DVEScreen::onHide() {
    // The colour pop-up and the knobs toolbar are hidden by name below; the pop-up belongs to the
    // page's parent, so hiding the page alone would leave it on screen.
    MenuScreen::onHide();
    // A deletion asked before the page was left stays awaited: the frame's answer reaches the hidden page too.
    if (m_pColorPickerPopUp != nullptr && m_pColorPickerPopUp->isVisible())
        m_pColorPickerPopUp->hide();
    if (m_pLinkKeypad != nullptr && m_pLinkKeypad->isVisible())
        m_pLinkKeypad->hide();
    if (KnobsToolBar* knobs = knobsToolbar())
        knobs->hide();
}

// The cached record of the channel on screen, or null when there is no data interface, the slot is
// not 9 or 10, or the channel is not 1 or 2. The pointer leads to the cache's own record, not to a
// copy, so callers test it for null and write through it with care.
CardDVEChannelInfo* DVEScreen::GetDVEMapPointer() const {
    ISBCDataInterface* data = GetDUZData();
    if (data == nullptr || m_eSlot < kDVEFirstSlot || m_eSlot > kDVELastSlot || m_iChannel < 1 || m_iChannel > 2)
        return nullptr;
    return data->getDVEMapPointer(m_eSlot, static_cast<unsigned char>(m_iChannel));
}

DVEKeyFrameInfo* DVEScreen::GetDVEKeyFramePointer(unsigned char keyFrame) const {
    CardDVEChannelInfo* record = GetDVEMapPointer();
    // The key frame is tested before it is used as an index: 1 and 2 lead to entries 0 and 1, and
    // any other number gives null.
    return record != nullptr && (keyFrame == 1 || keyFrame == 2) ? &record->keyFrames[keyFrame - 1] : nullptr;
}

DVEKeyFrameInfo* DVEScreen::GetDVEKeyFramePointer() const {
    return GetDVEKeyFramePointer(static_cast<unsigned char>(m_iKeyFrame));
}

void DVEScreen::slotJoystickEvent(int iXValue, int iYValue, int iZValue) {
    // The movement is applied before the data interface is told that it is done, so done is not
    // reported for a movement still being worked on.
    applyJoystick(iXValue, iYValue, iZValue);
    if (ISBCDataInterface* data = GetDUZData())
        data->setJoystickDVEDone(true);
}

// Needs both a card that is running now and a record that allows adjustment.
// controllerDataEditable asks the second question alone, so it can be true for a channel whose
// card has stopped.
bool DVEScreen::channelAdjustable(const CardDVEChannelInfo* record) const {
    return DVECardRunning(m_eSlot) && AllowDVEAdjustment(record);
}

bool DVEScreen::controllerDataEditable(const CardDVEChannelInfo* record) {
    return AllowDVEAdjustment(record);
}

// Entries are only ever set here, not cleared when a card stops. That is what lets
// cardMissingFromStart tell a card that stopped from one that has not run while this page existed.
void DVEScreen::noteRunningCards() {
    for (int slot = kDVEFirstSlot; slot <= kDVELastSlot; ++slot)
        if (DVECardRunning(SlotNumber{slot}))
            m_cardHasRun[static_cast<size_t>(slot - kDVEFirstSlot)] = true;
}

// A slot outside 9 and 10 counts as missing. A card that is running now or was noted earlier does
// not, even after it stops.
bool DVEScreen::cardMissingFromStart() const {
    if (m_eSlot < kDVEFirstSlot || m_eSlot > kDVELastSlot)
        return true;
    return !DVECardRunning(m_eSlot) && !m_cardHasRun[static_cast<size_t>(m_eSlot - kDVEFirstSlot)];
}

// Shot boxes open in two cases, provided the record allows adjustment: the card is running, or it
// has not run at all. A card that ran and then stopped keeps them closed, so a failure during use
// is treated more strictly than a card that was not there.
bool DVEScreen::shotBoxesOpen(const CardDVEChannelInfo* record) const {
    return channelAdjustable(record) || (cardMissingFromStart() && AllowDVEAdjustment(record));
}

// Save and Delete modes end together. With neither on, it returns at once and the toolbar is not
// rebuilt; otherwise the bar is set up again only if the shot-box sub-menu shows it.
void DVEScreen::disarmShotBoxModes() {
    if (!m_bShotBoxSaveMode && !m_bShotBoxDeleteMode)
        return;
    m_bShotBoxSaveMode = false;
    m_bShotBoxDeleteMode = false;
    if (m_iSubMenu == SubMenuShotBox)
        setUpHorizontalToolBar();
}

// A card that stops drops the deletion it was asked for: the key-frame total it reports once it runs again (a
// recall) is no answer to it. The channel on screen of a card that stops takes nothing more (channelAdjustable), and
// the operator is told, as the input and output pages tell of their cards; a linked channel on it drops out of the
// link (DVECardRunning).
void DVEScreen::onSlotCardStatusChanged(SlotNumber slot) {
    noteRunningCards();
    const bool running = DVECardRunning(slot);
    // This runs before the slot is compared with the one on screen, because deletions may be
    // awaited on the other card too. If slot 10 stops while slot 9 is on screen, its entries go
    // and nothing else on the page changes.
    if (!running)
        std::erase_if(m_keyFrameDeletesAwaited, [slot](const auto& awaited) { return awaited.first.first == slot; });
    if (slot != m_eSlot)
        return;
    // Both ways: a card running again (restarted, the link back) gives the channel its prompt and Shot Box again.
    if (running) {
        followAdjustable();
        return;
    }
    // A Save or Delete chosen for the channel is no longer the operator's to finish on it.
    disarmShotBoxModes();
    // The modes are dropped before this call, so the page is brought up to date with neither Save
    // nor Delete pending.
    followAdjustable();
    // The message appears only while this page is the active one and visible; otherwise the state
    // changes above happen without it.
    if (_activeMenuScreen == this && isVisible())
        putUpMessage(QStringLiteral("The card in Slot %1 is no longer valid.\nDVE Channel %2 cannot be adjusted.")
                         .arg(static_cast<int>(slot))
                         .arg(m_iDVEChannel),
                     QStringLiteral("Invalid card in Slot"), eSeverityCaution, true);
}

// A key-frame deletion sent as the link went, or while it was down, never reached the frame: a smaller total reported
// later is not its answer. The wait ends as the link drops and again as it comes back.
void DVEScreen::onSlotEthernetSettingUpdated(eNICInfo info) {
    ISBCDataInterface* data = GetDUZData();
    if (info != NIC_INFO_FRAME || data == nullptr)
        return;
    const bool down = !data->getEnetInfoConnected(NIC_INFO_FRAME);
    // When the link is down the first test decides and the exchange does not run. At the first
    // report of a link that is up again, the exchange returns true once and resets the flag, so
    // the list is cleared a second time; further reports of a good link leave it alone.
    if (down || std::exchange(m_bFrameLinkDown, false))
        m_keyFrameDeletesAwaited.clear();
    // A drop sets the flag and repeated drops keep it set. It goes back to false through the
    // exchange above.
    m_bFrameLinkDown = m_bFrameLinkDown || down;
}

// A frame that initialises drops the deletion it was asked for, as at a link loss, and so does a frame that becomes
// ready: one asked while it initialised was never taken. The key-frame total it reports later (a recall) is no answer.
void DVEScreen::onFrameInitialising(bool) {
    m_keyFrameDeletesAwaited.clear();
}

void DVEScreen::onSlotOutSettingChanged() {
    setFlickerVisibleState();
}

// A missing box and an index outside it both give null, so callers need one check for either case.
TouchButton* DVEScreen::boxButton(ToolBar* box, int index) {
    return box != nullptr ? box->buttons().value(index) : nullptr;
}

// Sets the check state of a button that may be disabled. It is enabled for the moment of the
// change and then put back, so the caller sees the check state change and the enabled state stay.
// Slots connected to checkedChanged run while the button is enabled.
void DVEScreen::forceChecked(TouchButton* button, bool checked) {
    if (button == nullptr)
        return;
    const bool enabled = button->isEnabled();
    if (!enabled)
        button->setEnabled(true);
    button->setChecked(checked, true);
    if (!enabled)
        button->setEnabled(false);
}

// Acts only on a checked button, so calling it for one that is already unchecked does not touch
// its enabled state or repeat the change. A null button is accepted.
void DVEScreen::forceUncheck(TouchButton* button) {
    if (button != nullptr && button->isChecked())
        forceChecked(button, false);
}

// The output converter page's knobs: its knob properties and knob pages, the processing and colour buttons that
// choose them, what a turned knob and the Reset button send, and the refresh of the knobs and value buttons from the
// cache and from reported changes.
#include "foundation/Property.h"
#include "foundation/PropertyNames.h"
#include "foundation/SBCDataInterface.h"
#include "gui/controls/CardUOCChannelInfo.h"
#include "gui/controls/KnobsToolBar.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/ToolBox.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/outputs/SystemAuxUOCScreen.h"

#include <cstdint>
#include <iterator>

namespace {

using UOCKnobRow = UOCSetupBase::KnobRow;
// A row's position here is its property index, which kUOCKnobPages refers to by number: 0 to 3 for
// size and position, 4 to 7 for the source, 8 to 11 for the mask, 12 for the custom aspect. A row
// inserted in the middle shifts the ones after it and would bind knobs to the wrong property.
const UOCKnobRow kUOCWindowKnobs[] = {
    {"SizeHSize", "H Size", 0, 0, 100, QVariant()},          {"SizeVSize", "V Size", 0, 0, 100, QVariant()},
    {"SizeHPos", "H Pos", 0, -32767, 32767, QVariant()},     {"SizeVPos", "V Pos", 0, -32767, 32767, QVariant()},
    {"PanHSize", "Source\nH Size", 0, 0, 100, QVariant()},   {"PanVSize", "Source\nV Size", 0, 0, 100, QVariant()},
    {"PanHPos", "Source\nH Pos", 0, 0, 100, QVariant()},     {"PanVPos", "Source\nV Pos", 0, 0, 100, QVariant()},
    {"Top", "Mask\nTop", 0.0, 0.0, 100.0, QVariant()},       {"Bottom", "Mask\nBottom", 0.0, 0.0, 100.0, QVariant()},
    {"Left", "Mask\nLeft", 0.0, 0.0, 100.0, QVariant()},     {"Right", "Mask\nRight", 0.0, 0.0, 100.0, QVariant()},
    {"CustomAspect", "Custom\nAspect", 1.0, 1.0, 10.0, 1.0},
};

// Which list a knob page binds, the property index of knobs 0-3 (-1: hidden), which knobs step evenly, and the
// frame property each knob sends (null: nothing, or for the window pages, the window message).
enum UOCKnobList { kUOCNoList, kUOCColorList, kUOCWindowList, kUOCProcessList };
// One row describes a whole page, so binding, sending and resetting read the same table and agree
// on which knob stands for which property.
struct UOCKnobPage {
    UOCKnobList list;
    int index[KnobsToolBar::kKnobCount];
    bool even[KnobsToolBar::kKnobCount];
    const char* property[KnobsToolBar::kKnobCount];
};
// Indexed directly by KnobsBarBinding, so the rows must stay in the order of the enum. A new
// binding needs its row too: one left out would be zero-filled, which reads as property 0 of no
// list on all four knobs, and setUpKnobsToolBar would then dereference a null list.
const UOCKnobPage kUOCKnobPages[SystemAuxUOCScreen::kLastKnobsBinding + 1] = {
    {kUOCNoList, {-1, -1, -1, -1}, {}, {}},
    {kUOCColorList, {0, 1, 2, -1}, {}, {prop::OCC_BrightnessWithColon, prop::OCC_Contrast, prop::OCC_Gamma, nullptr}},
    {kUOCColorList,
     {3, 4, 5, -1},
     {},
     {prop::OCC_RedBrightness, prop::OCC_GreenBrightness, prop::OCC_BlueBrightness, nullptr}},
    {kUOCColorList,
     {6, 7, 8, -1},
     {},
     {prop::OCC_RedContrast, prop::OCC_GreenContrast, prop::OCC_BlueContrast, nullptr}},
    {kUOCColorList, {9, 10, -1, -1}, {}, {prop::OCC_Hue, prop::OCC_Saturation, nullptr, nullptr}},
    {kUOCWindowList, {0, 1, 2, 3}, {true, true, false, false}, {}},
    {kUOCWindowList, {-1, -1, -1, 12}, {}, {}},
    {kUOCWindowList, {4, 5, 6, 7}, {true, true, false, false}, {}},
    {kUOCWindowList, {8, 9, 10, 11}, {}, {}},
    {kUOCProcessList, {0, -1, -1, -1}, {}, {prop::UOC_Sharpness, nullptr, nullptr, nullptr}},
    {kUOCProcessList, {1, -1, -1, -1}, {}, {prop::UOC_FLicker, nullptr, nullptr, nullptr}},
    {kUOCProcessList, {2, -1, -1, -1}, {}, {prop::UOC_MotionThreshold, nullptr, nullptr, nullptr}},
};

// Colour reports by the Part of the name they contain; each sets the colour property at that index.
struct UOCColorReport {
    const char* property;
    // Position in m_listColorProperties, the same number the colour rows of kUOCKnobPages use.
    int index;
};
const UOCColorReport kUOCBrightReports[] = {{prop::OCC_BrightnessWithColon, 0},
                                            {prop::OCC_RedBrightness, 3},
                                            {prop::OCC_GreenBrightness, 4},
                                            {prop::OCC_BlueBrightness, 5}};
const UOCColorReport kUOCContrastReports[] = {
    {prop::OCC_Contrast, 1}, {prop::OCC_RedContrast, 6}, {prop::OCC_GreenContrast, 7}, {prop::OCC_BlueContrast, 8}};
const UOCColorReport kUOCOtherColorReports[] = {{prop::OCC_Hue, 9}, {prop::OCC_Saturation, 10}, {prop::OCC_Gamma, 2}};
// Gamma is the one colour property stored as a double; the others are stored as int, so both
// refresh paths treat this index apart.
constexpr int kUOCGammaIndex = 2;

// Returns the property index of the row whose name equals the reported one in full, or -1 when the
// table has no such row. The table's length is deduced from the array, so rows can be added
// without a count to maintain.
template <std::size_t N> int uocFindColorReport(const UOCColorReport (&rows)[N], const QString& property) {
    for (const UOCColorReport& row : rows)
        if (property == QLatin1String(row.property))
            return row.index;
    return -1;
}

// Tags of the knob-modifier buttons below the knob bar.
constexpr int kUOCResetTag = 0;

} // namespace

// The numbers in the knob and report tables are positions in these three lists, so the lists must
// be filled before a page is bound or a value is stored. The code counts on indices 0 to 10 for
// colour, 0 to 12 for windows and 0 to 2 for processing.
void SystemAuxUOCScreen::createProperties() {
    appendColorKnobs(m_listColorProperties);
    appendKnobs(m_listWindowProperties, kUOCWindowKnobs);
    appendProcessKnobs(m_listProcessProperties);
}

// Makes the knob bar match m_eBinding. It does nothing unless this page is the active screen, so a
// change arriving while another screen is up does not rebind that screen's knobs.
void SystemAuxUOCScreen::setUpKnobsToolBar() {
    KnobsToolBar* knobs = knobsToolbar();
    if (knobs == nullptr || _activeMenuScreen != this)
        return;
    // The upper bound also protects the table lookup below, which has no row past
    // kLastKnobsBinding.
    if (m_eBinding == KnobsNone || m_eBinding > kLastKnobsBinding) {
        knobs->hide();
        return;
    }
    const UOCKnobPage& page = kUOCKnobPages[m_eBinding];
    // Ordered as the UOCKnobList enumerators, since page.list is the subscript. The null entry is
    // not dereferenced: the row with kUOCNoList has -1 for all its knobs.
    const QList<Property*>* lists[] = {nullptr, &m_listColorProperties, &m_listWindowProperties,
                                       &m_listProcessProperties};
    // Bind first, then hide: binding a knob lays the bar out again, which shows every knob.
    for (int knob = 0; knob < KnobsToolBar::kKnobCount; ++knob)
        if (page.index[knob] >= 0)
            knobs->setUpKnobsToolBarIndex(static_cast<unsigned>(knob), *lists[page.list],
                                          static_cast<unsigned>(page.index[knob]), page.even[knob]);
    for (int knob = 0; knob < KnobsToolBar::kKnobCount; ++knob) {
        TouchButton* button = knobs->knobButton(knob);
        if (button == nullptr || page.index[knob] >= 0)
            continue;
        if (m_eBinding == OutputCustomAspect)
            button->setEnabled(true);
        button->hide();
    }
}

// Shows the buttons that suit the page: the size pages get the aspect lock and Reset, the colour
// pages and the mask get Reset alone, and the custom aspect and processing pages get neither.
void SystemAuxUOCScreen::setStateKnobModifierButtons(KnobsBarBinding binding) {
    const bool sizePage = binding == OutputWindowSizePos || binding == SourceWindowSizePos;
    const bool reset = (binding >= ColorBrightContrastGamma && binding <= ColorHueSat) || binding == OutputMask;
    if (sizePage) {
        // Each size page keeps its own lock.
        const bool locked = m_lockMap.value(binding, false);
        // The image is swapped only when it differs from the lock state of the page being entered.
        if (locked != showsClosedLock())
            setAspectLockImage(locked);
        m_pAspectLockButton->setChecked(locked, true);
    }
    setStateAspectLockBtnVisible(sizePage);
    m_pResetButton->setVisible(reset || sizePage);
}

void SystemAuxUOCScreen::onProcessButtonClicked(bool) {
    // A press toggles the button; its state, not the signal's argument, says which way.
    auto* button = qobject_cast<TouchButton*>(sender());
    m_pOutputBox->uncheckAllButtons();
    // Cleared first, so a released button, or one whose tag has no case below, ends with no knob
    // page. The de-interlace button is such a one: its pick arrives through
    // onProcessButtonValueChanged instead.
    m_eBinding = KnobsNone;
    if (button != nullptr && button->isChecked()) {
        switch (button->tag().toInt()) {
        case ProcessSharpnessButton:
            m_eBinding = ProcessSharpness;
            break;
        case ProcessFlickerButton:
            m_eBinding = ProcessFlicker;
            break;
        case ProcessMotionButton:
            m_eBinding = ProcessMotionThreshold;
            break;
        default:
            break;
        }
    }
    setUpCurrentLook();
}

void SystemAuxUOCScreen::onColorButtonClicked(bool) {
    auto* button = qobject_cast<TouchButton*>(sender());
    m_eBinding = KnobsNone;
    if (button != nullptr && button->isChecked()) {
        const int tag = button->tag().toInt();
        // The tags count the colour pages from 0, so tag 2 gives 1 + 2 = 3, ColorRGBContrast. This
        // needs the four colour enumerators to stay consecutive; a tag outside 0 to 3 leaves the
        // knobs unbound.
        if (tag >= 0 && tag <= ColorHueSat - ColorBrightContrastGamma)
            m_eBinding = static_cast<KnobsBarBinding>(ColorBrightContrastGamma + tag);
    }
    setStateKnobModifierButtons(m_eBinding);
    setUpKnobsToolBar();
}

// Sends a turned knob to the frame by the kind of page that is up. The button's tag is the knob
// number, and the page's own property is not written here.
void SystemAuxUOCScreen::onKnobButtonValueChanged(QVariant value) {
    const QString device = knobDevice();
    auto* button = qobject_cast<TouchButton*>(sender());
    if (device.isEmpty() || button == nullptr || m_eBinding > kLastKnobsBinding)
        return;
    const int knob = button->tag().toInt();
    // The range was capped above, so this test alone picks out bindings 9 to 11. Custom aspect, 6,
    // lies between the window bindings 5 and 8 and goes out as a window message.
    if (m_eBinding >= ProcessSharpness)
        sendTimingProcessingTypeKnobChangeMessage(knob, value, device);
    else if (m_eBinding >= ColorBrightContrastGamma && m_eBinding <= ColorHueSat)
        sendColorTypeKnobChangeMessage(knob, value, device);
    else if (m_eBinding >= OutputWindowSizePos && m_eBinding <= OutputMask)
        sendWindowTypeKnobChangeMessage(knob, value, device);
}

void SystemAuxUOCScreen::sendColorTypeKnobChangeMessage(int knob, const QVariant& value, const QString& device) {
    if (device.isEmpty() || knob < 0 || knob >= KnobsToolBar::kKnobCount || m_eBinding < ColorBrightContrastGamma ||
        m_eBinding > ColorHueSat)
        return;
    // A null entry marks a knob the page does not use: on the hue and saturation page knobs 2 and
    // 3 send nothing.
    if (const char* property = kUOCKnobPages[m_eBinding].property[knob])
        DUZUtilities::FrameSetValue(device, QString::fromLatin1(property), value);
}

void SystemAuxUOCScreen::sendTimingProcessingTypeKnobChangeMessage(int knob, const QVariant& value,
                                                                   const QString& device) {
    // The processing pages bind knob 0 alone, so a value from another knob is dropped.
    if (device.isEmpty() || knob != 0 || m_eBinding < ProcessSharpness || m_eBinding > ProcessMotionThreshold)
        return;
    DUZUtilities::FrameSetValue(device, QString::fromLatin1(kUOCKnobPages[m_eBinding].property[0]), value);
}

void SystemAuxUOCScreen::onProcessButtonValueChanged(QVariant value) {
    auto* button = qobject_cast<TouchButton*>(sender());
    // Only the de-interlace button carries a value to pick; the other processing buttons open knob
    // pages and are handled in onProcessButtonClicked.
    if (button == nullptr || button->tag().toInt() != ProcessDeInterlaceButton || !EnumValue::isValid(value))
        return;
    m_evDeInterlace = EnumValue(value.toStringList());
    DUZUtilities::FrameSetValue(m_strDevice, QString::fromLatin1(prop::UOC_DeInterlace), m_evDeInterlace.value());
    setMotionThresholdVisibleState();
}

void SystemAuxUOCScreen::setMotionThresholdVisibleState() {
    // While firstShow is set, or when the output format is not interlaced, the threshold button is
    // left as it stands.
    if (firstShow || !m_bOutputFormatInterlaced)
        return;
    UOCSetupBase::setMotionThresholdVisibleState();
}

void SystemAuxUOCScreen::processButtonWithdrawn(int index) {
    // Only Flicker and the threshold are ever withdrawn.
    if ((index == ProcessFlickerButton && m_eBinding == ProcessFlicker) ||
        (index == ProcessMotionButton && m_eBinding == ProcessMotionThreshold)) {
        // Without this the knob would go on adjusting a setting whose button is gone. A page
        // belonging to some other button stays up.
        m_eBinding = KnobsNone;
        setUpKnobsToolBar();
    }
}

void SystemAuxUOCScreen::onKnobModifierButtonClicked(bool) {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button == nullptr)
        return;
    // The lock is told apart by its pointer, ahead of the tag test, and returns before any reset.
    // Its state is kept on this page per binding, so locking the output size leaves the source
    // size as it was; nothing is sent to the frame here.
    if (button == m_pAspectLockButton) {
        const bool locked = button->isChecked();
        setAspectLockImage(locked);
        if (m_eBinding == OutputWindowSizePos || m_eBinding == SourceWindowSizePos)
            m_lockMap.insert(m_eBinding, locked);
        return;
    }
    if (button->tag().toInt() != kUOCResetTag)
        return;
    const QString device = knobDevice();
    if (m_eBinding >= ColorBrightContrastGamma && m_eBinding <= ColorHueSat) {
        // The knobs follow when the frame reports the defaults back.
        const UOCKnobPage& page = kUOCKnobPages[m_eBinding];
        // Only the knobs of the page that is up are reset: on the hue and saturation page that
        // means properties 9 and 10, while brightness, contrast and gamma keep their values.
        for (int knob = 0; knob < KnobsToolBar::kKnobCount; ++knob)
            if (page.property[knob] != nullptr)
                DUZUtilities::FrameSetValue(device, QString::fromLatin1(page.property[knob]),
                                            m_listColorProperties.at(page.index[knob])->defaultValue());
        return;
    }
    CardUOCChannelInfo* output = record();
    if (output == nullptr || !output->window.isInitialised())
        return;
    // Stays -1 on pages with no window reset, such as custom aspect and processing, so those send
    // nothing.
    int status = -1;
    if (m_eBinding == OutputWindowSizePos)
        status = output->window.resetDVE_OWin();
    else if (m_eBinding == SourceWindowSizePos)
        status = output->window.resetDVE_IWin();
    else if (m_eBinding == OutputMask)
        status = output->window.resetDVEMask();
    // Unlike a colour reset, which only sends defaults, a window reset works on the record's own
    // window first; once it reports 0, that window is sent under the single UOCW_Window property.
    if (status == 0)
        sendWindowPropertyMessage(&output->window, device, prop::UOCW_Window);
}

// Copies the record's colour correction into the knob properties. With no record the properties
// keep what they last held.
void SystemAuxUOCScreen::updateAllColorProperties() {
    CardUOCChannelInfo* output = record();
    if (output == nullptr)
        return;
    const ColorInfo& c = output->colorCorrection;
    // The brightnesses first, then the contrasts, hue and saturation, gamma last: each store announces itself, and
    // whoever listens sees them in this order.
    const struct {
        int index;
        int value;
    } values[] = {{0, c.brightness},     {3, c.redBrightness}, {4, c.greenBrightness},
                  {5, c.blueBrightness}, {1, c.contrast},      {6, c.redContrast},
                  {7, c.greenContrast},  {8, c.blueContrast},  {9, c.hue},
                  {10, c.saturation}};
    for (const auto& v : values)
        m_listColorProperties.at(v.index)->setValue(v.value);
    // Kept out of the table above because its values are int: a gamma of 2.2 would be cut to 2.
    m_listColorProperties.at(kUOCGammaIndex)->setValue(static_cast<double>(c.gamma));
}

void SystemAuxUOCScreen::updateMiscOutputProcessingProperties() {
    // All three, so that a knob page kept from another output shows, and turns from, this output's value.
    CardUOCChannelInfo* output = record();
    if (output == nullptr)
        return;
    // Indices 0, 1 and 2 are those named by the three processing rows of kUOCKnobPages.
    m_listProcessProperties.at(0)->setValue(static_cast<int>(output->sharpness));
    m_listProcessProperties.at(1)->setValue(static_cast<int>(output->flicker));
    m_listProcessProperties.at(2)->setValue(output->iMotionThreshold);
}

// The value buttons show a pick at once, the cache only what the frame reported, and an unchanged report reaches no
// page: a pick the frame never took gives way to the cache when the frame is ready or the link is back.
void SystemAuxUOCScreen::takeControllerState() {
    updateValueButtons();
}

void SystemAuxUOCScreen::updateValueButtons() {
    if (CardUOCChannelInfo* output = record())
        takeOutputValues(*output);
}

// Takes one reported colour change into its knob property, provided it names this page's output
// and that output has a record.
void SystemAuxUOCScreen::handleValueChangedColorProperties(const QString& device, const QString& property,
                                                           const QString& value) {
    if (!property.startsWith(QLatin1String(prop::OCC_)))
        return;
    const QStringList parts = device.split(QLatin1Char(' '));
    // The device text is split at spaces, with the slot second and the output number third: a page
    // on slot 3, output number 2, accepts a device whose last two of three parts are 3 and 2. The
    // comparison uses the output number, not the index given to initializeMenu.
    if (parts.size() < 3 || parts[1].toInt() != m_eSlot || parts[2].toInt() != m_iOutputNumber || record() == nullptr)
        return;
    // The part of the name only selects the table; the full name must still match a row. A
    // brightness name missing from its table therefore gives -1 and is ignored, without trying the
    // other tables.
    const int index = property.contains(QLatin1String("Bright")) ? uocFindColorReport(kUOCBrightReports, property)
                      : property.contains(QLatin1String("Contrast"))
                          ? uocFindColorReport(kUOCContrastReports, property)
                          : uocFindColorReport(kUOCOtherColorReports, property);
    if (index < 0)
        return;
    // Read as float and then widened, the same conversion updateAllColorProperties ends with, so a
    // gamma is stored as a double whether it comes from a report or from the record.
    if (index == kUOCGammaIndex)
        m_listColorProperties.at(index)->setValue(static_cast<double>(value.toFloat()));
    else
        m_listColorProperties.at(index)->setValue(value.toInt());
}

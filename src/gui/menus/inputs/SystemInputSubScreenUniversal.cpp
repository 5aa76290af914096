// The connector sub-screen's universal panels: the three sub-menus, the capture and processing buttons, the sizing
// buttons with their quick fills and mask presets, which buttons a connector and its format allow, and where they sit.
#include "foundation/PropertyNames.h"
#include "gui/controls/CardInputInfo.h"
#include "gui/controls/CustomQTable.h"
#include "gui/controls/HorizontalToolBar.h"
#include "gui/controls/KnobsToolBar.h"
#include "gui/controls/PopUpOutputFormat.h"
#include "gui/kit/Colors.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/ToolBox.h"
#include "gui/kit/TouchButton.h"
#include "gui/kit/Utils.h"
#include "gui/menus/inputs/SystemInputSubScreen.h"
#include "gui/shell/messages/MessageSeverity.h"
#include "gui/shell/messages/MessageWindow.h"

#include <QRect>

#include <iterator>

namespace {

// How a panel button behaves: a value stepped by each press, a value picked from a pop-up, a checkable page
// selector toggled by each press, or a plain push.
enum InputSubUICKind { kInputSubUICValueToggle, kInputSubUICValuePopUp, kInputSubUICPageToggle, kInputSubUICPush };
// Describes one panel button. Its row number in the table becomes both its tag and its position in
// the box, which is why the tag enumerations below must list the buttons in table order.
struct InputSubUICButton {
    const char* text;
    InputSubUICKind kind;
    int value; // the push buttons' value: a fill mode or an aspect ratio x 1000
};

// The position here is the button's tag, and the enumeration below names those tags for
// onUICSubMenuButtonClicked().
const char* const kInputSubUICSubMenus[] = {"Capture\nand\nProcess", "Sizing\nand\nScaling", "Color\nCorrect"};
enum InputSubSubMenu { kInputSubUICCaptureMenu = 0, kInputSubUICSizingMenu = 1, kInputSubUICColorMenu = 2 };

// The two format buttons are plain pushes because they open the shared format pop-up; the values
// of the toggles come from the EnumValue holders and not from this table.
const InputSubUICButton kInputSubUICCaptureButtons[] = {
    {"Auto\nAcquire", kInputSubUICValueToggle, 0},
    {"Input\nFormat", kInputSubUICPush, 0},
    {"EDID\nFormat", kInputSubUICPush, 0},
    {"Color\nSpace", kInputSubUICValueToggle, 0},
    {"1:1\nSample", kInputSubUICValueToggle, 0},
    {"Sample\nPhase", kInputSubUICPageToggle, 0},
    {"Adjust\nH\nTiming", kInputSubUICPageToggle, 0},
    {"Adjust\nV\nTiming", kInputSubUICPageToggle, 0},
};
// Sample phase, H timing and V timing must stay next to each other in this order, since
// onUICCaptureButtonClicked() subtracts the first of them to index its page list. The numbers from
// 2 on also select the columns of the connector table.
enum InputSubCaptureTag {
    kInputSubUICAutoAcquire = 0,
    kInputSubUICInputFormat = 1,
    kInputSubUICEDIDFormat = 2,
    kInputSubUICColorSpace = 3,
    kInputSubUICOneToOne = 4,
    kInputSubUICSamplePhase = 5,
    kInputSubUICHTiming = 6,
    kInputSubUICVTiming = 7,
};

const InputSubUICButton kInputSubUICProcessButtons[] = {
    {"Sharp-\nness", kInputSubUICPageToggle, 0},         {"Flicker\nFilter", kInputSubUICPageToggle, 0},
    {"Pulldwn\nComp", kInputSubUICValueToggle, 0},       {"De-\nIntrlace", kInputSubUICValuePopUp, 0},
    {"Motion\nThres-\nhold", kInputSubUICPageToggle, 0},
};
// The value buttons among these are pulldown and de-interlace. The other three select knob pages
// and are the ones clearProcessButtons() unchecks.
enum InputSubProcessTag {
    kInputSubUICSharpness = 0,
    kInputSubUICFlicker = 1,
    kInputSubUICPulldown = 2,
    kInputSubUICDeInterlace = 3,
    kInputSubUICMotion = 4,
};

const InputSubUICButton kInputSubUICSizingButtons[] = {
    {"Size\nand\nPosition", kInputSubUICPageToggle, 0},
    {"Pan\nZoom\nSource", kInputSubUICPageToggle, 0},
    {"Mask", kInputSubUICPageToggle, 0},
};
// Size and position brings up the quick fills and mask the presets; pan and zoom has no lower
// panel.
enum InputSubSizingTag { kInputSubUICSizePosition = 0, kInputSubUICPanZoom = 1, kInputSubUICSizingMask = 2 };

// The fill modes: horizontally, vertically, both.
const InputSubUICButton kInputSubUICQuickFillButtons[] = {
    {"Fill\nH", kInputSubUICPush, 0}, {"Fill\nV", kInputSubUICPush, 1}, {"Fill\nH/V", kInputSubUICPush, 2}};
// The visible part's aspect ratio x 1000.
const InputSubUICButton kInputSubUICMaskPresetButtons[] = {{"16:9", kInputSubUICPush, 1778},
                                                           {"5:4", kInputSubUICPush, 1250},
                                                           {"4:3", kInputSubUICPush, 1333},
                                                           {"3:2", kInputSubUICPush, 1500},
                                                           {"1:1", kInputSubUICPush, 1000}};
// The limits equal the smallest and largest preset, 1:1 and 16:9. A preset outside them would be
// ignored by onUICMaskPresetButtonClicked() until they are widened.
constexpr int kInputSubUICMaskPresetMin = 1000, kInputSubUICMaskPresetMax = 1778;

// Capture buttons 2-7 by connector type (BNC, HD15, DVI): shown or hidden; buttons 0 and 1 are always shown.
constexpr int kInputSubUICFirstTypedCapture = kInputSubUICEDIDFormat;
// The row is the connector type less one and the column the button tag less two. For DVI, row 2,
// columns 0 and 1 are true, so EDID format and color space show while tags 4 to 7 stay hidden.
const bool kInputSubUICCaptureByConnector[][6] = {
    {false, false, false, false, false, false}, // BNC
    {true, true, true, true, true, true},       // HD15
    {true, true, false, false, false, false},   // DVI
};
// The HD15 buttons an SD format cannot use, and those an HD format brings back.
const int kInputSubUICHD15FormatButtons[] = {kInputSubUICColorSpace, kInputSubUICOneToOne, kInputSubUICSamplePhase,
                                             kInputSubUICHTiming, kInputSubUICVTiming};

// The panels' titles.
const char* const kInputSubUICCaptureTitle = "Capture and Timing";
// The upper and lower palettes serve more than one sub-menu, so their titles are swapped whenever
// another panel moves in.
const char* const kInputSubUICProcessTitle = "Processing";
const char* const kInputSubUICSizingTitle = "Sizing and Scaling";
const char* const kInputSubUICQuickAdjustTitle = "Quick Adjust";
const char* const kInputSubUICMaskPresetsTitle = "Mask Presets";

// Member of the on/off enumeration that hides the sample phase button when 1:1 sampling has it.
constexpr int kInputSubUICOff = 0;
// The de-interlace member for which the motion threshold button is hidden; the other members show
// it.
constexpr int kInputSubUICFieldFrame = 1;
constexpr double kInputSubUICPresetRadius = 6.0;

// Takes inclusive edges and turns them into the width and height QRect expects. The span 45, 30,
// 472, 169 gives a width of 428 and a height of 140. QRect::bottom() and right() are inclusive
// too, so their results can be fed back in directly.
QRect inputSubUICSpan(int left, int top, int right, int bottom) {
    return {left, top, right - left + 1, bottom - top + 1};
}

// Sets up an empty, transparent grid. Columns times rows must leave room for the table that is
// later filled in: the capture box has 6 by 2 places for 8 buttons.
ToolBox* inputSubUICBox(QWidget* parent, int columns, int rows, int spacingX, int spacingY) {
    auto* box = new ToolBox(parent);
    box->setNoBackground(true);
    box->setSpacingX(spacingX);
    box->setSpacingY(spacingY);
    box->setColumns(columns);
    box->setRows(rows);
    return box;
}

// Turns a table row into a button whose tag is the index. The kinds differ in whether the button
// carries a value, can be checked and checks itself; the colours tell stepped values from those
// picked in a pop-up.
TouchButton* inputSubUICMakeButton(const InputSubUICButton& row, int index) {
    TouchButton* button = Utils::createStdButton(QString::fromLatin1(row.text), index, nullptr);
    switch (row.kind) {
    case kInputSubUICValueToggle:
        button->setBehavior(TouchButton::Toggle);
        button->setIsValueButton(true);
        button->setCheckable(false);
        button->setValueBackColor(QColor(Qt::cyan));
        button->setValueTextColor(Colors::black);
        button->setAutoCheck(false);
        break;
    case kInputSubUICValuePopUp:
        button->setBehavior(TouchButton::PopUp);
        button->setIsValueButton(true);
        button->setCheckable(false);
        button->setValueBackColor(Colors::blue);
        button->setValueTextColor(Colors::white);
        button->setAutoCheck(false);
        break;
    // Checkable but without auto-check. The click handlers read isChecked() to learn whether the
    // page is now on or off.
    case kInputSubUICPageToggle:
        button->setCheckable(true);
        button->setAutoCheck(false);
        break;
    // Auto-check is left alone here; inputSubUICFill() decides it from its own argument.
    case kInputSubUICPush:
        button->setCheckable(false);
        break;
    }
    return button;
}

// Adds the rows in table order, which makes position and tag equal. N comes from the array, so a
// new row is picked up without a count to change, though the box's columns and rows may need to
// grow.
template <std::size_t N> void inputSubUICFill(ToolBox* box, const InputSubUICButton (&rows)[N], bool autoCheck) {
    for (std::size_t i = 0; i < N; ++i) {
        // Push buttons get their row's value just when autoCheck is set, as for the quick fills
        // and mask presets, whose handlers read it back. With autoCheck false, the format buttons
        // get no value and are told apart by tag.
        TouchButton* button = inputSubUICMakeButton(rows[i], static_cast<int>(i));
        if (rows[i].kind == kInputSubUICPush && autoCheck)
            button->setValue(rows[i].value);
        else
            button->setAutoCheck(false);
        box->addButton(button, true);
    }
}

// A missing box or a tag beyond the list counts as unchecked. Visibility plays no part, so a
// hidden button that is still checked answers true; code that hides a page button for good must
// uncheck it as well.
bool inputSubChecked(ToolBox* box, int tag) {
    TouchButton* button = box != nullptr ? box->buttons().value(tag) : nullptr;
    return button != nullptr && button->isChecked();
}

// Does nothing when the box or the button is missing, so it may be called before the panels are
// built.
void inputSubSetShown(ToolBox* box, int tag, bool shown) {
    if (TouchButton* button = box != nullptr ? box->buttons().value(tag) : nullptr)
        button->setVisible(shown);
}

} // namespace

// Builds the panels of the three sub-menus once. Capture and sizing share the upper palette, and
// processing, quick fill and mask presets share the lower one, so the sub-menu handlers must hide
// one box before showing another in the same place.
void SystemInputSubScreen::createUICControls() {
    m_pUICSubMenuBox = inputSubUICBox(this, 1, 3, 4, 4);
    for (int i = 0; i < static_cast<int>(std::size(kInputSubUICSubMenus)); ++i) {
        TouchButton* button =
            Utils::createMutuallyExclusiveButton(QString::fromLatin1(kInputSubUICSubMenus[i]), i, nullptr);
        connect(button, &TouchButton::clicked, this, &SystemInputSubScreen::onUICSubMenuButtonClicked);
        m_pUICSubMenuBox->addButton(button, true);
    }

    m_pUpperPalette = Utils::createStdPalette(this);
    m_pUpperPalette->setText(QString::fromLatin1(kInputSubUICCaptureTitle));
    m_pCaptureBox = inputSubUICBox(m_pUpperPalette, 6, 2, 4, 4);
    inputSubUICFill(m_pCaptureBox, kInputSubUICCaptureButtons, false);
    // The geometry is relative to the palette that was passed as parent, so it stays valid when
    // doLayoutUICControls() moves the palette.
    m_pCaptureBox->setGeometry(inputSubUICSpan(45, 30, 472, 169));

    m_pLowerPalette = Utils::createStdPalette(this);
    m_pLowerPalette->setText(QString::fromLatin1(kInputSubUICProcessTitle));
    m_pProcessBox = inputSubUICBox(m_pLowerPalette, 5, 1, 4, 4);
    inputSubUICFill(m_pProcessBox, kInputSubUICProcessButtons, false);
    m_pProcessBox->setGeometry(inputSubUICSpan(45, 30, 392, 97));

    // Each value button starts at its holder's member; the frame's reports keep both in step.
    const std::pair<ToolBox*, int> valueButtons[] = {{m_pCaptureBox, kInputSubUICAutoAcquire},
                                                     {m_pCaptureBox, kInputSubUICColorSpace},
                                                     {m_pCaptureBox, kInputSubUICOneToOne},
                                                     {m_pProcessBox, kInputSubUICPulldown},
                                                     {m_pProcessBox, kInputSubUICDeInterlace}};
    // This list runs parallel to valueButtons: entry i of one belongs to entry i of the other. A
    // button added to one list needs its holder at the same position in the other.
    const EnumValue* holders[] = {&m_evAutoAcquire, &m_evColorSpace, &m_evOneToOneSample, &m_evPulldownComp,
                                  &m_evDeInterlace};
    for (int i = 0; i < static_cast<int>(std::size(valueButtons)); ++i)
        valueButtons[i].first->buttons().at(valueButtons[i].second)->setValue(QVariant(*holders[i]));
    // Connects value buttons through valueChanged and the others through clicked; with a null
    // onValue the whole box uses clicked. It runs after the starting values are set, so setting
    // them cannot reach the handlers that send values to the frame.
    const auto connectBox = [this](ToolBox* box, void (SystemInputSubScreen::*onClick)(bool),
                                   void (SystemInputSubScreen::*onValue)(QVariant)) {
        for (TouchButton* button : box->buttons()) {
            if (button->isValueButton() && onValue != nullptr)
                connect(button, qOverload<QVariant>(&TouchButton::valueChanged), this, onValue);
            else
                connect(button, &TouchButton::clicked, this, onClick);
        }
    };
    connectBox(m_pCaptureBox, &SystemInputSubScreen::onUICCaptureButtonClicked,
               &SystemInputSubScreen::onUICCaptureButtonValueChanged);
    connectBox(m_pProcessBox, &SystemInputSubScreen::onUICProcessButtonClicked,
               &SystemInputSubScreen::onUICProcessButtonValueChanged);

    m_pColorPagePalette = Utils::createStdPalette(this);
    m_pColorPagePalette->setText(QString());

    m_pSizingBox = inputSubUICBox(m_pUpperPalette, 3, 1, 4, 4);
    inputSubUICFill(m_pSizingBox, kInputSubUICSizingButtons, false);
    // Quick fill and mask presets occupy the same spot in the lower palette, starting at 60, 30;
    // at most one of them should be visible.
    m_pQuickFillBox = inputSubUICBox(m_pLowerPalette, 3, 1, 8, 8);
    inputSubUICFill(m_pQuickFillBox, kInputSubUICQuickFillButtons, true);
    m_pMaskPresetBox = inputSubUICBox(m_pLowerPalette, 5, 1, 8, 4);
    inputSubUICFill(m_pMaskPresetBox, kInputSubUICMaskPresetButtons, true);
    for (TouchButton* button : m_pMaskPresetBox->buttons()) {
        button->setInsetX(kInputSubUICPresetRadius);
        button->setInsetY(kInputSubUICPresetRadius);
    }
    connectBox(m_pSizingBox, &SystemInputSubScreen::onUICSizingButtonClicked, nullptr);
    connectBox(m_pQuickFillBox, &SystemInputSubScreen::onUICQuickFillButtonClicked, nullptr);
    connectBox(m_pMaskPresetBox, &SystemInputSubScreen::onUICMaskPresetButtonClicked, nullptr);
    m_pSizingBox->setGeometry(inputSubUICSpan(60, 30, 271, 97));
    m_pQuickFillBox->setGeometry(inputSubUICSpan(60, 30, 271, 97));
    m_pMaskPresetBox->setGeometry(inputSubUICSpan(60, 30, 431, 97));
    // These start hidden, leaving the capture and process boxes in the two palettes until a
    // sub-menu or sizing button brings them up.
    for (ToolBox* box : {m_pSizingBox, m_pQuickFillBox, m_pMaskPresetBox}) {
        box->raise();
        box->hide();
    }
}

// Places the panels below the connector table. It needs the sub-menu box, the table and the colour
// palette, and returns without moving anything while one of them is missing.
void SystemInputSubScreen::doLayoutUICControls() {
    KnobsToolBar* knobs = knobsToolbar();
    if (m_pUICSubMenuBox == nullptr || m_pTable == nullptr || m_pColorPalette == nullptr)
        return;
    // Vertical places are counted from the table's bottom edge, so the panels move with it.
    const int b = m_pTable->geometry().bottom();
    // The right edge leaves room for the knob bar and a gap of 17. A page 1024 wide with a bar of
    // 200 gives 807; without a bar it gives 1007.
    const int r = width() - (knobs != nullptr ? knobs->width() : 0) - 17;
    m_pUICSubMenuBox->setGeometry(inputSubUICSpan(8, b + 90, 75, b + 301));
    const int left = m_pColorPalette->x();
    m_pUpperPalette->setGeometry(inputSubUICSpan(left, b + 60, r, b + 247));
    // The upper palette ends at b + 247, so the lower one runs from b + 263 to b + 382. Deriving
    // it from the upper palette keeps the gap when that one is resized.
    const int upperBottom = m_pUpperPalette->geometry().bottom();
    m_pLowerPalette->setGeometry(inputSubUICSpan(left, upperBottom + 16, r, upperBottom + 135));
    m_pColorPagePalette->setGeometry(inputSubUICSpan(m_pUICSubMenuBox->geometry().right() + 16, b + 60, r, b + 379));
    // The palettes go to the back and the boxes to the front, so that a background does not cover
    // the controls.
    for (TitleBar* palette : {m_pUpperPalette, m_pLowerPalette, m_pColorPagePalette})
        palette->lower();
    for (ToolBox* box : {m_pCaptureBox, m_pProcessBox, m_pSizingBox, m_pQuickFillBox, m_pMaskPresetBox})
        box->raise();
}

// Switches the page to the chosen sub-menu: hide what belongs to the other two, retitle and show
// its own panels, then restore its knob page. It finds the button through sender(), so calling it
// directly instead of through the signal has no effect.
void SystemInputSubScreen::onUICSubMenuButtonClicked(bool) {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button == nullptr)
        return;
    const int subMenu = button->tag().toInt();
    switch (subMenu) {
    case kInputSubUICCaptureMenu:
        // The boxes are hidden and shown by name as well as their palettes, because a child widget
        // hidden explicitly does not reappear when its parent is shown.
        for (QWidget* w : {static_cast<QWidget*>(m_pSizingBox), static_cast<QWidget*>(m_pQuickFillBox),
                           static_cast<QWidget*>(m_pMaskPresetBox), static_cast<QWidget*>(m_pColorPagePalette),
                           static_cast<QWidget*>(m_pColorBox)})
            w->hide();
        m_pUpperPalette->setText(QString::fromLatin1(kInputSubUICCaptureTitle));
        m_pLowerPalette->setText(QString::fromLatin1(kInputSubUICProcessTitle));
        for (QWidget* w : {static_cast<QWidget*>(m_pUpperPalette), static_cast<QWidget*>(m_pLowerPalette),
                           static_cast<QWidget*>(m_pCaptureBox), static_cast<QWidget*>(m_pProcessBox)})
            w->show();
        break;
    case kInputSubUICSizingMenu:
        // The lower palette is hidden with the rest and returns just if a checked sizing button
        // has something to put there. With pan and zoom checked, or nothing checked, the upper
        // palette stands alone.
        for (QWidget* w : {static_cast<QWidget*>(m_pCaptureBox), static_cast<QWidget*>(m_pProcessBox),
                           static_cast<QWidget*>(m_pMaskPresetBox), static_cast<QWidget*>(m_pQuickFillBox),
                           static_cast<QWidget*>(m_pColorBox), static_cast<QWidget*>(m_pLowerPalette),
                           static_cast<QWidget*>(m_pColorPagePalette)})
            w->hide();
        m_pUpperPalette->setText(QString::fromLatin1(kInputSubUICSizingTitle));
        m_pUpperPalette->show();
        m_pSizingBox->show();
        if (inputSubChecked(m_pSizingBox, kInputSubUICSizePosition)) {
            m_pLowerPalette->setText(QString::fromLatin1(kInputSubUICQuickAdjustTitle));
            m_pLowerPalette->show();
            m_pQuickFillBox->show();
        } else if (inputSubChecked(m_pSizingBox, kInputSubUICSizingMask)) {
            m_pLowerPalette->setText(QString::fromLatin1(kInputSubUICMaskPresetsTitle));
            m_pLowerPalette->show();
            m_pMaskPresetBox->show();
        }
        break;
    case kInputSubUICColorMenu:
        for (QWidget* w : {static_cast<QWidget*>(m_pCaptureBox), static_cast<QWidget*>(m_pProcessBox),
                           static_cast<QWidget*>(m_pUpperPalette), static_cast<QWidget*>(m_pLowerPalette),
                           static_cast<QWidget*>(m_pSizingBox), static_cast<QWidget*>(m_pQuickFillBox),
                           static_cast<QWidget*>(m_pMaskPresetBox)})
            w->hide();
        m_pColorPagePalette->show();
        m_pColorPagePalette->lower();
        m_pColorBox->show();
        m_pColorBox->raise();
        break;
    default:
        break;
    }
    // The knob page is derived from the buttons still checked in the chosen sub-menu, so returning
    // to a sub-menu brings back the page that was open there.
    setUICSubMenuKnobState(subMenu);
    setUpHorizontalToolBar();
}

// Chooses the knob page for a sub-menu from its checked buttons and redraws the bar. With nothing
// checked, or an unknown sub-menu, the binding becomes KnobsOff, so the page of the previous
// sub-menu does not linger.
void SystemInputSubScreen::setUICSubMenuKnobState(int subMenu) {
    KnobsBarBinding binding = KnobsOff;
    // The first checked button wins, since later rows are skipped once the binding is set. That
    // also holds across calls: with H timing and sharpness both checked, the capture box is asked
    // first and H timing stays.
    const auto firstChecked = [&binding](ToolBox* box, std::initializer_list<std::pair<int, KnobsBarBinding>> rows) {
        for (const auto& [tag, page] : rows)
            if (binding == KnobsOff && inputSubChecked(box, tag))
                binding = page;
    };
    switch (subMenu) {
    case kInputSubUICCaptureMenu:
        firstChecked(m_pCaptureBox, {{kInputSubUICSamplePhase, KnobsSamplePhase},
                                     {kInputSubUICHTiming, KnobsHTiming},
                                     {kInputSubUICVTiming, KnobsVTiming}});
        firstChecked(m_pProcessBox, {{kInputSubUICSharpness, KnobsSharpness},
                                     {kInputSubUICFlicker, KnobsFlicker},
                                     {kInputSubUICMotion, KnobsMotion}});
        break;
    case kInputSubUICSizingMenu: {
        // Size and position has two knob pages; the custom button at position 3 of the horizontal
        // tool bar decides between them. Without a bar the plain page is used.
        TouchButton* custom = hToolBar() != nullptr ? hToolBar()->buttons().value(3) : nullptr;
        const bool customChecked = custom != nullptr && custom->isChecked();
        firstChecked(m_pSizingBox, {{kInputSubUICSizePosition, customChecked ? KnobsCustomAspect : KnobsSizePosition},
                                    {kInputSubUICPanZoom, KnobsPanZoom},
                                    {kInputSubUICSizingMask, KnobsMask}});
        break;
    }
    case kInputSubUICColorMenu:
        firstChecked(m_pColorBox,
                     {{0, KnobsBrightContrastGamma}, {1, KnobsRGBBright}, {2, KnobsRGBContrast}, {3, KnobsHueSat}});
        break;
    default:
        break;
    }
    m_eKnobsBarBinding = binding;
    setUpKnobsToolBar();
}

// Serves the capture buttons that carry no value: two open the format pop-up, three select a knob
// page.
void SystemInputSubScreen::onUICCaptureButtonClicked(bool) {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button == nullptr)
        return;
    const int tag = button->tag().toInt();
    switch (tag) {
    case kInputSubUICInputFormat:
    case kInputSubUICEDIDFormat:
        if (m_pFormatPopUp == nullptr)
            return;
        // Both lists share one pop-up. The flag records which list it holds and must be set, and
        // the list filled, before the pop-up is shown.
        m_bFormatPopUpInputFormats = tag == kInputSubUICInputFormat;
        if (m_bFormatPopUpInputFormats)
            setupInputFormats();
        else
            setupEDIDFormats();
        m_pFormatPopUp->show();
        m_pFormatPopUp->raise();
        return;
    case kInputSubUICSamplePhase:
    case kInputSubUICHTiming:
    case kInputSubUICVTiming: {
        // The tag offset selects the page: H timing has tag 6, less 5 gives 1, hence KnobsHTiming.
        // The array must keep the order of the tags.
        const KnobsBarBinding pages[] = {KnobsSamplePhase, KnobsHTiming, KnobsVTiming};
        m_eKnobsBarBinding = button->isChecked() ? pages[tag - kInputSubUICSamplePhase] : KnobsOff;
        // Capture and process pages share one knob bar, so choosing on one side unchecks the page
        // buttons on the other. Otherwise two panels would both look as if they held the knobs.
        clearProcessButtons();
        setUpKnobsToolBar();
        return;
    }
    default:
        return;
    }
}

void SystemInputSubScreen::onUICProcessButtonClicked(bool) {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button == nullptr)
        return;
    // The capture side is cleared just when a page is switched on; switching one off merely
    // releases the knobs.
    if (button->isChecked()) {
        clearCaptureButtons();
        const int tag = button->tag().toInt();
        // The final branch can stand for motion because the two value buttons of this box are
        // connected to the value handler, which leaves three tags that arrive here.
        m_eKnobsBarBinding = tag == kInputSubUICSharpness ? KnobsSharpness
                             : tag == kInputSubUICFlicker ? KnobsFlicker
                                                          : KnobsMotion;
    } else {
        m_eKnobsBarBinding = KnobsOff;
    }
    setUpKnobsToolBar();
}

// Unchecks just the page selectors and leaves the value buttons alone. The capture box must
// already exist, as at() does not allow for a missing button.
void SystemInputSubScreen::clearCaptureButtons() {
    for (int tag : {kInputSubUICSamplePhase, kInputSubUICHTiming, kInputSubUICVTiming})
        m_pCaptureBox->buttons().at(tag)->setChecked(false, true);
}

void SystemInputSubScreen::clearProcessButtons() {
    for (int tag : {kInputSubUICSharpness, kInputSubUICFlicker, kInputSubUICMotion})
        m_pProcessBox->buttons().at(tag)->setChecked(false, true);
}

// Unchecks the page buttons on both sides without touching m_eKnobsBarBinding or the knob bar; a
// caller that wants the knobs released as well must do that itself.
void SystemInputSubScreen::setCaptureProcessDefaultState() {
    clearCaptureButtons();
    clearProcessButtons();
}

// Hides everything the three sizing pages might have put up, then shows what the checked button
// needs. With nothing checked, the lower panel stays away and the knobs are off.
void SystemInputSubScreen::onUICSizingButtonClicked(bool) {
    HorizontalToolBar* bar = hToolBar();
    TouchButton* aspect = bar != nullptr ? bar->buttons().value(2) : nullptr;
    TouchButton* custom = bar != nullptr ? bar->buttons().value(3) : nullptr;
    // The tool bar buttons may be null when the bar is missing or short, hence the test inside the
    // loop.
    for (QWidget* w :
         {static_cast<QWidget*>(aspect), static_cast<QWidget*>(custom), static_cast<QWidget*>(m_pLowerPalette),
          static_cast<QWidget*>(m_pMaskPresetBox), static_cast<QWidget*>(m_pQuickFillBox)})
        if (w != nullptr)
            w->hide();
    auto* button = qobject_cast<TouchButton*>(sender());
    m_eKnobsBarBinding = KnobsOff;
    if (button != nullptr && button->isChecked()) {
        switch (button->tag().toInt()) {
        case kInputSubUICPanZoom:
            m_eKnobsBarBinding = KnobsPanZoom;
            break;
        case kInputSubUICSizingMask:
            m_eKnobsBarBinding = KnobsMask;
            m_pLowerPalette->setText(QString::fromLatin1(kInputSubUICMaskPresetsTitle));
            m_pLowerPalette->show();
            m_pMaskPresetBox->show();
            break;
        case kInputSubUICSizePosition:
            m_eKnobsBarBinding = KnobsSizePosition;
            if (aspect != nullptr)
                aspect->show();
            if (custom != nullptr) {
                // The custom button makes sense just for member 0, the custom ratio. For a fixed
                // ratio it is hidden and also unchecked, because setUICSubMenuKnobState() would
                // otherwise still pick the custom page from its checked state.
                if (m_evAspectRatio.value() != 0) {
                    custom->hide();
                    custom->setChecked(false, true);
                } else {
                    // If the custom button was left checked, its knob page replaces the size and
                    // position page set above.
                    custom->show();
                    if (custom->isChecked())
                        m_eKnobsBarBinding = KnobsCustomAspect;
                }
            }
            m_pLowerPalette->setText(QString::fromLatin1(kInputSubUICQuickAdjustTitle));
            m_pLowerPalette->show();
            m_pQuickFillBox->show();
            break;
        default:
            break;
        }
    }
    setUpHorizontalToolBar();
    setUpKnobsToolBar();
}

// Sends the picked member to the frame. The holders are not changed here: the frame's report
// refreshes them through updateValueButtons(), and until then they keep the last reported state.
void SystemInputSubScreen::onUICCaptureButtonValueChanged(QVariant value) {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button == nullptr || !EnumValue::isValid(value))
        return;
    // The variant carries the enumeration as a string list, from which EnumValue is rebuilt to get
    // the member number.
    const int member = EnumValue(value.toStringList()).value();
    switch (button->tag().toInt()) {
    case kInputSubUICAutoAcquire:
        sendFrameValue(prop::INC_AutoAcq, member);
        break;
    case kInputSubUICColorSpace:
        sendFrameValue(prop::INV_Colorspace, member);
        break;
    case kInputSubUICOneToOne:
        sendFrameValue(prop::INC_One2OneSampling, member);
        break;
    default:
        break;
    }
}

void SystemInputSubScreen::onUICProcessButtonValueChanged(QVariant value) {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button == nullptr || !EnumValue::isValid(value))
        return;
    const EnumValue chosen(value.toStringList());
    switch (button->tag().toInt()) {
    case kInputSubUICPulldown:
        sendFrameValue(prop::INC_PulldownComp, chosen.value());
        break;
    case kInputSubUICDeInterlace:
        // Unlike the other picks, this one is stored at once, because
        // setMotionThresholdVisibleState() reads the holder right after the send and would
        // otherwise decide on the old mode.
        m_evDeInterlace = chosen;
        sendFrameValue(prop::INC_DeInterlace, chosen.value());
        setMotionThresholdVisibleState();
        break;
    default:
        break;
    }
}

// Shows the capture buttons the connector type allows; a type outside BNC to DVI leaves them as
// they were. What the current format rules out is handled separately by
// adjustUICBtnStateForFormat().
void SystemInputSubScreen::setupUICButtons() {
    const int type = m_iConnectorType;
    if (type < CONNECTOR_BNC || type > CONNECTOR_DVI)
        return;
    inputSubSetShown(m_pCaptureBox, kInputSubUICAutoAcquire, true);
    inputSubSetShown(m_pCaptureBox, kInputSubUICInputFormat, true);
    for (int i = 0; i < 6; ++i)
        inputSubSetShown(m_pCaptureBox, kInputSubUICFirstTypedCapture + i, kInputSubUICCaptureByConnector[type - 1][i]);
}

// Narrows the buttons by definition and scan type. In the capture box it changes buttons for DVI
// and HD15 alone, so those of a BNC input stay as setupUICButtons() left them. The holders should
// be up to date before the call.
void SystemInputSubScreen::adjustUICBtnStateForFormat() {
    if (m_pCaptureBox == nullptr || m_pProcessBox == nullptr)
        return;
    if (m_bStandardDefinition) {
        if (m_iConnectorType == CONNECTOR_DVI)
            inputSubSetShown(m_pCaptureBox, kInputSubUICColorSpace, false);
        else if (m_iConnectorType == CONNECTOR_HD15)
            for (int tag : kInputSubUICHD15FormatButtons)
                inputSubSetShown(m_pCaptureBox, tag, false);
    } else if (m_iConnectorType == CONNECTOR_DVI) {
        inputSubSetShown(m_pCaptureBox, kInputSubUICColorSpace, true);
    } else if (m_iConnectorType == CONNECTOR_HD15) {
        // The loop shows all five buttons, sample phase included, so the 1:1 test has to follow
        // it; the other way round the loop would bring the button back.
        for (int tag : kInputSubUICHD15FormatButtons)
            inputSubSetShown(m_pCaptureBox, tag, true);
        // Without 1:1 sampling there is no sample phase to adjust.
        if (m_evOneToOneSample.value() == kInputSubUICOff) {
            inputSubSetShown(m_pCaptureBox, kInputSubUICSamplePhase, false);
            // Unchecking goes with hiding, so that a later return to the capture sub-menu does not
            // select a page whose button cannot be seen.
            m_pCaptureBox->buttons().at(kInputSubUICSamplePhase)->setChecked(false, true);
            // The knob bar is redrawn just when it was showing the page that has gone; another
            // open page is left undisturbed.
            if (m_eKnobsBarBinding == KnobsSamplePhase) {
                m_eKnobsBarBinding = KnobsOff;
                setUpKnobsToolBar();
            }
        }
    }
    // De-interlace and motion threshold apply to interlaced inputs. For those, motion is shown
    // here first and setMotionThresholdVisibleState() then hides it again if the chosen mode has
    // no use for it.
    inputSubSetShown(m_pProcessBox, kInputSubUICDeInterlace, m_bInterlaced);
    inputSubSetShown(m_pProcessBox, kInputSubUICMotion, m_bInterlaced);
    if (m_bInterlaced)
        setMotionThresholdVisibleState();
}

// Decides the motion button from m_evDeInterlace, so the holder must be current. For a progressive
// input it does nothing, as the button's visibility has been settled by
// adjustUICBtnStateForFormat().
void SystemInputSubScreen::setMotionThresholdVisibleState() {
    // The motion threshold only steers the adaptive de-interlacer of an interlaced input.
    if (!m_bInterlaced || m_pProcessBox == nullptr)
        return;
    TouchButton* motion = m_pProcessBox->buttons().at(kInputSubUICMotion);
    if (m_evDeInterlace.value() != kInputSubUICFieldFrame) {
        motion->show();
        return;
    }
    // The button is unchecked, hidden and its knob page released together, so neither the bar nor
    // a later sub-menu change can hold on to it.
    motion->setChecked(false, true);
    motion->hide();
    if (m_eKnobsBarBinding == KnobsMotion) {
        m_eKnobsBarBinding = KnobsOff;
        setUpKnobsToolBar();
    }
}

// Applies the fill to the cached window first and sends it to the frame if the wrapper accepted
// it. Since a refused fill leaves the window as it was, there is nothing to undo.
void SystemInputSubScreen::onUICQuickFillButtonClicked(bool) {
    auto* button = qobject_cast<TouchButton*>(sender());
    CMaskWrapperUIC* wrapper = GetMaskWrapperUIC();
    if (button == nullptr || wrapper == nullptr)
        return;
    // The button's value is the fill mode from its table row: 0 horizontal, 1 vertical, 2 both.
    const int result = wrapper->fill(button->value().toInt());
    // Zero and positive results count as success. Of the negative ones, the out-of-range result
    // alone raises a message; the others end quietly.
    if (result >= 0) {
        sendUICWindowMessage(wrapper, m_strDevice);
        return;
    }
    // The filled window would be larger than the scaler can make it; the window is unchanged.
    if (result == kGeomOutOfRange)
        putUpMessage(QStringLiteral("Unable to scale the image any larger"), QStringLiteral("Scaler Limit Exceeded"),
                     eSeverityCaution, true);
}

// Masks the window to a preset ratio and sends it. The 4:3 button carries 1333, which lies within
// 1000 to 1778 and goes to the wrapper in thousandths.
void SystemInputSubScreen::onUICMaskPresetButtonClicked(bool) {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button == nullptr || m_eModuleType != MODULE_UNIVERSAL_INPUT)
        return;
    const int ratio = button->value().toInt();
    CardConnectorInfoUIC* record = GetInputConnectorUIC();
    // Both ends of the range are allowed, so 1:1 and 16:9 pass. A button without a value reads as
    // 0 and is turned away here.
    if (ratio < kInputSubUICMaskPresetMin || ratio > kInputSubUICMaskPresetMax || record == nullptr)
        return;
    // The window goes out whatever the wrapper answered: the frame's echo shows the operator the mask it holds.
    record->maskWrapper.doAspectRatioBasedMask(static_cast<unsigned int>(ratio));
    sendUICWindowMessage(&record->maskWrapper, m_strDevice);
}

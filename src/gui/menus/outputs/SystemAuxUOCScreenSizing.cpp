// The output converter page's sizing and scaling group: the output window, the source window and the mask of one
// output, their knobs, quick fill, mask presets, the aspect lock and the joystick. Each change is made on the cached
// window record and the whole window goes to the frame; the knobs follow when the frame reports it back.
#include "foundation/Property.h"
#include "foundation/PropertyNames.h"
#include "foundation/SBCDataInterface.h"
#include "gui/controls/CRectangle.h"
#include "gui/controls/CardUOCChannelInfo.h"
#include "gui/controls/HorizontalToolBar.h"
#include "gui/controls/KnobsToolBar.h"
#include "gui/kit/Colors.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/Padlock.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/ToolBox.h"
#include "gui/kit/TouchButton.h"
#include "gui/kit/Utils.h"
#include "gui/menus/outputs/SystemAuxUOCAdvScreen.h"
#include "gui/menus/outputs/SystemAuxUOCScreen.h"
#include "gui/shell/messages/MessageWindow.h"
#include "model/WindowGeometry.h"

#include <QDebug>
#include <QFrame>

#include <cmath>
#include <iterator>

namespace {

// The index of a caption is the button's tag, so this order must stay in step with UOCSizingTag,
// which onSizingButtonClicked switches on. The array length also sets the number of columns in the
// box.
const char* const kUOCSizingButtons[] = {"Size\nand\nPosition", "Pan\nZoom\nSource", "Mask"};
// The index becomes both tag and value of the button, and the value goes straight to the window's
// fill(): 0 for H, 1 for V, 2 for both. Reordering the captions would change what a press does.
const char* const kUOCQuickFillButtons[] = {"Fill\nH", "Fill\nV", "Fill\nH/V"};
struct UOCMaskPreset {
    const char* caption;
    int ratio; // thousandths
};
// The ratio is width over height times 1000, rounded: 16:9 is 1.7778 and gives 1778, 4:3 gives
// 1333. It travels as the button's value, so the order here affects the layout and not the result.
const UOCMaskPreset kUOCMaskPresets[] = {{"16:9", 1778}, {"5:4", 1250}, {"4:3", 1333}, {"3:2", 1500}, {"1:1", 1000}};
// onMaskPresetButtonClicked ignores ratios outside these bounds. They equal the narrowest and
// widest presets, so a wider entry such as 2350 would do nothing until the maximum is raised too.
constexpr int kUOCMaskPresetMin = 1000, kUOCMaskPresetMax = 1778;

enum UOCSizingTag { kUOCSizingSizePos = 0, kUOCSizingPanZoom = 1, kUOCSizingMask = 2 };
constexpr int kUOCAspectLockTag = 1;
// The window record's answer when a fill would pass the scaler's limits.
constexpr int kUOCScalerLimitExceeded = -9994;

// Window knob properties, by their place in the window list.
enum UOCWindowProperty {
    // The numbers are positions in m_listWindowProperties, 0 to 12, so the list needs at least 13
    // entries in this order. Each window's block runs H size, V size, H position, V position,
    // because updateOwinandIwinProperties reaches the last three as first + 1 to first + 3. The
    // mask edges follow the knob order of the mask binding.
    kUOCSizeHSize,
    kUOCSizeVSize,
    kUOCSizeHPos,
    kUOCSizeVPos,
    kUOCPanHSize,
    kUOCPanVSize,
    kUOCPanHPos,
    kUOCPanVPos,
    kUOCMaskTop,
    kUOCMaskBottom,
    kUOCMaskLeft,
    kUOCMaskRight,
    kUOCCustomAspect
};

const QRect kUOCSizingBox{45, 30, 220, 68};
const QRect kUOCMaskPresetsBox{45, 30, 372, 68};
constexpr int kUOCSizingSpacing = 8, kUOCMaskPresetsSpacingY = 4, kUOCMaskPresetInset = 6;
constexpr int kUOCLockLeft = 68, kUOCLockBelowKnobs = 56, kUOCLockSize = 62, kUOCLockLineX = 40;
// The brackets joining the lock to the two size knobs: x, width and height relative to the lock, y on the page.
const QRect kUOCLockLines[] = {{0, 68, 25, 2}, {0, 68, 2, 26}, {0, 156, 2, 16}, {0, 172, 25, 2}};

// Makes a single-row box without a background. The caller still has to add the buttons, set the
// geometry and raise the box.
ToolBox* uocSizingBox(QWidget* parent, int columns, int spacingX, int spacingY) {
    auto* box = new ToolBox(parent);
    box->setNoBackground(true);
    box->setSpacingX(spacingX);
    box->setSpacingY(spacingY);
    box->setColumns(columns);
    box->setRows(1);
    return box;
}

// A press button carrying `value`.
TouchButton* uocSizingPressButton(ToolBox* box, const char* caption, int tag, int value) {
    // Tag and value are separate on purpose: the tag is the place in the box, the value is what
    // the click handler passes on, such as 1333 for the 4:3 mask.
    TouchButton* button = Utils::createStdButton(QString::fromLatin1(caption), tag, nullptr);
    // Not checkable, so the button keeps no state and pressing it again repeats the action, unlike
    // the sizing buttons, whose checked state selects the knobs.
    button->setCheckable(false);
    button->setAutoCheck(true);
    button->setAutoExclusive(false);
    button->setValue(value);
    box->addButton(button, false);
    return button;
}

} // namespace

// Builds the controls once and leaves them hidden, apart from the visibility of the lock button,
// which setStateAspectLockBtnVisible handles. The other methods of the group use these pointers,
// mostly without a null test, so this has to run before them.
void SystemAuxUOCScreen::createControlsSizeScaling() {
    // The group title and sub-title panels are the base's (sizing panel, quick-adjust panel).
    m_pSizingBox = uocSizingBox(m_pSizingPanel, static_cast<int>(std::size(kUOCSizingButtons)), kUOCSizingSpacing,
                                kUOCSizingSpacing);
    // These are toggles: onSizingButtonClicked reads isChecked(), and a click that releases the
    // button takes the knobs away.
    for (int tag = 0; tag < static_cast<int>(std::size(kUOCSizingButtons)); ++tag)
        connect(uocBaseToggle(m_pSizingBox, kUOCSizingButtons[tag], tag), &TouchButton::clicked, this,
                &SystemAuxUOCScreen::onSizingButtonClicked);
    m_pSizingBox->setGeometry(kUOCSizingBox);
    m_pSizingBox->raise();

    m_pQuickAdjustBox = uocSizingBox(m_pQuickAdjustPanel, static_cast<int>(std::size(kUOCQuickFillButtons)),
                                     kUOCSizingSpacing, kUOCSizingSpacing);
    for (int tag = 0; tag < static_cast<int>(std::size(kUOCQuickFillButtons)); ++tag)
        connect(uocSizingPressButton(m_pQuickAdjustBox, kUOCQuickFillButtons[tag], tag, tag), &TouchButton::clicked,
                this, &SystemAuxUOCScreen::onQuickFillButtonClicked);
    m_pQuickAdjustBox->setGeometry(kUOCSizingBox);
    m_pQuickAdjustBox->raise();

    // Shares its panel and its top left corner with the quick fill box. The two would overlap if
    // shown together, so onSizingButtonClicked hides both before it shows one.
    m_pMaskPresetsBox = uocSizingBox(m_pQuickAdjustPanel, static_cast<int>(std::size(kUOCMaskPresets)),
                                     kUOCSizingSpacing, kUOCMaskPresetsSpacingY);
    for (int tag = 0; tag < static_cast<int>(std::size(kUOCMaskPresets)); ++tag) {
        TouchButton* button =
            uocSizingPressButton(m_pMaskPresetsBox, kUOCMaskPresets[tag].caption, tag, kUOCMaskPresets[tag].ratio);
        // The insets are changed after the button was created and added, so doLayout() is called
        // to lay out its content again.
        button->setInsetX(kUOCMaskPresetInset);
        button->setInsetY(kUOCMaskPresetInset);
        button->doLayout();
        connect(button, &TouchButton::clicked, this, &SystemAuxUOCScreen::onMaskPresetButtonClicked);
    }
    m_pMaskPresetsBox->setGeometry(kUOCMaskPresetsBox);
    m_pMaskPresetsBox->raise();
    // The colour buttons share the group title panel and lie above the sizing buttons.
    m_pColorBox->raise();

    // Hiding comes after all the geometry and stacking calls. The quick-adjust panel and its two
    // boxes are shown again by onSizingButtonClicked, according to the button that is down.
    for (QWidget* w : {static_cast<QWidget*>(m_pMaskPresetsBox), static_cast<QWidget*>(m_pSizingPanel),
                       static_cast<QWidget*>(m_pSizingBox), static_cast<QWidget*>(m_pQuickAdjustBox),
                       static_cast<QWidget*>(m_pQuickAdjustPanel)})
        w->hide();

    // The lock is kept per binding, so the output window and the source window can differ. Both
    // start locked, to match the closed picture set below. Bindings without an entry, such as the
    // mask, have no lock, and the size setter refuses to work for them.
    m_lockMap.insert(OutputWindowSizePos, true);
    m_lockMap.insert(SourceWindowSizePos, true);

    // Both pictures must be loaded before setAspectLockImage() runs, since that call hands one of
    // them to the button and showsClosedLock() later compares against the closed one.
    m_closedLockImage = Padlock::loadAspectLockPicture(true);
    m_openLockImage = Padlock::loadAspectLockPicture(false);
    m_pAspectLockButton = Utils::createAspectLockImageBtn(kUOCAspectLockTag, this);
    setAspectLockImage(true);
    connect(m_pAspectLockButton, &TouchButton::clicked, this, &SystemAuxUOCScreen::onKnobModifierButtonClicked);
    for (int i = 0; i < static_cast<int>(std::size(kUOCLockLines)); ++i) {
        auto* line = new QFrame(this);
        // The thickness of 2 tells the direction: the 25 by 2 entries are horizontal, the 2 by 26
        // and 2 by 16 entries vertical. A horizontal line of another thickness would be drawn as a
        // vertical one.
        line->setFrameShape(kUOCLockLines[i].height() == 2 ? QFrame::HLine : QFrame::VLine);
        line->setAutoFillBackground(true);
        QPalette palette = line->palette();
        palette.setColor(QPalette::Window, Colors::white);
        line->setPalette(palette);
        line->hide();
        // The lines are appended in table order, because layoutSizeScaling uses one index for both
        // this list and kUOCLockLines.
        m_lockLines.append(line);
    }
}

// Places the lock from the knob bar's position, so it has to run again whenever that bar moves.
// With the bar at (300, 40) the lock lands at (232, 96) and the lines at x 272. The y of the lines
// is fixed on the page and does not follow the bar.
void SystemAuxUOCScreen::layoutSizeScaling() {
    KnobsToolBar* knobs = knobsToolbar();
    // Without a knob bar or before the lock button exists there is nothing to measure from, and
    // the call leaves everything where it was.
    if (knobs == nullptr || m_pAspectLockButton == nullptr)
        return;
    m_pAspectLockButton->setGeometry(knobs->x() - kUOCLockLeft, knobs->y() + kUOCLockBelowKnobs, kUOCLockSize,
                                     kUOCLockSize);
    for (int i = 0; i < m_lockLines.size(); ++i) {
        const QRect& r = kUOCLockLines[i];
        m_lockLines[i]->setGeometry(m_pAspectLockButton->x() + kUOCLockLineX, r.y(), r.width(), r.height());
    }
}

// The answer comes from the picture on the button, not from m_lockMap. The null test matters
// because a closed picture that failed to load could compare equal to an empty back image and be
// taken for a closed lock.
bool SystemAuxUOCScreen::showsClosedLock() const {
    return m_pAspectLockButton != nullptr && !m_closedLockImage.isNull() &&
           m_pAspectLockButton->backImage() == m_closedLockImage;
}

// Changes the picture alone. The lock that the size setters obey is the entry in m_lockMap, so a
// caller that changes one has to keep the other in step. The button must already exist.
void SystemAuxUOCScreen::setAspectLockImage(bool closed) {
    m_pAspectLockButton->setBackImage(closed ? m_closedLockImage : m_openLockImage);
    m_pAspectLockButton->doLayout();
    m_pAspectLockButton->update();
}

// isVisibleTo(this) tells whether a widget would show once the page does. Plain isVisible() is
// false for all of them while the page is hidden, and the comparison would then go wrong. Button
// and lines are tested one by one, so those already in the wanted state are left alone.
void SystemAuxUOCScreen::setStateAspectLockBtnVisible(bool visible) {
    if (m_pAspectLockButton->isVisibleTo(this) != visible)
        m_pAspectLockButton->setVisible(visible);
    for (QFrame* line : m_lockLines)
        if (line->isVisibleTo(this) != visible)
            line->setVisible(visible);
}

// Starts from a bare state, with the extra tool bar buttons and the quick-adjust controls hidden
// and no binding, then shows what the pressed button needs. A released button, or a call without a
// button as sender, therefore ends with KnobsNone.
void SystemAuxUOCScreen::onSizingButtonClicked(bool) {
    for (int index : {static_cast<int>(ToolBarAspectRatio), static_cast<int>(ToolBarCustomAspect)})
        if (TouchButton* button = toolBarButton(index))
            button->hide();
    m_pQuickAdjustPanel->hide();
    m_pMaskPresetsBox->hide();
    m_pQuickAdjustBox->hide();
    auto* button = qobject_cast<TouchButton*>(sender());
    m_eBinding = KnobsNone;
    if (button != nullptr && button->isChecked()) {
        switch (button->tag().toInt()) {
        case kUOCSizingSizePos: {
            m_eBinding = OutputWindowSizePos;
            if (TouchButton* aspect = toolBarButton(ToolBarAspectRatio))
                aspect->show();
            TouchButton* custom = toolBarButton(ToolBarCustomAspect);
            // Member 0 of the aspect ratio is the custom one. With a fixed ratio the custom button
            // is hidden and also released, so that a stale pressed state can't select the custom
            // knob later.
            if (custom != nullptr && m_evAspectRatio.value() != 0) {
                custom->hide();
                custom->setChecked(false, true);
            } else if (custom != nullptr) {
                custom->show();
                // The button keeps its state while another sizing mode is in use, so coming back
                // to size and position brings back the custom aspect knob instead of the four
                // window knobs.
                if (custom->isChecked())
                    m_eBinding = OutputCustomAspect;
            }
            m_pQuickAdjustPanel->setText(QStringLiteral("Quick Adjust"));
            m_pQuickAdjustPanel->show();
            m_pQuickAdjustBox->show();
            break;
        }
        case kUOCSizingPanZoom:
            m_eBinding = SourceWindowSizePos;
            break;
        case kUOCSizingMask:
            m_eBinding = OutputMask;
            m_pQuickAdjustPanel->setText(QStringLiteral("Mask Presets"));
            m_pQuickAdjustPanel->show();
            m_pMaskPresetsBox->show();
            break;
        default:
            break;
        }
    }
    // m_eBinding must be final here: it is handed to the modifier buttons, and the knob bar set up
    // next belongs to it.
    setStateKnobModifierButtons(m_eBinding);
    setUpKnobsToolBar();
}

// The knob number has a meaning only together with m_eBinding: knob 1 is the V size of a window
// but the bottom edge of the mask. The matching setter changes the cached window, and the window
// is sent if that setter answers 0. The property knobs are not written here.
void SystemAuxUOCScreen::sendWindowTypeKnobChangeMessage(int knob, const QVariant& value, const QString& device) {
    CardUOCChannelInfo* output = device.isEmpty() ? nullptr : record();
    if (output == nullptr)
        return;
    CMaskWrapperScaled& w = output->window;
    QString failure = QStringLiteral("Failed setting ");
    // Starts as a failure, so a knob or binding that no branch handles sends nothing and ends in
    // the log line.
    int status = -1;
    const int number = value.toInt();
    // Handles the four size knobs. The lock of the current binding goes along with the new size,
    // so the setter knows whether the aspect ratio is to be held. For knob 1 on the source window
    // it calls setIWinVSizeCenterBased and the failure text reads "IWin V Size".
    const auto size = [&](bool horizontal, bool output) -> int {
        if (!m_lockMap.contains(m_eBinding))
            return -1;
        const bool lock = m_lockMap.value(m_eBinding);
        const auto v = static_cast<unsigned int>(number);
        failure += QLatin1String(output ? "OWin " : "IWin ") + QLatin1String(horizontal ? "H Size" : "V Size");
        if (output)
            return horizontal ? w.setOWinHSizeCenterBased(v, lock) : w.setOWinVSizeCenterBased(v, lock);
        return horizontal ? w.setIWinHSizeCenterBased(v, lock) : w.setIWinVSizeCenterBased(v, lock);
    };
    if (m_eBinding == OutputWindowSizePos || m_eBinding == SourceWindowSizePos) {
        const bool out = m_eBinding == OutputWindowSizePos;
        const QLatin1String prefix(out ? "OWin " : "IWin ");
        switch (knob) {
        case 0:
        case 1:
            status = size(knob == 0, out);
            break;
        // Positions take the signed number and no lock, since moving a window leaves its
        // proportions alone.
        case 2:
            failure += prefix + QLatin1String("H Pos");
            status = out ? w.setOWinHPosCenterBased(number) : w.setIWinHPosCenterBased(number);
            break;
        case 3:
            failure += prefix + QLatin1String("V Pos");
            status = out ? w.setOWinVPosCenterBased(number) : w.setIWinVPosCenterBased(number);
            break;
        default:
            break;
        }
    } else if (m_eBinding == OutputCustomAspect) {
        failure += QLatin1String("Custom Aspect");
        // Thousandths, rounded half away from zero: 1.333 gives 1333.
        status = w.setOWinAspectRatioCenterBased(static_cast<unsigned int>(std::lround(value.toDouble() * 1000.0)));
    } else if (m_eBinding == OutputMask && knob >= 0 && knob <= 3) {
        // The order matches the setters chosen below and the mask entries of UOCWindowProperty.
        // Mask edges are floats, so they are read from the value itself and not from the integer
        // above.
        const char* const names[] = {"Mask Top", "Mask Bottom", "Mask Left", "Mask Right"};
        const float edge = value.toFloat();
        failure += QLatin1String(names[knob]);
        status = knob == 0   ? w.setDVEMaskTop(edge)
                 : knob == 1 ? w.setDVEMaskBottom(edge)
                 : knob == 2 ? w.setDVEMaskLeft(edge)
                             : w.setDVEMaskRight(edge);
    }
    if (status == 0)
        sendWindowPropertyMessage(&w, device, prop::UOCW_Window);
    else
        qDebug() << failure;
}

// The button's value, 0 to 2, picks the direction of the fill. The cached window is changed first
// and then sent whole.
void SystemAuxUOCScreen::onQuickFillButtonClicked(bool) {
    auto* button = qobject_cast<TouchButton*>(sender());
    CardUOCChannelInfo* output = button != nullptr ? record() : nullptr;
    if (output == nullptr)
        return;
    // Unlike the knob setters, any answer from 0 up counts as success. Of the negative answers,
    // the scaler limit alone gets a message; the others end silently.
    const int answer = output->window.fill(button->value().toInt());
    if (answer >= 0) {
        const QString device = knobDevice();
        if (!device.isEmpty())
            sendWindowPropertyMessage(&output->window, device, prop::UOCW_Window);
    } else if (answer == kUOCScalerLimitExceeded) {
        putUpMessage(QStringLiteral("Unable to scale the image any larger"), QStringLiteral("Scaler Limit Exceeded"),
                     eSeverityCaution, true);
    }
}

// The ratio comes from the button's value: the 5:4 button carries 1250, passes the range test and
// is handed on in thousandths.
void SystemAuxUOCScreen::onMaskPresetButtonClicked(bool) {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button == nullptr)
        return;
    const int ratio = button->value().toInt();
    if (ratio < kUOCMaskPresetMin || ratio > kUOCMaskPresetMax)
        return;
    CardUOCChannelInfo* output = record();
    if (output == nullptr)
        return;
    // Its answer is not looked at: the window goes out even when the mask stays as it was.
    output->window.doAspectRatioBasedMask(static_cast<unsigned int>(ratio));
    const QString device = knobDevice();
    if (!device.isEmpty())
        sendWindowPropertyMessage(&output->window, device, prop::UOCW_Window);
}

// Compares the window before and after the movement, so a stick at rest, or a window already at
// its limit, causes no traffic to the frame.
void SystemAuxUOCScreen::slotJoystickEvent(int iXValue, int iYValue, int iZValue) {
    int x = iXValue, y = iYValue, z = iZValue;
    // The three values are adjusted in place, with a flag that is true for the source window. The
    // processing below must use these copies, not the arguments.
    preProcessJoystickValue(&x, &y, &z, m_eBinding == SourceWindowSizePos);
    CardUOCChannelInfo* output = record();
    // Joystick events are acted on by the page that is the active menu screen, so a page in the
    // background leaves its output alone.
    if (output == nullptr || _activeMenuScreen != this)
        return;
    CMaskWrapperScaled& w = output->window;
    CRectangle owin, iwin, uncropped;
    // All three rectangles are needed for the comparison at the end. If one can't be read, the
    // event is dropped before anything has moved.
    if (w.getOWin(&owin) < 0 || w.getIWin(&iwin) < 0 || w.getUncroppedOWin(&uncropped) < 0)
        return;
    const float top = w.getDVEMaskTop(), bottom = w.getDVEMaskBottom(), left = w.getDVEMaskLeft(),
                right = w.getDVEMaskRight();
    if (m_eBinding == OutputWindowSizePos)
        processSizePosJoystick(&w, x, y, z);
    else if (m_eBinding == SourceWindowSizePos)
        processPanZoomJoystick(&w, x, y, z);
    else if (m_eBinding == OutputMask)
        w.processMaskJoystick(x, y, z);
    else
        return;
    // A movement can touch the windows or just the mask, so both are compared with the values
    // saved above; either difference sends the whole window.
    if (w.hasWindowChanged(owin, iwin, uncropped) || w.hasDVEMaskChanged(top, bottom, left, right))
        sendWindowPropertyMessage(&w, knobDevice(), prop::UOCW_Window);
}

void SystemAuxUOCScreen::updateAllWindowProperties() {
    CardUOCChannelInfo* output = record();
    // A window record that is not initialised yet holds nothing worth showing, so the knobs keep
    // their present values and limits.
    if (output == nullptr || !output->window.isInitialised())
        return;
    updateMaskProperties(output);
    updateOwinandIwinProperties(output);
    updateOwinAspectRatio();
}

// Copies the four mask edges and their limits from the cached window into the knob properties. The
// limits are read again each time, not just once, so they follow whatever the record reports.
void SystemAuxUOCScreen::updateMaskProperties(CardUOCChannelInfo* output) {
    if (output == nullptr || !output->window.isInitialised())
        return;
    CMaskWrapperScaled& w = output->window;
    QList<Property*>& p = m_listWindowProperties;
    const auto f = [](float v) { return QVariant(v); };
    p.at(kUOCMaskTop)->setValue(f(w.getDVEMaskTop()));
    p.at(kUOCMaskRight)->setValue(f(w.getDVEMaskRight()));
    p.at(kUOCMaskBottom)->setValue(f(w.getDVEMaskBottom()));
    p.at(kUOCMaskLeft)->setValue(f(w.getDVEMaskLeft()));
    p.at(kUOCMaskTop)->setLimits(f(w.getDVEMaskTopMin()), f(w.getDVEMaskTopMax()));
    p.at(kUOCMaskRight)->setLimits(f(w.getDVEMaskRightMin()), f(w.getDVEMaskRightMax()));
    p.at(kUOCMaskBottom)->setLimits(f(w.getDVEMaskBottomMin()), f(w.getDVEMaskBottomMax()));
    p.at(kUOCMaskLeft)->setLimits(f(w.getDVEMaskLeftMin()), f(w.getDVEMaskLeftMax()));
}

// Runs the same steps for the output and the source window. A failed read is logged and skips just
// the part that depends on it, so one window's failure doesn't stop the other.
void SystemAuxUOCScreen::updateOwinandIwinProperties(CardUOCChannelInfo* output) {
    if (output == nullptr || !output->window.isInitialised())
        return;
    CMaskWrapperScaled& w = output->window;
    QList<Property*>& p = m_listWindowProperties;
    // The output window (first) and the input window: sizes unsigned, positions signed.
    struct UOCWindowSide {
        int first; // property of the H size; V size, H pos and V pos follow
        const char* rectFailure;
        const char* sizeFailure;
        const char* posFailure;
    };
    // The first index selects the block of properties: 0 for the output window, and 4 for the
    // source window, whose positions are then 6 and 7.
    const UOCWindowSide sides[] = {
        {kUOCSizeHSize, "Failed getting center-based Owin rectangle", "Failed getting Owin size max min limits",
         "Failed getting Owin Position max min limits"},
        {kUOCPanHSize, "Failed getting center-based Iwin rectangle", "Failed getting Iwin size max min limits",
         "Failed getting Iwin Position max min limits"},
    };
    for (const UOCWindowSide& side : sides) {
        const bool out = side.first == kUOCSizeHSize;
        CRectangle rect;
        if ((out ? w.getOWinCenterBased(&rect) : w.getIWinCenterBased(&rect)) != 0) {
            qDebug() << side.rectFailure;
            // Without the rectangle neither values nor limits of this window are touched, and the
            // loop goes on with the next one.
            continue;
        }
        p.at(side.first)->setValue(static_cast<unsigned int>(rect.getHSize()));
        p.at(side.first + 1)->setValue(static_cast<unsigned int>(rect.getVSize()));
        p.at(side.first + 2)->setValue(static_cast<int>(rect.getHPos()));
        p.at(side.first + 3)->setValue(static_cast<int>(rect.getVPos()));
        unsigned int hMin = 0, hMax = 0, vMin = 0, vMax = 0;
        // If this fails, the size knobs keep their earlier limits although their values are
        // already new; the positions are still handled below.
        if ((out ? w.getOWinSizeLimitCenterBased(&hMin, &hMax, &vMin, &vMax)
                 : w.getIWinSizeLimitCenterBased(&hMin, &hMax, &vMin, &vMax)) != 0) {
            qDebug() << side.sizeFailure;
        } else {
            p.at(side.first)->setLimits(hMin, hMax);
            p.at(side.first + 1)->setLimits(vMin, vMax);
        }
        int hPosMin = 0, hPosMax = 0, vPosMin = 0, vPosMax = 0;
        if ((out ? w.getOWinPosLimitCenterBased(&hPosMin, &hPosMax, &vPosMin, &vPosMax)
                 : w.getIWinPosLimitCenterBased(&hPosMin, &hPosMax, &vPosMin, &vPosMax)) != 0) {
            qDebug() << side.posFailure;
        } else {
            p.at(side.first + 2)->setLimits(hPosMin, hPosMax);
            p.at(side.first + 3)->setLimits(vPosMin, vPosMax);
        }
        // The custom aspect knob belongs to the output window. Its record holds thousandths, so
        // 1333 is shown as 1.333, the reverse of the conversion in
        // sendWindowTypeKnobChangeMessage.
        if (!out)
            continue;
        unsigned int ratio = 0;
        if (w.getOWinAspectRatio(&ratio) != 0)
            qDebug() << "Failed getting  Owin aspect ratio";
        else
            p.at(kUOCCustomAspect)->setValue(static_cast<float>(ratio) / 1000.0F);
    }
}

// Works out which aspect ratio member the tool bar shows. The custom flag wins over the measured
// ratio, so a custom window that happens to be 1333 still shows as custom. Member 0 is also the
// result when a read fails.
void SystemAuxUOCScreen::updateOwinAspectRatio() {
    CardUOCChannelInfo* output = record();
    if (output == nullptr)
        return;
    CMaskWrapperScaled& w = output->window;
    bool custom = false;
    w.getOWinAspectRatioCustomFlag(&custom);
    int member = 0;
    if (!custom) {
        CRectangle rect;
        const int status = w.getOWinCenterBased(&rect);
        unsigned int ratio = 0;
        if (status != 0) {
            qDebug().noquote() << QStringLiteral("&&&&& error getOWinCenterBased ") + QString::number(status);
        } else if (w.getOWinAspectRatio(&ratio) == 0) {
            member = getEnumValueForAspectRatio(static_cast<int>(ratio)).toInt();
        }
    }
    // An unchanged member ends here, so repeated window reports don't write to the tool bar or the
    // advanced page again.
    if (m_evAspectRatio.value() == member)
        return;
    m_evAspectRatio = EnumValue(QStringLiteral("AspectRatio"), member);
    // The aspect button is written while the sizing sub menu is up. In the other sub menus just
    // the member is stored, and updateHToolBarShown puts it on the button later.
    if (m_iCurrentSubMenu == SubMenuSizingScaling)
        if (TouchButton* button = toolBarButton(ToolBarAspectRatio))
            button->setValue(QVariant(m_evAspectRatio));
    if (m_pAdvancedScreen != nullptr)
        m_pAdvancedScreen->setAspectRatio(m_evAspectRatio);
}

// Closes the loop begun by the senders above: they send this same property, and its report
// refreshes mask, windows and aspect ratio together.
void SystemAuxUOCScreen::handleValueChangedWindowProperties(const QString& property) {
    if (property == QLatin1String(prop::UOCW_Window))
        updateAllWindowProperties();
}

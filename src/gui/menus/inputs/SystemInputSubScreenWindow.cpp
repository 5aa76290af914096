// The connector sub-screen's universal window: size and position, pan and zoom, mask and custom-aspect knobs, the
// "Aspect Ratio" value, the window resets, the aspect lock and the joystick. Every change is made in the cache's
// wrapper and, when the wrapper took it, the whole window goes to the frame as one message.
#include "foundation/PropertyNames.h"
#include "foundation/SBCDataInterface.h"
#include "gui/controls/CRectangle.h"
#include "gui/controls/CardInputInfo.h"
#include "gui/controls/KnobsToolBar.h"
#include "gui/kit/Colors.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/Padlock.h"
#include "gui/kit/ToolBox.h"
#include "gui/kit/TouchButton.h"
#include "gui/kit/Utils.h"
#include "gui/menus/dve/LinkManager.h"
#include "gui/menus/inputs/SystemInputSubScreen.h"
#include "model/WindowGeometry.h"

#include <QDebug>
#include <QFrame>
#include <QStringList>

namespace {

// The aspect lock is a square of this many pixels. The upright bars in doLayoutAspectLock leave a
// gap of the same height, so the two have to change together.
constexpr int kInputSubLockSize = 62;
constexpr int kInputSubLockLeftGap = 68, kInputSubLockTopGap = 56;
// onHorizToolBarValueChanged ignores a value from a button that carries another tag.
constexpr int kInputSubAspectRatioTag = 2;

// The mask edges of a native crop are whole lines and pixels; a universal one keeps reals.
int inputSubSetMaskEdge(CMaskWrapperUIC* wrapper, int knob, const QVariant& value) {
    // Knobs 0 to 3 are top, bottom, left and right here, in the native overload and in the name
    // table. A knob outside that range touches nothing and is answered as refused.
    const auto edge = static_cast<float>(value.toDouble());
    switch (knob) {
    case 0:
        return wrapper->setDVEMaskTop(edge);
    case 1:
        return wrapper->setDVEMaskBottom(edge);
    case 2:
        return wrapper->setDVEMaskLeft(edge);
    case 3:
        return wrapper->setDVEMaskRight(edge);
    default:
        return kGeomRefused;
    }
}
int inputSubSetMaskEdge(CMaskWrapperNIC* wrapper, int knob, const QVariant& value) {
    const auto edge = static_cast<unsigned int>(value.toInt());
    switch (knob) {
    case 0:
        return wrapper->setTop(edge);
    case 1:
        return wrapper->setBottom(edge);
    case 2:
        return wrapper->setLeft(edge);
    case 3:
        return wrapper->setRight(edge);
    default:
        return kGeomRefused;
    }
}
// Indexed by knob number, so the order has to follow the cases of both inputSubSetMaskEdge
// overloads.
const char* const kInputSubMaskEdgeNames[] = {"Mask Top", "Mask Bottom", "Mask Left", "Mask Right"};

// The type of the wrapper pointer selects the overload at compile time, which lets both crop kinds
// share one null check and one log line. The result is handed back unchanged, with 0 meaning the
// edge was taken.
template <class Wrapper> int inputSubChangeMaskEdge(int knob, const QVariant& value, Wrapper* wrapper) {
    if (wrapper == nullptr)
        return kGeomRefused;
    const int result = inputSubSetMaskEdge(wrapper, knob, value);
    if (result != 0)
        qDebug().noquote() << "Failed setting " +
                                  QString::fromLatin1(knob >= 0 && knob < 4 ? kInputSubMaskEdgeNames[knob] : "");
    return result;
}

} // namespace

int processKnobChangeMask(int knob, QVariant value, CMaskWrapperUIC* wrapper) {
    return inputSubChangeMaskEdge(knob, value, wrapper);
}
int processKnobChangeMask(int knob, QVariant value, CMaskWrapperNIC* wrapper) {
    return inputSubChangeMaskEdge(knob, value, wrapper);
}

namespace {

// One window's four setters for the size and position page and the pan and zoom page.
struct InputSubWindowOps {
    // Sizes are unsigned and take the aspect lock flag. Positions are signed and take no flag,
    // since moving a window leaves its shape alone.
    int (CMaskWrapperScaled::*hSize)(unsigned int, bool);
    int (CMaskWrapperScaled::*vSize)(unsigned int, bool);
    int (CMaskWrapperScaled::*hPos)(int);
    int (CMaskWrapperScaled::*vPos)(int);
    const char* names[4];
};
// The size and position page drives the output window. The names are listed in knob order, 0 to 3,
// because the failure log indexes them by knob.
const InputSubWindowOps kInputSubOutputWindowOps = {&CMaskWrapperScaled::setOWinHSizeCenterBased,
                                                    &CMaskWrapperScaled::setOWinVSizeCenterBased,
                                                    &CMaskWrapperScaled::setOWinHPosCenterBased,
                                                    &CMaskWrapperScaled::setOWinVPosCenterBased,
                                                    {"OWin H Size", "OWin V Size", "OWin H Pos", "OWin V Pos"}};
// The pan and zoom page drives the input window through the same knob order: 0 and 1 change its
// size, 2 and 3 its position.
const InputSubWindowOps kInputSubInputWindowOps = {&CMaskWrapperScaled::setIWinHSizeCenterBased,
                                                   &CMaskWrapperScaled::setIWinVSizeCenterBased,
                                                   &CMaskWrapperScaled::setIWinHPosCenterBased,
                                                   &CMaskWrapperScaled::setIWinVPosCenterBased,
                                                   {"IWin H Size", "IWin V Size", "IWin H Pos", "IWin V Pos"}};

// Calls the setter of the given table through its member pointer. With the output table, knob 0 at
// 640 with the lock on becomes setOWinHSizeCenterBased(640, true), while knob 2 at -120 becomes
// setOWinHPosCenterBased(-120) and the lock is dropped.
int inputSubApplyWindowKnob(const InputSubWindowOps& ops, CMaskWrapperScaled* wrapper, int knob, int value, bool lock) {
    switch (knob) {
    case 0:
        return (wrapper->*ops.hSize)(static_cast<unsigned int>(value), lock);
    case 1:
        return (wrapper->*ops.vSize)(static_cast<unsigned int>(value), lock);
    case 2:
        return (wrapper->*ops.hPos)(value);
    case 3:
        return (wrapper->*ops.vPos)(value);
    default:
        return kGeomRefused;
    }
}

} // namespace

// The record is looked up again on each call from the slot, connector and type now selected, so a
// change of selection is followed at once. The result is null when there is no data interface, and
// callers have to test for it.
CardConnectorInfoUIC* SystemInputSubScreen::GetInputConnectorUIC() const {
    ISBCDataInterface* data = GetDUZData();
    return data ? data->getInputConnectorPointerUIC(static_cast<SlotNumber>(m_iSlot),
                                                    static_cast<unsigned char>(m_iConnector),
                                                    static_cast<tag_eConnectorType>(m_iConnectorType))
                : nullptr;
}

// Points into the connector record itself, not at a copy: a setter called through it changes that
// record, and the pointer lasts no longer than the record does.
CMaskWrapperUIC* SystemInputSubScreen::GetMaskWrapperUIC() const {
    CardConnectorInfoUIC* record = GetInputConnectorUIC();
    return record ? &record->maskWrapper : nullptr;
}

// Has to run before setStateKnobModifierButtons is given a window page, because that method uses
// the lock button without testing it. The layout and visibility methods do accept a missing
// button.
void SystemInputSubScreen::createAspectLock() {
    // Both window pages start locked: a size change keeps the window's shape until the operator unlocks it.
    m_mapAspectLock.insert(KnobsSizePosition, true);
    m_mapAspectLock.insert(KnobsPanZoom, true);
    m_imgLockClosed = Padlock::aspectLockPicture(true);
    m_imgLockOpened = Padlock::aspectLockPicture(false);
    m_pAspectLockButton = Utils::createAspectLockImageBtn(1, this);
    // An auto-exclusive button cannot be released by clicking it again and is released when a
    // sibling is checked. The lock has to toggle on its own.
    m_pAspectLockButton->setAutoExclusive(false);
    m_pAspectLockButton->resize(kInputSubLockSize, kInputSubLockSize);
    m_pAspectLockButton->setBackImage(m_imgLockClosed);
    m_pAspectLockButton->hide();
    connect(m_pAspectLockButton, &TouchButton::clicked, this, &SystemInputSubScreen::onKnobModifierButtonClicked);
    // These are the four bars of the bracket, owned by this widget as their parent. The count has
    // to match the rectangles in doLayoutAspectLock, which are indexed in step with this list.
    for (int i = 0; i < 4; ++i) {
        auto* line = new QFrame(this);
        // Without auto-fill the background colour would not be painted and the bar would not show.
        line->setAutoFillBackground(true);
        Utils::setWidgetBackColor(line, Colors::white);
        line->hide();
        m_pLockLines.append(line);
    }
}

void SystemInputSubScreen::doLayoutAspectLock() {
    KnobsToolBar* knobs = knobsToolbar();
    if (knobs == nullptr || m_pAspectLockButton == nullptr)
        return;
    // The lock sits to the left of the knobs bar, so this has to run again whenever that bar
    // moves. With the bar at x 200 and y 38, the lock goes to x 132 and y 94.
    const int left = knobs->x() - kInputSubLockLeftGap;
    // The upright bars run from y 68 to 94 and from 156 to 172. The gap between them is 62 high,
    // which the lock fills exactly when the knobs bar is at y 38.
    m_pAspectLockButton->move(left, knobs->y() + kInputSubLockTopGap);
    // A bracket from the lock to the two size knobs it links.
    const QRect lines[] = {
        {left + 40, 68, 25, 2}, {left + 40, 68, 2, 26}, {left + 40, 172, 25, 2}, {left + 40, 156, 2, 16}};
    for (int i = 0; i < m_pLockLines.size(); ++i)
        m_pLockLines.at(i)->setGeometry(lines[i]);
}

void SystemInputSubScreen::setStateAspectLockBtnVisible(bool visible) {
    if (m_pAspectLockButton == nullptr)
        return;
    if (m_pAspectLockButton->isVisible() != visible)
        m_pAspectLockButton->setVisible(visible);
    for (QFrame* line : m_pLockLines)
        if (line->isVisible() != visible)
            line->setVisible(visible);
    // Raising puts the lock and its bracket above sibling widgets that would otherwise cover them.
    // The bars are raised last and so end up above the lock.
    if (visible) {
        m_pAspectLockButton->raise();
        for (QFrame* line : m_pLockLines)
            line->raise();
    }
}

// Works out two flags from the page and applies them at the end, so a page that needs neither
// button also hides what the previous page had shown.
void SystemInputSubScreen::setStateKnobModifierButtons(KnobsBarBinding binding) {
    bool reset = false;
    bool lock = false;
    switch (binding) {
    case KnobsSizePosition:
    case KnobsPanZoom: {
        // Each window page has its own lock state, and a page with no entry reads as unlocked.
        const bool locked = m_mapAspectLock.value(binding, false);
        const QImage& picture = locked ? m_imgLockClosed : m_imgLockOpened;
        // The images are compared so that the button is given a new picture and repainted just
        // when the state differs from what it shows.
        if (m_pAspectLockButton->backImage() != picture) {
            m_pAspectLockButton->setBackImage(picture);
            m_pAspectLockButton->update();
        }
        m_pAspectLockButton->setChecked(locked, true);
        lock = true;
        reset = true;
        break;
    }
    case KnobsBrightContrastGamma:
    case KnobsRGBBright:
    case KnobsRGBContrast:
    case KnobsHueSat:
        reset = true;
        break;
    // The mask reset is not offered for a native input, as resetWindowPage works on the universal
    // wrapper.
    case KnobsMask:
        reset = m_eModuleType != MODULE_NATIVE_INPUT;
        break;
    default:
        break;
    }
    setStateAspectLockBtnVisible(lock);
    m_pKnobModifierButton->setVisible(reset);
    if (reset)
        m_pKnobModifierButton->raise();
}

void SystemInputSubScreen::selectKnobsPage(KnobsBarBinding binding) {
    // The page is stored before either bar is set up, the same order as in the other methods here
    // that switch pages.
    m_eKnobsBarBinding = binding;
    setUpHorizontalToolBar();
    setUpKnobsToolBar();
}

void SystemInputSubScreen::sendUICWindowMessage(CMaskWrapperUIC* wrapper, const QString& device) {
    LinkManager::SendWindowPropertyMessage(wrapper, device, QString::fromLatin1(prop::INC_UIC_Window));
}

void SystemInputSubScreen::sendKnobChangeSizePos(int knob, const QVariant& value) {
    // A module that is not universal gets a null wrapper here, so the one test below covers a
    // wrong module, a missing record and a knob event that arrives after the page has changed.
    CMaskWrapperUIC* wrapper = m_eModuleType == MODULE_UNIVERSAL_INPUT ? GetMaskWrapperUIC() : nullptr;
    if (wrapper == nullptr || m_eKnobsBarBinding != KnobsSizePosition)
        return;
    // A page missing from the map counts as unlocked, and is entered so.
    const bool lock = m_mapAspectLock.value(KnobsSizePosition, false);
    m_mapAspectLock.insert(KnobsSizePosition, lock);
    // A result of 0 means the wrapper took the value. After a refusal nothing is sent and the
    // failure is just logged.
    if (inputSubApplyWindowKnob(kInputSubOutputWindowOps, wrapper, knob, value.toInt(), lock) == 0)
        sendUICWindowMessage(wrapper, m_strDevice);
    else
        qDebug().noquote() << "Failed setting " + QString::fromLatin1(knob >= 0 && knob < 4
                                                                          ? kInputSubOutputWindowOps.names[knob]
                                                                          : "");
}

void SystemInputSubScreen::sendKnobChangePanZoom(int knob, const QVariant& value) {
    CMaskWrapperUIC* wrapper = m_eModuleType == MODULE_UNIVERSAL_INPUT ? GetMaskWrapperUIC() : nullptr;
    if (wrapper == nullptr || m_eKnobsBarBinding != KnobsPanZoom)
        return;
    // This is the lock of the pan and zoom page, independent of the one for size and position:
    // unlocking one page leaves the other locked.
    const bool lock = m_mapAspectLock.value(KnobsPanZoom, false);
    m_mapAspectLock.insert(KnobsPanZoom, lock);
    if (inputSubApplyWindowKnob(kInputSubInputWindowOps, wrapper, knob, value.toInt(), lock) == 0)
        sendUICWindowMessage(wrapper, m_strDevice);
    else
        qDebug().noquote() << "Failed setting " +
                                  QString::fromLatin1(knob >= 0 && knob < 4 ? kInputSubInputWindowOps.names[knob] : "");
}

void SystemInputSubScreen::sendKnobChangeMask(int knob, const QVariant& value) {
    if (m_eKnobsBarBinding != KnobsMask)
        return;
    // The return type of each getter picks the overload. A missing wrapper needs no test here,
    // because the shared helper refuses a null pointer and the result is then not 0.
    const int result = m_eModuleType == MODULE_NATIVE_INPUT ? processKnobChangeMask(knob, value, GetMaskWrapperNIC())
                                                            : processKnobChangeMask(knob, value, GetMaskWrapperUIC());
    if (result == 0)
        processMaskPropertiesChanges();
}

void SystemInputSubScreen::sendKnobChangeCustomAspect(const QVariant& value) {
    CMaskWrapperUIC* wrapper = m_eModuleType == MODULE_UNIVERSAL_INPUT ? GetMaskWrapperUIC() : nullptr;
    if (wrapper == nullptr)
        return;
    // The wrapper takes the ratio in thousandths, so a knob value of 1.778 is sent as 1778.
    const double thousandths = value.toDouble() * 1000.0;
    // The cast cuts off the fraction, so a half is added first. A product that floating point
    // leaves just below 1778 would otherwise become 1777.
    const int ratio = static_cast<int>(thousandths >= 0 ? thousandths + 0.5 : thousandths - 0.5);
    const int result = wrapper->setOWinAspectRatioCenterBased(static_cast<unsigned int>(ratio));
    if (result == 0)
        sendUICWindowMessage(wrapper, m_strDevice);
    else
        qDebug().noquote() << "sendKnobChangeCustomAspect, setOWinAspectRatioCenterBased failed: error " +
                                  QString::number(result);
}

void SystemInputSubScreen::resetWindowPage() {
    CMaskWrapperUIC* wrapper = GetMaskWrapperUIC();
    if (wrapper == nullptr || !wrapper->isInitialised())
        return;
    // Starting as refused means that a page with no window reset falls through without sending
    // anything.
    int result = kGeomRefused;
    if (m_eKnobsBarBinding == KnobsSizePosition)
        result = wrapper->resetDVE_OWin();
    else if (m_eKnobsBarBinding == KnobsPanZoom)
        result = wrapper->resetDVE_IWin();
    else if (m_eKnobsBarBinding == KnobsMask)
        result = wrapper->resetDVEMask();
    if (result == 0 && m_eModuleType == MODULE_UNIVERSAL_INPUT)
        sendUICWindowMessage(wrapper, m_strDevice);
}

void SystemInputSubScreen::onHorizToolBarValueChanged(QVariant value) {
    // sender() is set just while a signal is being delivered, so calling this slot directly does
    // nothing.
    auto* button = qobject_cast<TouchButton*>(sender());
    CMaskWrapperUIC* wrapper = m_eModuleType == MODULE_UNIVERSAL_INPUT ? GetMaskWrapperUIC() : nullptr;
    if (wrapper == nullptr || button == nullptr || button->tag().toInt() != kInputSubAspectRatioTag ||
        !EnumValue::isValid(value))
        return;
    const EnumValue chosen(value.toStringList());
    // Member 0 is the custom choice. It sets the custom flag and refreshes the table and both
    // bars, but the window keeps its shape and no message goes out. The shape changes later, when
    // sendKnobChangeCustomAspect gets a value.
    if (chosen.value() == 0) {
        wrapper->setOWinAspectRatioCustomFlag(true);
        m_evAspectRatio = chosen;
        updateTable();
        setUpHorizontalToolBar();
        setUpKnobsToolBar();
        return;
    }
    if (m_eKnobsBarBinding != KnobsSizePosition && m_eKnobsBarBinding != KnobsCustomAspect)
        return;
    // A window that cannot be read leaves the ratio at 0, which matches no listed member.
    unsigned int ratio = 0;
    wrapper->getOWinAspectRatio(&ratio);
    // The window already has the chosen ratio, so there is nothing to send. Clearing the custom
    // flag and going back to the size and position page is enough, which also closes the custom
    // aspect page if it was open.
    if (getEnumValueForAspectRatio(static_cast<int>(ratio)).toInt() == chosen.value()) {
        wrapper->setOWinAspectRatioCustomFlag(false);
        m_eKnobsBarBinding = KnobsSizePosition;
        m_evAspectRatio = chosen;
        updateTable();
        setUpHorizontalToolBar();
        setUpKnobsToolBar();
        return;
    }
    // The window goes out whatever the wrapper answered: the frame's echo puts the page back on the real ratio.
    if (processSizePosAspectRatio(wrapper, chosen))
        sendUICWindowMessage(wrapper, m_strDevice);
}

void SystemInputSubScreen::slotJoystickEvent(int x, int y, int z) {
    if (m_eModuleType == MODULE_NATIVE_INPUT)
        return;
    // The three axis values are adjusted in place before use, with a flag telling whether the pan
    // and zoom page is showing.
    preProcessJoystickValue(&x, &y, &z, m_eKnobsBarBinding == KnobsPanZoom);
    CMaskWrapperUIC* wrapper = GetMaskWrapperUIC();
    if (wrapper == nullptr || _activeMenuScreen != this)
        return;
    // The windows and the mask edges are recorded before the joystick acts, as the test at the end
    // compares against them. If one of the windows cannot be read there is nothing to compare
    // with, so the event is dropped before anything moves.
    CRectangle output, input, uncropped;
    if (wrapper->getOWin(&output) != 0 || wrapper->getIWin(&input) != 0 || wrapper->getUncroppedOWin(&uncropped) != 0)
        return;
    const float top = wrapper->getRawDVEMaskTop(), bottom = wrapper->getRawDVEMaskBottom(),
                left = wrapper->getRawDVEMaskLeft(), right = wrapper->getRawDVEMaskRight();
    switch (m_eKnobsBarBinding) {
    case KnobsPanZoom:
        processPanZoomJoystick(wrapper, x, y, z);
        break;
    case KnobsMask:
        wrapper->processMaskJoystick(x, y, z);
        break;
    case KnobsSizePosition:
        processSizePosJoystick(wrapper, x, y, z);
        break;
    default:
        return;
    }
    // The stick handlers' answers are not used. Comparing with the recorded state decides instead,
    // so an event that moved neither a window nor the mask sends no message.
    if (wrapper->hasWindowChanged(output, input, uncropped) || wrapper->hasDVEMaskChanged(top, bottom, left, right))
        sendUICWindowMessage(wrapper, m_strDevice);
}

void SystemInputSubScreen::setFlickerVisibleState() {
    // The flicker filter only acts on an interlaced output; the page of a filter that cannot act is let go.
    ISBCDataInterface* data = GetDUZData();
    // A missing data interface or output format counts as not interlaced, which hides the button
    // and closes the page.
    const bool interlaced =
        data != nullptr && data->getOutputFormat() != nullptr && data->getOutputFormat()->IsInterlacedOrPsF();
    // This is a position in the process box's button list, so the box needs at least two buttons
    // and their order matters.
    constexpr int kFlickerButton = 1;
    if (m_pProcessBox != nullptr)
        m_pProcessBox->buttons().at(kFlickerButton)->setVisible(interlaced);
    // Other pages stay open when the output format changes. For the flicker page the button is
    // released and the page set to off before the knobs bar is set up again, so the bar does not
    // keep knobs for a hidden button.
    if (m_eKnobsBarBinding == KnobsFlicker && !interlaced) {
        if (m_pProcessBox != nullptr)
            m_pProcessBox->buttons().at(kFlickerButton)->setChecked(false, true);
        m_eKnobsBarBinding = KnobsOff;
        setUpKnobsToolBar();
    }
}

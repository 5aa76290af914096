/*
 * Edits eight multiviewer colours with three HSL knobs, a colour wheel and a reset button. Slots
 * are numbered from 1 while the arrays behind them start at 0, and m_iCurrentSlot says which slot
 * the controls act on. Changes by the user leave through sendColorMessage as Y, Cb and Cr levels.
 * Reports come in through slotFrameValueChanged or updateColorBuckets, meet in updateColors, and
 * reach the box, wheel and knobs through takeColor. The last levels reported are kept for each
 * slot so that takeControllerState can restore them.
 */
#include "gui/menus/multiviewer/SystemMVRColorScreen.h"

#include "foundation/ColorConversions.h"
#include "foundation/CtrlBusElement.h"
#include "foundation/Property.h"
#include "foundation/PropertyNames.h"
#include "foundation/SBCDataInterface.h"
#include "gui/controls/HorizontalToolBar.h"
#include "gui/controls/KnobsToolBar.h"
#include "gui/kit/Colors.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/color/ColorPickerWheel.h"
#include "gui/shell/MenuTable.h"
#include "gui/shell/TouchScreenWindow.h"

#include <QDebug>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QStringList>

namespace {

// One colour slot: its tool-bar label, the property and device its colour travels with, and its default.
struct MvrColorSlot {
    const char* label;
    const char* property;
    // Tells apart slots that share a property: the four UMD colours all use prop::ColorBucket and
    // differ only in the device, "4" to "7".
    const char* device;
    // Used by the reset button alone; before any report a slot shows mid grey instead.
    QRgb reset;
};
// Slot n is row n - 1. The UMD rows have to stay at slots 4 to 7, because updateColorBuckets
// passes the bucket number on as the slot number.
const MvrColorSlot kMvrColorSlots[SystemMVRColorScreen::kSlots] = {
    {"BG\nColor", prop::MVRC_Background, "", qRgb(127, 127, 127)},
    {"Clock\nBG\nColor", prop::MVRC_ClockBackground, "", qRgb(0, 0, 0)},
    {"Border\nColor", prop::MVRC_BorderColor, "", qRgb(0, 0, 0)},
    {"UMD\nColor\n1", prop::ColorBucket, "4", qRgb(50, 50, 50)},
    {"UMD\nColor\n2", prop::ColorBucket, "5", qRgb(50, 50, 50)},
    {"UMD\nColor\n3", prop::ColorBucket, "6", qRgb(50, 50, 50)},
    {"UMD\nColor\n4", prop::ColorBucket, "7", qRgb(50, 50, 50)},
    {"Wide-\nscreen\nMarker", prop::MVRC_WSMarker, "", qRgb(0, 127, 0)},
};
// The colour buckets of the UMD colours: slot = bucket.
constexpr int kMvrColorFirstBucket = 4;
constexpr int kMvrColorLastBucket = 7;

struct MvrColorKnob {
    const char* name;
    int maximum;
};
// Hue, saturation and luma keep this order throughout: knob number, place in a slot's property
// list, and arguments to the conversions.
const MvrColorKnob kMvrColorKnobs[] = {{"Hue", 360}, {"Sat", 100}, {"Luma", 100}};
constexpr int kMvrColorKnobStart = 50;

MenuScreen::ButtonData mvrColorSlotButton(const char* text) {
    return {TouchButton::Click,
            true,
            false,
            true,
            true,
            true,
            QVariant(),
            text,
            Colors::empty,
            Colors::empty,
            Colors::functionButtonColor,
            Colors::white};
}

// The blank first entry makes a button's index equal to its slot number, 1 to 8, and puts Back at
// 9.
MenuScreen::ButtonData kMvrColorToolBar[] = {
    {TouchButton::Click, false, false, false, false, false, QVariant(), "", Colors::empty, Colors::empty, Colors::empty,
     Colors::empty},
    mvrColorSlotButton(kMvrColorSlots[0].label),
    mvrColorSlotButton(kMvrColorSlots[1].label),
    mvrColorSlotButton(kMvrColorSlots[2].label),
    mvrColorSlotButton(kMvrColorSlots[3].label),
    mvrColorSlotButton(kMvrColorSlots[4].label),
    mvrColorSlotButton(kMvrColorSlots[5].label),
    mvrColorSlotButton(kMvrColorSlots[6].label),
    mvrColorSlotButton(kMvrColorSlots[7].label),
    {TouchButton::Click, true, false, false, false, false, QVariant(), "Back", Colors::empty, Colors::empty,
     Colors::subMenuButtonColor, Colors::white},
};

// Box i starts at 73 + 72 * i, so slot 1 is at 73 and slot 8 at 577; a width of 64 leaves 8 pixels
// between boxes.
constexpr int kMvrColorBoxX = 73, kMvrColorBoxStep = 72, kMvrColorBoxY = 423;
const QSize kMvrColorBoxSize(64, 20);
const QSize kMvrColorResetSize(68, 36);
constexpr int kMvrColorResetGap = 5;
constexpr int kMvrColorHiddenKnob = 3;

// The order Y, Cb, Cr separated by single spaces is the one slotFrameValueChanged splits when a
// report comes in.
QString mvrColorText(unsigned short y, unsigned short cb, unsigned short cr) {
    return QString::asprintf("%d %d %d", y, cb, cr);
}

} // namespace

SystemMVRColorScreen::SystemMVRColorScreen(QWidget* parent) : MenuScreen(parent) {
    // Matches the mid grey that createColorDisplays puts into the boxes, so box and stored colour
    // agree before the first report.
    m_storedColors.fill(Colors::midGray.rgb());
    firstShow = true;
    title = QString::fromLatin1(getMenuScreen(MENU_SYSTEM_MV_SELECT_COLORS));
    pagePrompt = QStringLiteral("Select the desired colors for the Multiviewer Display.");
    setObjectName(QStringLiteral("SystemMVRColorScreen"));
    createProperties();
    createControls();
}

SystemMVRColorScreen::~SystemMVRColorScreen() {
    delete m_pWheel;
    // The properties are made with plain new and held only in these lists as far as the page is
    // concerned, so they are deleted here, three for each slot.
    for (QList<Property*>& hsl : m_properties)
        qDeleteAll(hsl);
}

void SystemMVRColorScreen::createProperties() {
    // Every slot has three properties of its own, so moving to another slot does not lose the
    // values of the first. All start at 50; the upper limit is 360 for hue and 100 for the other
    // two.
    for (QList<Property*>& hsl : m_properties)
        for (const MvrColorKnob& knob : kMvrColorKnobs)
            hsl.append(new Property(knob.name, knob.name, QVariant(kMvrColorKnobStart), QVariant(0),
                                    QVariant(knob.maximum), QVariant(kMvrColorKnobStart)));
}

MenuScreen::ButtonData* SystemMVRColorScreen::getHorizToolBarData(int* size) {
    *size = static_cast<int>(std::size(kMvrColorToolBar));
    return kMvrColorToolBar;
}

void SystemMVRColorScreen::createControls() {
    hasKnobsToolbar = true;
    MenuScreen::createControls();
    // Loaded only to log a missing resource: the image is not handed to the wheel, which is
    // created either way.
    const QImage wheelImage(QStringLiteral(":/CommonImages/Resources/Small_Color_Wheel.png"));
    if (wheelImage.isNull())
        qDebug("color wheel load failed");
    m_pWheel = new ColorPickerWheel(this, 0, 0);

    m_pResetButton = newKnobResetButton();
    m_pResetButton->show();
    connect(m_pResetButton, &TouchButton::clicked, this, &SystemMVRColorScreen::onKnobModifierButtonClicked);

    createColorDisplays();
    // UMD colours arrive through this signal, since slotFrameValueChanged matches only slots
    // without a device.
    if (auto* window = qobject_cast<TouchScreenWindow*>(DUZUtilities::GetTouchScreenWindowObj())) {
        connect(window, &TouchScreenWindow::signalColorBucketChanged, this, &SystemMVRColorScreen::updateColorBuckets);
    }
    // Only the widescreen marker's button and box are hidden. Its slot stays in the arrays, so a
    // report for it is still handled.
    if (IsDalvex())
        if (TouchButton* marker = hToolBar()->buttons().value(kWidescreenMarkerSlot))
            marker->hide();
}

void SystemMVRColorScreen::createColorDisplays() {
    for (int i = 0; i < kSlots; ++i) {
        auto* box = new QLabel(this);
        box->setFrameShape(QFrame::Box);
        box->setAutoFillBackground(true);
        box->setGeometry(QRect(QPoint(kMvrColorBoxX + kMvrColorBoxStep * i, kMvrColorBoxY), kMvrColorBoxSize));
        // The box has to be stored before showInBox runs, because showInBox finds it through
        // m_boxes.
        m_boxes[static_cast<std::size_t>(i)] = box;
        showInBox(i + 1, Colors::midGray.rgb());
    }
    if (IsDalvex())
        m_boxes[kWidescreenMarkerSlot - 1]->hide();
}

void SystemMVRColorScreen::doLayout() {
    MenuScreen::doLayout();
    KnobsToolBar* knobs = knobsToolbar();
    if (knobs == nullptr || m_pResetButton == nullptr)
        return;
    // QRect's bottom() is the last row inside the rectangle, hence the + 1. Knobs at y 100 with a
    // height of 200 end at 299, so the button starts at 305.
    m_pResetButton->setGeometry(
        QRect(QPoint(knobs->x(), knobs->geometry().bottom() + 1 + kMvrColorResetGap), kMvrColorResetSize));
}

QLabel* SystemMVRColorScreen::colorBox(int slot) const {
    return validSlot(slot) ? m_boxes[static_cast<std::size_t>(slot - 1)] : nullptr;
}

// Answers the colour last set by takeColor or takeStartColor, not one merely tried on the box; a
// slot out of range gives 0.
QRgb SystemMVRColorScreen::storedColor(int slot) const {
    return validSlot(slot) ? m_storedColors[static_cast<std::size_t>(slot - 1)] : 0;
}

// The list is empty for an invalid slot, so callers check the slot before they index into it.
QList<int> SystemMVRColorScreen::slotHSL(int slot) const {
    QList<int> values;
    if (validSlot(slot))
        for (const Property* p : m_properties[static_cast<std::size_t>(slot - 1)])
            values.append(p->value().toInt());
    return values;
}

void SystemMVRColorScreen::showInBox(int slot, QRgb rgb) {
    QLabel* box = colorBox(slot);
    if (box == nullptr)
        return;
    // palette() gives the current palette, so the change is made on a copy and set back. The box
    // paints it because createColorDisplays turned on autoFillBackground.
    QPalette palette = box->palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(rgb));
    box->setPalette(palette);
}

void SystemMVRColorScreen::onShow() {
    MenuScreen::onShow();
    // Only the first show selects slot 1; later ones keep the slot that was chosen when the page
    // was left.
    if (firstShow) {
        if (TouchButton* first = hToolBar()->buttons().value(1)) {
            first->setChecked(true, true);
            m_iCurrentSlot = first->tag().toInt();
        }
        firstShow = false;
    }
    // The wheel is connected only while the page is shown. UniqueConnection keeps a second show
    // without a hide between from delivering each pick twice, and qOverload is needed because both
    // signals have the same name.
    connect(m_pWheel, qOverload<QRgb>(&ColorPicker::ColorPickerSelect), this,
            qOverload<QRgb>(&SystemMVRColorScreen::onColorPickerColorSelect), Qt::UniqueConnection);
    connect(m_pWheel, qOverload<unsigned char, QRgb>(&ColorPicker::ColorPickerSelect), this,
            qOverload<unsigned char, QRgb>(&SystemMVRColorScreen::onColorPickerColorSelect), Qt::UniqueConnection);
    // A colour has three values, so the fourth knob has nothing to control.
    if (KnobsToolBar* knobs = knobsToolbar())
        knobs->knobButton(kMvrColorHiddenKnob)->hide();
    setUpKnobsToolBar();
}

void SystemMVRColorScreen::onHide() {
    MenuScreen::onHide();
    disconnect(m_pWheel, qOverload<QRgb>(&ColorPicker::ColorPickerSelect), this,
               qOverload<QRgb>(&SystemMVRColorScreen::onColorPickerColorSelect));
    disconnect(m_pWheel, qOverload<unsigned char, QRgb>(&ColorPicker::ColorPickerSelect), this,
               qOverload<unsigned char, QRgb>(&SystemMVRColorScreen::onColorPickerColorSelect));
    // Told after the disconnects, so a colour signal sent during this call no longer reaches the
    // page.
    m_pWheel->hostHidden();
}

void SystemMVRColorScreen::onHorizToolBarClicked() {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button == nullptr)
        return;
    const int tag = button->tag().toInt();
    if (tag == kBackButton) {
        DUZUtilities::SetActiveScreen(QString::fromLatin1(getMenuScreen(MENU_SYSTEM_MULTIVIEWER)));
        return;
    }
    if (!validSlot(tag))
        return;
    // The buttons can be unchecked as well. That leaves no slot chosen: -1 fails validSlot, which
    // disables the knobs and stops sendColorMessage.
    if (button->isChecked()) {
        m_iCurrentSlot = tag;
        if (m_pWheel != nullptr) {
            m_pWheel->SetCurrentColor(storedColor(tag));
            m_pWheel->update();
        }
    } else {
        m_iCurrentSlot = -1;
    }
    setUpKnobsToolBar();
}

void SystemMVRColorScreen::setUpKnobsToolBar() {
    KnobsToolBar* knobs = knobsToolbar();
    // Reports can arrive while another page is active. The knobs are then left alone, and onShow
    // sets them up for this page.
    if (MenuScreen::_activeMenuScreen != this || knobs == nullptr)
        return;
    for (int k = 0; k < static_cast<int>(std::size(kMvrColorKnobs)); ++k) {
        TouchButton* knob = knobs->knobButton(k);
        if (!validSlot(m_iCurrentSlot)) {
            knob->setEnabled(false);
            knob->update();
            continue;
        }
        knob->setEnabled(true);
        knobs->setUpKnobsToolBarIndex(static_cast<unsigned>(k), properties(m_iCurrentSlot), static_cast<unsigned>(k),
                                      false);
    }
    // Every colour's knobs have the same captions and ranges.
    knobs->setKnobTarget(QString::number(m_iCurrentSlot));
}

void SystemMVRColorScreen::onKnobButtonValueChanged(QVariant value) {
    auto* button = qobject_cast<TouchButton*>(sender());
    KnobsToolBar* knobs = knobsToolbar();
    if (button == nullptr || knobs == nullptr)
        return;
    const int k = button->tag().toInt();
    if (k < 0 || k > 2)
        return;
    int hsl[3];
    // Only the knob that moved brings a new value; the other two are read from their buttons.
    // Saturation turned to 80 with hue at 120 and luma at 50 gives 120, 80, 50.
    for (int i = 0; i < 3; ++i)
        hsl[i] = i == k ? value.toInt() : knobs->knobButton(i)->value().toInt();
    sendColorToFrame(static_cast<unsigned short>(hsl[0]), static_cast<unsigned short>(hsl[1]),
                     static_cast<unsigned short>(hsl[2]));
}

void SystemMVRColorScreen::sendColorToFrame(unsigned short hue, unsigned short saturation, unsigned short luma) {
    if (!validSlot(m_iCurrentSlot))
        return;
    // Values the slot already holds are not sent again, so a knob signal that brings nothing new
    // ends here.
    if (slotHSL(m_iCurrentSlot) == QList<int>{hue, saturation, luma})
        return;
    unsigned short cr = 0;
    unsigned short y = 0;
    unsigned short cb = 0;
    // A result other than 0 means that the conversion failed; the page and the frame then stay as
    // they were. The outputs come in the order Cr, Y, Cb, unlike the Y, Cb, Cr used elsewhere.
    if (HSL_2_YCbCr(hue, saturation, luma, &cr, &y, &cb) != 0)
        return;
    QList<Property*>& hsl = properties(m_iCurrentSlot);
    // The knob values are kept as given, not worked back from the rounded levels, so the knobs do
    // not jump under the user's hand. They are set before setUpKnobsToolBar, which reads them.
    hsl.at(0)->setValue(QVariant(static_cast<int>(hue)));
    hsl.at(1)->setValue(QVariant(static_cast<int>(saturation)));
    hsl.at(2)->setValue(QVariant(static_cast<int>(luma)));
    const QColor rgb = YCbCr_2_RGB(y, cb, cr);
    if (rgb.isValid()) {
        showInBox(m_iCurrentSlot, rgb.rgb());
        unsigned short wy = 0;
        unsigned short wcb = 0;
        unsigned short wcr = 0;
        m_pWheel->getYCbCr(&wy, &wcb, &wcr);
        // The wheel is moved only when its levels differ, which saves a repaint and leaves its
        // position alone when it already shows this colour.
        if (wy != y || wcb != cb || wcr != cr) {
            m_pWheel->SetCurrentColor(rgb.rgb());
            m_pWheel->update();
        }
    }
    setUpKnobsToolBar();
    sendColorMessage(mvrColorText(y, cb, cr));
}

void SystemMVRColorScreen::sendColorMessage(const QString& value) {
    if (value.isEmpty() || !validSlot(m_iCurrentSlot))
        return;
    // For slot 5 this is row 4, so the message goes out as prop::ColorBucket with device "5".
    const MvrColorSlot& slot = kMvrColorSlots[m_iCurrentSlot - 1];
    DUZUtilities::FrameSetValue(QString::fromLatin1(slot.device), QString::fromLatin1(slot.property), value);
}

void SystemMVRColorScreen::onColorPickerColorSelect(QRgb oNewColor) {
    showInBox(m_iCurrentSlot, oNewColor);
    if (m_pWheel == nullptr)
        return;
    unsigned short y = 0;
    unsigned short cb = 0;
    unsigned short cr = 0;
    // The levels come from the wheel rather than from a conversion of the RGB value, so what is
    // sent is what the wheel itself holds.
    m_pWheel->getYCbCr(&y, &cb, &cr);
    sendColorMessage(mvrColorText(y, cb, cr));
}

void SystemMVRColorScreen::onColorPickerColorSelect(unsigned char iShortcutBtnIndex, QRgb qRGBColorValue) {
    showInBox(m_iCurrentSlot, qRGBColorValue);
    ISBCDataInterface* data = GetDUZData();
    const ColorComponents* colors = data != nullptr ? data->getUserColors() : nullptr;
    if (colors == nullptr || iShortcutBtnIndex >= ColorPickerWheel::kUserColors)
        return;
    // A shortcut colour is sent with the levels stored for that user colour; the RGB value serves
    // only the box. Without user colours, or with an index past kUserColors, nothing is sent.
    const ColorComponents& c = colors[iShortcutBtnIndex];
    sendColorMessage(mvrColorText(c[0], c[1], c[2]));
}

void SystemMVRColorScreen::onKnobModifierButtonClicked(bool) {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button == nullptr || button->tag().toInt() != 0 || !validSlot(m_iCurrentSlot))
        return;
    const QRgb reset = kMvrColorSlots[m_iCurrentSlot - 1].reset;
    // The wheel has to take the colour first, because the next call reads the levels to send from
    // the wheel. For slot 8 the colour is RGB 0, 127, 0.
    m_pWheel->SetCurrentColor(reset);
    onColorPickerColorSelect(reset);
}

void SystemMVRColorScreen::updateColors(int slot, unsigned short y, unsigned short cb, unsigned short cr) {
    if (!validSlot(slot))
        return;
    // Recorded before the early return below, so takeControllerState has the latest report even
    // when it changes nothing on the page.
    m_reportedLevels[static_cast<std::size_t>(slot - 1)] = ColorComponents{y, cb, cr};
    const QList<int> hsl = slotHSL(slot);
    unsigned short hcr = 0;
    unsigned short hy = 0;
    unsigned short hcb = 0;
    // The colour the page already holds: its hue, saturation and luma stay as they are, without a rounding jump.
    if (HSL_2_YCbCr(hsl.at(0), hsl.at(1), hsl.at(2), &hcr, &hy, &hcb) == 0 && hy == y && hcb == cb && hcr == cr)
        return;
    takeColor(slot, y, cb, cr);
}

void SystemMVRColorScreen::takeColor(int slot, unsigned short y, unsigned short cb, unsigned short cr) {
    unsigned short hue = 0;
    unsigned short sat = 0;
    unsigned short luma = 0;
    // Here the levels lead and the HSL values are derived from them, the reverse of
    // sendColorToFrame.
    YCbCr_2_HSL_UINT(y, cb, cr, &hue, &sat, &luma);
    QList<Property*>& props = properties(slot);
    props.at(0)->setValue(QVariant(static_cast<int>(hue)));
    props.at(1)->setValue(QVariant(static_cast<int>(sat)));
    props.at(2)->setValue(QVariant(static_cast<int>(luma)));
    const QColor rgb = YCbCr_2_RGB(y, cb, cr);
    if (!rgb.isValid())
        return;
    showInBox(slot, rgb.rgb());
    m_storedColors[static_cast<std::size_t>(slot - 1)] = rgb.rgb();
    // The other slots need only their box, properties and stored colour; the wheel and the knobs
    // belong to the selected slot.
    if (slot != m_iCurrentSlot)
        return;
    unsigned short wy = 0;
    unsigned short wcb = 0;
    unsigned short wcr = 0;
    m_pWheel->getYCbCr(&wy, &wcb, &wcr);
    // Levels are compared rather than RGB values, so a wheel already at the reported levels is not
    // set again.
    if (wy != y || wcb != cb || wcr != cr) {
        m_pWheel->SetCurrentColor(rgb.rgb());
        m_pWheel->update();
    }
    setUpKnobsToolBar();
}

// Used for a slot the frame has not reported: knobs at 50, box and stored colour mid grey, as when
// the page was made.
void SystemMVRColorScreen::takeStartColor(int slot) {
    for (Property* p : properties(slot))
        p->setValue(QVariant(kMvrColorKnobStart));
    showInBox(slot, Colors::midGray.rgb());
    m_storedColors[static_cast<std::size_t>(slot - 1)] = Colors::midGray.rgb();
    if (slot != m_iCurrentSlot)
        return;
    m_pWheel->SetCurrentColor(Colors::midGray.rgb());
    m_pWheel->update();
    setUpKnobsToolBar();
}

// A colour sent but never taken (the link dropped first, or the frame began initialising) would stay on the box, the
// wheel and, for a UMD colour, the knobs: the frame's report after it matches what the slot, or the bucket cache, still
// held. When the link is back, or the frame ready, every slot starts again from the frame's last report, and the
// reports that follow change them as usual.
void SystemMVRColorScreen::takeControllerState() {
    for (int slot = 1; slot <= kSlots; ++slot) {
        // takeColor is called directly because updateColors returns early when the slot's HSL
        // values already give these levels. A colour picked on the wheel does not change those
        // values, so that check would leave the box and the wheel on the colour that was never
        // taken.
        if (const std::optional<ColorComponents>& levels = m_reportedLevels[static_cast<std::size_t>(slot - 1)])
            takeColor(slot, (*levels)[0], (*levels)[1], (*levels)[2]);
        else
            takeStartColor(slot);
    }
}

void SystemMVRColorScreen::slotFrameValueChanged(QString, QString propertyName, QString value) {
    int slot = 0;
    // The UMD slots are left out because all four share one property name, which alone cannot say
    // which of them is meant.
    for (int i = 0; i < kSlots; ++i)
        if (propertyName == QLatin1String(kMvrColorSlots[i].property) && *kMvrColorSlots[i].device == '\0')
            slot = i + 1;
    const QStringList fields = value.split(QLatin1Char(' '));
    // A report needs at least three fields, such as "16 128 128"; further fields are ignored.
    if (slot == 0 || fields.size() < 3)
        return;
    updateColors(slot, static_cast<unsigned short>(fields.at(0).toUInt()),
                 static_cast<unsigned short>(fields.at(1).toUInt()),
                 static_cast<unsigned short>(fields.at(2).toUInt()));
}

void SystemMVRColorScreen::updateColorBuckets(unsigned char uiBucketIndex) {
    if (uiBucketIndex < kMvrColorFirstBucket || uiBucketIndex > kMvrColorLastBucket)
        return;
    ISBCDataInterface* data = GetDUZData();
    // The signal carries only the bucket number, so the levels are read from the data interface,
    // which may have none.
    const ColorComponents* levels = data != nullptr ? data->getColorUMD(uiBucketIndex) : nullptr;
    if (levels == nullptr)
        return;
    // Buckets 4 to 7 are also slots 4 to 7, so the index needs no conversion.
    updateColors(uiBucketIndex, (*levels)[0], (*levels)[1], (*levels)[2]);
}

void SystemMVRColorScreen::mousePressEvent(QMouseEvent* event) {
    // A press takes the same path as a drag, so the wheel gets the first touch as well as the
    // movement after it.
    mouseMoveEvent(event);
}

void SystemMVRColorScreen::mouseMoveEvent(QMouseEvent* event) {
    if (m_pWheel != nullptr)
        m_pWheel->mouseMoveEvent(event);
}

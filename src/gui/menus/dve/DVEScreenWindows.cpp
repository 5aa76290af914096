// The DVE menu's windows: the Size and Position sub-menu with its size and position presets, Pan Zoom Source and
// Mask with the mask presets, the joystick on the window, source, mask or shadow, and loading the window and mask
// knob properties from the cache. Every change is made on the key frame's wrapper in the cache and then sent, with
// the windows of the channels linked to it, by the link manager.
#include "gui/menus/dve/DVEScreen.h"

#include "foundation/Property.h"
#include "foundation/SBCDataInterface.h"
#include "gui/controls/CMaskWrapperScaled.h"
#include "gui/controls/CRectangle.h"
#include "gui/controls/CardDVEChannelInfo.h"
#include "gui/controls/DVEKeyFrameInfo.h"
#include "gui/controls/DVESettingAccess.h"
#include "gui/controls/KnobsToolBar.h"
#include "gui/kit/Colors.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/ToolBox.h"
#include "gui/kit/TouchButton.h"
#include "gui/kit/Utils.h"
#include "gui/menus/dve/LinkManager.h"
#include "model/VideoFormat.h"
#include "model/WindowGeometry.h"

#include <QDebug>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// The size presets: a fraction of the output width each (the widths follow the output format).
const char* const kDVEWinSizePresetTexts[] = {"0", "1/4", "1/2", "3/4", "Full"};

// The mask presets: the visible picture's aspect ratio × 1000.
struct DVEWinMaskPreset {
    const char* text;
    // The value is stored on the preset's button and read back on a click, so it has to lie within
    // the minimum and maximum below.
    int aspect;
};
const DVEWinMaskPreset kDVEWinMaskPresets[] = {
    {"16:9", 1778}, {"5:4", 1250}, {"4:3", 1333}, {"3:2", 1500}, {"1:1", 1000}};
// These bounds are the smallest and largest aspects in the table. The click handler drops anything
// outside them, including the 0 that a button without a value yields, so a wider preset such as
// 2350 would do nothing until the maximum is raised.
constexpr int kDVEWinMaskPresetMin = 1000, kDVEWinMaskPresetMax = 1778;

// Grid cells that carry no button: the centre of the outside grid, the edge middles of the inside one.
constexpr int kDVEWinOutsideUnused[] = {4};
// These cells match the tags that have no case in the inside click handler; a cell taken out of
// this list needs a place there too.
constexpr int kDVEWinInsideUnused[] = {1, 3, 5, 7};
constexpr int kDVEWinGridCells = 9;

// Layout, in page pixels.
constexpr QSize kDVEWinPresetRowSize{380, 52};
constexpr int kDVEWinPresetRowBelowTop = 16;
constexpr int kDVEWinPresetSpacingX = 8, kDVEWinPresetSpacingY = 6;
// The preset row starts 16 pixels down and is 52 high, so it ends at 68 and just fits in this
// height.
constexpr int kDVEWinSizePanelHeight = 72;
constexpr int kDVEWinPositionPanelGap = 8;
constexpr QSize kDVEWinTVFrameSize{169, 120};
constexpr QSize kDVEWinOutsideGridSize{262, 184};
// These offsets centre the outside grid on the picture: (262 - 169) / 2 gives 46 and (184 - 120) /
// 2 gives 32. They must change together with either size.
constexpr int kDVEWinOutsideGridLeftOfFrame = 46, kDVEWinOutsideGridAboveFrame = 32;
constexpr QSize kDVEWinInsideGridSize{144, 96};
// Centres the inside grid in the picture: (169 - 144) / 2 and (120 - 96) / 2 both give 12 in whole
// pixels.
constexpr int kDVEWinInsideGridInset = 12;
// The buttons of the grids: the outside ones lie beside the picture, the inside ones within it.
constexpr QSize kDVEWinOutsideButtonSize{40, 26};
constexpr QSize kDVEWinInsideButtonSize{36, 24};
// The picture area below the "Position" title.
constexpr int kDVEWinPositionTitleHeight = 14;
constexpr int kDVEWinPanelMargin = 6, kDVEWinMaskTitleMargin = 2;

constexpr int kDVEWinBorderOff = 0;
constexpr int kDVEWinUnitsPercent = 1;
constexpr int kDVEWinOn = 1;
// The gap the inside presets leave to the screen edge, as a fraction of the active width. At 1920
// pixels it is 96, and the same pixel count is used vertically.
constexpr double kDVEWinPresetMargin = 0.05;
constexpr int kDVEWinPanZoomPage = DVEScreen::DVEKnobsPanZoom;

// The TV frame the position presets surround: a dark bezel around a lit screen.
QPixmap dveWinTVFramePicture() {
    QPixmap picture(kDVEWinTVFrameSize);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(20, 20, 20), 2));
    p.setBrush(QColor(70, 70, 76));
    // The rectangle is inset by one pixel because the 2-pixel pen is centred on its outline; at
    // the pixmap's very edge half of the stroke would be cut off.
    p.drawRoundedRect(QRectF(1, 1, kDVEWinTVFrameSize.width() - 2, kDVEWinTVFrameSize.height() - 2), 10, 10);
    QLinearGradient screen(0, 0, 0, kDVEWinTVFrameSize.height());
    screen.setColorAt(0, QColor(110, 150, 200));
    screen.setColorAt(1, QColor(40, 70, 120));
    p.setPen(QPen(QColor(15, 15, 15), 1));
    p.setBrush(screen);
    p.drawRoundedRect(QRectF(9, 9, kDVEWinTVFrameSize.width() - 18, kDVEWinTVFrameSize.height() - 18), 4, 4);
    return picture;
}

// A position button's picture: an arrow from the picture's centre toward the place (outside), or a small window
// in the corner or centre it names (inside).
QImage dveWinPositionPicture(int tag, bool outside, QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Turns the cell number into a direction of -1, 0 or 1 on each axis, with rows growing
    // downward as in image coordinates. Tag 5 gives column 1 and row 0, so it points right.
    const int col = tag % 3 - 1;
    const int row = tag / 3 - 1;
    const QPointF centre(size.width() / 2.0, size.height() / 2.0);
    if (outside) {
        const QPointF dir(col, row);
        const double len = std::hypot(dir.x(), dir.y());
        // Only the centre cell has length 0. Its picture is still drawn although the button is
        // hidden, so the division has to be guarded.
        const QPointF unit = len > 0 ? dir / len : QPointF(0, 0);
        // Taken from the shorter side so that arrows in all directions have the same length: a 40
        // by 26 button gives 26 * 0.38, about 9.9 pixels each way from the centre.
        const double reach = std::min(size.width(), size.height()) * 0.38;
        const QPointF tip = centre + unit * reach;
        const QPointF tail = centre - unit * reach;
        p.setPen(QPen(Colors::white, 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(tail, tip);
        // The perpendicular of the unit vector, used to spread the arrow head's base 5 pixels to
        // either side of the shaft.
        const QPointF normal(-unit.y(), unit.x());
        QPainterPath head;
        // The head's point lies 2 pixels beyond the shaft's end and its base 6 pixels behind it,
        // so it covers the round line cap.
        head.moveTo(tip + unit * 2);
        head.lineTo(tip - unit * 6 + normal * 5);
        head.lineTo(tip - unit * 6 - normal * 5);
        head.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(Colors::white);
        p.drawPath(head);
    } else {
        const QRectF frame(3, 3, size.width() - 6, size.height() - 6);
        p.setPen(QPen(Colors::white, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(frame);
        // The small window takes 40 percent of the frame, which leaves room for three distinct
        // positions on each axis.
        const QSizeF win(frame.width() * 0.4, frame.height() * 0.4);
        // Adding 1 turns the direction into 0, 1 or 2 halves of the free space. In a 36-pixel cell
        // the frame is 30 wide and the window 12, so the left edges fall at 3, 12 and 21.
        const double x = frame.left() + (col + 1) * (frame.width() - win.width()) / 2.0;
        const double y = frame.top() + (row + 1) * (frame.height() - win.height()) / 2.0;
        p.setPen(Qt::NoPen);
        p.setBrush(Colors::white);
        p.drawRect(QRectF(QPointF(x, y), win));
    }
    return image;
}

// Common set-up for the one-row preset boxes and the 3 by 3 position grids; the caller fills in
// the buttons and sets the geometry.
ToolBox* dveWinPresetBox(QWidget* parent, int columns, int rows, int spacingX, int spacingY) {
    auto* box = new ToolBox(parent);
    box->setNoBackground(true);
    box->setColumns(columns);
    box->setRows(rows);
    box->setSpacingX(spacingX);
    box->setSpacingY(spacingY);
    return box;
}

bool dveWinIsUnused(const int* begin, const int* end, int tag) {
    return std::find(begin, end, tag) != end;
}

// A grid of position buttons with pictures; the unused cells keep a hidden, disabled button so tags stay cells.
template <std::size_t N>
ToolBox* dveWinPositionGrid(QWidget* parent, bool outside, const int (&unused)[N], QSize cell, QSize gridSize) {
    // The spacing is what three cells leave of the grid, split over the two gaps between them.
    // Outside that is (262 - 120) / 2 = 71 across and (184 - 78) / 2 = 53 down; inside it is 18
    // and 12.
    ToolBox* grid = dveWinPresetBox(parent, 3, 3, (gridSize.width() - 3 * cell.width()) / 2,
                                    (gridSize.height() - 3 * cell.height()) / 2);
    // Every cell gets a button, used or not, because the click handlers read the tag as the cell
    // number, counted row by row from the top left.
    for (int tag = 0; tag < kDVEWinGridCells; ++tag) {
        TouchButton* button = Utils::createStdButton(QString(), tag, nullptr);
        button->setBackImage(dveWinPositionPicture(tag, outside, cell));
        grid->addButton(button, false);
        // Disabling marks the cell for createControlsSizePosition, which connects only enabled
        // buttons. The explicit hide survives a later show of the whole grid, since Qt does not
        // reveal children that were hidden on their own.
        if (dveWinIsUnused(std::begin(unused), std::end(unused), tag)) {
            button->setEnabled(false);
            button->hide();
        }
    }
    return grid;
}

// The output window's centre after a position preset, or nothing for a tag without a place.
struct DVEWinPlace {
    // A separate flag is needed because 0, 0 is a real place, the centre of the screen. When it is
    // false the window is left alone.
    bool valid;
    // Pixels from the screen's centre to the window's centre, positive to the right; y is positive
    // upward, opposite to widget coordinates.
    int x;
    int y;
};

} // namespace

// ---- Controls ----

void DVEScreen::createControlsSizePosition() {
    // Builds everything hidden and without positions: doLayoutSizePosition places the widgets and
    // setSubMenuSizePosDisplayState shows them.
    m_pSizePanel = Utils::createStdPalette(this);
    m_pSizePanel->setText(QStringLiteral("Size"));
    m_pPositionPanel = Utils::createStdPalette(this);
    m_pPositionPanel->setText(QStringLiteral("Position"));

    m_pSizePresetBox = dveWinPresetBox(this, static_cast<int>(std::size(kDVEWinSizePresetTexts)), 1,
                                       kDVEWinPresetSpacingX, kDVEWinPresetSpacingY);
    // The tag is the index into m_vSizePresets, so that list has to keep the order of the texts.
    for (int tag = 0; tag < static_cast<int>(std::size(kDVEWinSizePresetTexts)); ++tag) {
        TouchButton* button = Utils::createStdButton(QString::fromLatin1(kDVEWinSizePresetTexts[tag]), tag, nullptr);
        connect(button, &TouchButton::clicked, this, &DVEScreen::onSubMenuSizePresetButtonClicked);
        m_pSizePresetBox->addButton(button, false);
    }
    m_pSizePresetBox->setObjectName(QStringLiteral("DVESizePresets"));

    m_pixTVFrame = dveWinTVFramePicture();
    m_pTVFrameLabel = new QLabel(this);
    m_pTVFrameLabel->setPixmap(m_pixTVFrame);
    // The size is fixed here, so the layout only has to move the label.
    m_pTVFrameLabel->setFixedSize(kDVEWinTVFrameSize);

    m_pPositionPresetOutsideToolBox =
        dveWinPositionGrid(this, true, kDVEWinOutsideUnused, kDVEWinOutsideButtonSize, kDVEWinOutsideGridSize);
    m_pPositionPresetInsideToolBox =
        dveWinPositionGrid(this, false, kDVEWinInsideUnused, kDVEWinInsideButtonSize, kDVEWinInsideGridSize);
    m_pPositionPresetOutsideToolBox->setObjectName(QStringLiteral("DVEPositionOutside"));
    m_pPositionPresetInsideToolBox->setObjectName(QStringLiteral("DVEPositionInside"));
    // Unused cells were disabled when the grid was built, so they are skipped here and never reach
    // the handler.
    for (TouchButton* button : m_pPositionPresetOutsideToolBox->buttons())
        if (button->isEnabled())
            connect(button, &TouchButton::clicked, this, &DVEScreen::onSubMenuPositionPresetOutsideButtonClicked);
    for (TouchButton* button : m_pPositionPresetInsideToolBox->buttons())
        if (button->isEnabled())
            connect(button, &TouchButton::clicked, this, &DVEScreen::onSubMenuPositionPresetInsideButtonClicked);

    // The casts give the braced list a single element type; without them the loop could not deduce
    // one from the different pointer types.
    for (QWidget* w : {static_cast<QWidget*>(m_pSizePanel), static_cast<QWidget*>(m_pPositionPanel),
                       static_cast<QWidget*>(m_pSizePresetBox), static_cast<QWidget*>(m_pTVFrameLabel),
                       static_cast<QWidget*>(m_pPositionPresetOutsideToolBox),
                       static_cast<QWidget*>(m_pPositionPresetInsideToolBox)})
        w->hide();
}

// Pan Zoom has no widgets of its own to create or lay out; its display state only switches the
// group panel.
void DVEScreen::createControlsPanZoom() {}

void DVEScreen::createControlsMask() {
    m_pMaskPresetBox = dveWinPresetBox(this, static_cast<int>(std::size(kDVEWinMaskPresets)), 1, kDVEWinPresetSpacingX,
                                       kDVEWinPresetSpacingY);
    for (int tag = 0; tag < static_cast<int>(std::size(kDVEWinMaskPresets)); ++tag) {
        TouchButton* button = Utils::createStdButton(QString::fromLatin1(kDVEWinMaskPresets[tag].text), tag, nullptr);
        // The button carries its aspect as its value, so the click handler does not need the tag
        // or the table.
        button->setValue(kDVEWinMaskPresets[tag].aspect);
        connect(button, &TouchButton::clicked, this, &DVEScreen::onSubMenuMaskPresetButtonClicked);
        m_pMaskPresetBox->addButton(button, false);
    }
    m_pMaskPresetBox->setObjectName(QStringLiteral("DVEMaskPresets"));
    m_pMaskPresetBox->hide();
}

// Splits the group panel's area into the Size panel on top and the Position panel below it. It
// depends on the group panel's geometry, so that panel has to be placed first.
void DVEScreen::doLayoutSizePosition() {
    // Returns quietly when a layout pass comes before the controls exist.
    if (m_pGroupPanel == nullptr || m_pSizePanel == nullptr)
        return;
    const QRect group = m_pGroupPanel->geometry();
    m_pSizePanel->setGeometry(group.x(), group.y(), group.width(), kDVEWinSizePanelHeight);
    m_pSizePresetBox->setGeometry(QRect(
        QPoint(group.x() + (group.width() - kDVEWinPresetRowSize.width()) / 2, group.y() + kDVEWinPresetRowBelowTop),
        kDVEWinPresetRowSize));
    const int positionTop = group.y() + kDVEWinSizePanelHeight + kDVEWinPositionPanelGap;
    // QRect::bottom() is one less than y plus height, hence the + 1. With the group at y 100 and
    // 300 high, the Position panel starts at 180 and is 220 high, ending exactly where the group
    // ends.
    const QRect position(group.x(), positionTop, group.width(), group.bottom() + 1 - positionTop);
    m_pPositionPanel->setGeometry(position);

    // The picture in the middle of the panel's area below its title, its grids around and inside it.
    const int areaTop = position.y() + kDVEWinPositionTitleHeight;
    const int areaHeight = position.height() - kDVEWinPositionTitleHeight;
    // Centres the picture across the panel and in the height left under the title; both grids are
    // then placed relative to this point, so they follow it.
    const QPoint frame(position.x() + (position.width() - kDVEWinTVFrameSize.width()) / 2,
                       areaTop + (areaHeight - kDVEWinTVFrameSize.height()) / 2);
    m_pTVFrameLabel->move(frame);
    m_pPositionPresetOutsideToolBox->setGeometry(
        QRect(frame - QPoint(kDVEWinOutsideGridLeftOfFrame, kDVEWinOutsideGridAboveFrame), kDVEWinOutsideGridSize));
    m_pPositionPresetInsideToolBox->setGeometry(
        QRect(frame + QPoint(kDVEWinInsideGridInset, kDVEWinInsideGridInset), kDVEWinInsideGridSize));
    // The picture above the outside grid's frame, the inside grid above the picture.
    m_pTVFrameLabel->raise();
    // The picture covers the area of the inside grid, so this raise has to come last or the inside
    // buttons would be hidden and out of reach.
    m_pPositionPresetInsideToolBox->raise();
}

void DVEScreen::doLayoutPanZoom() {}

void DVEScreen::doLayoutMask() {
    if (m_pGroupPanel == nullptr || m_pMaskPresetBox == nullptr)
        return;
    const QRect group = m_pGroupPanel->geometry();
    // The same place and size as the size preset row, so the presets stay put when the sub-menus
    // change.
    m_pMaskPresetBox->setGeometry(QRect(
        QPoint(group.x() + (group.width() - kDVEWinPresetRowSize.width()) / 2, group.y() + kDVEWinPresetRowBelowTop),
        kDVEWinPresetRowSize));
}

// The tool bar's custom-aspect button belongs to the window sub-menus: leaving one lets it go. Only the main bar
// has it at that place.
static void dveWinUncheckCustomAspect(DVEScreen* page, DVEScreen::tag_eDVEToolbarShown shown) {
    if (shown != DVEScreen::eDVEToolbarMain || page->hToolBar() == nullptr)
        return;
    // value() gives null when the bar has no button at this place, which the next test covers.
    TouchButton* custom = page->hToolBar()->buttons().value(DVEScreen::TB_CustomAspect);
    if (custom != nullptr && custom->isChecked())
        custom->setChecked(false, true);
}

// Shows or hides the whole sub-menu at once. On leaving, it also releases the custom-aspect
// button.
void DVEScreen::setSubMenuSizePosDisplayState(bool shown) {
    if (!shown)
        dveWinUncheckCustomAspect(this, m_eToolbarShown);
    for (QWidget* w : {static_cast<QWidget*>(m_pSizePanel), static_cast<QWidget*>(m_pPositionPanel),
                       static_cast<QWidget*>(m_pSizePresetBox), static_cast<QWidget*>(m_pTVFrameLabel),
                       static_cast<QWidget*>(m_pPositionPresetOutsideToolBox),
                       static_cast<QWidget*>(m_pPositionPresetInsideToolBox)})
        if (w != nullptr)
            w->setVisible(shown);
    if (shown) {
        // Restores the stacking the layout set up: picture over the outside grid, inside grid over
        // the picture.
        m_pTVFrameLabel->raise();
        m_pPositionPresetInsideToolBox->raise();
    }
}

// Only the group panel is switched, since the sub-menu has no further widgets. Leaving it releases
// the custom-aspect button, as with Size and Position.
void DVEScreen::setSubMenuPanZoomDisplayState(bool shown) {
    if (!shown)
        dveWinUncheckCustomAspect(this, m_eToolbarShown);
    if (m_pGroupPanel != nullptr)
        m_pGroupPanel->setVisible(shown);
}

void DVEScreen::setSubMenuMaskDisplayState(bool shown) {
    // The group panel is shared with Pan Zoom, so its title and margin are set on showing and put
    // back on hiding; otherwise the Mask title would remain on the other sub-menu.
    if (m_pGroupPanel != nullptr) {
        m_pGroupPanel->setText(shown ? QStringLiteral("Mask") : QString());
        // The title sits in the corner above the preset row, which starts 16 pixels down.
        m_pGroupPanel->setMargin(shown ? kDVEWinMaskTitleMargin : kDVEWinPanelMargin);
        m_pGroupPanel->setVisible(shown);
    }
    if (m_pMaskPresetBox != nullptr) {
        m_pMaskPresetBox->setVisible(shown);
        if (shown)
            m_pMaskPresetBox->raise();
    }
}

// ---- Presets ----

void DVEScreen::onSubMenuSizePresetButtonClicked(bool) {
    // sender() is null when the slot is called directly rather than by a signal; there is then no
    // preset to apply.
    const auto* button = qobject_cast<const TouchButton*>(sender());
    if (button == nullptr)
        return;
    const int tag = button->tag().toInt();
    // Besides the five known tags, the list itself is checked, because it may hold fewer widths
    // than there are buttons.
    if (tag < 0 || tag > 4 || tag >= m_vSizePresets.size())
        return;
    CardDVEChannelInfo* record = GetDVEMapPointer();
    // Key frames are numbered 1 and 2 while the record's array starts at 0, so the range has to be
    // checked before the - 1 below.
    if (record == nullptr || !channelAdjustable(record) || m_iKeyFrame < 1 || m_iKeyFrame > 2)
        return;
    CMaskWrapperScaled* window = &record->keyFrames[m_iKeyFrame - 1].window;
    // Before the channel's geometry is known there is no window to send, not even an empty batch.
    if (!window->isInitialised())
        return;
    // Changes the cached window first; the send that follows names only slot, channel and key
    // frame, so it has to come after.
    window->setOWinHSizeCenterBased(m_vSizePresets.at(tag), true);
    sendDVEWindowChangeMessage(window);
}

void DVEScreen::onSubMenuMaskPresetButtonClicked(bool) {
    const auto* button = qobject_cast<const TouchButton*>(sender());
    if (button == nullptr)
        return;
    // A missing or non-numeric value converts to 0 and is refused by the range test.
    const int aspect = button->value().toInt();
    if (aspect < kDVEWinMaskPresetMin || aspect > kDVEWinMaskPresetMax)
        return;
    doAspectRatioBasedMask(aspect);
}

// Takes the aspect in thousandths, 1333 for 4:3, and masks the window of the key frame being
// edited. It does nothing without a record, an adjustable channel, a valid key frame or an
// initialised window.
void DVEScreen::doAspectRatioBasedMask(int aspect) {
    CardDVEChannelInfo* record = GetDVEMapPointer();
    if (record == nullptr || !channelAdjustable(record) || m_iKeyFrame < 1 || m_iKeyFrame > 2)
        return;
    CMaskWrapperScaled* window = &record->keyFrames[m_iKeyFrame - 1].window;
    if (!window->isInitialised())
        return;
    window->doAspectRatioBasedMask(static_cast<unsigned int>(aspect));
    sendDVEWindowChangeMessage(window);
}

// The border as it widens the window on each side: 0 with the border off, else its width in pixels (a percentage
// of the window's width in Percent units).
static int dveWinBorderAllowance(const EnumValue& mode, const EnumValue& units, const Property* width,
                                 unsigned windowW) {
    // A missing width property counts as no border, so the presets still work without it.
    if (mode.value() == kDVEWinBorderOff || width == nullptr)
        return 0;
    // Percentages are cut to whole pixels: 5 percent of a 960-pixel window is 48. The same
    // allowance is used above and below, although it derives from the width.
    if (units.value() == kDVEWinUnitsPercent)
        return static_cast<int>(windowW * width->value().toDouble() / 100.0);
    // Pixel widths are rounded, not cut: 2.5 gives 3.
    return static_cast<int>(std::lround(width->value().toDouble()));
}

// Common first half of both position handlers. It returns the key frame's window with owin and
// format filled in, or null when the preset must not be applied; the callers may use their button
// only after a non-null result, since pressed tells whether there is one.
CMaskWrapperScaled* DVEScreen::positionPresetWindow(bool pressed, ToolBox* otherGrid, CRectangle* owin,
                                                    const VideoFormatContainer** format) {
    // Done before any check, so the other grid loses its checked button even when the preset is
    // then refused.
    if (otherGrid != nullptr)
        otherGrid->uncheckAllButtons();
    CardDVEChannelInfo* record = GetDVEMapPointer();
    if (record == nullptr) {
        qDebug() << "Error getting DVE map pointer";
        return nullptr;
    }
    ISBCDataInterface* data = GetDUZData();
    *format = data != nullptr ? data->getNativeFormat() : nullptr;
    // The format is needed by both callers for the screen's height, so without it the preset is
    // refused here and they can use the pointer unchecked.
    if (!pressed || !channelAdjustable(record) || m_iKeyFrame < 1 || m_iKeyFrame > 2 || *format == nullptr)
        return nullptr;
    CMaskWrapperScaled* window = &record->keyFrames[m_iKeyFrame - 1].window;
    if (const int status = window->getOWinCenterBased(owin); status != 0) {
        // Only a refusal is logged; any other non-zero status ends the preset silently.
        if (status == kGeomRefused)
            qDebug() << "Error getting OWin dimensions";
        return nullptr;
    }
    return window;
}

// Common second half of both position handlers. The position is set first, then the size read
// before the move is written again, so that the preset asks for a new place with the old
// dimensions. Sending comes last, once all four values are in the cache.
void DVEScreen::movePositionPresetWindow(CMaskWrapperScaled* window, const CRectangle& owin, int x, int y) {
    window->setOWinHPosCenterBased(x);
    window->setOWinVPosCenterBased(y);
    window->setOWinHSizeCenterBased(owin.getHSize(), false);
    window->setOWinVSizeCenterBased(owin.getVSize(), false);
    sendDVEWindowChangeMessage(window);
}

void DVEScreen::onSubMenuPositionPresetInsideButtonClicked(bool) {
    const auto* button = qobject_cast<const TouchButton*>(sender());
    CRectangle owin;
    const VideoFormatContainer* format = nullptr;
    CMaskWrapperScaled* window =
        positionPresetWindow(button != nullptr, m_pPositionPresetOutsideToolBox, &owin, &format);
    if (window == nullptr)
        return;
    // The sizes are converted to int because the places below can be negative, which unsigned
    // arithmetic would wrap.
    const int w = static_cast<int>(owin.getHSize());
    const int h = static_cast<int>(owin.getVSize());
    const int b = dveWinBorderAllowance(m_vBorderMode, m_vBorderUnits,
                                        knobProperty(PL_Border, m_iKeyFrame, BP_BorderWidth), owin.getHSize());
    // One margin from the active width serves both axes, so the gap is equally wide at the sides
    // and at top and bottom.
    const int m = static_cast<int>(format->FormatGetHorActivePixels() * kDVEWinPresetMargin);
    const int hw = m_iNativeHActive / 2;
    const int hh = format->FormatGetVertActiveLines() / 2;
    // Places the window's centre so that its border ends one margin inside the screen edge. With
    // 1920 across, a 960-pixel window, a border of 10 and a margin of 96, left is 480 - 960 + 10 +
    // 96 = -374; the bordered edge is then at -374 - 490 = -864, which is 96 from -960.
    const int left = w / 2 - hw + b + m, right = hw - w / 2 - b - m;
    // Top is positive because y grows upward. For 1080 lines and a window of 540 with the same
    // border and margin, top is 540 - 270 - 10 - 96 = 164 and bottom is -164.
    const int top = hh - h / 2 - b - m, bottom = h / 2 + b + m - hh;

    DVEWinPlace place{false, 0, 0};
    // Tags are cells counted row by row, so 0, 2, 6 and 8 are the corners and 4 the centre. Any
    // other tag leaves the place invalid and nothing moves.
    switch (button->tag().toInt()) {
    case 0:
        place = {true, left, top};
        break;
    case 2:
        place = {true, right, top};
        break;
    case 4:
        place = {true, 0, 0};
        break;
    case 6:
        place = {true, left, bottom};
        break;
    case 8:
        place = {true, right, bottom};
        break;
    default:
        break;
    }
    if (place.valid)
        movePositionPresetWindow(window, owin, place.x, place.y);
}

// Puts the window just off the screen, border and shadow included, so that no part of it remains
// visible. The window keeps its size.
void DVEScreen::onSubMenuPositionPresetOutsideButtonClicked(bool) {
    const auto* button = qobject_cast<const TouchButton*>(sender());
    CRectangle owin;
    const VideoFormatContainer* format = nullptr;
    CMaskWrapperScaled* window =
        positionPresetWindow(button != nullptr, m_pPositionPresetInsideToolBox, &owin, &format);
    if (window == nullptr)
        return;
    const int b = dveWinBorderAllowance(m_vBorderMode, m_vBorderUnits,
                                        knobProperty(PL_Border, m_iKeyFrame, BP_BorderWidth), owin.getHSize());
    // From here on w and h include the border on both sides: 960 with a border of 10 becomes 980.
    // The plain size stays in owin, which is what gets written back.
    const int w = static_cast<int>(owin.getHSize()) + 2 * b;
    const int h = static_cast<int>(owin.getVSize()) + 2 * b;

    // How far the shadow reaches beyond the bordered window on each side.
    int er = 0, el = 0, et = 0, eb = 0;
    if (m_vShadowState.value() == kDVEWinOn) {
        // Reads one shadow property of the current key frame; a missing one counts as 0.
        const auto shadow = [this](int position) {
            const Property* p = knobProperty(PL_ShadowSizePos, m_iKeyFrame, position);
            return p != nullptr ? p->value().toDouble() : 0.0;
        };
        // Shadow size and position are percentages of the bordered window, so 110 percent of 980
        // is 1078 and an offset of 10 percent is 98.
        const int sw = static_cast<int>(shadow(SSP_HShadowSize) * w / 100.0);
        const int sh = static_cast<int>(shadow(SSP_VShadowSize) * h / 100.0);
        const int px = static_cast<int>(shadow(SSP_HShadowPos) * w / 100.0);
        const int py = static_cast<int>(shadow(SSP_VShadowPos) * h / 100.0);
        // Half the size difference is what a centred shadow sticks out on each side, and it is
        // negative for a shadow smaller than the window. In the example dx is (1078 - 980) / 2 =
        // 49.
        const int dx = (sw - w) / 2, dy = (sh - h) / 2;
        // The offset adds to the overhang on the side it points to and takes from the opposite
        // one: er is 98 + 49 = 147 and el is 49 - 98, limited to 0. Without the limit a shadow
        // hidden behind the window would leave part of the window on the screen.
        er = std::max(0, px + dx);
        el = std::max(0, dx - px);
        et = std::max(0, py + dy);
        eb = std::max(0, dy - py);
    }
    const int hw = m_iNativeHActive / 2;
    const int hh = format->FormatGetVertActiveLines() / 2;
    // The side nearest the screen decides, so a window parked on the left has to clear its right
    // overhang and one on the right its left overhang. In the example left is -960 - 490 - 147 =
    // -1597, which puts the shadow's right end exactly at -960.
    const int left = -hw - w / 2 - er, right = hw + w / 2 + el;
    // The same crosswise use: above the screen the lower overhang counts, below it the upper one.
    // With 1080 lines, a bordered height of 560 and no shadow, above is 540 + 280 = 820.
    const int above = hh + h / 2 + eb, below = -hh - h / 2 - et;

    DVEWinPlace place{false, 0, 0};
    // Tag 4, the centre, has no place here. The edge middles 1, 3, 5 and 7 move the window off one
    // side and centre it on the other axis.
    switch (button->tag().toInt()) {
    case 0:
        place = {true, left, above};
        break;
    case 1:
        place = {true, 0, above};
        break;
    case 2:
        place = {true, right, above};
        break;
    case 3:
        place = {true, left, 0};
        break;
    case 5:
        place = {true, right, 0};
        break;
    case 6:
        place = {true, left, below};
        break;
    case 7:
        place = {true, 0, below};
        break;
    case 8:
        place = {true, right, below};
        break;
    default:
        break;
    }
    if (place.valid)
        movePositionPresetWindow(window, owin, place.x, place.y);
}

// ---- Joystick ----

void DVEScreen::applyJoystick(int x, int y, int z) {
    // Adjusts the three deflections in place before anything uses them; the last argument tells
    // whether the joystick currently works on Pan Zoom.
    preProcessJoystickValue(&x, &y, &z, m_eKnobsBarBinding == kDVEWinPanZoomPage);
    CardDVEChannelInfo* record = GetDVEMapPointer();
    // The joystick is ignored while another screen is active, so that it cannot move a window the
    // operator is not looking at.
    if (record == nullptr || !channelAdjustable(record) || _activeMenuScreen != this || m_iKeyFrame < 1 ||
        m_iKeyFrame > 2)
        return;
    CMaskWrapperScaled* window = &record->keyFrames[m_iKeyFrame - 1].window;
    // Copies of the state before the move. They have to be read before the switch, because the
    // process calls change the window itself and the test at the end compares against them.
    CRectangle output, input, uncropped;
    if (window->getOWin(&output) != 0 || window->getIWin(&input) != 0 || window->getUncroppedOWin(&uncropped) != 0)
        return;
    // The sides as shown (a flipped picture swaps them), the form the change test compares against.
    const float top = window->getDVEMaskTop(), bottom = window->getDVEMaskBottom(), left = window->getDVEMaskLeft(),
                right = window->getDVEMaskRight();
    switch (m_eKnobsBarBinding) {
    // The halving is an integer division toward zero: a value of 5 gives 2, while 1 or -1 gives no
    // movement.
    case DVEKnobsShadowSizePosition:
        // The shadow moves in half steps and is sent by the link manager, with the linked channels' shadows.
        LinkManager::Instance()->processJoystickShadow(m_eSlot, static_cast<unsigned short>(m_iChannel),
                                                       static_cast<unsigned char>(m_iKeyFrame), x / 2, y / 2, z / 2);
        // Leaves without the change test below, which covers windows and masks but not the shadow.
        return;
    case DVEKnobsSizePosition:
        processSizePosJoystick(window, x, y, z);
        break;
    case DVEKnobsPanZoom:
        processPanZoomJoystick(window, x, y, z);
        break;
    case DVEKnobsMask:
        window->processMaskJoystick(x, y, z);
        break;
    // Other knob bindings have nothing for the joystick to move.
    default:
        return;
    }
    // Sends only when a rectangle or a mask side really differs, so a deflection without effect
    // causes no message.
    if (window->hasWindowChanged(output, input, uncropped) || window->hasDVEMaskChanged(top, bottom, left, right))
        sendDVEWindowChangeMessage(window);
}

// ---- Sending and the custom aspect ----

void DVEScreen::sendDVEWindowChangeMessage(CMaskWrapperScaled*) {
    // The wrapper argument is unused: the link manager gets only slot, channel and key frame.
    // Callers therefore have to change the cached window before they call this.
    LinkManager::Instance()->UpdateLinkedOWINs(m_eSlot, static_cast<unsigned char>(m_iChannel),
                                               static_cast<unsigned char>(m_iKeyFrame));
}

void DVEScreen::sendKnobChangeCustomAspect(QVariant ratio) {
    CardDVEChannelInfo* record = GetDVEMapPointer();
    if (record == nullptr) {
        qDebug() << "Failed to get CardDVEChannelInfo pointer"
                 << " sendKnobChangeCustomAspect";
        return;
    }
    // A ratio that arrives while another sub-menu is open is dropped.
    if (m_iSubMenu != SubMenuSizePosition || m_iKeyFrame < 1 || m_iKeyFrame > 2)
        return;
    CMaskWrapperScaled* window = &record->keyFrames[m_iKeyFrame - 1].window;
    // Thousandths, rounded half away from zero: 1.7775 gives 1778.
    const auto aspect = static_cast<unsigned int>(std::lround(ratio.toDouble() * 1000.0));
    // On a non-zero status the change is only logged and nothing is sent.
    const int status = window->setOWinAspectRatioCenterBased(aspect);
    if (status == 0)
        sendDVEWindowChangeMessage(window);
    else
        qDebug().noquote() << "sendKnobChangeCustomAspect, setOWinAspectRatioCenterBased failed: error " << status;
}

// While the custom-aspect button is checked, enables the ratio knob only for a window with a
// height, since a ratio of width to height has no meaning at height 0. With the button unchecked
// the knob is left as it is.
void DVEScreen::setStateCustomAspectKnob() {
    CardDVEChannelInfo* record = GetDVEMapPointer();
    KnobsToolBar* knobs = knobsToolbar();
    if (record == nullptr || knobs == nullptr || hToolBar() == nullptr || m_iKeyFrame < 1 || m_iKeyFrame > 2)
        return;
    CRectangle owin;
    if (record->keyFrames[m_iKeyFrame - 1].window.getOWinCenterBased(&owin) != 0)
        return;
    TouchButton* custom = hToolBar()->buttons().value(TB_CustomAspect);
    TouchButton* knob = knobs->knobButton(3);
    if (custom != nullptr && custom->isChecked() && knob != nullptr)
        knob->setEnabled(owin.getVSize() != 0);
}

// isVisibleTo(this) tells whether the button would show if the page did. A plain isVisible() is
// false for everything on a hidden page and would make the comparison wrong there.
void DVEScreen::setStateAspectLockBtnVisible(bool visible) {
    if (m_pAspectLockButton != nullptr && m_pAspectLockButton->isVisibleTo(this) != visible)
        m_pAspectLockButton->setVisible(visible);
    for (QFrame* line : m_pAspectLockBracket)
        if (line != nullptr)
            line->setVisible(visible);
    // The bracket lines are raised after the button, so they end up above it.
    if (visible && m_pAspectLockButton != nullptr) {
        m_pAspectLockButton->raise();
        for (QFrame* line : m_pAspectLockBracket)
            if (line != nullptr)
                line->raise();
    }
}

// ---- Loading the knob properties ----

void DVEScreen::updateOwinandIwinProperties(CMaskWrapperScaled* window, int row) {
    // The row is the key frame number minus 1 and selects that key frame's property lists.
    if (window == nullptr || !window->isInitialised() || row < 0 || row > 1)
        return;
    const QList<Property*>& sizePos = m_sizePosProperties.at(row);
    const QList<Property*>& panZoom = m_panZoomProperties.at(row);
    // Lists too short to hold the custom aspect entry are left untouched, as at() must not be
    // called beyond the end.
    if (sizePos.size() <= SP_OwinCustomAspect || panZoom.size() <= PZ_IwinCustomAspect)
        return;

    // One window's four steps: rectangle, size limits, position limits, aspect.
    const auto owinRect = [](CMaskWrapperScaled* w, CRectangle* r) { return w->getOWinCenterBased(r); };
    // These small adapters give the output and input window calls the same shape, so that one
    // loader can serve both.
    const auto iwinRect = [](CMaskWrapperScaled* w, CRectangle* r) { return w->getIWinCenterBased(r); };
    const auto owinAspect = [](CMaskWrapperScaled* w, unsigned int* a) { return w->getOWinAspectRatio(a); };
    const auto iwinAspect = [](CMaskWrapperScaled* w, unsigned int* a) { return w->getIWinAspectRatio(a); };

    // Relies on both lists starting with horizontal size, vertical size, horizontal position and
    // vertical position, in that order; only the aspect's index differs and is passed in.
    const auto load = [window](auto rect, auto sizeLimits, auto posLimits, auto aspectOf, const QList<Property*>& list,
                               int aspectPosition, const char* const(&failures)[4]) {
        CRectangle r;
        // Without the rectangle the whole load is given up. A failure in a later step is logged
        // and skips just that step, so the old limits or aspect stay in place.
        if (rect(window, &r) != 0) {
            qDebug() << failures[0];
            return;
        }
        list.at(0)->setValue(static_cast<int>(r.getHSize()));
        list.at(1)->setValue(static_cast<int>(r.getVSize()));
        list.at(2)->setValue(r.getHPos());
        list.at(3)->setValue(r.getVPos());
        unsigned int minH = 0, maxH = 0, minV = 0, maxV = 0;
        if (sizeLimits(window, &minH, &maxH, &minV, &maxV) != 0) {
            qDebug() << failures[1];
        } else {
            list.at(0)->setLimits(static_cast<int>(minH), static_cast<int>(maxH));
            list.at(1)->setLimits(static_cast<int>(minV), static_cast<int>(maxV));
        }
        int minX = 0, maxX = 0, minY = 0, maxY = 0;
        if (posLimits(window, &minX, &maxX, &minY, &maxY) != 0) {
            qDebug() << failures[2];
        } else {
            list.at(2)->setLimits(minX, maxX);
            list.at(3)->setLimits(minY, maxY);
        }
        unsigned int aspect = 0;
        // The wrapper works in thousandths and the knob in plain ratios: 1778 becomes 1.778, the
        // reverse of the conversion in sendKnobChangeCustomAspect.
        if (aspectOf(window, &aspect) != 0)
            qDebug() << failures[3];
        else
            list.at(aspectPosition)->setValue(aspect / 1000.0);
    };
    // The texts stand in the order of the loader's steps, which picks them by index.
    static const char* const owinFailures[4] = {
        "Failed getting center-based Owin rectangle", "Failed getting Owin size max min limits",
        "Failed getting Owin Position max min limits", "Failed getting  Owin aspect ratio"};
    static const char* const iwinFailures[4] = {
        "Failed getting center-based Iwin rectangle", "Failed getting Iwin size max min limits",
        "Failed getting Iwin Position max min limits", "Failed getting Iwin aspect ratio"};
    load(
        owinRect,
        [](CMaskWrapperScaled* w, unsigned int* a, unsigned int* b, unsigned int* c, unsigned int* d) {
            return w->getOWinSizeLimitCenterBased(a, b, c, d);
        },
        [](CMaskWrapperScaled* w, int* a, int* b, int* c, int* d) { return w->getOWinPosLimitCenterBased(a, b, c, d); },
        owinAspect, sizePos, SP_OwinCustomAspect, owinFailures);
    // Runs even when the output window failed to load, since the loader returns nothing and each
    // window is independent.
    load(
        iwinRect,
        [](CMaskWrapperScaled* w, unsigned int* a, unsigned int* b, unsigned int* c, unsigned int* d) {
            return w->getIWinSizeLimitCenterBased(a, b, c, d);
        },
        [](CMaskWrapperScaled* w, int* a, int* b, int* c, int* d) { return w->getIWinPosLimitCenterBased(a, b, c, d); },
        iwinAspect, panZoom, PZ_IwinCustomAspect, iwinFailures);
}

void DVEScreen::updateMaskProperties(CMaskWrapperScaled* window, int row) {
    if (window == nullptr || !window->isInitialised() || row < 0 || row > 1)
        return;
    const QList<Property*>& mask = m_maskProperties.at(row);
    if (mask.size() <= MP_MaskRight)
        return;
    // The order top, bottom, left, right in all three arrays has to match the MP_ enumerators,
    // because the loop uses these as the index for both the arrays and the property list.
    const float values[] = {window->getDVEMaskTop(), window->getDVEMaskBottom(), window->getDVEMaskLeft(),
                            window->getDVEMaskRight()};
    const float minima[] = {window->getDVEMaskTopMin(), window->getDVEMaskBottomMin(), window->getDVEMaskLeftMin(),
                            window->getDVEMaskRightMin()};
    const float maxima[] = {window->getDVEMaskTopMax(), window->getDVEMaskBottomMax(), window->getDVEMaskLeftMax(),
                            window->getDVEMaskRightMax()};
    for (int side = MP_MaskTop; side <= MP_MaskRight; ++side) {
        mask.at(side)->setValue(static_cast<double>(values[side]));
        mask.at(side)->setLimits(static_cast<double>(minima[side]), static_cast<double>(maxima[side]));
    }
}

// Brings the aspect selection in line with the cached window. The table, knobs and tool bar are
// refreshed only when the selection changes or the rectangle cannot be read.
void DVEScreen::updateOwinAspectRatio(int keyFrame) {
    CardDVEChannelInfo* record = GetDVEMapPointer();
    // The aspect, its button and the table show the key frame being edited; the other key frame's shows when it is.
    if (record == nullptr || keyFrame != m_iKeyFrame || keyFrame < 1 || keyFrame > 2)
        return;
    CMaskWrapperScaled& window = record->keyFrames[keyFrame - 1].window;
    // Stays false if the call does not set it, and the aspect is then worked out from the window.
    bool custom = false;
    window.getOWinAspectRatioCustomFlag(&custom);
    if (custom) {
        // 0 is the member for a custom aspect. If it is already set, nothing on the page changes
        // and the refresh is skipped.
        if (m_vOwinAspect.value() == 0)
            return;
        m_vOwinAspect.setValue(0);
    } else {
        CRectangle owin;
        const int status = window.getOWinCenterBased(&owin);
        if (status != 0) {
            qDebug() << "&&&&& error getOWinCenterBased " << status;
            // Without a rectangle there is no aspect to match, so the selection falls back to the
            // custom member.
            m_vOwinAspect.setValue(0);
        } else {
            unsigned int aspect = 0;
            window.getOWinAspectRatio(&aspect);
            // Maps the aspect in thousandths to its enumeration member; an unchanged member ends
            // the method before the refresh.
            const int member = getEnumValueForAspectRatio(static_cast<int>(aspect)).toInt();
            if (member == m_vOwinAspect.value())
                return;
            m_vOwinAspect.setValue(member);
        }
    }
    updateTable(record);
    // The knobs and the tool bar depend on the aspect only while this sub-menu is open, so they
    // are left alone otherwise.
    if (m_iSubMenu == SubMenuSizePosition) {
        setSubMenuKnobState(SubMenuSizePosition);
        setUpHorizontalToolBar();
    }
}

// Derives the shadow aspect ratio of every key frame from the cached shadow windows, for channels
// 1 and 2 of slots 9 and 10.
void DVEScreen::initAllChannelShadowAspectRatio() {
    ISBCDataInterface* data = GetDUZData();
    if (data == nullptr)
        return;
    const struct {
        int slot;
        unsigned char channel;
    } channels[] = {{9, 1}, {9, 2}, {10, 1}, {10, 2}};
    for (const auto& c : channels) {
        CardDVEChannelInfo* record = data->getDVEMapPointer(SlotNumber{c.slot}, c.channel);
        // A channel without a record is skipped and the others are still handled.
        if (record == nullptr)
            continue;
        for (DVEKeyFrameInfo& kf : record->keyFrames) {
            const unsigned int w = kf.shadowWindow.getHSize();
            const unsigned int h = kf.shadowWindow.getVSize();
            // An empty shadow window keeps its previous ratio, which also avoids a division by
            // zero. Both sizes are converted first because an integer division would turn 1920 /
            // 1080 into 1 instead of about 1.78.
            if (w != 0 && h != 0)
                kf.fShadowAspectRatio = static_cast<float>(w) / static_cast<float>(h);
        }
    }
}

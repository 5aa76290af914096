/*
 * Offers the widescreen arrangements as picture buttons and sends the touched one as the type of
 * the widescreen being edited. The constructor paints the pictures before it makes the controls
 * that use them. A touch only sends: the check moves when the window signals a changed type and
 * setupButtons() reads the record again. Both window signals, showing the page and a new
 * widescreen index all lead to setupButtons(), which also enables the buttons by the number of
 * valid outputs. They stay disabled until slotCardStatusChanged() has found usable outputs.
 */
#include "gui/menus/widescreen/SystemWidescreenTypeSelectScreen.h"

#include "foundation/PropertyNames.h"
#include "foundation/SBCDataInterface.h"
#include "foundation/WidescreenSettingsInfo.h"
#include "foundation/XPTTranslation.h"
#include "gui/controls/HorizontalToolBar.h"
#include "gui/kit/AppSettings.h"
#include "gui/kit/Colors.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/ToolBox.h"
#include "gui/shell/TouchScreenWindow.h"
#include "model/WidescreenGeometry.h"

#include <QLabel>
#include <QPainter>

namespace {

constexpr int kWSTypeToolBarButtons = 10;
// Back is the tenth entry of the tool bar table, so its tag is 9; moving it in the table means
// changing this too.
constexpr int kWSTypeBack = 9;

// A type button is enabled when the ready output cards offer more outputs than this (the type's need less one).
struct WSTypeRow {
    eWidescreenType type;
    int availableAbove;
};
// Button i uses row i for its check and its enabling, while its tag, i + 1, is cast to
// eWidescreenType to find its picture. The rows must therefore stay in the order of the
// enumeration's values 1 to 5.
constexpr WSTypeRow kWSTypeRows[SystemWidescreenTypeSelectScreen::kTypeButtons] = {
    {WIDESCREEN_2X1, 1}, {WIDESCREEN_3X1, 2}, {WIDESCREEN_1X2, 1}, {WIDESCREEN_2X2, 3}, {WIDESCREEN_3X2, 4},
};

// The pictures of the arrangements: light panes (dark grey while disabled) in a grey frame.
constexpr int kWSTypePictureWidth = 146, kWSTypePictureHeight = 82;
constexpr QColor kWSTypeFrame{96, 96, 96};
constexpr QColor kWSTypePane{220, 232, 245};
constexpr QColor kWSTypePaneDisabled{90, 90, 90};
constexpr QColor kWSTypeBackDisabled{60, 60, 60};

// Shares the space inside the border among the panes in whole pixels. For two columns and one row
// a pane is (146 - 12 - 3) / 2 = 65 wide and 82 - 12 = 70 high; the pixel lost in the division
// widens the right border.
QImage wsTypePicture(eWidescreenType type, bool enabled) {
    QImage image(kWSTypePictureWidth, kWSTypePictureHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(enabled ? kWSTypeFrame : kWSTypeBackDisabled);
    // Both start at 1 so that the divisions below have a divisor even if the call leaves them
    // unwritten.
    int columns = 1;
    int rows = 1;
    GetWSScreenNumbers(type, columns, rows);
    // The whole picture keeps a 16:9 look; each pane is one output's share of it.
    constexpr int border = 6, gap = 3;
    const int width = (kWSTypePictureWidth - 2 * border - (columns - 1) * gap) / columns;
    const int height = (kWSTypePictureHeight - 2 * border - (rows - 1) * gap) / rows;
    QPainter painter(&image);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            painter.fillRect(border + c * (width + gap), border + r * (height + gap), width, height,
                             enabled ? kWSTypePane : kWSTypePaneDisabled);
    return image;
}

// The panel's layout: labels above the buttons, the button box below the first row of labels.
constexpr int kWSTypePanelMargin = 10, kWSTypeBoxTop = 25, kWSTypeBoxBottom = 399;
constexpr int kWSTypeTopLabelsTop = 10, kWSTypeBottomLabelsTop = 210, kWSTypeLabelHeight = 25;
constexpr int kWSTypeBoxMargin = 20, kWSTypeBoxSpacingX = 20, kWSTypeBoxSpacingY = 40;

} // namespace

SystemWidescreenTypeSelectScreen::SystemWidescreenTypeSelectScreen(QWidget* parent) : MenuScreen(parent) {
    title = QString::fromLatin1(getMenuScreen(MENU_SYSTEM_WIDESCREEN_SELECT_TYPE));
    pagePrompt = QStringLiteral("Select the desired widescreen configuration");
    setObjectName(QStringLiteral("SystemWidescreenSetupTypeScreen"));
    // Must come before createControls(), whose buttons take their pictures from the two maps; a
    // missing key would give them a null image.
    loadImages();
    createControls();
    for (TouchButton* button : m_typeButtons)
        connect(button, &TouchButton::clicked, this, &SystemWidescreenTypeSelectScreen::onScreenButtonClicked);
}

// The table is static, so the returned pointer stays valid after the call and all pages of this
// class share it. The hidden entries hold the places before Back.
MenuScreen::ButtonData* SystemWidescreenTypeSelectScreen::getHorizToolBarData(int* size) {
    static ButtonData table[kWSTypeToolBarButtons] = {
        MenuScreen::hiddenButton(),
        MenuScreen::hiddenButton(),
        MenuScreen::hiddenButton(),
        MenuScreen::hiddenButton(),
        MenuScreen::hiddenButton(),
        MenuScreen::hiddenButton(),
        MenuScreen::hiddenButton(),
        MenuScreen::hiddenButton(),
        MenuScreen::hiddenButton(),
        {TouchButton::Click, true, false, false, false, false, QVariant(), "Back", Colors::empty, Colors::empty,
         Colors::subMenuButtonColor, Colors::white},
    };
    *size = kWSTypeToolBarButtons;
    return table;
}

void SystemWidescreenTypeSelectScreen::loadImages() {
    for (const WSTypeRow& row : kWSTypeRows) {
        m_pictures.insert(row.type, wsTypePicture(row.type, true));
        m_disabledPictures.insert(row.type, wsTypePicture(row.type, false));
    }
}

// The tag carries the type, which onScreenButtonClicked() sends and which also picks the two
// pictures. Auto check is off because the check shows the reported type and is set in
// setupButtons(), not by the touch itself.
TouchButton* SystemWidescreenTypeSelectScreen::createTouchButton(QWidget* parent, int type) {
    auto* button = new TouchButton(parent);
    button->setTag(type);
    button->setBackColor(AppSettings::colorValue(QStringLiteral("BackgroundLabels/BackColor")));
    button->setCheckable(true);
    button->setAutoExclusive(true);
    button->setAutoCheck(false);
    const auto arrangement = static_cast<eWidescreenType>(type);
    button->setBackImage(m_pictures.value(arrangement));
    button->setDisabledImage(m_disabledPictures.value(arrangement));
    return button;
}

void SystemWidescreenTypeSelectScreen::createControls() {
    MenuScreen::createControls();
    m_pPanel = new TitleBar(this);
    m_pPanel->setBackgroundBrush(AppSettings::colorValue(QStringLiteral("BackgroundLabels/BackColor")));

    m_pButtonBox = new ToolBox(m_pPanel);
    m_pButtonBox->setColumns(3);
    m_pButtonBox->setRows(2);
    m_pButtonBox->setMarginX(kWSTypeBoxMargin);
    m_pButtonBox->setMarginY(kWSTypeBoxMargin);
    m_pButtonBox->setSpacingX(kWSTypeBoxSpacingX);
    m_pButtonBox->setSpacingY(kWSTypeBoxSpacingY);
    m_pButtonBox->setNoBackground(true);
    QFont labelFont = AppSettings::fontValue(QStringLiteral("BackgroundLabels/Font"));
    labelFont.setWeight(QFont::Bold);
    for (int i = 0; i < kTypeButtons; ++i) {
        // Types count from 1 and the arrays from 0, so button 0 has tag 1 and the label "1".
        m_typeButtons[i] = createTouchButton(m_pPanel, i + 1);
        m_pButtonBox->addButton(m_typeButtons[i], false);
        auto* label = new QLabel(QString::number(i + 1), m_pPanel);
        label->setAlignment(Qt::AlignHCenter);
        label->setFont(labelFont);
        m_numberLabels[i] = label;
    }
    m_pButtonBox->finishedAddingButtons();

    // Without the window neither connection is made, and m_bOutputsUsable, which only the card
    // slot writes, keeps the buttons disabled.
    if (auto* window = qobject_cast<TouchScreenWindow*>(DUZUtilities::GetTouchScreenWindowObj())) {
        connect(window, &TouchScreenWindow::signalSlotFrameWSValueChanged, this,
                &SystemWidescreenTypeSelectScreen::slotFrameValueChanged);
        connect(window, &TouchScreenWindow::signalCardStatusChanged, this,
                &SystemWidescreenTypeSelectScreen::slotCardStatusChanged);
    }
    // Gives the buttons a defined state at once; m_bOutputsUsable is still false during
    // construction, so they start disabled.
    setupButtons();
}

void SystemWidescreenTypeSelectScreen::doLayout() {
    MenuScreen::doLayout();
    // Until createControls() has made the panel there is nothing of this page's own to place.
    if (m_pPanel == nullptr)
        return;
    const int toolBarHeight = hToolBar() != nullptr ? hToolBar()->height() : 0;
    m_pPanel->setGeometry(kWSTypePanelMargin, kWSTypePanelMargin, width() - 2 * kWSTypePanelMargin,
                          height() - toolBarHeight - 2 * kWSTypePanelMargin);
    const int panelWidth = m_pPanel->width();
    // The top and bottom rows both belong to the box, hence the + 1: 399 - 25 + 1 = 375 pixels.
    m_pButtonBox->setGeometry(0, kWSTypeBoxTop, panelWidth, kWSTypeBoxBottom - kWSTypeBoxTop + 1);
    // The box lays its buttons out inside the frame that holds them but leaves the frame's size to its first
    // showing; it must cover the whole box.
    if (QWidget* frame = m_typeButtons[0]->parentWidget())
        frame->setGeometry(m_pButtonBox->rect());
    // The labels are placed from the buttons' geometry, so the box must lay the buttons out first.
    m_pButtonBox->doLayout();
    const int labelWidth = (panelWidth - 60) / 3;
    for (int i = 0; i < kTypeButtons; ++i) {
        const QRect button = m_typeButtons[i]->geometry();
        // The button's position is relative to its frame, which starts at the box's origin. Adding
        // the box's x turns it into panel coordinates, in which the labels are placed.
        const int centre = m_pButtonBox->x() + button.center().x();
        // With three columns, types 1 to 3 stand in the first row and 4 and 5 in the second.
        const int top = i < 3 ? kWSTypeTopLabelsTop : kWSTypeBottomLabelsTop;
        m_numberLabels[i]->setGeometry(centre - labelWidth / 2, top, labelWidth, kWSTypeLabelHeight);
        // The label strips, 10 to 34 and 210 to 234, overlap the box, which starts at 25; raising
        // them keeps the numbers on top.
        m_numberLabels[i]->raise();
    }
}

void SystemWidescreenTypeSelectScreen::onShow() {
    MenuScreen::onShow();
    updateUnassignedCount();
    setupButtons();
}

void SystemWidescreenTypeSelectScreen::onHide() {
    MenuScreen::onHide();
}

TouchButton* SystemWidescreenTypeSelectScreen::typeButton(int type) const {
    return type >= 1 && type <= kTypeButtons ? m_typeButtons[type - 1] : nullptr;
}

QLabel* SystemWidescreenTypeSelectScreen::numberLabel(int type) const {
    return type >= 1 && type <= kTypeButtons ? m_numberLabels[type - 1] : nullptr;
}

// Takes effect at once, whether the page is shown or not. The given count lasts until
// updateUnassignedCount() next runs with data at hand and replaces it.
void SystemWidescreenTypeSelectScreen::setWidescreenIndex(int widescreen, int unassignedOutputs) {
    m_iWidescreen = widescreen;
    m_iUnassignedOutputs = unassignedOutputs;
    setupButtons();
}

// Counts the outputs not in use, two to a card, on the universal output cards that are in the
// required state. Two such cards with one output in use give 3. Without a data interface the last
// count stays.
void SystemWidescreenTypeSelectScreen::updateUnassignedCount() {
    ISBCDataInterface* data = GetDUZData();
    if (data == nullptr)
        return;
    int count = 0;
    for (int slot = kFirstOutputSlot; slot <= kLastOutputSlot; ++slot) {
        const auto s = static_cast<SlotNumber>(slot);
        if (data->getCardType(s) != MODULE_UNIVERSAL_OUTPUT ||
            data->getFrontCardState(s, MODULE_UNIVERSAL_OUTPUT) != static_cast<CardState>(2))
            continue;
        for (int output = 0; output < 2; ++output)
            if (!data->IsScreenInUse(TranslateUOCardChannelToWideScreenChannelEnum(s, output)))
                ++count;
    }
    m_iUnassignedOutputs = count;
}

// Brings check and enabling in line with the record of m_iWidescreen. With no data, no record or
// no usable outputs it disables the buttons and leaves their checks as they are.
void SystemWidescreenTypeSelectScreen::setupButtons() {
    ISBCDataInterface* data = GetDUZData();
    const WidescreenSettingsInfo* record = data != nullptr ? data->GetWideScreenInfo(m_iWidescreen) : nullptr;
    if (record == nullptr || !m_bOutputsUsable) {
        for (TouchButton* button : m_typeButtons)
            button->setEnabled(false);
        return;
    }
    // This is the data interface's own number, not m_iUnassignedOutputs. With 4 available the
    // first four rows pass (4 is above 1, 2, 1 and 3) and the last, which asks for more than 4,
    // stays disabled.
    const int available = data->GetNumberOfValidUOCScreens();
    for (int i = 0; i < kTypeButtons; ++i) {
        TouchButton* button = m_typeButtons[i];
        // The check follows the type even on a disabled button, so that two buttons never show checked.
        button->setEnabled(true);
        button->setChecked(record->getType() == kWSTypeRows[i].type);
        button->setEnabled(available > kWSTypeRows[i].availableAbove);
    }
}

// The type goes out as text, "4" for the fourth button. Nothing changes on the page here; the
// check moves once slotFrameValueChanged() hears of the new type.
void SystemWidescreenTypeSelectScreen::onScreenButtonClicked(bool) {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button == nullptr)
        return;
    setFrameValue(QString::number(m_iWidescreen), QString::fromLatin1(prop::WS_TYPE),
                  QVariant(QString::number(button->tag().toInt())), false);
}

// The device is not compared: a type change on another widescreen only causes a refresh from the
// record of m_iWidescreen.
void SystemWidescreenTypeSelectScreen::slotFrameValueChanged(QString, QString propertyName, QString) {
    if (propertyName == QLatin1String(prop::WS_TYPE))
        setupButtons();
}

// The slot number only filters out other cards. Whether outputs are usable comes from the overall
// count, so losing one card does not disable the buttons while that count stays above 0.
void SystemWidescreenTypeSelectScreen::slotCardStatusChanged(SlotNumber eSlotNum) {
    if (eSlotNum < kFirstOutputSlot || eSlotNum > kLastOutputSlot)
        return;
    ISBCDataInterface* data = GetDUZData();
    m_bOutputsUsable = data != nullptr && data->GetNumberOfValidUOCScreens() > 0;
    setupButtons();
}

void SystemWidescreenTypeSelectScreen::onHorizToolBarClicked() {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button != nullptr && button->tag().toInt() == kWSTypeBack)
        MenuScreen::showScreen(QString::fromLatin1(getMenuScreen(MENU_SYSTEM_WIDESCREEN_SETUP)));
}

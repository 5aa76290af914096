/*
 * Lets the user pick a single or dual multiviewer layout from a grid of picture buttons, with the
 * dual layouts spread over pages that two scroll buttons turn. A click on a picture only sends the
 * layout number out; the mark moves when slotFrameValueChanged receives the value, stores it and
 * calls updateSelection. The checked tool bar button decides which box, labels and prompt are on
 * view, so it has to be set before setupLabelState and updatePrompt read it. Each time the page is
 * shown it goes to the box and page that hold the selected layout.
 */
#include "gui/menus/multiviewer/SystemMVRLayoutScreen.h"

#include "foundation/PropertyNames.h"
#include "gui/controls/HorizontalToolBar.h"
#include "gui/kit/AppSettings.h"
#include "gui/kit/Colors.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/ToolBox.h"
#include "gui/kit/TouchButton.h"
#include "gui/kit/Utils.h"
#include "gui/menus/multiviewer/MultiviewerLayoutPictures.h"
#include "gui/shell/MenuTable.h"

namespace {

// Order matters here: toolBarChecked and setToolBarChecked find a button by its place in this
// table, so moving an entry means changing the index constants as well.
MenuScreen::ButtonData kMvrLayoutToolBar[] = {
    MenuScreen::clickButton("Single\nOutput\nLayouts", Colors::functionButtonColor, true),
    MenuScreen::clickButton("Dual\nOutput\nLayouts", Colors::functionButtonColor, true),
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

const char* const kMvrLayoutSinglePrompt = "Select the desired Single Multiviewer layout.";
const char* const kMvrLayoutDualPrompt = "Select the desired Dual Multiviewer layout.";

// Placement: the background inset from the page, the boxes inside it, the scroll buttons in its bottom corners.
constexpr int kMvrLayoutMargin = 12;
constexpr int kMvrLayoutBoxInset = 8;
constexpr int kMvrLayoutBoxTop = 12;
// Leaves room under the boxes for the scroll buttons: their 60 pixels of height and a gap of 8.
constexpr int kMvrLayoutBoxBottom = 68;
constexpr int kMvrLayoutScrollWidth = 64;
constexpr int kMvrLayoutScrollHeight = 60;
constexpr int kMvrLayoutSpacing = 20;
constexpr int kMvrLayoutLabelHeight = 20;
constexpr int kMvrLayoutLabelTop = 4;
constexpr int kMvrLayoutRows = 3;
constexpr int kMvrLayoutSingleColumns = 4;
constexpr int kMvrLayoutDualColumns = 2;
constexpr int kMvrLayoutScrollFontPixels = 24;
constexpr int kMvrLayoutLabelAlignment = 196; // centred across, and at the bottom
const QString kMvrLayoutForward = QString(QChar(0x25B6));
const QString kMvrLayoutBack = QString(QChar(0x25C0));

} // namespace

SystemMVRLayoutScreen::SystemMVRLayoutScreen(QWidget* parent) : MenuScreen(parent) {
    title = QString::fromLatin1(getMenuScreen(MENU_SYSTEM_MV_SELECT_LAYOUT));
    pagePrompt = QString::fromLatin1(kMvrLayoutSinglePrompt);
    setObjectName(QStringLiteral("SystemMVRLayoutScreen"));
    firstShow = true;
    // Called from a constructor, this virtual call runs this class's version, even when a further
    // derived class overrides it.
    createControls();
    updatePrompt();
}

SystemMVRLayoutScreen::~SystemMVRLayoutScreen() = default;

// Hands out the table itself, not a copy: a write through the pointer changes the entries for
// later callers too.
MenuScreen::ButtonData* SystemMVRLayoutScreen::getHorizToolBarData(int* size) {
    *size = static_cast<int>(std::size(kMvrLayoutToolBar));
    return kMvrLayoutToolBar;
}

void SystemMVRLayoutScreen::createControls() {
    hasKnobsToolbar = false;
    MenuScreen::createControls();
    m_pBackground = Utils::createStdPalette(this);
    m_pBackground->show();

    const QColor back = AppSettings::colorValue(QStringLiteral("BackgroundLabels/BackColor"));
    // The setting's font at 24 points, that is 24 pixels: a size of its own, not the setting's grown by 24.
    QFont scrollFont = AppSettings::fontValue(QStringLiteral("TouchButton/Font"));
    scrollFont.setPixelSize(kMvrLayoutScrollFontPixels);
    // The loop goes over the addresses of the two members, so each new button lands in its member.
    // Both start disabled; setupLayoutPage enables them once a dual page has somewhere to scroll
    // to.
    for (TouchButton** scroll : {&m_pScrollForward, &m_pScrollBack}) {
        *scroll = new TouchButton(this);
        (*scroll)->setText(scroll == &m_pScrollForward ? kMvrLayoutForward : kMvrLayoutBack);
        (*scroll)->setCheckable(false);
        (*scroll)->setBackColor(back);
        (*scroll)->setAutoFillBackground(true);
        (*scroll)->setFont(scrollFont);
        (*scroll)->titleBar()->setFont(scrollFont);
        (*scroll)->setEnabled(false);
        connect(*scroll, &TouchButton::clicked, this, &SystemMVRLayoutScreen::onScrollBtnClicked);
    }
    // The pictures come first because createBox takes each button's picture from m_layoutImages as
    // it builds the button.
    loadImages();
    createSingleLayoutControls();
    createDualLayoutControls();
}

void SystemMVRLayoutScreen::loadImages() {
    // Layout numbers start at 0 and run through the single and the dual layouts in one sequence. A
    // layout with no picture gets no entry, and looking it up later gives a null image.
    for (int layout = 0; layout <= kLastLayout; ++layout) {
        const QImage picture = MultiviewerLayoutPictures::buttonPicture(layout);
        if (!picture.isNull())
            m_layoutImages.insert(layout, picture);
    }
}

// Builds a grid whose cell i stands for layout firstLayout + i. The tag keeps the cell's place,
// while the value holds the layout number that is sent on a click and compared in updateSelection.
// For the dual box these values are just the first page; setupLayoutPage replaces them.
ToolBox* SystemMVRLayoutScreen::createBox(int columns, int cells, int firstLayout, bool outerBorder) {
    auto* box = new ToolBox(this);
    box->setColumns(columns);
    box->setRows(kMvrLayoutRows);
    box->setSpacingX(kMvrLayoutSpacing);
    box->setSpacingY(kMvrLayoutSpacing);
    box->setMarginY(kMvrLayoutMargin);
    box->setNoBackground(true);
    const QColor back = AppSettings::colorValue(QStringLiteral("BackgroundLabels/BackColor"));
    const QFont font = AppSettings::fontValue(QStringLiteral("TestPatterns/ButtonFont"));
    for (int i = 0; i < cells; ++i) {
        auto* button = new TouchButton(box);
        button->setBorderStyle(TouchButton::Flat);
        button->setBackColor(back);
        button->setFont(font);
        button->setCheckable(true);
        button->setAutoExclusive(true);
        // A click must not check the button by itself: the mark shows the reported layout, and
        // updateSelection sets it.
        button->setAutoCheck(false);
        button->setDrawOuterBorderLines(outerBorder);
        button->setTag(i);
        const int layout = firstLayout + i;
        button->setValue(layout);
        button->setBackImage(m_layoutImages.value(layout));
        box->addButton(button, false);
        connect(button, &TouchButton::clicked, this, &SystemMVRLayoutScreen::onLayoutBtnClicked);
    }
    box->finishedAddingButtons();
    return box;
}

// Makes a label as a child of the page, not of a box, so hiding a box leaves its labels on view.
// That is why setupLabelState has to switch them separately.
TitleBar* SystemMVRLayoutScreen::createNumberLabel(int number) {
    TitleBar* label = Utils::createStdPalette(this);
    label->setText(QString::number(number));
    label->setAlignment(Qt::Alignment(kMvrLayoutLabelAlignment));
    // The number fills its 20 pixels: the style's margin would leave the digits no room.
    label->setMargin(0);
    label->setLabelContentsMargins(0, 0, 0, 0);
    QFont font = AppSettings::fontValue(QStringLiteral("BackgroundLabels/Font"));
    font.setWeight(QFont::Bold);
    label->setFont(font);
    label->raise();
    return label;
}

void SystemMVRLayoutScreen::createSingleLayoutControls() {
    m_pSingleBox = createBox(kMvrLayoutSingleColumns, kSingleCells, 0, false);
    // The last row has room for three more layouts than there are.
    for (int i = kSingleLayouts; i < kSingleCells; ++i) {
        TouchButton* unused = m_pSingleBox->buttons().at(i);
        // The spare cells stay in the box to keep the grid whole, but can be neither seen nor
        // clicked.
        unused->setEnabled(false);
        unused->hide();
    }
    m_pSingleBox->show();
    createSingleBtnLabels();
}

void SystemMVRLayoutScreen::createSingleBtnLabels() {
    for (int i = 0; i < kSingleCells; ++i) {
        TitleBar* label = createNumberLabel(i + 1);
        if (i >= kSingleLayouts) {
            // Disabled marks a label that has no layout; setupLabelState skips such labels, so it
            // never brings them back.
            label->setEnabled(false);
            label->hide();
        }
        // The key is the cell's place from 0, one less than the number shown. placeLabels works
        // out row and column from it.
        m_singleLabels.insert(i, label);
    }
}

void SystemMVRLayoutScreen::createDualLayoutControls() {
    m_pDualBox = createBox(kMvrLayoutDualColumns, kDualCells, kFirstDualLayout, true);
    m_pDualBox->hide();
    createDualBtnLabels();
}

void SystemMVRLayoutScreen::createDualBtnLabels() {
    for (int i = 0; i < kDualCells; ++i) {
        TitleBar* label = createNumberLabel(i + 1);
        label->hide();
        m_dualLabels.insert(i, label);
    }
}

void SystemMVRLayoutScreen::doLayout() {
    MenuScreen::doLayout();
    // createControls makes the background before the scroll buttons and boxes, so without it there
    // is nothing to place.
    if (m_pBackground == nullptr)
        return;
    const int toolBarHeight = hToolBar() != nullptr ? hToolBar()->height() : 0;
    // The 25 is the 12 pixel margin on the near side plus 13 on the far side. A page 800 wide
    // gives a background 775 wide, from 12 to 786.
    const QRect background(kMvrLayoutMargin, kMvrLayoutMargin, width() - 25, height() - toolBarHeight - 25);
    m_pBackground->setGeometry(background);
    const int scrollTop = background.bottom() + 1 - kMvrLayoutScrollHeight;
    m_pScrollBack->setGeometry(background.left(), scrollTop, kMvrLayoutScrollWidth, kMvrLayoutScrollHeight);
    // QRect::right() is the last pixel inside, hence the 1 added: with right() at 786 the button
    // starts at 723 and ends on 786, flush with the background.
    m_pScrollForward->setGeometry(background.right() + 1 - kMvrLayoutScrollWidth, scrollTop, kMvrLayoutScrollWidth,
                                  kMvrLayoutScrollHeight);
    const QRect box(background.left() + kMvrLayoutBoxInset, background.top() + kMvrLayoutBoxTop,
                    background.width() - 2 * kMvrLayoutBoxInset,
                    background.height() - kMvrLayoutBoxTop - kMvrLayoutBoxBottom);
    m_pSingleBox->setGeometry(box);
    m_pDualBox->setGeometry(box);
    // The last two numbers are the width taken off for gaps and the gap between labels. For a box
    // 812 wide, four columns give labels of (812 - 60) / 4 = 188 at steps of 208, and the last one
    // ends at the box's edge. Two columns give (812 - 28) / 2 = 392 at steps of 416, ending 4
    // pixels short of it.
    placeLabels(m_singleLabels, m_pSingleBox, kMvrLayoutSingleColumns, 60, 20);
    placeLabels(m_dualLabels, m_pDualBox, kMvrLayoutDualColumns, 28, 24);
}

// Sets each label over its cell by arithmetic alone, without asking the buttons where they are. A
// change to the box's columns, rows or spacing therefore needs the same change here. With four
// columns, key 6 falls in row 1, column 2.
void SystemMVRLayoutScreen::placeLabels(const QMap<int, TitleBar*>& labels, const ToolBox* box, int columns,
                                        int widthLoss, int pitchGap) {
    const int labelWidth = (box->width() - widthLoss) / columns;
    const int pitch = labelWidth + pitchGap;
    // Measured from the background, not the box: the box starts 12 pixels down and the labels 4,
    // so each row of numbers begins 8 pixels above its row's share of the box.
    const int top = m_pBackground->y() + kMvrLayoutLabelTop;
    for (auto it = labels.cbegin(); it != labels.cend(); ++it) {
        const int row = it.key() / columns;
        const int column = it.key() % columns;
        it.value()->setGeometry(box->x() + column * pitch, top + row * (box->height() / kMvrLayoutRows), labelWidth,
                                kMvrLayoutLabelHeight);
    }
}

void SystemMVRLayoutScreen::onShow() {
    MenuScreen::onShow();
    firstShow = false;
    showSelectedLayout();
}

void SystemMVRLayoutScreen::onHide() {
    MenuScreen::onHide();
}

// Nothing to set up here: showSelectedLayout checks the right tool bar button whenever the page is
// shown.
void SystemMVRLayoutScreen::setUpHorizontalToolBar() {}

bool SystemMVRLayoutScreen::toolBarChecked(int index) const {
    // value() gives a null pointer for an index outside the list, so a missing button counts as
    // unchecked.
    const TouchButton* button = hToolBar()->buttons().value(index);
    return button != nullptr && button->isChecked();
}

void SystemMVRLayoutScreen::setToolBarChecked(int index, bool checked) {
    if (TouchButton* button = hToolBar()->buttons().value(index))
        button->setChecked(checked, true);
}

void SystemMVRLayoutScreen::setBoxShown(bool single) {
    m_pSingleBox->setVisible(single);
    m_pDualBox->setVisible(!single);
}

void SystemMVRLayoutScreen::showSelectedLayout() {
    const bool single = m_iSelectedLayout < kFirstDualLayout;
    setToolBarChecked(kSingleButton, single);
    setToolBarChecked(kDualButton, !single);
    setBoxShown(single);
    // Whole division finds the page: the first kDualCells dual layouts give 0, the next kDualCells
    // give 1. It must be set before setupLayoutPage, which fills the cells from it.
    m_iDualPage = single ? 0 : (m_iSelectedLayout - kFirstDualLayout) / kDualCells;
    setupLabelState();
    setupLayoutPage(single);
    updatePrompt();
}

// Changes what is on view but not the selected layout, so the user can look through the other kind
// without sending anything. Going to the single layouts resets the dual page to 0, so coming back
// starts at the first page.
void SystemMVRLayoutScreen::onHorizToolBarClicked() {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button == nullptr)
        return;
    const int index = button->tag().toInt();
    if (index == kSingleButton || index == kDualButton) {
        const bool single = index == kSingleButton;
        setToolBarChecked(single ? kDualButton : kSingleButton, false);
        setBoxShown(single);
        setupLabelState();
        setupLayoutPage(single);
        updatePrompt();
    } else if (index == kBackButton) {
        DUZUtilities::SetActiveScreen(QString::fromLatin1(getMenuScreen(MENU_SYSTEM_MULTIVIEWER)));
    }
}

// Shows the labels of the checked kind and hides the others; with neither button checked it leaves
// them as they are. The dual labels' enabled state still belongs to the page filled last, which
// setupLayoutPage then corrects.
void SystemMVRLayoutScreen::setupLabelState() {
    bool showSingle = false;
    if (toolBarChecked(kSingleButton))
        showSingle = true;
    else if (!toolBarChecked(kDualButton))
        return;
    for (TitleBar* label : std::as_const(m_singleLabels))
        if (label->isEnabled())
            label->setVisible(showSingle);
    for (TitleBar* label : std::as_const(m_dualLabels))
        if (label->isEnabled())
            label->setVisible(!showSingle);
}

void SystemMVRLayoutScreen::setupLayoutPage(bool single) {
    if (single) {
        m_iDualPage = 0;
        m_pScrollForward->setEnabled(false);
        m_pScrollBack->setEnabled(false);
    } else {
        // In the dual case this only ever enables the forward button; onScrollBtnClicked is what
        // disables it on the last page.
        if (m_iDualPage < m_iLastDualPage)
            m_pScrollForward->setEnabled(true);
        m_pScrollBack->setEnabled(m_iDualPage != 0);
        // With six cells to a page, page 1 starts at 1 + 6 * 1 = 7, and its labels read 7 to 12 as
        // far as layouts exist. The numbers count dual layouts from 1, while the buttons carry the
        // overall layout number.
        const int firstNumber = 1 + kDualCells * m_iDualPage;
        for (auto it = m_dualLabels.cbegin(); it != m_dualLabels.cend(); ++it) {
            const int number = firstNumber + it.key();
            const bool exists = number <= kLastLayout - kFirstDualLayout + 1;
            it.value()->setEnabled(exists);
            it.value()->setVisible(exists);
            if (exists)
                it.value()->setText(QString::number(number));
        }
        const QList<TouchButton*> buttons = m_pDualBox->buttons();
        for (int i = 0; i < buttons.size(); ++i) {
            TouchButton* button = buttons.at(i);
            const int layout = kFirstDualLayout + kDualCells * m_iDualPage + i;
            const bool exists = layout <= kLastLayout;
            button->setEnabled(exists);
            button->setVisible(exists);
            // A cell past the last layout is hidden but keeps the value and picture of the page
            // before it.
            if (!exists)
                continue;
            button->setBackImage(m_layoutImages.value(layout));
            button->setValue(layout);
            button->update();
        }
    }
    m_pScrollForward->update();
    m_pScrollBack->update();
    // The cells may now stand for other layouts, so the old mark has to be cleared and set afresh.
    updateSelection();
}

void SystemMVRLayoutScreen::updateSelection() {
    for (ToolBox* box : {m_pSingleBox, m_pDualBox})
        for (TouchButton* button : box->buttons())
            if (button->isChecked())
                button->setChecked(false, true);
    ToolBox* box = m_iSelectedLayout >= kFirstDualLayout ? m_pDualBox : m_pSingleBox;
    for (TouchButton* button : box->buttons())
        if (button->value().toInt() == m_iSelectedLayout) {
            // A hidden cell on the last page can still hold an earlier page's layout number; this
            // test stops it from being checked when that layout is the selected one. If the
            // selected layout is on another page, no button is marked.
            if (!button->isHidden())
                button->setChecked(true, true);
            break;
        }
}

void SystemMVRLayoutScreen::updatePrompt() {
    // This test comes first, so a page that is not the active one neither changes the prompt nor
    // looks at its tool bar.
    if (MenuScreen::_activeMenuScreen != this)
        return;
    if (toolBarChecked(kSingleButton))
        setPagePrompt(QString::fromLatin1(kMvrLayoutSinglePrompt));
    else if (toolBarChecked(kDualButton))
        setPagePrompt(QString::fromLatin1(kMvrLayoutDualPrompt));
    else
        setPagePrompt(QString());
}

void SystemMVRLayoutScreen::onScrollBtnClicked(bool) {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button == nullptr || !button->isEnabled() || !toolBarChecked(kDualButton))
        return;
    // Forward on the last page turns no page: it disables the button and fills the same page
    // again.
    if (button == m_pScrollForward && m_iDualPage >= m_iLastDualPage) {
        m_pScrollForward->setEnabled(false);
        m_pScrollBack->setEnabled(m_iDualPage > 0);
        setupLayoutPage(false);
        return;
    }
    if (button == m_pScrollForward)
        ++m_iDualPage;
    else if (m_iDualPage > 0)
        --m_iDualPage;
    // Set before setupLayoutPage, which would not disable the forward button on arrival at the
    // last page.
    m_pScrollForward->setEnabled(m_iDualPage < m_iLastDualPage);
    m_pScrollBack->setEnabled(m_iDualPage > 0);
    setupLayoutPage(false);
}

void SystemMVRLayoutScreen::onLayoutBtnClicked(bool) {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button == nullptr || !button->isEnabled())
        return;
    // m_iSelectedLayout is left alone here, so the mark stays on the old layout until the new
    // value is reported.
    DUZUtilities::FrameSetValue(QString(), QString::fromLatin1(prop::MVR_Layout), button->value().toString());
}

void SystemMVRLayoutScreen::slotFrameValueChanged(QString, QString propertyName, QString value) {
    if (propertyName != QLatin1String(prop::MVR_Layout) || value.isEmpty())
        return;
    // Text that is not a number becomes 0, the first single layout. The box and page on view do
    // not follow the report; only the mark does, until the page is next shown.
    m_iSelectedLayout = value.toInt();
    updateSelection();
}

// The still-store page: recall and capture modes, paging through the 100 stores, naming, deleting and erasing.
#include "gui/menus/stills/StillsScreen.h"

#include "foundation/PropertyNames.h"
#include "foundation/SBCDataInterface.h"
#include "foundation/TextUtilities.h"
#include "gui/controls/CustomQTable.h"
#include "gui/controls/HorizontalToolBar.h"
#include "gui/controls/StillStoreCaptureSourceSelectPopup.h"
#include "gui/controls/VirtualKeyboard.h"
#include "gui/kit/AppSettings.h"
#include "gui/kit/Colors.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/ToolBox.h"
#include "gui/kit/TouchButton.h"
#include "gui/kit/Utils.h"
#include "gui/shell/MenuTable.h"
#include "gui/shell/TouchScreenWindow.h"
#include "gui/shell/messages/MessageWindow.h"
#include "model/VideoFormat.h"

#include <QDebug>
#include <QHeaderView>
#include <QTextDocument>

#include <utility>

// One flag for the whole class, holding the last reported erase state. While it is not 0,
// setStillButtonRange() disables all stores in Capture mode.
int StillsScreen::stillButtonInfo::eEraseMode = 0;

namespace {

// The order of the members is their value: 0 is Capture and 1 is Recall, which the constructor and
// onMenuModeChanged() use as plain numbers.
Enum* buildStillsModeEnum() {
    auto* modes = new Enum("StillsModeEnum");
    modes->addMember("Capture", Colors::functionButtonColor, Colors::white);
    modes->addMember("Recall", Colors::functionButtonColor, Colors::white);
    return modes;
}

// showSelectedRecallMode() passes a buffer's RecallMode number straight to setValue(), so the
// members have to stay in the order of those numbers: Frame, Field 1, Field 2.
Enum* buildRecallModeEnum() {
    auto* modes = new Enum("RecallModeEnum");
    modes->addMember("Frame", "Frame", "Frame", Colors::functionButtonColor, Colors::white);
    modes->addMember("Field1", "Field\n1", "Field 1", Colors::functionButtonColor, Colors::white);
    modes->addMember("Field2", "Field\n2", "Field 2", Colors::functionButtonColor, Colors::white);
    return modes;
}

// Must equal the number of entries in getHorizToolBarData(), as it sizes the array and is reported
// as its length.
constexpr int kStillsToolBarButtons = 10;

constexpr char kStillsCaptureTitle[] = "Select the source\nto capture from\n";
constexpr char kStillsRecallPrompt[] =
    "Select Still Buffer, then select Still Frame Store to recall into that buffer.";
constexpr char kStillsCapturePrompt[] =
    "Select the Still Frame Store, then hit the Capture Still button. Capture is shown in selected buffer";
constexpr char kStillsCFWarningText[] =
    "<html valign = top><B><H4>WARNING<p>Captures will <br>NOT<br> be saved!<br>CF is Missing.<br></H3></B></html>";

// The questions' red heading and the list that closes the two "all" questions, as the frame's operators know them.
constexpr char kStillsQuestionHead[] =
    "<html><table width = 75% align = 'center'><tr><td align = 'left'><B><font color='red'>";
// Closes the list item and list that each "all" question opens in its own text, then the table
// opened by the heading.
constexpr char kStillsQuestionTail[] = "</li></ul></font></B><</td></tr></table></html>";

// The index is the page number and the tag of the range button. Stores count from 0 inside the
// page and from 1 on screen, so page 2, "51-75", holds stores 50 to 74.
const char* const kStillsRangeTexts[StillsScreen::kPages] = {"1-25", "26-50", "51-75", "76-100"};
const char* const kStillsSideButtons[] = {"Sources", "Aux", "Test/\nBG\nColor", "Other"};

// The grid shows 7 buttons a row; the last of each of the first three rows is a hidden placeholder.
bool isStillsPlaceholder(int k) {
    // Three placeholders among 28 positions leave 25 buttons, one page of stores. The fourth row
    // has none, so position 27 is a real button.
    return k == 6 || k == 13 || k == 20;
}
// Position in the grid to store within the page, by taking off the placeholders passed so far:
// position 5 gives 5, 7 gives 6, 21 gives 18 and 27 gives 24. Ask it only about real buttons; the
// placeholder at 6 would give 6 as well, the same as position 7.
int stillsGridOffset(int k) {
    return k - k / 7;
}

// A number in a report: decimal, and text that is not a number reads as 0.
int stillsNumber(const QString& text) {
    return text.trimmed().toInt();
}

} // namespace

// Created once while the program loads and kept until it ends. The screens and the tool bar table
// refer to these objects and do not own them.
Enum* const StillsScreen::s_oStillsModeEnum = buildStillsModeEnum();
Enum* const StillsScreen::s_oRecallModeEnum = buildRecallModeEnum();

// Buffers start with the source -1, meaning that no store is known yet, and in frame mode. The
// page opens in Recall mode.
StillsScreen::StillsScreen(QWidget* parent)
    : MenuScreen(parent), m_oMenuMode(s_oStillsModeEnum, 0), m_oAutoAdvance(QStringLiteral("OnOff"), 0),
      m_oRecallMode(s_oRecallModeEnum, 0), m_recallSources(kBuffers, -1),
      m_recallModes(kBuffers, RecallFrame) {
    title = QString::fromLatin1(getMenuScreen(MENU_STILLS));
    // Without the full stop that the switch to Recall mode adds.
    pagePrompt = QStringLiteral("Select Still Buffer, then select Still Frame Store to recall into that buffer");
    subTitle = QStringLiteral("Recall");
    menuButtonText = QStringLiteral("Stills");
    setObjectName(QStringLiteral("StillsMenuScreen"));
    stillButtonInfo::eEraseMode = 0;
    m_oMenuMode.setValue(1);
    // Before setUpHorizontalToolBar(), which looks through the grid for the checked store and so
    // needs the buttons to exist.
    createControls();
    setUpHorizontalToolBar();
    // Leaves the first selection of buffer and page to onShow().
    firstShow = true;
    // The controller starts every buffer recalling frames, as the page shows until reported.
    showsUntilReported(prop::STL_RecallMode, QString::number(RecallFrame));
}

StillsScreen::~StillsScreen() {
    disconnect(this);
    // A deleted QObject leaves its parent's list of children, so the popup is not deleted a second
    // time with the page.
    delete m_pCapturePopup;
}

// The position of an entry is the button's tag: toolBarButton() uses the tag as an index into the
// buttons, and the click handlers switch on it. An entry therefore cannot be moved without
// changing the tag constants. The blank eighth entry keeps the two "all" buttons apart from the
// rest and holds their positions. Values here are starting values; reports change the buttons, not
// this table.
MenuScreen::ButtonData* StillsScreen::getHorizToolBarData(int* size) {
    // Built on first use: the values name enumerations that exist only once the program has loaded.
    static ButtonData table[kStillsToolBarButtons] = {
        {TouchButton::Toggle, true, true, false, false, false, QVariant(EnumValue(s_oStillsModeEnum, 1)),
         "Menu\nMode", QColor(Qt::cyan), Colors::black, Colors::functionButtonColor, Colors::white},
        {TouchButton::Click, true, false, false, false, false, QVariant(), "Assign\nCapture\nSource", Colors::empty,
         Colors::empty, Colors::functionButtonColor, Colors::white},
        {TouchButton::PopUp, true, true, false, false, false, QVariant(EnumValue(s_oRecallModeEnum, 0)),
         "Recall\nMode", Colors::blue, Colors::white, Colors::functionButtonColor, Colors::white},
        {TouchButton::Click, true, false, false, false, false, QVariant(), "Capture\nStill", Colors::empty,
         Colors::empty, Colors::functionButtonColor, Colors::white},
        {TouchButton::Toggle, true, true, false, false, false, QVariant(EnumValue(QStringLiteral("OnOff"), 0)),
         "Auto-\nAdvance", QColor(Qt::cyan), Colors::black, Colors::functionButtonColor, Colors::white},
        {TouchButton::Click, true, false, false, false, false, QVariant(), "Name\nStill\nStore", Colors::empty,
         Colors::white, Colors::functionButtonColor, Colors::white},
        {TouchButton::Click, true, false, false, false, false, QVariant(), "Delete\nStill\nStore", Colors::empty,
         Colors::white, Colors::functionButtonColor, Colors::white},
        {TouchButton::Click, false, false, false, false, false, QVariant(), "", Colors::empty, Colors::empty,
         Colors::empty, Colors::empty},
        {TouchButton::Click, true, false, false, false, false, QVariant(), "Delete\nAll", Colors::empty,
         Colors::empty, Colors::functionButtonColor, Colors::white},
        {TouchButton::Click, true, false, false, false, false, QVariant(), "Erase\nAll", Colors::empty,
         Colors::empty, Colors::functionButtonColor, Colors::white},
    };
    *size = kStillsToolBarButtons;
    return table;
}

// In Recall mode the tool bar's Recall Mode acts on the selected buffer. In Capture mode no buffer
// is given, and the result is an invalid QVariant.
QVariant StillsScreen::selectedItem() const {
    return captureMode() ? QVariant() : QVariant(m_iSelectedBuffer);
}

// The table comes first because createControlsStill() places the labels and buffer buttons from
// its geometry. The signal from the window tells whether the output is interlaced; without a
// window that is simply not updated.
void StillsScreen::createControls() {
    MenuScreen::createControls();
    createTable();
    createControlsStill();
    createCapturePopup();
    createCFWarning();
    if (auto* window = qobject_cast<TouchScreenWindow*>(DUZUtilities::GetTouchScreenWindowObj()))
        connect(window, &TouchScreenWindow::signalOutSettingChanged, this, &StillsScreen::slotOutSettingChanged);
}

// A single cell that shows the name of the recalled store or of the capture source; setTableText()
// fills it and the operator cannot edit or select it.
void StillsScreen::createTable() {
    m_pTable = new CustomQTable(1, 1, this);
    m_pTable->setHorizHeaderColors(Colors::red, Colors::white);
    m_pTable->setBaseSize(375, 48);
    m_pTable->setHorizontalHeaderLabels({QStringLiteral("Still Store")});
    m_pTable->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    m_pTable->setFont(AppSettings::fontValue(QStringLiteral("StandardTable/TableFont")));
    m_pTable->setColumnWidth(0, 375);
    m_pTable->verticalHeader()->hide();
    m_pTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pTable->selectRow(0);
    m_pTable->setSelectionMode(QAbstractItemView::NoSelection);
    m_pTable->setGeometry(137, 9, 375, 48);
}

// Builds the range buttons, the store grid and the buffer row with its name labels, then prepares
// the list of stores. The buttons carry their number as a tag, and the handlers read that tag from
// the sender rather than keeping a pointer to each button.
void StillsScreen::createControlsStill() {
    m_pRangeBox = new ToolBox(this);
    m_pRangeBox->setColumns(1);
    m_pRangeBox->setRows(kPages);
    m_pRangeBox->setNoBackground(true);
    m_pRangeBox->setSpacingX(3);
    m_pRangeBox->setSpacingY(7);
    for (int p = 0; p < kPages; ++p) {
        TouchButton* range = Utils::createMutuallyExclusiveButton(QString::fromLatin1(kStillsRangeTexts[p]), p, this);
        m_pRangeBox->addButton(range, false);
        connect(range, &TouchButton::clicked, this, &StillsScreen::onStillRangeButtonClicked);
    }
    m_pRangeBox->finishedAddingButtons();
    m_pRangeBox->setGeometry(3, 153, 68, 281);
    // Gives activeRangePage() a page to return from the start.
    m_pRangeBox->buttons().first()->setChecked(true, true);

    m_pStillGrid = new ToolBox(this);
    m_pStillGrid->setColumns(7);
    m_pStillGrid->setRows(4);
    m_pStillGrid->setNoBackground(true);
    m_pStillGrid->setSpacingX(3);
    m_pStillGrid->setSpacingY(4);
    // Placeholders are added like real buttons so that they take up their place in the grid, then
    // hidden and left unconnected with the tag -1. The others get the tags and numbers of page 0;
    // setStillButtonRange() rewrites both when the page changes.
    for (int k = 0; k < kGridPositions; ++k) {
        const bool placeholder = isStillsPlaceholder(k);
        const int s = stillsGridOffset(k);
        TouchButton* still = Utils::createMutuallyExclusiveButton(
            placeholder ? QStringLiteral("N/A") : QStringLiteral("%1\n").arg(s + 1), placeholder ? -1 : s, this);
        still->titleBar()->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        still->titleBar()->setWordWrap(true);
        // Nothing can be chosen until setStillButtonRange() has found which stores the current
        // mode allows.
        still->setEnabled(false);
        m_pStillGrid->addButton(still, false);
        if (placeholder)
            still->hide();
        else
            connect(still, &TouchButton::clicked, this, &StillsScreen::onStillButtonClicked);
    }
    m_pStillGrid->finishedAddingButtons();
    m_pStillGrid->setGeometry(145, 153, 494, 281);
    m_pStillGrid->setSpacingY(7);

    const QRect tableRect = m_pTable->geometry();
    const QFont labelFont = AppSettings::fontValue(QStringLiteral("MenuScreen/Title/Font"));
    auto makeLabel = [&](const QString& text, int top) {
        auto* label = new TitleBar(this);
        label->setBackgroundBrush(QBrush(Colors::empty));
        label->setFont(labelFont);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setTextColor(Colors::white);
        label->setText(text);
        label->setGeometry(145, top, 95, 16);
        return label;
    };
    // Edges as QRect reports them: bottom and right are the last row and column inside.
    m_pBufferLabel = makeLabel(QStringLiteral("Still Buffer:"), tableRect.bottom() + 24);
    m_pStoreLabel = makeLabel(QStringLiteral("Still Store:"), m_pBufferLabel->geometry().bottom() + 8);

    m_pBufferBox = new ToolBox(this);
    m_pBufferBox->setColumns(kBuffers);
    m_pBufferBox->setRows(1);
    m_pBufferBox->setNoBackground(true);
    m_pBufferBox->squareButtons = false;
    m_pBufferBox->setSpacingX(10);
    for (int b = 0; b < kBuffers; ++b) {
        TouchButton* buffer = Utils::createMutuallyExclusiveButton(QStringLiteral("%1\n").arg(b + 1), b, this);
        // Only 32 high: the number takes the top of the button, its empty second line the rest.
        buffer->setInsetY(2.0);
        buffer->titleBar()->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        m_pBufferBox->addButton(buffer, false);
        connect(buffer, &TouchButton::clicked, this, &StillsScreen::onStillBufferClicked);
    }
    m_pBufferBox->finishedAddingButtons();
    const int boxLeft = m_pBufferLabel->geometry().right() + 20;
    const int boxTop = tableRect.bottom() + 8;
    // Runs from 259 to 510, one short of the table's last column at 511, which makes it 252 wide.
    // Its top is 64 and its last row 95, so the names placed 8 below start at 103, level with the
    // "Still Store:" label.
    m_pBufferBox->setGeometry(boxLeft, boxTop, tableRect.right() - 1 - boxLeft + 1, 32);

    // Takes the gaps of 10 off the width and shares the rest among the buffers, so that each name
    // sits under its button. The division drops any remainder.
    const int buttonWidth = (m_pBufferBox->width() - (kBuffers - 1) * 10) / kBuffers;
    for (int b = 0; b < kBuffers; ++b) {
        auto* name = new TitleBar(this);
        name->setBackgroundBrush(QBrush(Colors::midGray));
        name->setAutoFillBackground(false);
        name->drawBorder = false;
        name->setDropShadow(false);
        name->setLabelContentsMargins(0, 1, 0, 0);
        name->setMargin(0);
        name->setTextColor(Colors::white);
        name->setAlignment(Qt::AlignCenter);
        name->setGeometry(boxLeft + b * (buttonWidth + 10), m_pBufferBox->geometry().bottom() + 8, buttonWidth,
                          16);
        m_bufferNames.append(name);
    }

    // One entry per store, indexed by the number used in reports. The reports fill in name, state
    // and format, and the grid is drawn from this list.
    m_stores = QList<stillButtonInfo>(kStores);
    m_bNameAllowed = false;
    m_bDeleteAllowed = false;
    // The keyboard is one object shared by the program's pages, so its signal also arrives for
    // text meant for another page; onKeyboardDataReady() sorts that out by the caller's name.
    connect(VirtualKeyboard::instance(), &VirtualKeyboard::valueReady, this, &StillsScreen::onKeyboardDataReady);
}

// The popup numbers its side buttons from 1, the text array from 0. The overload is named because
// the accept signal has more than one form, and the handler needs the one that also carries the
// data.
void StillsScreen::createCapturePopup() {
    m_pCapturePopup = new StillStoreCaptureSourceSelectPopup(this);
    for (int i = 0; i < 4; ++i)
        m_pCapturePopup->setSideButtonText(unsigned(i + 1), QString::fromLatin1(kStillsSideButtons[i]));
    m_pCapturePopup->hide();
    connect(m_pCapturePopup, qOverload<QVariant, QVariant>(&VirtualTableKeypad::acceptButtonClicked), this,
            &StillsScreen::onInputAcceptButtonClicked);
}

// Stays hidden until both conditions hold, Capture mode and a missing card. Either can change
// first, so onMenuModeChanged() and slotStillsCFState() both work out the visibility.
void StillsScreen::createCFWarning() {
    m_pCFWarning = new TitleBar(this);
    m_pCFWarning->setBackgroundBrush(QBrush(Colors::selectedTableRow, Qt::SolidPattern));
    m_pCFWarning->setTextColor(Colors::brightRed);
    m_pCFWarning->setWordWrap(true);
    m_pCFWarning->setRichText(QString::fromLatin1(kStillsCFWarningText));
    m_pCFWarning->setGeometry(3, 9, 125, 130);
    m_pCFWarning->hide();
    if (auto* window = qobject_cast<TouchScreenWindow*>(DUZUtilities::GetTouchScreenWindowObj()))
        connect(window, &TouchScreenWindow::signalStillsCFState, this, &StillsScreen::slotStillsCFState);
}

void StillsScreen::doLayout() {
    MenuScreen::doLayout();
}

void StillsScreen::onShow() {
    // Only the first showing chooses buffer and page; on later visits the operator finds the page
    // as it was left. If the selected buffer shows a store, the page holding that store is opened,
    // otherwise the current page is drawn.
    if (firstShow) {
        m_pBufferBox->setActiveButton(m_iSelectedBuffer);
        const int source = recallSource(m_iSelectedBuffer);
        if (isStore(source))
            setStillRangeActive(source);
        else
            refreshActivePage();
        setNameAndDeleteEnabledState();
        firstShow = false;
    }
    MenuScreen::onShow();
}

void StillsScreen::onHide() {
    MenuScreen::onHide();
    // Closing the page also drops whatever was half chosen in the source popup.
    m_pCapturePopup->setDefaultState();
}

// Null before the tool bar exists or for a tag beyond its buttons. setUpHorizontalToolBar() checks
// for the tool bar itself and then uses the results directly.
TouchButton* StillsScreen::toolBarButton(int tag) const {
    return hToolBar() ? hToolBar()->buttons().value(tag) : nullptr;
}

int StillsScreen::activeRangePage() {
    return m_pRangeBox->getActiveButton();
}

void StillsScreen::refreshActivePage() {
    setStillButtonRange(activeRangePage());
}

// The test for whether a store can be recalled: it holds an image, and the image's format is
// valid. An image of another format fails here but can still be named and deleted.
bool StillsScreen::holdsValidStill(int s) const {
    return isStore(s) && m_stores.at(s).state == STILL_STATE_IMAGE && m_stores.at(s).formatValid;
}

// Looks only at the page on the grid. A store chosen for capture on page 0 is not found while page
// 2 is shown, and the result is then -1, which turns off Name and Delete as well.
int StillsScreen::getActiveStillStoreTag() {
    for (TouchButton* still : m_pStillGrid->buttons()) {
        if (still->isChecked())
            return still->tag().toInt();
    }
    return -1;
}

// Searches after the given store, not including it, and does not wrap: from 98 it looks at 99
// alone, and -1 makes it search from store 0. A caller that wants to go round asks a second time
// with -1. The result is -1 when no store is free.
int StillsScreen::findNextEmptyStore(int start) {
    for (int s = start + 1; s < kStores; ++s) {
        const int state = m_stores.at(s).state;
        if (state == STILL_STATE_EMPTY || state == STILL_STATE_LAST)
            return s;
    }
    return -1;
}

// Works out what may be done with the checked store. Naming needs an image. Deleting is also
// allowed for a store whose format is not valid, whatever its state. With no store checked both
// are refused. Call it after any change to the checked button or to a store's state.
void StillsScreen::setNameAndDeleteEnabledState() {
    const int s = getActiveStillStoreTag();
    if (isStore(s)) {
        m_bNameAllowed = m_stores.at(s).state == STILL_STATE_IMAGE;
        m_bDeleteAllowed = m_bNameAllowed || !m_stores.at(s).formatValid;
    } else {
        m_bNameAllowed = false;
        m_bDeleteAllowed = false;
    }
    setUpHorizontalToolBar();
}

// Shows the buttons that belong to the current mode and enables them by the checked store. It only
// reads state, so it can be called as often as needed; before the tool bar exists it does nothing.
void StillsScreen::setUpHorizontalToolBar() {
    if (!hToolBar())
        return;
    for (int tag : {kMenuMode, kNameStore, kDeleteStore})
        toolBarButton(tag)->setVisible(true);
    toolBarButton(kDeleteStore)->setEnabled(m_bDeleteAllowed);
    if (captureMode()) {
        toolBarButton(kNameStore)->setEnabled(m_bNameAllowed);
        toolBarButton(kDeleteStore)->setEnabled(m_bDeleteAllowed);
        // Capture needs a chosen store and no erase in progress. The chosen store may be on
        // another page than the one shown, unlike the store for Name and Delete.
        toolBarButton(kCaptureStill)->setEnabled(isStore(m_iCaptureStore) &&
                                                  m_managerTasks[STILLS_STATE_ERASING] == 0);
    } else {
        const int s = getActiveStillStoreTag();
        if (isStore(s)) {
            const bool full = m_stores.at(s).state == STILL_STATE_IMAGE;
            toolBarButton(kNameStore)->setEnabled(full);
            toolBarButton(kDeleteStore)->setEnabled(full || !m_stores.at(s).formatValid);
        }
    }
    for (int tag : {kAssignCaptureSource, kCaptureStill, kAutoAdvance, kDeleteAll, kEraseAll})
        toolBarButton(tag)->setVisible(captureMode());
    // Fields exist only in interlaced video, so with a progressive output there is no choice to
    // offer.
    toolBarButton(kRecallMode)->setVisible(!captureMode() && m_bInterlaced);
}

// Puts one page of stores on the 25 real buttons: number, name, tag, and whether each is enabled
// and checked. On page 2, grid position 8 has the offset 7 and becomes store 57, shown as "58".
// The other methods call this, mostly through refreshActivePage(), after changing what it reads.
void StillsScreen::setStillButtonRange(int page) {
    const int p = std::clamp(page, 0, kPages - 1);
    const QList<TouchButton*> stills = m_pStillGrid->buttons();
    const int recalled = recallSource(m_iSelectedBuffer);
    for (int k = 0; k < kGridPositions; ++k) {
        if (isStillsPlaceholder(k))
            continue;
        TouchButton* still = stills.at(k);
        const int s = kStoresPerPage * p + stillsGridOffset(k);
        const stillButtonInfo& info = m_stores.at(s);
        still->setText(QString::number(s + 1) + QStringLiteral("\n") + createWrappedTextFromEightCharString(info.name));
        // The tag has to follow the page, since touches and getActiveStillStoreTag() learn the
        // store from it.
        still->setTag(s);
        bool enabled = false;
        // Capture accepts a store whether empty or full, so a still can be overwritten, but none
        // during an erase. Recall accepts only stores that hold a valid still.
        if (captureMode())
            enabled = stillButtonInfo::eEraseMode == 0 &&
                      (info.state == STILL_STATE_EMPTY || info.state == STILL_STATE_IMAGE ||
                       info.state == STILL_STATE_LAST || !info.formatValid);
        else
            enabled = holdsValidStill(s);
        if (!enabled) {
            // A disabled button keeps its check state, so it loses it first.
            still->setChecked(false, true);
            still->setEnabled(false);
            continue;
        }
        still->setEnabled(true);
        // In Recall mode a buffer showing black has no store of its own, so none is checked.
        if (captureMode())
            still->setChecked(isStore(m_iCaptureStore) && m_iCaptureStore == s, true);
        else
            still->setChecked(isStore(recalled) && s == recalled, true);
    }
    // Last, because the loop may have checked another store or none, and the tool bar depends on
    // which.
    setNameAndDeleteEnabledState();
}

// Turns to the page that holds the store and draws it; store 47 is on page 47 / 25 = 1. A number
// that is no store, such as that of a black buffer, leaves the page alone. The grid is drawn even
// if the page was already active, as the checked store may have changed.
void StillsScreen::setStillRangeActive(int s) {
    if (!isStore(s))
        return;
    const int p = std::clamp(s / kStoresPerPage, 0, kPages - 1);
    if (activeRangePage() != p)
        m_pRangeBox->setActiveButton(p);
    setStillButtonRange(p);
}

void StillsScreen::selectCaptureStore() {
    setStillRangeActive(m_iCaptureStore);
}

// Asks the controller to recall a store into a buffer. If the selected buffer already shows that
// store, nothing is sent and the page with the store is brought up instead. The comparison reads
// the selected buffer's source, and the callers pass the selected buffer.
void StillsScreen::setRecallStillStore(int buffer, int s) {
    if (buffer < 0 || buffer >= kBuffers || s < 0 || s >= kStores)
        return;
    if (s != recallSource(m_iSelectedBuffer)) {
        // Nothing is changed on the page here; the grid, the table and the buffer's name follow
        // when the new source is reported to doRecallStorePropertyChanged().
        setFrameValue(QString::number(buffer), QLatin1String(prop::STL_RecallSrcs), QVariant(s), false);
        return;
    }
    if (!captureMode() && holdsValidStill(s))
        setStillRangeActive(s);
}

// Shows the capture source in Capture mode and the selected buffer's store in Recall mode. The
// cell is empty when that buffer shows no store.
void StillsScreen::setTableText() {
    QString text;
    if (captureMode()) {
        text = m_sCaptureSourceName;
    } else {
        const int source = recallSource(m_iSelectedBuffer);
        if (isStore(source))
            text = m_stores.at(source).name;
    }
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    // The table takes ownership of the item and deletes the one it replaces, so a new item can be
    // made each time.
    m_pTable->setItem(0, 0, item);
}

// Turns the page and nothing else: the capture store and the buffers' sources stay as they are, so
// turning back shows the same store checked.
void StillsScreen::onStillRangeButtonClicked(bool) {
    if (auto* range = qobject_cast<TouchButton*>(sender()))
        setStillButtonRange(range->tag().toInt());
}

// Selects another buffer for the stores touched next, and for the Recall Mode button, which is set
// to that buffer's own mode.
void StillsScreen::onStillBufferClicked(bool) {
    auto* buffer = qobject_cast<TouchButton*>(sender());
    if (!buffer)
        return;
    m_iSelectedBuffer = buffer->tag().toInt();
    showSelectedRecallMode();
    const int source = recallSource(m_iSelectedBuffer);
    // The source is the one this buffer already has, so this sends nothing; it only opens the page
    // that holds the store.
    if (m_iSelectedBuffer >= 0 && m_iSelectedBuffer < kBuffers && isStore(source))
        setRecallStillStore(m_iSelectedBuffer, source);
    else if (!captureMode())
        refreshActivePage();
    if (!captureMode())
        setTableText();
}

// In Capture mode a touch only marks the store as the target, and the Capture Still button does
// the work. In Recall mode it sends the recall at once.
void StillsScreen::onStillButtonClicked(bool) {
    auto* still = qobject_cast<TouchButton*>(sender());
    if (!still)
        return;
    const int s = still->tag().toInt();
    if (captureMode())
        m_iCaptureStore = s;
    else
        setRecallStillStore(m_iSelectedBuffer, s);
    setNameAndDeleteEnabledState();
}

// Handles the buttons that carry no value. The mode, recall mode and auto-advance buttons have one
// and report through onHorizToolBarValueChanged(), so their clicks fall to the default here.
void StillsScreen::onHorizToolBarClicked() {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (!button)
        return;
    switch (button->tag().toInt()) {
    case kAssignCaptureSource:
        onAssignCaptureSource();
        break;
    case kCaptureStill:
        onCaptureStill();
        break;
    case kNameStore:
        onNameStillStore();
        break;
    case kDeleteStore:
        onDeleteStillStore();
        break;
    case kDeleteAll:
        onDeleteAll();
        break;
    case kEraseAll:
        onEraseAll();
        break;
    default:
        break;
    }
}

void StillsScreen::onHorizToolBarValueChanged(QVariant value) {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (!button)
        return;
    switch (button->tag().toInt()) {
    case kMenuMode:
        onMenuModeChanged(value);
        break;
    case kRecallMode:
        onRecallModeChanged(value);
        break;
    case kAutoAdvance:
        onAutoAdvanceChanged(value);
        break;
    default:
        break;
    }
}

void StillsScreen::onAssignCaptureSource() {
    m_pCapturePopup->setTitle(QString::fromLatin1(kStillsCaptureTitle));
    m_pCapturePopup->show();
}

// Without valid data there is no source to assign and nothing is sent. The name in the table
// changes when the controller reports it.
void StillsScreen::onInputAcceptButtonClicked(QVariant, QVariant data) {
    if (data.isValid())
        setFrameValue(QString(), QLatin1String(prop::STL_CaptureSrc), QVariant(data.toString()), false);
}

// Captures into the chosen store, has the active buffer recall the result, and with auto-advance
// on moves to the next free store. The checks repeat those that enable the button.
void StillsScreen::onCaptureStill() {
    const int c = m_iCaptureStore;
    if (!isStore(c) || m_managerTasks[STILLS_STATE_ERASING] != 0)
        return;
    // An unnamed store is named after the source and the store's number, for example "Came 12".
    const QString name = m_stores.at(c).name == QStringLiteral(" ")
                             ? leftCharacters(m_sCaptureSourceName, 4) + QStringLiteral(" ") + QString::number(c + 1)
                             : QString();
    // A store that already has a name gets an empty text here. An unnamed one is recognised by its
    // name being a single space.
    setFrameValue(QString::number(c), QLatin1String(prop::STL_Capture), QVariant(name), false);
    // The buffer checked in the buffer row shows the new still. No recall is sent if it already
    // has this store with a valid still in it.
    const int b = m_pBufferBox->getActiveButton();
    if (b >= 0 && b < kBuffers && !(recallSource(b) == c && holdsValidStill(c)))
        setFrameValue(QString::number(b), QLatin1String(prop::STL_RecallSrcs), QVariant(c), false);
    if (autoAdvanceValue() == 1 && m_iCaptureStore == c) {
        // Looks after the store just used and then once more from the beginning, so after store 99
        // it goes back to the first free one. With no free store the choice stays where it is.
        int next = findNextEmptyStore(c);
        if (next < 0)
            next = findNextEmptyStore(-1);
        if (next >= 0) {
            m_iCaptureStore = next;
            selectCaptureStore();
        }
    }
}

// Switches the page between Capture and Recall: header, prompts, buffer buttons, grid and tool
// bar. A value that is not a valid enumeration value leaves the mode unchanged, and the page is
// then only drawn again for the present mode.
void StillsScreen::onMenuModeChanged(QVariant v) {
    if (EnumValue::isValid(v)) {
        m_oMenuMode = EnumValue(v.toStringList());
        // Kept in step with m_oMenuMode; any member but the first counts as Recall.
        m_iMenuMode = m_oMenuMode.value() == 0 ? 0 : 1;
        m_pCFWarning->setVisible(captureMode() && m_bCFMissing);
    }
    QString header;
    const QList<TouchButton*> buffers = m_pBufferBox->buttons();
    if (captureMode()) {
        if (autoAdvanceValue() == 1) {
            // With auto-advance on, entering Capture mode starts at the first free store. Without
            // it, or when none is free, the store chosen last time is used again.
            const int next = findNextEmptyStore(-1);
            if (next >= 0)
                m_iCaptureStore = next;
        }
        header = QStringLiteral("Capture Source");
        subTitle = QStringLiteral("Capture");
        setPagePrompt(QString::fromLatin1(kStillsCapturePrompt));
        for (TouchButton* buffer : buffers)
            buffer->setAutoCheck(false);
        if (isStore(m_iCaptureStore))
            selectCaptureStore();
        else
            refreshActivePage();
    } else {
        header = QStringLiteral("Still Store");
        subTitle = QStringLiteral("Recall");
        setPagePrompt(QString::fromLatin1(kStillsRecallPrompt));
        // Recall needs a buffer to recall into, so one is checked if none is.
        if (m_pBufferBox->getActiveButton() < 0)
            buffers.at(m_iSelectedBuffer)->setChecked(true, true);
        const int source = recallSource(m_iSelectedBuffer);
        if (isStore(source))
            setRecallStillStore(m_iSelectedBuffer, source);
        for (TouchButton* buffer : buffers)
            buffer->setAutoCheck(true);
        // Also covers a buffer that shows no store or one without a valid still, for which the
        // step above does not draw the grid.
        refreshActivePage();
        setTableText();
    }
    m_pTable->setHorizontalHeaderLabels({header});
    updateTitle();
    setUpHorizontalToolBar();
    setTableText();
}

// The choice is kept for the selected buffer straight away, so going to another buffer and back
// shows it even before the controller has reported it.
void StillsScreen::onRecallModeChanged(QVariant v) {
    m_oRecallMode = EnumValue(v.toStringList());
    const int member = m_oRecallMode.value();
    const int mode = member == 0 ? RecallFrame : member == 1 ? RecallField1 : RecallField2;
    if (m_iSelectedBuffer >= 0 && m_iSelectedBuffer < kBuffers)
        m_recallModes[m_iSelectedBuffer] = mode;
    setFrameValue(QString::number(m_iSelectedBuffer), QLatin1String(prop::STL_RecallMode), QVariant(mode), false);
}

void StillsScreen::onAutoAdvanceChanged(QVariant v) {
    m_oAutoAdvance = EnumValue(v.toStringList());
    setFrameValue(QString(), QLatin1String(prop::STL_AutoAdvance), QVariant(m_oAutoAdvance.value()), false);
}

void StillsScreen::onNameStillStore() {
    const int s = getActiveStillStoreTag();
    if (!isStore(s))
        return;
    // Remembers which store the keyboard was opened for, since the checked button can change while
    // it is up. The check below compares the two.
    m_iNameStore = s;
    VirtualKeyboard* keyboard = VirtualKeyboard::instance();
    keyboard->textDisplay()->setText(m_stores.at(s).storedName());
    keyboard->setCapsOnly(false);
    // The store's name as the grid shows it; its still deleted (another panel) or another store checked (a recall,
    // a touch), the page no longer shows it.
    keyboard->setOpenedFor(OpenedFor(QStringLiteral("%1|%2").arg(s).arg(QLatin1String(prop::STL_StoreName)),
                                     [this, s]() -> std::optional<QVariant> {
                                         if (m_iNameStore != s || getActiveStillStoreTag() != s ||
                                             m_stores.at(s).state != STILL_STATE_IMAGE)
                                             return std::nullopt;
                                         return QVariant(m_stores.at(s).storedName());
                                     }));
    // The title names the store: an unnamed store's keyboard shows nothing else of it.
    keyboard->setTitleAndShow(QStringLiteral("Enter name for Still Store %1").arg(s + 1), objectName(), 8, true);
}

// Texts for other pages are turned away before anything else, so that they do not use up the store
// remembered here.
void StillsScreen::onKeyboardDataReady(QString caller, QString value) {
    if (caller != objectName())
        return;
    // The keyboard is still open for this store: it closes when the still goes or another store is checked.
    const int s = std::exchange(m_iNameStore, -1);
    if (!isStore(s))
        return;
    // Surrounding spaces are dropped and inner runs become one space before the text is cut: "
    // Goal   cam 12 " becomes "Goal cam 12" and is sent as "Goal cam". The grid shows the name
    // once the controller reports it.
    DUZUtilities::FrameSetValue(QString::number(s), QLatin1String(prop::STL_StoreName),
                                QVariant(leftCharacters(value.simplified(), 8)));
}

// Puts up a Yes/No question and passes the answer to the given member function, so the three
// deletions differ only in their text and handler.
void StillsScreen::askStillsQuestion(const QString& text, const QString& questionTitle,
                                     void (StillsScreen::*handler)(eMessageWindowButton)) {
    // Unanswered, each is No: nothing is deleted.
    putUpMessage(text, questionTitle, eSeverityCautionYesNo, true,
                 [this, handler](eMessageWindowButton answer) { (this->*handler)(answer); });
}

void StillsScreen::onDeleteStillStore() {
    // A Yes deletes the store asked about, even if another is selected while the question is open, so the question
    // names it.
    m_iDeleteStore = getActiveStillStoreTag();
    // No store is checked on the page shown, so there is nothing to ask.
    if (!isStore(m_iDeleteStore))
        return;
    // Kept for withdrawWhatNoLongerApplies(), which takes the question down when the store's state
    // is no longer this one.
    m_eDeleteStoreState = m_stores.at(m_iDeleteStore).state;
    const QString name = m_stores.at(m_iDeleteStore).storedName();
    // Store 11 named "Goal" is asked about as "Still Store 12 (Goal)". The name is put in by the
    // last arg(), so a "%1" typed in it is not taken for a place to fill.
    const QString store = name.isEmpty() ? QStringLiteral("Still Store %1").arg(m_iDeleteStore + 1)
                                         : QStringLiteral("Still Store %1 (%2)").arg(m_iDeleteStore + 1).arg(name);
    QString question = QStringLiteral("Are you sure you want to delete %1?").arg(store);
    // The message draws markup; a name that looks like markup is shown as it was typed.
    if (Qt::mightBeRichText(question))
        question = QStringLiteral("<html>%1</html>").arg(question.toHtmlEscaped());
    askStillsQuestion(question, QStringLiteral("<B>Delete Still Store</B>"),
                      &StillsScreen::onDeleteMessageWindowButtonClick);
}

void StillsScreen::onDeleteAll() {
    askStillsQuestion(QString::fromLatin1(kStillsQuestionHead) +
                          QStringLiteral("Are you sure you want to delete ALL Still Stores?<p>") +
                          QStringLiteral("<ul align = 'left' width = 80%> <li> Press 'Yes' to REMOVE ALL IMAGES. "
                                         "</li><li>Press 'No' to exit safely.") +
                          QString::fromLatin1(kStillsQuestionTail),
                      QStringLiteral("<B>Delete All Still Stores</B>"),
                      &StillsScreen::onDeleteAllMessageWindowButtonClick);
}

// Differs from Delete All in overwriting the images. While the controller reports the erase, the
// stores and the Capture Still button are disabled in Capture mode, as the question warns.
void StillsScreen::onEraseAll() {
    askStillsQuestion(QString::fromLatin1(kStillsQuestionHead) +
                          QStringLiteral("Are you sure you want to ERASE ALL Still Stores?<br>This action will take "
                                         "over 5 minutes to complete.") +
                          QStringLiteral("<br>Capture will be unavailable during this time.<p>") +
                          QStringLiteral("<ul align = 'left' width = 80%> <li> Press 'Yes' to delete and "
                                         "destructively overwrite ALL IMAGES. </li><li>Press 'No' to exit safely.") +
                          QString::fromLatin1(kStillsQuestionTail),
                      QStringLiteral("<B>ERASE All Still Stores</B>"),
                      &StillsScreen::onEraseAllMessageWindowButtonClick);
}

void StillsScreen::onDeleteMessageWindowButtonClick(eMessageWindowButton eButton) {
    // Acts on the store remembered when the question was asked, not on the one checked now.
    if (eButton == eMsgButtonYes && isStore(m_iDeleteStore))
        sendDeleteMessage(QStringLiteral("0"), QString::number(m_iDeleteStore));
    // Cleared for either answer, so later reports about that store no longer look like they
    // concern an open question.
    m_iDeleteStore = -1;
}

void StillsScreen::onDeleteAllMessageWindowButtonClick(eMessageWindowButton eButton) {
    if (eButton == eMsgButtonYes)
        sendDeleteMessage(QStringLiteral("1"), QString());
}

void StillsScreen::onEraseAllMessageWindowButtonClick(eMessageWindowButton eButton) {
    if (eButton == eMsgButtonYes)
        sendDeleteMessage(QStringLiteral("2"), QString());
}

// The kind travels in the device text and the store in the value: "0" deletes the one store given,
// "1" deletes all and "2" erases all, both with an empty store. A store that is not a number or is
// negative stops the message.
void StillsScreen::sendDeleteMessage(QString kind, QString index) {
    if (kind.isEmpty())
        return;
    if (!index.isEmpty()) {
        bool ok = false;
        // toInt() runs first and sets ok, which the second half then reads; for text that is no
        // number it returns 0, so the sign alone would not catch it.
        if (index.toInt(&ok) < 0 || !ok)
            return;
    }
    DUZUtilities::FrameSetValue(kind, QLatin1String(prop::STL_StoreDelete), QVariant(index));
}

void StillsScreen::slotStillsCFState(bool bPresent) {
    m_bCFMissing = !bPresent;
    m_pCFWarning->setVisible(captureMode() && m_bCFMissing);
}

void StillsScreen::slotOutSettingChanged() {
    ISBCDataInterface* data = GetDUZData();
    VideoFormatContainer* format = data ? data->getOutputFormat() : nullptr;
    // With no data or no output format known the output counts as not interlaced, and Recall Mode
    // is not offered.
    m_bInterlaced = format && format->IsInterlaced();
    // In Capture mode the Recall Mode button is hidden anyway; the switch back to Recall sets up
    // the tool bar again.
    if (!captureMode())
        setUpHorizontalToolBar();
}

// Entry point for the controller's reports. It converts the texts, drops values outside their
// range and hands the rest to one method per property; these update the page's own state and then
// the controls. Buffer, store and task numbers arrive in the device text. Properties without the
// still-store prefix belong to other pages and are passed over in silence, unknown ones with it
// are logged.
void StillsScreen::slotFrameValueChanged(QString dev, QString propertyName, QString value) {
    if (!propertyName.startsWith(QLatin1String(prop::STL_)))
        return;
    const int device = stillsNumber(dev);
    const int number = stillsNumber(value);
    if (propertyName == QLatin1String(prop::STL_RecallSrcs)) {
        if (device >= 0 && device < kBuffers && ((number >= 0 && number < kStores) || number == kBlackSource))
            doRecallStorePropertyChanged(device, number);
    } else if (propertyName == QLatin1String(prop::STL_RecallMode)) {
        // Only the mode is checked here; the buffer number is checked by the method called.
        if (number >= 0 && number <= RecallField2)
            doBufferRecallModeChanged(device, RecallMode(number));
    } else if (propertyName == QLatin1String(prop::STL_StoreName)) {
        doStoreNameChanged(device, value);
    } else if (propertyName == QLatin1String(prop::STL_StoreState)) {
        if (number >= 0 && number <= STILL_STATE_LAST)
            doStoreStateChanged(device, eStillStoreState(number));
    } else if (propertyName == QLatin1String(prop::STL_AutoAdvance)) {
        if (number == 0 || number == 1)
            doAutoAdvanceModeChanged(number);
    } else if (propertyName == QLatin1String(prop::STL_CaptureSrcName)) {
        doCaptureSourceNamePropertyChanged(value);
    } else if (propertyName == QLatin1String(prop::STL_MgrStillsState)) {
        if (device >= 0 && device < kStillsTaskCount && (number == 0 || number == 1))
            doMgrStatePropertyChanged(AllStillsStateTypeEnum(device), Mode(number));
    } else if (propertyName == QLatin1String(prop::STL_StoreFmtValid)) {
        if (isStore(device))
            doStoreValidChanged(device, number != 0);
    } else {
        qDebug().noquote() << QStringLiteral("StillsScreen::slotFrameValueChanged: Unknown Property: \"%1\"")
                                  .arg(propertyName);
    }
}

// Records what a buffer now shows and writes its name label. For the selected buffer the table
// and, in Recall mode, the grid follow. In Capture mode the grid stays, as it then marks the store
// to capture into.
void StillsScreen::doRecallStorePropertyChanged(int buffer, int s) {
    if (buffer < 0 || buffer >= kBuffers)
        return;
    if (isStore(s)) {
        m_recallSources[buffer] = s;
        m_bufferNames.at(buffer)->setText(m_stores.at(s).name);
        if (buffer == m_iSelectedBuffer) {
            setTableText();
            // The grid checks what the selected buffer now shows, as a touch on the buffer does, so that Name and
            // Delete act on the recalled store rather than on the one it replaced.
            if (!captureMode()) {
                // If the store cannot be recalled its button is disabled, so there is nothing to
                // turn to and the current page is only redrawn.
                if (holdsValidStill(s))
                    setStillRangeActive(s);
                else
                    refreshActivePage();
            }
        }
    } else if (s == kBlackSource) {
        // Black is no store: recallSource() then gives a value that isStore() refuses, the table
        // cell becomes empty and no store is checked.
        m_recallSources[buffer] = kBlackSource;
        m_bufferNames.at(buffer)->setText(QStringLiteral("Black"));
        // The selected buffer no longer shows the store the grid and the table showed for it.
        if (buffer == m_iSelectedBuffer && !captureMode()) {
            setTableText();
            refreshActivePage();
        }
    }
}

// Every buffer keeps its own mode, so a report for one that is not selected is stored and shown
// when it is selected.
void StillsScreen::doBufferRecallModeChanged(int buffer, RecallMode mode) {
    if (buffer < 0 || buffer >= kBuffers)
        return;
    m_recallModes[buffer] = int(mode);
    if (buffer == m_iSelectedBuffer)
        showSelectedRecallMode();
}

void StillsScreen::showSelectedRecallMode() {
    if (m_iSelectedBuffer < 0 || m_iSelectedBuffer >= kBuffers)
        return;
    m_oRecallMode.setValue(m_recallModes.at(m_iSelectedBuffer));
    // The button shows the mode the selected buffer now has, so that its next choice starts from it.
    if (TouchButton* button = toolBarButton(kRecallMode))
        button->setValue(QVariant(m_oRecallMode));
}

void StillsScreen::doStoreNameChanged(int s, QString name) {
    if (!isStore(s)) {
        qDebug().noquote() << "StillsScreen::doStoreNameChanged: invalid store! ";
        return;
    }
    m_stores[s].name = name;
    // Redraws the page on view, whether or not the store is on it.
    refreshActivePage();
    // Several buffers can show the same store, so all of them are looked at.
    for (int b = 0; b < kBuffers; ++b) {
        if (m_recallSources.at(b) == s)
            m_bufferNames.at(b)->setText(name);
    }
    // The table names the store the selected buffer shows.
    if (!captureMode() && recallSource(m_iSelectedBuffer) == s)
        setTableText();
}

void StillsScreen::doStoreStateChanged(int s, eStillStoreState state) {
    if (s < 0 || s >= kStores) {
        qDebug().noquote() << "StillsScreen::doStoreStateChanged: invalid store! ";
        return;
    }
    m_stores[s].state = state;
    // The new state can enable or disable the store's button, and with it change which store is
    // checked.
    refreshActivePage();
    if (state > STILL_STATE_LAST)
        qDebug().noquote() << "StillsScreen::doStoreStateChanged: unknown state! ";
    setNameAndDeleteEnabledState();
    // After the list has been updated, since the check reads the new state from it.
    withdrawWhatNoLongerApplies(s);
}

void StillsScreen::withdrawWhatNoLongerApplies(int s) {
    // The question deletes the store's content as it was asked about: once that is gone (another panel deleted the
    // still, whatever its format, or a still was captured into the store since), or the page no longer offers to
    // delete it, it goes with nothing sent, so Yes never deletes a still the question did not name.
    const stillButtonInfo& info = m_stores.at(s);
    // With no question open m_iDeleteStore is -1 and matches no store. Otherwise two cases end the
    // question: the state differs from the one asked about, for example an image that has become
    // empty, or the store holds no image and its format has turned valid, so that Delete is no
    // longer offered for it.
    if (s == m_iDeleteStore &&
        (info.state != m_eDeleteStoreState || (info.state != STILL_STATE_IMAGE && info.formatValid)))
        takeDownOwnMessage();
}

// Takes over a reported setting without sending it back; onAutoAdvanceChanged() is the way in for
// the operator's own changes.
void StillsScreen::doAutoAdvanceModeChanged(int v) {
    if (v != 0 && v != 1)
        return;
    m_oAutoAdvance.setValue(v);
    if (TouchButton* button = toolBarButton(kAutoAdvance))
        button->setValue(QVariant(m_oAutoAdvance));
}

// The table shows this name in Capture mode, and onCaptureStill() uses its first four characters
// to name an unnamed store.
void StillsScreen::doCaptureSourceNamePropertyChanged(QString name) {
    m_sCaptureSourceName = name;
    setTableText();
}

// Keeps the state of every task, but only erasing changes the page. The task is an index and is
// not checked here; slotFrameValueChanged() has limited it.
void StillsScreen::doMgrStatePropertyChanged(AllStillsStateTypeEnum task, Mode v) {
    m_managerTasks[task] = v;
    if (task == STILLS_STATE_ERASING) {
        // Set before the grid is drawn, which reads it to disable the stores in Capture mode and
        // to enable them again when the erase ends.
        stillButtonInfo::eEraseMode = v;
        refreshActivePage();
        setUpHorizontalToolBar();
    }
}

// The format decides whether an image can be recalled and whether a store without one can be
// deleted, so the grid is redrawn and an open delete question is checked again.
void StillsScreen::doStoreValidChanged(int s, bool valid) {
    if (!isStore(s))
        return;
    m_stores[s].formatValid = valid;
    refreshActivePage();
    withdrawWhatNoLongerApplies(s);
}

// The DVE assignment page: the keyer chart and its assign buttons, the two DVE card views, assignment and naming
// of channels, and the frame's "DVE_" reports.
#include "gui/menus/setup/SystemDVESetupScreen.h"

#include "foundation/GuiSlotTranslation.h"
#include "foundation/PropertyNames.h"
#include "foundation/TextUtilities.h"
#include "foundation/XPTTranslation.h"
#include "gui/controls/CardDVEChannelInfo.h"
#include "gui/controls/DVE.h"
#include "gui/controls/FrameSlot.h"
#include "gui/controls/HorizontalToolBar.h"
#include "gui/controls/VirtualKeyboard.h"
#include "gui/kit/AppSettings.h"
#include "gui/kit/Colors.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/ToolBox.h"
#include "gui/kit/TouchButton.h"
#include "gui/shell/MenuTable.h"
#include "gui/shell/TouchScreenWindow.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPolygon>

namespace {

// These values are positions in the array getHorizToolBarData() returns, so moving a button there
// means changing its value here. Positions 1, 3 and 5 to 8 are hidden buttons and have no name.
enum DveAssignToolBarIndex { kDveUnassign = 0, kDveNameChannel = 2, kDveInfo = 4, kDveBack = 9 };
constexpr int kDveToolBarButtons = 10;

// The five keyers in chart order, with the crosspoint outputs of their cut and fill signals and their place.
struct DveKeyerRow {
    // The cut and fill numbers serve as the target of an assignment throughout the page: each is
    // the tag of its assign button, the value sent as DVE_Assign, and what a channel record holds
    // in iAssignment.
    int cut;
    int fill;
    // The position of the assign buttons, not of the drawn keyer, in pixels from the chart's top
    // left corner.
    int left;
    int top;
};
// Indexes 0 and 1 are the keyers of M/E 1, 2 and 3 those of M/E 2, and 4 is the DSK.
// chartPicture() relies on this when it takes row * 2 as a row's first keyer, and m_assignBoxes is
// filled in the same order.
constexpr DveKeyerRow kDveKeyers[SystemDVESetupScreen::kKeyers] = {
    {57, 67, 162, 84}, {61, 55, 305, 84}, {53, 47, 162, 216}, {41, 35, 305, 216}, {66, 60, 162, 348},
};
// The order in which a channel's device string is looked for on the assign buttons.
constexpr int kDveChannelSearchOrder[SystemDVESetupScreen::kKeyers] = {0, 2, 4, 1, 3};
constexpr int kDveSlots[] = {9, 10};
constexpr int kDveBoxWidth = 124, kDveBoxHeight = 50, kDveChartWidth = 480, kDveChartHeight = 412;
constexpr int kDveSlotLeft = 6, kDveSlotWidth = 50, kDveSlotPitch = 48, kDveChartLeft = 120, kDveChartTop = 8;
// A keyer's drawing (its header and two cells) stands this far above its assign buttons and is this high; its bank's
// line runs at kDveLineAboveButtons, through the cells.
constexpr int kDveKeyerAboveButtons = 70, kDveKeyerHeight = 54, kDveLineAboveButtons = 43;
// Each bank's line starts under its label and runs through the mixer.
constexpr int kDveLineStart = 60;

// A visible function button without an initial value. Only the name button passes checkable as
// true, because it switches a mode on and off while the others act once per press.
MenuScreen::ButtonData dveButton(const char* text, bool checkable) {
    return {TouchButton::Click,
            true,
            false,
            checkable,
            false,
            false,
            QVariant(),
            text,
            Colors::functionButtonColor,
            Colors::white,
            Colors::functionButtonColor,
            Colors::white};
}

// Channels count from 1 here. Callers that hold a channel number counted from 0 add 1 first, and
// those that send to the device in answer to Un-Assign or a channel click test the string for
// being empty.
QString dveDevice(int slot, int channel) {
    return TranslateDVESlotToString(static_cast<SlotNumber>(slot), static_cast<unsigned short>(channel), 1);
}

// Gives null while there is no data interface, so callers test the record before reading its
// assignment or name. The channel counts from 1, as in dveDevice().
CardDVEChannelInfo* dveRecord(int slot, int channel) {
    ISBCDataInterface* data = GetDUZData();
    return data != nullptr ? data->getDVEMapPointer(static_cast<SlotNumber>(slot), static_cast<unsigned char>(channel))
                           : nullptr;
}

// Slot and channel of a DVE device string of slot 9 or 10, channel and key frame 1 or 2.
bool dveParseDevice(const QString& device, int* slot, int* channel) {
    // The caller's slot and channel are passed straight to the converter, so they may have been
    // written even when the result is false. They are to be used only after true.
    ModuleType module = MODULE_NONE;
    int keyFrame = 0;
    if (ConvertDeviceToDVEParams(device, &module, slot, channel, &keyFrame) < 0)
        return false;
    return (*slot == 9 || *slot == 10) && (*channel == 1 || *channel == 2) && (keyFrame == 1 || keyFrame == 2);
}

// Whether the keyer fed by a cut target is in PIP mode.
bool dveKeyerInPipMode(int target) {
    BankEnum bank{};
    signed char key = 0;
    signed char side = 0;
    // An output that belongs to no keyer, or whose side is not 0, counts as not in PIP mode. A
    // fill target therefore never leads to a PIP-off command, even if its keyer is in PIP mode.
    if (!TranslateXPTOutputToBankKeyInfo(static_cast<XPTOutput>(target), &bank, &key, &side) || side != 0)
        return false;
    // Without a data interface or a key record the answer is false, so the callers go on with the
    // un-assignment and send no PIP command.
    ISBCDataInterface* data = GetDUZData();
    const KeyInfo* info = data != nullptr ? data->getKeyInfoPointer(bank, key) : nullptr;
    return info != nullptr && info->bPIPMode;
}

// The PIP mode is a property of the keyer, not of the DVE channel, so the target is first turned
// into the keyer's device string. A target without one sends nothing.
void dveSendPipOff(int target) {
    const QString keyer = getKeyerString(static_cast<XPTOutput>(target));
    if (!keyer.isEmpty())
        DUZUtilities::FrameSetValue(keyer, QString::fromLatin1(prop::KY_PIPMode), 0);
}

void dveDrawKeyer(QPainter& painter, const QString& name, int left, int buttonTop) {
    // For buttons at 84 the drawing starts at 14: the header takes 14 to 34 and the two cells 34
    // to 68. These 20 and 34 pixels add up to kDveKeyerHeight, which chartKeyerBox() reports, so
    // they must be changed together.
    const int top = buttonTop - kDveKeyerAboveButtons;
    painter.setPen(QPen(Colors::black, 1));
    painter.setBrush(Colors::yellow);
    painter.drawRect(left, top, kDveBoxWidth, 20);
    painter.setBrush(Colors::lightGray);
    painter.drawRect(left, top + 20, kDveBoxWidth / 2, 34);
    painter.drawRect(left + kDveBoxWidth / 2, top + 20, kDveBoxWidth / 2, 34);
    painter.drawText(QRect(left, top, kDveBoxWidth, 20), Qt::AlignCenter, name);
    painter.drawText(QRect(left, top + 20, kDveBoxWidth / 2, 34), Qt::AlignCenter, QStringLiteral("PIP / Cut"));
    painter.drawText(QRect(left + kDveBoxWidth / 2, top + 20, kDveBoxWidth / 2, 34), Qt::AlignCenter,
                     QStringLiteral("Fill"));
    painter.setBrush(Colors::black);
    // One arrow per signal, centred on its cell: for a keyer at 162 they stand at 193 and 255. The
    // shaft rises from the button's top edge and the head's tip ends one pixel below the cell.
    for (int centre : {left + kDveBoxWidth / 4, left + 3 * kDveBoxWidth / 4}) {
        painter.drawLine(centre, buttonTop, centre, top + 60);
        painter.drawPolygon(
            QPolygon({QPoint(centre - 5, top + 62), QPoint(centre + 5, top + 62), QPoint(centre, top + 55)}));
    }
}

} // namespace

QRect SystemDVESetupScreen::chartKeyerBox(int keyer) {
    // An index outside the table gives a null rectangle instead of reading past the array.
    if (keyer < 0 || keyer >= kKeyers)
        return {};
    const DveKeyerRow& row = kDveKeyers[keyer];
    // For keyer 0 this is left 162, top 84 - 70 = 14, 124 wide and 54 high: the drawn header and
    // cells, without the arrows and the buttons below.
    return {row.left, row.top - kDveKeyerAboveButtons, kDveBoxWidth, kDveKeyerHeight};
}

QList<QLine> SystemDVESetupScreen::chartSignalLines() {
    // The keyers of the rows M/E 1, M/E 2 and PGM; a row's line ends on each of its keyers' boxes.
    constexpr int rows[3][2] = {{0, 1}, {2, 3}, {4, -1}};
    QList<QLine> lines;
    for (const auto& keyers : rows) {
        const QRect first = chartKeyerBox(keyers[0]);
        // For the M/E 1 row this is 84 - 43 = 41, which lies within the cells drawn from 34 to 68,
        // so the line meets the sides of the keyer's cells.
        const int y = kDveKeyers[keyers[0]].top - kDveLineAboveButtons;
        lines.append(QLine(kDveLineStart, y, first.left(), y));
        // The -1 of the PGM row marks a missing second keyer, so that row gets one line and the
        // others two. The start is left plus width, 162 + 124 = 286, because QRect::right() would
        // give one pixel less; the line then runs to 305.
        if (keyers[1] >= 0)
            lines.append(QLine(first.left() + first.width(), y, chartKeyerBox(keyers[1]).left(), y));
    }
    return lines;
}

QPixmap SystemDVESetupScreen::chartPicture() {
    QPixmap pixmap(kDveChartWidth, kDveChartHeight);
    pixmap.fill(Colors::midGray);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = painter.font();
    font.setPixelSize(11);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QPen(Colors::black, 2));
    // The lines are painted first, so that the bank labels, mixers and keyers drawn after them
    // cover the parts running underneath. A label reaches from 6 to 62 and a line starts at 60,
    // which leaves no gap between them.
    for (const QLine& line : chartSignalLines())
        painter.drawLine(line);
    const char* const banks[] = {"M/E 1", "M/E 2", "PGM"};
    for (int row = 0; row < 3; ++row) {
        // Each row's first keyer is at an even index: 0, 2 and 4. Everything in the row is placed
        // from the top of that keyer's buttons.
        const int buttonTop = kDveKeyers[row * 2].top;
        const int middle = buttonTop - kDveLineAboveButtons;
        painter.setPen(QPen(Colors::black, 1));
        painter.setBrush(Colors::blueButton);
        painter.drawRect(6, middle - 14, 56, 28);
        painter.setPen(Colors::white);
        painter.drawText(QRect(6, middle - 14, 56, 28), Qt::AlignCenter, QString::fromLatin1(banks[row]));
        painter.setPen(QPen(Colors::black, 1));
        painter.setBrush(Colors::orange);
        painter.drawEllipse(QPoint(104, middle), 26, 26);
        painter.setPen(Colors::white);
        painter.drawText(QRect(78, middle - 10, 52, 20), Qt::AlignCenter, QStringLiteral("Mixer"));
        // The last row has a single keyer, at index 4. Taking row * 2 + 1 there would read past
        // the end of the table.
        if (row < 2) {
            dveDrawKeyer(painter, QStringLiteral("Key 1"), kDveKeyers[row * 2].left, buttonTop);
            dveDrawKeyer(painter, QStringLiteral("Key 2"), kDveKeyers[row * 2 + 1].left, buttonTop);
        } else {
            dveDrawKeyer(painter, QStringLiteral("DSK"), kDveKeyers[4].left, buttonTop);
        }
    }
    return pixmap;
}

SystemDVESetupScreen::SystemDVESetupScreen(QWidget* parent) : MenuScreen(parent) {
    title = QString::fromLatin1(getMenuScreen(MENU_SYSTEM_DVE_ASSIGN));
    pagePrompt = QStringLiteral("Assign DVE channels to Keyers, and name DVE channels");
    setObjectName(QStringLiteral("SystemDVESetupScreen"));
    // While this constructor runs, the virtual call resolves to this class's createControls(), so
    // a class derived from this one would not have its own version called here.
    createControls();
}

SystemDVESetupScreen::~SystemDVESetupScreen() = default;

MenuScreen::ButtonData* SystemDVESetupScreen::getHorizToolBarData(int* size) {
    // The array is static, so the returned pointer stays valid after the call and is shared by
    // every instance of the page; the caller must not delete it. Its order must match
    // DveAssignToolBarIndex.
    static ButtonData data[kDveToolBarButtons] = {
        dveButton("Un-\nAssign\nChannel", false),
        MenuScreen::hiddenButton(),
        dveButton("Name\nChannel", true),
        MenuScreen::hiddenButton(),
        dveButton("DVE\nAssign\nInfo", false),
        MenuScreen::hiddenButton(),
        MenuScreen::hiddenButton(),
        MenuScreen::hiddenButton(),
        MenuScreen::hiddenButton(),
        {TouchButton::Click, true, false, false, false, false, QVariant(), "Back", Colors::white, Colors::brownButton,
         Colors::brownButton, Colors::white},
    };
    *size = kDveToolBarButtons;
    return data;
}

void SystemDVESetupScreen::createControls() {
    // The three flags are set ahead of the base class's createControls(), so that they hold when
    // it builds the common controls.
    hasKnobsToolbar = false;
    hasButtonBar = false;
    hasUserButtons = false;
    MenuScreen::createControls();
    for (int slot : kDveSlots) {
        auto* view = new FrameSlot(this, nullptr, nullptr);
        view->setSlotNumber(slot);
        view->topLabel()->setText(QStringLiteral("Slot%1").arg(slot));
        // A view starts with its card unavailable. The card itself is made in
        // slotCardStatusChanged(), once the slot is reported to hold a DVE.
        view->setSlotCardAvailable(false);
        m_slotViews.insert(slot, view);
    }
    // A label, not a title bar: the note is rich text that wraps.
    m_pNamingNote = new QLabel(getLabelText_NameInfo(), this);
    // A child widget in Qt does not fill its own background by default, so without this the Window
    // colour set below would have no effect.
    m_pNamingNote->setAutoFillBackground(true);
    QPalette palette = m_pNamingNote->palette();
    palette.setColor(QPalette::Window, AppSettings::colorValue(QStringLiteral("BackgroundLabels/BackColor")));
    palette.setColor(QPalette::WindowText, Colors::white);
    m_pNamingNote->setPalette(palette);
    m_pNamingNote->setFont(AppSettings::fontValue(QStringLiteral("BackgroundLabels/Font")));
    m_pNamingNote->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_pNamingNote->setMargin(6);
    m_pNamingNote->setWordWrap(true);
    m_pNamingNote->hide();
    // The chart is created before the assign buttons because sibling widgets stack in order of
    // creation: made later, it would cover them. It must also exist before updateBackgroundImage()
    // gives it its picture.
    m_pChart = new QLabel(this);
    updateBackgroundImage();
    createControlsAssignment();
    // The keyboard is a single shared object, so this signal also comes for text entered for other
    // callers; onKeyboardDataReady() sorts them out by the caller string.
    connect(VirtualKeyboard::instance(), &VirtualKeyboard::valueReady, this,
            &SystemDVESetupScreen::onKeyboardDataReady);
    // The reports on cards, DVE values and the network all come through the main window. They are
    // connected after the assign boxes are made, since the slots search those boxes.
    if (auto* window = qobject_cast<TouchScreenWindow*>(DUZUtilities::GetTouchScreenWindowObj())) {
        connect(window, &TouchScreenWindow::signalCardStatusChanged, this,
                &SystemDVESetupScreen::slotCardStatusChanged);
        connect(window, &TouchScreenWindow::signalSlotFrameValueChanged, this,
                &SystemDVESetupScreen::onSlotFrameValueChanged);
        connect(window, &TouchScreenWindow::signalNetworkSettingChanged, this,
                &SystemDVESetupScreen::onSlotEthernetSettingUpdated);
    }
}

void SystemDVESetupScreen::createControlsAssignment() {
    for (const DveKeyerRow& keyer : kDveKeyers) {
        auto* box = new ToolBox(this);
        createToolBox(box, keyer.cut, keyer.fill);
        // The list keeps the order of kDveKeyers: doLayoutAssignButtons() and
        // getAssignButtonForChannel() find a keyer's box by its index.
        m_assignBoxes.append(box);
    }
}

void SystemDVESetupScreen::createToolBox(ToolBox* box, int first, int second) {
    box->setColumns(2);
    box->setRows(1);
    box->setSpacingX(11);
    box->setMarginX(6);
    box->setMarginY(6);
    box->setNoBackground(true);
    const QFont font = AppSettings::fontValue(QStringLiteral("TestPatterns/ButtonFont"));
    // The cut button is added before the fill button, which puts them in the order of the two
    // cells drawn above them.
    for (int target : {first, second}) {
        auto* button = new TouchButton(this);
        button->setBehavior(TouchButton::Click);
        button->setCheckable(true);
        button->setAutoCheck(false);
        button->setAutoExclusive(true);
        button->setBackColor(Colors::functionButtonColor);
        button->setTextColor(Colors::white);
        button->titleBar()->setFont(font);
        button->titleBar()->setWordWrap(true);
        // The tag is fixed and says which signal the button stands for. The value changes: it
        // holds the device string of the channel assigned to that signal and is empty when there
        // is none.
        button->setTag(target);
        button->setValue(QString());
        box->addButton(button, false);
        connect(button, &TouchButton::clicked, this, &SystemDVESetupScreen::onDVEAssignBtnClicked);
    }
    box->finishedAddingButtons();
}

void SystemDVESetupScreen::doLayout() {
    MenuScreen::doLayout();
    // Without a chart there is nothing of this page to place yet, and only the base class's layout
    // is done.
    if (m_pChart == nullptr)
        return;
    // The slot views end above the tool bar; when there is no tool bar they may use the full
    // height of the page.
    const int toolBarTop = hToolBar() != nullptr ? hToolBar()->y() : height();
    for (int i = 0; i < 2; ++i)
        if (FrameSlot* view = slotView(kDveSlots[i]))
            view->setGeometry(kDveSlotLeft + i * (kDveSlotWidth + kDveSlotPitch), 2, kDveSlotWidth, toolBarTop - 4);
    // The chart starts at 120 + 2 * 48 = 216, to the right of the second slot view, which ends at
    // 154.
    const QRect chartRect(kDveChartLeft + 2 * kDveSlotPitch, kDveChartTop, kDveChartWidth, kDveChartHeight);
    m_pChart->setGeometry(chartRect);
    // The note takes the chart's exact place, as setupNamingState() shows only one of the two at a
    // time.
    m_pNamingNote->setGeometry(chartRect);
    doLayoutAssignButtons();
}

void SystemDVESetupScreen::doLayoutAssignButtons() {
    // The boxes are children of the page, not of the chart, so the table's positions are shifted
    // by the chart's own. The first box lands at 216 + 162 = 378 across and 8 + 84 = 92 down,
    // which is why the chart must be placed first.
    const QPoint origin = m_pChart->pos();
    for (int i = 0; i < m_assignBoxes.size(); ++i)
        m_assignBoxes[i]->setGeometry(origin.x() + kDveKeyers[i].left, origin.y() + kDveKeyers[i].top, kDveBoxWidth,
                                      kDveBoxHeight);
}

void SystemDVESetupScreen::updateBackgroundImage() {
    // One chart serves: the system always has two M/Es.
    m_pChart->setPixmap(chartPicture());
}

void SystemDVESetupScreen::updateControlsMEChange() {
    updateBackgroundImage();
    setupNamingState();
}

void SystemDVESetupScreen::onShow() {
    MenuScreen::onShow();
    // The unique connection keeps a second onShow() without an onHide() between from connecting
    // the slot twice.
    connect(VirtualKeyboard::instance(), &TouchControl::visibleChanged, this,
            &SystemDVESetupScreen::onKeyboardVisiblityChange, Qt::UniqueConnection);
}

void SystemDVESetupScreen::onHide() {
    MenuScreen::onHide();
    disconnect(VirtualKeyboard::instance(), &TouchControl::visibleChanged, this,
               &SystemDVESetupScreen::onKeyboardVisiblityChange);
}

void SystemDVESetupScreen::onKeyboardVisiblityChange(bool) {}

DVE* SystemDVESetupScreen::dveCard(int slot) const {
    FrameSlot* view = slotView(slot);
    // Null covers a slot without a view, a view without a card and a card of another class.
    // Callers rely on that and skip the slot.
    return view != nullptr ? qobject_cast<DVE*>(view->currentCard()) : nullptr;
}

// The buttons come in keyer order with cut before fill: targets 57, 67, 61, 55 and so on.
QList<TouchButton*> SystemDVESetupScreen::allAssignButtons() const {
    QList<TouchButton*> buttons;
    for (ToolBox* box : m_assignBoxes)
        buttons += box->buttons();
    return buttons;
}

TouchButton* SystemDVESetupScreen::getAssignButtonForValue(int target) const {
    for (TouchButton* button : allAssignButtons())
        if (button->tag().toInt() == target)
            return button;
    return nullptr;
}

TouchButton* SystemDVESetupScreen::getAssignButtonForChannel(const QString& device) const {
    int slot = 0;
    int channel = 0;
    // Only a well-formed DVE device string passes, so an empty string never matches the empty
    // value of an unassigned button.
    if (!dveParseDevice(device, &slot, &channel))
        return nullptr;
    // The left column's keyers are searched before the right column's, and the first button
    // holding the device wins. All five boxes must exist by now, as the lookup is not tested for
    // null.
    for (int keyer : kDveChannelSearchOrder)
        for (TouchButton* button : m_assignBoxes.value(keyer)->buttons())
            if (button->value().toString() == device)
                return button;
    return nullptr;
}

void SystemDVESetupScreen::uncheckCardChannels() {
    for (int slot : {10, 9})
        if (DVE* card = dveCard(slot))
            card->setAllChannelSelectionsOff();
}

void SystemDVESetupScreen::onHorizToolBarClicked() {
    // The button is found through sender(), so the slot works only when a button's signal triggers
    // it; called directly it returns at once.
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button == nullptr)
        return;
    switch (hToolBar()->buttonIndex(button)) {
    case kDveUnassign: {
        BankEnum bank{};
        signed char key = 0;
        signed char side = 0;
        // The selected target must translate to a bank, key and side. If it does not, nothing is
        // sent.
        if (!TranslateXPTOutputToBankKeyInfo(static_cast<XPTOutput>(m_iSelectedTarget), &bank, &key, &side)) {
            qDebug("TranslateXPTOutputToBankKeyInfo() failed");
            break;
        }
        bool assigned = false;
        signed char card = -1;
        signed char channel = -1;
        Mode mode{};
        IsKeyAssignedToDVEGUI(bank, key, side, &assigned, &card, &channel, &mode);
        if (!assigned)
            break;
        // The lookup counts cards and channels from 0: card 1 and channel 0 mean slot 10, channel
        // 1. Card and channel are still -1 when nothing is assigned, which is why that case has
        // already been left.
        const int slot = card + 9;
        CardDVEChannelInfo* record = dveRecord(slot, channel + 1);
        if (record == nullptr || record->iAssignment == kNoTarget)
            break;
        // PIP mode is switched off before the channel is taken away, because a PIP needs a DVE
        // channel on the keyer's cut signal to fly.
        if (side == 0 && dveKeyerInPipMode(m_iSelectedTarget))
            dveSendPipOff(record->iAssignment);
        const QString device = dveDevice(slot, channel + 1);
        // Only the command goes out here. The assign button keeps its name until the frame reports
        // the change and onSlotFrameValueChanged() clears it.
        if (!device.isEmpty())
            DUZUtilities::FrameSetValue(device, QString::fromLatin1(prop::DVE_Assign), QStringLiteral("71"));
        break;
    }
    case kDveNameChannel:
        m_bNaming = button->isChecked();
        setupNamingState();
        break;
    case kDveInfo:
        putUpMessage(getLabelText_SetupInfo(), QStringLiteral("DVE Assign Information"), eSeverityNote, true);
        break;
    case kDveBack:
        DUZUtilities::ShowMenu(QString::fromLatin1(getMenuScreen(MENU_SYSTEM)), nullptr);
        break;
    default:
        break;
    }
}

void SystemDVESetupScreen::setupNamingState() {
    // The channel marks mean different things in the two modes, the selected key's channel or the
    // one being named, so they are dropped at each change. The selected target is kept, but
    // onDVEChannelClicked() tests for naming mode first and assigns nothing while it is on.
    uncheckCardChannels();
    m_pChart->setVisible(!m_bNaming);
    for (ToolBox* box : m_assignBoxes)
        box->setVisible(!m_bNaming);
    m_pNamingNote->setVisible(m_bNaming);
}

void SystemDVESetupScreen::onDVEAssignBtnClicked(bool) {
    auto* clicked = qobject_cast<TouchButton*>(sender());
    if (clicked == nullptr)
        return;
    // Pressing the selected button again unchecks it and drops the selection, after which a
    // channel click assigns nothing.
    if (!clicked->isChecked()) {
        m_iSelectedTarget = kNoTarget;
        m_bKeySelected = false;
        return;
    }
    m_iSelectedTarget = clicked->tag().toInt();
    m_bKeySelected = true;
    // The ten buttons are spread over five boxes, so the one checked before is cleared by hand,
    // whichever keyer it belongs to.
    for (TouchButton* button : allAssignButtons())
        if (button != clicked && button->isChecked())
            button->setChecked(false, true);
    updateChannelSelectionForSelectedKey();
}

void SystemDVESetupScreen::updateChannelSelectionForSelectedKey() {
    uncheckCardChannels();
    // Slot 0 and channel -1 mean that no channel is selected; onDVEChannelClicked() tests for both
    // with <= 0. They stay so when the selected key has no channel.
    m_iSelectedSlot = 0;
    m_iSelectedChannel = -1;
    if (m_iSelectedTarget == kNoTarget)
        return;
    for (int slot : kDveSlots) {
        DVE* card = dveCard(slot);
        if (card == nullptr)
            continue;
        for (int channel = 1; channel <= 2; ++channel) {
            const CardDVEChannelInfo* record = dveRecord(slot, channel);
            // The channel feeding the key is found from the data records, not from the button.
            // With target 57 recorded for slot 10, channel 2, that channel is checked and becomes
            // the selected slot and channel.
            if (record != nullptr && record->iAssignment == m_iSelectedTarget) {
                card->setChannelChecked(channel);
                m_iSelectedSlot = slot;
                m_iSelectedChannel = channel;
                break;
            }
        }
    }
}

void SystemDVESetupScreen::onDVEChannelClicked(int iSlot, int iChannel) {
    // A click can arrive here while an earlier one is still being handled, through processEvents()
    // below. Its check mark is taken back and it is otherwise ignored, so two assignments cannot
    // interleave.
    if (m_bChannelClickBusy) {
        if (DVE* card = dveCard(iSlot))
            card->clearChannelBtnCheckState(iChannel);
        return;
    }
    m_bChannelClickBusy = true;
    if (m_iSelectedChannel <= 0)
        m_iSelectedChannel = iChannel;
    // With no slot selected before, the clicked one is taken, so the comparison below finds no
    // other card to clear.
    if (m_iSelectedSlot <= 0)
        m_iSelectedSlot = iSlot;
    // Only one channel may be marked across both cards. Moving from slot 9 to slot 10 therefore
    // clears the marks on slot 9's card.
    if (m_iSelectedSlot != iSlot) {
        if (DVE* previous = dveCard(m_iSelectedSlot))
            previous->setAllChannelSelectionsOff();
        m_iSelectedSlot = iSlot;
    }
    m_iSelectedChannel = iChannel;
    if (m_bNaming) {
        // Channels are numbered through for the operator: slot 9 has channels 1 and 2, slot 10 has
        // 3 and 4.
        const int number = iChannel + (iSlot == 10 ? 2 : 0);
        VirtualKeyboard* keyboard = VirtualKeyboard::instance();
        if (DVE* card = dveCard(iSlot))
            keyboard->textDisplay()->setText(card->getChannelName(iChannel));
        // The channel's name as its card shows it; the card stopped or another channel chosen, it is not shown.
        keyboard->setOpenedFor(OpenedFor(dveDevice(iSlot, iChannel) + QLatin1Char('|') + QLatin1String(prop::DVE_Name),
                                         [this, iSlot, iChannel]() -> std::optional<QVariant> {
                                             const FrameSlot* view = slotView(iSlot);
                                             DVE* card = dveCard(iSlot);
                                             if (m_iSelectedSlot != iSlot || m_iSelectedChannel != iChannel ||
                                                 view == nullptr || !view->cardAvailable() || card == nullptr)
                                                 return std::nullopt;
                                             return QVariant(card->getChannelName(iChannel));
                                         }));
        keyboard->setCapsOnly(false);
        // The object name is passed as the caller and is what onKeyboardDataReady() compares, so
        // only names asked for by this page are taken. The 8 agrees with the eight characters the
        // naming note allows.
        keyboard->setTitleAndShow(QStringLiteral("Name for Channel %1").arg(number), objectName(), 8, true);
    } else if (m_iSelectedTarget != kNoTarget) {
        const QString device = dveDevice(m_iSelectedSlot, iChannel);
        const QString value = QString::number(m_iSelectedTarget);
        if (!device.isEmpty() && !value.isEmpty()) {
            // Both ends of the new link are freed first: the channel from the signal it feeds now,
            // and the selected signal from the channel it has now.
            handlePreviousAssignments(static_cast<SlotNumber>(m_iSelectedSlot), m_iSelectedChannel);
            // What the un-assignments set off is handled before the new assignment goes out; the flag is still set,
            // so a click arriving meanwhile is undone.
            QCoreApplication::processEvents();
            DUZUtilities::FrameSetValue(device, QString::fromLatin1(prop::DVE_Assign), value);
        }
    }
    // The flag must be cleared on every way out once it is set; a return added above without this
    // would make the page undo all further channel clicks.
    m_bChannelClickBusy = false;
}

void SystemDVESetupScreen::handlePreviousAssignments(SlotNumber slot, int channel) {
    const QString device = dveDevice(slot, channel);
    const CardDVEChannelInfo* record = dveRecord(slot, channel);
    // This frees the clicked channel. If it feeds 61 and is to feed 57, it is un-assigned from 61
    // here, after the PIP mode of that keyer is switched off if need be.
    if (record != nullptr && record->iAssignment != kNoTarget) {
        if (dveKeyerInPipMode(record->iAssignment))
            dveSendPipOff(record->iAssignment);
        DUZUtilities::FrameSetValue(device, QString::fromLatin1(prop::DVE_Assign), QStringLiteral("71"));
    }
    // This frees the selected signal. The button's value names the channel that feeds it now; an
    // empty value means there is none and nothing is sent.
    if (TouchButton* target = getAssignButtonForValue(m_iSelectedTarget)) {
        const QString holder = target->value().toString();
        if (!holder.isEmpty())
            DUZUtilities::FrameSetValue(holder, QString::fromLatin1(prop::DVE_Assign), QStringLiteral("71"));
    }
}

void SystemDVESetupScreen::clearAssignedButton(CardDVEChannelInfo* record, const QString& device, SlotNumber slot) {
    if (device.isEmpty())
        return;
    // The button is found by the device string it holds, not by the record's iAssignment, so the
    // result is the same whether or not the record already shows the new target.
    TouchButton* button = getAssignButtonForChannel(device);
    if (button == nullptr || record == nullptr)
        return;
    button->setText(QString());
    button->setValue(QString());
    // If the emptied button is the selected one, its channel mark on the card goes too, since that
    // channel no longer feeds the selected key.
    if (button->isChecked())
        if (DVE* card = dveCard(slot))
            card->setAllChannelSelectionsOff();
}

void SystemDVESetupScreen::onSlotFrameValueChanged(QString dev, QString property, QString value) {
    // Reports on other properties are dropped before the device is parsed, so they do not fill the
    // log with parse failures.
    if (!property.startsWith(QLatin1String(prop::DVE_)))
        return;
    int slot = 0;
    int channel = 0;
    if (!dveParseDevice(dev, &slot, &channel)) {
        qDebug("onSlotFrameValueChanged ConvertDeviceToDVEParams failed");
        return;
    }
    CardDVEChannelInfo* record = dveRecord(slot, channel);
    const auto eSlot = static_cast<SlotNumber>(slot);
    if (property == QLatin1String(prop::DVE_Assign)) {
        const int target = value.toInt();
        if (target > kNoTarget || target < 0)
            return;
        // The old button is cleared before the new one is filled. For a channel moving from 61 to
        // 57 the reverse order would go wrong: the search would meet the button for 57 first and
        // empty it again.
        clearAssignedButton(record, dev, eSlot);
        // An un-assignment is complete once the old button is cleared.
        if (target == kNoTarget)
            return;
        TouchButton* button = getAssignButtonForValue(target);
        if (button == nullptr || record == nullptr) {
            qDebug("onSlotFrameValueChanged getAssignButtonForValue failed ");
            return;
        }
        button->setText(createWrappedTextFromEightCharString(record->sName));
        button->setValue(dev);
        // With the button's key selected, the new channel is marked on its card at once, so the
        // mark follows changes made by the frame as well as clicks here.
        if (button->isChecked())
            if (DVE* card = dveCard(slot))
                card->setChannelChecked(channel);
    } else if (property == QLatin1String(prop::DVE_Name)) {
        if (DVE* card = dveCard(slot))
            card->setChannelName(channel, value);
        // The name also stands on the assign button of the signal the channel feeds. The reported
        // value is used, not the record's name, so it does not matter whether the record has been
        // updated yet.
        if (record != nullptr && record->iAssignment != kNoTarget)
            if (TouchButton* button = getAssignButtonForValue(record->iAssignment))
                button->setText(createWrappedTextFromEightCharString(value));
    }
}

void SystemDVESetupScreen::onKeyboardDataReady(QString caller, QString value) {
    if (caller != objectName())
        return;
    // No view is made for slot 0, so a name entered after the selection was reset by a lost
    // connection finds no card and is dropped.
    DVE* card = dveCard(m_iSelectedSlot);
    if (card == nullptr)
        return;
    // The card shows the name straight away, without waiting for the frame. The assign button
    // follows when the DVE_Name report comes back.
    card->setChannelName(m_iSelectedChannel, value);
    DUZUtilities::FrameSetValue(dveDevice(m_iSelectedSlot, m_iSelectedChannel), QString::fromLatin1(prop::DVE_Name),
                                value);
}

void SystemDVESetupScreen::slotCardStatusChanged(SlotNumber eSlotNum) {
    const int slot = static_cast<int>(eSlotNum);
    FrameSlot* view = slotView(slot);
    ISBCDataInterface* data = GetDUZData();
    if (view == nullptr || data == nullptr)
        return;
    const ModuleType type = data->getCardType(eSlotNum);
    // A module of another type leaves the view's content alone and only causes a repaint. An empty
    // slot goes on, so that a card shown before can be made unavailable.
    if (type != MODULE_DVE && type != MODULE_NONE) {
        update();
        return;
    }
    const CardState state = data->getFrontCardState(eSlotNum, type);
    // Only state 2 goes on to show the card. In any other state a view holding a card is marked
    // unavailable, and a view without one is left as it is.
    if (static_cast<int>(state) != 2) {
        if (view->currentCard() != nullptr)
            view->setSlotCardAvailable(false);
        return;
    }
    if (type != MODULE_DVE)
        return;
    // The card widget is made only when the view holds none, so repeated status reports do not
    // connect onChannelClicked a second time to the same widget.
    if (dveCard(slot) == nullptr) {
        view->setTitleForType(MODULE_DVE);
        auto* card = new DVE(view, slot);
        card->setToolTip(QStringLiteral("DVE"));
        view->setCard(card);
        connect(card, &DVE::onChannelClicked, this, &SystemDVESetupScreen::onDVEChannelClicked);
    }
    view->topLabel()->setText(QStringLiteral("Slot %1").arg(slot));
    view->setSlotCardAvailable(true);
    // The names are read from the records here because they may have been reported before there
    // was a card to show them on.
    for (int channel = 1; channel <= 2; ++channel)
        if (const CardDVEChannelInfo* record = dveRecord(slot, channel))
            dveCard(slot)->setChannelName(channel, record->sName);
}

void SystemDVESetupScreen::onSlotEthernetSettingUpdated(eNICInfo eInfo) {
    ISBCDataInterface* data = GetDUZData();
    // Only a lost connection to the frame passes; reports about other links, or about a frame that
    // is connected, change nothing here.
    if (eInfo != NIC_INFO_FRAME || data == nullptr || data->getEnetInfoConnected(NIC_INFO_FRAME))
        return;
    m_bNaming = false;
    m_bKeySelected = false;
    m_iSelectedChannel = -1;
    m_iSelectedSlot = 0;
    // Without a selected target a channel click made after the connection is lost sends no
    // assignment.
    m_iSelectedTarget = kNoTarget;
    uncheckCardChannels();
    // Only the check marks are removed. The buttons keep their texts and device strings until the
    // frame reports assignments again.
    for (TouchButton* button : allAssignButtons())
        button->setChecked(false, true);
}

QString SystemDVESetupScreen::getLabelText_SetupInfo() {
    // The statement that names are retained holds because un-assigning sends only DVE_Assign and
    // never touches DVE_Name.
    return QStringLiteral(
        "<html><B><body align=left><table width = 100% align = center><tr><td width = 95% >To assign a DVE channel to "
        "a keyer, press a keyer button in the chart, then select the DVE channel to assign.  Please Note:<p><ul "
        "type=disc><li>To 'fly' a PIP or a luma key, one DVE channel is required.  Assign a DVE channel to the desired "
        "keyer's 'Cut' signal</li><li>To 'fly' a linear key, two DVE channels are required.  Assign DVE channels to "
        "the desired keyer's 'Cut' and 'Fill' signals</li><li>To 'fly' a split key, either one or two DVE channels "
        "are required (depending on the effect you want to create).   Assign channels to the desired keyer's 'Cut' "
        "and/or 'Fill' signals</li></ul></p><p> To un-assign a DVE channel, press a keyer button in the chart, then "
        "press 'Un-assign Channel'.  Names are retained.</td></tr></table><p></body></B></html>");
}

QString SystemDVESetupScreen::getLabelText_NameInfo() {
    // The limit of eight characters in this text is also passed to the keyboard in
    // onDVEChannelClicked(); the two must be changed together.
    return QStringLiteral(
        "<html><body align = left><B><table width = 100% align = center><tr><td width = 80% ><p>To name a DVE channel, "
        "press the desired channel button on the card(s) at the left.  When the keyboard appears, enter the desired "
        "name (maximum of eight characters) and press ENTER.</p><p> When finished naming channels,  press the  'NAME "
        "CHANNEL' button below to exit naming mode and return to the assignment palette.</p></td></tr></table></B>"
        "</body></html>");
}

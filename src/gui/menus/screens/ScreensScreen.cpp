// The display-screens page: screens, source routing, transitions, rates and locks. The memory store and recall
// flows of the same page are in ScreensScreenMemories.cpp.
#include "gui/menus/screens/ScreensScreen.h"

#include "foundation/CtrlBusElement.h"
#include "foundation/GuiSlotTranslation.h"
#include "foundation/Property.h"
#include "foundation/PropertyNames.h"
#include "foundation/SBCDataInterface.h"
#include "foundation/TextEncoding.h"
#include "gui/controls/HorizontalToolBar.h"
#include "gui/controls/KnobsToolBar.h"
#include "gui/controls/VirtualKeyboard.h"
#include "gui/controls/VirtualTableKeypad.h"
#include "gui/kit/AppSettings.h"
#include "gui/kit/Colors.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/Padlock.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/TouchButton.h"
#include "gui/kit/Utils.h"
#include "gui/menus/auxmenu/AuxScreen.h"
#include "gui/shell/MenuTable.h"
#include "gui/shell/TouchScreenWindow.h"

#include <QApplication>
#include <QDebug>
#include <QFrame>
#include <QKeyEvent>
#include <QStringList>

#include <algorithm>

namespace {

constexpr int kScreensToolBarButtons = 10;

MenuScreen::ButtonData screensButton(int index, const char* text, bool toggle, QColor back,
                                     QColor valueBack = Colors::empty) {
    return {TouchButton::Click, true, false, toggle, false, false, QVariant(index), text, valueBack, Colors::empty,
            back, Colors::white};
}

MenuScreen::ButtonData kScreensToolBarTable[kScreensToolBarButtons] = {
    screensButton(0, "Match\nPGM", false, Colors::functionButtonColor),
    screensButton(1, "Mem\nStore", true, Colors::functionButtonColor),
    screensButton(2, "Mem\nRecall", true, Colors::functionButtonColor),
    screensButton(3, "Recall\nPrev\n", false, Colors::functionButtonColor),
    screensButton(4, "Recall\nNext", false, Colors::functionButtonColor),
    screensButton(5, "Select\nAll", false, Colors::functionButtonColor),
    screensButton(6, "Unselect\nAll", false, Colors::functionButtonColor),
    screensButton(7, "Cut", false, Colors::darkRed),
    screensButton(8, "Auto\nTrans", false, Colors::darkRed, Colors::blue),
    screensButton(9, "All\nSet/Trim", true, Colors::functionButtonColor),
};

// Label strips: pale yellow while the aux is in use, grey while it is not.
constexpr QColor kLabelEnabled{255, 255, 204};
constexpr QColor kLabelDisabled{204, 204, 204};

// The geometry of the two boxes and of one screen's widgets (page coordinates).
constexpr QRect kUpperBox{9, 5, 630, 150};
constexpr QRect kLowerBox{9, 160, 630, 170};
struct ScreenRow {
    int programY;
    int previewY;
    int buttonHeight;
};
constexpr ScreenRow kUpperRow{10, 85, 50};
constexpr ScreenRow kLowerRow{165, 250, 60};
constexpr int kLabelHeight = 15;
constexpr int kLockHeight = 35;
constexpr int kLockLeft = 16; // a lock starts this far left of its button
constexpr int kLockRise = 16; // and this far above the button's bottom
// Six narrow or three wide screens in the upper box: first x, step, button width, lock width.
struct UpperLayout {
    int firstX;
    int step;
    int buttonWidth;
    int lockWidth;
};
constexpr UpperLayout kSixScreens{29, 103, 72, 36};
constexpr UpperLayout kThreeScreens{74, 176, 145, 41};
constexpr int kLowerFirstX = 14, kLowerStep = 162, kLowerWidth = 131, kLowerLockWidth = 36;

constexpr QRect kBlackButton{4, 370, 44, 44};
constexpr int kInputX = 58, kInputY = 340, kInputStep = 59, kInputSide = 45, kInputColumns = 10;

// The M/E card's first aux output chooses the upper box's layout; this mixer type gives the three wide screens.
constexpr int kThreeScreenMixerType = 1;

// Keys that assign a bus button while the page is active (B goes on to the focused widget too).
struct ShortcutKey {
    int key;
    int busButton;
    bool consumed;
};
constexpr ShortcutKey kShortcutKeys[] = {
    {Qt::Key_1, 1, true},  {Qt::Key_2, 2, true},  {Qt::Key_3, 3, true},   {Qt::Key_4, 4, true},
    {Qt::Key_5, 5, true},  {Qt::Key_6, 6, true},  {Qt::Key_7, 7, true},   {Qt::Key_8, 8, true},
    {Qt::Key_9, 9, true},  {Qt::Key_0, 10, true}, {Qt::Key_Q, 11, true},  {Qt::Key_W, 12, true},
    {Qt::Key_E, 13, true}, {Qt::Key_B, 0, false},
};

// Connector names by the active connector of an input card's input.
QString connectorText(int connector) {
    switch (connector) {
    case CONNECTOR_BNC:
        return QStringLiteral("SDI");
    case CONNECTOR_HD15:
        return QStringLiteral("HD15");
    case CONNECTOR_DVI:
        return QStringLiteral("DVI");
    default:
        return QStringLiteral(" ");
    }
}

// The padlock pictures, one button's size. The button reaches kLockLeft pixels left of its screen's button and ends
// at the label's top; the padlock is drawn in the part of it over the button's lower left corner, so that it stays
// inside the screen and clear of the label's text.
constexpr QSize kLockPicture(kLowerLockWidth, kLockHeight);
constexpr QRectF kPadlock(kLockLeft + 1, 1, 18, kLockRise - 2);

QImage drawLock(bool closed) {
    return Padlock::picture(kLockPicture, kPadlock, closed);
}

// Aux numbers of a reported list; empty entries are left out.
QList<int> auxList(const QString& device) {
    QList<int> auxes;
    for (const QString& entry : device.split(QLatin1Char(','))) {
        bool ok = false;
        const int aux = entry.trimmed().toInt(&ok);
        if (ok)
            auxes.append(aux);
    }
    return auxes;
}

QString joinNumbers(const QList<int>& numbers, int offset) {
    QStringList texts;
    for (int n : numbers)
        texts.append(QString::number(n + offset));
    return texts.join(QLatin1Char(','));
}

} // namespace

ScreensScreen::ScreensScreen(QWidget* parent) : MenuScreen(parent), m_registers(kRegisters + 1) {
    title = QString::fromLatin1(getMenuScreen(MENU_SCREENS));
    pagePrompt = QStringLiteral("Select PVW screens to update and store/recall memory");
    menuButtonText = QStringLiteral("Screens");
    setObjectName(QStringLiteral("ScreensScreen"));
    hasKnobsToolbar = true;
    createControls();
    refreshInputs(-1);
    if (auto* window = qobject_cast<TouchScreenWindow*>(DUZUtilities::GetTouchScreenWindowObj())) {
        connect(window, &TouchScreenWindow::onBusInputMappingChanged, this,
                [this](int button, int, SrcType, XPTInput, eTestPattern, unsigned, unsigned, unsigned, ModuleType,
                       QString) { refreshInputs(button); });
        connect(window, &TouchScreenWindow::signalSlotFrameValueChanged, this, &ScreensScreen::slotFrameValueChanged);
        connect(window, &TouchScreenWindow::signalCardStatusChanged, this, &ScreensScreen::slotCardStatusChanged);
        connect(window, &TouchScreenWindow::signalInputSlotChanged, this, &ScreensScreen::slotCardInfoChanged);
    }
    qApp->installEventFilter(this);
}

// The recall table belongs to the main window; the keypad and the page's widgets go with the page.
ScreensScreen::~ScreensScreen() {
    qApp->removeEventFilter(this);
    delete m_pStoreKeypad;
    delete m_pRecallTable;
    qDeleteAll(m_knobProperties);
}

void ScreensScreen::createControls() {
    MenuScreen::createControls();
    // A trim of the rate knob applies to each selected screen's own rate.
    takeKnobValuesWithUsage(static_cast<PageValueUsageSlot>(&ScreensScreen::onKnobButtonValueAndUsageChanged));
    m_knobProperties.append(
        new Property("Rate", "Trans\nRate", QVariant(30), QVariant(0), QVariant(999), QVariant(30)));

    m_pBlackButton = new TouchButton(this);
    m_pBlackButton->setText(QStringLiteral("BLK"));
    m_pBlackButton->setValue(0);
    m_pBlackButton->setBackColor(Colors::functionButtonColor);
    m_pBlackButton->setGeometry(kBlackButton);
    connect(m_pBlackButton, &TouchButton::clicked, this, &ScreensScreen::onInputButtonClicked);
    for (int k = 1; k <= kInputButtons; ++k) {
        auto* button = new TouchButton(this);
        button->setValue(k);
        button->setBackColor(Colors::functionButtonColor);
        button->setEnabled(false);
        const int row = (k - 1) / kInputColumns;
        const int column = (k - 1) % kInputColumns;
        button->setGeometry(kInputX + kInputStep * column, kInputY + kInputStep * row, kInputSide, kInputSide);
        connect(button, &TouchButton::clicked, this, &ScreensScreen::onInputButtonClicked);
        m_inputButtons.append(button);
    }

    m_closedLock = drawLock(true);
    m_openLock = drawLock(false);

    m_pUpperBox = new QFrame(this);
    m_pUpperBox->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_pUpperBox->setGeometry(kUpperBox);
    for (int screen = 0; screen < kUpperScreens; ++screen)
        createScreen(screen, true);
    m_pLowerBox = new QFrame(this);
    m_pLowerBox->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_pLowerBox->setGeometry(kLowerBox);
    for (int screen = kUpperScreens; screen < kScreens; ++screen)
        createScreen(screen, false);
    for (int screen = 0; screen < kUpperScreens; ++screen)
        placeScreen(screen, kSixScreens.firstX + kSixScreens.step * screen, kSixScreens.buttonWidth,
                    kSixScreens.lockWidth);
    for (int j = 0; j < kScreens - kUpperScreens; ++j)
        placeScreen(kUpperScreens + j, kLowerFirstX + kLowerStep * j, kLowerWidth, kLowerLockWidth);
    // The input buttons stand above the boxes and screens.
    for (TouchButton* button : m_inputButtons)
        button->raise();
    m_pBlackButton->raise();

    createMemoryControls();
    connect(VirtualKeyboard::instance(), &VirtualKeyboard::valueReady, this, &ScreensScreen::onKeyboardDataReady);
}

void ScreensScreen::createScreen(int screen, bool upper) {
    const QFont labelFont = AppSettings::fontValue(QStringLiteral("MenuScreen/Label/Font"));
    const auto makeButton = [this](QColor back) {
        auto* button = new TouchButton(this);
        button->setBackColor(back);
        button->setBorderStyle(TouchButton::Flat);
        button->setDrawOuterBorderLines(false);
        return button;
    };
    const auto makeLabel = [this, &labelFont](const QString& text) {
        auto* label = new TitleBar(this);
        label->setAutoFillBackground(true);
        label->setBackgroundBrush(kLabelEnabled);
        label->setTextColor(Colors::black);
        label->setFont(labelFont);
        label->setText(text);
        return label;
    };
    const auto makeLock = [this](int aux, void (ScreensScreen::*slot)(bool)) {
        TouchButton* lock = Utils::createAspectLockImageBtn(aux, this);
        // The picture spans the whole button: its padlock sits where drawLock places it.
        lock->setInsetX(0.0);
        lock->setInsetY(0.0);
        lock->setBackImage(m_closedLock);
        lock->show();
        connect(lock, &TouchButton::clicked, this, slot);
        return lock;
    };
    const int programAux = 2 * screen + 1;
    const int previewAux = 2 * screen + 2;

    AuxScreenView program;
    program.button = makeButton(Colors::red);
    program.button->setText(upper ? QStringLiteral("PGM %1").arg(screen + 4) : QStringLiteral("Lorem"));
    program.label = makeLabel(upper ? QStringLiteral("SB-1") : QStringLiteral("pgm %1").arg(screen));
    program.lock = makeLock(programAux, &ScreensScreen::onProgramLockClicked);
    m_programViews.insert(programAux, program);

    AuxScreenView preview;
    preview.button = makeButton(Colors::midGreen);
    preview.button->setCheckable(true);
    preview.button->setAutoCheck(false);
    preview.button->setChecked(true);
    preview.button->setText(upper ? QStringLiteral("SB-2") : QStringLiteral("Ipsum"));
    connect(preview.button, &TouchButton::clicked, this, &ScreensScreen::onPvwScreenClicked);
    preview.label = makeLabel(QStringLiteral("pgm %1").arg(screen));
    preview.lock = makeLock(previewAux, &ScreensScreen::onPreviewLockClicked);
    const QByteArray rateName = QStringLiteral("Trans%1").arg(screen + 1).toLatin1();
    const QByteArray rateLabel = QStringLiteral("Trans\nRate %1").arg(screen + 1).toLatin1();
    preview.rate = new Property(rateName.constData(), rateLabel.constData(), QVariant(0), QVariant(0), QVariant(999),
                                QVariant(30), this);
    m_screenRates[static_cast<size_t>(screen)] = preview.rate;
    // Four knob buttons share the ten screens: 0-3, then 4-5 on 1-2, then 6-9 on 0-3.
    const int knob = screen < 4 ? screen : screen < kUpperScreens ? screen - 3 : screen - kUpperScreens;
    preview.knobButton = knobsToolbar() != nullptr ? knobsToolbar()->knobButton(knob) : nullptr;
    m_previewViews.insert(previewAux, preview);
}

// Places screen s at x in its box's rows; the lock overlaps the button's lower left corner.
void ScreensScreen::placeScreen(int screen, int x, int buttonWidth, int lockWidth) {
    const ScreenRow& row = screen < kUpperScreens ? kUpperRow : kLowerRow;
    const auto place = [&](AuxScreenView* v, int y) {
        v->button->setGeometry(x, y, buttonWidth, row.buttonHeight);
        v->label->setGeometry(x, y + row.buttonHeight, buttonWidth, kLabelHeight);
        v->lock->setGeometry(x - kLockLeft, y + row.buttonHeight - kLockRise, lockWidth, kLockHeight);
    };
    place(findView(2 * screen + 1), row.programY);
    place(findView(2 * screen + 2), row.previewY);
}

void ScreensScreen::doLayout() {
    MenuScreen::doLayout();
}

void ScreensScreen::onShow() {
    MenuScreen::onShow();
    KnobsToolBar* knobs = knobsToolbar();
    if (knobs != nullptr && !memoryPopUpOpen()) {
        knobs->show();
        for (int i = 1; i < KnobsToolBar::kKnobCount; ++i)
            knobs->knobButton(i)->hide();
    }
    updateRateButtonValue();
    updateMemPrevNext(m_iLastRecalledMemIndex, true);
    setUpHorizontalToolBar();
}

MenuScreen::ButtonData* ScreensScreen::getHorizToolBarData(int* size) {
    *size = kScreensToolBarButtons;
    return kScreensToolBarTable;
}

bool ScreensScreen::isActive() const {
    return MenuScreen::_activeMenuScreen == this;
}

TouchButton* ScreensScreen::toolBarButton(int index) const {
    return hToolBar() != nullptr ? hToolBar()->buttons().value(index) : nullptr;
}

ScreensScreen::AuxScreenView* ScreensScreen::findView(int aux) {
    if (auto it = m_programViews.find(aux); it != m_programViews.end())
        return &it.value();
    if (auto it = m_previewViews.find(aux); it != m_previewViews.end())
        return &it.value();
    return nullptr;
}

const ScreensScreen::AuxScreenView* ScreensScreen::view(int aux) const {
    return const_cast<ScreensScreen*>(this)->findView(aux);
}

TouchButton* ScreensScreen::inputButton(int value) const {
    return value == 0 ? m_pBlackButton : m_inputButtons.value(value - 1);
}

// ---- selection -------------------------------------------------------------------------------------------------

void ScreensScreen::getSelectedAuxNumbers(QSet<int>& auxes) const {
    const bool active = isActive();
    for (auto it = m_previewViews.cbegin(); it != m_previewViews.cend(); ++it) {
        const TouchButton* button = it.value().button;
        if (button->isChecked() && button->isEnabled() && (!active || !button->isHidden()))
            auxes.insert(it.key());
    }
}

// In ascending order, so that what is sent reads the same every time.
QList<int> ScreensScreen::selectedPreviewAuxes() const {
    QSet<int> auxes;
    getSelectedAuxNumbers(auxes);
    QList<int> sorted(auxes.begin(), auxes.end());
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

// A screen whose aux is away, or that the three-screen layout hides, keeps its check and shows selected again when
// the aux or the six-screen layout comes back (no report sends the selection then), so the controller holds it
// already.
QList<int> ScreensScreen::allTransPreviewAuxes() const {
    QList<int> auxes;
    for (auto it = m_previewViews.cbegin(); it != m_previewViews.cend(); ++it) {
        if (it.value().button->isChecked())
            auxes.append(it.key());
    }
    return auxes;
}

QString ScreensScreen::getSelectedPreviewAuxNumbersString() const {
    return joinNumbers(selectedPreviewAuxes(), 0);
}

void ScreensScreen::sendToSelected(const char* property, const QVariant& value) {
    const QString list = getSelectedPreviewAuxNumbersString();
    if (!list.isEmpty())
        setFrameValue(list, QString::fromLatin1(property), value, false);
}

void ScreensScreen::onPvwScreenClicked() {
    afterSelectionChange();
    sendAllTransCommand();
}

// Every change that can move the selection (presses, a recall, and reports that enable, disable or hide auxes)
// ends here, so that the tool bar and the rate knob follow it. The controller's one all-transition selection is
// the operator's, who may have set it since on another page: only the operator's own change here, or a recall,
// sends it.
void ScreensScreen::afterSelectionChange() {
    // With no screen left selected the store keypad has nothing to store: it goes, as Mem Store greys.
    if (m_pStoreKeypad != nullptr && !m_pStoreKeypad->isHidden() && selectedPreviewAuxes().isEmpty())
        m_pStoreKeypad->hide();
    setUpHorizontalToolBar();
    updateRateButtonValue();
}

// A report that changed the selected screens: the rate keypad was opened for the screens selected before, so what
// is typed there is not for these.
void ScreensScreen::afterReportedSelectionChange(const QList<int>& before) {
    KnobsToolBar* knobs = knobsToolbar();
    if (knobs != nullptr && knobs->keypad() != nullptr && knobs->keypad()->isVisible() &&
        selectedPreviewAuxes() != before)
        knobs->keypad()->hide();
    afterSelectionChange();
}

// Select All leaves a screen whose aux is away as it is; Unselect All reaches it too, so that it comes back unselected.
void ScreensScreen::selectAll(bool select) {
    for (auto it = m_previewViews.begin(); it != m_previewViews.end(); ++it) {
        if (select)
            it.value().button->setChecked(true);
        else
            setAuxChecked(it.key(), false);
    }
    afterSelectionChange();
    sendAllTransCommand();
}

// Also while the aux is away (its button disabled, which takes no check by itself): the screen then comes back as
// last chosen here, not as it was when the aux went.
void ScreensScreen::setAuxChecked(int aux, bool check) {
    AuxScreenView* v = findView(aux);
    if (v == nullptr)
        return;
    const bool enabled = v->button->isEnabled();
    v->button->setEnabled(true);
    v->button->setChecked(check);
    v->button->setEnabled(enabled);
}

// ---- sources ---------------------------------------------------------------------------------------------------

void ScreensScreen::onInputButtonClicked() {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button != nullptr)
        onInputButtonClickedInternal(button->value().toInt());
}

void ScreensScreen::onInputButtonClickedInternal(int value) {
    if (value >= 0)
        sendToSelected(prop::AUX_OutMappedSrcAssign, QVariant(value));
}

void ScreensScreen::refreshInputs(int inputIndex) {
    if (inputIndex > kInputButtons)
        return;
    const int first = inputIndex >= 1 ? inputIndex : 1;
    const int last = inputIndex >= 1 ? inputIndex : kInputButtons;
    ISBCDataInterface* data = GetDUZData();
    if (data == nullptr)
        return;
    for (int k = first; k <= last; ++k) {
        CtrlBusElement* record = data->getBusInputMap(static_cast<unsigned>(k), true);
        TouchButton* button = m_inputButtons.at(k - 1);
        if (record == nullptr)
            continue;
        button->setEnabled(record->IsAssigned());
        if (record->IsAssigned()) {
            QString caption = TextFromUtf8(record->GetLabel());
            const ModuleType module = record->GetModuleType();
            if (record->GetSrcType() == SRC_TYPE_XPT &&
                (module == MODULE_NATIVE_INPUT || module == MODULE_UNIVERSAL_INPUT)) {
                unsigned char slot = 0;
                unsigned char input = 0;
                TranslateXPTToSlotInputGUI(record->GetXPTInput(), &slot, &input, module);
                if (CardInputInfo* info = data->getInputMapPointer(static_cast<SlotNumber>(slot), input, module))
                    caption = QStringLiteral("%1\n:%2").arg(caption, connectorText(info->iActiveConnector));
            }
            button->setText(caption);
        }
        button->setBackColor(Colors::functionButtonColor);
    }
}

void ScreensScreen::slotCardInfoChanged(SlotNumber eSlotNum, int, eCardInputElement eElementChanged) {
    // Element 7 is the active connector, which the input captions show.
    if (static_cast<int>(eSlotNum) <= 7 && static_cast<int>(eElementChanged) == 7)
        refreshInputs(-1);
}

// ---- auxes -----------------------------------------------------------------------------------------------------

void ScreensScreen::setAuxEnable(int aux, bool enable) {
    AuxScreenView* v = findView(aux);
    if (v == nullptr)
        return;
    v->button->setEnabled(enable);
    v->label->setBackgroundBrush(enable ? kLabelEnabled : kLabelDisabled);
    if (!enable && m_autoTransAuxes.remove(aux))
        setAutoTransButtonColor();
}

void ScreensScreen::setAuxName(int aux, QString auxName) {
    if (AuxScreenView* v = findView(aux))
        v->button->setText(auxName);
}

void ScreensScreen::setAuxInputSource(int aux, QString inputName) {
    if (AuxScreenView* v = findView(aux))
        v->label->setText(inputName);
}

void ScreensScreen::updateTable(int aux) {
    CtrlAuxOutElement* element = AuxScreen::GetAuxInfo(aux - 1);
    ISBCDataInterface* data = GetDUZData();
    if (element == nullptr || data == nullptr)
        return;
    QString name;
    if (element->GetOutType() == AUX_OUT_PGM || element->GetOutType() == AUX_OUT_PVW)
        name = data->getAuxOutputName(element->GetModuleType(), element->GetSlotNumber(), element->GetIndex() + 1u,
                                      element->GetOutType() == AUX_OUT_PGM);
    if (element->IsAssigned()) {
        setAuxEnable(aux, true);
        setAuxName(aux, name);
        setAuxInputSource(aux, QString::fromStdString(element->GetName()));
    } else {
        setAuxName(aux, QString());
        setAuxInputSource(aux, QString());
        setAuxEnable(aux, false);
    }
}

void ScreensScreen::refreshMEAUXTable() {
    ISBCDataInterface* data = GetDUZData();
    const bool three = data != nullptr &&
                       static_cast<int>(data->getAuxMixerValue(MODULE_ME, kMECardSlot, 0)) == kThreeScreenMixerType;
    m_bThreeScreens = three;
    const UpperLayout& layout = three ? kThreeScreens : kSixScreens;
    int x = layout.firstX;
    for (int screen = 0; screen < kUpperScreens; ++screen) {
        AuxScreenView* program = findView(2 * screen + 1);
        AuxScreenView* preview = findView(2 * screen + 2);
        const bool hidden = three && screen % 2 == 1;
        for (AuxScreenView* v : {program, preview}) {
            v->button->setVisible(!hidden);
            v->label->setVisible(!hidden);
            v->lock->setVisible(!hidden);
        }
        if (hidden)
            continue;
        placeScreen(screen, x, layout.buttonWidth, layout.lockWidth);
        x += layout.step;
    }
}

// Module, slot and 1-based output, separated by spaces; used only with all three parts.
namespace {
struct CardOutput {
    ModuleType module;
    SlotNumber slot;
    int output;
};
bool readCardOutput(const QString& device, CardOutput* out) {
    const QStringList parts = device.split(QLatin1Char(' '));
    if (parts.size() <= 2)
        return false;
    *out = {static_cast<ModuleType>(parts.at(0).toInt()), static_cast<SlotNumber>(parts.at(1).toInt()),
            parts.at(2).toInt()};
    return true;
}
// The 0-based aux indexes on that card output, when the cache's list holds exactly its count.
QList<int> auxIndexesOn(const CardOutput& where) {
    QList<int> indexes;
    TouchScreenWindow* window = TouchScreenWindow::_instance;
    if (window == nullptr || where.output <= 0)
        return indexes;
    unsigned short count = 0;
    const QString list = window->getMultipleAuxIndexes(where.module, where.slot,
                                                       static_cast<unsigned>(where.output - 1), &count);
    indexes = auxList(list);
    if (count == 0 || indexes.isEmpty() || indexes.size() != count)
        indexes.clear();
    return indexes;
}
} // namespace

void ScreensScreen::mixerTypeChanged(const QString& device) {
    CardOutput where{};
    if (!readCardOutput(device, &where))
        return;
    const QList<int> indexes = auxIndexesOn(where);
    if (indexes.isEmpty())
        return;
    const QList<int> before = selectedPreviewAuxes();
    for (int index : indexes) {
        updateTable(index + 1);
        refreshMEAUXTable();
    }
    afterReportedSelectionChange(before);
}

void ScreensScreen::cardNameChanged(const QString& device, const QString& value, bool preview) {
    CardOutput where{};
    if (!readCardOutput(device, &where))
        return;
    for (int index : auxIndexesOn(where)) {
        const CtrlAuxOutElement* element = AuxScreen::GetAuxInfo(index);
        if (element != nullptr && element->IsPVW() == preview)
            setAuxName(index + 1, value);
    }
}

void ScreensScreen::slotCardStatusChanged(SlotNumber eSlotNum) {
    const int slot = static_cast<int>(eSlotNum);
    if (slot != 8 && slot != 11 && slot != 12 && slot != 13)
        return;
    ISBCDataInterface* data = GetDUZData();
    if (data == nullptr)
        return;
    const QList<int> before = selectedPreviewAuxes();
    for (const QMap<int, AuxScreenView>* views : {&m_programViews, &m_previewViews}) {
        for (int aux : views->keys()) {
            const CtrlAuxOutElement* element = AuxScreen::GetAuxInfo(aux - 1);
            if (element == nullptr || element->GetSlotNumber() != eSlotNum)
                continue;
            const ModuleType module = element->GetModuleType();
            if (module != MODULE_ME && module != MODULE_UNIVERSAL_OUTPUT && module != MODULE_NAC)
                continue;
            const int state = static_cast<int>(data->getFrontCardState(eSlotNum, module));
            setAuxEnable(aux, state == 2 && element->IsAssigned());
        }
    }
    afterReportedSelectionChange(before);
}

// ---- locks -----------------------------------------------------------------------------------------------------

void ScreensScreen::showLock(TouchButton* lock, bool locked) {
    const QImage& wanted = locked ? m_closedLock : m_openLock;
    if (lock->backImage().cacheKey() == wanted.cacheKey())
        return;
    lock->setBackImage(wanted);
    lock->update();
    lock->setChecked(locked);
}

void ScreensScreen::lockClicked() {
    auto* lock = qobject_cast<TouchButton*>(sender());
    if (lock == nullptr)
        return;
    // The click has toggled the lock already; its picture follows, and the controller is told.
    const bool locked = lock->isChecked();
    lock->setBackImage(locked ? m_closedLock : m_openLock);
    lock->update();
    setFrameValue(QString::number(lock->tag().toInt()), QString::fromLatin1(prop::AUX_OutStatusChange),
                  QVariant(locked), false);
}

void ScreensScreen::onProgramLockClicked(bool) {
    lockClicked();
}

void ScreensScreen::onPreviewLockClicked(bool) {
    lockClicked();
}

void ScreensScreen::lockStatusChanged(const QString& device, const QString& value) {
    const bool locked = value.trimmed().toInt() == 1;
    for (int aux : auxList(device)) {
        if (AuxScreenView* v = findView(aux))
            showLock(v->lock, locked);
    }
}

// ---- transitions and rates -------------------------------------------------------------------------------------

void ScreensScreen::doAuxCut() {
    sendToSelected(prop::AUX_OutTransCut, QVariant(1));
}

void ScreensScreen::doAuxTrans() {
    sendToSelected(prop::AUX_OutTransAuto, QVariant(1));
}

void ScreensScreen::autoTransChanged(const QString& device, const QString& value) {
    const bool running = value.trimmed().toInt() == 1;
    for (int aux : auxList(device)) {
        if (running) {
            const AuxScreenView* v = findView(aux);
            if (v != nullptr && v->button->isEnabled())
                m_autoTransAuxes.insert(aux);
        } else {
            m_autoTransAuxes.remove(aux);
        }
    }
    setAutoTransButtonColor();
}

void ScreensScreen::setAutoTransButtonColor() {
    TouchButton* button = toolBarButton(kAutoTrans);
    if (button == nullptr)
        return;
    bool running = false;
    for (int aux : selectedPreviewAuxes())
        running = running || m_autoTransAuxes.contains(aux);
    button->setBackColor(running ? Colors::warningRed : Colors::darkRed);
    button->update();
}

void ScreensScreen::onKnobButtonValueChanged(QVariant value) {
    if (sender() == nullptr || m_iKnobMode != 1)
        return;
    const QList<int> auxes = selectedPreviewAuxes();
    if (!auxes.isEmpty())
        setFrameValue(joinNumbers(auxes, -1), QString::fromLatin1(prop::AUX_OutTransRate), QVariant(value.toInt()),
                      false);
}

void ScreensScreen::onKnobButtonValueAndUsageChanged(QVariant value, int usage) {
    if (usage == VirtualKeypad::Set) {
        onKnobButtonValueChanged(value);
        return;
    }
    if (sender() == nullptr || m_iKnobMode != 1 || (usage != VirtualKeypad::Add && usage != VirtualKeypad::Subtract))
        return;
    // Each selected screen moves from its own rate (the knob is blank while they differ); screens that end on the
    // same rate go out together, and a screen the trim leaves where it is is not sent.
    const Property* limits = m_knobProperties.at(0);
    const int amount = usage == VirtualKeypad::Add ? value.toInt() : -value.toInt();
    QList<int> rates;
    QMap<int, QList<int>> auxesByRate;
    for (int aux : selectedPreviewAuxes()) {
        auto it = m_previewViews.constFind(aux);
        if (it == m_previewViews.cend())
            continue;
        const int own = it->rate->value().toInt();
        const int next = std::clamp(own + amount, limits->minimum().toInt(), limits->maximum().toInt());
        if (next == own)
            continue;
        if (!auxesByRate.contains(next))
            rates.append(next);
        auxesByRate[next].append(aux);
    }
    for (int next : rates)
        setFrameValue(joinNumbers(auxesByRate.value(next), -1), QString::fromLatin1(prop::AUX_OutTransRate),
                      QVariant(next), false);
}

void ScreensScreen::rateChanged(const QString& device, const QString& value) {
    if (m_iKnobMode != 1)
        return;
    for (int aux : auxList(device)) {
        auto it = m_previewViews.find(aux);
        if (it == m_previewViews.end())
            continue;
        it->rate->setValue(QVariant(value.trimmed().toInt()));
        if (it->knobButton != nullptr)
            it->knobButton->setValue(it->rate->value());
    }
    updateRateButtonValue();
}

bool ScreensScreen::areAllSelectedRatesTheSame(const QList<int>& auxes) const {
    if (auxes.size() < 2 || !m_previewViews.contains(auxes.first()))
        return true;
    const int first = m_previewViews.value(auxes.first()).rate->value().toInt();
    for (int aux : auxes) {
        auto it = m_previewViews.constFind(aux);
        if (it != m_previewViews.cend() && it->rate->value().toInt() != first)
            return false;
    }
    return true;
}

void ScreensScreen::updateRateButtonValue() {
    KnobsToolBar* knobs = knobsToolbar();
    // Binding would show the bar over the pop-up; its closing brings the knob up to date.
    if (knobs == nullptr || m_iKnobMode != 1 || memoryPopUpOpen())
        return;
    TouchButton* knob = knobs->knobButton(0);
    const QList<int> auxes = selectedPreviewAuxes();
    if (auxes.isEmpty()) {
        knob->setValue(QString());
        knob->setEnabled(false);
        return;
    }
    knob->setEnabled(true);
    auto it = m_previewViews.constFind(auxes.first());
    if (it == m_previewViews.cend())
        return;
    m_knobProperties.at(0)->setValue(it->rate->value());
    setUpKnobsToolBar();
    if (!areAllSelectedRatesTheSame(auxes))
        knob->setValue(QString());
    knobs->setKnobTarget(joinNumbers(auxes, -1));
}

void ScreensScreen::setUpKnobsToolBar() {
    KnobsToolBar* knobs = knobsToolbar();
    if (knobs == nullptr)
        return;
    if (m_iKnobMode != 1) {
        knobs->hide();
        return;
    }
    knobs->setUpKnobsToolBarIndex(0, m_knobProperties, 0, false);
    for (int i = 1; i < KnobsToolBar::kKnobCount; ++i)
        knobs->knobButton(i)->hide();
}

void ScreensScreen::onKeypadActionComplete() {
    if (TouchButton* button = toolBarButton(kAllSetTrim))
        button->setChecked(false);
}

// The controller keeps one all-transition selection for the whole switcher; the screens' part of it is the program
// auxes (0-based) of the selected screens, which show what the controller last reported with the operator's touches
// since. The rest (the M/Es, PGM, other auxes) is chosen on All Trans Setup and goes back as last reported.
void ScreensScreen::sendAllTransCommand() {
    QList<int> items = m_allTransOthers;
    for (int aux : allTransPreviewAuxes())
        items.append(aux - 2);
    std::sort(items.begin(), items.end());
    setFrameValue(joinNumbers(items, 0), QString::fromLatin1(prop::TransitionAllTrans_Sel), QVariant(1), false);
}

// The page shows the selection the controller holds, whoever set it (All Trans Setup, a register, another panel):
// its screens' part checks the screens, and the rest is kept to go back unchanged.
void ScreensScreen::allTransSelectionReported(const QString& device) {
    m_allTransOthers.clear();
    QSet<int> screens;
    for (int item : auxList(device)) {
        // A screen's program aux is 2s (0-based); anything else is not the screens' part.
        const bool screen = item >= 0 && item < 2 * kScreens && item % 2 == 0;
        if (screen)
            screens.insert(item / 2);
        else if (!m_allTransOthers.contains(item))
            m_allTransOthers.append(item);
    }
    const QList<int> before = selectedPreviewAuxes();
    for (int screen = 0; screen < kScreens; ++screen)
        setAuxChecked(2 * screen + 2, screens.contains(screen));
    afterReportedSelectionChange(before);
}

// ---- tool bar --------------------------------------------------------------------------------------------------

void ScreensScreen::setUpHorizontalToolBar() {
    if (!isActive() || hToolBar() == nullptr)
        return;
    const bool any = !selectedPreviewAuxes().isEmpty();
    for (int index : {kMatchPgm, kMemStore, kCut, kAutoTrans})
        toolBarButton(index)->setEnabled(any);
    setUpRecallButtons();
    toolBarButton(kAllSetTrim)->hide();
    setAutoTransButtonColor();
}

void ScreensScreen::onHorizToolBarClicked() {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button == nullptr)
        return;
    switch (button->tag().toInt()) {
    case kMatchPgm:
        sendToSelected(prop::AUX_OutMatchPGM, QVariant(0));
        break;
    case kMemStore:
        doMemStore(button->isChecked());
        break;
    case kMemRecall:
        doMemRecall(button->isChecked());
        break;
    case kRecallPrev:
        doActualMemRecall(m_iPrevMemIndex, false);
        break;
    case kRecallNext:
        doActualMemRecall(m_iNextMemIndex, true);
        break;
    case kSelectAll:
        selectAll(true);
        break;
    case kUnselectAll:
        selectAll(false);
        break;
    case kCut:
        doAuxCut();
        break;
    case kAutoTrans:
        doAuxTrans();
        break;
    default:
        break;
    }
}

// ---- reports ---------------------------------------------------------------------------------------------------

void ScreensScreen::slotFrameValueChanged(QString device, QString propertyName, QString value) {
    if (propertyName == QLatin1String(prop::MEM_Info)) {
        handleMemInfo(device, value);
        return;
    }
    if (propertyName == QLatin1String(prop::MEM_Action)) {
        if (device == QLatin1String(propword::Mode))
            m_iControllerMemoryMode = value.trimmed().toInt();
        return;
    }
    // Value 1 is the all-transition selection; 0 is the aux transition set-up's, which is not kept here.
    if (propertyName == QLatin1String(prop::TransitionAllTrans_Sel)) {
        if (value.trimmed() == QLatin1String("1"))
            allTransSelectionReported(device);
        return;
    }
    if (!propertyName.startsWith(QLatin1String(prop::AUX_)))
        return;
    if (propertyName == QLatin1String(prop::AUX_InName)) {
        bool ok = false;
        const int aux = device.trimmed().toInt(&ok);
        if (ok && aux <= 2 * kScreens)
            setAuxInputSource(aux, value);
    } else if (propertyName == QLatin1String(prop::AUX_OutMap)) {
        const int aux = value.section(QLatin1Char('|'), 0, 0).trimmed().toInt();
        if (aux >= 1 && aux <= 30) {
            const QList<int> before = selectedPreviewAuxes();
            updateTable(aux);
            afterReportedSelectionChange(before);
        } else {
            qDebug("%s%s", "ScreensScreen: Aux number out of bounds in ", "mapPropertyChanged");
        }
    } else if (propertyName == QLatin1String(prop::AUX_OutStatusChange)) {
        lockStatusChanged(device, value);
    } else if (propertyName == QLatin1String(prop::AUX_OutTransAuto)) {
        autoTransChanged(device, value);
    } else if (propertyName == QLatin1String(prop::AUX_OutTransCut)) {
        // Cut is a momentary button and shows no running cut.
    } else if (propertyName == QLatin1String(prop::AUX_OutCardName)) {
        cardNameChanged(device, value, false);
    } else if (propertyName == QLatin1String(prop::AUX_OutCardPvwName)) {
        cardNameChanged(device, value, true);
    } else if (propertyName == QLatin1String(prop::AUX_OutTransRate)) {
        rateChanged(device, value);
    } else if (propertyName == QLatin1String(prop::AUX_OutMixerType)) {
        mixerTypeChanged(device);
    }
}

// ---- keys ------------------------------------------------------------------------------------------------------

// The Return or Space that closes a message must not also cut or transition the selected screens.
static bool messageWindowUp() {
    for (QWidget* popup : {DUZUtilities::GetGlobalPopup(), DUZUtilities::GetTopLevelPopup()}) {
        if (popup != nullptr && popup->isVisible())
            return true;
    }
    return false;
}

bool ScreensScreen::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !isActive() || !watched->isWidgetType())
        return false;
    // An open keypad, table or keyboard takes the keys itself; the rate keypad of the knob bar is one of them.
    const bool rateKeypad =
        knobsToolbar() != nullptr && knobsToolbar()->keypad() != nullptr && knobsToolbar()->keypad()->isVisible();
    if (memoryPopUpOpen() || rateKeypad || VirtualKeyboard::instance()->isVisible() || messageWindowUp())
        return false;
    // A key press not taken by its receiver goes on to the receiver's parents with the same event.
    auto* widget = static_cast<QWidget*>(watched);
    if (event == m_pLastKey && m_pLastKeyReceiver != nullptr && widget != m_pLastKeyReceiver &&
        widget->isAncestorOf(m_pLastKeyReceiver))
        return false;
    m_pLastKey = event;
    m_pLastKeyReceiver = widget;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Space) {
        doAuxTrans();
        return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        doAuxCut();
        return true;
    }
    for (const ShortcutKey& shortcut : kShortcutKeys) {
        if (shortcut.key == key) {
            onInputButtonClickedInternal(shortcut.busButton);
            return shortcut.consumed;
        }
    }
    return false;
}

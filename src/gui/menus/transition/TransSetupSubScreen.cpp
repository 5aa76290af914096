/*
 * Lets the operator choose which stages and auxes take part in a transition, in two modes that
 * share one grid of aux buttons. In all-transition mode a click rebuilds the selection from the
 * buttons and sends it to the frame; in aux mode it moves the rate knob to the selected auxes.
 * Reports from the frame travel the other way, into the selection sets, rates and availability
 * maps, and from there to the buttons. Each mode has its own selection set and availability map,
 * and m_eMode picks between them, so initializeMenu() must set the mode before the page is used.
 */
#include "gui/menus/transition/TransSetupSubScreen.h"

#include "foundation/CtrlBusElement.h"
#include "foundation/Property.h"
#include "foundation/PropertyNames.h"
#include "foundation/SBCDataInterface.h"
#include "foundation/TextUtilities.h"
#include "gui/controls/HorizontalToolBar.h"
#include "gui/controls/KnobsToolBar.h"
#include "gui/kit/AppSettings.h"
#include "gui/kit/Colors.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/ToolBox.h"
#include "gui/kit/TouchButton.h"
#include "gui/kit/Utils.h"
#include "gui/shell/TouchScreenWindow.h"

#include <QFrame>

#include <algorithm>
#include <utility>

namespace {

constexpr int kTransSetupToolBarButtons = 10;
// The values are positions in kTransSetupToolBar, and the click handler switches on them, so an
// entry moved in one must move in the other. Positions 4, 7 and 8 are hidden buttons and have no
// name here.
enum TransSetupToolBarIndex {
    kTransSetupAllOn = 0,
    kTransSetupAllOff = 1,
    kTransSetupAllAuxOn = 2,
    kTransSetupAllAuxOff = 3,
    kTransSetupAllTrans = 5,
    kTransSetupAllCut = 6,
    kTransSetupBack = 9,
};

MenuScreen::ButtonData kTransSetupToolBar[kTransSetupToolBarButtons] = {
    MenuScreen::clickButton("All\nOn", Colors::functionButtonColor),
    MenuScreen::clickButton("All\nOff", Colors::functionButtonColor),
    MenuScreen::clickButton("All\nAux\nOn", Colors::functionButtonColor),
    MenuScreen::clickButton("All\nAux\nOff", Colors::functionButtonColor),
    MenuScreen::hiddenButton(),
    MenuScreen::clickButton("All\nTrans", Colors::darkRed),
    MenuScreen::clickButton("All\nCut", Colors::darkRed),
    MenuScreen::hiddenButton(),
    MenuScreen::hiddenButton(),
    MenuScreen::clickButton("Back", Colors::subMenuButtonColor),
};

// Which tool-bar buttons aux transition setup hides.
constexpr int kTransSetupAllOnlyButtons[] = {kTransSetupAllOn, kTransSetupAllOff, kTransSetupAllTrans,
                                             kTransSetupAllCut};

// The stage buttons in slots 3 to 5 of the stage box: caption and the value they put in the selection text.
struct TransSetupStage {
    const char* text;
    unsigned value;
};
// A stage's value is 100 plus its index in this table, which sets it apart from aux numbers in the
// same comma-separated list. slotFrameValueChanged() subtracts the base again: 102 gives stage 2,
// "PGM".
const TransSetupStage kTransSetupStages[] = {{"M/E\n1", 100}, {"M/E\n2", 101}, {"PGM", 102}};
constexpr int kTransSetupStageCount = static_cast<int>(std::size(kTransSetupStages));
constexpr int kTransSetupStageBase = 100;

struct TransSetupLook {
    const char* title;
    const char* prompt;
};
// Aux mode comes first and all-transition mode second. Each title starts with the three characters
// " > ", which join it to the menu name in the window title and are cut off for the subtitle.
const TransSetupLook kTransSetupLooks[] = {
    {" > Aux Trans Setup",
     "Select the desired transition rate and curve for the selected Auxes. Each Aux can have unique values."},
    {" > All Trans Setup", "Select the desired M/Es and Auxes to transition when ALL TRANS is pressed."},
};

constexpr int kTransSetupRateMax = 999;
// Rate assumed for an aux until the frame reports one.
constexpr int kTransSetupRateStart = 30;
// The card state an aux output's card must have for updateAuxData() to read its name and mixer
// type. In other states the aux counts as away.
constexpr int kTransSetupCardPresent = 2;

// Layout: the Learn button left of the register row at the top, the M/E frame below, the aux frame below that.
constexpr QRect kTransSetupLearn{8, 6, 68, 68};
// The x position follows from the Learn button: 8 + 68 wide + 8 gap = 84. Further down, the M/E
// frame ends at 80 + 100 = 180 and the aux frame starts 6 below it, at 186.
constexpr QRect kTransSetupRegisters{84, 6, 620, 68};
constexpr QRect kTransSetupMEFrame{8, 80, 696, 100};
constexpr QRect kTransSetupAuxFrame{8, 186, 696, 254};
constexpr int kTransSetupTitleHeight = 22;

void transSetupFrameTitle(TitleBar* bar, const char* text) {
    bar->setBackgroundBrush(Colors::black);
    bar->setTextColor(Colors::white);
    bar->setAutoFillBackground(true);
    bar->setFont(AppSettings::fontValue(QStringLiteral("DataTable/HeaderFont")));
    bar->setText(QString::fromLatin1(text));
}

ToolBox* transSetupBox(QWidget* parent, int columns, int rows) {
    auto* box = new ToolBox(parent);
    box->setNoBackground(true);
    box->setSpacingX(8);
    box->setSpacingY(8);
    box->setColumns(columns);
    box->setRows(rows);
    return box;
}

} // namespace

TransSetupSubScreen::TransSetupSubScreen(QWidget* parent) : MenuScreen(parent) {
    title = QString::fromLatin1(getMenuScreen(MENU_TRANSITION_OUT_TRANS_SETUP));
    pagePrompt = QString::fromLatin1(kTransSetupLooks[AuxTransSetup].prompt);
    setObjectName(QStringLiteral("TransSetupSubScreen"));
    // The rate property must stay the first entry, since the knob code reads it with at(0). The
    // page owns it and deletes it in the destructor.
    m_properties.append(new Property("Rate", "Rate", QVariant(kTransSetupRateStart), QVariant(0),
                                     QVariant(kTransSetupRateMax), QVariant(kTransSetupRateStart)));
    createControls();
}

TransSetupSubScreen::~TransSetupSubScreen() {
    qDeleteAll(m_properties);
}

MenuScreen::ButtonData* TransSetupSubScreen::getHorizToolBarData(int* size) {
    *size = kTransSetupToolBarButtons;
    // Hands out the file's one shared table and not a copy, so a change made through the pointer
    // would last beyond this page object.
    return kTransSetupToolBar;
}

void TransSetupSubScreen::createControls() {
    // Set ahead of the base call, so the base class already finds it when it builds its controls.
    hasKnobsToolbar = true;
    MenuScreen::createControls();

    m_pLearnButton = Utils::createStdButton(QStringLiteral("Learn"), 0, this);
    m_pLearnButton->setAutoExclusive(false);
    m_pLearnButton->setAutoCheck(false);
    connect(m_pLearnButton, &TouchButton::clicked, this, &TransSetupSubScreen::onLearnBtnClicked);
    m_pUserToolBox = transSetupBox(this, kRegisters, 1);
    // Registers are numbered from 1 for the user and the frame but sit at index k - 1 in the box:
    // "User 3" has value 3 and index 2. registerButton() makes the same shift.
    for (int k = 1; k <= kRegisters; ++k) {
        TouchButton* button = Utils::createStdButton(QStringLiteral("User\n%1").arg(k), k - 1, nullptr);
        button->setValue(static_cast<unsigned>(k));
        button->setAutoCheck(false);
        m_pUserToolBox->addButton(button, false);
        connect(button, &TouchButton::clicked, this, &TransSetupSubScreen::onUserToolBoxButtonClicked);
    }

    takeKnobValuesWithUsage(static_cast<PageValueUsageSlot>(&TransSetupSubScreen::onKnobButtonValueAndUsageChanged));
    createMEEnablesControls();
    createAuxEnableControls();

    // Without a touch-screen window the page is still built, but these card and aux reports don't
    // reach it.
    if (auto* window = qobject_cast<TouchScreenWindow*>(DUZUtilities::GetTouchScreenWindowObj())) {
        connect(window, &TouchScreenWindow::signalCardStatusChanged, this, &TransSetupSubScreen::slotCardStatusChanged);
        connect(window, &TouchScreenWindow::signalAuxOutElementChanged, this,
                &TransSetupSubScreen::slotAuxDestElementChanged);
        connect(window, &TouchScreenWindow::signalAuxDestPropertyChanged, this,
                &TransSetupSubScreen::slotAuxDestPropertyChanged);
    }
    doLayout();
}

void TransSetupSubScreen::createMEEnablesControls() {
    m_pMEFrame = new QFrame(this);
    m_pMEFrame->setFrameShape(QFrame::Box);
    m_pMETitle = new TitleBar(m_pMEFrame);
    transSetupFrameTitle(m_pMETitle, "ME 'Enables'");
    m_pMEEnables = transSetupBox(m_pMEFrame, kStageSlots, 1);
    for (int slot = 0; slot < kStageSlots; ++slot) {
        // Slots outside the stage range get a hidden, captionless button, so a stage's index in
        // the box remains kFirstStageSlot + stage, as stageButton() expects.
        const int stage = slot - kFirstStageSlot;
        const bool real = stage >= 0 && stage < kTransSetupStageCount;
        TouchButton* button = Utils::createStdButton(
            real ? QString::fromLatin1(kTransSetupStages[stage].text) : QString(), slot, nullptr);
        button->setAutoExclusive(false);
        button->setAutoCheck(false);
        button->setValue(real ? kTransSetupStages[stage].value : static_cast<unsigned>(slot));
        m_pMEEnables->addButton(button, false);
        button->setVisible(real);
        if (real) {
            // A starting look only: setUpCurrentLook() replaces it from m_allTransMESelection when
            // all-transition mode is opened.
            button->setChecked(true, true);
            connect(button, &TouchButton::clicked, this, &TransSetupSubScreen::onSubMEToolBoxButtonClicked);
        }
    }
}

// Builds the 10 by 3 grid, one button per aux, with the aux number as its index and value. The
// buttons start disabled and without caption, as nothing is known about the outputs until
// updateAuxData() has looked at them.
void TransSetupSubScreen::createAuxEnableControls() {
    m_pAuxFrame = new QFrame(this);
    m_pAuxFrame->setFrameShape(QFrame::Box);
    m_pAuxTitle = new TitleBar(m_pAuxFrame);
    transSetupFrameTitle(m_pAuxTitle, "Aux Destination 'Enables'");
    m_pAuxEnables = transSetupBox(m_pAuxFrame, 10, 3);
    for (int aux = 0; aux < kAuxOutputs; ++aux) {
        m_allTransAuxAvailable[aux] = false;
        m_auxTransAuxAvailable[aux] = false;
        // Gives every aux an entry, so the knob has a number to show and step from before the
        // first rate report.
        m_auxRates[aux] = kTransSetupRateStart;
        TouchButton* button = Utils::createStdButton(QString(), aux, nullptr);
        button->setAutoExclusive(false);
        button->setAutoCheck(false);
        button->setValue(static_cast<unsigned>(aux));
        m_pAuxEnables->addButton(button, false);
        button->setEnabled(false);
        connect(button, &TouchButton::clicked, this, &TransSetupSubScreen::onSubAuxToolBoxButtonClicked);
    }
}

void TransSetupSubScreen::doLayout() {
    MenuScreen::doLayout();
    // The aux box is the last of the page's containers to be created, so once it exists the others
    // do too. A layout call that comes earlier, during construction, stops here.
    if (!m_pAuxEnables)
        return;
    m_pLearnButton->setGeometry(kTransSetupLearn);
    m_pUserToolBox->setGeometry(kTransSetupRegisters);
    m_pMEFrame->setGeometry(kTransSetupMEFrame);
    m_pMETitle->setGeometry(0, 0, kTransSetupMEFrame.width(), kTransSetupTitleHeight);
    // The box starts 6 below the title and leaves 6 on the other sides: for the M/E frame it is
    // 696 - 12 = 684 wide and 100 - 22 - 12 = 66 high.
    m_pMEEnables->setGeometry(6, kTransSetupTitleHeight + 6, kTransSetupMEFrame.width() - 12,
                              kTransSetupMEFrame.height() - kTransSetupTitleHeight - 12);
    m_pAuxFrame->setGeometry(kTransSetupAuxFrame);
    m_pAuxTitle->setGeometry(0, 0, kTransSetupAuxFrame.width(), kTransSetupTitleHeight);
    m_pAuxEnables->setGeometry(6, kTransSetupTitleHeight + 6, kTransSetupAuxFrame.width() - 12,
                               kTransSetupAuxFrame.height() - kTransSetupTitleHeight - 12);
}

TouchButton* TransSetupSubScreen::registerButton(int k) const {
    return m_pUserToolBox->buttons().value(k - 1);
}

// Answers null for a stage outside the table. registerButton() and auxButton() get the same result
// from value(), which gives a null pointer for an index outside the list.
TouchButton* TransSetupSubScreen::stageButton(int stage) const {
    return stage >= 0 && stage < kTransSetupStageCount ? m_pMEEnables->buttons().value(kFirstStageSlot + stage)
                                                       : nullptr;
}

TouchButton* TransSetupSubScreen::auxButton(int aux) const {
    return m_pAuxEnables->buttons().value(aux);
}

void TransSetupSubScreen::initializeMenu(TransSetupEnum mode) {
    m_eMode = mode;
    setUpCurrentLook();
}

// Rebuilds the page for the current mode. Availability is applied before the selection, because
// updateAuxSelectedState() checks enabled buttons only. The knob flag is set before
// updateRateButtonValue(), which does nothing while it is false.
void TransSetupSubScreen::setUpCurrentLook() {
    const bool all = m_eMode == AllTransSetup;
    for (QWidget* widget : {static_cast<QWidget*>(m_pLearnButton), static_cast<QWidget*>(m_pUserToolBox),
                            static_cast<QWidget*>(m_pMEFrame)})
        widget->setVisible(all);
    if (all) {
        updateMESelectedState();
    } else {
        // The aux-mode selection starts empty each time the mode is set up, while the
        // all-transition selection is kept and shown again.
        m_auxTransSelection.clear();
    }
    m_bRateKnobEnabled = !all;
    for (TouchButton* button : m_pAuxEnables->buttons()) {
        button->setEnabled(true);
        button->setChecked(false, true);
    }
    updateTitleAndPrompt();
    updateAuxEnableState();
    updateAuxSelectedState();
    setUpHorizontalToolBar();
    if (!all)
        updateRateButtonValue();
}

void TransSetupSubScreen::updateTitleAndPrompt() {
    const TransSetupLook& look = kTransSetupLooks[m_eMode == AllTransSetup ? 1 : 0];
    // The registry keeps the page's menu title; the window shows the mode's.
    subTitle = QString::fromLatin1(look.title).mid(3);
    titleDetail.clear();
    pagePrompt = QString::fromLatin1(look.prompt);
    // The window title and prompt are shared by the pages, so a page that is not the active one
    // must not write to them.
    if (MenuScreen::_activeMenuScreen == this) {
        DUZUtilities::SetPageTitle(QString::fromLatin1(getMenuScreen(MENU_TRANSITION)) +
                                   QString::fromLatin1(look.title));
        setPagePrompt(pagePrompt);
    }
}

// Shows the four buttons that act on stages and auxes together in all-transition mode only. The
// two aux buttons and Back are left visible in both modes.
void TransSetupSubScreen::setUpHorizontalToolBar() {
    const bool all = m_eMode == AllTransSetup;
    for (int index : kTransSetupAllOnlyButtons)
        if (TouchButton* button = hToolBar()->buttons().value(index))
            button->setVisible(all);
}

void TransSetupSubScreen::onShow() {
    MenuScreen::onShow();
    DUZUtilities::SetPageTitle(QString::fromLatin1(getMenuScreen(MENU_TRANSITION)) +
                               QString::fromLatin1(kTransSetupLooks[m_eMode == AllTransSetup ? 1 : 0].title));
    setUpHorizontalToolBar();
    setUpKnobsToolBar();
    // Binding the knob enables it; with no aux selected it must stay blank and disabled.
    updateRateButtonValue();
}

void TransSetupSubScreen::setUpKnobsToolBar() {
    KnobsToolBar* knobs = knobsToolbar();
    if (!knobs)
        return;
    // All-transition mode has no rate to turn, so the whole knob bar is hidden, not just the first
    // knob.
    if (!m_bRateKnobEnabled) {
        knobs->hide();
        return;
    }
    // Binds the rate property to the first knob, the one knob this page uses.
    // updateRateButtonValue() sets the property before it comes here and does its blanking
    // afterwards.
    knobs->setUpKnobsToolBarIndex(0, m_properties, 0, false);
    for (int i = 1; i < KnobsToolBar::kKnobCount; ++i)
        knobs->knobButton(i)->hide();
}

bool TransSetupSubScreen::auxAvailable(int aux) const {
    return (m_eMode == AllTransSetup ? m_allTransAuxAvailable : m_auxTransAuxAvailable).value(aux, false);
}

// Returns a reference, so callers that insert or clear change the current mode's own set.
QSet<int>& TransSetupSubScreen::modeAuxSelection() {
    return m_eMode == AllTransSetup ? m_allTransAuxSelection : m_auxTransSelection;
}

void TransSetupSubScreen::updateMESelectedState() {
    for (int stage = 0; stage < kTransSetupStageCount; ++stage)
        stageButton(stage)->setChecked(m_allTransMESelection.contains(stage), true);
}

// Redraws the checks from the current mode's set. A selected aux that is disabled shows unchecked,
// yet its number stays in the set.
void TransSetupSubScreen::updateAuxSelectedState() {
    const QSet<int>& selection = modeAuxSelection();
    for (int aux = 0; aux < kAuxOutputs; ++aux) {
        TouchButton* button = auxButton(aux);
        button->setChecked(false, true);
        if (selection.contains(aux) && button->isEnabled())
            button->setChecked(true, true);
    }
}

void TransSetupSubScreen::updateAuxEnableState() {
    for (int aux = 0; aux < kAuxOutputs; ++aux) {
        TouchButton* button = auxButton(aux);
        const bool available = auxAvailable(aux);
        if (!available)
            button->setChecked(false, true);
        button->setEnabled(available);
    }
}

// Reads the checked buttons, rewrites the current mode's sets to match and returns the list for
// the frame. With M/E 1, PGM and auxes 4 and 7 checked in all-transition mode it gives
// "100,102,4,7". Callers rely on the rewriting as well as on the text.
QString TransSetupSubScreen::getSelectedEnables() {
    QStringList list;
    // The all-transition selection is the controller's: an aux it holds that is away now (unmapped, no longer a
    // mixer, its card stopped) stays in it, untouched, and shows selected again when it comes back.
    QSet<int> heldAway;
    if (m_eMode == AllTransSetup) {
        // The away auxes must be collected before the sets are cleared below, since their buttons
        // are unchecked and can't tell that they are selected.
        for (int aux : std::as_const(m_allTransAuxSelection))
            if (!auxButton(aux)->isEnabled())
                heldAway.insert(aux);
        m_allTransMESelection.clear();
        m_allTransAuxSelection.clear();
        for (int stage = 0; stage < kTransSetupStageCount; ++stage) {
            TouchButton* button = stageButton(stage);
            // isVisible() is also false while the page itself is hidden, so a call made then would
            // drop the stages from the selection.
            if (button->isVisible() && button->isChecked()) {
                m_allTransMESelection.insert(stage);
                list.append(button->value().toString());
            }
        }
    } else {
        m_auxTransSelection.clear();
    }
    for (int aux = 0; aux < kAuxOutputs; ++aux) {
        TouchButton* button = auxButton(aux);
        if ((button->isEnabled() && button->isChecked()) || heldAway.contains(aux)) {
            list.append(QString::number(aux));
            modeAuxSelection().insert(aux);
        }
    }
    return list.join(QLatin1Char(','));
}

// Like getSelectedEnables() for aux mode, but whatever the mode is. It also brings
// m_auxTransSelection in line with the buttons, which the knob handler depends on when it steps
// the rates.
QString TransSetupSubScreen::getAuxTransSelectedEnables() {
    QStringList list;
    m_auxTransSelection.clear();
    for (int aux = 0; aux < kAuxOutputs; ++aux) {
        TouchButton* button = auxButton(aux);
        if (button->isEnabled() && button->isChecked()) {
            list.append(QString::number(aux));
            m_auxTransSelection.insert(aux);
        }
    }
    return list.join(QLatin1Char(','));
}

// Decides whether the knob can show one number for the selection: rates 30, 30 and 45 give false,
// and the knob is then left blank. Fewer than two auxes count as the same, and later auxes without
// a known rate are passed over.
bool TransSetupSubScreen::areAllSelectedRatesTheSame(const QStringList& auxIndexes) const {
    if (auxIndexes.size() < 2 || !m_auxRates.contains(auxIndexes.first().toInt()))
        return true;
    const int first = m_auxRates.value(auxIndexes.first().toInt());
    for (const QString& entry : auxIndexes) {
        const int aux = entry.toInt();
        if (m_auxRates.contains(aux) && m_auxRates.value(aux) != first)
            return false;
    }
    return true;
}

// The selection list goes in the first argument and the mode's number in the last, in the shape in
// which slotFrameValueChanged() reads the report.
void TransSetupSubScreen::sendSelectionMessage() {
    DUZUtilities::FrameSetValue(getSelectedEnables(), QString::fromLatin1(prop::TransitionAllTrans_Sel),
                                QString::number(static_cast<int>(m_eMode)));
}

// A changed aux selection is sent to the frame in all-transition mode only. In aux mode it stays
// on the page and decides which auxes the rate knob addresses.
void TransSetupSubScreen::afterAuxSelectionChange() {
    if (m_eMode == AllTransSetup)
        sendSelectionMessage();
    else
        updateRateButtonValue();
}

void TransSetupSubScreen::onSubMEToolBoxButtonClicked() {
    sendSelectionMessage();
}

void TransSetupSubScreen::onSubAuxToolBoxButtonClicked() {
    afterAuxSelectionChange();
}

void TransSetupSubScreen::onLearnBtnClicked() {
    m_bLearnMode = m_pLearnButton->isChecked();
}

// Acts on a button that is now checked. It is released when the frame reports the learn or recall
// back, in slotFrameValueChanged().
void TransSetupSubScreen::onUserToolBoxButtonClicked() {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (!button || !button->isChecked())
        return;
    // With Learn on, register 3 sends the learn property with value 3, otherwise the recall
    // property with the same value.
    DUZUtilities::FrameSetValue(
        QString(), QString::fromLatin1(m_bLearnMode ? prop::TransitionAllTrans_Learn : prop::TransitionAllTrans_Recall),
        button->value().toString());
}

void TransSetupSubScreen::onHorizToolBarClicked() {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (!button)
        return;
    const int tag = hToolBar()->buttonIndex(button);
    const bool all = m_eMode == AllTransSetup;
    switch (tag) {
    case kTransSetupAllOn:
        if (!all)
            return;
        // Only available auxes are checked, but the auxes held while away are still added by
        // getSelectedEnables() when the selection is sent.
        for (int aux = 0; aux < kAuxOutputs; ++aux)
            if (m_allTransAuxAvailable.value(aux, false))
                auxButton(aux)->setChecked(true, true);
        for (int stage = 0; stage < kTransSetupStageCount; ++stage)
            stageButton(stage)->setChecked(true, true);
        sendSelectionMessage();
        return;
    case kTransSetupAllOff:
        for (int stage = 0; stage < kTransSetupStageCount; ++stage)
            stageButton(stage)->setChecked(false, true);
        for (TouchButton* aux : m_pAuxEnables->buttons())
            aux->setChecked(false, true);
        // All Off reaches the auxes away too: they come back unselected.
        modeAuxSelection().clear();
        sendSelectionMessage();
        return;
    case kTransSetupAllAuxOn:
        // Sets every button to its availability, so the unavailable ones end up unchecked.
        for (int aux = 0; aux < kAuxOutputs; ++aux)
            auxButton(aux)->setChecked(auxAvailable(aux), true);
        afterAuxSelectionChange();
        return;
    case kTransSetupAllAuxOff:
        for (TouchButton* aux : m_pAuxEnables->buttons())
            aux->setChecked(false, true);
        // Clearing the set before the call below matters in all-transition mode, where
        // getSelectedEnables() would otherwise put the auxes that are away back into the list. The
        // stages keep their state.
        modeAuxSelection().clear();
        afterAuxSelectionChange();
        return;
    case kTransSetupAllTrans:
    case kTransSetupAllCut:
        // Addresses everything by the word ALL, so the buttons chosen on this page are not part of
        // the message.
        DUZUtilities::FrameSetValue(
            QString::fromLatin1(propword::ALL),
            QString::fromLatin1(tag == kTransSetupAllTrans ? prop::TransitionAuto : prop::TransitionCut),
            QStringLiteral("1"));
        return;
    case kTransSetupBack:
        DUZUtilities::SetActiveScreen(QVariant(QString::fromLatin1(getMenuScreen(MENU_TRANSITION))));
        return;
    default:
        return;
    }
}

// Sends rates for the selected auxes. Usage 0 is an entered value and goes to the whole selection
// in one message; 1 and 2 step up and down and go out per aux, so differing rates keep their
// distance until one meets a limit.
void TransSetupSubScreen::onKnobButtonValueAndUsageChanged(QVariant value, int usage) {
    if (!m_bRateKnobEnabled || m_eMode != AuxTransSetup)
        return;
    // Called for its side effect too: the stepping below walks through m_auxTransSelection, which
    // this call has just refreshed from the buttons.
    const QString selection = getAuxTransSelectedEnables();
    if (selection.isEmpty())
        return;
    if (usage == 0) {
        // A keypad entry arrives as a real number; the frame counts whole units.
        DUZUtilities::FrameSetValue(selection, QString::fromLatin1(prop::AUX_OutTransRate), QVariant(value.toInt()));
        return;
    }
    if (usage != 1 && usage != 2)
        return;
    const Property* rate = m_properties.at(0);
    QList<int> auxes = m_auxTransSelection.values();
    // A QSet has no fixed order, so sorting makes the messages go out by ascending aux number.
    std::sort(auxes.begin(), auxes.end());
    for (int aux : auxes) {
        if (!m_auxRates.contains(aux))
            continue;
        const int step = value.toInt();
        // With step 10 upwards, rates 20 and 995 become 30 and 999, the second held at the
        // maximum. m_auxRates is not changed here; it follows when the frame reports the new rate.
        const int next = std::clamp(m_auxRates.value(aux) + (usage == 1 ? step : -step), rate->minimum().toInt(),
                                    rate->maximum().toInt());
        DUZUtilities::FrameSetValue(QString::number(aux), QString::fromLatin1(prop::AUX_OutTransRate),
                                    QVariant(static_cast<unsigned>(next)));
    }
}

// Points the rate knob at the selected auxes and shows the first one's rate, or a blank if their
// rates differ. With no aux selected the knob is blank and disabled.
void TransSetupSubScreen::updateRateButtonValue() {
    KnobsToolBar* knobs = knobsToolbar();
    if (!m_bRateKnobEnabled || !knobs)
        return;
    const QStringList selected = getAuxTransSelectedEnables().split(QLatin1Char(','), Qt::SkipEmptyParts);
    TouchButton* knob = knobs->knobButton(0);
    if (selected.isEmpty()) {
        knob->setValue(QString());
        knob->setEnabled(false);
        return;
    }
    knob->setEnabled(true);
    const int first = selected.first().toInt();
    if (m_auxRates.contains(first))
        m_properties.at(0)->setValue(QVariant(m_auxRates.value(first)));
    // Binding comes after the property has its new value and before the blanking below, which
    // would otherwise be overwritten by the bound value.
    setUpKnobsToolBar();
    if (!areAllSelectedRatesTheSame(selected))
        knobsToolbar()->knobButton(0)->setValue(QString());
    knobs->setKnobTarget(selected.join(QLatin1Char(',')));
}

// Turns a reported list into button indexes. `base` is the number the report gives the first aux:
// with base 1, "1,5,31" gives 0 and 4, and 31 is dropped because index 30 is past the last button.
QList<int> TransSetupSubScreen::auxIndexesFrom(const QString& list, int base) {
    QList<int> indexes;
    for (const QString& item : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int aux = item.trimmed().toInt(&ok) - base;
        // Reports name thirty aux outputs; anything else names no button.
        if (ok && aux >= 0 && aux < kAuxOutputs)
            indexes.append(aux);
    }
    return indexes;
}

// Takes in the frame's reports on selections and registers. A selection report replaces the set of
// the mode it names, even when the page shows the other one; the buttons are then redrawn from the
// set of the mode on show.
void TransSetupSubScreen::slotFrameValueChanged(QString dev, QString propertyName, QString value) {
    if (!propertyName.contains(QLatin1String(prop::Transition)))
        return;
    if (propertyName == QLatin1String(prop::TransitionAllTrans_Sel)) {
        if (value == QLatin1String("1")) {
            // The report carries the full selection, so both sets are emptied first and items
            // missing from the list become unselected.
            m_allTransAuxSelection.clear();
            m_allTransMESelection.clear();
            for (const QString& item : dev.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                bool ok = false;
                const int n = item.trimmed().toInt(&ok);
                if (!ok || n < 0)
                    continue;
                // Numbers below 100 are auxes and the rest are stages: "100,102,4" selects stages
                // 0 and 2 and aux 4. Values from 30 to 99 match no aux and are skipped.
                if (n < kTransSetupStageBase) {
                    if (n < kAuxOutputs)
                        m_allTransAuxSelection.insert(n);
                } else {
                    m_allTransMESelection.insert(n - kTransSetupStageBase);
                }
            }
            updateMESelectedState();
        } else if (value == QLatin1String("0")) {
            const QList<int> auxes = auxIndexesFrom(dev, 0);
            const QSet<int> reported(auxes.begin(), auxes.end());
            // The rate keypad was opened for the auxes selected until now: what is typed there is not for these.
            if (m_eMode == AuxTransSetup && reported != m_auxTransSelection)
                closePopUps();
            m_auxTransSelection = reported;
        } else {
            return;
        }
        updateAuxSelectedState();
        // The rate knob shows and turns the rate of the auxes now selected.
        updateRateButtonValue();
        return;
    }
    if (propertyName == QLatin1String(prop::TransitionAllTrans_Learn) ||
        propertyName == QLatin1String(prop::TransitionAllTrans_Recall)) {
        bool ok = false;
        const int k = value.toInt(&ok);
        // Registers are shown in all-transition mode only, and the range check comes before
        // registerButton(), whose result is used without a null test.
        if (m_eMode != AllTransSetup || !ok || k < 1 || k > kRegisters)
            return;
        TouchButton* button = registerButton(k);
        if (button->isChecked())
            button->setChecked(false, true);
    }
}

// Sorts aux reports by how they name the output: the map and rate reports carry aux numbers, the
// others carry "module slot output". The latter are matched against the current output mapping to
// find the aux buttons concerned.
void TransSetupSubScreen::slotAuxDestPropertyChanged(QString dev, QString propertyName, QString value) {
    if (!propertyName.startsWith(QLatin1String(prop::AUX_)))
        return;
    if (propertyName == QLatin1String(prop::AUX_OutMap)) {
        // Map reports count auxes from 0, unlike the rate reports below, which count from 1. The
        // first valid number in the list is the one refreshed.
        const QList<int> auxes = auxIndexesFrom(dev, 0);
        if (!auxes.isEmpty())
            updateAuxData(auxes.first());
        return;
    }
    if (propertyName == QLatin1String(prop::AUX_OutTransRate)) {
        bool ok = false;
        const int rate = value.toInt(&ok);
        if (!ok)
            return;
        // Kept whether or not the aux is a mixer now: it is the frame's rate, shown and stepped from once it is.
        for (int aux : auxIndexesFrom(dev, 1))
            m_auxRates[aux] = rate;
        // The changed aux may be among those selected, so the knob is worked out again, including
        // whether the rates still agree.
        updateRateButtonValue();
        return;
    }
    const QStringList fields = dev.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (fields.size() < 3)
        return;
    // For example "3 2 1" means module 3, slot 2, output 1. Outputs count from 1 here and from 0
    // in the element's GetIndex(), hence the shift by one in the comparisons below.
    const int module = fields.at(0).toInt();
    const int slot = fields.at(1).toInt();
    const int output = fields.at(2).toInt();
    ISBCDataInterface* data = GetDUZData();
    if (!data)
        return;
    // True when the aux is mapped to the reported output and is of the wanted kind, preview or
    // not, so that a preview name does not land on a button showing the program name.
    auto usesOutput = [&](int aux, bool preview) {
        const CtrlAuxOutElement* element = data->getAUXOutputPointer(static_cast<unsigned char>(aux));
        return element && element->IsAssigned() && element->IsPVW() == preview &&
               static_cast<int>(element->GetModuleType()) == module &&
               static_cast<int>(element->GetSlotNumber()) == slot && element->GetIndex() + 1 == output;
    };
    if (propertyName == QLatin1String(prop::AUX_OutMixerType)) {
        if (output <= 0)
            return;
        // The search goes on after a match, since more than one aux can be mapped to the same
        // output. updateAuxData() then checks assignment and card state itself.
        for (int aux = 0; aux < kAuxOutputs; ++aux) {
            const CtrlAuxOutElement* element = data->getAUXOutputPointer(static_cast<unsigned char>(aux));
            if (element && static_cast<int>(element->GetModuleType()) == module &&
                static_cast<int>(element->GetSlotNumber()) == slot && element->GetIndex() == output - 1)
                updateAuxData(aux);
        }
    } else if (propertyName == QLatin1String(prop::AUX_OutCardName) ||
               propertyName == QLatin1String(prop::AUX_OutCardPvwName)) {
        if (module == static_cast<int>(MODULE_NONE))
            return;
        const bool preview = propertyName == QLatin1String(prop::AUX_OutCardPvwName);
        for (int aux = 0; aux < kAuxOutputs; ++aux) {
            if (usesOutput(aux, preview)) {
                auxButton(aux)->setText(createWrappedTextFromEightCharString(value));
                return;
            }
        }
    }
}

// This signal counts auxes from 1, so aux 1 refreshes button 0.
void TransSetupSubScreen::slotAuxDestElementChanged(int auxNumber) {
    const int aux = auxNumber - 1;
    if (aux >= 0 && aux < kAuxOutputs)
        updateAuxData(aux);
}

// A card that comes or goes affects the auxes mapped to it. Slot and card type must both match,
// because a slot number alone does not identify the card an aux was mapped to.
void TransSetupSubScreen::slotCardStatusChanged(SlotNumber slot) {
    ISBCDataInterface* data = GetDUZData();
    if (!data)
        return;
    const ModuleType type = data->getCardType(slot);
    for (int aux = 0; aux < kAuxOutputs; ++aux) {
        const CtrlAuxOutElement* element = data->getAUXOutputPointer(static_cast<unsigned char>(aux));
        if (element && element->GetSlotNumber() == slot && element->GetModuleType() == type)
            updateAuxData(aux);
    }
}

// Works out afresh an aux's name and its availability in both modes, then applies them to its
// button. Mapping, mixer-type and card reports all end here, so the rules for when an aux can be
// selected sit in one place.
void TransSetupSubScreen::updateAuxData(int aux) {
    ISBCDataInterface* data = GetDUZData();
    if (!data || aux < 0 || aux >= kAuxOutputs)
        return;
    const CtrlAuxOutElement* element = data->getAUXOutputPointer(static_cast<unsigned char>(aux));
    // These stay false and the name stays empty when the output is unassigned or its card is not
    // present, which blanks and disables the button.
    bool forAll = false;
    bool forAux = false;
    QString name;
    if (element && element->IsAssigned() &&
        static_cast<int>(data->getFrontCardState(element->GetSlotNumber(), element->GetModuleType())) ==
            kTransSetupCardPresent) {
        const ModuleType module = element->GetModuleType();
        const SlotNumber slot = element->GetSlotNumber();
        const unsigned short index = element->GetIndex();
        if (element->IsPVW()) {
            // A preview output gets its name but no availability in either mode. Names are asked
            // for by a number counted from 1, the mixer value further down by the index from 0.
            name = data->getAuxOutputName(module, slot, index + 1u, false);
        } else {
            name = data->getAuxOutputName(module, slot, index + 1u, true);
            switch (data->getAuxMixerValue(module, slot, static_cast<unsigned char>(index))) {
            case AUX_MIXER_MIXER:
            case AUX_MIXER_MIXER_PGM:
                forAll = forAux = true;
                break;
            // This mixer type can take part in an all-transition but can't have its own aux
            // transition, so the aux is offered in one mode and disabled in the other.
            case AUX_MIXER_PGM_PVW:
                forAll = true;
                break;
            default:
                break;
            }
        }
    }
    // Both maps are filled whatever the mode, so a later mode change can enable the right buttons
    // without asking for the data again.
    m_allTransAuxAvailable[aux] = forAll;
    m_auxTransAuxAvailable[aux] = forAux;
    TouchButton* button = auxButton(aux);
    button->setText(createWrappedTextFromEightCharString(name));
    const bool available = auxAvailable(aux);
    const bool wasEnabled = button->isEnabled();
    // Read before the button is changed below, as unchecking it would hide that a selected aux has
    // just gone away.
    const bool wasSelected = wasEnabled && button->isChecked();
    if (!available)
        button->setChecked(false, true);
    button->setEnabled(available);
    // The all-transition selection is the controller's, kept while an aux is away (a selection sent before, or
    // reported meanwhile): an aux it holds shows selected again when it comes back.
    if (available && !wasEnabled && m_eMode == AllTransSetup && m_allTransAuxSelection.contains(aux))
        button->setChecked(true, true);
    // Every report that can take an aux away comes here: the rate knob moves to the auxes still selected, and a
    // rate keypad opened for the selection with this aux in it goes, as when a report changes the selection.
    if (wasSelected && !available) {
        if (m_eMode == AuxTransSetup)
            closePopUps();
        updateRateButtonValue();
    }
}

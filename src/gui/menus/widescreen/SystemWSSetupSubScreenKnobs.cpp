// The widescreen adjustment page's knobs: its knob values, the binding of each knob page, the Reset button, and the
// colour correction of the chosen outputs (the screen buttons, absolute and trimmed colour changes, the resets and
// the colour values the frame reports).
#include "foundation/Property.h"
#include "foundation/PropertyNames.h"
#include "foundation/SBCDataInterface.h"
#include "foundation/WidescreenSettingsInfo.h"
#include "foundation/XPTTranslation.h"
#include "gui/controls/CardUOCChannelInfo.h"
#include "gui/controls/KnobsToolBar.h"
#include "gui/kit/AppSettings.h"
#include "gui/kit/Colors.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/ToolBox.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/widescreen/SystemWSSetupSubScreen.h"
#include "model/WindowGeometry.h"

#include <QFrame>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

using WSKnobRow = UOCSetupBase::KnobRow;
// Row order fixes the positions the rest of the page uses: m_sourceList entry 0 is horizontal and
// entry 1 vertical. The wide limits here hold until updateSourcePosMinMax() replaces them with
// ones worked out from the native format and the shape of the wall.
const WSKnobRow kWSKnobSource[] = {
    {"SrcHPos", "Source\nH Pos", 0, -32767, 32767, 0},
    {"SrcVPos", "Source\nV Pos", 0, -32767, 32767, 0},
};
// The rows stand in the same order as kWSOverlapProperties, because one knob number picks both the
// value here and the property that is sent. The two gammas keep 0.3 to 3.0 in the page's own code,
// while updateOverlapMaxMins() replaces the -10 to 10 of the two overlaps.
const WSKnobRow kWSKnobOverlap[] = {
    {"HGamma", "H\nGamma", 1.0, 0.3, 3.0, 1.0},
    {"VGamma", "V\nGamma", 1.0, 0.3, 3.0, 1.0},
    {"HOverlap", "H\nOverlap", 0, -10, 10, 0},
    {"VOverlap", "V\nOverlap", 0, -10, 10, 0},
};

// Colour knob pages 1 to 4: the colour value of each knob (-1: none), what one message to all chosen outputs sets,
// and what the Reset button sends to each output.
struct WSColorPage {
    // Position in an output's colour list, which is also the value type an EqualityComparator
    // takes. Where it is -1, both property names of that knob must be null.
    int index[3];
    // Sent with a device made of screen numbers: the whole list for an absolute change, one number
    // at a time for a trim.
    const char* wsProperty[3];
    // Sent with the slot and output device string of a single output, so a reset needs one message
    // for each chosen output and value.
    const char* resetProperty[3];
};
// Rows follow the KnobsBarBinding values 1 to 4, since wsColorPage() turns the page into a row by
// subtracting 1. Reordering the enum or these rows alone would send one group's changes to another
// group's properties.
const WSColorPage kWSColorPages[] = {
    {{0, 1, 2},
     {prop::WSC_BrightnessWithColon, prop::WSC_Contrast, prop::WSC_Gamma},
     {prop::OCC_BrightnessWithColon, prop::OCC_Contrast, prop::OCC_Gamma}},
    {{3, 4, 5},
     {prop::WSC_RedBrightness, prop::WSC_GreenBrightness, prop::WSC_BlueBrightness},
     {prop::OCC_RedBrightness, prop::OCC_GreenBrightness, prop::OCC_BlueBrightness}},
    {{6, 7, 8},
     {prop::WSC_RedContrast, prop::WSC_GreenContrast, prop::WSC_BlueContrast},
     {prop::OCC_RedContrast, prop::OCC_GreenContrast, prop::OCC_BlueContrast}},
    {{9, 10, -1}, {prop::WSC_Hue, prop::WSC_Saturation, nullptr}, {prop::OCC_Hue, prop::OCC_Saturation, nullptr}},
};

// Reported colour values and the colour value each sets.
struct WSColorReport {
    const char* property;
    int index;
};
// The index is the position in the output's colour list, so it has to agree with kWSColorPages:
// red contrast is 6 in both. The order of the rows is free, as the lookup goes by property name.
const WSColorReport kWSColorReports[] = {
    {prop::OCC_BrightnessWithColon, 0}, {prop::OCC_RedBrightness, 3}, {prop::OCC_GreenBrightness, 4},
    {prop::OCC_BlueBrightness, 5},      {prop::OCC_Contrast, 1},      {prop::OCC_RedContrast, 6},
    {prop::OCC_GreenContrast, 7},       {prop::OCC_BlueContrast, 8},  {prop::OCC_Hue, 9},
    {prop::OCC_Saturation, 10},         {prop::OCC_Gamma, 2},
};
// Gamma is handled apart from the other colour values: it is sent and stored as a real number,
// while the others are whole numbers.
constexpr int kWSGammaIndex = 2;

// Knob pages of one list and fixed properties: (page, knobs in order, -1 hidden).
struct WSListPage {
    SystemWSSetupSubScreen::KnobsBarBinding page;
    // The place in the array is the knob on the bar and the number is the entry in the page's
    // list. The source position {-1, -1, 0, 1} therefore puts list entry 0 on knob 2 and entry 1
    // on knob 3.
    int index[KnobsToolBar::kKnobCount];
};
// Each page from KnobsSourcePosition to KnobsOverlap needs a row, because setUpKnobsToolBar() uses
// the row it finds without a null test. A new list page has to be added here as well as to the
// enum.
const WSListPage kWSListPages[] = {
    {SystemWSSetupSubScreen::KnobsSourcePosition, {-1, -1, 0, 1}},
    {SystemWSSetupSubScreen::KnobsSharpness, {0, -1, -1, -1}},
    {SystemWSSetupSubScreen::KnobsFlickerFilter, {1, -1, -1, -1}},
    {SystemWSSetupSubScreen::KnobsMotionThreshold, {2, -1, -1, -1}},
    {SystemWSSetupSubScreen::KnobsOverlap, {0, 1, 2, 3}},
};

// Each text opens with a line break because setUpColorCorrectionScreens() puts the screen's
// number, counted from 1, in front of it. Screen 2 becomes "3", "Slot 12" and " Out 1" on three
// lines.
const char* const kWSScreenTexts[] = {"\nSlot 11\n Out 1", "\nSlot 11\n Out 2", "\nSlot 12\n Out 1",
                                      "\nSlot 12\n Out 2", "\nSlot 13\n Out 1", "\nSlot 13\n Out 2"};
constexpr int kWSScreenSpacing = 8;

// The null result doubles as the test for "not a colour page" in the click and send methods.
// KnobsHueSat, 4, gives row 3; KnobsSourcePosition, 5, gives null.
const WSColorPage* wsColorPage(int page) {
    return page >= SystemWSSetupSubScreen::KnobsBrightContrastGamma && page <= SystemWSSetupSubScreen::KnobsHueSat
               ? &kWSColorPages[page - SystemWSSetupSubScreen::KnobsBrightContrastGamma]
               : nullptr;
}

} // namespace

// setupKnobs() calls this for each further chosen output against the first one and clears allEqual
// on the first difference, so one comparator gathers the result over all the outputs.
bool EqualityComparator::isEqual(CardUOCChannelInfo* a, CardUOCChannelInfo* b) const {
    if (a == nullptr || b == nullptr)
        return false;
    const ColorInfo& x = a->colorCorrection;
    const ColorInfo& y = b->colorCorrection;
    switch (m_iValueType) {
    case 0:
        return x.brightness == y.brightness;
    case 1:
        return x.contrast == y.contrast;
    case 2:
        // Both sides are cut off after two decimals, not rounded. Gammas of 1.234 and 1.238 both
        // give 123 and count as equal, while 1.238 and 1.242 give 123 and 124 and count as
        // different.
        return static_cast<int>(x.gamma * 100.0f) == static_cast<int>(y.gamma * 100.0f);
    case 3:
        return x.redBrightness == y.redBrightness;
    case 4:
        return x.greenBrightness == y.greenBrightness;
    case 5:
        return x.blueBrightness == y.blueBrightness;
    case 6:
        return x.redContrast == y.redContrast;
    case 7:
        return x.greenContrast == y.greenContrast;
    case 8:
        return x.blueContrast == y.blueContrast;
    case 9:
        return x.hue == y.hue;
    case 10:
        return x.saturation == y.saturation;
    default:
        return false;
    }
}

// Each output gets a colour list of its own, so outputs can hold different values for the same
// knob. The lists are read elsewhere by fixed position with at(), so they must be filled before
// any knob page is bound or any reported value is stored.
void SystemWSSetupSubScreen::createProperties() {
    for (QList<Property*>& list : m_colorLists)
        appendColorKnobs(list);
    appendProcessKnobs(m_processList);
    appendKnobs(m_sourceList, kWSKnobSource);
    appendKnobs(m_overlapList, kWSKnobOverlap);
}

QString SystemWSSetupSubScreen::getButtonTextForScreen(int screen) {
    return screen >= 0 && screen < kScreens ? QString::fromLatin1(kWSScreenTexts[screen]) : QStringLiteral("\nN/A");
}

// The position in the box equals the screen number because createControlsColor() adds the buttons
// in screen order. A number outside the box, or a call before the box exists, gives null, which
// the callers test for.
TouchButton* SystemWSSetupSubScreen::screenEnableButton(int screen) const {
    return m_pScreenBox != nullptr ? m_pScreenBox->buttons().value(screen) : nullptr;
}

// ---------------------------------------------------------------------------------------------------------------
// Knob pages

void SystemWSSetupSubScreen::setUpKnobsToolBar() {
    KnobsToolBar* knobs = knobsToolbar();
    // A page that is not the active one must leave the knob bar alone, as the bar then belongs to
    // whichever page is active.
    if (knobs == nullptr || _activeMenuScreen != this)
        return;
    if (m_eKnobsBinding == KnobsNone || m_eKnobsBinding > KnobsOverlap) {
        knobs->hide();
        return;
    }
    // Colour pages depend on which outputs are chosen, so they take another path:
    // findSelectedScreens() reads the screen buttons, doSelectedScreenChanged() picks the page's
    // values, and setupKnobs() binds the knobs and sets their target.
    if (m_eKnobsBinding <= KnobsHueSat) {
        findSelectedScreens();
        return;
    }
    const WSListPage* page = nullptr;
    for (const WSListPage& row : kWSListPages)
        if (row.page == m_eKnobsBinding)
            page = &row;
    // The sharpness, flicker filter and motion threshold pages share m_processList and differ just
    // in the entry that the row puts on knob 0.
    const QList<Property*>& list = m_eKnobsBinding == KnobsSourcePosition ? m_sourceList
                                   : m_eKnobsBinding == KnobsOverlap      ? m_overlapList
                                                                          : m_processList;
    // Bind first, then hide and disable: binding lays the bar out again and enables the knob.
    for (int knob = 0; knob < KnobsToolBar::kKnobCount; ++knob)
        if (page->index[knob] >= 0)
            knobs->setUpKnobsToolBarIndex(static_cast<unsigned>(knob), list, static_cast<unsigned>(page->index[knob]),
                                          false);
    for (int knob = 0; knob < KnobsToolBar::kKnobCount; ++knob)
        if (page->index[knob] < 0)
            if (TouchButton* button = knobs->knobButton(knob))
                button->hide();
    // Knobs are disabled rather than hidden, so the operator still sees the value and that it
    // cannot be turned at the moment.
    const auto disable = [knobs](int knob) {
        if (TouchButton* button = knobs->knobButton(knob))
            button->setEnabled(false);
    };
    // Horizontal position is on knob 2 and vertical on knob 3. setSrcPositionAdjust() lets at most
    // one of them move, so at least one is disabled here.
    if (m_eKnobsBinding == KnobsSourcePosition) {
        if (!m_bHAdjustable)
            disable(2);
        if (!m_bVAdjustable)
            disable(3);
    } else if (m_eKnobsBinding == KnobsOverlap) {
        // A gamma shapes the blend of an overlap, so it turns only while that overlap is not 0.
        if (!m_bHOverlapPossible) {
            // Knob 0 is the horizontal gamma and knob 2 the horizontal overlap. With no horizontal
            // overlap possible neither has an effect, so both are disabled; the vertical pair, 1
            // and 3, is handled the same way below.
            disable(0);
            disable(2);
        } else if (m_overlapList.at(2)->value().toInt() == 0) {
            disable(0);
        }
        if (!m_bVOverlapPossible) {
            disable(1);
            disable(3);
        } else if (m_overlapList.at(3)->value().toInt() == 0) {
            disable(1);
        }
        // The edge feather button depends on the same two overlap values, so it is brought up to
        // date along with the gamma knobs.
        updateEdgeFeatherState();
    }
    knobs->setKnobTarget(screensDevice());
}

void SystemWSSetupSubScreen::setStateKnobModifierButtons(KnobsBarBinding page) {
    // The pages listed here are the ones onKnobModifierButtonClicked() can reset: the colour
    // pages, the source position and the overlap. Sharpness, flicker filter and motion threshold
    // have no reset there, so the button is hidden for them.
    m_pResetButton->setVisible((page >= KnobsBrightContrastGamma && page <= KnobsSourcePosition) ||
                               page == KnobsOverlap);
}

void SystemWSSetupSubScreen::setKnobsVisible(bool visible) {
    if (KnobsToolBar* knobs = knobsToolbar())
        for (int knob = 0; knob < KnobsToolBar::kKnobCount; ++knob)
            if (TouchButton* button = knobs->knobButton(knob))
                button->setVisible(visible);
    // The Reset button goes with the knobs, so that it cannot be pressed when no output is chosen
    // for it to act on.
    m_pResetButton->setVisible(visible);
}

void SystemWSSetupSubScreen::findSelectedScreens() {
    // The set is rebuilt from the buttons each time instead of being patched, so it cannot drift
    // from what is checked. Only outputs used by the loaded widescreen count; a button left
    // checked for an unused output is ignored. With no widescreen the set stays empty, which hides
    // the knobs of a colour page.
    m_selectedScreens.clear();
    if (m_pWidescreen != nullptr) {
        QSet<int> screens;
        m_pWidescreen->getScreens(screens);
        for (int screen : screens)
            if (TouchButton* button = screenEnableButton(screen); button != nullptr && button->isChecked())
                m_selectedScreens.insert(screen);
    }
    doSelectedScreenChanged();
}

void SystemWSSetupSubScreen::selectAllScreens() {
    m_selectedScreens.clear();
    for (int screen = 0; screen < kScreens; ++screen) {
        TouchButton* button = screenEnableButton(screen);
        // Buttons of unused outputs were hidden by setUpColorCorrectionScreens(), so that has to
        // run first. isHidden() asks whether the button itself was hidden; isVisible() would also
        // be false whenever the panel around it is closed, and nothing would be selected.
        if (button == nullptr || button->isHidden())
            continue;
        button->setChecked(true, true);
        m_selectedScreens.insert(screen);
    }
    doSelectedScreenChanged();
}

void SystemWSSetupSubScreen::onScreenEnableBtnClicked(bool) {
    if (sender() != nullptr)
        findSelectedScreens();
}

void SystemWSSetupSubScreen::doSelectedScreenChanged() {
    // A colour page is bound again, because a new choice of outputs can change both the values
    // shown and the first output. On any other page the knobs and Reset end up hidden, so a caller
    // that wants them there must set up the bar afterwards.
    if (const WSColorPage* page = wsColorPage(m_eKnobsBinding)) {
        setupColorKnobs({page->index[0], page->index[1], page->index[2]});
        return;
    }
    if (m_eKnobsBinding >= KnobsNone && m_eKnobsBinding <= KnobsOverlap)
        setKnobsVisible(false);
}

void SystemWSSetupSubScreen::setupColorKnobs(std::initializer_list<int> indexes) {
    // New comparators are made for each call, so allEqual starts out true every time. An index of
    // -1 is left out: hue and saturation give two comparators, and setupKnobs() then hides knobs 2
    // and 3. They are owned here and deleted as soon as the binding is done.
    QVector<EqualityComparator*> comparators;
    for (int index : indexes)
        if (index >= 0)
            comparators.append(new EqualityComparator(index));
    setupKnobs(comparators);
    qDeleteAll(comparators);
}

QString SystemWSSetupSubScreen::getSelectedScreensAsCommaDelimitedString() const {
    // A QSet has no fixed order, so the numbers are sorted to give the same choice the same text:
    // 4, 0 and 2 become "0,2,4". An empty choice gives an empty string, which
    // sendColorTypeKnobChangeMessage() treats as nothing to send.
    QList<int> screens(m_selectedScreens.begin(), m_selectedScreens.end());
    std::sort(screens.begin(), screens.end());
    QStringList texts;
    for (int screen : screens)
        texts << QString::number(screen);
    return texts.join(QLatin1Char(','));
}

void SystemWSSetupSubScreen::setupKnobs(QVector<EqualityComparator*>& comparators) {
    // The lowest chosen screen is the reference: its list is bound to the knobs and its record is
    // compared with those of the others. If screens 1, 3 and 4 are chosen, 3 and 4 are each
    // compared with 1, and a knob whose value differs anywhere is shown blank.
    KnobsToolBar* knobs = knobsToolbar();
    if (knobs == nullptr || _activeMenuScreen != this)
        return;
    if (m_selectedScreens.isEmpty()) {
        setKnobsVisible(false);
        return;
    }
    QList<int> screens(m_selectedScreens.begin(), m_selectedScreens.end());
    std::sort(screens.begin(), screens.end());
    const int first = screens.first();
    // A single output has nothing to differ from, so its knobs are shown from its property list
    // even if it has no record.
    if (screens.size() > 1) {
        CardUOCChannelInfo* firstRecord = screenRecord(first);
        if (firstRecord == nullptr) {
            setKnobsVisible(false);
            return;
        }
        for (int i = 1; i < screens.size(); ++i) {
            CardUOCChannelInfo* other = screenRecord(screens.at(i));
            // An output without a record is passed over. isEqual() would return false for it on
            // every value and blank all the knobs, although no difference is known.
            if (other == nullptr)
                continue;
            for (EqualityComparator* comparator : comparators)
                if (!comparator->isEqual(other, firstRecord))
                    comparator->allEqual = false;
        }
    }
    const QList<Property*>& list = m_colorLists.at(static_cast<size_t>(first));
    for (int knob = 0; knob < KnobsToolBar::kKnobCount; ++knob) {
        TouchButton* button = knobs->knobButton(knob);
        // Knobs past the last comparator have no value on this page and are hidden, so that none
        // stays visible from the page before.
        if (knob >= comparators.size()) {
            if (button != nullptr)
                button->hide();
            continue;
        }
        // The comparator's value type is also the list position, so comparator 1 of the blue,
        // green and red contrast page, type 7, binds list entry 7 to knob 1.
        knobs->setUpKnobsToolBarIndex(static_cast<unsigned>(knob), list,
                                      static_cast<unsigned>(comparators.at(knob)->getValueType()), false);
        // The outputs differ here: no number is shown, and a turn starts from the first output's value.
        if (!comparators.at(knob)->allEqual && button != nullptr)
            button->setValue(QString());
    }
    // The colour knobs of any choice of outputs have the same captions and ranges.
    knobs->setKnobTarget(getSelectedScreensAsCommaDelimitedString());
    // An earlier empty choice may have hidden the Reset button through setKnobsVisible(false), so
    // it has to be shown again once an output is chosen.
    m_pResetButton->show();
}

void SystemWSSetupSubScreen::onKnobButtonValueChanged(QVariant value) {
    // The colour pages are left out here on purpose of the signal split: their changes arrive in
    // onKnobButtonValueAndUsageChanged(), which also needs the usage number. The button's tag is
    // its place on the bar.
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button == nullptr)
        return;
    const int knob = button->tag().toInt();
    if (m_eKnobsBinding == KnobsSourcePosition) {
        sendWindowTypeKnobChangeMessage(knob, value, widescreenDevice());
    } else if (m_eKnobsBinding >= KnobsSharpness && m_eKnobsBinding <= KnobsMotionThreshold) {
        const QString device = screensDevice();
        if (!device.isEmpty())
            sendTimingProcessingTypeKnobChangeMessage(knob, value, device);
    } else if (m_eKnobsBinding == KnobsOverlap) {
        sendOverlapTypeKnobChangeMessage(knob, value, widescreenDevice());
    }
}

void SystemWSSetupSubScreen::onKnobButtonValueAndUsageChanged(QVariant value, int usage) {
    auto* button = qobject_cast<TouchButton*>(sender());
    // Turns on other pages reach this slot too while the colour connection is up, and are dropped
    // here because onKnobButtonValueChanged() already sends them.
    if (button == nullptr || wsColorPage(m_eKnobsBinding) == nullptr)
        return;
    // With usage 0 the value is absolute and goes to all chosen outputs in one message. Otherwise
    // it is an amount to add or subtract, which has to be applied to each output's own value.
    if (usage == 0)
        sendColorTypeKnobChangeMessage(button->tag().toInt(), value);
    else
        sendTrimColorTypeKnobChangeMessage(button->tag().toInt(), value, usage);
}

void SystemWSSetupSubScreen::onKnobModifierButtonClicked(bool) {
    auto* button = qobject_cast<TouchButton*>(sender());
    // Only tag 0 is the Reset button; other modifier buttons do nothing on this page.
    if (button == nullptr || button->tag().toInt() != 0)
        return;
    if (wsColorPage(m_eKnobsBinding) != nullptr) {
        resetColorGroupForSelectedScreens(m_eKnobsBinding);
    } else if (m_eKnobsBinding == KnobsSourcePosition) {
        // With no widescreen loaded there is none to name.
        if (m_iWidescreen < 0)
            return;
        DUZUtilities::FrameSetValue(widescreenDevice(), QString::fromLatin1(prop::WS_SOURCE_H_POS),
                                    m_sourceList.at(0)->defaultValue());
        DUZUtilities::FrameSetValue(widescreenDevice(), QString::fromLatin1(prop::WS_SOURCE_V_POS),
                                    m_sourceList.at(1)->defaultValue());
    } else if (m_eKnobsBinding == KnobsOverlap) {
        // The knob number is also the position in m_overlapList, so all four defaults go out in
        // order: both gammas, then both overlaps. After each overlap the send method also checks
        // the source position against its limits.
        for (int knob = 0; knob < KnobsToolBar::kKnobCount; ++knob)
            sendOverlapTypeKnobChangeMessage(knob, m_overlapList.at(knob)->defaultValue(), widescreenDevice());
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Colour correction

void SystemWSSetupSubScreen::createControlsColor() {
    m_pScreenPanel = new QFrame(this);
    m_pScreenPanel->setFrameShape(QFrame::Box);
    m_pScreenTitle = new TitleBar(m_pScreenPanel);
    m_pScreenTitle->setBackgroundBrush(QBrush(Colors::black));
    m_pScreenTitle->setTextColor(Colors::white);
    m_pScreenTitle->setFont(AppSettings::fontValue(QStringLiteral("DataTable/HeaderFont")));
    m_pScreenTitle->setText(QStringLiteral("Screen 'Enables'"));
    m_pScreenBox = new ToolBox(m_pScreenPanel);
    m_pScreenBox->setNoBackground(true);
    m_pScreenBox->setSpacingX(kWSScreenSpacing);
    m_pScreenBox->setSpacingY(kWSScreenSpacing);
    m_pScreenBox->setColumns(kScreens);
    m_pScreenBox->setRows(1);
    for (int screen = 0; screen < kScreens; ++screen) {
        auto* button = new TouchButton(nullptr);
        button->setTag(screen);
        button->setCheckable(true);
        // The button does not flip its own check state through Qt's automatic handling.
        button->setAutoCheck(false);
        m_pScreenBox->addButton(button, false);
        button->setChecked(true, false);
        connect(button, &TouchButton::clicked, this, &SystemWSSetupSubScreen::onScreenEnableBtnClicked);
    }
    // The title and the box are hidden as well as the panel, so showing the panel alone does not
    // bring them back; all three have to be shown.
    m_pScreenPanel->hide();
    m_pScreenTitle->hide();
    m_pScreenBox->hide();
}

void SystemWSSetupSubScreen::setUpColorCorrectionScreens() {
    for (int screen = 0; screen < kScreens; ++screen) {
        TouchButton* button = screenEnableButton(screen);
        if (button == nullptr)
            continue;
        // With no widescreen loaded no output counts as used, and every button is hidden. The
        // check state is not touched, so a button that comes back has the state it had before.
        const bool used = m_pWidescreen != nullptr && m_pWidescreen->isScreenUsed(static_cast<eUOScreen>(screen));
        if (used)
            button->setText(QString::number(screen + 1) + getButtonTextForScreen(screen));
        button->setVisible(used);
    }
}

void SystemWSSetupSubScreen::UpdateValueChangedForColorCorrectionSubMenu(bool connectKnobs) {
    KnobsToolBar* knobs = knobsToolbar();
    // The flag keeps the connection single. Qt calls a slot once for each connection, so
    // connecting twice would send every trim step twice. The flag is changed after the null test,
    // so a call made before the bar exists does not block a later one.
    if (knobs == nullptr || connectKnobs == m_bColorKnobsConnected)
        return;
    m_bColorKnobsConnected = connectKnobs;
    for (int knob = 0; knob < KnobsToolBar::kKnobCount; ++knob) {
        TouchButton* button = knobs->knobButton(knob);
        if (button == nullptr)
            continue;
        if (connectKnobs)
            connect(button, qOverload<QVariant, int>(&TouchButton::valueChanged), this,
                    &SystemWSSetupSubScreen::onKnobButtonValueAndUsageChanged);
        else
            disconnect(button, qOverload<QVariant, int>(&TouchButton::valueChanged), this,
                       &SystemWSSetupSubScreen::onKnobButtonValueAndUsageChanged);
    }
}

void SystemWSSetupSubScreen::onColorButtonClicked(bool) {
    auto* button = qobject_cast<TouchButton*>(sender());
    // Start from no page, so that unchecking the button, or a tag outside 0 to 3, closes the
    // knobs. A checked button with tag 2 gives page 3, KnobsRGBContrast.
    m_eKnobsBinding = KnobsNone;
    if (button != nullptr && button->isChecked()) {
        const int tag = button->tag().toInt();
        if (tag >= 0 && tag <= KnobsHueSat - KnobsBrightContrastGamma)
            m_eKnobsBinding = static_cast<KnobsBarBinding>(KnobsBrightContrastGamma + tag);
    }
    // This must come before the knobs are set up. With no output chosen, setupKnobs() hides the
    // Reset button again; in the other order the button would be left visible.
    setStateKnobModifierButtons(m_eKnobsBinding);
    setUpKnobsToolBar();
}

void SystemWSSetupSubScreen::sendColorTypeKnobChangeMessage(int knob, const QVariant& value) {
    // One message names all the chosen outputs, for example "0,2", so they all take the same value
    // and any differences between them end. A knob without a property, such as knob 2 of the hue
    // page, sends nothing.
    const QString device = getSelectedScreensAsCommaDelimitedString();
    const WSColorPage* page = wsColorPage(m_eKnobsBinding);
    if (device.isEmpty() || page == nullptr || knob < 0 || knob >= 3 || page->wsProperty[knob] == nullptr)
        return;
    DUZUtilities::FrameSetValue(device, QString::fromLatin1(page->wsProperty[knob]), value);
}

void SystemWSSetupSubScreen::sendTrimColorTypeKnobChangeMessage(int knob, const QVariant& delta, int usage) {
    const WSColorPage* page = wsColorPage(m_eKnobsBinding);
    if (m_selectedScreens.isEmpty() || page == nullptr || knob < 0 || knob >= 3 || page->index[knob] < 0)
        return;
    // Each output moves by the same amount from its own value, so their differences are kept: with
    // usage 1 and a step of 5, outputs at 10 and 20 are sent 15 and 25 in separate messages. Usage
    // 2 subtracts the step, and other numbers send nothing.
    const int index = page->index[knob];
    QList<int> screens(m_selectedScreens.begin(), m_selectedScreens.end());
    std::sort(screens.begin(), screens.end());
    // The first output's limits serve for all, since the ranges are the same on every output.
    const Property* limits = m_colorLists.at(static_cast<size_t>(screens.first())).at(index);
    const bool real = index == kWSGammaIndex;
    for (int screen : screens) {
        if (usage != 1 && usage != 2)
            continue;
        // The start value is the one held in the output's property, which
        // handleValueChangedColorProperties() updates from the frame's reports. The result is sent
        // but not stored here.
        const double current = m_colorLists.at(static_cast<size_t>(screen)).at(index)->value().toDouble();
        const double step = delta.toDouble();
        QVariant next = usage == 1 ? current + step : current - step;
        // Clipping is done for each output separately, so differences shrink at the end of the
        // range. With a maximum of 100, outputs at 98 and 90 moved up by 5 become 100 and 95.
        ClipToWithinBounds(next, limits->minimum(), limits->maximum());
        // Whole-number values are rounded to the nearest, so a result of 4.9999 is sent as 5 and
        // not cut off to 4. Gamma keeps its fraction.
        const QVariant sentValue =
            real ? QVariant(next.toDouble()) : QVariant(static_cast<int>(std::lround(next.toDouble())));
        DUZUtilities::FrameSetValue(QString::number(screen), QString::fromLatin1(page->wsProperty[knob]), sentValue);
    }
}

void SystemWSSetupSubScreen::resetColorGroupForSelectedScreens(int pageNumber) {
    const WSColorPage* page = wsColorPage(pageNumber);
    ISBCDataInterface* data = GetDUZData();
    if (page == nullptr || data == nullptr)
        return;
    QList<int> screens(m_selectedScreens.begin(), m_selectedScreens.end());
    std::sort(screens.begin(), screens.end());
    for (int screen : screens) {
        // A slot still 0 after the translation means that the screen has no card output, and it is
        // skipped. The translated output counts from 0 while the device string counts from 1,
        // hence the output + 1 below.
        SlotNumber slot{0};
        int output = -1;
        TranslateWideScreenChannelEnumToUOCardChannel(static_cast<eUOScreen>(screen), slot, output);
        if (slot == 0)
            continue;
        const QString device = data->translateOutputToDeviceString(MODULE_UNIVERSAL_OUTPUT, slot, output + 1);
        const QList<Property*>& list = m_colorLists.at(static_cast<size_t>(screen));
        // The null test on the property also guards the list access: the knob without a property
        // has index -1, which is not a valid position.
        for (int knob = 0; knob < 3; ++knob)
            if (page->resetProperty[knob] != nullptr)
                setFrameValue(device, QString::fromLatin1(page->resetProperty[knob]),
                              list.at(page->index[knob])->defaultValue(), false);
    }
}

void SystemWSSetupSubScreen::handleValueChangedColorProperties(const QString& device, const QString& property,
                                                               const QString& value) {
    if (!property.startsWith(QLatin1String(prop::OCC_)))
        return;
    // The device text needs at least three parts separated by spaces; the second is the slot and
    // the third the output, counted from 1. A third part of "2" is looked up as output 1, the
    // reverse of the + 1 in the reset.
    const QStringList parts = device.split(QLatin1Char(' '));
    if (parts.size() < 3)
        return;
    const int screen =
        TranslateUOCardChannelToWideScreenChannelEnum(static_cast<SlotNumber>(parts[1].toInt()), parts[2].toInt() - 1);
    // Reports also come from outputs that are not one of the six screens. They are dropped here,
    // before the number is used as a position in the array of lists.
    if (screen < 0 || screen >= kScreens)
        return;
    for (const WSColorReport& row : kWSColorReports) {
        if (property != QLatin1String(row.property))
            continue;
        Property* target = m_colorLists.at(static_cast<size_t>(screen)).at(row.index);
        // The stored type matches what the send methods use: a real number for gamma and a whole
        // number for the rest. Only the property is set, and nothing is sent back to the frame.
        if (row.index == kWSGammaIndex)
            target->setValue(static_cast<double>(value.toFloat()));
        else
            target->setValue(value.toInt());
        return;
    }
}

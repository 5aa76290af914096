/*
 * Sends the operator's transition commands, curves and rates to the controller and shows what it
 * reports back. The row number, 0 to 3, ties everything together: the stage table, the curve bars,
 * the knobs and their properties all use the same index. Clicks and knob changes go out through
 * DUZUtilities::FrameSetValue, while reports come in through slotFrameValueChanged, which updates
 * the knob, curve row or bank button concerned. That slot also passes the remaining transition
 * properties on to the setup sub-page, which this page creates and opens.
 */
#include "gui/menus/transition/TransitionScreen.h"

#include "foundation/Property.h"
#include "foundation/PropertyNames.h"
#include "gui/controls/HorizontalToolBar.h"
#include "gui/controls/KnobsToolBar.h"
#include "gui/kit/Colors.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/TouchButton.h"
#include "gui/kit/Utils.h"
#include "gui/menus/transition/TransSetupSubScreen.h"
#include "gui/menus/transition/TransitionCurvePictures.h"

#include <QFrame>
#include <QLabel>

namespace {

constexpr int kTransitionToolBarButtons = 10;
// The values are positions in kTransitionToolBar below and are compared with the index of the
// clicked button, so the enum and the table must change together. Positions 0 and 6 are hidden
// buttons.
enum TransitionToolBarIndex {
    kTransME1 = 1,
    kTransME2 = 2,
    kTransPGM = 3,
    kTransAll = 4,
    kTransCutAll = 5,
    kTransAuxSetupButton = 7,
    kTransAllSetupButton = 8,
    kTransSetAllButton = 9,
};

// A checkable button here toggles: autoCheck off.

MenuScreen::ButtonData kTransitionToolBar[kTransitionToolBarButtons] = {
    MenuScreen::hiddenButton(),
    MenuScreen::clickButton("M/E 1\nTrans", Colors::darkRed),
    MenuScreen::clickButton("M/E 2\nTrans", Colors::darkRed),
    MenuScreen::clickButton("PGM\nTrans", Colors::darkRed),
    MenuScreen::clickButton("All\nTrans", Colors::darkRed),
    MenuScreen::clickButton("All\nCut", Colors::darkRed),
    MenuScreen::hiddenButton(),
    MenuScreen::clickButton("Aux\nTrans\nSetup", Colors::subMenuButtonColor),
    MenuScreen::clickButton("All\nTrans\nSetup", Colors::subMenuButtonColor),
    MenuScreen::clickButton("All\nSet/Trim", Colors::functionButtonColor, true),
};

// What tool-bar buttons 1 to 5 send: (device, property), value "1".
struct TransitionCommand {
    int button;
    const char* device;
    const char* property;
};
const TransitionCommand kTransitionCommands[] = {
    {kTransME1, propword::StageME1, prop::TransitionAuto}, {kTransME2, propword::StageME2, prop::TransitionAuto},
    {kTransPGM, propword::StagePGM, prop::TransitionAuto}, {kTransAll, propword::ALL, prop::TransitionAuto},
    {kTransCutAll, propword::ALL, prop::TransitionCut},
};

// The stages by row: device string, row label and knob text, knob tool tip.
struct TransitionStage {
    const char* device;
    const char* text;
    const char* rateLabel;
};
// The order fixes the row numbers. updateControlsMEChange relies on M/E 2 being row 1, and
// transitionStageDevice falls back to the last entry.
const TransitionStage kTransitionStages[TransitionScreen::kStages] = {
    {propword::StageME1, "M/E 1", "M/E 1 transition rate"},
    {propword::StageME2, "M/E 2", "M/E 2 transition rate"},
    {propword::StagePGM, "PGM", "PGM transition rate"},
    {propword::StageFTB, "FTB", "FTB transition rate"},
};

const char* const kTransitionCurveNames[TransitionScreen::kCurves] = {"Linear", "S-Curve", "Logarithm", "Exponent"};

// Rate knobs: 0 to 999 in the frame's own units, default 30; they show 0, the controller's start, until reported.
constexpr int kTransitionRateStart = 0;
constexpr int kTransitionRateMax = 999;
constexpr int kTransitionRateDefault = 30;

// The bank buttons that the activity report colours, by its field: PGM, M/E 1, M/E 2.
constexpr int kTransitionActivityButtons[] = {kTransPGM, kTransME1, kTransME2};

// Layout: rows 102 apart, curve buttons 68 apart.
constexpr QRect kTransitionTitleRect{150, 4, 268, 26};
// The four rows start at y 38, 140, 242 and 344.
constexpr int kTransitionRowTop = 38;
constexpr int kTransitionRowPitch = 102;
constexpr int kTransitionCurveLeft = 150;
constexpr int kTransitionCurvePitch = 68;
constexpr int kTransitionCurveSide = 64;
constexpr int kTransitionLabelLeft = 20;
constexpr int kTransitionLabelWidth = 116;
constexpr int kTransitionLineRight = 640;
constexpr int kTransitionCurveInset = 6;

// Packs row and curve into one button tag, with the curve in the low three bits: row 2, curve 3
// gives 19. onTransitionCurveToolbarButtonClick unpacks it, so both must keep the same layout, and
// a curve number must stay below 8.
constexpr int kTransitionCurveTag(int row, int curve) {
    return 8 * row + curve;
}

// A row outside 0 to 3 is taken as the last stage, FTB, which keeps the table index in range for
// tags read from a button.
const char* transitionStageDevice(int row) {
    return kTransitionStages[row >= 0 && row < TransitionScreen::kStages ? row : TransitionScreen::kStages - 1].device;
}

} // namespace

// The pictures and rate properties must exist before createControls runs, because it puts the
// pictures on the curve buttons and, through setUpKnobs, hands the properties to the knobs. The
// sub-page is given this page's parent, not this page itself.
TransitionScreen::TransitionScreen(QWidget* parent) : MenuScreen(parent) {
    title = QString::fromLatin1(getMenuScreen(MENU_TRANSITION));
    pagePrompt = QStringLiteral("Select the desired transition curve/rate");
    menuButtonText = QStringLiteral("Trans");
    setObjectName(QStringLiteral("TransitionsMenuScreen"));
    hasKnobsToolbar = true;
    for (int curve = 0; curve < kCurves; ++curve) {
        m_curveImages[static_cast<std::size_t>(curve)] = TransitionCurvePictures::curvePicture(curve, false);
        m_curveGrayImages[static_cast<std::size_t>(curve)] = TransitionCurvePictures::curvePicture(curve, true);
    }
    // One property for each stage, appended in row order, since setUpKnobs pairs knob and property
    // by index.
    for (const TransitionStage& stage : kTransitionStages)
        m_properties.append(new Property("Time", stage.rateLabel, QVariant(kTransitionRateStart), QVariant(0),
                                         QVariant(kTransitionRateMax), QVariant(kTransitionRateDefault)));
    // The controller starts every stage at Linear and rate 0, as the rows and knobs show until reported.
    showsUntilReported(prop::TransitionCurve, QStringLiteral("0"));
    showsUntilReported(prop::TransitionRate, QString::number(kTransitionRateStart));
    createControls();
    m_pTransSetupSubScreen = new TransSetupSubScreen(parent);
}

TransitionScreen::~TransitionScreen() {
    // The list holds plain pointers that this page allocated, so they are freed here.
    qDeleteAll(m_properties);
}

MenuScreen::ButtonData* TransitionScreen::getHorizToolBarData(int* size) {
    *size = kTransitionToolBarButtons;
    // The table is a single static array, not a copy, so a change made through the returned
    // pointer would stay for later callers.
    return kTransitionToolBar;
}

void TransitionScreen::createControls() {
    MenuScreen::createControls();

    m_pCurvesTitle = new TitleBar(this);
    m_pCurvesTitle->setText(QStringLiteral("Transition Curves"));
    m_pCurvesTitle->setBackgroundBrush(QColor(255, 255, 204));
    m_pCurvesTitle->setFont(titleFont);
    m_pCurvesTitle->setAlignment(Qt::AlignCenter);

    for (int row = 0; row < kStages; ++row) {
        auto* bar = new HorizontalToolBar(this, false);
        bar->setNoBackground(true);
        bar->setMarginX(0);
        bar->setMarginY(0);
        m_pCurveToolBars[static_cast<std::size_t>(row)] = bar;

        auto* label = new QLabel(QString::fromLatin1(kTransitionStages[row].text), this);
        label->setFont(labelFont);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_pRowLabels[static_cast<std::size_t>(row)] = label;

        auto* line = new QFrame(this);
        line->setFrameShape(QFrame::HLine);
        m_pRowLines[static_cast<std::size_t>(row)] = line;

        for (int curve = 0; curve < kCurves; ++curve) {
            // The bar is the parent of its four buttons, so that auto-exclusive checking works
            // within a row and choosing a curve for one stage leaves the other rows alone.
            auto* button = new TouchButton(bar);
            button->setBackImage(m_curveImages[static_cast<std::size_t>(curve)]);
            button->setDisabledImage(m_curveGrayImages[static_cast<std::size_t>(curve)]);
            button->setInsetX(kTransitionCurveInset);
            button->setInsetY(kTransitionCurveInset);
            // The alpha of 0 makes this back colour fully transparent.
            button->setBackColor(QColor(51, 102, 204, 0));
            button->setDrawOuterBorderLines(false);
            button->setBorderStyle(TouchButton::Flat);
            button->setCheckable(true);
            button->setAutoExclusive(true);
            button->setTag(static_cast<unsigned>(kTransitionCurveTag(row, curve)));
            button->setEnabled(true);
            connect(button, &TouchButton::clicked, this, &TransitionScreen::onTransitionCurveToolbarButtonClick);
            bar->addButton(button, curve == kCurves - 1);
        }
        // Button 0 is Linear, matching the "0" that the constructor gives showsUntilReported for
        // the curve.
        bar->setActiveButton(0);
    }
    for (int curve = 0; curve < kCurves; ++curve) {
        auto* caption = new QLabel(QString::fromLatin1(kTransitionCurveNames[curve]), this);
        caption->setFont(smallLabelFont);
        caption->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        m_pCurveCaptions[static_cast<std::size_t>(curve)] = caption;
    }
    setUpKnobs();
    doLayout();
}

void TransitionScreen::doLayout() {
    MenuScreen::doLayout();
    // The title is the first control that createControls makes itself, so while it is null the
    // bars, labels and lines used below are null too.
    if (!m_pCurvesTitle)
        return;
    m_pCurvesTitle->setGeometry(kTransitionTitleRect);
    // Three pitches of 68 plus one button of 64 give 268, the same width as the title above the
    // rows.
    const int barWidth = kTransitionCurvePitch * (kCurves - 1) + kTransitionCurveSide;
    for (int row = 0; row < kStages; ++row) {
        const int top = kTransitionRowTop + kTransitionRowPitch * row;
        m_pCurveToolBars[static_cast<std::size_t>(row)]->setGeometry(kTransitionCurveLeft, top, barWidth,
                                                                     kTransitionCurveSide);
        QLabel* label = m_pRowLabels[static_cast<std::size_t>(row)];
        label->setGeometry(kTransitionLabelLeft, top, kTransitionLabelWidth, kTransitionCurveSide);
        // The background darkens towards the top: each label is lettered to read where it sits.
        Utils::setWidgetTextColor(label, Utils::readableTextColor(backgroundColorAt(label->geometry().center().y())));
        // The line starts 8 to the right of the bar, at 150 + 268 + 8 = 426, and ends at 640. It
        // is 3 high, and its top is set 31 below the row's top so that it runs through the middle
        // of the 64 high buttons.
        const int lineLeft = kTransitionCurveLeft + barWidth + 8;
        m_pRowLines[static_cast<std::size_t>(row)]->setGeometry(lineLeft, top + kTransitionCurveSide / 2 - 1,
                                                                kTransitionLineRight - lineLeft, 3);
    }
    // One set of captions serves all the rows: it sits 2 below the last row, at 38 + 306 + 64 + 2
    // = 410. Each caption is 68 wide and starts 2 left of its button, so it is centred under it
    // and just meets its neighbour.
    const int captionTop = kTransitionRowTop + kTransitionRowPitch * (kStages - 1) + kTransitionCurveSide + 2;
    for (int curve = 0; curve < kCurves; ++curve)
        m_pCurveCaptions[static_cast<std::size_t>(curve)]->setGeometry(
            kTransitionCurveLeft + kTransitionCurvePitch * curve - 2, captionTop, kTransitionCurveSide + 4, 20);
}

void TransitionScreen::setUpKnobs() {
    KnobsToolBar* knobs = knobsToolbar();
    if (!knobs)
        return;
    for (int i = 0; i < kStages; ++i) {
        // The knob number and the property number are the same, so knob i edits the rate of stage
        // i.
        knobs->setUpKnobsToolBarIndex(static_cast<unsigned>(i), m_properties, static_cast<unsigned>(i), false);
        TouchButton* knob = knobs->knobButton(i);
        knob->setText(QString::fromLatin1(kTransitionStages[i].text));
        knob->setVisible(true);
    }
}

HorizontalToolBar* TransitionScreen::curveToolBar(int row) const {
    return row >= 0 && row < kStages ? m_pCurveToolBars[static_cast<std::size_t>(row)] : nullptr;
}

// The mode has no field of its own: the checked state of the tool-bar button is the only record of
// it here, and a missing button reads as off.
bool TransitionScreen::setAllMode() const {
    const TouchButton* button = hToolBar()->buttons().value(kTransSetAllButton);
    return button && button->isChecked();
}

void TransitionScreen::onHorizToolBarClicked() {
    // The handler finds its button through sender(), so it acts only when a button's signal
    // invokes it; a plain direct call returns at once.
    auto* button = qobject_cast<TouchButton*>(sender());
    if (!button)
        return;
    const int tag = hToolBar()->buttonIndex(button);
    for (const TransitionCommand& command : kTransitionCommands) {
        if (command.button == tag) {
            DUZUtilities::FrameSetValue(QString::fromLatin1(command.device), QString::fromLatin1(command.property),
                                        QStringLiteral("1"));
            return;
        }
    }
    if (tag == kTransAuxSetupButton || tag == kTransAllSetupButton) {
        if (m_pTransSetupSubScreen) {
            // The mode is set before the page is shown, so the one sub-page opens in the mode of
            // the button clicked, whatever it showed last.
            m_pTransSetupSubScreen->initializeMenu(tag == kTransAuxSetupButton ? TransSetupSubScreen::AuxTransSetup
                                                                               : TransSetupSubScreen::AllTransSetup);
            m_pTransSetupSubScreen->show();
        }
        return;
    }
    if (tag == kTransSetAllButton) {
        KnobsToolBar* knobs = knobsToolbar();
        if (!knobs)
            return;
        // The button's checked state decides the direction: on checks all the knobs and selects
        // them together, off unchecks them and clears the selection.
        const bool on = button->isChecked();
        for (int i = 0; i < KnobsToolBar::kKnobCount; ++i) {
            TouchButton* knob = knobs->knobButton(i);
            knob->setChecked(on, true);
            knob->setAutoCheck(true);
        }
        // 0xF sets the four lowest bits, one for each stage knob.
        knobs->setSelection(on ? KnobsToolBar::Buttons::fromInt(0xF) : KnobsToolBar::Buttons());
        knobs->setMultipleSelectionTitle(QStringLiteral("Set all transition rates"));
    }
}

void TransitionScreen::onTransitionCurveToolbarButtonClick() {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (!button)
        return;
    const unsigned tag = button->tag().toUInt();
    // Reverses kTransitionCurveTag: tag 19 gives row 19 >> 3 = 2 and curve 19 & 7 = 3, so PGM is
    // sent Exponent.
    const int row = static_cast<int>((tag >> 3) & 7u);
    const int curve = static_cast<int>(tag & 7u);
    DUZUtilities::FrameSetValue(QString::fromLatin1(transitionStageDevice(row)),
                                QString::fromLatin1(prop::TransitionCurve), QVariant(curve));
}

void TransitionScreen::onKnobButtonValueChanged(QVariant value) {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (!button)
        return;
    // The knob's tag is used as the row number. A value that does not convert to an integer is
    // sent as 0.
    DUZUtilities::FrameSetValue(QString::fromLatin1(transitionStageDevice(button->tag().toInt())),
                                QString::fromLatin1(prop::TransitionRate), QVariant(value.toInt()));
}

void TransitionScreen::onKeypadActionComplete() {
    // Finishing a keypad entry ends set-all mode, so setAllMode() returns false from here on.
    if (TouchButton* button = hToolBar()->buttons().value(kTransSetAllButton))
        button->setChecked(false, true);
}

void TransitionScreen::onButtonCheckChanged(bool checked) {
    setVisible(checked);
}

void TransitionScreen::updateControlsMEChange(bool enable) {
    // Index 1 is M/E 2 for the bar and the knob alike. The bar is used without a null check, so
    // createControls must have run first.
    for (TouchButton* button : m_pCurveToolBars[1]->buttons())
        button->setEnabled(enable);
    if (KnobsToolBar* knobs = knobsToolbar())
        knobs->knobButton(1)->setEnabled(enable);
}

void TransitionScreen::slotFrameValueChanged(QString dev, QString propertyName, QString value) {
    if (!propertyName.contains(QLatin1String(prop::Transition)))
        return;
    // Stays -1 for a device that is not one of the four stages, such as the ALL device of the
    // activity report; the rate and curve branches then change nothing.
    int row = -1;
    for (int i = 0; i < kStages; ++i)
        if (dev == QLatin1String(kTransitionStages[i].device))
            row = i;

    if (propertyName == QLatin1String(prop::TransitionRate)) {
        if (row >= 0 && knobsToolbar())
            knobsToolbar()->knobButton(row)->setValue(value);
    } else if (propertyName == QLatin1String(prop::TransitionCurve)) {
        bool ok = false;
        // The conversion fails for text and negative numbers, and the range check drops 4 and
        // above, so a bad report leaves the row's current button active.
        const uint curve = value.toUInt(&ok);
        if (row >= 0 && ok && curve < static_cast<uint>(kCurves))
            m_pCurveToolBars[static_cast<std::size_t>(row)]->setActiveButton(static_cast<int>(curve));
    } else if (propertyName == QLatin1String(prop::TransitionAuto)) {
        // Only the report for all banks carries the activity fields; one for a single stage is
        // ignored.
        if (dev == QLatin1String(propword::ALL))
            showTransitionActivity(value);
    } else if (m_pTransSetupSubScreen) {
        // Only names not matched above get here. Rate, curve and auto reports end in their own
        // branches, whatever the device.
        m_pTransSetupSubScreen->slotFrameValueChanged(dev, propertyName, value);
    }
}

// Colours the three bank buttons from a space-separated list in the order PGM, M/E 1, M/E 2: "1 0
// 0" turns PGM warning red and the other two dark red. With fewer than three fields the colours
// stay as they are, and further fields are ignored.
void TransitionScreen::showTransitionActivity(const QString& value) {
    const QStringList fields = value.split(QLatin1Char(' '));
    if (fields.size() < 3)
        return;
    for (int i = 0; i < 3; ++i) {
        TouchButton* button = hToolBar()->buttons().value(kTransitionActivityButtons[i]);
        // An empty or non-numeric field converts to 0 and so counts as inactive. Two spaces in a
        // row produce such an empty field and shift the later ones.
        if (button)
            button->setBackColor(fields.at(i).toInt() != 0 ? Colors::warningRed : Colors::darkRed);
    }
}

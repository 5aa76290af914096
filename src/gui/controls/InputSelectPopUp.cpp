/*
 * Builds a keypad-like pop-up from a table of buttons and reports the chosen source with a signal.
 * Touching a selection button records its index in m_iSelected and unchecks the others; nothing is
 * sent until Map is touched. One slot serves all the buttons and tells the commands apart by tag.
 * updateInputTable decides which selection buttons are visible and what they are called.
 */
#include "gui/controls/InputSelectPopUp.h"

#include "gui/kit/AppSettings.h"
#include "gui/kit/Colors.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/TouchButton.h"
#include "gui/kit/Utils.h"

#include <QPainter>

namespace {

constexpr int kAllInputs = 34;
constexpr int kColorBackgrounds = 1;
constexpr int kSelectSide = 58;
// Leaves a gap of 4 between buttons 58 wide.
constexpr int kSelectPitch = 62;

InputSelectPopUp::sButtonData inputSelectRow(bool newRow) {
    return {QString(), Colors::InputSelectPopUp::digit, InputSelectPopUp::Select, newRow, 0, true};
}
// An empty cell: it takes up a place in the grid but gets no widget.
InputSelectPopUp::sButtonData inputNoButtonRow(bool newRow) {
    return {QString(), Colors::InputSelectPopUp::digit, InputSelectPopUp::NoButton, newRow, 0, false};
}

} // namespace

const InputSelectPopUp::sButtonData InputSelectPopUp::buttonCloseData = {
    QStringLiteral("Close"), Colors::Keypad::close, Close, false, 0, true};

// Read in order, with newRow starting each line: four lines of four selection cells, then three
// empty cells that push Map into the fourth column. The selection entries must stay in front,
// because their index is also their number in m_buttons and m_iSelected.
const InputSelectPopUp::sButtonData InputSelectPopUp::buttonData[kButtonRows] = {
    inputSelectRow(false),   inputSelectRow(false),
    inputSelectRow(false),   inputSelectRow(false),
    inputSelectRow(true),    inputSelectRow(false),
    inputSelectRow(false),   inputSelectRow(false),
    inputSelectRow(true),    inputSelectRow(false),
    inputSelectRow(false),   inputSelectRow(false),
    inputSelectRow(true),    inputSelectRow(false),
    inputSelectRow(false),   inputSelectRow(false),
    inputNoButtonRow(true),  inputNoButtonRow(false),
    inputNoButtonRow(false), {QStringLiteral("Map"), Colors::InputSelectPopUp::action, Map, false, 0, true},
};

InputSelectPopUp::InputSelectPopUp(QWidget* parent) : TouchControl(parent) {
    hide();
    setDropShadow(Settings().value(QStringLiteral("KeyPad/Shadow")).toBool());
    // The title and indicator widths follow the width the pop-up has before its buttons size it (a new child
    // widget is 100 wide).
    createControls();
    // Needs the buttons from createControls, as it uses the selection buttons without testing for
    // null. It also replaces the indicator's first text.
    updateInputTable(kAllInputs);
}

void InputSelectPopUp::createControls() {
    const int s = shadowSize();
    const int w = clientRect().width();

    m_pTitle = new TitleBar(this);
    m_pTitle->setObjectName(QStringLiteral("Title"));
    m_pTitle->setBackgroundBrush(QBrush(QColor(192, 192, 192)));
    m_pTitle->setText(QStringLiteral("Select the source to map to"));
    m_pTitle->setFont(AppSettings::resizedFont(AppSettings::fontValue(QStringLiteral("KeyPad/TitleFont")), 2));
    m_pTitle->setWordWrap(true);
    m_pTitle->setGeometry(s, 4 * s, static_cast<int>(w * 1.75), 5 * s);

    m_pIndicator = new TitleBar(this);
    m_pIndicator->setObjectName(QStringLiteral("123.456"));
    m_pIndicator->setText(QStringLiteral("Native"));
    m_pIndicator->setAlignment(Qt::AlignCenter);
    m_pIndicator->setFont(AppSettings::fontValue(QStringLiteral("KeyPad/TitleFont")));
    m_pIndicator->setBackgroundBrush(QBrush(QColor(255, 255, 204)));
    m_pIndicator->setGeometry(s, m_pTitle->geometry().bottom() + s, static_cast<int>(w * 2.5), 2 * s);

    m_pClose = new TouchButton(this);
    m_pClose->setBackColor(buttonCloseData.color);
    m_pClose->setText(buttonCloseData.caption);
    m_pClose->setTag(buttonCloseData.id);
    m_pClose->setEnabled(buttonCloseData.enabled);
    m_pClose->setGeometry(s + 185, 4 * s, 60, 60);
    m_pClose->titleBar()->setFont(AppSettings::fontValue(QStringLiteral("KeyPad/TextButtonFont")));
    connect(m_pClose, &TouchButton::clicked, this, &InputSelectPopUp::onKeypadButtonClicked);

    // The first entry sits at the left margin and each later one moves a pitch to the right,
    // unless it starts a new line. With margin s, a line's buttons stand at s, s + 62, s + 124 and
    // s + 186.
    int left = s;
    int top = m_pIndicator->geometry().bottom() + s;
    for (int row = 0; row < kButtonRows; ++row) {
        const sButtonData& data = buttonData[row];
        if (row > 0)
            left += kSelectPitch;
        if (data.newRow) {
            top += kSelectPitch;
            left = s;
        }
        // A span of 0 means one normal cell. Otherwise the 4 makes up for the gap covered: a span
        // of 2 gives 120, which is 58 + 4 + 58.
        const int width = data.span > 0 ? static_cast<int>(data.span * kSelectSide + 4) : kSelectSide;
        if (data.id != NoButton) {
            auto* button = new TouchButton(this);
            button->setGeometry(left, top, width, kSelectSide);
            button->setBackColor(data.color);
            button->setText(data.caption);
            button->setTag(data.id);
            button->setEnabled(data.enabled);
            button->titleBar()->setFont(AppSettings::fontValue(QStringLiteral("KeyPad/DigitButtonFont")));
            if (data.id == Select) {
                // Black on the sky-blue face, as the palette's other sky-blue (selection) buttons are lettered.
                button->setTextColor(Colors::black);
                // A toggle: a second touch clears it.
                button->setCheckable(true);
                button->setAutoCheck(false);
            }
            connect(button, &TouchButton::clicked, this, &InputSelectPopUp::onKeypadButtonClicked);
            m_buttons[row] = button;
            // The pop-up's size is taken from the buttons: the last table entry gives the height,
            // and a button that ends a line gives the width. The last entry therefore has to be a
            // real button. Testing for it first also keeps the read of row + 1 inside the table.
            if (row == kButtonRows - 1)
                m_iHeight = button->geometry().bottom() + s;
            else if (buttonData[row + 1].newRow)
                m_iWidth = button->geometry().right() + s;
        }
    }
    resize(m_iWidth, m_iHeight);
}

void InputSelectPopUp::doLayout() {
    // The place in the parent is fixed, so a move made elsewhere lasts only until the next layout.
    setGeometry(528, 75, m_iWidth, m_iHeight);
}

void InputSelectPopUp::render(QPainter& painter, QRect rect) {
    const int band = 3 * shadowSize();
    const QRect top(rect.left(), rect.top(), rect.width(), band);
    const QRect rest(rect.left(), rect.top() + band, rect.width(), rect.height() - band);
    // Both brushes are made for the whole rectangle, not for the part they fill.
    painter.fillRect(top, Utils::createGradientBrush(QColor(255, 255, 255), rect, Utils::Vertical, 0.2));
    painter.fillRect(rest, Utils::createGradientBrush(QColor(240, 240, 240), rect, Utils::Vertical, 0.3));
}

void InputSelectPopUp::onKeypadButtonClicked(bool) {
    // The slot finds its button through sender(), so a direct call, which has no sender, does
    // nothing.
    auto* sender = qobject_cast<TouchButton*>(QObject::sender());
    if (!sender)
        return;
    // Map and Close are not among the selection buttons, so touching them unchecks every selection
    // but leaves m_iSelected as it was. That is how Map still knows the choice.
    for (int i = 0; i < kSelectionButtons; ++i) {
        TouchButton* button = m_buttons[i];
        if (button == sender)
            m_iSelected = i;
        else if (button)
            button->setChecked(false, true);
    }
    switch (sender->tag().toInt()) {
    case Close:
        hide();
        break;
    case Map:
        // Only the four colour backgrounds are offered.
        if (m_iSelected >= 0 && m_iSelected <= 3)
            emit valueReady(QString::number(m_iSelected + 1), Add);
        break;
    default:
        break;
    }
}

void InputSelectPopUp::updateInputTable(int eElementChanged) {
    // Changes to other elements do not affect the colour backgrounds, so they are ignored.
    if (eElementChanged != kAllInputs && eElementChanged != kColorBackgrounds)
        return;
    if (m_pIndicator)
        m_pIndicator->setText(QStringLiteral("Color Background"));
    for (int i = 0; i < kSelectionButtons; ++i) {
        TouchButton* button = m_buttons[i];
        // The first four buttons are offered and the rest hidden, though they keep their places,
        // so the pop-up's size does not change.
        if (i < 4) {
            button->setText(QString::asprintf("Color\n%d", i));
            button->show();
        } else {
            button->hide();
        }
    }
}

void InputSelectPopUp::updateInputTable() {
    updateInputTable(kAllInputs);
}

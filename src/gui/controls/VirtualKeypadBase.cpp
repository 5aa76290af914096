/*
 * Builds and runs the frame that keypads and table pickers share: header bars, Close button,
 * position on screen and a two-step undo of the edited text. The indicator's text is the value
 * being edited: value() parses it, while setValue also stores a copy that closeUnsent puts back.
 * createControls makes the children once and ends in doLayout, which show() runs again before the
 * frame becomes visible. The frame's own onHide blanks the header and the undo list, so an owner
 * gives title and value anew for the next opening.
 */
#include "gui/controls/VirtualKeypadBase.h"

#include "gui/kit/AppSettings.h"
#include "gui/kit/Colors.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/TouchButton.h"
#include "gui/kit/Utils.h"

#include <QPainter>

namespace {
// getUndo swaps entries 0 and 1 and hands out the last, which alternates only between two entries,
// so this depth and that swap belong together.
constexpr int kFrameUndoDepth = 2;
constexpr int kFrameTitleHeight = 30;
constexpr int kFrameSingleTitleHeight = 60;
constexpr int kFrameCloseSide = 60;
// The title leaves room for the Close button and the gap before it.
constexpr int kFrameCloseReserve = 64;
// Where the frame opens: on the main window as a pop-up, in its parent when embedded.
const QPoint kFramePopUpPos(410, 90);
const QPoint kFrameEmbeddedPos(360, 10);
} // namespace

VirtualKeypadBase::VirtualKeypadBase(QWidget* parent, bool singleTitle, bool embedded)
    : TouchControl(parent), m_bSingleTitle(singleTitle), m_bEmbedded(embedded) {
    resize(kFrameWidth, kFrameHeight);
    hide();
    setDropShadow(Settings().value(QStringLiteral("KeyPad/Shadow")).toBool());
    if (!embedded)
        setWindowFlags(Qt::Popup);
    // Inside this constructor the call reaches only the frame's own createControls, even if a
    // subclass overrides it. A subclass with more controls has to call its version from its own
    // constructor.
    createControls();
}

VirtualKeypadBase::VirtualKeypadBase(QWidget* parent, bool embedded) : VirtualKeypadBase(parent, false, embedded) {}

void VirtualKeypadBase::createControls() {
    // The title is the first child made and so marks the work as done: a subclass can call this
    // again without getting a second set of children.
    if (m_pTitle)
        return;
    m_pTitle = new TitleBar(this);
    m_pTitle->setObjectName(QStringLiteral("Title"));
    m_pTitle->setAlignment(Qt::AlignCenter);
    m_pTitle->setBackgroundBrush(QBrush(Colors::Keypad::title));
    m_pTitle->setTextColor(Colors::black);
    m_pTitle->setText(QStringLiteral("Some useful text"));
    m_pTitle->setFont(AppSettings::fontValue(QStringLiteral("KeyPad/TitleFont")));

    m_pIndicator = new TitleBar(this);
    m_pIndicator->setObjectName(QStringLiteral("123.456"));
    m_pIndicator->setAlignment(Qt::AlignCenter);
    m_pIndicator->setText(QStringLiteral("0"));
    m_pIndicator->setFont(AppSettings::fontValue(QStringLiteral("KeyPad/IndicatorFont")));
    m_pIndicator->setBackgroundBrush(QBrush(Colors::black));
    m_pIndicator->setTextColor(Colors::green);

    m_pCloseButton = new TouchButton(this);
    m_pCloseButton->setBackColor(Colors::Keypad::close);
    m_pCloseButton->setText(QStringLiteral("Close"));
    m_pCloseButton->setTag(0);
    m_pCloseButton->setEnabled(true);
    m_pCloseButton->titleBar()->setFont(AppSettings::fontValue(QStringLiteral("KeyPad/TextButtonFont")));
    connect(m_pCloseButton, &TouchButton::clicked, this, &VirtualKeypadBase::onKeypadCloseButtonClicked);
    doLayout();
}

void VirtualKeypadBase::doLayout() {
    if (!m_pCloseButton)
        return;
    resize(kFrameWidth, kFrameHeight);
    // A frame made a pop-up window after construction (the capture-source picker) opens where pop-ups open.
    if (m_bEmbedded && windowType() != Qt::Popup) {
        move(kFrameEmbeddedPos);
    } else if (QWidget* window = DUZUtilities::GetTouchScreenWindowObj()) {
        move(window->mapToGlobal(kFramePopUpPos));
    } else if (parentWidget()) {
        // No main window yet: its stand-in is the parent's window.
        move(parentWidget()->window()->mapToGlobal(kFramePopUpPos));
    }
    const int s = shadowSize();
    // With a client width of 279 and a shadow size of 0 the title is 279 - 64 = 215 wide, columns
    // 0 to 214. Close then starts at 214 + 4 = 218 and ends at 277.
    const int titleWidth = clientRect().width() - 2 * s - kFrameCloseReserve;
    if (m_bSingleTitle) {
        m_pTitle->setGeometry(s, 4 * s, titleWidth, kFrameSingleTitleHeight);
        m_pTitle->setBackgroundBrush(QBrush(Colors::black));
        m_pTitle->setTextColor(Colors::white);
        m_pTitle->setFont(AppSettings::fontValue(QStringLiteral("KeyPad/SingleTitleFont")));
        m_pIndicator->hide();
    } else {
        m_pTitle->setGeometry(s, 4 * s, titleWidth, kFrameTitleHeight);
        // The indicator's top row is the title's bottom row.
        m_pIndicator->setGeometry(s, 4 * s + kFrameTitleHeight - 1, titleWidth, kFrameTitleHeight);
    }
    m_pCloseButton->setGeometry(m_pTitle->geometry().right() + 4, m_pTitle->y(), kFrameCloseSide, kFrameCloseSide);
}

void VirtualKeypadBase::render(QPainter& painter, QRect rect) {
    const int band = 3 * shadowSize();
    const QRect top(rect.left(), rect.top(), rect.width(), band);
    const QRect rest(rect.left(), rect.top() + band, rect.width(), rect.height() - band);
    painter.fillRect(top, Utils::createGradientBrush(Colors::white, top, Utils::Vertical, 0.2));
    painter.fillRect(rest, Utils::createGradientBrush(Colors::Keypad::pad, rest, Utils::Vertical, 0.3));
}

QVariant VirtualKeypadBase::value() const {
    return QVariant(indicatorText().toDouble());
}

void VirtualKeypadBase::setValue(QVariant value) {
    m_sStoredValue = value.toString();
    setIndicatorText(m_sStoredValue);
    addUndo(m_sStoredValue);
}

void VirtualKeypadBase::showNoValue() {
    forgetValue();
    setIndicatorText(QString());
}

void VirtualKeypadBase::show() {
    // A pop-up opens on the main window, which may have moved since the frame was built.
    doLayout();
    raise();
    setVisible(true);
}

void VirtualKeypadBase::onKeypadCloseButtonClicked(bool) {
    auto* button = qobject_cast<TouchButton*>(sender());
    // The sender must be a button tagged 0, as createControls tags Close. Called directly, outside
    // a signal, sender() is null and nothing closes; closeUnsent is the way to close from code.
    if (!isVisible() || !button || button->tag().toInt() != 0)
        return;
    closeUnsent();
}

void VirtualKeypadBase::closeUnsent() {
    // Put back before hiding, so that whatever runs on hiding reads the owner's value and not the
    // unsent entry.
    setIndicatorText(m_sStoredValue);
    hide();
}

void VirtualKeypadBase::addUndo(QString text) {
    m_undo.append(text);
    if (m_undo.size() > kFrameUndoDepth)
        m_undo.removeFirst();
}

QString VirtualKeypadBase::getUndo() {
    if (m_undo.isEmpty())
        return QString();
    // After values 5 and then 7 the list is 5, 7. The swap makes it 7, 5 and gives 5; the next
    // call swaps back and gives 7.
    if (m_undo.size() > 1)
        m_undo.swapItemsAt(0, 1);
    return m_undo.last();
}

void VirtualKeypadBase::onHide() {
    setTitle(QString());
    setIndicatorText(QString());
    m_undo.clear();
}

void VirtualKeypadBase::setTitle(QString title) {
    m_pTitle->setText(title);
}

QString VirtualKeypadBase::title() const {
    return m_pTitle->text();
}

void VirtualKeypadBase::setIndicatorText(const QString& text) {
    m_pIndicator->setText(text);
}

QString VirtualKeypadBase::indicatorText() const {
    return m_pIndicator->text();
}

int VirtualKeypadBase::headerBottomRow() const {
    // With a shadow size of 0 this is row 59 for the single title and row 58 for title and
    // indicator, which share row 29.
    const QWidget* last = m_bSingleTitle ? static_cast<const QWidget*>(m_pTitle) : m_pIndicator;
    return last->geometry().bottom();
}

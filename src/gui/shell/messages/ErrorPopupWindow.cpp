/*
 * Shows the active error that matters most in a modal, frameless window two thirds as wide and
 * high as its host. The constructor fixes that size and builds the controls once; after that,
 * display() reads entry 0 of ErrorManager's list afresh, fills the message label and help view,
 * lays everything out and shows the window. Nothing follows the list in between, so a change
 * reaches the window with the next display(). Both buttons end in onCloseButtonClick, which closes
 * the window and, when asked to, reports the close answer.
 */
#include "gui/shell/messages/ErrorPopupWindow.h"

#include "gui/kit/AppSettings.h"
#include "gui/kit/Colors.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TouchButton.h"
#include "gui/kit/Utils.h"
#include "gui/shell/MenuTable.h"
#include "gui/shell/messages/ErrorManager.h"
#include "gui/shell/messages/PopupPlacement.h"

#include <QLabel>
#include <QTextEdit>

const QString ErrorPopupWindow::kErrorListScreenTitle = QString::fromLatin1(getMenuScreen(MENU_SYSTEM_VIEW_ERRORS));

namespace {

QLabel* makeErrorPopupLabel(QWidget* parent, const QFont& font, QColor back, Qt::Alignment alignment) {
    auto* label = new QLabel(parent);
    label->setFont(font);
    label->setAutoFillBackground(true);
    label->setAlignment(alignment);
    Utils::setWidgetBackColor(label, back);
    return label;
}

TouchButton* makeErrorPopupButton(QLabel* parent, const QFont& font, const char* name, const char* text) {
    auto* button = new TouchButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(QString::fromLatin1(text));
    button->setBackColor(Colors::subMenuButtonColor);
    button->setTextColor(Colors::white);
    // The widget takes the pop-up's font; its caption keeps the touch button's own, which fits three lines.
    button->setFont(font);
    button->raise();
    return button;
}

} // namespace

// A host of 1200 by 900 gives a window of 800 by 600 at (200, 150). The figures are relative to
// the host and doLayout uses them again, so the window keeps the size worked out here.
ErrorPopupWindow::ErrorPopupWindow(QWidget* parent) : TouchControl(parent) {
    setDropShadow(false);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowModality(Qt::ApplicationModal);
    const QRect host = popupHostRect(parentWidget());
    m_iWidth = 2 * host.width() / 3;
    m_iHeight = 2 * host.height() / 3;
    m_iLeft = (host.width() - m_iWidth) / 2;
    m_iTop = (host.height() - m_iHeight) / 2;
    setGeometry(QRect(popupToGlobal(parentWidget(), QPoint(m_iLeft, m_iTop)), QSize(m_iWidth, m_iHeight)));
    createControls();
    hide();
}

void ErrorPopupWindow::createControls() {
    QFont font = AppSettings::fontValue(QStringLiteral("ErrorPopupWindow/Font"));
    font.setWeight(QFont::Bold);

    m_titleLabel = makeErrorPopupLabel(this, font, Colors::brightRed, Qt::AlignCenter);
    m_titleLabel->setText(QStringLiteral("Error"));
    Utils::setWidgetTextColor(m_titleLabel, Colors::black);

    m_messageLabel = makeErrorPopupLabel(this, font, Colors::red, Qt::AlignLeft | Qt::AlignVCenter);
    m_messageLabel->setMargin(10);
    Utils::setWidgetTextColor(m_messageLabel, Colors::white);

    // As a child of the message label the button is placed in that label's coordinates, so the
    // label must exist first.
    m_closeButton = makeErrorPopupButton(m_messageLabel, font, "Close Button", "Close");
    // The click's argument arrives as emitClose and decides whether the close is reported.
    connect(m_closeButton, &TouchButton::clicked, this, &ErrorPopupWindow::onCloseButtonClick);

    m_helpView = new QTextEdit(this);
    m_helpView->setFont(font);
    m_helpView->setAutoFillBackground(true);
    m_helpView->setAlignment(Qt::AlignCenter);
    m_helpView->setReadOnly(true);
    Utils::setWidgetBackColor(m_helpView, Colors::white);

    m_buttonStrip = makeErrorPopupLabel(this, font, Colors::midGray, Qt::AlignLeft | Qt::AlignVCenter);
    m_buttonStrip->setMargin(10);

    m_viewButton = makeErrorPopupButton(m_buttonStrip, font, "View Error Button", "View\nError\nInfo");
    // Three lines of the touch button's own caption font are higher than a 56-pixel button's caption room; they fit
    // in the small button font.
    m_viewButton->titleBar()->setFont(AppSettings::fontValue(QStringLiteral("TestPatterns/ButtonFont")));
    connect(m_viewButton, &TouchButton::clicked, this, &ErrorPopupWindow::onViewErrorButtonClick);
}

void ErrorPopupWindow::doLayout() {
    TouchControl::doLayout();
    // The constructor sets the geometry before createControls has run, so a layout may find no
    // controls yet.
    if (m_titleLabel == nullptr)
        return;
    // Edges are inclusive: a rectangle from (left, top) to (right, bottom).
    const auto edges = [](int left, int top, int right, int bottom) {
        return QRect(QPoint(left, top), QPoint(right, bottom));
    };
    const int bw = m_iButtonWidth;
    const int rh = m_iRowHeight;
    setGeometry(QRect(popupToGlobal(parentWidget(), QPoint(m_iLeft, m_iTop)), QSize(m_iWidth, m_iHeight)));
    const QRect client = clientRect();
    const int cw = client.width();
    const int ch = client.height();

    m_titleLabel->setGeometry(edges(1, 1, bw, rh));
    const QRect title = m_titleLabel->geometry();
    // With button width and row height at 60 the title covers 1 to 60 both ways; the message
    // starts at 62, leaving column 61 free between them.
    m_messageLabel->setGeometry(edges(title.right() + 2, title.top(), cw - 2, title.top() + rh - 1));
    const auto placeButton = [&](TouchButton* button, QLabel* in) {
        // In a label 700 wide the button spans columns 638 to 697 and rows 2 to 57.
        button->setGeometry(edges(in->width() - 62, 2, in->width() - 62 + bw - 1, rh - 3));
    };
    placeButton(m_closeButton, m_messageLabel);
    // At a client height of 600 the help view takes rows 61 to 538 and the strip 539 to 598, so
    // the last row stays free.
    m_helpView->setGeometry(edges(title.left(), title.bottom() + 1, cw - 1, ch - 62));
    const int stripTop = m_helpView->geometry().bottom() + 1;
    m_buttonStrip->setGeometry(edges(1, stripTop, cw - 1, stripTop + rh - 1));
    placeButton(m_viewButton, m_buttonStrip);
}

void ErrorPopupWindow::display() {
    m_closeButton->setVisible(true);
    setupWindowForDisplay();
    show();
    if (m_closeButton->isVisible())
        m_closeButton->setFocus(Qt::OtherFocusReason);
    repaint();
}

void ErrorPopupWindow::setupWindowForDisplay() {
    // The entry is valid only until the list changes, so its texts go into the widgets at once and
    // the pointer is not kept.
    const ErrorInstance* error = ErrorManager::pErrorManagerSingleton != nullptr
                                     ? ErrorManager::pErrorManagerSingleton->getErrorInstance(0)
                                     : nullptr;
    if (error != nullptr) {
        m_messageLabel->setText(error->getShortDesc());
        m_helpView->setHtml(error->getTroubleShootingText());
    } else {
        const QString none = QStringLiteral("No Error Info Available");
        m_messageLabel->setText(none);
        m_helpView->setPlainText(none);
    }
    doLayout();
}

void ErrorPopupWindow::show() {
    raise();
    setVisible(true);
}

// Closes before emitting, so a receiver finds the window gone and can display it again.
void ErrorPopupWindow::onCloseButtonClick(bool emitClose) {
    close();
    if (emitClose)
        emit signalErrorPopupWindowButtonClick(eErrorPopupButtonClose);
}

void ErrorPopupWindow::onViewErrorButtonClick(bool emitClose) {
    DUZUtilities::SetActiveScreen(kErrorListScreenTitle);
    onCloseButtonClick(emitClose);
}

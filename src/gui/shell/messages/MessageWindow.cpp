/*
 * Shows one message at a time in a modal window whose buttons, busy bar and legend come from a
 * table indexed by severity. A message starts in beginMessage, which withdraws the one before it;
 * setupWindowForDisplay then resets the window, applies the table row and lays it out. Receivers
 * are bound per message, so bindAnswer has to be called after the message is displayed. A message
 * ends with an answer from a button or, when it is hidden unanswered, with a withdrawal; the
 * message counter and the number last answered tell the two apart.
 */
#include "gui/shell/messages/MessageWindow.h"

#include "gui/controls/CardPainter.h"
#include "gui/kit/AppSettings.h"
#include "gui/kit/Colors.h"
#include "gui/kit/TouchButton.h"
#include "gui/kit/Utils.h"
#include "gui/shell/messages/PopupPlacement.h"

#include <QDebug>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QResizeEvent>
#include <QUrl>
#include <array>
#include <memory>
#include <utility>

// Indexed by severity, so the order must follow the enum. The words matter beyond the display:
// setupWindowForDisplay searches them for "Error" and "Caution" to pick the tag's colour.
const char* const severityName[kMessageSeverityCount] = {
    "Note",    "Note",    "Note",    "Note",  "Note",  "Note",  "Note",  "Note",  "Note", "Note",
    "Caution", "Caution", "Caution", "Error", "Error", "Error", "Error", "Error", "Note", "Note",
};

// The window constructed last; the static show() puts its message there.
MessageWindow* MessageWindow::_instance = nullptr;

// Named, not anonymous: the unity build joins this file with others whose file-local names could clash.
namespace message_window_table {

// Keep leaves the visibility that the caller asked for, Hide and Show override it, and Restart
// changes just the caption.
enum class Close { Keep, Hide, Show, Restart };
// A legend other than None replaces the message text.
enum class Legend { None, Signal, Mapping, AuxColours, RemotePanels };

// The set-up of one severity. A button text of null leaves that button hidden; an empty text shows it unnamed
// (the caller names it). The answers are those of the middle and left buttons; the right one always asks for the
// error information.
struct SeveritySetup {
    // The answer buttons and the busy bar are children of the second row's label, so a severity
    // that uses one of them needs this set; otherwise they stay invisible with their parent.
    bool secondRow;
    bool busyBar;
    Close close;
    const char* rightButton;
    const char* middleButton;
    const char* leftButton;
    Legend legend;
    // With kNone as its answer, a pressed button closes the window without reporting one.
    int middleAnswer;
    int leftAnswer;
};

constexpr const char* kViewInfo = "View\nError\nInfo";
constexpr const char* kApply = "Apply";
constexpr const char* kGetColor = "Get\nColor";
constexpr const char* kNo = "No";
constexpr const char* kYes = "Yes";
constexpr const char* kClearIgnore = "Clear\nand\nIgnore";
constexpr const char* kClearMsg = "Clear\nError\nMsg";
constexpr const char* kUnnamed = "";
// Lies outside the values of eMessageWindowButton, so it cannot be taken for an answer.
constexpr int kNone = -1;
constexpr int kNoAnswer = eMsgButtonNo;
constexpr int kYesAnswer = eMsgButtonYes;
// Severity 12 shows No and Yes like 11 and 17 but answers with the position pressed, so a receiver
// has to test for the middle and left choices there, not for No and Yes.
constexpr int kMiddle = eMsgButtonMiddleChoice;
constexpr int kLeft = eMsgButtonLeftChoice;
constexpr int kIgnore = eMsgButtonClearAndIgnore;
constexpr int kClear = eMsgButtonClearErrorMsg;
constexpr int kAction = eMsgButtonAction;

// Indexed by the severity.
// clang-format off
constexpr std::array<SeveritySetup, kMessageSeverityCount> kSeveritySetups{{
    // row  busy   close           right      middle        left       legend              answers: middle, left
    {false, false, Close::Keep,    nullptr,   nullptr,      nullptr,   Legend::None,       kNone,     kNone}, // 0
    {true,  true,  Close::Keep,    nullptr,   nullptr,      nullptr,   Legend::None,       kNone,     kNone}, // 1
    {false, false, Close::Keep,    nullptr,   nullptr,      nullptr,   Legend::Signal,     kNone,     kNone}, // 2
    {false, false, Close::Keep,    nullptr,   nullptr,      nullptr,   Legend::Mapping,    kNone,     kNone}, // 3
    {false, false, Close::Keep,    nullptr,   nullptr,      nullptr,   Legend::AuxColours, kNone,     kNone}, // 4
    {false, false, Close::Keep,    nullptr,   nullptr,      nullptr,   Legend::None,       kNone,     kNone}, // 5
    {false, false, Close::Hide,    nullptr,   nullptr,      nullptr,   Legend::None,       kNone,     kNone}, // 6
    {true,  true,  Close::Hide,    nullptr,   nullptr,      nullptr,   Legend::None,       kNone,     kNone}, // 7
    {false, false, Close::Restart, nullptr,   nullptr,      nullptr,   Legend::None,       kNone,     kNone}, // 8
    {true,  false, Close::Show,    nullptr,   kApply,       kGetColor, Legend::None,       kMiddle,   kLeft}, // 9
    {false, false, Close::Keep,    nullptr,   nullptr,      nullptr,   Legend::None,       kNone,     kNone}, // 10
    {true,  false, Close::Hide,    nullptr,   kNo,          kYes,      Legend::None,       kNoAnswer, kYesAnswer}, // 11
    {true,  false, Close::Show,    nullptr,   kNo,          kYes,      Legend::None,       kMiddle,   kLeft}, // 12
    {false, false, Close::Keep,    nullptr,   nullptr,      nullptr,   Legend::None,       kNone,     kNone}, // 13
    {true,  false, Close::Keep,    kViewInfo, nullptr,      nullptr,   Legend::None,       kNone,     kNone}, // 14
    {true,  false, Close::Keep,    kViewInfo, nullptr,      nullptr,   Legend::Mapping,    kNone,     kNone}, // 15
    {true,  false, Close::Keep,    kViewInfo, kClearIgnore, kClearMsg, Legend::None,       kIgnore,   kClear}, // 16
    {true,  false, Close::Hide,    nullptr,   kNo,          kYes,      Legend::None,       kNoAnswer, kYesAnswer}, // 17
    {true,  false, Close::Keep,    nullptr,   kUnnamed,     nullptr,   Legend::None,       kAction,   kNone}, // 18
    {false, false, Close::Keep,    nullptr,   nullptr,      nullptr,   Legend::RemotePanels, kNone,   kNone}, // 19
}};
// clang-format on

// The busy bar is this wide; it starts half of (row width - kBusyBarIndent) in from the row's left edge.
constexpr int kBusyBarWidth = 500;
// A row 700 wide puts the bar at (700 - 460) / 2 = 120, so it ends at 620 and leaves the right end
// of the row to the buttons.
constexpr int kBusyBarIndent = 460;
// The legends' connector pictures are drawn at this side (their img width and height). The connector keeps this
// much of the picture's right side clear, so that its right stud stands apart from the text beside it.
constexpr int kLegendPictureSide = 40;
constexpr int kLegendTextGap = 6;

// Apply and Get Color stay up so that they can be pressed again.
constexpr bool staysOpenAfterAnswer(MessageSeverity severity) {
    // bindAnswer relies on this as well: for such a severity a receiver may be called more than
    // once.
    return severity == eSeverityNoteApplyGetColor;
}

// Builds the text afresh on each call. None gives an empty string, but setupWindowForDisplay does
// not ask for it then, as that would wipe the caller's message.
QString legendText(Legend legend) {
    switch (legend) {
    case Legend::Signal:
        return MessageWindow::getLegendDisplay(false);
    case Legend::Mapping:
        return MessageWindow::getLegendDisplay(true);
    case Legend::AuxColours:
        return MessageWindow::getAuxColorDisplay();
    case Legend::RemotePanels:
        return MessageWindow::getRemotePanelStatusDisplay();
    case Legend::None:
        break;
    }
    return QString();
}

// The legends name the connector pictures of the card drawings; the first label is given those drawings, at the
// legends' size, for the names: the connector at the left, upright in the middle, the gap to the text at the right.
QVariant legendPicture(const QUrl& name) {
    const QPixmap picture = CardPainter::connectorPictureNamed(name.path());
    // An invalid variant tells the label that no picture is provided under this name.
    if (picture.isNull())
        return {};
    const QPixmap connector = CardPainter::scaledPicture(picture, kLegendPictureSide - kLegendTextGap);
    QPixmap framed(kLegendPictureSide, kLegendPictureSide);
    framed.fill(Qt::transparent);
    QPainter painter(&framed);
    // A connector 34 high is drawn 3 pixels down in the 40-pixel frame. Being at most 34 wide, it
    // leaves the 6 pixels at the right transparent.
    painter.drawPixmap(0, (kLegendPictureSide - connector.height()) / 2, connector);
    return framed;
}

QLabel* makeFilledLabel(QWidget* parent, const QFont& font, QColor back) {
    auto* label = new QLabel(parent);
    label->setFont(font);
    label->setAutoFillBackground(true);
    Utils::setWidgetBackColor(label, back);
    return label;
}

} // namespace message_window_table

// The position worked out here is provisional: doLayout replaces it once the height that the text
// needs is known. The instance pointer is set after createControls, so the static show() cannot
// reach a window without controls.
MessageWindow::MessageWindow(QWidget* parent) : TouchControl(parent) {
    setDropShadow(false);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowModality(Qt::ApplicationModal);
    const QRect screen = popupHostRect(parentWidget());
    m_iLeft = (screen.width() - m_iBaseWidth) / 2;
    m_iTop = (screen.height() - m_iBaseHeight) / 2;
    setGeometry(QRect(popupToGlobal(parentWidget(), QPoint(m_iLeft, m_iTop)), QSize(m_iBaseWidth, m_iBaseHeight)));
    createControls();
    _instance = this;
    hide();
}

// Parents come before their children: the answer buttons and busy bar live in the second row's
// label and the close button in the title's, so they move and hide with those labels. Qt's parent
// ownership deletes them all with the window.
void MessageWindow::createControls() {
    using message_window_table::makeFilledLabel;
    m_messageFont = AppSettings::fontValue(QStringLiteral("MessageWindow/Font"));
    m_boldFont = AppSettings::fontValue(QStringLiteral("MessageWindow/Font"));
    m_boldFont.setWeight(QFont::Bold);

    m_severityLabel = makeFilledLabel(this, m_boldFont, Colors::midGray);
    m_severityLabel->setAlignment(Qt::AlignCenter);

    m_titleLabel = makeFilledLabel(this, m_boldFont, Colors::red);
    m_titleLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_titleLabel->setMargin(10);
    Utils::setWidgetTextColor(m_titleLabel, Colors::white);

    m_firstMessageLabel = makeFilledLabel(this, m_messageFont, Colors::white);
    m_firstMessageLabel->setAlignment(Qt::AlignCenter);
    m_firstMessageLabel->setWordWrap(true);
    // Needed for the legends, whose HTML names its pictures; this label is the one that shows
    // them.
    m_firstMessageLabel->setResourceProvider(message_window_table::legendPicture);

    m_secondMessageLabel = makeFilledLabel(this, m_messageFont, Colors::midGray);
    m_secondMessageLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_secondMessageLabel->setMargin(10);
    m_secondMessageLabel->setWordWrap(true);
    m_secondMessageLabel->setFrameStyle(QFrame::NoFrame);
    m_secondMessageLabel->hide();

    const QFont buttonFont = AppSettings::fontValue(QStringLiteral("TestPatterns/ButtonFont"));
    // Button 0 is the right one, 1 the middle and 2 the left, the order that the table, doLayout
    // and the caption setters rely on.
    for (int i = 0; i < 3; ++i) {
        auto* button = new TouchButton(m_secondMessageLabel);
        button->setText(QString::number(i + 1));
        // onMessageButtonClick reads the tag back to find which answer was pressed.
        button->setTag(i);
        button->setBehavior(TouchButton::Click);
        button->setBackColor(i == 0 ? Colors::subMenuButtonColor : Colors::functionButtonColor);
        button->setTextColor(Colors::white);
        button->setCheckable(true);
        button->setAutoCheck(true);
        button->setAutoExclusive(true);
        // The widget's font, as for the pages' standard buttons: the caption keeps the touch button's own.
        button->setFont(buttonFont);
        button->setInsetX(6.0);
        button->setInsetY(6.0);
        button->doLayout();
        button->hide();
        connect(button, &TouchButton::clicked, this, &MessageWindow::onMessageButtonClick);
        m_buttons.append(button);
    }

    m_busyBar = new QProgressBar(m_secondMessageLabel);
    // An empty range turns the progress bar into a busy indicator with no percentage.
    m_busyBar->setRange(0, 0);
    m_busyBar->hide();

    m_closeButton = new TouchButton(m_titleLabel);
    m_closeButton->setObjectName(QStringLiteral("Close Button"));
    m_closeButton->setText(QStringLiteral("Close"));
    m_closeButton->setBackColor(Colors::subMenuButtonColor);
    m_closeButton->setTextColor(Colors::white);
    // The widget's font, as for the answer buttons: the caption keeps the touch button's own.
    m_closeButton->setFont(m_messageFont);
    m_closeButton->raise();
    connect(m_closeButton, &TouchButton::clicked, this, &MessageWindow::onCloseButtonClick);

    m_background = new QGroupBox(this);
    m_background->setFlat(true);
    m_background->setAutoFillBackground(true);
    // The background is a sibling of the labels, so it has to lie below them or it would cover
    // them.
    m_background->lower();
}

void MessageWindow::display(QString message, QString title, MessageSeverity severity, bool showCloseButton) {
    prepareDisplay(message, title, severity, showCloseButton);
    finishDisplay();
}

// The second row is filled after prepareDisplay, whose reset clears it. It is shown even when the
// severity's table row asks for none.
void MessageWindow::display(QString message, QString title, MessageSeverity severity, QString secondMessage,
                            QString staticText, bool showCloseButton) {
    prepareDisplay(message, title, severity, showCloseButton);
    showSecondMessageLabel(true, secondMessage, staticText);
    finishDisplay();
}

// An empty message or title leaves the label's earlier text in place, since the reset does not
// clear these two. A severity with a legend overwrites the message.
void MessageWindow::prepareDisplay(const QString& message, const QString& title, MessageSeverity severity,
                                   bool showCloseButton) {
    beginMessage();
    // Set before the severity is applied, so that a severity with Close::Hide or Close::Show has
    // the last word.
    m_closeButton->setVisible(showCloseButton);
    if (!message.isEmpty())
        m_firstMessageLabel->setText(message);
    if (!title.isEmpty())
        m_titleLabel->setText(title);
    setupWindowForDisplay(severity);
}

void MessageWindow::finishDisplay() {
    show();
    // The button counts as visible only when the window is too, so this has to wait until after
    // show().
    if (m_closeButton->isVisible())
        m_closeButton->setFocus(Qt::OtherFocusReason);
    repaint();
}

// Unlike display(), this sets the texts after the set-up, so an empty one clears its label and the
// message replaces a legend. It does nothing until a window has been constructed.
void MessageWindow::show(QString message, QString title, MessageSeverity severity) {
    MessageWindow* window = _instance;
    if (window == nullptr)
        return;
    window->beginMessage();
    window->setupWindowForDisplay(severity);
    window->m_firstMessageLabel->setText(message);
    window->m_titleLabel->setText(title);
    window->show();
}

// The order matters. Hiding comes first, while the old receivers are still connected and the
// counter still names the old message, so that onHide can tell them of the withdrawal. Counting up
// and disconnecting then give the new message a clean start; in the reverse order an unanswered
// asker would hear nothing.
void MessageWindow::beginMessage() {
    if (isVisible())
        hide();
    ++m_iMessage;
    dropAnswerReceivers();
}

// Call it after the message is displayed: displaying drops earlier receivers, and the severity
// read here must be the new message's. The connections end with the context object or with the
// message, whichever comes first.
void MessageWindow::bindAnswer(QObject* context, Answer answer, std::function<void()> withdrawn) {
    // Without a withdrawal handler, the answer handler gets the severity's substitute answer
    // instead. It is worked out now, because m_eSeverity may belong to another message by the time
    // the withdrawal comes.
    if (!withdrawn && answer)
        withdrawn = [answer, unanswered = unansweredAs(m_eSeverity)] { answer(unanswered); };
    // One answer or one withdrawal, whoever emits: only Apply and Get Color are pressed again.
    const bool once = !message_window_table::staysOpenAfterAnswer(m_eSeverity);
    // Shared by both connections, so that an answer also silences the withdrawal and the other way
    // round.
    auto done = std::make_shared<bool>(false);
    if (answer)
        connect(this, &MessageWindow::signalMessageWindowButtonClick, context,
                [done, once, answer = std::move(answer)](eMessageWindowButton button) {
                    // With Apply and Get Color the flag stays false after a press, so more presses
                    // and a final withdrawal still get through.
                    if (!*done)
                        answer(button);
                    *done = once;
                });
    if (withdrawn)
        connect(this, &MessageWindow::signalMessageWithdrawn, context, [done, withdrawn = std::move(withdrawn)] {
            // The flag is set before the handler runs, so a second emission from inside it finds
            // the matter settled.
            if (!std::exchange(*done, true))
                withdrawn();
        });
}

// A yes-or-no question that goes unanswered counts as No, so nothing is agreed to by default.
// Every other severity gives Close, also 12, although it shows No and Yes.
eMessageWindowButton MessageWindow::unansweredAs(MessageSeverity severity) {
    return severity == eSeverityCautionYesNo || severity == eSeverityErrorYesNo ? eMsgButtonNo : eMsgButtonClose;
}

// Null receiver and slot mean every connection of these two signals; the window's other
// connections stay.
void MessageWindow::dropAnswerReceivers() {
    disconnect(this, &MessageWindow::signalMessageWindowButtonClick, nullptr, nullptr);
    disconnect(this, &MessageWindow::signalMessageWithdrawn, nullptr, nullptr);
}

// Tells an answered message from a withdrawn one. While message 7 is being answered m_iAnswered is
// 7 as well, and hiding it is silent; if a receiver has put up message 8 meanwhile, 7 no longer
// matches and hiding 8 withdraws it.
void MessageWindow::onHide() {
    if (m_iAnswered == m_iMessage)
        return;
    // Emitted before the receivers are dropped, or nobody would hear it.
    emit signalMessageWithdrawn();
    dropAnswerReceivers();
}

void MessageWindow::show() {
    raise();
    setVisible(true);
}

// Brings the window from any earlier state to that of one severity. The reset must come first,
// since the table row only adds to the defaults: a null button text, for example, relies on the
// button having been hidden.
void MessageWindow::setupWindowForDisplay(MessageSeverity severity) {
    using namespace message_window_table;
    setToDefaults();
    // The severity arrives as a plain number from other threads and the controller; one outside the table is
    // shown as a plain note rather than read past the end of it.
    if (!isMessageSeverity(severity)) {
        qDebug() << "MessageWindow: unknown severity" << int(severity) << "shown as a note";
        severity = eSeverityNote;
    }
    const QString tag = QString::fromLatin1(severityName[severity]);
    m_severityLabel->setText(tag);
    // Notes match neither word and keep the grey that the reset has set.
    if (tag.contains(QLatin1String("Error")))
        Utils::setWidgetBackColor(m_severityLabel, Colors::brightRed);
    else if (tag.contains(QLatin1String("Caution")))
        Utils::setWidgetBackColor(m_severityLabel, Colors::selectedTableRow);
    // Stored after the range check, because onMessageButtonClick indexes the table with it
    // unchecked.
    m_eSeverity = severity;

    const SeveritySetup& setup = kSeveritySetups[severity];
    switch (setup.close) {
    case Close::Keep:
        break;
    case Close::Hide:
        m_closeButton->hide();
        break;
    case Close::Show:
        m_closeButton->show();
        break;
    case Close::Restart:
        m_closeButton->setText(QStringLiteral("Restart"));
        qDebug() << "setting close to Restart";
        break;
    }
    showAnswerButton(0, setup.rightButton);
    showAnswerButton(1, setup.middleButton);
    showAnswerButton(2, setup.leftButton);
    if (setup.secondRow) {
        // doLayout reads this flag to reserve the row's height, and the next reset reads it to
        // know that there is a row to clear.
        m_bSecondRowShown = true;
        m_secondMessageLabel->show();
    }
    if (setup.busyBar) {
        m_busyBar->show();
        m_busyBar->raise();
    }
    if (setup.legend != Legend::None)
        m_firstMessageLabel->setText(legendText(setup.legend));
    // Comes last, as the height depends on the message text and on whether the second row is
    // shown.
    doLayout();
}

// Null keeps the button hidden, as the reset left it. An empty text still shows it, and the caller
// names it through setActionButtonText after display().
void MessageWindow::showAnswerButton(int index, const char* text) {
    if (text == nullptr)
        return;
    TouchButton* button = m_buttons.at(index);
    button->setText(QString::fromLatin1(text));
    button->show();
    button->raise();
}

// Runs before each message and again when one is closed. It leaves the message, the title and the
// close button's visibility alone. Whatever a caller sets for a single message, such as the owner,
// captions or the action look, has to be set after display() or it is lost here.
void MessageWindow::setToDefaults() {
    m_closeButton->setText(QStringLiteral("Close"));
    m_closeButton->setBackColor(Colors::subMenuButtonColor);
    m_busyBar->hide();
    m_sOwner.clear();
    Utils::setWidgetBackColor(m_severityLabel, Colors::midGray);
    if (m_bSecondRowShown) {
        m_bSecondRowShown = false;
        // Otherwise the next message's updates would start with this one's prefix.
        m_sStaticPrefix.clear();
        m_secondMessageLabel->clear();
        m_secondMessageLabel->hide();
    }
    for (TouchButton* button : m_buttons) {
        button->hide();
        button->setChecked(false, true);
        button->setText(QString());
        // An asker may have held an answer back; the next message offers its own.
        button->setEnabled(true);
    }
}

// The static text is kept as a prefix for later updates: with "Done: " and "40%" the row reads
// "Done: 40%", and updateSecondMessageLabel("55%") makes it "Done: 55%". Showing or hiding the row
// changes the window's height, hence the layout at the end.
void MessageWindow::showSecondMessageLabel(bool show, QString message, QString staticText) {
    m_bSecondRowShown = show;
    if (show) {
        QString text;
        if (!staticText.isEmpty()) {
            m_sStaticPrefix = staticText;
            text = staticText;
        }
        if (!message.isEmpty())
            text += message;
        m_secondMessageLabel->setText(text);
        m_secondMessageLabel->show();
    } else {
        m_secondMessageLabel->hide();
    }
    doLayout();
}

// A value that cannot become a string, or becomes an empty one, leaves the text as it is.
void MessageWindow::updateFirstMessageLabel(QVariant value) {
    if (!value.canConvert<QString>())
        return;
    const QString text = value.toString();
    if (!text.isEmpty())
        m_firstMessageLabel->setText(text);
}

// Ignored while the second row is hidden. An empty value leaves the prefix standing alone.
void MessageWindow::updateSecondMessageLabel(QVariant value) {
    if (!m_bSecondRowShown || !value.canConvert<QString>())
        return;
    m_secondMessageLabel->setText(m_sStaticPrefix + value.toString());
}

// Replaces the whole row, prefix included, but does not forget the prefix: the next
// updateSecondMessageLabel brings it back.
void MessageWindow::updateStaticMessage(QVariant value) {
    if (!m_bSecondRowShown || !value.canConvert<QString>())
        return;
    m_secondMessageLabel->setText(value.toString());
}

void MessageWindow::replaceTitleLabel(QString text) {
    if (!text.isEmpty())
        m_titleLabel->setText(text);
}

void MessageWindow::replaceFirstMessageLabel(QString text) {
    updateFirstMessageLabel(text);
}

// The action button and the middle button are the same one, so this and setMidButtonText overwrite
// each other.
void MessageWindow::setActionButtonText(QString text) {
    m_buttons.at(1)->setText(text);
}

void MessageWindow::setMidButtonText(QString text) {
    m_buttons.at(1)->setText(text);
}

void MessageWindow::setLeftButtonText(QString text) {
    m_buttons.at(2)->setText(text);
}

// Lasts until the next reset, which restores the usual colour and the "Close" caption.
void MessageWindow::setCloseButtonToActionLook(QString text) {
    m_closeButton->setBackColor(Colors::blueButton);
    m_closeButton->setText(text);
    m_closeButton->repaint();
}

void MessageWindow::setOwnerProperty(QString owner) {
    m_sOwner = owner;
}

// Serves the close button and, with emitClose false, the end of an answer button's click. In that
// second case no answer is emitted here, and closing a message not marked as answered counts as a
// withdrawal.
void MessageWindow::onCloseButtonClick(bool emitClose) {
    setToDefaults();
    if (!emitClose) {
        close();
        dropAnswerReceivers();
        return;
    }
    const quint64 answered = m_iMessage;
    // Marked before close(), so that onHide stays silent; the receivers then get the Close answer
    // with the window already down and can put up another message.
    m_iAnswered = answered;
    close();
    emit signalMessageWindowButtonClick(eMsgButtonClose);
    // The mark holds for the length of the click, and the local copy remains for the comparison
    // below.
    m_iAnswered = 0;
    // Answered once; a receiver that put up a new message has already connected to that one.
    if (m_iMessage == answered)
        dropAnswerReceivers();
}

// Relies on sender(), so it works only as a slot of the answer buttons; called directly it returns
// without doing anything.
void MessageWindow::onMessageButtonClick(bool) {
    using namespace message_window_table;
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button == nullptr)
        return;
    const int index = button->tag().toInt();
    const SeveritySetup& setup = kSeveritySetups[m_eSeverity];
    // For severity 11 the left button has tag 2 and gives leftAnswer, eMsgButtonYes; tag 0 asks
    // for the error information whatever the severity.
    const int answer = index == 0 ? int(eMsgButtonViewErrorInfo) : index == 1 ? setup.middleAnswer : setup.leftAnswer;
    if (answer == kNone) {
        onCloseButtonClick(false);
        return;
    }
    // Closing the message it answered is no withdrawal; closing one a receiver put up meanwhile is.
    m_iAnswered = m_iMessage;
    // Worked out before the signal, since a receiver may display another message and change
    // m_eSeverity.
    const bool pressedAgainLater = index != 0 && staysOpenAfterAnswer(m_eSeverity);
    // Sent while the window is still up, unlike the Close answer, so a receiver can still read or
    // change it.
    emit signalMessageWindowButtonClick(static_cast<eMessageWindowButton>(answer));
    if (pressedAgainLater)
        button->setChecked(false, true);
    // A receiver may have put up a new message meanwhile; its severity decides.
    if (!staysOpenAfterAnswer(m_eSeverity))
        onCloseButtonClick(false);
    m_iAnswered = 0;
}

// Fits the window to its text: it starts from the base size, measures the message, grows the
// height as needed, adds the second row and centres the result vertically on the host. The new
// left and top are stored and are where the next layout starts.
void MessageWindow::doLayout() {
    using message_window_table::kBusyBarIndent;
    using message_window_table::kBusyBarWidth;
    // Setting the geometry below can bring resizeEvent back here, and the flag stops that
    // recursion. The null check covers the constructor, which sets a geometry before the labels
    // exist.
    if (m_bInLayout || m_firstMessageLabel == nullptr)
        return;
    m_bInLayout = true;
    const int B = m_iButtonSide;
    const int T = m_iTitleHeight;
    const int W = m_iBaseWidth;
    const int H = m_iBaseHeight;
    const QRect screen = popupHostRect(parentWidget());

    // Without a drop shadow the client rectangle is the whole W × H window.
    setGeometry(QRect(popupToGlobal(parentWidget(), QPoint(m_iLeft, m_iTop)), QSize(W, H)));
    TouchControl::doLayout();
    const QRect client = clientRect();
    const int globalTop = popupToGlobal(parentWidget(), QPoint(m_iLeft, m_iTop)).y();
    // Two pixels above and two below buttons of side B.
    const int R = m_bSecondRowShown ? B + 4 : 0;

    m_severityLabel->setGeometry(1, 1, B, T);
    m_titleLabel->setGeometry(B, 1, client.width() - 1 - B, T);
    m_closeButton->setGeometry(m_titleLabel->width() - B - 2, 2, B, T - 4);

    const int firstWidth = client.width() - 2;
    const int room = client.height() - T;
    int preferred = m_firstMessageLabel->heightForWidth(firstWidth);
    // A label reports a negative height when its height does not depend on its width; the size
    // hint serves then.
    if (preferred < 0)
        preferred = m_firstMessageLabel->sizeHint().height();
    int height = client.height();
    // With a client height of 300 and a title of 60 the room is 240. A text that needs 300 adds 60
    // and the height becomes 360; once the text needs all the free space or more, that space is
    // what is added instead.
    if (preferred > room) {
        const int freeSpace = screen.height() - globalTop - T - R;
        height += freeSpace <= preferred ? freeSpace : preferred - room;
    }
    m_firstMessageLabel->setGeometry(1, T, firstWidth, height - T - (m_bSecondRowShown ? 0 : 1));

    if (m_bSecondRowShown) {
        // bottom() is the label's last row, so the two labels share one row of pixels, and the
        // last row of the window stays free as an edge.
        m_secondMessageLabel->setGeometry(1, m_firstMessageLabel->geometry().bottom(), firstWidth, R);
        // With a button side of 60 and a row 598 wide the buttons start at 532, 466 and 400, from
        // right to left.
        for (int i = 0; i < m_buttons.size(); ++i)
            m_buttons.at(i)->setGeometry(m_secondMessageLabel->width() - (i + 1) * (B + 6), 2, B, B);
        // With a button side of 60 the row is 64 high, so a bar 32 high that starts at 16 sits in
        // the middle.
        m_busyBar->setGeometry((firstWidth - kBusyBarIndent) / 2, 16, kBusyBarWidth, R / 2);
        // Added after the first label is placed, as its height must not include the second row.
        height += R;
    }

    m_iLeft = (screen.width() - (W - 60)) / 2;
    m_iTop = (screen.height() - height) / 2;
    m_background->setGeometry(0, 0, W, height);
    m_background->lower();
    // Recorded before the geometry is set, so that resizeEvent recognises this size as the
    // layout's own, even when Qt delivers the event later, on showing a hidden window.
    m_laidOutSize = QSize(W, height);
    setGeometry(QRect(popupToGlobal(parentWidget(), QPoint(m_iLeft, m_iTop)), m_laidOutSize));
    m_bInLayout = false;
}

// A size that did not come from doLayout is answered with a new layout, which puts the window back
// to the size its text needs.
void MessageWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (event->size() != m_laidOutSize)
        doLayout();
}

// A table of two rows with four cells each, a picture and its text twice over. The img sizes of 40
// match kLegendPictureSide, the size at which legendPicture delivers the drawings, so the two must
// change together.
QString MessageWindow::getLegendDisplay(bool withMapping) {
    QString html = QStringLiteral("<html> <table width = 100% align = left valign = center ><TR height = 50% "
                                  "valign = middle>");
    html += QStringLiteral("<TD align = right><img width = 40 height = 40 src = "
                           "':/Connectors/Resources/BNCGreen.jpg'></TD>");
    if (withMapping) {
        html += QStringLiteral(" <TD align = left>Input mapped, signal OK</TD>");
        html += QStringLiteral("<TD align = right><img width = 40 height = 40   src = "
                               "':/Connectors/Resources/BNCYellow.jpg'></TD>");
        html += QStringLiteral("<TD align = left>Input un-mapped, signal present</TD></TR>");
    } else {
        // Without mapping there are just two states, green and red; blank cells fill the right
        // half so that both rows still have four cells.
        html += QStringLiteral(" <TD align = left>Input signal OK</TD>");
        html += QStringLiteral("<TD align = right width = 40></TD>");
        html += QStringLiteral("<TD align = left width = 50%></TD></TR>");
    }
    html += QStringLiteral("<TR height = 50% valign = middle><TD align = right ><img width = 40 height = 40   src = "
                           "':/Connectors/Resources/BNCRed.jpg'></TD>");
    if (withMapping) {
        html += QStringLiteral("<TD align = left>Input mapped, error or no signal</TD>");
        html += QStringLiteral("<TD align = right><img width = 40 height = 40   src = "
                               "':/Connectors/Resources/BNCWhite.jpg'></TD>");
        html += QStringLiteral("<TD align = left>Input un-mapped, no signal</TD></TR></table></html>");
    } else {
        html += QStringLiteral("<TD align = left>Input error or no signal</TD>");
        html += QStringLiteral("<TD align = right width = 50%></TD>");
        html += QStringLiteral("<TD align = left width = 50%></TD></TR></table></html>");
    }
    return html;
}

// The empty cells are colour swatches, drawn by their background alone, and the text beside each
// says which kind of aux output has that colour.
QString MessageWindow::getAuxColorDisplay() {
    return QStringLiteral("<html> <table  width = '80%'  align = center valign = center  cellspacing = '10', "
                          "cellpadding = '4'>"
                          "<TR  valign = middle>"
                          "<TD align = right width = '10%'  bgcolor='#C0C0C0'></TD>"
                          "<TD align = left><b>Standard Aux output</b></TD></TR>"
                          "<TR  valign = middle>"
                          "<TD align = right  bgcolor='#00FF00'></TD>"
                          "<TD align = left><b>Aux Preview output</b></TD></TR>"
                          "<TR    valign = middle>"
                          "<TD align = right   bgcolor='#FF8900'></TD>"
                          "<TD align = left><b>Mixer Aux Program output</b></TD></TR>"
                          "<TR valign = middle>"
                          "<TD align = right   bgcolor='#993366'></TD>"
                          "<TD align = left><b>Non-Mixer Aux Program output</b></TD></TR></table></html>");
}

// Laid out like the aux colours, with one swatch for each of the four panel states; the closing
// note spans both columns because it has no swatch.
QString MessageWindow::getRemotePanelStatusDisplay() {
    return QStringLiteral("<table  width = '80%'  align = center valign = center  cellspacing = '10', "
                          "cellpadding = '4'>"
                          "<TR valign = middle>"
                          "<TD align = right   bgcolor='#FF0000'></TD>"
                          "<TD align = left><b>Not Connected</b></TD></TR>"
                          "<TR valign = middle>"
                          "<TD align = right  bgcolor='#FFFF00'></TD>"
                          "<TD align = left><b>Connected and Not Assigned</b></TD></TR>"
                          "<TR valign = middle>"
                          "<TD align = right width = '10%'  bgcolor='#00FF00'></TD>"
                          "<TD align = left><b>Connected and Assigned</b></TD></TR>"
                          "<TR valign = middle>"
                          "<TD align = right width = '10%'  bgcolor='#00FFFF'></TD>"
                          "<TD align = left><b>LX-740 Master IP Mismatch</b></TD></TR>"
                          "<TR valign = middle>"
                          "<TD colspan = 2 align = left><small><b>Any IP Addresses highlighted red are in conflict. "
                          "Use LX-740 <br>Web server to correct. See LX-740 Users Guide for details.</b></small></TD>"
                          "</TR>"
                          "</table>"
                          "</html>");
}

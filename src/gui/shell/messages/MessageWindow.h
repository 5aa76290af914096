#pragma once

#include "gui/kit/TouchControl.h"
#include "gui/shell/messages/MessageSeverity.h"

#include <QFont>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

class QGroupBox;
class QLabel;
class QProgressBar;
class TouchButton;

// The modal message pane: a severity tag, a title with a Close button, the message, and optionally a second row
// with up to three answer buttons or a busy bar. The severity chooses the set-up; the answer pressed is reported
// by signalMessageWindowButtonClick. A connection to that signal belongs to the message shown when it was made: it
// hears one answer to that message. The window drops every connection when the message is answered, replaced or
// taken down without an answer, so a question nobody answered never acts on a later message's answer. A message
// taken down or replaced without an answer reports signalMessageWithdrawn first, so that an asker waiting on it can
// stop waiting; connections to it belong to the message in the same way. bindAnswer makes both connections at
// once, so that an asker cannot forget what its message's withdrawal does.
class MessageWindow : public TouchControl {
    Q_OBJECT

public:
    explicit MessageWindow(QWidget* parent);

    // The most recently built message window, the one the static show uses.
    static MessageWindow* _instance;

    void createControls() override;
    void doLayout() override;
    void onHide() override;

    virtual void display(QString message, QString title, MessageSeverity severity, bool showCloseButton);
    virtual void display(QString message, QString title, MessageSeverity severity, QString secondMessage,
                         QString staticText, bool showCloseButton);
    // These rename the answer buttons that the severity shows; they show none themselves.
    virtual void setActionButtonText(QString text);
    virtual void setLeftButtonText(QString text);
    virtual void setMidButtonText(QString text);
    // Until the next reset.
    virtual void setCloseButtonToActionLook(QString text);
    virtual void show();
    // Empty texts leave the label as it is.
    virtual void replaceTitleLabel(QString text);
    virtual void replaceFirstMessageLabel(QString text);
    virtual void setOwnerProperty(QString owner);

    // Puts the message into the latest window with the severity's set-up; unlike display it always writes both
    // texts, after the set-up, so a legend is replaced by the message.
    static void show(QString message, QString title, MessageSeverity severity);

    using Answer = std::function<void(eMessageWindowButton)>;
    // Binds the message shown now to `context`: `answer` hears its one answer. Taken down or replaced without an
    // answer, `withdrawn` runs instead, or, when there is none, `answer` hears the answer an unanswered message of
    // its severity stands for (unansweredAs); that run may not put up a message, as the window is between two.
    void bindAnswer(QObject* context, Answer answer, std::function<void()> withdrawn = {});
    // A question of Yes and No counts as No; anything else as Close.
    static eMessageWindowButton unansweredAs(MessageSeverity severity);
    // Grows with every message put up: an asker tells its own message by it.
    quint64 messageNumber() const { return m_iMessage; }

    void setupWindowForDisplay(MessageSeverity severity);
    void setToDefaults();
    void showSecondMessageLabel(bool show, QString message, QString staticText);

    QString ownerProperty() const { return m_sOwner; }
    MessageSeverity severity() const { return m_eSeverity; }
    // Index 0 is the right-hand button, 1 the middle, 2 the left.
    QList<TouchButton*>& buttons() { return m_buttons; }
    TouchButton* closeButton() const { return m_closeButton; }
    QLabel* titleLabel() const { return m_titleLabel; }
    QLabel* severityLabel() const { return m_severityLabel; }
    QLabel* firstMessageLabel() const { return m_firstMessageLabel; }
    QLabel* secondMessageLabel() const { return m_secondMessageLabel; }
    QProgressBar* busyBar() const { return m_busyBar; }

    static QString getLegendDisplay(bool withMapping);
    static QString getAuxColorDisplay();
    static QString getRemotePanelStatusDisplay();

signals:
    void signalMessageWindowButtonClick(eMessageWindowButton button);
    // Its receivers must not put up a message: the window is between two.
    void signalMessageWithdrawn();

public slots:
    void onCloseButtonClick(bool emitClose);

protected slots:
    void onMessageButtonClick(bool);
    void updateSecondMessageLabel(QVariant value);
    void updateFirstMessageLabel(QVariant value);
    void updateStaticMessage(QVariant value);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void prepareDisplay(const QString& message, const QString& title, MessageSeverity severity, bool showCloseButton);
    void finishDisplay();
    void showAnswerButton(int index, const char* text);
    // A new message replaces the one the current connections wait on.
    void beginMessage();
    void dropAnswerReceivers();

    int m_iLeft = 0;
    int m_iTop = 0;
    int m_iBaseWidth = 502;
    int m_iBaseHeight = 202;
    int m_iButtonSide = 60;
    int m_iTitleHeight = 60;
    QFont m_messageFont;
    QFont m_boldFont;
    QLabel* m_titleLabel = nullptr;
    QLabel* m_severityLabel = nullptr;
    QLabel* m_firstMessageLabel = nullptr;
    QLabel* m_secondMessageLabel = nullptr;
    bool m_bSecondRowShown = false;
    QString m_sStaticPrefix;
    QGroupBox* m_background = nullptr;
    TouchButton* m_closeButton = nullptr;
    QString m_sOwner;
    QList<TouchButton*> m_buttons;
    QProgressBar* m_busyBar = nullptr;
    MessageSeverity m_eSeverity = eSeverityNote;
    // Counts the messages put up; m_iAnswered is the one whose answer is being given, which the window's own
    // closing before the answer must not take as a message taken down unanswered.
    quint64 m_iMessage = 1;
    quint64 m_iAnswered = 0;
    // The layout places the window from its stored place, which it then moves: a resize that only delivers the
    // layout's own size must not lay the window out a second time.
    bool m_bInLayout = false;
    QSize m_laidOutSize;
};

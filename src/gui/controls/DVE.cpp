/*
 * Shows a card with two channel buttons, or only a status label while the card is unavailable. A
 * touch unchecks the other button and sends out the slot and channel, while setChannelChecked lets
 * other code set the choice. Channels are 1 and 2 within the card throughout, whatever number a
 * button displays. Availability is only stored by setCardAvailable; render then shows or hides the
 * parts.
 */
#include "gui/controls/DVE.h"

#include "foundation/TextUtilities.h"
#include "gui/controls/CardPainter.h"
#include "gui/kit/AppSettings.h"
#include "gui/kit/Colors.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/TouchButton.h"

#include <QLabel>
#include <QPainter>

// The slot is stored before createControls runs, which chooses the button texts by it.
DVE::DVE(QWidget* parent, int slot) : FrameCard(parent), m_iSlot(slot) {
    setToolTip(QStringLiteral("DVE%1").arg(slot));
    createControls();
}

void DVE::createControls() {
    // Must be created first, because makeCaption takes its font. All controls are children of the
    // card, so Qt deletes them with it.
    m_pBottomLabel = CardPainter::createStatusLabel(this);

    const QFont buttonFont = AppSettings::fontValue(QStringLiteral("TestPatterns/ButtonFont"));
    auto makeButton = [&](int channel) {
        auto* button = new TouchButton(this);
        button->setTag(channel);
        button->setValue(channel);
        button->setBackColor(Colors::mutualExclusiveButtonColor);
        button->setTextColor(Colors::black);
        button->setCheckable(true);
        button->setDrawOuterBorderLines(false);
        button->titleBar()->setFont(buttonFont);
        button->titleBar()->setWordWrap(false);
        connect(button, &TouchButton::clicked, this, &DVE::onChannelButtonClicked);
        return button;
    };
    auto makeCaption = [&]() {
        auto* caption = new TitleBar(this);
        caption->setNoBackground(true);
        caption->setFont(m_pBottomLabel->font());
        caption->setTextColor(QColor(QStringLiteral("white")));
        return caption;
    };
    m_pChannel1 = makeButton(1);
    m_pChannel2 = makeButton(2);
    m_pCaption1 = makeCaption();
    m_pCaption2 = makeCaption();

    // Slot 9 holds channels 1 and 2 of the frame, slot 10 channels 3 and 4.
    int first = 0;
    // In any other slot first stays 0 and no text is set here; a button then gets its text from
    // setChannelName.
    if (m_iSlot == 9)
        first = 1;
    else if (m_iSlot == 10)
        first = 3;
    if (first != 0) {
        m_pChannel1->setText(QString::number(first));
        m_pChannel2->setText(QString::number(first + 1));
        m_pCaption1->setText(QStringLiteral("Channel\n%1").arg(first));
        m_pCaption2->setText(QStringLiteral("Channel\n%1").arg(first + 1));
    }
}

// The rows hang from the bottom edge, while the square buttons grow with the width. With width 100
// and client height 601, bottom is 600 and side 95: the buttons start at y 250 and 450, the
// captions span 200 to 239 and 400 to 439, and the label 550 to 589. Up to width 105 the lower
// button ends above the label.
void DVE::doLayout() {
    const int w = width();
    const int bottom = clientRect().height() - 1;
    const int side = w - 5;
    m_pChannel1->setGeometry(2, bottom - 350, side, side);
    m_pChannel2->setGeometry(2, bottom - 150, side, side);
    // Reads the button's position, so the buttons must be placed first. A QRect made from two
    // points includes both, so x from 2 to w - 4 is exactly as wide as a button.
    m_pCaption1->setGeometry(QRect(QPoint(2, m_pChannel1->y() - 50), QPoint(w - 4, m_pChannel1->y() - 11)));
    m_pCaption2->setGeometry(QRect(QPoint(2, m_pChannel2->y() - 50), QPoint(w - 4, m_pChannel2->y() - 11)));
    m_pBottomLabel->setGeometry(QRect(QPoint(2, bottom - 50), QPoint(w - 4, bottom - 11)));
}

void DVE::render(QPainter& painter, QRect rect) {
    if (!m_noBackground)
        painter.fillRect(rect, Colors::gray);
    m_pBottomLabel->setVisible(!m_bAvailable);
    for (QWidget* part : {static_cast<QWidget*>(m_pChannel1), static_cast<QWidget*>(m_pChannel2),
                          static_cast<QWidget*>(m_pCaption1), static_cast<QWidget*>(m_pCaption2)})
        part->setVisible(m_bAvailable);
    // An unavailable card keeps no selection, so none reappears when it becomes available again.
    // The channel names are kept.
    if (!m_bAvailable)
        setAllChannelSelectionsOff();
}

void DVE::setCardAvailable(bool available) {
    if (available == m_bAvailable)
        return;
    m_bAvailable = available;
    update();
}

void DVE::onChannelButtonClicked(bool) {
    // Is null when the slot is called directly and not through a button's signal.
    auto* button = qobject_cast<TouchButton*>(sender());
    if (!button)
        return;
    if (button->value().toInt() == 1)
        m_pChannel2->setChecked(false, true);
    else
        m_pChannel1->setChecked(false, true);
    // Sent after the other button is unchecked, so receivers see the new state. Touching the
    // button labelled 4 in slot 10 sends 10 and 2.
    emit onChannelClicked(m_iSlot, button->tag().toInt());
}

// A channel other than 1 or 2 leaves both buttons unchecked.
void DVE::setChannelChecked(int channel) {
    setAllChannelSelectionsOff();
    if (TouchButton* button = channelButton(channel))
        button->setChecked(true, true);
}

void DVE::clearChannelBtnCheckState(int channel) {
    if (TouchButton* button = channelButton(channel))
        button->setChecked(false, true);
}

void DVE::setAllChannelSelectionsOff() {
    m_pChannel1->setChecked(false, true);
    m_pChannel2->setChecked(false, true);
}

// Keeps the name as given and shows a wrapped form on the button, so getChannelName returns the
// unwrapped text. Other channels are ignored before the name is stored.
void DVE::setChannelName(int channel, QString name) {
    TouchButton* button = channelButton(channel);
    if (!button)
        return;
    (channel == 1 ? m_sChannel1Name : m_sChannel2Name) = name;
    button->setText(createWrappedTextFromEightCharString(name));
}

QString DVE::getChannelName(int channel) {
    if (channel == 1)
        return m_sChannel1Name;
    if (channel == 2)
        return m_sChannel2Name;
    return QString();
}

void DVE::onChannelNameChange(int iInstance, QString oNewName) {
    setChannelName(iInstance, oNewName);
}

TouchButton* DVE::channelButton(int channel) const {
    if (channel == 1)
        return m_pChannel1;
    if (channel == 2)
        return m_pChannel2;
    return nullptr;
}

TitleBar* DVE::channelCaption(int channel) const {
    if (channel == 1)
        return m_pCaption1;
    if (channel == 2)
        return m_pCaption2;
    return nullptr;
}

// Left empty so that a press beside the buttons ends here: FrameCard's handling does not run, and
// Qt does not pass the press on to the parent.
void DVE::mousePressEvent(QMouseEvent*) {}

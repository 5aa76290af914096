/*
 * Keeps one slot's picture and title in step with what the GUI cache reports.
 * doSlotCardStatusChanged reads the card's type and state, lets the method for that state update
 * the picture, then sets the title. m_pCurrentCard points either to a picture the slot created or
 * to the permanent placeholder, and it is the placeholder that must survive each exchange. The
 * slot number has to be set before the first status change, since both the cache queries and the
 * new pictures use it.
 */
#include "gui/controls/FrameSlot.h"

#include "foundation/CtrlBusElement.h"
#include "foundation/SBCDataInterface.h"
#include "gui/controls/DVE.h"
#include "gui/controls/MEC.h"
#include "gui/controls/MVR.h"
#include "gui/controls/NIC.h"
#include "gui/controls/Stub.h"
#include "gui/controls/UIC.h"
#include "gui/kit/AppSettings.h"
#include "gui/kit/Colors.h"
#include "gui/kit/Utils.h"

#include <QLabel>
#include <QPainter>

namespace {

// One row of the title table: the kind of card, its caption and the strip's two colours.
struct SlotTitle {
    int type;
    const char* title;
    QColor back;
    QColor text;
};

// Type 3 is decided apart: its title depends on the configuration.
constexpr SlotTitle kSlotTitles[] = {
    {MODULE_ME, "M/E", Colors::functionButtonColor, Colors::white},
    {MODULE_NATIVE_INPUT, "NIC", Colors::functionButtonColor, Colors::white},
    {MODULE_UNIVERSAL_INPUT, "UIC", Colors::amber, Colors::black},
    {MODULE_NAC, "NAC", Colors::functionButtonColor, Colors::white},
    {MODULE_MULTIVIEWER, "MVR", QColor(204, 153, 255), Colors::black},
    {MODULE_DVE, "DVE", Colors::plum, Colors::white},
};

} // namespace

FrameSlot::FrameSlot(QWidget* parent, QObject* receiver, const char* slot)
    : TouchControl(parent), m_pReceiver(receiver), m_receiverSlot(slot), m_titleBackColor(Colors::gray) {
    setNoBackground(false);
    createControls();
}

FrameSlot::~FrameSlot() {
    // The children are deleted here by hand; each leaves its parent's child list as it goes, so Qt
    // does not delete it again. The test keeps the placeholder from being deleted twice when it is
    // the current card.
    delete m_pTopLabel;
    delete m_pTitleLabel;
    if (m_pCurrentCard != m_pPlaceholder)
        delete m_pCurrentCard;
    delete m_pPlaceholder;
}

void FrameSlot::createControls() {
    m_pTitleLabel = new QLabel(this);
    m_pTitleLabel->setAutoFillBackground(true);
    m_pTitleLabel->setAlignment(Qt::AlignCenter);
    Utils::setWidgetBackColor(m_pTitleLabel, Colors::functionButtonColor);
    Utils::setWidgetTextColor(m_pTitleLabel, Colors::white);

    m_pTopLabel = new QLabel(this);
    m_pTopLabel->setAutoFillBackground(true);
    m_pTopLabel->setAlignment(Qt::AlignCenter);
    m_pTopLabel->setFont(AppSettings::resizedFont(m_pTopLabel->font(), 1));
    Utils::setWidgetBackColor(m_pTopLabel, Colors::black);
    Utils::setWidgetTextColor(m_pTopLabel, Colors::white);

    // The placeholder is the first current card, so the status methods have a picture to work on
    // before a real one exists.
    m_pPlaceholder = new Stub(this);
    m_pCurrentCard = m_pPlaceholder;
}

void FrameSlot::doLayout() {
    if (!m_pTopLabel)
        return;
    const QRect client = clientRect();
    const int h = client.height();
    const int w = client.width();
    m_pTopLabel->setGeometry(QRect(QPoint(1, 0), QPoint(w, 15)));
    m_pTitleLabel->setGeometry(QRect(QPoint(1, h - 16), QPoint(w, h - 1)));
    if (m_pCurrentCard)
        m_pCurrentCard->setGeometry(QRect(QPoint(1, 16), QPoint(w, h - 17)));
}

void FrameSlot::render(QPainter& painter, QRect rect) {
    painter.setPen(Colors::black);
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
}

void FrameSlot::doSlotCardStatusChanged() {
    ISBCDataInterface* data = GetDUZData();
    // Without the cache the slot is treated as empty: no type, and state 0.
    const ModuleType type = data ? data->getCardType(m_slotNumber) : MODULE_NONE;
    const int state = data ? data->getFrontCardState(m_slotNumber, type) : 0;
    // Only state 2 can exchange the picture; states 0, 1, 3 and 4 mark the one already there as
    // unavailable, and another value leaves it alone.
    switch (state) {
    case 0:
        doCardNotInstalled();
        break;
    case 1:
        doCardLoading();
        break;
    case 2:
        doCardReady(type);
        break;
    case 3:
        doCardError();
        break;
    case 4:
        doCardDisabled();
        break;
    default:
        break;
    }
    // Comes after the state's method, which may have blanked the strip: a type with a title gets
    // its text and colours again, and one without leaves the strip as it is.
    setTitleForType(type);
}

void FrameSlot::setAllSelected(bool) {}

void FrameSlot::doCardReady(ModuleType type) {
    // The picture is built again only when the kind of card changes. The exchange comes first
    // because setSlotCardAvailable acts on the current card.
    if (getModuleType() != type)
        setCard(createCardForType(type));
    setSlotCardAvailable(true);
}

void FrameSlot::doCardDisabled() {
    setSlotCardAvailable(false);
    m_pCurrentCard->setBottomLabelText(QStringLiteral("Card\nDisabled"));
}

void FrameSlot::doCardError() {
    setSlotCardAvailable(false);
    m_pCurrentCard->setBottomLabelText(QStringLiteral("Card\nError"));
}

void FrameSlot::doCardLoading() {
    setSlotCardAvailable(false);
    m_pCurrentCard->setBottomLabelText(QStringLiteral("Card\nLoading"));
}

void FrameSlot::doCardNotInstalled() {
    setSlotCardAvailable(false);
    m_pCurrentCard->setBottomLabelText(QStringLiteral("Not\nInstalled"));
}

// Returns a new picture for the caller to hand to setCard, except for MODULE_NONE, which gives the
// shared placeholder. An unknown type gives null, which setCard also turns into the placeholder.
FrameCard* FrameSlot::createCardForType(ModuleType type) {
    switch (type) {
    case MODULE_ME:
        return new MEC(this, true);
    case MODULE_NATIVE_INPUT:
    case MODULE_NAC:
        return new NIC(this, m_slotNumber);
    case MODULE_UNIVERSAL_INPUT:
    case MODULE_UNIVERSAL_OUTPUT:
        return new UIC(this, m_slotNumber);
    case MODULE_MULTIVIEWER:
        return new MVR(this, m_slotNumber);
    case MODULE_DVE:
        return new DVE(this, m_slotNumber);
    case MODULE_NONE:
        return m_pPlaceholder;
    default:
        return nullptr;
    }
}

void FrameSlot::setTitleForType(ModuleType type) {
    QString title;
    QColor back;
    QColor text;
    if (type == MODULE_UNIVERSAL_OUTPUT) {
        const bool dalvex = IsDalvex();
        title = dalvex ? QStringLiteral("SOC") : QStringLiteral("UOC");
        back = dalvex ? Colors::lightBlue : Colors::amber;
        text = Colors::black;
    } else {
        const SlotTitle* row = nullptr;
        for (const SlotTitle& candidate : kSlotTitles) {
            if (candidate.type == type)
                row = &candidate;
        }
        // An unknown type keeps the previous title and colours.
        if (!row)
            return;
        title = QString::fromLatin1(row->title);
        back = row->back;
        text = row->text;
    }
    m_pTitleLabel->setText(title);
    // Remembered so that setSlotCardAvailable can put the text back after blanking it.
    m_sTitleText = title;
    setTitleBackColor(back);
    setTitleTextColor(text);
}

void FrameSlot::setSlotCardAvailable(bool available) {
    m_pCurrentCard->setCardAvailable(available);
    if (available) {
        Utils::setWidgetBackColor(m_pTitleLabel, m_titleBackColor);
        m_pTitleLabel->setText(m_sTitleText);
    } else {
        // Painted directly rather than with setTitleBackColor, which would overwrite the
        // remembered colour that the available branch restores.
        Utils::setWidgetBackColor(m_pTitleLabel, Colors::gray);
        m_pTitleLabel->setText(QString());
    }
    m_bCardAvailable = available;
}

// Takes ownership of the card and deletes the picture it replaces, so the argument must be a new
// picture, the placeholder or null.
void FrameSlot::setCard(FrameCard* card) {
    if (m_pCurrentCard) {
        m_pCurrentCard->hide();
        if (m_pCurrentCard != m_pPlaceholder) {
            // The receiver is held by a QPointer and turns null if it is destroyed first. The slot
            // is known only as text at run time, hence the string form of connect and disconnect.
            if (m_pReceiver && !m_receiverSlot.isEmpty())
                disconnect(m_pCurrentCard, SIGNAL(onNewConnectorClicked(int)), m_pReceiver, m_receiverSlot.constData());
            m_pCurrentCard->setParent(nullptr);
            delete m_pCurrentCard;
            m_pCurrentCard = nullptr;
        }
    }
    // Without a card the placeholder stands in, hidden.
    if (!card) {
        m_pCurrentCard = m_pPlaceholder;
        return;
    }
    m_pCurrentCard = card;
    card->setParent(this);
    card->show();
    // The slot's own size has not changed, so the new picture has to be placed explicitly.
    doLayout();
    // The placeholder has no connectors, and is never disconnected.
    if (card != m_pPlaceholder && m_pReceiver && !m_receiverSlot.isEmpty())
        connect(card, SIGNAL(onNewConnectorClicked(int)), m_pReceiver, m_receiverSlot.constData());
}

// The kind of the picture on show, which can differ from getCardType, the kind the cache reports,
// until the card is ready.
ModuleType FrameSlot::getModuleType() {
    return m_pCurrentCard ? m_pCurrentCard->getModuleType() : MODULE_NONE;
}

ModuleType FrameSlot::getCardType() {
    ISBCDataInterface* data = GetDUZData();
    return data ? data->getCardType(m_slotNumber) : MODULE_NONE;
}

void FrameSlot::setTitleTextColor(QColor colour) {
    Utils::setWidgetTextColor(m_pTitleLabel, colour);
}

// Also remembers the colour for when an unavailable card becomes available again.
void FrameSlot::setTitleBackColor(QColor colour) {
    Utils::setWidgetBackColor(m_pTitleLabel, colour);
    m_titleBackColor = colour;
}

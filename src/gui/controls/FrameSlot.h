#pragma once

#include "foundation/FrameEnums.h"
#include "gui/kit/TouchControl.h"

#include <QByteArray>
#include <QColor>
#include <QPointer>
#include <QString>

class FrameCard;
class QLabel;
class Stub;

// One slot of the switcher frame as the setup screens draw it: a caption strip at the top, the picture of the card
// in the slot, and a title strip at the bottom naming the kind of card in its colour. The slot follows the GUI
// cache's view of its card and forwards the picture's connector touches to a receiver given at construction.
class FrameSlot : public TouchControl {
    Q_OBJECT

public:
    // `slot` is a slot signature as SLOT() writes it, for example "1onNewConnectorClicked(int)"; either may be null.
    FrameSlot(QWidget* parent, QObject* receiver, const char* slot);
    ~FrameSlot() override;

    void createControls() override;
    void doLayout() override;
    void render(QPainter& painter, QRect rect) override;
    virtual void doSlotCardStatusChanged();
    virtual void setAllSelected(bool selected);

    void setCard(FrameCard* card);
    FrameCard* createCardForType(ModuleType type);
    void setTitleForType(ModuleType type);
    void setSlotCardAvailable(bool available);
    void doCardReady(ModuleType type);
    void doCardDisabled();
    void doCardError();
    void doCardLoading();
    void doCardNotInstalled();

    ModuleType getModuleType();
    ModuleType getCardType();
    void setTitleTextColor(QColor colour);
    void setTitleBackColor(QColor colour);

    // What the screens write and read directly.
    SlotNumber slotNumber() const { return m_slotNumber; }
    void setSlotNumber(int slot) { m_slotNumber = static_cast<SlotNumber>(slot); }
    QLabel* topLabel() const { return m_pTopLabel; }
    QLabel* titleLabel() const { return m_pTitleLabel; }
    QString titleText() const { return m_sTitleText; }
    QColor titleBackColor() const { return m_titleBackColor; }
    FrameCard* currentCard() const { return m_pCurrentCard; }
    Stub* placeholder() const { return m_pPlaceholder; }
    bool cardAvailable() const { return m_bCardAvailable; }

private:
    QPointer<QObject> m_pReceiver;
    QByteArray m_receiverSlot;
    SlotNumber m_slotNumber = static_cast<SlotNumber>(-1);
    QLabel* m_pTopLabel = nullptr;
    QLabel* m_pTitleLabel = nullptr;
    QString m_sTitleText;
    QColor m_titleBackColor;
    bool m_bCardAvailable = false;
    Stub* m_pPlaceholder = nullptr;
    FrameCard* m_pCurrentCard = nullptr;
};

/*
 * Declares a card widget that owns two checkable buttons, their captions and a status label, and
 * reports a touched button by signal.
 */
#pragma once

#include "gui/controls/FrameCard.h"

#include <QString>

class TitleBar;
class TouchButton;

// The DVE card's picture: one button per DVE channel, with its caption above it; touching one chooses that
// channel of the card.
class DVE : public FrameCard {
    Q_OBJECT

public:
    DVE(QWidget* parent, int slot);

    void setCardAvailable(bool available) override;
    bool cardAvailable() const { return m_bAvailable; }
    int getConnectorCount() override { return 0; }
    ModuleType getModuleType() override { return MODULE_DVE; }
    QLabel* getBottomLabel() override { return m_pBottomLabel; }

    void createControls() override;
    void doLayout() override;
    void render(QPainter& painter, QRect rect) override;

    // Here and in the methods below, channel is 1 or 2 within the card, not the number shown on
    // the button.
    void setChannelChecked(int channel);
    void clearChannelBtnCheckState(int channel);
    void setAllChannelSelectionsOff();
    void setChannelName(int channel, QString name);
    QString getChannelName(int channel);

    TouchButton* channelButton(int channel) const;
    TitleBar* channelCaption(int channel) const;

public slots:
    // Here iInstance is the channel, 1 or 2.
    void onChannelNameChange(int iInstance, QString oNewName);

signals:
    // Here iInstance is the card's slot, unlike in onChannelNameChange.
    void onChannelClicked(int iInstance, int iChannel);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private slots:
    void onChannelButtonClicked(bool checked);

private:
    int m_iSlot;
    // Starts false, so the status label shows until setCardAvailable(true).
    bool m_bAvailable = false;
    TouchButton* m_pChannel1 = nullptr;
    TouchButton* m_pChannel2 = nullptr;
    TitleBar* m_pCaption1 = nullptr;
    TitleBar* m_pCaption2 = nullptr;
    QLabel* m_pBottomLabel = nullptr;
    // Empty until setChannelName is called, even if the button already shows a number.
    QString m_sChannel1Name;
    QString m_sChannel2Name;
};

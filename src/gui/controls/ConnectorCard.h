#pragma once

#include "gui/controls/FrameCard.h"

#include <QList>
#include <QString>

class QLabel;

// What the card pictures with connectors share: a card face with its connectors in one column from the top, a
// status label near the bottom that shows while the card is not available, and a touch on a connector reported
// with its number (1 for the top one).
class ConnectorCard : public FrameCard {
    Q_OBJECT

public:
    // The kinds of input and output connector: BNC (SDI), HD15 and DVI.
    enum ConnectorKind { Bnc = 1, Hd15 = 2, Dvi = 3 };
    struct Connector {
        ConnectorKind kind;
        QString label;
    };
    // The two channels of a universal input or output card, each with its DVI, VGA and SDI connector.
    static QList<Connector> twoChannelConnectors();

    void setCardAvailable(bool available) override;
    bool cardAvailable() const { return m_bAvailable; }
    int getConnectorCount() override;
    void setConnectorState(int connector, FrameCard::ConnectorState state) override;
    FrameCard::ConnectorState getConnectorState(int connector) override;
    ModuleType getModuleType() override { return m_eModuleType; }
    QLabel* getBottomLabel() override { return m_pBottomLabel; }

    void createControls() override;
    void doLayout() override;
    void render(QPainter& painter, QRect rect) override;

    int slotNumber() const { return m_iSlot; }
    // Where connector i (from 0) is drawn and touched.
    QRect connectorRect(int i) const;

protected:
    ConnectorCard(QWidget* parent, int slot, ModuleType type, QList<Connector> connectors, bool touchable);
    void mousePressEvent(QMouseEvent* event) override;

private:
    int m_iSlot;
    ModuleType m_eModuleType;
    QList<Connector> m_connectors;
    QList<FrameCard::ConnectorState> m_states;
    bool m_bTouchable;
    bool m_bAvailable = false;
    QLabel* m_pBottomLabel = nullptr;
};

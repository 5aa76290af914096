#pragma once

#include "gui/controls/FrameCard.h"

#include <QList>
#include <QString>

class QLabel;

// What the card pictures with connectors share: a card face with its connectors in one column from the top, each
// in the colour of its state (white until a page sets one), a status label near the bottom that shows while the
// card is not available, and a touch on a connector reported with its index (0 for the top one). The connectors
// fall into equal groups (the channels of a two-channel card); a page highlights one connector per group and one
// group, or both groups at once (the outputs of a widescreen).
class ConnectorCard : public FrameCard {
    Q_OBJECT

public:
    // The kinds of input and output connector: BNC (SDI), HD15 and DVI.
    enum ConnectorKind { Bnc = 1, Hd15 = 2, Dvi = 3 };
    struct Connector {
        ConnectorKind kind;
        QString label;
    };
    // The two channels of a universal input or output card, the second the mirror of the first: HD15, DVI, SDI
    // of channel 1, then SDI, DVI, HD15 of channel 2.
    static QList<Connector> twoChannelConnectors();

    void setSelectedInput(int position, int group) override;
    int selectedInput(int group) override;
    bool isGroupSelected(int group) override;
    void setGroupSelected(int group, bool selected) override;
    int selectedGroup() override;
    void setSelectedGroup(int group, bool* changed) override;
    void setSelectAllGroups(bool selected) override;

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
    ConnectorCard(QWidget* parent, int slot, ModuleType type, QList<Connector> connectors, bool touchable,
                  int groups = 1);
    void mousePressEvent(QMouseEvent* event) override;

private:
    int m_iSlot;
    ModuleType m_eModuleType;
    QList<Connector> m_connectors;
    QList<FrameCard::ConnectorState> m_states;
    bool m_bTouchable;
    bool m_bAvailable = false;
    QLabel* m_pBottomLabel = nullptr;
    int m_iGroups;
    // The highlighted position inside each group (-1 none) and the highlighted group (-1 none).
    int m_selectedInputs[2] = {-1, -1};
    int m_iSelectedGroup = -1;
    bool m_bAllGroups = false;
};

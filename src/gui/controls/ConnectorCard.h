#pragma once

#include "gui/controls/FrameCard.h"

#include <QList>
#include <QPixmap>
#include <QString>
#include <QStringList>

class QLabel;

// What the input and output card drawings share: connectors in one column from the top, each drawn with the
// picture of its kind in the colour of its state (white until a page sets one), its label under it, a status label
// that shows while the card is not available, and a press reported as the index of its row (0 for the top one).
// The connectors fall into equal groups (the channels of a two-channel card); a page highlights one connector per
// group and one group, or both groups at once (the outputs of a widescreen). Each drawing places its pictures and
// rows itself.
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
    void setSelectAll(bool selected) override;
    bool selectAll() const { return m_bSelectAll; }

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
    int connectorCount() const { return static_cast<int>(m_connectors.size()); }
    QString connectorLabel(int connector) const;
    // Where connector i (from 0) is drawn (its picture); empty for an index out of range or a connector not drawn.
    virtual QRect connectorRect(int i) const = 0;

protected:
    ConnectorCard(QWidget* parent, int slot, ModuleType type, QList<Connector> connectors, bool touchable,
                  int groups = 1);
    void mousePressEvent(QMouseEvent* event) override;
    // The connector a press at y answers: y divided by the height of one of `rows` rows (the index is checked by
    // the caller).
    int rowAt(int y, int rows) const;
    // The drawn picture of a connector in its state (empty until the first layout).
    const QPixmap& picture(int connector) const;
    const QPixmap& picture(ConnectorKind kind, int state) const;
    // Draws the selection frames; the pictures and labels are drawn before.
    virtual void paintFrames(QPainter& painter, QRect inner) = 0;
    virtual int connectorAt(QPoint at) const = 0;
    void setLabel(int connector, const QString& label);
    ConnectorKind kindOf(int connector) const { return m_connectors.at(connector).kind; }
    // Whether labels are drawn under the pictures.
    bool m_bDrawLabels = true;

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
    bool m_bSelectAll = false;
    // Source pictures at full size and the drawn ones scaled to the width, by kind (BNC, HD-15, DVI) and state.
    QPixmap m_source[3][5];
    QPixmap m_drawn[3][5];
};

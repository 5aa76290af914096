#pragma once

#include "gui/controls/FrameCard.h"

#include <QPixmap>
#include <QRect>
#include <QString>
#include <QVector>

class QLabel;
class QMouseEvent;

// The M/E card's rear panel: two columns of nine BNC sockets. Left: the program, preview and clean outputs of the
// three banks; right: program again (the two program sockets act as one), the external DSK cut and fill inputs and
// the six aux outputs. The connector index is the position in that order (left column first).
class MEC : public FrameCard {
    Q_OBJECT

public:
    struct Output {
        FrameCard::ConnectorState state;
        QString label;
    };
    static constexpr int kConnectors = 18;
    static constexpr int kRows = 9;
    static constexpr int kFirstAux = 12;

    // `usable` true starts every connector white but the DSK inputs (grey); false the other way round.
    MEC(QWidget* parent, bool usable);
    ~MEC() override;

    void render(QPainter& painter, QRect rect) override;
    void createControls() override;
    void doLayout() override;
    void setSelectedInput(int index, int group) override;
    int selectedInput(int) override { return m_iSelected; }
    void setSelectAll(bool selected) override;
    void setCardAvailable(bool available) override;
    int getConnectorCount() override { return kConnectors; }
    void setConnectorState(int connector, FrameCard::ConnectorState state) override;
    FrameCard::ConnectorState getConnectorState(int connector) override;
    ModuleType getModuleType() override { return MODULE_ME; }
    QLabel* getBottomLabel() override { return m_pStatusLabel; }

    // Only the six aux outputs usable (true), or back to the starting colours (false).
    void setAuxOnlyDisplayed(bool auxOnly);
    // The aux outputs usable or not; the other connectors keep their states.
    void setAuxIsDisplayed(bool displayed);

    bool cardAvailable() const { return m_bAvailable; }
    bool selectAll() const { return m_bSelectAll; }
    QString connectorLabel(int connector) const;
    // Where connector i is drawn (its picture), for touches; an empty rectangle for an index out of range.
    QRect connectorRect(int connector) const;
    // The selection frames the drawing shows: connector indexes framed on their own, and whether the program row
    // has its full-width frame.
    QVector<int> framedConnectors() const;
    bool programRowFramed() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void setStartingStates();

    QVector<Output> m_outputs;
    int m_iSelected = -1;
    bool m_bAvailable = false;
    bool m_bSelectAll = false;
    bool m_bUsable;
    bool m_bAuxIsDisplayed = true;
    bool m_bAuxOnly = false;
    QPixmap m_sourceBnc[5];
    QPixmap m_bnc[5];
    QLabel* m_pStatusLabel = nullptr;
};

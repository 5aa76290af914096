#pragma once

#include "gui/controls/ConnectorCard.h"

// A native card's drawing (native inputs, or the aux outputs of a NAC card): eight BNC sockets labelled 1 to 8.
class NIC : public ConnectorCard {
    Q_OBJECT

public:
    struct Input {
        FrameCard::ConnectorState state;
        QString label;
    };
    static constexpr int kConnectors = 8;

    NIC(QWidget* parent, int slot);

    // A list of one label per connector relabels them all; any other list changes nothing.
    void setBNCLabels(const QStringList& labels);
    QRect connectorRect(int i) const override;

protected:
    void paintFrames(QPainter& painter, QRect inner) override;
    int connectorAt(QPoint at) const override;

private:
    int rowHeight() const;
};

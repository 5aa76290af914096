#pragma once

#include "gui/controls/ConnectorCard.h"

// One output channel of a universal output card: its HD-15, DVI and SDI BNC connectors, unlabelled, without
// selection frames or presses. The connectors keep the card's numbering: channel 0 draws 0 to 2 (HD-15, DVI, SDI),
// channel 1 draws 3 to 5 (SDI, DVI, HD-15).
class UCOutput : public ConnectorCard {
    Q_OBJECT

public:
    struct Input {
        FrameCard::ConnectorState state;
        QString label;
    };

    UCOutput(QWidget* parent, int channel);

    int channel() const { return slotNumber(); }
    QRect connectorRect(int i) const override;
    void setCardAvailable(bool available) override;

    // Nothing to select on a channel drawing.
    void setSelectedInput(int position, int group) override { FrameCard::setSelectedInput(position, group); }
    int selectedInput(int group) override { return FrameCard::selectedInput(group); }
    bool isGroupSelected(int group) override { return FrameCard::isGroupSelected(group); }
    void setGroupSelected(int group, bool selected) override { FrameCard::setGroupSelected(group, selected); }
    int selectedGroup() override { return FrameCard::selectedGroup(); }
    void setSelectedGroup(int group, bool* changed) override { FrameCard::setSelectedGroup(group, changed); }
    void setSelectAllGroups(bool selected) override { FrameCard::setSelectAllGroups(selected); }
    void setSelectAll(bool selected) override { FrameCard::setSelectAll(selected); }

protected:
    void paintFrames(QPainter&, QRect) override {}
    int connectorAt(QPoint) const override { return -1; }
};

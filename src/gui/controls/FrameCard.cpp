/*
 * Supplies neutral defaults for a card picture, so a derived one overrides just what its drawing
 * supports. Selection calls do nothing here, and a connector reads as red.
 */
#include "gui/controls/FrameCard.h"

#include "gui/kit/Colors.h"

#include <QLabel>

FrameCard::FrameCard(QWidget* parent) : TouchControl(parent) {
    setBackColor(Colors::gray);
}

void FrameCard::setSelectedInput(int, int) {}

int FrameCard::selectedInput(int) {
    return -1;
}

bool FrameCard::isGroupSelected(int) {
    return false;
}

void FrameCard::setGroupSelected(int, bool) {}

int FrameCard::selectedGroup() {
    return 0;
}

void FrameCard::setSelectedGroup(int, bool*) {}

void FrameCard::setSelectAllGroups(bool) {}

void FrameCard::setSelectAll(bool) {}

// Goes through the virtual setConnectorState, whose version here does nothing, so a picture has to
// override that one for the colours to change.
void FrameCard::setCardState(FrameCard::ConnectorState state) {
    for (int i = 0; i < getConnectorCount(); ++i)
        setConnectorState(i, state);
}

void FrameCard::setConnectorState(int, FrameCard::ConnectorState) {}

FrameCard::ConnectorState FrameCard::getConnectorState(int) {
    return ConnectorRed;
}

void FrameCard::setBottomLabelText(QString text) {
    // A picture may have no bottom label and return null.
    if (QLabel* label = getBottomLabel())
        label->setText(text);
}

void FrameCard::createControls() {}

void FrameCard::doLayout() {}

void FrameCard::render(QPainter&, QRect) {}

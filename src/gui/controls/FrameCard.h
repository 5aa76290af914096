#pragma once

#include "foundation/FrameEnums.h"
#include "gui/kit/TouchControl.h"

class QLabel;

// The picture of one card in a frame slot. The pictures of the kinds of card derive from it; a picture reports a
// touch of one of its connectors with onNewConnectorClicked.
class FrameCard : public TouchControl {
    Q_OBJECT

public:
    // A connector's colour, which the setup pages give its meaning (signal and mapping on the input pages,
    // usability on the output pages).
    enum ConnectorState {
        ConnectorGreen = 0,
        ConnectorYellow = 1,
        ConnectorRed = 2,
        ConnectorWhite = 3,
        ConnectorGrey = 4
    };
    Q_ENUM(ConnectorState)

    explicit FrameCard(QWidget* parent);

    // Highlights connector `position` of channel `group`; drawings with one group ignore the group.
    virtual void setSelectedInput(int position, int group);
    virtual int selectedInput(int group);
    virtual bool isGroupSelected(int group);
    virtual void setGroupSelected(int group, bool selected);
    virtual int selectedGroup();
    virtual void setSelectedGroup(int group, bool* changed);
    virtual void setSelectAllGroups(bool selected);
    virtual void setSelectAll(bool selected);
    virtual void setCardAvailable(bool available) = 0;
    virtual int getConnectorCount() = 0;
    virtual void setCardState(FrameCard::ConnectorState state);
    virtual void setConnectorState(int connector, FrameCard::ConnectorState state);
    virtual FrameCard::ConnectorState getConnectorState(int connector);
    virtual ModuleType getModuleType() = 0;
    virtual void setBottomLabelText(QString text);
    virtual QLabel* getBottomLabel() = 0;

    void createControls() override;
    void doLayout() override;
    void render(QPainter& painter, QRect rect) override;

signals:
    void onNewConnectorClicked(int iInstance);
};

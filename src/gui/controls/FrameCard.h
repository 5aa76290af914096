#pragma once

#include "foundation/FrameEnums.h"
#include "gui/kit/TouchControl.h"

class QLabel;

// The picture of one card in a frame slot. The pictures of the kinds of card derive from it; a picture reports a
// touch of one of its connectors with onNewConnectorClicked.
class FrameCard : public TouchControl {
    Q_OBJECT

public:
    enum ConnectorState { ConnectorOff = 0, ConnectorIdle = 1, ConnectorNormal = 2, ConnectorSelected = 3 };
    Q_ENUM(ConnectorState)

    explicit FrameCard(QWidget* parent);

    virtual void setSelectedInput(int group, int input);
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

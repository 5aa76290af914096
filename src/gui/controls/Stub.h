#pragma once

#include "gui/controls/FrameCard.h"

// The drawing of a slot without a card drawing of its own: an empty grey panel with the slot's status text.
class Stub : public FrameCard {
    Q_OBJECT

public:
    explicit Stub(QWidget* parent);

    void setCardAvailable(bool) override {}
    int getConnectorCount() override { return 0; }
    ModuleType getModuleType() override { return MODULE_NONE; }
    QLabel* getBottomLabel() override { return m_pBottomLabel; }

    void createControls() override;
    void doLayout() override;
    void render(QPainter& painter, QRect rect) override;

private:
    QLabel* m_pBottomLabel = nullptr;
};

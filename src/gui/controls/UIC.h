#pragma once

#include "gui/controls/ConnectorCard.h"

class QFrame;

// A universal card's drawing (inputs, or the outputs of an output card): two channels of HD-15, DVI and SDI BNC,
// the second the mirror of the first, with a separator between them.
class UIC : public ConnectorCard {
    Q_OBJECT

public:
    struct Input {
        FrameCard::ConnectorState state;
        QString label;
    };
    static constexpr int kConnectors = 6;

    UIC(QWidget* parent, int slot);

    // Clears every label; a list of exactly two names the two SDI connectors (an output card's two outputs).
    void setBNCLabels(const QStringList& labels);
    QRect connectorRect(int i) const override;
    QFrame* separator() const { return m_pSeparator; }

    void createControls() override;
    void doLayout() override;
    void render(QPainter& painter, QRect rect) override;

protected:
    void paintFrames(QPainter& painter, QRect inner) override;
    int connectorAt(QPoint at) const override;

private:
    int rowHeight() const;
    QFrame* m_pSeparator = nullptr;
};

#pragma once

#include "gui/controls/FrameCard.h"

#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QVector>

class QFrame;
class QLabel;
class QMouseEvent;

// The multiviewer card's rear panel: two groups of three connector positions. Group 0: an empty position, the DVI
// and the BNC of output 1; group 1: the BNC and the DVI of output 2 and the time-code input.
class MVR : public FrameCard {
    Q_OBJECT

public:
    struct Input {
        FrameCard::ConnectorState state;
        QString label;
    };
    static constexpr int kConnectors = 6;
    static constexpr int kTimeCode = 5;

    MVR(QWidget* parent, int slot);
    ~MVR() override;

    void render(QPainter& painter, QRect rect) override;
    void createControls() override;
    void doLayout() override;
    int selectedGroup() override { return m_iSelectedGroup; }
    void setSelectedGroup(int group, bool* changed) override;
    void setSelectAllGroups(bool selected) override;
    void setCardAvailable(bool available) override;
    int getConnectorCount() override { return kConnectors; }
    void setConnectorState(int connector, FrameCard::ConnectorState state) override;
    FrameCard::ConnectorState getConnectorState(int connector) override;
    ModuleType getModuleType() override { return MODULE_MULTIVIEWER; }
    QLabel* getBottomLabel() override { return m_pStatusLabel; }

    bool anyConnectorsEnabled() const;
    // Every connector grey, without a repaint.
    void setConnectorsDisabled();
    // Clears every label; a list of exactly two names the two BNC outputs.
    void setBNCLabels(const QStringList& labels);

    int slotNumber() const { return m_iSlot; }
    bool cardAvailable() const { return m_bAvailable; }
    bool selectAllGroups() const { return m_bSelectAllGroups; }
    QString connectorLabel(int connector) const;
    QFrame* separator() const { return m_pSeparator; }

    // The output test-pattern page clears it so that the time-code input is not drawn.
    bool m_bShowTimeCode = true;

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QVector<Input> m_inputs;
    int m_iSelectedGroup = -1;
    bool m_bSelectAllGroups = false;
    bool m_bAvailable = false;
    int m_iSlot;
    QPixmap m_sourceBnc[5], m_bnc[5];
    QPixmap m_sourceDvi[5], m_dvi[5];
    QPixmap m_sourcePhoenix[5], m_phoenix[5];
    QLabel* m_pStatusLabel = nullptr;
    QFrame* m_pSeparator = nullptr;
};

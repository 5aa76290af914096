#pragma once

#include "gui/controls/PopUpMVRSourceSelect.h"

// Chooses the source a still capture grabs: the multiviewer source pop-up's inputs (side button 1) and aux outputs
// (2), a list of test patterns and colour backgrounds (3) and, where the configuration offers it, the nine M/E
// outputs without the still buffers (4). The title is the owner's; choosing a list leaves it alone.
class StillStoreCaptureSourceSelectPopup : public PopUpMVRSourceSelect {
    Q_OBJECT

public:
    struct sMEDataRow {
        QString name;
        int slot;
        int index;
    };
    static constexpr int kMERows = 9;
    static const sMEDataRow sMEData[kMERows];
    static constexpr int kColorBackgrounds = 4;

    explicit StillStoreCaptureSourceSelectPopup(QWidget* parent);

    void updateWindowDisplay(int window) override;
    void setupMEOutputs() override;
    virtual void setupTestPatternsBGColors();

    CustomQTable* testPatternTable() const { return m_pTestPatternTable; }

public slots:
    void showSelectedTable(unsigned int iSelectedBtn) override;

private:
    CustomQTable* m_pTestPatternTable = nullptr;
};

#pragma once

#include "gui/controls/VirtualTableSelectKeypad.h"

// Chooses the M/E output to capture into the still store.
class StillStoreCaptureSourceSelectPopup : public VirtualTableSelectKeypad {
    Q_OBJECT

public:
    struct sMEDataRow {
        QString name;
        int slot;
        int index;
    };
    static constexpr int kMERows = 9;
    static const sMEDataRow sMEData[kMERows];

    explicit StillStoreCaptureSourceSelectPopup(QWidget* parent);

    void setupMEOutputs();
};

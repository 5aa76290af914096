#pragma once

#include "gui/controls/PopUpMapSelect.h"

// Chooses the source routed to an aux output or mapped to a user-defined aux button: the map-select pop-up's
// inputs, test patterns and colour backgrounds, with an Other list of the M/E card's outputs and the still-store
// buffers instead of the crosspoint returns. An Other row's data is "module slot index connector".
class AuxSourceSelectPopup : public PopUpMapSelect {
    Q_OBJECT

public:
    struct sOtherSource {
        const char* name;
        int module;
        int slot;
        int index;
        int connector;
    };
    static constexpr int kOtherSources = 12;
    static const sOtherSource sMEData[kOtherSources];

    // shortList is kept for callers; every caller in this system passes false and it changes nothing.
    AuxSourceSelectPopup(QWidget* parent, bool shortList);

    void setupMisc() override;
    bool shortList() const { return m_bShortList; }

private:
    bool m_bShortList = false;
};

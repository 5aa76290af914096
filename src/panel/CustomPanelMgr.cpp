/*
 * Builds and owns the one stand-alone custom panel and passes the hub's calls to it, turning away
 * other objects and instances first.
 */
#include "panel/CustomPanelMgr.h"

#include "panel/CustomPanel.h"
#include "panel/PanelVocabulary.h"

namespace {
constexpr int kLastCustomIndex = 11;
}

CustomPanelMgr::CustomPanelMgr() {
    const bool big = IsThisABigController();
    m_pPanel = std::make_unique<CustomPanel>(CUSTOM_PANEL, 0, static_cast<unsigned char>(big ? 12 : 8), 0,
                                             eButtonNumIdxType{0}, eButtonNumIdxType{0}, eButtonColorScheme{0});
}

// Defined here because the header only forward-declares CustomPanel, and the unique_ptr needs the
// complete type to delete it.
CustomPanelMgr::~CustomPanelMgr() = default;

int CustomPanelMgr::ButtonEvent(eCustomObj object, eButtonState state, int index) {
    if (object != eCustomObj{0} || index > kLastCustomIndex)
        return SYS_RANGE;
    return m_pPanel->ButtonEvent(object, index, state);
}

int CustomPanelMgr::SendInitData(int instance, eHWUpdateType update) {
    // Another instance is no error: nothing is sent and SYS_OK comes back.
    if (instance != 0)
        return SYS_OK;
    return m_pPanel->SendInitData(update);
}

int CustomPanelMgr::RegisterObservers() {
    return m_pPanel->RegisterObservers();
}

void CustomPanelMgr::UnRegisterObservers() {
    m_pPanel->UnRegisterObservers();
}

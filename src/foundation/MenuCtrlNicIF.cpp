#include "foundation/MenuCtrlNicIF.h"

#include <atomic>

namespace {
// Read on the core's threads while start-up or shutdown registers or drops the bridge.
std::atomic<MenuCtrlNicIF*> pSenders{nullptr};
} // namespace

MenuCtrlNicIF* GetMenuCtrlNicIF() {
    return pSenders.load();
}

void SetMenuCtrlNicIF(MenuCtrlNicIF* senders) {
    pSenders = senders;
}

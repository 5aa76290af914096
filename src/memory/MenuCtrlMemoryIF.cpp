#include "memory/MenuCtrlMemoryIF.h"

#include <atomic>

namespace {
// Read on the register manager's threads while the GUI thread registers or drops the bridge.
std::atomic<MenuCtrlMemoryIF*> pSenders{nullptr};
} // namespace

MenuCtrlMemoryIF* GetMenuCtrlMemoryIF() {
    return pSenders.load();
}

void SetMenuCtrlMemoryIF(MenuCtrlMemoryIF* senders) {
    pSenders = senders;
}

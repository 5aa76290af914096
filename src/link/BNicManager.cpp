#include "link/BNicManager.h"

#include <atomic>

namespace {
std::atomic<BNicManager*> g_replacement{nullptr};
} // namespace

BNicManager* GetBNicManager() {
    if (BNicManager* replacement = g_replacement.load())
        return replacement;
    static BNicManager manager;
    return &manager;
}

void SetBNicManager(BNicManager* manager) {
    g_replacement.store(manager);
}

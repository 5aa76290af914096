#include "foundation/SBCDataInterface.h"

#include <atomic>

namespace {
// Set on the GUI thread, read from any thread that names an aux output.
std::atomic<ISBCDataInterface*> g_duzData{nullptr};
} // namespace

ISBCDataInterface* GetDUZData() { return g_duzData.load(); }

void SetDUZData(ISBCDataInterface* data) { g_duzData.store(data); }

IGuiCacheReads* GetGuiCacheReads() {
    return dynamic_cast<IGuiCacheReads*>(g_duzData.load());
}

#include "panel/Diagnostics.h"

#include <atomic>

namespace {
std::atomic<Diagnostics*> g_diagnosticsReplacement{nullptr};
} // namespace

Diagnostics* GetDiagnostics() {
    if (Diagnostics* replacement = g_diagnosticsReplacement.load())
        return replacement;
    static Diagnostics diagnostics;
    return &diagnostics;
}

void SetDiagnostics(Diagnostics* diagnostics) {
    g_diagnosticsReplacement.store(diagnostics);
}

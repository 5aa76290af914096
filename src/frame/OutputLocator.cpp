#include "frame/OutputLocator.h"

#include "foundation/Debug.h"
#include "foundation/SysErrors.h"

#include <cstdio>

namespace {
// The third number of a card output's locator: what kind of card owns it.
constexpr int kAuxCardKind = 4;
constexpr int kMultiviewerKind = 5;
constexpr int kOutputConverterKind = 3;

// The M/E card numbers a bank's three outputs program, preset and clean feed from its first output on; the parent
// kinds list preset (0) before program (1), the locator program first.
int BankOutput(int firstOutput, int parent) {
    switch (parent) {
    case 1:
        return firstOutput;
    case 0:
        return firstOutput + 1;
    case 2:
        return firstOutput + 2;
    default:
        return -1;
    }
}

// The M/E card output of a test-pattern owner on the M/E card's panels; -1 for an owner the panel does not have,
// -2 for a panel (or M/E) that is not on the M/E card.
int MECardOutput(ePanelType panel, int index, int parent) {
    switch (panel) {
    case HALF_MIXER_PANEL:
        return BankOutput(0, parent);
    case MIXER_PANEL:
        if (index == 0 || index == 1)
            return BankOutput(3 + 3 * index, parent);
        return -2;
    case AUX_PANEL:
        // Aux buses 1 to 6 own kinds 11 to 16.
        return parent >= 11 && parent <= 16 ? parent + 1 : -1;
    default:
        return -2;
    }
}
} // namespace

int TranslateOutputDataToString(ePanelType panel, int index, int output, eTestPatternSelParent parent, char* out) {
    if (out == nullptr)
        return SYS_NULL_ARGUMENT;
    switch (panel) {
    case NAC_PANEL:
        std::snprintf(out, kOutputLocatorSize, "%d,%d,%d", kFirstOutputSlot + index, output, kAuxCardKind);
        return SYS_OK;
    case MVR_PANEL:
        std::snprintf(out, kOutputLocatorSize, "%d,%d,%d", kFirstOutputSlot, output, kMultiviewerKind);
        return SYS_OK;
    case UOC_PANEL:
        std::snprintf(out, kOutputLocatorSize, "%d,%d,%d", kFirstOutputSlot + index, output, kOutputConverterKind);
        return SYS_OK;
    default:
        break;
    }
    const int meOutput = MECardOutput(panel, index, parent);
    if (meOutput >= 0) {
        std::snprintf(out, kOutputLocatorSize, "%d,%d,%d", kMECardSlot, meOutput, 0);
        return SYS_OK;
    }
    if (meOutput == -1)
        out[0] = '\0';
    SysPrint::Printf(LOG_ERROR, "TranslateOutputDataToString RetVal %d, %d,%d,%d", SYS_RANGE, static_cast<int>(panel),
                     index, static_cast<int>(parent));
    return SYS_RANGE;
}

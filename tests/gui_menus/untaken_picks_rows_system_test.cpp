// Rows of the one table of picks the frame never took (UntakenPicksTable.h).
#include "UntakenPicksTable.h"

namespace untaken {

std::vector<UntakenPickCase> systemRows() {
    return {};
}

} // namespace untaken

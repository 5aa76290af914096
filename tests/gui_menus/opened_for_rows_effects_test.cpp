// Rows of the one table of controls opened for an item (OpenedForTable.h).
#include "OpenedForTable.h"

namespace opened_for {

std::vector<OpenedForRow> effectsRows() {
    return {};
}

} // namespace opened_for

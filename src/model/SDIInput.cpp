/*
 * Copies an SDI input's settings while the target keeps its section label.
 */
#include "model/SDIInput.h"

void SDIInputSettings::Copy(const SDIInputSettings& other) {
    if (&other == this)
        return;
    // Read first, because the whole-record assignment replaces the label.
    const eDataLabel own = GetDataLabel();
    *this = other;
    SetDataLabel(own);
}

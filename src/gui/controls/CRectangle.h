#pragma once

// A window as positions and sizes, in the units of the message that carried it.
struct CRectangle {
    float hPosition = 0;
    float vPosition = 0;
    float hSize = 0;
    float vSize = 0;

    bool operator==(const CRectangle&) const = default;
};

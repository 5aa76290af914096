/*
 * Holds a position and a size as plain values, with no range checks, so whoever uses a rectangle
 * must judge whether it fits its raster.
 */
#pragma once

// A window in the pixels and lines of one raster, placed by its top-left corner with the vertical axis downward.
class CRectangle {
public:
    CRectangle() = default;
    CRectangle(int hpos, int vpos, unsigned int hsize, unsigned int vsize)
        : hpos(hpos), vpos(vpos), hsize(hsize), vsize(vsize) {}
    // The pointer is dereferenced at once and must not be null.
    explicit CRectangle(const CRectangle* other) : CRectangle(*other) {}
    CRectangle(const CRectangle&) = default;
    CRectangle& operator=(const CRectangle&) = default;
    virtual ~CRectangle() = default;

    int getHPos() const { return hpos; }
    int getVPos() const { return vpos; }
    unsigned int getHSize() const { return hsize; }
    unsigned int getVSize() const { return vsize; }
    // The setters accept any value and always return 0.
    int setHPos(int value) {
        hpos = value;
        return 0;
    }
    int setVPos(int value) {
        vpos = value;
        return 0;
    }
    int setHSize(unsigned int value) {
        hsize = value;
        return 0;
    }
    int setVSize(unsigned int value) {
        vsize = value;
        return 0;
    }

    bool operator==(const CRectangle& other) const {
        return hpos == other.hpos && vpos == other.vpos && hsize == other.hsize && vsize == other.vsize;
    }
    bool operator!=(const CRectangle& other) const { return !(*this == other); }

    // Positions are signed and sizes unsigned, so adding them directly gives an unsigned result:
    // -10 + 5u is 4294967291, not -5.
    int hpos = 0;
    int vpos = 0;
    unsigned int hsize = 0;
    unsigned int vsize = 0;
};

#pragma once

#include "foundation/FrameEnums.h"

#include <array>

// Which way a fader bar runs: 0 normal, any other value reversed.
enum FaderDirection : int {
    FADER_DIRECTION_NORMAL = 0,
    FADER_DIRECTION_REVERSED = 1,
};

// Shapes a transition position (0 start to 4096 end) by a transition curve. Every curve is evaluated once into a
// table, so a lookup is a single array read. There is one object, reached through GetTrans().
class Trans {
public:
    static constexpr unsigned short kEndPosition = 4096;

    Trans(const Trans&) = delete;
    Trans& operator=(const Trans&) = delete;
    virtual ~Trans() = default;

    // The curve's table entry at the position (the position itself for linear and unknown curves). A position past
    // the end of a table reads its last entry: positions come from frame messages unchecked.
    unsigned short GetLUTValue(unsigned short position, TransCurve curve) const;
    // The curved position, 0 to 4096; counted down from 4096 for the reversed direction.
    unsigned short TransPosToFaderPos(unsigned short position, TransCurve curve, FaderDirection direction) const;
    // The curved position as a fraction, 0.0 to 1.0.
    float GetTransPcnt(unsigned short position, TransCurve curve) const;

    // The single object once GetTrans() has built it; null before.
    static Trans* pInstance;

private:
    friend Trans* GetTrans();
    Trans();

    using Table = std::array<unsigned short, kEndPosition + 1>;
    const Table* TableOf(TransCurve curve) const; // null for the curves without a table

    Table m_Exponential;
    Table m_Logarithmic;
    Table m_SCurve;
};

// The single curve object, built on the first call from whichever thread makes it; the tables are read-only after.
Trans* GetTrans();

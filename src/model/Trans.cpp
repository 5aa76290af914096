#include "model/Trans.h"

#include "foundation/Debug.h"

#include <cmath>

namespace {
constexpr double kStep = 0.000244140625; // 1/4096
constexpr double kEnd = Trans::kEndPosition;

// Entries 1 to 4095 follow the arc tangent over a span and are truncated, not rounded; the ends are fixed so that
// every curve starts at 0 and arrives at 4096 exactly.
template <class Shape> void Fill(std::array<unsigned short, Trans::kEndPosition + 1>& table, Shape&& shape) {
    table.front() = 0;
    table.back() = Trans::kEndPosition;
    for (unsigned i = 1; i < Trans::kEndPosition; ++i)
        table[i] = static_cast<unsigned short>(std::trunc(shape(static_cast<double>(i))));
}
} // namespace

Trans::Trans() {
    const double a = std::atan(2.0);
    // Flat at the start, steep at the end: the arc tangent over -2 to 0, lifted to 0.
    Fill(m_Exponential, [a](double i) { return (std::atan(2.0 * i * kStep - 2.0) / a + 1.0) * kEnd; });
    // Steep at the start, flat at the end: the arc tangent over 0 to 2.
    Fill(m_Logarithmic, [a](double i) { return std::atan(2.0 * i * kStep) / a * kEnd; });
    // Symmetric about the middle: the arc tangent over -2 to 2.
    Fill(m_SCurve, [a](double i) { return (std::atan(i * 4.0 * kStep - 2.0) / a + 1.0) * 0.5 * kEnd; });
}

const Trans::Table* Trans::TableOf(TransCurve curve) const {
    switch (curve) {
    case TRANS_CURVE_S:
        return &m_SCurve;
    case TRANS_CURVE_LOG:
        return &m_Logarithmic;
    case TRANS_CURVE_EXP:
        return &m_Exponential;
    default:
        return nullptr;
    }
}

unsigned short Trans::GetLUTValue(unsigned short position, TransCurve curve) const {
    const Table* table = TableOf(curve);
    if (table == nullptr)
        return position;
    // A table ends at 4096; a position past it reads the last entry rather than beyond the table.
    return (*table)[position > kEndPosition ? kEndPosition : position];
}

unsigned short Trans::TransPosToFaderPos(unsigned short position, TransCurve curve, FaderDirection direction) const {
    if (position > kEndPosition) {
        DebugPrintf("tpos(%d) curve(%d) direction(%d)\n", position, curve, direction);
        position = kEndPosition;
    }
    const unsigned short value = GetLUTValue(position, curve);
    return direction == FADER_DIRECTION_NORMAL ? value : static_cast<unsigned short>(kEndPosition - value);
}

float Trans::GetTransPcnt(unsigned short position, TransCurve curve) const {
    return static_cast<float>(GetTrans()->TransPosToFaderPos(position, curve, FADER_DIRECTION_NORMAL)) *
           static_cast<float>(kStep);
}

Trans* Trans::pInstance = nullptr;

Trans* GetTrans() {
    // Never destroyed: lookups may still run while the program shuts down. The local static makes the first use
    // safe from any thread; pInstance only publishes what it built.
    static Trans* const instance = Trans::pInstance = new Trans();
    return instance;
}

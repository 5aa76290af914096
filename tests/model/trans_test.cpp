/*
 * Pins how a transition position from 0 to 4096 becomes a fader position. The tests share one
 * object, fetched through GetTrans, and look positions up by curve. Two calls build on the
 * looked-up value: TransPosToFaderPos can count it back from 4096, and GetTransPcnt gives it as a
 * fraction of 4096. Positions past the end, curve numbers without a table and a first use from
 * several threads at once are covered too.
 */
#include "model/Trans.h"
#include "support/MessageCapture.h"

#include <gtest/gtest.h>

#include <array>
#include <thread>
#include <vector>

namespace {

constexpr TransCurve kLinear = TRANS_CURVE_LINEAR;
constexpr TransCurve kS = TRANS_CURVE_S;
constexpr TransCurve kLog = TRANS_CURVE_LOG;
constexpr TransCurve kExp = TRANS_CURVE_EXP;

// The S rows mirror round 2048 only to within one: 1024 gives 595, while 3072 gives 3500, which is
// 596 short of 4096.
TEST(Trans, curvesFollowTheirTablesAtTheTellingPositions) {
    const struct {
        unsigned short position;
        unsigned short s, log, exp;
    } rows[] = {
        {0, 0, 0, 0},
        {1, 0, 1, 0},
        {512, 230, 906, 205},
        {1024, 595, 1715, 460},
        {2048, 2048, 2905, 1190},
        {3072, 3500, 3635, 2380},
        {3584, 3865, 3890, 3189},
        {4095, 4095, 4095, 4094},
        {4096, 4096, 4096, 4096},
    };
    const Trans& trans = *GetTrans();
    for (const auto& r : rows) {
        EXPECT_EQ(trans.GetLUTValue(r.position, kS), r.s) << r.position;
        EXPECT_EQ(trans.GetLUTValue(r.position, kLog), r.log) << r.position;
        EXPECT_EQ(trans.GetLUTValue(r.position, kExp), r.exp) << r.position;
        // The linear curve hands the position back, so its expected value needs no column.
        EXPECT_EQ(trans.GetLUTValue(r.position, kLinear), r.position);
    }
}

TEST(Trans, everyCurveRisesFromStartToEndWithinTheScale) {
    const Trans& trans = *GetTrans();
    for (TransCurve curve : {kLinear, kS, kLog, kExp}) {
        unsigned short previous = 0;
        for (unsigned p = 0; p <= Trans::kEndPosition; ++p) {
            const unsigned short value = trans.GetLUTValue(static_cast<unsigned short>(p), curve);
            // ASSERT rather than EXPECT stops at the first bad position instead of reporting up to
            // 4097 of them.
            ASSERT_GE(value, previous) << "curve " << curve << " at " << p;
            ASSERT_LE(value, Trans::kEndPosition) << "curve " << curve << " at " << p;
            previous = value;
        }
        // The loop includes kEndPosition, so previous now holds the value at the very end of the
        // curve.
        EXPECT_EQ(previous, Trans::kEndPosition) << curve;
    }
}

// Reversal is taken after the curve: 2048 on the logarithmic curve is 2905, and reversed 4096 -
// 2905 = 1191. A curve number without a table counts as linear, so 99 reversed at 1234 gives 2862.
TEST(Trans, directionAndUnknownCurves) {
    const struct {
        unsigned short position;
        // Held as an int so that the rows can name numbers such as 99 and -1; the cast happens at
        // the call.
        int curve;
        FaderDirection direction;
        unsigned short expected;
    } cases[] = {
        {0, kS, FADER_DIRECTION_REVERSED, 4096},
        {4096, kExp, FADER_DIRECTION_REVERSED, 0},
        {1000, kLinear, FADER_DIRECTION_REVERSED, 3096},
        {2048, kLog, FADER_DIRECTION_REVERSED, 4096 - 2905},
        {2048, kLog, static_cast<FaderDirection>(-3), 4096 - 2905}, // any non-zero direction reverses
        {2048, kLog, FADER_DIRECTION_NORMAL, 2905},
        {1234, 4, FADER_DIRECTION_NORMAL, 1234},
        {1234, 99, FADER_DIRECTION_REVERSED, 4096 - 1234},
        {1234, -1, FADER_DIRECTION_NORMAL, 1234},
    };
    const Trans& trans = *GetTrans();
    for (const auto& c : cases)
        EXPECT_EQ(trans.TransPosToFaderPos(c.position, static_cast<TransCurve>(c.curve), c.direction), c.expected)
            << c.position << " curve " << c.curve << " direction " << c.direction;
}

TEST(Trans, fractionRunsFromZeroToExactlyOne) {
    const Trans& trans = *GetTrans();
    for (TransCurve curve : {kLinear, kS, kLog, kExp}) {
        EXPECT_EQ(trans.GetTransPcnt(0, curve), 0.0f) << curve;
        EXPECT_EQ(trans.GetTransPcnt(4096, curve), 1.0f) << curve;
    }
    // Exact comparison works because dividing by 4096, a power of two, loses nothing in a float.
    EXPECT_EQ(trans.GetTransPcnt(2048, kS), 0.5f);
    EXPECT_EQ(trans.GetTransPcnt(1024, kExp), 460.0f / 4096.0f);
}

// The frame's messages carry positions unchecked; one past the end must not read beyond a table. A curve without a
// table hands the position back as it is, and only the curved position is taken as the end.
TEST(Trans, positionsPastTheEndAreTakenAsTheEnd) {
    const Trans& trans = *GetTrans();
    MessageCapture capture;
    for (unsigned short position : {4097, 5000, 65535}) {
        EXPECT_EQ(trans.GetLUTValue(position, kLinear), position);
        EXPECT_EQ(trans.GetLUTValue(position, static_cast<TransCurve>(7)), position);
        for (TransCurve curve : {kS, kLog, kExp})
            EXPECT_EQ(trans.GetLUTValue(position, curve), 4096) << position << " curve " << curve;
        // The linear lookup above returned 5000 for 5000, yet the fader position is 4096 and its
        // reverse 0, so the limit is applied again after the lookup.
        for (TransCurve curve : {kLinear, kS, kLog, kExp}) {
            EXPECT_EQ(trans.TransPosToFaderPos(position, curve, FADER_DIRECTION_NORMAL), 4096);
            EXPECT_EQ(trans.TransPosToFaderPos(position, curve, FADER_DIRECTION_REVERSED), 0);
            EXPECT_EQ(trans.GetTransPcnt(position, curve), 1.0f);
        }
    }
    // The message shows the position as it was passed in, 5000, not the 4096 it was cut to.
    EXPECT_TRUE(capture.Contains("tpos(5000) curve(2) direction(1)")) << capture.All();
}

// Each test runs in its own process, so the threads below race for the first construction.
TEST(Trans, firstUseFromManyThreadsBuildsOneObject) {
    constexpr int kThreads = 8;
    // Each thread writes only the slot of its own index, so the arrays need no lock.
    std::array<Trans*, kThreads> seen{};
    std::array<unsigned short, kThreads> values{};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&seen, &values, t] {
            seen[t] = GetTrans();
            // Looking a value up at once shows that a thread gets the object with its tables
            // already filled, not just its address.
            values[t] = seen[t]->GetLUTValue(3584, kExp);
        });
    // Joining comes before the arrays are read; without it the checks would race with the writers.
    for (auto& thread : threads)
        thread.join();
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_EQ(seen[t], GetTrans());
        EXPECT_EQ(values[t], 3189);
    }
    EXPECT_EQ(Trans::pInstance, GetTrans()) << "the class holds the one object it hands out";
}

} // namespace

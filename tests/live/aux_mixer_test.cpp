/*
 * Sets values on a live aux mixer, directly and through its XML handler, and compares the events
 * an observer gets with what the settings and status records hold afterwards. Type, time and
 * progress are stored and reported in the same call, with no batch to close. Position, curve and
 * the transition commands return success but change nothing.
 */
#include "live/AuxMixer.h"
#include "support/EventLog.h"
#include "support/XmlFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The mixer of aux bus 4 of the mix/effect card; the bus's sources play no part.
class LiveAuxMixer : public testing::Test {
protected:
    // Clears the marks of both records first, so AnythingSet and the XML output show only what a
    // test itself has set.
    void SetUp() override {
        settings.UnSetAll();
        status.UnSetAll();
        mixer.RegisterObserver(&observer);
    }

    AuxMixerSettings settings;
    AuxMixerStatus status;
    AuxMixer mixer{&settings, &status, MODULE_ME, 0, 4, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    EventLog observer;
};

TEST_F(LiveAuxMixer, typeTimeAndProgressAreStoredAndReportedAtOnce) {
    EXPECT_EQ(mixer.SetMixerType(AUX_MIXER_PGM_PVW), SYS_OK);
    EXPECT_EQ(mixer.SetTransTime(45), SYS_OK);
    EXPECT_EQ(mixer.SetAutoTransInProgress(1), 0);
    // The numbers are module, card, bus and value: bus 4 of card 0 gets type 3, time 45 and
    // progress 1.
    EXPECT_EQ(observer.events, (std::vector<std::string>{"415: 0 0 4 3", "416: 0 0 4 45", "419: 0 0 4 1"}));
    EXPECT_EQ(settings.GetMixerType(), AUX_MIXER_PGM_PVW);
    EXPECT_EQ(settings.GetTransTime(), 45);
    EXPECT_EQ(status.GetAutoTransInProgress(), 1);
}

TEST_F(LiveAuxMixer, positionCurveAndCommandsAreOnlyAcknowledged) {
    EXPECT_EQ(mixer.SetTransPos(2048), 0);
    EXPECT_EQ(mixer.SetTransCurve(TRANS_CURVE_EXP), 0);
    EXPECT_EQ(mixer.Trans(100), 0);
    EXPECT_EQ(mixer.AutoTrans(), 0);
    EXPECT_EQ(mixer.Cut(), 0);
    EXPECT_TRUE(observer.events.empty());
    EXPECT_FALSE(settings.AnythingSet());
    // The exponential curve was accepted above, yet the record still answers linear.
    EXPECT_EQ(settings.GetTransCurve(), TRANS_CURVE_LINEAR);
}

TEST_F(LiveAuxMixer, aMessageReachesTheObserversThroughTheHandler) {
    AuxMixerHandler handler(4);
    auto in = ParseStore("<AuxMixer Num=\"0\"><AutoTransIP>0</AutoTransIP><TransTime>12</TransTime>"
                         "<TransCurve>2</TransCurve><TransPos>9</TransPos><AuxMixerType>1</AuxMixerType></AuxMixer>");
    EXPECT_EQ(handler.ProcessXMLSettings(*in, &mixer, &mixer), SYS_OK);
    // The order is the handler's, not the message's, which names progress first and the type last.
    // TransCurve and TransPos raise no event and are missing from the XML written below.
    EXPECT_EQ(observer.events, (std::vector<std::string>{"415: 0 0 4 1", "416: 0 0 4 12", "419: 0 0 4 0"}));
    auto out = EmptyStore();
    settings.ToXML(*out, XML_QUERY_SETTINGS, false);
    EXPECT_EQ(Text(*out), "<AuxMixer Num=\"0\">\n<AuxMixerType>1</AuxMixerType>\n<TransTime>12</TransTime>\n"
                          "</AuxMixer>\n");
}

TEST(LiveAuxMixerCard, eventsCarryTheOwnersNumbers) {
    AuxMixerSettings settings;
    AuxMixerStatus status;
    AuxMixer mixer(&settings, &status, MODULE_NAC, 2, 7, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    EventLog observer;
    mixer.RegisterObserver(&observer);
    mixer.SetMixerType(AUX_MIXER_UNLABELLED);
    // Four different numbers show the order of the fields: 4 for the module, 2 for the card, 7 for
    // the bus and 4 for the type.
    EXPECT_EQ(observer.events, std::vector<std::string>{"415: 4 2 7 4"});
}

} // namespace

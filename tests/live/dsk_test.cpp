/*
 * Drives a live downstream key by direct setters, an XML message, a console line and a record
 * copy, and checks what reaches the records and which events come out. The key and its children
 * share one event log, so the order of events between children can be compared. The saved input is
 * the exception among the children: it has records but no live object, so values sent to it
 * through the key are not stored. Held changes of the keyer and the input go out in FinishChunk.
 */
#include "live/DSK.h"
#include "support/ConsoleProbe.h"
#include "support/EventLog.h"
#include "support/XmlFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The downstream key of the half bank with an observer on it and on each of its live children.
class LiveDSK : public testing::Test {
protected:
    void SetUp() override {
        dsk.RegisterObserver(&observer);
        dsk.GetKey()->RegisterObserver(&observer);
        dsk.GetDSKInput()->RegisterObserver(&observer);
        dsk.GetExtFillVideoColor()->RegisterObserver(&observer);
        dsk.GetSavedExtFillVideoColor()->RegisterObserver(&observer);
        dsk.FinishChunk(); // the input's first batch reports both signals
        observer.events.clear();
    }

    DSKSettings settings;
    DSKStatus status;
    DSK dsk{HALF_MIXER_PANEL, 0, &settings, &status};
    EventLog observer;
};

TEST_F(LiveDSK, theExternalCutFillModeIsStoredAndReportedAtOnce) {
    EXPECT_EQ(dsk.SetExtCutFillMode(MODE_ON), 0);
    EXPECT_EQ(settings.GetExtCutFillMode(), MODE_ON);
    EXPECT_EQ(observer.events, std::vector<std::string>{"423: 1"});
    // Save, Recall and Reset answer 0 without an event, which is why the log still holds just the
    // mode change.
    EXPECT_EQ(dsk.Save(), 0);
    EXPECT_EQ(dsk.Recall(), 0);
    EXPECT_EQ(dsk.Reset(), 0);
    EXPECT_EQ(observer.events.size(), 1u);
}

TEST_F(LiveDSK, theSavedInputExistsOnlyAsRecords) {
    EXPECT_EQ(dsk.GetSavedDSKInputSetIF(), nullptr);
    EXPECT_EQ(dsk.GetSavedDSKInputCmdIF(), nullptr);
    EXPECT_EQ(dsk.GetSavedDSKInputSetStatusIF(), nullptr);
    EXPECT_NE(dsk.GetSavedExtFillVideoColorSetIF(), nullptr);

    // The message has a section for the saved input and one for the live input. Only the live one
    // takes effect: its freeze type 1 gives the two 101 events, while the saved frame sync mode
    // stays at 2 instead of becoming 1 and the saved cut lock stays 0. The result is still SYS_OK.
    DSKHandler handler;
    auto in = ParseStore("<DSK Num=\"0\"><SvdDSKInpt Num=\"0\"><FrameSyncMode>1</FrameSyncMode>"
                         "<CutLock>1</CutLock></SvdDSKInpt><DSKInpt Num=\"0\"><FreezeType>1</FreezeType></DSKInpt>"
                         "</DSK>");
    dsk.StartChunk();
    EXPECT_EQ(handler.ProcessXMLSettings(*in, &dsk, &dsk), SYS_OK);
    dsk.FinishChunk();
    EXPECT_EQ(observer.events, (std::vector<std::string>{"101: 0 8 1 1 1", "101: 0 8 2 1 1"}));
    EXPECT_EQ(settings.GetSavedDSKInputGetIF()->GetFrameSyncMode(), 2);
    EXPECT_EQ(status.GetSavedDSKInputGetStatusIF()->GetCutLockedToFrame(), 0);

    ConsoleProbe probe;
    // The console, unlike the XML path, refuses the saved input aloud: the call returns
    // SYS_BAD_OPTION, an error reply is sent and the record keeps its 2.
    auto command = probe.Line(83, "DSKINPUT --saved --framesync 0");
    EXPECT_EQ(handler.ProcessCmd(command.get(), &dsk, &dsk, &settings, &settings, &dsk, &status, &status),
              SYS_BAD_OPTION);
    EXPECT_EQ(probe.Sent(), "DSKINPUT -e -8999");
    EXPECT_EQ(settings.GetSavedDSKInputGetIF()->GetFrameSyncMode(), 2);
}

TEST_F(LiveDSK, aRecordCopyReachesEveryLiveChildAndFailsOnTheSavedInput) {
    DSKSettings source;
    // Clears the set marks of the source, so that CallIF passes on only the values set below.
    source.UnSetAll();
    source.SetExtCutFillMode(MODE_ON);
    source.GetKeySetIF()->SetHue(7);
    source.GetDSKInputSetIF()->SetFreezeType(static_cast<eFreezeType>(1));
    source.GetSavedDSKInputSetIF()->SetFreezeType(static_cast<eFreezeType>(2));
    source.GetExtFillVideoColorSetIF()->SetHue(20);
    source.GetSavedExtFillVideoColorSetIF()->SetHue(30);
    // The saved input has no live interface to receive its freeze type, and that makes the result
    // an error. The other children still get their values, so this result does not mean that
    // nothing was copied.
    EXPECT_EQ(source.CallIF(&dsk), SYS_NULL_ARGUMENT);
    EXPECT_EQ(observer.events, (std::vector<std::string>{"423: 1", "331: 0 0 0 7", "101: 0 8 1 1 1", "101: 0 8 2 1 1",
                                                         "128: 2 8 2 1 20"}))
        << "the saved colour is stored without a report";
    EXPECT_EQ(settings.GetSavedExtFillVideoColorSettings()->GetHue(), 30);
    EXPECT_EQ(settings.GetSavedDSKInputGetIF()->GetFreezeType(), 0);
}

// The external fill reports as the downstream key's fill (type 2, parent 8, sub 2) on channel 1, at once.
TEST_F(LiveDSK, theExternalFillColourReportsWithTheFillsNumbers) {
    // Gamma is printed with six decimals and contrast as a whole number, because the log compares
    // exact text. The third call goes to the saved colour, which stores 150 and sends no event.
    EXPECT_EQ(dsk.GetExtFillVideoColorSetIF()->SetGamma(1.5f), SYS_OK);
    EXPECT_EQ(dsk.GetExtFillVideoColorSetIF()->SetContrast(140), SYS_OK);
    EXPECT_EQ(dsk.GetSavedExtFillVideoColorSetIF()->SetContrast(150), SYS_OK);
    EXPECT_EQ(observer.events, (std::vector<std::string>{"129: 2 8 2 1 1.500000", "123: 2 8 2 1 140"}));
    EXPECT_EQ(settings.GetSavedExtFillVideoColorSettings()->GetContrast(), 150);
}

// Both changes are held until FinishChunk. The keyer then reports its split fill as 2, and the
// input reports cut state 1, since sync was detected without a native format match.
TEST_F(LiveDSK, aBatchClosesTheKeyerBeforeTheInput) {
    dsk.StartChunk();
    dsk.GetKeySetIF()->SetFillType(KEY_FILL_SPLIT);
    dsk.GetDSKInputSetStatusIF()->SetCutSyncDetected(1);
    EXPECT_TRUE(observer.events.empty());
    EXPECT_EQ(dsk.FinishChunk(), 0);
    EXPECT_EQ(observer.events, (std::vector<std::string>{"348: 0 0 0 2", "107: 0 8 1 1 1"}));
}

} // namespace

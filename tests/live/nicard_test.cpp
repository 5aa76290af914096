/*
 * Checks which changes a live NICard reports to its observers and which it merely stores. Messages
 * go through the handler into the card, and from there to the card part, the inputs and the saved
 * copies, which write to the settings and status records the card was built over. All observers
 * append to one EventLog, so a test compares the order of the events as well as their text. Crop
 * events wait for FinishChunk, so a test that expects one has to close the batch.
 */
#include "live/NICard.h"
#include "support/EventLog.h"
#include "support/MessageCapture.h"
#include "support/XmlFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Events = std::vector<std::string>;

// Card 2 and its records, with one observer on the card part and on every part of input 4 and its saved copy.
class LiveNICard : public testing::Test {
protected:
    LiveNICard() {
        settings.Init(2);
        status.Init(2);
        card.CardRegisterObserver(&observer);
        for (NativeInputSetIF* set : {card.GetNativeInputSetIF(4), card.GetSavedNativeInputSetIF(4)}) {
            // The getter hands out the set interface, while the observers and child parts are
            // reached through NativeInput. The cast is unchecked, so it relies on both getters
            // returning NativeInput objects.
            auto* input = static_cast<NativeInput*>(set);
            input->RegisterObserver(&observer);
            input->GetInput()->RegisterObserver(&observer);
            input->GetInput()->GetVideoColor()->RegisterObserver(&observer);
            input->GetCrop()->RegisterObserver(&observer);
        }
    }

    // One frame message, applied as the frame applies it. (A partial rectangle answers the read result of its
    // last absent element, so the result is not looked at here.)
    void Apply(const std::string& body) {
        auto in = ParseStore("<NICard Num=\"2\">" + body + "</NICard>");
        // Clears the post-check flags, so a flag seen afterwards was raised by this message.
        InitPostCheckVars();
        card.StartChunk();
        handler.ProcessXMLSettings(*in, &card, &card);
        card.FinishChunk();
    }

    // The records come before the card because it keeps their addresses: they must be built first
    // and destroyed after it.
    NICardSettings settings;
    NICardStatus status;
    NICard card{2, &settings, &status};
    NICardHandler handler{2};
    EventLog observer;
};

// One body serves both the live input and its saved copy, so a difference in the events can come
// only from which copy received it.
const std::string kInputChanges = "<FreezeType>2</FreezeType>"
                                  "<Input Num=\"0\"><Sync>1</Sync><NtvFrmtMtch>1</NtvFrmtMtch>"
                                  "<VideoColor Num=\"0\"><Bright>120</Bright></VideoColor></Input>"
                                  "<Crop Num=\"0\"><Rect Num=\"0\"><HPos>10</HPos></Rect></Crop>";

// Events follow the parts, not the message: Card is the first element, yet its event 6 comes after
// three from the input. Card 2 and input 4 appear as 3 and 5 in the input events. Event 115 closes
// the list with the whole rectangle, HPos 10 from the message and 0 1920 1080 from the record.
TEST_F(LiveNICard, aMessageReportsTheCardAndItsInputsButNotTheSavedCopies) {
    Apply("<Card Num=\"0\"><CardState>2</CardState></Card><NativeInput Num=\"4\">" + kInputChanges +
          "</NativeInput><SvdNtvInpt Num=\"4\">" + kInputChanges + "</SvdNtvInpt>");
    EXPECT_EQ(observer.events, (Events{"101: 1 3 5 1 2", "107: 1 3 5 1 2", "119: 0 3 5 1 120", "6: 2 2 0 2",
                                       "115: 0 3 5 1 10 0 1920 1080"}));
    EXPECT_TRUE(GetPostCheck(eChunkGeneral));

    // The saved copy was silent but must still have stored the same values.
    for (NativeInputSettings* input : {settings.GetNativeInputSettings(4), settings.GetSavedNativeInputSettings(4)}) {
        EXPECT_EQ(input->GetFreezeType(), FREEZE_FIELD2);
        EXPECT_EQ(input->GetInputSettings()->GetVideoColorGetIF()->GetBrightness(), 120);
        EXPECT_EQ(input->GetCropSettings()->GetRectGetIF()->GetHPos(), 10);
    }
    EXPECT_EQ(status.GetSavedNativeInputStatus(4)->GetInputStatus()->GetSyncDetected(), 1);
    EXPECT_EQ(status.GetCardStatus().GetCardState(), CardState{2});
}

TEST_F(LiveNICard, aCropReportsOnlyInTheBatchThatSetIt) {
    Apply("<NativeInput Num=\"4\"><Crop Num=\"0\"><Rect Num=\"0\"><VSize>576</VSize></Rect></Crop></NativeInput>");
    // Nothing observes input 3, so its freeze leaves no event; a second entry could only be the
    // crop of input 4 sent again.
    Apply("<NativeInput Num=\"3\"><FreezeType>1</FreezeType></NativeInput>");
    EXPECT_EQ(observer.events, (Events{"115: 0 3 5 1 0 0 1920 576"}));
}

TEST_F(LiveNICard, recordsCopiedIntoTheCardArriveInOneBatch) {
    NICardSettings recalled;
    // With all marks removed, just the two values set below travel to the card; the crop event
    // keeps the card's own 0 0 and 1080 around the new 720.
    recalled.UnSetAll();
    recalled.GetNativeInputSettings(4)->SetFreezeType(FREEZE_FIELD1);
    recalled.GetNativeInputSettings(4)->GetCropSettings()->GetRectSettings()->SetHSize(720);
    InitPostCheckVars();
    EXPECT_EQ(recalled.CallIF(&card), SYS_OK);
    card.FinishChunk();
    EXPECT_EQ(observer.events, (Events{"101: 1 3 5 1 1", "115: 0 3 5 1 0 0 720 1080"}));
    EXPECT_EQ(settings.GetNativeInputSettings(4)->GetFreezeType(), FREEZE_FIELD1);
}

// Input numbers run from 0 to 7: 7 still yields a part, while 8 and 255 yield null.
TEST_F(LiveNICard, inputsOutsideTheCardAreNone) {
    EXPECT_EQ(card.GetNativeInputSetIF(8), nullptr);
    EXPECT_EQ(card.GetSavedNativeInputCmdIF(8), nullptr);
    EXPECT_EQ(card.GetNativeInputSetStatusIF(255), nullptr);
    EXPECT_NE(card.GetSavedNativeInputSetStatusIF(7), nullptr);
    EXPECT_NE(card.GetNativeInputSetIF(4), card.GetSavedNativeInputSetIF(4));
}

TEST(LiveNICardWithoutRecords, hasNoCardPartButItsInputsStillReport) {
    // The capture must exist before the card, since the message is written while the card is being
    // constructed.
    MessageCapture capture;
    NICard card(1, nullptr, nullptr);
    EXPECT_TRUE(capture.Contains("Constr: NIC Card Settings and/or Status are null!\r\n")) << capture.All();
    EXPECT_EQ(card.GetCardSetIF(), nullptr);
    EventLog observer;
    // There is no card part to register with here, and the call has to cope with that.
    card.CardRegisterObserver(&observer);
    card.GetNativeInput(0)->RegisterObserver(&observer);
    EXPECT_EQ(card.StartChunk(), SYS_OK);
    EXPECT_EQ(card.GetNativeInputSetIF(0)->SetFreezeType(FREEZE_FIELD1), SYS_OK);
    EXPECT_EQ(card.FinishChunk(), SYS_OK);
    EXPECT_EQ(observer.events, Events{"101: 1 2 1 1 1"});
}

} // namespace

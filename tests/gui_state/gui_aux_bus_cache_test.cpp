/*
 * Feeds the frame state the bar-separated rows and space-separated values that describe aux
 * outputs, bus maps and colour buckets, then reads them back through its getters. The list of
 * recorded notifications shows which updates were announced and which were stored or refused in
 * silence. Much of what is pinned down is counting: rows name outputs from 1, while several
 * getters take an index from 0. A refused row must leave the stored element as it was.
 */
#include "FrameStateRig.h"
#include "foundation/GuiSlotTranslation.h"
#include "support/MessageCapture.h"

#include <gtest/gtest.h>

namespace {

SlotNumber Slot(int n) {
    return static_cast<SlotNumber>(n);
}

TEST(AuxOutputCache, mixerPairsLookAtTheirEvenOutput) {
    FrameStateRig state;
    // Output 1 is unlabelled itself but counts as a mixer because output 0, the even half of its
    // pair, is one.
    state.getAUXMEPointer(0)->iMixerType = AUX_MIXER_MIXER_PGM;
    state.getAUXMEPointer(1)->iMixerType = AUX_MIXER_UNLABELLED;
    EXPECT_TRUE(state.isAuxMixer(MODULE_ME, Slot(8), 1));
    EXPECT_TRUE(state.isAuxMixer(MODULE_ME, Slot(8), 0));
    // This getter counts channels from 1 and isAuxMixer counts outputs from 0, so channel 2 here
    // is output 1 below.
    state.getUOCMapPointer(Slot(11), 2)->iAuxMixerType = AUX_MIXER_PGM_PVW;
    EXPECT_TRUE(state.isAuxMixer(MODULE_UNIVERSAL_OUTPUT, Slot(11), 1)) << "output channels look at themselves";
    EXPECT_FALSE(state.isAuxMixer(MODULE_UNIVERSAL_OUTPUT, Slot(11), 0));
    // The reverse of the first pair: output 5 has a mixer type of its own, but output 4 is
    // standard, so the answer is no.
    state.getAUXNACPointer(Slot(13), 4)->iMixerType = AUX_MIXER_STANDARD;
    state.getAUXNACPointer(Slot(13), 5)->iMixerType = AUX_MIXER_MIXER;
    EXPECT_FALSE(state.isAuxMixer(MODULE_NAC, Slot(13), 5));
}

TEST(AuxOutputCache, findsTheAuxOutputsOfACardOutput) {
    FrameStateRig state;
    // The row reads aux number, kind, slot, module, output and an optional name. Aux number 2 is
    // stored at index 1. Kind 1 is what getAUXIndex finds and kind 2 what getAUXPVWIndex finds,
    // while getMultipleAuxIndexes returns both as "1,2".
    ASSERT_TRUE(state.UpdateAuxOutMap("2|1|8|0|3|Program 3"));
    ASSERT_TRUE(state.UpdateAuxOutMap("3|2|8|0|3"));
    unsigned short count = 0;
    EXPECT_EQ(state.getMultipleAuxIndexes(MODULE_ME, Slot(8), 3, &count), "1,2");
    EXPECT_EQ(count, 2);
    EXPECT_EQ(state.getAUXIndex(MODULE_ME, Slot(8), 3, &count), 1);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(state.getAUXPVWIndex(MODULE_ME, Slot(8), 3, &count), 2);
    EXPECT_EQ(state.getAUXOutputPointer(1)->GetName(), "Program 3");
    EXPECT_EQ(state.getAUXOutputConnectorNum(2), 3);
    // Announcements carry the aux number from the row, not the index that the getters return.
    EXPECT_EQ(state.told, (std::vector<std::string>{"aux 2", "aux 3"}));
    ASSERT_TRUE(state.UpdateAuxOutMap("4|1|8|0|4|CAM|0"));
    EXPECT_EQ(state.getAUXOutputPointer(3)->GetName(), "CAM|0") << "the name is the last field, bars and all";
}

TEST(AuxOutputCache, refusesShortAndOutOfRangeAuxMaps) {
    FrameStateRig state;
    MessageCapture messages;
    // A copy, not the pointer, so that the comparison below can notice a change. Index 4 is aux
    // number 5, which the two short rows name.
    const CtrlAuxOutElement before = *state.getAUXOutputPointer(4);
    EXPECT_FALSE(state.UpdateAuxOutMap("5|1|8|0"));
    EXPECT_FALSE(state.UpdateAuxOutMap("5"));
    EXPECT_FALSE(state.UpdateAuxOutMap("31|1|8|0|3|x"));
    EXPECT_FALSE(state.UpdateAuxOutMap("0|1|8|0|3"));
    EXPECT_EQ(*state.getAUXOutputPointer(4), before);
    EXPECT_TRUE(state.told.empty());
    EXPECT_TRUE(messages.Contains("parameter out of range in  slotFrameValueChanged"));
}

TEST(AuxOutputCache, namesCardOutputsFromOne) {
    FrameStateRig state;
    MessageCapture messages;
    state.setAuxOutputName(MODULE_NAC, Slot(12), 8, "Stage", true);
    state.setAuxOutputName(MODULE_UNIVERSAL_OUTPUT, Slot(13), 2, "Lobby", false);
    state.setAuxOutputName(MODULE_ME, Slot(8), 7, "None", true);
    // The name was set for output 8, counted from 1, and is found at index 7.
    EXPECT_EQ(state.getAUXNACPointer(Slot(12), 7)->sName, "Stage");
    EXPECT_EQ(state.getAuxOutputName(MODULE_UNIVERSAL_OUTPUT, Slot(13), 2, false), "Lobby");
    EXPECT_TRUE(state.getAuxOutputName(MODULE_ME, Slot(8), 1, true).isEmpty());
    EXPECT_TRUE(messages.Contains("ME aux name empty"));
}

TEST(AuxOutputCache, deviceStringsOfCardInputsAndOutputs) {
    FrameStateRig state;
    // The last number of a device string follows the active connector: HD15 gives the 2 at the end
    // of "2 5 2 2", where the other strings here end in 1.
    state.getInputMapPointerUIC(Slot(5), 2)->iActiveConnector = CONNECTOR_HD15;
    // A string holds module, slot, number and connector. Native input 0 is written as number 1,
    // whereas universal input 2 stays 2; a number or module with no device gives an empty string.
    EXPECT_EQ(state.translateInputToDeviceString(MODULE_NATIVE_INPUT, Slot(2), 0), "1 2 1 1");
    EXPECT_EQ(state.translateInputToDeviceString(MODULE_UNIVERSAL_INPUT, Slot(5), 2), "2 5 2 2");
    EXPECT_EQ(state.translateInputToDeviceString(MODULE_ME, Slot(8), 2), "0 8 2 1");
    EXPECT_TRUE(state.translateInputToDeviceString(MODULE_UNIVERSAL_INPUT, Slot(5), 3).isEmpty());
    EXPECT_EQ(state.translateOutputToDeviceString(MODULE_NAC, Slot(12), 3), "4 12 3 1");
    EXPECT_TRUE(state.translateOutputToDeviceString(MODULE_MULTIVIEWER, Slot(11), 1).isEmpty());
}

TEST(BusMapCache, storesElevenFieldRowsAndRefusesOthers) {
    FrameStateRig state;
    // The fields are row, input type, matte source, source type, crosspoint, test pattern, matte
    // Y, Cb and Cr, module and label. The label is cut to eight characters, so "CAMERA 12" is read
    // back as "CAMERA 1".
    state.UpdateBusMapTable("5|1|2|0|17|3|100|200|300|1|CAMERA 12", true, false, true);
    const CtrlBusElement& row = *state.getBusInputMap(5, true);
    EXPECT_EQ(row.GetInputType(), BUS_INPUT_ASSIGNED);
    EXPECT_EQ(row.GetMatteSrc(), 2);
    EXPECT_EQ(row.GetSrcType(), SRC_TYPE_XPT);
    EXPECT_EQ(row.GetXPTInput(), 17);
    EXPECT_EQ(row.GetTestPattern(), 3);
    EXPECT_EQ(row.GetMatteY(), 100);
    EXPECT_EQ(row.GetMatteCb(), 200);
    EXPECT_EQ(row.GetMatteCr(), 300);
    EXPECT_EQ(row.GetModuleType(), MODULE_NATIVE_INPUT);
    EXPECT_STREQ(row.GetLabel(), "CAMERA 1");
    state.UpdateBusMapTable("6|1|0|0|18|0|0|0|0|1|", true, false, true);
    EXPECT_STREQ(state.getBusInputMap(6, true)->GetLabel(), "") << "an empty label is a label";
    state.UpdateBusMapTable("8|1|0|0|18|0|0|0|0|1|AB|CD", false, false, true);
    EXPECT_STREQ(state.getBusInputMap(8, true)->GetLabel(), "AB|CD") << "the label is the last field, bars and all";
    // Ten fields with the label missing, then a row past the end and a row below zero. An empty
    // label still needs its closing bar to count as a field.
    for (const char* refused : {"7|1|0|0|18|0|0|0|0|1", "74|1|0|0|18|0|0|0|0|1|X", "-1|1|0|0|18|0|0|0|0|1|X"})
        state.UpdateBusMapTable(refused, true, false, true);
    EXPECT_FALSE(state.getBusInputMap(7, true)->IsAssigned());
    // Row 8 was passed false as the second argument, so it is stored without being announced.
    EXPECT_EQ(state.told, (std::vector<std::string>{"inputRow 5 CAMERA 1", "inputRow 6 "}));
}

// The three flags choose whether to announce, key fill or input map, and left or right side. A
// left row is announced with its number and label, a right one only by the map it belongs to.
TEST(BusMapCache, eachMapAnnouncesItsRowsItsOwnWay) {
    FrameStateRig state;
    state.UpdateBusMapTable("1|1|0|0|18|0|0|0|0|1|A", true, false, false);
    state.UpdateBusMapTable("2|1|0|0|18|0|0|0|0|1|B", true, true, true);
    state.UpdateBusMapTable("3|1|0|0|18|0|0|0|0|1|C", true, true, false);
    state.UpdateBusMapTable("4|1|0|0|18|0|0|0|0|1|D", false, true, true);
    // The entry "short" is skipped without ending the load, so row 9 after it still arrives.
    state.initializeInputBusMapTable({"8|1|0|0|18|0|0|0|0|1|E", "short", "9|1|0|0|18|0|0|0|0|1|F"}, true);
    state.initializeInputBusMapTable({"8|1|0|0|18|0|0|0|0|1|G"}, false);
    EXPECT_EQ(state.told, (std::vector<std::string>{"rightRow input", "keyFillRow 2 B", "rightRow keyFill",
                                                    "inputRow 8 E", "inputRow 9 F", "rightRow input"}));
    EXPECT_STREQ(state.getBusLinearFillMap(4, true)->GetLabel(), "D");
    EXPECT_STREQ(state.getBusInputMap(8, false)->GetLabel(), "G");
}

TEST(BusMapCache, findsTheFirstLeftRowOfACardInputButNeverRowZero) {
    FrameStateRig state;
    int crosspoint = 0;
    // The crosspoint is worked out with the program's own translation, so the rows below are sure
    // to carry the number that the search looks for.
    ASSERT_EQ(TranslateSlotToXPTInputGUI(Slot(1), 3, MODULE_NATIVE_INPUT, &crosspoint), 0);
    const QString row = QString("|1|0|0|%1|0|0|0|0|1|IN").arg(crosspoint);
    state.UpdateBusMapTable("0" + row, false, false, true);
    state.UpdateBusMapTable("12" + row, false, false, true);
    state.UpdateBusMapTable("40" + row, false, false, true);
    state.UpdateBusMapTable("41" + row, false, false, false);
    unsigned short count = 0;
    // Four rows hold the crosspoint, but row 0 and the right-hand row 41 are passed over. That
    // leaves 12 and 40: the first is returned and the count is 2.
    EXPECT_EQ(state.getInputBusMap(Slot(1), 3, MODULE_NATIVE_INPUT, &count), 12);
    EXPECT_EQ(count, 2);
}

TEST(ColorBucketCache, storesThreeNumbersAndAnnouncesChanges) {
    FrameStateRig state;
    // Two numbers instead of three, then bucket numbers past either end: all refused, with no
    // announcement.
    state.UpdateColorBucketInfo("3", "1 2");
    state.UpdateColorBucketInfo("11", "1 2 3");
    state.UpdateColorBucketInfo("-1", "1 2 3");
    state.UpdateColorBucketInfo("3", "10 20 30");
    // The same colour again is no change, so bucket 3 is announced once.
    state.UpdateColorBucketInfo("3", "10 20 30");
    // Components are kept in 16 bits: 70000 - 65536 = 4464.
    state.UpdateColorBucketInfo("5", "70000 0 1");
    EXPECT_EQ(*state.getColorBG(3), (ColorComponents{10, 20, 30}));
    EXPECT_EQ((*state.getColorUMD(5))[0], 4464);
    EXPECT_EQ(state.told, (std::vector<std::string>{"bucket 3", "bucket 5"}));
}

} // namespace

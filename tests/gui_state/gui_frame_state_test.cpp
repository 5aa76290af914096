/*
 * Checks the lookups and small state rules of the frame state: which record a slot, card kind,
 * bank or index leads to, and what comes back when there is none. Most tests write through a
 * record pointer or setter and read the value back through a different getter, which shows that
 * both reach the same storage. Two tests register the state as the process-wide cache and must
 * unregister it before it goes out of scope. The last group covers network links, stills tasks and
 * the mounted media list, which is also read while another thread changes it.
 */
#include "FrameStateRig.h"
#include "foundation/GuiSlotTranslation.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

namespace {

// The cast lets tests pass numbers such as 0 or 15 that lie outside the frame's slots.
SlotNumber StateSlot(int n) {
    return static_cast<SlotNumber>(n);
}

// One lookup that must fail. The function returns true when the getter gave its neutral answer,
// and the text serves only to name the row in a failure message.
struct MissingRecordCase {
    const char* call;
    std::function<bool(GuiFrameState&)> neutral;
};

// Every getter asked for a record that does not exist gives null, 0, 31, -1, 6, false or empty text.
const MissingRecordCase kMissingRecords[] = {
    {"getBusInputMap(74)", [](GuiFrameState& s) { return s.getBusInputMap(74, true) == nullptr; }},
    {"getBusLinearFillMap(74)", [](GuiFrameState& s) { return s.getBusLinearFillMap(74, false) == nullptr; }},
    {"getColorBG(4)", [](GuiFrameState& s) { return s.getColorBG(4) == nullptr; }},
    {"getColorUMD(3)", [](GuiFrameState& s) { return s.getColorUMD(3) == nullptr; }},
    {"getColorUMD(8)", [](GuiFrameState& s) { return s.getColorUMD(8) == nullptr; }},
    {"getInputMapPointer(5 multiviewer)",
     [](GuiFrameState& s) { return s.getInputMapPointer(StateSlot(1), 1, MODULE_MULTIVIEWER) == nullptr; }},
    {"getInputMapPointerNIC(8,1)", [](GuiFrameState& s) { return s.getInputMapPointerNIC(StateSlot(8), 1) == nullptr; }},
    {"getInputMapPointerNIC(1,9)", [](GuiFrameState& s) { return s.getInputMapPointerNIC(StateSlot(1), 9) == nullptr; }},
    {"getInputMapPointerUIC(3,3)", [](GuiFrameState& s) { return s.getInputMapPointerUIC(StateSlot(3), 3) == nullptr; }},
    {"getInputBusMap(8,1)",
     [](GuiFrameState& s) {
         // The count starts at 9 so that a getter which returns -1 but forgets to write the count
         // is caught.
         unsigned short count = 9;
         return s.getInputBusMap(StateSlot(8), 1, MODULE_NATIVE_INPUT, &count) == -1 && count == 0;
     }},
    {"getInputConnector(11,1)",
     [](GuiFrameState& s) { return s.getInputConnector(StateSlot(11), 1, CONNECTOR_BNC) == nullptr; }},
    {"getInputConnectorPointer(12,1)",
     [](GuiFrameState& s) { return s.getInputConnectorPointer(StateSlot(12), 1, CONNECTOR_BNC) == nullptr; }},
    {"getInputConnectorPointerNIC(3,1)",
     [](GuiFrameState& s) { return s.getInputConnectorPointerNIC(StateSlot(3), 1, CONNECTOR_BNC) == nullptr; }},
    {"getInputConnectorPointerUIC(1,1)",
     [](GuiFrameState& s) { return s.getInputConnectorPointerUIC(StateSlot(1), 1, CONNECTOR_BNC) == nullptr; }},
    {"getInputConnectorPointerNIC(1,1,connector 4)",
     [](GuiFrameState& s) {
         // Connector numbers end at 3, the DVI connector, so 4 is the first one past the end while
         // slot and input are both valid.
         return s.getInputConnectorPointerNIC(StateSlot(1), 1, static_cast<tag_eConnectorType>(4)) == nullptr;
     }},
    {"getDSKExtConnector(2)", [](GuiFrameState& s) { return s.getDSKExtConnector(2) == nullptr; }},
    {"getDSKExtCard(-1)", [](GuiFrameState& s) { return s.getDSKExtCard(-1) == nullptr; }},
    {"getDVEMapPointer(11,1)", [](GuiFrameState& s) { return s.getDVEMapPointer(StateSlot(11), 1) == nullptr; }},
    {"getDVEMapPointer(9,3)", [](GuiFrameState& s) { return s.getDVEMapPointer(StateSlot(9), 3) == nullptr; }},
    {"getDVEMapPointerUseIndex(2,0)", [](GuiFrameState& s) { return s.getDVEMapPointerUseIndex(2, 0) == nullptr; }},
    {"getDVEMapPointerUseIndex(0,2)", [](GuiFrameState& s) { return s.getDVEMapPointerUseIndex(0, 2) == nullptr; }},
    {"getDVEKeyFramePointer(9,1,3)",
     [](GuiFrameState& s) { return s.getDVEKeyFramePointer(StateSlot(9), 1, 3) == nullptr; }},
    {"getUOCMapPointer(14,1)", [](GuiFrameState& s) { return s.getUOCMapPointer(StateSlot(14), 1) == nullptr; }},
    {"getUOCMapPointer(11,0)", [](GuiFrameState& s) { return s.getUOCMapPointer(StateSlot(11), 0) == nullptr; }},
    {"AreDVEChnlLinked(8,1,9,1)", [](GuiFrameState& s) { return !s.AreDVEChnlLinked(StateSlot(8), 1, StateSlot(9), 1); }},
    {"IsLinked(10,3)", [](GuiFrameState& s) { return !s.IsLinked(StateSlot(10), 3); }},
    {"getKeyInfoPointer(5)", [](GuiFrameState& s) { return s.getKeyInfoPointer(5U) == nullptr; }},
    {"getKeyInfoPointer(bank 3)",
     [](GuiFrameState& s) { return s.getKeyInfoPointer(static_cast<BankEnum>(3), 0) == nullptr; }},
    {"getSlotState(15)", [](GuiFrameState& s) { return s.getSlotState(StateSlot(15)) == 0; }},
    {"getDVEFrontCardState(2)", [](GuiFrameState& s) { return s.getDVEFrontCardState(2) == 0; }},
    {"getFrontCardState(12 multiviewer)",
     [](GuiFrameState& s) { return s.getFrontCardState(StateSlot(12), MODULE_MULTIVIEWER) == 0; }},
    {"getFrontCardState(14 output)",
     [](GuiFrameState& s) { return s.getFrontCardState(StateSlot(14), MODULE_UNIVERSAL_OUTPUT) == 0; }},
    {"getRearCardState(5 native)",
     [](GuiFrameState& s) { return s.getRearCardState(StateSlot(5), MODULE_NATIVE_INPUT) == 0; }},
    {"getCardType(0)", [](GuiFrameState& s) { return s.getCardType(StateSlot(0)) == MODULE_NONE; }},
    {"getCardType(15)", [](GuiFrameState& s) { return s.getCardType(StateSlot(15)) == MODULE_NONE; }},
    {"translateInputToDeviceString(3 output)",
     [](GuiFrameState& s) { return s.translateInputToDeviceString(MODULE_UNIVERSAL_OUTPUT, StateSlot(11), 1).isEmpty(); }},
    {"translateOutputToDeviceString(3,12,3)",
     [](GuiFrameState& s) { return s.translateOutputToDeviceString(MODULE_UNIVERSAL_OUTPUT, StateSlot(12), 3).isEmpty(); }},
    {"getAUXOutputSlotNum(30)", [](GuiFrameState& s) { return s.getAUXOutputSlotNum(30) == 0; }},
    {"getAUXOutputConnectorNum(30)", [](GuiFrameState& s) { return s.getAUXOutputConnectorNum(30) == -1; }},
    {"getAUXOutputPointer(30)", [](GuiFrameState& s) { return s.getAUXOutputPointer(30) == nullptr; }},
    {"getAUXMEPointer(6)", [](GuiFrameState& s) { return s.getAUXMEPointer(6) == nullptr; }},
    {"getAUXNACPointer(10,0)", [](GuiFrameState& s) { return s.getAUXNACPointer(StateSlot(10), 0) == nullptr; }},
    {"getAuxMixerValue(4,11,8)", [](GuiFrameState& s) { return s.getAuxMixerValue(MODULE_NAC, StateSlot(11), 8) == 0; }},
    {"getAuxMixerValue(3,14,0)",
     [](GuiFrameState& s) { return s.getAuxMixerValue(MODULE_UNIVERSAL_OUTPUT, StateSlot(14), 0) == 0; }},
    {"isAuxMixer(30)", [](GuiFrameState& s) { return !s.isAuxMixer(static_cast<unsigned char>(30)); }},
    {"getAUXIndex(none)",
     [](GuiFrameState& s) {
         // As with the input bus map, the count has to be set to 0 even when no output is found,
         // because callers may loop over it.
         unsigned short count = 9;
         return s.getAUXIndex(MODULE_DVE, StateSlot(9), 0, &count) == -1 && count == 0;
     }},
    {"getAUXPVWIndex(none)",
     [](GuiFrameState& s) {
         unsigned short count = 9;
         return s.getAUXPVWIndex(MODULE_DVE, StateSlot(9), 0, &count) == -1 && count == 0;
     }},
    {"getAuxOutputName(30)", [](GuiFrameState& s) { return s.getAuxOutputName(30).isEmpty(); }},
    {"getAuxOutputPVWName(30)", [](GuiFrameState& s) { return s.getAuxOutputPVWName(30).isEmpty(); }},
    {"getAuxOutputName(0,8,7)",
     [](GuiFrameState& s) { return s.getAuxOutputName(MODULE_ME, StateSlot(8), 7, true).isEmpty(); }},
    {"GetBackgroundTaskString()", [](GuiFrameState& s) { return s.GetBackgroundTaskString().isEmpty(); }},
    {"getEnetInfoMACAddr(3)", [](GuiFrameState& s) { return s.getEnetInfoMACAddr(eNICInfo{3}).isEmpty(); }},
    {"getEnetInfoIPAddr(3)", [](GuiFrameState& s) { return s.getEnetInfoIPAddr(eNICInfo{3}).isEmpty(); }},
    {"getEnetInfoNetmaskAddr(-1)", [](GuiFrameState& s) { return s.getEnetInfoNetmaskAddr(eNICInfo{-1}).isEmpty(); }},
    {"getEnetInfoDHCPMode(3)", [](GuiFrameState& s) { return s.getEnetInfoDHCPMode(eNICInfo{3}) == 0; }},
    {"getEnetInfoConnected(3)", [](GuiFrameState& s) { return !s.getEnetInfoConnected(eNICInfo{3}); }},
    {"GetWideScreenInfo(3)", [](GuiFrameState& s) { return s.GetWideScreenInfo(3) == nullptr; }},
    {"GetWidescreenUsingScreen(3)", [](GuiFrameState& s) { return s.GetWidescreenUsingScreen(eUOScreen{3}) == -1; }},
    {"GetWidescreenFirstScreen(3)", [](GuiFrameState& s) { return s.GetWidescreenFirstScreen(3) == UO_SCREEN_NONE; }},
    {"IsWidescreenValid(-1)", [](GuiFrameState& s) { return !s.IsWidescreenValid(-1); }},
    {"GetScreensAsCommaDelimitedString(5)",
     [](GuiFrameState& s) { return s.GetScreensAsCommaDelimitedString(5).isEmpty(); }},
    {"IsScreenInUse(3)", [](GuiFrameState& s) { return !s.IsScreenInUse(eUOScreen{3}); }},
    {"IsScreenUsedBy(3,0)", [](GuiFrameState& s) { return !s.IsScreenUsedBy(3, eUOScreen{0}); }},
};

// All rows share one state, so a getter that created or altered a record on a failed lookup could
// disturb the rows after it.
TEST(GuiFrameState, everyGetterGivesTheNeutralAnswerForAMissingRecord) {
    FrameStateRig state;
    for (const MissingRecordCase& c : kMissingRecords)
        EXPECT_TRUE(c.neutral(state)) << c.call;
}

TEST(GuiFrameState, startsWithTheShippedCardTypesAndEmptySlots) {
    FrameStateRig state;
    // Entry slot - 1 belongs to a slot. Slots 1 and 2 hold native inputs (1), 3 to 7 universal
    // inputs (2), 8 the ME card (0), 9 and 10 DVE cards (6), 12 a NAC card (4) and 13 an output
    // card (3). Slot 11 starts with 31, the value for no card.
    const int expected[] = {1, 1, 2, 2, 2, 2, 2, 0, 6, 6, 31, 4, 3, 32};
    for (int slot = 1; slot <= 14; ++slot) {
        EXPECT_EQ(state.getCardType(StateSlot(slot)), expected[slot - 1]) << slot;
        EXPECT_EQ(state.getSlotState(StateSlot(slot)), 0) << slot;
    }
    // These starting values are not zero, so the records must be filled with defaults and not
    // merely cleared.
    EXPECT_EQ(state.getOutputInfo()->iVidReferenceType, 1);
    EXPECT_EQ(state.getKeyInfoPointer(0U)->iPreview, 1);
    EXPECT_EQ(state.getDVEMapPointer(StateSlot(9), 1)->iAssignment, 71);
}

// Slots 0 and 15 lie directly outside the valid range of 1 to 14. The writes to slots 14 and 11
// show that the range check does not also reject slots inside it.
TEST(GuiFrameState, slotSettersIgnoreSlotsOutsideTheFrame) {
    FrameStateRig state;
    state.setSlotState(StateSlot(0), SlotState{2});
    state.setSlotState(StateSlot(15), SlotState{2});
    state.setCardType(StateSlot(0), MODULE_DVE);
    state.setSlotState(StateSlot(14), SlotState{2});
    state.setCardType(StateSlot(11), MODULE_MULTIVIEWER);
    EXPECT_EQ(state.getSlotState(StateSlot(14)), 2);
    EXPECT_EQ(state.getCardType(StateSlot(11)), MODULE_MULTIVIEWER);
    EXPECT_EQ(state.getCardType(StateSlot(0)), MODULE_NONE);
}

// Five key records are kept in one row: two for ME1, two for ME2 and one for PGM. The unsigned
// argument selects the overload that takes the position in that row.
TEST(GuiFrameState, keyRecordsByBankAndKey) {
    FrameStateRig state;
    EXPECT_EQ(state.getKeyInfoPointer(BANK_ME1, 0), state.getKeyInfoPointer(0U));
    // Key 5 leads to the second ME1 record. Adding the key to the bank's start would give position
    // 5, which does not exist.
    EXPECT_EQ(state.getKeyInfoPointer(BANK_ME1, 5), state.getKeyInfoPointer(1U));
    EXPECT_EQ(state.getKeyInfoPointer(BANK_ME2, 0), state.getKeyInfoPointer(2U));
    EXPECT_EQ(state.getKeyInfoPointer(BANK_ME2, 1), state.getKeyInfoPointer(3U));
    EXPECT_EQ(state.getKeyInfoPointer(BANK_PGM, 0), state.getKeyInfoPointer(4U));
    // Key 1 of PGM gives the same record as key 0, since that bank has only one.
    EXPECT_EQ(state.getKeyInfoPointer(BANK_PGM, 1), state.getKeyInfoPointer(4U));
}

// The index counts from 0 within a kind and is tied to a slot: universal input 2 sits in slot 5,
// output 2 in slot 13 and DVE 1 in slot 10. NAC 0 and the multiviewer both belong to slot 11, so
// the slot alone cannot pick the record. The ME card has a single record, which is why slot 3
// works for it.
TEST(GuiFrameState, cardStatesArePickedByModuleTypeAndSlot) {
    FrameStateRig state;
    const struct {
        ModuleType type;
        int index;
        int slot;
    } cases[] = {
        {MODULE_ME, 0, 3},
        {MODULE_NATIVE_INPUT, 1, 2},
        {MODULE_UNIVERSAL_INPUT, 2, 5},
        {MODULE_UNIVERSAL_OUTPUT, 2, 13},
        {MODULE_NAC, 0, 11},
        {MODULE_MULTIVIEWER, 0, 11},
        {MODULE_DVE, 1, 10},
    };
    // Each record gets its own number, from 11 for the ME card to 17 for the DVE card, and its
    // rear state is 100 higher. A lookup that lands on the wrong card, or mixes front and rear,
    // therefore shows a wrong value.
    int value = 10;
    for (const auto& c : cases) {
        CardStateInfo* record = state.cardStateRecord(c.type, c.index);
        ASSERT_NE(record, nullptr) << c.type;
        record->iCardState = ++value;
        record->iRearCardState = value + 100;
        EXPECT_EQ(state.getFrontCardState(StateSlot(c.slot), c.type), value) << c.type;
        EXPECT_EQ(state.getRearCardState(StateSlot(c.slot), c.type), value + 100) << c.type;
    }
    // These getters take no slot, or an index in its place, and must still reach the records
    // filled in the loop.
    EXPECT_EQ(state.getMEFrontCardState(), 11);
    EXPECT_EQ(state.getDVEFrontCardState(1), 17);
    EXPECT_EQ(state.getFrontCardState(StateSlot(3), MODULE_NATIVE_INPUT), 0) << "native cards sit in slots 1 and 2 only";
}

// The answer combines the active screen with the stored flag: a set-up page gives true whatever
// the flag says, and other pages give the flag.
TEST(GuiFrameState, setUpPagesAlwaysAdjustInFineSteps) {
    FrameStateRig state;
    EXPECT_FALSE(state.getFineAdjustMode());
    state.activeScreen = GuiFrameState::kMenuOutSetup;
    EXPECT_TRUE(state.getFineAdjustMode());
    state.activeScreen = GuiFrameState::kMenuUserPreferences;
    EXPECT_TRUE(state.getFineAdjustMode());
    state.activeScreen = GuiFrameState::kMenuDVE;
    // Back on an ordinary page the answer is false again, so visiting a set-up page must not have
    // changed the stored flag.
    EXPECT_FALSE(state.getFineAdjustMode());
    state.m_bFineAdjustMode = true;
    EXPECT_TRUE(state.getFineAdjustMode());
}

// Only m_outputFormat is assigned, and the native getters have to follow it. Keeping a second copy
// for the native format would let the two drift apart.
TEST(GuiFrameState, nativeAndOutputFormatAreOneContainer) {
    FrameStateRig state;
    EXPECT_EQ(state.getOutputFormat(), state.getNativeFormat());
    tag_eSysErrors status{};
    state.m_outputFormat = VideoFormatContainer("1080i59.94", &status);
    EXPECT_EQ(state.getNativeFormatName(), QString::fromLatin1(state.m_outputFormat.FormatGetName()));
    EXPECT_EQ(state.getNativeFormatVidFNumber(), state.m_outputFormat.FormatGetVidFNumber());
}

TEST(GuiFrameState, isRegisteredAsTheCacheThatAnswersPlainReads) {
    FrameStateRig state;
    // Registration is process-wide: from here on GetGuiCacheReads() hands out this local object.
    SetDUZData(&state);
    EXPECT_EQ(GetGuiCacheReads(), static_cast<IGuiCacheReads*>(&state));
    state.setCardType(StateSlot(4), MODULE_UNIVERSAL_INPUT);
    state.getInputMapPointerUIC(StateSlot(4), 2)->iActiveConnector = CONNECTOR_DVI;
    // Starts with a different connector than the one stored, so the DVI result proves that the
    // call wrote its output argument.
    tag_eConnectorType connector = CONNECTOR_BNC;
    EXPECT_TRUE(GetGuiCacheReads()->GetInputActiveConnector(StateSlot(4), 2, &connector));
    EXPECT_EQ(connector, CONNECTOR_DVI);
    EXPECT_EQ(GetGuiCacheReads()->getUOCOutputFormat(StateSlot(12), 2), state.getUOCMapPointer(StateSlot(12), 2));
    // The registered pointer must be cleared before the local state is destroyed, otherwise later
    // code in the process would read a dead object.
    SetDUZData(nullptr);
}

// A crosspoint's active connector comes from the input record of the card in its slot; with no input card there
// the caller's value stays.
TEST(GuiFrameState, aCrosspointsActiveConnectorIsThatOfTheCardInItsSlot) {
    FrameStateRig state;
    SetDUZData(&state);
    state.setCardType(StateSlot(3), MODULE_NATIVE_INPUT);
    state.getInputMapPointerNIC(StateSlot(3), 5)->iActiveConnector = CONNECTOR_DVI;
    // Slot 3 has both a native and a universal record, with different connectors. Only the card
    // type set above decides which one counts, so HD15 appearing for crosspoint 9 would mean the
    // wrong record was read.
    state.getInputMapPointerUIC(StateSlot(3), 1)->iActiveConnector = CONNECTOR_HD15;
    state.setCardType(StateSlot(4), MODULE_UNIVERSAL_INPUT);
    state.getInputMapPointerUIC(StateSlot(4), 1)->iActiveConnector = CONNECTOR_HD15;
    // The universal record of slot 1 is filled although the slot holds no card, which shows that a
    // leftover record is not used.
    state.setCardType(StateSlot(1), MODULE_NONE);
    state.getInputMapPointerUIC(StateSlot(1), 1)->iActiveConnector = CONNECTOR_DVI;
    // Zero is none of the connectors stored above, so finding it afterwards means that the call
    // left the argument alone.
    constexpr auto kUntouched = static_cast<tag_eConnectorType>(0);
    const struct {
        int crosspoint;
        tag_eConnectorType expected;
    } cases[] = {
        {9, CONNECTOR_DVI},   // slot 3, native input 5
        {44, CONNECTOR_HD15}, // slot 4, universal input 1
        {19, kUntouched},     // slot 1 holds no card
        {5, kUntouched},      // no input card's crosspoint
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.crosspoint);
        tag_eConnectorType connector = kUntouched;
        GetActiveConnectorFromXPTGUI(static_cast<XPTInput>(c.crosspoint), &connector);
        EXPECT_EQ(connector, c.expected);
    }
    SetDUZData(nullptr);
}

// Valid links are 0 to 2. Setting link 5 as connected must be dropped, and the loop makes sure it
// did not land on one of the three real links.
TEST(NetworkMediaState, linksOutsideTheThreeChangeNothing) {
    FrameStateRig state;
    state.network().setEnetInfoConnected(eNICInfo{5}, true);
    state.network().setEnetInfoIPAddr(NIC_INFO_FRAME, "10.0.0.7");
    state.network().setEnetInfoDHCPMode(NIC_INFO_PORT2, DHCP_ON);
    EXPECT_EQ(state.getEnetInfoIPAddr(NIC_INFO_FRAME), "10.0.0.7");
    EXPECT_EQ(state.getEnetInfoDHCPMode(NIC_INFO_PORT2), DHCP_ON);
    for (int link = 0; link < 3; ++link)
        EXPECT_FALSE(state.getEnetInfoConnected(eNICInfo{link}));
}

// The task shown follows a fixed ranking and not the order of starting: Loading replaces Erasing
// although it began later, and Deleting does the same once Loading has ended.
TEST(NetworkMediaState, theFirstRunningStillsTaskNamesTheWork) {
    FrameStateRig state;
    NetworkMediaState& network = state.network();
    // Number 3 is outside the known tasks, so it must not make the state look busy.
    network.setStillsTaskState(3, true);
    EXPECT_FALSE(state.isStillsBackgroundTaskInProgress());
    network.setStillsTaskState(STILLS_STATE_ERASING, true);
    EXPECT_EQ(state.GetBackgroundTaskString(), "Erasing");
    network.setStillsTaskState(STILLS_STATE_LOADING, true);
    EXPECT_EQ(state.GetBackgroundTaskString(), "Loading");
    EXPECT_TRUE(state.isStillsBackgroundTaskInProgress());
    // Erasing is still running at this point, so the next answer shows that Deleting ranks above
    // it.
    network.setStillsTaskState(STILLS_STATE_LOADING, false);
    network.setStillsTaskState(STILLS_STATE_DELETING, true);
    EXPECT_EQ(state.GetBackgroundTaskString(), "Deleting");
}

// Storing and announcing are separate: the second mount report of usb0 adds no entry but is
// announced again, and so is the removal of usb1, which was never in the list.
TEST(NetworkMediaState, mediaReportsKeepEachPathOnceAndAreAllAnnounced) {
    FrameStateRig state;
    state.onFileFinderUpdate("/media/usb0", FILE_FINDER_MOUNTED);
    state.onFileFinderUpdate("/media/usb0", FILE_FINDER_MOUNTED);
    state.onFileFinderUpdate("/media/usb1", FILE_FINDER_REMOVED);
    // A null path is accepted for a general device change. It is announced with empty text, hence
    // the two spaces in the last expected entry, and adds nothing to the list.
    state.onFileFinderUpdate(nullptr, FILE_FINDER_DEVICES_CHANGED);
    EXPECT_EQ(*state.getMountedPaths(), QStringList{"/media/usb0"});
    EXPECT_EQ(state.told, (std::vector<std::string>{"fileFinder /media/usb0 3", "fileFinder /media/usb0 3",
                                                    "fileFinder /media/usb1 2", "fileFinder  1"}));
    state.onFileFinderUpdate("/media/usb0", FILE_FINDER_REMOVED);
    EXPECT_TRUE(state.getMountedPaths()->isEmpty());
}

// A worker reading the list while the watcher changes it always sees a whole list of its own.
TEST(NetworkMediaState, workersReadTheMediaListWhileTheWatcherChangesIt) {
    FrameStateRig state;
    std::thread watcher([&state] {
        for (int i = 0; i < 2000; ++i) {
            // Five paths take turns while even steps mount and odd steps remove. For example usb0
            // is mounted at step 0 and removed at step 5, so the list keeps growing and shrinking
            // during the reads.
            const QByteArray path = "/media/usb" + QByteArray::number(i % 5);
            state.onFileFinderUpdate(path.constData(), i % 2 == 0 ? FILE_FINDER_MOUNTED : FILE_FINDER_REMOVED);
        }
    });
    int longest = 0;
    for (int i = 0; i < 2000; ++i) {
        // The returned list has to stay unchanged during the loop below. A pointer to the live
        // list could change under the iteration while the watcher thread writes.
        const QStringList* paths = state.getMountedPaths();
        for (const QString& path : *paths)
            EXPECT_TRUE(path.startsWith("/media/usb"));
        longest = std::max<int>(longest, paths->size());
    }
    // The thread uses the local state by reference, so it must have ended before the state is
    // destroyed.
    watcher.join();
    // With five different paths and no duplicates the list can never be longer than five.
    EXPECT_LE(longest, 5);
}

} // namespace

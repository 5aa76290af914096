/*
 * Checks the translations between card slots, card inputs, crosspoint numbers, DVE channels and
 * keyer names. Some of them consult a GUI cache, which CacheInPlace supplies: it registers itself
 * for as long as it is in scope and answers from maps that a test fills. A test therefore controls
 * what the functions see by where it declares the cache and by what it stores before the call. The
 * wiring table covers crosspoints 0 to 71 under four combinations of asked type and cached cards,
 * while the other tests pin chosen values and fallbacks.
 */
#include "foundation/GuiSlotTranslation.h"
#include "foundation/SBCDataInterface.h"
#include "foundation/SysErrors.h"
#include "support/MessageCapture.h"
#include "support/NeutralGuiData.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

namespace {

// A GUI cache that knows the card types of some slots, the active connectors of some inputs, the DVE channels'
// assignments and the keyers' DVE modes.
class CacheInPlace : public NeutralGuiData {
public:
    // Registration follows the object's lifetime, and the destructor leaves no cache registered at
    // all. Two instances must not overlap: the second would replace the first, and its end would
    // leave the first unregistered.
    CacheInPlace() { SetDUZData(this); }
    ~CacheInPlace() override { SetDUZData(nullptr); }
    // A slot that is not in the map reports MODULE_NONE, which a test uses to model a cache that
    // does not know the card.
    ModuleType getCardType(SlotNumber slot) override {
        const auto found = cardTypes.find(slot);
        return found != cardTypes.end() ? found->second : MODULE_NONE;
    }
    // Writes the connector on a match alone, so a false result leaves the caller's value as it
    // was.
    bool GetInputActiveConnector(SlotNumber slot, int input, tag_eConnectorType* connector) override {
        const auto found = connectors.find({slot, input});
        if (found == connectors.end())
            return false;
        *connector = found->second;
        return true;
    }
    // The channel in the map key counts from 1, unlike the channel that IsKeyAssignedToDVEGUI
    // hands back, which counts from 0.
    bool GetDVEChannelXPTOutput(SlotNumber slot, int channel, XPTOutput* output) override {
        const auto found = dveOutputs.find({slot, channel});
        if (found == dveOutputs.end())
            return false;
        *output = static_cast<XPTOutput>(found->second);
        return true;
    }
    // Ignores which keyer is asked for and returns the same record each time, with keyMode copied
    // in on every call. The cache owns the record, so the pointer must not outlive it. The using
    // declaration below keeps the base class's other overloads visible, which this override would
    // otherwise hide.
    KeyInfo* getKeyInfoPointer(BankEnum, signed char) override {
        keyRecord.iDVEMode = keyMode;
        return &keyRecord;
    }
    using NeutralGuiData::getKeyInfoPointer;
    std::map<int, ModuleType> cardTypes;
    std::map<std::pair<int, int>, tag_eConnectorType> connectors;
    std::map<std::pair<int, int>, int> dveOutputs;
    Mode keyMode = MODE_ON;
    KeyInfo keyRecord;
};

// The two directions signal failure differently: 0 means no slot, -1 means no index. DVE cards 0
// and 1 sit in slots 9 and 10, so index 2 has no slot. Universal inputs start at slot 3, so slot 5
// has index 5 - 3 = 2, but asked as a native input it has none. The mask 0x1C00 has bits 10, 11
// and 12 set.
TEST(GuiSlotTranslation, slotsByModuleType) {
    EXPECT_EQ(GUIGetSlotNumber(2, MODULE_DVE), 0);
    EXPECT_EQ(GUIGetSlotNumber(0, MODULE_DVE), 9);
    EXPECT_EQ(GUIGetSlotNumber(1, MODULE_DVE), 10);
    EXPECT_EQ(GUIGetSlotNumber(0, MODULE_UNIVERSAL_INPUT), 3);
    EXPECT_EQ(GUIGetSlotNumber(4, MODULE_UNIVERSAL_INPUT), 7);
    EXPECT_EQ(GUIGetSlotNumber(-1, MODULE_UNIVERSAL_INPUT), 0);
    EXPECT_EQ(GUIGetSlotNumber(0, MODULE_SYSTEM), 14);
    EXPECT_EQ(GUIGetSlotNumber(0, MODULE_NONE), 0);
    EXPECT_EQ(GUIGetIndexNumber(SlotNumber{5}, MODULE_UNIVERSAL_INPUT), 2);
    EXPECT_EQ(GUIGetIndexNumber(SlotNumber{5}, MODULE_NATIVE_INPUT), -1);
    EXPECT_EQ(GUIGetIndexNumber(SlotNumber{9}, MODULE_DVE), 0);
    EXPECT_EQ(GUIGetIndexNumber(SlotNumber{13}, MODULE_NAC), 2);
    EXPECT_EQ(GUIGetIndexNumber(SlotNumber{0}, MODULE_DVE), -1);
    EXPECT_EQ(GUIGetIndexNumber(SlotNumber{15}, MODULE_DVE), -1);
    EXPECT_EQ(GUIGetModuleMask(MODULE_UNIVERSAL_OUTPUT), 0x1C00);
    EXPECT_EQ(GUIGetModuleMask(static_cast<ModuleType>(7)), 0);
    EXPECT_EQ(getMaxSlotNum(), 14);
}

// The valid range is 0 to 74 with a gap at 36, 37 and 38; the values tested sit on both sides of
// each edge.
TEST(GuiSlotTranslation, auxSourceBucketsLeaveOutTheMEPrograms) {
    for (int bucket : {0, 35, 39, 74})
        EXPECT_TRUE(InRangeAuxSourceBucket(bucket)) << bucket;
    for (int bucket : {36, 37, 38, 75})
        EXPECT_FALSE(InRangeAuxSourceBucket(bucket)) << bucket;
}

// An input number the card lacks is not an error. On slot 1, input 0 gives 19 just as input 1
// does, and on slot 6, input 7 gives 10, the crosspoint of input 1. Slot 4 differs for a universal
// card: input 0 gives 34, which the wiring table lists as the native card's input 1. On slot 3,
// MODULE_NONE is read as universal.
TEST(GuiSlotTranslation, cardInputsToCrosspoints) {
    const struct {
        int slot;
        int input;
        ModuleType type;
        int crosspoint;
    } cases[] = {
        {1, 1, MODULE_NATIVE_INPUT, 19}, {1, 8, MODULE_NATIVE_INPUT, 67}, {1, 0, MODULE_NATIVE_INPUT, 19},
        {2, 9, MODULE_UNIVERSAL_INPUT, 21}, {2, 5, MODULE_NATIVE_INPUT, 3},
        {3, 1, MODULE_NATIVE_INPUT, 56}, {3, 1, MODULE_UNIVERSAL_INPUT, 9}, {3, 2, MODULE_NONE, 13},
        {4, 1, MODULE_UNIVERSAL_INPUT, 54}, {4, 5, MODULE_UNIVERSAL_INPUT, 54}, {4, 0, MODULE_UNIVERSAL_INPUT, 34},
        {4, 2, MODULE_NATIVE_INPUT, 48},
        {5, 2, MODULE_UNIVERSAL_INPUT, 26}, {5, 1, MODULE_UNIVERSAL_INPUT, 36}, {6, 7, MODULE_UNIVERSAL_INPUT, 10},
        {7, 2, MODULE_UNIVERSAL_INPUT, 22},
    };
    for (const auto& c : cases) {
        // Neither a crosspoint number nor the -1 that marks a failure, so a result that was not
        // written stands out.
        int crosspoint = -7;
        EXPECT_EQ(TranslateSlotToXPTInputGUI(SlotNumber{c.slot}, c.input, c.type, &crosspoint), SYS_OK);
        EXPECT_EQ(crosspoint, c.crosspoint) << "slot " << c.slot << " input " << c.input << " type " << c.type;
    }
    // Slots without input cards fail, overwrite the output with -1 and log a message. The capture
    // is created per slot, so each one has to produce its own message.
    for (int slot : {0, 8, 14}) {
        MessageCapture capture;
        int crosspoint = 5;
        EXPECT_EQ(TranslateSlotToXPTInputGUI(SlotNumber{slot}, 1, MODULE_NATIVE_INPUT, &crosspoint), SYS_FAILURE);
        EXPECT_EQ(crosspoint, -1);
        EXPECT_TRUE(capture.Contains("Change Map name not handled yet")) << slot;
    }
}

TEST(GuiSlotTranslation, crosspointsToCardInputs) {
    CacheInPlace cache;
    // Slot 4 is the one card the cache knows. With MODULE_NONE asked, crosspoint 44 is thus read
    // as native input 6, while crosspoint 1 on the unknown slot 3 falls back to universal input 1.
    cache.cardTypes[4] = MODULE_NATIVE_INPUT;
    const struct {
        int crosspoint;
        ModuleType type;
        int slot;
        int input;
    } cases[] = {
        {19, MODULE_NONE, 1, 1},           {39, MODULE_NONE, 2, 8},          {68, MODULE_UNIVERSAL_INPUT, 3, 4},
        {52, MODULE_NATIVE_INPUT, 4, 8},   {52, MODULE_UNIVERSAL_INPUT, 4, 2}, {44, MODULE_NONE, 4, 6},
        {1, MODULE_NONE, 3, 1},            {1, MODULE_NATIVE_INPUT, 3, 6},   {18, MODULE_NONE, 5, 1},
        {46, MODULE_NATIVE_INPUT, 5, 2},   {12, MODULE_NONE, 7, 2},          {5, MODULE_NONE, 0, 0},
        {71, MODULE_NONE, 0, 0},
    };
    for (const auto& c : cases) {
        // 99 is neither a slot nor an input, so the expected zeros for a crosspoint without a card
        // must have been written.
        unsigned char slot = 99;
        unsigned char input = 99;
        EXPECT_EQ(TranslateXPTToSlotInputGUI(static_cast<XPTInput>(c.crosspoint), &slot, &input, c.type), SYS_OK);
        EXPECT_EQ(slot, c.slot) << c.crosspoint << " type " << c.type;
        EXPECT_EQ(input, c.input) << c.crosspoint << " type " << c.type;
    }
    // The cache reports no card type for slot 4 any more: the shared crosspoint reads the universal row.
    cache.cardTypes.clear();
    unsigned char slot = 0;
    unsigned char input = 0;
    TranslateXPTToSlotInputGUI(static_cast<XPTInput>(44), &slot, &input, MODULE_NONE);
    EXPECT_EQ(slot, 4);
    EXPECT_EQ(input, 1);
}

// Every crosspoint input 0-71 against the wiring of the input cards, written per crosspoint: {slot, native card's
// input, universal card's input}, 0 where that card has no such input. Slots 3 and 4 take either card; elsewhere
// the crosspoint belongs to the one card there is, whatever type is asked.
TEST(GuiSlotTranslation, everyCrosspointAgainstTheCardWiring) {
    // Each universal input appears at two crosspoints, for example slot 5 input 1 at 18 and 36.
    // Translating back from slot and input gives one of them, 36 in this case, so a round trip
    // need not return the number it began with.
    struct Wired {
        int slot;
        int native;
        int universal;
    };
    // clang-format off
    const Wired kWiring[72] = {
        /*  0 */ {0, 0, 0}, {3, 6, 1}, {0, 0, 0}, {2, 5, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0},
        /*  8 */ {7, 0, 1}, {3, 5, 1}, {6, 0, 1}, {2, 7, 0}, {7, 0, 2}, {3, 7, 2}, {0, 0, 0}, {3, 8, 2},
        /* 16 */ {7, 0, 1}, {0, 0, 0}, {5, 0, 1}, {1, 1, 0}, {0, 0, 0}, {2, 1, 0}, {7, 0, 2}, {2, 2, 0},
        /* 24 */ {0, 0, 0}, {2, 3, 0}, {5, 0, 2}, {1, 3, 0}, {6, 0, 2}, {0, 0, 0}, {0, 0, 0}, {2, 4, 0},
        /* 32 */ {6, 0, 1}, {2, 6, 0}, {4, 1, 0}, {0, 0, 0}, {5, 0, 1}, {0, 0, 0}, {6, 0, 2}, {2, 8, 0},
        /* 40 */ {4, 3, 0}, {0, 0, 0}, {4, 4, 0}, {1, 5, 0}, {4, 6, 1}, {0, 0, 0}, {5, 0, 2}, {1, 2, 0},
        /* 48 */ {4, 2, 0}, {1, 4, 0}, {0, 0, 0}, {0, 0, 0}, {4, 8, 2}, {0, 0, 0}, {4, 5, 1}, {0, 0, 0},
        /* 56 */ {3, 1, 0}, {0, 0, 0}, {0, 0, 0}, {1, 7, 0}, {3, 3, 0}, {0, 0, 0}, {4, 7, 2}, {1, 6, 0},
        /* 64 */ {0, 0, 0}, {0, 0, 0}, {3, 2, 0}, {1, 8, 0}, {3, 4, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0},
    };
    // clang-format on
    CacheInPlace cache;
    // How each asked type reads a crosspoint slots 3 and 4 share: native or universal row, by slot.
    const struct {
        ModuleType type;
        ModuleType slot3;
        ModuleType slot4;
        bool nativeIn3;
        bool nativeIn4;
    } readings[] = {
        {MODULE_NATIVE_INPUT, MODULE_UNIVERSAL_INPUT, MODULE_UNIVERSAL_INPUT, true, true},
        {MODULE_UNIVERSAL_INPUT, MODULE_NATIVE_INPUT, MODULE_NATIVE_INPUT, false, false},
        {MODULE_NONE, MODULE_NATIVE_INPUT, MODULE_UNIVERSAL_INPUT, true, false},
        {MODULE_DVE, MODULE_UNIVERSAL_INPUT, MODULE_NATIVE_INPUT, false, true},
    };
    // In the first two rows the cache names the opposite card, which shows that an asked input
    // card type wins over it. MODULE_NONE and MODULE_DVE name no input card, so there the cached
    // type of each slot decides.
    for (const auto& r : readings) {
        cache.cardTypes = {{3, r.slot3}, {4, r.slot4}};
        for (int crosspoint = 0; crosspoint < 72; ++crosspoint) {
            const Wired& w = kWiring[crosspoint];
            // Slots other than 3 also take nativeIn4, which does no harm: outside slots 3 and 4 no
            // entry has both columns filled, so the flag is not used for them.
            const bool native = w.slot == 3 ? r.nativeIn3 : r.nativeIn4;
            // With both columns filled the flag chooses; otherwise one is zero and the sum is the
            // filled one, or 0 for an unwired crosspoint. Crosspoint 44 holds {4, 6, 1}, so
            // MODULE_NONE with a universal card cached gives 1. Crosspoint 56 holds {3, 1, 0} and
            // gives 1 even when a universal card is asked for.
            const int expected = w.native != 0 && w.universal != 0 ? (native ? w.native : w.universal)
                                                                    : w.native + w.universal;
            unsigned char slot = 99;
            unsigned char input = 99;
            EXPECT_EQ(TranslateXPTToSlotInputGUI(static_cast<XPTInput>(crosspoint), &slot, &input, r.type), SYS_OK);
            EXPECT_EQ(slot, w.slot) << "crosspoint " << crosspoint << " type " << r.type;
            EXPECT_EQ(input, expected) << "crosspoint " << crosspoint << " type " << r.type;
        }
    }
    unsigned char slot = 99;
    unsigned char input = 99;
    TranslateXPTToSlotInputGUI(static_cast<XPTInput>(-1), &slot, &input, MODULE_NONE);
    EXPECT_EQ(slot, 0) << "a negative number meets no card";
    EXPECT_EQ(input, 0);
}

// Crosspoint 36 is slot 5, input 1, hence the key used in the map. The first call has to come
// before the cache is declared, because it checks the case where none is registered.
TEST(GuiSlotTranslation, activeConnectorComesFromTheCache) {
    tag_eConnectorType connector = CONNECTOR_BNC;
    GetActiveConnectorFromXPTGUI(static_cast<XPTInput>(36), &connector);
    EXPECT_EQ(connector, CONNECTOR_BNC) << "no cache: untouched";
    CacheInPlace cache;
    cache.connectors[{5, 1}] = CONNECTOR_DVI;
    GetActiveConnectorFromXPTGUI(static_cast<XPTInput>(36), &connector);
    EXPECT_EQ(connector, CONNECTOR_DVI);
    connector = CONNECTOR_HD15;
    GetActiveConnectorFromXPTGUI(static_cast<XPTInput>(5), &connector);
    EXPECT_EQ(connector, CONNECTOR_HD15) << "no input card: untouched";
}

TEST(GuiSlotTranslation, keyerRoutedThroughADVEChannel) {
    CacheInPlace cache;
    bool assigned = true;
    signed char card = -5;
    signed char channel = -5;
    Mode mode = MODE_OFF;
    // Without a match assigned is still set to false, whereas the card keeps its preset value.
    IsKeyAssignedToDVEGUI(BANK_ME2, 0, 1, &assigned, &card, &channel, &mode);
    EXPECT_FALSE(assigned);
    EXPECT_EQ(card, -5) << "untouched without a match";

    // Both DVE slots carry output 47, and the later one wins: slot 10 is card 1, and its channel 1
    // is returned as 0. The mode comes from the cache's keyer record, which changes it from
    // MODE_OFF to MODE_ON.
    cache.dveOutputs[{9, 2}] = 47; // M/E 2 key 1 fill
    cache.dveOutputs[{10, 1}] = 47;
    IsKeyAssignedToDVEGUI(BANK_ME2, 0, 1, &assigned, &card, &channel, &mode);
    EXPECT_TRUE(assigned);
    EXPECT_EQ(card, 1) << "a match on card 1 replaces the one on card 0";
    EXPECT_EQ(channel, 0);
    EXPECT_EQ(mode, MODE_ON);

    // Set back to true so that the false below must come from this call; the two assignments above
    // are still in the cache.
    assigned = true;
    IsKeyAssignedToDVEGUI(BANK_ME2, 3, 1, &assigned, &card, &channel, &mode);
    EXPECT_FALSE(assigned) << "no such keyer";
}

// An output that is not a named keyer gives an empty string. In the other direction the name must
// match exactly, including case, and the indexes run through the keys of M/E 1, then those of M/E
// 2, then DSK.
TEST(GuiSlotTranslation, keyerNames) {
    EXPECT_EQ(getKeyerString(static_cast<XPTOutput>(60)), "DSK");
    EXPECT_EQ(getKeyerString(static_cast<XPTOutput>(71)), "");
    EXPECT_EQ(getKeyerString(static_cast<XPTOutput>(47)), "M/E 2, Key 1");
    EXPECT_EQ(getKeyerString(static_cast<XPTOutput>(55)), "M/E 1, Key 2");
    EXPECT_EQ(getKeyerString(static_cast<XPTOutput>(3)), "");

    const struct {
        const char* device;
        bool found;
        int key;
    } cases[] = {
        {"M/E 1, Key 1", true, 0}, {"M/E 1, Key 2", true, 1}, {"M/E 2, Key 1", true, 2},
        {"M/E 2, Key 2", true, 3}, {"DSK", true, 4},           {"M/E 1", false, -1},
        {"m/e 1, Key 1", false, -1}, {"", false, -1},
    };
    for (const auto& c : cases) {
        int key = -1;
        EXPECT_EQ(TranslateDeviceToKeyIndex(QString::fromLatin1(c.device), &key), c.found) << c.device;
        EXPECT_EQ(key, c.key) << c.device;
    }
}

// Each DVE slot takes two consecutive numbers: 3 is the third channel overall, so it is channel 1
// of slot 10. Numbers outside 1 to 4 fall back to slot 9, channel 1, without reporting an error.
TEST(GuiSlotTranslation, dveChannelNumbers) {
    const struct {
        int number;
        int slot;
        int channel;
    } cases[] = {{1, 9, 1}, {2, 9, 2}, {3, 10, 1}, {4, 10, 2}, {0, 9, 1}, {5, 9, 1}};
    for (const auto& c : cases) {
        SlotNumber slot{};
        unsigned char channel = 0;
        TranslateDVEChnlNumToSlotnumAndChnl(static_cast<unsigned char>(c.number), &slot, &channel);
        EXPECT_EQ(slot, c.slot) << c.number;
        EXPECT_EQ(channel, c.channel) << c.number;
    }
}

} // namespace

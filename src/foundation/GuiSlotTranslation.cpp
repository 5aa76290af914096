#include "foundation/GuiSlotTranslation.h"

#include "foundation/Debug.h"
#include "foundation/SBCDataInterface.h"
#include "foundation/SysErrors.h"
#include "foundation/XPTTranslation.h"

#include <bit>
#include <iterator>

namespace {

constexpr int kGuiMaxSlot = 14;
constexpr int kGuiNoCrosspoint = -1;

struct ModuleSlots {
    ModuleType type;
    unsigned short mask;
};

constexpr ModuleSlots kModuleSlots[] = {
    {MODULE_ME, 0x0080},      {MODULE_NATIVE_INPUT, 0x000F}, {MODULE_UNIVERSAL_INPUT, 0x007C},
    {MODULE_UNIVERSAL_OUTPUT, 0x1C00}, {MODULE_NAC, 0x1C00}, {MODULE_MULTIVIEWER, 0x0400},
    {MODULE_DVE, 0x0300},     {MODULE_SYSTEM, 0x2000},
};

// The crosspoint inputs of each input card, by slot: the native card's eight inputs, then the universal card's
// two inputs with the second crosspoint each also answers to. A slot that takes no such card is filled with
// kNone, which no crosspoint equals: crosspoint 0 is a DVE output, not an input of slot 1.
struct SlotInputs {
    int native[8];
    int universal[2];
    int universalSecond[2];
};

constexpr int kNone = kGuiNoCrosspoint;
// clang-format off
constexpr SlotInputs kSlotInputs[] = {
    /* slot 1 */ {{19, 47, 27, 49, 43, 63, 59, 67}, {kNone, kNone}, {kNone, kNone}},
    /* slot 2 */ {{21, 23, 25, 31, 3, 33, 11, 39}, {kNone, kNone}, {kNone, kNone}},
    /* slot 3 */ {{56, 66, 60, 68, 9, 1, 13, 15}, {9, 13}, {1, 15}},
    /* slot 4 */ {{34, 48, 40, 42, 54, 44, 62, 52}, {54, 62}, {44, 52}},
    /* slot 5 */ {{kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone}, {36, 26}, {18, 46}},
    /* slot 6 */ {{kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone}, {10, 38}, {32, 28}},
    /* slot 7 */ {{kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone}, {16, 22}, {8, 12}},
};
// clang-format on
constexpr int kGuiNativeSlots = 4;    // slots 1-4 may hold a native card
constexpr int kGuiFirstSharedSlot = 3; // slots 3 and 4 take either card

unsigned short MaskOf(ModuleType type) {
    for (const ModuleSlots& row : kModuleSlots)
        if (row.type == type)
            return row.mask;
    return 0;
}

bool SlotInMask(int slot, unsigned short mask) {
    return slot >= 1 && slot <= kGuiMaxSlot && (mask & (1U << (slot - 1))) != 0;
}

// Whether a shared slot's crosspoints are read in the native card's row.
bool UsesNativeRow(int slot, ModuleType type) {
    if (type == MODULE_NATIVE_INPUT)
        return true;
    if (type == MODULE_UNIVERSAL_INPUT)
        return false;
    ISBCDataInterface* cache = GetDUZData();
    return cache != nullptr && cache->getCardType(static_cast<SlotNumber>(slot)) == MODULE_NATIVE_INPUT;
}

} // namespace

unsigned short GUIGetModuleMask(ModuleType type) {
    return MaskOf(type);
}

SlotNumber GUIGetSlotNumber(short n, ModuleType type) {
    const unsigned short mask = MaskOf(type);
    if (n < 0 || n >= std::popcount(mask))
        return SlotNumber{0};
    int count = 0;
    for (int slot = 1; slot <= kGuiMaxSlot; ++slot)
        if (SlotInMask(slot, mask) && ++count == n + 1)
            return static_cast<SlotNumber>(slot);
    return SlotNumber{0};
}

signed char GUIGetIndexNumber(SlotNumber slot, ModuleType type) {
    const unsigned short mask = MaskOf(type);
    if (!SlotInMask(slot, mask))
        return -1;
    const unsigned below = mask & ((1U << slot) - 1);
    return static_cast<signed char>(std::popcount(below) - 1);
}

int getMaxSlotNum() {
    return kGuiMaxSlot;
}

bool InRangeAuxSourceBucket(int bucket) {
    return bucket <= 35 || (bucket >= 39 && bucket <= 74);
}

int TranslateSlotToXPTInputGUI(SlotNumber slot, int input, ModuleType type, int* crosspoint) {
    if (slot < 1 || slot > static_cast<int>(std::size(kSlotInputs))) {
        ErrorPrintf("Change Map name not handled yet");
        *crosspoint = kGuiNoCrosspoint;
        return SYS_FAILURE;
    }
    const SlotInputs& row = kSlotInputs[slot - 1];
    if (slot <= kGuiNativeSlots) {
        const bool inRange = input >= 1 && input <= 8;
        if (slot >= kGuiFirstSharedSlot && type != MODULE_NATIVE_INPUT && (input == 1 || input == 2))
            *crosspoint = row.universal[input - 1];
        else
            *crosspoint = row.native[inRange ? input - 1 : 0];
    } else {
        *crosspoint = row.universal[input == 2 ? 1 : 0];
    }
    return SYS_OK;
}

int TranslateXPTToSlotInputGUI(XPTInput crosspoint, unsigned char* slot, unsigned char* input, ModuleType type) {
    *slot = 0;
    *input = 0;
    // A negative number (a bus row text may carry one) would otherwise meet the table's filler.
    if (crosspoint < 0)
        return SYS_OK;
    for (int s = 1; s <= static_cast<int>(std::size(kSlotInputs)); ++s) {
        const SlotInputs& row = kSlotInputs[s - 1];
        int nativeInput = 0;
        int universalInput = 0;
        for (int i = 0; i < 8; ++i)
            if (row.native[i] == crosspoint)
                nativeInput = i + 1;
        for (int i = 0; i < 2; ++i)
            if (row.universal[i] == crosspoint || row.universalSecond[i] == crosspoint)
                universalInput = i + 1;
        if (nativeInput == 0 && universalInput == 0)
            continue;
        *slot = static_cast<unsigned char>(s);
        if (nativeInput != 0 && universalInput != 0)
            *input = static_cast<unsigned char>(UsesNativeRow(s, type) ? nativeInput : universalInput);
        else
            *input = static_cast<unsigned char>(nativeInput != 0 ? nativeInput : universalInput);
        break;
    }
    return SYS_OK;
}

void GetActiveConnectorFromXPTGUI(XPTInput crosspoint, tag_eConnectorType* connector) {
    unsigned char slot = 0;
    unsigned char input = 0;
    TranslateXPTToSlotInputGUI(crosspoint, &slot, &input, MODULE_NONE);
    IGuiCacheReads* cache = GetGuiCacheReads();
    tag_eConnectorType cached = CONNECTOR_BNC;
    if (slot != 0 && input != 0 && cache != nullptr &&
        cache->GetInputActiveConnector(static_cast<SlotNumber>(slot), input, &cached))
        *connector = cached;
}

void IsKeyAssignedToDVEGUI(BankEnum bank, signed char key, signed char signal, bool* assigned, signed char* card,
                           signed char* channel, Mode* mode) {
    ISBCDataInterface* cache = GetDUZData();
    *assigned = false;
    const XPTOutput output = TranslateBankKeyInfoToXPTOutput(bank, key, signal);
    if (output == static_cast<XPTOutput>(71) || cache == nullptr)
        return;
    IGuiCacheReads* reads = GetGuiCacheReads();
    constexpr int kFirstDVESlot = 9;
    for (int d = 0; d < 2; ++d) {
        for (int c = 1; c <= 2; ++c) {
            XPTOutput channelOutput{};
            if (reads == nullptr ||
                !reads->GetDVEChannelXPTOutput(static_cast<SlotNumber>(kFirstDVESlot + d), c, &channelOutput) ||
                channelOutput != output)
                continue;
            *assigned = true;
            *card = static_cast<signed char>(d);
            *channel = static_cast<signed char>(c - 1);
            const KeyInfo* keyRecord = cache->getKeyInfoPointer(bank, key);
            *mode = keyRecord != nullptr ? static_cast<Mode>(keyRecord->iDVEMode) : MODE_OFF;
            break;
        }
    }
}

QString getKeyerString(XPTOutput output) {
    if (output == static_cast<XPTOutput>(71))
        return {};
    BankEnum bank = BANK_PGM;
    signed char key = 0;
    signed char signal = 0;
    if (!TranslateXPTOutputToBankKeyInfo(output, &bank, &key, &signal))
        return {};
    if (bank == BANK_PGM)
        return QStringLiteral("DSK");
    return QStringLiteral("M/E %1, Key %2").arg(bank == BANK_ME1 ? 1 : 2).arg(key != 0 ? 2 : 1);
}

bool TranslateDeviceToKeyIndex(const QString& device, int* key) {
    int base = -1;
    if (device.contains(QLatin1String("M/E 1")))
        base = 0;
    else if (device.contains(QLatin1String("M/E 2")))
        base = 2;
    else if (device.contains(QLatin1String("DSK"))) {
        *key = 4;
        return true;
    } else
        return false;
    if (device.contains(QLatin1String("Key 1")))
        *key = base;
    else if (device.contains(QLatin1String("Key 2")))
        *key = base + 1;
    else
        return false;
    return true;
}

void TranslateDVEChnlNumToSlotnumAndChnl(unsigned char dveChannel, SlotNumber* slot, unsigned char* channel) {
    switch (dveChannel) {
    case 2:
        *slot = SlotNumber{9};
        *channel = 2;
        break;
    case 3:
        *slot = SlotNumber{10};
        *channel = 1;
        break;
    case 4:
        *slot = SlotNumber{10};
        *channel = 2;
        break;
    default:
        *slot = SlotNumber{9};
        *channel = 1;
        break;
    }
}

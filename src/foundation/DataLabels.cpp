/*
 * Holds the label names and finds the label number for a name. A hash table over the names is
 * built at compile time: each name is reduced to its length and two eight-byte words, which pick a
 * slot and settle nearly the whole comparison. A look-up reduces the given name in the same way
 * and walks the slots until it meets the name or a free slot. Several labels share a name; the
 * lowest of them stands for the name, and a second table maps each label to that one.
 */
#include "foundation/DataLabels.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

// The vocabulary of the frame protocol and of the data files: names and order are fixed on the wire.
// clang-format off
constexpr const char* const asDataStorageTags[DATA_LABEL_COUNT + 1] = {
    /*   0 */ "HasYxo", "AR", "CstmAR", "CutNtvMtch", "CutMinDlyCap", "CutSyncDet", "CutLock", "FillNtvMtch",
              "FillMinDlyCap", "FillSyncDet",
    /*  10 */ "FillLock", "SvdDSKInpt", "DSKInpt", "ErrRprt", "ClkSet", "Bkt", "SrcBkt", "LTCDetect", "Type", "Write",
    /*  20 */ "Addr", "Data", "Debug", "Delay", "HOffset", "VOffset", "Deint", "SyncType", "HD15Pol", "HD15SOG",
    /*  30 */ "DVIPol", "Src", "Output", "OutputType", "ClckEn", "ClckPos", "Clck24", "ClckLTC", "Clock", "Hour",
    /*  40 */ "Minute", "Second", "PIPSrc", "UsrUMDClr", "UMDClr", "BrdrClr", "Title", "Type", "MVLayout", "MVPIP",
    /*  50 */ "MVOutput", "MVClock", "UntTyp", "Wdth", "Shdw", "Brdr", "BrdrWdth", "BrdrTyp", "DVELnks", "DVEName",
    /*  60 */ "DVEFlp", "XPTOut", "DVESrc", "NmKyFrms", "ActvKyFrm", "KyFrm", "DVEEfct", "DVEChnl", "SvdDVIIn",
              "SvdSDIIn",
    /*  70 */ "SvdHD15In", "SvdVidCol", "SvdNtvInpt", "FBdV", "FBdH", "FNoI", "CBdV", "CBdH", "CNoI", "SWVrsn",
    /*  80 */ "StgVrsn", "ShtDwn", "Bkts", "ClrBkts", "Arm", "GPIState", "GPOState", "GPIO", "HWFrmSyncMd",
              "NtvFrmtMtch",
    /*  90 */ "MinDly", "Sync", "Recall", "NativeFormat", "DecoderType", "MACAddress", "TransPos", "KeySwap", "Install",
              "ExtCutFill",
    /* 100 */ "PGMOutput", "PSTOutput", "CLNOutput", "AUXOutput", "WipeEdgeColor", "Color", "Y", "Cr", "Cb", "Tally",
    /* 110 */ "Set", "Clear", "State", "Reset", "StaticIP", "StaticMask", "StaticGateway", "SyncStatus", "Lock",
              "FrameSyncMode",
    /* 120 */ "PIP", "Enet", "IP", "Mask", "Gateway", "FreezeMode", "FreezeType", "StrobeMode", "StrobeInt", "IWIN",
    /* 130 */ "OWIN", "UncroppedOWIN", "FullInputOWIN", "PipMask", "Crop", "Rect", "VidRef", "FrameFormat", "Locked",
              "RefHOffset",
    /* 140 */ "RefVOffset", "RefType", "HOffset", "VOffset", "Mode", "VLockMode", "UMDCustom", "HPos", "Vpos", "HSize",
    /* 150 */ "VSize", "SystemSpartanFailTries", "Input", "Frame", "CmdType", "Query", "Recursive", "ResetOut",
              "MECard", "NICard",
    /* 160 */ "DVECard", "UICard", "UOCard", "NACard", "MVCard", "SystemCard", "Card", "FrameState", "CardState",
              "RearCardState",
    /* 170 */ "PowerState", "FanAlert", "FanTrayPresent", "CFPresent", "DDRPresent", "CodeState", "HWCardID", "HWFab",
              "HWAssem", "HWRearID",
    /* 180 */ "Slot", "SlotState", "SlotModuleType", "Aux", "AuxSource", "FME", "Key", "Clip", "AlphaSource", "Gain",
    /* 190 */ "Opacity", "EdgeWidth", "EdgeType", "Type", "EdgeY", "EdgeCr", "EdgeCb", "FillSource", "FillType",
              "MatteY",
    /* 200 */ "MatteCr", "MatteCb", "SourceMode", "PSTMode", "PGMMode", "PIPMode", "DVEMode", "ChrMode", "Hue",
              "ChrRamp",
    /* 210 */ "ChrClip", "ChrOpacity", "SatClip", "SatGain", "SpillSupp", "ShadowSupp", "HilightSupp", "Luma", "Sat",
              "ReadColor",
    /* 220 */ "AutoHueCmd", "CursorXCmd", "CursorYCmd", "AutoHueMode", "CursorX", "CursorY", "ChromaY", "ChromaCr",
              "ChromaCb", "BG",
    /* 230 */ "ME", "TransTime", "TransType", "TransCurve", "WipeEdgeType", "WipeEdgeWidth", "WipeDir", "WipeType",
              "CleanOut", "HME",
    /* 240 */ "FTB", "Mode", "DSK", "UIChannel", "NativeInput", "UniversalInput", "VideoFormat", "Name", "HFreq",
              "HSync",
    /* 250 */ "HActive", "HFP", "HTotal", "VFreq", "VSync", "VActive", "VFP", "VTotal", "PixelClk", "HSP",
    /* 260 */ "VSP", "AR", "Interlaced", "VFType", "HPos", "VPos", "VFEnum", "VideoColor", "InputAdjust", "InputVideo",
    /* 270 */ "Bright", "BrightR", "BrightG", "BrightB", "Contr", "ContrR", "ContrG", "ContrB", "Sat", "Hue",
    /* 280 */ "ColorInvert", "Sharp", "Flick", "Gamma", "ColorSpace", "Monochrome", "Cut", "AutoTrans", "Trans",
              "TransDead",
    /* 290 */ "Pos", "Save", "IgnoreME", "TransIP", "AutoTransIP", "TBarDead", "Key1A", "Key1F", "Key2A", "Key2F",
    /* 300 */ "PSTSrc", "PGMSrc", "AlphaSrc", "FillSrc", "XPTInput", "SrcType", "TestPattern", "MatteSrc", "Conn",
              "DVIConn",
    /* 310 */ "SDIConn", "HD15Conn", "ActiveConn", "AutoAcq", "CblEq", "SampleMode", "SamplePhs", "Motion", "PullDown",
              "DIntclr",
    /* 320 */ "RasterBox", "RasterBoxMode", "PowerSupply", "DCState", "ACStae", "Present", "FanFail", "OverTemp",
              "MaskLeft", "MaskRight",
    /* 330 */ "MaskTop", "MaskBottom", "PipAR", "PipCustomAR", "UOChannel", "MEOrder", "AuxMixer", "AuxMixerType",
              "PvwSrc", "Widescreen",
    /* 340 */ "Name", "WSType", "Screen0", "Screen1", "Screen2", "Screen3", "Screen4", "Screen5", "HOverlap",
              "VOverlap",
    /* 350 */ "FeatherMode", "HGamma", "VGamma", "SrcHPos", "SrcVPos", "MkrClr", "StillMgr", "Still", "StillBuf",
              "StillState",
    /* 360 */ "CapSrc", "SrcSel", "RecMode", "LoadAllIP", "DeleteAllIP", "EraseAllIP", "CaptureCmd", "DeleteCmd",
              "DeleteAllCmd", "EraseAllCmd",
    /* 370 */ "RenameCmd", "PVWBtn", "PGMBtn", "AlphaBtn", "FillBtn", "AuxBtn", "MELock", "QVMCtrl", "DSKButton",
              "Key1ARM",
    /* 380 */ "Key2ARM", "Key1FX", "Key2FX", "DSKARM", "BGARM", "BGARMNoUpdate", "BGSrcType", "BGSrcXPT", "BGSrcMatteY",
              "BGSrcMatteCb",
    /* 390 */ "BGSrcMatteCr", "BGSrcTP", "PVWLED", "Key1ALED", "Key2ALED", "Key1FLED", "Key2FLED", "Key1PVWPGMLED",
              "Key2PVWPGMLED", "KeyForceFill",
    /* 400 */ "BusUpdate", "BusXPTInIndex", "BusLinearKeyXPTInIndex", "BusXPTInRightIndex",
              "BusLinearKeyXPTInRightIndex", "BusAuxOutIndex", "BusAuxOutClearIndex", "BusColorBGIndex", "BusNameType",
              "BusName",
    /* 410 */ "BusPvwName", "BusNameModule", "Key1BusType", "Key2BusType", "CustomPanelTag", "CustomBtnNum",
              "CustomEventType", "CustomEventValue", "CustomBtnState", "MapHMEBusEventType",
    /* 420 */ "MapHMEXPT", "Memory", "MemMode", "MemENTER", "MemNum", "MemME1", "MemME2", "MemPGM", "MemSYS", "MemCUST",
    /* 430 */ "MemSTILL", "MemAUX", "MemAUXRate", "MemDVE", "MemME1Sub", "MemME2Sub", "MemPGMSub", "MemSYSSub",
              "MemCUSTSub", "MemSTILLSub",
    /* 440 */ "MemAUXSub", "MemDVESub", "MemSYSSubMisc", "MemDVESubMisc", "SysVars", "FP_Bright", "MAC", "Name", "NIC",
              "DHCP",
    /* 450 */ "IP", "Netmask", "Gateway", "FrameIP", "FramePort", "FrameASyncPort", "ME_TBAR", "HME_TBAR",
              "TBarJoyEnable", "LEDWhite",
    /* 460 */ "LEDGreen", "LEDBlue", "LEDOrange", "LEDOffS", "LEDDimS", "LEDOnS", "LEDOwnPGMS", "LEDRedS", "LEDDimRedS",
              "LEDRedD",
    /* 470 */ "LEDGreenD", "LEDBlueD", "Fine", "DSKCut", "DSKFill", "AUXAssign", "AUXMultiSelectMode",
              "StillsAutoAdvanceMode", "ErrorR", "ColorL",
    /* 480 */ "MasterME2", "ME2Panel", "TallyInfo", "TallyBits", "TallyExtBits", "TallyColor", "UserPreference",
              "PanelSleep", "PanelTimeOut", "BtnLEDBrtness",
    /* 490 */ "PanelBtnBrtness", "TouchScreenBrtness", "TextDisplayBrtness", "TextDisplayContrast",
              "BlackOnInvalidVideo", "CustomME1Mode", "CustomME2Mode", "ME1LockedOut", "ME2LockedOut", "PGMLockedOut",
    /* 500 */ "ShiftButtonsLatching", "MemoryAutoLock", "MemoryStoreAllOn", "CtrlMEM", "Desc", "Lock", "KeyAssign",
              "Custom", "MemLoad", "BusTranslator",
    /* 510 */ "BusButton", "BusButtonRight", "Label", "InType", "MatteSrc", "FrameSrc", "ColorBG", "KCutSrc", "Assign",
              "LastModule",
    /* 520 */ "AUX", "AUXMap", "MEMap", "MESHIFTMap", "ShotboxVars", "Shotbox", "Used", "Name", "AllTransVars",
              "AllTrans",
    /* 530 */ "CustomMap", "CustomListName", "CustomMapType", "CustomMapShortName", "CustomMapShortNameData",
              "CustomMapShortNameDesc", "CustomMapMemoryDesc", "CustomMapMemoryIndex", "CustomMapMemoryDescData",
              "CustomMapBus",
    /* 540 */ "CustomMapButton", "CustomMapButtonType", "CustomMapButtonValue", "RemotePanelVars", "RemotePanelVar",
              "RemotePanelType", "RemotePanelIPAddress", "RemotePanelName", "RemotePanelControlType", "AuxAssignment",
    /* 550 */ "AuxUserDefinedIndex", "FrameConnected", "Resp", "Preset", "Version", "PresetName", "UserDefinedLists",
              "UserDefList", "UserDefListName", "TestUINT8",
    /* 560 */ "TestINT8", "TestUINT16", "TestINT16", "TestUINT32", "TestINT32", "TestUINT64", "TestINT64", "TestFloat",
              "TestDouble", "TestString",
    /* 570 */ "TestSection", "TestSection2",
    "",
};
// clang-format on

static_assert(DL_TestSection2 == DATA_LABEL_COUNT - 1, "one label per table entry");

namespace {

// A name as its length with its first and last eight bytes (fewer for a short name): all of a name up to sixteen
// bytes long, so comparing these compares the names. Built the same way at compile time and at run time.
struct DataLabelWords {
    // Needed beside the two words: a name of eight equal letters and one of nine have the same
    // head and the same tail, and differ just in length.
    std::size_t length = 0;
    std::uint64_t head = 0;
    std::uint64_t tail = 0;

    constexpr bool operator==(const DataLabelWords&) const = default;
};

// Bytes [0, length) as one little-endian word from two loads of a narrower word, one at each end; they overlap in
// the middle, where both hold the same bytes.
template <class Word> std::uint64_t DataLabelOverlappingWord(const char* name, std::size_t length) {
    // The length must lie between one and two times the size of Word. A shorter name would be read
    // past its end, and a longer one would leave a gap between the two loads.
    Word low = 0;
    Word high = 0;
    // Copied with memcpy because a name may start at an address that is not aligned for Word.
    std::memcpy(&low, name, sizeof(Word));
    std::memcpy(&high, name + length - sizeof(Word), sizeof(Word));
    // For "Title" with a four-byte Word, low holds "Titl" and high holds "itle", shifted by 8 * (5
    // - 4) = 8 bits; the shared "itl" falls on the same bits, so the OR leaves it unchanged. The
    // widening to 64 bits has to come before the shift, or the upper bytes would be lost.
    return low | (std::uint64_t{high} << (8 * (length - sizeof(Word))));
}

// A name shorter than eight bytes as one little-endian word, read in two overlapping loads instead of byte by byte
// (a loop whose length changes from name to name costs a mispredicted branch per name).
inline std::uint64_t DataLabelShortWord(const char* name, std::size_t length) {
    // Lengths 4 to 7 fit two four-byte loads, and 2 and 3 fit two two-byte loads.
    if (length >= 4)
        return DataLabelOverlappingWord<std::uint32_t>(name, length);
    if (length >= 2)
        return DataLabelOverlappingWord<std::uint16_t>(name, length);
    // The cast keeps a byte above 127 from being sign-extended into the upper bits. Length 0 gives
    // 0.
    return length == 1 ? static_cast<unsigned char>(name[0]) : 0;
}

// The two ways through this function must give identical words: the table is built with the byte
// loop, while look-ups on a little-endian machine use the loads. If they differed, names that are
// in the table would not be found.
constexpr DataLabelWords DataLabelWordsOf(const char* name, std::size_t length) {
    DataLabelWords words{length, 0, 0};
    // The memcpy loads cannot run during constant evaluation, and on a big-endian machine they
    // would put the bytes in another order, so both cases use the loop below.
    if (!std::is_constant_evaluated() && std::endian::native == std::endian::little) {
        // From eight bytes on, both loads stay inside the name; at exactly eight they read the
        // same bytes. A shorter name would be read past its end, hence the other branch.
        if (length >= 8) {
            std::memcpy(&words.head, name, 8);
            std::memcpy(&words.tail, name + length - 8, 8);
        } else {
            // Head and tail are the same for a short name, just as in the loop below, where last
            // then equals name.
            words.head = words.tail = DataLabelShortWord(name, length);
        }
        return words;
    }
    const std::size_t first = length < 8 ? length : 8;
    // For the ten bytes of "AutoHueCmd", last points at byte 2, so head holds "AutoHueC" and tail
    // holds "toHueCmd".
    const char* last = name + (length > 8 ? length - 8 : 0);
    for (std::size_t i = 0; i < first; ++i) {
        // Byte i goes to bits 8 * i and up, the order a little-endian load gives: "AR" becomes
        // 0x5241 both ways.
        words.head |= std::uint64_t{static_cast<unsigned char>(name[i])} << (8 * i);
        words.tail |= std::uint64_t{static_cast<unsigned char>(last[i])} << (8 * i);
    }
    return words;
}

// The mask must be a power of two minus one. The multipliers have to differ: for names of up to
// eight bytes head equals tail, so equal multipliers would cancel out in the XOR and leave the
// length alone. The low ten bits of a product depend on just the low ten bits of its word, hardly
// more than one character, so the shifts fold the upper bits down before the mask is applied.
constexpr std::size_t DataLabelSlotOf(const DataLabelWords& words, std::size_t mask) {
    std::uint64_t mixed = (words.head * 0x9E3779B97F4A7C15ull) ^ (words.tail * 0xC2B2AE3D27D4EB4Full) ^ words.length;
    mixed ^= mixed >> 29;
    return static_cast<std::size_t>(mixed ^ (mixed >> 32)) & mask;
}

// Stands in for strlen while the table is built at compile time, where strlen is not guaranteed to
// be usable; the look-up calls strlen and gets the same count.
constexpr std::size_t DataLabelLength(const char* name) {
    std::size_t length = 0;
    while (name[length] != '\0')
        ++length;
    return length;
}

// Open addressing over the names, a little over half full. Each slot holds the name's words beside its label, so
// that a look-up mostly reads one cache line of the table.
constexpr std::size_t kDataLabelSlots = 1024;
// The power of two lets a mask do the wrap-around. The spare room is what ends a search for an
// unknown name: with 572 labels at least 858 slots are required, so free ones remain.
static_assert(std::has_single_bit(kDataLabelSlots) && kDataLabelSlots >= DATA_LABEL_COUNT + DATA_LABEL_COUNT / 2);

struct DataLabelSlot {
    std::uint64_t head = 0;
    std::uint64_t tail = 0;
    std::uint32_t length = 0;
    // -1 marks a free slot, and it is also what DataLabelByName hands back for an unknown name.
    std::int32_t label = -1;
};

struct DataLabelTables {
    std::array<DataLabelSlot, kDataLabelSlots> byName{};
    // Indexed by label, holding the lowest label with the same name. "Type" stands at 18, 47 and
    // 193, so all three entries hold 18.
    std::array<std::int16_t, DATA_LABEL_COUNT> shared{};
};

// The slot must be taken, since its label is used as an index into the names; both callers test
// for a free slot first.
constexpr bool DataLabelSameName(const DataLabelSlot& slot, const DataLabelWords& words, const char* name) {
    if (slot.head != words.head || slot.tail != words.tail || slot.length != words.length)
        return false;
    // The middle of a longer name is in neither word.
    const char* other = asDataStorageTags[slot.label];
    // Compares bytes 8 to length - 9. For the 27 bytes of "BusLinearKeyXPTInRightIndex" that is 8
    // to 18, between the head (0 to 7) and the tail (19 to 26). Writing i + 8 on the left avoids
    // length - 8, which would wrap for a short name.
    for (std::size_t i = 8; i + 8 < words.length; ++i) {
        if (other[i] != name[i])
            return false;
    }
    return true;
}

constexpr DataLabelTables DataLabelBuildTables() {
    DataLabelTables tables;
    // Rising order is what makes the lowest label own a shared name; another order would change
    // the results of look-ups.
    for (int label = 0; label < DATA_LABEL_COUNT; ++label) {
        const char* name = asDataStorageTags[label];
        const DataLabelWords words = DataLabelWordsOf(name, DataLabelLength(name));
        std::size_t slot = DataLabelSlotOf(words, kDataLabelSlots - 1);
        // Stops at a free slot or at the same name already entered. The mask wraps the walk, so
        // slot 1023 is followed by slot 0.
        while (tables.byName[slot].label >= 0 && !DataLabelSameName(tables.byName[slot], words, name))
            slot = (slot + 1) & (kDataLabelSlots - 1);
        // Skipped for a repeated name, whose slot keeps the earlier label.
        if (tables.byName[slot].label < 0)
            tables.byName[slot] = {words.head, words.tail, static_cast<std::uint32_t>(words.length), label};
        // Reads the owner back from the slot: a new name gives the label itself, a repeated one
        // the earlier label.
        tables.shared[static_cast<std::size_t>(label)] = static_cast<std::int16_t>(tables.byName[slot].label);
    }
    return tables;
}

// Being constexpr, the table is ready before any code runs, so look-ups also work from the
// constructors of static objects.
constexpr DataLabelTables kDataLabelTables = DataLabelBuildTables();

} // namespace

// Null and unknown names both give -1, and upper and lower case count as different. A shared name
// gives its lowest label, so "Type" gives 18 even where 47 or 193 is meant; compare through the
// shared table in such places.
int DataLabelByName(const char* name) {
    if (name == nullptr)
        return -1;
    const DataLabelWords words = DataLabelWordsOf(name, std::strlen(name));
    std::size_t slot = DataLabelSlotOf(words, kDataLabelSlots - 1);
    for (;;) {
        const DataLabelSlot& known = kDataLabelTables.byName[slot];
        // One return serves both outcomes, as a free slot's label is -1. Since names are not
        // removed from the table, a free slot proves that the name is absent. The free-slot test
        // must stay first, because DataLabelSameName indexes the names with the label.
        if (known.label < 0 || DataLabelSameName(known, words, name))
            return known.label;
        slot = (slot + 1) & (kDataLabelSlots - 1);
    }
}

// A copy of the compile-time result, so it too is filled in before any constructor runs.
const std::array<std::int16_t, DATA_LABEL_COUNT> kDataLabelSharedTable = kDataLabelTables.shared;

#pragma once

// The model's enumerations that travel through the frame data store as signed 32-bit numbers. Members are filled in
// as the parts of the model that use them are built; until then the types let the store's typed accessors name them.

enum KeyType : int {
    KEY_LUMA = 0,
    KEY_LINEAR = 1,
    KEY_CHROMA = 2,
};

enum WipeEdgeType : int {};
enum TransType : int {};
enum WipeType : int {};
enum KeySourceMode : int {};
// A crosspoint input of the frame's matrix, 0 to 70; 71 is none.
enum XPTInput : int {
    XPT_NONE = 71,
};
enum XPTOutput : int {};
// What fills the hole a keyer cuts: the key source itself, the preset bus, the fill source (split) or a matte colour.
enum KeyFillType : int {
    KEY_FILL_SELF = 0,
    KEY_FILL_PST = 1,
    KEY_FILL_SPLIT = 2,
    KEY_FILL_MATTE = 3,
};
// The shape of a transition's progress over its time.
enum TransCurve : int {
    TRANS_CURVE_LINEAR = 0,
    TRANS_CURVE_S = 1,
    TRANS_CURVE_LOG = 2,
    TRANS_CURVE_EXP = 3,
};
// The colour space of a video path; the GUI names the two values RGB and SMPTE.
enum ColorSpace : int {
    COLOR_SPACE_RGB = 0,
    COLOR_SPACE_SMPTE = 1,
};
enum KeyEdgeType : int {};
// What a source shows.
enum SrcType : int {
    SRC_TYPE_XPT = 0,
    SRC_TYPE_MATTE = 1,
    SRC_TYPE_TEST_PATTERN = 2,
    SRC_TYPE_BUCKET = 3,
};
enum MatteColorSrc : int {};
enum eSampleMode : int {};
enum eDecoderType : int {};
enum eCLNOut : int {};
// The test pattern an output shows, 0 none to 16; the three plain fills are named.
enum eTestPattern : int {
    TP_NONE = 0,
    TP_GRAY = 8,
    TP_WHITE = 12,
    TP_BLACK = 13,
};
enum eFrameFormat : int {};
// Picture format of both multiviewer outputs, 0 to 13; 14 ends the GUI's name table and stands for no format.
enum eMVFormat : int {
    MV_FORMAT_720P_50 = 0,
    MV_FORMAT_720P_5994 = 1,
    MV_FORMAT_LAST = 13,
    MV_FORMAT_NONE = 14,
};
enum VidRefOutType : int {};
enum CardState : int {};
enum SlotState : int {};
enum CodeState : int {};
enum FrameState : int {};
enum RearCardState : int {};

// The kind of card in a slot.
enum ModuleType : int {
    MODULE_ME = 0,
    MODULE_NATIVE_INPUT = 1,
    MODULE_UNIVERSAL_INPUT = 2,
    MODULE_UNIVERSAL_OUTPUT = 3,
    MODULE_NAC = 4,
    MODULE_MULTIVIEWER = 5,
    MODULE_DVE = 6,
    MODULE_NONE = 31,
    MODULE_SYSTEM = 32,
};

enum Mode : int {
    MODE_OFF = 0,
    MODE_ON = 1,
};

// How an input is timed to the frame; with automatic the frame picks one of the other two.
enum FrameSyncMode : int {
    FRAME_SYNC_FRAME = 0,
    FRAME_SYNC_MIN_DELAY = 1,
    FRAME_SYNC_AUTO = 2,
};
// How an external input freezes its picture; the frame knows types 0 to 2.
enum eFreezeType : int {
    FREEZE_FRAME = 0,
    FREEZE_FIELD1 = 1,
    FREEZE_FIELD2 = 2,
};
enum SyncStatus : int {};

enum tag_eConnectorType : int {
    CONNECTOR_BNC = 1,
    CONNECTOR_HD15 = 2,
    CONNECTOR_DVI = 3,
};

enum eFormatType : int {};
enum eVidFNumber : int {};
enum eDeinterlacerType : int {};
enum WipeDirection : int {};
enum eResetType : int {};
// How a DVE key frame mirrors its picture.
enum eDVEFlipMode : int {
    DVE_FLIP_OFF = 0,
    DVE_FLIP_H = 1,
    DVE_FLIP_V = 2,
    DVE_FLIP_HV = 3,
};
// The border drawn around a DVE key frame's picture.
enum eBorderType : int {
    BORDER_OFF = 0,
    BORDER_HARD = 1,
    BORDER_SOFT = 2,
    BORDER_HALO = 3,
    BORDER_INSIDE_HALO = 4,
    BORDER_OUTSIDE_HALO = 5,
};
// The unit of a DVE border's width.
enum eUnitType : int {
    UNIT_PIXELS = 0,
    UNIT_PERCENT = 1,
};
// The multiviewer's window arrangements: 0 to 8 use one output, 9 to 21 both.
enum eMVLayoutType : int {
    MV_LAYOUT_FIRST = 0,
    MV_LAYOUT_LAST = 21,
};
// Sync polarity of a DVI signal: horizontal and vertical positive or negative.
enum eSyncPolarity : int {
    SYNC_POL_PH_PV = 0,
    SYNC_POL_PH_NV = 1,
    SYNC_POL_NH_PV = 2,
    SYNC_POL_NH_NV = 3,
};
// The sync an output's analog (HD15) connector carries.
enum eHD15SyncType : int {
    HD15_SYNC_CVBS = 0,
    HD15_SYNC_YC = 1,
    HD15_SYNC_SOG_Y = 2,
    HD15_SYNC_CSYNC = 3,
    HD15_SYNC_HV = 4,
};
// Sync on green of an output's analog connector.
enum eSOGType : int {
    SOG_OFF = 0,
    SOG_ON = 1,
};
enum eMEOrderType : int {};
// How an aux output's mixer takes it from program to preview; the screens label types 0 to 3, type 4 has no label.
enum eAuxMixerType : int {
    AUX_MIXER_STANDARD = 0,
    AUX_MIXER_MIXER = 1,
    AUX_MIXER_MIXER_PGM = 2,
    AUX_MIXER_PGM_PVW = 3,
    AUX_MIXER_UNLABELLED = 4,
};
// How a widescreen arranges its screens, across by down; 0 and any value outside 1 to 5 arrange none.
enum eWidescreenType : int {
    WIDESCREEN_NONE = 0,
    WIDESCREEN_2X1 = 1,
    WIDESCREEN_3X1 = 2,
    WIDESCREEN_1X2 = 3,
    WIDESCREEN_2X2 = 4,
    WIDESCREEN_3X2 = 5,
};
// A picture window's aspect ratio as width over height times 1000; 0 means custom, given beside it as a float.
enum eAspectRatio : int {
    ASPECT_RATIO_CUSTOM = 0,
    ASPECT_RATIO_1_1 = 1000,
    ASPECT_RATIO_5_4 = 1250,
    ASPECT_RATIO_4_3 = 1333,
    ASPECT_RATIO_3_2 = 1500,
    ASPECT_RATIO_16_9 = 1778,
};
// An output-card output as a widescreen screen: 0 to 5 in slot and channel order; 6 is none.
enum eUOScreen : int {
    UO_SCREEN_FIRST = 0,
    UO_SCREEN_LAST = 5,
    UO_SCREEN_NONE = 6,
};

// A frame slot, 1 to 14 (0 where there is none).
enum SlotNumber : int {};
// The M/E card's slot, and the slots of the output cards (output converter, aux output, multiviewer).
inline constexpr SlotNumber kMECardSlot = static_cast<SlotNumber>(8);
inline constexpr SlotNumber kFirstOutputSlot = static_cast<SlotNumber>(11);
inline constexpr SlotNumber kLastOutputSlot = static_cast<SlotNumber>(13);

// A mix/effect bank as the source buckets number them: 0 to 2; 4 is none.
enum eME : int {
    eME_NONE = 4,
};

// How far a video path may be colour corrected; chooses the ranges of its video-colour record.
enum eVideoColorSettingType : int {
    VIDCOL_SETTING_INPUT = 0, // inputs and the downstream key
    VIDCOL_SETTING_KEYFRAME = 1,
    VIDCOL_SETTING_OUTPUT = 2,
};

// The kind of owner a live video colour reports in its events: 0 native input, 1 universal input, 3 to 12, 14 and
// 15 outputs by their kind.
enum eInputTypeParent : int {
    INPUT_TYPE_PARENT_NATIVE_INPUT = 0,
    INPUT_TYPE_PARENT_UNIVERSAL_INPUT = 1,
    INPUT_TYPE_PARENT_DSK = 2,
    INPUT_TYPE_PARENT_KEYFRAME = 13,
    INPUT_TYPE_PARENT_UO_CHANNEL = 15,
};

// The kind of output that owns a test pattern or a raster box: 0 preset, 1 program, 2 clean feed, 11 to 16 the
// mix/effect card's aux buses; the three below report with events of their own.
enum eTestPatternSelParent : int {
    TP_SEL_PARENT_AUX_OUT_CARD = 20,
    TP_SEL_PARENT_MV_OUTPUT = 21,
    TP_SEL_PARENT_UO_CHANNEL = 22,
};

// The kind of an output, given by the parent that builds it; it chooses the parent kinds its children report.
enum eOutputSelParent : int {
    OUTPUT_SEL_PGM = 0,
    OUTPUT_SEL_PST = 1,
    OUTPUT_SEL_CLN = 2,
    OUTPUT_SEL_AUX1 = 3, // aux buses 1 to 6 of the mix/effect card: 3 to 8
    OUTPUT_SEL_AUX6 = 8,
    OUTPUT_SEL_AUX_OUT_CARD = 11,
    OUTPUT_SEL_MV_OUTPUT = 12, // mapped like a multiviewer output, but nothing builds one
    OUTPUT_SEL_UO_CHANNEL = 13,
};

// What a still store holds, as the frame reports it, 0 to 4: 0 and 4 no image, 3 an image; 1 and 2 mean nothing
// further here.
enum eStillStoreState : int {
    STILL_STATE_EMPTY = 0,
    STILL_STATE_IMAGE = 3,
    STILL_STATE_LAST = 4, // also holds no image
};

// How a still buffer recalls its still: the whole frame or one field.
enum eRecallMode : int {
    RECALL_MODE_FRAME = 0,
    RECALL_MODE_FIELD1 = 1,
    RECALL_MODE_FIELD2 = 2,
};

// An output of the mix/effect card for test patterns and raster boxes: 0 to 2 the half M/E's program, preset and
// clean feed, 3 to 5 and 6 to 8 the same of M/E 1 and M/E 2, 9 to 14 aux buses 0 to 5.
enum tag_eME_TP : int {
    ME_TP_FIRST = 0,
    ME_TP_LAST = 14,
};

// What the frame does with one of its 24 tally outputs: 0 leave, 1 clear, 2 set.
enum eTallyMatchAction : int {
    TALLY_LEAVE = 0,
    TALLY_CLEAR = 1,
    TALLY_SET = 2,
};

// An input configuration operation: 0 save, 1 recall, 2 reset.
enum SaveRestoreEnum : int {
    INPUT_CONFIG_SAVE = 0,
    INPUT_CONFIG_RECALL = 1,
    INPUT_CONFIG_RESET = 2,
};

// A keyer's kind as the panels and the GUI pass it (0 luma, 1 linear, 2 chroma); the frame stores it as KeyType.
enum eKeyerType : int {};

// The memory keypad's mode and the register part enables, passed through to the controller section unchanged.
enum tag_eMemoryStoreRecall : int {};
enum tag_ePresetStillEnables : int {};
enum tag_ePresetCustEnables : int {};
enum tag_ePresetHMEEnables : int {};
enum tag_ePresetFMEEnables : int {};
enum tag_ePresetDVEEnables : int {};
enum tag_ePresetSYSEnables : int {};

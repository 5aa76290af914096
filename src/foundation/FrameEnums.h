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
enum eMVFormat : int {};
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

enum FrameSyncMode : int {};
// How an external input freezes its picture; the frame knows types 0 to 2.
enum eFreezeType : int {};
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
enum eDVEFlipMode : int {};
enum eBorderType : int {};
enum eUnitType : int {};
enum eMVLayoutType : int {};
enum eSyncPolarity : int {};
enum eHD15SyncType : int {};
enum eSOGType : int {};
enum eMEOrderType : int {};
// How an aux output's mixer takes it from program to preview; the screens label types 0 to 3, type 4 has no label.
enum eAuxMixerType : int {
    AUX_MIXER_STANDARD = 0,
    AUX_MIXER_MIXER = 1,
    AUX_MIXER_MIXER_PGM = 2,
    AUX_MIXER_PGM_PVW = 3,
    AUX_MIXER_UNLABELLED = 4,
};
enum eWidescreenType : int {};
enum eUOScreen : int {};

// A frame slot, 1 to 14 (0 where there is none).
enum SlotNumber : int {};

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

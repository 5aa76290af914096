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
enum XPTInput : int {};
enum XPTOutput : int {};
enum KeyFillType : int {};
enum TransCurve : int {};
enum ColorSpace : int {};
enum KeyEdgeType : int {};
enum SrcType : int {};
enum MatteColorSrc : int {};
enum eSampleMode : int {};
enum eDecoderType : int {};
enum eCLNOut : int {};
enum eTestPattern : int {};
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
enum eAuxMixerType : int {};
enum eWidescreenType : int {};
enum eUOScreen : int {};

/*
 * Holds the text of the controller's protocol names as compile-time character arrays; there is no
 * code to run and no state to set up. Namespace prop has the middle field of a triple, the
 * property, and propword has words for the device and value fields, so a text such as "Frame" can
 * be a device without being mistaken for a property. Within prop the names are grouped by the
 * letters up to their first underscore, and many groups open with that prefix as a constant of its
 * own. A receiver either compares a whole name or tests how it starts, so a new name must not by
 * accident begin with an older one that is matched as a prefix. The text is the contract with the
 * other end: an identifier can be renamed freely, while a changed string no longer matches what is
 * sent.
 */
#pragma once

// Every property name of the controller's (device, property, value) triples, and every name prefix that a routing
// table matches, written once. Each constant is named after its text, so code that uses it still reads as the
// protocol; a misspelt name is a compile error instead of a triple the setter logs as ignored. The constants are
// plain character arrays: they pass as const char*, compare with a QString, sit in constexpr tables and serve as
// template arguments. A name that ends in "_" is only ever a prefix; the routing tables also match some whole names
// (Transition, Assign, UOC, DVE, MVR, REMOTE_Panel) as the start of longer ones.

namespace prop {

// Transitions
inline constexpr char Transition[] = "Transition";
// Seven longer names in this namespace begin with "Transition": the four here and the three
// TransitionAllTrans_ names near the end. A test on that start takes in all seven, but not
// AUX_OutTransAuto, which begins with its own family's letters.
inline constexpr char TransitionAuto[] = "TransitionAuto";
// Being inline, each array is one object in the whole program, so its address is the same in every
// source file and a template instantiated on it is the same type everywhere. Two of these
// constants compared with == compare addresses, not letters; one side has to be a QString, or the
// comparison has to go through a string function.
inline constexpr char TransitionCut[] = "TransitionCut";
inline constexpr char TransitionRate[] = "TransitionRate";
// This and TransitionCut agree up to "TransitionCu", so a shortened match would confuse them.
// Neither is the start of the other, and whole names keep them apart.
inline constexpr char TransitionCurve[] = "TransitionCurve";

// Bus maps and crosspoint buttons
inline constexpr char Assign[] = "Assign";
// The eight names here all fall under the "Assign" start. DVE_Assign and CLN_AssignProperty do
// not, because there the word comes after a family prefix and a starts-with test looks only at the
// first letters.
inline constexpr char AssignIBusMap[] = "AssignIBusMap";
inline constexpr char AssignILBusMap[] = "AssignILBusMap";
inline constexpr char AssignCBGBusMap[] = "AssignCBGBusMap";
inline constexpr char AssignLCBGBusMap[] = "AssignLCBGBusMap";
inline constexpr char AssignIMEReturnBusMap[] = "AssignIMEReturnBusMap";
inline constexpr char AssignLMEReturnBusMap[] = "AssignLMEReturnBusMap";
inline constexpr char AssignTPBusMap[] = "AssignTPBusMap";
inline constexpr char AssignLTPBusMap[] = "AssignLTPBusMap";
// This is not a prefix of the names that follow: "BusLinearKeyCut" and the BusClear names part
// from it at the fourth letter. The Assign names end in the same "BusMap", so a search anywhere in
// the name, instead of a whole comparison, would hit them as well.
inline constexpr char BusMap[] = "BusMap";
inline constexpr char BusLinearKeyCut[] = "BusLinearKeyCut";
inline constexpr char BusClearAllIMap[] = "BusClearAllIMap";
// The three clear names differ only in "AllI", "I" and "IL" before "Map". None begins another, so
// they need whole comparisons, and a match on "BusClear" alone can't tell which map is meant.
inline constexpr char BusClearIMap[] = "BusClearIMap";
inline constexpr char BusClearILMap[] = "BusClearILMap";
// The same text sits inside CancelMapButton and CB_MapButton. Equality and starts-with tests keep
// the three apart; a contains test would not.
inline constexpr char MapButton[] = "MapButton";
inline constexpr char CancelMapButton[] = "CancelMapButton";
inline constexpr char BMDone[] = "BMDone";
inline constexpr char InSaveRestore[] = "InSaveRestore";
inline constexpr char Name[] = "Name";
inline constexpr char QueryErrReporting[] = "QueryErrReporting";

// Colour
inline constexpr char ColorBucket[] = "ColorBucket";
inline constexpr char ColorLearn[] = "ColorLearn";

// Frame, system and panel
inline constexpr char FrameConnection[] = "FrameConnection";
// The three Frame names have no shared prefix constant. propword::Frame holds the same five
// letters but is a device word, so it should not be borrowed to match these properties.
inline constexpr char FrameStatus[] = "FrameStatus";
inline constexpr char FrameClearLog[] = "FrameClearLog";
inline constexpr char SystemState[] = "SystemState";
inline constexpr char ShutdownCmd[] = "ShutdownCmd";
inline constexpr char Ver[] = "Ver";
inline constexpr char VX2Config[] = "VX2Config";
inline constexpr char COMM[] = "COMM";
inline constexpr char Keypad[] = "Keypad";
inline constexpr char HWPanelTest[] = "HWPanelTest";
// HWPanelLock is a separate property and not a prefix of this one, since "User" comes in the
// middle. The values LOCK_ON and LOCK_OFF are in propword.
inline constexpr char HWUserPanelLock[] = "HWUserPanelLock";
inline constexpr char HWPanelLock[] = "HWPanelLock";

// Network
inline constexpr char Discover[] = "Discover";
// "Enet" is also the start of Enet_Query, so a prefix test on it accepts both names. Code that
// must treat the query differently has to test for equality or look for the longer name first.
inline constexpr char Enet[] = "Enet";

// Family prefixes that match several of the families below
inline constexpr char DVE[] = "DVE";
// Covers the MVR_, MVRC_ and MVRT_ families in one match. ST_MVRCard stays outside, as it begins
// with ST_.
inline constexpr char MVR[] = "MVR";
// Covers UOC_, UOCT_ and UOCW_. There is no constant for "UOC_" alone, so a row meant only for the
// first family can't be written with this one: it would also take UOCT_HPos, for example.
inline constexpr char UOC[] = "UOC";

// AUX_: aux outputs
inline constexpr char AUX_[] = "AUX_";
// The length of a prefix is one less than the size of its array, because the array counts the
// closing null. "AUX_" has 4 letters and a size of 5; comparing 5 characters would include the
// null and match only the bare text "AUX_", never "AUX_ClearAll".
inline constexpr char AUX_ClearAll[] = "AUX_ClearAll";
inline constexpr char AUX_InName[] = "AUX_InName";
inline constexpr char AUX_OutCancelMapBtn[] = "AUX_OutCancelMapBtn";
inline constexpr char AUX_OutCardName[] = "AUX_OutCardName";
inline constexpr char AUX_OutCardPvwName[] = "AUX_OutCardPvwName";
// Three other names start with this text: AUX_OutMapBtn, AUX_OutMapDone and
// AUX_OutMappedSrcAssign. It has to be compared whole, or a button or done message would be taken
// for the map itself.
inline constexpr char AUX_OutMap[] = "AUX_OutMap";
inline constexpr char AUX_OutMapBtn[] = "AUX_OutMapBtn";
inline constexpr char AUX_OutMapDone[] = "AUX_OutMapDone";
inline constexpr char AUX_OutMappedSrcAssign[] = "AUX_OutMappedSrcAssign";
inline constexpr char AUX_OutMatchPGM[] = "AUX_OutMatchPGM";
inline constexpr char AUX_OutMixerType[] = "AUX_OutMixerType";
inline constexpr char AUX_OutMultipleSelectMode[] = "AUX_OutMultipleSelectMode";
// Output selection and multiple-select mode are separate names, and neither begins the other, so
// both can be tested in either order.
inline constexpr char AUX_OutSel[] = "AUX_OutSel";
inline constexpr char AUX_OutSrcAssign[] = "AUX_OutSrcAssign";
inline constexpr char AUX_OutStatusChange[] = "AUX_OutStatusChange";
inline constexpr char AUX_OutTransAuto[] = "AUX_OutTransAuto";
inline constexpr char AUX_OutTransCut[] = "AUX_OutTransCut";
inline constexpr char AUX_OutTransRate[] = "AUX_OutTransRate";

// CB_: custom (map) buttons
inline constexpr char CB_[] = "CB_";
inline constexpr char CB_DescButton[] = "CB_DescButton";
// The custom buttons' counterpart of the plain MapButton, kept distinct by its prefix. Leaving out
// the prefix still compiles, because both constants exist, and would address the other property.
inline constexpr char CB_MapButton[] = "CB_MapButton";
inline constexpr char CB_MemoryClear[] = "CB_MemoryClear";
inline constexpr char CB_ShortName[] = "CB_ShortName";
// Agrees with CB_UnmapButton for ten characters, up to "CB_UnmapBu", and they part only at the
// last letters. A typing slip between the two is not caught by the compiler, since both are valid
// constants.
inline constexpr char CB_UnmapBus[] = "CB_UnmapBus";
inline constexpr char CB_UnmapButton[] = "CB_UnmapButton";

// CLN_: clean feeds
inline constexpr char CLN_[] = "CLN_";
// The ending "Property" is part of the text that is sent, here and in names such as
// DSK_EnableProperty and SYS_BackupRestoreProperty. Dropping it for tidiness from the string would
// give a name that equals none of these.
inline constexpr char CLN_AssignProperty[] = "CLN_AssignProperty";
inline constexpr char CLN_OutputProperty[] = "CLN_OutputProperty";

// DG_: diagnostics
inline constexpr char DG_[] = "DG_";
inline constexpr char DG_BtnScancode[] = "DG_BtnScancode";
inline constexpr char DG_GPIOStatus[] = "DG_GPIOStatus";
inline constexpr char DG_LedTestMode[] = "DG_LedTestMode";
inline constexpr char DG_SetGpi[] = "DG_SetGpi";
inline constexpr char DG_SetGpo[] = "DG_SetGpo";
// A prefix within a prefix: a name such as DG_TALLY_Status matches both "DG_" and this one. Where
// a table holds both, the choice between them has to favour the longer. The Tally_ family further
// down is another one, and matching is by case as well as by letters.
inline constexpr char DG_TALLY_[] = "DG_TALLY_";
inline constexpr char DG_TALLY_AllProperty[] = "DG_TALLY_AllProperty";
inline constexpr char DG_TALLY_SetProperty[] = "DG_TALLY_SetProperty";
inline constexpr char DG_TALLY_Status[] = "DG_TALLY_Status";
// Also nested under "DG_". DVEE_TBar_IgnoreME is not part of this group in spite of its middle
// word, because its first letters put it with the DVE effects.
inline constexpr char DG_TBAR_[] = "DG_TBAR_";
inline constexpr char DG_TBAR_Calibrate[] = "DG_TBAR_Calibrate";
// The controller's two position reports carry a trailing space in their names; the names without it are not theirs.
inline constexpr char DG_TBAR_JstkStatusValue[] = "DG_TBAR_JstkStatusValue ";
inline constexpr char DG_TBAR_QueryMode[] = "DG_TBAR_QueryMode";
inline constexpr char DG_TBAR_Recenter[] = "DG_TBAR_Recenter";
inline constexpr char DG_TBAR_SetHWMode[] = "DG_TBAR_SetHWMode";
// Also the first 14 characters of the status value's name, so a starts-with test here would
// swallow that report too. Only equality separates them.
inline constexpr char DG_TBAR_Status[] = "DG_TBAR_Status";
// The space counts as a character: the text is 20 long and the array 21 with its null. Trimming an
// incoming name before comparing it would make it miss this constant.
inline constexpr char DG_TBAR_StatusValue[] = "DG_TBAR_StatusValue ";
// Not under DG_TBAR_, although that group has a Calibrate of its own. Of the prefixes declared
// here only "DG_" matches it.
inline constexpr char DG_Touch_Calibrate[] = "DG_Touch_Calibrate";

// DSK_: downstream keys
inline constexpr char DSK_[] = "DSK_";
inline constexpr char DSK_EnableProperty[] = "DSK_EnableProperty";

// DVE_: DVE channels
inline constexpr char DVE_[] = "DVE_";
// The underscore makes "DVE_" much narrower than "DVE": of the names here it matches only this one
// and DVE_Name. DVEB_BorderMode, for instance, has a B where the underscore would have to be.
inline constexpr char DVE_Assign[] = "DVE_Assign";
inline constexpr char DVE_Name[] = "DVE_Name";

// DVEB_: DVE borders and shadows
inline constexpr char DVEB_[] = "DVEB_";
inline constexpr char DVEB_BorderColor[] = "DVEB_BorderColor";
inline constexpr char DVEB_BorderMode[] = "DVEB_BorderMode";
inline constexpr char DVEB_BorderUnits[] = "DVEB_BorderUnits";
inline constexpr char DVEB_BorderWidth[] = "DVEB_BorderWidth";
inline constexpr char DVEB_ShadowColor[] = "DVEB_ShadowColor";
inline constexpr char DVEB_ShadowEdgeWidth[] = "DVEB_ShadowEdgeWidth";
inline constexpr char DVEB_ShadowMode[] = "DVEB_ShadowMode";
inline constexpr char DVEB_ShadowOpacity[] = "DVEB_ShadowOpacity";
inline constexpr char DVEB_ShadowWindow[] = "DVEB_ShadowWindow";

// DVEE_: DVE effects
inline constexpr char DVEE_[] = "DVEE_";
inline constexpr char DVEE_ATRN[] = "DVEE_ATRN";
inline constexpr char DVEE_Arm[] = "DVEE_Arm";
inline constexpr char DVEE_ChangeKeyframeTotal[] = "DVEE_ChangeKeyframeTotal";
inline constexpr char DVEE_ClearKeyframe[] = "DVEE_ClearKeyframe";
inline constexpr char DVEE_Motion[] = "DVEE_Motion";
inline constexpr char DVEE_RunFrzMode[] = "DVEE_RunFrzMode";
inline constexpr char DVEE_SetKeyframe[] = "DVEE_SetKeyframe";
inline constexpr char DVEE_TBar_IgnoreME[] = "DVEE_TBar_IgnoreME";

// DVEKF_: DVE key frames
inline constexpr char DVEKF_[] = "DVEKF_";
// Spelt with a small i, whereas INC_, UOC_ and WSS_ write "DeInterlace". QString compares with
// case by default, so the suffix can't be carried over from one family to another.
inline constexpr char DVEKF_AdvDeinterlace[] = "DVEKF_AdvDeinterlace";
// The capital L is part of the protocol text and recurs in INC_FLicker, UOC_FLicker and
// WSS_FLicker. Correcting the spelling in the string would break the match.
inline constexpr char DVEKF_AdvFLicker[] = "DVEKF_AdvFLicker";
inline constexpr char DVEKF_AdvHVFlip[] = "DVEKF_AdvHVFlip";
inline constexpr char DVEKF_AdvHVFrzMode[] = "DVEKF_AdvHVFrzMode";
inline constexpr char DVEKF_AdvHVStbMode[] = "DVEKF_AdvHVStbMode";
inline constexpr char DVEKF_AdvHVStbRate[] = "DVEKF_AdvHVStbRate";
inline constexpr char DVEKF_AdvMotionThreshold[] = "DVEKF_AdvMotionThreshold";
inline constexpr char DVEKF_AdvSharpness[] = "DVEKF_AdvSharpness";
// The one name of this family without "Adv" after the prefix, so a match narrowed to "DVEKF_Adv"
// would leave it out.
inline constexpr char DVEKF_Opacity[] = "DVEKF_Opacity";

// DVEL_: DVE links
inline constexpr char DVEL_LinkInfo[] = "DVEL_LinkInfo";

// DVEM_: DVE memories
inline constexpr char DVEM_LastMem[] = "DVEM_LastMem";

// DVES_: DVE shot box
inline constexpr char DVES_[] = "DVES_";
// The five names all go on with "Shot", so the family prefix alone does not say whether a shot is
// applied, deleted or only asked about. The rest of the name has to be compared before acting.
inline constexpr char DVES_ShotApply[] = "DVES_ShotApply";
inline constexpr char DVES_ShotDelete[] = "DVES_ShotDelete";
inline constexpr char DVES_ShotGetInfo[] = "DVES_ShotGetInfo";
inline constexpr char DVES_ShotSetKF[] = "DVES_ShotSetKF";
inline constexpr char DVES_ShotSetName[] = "DVES_ShotSetName";

// DVEV_: DVE video colour
inline constexpr char DVEV_[] = "DVEV_";
// The single colours are shortened to "Bright" here, while the overall DVEV_Brightness is written
// in full. The input family has INV_BlueBrightness, so swapping only the prefix gives the wrong
// name for the three colour brightnesses.
inline constexpr char DVEV_BlueBright[] = "DVEV_BlueBright";
inline constexpr char DVEV_BlueContrast[] = "DVEV_BlueContrast";
inline constexpr char DVEV_Brightness[] = "DVEV_Brightness";
inline constexpr char DVEV_Colorspace[] = "DVEV_Colorspace";
inline constexpr char DVEV_Contrast[] = "DVEV_Contrast";
inline constexpr char DVEV_Gamma[] = "DVEV_Gamma";
inline constexpr char DVEV_GreenBright[] = "DVEV_GreenBright";
inline constexpr char DVEV_GreenContrast[] = "DVEV_GreenContrast";
inline constexpr char DVEV_Hue[] = "DVEV_Hue";
// The invert and mono modes exist only for the DVE colour; INV_, OCC_ and WSC_ declare no
// counterpart. Code shared by the colour families can't assume that each has the same set.
inline constexpr char DVEV_InvertMode[] = "DVEV_InvertMode";
inline constexpr char DVEV_MonoMode[] = "DVEV_MonoMode";
inline constexpr char DVEV_RedBright[] = "DVEV_RedBright";
inline constexpr char DVEV_RedContrast[] = "DVEV_RedContrast";
inline constexpr char DVEV_Saturation[] = "DVEV_Saturation";

// DVEW_: DVE windows
inline constexpr char DVEW_Window[] = "DVEW_Window";

// Enet_: network queries
inline constexpr char Enet_Query[] = "Enet_Query";

// FRM_: frame hardware state
inline constexpr char FRM_FanTrayStatus[] = "FRM_FanTrayStatus";
// This family has no prefix constant, and the same holds for PNL_, RST_ and SYS_. Routing one of
// them as a whole needs a new constant that ends in an underscore, like the others.
inline constexpr char FRM_HwStateProperty[] = "FRM_HwStateProperty";
inline constexpr char FRM_SysCardCFStatus[] = "FRM_SysCardCFStatus";
inline constexpr char FRM_SysCardDDRStatus[] = "FRM_SysCardDDRStatus";
inline constexpr char FRM_SysCardStatus[] = "FRM_SysCardStatus";
inline constexpr char FRM_SysCodeState[] = "FRM_SysCodeState";

// INC_: input connectors
inline constexpr char INC_[] = "INC_";
// INC_, ING_, INT_ and INV_ differ only in their third letter. Each prefix must be matched to its
// full length, because "IN" would run four families together.
inline constexpr char INC_AutoAcq[] = "INC_AutoAcq";
inline constexpr char INC_DeInterlace[] = "INC_DeInterlace";
inline constexpr char INC_EDIDFormat[] = "INC_EDIDFormat";
inline constexpr char INC_ErrorReporting[] = "INC_ErrorReporting";
inline constexpr char INC_FLicker[] = "INC_FLicker";
inline constexpr char INC_Format[] = "INC_Format";
inline constexpr char INC_MotionThreshold[] = "INC_MotionThreshold";
// The window has two names in this family, told apart by NIC or UIC in the middle. Code that
// handles an input's window has to pick the right one, as neither is a prefix of the other.
inline constexpr char INC_NIC_Window[] = "INC_NIC_Window";
inline constexpr char INC_One2OneSampling[] = "INC_One2OneSampling";
inline constexpr char INC_PulldownComp[] = "INC_PulldownComp";
inline constexpr char INC_SamplingPhase[] = "INC_SamplingPhase";
inline constexpr char INC_Sharpness[] = "INC_Sharpness";
inline constexpr char INC_SyncStatus[] = "INC_SyncStatus";
inline constexpr char INC_UIC_Window[] = "INC_UIC_Window";

// ING_: input cards
inline constexpr char ING_[] = "ING_";
inline constexpr char ING_ActiveConn[] = "ING_ActiveConn";
inline constexpr char ING_FrameSyncMode[] = "ING_FrameSyncMode";
inline constexpr char ING_FreezeMode[] = "ING_FreezeMode";
inline constexpr char ING_FreezeType[] = "ING_FreezeType";
// Distinct from ING_FrameSyncMode by the "Hw" after the prefix, so a prefix test for one never
// accepts the other.
inline constexpr char ING_HwFrameSyncMode[] = "ING_HwFrameSyncMode";
inline constexpr char ING_RefreshSyncMode[] = "ING_RefreshSyncMode";

// Init_: start-up
inline constexpr char Init_[] = "Init_";
inline constexpr char Init_State[] = "Init_State";

// INT_: input timing
inline constexpr char INT_[] = "INT_";
inline constexpr char INT_InputHActive[] = "INT_InputHActive";
inline constexpr char INT_InputHPos[] = "INT_InputHPos";
// The horizontal total has no vertical partner in this family, unlike UOCT_, which has both
// UOCT_HTotal and UOCT_VTotal. The names also repeat "Input" after the prefix, so UOCT_HPos
// corresponds to INT_InputHPos and not to INT_HPos.
inline constexpr char INT_InputHTotal[] = "INT_InputHTotal";
inline constexpr char INT_InputVActive[] = "INT_InputVActive";
inline constexpr char INT_InputVPos[] = "INT_InputVPos";

// INV_: input video colour
inline constexpr char INV_[] = "INV_";
inline constexpr char INV_BlueBrightness[] = "INV_BlueBrightness";
inline constexpr char INV_BlueContrast[] = "INV_BlueContrast";
// Plain text with no colon, unlike the overall brightness of OCC_ and WSC_. A name built from a
// shared "Brightness" ending would therefore be right for the inputs and wrong for the outputs.
inline constexpr char INV_Brightness[] = "INV_Brightness";
// Only the input and DVE colour families have a colour space; the output and widescreen ones do
// not declare it.
inline constexpr char INV_Colorspace[] = "INV_Colorspace";
inline constexpr char INV_Contrast[] = "INV_Contrast";
inline constexpr char INV_Gamma[] = "INV_Gamma";
inline constexpr char INV_GreenBrightness[] = "INV_GreenBrightness";
inline constexpr char INV_GreenContrast[] = "INV_GreenContrast";
inline constexpr char INV_Hue[] = "INV_Hue";
inline constexpr char INV_RedBrightness[] = "INV_RedBrightness";
inline constexpr char INV_RedContrast[] = "INV_RedContrast";
inline constexpr char INV_Saturation[] = "INV_Saturation";

// KY_: keyers
inline constexpr char KY_[] = "KY_";
inline constexpr char KY_BusType[] = "KY_BusType";
inline constexpr char KY_CGO_Reset[] = "KY_CGO_Reset";
inline constexpr char KY_ChromaAutoHueMode[] = "KY_ChromaAutoHueMode";
inline constexpr char KY_ChromaClip[] = "KY_ChromaClip";
inline constexpr char KY_ChromaColor[] = "KY_ChromaColor";
// The limits of the cursor travel under one name, while its position is split into separate X and
// Y names. All three begin with "KY_ChromaCursor", so that much of the name is not enough to
// choose a handler.
inline constexpr char KY_ChromaCursorMinMax[] = "KY_ChromaCursorMinMax";
inline constexpr char KY_ChromaCursorX[] = "KY_ChromaCursorX";
inline constexpr char KY_ChromaCursorY[] = "KY_ChromaCursorY";
inline constexpr char KY_ChromaHue[] = "KY_ChromaHue";
inline constexpr char KY_ChromaLuma[] = "KY_ChromaLuma";
inline constexpr char KY_ChromaOpacity[] = "KY_ChromaOpacity";
inline constexpr char KY_ChromaRamp[] = "KY_ChromaRamp";
// Clip comes in three forms, KY_Clip, KY_ChromaClip and KY_SatClip, but gain in only two, KY_Gain
// and KY_SatGain. The middle word decides which one is set, so a match on the ending would mix
// them up.
inline constexpr char KY_Clip[] = "KY_Clip";
inline constexpr char KY_CopySettings[] = "KY_CopySettings";
inline constexpr char KY_DVEMode[] = "KY_DVEMode";
inline constexpr char KY_ExtDSK[] = "KY_ExtDSK";
inline constexpr char KY_FillMatte[] = "KY_FillMatte";
inline constexpr char KY_FillType[] = "KY_FillType";
inline constexpr char KY_Gain[] = "KY_Gain";
inline constexpr char KY_HighlightSuppression[] = "KY_HighlightSuppression";
inline constexpr char KY_NameCut[] = "KY_NameCut";
inline constexpr char KY_NameFill[] = "KY_NameFill";
inline constexpr char KY_Opacity[] = "KY_Opacity";
inline constexpr char KY_PIPMode[] = "KY_PIPMode";
// The first nine characters of KY_PVWPGM_LED are this name. A prefix test would treat the LED
// message as the keyer's own state, so it has to be compared whole.
inline constexpr char KY_PVWPGM[] = "KY_PVWPGM";
inline constexpr char KY_PVWPGM_LED[] = "KY_PVWPGM_LED";
inline constexpr char KY_SatClip[] = "KY_SatClip";
inline constexpr char KY_SatGain[] = "KY_SatGain";
inline constexpr char KY_ShadowSuppression[] = "KY_ShadowSuppression";
inline constexpr char KY_SpillSuppression[] = "KY_SpillSuppression";
inline constexpr char KY_Swap[] = "KY_Swap";
inline constexpr char KY_Type[] = "KY_Type";

// MEM_: memory registers
inline constexpr char MEM_[] = "MEM_";
// For this property and MEM_Info the first field of the triple says what is meant, using words
// such as Mode, Num, Enter and Recall from propword. The property name alone does not identify the
// action.
inline constexpr char MEM_Action[] = "MEM_Action";
inline constexpr char MEM_Active[] = "MEM_Active";
inline constexpr char MEM_Info[] = "MEM_Info";
inline constexpr char MEM_Module[] = "MEM_Module";

// MISC_: miscellaneous settings
inline constexpr char MISC_[] = "MISC_";
inline constexpr char MISC_FineAdjust[] = "MISC_FineAdjust";
// Five families have a name that ends in "_Format": INC_, MISC_, OS_, UOC_ and WSS_. The prefix is
// what tells them apart, so it can't be stripped before the comparison.
inline constexpr char MISC_Format[] = "MISC_Format";
inline constexpr char MISC_MELock[] = "MISC_MELock";
inline constexpr char MISC_MEOrder[] = "MISC_MEOrder";

// MVR_: multiviewers
inline constexpr char MVR_[] = "MVR_";
// Unlike "MVR", the prefix "MVR_" leaves out the colours and the clocks, whose fourth letter is C
// or T. The clock is spread over all three families: MVR_ClockMode, MVRC_ClockBackground and the
// MVRT_ names.
inline constexpr char MVR_ClockMode[] = "MVR_ClockMode";
inline constexpr char MVR_DVISync[] = "MVR_DVISync";
inline constexpr char MVR_EnableMode[] = "MVR_EnableMode";
inline constexpr char MVR_Layout[] = "MVR_Layout";
inline constexpr char MVR_OutputFormat[] = "MVR_OutputFormat";
inline constexpr char MVR_Source[] = "MVR_Source";
inline constexpr char MVR_UMDBackground[] = "MVR_UMDBackground";
inline constexpr char MVR_UMDText[] = "MVR_UMDText";

// MVRC_: multiviewer colours
inline constexpr char MVRC_[] = "MVRC_";
inline constexpr char MVRC_Background[] = "MVRC_Background";
inline constexpr char MVRC_BorderColor[] = "MVRC_BorderColor";
inline constexpr char MVRC_ClockBackground[] = "MVRC_ClockBackground";
inline constexpr char MVRC_WSMarker[] = "MVRC_WSMarker";

// MVRT_: multiviewer clocks
inline constexpr char MVRT_[] = "MVRT_";
inline constexpr char MVRT_ClockSet[] = "MVRT_ClockSet";
inline constexpr char MVRT_ClockSource[] = "MVRT_ClockSource";
inline constexpr char MVRT_ClockTimeMode[] = "MVRT_ClockTimeMode";
inline constexpr char MVRT_LTCClockSignal[] = "MVRT_LTCClockSignal";

// OCC_: output colour
inline constexpr char OCC_[] = "OCC_";
// The colon belongs only to the overall brightness of this family. The three single-colour
// brightnesses, like this one, end without it.
inline constexpr char OCC_BlueBrightness[] = "OCC_BlueBrightness";
inline constexpr char OCC_BlueContrast[] = "OCC_BlueContrast";
inline constexpr char OCC_Contrast[] = "OCC_Contrast";
inline constexpr char OCC_Gamma[] = "OCC_Gamma";
inline constexpr char OCC_GreenBrightness[] = "OCC_GreenBrightness";
inline constexpr char OCC_GreenContrast[] = "OCC_GreenContrast";
inline constexpr char OCC_Hue[] = "OCC_Hue";
inline constexpr char OCC_RedBrightness[] = "OCC_RedBrightness";
inline constexpr char OCC_RedContrast[] = "OCC_RedContrast";
inline constexpr char OCC_Saturation[] = "OCC_Saturation";
// The brightness keeps a colon in its name: the output pages send it so.
inline constexpr char OCC_BrightnessWithColon[] = "OCC_Brightness:";

// OS_: output settings
inline constexpr char OS_[] = "OS_";
inline constexpr char OS_Format[] = "OS_Format";
inline constexpr char OS_OutSyncLock[] = "OS_OutSyncLock";
inline constexpr char OS_SDIHOffset[] = "OS_SDIHOffset";
inline constexpr char OS_SDIVOffset[] = "OS_SDIVOffset";
inline constexpr char OS_VLock[] = "OS_VLock";
inline constexpr char OS_VidReferenceType[] = "OS_VidReferenceType";

// PNL_: panel software
inline constexpr char PNL_CodeMatchProperty[] = "PNL_CodeMatchProperty";
inline constexpr char PNL_OkProperty[] = "PNL_OkProperty";

// REMOTE_: remote panels
inline constexpr char REMOTE_Panel[] = "REMOTE_Panel";
// "REMOTE_Panel" has no closing underscore, so it equals a whole name and also begins the seven
// longer ones here. A row for the bare name must use equality if the others go elsewhere.
inline constexpr char REMOTE_PanelAssigned[] = "REMOTE_PanelAssigned";
// Differs from REMOTE_PanelDiscovery only in its ending, "ed" against "y". They are two
// properties, and a match cut off at "REMOTE_PanelDiscover" would merge them.
inline constexpr char REMOTE_PanelDiscovered[] = "REMOTE_PanelDiscovered";
inline constexpr char REMOTE_PanelDiscovery[] = "REMOTE_PanelDiscovery";
inline constexpr char REMOTE_PanelHTTPServerStated[] = "REMOTE_PanelHTTPServerStated";
inline constexpr char REMOTE_PanelStatus[] = "REMOTE_PanelStatus";
inline constexpr char REMOTE_PanelUserDefChanged[] = "REMOTE_PanelUserDefChanged";
inline constexpr char REMOTE_PanelWorkingName[] = "REMOTE_PanelWorkingName";

// RST_: resets
inline constexpr char RST_SystemReset[] = "RST_SystemReset";
inline constexpr char RST_VX2[] = "RST_VX2";

// RT_: reference timing
inline constexpr char RT_[] = "RT_";
inline constexpr char RT_OutRefHOffset[] = "RT_OutRefHOffset";
inline constexpr char RT_OutRefVOffset[] = "RT_OutRefVOffset";
inline constexpr char RT_VFormat[] = "RT_VFormat";
inline constexpr char RT_VRef[] = "RT_VRef";
inline constexpr char RT_VSync[] = "RT_VSync";

// ST_: slot and card states
inline constexpr char ST_[] = "ST_";
// "ST_" does not match the stills below: in "STL_" the third character is an L. The underscore is
// what keeps the two families apart.
inline constexpr char ST_DVECard[] = "ST_DVECard";
inline constexpr char ST_MECard[] = "ST_MECard";
inline constexpr char ST_MVRCard[] = "ST_MVRCard";
// One letter away from ST_NICCard, and both are valid constants, so the compiler won't notice if
// one is used for the other.
inline constexpr char ST_NACCard[] = "ST_NACCard";
inline constexpr char ST_NICCard[] = "ST_NICCard";
inline constexpr char ST_Slot[] = "ST_Slot";
inline constexpr char ST_UICCard[] = "ST_UICCard";
inline constexpr char ST_UOCCard[] = "ST_UOCCard";

// STL_: stills
inline constexpr char STL_[] = "STL_";
inline constexpr char STL_AutoAdvance[] = "STL_AutoAdvance";
// Begins both STL_CaptureSrc and STL_CaptureSrcName, and STL_CaptureSrc in turn begins the last.
// Tested by prefix, the longest has to come first: "STL_CaptureSrcName" would otherwise be taken
// as a capture command.
inline constexpr char STL_Capture[] = "STL_Capture";
inline constexpr char STL_CaptureSrc[] = "STL_CaptureSrc";
inline constexpr char STL_CaptureSrcName[] = "STL_CaptureSrcName";
inline constexpr char STL_MgrStillsState[] = "STL_MgrStillsState";
inline constexpr char STL_RecallMode[] = "STL_RecallMode";
inline constexpr char STL_RecallSrcs[] = "STL_RecallSrcs";
inline constexpr char STL_StoreDelete[] = "STL_StoreDelete";
inline constexpr char STL_StoreFmtValid[] = "STL_StoreFmtValid";
inline constexpr char STL_StoreName[] = "STL_StoreName";
inline constexpr char STL_StoreState[] = "STL_StoreState";

// SYS_: backup and software update
inline constexpr char SYS_BackupRestoreProperty[] = "SYS_BackupRestoreProperty";
inline constexpr char SYS_SoftwareUpdateProperty[] = "SYS_SoftwareUpdateProperty";

// Tally_: tallies
inline constexpr char Tally_[] = "Tally_";
inline constexpr char Tally_ClearInput[] = "Tally_ClearInput";
inline constexpr char Tally_ClearOutput[] = "Tally_ClearOutput";
inline constexpr char Tally_QueryAllStatus[] = "Tally_QueryAllStatus";
inline constexpr char Tally_SetGroup[] = "Tally_SetGroup";
inline constexpr char Tally_SetInput[] = "Tally_SetInput";
inline constexpr char Tally_SetOutput[] = "Tally_SetOutput";

// TP_: test patterns
inline constexpr char TP_[] = "TP_";
// The raster box and the test pattern each have three names: plain, "All" and "WS". The plain one
// is the start of the other two, so a prefix test on it would apply a message for every output or
// for a widescreen as if it were for one output.
inline constexpr char TP_OutputRasterBox[] = "TP_OutputRasterBox";
inline constexpr char TP_OutputRasterBoxAll[] = "TP_OutputRasterBoxAll";
inline constexpr char TP_OutputRasterBoxWS[] = "TP_OutputRasterBoxWS";
inline constexpr char TP_OutputTestPattern[] = "TP_OutputTestPattern";
inline constexpr char TP_OutputTestPatternAll[] = "TP_OutputTestPatternAll";
inline constexpr char TP_OutputTestPatternWS[] = "TP_OutputTestPatternWS";

// TransitionAllTrans_: all-transition selections
inline constexpr char TransitionAllTrans_Learn[] = "TransitionAllTrans_Learn";
// These names are caught by "Transition" but not by TransitionAuto: they share "TransitionA" and
// then go on with "ll" where the other has "ut".
inline constexpr char TransitionAllTrans_Recall[] = "TransitionAllTrans_Recall";
inline constexpr char TransitionAllTrans_Sel[] = "TransitionAllTrans_Sel";

// UOC_: output converters
inline constexpr char UOC_CopySettings[] = "UOC_CopySettings";
inline constexpr char UOC_DVISyncPolarity[] = "UOC_DVISyncPolarity";
inline constexpr char UOC_DeInterlace[] = "UOC_DeInterlace";
inline constexpr char UOC_DeintStatus[] = "UOC_DeintStatus";
inline constexpr char UOC_FLicker[] = "UOC_FLicker";
inline constexpr char UOC_Format[] = "UOC_Format";
inline constexpr char UOC_HD15SyncPolarity[] = "UOC_HD15SyncPolarity";
inline constexpr char UOC_HD15SyncType[] = "UOC_HD15SyncType";
// The horizontal offset is plain, while the vertical one is UOC_SDIVOffset. The OS_ family puts
// SDI in both, so neither name can be derived from the other by swapping H and V.
inline constexpr char UOC_HOffset[] = "UOC_HOffset";
inline constexpr char UOC_MotionThreshold[] = "UOC_MotionThreshold";
inline constexpr char UOC_ResetSettings[] = "UOC_ResetSettings";
inline constexpr char UOC_SDIVOffset[] = "UOC_SDIVOffset";
inline constexpr char UOC_Sharpness[] = "UOC_Sharpness";

// UOCT_: output converter timing
inline constexpr char UOCT_[] = "UOCT_";
// Active, position, sync and total each come as an H and a V name, eight in all, so here the two
// directions do pair by changing that one letter.
inline constexpr char UOCT_HActive[] = "UOCT_HActive";
inline constexpr char UOCT_HPos[] = "UOCT_HPos";
inline constexpr char UOCT_HSync[] = "UOCT_HSync";
inline constexpr char UOCT_HTotal[] = "UOCT_HTotal";
inline constexpr char UOCT_VActive[] = "UOCT_VActive";
inline constexpr char UOCT_VPos[] = "UOCT_VPos";
inline constexpr char UOCT_VSync[] = "UOCT_VSync";
inline constexpr char UOCT_VTotal[] = "UOCT_VTotal";

// UOCW_: output converter windows
inline constexpr char UOCW_Window[] = "UOCW_Window";

// USR_: user preferences
inline constexpr char USR_[] = "USR_";
inline constexpr char USR_QueryAllStatus[] = "USR_QueryAllStatus";
inline constexpr char USR_RestoreDefaults[] = "USR_RestoreDefaults";
inline constexpr char USR_SetPrefProperty[] = "USR_SetPrefProperty";

// WP_: wipes
inline constexpr char WP_[] = "WP_";
inline constexpr char WP_AspectRatioType[] = "WP_AspectRatioType";
inline constexpr char WP_CustomAspectRatio[] = "WP_CustomAspectRatio";
inline constexpr char WP_Direction[] = "WP_Direction";
inline constexpr char WP_EdgeColor[] = "WP_EdgeColor";
inline constexpr char WP_EdgeType[] = "WP_EdgeType";
inline constexpr char WP_EdgeWidth[] = "WP_EdgeWidth";
inline constexpr char WP_HPosition[] = "WP_HPosition";
inline constexpr char WP_Type[] = "WP_Type";
inline constexpr char WP_VPosition[] = "WP_VPosition";

// WS_: widescreens
inline constexpr char WS_[] = "WS_";
inline constexpr char WS_ASSIGN_OUTPUTS[] = "WS_ASSIGN_OUTPUTS";
// The only name of this family, apart from its bare prefix, that is not in capitals. A comparison
// with "WS_DELETE" fails, and changing the case of an incoming name before matching would lose
// either this one or the rest.
inline constexpr char WS_Delete[] = "WS_Delete";
inline constexpr char WS_FEATHER[] = "WS_FEATHER";
inline constexpr char WS_H_GAMMA[] = "WS_H_GAMMA";
inline constexpr char WS_H_OVERLAP[] = "WS_H_OVERLAP";
inline constexpr char WS_SET_NAME[] = "WS_SET_NAME";
inline constexpr char WS_SOURCE_H_POS[] = "WS_SOURCE_H_POS";
inline constexpr char WS_SOURCE_V_POS[] = "WS_SOURCE_V_POS";
inline constexpr char WS_TEST_PATTERN[] = "WS_TEST_PATTERN";
inline constexpr char WS_TYPE[] = "WS_TYPE";
inline constexpr char WS_V_GAMMA[] = "WS_V_GAMMA";
inline constexpr char WS_V_OVERLAP[] = "WS_V_OVERLAP";

// WSC_: widescreen colour
inline constexpr char WSC_[] = "WSC_";
// WSC_ and OCC_ have the same set of endings, including the colon on the overall brightness.
// Between these two families, unlike INV_ or DVEV_, exchanging the prefix gives the matching name.
inline constexpr char WSC_BlueBrightness[] = "WSC_BlueBrightness";
inline constexpr char WSC_BlueContrast[] = "WSC_BlueContrast";
inline constexpr char WSC_Contrast[] = "WSC_Contrast";
inline constexpr char WSC_Gamma[] = "WSC_Gamma";
inline constexpr char WSC_GreenBrightness[] = "WSC_GreenBrightness";
inline constexpr char WSC_GreenContrast[] = "WSC_GreenContrast";
inline constexpr char WSC_Hue[] = "WSC_Hue";
inline constexpr char WSC_RedBrightness[] = "WSC_RedBrightness";
inline constexpr char WSC_RedContrast[] = "WSC_RedContrast";
inline constexpr char WSC_Saturation[] = "WSC_Saturation";
// The brightness keeps a colon in its name, as the output colour's does.
inline constexpr char WSC_BrightnessWithColon[] = "WSC_Brightness:";

// WSS_: widescreen screens
inline constexpr char WSS_[] = "WSS_";
// Eight of the nine endings here also occur under UOC_. The exception is the reset:
// WSS_ResetScreen against UOC_ResetSettings.
inline constexpr char WSS_DVISyncPolarity[] = "WSS_DVISyncPolarity";
inline constexpr char WSS_DeInterlace[] = "WSS_DeInterlace";
inline constexpr char WSS_FLicker[] = "WSS_FLicker";
inline constexpr char WSS_Format[] = "WSS_Format";
inline constexpr char WSS_HD15SyncPolarity[] = "WSS_HD15SyncPolarity";
inline constexpr char WSS_HD15SyncType[] = "WSS_HD15SyncType";
inline constexpr char WSS_MotionThreshold[] = "WSS_MotionThreshold";
inline constexpr char WSS_ResetScreen[] = "WSS_ResetScreen";
inline constexpr char WSS_Sharpness[] = "WSS_Sharpness";

} // namespace prop

// Device and value words of the triples that more than one area writes: the network items, the panel lock words,
// the copy-key sources, the error-report groups, the panel address of a software update, the memory registers'
// actions and the devices that address everything or the controller itself.
namespace propword {

// ALL and All are different texts on purpose of comparison: QString tells them apart unless asked
// to ignore case. The one that the property in question expects has to be used, and either will
// compile.
inline constexpr char ALL[] = "ALL";
inline constexpr char All[] = "All";
inline constexpr char Ctrl[] = "Ctrl";
inline constexpr char EDID[] = "EDID";
inline constexpr char Input[] = "Input";
inline constexpr char Status[] = "Status";

// Transition stages: the device of "TransitionAuto", "TransitionRate" and "TransitionCurve"
inline constexpr char StageME1[] = "M/E 1";
// The stage words are real device texts with a slash and a space, "M/E 2", which an identifier
// can't contain; hence the Stage names. The text must keep its single space, since a comparison
// counts it.
inline constexpr char StageME2[] = "M/E 2";
inline constexpr char StagePGM[] = "PGM";
inline constexpr char StageFTB[] = "FTB";

// MEM_Action and MEM_Info
inline constexpr char Mode[] = "Mode";
inline constexpr char Num[] = "Num";
inline constexpr char Enter[] = "Enter";
// The capital letter keeps this clear of the C++ keyword delete, as it does for Auto further down.
// The namespace prevents clashes with other declarations, but not with macros, which ignore
// namespaces.
inline constexpr char Delete[] = "Delete";
inline constexpr char KeyPress[] = "KeyPress";
// Not a short form of LOCK_ON or LOCK_OFF below: it differs in case, and it is a word of the
// memory registers, not of the panel lock.
inline constexpr char Lock[] = "Lock";
inline constexpr char Description[] = "Description";
inline constexpr char Recall[] = "Recall";
inline constexpr char KeyAssign[] = "KeyAssign";
// A page's ENTER that stored or recalled nothing (under MEM_Info, the value the register or 0).
inline constexpr char Refused[] = "Refused";

inline constexpr char LOCK_ON[] = "LOCK_ON";
inline constexpr char LOCK_OFF[] = "LOCK_OFF";
// The four M and K words cover each pairing of 1 and 2, with the M number first: CK_M1K2 and
// CK_M2K1 are different sources. The downstream key has a word of its own without numbers.
inline constexpr char CK_M1K1[] = "CK_M1K1";
inline constexpr char CK_M1K2[] = "CK_M1K2";
inline constexpr char CK_M2K1[] = "CK_M2K1";
inline constexpr char CK_M2K2[] = "CK_M2K2";
inline constexpr char CK_DSK[] = "CK_DSK";
inline constexpr char Apply[] = "Apply";
inline constexpr char Auto[] = "Auto";
inline constexpr char DHCP_Mode[] = "DHCP_Mode";
inline constexpr char IP_Actual[] = "IP_Actual";
// The address has two words, IP_Actual and IP_Static, so a reader of the network items must not
// take one for the other; "IP_" alone fits both.
inline constexpr char IP_Static[] = "IP_Static";
inline constexpr char Netmask[] = "Netmask";
inline constexpr char Reset[] = "Reset";
inline constexpr char MAC[] = "MAC";
// Begins like the SYS_ properties but is a word for the device or value field, which is why it is
// here and not in prop.
inline constexpr char SYS_PanelIP[] = "SYS_PanelIP";
inline constexpr char NIC_ERR_RPT[] = "NIC_ERR_RPT";
inline constexpr char UIC_ERR_RPT[] = "UIC_ERR_RPT";

// System menu and maintenance pages: the "Ver" devices, Save All's device, and the backup, restore and restart
// devices of "SYS_BackupRestoreProperty" and "SYS_SoftwareUpdateProperty" with their unread value.
inline constexpr char Frame[] = "Frame";
inline constexpr char System[] = "System";
inline constexpr char BackupFrameSettings[] = "BackupFrameSettings";
inline constexpr char BackupDone[] = "BackupDone";
// A restore has replaced the data directory and waits for Restart.
inline constexpr char RestoreDone[] = "RestoreDone";
// Here the identifier does not follow the text: the string is "Frame.txt", not "BackupValue".
// Searching the code for the text leads only to this line, and uses have to be found by the
// constant's name.
inline constexpr char BackupValue[] = "Frame.txt";
inline constexpr char UpdateSoftware[] = "UpdateSoftware";
// The frame software update's devices of "SYS_SoftwareUpdateProperty": the install command and the frame's progress.
inline constexpr char InstallZRV_5300[] = "InstallZRV_5300";
// Shares its start with UpdateSoftware and its ending with InstallZRV_5300, so neither half
// identifies it. Command and progress travel under the same property, and only the whole device
// word separates them.
inline constexpr char UpdateZRV_5300[] = "UpdateZRV_5300";

} // namespace propword

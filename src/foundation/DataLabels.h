/*
 * Gives element names small integer labels, so that code can pass, check and compare numbers where
 * it would otherwise handle text. A label indexes two parallel tables declared here: one yields
 * its name, the other the lowest label with that same name, which acts as the common identity of
 * labels that share it. Going from text to number, DataLabelByName yields that same first label,
 * so its result can be compared directly with what DataLabelShared returns. The enum, the count
 * and both tables depend on one numbering and have to change together. The inline look-ups check
 * the range before they touch a table.
 */
#pragma once

#include <array>
#include <cstdint>

// Element-name labels: label n names entry n of asDataStorageTags. Labels that share one name carry
// their number as a suffix (DL_Type_18, DL_Type_47, DL_Type_193); they address the same elements.
// clang-format off
enum eDataLabel : int {
    // The first label of each group of ten has its value written out, and the rest count up from
    // it. The written values agree with plain counting: eight labels here and two on the next row
    // give 0 to 9, then DL_FillLock is 10. A label inserted inside a group would push the group's
    // last one onto the next written value, and C++ accepts two enumerators with equal values
    // without an error.
    DL_HasYxo = 0, DL_AR_1, DL_CstmAR, DL_CutNtvMtch, DL_CutMinDlyCap, DL_CutSyncDet, DL_CutLock, DL_FillNtvMtch,
    DL_FillMinDlyCap, DL_FillSyncDet,
    // A numeric suffix has to equal the label's own value, so it doubles as a check on the count:
    // eight steps after DL_FillLock = 10 comes DL_Type_18. Moving such a label means renaming it
    // too.
    DL_FillLock = 10, DL_SvdDSKInpt, DL_DSKInpt, DL_ErrRprt, DL_ClkSet, DL_Bkt, DL_SrcBkt, DL_LTCDetect, DL_Type_18,
    DL_Write,
    // DL_HOffset_24 and DL_VOffset_25 are the first of their names; 142 and 143 come back to them
    // through DataLabelShared. Code that compares raw label values would treat 24 and 142 as
    // different elements, so compare the shared labels instead.
    DL_Addr = 20, DL_Data, DL_Debug, DL_Delay, DL_HOffset_24, DL_VOffset_25, DL_Deint, DL_SyncType, DL_HD15Pol,
    DL_HD15SOG,
    // Trailing digits are a label number only when they match the value. DL_Clck24 counts out to
    // 36, so its 24 belongs to the identifier and says nothing about its position.
    DL_DVIPol = 30, DL_Src, DL_Output, DL_OutputType, DL_ClckEn, DL_ClckPos, DL_Clck24, DL_ClckLTC, DL_Clock, DL_Hour,
    DL_Minute = 40, DL_Second, DL_PIPSrc, DL_UsrUMDClr, DL_UMDClr, DL_BrdrClr, DL_Title, DL_Type_47, DL_MVLayout,
    DL_MVPIP,
    DL_MVOutput = 50, DL_MVClock, DL_UntTyp, DL_Wdth, DL_Shdw, DL_Brdr, DL_BrdrWdth, DL_BrdrTyp, DL_DVELnks, DL_DVEName,
    DL_DVEFlp = 60, DL_XPTOut, DL_DVESrc, DL_NmKyFrms, DL_ActvKyFrm, DL_KyFrm, DL_DVEEfct, DL_DVEChnl, DL_SvdDVIIn,
    DL_SvdSDIIn,
    DL_SvdHD15In = 70, DL_SvdVidCol, DL_SvdNtvInpt, DL_FBdV, DL_FBdH, DL_FNoI, DL_CBdV, DL_CBdH, DL_CNoI, DL_SWVrsn,
    DL_StgVrsn = 80, DL_ShtDwn, DL_Bkts, DL_ClrBkts, DL_Arm, DL_GPIState, DL_GPOState, DL_GPIO, DL_HWFrmSyncMd,
    DL_NtvFrmtMtch,
    DL_MinDly = 90, DL_Sync, DL_Recall, DL_NativeFormat, DL_DecoderType, DL_MACAddress, DL_TransPos, DL_KeySwap,
    DL_Install, DL_ExtCutFill,
    DL_PGMOutput = 100, DL_PSTOutput, DL_CLNOutput, DL_AUXOutput, DL_WipeEdgeColor, DL_Color, DL_Y, DL_Cr, DL_Cb,
    DL_Tally,
    DL_Set = 110, DL_Clear, DL_State, DL_Reset, DL_StaticIP, DL_StaticMask, DL_StaticGateway, DL_SyncStatus,
    DL_Lock_118, DL_FrameSyncMode,
    DL_PIP = 120, DL_Enet, DL_IP_122, DL_Mask, DL_Gateway_124, DL_FreezeMode, DL_FreezeType, DL_StrobeMode,
    DL_StrobeInt, DL_IWIN,
    DL_OWIN = 130, DL_UncroppedOWIN, DL_FullInputOWIN, DL_PipMask, DL_Crop, DL_Rect, DL_VidRef, DL_FrameFormat,
    DL_Locked, DL_RefHOffset,
    DL_RefVOffset = 140, DL_RefType, DL_HOffset_142, DL_VOffset_143, DL_Mode_144, DL_VLockMode, DL_UMDCustom,
    // DL_Vpos here is 148, while DL_VPos further down is 265. The two identifiers differ only in
    // the case of one letter, so a slip compiles and picks another table entry. Neither has a
    // suffix, unlike DL_HPos_147 and DL_HPos_264 beside them.
    DL_HPos_147, DL_Vpos, DL_HSize,
    DL_VSize = 150, DL_SystemSpartanFailTries, DL_Input, DL_Frame, DL_CmdType, DL_Query, DL_Recursive, DL_ResetOut,
    DL_MECard, DL_NICard,
    DL_DVECard = 160, DL_UICard, DL_UOCard, DL_NACard, DL_MVCard, DL_SystemCard, DL_Card, DL_FrameState, DL_CardState,
    DL_RearCardState,
    DL_PowerState = 170, DL_FanAlert, DL_FanTrayPresent, DL_CFPresent, DL_DDRPresent, DL_CodeState, DL_HWCardID,
    DL_HWFab, DL_HWAssem, DL_HWRearID,
    DL_Slot = 180, DL_SlotState, DL_SlotModuleType, DL_Aux, DL_AuxSource, DL_FME, DL_Key, DL_Clip, DL_AlphaSource,
    DL_Gain,
    DL_Opacity = 190, DL_EdgeWidth, DL_EdgeType, DL_Type_193, DL_EdgeY, DL_EdgeCr, DL_EdgeCb, DL_FillSource,
    DL_FillType, DL_MatteY,
    DL_MatteCr = 200, DL_MatteCb, DL_SourceMode, DL_PSTMode, DL_PGMMode, DL_PIPMode, DL_DVEMode, DL_ChrMode, DL_Hue_208,
    DL_ChrRamp,
    DL_ChrClip = 210, DL_ChrOpacity, DL_SatClip, DL_SatGain, DL_SpillSupp, DL_ShadowSupp, DL_HilightSupp, DL_Luma,
    DL_Sat_218, DL_ReadColor,
    DL_AutoHueCmd = 220, DL_CursorXCmd, DL_CursorYCmd, DL_AutoHueMode, DL_CursorX, DL_CursorY, DL_ChromaY, DL_ChromaCr,
    DL_ChromaCb, DL_BG,
    DL_ME = 230, DL_TransTime, DL_TransType, DL_TransCurve, DL_WipeEdgeType, DL_WipeEdgeWidth, DL_WipeDir, DL_WipeType,
    DL_CleanOut, DL_HME,
    DL_FTB = 240, DL_Mode_241, DL_DSK, DL_UIChannel, DL_NativeInput, DL_UniversalInput, DL_VideoFormat, DL_Name_247,
    // DL_Name_247 is the lowest of four labels for one name, with 340, 447 and 527. Each of them
    // maps to 247, so a LabelFilter tests bit 247 % 64 = 55 for the whole set, whichever label the
    // caller used.
    DL_HFreq, DL_HSync,
    DL_HActive = 250, DL_HFP, DL_HTotal, DL_VFreq, DL_VSync, DL_VActive, DL_VFP, DL_VTotal, DL_PixelClk, DL_HSP,
    DL_VSP = 260, DL_AR_261, DL_Interlaced, DL_VFType, DL_HPos_264, DL_VPos, DL_VFEnum, DL_VideoColor, DL_InputAdjust,
    DL_InputVideo,
    DL_Bright = 270, DL_BrightR, DL_BrightG, DL_BrightB, DL_Contr, DL_ContrR, DL_ContrG, DL_ContrB, DL_Sat_278,
    DL_Hue_279,
    DL_ColorInvert = 280, DL_Sharp, DL_Flick, DL_Gamma, DL_ColorSpace, DL_Monochrome, DL_Cut, DL_AutoTrans, DL_Trans,
    DL_TransDead,
    DL_Pos = 290, DL_Save, DL_IgnoreME, DL_TransIP, DL_AutoTransIP, DL_TBarDead, DL_Key1A, DL_Key1F, DL_Key2A, DL_Key2F,
    DL_PSTSrc = 300, DL_PGMSrc, DL_AlphaSrc, DL_FillSrc, DL_XPTInput, DL_SrcType, DL_TestPattern, DL_MatteSrc_307,
    DL_Conn, DL_DVIConn,
    DL_SDIConn = 310, DL_HD15Conn, DL_ActiveConn, DL_AutoAcq, DL_CblEq, DL_SampleMode, DL_SamplePhs, DL_Motion,
    DL_PullDown, DL_DIntclr,
    DL_RasterBox = 320, DL_RasterBoxMode, DL_PowerSupply, DL_DCState, DL_ACStae, DL_Present, DL_FanFail, DL_OverTemp,
    DL_MaskLeft, DL_MaskRight,
    DL_MaskTop = 330, DL_MaskBottom, DL_PipAR, DL_PipCustomAR, DL_UOChannel, DL_MEOrder, DL_AuxMixer, DL_AuxMixerType,
    DL_PvwSrc, DL_Widescreen,
    // The digits in DL_Screen0 to DL_Screen5 count screens, not labels: their values are 342 to
    // 347. Being consecutive, they can be reached as DL_Screen0 + n for n from 0 to 5, which holds
    // only while nothing is placed between them.
    DL_Name_340 = 340, DL_WSType, DL_Screen0, DL_Screen1, DL_Screen2, DL_Screen3, DL_Screen4, DL_Screen5, DL_HOverlap,
    DL_VOverlap,
    DL_FeatherMode = 350, DL_HGamma, DL_VGamma, DL_SrcHPos, DL_SrcVPos, DL_MkrClr, DL_StillMgr, DL_Still, DL_StillBuf,
    DL_StillState,
    DL_CapSrc = 360, DL_SrcSel, DL_RecMode, DL_LoadAllIP, DL_DeleteAllIP, DL_EraseAllIP, DL_CaptureCmd, DL_DeleteCmd,
    DL_DeleteAllCmd, DL_EraseAllCmd,
    DL_RenameCmd = 370, DL_PVWBtn, DL_PGMBtn, DL_AlphaBtn, DL_FillBtn, DL_AuxBtn, DL_MELock, DL_QVMCtrl, DL_DSKButton,
    DL_Key1ARM,
    DL_Key2ARM = 380, DL_Key1FX, DL_Key2FX, DL_DSKARM, DL_BGARM, DL_BGARMNoUpdate, DL_BGSrcType, DL_BGSrcXPT,
    DL_BGSrcMatteY, DL_BGSrcMatteCb,
    DL_BGSrcMatteCr = 390, DL_BGSrcTP, DL_PVWLED, DL_Key1ALED, DL_Key2ALED, DL_Key1FLED, DL_Key2FLED, DL_Key1PVWPGMLED,
    DL_Key2PVWPGMLED, DL_KeyForceFill,
    DL_BusUpdate = 400, DL_BusXPTInIndex, DL_BusLinearKeyXPTInIndex, DL_BusXPTInRightIndex,
    DL_BusLinearKeyXPTInRightIndex, DL_BusAuxOutIndex, DL_BusAuxOutClearIndex, DL_BusColorBGIndex, DL_BusNameType,
    DL_BusName,
    DL_BusPvwName = 410, DL_BusNameModule, DL_Key1BusType, DL_Key2BusType, DL_CustomPanelTag, DL_CustomBtnNum,
    DL_CustomEventType, DL_CustomEventValue, DL_CustomBtnState, DL_MapHMEBusEventType,
    DL_MapHMEXPT = 420, DL_Memory, DL_MemMode, DL_MemENTER, DL_MemNum, DL_MemME1, DL_MemME2, DL_MemPGM, DL_MemSYS,
    DL_MemCUST,
    DL_MemSTILL = 430, DL_MemAUX, DL_MemAUXRate, DL_MemDVE, DL_MemME1Sub, DL_MemME2Sub, DL_MemPGMSub, DL_MemSYSSub,
    DL_MemCUSTSub, DL_MemSTILLSub,
    DL_MemAUXSub = 440, DL_MemDVESub, DL_MemSYSSubMisc, DL_MemDVESubMisc, DL_SysVars, DL_FP_Bright, DL_MAC, DL_Name_447,
    DL_NIC, DL_DHCP,
    DL_IP_450 = 450, DL_Netmask, DL_Gateway_452, DL_FrameIP, DL_FramePort, DL_FrameASyncPort, DL_ME_TBAR, DL_HME_TBAR,
    DL_TBarJoyEnable, DL_LEDWhite,
    DL_LEDGreen = 460, DL_LEDBlue, DL_LEDOrange, DL_LEDOffS, DL_LEDDimS, DL_LEDOnS, DL_LEDOwnPGMS, DL_LEDRedS,
    DL_LEDDimRedS, DL_LEDRedD,
    DL_LEDGreenD = 470, DL_LEDBlueD, DL_Fine, DL_DSKCut, DL_DSKFill, DL_AUXAssign, DL_AUXMultiSelectMode,
    DL_StillsAutoAdvanceMode, DL_ErrorR, DL_ColorL,
    DL_MasterME2 = 480, DL_ME2Panel, DL_TallyInfo, DL_TallyBits, DL_TallyExtBits, DL_TallyColor, DL_UserPreference,
    DL_PanelSleep, DL_PanelTimeOut, DL_BtnLEDBrtness,
    DL_PanelBtnBrtness = 490, DL_TouchScreenBrtness, DL_TextDisplayBrtness, DL_TextDisplayContrast,
    DL_BlackOnInvalidVideo, DL_CustomME1Mode, DL_CustomME2Mode, DL_ME1LockedOut, DL_ME2LockedOut, DL_PGMLockedOut,
    DL_ShiftButtonsLatching = 500, DL_MemoryAutoLock, DL_MemoryStoreAllOn, DL_CtrlMEM, DL_Desc, DL_Lock_505,
    DL_KeyAssign, DL_Custom, DL_MemLoad, DL_BusTranslator,
    DL_BusButton = 510, DL_BusButtonRight, DL_Label, DL_InType, DL_MatteSrc_514, DL_FrameSrc, DL_ColorBG, DL_KCutSrc,
    DL_Assign, DL_LastModule,
    DL_AUX = 520, DL_AUXMap, DL_MEMap, DL_MESHIFTMap, DL_ShotboxVars, DL_Shotbox, DL_Used, DL_Name_527, DL_AllTransVars,
    DL_AllTrans,
    DL_CustomMap = 530, DL_CustomListName, DL_CustomMapType, DL_CustomMapShortName, DL_CustomMapShortNameData,
    DL_CustomMapShortNameDesc, DL_CustomMapMemoryDesc, DL_CustomMapMemoryIndex, DL_CustomMapMemoryDescData,
    DL_CustomMapBus,
    DL_CustomMapButton = 540, DL_CustomMapButtonType, DL_CustomMapButtonValue, DL_RemotePanelVars, DL_RemotePanelVar,
    DL_RemotePanelType, DL_RemotePanelIPAddress, DL_RemotePanelName, DL_RemotePanelControlType, DL_AuxAssignment,
    DL_AuxUserDefinedIndex = 550, DL_FrameConnected, DL_Resp, DL_Preset, DL_Version, DL_PresetName, DL_UserDefinedLists,
    DL_UserDefList, DL_UserDefListName, DL_TestUINT8,
    DL_TestINT8 = 560, DL_TestUINT16, DL_TestINT16, DL_TestUINT32, DL_TestINT32, DL_TestUINT64, DL_TestINT64,
    DL_TestFloat, DL_TestDouble, DL_TestString,
    // The last label is 571, one less than DATA_LABEL_COUNT. A label appended here needs the count
    // raised by one, a name put before the table's empty last entry, and an entry in the shared
    // table. Without the higher count DataLabelValid rejects the new number, and both look-ups
    // answer as if it did not exist.
    DL_TestSection = 570, DL_TestSection2,
};
// clang-format on

inline constexpr int DATA_LABEL_COUNT = 572;

// The element names in label order, then one empty entry that ends the table.
extern const char* const asDataStorageTags[DATA_LABEL_COUNT + 1];

// Whether the number is a label (every label has a name).
inline bool DataLabelValid(int label) {
    // Takes an int rather than the enum, so numbers that come from outside can be tested before
    // any cast. The lower bound matters because -1 is the "no label" answer of the look-ups. The
    // upper bound excludes 572, although the name table does have an entry there, its empty
    // terminator.
    return label >= 0 && label < DATA_LABEL_COUNT;
}

// The element name of a label, or nullptr for a number outside the table. Inline: every look-up asks it.
inline const char* DataLabelName(int label) {
    // The range test comes first, so the table is never indexed with -1 or with 572; both give
    // nullptr, not the empty end entry. Callers that pass an unchecked number must handle nullptr
    // before using the text.
    return DataLabelValid(label) ? asDataStorageTags[label] : nullptr;
}

// The first label with that element name (the one that stands for every label sharing it), or -1 when no label
// has it. Lets the data store compare labels where it would compare names.
int DataLabelByName(const char* name);

// For each label, the first label with the same element name.
extern const std::array<std::int16_t, DATA_LABEL_COUNT> kDataLabelSharedTable;

// The first label with the same element name as the given one, or -1 for a number outside the table. Inline: every
// look-up asks it.
inline int DataLabelShared(int label) {
    // For 18, 47 and 193 the answer is 18 each time, and a label whose name is unique returns
    // itself. LabelFilter relies on this: 193 has to test bit 18, whereas its own number would
    // give bit 193 % 64 = 1 and could make a present child look missing. The cast to size_t is
    // reached only after the range test, so a negative number cannot turn into a huge index. An
    // invalid -1 stays -1, so results can be passed on without a separate check.
    return DataLabelValid(label) ? kDataLabelSharedTable[static_cast<std::size_t>(label)] : -1;
}

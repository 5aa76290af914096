#pragma once

#include "foundation/ControllerInterface.h"
#include "foundation/FrameInput.h"
#include "foundation/FrameSubject.h"
#include "foundation/GenericMUTEX.h"
#include "foundation/NVMgr.h"
#include "foundation/PanelEnums.h"
#include "foundation/PanelTypes.h"
#include "foundation/XMLDataPugi.h"
#include "frame/FrameServices.h"
#include "frame/FrameSettings.h"
#include "frame/FrameStatus.h"
#include "link/LinkFrameIF.h"
#include "live/Buckets.h"
#include "live/BusTranslator.h"
#include "live/DVECard.h"
#include "live/GPIOMgr.h"
#include "live/MECard.h"
#include "live/MVCard.h"
#include "live/NACard.h"
#include "live/NICard.h"
#include "live/StillStoreMgr.h"
#include "live/SystemCard.h"
#include "live/UICard.h"
#include "live/UOCard.h"
#include "live/VideoFormat.h"
#include "live/Widescreen.h"
#include "model/Enet.h"
#include "model/ShotBoxVars.h"

#include <QString>
#include <array>
#include <atomic>
#include <cstddef>

#include <memory>
#include <string>
#include <thread>

// The controller's root of the frame model. It holds the mirror of the frame's settings and status, builds and owns
// the live object of every card over the records inside them and the handler of the controller's own section, and is
// the interface through which every applied frame
// message stores and notifies: one settings message is one chunk between StartChunk and FinishChunk, at whose end the
// families that changed report once.
//
// The first Frame built is the program's (GetFrame) and publishes its interfaces to the console; it stops being
// reachable when it is destroyed.
class Frame : public IControllerInterface,
              public FrameSetIF,
              public FrameCmdIF,
              public FrameSetStatusIF,
              public FrameSubjectInterface,
              public GPIOFrameIF,
              public StillNativeFormatIF,
              public BusTranslatorFrameIF,
              public ShotBoxFrameIF,
              public LinkFrameIF {
public:
    // The frame software version text, unchanged.
    static constexpr eFrameListenerEvent kEventSWVersion = 4;
    // "%d %d %d": slot, slot state, module type; once per changed slot at the end of a chunk.
    static constexpr eFrameListenerEvent kEventSlot = 5;
    static constexpr eFrameListenerEvent kEventBlackingMode = 18; // "%d"
    static constexpr eFrameListenerEvent kEventFrameState = 19;   // "%d"
    static constexpr eFrameListenerEvent kEventDVELinks = 200;    // "%d"
    // "%d": the master M/E 2 control mode; the panel sections take it, no object sends it yet.
    static constexpr eFrameListenerEvent kEventMasterME2Ctrl = 1100;
    static constexpr eFrameListenerEvent kEventMEOrder = 1101;    // "%d", at the end of a chunk
    static constexpr eFrameListenerEvent kEventMELock = 1102;     // "%d", at the end of a chunk

    // After this many 1 ms waits for an open chunk of another thread, StartChunk takes over.
    static constexpr int kChunkWaitMs = 12;

    Frame();
    ~Frame() override;
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;

    // The property setter (FrameSetValue.cpp) and getter (FrameGetValue.cpp): each walks its chain of property-name
    // routes, the first that takes the name handles the call (some setter routes only claim a name and do nothing);
    // a name no route takes is reported as ignored.
    void SetValue(QString device, QString property, QVariant value) override;
    void GetValue(QString device, QString property, QVariant* value) override;

    int SetCodeVersion(std::string version) override;
    int SetDVELinks(unsigned int links) override;
    int SetBlackingMode(Mode mode) override;
    int SetMEOrderType(eMEOrderType order) override;
    int SetMELockMode(Mode mode) override;
    SystemCardSetIF* GetSystemCardSetIF() override { return &m_SystemCard; }
    MECardSetIF* GetMECardSetIF() override { return &m_MECard; }
    NICardSetIF* GetNICardSetIF(unsigned char index) override { return GetNICard(index); }
    UICardSetIF* GetUICardSetIF(unsigned char index) override { return GetUICard(index); }
    UOCardSetIF* GetUOCardSetIF(unsigned char index) override { return GetUOCard(index); }
    DVECardSetIF* GetDVECardSetIF(unsigned char index) override { return GetDVECard(index); }
    NACardSetIF* GetNACardSetIF(unsigned char index) override { return GetNACard(index); }
    MVCardSetIF* GetMVCardSetIF() override { return m_pMVCs.get(); }
    VideoFormatSetIF* GetVideoFormatSetIF() override { return &m_VideoFormat; }
    BucketsSetIF* GetBucketsSetIF() override { return &m_Buckets; }
    WidescreenSetIF* GetWidescreenSetIF(unsigned char index) override { return GetWidescreen(index); }
    StillStoreMgrSetIF* GetStillStoreMgrSetIF() override { return m_pStillStore.get(); }
    // A chunk opened while this thread already holds one is nested in it: it neither clears nor ends anything, and
    // only the outermost FinishChunk reports and makes the frame idle again.
    int StartChunk() override;
    int FinishChunk() override;

    // The frame's own commands have no effect in the controller.
    int SetNativeFormat(const std::string&) override { return SYS_OK; }
    int SaveSettings(const char* path) override;
    int SaveLastUISettings(UserInterface*, FrameDataStorage&) override { return SYS_OK; }
    int Install(std::string argument) override;
    int Reset(eResetType type) override;
    int ShutDown() override { return SYS_OK; }
    int SetFrameDelay(unsigned char, bool) override { return SYS_OK; }
    SystemCardCmdIF* GetSystemCardCmdIF() override { return &m_SystemCard; }
    MECardCmdIF* GetMECardCmdIF() override { return &m_MECard; }
    NICardCmdIF* GetNICardCmdIF(unsigned char index) override { return GetNICard(index); }
    UICardCmdIF* GetUICardCmdIF(unsigned char index) override { return GetUICard(index); }
    UOCardCmdIF* GetUOCardCmdIF(unsigned char index) override { return GetUOCard(index); }
    DVECardCmdIF* GetDVECardCmdIF(unsigned char index) override { return GetDVECard(index); }
    NACardCmdIF* GetNACardCmdIF(unsigned char index) override { return GetNACard(index); }
    MVCardCmdIF* GetMVCardCmdIF() override { return m_pMVCs.get(); }
    VideoFormatCmdIF* GetVideoFormatCmdIF() override { return &m_VideoFormat; }
    BucketsCmdIF* GetBucketsCmdIF() override { return &m_Buckets; }
    WidescreenCmdIF* GetWidescreenCmdIF(unsigned char index) override { return GetWidescreen(index); }
    StillStoreMgrCmdIF* GetStillStoreMgrCmdIF() override { return m_pStillStore.get(); }

    // Slot changes are kept for the end of the chunk; the frame state is acted on at once.
    int SetSlotModuleType(SlotNumber slot, ModuleType type) override;
    int SetSlotState(SlotNumber slot, SlotState state) override;
    int SetFrameSWVersion(std::string version) override;
    int SetFrameState(FrameState state) override;
    SystemCardSetStatusIF* GetSystemCardSetStatusIF() override { return &m_SystemCard; }
    MECardSetStatusIF* GetMECardSetStatusIF() override { return &m_MECard; }
    NICardSetStatusIF* GetNICardSetStatusIF(unsigned char index) override { return GetNICard(index); }
    UICardSetStatusIF* GetUICardSetStatusIF(unsigned char index) override { return GetUICard(index); }
    UOCardSetStatusIF* GetUOCardSetStatusIF(unsigned char index) override { return GetUOCard(index); }
    DVECardSetStatusIF* GetDVECardSetStatusIF(unsigned char index) override { return GetDVECard(index); }
    NACardSetStatusIF* GetNACardSetStatusIF(unsigned char index) override { return GetNACard(index); }
    MVCardSetStatusIF* GetMVCardSetStatusIF() override { return m_pMVCs.get(); }
    VideoFormatSetStatusIF* GetVideoFormatSetStatusIF() override { return &m_VideoFormat; }
    BucketsSetStatusIF* GetBucketsSetStatusIF() override { return &m_Buckets; }
    WidescreenSetStatusIF* GetWidescreenSetStatusIF(unsigned char index) override { return GetWidescreen(index); }
    StillStoreMgrSetStatusIF* GetStillStoreMgrSetStatusIF() override { return m_pStillStore.get(); }

    // The GPIO manager's view: the system card's GPIO reports, the outputs go out on the command link.
    FrameSubjectInterface* GetGPIOSubject() override { return &m_SystemCard.GetGPIO(); }
    int SetGPO(bool* outputs) override;

    eVidFNumber GetNativeFormatNumber() const override { return m_NativeFormat.FormatGetVidFNumber(); }

    // The bus translator's announcements: each is a local "BusTranslator" 0 section for the controller section
    // handler, which turns it into bus events for the panels and the GUI.
    int BusStartStopChanges(bool start) override;
    int BusInputChanged(int button, bool left) override;
    int BusLinearKeyInputChanged(int button, bool left) override;
    int BusAuxOutputChanged(int aux) override;
    int BusAuxOutputToBeCleared(int aux, eAuxBusOutputType type, SlotNumber slot, ModuleType module,
                                int output) override;
    int BusXPTInputNameChanged(XPTInput input, const std::string& label) override;
    int BusAuxOutNameChanged(SlotNumber slot, ModuleType module, unsigned char output, const std::string& name,
                             bool program) override;
    BusFrameSettingsIF* GetBusFrameSettings() override { return &m_Settings; }
    BusFrameStatusIF* GetBusFrameStatus() override { return &m_Status; }

    // ----- Typed switcher operations (FrameOperations.cpp). Link route: the main link's builder of the same name,
    // -9989 and nothing sent without it; an optional document is written into and not sent.
    int SetProgramSource(ePanelType panel, int me, const sFrameInputStruct& source);
    int SetKeyAlphaSource(ePanelType panel, int me, int key, const sFrameInputStruct& source);
    int SetKeyFillSource(ePanelType panel, int me, int key, const sFrameInputStruct& source);
    int SetKeyAlphaAndFillSource(ePanelType panel, int me, int key, const sFrameInputStruct& alpha,
                                 const sFrameInputStruct& fill);
    int SetPGMLastBtn(ePanelType panel, int me, int button, FrameXMLData* document = nullptr);
    int SetPVWLastBtn(ePanelType panel, int me, int button, FrameXMLData* document = nullptr);
    int SetKeyFillLastBtn(ePanelType panel, int me, int key, int button, FrameXMLData* document = nullptr);
    int SetKeyAlphaLastBtn(ePanelType panel, int me, int key, int button, FrameXMLData* document = nullptr);
    int SetAUXLastBtn(int aux, int button, FrameXMLData* document = nullptr);
    int SetDVESource(int dve, int channel, sFrameInputStruct source, int keyFrame);
    int SetCUT(ePanelType panel, int me);
    int SetATRN(ePanelType panel, int me);
    int SetTransType(ePanelType panel, int me, TransType type);
    int SetMETransCurve(ePanelType panel, int me, TransCurve curve);
    int SetMETransTime(ePanelType panel, int me, unsigned short time);
    int SetMEWipeSettingINT(eDataLabel label, ePanelType panel, int me, int value);
    int SetMEWipeSettingUINT(eDataLabel label, ePanelType panel, int me, unsigned short value);
    int SetMECleanFeedOutput(ePanelType panel, int me, eCLNOut output);
    int SetFTBATRN(ePanelType panel, int me);
    int SetFTBTransCurve(ePanelType panel, int me, TransCurve curve);
    int SetFTBTransTime(ePanelType panel, int me, unsigned short time);
    int SetKeyMix(ePanelType panel, int me, int key);
    int SetKeyCut(ePanelType panel, int me, int key);
    int SetAuxATRN_CUT(int aux, eDataLabel label, FrameXMLData* document = nullptr);
    // The fader-bar position alone goes on the fader-bar link.
    int SetTBAR(ePanelType panel, int me, int position);
    // Keyer values, on the main link like the rest.
    int SetKeyGain(ePanelType panel, int me, int key, float value);
    int SetKeyClip(ePanelType panel, int me, int key, float value);
    int SetKeyOpacity(ePanelType panel, int me, int key, float value);
    int SetKeyChromaSat(ePanelType panel, int me, int key, float value);
    int SetKeyChromaLuma(ePanelType panel, int me, int key, float value);
    int SetKeyChromaOpacity(ePanelType panel, int me, int key, float value);
    int SetKeySatClip(ePanelType panel, int me, int key, float value);
    int SetKeyHighlightSuppression(ePanelType panel, int me, int key, float value);
    int SetKeyShadowSuppression(ePanelType panel, int me, int key, float value);
    int SetKeySpillSuppression(ePanelType panel, int me, int key, float value);
    int SetKeySatGain(ePanelType panel, int me, int key, unsigned short value);
    int SetKeyChromaClip(ePanelType panel, int me, int key, unsigned short value);
    int SetKeyChromaRamp(ePanelType panel, int me, int key, unsigned short value);
    int SetKeyChromaHue(ePanelType panel, int me, int key, unsigned short value);
    int SetKeyChromaAutoHueMode(ePanelType panel, int me, int key, unsigned short value);
    int SetKeyChromaCursorPos(ePanelType panel, int me, int key, unsigned short x, unsigned short y);
    int SetKeyChromaColor(ePanelType panel, int me, int key);
    int SetKeyPSTMode(ePanelType panel, int me, int key, bool on);
    int SetExtDSKMode(unsigned short mode);
    int SetFrameStaticIP(const char* address);
    int SetFrameNetmask(const char* mask);
    int SetTally(const eTallyMatchAction* actions);
    int SetInputSetting(eDataLabel label, XPTInput input, int value);
    int SetDSKInputSetting(eDataLabel label, XPTInput input, int value);
    int SetFreezeSource(XPTInput input, bool on, bool dsk);
    int SetFreezeType(XPTInput input, eFreezeType type, bool dsk);
    int SetRefreshSync(XPTInput input, bool dsk);
    int SetMECardOutputRaster(tag_eME_TP output, bool on, bool all, FrameXMLData* document = nullptr);
    int SetMECardOutputTestPattern(tag_eME_TP output, int pattern, bool all, FrameXMLData* document = nullptr);
    int SetUOCardOutputRaster(unsigned char card, unsigned char channel, bool on, bool all,
                              FrameXMLData* document = nullptr);
    int SetUOCardOutputTestPattern(unsigned char card, unsigned char channel, int pattern, bool all,
                                   FrameXMLData* document = nullptr);
    int SetNACardOutputRaster(unsigned char card, unsigned char output, bool on, bool all,
                              FrameXMLData* document = nullptr);
    int SetNACardOutputTestPattern(unsigned char card, unsigned char output, int pattern, bool all,
                                   FrameXMLData* document = nullptr);
    int SetMVRCardOutputRaster(unsigned char output, bool on, bool all, FrameXMLData* document = nullptr);
    int SetMVRCardOutputTestPattern(unsigned char output, int pattern, bool all, FrameXMLData* document = nullptr);
    int SetAUXSource(ModuleType module, SlotNumber slot, int output, const sFrameInputStruct& source);
    int SetMVR_UMDTextSetting(eXMLDataType type, int pip, const char* text, Mode mode, FrameXMLData* document);
    int SetMVR_PIPSrcSetting(eXMLDataType type, int pip, sFrameInputStruct source, FrameXMLData* document);
    int SetMVR_UMD_ActualBGColorSetting(eXMLDataType type, int pip, int colour, FrameXMLData* document);
    int SendXMLData(FrameXMLData* document, bool echo, int polls);
    int SaveEMEM(const char* name);

    // Operations that do more than forward.
    int BGArmMode(ePanelType panel, int me, Mode mode);
    int SetKeyType(ePanelType panel, int me, int key, eKeyerType type);
    int SetKeyFill(ePanelType panel, int me, int key, KeyFillType fill);
    int SetKeyPropertiesReset(ePanelType panel, int me, int key);
    int SetPreviewSource(ePanelType panel, int me, const sFrameInputStruct& source, bool send);
    int SetMELockModeState(Mode mode);
    int SetMEOrderMode(eMEOrderType order);
    int MECustomModeChanged(eDataLabel label, Mode mode);
    int PanelLockedOut(eDataLabel label, bool locked);
    // Writes the flagged settings into a frame document (type 6 when asRecall) and, without a document of the
    // caller's, sends it as a memory recall.
    int RecallEMEMLocal(FrameSettings settings, bool echo, bool asRecall, FrameXMLData* document);

    // Local route (FrameCtrlOperations.cpp): one "QVMCtrl" document applied by the controller section handler.
    int SetMemoryMode(tag_eMemoryStoreRecall mode);
    int SetMemoryENTERBtn(int value);
    // A page's ENTER ran nothing: says so (unless a message was already put up) and tells the pages, which then act
    // as though ENTER had not been pressed. number 0 when the register is not known.
    void RefuseMemoryEnter(int number, tag_eMemoryStoreRecall mode, bool alreadySaid);
    int SetMemoryNumSelected(int number);
    int SetMemoryStillModuleEnableMode(tag_ePresetStillEnables enable, bool on);
    int SetMemoryCustModuleEnableMode(tag_ePresetCustEnables enable, bool on);
    int SetMemoryAUXRateModuleEnableMode(unsigned char aux, bool on);
    int SetMemoryAUXSrcModuleEnableMode(unsigned char aux, bool on);
    int SetMemoryHMEModuleEnableMode(tag_ePresetHMEEnables enable, unsigned char index, bool on);
    int SetMemoryFMEModuleEnableMode(tag_ePresetFMEEnables enable, unsigned char me, bool on);
    int SetMemoryDVEModuleEnableMode(tag_ePresetDVEEnables enable, const QString& text, bool on);
    int SetMemorySYSModuleEnableMode(tag_ePresetSYSEnables enable, const QString& text, bool on);
    int SendCustomPanelRefresh(CustomBusEnum::Values bus, int button);
    int SendCustomPanelRefresh(CustomMapTypeEnum type, int value);
    int SendCustomButton(CustomBusEnum::Values bus, int button, CustomMapTypeEnum type, int value, eButtonState state);
    int BusAuxOutPvwNameChanged(SlotNumber slot, ModuleType module, unsigned char output, const std::string& name);
    int BusColorBGChanged(int bucket);
    int SetAUXOutMapMode(SlotNumber slot, ModuleType module, int output, eAuxBusOutputType type, bool on);
    int SetHMEMapMode(XPTInput input, ModuleType module, bool on);
    int DSKButtonEvent(eButtonState state);
    int DSKArmMode(int hme, Mode mode);
    int KeyArmMode(int me, int key, Mode mode);
    int KeyAllArmMode(ePanelType panel, int me, Mode first, Mode second);
    int BGArmModeNoUpdate(ePanelType panel, int me, bool on);
    int PVWBusLEDValue(ePanelType panel, int me, eLEDValue value);
    int KeyAlphaBusLEDValue(ePanelType panel, int me, int key, eLEDValue value);
    int KeyFillBusLEDValue(ePanelType panel, int me, int key, eLEDValue value);
    int KeyPVWPGMLEDValue(ePanelType panel, int me, int key, bool on);
    int SetBusShowAlphaFillMode(ePanelType panel, int me, int key, bool on);
    int PreviewShownSource(ePanelType panel, int me, const sFrameInputStruct& source);
    int RecallEMEMSection(ePanelType panel, int me, short reg);
    int FrameConnection(const char* address, bool connected);

    // ----- Key and DVE routing (FrameKeyRouting.cpp).
    // The shot box's view: a DVE channel's key frame in the live settings, and a stored key frame sent back as a
    // memory recall of that channel alone.
    std::optional<KeyFrameSettings> CopyKeyFrameSettings(unsigned char card, unsigned char channel,
                                                         unsigned char keyFrame) override;
    int RecallKeyFrame(unsigned char card, unsigned char channel, const KeyFrameSettings& keyFrame) override;
    // Swaps the two keys of an M/E with their DVE assignments; the key-swap command's status.
    int SetKeySwap(BankEnum bank);
    // Copies a key's settings into another key of the target record, keeping DVE routing consistent.
    void CopyFromKey(BankEnum sourceBank, int sourceKey, KeySettings* source, BankEnum targetBank, int targetKey,
                     FrameSettings* target);

    // ----- Aux, multiviewer and output operations (FrameAuxOperations.cpp).
    // Cuts (or auto-transitions) a comma list of 1-based aux outputs in one document.
    int ProcessAuxCut(QString list);
    int ProcessAuxTrans(QString list);
    // Writes the same aux command or source into the other screens of the widescreen that holds an output-card
    // channel.
    int AddWSAuxScreensToATRN_CUT(int slot, int channel, eDataLabel command, FrameXMLData* document) override;
    int AddWSAuxScreensToSRCBCKT(int slot, int channel, bool preview, const sFrameInputStruct& source, bool send,
                                 bool echo, FrameXMLData* document);
    int SetAUXSource(int aux, const sFrameInputStruct& source, bool viaBucket, bool send, bool echo,
                     FrameXMLData* document);
    int SetSourceBucket(SrcSettings bucket);
    void SetupMVRPIP(unsigned char pip, ModuleType module, SlotNumber slot, unsigned output, bool program,
                     FrameSettings* settings, FrameComm* link);
    int SetUOCChanelToDefaults(int card, int channel);
    int CopySettingsFromUOCChanelToUOCChannel(int sourceCard, int sourceChannel, int targetCard, int targetChannel);

    // ----- Save all and the Dalvex configuration (FrameSaveAll.cpp).
    // Refused (with a message) while a restore waits for Restart.
    int DoSysSaveAll();
    // Save All as the operator asks for it (the System page, the configuration question, a custom button): the GUI is
    // answered (device, "SystemState", 0) once everything was saved, or the failed step's status when a file could
    // not be written. A refused save, said so already, gets no answer.
    void SaveAllAndAnswer(const QString& device);
    // A restore has replaced the data directory and waits for Restart: the data directory's keeper (NVMgr) holds
    // that, so that every owner of a file refuses to write it; these are its doors for the frame's callers.
    void SetRestoreAwaitingRestart(bool waiting) { GetNonVolatileMgr()->SetRestoreAwaitingRestart(waiting); }
    bool IsRestoreAwaitingRestart() const { return GetNonVolatileMgr()->IsRestoreAwaitingRestart(); }
    // While a restore waits for Restart, says that what was asked is not done and answers true.
    bool RefuseWhileRestoreAwaitsRestart(RefusedAction what = RefusedAction::Save) {
        return ::RefuseWhileRestoreAwaitsRestart(what);
    }
    bool IsValidDalvexSetup();
    int ProcessResetToDalvexSetupAll(eAuxMixerType mixer);
    int ProcessResetToDalvexSetupMEAUX(eAuxMixerType mixer, unsigned char firstAux, unsigned char clearCount);
    int ProcessResetToDalvexSetupUOC(unsigned char firstAux);

    // ----- Property handlers of the setter (one file each, FrameKeyProperties.cpp and the like).
    void HandleKeySetValues(QString device, QString property, QVariant value);
    void HandleTransitionSetValues(QString device, QString property, QVariant value);
    void HandleWipeSetValues(QString device, QString property, QVariant value);
    void HandleStillSetValues(QString device, QString property, QVariant value);
    // The menu label of a still capture source as the frame reports it; the label is empty where none applies.
    int GetStillSourceName(int srcType, int xptInput, int testPattern, int matteSrc, int srcBucket, std::string& label);
    int ProcessTestPatternAndRasterCmd(QString property, QString device, QVariant value);
    void HandleWideScreenPropertySetValues(QString device, QString property, QVariant value);
    // Prepares the output channels of a widescreen's new screen list, which it sorts; the document is not used.
    int SetWSScreenSettingDefaults(int widescreen, QStringList& screens, FrameXMLData* document);
    // Ascending by number (unreadable items count as 0); of items with equal numbers only the last stays.
    static void sortWSSreenList(QStringList& list);
    void HandleCustomButtonPropertySetValues(QString device, QString property, QString value);
    // Window geometry, DVE channel, effect, key-frame and shot box, command batching, frame log and M/E order
    // properties (FrameWindowProperties.cpp, FrameDVEProperties.cpp, FrameDVEKeyFrameProperties.cpp,
    // FrameShotBoxProperties.cpp, FrameBatchProperties.cpp). A DVE or output device text the device parsers refuse
    // is logged and the property does nothing.
    void HandleWindowSetValues(QString device, QString property, QVariant value);
    void HandleDVESetValues(QString device, QString property, QVariant value);
    void HandleDVEEffectSetValues(QString device, QString property, QVariant value);
    void HandleDVEColorSetValues(QString device, QString property, QVariant value);
    void HandleDVEBorderSetValues(QString device, QString property, QVariant value);
    void HandleDVEKeyFrameSetValues(QString device, QString property, QVariant value);
    void HandleShotBoxSetValues(QString device, QString property, QVariant value);
    void HandleCommandBatchSetValue(QString device, QString property, QVariant value);
    void HandleFrameClearLogSetValue(QString device, QString property, QVariant value);
    void HandleMiscSetValues(QString device, QString property, QVariant value);

    // ----- Aux output, memory register, bus-map and clean-feed, crosspoint-input and input set-up properties, one
    // file each (FrameAuxProperties.cpp, FrameMemoryProperties.cpp, FrameBusMapProperties.cpp,
    // FrameXPTInputProperties.cpp, FrameInputProperties.cpp); each takes the names of its rows of the setter's chain.
    void HandleAuxPropertySetValues(QString device, QString property, QVariant value);
    void HandleMemoryPropertySetValues(QString device, QString property, QVariant value);
    void HandleBusMapPropertySetValues(QString device, QString property, QVariant value);
    void HandleXPTInputPropertySetValues(QString device, QString property, QVariant value);
    void HandleInputPropertySetValues(QString device, QString property, QVariant value);
    // Output format, video reference, output converter channels, widescreen screens and the multiviewer
    // (FrameOutputFormatProperties.cpp, FrameOutputConverterProperties.cpp, FrameWidescreenScreenProperties.cpp,
    // FrameMultiviewerProperties.cpp).
    void HandleOutputFormatSetValues(QString device, QString property, QVariant value);
    void HandleOutputTimingSetValues(QString device, QString property, QVariant value);
    void HandleOutputConverterSetValues(QString device, QString property, QVariant value);
    void HandleOutputColorSetValues(QString device, QString property, QVariant value);
    void HandleWideScreenScreenSetValues(QString device, QString property, QVariant value);
    void HandleWideScreenColorSetValues(QString device, QString property, QVariant value);
    void HandleMultiviewerSetValues(QString device, QString property, QVariant value);
    void HandleMultiviewerColorSetValues(QString device, QString property, QVariant value);
    // "MVR_Source" for window 0-15: the new source, the source bucket a clean feed needs and the window's label.
    void SetMultiviewerWindowSource(int window, const QString& property, const QString& text, FrameComm& link);

    // ----- Reset, preference, network, backup, tally and diagnostics, colour-learn properties (one file each,
    // FrameResetProperties.cpp and the like); halting and restarting go through the process seam.
    void HandleResetSetValues(QString device, QString property, QVariant value);
    void HandleUserPrefSetValues(QString device, QString property, QVariant value);
    void HandleNetworkSetValues(QString device, QString property, QVariant value);
    void HandleBackupSetValues(QString device, QString property, QVariant value);
    void HandleTallyAndPanelSetValues(QString device, QString property, QVariant value);
    void HandleColorLearnSetValues(QString device, QString property, QVariant value);
    // The frame's own network settings that "Enet" stores until "Apply" sends them.
    EnetSettings& GetPendingFrameEnet() { return m_PendingFrameEnet; }

private:
    EnetSettings m_PendingFrameEnet;

public:
    // The live objects, for the observers that register with them; null past each kind's last card.
    NICard* GetNICard(unsigned index) { return At(m_pNICs, index); }
    UICard* GetUICard(unsigned index) { return At(m_pUICs, index); }
    UOCard* GetUOCard(unsigned index) { return At(m_pUOCs, index); }
    DVECard* GetDVECard(unsigned index) { return At(m_pDVECs, index); }
    NACard* GetNACard(unsigned index) { return At(m_pNACs, index); }
    Widescreen* GetWidescreen(unsigned index) { return At(m_pWidescreen, index); }
    SystemCard& GetSystemCard() { return m_SystemCard; }
    MECard& GetMECard() { return m_MECard; }
    MVCard* GetMVCard() { return m_pMVCs.get(); }
    VideoFormat& GetVideoFormat() { return m_VideoFormat; }
    Buckets& GetBuckets() { return m_Buckets; }
    StillStoreMgr* GetStillStoreMgr() { return m_pStillStore.get(); }
    CtrlSectionHandlerIF* GetCtrlHandler() { return m_pCtrlHandler.get(); }
    // The keyer's chroma cursor range over the DVE cards and the frame's format.
    KeyCursorFrameIF& GetKeyCursorFrame() { return m_KeyCursorFrame; }

    int GetMutex() { return m_Mutex.getMutex(); }
    int ReleaseMutex() { return m_Mutex.releaseMutex(); }

    // 1 outside a chunk, 0 inside one; the command link queues what it would send while it reads 0.
    unsigned char GetIdleFlag() const { return m_ucIdle.load(); }
    bool IsIdle() const override { return GetIdleFlag() != 0; }

    // Start-up wiring of the parts built on top of the root.
    void SetServices(const FrameServices& services) { m_Services = services; }
    // Replaces the controller section handler the root built for itself (tests watch one of their own); null leaves
    // the root without one.
    void SetCtrlHandler(std::unique_ptr<CtrlSectionHandlerIF> handler) { m_pCtrlHandler = std::move(handler); }

    // The root's own calls on the main link (queries, the GPO states); -9989 without one.
    template <class Call> int ViaLink(Call&& call) {
        return m_Services.link == nullptr ? SYS_MISSING_IF : call(*m_Services.link);
    }
    // The link route of a typed operation: the call gets the command builders of the main (or fader-bar) link;
    // -9989, and nothing sent, without them.
    template <class Call> int ViaFrameComm(Call&& call) { return ViaBuilders(m_Services.link, call); }
    template <class Call> int ViaFastFrameComm(Call&& call) { return ViaBuilders(m_Services.fastLink, call); }

    // The local route: fill writes the operation's sections and elements into a fresh document whose "QVMCtrl" 0 it
    // finds entered (leaving what it enters itself), and the controller section handler applies the document. Nothing
    // goes to the frame. The handler's status; -9989 only where the root's own handler was taken away.
    template <class Fill> int ApplyCtrlSection(Fill&& fill);
    // The same inside the panel's section: "HME" for the half M/E, "ME" for any other panel, numbered by the M/E.
    template <class Fill> int ApplyCtrlPanelSection(ePanelType panel, int me, Fill&& fill);
    static eDataLabel PanelSection(ePanelType panel) { return panel == HALF_MIXER_PANEL ? DL_HME : DL_ME; }
    // Elements named per key: key 0 takes the "Key1" one, any other key the "Key2" one.
    static eDataLabel KeyElement(int key, eDataLabel key1, eDataLabel key2) { return key == 0 ? key1 : key2; }
    // The same inside "BusTranslator" 0.
    template <class Fill> int ApplyCtrlBusSection(Fill&& fill);

private:
    friend FrameSettings* GetFrameSettings();
    friend FrameStatus* GetFrameStatus();

    static FrameComm* BuildersOf(FrameLinkIF* link) { return link == nullptr ? nullptr : link->Commands(); }
    FrameComm* MainBuilders() const { return BuildersOf(m_Services.link); }
    template <class Call> static int ViaBuilders(FrameLinkIF* link, Call& call) {
        FrameComm* builders = BuildersOf(link);
        return builders == nullptr ? SYS_MISSING_IF : call(*builders);
    }
    template <class T, std::size_t N> static T* At(const std::array<std::unique_ptr<T>, N>& cards, unsigned index) {
        return index < N ? cards[index].get() : nullptr;
    }
    static bool IsSlot(SlotNumber slot) { return slot >= 1 && slot <= kFrameSlots; }

    void ReportSlotChanges();
    void ReportMEOrderAndLock();
    void FinishAllFamilies();
    void FinishFlaggedFamilies();

    GenericMUTEX m_Mutex{"Frame mutex"};
    FrameSettings m_Settings;
    FrameStatus m_Status;
    const VideoFormatSettings& m_NativeFormat;
    SystemCard m_SystemCard;
    MECard m_MECard;
    VideoFormat m_VideoFormat;
    Buckets m_Buckets;
    // The section handler reaches the tally manager through the services given at the time.
    class ServicesTally : public FrameTallyIF {
    public:
        explicit ServicesTally(const FrameServices& services) : m_services(services) {}
        int UpdateAllTallyPins(bool force) override {
            return m_services.tally != nullptr ? m_services.tally->UpdateAllTallyPins(force) : SYS_OK;
        }

    private:
        const FrameServices& m_services;
    };
    ServicesTally m_CtrlTally{m_Services};
    // Built with the root.
    std::unique_ptr<CtrlSectionHandlerIF> m_pCtrlHandler;
    DVECardCursorFrame m_KeyCursorFrame;
    std::array<std::unique_ptr<NICard>, kFrameNICards> m_pNICs;
    std::array<std::unique_ptr<UICard>, kFrameUICards> m_pUICs;
    std::array<std::unique_ptr<UOCard>, kFrameUOCards> m_pUOCs;
    std::array<std::unique_ptr<DVECard>, kFrameDVECards> m_pDVECs;
    std::array<std::unique_ptr<NACard>, kFrameNACards> m_pNACs;
    std::unique_ptr<MVCard> m_pMVCs;
    std::array<std::unique_ptr<Widescreen>, kFrameWidescreens> m_pWidescreen;
    std::unique_ptr<StillStoreMgr> m_pStillStore;
    FrameServices m_Services;

    // Read by the link's send path without a lock.
    std::atomic<unsigned char> m_ucIdle{1};
    // Chunks of the thread that holds one: only that thread's outermost FinishChunk ends it. Changed only by the
    // thread that applies frame XML, under the global frame-link lock.
    int m_iChunkDepth = 0;
    std::thread::id m_ChunkOwner;
    // Indexed by slot number 1 to 14; entry 0 stays clear.
    std::array<bool, kFrameSlots + 1> m_abSlotStateChanged{};
    std::array<bool, kFrameSlots + 1> m_abSlotModuleChanged{};
    bool m_bMEOrderChanged = false;
    bool m_bMELockChanged = false;
};

template <class Fill> int Frame::ApplyCtrlSection(Fill&& fill) {
    if (m_pCtrlHandler == nullptr)
        return SYS_MISSING_IF;
    tag_eSysErrors status = SYS_OK;
    XMLDataPugi document(nullptr, &status);
    if (status != SYS_OK)
        return status;
    document.CreateAndSelectSection(DL_QVMCtrl, 0, true);
    fill(static_cast<DataStorage&>(document));
    document.UnSelectSection(DL_QVMCtrl, 0);
    return m_pCtrlHandler->ProcessXML(&document);
}

template <class Fill> int Frame::ApplyCtrlPanelSection(ePanelType panel, int me, Fill&& fill) {
    const eDataLabel section = PanelSection(panel);
    const auto instance = static_cast<unsigned>(me);
    return ApplyCtrlSection([&](DataStorage& document) {
        document.CreateAndSelectSection(section, instance, true);
        fill(document);
        document.UnSelectSection(section, instance);
    });
}

template <class Fill> int Frame::ApplyCtrlBusSection(Fill&& fill) {
    return ApplyCtrlSection([&](DataStorage& document) {
        document.CreateAndSelectSection(DL_BusTranslator, 0, true);
        fill(document);
        document.UnSelectSection(DL_BusTranslator, 0);
    });
}

// Creates the program's Frame unless one exists.
void StartFrameMgr();
void EnableFrameMain();
// The Frame lives until the process ends.
void StopFrameMgr();

// The program's Frame and the records it embeds; null, with a warning, while there is none.
Frame* GetFrame();
FrameSettings* GetFrameSettings();
FrameStatus* GetFrameStatus();

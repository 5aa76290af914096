#pragma once

#include "foundation/FrameDataStorage.h"
#include "foundation/GenericMUTEX.h"
#include "foundation/SysErrors.h"
#include "link/FrameCommDocuments.h"
#include "link/FrameLinkIF.h"

#include <QList>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

class CmdParser;
class UserInterface;
class FrameLinkSocket;
class KeyFrameSettings;
class SrcSettings;
class VideoFormatSettings;

// What a link is for. The link rules (acknowledgements, keepalive, queueing, locking) follow the role, so a frame
// whose ports differ from the usual ones is served the same way.
enum class eFrameLinkRole { Command, Status, FaderBar };

// Idle-work and wait limits; the defaults are the product's, tests shorten them.
struct FrameCommTiming {
    int keepalivePassLimit = 350;
    int reconnectPassLimit = 0;
    int clockPass = 10;
    int keepalivePolls = 300;
    int keepaliveRetryDelayMs = 2000;
    int queryPolls = 5500;
    // Between an input's configuration reset and the query of its new settings.
    int inputResetQueryDelayMs = 1000;
};

// The backup memory register (9999) as the command link's first connection sees it.
class FrameBackupRegisterIF {
public:
    virtual ~FrameBackupRegisterIF() = default;
    virtual bool Exist() = 0;
    // Recalls the register into the frame; negative when the restore failed.
    virtual int Restore() = 0;
    virtual int Delete() = 0;
};

// Parts of the controller that the link reaches but that are built elsewhere. Every member may be left empty; an
// empty member behaves as when that part does not exist (the memory manager, missing, is taken as present and idle).
struct FrameCommServices {
    // The frame address as dotted text and the link's actual open state (the frame root's connection report and the
    // panel's connected state).
    std::function<void(const char* address, bool open)> reportConnection;
    // Forced recompute of all tally outputs after the command link opened.
    std::function<void()> updateAllTally;
    // The memory manager: present at all, and busy with a store or recall.
    std::function<bool()> memoryManagerPresent;
    std::function<bool()> memoryManagerBusy;
    // Makes the backup register for the one-time check; null when it cannot be made.
    std::function<std::unique_ptr<FrameBackupRegisterIF>()> makeBackupRegister;
    // Saves every set-up file after a restore.
    std::function<void()> saveAll;
    // True when the multiviewer clock should be set now (frame up, multiviewer present, clock not set).
    std::function<bool()> mvClockNeedsSet;
    // Sends hour, minute, second to the multiviewer clock.
    std::function<int(int hour, int minute, int second)> setMVClock;
    // Whether the frame's aux and output set-up matches the Dalvex configuration.
    std::function<bool()> isValidDalvexSetup;
    // The local time as hour, minute, second; false when invalid. Empty: the system clock.
    std::function<bool(int* hour, int* minute, int* second)> localTime;
};

// The controller's clock as local hour, minute and second; false when the time cannot be read.
bool LocalClockTime(int* hour, int* minute, int* second);

// The socket under one link; the default is the polled TCP socket driver.
class FrameLinkSocket {
public:
    virtual ~FrameLinkSocket() = default;
    virtual int Open() = 0;
    virtual int Close() = 0;
    virtual bool IsSocketOpen() = 0;
    // One poll: waits at most about 1 ms; writes a NUL after the bytes read.
    virtual int RxData(char* buffer, unsigned size, int* count) = 0;
    // Up to polls polls in one wait, stopping at the first that found bytes or failed; *used receives the polls
    // spent (at least 1). This form polls one at a time; a socket that can wait longer at once overrides it.
    virtual int RxDataWithin(char* buffer, unsigned size, int* count, unsigned polls, unsigned* used);
    virtual int TxData(const char* data, unsigned length) = 0;
};
// Creates a connected socket (status 0) or reports why not.
using FrameLinkSocketFactory =
    std::function<std::unique_ptr<FrameLinkSocket>(unsigned address, unsigned port, const std::string& name,
                                                   tag_eSysErrors* status)>;
// The polled TCP socket driver, 300000-byte read buffer.
FrameLinkSocketFactory DefaultFrameLinkSocketFactory();

// One TCP link to the frame. Every document leaves through ProcessData; the command link also queries the frame's
// full state on every open and does the keepalive, queue draining and clock setting of the idle work.
class FrameComm : public FrameLinkIF {
public:
    static constexpr int kParserSize = 300000;
    static constexpr int kReceiveBufferSize = 75000;
    // A reply of at most this many bytes on the command link is the acknowledgement.
    static constexpr int kMaxAckBytes = 54;
    static constexpr int kReconnected = 700;
    static constexpr int kCommandPolls = 5500;
    static constexpr int kMemoryPolls = 8500;
    // Empty polls are spent one wait at a time, so that a read holds the link's lock for at most a millisecond and
    // a sender on another thread is never kept waiting longer.
    static constexpr unsigned kPollsPerWait = 1;

    FrameComm(eFrameLinkRole role, const char* name);
    // The product's form: the command-link flag chooses command or status; the name "FastFrameComm" the fader bar.
    FrameComm(bool commandLink, const char* name);
    ~FrameComm() override;
    FrameComm(const FrameComm&) = delete;
    FrameComm& operator=(const FrameComm&) = delete;

    // Start-up wiring; call before the link is used. The global lock serialises every application of frame XML;
    // without one given the program's ("Global FrameComm mutex") is used.
    void SetGlobalMutex(GenericMUTEX* mutex) { m_pGlobalMutex = mutex; }
    void SetServices(const FrameCommServices& services) { m_Services = services; }
    void SetTiming(const FrameCommTiming& timing) { m_Timing = timing; }
    void SetSocketFactory(FrameLinkSocketFactory factory) { m_SocketFactory = std::move(factory); }

    void InitData(unsigned address, unsigned port);
    static int CreateFrameCommand(eXMLDataType type, FrameXMLData* document);

    int OpenSocket(bool force);
    int AttemptConnection() { return OpenSocket(true); }
    int OpenNewSocket(unsigned address, unsigned port);
    int CloseSocket();
    void ResetSocketAndCounters();
    bool IsSocketOpen();
    int SetSocketOpenState(bool open, bool report);
    bool GetIdleFlag() const { return m_bIdle.load(); }

    int TxDataGetResponse(const char* text, unsigned length, int polls, bool echo, bool parseReply);
    int GetResponse(unsigned polls, bool parseReply);
    int RxData(char* buffer, unsigned size, int* count, unsigned unused);
    // As RxData, spending up to polls polls in one wait (FrameLinkSocket::RxDataWithin).
    int RxDataWithin(char* buffer, unsigned size, int* count, unsigned polls, unsigned* used);
    int TxData(const char* text, unsigned length);

    int ProcessData(FrameXMLData* document, bool send, bool echo, int polls, bool parseReply);
    int SendXMLData(FrameXMLData* document, bool echo, int polls);
    // A batch belongs to the thread that starts it, from its start to its send: the commands another thread builds
    // meanwhile go into that thread's own batch, or out on their own, and never into this one. A start on a thread
    // whose batch is still open sends that batch first; the commands built while a batch is being sent go out on
    // their own.
    int StartNewXML();
    int StopNewXML();
    int StartNewXMLInternal();
    int StopNewXMLInternal(bool echo, int polls);
    // The calling thread's open batch documents, for the command builders; null when it has none open.
    FrameXMLData* GetBatchXML() { return m_Batches.Open(); }
    FrameXMLData* GetInternalBatchXML() { return m_InternalBatches.Open(); }

    // Command documents (FrameCommDocuments.cpp).
    enum eFrameBusType : int { BUS_PREVIEW = 0, BUS_PROGRAM = 1, BUS_KEY_ALPHA = 2, BUS_KEY_FILL = 3, BUS_AUX = 4 };
    static int CreateSrcSettings(FrameXMLData* document, const sFrameInputStruct& source);
    static int CreateSrcSettings(FrameXMLData* document, SrcSettings& source);
    int Dispatch(FrameXMLData* document, FrameCommSendMode mode);

    // Mix/effect and keyer commands (FrameCommMECommands.cpp).
    int HandleSetSourceMECard(ePanelType panel, int bank, int key, sFrameInputStruct source, eFrameBusType bus,
                              bool send, bool echo, FrameXMLData* document);
    int HandleSetSourceMECard(ePanelType panel, int bank, int key, SrcSettings& source, eFrameBusType bus, bool send,
                              bool echo, FrameXMLData* document);
    int SetProgramSource(ePanelType panel, int bank, sFrameInputStruct source);
    int SetPreviewSource(ePanelType panel, int bank, sFrameInputStruct source, bool send);
    int SetKeyAlphaSource(ePanelType panel, int bank, int key, sFrameInputStruct source);
    int SetKeyAlphaSource(ePanelType panel, int bank, int key, SrcSettings& source);
    int SetKeyFillSource(ePanelType panel, int bank, int key, sFrameInputStruct source);
    int SetKeyFillSource(ePanelType panel, int bank, int key, SrcSettings& source);
    int SetKeyAlphaAndFillSource(ePanelType panel, int bank, int key, sFrameInputStruct alpha, sFrameInputStruct fill);
    int HandleSetKeySourceMECard(ePanelType panel, int bank, int key, sFrameInputStruct alpha, sFrameInputStruct fill,
                                 bool send, bool echo, FrameXMLData* document);
    int SetPGMLastBtn(ePanelType panel, int bank, int button, FrameXMLData* document = nullptr);
    int SetPVWLastBtn(ePanelType panel, int bank, int button, FrameXMLData* document = nullptr);
    int SetKeyAlphaLastBtn(ePanelType panel, int bank, int key, int button, FrameXMLData* document = nullptr);
    int SetKeyFillLastBtn(ePanelType panel, int bank, int key, int button, FrameXMLData* document = nullptr);
    int BGArmMode(ePanelType panel, int bank, Mode mode, FrameXMLData* document = nullptr);
    int SetCUT(ePanelType panel, int bank);
    int SetATRN(ePanelType panel, int bank);
    int SetTBAR(ePanelType panel, int bank, int position);
    int SetTransType(ePanelType panel, int bank, TransType type);
    int SetMETransCurve(ePanelType panel, int bank, TransCurve curve);
    int SetMETransTime(ePanelType panel, int bank, int time);
    int SetMEWipeSettingINT(eDataLabel label, ePanelType panel, int bank, int value);
    int SetMEWipeSettingUINT(eDataLabel label, ePanelType panel, int bank, unsigned value);
    int SetMEWipeEdgeColor(ePanelType panel, int bank, unsigned short y, unsigned short cb, unsigned short cr);
    int SetMEWipeCustomAspectRatio(ePanelType panel, int bank, double ratio);
    int SetMECleanFeedOutput(ePanelType panel, int bank, eCLNOut output);
    int SetFTBTransCurve(ePanelType panel, int bank, TransCurve curve);
    int SetFTBTransTime(ePanelType panel, int bank, int time);
    int SetFTBATRN(ePanelType panel, int bank);
    int SetKeyMix(ePanelType panel, int bank, int key);
    int SetKeyCut(ePanelType panel, int bank, int key);
    int SetKeySettingINT32(eXMLDataType type, eDataLabel label, ePanelType panel, int bank, int key, int value);
    int SetKeyType(ePanelType panel, int bank, int key, int keyer);
    int SetKeyFill(ePanelType panel, int bank, int key, KeyFillType fill);
    int SetKeyFillMatte(ePanelType panel, int bank, int key, unsigned short y, unsigned short cb, unsigned short cr);
    int SetKeyClip(ePanelType panel, int bank, int key, double value);
    int SetKeyGain(ePanelType panel, int bank, int key, double value);
    int SetKeyOpacity(ePanelType panel, int bank, int key, double value);
    int SetKeyPSTMode(ePanelType panel, int bank, int key, bool on, FrameXMLData* document = nullptr);
    int SetKeyChromaHue(ePanelType panel, int bank, int key, unsigned value);
    int SetKeyChromaRamp(ePanelType panel, int bank, int key, unsigned value);
    int SetKeyChromaClip(ePanelType panel, int bank, int key, unsigned value);
    int SetKeyChromaOpacity(ePanelType panel, int bank, int key, double value);
    int SetKeySatClip(ePanelType panel, int bank, int key, double value);
    int SetKeySatGain(ePanelType panel, int bank, int key, unsigned value);
    int SetKeySpillSuppression(ePanelType panel, int bank, int key, double value);
    int SetKeyShadowSuppression(ePanelType panel, int bank, int key, double value);
    int SetKeyHighlightSuppression(ePanelType panel, int bank, int key, double value);
    int SetKeyChromaLuma(ePanelType panel, int bank, int key, double value);
    int SetKeyChromaSat(ePanelType panel, int bank, int key, double value);
    int SetKeyChromaAutoHueMode(ePanelType panel, int bank, int key, unsigned value);
    int SetKeyChromaCursorPos(ePanelType panel, int bank, int key, unsigned x, unsigned y);
    int SetKeyChromaColor(ePanelType panel, int bank, int key);
    int SetMEOrderMode(bool flag);
    int SetMELockModeState(Mode mode);
    int QueryKeyState(ePanelType panel, int bank, int key, eXMLQueryType query, bool recursive);

    // Aux, source-bucket and still-store commands (FrameCommAuxCommands.cpp).
    int SetAUXSource(ModuleType module, SlotNumber slot, int output, sFrameInputStruct source);
    int SetAUXSource(int aux, sFrameInputStruct source, bool throughBucket, bool send, bool echo,
                     FrameXMLData* document);
    int HandleSetSourceUOC(int card, int channel, sFrameInputStruct source, bool send, bool echo);
    int HandleSetSourceNAC(int card, int output, sFrameInputStruct source, bool send, bool echo);
    int SetAuxATRN_CUT(ModuleType module, int card, int output, eDataLabel label, bool send, bool echo,
                       FrameXMLData* document);
    int SetAuxATRN_CUT(int aux, eDataLabel label, FrameXMLData* document = nullptr);
    int SetAuxOutTransRate(ModuleType module, int card, int output, unsigned short time, bool send, bool echo,
                           FrameXMLData* document);
    int SetAuxOutMixerType(eDataLabel label, ModuleType module, int card, int output, eAuxMixerType type);
    int SetAUXLastBtn(int aux, int button, FrameXMLData* document = nullptr);
    int SetAuxDestSrcLockMode(int aux, Mode mode);
    int SetSourceBucket(int bucket, sFrameInputStruct source, bool send, bool echo, FrameXMLData* document);
    int SetSourceBucket(SrcSettings& source, bool send, bool echo, FrameXMLData* document);
    int SetColorBGInfo(int bucket, unsigned short y, unsigned short cb, unsigned short cr);
    int SetStillCaptureSource(sFrameInputStruct source, bool unused, bool send, bool echo);
    int SetStillStoreDelete(int mode, int still);
    int SetStillBufferRecallMode(int buffer, int mode);
    int SetStillBufferSource(int buffer, unsigned short still);
    int SetStillStoreName(int still, const char* name);
    int SetStillStoreCapture(int still, const char* name);

    // System commands (FrameCommSystemCommands.cpp). Tally actions per output: 0 leave, 1 clear, 2 set.
    static constexpr int kGPOutputs = 8;
    static constexpr int kTallyOutputs = 24;
    int SetFrameOutputFormat(eFrameFormat format);
    int SetFrameOutputFormat(VideoFormatSettings& format);
    int SetVidRefINT32(eXMLDataType type, eDataLabel label, int value);
    int SetFrameStaticIPAndNetMask(const char* address, const char* mask);
    int SetFrameStaticIP(const char* address);
    int SetFrameNetmask(const char* mask);
    int ApplyFrameStaticIPAndNetMask();
    int SetGPOStates(const bool* outputs);
    int SetTally(const int* actions);
    int ClearFrameLog();
    int SetReset(unsigned char kind);
    int SetBlackLOS(Mode mode);
    int SetExtDSKMode(unsigned short mode);
    int SetKeySwap(int bank);

    // DVE commands (FrameCommDVECommands.cpp). Key frame -1 addresses both key frames of the effect.
    int SetDVEChnlSettingINT32(eXMLDataType type, eDataLabel label, int card, int channel, int value);
    int SetDVEChnlName(int card, int channel, const char* name);
    int SetDVEEffectSettingINT32(eXMLDataType type, eDataLabel label, int card, int channel, int value,
                                 FrameXMLData* document = nullptr);
    int SetDVEEffectSection(eXMLDataType type, eDataLabel label, int card, int channel);
    int SetDVEKeyFrameSetting(int card, int channel, int keyFrame, KeyFrameSettings& settings);
    int SetDVEKeyFrameSettingINT32(eXMLDataType type, eDataLabel label, int card, int channel, int keyFrame, int value);
    int SetDVEKeyFrameSettingDouble(eXMLDataType type, eDataLabel label, int card, int channel, int keyFrame,
                                    double value);
    int SetKeyFrameReset(int card, int channel, int keyFrame);
    int SetDVESource(int card, int channel, sFrameInputStruct source, int keyFrame);
    int SetDVESource(int card, int channel, SrcSettings& source, int keyFrame);
    int SetDVEColorSettingINT32(eXMLDataType type, eDataLabel label, int card, int channel, int keyFrame, int value);
    int SetDVEColorSettingDouble(eXMLDataType type, eDataLabel label, int card, int channel, int keyFrame,
                                 double value);
    struct DVEWindow {
        int hPos = 0, vPos = 0, hSize = 0, vSize = 0;
    };
    int UpdateDVEWindow(int card, int channel, int keyFrame, DVEWindow output, DVEWindow input, DVEWindow uncropped,
                        double maskTop, double maskBottom, double maskLeft, double maskRight, int aspectMode,
                        double customAspect);
    int SetDVEBorderColorSetting(eXMLDataType type, int card, int channel, int keyFrame, unsigned short y,
                                 unsigned short cb, unsigned short cr);
    int SetDVEBorderSettingINT32(eXMLDataType type, eDataLabel label, int card, int channel, int keyFrame, int value);
    int SetDVEBorderSettingDouble(eXMLDataType type, eDataLabel label, int card, int channel, int keyFrame,
                                  double value);
    int SetDVEShadowColorSetting(eXMLDataType type, int card, int channel, int keyFrame, unsigned short y,
                                 unsigned short cb, unsigned short cr);
    int SetDVEShadowRect(eXMLDataType type, int card, int channel, int keyFrame, int hPos, int vPos, int hSize,
                         int vSize);
    int SetDVEShadowSettingINT32(eXMLDataType type, eDataLabel label, int card, int channel, int keyFrame, int value);
    int SetDVEShadowSettingDouble(eXMLDataType type, eDataLabel label, int card, int channel, int keyFrame,
                                  double value);
    int SetLinkInfo(unsigned mask);

    // Multiviewer commands (FrameCommMVCommands.cpp), all on multiviewer card 0.
    int SetMVRLayoutSetting(eXMLDataType type, int layout, unsigned char value);
    int SetMVR_PIPSrcSetting(eXMLDataType type, int window, sFrameInputStruct source, FrameXMLData* document);
    int SetMVR_PIPSrcSetting(eXMLDataType type, int window, SrcSettings& source);
    int SetMVR_PIPModeSetting(eXMLDataType type, int window, int mode);
    int SetMVR_UMDTextSetting(eXMLDataType type, int window, const char* text, Mode mode, FrameXMLData* document);
    int SetMVR_UMD_UserBGColorSetting(eXMLDataType type, int window, int colourType);
    int SetMVR_UMD_ActualBGColorSetting(eXMLDataType type, int window, int colourType, FrameXMLData* document);
    int SetMVR_BGColorSetting(eXMLDataType type, int layout, unsigned short y, unsigned short cb, unsigned short cr,
                              int colourType);
    int SetMVR_WSMarkerColorSetting(eXMLDataType type, int marker, unsigned short y, unsigned short cb,
                                    unsigned short cr, int colourType);
    int SetMVRBorderColorSetting(eXMLDataType type, int border, unsigned short y, unsigned short cb, unsigned short cr,
                                 int colourType);
    int SetMVRClockValueSetting(eXMLDataType type, int clock, int hour, int minute, int second);
    int SetMVRClockSourceSetting(eXMLDataType type, int clock, int source);
    int SetMVRClockFormatSetting(eXMLDataType type, int clock, int format);
    int SetMVRClockEnableAndPosSetting(eXMLDataType type, int clock, int enable, int position);
    int SetMVRClockBGColorSetting(eXMLDataType type, int clock, unsigned short y, unsigned short cb, unsigned short cr,
                                  int colourType);
    int SetMVROutputFormatSetting(eXMLDataType type, int format);
    int SetMVROutputDVISync(eXMLDataType type, int polarity);

    // Input commands (FrameCommInputCommands.cpp). By crosspoint input, or by module type, slot, 1-based input and
    // connector (1 SDI, 2 HD15, 3 DVI).
    int SetInputSettingINT32(eXMLDataType type, eDataLabel label, XPTInput input, int value, bool echo);
    int SetInputSettingVOID(eXMLDataType type, eDataLabel label, XPTInput input, bool echo);
    int SetInputCardSettingINT32(eXMLDataType type, eDataLabel label, XPTInput input, int value, bool echo);
    int SetDSKInputSettingINT32(eXMLDataType type, eDataLabel label, XPTInput input, int value, bool echo);
    int SetDSKInputSettingVOID(eXMLDataType type, eDataLabel label, XPTInput input, bool echo);
    int SetUICSettingINT32(eXMLDataType type, eDataLabel label, ModuleType module, int slot, int input, int connector,
                           int value);
    int SetUICSettingString(eXMLDataType type, eDataLabel label, ModuleType module, int slot, int input,
                            int connector, const char* text);
    int SetActiveConnector(ModuleType module, int slot, int input, int connector);
    int SetVideoGamma(eDataLabel label, ModuleType module, int slot, int input, int connector, double value);
    int SetInputVideoColor(eDataLabel label, ModuleType module, int slot, int input, int connector, int value);
    int UpdateUICMask(ModuleType module, int slot, int input, int connector, DVEWindow output, DVEWindow inputWindow,
                      DVEWindow uncropped, double maskTop, double maskBottom, double maskLeft, double maskRight,
                      int aspectMode, double customAspect);
    int UpdateNICMask(ModuleType module, int slot, int input, int connector, int hPos, int vPos, int hSize,
                      int vSize);
    int SetInputConfig(SaveRestoreEnum op, ModuleType module, int slot, int input, int connector);
    int SetUniversalInputSetting(eDataLabel label, int card, int channel, eDataLabel connector, short value);
    int SetUICFormat(int card, int channel, eDataLabel connector, VideoFormatSettings& format, bool reset);

    // Output-card, test-pattern, raster-box and widescreen commands (FrameCommOutputCommands.cpp).
    int SetUOCChannelINT32(eXMLDataType type, eDataLabel label, int card, int channel, int value,
                           FrameXMLData* document = nullptr);
    int SetOutVideoColor(eDataLabel label, ModuleType module, int card, int channel, int value,
                         FrameXMLData* document = nullptr);
    int SetOutVideoGamma(eDataLabel label, ModuleType module, int card, int channel, double value,
                         FrameXMLData* document = nullptr);
    int SetUOCFormat(int card, int channel, VideoFormatSettings& format, bool reset);
    int ResetUOCFormat(int card, int channel, bool requery);
    int SetUOCFormatGrouped(int card, int channel, VideoFormatSettings& format, FrameXMLData* document);
    int ResetUOCFormatGrouped(int card, int channel, FrameXMLData* document);
    int UpdateUOCWindow(int card, int channel, DVEWindow output, DVEWindow input, DVEWindow uncropped, double maskTop,
                        double maskBottom, double maskLeft, double maskRight, int aspectMode, double customAspect);
    int SetMVRCardOutputTestPattern(int output, int pattern, bool all, FrameXMLData* document = nullptr);
    int SetMVRCardOutputRaster(int output, int mode, bool all, FrameXMLData* document = nullptr);
    int SetUOCardOutputTestPattern(int card, int channel, int pattern, bool all, FrameXMLData* document = nullptr);
    int SetUOCardOutputRaster(int card, int channel, int mode, bool all, FrameXMLData* document = nullptr);
    int SetNACardOutputTestPattern(int card, int output, int pattern, bool all, FrameXMLData* document = nullptr);
    int SetNACardOutputRaster(int card, int output, int mode, bool all, FrameXMLData* document = nullptr);
    int SetMECardOutputTestPatterns(tag_eME_TP output, int pattern, bool all, FrameXMLData* document = nullptr);
    int SetMECardOutputRaster(tag_eME_TP output, int mode, bool all, FrameXMLData* document = nullptr);
    int SetWSType(int widescreen, eWidescreenType type);
    int SetWSResetCMD(int widescreen);
    int SetWSAssignedOutputs(int widescreen, const unsigned char* screens);
    int SetWSOverlap(eDataLabel label, int widescreen, short value);
    int SetWSSourcePos(eDataLabel label, int widescreen, short value);
    int SetWSGamma(eDataLabel label, int widescreen, double value);
    int SetWSFeatherMode(int widescreen, Mode mode);
    int SetWSValuesToDefault(int widescreen);

    int StartShutdown();
    int Shutdown();
    // The program starts again in the same process: a link that was shut down may open again.
    void EndShutdown() { m_bShuttingDown = false; }

    // Full-state query, idle work and special commands.
    int QueryState();
    int PerformQueryState() override;
    int ProcessQueryData(FrameXMLData* document, bool send, bool echo, int polls);
    int ProcessUI();
    int CheckDalvexSetup() override;
    int UpgradeCode(std::string path);
    int TxEMEM(FrameXMLData* document, bool send, bool echo);
    int SaveEMEM(const char* name);

    bool GetQueryStateInProgress() override;
    FrameComm* Commands() override { return this; }
    // The system-command builders are not part of this link core.
    int SetGPO(bool* outputs) override;

    eFrameLinkRole GetRole() const { return m_eRole; }
    unsigned GetPort() const { return m_uiPort; }
    unsigned GetIPAddr() const { return m_uiAddress; }
    const std::string& GetName() const { return m_sName; }
    int GetIdlePassCount() const { return m_iIdlePassCount.load(); }
    void ZeroIdlePassCount() { m_iIdlePassCount = 0; }
    int GetConsecutiveTimeouts() const { return m_iConsecutiveTimeouts; }
    int GetQueueSize();
    bool IsLinkReady() const { return m_bLinkReady.load(); }
    bool IsShuttingDown() const { return m_bShuttingDown.load(); }

private:
    bool IsCommand() const { return m_eRole == eFrameLinkRole::Command; }
    // Replace the socket pointer under its guard; the old socket is deleted by the caller, outside the guard.
    std::unique_ptr<FrameLinkSocket> TakeSocket();
    void PutSocket(std::unique_ptr<FrameLinkSocket> socket);
    GenericMUTEX* GlobalMutex() const;
    void LockGlobal();
    void UnlockGlobal();
    // Empties the four queues, logging every command dropped with them.
    void DropQueue(const char* why);
    int ApplyLocally(std::string& text);
    int SendKeepalive();
    void RunBackupCheck(bool* restored);
    int SetMVClockFromLocalTime();

    // One batch document per building thread, each touched by its own thread alone; the map under its own lock.
    class ThreadBatches {
    public:
        FrameXMLData* Open();
        // Replaces the calling thread's document with a new one; the one it had (null if none) is returned to send.
        std::unique_ptr<FrameXMLData> Renew(bool* made);
        // Takes the calling thread's document away, to send.
        std::unique_ptr<FrameXMLData> Take();

    private:
        std::mutex m_lock;
        std::map<std::thread::id, std::unique_ptr<FrameXMLData>> m_open;
    };
    int SendBatch(std::unique_ptr<FrameXMLData> batch, bool echo, int polls);

    eFrameLinkRole m_eRole;
    unsigned m_uiAddress = 0;
    unsigned m_uiPort = 0;
    std::atomic<int> m_iIdlePassCount{0};
    std::unique_ptr<CmdParser> m_pEchoParser;
    std::unique_ptr<UserInterface> m_pEchoUI;
    std::unique_ptr<CmdParser> m_pResponseParser;
    std::unique_ptr<char[]> m_pReceiveBuffer;
    std::unique_ptr<UserInterface> m_pResponseUI;
    std::unique_ptr<FrameLinkSocket> m_pSocket;
    std::mutex m_SocketGuard;
    unsigned m_uiReportState = 1;
    std::atomic<bool> m_bLinkReady{false};
    std::atomic<bool> m_bIdle{true};
    std::atomic<bool> m_bShuttingDown{false};
    std::string m_sKeepalive;
    GenericMUTEX m_LinkMutex{"FrameComm mutex"};
    GenericMUTEX m_QueueMutex{"FrameComm Queue mutex"};
    std::string m_sName;
    QList<std::string> m_QueuedTexts;
    QList<bool> m_QueuedParse;
    QList<bool> m_QueuedEcho;
    QList<int> m_QueuedPolls;
    int m_iConsecutiveTimeouts = 0;
    bool m_bBackupCheckDone = false;
    ThreadBatches m_Batches;
    ThreadBatches m_InternalBatches;

    GenericMUTEX* m_pGlobalMutex = nullptr;
    FrameCommServices m_Services;
    FrameCommTiming m_Timing;
    FrameLinkSocketFactory m_SocketFactory;
};

// The program's three links, built on first use in the product's order (status, fader bar, command).
FrameComm* GetFrameComm();
FrameComm* GetAsyncFrameComm();
FrameComm* GetFastFrameComm();

#pragma once

#include "foundation/CtrlBusElement.h"
#include "foundation/SBCDataInterface.h"
#include "foundation/WidescreenSettingsInfo.h"
#include "gui/controls/BFileFinder.h"
#include "gui/controls/CardDVEChannelInfo.h"
#include "gui/controls/CardInputInfo.h"
#include "gui/controls/CardMVRInfo.h"
#include "gui/controls/CardUOCChannelInfo.h"
#include "gui/state/IFrameErrorList.h"
#include "gui/state/NetworkMediaState.h"
#include "model/VideoFormat.h"

#include <QString>
#include <QStringList>

// Reads a video format text (18 fields joined with "," in record order; more are ignored) into the record. -9999,
// with the record untouched, for fewer fields or no record; else 0.
int TranslateValueToVidF(tag_vidf* record, QString value);

// Applies one connector element to a connector record; `changed` tells whether the element was taken.
template <class Connector>
void UpdateConnectorInfo(tag_eCardInputElement element, Connector* connector, QString value, bool* changed,
                         VideoFormatContainer& outputFormat, tag_eConnectorType connectorType);

// The frame's report for one card: card state, rear card state, code state.
struct CardStateInfo {
    int iCardState = 0;
    int iRearCardState = 0;
    int iCodeState = 2;
};

// The GUI-side cache of frame state that every page reads through ISBCDataInterface. It owns every record as a fixed
// array for its whole life, so returned pointers stay valid. The touch-screen window derives from it: the window
// overrides the protected hooks to emit its signals and to reach its pages and buttons; here they do nothing.
class GuiFrameState : public ISBCDataInterface, public IGuiCacheReads, public IFileFinderListener {
public:
    static constexpr int kSlots = 14;
    static constexpr int kInputSlots = 7;
    static constexpr int kNativeInputs = 8;
    static constexpr int kUniversalInputs = 2;
    static constexpr int kKeys = 5;
    static constexpr int kLearnedColors = 6;
    static constexpr int kColorBuckets = 11;
    static constexpr int kBusRows = 74;
    static constexpr int kAuxOutputs = 30;
    static constexpr int kMEOutputs = 6;
    static constexpr int kNACOutputs = 8;
    static constexpr int kOutputSlots = 3;
    static constexpr int kDVECards = 2;
    static constexpr int kChannels = 2;
    static constexpr int kWidescreens = 3;
    // Menu titles (indexes of the menu table) this cache looks for.
    static constexpr int kMenuDVE = 3;
    static constexpr int kMenuOutputTestPatterns = 18;
    static constexpr int kMenuUserPreferences = 26;
    static constexpr int kMenuMultiviewer = 36;
    static constexpr int kMenuMultiviewerLayout = 37;
    static constexpr int kMenuMultiviewerColors = 38;
    static constexpr int kMenuMultiviewerClock = 39;
    static constexpr int kMenuMultiviewerOutput = 40;
    static constexpr int kMenuOutSetup = 41;
    static constexpr int kMenuSOCSetup = 42;
    static constexpr int kMenuWidescreenSetup = 47;

    GuiFrameState();
    ~GuiFrameState() override = default;
    GuiFrameState(const GuiFrameState&) = delete;
    GuiFrameState& operator=(const GuiFrameState&) = delete;

    // Where errors are raised and ended; null (the default) raises and ends none.
    void setErrorList(IFrameErrorList* errors) { m_pErrorList = errors; }

    // ISBCDataInterface.
    ColorComponents* getUserColors() override { return m_userColors; }
    QStringList* getMountedPaths() override { return m_network.getMountedPaths(); }
    void setJoystickDVEDone(bool done) override { m_bJoystickDVEDone = done; }
    CtrlBusElement* getBusInputMap(unsigned int index, bool left) override;
    CtrlBusElement* getBusLinearFillMap(unsigned int index, bool left) override;
    ColorComponents* getColorBG(unsigned int index) override;
    ColorComponents* getColorUMD(unsigned int index) override;
    CardInputInfo* getInputMapPointer(SlotNumber slot, unsigned char input, ModuleType type) override;
    CardInputInfoNIC* getInputMapPointerNIC(SlotNumber slot, unsigned char input) override;
    CardInputInfoUIC* getInputMapPointerUIC(SlotNumber slot, unsigned char input) override;
    int getInputBusMap(SlotNumber slot, unsigned char input, ModuleType type, unsigned short* count) override;
    CardConnectorInfo* getInputConnector(SlotNumber slot, unsigned char input, tag_eConnectorType connector) override;
    CardConnectorInfo* getInputConnectorPointer(SlotNumber slot, unsigned char input,
                                                tag_eConnectorType connector) override;
    CardConnectorInfoNIC* getInputConnectorPointerNIC(SlotNumber slot, unsigned char input,
                                                      tag_eConnectorType connector) override;
    CardConnectorInfoUIC* getInputConnectorPointerUIC(SlotNumber slot, unsigned char input,
                                                      tag_eConnectorType connector) override;
    VideoFormatContainer* getOutputFormat() override { return &m_outputFormat; }
    VideoFormatContainer* getNativeFormat() override { return &m_outputFormat; }
    QString getNativeFormatName() override { return QString::fromLatin1(m_outputFormat.FormatGetName()); }
    eVidFNumber getNativeFormatVidFNumber() override { return m_outputFormat.FormatGetVidFNumber(); }
    CardConnectorInfoNIC* getDSKExtConnector(int index) override;
    CardDSKExtInfo* getDSKExtCard(int index) override;
    CardDVEChannelInfo* getDVEMapPointer(SlotNumber slot, unsigned char channel) override;
    CardDVEChannelInfo* getDVEMapPointerUseIndex(signed char card, unsigned char channel) override;
    DVEKeyFrameInfo* getDVEKeyFramePointer(SlotNumber slot, unsigned char channel, unsigned char keyFrame) override;
    CardMVRInfo* getMVRInfoPointer() override { return &m_mvr; }
    CardUOCChannelInfo* getUOCMapPointer(SlotNumber slot, unsigned char channel) override;
    bool AreDVEChnlLinked(SlotNumber slotA, unsigned char channelA, SlotNumber slotB, unsigned char channelB) override;
    void LinkDVEChnls(SlotNumber slotA, unsigned char channelA, SlotNumber slotB, unsigned char channelB) override;
    void UnlinkDVEChnls(SlotNumber slotA, unsigned char channelA, SlotNumber slotB, unsigned char channelB) override;
    bool IsLinked(SlotNumber slot, unsigned char channel) override;
    unsigned int GetLinkInfo() override { return m_uDVELinkInfo; }
    KeyInfo* getKeyInfoPointer(unsigned int index) override;
    KeyInfo* getKeyInfoPointer(BankEnum bank, signed char key) override;
    SlotState getSlotState(SlotNumber slot) override;
    void setSlotState(SlotNumber slot, SlotState state) override;
    CardState getMEFrontCardState() override { return CardState{m_meCardState.iCardState}; }
    CardState getDVEFrontCardState(unsigned char card) override;
    CardState getFrontCardState(SlotNumber slot, ModuleType type) override;
    RearCardState getRearCardState(SlotNumber slot, ModuleType type) override;
    ModuleType getCardType(SlotNumber slot) override;
    void setCardType(SlotNumber slot, ModuleType type) override;
    QStringList getInputFormats() override { return m_inputFormats; }
    QStringList getEDIDFormats() override { return m_edidFormats; }
    int getMEOrderType() override { return m_iMEOrderType; }
    int getMELockMode() override { return m_iMELockMode; }
    bool getMasterME2CtrlMode() override { return m_bMasterME2CtrlMode; }
    QString translateInputToDeviceString(ModuleType type, SlotNumber slot, int input) override;
    QString translateOutputToDeviceString(ModuleType type, SlotNumber slot, int output) override;
    SlotNumber getAUXOutputSlotNum(unsigned char aux) override;
    int getAUXOutputConnectorNum(unsigned char aux) override;
    CtrlAuxOutElement* getAUXOutputPointer(unsigned char aux) override;
    AuxOutputInfo* getAUXMEPointer(unsigned char out) override;
    AuxOutputInfo* getAUXNACPointer(SlotNumber slot, unsigned char out) override;
    bool isAuxMixer(ModuleType type, SlotNumber slot, int out) override;
    bool isAuxMixer(unsigned char aux) override;
    eAuxMixerType getAuxMixerValue(ModuleType type, SlotNumber slot, unsigned char out) override;
    int getAUXIndex(ModuleType type, SlotNumber slot, unsigned int out, unsigned short* count) override;
    int getAUXPVWIndex(ModuleType type, SlotNumber slot, unsigned int out, unsigned short* count) override;
    QString getAuxOutputName(unsigned char aux) override;
    QString getAuxOutputPVWName(unsigned char aux) override;
    QString getAuxOutputName(ModuleType type, SlotNumber slot, unsigned int out, bool program) override;
    bool isStillsBackgroundTaskInProgress() override { return m_network.isStillsBackgroundTaskInProgress(); }
    QString GetBackgroundTaskString() override { return m_network.GetBackgroundTaskString(); }
    QString getEnetInfoMACAddr(eNICInfo link) override { return m_network.getEnetInfoMACAddr(link); }
    QString getEnetInfoIPAddr(eNICInfo link) override { return m_network.getEnetInfoIPAddr(link); }
    QString getEnetInfoNetmaskAddr(eNICInfo link) override { return m_network.getEnetInfoNetmaskAddr(link); }
    tag_eDHCPMode getEnetInfoDHCPMode(eNICInfo link) override { return m_network.getEnetInfoDHCPMode(link); }
    bool getEnetInfoConnected(eNICInfo link) override { return m_network.getEnetInfoConnected(link); }
    VidRefInfo* getVidRefInfo() override { return &m_vidRefInfo; }
    OutputInfo* getOutputInfo() override { return &m_outputInfo; }
    bool IsCodeUpgradeInProgress() override { return m_bCodeUpgradeInProgress; }
    bool getFineAdjustMode() override;
    int getZRVHWType() override { return m_iZRVHWType; }
    WidescreenSettingsInfo* GetWideScreenInfo(int index) override;
    int GetWidescreenUsingScreen(eUOScreen screen) override;
    eUOScreen GetWidescreenFirstScreen(int index) override;
    bool IsWidescreenValid(int index) override;
    int GetNumberOfValidUOCScreens() override;
    QString GetScreensAsCommaDelimitedString(int index) override;
    bool IsScreenInUse(eUOScreen screen) override { return GetWidescreenUsingScreen(screen) != -1; }
    bool IsScreenUsedBy(int index, eUOScreen screen) override;

    // IGuiCacheReads.
    bool GetInputActiveConnector(SlotNumber slot, int input, tag_eConnectorType* connector) override;
    bool GetDVEChannelXPTOutput(SlotNumber slot, int channel, XPTOutput* output) override;
    UOCOutputFormatInfo* getUOCOutputFormat(SlotNumber slot, unsigned char channel) override {
        return getUOCMapPointer(slot, channel);
    }

    // Network links, still-store tasks and removable media.
    NetworkMediaState& network() { return m_network; }
    QString getEnetInfoStaticAddr(eNICInfo link) const { return m_network.getEnetInfoStaticAddr(link); }
    // Runs on the watcher's thread; announces every report, also one that changed nothing.
    void onFileFinderUpdate(const char* path, const sFileFinderState& state) override;

    // Card-status records by kind and index (M/E 0; inputs 0-6; DVE 0-1; output, NAC 0-2; multiviewer 0); null for
    // any other.
    CardStateInfo* cardStateRecord(ModuleType type, int index);

    // Input cards and connectors.
    void UpdateInputCardSetting(QString device, QString value, tag_eCardInputElement element);
    void UpdateInputConnectorSetting(QString device, QString property, QString value, tag_eCardInputElement element);
    // Refreshes of the output active areas after the output format changed.
    void UpdateNICOutputActive();
    void UpdateUICOutputActive();
    bool UpdateUICOutputActive(int slotIndex, int inputIndex, tag_eConnectorType connector, unsigned int outWidth,
                               unsigned int outHeight, VideoFormatSettings* output);
    void UpdateDVEOutputActive();
    void UpdateUOCInputActive();

    // DVE channels.
    void UpdateDVECardSetting(QString device, QString property, QString value, bool* handled);
    void UpdateDVEKeyFrameInfo(SlotNumber slot, unsigned char channel, unsigned char keyFrame, DVEKeyFrameInfo* frame,
                               QString property, QString value, bool* handled, bool* changed);
    void UpdateDVEChnlLinkInfo(SlotNumber slotA, unsigned char channelA, SlotNumber slotB, unsigned char channelB,
                               bool link);
    void setDVELinkInfo(unsigned int mask) { m_uDVELinkInfo = mask; }

    // Output cards and the multiviewer.
    void UpdateUOCInfo(QString device, QString property, QString value);
    void UpdateMVRInfo(QString device, QString property, QString value);

    // Aux outputs, bus maps and colour buckets.
    void InitAUXOutputInfo();
    QString getMultipleAuxIndexes(ModuleType type, SlotNumber slot, unsigned int out, unsigned short* count);
    void setAuxOutputName(ModuleType type, SlotNumber slot, unsigned int out, const QString& name, bool program);
    // Stores an "AUX_OutMap" value "aux|type|slot|module|index[|name]" (aux 1-30); false when refused.
    bool UpdateAuxOutMap(const QString& value);
    void UpdateBusMapTable(QString value, bool notify, bool keyFill, bool left);
    void initializeInputBusMapTable(const QStringList& rows, bool left);
    void UpdateColorBucketInfo(QString device, QString value);

    // Frame error reporting.
    void handleFrameCardErrors(ModuleType type, int index, int slot);
    void handleFrameCardRemoveErrors(ModuleType type, int slot, bool card, bool rear, bool software);
    void handleFrameHwErrors(QString device, QString property, QString value);
    void handleLTCErrors(QString property, QString value);
    bool getDDRMemoryState() const { return m_bDDRMemory; }

protected:
    // Whether a menu screen is active and its title is menu title `menuLabel`.
    virtual bool isActiveScreen(int /*menuLabel*/) const { return false; }
    // Whether the screen titled menu title `menuLabel` exists.
    virtual bool screenExists(int /*menuLabel*/) const { return false; }
    // Hands the triple to the screen titled menu title `menuLabel`, when it exists.
    virtual void passToScreen(int /*menuLabel*/, const QString&, const QString&, const QString&) {}
    // Makes the DVE menu forget the shot-box button of a key frame.
    virtual void voidShotBoxAssociation(unsigned char /*slot*/, unsigned char /*channel*/, unsigned char /*keyFrame*/) {
    }
    // Enables or disables a button of the main tool bar, by menu title.
    virtual void setMainMenuButtonEnabled(int /*menuLabel*/, bool /*enabled*/) {}
    // The window's signals.
    virtual void notifyInputSlotChanged(SlotNumber, int /*input*/, eCardInputElement) {}
    virtual void notifySlotFrameValueChanged(const QString&, const QString&, const QString&) {}
    virtual void notifyBusInputMappingChanged(bool /*keyFill*/, int /*row*/, const CtrlBusElement&) {}
    virtual void notifyBusInputMappingRightChanged(bool /*keyFill*/) {}
    virtual void notifyColorBucketChanged(unsigned int /*bucket*/) {}
    virtual void notifyFileFinderUpdate(const QString& /*path*/, int /*state*/) {}
    virtual void notifyStillsCFState(bool) {}
    virtual void notifyAuxOutElementChanged(int /*auxNumber*/) {}

    // Plain state the dispatcher writes.
    SlotState m_slotStates[kSlots] = {};
    ModuleType m_cardTypes[kSlots];
    CardStateInfo m_meCardState;
    CardStateInfo m_nicCardStates[kInputSlots];
    CardStateInfo m_uicCardStates[kInputSlots];
    CardStateInfo m_dveCardStates[kDVECards];
    CardStateInfo m_nacCardStates[kOutputSlots];
    CardStateInfo m_mvrCardState;
    CardStateInfo m_uocCardStates[kOutputSlots];
    int m_iMEOrderType = 0;
    int m_iMELockMode = 0;
    bool m_bMasterME2CtrlMode = false;
    int m_iZRVHWType = 0;
    bool m_bFineAdjustMode = false;
    bool m_bCodeUpgradeInProgress = false;
    bool m_bJoystickDVEDone = true;
    VideoFormatContainer m_outputFormat;
    VidRefInfo m_vidRefInfo;
    OutputInfo m_outputInfo;
    QStringList m_inputFormats;
    QStringList m_edidFormats;
    KeyInfo m_keys[kKeys];
    ColorComponents m_userColors[kLearnedColors] = {};

    // Caches.
    CardInputInfoNIC m_nicInputs[kInputSlots][kNativeInputs];
    CardInputInfoUIC m_uicInputs[kInputSlots][kUniversalInputs];
    CardDSKExtInfo m_dskExt[2];
    CardDVEChannelInfo m_dveChannels[kDVECards][kChannels];
    unsigned int m_uDVELinkInfo = 0;
    CardUOCChannelInfo m_uocChannels[kOutputSlots][kChannels];
    CardMVRInfo m_mvr;
    WidescreenSettingsInfo m_widescreens[kWidescreens];
    CtrlAuxOutElement m_auxOutputs[kAuxOutputs];
    AuxOutputInfo m_meAuxOutputs[kMEOutputs];
    AuxOutputInfo m_nacAuxOutputs[kOutputSlots][kNACOutputs];
    CtrlBusElement m_busInputMap[2][kBusRows];
    CtrlBusElement m_busLinearFillMap[2][kBusRows];
    ColorComponents m_colorBuckets[kColorBuckets] = {};
    NetworkMediaState m_network;

    // Frame error reporting.
    bool m_bLTCSignal = false;
    bool m_bLTCClockSource = false;
    bool m_bLTCClockMode = false;
    bool m_bDDRMemory = true;

private:
    IFrameErrorList* m_pErrorList = nullptr;
    void postError(int error, const QString& param1 = {});
    void removeError(int error, const QString& param1 = {});
    bool slotShared(ModuleType type, int index) const;
    void reportLTCState();
};

#pragma once

#include "foundation/CtrlBusElement.h"
#include "foundation/FrameEnums.h"
#include "foundation/PanelTypes.h"
#include "foundation/SystemVars.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>

class WidescreenSettingsInfo;
class VideoFormatContainer;
// Defined by the model (model/UOCOutputFormatInfo.h); the layers below the GUI read an output channel's format as it.
struct UOCOutputFormatInfo;
// The GUI's card records (gui/controls); the layers below the GUI only pass them on.
class CardInputInfo;
class CardInputInfoNIC;
class CardInputInfoUIC;
class CardConnectorInfo;
class CardConnectorInfoNIC;
class CardConnectorInfoUIC;
struct CardDSKExtInfo;
class CardDVEChannelInfo;
class DVEKeyFrameInfo;
class CardMVRInfo;
class CardUOCChannelInfo;

// Three 16-bit colour components in the order the frame reports them (a learned colour, a colour bucket).
using ColorComponents = std::array<unsigned short, 3>;

// A network link: the control panel's two Ethernet ports and the link to the frame.
enum eNICInfo : int {
    NIC_INFO_PORT1 = 0,
    NIC_INFO_PORT2 = 1,
    NIC_INFO_FRAME = 2,
};

// A keyer's state as the GUI keeps it: 0-1 M/E 1 keys 1-2, 2-3 M/E 2 keys 1-2, 4 the DSK.
struct KeyInfo {
    int iDVEMode = 0;        // "KY_DVEMode"
    bool bPIPMode = false;   // "KY_PIPMode"
    int iProgram = 0;        // "KY_PVWPGM"
    int iPreview = 1;        // "KY_PVWPGM"
    bool bPVWPGMLED = false; // "KY_PVWPGM_LED"
};

// The frame's video reference settings ("RT_" properties).
struct VidRefInfo {
    int iRefType = 0;       // "RT_VRef"
    int iOutRefHOffset = 0; // "RT_OutRefHOffset"
    int iOutRefVOffset = 0; // "RT_OutRefVOffset"
    int iRefFormat = 0;     // "RT_VFormat"
    int iRefSync = 0;       // "RT_VSync"
};

// The frame's output settings ("OS_" properties).
struct OutputInfo {
    int iVLock = 0;            // "OS_VLock"
    int iSDIHOffset = 0;       // "OS_SDIHOffset"
    int iSDIVOffset = 0;       // "OS_SDIVOffset"
    int iVidReferenceType = 1; // "OS_VidReferenceType"
    int iOutSyncLock = 0;      // "OS_OutSyncLock" not 0, held as 0 or 1: the outputs are locked to the reference
};

// A card output that can serve as an aux output: its program and preview names and its mixer type.
struct AuxOutputInfo {
    QString sName;
    QString sPVWName;
    int iMixerType = 0;
};

// The GUI's cache of frame state as every page reads it; the touch-screen window implements it. Records are returned
// as pointers into storage the window owns for its whole life; null means the arguments name no record. The order of
// the operations is fixed.
class ISBCDataInterface {
public:
    virtual ~ISBCDataInterface() = default;

    // The six learned colours (pointer to the first).
    virtual ColorComponents* getUserColors() = 0;
    virtual QStringList* getMountedPaths() = 0;
    virtual void setJoystickDVEDone(bool done) = 0;
    // Bus button rows 0-73 of the left or right maps.
    virtual CtrlBusElement* getBusInputMap(unsigned int index, bool left) = 0;
    virtual CtrlBusElement* getBusLinearFillMap(unsigned int index, bool left) = 0;
    // Colour backgrounds 0-3 and multiviewer label colours 4-7.
    virtual ColorComponents* getColorBG(unsigned int index) = 0;
    virtual ColorComponents* getColorUMD(unsigned int index) = 0;
    virtual CardInputInfo* getInputMapPointer(SlotNumber slot, unsigned char input, ModuleType type) = 0;
    virtual CardInputInfoNIC* getInputMapPointerNIC(SlotNumber slot, unsigned char input) = 0;
    virtual CardInputInfoUIC* getInputMapPointerUIC(SlotNumber slot, unsigned char input) = 0;
    // The first left bus row (1-73) that selects the card input, -1 if none; count = how many do.
    virtual int getInputBusMap(SlotNumber slot, unsigned char input, ModuleType type, unsigned short* count) = 0;
    virtual CardConnectorInfo* getInputConnector(SlotNumber slot, unsigned char input,
                                                 tag_eConnectorType connector) = 0;
    // As getInputConnector, and the M/E card's external DSK inputs 1-2.
    virtual CardConnectorInfo* getInputConnectorPointer(SlotNumber slot, unsigned char input,
                                                        tag_eConnectorType connector) = 0;
    virtual CardConnectorInfoNIC* getInputConnectorPointerNIC(SlotNumber slot, unsigned char input,
                                                              tag_eConnectorType connector) = 0;
    virtual CardConnectorInfoUIC* getInputConnectorPointerUIC(SlotNumber slot, unsigned char input,
                                                              tag_eConnectorType connector) = 0;
    // Both give the one output format container.
    virtual VideoFormatContainer* getOutputFormat() = 0;
    virtual VideoFormatContainer* getNativeFormat() = 0;
    virtual QString getNativeFormatName() = 0;
    virtual eVidFNumber getNativeFormatVidFNumber() = 0;
    // External DSK input 0 (cut) or 1 (fill).
    virtual CardConnectorInfoNIC* getDSKExtConnector(int index) = 0;
    virtual CardDSKExtInfo* getDSKExtCard(int index) = 0;
    // DVE channel 1-2 of slot 9-10; by 0-based card and channel; key frame 1-2.
    virtual CardDVEChannelInfo* getDVEMapPointer(SlotNumber slot, unsigned char channel) = 0;
    virtual CardDVEChannelInfo* getDVEMapPointerUseIndex(signed char card, unsigned char channel) = 0;
    virtual DVEKeyFrameInfo* getDVEKeyFramePointer(SlotNumber slot, unsigned char channel, unsigned char keyFrame) = 0;
    virtual CardMVRInfo* getMVRInfoPointer() = 0;
    // Output-card channel 1-2 of slot 11-13.
    virtual CardUOCChannelInfo* getUOCMapPointer(SlotNumber slot, unsigned char channel) = 0;
    // The DVE link mask: the link flag of the second channel, set, cleared; a channel's flag; the whole mask.
    virtual bool AreDVEChnlLinked(SlotNumber slotA, unsigned char channelA, SlotNumber slotB,
                                  unsigned char channelB) = 0;
    virtual void LinkDVEChnls(SlotNumber slotA, unsigned char channelA, SlotNumber slotB, unsigned char channelB) = 0;
    virtual void UnlinkDVEChnls(SlotNumber slotA, unsigned char channelA, SlotNumber slotB, unsigned char channelB) = 0;
    virtual bool IsLinked(SlotNumber slot, unsigned char channel) = 0;
    virtual unsigned int GetLinkInfo() = 0;
    virtual KeyInfo* getKeyInfoPointer(unsigned int index) = 0;
    virtual KeyInfo* getKeyInfoPointer(BankEnum bank, signed char key) = 0;
    virtual SlotState getSlotState(SlotNumber slot) = 0;
    virtual void setSlotState(SlotNumber slot, SlotState state) = 0;
    virtual CardState getMEFrontCardState() = 0;
    virtual CardState getDVEFrontCardState(unsigned char card) = 0;
    // 0 not installed, 1 loading, 2 ready, 3 error, 4 disabled.
    virtual CardState getFrontCardState(SlotNumber slot, ModuleType type) = 0;
    virtual RearCardState getRearCardState(SlotNumber slot, ModuleType type) = 0;
    // The module in slot 1-14; 31 for none or another slot.
    virtual ModuleType getCardType(SlotNumber slot) = 0;
    virtual void setCardType(SlotNumber slot, ModuleType type) = 0;
    virtual QStringList getInputFormats() = 0;
    virtual QStringList getEDIDFormats() = 0;
    virtual int getMEOrderType() = 0;
    virtual int getMELockMode() = 0;
    virtual bool getMasterME2CtrlMode() = 0;
    // "module slot input-or-output connector" texts by which pages name a card input or output.
    virtual QString translateInputToDeviceString(ModuleType type, SlotNumber slot, int input) = 0;
    virtual QString translateOutputToDeviceString(ModuleType type, SlotNumber slot, int output) = 0;
    // Aux outputs 0-29.
    virtual SlotNumber getAUXOutputSlotNum(unsigned char aux) = 0;
    virtual int getAUXOutputConnectorNum(unsigned char aux) = 0;
    virtual CtrlAuxOutElement* getAUXOutputPointer(unsigned char aux) = 0;
    virtual AuxOutputInfo* getAUXMEPointer(unsigned char out) = 0;
    virtual AuxOutputInfo* getAUXNACPointer(SlotNumber slot, unsigned char out) = 0;
    virtual bool isAuxMixer(ModuleType type, SlotNumber slot, int out) = 0;
    virtual bool isAuxMixer(unsigned char aux) = 0;
    virtual eAuxMixerType getAuxMixerValue(ModuleType type, SlotNumber slot, unsigned char out) = 0;
    virtual int getAUXIndex(ModuleType type, SlotNumber slot, unsigned int out, unsigned short* count) = 0;
    virtual int getAUXPVWIndex(ModuleType type, SlotNumber slot, unsigned int out, unsigned short* count) = 0;
    virtual QString getAuxOutputName(unsigned char aux) = 0;
    virtual QString getAuxOutputPVWName(unsigned char aux) = 0;
    // The program or preview name of output `out`, counted from 1, of the card of that kind in that slot.
    virtual QString getAuxOutputName(ModuleType type, SlotNumber slot, unsigned int out, bool program) = 0;
    virtual bool isStillsBackgroundTaskInProgress() = 0;
    virtual QString GetBackgroundTaskString() = 0;
    virtual QString getEnetInfoMACAddr(eNICInfo link) = 0;
    virtual QString getEnetInfoIPAddr(eNICInfo link) = 0;
    virtual QString getEnetInfoNetmaskAddr(eNICInfo link) = 0;
    virtual tag_eDHCPMode getEnetInfoDHCPMode(eNICInfo link) = 0;
    virtual bool getEnetInfoConnected(eNICInfo link) = 0;
    virtual VidRefInfo* getVidRefInfo() = 0;
    virtual OutputInfo* getOutputInfo() = 0;
    virtual bool IsCodeUpgradeInProgress() = 0;
    // Whether knobs adjust in fine steps.
    virtual bool getFineAdjustMode() = 0;
    // The controller's hardware type (eCtrlHWType); 1 is the ZRV-560, which has no panel boards to load.
    virtual int getZRVHWType() = 0;
    // Widescreens 0-2: the record, the lowest one using an output (-1 none), its lowest output (6 none), whether it
    // is complete with usable outputs, the usable output-card outputs, its outputs joined with ",", whether any or
    // this one uses an output.
    virtual WidescreenSettingsInfo* GetWideScreenInfo(int index) = 0;
    virtual int GetWidescreenUsingScreen(eUOScreen screen) = 0;
    virtual eUOScreen GetWidescreenFirstScreen(int index) = 0;
    virtual bool IsWidescreenValid(int index) = 0;
    virtual int GetNumberOfValidUOCScreens() = 0;
    virtual QString GetScreensAsCommaDelimitedString(int index) = 0;
    virtual bool IsScreenInUse(eUOScreen screen) = 0;
    virtual bool IsScreenUsedBy(int index, eUOScreen screen) = 0;
};
Q_DECLARE_INTERFACE(ISBCDataInterface, "ISBCDataInterface")

// What the layers below the GUI read of its cache. They cannot see the GUI's records, so these answer plain values;
// the cache implements them beside ISBCDataInterface. A cache that does not answer knows nothing.
class IGuiCacheReads {
public:
    virtual ~IGuiCacheReads() = default;
    // The active connector of an input of the card the cache holds in the slot (native input 1-8 or universal 1-2).
    virtual bool GetInputActiveConnector(SlotNumber, int /*input*/, tag_eConnectorType*) { return false; }
    // The crosspoint output DVE channel 1-2 of slot 9-10 is assigned to.
    virtual bool GetDVEChannelXPTOutput(SlotNumber, int /*channel*/, XPTOutput*) { return false; }
    // The format of output-card channel 1-2 of slot 11-13; null for none.
    virtual UOCOutputFormatInfo* getUOCOutputFormat(SlotNumber, unsigned char /*channel*/) { return nullptr; }
};

// The touch-screen window's data interface; null while there is no window.
ISBCDataInterface* GetDUZData();
// The window hands itself in when it is built and null when it goes.
void SetDUZData(ISBCDataInterface* data);
// The plain reads of the registered cache; null when there is none or it does not offer them.
IGuiCacheReads* GetGuiCacheReads();

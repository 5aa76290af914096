/*
 * Answers cache queries with fixed values and keeps no state, so what one call is told has no
 * effect on the next. Records come back as null pointers, texts and lists as empty, flags as
 * false, and the setters drop their arguments. Index lookups answer -1, and those with a count
 * argument also set it to zero. One answer is worked out from another through a virtual call, so a
 * derived class can change both by overriding one.
 */
#pragma once

// A GUI cache that holds nothing: every operation gives the answer for a missing record. Test fakes derive from it
// and answer only what their test needs; it registers nothing.
#include "foundation/SBCDataInterface.h"

class NeutralGuiData : public ISBCDataInterface, public IGuiCacheReads {
public:
    ColorComponents* getUserColors() override { return nullptr; }
    QStringList* getMountedPaths() override { return nullptr; }
    // The argument is dropped, as in the other setters here; a fake whose test checks what was set
    // has to record it in its own override.
    void setJoystickDVEDone(bool) override {}
    CtrlBusElement* getBusInputMap(unsigned int, bool) override { return nullptr; }
    CtrlBusElement* getBusLinearFillMap(unsigned int, bool) override { return nullptr; }
    ColorComponents* getColorBG(unsigned int) override { return nullptr; }
    ColorComponents* getColorUMD(unsigned int) override { return nullptr; }
    CardInputInfo* getInputMapPointer(SlotNumber, unsigned char, ModuleType) override { return nullptr; }
    CardInputInfoNIC* getInputMapPointerNIC(SlotNumber, unsigned char) override { return nullptr; }
    CardInputInfoUIC* getInputMapPointerUIC(SlotNumber, unsigned char) override { return nullptr; }
    // The result and the count agree that nothing was found: a caller passing a count that holds 7
    // gets -1 back and finds 0 in it. The count is optional, so null is tested before the write.
    int getInputBusMap(SlotNumber, unsigned char, ModuleType, unsigned short* count) override {
        if (count != nullptr)
            *count = 0;
        return -1;
    }
    CardConnectorInfo* getInputConnector(SlotNumber, unsigned char, tag_eConnectorType) override { return nullptr; }
    CardConnectorInfo* getInputConnectorPointer(SlotNumber, unsigned char, tag_eConnectorType) override {
        return nullptr;
    }
    CardConnectorInfoNIC* getInputConnectorPointerNIC(SlotNumber, unsigned char, tag_eConnectorType) override {
        return nullptr;
    }
    CardConnectorInfoUIC* getInputConnectorPointerUIC(SlotNumber, unsigned char, tag_eConnectorType) override {
        return nullptr;
    }
    VideoFormatContainer* getOutputFormat() override { return nullptr; }
    VideoFormatContainer* getNativeFormat() override { return nullptr; }
    QString getNativeFormatName() override { return {}; }
    // Built from plain 0 and not from a named enumerator, so the answer is whatever the
    // enumeration gives that value. The slot and card states below are made the same way.
    eVidFNumber getNativeFormatVidFNumber() override { return eVidFNumber{0}; }
    CardConnectorInfoNIC* getDSKExtConnector(int) override { return nullptr; }
    CardDSKExtInfo* getDSKExtCard(int) override { return nullptr; }
    CardDVEChannelInfo* getDVEMapPointer(SlotNumber, unsigned char) override { return nullptr; }
    CardDVEChannelInfo* getDVEMapPointerUseIndex(signed char, unsigned char) override { return nullptr; }
    DVEKeyFrameInfo* getDVEKeyFramePointer(SlotNumber, unsigned char, unsigned char) override { return nullptr; }
    CardMVRInfo* getMVRInfoPointer() override { return nullptr; }
    CardUOCChannelInfo* getUOCMapPointer(SlotNumber, unsigned char) override { return nullptr; }
    bool AreDVEChnlLinked(SlotNumber, unsigned char, SlotNumber, unsigned char) override { return false; }
    // Linking leaves no trace: after this call AreDVEChnlLinked and IsLinked still answer false
    // and GetLinkInfo still answers 0. A fake that needs working links must override the queries
    // along with the two calls that change them.
    void LinkDVEChnls(SlotNumber, unsigned char, SlotNumber, unsigned char) override {}
    void UnlinkDVEChnls(SlotNumber, unsigned char, SlotNumber, unsigned char) override {}
    bool IsLinked(SlotNumber, unsigned char) override { return false; }
    unsigned int GetLinkInfo() override { return 0; }
    // Overloaded with the bank form below. A derived fake that overrides just one of the two hides
    // the other from calls made through the fake's own type, while calls through the interface
    // still reach both. The same holds for isAuxMixer and getAuxOutputName.
    KeyInfo* getKeyInfoPointer(unsigned int) override { return nullptr; }
    KeyInfo* getKeyInfoPointer(BankEnum, signed char) override { return nullptr; }
    SlotState getSlotState(SlotNumber) override { return SlotState{0}; }
    // The state is not kept, so getSlotState goes on answering 0 for the slot just set.
    // setCardType behaves alike: getCardType stays at MODULE_NONE.
    void setSlotState(SlotNumber, SlotState) override {}
    CardState getMEFrontCardState() override { return CardState{0}; }
    CardState getDVEFrontCardState(unsigned char) override { return CardState{0}; }
    CardState getFrontCardState(SlotNumber, ModuleType) override { return CardState{0}; }
    RearCardState getRearCardState(SlotNumber, ModuleType) override { return RearCardState{0}; }
    ModuleType getCardType(SlotNumber) override { return MODULE_NONE; }
    void setCardType(SlotNumber, ModuleType) override {}
    QStringList getInputFormats() override { return {}; }
    QStringList getEDIDFormats() override { return {}; }
    int getMEOrderType() override { return 0; }
    int getMELockMode() override { return 0; }
    bool getMasterME2CtrlMode() override { return false; }
    QString translateInputToDeviceString(ModuleType, SlotNumber, int) override { return {}; }
    QString translateOutputToDeviceString(ModuleType, SlotNumber, int) override { return {}; }
    // The slot has no negative marker here: it reads as slot value 0, and it is the connector
    // number of -1 below that tells a caller there is no output.
    SlotNumber getAUXOutputSlotNum(unsigned char) override { return SlotNumber{0}; }
    int getAUXOutputConnectorNum(unsigned char) override { return -1; }
    CtrlAuxOutElement* getAUXOutputPointer(unsigned char) override { return nullptr; }
    AuxOutputInfo* getAUXMEPointer(unsigned char) override { return nullptr; }
    AuxOutputInfo* getAUXNACPointer(SlotNumber, unsigned char) override { return nullptr; }
    bool isAuxMixer(ModuleType, SlotNumber, int) override { return false; }
    bool isAuxMixer(unsigned char) override { return false; }
    // Still gives a real enumerator although isAuxMixer says false for the same output, so this
    // value alone does not show that a mixer exists.
    eAuxMixerType getAuxMixerValue(ModuleType, SlotNumber, unsigned char) override { return AUX_MIXER_STANDARD; }
    // Shares NoAux with the preview lookup below, so both report a missing index in the same way
    // and clear the caller's count.
    int getAUXIndex(ModuleType, SlotNumber, unsigned int, unsigned short* count) override { return NoAux(count); }
    int getAUXPVWIndex(ModuleType, SlotNumber, unsigned int, unsigned short* count) override { return NoAux(count); }
    QString getAuxOutputName(unsigned char) override { return {}; }
    QString getAuxOutputPVWName(unsigned char) override { return {}; }
    QString getAuxOutputName(ModuleType, SlotNumber, unsigned int, bool) override { return {}; }
    bool isStillsBackgroundTaskInProgress() override { return false; }
    QString GetBackgroundTaskString() override { return {}; }
    QString getEnetInfoMACAddr(eNICInfo) override { return {}; }
    QString getEnetInfoIPAddr(eNICInfo) override { return {}; }
    QString getEnetInfoNetmaskAddr(eNICInfo) override { return {}; }
    tag_eDHCPMode getEnetInfoDHCPMode(eNICInfo) override { return DHCP_OFF; }
    bool getEnetInfoConnected(eNICInfo) override { return false; }
    VidRefInfo* getVidRefInfo() override { return nullptr; }
    OutputInfo* getOutputInfo() override { return nullptr; }
    bool IsCodeUpgradeInProgress() override { return false; }
    bool getFineAdjustMode() override { return false; }
    int getZRVHWType() override { return 0; }
    WidescreenSettingsInfo* GetWideScreenInfo(int) override { return nullptr; }
    // The value -1 means that no widescreen uses the screen, and IsScreenInUse tests for exactly
    // that. A fake that returns 0 here for some screen makes IsScreenInUse true for it without a
    // second override, since 0 is a valid widescreen index.
    int GetWidescreenUsingScreen(eUOScreen) override { return -1; }
    eUOScreen GetWidescreenFirstScreen(int) override { return UO_SCREEN_NONE; }
    bool IsWidescreenValid(int) override { return false; }
    int GetNumberOfValidUOCScreens() override { return 0; }
    QString GetScreensAsCommaDelimitedString(int) override { return {}; }
    // Follows the fake's own answer for the lowest widescreen using the screen.
    bool IsScreenInUse(eUOScreen screen) override { return GetWidescreenUsingScreen(screen) != -1; }
    // Unlike IsScreenInUse this does not follow GetWidescreenUsingScreen: it stays false until a
    // fake overrides it as well.
    bool IsScreenUsedBy(int, eUOScreen) override { return false; }

private:
    // The common answer for a lookup without a result: -1, with the count zeroed when the caller
    // supplied one. Static, as it needs nothing from the object.
    static int NoAux(unsigned short* count) {
        if (count != nullptr)
            *count = 0;
        return -1;
    }
};

#pragma once

#include "live/Enet.h"
#include "live/GPIO.h"
#include "live/LiveEntity.h"
#include "live/Tally.h"
#include "live/VidRef.h"
#include "model/SystemCard.h"

// The live system card: stores the card's status in its status record and owns the live Ethernet port, tally,
// GPIO and video reference, which it hands out as its children's interfaces. The card, code, fan tray, compact flash
// and memory states are reported at once with the value alone ("%d"); the rest is stored silently. The power
// supplies have no live object: a record copy reaches the status record's own supplies.
class SystemCard : public SystemCardSetIF, public SystemCardCmdIF, public SystemCardSetStatusIF, public LiveEntity {
public:
    static constexpr eFrameListenerEvent kEventCardState = 14;
    static constexpr eFrameListenerEvent kEventCodeState = 15;
    static constexpr eFrameListenerEvent kEventFanTrayPresent = 20;
    static constexpr eFrameListenerEvent kEventCompactFlashPresent = 22;
    static constexpr eFrameListenerEvent kEventDDRMemoryPresent = 23;

    // Neither record is owned; both outlive the card.
    SystemCard(SystemCardSettings& settings, SystemCardStatus& status);

    int ClearDebugLog() override { return 0; }

    int SetCardState(CardState value) override {
        return StoreAndNotify(&m_status, &SystemCardSetStatusIF::SetCardState, value, kEventCardState);
    }
    int SetRearCardState(RearCardState value) override { return m_status.SetRearCardState(value); }
    int SetCodeState(CodeState value) override {
        return StoreAndNotify(&m_status, &SystemCardSetStatusIF::SetCodeState, value, kEventCodeState);
    }
    int SetHWCardID(unsigned char value) override { return m_status.SetHWCardID(value); }
    int SetHWCardFab(unsigned char value) override { return m_status.SetHWCardFab(value); }
    int SetHWCardAssembly(unsigned char value) override { return m_status.SetHWCardAssembly(value); }
    int SetHWRearCardID(unsigned char value) override { return m_status.SetHWRearCardID(value); }
    int SetPowerState(unsigned char value) override { return m_status.SetPowerState(value); }
    int SetFanAlert(unsigned char value) override { return m_status.SetFanAlert(value); }
    int SetFanTrayPresent(unsigned char value) override {
        return StoreAndNotify(&m_status, &SystemCardSetStatusIF::SetFanTrayPresent, value, kEventFanTrayPresent);
    }
    int SetCompactFlashPresent(unsigned char value) override {
        return StoreAndNotify(&m_status, &SystemCardSetStatusIF::SetCompactFlashPresent, value,
                              kEventCompactFlashPresent);
    }
    int SetDDRMemoryPresent(unsigned char value) override {
        return StoreAndNotify(&m_status, &SystemCardSetStatusIF::SetDDRMemoryPresent, value, kEventDDRMemoryPresent);
    }

    EnetSetIF* GetEnetSetIF() override { return &m_enet; }
    TallySetIF* GetTallySetIF() override { return &m_tally; }
    VidRefSetIF* GetVidRefSetIF() override { return &m_vidRef; }
    GPIOSetIF* GetGPIOSetIF() override { return &m_gpio; }
    EnetCmdIF* GetEnetCmdIF() override { return &m_enet; }
    TallyCmdIF* GetTallyCmdIF() override { return &m_tally; }
    VidRefCmdIF* GetVidRefCmdIF() override { return &m_vidRef; }
    GPIOCmdIF* GetGPIOCmdIF() override { return &m_gpio; }
    EnetSetStatusIF* GetEnetSetStatusIF() override { return &m_enet; }
    TallySetStatusIF* GetTallySetStatusIF() override { return &m_tally; }
    VidRefSetStatusIF* GetVidRefSetStatusIF() override { return &m_vidRef; }
    GPIOSetStatusIF* GetGPIOSetStatusIF() override { return &m_gpio; }
    PowerSupplySetStatusIF* GetPowerSupplySetStatusIF(unsigned char index) override {
        return m_status.GetPowerSupplySetStatusIF(index);
    }

    // The subjects that observers register with.
    Enet& GetEnet() { return m_enet; }
    GPIO& GetGPIO() { return m_gpio; }
    VidRef& GetVidRef() { return m_vidRef; }

private:
    SystemCardStatus& m_status;
    Enet m_enet;
    Tally m_tally;
    GPIO m_gpio;
    VidRef m_vidRef;
};

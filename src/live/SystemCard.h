#pragma once

#include "live/Enet.h"
#include "live/GPIO.h"
#include "live/Tally.h"
#include "live/VidRef.h"
#include "model/SystemCard.h"

// The live system card: stores the card's status in its status record and owns the live Ethernet port, tally,
// GPIO and video reference, which it hands out as its children's interfaces. The power supplies have no live object:
// their status goes straight to the status record.
class SystemCard : public SystemCardSetIF, public SystemCardCmdIF, public SystemCardSetStatusIF {
public:
    // Neither record is owned; both outlive the card.
    SystemCard(SystemCardSettings& settings, SystemCardStatus& status);

    int ClearDebugLog() override { return 0; }

    int SetCardState(CardState value) override { return m_status.SetCardState(value); }
    int SetRearCardState(RearCardState value) override { return m_status.SetRearCardState(value); }
    int SetCodeState(CodeState value) override { return m_status.SetCodeState(value); }
    int SetHWCardID(unsigned char value) override { return m_status.SetHWCardID(value); }
    int SetHWCardFab(unsigned char value) override { return m_status.SetHWCardFab(value); }
    int SetHWCardAssembly(unsigned char value) override { return m_status.SetHWCardAssembly(value); }
    int SetHWRearCardID(unsigned char value) override { return m_status.SetHWRearCardID(value); }
    int SetPowerState(unsigned char value) override { return m_status.SetPowerState(value); }
    int SetFanAlert(unsigned char value) override { return m_status.SetFanAlert(value); }
    int SetFanTrayPresent(unsigned char value) override { return m_status.SetFanTrayPresent(value); }
    int SetCompactFlashPresent(unsigned char value) override { return m_status.SetCompactFlashPresent(value); }
    int SetDDRMemoryPresent(unsigned char value) override { return m_status.SetDDRMemoryPresent(value); }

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

#pragma once

#include "foundation/FrameSubject.h"
#include "foundation/GenericMUTEX.h"

// What the GPIO manager needs of the frame root: the subject that reports the GPIO states (the system card's live
// GPIO) and the command that sends the eight output states to the frame (outputs 1 to 8). The frame root implements
// it; the panel hub hands it over at start-up with RegisterObservers.
class GPIOFrameIF {
public:
    virtual ~GPIOFrameIF() = default;
    virtual FrameSubjectInterface* GetGPIOSubject() = 0;
    virtual int SetGPO(bool* outputs) = 0;
};

// Keeps the states of the frame's 8 general-purpose outputs and 4 inputs and shows them on the GUI's diagnostics
// page ("DG_SetGpo", "DG_SetGpi", device the output or input number); the page switches outputs through SetGPO.
class GPIOMgr : public FrameObserverInterface {
public:
    static constexpr int kOutputs = 8;
    static constexpr int kInputs = 4;

    GPIOMgr() = default;
    GPIOMgr(const GPIOMgr&) = delete;
    GPIOMgr& operator=(const GPIOMgr&) = delete;

    // Registers with the frame's GPIO subject and keeps the frame for SetGPO; SYS_MISSING_IF (reported) without a
    // frame.
    int RegisterObservers(GPIOFrameIF* frame);
    // Leaves the GPIO subject and forgets the frame.
    void UnRegisterObservers();

    int ObserverUpdate(eFrameListenerEvent event, char* text) override;

    int UpdateGPO(int mask);
    int UpdateGPI(int mask);
    // output 1 to 8; toFrame also sends all eight states to the frame.
    int SetGPO(int output, bool on, bool toFrame);
    // Shows every stored state, for when the diagnostics page opens.
    int InitMenuGPIO();

    bool GetGPO(int output) const;
    bool GetGPI(int input) const;

    static int InRangeGPOIdx(int index);
    static int InRangeGPI_bits(int mask);
    static int InRangeGPO_bits(int mask);

private:
    mutable GenericMUTEX m_mutex{"GPIOMgr mutex"};
    bool m_abOutputs[kOutputs] = {};
    bool m_abInputs[kInputs] = {};
    GPIOFrameIF* m_pFrame = nullptr; // not owned; set at registration
    ObserverRegistrations m_Registrations{this};
};

GPIOMgr* GetGPIOMgr();

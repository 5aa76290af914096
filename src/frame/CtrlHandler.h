#pragma once

#include "foundation/DataStorage.h"
#include "foundation/FrameSubject.h"
#include "frame/FrameServices.h"
#include "live/BG.h"

// The controller's own section "QVMCtrl": a purely local vocabulary through which the Frame tells the panel sections,
// the GUI bridge and tally about controller-side state. Every element the handlers know becomes one observer event
// with a text payload; values pass through as the document holds them. Missing elements raise nothing, and a
// compound event needs all of its elements. The handlers keep no state beyond their index and observers and take no
// lock: they run, and notify, on the caller's thread.

// The event numbers the half M/E and the M/E parts share; p is the panel (0 half M/E, 1 M/E), i the section's "Num".
struct CtrlPanelEvents {
    static constexpr eFrameListenerEvent kEventMemLoad = 400;       // "%d %d %d": p, i, register
    static constexpr eFrameListenerEvent kEventBGArm = 312;         // "%d %d %d": p, i, value
    static constexpr eFrameListenerEvent kEventBGArmNoUpdate = BG::kEventArmMode; // "%d %d %d": p, i, value
    static constexpr eFrameListenerEvent kEventBGSrcXPT = 309;      // "%d %d %d": p, i, crosspoint input
    static constexpr eFrameListenerEvent kEventBGSrcMatte = 310;    // "%d %d %d %d %d %d": p, i, Y, Cb, Cr, source
    static constexpr eFrameListenerEvent kEventBGSrcTP = 311;       // "%d %d %d": p, i, test pattern
    static constexpr eFrameListenerEvent kEventPVWLED = 318;        // "%d %d %d": p, i, value
    static constexpr eFrameListenerEvent kEventKeyAlphaLED = 319;   // "%d %d %d %d": p, i, key, value
    static constexpr eFrameListenerEvent kEventKeyFillLED = 320;    // as 319
    static constexpr eFrameListenerEvent kEventKeyPVWPGMLED = 327;  // as 319
    static constexpr eFrameListenerEvent kEventKeyBusType = 347;    // as 319
    static constexpr eFrameListenerEvent kEventKeyType = 325;       // "%d %d %d %d": p, i, key, keyer type
    static constexpr eFrameListenerEvent kEventKeyFillType = 349;   // "%d %d %d %d": p, i, key, fill type
    static constexpr eFrameListenerEvent kEventKeyForceFill = 326;  // "%d %d %d %d": p, i, key, value
};

// The half M/E's part: section "HME", numbered by its index.
class CtrlHMEHandler : public FrameSubjectInterface, public CtrlPanelEvents {
public:
    static constexpr eFrameListenerEvent kEventDSKArm = 150;    // "%d %d": i, value
    static constexpr eFrameListenerEvent kEventDSKButton = 156; // "%d %d": i, value
    static constexpr eFrameListenerEvent kEventMapHMEXPT = 157; // "%d %d %d": crosspoint input, module type, flag

    explicit CtrlHMEHandler(int index) : m_iIndex(index) {}
    ~CtrlHMEHandler() override = default;

    // Reads its section inside the current one (the selected "QVMCtrl", or the document's top level); the select
    // status, negative when the section is absent.
    int ProcessXML(DataStorage* document);
    int GetIndex() const { return m_iIndex; }

private:
    int m_iIndex;
};

// One M/E's part: section "ME", numbered by its index. Same events as the half M/E, except that the key arms take
// the place of the DSK's, both keys are read, and the custom M/E modes are added.
class CtrlMEHandler : public FrameSubjectInterface, public CtrlPanelEvents {
public:
    static constexpr eFrameListenerEvent kEventCustomMode = 317; // "%d %d %d": 1, i, mode
    static constexpr eFrameListenerEvent kEventKey1Arm = 144;    // "%d %d": i, value
    static constexpr eFrameListenerEvent kEventKey2Arm = 145;    // "%d %d": i, value

    explicit CtrlMEHandler(int index) : m_iIndex(index) {}
    ~CtrlMEHandler() override = default;

    int ProcessXML(DataStorage* document);
    int GetIndex() const { return m_iIndex; }

private:
    int m_iIndex;
};

// Bus translations and output names: section "BusTranslator".
class CtrlBusHandler : public FrameSubjectInterface {
public:
    static constexpr eFrameListenerEvent kEventXPTIn = 406;               // "%d": bus-button index
    static constexpr eFrameListenerEvent kEventLinearKeyXPTIn = 407;      // "%d"
    static constexpr eFrameListenerEvent kEventXPTInRight = 408;          // "%d"
    static constexpr eFrameListenerEvent kEventLinearKeyXPTInRight = 409; // "%d"
    static constexpr eFrameListenerEvent kEventAuxOut = 410;              // "%d": aux output index
    static constexpr eFrameListenerEvent kEventAuxOutClear = 411;         // "%d %d %d %d %d"
    static constexpr eFrameListenerEvent kEventColorBG = 412;             // "%d"
    static constexpr eFrameListenerEvent kEventXPTInputName = 413;        // "%d|%s"
    static constexpr eFrameListenerEvent kEventAuxOutName = 414;          // "%d|%d|%d|%s|%d"
    static constexpr int kAuxOutputs = 30;

    explicit CtrlBusHandler(int index) : m_iIndex(index) {}
    ~CtrlBusHandler() override = default;

    int ProcessXML(DataStorage* document);
    int GetIndex() const { return m_iIndex; }

private:
    void ProcessOutputNames(DataStorage& document, unsigned slot, unsigned module, unsigned outputs);

    int m_iIndex;
};

// Custom-button events: sections "CustomPanelTag" numbered by custom bus.
class CtrlCustomHandler : public FrameSubjectInterface {
public:
    static constexpr eFrameListenerEvent kEventButton = 344;     // "%d %d %d %d %d": bus, button, type, value, state
    static constexpr eFrameListenerEvent kEventRefreshBtn = 345; // "%d %d": bus, button
    static constexpr eFrameListenerEvent kEventRefreshMap = 346; // "%d %d %d": bus, map type, value
    static constexpr int kCustomBuses = 13;

    explicit CtrlCustomHandler(int index) : m_iIndex(index) {}
    ~CtrlCustomHandler() override = default;

    // The status of selecting the last bus's section.
    int ProcessXML(DataStorage* document);
    int GetIndex() const { return m_iIndex; }

private:
    int m_iIndex;
};

// The memory keypad and the register part enables: section "Memory".
class CtrlMemoryHandler : public FrameSubjectInterface {
public:
    static constexpr eFrameListenerEvent kEventMode = 401;   // "%d": store/recall mode
    static constexpr eFrameListenerEvent kEventNum = 402;    // "%d": selected register
    static constexpr eFrameListenerEvent kEventEnter = 403;  // "%d": ENTER button value
    static constexpr eFrameListenerEvent kEventEnable = 404; // "%d %d %d": module, enable index, on/off (and more)

    explicit CtrlMemoryHandler(int index) : m_iIndex(index) {}
    ~CtrlMemoryHandler() override = default;

    int ProcessXML(DataStorage* document);
    int GetIndex() const { return m_iIndex; }

private:
    int m_iIndex;
};

// The handler of the whole section, embedded in the Frame. It raises the connection and aux-map events itself and
// hands the rest to its sub-handlers; observers register on whichever of them carries the events they follow.
class CtrlHandler : public CtrlSectionHandlerIF, public FrameSubjectInterface {
public:
    static constexpr eFrameListenerEvent kEventFrameConnection = 0; // "%s %d": address, connected
    // "%d %d %d %d %d": slot, module type, output, output type, flag
    static constexpr eFrameListenerEvent kEventAuxOutMapMode = 158;

    // The tally manager is not owned; null while there is none.
    explicit CtrlHandler(FrameTallyIF* tally = nullptr);
    ~CtrlHandler() override;
    CtrlHandler(const CtrlHandler&) = delete;
    CtrlHandler& operator=(const CtrlHandler&) = delete;

    // The status of selecting "QVMCtrl" 0, negative when the document has none. The tally pins are recomputed
    // after every document, with or without the section.
    int ProcessXML(DataStorage* document) override;

    void SetTallyMgr(FrameTallyIF* tally) { m_pTally = tally; }

    CtrlHMEHandler& GetHMEHandler() { return m_HME; }
    // Null past the last M/E.
    CtrlMEHandler* GetMEHandler(int me) { return me == 0 ? &m_ME0 : me == 1 ? &m_ME1 : nullptr; }
    CtrlBusHandler& GetBusHandler() { return m_Bus; }
    CtrlCustomHandler& GetCustomHandler() { return m_Custom; }
    CtrlMemoryHandler& GetMemoryHandler() { return m_Memory; }

private:
    FrameTallyIF* m_pTally;
    // Built in this order, and gone with the handler.
    CtrlHMEHandler m_HME{0};
    CtrlMEHandler m_ME0{0};
    CtrlMEHandler m_ME1{1};
    CtrlBusHandler m_Bus{0};
    CtrlCustomHandler m_Custom{0};
    CtrlMemoryHandler m_Memory{0};
};

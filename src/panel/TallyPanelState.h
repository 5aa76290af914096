#pragma once

#include "foundation/CtrlBusElement.h"
#include "foundation/PanelEnums.h"

#include <array>

// The bus state the panel sections show, as the tally manager matches against it: the source each bus shows with
// the lamp value of its lit button, and each keyer's input with its lamp value and where the key is on air.
struct TallyBusElement {
    CtrlBusElement element;
    eLEDValue led = LED_DARK;
    // Set by every refresh: an element no refresh has filled shows nothing.
    bool filled = false;
};

struct TallyKeyElement {
    CtrlBusElement element;
    eLEDValue led = LED_DARK;
    bool onPreview = false;
    bool onProgram = false;
    int extDSKMode = 0;
};

class TallyPanelState {
public:
    // Bus elements: the programs of the half M/E, M/E 1 and M/E 2, their previews, aux outputs 1-30 and the preview
    // sources of aux outputs 1-30.
    static constexpr int kBusElements = 66;
    static constexpr int kHMEProgram = 0;
    static constexpr int kME1Program = 1;
    static constexpr int kME2Program = 2;
    static constexpr int kHMEPreview = 3;
    static constexpr int kME1Preview = 4;
    static constexpr int kME2Preview = 5;
    static constexpr int kFirstAux = 6;
    static constexpr int kAuxOutputs = 30;
    static constexpr int kFirstAuxPreview = kFirstAux + kAuxOutputs;
    // Key elements: the half M/E DSK alpha and fill, then key 1 alpha, key 1 fill, key 2 alpha, key 2 fill of M/E 1
    // and of M/E 2.
    static constexpr int kKeyElements = 10;
    static constexpr int kDSKAlpha = 0;
    static constexpr int kDSKFill = 1;
    static constexpr int kFirstME1Key = 2;
    static constexpr int kFirstME2Key = 6;
    static constexpr int kKeysPerME = 4;
    // The M/E programs as crosspoint inputs of the matrix.
    static constexpr int kME1ProgramXPT = 53;
    static constexpr int kME2ProgramXPT = 29;

    virtual ~TallyPanelState() = default;

    // Fills both arrays from the panel hub; -9989, and the arrays as they were, without one. A test overrides it to
    // set the panel's state itself.
    virtual int Refresh();

    TallyBusElement& Bus(int index) { return m_Bus[static_cast<std::size_t>(index)]; }
    TallyKeyElement& Key(int index) { return m_Keys[static_cast<std::size_t>(index)]; }

    // Whether an element carries crosspoint input x (a frame source of crosspoint type); a bus element must also be
    // filled, a key element in state 0 on preview and in state 1 on program (2 asks nothing more).
    static bool Shows(const CtrlBusElement& element, int x);
    bool BusShows(int index, int x) { return Bus(index).filled && Shows(Bus(index).element, x); }
    bool KeyShows(int index, int x, int state);
    // Amber or red.
    static bool Hot(eLEDValue led) { return led == LED_AMBER || led == LED_RED; }

private:
    std::array<TallyBusElement, kBusElements> m_Bus{};
    std::array<TallyKeyElement, kKeyElements> m_Keys{};
};

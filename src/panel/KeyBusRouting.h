#pragma once

#include "foundation/CtrlBusElement.h"
#include "foundation/PanelEnums.h"
#include "foundation/PanelTypes.h"
#include "panel/BusStateBase.h"

#include <initializer_list>
#include <mutex>
#include <vector>

// What the M/E rows and the half M/E do alike with a keyer's buses: routing a key source (through the DVE channel on
// its path where the keyer is in DVE mode), working out the fill a luma or chroma keyer is to take, and freezing the
// sources of held buttons while a custom Freeze or Unfreeze button is held.

inline constexpr int kKeyFillSelf = 0;
inline constexpr int kKeyFillPST = 1;
inline constexpr int kKeyFillSplit = 2;
inline constexpr int kKeyFillMatte = 3;

// A keyer's alpha or fill source to the frame for the section (panel, me); the keyer's bank and key find its DVE path.
// With record, the button becomes the keyer's last button once the frame has taken the source. A fill path without
// key settings sends nothing.
int RouteKeySourceToFrame(ePanelType panel, int me, BankEnum bank, int key, bool fill, sFrameInputStruct source,
                          int fillType, bool record, int lastButton);

// A row's bus source to the frame for the section (panel, me): program and preview directly (with record, the
// button becomes the bus's last button once the frame has taken the source), a key's alpha or fill through
// RouteKeySourceToFrame; other buses send nothing.
int RouteBusSourceToFrame(ePanelType panel, int me, BankEnum bank, eBusSrcType kind, int key, sFrameInputStruct source,
                          bool fromPanel, int fillType, int lastButton);

// A linear keyer's alpha and fill in one operation; a real button becomes both buses' last button.
int RouteKeyLinearToFrame(ePanelType panel, int me, int key, const sFrameInputStruct& alpha,
                          const sFrameInputStruct& fill, int lastButton);

// One keyer's buses and types, as UpdateKeyFill reads them. The matte fill takes matteBase's source with the matte
// colour (the M/E rows use the alpha bus, the half M/E the fill bus).
struct KeyFillInputs {
    BusStateBaseVirtual* alpha = nullptr;
    BusStateBaseVirtual* fill = nullptr;
    BusStateBaseVirtual* preview = nullptr;
    BusStateBaseVirtual* matteBase = nullptr;
    BankEnum bank = BANK_ME1;
    int key = 0;
    int keyType = 0;
    int fillType = kKeyFillSplit;
    unsigned short matteY = 0;
    unsigned short matteCb = 0;
    unsigned short matteCr = 0;
};

struct KeyFillChoice {
    bool decided = false;     // false: the fill stays as it is
    bool showModeOff = false; // the bus's alpha/fill show mode goes off
    CtrlBusElement current;
    CtrlBusElement next;
};

// The fill a luma or chroma keyer is to take (a linear keyer's fill comes from its own map: nothing decided).
KeyFillChoice ChooseKeyFill(const KeyFillInputs& in, bool followAlpha);

// The custom system function held while bus buttons are pressed: 1 Freeze, 2 Unfreeze. Any custom section's key
// may hold it; it is held until the last key holding it lets go, and the key held last names the function. A key is
// its custom bus, button and the function its press began.
// A remote panel's custom presses arrive on its own thread: every access takes the lock.
class HeldSystemFunction {
public:
    // A custom key (its custom bus and button) pressed (state 1) or let go with the function given.
    void Set(int bus, int button, int function, int state);
    // While Freeze or Unfreeze is held the buses' held, lit sources are frozen or unfrozen, in the order given.
    int Apply(std::initializer_list<BusStateBaseVirtual*> buses);

private:
    struct Holder {
        int bus;
        int button;
        int function;
        // The places holding the button down.
        int presses;
    };
    mutable std::mutex m_lock;
    std::vector<Holder> m_holders;
    int m_function = 0;
    int m_state = 0;
};

/*
 * Keeps a copy of the bus and keyer state held by the panel hub, and answers whether an entry
 * carries a given crosspoint input. Refresh overwrites both arrays entry by entry; KeyShows reads
 * only that copy, so its answer is as old as the last Refresh. Nothing here takes a lock, so
 * callers must keep a refresh and a match from overlapping.
 */
#include "panel/TallyPanelState.h"

#include "link/ControllerGlobals.h"
#include "panel/CtrlMain.h"

// The source type is tested as well as the number, so the same number under another source type
// does not match.
bool TallyPanelState::Shows(const CtrlBusElement& element, int x) {
    return element.GetInputType() == BUS_INPUT_ASSIGNED && static_cast<int>(element.GetSrcType()) == 0 &&
           static_cast<int>(element.GetXPTInput()) == x;
}

bool TallyPanelState::KeyShows(int index, int x, int state) {
    const TallyKeyElement& key = Key(index);
    if (!Shows(key.element, x))
        return false;
    if (state == 0)
        return key.onPreview;
    if (state == 1)
        return key.onProgram;
    return true;
}

int TallyPanelState::Refresh() {
    CtrlMain* hub = GetCtrlMainMgr();
    if (hub == nullptr)
        return SYS_MISSING_IF;
    const auto bus = [this](int index, const CtrlBusElement& element, eLEDValue led) {
        Bus(index) = TallyBusElement{element, led, true};
    };
    bus(kHMEProgram, hub->GetHME_PGMBusInfo(0), hub->GetHME_ProgramBusActiveBtnValue());
    bus(kHMEPreview, hub->GetHME_PVWBusInfo(0), hub->GetHME_PreviewBusActiveBtnValue());
    for (int me = 0; me < 2; ++me) {
        bus(kME1Program + me, hub->GetME_PGMBusInfo(me), hub->GetME_ProgramBusActiveBtnValue(me));
        bus(kME1Preview + me, hub->GetME_PVWBusInfo(me), hub->GetME_PreviewBusActiveBtnValue(me));
    }
    for (int aux = 0; aux < kAuxOutputs; ++aux) {
        // No lamp is read for an aux output: the fixed red makes Hot() true for it.
        bus(kFirstAux + aux, hub->GetAUXOutputInfo(aux), LED_RED);
        bus(kFirstAuxPreview + aux, hub->GetAUXPreviewOutputInfo(aux), hub->GetAUXPreviewActiveBtnValue(aux));
    }
    const eLEDValue dskLed = hub->GetHME_KeyBusActiveBtnValue();
    const bool dskPreview = hub->GetHME_DSKOnPVW();
    const bool dskProgram = hub->GetHME_DSKOnPGM();
    const int extMode = hub->GetExtDSKMode();
    Key(kDSKAlpha) = TallyKeyElement{hub->GetHME_DSKAlphaBusInfo(0), dskLed, dskPreview, dskProgram, extMode};
    Key(kDSKFill) = TallyKeyElement{hub->GetHME_DSKFillBusInfo(0), dskLed, dskPreview, dskProgram, extMode};
    for (int me = 0; me < 2; ++me) {
        for (int key = 0; key < 2; ++key) {
            // Alpha takes the first index of each pair and fill the next: M/E 2 (me 1) with key 1
            // gives 6 + 2 = 8 for alpha and 9 for fill.
            const int first = (me == 0 ? kFirstME1Key : kFirstME2Key) + 2 * key;
            const eLEDValue led = hub->GetME_KeyBusActiveBtnValue(me, static_cast<unsigned char>(key));
            const bool preview = hub->GetFME_KeyOnPVW(me, key);
            const bool program = hub->GetFME_KeyOnPGM(me, key);
            Key(first) = TallyKeyElement{hub->GetME_KeyAlphaBusInfo(me, key), led, preview, program, 0};
            Key(first + 1) = TallyKeyElement{hub->GetME_KeyFillBusInfo(me, key), led, preview, program, 0};
        }
    }
    return SYS_OK;
}

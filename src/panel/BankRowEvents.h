#pragma once

#include "frame/CtrlHandler.h"
#include "frame/Frame.h"
#include "live/BG.h"
#include "live/DSK.h"
#include "live/FTB.h"
#include "live/Input.h"
#include "live/Key.h"
#include "live/ME.h"
#include "live/Src.h"
#include "live/UIChannel.h"

// The model events every bank row (the M/E rows, the half M/E's program bank) follows, by what they report.
namespace bank_event {
enum : int {
    kConnection = CtrlHandler::kEventFrameConnection,
    kChunkEnd = Frame::kEventSlot,
    kSource = Src::kEventSource,
    kKeySources = Key::kEventSources,
    kConnector = UIChannel::kEventActiveConnector,
    kInput = Input::kEventSignalState,
    kKeyModes = Key::kEventBusModes,
    kKeyMatte = Key::kEventMatte,
    kKeyFillMatte = Key::kEventFillAndMatte,
    kFTBRunning = FTB::kEventAutoTransInProgress,
    kFTBMode = FTB::kEventMode,
    // The transition position stands for the fader position: no entity raises a fader event of its own.
    kFaderPosition = ME::kEventTransPos,
    kTransInProgress = ME::kEventTransInProgress,
    kPvwXpt = CtrlPanelEvents::kEventBGSrcXPT,
    kPvwMatte = CtrlPanelEvents::kEventBGSrcMatte,
    kPvwPattern = CtrlPanelEvents::kEventBGSrcTP,
    kBGArm = CtrlPanelEvents::kEventBGArm,
    kBGArmNoUpdate = CtrlPanelEvents::kEventBGArmNoUpdate,
    kPvwLastBtn = BG::kEventPVWLastBtn,
    kPgmLastBtn = BG::kEventPGMLastBtn,
    kKeyType = Key::kEventKeyType,
    kCtrlKeyType = CtrlPanelEvents::kEventKeyType,
    kKeyForceFill = CtrlPanelEvents::kEventKeyForceFill,
    kAlphaLastBtn = Key::kEventAlphaLastBtn,
    kFillLastBtn = Key::kEventFillLastBtn,
    kCustomButton = CtrlCustomHandler::kEventButton,
    kKeyBusType = CtrlPanelEvents::kEventKeyBusType,
    kFillType = Key::kEventFillType,
    kCtrlFillType = CtrlPanelEvents::kEventKeyFillType,
    kBusInput = CtrlBusHandler::kEventXPTIn,
    kBusLinear = CtrlBusHandler::kEventLinearKeyXPTIn,
    kExtDSK = DSK::kEventExtCutFillMode,
};

// The element labels of a source report (kSource).
inline constexpr int kLabelPSTSrc = 300;
inline constexpr int kLabelPGMSrc = 301;
inline constexpr int kLabelAlphaSrc = 302;
inline constexpr int kLabelFillSrc = 303;
} // namespace bank_event

#pragma once

#include "foundation/PanelEnums.h"

// The objects of an M/E row and of its transition section, as the panel driver numbers them (eMixerObj); the button
// index travels beside the object.
namespace me_obj {
inline constexpr eMixerObj kProgramBus{0};
inline constexpr eMixerObj kPreviewBus{1};
inline constexpr eMixerObj kKeyBus{2};
inline constexpr eMixerObj kProgramShift{3};
inline constexpr eMixerObj kPreviewShift{4};
inline constexpr eMixerObj kKeyShift{5};
// Button 61 of the program, preview and key bus.
inline constexpr eMixerObj kProgram61{6};
inline constexpr eMixerObj kPreview61{7};
inline constexpr eMixerObj kKey61{8};
inline constexpr eMixerObj kKeySelect{9};
inline constexpr eMixerObj kKey2Indicator{10};
inline constexpr eMixerObj kKey1Indicator{11};
inline constexpr eMixerObj kCustomIndicator{12};
inline constexpr eMixerObj kBGArm{14};
// Index 0 key 1, 1 key 2.
inline constexpr eMixerObj kKeyArm{15};
inline constexpr eMixerObj kMix{16};
inline constexpr eMixerObj kWipe{17};
inline constexpr eMixerObj kAuto{18};
inline constexpr eMixerObj kFXTrig{19};
inline constexpr eMixerObj kCut{20};
inline constexpr eMixerObj kKeyMix{22};
inline constexpr eMixerObj kKeyCut{23};
// Plain LEDs of the transition section.
inline constexpr eMixerObj kKey1LED{24};
inline constexpr eMixerObj kKey2LED{25};
} // namespace me_obj

// The observer's event table: every event a model object sends, the family whose handler takes it, and what the
// dispatch does around the handler. The handlers themselves are rows of their families' files.
#include "bridge/events/EventFamilies.h"

#include "frame/CtrlHandler.h"
#include "frame/Frame.h"
#include "live/AUXOut.h"
#include "live/AuxMixer.h"
#include "live/BG.h"
#include "live/Border.h"
#include "live/Color.h"
#include "live/Crop.h"
#include "live/DSK.h"
#include "live/DVECard.h"
#include "live/DVEChannel.h"
#include "live/DVEEffect.h"
#include "live/Enet.h"
#include "live/FTB.h"
#include "live/GPIO.h"
#include "live/HD15Input.h"
#include "live/Input.h"
#include "live/Key.h"
#include "live/KeyFrame.h"
#include "live/ME.h"
#include "live/MECard.h"
#include "live/MVCard.h"
#include "live/MVClock.h"
#include "live/MVLayout.h"
#include "live/MVPIP.h"
#include "live/NACard.h"
#include "live/NICard.h"
#include "live/NativeInput.h"
#include "live/PIP.h"
#include "live/RasterBox.h"
#include "live/Shadow.h"
#include "live/Src.h"
#include "live/SrcBuckets.h"
#include "live/StillBuffer.h"
#include "live/StillStore.h"
#include "live/StillStoreMgr.h"
#include "live/SystemCard.h"
#include "live/TestPattern.h"
#include "live/UICard.h"
#include "live/UIChannel.h"
#include "live/UOCard.h"
#include "live/UOChannel.h"
#include "live/UniversalInput.h"
#include "live/VidRef.h"
#include "live/VideoColor.h"
#include "live/VideoFormat.h"
#include "live/Widescreen.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace {

using F = EventFamily;
// Names for the last two columns of the event table, so that a row reads as words. kStatus goes in
// the third column, where six rows carry it, all of them CtrlBusHandler events of the MemoryBus
// and AuxDSK families. Both flags are plain bool, so the compiler accepts a swapped pair without
// complaint; only the position in the row gives a flag its meaning.
constexpr bool kStatus = true;
// Goes in the fourth column and does not depend on kStatus: CtrlBusHandler::kEventXPTIn has both
// flags, kEventXPTInRight only kStatus, Frame::kEventSlot only kRemote. Rows of the F::None family
// have neither.
constexpr bool kRemote = true;
// Fits either column, since it is just false. Writing it out keeps both choices visible in a row;
// a row that left them off would fall back on the defaults of ObserverEvent.
constexpr bool kNo = false;

// clang-format off
constexpr ObserverEvent kObserverEvents[] = {
    {CtrlHandler::kEventFrameConnection,        F::FrameStatus,        kNo, kNo},
    {Enet::kEventNetMask,                       F::FrameStatus,        kNo, kNo},
    {Enet::kEventMACAddress,                    F::FrameStatus,        kNo, kNo},
    {Enet::kEventDHCPMode,                      F::FrameStatus,        kNo, kNo},
    {Frame::kEventSWVersion,                    F::FrameStatus,        kNo, kNo},
    {Frame::kEventSlot,                         F::FrameStatus,        kNo, kRemote},
    {NICard::kEventCard,                        F::FrameStatus,        kNo, kNo},
    {UICard::kEventCard,                        F::FrameStatus,        kNo, kNo},
    {MECard::kEventCard,                        F::FrameStatus,        kNo, kRemote},
    {UOCard::kEventCard,                        F::FrameStatus,        kNo, kRemote},
    {DVECard::kEventCard,                       F::FrameStatus,        kNo, kNo},
    {MVCard::kEventCard,                        F::FrameStatus,        kNo, kNo},
    {NACard::kEventCard,                        F::FrameStatus,        kNo, kRemote},
    {SystemCard::kEventCardState,               F::FrameStatus,        kNo, kNo},
    {SystemCard::kEventCodeState,               F::FrameStatus,        kNo, kNo},
    {VideoFormat::kEventFormatChanged,          F::VideoFormat,        kNo, kNo},
    {HD15Input::kEventEdidName,                 F::VideoFormat,        kNo, kNo},
    {Frame::kEventBlackingMode,                 F::FrameStatus,        kNo, kNo},
    {Frame::kEventFrameState,                   F::FrameStatus,        kNo, kNo},
    {SystemCard::kEventFanTrayPresent,          F::FrameStatus,        kNo, kNo},
    {SystemCard::kEventCompactFlashPresent,     F::FrameStatus,        kNo, kNo},
    {SystemCard::kEventDDRMemoryPresent,        F::FrameStatus,        kNo, kNo},
    {StillCaptureSrc::kEventCaptureSource,      F::Source,             kNo, kNo},
    {Src::kEventSource,                         F::Source,             kNo, kNo},
    {Key::kEventSources,                        F::Source,             kNo, kNo},
    {SrcBucket::kEventSrcBucket,                F::Source,             kNo, kRemote},
    {Input::kEventFreezeMode,                   F::Input,              kNo, kNo},
    {NativeInput::kEventFreezeType,             F::Input,              kNo, kNo},
    {Input::kEventErrorReportingMode,           F::Input,              kNo, kNo},
    {Input::kEventFrameSyncMode,                F::Input,              kNo, kNo},
    {Input::kEventHwFrameSyncMode,              F::Input,              kNo, kNo},
    {UIChannel::kEventActiveConnector,          F::Input,              kNo, kRemote},
    {UniversalInput::kEventAutoAcquireMode,     F::Input,              kNo, kNo},
    {Input::kEventSignalState,                  F::Input,              kNo, kRemote},
    {UniversalInput::kEventSharpness,           F::Input,              kNo, kNo},
    {UniversalInput::kEventFlickerFilter,       F::Input,              kNo, kNo},
    {UniversalInput::kEventPullDownDetection,   F::Input,              kNo, kNo},
    {UniversalInput::kEventMotionThreshold,     F::Input,              kNo, kNo},
    {UniversalInput::kEventDeinterlacerType,    F::Input,              kNo, kNo},
    {HD15Input::kEventSampleMode,               F::Input,              kNo, kNo},
    {HD15Input::kEventSamplePhase,              F::Input,              kNo, kNo},
    {Crop::kEventCrop,                          F::CropWindow,         kNo, kNo},
    {PIP::kEventUniversalInput,                 F::CropWindow,         kNo, kNo},
    {PIP::kEventKeyFrame,                       F::CropWindow,         kNo, kNo},
    {PIP::kEventUOChannel,                      F::CropWindow,         kNo, kNo},
    {VideoColor::kEventBrightness,              F::VideoColor,         kNo, kNo},
    {VideoColor::kEventBrightnessRed,           F::VideoColor,         kNo, kNo},
    {VideoColor::kEventBrightnessGreen,         F::VideoColor,         kNo, kNo},
    {VideoColor::kEventBrightnessBlue,          F::VideoColor,         kNo, kNo},
    {VideoColor::kEventContrast,                F::VideoColor,         kNo, kNo},
    {VideoColor::kEventContrastRed,             F::VideoColor,         kNo, kNo},
    {VideoColor::kEventContrastGreen,           F::VideoColor,         kNo, kNo},
    {VideoColor::kEventContrastBlue,            F::VideoColor,         kNo, kNo},
    {VideoColor::kEventSaturation,              F::VideoColor,         kNo, kNo},
    {VideoColor::kEventHue,                     F::VideoColor,         kNo, kNo},
    {VideoColor::kEventGamma,                   F::VideoColor,         kNo, kNo},
    {VideoColor::kEventColorSpace,              F::VideoColor,         kNo, kNo},
    {VideoColor::kEventColorInvert,             F::VideoColor,         kNo, kNo},
    {VideoColor::kEventMonochrome,              F::VideoColor,         kNo, kNo},
    {TestPattern::kEventTestPattern,            F::TestPatternKeyMode, kNo, kNo},
    {RasterBox::kEventRasterBox,                F::TestPatternKeyMode, kNo, kNo},
    {TestPattern::kEventAuxOutCardTestPattern,  F::TestPatternKeyMode, kNo, kNo},
    {RasterBox::kEventRasterBoxAuxOutCard,      F::TestPatternKeyMode, kNo, kNo},
    {TestPattern::kEventMVOutputTestPattern,    F::TestPatternKeyMode, kNo, kNo},
    {RasterBox::kEventRasterBoxMVOutput,        F::TestPatternKeyMode, kNo, kNo},
    {TestPattern::kEventUOChannelTestPattern,   F::TestPatternKeyMode, kNo, kNo},
    {RasterBox::kEventRasterBoxUOChannel,       F::TestPatternKeyMode, kNo, kNo},
    {Key::kEventBusModes,                       F::TestPatternKeyMode, kNo, kNo},
    {Key::kEventMatte,                          F::TestPatternKeyMode, kNo, kNo},
    {Key::kEventFillAndMatte,                   F::TestPatternKeyMode, kNo, kNo},
    {CtrlMEHandler::kEventKey1Arm,              F::None,               kNo, kNo},
    {CtrlMEHandler::kEventKey2Arm,              F::None,               kNo, kNo},
    {Key::kEventAutoTransInProgress,            F::None,               kNo, kNo},
    {Key::kEventIgnoreMETrans,                  F::None,               kNo, kNo},
    {Key::kEventPIPMode,                        F::TestPatternKeyMode, kNo, kNo},
    {Key::kEventDVEMode,                        F::TestPatternKeyMode, kNo, kNo},
    {CtrlHMEHandler::kEventDSKArm,              F::None,               kNo, kNo},
    {FTB::kEventTransTime,                      F::TestPatternKeyMode, kNo, kNo},
    {FTB::kEventTransCurve,                     F::TestPatternKeyMode, kNo, kNo},
    {FTB::kEventAutoTransInProgress,            F::None,               kNo, kNo},
    {FTB::kEventMode,                           F::None,               kNo, kNo},
    {CtrlHMEHandler::kEventDSKButton,           F::None,               kNo, kNo},
    {CtrlHMEHandler::kEventMapHMEXPT,           F::None,               kNo, kNo},
    {CtrlHandler::kEventAuxOutMapMode,          F::None,               kNo, kNo},
    {Frame::kEventDVELinks,                     F::DVEChannel,         kNo, kNo},
    {DVEChannel::kEventName,                    F::DVEChannel,         kNo, kNo},
    {DVEChannel::kEventXPTOutput,               F::DVEChannel,         kNo, kNo},
    {DVEEffect::kEventActiveKeyFrame,           F::DVEChannel,         kNo, kNo},
    {DVEEffect::kEventTransCurve,               F::DVEChannel,         kNo, kNo},
    {DVEEffect::kEventTransTime,                F::None,               kNo, kNo},
    {DVEEffect::kEventNumKeyFrames,             F::DVEChannel,         kNo, kNo},
    {DVEEffect::kEventArmMode,                  F::DVEChannel,         kNo, kNo},
    {DVEChannel::kEventMotionThreshold,         F::DVEChannel,         kNo, kNo},
    {DVEChannel::kEventDeinterlacerType,        F::DVEChannel,         kNo, kNo},
    {KeyFrame::kEventFreezeMode,                F::DVEKeyFrame,        kNo, kNo},
    {DVEEffect::kEventTransFreezeMode,          F::DVEChannel,         kNo, kNo},
    {KeyFrame::kEventStrobeMode,                F::DVEKeyFrame,        kNo, kNo},
    {KeyFrame::kEventStrobeInterval,            F::DVEKeyFrame,        kNo, kNo},
    {KeyFrame::kEventDVEFlipMode,               F::DVEKeyFrame,        kNo, kNo},
    {KeyFrame::kEventOpacity,                   F::DVEKeyFrame,        kNo, kNo},
    {DVEEffect::kEventTransPos,                 F::DVEChannel,         kNo, kNo},
    {DVEChannel::kEventSharpness,               F::DVEChannel,         kNo, kNo},
    {DVEChannel::kEventFlickerFilter,           F::DVEChannel,         kNo, kNo},
    {Border::kEventWidth,                       F::DVEKeyFrame,        kNo, kNo},
    {Border::kEventType,                        F::DVEKeyFrame,        kNo, kNo},
    {Border::kEventUnitType,                    F::DVEKeyFrame,        kNo, kNo},
    {Shadow::kEventEdgeWidth,                   F::DVEKeyFrame,        kNo, kNo},
    {Shadow::kEventMode,                        F::DVEKeyFrame,        kNo, kNo},
    {Shadow::kEventOpacity,                     F::DVEKeyFrame,        kNo, kNo},
    {Shadow::kEventRect,                        F::DVEKeyFrame,        kNo, kNo},
    {ME::kEventTransPos,                        F::None,               kNo, kNo},
    {ME::kEventAutoTransInProgress,             F::None,               kNo, kNo},
    {MECard::kEventAutoTrans,                   F::METransition,       kNo, kNo},
    {ME::kEventTransInProgress,                 F::None,               kNo, kNo},
    {ME::kEventTBarDead,                        F::None,               kNo, kNo},
    {ME::kEventTransCurve,                      F::METransition,       kNo, kNo},
    {ME::kEventTransTime,                       F::METransition,       kNo, kNo},
    {ME::kEventTransType,                       F::None,               kNo, kNo},
    {CtrlPanelEvents::kEventBGSrcXPT,           F::None,               kNo, kNo},
    {CtrlPanelEvents::kEventBGSrcMatte,         F::None,               kNo, kNo},
    {CtrlPanelEvents::kEventBGSrcTP,            F::None,               kNo, kNo},
    {CtrlPanelEvents::kEventBGArm,              F::None,               kNo, kNo},
    {CtrlPanelEvents::kEventBGArmNoUpdate,      F::None,               kNo, kNo},
    {BG::kEventPVWLastBtn,                      F::None,               kNo, kNo},
    {BG::kEventPGMLastBtn,                      F::None,               kNo, kNo},
    {ME::kEventCLNOut,                          F::METransition,       kNo, kNo},
    {CtrlMEHandler::kEventCustomMode,           F::None,               kNo, kNo},
    {CtrlPanelEvents::kEventPVWLED,             F::None,               kNo, kNo},
    {CtrlPanelEvents::kEventKeyAlphaLED,        F::None,               kNo, kNo},
    {CtrlPanelEvents::kEventKeyFillLED,         F::None,               kNo, kNo},
    {Key::kEventClip,                           F::Keyer,              kNo, kNo},
    {Key::kEventGain,                           F::Keyer,              kNo, kNo},
    {Key::kEventOpacity,                        F::Keyer,              kNo, kNo},
    {Key::kEventKeyType,                        F::Keyer,              kNo, kNo},
    {CtrlPanelEvents::kEventKeyType,            F::None,               kNo, kNo},
    {CtrlPanelEvents::kEventKeyForceFill,       F::None,               kNo, kNo},
    {CtrlPanelEvents::kEventKeyPVWPGMLED,       F::Keyer,              kNo, kNo},
    {Key::kEventAlphaLastBtn,                   F::None,               kNo, kNo},
    {Key::kEventFillLastBtn,                    F::None,               kNo, kNo},
    {Key::kEventAutoHueMode,                    F::Keyer,              kNo, kNo},
    {Key::kEventHue,                            F::Keyer,              kNo, kNo},
    {Key::kEventChromaRamp,                     F::Keyer,              kNo, kNo},
    {Key::kEventChromaClip,                     F::Keyer,              kNo, kNo},
    {Key::kEventChromaOpacity,                  F::Keyer,              kNo, kNo},
    {Key::kEventSatGain,                        F::Keyer,              kNo, kNo},
    {Key::kEventSatClip,                        F::Keyer,              kNo, kNo},
    {Key::kEventSpillSuppression,               F::Keyer,              kNo, kNo},
    {Key::kEventShadowSuppression,              F::Keyer,              kNo, kNo},
    {Key::kEventHighlightSuppression,           F::Keyer,              kNo, kNo},
    {Key::kEventLuma,                           F::Keyer,              kNo, kNo},
    {Key::kEventChromaColor,                    F::Keyer,              kNo, kNo},
    {Key::kEventCursorX,                        F::Keyer,              kNo, kNo},
    {Key::kEventCursorY,                        F::Keyer,              kNo, kNo},
    {CtrlCustomHandler::kEventButton,           F::Color,              kNo, kRemote},
    {CtrlCustomHandler::kEventRefreshBtn,       F::Color,              kNo, kRemote},
    {CtrlCustomHandler::kEventRefreshMap,       F::Color,              kNo, kRemote},
    {CtrlPanelEvents::kEventKeyBusType,         F::Keyer,              kNo, kNo},
    {Key::kEventFillType,                       F::Keyer,              kNo, kNo},
    {CtrlPanelEvents::kEventKeyFillType,        F::None,               kNo, kNo},
    {ME::kEventWipeType,                        F::METransition,       kNo, kNo},
    {ME::kEventWipeEdgeType,                    F::METransition,       kNo, kNo},
    {ME::kEventWipeEdgeWidth,                   F::METransition,       kNo, kNo},
    {ME::kEventWipeDirection,                   F::METransition,       kNo, kNo},
    {ME::kEventWipeHPos,                        F::METransition,       kNo, kNo},
    {ME::kEventWipeVPos,                        F::METransition,       kNo, kNo},
    {ME::kEventWipeAspectRatioType,             F::METransition,       kNo, kNo},
    {ME::kEventWipeCustomAspectRatio,           F::METransition,       kNo, kNo},
    {Color::kEventColor,                        F::Color,              kNo, kNo},
    {ColorBucket::kEventColorBucket,            F::Color,              kNo, kNo},
    {CtrlPanelEvents::kEventMemLoad,            F::None,               kNo, kNo},
    {CtrlMemoryHandler::kEventMode,             F::MemoryBus,          kNo, kNo},
    {CtrlMemoryHandler::kEventNum,              F::None,               kNo, kNo},
    {CtrlMemoryHandler::kEventEnter,            F::None,               kNo, kNo},
    {CtrlMemoryHandler::kEventEnable,           F::MemoryBus,          kNo, kNo},
    {CtrlBusHandler::kEventXPTIn,               F::MemoryBus,          kStatus, kRemote},
    {CtrlBusHandler::kEventLinearKeyXPTIn,      F::MemoryBus,          kStatus, kRemote},
    {CtrlBusHandler::kEventXPTInRight,          F::MemoryBus,          kStatus, kNo},
    {CtrlBusHandler::kEventLinearKeyXPTInRight, F::MemoryBus,          kStatus, kNo},
    {CtrlBusHandler::kEventAuxOut,              F::AuxDSK,             kStatus, kRemote},
    {CtrlBusHandler::kEventAuxOutClear,         F::AuxDSK,             kNo, kNo},
    {CtrlBusHandler::kEventColorBG,             F::MemoryBus,          kNo, kNo},
    {CtrlBusHandler::kEventXPTInputName,        F::MemoryBus,          kStatus, kRemote},
    {CtrlBusHandler::kEventAuxOutName,          F::AuxDSK,             kNo, kNo},
    {AuxMixer::kEventMixerType,                 F::AuxDSK,             kNo, kRemote},
    {AuxMixer::kEventTransTime,                 F::AuxDSK,             kNo, kNo},
    {AUX::kEventPreviewButton,                  F::None,               kNo, kNo},
    {AUX::kEventProgramButton,                  F::None,               kNo, kNo},
    {AuxMixer::kEventAutoTransInProgress,       F::AuxDSK,             kNo, kNo},
    {GPIO::kEventOutputs,                       F::None,               kNo, kNo},
    {GPIO::kEventInputs,                        F::None,               kNo, kNo},
    {DSK::kEventExtCutFillMode,                 F::AuxDSK,             kNo, kNo},
    {VidRef::kEventLockToInRef,                 F::VideoRefOutput,     kNo, kNo},
    {VidRef::kEventVLockMode,                   F::VideoRefOutput,     kNo, kNo},
    {VidRef::kEventOutHPhase,                   F::VideoRefOutput,     kNo, kNo},
    {VidRef::kEventOutVPhase,                   F::VideoRefOutput,     kNo, kNo},
    {VidRef::kEventRefOutHPhase,                F::VideoRefOutput,     kNo, kNo},
    {VidRef::kEventRefOutVPhase,                F::VideoRefOutput,     kNo, kNo},
    {VidRef::kEventInRefStatus,                 F::VideoRefOutput,     kNo, kNo},
    {VidRef::kEventInRefFormat,                 F::VideoRefOutput,     kNo, kNo},
    {VidRef::kEventOutSyncLocked,               F::VideoRefOutput,     kNo, kNo},
    {VidRef::kEventRefOutType,                  F::VideoRefOutput,     kNo, kNo},
    {MVLayout::kEventLayout,                    F::Multiviewer,        kNo, kNo},
    {MVPIP::kEventEnable,                       F::Multiviewer,        kNo, kNo},
    {MVPIP::kEventSource,                       F::Multiviewer,        kNo, kNo},
    {MVCard::kEventOutputFormat,                F::Multiviewer,        kNo, kNo},
    {MVCard::kEventDVISyncPolarity,             F::Multiviewer,        kNo, kNo},
    {MVPIP::kEventTitle,                        F::Multiviewer,        kNo, kNo},
    {MVClock::kEventPlacement,                  F::Multiviewer,        kNo, kNo},
    {MVClock::kEvent24HourMode,                 F::Multiviewer,        kNo, kNo},
    {MVClock::kEventLTCMode,                    F::Multiviewer,        kNo, kNo},
    {MVClock::kEventLTCDetected,                F::Multiviewer,        kNo, kNo},
    {UOChannel::kEventMotionThreshold,          F::VideoRefOutput,     kNo, kNo},
    {UOChannel::kEventDeinterlacerType,         F::VideoRefOutput,     kNo, kNo},
    {UOChannel::kEventHClockOffset,             F::VideoRefOutput,     kNo, kNo},
    {UOChannel::kEventVClockOffset,             F::VideoRefOutput,     kNo, kNo},
    {UOChannel::kEventSharpness,                F::VideoRefOutput,     kNo, kNo},
    {UOChannel::kEventFlickerFilter,            F::VideoRefOutput,     kNo, kNo},
    {UOChannel::kEventHD15SyncType,             F::VideoRefOutput,     kNo, kNo},
    {UOChannel::kEventHD15SyncPolarity,         F::VideoRefOutput,     kNo, kNo},
    {UOChannel::kEventDVISyncPolarity,          F::VideoRefOutput,     kNo, kNo},
    {UOCard::kEventHasYxo,                      F::VideoRefOutput,     kNo, kNo},
    {Widescreen::kEventName,                    F::Widescreen,         kNo, kNo},
    {Widescreen::kEventType,                    F::Widescreen,         kNo, kNo},
    {Widescreen::kEventScreenAssigned,          F::Widescreen,         kNo, kNo},
    {Widescreen::kEventHOverlap,                F::Widescreen,         kNo, kNo},
    {Widescreen::kEventVOverlap,                F::Widescreen,         kNo, kNo},
    {Widescreen::kEventFeatherMode,             F::Widescreen,         kNo, kNo},
    {Widescreen::kEventHGamma,                  F::Widescreen,         kNo, kNo},
    {Widescreen::kEventVGamma,                  F::Widescreen,         kNo, kNo},
    {Widescreen::kEventSourceHPos,              F::Widescreen,         kNo, kNo},
    {Widescreen::kEventSourceVPos,              F::Widescreen,         kNo, kNo},
    {StillStoreMgr::kEventInProgress,           F::StillStoreFrame,    kNo, kNo},
    {StillStore::kEventState,                   F::StillStoreFrame,    kNo, kNo},
    {StillStore::kEventName,                    F::StillStoreFrame,    kNo, kNo},
    {StillBuffer::kEventSource,                 F::StillStoreFrame,    kNo, kNo},
    {StillBuffer::kEventRecallMode,             F::StillStoreFrame,    kNo, kNo},
    {StillStore::kEventValidity,                F::StillStoreFrame,    kNo, kNo},
    {Frame::kEventMEOrder,                      F::StillStoreFrame,    kNo, kNo},
    {Frame::kEventMELock,                       F::StillStoreFrame,    kNo, kNo},
};
// clang-format on
// The lookup below is a binary search.
static_assert(std::is_sorted(std::begin(kObserverEvents), std::end(kObserverEvents),
                             [](const ObserverEvent& a, const ObserverEvent& b) { return a.event < b.event; }),
              "the event table is in event order");

// Ties a family to the function that hands out its rows. A family's row array can then stay
// private to its own file, as kFrameStatusRows does in an unnamed namespace, and this file needs
// to know one function per family and no handler by name. FamilyRows, which serves a single
// family, and MergeFamilies, which walks them all, both read the same list of these pairs.
struct FamilyRowsSource {
    // The key FamilyRows searches by. MergeFamilies does not look at it, so a wrong value here
    // would mislead FamilyRows while FindEventHandler still found the right handler.
    EventFamily family;
    // Called anew at each use, without a null check, so an entry must name a real function. The
    // span it returns owns nothing: for FrameStatus it views a constexpr array that lasts as long
    // as the program. An accessor that built its rows in a local array would leave its callers
    // with a dangling view.
    std::span<const EventRow> (*rows)();
};

// One entry for each family the event table uses, apart from F::None, which has no rows to offer.
// A new family needs its entry here as well as its accessor: without it the handlers do not reach
// the merged lookup and FamilyRows answers with an empty span, although the event table itself
// still compiles. The order matters only if two families list the same event, because in
// MergeFamilies the later entry then replaces the handler of the earlier one.
constexpr FamilyRowsSource kFamilies[] = {
    {F::FrameStatus, FrameStatusEvents},
    {F::VideoFormat, VideoFormatEvents},
    {F::Source, SourceEvents},
    {F::Input, InputEvents},
    {F::CropWindow, CropWindowEvents},
    {F::VideoColor, VideoColorEvents},
    {F::TestPatternKeyMode, TestPatternKeyModeEvents},
    {F::DVEChannel, DVEChannelEvents},
    {F::DVEKeyFrame, DVEKeyFrameEvents},
    {F::METransition, METransitionEvents},
    {F::Keyer, KeyerEvents},
    {F::Color, ColorEvents},
    {F::MemoryBus, MemoryBusEvents},
    {F::AuxDSK, AuxDSKEvents},
    {F::VideoRefOutput, VideoRefOutputEvents},
    {F::Multiviewer, MultiviewerEvents},
    {F::Widescreen, WidescreenEvents},
    {F::StillStoreFrame, StillStoreFrameEvents},
};

// Every family's rows merged once into one lookup by event number.
using HandlerLookup = std::array<EventHandler, kLastObserverEvent + 1>;

// Builds the array FindEventHandler reads, with the event number as the index, so that a handler
// is reached in one step and not by searching eighteen families. Only the families' own rows count
// here; the family column of kObserverEvents is not consulted. The row {18, SendBlankingMode} of
// the FrameStatus family, for example, puts its handler in slot 18 whatever family the event table
// names for that event. Moving an event to another family therefore means changing both its
// handler row and its family column.
HandlerLookup MergeFamilies() {
    // The braces set every slot to null before the merge. An event number that no family lists
    // keeps that null, and FindEventHandler passes it on as its answer for "no handler". Without
    // them, slots of a pointer type would start out indeterminate, and a missing handler could
    // look like a real one.
    HandlerLookup lookup{};
    // The test inside keeps rows numbered 0 to kLastObserverEvent, both ends included. It has to
    // come before the cast to size_t, since a negative number would turn into a huge index and the
    // write would land outside the array. A row out of range is passed over without a message, so
    // when a new handler is never found, compare its number with kLastObserverEvent first. If an
    // event is listed twice the last row read wins, within one family as well as between two.
    for (const FamilyRowsSource& source : kFamilies)
        for (const EventRow& row : source.rows())
            if (row.event >= 0 && row.event <= kLastObserverEvent)
                lookup[static_cast<std::size_t>(row.event)] = row.handler;
    // The array holds its own copies of the handlers, so once filled it no longer depends on the
    // spans it was read from.
    return lookup;
}

} // namespace

// Gives the whole table to callers that want to walk it, in ascending event order and with the
// F::None rows included. A row here means that the event is known, not that something handles it;
// for the handler itself the caller still has to ask FindEventHandler.
std::span<const ObserverEvent> ObserverEventTable() {
    // The span points straight at the constexpr array: nothing is copied, and the view stays valid
    // for the life of the program.
    return kObserverEvents;
}

// Finds the row of one event, and with it the family and the two flags. The result points into
// kObserverEvents, so the caller may keep it but must not delete it. It is null for an event
// without a row and has to be tested before use. Unlike FindEventHandler, this needs no range
// check, because the event is only compared and never used as an index; a number below the first
// row or above the last simply gives null.
const ObserverEvent* FindObserverEvent(eFrameListenerEvent event) {
    // Stops at the first row whose event is not less than the one asked for, halving the range at
    // each step, which takes about eight comparisons for a table of this size. That works only on
    // rows in ascending order, hence the static_assert under the table: a misplaced row stops the
    // build instead of making lookups fail at run time. The assert lets equal neighbours pass, and
    // of such a pair this search would return the first.
    const auto found = std::lower_bound(std::begin(kObserverEvents), std::end(kObserverEvents), event,
                                        [](const ObserverEvent& row, eFrameListenerEvent e) { return row.event < e; });
    // lower_bound tells only where the event would belong, not whether it is there. With rows for
    // 8 and 10 but none for 9, a search for 9 stops at the row for 10, the comparison fails and
    // the result is null. For an event above the last row it gives the end, which must be tested
    // first because there is no row there to read.
    return found != std::end(kObserverEvents) && found->event == event ? found : nullptr;
}

// Gives one family's rows as its own file lists them, before any merging. A row that MergeFamilies
// leaves out for its number would still appear here, and so would a handler that a later family
// has replaced in the lookup. For F::FrameStatus the result is a view of kFrameStatusRows, which
// begins with the row for event 0 and ends with the one for 23.
std::span<const EventRow> FamilyRows(EventFamily family) {
    // A plain scan is enough for eighteen entries. It ends at the first match, so a family entered
    // twice in kFamilies would show only its first set of rows here, while MergeFamilies would
    // read both.
    for (const FamilyRowsSource& source : kFamilies)
        if (source.family == family)
            return source.rows();
    // Reached for F::None, which has no entry in kFamilies, and for any other value not listed
    // there. An empty span can be looped over like a filled one, so the caller needs no special
    // case.
    return {};
}

// Gives the handler of an event, or null when no family supplies one, so the result has to be
// tested before it is called. FindObserverEvent is the other half of the answer: it knows the
// family and the flags but not the handler. Neither function calls the other, and an event can
// have a row in the table and still get null here.
EventHandler FindEventHandler(eFrameListenerEvent event) {
    // Built once, on the first call. The language makes the initialisation of a local static
    // thread-safe, so threads that arrive together wait for the one doing the merge; afterwards
    // the array is const and can be read without a lock. The line stands before the range check,
    // so even a first call with an invalid event does the merge. It cannot be constexpr, because
    // MergeFamilies calls ordinary functions such as FrameStatusEvents, which are defined in other
    // files.
    static const HandlerLookup kLookup = MergeFamilies();
    // The slots run from 0 to kLastObserverEvent, so that last number is still accepted and the
    // next one is not. These limits match the test in MergeFamilies and the + 1 in HandlerLookup;
    // change all three together. Without the check, operator[] of std::array would read outside
    // the array, as it does not test its index. The caller gets the same null as for an event
    // without a handler and cannot tell the two cases apart.
    if (event < 0 || event > kLastObserverEvent)
        return nullptr;
    // The check above guarantees a number that is not negative, so the cast keeps its value. The
    // slot may still hold the null it was given at the start of the merge.
    return kLookup[static_cast<std::size_t>(event)];
}

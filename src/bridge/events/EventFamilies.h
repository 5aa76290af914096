#pragma once

#include "foundation/FrameSubject.h"
#include "frame/Frame.h"

#include <QString>

#include <span>

class BusTranslator;
class CtrlMain;
class Frame;
class FrameSettings;
class FrameStatus;
class IGuiControlInterface;
class RemotePanelTranslatorIF;

// What one observer call works with, obtained anew on every call (the observer keeps no state between calls). Only
// the GUI and the panel hub are sure to be there; a handler that needs another one tests it and leaves out what
// depends on it.
struct EventContext {
    eFrameListenerEvent event = 0;
    char* rawText = nullptr; // as the sender formatted it
    IGuiControlInterface* gui = nullptr;
    BusTranslator* translator = nullptr;
    CtrlMain* panel = nullptr;
    Frame* frame = nullptr;
    QString text;
    FrameSettings* settings = nullptr;
    FrameStatus* status = nullptr;
    RemotePanelTranslatorIF* remotePanels = nullptr;
};

// 0, or for the events whose lookup status the dispatch reports (the event table's reportsStatus), that status.
using EventHandler = int (*)(EventContext& context);

struct EventRow {
    eFrameListenerEvent event;
    EventHandler handler;
};

// The families of handlers, one source file each under bridge/events; None marks the events that reach the
// dispatch and are ignored.
enum class EventFamily {
    None,
    FrameStatus,
    VideoFormat,
    Source,
    Input,
    CropWindow,
    VideoColor,
    TestPatternKeyMode,
    DVEChannel,
    DVEKeyFrame,
    METransition,
    Keyer,
    Color,
    MemoryBus,
    AuxDSK,
    VideoRefOutput,
    Multiviewer,
    Widescreen,
    StillStoreFrame,
};

// Each family's rows: event number and handler. A family lists only events the event table gives it.
std::span<const EventRow> FrameStatusEvents();
std::span<const EventRow> VideoFormatEvents();
std::span<const EventRow> SourceEvents();
std::span<const EventRow> InputEvents();
std::span<const EventRow> CropWindowEvents();
std::span<const EventRow> VideoColorEvents();
std::span<const EventRow> TestPatternKeyModeEvents();
std::span<const EventRow> DVEChannelEvents();
std::span<const EventRow> DVEKeyFrameEvents();
std::span<const EventRow> METransitionEvents();
std::span<const EventRow> KeyerEvents();
std::span<const EventRow> ColorEvents();
std::span<const EventRow> MemoryBusEvents();
std::span<const EventRow> AuxDSKEvents();
std::span<const EventRow> VideoRefOutputEvents();
std::span<const EventRow> MultiviewerEvents();
std::span<const EventRow> WidescreenEvents();
std::span<const EventRow> StillStoreFrameEvents();

// One row of the event table: every event a model object sends, with the family that handles it.
struct ObserverEvent {
    eFrameListenerEvent event;
    EventFamily family;
    // A negative handler status is logged and returned instead of 0.
    bool reportsStatus;
    // After the handler, the event and its unchanged text go to the remote-panel translator when there is one.
    bool toRemotePanels;
};

inline constexpr eFrameListenerEvent kLastObserverEvent = Frame::kEventMELock;

std::span<const ObserverEvent> ObserverEventTable();
// The table's row of an event; null for a number nothing sends.
const ObserverEvent* FindObserverEvent(eFrameListenerEvent event);
// The family rows of one family, and the handler of an event from all families merged; null when none.
std::span<const EventRow> FamilyRows(EventFamily family);
EventHandler FindEventHandler(eFrameListenerEvent event);

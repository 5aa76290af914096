// The observer's event table: every event a model object sends, the family whose handler takes it, and what the
// dispatch does around the handler. The handlers themselves are rows of their families' files.
#include "bridge/events/EventFamilies.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace {

using F = EventFamily;
constexpr bool kStatus = true;
constexpr bool kRemote = true;
constexpr bool kNo = false;

// clang-format off
constexpr ObserverEvent kObserverEvents[] = {
    {0, F::FrameStatus, kNo, kNo},     {1, F::FrameStatus, kNo, kNo},      {2, F::FrameStatus, kNo, kNo},
    {3, F::FrameStatus, kNo, kNo},     {4, F::FrameStatus, kNo, kNo},      {5, F::FrameStatus, kNo, kRemote},
    {6, F::FrameStatus, kNo, kNo},     {7, F::FrameStatus, kNo, kNo},      {8, F::FrameStatus, kNo, kRemote},
    {10, F::FrameStatus, kNo, kRemote}, {11, F::FrameStatus, kNo, kNo},    {12, F::FrameStatus, kNo, kNo},
    {13, F::FrameStatus, kNo, kRemote}, {14, F::FrameStatus, kNo, kNo},    {15, F::FrameStatus, kNo, kNo},
    {16, F::VideoFormat, kNo, kNo},    {17, F::VideoFormat, kNo, kNo},
    {18, F::FrameStatus, kNo, kNo},    {19, F::FrameStatus, kNo, kNo},     {20, F::FrameStatus, kNo, kNo},
    {22, F::FrameStatus, kNo, kNo},    {23, F::FrameStatus, kNo, kNo},
    {58, F::Source, kNo, kNo},         {59, F::Source, kNo, kNo},          {60, F::Source, kNo, kNo},
    {61, F::Source, kNo, kRemote},
    {100, F::Input, kNo, kNo},         {101, F::Input, kNo, kNo},          {102, F::Input, kNo, kNo},
    {103, F::Input, kNo, kNo},         {104, F::Input, kNo, kNo},          {105, F::Input, kNo, kRemote},
    {106, F::Input, kNo, kNo},         {107, F::Input, kNo, kRemote},      {108, F::Input, kNo, kNo},
    {109, F::Input, kNo, kNo},         {110, F::Input, kNo, kNo},          {111, F::Input, kNo, kNo},
    {112, F::Input, kNo, kNo},         {113, F::Input, kNo, kNo},          {114, F::Input, kNo, kNo},
    {115, F::CropWindow, kNo, kNo},    {116, F::CropWindow, kNo, kNo},     {117, F::CropWindow, kNo, kNo},
    {118, F::CropWindow, kNo, kNo},
    {119, F::VideoColor, kNo, kNo},    {120, F::VideoColor, kNo, kNo},     {121, F::VideoColor, kNo, kNo},
    {122, F::VideoColor, kNo, kNo},    {123, F::VideoColor, kNo, kNo},     {124, F::VideoColor, kNo, kNo},
    {125, F::VideoColor, kNo, kNo},    {126, F::VideoColor, kNo, kNo},     {127, F::VideoColor, kNo, kNo},
    {128, F::VideoColor, kNo, kNo},    {129, F::VideoColor, kNo, kNo},     {130, F::VideoColor, kNo, kNo},
    {131, F::VideoColor, kNo, kNo},    {132, F::VideoColor, kNo, kNo},
    {133, F::TestPatternKeyMode, kNo, kNo}, {134, F::TestPatternKeyMode, kNo, kNo},
    {135, F::TestPatternKeyMode, kNo, kNo}, {136, F::TestPatternKeyMode, kNo, kNo},
    {137, F::TestPatternKeyMode, kNo, kNo}, {138, F::TestPatternKeyMode, kNo, kNo},
    {139, F::TestPatternKeyMode, kNo, kNo}, {140, F::TestPatternKeyMode, kNo, kNo},
    {141, F::TestPatternKeyMode, kNo, kNo}, {142, F::TestPatternKeyMode, kNo, kNo},
    {143, F::TestPatternKeyMode, kNo, kNo},
    {144, F::None, kNo, kNo},          {145, F::None, kNo, kNo},           {146, F::None, kNo, kNo},
    {147, F::None, kNo, kNo},
    {148, F::TestPatternKeyMode, kNo, kNo}, {149, F::TestPatternKeyMode, kNo, kNo},
    {150, F::None, kNo, kNo},
    {151, F::TestPatternKeyMode, kNo, kNo}, {152, F::TestPatternKeyMode, kNo, kNo},
    {154, F::None, kNo, kNo},          {155, F::None, kNo, kNo},           {156, F::None, kNo, kNo},
    {157, F::None, kNo, kNo},          {158, F::None, kNo, kNo},
    {200, F::DVEChannel, kNo, kNo},    {201, F::DVEChannel, kNo, kNo},     {202, F::DVEChannel, kNo, kNo},
    {203, F::DVEChannel, kNo, kNo},    {204, F::DVEChannel, kNo, kNo},     {205, F::None, kNo, kNo},
    {206, F::DVEChannel, kNo, kNo},    {207, F::DVEChannel, kNo, kNo},     {208, F::DVEChannel, kNo, kNo},
    {209, F::DVEChannel, kNo, kNo},    {210, F::DVEKeyFrame, kNo, kNo},    {211, F::DVEChannel, kNo, kNo},
    {212, F::DVEKeyFrame, kNo, kNo},   {213, F::DVEKeyFrame, kNo, kNo},    {214, F::DVEKeyFrame, kNo, kNo},
    {215, F::DVEKeyFrame, kNo, kNo},   {216, F::DVEChannel, kNo, kNo},     {217, F::DVEChannel, kNo, kNo},
    {218, F::DVEChannel, kNo, kNo},    {219, F::DVEKeyFrame, kNo, kNo},    {220, F::DVEKeyFrame, kNo, kNo},
    {221, F::DVEKeyFrame, kNo, kNo},   {222, F::DVEKeyFrame, kNo, kNo},    {223, F::DVEKeyFrame, kNo, kNo},
    {224, F::DVEKeyFrame, kNo, kNo},   {225, F::DVEKeyFrame, kNo, kNo},
    {300, F::None, kNo, kNo},          {302, F::None, kNo, kNo},           {303, F::METransition, kNo, kNo},
    {304, F::None, kNo, kNo},          {305, F::None, kNo, kNo},           {306, F::METransition, kNo, kNo},
    {307, F::METransition, kNo, kNo},  {308, F::None, kNo, kNo},           {309, F::None, kNo, kNo},
    {310, F::None, kNo, kNo},          {311, F::None, kNo, kNo},           {312, F::None, kNo, kNo},
    {313, F::None, kNo, kNo},          {314, F::None, kNo, kNo},           {315, F::None, kNo, kNo},
    {316, F::METransition, kNo, kNo},  {317, F::None, kNo, kNo},           {318, F::None, kNo, kNo},
    {319, F::None, kNo, kNo},          {320, F::None, kNo, kNo},
    {321, F::Keyer, kNo, kNo},         {322, F::Keyer, kNo, kNo},          {323, F::Keyer, kNo, kNo},
    {324, F::Keyer, kNo, kNo},         {325, F::None, kNo, kNo},           {326, F::None, kNo, kNo},
    {327, F::Keyer, kNo, kNo},         {328, F::None, kNo, kNo},           {329, F::None, kNo, kNo},
    {330, F::Keyer, kNo, kNo},         {331, F::Keyer, kNo, kNo},          {332, F::Keyer, kNo, kNo},
    {333, F::Keyer, kNo, kNo},         {334, F::Keyer, kNo, kNo},          {335, F::Keyer, kNo, kNo},
    {336, F::Keyer, kNo, kNo},         {337, F::Keyer, kNo, kNo},          {338, F::Keyer, kNo, kNo},
    {339, F::Keyer, kNo, kNo},         {340, F::Keyer, kNo, kNo},          {341, F::Keyer, kNo, kNo},
    {342, F::Keyer, kNo, kNo},         {343, F::Keyer, kNo, kNo},
    {344, F::Color, kNo, kRemote},     {345, F::Color, kNo, kRemote},      {346, F::Color, kNo, kRemote},
    {347, F::Keyer, kNo, kNo},         {348, F::Keyer, kNo, kNo},          {349, F::None, kNo, kNo},
    {350, F::METransition, kNo, kNo},  {351, F::METransition, kNo, kNo},   {352, F::METransition, kNo, kNo},
    {353, F::METransition, kNo, kNo},  {354, F::METransition, kNo, kNo},   {355, F::METransition, kNo, kNo},
    {356, F::METransition, kNo, kNo},  {357, F::METransition, kNo, kNo},
    {358, F::Color, kNo, kNo},         {359, F::Color, kNo, kNo},
    {400, F::None, kNo, kNo},          {401, F::MemoryBus, kNo, kNo},      {402, F::None, kNo, kNo},
    {403, F::None, kNo, kNo},          {404, F::MemoryBus, kNo, kNo},
    {406, F::MemoryBus, kStatus, kRemote}, {407, F::MemoryBus, kStatus, kRemote},
    {408, F::MemoryBus, kStatus, kNo}, {409, F::MemoryBus, kStatus, kNo},
    {410, F::AuxDSK, kStatus, kRemote}, {411, F::AuxDSK, kNo, kNo},       {412, F::MemoryBus, kNo, kNo},
    {413, F::MemoryBus, kStatus, kRemote}, {414, F::AuxDSK, kNo, kNo},    {415, F::AuxDSK, kNo, kRemote},
    {416, F::AuxDSK, kNo, kNo},        {417, F::None, kNo, kNo},           {418, F::None, kNo, kNo},
    {419, F::AuxDSK, kNo, kNo},        {421, F::None, kNo, kNo},           {422, F::None, kNo, kNo},
    {423, F::AuxDSK, kNo, kNo},
    {500, F::VideoRefOutput, kNo, kNo}, {501, F::VideoRefOutput, kNo, kNo}, {502, F::VideoRefOutput, kNo, kNo},
    {503, F::VideoRefOutput, kNo, kNo}, {504, F::VideoRefOutput, kNo, kNo}, {505, F::VideoRefOutput, kNo, kNo},
    {506, F::VideoRefOutput, kNo, kNo}, {507, F::VideoRefOutput, kNo, kNo}, {508, F::VideoRefOutput, kNo, kNo},
    {509, F::VideoRefOutput, kNo, kNo},
    {550, F::Multiviewer, kNo, kNo},   {551, F::Multiviewer, kNo, kNo},    {552, F::Multiviewer, kNo, kNo},
    {553, F::Multiviewer, kNo, kNo},   {554, F::Multiviewer, kNo, kNo},    {555, F::Multiviewer, kNo, kNo},
    {557, F::Multiviewer, kNo, kNo},   {558, F::Multiviewer, kNo, kNo},    {559, F::Multiviewer, kNo, kNo},
    {560, F::Multiviewer, kNo, kNo},
    {600, F::VideoRefOutput, kNo, kNo}, {601, F::VideoRefOutput, kNo, kNo}, {602, F::VideoRefOutput, kNo, kNo},
    {603, F::VideoRefOutput, kNo, kNo}, {604, F::VideoRefOutput, kNo, kNo}, {605, F::VideoRefOutput, kNo, kNo},
    {606, F::VideoRefOutput, kNo, kNo}, {607, F::VideoRefOutput, kNo, kNo}, {608, F::VideoRefOutput, kNo, kNo},
    {609, F::VideoRefOutput, kNo, kNo},
    {650, F::Widescreen, kNo, kNo},    {651, F::Widescreen, kNo, kNo},     {652, F::Widescreen, kNo, kNo},
    {653, F::Widescreen, kNo, kNo},    {654, F::Widescreen, kNo, kNo},     {655, F::Widescreen, kNo, kNo},
    {656, F::Widescreen, kNo, kNo},    {657, F::Widescreen, kNo, kNo},     {658, F::Widescreen, kNo, kNo},
    {659, F::Widescreen, kNo, kNo},
    {700, F::StillStoreFrame, kNo, kNo}, {701, F::StillStoreFrame, kNo, kNo}, {702, F::StillStoreFrame, kNo, kNo},
    {703, F::StillStoreFrame, kNo, kNo}, {704, F::StillStoreFrame, kNo, kNo}, {705, F::StillStoreFrame, kNo, kNo},
    {1101, F::StillStoreFrame, kNo, kNo}, {1102, F::StillStoreFrame, kNo, kNo},
};
// clang-format on

struct FamilyRowsSource {
    EventFamily family;
    std::span<const EventRow> (*rows)();
};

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

HandlerLookup MergeFamilies() {
    HandlerLookup lookup{};
    for (const FamilyRowsSource& source : kFamilies)
        for (const EventRow& row : source.rows())
            if (row.event >= 0 && row.event <= kLastObserverEvent)
                lookup[static_cast<std::size_t>(row.event)] = row.handler;
    return lookup;
}

} // namespace

std::span<const ObserverEvent> ObserverEventTable() {
    return kObserverEvents;
}

const ObserverEvent* FindObserverEvent(eFrameListenerEvent event) {
    const auto found = std::lower_bound(std::begin(kObserverEvents), std::end(kObserverEvents), event,
                                        [](const ObserverEvent& row, eFrameListenerEvent e) { return row.event < e; });
    return found != std::end(kObserverEvents) && found->event == event ? found : nullptr;
}

std::span<const EventRow> FamilyRows(EventFamily family) {
    for (const FamilyRowsSource& source : kFamilies)
        if (source.family == family)
            return source.rows();
    return {};
}

EventHandler FindEventHandler(eFrameListenerEvent event) {
    static const HandlerLookup kLookup = MergeFamilies();
    if (event < 0 || event > kLastObserverEvent)
        return nullptr;
    return kLookup[static_cast<std::size_t>(event)];
}

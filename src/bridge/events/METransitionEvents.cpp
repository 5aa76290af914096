// Observer handlers: M/E transition rate and curve, wipe settings, clean-feed outputs and the auto-transition state
// (events 303, 306, 307, 316, 350-357).
#include "bridge/events/EventHelpers.h"

#include "foundation/PropertyNames.h"

namespace {

// "PGM" is the GUI's name of the half M/E; the full M/Es are "M/E 1" and "M/E 2".
std::optional<QString> BankDevice(int panel, int me) {
    if (panel == HALF_MIXER_PANEL)
        return QStringLiteral("PGM");
    if (panel == MIXER_PANEL)
        return QStringLiteral("M/E %1").arg(me + 1);
    return std::nullopt;
}

template <const char* Property> int SendBankInt(EventContext& context) {
    const auto fields = ReadIntFields<3>(context.rawText);
    if (!fields.Complete())
        return 0;
    if (const auto device = BankDevice(fields[0], fields[1]))
        SendChange(context, *device, Property, fields[2]);
    return 0;
}

// The custom aspect ratio goes to the GUI as a float variant.
int SendWipeCustomAspectRatio(EventContext& context) {
    int panel = 0;
    int me = 0;
    float ratio = 0;
    if (context.rawText == nullptr || std::sscanf(context.rawText, "%d %d %f", &panel, &me, &ratio) != 3)
        return 0;
    if (const auto device = BankDevice(panel, me))
        SendChange(context, *device, prop::WP_CustomAspectRatio, QVariant(ratio));
    return 0;
}

// The GUI numbers the clean-feed outputs M/E 1, M/E 2, half M/E.
std::optional<QString> CleanFeedDevice(int panel, int me) {
    if (panel == MIXER_PANEL && (me == 0 || me == 1))
        return QString::number(me);
    if (panel == HALF_MIXER_PANEL)
        return QStringLiteral("2");
    return std::nullopt;
}

int SendCleanFeedOutput(EventContext& context) {
    const auto fields = ReadIntFields<3>(context.rawText);
    if (!fields.Complete())
        return 0;
    if (const auto device = CleanFeedDevice(fields[0], fields[1]))
        SendChange(context, *device, prop::CLN_OutputProperty, fields[2]);
    return 0;
}

// The three auto-transition flags (half M/E, M/E 1, M/E 2) go on as the text they arrived in.
int SendTransitionAuto(EventContext& context) {
    SendChange(context, QStringLiteral("ALL"), prop::TransitionAuto, context.text);
    return 0;
}

constexpr EventRow kMETransitionRows[] = {
    {303, SendTransitionAuto},
    {306, SendBankInt<prop::TransitionCurve>},
    {307, SendBankInt<prop::TransitionRate>},
    {316, SendCleanFeedOutput},
    {350, SendBankInt<prop::WP_Type>},
    {351, SendBankInt<prop::WP_EdgeType>},
    {352, SendBankInt<prop::WP_EdgeWidth>},
    {353, SendBankInt<prop::WP_Direction>},
    {354, SendBankInt<prop::WP_HPosition>},
    {355, SendBankInt<prop::WP_VPosition>},
    {356, SendBankInt<prop::WP_AspectRatioType>},
    {357, SendWipeCustomAspectRatio},
};

} // namespace

std::span<const EventRow> METransitionEvents() {
    return kMETransitionRows;
}

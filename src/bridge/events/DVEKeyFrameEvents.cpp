// Observer handlers: a DVE key frame's freeze, strobe, flip and opacity, and its border and shadow (events 210,
// 212-215, 219-225). The device names the key frame the text gives.
#include "bridge/events/EventHelpers.h"

#include "foundation/PropertyNames.h"
#include "foundation/XPTTranslation.h"

namespace {

// The form fixes how the value field reaches the GUI: Text keeps it exactly as split, TwoDecimals
// and Double parse it first, and Window joins four integers into one string.
enum class KeyFrameValue { Text, TwoDecimals, Double, Window };

// Text: card, channel, key frame (all from 1), then the value (four window fields for the shadow's rectangle).
template <FieldSeparator Separator, KeyFrameValue Form, const char* Property>
int SendKeyFrameValue(EventContext& context) {
    const QStringList parts = SplitFields(context.text, Separator);
    // Window reads parts[3] to parts[6], hence seven parts; the other forms stop at parts[3].
    // Shorter text sends nothing and still returns 0, and extra parts are ignored.
    const int needed = Form == KeyFrameValue::Window ? 7 : 4;
    if (parts.size() < needed)
        return 0;
    const QString device = TranslateDVECardToString(static_cast<unsigned short>(parts[0].toInt()),
                                                    static_cast<unsigned short>(parts[1].toInt()),
                                                    static_cast<unsigned char>(parts[2].toInt()));
    // Number conversions skip the blanks a fixed-width field carries.
    const QString field = parts[3].trimmed();
    QVariant value;
    switch (Form) {
    case KeyFrameValue::Text:
        // Takes the untrimmed part, not field, so any blanks around the value go on to the GUI.
        value = parts[3];
        break;
    case KeyFrameValue::TwoDecimals:
        value = TwoDecimalText(field.toDouble());
        break;
    case KeyFrameValue::Double:
        value = field.toDouble();
        break;
    case KeyFrameValue::Window:
        // With blanks as separator, "1 2 1 10 20 300 200" gives the device from 1, 2, 1 and the
        // value "10 20 300 200".
        value = QString::asprintf("%d %d %d %d", parts[3].toInt(), parts[4].toInt(), parts[5].toInt(),
                                  parts[6].toInt());
        break;
    }
    SendChange(context, device, Property, value);
    return 0;
}



// A row's separator must match the sender's text: with the wrong one the text splits into too few
// parts and the event is dropped silently.
constexpr EventRow kDVEKeyFrameRows[] = {
    {210, SendKeyFrameValue<FieldSeparator::Bar, KeyFrameValue::Text, prop::DVEKF_AdvHVFrzMode>},
    {212, SendKeyFrameValue<FieldSeparator::Bar, KeyFrameValue::Text, prop::DVEKF_AdvHVStbMode>},
    {213, SendKeyFrameValue<FieldSeparator::Bar, KeyFrameValue::Text, prop::DVEKF_AdvHVStbRate>},
    {214, SendKeyFrameValue<FieldSeparator::Bar, KeyFrameValue::Text, prop::DVEKF_AdvHVFlip>},
    {215, SendKeyFrameValue<FieldSeparator::Bar, KeyFrameValue::TwoDecimals, prop::DVEKF_Opacity>},
    {219, SendKeyFrameValue<FieldSeparator::Blank, KeyFrameValue::Double, prop::DVEB_BorderWidth>},
    {220, SendKeyFrameValue<FieldSeparator::Blank, KeyFrameValue::Text, prop::DVEB_BorderMode>},
    {221, SendKeyFrameValue<FieldSeparator::Blank, KeyFrameValue::Text, prop::DVEB_BorderUnits>},
    {222, SendKeyFrameValue<FieldSeparator::Blank, KeyFrameValue::Text, prop::DVEB_ShadowEdgeWidth>},
    {223, SendKeyFrameValue<FieldSeparator::Blank, KeyFrameValue::Text, prop::DVEB_ShadowMode>},
    {224, SendKeyFrameValue<FieldSeparator::Blank, KeyFrameValue::Double, prop::DVEB_ShadowOpacity>},
    {225, SendKeyFrameValue<FieldSeparator::Blank, KeyFrameValue::Window, prop::DVEB_ShadowWindow>},
};

} // namespace

// The span views a constant array with static lifetime, so callers may keep it.
std::span<const EventRow> DVEKeyFrameEvents() {
    return kDVEKeyFrameRows;
}

// Observer handlers: the multiviewer's layout, windows (enable, source, title), output format, DVI sync and clock
// (events 550-560). Window numbers and clock positions count from 0 in the model and from 1 in the GUI.
#include "bridge/events/EventHelpers.h"

#include "foundation/Debug.h"
#include "foundation/PropertyNames.h"
#include "frame/SlotTranslation.h"
#include "live/MVCard.h"
#include "live/MVClock.h"
#include "live/MVLayout.h"
#include "live/MVPIP.h"
#include "live/SourceLabels.h"
#include "model/Src.h"
#include "model/SrcBuckets.h"
#include "panel/CtrlMain.h"

#include <string>

namespace {

// The two ways the family's texts are split, each with the first part read as a window (or clock position) and
// counted from 1.
struct MultiviewerParts {
    QStringList blank;
    QStringList bar;
    QString blankDevice;
    QString barDevice;

    explicit MultiviewerParts(const QString& text)
        : blank(text.split(QLatin1Char(' '), Qt::KeepEmptyParts)), bar(SplitBarFields(text)) {
        blankDevice = QString::number(blank.isEmpty() ? 0 : blank[0].toInt() + 1);
        barDevice = QString::number(bar.size() >= 2 ? bar[0].toInt() + 1 : 0);
    }
    QString Blank(int index) const { return index < blank.size() ? blank[index] : QString(); }
};

template <const char* Property> int SendMultiviewerText(EventContext& context) {
    SendChange(context, QString(), Property, context.text);
    return 0;
}

template <const char* Property> int SendMultiviewerSecondField(EventContext& context) {
    const MultiviewerParts parts(context.text);
    SendChange(context, parts.blankDevice, Property, parts.Blank(1));
    return 0;
}

int SendWindowTitle(EventContext& context) {
    const MultiviewerParts parts(context.text);
    if (parts.bar.size() < 3)
        return 0;
    SendChange(context, parts.barDevice, prop::MVR_UMDText, parts.bar[2]);
    return 0;
}

// A source bucket as the multiviewer page names it: an M/E output, or an aux output's side.
std::string BucketSourceText(int bucketIndex) {
    if (!IsSrcBucketIdxValid(bucketIndex)) {
        ErrorPrintf("SrcBucketIdx is invalid (%d)!\r\n", bucketIndex);
        return {};
    }
    const auto bucket = static_cast<unsigned char>(bucketIndex);
    ModuleType module = MODULE_NONE;
    SlotNumber slot{};
    unsigned output = 0;
    TranslateSrcBucketToModuleSlotOutIndex(bucket, &module, &slot, &output);
    if (module == MODULE_NONE || slot == 0) {
        ErrorPrintf("Invalid ModuleType (%d) and Slot Number (%d)!\r\n", static_cast<int>(module),
                    static_cast<int>(slot));
        return {};
    }
    eME bank = eME_NONE;
    TranslateSrcBucketToMEType(bucket, &bank);
    // The M/E card's own aux outputs sit in slot 8 too but belong to no bank: they are named as aux outputs below.
    if (slot == kMECardSlot && bank != eME_NONE) {
        constexpr int kBankOutput[] = {2, 5, 8};
        const int me = static_cast<int>(bank);
        if (me < 0 || me > 2) {
            ErrorPrintf("Invalid ModuleType (%d) and Slot Number (%d)!\r\n", static_cast<int>(module),
                        static_cast<int>(kMECardSlot));
            return {};
        }
        return QString::asprintf("%d %d %d %d %d", 1, 0, static_cast<int>(kMECardSlot), kBankOutput[me], 1)
            .toStdString();
    }
    return QString::asprintf("%d %d %d %d %d %d", 2, static_cast<int>(module), static_cast<int>(slot),
                             static_cast<int>(output) + 1, 1, IsAuxProgramBucket(bucket) ? 1 : 0)
        .toStdString();
}

// Text: window, source type, crosspoint input, matte Y, Cb, Cr, test pattern, matte source, bucket.
int SendWindowSource(EventContext& context) {
    constexpr int kBucketSource = 3;
    const MultiviewerParts parts(context.text);
    std::string source;
    if (parts.Blank(1).toInt() != kBucketSource) {
        // The panel logic knows which card input or output feeds a crosspoint.
        if (auto* tables = dynamic_cast<XPTSourceTranslationIF*>(context.panel))
            TranslateXPTToMVRStringWithModuleType(static_cast<XPTInput>(parts.Blank(2).toInt()), source, *tables);
    } else {
        source = BucketSourceText(parts.Blank(8).toInt());
    }
    if (!source.empty())
        SendChange(context, parts.blankDevice, prop::MVR_Source, QString::fromStdString(source));
    return 0;
}

constexpr EventRow kMultiviewerRows[] = {
    {MVLayout::kEventLayout, SendMultiviewerText<prop::MVR_Layout>},
    {MVPIP::kEventEnable, SendMultiviewerSecondField<prop::MVR_EnableMode>},
    {MVPIP::kEventSource, SendWindowSource},
    {MVCard::kEventOutputFormat, SendMultiviewerText<prop::MVR_OutputFormat>},
    {MVCard::kEventDVISyncPolarity, SendMultiviewerText<prop::MVR_DVISync>},
    {MVPIP::kEventTitle, SendWindowTitle},
    {MVClock::kEventPlacement, SendMultiviewerSecondField<prop::MVR_ClockMode>},
    {MVClock::kEvent24HourMode, SendMultiviewerText<prop::MVRT_ClockTimeMode>},
    {MVClock::kEventLTCMode, SendMultiviewerText<prop::MVRT_ClockSource>},
    {MVClock::kEventLTCDetected, SendMultiviewerText<prop::MVRT_LTCClockSignal>},
};

} // namespace

std::span<const EventRow> MultiviewerEvents() {
    return kMultiviewerRows;
}

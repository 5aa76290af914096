// The multiviewer set-up pages' properties: the card's layout, clock, DVI sync and output format, each window's mode,
// source, label and label colour, and the card's four colours. All go to multiviewer card 0 on the command link.
// Choosing a window's source also names the window after it, unless the operator typed the label.
#include "foundation/PropertyNames.h"
#include "frame/Frame.h"
#include "frame/FramePanelIF.h"
#include "frame/PropertyText.h"

#include "foundation/CtrlBusElement.h"
#include "foundation/DataLabels.h"
#include "foundation/Debug.h"
#include "frame/DeviceParams.h"
#include "frame/SlotTranslation.h"
#include "link/ControllerGlobals.h"
#include "link/FrameComm.h"
#include "model/Src.h"

#include <cstdio>
#include <optional>
#include <string>

namespace {

// The device text counts windows from 1 and the link from 0, so a valid index is 0 to 15. Only the
// label text and source branches check against this bound.
constexpr int kMVWindows = 16;
// Stands for "no crosspoint found". Variables start at this value before a lookup, so a lookup
// that leaves them untouched can be told from one that succeeded.
constexpr int kMVNoCrosspoint = 71;
// Sent with each label to tell an operator's own text from a name this code derived from the
// source.
constexpr Mode kLabelTyped = static_cast<Mode>(1);
constexpr Mode kLabelFromSource = static_cast<Mode>(0);

// Window source kinds of "MVR_Source": what its fourth number counts.
enum MVSourceKind { MV_SOURCE_INPUT = 0, MV_SOURCE_CARD_OUTPUT = 1, MV_SOURCE_AUX_OUTPUT = 2 };

// Card outputs named by their crosspoint input rather than by the bus translator's label.
constexpr struct {
    // Compared with the crosspoint of the newly chosen source, so a row applies to whichever slot
    // or output led to that crosspoint.
    int crosspoint;
    const char* label;
} kMVFixedLabels[] = {
    {5, "PROGRAM"}, {7, "PREVIEW"}, {53, "M/E1 PGM"}, {57, "M/E1 PVW"}, {29, "M/E2 PGM"}, {37, "M/E2 PVW"},
};

// The M/E card outputs that are clean feeds, with their M/E and the label of their source bucket.
constexpr struct {
    // Compared with the fourth number of the source value as it stands, without subtracting 1.
    int output;
    // 0 selects the HME settings; 1 and 2 select FME settings 0 and 1, so the index there is this
    // number less one.
    int me;
    const char* label;
} kMVCleanFeeds[] = {
    {2, 0, "CLNFEED"},
    {5, 1, "M/E1 CLN"},
    {8, 2, "M/E2 CLN"},
};

// The card's colours, each three numbers Y Cb Cr with colour type -1.
using MVColorSetter = int (*)(FrameComm& link, unsigned short y, unsigned short cb, unsigned short cr);
const struct {
    const char* property;
    MVColorSetter set;
} kMVColors[] = {
    {prop::MVRC_Background, [](FrameComm& l, unsigned short y, unsigned short cb,
                           unsigned short cr) { return l.SetMVR_BGColorSetting(XML_TYPE_SETTINGS, 0, y, cb, cr, -1); }},
    {prop::MVRC_ClockBackground,
     [](FrameComm& l, unsigned short y, unsigned short cb, unsigned short cr) {
         return l.SetMVRClockBGColorSetting(XML_TYPE_SETTINGS, 0, y, cb, cr, -1);
     }},
    {prop::MVRC_BorderColor,
     [](FrameComm& l, unsigned short y, unsigned short cb, unsigned short cr) {
         return l.SetMVRBorderColorSetting(XML_TYPE_SETTINGS, 0, y, cb, cr, -1);
     }},
    {prop::MVRC_WSMarker,
     [](FrameComm& l, unsigned short y, unsigned short cb, unsigned short cr) {
         return l.SetMVR_WSMarkerColorSetting(XML_TYPE_SETTINGS, 0, y, cb, cr, -1);
     }},
};

// Card-wide values read with "%d"; the device is not used.
using MVCardSetter = int (*)(FrameComm& link, int value);
// Rows are tried before the device text is read as a window number, so these properties work with
// any device text. The layout is cut to one byte on its way out: 257 would be sent as 1.
const struct {
    const char* property;
    MVCardSetter set;
} kMVCardValues[] = {
    {prop::MVR_Layout,
     [](FrameComm& l, int v) { return l.SetMVRLayoutSetting(XML_TYPE_COMMAND, 0, static_cast<unsigned char>(v)); }},
    {prop::MVRT_ClockTimeMode, [](FrameComm& l, int v) { return l.SetMVRClockFormatSetting(XML_TYPE_SETTINGS, 0, v); }},
    {prop::MVRT_ClockSource, [](FrameComm& l, int v) { return l.SetMVRClockSourceSetting(XML_TYPE_SETTINGS, 0, v); }},
};

// Leading blanks are skipped and anything after the number is ignored: "12abc" gives 12. Empty or
// non-numeric text gives no value, which keeps it distinct from a real 0.
std::optional<int> ReadMVNumber(const QString& text) {
    int number = 0;
    if (std::sscanf(text.toStdString().c_str(), "%d", &number) != 1)
        return std::nullopt;
    return number;
}

// The numbers of a window source value and how many were read.
struct MVSourceValue {
    // Numbers that were not read stay 0, which is also a legal kind and side, so callers must
    // check count before relying on a later number.
    int numbers[6] = {0, 0, 0, 0, 0, 0};
    int count = 0;

    int Kind() const { return numbers[0]; }
    ModuleType Module() const { return static_cast<ModuleType>(numbers[1]); }
    SlotNumber Slot() const { return static_cast<SlotNumber>(numbers[2]); }
    // Counts from 1 for outputs; callers that need an index subtract 1 themselves.
    int Position() const { return numbers[3]; }
    // An aux output shows its program side unless a sixth number other than 1 asks for the preview.
    bool Program() const { return count < 6 || numbers[5] == 1; }
};

// Reading stops at the first word that is not a number: "1 5 2 x" gives a count of 3 with the
// numbers 1, 5, 2 and zeros after them.
MVSourceValue ReadMVSourceValue(const QString& value) {
    MVSourceValue v;
    int* n = v.numbers;
    v.count = std::sscanf(value.toStdString().c_str(), "%d %d %d %d %d %d", &n[0], &n[1], &n[2], &n[3], &n[4], &n[5]);
    // sscanf returns EOF, a negative number, for empty text. Folding it into 0 lets callers test
    // for "nothing read" with one comparison.
    if (v.count < 0)
        v.count = 0;
    return v;
}

// Returns null when the crosspoint has no fixed name; the caller then asks the bus translator.
const char* MVFixedLabel(XPTInput crosspoint) {
    for (const auto& row : kMVFixedLabels)
        if (row.crosspoint == crosspoint)
            return row.label;
    return nullptr;
}

// Gives an empty string when there is no bus translator, so a source can still be built without a
// name.
std::string MVCrosspointLabel(XPTInput crosspoint) {
    std::string label;
    if (BusTranslator* translator = GetBusTranslator())
        translator->GetXPTLabel(crosspoint, label);
    return label;
}

} // namespace

// The order of the tests matters. Card-wide properties come first because their device need not be
// a number; then the window number is read; then label and source, whose values are text; and last
// the properties whose value is a single number. A property that matches returns even if its value
// could not be read, so it never falls through to a later test.
void Frame::HandleMultiviewerSetValues(QString device, QString property, QVariant value) {
    FrameComm* link = MainBuilders();
    if (link == nullptr)
        return;
    for (const auto& row : kMVCardValues) {
        if (property == QLatin1String(row.property)) {
            if (const std::optional<int> number = ReadMVNumber(value.toString()))
                row.set(*link, *number);
            return;
        }
    }
    if (property == QLatin1String(prop::MVRT_ClockSet)) {
        int hours = 0;
        int minutes = 0;
        int seconds = 0;
        // All three parts are needed: "12:30:05" sets 12, 30 and 5, while "12:30" converts only
        // two and sends nothing.
        if (std::sscanf(value.toString().toStdString().c_str(), "%d:%d:%d", &hours, &minutes, &seconds) == 3)
            link->SetMVRClockValueSetting(XML_TYPE_COMMAND, 0, hours, minutes, seconds);
        return;
    }
    if (property == QLatin1String(prop::MVR_DVISync)) {
        if (const std::optional<int> number = ReadMVNumber(value.toString()))
            link->SetMVROutputDVISync(XML_TYPE_SETTINGS, *number);
        return;
    }

    // Window "3" becomes index 2 below. A device that does not start with a number ends the call
    // here.
    const std::optional<int> windowNumber = ReadMVNumber(device);
    if (!windowNumber)
        return;
    const int window = *windowNumber - 1;
    if (property == QLatin1String(prop::MVR_UMDText)) {
        if (window >= 0 && window < kMVWindows)
            link->SetMVR_UMDTextSetting(XML_TYPE_SETTINGS, window, value.toString().toStdString().c_str(), kLabelTyped,
                                        nullptr);
        return;
    }
    // The whole text is handed on, since a source is a row of up to six numbers and ReadMVNumber
    // would keep only the first.
    if (property == QLatin1String(prop::MVR_Source)) {
        if (window >= 0 && window < kMVWindows)
            SetMultiviewerWindowSource(window, property, value.toString(), *link);
        return;
    }

    // This must stay below the label branch: a label such as "Camera" is no number and would be
    // dropped here.
    const std::optional<int> number = ReadMVNumber(value.toString());
    if (!number)
        return;
    if (property == QLatin1String(prop::MVR_OutputFormat)) {
        // The window number is read but not used.
        link->SetMVROutputFormatSetting(XML_TYPE_SETTINGS, *number);
        return;
    }
    // The index goes out as it is, -1 for window 0 and 16 for window 17 too: the frame refuses a window (or clock
    // position) it does not have.
    if (property == QLatin1String(prop::MVR_EnableMode)) {
        link->SetMVR_PIPModeSetting(XML_TYPE_SETTINGS, window, *number);
    } else if (property == QLatin1String(prop::MVR_UMDBackground)) {
        link->SetMVR_UMD_UserBGColorSetting(XML_TYPE_SETTINGS, window, *number);
        // While the tally colours this window's label, only the operator's choice is stored.
        PanelHubIF* hub = GetPanelHub();
        // Without a panel hub the tally cannot be asked, so the displayed colour is left alone and
        // only the stored choice is sent.
        if (hub != nullptr && !hub->NeedToOverrideUMDTextColor(window, &m_Settings))
            link->SetMVR_UMD_ActualBGColorSetting(XML_TYPE_SETTINGS, window, *number, nullptr);
    } else if (property == QLatin1String(prop::MVR_ClockMode)) {
        // The window number doubles as the clock's position.
        link->SetMVRClockEnableAndPosSetting(XML_TYPE_SETTINGS, 0, *number, window);
    }
}

// Notes what the window shows now, turns the requested source into a crosspoint or a source
// bucket, sends a new label if the source differs, then sends the source itself. Plain inputs and
// outputs share the code after the switch; clean feeds and aux outputs send their own messages and
// return from inside it.
void Frame::SetMultiviewerWindowSource(int window, const QString& property, const QString& text, FrameComm& link) {
    const MVSourceValue v = ReadMVSourceValue(text);
    if (v.count == 0)
        return;
    // Stays -1 unless the window's present source has the type that carries a bucket.
    int currentBucket = -1;
    XPTInput currentCrosspoint = static_cast<XPTInput>(kMVNoCrosspoint);
    {
        // The lock covers only the copying of two values out of the shared settings. The pointer
        // must not be used after this block, and the lock is released before anything is sent.
        FrameCommGlobalLock lock;
        const SrcGetIF* current =
            m_Settings.GetMVCardSettings().GetMVPIPSettings(static_cast<unsigned char>(window)).GetPIPSrcGetIF();
        if (current->GetSrcType() == static_cast<SrcType>(3))
            currentBucket = current->GetSrcBucket();
        currentCrosspoint = current->GetXPTInput();
    }
    const bool showsBucket = IsSrcBucketIdxValid(currentBucket);
    // Only the aux branch uses this result. The position counts from 1 and the translator's output
    // from 0, hence the subtraction; the last argument, false, asks for the program side.
    int newBucket =
        TranslateModuleSlotOutIndexToSrcBucket(v.Module(), v.Slot(), static_cast<unsigned>(v.Position() - 1), false);
    BusTranslator* translator = GetBusTranslator();
    CtrlBusElement source;

    switch (v.Kind()) {
    case MV_SOURCE_INPUT: {
        if (v.count < 5)
            return;
        // The kind is dropped, because the converters expect only the device part: "0 4 2 1 0"
        // becomes "4 2 1 0".
        const QString input = QString::asprintf("%d %d %d %d", v.numbers[1], v.numbers[2], v.numbers[3], v.numbers[4]);
        ModuleType module = MODULE_NONE;
        int slot = 0;
        int index = 0;
        tag_eConnectorType connector = CONNECTOR_BNC;
        int crosspoint = -1;
        bool meCardSource = false;
        eDataLabel connectorLabel = DL_SDIConn;
        // Both conversions must succeed before anything is sent. The first supplies the module and
        // the second the crosspoint; the other results are not used further on.
        if (ConvertDeviceToParams(input, &module, &slot, &index, &connector) < 0 ||
            ConvertDeviceToXPT(input, true, &crosspoint, &meCardSource, &connectorLabel) < 0 || crosspoint < 0)
            return;
        const auto xpt = static_cast<XPTInput>(crosspoint);
        source.InitToXPTInput(MVCrosspointLabel(xpt), xpt, module);
        break;
    }
    case MV_SOURCE_CARD_OUTPUT: {
        if (v.count < 5)
            return;
        // A clean feed is shown through a source bucket, not as a crosspoint of its own. For
        // instance, output 5 of an M/E card matches the second row, giving M/E 1 and the label
        // "M/E1 CLN". Outputs that match no row go on to the plain crosspoint path after the loop.
        for (const auto& feed : kMVCleanFeeds) {
            if (v.Module() != MODULE_ME || v.Position() != feed.output)
                continue;
            const auto me = static_cast<eME>(feed.me);
            const int bucket = TranslateMETypeToSrcBucket(me);
            eCLNOut cleanFeedOutput{};
            {
                // The clean feed choice is a live setting, so it is copied under the lock and
                // translated after the lock is released.
                FrameCommGlobalLock lock;
                MECardSettings& meCard = m_Settings.GetMECardSettings();
                const MESettings* meSettings =
                    feed.me == 0 ? meCard.GetHMESettings().GetMESettings()
                                 : meCard.GetFMESettings(static_cast<unsigned char>(feed.me - 1))->GetMESettings();
                cleanFeedOutput = meSettings->GetCLNOut();
            }
            // Preset so that the test after the translation can recognise an M/E whose clean feed
            // has no crosspoint.
            XPTInput cleanFeed = static_cast<XPTInput>(kMVNoCrosspoint);
            std::string meLabel;
            TranslateMEToXPT(me, cleanFeedOutput, &cleanFeed, &meLabel);
            if (bucket < 0 || cleanFeed == kMVNoCrosspoint)
                return;
            sFrameInputStruct feedSource;
            feedSource.xptInput = cleanFeed;
            // The bucket is loaded with the clean feed's crosspoint before the window is pointed
            // at it, so that the window does not first show the bucket's earlier content.
            link.SetSourceBucket(bucket, feedSource, true, false, nullptr);
            // This crosspoint only supplies the name of the source; the picture comes from the
            // bucket.
            int output = -1;
            if (TranslateSlotOutputToXPTInput(v.Slot(), v.Position(), v.Module(), &output) < 0 || output < 0)
                return;
            source.InitToSrcBucket(MVCrosspointLabel(static_cast<XPTInput>(output)).c_str(),
                                   static_cast<unsigned char>(bucket), MODULE_ME);
            // Choosing the bucket the window already shows sends no label, so a label the operator
            // typed survives choosing the same source again.
            if (!showsBucket || currentBucket != bucket)
                link.SetMVR_UMDTextSetting(XML_TYPE_SETTINGS, window, feed.label, kLabelFromSource, nullptr);
            link.SetMVR_PIPSrcSetting(XML_TYPE_SETTINGS, window, source.ToFrameInput(), nullptr);
            return;
        }
        int output = -1;
        if (TranslateSlotOutputToXPTInput(v.Slot(), v.Position(), v.Module(), &output) < 0 || output < 0)
            return;
        const auto xpt = static_cast<XPTInput>(output);
        source.InitToXPTInput(MVCrosspointLabel(xpt), xpt, MODULE_NONE);
        break;
    }
    case MV_SOURCE_AUX_OUTPUT: {
        // Four numbers are enough here: the fifth is not used, and a missing sixth means the
        // program side.
        if (v.count < 4)
            return;
        const bool program = v.Program();
        const auto output = static_cast<unsigned>(v.Position() - 1);
        // The lookup above assumed the program side. With a sixth number of 0, Program() is false
        // and the bucket is looked up again for the preview side.
        if (v.count == 6)
            newBucket = TranslateModuleSlotOutIndexToSrcBucket(v.Module(), v.Slot(), output, !program);
        SrcSettings record;
        // Zero counts as failure here, unlike the crosspoint conversions above, where only a
        // negative result does.
        if (TranslateModuleSlotOutToSrc(v.Module(), v.Slot(), v.Position() - 1, &record, &m_Settings, program) <= 0) {
            SysPrint::Printf(LOG_ERROR, "Failed to translate MVR Source to Output Src\r\n");
            return;
        }
        record.Init(0, DL_PIPSrc);
        if (!showsBucket || currentBucket != newBucket) {
            ModuleType labelModule = MODULE_NONE;
            SlotNumber labelSlot = static_cast<SlotNumber>(0);
            unsigned labelOutput = 0;
            // The bucket is translated back to module, slot and output because the aux label is
            // looked up by those. If this yields no module or slot 0, no label is sent but the
            // source is still set.
            TranslateSrcBucketToModuleSlotOutIndex(static_cast<unsigned char>(newBucket), &labelModule, &labelSlot,
                                                   &labelOutput);
            if (translator != nullptr && labelModule != MODULE_NONE && labelSlot != 0) {
                std::string name;
                translator->GetAuxCardLabel(labelSlot, labelModule, static_cast<unsigned char>(labelOutput), name,
                                            program);
                link.SetMVR_UMDTextSetting(XML_TYPE_SETTINGS, window, name.c_str(), kLabelFromSource, nullptr);
            }
        }
        link.SetMVR_PIPSrcSetting(XML_TYPE_SETTINGS, window, record);
        return;
    }
    default:
        // An unknown kind is logged and leaves the window's label and source as they were.
        SysPrint::Printf(LOG_ERROR, "Frame-SetValue: %s: invalid module type: %d\r\n", property.toStdString().c_str(),
                         v.Kind());
        return;
    }

    // An input or a card output: relabel the window when what it shows changes.
    if (showsBucket || currentCrosspoint != source.GetXPTInput()) {
        // A window coming from a bucket is relabelled even if the crosspoint number is the same,
        // since its old label named the bucket's source. Otherwise an unchanged crosspoint keeps
        // the present label.
        std::string label;
        // A fixed name wins over the translator's: crosspoint 7 is labelled "PREVIEW" whatever the
        // translator would call it.
        const char* fixed = MVFixedLabel(source.GetXPTInput());
        if (fixed != nullptr)
            label = fixed;
        else if (translator != nullptr)
            translator->GetLogicalButtonLabel(source, label);
        // With neither a fixed name nor a translator the text is empty, and it is sent all the
        // same, replacing the old label.
        link.SetMVR_UMDTextSetting(XML_TYPE_SETTINGS, window, label.c_str(), kLabelFromSource, nullptr);
        if (fixed == nullptr)
            DebugPrintf("%d %d %s", static_cast<int>(source.GetXPTInput()), v.Kind(), label.c_str());
    }
    link.SetMVR_PIPSrcSetting(XML_TYPE_SETTINGS, window, source.ToFrameInput(), nullptr);
}

// The device is ignored, as the colours belong to the card and not to a window. The matching row
// decides which setter runs, and an unknown property does nothing.
void Frame::HandleMultiviewerColorSetValues(QString, QString property, QVariant value) {
    FrameComm* link = MainBuilders();
    if (link == nullptr)
        return;
    int y = 0;
    int cb = 0;
    int cr = 0;
    for (const auto& row : kMVColors) {
        if (property != QLatin1String(row.property))
            continue;
        // The setter runs only if the reader accepts the text, so a value it rejects leaves the
        // card's colour unchanged.
        if (ReadColorLevels(value.toString(), &y, &cb, &cr))
            row.set(*link, static_cast<unsigned short>(y), static_cast<unsigned short>(cb),
                    static_cast<unsigned short>(cr));
        return;
    }
}

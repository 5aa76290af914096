// The stills menu's properties: naming, capturing, deleting and recalling stills, the recall buffers, and the source
// a capture takes; and, the other way, the menu label of the capture source the frame reports.
#include "foundation/CtrlBusElement.h"
#include "foundation/GuiControl.h"
#include "foundation/PropertyNames.h"
#include "foundation/SystemVars.h"
#include "frame/Frame.h"
#include "frame/SlotTranslation.h"
#include "link/FrameComm.h"
#include "model/Src.h"
#include "model/SrcBuckets.h"

#include <array>
#include <sstream>
#include <string>

namespace {

// Still, buffer and mode numbers are one byte on the frame.
unsigned char Low8(const QString& text) {
    return static_cast<unsigned char>(text.toInt() & 0xFF);
}

// The highest crosspoint input a card input or output can feed.
constexpr int kLastXPTInput = 70;

// A capture-source text: kind, then a, b, c, an unused number and e.
struct CaptureSourceText {
    std::array<int, 6> numbers{};
    int count = 0;
    int kind() const { return numbers[0]; }
    int a() const { return numbers[1]; }
    int b() const { return numbers[2]; }
    int c() const { return numbers[3]; }
    int e() const { return numbers[5]; }
};

CaptureSourceText ReadCaptureSource(const QString& text) {
    CaptureSourceText read;
    std::istringstream in(text.toStdString());
    while (read.count < static_cast<int>(read.numbers.size()) &&
           in >> read.numbers[static_cast<std::size_t>(read.count)])
        ++read.count;
    return read;
}

// The source a capture-source text names, starting from the unassigned bus source; false when the text names none.
bool CaptureSourceFromText(const CaptureSourceText& text, sFrameInputStruct* source) {
    CtrlBusElement unassigned;
    unassigned.InitToUnassigned();
    *source = unassigned.ToFrameInput();
    const auto module = static_cast<ModuleType>(text.a());
    const auto slot = static_cast<SlotNumber>(text.b());
    const auto fromCrosspoint = [source](int crosspoint) {
        if (crosspoint < 0 || crosspoint > kLastXPTInput)
            return false;
        source->srcType = SRC_TYPE_XPT;
        source->xptInput = static_cast<XPTInput>(crosspoint);
        return true;
    };
    const auto fromBucket = [source](int bucket) {
        if (bucket < 0)
            return false;
        source->srcType = SRC_TYPE_BUCKET;
        source->srcBucket = static_cast<unsigned char>(bucket);
        return true;
    };
    switch (text.kind()) {
    case 0: { // a card input
        if (text.count < 4)
            return false;
        int crosspoint = -1;
        bool meCardSource = false;
        TranslateSlotToXPTInput(slot, text.c(), module, &crosspoint, &meCardSource);
        return fromCrosspoint(crosspoint);
    }
    case 1: { // a card output; outputs 2, 5 and 8 are the banks' clean feeds
        if (text.count < 4)
            return false;
        if (text.c() == 2 || text.c() == 5 || text.c() == 8)
            return fromBucket(TranslateMETypeToSrcBucket(static_cast<eME>(text.c() / 3)));
        int crosspoint = -1;
        TranslateSlotOutputToXPTInput(slot, text.c(), module, &crosspoint);
        return fromCrosspoint(crosspoint);
    }
    case 2: // an aux output, counted from 1, on its program (e = 1) or preview side
        if (text.count != 6)
            return false;
        return fromBucket(
            TranslateModuleSlotOutIndexToSrcBucket(module, slot, static_cast<unsigned>(text.c() - 1), text.e() != 1));
    case 3:
        if (text.a() < 1 || text.a() > 16)
            return false;
        source->srcType = SRC_TYPE_TEST_PATTERN;
        source->testPattern = static_cast<eTestPattern>(text.a());
        return true;
    case 4:
        if (text.a() < 0 || text.a() > 3)
            return false;
        source->srcType = SRC_TYPE_MATTE;
        source->matteSrc = static_cast<MatteColorSrc>(text.a());
        source->matteY = 0;
        source->matteCb = 0;
        source->matteCr = 0;
        return true;
    default:
        return false;
    }
}

} // namespace

void Frame::HandleStillSetValues(QString device, QString property, QVariant value) {
    FrameComm* link = MainBuilders();
    bool converts = false;

    if (property == QLatin1String(prop::STL_StoreName)) {
        if (link != nullptr && value.canConvert<QString>())
            link->SetStillStoreName(Low8(device), value.toString().toStdString().c_str());
    } else if (property == QLatin1String(prop::STL_RecallSrcs)) {
        const unsigned still = value.toUInt(&converts);
        if (link != nullptr && converts)
            link->SetStillBufferSource(Low8(device), static_cast<unsigned short>(still & 0xFFFFU));
    } else if (property == QLatin1String(prop::STL_Capture)) {
        if (link == nullptr)
            return;
        const std::string name = value.canConvert<QString>() ? value.toString().toStdString() : std::string();
        link->SetStillStoreCapture(Low8(device), name.empty() ? nullptr : name.c_str());
    } else if (property == QLatin1String(prop::STL_StoreDelete)) {
        // Only deleting one store names a still; delete all and erase all act whatever the value.
        const unsigned still = value.toUInt(&converts);
        if (link != nullptr && (converts || Low8(device) == 1 || Low8(device) == 2))
            link->SetStillStoreDelete(Low8(device), converts ? static_cast<int>(still & 0xFFU) : 0);
    } else if (property == QLatin1String(prop::STL_RecallMode)) {
        const int mode = value.toInt(&converts);
        if (link != nullptr && converts)
            link->SetStillBufferRecallMode(Low8(device), mode);
    } else if (property == QLatin1String(prop::STL_AutoAdvance)) {
        // A controller setting, kept in the system variables (saved with them); the frame is not involved.
        SystemVars* vars = GetSystemVars();
        if (vars != nullptr && value.canConvert<bool>())
            vars->SetStillsAutoAdvanceMode(value.toBool());
        SendToGUI(device, property, value);
    } else if (property == QLatin1String(prop::STL_CaptureSrc)) {
        if (link == nullptr)
            return;
        const CaptureSourceText text = ReadCaptureSource(value.toString());
        if (text.count < 2 || text.kind() < 0 || text.kind() > 4)
            return;
        sFrameInputStruct source;
        if (CaptureSourceFromText(text, &source))
            link->SetStillCaptureSource(source, false, true, true);
    }
}

int Frame::GetStillSourceName(int srcType, int xptInput, int testPattern, int matteSrc, int srcBucket,
                              std::string& label) {
    std::string text;
    BusTranslator* translator = GetBusTranslator();
    const auto bucket = static_cast<unsigned char>(srcBucket);
    switch (srcType) {
    case SRC_TYPE_XPT:
        if (translator != nullptr)
            translator->GetXPTLabel(static_cast<XPTInput>(xptInput), text);
        break;
    case SRC_TYPE_MATTE:
        if (translator != nullptr)
            BusTranslator::GetColorBGLabel(static_cast<unsigned char>(matteSrc), text);
        break;
    case SRC_TYPE_TEST_PATTERN:
        if (translator != nullptr)
            BusTranslator::GetTPLabel(static_cast<eTestPattern>(testPattern), text);
        break;
    case SRC_TYPE_BUCKET:
        // Every bucket is a card output or a bank's clean feed; 75 passes the index check but is no bucket.
        if (!IsSrcBucketIdxValid(srcBucket) || srcBucket >= kSrcBuckets)
            break;
        if (srcBucket >= 36 && srcBucket <= 38) {
            // The banks' clean feeds keep the labels of the crosspoints that carry them.
            static constexpr int kCleanFeedXPT[] = {17, 61, 41};
            BusTranslator::GetDefaultXPTLabel(MODULE_SYSTEM, static_cast<XPTInput>(kCleanFeedXPT[srcBucket - 36]),
                                              text);
        } else if (translator != nullptr && (IsAuxProgramBucket(bucket) || IsAuxPreviewBucket(bucket))) {
            ModuleType module = MODULE_NONE;
            SlotNumber slot = static_cast<SlotNumber>(0);
            unsigned output = 0;
            TranslateSrcBucketToModuleSlotOutIndex(bucket, &module, &slot, &output);
            if (module != MODULE_NONE && slot != 0)
                translator->GetAuxCardLabel(slot, module, static_cast<unsigned char>(output), text,
                                            IsAuxProgramBucket(bucket));
        }
        break;
    default:
        break;
    }
    label = text;
    return SYS_OK;
}

// Aux, multiviewer and output-converter operations of the frame root: the ones where one request becomes several
// frame commands, such as an aux cut that must also reach the other screens of a widescreen, or an output channel
// reset or copied as a memory recall.
#include "frame/Frame.h"

#include "foundation/CtrlBusElement.h"
#include "foundation/DataLabels.h"
#include "foundation/Debug.h"
#include "foundation/GuiControl.h"
#include "foundation/PropertyNames.h"
#include "foundation/SBCDataInterface.h"
#include "foundation/XPTTranslation.h"
#include "frame/SlotTranslation.h"
#include "link/ControllerGlobals.h"
#include "link/FrameComm.h"
#include "model/Src.h"
#include "model/SrcBuckets.h"
#include "model/UOChannel.h"

#include <QStringList>

#include <algorithm>
#include <string>
#include <vector>

namespace {
constexpr int kOutputConverterCards = 3;
constexpr int kOutputConverterChannels = 2;
// A program bucket's preview bucket is this much higher.
constexpr int kPreviewBucketOffset = 39;

// One aux-capable card output.
struct CardOutput {
    ModuleType module;
    int slot;
    int output;
    bool operator==(const CardOutput& other) const {
        return module == other.module && slot == other.slot && output == other.output;
    }
};

SlotNumber Slot(int slot) {
    return static_cast<SlotNumber>(slot);
}

bool IsOutputConverterChannel(int card, int channel) {
    return card >= 0 && card < kOutputConverterCards && channel >= 0 && channel < kOutputConverterChannels;
}

SrcSettings& BucketOf(BusFrameSettingsIF& settings, int bucket) {
    return settings.GetBucketsSettings().GetSrcBuckets().GetBucket(static_cast<unsigned char>(bucket));
}

bool IsLocked(BusFrameSettingsIF& settings, int bucket) {
    return BucketOf(settings, bucket).GetLocked();
}

// A missing bucket counts as locked: nothing may be switched that cannot be checked.
bool IsBucketLocked(BusFrameSettingsIF& settings, ModuleType module, int slot, int output, bool preview) {
    const int bucket =
        TranslateModuleSlotOutIndexToSrcBucket(module, Slot(slot), static_cast<unsigned>(output), preview);
    return bucket < 0 || IsLocked(settings, bucket);
}

// A cut swaps what an output's program and preview buckets show, so both must be free.
bool IsEitherBucketLocked(BusFrameSettingsIF& settings, ModuleType module, int slot, int output) {
    return IsBucketLocked(settings, module, slot, output, false) ||
           IsBucketLocked(settings, module, slot, output, true);
}

// The other screens of the widescreen that holds an output-converter channel, as the GUI's cache knows them; none
// when the channel is no screen, no widescreen uses it, the widescreen has that screen alone, or there is no GUI.
std::vector<CardOutput> OtherWidescreenScreens(int slot, int channel) {
    const eUOScreen screen = TranslateUOCardChannelToWideScreenChannelEnum(Slot(slot), channel);
    ISBCDataInterface* cache = GetDUZData();
    if (screen == UO_SCREEN_NONE || cache == nullptr || !cache->IsScreenInUse(screen))
        return {};
    const QStringList screens =
        cache->GetScreensAsCommaDelimitedString(cache->GetWidescreenUsingScreen(screen)).split(',', Qt::SkipEmptyParts);
    if (screens.size() <= 1)
        return {};
    std::vector<CardOutput> others;
    for (const QString& text : screens) {
        bool isNumber = false;
        const int other = text.trimmed().toInt(&isNumber);
        // A text that names no screen must not turn into screen 0.
        if (!isNumber || other == screen)
            continue;
        SlotNumber otherSlot = Slot(0);
        int otherChannel = -1;
        TranslateWideScreenChannelEnumToUOCardChannel(static_cast<eUOScreen>(other), otherSlot, otherChannel);
        if (otherSlot != 0)
            others.push_back({MODULE_UNIVERSAL_OUTPUT, otherSlot, otherChannel});
    }
    return others;
}

void TellGuiAuxCut(int value) {
    SendToGUI(QString(), QString(prop::AUX_OutTransCut), value);
}

// The program and preview bucket of an aux output, from the one it feeds; false when that is no aux bucket.
bool AuxBucketPair(int bucket, int* program, int* preview) {
    const auto number = static_cast<unsigned char>(bucket);
    if (bucket >= 0 && IsAuxProgramBucket(number)) {
        *program = bucket;
        *preview = bucket + kPreviewBucketOffset;
        return true;
    }
    if (bucket >= 0 && IsAuxPreviewBucket(number)) {
        *preview = bucket;
        *program = bucket - kPreviewBucketOffset;
        return true;
    }
    return false;
}

// The cut or auto transition of a list of 1-based aux outputs, in one document sent once. Each card output is
// switched at most once: two listed screens of one widescreen would otherwise switch each screen twice, which
// undoes the transition.
int SwitchAuxOutputs(Frame& frame, FrameComm* link, const QString& list, eDataLabel command, bool tellGui) {
    tag_eSysErrors status = SYS_OK;
    FrameXMLData document(static_cast<const char*>(nullptr), &status);
    const QStringList entries = list.split(',', Qt::SkipEmptyParts);
    BusTranslator* translator = GetBusTranslator();
    BusFrameSettingsIF* settings = frame.GetBusFrameSettings();
    if (entries.isEmpty() || translator == nullptr || link == nullptr || settings == nullptr) {
        if (tellGui)
            TellGuiAuxCut(0);
        return status;
    }

    std::vector<CardOutput> switched;
    const auto write = [&](const CardOutput& target) {
        if (std::find(switched.begin(), switched.end(), target) != switched.end())
            return;
        switched.push_back(target);
        link->SetAuxATRN_CUT(target.module, target.slot - kFirstOutputSlot, target.output, command, true, true,
                             &document);
    };
    for (const QString& entry : entries) {
        const int aux = entry.trimmed().toInt() - 1;
        if (!translator->IsAuxOutputAssigned(aux))
            continue;
        int bucket = -1;
        int program = -1;
        int preview = -1;
        CtrlAuxOutElement element;
        if (translator->GetSrcBucketSettingPointer(aux, settings, &bucket) == nullptr ||
            !AuxBucketPair(bucket, &program, &preview) || translator->GetAuxOutInfo(aux, &element) != SYS_OK ||
            IsLocked(*settings, program) || IsLocked(*settings, preview))
            continue;
        if (tellGui && switched.empty())
            TellGuiAuxCut(1);
        const CardOutput target{element.GetModuleType(), element.GetSlotNumber(), element.GetIndex()};
        write(target);
        if (target.module != MODULE_UNIVERSAL_OUTPUT)
            continue;
        for (const CardOutput& other : OtherWidescreenScreens(target.slot, target.output)) {
            if (!IsEitherBucketLocked(*settings, other.module, other.slot, other.output))
                write(other);
        }
    }

    // The send's status is the answer: a batch that ended empty (every output passed over) is refused by the link
    // and sends nothing.
    const int result = frame.SendXMLData(&document, true, FrameComm::kCommandPolls);
    if (tellGui)
        TellGuiAuxCut(0);
    return result;
}
} // namespace

int Frame::ProcessAuxCut(QString list) {
    return SwitchAuxOutputs(*this, MainBuilders(), list, DL_Cut, true);
}

int Frame::ProcessAuxTrans(QString list) {
    return SwitchAuxOutputs(*this, MainBuilders(), list, DL_AutoTrans, false);
}

int Frame::AddWSAuxScreensToATRN_CUT(int slot, int channel, eDataLabel command, FrameXMLData* document) {
    FrameComm* link = MainBuilders();
    if (link == nullptr)
        return SYS_OK;
    for (const CardOutput& other : OtherWidescreenScreens(slot, channel)) {
        // The other screens are switched with this one unless their own buckets are locked.
        if (IsEitherBucketLocked(m_Settings, other.module, other.slot, other.output))
            continue;
        link->SetAuxATRN_CUT(other.module, other.slot - kFirstOutputSlot, other.output, command, true, true, document);
    }
    return SYS_OK;
}

int Frame::AddWSAuxScreensToSRCBCKT(int slot, int channel, bool preview, const sFrameInputStruct& source, bool send,
                                    bool echo, FrameXMLData* document) {
    FrameComm* link = MainBuilders();
    if (link == nullptr)
        return SYS_OK;
    for (const CardOutput& other : OtherWidescreenScreens(slot, channel)) {
        const int bucket = TranslateModuleSlotOutIndexToSrcBucket(other.module, Slot(other.slot),
                                                                  static_cast<unsigned>(other.output), preview);
        if (bucket < 0 || IsLocked(m_Settings, bucket))
            continue;
        link->SetSourceBucket(bucket, source, send, echo, document);
    }
    return SYS_OK;
}

int Frame::SetAUXSource(int aux, const sFrameInputStruct& source, bool viaBucket, bool send, bool echo,
                        FrameXMLData* document) {
    BusTranslator* translator = GetBusTranslator();
    if (translator == nullptr)
        return SYS_OK;
    const SrcSettings* bucket = translator->GetSrcBucketSettingPointer(aux, &m_Settings, nullptr);
    if (bucket != nullptr && bucket->GetLocked())
        return SYS_OK;
    int result = SYS_OK;
    if (FrameComm* link = MainBuilders()) {
        result = link->SetAUXSource(aux, source, viaBucket, send, echo, document);
        if (result < 0)
            return result;
    }
    CtrlAuxOutElement element;
    if (translator->GetAuxOutInfo(aux, &element) == SYS_OK && element.GetModuleType() == MODULE_UNIVERSAL_OUTPUT)
        AddWSAuxScreensToSRCBCKT(element.GetSlotNumber(), element.GetIndex(), element.IsPVW(), source, send, echo,
                                 document);
    return result;
}

int Frame::SetSourceBucket(SrcSettings bucket) {
    return ViaFrameComm([&](FrameComm& link) { return link.SetSourceBucket(bucket, true, true, nullptr); });
}

void Frame::SetupMVRPIP(unsigned char pip, ModuleType module, SlotNumber slot, unsigned output, bool program,
                        FrameSettings* settings, FrameComm* link) {
    const int bucket = TranslateModuleSlotOutIndexToSrcBucket(module, slot, output, !program);
    SrcSettings source;
    if (TranslateModuleSlotOutToSrc(module, slot, static_cast<int>(output), &source, settings, program) <= 0) {
        SysPrint::Printf(LOG_ERROR, "Failed to translate MVR Source to Output Src\r\n");
        return;
    }
    if (link == nullptr)
        return;
    source.Init(0, DL_PIPSrc);
    ModuleType labelModule = MODULE_NONE;
    SlotNumber labelSlot = Slot(0);
    unsigned labelOutput = 0;
    TranslateSrcBucketToModuleSlotOutIndex(static_cast<unsigned char>(bucket), &labelModule, &labelSlot, &labelOutput);
    BusTranslator* translator = GetBusTranslator();
    if (translator != nullptr && labelModule != MODULE_NONE && labelSlot != 0) {
        std::string label;
        translator->GetAuxCardLabel(labelSlot, labelModule, static_cast<unsigned char>(labelOutput), label, program);
        link->SetMVR_UMDTextSetting(XML_TYPE_SETTINGS, pip, label.c_str(), static_cast<Mode>(0), nullptr);
    }
    link->SetMVR_PIPSrcSetting(XML_TYPE_SETTINGS, pip, source);
}

int Frame::SetUOCChanelToDefaults(int card, int channel) {
    if (!IsOutputConverterChannel(card, channel))
        return SYS_RANGE;
    std::unique_ptr<FrameSettings> defaults;
    {
        // The copy and the frame's format come from the live settings, which a status document may be changing.
        FrameCommGlobalLock lock;
        defaults = std::make_unique<FrameSettings>(m_Settings);
        defaults->UnSetAll();
        UOChannelSettings* target = defaults->GetUOCardSettings(static_cast<unsigned char>(card))
                                        ->GetUOChannelSettings(static_cast<unsigned char>(channel));
        target->Init(static_cast<unsigned char>(channel));
        ResetUOCNativeFormatSettings(m_Settings.GetVideoFormatSettings().FormatGetVertFreq(), target);
        target->SetAll(false);
    }
    RecallEMEMLocal(*defaults, true, false, nullptr);
    return SYS_OK;
}

int Frame::CopySettingsFromUOCChanelToUOCChannel(int sourceCard, int sourceChannel, int targetCard, int targetChannel) {
    if (!IsOutputConverterChannel(sourceCard, sourceChannel) || !IsOutputConverterChannel(targetCard, targetChannel))
        return SYS_RANGE;
    std::unique_ptr<FrameSettings> held;
    {
        // The copy and what is read into it come from the live settings, which a status document may be changing.
        FrameCommGlobalLock lock;
        held = std::make_unique<FrameSettings>(m_Settings);
        FrameSettings& copy = *held;
        copy.UnSetAll();
        const UOChannelSettings& from = *m_Settings.GetUOCardSettings(static_cast<unsigned char>(sourceCard))
                                             ->GetUOChannelSettings(static_cast<unsigned char>(sourceChannel));
        UOChannelSettings& to = *copy.GetUOCardSettings(static_cast<unsigned char>(targetCard))
                                     ->GetUOChannelSettings(static_cast<unsigned char>(targetChannel));
        to = from;
        to.SetInstance(static_cast<unsigned char>(targetChannel));
        to.SetAll(true);
        // The channel keeps feeding from its own buckets, which take over the source channel's selections below.
        to.GetSrcSettings()->UnSetAll();
        to.GetPvwSrcSettings()->UnSetAll();

        for (const bool preview : {false, true}) {
            const int fromBucket =
                TranslateModuleSlotOutIndexToSrcBucket(MODULE_UNIVERSAL_OUTPUT, Slot(sourceCard + kFirstOutputSlot),
                                                       static_cast<unsigned>(sourceChannel), preview);
            const int toBucket =
                TranslateModuleSlotOutIndexToSrcBucket(MODULE_UNIVERSAL_OUTPUT, Slot(targetCard + kFirstOutputSlot),
                                                       static_cast<unsigned>(targetChannel), preview);
            // A locked bucket keeps its selection.
            if (fromBucket < 0 || toBucket < 0 || IsLocked(m_Settings, toBucket))
                continue;
            SrcSettings& bucket = BucketOf(copy, toBucket);
            bucket = BucketOf(m_Settings, fromBucket);
            bucket.Init(static_cast<unsigned char>(toBucket), DL_Src);
            bucket.SetAll();
        }
    }
    RecallEMEMLocal(*held, true, false, nullptr);
    return SYS_OK;
}

#include "frame/DeviceParams.h"

#include "foundation/Debug.h"
#include "foundation/XPTTranslation.h"
#include "frame/Frame.h"
#include "frame/SlotTranslation.h"

#include <cstdio>
#include <memory>

namespace {

// A device text's numbers as the "%d" conversions read them: up to four, each written only when read.
struct DevParamsNumbers {
    int module = MODULE_NONE;
    int slot = 0;
    int index = -1;
    int connector = CONNECTOR_BNC;
    int count = 0;
};

DevParamsNumbers devParamsReadInput(const QString& device) {
    DevParamsNumbers numbers;
    const std::string text = device.toStdString();
    numbers.count =
        std::sscanf(text.c_str(), "%d %d %d %d", &numbers.module, &numbers.slot, &numbers.index, &numbers.connector);
    return numbers;
}

// Module, slot and input must all be read: a short text would address slot 0 or input -1 of whatever card. A missing
// connector stays BNC, as for ConvertDeviceToParams.
bool devParamsHoldsInput(const DevParamsNumbers& numbers, const char* function, const QString& device) {
    if (numbers.count >= 3)
        return true;
    ErrorPrintf("%s: device \"%s\" needs module, slot and input; refused", function, device.toStdString().c_str());
    return false;
}

// The device texts read an unknown connector as the HD15 record.
bool devParamsConnectorLabel(int connector, eDataLabel* label) {
    if (ConnectorLabel(connector, label))
        return true;
    *label = DL_HD15Conn;
    return false;
}

// Every field and child of a record, values and flags, while the target keeps its own instance number and label.
template <class Record> void devParamsCopyKeepingInstance(Record& target, const Record& source) {
    Record::ForEachField([&](const auto& f) { target.*(f.member) = source.*(f.member); });
    Record::ForEachChild([&](const auto& c) {
        for (std::size_t i = 0; i < c.count; ++i)
            c.At(target, i) = c.At(source, i);
    });
}

} // namespace

int ConvertDeviceToParams(const QString& device, ModuleType* module, int* slot, int* index,
                          tag_eConnectorType* connector) {
    const std::string text = device.toStdString();
    int type = MODULE_NONE;
    int connectorNumber = CONNECTOR_BNC;
    if (std::sscanf(text.c_str(), "%d %d %d %d", &type, slot, index, &connectorNumber) < 3)
        return SYS_BAD_OPTION;
    *module = static_cast<ModuleType>(type);
    *connector = static_cast<tag_eConnectorType>(connectorNumber);
    return SYS_OK;
}

int ConvertOutputDeviceToParams(const QString& device, ModuleType* module, int* slot, int* index) {
    const std::string text = device.toStdString();
    int type = MODULE_NONE;
    if (std::sscanf(text.c_str(), "%d %d %d", &type, slot, index) < 3)
        return SYS_BAD_OPTION;
    *module = static_cast<ModuleType>(type);
    return SYS_OK;
}

int ConvertDeviceToXPT(const QString& device, bool testConnector, int* crosspoint, bool* meCardSource,
                       eDataLabel* connectorLabel) {
    if (GetFrame() == nullptr) {
        ErrorPrintf("ConvertDeviceToXPT Frame=NULL");
        return SYS_MISSING_IF;
    }
    const DevParamsNumbers numbers = devParamsReadInput(device);
    if (!devParamsHoldsInput(numbers, "ConvertDeviceToXPT", device))
        return SYS_BAD_OPTION;
    if (!devParamsConnectorLabel(numbers.connector, connectorLabel)) {
        *crosspoint = -1;
        if (testConnector) {
            ErrorPrintf("ConvertDeviceToXPT Connector %d is not allowed", numbers.connector);
            return SYS_RANGE;
        }
    }
    *meCardSource = false;
    // A slot without inputs leaves -1; the caller sees that rather than a status.
    TranslateSlotToXPTInput(static_cast<SlotNumber>(numbers.slot), numbers.index,
                            static_cast<ModuleType>(numbers.module), crosspoint, meCardSource);
    return SYS_OK;
}

int ConvertDeviceToUICNumber(const QString& device, int* card, int* input, eDataLabel* connectorLabel) {
    const DevParamsNumbers numbers = devParamsReadInput(device);
    if (!devParamsHoldsInput(numbers, "ConvertDeviceToUICNumber", device))
        return SYS_BAD_OPTION;
    if (!devParamsConnectorLabel(numbers.connector, connectorLabel)) {
        ErrorPrintf("ConvertDeviceToUICNumber Connector %d is not allowed", numbers.connector);
        return SYS_RANGE;
    }
    *card = numbers.slot - GetUICSlotOffset() - 1;
    *input = numbers.index - 1;
    return SYS_OK;
}

int ConvertDeviceToUOCIndex(const QString& device, int* card, int* channel) {
    ModuleType module = MODULE_NONE;
    int slot = 0;
    int output = 0;
    // A short device would address whatever card and channel the caller's variables held: refuse it.
    if (const int status = ConvertDeviceToUOCParams(device, &module, &slot, &output); status != SYS_OK) {
        ErrorPrintf("ConvertDeviceToUOCIndex: device \"%s\" needs module, slot and output; refused",
                    device.toStdString().c_str());
        return status;
    }
    *card = slot - GetUOCSlotOffset();
    *channel = output - 1;
    return SYS_OK;
}

int ConvertDeviceToDVEIndex(const QString& device, int* card, int* channel, int* keyFrame) {
    ModuleType module = MODULE_NONE;
    int slot = 0;
    int dveChannel = 0;
    int dveKeyFrame = 1;
    if (const int status = ConvertDeviceToDVEParams(device, &module, &slot, &dveChannel, &dveKeyFrame);
        status != SYS_OK) {
        ErrorPrintf("ConvertDeviceToDVEIndex: device \"%s\" needs module, slot and channel; refused",
                    device.toStdString().c_str());
        return status;
    }
    *card = slot - GetDVESlotOffset();
    *channel = dveChannel - 1;
    *keyFrame = dveKeyFrame - 1;
    return SYS_OK;
}

void CopyDVESettings(int sourceCard, int sourceChannel, int targetCard, int targetChannel, FrameSettings* settings) {
    DVEChannelSettings* source = GetDVEChnlSettingPointer(static_cast<unsigned char>(sourceCard),
                                                          static_cast<unsigned char>(sourceChannel), settings);
    DVEChannelSettings* target = GetDVEChnlSettingPointer(static_cast<unsigned char>(targetCard),
                                                          static_cast<unsigned char>(targetChannel), settings);
    if (source == nullptr || target == nullptr)
        return;
    target->SetMotionThreshold(source->GetMotionThreshold());
    target->SetDeinterlacerType(source->GetDeinterlacerType());
    // The effect as a whole: its fields, both key frames with their sources, flags, labels and numbers.
    DVEEffectSettings* effect = target->GetDVEEffectSettings();
    *effect = *source->GetDVEEffectSettings();
    effect->SetAll();
    for (unsigned char keyFrame = 0; keyFrame < DVEEffectSettings::kKeyFrames; ++keyFrame)
        effect->GetKeyFrameSettings(keyFrame)->SetInstance(keyFrame);
}

int SyncME1ToME2Settings(FrameSettings* settings, FrameXMLData* document) {
    Frame* frame = GetFrame();
    if (settings == nullptr || frame == nullptr || document == nullptr)
        return SYS_MISSING_IF;
    // The settings are large; the change set lives on the heap.
    auto changes = std::make_unique<FrameSettings>(*settings);
    changes->UnSetAll();
    MECardSettings& meCard = changes->GetMECardSettings();
    FMESettings* me1 = meCard.GetFMESettings(0);
    FMESettings* me2 = meCard.GetFMESettings(1);

    MESettings* me2Transition = me2->GetMESettings();
    devParamsCopyKeepingInstance(*me2Transition, *me1->GetMESettings());
    me2Transition->SetAll();

    for (int key = 0; key < kFMEKeys; ++key) {
        KeySettings* me2Key = me2->GetKeySettings(key);
        me2Key->SetKeySettings(me1->GetKeySettings(key));
        me2Key->SetAll();
        // M/E 2's keyers keep their own sources: they go out unflagged.
        me2Key->GetAlphaSrcSettings()->UnSetAll();
        me2Key->GetFillSrcSettings()->UnSetAll();
    }
    return frame->RecallEMEMLocal(*changes, true, true, document);
}

int ConvertDeviceToTallyIndex(const QString& device, int* bit) {
    // The M/E card's outputs that carry a tally bit, by output number; -1 for the others.
    static constexpr int kMEOutputBits[] = {0, 3, -1, 1, 4, -1, 2, 5};
    int slot = 0;
    int output = 0;
    if (std::sscanf(device.toStdString().c_str(), "%d %d", &slot, &output) != 2) {
        ErrorPrintf("ConvertDeviceToTallyIndex(): unable to sscanf input data");
        return SYS_RANGE;
    }
    if (slot == 0) {
        *bit = output + 5;
        return SYS_OK;
    }
    if (slot != 8) {
        ErrorPrintf("ConvertDeviceToTallyIndex: Slot number not handled yet:");
        return SYS_RANGE;
    }
    const int meBit = output >= 0 && output < 8 ? kMEOutputBits[output] : -1;
    if (meBit < 0) {
        ErrorPrintf("ConvertDeviceToTallyIndex: Slot 8, Out %d NOT HANDLED", output);
        return SYS_RANGE;
    }
    *bit = meBit;
    return SYS_OK;
}

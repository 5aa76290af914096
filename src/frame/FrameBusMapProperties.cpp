// The button-mapping and clean-feed pages' properties: a source put on a bus button of the controller's bus map
// (kept by the bus translator in its file, not sent to the frame), the clean-feed source on the assignment button,
// and what each clean-feed output carries (a frame setting).
#include "foundation/CtrlBusElement.h"
#include "foundation/Debug.h"
#include "foundation/PropertyNames.h"
#include "frame/DeviceParams.h"
#include "frame/Frame.h"
#include "link/FrameComm.h"

#include <QStringList>

#include <algorithm>
#include <iterator>
#include <string>

namespace {

struct BusMapRequest {
    Frame& frame;
    FrameSettings& settings;
    FrameComm* link; // the main link's command builders; null without a link
    const QString& device;
    const QString& property;
    const QVariant& value;
};
using BusMapPropertyHandler = void (*)(const BusMapRequest&);

void MapInputButton(const BusMapRequest& r);
void MapTestPatternButton(const BusMapRequest& r);
void MapColorBGButton(const BusMapRequest& r);
void MapMEReturnButton(const BusMapRequest& r);
void AssignCleanFeedSource(const BusMapRequest& r);
void SelectCleanFeedOutput(const BusMapRequest& r);

// Which of a side's two maps a member stores into.
enum class BusMapKind { Input, LinearKeyFill };

// The members of "Assign", tested in this order, and the two clean-feed names.
constexpr struct {
    const char* property;
    BusMapPropertyHandler handler;
    BusMapKind map;
} kBusMapProperties[] = {
    {prop::AssignIBusMap, MapInputButton, BusMapKind::Input},
    {prop::AssignILBusMap, MapInputButton, BusMapKind::LinearKeyFill},
    {prop::AssignTPBusMap, MapTestPatternButton, BusMapKind::Input},
    {prop::AssignLTPBusMap, MapTestPatternButton, BusMapKind::LinearKeyFill},
    {prop::AssignCBGBusMap, MapColorBGButton, BusMapKind::Input},
    {prop::AssignLCBGBusMap, MapColorBGButton, BusMapKind::LinearKeyFill},
    {prop::AssignIMEReturnBusMap, MapMEReturnButton, BusMapKind::Input},
    {prop::AssignLMEReturnBusMap, MapMEReturnButton, BusMapKind::LinearKeyFill},
    {prop::CLN_AssignProperty, AssignCleanFeedSource, BusMapKind::Input},
    {prop::CLN_OutputProperty, SelectCleanFeedOutput, BusMapKind::Input},
};

// The crosspoint inputs that carry a clean feed: the program's, M/E 2's two and M/E 1's two.
constexpr int kCleanFeedInputs[] = {17, 41, 45, 61, 69};

constexpr int kFirstTestPattern = 1;
constexpr int kLastTestPattern = 16;
constexpr int kCleanFeedProgram = 2;

BusMapKind BusMapOf(const QString& property) {
    for (const auto& row : kBusMapProperties)
        if (property == QLatin1String(row.property))
            return row.map;
    return BusMapKind::Input;
}

// "button,side" with empty parts dropped: the bus button and the table (not 0 the left-hand one). Anything but two
// parts, or button -1, names no button.
struct BusMapButton {
    int button = -1;
    int side = 0;
    bool Valid() const { return button != -1; }
};
BusMapButton ReadBusMapButton(const QVariant& value) {
    const QStringList parts = value.toString().split(QLatin1Char(','), Qt::SkipEmptyParts);
    BusMapButton target;
    if (parts.size() == 2) {
        target.button = parts[0].toInt();
        target.side = parts[1].toInt();
    }
    return target;
}

void StoreOnBusMapButton(BusTranslator& translator, BusMapKind map, const BusMapButton& target, bool left,
                         const CtrlBusElement& record) {
    if (map == BusMapKind::Input)
        translator.SetInputInfo(target.button, record, true, left);
    else
        translator.SetLinearKeyFillInputInfo(target.button, record, true, left);
}

void MapInputButton(const BusMapRequest& r) {
    BusTranslator* translator = GetBusTranslator();
    const BusMapButton target = ReadBusMapButton(r.value);
    ModuleType module = MODULE_NONE;
    int slot = 0;
    int index = 0;
    tag_eConnectorType connector = CONNECTOR_BNC;
    ConvertDeviceToParams(r.device, &module, &slot, &index, &connector);
    int crosspoint = -1;
    bool meCardSource = false;
    eDataLabel connectorLabel = DL_SDIConn;
    if (ConvertDeviceToXPT(r.device, true, &crosspoint, &meCardSource, &connectorLabel) != SYS_OK || crosspoint < 0 ||
        !target.Valid() || translator == nullptr)
        return;
    std::string label;
    translator->GetXPTLabel(static_cast<XPTInput>(crosspoint), label);
    CtrlBusElement record;
    record.InitToXPTInput(label, static_cast<XPTInput>(crosspoint), module);
    StoreOnBusMapButton(*translator, BusMapOf(r.property), target, target.side != 0, record);
}

void MapTestPatternButton(const BusMapRequest& r) {
    BusTranslator* translator = GetBusTranslator();
    const BusMapButton target = ReadBusMapButton(r.value);
    const int pattern = r.device.toInt();
    if (pattern < kFirstTestPattern || pattern > kLastTestPattern || !target.Valid() || translator == nullptr)
        return;
    std::string label;
    BusTranslator::GetTPLabel(static_cast<eTestPattern>(pattern), label);
    CtrlBusElement record;
    record.InitToTestPattern(label, static_cast<eTestPattern>(pattern));
    StoreOnBusMapButton(*translator, BusMapOf(r.property), target, target.side != 0, record);
}

// Only the low byte of the side counts for colour backgrounds and M/E returns.
bool BusMapLeftOfLowByte(int side) {
    return (side & 0xFF) != 0;
}

void MapColorBGButton(const BusMapRequest& r) {
    BusTranslator* translator = GetBusTranslator();
    const BusMapButton target = ReadBusMapButton(r.value);
    if (!target.Valid() || translator == nullptr)
        return;
    const int background = r.device.toInt();
    std::string label;
    BusTranslator::GetColorBGLabel(static_cast<unsigned char>(background - 1), label);
    CtrlBusElement record;
    record.InitToMatte(label, static_cast<MatteColorSrc>(background), 0, 0, 0);
    StoreOnBusMapButton(*translator, BusMapOf(r.property), target, BusMapLeftOfLowByte(target.side), record);
}

void MapMEReturnButton(const BusMapRequest& r) {
    BusTranslator* translator = GetBusTranslator();
    const BusMapButton target = ReadBusMapButton(r.value);
    if (!target.Valid() || translator == nullptr)
        return;
    const auto crosspoint = static_cast<XPTInput>(r.device.toInt());
    std::string label;
    translator->GetXPTLabel(crosspoint, label);
    if (label.empty()) {
        ErrorPrintf("%s return empty label", r.property.toStdString().c_str());
        return;
    }
    CtrlBusElement record;
    record.InitToXPTInput(label, crosspoint, MODULE_ME);
    StoreOnBusMapButton(*translator, BusMapOf(r.property), target, BusMapLeftOfLowByte(target.side), record);
}

void AssignCleanFeedSource(const BusMapRequest& r) {
    const int input = r.value.toInt();
    if (std::find(std::begin(kCleanFeedInputs), std::end(kCleanFeedInputs), input) == std::end(kCleanFeedInputs))
        return;
    BusTranslator* translator = GetBusTranslator();
    if (translator == nullptr)
        return;
    CtrlBusElement record;
    record.InitToXPTInput(std::string(), static_cast<XPTInput>(input), MODULE_ME);
    translator->SetInputInfo(BusTranslator::kAssignButton, record, true, true);
}

// Device 0 M/E 1, 1 M/E 2, 2 the program; locked M/Es take the selection together, in one message.
void SelectCleanFeedOutput(const BusMapRequest& r) {
    const int bank = r.device.toInt();
    const auto output = static_cast<eCLNOut>(r.value.toUInt());
    if (bank < 0 || bank > kCleanFeedProgram)
        return;
    if (bank == kCleanFeedProgram) {
        r.frame.SetMECleanFeedOutput(HALF_MIXER_PANEL, 0, output);
        return;
    }
    if (r.settings.GetMELockMode() != MODE_ON) {
        r.frame.SetMECleanFeedOutput(MIXER_PANEL, bank, output);
        return;
    }
    if (r.link != nullptr)
        r.link->StartNewXML();
    r.frame.SetMECleanFeedOutput(MIXER_PANEL, 0, output);
    r.frame.SetMECleanFeedOutput(MIXER_PANEL, 1, output);
    if (r.link != nullptr)
        r.link->StopNewXML();
}

} // namespace

void Frame::HandleBusMapPropertySetValues(QString device, QString property, QVariant value) {
    for (const auto& row : kBusMapProperties) {
        if (property == QLatin1String(row.property)) {
            row.handler(BusMapRequest{*this, m_Settings, MainBuilders(), device, property, value});
            return;
        }
    }
}

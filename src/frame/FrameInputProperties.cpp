// The input set-up pages' properties: an input's colour correction, its active connector, the input converter's
// format, sampling, processing, error reporting and windows, the timing of a universal input's format, the enables of
// the two external key inputs, and clearing inputs from the bus map. Each names its input by an input device
// ("module slot input connector"); a device that does not parse makes the property do nothing.
#include "foundation/CtrlBusElement.h"
#include "foundation/GuiControl.h"
#include "foundation/PropertyNames.h"
#include "foundation/SystemVars.h"
#include "frame/DeviceParams.h"
#include "frame/Frame.h"
#include "frame/FramePanelIF.h"
#include "frame/SlotTranslation.h"
#include "link/ControllerGlobals.h"
#include "link/FrameComm.h"
#include "model/UICard.h"
#include "model/VideoFormat.h"

#include <QStringList>

#include <optional>

namespace {

// An input device read with ConvertDeviceToParams.
struct InputDeviceNumbers {
    ModuleType module = MODULE_NONE;
    int slot = 0;
    int input = 0;
    tag_eConnectorType connector = CONNECTOR_BNC;
};
std::optional<InputDeviceNumbers> ReadInputParams(const QString& device) {
    InputDeviceNumbers read;
    if (ConvertDeviceToParams(device, &read.module, &read.slot, &read.input, &read.connector) != SYS_OK)
        return std::nullopt;
    return read;
}

// A universal input's card and channel index and its connector's element, from ConvertDeviceToUICNumber.
struct UICInputNumbers {
    int card = 0;
    int channel = 0;
    eDataLabel connector = DL_SDIConn;
};
std::optional<UICInputNumbers> ReadUICInput(const QString& device) {
    UICInputNumbers read;
    if (ConvertDeviceToUICNumber(device, &read.card, &read.channel, &read.connector) != SYS_OK)
        return std::nullopt;
    return read;
}

// The rows that write no element of their own.
constexpr auto kNoInputElement = static_cast<eDataLabel>(-1);

struct InputPropertyRequest {
    Frame& frame;
    FrameSettings& settings;
    FrameComm* link;
    const QString& device;
    const QString& property;
    const QVariant& value;
};
using InputPropertyHandler = void (*)(const InputPropertyRequest&);

void SetInputVideoColor(const InputPropertyRequest& r);
void SetInputGamma(const InputPropertyRequest& r);
void SetActiveConnector(const InputPropertyRequest& r);
void SetInputFormat(const InputPropertyRequest& r);
void SetInputEDIDFormat(const InputPropertyRequest& r);
void SetInputUICCommand(const InputPropertyRequest& r);
void SetInputUICSetting(const InputPropertyRequest& r);
void SetUniversalInputValue(const InputPropertyRequest& r);
void SetInputErrorReporting(const InputPropertyRequest& r);
void SetNICWindow(const InputPropertyRequest& r);
void SetUICWindow(const InputPropertyRequest& r);
void SetExternalKeyEnable(const InputPropertyRequest& r);
void ClearInputFromBusMap(const InputPropertyRequest& r);
void ClearBusButton(const InputPropertyRequest& r);
void EditInputTiming(const InputPropertyRequest& r);

// The members of "INV_", "INC_" and "INT_" and the names of their own rows; the frame element each writes, where
// it writes one of its own. Any other name of those prefixes does nothing.
constexpr struct {
    const char* property;
    InputPropertyHandler handler;
    eDataLabel element;
} kInputProperties[] = {
    {prop::INV_Colorspace, SetInputVideoColor, DL_ColorSpace},
    {prop::INV_Brightness, SetInputVideoColor, DL_Bright},
    {prop::INV_Contrast, SetInputVideoColor, DL_Contr},
    {prop::INV_RedBrightness, SetInputVideoColor, DL_BrightR},
    {prop::INV_GreenBrightness, SetInputVideoColor, DL_BrightG},
    {prop::INV_BlueBrightness, SetInputVideoColor, DL_BrightB},
    {prop::INV_RedContrast, SetInputVideoColor, DL_ContrR},
    {prop::INV_GreenContrast, SetInputVideoColor, DL_ContrG},
    {prop::INV_BlueContrast, SetInputVideoColor, DL_ContrB},
    {prop::INV_Hue, SetInputVideoColor, DL_Hue_279},
    {prop::INV_Saturation, SetInputVideoColor, DL_Sat_278},
    {prop::INV_Gamma, SetInputGamma, DL_Gamma},
    {prop::ING_ActiveConn, SetActiveConnector, DL_ActiveConn},
    {prop::INC_Format, SetInputFormat, DL_VideoFormat},
    {prop::INC_EDIDFormat, SetInputEDIDFormat, DL_Name_247},
    {prop::INC_One2OneSampling, SetInputUICCommand, DL_SampleMode},
    {prop::INC_SamplingPhase, SetInputUICSetting, DL_SamplePhs},
    {prop::INC_AutoAcq, SetUniversalInputValue, DL_AutoAcq},
    {prop::INC_Sharpness, SetUniversalInputValue, DL_Sharp},
    {prop::INC_PulldownComp, SetUniversalInputValue, DL_PullDown},
    {prop::INC_MotionThreshold, SetUniversalInputValue, DL_Motion},
    {prop::INC_FLicker, SetUniversalInputValue, DL_Flick},
    {prop::INC_DeInterlace, SetUniversalInputValue, DL_DIntclr},
    {prop::INC_ErrorReporting, SetInputErrorReporting, DL_ErrRprt},
    {prop::INC_NIC_Window, SetNICWindow, DL_Crop},
    {prop::INC_UIC_Window, SetUICWindow, DL_PIP},
    {prop::DSK_EnableProperty, SetExternalKeyEnable, kNoInputElement},
    {prop::BusClearAllIMap, ClearInputFromBusMap, kNoInputElement},
    {prop::BusClearIMap, ClearBusButton, kNoInputElement},
    {prop::BusClearILMap, ClearBusButton, kNoInputElement},
    {prop::INT_InputHPos, EditInputTiming, kNoInputElement},
    {prop::INT_InputHActive, EditInputTiming, kNoInputElement},
    {prop::INT_InputHTotal, EditInputTiming, kNoInputElement},
    {prop::INT_InputVPos, EditInputTiming, kNoInputElement},
    {prop::INT_InputVActive, EditInputTiming, kNoInputElement},
};

// The timing edits: each sets one value of a copy of the input's format; the signed ones take the value as it is,
// the others its low 16 bits.
using TimingSetter = int (*)(VideoFormatContainer&, int);
constexpr struct {
    const char* property;
    TimingSetter set;
} kInputTimings[] = {
    {prop::INT_InputHPos, [](VideoFormatContainer& f, int v) { return f.FormatSetHorPositionPixels(v); }},
    {prop::INT_InputHActive,
     [](VideoFormatContainer& f, int v) { return f.FormatSetHorActivePixels(static_cast<unsigned short>(v)); }},
    {prop::INT_InputHTotal,
     [](VideoFormatContainer& f, int v) { return f.FormatSetHorTotalPixels(static_cast<unsigned short>(v)); }},
    {prop::INT_InputVPos, [](VideoFormatContainer& f, int v) { return f.FormatSetVertPositionLines(v); }},
    {prop::INT_InputVActive,
     [](VideoFormatContainer& f, int v) { return f.FormatSetVertActiveLines(static_cast<unsigned short>(v)); }},
};

constexpr int kNICWindowFields = 4;
constexpr int kUICWindowFields = 18;
constexpr int kCutInput = 1;
constexpr int kFillInput = 2;

eDataLabel InputElementOf(const QString& property) {
    for (const auto& row : kInputProperties)
        if (property == QLatin1String(row.property))
            return row.element;
    return kNoInputElement;
}

void SetInputVideoColor(const InputPropertyRequest& r) {
    const std::optional<InputDeviceNumbers> in = ReadInputParams(r.device);
    if (in && r.link != nullptr)
        r.link->SetInputVideoColor(InputElementOf(r.property), in->module, in->slot, in->input, in->connector,
                                   r.value.toInt());
}

void SetInputGamma(const InputPropertyRequest& r) {
    const std::optional<InputDeviceNumbers> in = ReadInputParams(r.device);
    if (in && r.link != nullptr)
        r.link->SetVideoGamma(DL_Gamma, in->module, in->slot, in->input, in->connector, r.value.toDouble());
}

void SetActiveConnector(const InputPropertyRequest& r) {
    const std::optional<InputDeviceNumbers> in = ReadInputParams(r.device);
    if (!in || r.link == nullptr)
        return;
    r.link->SetActiveConnector(in->module, in->slot, in->input, r.value.toInt());
    if (PanelHubIF* hub = GetPanelHub())
        hub->UpdateInputLCDColor();
}

// A standard format's record; none when the name is no standard format.
std::optional<VideoFormatSettings> StandardInputFormat(const QVariant& value) {
    tag_eSysErrors status = SYS_OK;
    VideoFormatSettings format(value.toString().toStdString().c_str(), &status);
    if (status != SYS_OK)
        return std::nullopt;
    return format;
}

void SetInputFormat(const InputPropertyRequest& r) {
    if (!ReadInputParams(r.device) || r.link == nullptr)
        return;
    std::optional<VideoFormatSettings> format = StandardInputFormat(r.value);
    if (!format)
        return;
    const std::optional<UICInputNumbers> uic = ReadUICInput(r.device);
    if (uic)
        r.link->SetUICFormat(uic->card, uic->channel, uic->connector, *format, true);
}

// The name goes to the frame as the input's EDID; the format record only checks it.
void SetInputEDIDFormat(const InputPropertyRequest& r) {
    const std::optional<InputDeviceNumbers> in = ReadInputParams(r.device);
    if (!in || r.link == nullptr || !StandardInputFormat(r.value))
        return;
    r.link->SetUICSettingString(XML_TYPE_SETTINGS, DL_Name_247, in->module, in->slot, in->input, in->connector,
                                r.value.toString().toStdString().c_str());
}

void SetInputUICValue(const InputPropertyRequest& r, eXMLDataType type) {
    const std::optional<InputDeviceNumbers> in = ReadInputParams(r.device);
    if (in && r.link != nullptr)
        r.link->SetUICSettingINT32(type, InputElementOf(r.property), in->module, in->slot, in->input, in->connector,
                                   r.value.toInt());
}

// One-to-one sampling is an action of the frame, so it goes as a command.
void SetInputUICCommand(const InputPropertyRequest& r) {
    SetInputUICValue(r, XML_TYPE_COMMAND);
}

void SetInputUICSetting(const InputPropertyRequest& r) {
    SetInputUICValue(r, XML_TYPE_SETTINGS);
}

void SetUniversalInputValue(const InputPropertyRequest& r) {
    const std::optional<UICInputNumbers> uic = ReadUICInput(r.device);
    if (uic && r.link != nullptr)
        r.link->SetUniversalInputSetting(InputElementOf(r.property), uic->card, uic->channel, uic->connector,
                                         static_cast<short>(r.value.toInt()));
}

// Only the input cards report errors.
void SetInputErrorReporting(const InputPropertyRequest& r) {
    const std::optional<InputDeviceNumbers> in = ReadInputParams(r.device);
    int crosspoint = -1;
    bool dsk = false;
    eDataLabel connector = DL_SDIConn;
    if (!in || ConvertDeviceToXPT(r.device, true, &crosspoint, &dsk, &connector) != SYS_OK || crosspoint < 0 ||
        GetSystemVars() == nullptr || r.link == nullptr)
        return;
    if (in->module == MODULE_NATIVE_INPUT || in->module == MODULE_UNIVERSAL_INPUT)
        r.link->SetInputSettingINT32(XML_TYPE_SETTINGS, DL_ErrRprt, static_cast<XPTInput>(crosspoint),
                                     r.value.toBool() ? 1 : 0, true);
}

void SetNICWindow(const InputPropertyRequest& r) {
    const std::optional<InputDeviceNumbers> in = ReadInputParams(r.device);
    const QStringList fields = r.value.toString().split(QLatin1Char(','));
    if (!in || r.link == nullptr || fields.size() < kNICWindowFields)
        return;
    r.link->UpdateNICMask(in->module, in->slot, in->input, in->connector, fields[0].toInt(), fields[1].toInt(),
                          fields[2].toInt(), fields[3].toInt());
}

FrameComm::DVEWindow InputWindowFields(const QStringList& fields, int first) {
    FrameComm::DVEWindow window;
    window.hPos = fields[first].toInt();
    window.vPos = fields[first + 1].toInt();
    window.hSize = fields[first + 2].toInt();
    window.vSize = fields[first + 3].toInt();
    return window;
}

// Output window, input window, uncropped output window, the four masks, the aspect ratio and the custom ratio.
void SetUICWindow(const InputPropertyRequest& r) {
    const std::optional<InputDeviceNumbers> in = ReadInputParams(r.device);
    const QStringList f = r.value.toString().split(QLatin1Char(','));
    if (!in || r.link == nullptr || f.size() < kUICWindowFields)
        return;
    r.link->UpdateUICMask(in->module, in->slot, in->input, in->connector, InputWindowFields(f, 0),
                          InputWindowFields(f, 4), InputWindowFields(f, 8), f[12].toDouble(), f[13].toDouble(),
                          f[14].toDouble(), f[15].toDouble(), f[16].toInt(), f[17].toDouble());
}

// The controller keeps these enables itself (saved with the system variables), so the GUI is told of the change.
void SetExternalKeyEnable(const InputPropertyRequest& r) {
    SystemVars* vars = GetSystemVars();
    const std::optional<InputDeviceNumbers> in = ReadInputParams(r.device);
    if (!in || vars == nullptr)
        return;
    const bool on = r.value.toInt() != 0;
    if (in->input == kCutInput)
        vars->SetDSKCutMode(on);
    else if (in->input == kFillInput)
        vars->SetDSKFillMode(on);
    else
        return;
    SendToGUI(r.device, r.property, r.value);
}

void ClearInputFromBusMap(const InputPropertyRequest& r) {
    BusTranslator* translator = GetBusTranslator();
    int crosspoint = -1;
    bool dsk = false;
    eDataLabel connector = DL_SDIConn;
    if (translator == nullptr || ConvertDeviceToXPT(r.device, true, &crosspoint, &dsk, &connector) != SYS_OK ||
        crosspoint < 0)
        return;
    translator->ClearXPTMapping(static_cast<XPTInput>(crosspoint));
}

// The device is the bus button; the value 1 names the left-hand table.
void ClearBusButton(const InputPropertyRequest& r) {
    BusTranslator* translator = GetBusTranslator();
    if (translator == nullptr)
        return;
    const int button = r.device.toInt();
    const bool left = r.value.toInt() == 1;
    CtrlBusElement unassigned;
    unassigned.InitToUnassigned();
    if (r.property == QLatin1String(prop::BusClearIMap))
        translator->SetInputInfo(button, unassigned, true, left);
    else
        translator->SetLinearKeyFillInputInfo(button, unassigned, true, left);
}

// The format the model holds for the connector's input; none for a card, channel or connector it has not.
std::optional<VideoFormatSettings> CurrentInputFormat(FrameSettings& settings, int card, int channel,
                                                      tag_eConnectorType connector) {
    if (card < 0 || channel < 0)
        return std::nullopt;
    UICardSettings* cardSettings = settings.GetUICardSettings(static_cast<unsigned char>(card));
    UIChannelSettings* channelSettings =
        cardSettings == nullptr ? nullptr : cardSettings->GetUIChannelSettings(static_cast<unsigned char>(channel));
    if (channelSettings == nullptr)
        return std::nullopt;
    // A status message applied halfway would give a format of two states.
    FrameCommGlobalLock lock;
    switch (connector) {
    case CONNECTOR_BNC:
        return *channelSettings->GetSDIInputSettings().GetUniversalInputSettings()->GetVideoFormatSettings();
    case CONNECTOR_HD15:
        return *channelSettings->GetHD15InputSettings().GetUniversalInputSettings()->GetVideoFormatSettings();
    case CONNECTOR_DVI:
        return *channelSettings->GetDVIInputSettings().GetUniversalInputSettings()->GetVideoFormatSettings();
    default:
        return std::nullopt;
    }
}

// Each edit starts from the format the model holds now and sends the whole edited format, without a reset.
void EditInputTiming(const InputPropertyRequest& r) {
    const std::optional<InputDeviceNumbers> in = ReadInputParams(r.device);
    if (!in || r.link == nullptr || in->module != MODULE_UNIVERSAL_INPUT)
        return;
    const int card = (in->slot - 1) - GetUICSlotOffset();
    const int channel = in->input - 1;
    const std::optional<VideoFormatSettings> current = CurrentInputFormat(r.settings, card, channel, in->connector);
    if (!current)
        return;
    tag_eSysErrors status = SYS_OK;
    VideoFormatContainer edited(*current, &status);
    if (status != SYS_OK)
        return;
    for (const auto& row : kInputTimings) {
        if (r.property != QLatin1String(row.property))
            continue;
        if (row.set(edited, r.value.toInt()) < 0)
            return;
        const std::optional<UICInputNumbers> uic = ReadUICInput(r.device);
        if (!uic)
            return;
        VideoFormatSettings format = edited.FormatGetSettings();
        r.link->SetUICFormat(uic->card, uic->channel, uic->connector, format, false);
        return;
    }
}

} // namespace

void Frame::HandleInputPropertySetValues(QString device, QString property, QVariant value) {
    FrameComm* link = MainBuilders();
    for (const auto& row : kInputProperties) {
        if (property == QLatin1String(row.property)) {
            row.handler(InputPropertyRequest{*this, m_Settings, link, device, property, value});
            return;
        }
    }
}

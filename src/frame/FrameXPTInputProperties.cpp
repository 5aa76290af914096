// The input set-up, button-mapping, colour-background and system pages' properties that act on one crosspoint input
// (its bus label, freeze and frame-sync behaviour, mapping it to a bus button), an input's stored configuration on
// the frame, the colour of a colour-background bucket, and saving everything the controller stores.
#include "foundation/Debug.h"
#include "foundation/GuiControl.h"
#include "foundation/PropertyNames.h"
#include "foundation/TextEncoding.h"
#include "frame/DeviceParams.h"
#include "frame/Frame.h"
#include "frame/PropertyText.h"
#include "link/FrameComm.h"

#include <cstdio>
#include <string>

namespace {

// One crosspoint input as an input device names it.
struct XPTInputRequest {
    Frame& frame;
    XPTInput input;
    bool dsk;
    ModuleType module;
    const QVariant& value;
};
using XPTInputHandler = void (*)(const XPTInputRequest&);

struct XPTPlainRequest {
    Frame& frame;
    FrameComm* link; // the main link's command builders; null without a link
    const QString& device;
    const QString& property;
    const QVariant& value;
};
using XPTPlainHandler = void (*)(const XPTPlainRequest&);

void SetXPTInputLabel(const XPTInputRequest& r);
void SetXPTFreezeMode(const XPTInputRequest& r);
void SetXPTFreezeType(const XPTInputRequest& r);
void SetXPTFrameSyncMode(const XPTInputRequest& r);
void SetXPTHwFrameSyncMode(const XPTInputRequest& r);
void RefreshXPTSync(const XPTInputRequest& r);
void StartXPTMapButton(const XPTInputRequest& r);
void CancelXPTMapButton(const XPTPlainRequest& r);
void SaveRestoreInput(const XPTPlainRequest& r);
void SetColorBucket(const XPTPlainRequest& r);
void SaveSystemState(const XPTPlainRequest& r);

// The names that act on the crosspoint input of their input device.
constexpr struct {
    const char* property;
    XPTInputHandler handler;
} kXPTInputProperties[] = {
    {prop::Name, SetXPTInputLabel},
    {prop::ING_FreezeMode, SetXPTFreezeMode},
    {prop::ING_FreezeType, SetXPTFreezeType},
    {prop::ING_FrameSyncMode, SetXPTFrameSyncMode},
    {prop::ING_HwFrameSyncMode, SetXPTHwFrameSyncMode},
    {prop::ING_RefreshSyncMode, RefreshXPTSync},
    {prop::MapButton, StartXPTMapButton},
};

// The names that read their device in their own way.
constexpr struct {
    const char* property;
    XPTPlainHandler handler;
} kXPTPlainProperties[] = {
    {prop::ColorBucket, SetColorBucket},
    {prop::SystemState, SaveSystemState},
    {prop::CancelMapButton, CancelXPTMapButton},
    {prop::InSaveRestore, SaveRestoreInput},
};

constexpr qsizetype kBusLabelLength = 8;

// At most the first 8 characters. A label is kept in 8-bit characters (the panel's displays and the remote panels
// show no others), so a text holding one beyond them names nothing rather than being stored changed; the Input Setup
// keyboard does not let one in.
void SetXPTInputLabel(const XPTInputRequest& r) {
    BusTranslator* translator = GetBusTranslator();
    const QString label = r.value.toString().left(kBusLabelLength);
    if (translator == nullptr || !FitsIn8Bits(label))
        return;
    translator->SetXPTLabel(r.input, label.toStdString(), true);
}

void SetXPTFreezeMode(const XPTInputRequest& r) {
    r.frame.SetFreezeSource(r.input, r.value.toInt() != 0, r.dsk);
}

void SetXPTFreezeType(const XPTInputRequest& r) {
    r.frame.SetFreezeType(r.input, static_cast<eFreezeType>(r.value.toInt()), r.dsk);
}

void SetXPTFrameSyncMode(const XPTInputRequest& r) {
    if (r.dsk)
        r.frame.SetDSKInputSetting(DL_FrameSyncMode, r.input, r.value.toInt());
    else
        r.frame.SetInputSetting(DL_FrameSyncMode, r.input, r.value.toInt());
}

// The hardware frame sync is an ordinary input setting, downstream-key inputs included.
void SetXPTHwFrameSyncMode(const XPTInputRequest& r) {
    r.frame.SetInputSetting(DL_HWFrmSyncMd, r.input, r.value.toInt());
}

void RefreshXPTSync(const XPTInputRequest& r) {
    r.frame.SetRefreshSync(r.input, r.dsk);
}

void StartXPTMapButton(const XPTInputRequest& r) {
    r.frame.SetHMEMapMode(r.input, r.module, true);
}

void CancelXPTMapButton(const XPTPlainRequest& r) {
    r.frame.SetHMEMapMode(static_cast<XPTInput>(0), MODULE_NONE, false);
}

void SaveRestoreInput(const XPTPlainRequest& r) {
    ModuleType module = MODULE_NONE;
    int slot = 0;
    int input = 0;
    tag_eConnectorType connector = CONNECTOR_BNC;
    if (ConvertDeviceToParams(r.device, &module, &slot, &input, &connector) != SYS_OK || r.link == nullptr)
        return;
    r.link->SetInputConfig(static_cast<SaveRestoreEnum>(r.value.toInt()), module, slot, input, connector);
}

// "Y Cb Cr"; a colour without all three is not sent. The bucket number is one byte.
void SetColorBucket(const XPTPlainRequest& r) {
    int y = 0;
    int cb = 0;
    int cr = 0;
    if (r.link == nullptr || !ReadColorLevels(r.value.toString(), &y, &cb, &cr))
        return;
    r.link->SetColorBGInfo(r.device.toInt() & 0xFF, static_cast<unsigned short>(y & 0xFFFF),
                           static_cast<unsigned short>(cb & 0xFFFF), static_cast<unsigned short>(cr & 0xFFFF));
}

void SaveSystemState(const XPTPlainRequest& r) {
    if (r.value.toInt() == 1)
        r.frame.SaveAllAndAnswer(r.device);
}

} // namespace

void Frame::HandleXPTInputPropertySetValues(QString device, QString property, QVariant value) {
    for (const auto& row : kXPTPlainProperties) {
        if (property == QLatin1String(row.property)) {
            row.handler(XPTPlainRequest{*this, MainBuilders(), device, property, value});
            return;
        }
    }
    ModuleType module = MODULE_NONE;
    int slot = 0;
    int input = 0;
    tag_eConnectorType connector = CONNECTOR_BNC;
    ConvertDeviceToParams(device, &module, &slot, &input, &connector);
    int crosspoint = -1;
    bool dsk = false;
    eDataLabel connectorLabel = DL_SDIConn;
    if (ConvertDeviceToXPT(device, true, &crosspoint, &dsk, &connectorLabel) != SYS_OK || crosspoint < 0)
        return;
    for (const auto& row : kXPTInputProperties) {
        if (property == QLatin1String(row.property)) {
            row.handler(XPTInputRequest{*this, static_cast<XPTInput>(crosspoint), dsk, module, value});
            return;
        }
    }
}

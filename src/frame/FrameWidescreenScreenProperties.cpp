// The widescreen set-up page's properties for all screens of a widescreen at once: output format, picture processing
// and colour correction of every listed screen travel as one frame document, and a reset returns the widescreen's
// alignment and its screens' channels to their defaults. The device lists the screens ("0,1,2"); a screen that is no
// output converter channel (6 is none) is passed over.
#include "frame/Frame.h"

#include "foundation/DataLabels.h"
#include "foundation/PropertyNames.h"
#include "foundation/SBCDataInterface.h"
#include "foundation/XPTTranslation.h"
#include "link/FrameComm.h"
#include "model/VideoFormat.h"

#include <QStringList>

#include <vector>

namespace {

constexpr int kWSScreenPolls = 5500;

// Picture processing written per screen, in this order of tests.
constexpr struct {
    const char* property;
    eDataLabel element;
} kWSScreenElements[] = {
    {prop::WSS_DeInterlace, DL_Deint},      {prop::WSS_MotionThreshold, DL_Motion}, {prop::WSS_Sharpness, DL_Sharp},
    {prop::WSS_FLicker, DL_Flick},          {prop::WSS_HD15SyncType, DL_SyncType},  {prop::WSS_HD15SyncPolarity, DL_HD15Pol},
    {prop::WSS_DVISyncPolarity, DL_DVIPol},
};

// The integer colour corrections; "WSC_Gamma" is the fractional one. The brightness name ends with a colon, as the
// GUI sends it.
constexpr struct {
    const char* property;
    eDataLabel element;
} kWSColorElements[] = {
    {"WSC_Brightness:", DL_Bright},      {prop::WSC_Contrast, DL_Contr},         {prop::WSC_RedBrightness, DL_BrightR},
    {prop::WSC_GreenBrightness, DL_BrightG}, {prop::WSC_BlueBrightness, DL_BrightB}, {prop::WSC_RedContrast, DL_ContrR},
    {prop::WSC_GreenContrast, DL_ContrG},    {prop::WSC_BlueContrast, DL_ContrB},    {prop::WSC_Hue, DL_Hue_279},
    {prop::WSC_Saturation, DL_Sat_278},
};

struct WSScreenChannel {
    int card;
    int channel;
};

// The listed screens that are output converter channels, in list order; the first listed screen, whatever it names.
struct WSScreenList {
    std::vector<WSScreenChannel> channels;
    bool empty = true;
    int first = UO_SCREEN_NONE;
};

WSScreenList ReadWSScreenList(const QString& device) {
    WSScreenList list;
    const QStringList items = device.split(QLatin1Char(','), Qt::SkipEmptyParts);
    list.empty = items.isEmpty();
    if (!list.empty)
        list.first = items.first().toInt();
    for (const QString& item : items) {
        const int screen = item.toInt();
        SlotNumber slot = static_cast<SlotNumber>(0);
        int output = -1;
        TranslateWideScreenChannelEnumToUOCardChannel(static_cast<eUOScreen>(screen), slot, output);
        if (slot != 0)
            list.channels.push_back({slot - kFirstOutputSlot, output});
    }
    return list;
}

FrameXMLData NewWSScreenDocument() {
    tag_eSysErrors status = SYS_OK;
    return FrameXMLData(static_cast<const char*>(nullptr), &status);
}

template <class Table> bool FindWSElement(const Table& table, const QString& property, eDataLabel* element) {
    for (const auto& row : table)
        if (property == QLatin1String(row.property)) {
            *element = row.element;
            return true;
        }
    return false;
}

} // namespace

void Frame::HandleWideScreenScreenSetValues(QString device, QString property, QVariant value) {
    const WSScreenList list = ReadWSScreenList(device);
    FrameComm* link = MainBuilders();

    if (property == QLatin1String(prop::WSS_Format)) {
        tag_eSysErrors status = SYS_OK;
        VideoFormatSettings format(value.toString().toStdString().c_str(), &status);
        if (status != SYS_OK || link == nullptr)
            return;
        // Every screen takes the format first; the resets follow in a document of their own.
        FrameXMLData formats = NewWSScreenDocument();
        for (const WSScreenChannel& s : list.channels)
            link->SetUOCFormatGrouped(s.card, s.channel, format, &formats);
        SendXMLData(&formats, true, kWSScreenPolls);
        FrameXMLData resets = NewWSScreenDocument();
        for (const WSScreenChannel& s : list.channels)
            link->ResetUOCFormatGrouped(s.card, s.channel, &resets);
        SendXMLData(&resets, true, kWSScreenPolls);
        return;
    }

    if (property == QLatin1String(prop::WSS_ResetScreen)) {
        if (list.empty)
            return;
        ISBCDataInterface* data = GetDUZData();
        const int widescreen =
            data == nullptr ? -1 : data->GetWidescreenUsingScreen(static_cast<eUOScreen>(list.first));
        // A screen no widescreen uses has no alignment to reset; widescreen -1 would address none on the frame.
        if (link != nullptr && widescreen >= 0)
            link->SetWSValuesToDefault(widescreen);
        for (const WSScreenChannel& s : list.channels) {
            SetUOCChanelToDefaults(s.card, s.channel);
            if (link != nullptr)
                link->ResetUOCFormat(s.card, s.channel, true);
        }
        return;
    }

    eDataLabel element = DL_Deint;
    if (!FindWSElement(kWSScreenElements, property, &element) || link == nullptr)
        return;
    FrameXMLData document = NewWSScreenDocument();
    for (const WSScreenChannel& s : list.channels)
        link->SetUOCChannelINT32(XML_TYPE_SETTINGS, element, s.card, s.channel, value.toInt(), &document);
    SendXMLData(&document, true, kWSScreenPolls);
}

void Frame::HandleWideScreenColorSetValues(QString device, QString property, QVariant value) {
    const bool gamma = property == QLatin1String(prop::WSC_Gamma);
    eDataLabel element = DL_Gamma;
    if (!gamma && !FindWSElement(kWSColorElements, property, &element))
        return;
    FrameComm* link = MainBuilders();
    if (link == nullptr)
        return;
    FrameXMLData document = NewWSScreenDocument();
    for (const WSScreenChannel& s : ReadWSScreenList(device).channels) {
        if (gamma)
            link->SetOutVideoGamma(DL_Gamma, MODULE_UNIVERSAL_OUTPUT, s.card, s.channel, value.toDouble(), &document);
        else
            link->SetOutVideoColor(element, MODULE_UNIVERSAL_OUTPUT, s.card, s.channel, value.toInt(), &document);
    }
    SendXMLData(&document, true, kWSScreenPolls);
}

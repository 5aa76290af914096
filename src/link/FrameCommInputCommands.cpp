// The input commands of the frame link: settings of an input reached by its crosspoint, the M/E card's external DSK
// input, a card input's channel and connector, its colour and gamma, window, mask and crop, the saved input
// configuration, and a universal input's video format. With them the input sections and the two mappings from a
// crosspoint or a card input to the card, channel and connector that hold the input's settings.
#include "link/FrameComm.h"

#include "foundation/DataLabels.h"
#include "foundation/Debug.h"
#include "foundation/XPTTranslation.h"
#include "link/FrameCommWindowRecord.h"
#include "link/LinkFrameIF.h"
#include "model/VideoFormat.h"

#include <chrono>
#include <functional>
#include <thread>
#include <vector>

namespace {
using Writer = std::function<void(FrameXMLData&)>;
namespace Send = FrameCommSend;

// Slots 3 and 4 take a native or a universal input card; 5 to 7 only universal ones.
constexpr int kFirstSharedSlot = 3;
constexpr int kLastSharedSlot = 4;
constexpr int kLastInputSlot = 7;

struct Section {
    eDataLabel label;
    int instance;
};
// The sections below Frame, outermost first.
using Path = std::vector<Section>;

// Where an input's settings live.
struct InputPlace {
    eDataLabel card = DL_NICard;
    eDataLabel channel = DL_NativeInput;
    int cardNumber = 0;
    int channelNumber = 0;
    eDataLabel connector = DL_SDIConn;

    Path ChannelPath() const { return {{card, cardNumber}, {channel, channelNumber}}; }
    bool IsUniversal() const { return card == DL_UICard; }
    bool IsME() const { return card == DL_MECard; }
};

unsigned SectionInstance(int number) {
    return static_cast<unsigned>(number);
}

// An unknown connector falls back to SDI; known is cleared for it.
eDataLabel ConnectorSection(int connector, bool* known) {
    eDataLabel label = DL_SDIConn;
    *known = ConnectorLabel(connector, &label);
    return label;
}

// Frame with its command type, then the path; the first section that does not open stops it.
int OpenPath(FrameXMLData* document, eXMLDataType type, const Path& path) {
    if (document == nullptr)
        return SYS_MISSING_IF;
    int result = FrameComm::CreateFrameCommand(type, document);
    for (auto it = path.begin(); result >= 0 && it != path.end(); ++it)
        result = document->CreateAndSelectSection(it->label, SectionInstance(it->instance), true);
    return result < 0 ? result : SYS_OK;
}

// The path in reverse, then Frame; a section that is not the current one stops it.
int ClosePath(FrameXMLData* document, const Path& path) {
    if (document == nullptr)
        return SYS_MISSING_IF;
    int result = SYS_OK;
    for (auto it = path.rbegin(); result >= 0 && it != path.rend(); ++it)
        result = document->UnSelectSection(it->label, SectionInstance(it->instance));
    if (result >= 0)
        result = document->UnSelectSection(DL_Frame, 0);
    return result < 0 ? result : SYS_OK;
}

// Where a crosspoint input's settings live, and the connector it uses now.
int PlaceOf(XPTInput input, InputPlace* place, tag_eConnectorType* connector) {
    return ChangeXptInputToInputValues(input, &place->card, &place->channel, &place->cardNumber, &place->channelNumber,
                                       connector);
}

// By crosspoint: card / channel, on a universal input card the active connector and UniversalInput, then Input 0.
int InputPathOf(XPTInput input, Path* path) {
    InputPlace place;
    tag_eConnectorType connector = CONNECTOR_BNC;
    const int result = PlaceOf(input, &place, &connector);
    if (result < 0)
        return result;
    bool known = true;
    *path = place.ChannelPath();
    if (place.IsUniversal()) {
        path->push_back({ConnectorSection(connector, &known), 0});
        path->push_back({DL_UniversalInput, 0});
    }
    path->push_back({DL_Input, 0});
    return SYS_OK;
}

Path UniversalInputPath(int card, int channel, eDataLabel connector) {
    return {{DL_UICard, card}, {DL_UIChannel, channel}, {connector, 0}, {DL_UniversalInput, 0}};
}

// The external DSK input of the M/E card; it has one, so no crosspoint is needed to find it.
Path DSKInputPath() {
    return {{DL_MECard, 0}, {DL_HME, 0}, {DL_DSK, 0}, {DL_DSKInpt, 0}};
}

// Where the colour correction of a card input sits.
Path ColourPath(const InputPlace& place) {
    Path path = place.ChannelPath();
    if (place.IsUniversal()) {
        path.push_back({place.connector, 0});
        path.push_back({DL_UniversalInput, 0});
        path.push_back({DL_Input, 0});
    } else if (place.IsME()) {
        path.push_back({DL_DSK, 0});
    } else {
        path.push_back({DL_Input, 0});
    }
    path.push_back({DL_VideoColor, 0});
    return path;
}

// A card input setting: on a universal input card it belongs to one connector.
Path SettingPath(const InputPlace& place) {
    Path path = place.ChannelPath();
    if (place.IsUniversal())
        path.push_back({place.connector, 0});
    return path;
}

// The section that an input's saved configuration belongs to.
Path ConfigPath(const InputPlace& place) {
    Path path = place.ChannelPath();
    if (place.IsUniversal())
        path.push_back({place.connector, 0});
    else if (place.IsME())
        path.push_back({DL_DSK, 0});
    return path;
}

bool IsInputModule(ModuleType module) {
    return module == MODULE_ME || module == MODULE_NATIVE_INPUT || module == MODULE_UNIVERSAL_INPUT;
}

// Maps a card input. Commands that check the mapping stop on any failure; the others only on a card kind without
// inputs, and build an unknown connector as SDI.
int MapCardInput(ModuleType module, int slot, int input, int connector, bool check, InputPlace* place) {
    const int result = ChangeSlotInputToInputValues(module, slot, input, connector, &place->card, &place->channel,
                                                    &place->cardNumber, &place->channelNumber, &place->connector);
    if (result < 0 && (check || !IsInputModule(module)))
        return result;
    return SYS_OK;
}

// One own document: Frame, the path, the writer, closed again and handed over.
int Build(FrameComm& link, FrameCommSendMode mode, eXMLDataType type, const Path& path, const Writer& write) {
    FrameCommandDocument document(link, eFrameDocumentRule::Own);
    OpenPath(document.Get(), type, path);
    write(*document);
    ClosePath(document.Get(), path);
    return document.Finish(mode);
}

// A card input command: the input mapped (checked or not), then its path built from the mapping.
int BuildOnCardInput(FrameComm& link, FrameCommSendMode mode, eXMLDataType type, ModuleType module, int slot, int input,
                     int connector, bool check, const std::function<Path(const InputPlace&)>& pathOf,
                     const Writer& write) {
    InputPlace place;
    const int mapped = MapCardInput(module, slot, input, connector, check, &place);
    if (mapped < 0)
        return mapped;
    return Build(link, mode, type, pathOf(place), write);
}

// A crosspoint input command sent only when its whole input path opened and closed again.
int BuildOnInput(FrameComm& link, eXMLDataType type, XPTInput input, bool echo, const Writer& write) {
    FrameCommandDocument document(link, eFrameDocumentRule::Own);
    int result = OpenInputSetting(document.Get(), type, input);
    if (result < 0)
        return result;
    write(*document);
    result = CloseInputSetting(document.Get(), input);
    if (result < 0)
        return result;
    return document.Finish(Send::Callers(true, echo));
}

// Later failures win over earlier ones; success only when every part succeeded.
int Combine(int earlier, int later) {
    return later < 0 ? later : (earlier < 0 ? earlier : later);
}
} // namespace

// ---------------------------------------------------------------------------------------------------------------
// Mappings

int ChangeSlotInputToInputValues(ModuleType module, int slot, int input, int connector, eDataLabel* cardLabel,
                                 eDataLabel* channelLabel, int* card, int* channel, eDataLabel* connectorLabel) {
    if (cardLabel == nullptr || channelLabel == nullptr || card == nullptr || channel == nullptr ||
        connectorLabel == nullptr)
        return SYS_NULL_ARGUMENT;
    int result = SYS_OK;
    switch (module) {
    case MODULE_NATIVE_INPUT:
        *cardLabel = DL_NICard;
        *channelLabel = DL_NativeInput;
        *card = slot - GetNICSlotOffset() - 1;
        *channel = input - 1;
        break;
    case MODULE_UNIVERSAL_INPUT:
        *cardLabel = DL_UICard;
        *channelLabel = DL_UIChannel;
        *card = slot - GetUICSlotOffset() - 1;
        *channel = input - 1;
        break;
    case MODULE_ME:
        // The M/E card's one input is the external DSK of the half M/E.
        *cardLabel = DL_MECard;
        *channelLabel = DL_HME;
        *card = 0;
        *channel = 0;
        break;
    default:
        result = SYS_RANGE;
        break;
    }
    bool known = true;
    *connectorLabel = ConnectorSection(connector, &known);
    if (!known) {
        SysPrint::Printf(LOG_ERROR, "ChangeSlotInputToInputValues Connector %d is not allowed", connector);
        result = SYS_RANGE;
    }
    return result;
}

int ChangeXptInputToInputValues(XPTInput input, eDataLabel* cardLabel, eDataLabel* channelLabel, int* card,
                                int* channel, tag_eConnectorType* connector) {
    if (cardLabel == nullptr || channelLabel == nullptr || card == nullptr || channel == nullptr ||
        connector == nullptr)
        return SYS_NULL_ARGUMENT;
    unsigned char slot = 0;
    unsigned char number = 0;
    XPTSourceTranslationIF& tables = GetLinkXPTTables();
    const int translated = tables.TranslateXPTToSlotInput(input, &slot, &number);
    if (translated < 0)
        return translated;
    tables.GetActiveConnectorFromXPT(input, connector);
    if (slot == 0 || slot > kLastInputSlot)
        return SYS_RANGE;

    bool native = slot < kFirstSharedSlot;
    if (slot <= kLastSharedSlot && !native)
        native = tables.GetSlotModuleType(static_cast<SlotNumber>(slot)) == MODULE_NATIVE_INPUT;
    if (native) {
        *cardLabel = DL_NICard;
        *channelLabel = DL_NativeInput;
        *card = slot - GetNICSlotOffset() - 1;
    } else {
        *cardLabel = DL_UICard;
        *channelLabel = DL_UIChannel;
        *card = slot - GetUICSlotOffset() - 1;
    }
    *channel = number - 1;
    return SYS_OK;
}

// ---------------------------------------------------------------------------------------------------------------
// Input sections

int OpenInputSetting(FrameXMLData* document, eXMLDataType type, XPTInput input) {
    Path path;
    const int mapped = InputPathOf(input, &path);
    if (mapped < 0)
        return mapped;
    return OpenPath(document, type, path);
}

int CloseInputSetting(FrameXMLData* document, XPTInput input) {
    Path path;
    const int mapped = InputPathOf(input, &path);
    if (mapped < 0)
        return mapped;
    return ClosePath(document, path);
}

int OpenUniversalInputSetting(FrameXMLData* document, eXMLDataType type, int card, int channel, eDataLabel connector) {
    return OpenPath(document, type, UniversalInputPath(card, channel, connector));
}

int CloseUniversalInputSetting(FrameXMLData* document, int card, int channel, eDataLabel connector) {
    return ClosePath(document, UniversalInputPath(card, channel, connector));
}

// ---------------------------------------------------------------------------------------------------------------
// By crosspoint input

int FrameComm::SetInputSettingINT32(eXMLDataType type, eDataLabel label, XPTInput input, int value, bool echo) {
    return BuildOnInput(*this, type, input, echo, [=](FrameXMLData& d) { d.AddINT32(label, value, true); });
}

int FrameComm::SetInputSettingVOID(eXMLDataType type, eDataLabel label, XPTInput input, bool echo) {
    return BuildOnInput(*this, type, input, echo, [label](FrameXMLData& d) { AddCommandElement(&d, label); });
}

int FrameComm::SetInputCardSettingINT32(eXMLDataType type, eDataLabel label, XPTInput input, int value, bool echo) {
    InputPlace place;
    tag_eConnectorType connector = CONNECTOR_BNC;
    const int mapped = PlaceOf(input, &place, &connector);
    if (mapped < 0)
        return mapped;
    return Build(*this, Send::Callers(true, echo), type, place.ChannelPath(),
                 [=](FrameXMLData& d) { d.AddINT32(label, value, true); });
}

int FrameComm::SetDSKInputSettingINT32(eXMLDataType type, eDataLabel label, XPTInput, int value, bool echo) {
    return Build(*this, Send::Callers(true, echo), type, DSKInputPath(),
                 [=](FrameXMLData& d) { d.AddINT32(label, value, true); });
}

int FrameComm::SetDSKInputSettingVOID(eXMLDataType type, eDataLabel label, XPTInput, bool echo) {
    return Build(*this, Send::Callers(true, echo), type, DSKInputPath(),
                 [label](FrameXMLData& d) { AddCommandElement(&d, label); });
}

// ---------------------------------------------------------------------------------------------------------------
// By card input

int FrameComm::SetUICSettingINT32(eXMLDataType type, eDataLabel label, ModuleType module, int slot, int input,
                                  int connector, int value) {
    return BuildOnCardInput(*this, Send::kSendEcho, type, module, slot, input, connector, false, SettingPath,
                            [=](FrameXMLData& d) { d.AddINT32(label, value, true); });
}

int FrameComm::SetUICSettingString(eXMLDataType type, eDataLabel label, ModuleType module, int slot, int input,
                                   int connector, const char* text) {
    return BuildOnCardInput(*this, Send::kSendEcho, type, module, slot, input, connector, false, SettingPath,
                            [=](FrameXMLData& d) {
                                if (text != nullptr)
                                    d.AddString(label, text, true); // a blank text writes nothing
                            });
}

int FrameComm::SetActiveConnector(ModuleType module, int slot, int input, int connector) {
    return BuildOnCardInput(
        *this, Send::kSendEcho, XML_TYPE_SETTINGS, module, slot, input, connector, true,
        [](const InputPlace& place) { return place.ChannelPath(); },
        [connector](FrameXMLData& d) { d.AddINT32(DL_ActiveConn, connector, true); });
}

int FrameComm::SetVideoGamma(eDataLabel label, ModuleType module, int slot, int input, int connector, double value) {
    return BuildOnCardInput(*this, Send::kSendEcho, XML_TYPE_SETTINGS, module, slot, input, connector, true, ColourPath,
                            [=](FrameXMLData& d) { d.AddDouble(label, value, true); });
}

int FrameComm::SetInputVideoColor(eDataLabel label, ModuleType module, int slot, int input, int connector, int value) {
    return BuildOnCardInput(*this, Send::kSendEcho, XML_TYPE_SETTINGS, module, slot, input, connector, true, ColourPath,
                            [=](FrameXMLData& d) { d.AddINT32(label, value, true); });
}

int FrameComm::UpdateUICMask(ModuleType module, int slot, int input, int connector, DVEWindow output,
                             DVEWindow inputWindow, DVEWindow uncropped, double maskTop, double maskBottom,
                             double maskLeft, double maskRight, int aspectMode, double customAspect) {
    return BuildOnCardInput(
        *this, Send::kSendEcho, XML_TYPE_SETTINGS, module, slot, input, connector, false,
        [](const InputPlace& place) {
            Path path = place.ChannelPath();
            path.push_back({place.connector, 0});
            path.push_back({DL_UniversalInput, 0});
            return path;
        },
        [=](FrameXMLData& d) {
            WriteWindowRecord(d, output, inputWindow, uncropped, maskTop, maskBottom, maskLeft, maskRight, aspectMode,
                              customAspect);
        });
}

int FrameComm::UpdateNICMask(ModuleType module, int slot, int input, int connector, int hPos, int vPos, int hSize,
                             int vSize) {
    return BuildOnCardInput(
        *this, Send::kSendEcho, XML_TYPE_SETTINGS, module, slot, input, connector, false,
        [](const InputPlace& place) {
            Path path = place.ChannelPath();
            path.push_back({DL_Crop, 0});
            path.push_back({DL_Rect, 0});
            return path;
        },
        [=](FrameXMLData& d) {
            d.AddINT32(DL_HPos_147, hPos, true);
            d.AddINT32(DL_Vpos, vPos, true);
            d.AddINT32(DL_HSize, hSize, true);
            d.AddINT32(DL_VSize, vSize, true);
        });
}

int FrameComm::SetInputConfig(SaveRestoreEnum op, ModuleType module, int slot, int input, int connector) {
    InputPlace place;
    const int mapped = MapCardInput(module, slot, input, connector, false, &place);
    if (mapped < 0)
        return mapped;
    const Path path = ConfigPath(place);
    const int result = Build(*this, Send::kSend, XML_TYPE_COMMAND, path, [op](FrameXMLData& d) {
        switch (op) {
        case INPUT_CONFIG_SAVE:
            AddCommandElement(&d, DL_Save);
            break;
        case INPUT_CONFIG_RECALL:
            AddCommandElement(&d, DL_Recall);
            break;
        case INPUT_CONFIG_RESET:
            AddCommandElement(&d, DL_Reset);
            break;
        default:
            break;
        }
    });
    if (op != INPUT_CONFIG_RESET || result < 0)
        return result;

    // The frame needs a moment to load the reset configuration before it can report it.
    if (m_Timing.inputResetQueryDelayMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(m_Timing.inputResetQueryDelayMs));

    // Asks for the input's settings and status; the sections above only lead the way there.
    FrameCommandDocument query(*this, eFrameDocumentRule::Own);
    CreateFrameCommand(XML_TYPE_QUERY, query.Get());
    query->SetQueryType(XML_QUERY_AS_ASKED, true);
    for (size_t i = 0; i < path.size(); ++i) {
        query->CreateAndSelectSection(path[i].label, SectionInstance(path[i].instance), true);
        if (i + 1 == path.size())
            query->SetQueryType(XML_QUERY_ALL, true);
        else if (i == 0)
            query->SetQueryType(XML_QUERY_AS_ASKED, true);
    }
    ClosePath(query.Get(), path);
    return query.Finish(Send::kQuery);
}

// ---------------------------------------------------------------------------------------------------------------
// Universal input by card and channel

int FrameComm::SetUniversalInputSetting(eDataLabel label, int card, int channel, eDataLabel connector, short value) {
    return Build(*this, Send::kSendEcho, XML_TYPE_SETTINGS, UniversalInputPath(card, channel, connector),
                 [=](FrameXMLData& d) { d.AddINT16(label, value, true); });
}

int FrameComm::SetUICFormat(int card, int channel, eDataLabel connector, VideoFormatSettings& format, bool reset) {
    const Path path = UniversalInputPath(card, channel, connector);
    const Writer writeFormat = [&format](FrameXMLData& d) { format.ToXML(d, XML_QUERY_ALL, true); };
    if (!reset)
        return Build(*this, Send::kSendEcho, XML_TYPE_SETTINGS, path, writeFormat);
    // A reset makes the frame apply the stored format at once.
    const int stored = Build(*this, Send::kSend, XML_TYPE_SETTINGS, path, writeFormat);
    const int applied = Build(*this, Send::kSend, XML_TYPE_COMMAND, path, [](FrameXMLData& d) {
        d.CreateAndSelectSection(DL_VideoFormat, 0, true);
        AddCommandElement(&d, DL_Reset);
        d.UnSelectSection(DL_VideoFormat, 0);
    });
    return Combine(stored, applied);
}

// Observer handlers: the memory mode and enables, the bus-button maps, the colour backgrounds and the crosspoint
// input names (events 401, 404, 406-409, 412, 413). The bus-map and name handlers answer their lookup's status,
// which the dispatch reports.
#include "bridge/events/EventHelpers.h"

#include "bridge/MenuCtrlInterface.h"
#include "foundation/CtrlBusElement.h"
#include "foundation/PropertyNames.h"
#include "foundation/SysErrors.h"
#include "frame/CtrlHandler.h"
#include "live/BusTranslator.h"
#include "live/SourceLabels.h"
#include "panel/CtrlMain.h"

#include <string>

namespace {

int SendMemoryMode(EventContext& context) {
    const auto fields = ReadIntFields<1>(context.rawText);
    SendChange(context, QString(propword::Mode), prop::MEM_Action, QString::number(fields[0]));
    return 0;
}

// Text: module, sub-field, value and any extra words; the GUI gets everything after the module joined with ",".
int SendMemoryEnables(EventContext& context) {
    const QStringList parts = context.text.split(QLatin1Char(' '), Qt::KeepEmptyParts);
    if (parts.size() < 3)
        return 0;
    SendChange(context, parts[0], prop::MEM_Active, parts.mid(1).join(QLatin1Char(',')));
    return 0;
}

// One button's source as the bus-map pages read it, with the label the panel shows.
QString BusMapRecord(int button, const CtrlBusElement& element, BusTranslator& translator) {
    std::string label;
    translator.GetLogicalButtonLabel(element, label);
    return QString::asprintf("%d|%d|%d|%d|%d|%d|%d|%d|%d|%d|%s", button, element.IsAssigned() ? 1 : 0,
                             static_cast<int>(element.GetMatteSrc()), static_cast<int>(element.GetSrcType()),
                             static_cast<int>(element.GetXPTInput()), static_cast<int>(element.GetTestPattern()),
                             element.GetMatteY(), element.GetMatteCb(), element.GetMatteCr(),
                             static_cast<int>(element.GetModuleType()), label.c_str());
}

enum class BusTable { Input, LinearKeyFill };

// The left (standard) side goes to device "1", the right side to "0".
template <BusTable Table, bool Left> int SendBusMap(EventContext& context) {
    const auto fields = ReadIntFields<1>(context.rawText);
    if (context.translator == nullptr)
        return 0;
    CtrlBusElement element;
    const int status = Table == BusTable::Input ? context.translator->GetInputInfo(fields[0], &element, Left)
                                                : context.translator->GetLinearKeyFillInputInfo(fields[0], &element, Left);
    if (status >= 0)
        SendChange(context, QString::fromLatin1(Left ? "1" : "0"),
                   Table == BusTable::Input ? prop::BusMap : prop::BusLinearKeyCut,
                   BusMapRecord(fields[0], element, *context.translator));
    return status;
}

// A background the translator cannot read goes out as three zeros.
int SendColorBackground(EventContext& context) {
    const auto fields = ReadIntFields<1>(context.rawText);
    if (context.translator == nullptr)
        return 0;
    unsigned short y = 0;
    unsigned short cb = 0;
    unsigned short cr = 0;
    context.translator->GetColorBGInfo(static_cast<unsigned char>(fields[0]), &y, &cb, &cr);
    SendChange(context, QString::number(fields[0]), prop::ColorBucket, ColorLevelsText(y, cb, cr));
    return 0;
}

// Text "input|name": the GUI knows the input by "slot input connector"; the keys showing it are renamed.
int SendCrosspointName(EventContext& context) {
    const QStringList parts = SplitBarFields(context.text);
    if (parts.size() < 2)
        return 0;
    const auto input = static_cast<XPTInput>(parts[0].toInt());
    // The panel logic holds the crosspoint tables; without it the input cannot be placed.
    auto* tables = dynamic_cast<XPTSourceTranslationIF*>(context.panel);
    if (tables == nullptr)
        return SYS_MISSING_IF;
    std::string device;
    const int status = TranslateXPTToString(input, device, *tables);
    if (status < 0)
        return status;
    SendChange(context, QString::fromStdString(device), prop::Name, parts[1]);
    GetMenuCtrlInterface()->RefreshGUIKeyName(input);
    return status;
}

constexpr EventRow kMemoryBusRows[] = {
    {CtrlMemoryHandler::kEventMode, SendMemoryMode},
    {CtrlMemoryHandler::kEventEnable, SendMemoryEnables},
    {CtrlBusHandler::kEventXPTIn, SendBusMap<BusTable::Input, true>},
    {CtrlBusHandler::kEventLinearKeyXPTIn, SendBusMap<BusTable::LinearKeyFill, true>},
    {CtrlBusHandler::kEventXPTInRight, SendBusMap<BusTable::Input, false>},
    {CtrlBusHandler::kEventLinearKeyXPTInRight, SendBusMap<BusTable::LinearKeyFill, false>},
    {CtrlBusHandler::kEventColorBG, SendColorBackground},
    {CtrlBusHandler::kEventXPTInputName, SendCrosspointName},
};

} // namespace

std::span<const EventRow> MemoryBusEvents() {
    return kMemoryBusRows;
}

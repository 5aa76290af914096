/*
 * Keeps the cached settings of the input cards and the DSK records, and applies incoming setting
 * texts to them. Lookups turn one-based slot and input numbers into pointers to records that
 * GuiFrameState owns, or null. An update splits the device text, finds the record, parses the
 * value by its element number, stores it and then notifies. Settings of a whole input go through
 * UpdateInputCardSetting; those of a single connector go through UpdateInputConnectorSetting and
 * UpdateConnectorInfo, where format and window elements also reach the connector's mask wrapper
 * and use the shared m_outputFormat.
 */
#include "gui/state/GuiFrameState.h"

#include "foundation/Debug.h"
#include "gui/state/InputWindowGeometry.h"

#include <QDebug>
#include <cstdio>
#include <cstring>

namespace {

// Slots count from 1 and the record arrays are indexed with slot - 1, so slot 0 and numbers above
// kInputSlots must be refused before the subtraction.
bool InputSlotValid(int slot) {
    return slot >= 1 && slot <= GuiFrameState::kInputSlots;
}

} // namespace

// MODULE_NONE asks for the card the slot holds now, resolved through getCardType. A caller that
// names a type gets that type's record even while the slot holds another card, because each kind
// has its own array. Other module types and positions out of range give null.
CardInputInfo* GuiFrameState::getInputMapPointer(SlotNumber slot, unsigned char input, ModuleType type) {
    if (type == MODULE_NONE)
        type = getCardType(slot);
    if (type == MODULE_NATIVE_INPUT)
        return getInputMapPointerNIC(slot, input);
    if (type == MODULE_UNIVERSAL_INPUT)
        return getInputMapPointerUIC(slot, input);
    return nullptr;
}

// The pointer leads into m_nicInputs, so the cache keeps ownership. Both numbers are tested before
// 1 is taken off, since input 0 would index element -1. The card actually in the slot is not
// looked at here.
CardInputInfoNIC* GuiFrameState::getInputMapPointerNIC(SlotNumber slot, unsigned char input) {
    return InputSlotValid(slot) && input >= 1 && input <= kNativeInputs ? &m_nicInputs[slot - 1][input - 1] : nullptr;
}

// Universal records have their own array with its own limit, kUniversalInputs; the native limit
// must not be used to index it.
CardInputInfoUIC* GuiFrameState::getInputMapPointerUIC(SlotNumber slot, unsigned char input) {
    return InputSlotValid(slot) && input >= 1 && input <= kUniversalInputs ? &m_uicInputs[slot - 1][input - 1]
                                                                           : nullptr;
}

// Answers only while the slot holds a native card, unlike getInputMapPointerNIC, which hands out
// the record regardless. What the record's GetCardConnectorInfo returns is passed on as it is.
CardConnectorInfoNIC* GuiFrameState::getInputConnectorPointerNIC(SlotNumber slot, unsigned char input,
                                                                 tag_eConnectorType connector) {
    if (getCardType(slot) != MODULE_NATIVE_INPUT)
        return nullptr;
    CardInputInfoNIC* record = getInputMapPointerNIC(slot, input);
    return record != nullptr ? record->GetCardConnectorInfo(connector) : nullptr;
}

// The test of the live card keeps callers away from the universal record of a slot that now holds
// something else.
CardConnectorInfoUIC* GuiFrameState::getInputConnectorPointerUIC(SlotNumber slot, unsigned char input,
                                                                 tag_eConnectorType connector) {
    if (getCardType(slot) != MODULE_UNIVERSAL_INPUT)
        return nullptr;
    CardInputInfoUIC* record = getInputMapPointerUIC(slot, input);
    return record != nullptr ? record->GetCardConnectorInfo(connector) : nullptr;
}

// A position that names no connector answers null: handing out slot 1 input 1's record instead would let a page
// overwrite that input's settings.
CardConnectorInfo* GuiFrameState::getInputConnector(SlotNumber slot, unsigned char input,
                                                    tag_eConnectorType connector) {
    // Both lookups test the slot's card type, so at most one of them can answer. When a native
    // card yields no such connector, the universal lookup fails on the type and the result is
    // null.
    if (CardConnectorInfo* native = getInputConnectorPointerNIC(slot, input, connector))
        return native;
    return getInputConnectorPointerUIC(slot, input, connector);
}

// In a MODULE_ME slot the input number selects a DSK record and the connector is ignored: input 1
// is index 0 and input 2 is index 1. Input 0 becomes -1, as the subtraction is done in int, and
// getDSKExtCard refuses it.
CardConnectorInfo* GuiFrameState::getInputConnectorPointer(SlotNumber slot, unsigned char input,
                                                           tag_eConnectorType connector) {
    if (getCardType(slot) == MODULE_ME)
        return getDSKExtConnector(input - 1);
    return getInputConnector(slot, input, connector);
}

CardConnectorInfoNIC* GuiFrameState::getDSKExtConnector(int index) {
    CardDSKExtInfo* record = getDSKExtCard(index);
    return record != nullptr ? &record->connector : nullptr;
}

// The index counts from 0, unlike the slot and input numbers, so callers holding an input number
// take 1 off first.
CardDSKExtInfo* GuiFrameState::getDSKExtCard(int index) {
    return index >= 0 && index < 2 ? &m_dskExt[index] : nullptr;
}

// The output parameter is written only on success; on false it keeps the caller's value. The input
// is tested while still an int, because narrowing to unsigned char would turn 257 into 1.
bool GuiFrameState::GetInputActiveConnector(SlotNumber slot, int input, tag_eConnectorType* connector) {
    if (input < 1 || input > kNativeInputs || connector == nullptr)
        return false;
    // The record of the card the slot holds: slots 3 and 4 keep records for both kinds, and only one is live.
    const CardInputInfo* record = getInputMapPointer(slot, static_cast<unsigned char>(input), MODULE_NONE);
    // Null means the slot is out of range, holds neither kind of input card, or the input lies
    // beyond that card's own limit.
    if (record == nullptr)
        return false;
    *connector = static_cast<tag_eConnectorType>(record->iActiveConnector);
    return true;
}

// Needs at least 18 comma-separated fields and ignores later ones. The count is checked before
// anything is written, so on SYS_FAILURE the record is as the caller left it. A field that is not
// a number does not fail the call: Qt's conversions give 0 for it.
int TranslateValueToVidF(tag_vidf* record, QString value) {
    const QStringList f = value.split(',');
    if (record == nullptr || f.size() < 18) {
        qDebug("Error:TranslateValueToVidF missing params %s", value.toStdString().c_str());
        return SYS_FAILURE;
    }
    const QByteArray name = f[0].toLatin1();
    // At most the field's size less one characters, always terminated.
    std::snprintf(record->szName, VIDF_NAME_SIZE, "%s", name.constData());
    // The cast keeps the low 16 bits, so a field of 65537 is stored as 1.
    const auto u16 = [&f](int i) { return static_cast<unsigned short>(f[i].toUInt()); };
    // Read as signed, so that -1 survives; toUInt would give 0 for it.
    const auto code = [&f](int i) { return static_cast<signed char>(f[i].toInt()); };
    record->uliHorFreq = f[1].toUInt();
    record->usHorSyncPixels = u16(2);
    record->usHorActivePixels = u16(3);
    record->usHorFrPorchPixels = u16(4);
    record->usHorTotalPixels = u16(5);
    record->fVertFreq = f[6].toFloat();
    record->usVertSyncLines = u16(7);
    record->usVertActiveLines = u16(8);
    record->usVertFrPorchLines = u16(9);
    record->usVertTotalLines = u16(10);
    record->fPixelClock = f[11].toFloat();
    record->cHSyncPolarity = code(12);
    record->cVSyncPolarity = code(13);
    record->fAspectRatio = f[14].toFloat();
    record->cInterlaced = code(15);
    record->eType = static_cast<eFormatType>(f[16].toInt());
    record->eFormatNumber = static_cast<eVidFNumber>(f[17].toInt());
    return SYS_OK;
}

namespace {

// Element numbers of the input settings this cache keeps.
constexpr int kElemName = 1;
constexpr int kElemFreezeMode = 2;
constexpr int kElemFreezeType = 3;
constexpr int kElemActiveConn = 7;
constexpr int kElemFormat = 9;
constexpr int kElemFrameSyncMode = 16;
constexpr int kElemHwFrameSyncMode = 17;
constexpr int kElemDSKEnable = 30;
constexpr int kElemNICWindow = 32;
constexpr int kElemUICWindow = 33;

// Text that is not a number stores 0.
void StoreInteger(int& field, const QString& value) {
    field = value.toInt();
}
// Fields that take only 0 or 1 keep their value for anything else.
void StoreFlag(int& field, const QString& value) {
    const int number = value.toInt();
    if (number == 0 || number == 1)
        field = number;
}
// Keeps the low 16 bits of the number: 70000 becomes 4464, and -1 becomes 65535, which a signed
// 16-bit field holds as -1 again.
template <class T> void StoreLow16(T& field, const QString& value) {
    field = static_cast<T>(static_cast<uint16_t>(value.toInt() & 0xFFFF));
}

// Ties an element number to the function that parses and stores its text. The lambdas capture
// nothing, so they convert to plain function pointers. A new plain element needs just a row, but
// UpdateConnectorInfo searches the table first, so a row for 9, 32 or 33 would hide the format or
// window rule.
struct ConnectorElementRow {
    int element;
    void (*store)(CardConnectorInfo&, const QString&);
};

// The plain connector elements; the format and window elements follow their own rules.
// clang-format off
const ConnectorElementRow kConnectorElements[] = {
    {4, [](CardConnectorInfo& c, const QString& v) { StoreInteger(c.iSyncStatus, v); }},
    {5, [](CardConnectorInfo& c, const QString& v) { StoreLow16(c.sharpness, v); }},
    {6, [](CardConnectorInfo& c, const QString& v) { StoreLow16(c.flicker, v); }},
    {8, [](CardConnectorInfo& c, const QString& v) { StoreFlag(c.iAutoAcq, v); }},
    {10, [](CardConnectorInfo& c, const QString& v) { c.sEDIDFormat = v; }},
    {11, [](CardConnectorInfo& c, const QString& v) { StoreFlag(c.iOne2OneSampling, v); }},
    {12, [](CardConnectorInfo& c, const QString& v) { StoreInteger(c.iSamplingPhase, v); }},
    {13, [](CardConnectorInfo& c, const QString& v) { StoreFlag(c.iPulldownComp, v); }},
    {14, [](CardConnectorInfo& c, const QString& v) { StoreInteger(c.iDeInterlace, v); }},
    {15, [](CardConnectorInfo& c, const QString& v) { StoreInteger(c.iMotionThreshold, v); }},
    {18, [](CardConnectorInfo& c, const QString& v) { StoreFlag(c.colorInfo.colorSpace, v); }},
    {19, [](CardConnectorInfo& c, const QString& v) { StoreLow16(c.colorInfo.brightness, v); }},
    {20, [](CardConnectorInfo& c, const QString& v) { StoreLow16(c.colorInfo.contrast, v); }},
    {21, [](CardConnectorInfo& c, const QString& v) { c.colorInfo.gamma = static_cast<float>(v.toDouble()); }},
    {22, [](CardConnectorInfo& c, const QString& v) { StoreLow16(c.colorInfo.redBrightness, v); }},
    {23, [](CardConnectorInfo& c, const QString& v) { StoreLow16(c.colorInfo.greenBrightness, v); }},
    {24, [](CardConnectorInfo& c, const QString& v) { StoreLow16(c.colorInfo.blueBrightness, v); }},
    {25, [](CardConnectorInfo& c, const QString& v) { StoreLow16(c.colorInfo.redContrast, v); }},
    {26, [](CardConnectorInfo& c, const QString& v) { StoreLow16(c.colorInfo.greenContrast, v); }},
    {27, [](CardConnectorInfo& c, const QString& v) { StoreLow16(c.colorInfo.blueContrast, v); }},
    {28, [](CardConnectorInfo& c, const QString& v) { StoreLow16(c.colorInfo.hue, v); }},
    {29, [](CardConnectorInfo& c, const QString& v) { StoreLow16(c.colorInfo.saturation, v); }},
    {31, [](CardConnectorInfo& c, const QString& v) { StoreFlag(c.iErrorReporting, v); }},
};
// clang-format on

bool ApplyFormatElement(CardConnectorInfoNIC*, VideoFormatContainer&) {
    return true; // a native connector's window does not follow its format
}
// The connector's type picks this overload at compile time. The default window of a universal
// connector depends on its picture, so a new format has to be handed on to the mask wrapper.
bool ApplyFormatElement(CardConnectorInfoUIC* connector, VideoFormatContainer& outputFormat) {
    return SetInputActive(connector, outputFormat);
}

} // namespace

// The changed flag tells whether the element was taken, not whether the stored value differs: a
// flag element with value 7 leaves its field alone and still gives true. An unknown element or a
// refused window text gives false. Both pointers are dereferenced without a test, so neither may
// be null.
template <class Connector>
void UpdateConnectorInfo(tag_eCardInputElement element, Connector* connector, QString value, bool* changed,
                         VideoFormatContainer& outputFormat, tag_eConnectorType connectorType) {
    *changed = true;
    for (const ConnectorElementRow& row : kConnectorElements) {
        if (row.element == static_cast<int>(element)) {
            row.store(*connector, value);
            return;
        }
    }
    const int number = element;
    if (number == kElemFormat) {
        // Parsing into a local record means a short text cannot damage the format the connector
        // already has.
        tag_vidf record{};
        // A text with missing fields still counts as taken; the connector keeps its format.
        if (TranslateValueToVidF(&record, value) == SYS_OK) {
            tag_eSysErrors status{};
            // The format must be stored before ApplyFormatElement runs, because SetInputActive
            // reads it back from the connector.
            connector->videoFormat = VideoFormatContainer(record, &status);
            ApplyFormatElement(connector, outputFormat);
        }
        return;
    }
    if (number == kElemNICWindow || number == kElemUICWindow) {
        // The connector's kind, not the element, chooses the native or universal rules.
        QStringList fields = value.split(',');
        // A native connector takes exactly 4 fields and a universal one at least 18; a text of the
        // wrong length is refused and clears the flag.
        if (!SetInputWindow(connector, fields, outputFormat, connectorType))
            *changed = false;
        return;
    }
    *changed = false;
}

// The template's body is in a source file, so the code for both connector kinds is generated here,
// where other source files can link to it. Another connector type would need its own line.
template void UpdateConnectorInfo<CardConnectorInfoNIC>(tag_eCardInputElement, CardConnectorInfoNIC*, QString, bool*,
                                                        VideoFormatContainer&, tag_eConnectorType);
template void UpdateConnectorInfo<CardConnectorInfoUIC>(tag_eCardInputElement, CardConnectorInfoUIC*, QString, bool*,
                                                        VideoFormatContainer&, tag_eConnectorType);

namespace {

// Module, slot, input and connector of a device; with exactly three parts the module is the slot's card type.
struct InputDevice {
    // These defaults stand for "not given". Slot 0 and input 0 also fail the one-based range
    // checks of the lookups.
    int module = -1;
    int slot = 0;
    int input = 0;
    int connector = 0;
};

// With four parts or more the order is module, slot, input, connector. With three it is slot and
// input, and the third part is not read: "3 2 1" means slot 3, input 2, with the module taken from
// the cache.
InputDevice ReadInputDevice(const QStringList& parts, GuiFrameState& cache) {
    InputDevice device;
    if (parts.size() >= 4) {
        device.module = parts[0].toInt();
        // A number with a minus sign makes toUInt return 0, which the lookups refuse.
        device.slot = static_cast<int>(parts[1].toUInt());
        device.input = static_cast<int>(parts[2].toUInt());
        device.connector = static_cast<int>(parts[3].toUInt());
    } else if (parts.size() == 3) {
        device.slot = static_cast<int>(parts[0].toUInt());
        device.input = static_cast<int>(parts[1].toUInt());
        device.module = cache.getCardType(static_cast<SlotNumber>(device.slot));
    }
    return device;
}

// Stores the value unless it is already there; true when it changed.
template <class T> bool StoreIfDifferent(T& field, const T& value) {
    if (field == value)
        return false;
    field = value;
    return true;
}

// The result tells the caller whether to announce. A known element whose value repeats stays
// silent, while an element not kept in this record is still passed on to listeners.
bool ApplyInputCardElement(CardInputInfo& record, int element, const QString& value) {
    switch (element) {
    case kElemName:
        return StoreIfDifferent(record.sName, value);
    case kElemFreezeMode:
        // Zero and negative numbers give false. The comparison is between booleans, so going from
        // 1 to 2 is no change.
        return StoreIfDifferent(record.bFreezeMode, value.toInt() > 0);
    case kElemFreezeType:
        return StoreIfDifferent(record.iFreezeType, value.toInt());
    case kElemActiveConn:
        // The cache keeps what the frame reports; the input pages cope with a connector a channel has not got.
        return StoreIfDifferent(record.iActiveConnector, value.toInt());
    case kElemFrameSyncMode:
        return StoreIfDifferent(record.iFrameSyncMode, value.toInt());
    case kElemHwFrameSyncMode:
        return StoreIfDifferent(record.iHwFrameSyncMode, value.toInt());
    default:
        return true; // announced without a change
    }
}

// Differs from the input cards in two ways: the enable element is announced even when its value
// repeats, and an element not listed here is not announced.
bool ApplyDSKElement(CardDSKExtInfo& record, int element, const QString& value) {
    switch (element) {
    case kElemDSKEnable:
        record.iEnable = value.toInt();
        return true;
    case kElemFrameSyncMode:
        return StoreIfDifferent(record.iFrameSyncMode, value.toInt());
    case kElemHwFrameSyncMode:
        return StoreIfDifferent(record.iHwFrameSyncMode, value.toInt());
    case kElemFreezeType:
        return StoreIfDifferent(record.iFreezeType, value.toInt());
    case kElemFreezeMode:
        return StoreIfDifferent(record.bFreezeMode, value.toInt() != 0);
    default:
        return false;
    }
}

} // namespace

// Handles elements that belong to a whole input rather than to one connector. The device text
// gives the module, which chooses between an input card record and a DSK record. A position
// without a record changes nothing and announces nothing.
void GuiFrameState::UpdateInputCardSetting(QString device, QString value, tag_eCardInputElement element) {
    const QStringList parts = device.split(' ');
    if (parts.size() < 3) {
        qDebug("Error in UpdateInputCardSetting -invalid Card description \"%s\"", device.toStdString().c_str());
        return;
    }
    const InputDevice where = ReadInputDevice(parts, *this);
    bool announce = false;
    if (where.module == MODULE_NATIVE_INPUT || where.module == MODULE_UNIVERSAL_INPUT) {
        // Checked before narrowing, so that input 257 does not become input 1.
        CardInputInfo* record =
            where.input <= kNativeInputs
                ? getInputMapPointer(static_cast<SlotNumber>(where.slot), static_cast<unsigned char>(where.input),
                                     static_cast<ModuleType>(where.module))
                : nullptr;
        announce = record != nullptr && ApplyInputCardElement(*record, element, value);
    } else if (where.module == MODULE_ME) {
        // The record is chosen by input number alone; the slot serves only for the notification.
        // Input 0 becomes index -1 and yields null.
        CardDSKExtInfo* record = getDSKExtCard(where.input - 1);
        announce = record != nullptr && ApplyDSKElement(*record, element, value);
    }
    // Notification comes after the store, so a listener that reads the cache in response finds the
    // new value.
    if (announce)
        notifyInputSlotChanged(static_cast<SlotNumber>(where.slot), where.input, element);
}

// Here the device text starts with the module even when it has three parts, unlike in
// UpdateInputCardSetting. Native and universal connectors need the fourth part to name the
// connector; a DSK record has a single connector and does without it.
void GuiFrameState::UpdateInputConnectorSetting(QString device, QString property, QString value,
                                                tag_eCardInputElement element) {
    const QStringList parts = device.split(' ');
    if (parts.size() < 3)
        return;
    const int module = parts[0].toInt();
    const int slot = static_cast<int>(parts[1].toUInt());
    const int input = static_cast<int>(parts[2].toUInt());
    const bool fourParts = parts.size() >= 4;
    const int connector = fourParts ? static_cast<int>(parts[3].toUInt()) : -1;
    // Checked before narrowing, so that input 257 does not become input 1.
    const bool inputInRange = input >= 1 && input <= kNativeInputs;
    bool taken = false;
    if (module == MODULE_NATIVE_INPUT && fourParts && inputInRange) {
        // The record is found by the module in the device text, not by the card in the slot, so a
        // value is kept even if the cache holds another card type for that slot.
        CardInputInfoNIC* record =
            getInputMapPointerNIC(static_cast<SlotNumber>(slot), static_cast<unsigned char>(input));
        if (CardConnectorInfoNIC* target = record != nullptr ? record->GetCardConnectorInfo(connector) : nullptr)
            UpdateConnectorInfo(element, target, value, &taken, m_outputFormat, CONNECTOR_BNC);
    } else if (module == MODULE_UNIVERSAL_INPUT && fourParts && inputInRange) {
        // The earlier test against kNativeInputs guards the narrowing; the universal card's own
        // limit is applied inside this lookup.
        CardInputInfoUIC* record =
            getInputMapPointerUIC(static_cast<SlotNumber>(slot), static_cast<unsigned char>(input));
        if (CardConnectorInfoUIC* target = record != nullptr ? record->GetCardConnectorInfo(connector) : nullptr)
            UpdateConnectorInfo(element, target, value, &taken, m_outputFormat,
                                static_cast<tag_eConnectorType>(connector));
    } else if (module == MODULE_ME) {
        // The input range test is not needed on this path, since nothing is narrowed and
        // getDSKExtCard checks the index itself.
        if (CardConnectorInfoNIC* target = getDSKExtConnector(input - 1))
            UpdateConnectorInfo(element, target, value, &taken, m_outputFormat, CONNECTOR_BNC);
    }
    // The flag stays false when no target was found, so an unknown position and a refused value
    // both end in the log. A value that was taken is announced even if it equals the old one.
    if (taken)
        notifySlotFrameValueChanged(device, property, value);
    else
        qDebug("UpdateInputConnectorSetting invalid: \"%s\" \"%s\" \"%s\"", device.toStdString().c_str(),
                    property.toStdString().c_str(), value.toStdString().c_str());
}

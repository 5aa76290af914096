/*
 * Keeps the aux output table, the bus maps and the colour buckets, and translates between aux
 * numbers, card outputs and device texts. Reports arrive as text, are split and checked, are
 * stored in the fixed arrays and are then announced through the notify hooks. Lookups by aux
 * number read the slot, module type and index from the aux element and use them to find the mixer
 * type or name in the M/E, NAC or output card record. Lookups the other way search the whole aux
 * table. Numbering differs between methods: aux elements and their output indexes count from 0,
 * while names, device texts and "AUX_OutMap" values count from 1.
 */
#include "gui/state/GuiFrameState.h"

#include "foundation/Debug.h"
#include "foundation/GuiSlotTranslation.h"

#include <QDebug>

namespace {

constexpr int kFirstAuxSlot = 11;

// Accepts slots 11 to 13, the three slots that have a row in m_nacAuxOutputs.
bool AuxSlotValid(int slot) {
    return slot >= kFirstAuxSlot && slot < kFirstAuxSlot + GuiFrameState::kOutputSlots;
}

} // namespace

void GuiFrameState::InitAUXOutputInfo() {
    for (int aux = 0; aux < kAuxOutputs; ++aux)
        m_auxOutputs[aux].Init(static_cast<unsigned short>(aux));
}

// Counts from 0, so the highest aux is 29. The methods below that take an aux number go through
// this check and handle the null.
CtrlAuxOutElement* GuiFrameState::getAUXOutputPointer(unsigned char aux) {
    return aux < kAuxOutputs ? &m_auxOutputs[aux] : nullptr;
}

// Slot 0 stands for an aux number out of range, since real slots count from 1.
SlotNumber GuiFrameState::getAUXOutputSlotNum(unsigned char aux) {
    const CtrlAuxOutElement* element = getAUXOutputPointer(aux);
    return element != nullptr ? element->GetSlotNumber() : SlotNumber{0};
}

int GuiFrameState::getAUXOutputConnectorNum(unsigned char aux) {
    const CtrlAuxOutElement* element = getAUXOutputPointer(aux);
    return element != nullptr ? element->GetIndex() : -1;
}

AuxOutputInfo* GuiFrameState::getAUXMEPointer(unsigned char out) {
    return out < kMEOutputs ? &m_meAuxOutputs[out] : nullptr;
}

// Slot 12 with output 3 gives m_nacAuxOutputs[1][3]. The slot is tested before the subtraction is
// used as an index.
AuxOutputInfo* GuiFrameState::getAUXNACPointer(SlotNumber slot, unsigned char out) {
    return AuxSlotValid(slot) && out < kNACOutputs ? &m_nacAuxOutputs[slot - kFirstAuxSlot][out] : nullptr;
}

// The output counts from 0 for every type. A type or output without a record leaves the switch and
// counts as AUX_MIXER_STANDARD, so callers cannot tell it from a real standard output.
eAuxMixerType GuiFrameState::getAuxMixerValue(ModuleType type, SlotNumber slot, unsigned char out) {
    switch (type) {
    case MODULE_ME:
        if (const AuxOutputInfo* record = getAUXMEPointer(out))
            return static_cast<eAuxMixerType>(record->iMixerType);
        break;
    case MODULE_NAC:
        if (const AuxOutputInfo* record = getAUXNACPointer(slot, out))
            return static_cast<eAuxMixerType>(record->iMixerType);
        break;
    case MODULE_UNIVERSAL_OUTPUT:
        // UOC channels are looked up by a number from 1, hence the added 1.
        if (const CardUOCChannelInfo* record = getUOCMapPointer(slot, static_cast<unsigned char>(out + 1)))
            return static_cast<eAuxMixerType>(record->iAuxMixerType);
        break;
    default:
        break;
    }
    return AUX_MIXER_STANDARD;
}

// M/E and NAC outputs pair an even output with the odd one after it; the odd one mixes when its even partner does.
bool GuiFrameState::isAuxMixer(ModuleType type, SlotNumber slot, int out) {
    // NAC output 3 is answered from output 2, and its own mixer type is not read. A negative odd
    // number leaves remainder -1 in C++, so it does not enter this branch and is refused below.
    if ((type == MODULE_ME || type == MODULE_NAC) && out % 2 == 1) {
        const eAuxMixerType partner = getAuxMixerValue(type, slot, static_cast<unsigned char>(out - 1));
        return partner == AUX_MIXER_MIXER || partner == AUX_MIXER_MIXER_PGM;
    }
    // Must come before the cast to unsigned char, which would turn -1 into 255.
    if (out < 0)
        return false;
    const eAuxMixerType own = getAuxMixerValue(type, slot, static_cast<unsigned char>(out));
    return own != AUX_MIXER_STANDARD && own != AUX_MIXER_UNLABELLED;
}

bool GuiFrameState::isAuxMixer(unsigned char aux) {
    const CtrlAuxOutElement* element = getAUXOutputPointer(aux);
    return element != nullptr && isAuxMixer(element->GetModuleType(), element->GetSlotNumber(), element->GetIndex());
}

namespace {

// The aux outputs 0-29 driven by a card output, optionally of one output type only; the lowest, or -1.
template <class Match>
int FindAuxOutputs(const CtrlAuxOutElement* elements, int count, Match match, unsigned short* found,
                   QStringList* numbers) {
    // Matches at elements 4 and 9 return 4, set the count to 2 and append "4" and "9". The upward
    // walk is what makes the first match the lowest.
    int first = -1;
    unsigned short matches = 0;
    for (int aux = 0; aux < count; ++aux) {
        if (!match(elements[aux]))
            continue;
        if (first < 0)
            first = aux;
        ++matches;
        if (numbers != nullptr)
            numbers->append(QString::number(aux));
    }
    // Written without a match too, so the caller then reads 0 along with the result -1.
    if (found != nullptr)
        *found = matches;
    return first;
}

} // namespace

int GuiFrameState::getAUXIndex(ModuleType type, SlotNumber slot, unsigned int out, unsigned short* count) {
    return FindAuxOutputs(
        m_auxOutputs, kAuxOutputs,
        [&](const CtrlAuxOutElement& e) {
            // The output type is part of the match because program and preview elements can name
            // the same card output; getAUXPVWIndex finds the preview ones.
            return e.GetOutType() == AUX_OUT_PGM &&
                   e.MatchUsingModuleSlotOutIndex(type, slot, static_cast<unsigned short>(out));
        },
        count, nullptr);
}

int GuiFrameState::getAUXPVWIndex(ModuleType type, SlotNumber slot, unsigned int out, unsigned short* count) {
    return FindAuxOutputs(
        m_auxOutputs, kAuxOutputs,
        [&](const CtrlAuxOutElement& e) {
            return e.GetOutType() == AUX_OUT_PVW &&
                   e.MatchUsingModuleSlotOutIndex(type, slot, static_cast<unsigned short>(out));
        },
        count, nullptr);
}

QString GuiFrameState::getMultipleAuxIndexes(ModuleType type, SlotNumber slot, unsigned int out,
                                             unsigned short* count) {
    QStringList numbers;
    FindAuxOutputs(
        m_auxOutputs, kAuxOutputs,
        [&](const CtrlAuxOutElement& e) {
            // No test of the output type here, so program and preview elements are both listed.
            // The numbers count from 0 and are joined in rising order, as in "4,9"; without a
            // match the text is empty.
            return e.MatchUsingModuleSlotOutIndex(type, slot, static_cast<unsigned short>(out));
        },
        count, &numbers);
    return numbers.join(',');
}

namespace {

// The program or preview name field of a card output counted from 1; null for none.
QString* AuxNameField(GuiFrameState& cache, ModuleType type, SlotNumber slot, unsigned int out, bool program) {
    if (out < 1)
        return nullptr;
    // The M/E and NAC records are indexed from 0, while the UOC lookup further down takes the
    // number from 1 as it is. The range tests use the full number and not this narrowed one, since
    // 257 would shrink to index 0 and pass as the first output.
    const auto index = static_cast<unsigned char>(out - 1);
    AuxOutputInfo* info = nullptr;
    if (type == MODULE_ME && out <= GuiFrameState::kMEOutputs)
        info = cache.getAUXMEPointer(index);
    else if (type == MODULE_NAC && out <= GuiFrameState::kNACOutputs)
        info = cache.getAUXNACPointer(slot, index);
    // Still null for a NAC card in a slot outside 11-13; the call then ends with null below.
    if (info != nullptr)
        return program ? &info->sName : &info->sPVWName;
    if (type == MODULE_UNIVERSAL_OUTPUT && out <= GuiFrameState::kChannels) {
        if (CardUOCChannelInfo* channel = cache.getUOCMapPointer(slot, static_cast<unsigned char>(out)))
            return program ? &channel->sAuxName : &channel->sAuxPVWName;
    }
    return nullptr;
}

const char* EmptyAuxNameLine(ModuleType type) {
    switch (type) {
    case MODULE_ME:
        return "ME aux name empty";
    case MODULE_NAC:
        return "NAC aux name empty";
    default:
        return "UOC aux name empty";
    }
}

} // namespace

void GuiFrameState::setAuxOutputName(ModuleType type, SlotNumber slot, unsigned int out, const QString& name,
                                     bool program) {
    // A card output without a name field drops the name silently.
    if (QString* field = AuxNameField(*this, type, slot, out, program))
        *field = name;
}

QString GuiFrameState::getAuxOutputName(ModuleType type, SlotNumber slot, unsigned int out, bool program) {
    const QString* field = AuxNameField(*this, type, slot, out, program);
    // Both an unknown output and an unnamed one give an empty text, but only the unnamed one
    // writes a debug line.
    if (field == nullptr)
        return {};
    if (field->isEmpty())
        qDebug("%s", EmptyAuxNameLine(type));
    return *field;
}

QString GuiFrameState::getAuxOutputName(unsigned char aux) {
    const CtrlAuxOutElement* e = getAUXOutputPointer(aux);
    // The element stores its index from 0 and the name lookup counts from 1: index 2 asks for the
    // name of output 3.
    return e != nullptr ? getAuxOutputName(e->GetModuleType(), e->GetSlotNumber(), e->GetIndex() + 1U, true)
                        : QString();
}

QString GuiFrameState::getAuxOutputPVWName(unsigned char aux) {
    const CtrlAuxOutElement* e = getAUXOutputPointer(aux);
    return e != nullptr ? getAuxOutputName(e->GetModuleType(), e->GetSlotNumber(), e->GetIndex() + 1U, false)
                        : QString();
}

QString GuiFrameState::translateOutputToDeviceString(ModuleType type, SlotNumber slot, int output) {
    // Only type and output number are tested; the slot goes into the text unchecked. NAC output 3
    // in slot 12 gives the type number followed by "12 3 1".
    const bool valid = (type == MODULE_NAC && output >= 1 && output <= kNACOutputs) ||
                       (type == MODULE_UNIVERSAL_OUTPUT && output >= 1 && output <= kChannels) ||
                       (type == MODULE_ME && output >= 1 && output <= kMEOutputs);
    return valid ? QString("%1 %2 %3 1").arg(type).arg(slot).arg(output) : QString();
}

QString GuiFrameState::translateInputToDeviceString(ModuleType type, SlotNumber slot, int input) {
    switch (type) {
    // Input 0 in slot 3 becomes "1 3 1 1".
    case MODULE_NATIVE_INPUT:
        // Native inputs are counted from 0 here; the device counts from 1.
        return QString("1 %1 %2 1").arg(slot).arg(input + 1);
    case MODULE_UNIVERSAL_INPUT: {
        if (input < 1 || input > kUniversalInputs)
            return {};
        const CardInputInfoUIC* record = getInputMapPointerUIC(slot, static_cast<unsigned char>(input));
        // The last field is the connector now active on the input, so the text for the same input
        // changes when another connector is selected. Without a record it falls back to BNC.
        const int connector = record != nullptr ? record->iActiveConnector : CONNECTOR_BNC;
        return QString("2 %1 %2 %3").arg(slot).arg(input).arg(connector);
    }
    case MODULE_ME:
        return input >= 1 && input <= 2 ? QString("0 %1 %2 1").arg(slot).arg(input) : QString();
    default:
        return {};
    }
}

// The first dimension is the side: 0 for left, 1 for right. The fill map below is laid out the
// same way.
CtrlBusElement* GuiFrameState::getBusInputMap(unsigned int index, bool left) {
    return index < kBusRows ? &m_busInputMap[left ? 0 : 1][index] : nullptr;
}

CtrlBusElement* GuiFrameState::getBusLinearFillMap(unsigned int index, bool left) {
    return index < kBusRows ? &m_busLinearFillMap[left ? 0 : 1][index] : nullptr;
}

ColorComponents* GuiFrameState::getColorBG(unsigned int index) {
    return index <= 3 ? &m_colorBuckets[index] : nullptr;
}

// The index is a position in the shared bucket array and not a count within this group: the first
// bucket here is 4, following 0-3 of getColorBG.
ColorComponents* GuiFrameState::getColorUMD(unsigned int index) {
    return index >= 4 && index <= 7 ? &m_colorBuckets[index] : nullptr;
}

// Finds the bus rows fed by a card input by way of its crosspoint number. Returns the lowest such
// row, or -1, and counts them all. Only the left map is searched.
int GuiFrameState::getInputBusMap(SlotNumber slot, unsigned char input, ModuleType type, unsigned short* count) {
    // Cleared first so that the early returns also leave a defined count.
    if (count != nullptr)
        *count = 0;
    if (slot > kInputSlots || input < 1 || input > kNativeInputs)
        return -1;
    int crosspoint = 0;
    if (TranslateSlotToXPTInputGUI(slot, input, type, &crosspoint) < 0)
        return -1;
    // Row 0 is never a match.
    int first = -1;
    unsigned short matches = 0;
    for (int row = 1; row < kBusRows; ++row) {
        const CtrlBusElement& e = m_busInputMap[0][row];
        // The crosspoint number is compared only for rows that are assigned and take a crosspoint
        // as source; in other rows an equal number is no match.
        if (e.GetInputType() != BUS_INPUT_ASSIGNED || e.GetSrcType() != SRC_TYPE_XPT || e.GetXPTInput() != crosspoint)
            continue;
        if (first < 0)
            first = row;
        ++matches;
    }
    if (count != nullptr)
        *count = matches;
    return first;
}

namespace {

constexpr int kBusRowFields = 11;
// Leaves out the optional name, whereas the bus row count above includes its label, which must be
// present.
constexpr int kAuxMapFields = 5;

// Stores a bus row text "row|inType|matteSrc|srcType|xpt|pattern|Y|Cb|Cr|module|label" into its row of the map;
// the row's bucket and lock stay. The row number, or -1 for a text that is too short or names no row.
int StoreBusRowText(CtrlBusElement* map, const QString& value) {
    const QStringList f = value.split('|');
    // More than eleven parts are accepted, because a label with bars in it is split too: "CAM|1"
    // as label makes twelve.
    if (f.size() < kBusRowFields)
        return -1;
    const int row = f[0].toInt();
    // Refused before it indexes anything: the senders never produce such rows.
    if (row < 0 || row >= GuiFrameState::kBusRows)
        return -1;
    CtrlBusElement& e = map[row];
    e.SetInputType(static_cast<eBusInputSrcType>(f[1].toInt()));
    e.SetMatteSrc(static_cast<MatteColorSrc>(f[2].toInt()));
    e.SetSrcType(static_cast<SrcType>(f[3].toInt()));
    e.SetXPTInput(static_cast<XPTInput>(f[4].toInt()));
    e.SetTestPattern(static_cast<eTestPattern>(f[5].toInt()));
    e.SetMatteY(static_cast<unsigned short>(f[6].toInt()));
    e.SetMatteCb(static_cast<unsigned short>(f[7].toInt()));
    e.SetMatteCr(static_cast<unsigned short>(f[8].toInt()));
    e.SetModuleType(static_cast<ModuleType>(f[9].toInt()));
    // The label is the last field: all of the text after the tenth bar.
    e.SetLabel(value.section('|', kBusRowFields - 1).toStdString());
    return row;
}

} // namespace

// The row is stored even when notify is false. A left change is announced with its row and
// element, a right change only with the map it belongs to.
void GuiFrameState::UpdateBusMapTable(QString value, bool notify, bool keyFill, bool left) {
    CtrlBusElement* map = keyFill ? m_busLinearFillMap[left ? 0 : 1] : m_busInputMap[left ? 0 : 1];
    const int row = StoreBusRowText(map, value);
    if (row < 0 || !notify)
        return;
    if (left)
        notifyBusInputMappingChanged(keyFill, row, map[row]);
    else
        notifyBusInputMappingRightChanged(keyFill);
}

// Fills the input map only, never the fill map. A refused row is skipped and the rest still load;
// rows not in the list keep what they held.
void GuiFrameState::initializeInputBusMapTable(const QStringList& rows, bool left) {
    CtrlBusElement* map = m_busInputMap[left ? 0 : 1];
    for (const QString& text : rows) {
        const int row = StoreBusRowText(map, text);
        if (row < 0)
            continue;
        if (left)
            notifyBusInputMappingChanged(false, row, map[row]);
        else
            notifyBusInputMappingRightChanged(false);
    }
}

void GuiFrameState::UpdateColorBucketInfo(QString device, QString value) {
    const int bucket = device.toInt();
    // Empty parts are dropped so that doubled spaces do not shift the components. Parts after the
    // third are ignored.
    const QStringList parts = value.split(' ', Qt::SkipEmptyParts);
    if (parts.size() < 3 || bucket < 0 || bucket >= kColorBuckets)
        return;
    // Parsed into a local copy first, so that a bad third number cannot leave the bucket half
    // changed.
    ColorComponents components{};
    for (int i = 0; i < 3; ++i) {
        bool number = false;
        components[i] = static_cast<unsigned short>(parts[i].toInt(&number));
        // The flag is needed because toInt also returns 0 for text that is not a number, and 0 is
        // a valid component.
        if (!number)
            return;
    }
    // A repeated report of the same colour ends here without a notification.
    if (components == m_colorBuckets[bucket])
        return;
    m_colorBuckets[bucket] = components;
    notifyColorBucketChanged(static_cast<unsigned int>(bucket));
}

// The value "3|1|12|4|2|CAM" fills element 2 of the table with slot 12, output index 2 and the
// name "CAM". A refused value changes nothing and announces nothing.
bool GuiFrameState::UpdateAuxOutMap(const QString& value) {
    const QStringList f = value.split('|');
    // Refused before it indexes anything: the controller always sends at least five fields.
    if (f.size() < kAuxMapFields) {
        qDebug("AUX_OutMap value with too few fields: %s", value.toStdString().c_str());
        return false;
    }
    const int aux = f[0].toInt();
    if (aux < 1 || aux > kAuxOutputs) {
        qDebug() << "parameter out of range in "
                 << "slotFrameValueChanged";
        return false;
    }
    CtrlAuxOutElement& element = m_auxOutputs[aux - 1];
    element.SetOutType(static_cast<eAuxBusOutputType>(f[1].toInt()));
    element.SetSlotNumber(static_cast<SlotNumber>(f[2].toInt()));
    element.SetModuleType(static_cast<ModuleType>(f[3].toInt()));
    element.SetIndex(static_cast<unsigned short>(f[4].toInt()));
    // A value of just five fields leaves the earlier name in place.
    if (f.size() > kAuxMapFields)
        element.SetName(value.section('|', kAuxMapFields).toStdString()); // the last field, bars and all
    // Sent after all fields are set, so a listener reads the complete element. The number is the
    // one from the value, 1-30, so getAUXOutputPointer needs it less 1.
    notifyAuxOutElementChanged(aux);
    return true;
}

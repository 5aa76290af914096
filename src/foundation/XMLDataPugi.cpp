#include "foundation/XMLDataPugi.h"

#include "foundation/DataLabels.h"
#include "foundation/Debug.h"
#include "foundation/NVMgr.h"

#include <algorithm>
#include <charconv>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <type_traits>
#include <utility>

namespace {

const char* const kParseFailure = "XMLDataPugi(char*): Creating new XMLDataPugi class.\r\n";

// Text that comes first in an element is kept in the element itself rather than in a text node of its own: a
// document is mostly elements holding one value each, so this halves its nodes, and reading a value is one step
// less. Only the document's shape changes; every look-up, edit and print reads the text as before.
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_embed_pcdata;

bool IsText(pugi::xml_node node) {
    return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata;
}

// The element's "Num" attribute, or none. Values carry no attribute and a section mostly carries only its number,
// so the first attribute answers before any search by name.
pugi::xml_attribute NumberOf(pugi::xml_node node) {
    const pugi::xml_attribute first = node.first_attribute();
    if (!first || std::strcmp(first.name(), "Num") == 0)
        return first;
    return node.attribute("Num");
}

// Instance numbers are written with "%d", so they are compared as the same signed number.
bool HasInstance(pugi::xml_node node, unsigned instance) {
    pugi::xml_attribute num = NumberOf(node);
    return num && num.as_int() == static_cast<int>(instance);
}

// std::strtol(text, nullptr, 10) for the plain numbers documents hold (an optional minus and up to eighteen digits)
// without the library's locale and overflow work; any other text goes to std::strtol itself.
long XmlDecimal(const char* text) {
    const char* digit = text;
    const bool negative = *digit == '-';
    if (negative)
        ++digit;
    long value = 0;
    int count = 0;
    for (; *digit >= '0' && *digit <= '9' && count < 18; ++digit, ++count)
        value = value * 10 + (*digit - '0');
    if (count == 0 || *digit != '\0')
        return std::strtol(text, nullptr, 10);
    return negative ? -value : value;
}

// std::strtod(text, nullptr) for the plain numbers documents hold (digits, a point, an exponent, an optional minus)
// through the library's locale-free reader, which rounds the same; anything it does not read whole (spaces, a plus,
// trailing text, hexadecimal, a value out of range) still goes to std::strtod.
double XmlReal(const char* text) {
    const char* digits = *text == '-' ? text + 1 : text;
    if (*digits >= '0' && *digits <= '9') {
        const char* end = text + std::strlen(text);
        double value = 0;
        const auto [stop, error] = std::from_chars(text, end, value);
        if (error == std::errc() && stop == end)
            return value;
    }
    return std::strtod(text, nullptr);
}

// What pugi::xml_node::text().get() gives for an element, null where text() would test false. A value that is not
// empty comes from pugixml's one call for it (the element's own text, else its first text child's; text nodes always
// hold a value: parsed text, or text set through text().set()); an empty answer may also mean no text at all, so only
// then are the children walked.
const char* TextOf(pugi::xml_node element) {
    if (const char* value = element.child_value(); *value != '\0')
        return value;
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
        if (IsText(child))
            return child.value();
    }
    return nullptr;
}

bool IsSection(pugi::xml_node node, const char* name, unsigned instance) {
    return node.type() == pugi::node_element && std::strcmp(node.name(), name) == 0 && HasInstance(node, instance);
}

// Decodes the UTF-8 sequence at s[i] and moves i past it. A byte that starts no valid sequence stands for its own
// value, so every byte of the document still shows up in print.
unsigned NextCodePoint(const unsigned char* s, std::size_t length, std::size_t& i) {
    const unsigned char lead = s[i];
    std::size_t extra = 0;
    unsigned codePoint = 0;
    unsigned smallest = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1, codePoint = lead & 0x1Fu, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, codePoint = lead & 0x0Fu, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, codePoint = lead & 0x07u, smallest = 0x10000;
    } else {
        ++i;
        return lead;
    }
    if (i + extra >= length) {
        ++i;
        return lead;
    }
    for (std::size_t k = 1; k <= extra; ++k) {
        const unsigned char next = s[i + k];
        if ((next & 0xC0) != 0x80) {
            ++i;
            return lead;
        }
        codePoint = (codePoint << 6) | (next & 0x3Fu);
    }
    if (codePoint < smallest || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        ++i;
        return lead;
    }
    i += extra + 1;
    return codePoint;
}

void AppendEscaped(std::string& out, const char* text, bool attribute) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    const std::size_t length = std::strlen(text);
    for (std::size_t i = 0; i < length;) {
        const unsigned codePoint = NextCodePoint(bytes, length, i);
        switch (codePoint) {
        case '&':
            out += "&amp;";
            continue;
        case '<':
            out += "&lt;";
            continue;
        case '>':
            out += "&gt;";
            continue;
        case '"':
            out += attribute ? "&quot;" : "\"";
            continue;
        case '\'':
            out += attribute ? "&apos;" : "'";
            continue;
        default:
            break;
        }
        const bool control = codePoint < 0x20 || codePoint == 0x7F;
        const bool keptAsIs = codePoint == '\t' || (!attribute && (codePoint == '\n' || codePoint == '\r'));
        if ((control && !keptAsIs) || codePoint >= 0x80)
            out += "&#" + std::to_string(codePoint) + ";";
        else
            out += static_cast<char>(codePoint);
    }
}

void AppendIndent(std::string& out, unsigned depth, const char* indentUnit) {
    for (unsigned d = 0; d < depth; ++d)
        out += indentUnit;
}

void AppendTextLine(std::string& out, const char* text, unsigned depth, const char* indentUnit) {
    AppendIndent(out, depth, indentUnit);
    AppendEscaped(out, text, false);
    out += '\n';
}

// An element's text may stand in the element itself (parsed text that comes first in it, see kParseOptions) or in
// text children; either way it prints as the same text, in the same place.
void AppendNode(std::string& out, pugi::xml_node node, unsigned depth, const char* indentUnit) {
    if (IsText(node)) {
        AppendTextLine(out, node.value(), depth, indentUnit);
        return;
    }
    if (node.type() != pugi::node_element)
        return;

    AppendIndent(out, depth, indentUnit);
    out += '<';
    out += node.name();
    for (pugi::xml_attribute attribute : node.attributes()) {
        out += ' ';
        out += attribute.name();
        out += "=\"";
        AppendEscaped(out, attribute.value(), true);
        out += '"';
    }
    const char* ownText = node.value();
    const pugi::xml_node first = node.first_child();
    if (!first && *ownText == '\0') {
        out += " />\n";
        return;
    }
    const char* onlyText = nullptr;
    if (!first)
        onlyText = ownText;
    else if (*ownText == '\0' && IsText(first) && !first.next_sibling())
        onlyText = first.value();
    if (onlyText) {
        out += '>';
        AppendEscaped(out, onlyText, false);
    } else {
        out += ">\n";
        if (*ownText != '\0')
            AppendTextLine(out, ownText, depth + 1, indentUnit);
        for (pugi::xml_node child : node.children())
            AppendNode(out, child, depth + 1, indentUnit);
        AppendIndent(out, depth, indentUnit);
    }
    out += "</";
    out += node.name();
    out += ">\n";
}

// The document node prints as its top-level elements; any other node as itself.
std::string Render(pugi::xml_node root, const char* indentUnit) {
    std::string out;
    if (root.type() == pugi::node_document) {
        for (pugi::xml_node child : root.children())
            AppendNode(out, child, 0, indentUnit);
    } else {
        AppendNode(out, root, 0, indentUnit);
    }
    return out;
}

// Formats into a growing string, so no number text is ever cut short.
std::string Format(const char* format, auto... values) {
    const int length = std::snprintf(nullptr, 0, format, values...);
    std::string text(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    std::snprintf(text.data(), text.size() + 1, format, values...);
    return text;
}

template <typename T> T NarrowReal(double value) {
    if constexpr (sizeof(T) < sizeof(double)) {
        if (value > FLT_MAX)
            return HUGE_VALF;
        if (value < -FLT_MAX)
            return -HUGE_VALF;
    }
    return static_cast<T>(value);
}

} // namespace

XMLDataPugi::XMLDataPugi(const char* text, tag_eSysErrors* status) {
    tag_eSysErrors result = SYS_OK;
    if (text && !m_document.load_string(text, kParseOptions)) {
        ErrorPrintf("%s", kParseFailure);
        m_document.reset();
        result = SYS_XML_PARSE;
    }
    if (status)
        *status = result;
}

XMLDataPugi::XMLDataPugi(const std::string& path, tag_eSysErrors* status) {
    tag_eSysErrors result = SYS_OK;
    if (!m_document.load_file(path.c_str(), kParseOptions)) {
        ErrorPrintf("%s", kParseFailure);
        m_document.reset();
        result = SYS_XML_PARSE;
    }
    if (status)
        *status = result;
}

void XMLDataPugi::IndexCurrent() const {
    // Sized for a full state at once, so that one document mostly needs no growth.
    if (m_indexed.capacity() == 0) {
        m_indexed.reserve(512);
        m_keys.reserve(512);
        m_runLabels.reserve(128);
    }
    const auto begin = static_cast<std::uint32_t>(m_indexed.size());
    const auto labels = static_cast<std::uint32_t>(m_runLabels.size());
    RunLabels& seen = m_runLabels.emplace_back();
    seen.next = begin;
    // Every child named as a label is, as pugixml's own look-ups by name see them; the others are never looked up.
    for (pugi::xml_node child = Current().first_child(); child; child = child.next_sibling()) {
        const char* name = child.name();
        if (*name == '\0')
            continue;
        const int label = DataLabelByName(name);
        if (label < 0)
            continue;
        const pugi::xml_attribute num = NumberOf(child);
        const bool numbered = static_cast<bool>(num);
        const int instance = numbered ? num.as_int() : 0;
        m_keys.push_back(KeyOf(label, numbered, instance));
        if (numbered)
            seen.numbered |= NumberedBit(label, instance);
        m_indexed.push_back({child, {}});
        const std::uint64_t bit = FilterBit(label);
        seen.repeated |= seen.present & bit;
        seen.present |= bit;
    }
    const IndexRun run{true, begin, static_cast<std::uint32_t>(m_indexed.size()), labels};
    if (m_path.empty()) {
        m_rootRun = run;
        return;
    }
    PathStep& step = m_path.back();
    step.run = run;
    if (step.entry != kNoEntry)
        m_indexed[step.entry].run = run;
}

pugi::xml_node XMLDataPugi::FirstChild(int label) const {
    const IndexRun& run = CurrentRun();
    if (!RunMayHave(run, label))
        return {};
    const std::uint32_t at = FirstEntry(run, label);
    return at < run.end ? m_indexed[at].node : pugi::xml_node{};
}

void XMLDataPugi::DropIndex() {
    m_indexed.clear();
    m_keys.clear();
    m_runLabels.clear();
    m_rootRun = {};
    for (PathStep& step : m_path) {
        step.entry = kNoEntry;
        step.run = {};
    }
}

void XMLDataPugi::Enter(pugi::xml_node section, int label, unsigned instance, std::uint32_t entry) {
    m_path.push_back({section, label, static_cast<int>(instance), entry,
                      entry == kNoEntry ? IndexRun{} : m_indexed[entry].run});
}

void XMLDataPugi::Leave() {
    if (!m_path.empty())
        m_path.pop_back();
}

int XMLDataPugi::CreateAndSelectSection(eDataLabel label, unsigned instance, bool allowExisting) {
    const char* name = DataLabelName(label);
    if (!name)
        return SYS_RANGE;
    const int selected = SelectSection(label, instance);
    switch (selected) {
    case SYS_SECTION_CURRENT:
        return SYS_SECTION_CURRENT_CREATE;
    case SYS_OK:
        if (allowExisting)
            return SYS_OK;
        UnSelectSection(label, instance);
        return SYS_ALREADY_PRESENT;
    case SYS_NOT_FOUND:
        return CreateNewSection(name, instance, true);
    default:
        return selected;
    }
}

int XMLDataPugi::CreateNewSection(const char* name, unsigned instance, bool numbered) {
    if (!name)
        return SYS_NULL_ARGUMENT;
    DropIndex();
    pugi::xml_node section = Current().append_child(name);
    if (numbered) {
        section.append_attribute("Num").set_value(Format("%d", static_cast<int>(instance)).c_str());
        Enter(section, DataLabelByName(name), instance, kNoEntry);
    }
    return SYS_OK;
}

int XMLDataPugi::SelectSection(eDataLabel label, unsigned instance) {
    if (!DataLabelValid(label))
        return SYS_RANGE;
    const int shared = DataLabelShared(label);
    if (CursorIs(shared, instance))
        return SYS_SECTION_CURRENT;
    const IndexRun& run = CurrentRun();
    if ((m_runLabels[run.labels].numbered & NumberedBit(shared, static_cast<int>(instance))) == 0)
        return SYS_NOT_FOUND;
    const std::uint64_t wanted = KeyOf(shared, true, static_cast<int>(instance));
    for (std::uint32_t i = run.begin; i < run.end; ++i) {
        if (m_keys[i] == wanted) {
            Enter(m_indexed[i].node, shared, instance, i);
            return SYS_OK;
        }
    }
    return SYS_NOT_FOUND;
}

LabelFilter XMLDataPugi::ChildLabels() const {
    return LabelFilter(m_runLabels[CurrentRun().labels].present);
}

int XMLDataPugi::UnSelectSection(eDataLabel label, unsigned instance) {
    const char* name = DataLabelName(label);
    if (!name)
        return SYS_RANGE;
    if (m_path.empty())
        return SYS_RANGE;
    if (!CursorIs(DataLabelShared(label), instance)) {
        ErrorPrintf("UnSelectSection %s mismatch SelectSection %s.\n\r", name, Current().name());
        return SYS_UNSELECT_MISMATCH;
    }
    Leave();
    return SYS_OK;
}

int XMLDataPugi::UnSelectSection(const char* name, unsigned instance) {
    if (!name)
        return SYS_NULL_ARGUMENT;
    if (!IsSection(Current(), name, instance)) {
        ErrorPrintf("UnSelectSection %s mismatch SelectSection %s.\n\r", name, Current().name());
        return SYS_UNSELECT_MISMATCH;
    }
    Leave();
    return SYS_OK;
}

int XMLDataPugi::DeleteCurrentSection() {
    pugi::xml_node parent = Current().parent();
    if (!parent) {
        ErrorPrintf("DeleteCurrentSection already on top\n\r");
        return SYS_RANGE;
    }
    DropIndex();
    const pugi::xml_node deleted = Current();
    Leave();
    parent.remove_child(deleted);
    return SYS_OK;
}

int XMLDataPugi::StoreValue(eDataLabel label, const char* text, bool overwrite) {
    const char* name = DataLabelName(label);
    if (!name)
        return SYS_RANGE;
    pugi::xml_node existing = FirstChild(DataLabelShared(label));
    if (existing) {
        if (!overwrite)
            return SYS_ALREADY_PRESENT;
        DropIndex();
        existing.text().set(text);
        return SYS_OK;
    }
    DropIndex();
    Current().append_child(name).text().set(text);
    return SYS_OK;
}

int XMLDataPugi::AddUINT8(eDataLabel label, unsigned char value, bool overwrite) {
    return StoreValue(label, Format("%hu", value).c_str(), overwrite);
}

int XMLDataPugi::AddINT8(eDataLabel label, signed char value, bool overwrite) {
    return StoreValue(label, Format("%hi", value).c_str(), overwrite);
}

int XMLDataPugi::AddUINT16(eDataLabel label, unsigned short value, bool overwrite) {
    return StoreValue(label, Format("%hu", value).c_str(), overwrite);
}

int XMLDataPugi::AddINT16(eDataLabel label, short value, bool overwrite) {
    return StoreValue(label, Format("%hi", value).c_str(), overwrite);
}

int XMLDataPugi::AddUINT32(eDataLabel label, unsigned int value, bool overwrite) {
    return StoreValue(label, Format("%u", value).c_str(), overwrite);
}

int XMLDataPugi::AddINT32(eDataLabel label, int value, bool overwrite) {
    return StoreValue(label, Format("%i", value).c_str(), overwrite);
}

int XMLDataPugi::AddFloat(eDataLabel label, float value, unsigned char width, unsigned char precision, bool overwrite) {
    // Width and precision only count together: a zero in either falls back to plain "%f".
    const double widened = value;
    const std::string text =
        (width != 0 && precision != 0) ? Format("%*.*f", int{width}, int{precision}, widened) : Format("%f", widened);
    return StoreValue(label, text.c_str(), overwrite);
}

int XMLDataPugi::AddDouble(eDataLabel label, double value, bool overwrite) {
    return StoreValue(label, Format("%f", value).c_str(), overwrite);
}

int XMLDataPugi::AddString(eDataLabel label, const char* text, bool overwrite) {
    if (!text)
        return SYS_OK;
    while (*text == ' ')
        ++text;
    if (*text == '\0')
        return SYS_OK;
    return StoreValue(label, text, overwrite);
}

int XMLDataPugi::AddStringAllowSpaces(eDataLabel label, const char* text, bool overwrite) {
    if (!text || *text == '\0')
        return SYS_OK;
    const char* start = text;
    while (*start == ' ')
        ++start;
    return StoreValue(label, *start == '\0' ? text : start, overwrite);
}

int XMLDataPugi::AddSectionAndValue(const char* outer, const char* inner) {
    if (!outer || !inner)
        return SYS_NULL_ARGUMENT;
    DropIndex();
    Current().append_child(outer).append_child(inner);
    return SYS_OK;
}

const char* XMLDataPugi::FindValue(eDataLabel label, EmptyElement empty) const {
    const int shared = DataLabelShared(label);
    if (shared < 0)
        return nullptr;
    const IndexRun& run = CurrentRun();
    RunLabels& labels = m_runLabels[run.labels];
    const std::uint64_t bit = FilterBit(shared);
    if ((labels.present & bit) == 0)
        return nullptr;
    if ((labels.repeated & bit) == 0) {
        std::uint32_t at = labels.next;
        if (at >= run.end || LabelOfKey(m_keys[at]) != shared) {
            at = FirstEntry(run, shared);
            if (at == run.end)
                return nullptr;
        }
        labels.next = at + 1;
        return ValueAt(at, label, empty, nullptr);
    }
    const char* found = nullptr;
    for (std::uint32_t i = run.begin; i < run.end; ++i) {
        if (LabelOfKey(m_keys[i]) == shared)
            found = ValueAt(i, label, empty, found);
    }
    return found;
}

const char* XMLDataPugi::ValueAt(std::uint32_t entry, eDataLabel label, EmptyElement empty, const char* found) const {
    if (const char* text = TextOf(m_indexed[entry].node))
        return text;
    if (empty == EmptyElement::AsSpace)
        return " ";
    if (empty == EmptyElement::Report)
        DebugPrintf("GetValue(): Tag t%d <%s> has no value.\n\r", static_cast<int>(label), DataLabelName(label));
    return found;
}

// The range test looks at the whole converted number, before it is cut to the field's width, so a text such as
// 300 cannot slip into an 8-bit field as 44.
template <typename T>
int XMLDataPugi::GetDecimal(const char* operation, int base, eDataLabel label, T* out, bool clamp, T min, T max,
                            T def) const {
    if (!DataLabelValid(label))
        return SYS_RANGE;
    if (!out)
        return SYS_NULL_ARGUMENT;
    const char* text = FindValue(label, EmptyElement::Report);
    if (!text)
        return SYS_NOT_FOUND;

    bool outside = false;
    if (base == 16) {
        const unsigned long value = std::strtoul(text, nullptr, 16);
        *out = static_cast<T>(value);
        outside = std::cmp_less(value, min) || std::cmp_greater(value, max);
    } else {
        const long value = base == 10 ? XmlDecimal(text) : std::strtol(text, nullptr, base);
        *out = static_cast<T>(value);
        outside = std::cmp_less(value, min) || std::cmp_greater(value, max);
    }
    if (!clamp || !outside)
        return SYS_OK;

    // The message names the value as the field holds it, printed as a plain int.
    const int converted = static_cast<int>(*out);
    if constexpr (std::is_same_v<T, int>) {
        ErrorPrintf("Error! %s. Tag %s Value %s out of range %d. Set to %d. Min %d, Max %d", operation,
                    DataLabelName(label), text, converted, def, min, max);
    } else {
        ErrorPrintf("Error! %s. Value %s out of range %d. Set to %d", operation, text, converted,
                    static_cast<int>(def));
    }
    *out = def;
    return SYS_OK;
}

template <typename T>
int XMLDataPugi::GetReal(const char* operation, eDataLabel label, T* out, bool clamp, T min, T max, T def) const {
    if (!DataLabelValid(label))
        return SYS_RANGE;
    if (!out)
        return SYS_NULL_ARGUMENT;
    const char* text = FindValue(label, EmptyElement::Report);
    if (!text)
        return SYS_NOT_FOUND;

    // Tested as the field holds it: a text such as 0.1 narrows to the float 0.1f and so lies within a range that
    // starts at 0.1f, though the double it reads as lies just below.
    const T value = NarrowReal<T>(XmlReal(text));
    *out = value;
    // Written as a negation so that a NaN counts as out of range.
    const bool outside = !(value >= min && value <= max);
    if (!clamp || !outside)
        return SYS_OK;

    if constexpr (std::is_same_v<T, float>)
        DebugPrintf("Error! %s. Value %s out of range %f. Set to %f", operation, text, static_cast<double>(value),
                    static_cast<double>(def));
    else
        ErrorPrintf("Error! %s. Value %s out of range %f. Set to %f", operation, text, value, def);
    *out = def;
    return SYS_OK;
}

int XMLDataPugi::GetUINT8(eDataLabel label, unsigned char* out, bool clamp, unsigned char min, unsigned char max,
                          unsigned char def) const {
    return GetDecimal("GetUINT8", 10, label, out, clamp, min, max, def);
}

int XMLDataPugi::GetINT8(eDataLabel label, signed char* out, bool clamp, signed char min, signed char max,
                         signed char def) const {
    return GetDecimal("GetINT8", 10, label, out, clamp, min, max, def);
}

int XMLDataPugi::GetUINT16(eDataLabel label, unsigned short* out, bool clamp, unsigned short min, unsigned short max,
                           unsigned short def) const {
    return GetDecimal("GetUINT16", 10, label, out, clamp, min, max, def);
}

int XMLDataPugi::GetINT16(eDataLabel label, short* out, bool clamp, short min, short max, short def) const {
    return GetDecimal("GetINT16", 10, label, out, clamp, min, max, def);
}

int XMLDataPugi::GetUINT32(eDataLabel label, unsigned int* out, bool clamp, unsigned int min, unsigned int max,
                           unsigned int def) const {
    return GetDecimal("GetUINT32", 10, label, out, clamp, min, max, def);
}

int XMLDataPugi::GetUINT32HEX(eDataLabel label, unsigned int* out, bool clamp, unsigned int min, unsigned int max,
                              unsigned int def) const {
    return GetDecimal("GetUINT32HEX", 16, label, out, clamp, min, max, def);
}

int XMLDataPugi::GetINT32(eDataLabel label, int* out, bool clamp, int min, int max, int def) const {
    return GetDecimal("GetINT32", 10, label, out, clamp, min, max, def);
}

int XMLDataPugi::GetFloat(eDataLabel label, float* out, bool clamp, float min, float max, float def) const {
    return GetReal("GetFloat", label, out, clamp, min, max, def);
}

int XMLDataPugi::GetDouble(eDataLabel label, double* out, bool clamp, double min, double max, double def) const {
    return GetReal("GetDouble", label, out, clamp, min, max, def);
}

int XMLDataPugi::GetLong(eDataLabel label, long* out) const {
    if (!DataLabelValid(label))
        return SYS_RANGE;
    if (!out)
        return SYS_NULL_ARGUMENT;
    const char* text = FindValue(label, EmptyElement::Report);
    if (!text)
        return SYS_NOT_FOUND;
    *out = XmlDecimal(text);
    return SYS_OK;
}

const char* XMLDataPugi::GetString(eDataLabel label, tag_eSysErrors* status) const {
    const char* text = FindValue(label, EmptyElement::Report);
    if (status)
        *status = text ? SYS_OK : (DataLabelValid(label) ? SYS_NOT_FOUND : SYS_RANGE);
    return text;
}

const char* XMLDataPugi::GetStringAllowSpaces(eDataLabel label, tag_eSysErrors* status) const {
    const char* text = FindValue(label, EmptyElement::AsSpace);
    if (status)
        *status = text ? SYS_OK : (DataLabelValid(label) ? SYS_NOT_FOUND : SYS_RANGE);
    return text;
}

bool XMLDataPugi::Exist(eDataLabel label) const {
    return DataLabelValid(label) && FirstChild(DataLabelShared(label));
}

bool XMLDataPugi::IsCurrentSectionEmpty() const {
    const pugi::xml_node current = Current();
    return !current.first_child() && *current.value() == '\0';
}

void XMLDataPugi::Print() const {
    const std::string text = Render(m_document, "\t");
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

int XMLDataPugi::GetXMLString(std::string& out, bool wholeDocument, bool indent) const {
    out = Render(wholeDocument ? pugi::xml_node(m_document) : Current(), indent ? "  " : "");
    return SYS_OK;
}

int XMLDataPugi::LoadFile(const char* path) {
    if (!path)
        return SYS_NULL_ARGUMENT;
    // Parsed aside first, so a bad file leaves the store as it was.
    pugi::xml_document loaded;
    if (!loaded.load_file(path, kParseOptions))
        return SYS_FAILURE;
    DropIndex();
    m_document = std::move(loaded);
    m_path.clear();
    return SYS_OK;
}

int XMLDataPugi::SaveFile(const char* path) const {
    if (!path)
        return SYS_NULL_ARGUMENT;
    return SaveTextFile(path, "<?xml version=\"1.0\"?>\n" + Render(m_document, ""));
}

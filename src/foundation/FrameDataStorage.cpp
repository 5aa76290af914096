/*
 * Gives typed access to a labelled XML document. FrameXMLData passes sections, numbers, strings
 * and files on to m_store, which holds the document and the cursor on the current section, so the
 * order of select, add and unselect calls matters. On top of that it adds the message header
 * (type, query, recursion), IP addresses as dotted text, and enumerations stored as plain
 * integers. Results are status codes, with SYS_OK for success. SetQueryType and ReadQueryType work
 * on the FrameDataStorage interface instead, one writing the query header and the other turning it
 * into a query for a node and one for its children.
 */
#include "foundation/FrameDataStorage.h"

#include "foundation/Utility.h"

#include <cstdio>
#include <cstdlib>

// Writes the pair that GetQueryType reads back; that reader needs both labels. Existing values are
// overwritten. When the first write fails the second is not tried, and its error is returned.
int FrameDataStorage::SetQueryType(eXMLQueryType query, bool recursive) {
    const int result = AddUINT8(DL_Query, static_cast<unsigned char>(query), true);
    if (result != SYS_OK)
        return result;
    return AddUINT8(DL_Recursive, recursive ? 1 : 0, true);
}

// Settles which query applies to a node and which one it hands to its children. A definite request
// goes to both unchanged and the storage is not read. XML_QUERY_AS_ASKED means that the header
// decides: XML_QUERY_ALL stored with recursive 1 gives XML_QUERY_ALL for both, while with
// recursive 0 the node gets XML_QUERY_ALL and its children XML_QUERY_AS_ASKED.
void ReadQueryType(FrameDataStorage& storage, eXMLQueryType requested, eXMLQueryType* query,
                   eXMLQueryType* childQuery) {
    eXMLQueryType own = requested;
    eXMLQueryType children = requested;
    if (requested == XML_QUERY_AS_ASKED) {
        bool recursive = false;
        if (storage.GetQueryType(&own, &recursive) == SYS_OK) {
            children = recursive ? own : XML_QUERY_AS_ASKED;
        } else {
            // Assigned again so that the outcome does not depend on what a failing storage may
            // have written into own.
            own = XML_QUERY_AS_ASKED;
            children = XML_QUERY_AS_ASKED;
        }
    }
    // Either result may be left out by passing null.
    if (query)
        *query = own;
    if (childQuery)
        *childQuery = children;
}

// The argument's type picks the constructor: a const char* is handed on as text, a std::string as
// a path. A path written as a literal therefore has to be wrapped in std::string, or it ends up
// here.
FrameXMLData::FrameXMLData(const char* text, tag_eSysErrors* status) : m_store(text, status) {}

FrameXMLData::FrameXMLData(const std::string& path, tag_eSysErrors* status) : m_store(path, status) {}

// The section stays selected afterwards, so a later UnSelectSection with the same label and
// instance belongs to it.
int FrameXMLData::CreateAndSelectSection(eDataLabel label, unsigned instance, bool allowExisting) {
    return m_store.CreateAndSelectSection(label, instance, allowExisting);
}

int FrameXMLData::CreateNewSection(const char* name, unsigned instance, bool numbered) {
    return m_store.CreateNewSection(name, instance, numbered);
}

int FrameXMLData::SelectSection(eDataLabel label, unsigned instance) {
    return m_store.SelectSection(label, instance);
}

LabelFilter FrameXMLData::ChildLabels() const {
    return m_store.ChildLabels();
}

int FrameXMLData::UnSelectSection(eDataLabel label, unsigned instance) {
    return m_store.UnSelectSection(label, instance);
}

int FrameXMLData::UnSelectSection(const char* name, unsigned instance) {
    return m_store.UnSelectSection(name, instance);
}

// Takes no label: it acts on whatever section the cursor is on, so the caller has to be sure of
// the selection first. DeleteEmptySection shows the order: select, test, then delete.
int FrameXMLData::DeleteCurrentSection() {
    return m_store.DeleteCurrentSection();
}

// The numeric writers from here on differ in the type they accept; overwrite is passed through, so
// the caller chooses what happens to a value already under the label. The header and enumeration
// setters further down pass true.
int FrameXMLData::AddUINT8(eDataLabel label, unsigned char value, bool overwrite) {
    return m_store.AddUINT8(label, value, overwrite);
}

int FrameXMLData::AddINT8(eDataLabel label, signed char value, bool overwrite) {
    return m_store.AddINT8(label, value, overwrite);
}

int FrameXMLData::AddUINT16(eDataLabel label, unsigned short value, bool overwrite) {
    return m_store.AddUINT16(label, value, overwrite);
}

int FrameXMLData::AddINT16(eDataLabel label, short value, bool overwrite) {
    return m_store.AddINT16(label, value, overwrite);
}

int FrameXMLData::AddUINT32(eDataLabel label, unsigned int value, bool overwrite) {
    return m_store.AddUINT32(label, value, overwrite);
}

int FrameXMLData::AddINT32(eDataLabel label, int value, bool overwrite) {
    return m_store.AddINT32(label, value, overwrite);
}

int FrameXMLData::AddFloat(eDataLabel label, float value, unsigned char width, unsigned char precision,
                           bool overwrite) {
    return m_store.AddFloat(label, value, width, precision, overwrite);
}

int FrameXMLData::AddDouble(eDataLabel label, double value, bool overwrite) {
    return m_store.AddDouble(label, value, overwrite);
}

int FrameXMLData::AddString(eDataLabel label, const char* text, bool overwrite) {
    return m_store.AddString(label, text, overwrite);
}

int FrameXMLData::AddStringAllowSpaces(eDataLabel label, const char* text, bool overwrite) {
    return m_store.AddStringAllowSpaces(label, text, overwrite);
}

int FrameXMLData::AddSectionAndValue(const char* outer, const char* inner) {
    return m_store.AddSectionAndValue(outer, inner);
}

// The limits and the default go to the store unchanged, and its status comes back as it is. The
// same holds for the other numeric readers below.
int FrameXMLData::GetUINT8(eDataLabel label, unsigned char* out, bool clamp, unsigned char min, unsigned char max,
                           unsigned char def) const {
    return m_store.GetUINT8(label, out, clamp, min, max, def);
}

int FrameXMLData::GetINT8(eDataLabel label, signed char* out, bool clamp, signed char min, signed char max,
                          signed char def) const {
    return m_store.GetINT8(label, out, clamp, min, max, def);
}

int FrameXMLData::GetUINT16(eDataLabel label, unsigned short* out, bool clamp, unsigned short min, unsigned short max,
                            unsigned short def) const {
    return m_store.GetUINT16(label, out, clamp, min, max, def);
}

int FrameXMLData::GetINT16(eDataLabel label, short* out, bool clamp, short min, short max, short def) const {
    return m_store.GetINT16(label, out, clamp, min, max, def);
}

int FrameXMLData::GetUINT32(eDataLabel label, unsigned int* out, bool clamp, unsigned int min, unsigned int max,
                            unsigned int def) const {
    return m_store.GetUINT32(label, out, clamp, min, max, def);
}

int FrameXMLData::GetUINT32HEX(eDataLabel label, unsigned int* out, bool clamp, unsigned int min, unsigned int max,
                               unsigned int def) const {
    return m_store.GetUINT32HEX(label, out, clamp, min, max, def);
}

int FrameXMLData::GetINT32(eDataLabel label, int* out, bool clamp, int min, int max, int def) const {
    return m_store.GetINT32(label, out, clamp, min, max, def);
}

int FrameXMLData::GetFloat(eDataLabel label, float* out, bool clamp, float min, float max, float def) const {
    return m_store.GetFloat(label, out, clamp, min, max, def);
}

int FrameXMLData::GetDouble(eDataLabel label, double* out, bool clamp, double min, double max, double def) const {
    return m_store.GetDouble(label, out, clamp, min, max, def);
}

// Null means that the read failed, with the reason in status; GetIPAddr relies on this.
const char* FrameXMLData::GetString(eDataLabel label, tag_eSysErrors* status) const {
    return m_store.GetString(label, status);
}

const char* FrameXMLData::GetStringAllowSpaces(eDataLabel label, tag_eSysErrors* status) const {
    return m_store.GetStringAllowSpaces(label, status);
}

bool FrameXMLData::Exist(eDataLabel label) const {
    return m_store.Exist(label);
}

bool FrameXMLData::IsCurrentSectionEmpty() const {
    return m_store.IsCurrentSectionEmpty();
}

void FrameXMLData::Print() const {
    m_store.Print();
}

int FrameXMLData::GetXMLString(std::string& out, bool wholeDocument, bool indent) const {
    return m_store.GetXMLString(out, wholeDocument, indent);
}

int FrameXMLData::LoadFile(const char* path) {
    return m_store.LoadFile(path);
}

int FrameXMLData::SaveFile(const char* path) const {
    return m_store.SaveFile(path);
}

// The type is narrowed to eight bits for writing, so its number has to stay within 0 to 255.
// GetXMLType reads it back under the same label, but as a long.
int FrameXMLData::SetXMLType(eXMLDataType type) {
    return m_store.AddUINT8(DL_CmdType, static_cast<unsigned char>(type), true);
}

// Header values are range-tested on the number the text holds, not on its 8-bit truncation.
int FrameXMLData::GetXMLType(eXMLDataType* type) const {
    // Tested first because the failure path below also writes through the pointer.
    if (!type)
        return SYS_NULL_ARGUMENT;
    long value = 0;
    const int result = m_store.GetLong(DL_CmdType, &value);
    // A header that cannot be read still leaves a defined type for a caller that looks only at
    // *type. The error is returned all the same, so a missing type and a stored XML_TYPE_UNTYPED
    // can be told apart by the result.
    if (result != SYS_OK) {
        *type = XML_TYPE_UNTYPED;
        return result;
    }
    // Unlike a failed read, a number out of range leaves *type untouched. As a long, 257 is
    // compared as 257; cut to eight bits it would pass as 1. A type numbered above
    // XML_TYPE_RECALLED_SETTINGS is refused until this bound is moved.
    if (value < XML_TYPE_UNTYPED || value > XML_TYPE_RECALLED_SETTINGS)
        return SYS_RANGE;
    *type = static_cast<eXMLDataType>(value);
    return SYS_OK;
}

// Both outputs are set together or not at all: the values are gathered in locals and copied only
// after both reads and the range test have succeeded. ReadQueryType calls this through the
// interface.
int FrameXMLData::GetQueryType(eXMLQueryType* query, bool* recursive) const {
    if (!query || !recursive)
        return SYS_NULL_ARGUMENT;
    long queryValue = 0;
    long recursiveValue = 0;
    int result = m_store.GetLong(DL_Query, &queryValue);
    // The second read waits for the first, so the error returned belongs to the first label that
    // failed.
    if (result == SYS_OK)
        result = m_store.GetLong(DL_Recursive, &recursiveValue);
    if (result != SYS_OK)
        return result;
    // Recursion has to be exactly 0 or 1, the two numbers SetQueryType writes; a 2 is an error,
    // not another way to say true. The query is bounded by its first and last accepted
    // enumerators, so one numbered above XML_QUERY_ALL needs a new upper bound here.
    if (queryValue < XML_QUERY_AS_ASKED || queryValue > XML_QUERY_ALL || recursiveValue < 0 || recursiveValue > 1)
        return SYS_RANGE;
    *query = static_cast<eXMLQueryType>(queryValue);
    *recursive = recursiveValue != 0;
    return SYS_OK;
}

int FrameXMLData::DeleteEmptySection(eDataLabel label, unsigned char instance) {
    // Either way the section is left: dropped when empty, else the cursor returns to where it was (or, when the
    // section was current, to its parent).
    const int selected = m_store.SelectSection(label, instance);
    // SYS_SECTION_CURRENT says that the cursor is already on the section, which serves as well as
    // a fresh selection. With any other failure the cursor is not on the section, and going on
    // would test and delete the wrong one.
    if (selected != SYS_OK && selected != SYS_SECTION_CURRENT)
        return selected;
    // Both calls act on the current section, so they must come after the selection and before the
    // cursor is moved back.
    if (m_store.IsCurrentSectionEmpty())
        return m_store.DeleteCurrentSection();
    return m_store.UnSelectSection(label, instance);
}

// The highest byte comes first: 0x0A0B0C0D is written with the components 10, 11, 12 and 13.
// GetIPAddr is the reverse.
int FrameXMLData::SetIPAddr(eDataLabel label, unsigned int address) {
    // Just large enough for the longest text: four components of three digits, three dots and the
    // closing zero make 12 + 3 + 1 = 16. The masks below keep each component at 255 or less, so
    // the text is not cut.
    char text[16];
    std::snprintf(text, sizeof text, "%d.%d.%d.%d", static_cast<int>((address >> 24) & 0xFF),
                  static_cast<int>((address >> 16) & 0xFF), static_cast<int>((address >> 8) & 0xFF),
                  static_cast<int>(address & 0xFF));
    return m_store.AddString(label, text, true);
}

// Text that is present but does not convert is reported as SYS_NOT_FOUND, so the result does not
// tell a malformed address from an absent one. A failed read returns the store's own status.
int FrameXMLData::GetIPAddr(eDataLabel label, unsigned int* address) const {
    if (!address)
        return SYS_NULL_ARGUMENT;
    tag_eSysErrors status = SYS_OK;
    const char* text = m_store.GetString(label, &status);
    if (!text)
        return status;
    // A component outside 0..255 would carry into its neighbour and yield a valid-looking wrong address.
    return ConvertToIPAddrUINT32(text, address) == SYS_OK ? SYS_OK : SYS_NOT_FOUND;
}

// Shared body of the enumeration getters below, with E deduced from the type of out. The template
// is defined only in this source file, ahead of its users, so a getter for a further type has to
// be written here too. The limits are plain integers because they apply to the stored number
// before it becomes an E.
template <typename E> int FrameXMLData::GetEnum(eDataLabel label, E* out, bool clamp, int min, int max, int def) const {
    if (!out)
        return SYS_NULL_ARGUMENT;
    int value = 0;
    const int result = m_store.GetINT32(label, &value, clamp, min, max, def);
    // The cast does not test whether the number names an enumerator, so min and max are the
    // caller's means of keeping strange numbers out. On any result other than SYS_OK, *out keeps
    // what the caller had in it, whatever was put into value.
    if (result == SYS_OK)
        *out = static_cast<E>(value);
    return result;
}

// This and the setters that follow store the enumerator's number as a signed 32-bit integer and
// replace an existing value. The number is not range-tested on writing; limits come in only on
// reading. Since the number is what gets stored, renumbering an enumeration changes the meaning of
// documents saved earlier.
int FrameXMLData::SetKeyType(eDataLabel label, KeyType value) {
    return m_store.AddINT32(label, value, true);
}

int FrameXMLData::SetWipeEdgeType(eDataLabel label, WipeEdgeType value) {
    return m_store.AddINT32(label, value, true);
}

int FrameXMLData::SetTransType(eDataLabel label, TransType value) {
    return m_store.AddINT32(label, value, true);
}

int FrameXMLData::SetWipeType(eDataLabel label, WipeType value) {
    return m_store.AddINT32(label, value, true);
}

int FrameXMLData::SetKeySourceMode(eDataLabel label, KeySourceMode value) {
    return m_store.AddINT32(label, value, true);
}

// Inputs and outputs have separate setters so that the compiler refuses one in place of the other;
// in the document both are bare integers.
int FrameXMLData::SetXPTInput(eDataLabel label, XPTInput value) {
    return m_store.AddINT32(label, value, true);
}

int FrameXMLData::SetXPTOutput(eDataLabel label, XPTOutput value) {
    return m_store.AddINT32(label, value, true);
}

int FrameXMLData::SetKeyFillType(eDataLabel label, KeyFillType value) {
    return m_store.AddINT32(label, value, true);
}

int FrameXMLData::SetTransCurve(eDataLabel label, TransCurve value) {
    return m_store.AddINT32(label, value, true);
}

// The conversion to int is implicit, which works for unscoped enumerations only. Turning one of
// these types into an enum class would need a cast in its setter, while its getter already has
// one.
int FrameXMLData::SetColorSpace(eDataLabel label, ColorSpace value) {
    return m_store.AddINT32(label, value, true);
}

int FrameXMLData::SetKeyEdgeType(eDataLabel label, KeyEdgeType value) {
    return m_store.AddINT32(label, value, true);
}

int FrameXMLData::SetSrcType(eDataLabel label, SrcType value) {
    return m_store.AddINT32(label, value, true);
}

int FrameXMLData::SetMatteColorSrc(eDataLabel label, MatteColorSrc value) {
    return m_store.AddINT32(label, value, true);
}

int FrameXMLData::SetSampleMode(eDataLabel label, eSampleMode value) {
    return m_store.AddINT32(label, value, true);
}

int FrameXMLData::SetDecoderType(eDataLabel label, eDecoderType value) {
    return m_store.AddINT32(label, value, true);
}

int FrameXMLData::SetCLNOut(eDataLabel label, eCLNOut value) {
    return m_store.AddINT32(label, value, true);
}

int FrameXMLData::SetTestPattern(eDataLabel label, eTestPattern value) {
    return m_store.AddINT32(label, value, true);
}

int FrameXMLData::SetFrameFormat(eDataLabel label, eFrameFormat value) {
    return m_store.AddINT32(label, value, true);
}

int FrameXMLData::SetMVFormat(eDataLabel label, eMVFormat value) {
    return m_store.AddINT32(label, value, true);
}

int FrameXMLData::SetVidRefOutType(eDataLabel label, VidRefOutType value) {
    return m_store.AddINT32(label, value, true);
}

// The document keeps no trace of the enumeration's type, so GetINT32 with the same label gives the
// number back as well.
int FrameXMLData::SetCardState(eDataLabel label, CardState value) {
    return m_store.AddINT32(label, value, true);
}

int FrameXMLData::SetSlotState(eDataLabel label, SlotState value) {
    return m_store.AddINT32(label, value, true);
}

int FrameXMLData::SetCodeState(eDataLabel label, CodeState value) {
    return m_store.AddINT32(label, value, true);
}

int FrameXMLData::SetFrameState(eDataLabel label, FrameState value) {
    return m_store.AddINT32(label, value, true);
}

int FrameXMLData::SetRearCardState(eDataLabel label, RearCardState value) {
    return m_store.AddINT32(label, value, true);
}

int FrameXMLData::SetSlotModuleType(eDataLabel label, ModuleType value) {
    return m_store.AddINT32(label, value, true);
}

int FrameXMLData::SetMode(eDataLabel label, Mode value) {
    return m_store.AddINT32(label, value, true);
}

int FrameXMLData::SetFrameSyncMode(eDataLabel label, FrameSyncMode value) {
    return m_store.AddINT32(label, value, true);
}

int FrameXMLData::SetSyncStatus(eDataLabel label, SyncStatus value) {
    return m_store.AddINT32(label, value, true);
}

int FrameXMLData::SetActiveConnector(eDataLabel label, tag_eConnectorType value) {
    return m_store.AddINT32(label, value, true);
}

int FrameXMLData::SetVideoFormatType(eDataLabel label, eFormatType value) {
    return m_store.AddINT32(label, value, true);
}

// The format type and the format number are two separate values and need two labels: with
// overwriting on, writing both under one label would leave only the second.
int FrameXMLData::SetVideoFormatEnum(eDataLabel label, eVidFNumber value) {
    return m_store.AddINT32(label, value, true);
}

int FrameXMLData::SetDeinterlacerType(eDataLabel label, eDeinterlacerType value) {
    return m_store.AddINT32(label, value, true);
}

int FrameXMLData::SetWipeDirection(eDataLabel label, WipeDirection value) {
    return m_store.AddINT32(label, value, true);
}

int FrameXMLData::SetResetType(eDataLabel label, eResetType value) {
    return m_store.AddINT32(label, value, true);
}

int FrameXMLData::SetDVEFlipMode(eDataLabel label, eDVEFlipMode value) {
    return m_store.AddINT32(label, value, true);
}

int FrameXMLData::SetBorderType(eDataLabel label, eBorderType value) {
    return m_store.AddINT32(label, value, true);
}

int FrameXMLData::SetUnitType(eDataLabel label, eUnitType value) {
    return m_store.AddINT32(label, value, true);
}

int FrameXMLData::SetMVLayoutType(eDataLabel label, eMVLayoutType value) {
    return m_store.AddINT32(label, value, true);
}

int FrameXMLData::SetSyncPolarity(eDataLabel label, eSyncPolarity value) {
    return m_store.AddINT32(label, value, true);
}

int FrameXMLData::SetHD15SyncType(eDataLabel label, eHD15SyncType value) {
    return m_store.AddINT32(label, value, true);
}

int FrameXMLData::SetHD15SOGType(eDataLabel label, eSOGType value) {
    return m_store.AddINT32(label, value, true);
}

int FrameXMLData::SetMEOrderType(eDataLabel label, eMEOrderType value) {
    return m_store.AddINT32(label, value, true);
}

int FrameXMLData::SetAuxMixerType(eDataLabel label, eAuxMixerType value) {
    return m_store.AddINT32(label, value, true);
}

int FrameXMLData::SetWidescreenType(eDataLabel label, eWidescreenType value) {
    return m_store.AddINT32(label, value, true);
}

int FrameXMLData::SetUOScreen(eDataLabel label, eUOScreen value) {
    return m_store.AddINT32(label, value, true);
}

// The getters from here on differ only in the enumeration they return. With 3 stored under the
// label, GetINT32 delivers 3 and *out becomes the KeyType of that number. A null out gives
// SYS_NULL_ARGUMENT before the store is touched.
int FrameXMLData::GetKeyType(eDataLabel label, KeyType* out, bool clamp, int min, int max, int def) const {
    return GetEnum(label, out, clamp, min, max, def);
}

int FrameXMLData::GetWipeEdgeType(eDataLabel label, WipeEdgeType* out, bool clamp, int min, int max, int def) const {
    return GetEnum(label, out, clamp, min, max, def);
}

int FrameXMLData::GetTransType(eDataLabel label, TransType* out, bool clamp, int min, int max, int def) const {
    return GetEnum(label, out, clamp, min, max, def);
}

int FrameXMLData::GetWipeType(eDataLabel label, WipeType* out, bool clamp, int min, int max, int def) const {
    return GetEnum(label, out, clamp, min, max, def);
}

int FrameXMLData::GetKeySourceMode(eDataLabel label, KeySourceMode* out, bool clamp, int min, int max, int def) const {
    return GetEnum(label, out, clamp, min, max, def);
}

int FrameXMLData::GetXPTInput(eDataLabel label, XPTInput* out, bool clamp, int min, int max, int def) const {
    return GetEnum(label, out, clamp, min, max, def);
}

int FrameXMLData::GetXPTOutput(eDataLabel label, XPTOutput* out, bool clamp, int min, int max, int def) const {
    return GetEnum(label, out, clamp, min, max, def);
}

int FrameXMLData::GetKeyFillType(eDataLabel label, KeyFillType* out, bool clamp, int min, int max, int def) const {
    return GetEnum(label, out, clamp, min, max, def);
}

int FrameXMLData::GetTransCurve(eDataLabel label, TransCurve* out, bool clamp, int min, int max, int def) const {
    return GetEnum(label, out, clamp, min, max, def);
}

// The label, not the type, ties a getter to its setter. Reading a label with the getter of another
// enumeration is not noticed: it yields the same number under the wrong type, unless the limits
// happen to exclude it.
int FrameXMLData::GetColorSpace(eDataLabel label, ColorSpace* out, bool clamp, int min, int max, int def) const {
    return GetEnum(label, out, clamp, min, max, def);
}

int FrameXMLData::GetKeyEdgeType(eDataLabel label, KeyEdgeType* out, bool clamp, int min, int max, int def) const {
    return GetEnum(label, out, clamp, min, max, def);
}

int FrameXMLData::GetSrcType(eDataLabel label, SrcType* out, bool clamp, int min, int max, int def) const {
    return GetEnum(label, out, clamp, min, max, def);
}

int FrameXMLData::GetMatteColorSrc(eDataLabel label, MatteColorSrc* out, bool clamp, int min, int max, int def) const {
    return GetEnum(label, out, clamp, min, max, def);
}

int FrameXMLData::GetSampleMode(eDataLabel label, eSampleMode* out, bool clamp, int min, int max, int def) const {
    return GetEnum(label, out, clamp, min, max, def);
}

int FrameXMLData::GetDecoderType(eDataLabel label, eDecoderType* out, bool clamp, int min, int max, int def) const {
    return GetEnum(label, out, clamp, min, max, def);
}

int FrameXMLData::GetTestPattern(eDataLabel label, eTestPattern* out, bool clamp, int min, int max, int def) const {
    return GetEnum(label, out, clamp, min, max, def);
}

int FrameXMLData::GetFrameFormat(eDataLabel label, eFrameFormat* out, bool clamp, int min, int max, int def) const {
    return GetEnum(label, out, clamp, min, max, def);
}

int FrameXMLData::GetMVFormat(eDataLabel label, eMVFormat* out, bool clamp, int min, int max, int def) const {
    return GetEnum(label, out, clamp, min, max, def);
}

int FrameXMLData::GetVidRefOutType(eDataLabel label, VidRefOutType* out, bool clamp, int min, int max, int def) const {
    return GetEnum(label, out, clamp, min, max, def);
}

// The caller supplies min, max and def at each call, so a new enumerator at the end of an
// enumeration also means raising the limit wherever that type is read.
int FrameXMLData::GetMode(eDataLabel label, Mode* out, bool clamp, int min, int max, int def) const {
    return GetEnum(label, out, clamp, min, max, def);
}

int FrameXMLData::GetFrameSyncMode(eDataLabel label, FrameSyncMode* out, bool clamp, int min, int max, int def) const {
    return GetEnum(label, out, clamp, min, max, def);
}

int FrameXMLData::GetSyncStatus(eDataLabel label, SyncStatus* out, bool clamp, int min, int max, int def) const {
    return GetEnum(label, out, clamp, min, max, def);
}

int FrameXMLData::GetFrameState(eDataLabel label, FrameState* out, bool clamp, int min, int max, int def) const {
    return GetEnum(label, out, clamp, min, max, def);
}

int FrameXMLData::GetActiveConnector(eDataLabel label, tag_eConnectorType* out, bool clamp, int min, int max,
                                     int def) const {
    return GetEnum(label, out, clamp, min, max, def);
}

int FrameXMLData::GetVideoFormatType(eDataLabel label, eFormatType* out, bool clamp, int min, int max, int def) const {
    return GetEnum(label, out, clamp, min, max, def);
}

// Counterpart of SetVideoFormatEnum; the format type is read separately through
// GetVideoFormatType, and nothing here checks that the two agree.
int FrameXMLData::GetVideoFormatEnum(eDataLabel label, eVidFNumber* out, bool clamp, int min, int max, int def) const {
    return GetEnum(label, out, clamp, min, max, def);
}

int FrameXMLData::GetDeinterlacerType(eDataLabel label, eDeinterlacerType* out, bool clamp, int min, int max,
                                      int def) const {
    return GetEnum(label, out, clamp, min, max, def);
}

int FrameXMLData::GetWipeDirection(eDataLabel label, WipeDirection* out, bool clamp, int min, int max, int def) const {
    return GetEnum(label, out, clamp, min, max, def);
}

int FrameXMLData::GetCLNOut(eDataLabel label, eCLNOut* out, bool clamp, int min, int max, int def) const {
    return GetEnum(label, out, clamp, min, max, def);
}

int FrameXMLData::GetResetType(eDataLabel label, eResetType* out, bool clamp, int min, int max, int def) const {
    return GetEnum(label, out, clamp, min, max, def);
}

int FrameXMLData::GetDVEFlipMode(eDataLabel label, eDVEFlipMode* out, bool clamp, int min, int max, int def) const {
    return GetEnum(label, out, clamp, min, max, def);
}

int FrameXMLData::GetBorderType(eDataLabel label, eBorderType* out, bool clamp, int min, int max, int def) const {
    return GetEnum(label, out, clamp, min, max, def);
}

// A caller that ignores the result should set *out beforehand, as a failed read leaves it
// unwritten.
int FrameXMLData::GetUnitType(eDataLabel label, eUnitType* out, bool clamp, int min, int max, int def) const {
    return GetEnum(label, out, clamp, min, max, def);
}

int FrameXMLData::GetMVLayoutType(eDataLabel label, eMVLayoutType* out, bool clamp, int min, int max, int def) const {
    return GetEnum(label, out, clamp, min, max, def);
}

int FrameXMLData::GetSyncPolarity(eDataLabel label, eSyncPolarity* out, bool clamp, int min, int max, int def) const {
    return GetEnum(label, out, clamp, min, max, def);
}

int FrameXMLData::GetHD15SyncType(eDataLabel label, eHD15SyncType* out, bool clamp, int min, int max, int def) const {
    return GetEnum(label, out, clamp, min, max, def);
}

int FrameXMLData::GetHD15SOGType(eDataLabel label, eSOGType* out, bool clamp, int min, int max, int def) const {
    return GetEnum(label, out, clamp, min, max, def);
}

int FrameXMLData::GetMEOrderType(eDataLabel label, eMEOrderType* out, bool clamp, int min, int max, int def) const {
    return GetEnum(label, out, clamp, min, max, def);
}

int FrameXMLData::GetAuxMixerType(eDataLabel label, eAuxMixerType* out, bool clamp, int min, int max, int def) const {
    return GetEnum(label, out, clamp, min, max, def);
}

int FrameXMLData::GetWidescreenType(eDataLabel label, eWidescreenType* out, bool clamp, int min, int max,
                                    int def) const {
    return GetEnum(label, out, clamp, min, max, def);
}

// A getter for another enumeration needs no more than this one call, as GetEnum takes the type
// from out; its setter must write the value as an INT32 for the two to match.
int FrameXMLData::GetUOScreen(eDataLabel label, eUOScreen* out, bool clamp, int min, int max, int def) const {
    return GetEnum(label, out, clamp, min, max, def);
}

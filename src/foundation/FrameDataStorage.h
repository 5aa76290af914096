/*
 * Gives model code one interface for reading and writing frame messages, registers and data files
 * by label, and the XML-backed class that implements it. A caller works through FrameDataStorage;
 * FrameXMLData hands the work to its single m_store member, so the document and its current
 * section are state shared by all calls on that object. The Add, Set and Get calls name a label
 * but no section, so the section has to be selected before they are used. Outcomes mostly come
 * back as int codes and values through out pointers. ReadQueryType sits on top and turns the query
 * header into what an entity and its children answer.
 */
#pragma once

#include "foundation/DataStorage.h"
#include "foundation/FrameEnums.h"
#include "foundation/XMLDataPugi.h"

#include <string>

// The command type of a frame message ("CmdType").
enum eXMLDataType : int {
    // Zero, so a value-initialised eXMLDataType means untyped. The enum has a fixed int base, so a
    // variable of this type can also hold numbers outside 0 to 6; a switch over the names has to
    // allow for that.
    XML_TYPE_UNTYPED = 0,
    XML_TYPE_COMMAND = 1,
    XML_TYPE_SETTINGS = 2,
    XML_TYPE_QUERY = 3,
    XML_TYPE_SETTINGS_REPORT = 4,
    XML_TYPE_KEEPALIVE = 5,
    XML_TYPE_RECALLED_SETTINGS = 6,
};

// What a query asks an entity to answer ("Query").
enum eXMLQueryType : int {
    // As the requested argument of ReadQueryType, this value leaves the choice to the message
    // header; 1, 2 or 3 there override the header.
    XML_QUERY_AS_ASKED = 0,
    XML_QUERY_STATUS = 1,
    XML_QUERY_SETTINGS = 2,
    // Equal to XML_QUERY_STATUS | XML_QUERY_SETTINGS (1 | 2 = 3), but the enum is not a flag type:
    // that expression is an int and needs a cast before it can be passed as an eXMLQueryType.
    XML_QUERY_ALL = 3,
};

// The data store of frame messages, memory registers and data files: the plain store plus the message header, IP
// addresses as dotted text, and one typed setter and getter per model enumeration (all stored as signed 32-bit).
class FrameDataStorage : public DataStorage {
public:
    // Takes no label, because the type belongs to the message header and not to a labelled value.
    // What a query asks for and whether it recurses are written separately, by SetQueryType.
    virtual int SetXMLType(eXMLDataType type) = 0;
    // The return value is taken by the result code, so the type comes back through the pointer;
    // test the code before relying on it.
    virtual int GetXMLType(eXMLDataType* type) const = 0;
    // The reading side of SetQueryType, with one output for each of the two header values.
    // ReadQueryType needs this information only when its requested argument is XML_QUERY_AS_ASKED.
    virtual int GetQueryType(eXMLQueryType* query, bool* recursive) const = 0;
    // The instance is an unsigned char here but a plain unsigned in the section calls of the base
    // store. A larger number is cut to its low eight bits on the way in: instance 256 arrives as 0
    // and 257 as 1, so keep instances within 0 to 255.
    virtual int DeleteEmptySection(eDataLabel label, unsigned char instance) = 0;
    // The caller passes the address as one 32-bit number and the store keeps dotted text, so read
    // it back with GetIPAddr and not with one of the integer getters.
    virtual int SetIPAddr(eDataLabel label, unsigned int address) = 0;

    // KeyType is what the frame stores. The panels and the GUI use eKeyerType with the same three
    // numbers, but C++ does not convert one enum to the other, so their value needs an explicit
    // cast before it comes here.
    virtual int SetKeyType(eDataLabel label, KeyType value) = 0;
    virtual int SetWipeEdgeType(eDataLabel label, WipeEdgeType value) = 0;
    virtual int SetTransType(eDataLabel label, TransType value) = 0;
    virtual int SetWipeType(eDataLabel label, WipeType value) = 0;
    virtual int SetKeySourceMode(eDataLabel label, KeySourceMode value) = 0;
    // XPT_NONE is stored as the ordinary number 71, one past the last real input, 70. Code that
    // uses the value as an index must test for it first.
    virtual int SetXPTInput(eDataLabel label, XPTInput value) = 0;
    virtual int SetXPTOutput(eDataLabel label, XPTOutput value) = 0;
    virtual int SetKeyFillType(eDataLabel label, KeyFillType value) = 0;
    virtual int SetTransCurve(eDataLabel label, TransCurve value) = 0;
    virtual int SetColorSpace(eDataLabel label, ColorSpace value) = 0;
    virtual int SetKeyEdgeType(eDataLabel label, KeyEdgeType value) = 0;
    virtual int SetSrcType(eDataLabel label, SrcType value) = 0;
    virtual int SetMatteColorSrc(eDataLabel label, MatteColorSrc value) = 0;
    virtual int SetSampleMode(eDataLabel label, eSampleMode value) = 0;
    virtual int SetDecoderType(eDataLabel label, eDecoderType value) = 0;
    virtual int SetCLNOut(eDataLabel label, eCLNOut value) = 0;
    // Patterns run from 0 to 16, but only 0, 8, 12 and 13 have names, so an unnamed pattern is
    // passed as a cast number and is still valid.
    virtual int SetTestPattern(eDataLabel label, eTestPattern value) = 0;
    virtual int SetFrameFormat(eDataLabel label, eFrameFormat value) = 0;
    // MV_FORMAT_LAST (13) is the highest real format. MV_FORMAT_NONE (14) follows it directly, so
    // a bound of "less than or equal to 14" would let the no-format value through.
    virtual int SetMVFormat(eDataLabel label, eMVFormat value) = 0;
    virtual int SetVidRefOutType(eDataLabel label, VidRefOutType value) = 0;
    // Five enumerations have a setter in this interface and no typed getter: CardState, SlotState,
    // CodeState, RearCardState and ModuleType. As they are stored as signed 32-bit numbers,
    // GetINT32 and a cast read them back. FrameState is the state type that has both.
    virtual int SetCardState(eDataLabel label, CardState value) = 0;
    virtual int SetSlotState(eDataLabel label, SlotState value) = 0;
    virtual int SetCodeState(eDataLabel label, CodeState value) = 0;
    virtual int SetFrameState(eDataLabel label, FrameState value) = 0;
    virtual int SetRearCardState(eDataLabel label, RearCardState value) = 0;
    // The numbers have a gap: card kinds are 0 to 6, then come MODULE_NONE (31) and MODULE_SYSTEM
    // (32). A plain range check of 0 to 32 would also accept 7 to 30, which name nothing.
    virtual int SetSlotModuleType(eDataLabel label, ModuleType value) = 0;
    virtual int SetMode(eDataLabel label, Mode value) = 0;
    // FRAME_SYNC_AUTO (2) hands the decision to the frame, so the stored value does not tell which
    // of the two timings is in use.
    virtual int SetFrameSyncMode(eDataLabel label, FrameSyncMode value) = 0;
    virtual int SetSyncStatus(eDataLabel label, SyncStatus value) = 0;
    // Connector numbers start at 1, so a zero-initialised variable names no connector.
    virtual int SetActiveConnector(eDataLabel label, tag_eConnectorType value) = 0;
    virtual int SetVideoFormatType(eDataLabel label, eFormatType value) = 0;
    // The format type and the format number have separate enum types, so swapping the two setters
    // does not compile. Once stored, both are bare integers and only the label tells them apart.
    virtual int SetVideoFormatEnum(eDataLabel label, eVidFNumber value) = 0;
    virtual int SetDeinterlacerType(eDataLabel label, eDeinterlacerType value) = 0;
    virtual int SetWipeDirection(eDataLabel label, WipeDirection value) = 0;
    virtual int SetResetType(eDataLabel label, eResetType value) = 0;
    // The values combine as bits: horizontal is 1, vertical is 2 and both together are 1 + 2 = 3.
    virtual int SetDVEFlipMode(eDataLabel label, eDVEFlipMode value) = 0;
    virtual int SetBorderType(eDataLabel label, eBorderType value) = 0;
    virtual int SetUnitType(eDataLabel label, eUnitType value) = 0;
    virtual int SetMVLayoutType(eDataLabel label, eMVLayoutType value) = 0;
    // The number is 2 for a negative horizontal sync plus 1 for a negative vertical one, so
    // SYNC_POL_NH_PV is 2 and SYNC_POL_NH_NV is 3. Here the vertical part is the low bit, the
    // reverse of eDVEFlipMode.
    virtual int SetSyncPolarity(eDataLabel label, eSyncPolarity value) = 0;
    virtual int SetHD15SyncType(eDataLabel label, eHD15SyncType value) = 0;
    // An on/off value of its own, with a different type from the sync kind above; HD15_SYNC_SOG_Y
    // (2) is a value for SetHD15SyncType and cannot be passed here.
    virtual int SetHD15SOGType(eDataLabel label, eSOGType value) = 0;
    virtual int SetMEOrderType(eDataLabel label, eMEOrderType value) = 0;
    // Type 4 is a legal value although the screens have no label for it, so a label table with
    // four entries must not be indexed with it.
    virtual int SetAuxMixerType(eDataLabel label, eAuxMixerType value) = 0;
    // The value is an arrangement and not a count of screens: WIDESCREEN_3X1 is 2 but has three
    // screens, and WIDESCREEN_3X2 is 5 but has six.
    virtual int SetWidescreenType(eDataLabel label, eWidescreenType value) = 0;
    // UO_SCREEN_NONE (6) comes straight after the last real screen, 5, so it has to be ruled out
    // before the value is used as an index.
    virtual int SetUOScreen(eDataLabel label, eUOScreen value) = 0;

    // Unlike the enumeration getters, this one takes no range and no default, so the result code
    // is all the caller has to judge the address by.
    virtual int GetIPAddr(eDataLabel label, unsigned int* address) const = 0;

    // Read with GetINT32: its clamping, messages and results.
    virtual int GetKeyType(eDataLabel label, KeyType* out, bool clamp, int min, int max, int def) const = 0;
    // In these getters min, max and def are plain ints while out has the enum type. Enumerators
    // convert to int by themselves, so names and bare numbers can be mixed, but the compiler
    // cannot notice bounds that belong to another enumeration.
    virtual int GetWipeEdgeType(eDataLabel label, WipeEdgeType* out, bool clamp, int min, int max, int def) const = 0;
    virtual int GetTransType(eDataLabel label, TransType* out, bool clamp, int min, int max, int def) const = 0;
    virtual int GetWipeType(eDataLabel label, WipeType* out, bool clamp, int min, int max, int def) const = 0;
    virtual int GetKeySourceMode(eDataLabel label, KeySourceMode* out, bool clamp, int min, int max, int def) const = 0;
    // For a real crosspoint the range is 0 to 70; a caller that wants to accept XPT_NONE as read
    // has to widen max to 71.
    virtual int GetXPTInput(eDataLabel label, XPTInput* out, bool clamp, int min, int max, int def) const = 0;
    virtual int GetXPTOutput(eDataLabel label, XPTOutput* out, bool clamp, int min, int max, int def) const = 0;
    virtual int GetKeyFillType(eDataLabel label, KeyFillType* out, bool clamp, int min, int max, int def) const = 0;
    virtual int GetTransCurve(eDataLabel label, TransCurve* out, bool clamp, int min, int max, int def) const = 0;
    virtual int GetColorSpace(eDataLabel label, ColorSpace* out, bool clamp, int min, int max, int def) const = 0;
    virtual int GetKeyEdgeType(eDataLabel label, KeyEdgeType* out, bool clamp, int min, int max, int def) const = 0;
    virtual int GetSrcType(eDataLabel label, SrcType* out, bool clamp, int min, int max, int def) const = 0;
    virtual int GetMatteColorSrc(eDataLabel label, MatteColorSrc* out, bool clamp, int min, int max, int def) const = 0;
    virtual int GetSampleMode(eDataLabel label, eSampleMode* out, bool clamp, int min, int max, int def) const = 0;
    virtual int GetDecoderType(eDataLabel label, eDecoderType* out, bool clamp, int min, int max, int def) const = 0;
    virtual int GetTestPattern(eDataLabel label, eTestPattern* out, bool clamp, int min, int max, int def) const = 0;
    virtual int GetFrameFormat(eDataLabel label, eFrameFormat* out, bool clamp, int min, int max, int def) const = 0;
    virtual int GetMVFormat(eDataLabel label, eMVFormat* out, bool clamp, int min, int max, int def) const = 0;
    virtual int GetVidRefOutType(eDataLabel label, VidRefOutType* out, bool clamp, int min, int max, int def) const = 0;
    virtual int GetMode(eDataLabel label, Mode* out, bool clamp, int min, int max, int def) const = 0;
    virtual int GetFrameSyncMode(eDataLabel label, FrameSyncMode* out, bool clamp, int min, int max, int def) const = 0;
    virtual int GetSyncStatus(eDataLabel label, SyncStatus* out, bool clamp, int min, int max, int def) const = 0;
    virtual int GetFrameState(eDataLabel label, FrameState* out, bool clamp, int min, int max, int def) const = 0;
    // The named connectors are 1 to 3, so the usual lower bound of 0 would admit a number with no
    // connector behind it.
    virtual int GetActiveConnector(eDataLabel label, tag_eConnectorType* out, bool clamp, int min, int max,
                                   int def) const = 0;
    virtual int GetVideoFormatType(eDataLabel label, eFormatType* out, bool clamp, int min, int max, int def) const = 0;
    virtual int GetVideoFormatEnum(eDataLabel label, eVidFNumber* out, bool clamp, int min, int max, int def) const = 0;
    virtual int GetDeinterlacerType(eDataLabel label, eDeinterlacerType* out, bool clamp, int min, int max,
                                    int def) const = 0;
    virtual int GetWipeDirection(eDataLabel label, WipeDirection* out, bool clamp, int min, int max, int def) const = 0;
    virtual int GetCLNOut(eDataLabel label, eCLNOut* out, bool clamp, int min, int max, int def) const = 0;
    virtual int GetResetType(eDataLabel label, eResetType* out, bool clamp, int min, int max, int def) const = 0;
    virtual int GetDVEFlipMode(eDataLabel label, eDVEFlipMode* out, bool clamp, int min, int max, int def) const = 0;
    virtual int GetBorderType(eDataLabel label, eBorderType* out, bool clamp, int min, int max, int def) const = 0;
    virtual int GetUnitType(eDataLabel label, eUnitType* out, bool clamp, int min, int max, int def) const = 0;
    virtual int GetMVLayoutType(eDataLabel label, eMVLayoutType* out, bool clamp, int min, int max, int def) const = 0;
    virtual int GetSyncPolarity(eDataLabel label, eSyncPolarity* out, bool clamp, int min, int max, int def) const = 0;
    virtual int GetHD15SyncType(eDataLabel label, eHD15SyncType* out, bool clamp, int min, int max, int def) const = 0;
    virtual int GetHD15SOGType(eDataLabel label, eSOGType* out, bool clamp, int min, int max, int def) const = 0;
    virtual int GetMEOrderType(eDataLabel label, eMEOrderType* out, bool clamp, int min, int max, int def) const = 0;
    // A max of 3 covers the labelled types only; AUX_MIXER_UNLABELLED needs a max of 4.
    virtual int GetAuxMixerType(eDataLabel label, eAuxMixerType* out, bool clamp, int min, int max, int def) const = 0;
    virtual int GetWidescreenType(eDataLabel label, eWidescreenType* out, bool clamp, int min, int max,
                                  int def) const = 0;
    virtual int GetUOScreen(eDataLabel label, eUOScreen* out, bool clamp, int min, int max, int def) const = 0;

    // Writes the query header: "Query", then "Recursive" (1 or 0); the first failing add's code or 0.
    int SetQueryType(eXMLQueryType query, bool recursive);
};

// FrameDataStorage over an XMLDataPugi that it owns; every DataStorage operation is passed on unchanged.
class FrameXMLData : public FrameDataStorage {
public:
    // Takes text, not a path. A string literal or any other char pointer selects this overload,
    // because that conversion ranks ahead of building a std::string. The outcome goes through
    // status, as a constructor has no return value.
    FrameXMLData(const char* text, tag_eSysErrors* status);
    // Chosen only when the argument is already a std::string: FrameXMLData("a.xml", &status) calls
    // the overload above and treats the file name as text, so write std::string("a.xml") instead.
    FrameXMLData(const std::string& path, tag_eSysErrors* status);
    // The override shows that the base destructor is virtual, so deleting through a DataStorage or
    // FrameDataStorage pointer also destroys m_store and the document with it.
    ~FrameXMLData() override = default;

    int CreateAndSelectSection(eDataLabel label, unsigned instance, bool allowExisting) override;
    int CreateNewSection(const char* name, unsigned instance, bool numbered) override;
    // Changes the object's current section, which later calls depend on. Pair it with
    // UnSelectSection on every path out, early returns included, or the next user of the same
    // store works in the wrong place.
    int SelectSection(eDataLabel label, unsigned instance) override;
    int UnSelectSection(eDataLabel label, unsigned instance) override;
    int UnSelectSection(const char* name, unsigned instance) override;
    // Has no argument to say what goes: the target is whatever section is selected at that moment,
    // so check the selection before calling.
    int DeleteCurrentSection() override;
    LabelFilter ChildLabels() const override;

    // The parameter type fixes the width before the store sees the value. A larger integer is
    // reduced silently, so 300 passed here arrives as 300 - 256 = 44; choose the Add call that
    // fits the whole range of the value.
    int AddUINT8(eDataLabel label, unsigned char value, bool overwrite) override;
    int AddINT8(eDataLabel label, signed char value, bool overwrite) override;
    int AddUINT16(eDataLabel label, unsigned short value, bool overwrite) override;
    int AddINT16(eDataLabel label, short value, bool overwrite) override;
    int AddUINT32(eDataLabel label, unsigned int value, bool overwrite) override;
    // The same signed 32-bit form that the enumeration setters store, which is why an enum written
    // by a typed setter can be read as a plain integer and the reverse.
    int AddINT32(eDataLabel label, int value, bool overwrite) override;
    // Takes a text width and a precision, which AddDouble does not, so the number read back can be
    // no more exact than the digits asked for here.
    int AddFloat(eDataLabel label, float value, unsigned char width, unsigned char precision, bool overwrite) override;
    int AddDouble(eDataLabel label, double value, bool overwrite) override;
    int AddString(eDataLabel label, const char* text, bool overwrite) override;
    int AddStringAllowSpaces(eDataLabel label, const char* text, bool overwrite) override;
    int AddSectionAndValue(const char* outer, const char* inner) override;

    int GetUINT8(eDataLabel label, unsigned char* out, bool clamp, unsigned char min, unsigned char max,
                 unsigned char def) const override;
    // Spelled signed char because plain char is unsigned on some platforms, where a negative value
    // or bound would not survive.
    int GetINT8(eDataLabel label, signed char* out, bool clamp, signed char min, signed char max,
                signed char def) const override;
    int GetUINT16(eDataLabel label, unsigned short* out, bool clamp, unsigned short min, unsigned short max,
                  unsigned short def) const override;
    int GetINT16(eDataLabel label, short* out, bool clamp, short min, short max, short def) const override;
    int GetUINT32(eDataLabel label, unsigned int* out, bool clamp, unsigned int min, unsigned int max,
                  unsigned int def) const override;
    // Same parameters and result type as GetUINT32, so the compiler cannot catch a mix-up; the
    // choice between them has to match how the value was written.
    int GetUINT32HEX(eDataLabel label, unsigned int* out, bool clamp, unsigned int min, unsigned int max,
                     unsigned int def) const override;
    int GetINT32(eDataLabel label, int* out, bool clamp, int min, int max, int def) const override;
    int GetFloat(eDataLabel label, float* out, bool clamp, float min, float max, float def) const override;
    int GetDouble(eDataLabel label, double* out, bool clamp, double min, double max, double def) const override;
    // The return value is the text itself, so here the result code moves to the status pointer,
    // unlike in the numeric getters.
    const char* GetString(eDataLabel label, tag_eSysErrors* status) const override;
    const char* GetStringAllowSpaces(eDataLabel label, tag_eSysErrors* status) const override;

    bool Exist(eDataLabel label) const override;
    bool IsCurrentSectionEmpty() const override;
    void Print() const override;
    // The two flags are adjacent bools and easy to swap: (out, true, false) asks for the whole
    // document without indentation, (out, false, true) for the indented form of less than the
    // whole.
    int GetXMLString(std::string& out, bool wholeDocument, bool indent) const override;
    // Here a const char* is a path, whereas the constructor that takes a const char* expects text.
    int LoadFile(const char* path) override;
    int SaveFile(const char* path) const override;

    int SetXMLType(eXMLDataType type) override;
    int GetXMLType(eXMLDataType* type) const override;
    int GetQueryType(eXMLQueryType* query, bool* recursive) const override;
    int DeleteEmptySection(eDataLabel label, unsigned char instance) override;
    int SetIPAddr(eDataLabel label, unsigned int address) override;

    // The setters from here on mirror the pure virtual ones in FrameDataStorage. A new enumeration
    // needs its pair in both classes: without the override FrameXMLData stays abstract and cannot
    // be created, and a signature that differs is rejected because of the override keyword.
    int SetKeyType(eDataLabel label, KeyType value) override;
    int SetWipeEdgeType(eDataLabel label, WipeEdgeType value) override;
    int SetTransType(eDataLabel label, TransType value) override;
    int SetWipeType(eDataLabel label, WipeType value) override;
    int SetKeySourceMode(eDataLabel label, KeySourceMode value) override;
    int SetXPTInput(eDataLabel label, XPTInput value) override;
    int SetXPTOutput(eDataLabel label, XPTOutput value) override;
    int SetKeyFillType(eDataLabel label, KeyFillType value) override;
    int SetTransCurve(eDataLabel label, TransCurve value) override;
    int SetColorSpace(eDataLabel label, ColorSpace value) override;
    int SetKeyEdgeType(eDataLabel label, KeyEdgeType value) override;
    int SetSrcType(eDataLabel label, SrcType value) override;
    int SetMatteColorSrc(eDataLabel label, MatteColorSrc value) override;
    int SetSampleMode(eDataLabel label, eSampleMode value) override;
    int SetDecoderType(eDataLabel label, eDecoderType value) override;
    int SetCLNOut(eDataLabel label, eCLNOut value) override;
    int SetTestPattern(eDataLabel label, eTestPattern value) override;
    int SetFrameFormat(eDataLabel label, eFrameFormat value) override;
    int SetMVFormat(eDataLabel label, eMVFormat value) override;
    int SetVidRefOutType(eDataLabel label, VidRefOutType value) override;
    int SetCardState(eDataLabel label, CardState value) override;
    int SetSlotState(eDataLabel label, SlotState value) override;
    int SetCodeState(eDataLabel label, CodeState value) override;
    int SetFrameState(eDataLabel label, FrameState value) override;
    int SetRearCardState(eDataLabel label, RearCardState value) override;
    int SetSlotModuleType(eDataLabel label, ModuleType value) override;
    int SetMode(eDataLabel label, Mode value) override;
    int SetFrameSyncMode(eDataLabel label, FrameSyncMode value) override;
    int SetSyncStatus(eDataLabel label, SyncStatus value) override;
    int SetActiveConnector(eDataLabel label, tag_eConnectorType value) override;
    int SetVideoFormatType(eDataLabel label, eFormatType value) override;
    int SetVideoFormatEnum(eDataLabel label, eVidFNumber value) override;
    int SetDeinterlacerType(eDataLabel label, eDeinterlacerType value) override;
    int SetWipeDirection(eDataLabel label, WipeDirection value) override;
    int SetResetType(eDataLabel label, eResetType value) override;
    int SetDVEFlipMode(eDataLabel label, eDVEFlipMode value) override;
    int SetBorderType(eDataLabel label, eBorderType value) override;
    int SetUnitType(eDataLabel label, eUnitType value) override;
    int SetMVLayoutType(eDataLabel label, eMVLayoutType value) override;
    int SetSyncPolarity(eDataLabel label, eSyncPolarity value) override;
    int SetHD15SyncType(eDataLabel label, eHD15SyncType value) override;
    int SetHD15SOGType(eDataLabel label, eSOGType value) override;
    int SetMEOrderType(eDataLabel label, eMEOrderType value) override;
    int SetAuxMixerType(eDataLabel label, eAuxMixerType value) override;
    int SetWidescreenType(eDataLabel label, eWidescreenType value) override;
    int SetUOScreen(eDataLabel label, eUOScreen value) override;

    int GetIPAddr(eDataLabel label, unsigned int* address) const override;

    // The out pointer is the reason for one getter per type: a KeyType* does not convert to an
    // int*, even with int as the underlying type, so GetINT32 cannot be called on it directly.
    int GetKeyType(eDataLabel label, KeyType* out, bool clamp, int min, int max, int def) const override;
    int GetWipeEdgeType(eDataLabel label, WipeEdgeType* out, bool clamp, int min, int max, int def) const override;
    int GetTransType(eDataLabel label, TransType* out, bool clamp, int min, int max, int def) const override;
    int GetWipeType(eDataLabel label, WipeType* out, bool clamp, int min, int max, int def) const override;
    int GetKeySourceMode(eDataLabel label, KeySourceMode* out, bool clamp, int min, int max, int def) const override;
    int GetXPTInput(eDataLabel label, XPTInput* out, bool clamp, int min, int max, int def) const override;
    int GetXPTOutput(eDataLabel label, XPTOutput* out, bool clamp, int min, int max, int def) const override;
    int GetKeyFillType(eDataLabel label, KeyFillType* out, bool clamp, int min, int max, int def) const override;
    int GetTransCurve(eDataLabel label, TransCurve* out, bool clamp, int min, int max, int def) const override;
    int GetColorSpace(eDataLabel label, ColorSpace* out, bool clamp, int min, int max, int def) const override;
    int GetKeyEdgeType(eDataLabel label, KeyEdgeType* out, bool clamp, int min, int max, int def) const override;
    int GetSrcType(eDataLabel label, SrcType* out, bool clamp, int min, int max, int def) const override;
    int GetMatteColorSrc(eDataLabel label, MatteColorSrc* out, bool clamp, int min, int max, int def) const override;
    int GetSampleMode(eDataLabel label, eSampleMode* out, bool clamp, int min, int max, int def) const override;
    int GetDecoderType(eDataLabel label, eDecoderType* out, bool clamp, int min, int max, int def) const override;
    int GetTestPattern(eDataLabel label, eTestPattern* out, bool clamp, int min, int max, int def) const override;
    int GetFrameFormat(eDataLabel label, eFrameFormat* out, bool clamp, int min, int max, int def) const override;
    int GetMVFormat(eDataLabel label, eMVFormat* out, bool clamp, int min, int max, int def) const override;
    int GetVidRefOutType(eDataLabel label, VidRefOutType* out, bool clamp, int min, int max, int def) const override;
    int GetMode(eDataLabel label, Mode* out, bool clamp, int min, int max, int def) const override;
    int GetFrameSyncMode(eDataLabel label, FrameSyncMode* out, bool clamp, int min, int max, int def) const override;
    int GetSyncStatus(eDataLabel label, SyncStatus* out, bool clamp, int min, int max, int def) const override;
    int GetFrameState(eDataLabel label, FrameState* out, bool clamp, int min, int max, int def) const override;
    int GetActiveConnector(eDataLabel label, tag_eConnectorType* out, bool clamp, int min, int max,
                           int def) const override;
    int GetVideoFormatType(eDataLabel label, eFormatType* out, bool clamp, int min, int max, int def) const override;
    int GetVideoFormatEnum(eDataLabel label, eVidFNumber* out, bool clamp, int min, int max, int def) const override;
    int GetDeinterlacerType(eDataLabel label, eDeinterlacerType* out, bool clamp, int min, int max,
                            int def) const override;
    int GetWipeDirection(eDataLabel label, WipeDirection* out, bool clamp, int min, int max, int def) const override;
    int GetCLNOut(eDataLabel label, eCLNOut* out, bool clamp, int min, int max, int def) const override;
    int GetResetType(eDataLabel label, eResetType* out, bool clamp, int min, int max, int def) const override;
    int GetDVEFlipMode(eDataLabel label, eDVEFlipMode* out, bool clamp, int min, int max, int def) const override;
    int GetBorderType(eDataLabel label, eBorderType* out, bool clamp, int min, int max, int def) const override;
    int GetUnitType(eDataLabel label, eUnitType* out, bool clamp, int min, int max, int def) const override;
    int GetMVLayoutType(eDataLabel label, eMVLayoutType* out, bool clamp, int min, int max, int def) const override;
    int GetSyncPolarity(eDataLabel label, eSyncPolarity* out, bool clamp, int min, int max, int def) const override;
    int GetHD15SyncType(eDataLabel label, eHD15SyncType* out, bool clamp, int min, int max, int def) const override;
    int GetHD15SOGType(eDataLabel label, eSOGType* out, bool clamp, int min, int max, int def) const override;
    int GetMEOrderType(eDataLabel label, eMEOrderType* out, bool clamp, int min, int max, int def) const override;
    int GetAuxMixerType(eDataLabel label, eAuxMixerType* out, bool clamp, int min, int max, int def) const override;
    int GetWidescreenType(eDataLabel label, eWidescreenType* out, bool clamp, int min, int max, int def) const override;
    int GetUOScreen(eDataLabel label, eUOScreen* out, bool clamp, int min, int max, int def) const override;

private:
    // Has the parameter list of the typed getters with the enum type left open, so one body can
    // serve them all. Being a template that is only declared here, it must be defined where the
    // getters that use it are compiled.
    template <typename E> int GetEnum(eDataLabel label, E* out, bool clamp, int min, int max, int def) const;

    // Held by value, so it lives exactly as long as this object. In the const methods it is const
    // as well, which means the getters can call only const members of XMLDataPugi.
    XMLDataPugi m_store;
};

// The query an entity answers (query) and the one it passes to its children (childQuery): a requested type other
// than 0 wins; otherwise the message header decides, and children answer only when it asks for recursion.
void ReadQueryType(FrameDataStorage& storage, eXMLQueryType requested, eXMLQueryType* query, eXMLQueryType* childQuery);

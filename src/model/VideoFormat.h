/*
 * Holds the timing of one video raster and carries it between rows of plain numbers, the setter
 * and getter interfaces and the XML frame store. VideoFormatSettings is the record: it stores a
 * value and raises that field's set flag. ForEachVidfField ties each timing field after the name
 * to its label, codec, setter and getter, so code that applies, copies or writes a record can walk
 * one table. VideoFormatContainer wraps a record, adds range rules and clock calculation in front
 * of it, and forwards the rest. Both classes implement the same two interfaces, so either can be
 * the source or the target of the other.
 */
#pragma once

#include "model/Entity.h"

#include "foundation/Debug.h"
#include "foundation/FrameDataStorage.h"
#include "foundation/FrameEnums.h"
#include "foundation/SysErrors.h"

#include <array>
#include <string>

// Size of a format name buffer, terminator included. FormatGetName(char*) and every other operation that copies a
// format name out needs a buffer of at least this many bytes.
constexpr int VIDF_NAME_SIZE = 20;
constexpr int VIDF_NAME_MIN_LENGTH = 1;
// 19 characters, because one byte of the 20-byte buffer is reserved for the terminator.
constexpr int VIDF_NAME_MAX_LENGTH = VIDF_NAME_SIZE - 1;

// Format classes (eFormatType is a bit value).
constexpr eFormatType VIDF_TYPE_NONE = eFormatType{0};
constexpr eFormatType VIDF_TYPE_SD_INTERLACED = eFormatType{1};
constexpr eFormatType VIDF_TYPE_SD_PROGRESSIVE = eFormatType{2};
constexpr eFormatType VIDF_TYPE_HD = eFormatType{4};
constexpr eFormatType VIDF_TYPE_HD_3G = eFormatType{8};
constexpr eFormatType VIDF_TYPE_COMPUTER = eFormatType{16};
// Upper bound for a type value. The classes named above combine to at most 1+2+4+8+16 = 31, so a
// combination of them stays within it.
constexpr int VIDF_TYPE_MAX = 32;

// Format numbers with a meaning of their own: 0 is "Invalid Signal", 1 the answer of a failed look-up.
constexpr eVidFNumber VIDF_NUMBER_INVALID = eVidFNumber{0};
constexpr eVidFNumber VIDF_NUMBER_NOT_FOUND = eVidFNumber{1};
// Upper bound given to the read rule of the format number in ForEachVidfField. A standard format
// numbered above it would need this raised as well.
constexpr int VIDF_NUMBER_MAX = 4700;

constexpr unsigned short VIDF_TOTAL_MAX = 4095;
constexpr float VIDF_VERT_FREQ_MIN = 20.0f;
constexpr float VIDF_VERT_FREQ_MAX = 140.0f;
constexpr float VIDF_ASPECT_RATIO_MIN = 0.0f;
constexpr float VIDF_ASPECT_RATIO_MAX = 1000.0f;

// The timing of one raster. Field order is fixed: the standard table is written in it.
struct tag_vidf {
    // The text lives inside the struct, so copying a row copies its name too and no ownership is
    // involved.
    char szName[VIDF_NAME_SIZE];
    unsigned int uliHorFreq; // Hz
    unsigned short usHorSyncPixels;
    unsigned short usHorActivePixels;
    unsigned short usHorFrPorchPixels;
    // No back porch is stored; it is what the total leaves over. With 2200 total, 44 sync, 1920
    // active and 88 front porch pixels, the back porch is 2200 - 44 - 1920 - 88 = 148. Changing
    // one of the four without the others therefore changes the back porch silently.
    unsigned short usHorTotalPixels;
    float fVertFreq; // field rate, Hz (segment rate for segmented frames)
    unsigned short usVertSyncLines;
    unsigned short usVertActiveLines;
    unsigned short usVertFrPorchLines;
    unsigned short usVertTotalLines;
    // The unit differs from uliHorFreq, so going from one to the other takes a factor of a
    // million: 148.5 MHz over 2200 total pixels is a line rate of 67500 Hz.
    float fPixelClock;          // MHz
    signed char cHSyncPolarity; // 'N' or 'P'
    signed char cVSyncPolarity;
    float fAspectRatio;      // display width over height
    signed char cInterlaced; // 'P', 'I' or 'S'
    eFormatType eType;
    eVidFNumber eFormatNumber;
};

// The flagged fields in block order.
enum eVidfField : int {
    // The enumerators count up from 0 and serve as indexes into the record's m_abSet, so they must
    // stay contiguous and carry no explicit values.
    VIDF_FIELD_NAME,
    VIDF_FIELD_HOR_FREQ,
    VIDF_FIELD_HOR_SYNC,
    VIDF_FIELD_HOR_ACTIVE,
    VIDF_FIELD_HOR_FR_PORCH,
    VIDF_FIELD_HOR_TOTAL,
    VIDF_FIELD_VERT_FREQ,
    VIDF_FIELD_VERT_SYNC,
    VIDF_FIELD_VERT_ACTIVE,
    VIDF_FIELD_VERT_FR_PORCH,
    VIDF_FIELD_VERT_TOTAL,
    // Here the clock follows the vertical total, as in tag_vidf, while ForEachVidfField visits it
    // after the scan. Code must not assume that flag order and visiting order agree.
    VIDF_FIELD_PIXEL_CLOCK,
    VIDF_FIELD_HSYNC_POLARITY,
    VIDF_FIELD_VSYNC_POLARITY,
    VIDF_FIELD_ASPECT_RATIO,
    VIDF_FIELD_INTERLACED,
    VIDF_FIELD_TYPE,
    VIDF_FIELD_VID_F_NUMBER,
    // Not a field but the size of the flag array, so it has to stay last; a new field goes in
    // before it and also needs a line in ForEachVidfField.
    VIDF_FIELD_COUNT
};

// Display aspect over active aspect; the display aspect itself when either count is 0.
float CalcPixelAspectRatio(unsigned short hactive, unsigned short vactive, float aspect);

// The write side of a format and the target type of CallIF and DiffAndCallIF. Setters answer with
// an int status, SYS_OK where the value was stored, so a validating target can refuse a single
// field.
class VideoFormatSetIF {
public:
    virtual ~VideoFormatSetIF() = default;
    // StartChunk and EndChunk have empty bodies instead of being pure, so a target that has no use
    // for bracketing a group of setter calls need not override them. Neither class below does.
    virtual void StartChunk() {}
    virtual void EndChunk() {}
    virtual int FormatSetHorFreq(unsigned int value) = 0;
    virtual int FormatSetName(const char* name) = 0;
    virtual int FormatSetHorSyncPixels(unsigned short value) = 0;
    virtual int FormatSetHorActivePixels(unsigned short value) = 0;
    virtual int FormatSetHorFrPorchPixels(unsigned short value) = 0;
    virtual int FormatSetHorTotalPixels(unsigned short value) = 0;
    virtual int FormatSetVertFreq(float value) = 0;
    virtual int FormatSetVertSyncLines(unsigned short value) = 0;
    virtual int FormatSetVertActiveLines(unsigned short value) = 0;
    virtual int FormatSetVertFrPorchLines(unsigned short value) = 0;
    virtual int FormatSetVertTotalLines(unsigned short value) = 0;
    virtual int FormatSetHSyncPolarity(signed char value) = 0;
    virtual int FormatSetVSyncPolarity(signed char value) = 0;
    virtual int FormatSetAspectRatio(float value) = 0;
    virtual int FormatSetInterlaced(signed char value) = 0;
    virtual int FormatSetPixelClock(float value) = 0;
    virtual int FormatSetType(eFormatType value) = 0;
    virtual int FormatSetVidFNumber(eVidFNumber value) = 0;
    // This flag has no entry in ForEachVidfField and no eVidfField value. A walk over the table
    // does not reach it, so whoever transfers a whole format has to handle it separately, as with
    // the name.
    virtual int FormatSetAdjustedForTriLevelSync(bool value) = 0;
};

// The read side of a format, used as the source of a copy and as the state to compare with in
// DiffAndCallIF. Its methods are const, so reading through it goes with a const pointer.
class VideoFormatGetIF {
public:
    virtual ~VideoFormatGetIF() = default;
    virtual bool IsEmpty() const = 0;
    // In both classes below this is a pointer to the live record, not a copy: it shows later
    // changes and is valid only as long as the object is. Copy the struct to keep a snapshot.
    virtual const tag_vidf* FormatGetVideoFormatStruct() const = 0;
    // out must hold VIDF_NAME_SIZE bytes.
    virtual int FormatGetName(char* out) const = 0;
    virtual unsigned int FormatGetHorFreq() const = 0;
    virtual unsigned short FormatGetHorSyncPixels() const = 0;
    virtual unsigned short FormatGetHorActivePixels() const = 0;
    virtual unsigned short FormatGetHorFrPorchPixels() const = 0;
    virtual unsigned short FormatGetHorTotalPixels() const = 0;
    virtual float FormatGetVertFreq() const = 0;
    virtual unsigned short FormatGetVertSyncLines() const = 0;
    virtual unsigned short FormatGetVertActiveLines() const = 0;
    virtual unsigned short FormatGetVertFrPorchLines() const = 0;
    virtual unsigned short FormatGetVertTotalLines() const = 0;
    virtual float FormatGetPixelClock() const = 0;
    virtual signed char FormatGetHSyncPolarity() const = 0;
    virtual signed char FormatGetVSyncPolarity() const = 0;
    virtual float FormatGetAspectRatio() const = 0;
    virtual float FormatGetPixelAspectRatio() const = 0;
    virtual signed char FormatGetInterlaced() const = 0;
    virtual eFormatType FormatGetType() const = 0;
    virtual eVidFNumber FormatGetVidFNumber() const = 0;
    virtual float FormatGetHRate() const = 0;
    virtual bool FormatGetAdjustedForTriLevelSync() const = 0;
};

// Adds no members to XMLIF; it only gives the format classes a base type of their own for XML
// access.
class VideoFormatXMLIF : public XMLIF {};

// One timing field of the record: its flag, element, place in the timing block, interface setter and getter, and how
// it is written and read. The name is the one field outside this table (a text, applied only when not empty).
template <class T, class Setter, class Getter, class Codec> struct VidfFieldSpec {
    // Index of the set flag in m_abSet that belongs to this field.
    eVidfField field;
    eDataLabel label;
    // A pointer to member rather than an address, so one spec works on whichever tag_vidf it is
    // applied to.
    T tag_vidf::*member;
    // Points to a virtual function of VideoFormatSetIF, so a call through it runs the target's own
    // override. With a VideoFormatContainer as target the range checks take part; with a
    // VideoFormatSettings the value goes straight to the record.
    Setter setter;
    Getter getter;
    // Carried as an object so that a generic visitor can pick the wire type from the spec's own
    // type. It need not match T: the enum fields use the INT32 codec and the polarities INT8.
    Codec codec;
    // Limits that apply when the field is read. VidfField leaves it value-initialised, and only
    // specs passed through Clamp get explicit limits.
    ReadSpec read;

    // Returns a changed copy and leaves this spec alone, so the result must be used, as in the
    // chained calls below. For the type field, Clamp(0, 32, 16) yields ReadSpec{true, 0, 32, 16}.
    constexpr VidfFieldSpec Clamp(double min, double max, double def) const {
        VidfFieldSpec copy = *this;
        copy.read = ReadSpec{true, min, max, def};
        return copy;
    }
};

// Codec comes first because it is the one template argument that cannot be deduced; callers name
// it and the compiler takes T, Setter and Getter from the pointers. The label and the member are
// not checked against each other, so a wrong pairing of equal types still compiles.
template <class Codec, class T, class Setter, class Getter>
constexpr auto VidfField(eVidfField field, eDataLabel label, T tag_vidf::*member, Setter setter, Getter getter) {
    return VidfFieldSpec<T, Setter, Getter, Codec>{field, label, member, setter, getter, Codec{}, {}};
}

// The timing fields after the name, in the order of the frame's elements (the order they are applied, copied and
// written in), which puts the pixel clock after the scan rather than at its place in the timing block.
template <class V> void ForEachVidfField(V&& v) {
    using S = VideoFormatSetIF;
    using G = VideoFormatGetIF;
    // Each call passes a spec of a different type, so the visitor must be generic, for example a
    // lambda with an auto parameter. It is called as the same object throughout, so state it
    // gathers, such as a first error code, lasts from one field to the next.
    v(VidfField<codec::UINT32>(VIDF_FIELD_HOR_FREQ, DL_HFreq, &tag_vidf::uliHorFreq, &S::FormatSetHorFreq,
                               &G::FormatGetHorFreq));
    v(VidfField<codec::UINT16>(VIDF_FIELD_HOR_SYNC, DL_HSync, &tag_vidf::usHorSyncPixels, &S::FormatSetHorSyncPixels,
                               &G::FormatGetHorSyncPixels));
    v(VidfField<codec::UINT16>(VIDF_FIELD_HOR_ACTIVE, DL_HActive, &tag_vidf::usHorActivePixels,
                               &S::FormatSetHorActivePixels, &G::FormatGetHorActivePixels));
    v(VidfField<codec::UINT16>(VIDF_FIELD_HOR_FR_PORCH, DL_HFP, &tag_vidf::usHorFrPorchPixels,
                               &S::FormatSetHorFrPorchPixels, &G::FormatGetHorFrPorchPixels));
    // The order matters when a VideoFormatContainer is the target, since its setters judge a value
    // by the fields it holds at that moment: sync, active and front porch arrive before the total
    // that has to contain them.
    v(VidfField<codec::UINT16>(VIDF_FIELD_HOR_TOTAL, DL_HTotal, &tag_vidf::usHorTotalPixels,
                               &S::FormatSetHorTotalPixels, &G::FormatGetHorTotalPixels));
    v(VidfField<codec::Float>(VIDF_FIELD_VERT_FREQ, DL_VFreq, &tag_vidf::fVertFreq, &S::FormatSetVertFreq,
                              &G::FormatGetVertFreq));
    v(VidfField<codec::UINT16>(VIDF_FIELD_VERT_SYNC, DL_VSync, &tag_vidf::usVertSyncLines, &S::FormatSetVertSyncLines,
                               &G::FormatGetVertSyncLines));
    v(VidfField<codec::UINT16>(VIDF_FIELD_VERT_ACTIVE, DL_VActive, &tag_vidf::usVertActiveLines,
                               &S::FormatSetVertActiveLines, &G::FormatGetVertActiveLines));
    v(VidfField<codec::UINT16>(VIDF_FIELD_VERT_FR_PORCH, DL_VFP, &tag_vidf::usVertFrPorchLines,
                               &S::FormatSetVertFrPorchLines, &G::FormatGetVertFrPorchLines));
    v(VidfField<codec::UINT16>(VIDF_FIELD_VERT_TOTAL, DL_VTotal, &tag_vidf::usVertTotalLines,
                               &S::FormatSetVertTotalLines, &G::FormatGetVertTotalLines));
    // Polarities and scan travel as their character codes.
    v(VidfField<codec::INT8>(VIDF_FIELD_HSYNC_POLARITY, DL_HSP, &tag_vidf::cHSyncPolarity, &S::FormatSetHSyncPolarity,
                             &G::FormatGetHSyncPolarity));
    v(VidfField<codec::INT8>(VIDF_FIELD_VSYNC_POLARITY, DL_VSP, &tag_vidf::cVSyncPolarity, &S::FormatSetVSyncPolarity,
                             &G::FormatGetVSyncPolarity));
    v(VidfField<codec::Float>(VIDF_FIELD_ASPECT_RATIO, DL_AR_261, &tag_vidf::fAspectRatio, &S::FormatSetAspectRatio,
                              &G::FormatGetAspectRatio));
    v(VidfField<codec::INT8>(VIDF_FIELD_INTERLACED, DL_Interlaced, &tag_vidf::cInterlaced, &S::FormatSetInterlaced,
                             &G::FormatGetInterlaced));
    // The container hands this value to its record unchecked. Coming after the totals, the
    // vertical frequency and the scan, it replaces whatever clock those setters worked out on the
    // way.
    v(VidfField<codec::Float>(VIDF_FIELD_PIXEL_CLOCK, DL_PixelClk, &tag_vidf::fPixelClock, &S::FormatSetPixelClock,
                              &G::FormatGetPixelClock));
    // Here the fallback argument is 16, the value of VIDF_TYPE_COMPUTER. The member is an enum, so
    // it travels as a 32-bit integer.
    v(VidfField<codec::INT32>(VIDF_FIELD_TYPE, DL_VFType, &tag_vidf::eType, &S::FormatSetType, &G::FormatGetType)
          .Clamp(0, VIDF_TYPE_MAX, 16));
    // The fallback argument 0 is VIDF_NUMBER_INVALID, not VIDF_NUMBER_NOT_FOUND, which is kept for
    // look-ups.
    v(VidfField<codec::INT32>(VIDF_FIELD_VID_F_NUMBER, DL_VFEnum, &tag_vidf::eFormatNumber, &S::FormatSetVidFNumber,
                              &G::FormatGetVidFNumber)
          .Clamp(0, VIDF_NUMBER_MAX, 0));
}

// The one format record of the model. It has no number or label of its own: it always writes "VideoFormat" 0 inside
// whichever section embeds it.
class VideoFormatSettings : public VideoFormatSetIF, public VideoFormatGetIF, public VideoFormatXMLIF, public Debug {
public:
    VideoFormatSettings();
    // Keeps the row even when its name length is out of range (out is then SYS_VIDF_NAME); an over-long name is cut to
    // VIDF_NAME_MAX_LENGTH characters so that the record always holds a terminated name.
    VideoFormatSettings(const tag_vidf& row, tag_eSysErrors* out, bool adjustedForTriLevelSync);
    // The standard format with this number or name; the defaults when the look-up fails.
    VideoFormatSettings(eVidFNumber number, tag_eSysErrors* out);
    VideoFormatSettings(const char* name, tag_eSysErrors* out);

    void InitData();
    int SetFormatByName(const char* name);
    int SetFormatByFormatNumber(eVidFNumber number);
    int FormatSetAllData(const VideoFormatGetIF* source);

    int FormatSetHorFreq(unsigned int value) override;
    // A char array cannot be assigned, so the name cannot pass through Mark like the numeric
    // fields and needs code of its own.
    int FormatSetName(const char* name) override;
    // The inline setters of this class check nothing: an active width larger than the total is
    // stored and still answers SYS_OK. Callers that need the fields to fit together should go
    // through VideoFormatContainer.
    int FormatSetHorSyncPixels(unsigned short value) override {
        return Mark(sVidFormat.usHorSyncPixels, value, VIDF_FIELD_HOR_SYNC);
    }
    int FormatSetHorActivePixels(unsigned short value) override {
        return Mark(sVidFormat.usHorActivePixels, value, VIDF_FIELD_HOR_ACTIVE);
    }
    int FormatSetHorFrPorchPixels(unsigned short value) override {
        return Mark(sVidFormat.usHorFrPorchPixels, value, VIDF_FIELD_HOR_FR_PORCH);
    }
    int FormatSetHorTotalPixels(unsigned short value) override {
        return Mark(sVidFormat.usHorTotalPixels, value, VIDF_FIELD_HOR_TOTAL);
    }
    int FormatSetVertFreq(float value) override { return Mark(sVidFormat.fVertFreq, value, VIDF_FIELD_VERT_FREQ); }
    int FormatSetVertSyncLines(unsigned short value) override {
        return Mark(sVidFormat.usVertSyncLines, value, VIDF_FIELD_VERT_SYNC);
    }
    int FormatSetVertActiveLines(unsigned short value) override {
        return Mark(sVidFormat.usVertActiveLines, value, VIDF_FIELD_VERT_ACTIVE);
    }
    int FormatSetVertFrPorchLines(unsigned short value) override {
        return Mark(sVidFormat.usVertFrPorchLines, value, VIDF_FIELD_VERT_FR_PORCH);
    }
    int FormatSetVertTotalLines(unsigned short value) override {
        return Mark(sVidFormat.usVertTotalLines, value, VIDF_FIELD_VERT_TOTAL);
    }
    int FormatSetHSyncPolarity(signed char value) override {
        return Mark(sVidFormat.cHSyncPolarity, value, VIDF_FIELD_HSYNC_POLARITY);
    }
    int FormatSetVSyncPolarity(signed char value) override {
        return Mark(sVidFormat.cVSyncPolarity, value, VIDF_FIELD_VSYNC_POLARITY);
    }
    int FormatSetAspectRatio(float value) override {
        return Mark(sVidFormat.fAspectRatio, value, VIDF_FIELD_ASPECT_RATIO);
    }
    int FormatSetInterlaced(signed char value) override {
        return Mark(sVidFormat.cInterlaced, value, VIDF_FIELD_INTERLACED);
    }
    int FormatSetPixelClock(float value) override {
        return Mark(sVidFormat.fPixelClock, value, VIDF_FIELD_PIXEL_CLOCK);
    }
    int FormatSetType(eFormatType value) override;
    // Changes only the number and leaves the timing as it is. To load the timing that belongs to a
    // number, use SetFormatByFormatNumber.
    int FormatSetVidFNumber(eVidFNumber value) override {
        return Mark(sVidFormat.eFormatNumber, value, VIDF_FIELD_VID_F_NUMBER);
    }
    int FormatSetAdjustedForTriLevelSync(bool value) override;

    bool IsEmpty() const override;
    const tag_vidf* FormatGetVideoFormatStruct() const override { return &sVidFormat; }
    int FormatGetName(char* out) const override;
    // Points into the record, so the text changes with the record and the pointer must not outlive
    // it. The overload with a buffer gives the caller a copy.
    const char* FormatGetName() const { return sVidFormat.szName; }
    std::string FormatGetNameString(std::string& out) const;
    int FormatGetNameMinMax(int* min, int* max) const;
    unsigned int FormatGetHorFreq() const override { return sVidFormat.uliHorFreq; }
    unsigned short FormatGetHorSyncPixels() const override { return sVidFormat.usHorSyncPixels; }
    unsigned short FormatGetHorActivePixels() const override { return sVidFormat.usHorActivePixels; }
    unsigned short FormatGetHorFrPorchPixels() const override { return sVidFormat.usHorFrPorchPixels; }
    unsigned short FormatGetHorTotalPixels() const override { return sVidFormat.usHorTotalPixels; }
    float FormatGetVertFreq() const override { return sVidFormat.fVertFreq; }
    unsigned short FormatGetVertSyncLines() const override { return sVidFormat.usVertSyncLines; }
    unsigned short FormatGetVertActiveLines() const override { return sVidFormat.usVertActiveLines; }
    unsigned short FormatGetVertFrPorchLines() const override { return sVidFormat.usVertFrPorchLines; }
    unsigned short FormatGetVertTotalLines() const override { return sVidFormat.usVertTotalLines; }
    float FormatGetPixelClock() const override { return sVidFormat.fPixelClock; }
    signed char FormatGetHSyncPolarity() const override { return sVidFormat.cHSyncPolarity; }
    signed char FormatGetVSyncPolarity() const override { return sVidFormat.cVSyncPolarity; }
    float FormatGetAspectRatio() const override { return sVidFormat.fAspectRatio; }
    // Computed on request, as the record has no member for it. By the rule of
    // CalcPixelAspectRatio, 720 by 576 at 4:3 gives 1.3333 / 1.25 = 1.067, slightly wide pixels.
    float FormatGetPixelAspectRatio() const override;
    signed char FormatGetInterlaced() const override { return sVidFormat.cInterlaced; }
    eFormatType FormatGetType() const override { return sVidFormat.eType; }
    eVidFNumber FormatGetVidFNumber() const override { return sVidFormat.eFormatNumber; }
    float FormatGetHRate() const override;
    bool FormatGetAdjustedForTriLevelSync() const override { return m_bAdjustedForTriLevelSync; }

    void SetAll();
    void UnSetAll();
    bool AnythingSet() const;
    bool IsSet(eVidfField field) const;
    // Const, as is DiffAndCallIF, so sending the record leaves its set flags as they were. A
    // caller that wants the next call to carry just the newer changes has to reset the flags
    // itself.
    int CallIF(VideoFormatSetIF* target) const;
    int DiffAndCallIF(VideoFormatSetIF* target, const VideoFormatGetIF* current) const;
    int ToXML(FrameDataStorage& store, eXMLQueryType query, bool recursive) override;
    void PrintData() const;

    int InitVidFNumber();
    int AdjustForTriLevelSync();
    // Both parameters here and in ReduceToMaxSampleClock are plain unsigned ints, so the compiler
    // will not notice swapped arguments; the sample clock is the second one in both.
    int SetToMaxSampleClock(unsigned int totalLimit, unsigned int sampleClock);
    int ReduceToMaxSampleClock(unsigned int ignored, unsigned int sampleClock);

private:
    int Apply(VideoFormatSetIF* target, const VideoFormatGetIF* current) const;
    // Takes the standard format that `lookup` finds through the format manager: the look-up's answer, or
    // SYS_VIDF_NO_MGR (reported) without a manager.
    template <class Lookup> int CopyStandard(Lookup lookup);
    // Stores a field of the record and marks it set; every plain setter ends here.
    template <class T> int Mark(T& field, T value, eVidfField flag) {
        // T is deduced from the field and from the value, and the two must agree. An int passed
        // for an unsigned short field fails to compile instead of being cut off silently.
        field = value;
        // The flag says that the field was written, not that it changed: storing 1920 over 1920
        // raises it as well.
        m_abSet[flag] = true;
        return SYS_OK;
    }

    // Zeroed before a constructor body runs, which means an empty name, type VIDF_TYPE_NONE and
    // number VIDF_NUMBER_INVALID.
    tag_vidf sVidFormat{};
    // One flag per eVidfField, all down at the start. A method that writes to sVidFormat directly
    // has to raise the flag itself.
    std::array<bool, VIDF_FIELD_COUNT> m_abSet{};
    // Kept outside sVidFormat, so a row obtained from FormatGetVideoFormatStruct does not carry
    // it. That is why the constructor from a row takes it as a separate argument.
    bool m_bAdjustedForTriLevelSync = false;
};

// A validating working copy of one format record: setters refuse values outside ranges derived from the other
// fields, keep the active picture's position when a width or total changes, and recompute the clocks.
class VideoFormatContainer : public VideoFormatSetIF, public VideoFormatGetIF, public VideoFormatXMLIF, public Debug {
public:
    VideoFormatContainer();
    VideoFormatContainer(const VideoFormatGetIF* source, tag_eSysErrors* out);
    VideoFormatContainer(const char* name, tag_eSysErrors* out);
    VideoFormatContainer(const VideoFormatSettings& record, tag_eSysErrors* out);
    VideoFormatContainer(const tag_vidf& row, tag_eSysErrors* out);

    void InitData();
    // A read-only view of the wrapped record, not a copy. Being const, it cannot be used to get
    // round the checked setters.
    const VideoFormatSettings& FormatGetSettings() const { return m_settings; }

    // Validated setters.
    int FormatSetHorSyncPixels(unsigned short value) override { return SetAxisSync(kHorizontal, value); }
    // The horizontal and vertical setters run the same code and differ only in the Axis they pass,
    // so a change in one of the SetAxis methods affects both directions.
    int FormatSetHorActivePixels(unsigned short value) override { return SetAxisActive(kHorizontal, value); }
    int FormatSetHorTotalPixels(unsigned short value) override { return SetAxisTotal(kHorizontal, value); }
    // Not an override: the position is neither a field of the record nor part of VideoFormatSetIF,
    // so CallIF cannot transfer it. It is signed, unlike the pixel counts.
    int FormatSetHorPositionPixels(int value) { return SetAxisPosition(kHorizontal, value); }
    int FormatSetVertSyncLines(unsigned short value) override { return SetAxisSync(kVertical, value); }
    int FormatSetVertActiveLines(unsigned short value) override { return SetAxisActive(kVertical, value); }
    int FormatSetVertTotalLines(unsigned short value) override { return SetAxisTotal(kVertical, value); }
    int FormatSetVertPositionLines(int value) { return SetAxisPosition(kVertical, value); }
    int FormatSetVertFreq(float value) override;
    int FormatSetInterlaced(signed char value) override;
    int FormatSetAspectRatio(float value) override;
    int FormatSetHSyncPolarity(signed char value) override;
    int FormatSetVSyncPolarity(signed char value) override;

    // Passed to the record unchecked (the type still refuses values above 32).
    int FormatSetName(const char* name) override { return m_settings.FormatSetName(name); }
    int FormatSetHorFreq(unsigned int value) override { return m_settings.FormatSetHorFreq(value); }
    // Goes straight to the record without a range check. The position is derived from total,
    // active and front porch, so this call can shift the picture without SetAxisPosition ever
    // seeing the new place.
    int FormatSetHorFrPorchPixels(unsigned short value) override { return m_settings.FormatSetHorFrPorchPixels(value); }
    int FormatSetVertFrPorchLines(unsigned short value) override { return m_settings.FormatSetVertFrPorchLines(value); }
    // Stores just the clock; totals, vertical frequency and line rate keep their values. A caller
    // that sets it by hand is responsible for the four agreeing.
    int FormatSetPixelClock(float value) override { return m_settings.FormatSetPixelClock(value); }
    int FormatSetType(eFormatType value) override { return m_settings.FormatSetType(value); }
    int FormatSetVidFNumber(eVidFNumber value) override { return m_settings.FormatSetVidFNumber(value); }
    int FormatSetAdjustedForTriLevelSync(bool value) override {
        return m_settings.FormatSetAdjustedForTriLevelSync(value);
    }

    // The getters pass on what the record holds, including values that came in by an unchecked
    // path, so a value read here is not proof that it lies within its range.
    bool IsEmpty() const override { return m_settings.IsEmpty(); }
    const tag_vidf* FormatGetVideoFormatStruct() const override { return m_settings.FormatGetVideoFormatStruct(); }
    int FormatGetName(char* out) const override { return m_settings.FormatGetName(out); }
    const char* FormatGetName() const { return m_settings.FormatGetName(); }
    std::string FormatGetNameString(std::string& out) const { return m_settings.FormatGetNameString(out); }
    unsigned int FormatGetHorFreq() const override { return m_settings.FormatGetHorFreq(); }
    unsigned short FormatGetHorSyncPixels() const override { return m_settings.FormatGetHorSyncPixels(); }
    unsigned short FormatGetHorActivePixels() const override { return m_settings.FormatGetHorActivePixels(); }
    unsigned short FormatGetHorFrPorchPixels() const override { return m_settings.FormatGetHorFrPorchPixels(); }
    unsigned short FormatGetHorTotalPixels() const override { return m_settings.FormatGetHorTotalPixels(); }
    float FormatGetVertFreq() const override { return m_settings.FormatGetVertFreq(); }
    unsigned short FormatGetVertSyncLines() const override { return m_settings.FormatGetVertSyncLines(); }
    unsigned short FormatGetVertActiveLines() const override { return m_settings.FormatGetVertActiveLines(); }
    unsigned short FormatGetVertFrPorchLines() const override { return m_settings.FormatGetVertFrPorchLines(); }
    unsigned short FormatGetVertTotalLines() const override { return m_settings.FormatGetVertTotalLines(); }
    float FormatGetPixelClock() const override { return m_settings.FormatGetPixelClock(); }
    signed char FormatGetHSyncPolarity() const override { return m_settings.FormatGetHSyncPolarity(); }
    signed char FormatGetVSyncPolarity() const override { return m_settings.FormatGetVSyncPolarity(); }
    float FormatGetAspectRatio() const override { return m_settings.FormatGetAspectRatio(); }
    float FormatGetPixelAspectRatio() const override { return m_settings.FormatGetPixelAspectRatio(); }
    signed char FormatGetInterlaced() const override { return m_settings.FormatGetInterlaced(); }
    eFormatType FormatGetType() const override { return m_settings.FormatGetType(); }
    eVidFNumber FormatGetVidFNumber() const override { return m_settings.FormatGetVidFNumber(); }
    float FormatGetHRate() const override { return m_settings.FormatGetHRate(); }
    bool FormatGetAdjustedForTriLevelSync() const override { return m_settings.FormatGetAdjustedForTriLevelSync(); }

    // Worked out from the record at each call, so it follows changes to total, active or front
    // porch at once.
    int FormatGetHorPositionPixels() const { return AxisPosition(kHorizontal); }
    int FormatGetVertPositionLines() const { return AxisPosition(kVertical); }

    // Ranges: minimum first, maximum second; all return 0.
    int FormatGetNameMinMax(int* min, int* max) const { return m_settings.FormatGetNameMinMax(min, max); }
    // This two-pointer form is the signature that CheckAxisPart takes as its range argument. The
    // overloads with a clock limit and the position ranges, which use int, do not fit it.
    int FormatGetHorTotalPixelsMinMax(unsigned short* min, unsigned short* max) const {
        return AxisTotalMinMax(kHorizontal, min, max);
    }
    // The limit is in MHz, like fPixelClock. As a measure: 1125 progressive lines at 60 Hz make
    // 67500 lines a second, so 148.5 MHz is used up at 2200 pixels per line.
    int FormatGetHorTotalPixelsMinMax(unsigned short* min, unsigned short* max, float maxClockMHz) const {
        return AxisTotalMinMax(kHorizontal, min, max, maxClockMHz);
    }
    int FormatGetHorActivePixelsMinMax(unsigned short* min, unsigned short* max) const {
        return AxisActiveMinMax(kHorizontal, min, max);
    }
    int FormatGetHorSyncPixelsMinMax(unsigned short* min, unsigned short* max) const {
        return AxisSyncMinMax(kHorizontal, min, max);
    }
    int FormatGetVertTotalLinesMinMax(unsigned short* min, unsigned short* max) const {
        return AxisTotalMinMax(kVertical, min, max);
    }
    int FormatGetVertTotalLinesMinMax(unsigned short* min, unsigned short* max, float maxClockMHz) const {
        return AxisTotalMinMax(kVertical, min, max, maxClockMHz);
    }
    int FormatGetVertActiveLinesMinMax(unsigned short* min, unsigned short* max) const {
        return AxisActiveMinMax(kVertical, min, max);
    }
    int FormatGetVertSyncLinesMinMax(unsigned short* min, unsigned short* max) const {
        return AxisSyncMinMax(kVertical, min, max);
    }
    int FormatGetHPosMinMax(int* min, int* max) const { return AxisPosMinMax(kHorizontal, min, max); }
    int FormatGetVPosMinMax(int* min, int* max) const { return AxisPosMinMax(kVertical, min, max); }
    int FormatGetVertFreqMinMax(float* min, float* max) const;
    int FormatGetAspectRatioMinMax(float* min, float* max) const;
    int FormatGetHSyncPolarityMinMax(signed char* min, signed char* max) const;
    int FormatGetVSyncPolarityMinMax(signed char* min, signed char* max) const;
    // Minimum and maximum are character codes here, and such a pair does not list the permitted
    // ones: 'I', 'P' and 'S' are 73, 80 and 83 with other letters between them. A user interface
    // should not step through the range one by one.
    int FormatGetInterlacedMinMax(signed char* min, signed char* max) const;

    // The range rules, shared by the horizontal and the vertical direction.
    static int CalcPos(int total, int active, int frontPorch);
    // These rules are static and work on plain numbers, so they can be evaluated for values not
    // yet stored in a record and for either direction. The caller must pass figures of one and the
    // same direction.
    static void GetTotalMinMax(unsigned short active, int position, unsigned short* min, unsigned short* max);
    // Takes no total: the range follows from the active size and front porch passed in, so both
    // must be current when it is asked for.
    static void GetActiveMinMax(unsigned short active, unsigned short frontPorch, unsigned short* min,
                                unsigned short* max);
    static void GetSyncMinMax(unsigned short total, unsigned short active, unsigned short frontPorch,
                              unsigned short* min, unsigned short* max);
    static void GetPosMinMax(unsigned short total, unsigned short active, unsigned short sync, int* min, int* max);

    // The scan is needed because fVertFreq counts fields or segments, while a total of 1125 lines
    // belongs to a whole frame. 2200 x 1125 x 60 is 148.5 MHz for a progressive raster; at 60
    // fields a second only 30 frames are sent, which makes 74.25 MHz.
    static float CalcPClkFromHtotVtotVFreq(signed char scan, unsigned short htotal, unsigned short vtotal, float vfreq);
    // Takes MHz and returns whole hertz, so a fraction is lost: 13.5 MHz over 858 pixels is
    // 15734.27 Hz. Comparing the result with an exact rate needs some tolerance.
    static unsigned int CalcHorizontalFreq(unsigned short htotal, float pclk);
    void CalcPixelClk();
    int CheckMinMaxAll();
    // Const, unlike CheckMinMaxAll, so it can report on the clocks but not correct them in the
    // record.
    int CheckClkFrequencies() const;
    int FormatConvertToProgressive();
    int TestFormatClass();

    bool IsInterlaced() const;
    // Separate from IsInterlaced because a segmented frame, 'S', shares one trait with 'I': its
    // vertical frequency is not the frame rate, as a frame is sent in two parts.
    bool IsInterlacedOrPsF() const;
    bool IsSDFormat() const;

    void SetAll() { m_settings.SetAll(); }
    void UnSetAll() { m_settings.UnSetAll(); }
    bool AnythingSet() const { return m_settings.AnythingSet(); }
    int CallIF(VideoFormatSetIF* target) const { return m_settings.CallIF(target); }
    int DiffAndCallIF(VideoFormatSetIF* target, const VideoFormatGetIF* current) const {
        return m_settings.DiffAndCallIF(target, current);
    }
    int ToXML(FrameDataStorage& store, eXMLQueryType query, bool recursive) override {
        return m_settings.ToXML(store, query, recursive);
    }
    void PrintData() const { m_settings.PrintData(); }
    // Works on the record directly, as does SetFormatByName, so the container's range rules are
    // not applied to what is loaded this way.
    int FormatSetAllData(const VideoFormatGetIF* source) { return m_settings.FormatSetAllData(source); }
    int SetFormatByName(const char* name) { return m_settings.SetFormatByName(name); }

private:
    // Only declared here, which is enough for the references and static members below. The
    // definition must be visible wherever the two constants are defined or their contents are
    // used.
    struct Axis;
    static const Axis kHorizontal;
    static const Axis kVertical;

    int SetAxisSync(const Axis& axis, unsigned short value);
    int SetAxisActive(const Axis& axis, unsigned short value);
    int SetAxisTotal(const Axis& axis, unsigned short value);
    int SetAxisPosition(const Axis& axis, int value);
    int AxisPosition(const Axis& axis) const;
    int AxisTotalMinMax(const Axis& axis, unsigned short* min, unsigned short* max) const;
    // Kept as an overload instead of a default argument, so that the form without a clock limit
    // needs no special value meaning "no limit".
    int AxisTotalMinMax(const Axis& axis, unsigned short* min, unsigned short* max, float maxClockMHz) const;
    int AxisActiveMinMax(const Axis& axis, unsigned short* min, unsigned short* max) const;
    int AxisSyncMinMax(const Axis& axis, unsigned short* min, unsigned short* max) const;
    int AxisPosMinMax(const Axis& axis, int* min, int* max) const;
    bool AxisTotalInRange(const Axis& axis) const;
    // Whether a value lies within the range that `range` reads; outside it, the value and the range are reported
    // through `report` and rc takes `code`.
    bool CheckAxisPart(unsigned short value, int (VideoFormatContainer::*range)(unsigned short*, unsigned short*) const,
                       const char* report, int code, int& rc) const;
    bool HorTotalInRange() const { return AxisTotalInRange(kHorizontal); }
    bool VertTotalInRange() const { return AxisTotalInRange(kVertical); }

    // The container's only data member. Position and ranges are derived from it on demand, so
    // there is no second copy to keep in step.
    VideoFormatSettings m_settings;
};

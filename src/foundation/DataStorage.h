#pragma once

#include "foundation/DataLabels.h"
#include "foundation/SysErrors.h"

#include <cstdint>
#include <string>

// Which labels the children of a section may carry, as one bit per label number modulo 64 (labels sharing an
// element name count as the first of them): a clear bit means that no child carries the label, so a reader of many
// fields can pass over the missing ones without asking for each.
class LabelFilter {
public:
    static LabelFilter Any() { return LabelFilter(~std::uint64_t{0}); }
    explicit LabelFilter(std::uint64_t bits) : m_bits(bits) {}

    static std::uint64_t BitOf(int sharedLabel) {
        return std::uint64_t{1} << (static_cast<unsigned>(sharedLabel) % 64);
    }
    // False only when no child carries the label; a number that is no label is left to the read to answer.
    bool MayHave(eDataLabel label) const {
        return !DataLabelValid(label) || (m_bits & BitOf(DataLabelShared(label))) != 0;
    }

private:
    std::uint64_t m_bits;
};

// Typed tree store: a cursor (the current section) moves through numbered sections, values are added under it and
// read back from it, each addressed by its element label. Results are tag_eSysErrors codes unless stated.
class DataStorage {
public:
    virtual ~DataStorage() = default;

    virtual int CreateAndSelectSection(eDataLabel label, unsigned instance, bool allowExisting) = 0;
    virtual int CreateNewSection(const char* name, unsigned instance, bool numbered) = 0;
    virtual int SelectSection(eDataLabel label, unsigned instance) = 0;
    virtual int UnSelectSection(eDataLabel label, unsigned instance) = 0;
    virtual int UnSelectSection(const char* name, unsigned instance) = 0;
    virtual int DeleteCurrentSection() = 0;
    // The labels the current section's children may carry; a store that cannot tell answers LabelFilter::Any().
    virtual LabelFilter ChildLabels() const { return LabelFilter::Any(); }

    virtual int AddUINT8(eDataLabel label, unsigned char value, bool overwrite) = 0;
    virtual int AddINT8(eDataLabel label, signed char value, bool overwrite) = 0;
    virtual int AddUINT16(eDataLabel label, unsigned short value, bool overwrite) = 0;
    virtual int AddINT16(eDataLabel label, short value, bool overwrite) = 0;
    virtual int AddUINT32(eDataLabel label, unsigned int value, bool overwrite) = 0;
    virtual int AddINT32(eDataLabel label, int value, bool overwrite) = 0;
    virtual int AddFloat(eDataLabel label, float value, unsigned char width, unsigned char precision,
                         bool overwrite) = 0;
    virtual int AddDouble(eDataLabel label, double value, bool overwrite) = 0;
    virtual int AddString(eDataLabel label, const char* text, bool overwrite) = 0;
    virtual int AddStringAllowSpaces(eDataLabel label, const char* text, bool overwrite) = 0;
    virtual int AddSectionAndValue(const char* outer, const char* inner) = 0;

    // With clamp, a value outside min..max is reported and replaced by def; a missing value leaves *out alone.
    virtual int GetUINT8(eDataLabel label, unsigned char* out, bool clamp, unsigned char min, unsigned char max,
                         unsigned char def) const = 0;
    virtual int GetINT8(eDataLabel label, signed char* out, bool clamp, signed char min, signed char max,
                        signed char def) const = 0;
    virtual int GetUINT16(eDataLabel label, unsigned short* out, bool clamp, unsigned short min, unsigned short max,
                          unsigned short def) const = 0;
    virtual int GetINT16(eDataLabel label, short* out, bool clamp, short min, short max, short def) const = 0;
    virtual int GetUINT32(eDataLabel label, unsigned int* out, bool clamp, unsigned int min, unsigned int max,
                          unsigned int def) const = 0;
    virtual int GetUINT32HEX(eDataLabel label, unsigned int* out, bool clamp, unsigned int min, unsigned int max,
                             unsigned int def) const = 0;
    virtual int GetINT32(eDataLabel label, int* out, bool clamp, int min, int max, int def) const = 0;
    virtual int GetFloat(eDataLabel label, float* out, bool clamp, float min, float max, float def) const = 0;
    virtual int GetDouble(eDataLabel label, double* out, bool clamp, double min, double max, double def) const = 0;
    // The returned text lives in the document: valid only while the document is unchanged.
    virtual const char* GetString(eDataLabel label, tag_eSysErrors* status) const = 0;
    virtual const char* GetStringAllowSpaces(eDataLabel label, tag_eSysErrors* status) const = 0;

    virtual bool Exist(eDataLabel label) const = 0;
    virtual bool IsCurrentSectionEmpty() const = 0;
    virtual void Print() const = 0;
    virtual int GetXMLString(std::string& out, bool wholeDocument, bool indent) const = 0;
    virtual int LoadFile(const char* path) = 0;
    virtual int SaveFile(const char* path) const = 0;
};

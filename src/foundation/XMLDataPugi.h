#pragma once

#include "foundation/DataStorage.h"

#include <pugixml.hpp>

#include <cstdint>
#include <string>
#include <vector>

// The data store over a pugixml document. Not copyable: the cursor points into the document it owns.
// Look-ups by label go through an index of each section's children by label (built on the section's first look-up,
// dropped on any change to the document), so that reading a section field by field compares numbers, not names.
class XMLDataPugi : public DataStorage {
public:
    // A null text gives an empty document; text that does not parse gives -7993 and an empty document.
    XMLDataPugi(const char* text, tag_eSysErrors* status);
    // Loads and parses the named file; a missing, unreadable or malformed file gives -7993 and an empty document.
    XMLDataPugi(const std::string& path, tag_eSysErrors* status);
    ~XMLDataPugi() override = default;
    XMLDataPugi(const XMLDataPugi&) = delete;
    XMLDataPugi& operator=(const XMLDataPugi&) = delete;

    int CreateAndSelectSection(eDataLabel label, unsigned instance, bool allowExisting) override;
    int CreateNewSection(const char* name, unsigned instance, bool numbered) override;
    int SelectSection(eDataLabel label, unsigned instance) override;
    int UnSelectSection(eDataLabel label, unsigned instance) override;
    int UnSelectSection(const char* name, unsigned instance) override;
    int DeleteCurrentSection() override;
    LabelFilter ChildLabels() const override;

    int AddUINT8(eDataLabel label, unsigned char value, bool overwrite) override;
    int AddINT8(eDataLabel label, signed char value, bool overwrite) override;
    int AddUINT16(eDataLabel label, unsigned short value, bool overwrite) override;
    int AddINT16(eDataLabel label, short value, bool overwrite) override;
    int AddUINT32(eDataLabel label, unsigned int value, bool overwrite) override;
    int AddINT32(eDataLabel label, int value, bool overwrite) override;
    int AddFloat(eDataLabel label, float value, unsigned char width, unsigned char precision, bool overwrite) override;
    int AddDouble(eDataLabel label, double value, bool overwrite) override;
    int AddString(eDataLabel label, const char* text, bool overwrite) override;
    int AddStringAllowSpaces(eDataLabel label, const char* text, bool overwrite) override;
    int AddSectionAndValue(const char* outer, const char* inner) override;

    int GetUINT8(eDataLabel label, unsigned char* out, bool clamp, unsigned char min, unsigned char max,
                 unsigned char def) const override;
    int GetINT8(eDataLabel label, signed char* out, bool clamp, signed char min, signed char max,
                signed char def) const override;
    int GetUINT16(eDataLabel label, unsigned short* out, bool clamp, unsigned short min, unsigned short max,
                  unsigned short def) const override;
    int GetINT16(eDataLabel label, short* out, bool clamp, short min, short max, short def) const override;
    int GetUINT32(eDataLabel label, unsigned int* out, bool clamp, unsigned int min, unsigned int max,
                  unsigned int def) const override;
    int GetUINT32HEX(eDataLabel label, unsigned int* out, bool clamp, unsigned int min, unsigned int max,
                     unsigned int def) const override;
    int GetINT32(eDataLabel label, int* out, bool clamp, int min, int max, int def) const override;
    int GetFloat(eDataLabel label, float* out, bool clamp, float min, float max, float def) const override;
    int GetDouble(eDataLabel label, double* out, bool clamp, double min, double max, double def) const override;
    const char* GetString(eDataLabel label, tag_eSysErrors* status) const override;
    const char* GetStringAllowSpaces(eDataLabel label, tag_eSysErrors* status) const override;

    bool Exist(eDataLabel label) const override;
    bool IsCurrentSectionEmpty() const override;
    void Print() const override;
    int GetXMLString(std::string& out, bool wholeDocument, bool indent) const override;
    int LoadFile(const char* path) override;
    int SaveFile(const char* path) const override;

    // The decimal value of the last element of that name with a value, unclamped and untruncated; -9993 when
    // missing. Lets the message header test its ranges on what the text really says.
    int GetLong(eDataLabel label, long* out) const;

private:
    enum class EmptyElement { Report, Skip, AsSpace };

    static constexpr std::uint32_t kNoEntry = UINT32_MAX;
    // Where an indexed section's children are in the index, and which labels they carry; a section is indexed on its
    // first look-up.
    struct IndexRun {
        bool indexed = false;
        std::uint32_t begin = 0;
        std::uint32_t end = 0;
        std::uint32_t labels = 0;
    };
    // The labels a section's children carry, as a filter of one bit per label number modulo 64 (a record's labels are
    // mostly consecutive numbers, so they fall on different bits): a look-up for a label whose bit is clear answers
    // without reading the children. A second filter marks bits that more than one child falls on; a value whose bit
    // is clear there is carried once, and is looked for first where the last value read ended (a record is mostly
    // read in the order it is written), so it is mostly found at the first look. A third filter does for numbered
    // children what the first does for labels, by label and number together: the model asks for every number a
    // section may have, and most are not there.
    struct RunLabels {
        std::uint64_t present = 0;
        std::uint64_t repeated = 0;
        std::uint64_t numbered = 0;
        std::uint32_t next = 0;
    };
    static std::uint64_t FilterBit(int label) { return LabelFilter::BitOf(label); }
    // Consecutive numbers of one label fall on consecutive bits, and labels next to each other apart.
    static std::uint64_t NumberedBit(int label, int instance) {
        return FilterBit(static_cast<int>((static_cast<unsigned>(label) * 7u + static_cast<unsigned>(instance)) % 64u));
    }

    // A child of an indexed section, in document order: its node, and its own children's run once that is indexed,
    // so that coming back to the section finds its index at once. Its label and number are in the key beside it.
    struct IndexedChild {
        pugi::xml_node node;
        IndexRun run;
    };
    // A section on the path of the cursor, with the label and number it was selected or made under, the entry that
    // led to it (none for a section made here) and its run; the document itself has no label.
    struct PathStep {
        pugi::xml_node node;
        int label = -1;
        int instance = 0;
        std::uint32_t entry = kNoEntry;
        IndexRun run;
    };

    // A child's label (the first of those sharing its name) and instance number, when it has one, in one word, so
    // that a section's children are scanned as a dense row of numbers.
    static std::uint64_t KeyOf(int label, bool numbered, int instance) {
        return (static_cast<std::uint64_t>(label) << 33) | (std::uint64_t{numbered} << 32) |
               static_cast<std::uint32_t>(instance);
    }
    static int LabelOfKey(std::uint64_t key) { return static_cast<int>(key >> 33); }

    // The cursor: the last section on the path, or the document.
    pugi::xml_node Current() const { return m_path.empty() ? pugi::xml_node(m_document) : m_path.back().node; }
    // The run of the cursor's section (indexed now if not yet).
    const IndexRun& CurrentRun() const {
        const IndexRun& run = m_path.empty() ? m_rootRun : m_path.back().run;
        if (run.indexed)
            return run;
        IndexCurrent();
        return m_path.empty() ? m_rootRun : m_path.back().run;
    }
    // False only when no child of the run carries the label.
    bool RunMayHave(const IndexRun& run, int label) const {
        return label >= 0 && (m_runLabels[run.labels].present & FilterBit(label)) != 0;
    }
    // The first entry of the run with the label, or the run's end.
    std::uint32_t FirstEntry(const IndexRun& run, int label) const {
        std::uint32_t at = run.begin;
        while (at < run.end && LabelOfKey(m_keys[at]) != label)
            ++at;
        return at;
    }
    // Indexes the children of the cursor's section and keeps their run on the path and on the entry that led there.
    void IndexCurrent() const;
    // The first child of the cursor's section with the label's name; null when none.
    pugi::xml_node FirstChild(int label) const;
    // Every change to the document goes through here first: the index no longer holds.
    void DropIndex();
    // Whether the cursor is the section of that (shared) label and number, as the path says.
    bool CursorIs(int label, unsigned instance) const {
        return !m_path.empty() && m_path.back().label == label &&
               m_path.back().instance == static_cast<int>(instance);
    }
    // The cursor moves down into a section (through an index entry, or none) or back up; the path follows.
    void Enter(pugi::xml_node section, int label, unsigned instance, std::uint32_t entry);
    void Leave();

    const char* FindValue(eDataLabel label, EmptyElement empty) const;
    // The value of one found element, or what stands for an empty one (null when it is left out, after the last
    // value found so far).
    const char* ValueAt(std::uint32_t entry, eDataLabel label, EmptyElement empty, const char* found) const;
    int StoreValue(eDataLabel label, const char* text, bool overwrite);
    template <typename T>
    int GetDecimal(const char* operation, int base, eDataLabel label, T* out, bool clamp, T min, T max, T def) const;
    template <typename T>
    int GetReal(const char* operation, eDataLabel label, T* out, bool clamp, T min, T max, T def) const;

    pugi::xml_document m_document;
    // The sections from the document down to the cursor (none: the cursor is on the document). Their runs are
    // filled in by look-ups, hence mutable.
    mutable std::vector<PathStep> m_path;
    mutable IndexRun m_rootRun;
    // Children of every indexed section back to back, each section's children one run; their keys beside them, and
    // each run's label set.
    mutable std::vector<IndexedChild> m_indexed;
    mutable std::vector<std::uint64_t> m_keys;
    mutable std::vector<RunLabels> m_runLabels;
};

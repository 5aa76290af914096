#pragma once

#include "foundation/DataStorage.h"

#include <pugixml.hpp>

#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>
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

    // A child of an indexed section whose name is a label's, in document order: the label (the first of those
    // sharing the name) and its instance number, when it has one.
    struct IndexedChild {
        std::int16_t label = -1;
        bool numbered = false;
        int instance = 0;
        pugi::xml_node node;
    };
    struct IndexSpan {
        std::uint32_t begin = 0;
        std::uint32_t end = 0;
    };
    // Where an indexed section's children are; a slot belongs to the index only in the generation that filled it.
    struct IndexedSection {
        const void* section = nullptr;
        std::uint32_t generation = 0;
        IndexSpan span;
    };
    // A section on the path of the cursor, with the label and number it was selected or made under; the document
    // itself has no label.
    struct PathStep {
        pugi::xml_node node;
        const void* section = nullptr;
        int label = -1;
        int instance = 0;
    };

    // The indexed children of the cursor's section, in document order (indexed now if not yet).
    std::span<const IndexedChild> CurrentChildren() const {
        if (m_currentKey != m_lastIndexed)
            IndexCurrent();
        return std::span<const IndexedChild>(m_indexed).subspan(m_lastSpan.begin, m_lastSpan.end - m_lastSpan.begin);
    }
    // Finds the run of the cursor's section, indexing the section first if it is not yet.
    void IndexCurrent() const;
    // The first child of the cursor's section with the label's name; null when none.
    pugi::xml_node FirstChild(int label) const;
    // Every change to the document goes through here first: the index no longer holds.
    void DropIndex();
    // Whether the cursor is the section of that (shared) label and number, as the path says.
    bool CursorIs(int label, unsigned instance) const;
    // The cursor moves down into a section or back up; the path follows.
    void Enter(pugi::xml_node section, int label, unsigned instance);
    void Leave();

    const char* FindValue(eDataLabel label, EmptyElement empty) const;
    int StoreValue(eDataLabel label, const char* text, bool overwrite);
    template <typename T>
    int GetDecimal(const char* operation, int base, eDataLabel label, T* out, bool clamp, T min, T max, T def) const;
    template <typename T>
    int GetReal(const char* operation, eDataLabel label, T* out, bool clamp, T min, T max, T def) const;

    pugi::xml_document m_document;
    pugi::xml_node m_current;
    // The cursor's node as the index knows it, and the sections down to it from the document (none: the cursor is on
    // the document).
    const void* m_currentKey = nullptr;
    std::vector<PathStep> m_path;
    // Children of every indexed section back to back; each section's run is found through the slots, by its node.
    mutable std::vector<IndexedChild> m_indexed;
    mutable std::vector<IndexedSection> m_sections;
    mutable std::uint32_t m_sectionCount = 0;
    mutable std::uint32_t m_generation = 1;
    // The section looked up last (most look-ups in a row are in one section) and its run.
    mutable const void* m_lastIndexed = nullptr;
    mutable IndexSpan m_lastSpan;
};

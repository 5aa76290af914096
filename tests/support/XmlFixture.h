#pragma once

#include "foundation/FrameDataStorage.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

// A parsed store, asserting that the text parses.
inline std::unique_ptr<FrameXMLData> ParseStore(const std::string& text) {
    tag_eSysErrors status = SYS_FAILURE;
    auto store = std::make_unique<FrameXMLData>(text.c_str(), &status);
    EXPECT_EQ(status, SYS_OK) << text;
    return store;
}

inline std::unique_ptr<FrameXMLData> EmptyStore() {
    tag_eSysErrors status = SYS_FAILURE;
    return std::make_unique<FrameXMLData>(static_cast<const char*>(nullptr), &status);
}

// The whole document, unindented: one element per line.
inline std::string Text(const FrameDataStorage& store) {
    std::string text;
    store.GetXMLString(text, true, false);
    return text;
}

// Out of argument-dependent lookup, so that a test's own helper of the same name still wins in its file.
namespace xml_fixture {

// A record written alone (the record is anything with the records' ToXML).
template <class Record> std::string Written(Record& record, eXMLQueryType query, bool recursive) {
    auto out = EmptyStore();
    record.ToXML(*out, query, recursive);
    return Text(*out);
}

// The status and then the settings of one entity, written into one document.
template <class Settings, class Status>
std::string Written(Settings& settings, Status& status, eXMLQueryType query, bool recursive) {
    auto out = EmptyStore();
    status.ToXML(*out, query, recursive);
    settings.ToXML(*out, query, recursive);
    return Text(*out);
}

// The opening tag and number of every numbered section of a text, in order.
inline std::vector<std::pair<std::string, std::string>> NumberedTags(const std::string& text) {
    std::vector<std::pair<std::string, std::string>> tags;
    for (size_t at = text.find(" Num=\""); at != std::string::npos; at = text.find(" Num=\"", at + 1)) {
        const size_t open = text.rfind('<', at);
        const size_t number = at + 6;
        tags.emplace_back(text.substr(open + 1, at - open - 1), text.substr(number, text.find('"', number) - number));
    }
    return tags;
}

// The names of the numbered sections of a text, in order ("Aux", "AuxSource").
inline std::vector<std::string> Sections(const std::string& text) {
    std::vector<std::string> names;
    for (const auto& [name, number] : NumberedTags(text))
        names.push_back(name);
    return names;
}

// Name and number run together ("DVECard1", "KyFrm0").
inline std::vector<std::string> NumberedSections(const std::string& text) {
    std::vector<std::string> names;
    for (const auto& [name, number] : NumberedTags(text))
        names.push_back(name + number);
    return names;
}

// "Name Num" of the sections whose name is among `names` ("FME 1", "BG 0").
inline std::vector<std::string> SectionsNamed(const std::string& text, const std::set<std::string>& names) {
    std::vector<std::string> found;
    for (const auto& [name, number] : NumberedTags(text))
        if (names.count(name) != 0)
            found.push_back(name + " " + number);
    return found;
}

} // namespace xml_fixture

using namespace xml_fixture;

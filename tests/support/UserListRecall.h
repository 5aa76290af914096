#pragma once

// A memory recall of the program's user-defined aux lists as the registers make it: the register's lists staged,
// then made current. The register holds the lists as they are now, except that two lists trade their names.
#include "foundation/AuxUserDefined.h"
#include "foundation/XMLDataPugi.h"

#include <gtest/gtest.h>

#include <string>

namespace user_list_recall {

inline void recallSwappingNames(int first, int second) {
    AuxUserDefined* lists = getAuxUserDefined();
    ASSERT_NE(lists, nullptr);
    tag_eSysErrors status = SYS_OK;
    XMLDataPugi saved(static_cast<const char*>(nullptr), &status);
    ASSERT_EQ(lists->SaveData(&saved), SYS_OK);
    std::string text;
    saved.GetXMLString(text, true, false);
    const auto element = [lists](int list) {
        return "<UserDefListName>" + lists->getUserDefName(list).toStdString() + "</UserDefListName>";
    };
    const std::string a = element(first), b = element(second), swap = "<UserDefListName>\x01</UserDefListName>";
    const auto replace = [&text](const std::string& from, const std::string& to) {
        const std::size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    };
    replace(a, swap);
    replace(b, a);
    replace(swap, b);
    XMLDataPugi recorded(text.c_str(), &status);
    ASSERT_EQ(lists->LoadData(&recorded, true), SYS_OK);
    lists->LoadFromPreloaded();
}

} // namespace user_list_recall

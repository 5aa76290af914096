#pragma once

#include "foundation/FrameDataStorage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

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

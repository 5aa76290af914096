#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

std::string ReadTestFixture(const std::string& relativePath) {
    // Given on this file's command line only, so that the other test sources compile alike in every clone.
    const std::filesystem::path path = std::filesystem::path(ZRV_TESTS_SOURCE_DIR) / relativePath;
    std::ifstream file(path);
    EXPECT_TRUE(file.good()) << path;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

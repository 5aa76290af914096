#pragma once

#include <string>

// The text of a fixture file, named relative to the tests' source folder ("model/fixtures/mecard.xml"); a missing
// file fails the calling test and gives the empty text.
std::string ReadTestFixture(const std::string& relativePath);

#pragma once

#include <string>

// Records the program's invocation path once at start-up.
void SetProgramExecPath(const char* argv0);

// The directory part of the invocation path ("" when started by bare name, else ending in "/").
std::string GetProgramExecPath();

// Creates the data directory "ZRVData" beside the program; 0 or -9999.
int CreateDataDirectory();

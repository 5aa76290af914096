#pragma once

#include <string>

// The directory that holds the running executable, ending in "/": the application object's directory when one
// exists, else the target of /proc/self/exe. Never taken from argv[0], which has no directory when the program is
// started by bare name.
std::string ExecutableDirectory();

// Records the directory under which the data directory lives. main records the directory of the path it was started
// by (the running executable's for a bare name); tests record a temporary directory. A missing trailing "/" is added.
void SetProgramExecPath(const std::string& directory);
// An argv[0] is not a directory; refusing it keeps the old call from compiling.
void SetProgramExecPath(const char* argv0) = delete;

// The recorded directory, ending in "/"; ExecutableDirectory() when none was recorded.
std::string GetProgramExecPath();

// Creates the data directory "ZRVData" in GetProgramExecPath(); 0, or -9999 when it cannot be created.
int CreateDataDirectory();

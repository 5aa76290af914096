#pragma once

#include <string_view>

// The figures of the running program (program_bench.cpp): what main needs of them.

// The body of a child run (start-up or idle figure); its exit code.
int benchChildMain(std::string_view mode);
// Shuts down the program the GUI figures started, if they did.
void benchShutdownProgram();

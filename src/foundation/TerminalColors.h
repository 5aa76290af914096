#pragma once

// Terminal escape sequences written around console messages that are to stand out.
inline constexpr char TERM_RED[] = "\033[91m"; // bright red
inline constexpr char TERM_BACK[] = "\033[0m"; // colours reset

#pragma once

class Enum;

// The enumerations the widescreen setup pages and the output-card setup page look up by name, registered once at
// start-up: "WSAlign" (0 "Off", 1 "H", 2 "V", 3 "H+V") and "AnalogType" (the HD-15 signal: 0 "CVBS", 1 "YC",
// 2 "SOGY", 3 "CSYNC", 4 "HVSYNC"). Both live until the program ends.
const Enum& wsAlignEnum();
const Enum& analogTypeEnum();

// The separator between the screen numbers of a widescreen's assigned outputs.
inline constexpr char ksOutputsDelimiter[] = ",";

// Registers the setup pages' shared enumerations (the two above, the Out Setup page's "MixerType" and the output
// colour page's "InColor").
void registerSetupEnumerations();

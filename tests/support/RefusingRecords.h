#pragma once

#include "model/Color.h"
#include "model/FME.h"
#include "model/Key.h"

// Records whose setters refuse, for the tests of how a refusal travels up to a handler's result.

// A keyer that refuses the chroma-key mode: the one keyer failure that reaches a keyer handler's result.
class RefusingKey : public KeySettings {
public:
    int SetChromaKeyMode(Mode) override { return refusal; }
    int refusal = SYS_RANGE;
};

// A full bank whose keyer 1 refuses the chroma-key mode.
class RefusingBank : public FMESettings {
public:
    KeySetIF* GetKeySetIF(int index) override { return index == 1 ? &key : FMESettings::GetKeySetIF(index); }
    RefusingKey key;
};

// A colour that refuses its luma.
class RefusingColor : public ColorSettings {
public:
    int SetY(unsigned short) override { return SYS_RANGE; }
};

#pragma once

#include "model/Tally.h"

// The live tally does nothing: the frame drives its tally outputs, and the tally manager decides what to send.
class Tally : public TallySetIF, public TallyCmdIF, public TallySetStatusIF {
public:
    int Set(unsigned int) override { return 0; }
    int Clear(unsigned int) override { return 0; }
    int SetState(unsigned int) override { return 0; }
};

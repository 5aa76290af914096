#include "live/DUZMask.h"

#include <gtest/gtest.h>

namespace {

// The mask compares nothing: a value equal to the stored one is stored and signalled again, so that a window whose
// edge the frame re-sends still reports it at the end of the message.
TEST(MaskObject, anEqualValueIsStoredAndSignalledAgain) {
    MaskSettings settings;
    DUZMask mask(0, RECT_SEL_PIP, 0, CONNECTOR_BNC, &settings, true);
    InitPostCheckVars();
    mask.SetTop(7.5f);
    mask.StartChunk();
    InitPostCheckVars();
    EXPECT_EQ(mask.SetTop(7.5f), 0);
    EXPECT_TRUE(settings.AnythingSet());
    EXPECT_TRUE(GetPostCheck(eChunkDVE));
}

} // namespace

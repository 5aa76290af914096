/*
 * Checks that a bus element built from source settings takes over the type, bucket, input,
 * pattern, matte and lock values, and becomes an assigned input. The initialiser and the
 * constructor must give the same result.
 */
#include "foundation/CtrlBusElement.h"
#include "model/Src.h"

#include <gtest/gtest.h>

namespace {

TEST(CtrlBusElementFromSrc, takesEverySourceFieldAndAssigns) {
    SrcSettings src;
    src.SetSrcType(SRC_TYPE_MATTE);
    src.SetSrcBucket(12);
    src.SetXPTInput(static_cast<XPTInput>(33));
    src.SetTestPattern(static_cast<eTestPattern>(4));
    src.SetMatteSrc(static_cast<MatteColorSrc>(2));
    src.SetMatteY(111);
    src.SetMatteCb(222);
    src.SetMatteCr(333);
    src.SetLocked(true);

    CtrlBusElement e;
    // Fills in a label, an input and a module type first, so the blank label, input 33 and
    // MODULE_NONE below prove that the old contents were replaced.
    e.InitToXPTInput("CAM 1", static_cast<XPTInput>(5), MODULE_UNIVERSAL_INPUT);
    e.InitToSrcSettings(src);
    for (const CtrlBusElement& made : {e, CtrlBusElement(src)}) {
        EXPECT_STREQ(made.GetLabel(), "    ");
        EXPECT_EQ(made.GetInputType(), BUS_INPUT_ASSIGNED);
        EXPECT_EQ(made.GetSrcType(), SRC_TYPE_MATTE);
        EXPECT_EQ(made.GetSrcBucket(), 12);
        EXPECT_EQ(made.GetXPTInput(), 33);
        EXPECT_EQ(made.GetTestPattern(), 4);
        EXPECT_EQ(made.GetMatteSrc(), 2);
        EXPECT_EQ(made.GetMatteY(), 111);
        EXPECT_EQ(made.GetMatteCb(), 222);
        EXPECT_EQ(made.GetMatteCr(), 333);
        EXPECT_TRUE(made.GetLocked());
        EXPECT_EQ(made.GetModuleType(), MODULE_NONE);
    }
}

} // namespace

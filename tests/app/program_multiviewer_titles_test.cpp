// The multiviewer's title colours in the running program against the fake frame: a window whose source goes to
// program takes the colour of the program lamp, in a settings document on the command link.
#include "ProgramPageSession.h"

#include "link/ControllerGlobals.h"
#include "model/ColorBuckets.h"
#include "panel/CtrlMain.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ProgramMultiviewerTitles, aWindowWhoseSourceGoesToProgramTakesTheProgramLampsColour) {
    ProgramPageSession session;
    ASSERT_TRUE(session.start());
    session.frame().ClearReceived();
    // Window 3 shows crosspoint input 3 (the fake frame's full state); M/E 1 takes it to program on button 3.
    ASSERT_EQ(session.frame().PushStatus("<Frame Num=\"0\"><CmdType>4</CmdType><MECard Num=\"0\"><FME Num=\"0\">"
                                         "<BG Num=\"0\"><PGMBtn>3</PGMBtn><PGMSrc Num=\"0\"><XPTInput>3</XPTInput>"
                                         "<SrcType>0</SrcType></PGMSrc></BG></FME></MECard></Frame>"),
              1);
    const auto document = session.waitForCommand([](const std::string& d) {
        return d.find("<MVPIP Num=\"3\">") != std::string::npos && d.find("<UMDClr") != std::string::npos;
    });
    ASSERT_TRUE(document.has_value()) << "no title colour reached the frame";
    EXPECT_EQ(FakeFrame::CommandType(*document), XML_TYPE_SETTINGS);
    eColorType colour{};
    ASSERT_GE(TranslateLEDValueToColorBucket(GetCtrlMainMgr()->GetME_ProgramBusActiveBtnValue(0), &colour), 0);
    EXPECT_NE(document->find("<UMDClr Num=\"0\">\n<Type>" + std::to_string(colour) + "</Type>"), std::string::npos)
        << *document;
}

} // namespace

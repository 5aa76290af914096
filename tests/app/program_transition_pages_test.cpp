// The running program against the fake frame, driven at the transition and colour-background pages: a curve press
// and a colour-background knob reach the frame as documents on the command link, and a curve the frame reports
// reaches the transition page.
#include "ProgramPageSession.h"

#include "gui/controls/HorizontalToolBar.h"
#include "gui/controls/KnobsToolBar.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/color/ColorBackgroundScreen.h"
#include "gui/menus/transition/TransitionScreen.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int kTransitionPgmRow = 2;

bool transitionHas(const std::string& document, const char* part) {
    return document.find(part) != std::string::npos;
}

// The PGM stage is the half M/E's program mixer: its S-curve goes to the half M/E of the M/E card.
TEST(ProgramTransitionPages, thePgmSCurveReachesTheFrameAsTheHalfMEsCurve) {
    ProgramPageSession session;
    ASSERT_TRUE(session.start());
    auto* page = dynamic_cast<TransitionScreen*>(session.showPage("Transition Menu"));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(session.press(page->curveToolBar(kTransitionPgmRow)->buttons().at(1)));
    const auto document =
        session.waitForCommand([](const std::string& d) { return transitionHas(d, "<TransCurve>"); });
    ASSERT_TRUE(document.has_value()) << "no curve reached the frame";
    EXPECT_EQ(FakeFrame::CommandType(*document), 2) << *document;
    EXPECT_TRUE(transitionHas(*document, "<HME Num=\"0\">")) << *document;
    EXPECT_TRUE(transitionHas(*document, "<TransCurve>1</TransCurve>")) << *document;
}

TEST(ProgramTransitionPages, aCurveTheFrameReportsIsCheckedOnThePage) {
    ProgramPageSession session;
    ASSERT_TRUE(session.start());
    auto* page = dynamic_cast<TransitionScreen*>(session.showPage("Transition Menu"));
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(session.frame().PushStatus("<Frame Num=\"0\"><CmdType>4</CmdType><MECard Num=\"0\"><HME Num=\"0\">"
                                         "<ME Num=\"0\"><TransCurve>3</TransCurve></ME></HME></MECard></Frame>"),
              1);
    EXPECT_TRUE(ProcessEventsUntil(
        [&] { return page->curveToolBar(kTransitionPgmRow)->getActiveButton() == 3; }, 10000));
}

// Hue 240 at saturation 100 and lightness 15 is a dark blue: its levels go to colour bucket 0.
TEST(ProgramTransitionPages, aColourBackgroundKnobReachesTheFrameAsBucketLevels) {
    ProgramPageSession session;
    ASSERT_TRUE(session.start());
    auto* page = dynamic_cast<ColorBackgroundScreen*>(session.showPage("Color Background Menu"));
    ASSERT_NE(page, nullptr);
    page->SendColorToFrame(120, 100, 15);
    session.frame().ClearReceived();
    page->knobsToolbar()->knobButton(0)->sendValue(QVariant(240));
    const auto document = session.waitForCommand([](const std::string& d) { return transitionHas(d, "<ClrBkts"); });
    ASSERT_TRUE(document.has_value()) << "no colour reached the frame";
    EXPECT_TRUE(transitionHas(*document, "<Color Num=\"0\">\n<Y>5310</Y>\n<Cb>41370</Cb>\n<Cr>31979</Cr>"))
        << *document;
}

} // namespace

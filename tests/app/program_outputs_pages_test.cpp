// The running program against the fake frame, driven at the outputs family's pages: the M/E output type chosen on
// the Out Setup page reaches the frame as a command document, and the cards the frame reports fill the page's table.
#include "ProgramPageSession.h"

#include "gui/controls/CustomQTable.h"
#include "gui/controls/HorizontalToolBar.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/outputs/SystemAuxSetupScreen.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int kOutputsTypeButton = 5;

TEST(ProgramOutputsPages, theOutSetupPageListsTheFramesOutputsAndSetsTheMEOutputType) {
    ProgramPageSession session;
    ASSERT_TRUE(session.start());
    auto* page = dynamic_cast<SystemAuxSetupScreen*>(session.showPage("System Menu > Out Setup"));
    ASSERT_NE(page, nullptr);
    // The frame's M/E card lists its six outputs first.
    ASSERT_TRUE(ProcessEventsUntil([&] { return page->listedOutputs() >= 6; }, 10000));
    EXPECT_EQ(page->outputTable()->item(0, SystemAuxSetupScreen::ColSlot)->text(), "8");
    EXPECT_EQ(page->outputTable()->item(5, SystemAuxSetupScreen::ColOut)->text(), "6");

    session.frame().ClearReceived();
    TouchButton* type = page->hToolBar()->buttons().at(kOutputsTypeButton);
    emit type->valueChanged(QVariant(QStringList(EnumValue(QStringLiteral("MixerType"), 3))));
    const auto document =
        session.waitForCommand([](const std::string& d) { return d.find("<AuxMixerType>") != std::string::npos; });
    ASSERT_TRUE(document.has_value()) << "no mixer type reached the frame";
    EXPECT_NE(document->find("<MECard Num=\"0\">"), std::string::npos) << *document;
    EXPECT_NE(document->find("<AuxMixerType>3</AuxMixerType>"), std::string::npos) << *document;
}

} // namespace

// The running program against the fake frame, driven at the wipe page: an edge type accepted in the page's table
// reaches the frame as a document on the command link, and a pattern the frame reports is checked on the page.
#include "ProgramPageSession.h"

#include "gui/controls/CustomQTable.h"
#include "gui/controls/HorizontalToolBar.h"
#include "gui/controls/PopUpTypeSelect.h"
#include "gui/kit/ToolBox.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/wipe/WipesScreen.h"

#include <gtest/gtest.h>

#include <QTableWidget>

#include <string>

namespace {

constexpr int kProgramWipeEdgeTool = 3;

bool wipeDocumentHas(const std::string& document, const char* part) {
    return document.find(part) != std::string::npos;
}

TEST(ProgramWipePages, edgeOffReachesTheFrameAndAReportedPatternIsChecked) {
    ProgramPageSession session;
    ASSERT_TRUE(session.start());
    auto* page = dynamic_cast<WipesScreen*>(session.showPage("Wipe Menu"));
    ASSERT_NE(page, nullptr);

    ASSERT_TRUE(session.press(page->hToolBar()->buttons().at(kProgramWipeEdgeTool)));
    PopUpTypeSelect* table = page->edgeTypeSelect();
    ASSERT_TRUE(table->isVisible());
    table->table()->setCurrentCell(0, 0);
    ASSERT_TRUE(PageRig::click(table->button(VirtualTableKeypad::ApplyButton)));
    const auto document =
        session.waitForCommand([](const std::string& d) { return wipeDocumentHas(d, "<WipeEdgeType>"); });
    ASSERT_TRUE(document.has_value()) << "no edge type reached the frame";
    EXPECT_TRUE(wipeDocumentHas(*document, "<FME Num=\"0\">")) << *document;
    EXPECT_TRUE(wipeDocumentHas(*document, "<WipeEdgeType>5</WipeEdgeType>")) << *document;

    ASSERT_EQ(session.frame().PushStatus("<Frame Num=\"0\"><CmdType>4</CmdType><MECard Num=\"0\"><FME Num=\"0\">"
                                         "<ME Num=\"0\"><WipeType>12</WipeType></ME></FME></MECard></Frame>"),
              1);
    EXPECT_TRUE(ProcessEventsUntil([&] { return page->patternBox()->getActiveButton() == 12; }, 10000));
}

} // namespace

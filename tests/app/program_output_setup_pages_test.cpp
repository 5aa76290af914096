// The running program against the fake frame, driven at the reference and output setup page: the frame's output
// format reaches the status table, and a reference input chosen on the page reaches the frame as a command document.
#include "ProgramPageSession.h"

#include "foundation/Enum.h"
#include "gui/controls/CustomQTable.h"
#include "gui/controls/HorizontalToolBar.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/outputs/SystemOutputSetupScreen.h"

#include <gtest/gtest.h>

#include <QTableWidgetItem>

#include <string>

namespace {

constexpr int kOutSetupProgramRefInput = 0;

TEST(ProgramOutputSetupPages, showsTheFramesFormatAndSendsTheReferenceInput) {
    ProgramPageSession session;
    ASSERT_TRUE(session.start());
    auto* page = dynamic_cast<SystemOutputSetupScreen*>(session.showPage("System Menu > Output Setup"));
    ASSERT_NE(page, nullptr);
    const auto formatShown = [&] {
        const QString text = page->statusTable()->item(0, 1)->text();
        return !text.isEmpty() && text != QStringLiteral("-");
    };
    ASSERT_TRUE(ProcessEventsUntil(formatShown, 10000)) << "the frame's output format never reached the page";

    session.frame().ClearReceived();
    TouchButton* refInput = page->hToolBar()->buttons().at(kOutSetupProgramRefInput);
    emit refInput->valueChanged(QVariant(QStringList(EnumValue(QStringLiteral("RefInput"), 0))));
    const auto document =
        session.waitForCommand([](const std::string& d) { return d.find("<VidRef") != std::string::npos; });
    ASSERT_TRUE(document.has_value()) << "no reference input reached the frame";
    EXPECT_NE(document->find("<Mode>0</Mode>"), std::string::npos) << *document;
}

} // namespace

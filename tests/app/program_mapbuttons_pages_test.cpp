// The running program driven at the map-buttons page: a custom button mapped on the page reaches the custom maps,
// whose answer comes back to the page, and a bus renamed there is the custom maps' name at once.
#include "ProgramPageSession.h"

#include "gui/controls/CustomQTable.h"
#include "gui/controls/HorizontalToolBar.h"
#include "gui/controls/VirtualKeyboard.h"
#include "gui/controls/VirtualTableSelectKeypad.h"
#include "gui/kit/ToolBox.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/mapbuttons/SystemMapButtonScreen.h"
#include "panel/CustomTranslator.h"

#include <gtest/gtest.h>

namespace {

constexpr int kMapButtonsProgramMapSystem = 3, kMapButtonsProgramUnmapAll = 8;

TEST(ProgramMapButtonsPages, aMappedCustomButtonComesBackFromTheCustomMaps) {
    ProgramPageSession session;
    ASSERT_TRUE(session.start());
    auto* page = dynamic_cast<SystemMapButtonScreen*>(session.showPage("System Menu > Map Buttons"));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(session.press(page->findChild<ToolBox*>()->buttons().value(SystemMapButtonScreen::CUSTOMS)));
    emit page->busListKeypad()->acceptButtonClicked(QVariant(4));
    // Bus 4 has twenty buttons in the running program's custom maps.
    EXPECT_EQ(page->table(SystemMapButtonScreen::CUSTOMS)->isRowHidden(9), false);

    ASSERT_TRUE(session.press(page->hButtonBar()->buttons().at(kMapButtonsProgramUnmapAll)));
    CustomQTable* table = page->table(SystemMapButtonScreen::CUSTOMS);
    ASSERT_TRUE(ProcessEventsUntil([&] { return table->item(0, 2)->text().isEmpty(); }, 10000));

    ASSERT_TRUE(session.press(page->hButtonBar()->buttons().at(kMapButtonsProgramMapSystem)));
    ASSERT_TRUE(page->systemPopup()->isVisible());
    emit page->systemPopup()->acceptButtonClicked(QVariant(1), QVariant(1));
    EXPECT_TRUE(ProcessEventsUntil([&] { return table->item(0, 2)->text() == QLatin1String("System"); }, 10000))
        << "the mapping did not come back";
    EXPECT_TRUE(GetCustomTranslator()->isAssigned(4, 0));
}

TEST(ProgramMapButtonsPages, aBusNamedOnThePageIsTheCustomMapsName) {
    ProgramPageSession session;
    ASSERT_TRUE(session.start());
    auto* page = dynamic_cast<SystemMapButtonScreen*>(session.showPage("System Menu > Map Buttons"));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(session.press(page->findChild<ToolBox*>()->buttons().value(SystemMapButtonScreen::CUSTOMS)));
    emit page->busListKeypad()->acceptButtonClicked(QVariant(3));
    const std::string before = GetCustomTranslator()->getCustomMapName(3);
    emit VirtualKeyboard::instance()->valueReady(QStringLiteral("SystemMapButtonScreenNameList"),
                                                 QStringLiteral("STAGE"));
    EXPECT_EQ(GetCustomTranslator()->getCustomMapName(3), "STAGE");
    EXPECT_EQ(page->hToolBar()->buttons().at(0)->value().toStringList(),
              QStringList(EnumValue(QStringLiteral("CustomBus"), 3)));
    Enum* buses = EnumValue(QStringLiteral("CustomBus"), 3).type();
    EXPECT_EQ(buses->abbreviation(3), QStringLiteral("STAGE"));
    EXPECT_EQ(buses->memberNames().value(3), QStringLiteral("Custom1"));
    // The custom maps outlive the session; later cases see the name they had.
    GetCustomTranslator()->setCustomMapName(3, before);
    buses->replaceTextAndAbbreviation(3, before.c_str(), before.c_str());
}

} // namespace

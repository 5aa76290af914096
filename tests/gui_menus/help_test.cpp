// The Help menu: its shortcut table, the Tech Support button and the support text other pages show.

#include "gui/controls/CustomQTable.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/MenuPages.h"
#include "gui/menus/help/HelpScreen.h"
#include "gui/shell/MainMenuPages.h"
#include "gui/shell/messages/MessageWindow.h"

#include "support/PageRig.h"

#include <QLabel>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

// The replacement factory and the rig must agree on this position. Every other position falls
// through to the normal factory, so the remaining menus are the usual ones.
constexpr int kHelpMenuPosition = 11;

// This configuration never builds the Help page; the rig builds it where the usual layout has it.
MenuScreen* helpMenuPages(int position, bool olderLayout, QWidget* parent) {
    // Only this position is answered here. The new page is given its parent, and through it its
    // owner, so nothing in the test deletes it.
    if (position == kHelpMenuPosition)
        return new HelpScreen(parent);
    return createMainMenuPage(position, olderLayout, parent);
}

struct HelpPage {
    // The factory has to be passed when the rig is constructed, since the rig builds the pages
    // from it. If the title led to another class, page would be null, which the tests assert.
    HelpPage() : rig(helpMenuPages) { page = dynamic_cast<HelpScreen*>(rig.showPage(QStringLiteral("Help Menu"))); }
    PageRig rig;
    HelpScreen* page = nullptr;
};

TEST(HelpMenu, showsTheEightShownShortcutsInOrder) {
    HelpPage t;
    ASSERT_NE(t.page, nullptr);
    EXPECT_EQ(t.rig.prompt(),
              "Get help on system shortcuts, the use of buttons, and techical support information");
    EXPECT_EQ(t.page->objectName(), "HelpMenuScreen");
    EXPECT_EQ(t.page->getMenuButtonText(), "Help");
    CustomQTable* table = t.page->shortcutTable();
    // Twelve rows exist but eight are expected to show, so four are hidden. The count is asserted
    // first because the loop below reads two items from every visible row.
    ASSERT_EQ(table->rowCount(), 12);
    QStringList shown;
    for (int row = 0; row < table->rowCount(); ++row)
        if (!table->isRowHidden(row))
            shown << table->item(row, 0)->text() + " | " + table->item(row, 1)->text();
    EXPECT_EQ(shown, (QStringList{
                         "Freeze an input | FRZ (on Custom), then press any source button",
                         "Un-freeze an input | UNFRZ (on Custom), then press frozen source button",
                         "Display the Memory Menu | STORE or RECALL",
                         "Display the Wipe Menu | Any WIPE button",
                         "Enable phantom Key Bus and display Key Menu | DSK",
                         "Display the Key Menu | Any KEY 1 or KEY 2 button",
                         "Display the Transition Menu | Any MIX button",
                         "Display the Aux Assign Source Menu | ASSIGN",
                     }));
    EXPECT_EQ(table->horizontalHeaderItem(0)->text(), "To:");
    EXPECT_EQ(table->horizontalHeaderItem(1)->text(), "Press and hold");
    EXPECT_EQ(t.page->tableTitle()->text(), "Control Panel Shortcuts");
    EXPECT_EQ(table->geometry(), QRect(16, 40, 690, 248));
    EXPECT_EQ(t.page->tableTitle()->geometry(), QRect(16, 16, 690, 24));
    // Position 5, the Tech Support button, is the single one shown and enabled. On a failure the
    // button texts are printed, which tells which other button appeared.
    EXPECT_EQ(t.rig.toolBarStates(), "-----E----") << t.rig.toolBarTexts().join('|').toStdString();
}

TEST(HelpMenu, techSupportShowsTheSupportTextEveryPress) {
    HelpPage t;
    ASSERT_NE(t.page, nullptr);
    EXPECT_EQ(t.rig.toolBarButton(5)->text(), "Tech\nSupport");
    auto* popup = qobject_cast<MessageWindow*>(DUZUtilities::GetGlobalPopup());
    ASSERT_NE(popup, nullptr);
    // The pop-up is not closed between the presses, so the second pass checks that pressing again
    // with the message already open leaves the same title and text in place.
    for (int press = 0; press < 2; ++press) {
        ASSERT_TRUE(t.rig.pressToolBar(5));
        EXPECT_TRUE(popup->isVisible()) << press;
        EXPECT_EQ(popup->titleLabel()->text(), "Technical Support");
        EXPECT_EQ(popup->firstMessageLabel()->text(), HelpScreen::getSupportText()) << press;
    }
    EXPECT_TRUE(t.rig.takeSent().empty()) << "the page sends nothing";
}

TEST(HelpMenu, supportTextRendersThreeContactLines) {
    const QString html = HelpScreen::getSupportText();
    EXPECT_TRUE(html.startsWith("<html><body align = left ><p width = 100% height = 100%><b><ul type = disc >"));
    EXPECT_TRUE(html.endsWith("</ul></b></p></body></html>"));
    EXPECT_EQ(html, HelpScreen::getSupportText()) << "the same text every call";
    QTextDocument document;
    // The markup is rendered to plain text, where each list entry becomes a line of its own. This
    // checks what a reader sees and not just the tags around it.
    document.setHtml(html);
    // Blank lines from the surrounding markup are dropped, leaving the contact lines to count.
    const QStringList lines = document.toPlainText().split('\n', Qt::SkipEmptyParts);
    // The size is asserted before the lines are taken by index, as reading past the end of the
    // list would stop the whole test program.
    ASSERT_EQ(lines.size(), 3) << document.toPlainText().toStdString();
    EXPECT_TRUE(lines.at(0).contains("24/7 CustomerService: "));
    EXPECT_TRUE(lines.at(1).contains("Email:"));
    EXPECT_TRUE(lines.at(2).contains("Website:"));
}

} // namespace

// Questions of the pages on the global message window: one taken down without an answer (the frame link lost, the
// frame initialising) must not act on the answer to a later, unrelated message.
#include "foundation/Enum.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/memory/MemoryScreen.h"
#include "gui/menus/setup/SystemMESetupScreen.h"
#include "gui/shell/messages/MessageWindow.h"

#include "support/PageRig.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

MessageWindow* globalMessage() {
    return qobject_cast<MessageWindow*>(DUZUtilities::GetGlobalPopup());
}

struct Asker {
    const char* what;
    // Shows the page and puts its question up.
    std::function<bool(PageRig&)> ask;
};

struct TakeDown {
    const char* what;
    std::function<void(PageRig&)> run;
};

TEST(MessageAnswers, aQuestionTakenDownUnansweredIgnoresTheNextMessagesAnswer) {
    const Asker askers[] = {
        {"Factory Reset",
         [](PageRig& rig) {
             return rig.showPage(QStringLiteral("System Menu")) != nullptr && rig.pressToolBar(7) &&
                    rig.pressToolBar(0);
         }},
        {"Memory Delete Register",
         [](PageRig& rig) {
             for (tag_sMemoryInfo& record : MemoryScreen::sMemInfo)
                 record = tag_sMemoryInfo{};
             if (rig.showPage(QStringLiteral("Memory Menu")) == nullptr)
                 return false;
             rig.report(QStringLiteral("All"), QStringLiteral("MEM_Info"), QStringLiteral("7,1,0,0,Opening"));
             rig.report(QStringLiteral("Num"), QStringLiteral("MEM_Action"), QStringLiteral("7"));
             return rig.pressToolBar(8) && rig.pressToolBar(7);
         }},
        {"Stills ERASE All",
         [](PageRig& rig) {
             return rig.showPage(QStringLiteral("Stills Menu")) != nullptr && rig.pressToolBar(0) &&
                    rig.pressToolBar(9);
         }},
        {"Other Setup's M/E order",
         [](PageRig& rig) {
             if (rig.showPage(QStringLiteral("System Menu > Other Setup")) == nullptr)
                 return false;
             TouchButton* order = rig.toolBarButton(SystemMESetupScreen::kMEOrder);
             if (order == nullptr)
                 return false;
             emit order->valueChanged(QVariant(EnumValue(QStringLiteral("MEOrder"), 1)));
             return true;
         }},
    };
    const TakeDown takeDowns[] = {
        {"frame link blip",
         [](PageRig& rig) {
             rig.setFrameLink(false);
             rig.setFrameLink(true);
         }},
        {"frame initialising",
         [](PageRig& rig) {
             rig.report(QString(), QStringLiteral("FrameStatus"), QStringLiteral("0"));
             rig.report(QString(), QStringLiteral("FrameStatus"), QStringLiteral("1"));
         }},
    };
    for (const Asker& asker : askers) {
        for (const TakeDown& takeDown : takeDowns) {
            SCOPED_TRACE(std::string(asker.what) + " after " + takeDown.what);
            PageRig rig;
            ASSERT_TRUE(asker.ask(rig));
            ASSERT_TRUE(globalMessage()->isVisible());
            takeDown.run(rig);
            ASSERT_FALSE(globalMessage()->isVisible());
            rig.takeSent();

            // Another message's Yes, then another note's Close: neither is the page's answer.
            DUZUtilities::ShowGlobalMessage(QStringLiteral("Other?"), QStringLiteral("Other"), eSeverityCautionYesNo,
                                            true);
            ASSERT_TRUE(PageRig::answerGlobalMessage("Yes"));
            DUZUtilities::ShowGlobalMessage(QStringLiteral("Other"), QStringLiteral("Other"), eSeverityNote, true);
            ASSERT_TRUE(PageRig::answerGlobalMessage("Close"));
            EXPECT_TRUE(rig.takeSent().empty());
        }
    }
}

} // namespace

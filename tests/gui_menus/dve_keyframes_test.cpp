// The DVE menu's key frames on the page rig: the Effect Setup buttons and what they send, the key-frame buttons and
// effect buttons following the number of key frames, deleting key frame 1, the run buttons, switching the edited
// key frame and the key-frame header values loaded with a channel.
#include "foundation/Property.h"
#include "gui/controls/CRectangle.h"
#include "gui/kit/Colors.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/ToolBox.h"
#include "gui/kit/TouchButton.h"

#include "gui_menus/DveRig.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <functional>
#include <string>
#include <vector>

namespace {

const char kDveKfDevice1[] = "6 9 1 1";
const char kDveKfDevice2[] = "6 9 1 2";

SentTriple dveKfComm(int on) {
    return sent("", "COMM", on != 0 ? "1" : "0");
}

// The page on channel 1 with `total` key frames, key frame `edited` edited, in the Effect Setup sub-menu.
DVEScreen* dveKfOpen(DveRig& rig, int total, int edited = 1) {
    DVEScreen* page = rig.show();
    rig.report(dveRigDevice(9, 1), QStringLiteral("DVEE_ChangeKeyframeTotal"), QString::number(total));
    PageRig::click(page->mainSubMenuToolBox()->buttons().at(DVEScreen::SubMenuEffectSetup));
    // A second key frame reported is edited at once; the key-frame buttons choose from there.
    PageRig::click(page->keyFrameToolBox()->buttons().at(edited - 1));
    rig.takeSent();
    return page;
}

TEST(DVEKeyFrames, effectButtonsSendTheirCommands) {
    const struct {
        const char* name;
        int total;
        int edited;
        int tag;
        std::vector<SentTriple> expected;
    } cases[] = {
        {"new effect on two key frames",
         2,
         1,
         0,
         {dveKfComm(1), sent(kDveKfDevice1, "DVEE_ChangeKeyframeTotal", 1), dveKfComm(0), dveKfComm(1),
          sent(kDveKfDevice1, "DVEE_ClearKeyframe", 1), dveKfComm(0), dveKfComm(1),
          sent(kDveKfDevice2, "DVEE_ClearKeyframe", 2), dveKfComm(0)}},
        {"new effect on one key frame",
         1,
         1,
         0,
         {dveKfComm(1), sent(kDveKfDevice1, "DVEE_ClearKeyframe", 1), dveKfComm(0)}},
        {"clear the edited key frame 2",
         2,
         2,
         1,
         {dveKfComm(1), sent(kDveKfDevice2, "DVEE_ClearKeyframe", 2), dveKfComm(0)}},
        {"add a key frame", 1, 1, 2, {dveKfComm(1), sent(kDveKfDevice2, "DVEE_ChangeKeyframeTotal", 2), dveKfComm(0)}},
        {"add with two key frames: disabled", 2, 1, 2, {}},
        {"delete key frame 1",
         2,
         1,
         3,
         {dveKfComm(1), sent(kDveKfDevice1, "DVEE_ChangeKeyframeTotal", 1), dveKfComm(0), dveKfComm(1),
          sent(kDveKfDevice2, "DVEE_ClearKeyframe", 2), dveKfComm(0)}},
        {"delete with one key frame: disabled", 1, 1, 3, {}},
    };
    for (const auto& c : cases) {
        DveRig rig;
        DVEScreen* page = dveKfOpen(rig, c.total, c.edited);
        ASSERT_EQ(page->keyFrame(), c.edited) << c.name;
        PageRig::click(page->effectFunctionBox()->buttons().at(c.tag));
        EXPECT_EQ(rig.takeSent(), c.expected) << c.name;
    }
}

// The effect buttons latch one at a time, so the lit one shows the command given last.
TEST(DVEKeyFrames, theLastEffectButtonPressedIsLit) {
    DveRig rig;
    DVEScreen* page = dveKfOpen(rig, 1);
    const QList<TouchButton*> buttons = page->effectFunctionBox()->buttons();
    EXPECT_EQ(PageRig::buttonStates(buttons), "EEEd-");
    ASSERT_TRUE(PageRig::click(buttons.at(1)));
    EXPECT_EQ(PageRig::buttonStates(buttons), "ECEd-");
    ASSERT_TRUE(PageRig::click(buttons.at(0)));
    EXPECT_EQ(PageRig::buttonStates(buttons), "CEEd-");
}

// While the channel follows a transition its effect cannot be changed.
TEST(DVEKeyFrames, effectButtonsSendNothingWhileTheEffectRuns) {
    DveRig rig;
    DVEScreen* page = dveKfOpen(rig, 2);
    rig.report(dveRigDevice(9, 1), QStringLiteral("DVEE_TBar_IgnoreME"), QStringLiteral("1 0"));
    rig.report(dveRigDevice(9, 1), QStringLiteral("DVEE_Arm"), QStringLiteral("1"));
    rig.takeSent();
    for (int tag = 0; tag < 4; ++tag)
        PageRig::click(page->effectFunctionBox()->buttons().at(tag));
    EXPECT_TRUE(rig.takeSent().empty());
}

TEST(DVEKeyFrames, buttonsFollowTheNumberOfKeyFrames) {
    // Key-frame buttons "1", "2"; effect buttons New, Clear, Add, Delete and the hidden fifth.
    const struct {
        std::vector<int> totals;
        std::string keyFrameButtons;
        std::string effectButtons;
        int keyFrame;
    } cases[] = {
        {{1}, "Cd", "EEEd-", 1},
        {{2}, "EC", "EEdE-", 2}, // an added key frame is edited at once
        {{1, 2, 1}, "Cd", "EEEd-", 1},
        {{2, 0}, "Ed", "EEdE-", 2}, // no key frames: only "2" is disabled, the effect buttons stay
    };
    for (const auto& c : cases) {
        DveRig rig;
        DVEScreen* page = rig.show();
        PageRig::click(page->mainSubMenuToolBox()->buttons().at(DVEScreen::SubMenuEffectSetup));
        for (int total : c.totals)
            rig.report(dveRigDevice(9, 1), QStringLiteral("DVEE_ChangeKeyframeTotal"), QString::number(total));
        EXPECT_EQ(PageRig::buttonStates(page->keyFrameToolBox()->buttons()), c.keyFrameButtons) << c.totals.size();
        EXPECT_EQ(PageRig::buttonStates(page->effectFunctionBox()->buttons()), c.effectButtons) << c.totals.size();
        EXPECT_EQ(page->keyFrame(), c.keyFrame) << c.totals.size();
    }
}

// Deleting key frame 1 makes key frame 2 the first one: the cache takes it over only once the frame has taken the
// smaller total, with a window of its own; the shot-box name moves with it.
TEST(DVEKeyFrames, deletingKeyFrame1MovesKeyFrame2OnceTheFrameConfirms) {
    DveRig rig;
    DVEScreen* page = dveKfOpen(rig, 2);
    rig.report(kDveKfDevice2, QStringLiteral("DVEW_Window"), dveRigWindowText(100, 50, 480, 270));
    rig.report(kDveKfDevice2, QStringLiteral("DVEB_BorderMode"), QStringLiteral("3"));
    rig.report(kDveKfDevice2, QStringLiteral("DVEB_BorderWidth"), QStringLiteral("7"));
    page->shotBoxName(1)->setText(QStringLiteral("Wide"));
    page->shotBoxName(2)->setText(QStringLiteral("Close"));
    DVEKeyFrameInfo& first = DveRig::keyFrame(9, 1, 1);
    DVEKeyFrameInfo& second = DveRig::keyFrame(9, 1, 2);

    PageRig::click(page->effectFunctionBox()->buttons().at(3));
    EXPECT_EQ(page->keyFrameDeletePending(), 1);
    EXPECT_EQ(first.iBorderMode, 0) << "nothing moves before the frame answers";
    EXPECT_EQ(page->shotBoxName(1)->text(), "Wide");

    rig.report(dveRigDevice(9, 1), QStringLiteral("DVEE_ChangeKeyframeTotal"), QStringLiteral("1"));
    EXPECT_EQ(page->keyFrameDeletePending(), 0);
    EXPECT_EQ(first.iBorderMode, 3);
    EXPECT_FLOAT_EQ(first.fBorderWidth, second.fBorderWidth);
    CRectangle owin;
    ASSERT_GE(first.window.getOWinCenterBased(&owin), 0);
    CRectangle secondOwin;
    ASSERT_GE(second.window.getOWinCenterBased(&secondOwin), 0);
    EXPECT_EQ(owin.getHSize(), secondOwin.getHSize());
    EXPECT_EQ(page->knobProperty(DVEScreen::PL_Border, 1, DVEScreen::BP_BorderMode)->value().toInt(), 3);
    EXPECT_EQ(page->shotBoxName(1)->text(), "Close");
    EXPECT_EQ(page->shotBoxName(2)->text(), "");

    // The copy is a window of its own: a later change of key frame 2 leaves key frame 1 alone.
    rig.report(kDveKfDevice2, QStringLiteral("DVEW_Window"), dveRigWindowText(0, 0, 1920, 1080));
    ASSERT_GE(first.window.getOWinCenterBased(&owin), 0);
    EXPECT_EQ(owin.getHSize(), secondOwin.getHSize());
}

// The frame's answer to a deletion of key frame 1 reaches the page also while it is hidden: key frame 2 moves into key
// frame 1 in the cache, on the knobs and in the shot-box names, whether the page is shown again before or after.
TEST(DVEKeyFrames, aDeletionConfirmedWhileThePageIsAwayMovesKeyFrame2) {
    const struct {
        const char* name;
        bool shownBeforeTheAnswer;
    } cases[] = {{"answered while hidden", false}, {"answered once shown again", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DveRig rig;
        DVEScreen* page = dveKfOpen(rig, 2);
        rig.report(kDveKfDevice2, QStringLiteral("DVEB_BorderMode"), QStringLiteral("3"));
        page->shotBoxName(1)->setText(QStringLiteral("Wide"));
        page->shotBoxName(2)->setText(QStringLiteral("Close"));
        PageRig::click(page->effectFunctionBox()->buttons().at(3)); // "Delete\nKF"
        rig.showPage(QStringLiteral("Memory Menu"));
        if (c.shownBeforeTheAnswer)
            rig.show();
        rig.report(dveRigDevice(9, 1), QStringLiteral("DVEE_ChangeKeyframeTotal"), QStringLiteral("1"));
        rig.show();
        EXPECT_EQ(page->keyFrameDeletePending(), 0);
        EXPECT_EQ(DveRig::keyFrame(9, 1, 1).iBorderMode, 3);
        EXPECT_EQ(page->knobProperty(DVEScreen::PL_Border, 1, DVEScreen::BP_BorderMode)->value().toInt(), 3);
        EXPECT_EQ(page->shotBoxName(1)->text(), "Close");
        EXPECT_EQ(page->shotBoxName(2)->text(), "");
        EXPECT_EQ(page->keyFrame(), 1);
    }
}

// The frame's answer to a deletion of key frame 1 moves key frame 2 into key frame 1 of the channel it was asked on,
// also while the page shows another channel, whatever effect command goes out there meanwhile (each channel awaits
// its own deletion): shown again, that channel edits and steps key frame 2's values as key frame 1.
TEST(DVEKeyFrames, aDeletionConfirmedWhileAnotherChannelIsShownMovesKeyFrame2) {
    const struct {
        const char* name;
        int pressedOnChannel2; // effect button tag; -1 none
    } cases[] = {{"nothing pressed there", -1}, {"Clear KF pressed there", 1}, {"Delete KF pressed there", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DveRig rig;
        DVEScreen* page = dveKfOpen(rig, 2);
        DveRig::channel(9, 2).keyFrameTotal = 2;
        DveRig::keyFrame(9, 2, 2).iBorderMode = 4;
        rig.report(kDveKfDevice2, QStringLiteral("DVEB_BorderMode"), QStringLiteral("3"));
        PageRig::click(page->effectFunctionBox()->buttons().at(3)); // "Delete\nKF"
        rig.show({QStringLiteral("Channel2")});
        if (c.pressedOnChannel2 >= 0) {
            rig.takeSent();
            ASSERT_TRUE(PageRig::click(page->effectFunctionBox()->buttons().at(c.pressedOnChannel2)));
            ASSERT_FALSE(rig.takeSent().empty());
        }
        rig.report(dveRigDevice(9, 1), QStringLiteral("DVEE_ChangeKeyframeTotal"), QStringLiteral("1"));
        EXPECT_EQ(DveRig::keyFrame(9, 1, 1).iBorderMode, 3);
        if (c.pressedOnChannel2 == 3) {
            // Channel 2's own deletion is still awaited, and its answer moves channel 2's key frame 2.
            EXPECT_EQ(page->keyFrameDeletePending(), 1);
            rig.show({QStringLiteral("Channel1")});
            rig.report(dveRigDevice(9, 2), QStringLiteral("DVEE_ChangeKeyframeTotal"), QStringLiteral("1"));
            EXPECT_EQ(DveRig::keyFrame(9, 2, 1).iBorderMode, 4);
        } else {
            EXPECT_EQ(page->keyFrameDeletePending(), 0);
            EXPECT_EQ(DveRig::keyFrame(9, 2, 1).iBorderMode, 0);
        }
        rig.show({QStringLiteral("Channel1")});
        EXPECT_EQ(page->keyFrameDeletePending(), 0);
        EXPECT_EQ(DveRig::keyFrame(9, 1, 1).iBorderMode, 3);
        EXPECT_EQ(page->keyFrame(), 1);
        EXPECT_EQ(page->knobProperty(DVEScreen::PL_Border, 1, DVEScreen::BP_BorderMode)->value().toInt(), 3);
    }
}

// A deletion overtaken by another effect command, confirmed on another channel, or sent as the frame link drops or
// the frame initialises, moves nothing: a smaller total reported later (a recall) keeps key frame 1's own values.
TEST(DVEKeyFrames, anUnconfirmedDeletionMovesNothing) {
    const struct {
        const char* name;
        std::function<void(DveRig&, DVEScreen*)> meanwhile; // after "Delete\nKF"
        const char* channel;                               // where the smaller total is reported
    } cases[] = {
        {"overtaken by Clear",
         [](DveRig&, DVEScreen* page) { PageRig::click(page->effectFunctionBox()->buttons().at(1)); }, "6 9 1 1"},
        {"another channel on screen", [](DveRig& rig, DVEScreen*) { rig.show({QStringLiteral("Channel2")}); },
         "6 9 2 1"},
        {"the link drops and comes back with two key frames",
         [](DveRig& rig, DVEScreen*) {
             rig.setFrameLink(false);
             rig.setFrameLink(true);
             rig.setCardReady(9, true);
             rig.show();
             rig.report(dveRigDevice(9, 1), QStringLiteral("DVEE_ChangeKeyframeTotal"), QStringLiteral("2"));
         },
         "6 9 1 1"},
        {"the card stops and runs again with two key frames",
         [](DveRig& rig, DVEScreen*) {
             rig.report(QString(), QStringLiteral("ST_DVECard"), QStringLiteral("0 3 0 2"));
             rig.report(QString(), QStringLiteral("ST_DVECard"), QStringLiteral("0 2 0 2"));
             rig.show();
             rig.report(dveRigDevice(9, 1), QStringLiteral("DVEE_ChangeKeyframeTotal"), QStringLiteral("2"));
         },
         "6 9 1 1"},
        {"the frame initialises and reports two key frames again",
         [](DveRig& rig, DVEScreen*) {
             rig.report(QString(), QStringLiteral("FrameStatus"), QStringLiteral("0"));
             rig.report(QString(), QStringLiteral("FrameStatus"), QStringLiteral("1"));
             rig.report(dveRigDevice(9, 1), QStringLiteral("DVEE_ChangeKeyframeTotal"), QStringLiteral("2"));
         },
         "6 9 1 1"},
    };
    for (const auto& c : cases) {
        DveRig rig;
        DVEScreen* page = dveKfOpen(rig, 2);
        DveRig::channel(9, 2).keyFrameTotal = 2;
        DveRig::keyFrame(9, 2, 2).iBorderMode = 4;
        rig.report(kDveKfDevice2, QStringLiteral("DVEB_BorderMode"), QStringLiteral("3"));
        PageRig::click(page->effectFunctionBox()->buttons().at(3));
        c.meanwhile(rig, page);
        rig.report(QString::fromLatin1(c.channel), QStringLiteral("DVEE_ChangeKeyframeTotal"), QStringLiteral("1"));
        EXPECT_EQ(DveRig::keyFrame(9, 1, 1).iBorderMode, 0) << c.name;
        EXPECT_EQ(DveRig::keyFrame(9, 2, 1).iBorderMode, 0) << c.name;
    }
}

// A deletion sent while the frame initialises, or while the link is down, is never taken: the frame's ready or the
// link's return ends its wait, so neither the totals reported then nor a later smaller total (a recall) moves key
// frame 2 into key frame 1.
TEST(DVEKeyFrames, aDeletionTheFrameNeverTookEndsAtReadyOrTheLinksReturn) {
    const struct {
        const char* name;
        std::function<void(DveRig&)> before; // before "Delete\nKF"
        std::function<void(DveRig&)> after;  // after it
    } cases[] = {
        {"sent while the frame initialises",
         [](DveRig& rig) { rig.report(QString(), QStringLiteral("FrameStatus"), QStringLiteral("0")); },
         [](DveRig& rig) { rig.report(QString(), QStringLiteral("FrameStatus"), QStringLiteral("1")); }},
        {"sent while the link is down", [](DveRig& rig) { rig.setFrameLink(false); },
         [](DveRig& rig) { rig.setFrameLink(true); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DveRig rig;
        DVEScreen* page = dveKfOpen(rig, 2);
        rig.report(kDveKfDevice2, QStringLiteral("DVEB_BorderMode"), QStringLiteral("3"));
        c.before(rig);
        PageRig::click(page->effectFunctionBox()->buttons().at(3)); // "Delete\nKF"
        c.after(rig);
        EXPECT_EQ(page->keyFrameDeletePending(), 0);
        rig.report(dveRigDevice(9, 1), QStringLiteral("DVEE_ChangeKeyframeTotal"), QStringLiteral("2"));
        rig.report(dveRigDevice(9, 1), QStringLiteral("DVEE_ChangeKeyframeTotal"), QStringLiteral("1"));
        EXPECT_EQ(DveRig::keyFrame(9, 1, 1).iBorderMode, 0);
    }
}

// The link dropping while the frame initialises ends the initialising: a frame that comes back still initialising
// tells the pages so again, and its ready after that.
TEST(DVEKeyFrames, aFrameBackStillInitialisingSaysSoAgain) {
    DveRig rig;
    QSignalSpy told(&rig.window(), &TouchScreenWindow::signalFrameInitialising);
    rig.report(QString(), QStringLiteral("FrameStatus"), QStringLiteral("0"));
    rig.setFrameLink(false);
    rig.setFrameLink(true);
    rig.report(QString(), QStringLiteral("FrameStatus"), QStringLiteral("0"));
    rig.report(QString(), QStringLiteral("FrameStatus"), QStringLiteral("1"));
    QList<bool> values;
    for (const QList<QVariant>& signal : told)
        values.append(signal.value(0).toBool());
    EXPECT_EQ(values, (QList<bool>{true, true, false}));
}

// Delete KF goes to every linked channel, each deleting its own selected key frame, and the frame answers each:
// every linked channel's record follows its own answer, so a later linked step moves each channel from the key
// frame it keeps.
TEST(DVEKeyFrames, aDeletionOnLinkedChannelsMovesEachChannelsKeyFrame) {
    const struct {
        const char* what;
        int channel2Edits;   // channel 2's selected key frame
        int channel2Kf1;     // its key frame 1's shadow edge width once both answers are in
        double channel2Step; // what a shadow edge-width step on channel 1 then sends to channel 2
    } cases[] = {
        {"both channels on key frame 1", 1, 70, 69.0},
        {"channel 2 on key frame 2: its key frame 2 goes", 2, 10, 9.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DveRig rig;
        DVEScreen* page = dveKfOpen(rig, 2);
        rig.report(dveRigDevice(9, 2), QStringLiteral("DVEE_ChangeKeyframeTotal"), QStringLiteral("2"));
        DveRig::channel(9, 2).selectedKeyFrame = static_cast<unsigned char>(c.channel2Edits);
        rig.report(QString(), QStringLiteral("DVEL_LinkInfo"), QStringLiteral("3")); // channels 1 and 2
        rig.report(dveRigDevice(9, 1, 1), QStringLiteral("DVEB_ShadowEdgeWidth"), QStringLiteral("20"));
        rig.report(dveRigDevice(9, 1, 2), QStringLiteral("DVEB_ShadowEdgeWidth"), QStringLiteral("50"));
        rig.report(dveRigDevice(9, 2, 1), QStringLiteral("DVEB_ShadowEdgeWidth"), QStringLiteral("10"));
        rig.report(dveRigDevice(9, 2, 2), QStringLiteral("DVEB_ShadowEdgeWidth"), QStringLiteral("70"));
        rig.takeSent();

        ASSERT_TRUE(PageRig::click(page->effectFunctionBox()->buttons().at(3))); // "Delete\nKF"
        const QStringList route = dveRigRoute(rig.takeSent());
        ASSERT_TRUE(route.contains(QStringLiteral("6 9 2 %1|DVEE_ChangeKeyframeTotal").arg(c.channel2Edits)));
        rig.report(dveRigDevice(9, 2), QStringLiteral("DVEE_ChangeKeyframeTotal"), QStringLiteral("1"));
        rig.report(dveRigDevice(9, 1), QStringLiteral("DVEE_ChangeKeyframeTotal"), QStringLiteral("1"));
        EXPECT_EQ(DveRig::keyFrame(9, 1, 1).uShadowEdgeWidth, 50);
        EXPECT_EQ(DveRig::keyFrame(9, 2, 1).uShadowEdgeWidth, c.channel2Kf1);

        DveRig::channel(9, 2).selectedKeyFrame = 1;
        DveRig::keyFrame(9, 1, 1).iShadowMode = 1;
        DveRig::keyFrame(9, 2, 1).iShadowMode = 1;
        dveRigSetKnobPage(page, DVEScreen::DVEKnobsShadow);
        rig.takeSent();
        int edgeKnob = -1;
        for (int knob = 0; knob < 4; ++knob) {
            if (rig.knobButton(knob)->isVisible() && rig.knobButton(knob)->text().contains(QStringLiteral("Edge")))
                edgeKnob = knob;
        }
        ASSERT_GE(edgeKnob, 0) << rig.knobTexts().join(QStringLiteral(" | ")).toStdString();
        rig.turnKnob(edgeKnob, -1);
        std::vector<SentTriple> linked;
        for (const SentTriple& t : rig.takeSent()) {
            if (t.device == QLatin1String("6 9 2 1"))
                linked.push_back(t);
        }
        EXPECT_EQ(linked, (std::vector<SentTriple>{sent("6 9 2 1", "DVEB_ShadowEdgeWidth", c.channel2Step)}));
    }
}

TEST(DVEKeyFrames, deletingKeyFrame2OnlyDropsIt) {
    DveRig rig;
    DVEScreen* page = dveKfOpen(rig, 2, 2);
    rig.report(kDveKfDevice2, QStringLiteral("DVEB_BorderMode"), QStringLiteral("3"));
    page->shotBoxName(1)->setText(QStringLiteral("Wide"));
    page->shotBoxName(2)->setText(QStringLiteral("Close"));

    PageRig::click(page->effectFunctionBox()->buttons().at(3));
    EXPECT_EQ(rig.takeSent(), (std::vector<SentTriple>{dveKfComm(1),
                                                        sent(kDveKfDevice2, "DVEE_ChangeKeyframeTotal", 1),
                                                        dveKfComm(0), dveKfComm(1),
                                                        sent(kDveKfDevice2, "DVEE_ClearKeyframe", 2), dveKfComm(0)}));
    rig.report(dveRigDevice(9, 1), QStringLiteral("DVEE_ChangeKeyframeTotal"), QStringLiteral("1"));
    EXPECT_EQ(DveRig::keyFrame(9, 1, 1).iBorderMode, 0);
    EXPECT_EQ(page->shotBoxName(1)->text(), "Wide");
    EXPECT_EQ(page->shotBoxName(2)->text(), "");
    EXPECT_EQ(page->keyFrame(), 1);

    // The next second key frame is edited as soon as it exists.
    rig.report(dveRigDevice(9, 1), QStringLiteral("DVEE_ChangeKeyframeTotal"), QStringLiteral("2"));
    EXPECT_EQ(page->keyFrame(), 2);
}

// A deletion on one channel leaves another channel's key frame alone: channel 2 opens on its own selected key
// frame, and its knobs send there.
TEST(DVEKeyFrames, aDeletionOnOneChannelLeavesAnotherChannelsKeyFrame) {
    DveRig rig;
    DVEScreen* page = dveKfOpen(rig, 2);
    rig.report(dveRigDevice(9, 2), QStringLiteral("DVEE_ChangeKeyframeTotal"), QStringLiteral("2"));
    ASSERT_EQ(DveRig::channel(9, 2).keyFrameTotal, 2);
    ASSERT_EQ(DveRig::channel(9, 2).selectedKeyFrame, 1);

    PageRig::click(page->effectFunctionBox()->buttons().at(3)); // "Delete\nKF"
    rig.report(kDveKfDevice1, QStringLiteral("DVEE_ChangeKeyframeTotal"), QStringLiteral("1"));
    rig.showPage(QStringLiteral("Keyer Menu"));
    rig.show({QStringLiteral("Channel2")});
    rig.takeSent();

    EXPECT_EQ(page->keyFrame(), 1);
    EXPECT_EQ(DveRig::channel(9, 2).selectedKeyFrame, 1);
    EXPECT_EQ(PageRig::buttonStates(page->keyFrameToolBox()->buttons()), "CE");
    ASSERT_EQ(page->knobsBarBinding(), DVEScreen::DVEKnobsSizePosition);
    rig.turnKnob(0, 1);
    EXPECT_EQ(dveRigRoute(rig.takeSent()), QStringList({"|COMM", "6 9 2 1|DVEW_Window", "|COMM"}));
}

TEST(DVEKeyFrames, runButtonsAreArmedTowardTheOtherKeyFrame) {
    const struct {
        int total;
        int active;
        bool back; // the left button, toward key frame 1
        bool forward;
    } cases[] = {
        {1, 1, false, false},
        {2, 1, false, true},
        {2, 2, true, false},
    };
    for (const auto& c : cases) {
        DveRig rig;
        dveKfOpen(rig, c.total);
        rig.report(dveRigDevice(9, 1), QStringLiteral("DVEE_SetKeyframe"), QString::number(c.active));
        rig.takeSent();
        const bool armed[] = {c.back, c.forward};
        for (int i = 0; i < 2; ++i) {
            TouchButton* run = rig.toolBarButton(DVEScreen::TB_RunToKeyFrame1 + i);
            ASSERT_NE(run, nullptr);
            EXPECT_EQ(run->value().toInt(), armed[i] ? 1 : 0) << c.total << c.active << i;
            EXPECT_EQ(run->textColor(), armed[i] ? Colors::white : Colors::gray) << c.total << c.active << i;
            EXPECT_EQ(run->borderStyle(), armed[i] ? TouchButton::Raised3D : TouchButton::None);
            rig.pressToolBar(DVEScreen::TB_RunToKeyFrame1 + i);
            const std::vector<SentTriple> expected =
                armed[i] ? std::vector<SentTriple>{dveKfComm(1), sent(kDveKfDevice1, "DVEE_ATRN", i == 0 ? "1" : "2"), dveKfComm(0)}
                         : std::vector<SentTriple>{};
            EXPECT_EQ(rig.takeSent(), expected) << c.total << c.active << i;
        }
    }
}

// Each key frame keeps its own properties: switching shows the other's without asking the frame; pressing the key
// frame already edited does nothing at all.
TEST(DVEKeyFrames, keyFrameButtonsSwitchTheEditedKeyFrame) {
    DveRig rig;
    DVEScreen* page = dveKfOpen(rig, 2);
    rig.report(kDveKfDevice2, QStringLiteral("DVEB_BorderMode"), QStringLiteral("2"));
    rig.takeSent();

    PageRig::click(page->keyFrameToolBox()->buttons().at(1));
    EXPECT_EQ(page->keyFrame(), 2);
    EXPECT_EQ(DveRig::channel(9, 1).selectedKeyFrame, 2);
    EXPECT_EQ(EnumValue(page->borderToolBox()->buttons().at(0)->value().toStringList()).value(), 2);
    EXPECT_EQ(page->subMenu(), DVEScreen::SubMenuEffectSetup);
    EXPECT_TRUE(rig.takeSent().empty());

    page->shotBoxName(2)->setText(QStringLiteral("kept"));
    PageRig::click(page->keyFrameToolBox()->buttons().at(1));
    EXPECT_EQ(page->keyFrame(), 2);
    EXPECT_TRUE(rig.takeSent().empty());

    PageRig::click(page->keyFrameToolBox()->buttons().at(0));
    EXPECT_EQ(page->keyFrame(), 1);
    EXPECT_EQ(DveRig::channel(9, 1).selectedKeyFrame, 1);
}

// A channel brings its key frames' header values: the channel's own settings on key frame 1 only.
TEST(DVEKeyFrames, channelChangeLoadsTheKeyFrameHeaders) {
    DveRig rig;
    DVEScreen* page = rig.show();
    CardDVEChannelInfo& record = DveRig::channel(9, 2);
    record.keyFrameTotal = 2;
    record.sharpness = -4;
    record.flicker = 7;
    record.iMotionThreshold = 9;
    record.keyFrames[0].uStrobeRate = 12;
    record.keyFrames[1].uStrobeRate = 30;
    record.keyFrames[1].bFreezeMode = true;
    record.keyFrames[1].iStrobeMode = 1;
    record.keyFrames[1].fOpacity = 40.0f;

    rig.show({QStringLiteral("Channel2")});
    const struct {
        DVEScreen::PropertyList list;
        int keyFrame;
        int position;
        QVariant expected;
    } cases[] = {
        {DVEScreen::PL_AdvExtra, 1, DVEScreen::AE_ExtraSharpness, -4},
        {DVEScreen::PL_AdvExtra, 1, DVEScreen::AE_ExtraFlicker, 7},
        {DVEScreen::PL_AdvExtra, 1, DVEScreen::AE_ExtraMotionThreshold, 9},
        {DVEScreen::PL_AdvExtra, 2, DVEScreen::AE_ExtraSharpness, 0}, // key frame 2 keeps its default
        {DVEScreen::PL_AdvExtra, 2, DVEScreen::AE_ExtraFlicker, 12},
        {DVEScreen::PL_AdvExtra, 1, DVEScreen::AE_ExtraStrobeRate, 12},
        {DVEScreen::PL_AdvExtra, 2, DVEScreen::AE_ExtraStrobeRate, 30},
        {DVEScreen::PL_AdvExtra, 2, DVEScreen::AE_ExtraFreeze, QVariant(EnumValue(DVEScreen::m_eOnOffEnum, 1))},
        {DVEScreen::PL_AdvExtra, 1, DVEScreen::AE_ExtraFreeze, QVariant(EnumValue(DVEScreen::m_eOnOffEnum, 0))},
        {DVEScreen::PL_AdvExtra, 2, DVEScreen::AE_ExtraStrobe, QVariant(EnumValue(DVEScreen::m_eOnOffEnum, 1))},
        {DVEScreen::PL_Shadow, 2, DVEScreen::SHP_OverallOpacity, QVariant(40.0f)},
    };
    for (const auto& c : cases) {
        const Property* property = page->knobProperty(c.list, c.keyFrame, c.position);
        ASSERT_NE(property, nullptr);
        EXPECT_EQ(property->value(), c.expected) << c.list << " " << c.keyFrame << " " << c.position;
    }
}

} // namespace

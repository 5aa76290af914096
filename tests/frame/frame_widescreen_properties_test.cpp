/*
 * Checks what the frame is sent when a widescreen property is set, and what is reported back to
 * the GUI. A test describes the GUI's widescreens in data, marks output channels with a sharpness,
 * calls SetValue and reads the documents the fake frame received, either whole or as one short
 * line each. Screen n stands for channel n % 2 of card n / 2, so screen 3 appears as "1/1".
 * Documents are compared in order, so the sequence of channel settings, mixer types and final
 * assignment counts as much as their content.
 */
#include "foundation/CtrlBusElement.h"
#include "foundation/DataDirFixture.h"
#include "foundation/SBCDataInterface.h"
#include "foundation/WidescreenSettingsInfo.h"
#include "frame/Frame.h"
#include "frame/FrameSettings.h"
#include "live/BusTranslator.h"
#include "support/FakeGuiData.h"
#include "support/FrameCommandRig.h"
#include "support/MessageCapture.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {
using namespace frame_command_rig;

class WidescreenProperties : public FrameCommandRig {
protected:
    void SetUp() override {
        FrameCommandRig::SetUp();
        // A format reset is followed by a query. Answered with the fake's full state, which reports the frame coming
        // up, it would start a whole-frame query inside the reply; an empty report leaves the frame as it is.
        fake->SetFullState(FakeFrame::kAcknowledgement);
        ConnectFrame();
        // Connecting may itself report changes; dropping them lets a test compare the whole list
        // with its own echoes.
        gui.changes.clear();
    }

    // Clearing first means the result holds only what the work caused. The same helper runs both
    // the property under test and the direct command it is compared with.
    std::vector<std::string> Received(const std::function<void()>& work) {
        fake->ClearReceived();
        work();
        return CommandDocs();
    }

    // Marks an output card channel with a sharpness of its own, so that its settings can be told where they go.
    static void Mark(int card, int channel, short sharpness) {
        GetFrameSettings()
            ->GetUOCardSettings(static_cast<unsigned char>(card))
            ->GetUOChannelSettings(static_cast<unsigned char>(channel))
            ->SetSharpness(sharpness);
    }

    // What the frame receives while the work runs, one line per document: a channel's whole settings ("channel
    // card/channel sharp N"), its format reset and the query after it, its aux mixer type, a widescreen's reset or
    // assignment.
    std::vector<std::string> Summary(const std::function<void()>& work) {
        std::vector<std::string> lines;
        for (const std::string& doc : Received(work))
            lines.push_back(Summarise(doc));
        return lines;
    }
    // The first match of a pattern in the document, or no match.
    static QRegularExpressionMatch Find(const std::string& doc, const char* pattern) {
        return QRegularExpression(QString::fromLatin1(pattern)).match(QString::fromStdString(doc));
    }
    // The first pattern that matches wins, so the order matters: a widescreen's reset also holds a
    // Reset element and would otherwise be read as a format reset further down. A document that
    // fits no pattern is returned whole, so an unexpected one fails the comparison and shows its
    // text.
    static std::string Summarise(const std::string& doc) {
        QRegularExpressionMatch m = Find(doc, "<Widescreen Num=\"(\\d)\">\n<Reset />");
        if (m.hasMatch())
            return "ws reset " + m.captured(1).toStdString();
        // Exactly six screen elements must follow the opening tag; an assignment with fewer is not
        // summarised.
        m = Find(doc, "<Widescreen Num=\"(\\d)\">\n((<Screen\\d>\\d</Screen\\d>\n){6})");
        if (m.hasMatch()) {
            std::string screens;
            // One digit per screen, in document order, so screens 2 and 3 in use give "001100".
            static const QRegularExpression screen(QStringLiteral("<Screen\\d>(\\d)</Screen\\d>"));
            for (auto it = screen.globalMatch(QString::fromStdString(doc)); it.hasNext();)
                screens += it.next().captured(1).toStdString();
            return "ws assign " + m.captured(1).toStdString() + " " + screens;
        }
        std::string channel = "?";
        // A query has two more lines between the card and the channel. They form the optional
        // second group, which is why the channel number is the third.
        m = Find(doc, "<UOCard Num=\"(\\d)\">\n(<Query>.*\n<Recursive>.*\n)?<UOChannel Num=\"(\\d)\">");
        if (m.hasMatch())
            channel = m.captured(1).toStdString() + "/" + m.captured(3).toStdString();
        if (doc.find("<CmdType>3</CmdType>") != std::string::npos)
            return "query " + channel;
        if (doc.find("<Reset />") != std::string::npos)
            return "format reset " + channel;
        m = Find(doc, "<Sharp>(-?\\d+)</Sharp>");
        if (m.hasMatch())
            return "channel " + channel + " sharp " + m.captured(1).toStdString();
        if (doc.find("<AuxMixerType>1</AuxMixerType>") != std::string::npos)
            return "mixer " + channel;
        return doc;
    }

    // Stands in for the GUI's own records. Add gives a widescreen its number, its type and the
    // screens it already holds.
    FakeGuiData data;
    // Collects the changes the frame reports, which is how an echo is noticed.
    RecordingGui gui;
};

TEST_F(WidescreenProperties, settingsGoToTheFrameAndAreNotEchoed) {
    struct Case {
        // An empty function in the last field means that the property must send nothing.
        const char* device;
        const char* property;
        QVariant value;
        std::function<void(FrameComm&)> expected;
    };
    // Overlaps and positions are sent as 16-bit values and wrap: 70000 - 65536 gives 4464, and
    // 40000 - 65536 gives -25536. Text is accepted for a number, as "0.5" shows.
    const Case cases[] = {
        {"0", "WS_H_GAMMA", 1.8, [](FrameComm& c) { c.SetWSGamma(DL_HGamma, 0, 1.8); }},
        {"1", "WS_V_GAMMA", QString("0.5"), [](FrameComm& c) { c.SetWSGamma(DL_VGamma, 1, 0.5); }},
        {"2", "WS_TYPE", 3, [](FrameComm& c) { c.SetWSType(2, WIDESCREEN_1X2); }},
        {"2", "WS_TYPE", 0, [](FrameComm& c) { c.SetWSType(2, WIDESCREEN_NONE); }},
        {"1", "WS_H_OVERLAP", -20, [](FrameComm& c) { c.SetWSOverlap(DL_HOverlap, 1, -20); }},
        {"1", "WS_V_OVERLAP", 70000, [](FrameComm& c) { c.SetWSOverlap(DL_VOverlap, 1, 4464); }},
        {"0", "WS_FEATHER", 1, [](FrameComm& c) { c.SetWSFeatherMode(0, MODE_ON); }},
        {"0", "WS_SOURCE_H_POS", -100, [](FrameComm& c) { c.SetWSSourcePos(DL_SrcHPos, 0, -100); }},
        {"2", "WS_SOURCE_V_POS", 40000, [](FrameComm& c) { c.SetWSSourcePos(DL_SrcVPos, 2, -25536); }},
        {"0", "WS_Blend", 1, {}},
    };
    for (const Case& c : cases) {
        const auto got = Received([&] { frame->SetValue(c.device, c.property, c.value); });
        std::vector<std::string> want;
        // The expected documents come from issuing the direct command to the same fake, so the
        // test does not repeat the XML.
        if (c.expected)
            want = Received([&] { c.expected(command); });
        EXPECT_EQ(got, want) << c.property << " " << c.device;
        // Two empty lists would compare equal; this makes sure a case that expects a command
        // really produced one.
        EXPECT_EQ(got.empty(), !c.expected) << c.property;
    }
    EXPECT_TRUE(gui.changes.empty());
}

TEST_F(WidescreenProperties, aNewWidescreensChannelsStartFromDefaultsAndJoinAsMixers) {
    // The widescreen holds no screens yet, so there is no channel whose settings could be copied
    // and both new ones start from defaults.
    data.Add(1, WIDESCREEN_2X1, {});
    // Marks other than 0 make the defaults visible: both channels must go out with sharpness 0
    // instead of 3 and 4.
    Mark(1, 0, 3);
    Mark(1, 1, 4);
    // The value lists 3 before 2, yet the channels are handled in ascending order. Each gets its
    // settings, format reset and query before the next begins, and the mixers and the assignment
    // follow once all are prepared.
    EXPECT_EQ(
        Summary([&] { frame->SetValue("1", "WS_ASSIGN_OUTPUTS", QString("3,2")); }),
        (std::vector<std::string>{"channel 1/0 sharp 0", "format reset 1/0", "query 1/0", "channel 1/1 sharp 0",
                                  "format reset 1/1", "query 1/1", "mixer 1/0", "mixer 1/1", "ws assign 1 001100"}));
}

TEST_F(WidescreenProperties, anAssignmentWithoutScreensPreparesNothing) {
    data.Add(1, WIDESCREEN_2X1, {});
    // Screens run from 0 to 5, so "6" names none, just like an empty list. The assignment is still
    // sent, with every screen off.
    for (const char* value : {"6", ""})
        EXPECT_EQ(Summary([&] { frame->SetValue("1", "WS_ASSIGN_OUTPUTS", QString(value)); }),
                  (std::vector<std::string>{"ws assign 1 000000"}))
            << "'" << value << "'";
    // Without a record of the GUI's the channels are left alone; screens that do not exist are not marked.
    data.records.clear();
    // Screen 2 becomes a mixer and is assigned, but no settings or format reset are sent for it.
    // The 9 leaves no trace in either step.
    EXPECT_EQ(Summary([&] { frame->SetValue("2", "WS_ASSIGN_OUTPUTS", QString("2,9")); }),
              (std::vector<std::string>{"mixer 1/0", "ws assign 2 001000"}));
}

TEST_F(WidescreenProperties, completingAWidescreenCopiesAChannelItAlreadyHad) {
    // Screen 1 is already held and carries sharpness 7. Of the list 1, 5, 4 only the new screens 4
    // and 5 receive settings, copied from it, and no format reset is sent.
    data.Add(0, WIDESCREEN_3X2, {1});
    Mark(0, 1, 7);
    EXPECT_EQ(Summary([&] { frame->SetValue("0", "WS_ASSIGN_OUTPUTS", QString("1,5,4")); }),
              (std::vector<std::string>{"channel 2/0 sharp 7", "channel 2/1 sharp 7", "mixer 0/1", "mixer 2/0",
                                        "mixer 2/1", "ws assign 0 010011"}));

    // A new screen below the one it had does not pass its settings on to it.
    data.Add(0, WIDESCREEN_2X2, {3});
    // Screen 2 comes first in the list but is new, so the source must be the held screen 3.
    // Copying from the first listed screen would send sharpness 2 instead of 5.
    Mark(1, 0, 2);
    Mark(1, 1, 5);
    EXPECT_EQ(Summary([&] { frame->SetValue("0", "WS_ASSIGN_OUTPUTS", QString("2,3")); }),
              (std::vector<std::string>{"channel 1/0 sharp 5", "mixer 1/0", "mixer 1/1", "ws assign 0 001100"}));
}

TEST_F(WidescreenProperties, completingAWidescreenLeavesTheChannelsItHadAsTheyAre) {
    struct Case {
        const char* name;
        // The screens the widescreen holds before the assignment.
        QSet<int> held;
        const char* value;
        std::vector<std::string> expected;
    };
    // In the first case screens 2 and 3 are new and take sharpness 1 from screen 0, the lowest
    // held one, while screen 1 gets no document and keeps its 2. In the second, screen 1 is held
    // but not listed, and still supplies its sharpness 2 to both new screens.
    const Case cases[] = {
        {"SecondHeldScreenKeepsItsOwn",
         {0, 1},
         "3,0,2,1",
         {"channel 1/0 sharp 1", "channel 1/1 sharp 1", "mixer 0/0", "mixer 0/1", "mixer 1/0", "mixer 1/1",
          "ws assign 0 111100"}},
        {"HeldScreenNotListed",
         {1},
         "3,2",
         {"channel 1/0 sharp 2", "channel 1/1 sharp 2", "mixer 1/0", "mixer 1/1", "ws assign 0 001100"}},
    };
    for (const Case& c : cases) {
        data.Add(0, WIDESCREEN_3X2, c.held);
        // Gives screen n the sharpness n + 1, so the number in a summary line tells which screen
        // the settings came from.
        for (int card = 0; card < 2; ++card)
            for (int channel = 0; channel < 2; ++channel)
                Mark(card, channel, static_cast<short>(1 + 2 * card + channel));
        EXPECT_EQ(Summary([&] { frame->SetValue("0", "WS_ASSIGN_OUTPUTS", QString(c.value)); }), c.expected) << c.name;
    }
}

TEST_F(WidescreenProperties, movingACompleteWidescreenHandsEachOldChannelToItsNewPlace) {
    // A 2x1 widescreen holding two screens is complete, so its settings are handed over one to one
    // instead of being copied from a single channel.
    data.Add(1, WIDESCREEN_2X1, {0, 1});
    WidescreenSettings* assigned = GetFrameSettings()->GetWidescreenSettings(1);
    ASSERT_NE(assigned, nullptr);
    // The assignment is entered in the frame's settings as well as in the GUI's record, so both
    // show screens 0 and 1 in use.
    assigned->SetScreenAssigned(0, true);
    assigned->SetScreenAssigned(1, true);
    Mark(0, 0, 1);
    Mark(0, 1, 2);
    MessageCapture capture;
    // Old and new screens are paired in ascending order: 0 goes to 2 and 1 to 3. Pairing in the
    // order typed, "3,2", would swap sharpness 1 and 2.
    EXPECT_EQ(Summary([&] { frame->SetValue("1", "WS_ASSIGN_OUTPUTS", QString("3,2")); }),
              (std::vector<std::string>{"channel 1/0 sharp 1", "channel 1/1 sharp 2", "mixer 1/0", "mixer 1/1",
                                        "ws assign 1 001100"}));
    EXPECT_TRUE(capture.Contains(" old assigned screen 0")) << capture.All();
    EXPECT_TRUE(capture.Contains(" old assigned screen 1")) << capture.All();
}

// Paired in order, an old screen that stays in its place hands its settings to itself like any other.
TEST_F(WidescreenProperties, movingACompleteWidescreenHandsOnAlsoAChannelThatStays) {
    data.Add(1, WIDESCREEN_2X1, {0, 1});
    WidescreenSettings* assigned = GetFrameSettings()->GetWidescreenSettings(1);
    ASSERT_NE(assigned, nullptr);
    assigned->SetScreenAssigned(0, true);
    assigned->SetScreenAssigned(1, true);
    Mark(0, 0, 1);
    Mark(0, 1, 2);
    // The pairs are 0 to 0 and 1 to 2. Channel 0/0 is therefore sent its own sharpness 1 again,
    // and channel 1/0 receives 2 from the old screen 1.
    EXPECT_EQ(Summary([&] { frame->SetValue("1", "WS_ASSIGN_OUTPUTS", QString("0,2")); }),
              (std::vector<std::string>{"channel 0/0 sharp 1", "channel 1/0 sharp 2", "mixer 0/0", "mixer 1/0",
                                        "ws assign 1 101000"}));
}

TEST_F(WidescreenProperties, screenListsSortByNumberKeepingTheLastOfEqualOnes) {
    struct Case {
        QStringList list;
        QStringList sorted;
    };
    // Entries are compared as numbers but kept as text: "01" equals "1" and, coming later,
    // replaces it. A text that is no number sorts ahead of 1 and is not dropped.
    const Case cases[] = {
        {{"5", "1", "x", "3", "1"}, {"x", "1", "3", "5"}},
        {{"5", "1", "3", "01"}, {"01", "3", "5"}},
        {{"x"}, {"x"}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        QStringList list = c.list;
        // The list is sorted in place, so each case works on a copy and the original stays
        // available for the failure message.
        Frame::sortWSSreenList(list);
        EXPECT_EQ(list, c.sorted) << c.list.join(",").toStdString();
    }
}

TEST_F(WidescreenProperties, deletingFreesTheAuxButtonsResetsTheChannelsAndEchoes) {
    data.Add(2, WIDESCREEN_2X1, {2, 3});
    BusTranslator& translator = *GetBusTranslator();
    // Builds an aux button's target on the output card in slot 12, which is card 1. Output 0 there
    // is screen 2, the widescreen's first, and output 1 is screen 3.
    const auto button = [](eAuxBusOutputType side, unsigned short output) {
        CtrlAuxOutElement element;
        element.InitUsingModuleSlotOutIndex(MODULE_UNIVERSAL_OUTPUT, SlotNumber{12}, output, side);
        return element;
    };
    translator.SetAuxOutInfo(20, button(AUX_OUT_PGM, 0), false);
    translator.SetAuxOutInfo(21, button(AUX_OUT_PVW, 0), false);
    translator.SetAuxOutInfo(22, button(AUX_OUT_PGM, 1), false);

    Mark(1, 0, 3);
    Mark(1, 1, 4);
    // The widescreen is reset before its channels return to defaults. Unlike the channels of a new
    // widescreen, these get no format reset and no query.
    EXPECT_EQ(Summary([&] { frame->SetValue("2", "WS_Delete", QString("x")); }),
              (std::vector<std::string>{"ws reset 2", "channel 1/0 sharp 0", "channel 1/1 sharp 0"}));
    EXPECT_FALSE(translator.IsAuxOutputAssigned(20));
    EXPECT_FALSE(translator.IsAuxOutputAssigned(21));
    EXPECT_TRUE(translator.IsAuxOutputAssigned(22)) << "only the widescreen's first screen carries aux buttons";
    EXPECT_EQ(gui.changes, (std::vector<GuiChange>{{"2", "WS_Delete", "x"}}));

    // A widescreen the GUI does not know is only reset.
    gui.changes.clear();
    EXPECT_EQ(Summary([&] { frame->SetValue("1", "WS_Delete", QString("")); }),
              (std::vector<std::string>{"ws reset 1"}));
    EXPECT_EQ(gui.changes, (std::vector<GuiChange>{{"1", "WS_Delete", ""}}));
}

TEST_F(WidescreenProperties, withoutALinkDeletingStillFreesTheButtonsAndEchoes) {
    // Empty services take the link away, so nothing can be sent from here on.
    frame->SetServices(FrameServices{});
    data.Add(0, WIDESCREEN_2X1, {4, 5});
    CtrlAuxOutElement element;
    // Slot 13 is card 2, whose output 0 is screen 4, the first screen of the widescreen being
    // deleted.
    element.InitUsingModuleSlotOutIndex(MODULE_UNIVERSAL_OUTPUT, SlotNumber{13}, 0, AUX_OUT_PVW);
    GetBusTranslator()->SetAuxOutInfo(23, element, false);
    frame->SetValue("0", "WS_Delete", 1);
    // Without a link, assigning and setting the type do nothing at all; the single change expected
    // below is the deletion's.
    frame->SetValue("0", "WS_ASSIGN_OUTPUTS", QString("4,5"));
    frame->SetValue("0", "WS_TYPE", 1);
    EXPECT_FALSE(GetBusTranslator()->IsAuxOutputAssigned(23));
    EXPECT_EQ(gui.changes, (std::vector<GuiChange>{{"0", "WS_Delete", "1"}}));
    EXPECT_TRUE(CommandDocs().empty());
}

} // namespace

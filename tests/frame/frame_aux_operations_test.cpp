/*
 * Runs a frame's aux commands against a fake link and a fake GUI and compares the XML that leaves,
 * the notices told and the return codes. The fixture puts six aux outputs into the global bus
 * translator and a three-screen widescreen into the GUI's cache; the frame resolves an aux to its
 * card and buckets, leaves out locked ones and sends a document or fills the caller's. Tables of
 * aux cases call Reset before a case, because locks and recordings carry over. Further tests cover
 * multiviewer windows, converter channel resets and copies, and, without a frame, output locator
 * texts.
 */
#include "foundation/CtrlBusElement.h"
#include "foundation/DataLabels.h"
#include "foundation/GuiControl.h"
#include "foundation/SBCDataInterface.h"
#include "frame/Frame.h"
#include "frame/FrameSettings.h"
#include "frame/OutputLocator.h"
#include "link/FrameComm.h"
#include "live/BusTranslator.h"
#include "support/FrameCommandRig.h"
#include "support/MessageCapture.h"
#include "support/NeutralGuiData.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {
using namespace frame_command_rig;

// The GUI as these operations see it: the property changes it is told, and a cache that knows the widescreens.
class FakeGui : public IGuiControlInterface, public NeutralGuiData {
public:
    // Registers itself globally in both roles, so the frame finds it without being handed a
    // pointer; the destructor must clear both, or later calls would reach a destroyed object.
    FakeGui() {
        SetGUIControl(this);
        SetDUZData(this);
    }
    ~FakeGui() override {
        SetGUIControl(nullptr);
        SetDUZData(nullptr);
    }
    void FrameValueChanged(QString device, QString property, QVariant value) override {
        told.push_back(device.toStdString() + "|" + property.toStdString() + "|" + value.toString().toStdString());
    }
    int GetWidescreenUsingScreen(eUOScreen screen) override {
        // The lowest widescreen number that lists the screen wins. Splitting at the commas
        // compares whole numbers, so screen 2 is found in "0,2,5" but would not be in "12".
        for (const auto& [widescreen, screens] : widescreens) {
            if (QString::fromStdString(screens).split(',').contains(QString::number(screen)))
                return widescreen;
        }
        return -1;
    }
    QString GetScreensAsCommaDelimitedString(int widescreen) override {
        const auto found = widescreens.find(widescreen);
        return found == widescreens.end() ? QString() : QString::fromStdString(found->second);
    }

    std::vector<std::string> told;
    std::map<int, std::string> widescreens;
};

// A cut is told as a pulse, 1 and then 0, once something is switched; when nothing could be
// switched the 0 comes alone.
const std::string kCutOn = "|AUX_OutTransCut|1";
const std::string kCutOff = "|AUX_OutTransCut|0";

// Aux outputs by index (the lists name them from 1).
enum TestAux {
    // In these tests the preview bucket lies 39 above the program one: 2 and 41, 19 and 58, 30 and
    // 69, 33 and 72. A lock on either keeps the aux out of a cut.
    kAuxME = 2,        // M/E aux bus 2, program side: buckets 2 and 41
    kAuxNAC = 4,       // aux-output card in slot 12, output 5, preview side: buckets 19 and 58
    kAuxWide = 5,      // output converter slot 11 channel 0, program: screen 0 of the widescreen
    kAuxAlone = 6,     // output converter slot 12 channel 1, preview: screen 3, in no widescreen
    kAuxWideOther = 7, // output converter slot 12 channel 0, program: screen 2 of the widescreen
    kAuxDVE = 8,       // a card kind without aux outputs
};

void AssignAux(int aux, ModuleType module, int slot, int index, eAuxBusOutputType side) {
    CtrlAuxOutElement record;
    record.InitUsingModuleSlotOutIndex(module, static_cast<SlotNumber>(slot), static_cast<unsigned short>(index), side);
    ASSERT_EQ(GetBusTranslator()->SetAuxOutInfo(aux, record, false), SYS_OK);
}

// Frame / MECard 0 / Aux bus, Frame / NACard card / Aux output, Frame / UOCard card / UOChannel channel.
std::string MEAux(int bus, const std::string& body) {
    return Sec(DL_MECard, 0, Sec(DL_Aux, bus, body));
}
// Output cards count from slot 11, so slot 12 is card 1 in the documents.
std::string NACAux(int card, int output, const std::string& body) {
    return Sec(DL_NACard, card, Sec(DL_Aux, output, body));
}
std::string UOC(int card, int channel, const std::string& body) {
    return Sec(DL_UOCard, card, Sec(DL_UOChannel, channel, body));
}
std::string Mixer(eDataLabel command) {
    return Sec(DL_AuxMixer, 0, EmptyTag(command));
}
std::string AuxBucketsDoc(const std::string& body) {
    return Doc(2, Sec(DL_Bkts, 0, Sec(DL_SrcBkt, 0, body)));
}

// The gui member is registered before SetUp runs and, as members are destroyed before the base
// class, unregistered while the rig's own members still exist.
class FrameAuxOperations : public FrameCommandRig {
protected:
    void SetUp() override {
        FrameCommandRig::SetUp();
        ConnectFrame();
        // The translator is reached through a global accessor and may hold earlier assignments, so
        // blank the outputs first; the cases with unassigned outputs rely on it.
        for (int aux = 0; aux < BusTranslator::kAuxOutputs; ++aux)
            GetBusTranslator()->SetAuxOutInfo(aux, CtrlAuxOutElement(), false);
        AssignAux(kAuxME, MODULE_ME, 8, 2, AUX_OUT_PGM);
        AssignAux(kAuxNAC, MODULE_NAC, 12, 5, AUX_OUT_PVW);
        AssignAux(kAuxWide, MODULE_UNIVERSAL_OUTPUT, 11, 0, AUX_OUT_PGM);
        AssignAux(kAuxAlone, MODULE_UNIVERSAL_OUTPUT, 12, 1, AUX_OUT_PVW);
        AssignAux(kAuxWideOther, MODULE_UNIVERSAL_OUTPUT, 12, 0, AUX_OUT_PGM);
        AssignAux(kAuxDVE, MODULE_DVE, 9, 0, AUX_OUT_PGM);
        // Screens 0, 2 and 5: slot 11 channel 0, slot 12 channel 0, slot 13 channel 1.
        gui.widescreens = {{0, ""}, {1, "0,2,5"}};
    }

    // Between the cases of a table: every bucket free, nothing received or told.
    void Reset() {
        for (int bucket = 0; bucket < kSrcBuckets; ++bucket)
            Settings().GetBucketsSettings().GetSrcBuckets().GetBucket(bucket).SetLocked(false);
        fake->ClearReceived();
        dispatched.clear();
        gui.told.clear();
    }

    static FrameSettings& Settings() { return *GetFrameSettings(); }
    // A lock stays until Reset frees it, so a table has to call Reset first and lock afterwards.
    static void Lock(int bucket) { Settings().GetBucketsSettings().GetSrcBuckets().GetBucket(bucket).SetLocked(true); }
    // The text a caller's document holds.
    static std::string Text(FrameXMLData& document) {
        std::string text;
        document.GetXMLString(text, false, false);
        return text;
    }

    FakeGui gui;
};

// ---------------------------------------------------------------------------------------------------------------
// Cut and auto transition of aux lists

TEST_F(FrameAuxOperations, aListIsSwitchedInOneDocumentAndOnlyTheCutIsShownToTheGui) {
    // The list counts from 1: "3,,5" means indexes 2 and 4, kAuxME and kAuxNAC, and the empty part
    // is passed over. Both outputs are expected in a single document, in list order.
    struct Case {
        const char* name;
        std::function<int(Frame&, QString)> run;
        eDataLabel command;
        std::vector<std::string> told;
    };
    const Case cases[] = {
        {"cut", [](Frame& f, QString list) { return f.ProcessAuxCut(list); }, DL_Cut, {kCutOn, kCutOff}},
        {"auto", [](Frame& f, QString list) { return f.ProcessAuxTrans(list); }, DL_AutoTrans, {}},
    };
    for (const Case& c : cases) {
        Reset();
        EXPECT_GE(c.run(*frame, "3,,5"), 0) << c.name;
        EXPECT_EQ(CommandDocs(),
                  (std::vector<std::string>{Doc(1, MEAux(2, Mixer(c.command)) + NACAux(1, 5, Mixer(c.command)))}))
            << c.name;
        EXPECT_EQ(gui.told, c.told) << c.name;
    }
}

TEST_F(FrameAuxOperations, aCutWithNothingToSwitchSendsNothingAndStillEndsTheGuisCut) {
    // Output 1 is index 0, left blank by SetUp, and 9 is kAuxDVE. A list without parts, or a frame
    // without a link, answers SYS_OK early; a list whose parts drop out one by one still reaches
    // the send and fails there.
    struct Case {
        const char* name;
        QString list;
        bool linked;
        int result;
    };
    // A list that reaches the batch answers with its send, which refuses an empty batch.
    const Case cases[] = {
        {"empty list", "", true, SYS_OK},
        {"only commas", ",,", true, SYS_OK},
        {"unassigned and unknown outputs", "1,x,31", true, SYS_FAILURE},
        {"output of a card without aux mixer", "9", true, SYS_FAILURE},
        {"no link", "3", false, SYS_OK},
    };
    for (const Case& c : cases) {
        // Sets the services anew for each case, so the order of cases does not matter. Reset comes
        // after it, so the switch itself leaves nothing in the recordings.
        frame->SetServices(c.linked ? FrameServices{&command, &fader, nullptr, nullptr, nullptr} : FrameServices{});
        Reset();
        EXPECT_EQ(frame->ProcessAuxCut(c.list), c.result) << c.name;
        EXPECT_TRUE(CommandDocs().empty()) << c.name;
        // The closing 0 is expected on the failing and the linkless paths too, so an early return
        // in ProcessAuxCut must not skip it.
        EXPECT_EQ(gui.told, (std::vector<std::string>{kCutOff})) << c.name;
    }
}

TEST_F(FrameAuxOperations, anOutputWithEitherBucketLockedIsNotSwitched) {
    struct Case {
        const char* name;
        std::vector<int> locked;
        std::vector<std::string> documents;
        std::vector<std::string> told;
        int result;
    };
    // A lock on the side the aux does not use blocks it as well: 41 stops the program-side kAuxME
    // and leaves output 5, 19 stops the preview-side kAuxNAC and leaves output 3. In the last case
    // 2 and 58 stop both, so the batch is empty and its send fails.
    const Case cases[] = {
        {"preview bucket of a program-side aux",
         {41},
         {Doc(1, NACAux(1, 5, Mixer(DL_Cut)))},
         {kCutOn, kCutOff},
         SYS_OK},
        {"program bucket of a preview-side aux", {19}, {Doc(1, MEAux(2, Mixer(DL_Cut)))}, {kCutOn, kCutOff}, SYS_OK},
        {"both outputs", {2, 58}, {}, {kCutOff}, SYS_FAILURE},
    };
    for (const Case& c : cases) {
        Reset();
        for (int bucket : c.locked)
            Lock(bucket);
        EXPECT_EQ(frame->ProcessAuxCut("3,5"), c.result) << c.name;
        EXPECT_EQ(CommandDocs(), c.documents) << c.name;
        EXPECT_EQ(gui.told, c.told) << c.name;
    }
}

TEST_F(FrameAuxOperations, anOutputConverterChannelSwitchesEveryFreeScreenOfItsWidescreenOnce) {
    const std::string cut = Mixer(DL_Cut);
    // Screens count two channels to a card: screen = 2 * (slot - 11) + channel. So 0, 2 and 5 are
    // card 0 channel 0, card 1 channel 0 and card 2 channel 1.
    const std::string wide = UOC(0, 0, cut) + UOC(1, 0, cut) + UOC(2, 1, cut);
    struct Case {
        const char* name;
        QString list;
        int locked;
        std::string document;
    };
    // List number 7 is kAuxAlone, 6 is kAuxWide. 6 and 8 lie in the same widescreen, yet three
    // channels are expected and not six, so screens are gathered without repeats. Bucket 35 is 30
    // + 5, the program bucket of screen 5; its lock drops that channel alone.
    const Case cases[] = {
        {"screen in no widescreen", "7", -1, Doc(1, UOC(1, 1, cut))},
        {"screen of a three-screen widescreen", "6", -1, Doc(1, wide)},
        {"two screens of the widescreen listed", "6,8", -1, Doc(1, wide)},
        {"another screen's bucket locked", "6", 35, Doc(1, UOC(0, 0, cut) + UOC(1, 0, cut))},
    };
    for (const Case& c : cases) {
        Reset();
        if (c.locked >= 0)
            Lock(c.locked);
        EXPECT_EQ(frame->ProcessAuxCut(c.list), SYS_OK) << c.name;
        EXPECT_EQ(CommandDocs(), (std::vector<std::string>{c.document})) << c.name;
    }
}

TEST_F(FrameAuxOperations, theLinksCutOfOneAuxSendsTheWidescreenInItsOwnDocument) {
    // Takes the aux index, not a number counted from 1 as in the lists.
    EXPECT_EQ(frame->SetAuxATRN_CUT(kAuxWide, DL_Cut), SYS_OK);
    const std::string cut = Mixer(DL_Cut);
    ASSERT_EQ(dispatched.size(), 1U);
    EXPECT_EQ(dispatched[0].text, Doc(1, UOC(0, 0, cut) + UOC(1, 0, cut) + UOC(2, 1, cut)));
    EXPECT_FALSE(dispatched[0].mode.echo);

    // Into a caller's document nothing leaves.
    dispatched.clear();
    tag_eSysErrors status = SYS_OK;
    FrameXMLData mine(static_cast<const char*>(nullptr), &status);
    // Joins kAuxAlone's screen 3 with screen 4, which is slot 13 channel 0, so one call writes
    // card 1 channel 1 and card 2 channel 0. The new map counts at once: the frame asks the cache
    // during the call.
    gui.widescreens[1] = "3,4";
    EXPECT_EQ(frame->SetAuxATRN_CUT(kAuxAlone, DL_AutoTrans, &mine), SYS_OK);
    EXPECT_TRUE(dispatched.empty());
    EXPECT_EQ(Text(mine), Doc(1, UOC(1, 1, Mixer(DL_AutoTrans)) + UOC(2, 0, Mixer(DL_AutoTrans))));
}

// ---------------------------------------------------------------------------------------------------------------
// Aux sources and buckets

TEST_F(FrameAuxOperations, anAuxSourceReachesTheFreeBucketsOfItsWidescreen) {
    // Program buckets of converter channels are 30 + screen, so screens 0, 2 and 5 give 30, 32 and
    // 35. With 35 locked the other two are still written.
    const std::string nine = XptBody(9);
    struct Case {
        const char* name;
        int locked;
        std::string document; // empty: nothing written
    };
    const Case cases[] = {
        {"all free", -1, AuxBucketsDoc(Sec(DL_Src, 30, nine) + Sec(DL_Src, 32, nine) + Sec(DL_Src, 35, nine))},
        {"another screen locked", 35, AuxBucketsDoc(Sec(DL_Src, 30, nine) + Sec(DL_Src, 32, nine))},
        {"the aux itself locked", 30, ""},
    };
    for (const Case& c : cases) {
        Reset();
        if (c.locked >= 0)
            Lock(c.locked);
        tag_eSysErrors status = SYS_OK;
        FrameXMLData mine(static_cast<const char*>(nullptr), &status);
        EXPECT_EQ(frame->SetAUXSource(kAuxWide, Xpt(9), true, true, true, &mine), SYS_OK) << c.name;
        EXPECT_EQ(c.document.empty() ? "" : Text(mine), c.document) << c.name;
        EXPECT_TRUE(dispatched.empty()) << c.name;
    }
}

TEST_F(FrameAuxOperations, aLockedAuxSourceSendsNothingAndALinkRefusalIsPassedOn) {
    // 58 is the preview bucket, the side kAuxNAC uses. A lock is no error here: the call answers
    // SYS_OK although nothing leaves.
    Lock(58);
    EXPECT_EQ(frame->SetAUXSource(kAuxNAC, Xpt(3), false, true, true, nullptr), SYS_OK);
    EXPECT_TRUE(dispatched.empty());

    // A DVE card has no aux output to address. That refusal, -9990, must reach the caller
    // unchanged and not become SYS_OK as a lock does.
    EXPECT_EQ(frame->SetAUXSource(kAuxDVE, Xpt(3), false, true, true, nullptr), -9990);
    EXPECT_TRUE(dispatched.empty());
}

TEST_F(FrameAuxOperations, withoutALinkNothingIsSent) {
    frame->SetServices(FrameServices{});
    // Without services the two calls answer differently, so a caller learns of the missing link
    // from SetSourceBucket but not from SetAUXSource.
    EXPECT_EQ(frame->SetAUXSource(kAuxWide, Xpt(3), true, true, true, nullptr), SYS_OK);
    EXPECT_EQ(frame->SetSourceBucket(SrcSettings(4, DL_Src)), SYS_MISSING_IF);
    EXPECT_TRUE(dispatched.empty());
}

// ---------------------------------------------------------------------------------------------------------------
// Multiviewer window

TEST_F(FrameAuxOperations, aMultiviewerWindowShowsAnAuxBusUnderItsName) {
    // Source and label of M/E aux bus 2 have to be set before SetupMVRPIP, which reads both: the
    // label goes out first as the window's title, the source follows in a second document.
    SrcSettings* program = Settings().GetMECardSettings().GetAUXSettings(2)->GetAuxSrcSettings();
    program->SetSrcType(SRC_TYPE_XPT);
    program->SetXPTInput(XPTInput{7});
    ASSERT_EQ(GetBusTranslator()->SetMEAuxLabel(2, "Stage", false, true), SYS_OK);

    frame->SetupMVRPIP(3, MODULE_ME, static_cast<SlotNumber>(8), 2, true, &Settings(), &command);
    ASSERT_EQ(dispatched.size(), 2U);
    EXPECT_EQ(dispatched[0].text,
              Doc(2, Sec(DL_MVCard, 0, Sec(DL_MVPIP, 3, Value(DL_UMDCustom, "0") + Value(DL_Title, "Stage")))));
    const std::string& source = dispatched[1].text;
    // rfind from position 0 can match only at the start, so this is a starts-with test; the fields
    // after the opening are looked for in no fixed order.
    EXPECT_EQ(source.rfind(Open(DL_Frame, 0) + Value(DL_CmdType, "2") + Open(DL_MVCard, 0) + Open(DL_MVPIP, 3) +
                               Open(DL_PIPSrc, 0),
                           0),
              0U)
        << source;
    // The window gets the source that feeds the bus, input 7, and not a reference to the aux bus.
    EXPECT_NE(source.find(Value(DL_XPTInput, "7")), std::string::npos) << source;
    EXPECT_NE(source.find(Value(DL_SrcType, "0")), std::string::npos) << source;

    dispatched.clear();
    MessageCapture capture;
    frame->SetupMVRPIP(3, MODULE_DVE, static_cast<SlotNumber>(9), 0, true, &Settings(), &command);
    EXPECT_TRUE(dispatched.empty());
    EXPECT_TRUE(capture.Contains("Failed to translate MVR Source to Output Src")) << capture.All();
}

// ---------------------------------------------------------------------------------------------------------------
// Output converter channels

TEST_F(FrameAuxOperations, outputConverterChannelsOutsideTheCardsAreRefused) {
    // Valid are cards 0 to 2 with channels 0 and 1. The calls step just outside at either end, on
    // the source and on the destination of a copy.
    const std::function<int(Frame&)> calls[] = {
        [](Frame& f) { return f.SetUOCChanelToDefaults(3, 0); },
        [](Frame& f) { return f.SetUOCChanelToDefaults(0, 2); },
        [](Frame& f) { return f.SetUOCChanelToDefaults(-1, 0); },
        [](Frame& f) { return f.CopySettingsFromUOCChanelToUOCChannel(0, 0, 0, 2); },
        [](Frame& f) { return f.CopySettingsFromUOCChanelToUOCChannel(3, 0, 0, 0); },
        [](Frame& f) { return f.CopySettingsFromUOCChanelToUOCChannel(0, -1, 1, 1); },
    };
    for (size_t i = 0; i < std::size(calls); ++i)
        EXPECT_EQ(calls[i](*frame), SYS_RANGE) << "call " << i;
    EXPECT_TRUE(CommandDocs().empty());
}

// The part of a document from a section's opening tag to its closing one; empty when it is missing.
std::string Section(const std::string& text, eDataLabel label, int instance) {
    // Label and instance must match together. The cut is made at the first closing tag of that
    // label, so a nested section of the same label would end the result early.
    const size_t start = text.find(Open(label, instance));
    if (start == std::string::npos)
        return {};
    const size_t end = text.find(Close(label), start);
    return end == std::string::npos ? std::string() : text.substr(start, end - start);
}

TEST_F(FrameAuxOperations, aChannelResetSendsItsDefaultsButNotItsSources) {
    // Starts from values other than the defaults, so the 0 and 12 found below can only come from
    // the reset.
    UOChannelSettings& channel = *Settings().GetUOCardSettings(2)->GetUOChannelSettings(1);
    channel.SetSharpness(9);
    channel.SetFlickerFilter(3);

    EXPECT_EQ(frame->SetUOCChanelToDefaults(2, 1), SYS_OK);
    const auto received = CommandDocs();
    ASSERT_EQ(received.size(), 1U);
    const std::string& text = received[0];
    EXPECT_EQ(text.find("<CmdType>"), std::string::npos) << "a change set goes unmarked: " << text;
    const std::string reset = Section(text, DL_UOChannel, 1);
    ASSERT_FALSE(reset.empty()) << text;
    EXPECT_NE(reset.find(Value(DL_Sharp, "0")), std::string::npos) << reset;
    EXPECT_NE(reset.find(Value(DL_Flick, "12")), std::string::npos) << reset;
    // A reset must not change what the channel shows, so its program and preview sources stay out
    // of the document, and so do the buckets.
    EXPECT_EQ(reset.find(Open(DL_Src, 0)), std::string::npos) << reset;
    EXPECT_EQ(reset.find(Open(DL_PvwSrc, 0)), std::string::npos) << reset;
    EXPECT_EQ(text.find(Open(DL_UOCard, 0)), std::string::npos) << "only card 2: " << text;
    EXPECT_EQ(text.find(Open(DL_Bkts, 0)), std::string::npos) << text;
}

TEST_F(FrameAuxOperations, aChannelCopyTakesTheSettingsAndTheBucketsButNotTheSources) {
    // Input 44 sits in the channel's own source, which must not be copied; inputs 5 and 6 sit in
    // its buckets 30 and 69, which must be.
    UOChannelSettings& from = *Settings().GetUOCardSettings(0)->GetUOChannelSettings(0);
    from.SetSharpness(7);
    from.GetSrcSettings()->SetXPTInput(XPTInput{44});
    SrcBucketsSettings& buckets = Settings().GetBucketsSettings().GetSrcBuckets();
    buckets.GetBucket(30).SetSrcType(SRC_TYPE_XPT);
    buckets.GetBucket(30).SetXPTInput(XPTInput{5});
    buckets.GetBucket(69).SetSrcType(SRC_TYPE_XPT);
    buckets.GetBucket(69).SetXPTInput(XPTInput{6});

    EXPECT_EQ(frame->CopySettingsFromUOCChanelToUOCChannel(0, 0, 1, 1), SYS_OK);
    auto received = CommandDocs();
    ASSERT_EQ(received.size(), 1U);
    std::string text = received[0];
    EXPECT_EQ(text.find(Open(DL_UOCard, 0)), std::string::npos) << "the source stays as it is: " << text;
    const std::string copied = Section(text, DL_UOChannel, 1);
    ASSERT_FALSE(copied.empty()) << text;
    EXPECT_NE(copied.find(Value(DL_Sharp, "7")), std::string::npos) << copied;
    EXPECT_EQ(copied.find(Open(DL_Src, 0)), std::string::npos) << copied;
    EXPECT_EQ(copied.find(Open(DL_PvwSrc, 0)), std::string::npos) << copied;
    // Slot 12 channel 1 feeds from buckets 33 and 72, which take over what 30 and 69 hold.
    EXPECT_NE(Section(text, DL_Src, 33).find(Value(DL_XPTInput, "5")), std::string::npos) << text;
    EXPECT_NE(Section(text, DL_Src, 72).find(Value(DL_XPTInput, "6")), std::string::npos) << text;

    // A locked bucket of the destination keeps its selection.
    fake->ClearReceived();
    // Each side of the destination is judged by its own lock: 72 drops out and 33 is still sent,
    // unlike a cut, where one locked side stops the whole aux.
    Lock(72);
    EXPECT_EQ(frame->CopySettingsFromUOCChanelToUOCChannel(0, 0, 1, 1), SYS_OK);
    received = CommandDocs();
    ASSERT_EQ(received.size(), 1U);
    text = received[0];
    EXPECT_FALSE(Section(text, DL_Src, 33).empty()) << text;
    EXPECT_TRUE(Section(text, DL_Src, 72).empty()) << text;
}

// ---------------------------------------------------------------------------------------------------------------
// Output locator texts

TEST(OutputLocator, namesEveryTestPatternOwnerAndRefusesTheOthers) {
    // Refusals come in two forms, both with SYS_RANGE: a parent out of range for a handled panel
    // overwrites out, while an unhandled panel or index leaves "old" in place. Callers have to go
    // by the status, not the text.
    struct Case {
        ePanelType panel;
        int index;
        int output;
        int parent;
        int status;
        const char* text; // what out holds afterwards; it starts as "old"
    };
    // For AUX_PANEL the second number is parent + 1: 11 gives 12, 16 gives 17, and 17 is refused.
    // For the NAC, MVR and UOC panels it is the output, as the 6 in "12,6,4".
    const Case cases[] = {
        {HALF_MIXER_PANEL, 5, 0, 1, SYS_OK, "8,0,0"}, {HALF_MIXER_PANEL, 0, 0, 0, SYS_OK, "8,1,0"},
        {HALF_MIXER_PANEL, 0, 0, 2, SYS_OK, "8,2,0"}, {MIXER_PANEL, 0, 0, 1, SYS_OK, "8,3,0"},
        {MIXER_PANEL, 0, 0, 2, SYS_OK, "8,5,0"},      {MIXER_PANEL, 1, 0, 0, SYS_OK, "8,7,0"},
        {MIXER_PANEL, 1, 0, 2, SYS_OK, "8,8,0"},      {AUX_PANEL, 3, 0, 11, SYS_OK, "8,12,0"},
        {AUX_PANEL, 3, 0, 16, SYS_OK, "8,17,0"},      {NAC_PANEL, 1, 6, TP_SEL_PARENT_AUX_OUT_CARD, SYS_OK, "12,6,4"},
        {MVR_PANEL, 7, 3, 0, SYS_OK, "11,3,5"},       {UOC_PANEL, 2, 1, TP_SEL_PARENT_UO_CHANNEL, SYS_OK, "13,1,3"},
        {HALF_MIXER_PANEL, 0, 0, 11, SYS_RANGE, ""},  {MIXER_PANEL, 1, 0, 3, SYS_RANGE, ""},
        {AUX_PANEL, 0, 0, 17, SYS_RANGE, ""},         {MIXER_PANEL, 2, 0, 1, SYS_RANGE, "old"},
        {DVE_PANEL, 0, 0, 1, SYS_RANGE, "old"},
    };
    for (const Case& c : cases) {
        char out[kOutputLocatorSize] = "old";
        const auto parent = static_cast<eTestPatternSelParent>(c.parent);
        EXPECT_EQ(TranslateOutputDataToString(c.panel, c.index, c.output, parent, out), c.status)
            << c.panel << " " << c.index << " " << c.parent;
        EXPECT_STREQ(out, c.text) << c.panel << " " << c.index << " " << c.parent;
    }

    char out[kOutputLocatorSize] = "";
    MessageCapture capture;
    // Repeats a refused case from the table for its message: -9994 is SYS_RANGE, followed by
    // panel, index and parent; the output, 0 here, is not among the numbers.
    TranslateOutputDataToString(MIXER_PANEL, 2, 0, static_cast<eTestPatternSelParent>(1), out);
    EXPECT_TRUE(capture.Contains("TranslateOutputDataToString RetVal -9994, 1,2,1")) << capture.All();
}

} // namespace

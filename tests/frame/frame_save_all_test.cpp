/*
 * Tests saving all controller settings, the check for the Dalvex setup and the resets that bring
 * it about, run through the frame object against a fake frame. The settings owners are
 * program-wide, so one data directory serves all tests, and SaveAllRig puts the aux mapping and
 * transition store back after each. The fixtures then arrange their own start: SaveAll removes the
 * files it expects, DalvexSetup builds a matching setup and DalvexReset a deliberately different
 * one. Expected layouts and labels come from helpers and are compared with the translator, the
 * settings model and the dispatched documents.
 */
#include "foundation/AllTransVars.h"
#include "foundation/AuxUserDefined.h"
#include "foundation/CtrlBusElement.h"
#include "foundation/DataLabels.h"
#include "foundation/FileSystemSync.h"
#include "foundation/ProgramPath.h"
#include "foundation/SystemVars.h"
#include "frame/Frame.h"
#include "frame/FrameSettings.h"
#include "frame/FrameStatus.h"
#include "link/FrameComm.h"
#include "live/BusTranslator.h"
#include "panel/CustomMap.h"
#include "panel/TallyMgr.h"
#include "support/RecordingRemotePanels.h"
#include "support/FrameCommandRig.h"

#include <QDir>
#include <QTemporaryDir>

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {
using namespace frame_command_rig;

// The data files are owned by program-wide objects that take their paths on first use, so every test of this
// program shares one data directory.
const std::string& DataDir() {
    static QTemporaryDir dir;
    // The lambda runs once, on the first call. The program path and the directory have to be in
    // place before the owners are started, because that is when they take their paths. The static
    // QTemporaryDir keeps the directory until the program ends.
    static const std::string path = [] {
        SetProgramExecPath(dir.path().toStdString());
        CreateDataDirectory();
        GetBusTranslator()->Initialize(0, true);
        GetSystemVars();
        GetAllTransVars();
        getAuxUserDefined()->Load();
        GetTallyMgr()->Initialize(true);
        return dir.path().toStdString() + "/ZRVData/";
    }();
    return path;
}

bool Exists(const std::string& name) {
    return std::ifstream(DataDir() + name).good();
}

CtrlAuxOutElement Output(ModuleType module, int slot, int index, eAuxBusOutputType type) {
    CtrlAuxOutElement element;
    element.InitUsingModuleSlotOutIndex(module, static_cast<SlotNumber>(slot), static_cast<unsigned short>(index),
                                        type);
    return element;
}
// The M/E card is in slot 8, and the bus number serves as its output index.
CtrlAuxOutElement ME(int bus, eAuxBusOutputType type) {
    return Output(MODULE_ME, 8, bus, type);
}
// On an output card the index is the channel, 0 or 1 in the Dalvex layout.
CtrlAuxOutElement UOC(int slot, int channel, eAuxBusOutputType type) {
    return Output(MODULE_UNIVERSAL_OUTPUT, slot, channel, type);
}

// The aux outputs of the Dalvex layout, in order.
std::vector<CtrlAuxOutElement> DalvexAuxLayout() {
    // Program and preview alternate. Bus b takes aux 2b and 2b + 1, so bus 5 has aux 10 and 11.
    // The output cards follow with four each: slot 12 channel 0 program is aux 12, and slot 13
    // channel 1 preview is aux 19, the last of twenty.
    std::vector<CtrlAuxOutElement> layout;
    for (int bus = 0; bus < 6; ++bus) {
        layout.push_back(ME(bus, AUX_OUT_PGM));
        layout.push_back(ME(bus, AUX_OUT_PVW));
    }
    for (int slot : {12, 13})
        for (int channel : {0, 1}) {
            layout.push_back(UOC(slot, channel, AUX_OUT_PGM));
            layout.push_back(UOC(slot, channel, AUX_OUT_PVW));
        }
    return layout;
}

// The rig's frame on both links; the program-wide translator and transition store are put back after each test,
// and the file-system flush is counted instead of done.
class SaveAllRig : public FrameCommandRig {
protected:
    void SetUp() override {
        // Called for its side effect: the program-wide objects are bound to the temporary
        // directory before the rig sets up its frame.
        DataDir();
        FrameCommandRig::SetUp();
        ConnectFrame();
        // The callback captures this fixture, so TearDown has to replace it with an empty one
        // before the fixture is destroyed.
        SetFileSystemSync([this] { ++flushes; });
        for (int aux = 0; aux < BusTranslator::kAuxOutputs; ++aux)
            Translator().GetAuxOutInfo(aux, &savedAux[static_cast<std::size_t>(aux)]);
        savedTrans = GetAllTransVars()->GetCurrent();
    }
    void TearDown() override {
        for (int aux = 0; aux < BusTranslator::kAuxOutputs; ++aux)
            Translator().SetAuxOutInfo(aux, savedAux[static_cast<std::size_t>(aux)], false);
        // The saved outputs do not include crosspoint labels, which DalvexReset changes, so the
        // translator's data is reset as well.
        Translator().ResetData(false);
        GetAllTransVars()->SetCurrent(savedTrans);
        SetFileSystemSync({});
        FrameCommandRig::TearDown();
    }

    // Empty services take the link away, and the fake frame then receives nothing. ConnectFrame
    // brings it back, which the failure table relies on between its cases.
    void Disconnect() { frame->SetServices(FrameServices{}); }
    static BusTranslator& Translator() { return *GetBusTranslator(); }
    static FrameSettings& Settings() { return *GetFrameSettings(); }

    static CtrlAuxOutElement AuxOut(int aux) {
        CtrlAuxOutElement element;
        Translator().GetAuxOutInfo(aux, &element);
        return element;
    }
    static void MapAux(int aux, const CtrlAuxOutElement& element) { Translator().SetAuxOutInfo(aux, element, false); }

    // Points into the program-wide settings. TearDown above does not put mixer types back, so the
    // fixtures that depend on them set them in their Arrange.
    static AuxMixerSettings* MEMixerSettings(int bus) {
        return Settings().GetMECardSettings().GetAUXSettings(static_cast<unsigned char>(bus))->GetAuxMixerSettings();
    }
    static void SetMEMixer(int bus, eAuxMixerType type) { MEMixerSettings(bus)->SetMixerType(type); }
    static eAuxMixerType MEMixer(int bus) { return MEMixerSettings(bus)->GetMixerType(); }
    // Output-card settings are counted from slot 11, so slots 12 and 13 are entries 1 and 2.
    static AuxMixerSettings* UOCMixer(int slot, int channel) {
        return Settings()
            .GetUOCardSettings(static_cast<unsigned char>(slot - 11))
            ->GetUOChannelSettings(static_cast<unsigned char>(channel))
            ->GetAuxMixerSettings();
    }

    int flushes = 0;
    std::array<CtrlAuxOutElement, BusTranslator::kAuxOutputs> savedAux;
    tag_sAllTransData savedTrans{};
};

// ---------------------------------------------------------------------------------------------------------------
// Save all

class SaveAll : public SaveAllRig {
protected:
    void SetUp() override {
        SaveAllRig::SetUp();
        // The data directory is shared, so files from earlier tests are removed; a file found
        // later was then written during this test.
        for (const char* name : kWritten)
            QDir(QString::fromStdString(DataDir())).remove(QString::fromLatin1(name));
    }
    void TearDown() override {
        // A directory left in the way would outlast the test, because the remove calls in SetUp
        // delete files only.
        Unblock();
        SaveAllRig::TearDown();
    }

    // A directory where the file should go: its save fails however often it is tried.
    void Block(const std::string& name) {
        // An existing file would make mkdir fail, so it goes first. The name is recorded only once
        // the directory exists, so Unblock takes away just what was made here.
        QDir(QString::fromStdString(DataDir())).remove(QString::fromStdString(name));
        ASSERT_TRUE(QDir(QString::fromStdString(DataDir())).mkdir(QString::fromStdString(name)));
        blockedFiles.push_back(name);
    }
    void Unblock() {
        for (const std::string& name : blockedFiles)
            QDir(QString::fromStdString(DataDir())).rmdir(QString::fromStdString(name));
        blockedFiles.clear();
    }

    // Names relative to the data directory. SetUp clears this list and the first test checks it,
    // so a name added here is covered by both.
    static constexpr const char* kWritten[] = {"BusTranslator.txt", "SysVar.txt",    "Shotbox.txt",
                                               "Tally.txt",         "CustomMap.txt", "AllTrans.txt",
                                               "UserDefinedLists.txt", "CtrlMemStartup.txt"};
    std::vector<std::string> blockedFiles;
};

TEST_F(SaveAll, tellsTheFrameToSaveWritesTheControllerFilesAndFlushesOnce) {
    // The custom maps write their defaults when they are first built; only the save itself is watched here.
    getCustomMaps();
    std::remove((DataDir() + "CustomMap.txt").c_str());
    // The remote-panel list is written by the remote-panel logic, which sits above the frame.
    RecordingRemotePanels remote;
    EXPECT_EQ(frame->DoSysSaveAll(), SYS_OK);

    const std::vector<std::string> sent = CommandDocs();
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_NE(sent[0].find("<Save />"), std::string::npos) << sent[0];
    EXPECT_NE(sent[0].find(Value(DL_CmdType, "1")), std::string::npos) << sent[0];
    // Every file of a setting the controller owns, in the Dalvex setup too.
    for (const char* name : kWritten)
        EXPECT_TRUE(Exists(name)) << name;
    EXPECT_EQ(remote.saves, 1);
    // One flush covers all the files, not one for each.
    EXPECT_EQ(flushes, 1);
}

TEST_F(SaveAll, panelStartupFileHoldsOnlyThePreviewButtons) {
    ASSERT_EQ(frame->DoSysSaveAll(), SYS_OK);
    std::ifstream in(DataDir() + "CtrlMemStartup.txt");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const std::string& section : {Open(DL_HME, 0), Open(DL_ME, 0), Open(DL_ME, 1)})
        EXPECT_NE(text.find(section), std::string::npos) << section << text;
    EXPECT_NE(text.find(N(DL_PSTSrc)), std::string::npos) << text;
    // Samples of other button labels: finding any of them would mean that the file holds more than
    // the preview buttons.
    for (eDataLabel other : {DL_PGMSrc, DL_BGARM, DL_Key1F})
        EXPECT_EQ(text.find("<" + N(other) + ">"), std::string::npos) << N(other) << text;
}

// Every step runs; the answer is the last failure in the order they ran.
struct FailureCase {
    const char* name;
    bool link;
    // A file whose save fails, or none.
    std::string blocked;
    // Its owner's save, which gives the status a failed save answers; null when the failure is not reported.
    std::function<int()> ownerSave;
};

TEST_F(SaveAll, everyStepRunsAndTheLastFailureIsTheAnswer) {
    const std::vector<FailureCase> cases = {
        {"noLinkOnly", false, "", nullptr},
        {"laterFileFailureHidesNoLink", false, "AllTrans.txt", [] { return GetAllTransVars()->Save(); }},
        {"fileFailureWithLink", true, "SysVar.txt", [] { return GetSystemVars()->Save(); }},
        {"startupFileFailureIsNotReported", true, "CtrlMemStartup.txt", nullptr},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case may have left the link either way, so each case sets it anew.
        c.link ? ConnectFrame() : Disconnect();
        if (!c.blocked.empty())
            Block(c.blocked);
        // The owner saves into the blocked file once, to learn which status a failure gives.
        // Without an owner the answer depends on the link alone. With AllTrans.txt blocked and no
        // link, the file's status is expected and not SYS_MISSING_IF, because that save runs later
        // than the link step.
        const int expected = c.ownerSave ? c.ownerSave() : c.link ? SYS_OK : SYS_MISSING_IF;
        if (c.ownerSave) {
            // If the blocked save succeeded, there would be no failure to report and the case
            // would prove nothing.
            ASSERT_LT(expected, 0) << "the blocked file must fail to save";
        }
        // Cleared after connecting and after the owner's trial save, so the counts below belong to
        // the save-all alone.
        fake->ClearReceived();
        flushes = 0;

        EXPECT_EQ(frame->DoSysSaveAll(), expected);

        EXPECT_EQ(fake->ReceivedCount(FakeFrame::Link::Command), c.link ? 1U : 0U);
        // The step after every failure still ran.
        EXPECT_TRUE(Exists("UserDefinedLists.txt"));
        EXPECT_EQ(flushes, 1);
        Unblock();
        // Removed so that the next case cannot pass its existence check on this case's file.
        QDir(QString::fromStdString(DataDir())).remove(QStringLiteral("UserDefinedLists.txt"));
    }
}

// ---------------------------------------------------------------------------------------------------------------
// The Dalvex comparison

class DalvexSetup : public SaveAllRig {
protected:
    // Frame up, aux outputs 0 to 19 in the Dalvex layout, output converters in Mixer, the M/E card's buses in the
    // three non-standard types.
    void SetUp() override {
        SaveAllRig::SetUp();
        Arrange();
    }
    // Can be repeated: the table test calls it before each case to undo the previous change.
    static void Arrange() {
        // State 1 makes the comparison take place. In state 0 the check answers true whatever the
        // mapping, as the last row of the table shows.
        GetFrameStatus()->SetFrameState(FrameState{1});
        const std::vector<CtrlAuxOutElement> layout = DalvexAuxLayout();
        for (std::size_t aux = 0; aux < layout.size(); ++aux)
            MapAux(static_cast<int>(aux), layout[aux]);
        for (int slot : {12, 13})
            for (int channel : {0, 1})
                UOCMixer(slot, channel)->SetMixerType(AUX_MIXER_MIXER);
        // Taking the bus number modulo 3 gives buses 0 and 3 the first type, 1 and 4 the second, 2
        // and 5 the third. The unchanged setup therefore shows that all three are accepted, and in
        // a mixture.
        const eAuxMixerType types[] = {AUX_MIXER_MIXER, AUX_MIXER_MIXER_PGM, AUX_MIXER_PGM_PVW};
        for (int bus = 0; bus < 6; ++bus)
            SetMEMixer(bus, types[bus % 3]);
    }
};

struct DalvexCase {
    const char* name;
    std::function<void()> change;
    bool valid;
};

TEST_F(DalvexSetup, matchesOnlyTheDalvexAuxMappingAndMixerTypes) {
    // Aux 13 and 14 mark the edge of the check: a wrong 13 is refused and a wrong 14 accepted,
    // although the layout itself runs to aux 19.
    const std::vector<DalvexCase> cases = {
        {"asSetUp", [] {}, true},
        {"auxOnAuxOutputCard", [] { MapAux(5, Output(MODULE_NAC, 12, 0, AUX_OUT_PGM)); }, false},
        {"auxUnassigned", [] { MapAux(13, CtrlAuxOutElement()); }, false},
        {"auxBeyondTheCheckedOnes", [] { MapAux(14, Output(MODULE_NAC, 12, 0, AUX_OUT_PGM)); }, true},
        {"outputConverterNotMixer", [] { UOCMixer(13, 1)->SetMixerType(AUX_MIXER_PGM_PVW); }, false},
        {"meBusStandard", [] { SetMEMixer(2, AUX_MIXER_STANDARD); }, false},
        {"frameNotUpWithAuxUnassigned",
         [] {
             // An unassigned output and a standard bus each fail with the frame up, so a true
             // answer here can only come from the frame state.
             GetFrameStatus()->SetFrameState(FrameState{0});
             MapAux(3, CtrlAuxOutElement());
             SetMEMixer(0, AUX_MIXER_STANDARD);
         },
         true},
    };
    for (const DalvexCase& c : cases) {
        Arrange();
        c.change();
        EXPECT_EQ(frame->IsValidDalvexSetup(), c.valid) << c.name;
    }
}

// ---------------------------------------------------------------------------------------------------------------
// The Dalvex resets

class DalvexReset : public SaveAllRig {
protected:
    void SetUp() override {
        SaveAllRig::SetUp();
        Arrange();
    }
    // The index is the aux number modulo 8, so aux 12 and aux 20 both get index 4. Later tests
    // look for exactly these values on outputs that a reset must leave alone.
    void Arrange() {
        // Off-layout assignments and types, so that every change of a reset shows.
        for (int aux = 0; aux < BusTranslator::kAuxOutputs; ++aux)
            MapAux(aux, Output(MODULE_NAC, 11, aux % 8, AUX_OUT_PGM));
        for (int bus = 0; bus < 6; ++bus)
            SetMEMixer(bus, AUX_MIXER_STANDARD);
        for (int slot : {12, 13})
            for (int channel : {0, 1})
                UOCMixer(slot, channel)->SetMixerType(AUX_MIXER_STANDARD);
        // Two markers that a reset has to clear: a label of its own on input 9, and a transition
        // flag on aux 25, outside the 0 to 19 that the reset checks.
        Translator().SetXPTLabel(XPTInput{9}, "OWN9", false);
        GetAllTransVars()->ClearCurrent();
        GetAllTransVars()->setAuxChecked(25, true);
        // Cleared last, so the list holds only what the reset under test dispatches.
        dispatched.clear();
    }

    static std::vector<eAuxMixerType> MEMixers() {
        std::vector<eAuxMixerType> types;
        for (int bus = 0; bus < 6; ++bus)
            types.push_back(MEMixer(bus));
        return types;
    }
    // The title each multiviewer window was given, by window.
    std::map<int, std::string> Titles() const {
        // Captures the window number and the title, and only where a UMDCustom of 0 comes directly
        // before the title. Being static, the expression is compiled once.
        static const QRegularExpression title(
            QStringLiteral(R"re(<MVPIP Num="(\d+)">\s*<UMDCustom>0</UMDCustom>\s*<Title>([^<]*)</Title>)re"));
        std::map<int, std::string> titles;
        for (const Dispatched& d : dispatched) {
            for (auto it = title.globalMatch(QString::fromStdString(d.text)); it.hasNext();) {
                const QRegularExpressionMatch m = it.next();
                // If a window is titled twice, the later title in the list wins.
                titles[m.captured(1).toInt()] = m.captured(2).toStdString();
            }
        }
        return titles;
    }
    // Looks at each aux output and not just the first twenty, so the flag that Arrange set on aux
    // 25 must be gone too.
    static void ExpectAuxTransitionsAreTheDalvexOutputs() {
        for (int aux = 0; aux < BusTranslator::kAuxOutputs; ++aux)
            EXPECT_EQ(GetAllTransVars()->GetAuxChecked(aux), aux < 20) << "aux " << aux;
    }
};

TEST_F(DalvexReset, pgmPvwMapsTheTwentyAuxOutputsAndSetsEveryBusToPgmPvw) {
    ASSERT_EQ(frame->ProcessResetToDalvexSetupAll(AUX_MIXER_PGM_PVW), SYS_OK);

    const std::vector<CtrlAuxOutElement> layout = DalvexAuxLayout();
    for (int aux = 0; aux < 20; ++aux)
        EXPECT_EQ(AuxOut(aux), layout[static_cast<std::size_t>(aux)]) << "aux " << aux;
    // The first output past the layout keeps what Arrange gave it: 20 modulo 8 is index 4.
    EXPECT_EQ(AuxOut(20), Output(MODULE_NAC, 11, 4, AUX_OUT_PGM));
    // The sent types come back as echoes into the model.
    EXPECT_EQ(MEMixers(), std::vector<eAuxMixerType>(6, AUX_MIXER_PGM_PVW));
    // The output cards end up in Mixer although PGM_PVW was asked for: the argument chooses the
    // type of the M/E buses only.
    for (int slot : {12, 13})
        for (int channel : {0, 1})
            EXPECT_EQ(UOCMixer(slot, channel)->GetMixerType(), AUX_MIXER_MIXER) << slot << "/" << channel;
    // With the frame not up the check would answer true for any setup, so the state is set to make
    // the result count.
    GetFrameStatus()->SetFrameState(FrameState{1});
    EXPECT_TRUE(frame->IsValidDalvexSetup());
    ExpectAuxTransitionsAreTheDalvexOutputs();
}

TEST_F(DalvexReset, mixerPairsTheBusesAndShowsProgramAndPreviewOfTheEvenOnes) {
    ASSERT_EQ(frame->ProcessResetToDalvexSetupAll(AUX_MIXER_MIXER), SYS_OK);

    // Asking for Mixer gives it to the even buses only, and each odd neighbour becomes PGM_PVW.
    // The aux mapping is the same for both types.
    EXPECT_EQ(MEMixers(), (std::vector<eAuxMixerType>{AUX_MIXER_MIXER, AUX_MIXER_PGM_PVW, AUX_MIXER_MIXER,
                                                      AUX_MIXER_PGM_PVW, AUX_MIXER_MIXER, AUX_MIXER_PGM_PVW}));
    const std::vector<CtrlAuxOutElement> layout = DalvexAuxLayout();
    for (int aux = 0; aux < 20; ++aux)
        EXPECT_EQ(AuxOut(aux), layout[static_cast<std::size_t>(aux)]) << "aux " << aux;
}

// What each multiviewer window shows, told by the title it is given: a card output's label, or for windows 14 and
// 15 their crosspoint's label.
struct WindowCase {
    eAuxMixerType mixer;
    // Windows 0 to 5: the M/E card bus and side.
    std::vector<std::pair<int, bool>> meWindows;
};

TEST_F(DalvexReset, multiviewerWindowsFollowTheLayoutTable) {
    // True is the program side, false the preview side. With PGM_PVW, window 3 shows the program
    // of bus 3; with Mixer the windows go in pairs, so windows 2 and 3 show program and preview of
    // bus 2.
    const std::vector<WindowCase> cases = {
        {AUX_MIXER_PGM_PVW, {{0, true}, {1, true}, {2, true}, {3, true}, {4, true}, {5, true}}},
        {AUX_MIXER_MIXER, {{0, true}, {0, false}, {2, true}, {2, false}, {4, true}, {4, false}}},
    };
    for (const WindowCase& c : cases) {
        SCOPED_TRACE(c.mixer);
        // Starts the second pass from the same state and drops the titles of the first.
        Arrange();
        ASSERT_EQ(frame->ProcessResetToDalvexSetupAll(c.mixer), SYS_OK);

        // Evaluated after the reset, so the labels are those the translator holds once its own
        // data has been reset.
        const auto card = [](int slot, ModuleType module, int output, bool program) {
            std::string name;
            Translator().GetAuxCardLabel(static_cast<SlotNumber>(slot), module, static_cast<unsigned char>(output),
                                         name, program);
            return name;
        };
        // The expected title is the label as a CtrlBusElement returns it, so the translator's
        // label is passed through one and not compared directly.
        const auto crosspoint = [](int input) {
            std::string label;
            Translator().GetXPTLabel(static_cast<XPTInput>(input), label);
            CtrlBusElement element;
            element.InitToXPTInput(label, static_cast<XPTInput>(input), MODULE_NONE);
            return std::string(element.GetLabel());
        };
        std::map<int, std::string> expected;
        for (std::size_t window = 0; window < c.meWindows.size(); ++window)
            expected[static_cast<int>(window)] =
                card(8, MODULE_ME, c.meWindows[window].first, c.meWindows[window].second);
        // Windows 6 to 9 are the program sides of slot 12 channels 0 and 1, then slot 13 channels
        // 0 and 1; windows 10 to 13 are the preview sides in the same order. Window 11 is thus
        // slot 12 channel 1 preview.
        int window = 6;
        for (bool program : {true, false})
            for (int slot : {12, 13})
                for (int channel : {0, 1})
                    expected[window++] = card(slot, MODULE_UNIVERSAL_OUTPUT, channel, program);
        expected[14] = crosspoint(9);
        expected[15] = crosspoint(13);
        // The translator was reset first: the label set before the reset is gone.
        EXPECT_NE(expected[14], "OWN9");

        // Comparing whole maps also fails on a missing window or an extra one.
        EXPECT_EQ(Titles(), expected);
    }
}

TEST_F(DalvexReset, otherMixerTypeChangesOnlyFormatTranslatorAndTransitions) {
    const std::vector<eAuxMixerType> before = MEMixers();

    ASSERT_EQ(frame->ProcessResetToDalvexSetupAll(AUX_MIXER_STANDARD), SYS_OK);

    // Standard is neither of the two Dalvex types, so the mapping and mixer steps are left out.
    // Only the document with the reset format goes out, yet the call still answers SYS_OK.
    ASSERT_EQ(dispatched.size(), 1U);
    EXPECT_NE(dispatched[0].text.find(N(DL_ResetOut)), std::string::npos) << dispatched[0].text;
    EXPECT_EQ(AuxOut(0), Output(MODULE_NAC, 11, 0, AUX_OUT_PGM));
    EXPECT_EQ(MEMixers(), before);
    std::string label;
    Translator().GetXPTLabel(XPTInput{9}, label);
    EXPECT_NE(label, "OWN9");
    ExpectAuxTransitionsAreTheDalvexOutputs();
}

TEST_F(DalvexReset, withoutALinkOnlyTheTranslatorAndTransitionsChange) {
    Disconnect();

    // A missing link is no failure here, unlike in DoSysSaveAll, which answers SYS_MISSING_IF when
    // nothing later fails.
    ASSERT_EQ(frame->ProcessResetToDalvexSetupAll(AUX_MIXER_PGM_PVW), SYS_OK);

    EXPECT_TRUE(dispatched.empty());
    EXPECT_EQ(fake->ReceivedCount(FakeFrame::Link::Command), 0U);
    EXPECT_EQ(AuxOut(0), Output(MODULE_NAC, 11, 0, AUX_OUT_PGM));
    std::string label;
    Translator().GetXPTLabel(XPTInput{9}, label);
    EXPECT_NE(label, "OWN9");
    ExpectAuxTransitionsAreTheDalvexOutputs();
    // Nor do the parts on their own reach the translator without a link.
    frame->ProcessResetToDalvexSetupMEAUX(AUX_MIXER_MIXER, 0, 11);
    frame->ProcessResetToDalvexSetupUOC(12);
    // Aux 0 is where the M/E part of the layout begins and aux 12 where the output cards begin.
    // Both still hold what Arrange gave them.
    EXPECT_EQ(AuxOut(0), Output(MODULE_NAC, 11, 0, AUX_OUT_PGM));
    EXPECT_EQ(AuxOut(12), Output(MODULE_NAC, 11, 4, AUX_OUT_PGM));
}

TEST_F(DalvexReset, meAuxPartMapsFromItsFirstAuxAndLeavesTheRest) {
    ASSERT_EQ(frame->ProcessResetToDalvexSetupMEAUX(AUX_MIXER_MIXER, 0, 11), SYS_OK);

    const std::vector<CtrlAuxOutElement> layout = DalvexAuxLayout();
    for (int aux = 0; aux < 12; ++aux)
        EXPECT_EQ(AuxOut(aux), layout[static_cast<std::size_t>(aux)]) << "aux " << aux;
    // Six buses with two sides each fill aux 0 to 11, so aux 12 is the first one this part must
    // leave alone.
    EXPECT_EQ(AuxOut(12), Output(MODULE_NAC, 11, 4, AUX_OUT_PGM));
    EXPECT_EQ(MEMixers(), (std::vector<eAuxMixerType>{AUX_MIXER_MIXER, AUX_MIXER_PGM_PVW, AUX_MIXER_MIXER,
                                                      AUX_MIXER_PGM_PVW, AUX_MIXER_MIXER, AUX_MIXER_PGM_PVW}));
}
} // namespace

/*
 * Checks the controller part of a memory register: which items it writes, what it takes back from
 * a file and what it hands to the live objects on recall. A CtrlMemSettings marks its items as
 * enabled, takes their values from the panel hub or from itself when written, and on reading
 * enables what the text contains. The tests compare the XML text and the list from Describe. User
 * lists, custom maps and transitions are global objects, so tests change them between writing and
 * reading to prove where a value came from.
 */
#include "MemoryRig.h"

#include "foundation/AllTransVars.h"
#include "foundation/AuxUserDefined.h"
#include "foundation/DataDirFixture.h"
#include "panel/CustomMap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace memory_rig;
using frame_command_rig::Close;
using frame_command_rig::Open;
using frame_command_rig::Sec;
using frame_command_rig::Value;
using Lines = std::vector<std::string>;

// Writes the register into an empty document and returns the text. With fromCurrentState true the
// values come from the panel as it is now, with false from what the register already holds.
std::string MemSettingsText(CtrlMemSettings& ctrl, bool fromCurrentState) {
    tag_eSysErrors status = SYS_OK;
    // The cast picks the constructor that takes text; a bare nullptr could fit other pointer
    // overloads.
    FrameXMLData document(static_cast<const char*>(nullptr), &status);
    ctrl.ToXML(document, true, fromCurrentState);
    std::string text;
    document.GetXMLString(text, true, false);
    return text;
}

// A failed assertion here ends just this helper and not the calling test, which goes on with an
// unread register.
void Read(CtrlMemSettings& ctrl, const std::string& text) {
    tag_eSysErrors status = SYS_OK;
    FrameXMLData document(text.c_str(), &status);
    ASSERT_EQ(status, SYS_OK);
    ctrl.FromXML(document, true);
}

void ReadCtrlFile(CtrlMemSettings& ctrl, const std::string& path) {
    Read(ctrl, ReadText(path));
}

// Builds a recognisable bus element: input 9 is named "X9".
CtrlBusElement Crosspoint(int input) {
    CtrlBusElement element;
    element.InitToXPTInput("X" + std::to_string(input), static_cast<XPTInput>(input), MODULE_ME);
    return element;
}

// Works without a frame: a data directory, the fake hub, and a bus translator and tally manager of
// its own that serve as the live objects.
class CtrlMemSettingsTest : public DataDirTest {
protected:
    void SetUp() override {
        DataDirTest::SetUp();
        SetFileSystemSync([] {});
        SetCtrlMainMgr(&hub);
        live.Initialize(1, false);
        tally.Initialize(false);
    }
    void TearDown() override {
        // The hub is a member of this fixture, so the global pointer must be cleared before it is
        // destroyed.
        SetCtrlMainMgr(nullptr);
        SetFileSystemSync({});
    }

    FakeHub hub;
    BusTranslator live;
    TallyMgr tally;
};

TEST_F(CtrlMemSettingsTest, writesTheEnabledItemsAsThePanelShowsThemAndReadsExactlyThoseBack) {
    CtrlMemSettings ctrl(&live, &tally);
    ctrl.SetHMESettings(HME_MEM_PST, true);
    ctrl.SetHMESettings(HME_MEM_KEY1_FX, true);
    ctrl.SetFMESettings(FME_MEM_BGARM, 0, true);
    ctrl.SetFMESettings(FME_MEM_KEY2_FILL, 0, true);
    ctrl.SetFMESettings(FME_MEM_KEY2_CUT, 0, true);
    ctrl.SetFMESettings(FME_MEM_PGM, 1, true);
    ctrl.SetFMESettings(FME_MEM_PGM, 2, true); // no third M/E: ignored
    ctrl.SetAUXSettings(AUX_MEM_SOURCE, 3, true);
    ctrl.SetAUXSettings(AUX_MEM_RATE, 7, true);
    ctrl.SetAUXSettings(AUX_MEM_RATE, 30, true); // past the last aux: ignored

    const std::string text = MemSettingsText(ctrl, true);
    EXPECT_PRED2(Contains, text, Open(DL_HME, 0) + Value(DL_PSTSrc, "2") + Value(DL_Key1FX, "1") + Close(DL_HME));
    // Written in the layout's order, not the enables' order.
    EXPECT_PRED2(Contains, text,
                 Open(DL_ME, 0) + Value(DL_BGARM, "1") + Value(DL_Key2F, "106") + Value(DL_Key2A, "105") +
                     Close(DL_ME));
    EXPECT_PRED2(Contains, text, Open(DL_ME, 1) + Value(DL_PGMSrc, "111") + Close(DL_ME));
    // The hub answers 40 + aux for a source and 100 + aux for a rate, which gives 43 for aux 3 and
    // 107 for aux 7. Each aux holds just the item that was enabled for it.
    EXPECT_PRED2(Contains, text,
                 Open(DL_MemAUX, 0) + Sec(DL_MemAUXSub, 3, Value(DL_AuxSource, "43")) +
                     Sec(DL_MemAUXSub, 7, Value(DL_TransTime, "107")) + Close(DL_MemAUX));
    EXPECT_FALSE(Contains(text, "<" + frame_command_rig::N(DL_MemCUST)));
    EXPECT_FALSE(Contains(text, "<" + frame_command_rig::N(DL_Tally) + " "));

    CtrlMemSettings back(&live, &tally);
    // Everything is enabled before the read, so the short list expected below proves that reading
    // switches off the items the text lacks.
    back.SetAll();
    Read(back, text);
    // Describe goes by enum number, so cut (5) comes before fill (6) here although the file has
    // them the other way round. The value 111 is panel 1, index 1, item 1.
    const Lines expected{"HME.2=2",   "HME.5=1",   "ME0.0=1",     "ME0.5=105",
                         "ME0.6=106", "ME1.1=111", "AUX3.src=43", "AUX7.rate=107"};
    EXPECT_EQ(Describe(ctrl), expected);
    EXPECT_EQ(Describe(back), expected);
    EXPECT_FALSE(back.GetUserListsSet());
    EXPECT_FALSE(back.GetOwnTallyMgr()->AnythingSet());
}

TEST_F(CtrlMemSettingsTest, aFileHoldingOnlyTheHalfMEPresetBusRestoresOnlyThatItem) {
    CtrlMemSettings ctrl(&live, &tally);
    // Starts with all items enabled, so that the checks below show the missing sections being
    // switched off.
    ctrl.SetAll();
    Read(ctrl, Sec(DL_CtrlMEM, 0,
                   Value(DL_Lock_505, "1") + Value(DL_Desc, "Studio") + Value(DL_KeyAssign, "4") +
                       Sec(DL_HME, 0, Value(DL_PSTSrc, "9"))));
    EXPECT_EQ(Describe(ctrl), Lines{"HME.2=9"});
    EXPECT_TRUE(ctrl.getLock());
    EXPECT_EQ(ctrl.getKeyAssign(), 4);
    EXPECT_EQ(ctrl.getDescription().toStdString(), "Studio");
    EXPECT_FALSE(ctrl.GetOwnBusTranslator()->AnythingSet(BUS_ENABLE_ALL));
    EXPECT_FALSE(ctrl.AnythingSetCust(PresetCust::kTransitions));

    // A document without the section changes nothing.
    Read(ctrl, Sec(DL_Tally, 0, ""));
    // A missing item inside the section switches that item off, but a missing section leaves the
    // register as the previous read left it, lock included.
    EXPECT_EQ(Describe(ctrl), Lines{"HME.2=9"});
    EXPECT_TRUE(ctrl.getLock());
}

TEST_F(CtrlMemSettingsTest, aBlankDescriptionWritesNoElement) {
    struct Case {
        const char* given;
        const char* written; // null: no element
    };
    // Leading blanks are cut off. A description that has nothing left is not written at all, so no
    // empty element appears in the file.
    for (const Case& c : {Case{"  Cam 1", "Cam 1"}, Case{"   ", nullptr}, Case{"", nullptr}}) {
        CtrlMemSettings ctrl(&live, &tally);
        ctrl.setDescription(QString::fromLatin1(c.given));
        const std::string text = MemSettingsText(ctrl, false);
        if (c.written != nullptr)
            EXPECT_PRED2(Contains, text, Value(DL_Desc, c.written)) << c.given;
        else
            EXPECT_FALSE(Contains(text, "<" + frame_command_rig::N(DL_Desc))) << c.given;
    }
}

// A description in 8-bit characters, as the pages send it, is read back from the file as it was written; a file that
// spells a character as a numeric reference gives that character.
TEST_F(CtrlMemSettingsTest, aDescriptionIsReadBackAsItWasWritten) {
    // The second text is two characters whose 8-bit codes, C3 and A9, are also the UTF-8 form of a
    // single accented letter. It would come back as that one letter if the reader took the stored
    // bytes for UTF-8 once too often.
    for (const char* given : {"Caf\u00E9 \u00BD", "\u00C3\u00A9", "Cam 1"}) {
        SCOPED_TRACE(given);
        CtrlMemSettings written(&live, &tally);
        written.setDescription(QString::fromUtf8(given));
        CtrlMemSettings read(&live, &tally);
        Read(read, MemSettingsText(written, false));
        EXPECT_EQ(read.getDescription().toStdString(), given);
    }
    CtrlMemSettings read(&live, &tally);
    // 233 is hexadecimal E9, the same accented letter as in the first text above.
    Read(read, Open(DL_CtrlMEM, 0) + Value(DL_Desc, "Caf&#233;") + Close(DL_CtrlMEM));
    EXPECT_EQ(read.getDescription().toStdString(), "Caf\u00E9");
}

TEST_F(CtrlMemSettingsTest, theBusTranslationsWrittenAreThoseTheRegisterHolds) {
    // Each case names the parts a register holds; the test expects the same parts, and no others
    // of the four, after a round trip.
    struct Case {
        const char* name;
        std::vector<tag_eBusEnables> held;
    };
    const std::vector<tag_eBusEnables> all{BUS_ENABLE_XPT_LABELS, BUS_ENABLE_BUS_MAPS, BUS_ENABLE_OUTPUT_NAMES,
                                           BUS_ENABLE_AUX_OUT_MAP};
    for (const Case& c : {Case{"all four (mask 16)", all},
                          Case{"maps and aux outputs (mask 10)", {BUS_ENABLE_BUS_MAPS, BUS_ENABLE_AUX_OUT_MAP}},
                          Case{"labels only", {BUS_ENABLE_XPT_LABELS}}, Case{"none", {}}}) {
        CtrlMemSettings ctrl(&live, &tally);
        for (tag_eBusEnables part : c.held)
            ctrl.GetOwnBusTranslator()->SetEnables(part);
        const std::string text = MemSettingsText(ctrl, true);
        // The section is expected in every case, even when no part is held, so its presence alone
        // says nothing about its contents.
        EXPECT_PRED2(Contains, text, "<" + frame_command_rig::N(DL_BusTranslator) + " Num=\"0\">") << c.name;

        CtrlMemSettings back(&live, &tally);
        Read(back, text);
        for (tag_eBusEnables part : all) {
            // Looks up whether this part belongs to the case, so that absent parts are checked as
            // strictly as present ones.
            const bool held = std::find(c.held.begin(), c.held.end(), part) != c.held.end();
            EXPECT_EQ(back.GetOwnBusTranslator()->AnythingSet(part), held) << c.name << " part " << part;
        }
        bool own = false;
        // The flag must agree with the returned pointer: true exactly when the register's own
        // translator is the one in use.
        EXPECT_EQ(back.GetUsedInputMapBusTranslator(&own) == back.GetOwnBusTranslator(), own) << c.name;
    }
}

TEST_F(CtrlMemSettingsTest, aRewriteFromTheRegisterKeepsItsUserListsAndCustomPart) {
    AuxUserDefined& lists = *getAuxUserDefined();
    CustomMap& maps = *getCustomMaps();
    AllTransVars& transitions = *GetAllTransVars();
    lists.setUserDefName(0, QStringLiteral("Cams"));
    ASSERT_EQ(maps.setCustomButtonData(1, 0, CUSTOM_MAP_TRANSITION, 3), SYS_OK);
    transitions.setAuxChecked(4, true);

    const std::string path = DataFile("MEMCtrlTest.txt");
    {
        // This register lives in its own block, so the next one can know the stored values from
        // the file alone.
        CtrlMemSettings stored(&live, &tally);
        stored.SetCustSettings(PresetCust::kTransitions, true);
        stored.SetCustSettings(PresetCust::kBus1, true);
        stored.SetUserListsSet(true);
        ASSERT_EQ(stored.ToXMLFile(path, true), SYS_OK);
    }
    CtrlMemSettings reg(&live, &tally);
    ReadCtrlFile(reg, path);

    // The live state moves on; a lock change then rewrites the register's file.
    lists.setUserDefName(0, QStringLiteral("Other"));
    maps.clearCustomButtonData(1, 0);
    transitions.setAuxChecked(4, false);
    reg.setLock(true);
    // False makes the register write what it read earlier; just the lock has changed.
    ASSERT_EQ(reg.ToXMLFile(path, false), SYS_OK);

    const std::string text = ReadText(path);
    EXPECT_PRED2(Contains, text, Value(DL_UserDefListName, "Cams"));
    EXPECT_FALSE(Contains(text, "Other"));
    CtrlMemSettings back(&live, &tally);
    ReadCtrlFile(back, path);
    EXPECT_TRUE(back.getLock());
    EXPECT_TRUE(back.GetUserListsSet());
    EXPECT_EQ(back.GetCust().GetTransitions().aux[4], 1);
    // Stops the test when the bus is not enabled, because the lines below read its buttons.
    ASSERT_TRUE(back.GetCust().BusEnabled(1));
    EXPECT_EQ(back.GetCust().GetBus(1).buttons.at(0).type, CUSTOM_MAP_TRANSITION);
    EXPECT_EQ(back.GetCust().GetBus(1).buttons.at(0).value, 3);
}

TEST_F(CtrlMemSettingsTest, aRecallHandsTheLiveObjectsWhatTheRegisterHolds) {
    AuxUserDefined& lists = *getAuxUserDefined();
    // Sets the live list name, input 1 and the first tally colour, then stores them in a file from
    // that current state. The live objects keep the values after the call.
    const auto write = [&](const char* name, int input, int colour, const std::string& path) {
        lists.setUserDefName(0, QString::fromLatin1(name));
        live.SetInputInfo(1, Crosspoint(input), false, true);
        tally.GetTallyInfo(0)->SetColor(colour);
        CtrlMemSettings stored(&live, &tally);
        stored.SetUserListsSet(true);
        stored.GetOwnBusTranslator()->SetEnables(BUS_ENABLE_BUS_MAPS);
        stored.GetOwnTallyMgr()->SetAll();
        ASSERT_EQ(stored.ToXMLFile(path, true), SYS_OK);
    };
    write("A", 9, 5, DataFile("A.txt"));
    write("B", 10, 2, DataFile("B.txt"));

    // After both writes the live objects hold B's values: name B, input 10, colour 2. Finding A, 9
    // and 5 at the end can therefore come from the recall alone.
    CtrlMemSettings a(&live, &tally), b(&live, &tally);
    ReadCtrlFile(a, DataFile("A.txt"));
    // Reading another register refills the lists' shared staging area.
    ReadCtrlFile(b, DataFile("B.txt"));
    // Register A must bring its own copy of the lists, since the shared staging area was last
    // filled by B.
    a.PostRecallEMEM();

    EXPECT_EQ(lists.getUserDefName(0).toStdString(), "A");
    CtrlBusElement button;
    live.GetInputInfo(1, &button, true);
    EXPECT_EQ(static_cast<int>(button.GetXPTInput()), 9);
    EXPECT_EQ(tally.GetTallyInfo(0)->GetColor(), 5);
}

TEST_F(CtrlMemSettingsTest, aFailedWriteLeavesTheOldFileWhole) {
    const std::string path = DataFile("CtrlMemStartup.txt");
    CtrlMemSettings ctrl(&live, &tally);
    // The first file holds one item. All items are enabled before the second attempt, so that a
    // partly written file could not look like the old one.
    ctrl.SetHMESettings(HME_MEM_PST, true);
    ASSERT_EQ(ctrl.ToXMLFile(path, true), SYS_OK);
    const std::string before = ReadText(path);
    const auto entries = DataDirEntries();

    ctrl.SetAll();
    {
        // Lets no file grow beyond 64 bytes, which makes the write fail partway. The block ends
        // the limit before the files are compared.
        FileSizeLimit limit(64);
        EXPECT_LT(ctrl.ToXMLFile(path, true), 0);
    }
    EXPECT_EQ(ReadText(path), before);
    // The directory listing must be unchanged too, so a failed write may not leave a temporary
    // file behind.
    EXPECT_EQ(DataDirEntries(), entries);
}

} // namespace

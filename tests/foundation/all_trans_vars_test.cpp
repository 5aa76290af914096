/*
 * Exercises AllTransVars through its public calls: learning a selection into a numbered slot,
 * recalling and resetting slots, the text kept in AllTrans.txt and the change sent to the GUI.
 * Each test starts in a fresh data directory, so a first construction finds no file and reports
 * SYS_NOT_FOUND, while one after a save reports SYS_OK. A selection is 30 aux flags, two FME flags
 * and one HME flag. The saved file is compared as a whole with text built here, so a change in
 * element order or line breaks fails too.
 */
#include "DataDirFixture.h"

#include "foundation/AllTransVars.h"
#include "support/MessageCapture.h"
#include "support/XmlFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// One selection as the file writes it.
std::string SelectionText(int n, const std::set<int>& aux, bool fme0, bool fme1, bool hme) {
    // Each flag becomes a numbered section of its own. The order Aux 0 to 29, FME 0, FME 1, HME 0
    // matters, because the result is compared as one string.
    auto section = [](const char* name, int num, bool on) {
        return "<" + std::string(name) + " Num=\"" + std::to_string(num) + "\">\n<Trans>" + (on ? "1" : "0") +
               "</Trans>\n</" + name + ">\n";
    };
    std::string text = "<AllTrans Num=\"" + std::to_string(n) + "\">\n";
    for (int a = 0; a < 30; ++a)
        text += section("Aux", a, aux.count(a) != 0);
    text += section("FME", 0, fme0) + section("FME", 1, fme1) + section("HME", 0, hme);
    return text + "</AllTrans>\n";
}

class AllTransVarsTest : public DataDirTest {
protected:
    // The status starts as SYS_FAILURE, so a constructor that left it unwritten would not pass for
    // success. A mismatch is an EXPECT, so the object is still returned and the test goes on.
    std::unique_ptr<AllTransVars> Create(int expectedStatus) {
        tag_eSysErrors status = SYS_FAILURE;
        auto vars = std::make_unique<AllTransVars>(&status);
        EXPECT_EQ(status, expectedStatus);
        return vars;
    }
    std::string File() const { return DataFile("AllTrans.txt"); }
};

TEST_F(AllTransVarsTest, freshStartReportsAndTellsTheGuiOnlyWhenAsked) {
    RecordingGui gui;
    MessageCapture capture;
    const auto vars = Create(SYS_NOT_FOUND);
    EXPECT_TRUE(capture.Contains("ERROR: Reading AllTransVars from NV (-9999)"));
    EXPECT_TRUE(gui.changes.empty());
    vars->SendCurrentToGUI();
    // Without a file the defaults include both FMEs and the HME but no aux.
    EXPECT_EQ(gui.changes, (std::vector<GuiChange>{{"100,101,102", "TransitionAllTrans_Sel", "1"}}));
}

// The device text holds aux numbers as they are, then 100 for FME 0, 101 for FME 1 and 102 for
// HME. Aux 17 and 3 with FME 1 give "3,17,101": ascending, whatever order they were set in.
struct DeviceTextCase {
    const char* name;
    std::vector<int> aux;
    bool fme0, fme1, hme;
    const char* device;
};

TEST_F(AllTransVarsTest, guiDeviceListsTheIncludedItems) {
    const std::vector<DeviceTextCase> cases = {
        {"auxAndSecondBank", {17, 3}, false, true, false, "3,17,101"},
        {"nothing", {}, false, false, false, ""},
        {"edges", {0, 29}, true, false, true, "0,29,100,102"},
    };
    const auto vars = Create(SYS_NOT_FOUND);
    RecordingGui gui;
    for (const DeviceTextCase& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one object and one recorder, so both are emptied first; otherwise a case
        // would inherit flags and changes from the one before it.
        gui.changes.clear();
        vars->ClearCurrent();
        for (int a : c.aux)
            vars->setAuxChecked(a, true);
        vars->SetFMEChecked(0, c.fme0);
        vars->SetFMEChecked(1, c.fme1);
        vars->SetHMEChecked(c.hme);
        vars->SendCurrentToGUI();
        // An empty selection is sent as well, with an empty device text.
        EXPECT_EQ(gui.changes, (std::vector<GuiChange>{{c.device, "TransitionAllTrans_Sel", "1"}}));
    }
}

TEST_F(AllTransVarsTest, learnedSelectionIsSavedAsItsExactTextAndComesBackCurrent) {
    {
        // This object ends with the inner scope, so the flags checked on the second object have to
        // come from the file.
        const auto vars = Create(SYS_NOT_FOUND);
        vars->ClearCurrent();
        vars->setAuxChecked(3, true);
        vars->setAuxChecked(17, true);
        vars->SetFMEChecked(1, true);
        ASSERT_EQ(vars->SaveAllTrans(0), SYS_OK);
    }
    std::string expected =
        "<?xml version=\"1.0\"?>\n<AllTransVars Num=\"0\">\n" + SelectionText(0, {3, 17}, false, true, false);
    // Slots 1 to 10 were not learned and hold the defaults, yet they are written too: one learn
    // saves all eleven selections.
    for (int n = 1; n < 11; ++n)
        expected += SelectionText(n, {}, true, true, true);
    expected += "</AllTransVars>\n";
    EXPECT_EQ(ReadFile(File()), expected);

    // The constructor recalls stored selection 0.
    const auto vars = Create(SYS_OK);
    EXPECT_TRUE(vars->GetAuxChecked(3));
    EXPECT_TRUE(vars->GetAuxChecked(17));
    EXPECT_FALSE(vars->GetAuxChecked(4));
    EXPECT_FALSE(vars->GetFMEChecked(0));
    EXPECT_TRUE(vars->GetFMEChecked(1));
    EXPECT_FALSE(vars->GetHMEChecked());
    // Saving what was just loaded must give the same text, which shows that a load and save round
    // trip loses nothing.
    ASSERT_EQ(vars->Save(), SYS_OK);
    EXPECT_EQ(ReadFile(File()), expected);
}

TEST_F(AllTransVarsTest, numbersOutsideTheTablesChangeNothing) {
    const auto vars = Create(SYS_NOT_FOUND);
    vars->ClearCurrent();
    // Slots run from 0 to 10, so 11 is the first number past the end.
    EXPECT_EQ(vars->ResetAllTrans(11, true), SYS_RANGE);
    EXPECT_EQ(vars->RecallAllTrans(11, true), SYS_RANGE);
    EXPECT_EQ(vars->RecallAllTrans(-1, true), SYS_RANGE);
    EXPECT_EQ(vars->SaveAllTrans(11), SYS_RANGE);
    // The item setters differ from the slot calls: a number past the end is ignored but answered
    // with SYS_OK, and the getters answer false for it.
    EXPECT_EQ(vars->setAuxChecked(30, true), SYS_OK);
    EXPECT_EQ(vars->SetFMEChecked(2, true), SYS_OK);
    EXPECT_FALSE(vars->GetAuxChecked(30));
    EXPECT_FALSE(vars->GetFMEChecked(2));
    EXPECT_FALSE(vars->GetFMEChecked(0));
    EXPECT_FALSE(vars->GetFMEChecked(1));
    EXPECT_FALSE(Exists(File()));
}

TEST_F(AllTransVarsTest, recallResetAndSetCurrent) {
    const auto vars = Create(SYS_NOT_FOUND);
    RecordingGui gui;
    vars->ClearCurrent();
    vars->setAuxChecked(5, true);
    ASSERT_EQ(vars->SaveAllTrans(4), SYS_OK);
    // Slot 0 still holds the defaults, which have no aux, so this recall drops aux 5 from the
    // current selection. The false keeps it from the GUI.
    ASSERT_EQ(vars->RecallAllTrans(0, false), SYS_OK);
    EXPECT_FALSE(vars->GetAuxChecked(5));
    ASSERT_EQ(vars->RecallAllTrans(4, true), SYS_OK);
    EXPECT_TRUE(vars->GetAuxChecked(5));
    ASSERT_EQ(vars->ResetAllTrans(4, false), SYS_OK);
    ASSERT_EQ(vars->RecallAllTrans(4, true), SYS_OK);

    tag_sAllTransData chosen{};
    chosen.aux[9] = 1;
    ASSERT_EQ(vars->SetCurrent(chosen), SYS_OK);
    EXPECT_TRUE(vars->GetAuxChecked(9));
    // The changes come from the recall of the learned slot, the recall after its reset and
    // SetCurrent, which tells the GUI unasked. The learn, the recall with false and the reset with
    // false add none.
    const std::vector<GuiChange> expected = {
        {"5", "TransitionAllTrans_Sel", "1"},
        {"100,101,102", "TransitionAllTrans_Sel", "1"},
        {"9", "TransitionAllTrans_Sel", "1"},
    };
    EXPECT_EQ(gui.changes, expected);
}

TEST_F(AllTransVarsTest, registerSelectionKeepsFlagsItsTextLacks) {
    const auto store = ParseStore("<AllTrans Num=\"2\"><Aux Num=\"4\"><Trans>1</Trans></Aux>"
                                  "<FME Num=\"0\"><Trans>0</Trans></FME><FME Num=\"1\"></FME></AllTrans>");
    tag_sAllTransData data{};
    // FME 1 has a section without a value and HME has no section, so these two presets must
    // outlive the read.
    data.fme[1] = 1;
    data.hme = 1;
    EXPECT_EQ(AllTransVarsFromXML(store.get(), &data, 2), SYS_OK);
    EXPECT_EQ(data.aux[4], 1);
    EXPECT_EQ(data.fme[0], 0);
    EXPECT_EQ(data.fme[1], 1);
    EXPECT_EQ(data.hme, 1);

    // The number selects the section: the store holds number 2, so asking for 3 fails.
    EXPECT_EQ(AllTransVarsFromXML(store.get(), &data, 3), SYS_FAILURE);
    EXPECT_EQ(AllTransVarsFromXML(nullptr, &data, 2), SYS_MISSING_IF);
    EXPECT_EQ(AllTransVarsToXML(store.get(), nullptr, 2), SYS_MISSING_IF);
    // This reset clears the flags to 0, whereas a reset slot comes back with both FMEs and the HME
    // set.
    EXPECT_EQ(ResetAllTransVars(&data), SYS_OK);
    EXPECT_EQ(data.hme, 0);
    EXPECT_EQ(data.fme[1], 0);
}

TEST_F(AllTransVarsTest, unreadableFileIsKeptAsideAndDefaultsUsed) {
    const std::string bad = "<?xml version=\"1.0\"?>\n<AllTransVars Num=\"0\">\n<AllTrans Num=\"0\">\n<Aux Num";
    WriteFile(File(), bad);
    MessageCapture capture;
    // An unreadable file is not reported as a failure: the status is SYS_OK, the text moves to a
    // .bad name and the defaults become current.
    const auto vars = Create(SYS_OK);
    EXPECT_TRUE(capture.Contains("Data file " + File() + " not readable: "));
    EXPECT_TRUE(vars->GetFMEChecked(0));
    EXPECT_TRUE(vars->GetHMEChecked());
    EXPECT_EQ(ReadFile(File() + ".bad"), bad);
    EXPECT_FALSE(Exists(File()));
}

TEST_F(AllTransVarsTest, learnThatCannotBeSavedSaysSo) {
    const auto vars = Create(SYS_NOT_FOUND);
    // A good file must exist first, so that the failed learn has something it could damage.
    ASSERT_EQ(vars->Save(), SYS_OK);
    const std::string before = ReadFile(File());
    vars->setAuxChecked(1, true);
    MessageCapture capture;
    int result = SYS_OK;
    {
        // Eleven selections need far more than 64 bytes, so the write fails partway. The scope
        // lifts the limit before the checks.
        FileSizeLimit limit(64);
        result = vars->SaveAllTrans(1);
    }
    EXPECT_EQ(result, SYS_FAILURE);
    EXPECT_TRUE(capture.Contains("Saving " + File() + " failed"));
    EXPECT_EQ(ReadFile(File()), before);
    EXPECT_EQ(vars->DeleteNV(), SYS_OK);
    EXPECT_FALSE(Exists(File()));
}

} // namespace

/*
 * Checks how SystemVars starts from built-in defaults, saves its settings as XML in SysVar.txt and
 * loads them again. Objects are built through Create, which also checks the status the constructor
 * reports: SYS_NOT_FOUND without a file, SYS_OK once one exists, even an unreadable one.
 * kDefaultFile is the fixed point: untouched defaults must be saved as exactly this text, and the
 * loading tests edit pieces of it to feed in one odd value. Settings pass from one object to the
 * next through the file alone, so a test of loading has to save or write the file before it calls
 * Create again.
 */
#include "DataDirFixture.h"

#include "foundation/SystemVars.h"
#include "foundation/XMLDataPugi.h"
#include "support/MessageCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// One byte per component, the first in the highest byte: 0xC0 is 192, 0xA8 is 168, then 0 and 4.
// It has to agree with <FrameIP> in kDefaultFile, as both stand for the same default.
constexpr unsigned kFrameDefault = 0xC0A80004; // 192.168.0.4

// Compared byte for byte with what Save writes, so element order, the missing indentation and the
// last line feed all count. Tests that edit this text search for whole lines of it, so a change
// here may have to be repeated in their search strings.
const char* const kDefaultFile = R"(<?xml version="1.0"?>
<SysVars Num="0">
<NIC Num="0">
<DHCP>0</DHCP>
<IP>192.168.0.5</IP>
<Netmask>255.255.255.0</Netmask>
<Gateway>0.0.0.0</Gateway>
</NIC>
<NIC Num="1">
<DHCP>1</DHCP>
<IP>192.168.0.6</IP>
<Netmask>255.255.255.0</Netmask>
<Gateway>0.0.0.0</Gateway>
</NIC>
<FrameIP>192.168.0.4</FrameIP>
<FramePort>9876</FramePort>
<FrameASyncPort>9877</FrameASyncPort>
<ME_TBAR Num="0">
<TBarJoyEnable>1</TBarJoyEnable>
</ME_TBAR>
<ME_TBAR Num="1">
<TBarJoyEnable>1</TBarJoyEnable>
</ME_TBAR>
<HME_TBAR Num="0">
<TBarJoyEnable>1</TBarJoyEnable>
</HME_TBAR>
<TBarJoyEnable>1</TBarJoyEnable>
<Fine>0</Fine>
<DSKCut>0</DSKCut>
<DSKFill>0</DSKFill>
<AUXMultiSelectMode>0</AUXMultiSelectMode>
<StillsAutoAdvanceMode>1</StillsAutoAdvanceMode>
<ME2Panel>0</ME2Panel>
<UserPreference Num="0">
<PanelSleep>10</PanelSleep>
<PanelTimeOut>10</PanelTimeOut>
<BtnLEDBrtness>4</BtnLEDBrtness>
<PanelBtnBrtness>10</PanelBtnBrtness>
<TouchScreenBrtness>10</TouchScreenBrtness>
<TextDisplayBrtness>10</TextDisplayBrtness>
<TextDisplayContrast>10</TextDisplayContrast>
<CustomME1Mode>0</CustomME1Mode>
<CustomME2Mode>0</CustomME2Mode>
<ME1LockedOut>0</ME1LockedOut>
<ME2LockedOut>0</ME2LockedOut>
<PGMLockedOut>0</PGMLockedOut>
<ShiftButtonsLatching>1</ShiftButtonsLatching>
<MemoryAutoLock>0</MemoryAutoLock>
<MemoryStoreAllOn>1</MemoryStoreAllOn>
</UserPreference>
<AUXAssign Num="0">
<BusButton Num="0">
<InType>1</InType>
<FrameSrc Num="0">
<SrcType>0</SrcType>
<XPTInput>17</XPTInput>
<SlotModuleType>0</SlotModuleType>
<TestPattern>0</TestPattern>
<MatteSrc>0</MatteSrc>
<MatteY>0</MatteY>
<MatteCb>0</MatteCb>
<MatteCr>0</MatteCr>
<Bkt>0</Bkt>
</FrameSrc>
</BusButton>
</AUXAssign>
<ColorL Num="0">
<Y>4096</Y>
<Cb>32768</Cb>
<Cr>32768</Cr>
</ColorL>
<ColorL Num="1">
<Y>4096</Y>
<Cb>32768</Cb>
<Cr>32768</Cr>
</ColorL>
<ColorL Num="2">
<Y>4096</Y>
<Cb>32768</Cb>
<Cr>32768</Cr>
</ColorL>
<ColorL Num="3">
<Y>4096</Y>
<Cb>32768</Cb>
<Cr>32768</Cr>
</ColorL>
<ColorL Num="4">
<Y>4096</Y>
<Cb>32768</Cb>
<Cr>32768</Cr>
</ColorL>
<ColorL Num="5">
<Y>4096</Y>
<Cb>32768</Cb>
<Cr>32768</Cr>
</ColorL>
</SysVars>
)";

// Holds the steps the tests share: building an object with its status checked, and putting a
// slightly altered default file in place before that object is built.
class SystemVarsTest : public DataDirTest {
protected:
    // The status starts as SYS_FAILURE, so a constructor that does not set it fails the check for
    // SYS_OK or SYS_NOT_FOUND. The check is an EXPECT because gtest's fatal assertions need a
    // function returning void; after a wrong status the caller still gets the object and goes on.
    std::unique_ptr<SystemVars> Create(int expectedStatus) {
        tag_eSysErrors status = SYS_FAILURE;
        // The address is that of a local variable, so it is good for the constructor call but must
        // not be used by the object once Create has returned.
        auto vars = std::make_unique<SystemVars>(&status);
        EXPECT_EQ(status, expectedStatus);
        return vars;
    }
    std::string File() const { return DataFile("SysVar.txt"); }

    // A saved default file with one line replaced, to show how the loader treats that value.
    void WriteDefaultFileWith(const std::string& line, const std::string& replacement) {
        // Works on a fresh copy of the default text, so edits from an earlier call do not add up:
        // a second call replaces the whole file.
        std::string text = kDefaultFile;
        const auto at = text.find(line);
        // Without this check a line that is not in the default text would make replace throw. A
        // failed ASSERT leaves this helper, not the test that called it.
        ASSERT_NE(at, std::string::npos) << line;
        text.replace(at, line.size(), replacement);
        WriteFile(File(), text);
    }
};

TEST_F(SystemVarsTest, freshStartUsesDefaultsAndSaysTheFileIsMissing) {
    // Has to exist before Create, because the message is put out while the constructor runs.
    MessageCapture capture;
    const auto vars = Create(SYS_NOT_FOUND);
    EXPECT_TRUE(capture.Contains("ERROR: Reading SystemVars from NV (-9999)"));
    // Compared as plain text, so the three slashes belong to the expected value.
    EXPECT_EQ(vars->GetFilePath(), m_dir.path().toStdString() + "///ZRVData/SysVar.txt");
    EXPECT_EQ(vars->GetFrameIPAddr(), kFrameDefault);
    EXPECT_EQ(vars->GetFramePort(), 9876u);
    EXPECT_EQ(vars->GetFrameAsyncPort(), 9877u);
    EXPECT_EQ(vars->GetNICDHCPMode(NIC_0), DHCP_OFF);
    EXPECT_EQ(vars->GetNICStaticIPAddr(NIC_1), 0xC0A80006u);
    EXPECT_EQ(vars->GetBtnLEDBrightness(), 4);
    EXPECT_TRUE(vars->GetMasterME2CtrlMode());
    EXPECT_TRUE(vars->GetShiftButtonsLatching());
    // Starting on defaults must not create the file; that is left to a save.
    EXPECT_FALSE(Exists(File()));
}

TEST_F(SystemVarsTest, defaultsAreSavedAsTheirExactText) {
    const auto vars = Create(SYS_NOT_FOUND);
    ASSERT_EQ(vars->Save(), SYS_OK);
    EXPECT_EQ(ReadFile(File()), kDefaultFile);
    // Compares the whole directory listing, so a temporary or backup file left behind by the save
    // would show up as an extra name.
    EXPECT_EQ(DataDirEntries(), std::vector<std::string>{"SysVar.txt"});
}

// The values set here differ from their defaults, so a setting lost on the way to the file or back
// shows up as its default in the second object.
TEST_F(SystemVarsTest, everyStoredValueComesBackAndTheTextIsStable) {
    {
        // The inner block destroys this object before the next one is built, which leaves the file
        // as the only source of the values checked later.
        const auto vars = Create(SYS_NOT_FOUND);
        vars->SetNICDHCPMode(NIC_1, DHCP_OFF);
        vars->SetNICStaticIPAddr(NIC_0, 0x0A000001);
        vars->SetNICNetmask(NIC_1, 0xFFFF0000);
        vars->SetNICGateway(NIC_0, 0x0A0000FE);
        vars->SetFrameIPAddr(0x0A000004);
        vars->SetFramePort(1234);
        vars->SetFrameAsyncPort(1235);
        vars->SetTbarsAndJoystickEnabled(DIAG_ME2_TBAR, 0);
        vars->SetTbarsAndJoystickEnabled(DIAG_JOYSTICK, 0);
        vars->SetFineAdjustMode(true);
        vars->SetStillsAutoAdvanceMode(false);
        vars->SetME2CtrlPanelMode(true);
        vars->SetPanelSleep(3);
        vars->SetTextDisplayContrast(7);
        vars->SetCustomME2Enable(1);
        vars->SetPGMLockedOut(true);
        vars->SetMemoryStoreAllOn(false);
        // The learned colours are numbered 0 to 5, so this is the last one. The three numbers are
        // Y, Cb and Cr, which is why Cr must read back as 3.
        vars->SetColorLearn(5, 1, 2, 3);
        // Neither of these is kept in the file.
        vars->SetMasterME2CtrlMode(false);
        vars->SetSysLEDColorValue(static_cast<eButtonColorScheme>(0), static_cast<eLEDValue>(1), 9, 9, 9);
        ASSERT_EQ(vars->Save(), SYS_OK);
    }
    // Kept so that the text written by the second object can be compared with it at the end.
    const std::string saved = ReadFile(File());
    const auto vars = Create(SYS_OK);
    EXPECT_EQ(vars->GetNICDHCPMode(NIC_1), DHCP_OFF);
    EXPECT_EQ(vars->GetNICStaticIPAddr(NIC_0), 0x0A000001u);
    EXPECT_EQ(vars->GetNICNetmask(NIC_1), 0xFFFF0000u);
    EXPECT_EQ(vars->GetNICGateway(NIC_0), 0x0A0000FEu);
    EXPECT_EQ(vars->GetFrameIPAddr(), 0x0A000004u);
    EXPECT_EQ(vars->GetFramePort(), 1234u);
    EXPECT_EQ(vars->GetFrameAsyncPort(), 1235u);
    EXPECT_EQ(vars->GetTbarsAndJoystickEnabled(DIAG_ME2_TBAR), 0u);
    // Not touched above, so its 1 shows that switching off the ME2 bar and the joystick leaves the
    // other flags alone.
    EXPECT_EQ(vars->GetTbarsAndJoystickEnabled(DIAG_ME1_TBAR), 1u);
    EXPECT_EQ(vars->GetTbarsAndJoystickEnabled(DIAG_JOYSTICK), 0u);
    EXPECT_TRUE(vars->GetFineAdjustMode());
    EXPECT_FALSE(vars->GetStillsAutoAdvanceMode());
    EXPECT_TRUE(vars->GetME2CtrlPanelMode());
    EXPECT_EQ(vars->GetPanelSleep(), 3);
    EXPECT_EQ(vars->GetTextDisplayContrast(), 7);
    EXPECT_EQ(vars->GetCustomME2Enable(), 1);
    EXPECT_TRUE(vars->GetPGMLockedOut());
    EXPECT_FALSE(vars->GetMemoryStoreAllOn());
    EXPECT_EQ(vars->GetColorLearnCr(5), 3);
    // The first object had set this to false. As the file does not carry it, the new object starts
    // from true again.
    EXPECT_TRUE(vars->GetMasterME2CtrlMode());
    unsigned char r = 0, g = 0, b = 0;
    vars->GetSysLEDColorValue(static_cast<eButtonColorScheme>(0), static_cast<eLEDValue>(1), &r, &g, &b);
    // The built-in colour, not the 9, 9, 9 set on the first object, as the colour table is not
    // saved either.
    EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{8, 5, 0}));

    // Loading and saving without a change must give the same bytes. A value that loading rounds,
    // drops or moves would make the two texts differ.
    ASSERT_EQ(vars->Save(), SYS_OK);
    EXPECT_EQ(ReadFile(File()), saved);
}

// The text in line is looked up in the file and its first match gives way to replacement, so a
// line that occurs more than once is changed at its first place.
struct LoadRuleCase {
    const char* name;
    const char* line;
    const char* replacement;
};

// Values the loader refuses leave the default in place; the rest of the file still loads.
TEST_F(SystemVarsTest, loaderKeepsTheDefaultForUnusableValues) {
    const std::vector<LoadRuleCase> cases = {
        {"componentAbove255", "<FrameIP>192.168.0.4</FrameIP>", "<FrameIP>300.168.0.9</FrameIP>"},
        {"negativeComponent", "<FrameIP>192.168.0.4</FrameIP>", "<FrameIP>10.-1.0.9</FrameIP>"},
        {"threeComponents", "<FrameIP>192.168.0.4</FrameIP>", "<FrameIP>10.0.0</FrameIP>"},
        {"dhcpOutOfRange", "<DHCP>0</DHCP>", "<DHCP>2</DHCP>"},
        {"learnedColourWithoutCr", "<ColorL Num=\"2\">\n<Y>4096</Y>\n<Cb>32768</Cb>\n<Cr>32768</Cr>",
         "<ColorL Num=\"2\">\n<Y>1</Y>\n<Cb>2</Cb>"},
    };
    for (const LoadRuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The changed port proves that the file was really read. With the default port, a loader
        // that gave up and kept all its defaults would pass as well.
        WriteDefaultFileWith("<FramePort>9876</FramePort>", "<FramePort>5000</FramePort>");
        // The second edit is made on the file just written, because another call of
        // WriteDefaultFileWith would start from the default text and lose the new port.
        std::string text = ReadFile(File());
        text.replace(text.find(c.line), std::string(c.line).size(), c.replacement);
        WriteFile(File(), text);

        // A refused value does not change the status: the load as a whole still counts as SYS_OK.
        const auto vars = Create(SYS_OK);
        EXPECT_EQ(vars->GetFramePort(), 5000u);
        // These checks are the same for all cases. The setting a case damages must be back at its
        // default, and the others must not have suffered from it.
        EXPECT_EQ(vars->GetFrameIPAddr(), kFrameDefault);
        EXPECT_EQ(vars->GetNICDHCPMode(NIC_0), DHCP_OFF);
        EXPECT_EQ(vars->GetColorLearnY(2), 4096);
        EXPECT_EQ(vars->GetColorLearnCb(2), 32768);
    }
}

// A 7 in the file comes out as 4, while 3 is taken as it is. As 4 is also the default, this fixes
// the outcome but not whether the number is lowered or refused.
TEST_F(SystemVarsTest, loadedBrightnessGoesThroughItsLimit) {
    WriteDefaultFileWith("<BtnLEDBrtness>4</BtnLEDBrtness>", "<BtnLEDBrtness>7</BtnLEDBrtness>");
    EXPECT_EQ(Create(SYS_OK)->GetBtnLEDBrightness(), 4);
    WriteDefaultFileWith("<BtnLEDBrtness>4</BtnLEDBrtness>", "<BtnLEDBrtness>3</BtnLEDBrtness>");
    EXPECT_EQ(Create(SYS_OK)->GetBtnLEDBrightness(), 3);
}

// An unreadable file is no failure for the constructor: it reports SYS_OK, runs on defaults and
// puts out a message. After the next save the damaged text must be found under the added ending
// .bad, with a good file under the normal name.
TEST_F(SystemVarsTest, unreadableFileIsReportedKeptAsideAndNotOverwritten) {
    const std::string full = kDefaultFile;
    const std::vector<std::string> texts = {
        full.substr(0, full.size() / 2), // cut off mid-write by an older, non-atomic save
        "<SysVars Num=\"0\"><FramePort>1</FramePort>",
        "not xml at all",
    };
    for (const std::string& bad : texts) {
        // The first text is half the default file, so the trace shows just its start. For a text
        // shorter than 40 characters substr returns what there is.
        SCOPED_TRACE(bad.substr(0, 40));
        // Takes away the copy left by the previous round, so the later check cannot pass on an old
        // file. In the first round there is nothing to remove, and the result is ignored.
        std::remove((File() + ".bad").c_str());
        WriteFile(File(), bad);
        MessageCapture capture;
        const auto vars = Create(SYS_OK);
        EXPECT_TRUE(capture.Contains("Data file " + File() + " not readable: "));
        // The second text holds a complete <FramePort>1</FramePort>, yet the port stays 9876:
        // nothing is taken from a text that does not parse to its end.
        EXPECT_EQ(vars->GetFramePort(), 9876u);
        EXPECT_EQ(vars->GetFrameIPAddr(), kFrameDefault);

        ASSERT_EQ(vars->Save(), SYS_OK);
        // The damaged text has to survive unchanged, byte for byte, so that its settings can still
        // be recovered by hand.
        EXPECT_EQ(ReadFile(File() + ".bad"), bad);
        EXPECT_EQ(ReadFile(File()), kDefaultFile);
    }
}

TEST_F(SystemVarsTest, failedSaveLeavesTheOldFileAndSaysSo) {
    const auto vars = Create(SYS_NOT_FOUND);
    ASSERT_EQ(vars->Save(), SYS_OK);
    // Makes the text to be saved differ from the one on disk. Otherwise a file that was rewritten
    // could not be told from one left alone.
    vars->SetFramePort(1);
    MessageCapture capture;
    int result = SYS_OK;
    {
        // The limit lives inside these braces, so it spans the save and has ended before the files
        // are read for the checks. That is why result is declared outside.
        FileSizeLimit limit(100);
        result = vars->Save();
    }
    EXPECT_EQ(result, SYS_FAILURE);
    EXPECT_TRUE(capture.Contains("Saving " + File() + " failed"));
    // The file still holds port 9876 from the first save, although the object in memory has port
    // 1.
    EXPECT_EQ(ReadFile(File()), kDefaultFile);
    // The failed attempt must clean up after itself: a half-written temporary file would appear in
    // this listing.
    EXPECT_EQ(DataDirEntries(), std::vector<std::string>{"SysVar.txt"});

    // No data directory at all.
    ASSERT_TRUE(QDir(QString::fromStdString(DataDir())).removeRecursively());
    EXPECT_EQ(vars->Save(), SYS_FAILURE);
}

TEST_F(SystemVarsTest, deleteRemovesTheFileAndPassesOnFailure) {
    const auto vars = Create(SYS_NOT_FOUND);
    ASSERT_EQ(vars->Save(), SYS_OK);
    EXPECT_EQ(vars->DeleteNV(), SYS_OK);
    EXPECT_FALSE(Exists(File()));
    // Deleting when there is no file counts as success, so callers need not check first whether
    // one exists.
    EXPECT_EQ(vars->DeleteNV(), SYS_OK);

    // Puts a directory with an entry inside where the file should be. It cannot be removed as a
    // file or as an empty directory, which forces the failure without depending on access rights.
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(File() + "/inner")));
    EXPECT_EQ(vars->DeleteNV(), SYS_FAILURE);
}

TEST_F(SystemVarsTest, resetAndSaveKeepsTheNetworkPart) {
    const auto vars = Create(SYS_NOT_FOUND);
    vars->SetFrameIPAddr(0x0A000004);
    vars->SetNICStaticIPAddr(NIC_0, 0x0A000001);
    vars->SetPanelBtnBrightness(1);
    vars->SetTouchScreenBrightness(2);
    vars->SetColorLearn(0, 1, 1, 1);
    ASSERT_EQ(vars->ResetAndSaveIP(), SYS_OK);
    EXPECT_EQ(vars->GetFrameIPAddr(), 0x0A000004u);
    EXPECT_EQ(vars->GetNICStaticIPAddr(NIC_0), 0x0A000001u);
    EXPECT_EQ(vars->GetPanelBtnBrightness(), 10);
    EXPECT_EQ(vars->GetTouchScreenBrightness(), 10);
    EXPECT_EQ(vars->GetColorLearnY(0), 4096);
    // Shows that the kept address was also written to disk by the same call, with no separate
    // Save.
    EXPECT_NE(ReadFile(File()).find("<FrameIP>10.0.0.4</FrameIP>"), std::string::npos);
}

// Scheme and value are plain numbers, so that the table can hold ones outside the enums; they are
// cast just before the calls.
struct LedCase {
    int scheme;
    int value;
    int result;
    std::vector<int> rgb;
};

TEST_F(SystemVarsTest, colourTableIsReadOnlyInsideItsBounds) {
    const auto vars = Create(SYS_NOT_FOUND);
    // The valid cells are schemes 0 to 6 and values 0 to 5. Scheme 6 and value 5 are still
    // accepted, 7 and 6 are the first refused, and -1 is refused on both sides.
    const std::vector<LedCase> cases = {
        {5, 2, SYS_OK, {63, 195, 143}}, {6, 2, SYS_OK, {5, 195, 30}},    {0, 5, SYS_OK, {100, 0, 0}},
        {7, 0, SYS_RANGE, {0, 0, 0}},   {0, 6, SYS_RANGE, {0, 0, 0}},    {0, -1, SYS_RANGE, {0, 0, 0}},
        {-1, 0, SYS_RANGE, {0, 0, 0}},  {0, 1000, SYS_RANGE, {0, 0, 0}},
    };
    for (const LedCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scheme << "," << c.value);
        const auto scheme = static_cast<eButtonColorScheme>(c.scheme);
        const auto value = static_cast<eLEDValue>(c.value);
        // Starts at 1 so that a refused read has to set all three to 0 itself.
        unsigned char r = 1, g = 1, b = 1;
        EXPECT_EQ(vars->GetSysLEDColorValue(scheme, value, &r, &g, &b), c.result);
        EXPECT_EQ((std::vector<int>{r, g, b}), c.rgb);
        // Written after the read, so that the read sees the built-in colour. The three accepted
        // cells are different ones, so a 7 stored here does not reach a later case.
        EXPECT_EQ(vars->SetSysLEDColorValue(scheme, value, 7, 7, 7), c.result);
    }
    unsigned char r = 0, g = 0, b = 0;
    // The loop looked at the setter's status alone; this reads a cell again to show that the
    // colour was stored.
    vars->GetSysLEDColorValue(static_cast<eButtonColorScheme>(5), static_cast<eLEDValue>(2), &r, &g, &b);
    EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{7, 7, 7}));
}

TEST_F(SystemVarsTest, settersRefuseNumbersOutsideTheirRange) {
    const auto vars = Create(SYS_NOT_FOUND);
    EXPECT_EQ(vars->SetNICDHCPMode(static_cast<eNICNum>(2), DHCP_ON), SYS_RANGE);
    EXPECT_EQ(vars->SetNICDHCPMode(NIC_0, static_cast<tag_eDHCPMode>(2)), SYS_RANGE);
    EXPECT_EQ(vars->SetNICStaticIPAddr(static_cast<eNICNum>(-1), 1), SYS_RANGE);
    EXPECT_EQ(vars->GetNICStaticIPAddr(static_cast<eNICNum>(7)), 0xC0A80005u);
    EXPECT_EQ(vars->SetTbarsAndJoystickEnabled(static_cast<eDiagTestHW>(4), 0), SYS_RANGE);
    // The default flags are 1, so this 0 is the answer for a device number out of range and not a
    // stored flag.
    EXPECT_EQ(vars->GetTbarsAndJoystickEnabled(static_cast<eDiagTestHW>(4)), 0u);
    EXPECT_EQ(vars->SetColorLearn(6, 1, 1, 1), SYS_RANGE);
    EXPECT_EQ(vars->GetColorLearnY(-1), 0);
    vars->SetBtnLEDBrightness(7);
    EXPECT_EQ(vars->GetBtnLEDBrightness(), 4);
    vars->SetBtnLEDBrightness(3);
    EXPECT_EQ(vars->GetBtnLEDBrightness(), 3);

    vars->SetNICDHCPMode(NIC_1, DHCP_OFF);
    vars->SetNICGateway(NIC_1, 9);
    // Resets part of the entry: DHCP goes from off back to on and the static address is the
    // default one, but the gateway keeps the 9 set just before.
    EXPECT_EQ(vars->ResetNICSetting(NIC_1), SYS_OK);
    EXPECT_EQ(vars->GetNICDHCPMode(NIC_1), DHCP_ON);
    EXPECT_EQ(vars->GetNICStaticIPAddr(NIC_1), 0xC0A80006u);
    EXPECT_EQ(vars->GetNICGateway(NIC_1), 9u);
}

TEST_F(SystemVarsTest, auxAssignButtonKeepsItsSource) {
    {
        const auto vars = Create(SYS_NOT_FOUND);
        CtrlBusElement initial;
        ASSERT_EQ(vars->GetAssignButtonInfo(&initial), SYS_OK);
        EXPECT_TRUE(initial.IsAssigned());
        EXPECT_EQ(initial.GetSrcType(), SRC_TYPE_XPT);
        EXPECT_EQ(initial.GetXPTInput(), 17);
        EXPECT_EQ(initial.GetModuleType(), MODULE_ME);
        EXPECT_EQ(vars->GetAssignButtonInfo(nullptr), SYS_NULL_ARGUMENT);

        CtrlBusElement matte;
        // The parts 100, 200 and 300 differ from one another, and 300 does not fit in one byte, so
        // a swapped or narrowed value would show after loading.
        matte.InitToMatte("Sky", static_cast<MatteColorSrc>(2), 100, 200, 300);
        vars->SetAssignButtonInfo(matte);
        ASSERT_EQ(vars->Save(), SYS_OK);
    }
    const std::string text = ReadFile(File());
    // The label element stands ahead of the input type. The default text has none, because an
    // empty label is not written. Source type 1 is the matte, where the default has 0 for a
    // crosspoint.
    EXPECT_NE(text.find("<BusButton Num=\"0\">\n<Label>Sky</Label>\n<InType>1</InType>\n<FrameSrc Num=\"0\">\n"
                        "<SrcType>1</SrcType>\n"),
              std::string::npos);
    CtrlBusElement loaded;
    ASSERT_EQ(Create(SYS_OK)->GetAssignButtonInfo(&loaded), SYS_OK);
    EXPECT_STREQ(loaded.GetLabel(), "Sky");
    EXPECT_EQ(loaded.GetSrcType(), SRC_TYPE_MATTE);
    EXPECT_EQ(loaded.GetMatteSrc(), 2);
    EXPECT_EQ(loaded.GetMatteCr(), 300);
}

// The aux-assign section is read by the rules of every bus-button section.
TEST_F(SystemVarsTest, auxAssignSectionIsReadByTheBusButtonRules) {
    struct Edit {
        std::string line, replacement;
    };
    // The last three fields are what the loaded button must report. Crosspoint inputs are accepted
    // up to 71, so 72 is refused, and with it the new label and input type: the button keeps 17,
    // an empty label and its assigned state.
    const struct Case {
        const char* name;
        std::vector<Edit> edits;
        const char* label;
        eBusInputSrcType inType;
        int xpt;
    } cases[] = {
        {"a source without a bucket is taken with bucket 0",
         {{"<XPTInput>17</XPTInput>\n", "<XPTInput>5</XPTInput>\n"}, {"<Bkt>0</Bkt>\n", ""}},
         "",
         BUS_INPUT_ASSIGNED,
         5},
        {"the label comes with a complete source",
         {{"<InType>1</InType>\n", "<Label>Cam</Label>\n<InType>1</InType>\n"}},
         "Cam",
         BUS_INPUT_ASSIGNED,
         17},
        {"an incomplete source keeps everything, label and input type included",
         {{"<InType>1</InType>\n", "<Label>Cam</Label>\n<InType>0</InType>\n"},
          {"<XPTInput>17</XPTInput>\n", "<XPTInput>5</XPTInput>\n"},
          {"<MatteSrc>0</MatteSrc>\n", ""}},
         "",
         BUS_INPUT_ASSIGNED,
         17},
        {"a crosspoint input out of range is refused",
         {{"<InType>1</InType>\n", "<Label>Cam</Label>\n<InType>0</InType>\n"},
          {"<XPTInput>17</XPTInput>\n", "<XPTInput>72</XPTInput>\n"}},
         "",
         BUS_INPUT_ASSIGNED,
         17},
        {"a complete source without an input type is unassigned",
         {{"<InType>1</InType>\n", ""}, {"<XPTInput>17</XPTInput>\n", "<XPTInput>71</XPTInput>\n"}},
         "",
         BUS_INPUT_UNASSIGNED,
         71},
    };
    for (const Case& c : cases) {
        std::string text = kDefaultFile;
        // Edits are searched from here on, so the text ahead of the section cannot be hit. The
        // position stays right after a replacement, since changes happen behind it.
        const auto section = text.find("<AUXAssign");
        for (const Edit& edit : c.edits) {
            const auto at = text.find(edit.line, section);
            ASSERT_NE(at, std::string::npos) << c.name << ": " << edit.line;
            text.replace(at, edit.line.size(), edit.replacement);
        }
        WriteFile(File(), text);
        CtrlBusElement loaded;
        ASSERT_EQ(Create(SYS_OK)->GetAssignButtonInfo(&loaded), SYS_OK) << c.name;
        EXPECT_STREQ(loaded.GetLabel(), c.label) << c.name;
        EXPECT_EQ(loaded.GetInputType(), c.inType) << c.name;
        EXPECT_EQ(loaded.GetXPTInput(), c.xpt) << c.name;
        EXPECT_EQ(loaded.GetModuleType(), MODULE_ME) << c.name;
        // Holds for the case without a <Bkt> element as well, where 0 is filled in by the loader.
        EXPECT_EQ(loaded.GetSrcBucket(), 0) << c.name;
    }
}

// Whatever the aux-assign section holds, the file the program saves from it reads back as itself.
TEST_F(SystemVarsTest, auxAssignSectionSavedReadsBackAsItself) {
    // The text in inType takes the place of the input type line and may bring a label with it.
    // Labels of white space are the hard ones, as an XML reader may drop or trim them; &#9; stands
    // for a tab and &#10; for a line feed.
    const struct Case {
        const char* name;
        const char* inType;
    } cases[] = {
        {"unassigned", "<InType>0</InType>\n"},
        {"an input type outside the two", "<InType>7</InType>\n"},
        {"a label of a tab", "<Label>&#9;</Label>\n<InType>1</InType>\n"},
        {"a label of a line break", "<Label>&#10;</Label>\n<InType>0</InType>\n"},
        {"a label ending in a tab", "<Label>Cam&#9;</Label>\n<InType>1</InType>\n"},
        {"a label of spaces", "<Label>&#32;&#32;</Label>\n<InType>1</InType>\n"},
    };
    for (const Case& c : cases) {
        WriteDefaultFileWith("<InType>1</InType>\n", c.inType);
        // The first load and save turns the edited text into the program's own form. The
        // comparison is between that and a second pass, not with the edited text, which the
        // program may write differently.
        ASSERT_EQ(Create(SYS_OK)->Save(), SYS_OK) << c.name;
        const std::string first = ReadFile(File());
        ASSERT_EQ(Create(SYS_OK)->Save(), SYS_OK) << c.name;
        EXPECT_EQ(ReadFile(File()), first) << c.name;
    }
}

TEST_F(SystemVarsTest, learnedColoursGoToTheGui) {
    const auto vars = Create(SYS_NOT_FOUND);
    vars->SendInitDataToGUI(); // no window: nothing to do
    RecordingGui gui;
    vars->SetColorLearn(3, 1, 2, 3);
    vars->SendInitDataToGUI();
    // Colour numbers start at 0 but go out starting at 1, so colour 3 arrives under "4". The value
    // is Y, Cb and Cr with spaces between.
    const std::vector<GuiChange> expected = {
        {"1", "ColorLearn", "4096 32768 32768"}, {"2", "ColorLearn", "4096 32768 32768"},
        {"3", "ColorLearn", "4096 32768 32768"}, {"4", "ColorLearn", "1 2 3"},
        {"5", "ColorLearn", "4096 32768 32768"}, {"6", "ColorLearn", "4096 32768 32768"},
    };
    // The recorder was already in place when SetColorLearn ran, so an exact match also shows that
    // the setter sends nothing by itself.
    EXPECT_EQ(gui.changes, expected);
}

} // namespace

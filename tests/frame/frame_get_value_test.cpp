#include "bridge/MenuCtrlInterface.h"
#include "foundation/CtrlBusElement.h"
#include "foundation/ProgramPath.h"
#include "foundation/SystemVars.h"
#include "frame/Frame.h"
#include "link/BNicManager.h"
#include "link/ControllerGlobals.h"
#include "live/BusTranslator.h"
#include "memory/MenuCtrlMemoryIF.h"
#include "memory/PresetMgr.h"
#include "model/VideoFormatsMgr.h"
#include "panel/CtrlMain.h"
#include "panel/HWPanel.h"
#include "support/MessageCapture.h"

#include "foundation/DataDirFixture.h"

#include <QDir>
#include <QTemporaryDir>

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

// Kept in the global namespace beside QVariant, because GoogleTest finds PrintTo by
// argument-dependent lookup and would miss one inside the unnamed namespace. The type name is
// printed first so that an int 1 and a text "1" look different in a failure.
void PrintTo(const QVariant& value, std::ostream* os) {
    *os << value.typeName() << " \"" << value.toString().toStdString() << "\"";
}

namespace {

// Answers the lock query from a settable flag and keeps the arguments of the latest query, so that
// a test can check both the answer and the question.
class FakePanel : public HWPanel {
public:
    bool GetPanelLockMode(int instance, bool hard) override {
        asked = {instance, hard};
        return locked;
    }
    void UpdateGUI_UserPrefs() override { ++prefsSent; }

    bool locked = false;
    // No query has been made while the instance is -1; starting at 0 would look like a query for
    // panel 0.
    std::pair<int, bool> asked{-1, false};
    int prefsSent = 0;
};

class ValueHub : public CtrlMain {
public:
    // The aux number is built into the label, so the answer reveals which index was passed: device
    // "3" must yield SRC2, which proves the step from one-based text to zero-based index.
    CtrlBusElement GetAUXOutputInfo(int aux) override {
        CtrlBusElement element;
        element.InitToXPTInput("SRC" + std::to_string(aux), XPTInput{19}, MODULE_NATIVE_INPUT);
        return element;
    }
    bool AUXOutIsSelected(int aux) override { return selected.count(aux) != 0; }

    // Zero-based output numbers; the answers count from one, so 1 and 16 here read as 2 and 17.
    std::set<int> selected;
};

// Card 0 cabled and running; card 1 absent.
class FakeNics : public BNicManager {
public:
    // Whatever cards this computer has, the fake has none of its own.
    FakeNics() : BNicManager([] { return QList<NicInterface>(); }, std::string()) {}
    QHostAddress getActiveNicAddress(eNICNum nic, QAbstractSocket::NetworkLayerProtocol protocol) override {
        return nic == NIC_0 ? QHostAddress(QStringLiteral("10.0.0.5"))
                            : BNicManager::getActiveNicAddress(nic, protocol);
    }
    QHostAddress getActiveNicNetmask(eNICNum nic, QAbstractSocket::NetworkLayerProtocol protocol) override {
        return nic == NIC_0 ? QHostAddress(QStringLiteral("255.255.255.0"))
                            : BNicManager::getActiveNicNetmask(nic, protocol);
    }
    QString getMacAddress(eNICNum nic) override {
        return nic == NIC_0 ? QStringLiteral("00:11:22:33:44:55") : QString();
    }
    bool isRunning(eNICNum nic) override { return nic == NIC_0; }
};

// A text that no answering case expects, so finding it after the call means GetValue wrote
// nothing.
const QVariant kUntouched(QStringLiteral("untouched"));

// The program-wide stores take their paths on first use: one data directory for the whole program.
void UseTemporaryDataDirectory() {
    // Static, so the directory lasts until the program ends and stores created by one test still
    // have valid paths in the next.
    static QTemporaryDir dir;
    // Runs once, on the first call. The path must be set before the data directory is created, and
    // later calls only check the stored result again.
    static const bool ready = [] {
        SetProgramExecPath(dir.path().toStdString());
        return CreateDataDirectory() == 0;
    }();
    ASSERT_TRUE(ready);
}

// The frame (device texts are read against it), the GUI, the panel objects and the network cards stand-ins; the
// translator and the system variables are put back to their defaults around each case.
class GetValue : public testing::Test {
protected:
    void SetUp() override {
        UseTemporaryDataDirectory();
        frame = std::make_unique<Frame>();
        SetHWPanel(&panel);
        SetCtrlMainMgr(&hub);
        SetBNicManager(&nics);
        SetMenuCtrlNicIF(GetMenuCtrlInterface());
        // Reset has no setter for the assign button, so its value is kept here and written back in
        // TearDown.
        Vars().GetAssignButtonInfo(&savedAssign);
        Reset();
    }
    void TearDown() override {
        Reset();
        Vars().SetAssignButtonInfo(savedAssign);
        SetMenuCtrlNicIF(nullptr);
        SetBNicManager(nullptr);
        SetCtrlMainMgr(nullptr);
        SetHWPanel(nullptr);
    }

    // Brings back a known start for every variable the cases switch. A case that changes another
    // variable needs a line here, or its setting leaks into the following rows and tests.
    void Reset() {
        Translator().Initialize(0, false);
        SystemVars& vars = Vars();
        vars.SetAUXMultiSelectMode(false);
        vars.SetStillsAutoAdvanceMode(false);
        vars.SetFineAdjustMode(false);
        vars.SetDSKCutMode(false);
        vars.SetDSKFillMode(false);
        vars.SetNICDHCPMode(NIC_0, DHCP_OFF);
        vars.SetNICDHCPMode(NIC_1, DHCP_OFF);
        panel.locked = false;
        panel.asked = {-1, false};
        panel.prefsSent = 0;
        hub.selected.clear();
        gui.changes.clear();
    }
    // The value is taken by copy and handed on as both input and output. BusMap and
    // BusLinearKeyCut read it as a question, where true and false pick different tables; for the
    // other properties it shows whether anything was written.
    QVariant Get(const std::string& device, const std::string& property, QVariant value = kUntouched) {
        frame->GetValue(QString::fromStdString(device), QString::fromStdString(property), &value);
        return value;
    }

public:
    // Read and arranged by the cases.
    static BusTranslator& Translator() { return *GetBusTranslator(); }
    static SystemVars& Vars() { return *GetSystemVars(); }

    // Public because the rows' lambdas reach these members through a GetValue reference, which
    // protected access from the derived test class would not allow.
    std::unique_ptr<Frame> frame;
    RecordingGui gui;
    FakePanel panel;
    ValueHub hub;
    FakeNics nics;
    CtrlBusElement savedAssign;
};

// The label is left empty on purpose: a name in a BusMap answer must then come from SetXPTLabel
// and not from the stored element.
CtrlBusElement Crosspoint(int input) {
    CtrlBusElement element;
    element.InitToXPTInput("", static_cast<XPTInput>(input), MODULE_NATIVE_INPUT);
    return element;
}

// One row of the table: arrange runs after Reset and before the read, and before is the value
// GetValue finds on entry.
struct ValueCase {
    const char* name;
    std::string device;
    std::string property;
    QVariant before;
    std::function<void(GetValue&)> arrange;
    QVariant expected;
};

// The types are compared separately because QVariant equality converts between number types, so an
// int 1 would pass for a true.
void ExpectSameVariant(const QVariant& actual, const QVariant& expected, const char* name) {
    EXPECT_EQ(actual.metaType(), expected.metaType()) << name;
    EXPECT_EQ(actual, expected) << name;
}

TEST_F(GetValue, answersEachPropertyFromItsSource) {
    const auto text = [](const char* t) { return QVariant(QString::fromLatin1(t)); };
    // Yields an int variant despite the name; MISC_FineAdjust is the row that expects a real bool.
    const auto flag = [](int v) { return QVariant(v); };
    const std::vector<ValueCase> cases = {
        {"busMapLeftTable", "5", "BusMap", QVariant(true),
         [](GetValue& t) {
             // Button 5 gets crosspoint 19 in one table and 21 in the other, so the answer shows
             // which was read. The start value true selects the entry stored with a last argument
             // of true: 19 in the fifth field and its label at the end.
             t.Translator().SetXPTLabel(XPTInput{19}, "CAMONE", false);
             t.Translator().SetInputInfo(5, Crosspoint(19), false, true);
             t.Translator().SetInputInfo(5, Crosspoint(21), false, false);
         },
         text("5|1|-1|0|19|0|4096|32769|32769|1|CAMONE")},
        {"busMapRightTable", "5", "BusMap", QVariant(false),
         [](GetValue& t) {
             // Same filling as the row above, but the start value false selects the other entry,
             // so 21 and CAMTWO are expected.
             t.Translator().SetXPTLabel(XPTInput{21}, "CAMTWO", false);
             t.Translator().SetInputInfo(5, Crosspoint(19), false, true);
             t.Translator().SetInputInfo(5, Crosspoint(21), false, false);
         },
         text("5|1|-1|0|21|0|4096|32769|32769|1|CAMTWO")},
        {"busMapNoSuchButtonIsCleared", "80", "BusMap", QVariant(true), [](GetValue&) {}, QVariant()},
        {"linearKeyTable", "7", "BusLinearKeyCut", QVariant(true),
         [](GetValue& t) {
             // Key fills have their own setter, yet the answer has the layout of BusMap: the
             // button number first, crosspoint 33 fifth and the label last.
             t.Translator().SetXPTLabel(XPTInput{33}, "KEYF", false);
             t.Translator().SetLinearKeyFillInputInfo(7, Crosspoint(33), false, true);
         },
         text("7|1|-1|0|33|0|4096|32769|32769|1|KEYF")},
        {"crosspointName", "1 1 1 1", "Name", kUntouched,
         [](GetValue& t) { t.Translator().SetXPTLabel(XPTInput{19}, "CAMONE", false); }, text("CAMONE")},
        {"nameOfASlotWithoutInputs", "1 15 1 1", "Name", kUntouched, [](GetValue&) {}, kUntouched},
        {"nameOfAnMECardKeyInput", "0 8 1 1", "Name", kUntouched, [](GetValue&) {}, kUntouched},
        {"auxOutMap", "3", "AUX_OutMap", kUntouched,
         [](GetValue& t) {
             // Index 2 is stored for device "3". Slot 8 and output 4 come back in the third and
             // fifth fields, while the label at the end is the hub's.
             CtrlAuxOutElement output;
             output.InitUsingModuleSlotOutIndex(MODULE_ME, SlotNumber{8}, 4, AUX_OUT_PVW);
             t.Translator().SetAuxOutInfo(2, output, false);
         },
         text("3|2|8|0|4|SRC2")},
        {"auxOutSel", "", "AUX_OutSel", kUntouched,
         [](GetValue& t) {
             // The order given here does not matter: the answer lists the outputs ascending and
             // counted from one. With nothing selected, the next row expects an empty text to be
             // written, which differs from leaving the value alone.
             t.hub.selected = {16, 1};
         },
         text("2,17")},
        {"auxOutSelNone", "", "AUX_OutSel", kUntouched, [](GetValue&) {}, text("")},
        {"auxMultiSelect", "", "AUX_OutMultipleSelectMode", kUntouched,
         [](GetValue& t) { t.Vars().SetAUXMultiSelectMode(true); }, flag(1)},
        {"auxMultiSelectOff", "", "AUX_OutMultipleSelectMode", kUntouched, [](GetValue&) {}, flag(0)},
        {"auxCardProgramName", "3 12 2", "AUX_OutCardName", kUntouched,
         [](GetValue& t) {
             // Device "3 12 2" leads to the label at (1, 1). Program and preview labels are both
             // set, so taking the wrong one would show.
             t.Translator().SetUOCLabel(1, 1, "OUTPGM", false, true);
             t.Translator().SetUOCLabel(1, 1, "OUTPVW", false, false);
         },
         text("OUTPGM")},
        {"auxCardPreviewName", "3 12 2", "AUX_OutCardPvwName", kUntouched,
         [](GetValue& t) {
             // Same labels, other property. The AUX_Whatever row below shows that an unknown AUX_
             // name is answered with the preview label too.
             t.Translator().SetUOCLabel(1, 1, "OUTPGM", false, true);
             t.Translator().SetUOCLabel(1, 1, "OUTPVW", false, false);
         },
         text("OUTPVW")},
        {"otherAuxPropertyIsThePreviewName", "3 12 2", "AUX_Whatever", kUntouched,
         [](GetValue& t) { t.Translator().SetUOCLabel(1, 1, "OUTPVW", false, false); }, text("OUTPVW")},
        {"stillAutoAdvance", "", "STL_AutoAdvance", kUntouched,
         [](GetValue& t) { t.Vars().SetStillsAutoAdvanceMode(true); }, flag(1)},
        {"versionOfAnotherDevice", "Frame", "Ver", kUntouched, [](GetValue&) {}, kUntouched},
        {"panelLocked", "", "HWUserPanelLock", kUntouched, [](GetValue& t) { t.panel.locked = true; }, text("LOCK_ON")},
        {"panelUnlocked", "", "HWUserPanelLock", kUntouched, [](GetValue&) {}, text("LOCK_OFF")},
        {"fineAdjustIsABoolean", "", "MISC_FineAdjust", kUntouched,
         [](GetValue& t) { t.Vars().SetFineAdjustMode(true); }, QVariant(true)},
        {"formatsOfAnotherDevice", "DVI", "MISC_Format", kUntouched, [](GetValue&) {}, kUntouched},
        {"otherMiscProperty", "Input", "MISC_Other", kUntouched, [](GetValue&) {}, kUntouched},
        {"dskCutMode", "0 0 1 0", "DSK_EnableProperty", kUntouched, [](GetValue& t) { t.Vars().SetDSKCutMode(true); },
         text("1")},
        {"dskFillMode", "0 0 2 0", "DSK_EnableProperty", kUntouched, [](GetValue& t) { t.Vars().SetDSKCutMode(true); },
         text("0")},
        {"dskOtherSelector", "0 0 3 0", "DSK_EnableProperty", kUntouched, [](GetValue&) {}, kUntouched},
        {"cleanFeedAssign", "", "CLN_AssignProperty", kUntouched,
         [](GetValue& t) { t.Translator().SetInputInfo(BusTranslator::kAssignButton, Crosspoint(33), false, true); },
         text("33")},
        {"namesAreCaseSensitive", "5", "busmap", QVariant(true), [](GetValue&) {}, QVariant(true)},
        {"namesAreExact", "Ctrl", "Version", kUntouched, [](GetValue&) {}, kUntouched},
    };
    for (const ValueCase& c : cases) {
        // Every row starts from the defaults, so rows can be moved or removed without changing the
        // others.
        Reset();
        c.arrange(*this);
        ExpectSameVariant(Get(c.device, c.property, c.before), c.expected, c.name);
    }
}

TEST_F(GetValue, formatListsComeFromTheFormatTables) {
    std::string standard;
    std::string edid;
    GetVideoFormatMgr()->GetStdFormatsList(&standard);
    GetVideoFormatMgr()->GetEDIDFormatsList(&edid);
    // These two checks guard the comparison: with an empty or identical list the test could not
    // tell which table a device was answered from.
    ASSERT_FALSE(standard.empty());
    ASSERT_NE(standard, edid);

    EXPECT_EQ(Get("Input", "MISC_Format"), QVariant(QString::fromStdString(standard)));
    EXPECT_EQ(Get("EDID", "MISC_Format"), QVariant(QString::fromStdString(edid)));
}

TEST_F(GetValue, versionOfTheControllerCarriesItsBuildStamp) {
    const std::string version = Get("Ctrl", "Ver").toString().toStdString();
    // The pattern has to match the whole text. The day may begin with a space, as the __DATE__
    // macro pads days below ten.
    const QRegularExpression stamp(QRegularExpression::anchoredPattern(
        QStringLiteral(R"(07\.50\.03, [A-Z][a-z]{2} [ 0-9]\d \d{4}, \d\d:\d\d:\d\d)")));
    EXPECT_TRUE(stamp.match(QString::fromStdString(version)).hasMatch()) << version;
}

TEST_F(GetValue, panelLockAsksForTheHardLockOfPanelZero) {
    Get("", "HWUserPanelLock");
    EXPECT_EQ(panel.asked, std::make_pair(0, true));
}

// Both answers need the hub, the one for a source label and the other for the selection, so
// without it the value must stay as it was rather than become empty.
TEST_F(GetValue, withoutThePanelHubTheAuxAnswersLeaveTheValue) {
    SetCtrlMainMgr(nullptr);
    EXPECT_EQ(Get("3", "AUX_OutMap"), kUntouched);
    EXPECT_EQ(Get("", "AUX_OutSel"), kUntouched);
}

TEST_F(GetValue, networkQuerySendsBothCardsToTheGui) {
    // Only card 0 gets DHCP, so the two DHCP_Mode messages differ and a mix-up of the cards would
    // be noticed.
    Vars().SetNICDHCPMode(NIC_0, DHCP_ON);

    EXPECT_EQ(Get("", "Enet_Query"), kUntouched);

    // Each text is the card number, a space and the value. The absent card still gets all five
    // messages, its MAC ending after the space because the address is empty. The comparison covers
    // the order as well.
    const std::vector<GuiChange> expected = {
        {"DHCP_Mode", "Enet", "0 1"},
        {"IP_Actual", "Enet", "0 10.0.0.5"},
        {"Netmask", "Enet", "0 255.255.255.0"},
        {"MAC", "Enet", "0 00:11:22:33:44:55"},
        {"Status", "Enet", "0 1"},
        {"DHCP_Mode", "Enet", "1 0"},
        {"IP_Actual", "Enet", "1 0.0.0.0"},
        {"Netmask", "Enet", "1 0.0.0.0"},
        {"MAC", "Enet", "1 "},
        {"Status", "Enet", "1 0"},
    };
    EXPECT_EQ(gui.changes, expected);
}

TEST_F(GetValue, pushRequestsReachTheirSenderAndLeaveTheValue) {
    EXPECT_EQ(Get("", "USR_QueryAllStatus"), kUntouched);
    // Exactly one push: the count would also reveal a repeated request.
    EXPECT_EQ(panel.prefsSent, 1);

    EXPECT_EQ(Get("", "Tally_QueryAllStatus"), kUntouched);
}

// Records which registers were put on the GUI.
class RecordingMemorySenders : public MenuCtrlMemoryIF {
public:
    // Registers itself for as long as it lives, so a test only has to declare one to receive the
    // register messages.
    RecordingMemorySenders() { SetMenuCtrlMemoryIF(this); }
    ~RecordingMemorySenders() override { SetMenuCtrlMemoryIF(nullptr); }
    // A copy would clear the program-wide pointer on its destruction while the original still
    // expects calls, so copying is ruled out.
    RecordingMemorySenders(const RecordingMemorySenders&) = delete;
    RecordingMemorySenders& operator=(const RecordingMemorySenders&) = delete;

    // Keeps just the register number, in order of arrival; the remaining senders record nothing.
    int SendMemoryAvailLockName(unsigned int n, bool, bool, int, const QString&) override {
        sent.push_back(static_cast<int>(n));
        return 0;
    }
    int SendMemoryNameFlag(unsigned int, const char*) override { return 0; }
    int SendMemoryFMEEnables(unsigned int, unsigned char) override { return 0; }
    int SendMemoryHMEEnables(unsigned int, unsigned char) override { return 0; }
    int SendMemoryAUXEnables(unsigned int) override { return 0; }
    int SendMemorySYSEnables(unsigned int) override { return 0; }
    int SendMemoryDVEEnables(unsigned int) override { return 0; }
    int SendMemoryCustEnables(unsigned int) override { return 0; }
    int SendMemoryStillEnables(unsigned int) override { return 0; }
    int SendMemoryRecallPerformed(unsigned int, const MemoryRecallFacts&) override { return 0; }

    std::vector<int> sent;
};

TEST_F(GetValue, memoryInfoSendsTheStoredRegistersOneToAThousandOnlyForAll) {
    // Registers 0, 3 and 1000 stored: only those from 1 up are the operator's.
    const std::string folder = GetProgramExecPath() + "ZRVData/MEM/";
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder)));
    // Each register is stored as a pair of files, one for the frame and one for the controller.
    // They must exist before LoadData runs.
    for (int n : {0, 3, 1000}) {
        std::ofstream(folder + "MEMFrame" + std::to_string(n) + ".txt") << "<Frame Num=\"0\"></Frame>\n";
        std::ofstream(folder + "MEMCtrl" + std::to_string(n) + ".txt") << "<CtrlMEM Num=\"0\"></CtrlMEM>\n";
    }
    GetPresetMgr()->LoadData();
    // Created after loading, so that what it records can come only from the two reads below.
    RecordingMemorySenders senders;

    EXPECT_EQ(Get("1", "MEM_Info"), kUntouched);
    EXPECT_TRUE(senders.sent.empty());

    EXPECT_EQ(Get("All", "MEM_Info"), kUntouched);
    EXPECT_EQ(senders.sent, (std::vector<int>{3, 1000}));
    // Drops the loaded registers for later tests. The files themselves stay in the shared data
    // directory, so another LoadData in this program would find them again.
    DeletePresetMgr();
}

TEST_F(GetValue, unknownPropertyIsReportedWithPropertyThenDevice) {
    // Must exist before the read, since it is to catch the message printed during the call.
    MessageCapture capture;
    EXPECT_EQ(Get("dev", "Nope"), kUntouched);
    EXPECT_TRUE(capture.Contains("Frame::GetValue Nope | dev ignored!")) << capture.All();
}

// Nothing is compared after the calls: writing through the null pointer would crash the test. The
// list takes properties that do write an answer when they are given a value.
TEST_F(GetValue, aNullValueIsNeverWritten) {
    Translator().SetInputInfo(5, Crosspoint(19), false, true);
    for (const char* property : {"BusMap", "Ver", "HWUserPanelLock", "MISC_FineAdjust", "CLN_AssignProperty"})
        frame->GetValue(QStringLiteral("Ctrl"), QString::fromLatin1(property), nullptr);
}
} // namespace

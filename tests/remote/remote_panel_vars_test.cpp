/*
 * Checks a list of panels that is read from a file, changed by discovery replies and written back.
 * PanelRecord and PanelFile build the file's text, which must be in place before a RemotePanelVars
 * is constructed, since the constructor reads it. A discovery goes from setDiscoveryMode(true)
 * through one setDiscoveryData per reply to setDiscoveryMode(false), which merges the collected
 * replies into the list. Results are read through Records, the saved file, the captured log, the
 * GUI changes and the heartbeat signals. A second list constructed on the same data directory
 * stands for a restart.
 */
#include "remote/RemotePanelVars.h"

#include "foundation/DataDirFixture.h"
#include "foundation/XMLDataPugi.h"
#include "support/MessageCapture.h"
#include "support/RecordingGui.h"

#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace {

// One RemotePanelVar section; an absent optional leaves its element out.
std::string PanelRecord(int num, const std::string& address, int control, std::optional<int> assignment,
                        std::optional<int> userDefined = std::nullopt) {
    // The address goes in unescaped, so it must hold no XML markup characters. The name follows
    // from the number: Num 0 is named P0, which lets a test recognise a record after it has been
    // renumbered.
    std::string text = "<RemotePanelVar Num=\"" + std::to_string(num) + "\"><RemotePanelType>17</RemotePanelType>" +
                       "<RemotePanelIPAddress>" + address + "</RemotePanelIPAddress><RemotePanelName>P" +
                       std::to_string(num) + "</RemotePanelName><RemotePanelControlType>" + std::to_string(control) +
                       "</RemotePanelControlType>";
    // Leaving the element out is not the same input as -1: with a control type, a missing
    // assignment drops the record, while -1 keeps it without control.
    if (assignment)
        text += "<AuxAssignment>" + std::to_string(*assignment) + "</AuxAssignment>";
    if (userDefined)
        text += "<AuxUserDefinedIndex>" + std::to_string(*userDefined) + "</AuxUserDefinedIndex>";
    return text + "</RemotePanelVar>";
}

// The record with its name element replaced (by nothing, or by an empty element).
std::string Renamed(std::string record, const std::string& element) {
    // The record must contain a name element: without one, find() gives npos and replace() throws
    // std::out_of_range.
    const std::size_t from = record.find("<RemotePanelName>");
    const std::size_t to = record.find("</RemotePanelName>") + std::string("</RemotePanelName>").size();
    return record.replace(from, to - from, element);
}

std::string PanelFile(const std::string& records) {
    return "<?xml version=\"1.0\"?>\n<RemotePanelVars Num=\"0\">" + records + "</RemotePanelVars>\n";
}

// (address, control type, zero-based assignment, user-defined list) of every record, in list order.
using Loaded = std::vector<std::tuple<std::string, int, int, int>>;

// Two records of one address give two tuples. Name, online state and NIC number are left out, so
// tests that need them read the record itself.
Loaded Records(RemotePanelVars& vars) {
    Loaded out;
    for (const auto& [address, record] : vars.panels())
        out.emplace_back(address.toStdString(), record.controlType, record.auxAssignment, record.userDefinedIndex);
    return out;
}

// The name and the address are read from the first two parts. The device type is passed to
// setDiscoveryData separately, so the type written here does not decide how a panel is listed.
std::string Reply(const std::string& name, const std::string& address) {
    return "hostname=" + name + "|ip=" + address + "|type=ZRV-AuxPanel||";
}

class RemotePanelVarsTest : public DataDirTest {
protected:
    std::string File() const { return DataFile("RemotePanel.txt"); }

    // The list's heartbeat requests, as "start a" and "stop a".
    void Watch(RemotePanelVars& vars) {
        // Only signals emitted after this call are recorded, not those of the constructor. Without
        // a context object the lambda runs directly in the emitting thread, and the vector has no
        // lock, so this belongs in single-threaded tests.
        QObject::connect(&vars, &RemotePanelVars::requestStartHeartBeat,
                         [this](const QString& a) { heartbeats.push_back("start " + a.toStdString()); });
        QObject::connect(&vars, &RemotePanelVars::requestStopHeartBeat,
                         [this](const QString& a) { heartbeats.push_back("stop " + a.toStdString()); });
    }

    // Keeps the order in which the changes came, so the last element is the latest change of that
    // property.
    std::vector<GuiChange> Changes(const std::string& property) const {
        std::vector<GuiChange> out;
        for (const GuiChange& change : gui.changes)
            if (change.property == property)
                out.push_back(change);
        return out;
    }

    // Declared in the fixture so that it exists before a test constructs its list: the constructor
    // can already report a change, such as the start of a discovery.
    RecordingGui gui;
    std::vector<std::string> heartbeats;
};

// A missing number ends the reading, but a dropped record does not: with numbers 0, 1 and 3 the
// last is not read, while a refused record 0 still lets record 1 load. Where the assignment means
// no control, the control type also becomes -1, whatever the file says.
TEST_F(RemotePanelVarsTest, loadsTheRecordsTheFileTableAllows) {
    struct Case {
        const char* name;
        std::string records;
        Loaded expected;
    };
    const std::vector<Case> cases = {
        {"a gap ends the list",
         PanelRecord(0, "10.0.0.1", -1, -1) + PanelRecord(1, "10.0.0.2", -1, -1) + PanelRecord(3, "10.0.0.4", -1, -1),
         {{"10.0.0.1", -1, -1, -1}, {"10.0.0.2", -1, -1, -1}}},
        {"control type 2 is dropped",
         PanelRecord(0, "10.0.0.1", 2, 1) + PanelRecord(1, "10.0.0.2", 0, 1, 2),
         {{"10.0.0.2", 0, 0, 2}}},
        {"an assignment is needed with a control type",
         PanelRecord(0, "10.0.0.1", 0, std::nullopt) + PanelRecord(1, "10.0.0.2", 1, 13),
         {{"10.0.0.2", 1, 12, -1}}},
        {"the assignment is one-based", PanelRecord(0, "10.0.0.1", 0, 5, 3), {{"10.0.0.1", 0, 4, 3}}},
        {"no assignment means no control", PanelRecord(0, "10.0.0.1", 0, -1), {{"10.0.0.1", -1, -1, -1}}},
        // The save writes every negative assignment as -1: read so at once, not one restart later.
        {"an assignment below -1 means no control", PanelRecord(0, "10.0.0.1", 0, -2), {{"10.0.0.1", -1, -1, -1}}},
        {"an assignment that wraps negative means no control", PanelRecord(0, "10.0.0.1", 1, 999999999),
         {{"10.0.0.1", -1, -1, -1}}},
        {"control -1 takes no assignment",
         PanelRecord(0, "10.0.0.1", 0, 3) + PanelRecord(1, "10.0.0.2", -1, 7),
         {{"10.0.0.1", 0, 2, -1}, {"10.0.0.2", -1, -1, -1}}},
        {"an unnamed panel keeps its record",
         Renamed(PanelRecord(0, "10.0.0.1", 0, 3, 1), "") +
             Renamed(PanelRecord(1, "10.0.0.2", 1, 4), "<RemotePanelName></RemotePanelName>"),
         {{"10.0.0.1", 0, 2, 1}, {"10.0.0.2", 1, 3, -1}}},
        {"one address twice",
         PanelRecord(0, "10.0.0.1", 0, 1) + PanelRecord(1, "10.0.0.1", 0, 2),
         {{"10.0.0.1", 0, 0, -1}, {"10.0.0.1", 0, 1, -1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(File(), PanelFile(c.records));
        // Starts as a failure, so SYS_OK must come from the constructor. Dropped records do not
        // count as a failed load.
        tag_eSysErrors status = SYS_FAILURE;
        RemotePanelVars vars(&status);
        EXPECT_EQ(status, SYS_OK);
        EXPECT_EQ(Records(vars), c.expected);
    }
}

TEST_F(RemotePanelVarsTest, savesTheAssignmentOneBasedAndEachRecordOnceWithoutGaps) {
    WriteFile(File(), PanelFile(PanelRecord(0, "10.0.0.2", 0, 5, 1) + PanelRecord(1, "10.0.0.1", 1, 2) +
                                PanelRecord(2, "10.0.0.1", 0, 1)));
    RemotePanelVars vars(nullptr);
    EXPECT_EQ(vars.getIndex(QStringLiteral("10.0.0.1")), -1); // two records: ambiguous
    // The index is the zero-based assignment, not the position in the list: the file's 5 is held
    // as 4.
    EXPECT_EQ(vars.getIndex(QStringLiteral("10.0.0.2")), 4);
    // Created after the load, so the counts below cover the messages of the save alone.
    MessageCapture capture;
    ASSERT_EQ(vars.save(), SYS_OK);
    // The walk is logged once per address, not once per record, each line exactly as written.
    const std::vector<std::string>& lines = capture.Messages();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "RemotePanelVars::remotePanelVarsToXMLFile() size: 3"), 1);
    for (const char* address : {"10.0.0.1", "10.0.0.2"}) {
        const std::string line = std::string("RemotePanelVars::remotePanelVarsToXMLFile() IPAddress: ") + address;
        EXPECT_EQ(std::count(lines.begin(), lines.end(), line), 1) << address;
    }

    const std::string saved = ReadFile(File());
    EXPECT_EQ(saved.rfind("<?xml version=\"1.0\"?>\n", 0), 0u);
    // The name P0 shows that this is the former record 0, and the assignment has gone from 5 to 4
    // in memory and back to 5.
    EXPECT_NE(saved.find("<RemotePanelVar Num=\"2\">\n<RemotePanelType>17</RemotePanelType>\n"
                         "<RemotePanelIPAddress>10.0.0.2</RemotePanelIPAddress>\n"
                         "<RemotePanelName>P0</RemotePanelName>\n<RemotePanelControlType>0</RemotePanelControlType>\n"
                         "<AuxAssignment>5</AuxAssignment>\n<AuxUserDefinedIndex>1</AuxUserDefinedIndex>\n"),
              std::string::npos);
    EXPECT_EQ(saved.find("<RemotePanelVar Num=\"3\">"), std::string::npos);
    EXPECT_EQ(DataDirEntries(), std::vector<std::string>{"RemotePanel.txt"}); // no temporary file left

    RemotePanelVars back(nullptr);
    EXPECT_EQ(Records(back), Records(vars));
}

// A discovery answer may name no host ("hostname=" alone); such a panel's assignment must outlive a restart.
TEST_F(RemotePanelVarsTest, anUnnamedPanelKeepsItsAssignmentAcrossARestart) {
    {
        // The block ends this list before the next one reads the file, so nothing but the file
        // carries the assignments over.
        RemotePanelVars vars(nullptr);
        vars.setDiscoveryMode(true);
        vars.setDiscoveryData(QStringLiteral("ZRV-AuxPanel"), QString::fromStdString(Reply("", "10.0.0.8")), 0);
        vars.setDiscoveryData(QStringLiteral("ZRV-AuxPanel"), QString::fromStdString(Reply("PNL9", "10.0.0.9")), 0);
        vars.setDiscoveryMode(false);
        {
            // The pointers lead into the list itself, so the lock is held for as long as they are
            // used.
            GenericMutexLocker guard(vars.lock());
            sRemotePanelData* unnamed = vars.getRemotePanelData(QStringLiteral("10.0.0.8"));
            sRemotePanelData* named = vars.getRemotePanelData(QStringLiteral("10.0.0.9"));
            ASSERT_NE(unnamed, nullptr);
            ASSERT_NE(named, nullptr);
            EXPECT_TRUE(unnamed->panelName.isEmpty());
            unnamed->controlType = REMOTE_CONTROL_AUX;
            // Zero-based, as in memory: the file gets 4 and the next load gives 3 again. The
            // user-defined index is stored without such a shift.
            unnamed->auxAssignment = 3;
            unnamed->userDefinedIndex = 2;
            named->controlType = REMOTE_CONTROL_CUSTOM;
            named->auxAssignment = 5;
        }
        ASSERT_EQ(vars.save(), SYS_OK);
    }
    // As at start-up: a new list reads the file.
    RemotePanelVars back(nullptr);
    EXPECT_EQ(Records(back), (Loaded{{"10.0.0.8", 0, 3, 2}, {"10.0.0.9", 1, 5, -1}}));
    std::vector<std::string> names;
    for (const auto& [address, record] : back.panels())
        names.push_back(record.panelName.toStdString());
    EXPECT_EQ(names, (std::vector<std::string>{"", "PNL9"}));

    // Saved again, the file holds the same two records.
    ASSERT_EQ(back.save(), SYS_OK);
    // The second round trip would show a change that builds up with each save, such as an
    // assignment shifted by one.
    RemotePanelVars again(nullptr);
    EXPECT_EQ(Records(again), Records(back));
}

// A panel's name comes back after a restart as it was discovered, whatever its characters; a file written before,
// which kept the name in 8-bit characters, reads as that name too.
TEST_F(RemotePanelVarsTest, aPanelsNameComesBackAsItWasDiscovered) {
    // The first name fits in Latin-1, the second does not. The escape takes exactly four hex
    // digits, so the second name is the euro sign followed by the digit 1.
    for (const char* name : {"R\u00C9GIE 2", "\u20AC1"}) {
        SCOPED_TRACE(name);
        {
            RemotePanelVars vars(nullptr);
            vars.setDiscoveryMode(true);
            vars.setDiscoveryData(QStringLiteral("ZRV-AuxPanel"), QString::fromUtf8(Reply(name, "10.0.0.8").c_str()),
                                  0);
            vars.setDiscoveryMode(false);
            ASSERT_EQ(vars.save(), SYS_OK);
        }
        RemotePanelVars back(nullptr);
        ASSERT_EQ(back.panels().size(), 1u);
        EXPECT_EQ(back.panels().begin()->second.panelName, QString::fromUtf8(name));
    }
    // The character reference 201 is hex C9, the same letter as in the first name above, so the
    // file itself stays plain ASCII.
    WriteFile(File(),
              PanelFile(Renamed(PanelRecord(0, "10.0.0.1", 0, 1), "<RemotePanelName>R&#201;GIE 2</RemotePanelName>")));
    RemotePanelVars old(nullptr);
    ASSERT_EQ(old.panels().size(), 1u);
    EXPECT_EQ(old.panels().begin()->second.panelName, QStringLiteral("R\u00C9GIE 2"));
}

// Neither case is a failure to the caller: the status is SYS_OK and the list is empty.
TEST_F(RemotePanelVarsTest, aMissingFileIsWrittenEmptyAndADamagedOneIsKeptAside) {
    {
        tag_eSysErrors status = SYS_FAILURE;
        RemotePanelVars vars(&status);
        EXPECT_EQ(status, SYS_OK);
        EXPECT_TRUE(vars.panels().empty());
        // The search text stops before the end of the tag, so both a self-closed root and an
        // opened one match.
        EXPECT_NE(ReadFile(File()).find("<RemotePanelVars Num=\"0\""), std::string::npos);
    }
    // Cut off inside an element with nothing closed, so it is not well-formed XML.
    const std::string damaged = "<RemotePanelVars Num=\"0\"><RemotePanelVar Num=\"0\"><RemotePanelType>17";
    WriteFile(File(), damaged);
    tag_eSysErrors status = SYS_FAILURE;
    RemotePanelVars vars(&status);
    EXPECT_EQ(status, SYS_OK);
    EXPECT_TRUE(vars.panels().empty());
    EXPECT_EQ(ReadFile(File() + ".bad"), damaged);
    // The damaged file has been moved, not copied, and unlike the missing file it is not replaced
    // by an empty one during the load.
    EXPECT_FALSE(Exists(File()));
}

TEST_F(RemotePanelVarsTest, aListedPanelKeepsTheControllerInDiscoveryUntilADiscoveryEnds) {
    WriteFile(File(), PanelFile(PanelRecord(0, "10.0.0.1", 0, 1)));
    RemotePanelVars vars(nullptr);
    EXPECT_TRUE(vars.getDiscoveryMode());
    // The constructor itself reports the start, as nothing else has been called on the list yet.
    EXPECT_EQ(Changes("REMOTE_PanelDiscovery"), (std::vector<GuiChange>{{"", "REMOTE_PanelDiscovery", "start"}}));
    vars.setDiscoveryMode(false);
    EXPECT_FALSE(vars.getDiscoveryMode());
    EXPECT_EQ(Changes("REMOTE_PanelDiscovery").back(), (GuiChange{"", "REMOTE_PanelDiscovery", "finished"}));
}

// The first discovery puts an unassigned panel in the list, and the second, which that panel does
// not answer, removes it again.
TEST_F(RemotePanelVarsTest, aDiscoveryReplacesTheListByThePanelsThatAnswered) {
    RemotePanelVars vars(nullptr);
    Watch(vars);
    vars.setDiscoveryMode(true);
    vars.setDiscoveryData(QStringLiteral("ZRV-AuxPanel"), QString::fromStdString(Reply("OLD", "10.0.0.9")), 0);
    vars.setDiscoveryMode(false);
    ASSERT_EQ(heartbeats, std::vector<std::string>{"start 10.0.0.9"});

    // Both recordings are emptied so that the exact lists below hold the second discovery alone.
    heartbeats.clear();
    gui.changes.clear();
    vars.setDiscoveryMode(true);
    vars.setDiscoveryData(QStringLiteral("ZRV-AuxPanel"), QString::fromStdString(Reply("PNL1", "10.0.0.7")), 1);
    vars.setDiscoveryMode(false);

    EXPECT_EQ(Records(vars), (Loaded{{"10.0.0.7", -1, -1, -1}}));
    const sRemotePanelData record = vars.panels().begin()->second;
    EXPECT_EQ(record.panelName.toStdString(), "PNL1");
    EXPECT_TRUE(record.online);
    // The NIC number is the last argument of setDiscoveryData, not part of the reply's text.
    EXPECT_EQ(record.nicNumber, 1);
    // The order counts: the new panel's heartbeat is started before that of the removed panel is
    // stopped.
    EXPECT_EQ(heartbeats, (std::vector<std::string>{"start 10.0.0.7", "stop 10.0.0.9"}));
    // No "start" is expected, although setDiscoveryMode(true) was called after the recording was
    // emptied.
    EXPECT_EQ(gui.changes, (std::vector<GuiChange>{{"10.0.0.7", "REMOTE_PanelDiscovered", "PNL1,-1,-1,-1,1,1"},
                                                   {"", "REMOTE_PanelDiscovery", "finished"}}));
    // The merge uses up the replies, so they cannot be merged again by a later discovery.
    EXPECT_TRUE(vars.discovered().empty());
}

TEST_F(RemotePanelVarsTest, mergeRulesByRepliesAndRecordsPerAddress) {
    // A listed, assigned panel that answers once keeps its record and takes the new name.
    WriteFile(File(), PanelFile(PanelRecord(0, "10.0.0.1", 0, 3)));
    // No setDiscoveryMode(true) is needed: a list loaded with a panel is already in discovery.
    RemotePanelVars vars(nullptr);
    Watch(vars);
    vars.setDiscoveryData(QStringLiteral("ZRV-AuxPanel"), QString::fromStdString(Reply("NEW", "10.0.0.1")), 0);
    // The same address answering twice: two records, both offline, no heartbeat.
    vars.setDiscoveryData(QStringLiteral("ZRV-AuxPanel"), QString::fromStdString(Reply("A", "10.0.0.5")), 0);
    vars.setDiscoveryData(QStringLiteral("ZRV-AuxPanel"), QString::fromStdString(Reply("B", "10.0.0.5")), 0);
    // Replies that cannot be taken: too few parts, an address part without "=".
    for (const char* bad : {"hostname=X|ip=10.0.0.6|", "hostname=X|10.0.0.6|a|b|"})
        vars.setDiscoveryData(QStringLiteral("ZRV-AuxPanel"), QString::fromLatin1(bad), 0);
    MessageCapture capture;
    vars.setDiscoveryMode(false);

    EXPECT_EQ(Records(vars), (Loaded{{"10.0.0.1", 0, 2, -1}, {"10.0.0.5", -1, -1, -1}, {"10.0.0.5", -1, -1, -1}}));
    // The twice-answering address is merged once per reply: the second merge replaces the records of the first.
    const std::string log = capture.All();
    // The first merge deletes 0 records and adds 2, the second deletes those 2 and adds 2 again,
    // so two remain and not four.
    EXPECT_NE(log.find("deleting panel: \"10.0.0.5\", number deleted: 0"), std::string::npos) << log;
    EXPECT_NE(log.find("deleting panel: \"10.0.0.5\", number deleted: 2"), std::string::npos) << log;
    for (const auto& [address, record] : vars.panels())
        EXPECT_FALSE(record.online) << address.toStdString();
    EXPECT_EQ(vars.getRemotePanelData(QStringLiteral("10.0.0.1"))->panelName.toStdString(), "NEW");
    EXPECT_TRUE(heartbeats.empty());
}

// The address is not checked for form: an impossible number, a host name and an empty text are all
// kept as they came.
TEST_F(RemotePanelVarsTest, aReplysAddressIsTheTextAfterItsEqualsSign) {
    RemotePanelVars vars(nullptr);
    for (const char* reply : {"hostname=X|ip=10.0.0.600|a|b|", "hostname=Y|ip=host.example|a|b|", "hostname=Z|ip=|a|b|"})
        vars.setDiscoveryData(QStringLiteral("ZRV-AuxPanel"), QString::fromLatin1(reply), 0);
    std::vector<std::string> addresses;
    for (const auto& [address, reply] : vars.discovered())
        addresses.push_back(address.toStdString() + "/" + reply.panelName.toStdString());
    // Sorted by address text, not by arrival: the empty address of the last reply comes first.
    EXPECT_EQ(addresses, (std::vector<std::string>{"/Z", "10.0.0.600/X", "host.example/Y"}));
}

// Both replies carry the same type in their text, so the difference comes from the device name in
// the first argument.
TEST_F(RemotePanelVarsTest, aReplyFromAnotherDeviceIsListedAsAnotherPanelType) {
    RemotePanelVars vars(nullptr);
    vars.setDiscoveryData(QStringLiteral("Other"), QString::fromStdString(Reply("X", "10.0.0.3")), 0);
    vars.setDiscoveryData(QStringLiteral("ZRV-AuxPanel"), QString::fromStdString(Reply("Y", "10.0.0.4")), 0);
    const auto replies = vars.discovered();
    ASSERT_EQ(replies.size(), 2u);
    EXPECT_EQ(replies.find(QStringLiteral("10.0.0.3"))->second.panelType, REMOTE_PANEL_OTHER);
    EXPECT_EQ(replies.find(QStringLiteral("10.0.0.4"))->second.panelType, REMOTE_PANEL_AUX);
}

TEST_F(RemotePanelVarsTest, statusChangesReachTheGuiPerRecord) {
    WriteFile(File(), PanelFile(PanelRecord(0, "10.0.0.1", 0, 1) + PanelRecord(1, "10.0.0.1", 1, 1)));
    RemotePanelVars vars(nullptr);
    // Loading a listed panel has already reported the start of a discovery, which would otherwise
    // be in the list compared below.
    gui.changes.clear();
    vars.doStatusChange(QStringLiteral("10.0.0.1"), true);
    EXPECT_EQ(gui.changes, (std::vector<GuiChange>{{"10.0.0.1", "REMOTE_PanelStatus", "1"},
                                                   {"10.0.0.1", "REMOTE_PanelStatus", "1"}}));
    QStringList aux;
    // Asks for assignment 0, the file's 1. Both records have it, but the second has control type
    // 1, so the address is listed once.
    vars.getRemotePanels(REMOTE_CONTROL_AUX, 0, aux);
    EXPECT_EQ(aux, QStringList{QStringLiteral("10.0.0.1")});
}

// Discovery runs on the main loop while the GUI thread assigns panels and saves: the list stays whole.
TEST_F(RemotePanelVarsTest, theListIsSafeToShareBetweenTheMainLoopAndTheGuiThread) {
    RemotePanelVars vars(nullptr);
    constexpr int kRounds = 300;
    // The thread uses the list by reference, so it must have ended before the test returns. For
    // that reason nothing between start() and wait() may leave the test early, as a failing ASSERT
    // would.
    QThread* loop = QThread::create([&vars] {
        for (int round = 0; round < kRounds; ++round) {
            vars.setDiscoveryMode(true);
            for (int panel = 1; panel <= 8; ++panel)
                vars.setDiscoveryData(QStringLiteral("ZRV-AuxPanel"),
                                      QString::fromStdString(Reply("P", "10.0.1." + std::to_string(panel))), 0);
            vars.setDiscoveryMode(false);
        }
    });
    loop->start();
    while (!loop->isFinished()) {
        // Taken anew on each turn, so the other thread gets its chance between turns. It covers
        // the use of the record pointer too, as a merge may replace the records.
        GenericMutexLocker guard(vars.lock());
        // Null is normal here until the first round has been merged.
        if (sRemotePanelData* record = vars.getRemotePanelData(QStringLiteral("10.0.1.3"))) {
            record->controlType = REMOTE_CONTROL_AUX;
            record->auxAssignment = 2;
        }
        QStringList assigned;
        vars.getAllAssignedRemotePanels(REMOTE_CONTROL_AUX, assigned);
        tag_eSysErrors status = SYS_OK;
        // A fresh store for each turn: saveData() walks the list into it, without going through
        // save().
        XMLDataPugi store(static_cast<const char*>(nullptr), &status);
        vars.saveData(&store);
    }
    // A QThread must not be deleted while it runs, and this one has no parent to delete it.
    loop->wait();
    delete loop;
    // Each round brings the same eight addresses, once each, so 300 rounds still leave eight
    // records. More would mean that a merge had added without replacing.
    EXPECT_EQ(vars.panels().size(), 8u);
}

} // namespace

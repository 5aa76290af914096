/*
 * Checks the properties of crosspoint inputs: freeze and sync settings, saved input
 * configurations, colour buckets, labels, the panels' map mode and saving the system state. A
 * device text is resolved to a crosspoint, which is either an ordinary input or a key input, and
 * that choice decides which command is sent. Settings are compared with the documents of the
 * direct commands, while labels are read back from the bus translator and map mode from an
 * observer. The label tests depend on order, because a refused name leaves the previous label
 * standing.
 */
#include "frame/CtrlHandler.h"
#include "frame/DeviceParams.h"
#include "frame/Frame.h"
#include "link/FrameComm.h"
#include "live/BusTranslator.h"
#include "support/DataFileOwners.h"
#include "support/FrameCommandRig.h"
#include "support/MessageCapture.h"
#include "support/RecordingGui.h"
#include "support/TaggedLog.h"

#include <QDir>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {
using namespace frame_command_rig;

// Native input card in slot 1, input 1, SDI; the M/E card's external key cut input.
const char* const kInput = "1 1 1 1";
const char* const kKeyCut = "0 8 1 1";
// The crosspoint that kInput resolves to; the map mode test sees the same 19 in its event.
constexpr auto kInputXPT = XPTInput{19};

class XPTInputProperties : public FrameCommandRig {
protected:
    // Runs once before the fixtures are built, so the tests work in a temporary data directory.
    static void SetUpTestSuite() { UseTemporaryDataDirectory(); }
    void SetUp() override {
        FrameCommandRig::SetUp();
        ConnectFrame();
        GetBusTranslator()->Initialize(0, false);
        int crosspoint = -1;
        bool dsk = false;
        eDataLabel connector = DL_SDIConn;
        // The key input's crosspoint is looked up here instead of being written down as a number.
        // The lookup must also report it as a key input, or the cases using it would test the
        // ordinary path.
        ASSERT_EQ(ConvertDeviceToXPT(kKeyCut, true, &crosspoint, &dsk, &connector), SYS_OK);
        ASSERT_TRUE(dsk);
        keyCutXPT = static_cast<XPTInput>(crosspoint);
        gui.changes.clear();
    }

    std::vector<std::string> Received(const std::function<void()>& work) {
        fake->ClearReceived();
        work();
        return CommandDocs();
    }

    // Filled in by SetUp and handed to each case's expected command, since the case table cannot
    // know it beforehand.
    XPTInput keyCutXPT{};
    RecordingGui gui;
};

TEST_F(XPTInputProperties, eachPropertyReachesItsInputOrTheKeyInput) {
    struct Case {
        const char* name;
        const char* device;
        const char* property;
        QVariant value;
        std::function<void(FrameComm&, XPTInput key)> expected; // null: nothing sent
    };
    // Freeze mode sends 1 for any value but 0, as the 5 shows, and the refresh ignores its value.
    // Numbers are cut to their field's width: bucket 257 becomes 257 - 256 = 1, and 70000 becomes
    // 70000 - 65536 = 4464, while 32768 still fits. A connector that does not exist, or too few
    // numbers in the device or the value, sends nothing.
    const Case cases[] = {
        {"Freeze", kInput, "ING_FreezeMode", 5,
         [](FrameComm& c, XPTInput) { c.SetInputSettingINT32(XML_TYPE_COMMAND, DL_FreezeMode, kInputXPT, 1, false); }},
        {"Unfreeze", kInput, "ING_FreezeMode", 0,
         [](FrameComm& c, XPTInput) { c.SetInputSettingINT32(XML_TYPE_COMMAND, DL_FreezeMode, kInputXPT, 0, false); }},
        {"FreezeKeyInput", kKeyCut, "ING_FreezeMode", 1,
         [](FrameComm& c, XPTInput k) { c.SetDSKInputSettingINT32(XML_TYPE_COMMAND, DL_FreezeMode, k, 1, false); }},
        {"FreezeType", kInput, "ING_FreezeType", 2,
         [](FrameComm& c, XPTInput) {
             c.SetInputCardSettingINT32(XML_TYPE_SETTINGS, DL_FreezeType, kInputXPT, 2, true);
         }},
        {"FrameSync", kInput, "ING_FrameSyncMode", 1,
         [](FrameComm& c, XPTInput) {
             c.SetInputSettingINT32(XML_TYPE_SETTINGS, DL_FrameSyncMode, kInputXPT, 1, true);
         }},
        {"FrameSyncKeyInput", kKeyCut, "ING_FrameSyncMode", 1,
         [](FrameComm& c, XPTInput k) { c.SetDSKInputSettingINT32(XML_TYPE_SETTINGS, DL_FrameSyncMode, k, 1, true); }},
        {"HwFrameSync", kInput, "ING_HwFrameSyncMode", 2,
         [](FrameComm& c, XPTInput) { c.SetInputSettingINT32(XML_TYPE_SETTINGS, DL_HWFrmSyncMd, kInputXPT, 2, true); }},
        {"RefreshWhateverTheValue", kInput, "ING_RefreshSyncMode", 9,
         [](FrameComm& c, XPTInput) { c.SetInputSettingVOID(XML_TYPE_COMMAND, DL_Lock_118, kInputXPT, false); }},
        {"RefreshKeyInput", kKeyCut, "ING_RefreshSyncMode", 0,
         [](FrameComm& c, XPTInput k) { c.SetDSKInputSettingVOID(XML_TYPE_COMMAND, DL_Lock_118, k, false); }},
        {"NoFourthConnector", "1 1 1 4", "ING_FreezeMode", 1, {}},
        {"InputSave", kInput, "InSaveRestore", 0,
         [](FrameComm& c, XPTInput) { c.SetInputConfig(INPUT_CONFIG_SAVE, MODULE_NATIVE_INPUT, 1, 1, 1); }},
        {"InputRecall", "2 4 2 3", "InSaveRestore", 1,
         [](FrameComm& c, XPTInput) { c.SetInputConfig(INPUT_CONFIG_RECALL, MODULE_UNIVERSAL_INPUT, 4, 2, 3); }},
        {"InputWithTwoNumbers", "1 1", "InSaveRestore", 1, {}},
        {"ColorBucketIsOneByte", "257", "ColorBucket", QString("4096 32768 70000"),
         [](FrameComm& c, XPTInput) { c.SetColorBGInfo(1, 4096, 32768, 4464); }},
        {"ColorWithoutThreeNumbers", "1", "ColorBucket", QString("4096 32768"), {}},
    };
    for (const Case& c : cases) {
        const auto got = Received([&] { frame->SetValue(c.device, c.property, c.value); });
        std::vector<std::string> want;
        // A case without a command keeps the empty list, which means that nothing may be sent.
        if (c.expected)
            want = Received([&] { c.expected(command, keyCutXPT); });
        EXPECT_EQ(got, want) << c.name;
        // The count rules out a match between two empty lists, and a command that is sent twice.
        EXPECT_EQ(got.size(), c.expected ? 1u : 0u) << c.name;
    }
    EXPECT_TRUE(gui.changes.empty());

    // The hardware frame sync of a key input is asked of the input settings too, not of the key input's.
    const auto hardware = Received([&] { frame->SetValue(kKeyCut, "ING_HwFrameSyncMode", 2); });
    EXPECT_EQ(hardware,
              Received([&] { command.SetInputSettingINT32(XML_TYPE_SETTINGS, DL_HWFrmSyncMd, keyCutXPT, 2, true); }));
    // Shows that the two commands produce different documents; otherwise the match above would not
    // tell which one was used.
    EXPECT_NE(hardware, Received([&] {
                  command.SetDSKInputSettingINT32(XML_TYPE_SETTINGS, DL_HWFrmSyncMd, keyCutXPT, 2, true);
              }));
}

TEST_F(XPTInputProperties, aLabelKeepsItsFirstEightCharacters) {
    // Ten characters are given and "2A" is cut off.
    frame->SetValue(kInput, "Name", QString("Camera 12A"));
    std::string label;
    GetBusTranslator()->GetXPTLabel(kInputXPT, label);
    EXPECT_EQ(label, "Camera 1");

    MessageCapture capture;
    // Connector 4 is refused, so the label set above must survive unchanged.
    frame->SetValue("1 1 1 4", "Name", QString("Other"));
    EXPECT_TRUE(capture.Contains("ConvertDeviceToXPT Connector 4 is not allowed")) << capture.All();
    GetBusTranslator()->GetXPTLabel(kInputXPT, label);
    EXPECT_EQ(label, "Camera 1");
}

// A label keeps 8-bit characters, held as the program's text (UTF-8); a name holding one beyond them names nothing,
// rather than being kept changed.
TEST_F(XPTInputProperties, aLabelKeepsEightBitCharactersAndRefusesOthers) {
    // The cases build on each other. The second has nine characters and keeps eight, counted as
    // characters although each takes two bytes in UTF-8. The last two each hold a character above
    // U+00FF and are refused as a whole, so the label is still the second case's.
    const struct {
        const char* named; // UTF-8
        const char* kept;
    } cases[] = {
        {"CAM\u00C9", "CAM\u00C9"},
        {"\u00C9\u00C8\u00C7\u00C0\u00D6\u00DC\u00D1\u00C5\u00C6", "\u00C9\u00C8\u00C7\u00C0\u00D6\u00DC\u00D1\u00C5"},
        {"CA\u20AC1", "\u00C9\u00C8\u00C7\u00C0\u00D6\u00DC\u00D1\u00C5"},
        {"CAM\u0141", "\u00C9\u00C8\u00C7\u00C0\u00D6\u00DC\u00D1\u00C5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        frame->SetValue(kInput, "Name", QString::fromUtf8(c.named));
        std::string label;
        GetBusTranslator()->GetXPTLabel(kInputXPT, label);
        EXPECT_EQ(label, c.kept);
    }
}

TEST_F(XPTInputProperties, mappingAnInputStartsAndEndsThePanelsMapMode) {
    // The event handler is reached through the concrete class, so the test cannot go on if the
    // frame holds another kind.
    auto* handler = dynamic_cast<CtrlHandler*>(frame->GetCtrlHandler());
    ASSERT_NE(handler, nullptr);
    std::vector<std::string> events;
    TaggedLog log("hme", events);
    handler->GetHMEHandler().RegisterObserver(&log);
    // The first event carries crosspoint 19. Cancelling needs no device and gives the second
    // event, and the device with connector 4 gives none, so exactly two are expected.
    frame->SetValue(kInput, "MapButton", QVariant());
    frame->SetValue("", "CancelMapButton", QVariant());
    frame->SetValue("1 1 1 4", "MapButton", QVariant());
    // The log is local to this test and must be taken off the handler before it is destroyed.
    handler->GetHMEHandler().UnRegisterObserver(&log);
    EXPECT_EQ(events, (std::vector<std::string>{"hme:157 19 1 1", "hme:157 0 31 0"}));
    // Map mode concerns the panels alone; the frame is sent nothing.
    EXPECT_TRUE(CommandDocs().empty());
}

// The answer 0 reads as "saved" on the System page: it is given only when every file was written, and a file that
// could not be written is answered with the failed save's status.
TEST_F(XPTInputProperties, savingEverythingIsAnsweredWhenDone) {
    // Takes a new directory and keeps its path, so the test can put an obstacle exactly where the
    // save will write.
    QDir data(QString::fromStdString(UseTemporaryDataDirectory()));
    AdoptDataDirectory();
    const struct {
        const char* what;
        const char* blocked; // a directory stands where this file goes; null: none
    } cases[] = {{"every file written", nullptr}, {"the tally file cannot be written", "Tally.txt"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.blocked != nullptr) {
            // The first case has already written this file, and a directory cannot be made while a
            // file of that name exists.
            data.remove(QString::fromLatin1(c.blocked));
            ASSERT_TRUE(data.mkdir(QString::fromLatin1(c.blocked)));
        }
        gui.changes.clear();
        // Only the value 1 starts the save; 0 must give no answer at all.
        frame->SetValue("save", "SystemState", 0);
        EXPECT_TRUE(gui.changes.empty());
        frame->SetValue("save", "SystemState", 1);
        // There is one answer for the whole save, not one for each file.
        ASSERT_EQ(gui.changes.size(), 1U);
        EXPECT_EQ(gui.changes[0].property, "SystemState");
        if (c.blocked == nullptr)
            EXPECT_EQ(gui.changes[0].value, "0");
        else
            EXPECT_LT(std::stoi(gui.changes[0].value), 0) << "a failed save is not answered as done";
        // Clears the obstacle again, so that the directory is usable after this case.
        if (c.blocked != nullptr)
            data.rmdir(QString::fromLatin1(c.blocked));
    }
}

} // namespace

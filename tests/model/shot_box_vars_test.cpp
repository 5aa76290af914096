/*
 * Checks the shot box, whose 128 slots each hold a name and a copy of a key frame, are saved to a
 * data file and are announced to the GUI. Storing copies a key frame out of the frame interface
 * and recalling sends the slot's copy back through it; FakeFrame plays that interface and records
 * what it receives. The constructor loads the file and each accepted change saves it, so the tests
 * build a second box to see what the first one saved. A RecordingGui is created just before the
 * calls whose announcements are checked.
 */
#include "foundation/DataDirFixture.h"

#include "model/ShotBoxVars.h"
#include "support/MessageCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// The frame model's DVE key frames, and the recalls sent to the frame.
class FakeFrame : public ShotBoxFrameIF {
public:
    // One accepted recall. The key frame is held by value, so it can be examined after the call
    // has returned.
    struct Recall {
        unsigned char card;
        unsigned char channel;
        KeyFrameSettings keyFrame;
    };

    // The indexes are not checked here and may only be 0 or 1, so the shot box has to refuse
    // larger numbers before it calls.
    std::optional<KeyFrameSettings> CopyKeyFrameSettings(unsigned char card, unsigned char channel,
                                                         unsigned char keyFrame) override {
        return channelPresent ? std::optional<KeyFrameSettings>(keyFrames[card][channel][keyFrame]) : std::nullopt;
    }
    int RecallKeyFrame(unsigned char card, unsigned char channel, const KeyFrameSettings& keyFrame) override {
        // Refuses before recording, so the list holds only recalls that were accepted.
        if (!channelPresent)
            return SYS_MISSING_IF;
        recalls.push_back({card, channel, keyFrame});
        return SYS_OK;
    }

    // Indexed by card, then channel, then key frame.
    KeyFrameSettings keyFrames[2][2][2];
    std::vector<Recall> recalls;
    bool channelPresent = true;
};

// Gives a key frame recognisable values, such as opacity 42.5 and strobe interval 7, to compare
// with the file text and the recall. The source is set as well, so that the tests can show it
// being dropped.
void Distinctive(KeyFrameSettings& k) {
    k.SetOpacity(42.5f);
    k.SetDVEFlipMode(static_cast<eDVEFlipMode>(3));
    k.SetStrobeMode(MODE_ON);
    k.SetStrobeInterval(7);
    k.SetFreezeMode(MODE_ON);
    k.GetSrcSettings().SetSrcType(SRC_TYPE_TEST_PATTERN);
    k.GetSrcSettings().SetXPTInput(static_cast<XPTInput>(12));
}

// The file's text for a free slot, which has no key frame after its name. Slots count from 0 but
// default names from 1, so slot 0 goes with SHOT-1.
std::string FreeSlotText(int n, const std::string& name) {
    return "<Shotbox Num=\"" + std::to_string(n) + "\">\n<Used>0</Used>\n<Name>" + name + "</Name>\n</Shotbox>\n";
}

// The whole key frame but its source, every value written.
const char* const kDistinctiveKeyFrame =
    "<KyFrm Num=\"0\">\n<Opacity>42.500000</Opacity>\n<DVEFlp>3</DVEFlp>\n<StrobeMode>1</StrobeMode>\n"
    "<StrobeInt>7</StrobeInt>\n<FreezeMode>1</FreezeMode>\n"
    "<PIP Num=\"0\">\n<PipAR>0</PipAR>\n<PipCustomAR>0.000000</PipCustomAR>\n"
    "<IWIN Num=\"0\">\n<HPos>0</HPos>\n<Vpos>0</Vpos>\n<HSize>0</HSize>\n<VSize>0</VSize>\n</IWIN>\n"
    "<OWIN Num=\"0\">\n<HPos>0</HPos>\n<Vpos>0</Vpos>\n<HSize>0</HSize>\n<VSize>0</VSize>\n</OWIN>\n"
    "<UncroppedOWIN Num=\"0\">\n<HPos>0</HPos>\n<Vpos>0</Vpos>\n<HSize>0</HSize>\n<VSize>0</VSize>\n"
    "</UncroppedOWIN>\n"
    "<PipMask Num=\"0\">\n<MaskLeft>0.000000</MaskLeft>\n<MaskRight>0.000000</MaskRight>\n"
    "<MaskTop>0.000000</MaskTop>\n<MaskBottom>0.000000</MaskBottom>\n</PipMask>\n</PIP>\n"
    "<VideoColor Num=\"0\">\n<Bright>100</Bright>\n<BrightR>100</BrightR>\n<BrightG>100</BrightG>\n"
    "<BrightB>100</BrightB>\n<Contr>100</Contr>\n<ContrR>100</ContrR>\n<ContrG>100</ContrG>\n"
    "<ContrB>100</ContrB>\n<Hue>0</Hue>\n<Sat>100</Sat>\n<ColorInvert>0</ColorInvert>\n"
    "<ColorSpace>1</ColorSpace>\n<Gamma>1.000000</Gamma>\n<Monochrome>0</Monochrome>\n</VideoColor>\n"
    "<Brdr Num=\"0\">\n<UntTyp>1</UntTyp>\n<BrdrTyp>0</BrdrTyp>\n<BrdrWdth>2.000000</BrdrWdth>\n"
    "<Color Num=\"0\">\n<Type>-1</Type>\n<Y>48947</Y>\n<Cr>32768</Cr>\n<Cb>32768</Cb>\n</Color>\n</Brdr>\n"
    "<Shdw Num=\"0\">\n<Mode>0</Mode>\n<Opacity>50.000000</Opacity>\n<Wdth>50</Wdth>\n"
    "<Color Num=\"0\">\n<Type>-1</Type>\n<Y>4096</Y>\n<Cr>32768</Cr>\n<Cb>32768</Cb>\n</Color>\n"
    "<Rect Num=\"0\">\n<HPos>7</HPos>\n<Vpos>10</Vpos>\n<HSize>100</HSize>\n<VSize>100</VSize>\n</Rect>\n"
    "</Shdw>\n</KyFrm>\n";

class ShotBoxVarsTest : public DataDirTest {
protected:
    // Builds a box on whatever file is present and checks the status the constructor reports:
    // SYS_NOT_FOUND if there is no file, SYS_OK if there is one, even if it cannot be read.
    std::unique_ptr<ShotBoxVars> Create(int expectedStatus) {
        // Starts as a value no test expects, so a constructor that left it alone would be noticed.
        tag_eSysErrors status = SYS_FAILURE;
        auto box = std::make_unique<ShotBoxVars>(&status);
        EXPECT_EQ(status, expectedStatus);
        // Connected only after construction, so loading has to work without a frame. The box is
        // given the address of a fixture member and must not be used after the fixture is gone.
        box->SetFrameIF(&frame);
        return box;
    }
    std::string File() const { return DataFile("Shotbox.txt"); }

    FakeFrame frame;
};

TEST_F(ShotBoxVarsTest, freshStartHasNamedFreeSlotsAndAnnouncesNone) {
    MessageCapture capture;
    const auto box = Create(SYS_NOT_FOUND);
    EXPECT_TRUE(capture.Contains("ERROR: Reading ShotBoxVars from NV (-9999)"));
    EXPECT_EQ(box->GetSlot(0)->name, "SHOT-1");
    EXPECT_EQ(box->GetSlot(127)->name, "SHOT-128");
    // Slots run from 0 to 127. Outside that range the optional is empty, so the tests that
    // dereference GetSlot directly must keep to valid numbers.
    EXPECT_FALSE(box->GetSlot(128).has_value());
    RecordingGui gui;
    box->SendInitDataToGUI();
    EXPECT_TRUE(gui.changes.empty());
    // Recalling a free slot is not an error, but the frame is sent nothing.
    EXPECT_EQ(box->CopyShotbox(0, 0, 0, 0), SYS_OK);
    EXPECT_TRUE(frame.recalls.empty());
}

TEST_F(ShotBoxVarsTest, shotFromKeyFrameOneIsSavedAsItsExactTextAndLoadsBack) {
    Distinctive(frame.keyFrames[1][0][1]);
    // The key frame carries number 1 when it is stored, yet the expected file text has KyFrm with
    // Num 0.
    frame.keyFrames[1][0][1].SetInstance(1);
    {
        // This box is destroyed at the end of the block, so the one built later shares nothing
        // with it but the file.
        const auto box = Create(SYS_NOT_FOUND);
        RecordingGui gui;
        ASSERT_EQ(box->StoreShotbox(1, 1, 0, 1), SYS_OK);
        // The GUI counts slots from 1, so slot 1 is announced as 2. The value joins the used flag
        // and the name with a bar.
        EXPECT_EQ(gui.changes, (std::vector<GuiChange>{{"2", "DVES_ShotGetInfo", "1|SHOT-2"}}));
    }
    std::string expected = "<?xml version=\"1.0\"?>\n<ShotboxVars Num=\"0\">\n" + FreeSlotText(0, "SHOT-1") +
                           "<Shotbox Num=\"1\">\n<Used>1</Used>\n<Name>SHOT-2</Name>\n" + kDistinctiveKeyFrame +
                           "</Shotbox>\n";
    // The free slots are in the file as well, so the text has to go on up to slot 127, whose name
    // is SHOT-128.
    for (int n = 2; n < 128; ++n)
        expected += FreeSlotText(n, "SHOT-" + std::to_string(n + 1));
    expected += "</ShotboxVars>\n";
    EXPECT_EQ(ReadFile(File()), expected);

    const auto box = Create(SYS_OK);
    const std::optional<ShotBoxVars::Slot> slot = box->GetSlot(1);
    EXPECT_EQ(slot->used, 1);
    EXPECT_EQ(slot->name, "SHOT-2");
    EXPECT_FLOAT_EQ(slot->keyFrame.GetOpacity(), 42.5f);
    EXPECT_EQ(slot->keyFrame.GetDVEFlipMode(), 3);
    EXPECT_EQ(slot->keyFrame.GetStrobeMode(), MODE_ON);
    EXPECT_EQ(slot->keyFrame.GetStrobeInterval(), 7);
    EXPECT_EQ(slot->keyFrame.GetFreezeMode(), MODE_ON);
    // The source is never part of a shot.
    EXPECT_EQ(slot->keyFrame.GetSrcSettings().GetXPTInput(), KeyFrameSettings().GetSrcSettings().GetXPTInput());

    RecordingGui gui;
    box->SendInitDataToGUI();
    EXPECT_EQ(gui.changes, (std::vector<GuiChange>{{"2", "DVES_ShotGetInfo", "1|SHOT-2"}}));
    ASSERT_EQ(box->Save(), SYS_OK);
    // Saving what was just loaded must give the same text again, so a value lost or altered by
    // loading would show up here.
    EXPECT_EQ(ReadFile(File()), expected);
}

// A blank name is saved as no "Name" at all: a used shot loads back used with a blank name, a free slot loads back
// free with the name it had before the load.
TEST_F(ShotBoxVarsTest, blankNameIsKeptAsGivenAndSavedAsNoName) {
    for (const char* blank : {"", "   "}) {
        for (const bool used : {true, false}) {
            SCOPED_TRACE(testing::Message() << "'" << blank << "' used " << used);
            // All four passes use the same directory. Were the file left in place, Create would
            // find the one from the pass before and report SYS_OK.
            std::remove(File().c_str());
            const auto box = Create(SYS_NOT_FOUND);
            if (used) {
                ASSERT_EQ(box->StoreShotbox(3, 0, 0, 0), SYS_OK);
            }
            RecordingGui gui;
            ASSERT_EQ(box->SetShotboxName(3, QString::fromLatin1(blank)), SYS_OK);
            EXPECT_EQ(gui.changes,
                      (std::vector<GuiChange>{{"4", "DVES_ShotGetInfo", (used ? "1|" : "0|") + std::string(blank)}}));
            EXPECT_EQ(box->GetSlot(3)->name, blank);
            // Searches for this slot's Used element followed directly by a Name. Finding none
            // shows that the name was left out of the file, not written as an empty element.
            EXPECT_EQ(ReadFile(File()).find("<Shotbox Num=\"3\">\n<Used>" + std::string(used ? "1" : "0") +
                                            "</Used>\n<Name>"),
                      std::string::npos);

            const auto reloaded = Create(SYS_OK);
            EXPECT_EQ(reloaded->GetSlot(3)->used, used ? 1 : 0);
            EXPECT_EQ(reloaded->GetSlot(3)->name, used ? "" : "SHOT-4");
        }
    }
}

TEST_F(ShotBoxVarsTest, deleteFreesTheSlotWithItsDefaultName) {
    const auto box = Create(SYS_NOT_FOUND);
    ASSERT_EQ(box->StoreShotbox(4, 0, 0, 0), SYS_OK);
    ASSERT_EQ(box->SetShotboxName(4, QStringLiteral("Wide")), SYS_OK);
    RecordingGui gui;
    ASSERT_EQ(box->DeleteShotbox(4), SYS_OK);
    // Deleting drops the given name too: slot 4 goes from Wide back to SHOT-5.
    EXPECT_EQ(gui.changes, (std::vector<GuiChange>{{"5", "DVES_ShotGetInfo", "0|SHOT-5"}}));
    // Reads the slot through a new box, which shows that the deletion reached the file and not
    // only the memory of the first box.
    EXPECT_EQ(Create(SYS_OK)->GetSlot(4)->used, 0);
}

TEST_F(ShotBoxVarsTest, recallSendsTheShotWithoutItsSource) {
    Distinctive(frame.keyFrames[0][0][0]);
    const auto box = Create(SYS_NOT_FOUND);
    ASSERT_EQ(box->StoreShotbox(7, 0, 0, 0), SYS_OK);
    ASSERT_EQ(box->CopyShotbox(7, 1, 1, 1), SYS_OK);
    ASSERT_EQ(frame.recalls.size(), 1u);
    const FakeFrame::Recall& recall = frame.recalls[0];
    EXPECT_EQ(recall.card, 1);
    EXPECT_EQ(recall.channel, 1);
    // The shot came from key frame 0 and is recalled to key frame 1, so the copy that is sent has
    // to carry the number of its destination.
    EXPECT_EQ(recall.keyFrame.GetInstance(), 1);
    EXPECT_FLOAT_EQ(recall.keyFrame.GetOpacity(), 42.5f);
    EXPECT_TRUE(recall.keyFrame.AnythingSet());
    // The key frame still has flags set but its source has none, so the recall carries no source
    // to apply.
    EXPECT_FALSE(recall.keyFrame.GetSrcSettings().AnythingSet());

    // Tries both ways of having no destination: first no frame interface, then an interface
    // without the channel. Both give SYS_MISSING_IF, and the failed stores leave slot 8 free.
    box->SetFrameIF(nullptr);
    EXPECT_EQ(box->CopyShotbox(7, 0, 0, 0), SYS_MISSING_IF);
    EXPECT_EQ(box->StoreShotbox(8, 0, 0, 0), SYS_MISSING_IF);
    box->SetFrameIF(&frame);
    frame.channelPresent = false;
    EXPECT_EQ(box->CopyShotbox(7, 0, 0, 0), SYS_MISSING_IF);
    EXPECT_EQ(box->StoreShotbox(8, 0, 0, 0), SYS_MISSING_IF);
    EXPECT_EQ(box->GetSlot(8)->used, 0);
}

struct RangeCase {
    // Signed, so that -1 can be tried as well as 128.
    short slot;
    unsigned char card, channel, keyFrame;
};

TEST_F(ShotBoxVarsTest, numbersOutsideTheirRangeChangeNothing) {
    const auto box = Create(SYS_NOT_FOUND);
    // Each row puts a single number out of range and leaves the others at 0, so a refusal can only
    // be due to that number. Card, channel and key frame may be 0 or 1.
    const std::vector<RangeCase> cases = {{128, 0, 0, 0}, {-1, 0, 0, 0}, {0, 2, 0, 0}, {0, 0, 2, 0}, {0, 0, 0, 2}};
    RecordingGui gui;
    for (const RangeCase& c : cases) {
        // Converted to int because an unsigned char would be streamed as a character and not as a
        // number.
        SCOPED_TRACE(testing::Message() << c.slot << " " << int{c.card} << int{c.channel} << int{c.keyFrame});
        EXPECT_EQ(box->StoreShotbox(c.slot, c.card, c.channel, c.keyFrame), SYS_RANGE);
        EXPECT_EQ(box->CopyShotbox(c.slot, c.card, c.channel, c.keyFrame), SYS_RANGE);
    }
    EXPECT_EQ(box->DeleteShotbox(128), SYS_RANGE);
    EXPECT_EQ(box->SetShotboxName(-1, QStringLiteral("x")), SYS_RANGE);
    EXPECT_EQ(box->GetSlot(0)->used, 0);
    EXPECT_TRUE(gui.changes.empty());
    EXPECT_TRUE(frame.recalls.empty());
    // There was no file at the start, so its absence here shows that a refused call does not save.
    EXPECT_FALSE(Exists(File()));
}

TEST_F(ShotBoxVarsTest, olderFilesLoadTheirShots) {
    // Written before the box is built, because loading happens in the constructor.
    WriteFile(File(), "<?xml version=\"1.0\"?>\n<ShotboxVars Num=\"0\">\n"
                      // Written as key frame 1, as shots taken from key frame 1 once were.
                      "<Shotbox Num=\"2\">\n<Used>1</Used>\n<Name>Close</Name>\n<KyFrm Num=\"1\">\n"
                      "<Opacity>12.000000</Opacity>\n<DVEFlp>9</DVEFlp>\n</KyFrm>\n</Shotbox>\n"
                      // Without "Used" or without "Name" a slot is free and keeps the name it had.
                      "<Shotbox Num=\"9\">\n<Name>Orphan</Name>\n</Shotbox>\n"
                      "<Shotbox Num=\"10\">\n<Used>0</Used>\n</Shotbox>\n"
                      "</ShotboxVars>\n");
    MessageCapture capture;
    const auto box = Create(SYS_OK);
    EXPECT_EQ(box->GetSlot(2)->used, 1);
    EXPECT_EQ(box->GetSlot(2)->name, "Close");
    EXPECT_FLOAT_EQ(box->GetSlot(2)->keyFrame.GetOpacity(), 12.0f);
    EXPECT_EQ(box->GetSlot(2)->keyFrame.GetDVEFlipMode(), 0); // clamped, and reported by the store
    EXPECT_TRUE(capture.Contains("out of range"));
    EXPECT_EQ(box->GetSlot(9)->used, 0);
    EXPECT_EQ(box->GetSlot(9)->name, "SHOT-10");
    EXPECT_EQ(box->GetSlot(10)->used, 0);
    EXPECT_EQ(box->GetSlot(10)->name, "SHOT-11");
    // Slot 3 is not in the file at all and keeps its default name.
    EXPECT_EQ(box->GetSlot(3)->name, "SHOT-4");
}

TEST_F(ShotBoxVarsTest, anEightBitNameOfAnEarlierFileReadsAsItsCharacters) {
    WriteFile(File(), "<?xml version=\"1.0\"?>\n<ShotboxVars Num=\"0\">\n"
                      "<Shotbox Num=\"4\">\n<Used>1</Used>\n<Name>CAM\xC9</Name>\n<KyFrm Num=\"0\">\n"
                      "<Opacity>12.000000</Opacity>\n</KyFrm>\n</Shotbox>\n</ShotboxVars>\n");
    const auto box = Create(SYS_OK);
    EXPECT_EQ(box->GetSlot(4)->used, 1);
    // The file holds the single byte C9, which is not valid UTF-8 in that place and is read as the
    // Latin-1 letter. The slot's name is in UTF-8, where the same letter takes the two bytes C3
    // 89.
    EXPECT_EQ(box->GetSlot(4)->name, "CAM\xC3\x89");
}

TEST_F(ShotBoxVarsTest, unreadableFileIsKeptAsideAndDefaultsUsed) {
    // Breaks off inside a closing tag, so the document cannot be parsed to its end.
    const std::string bad = "<?xml version=\"1.0\"?>\n<ShotboxVars Num=\"0\">\n<Shotbox Num=\"0\">\n<Used>1</Us";
    WriteFile(File(), bad);
    MessageCapture capture;
    // The status is SYS_OK here too, so the caller cannot tell from it that defaults were used.
    // The message and the copy ending in .bad show what happened.
    const auto box = Create(SYS_OK);
    EXPECT_TRUE(capture.Contains("Data file " + File() + " not readable: "));
    EXPECT_EQ(box->GetSlot(0)->used, 0);
    EXPECT_EQ(ReadFile(File() + ".bad"), bad);
}

TEST_F(ShotBoxVarsTest, failedSavePassesOnButTheSlotAndGuiFollowTheOperator) {
    const auto box = Create(SYS_NOT_FOUND);
    ASSERT_EQ(box->StoreShotbox(0, 0, 0, 0), SYS_OK);
    const std::string before = ReadFile(File());
    RecordingGui gui;
    MessageCapture capture;
    int result = SYS_OK;
    {
        // A limit of 64 is far below the size of a file with 128 slots, so the save cannot
        // complete. The block confines the limit to this one call.
        FileSizeLimit limit(64);
        result = box->StoreShotbox(1, 0, 0, 0);
    }
    EXPECT_EQ(result, SYS_FAILURE);
    EXPECT_TRUE(capture.Contains("Saving " + File() + " failed"));
    // A failed save must leave the earlier file whole, neither cut short nor partly replaced.
    EXPECT_EQ(ReadFile(File()), before);
    // The slot is changed and announced although the save failed. The shot can be used now, but it
    // is not in the file that a new box would load.
    EXPECT_EQ(box->GetSlot(1)->used, 1);
    EXPECT_EQ(gui.changes, (std::vector<GuiChange>{{"2", "DVES_ShotGetInfo", "1|SHOT-2"}}));

    // With the directory gone no save can succeed, so deleting and renaming both return
    // SYS_FAILURE. DeleteNV still returns SYS_OK although there is no file left to remove.
    ASSERT_TRUE(QDir(QString::fromStdString(DataDir())).removeRecursively());
    EXPECT_EQ(box->DeleteShotbox(0), SYS_FAILURE);
    EXPECT_EQ(box->SetShotboxName(0, QStringLiteral("x")), SYS_FAILURE);
    EXPECT_EQ(box->DeleteNV(), SYS_OK);
}

} // namespace

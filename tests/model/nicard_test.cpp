/*
 * Drives the settings and status records of a card with eight native inputs and eight saved copies
 * through XML, through copying to a target and through console lines. Text is parsed into a store,
 * a handler applies the section that carries its own number to the records, and the records are
 * written back as text for comparison. A new record starts with its fields marked as set and
 * UnSetAll takes the marks away, so a test calls it first when it wants to see just what one step
 * changed. Commands go to a separate object that logs them.
 */
#include "model/NICard.h"
#include "support/ConsoleProbe.h"
#include "support/XmlFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

constexpr int kCards = 4;

size_t NICardCount(const std::string& text, const std::string& what) {
    size_t count = 0;
    // The search resumes one character after the start of a hit, so overlapping hits would count
    // as well. The tags counted in these tests cannot overlap themselves, so each occurrence
    // counts once.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

// Gives every value of a card a setting of its own that differs from the defaults, inputs and saved copies alike.
void Fill(NICardSettings& settings, NICardStatus& status, int card) {
    // A reference into the status record, so the setters change the record itself and nothing has
    // to be stored back.
    CardStatus& part = status.GetCardStatus();
    part.SetCardState(CardState{2});
    part.SetRearCardState(RearCardState{1});
    part.SetCodeState(CodeState{3});
    // The three states above are the same on each card; this id, 10 to 13, is what tells the
    // cards' own parts apart.
    part.SetHWCardID(static_cast<unsigned char>(10 + card));
    for (int saved = 0; saved < 2; ++saved) {
        for (unsigned char i = 0; i < NICardSettings::kInputs; ++i) {
            // Numbers the 64 inputs of four cards without a gap or a repeat. Card 3, saved copy,
            // input 7 gives 3 * 16 + 8 + 7 = 63, the largest n, and from it brightness 114 and hue
            // -64. A value that lands on the wrong input therefore changes the message.
            const int n = card * 16 + saved * 8 + i;
            NativeInputSettings& input =
                saved ? *settings.GetSavedNativeInputSettings(i) : *settings.GetNativeInputSettings(i);
            // Gives 1 or 2, while a fresh record writes 0, so a freeze type that was not applied
            // cannot pass unnoticed.
            input.SetFreezeType(static_cast<eFreezeType>(1 + n % 2));
            InputSettings& generic = *input.GetInputSettings();
            generic.SetErrorReportingMode(MODE_OFF);
            generic.SetStrobeMode(MODE_ON);
            generic.SetStrobeInterval(static_cast<unsigned short>(3 + n));
            // Odd n gives FRAME_SYNC_FRAME here but FRAME_SYNC_MIN_DELAY in the status below, so
            // the setting and the status of one input differ and cannot be taken for each other.
            generic.SetFrameSyncMode(n % 2 ? FRAME_SYNC_FRAME : FRAME_SYNC_MIN_DELAY);
            VideoColorSetIF& colour = *generic.GetVideoColorSetIF();
            colour.SetBrightness(static_cast<short>(51 + n));
            colour.SetHue(static_cast<short>(-1 - n));
            colour.SetGamma(0.5f + 0.01f * static_cast<float>(n));
            colour.SetColorSpace(COLOR_SPACE_RGB);
            RectSetIF& crop = *input.GetCropSetIF()->GetRectSetIF();
            crop.SetHPos(n + 1);
            crop.SetVPos(-n - 1);
            crop.SetHSize(static_cast<unsigned>(100 + n));
            crop.SetVSize(static_cast<unsigned>(200 + n));

            NativeInputStatus& inputStatus =
                saved ? *status.GetSavedNativeInputStatus(i) : *status.GetNativeInputStatus(i);
            InputSetStatusIF& signal = *inputStatus.GetInputSetStatusIF();
            signal.SetSyncDetected(1);
            // Three neighbouring values from one n, such as 64, 65 and 66 for n = 63, so that
            // swapped fields would show. They stay within an unsigned char.
            signal.SetLockedToFrame(static_cast<unsigned char>(n + 1));
            signal.SetNativeFormatMatch(static_cast<unsigned char>(n + 2));
            signal.SetMinDelayCapable(static_cast<unsigned char>(n + 3));
            signal.SetHwFrameSyncMode(n % 2 ? FRAME_SYNC_MIN_DELAY : FRAME_SYNC_AUTO);
            signal.SetFreezeMode(MODE_ON);
        }
    }
}

// Four cards' records, numbered as the frame numbers them.
struct Cards {
    Cards() {
        for (unsigned char i = 0; i < kCards; ++i) {
            // The number given here becomes the Num of the card's section, and a handler made with
            // the same number finds that section again.
            settings[i].Init(i);
            status[i].Init(i);
        }
    }
    std::string Message() {
        auto out = EmptyStore();
        for (int i = 0; i < kCards; ++i) {
            // With everything marked, a field that a handler failed to apply is written with its
            // default instead of being left out. The text then differs in a value, which makes the
            // comparison of two messages complete.
            settings[i].SetAll();
            status[i].SetAll();
            // Status and settings of one card end up in the same NICard section of the store,
            // which is why four cards give four sections and not eight. The status goes first, so
            // the Card part stands at the head of the section.
            status[i].ToXML(*out, XML_QUERY_STATUS, true);
            settings[i].ToXML(*out, XML_QUERY_SETTINGS, true);
        }
        return Text(*out);
    }
    std::array<NICardSettings, kCards> settings;
    std::array<NICardStatus, kCards> status;
};

TEST(NICard, fourCardsWithTheirInputsAndSavedCopiesRoundTrip) {
    Cards source;
    for (int i = 0; i < kCards; ++i)
        Fill(source.settings[i], source.status[i], i);
    const std::string message = source.Message();
    EXPECT_EQ(NICardCount(message, "<NICard Num="), 4u);
    // Four cards with eight inputs each. Settings and status of an input share one section here
    // too, otherwise the count would be 64.
    EXPECT_EQ(NICardCount(message, "<NativeInput Num="), 32u);
    EXPECT_EQ(NICardCount(message, "<SvdNtvInpt Num="), 32u);
    EXPECT_NE(message.find("<NICard Num=\"3\">\n<Card Num=\"0\">\n<CardState>2</CardState>"), std::string::npos);
    // One for each input and each saved copy: 4 * (8 + 8).
    EXPECT_EQ(NICardCount(message, "<FreezeType>"), 64u);

    // Starts from defaults, so the second message can equal the first only if the handlers carried
    // over each value that differs.
    Cards copy;
    auto in = ParseStore(message);
    for (unsigned char i = 0; i < kCards; ++i) {
        // All four handlers read the same store, and each picks the card with its own number from
        // it.
        NICardHandler handler(i);
        EXPECT_EQ(handler.ProcessXMLSettings(*in, &copy.settings[i], &copy.status[i]), SYS_OK) << int(i);
    }
    EXPECT_EQ(copy.Message(), message);
}

TEST(NICardHandler, aSectionReachesOnlyTheChildItNames) {
    // Inputs are numbered 0 to 7. The last case names input 8, which is passed over without an
    // error: the result is still SYS_OK and nothing is marked.
    const struct {
        const char* body;
        std::string changed;
    } cases[] = {
        {"<SvdNtvInpt Num=\"3\"><FreezeType>2</FreezeType></SvdNtvInpt>",
         "<SvdNtvInpt Num=\"3\">\n<FreezeType>2</FreezeType>\n</SvdNtvInpt>\n"},
        {"<NativeInput Num=\"7\"><FreezeType>1</FreezeType></NativeInput>",
         "<NativeInput Num=\"7\">\n<FreezeType>1</FreezeType>\n</NativeInput>\n"},
        {"<NativeInput Num=\"8\"><FreezeType>1</FreezeType></NativeInput>", ""},
    };
    for (const auto& c : cases) {
        NICardHandler handler(1);
        NICardSettings settings;
        NICardStatus status;
        settings.Init(1);
        status.Init(1);
        // Without this the fresh records would write all their fields, and the one that the
        // handler applied could not be told from the rest.
        settings.UnSetAll();
        status.UnSetAll();
        auto in = ParseStore(std::string("<NICard Num=\"1\">") + c.body + "</NICard>");
        EXPECT_EQ(handler.ProcessXMLSettings(*in, &settings, &status), SYS_OK) << c.body;
        const std::string expected = c.changed.empty() ? "" : "<NICard Num=\"1\">\n" + c.changed + "</NICard>\n";
        EXPECT_EQ(Written(settings, XML_QUERY_SETTINGS, true), expected) << c.body;
        EXPECT_FALSE(status.AnythingSet()) << c.body;
    }
}

TEST(NICardHandler, withoutASetInterfaceNothingIsApplied) {
    NICardHandler handler(0);
    NICardStatus status;
    status.UnSetAll();
    auto in = ParseStore("<NICard Num=\"0\"><Card Num=\"0\"><CardState>2</CardState></Card></NICard>");
    // The body holds a status field only, yet the missing settings interface stops the whole call
    // before the status is touched.
    EXPECT_EQ(handler.ProcessXMLSettings(*in, nullptr, &status), SYS_NULL_ARGUMENT);
    EXPECT_EQ(handler.ProcessXMLSettings(*in, nullptr, nullptr), SYS_NULL_ARGUMENT);
    EXPECT_FALSE(status.AnythingSet());
}

// Logs the configuration commands of every native input by its place; the saved copies log under "saved".
class CardCommands : public NICardCmdIF, public CardCmdIF {
public:
    // One object plays each of the command interfaces below a native input. The getters return the
    // object itself, so a nested command such as Lock inside Input is logged under the same name
    // as a Save given directly to the input.
    class InputCommands : public NativeInputCmdIF,
                          public InputCmdIF,
                          public CropCmdIF,
                          public VideoColorCmdIF,
                          public RectCmdIF {
    public:
        int Save() override { return Log("save"); }
        int Recall() override { return Log("recall"); }
        int Reset() override { return Log("reset"); }
        InputCmdIF* GetInputCmdIF() override { return this; }
        CropCmdIF* GetCropCmdIF() override { return this; }
        int Lock() override { return Log("lock"); }
        int Freeze(Mode) override { return Log("freeze"); }
        VideoColorCmdIF* GetVideoColorCmdIF() override { return this; }
        RectCmdIF* GetRectCmdIF() override { return this; }

        std::string name;
        // Log follows this pointer without a check, so it must be set before the first command
        // arrives. The constructor of CardCommands does that for its sixteen inputs.
        std::vector<std::string>* calls = nullptr;

    private:
        int Log(const char* what) {
            calls->push_back(name + ":" + what);
            return SYS_OK;
        }
    };

    // The inputs point at the log of this very object. A copy of a CardCommands would go on
    // logging into the original, so pass it by reference or pointer.
    CardCommands() {
        for (unsigned char i = 0; i < 8; ++i) {
            inputs[i].name = std::to_string(i);
            inputs[i].calls = &calls;
            saved[i].name = "saved" + std::to_string(i);
            saved[i].calls = &calls;
        }
    }
    CardCmdIF* GetCardCmdIF() override { return this; }
    // The index is used unchecked here and in the next method; it has to be below 8.
    NativeInputCmdIF* GetNativeInputCmdIF(unsigned char i) override { return &inputs[i]; }
    NativeInputCmdIF* GetSavedNativeInputCmdIF(unsigned char i) override { return &saved[i]; }

    std::array<InputCommands, 8> inputs;
    std::array<InputCommands, 8> saved;
    std::vector<std::string> calls;
};

TEST(NICardHandler, commandsReachTheInputsButNeverTheSavedCopies) {
    // In the last case the text names input 5 before input 0, but the calls come as 0, then 5: the
    // handler goes through the inputs by number and not in the order of the text. A command for a
    // saved copy is ignored and still gives SYS_OK.
    const struct {
        const char* body;
        std::vector<std::string> calls;
    } cases[] = {
        {"<SvdNtvInpt Num=\"2\"><Save/></SvdNtvInpt>", {}},
        {"<NativeInput Num=\"2\"><Save/></NativeInput>", {"2:save"}},
        {"<NativeInput Num=\"5\"><Input Num=\"0\"><Lock/></Input></NativeInput><NativeInput Num=\"0\"><Reset/>"
         "</NativeInput>",
         {"0:reset", "5:lock"}},
    };
    for (const auto& c : cases) {
        NICardHandler handler(2);
        CardCommands commands;
        auto in = ParseStore(std::string("<NICard Num=\"2\">") + c.body + "</NICard>");
        EXPECT_EQ(handler.ProcessXMLCommand(*in, &commands), SYS_OK) << c.body;
        EXPECT_EQ(commands.calls, c.calls) << c.body;
    }
    NICardHandler handler(2);
    auto in = ParseStore("<NICard Num=\"2\"/>");
    // A missing command interface gives SYS_FAILURE, unlike a missing settings interface, which
    // gives SYS_NULL_ARGUMENT.
    EXPECT_EQ(handler.ProcessXMLCommand(*in, nullptr), SYS_FAILURE);
}

// A settings record standing in for a live card: it notes the batch and may decline the copy.
class NICardTarget : public NICardSettings {
public:
    // Asked by CallIF before anything else is done. On false it returns SYS_OK without opening a
    // batch or copying a field.
    bool NeedToSetIF() override { return need; }
    int StartChunk() override {
        calls.emplace_back("start");
        return SYS_OK;
    }
    int EndChunk() override {
        calls.emplace_back("end");
        return SYS_OK;
    }
    bool need = true;
    std::vector<std::string> calls;
};

TEST(NICardSettings, callIFCopiesInOneBatchUnlessTheTargetDeclines) {
    NICardSettings source;
    source.UnSetAll();
    // The only marked field of the source, so whatever else turned up in a target would have been
    // copied by mistake.
    source.GetSavedNativeInputSettings(6)->SetFreezeType(FREEZE_FIELD1);

    NICardTarget declining;
    declining.need = false;
    declining.UnSetAll();
    EXPECT_EQ(source.CallIF(&declining), SYS_OK);
    EXPECT_FALSE(declining.AnythingSet());
    EXPECT_TRUE(declining.calls.empty());

    NICardTarget target;
    target.UnSetAll();
    EXPECT_EQ(source.CallIF(&target), SYS_OK);
    EXPECT_EQ(target.calls, (std::vector<std::string>{"start", "end"}));
    EXPECT_EQ(target.GetSavedNativeInputSettings(6)->GetFreezeType(), FREEZE_FIELD1);
    EXPECT_EQ(Written(target, XML_QUERY_SETTINGS, true),
              "<NICard Num=\"0\">\n<SvdNtvInpt Num=\"6\">\n<FreezeType>1</FreezeType>\n</SvdNtvInpt>\n</NICard>\n");

    NICardTarget diffed;
    diffed.UnSetAll();
    // A fresh record holds freeze type 0 where the source holds 1, so this field counts as a
    // difference and is copied. DiffAndCallIF does so without StartChunk and EndChunk.
    NICardSettings current;
    EXPECT_EQ(source.DiffAndCallIF(&diffed, &current), SYS_OK);
    EXPECT_TRUE(diffed.calls.empty()) << "no batch for a difference";
    EXPECT_EQ(diffed.GetSavedNativeInputSettings(6)->GetFreezeType(), FREEZE_FIELD1);
    EXPECT_EQ(source.CallIF(nullptr), SYS_NULL_ARGUMENT);
}

TEST(NICardRecords, theCardWritesOnlyThroughItsChildren) {
    NICardSettings settings;
    settings.Init(3);
    // The card has no field of its own, so without recursion not even an empty section is written.
    // The settings also stay silent when only status is asked for.
    EXPECT_EQ(Written(settings, XML_QUERY_SETTINGS, false), "");
    EXPECT_EQ(Written(settings, XML_QUERY_STATUS, true), "");
    const std::string text = Written(settings, XML_QUERY_SETTINGS, true);
    // Searching backwards from position 0 can match at the very start only, so this tests for a
    // prefix.
    EXPECT_EQ(text.rfind("<NICard Num=\"3\">\n<NativeInput Num=\"0\">", 0), 0u) << "the card part has no settings";
    const std::vector<std::string> order = {"<NativeInput Num=\"0\">", "<NativeInput Num=\"7\">",
                                            "<SvdNtvInpt Num=\"0\">", "<SvdNtvInpt Num=\"7\">"};
    // Holds the place of the previous section. Each one must be found at or after it, which proves
    // that the live inputs come before the saved copies.
    size_t at = 0;
    for (const auto& section : order) {
        const size_t found = text.find(section);
        ASSERT_NE(found, std::string::npos) << section;
        EXPECT_GE(found, at) << section;
        at = found;
    }
    settings.UnSetAll();
    EXPECT_FALSE(settings.AnythingSet());
    // A mark set three levels down must be visible from the card itself.
    settings.GetNativeInputSettings(4)->GetCropSettings()->GetRectSettings()->SetVPos(1);
    EXPECT_TRUE(settings.AnythingSet());
    EXPECT_EQ(settings.GetNativeInputSettings(8), nullptr);

    NICardStatus status;
    status.Init(2);
    EXPECT_EQ(status.GetSavedNativeInputStatus(5)->GetDataLabel(), DL_SvdNtvInpt);
    EXPECT_EQ(status.GetSavedNativeInputStatus(5)->GetInstance(), 5);
    // Eight inputs and eight saved copies, each with one Sync field.
    EXPECT_EQ(NICardCount(Written(status, XML_QUERY_STATUS, true), "<Sync>0</Sync>"), 16u);

    // Each level adds its own part to the tag it receives, so a crop below a saved copy ends with
    // NIC0:SNI:CROP: and can be told from one below a live input.
    settings.DebugMode(1, "NIC0:", false);
    EXPECT_EQ(settings.GetCardSettings().GetDebugTag(), "NIC0:CARD:");
    EXPECT_EQ(settings.GetNativeInputSettings(0)->GetDebugTag(), "NIC0:NI:");
    EXPECT_EQ(settings.GetSavedNativeInputSettings(0)->GetCropSettings()->GetDebugTag(), "NIC0:SNI:CROP:");
}

// The records stand in for the live card.
class NICardConsole : public testing::Test {
protected:
    // Sends one console line with its command number through the handler. The records belong to
    // the fixture, so changes add up over several calls within a test.
    int Run(int number, const std::string& line) {
        return probe.Run(handler, number, line, &commands, settings, status);
    }

    NICardHandler handler{0};
    NICardSettings settings;
    NICardStatus status;
    CardCommands commands;
    ConsoleProbe probe;
};

TEST_F(NICardConsole, theInputWordsGoToTheInputThatChNames) {
    // The words need --ch with 0 to 7; without it or with 8 the line is refused and nothing
    // changes. CARD without an option is unknown, although CARD --qstatus is answered in the next
    // test. A value of 0, as for --isat, counts as set and is written.
    const struct {
        int number;
        const char* line;
        int result;
        const char* reply;
        std::string changed;
    } cases[] = {
        {16, "NICARD", SYS_BAD_OPTION, "NICARD -e -8999", ""},
        {16, "NICARD --ch 1", SYS_BAD_OPTION, "NICARD -e -8999", ""},
        {17, "NINPUT --freezetype 1", SYS_BAD_OPTION, "NINPUT -e -8999", ""},
        {17, "NINPUT --ch 8 --freezetype 1", SYS_BAD_OPTION, "NINPUT -e -8999", ""},
        {17, "NINPUT --ch 3 --freezetype 2", SYS_OK, "NINPUT -e +0000",
         "<NativeInput Num=\"3\">\n<FreezeType>2</FreezeType>\n</NativeInput>\n"},
        {18, "CROP --ch 7 --hpos 5", SYS_OK, "CROP -e +0000",
         "<NativeInput Num=\"7\">\n<Crop Num=\"0\">\n<Rect Num=\"0\">\n<HPos>5</HPos>\n</Rect>\n</Crop>\n"
         "</NativeInput>\n"},
        {19, "INPUT --ch 0 --framesync 0", SYS_OK, "INPUT -e +0000",
         "<NativeInput Num=\"0\">\n<Input Num=\"0\">\n<FrameSyncMode>0</FrameSyncMode>\n</Input>\n</NativeInput>\n"},
        {61, "VIDCOL --ch 1 --isat 0", SYS_OK, "VIDCOL -e +0000",
         "<NativeInput Num=\"1\">\n<Input Num=\"0\">\n<VideoColor Num=\"0\">\n<Sat>0</Sat>\n</VideoColor>\n</Input>\n"
         "</NativeInput>\n"},
        {20, "VFS --ch 0", SYS_CMD_UNKNOWN, "VFS -e -9000", ""},
        {63, "CARD", SYS_CMD_UNKNOWN, "CARD -e -9000", ""},
        {54, "KEY --ch 0", SYS_CMD_UNKNOWN, "KEY -e -9000", ""},
    };
    for (const auto& c : cases) {
        // Removes the marks of the previous line, so the text below shows this line's change
        // alone.
        settings.UnSetAll();
        EXPECT_EQ(Run(c.number, c.line), c.result) << c.line;
        EXPECT_EQ(probe.Sent(), c.reply) << c.line;
        const std::string expected = c.changed.empty() ? "" : "<NICard Num=\"0\">\n" + c.changed + "</NICard>\n";
        EXPECT_EQ(Written(settings, XML_QUERY_SETTINGS, true), expected) << c.line;
    }
}

TEST_F(NICardConsole, queriesOfTheCardAndOfItsParts) {
    EXPECT_EQ(Run(16, "NICARD --qsettings --norecurse"), SYS_OK);
    EXPECT_EQ(probe.Sent(), "NICARD -e +0000") << "the card has no field of its own";
    EXPECT_EQ(Run(16, "NICARD --qstatus"), SYS_OK);
    EXPECT_EQ(NICardCount(probe.Sent(), "<SvdNtvInpt Num="), 8u) << probe.Sent();
    EXPECT_EQ(Run(63, "CARD --qstatus"), SYS_OK);
    // After the reply code the text begins with Card itself, not with the NICard section around
    // it.
    EXPECT_EQ(probe.Sent().rfind("CARD -e +0000<Card Num=\"0\">", 0), 0u) << probe.Sent();
    EXPECT_EQ(Run(17, "NINPUT --ch 2 --qsettings --norecurse"), SYS_OK);
    // Replies indent nested lines by two spaces, unlike the text that Written returns.
    EXPECT_EQ(probe.Sent(), "NINPUT -e +0000<NativeInput Num=\"2\">\n  <FreezeType>0</FreezeType>\n</NativeInput>\n");
}

TEST_F(NICardConsole, aMissingInterfaceGetsNoReply) {
    auto command = probe.Line(17, "NINPUT --ch 0 --freezetype 1");
    // One interface out of the set is null. The line itself is valid, so the refusal, the silence
    // and the unchanged freeze type come from that null alone.
    EXPECT_EQ(handler.ProcessCmd(command.get(), &commands, &settings, &settings, nullptr, &status, &status, &status),
              SYS_NULL_ARGUMENT);
    EXPECT_EQ(probe.Sent(), "");
    EXPECT_EQ(settings.GetNativeInputSettings(0)->GetFreezeType(), FREEZE_FRAME);
}

} // namespace

/*
 * Tests the multiviewer card's records and the handler that fills them from XML and from console
 * lines, together with the rules that tie output formats to native formats. Several record tests
 * follow one path: clear the flags with UnSetAll, apply a message or setters, then write the
 * record back with ToXML and compare the text. A record writes just the fields flagged as set, so
 * the clearing has to come first. The console tests share a fixture that holds a handler, the
 * records and command interfaces that do nothing.
 */
#include "model/MVCard.h"
#include "support/ConsoleProbe.h"
#include "support/MessageCapture.h"
#include "support/XmlFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Names the sets of output formats that a native format can allow; InSet gives their members by
// code.
enum class Allowed { Rate50, Rate5994, Progressive, None };

// Spells out each set by code. The 50 Hz formats are 0, 2, 4, 10 and 12, the 59.94 Hz ones 1, 3,
// 5, 11 and 13, and the Progressive set is 0 to 13 without the two interlaced formats, 4 and 5.
bool InSet(Allowed set, int format) {
    switch (set) {
    case Allowed::Rate50:
        return format == 0 || format == 2 || format == 4 || format == 10 || format == 12;
    case Allowed::Rate5994:
        return format == 1 || format == 3 || format == 5 || format == 11 || format == 13;
    case Allowed::Progressive:
        return format >= 0 && format <= 13 && format != 4 && format != 5;
    case Allowed::None:
        return false;
    }
    return false;
}

TEST(MVCardFormats, eachNativeFormatAllowsItsSetAndProposesItsDefault) {
    using A = Allowed;
    const struct {
        const char* name;
        Allowed allowed;
        int proposed;
    } natives[] = {
        {"NTSC (480i)", A::Rate5994, 1},
        {"PAL (576i)", A::Rate50, 0},
        {"1920x1080i @59.94", A::Rate5994, 1},
        {"1920x1080i @60", A::None, 1},
        {"1920x1080sF@29.97", A::Progressive, 9},
        {"1920x1080sF@30", A::None, 1},
        {"1920x1080i @50", A::Rate50, 0},
        {"1920x1080sF@25", A::Progressive, 0},
        {"1920x1080sF@23.98", A::Progressive, 6},
        {"1920x1080sF@24", A::Progressive, 7},
        {"1280x720p @59.94", A::Progressive, 1},
        {"1280x720p @60", A::None, 1},
        {"1280x720p @50", A::Progressive, 0},
        {"1280x720p @29.97", A::None, 1},
        {"1280x720p @30", A::None, 1},
        {"1280x720p @25", A::None, 1},
        {"1280x720p @23.98", A::None, 1},
        {"1280x720p @24", A::None, 1},
        {"1920x1080p @59.94", A::Rate5994, 1},
        {"1920x1080p @60", A::None, 1},
        {"1920x1080p @50", A::Rate50, 0},
        {"1920x1080p @29.97", A::Progressive, 9},
        {"1920x1080p @30", A::None, 1},
        {"1920x1080p @25", A::Progressive, 0},
        {"1920x1080p @23.98", A::Progressive, 6},
        {"1920x1080p @24", A::Progressive, 7},
        {"NTSC - 16:9", A::Rate5994, 1},
        {"PAL - 16:9", A::Rate50, 0},
        {"OrvelLink @59.94", A::Rate5994, 1},
        {"OrvelLink @60", A::None, 1},
        {"OrvelLink @50", A::Rate50, 0},
        {"SMPTE 2K @59.94", A::Rate5994, 1},
        {"SMPTE 2K @60", A::None, 1},
        {"SMPTE 2K @50", A::Rate50, 0},
    };
    // Stops the test before the loop could read past the table or leave rows unread.
    ASSERT_EQ(std::size(natives), 34u);
    for (int native = 0; native < 34; ++native) {
        const auto& n = natives[native];
        for (int format = -1; format <= 15; ++format)
            EXPECT_EQ(IsOutputFormatSupported(eFrameFormat{native}, eMVFormat{format}), InSet(n.allowed, format))
                << n.name << " with format " << format;
        EXPECT_EQ(GetDefaultOutputFormatForNativeFormat(eFrameFormat{native}), n.proposed) << n.name;
    }
    // Outside the table no output format is supported, and the default falls back to 720p at
    // 59.94.
    for (int native : {-1, 34, 1000}) {
        for (int format = 0; format <= 13; ++format)
            EXPECT_FALSE(IsOutputFormatSupported(eFrameFormat{native}, eMVFormat{format})) << native;
        EXPECT_EQ(GetDefaultOutputFormatForNativeFormat(eFrameFormat{native}), MV_FORMAT_720P_5994) << native;
    }
}

std::string SettingsText(MVCardSettings& settings) {
    auto out = EmptyStore();
    settings.ToXML(*out, XML_QUERY_SETTINGS, true);
    return Text(*out);
}

// A new record has its fields flagged, so they are written without any setter being called. With
// the last argument false the children are left out and the card's own two settings remain.
TEST(MVCardRecords, newRecordsWriteTheCardFieldsThenTheChildrenInOrder) {
    MVCardSettings settings;
    MVCardStatus status;
    EXPECT_EQ(Written(settings, status, XML_QUERY_SETTINGS, false),
              "<MVCard Num=\"0\">\n<VideoFormat>1</VideoFormat>\n<DVIPol>0</DVIPol>\n</MVCard>\n");
    EXPECT_EQ(Written(settings, status, XML_QUERY_STATUS, false), "") << "no status field of its own";

    const std::string all = Written(settings, status, XML_QUERY_SETTINGS, true);
    const std::vector<std::string> order = {
        "<DVIPol>",           "<MVLayout Num=\"0\">", "<MVClock Num=\"0\">",  "<MVPIP Num=\"0\">",
        "<MVPIP Num=\"15\">", "<MVOutput Num=\"0\">", "<MVOutput Num=\"1\">", "<BrdrClr Num=\"0\">",
        "<MkrClr Num=\"0\">"};
    // Each tag has to start beyond the one before it, which proves the order as well as the
    // presence. Zero is a fit start because the text opens with the MVCard tag, so even the first
    // tag lies further in.
    size_t previous = 0;
    for (const std::string& tag : order) {
        const size_t at = all.find(tag);
        ASSERT_NE(at, std::string::npos) << tag << "\n" << all;
        EXPECT_GT(at, previous) << tag;
        previous = at;
    }
    EXPECT_EQ(all.find("<Card"), std::string::npos) << "the card part has no settings";

    const std::string statusText = Written(settings, status, XML_QUERY_STATUS, true);
    EXPECT_NE(statusText.find("<MVClock Num=\"0\">\n<LTCDetect>0</LTCDetect>\n<ClkSet>0</ClkSet>\n</MVClock>"),
              std::string::npos)
        << statusText;

    // With no flag left even the enclosing MVCard tag is omitted. SetAll must reach the children
    // as well, which the clock's flag shows.
    settings.UnSetAll();
    status.UnSetAll();
    EXPECT_FALSE(settings.AnythingSet());
    EXPECT_EQ(Written(settings, status, XML_QUERY_ALL, true), "");
    settings.SetAll();
    EXPECT_TRUE(settings.GetMVClockSettings().AnythingSet());
}

TEST(MVCardRecords, coloursStartBlackAndHalfGreen) {
    MVCardSettings settings;
    // Compares the colours with each other and not with exact numbers, so the test holds for any
    // conversion that keeps these relations.
    const ColorSettings& border = settings.GetBorderColorSettings();
    const ColorSettings& marker = settings.GetWidescreenMarkerColorSettings();
    EXPECT_EQ(border.GetType(), COLOR_TYPE_CUSTOM);
    EXPECT_LT(border.GetY(), marker.GetY());
    EXPECT_EQ(border.GetCr(), border.GetCb()) << "black has no colour";
    EXPECT_LT(marker.GetCr(), border.GetCr()) << "green pulls both colour differences down";
    EXPECT_LT(marker.GetCb(), border.GetCb());
}

// What the message sets, written back: the message is its own canonical form, and the clock's section is applied
// although it comes after the layout's.
TEST(MVCardHandler, aMessageRoundTripsThroughTheRecords) {
    const std::string message =
        "<MVCard Num=\"0\">\n<VideoFormat>10</VideoFormat>\n<DVIPol>3</DVIPol>\n"
        "<MVLayout Num=\"0\">\n<Type>12</Type>\n</MVLayout>\n"
        "<MVClock Num=\"0\">\n<ClckEn>1</ClckEn>\n<ClckPos>4</ClckPos>\n</MVClock>\n"
        "<MVPIP Num=\"3\">\n<UMDCustom>1</UMDCustom>\n<Title>CAM 3</Title>\n<PIPSrc Num=\"0\">\n<Bkt>40</Bkt>\n"
        "<SrcType>3</SrcType>\n</PIPSrc>\n</MVPIP>\n"
        "<MVOutput Num=\"1\">\n<RasterBox Num=\"0\">\n<RasterBoxMode>1</RasterBoxMode>\n</RasterBox>\n</MVOutput>\n"
        "<MkrClr Num=\"0\">\n<Y>900</Y>\n</MkrClr>\n</MVCard>\n";
    MVCardHandler handler(0);
    MVCardSettings first;
    // Clears the flags a new record starts with; otherwise the defaults would be written too and
    // the text would hold more than the message.
    first.UnSetAll();
    auto in = ParseStore(message);
    EXPECT_EQ(handler.ProcessXMLSettings(*in, &first, nullptr), SYS_OK);
    EXPECT_EQ(SettingsText(first), message);

    MVCardSettings second;
    second.UnSetAll();
    auto again = ParseStore(SettingsText(first));
    handler.ProcessXMLSettings(*again, &second, nullptr);
    EXPECT_EQ(SettingsText(second), message);
}

TEST(MVCardHandler, outputFormatAndPolarityAreClampedWithAReport) {
    // Format 20 is out of range and becomes MV_FORMAT_NONE with a report, while 14 gives
    // MV_FORMAT_NONE without one, so a message may carry it. Polarity 4 falls back to 0 with a
    // report and leaves the format at its default of 1.
    const struct {
        const char* in;
        int format;
        int polarity;
        bool reported;
    } cases[] = {
        {"<VideoFormat>20</VideoFormat>", MV_FORMAT_NONE, 0, true},
        {"<VideoFormat>14</VideoFormat>", MV_FORMAT_NONE, 0, false},
        {"<VideoFormat>0</VideoFormat><DVIPol>2</DVIPol>", 0, 2, false},
        {"<DVIPol>4</DVIPol>", 1, 0, true},
    };
    for (const auto& c : cases) {
        MVCardHandler handler(0);
        MVCardSettings settings;
        settings.SetDVISyncPolarity(SYNC_POL_NH_NV);
        auto in = ParseStore(std::string("<MVCard Num=\"0\">") + c.in + "</MVCard>");
        MessageCapture capture;
        EXPECT_EQ(handler.ProcessXMLSettings(*in, &settings, nullptr), SYS_OK) << c.in;
        EXPECT_EQ(settings.GetOutputFormat(), c.format) << c.in;
        // The polarity column counts only for rows that send DVIPol; the 0 in the first two rows
        // is a filler.
        if (std::string(c.in).find("DVIPol") != std::string::npos) {
            EXPECT_EQ(settings.GetDVISyncPolarity(), c.polarity) << c.in;
        }
        EXPECT_EQ(capture.Messages().empty(), !c.reported) << c.in << capture.All();
    }
    MVCardHandler handler(0);
    // A handler made for card 0 passes over a section numbered 1 and still returns SYS_OK, so the
    // format keeps its default. A null settings pointer is reported even though no section
    // matches.
    auto other = ParseStore("<MVCard Num=\"1\"><VideoFormat>0</VideoFormat></MVCard>");
    MVCardSettings settings;
    EXPECT_EQ(handler.ProcessXMLSettings(*other, &settings, nullptr), SYS_OK);
    EXPECT_EQ(settings.GetOutputFormat(), MV_FORMAT_720P_5994) << "another card's section";
    EXPECT_EQ(handler.ProcessXMLSettings(*other, nullptr, nullptr), SYS_NULL_ARGUMENT);
}

// A card target that refuses to be set at all.
class RefusingMVCard : public MVCardSettings {
public:
    // CallIF asks this before it copies; false means that nothing is passed on, and the call still
    // counts as a success.
    bool NeedToSetIF() override { return false; }
};

TEST(MVCardRecords, callIFAsksTheTargetFirstAndCopiesEveryFlaggedPart) {
    MVCardSettings source;
    source.UnSetAll();
    source.SetOutputFormat(eMVFormat{7});
    source.GetMVPIPSetIF(9)->SetUMDTitle("ISO 1");
    source.GetMVClockSetIF()->SetClockLTCMode(MODE_ON);

    RefusingMVCard refusing;
    refusing.UnSetAll();
    EXPECT_EQ(source.CallIF(&refusing), SYS_OK);
    EXPECT_FALSE(refusing.AnythingSet());

    // The clock comes before the window because the writer follows the record's own order, not the
    // order of the setters above.
    const std::string copied = "<MVCard Num=\"0\">\n<VideoFormat>7</VideoFormat>\n<MVClock Num=\"0\">\n"
                               "<ClckLTC>1</ClckLTC>\n</MVClock>\n<MVPIP Num=\"9\">\n<Title>ISO 1</Title>\n</MVPIP>\n"
                               "</MVCard>\n";
    MVCardSettings target;
    target.UnSetAll();
    EXPECT_EQ(source.CallIF(&target), SYS_OK);
    EXPECT_EQ(SettingsText(target), copied);
    EXPECT_EQ(source.CallIF(nullptr), SYS_NULL_ARGUMENT);

    // A new record differs from the source in all three values, so the first comparison copies as
    // much as CallIF did.
    MVCardSettings current;
    target.UnSetAll();
    EXPECT_EQ(source.DiffAndCallIF(&target, &current), SYS_OK);
    EXPECT_EQ(SettingsText(target), copied);
    // Now format and title match the source. Both are still flagged there, but equal values are
    // held back and the clock mode alone goes to the target, which is cleared first so that
    // nothing remains from the last copy.
    current.SetOutputFormat(eMVFormat{7});
    current.GetMVPIPSetIF(9)->SetUMDTitle("ISO 1");
    target.UnSetAll();
    EXPECT_EQ(source.DiffAndCallIF(&target, &current), SYS_OK);
    EXPECT_EQ(SettingsText(target), "<MVCard Num=\"0\">\n<MVClock Num=\"0\">\n<ClckLTC>1</ClckLTC>\n</MVClock>\n"
                                    "</MVCard>\n")
        << "only what differs";
    EXPECT_EQ(source.DiffAndCallIF(&target, nullptr), SYS_NULL_ARGUMENT);
}

TEST(MVCardRecords, debugTagsNameEachWindowAndOutput) {
    MVCardSettings settings;
    MVCardHandler handler(0);
    // The prefix grows on its way down: a window adds PIP: and its number, the layout adds Lyt:
    // and its colour adds Col: to that. The border colour does not take the level; it stays at 0
    // although 100 is passed.
    settings.DebugMode(100, "MVR:", false);
    handler.DebugMode(100, "MVR:", false);
    EXPECT_EQ(settings.GetMVPIPSettings(12).GetDebugTag(), "MVR:PIP:12");
    EXPECT_EQ(settings.GetMVOutputSettings(1).GetDebugTag(), "MVR:Out:1");
    EXPECT_EQ(settings.GetMVLayoutSettings().GetBGColorSettings()->GetDebugTag(), "MVR:Lyt:Col:");
    EXPECT_EQ(settings.GetCardSettings().GetDebugTag(), "MVR:Card");
    EXPECT_EQ(settings.GetBorderColorSettings().GetDebugLevel(), 0) << "the colours keep their levels";
}

// The records stand in for the live card; a command log would add nothing the records do not show.
class MVCardConsole : public testing::Test {
protected:
    int Run(int number, const std::string& line) {
        return probe.Run(handler, number, line, &commands, settings, status);
    }

    // Every command interface the card hands out; none of them does anything.
    class Commands : public MVCardCmdIF,
                     public MVLayoutCmdIF,
                     public MVPIPCmdIF,
                     public MVOutputCmdIF,
                     public MVClockCmdIF,
                     public TestPatternCmdIF {
    public:
        // A getter returns this object where the class implements the interface itself, and a
        // shared member otherwise. Window and output numbers are ignored, so the records are what
        // shows which window a line reached.
        MVLayoutCmdIF* GetMVLayoutCmdIF() override { return this; }
        MVPIPCmdIF* GetMVPIPCmdIF(unsigned char) override { return this; }
        MVOutputCmdIF* GetMVOutputCmdIF(unsigned char) override { return this; }
        MVClockCmdIF* GetMVClockCmdIF() override { return this; }
        CardCmdIF* GetCardCmdIF() override { return &card; }
        ColorCmdIF* GetBorderColorCmdIF() override { return &color; }
        ColorCmdIF* GetWidescreenMarkerColorCmdIF() override { return &color; }
        int ResetMVLayoutType(eMVLayoutType) override { return 0; }
        ColorCmdIF* GetBGColorCmdIF() override { return &color; }
        SrcCmdIF* GetPIPSrcCmdIF() override { return &source; }
        ColorCmdIF* GetUserUMDColorCmdIF() override { return &color; }
        ColorCmdIF* GetUMDColorCmdIF() override { return &color; }
        TestPatternCmdIF* GetTestPatternCmdIF() override { return this; }
        ColorCmdIF* GetColorCmdIF() override { return &color; }
        RasterBoxCmdIF* GetRasterBoxCmdIF() override { return &raster; }
        int SetClockHour(unsigned short) override { return 0; }
        int SetClockMinute(unsigned short) override { return 0; }
        int SetClockSecond(unsigned short) override { return 0; }
        ColorCmdIF* GetClockBGColorCmdIF() override { return &color; }

        CardCmdIF card;
        ColorCmdIF color;
        SrcCmdIF source;
        RasterBoxCmdIF raster;
    };

    MVCardHandler handler{0};
    MVCardSettings settings;
    MVCardStatus status;
    Commands commands;
    ConsoleProbe probe;
};

TEST_F(MVCardConsole, routesEveryMultiviewerCommandAndReplies) {
    // Commands for a window or an output need --pip or --output to choose the record: --pip 16 is
    // refused, as the windows run from 0 to 15, and so is --output 2, as the outputs are 0 and 1.
    // A query line only reads, so --format 4 on it leaves the format at 1. The card has no status
    // field of its own, so the last reply is the bare code.
    const struct {
        int number;
        const char* line;
        const char* reply;
        std::function<bool(MVCardSettings&)> check;
    } cases[] = {
        {76, "MVCARD --format 3 --dvisyncpol 2", "MVCARD -e +0000",
         [](MVCardSettings& s) { return s.GetOutputFormat() == 3 && s.GetDVISyncPolarity() == 2; }},
        {76, "MVCARD --format 14", "MVCARD -e -9000",
         [](MVCardSettings& s) { return s.GetOutputFormat() == MV_FORMAT_720P_5994; }},
        {76, "MVCARD --dvisyncpol 4", "MVCARD -e -9000", nullptr},
        {76, "MVCARD --format 5 --bordercolor -y 5000", "MVCARD -e +0000",
         [](MVCardSettings& s) { return s.GetOutputFormat() == 5 && s.GetBorderColorSettings().GetY() == 5000; }},
        {76, "MVCARD --markercolor -y 6000", "MVCARD -e +0000",
         [](MVCardSettings& s) { return s.GetWidescreenMarkerColorSettings().GetY() == 6000; }},
        {77, "MVPIP --pip 3 --enable 0", "MVPIP -e +0000",
         [](MVCardSettings& s) {
             return s.GetMVPIPSettings(3).GetPIPEnable() == MODE_OFF && s.GetMVPIPSettings(2).GetPIPEnable() == MODE_ON;
         }},
        {77, "MVPIP --enable 0", "MVPIP -e -9000", nullptr},
        {77, "MVPIP --pip 16 --enable 0", "MVPIP -e -9000", nullptr},
        {72, "SRC --pip 15 -x 9", "SRC -e +0000",
         [](MVCardSettings& s) { return s.GetMVPIPSettings(15).GetPIPSrcSettings()->GetXPTInput() == 9; }},
        {72, "SRC -x 9", "SRC -e -9000", nullptr},
        {78, "MVOUTPUT --output 2", "MVOUTPUT -e -9000", nullptr},
        {78, "MVOUTPUT --output 1", "MVOUTPUT -e -9000", nullptr},
        {66, "RASTER --output 1 -m 1", "RASTER -e +0000",
         [](MVCardSettings& s) {
             return s.GetMVOutputSettings(1).GetRasterBoxSettings()->GetRasterBoxMode() == MODE_ON &&
                    s.GetMVOutputSettings(0).GetRasterBoxSettings()->GetRasterBoxMode() == MODE_OFF;
         }},
        {67, "RASTERCOL --output 0 -y 5", "RASTERCOL -e -9000", nullptr},
        {80, "MVLAYOUT --type 21", "MVLAYOUT -e +0000",
         [](MVCardSettings& s) { return s.GetMVLayoutSettings().GetMVLayoutType() == 21; }},
        {79, "MVCLOCK --24hourmode 1", "MVCLOCK -e +0000",
         [](MVCardSettings& s) { return s.GetMVClockSettings().GetClock24HourMode() == MODE_ON; }},
        {63, "CARD --pip 1", "CARD -e -9000", nullptr},
        {58, "OUTPUT --output 0", "OUTPUT -e -9000", nullptr},
        {76, "MVCARD --qsettings --norecurse --format 4",
         "MVCARD -e +0000<MVCard Num=\"0\">\n  <VideoFormat>1</VideoFormat>\n  <DVIPol>0</DVIPol>\n</MVCard>\n",
         [](MVCardSettings& s) { return s.GetOutputFormat() == MV_FORMAT_720P_5994; }},
        {76, "MVCARD --qstatus --norecurse", "MVCARD -e +0000", nullptr},
    };
    for (const auto& c : cases) {
        // Each row starts from a new settings record, since the checks count on the defaults of
        // whatever the line does not touch, such as window 2 still being enabled after window 3 is
        // switched off.
        settings = MVCardSettings();
        Run(c.number, c.line);
        EXPECT_EQ(probe.Sent(), c.reply) << c.line;
        EXPECT_TRUE(!c.check || c.check(settings)) << c.line;
    }
}

TEST_F(MVCardConsole, aMissingInterfaceGetsNoReply) {
    // The fifth argument is null here. That is found before anything is applied or sent: the
    // caller gets the error code, no reply goes out and format 3 is not stored.
    auto command = probe.Line(76, "MVCARD --format 3");
    EXPECT_EQ(handler.ProcessCmd(command.get(), &commands, &settings, &settings, nullptr, &status, &status, &status),
              SYS_NULL_ARGUMENT);
    EXPECT_EQ(probe.Sent(), "");
    EXPECT_EQ(settings.GetOutputFormat(), MV_FORMAT_720P_5994);
}

} // namespace

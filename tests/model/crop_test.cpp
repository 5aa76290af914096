/*
 * Pins down a crop that has no field of its own and is only a numbered section around one
 * rectangle. Defaults come from a video format, go into the rectangle and come back out as XML
 * text, so nearly all checks either compare that text or read the rectangle's getters. The handler
 * is driven first with XML messages for settings, commands and queries, then with console lines
 * through a fixture that holds one handler, one set of records and a probe for the replies.
 */
#include "model/Crop.h"
#include "model/VideoFormat.h"
#include "support/ConsoleProbe.h"
#include "support/XmlFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A name that is not found is reported together with that name, but the test carries on, because
// EXPECT_EQ does not return early and the object is handed back either way.
VideoFormatSettings Format(const char* name) {
    tag_eSysErrors found = SYS_FAILURE;
    VideoFormatSettings format(name, &found);
    EXPECT_EQ(found, SYS_OK) << name;
    return format;
}

const std::string kFullHD = "<Crop Num=\"0\">\n<Rect Num=\"0\">\n<HPos>0</HPos>\n<Vpos>0</Vpos>\n<HSize>1920</HSize>\n"
                            "<VSize>1080</VSize>\n</Rect>\n</Crop>\n";

TEST(CropSettings, defaultsCoverTheWholePictureAndAreWrittenOnlyThroughTheRectangle) {
    CropSettings settings(0, DL_Crop);
    // Clearing first means that the text checked below can only come from SetDefaults.
    settings.UnSetAll();
    settings.SetDefaults(Format("1920x1080i @59.94"));
    EXPECT_EQ(Written(settings, XML_QUERY_SETTINGS, false), "") << "the crop has no field of its own";
    EXPECT_EQ(Written(settings, XML_QUERY_STATUS, true), "");
    EXPECT_EQ(Written(settings, XML_QUERY_SETTINGS, true), kFullHD);
    EXPECT_EQ(Written(settings, XML_QUERY_ALL, true), kFullHD);

    // A second call on the same object must replace the 1920 by 1080 left by the first one.
    settings.SetDefaults(Format("1280x720p @60"));
    EXPECT_EQ(settings.GetRectGetIF()->GetHSize(), 1280u);
    EXPECT_EQ(settings.GetRectGetIF()->GetVSize(), 720u);

    // The outer section takes its name and number from Init, while the nested rectangle stays Rect
    // 0. Searching backwards from position 0 and getting 0 means that the text starts with this
    // prefix.
    settings.Init(2, DL_Rect);
    EXPECT_EQ(Written(settings, XML_QUERY_SETTINGS, true).rfind("<Rect Num=\"2\">\n<Rect Num=\"0\">", 0), 0u);
}

TEST(CropStatus, neverLeavesASection) {
    CropStatus status(0, DL_Crop);
    // Recursion is on for each query type, so an empty Crop section left behind would show up
    // here.
    for (eXMLQueryType query : {XML_QUERY_AS_ASKED, XML_QUERY_STATUS, XML_QUERY_SETTINGS, XML_QUERY_ALL})
        EXPECT_EQ(Written(status, query, true), "") << query;
    CropSettings settings(0, DL_Crop);
    EXPECT_EQ(status.CallIF(nullptr), SYS_NULL_ARGUMENT);
    EXPECT_EQ(settings.CallIF(nullptr), SYS_NULL_ARGUMENT);
    EXPECT_EQ(settings.DiffAndCallIF(&settings, nullptr), SYS_NULL_ARGUMENT);
}

TEST(CropHandler, appliesTheRectangleInsideItsOwnSectionOnly) {
    // Starting from 1920x1080 at 0,0, the first row changes the width alone. The second shows that
    // XML takes a negative position and a height of 99999 as they are. In the last two rows
    // nothing changes: one has the wrong section number, the other puts HSize directly under Crop
    // instead of inside Rect.
    const struct {
        const char* message;
        unsigned hsize;
        unsigned vsize;
        int hpos;
    } cases[] = {
        {"<Crop Num=\"0\"><Rect Num=\"0\"><HSize>640</HSize></Rect></Crop>", 640, 1080, 0},
        {"<Crop Num=\"0\"><Rect Num=\"0\"><HPos>-12</HPos><VSize>99999</VSize></Rect></Crop>", 1920, 99999, -12},
        {"<Crop Num=\"1\"><Rect Num=\"0\"><HSize>640</HSize></Rect></Crop>", 1920, 1080, 0},
        {"<Crop Num=\"0\"><HSize>640</HSize></Crop>", 1920, 1080, 0},
    };
    for (const auto& c : cases) {
        // New objects for each row keep one message's values from leaking into the next.
        CropHandler handler(0, DL_Crop);
        CropSettings settings(0, DL_Crop);
        CropStatus status(0, DL_Crop);
        settings.SetDefaults(Format("1920x1080i @59.94"));
        auto in = ParseStore(c.message);
        handler.ProcessXMLSettings(*in, &settings, &status);
        EXPECT_EQ(settings.GetRectGetIF()->GetHSize(), c.hsize) << c.message;
        EXPECT_EQ(settings.GetRectGetIF()->GetVSize(), c.vsize) << c.message;
        EXPECT_EQ(settings.GetRectGetIF()->GetHPos(), c.hpos) << c.message;
        EXPECT_EQ(settings.GetRectGetIF()->GetVPos(), 0) << c.message;
    }
    CropHandler handler(0, DL_Crop);
    auto in = ParseStore("<Crop Num=\"0\"/>");
    EXPECT_EQ(handler.ProcessXMLSettings(*in, nullptr, nullptr), SYS_NULL_ARGUMENT);
}

class NoRectCommands : public CropCmdIF {
public:
    // Offers no rectangle commands, which forces the crop handler to pass a null interface down to
    // the rectangle.
    RectCmdIF* GetRectCmdIF() override { return nullptr; }
};

TEST(CropHandler, commandsAnswerZeroWhateverTheRectangleSays) {
    CropHandler handler(0, DL_Crop);
    NoRectCommands commands;
    auto in = ParseStore("<Crop Num=\"0\"><Rect Num=\"0\"/></Crop>");
    EXPECT_EQ(handler.ProcessXMLCommand(*in, &commands), SYS_OK) << "the rectangle refuses a null interface";
    EXPECT_EQ(handler.ProcessXMLCommand(*in, nullptr), SYS_NULL_ARGUMENT);
}

TEST(CropHandler, aQueryAnswersWithTheRectangle) {
    CropHandler handler(0, DL_Crop);
    CropSettings settings(0, DL_Crop);
    CropStatus status(0, DL_Crop);
    settings.SetDefaults(Format("1920x1080i @59.94"));
    // Recursive 0 on the crop gives an empty reply, since its only content is the nested
    // rectangle. A query placed inside Rect is answered by the rectangle even with Recursive 0,
    // and that reply still sits inside the Crop section.
    const struct {
        const char* request;
        std::string reply;
    } cases[] = {
        {"<Crop Num=\"0\"><Query>2</Query><Recursive>1</Recursive></Crop>", kFullHD},
        {"<Crop Num=\"0\"><Query>2</Query><Recursive>0</Recursive></Crop>", ""},
        {"<Crop Num=\"0\"><Query>1</Query><Recursive>1</Recursive></Crop>", ""},
        {"<Crop Num=\"0\"><Rect Num=\"0\"><Query>2</Query><Recursive>0</Recursive></Rect></Crop>", kFullHD},
    };
    for (const auto& c : cases) {
        auto in = ParseStore(c.request);
        auto out = EmptyStore();
        EXPECT_EQ(handler.ProcessXMLQuery(*in, *out, &settings, &status, XML_QUERY_AS_ASKED), SYS_OK) << c.request;
        EXPECT_EQ(Text(*out), c.reply) << c.request;
    }
}

class CropConsole : public testing::Test {
protected:
    int Run(int number, const std::string& line) {
        return probe.Run(handler, number, line, &commands, settings, status);
    }

    class Commands : public CropCmdIF, public RectCmdIF {
    public:
        // One object plays both roles, so the rectangle options find a usable command interface
        // through the crop.
        RectCmdIF* GetRectCmdIF() override { return this; }
    };

    CropHandler handler{0, DL_Crop};
    CropSettings settings{0, DL_Crop};
    CropStatus status{0, DL_Crop};
    Commands commands;
    ConsoleProbe probe;
};

TEST_F(CropConsole, theRectangleOptionsSetTheCrop) {
    // A width of 32767 is accepted and 40000 is refused, a limit that the XML path does not apply.
    // RECT under number 75 is turned away with -9000: the crop reaches its rectangle through the
    // CROP command only.
    const struct {
        int number;
        const char* line;
        int result;
        const char* reply;
        int hpos;
        int vpos;
        unsigned hsize;
    } cases[] = {
        {18, "CROP --hsize 40000", SYS_BAD_OPTION, "CROP -e -8999", 0, 0, 0},
        {18, "CROP --hpos -8 --vpos 4", SYS_OK, "CROP -e +0000", -8, 4, 0},
        {18, "CROP --hsize 32767", SYS_OK, "CROP -e +0000", 0, 0, 32767},
        {75, "RECT --hsize 5", SYS_CMD_UNKNOWN, "RECT -e -9000", 0, 0, 0},
    };
    for (const auto& c : cases) {
        // Assigning a fresh record puts the rectangle back to zeros, so a refused option must
        // leave 0 in the columns below.
        settings = CropSettings(0, DL_Crop);
        EXPECT_EQ(Run(c.number, c.line), c.result) << c.line;
        EXPECT_EQ(probe.Sent(), c.reply) << c.line;
        EXPECT_EQ(settings.GetRectGetIF()->GetHPos(), c.hpos) << c.line;
        EXPECT_EQ(settings.GetRectGetIF()->GetVPos(), c.vpos) << c.line;
        EXPECT_EQ(settings.GetRectGetIF()->GetHSize(), c.hsize) << c.line;
    }
}

TEST_F(CropConsole, aQueryIsAnsweredAndAMissingInterfaceIsNot) {
    settings.SetDefaults(Format("1920x1080i @59.94"));
    EXPECT_EQ(Run(18, "CROP --qsettings"), SYS_OK);
    // The reply opens with Rect directly after the status code, with no Crop section around it.
    EXPECT_EQ(probe.Sent().rfind("CROP -e +0000<Rect Num=\"0\">\n  <HPos>0</HPos>", 0), 0u)
        << "the rectangle answers for itself: " << probe.Sent();

    auto command = probe.Line(18, "CROP --hpos 3");
    // One null status argument is enough to refuse the whole command before the option is applied:
    // no reply is sent and the position stays 0.
    EXPECT_EQ(handler.ProcessCmd(command.get(), &commands, &settings, &settings, &settings, &status, nullptr, &status),
              SYS_NULL_ARGUMENT);
    EXPECT_EQ(probe.Sent(), "");
    EXPECT_EQ(settings.GetRectGetIF()->GetHPos(), 0);
}

} // namespace

/*
 * Checks the MVPIP window: the defaults that Init gives by window number, what a settings record
 * writes as XML, and how the handler applies XML sections and console lines. XML and console input
 * both go through MVPIPHandler, which fills the settings interface it is given and passes nested
 * sources and colours to their own interfaces. The tests read the result back from the record, the
 * returned code, the captured messages or the reply, so a refusal by the window can be told from
 * one by a child.
 */
#include "model/MVPIP.h"
#include "support/ConsoleProbe.h"
#include "support/MessageCapture.h"
#include "support/XmlFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Queries settings only. Without recursion the source and the colours stay out, and the text holds
// just the window's own fields.
std::string SettingsText(MVPIPSettings& settings, bool recursive = false) {
    auto out = EmptyStore();
    settings.ToXML(*out, XML_QUERY_SETTINGS, recursive);
    return Text(*out);
}

TEST(MVPIPSettings, eachWindowStartsWithItsTitleAndSource) {
    const struct {
        const char* title;
        int type;
        int source; // crosspoint input or bucket
    } windows[] = {
        {"PREVIEW", SRC_TYPE_XPT, 7},   {"PROGRAM", SRC_TYPE_XPT, 5},  {"M/E1 PVW", SRC_TYPE_XPT, 57},
        {"M/E1 PGM", SRC_TYPE_XPT, 53}, {"AUX 1", SRC_TYPE_BUCKET, 0}, {"AUX 2", SRC_TYPE_BUCKET, 1},
        {"AUX 3", SRC_TYPE_BUCKET, 2},  {"AUX 4", SRC_TYPE_BUCKET, 3}, {"AUX 5", SRC_TYPE_BUCKET, 4},
        {"N1-1", SRC_TYPE_XPT, 19},     {"N1-2", SRC_TYPE_XPT, 47},    {"N1-3", SRC_TYPE_XPT, 27},
        {"N1-4", SRC_TYPE_XPT, 49},     {"N1-5", SRC_TYPE_XPT, 43},    {"N1-6", SRC_TYPE_XPT, 63},
        {"N1-7", SRC_TYPE_XPT, 59},
    };
    for (unsigned char i = 0; i < 16; ++i) {
        MVPIPSettings settings;
        settings.Init(i);
        const SrcSettings& source = *settings.GetPIPSrcSettings();
        EXPECT_EQ(settings.GetInstance(), i);
        EXPECT_EQ(settings.GetUMDTitle(), windows[i].title) << int(i);
        EXPECT_EQ(source.GetSrcType(), windows[i].type) << int(i);
        // The source type decides which number counts: window 3 is a crosspoint and is compared by
        // its input 53, window 4 is a bucket and is compared by its bucket 0.
        EXPECT_EQ(windows[i].type == SRC_TYPE_XPT ? int(source.GetXPTInput()) : int(source.GetSrcBucket()),
                  windows[i].source)
            << int(i);
    }

    MVPIPSettings beyond;
    const std::string fresh = SettingsText(beyond, true);
    beyond.Init(16);
    EXPECT_EQ(beyond.GetInstance(), 16);
    // The replace touches the first quoted 0, which is the window's own number because its tag
    // comes first; nested sections keep theirs.
    EXPECT_EQ(SettingsText(beyond, true), std::string(fresh).replace(fresh.find("\"0\""), 3, "\"16\""))
        << "only the number changes";
}

TEST(MVPIPSettings, aTitleOfSpacesIsNotWritten) {
    MVPIPSettings settings;
    EXPECT_EQ(SettingsText(settings), "<MVPIP Num=\"0\">\n<Mode>1</Mode>\n<UMDCustom>0</UMDCustom>\n</MVPIP>\n");
    settings.Init(15);
    EXPECT_EQ(SettingsText(settings),
              "<MVPIP Num=\"15\">\n<Mode>1</Mode>\n<UMDCustom>0</UMDCustom>\n<Title>N1-7</Title>\n</MVPIP>\n");
    settings.UnSetAll();
    // The title is the only field set after UnSetAll, so if blanks counted as a title the text
    // would hold an MVPIP element instead of being empty.
    settings.SetUMDTitle("   ");
    EXPECT_EQ(SettingsText(settings), "");
}

TEST(MVPIPHandler, appliesTheWindowsOwnElements) {
    // The result is SYS_OK in every case, so a bad value shows only in the fields and the
    // messages. Mode 2 ends as 0 although a new window starts at 1: it is taken as off, not
    // skipped.
    const struct {
        const char* in;
        int enable;
        int custom;
        const char* title;
        bool reported;
    } cases[] = {
        // The store traces the element without text.
        {"<Title></Title>", 1, 0, "", true},
        {"<Title/>", 1, 0, "", true},
        {"<Mode>1</Mode>", 1, 0, "CAM", false},
        {"<Mode>0</Mode>", 0, 0, "CAM", false},
        {"<Mode>2</Mode><UMDCustom>7</UMDCustom>", 0, 0, "CAM", true},
        {"<UMDCustom>1</UMDCustom><Title>Studio A</Title>", 1, 1, "Studio A", false},
    };
    for (const auto& c : cases) {
        MVPIPHandler handler;
        handler.Init(4);
        MVPIPSettings settings;
        settings.Init(4);
        // A known title separates an emptied one from an untouched one: an empty Title element
        // leaves "", while a section without Title leaves CAM.
        settings.SetUMDTitle("CAM");
        auto in = ParseStore(std::string("<MVPIP Num=\"4\">") + c.in + "</MVPIP>");
        MessageCapture capture;
        EXPECT_EQ(handler.ProcessXMLSettings(*in, &settings, nullptr), SYS_OK) << c.in;
        EXPECT_EQ(settings.GetPIPEnable(), c.enable) << c.in;
        EXPECT_EQ(settings.GetUMDTextCustom(), c.custom) << c.in;
        EXPECT_EQ(settings.GetUMDTitle(), c.title) << c.in;
        EXPECT_EQ(capture.Messages().empty(), !c.reported) << c.in << capture.All();
    }
}

// A window whose own setters all refuse, and whose user colour refuses its type.
class RefusingWindow : public MVPIPSettings {
public:
    class RefusingColor : public ColorSettings {
    public:
        // A code other than the window's SYS_FAILURE shows which setter an answer came from.
        int SetType(eColorType) override { return SYS_RANGE; }
    };
    int SetPIPEnable(Mode) override { return SYS_FAILURE; }
    int SetUMDTitle(std::string) override { return SYS_FAILURE; }
    ColorSetIF* GetUserUMDColorSetIF() override { return &color; }
    RefusingColor color;
};

TEST(MVPIPHandler, onlyTheChildrenDecideTheResult) {
    MVPIPHandler handler;
    RefusingWindow settings;
    auto own = ParseStore("<MVPIP Num=\"0\"><Mode>1</Mode><Title>X</Title></MVPIP>");
    // Both setters answer SYS_FAILURE here, and the handler drops it.
    EXPECT_EQ(handler.ProcessXMLSettings(*own, &settings, nullptr), SYS_OK);
    auto child = ParseStore("<MVPIP Num=\"0\"><UsrUMDClr Num=\"0\"><Type>8</Type></UsrUMDClr></MVPIP>");
    EXPECT_EQ(handler.ProcessXMLSettings(*child, &settings, nullptr), SYS_RANGE);
    EXPECT_EQ(handler.ProcessXMLSettings(*child, nullptr, nullptr), SYS_NULL_ARGUMENT);
}

class MVPIPConsole : public testing::Test {
protected:
    int Run(int number, const std::string& line) {
        return probe.Run(handler, number, line, &commands, settings, status);
    }

    class Commands : public MVPIPCmdIF {
    public:
        SrcCmdIF* GetPIPSrcCmdIF() override { return &source; }
        ColorCmdIF* GetUserUMDColorCmdIF() override { return &color; }
        ColorCmdIF* GetUMDColorCmdIF() override { return &color; }
        SrcCmdIF source;
        ColorCmdIF color;
    };

    MVPIPHandler handler;
    MVPIPSettings settings;
    MVPIPStatus status;
    Commands commands;
    ConsoleProbe probe;
};

TEST_F(MVPIPConsole, optionsAndColoursReachTheirTargets) {
    // When a line names both colours, --type goes to the user colour alone. An --enable of 2 is
    // refused and leaves the window on, and a query line ignores the --enable 0 beside it.
    const struct {
        int number;
        const char* line;
        const char* reply;
        std::function<bool(MVPIPSettings&)> check;
    } cases[] = {
        {77, "MVPIP", "MVPIP -e -9000", nullptr},
        {77, "MVPIP --enable 0 -t \"CAM 2\"", "MVPIP -e +0000",
         [](MVPIPSettings& s) { return s.GetPIPEnable() == MODE_OFF && s.GetUMDTitle() == "CAM 2"; }},
        {77, "MVPIP --enable 2", "MVPIP -e -9000", [](MVPIPSettings& s) { return s.GetPIPEnable() == MODE_ON; }},
        {77, "MVPIP --userumdcolor --umdcolor --type 9", "MVPIP -e +0000",
         [](MVPIPSettings& s) {
             // 4 is the other colour's starting type, so it was not touched.
             return s.GetUserUMDColorSettings()->GetType() == 9 && s.GetUMDColorSettings()->GetType() == 4;
         }},
        {77, "MVPIP --umdcolor --type 10", "MVPIP -e +0000",
         [](MVPIPSettings& s) { return s.GetUMDColorSettings()->GetType() == 10; }},
        {77, "MVPIP --enable 0 --umdcolor --type 8", "MVPIP -e +0000",
         [](MVPIPSettings& s) { return s.GetPIPEnable() == MODE_OFF && s.GetUMDColorSettings()->GetType() == 8; }},
        {72, "SRC -x 33", "SRC -e +0000", [](MVPIPSettings& s) { return s.GetPIPSrcSettings()->GetXPTInput() == 33; }},
        {77, "MVPIP --qsettings --norecurse --enable 0",
         "MVPIP -e +0000<MVPIP Num=\"0\">\n  <Mode>1</Mode>\n  <UMDCustom>0</UMDCustom>\n</MVPIP>\n",
         [](MVPIPSettings& s) { return s.GetPIPEnable() == MODE_ON; }},
        {78, "MVOUTPUT", "MVOUTPUT -e -9000", nullptr},
    };
    for (const auto& c : cases) {
        // A fresh record keeps one case's values from satisfying the next one's check.
        settings = MVPIPSettings();
        Run(c.number, c.line);
        EXPECT_EQ(probe.Sent(), c.reply) << c.line;
        EXPECT_TRUE(!c.check || c.check(settings)) << c.line;
    }
    // One missing settings interface out of three is enough to stop the line before any reply,
    // even though the command object and the status are present.
    auto command = probe.Line(77, "MVPIP --enable 0");
    EXPECT_EQ(handler.ProcessCmd(command.get(), &commands, &settings, nullptr, &settings, &status, &status, &status),
              SYS_NULL_ARGUMENT);
    EXPECT_EQ(probe.Sent(), "");
}

} // namespace

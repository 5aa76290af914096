/*
 * Checks the shadow record and its handler, which pass XML and console input on to a child colour
 * and a child rectangle. Text goes in as a section or a console line, and the tests read back the
 * written record, the result code, the reply or the traced messages. RefusingShadow swaps in
 * children that refuse a setter, to show whose result reaches the caller. Table rows start from a
 * new shadow record, so none inherits a value set by another.
 */
#include "model/Shadow.h"
#include "support/ConsoleProbe.h"
#include "support/MessageCapture.h"
#include "support/RefusingRecords.h"
#include "support/XmlFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ShadowSettings, aNewShadowWritesItsDefaultsThenColourThenRectangle) {
    ShadowSettings settings;
    EXPECT_EQ(Written(settings, XML_QUERY_SETTINGS, true),
              "<Shdw Num=\"0\">\n<Mode>0</Mode>\n<Opacity>50.000000</Opacity>\n<Wdth>50</Wdth>\n"
              "<Color Num=\"0\">\n<Type>-1</Type>\n<Y>4096</Y>\n<Cr>32768</Cr>\n<Cb>32768</Cb>\n</Color>\n"
              "<Rect Num=\"0\">\n<HPos>7</HPos>\n<Vpos>10</Vpos>\n<HSize>100</HSize>\n<VSize>100</VSize>\n</Rect>\n"
              "</Shdw>\n");
    // A status query reaches the children too: the colour writes for any type, the rectangle only for settings.
    EXPECT_EQ(Written(settings, XML_QUERY_STATUS, true),
              "<Shdw Num=\"0\">\n<Color Num=\"0\">\n<Type>-1</Type>\n<Y>4096</Y>\n<Cr>32768</Cr>\n<Cb>32768</Cb>\n"
              "</Color>\n</Shdw>\n");
    settings.UnSetAll();
    EXPECT_EQ(Written(settings, XML_QUERY_ALL, true), "");
}

// A shadow whose own mode, colour and rectangle refuse a setter.
class RefusingShadow : public ShadowSettings {
public:
    class RefusingRect : public RectSettings {
    public:
        // Only HPos refuses; the other setters are inherited and work as usual.
        int SetHPos(int) override { return SYS_FAILURE; }
    };
    // This refusal does not reach the caller: the Mode row below expects SYS_OK.
    int SetShadowMode(Mode) override { return SYS_WRONG_TYPE; }
    // The handler reaches the children through these two getters, so overriding them is enough to
    // put the refusing ones in place.
    ColorSetIF* GetShadowColorSetIF() override { return &color; }
    RectSetIF* GetRectSetIF() override { return &rect; }
    RefusingColor color;
    RefusingRect rect;
};

TEST(ShadowHandler, appliesTheSectionAndTheRectangleOutranksTheColour) {
    const struct {
        const char* in;
        const char* written;
        bool reported;
    } cases[] = {
        {"<Mode>3</Mode><Wdth>5000</Wdth>", "<Mode>0</Mode>\n<Wdth>5000</Wdth>\n", true},
        {"<Opacity>120</Opacity>", "<Opacity>120.000000</Opacity>\n", false},
        {"<Rect Num=\"0\"><HPos>-20</HPos><HSize>80</HSize><VSize>90</VSize><Vpos>5</Vpos></Rect>",
         "<Rect Num=\"0\">\n<HPos>-20</HPos>\n<Vpos>5</Vpos>\n<HSize>80</HSize>\n<VSize>90</VSize>\n</Rect>\n", false},
    };
    for (const auto& c : cases) {
        ShadowHandler handler;
        ShadowSettings settings;
        ShadowStatus status;
        // Clears the flags of the defaults, so that the text written below holds only what the
        // section set.
        settings.UnSetAll();
        auto in = ParseStore(std::string("<Shdw Num=\"0\">") + c.in + "</Shdw>");
        MessageCapture capture;
        // Mode 3 falls back to 0 and is reported, but a width of 5000 and an opacity of 120 are
        // taken from XML as they stand. The console is stricter: further down it refuses an edge
        // of 1001. Rectangle fields are written in the record's own order, whatever their order in
        // the message.
        EXPECT_EQ(handler.ProcessXMLSettings(*in, &settings, &status), SYS_OK) << c.in;
        EXPECT_EQ(Written(settings, XML_QUERY_SETTINGS, true),
                  std::string("<Shdw Num=\"0\">\n") + c.written + "</Shdw>\n")
            << c.in;
        EXPECT_EQ(capture.Messages().empty(), !c.reported) << c.in << capture.All();
    }

    const struct {
        const char* in;
        int result;
    } results[] = {
        {"<Mode>1</Mode>", SYS_OK},
        {"<Color Num=\"0\"><Y>1</Y></Color>", SYS_RANGE},
        // The rectangle answers for the last of its elements that was absent, not for its setters.
        {"<Rect Num=\"0\"><HPos>1</HPos><Vpos>1</Vpos><HSize>1</HSize><VSize>1</VSize></Rect>", SYS_OK},
        {"<Rect Num=\"0\"><Vpos>1</Vpos></Rect><Color Num=\"0\"><Y>1</Y></Color>", SYS_NOT_FOUND},
    };
    // In the last row the rectangle lacks HPos, HSize and VSize and gives SYS_NOT_FOUND, while the
    // colour refuses with SYS_RANGE. The caller gets the rectangle's result.
    for (const auto& r : results) {
        ShadowHandler handler;
        RefusingShadow settings;
        auto in = ParseStore(std::string("<Shdw Num=\"0\">") + r.in + "</Shdw>");
        EXPECT_EQ(handler.ProcessXMLSettings(*in, &settings, nullptr), r.result) << r.in;
    }
    ShadowHandler handler;
    auto in = ParseStore("<Shdw Num=\"0\"/>");
    // A missing command interface gives SYS_FAILURE here, where the raster box handler gives
    // SYS_NULL_ARGUMENT.
    EXPECT_EQ(handler.ProcessXMLCommand(*in, nullptr), SYS_FAILURE);
}

TEST(ShadowHandler, tracesAQueryOnlyWhenTheRequestAsksTheShadow) {
    ShadowHandler handler;
    ShadowSettings settings;
    // The text given here comes back in square brackets in front of the traced line.
    handler.DebugMode(100, "KF1:", false);
    auto elsewhere = ParseStore("<Brdr Num=\"0\"><Query>2</Query></Brdr>");
    auto asked = ParseStore("<Shdw Num=\"0\"><Query>2</Query></Shdw>");
    auto out = EmptyStore();
    MessageCapture capture;
    // This query has to run first: both share one capture, and the check for absence would fail
    // once the other query had been traced.
    EXPECT_EQ(handler.ProcessXMLQuery(*elsewhere, *out, &settings, nullptr, XML_QUERY_AS_ASKED), SYS_OK);
    EXPECT_FALSE(capture.Contains("ShadowHandler::ProcessXMLQuery")) << capture.All();
    EXPECT_EQ(handler.ProcessXMLQuery(*asked, *out, &settings, nullptr, XML_QUERY_AS_ASKED), SYS_OK);
    EXPECT_TRUE(capture.Contains("[KF1:]ShadowHandler::ProcessXMLQuery\n")) << capture.All();
}

class ShadowConsole : public testing::Test {
protected:
    int Run(int number, const std::string& line) { return probe.Run(handler, number, line, &cmd, settings, status); }

    class Commands : public ShadowCmdIF {
    public:
        // Gives the handler a rectangle command interface of its own, used when a RECT line
        // arrives.
        RectCmdIF* GetRectCmdIF() override { return &rect; }
        ColorCmdIF* GetShadowColorCmdIF() override { return &color; }
        RectCmdIF rect;
        ColorCmdIF color;
    };

    ShadowHandler handler;
    ShadowSettings settings;
    ShadowStatus status;
    Commands cmd;
    ConsoleProbe probe;
};

TEST_F(ShadowConsole, setsTheShadowAndItsRectangle) {
    const struct {
        int number;
        const char* line;
        const char* reply;
        Mode mode;
        unsigned int edge;
        float opacity;
        int hpos;
    } cases[] = {
        {74, "SHADOW --mode 1", "SHADOW -e +0000", MODE_ON, 50, 50.0f, 7},
        {74, "SHADOW --edge 1001", "SHADOW -e -8999", MODE_OFF, 50, 50.0f, 7},
        {74, "SHADOW --edge 1000 --opacity 100.5", "SHADOW -e +0000", MODE_OFF, 1000, 50.0f, 7},
        {74, "SHADOW --opacity 25 --mode 2", "SHADOW -e +0000", MODE_OFF, 50, 25.0f, 7},
        {75, "RECT --hpos -12", "RECT -e +0000", MODE_OFF, 50, 50.0f, -12},
        {60, "COLOR -y 100", "COLOR -e -9000", MODE_OFF, 50, 50.0f, 7},
    };
    // The reply is +0000 even if only one of two options takes effect. In the third row the edge
    // becomes 1000 and opacity 100.5 leaves 50; in the fourth the opacity becomes 25 and mode 2
    // leaves MODE_OFF. The COLOR line is answered as unknown although a colour command interface
    // is at hand.
    for (const auto& c : cases) {
        // Replaces the children's values too: HPos is -12 after the RECT row and must be 7 again
        // in the next.
        settings = ShadowSettings();
        Run(c.number, c.line);
        EXPECT_EQ(probe.Sent(), c.reply) << c.line;
        EXPECT_EQ(settings.GetShadowMode(), c.mode) << c.line;
        EXPECT_EQ(settings.GetShadowEdgeWidth(), c.edge) << c.line;
        EXPECT_EQ(settings.GetShadowOpacity(), c.opacity) << c.line;
        EXPECT_EQ(settings.GetRectGetIF()->GetHPos(), c.hpos) << c.line;
    }
}

} // namespace

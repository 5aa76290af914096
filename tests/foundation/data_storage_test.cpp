/*
 * Exercises the XMLDataPugi document store through its own calls, from typed reads and writes to
 * files. A store keeps a cursor on the current section: selecting or creating a section moves it
 * down, unselecting or deleting moves it up, and reads, adds and existence checks work on the
 * direct children of that section. Many tests are tables of cases, each run on a fresh store, with
 * MessageCapture collecting the messages posted meanwhile. Others change a document after looking
 * at it, because the look-ups keep an index that has to follow each change. Printed text serves as
 * the final check of what the document holds.
 */
#include "foundation/XMLDataPugi.h"
#include "support/MessageCapture.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>
#include <cfloat>
#include <cstring>
#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Passing true prints from the document node, so the result does not depend on where the cursor
// stands.
std::string WholeText(const DataStorage& store, bool indent = false) {
    std::string text;
    store.GetXMLString(text, true, indent);
    return text;
}

// Passing false prints from the section under the cursor, which makes this helper show where the
// cursor is.
std::string CurrentText(const DataStorage& store, bool indent = false) {
    std::string text;
    store.GetXMLString(text, false, indent);
    return text;
}

// The start tag of the current section, or "" when the cursor is on the document node.
std::string Where(XMLDataPugi& store) {
    // The probe asks to leave a section that is not the current one. On the document node that
    // gives SYS_RANGE; elsewhere it is a mismatch, which leaves the cursor where it was but posts
    // a message, taken up by this capture.
    MessageCapture quiet;
    if (store.UnSelectSection(DL_TestSection2, 987654) == SYS_RANGE)
        return "";
    const std::string text = CurrentText(store);
    // The printer puts child elements on lines of their own, so the first line is the start tag.
    // An empty section has no children and its first line is the whole element, as in <FME Num="7"
    // />.
    return text.substr(0, text.find('\n'));
}

// Binary mode keeps the line ends as they are on disk, which the exact comparison of saved files
// relies on. A file that cannot be opened reads as an empty string.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

TEST(XMLDataPugi, nestedDocumentSurvivesWriteAndRead) {
    // Starting from a failure value proves that the constructor itself writes the status on
    // success.
    tag_eSysErrors status = SYS_FAILURE;
    XMLDataPugi writer(nullptr, &status);
    ASSERT_EQ(status, SYS_OK);
    ASSERT_EQ(writer.CreateAndSelectSection(DL_TestSection, 1, true), SYS_OK);
    // Sections 3 and 4 have the same name and parent, so the number alone tells them apart when
    // they are read back.
    ASSERT_EQ(writer.CreateAndSelectSection(DL_TestSection2, 3, true), SYS_OK);
    // The values need the full range of their types: 200 does not fit a signed char, 60000 a
    // short, nor 4000000000 an int, so a detour through the wrong signedness would show.
    EXPECT_EQ(writer.AddUINT8(DL_TestUINT8, 200, false), SYS_OK);
    EXPECT_EQ(writer.AddINT8(DL_TestINT8, -100, false), SYS_OK);
    EXPECT_EQ(writer.AddUINT16(DL_TestUINT16, 60000, false), SYS_OK);
    EXPECT_EQ(writer.AddINT16(DL_TestINT16, -30000, false), SYS_OK);
    EXPECT_EQ(writer.AddUINT32(DL_TestUINT32, 4000000000u, false), SYS_OK);
    EXPECT_EQ(writer.AddINT32(DL_TestINT32, -2000000000, false), SYS_OK);
    // Width and precision 0 select plain %f. Both 1.25 and -3.5 are exact in binary and in six
    // decimals, so the text loses nothing.
    EXPECT_EQ(writer.AddFloat(DL_TestFloat, 1.25f, 0, 0, false), SYS_OK);
    EXPECT_EQ(writer.AddDouble(DL_TestDouble, -3.5, false), SYS_OK);
    EXPECT_EQ(writer.AddString(DL_TestString, "a & b <c>", false), SYS_OK);
    // Written under label 247 and read back below under 340; both are named "Name", and the text
    // carries names, not label numbers.
    EXPECT_EQ(writer.AddStringAllowSpaces(DL_Name_247, "   ", false), SYS_OK);
    // Sections are closed from the inside out, and the label and number must match the open
    // section or the call is refused.
    ASSERT_EQ(writer.UnSelectSection(DL_TestSection2, 3), SYS_OK);
    ASSERT_EQ(writer.CreateAndSelectSection(DL_TestSection2, 4, true), SYS_OK);
    EXPECT_EQ(writer.AddUINT8(DL_TestUINT8, 1, false), SYS_OK);
    ASSERT_EQ(writer.UnSelectSection(DL_TestSection2, 4), SYS_OK);
    ASSERT_EQ(writer.UnSelectSection(DL_TestSection, 1), SYS_OK);

    // The indented form is parsed on purpose: the line breaks and spaces between elements must not
    // turn up as values.
    XMLDataPugi reader(WholeText(writer, true).c_str(), &status);
    ASSERT_EQ(status, SYS_OK);
    ASSERT_EQ(reader.SelectSection(DL_TestSection, 1), SYS_OK);
    ASSERT_EQ(reader.SelectSection(DL_TestSection2, 3), SYS_OK);
    unsigned char u8 = 0;
    signed char i8 = 0;
    unsigned short u16 = 0;
    short i16 = 0;
    unsigned int u32 = 0;
    int i32 = 0;
    float f = 0;
    double d = 0;
    EXPECT_EQ(reader.GetUINT8(DL_TestUINT8, &u8, false, 0, 0, 0), SYS_OK);
    EXPECT_EQ(reader.GetINT8(DL_TestINT8, &i8, false, 0, 0, 0), SYS_OK);
    EXPECT_EQ(reader.GetUINT16(DL_TestUINT16, &u16, false, 0, 0, 0), SYS_OK);
    EXPECT_EQ(reader.GetINT16(DL_TestINT16, &i16, false, 0, 0, 0), SYS_OK);
    EXPECT_EQ(reader.GetUINT32(DL_TestUINT32, &u32, false, 0, 0, 0), SYS_OK);
    EXPECT_EQ(reader.GetINT32(DL_TestINT32, &i32, false, 0, 0, 0), SYS_OK);
    EXPECT_EQ(reader.GetFloat(DL_TestFloat, &f, false, 0, 0, 0), SYS_OK);
    EXPECT_EQ(reader.GetDouble(DL_TestDouble, &d, false, 0, 0, 0), SYS_OK);
    EXPECT_EQ(u8, 200);
    EXPECT_EQ(i8, -100);
    EXPECT_EQ(u16, 60000);
    EXPECT_EQ(i16, -30000);
    EXPECT_EQ(u32, 4000000000u);
    EXPECT_EQ(i32, -2000000000);
    EXPECT_FLOAT_EQ(f, 1.25f);
    EXPECT_DOUBLE_EQ(d, -3.5);
    tag_eSysErrors stringStatus = SYS_FAILURE;
    EXPECT_STREQ(reader.GetString(DL_TestString, &stringStatus), "a & b <c>");
    EXPECT_EQ(stringStatus, SYS_OK);
    // The parser drops whitespace-only text, so an all-space value comes back as one space.
    EXPECT_STREQ(reader.GetStringAllowSpaces(DL_Name_340, &stringStatus), " ");
    ASSERT_EQ(reader.UnSelectSection(DL_TestSection2, 3), SYS_OK);
    // The same field holds 200 in section 3 and 1 in section 4, so the second read shows that it
    // follows the cursor.
    ASSERT_EQ(reader.SelectSection(DL_TestSection2, 4), SYS_OK);
    EXPECT_EQ(reader.GetUINT8(DL_TestUINT8, &u8, false, 0, 0, 0), SYS_OK);
    EXPECT_EQ(u8, 1);
}

TEST(XMLDataPugi, missingValueLeavesTheCallersVariableAlone) {
    XMLDataPugi store("<Frame Num=\"0\"><Gain>5</Gain></Frame>", nullptr);
    ASSERT_EQ(store.SelectSection(DL_Frame, 0), SYS_OK);
    int i32 = 77;
    unsigned char u8 = 33;
    double d = 2.5;
    // The range check is on and its default is 1, so a read that handed out the default for a
    // missing element would replace the 77. The default is for values out of range, not for absent
    // ones.
    EXPECT_EQ(store.GetINT32(DL_Opacity, &i32, true, 0, 10, 1), SYS_NOT_FOUND);
    EXPECT_EQ(store.GetUINT8(DL_Opacity, &u8, true, 0, 10, 1), SYS_NOT_FOUND);
    EXPECT_EQ(store.GetDouble(DL_Opacity, &d, true, 0, 1, 0), SYS_NOT_FOUND);
    EXPECT_EQ(i32, 77);
    EXPECT_EQ(u8, 33);
    EXPECT_EQ(d, 2.5);
    tag_eSysErrors status = SYS_OK;
    // For strings a miss shows in two ways, as a null pointer and in the status, which starts at
    // SYS_OK so that the change is visible.
    EXPECT_EQ(store.GetString(DL_Opacity, &status), nullptr);
    EXPECT_EQ(status, SYS_NOT_FOUND);
}

// One typed read of a Gain element holding the given text. The function joins the return code and
// the value it read, so "0 7" means SYS_OK with the variable set to 7.
struct ReadCase {
    const char* name;
    const char* text;
    std::function<std::string(const DataStorage&)> read; // "result value"
    std::string expected;
    std::string message; // exact message, or "" for none
};

TEST(XMLDataPugi, typedReadsConvertClampAndReport) {
    const std::vector<ReadCase> cases = {
        {"uint8 out of range is tested before truncation", "300",
         [](const DataStorage& s) {
             // 300 cut to 8 bits is 300 - 256 = 44, which lies inside 0 to 255, so a test made
             // after the cut would let it pass. The message shows the text and the cut value, and
             // the call still succeeds, with the default 7.
             unsigned char v = 0;
             int r = s.GetUINT8(DL_Gain, &v, true, 0, 255, 7);
             return std::to_string(r) + " " + std::to_string(v);
         },
         "0 7", "ERROR: Error! GetUINT8. Value 300 out of range 44. Set to 7"},
        {"uint8 without clamp truncates", "300",
         [](const DataStorage& s) {
             // With the check off, the limits and the default 7 play no part and the low 8 bits
             // are handed out.
             unsigned char v = 0;
             int r = s.GetUINT8(DL_Gain, &v, false, 0, 255, 7);
             return std::to_string(r) + " " + std::to_string(v);
         },
         "0 44", ""},
        {"uint8 inside its range passes", "100",
         [](const DataStorage& s) {
             // The upper limit belongs to the range: 100 with a maximum of 100 passes without a
             // message.
             unsigned char v = 0;
             int r = s.GetUINT8(DL_Gain, &v, true, 0, 100, 7);
             return std::to_string(r) + " " + std::to_string(v);
         },
         "0 100", ""},
        {"uint16 of a negative text", "-1",
         [](const DataStorage& s) {
             // As 16 unsigned bits -1 becomes 65535, which the message shows, while the comparison
             // is made on the signed number.
             unsigned short v = 0;
             int r = s.GetUINT16(DL_Gain, &v, true, 0, 100, 9);
             return std::to_string(r) + " " + std::to_string(v);
         },
         "0 9", "ERROR: Error! GetUINT16. Value -1 out of range 65535. Set to 9"},
        {"uint16 of a negative text without clamp", "-1",
         [](const DataStorage& s) {
             unsigned short v = 0;
             int r = s.GetUINT16(DL_Gain, &v, false, 0, 100, 9);
             return std::to_string(r) + " " + std::to_string(v);
         },
         "0 65535", ""},
        {"int8 below its minimum", "-129",
         [](const DataStorage& s) {
             // -129 cut to 8 bits wraps to 127, a legal int8 value, so again the range must be
             // tested on the wide number.
             signed char v = 0;
             int r = s.GetINT8(DL_Gain, &v, true, -128, 127, -1);
             return std::to_string(r) + " " + std::to_string(v);
         },
         "0 -1", "ERROR: Error! GetINT8. Value -129 out of range 127. Set to -1"},
        {"int16 above its maximum", "40000",
         [](const DataStorage& s) {
             // The cut value in the message is 40000 - 65536 = -25536.
             short v = 0;
             int r = s.GetINT16(DL_Gain, &v, true, -100, 100, 5);
             return std::to_string(r) + " " + std::to_string(v);
         },
         "0 5", "ERROR: Error! GetINT16. Value 40000 out of range -25536. Set to 5"},
        {"int32 names the element and the range", "150",
         [](const DataStorage& s) {
             // The int32 message differs from the others in this table: it also names the tag and
             // both limits. The 150 appears twice because it fits an int unchanged.
             int v = 0;
             int r = s.GetINT32(DL_Gain, &v, true, 0, 100, 3);
             return std::to_string(r) + " " + std::to_string(v);
         },
         "0 3", "ERROR: Error! GetINT32. Tag Gain Value 150 out of range 150. Set to 3. Min 0, Max 100"},
        {"int32 stops at the first non-digit", "12abc",
         [](const DataStorage& s) {
             int v = -1;
             int r = s.GetINT32(DL_Gain, &v, false, 0, 0, 0);
             return std::to_string(r) + " " + std::to_string(v);
         },
         "0 12", ""},
        {"int32 without digits reads 0", "abc",
         [](const DataStorage& s) {
             // Text without digits still counts as a value, giving SYS_OK and 0. An element
             // without text is a miss instead. The -1 beforehand shows that the 0 was written.
             int v = -1;
             int r = s.GetINT32(DL_Gain, &v, false, 0, 0, 0);
             return std::to_string(r) + " " + std::to_string(v);
         },
         "0 0", ""},
        {"uint32 past 32 bits is out of range", "4294967296",
         [](const DataStorage& s) {
             // 4294967296 is 2 to the 32nd and becomes 0 in 32 bits, which the limits would
             // accept, so the test needs a type wider than the result.
             unsigned int v = 0;
             int r = s.GetUINT32(DL_Gain, &v, true, 0, 4294967295u, 1);
             return std::to_string(r) + " " + std::to_string(v);
         },
         "0 1", "ERROR: Error! GetUINT32. Value 4294967296 out of range 0. Set to 1"},
        {"hex with prefix", "0x1F",
         [](const DataStorage& s) {
             // The prefix is optional here: 0x1F reads as 31, and the next case reads a bare "100"
             // as hexadecimal too.
             unsigned int v = 0;
             int r = s.GetUINT32HEX(DL_Gain, &v, true, 0, 255, 1);
             return std::to_string(r) + " " + std::to_string(v);
         },
         "0 31", ""},
        {"hex out of range", "100",
         [](const DataStorage& s) {
             // "100" in base 16 is 256, one past the maximum of 255, so the default 1 is used.
             unsigned int v = 0;
             int r = s.GetUINT32HEX(DL_Gain, &v, true, 0, 255, 1);
             return std::to_string(r) + " " + std::to_string(v);
         },
         "0 1", "ERROR: Error! GetUINT32HEX. Value 100 out of range 256. Set to 1"},
        {"double out of range", "2.5",
         [](const DataStorage& s) {
             double v = 0;
             int r = s.GetDouble(DL_Gain, &v, true, 0, 1, 0.5);
             return std::to_string(r) + " " + std::to_string(v);
         },
         "0 0.500000", "ERROR: Error! GetDouble. Value 2.5 out of range 2.500000. Set to 0.500000"},
        {"float out of range reports as debug", "-3",
         [](const DataStorage& s) {
             // The captured text has no "ERROR: " in front, unlike the messages of the integer and
             // double reads; that is how the lower level shows.
             float v = 0;
             int r = s.GetFloat(DL_Gain, &v, true, 0, 1, 1);
             return std::to_string(r) + " " + std::to_string(v);
         },
         "0 1.000000", "Error! GetFloat. Value -3 out of range -3.000000. Set to 1.000000"},
        {"float too large for a float is out of range", "1e39",
         [](const DataStorage& s) {
             // FLT_MAX is about 3.4e38, so 1e39 narrows to infinity, which is above even that
             // maximum.
             float v = 0;
             int r = s.GetFloat(DL_Gain, &v, true, 0, FLT_MAX, 2);
             return std::to_string(r) + " " + std::to_string(v);
         },
         "0 2.000000", "Error! GetFloat. Value 1e39 out of range inf. Set to 2.000000"},
        // The range is tested on the float the text narrows to, not on the double it reads as.
        {"float text at a float minimum that no double equals", "0.1",
         [](const DataStorage& s) {
             // As a double, 0.1 is slightly smaller than 0.1f and would fall below the minimum.
             // Narrowed first, it equals the minimum and passes. The comparison prints 1 when the
             // value is exactly 0.1f and not the default 0.5f.
             float v = 0;
             int r = s.GetFloat(DL_Gain, &v, true, 0.1f, 1.0f, 0.5f);
             return std::to_string(r) + " " + std::to_string(v == 0.1f);
         },
         "0 1", ""},
        {"float text that rounds onto its maximum", "100.000001",
         [](const DataStorage& s) {
             // Floats near 100 are about 0.0000076 apart, so 100.000001 rounds to exactly 100 and
             // stays within the maximum.
             float v = 0;
             int r = s.GetFloat(DL_Gain, &v, true, 0, 100, 7);
             return std::to_string(r) + " " + std::to_string(v);
         },
         "0 100.000000", ""},
        {"float NaN is out of range", "nan",
         [](const DataStorage& s) {
             // Comparisons with NaN come out false, so a test for "below minimum or above maximum"
             // would let it through; the check has to treat anything not inside the range as
             // outside.
             float v = 0;
             int r = s.GetFloat(DL_Gain, &v, true, 0, 1, 1);
             return std::to_string(r) + " " + std::to_string(v);
         },
         "0 1.000000", "Error! GetFloat. Value nan out of range nan. Set to 1.000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Gain stands at the top level, so the cursor already sees it and no section has to be
        // selected.
        XMLDataPugi store((std::string("<Gain>") + c.text + "</Gain>").c_str(), nullptr);
        MessageCapture capture;
        EXPECT_EQ(c.read(store), c.expected);
        // A case without an expected message demands complete silence; the others demand exactly
        // one message, so a second report of the same fault fails as well.
        if (c.message.empty()) {
            EXPECT_TRUE(capture.Messages().empty()) << capture.All();
        } else {
            ASSERT_EQ(capture.Messages().size(), 1u) << capture.All();
            EXPECT_EQ(capture.Messages()[0], c.message);
        }
    }
}

TEST(XMLDataPugi, emptyValueElementsAreSkippedAndReported) {
    XMLDataPugi store("<Key Num=\"0\"><Gain>   </Gain><Clip>4</Clip><Clip/></Key>", nullptr);
    ASSERT_EQ(store.SelectSection(DL_Key, 0), SYS_OK);
    MessageCapture capture;
    int value = 11;
    // The three spaces in Gain are dropped in parsing, which leaves the element without text. A
    // numeric read then counts it as missing, keeps the 11 and posts a message.
    EXPECT_EQ(store.GetINT32(DL_Gain, &value, false, 0, 0, 0), SYS_NOT_FOUND);
    EXPECT_EQ(value, 11);
    // The t189 in the message is the label number of Gain.
    EXPECT_TRUE(capture.Contains("GetValue(): Tag t189 <Gain> has no value.\n\r")) << capture.All();
    tag_eSysErrors status = SYS_FAILURE;
    // The same element is a hit for this call, which answers one space in place of the missing
    // text.
    EXPECT_STREQ(store.GetStringAllowSpaces(DL_Gain, &status), " ");
    EXPECT_EQ(status, SYS_OK);

    // The later element without a value does not hide the earlier one.
    EXPECT_EQ(store.GetINT32(DL_Clip, &value, false, 0, 0, 0), SYS_OK);
    EXPECT_EQ(value, 4);
    EXPECT_STREQ(store.GetStringAllowSpaces(DL_Clip, &status), " ");
}

TEST(XMLDataPugi, repeatedElementsReadLastAndOverwriteFirst) {
    XMLDataPugi store("<Gain>1</Gain><Gain>2</Gain>", nullptr);
    int value = 0;
    // Of two elements with one name the later one is read, here the 2.
    EXPECT_EQ(store.GetINT32(DL_Gain, &value, false, 0, 0, 0), SYS_OK);
    EXPECT_EQ(value, 2);
    // Without leave to overwrite, an existing element makes the add fail with a code of its own.
    EXPECT_EQ(store.AddINT32(DL_Gain, 9, false), SYS_ALREADY_PRESENT);
    // Overwriting changes the first Gain, whereas a read takes the last, so with repeated elements
    // a value just written is not the one read back.
    EXPECT_EQ(store.AddINT32(DL_Gain, 9, true), SYS_OK);
    EXPECT_EQ(WholeText(store), "<Gain>9</Gain>\n<Gain>2</Gain>\n");
}

// One add call and the text it must leave in Gain. The null pointer stands for no element at all,
// which differs from an element with empty text.
struct AddCase {
    const char* name;
    std::function<int(DataStorage&)> add;
    const char* stored; // nullptr: nothing was added
};

TEST(XMLDataPugi, addFormatsValuesAndTrimsStrings) {
    // Width and precision count for floats only when both are non-zero: 1.5 with 6 and 2 gives
    // "1.50" padded to six characters, while a 0 in either place gives six decimals and no
    // padding. The smallest int is spelled as a subtraction because 2147483648 does not fit an int
    // literal.
    const std::vector<AddCase> cases = {
        {"float with width and precision", [](DataStorage& s) { return s.AddFloat(DL_Gain, 1.5f, 6, 2, true); },
         "  1.50"},
        {"float with precision 0 uses %f", [](DataStorage& s) { return s.AddFloat(DL_Gain, 1.5f, 6, 0, true); },
         "1.500000"},
        {"float with width 0 uses %f", [](DataStorage& s) { return s.AddFloat(DL_Gain, -2.25f, 0, 3, true); },
         "-2.250000"},
        {"double", [](DataStorage& s) { return s.AddDouble(DL_Gain, 0.1, true); }, "0.100000"},
        {"int8", [](DataStorage& s) { return s.AddINT8(DL_Gain, -5, true); }, "-5"},
        {"uint8", [](DataStorage& s) { return s.AddUINT8(DL_Gain, 255, true); }, "255"},
        {"int16", [](DataStorage& s) { return s.AddINT16(DL_Gain, -32768, true); }, "-32768"},
        {"uint16", [](DataStorage& s) { return s.AddUINT16(DL_Gain, 65535, true); }, "65535"},
        {"uint32", [](DataStorage& s) { return s.AddUINT32(DL_Gain, 4294967295u, true); }, "4294967295"},
        {"int32", [](DataStorage& s) { return s.AddINT32(DL_Gain, -2147483647 - 1, true); }, "-2147483648"},
        {"string of spaces adds nothing", [](DataStorage& s) { return s.AddString(DL_Gain, "   ", true); }, nullptr},
        {"string loses leading spaces only", [](DataStorage& s) { return s.AddString(DL_Gain, "  A B ", true); },
         "A B "},
        {"spaces allowed: empty adds nothing", [](DataStorage& s) { return s.AddStringAllowSpaces(DL_Gain, "", true); },
         nullptr},
        {"spaces allowed: all spaces kept", [](DataStorage& s) { return s.AddStringAllowSpaces(DL_Gain, "   ", true); },
         "   "},
        {"spaces allowed: leading spaces dropped",
         [](DataStorage& s) { return s.AddStringAllowSpaces(DL_Gain, "  x ", true); }, "x "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        XMLDataPugi store(nullptr, nullptr);
        // Adds that store nothing also return SYS_OK, so the code alone does not tell a caller
        // whether an element now exists.
        EXPECT_EQ(c.add(store), SYS_OK);
        if (!c.stored) {
            EXPECT_FALSE(store.Exist(DL_Gain));
            continue;
        }
        // This read is used because it also returns values made of spaces. Such a value keeps its
        // three spaces here, since the text never went through the parser.
        const char* text = store.GetStringAllowSpaces(DL_Gain, nullptr);
        ASSERT_NE(text, nullptr);
        EXPECT_STREQ(text, c.stored);
    }
}

// One cursor move: "before" brings the store into position, "act" is the call under test, and the
// other members give its result code, the cursor's place afterwards and a message fragment.
struct CursorCase {
    const char* name;
    std::function<void(XMLDataPugi&)> before;
    std::function<int(XMLDataPugi&)> act;
    int expected;
    std::string where;   // start tag of the current section afterwards, "" for the document
    std::string message; // a fragment the messages must hold, or ""
};

// Built for the awkward cases: FME 1 lies one level deeper than FME 2, Reset has no number, Key 0
// holds another Key 0, and Mode has a negative number.
const char* const kCursorDocument = "<Frame Num=\"0\"><MECard Num=\"0\"><FME Num=\"1\"><Gain>5</Gain></FME></MECard>"
                                    "<Reset /><FME Num=\"2\"/><Key Num=\"0\"><Key Num=\"0\"/></Key>"
                                    "<Mode Num=\"-1\"/></Frame>";

TEST(XMLDataPugi, sectionCursorMovesAndReports) {
    // Leaves the cursor on the document node, where a new store starts.
    auto none = [](XMLDataPugi&) {};
    auto inFrame = [](XMLDataPugi& s) { s.SelectSection(DL_Frame, 0); };
    const std::vector<CursorCase> cases = {
        {"select a child", none, [](XMLDataPugi& s) { return s.SelectSection(DL_Frame, 0); }, SYS_OK,
         "<Frame Num=\"0\">", ""},
        {"select the current section", inFrame, [](XMLDataPugi& s) { return s.SelectSection(DL_Frame, 0); },
         SYS_SECTION_CURRENT, "<Frame Num=\"0\">", ""},
        {"select does not descend into a twin",
         [](XMLDataPugi& s) {
             // The outer Key 0 is now current and contains a Key 0 of its own. Selecting it once
             // more must report the current section, so that test comes before the search among
             // the children.
             s.SelectSection(DL_Frame, 0);
             s.SelectSection(DL_Key, 0);
         },
         [](XMLDataPugi& s) { return s.SelectSection(DL_Key, 0); }, SYS_SECTION_CURRENT, "<Key Num=\"0\">", ""},
        {"select a missing number", none, [](XMLDataPugi& s) { return s.SelectSection(DL_Frame, 1); }, SYS_NOT_FOUND,
         "", ""},
        {"select looks at direct children only", inFrame, [](XMLDataPugi& s) { return s.SelectSection(DL_FME, 1); },
         SYS_NOT_FOUND, "<Frame Num=\"0\">", ""},
        {"an unnumbered element is no section", inFrame, [](XMLDataPugi& s) { return s.SelectSection(DL_Reset, 0); },
         SYS_NOT_FOUND, "<Frame Num=\"0\">", ""},
        {"create-and-select enters an existing section", none,
         [](XMLDataPugi& s) { return s.CreateAndSelectSection(DL_Frame, 0, true); }, SYS_OK, "<Frame Num=\"0\">", ""},
        {"create-and-select refuses an existing section", none,
         [](XMLDataPugi& s) { return s.CreateAndSelectSection(DL_Frame, 0, false); }, SYS_ALREADY_PRESENT, "", ""},
        {"create-and-select of the current section", inFrame,
         [](XMLDataPugi& s) { return s.CreateAndSelectSection(DL_Frame, 0, true); }, SYS_SECTION_CURRENT_CREATE,
         "<Frame Num=\"0\">", ""},
        {"create-and-select adds a missing section", inFrame,
         [](XMLDataPugi& s) { return s.CreateAndSelectSection(DL_FME, 7, false); }, SYS_OK, "<FME Num=\"7\" />", ""},
        {"unselect at the top", none, [](XMLDataPugi& s) { return s.UnSelectSection(DL_Frame, 0); }, SYS_RANGE, "", ""},
        {"unselect with another name", inFrame, [](XMLDataPugi& s) { return s.UnSelectSection(DL_MECard, 0); },
         SYS_UNSELECT_MISMATCH, "<Frame Num=\"0\">", "UnSelectSection MECard mismatch SelectSection Frame.\n\r"},
        {"unselect with another number", inFrame, [](XMLDataPugi& s) { return s.UnSelectSection(DL_Frame, 1); },
         SYS_UNSELECT_MISMATCH, "<Frame Num=\"0\">", "UnSelectSection Frame mismatch SelectSection Frame.\n\r"},
        {"unselect by name",
         [](XMLDataPugi& s) {
             // Leaving a section is also possible by element name in place of the label.
             s.SelectSection(DL_Frame, 0);
             s.SelectSection(DL_MECard, 0);
         },
         [](XMLDataPugi& s) { return s.UnSelectSection("MECard", 0); }, SYS_OK, "<Frame Num=\"0\">", ""},
        {"the parent is current again after an unselect",
         [](XMLDataPugi& s) {
             // Frame must be known as the current section again after the way up. If the store
             // still remembered MECard, the select would look for a Frame inside Frame and miss.
             s.SelectSection(DL_Frame, 0);
             s.SelectSection(DL_MECard, 0);
             s.UnSelectSection(DL_MECard, 0);
         },
         [](XMLDataPugi& s) { return s.SelectSection(DL_Frame, 0); }, SYS_SECTION_CURRENT, "<Frame Num=\"0\">", ""},
        {"the parent is current again after a delete",
         [](XMLDataPugi& s) {
             // Deleting moves the cursor to the parent, and the store has to take over the
             // parent's label and number just as after an unselect.
             s.SelectSection(DL_Frame, 0);
             s.SelectSection(DL_FME, 2);
             s.DeleteCurrentSection();
         },
         [](XMLDataPugi& s) { return s.SelectSection(DL_Frame, 0); }, SYS_SECTION_CURRENT, "<Frame Num=\"0\">", ""},
        {"a section made by name is left by its label",
         [](XMLDataPugi& s) {
             // The section is made from a name, yet it must be recognised by label when it is
             // left.
             s.SelectSection(DL_Frame, 0);
             s.CreateNewSection("FME", 9, true);
         },
         [](XMLDataPugi& s) { return s.UnSelectSection(DL_FME, 9); }, SYS_OK, "<Frame Num=\"0\">", ""},
        {"labels sharing a name are one section, negative numbers included",
         [](XMLDataPugi& s) {
             s.SelectSection(DL_Frame, 0);
             // Cast to unsigned, -1 is 4294967295 and must still match the text "-1" in the
             // attribute.
             s.SelectSection(DL_Mode_144, static_cast<unsigned>(-1));
         },
         [](XMLDataPugi& s) {
             // Labels 144 and 241 are both named Mode, so the second one must find the section
             // already current. The 1 is returned to fail the comparison with SYS_OK when it does
             // not.
             const int current = s.SelectSection(DL_Mode_241, static_cast<unsigned>(-1));
             return current == SYS_SECTION_CURRENT ? s.UnSelectSection(DL_Mode_241, static_cast<unsigned>(-1)) : 1;
         },
         SYS_OK, "<Frame Num=\"0\">", ""},
        {"delete at the top", none, [](XMLDataPugi& s) { return s.DeleteCurrentSection(); }, SYS_RANGE, "",
         "DeleteCurrentSection already on top\n\r"},
        {"delete a section",
         [](XMLDataPugi& s) {
             s.SelectSection(DL_Frame, 0);
             s.SelectSection(DL_FME, 2);
         },
         [](XMLDataPugi& s) {
             // The delete and the following select are judged together: a section that could still
             // be found would turn the result into 1.
             const int result = s.DeleteCurrentSection();
             return s.SelectSection(DL_FME, 2) == SYS_NOT_FOUND ? result : 1;
         },
         SYS_OK, "<Frame Num=\"0\">", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tag_eSysErrors status = SYS_FAILURE;
        XMLDataPugi store(kCursorDocument, &status);
        ASSERT_EQ(status, SYS_OK);
        // Positioning happens before the capture starts, so the message check sees only what the
        // tested call posted.
        c.before(store);
        MessageCapture capture;
        EXPECT_EQ(c.act(store), c.expected);
        if (!c.message.empty()) {
            EXPECT_TRUE(capture.Contains(c.message)) << capture.All();
        }
        // This comes last because the helper itself tries an unselect and posts a mismatch.
        EXPECT_EQ(Where(store), c.where);
    }
}

// Look-ups go through an index of each section's children: every change to the document must show in the look-ups
// that follow it in the same section, even when the section was looked at before the change.
TEST(XMLDataPugi, lookUpsAfterAChangeSeeTheChangedSection) {
    // The -1 is not reported; a miss gives the word "none", so that results before and after a
    // change can be joined into one string.
    const auto gain = [](XMLDataPugi& s) {
        int value = -1;
        return s.GetINT32(DL_Gain, &value, false, 0, 0, 0) == SYS_OK ? std::to_string(value) : "none";
    };
    // Most runs look something up first, so that an index of the section exists, then change the
    // document and look again. The string holds the answers in order.
    const struct {
        const char* name;
        std::function<std::string(XMLDataPugi&)> run;
        std::string shows;
    } cases[] = {
        {"a field added after a miss",
         [&](XMLDataPugi& s) {
             // FME 2 is empty, so the first read misses and the index records no Gain. The second
             // read must find the 7 all the same.
             s.SelectSection(DL_FME, 2);
             const std::string before = gain(s);
             s.AddINT32(DL_Gain, 7, false);
             return before + " " + gain(s);
         },
         "none 7"},
        {"a section created after a miss",
         [](XMLDataPugi& s) {
             // The failed select leaves the cursor in Frame. The section made next is entered at
             // once, so it has to be left before it can be selected from Frame.
             const int before = s.SelectSection(DL_FME, 3);
             s.CreateNewSection("FME", 3, true);
             s.UnSelectSection(DL_FME, 3);
             return std::to_string(before) + " " + std::to_string(s.SelectSection(DL_FME, 3));
         },
         std::to_string(SYS_NOT_FOUND) + " " + std::to_string(SYS_OK)},
        {"an outer and inner pair added after a miss",
         [](XMLDataPugi& s) {
             const bool before = s.Exist(DL_Opacity);
             // Creates Opacity with an empty Gain inside it and leaves the cursor in Frame, which
             // is why Opacity is visible as a child right after.
             s.AddSectionAndValue("Opacity", "Gain");
             return std::to_string(before) + " " + std::to_string(s.Exist(DL_Opacity));
         },
         "0 1"},
        {"a section deleted and made again with the same number",
         [&](XMLDataPugi& s) {
             s.SelectSection(DL_MECard, 0);
             s.SelectSection(DL_FME, 1);
             const std::string before = gain(s);
             // The cursor goes back to MECard. The new FME 1 has the same label and number as the
             // deleted one, so an index kept under that pair would wrongly bring back the 5.
             s.DeleteCurrentSection();
             const int missing = s.SelectSection(DL_FME, 1);
             s.CreateNewSection("FME", 1, true);
             return before + " " + std::to_string(missing) + " " + gain(s) + " " + std::to_string(s.Exist(DL_Gain));
         },
         "5 " + std::to_string(SYS_NOT_FOUND) + " none 0"},
        {"a section deleted before its siblings are looked at again",
         [](XMLDataPugi& s) {
             const int before = s.SelectSection(DL_FME, 2);
             // The index of Frame was built by the select before this delete. FME must then be
             // gone, as the other FME lies inside MECard, while Key and Reset are still found.
             s.DeleteCurrentSection();
             const int key = s.SelectSection(DL_Key, 0);
             s.UnSelectSection(DL_Key, 0);
             return std::to_string(before) + " " + std::to_string(key) + " " + std::to_string(s.Exist(DL_FME)) +
                    " " + std::to_string(s.Exist(DL_Reset));
         },
         std::to_string(SYS_OK) + " " + std::to_string(SYS_OK) + " 0 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        XMLDataPugi store(kCursorDocument, nullptr);
        MessageCapture quiet;
        ASSERT_EQ(store.SelectSection(DL_Frame, 0), SYS_OK);
        EXPECT_EQ(c.run(store), c.shows);
    }
}

// A section's index tells which label numbers may be present (modulo 64) and starts each read where the last one
// ended: whatever the order of the reads, and whichever labels share a number modulo 64 (Gain 189, VFreq 253,
// FreezeMode 125), every read must find what a walk over the children finds, and no more.
TEST(XMLDataPugi, readsFindTheirElementWhateverTheOrderAndNumber) {
    // Gain, VFreq and FreezeMode all leave 61 when divided by 64: 189 - 128, 253 - 192 and 125 -
    // 64. A set bit for 61 therefore does not prove that Gain is there, and the children still
    // have to be compared. In the expected string "-" marks a miss.
    const struct {
        const char* name;
        const char* document;
        std::vector<eDataLabel> reads;
        std::string values;
    } cases[] = {
        {"in document order, then backwards and again", "<Gain>1</Gain><Clip>2</Clip><Opacity>3</Opacity>",
         {DL_Gain, DL_Clip, DL_Opacity, DL_Opacity, DL_Clip, DL_Gain, DL_Gain, DL_Opacity},
         "1 2 3 3 2 1 1 3"},
        {"a label sharing the number of a present one is absent", "<Gain>1</Gain><Clip>2</Clip>",
         {DL_VFreq, DL_Gain, DL_FreezeMode, DL_Clip}, "- 1 - 2"},
        {"two labels sharing a number are both present", "<VFreq>9</VFreq><Gain>1</Gain>",
         {DL_Gain, DL_VFreq, DL_FreezeMode, DL_Gain}, "1 9 - 1"},
        {"a label beside a repeated one of the same number", "<Gain>1</Gain><VFreq>9</VFreq><Gain>2</Gain>",
         {DL_VFreq, DL_Gain, DL_FreezeMode}, "9 2 -"},
        {"a shared name read under each of its labels", "<Type>4</Type><Gain>1</Gain>",
         {DL_Type_193, DL_Gain, DL_Type_18, DL_Type_47}, "4 1 4 4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        XMLDataPugi store(c.document, nullptr);
        std::string values;
        // All reads of a case run on the same store, since the place where one read ends is what
        // may disturb the next.
        for (eDataLabel label : c.reads) {
            tag_eSysErrors status = SYS_OK;
            const char* text = store.GetString(label, &status);
            values += std::string(values.empty() ? "" : " ") + (text ? text : "-");
            EXPECT_EQ(status, text ? SYS_OK : SYS_NOT_FOUND);
            // The existence check must agree with the read after each step.
            EXPECT_EQ(store.Exist(label), text != nullptr);
        }
        EXPECT_EQ(values, c.values);
    }
}

// A section's index is kept on the way back up and found again on the next visit; a change anywhere drops it.
// A section is found by exactly its label and number: numbers 64 apart, neighbouring labels and a negative number
// must neither hide a section that is there nor find one that is not.
TEST(XMLDataPugi, sectionsAreFoundByTheirOwnNumberOnly) {
    // 0 and 64 share a remainder modulo 64, as do 1 and 65, and 5 and 69. Some pairs lie within
    // one label and others across Key and Src, so a remainder alone must not decide a match.
    const std::vector<unsigned> keys{0, 3, 64, 65, 200};
    const std::vector<unsigned> sources{1, 5, 69};
    std::string text = "<Frame Num=\"0\">";
    for (unsigned n : keys)
        text += "<Key Num=\"" + std::to_string(n) + "\" />";
    for (unsigned n : sources)
        text += "<Src Num=\"" + std::to_string(n) + "\" />";
    text += "<Src Num=\"-1\" /></Frame>";
    XMLDataPugi store(text.c_str(), nullptr);
    ASSERT_EQ(store.SelectSection(DL_Frame, 0), SYS_OK);
    const auto has = [](const std::vector<unsigned>& numbers, unsigned n) {
        return std::find(numbers.begin(), numbers.end(), n) != numbers.end();
    };
    // The range covers the listed numbers and many that collide with them but are absent, such as
    // 128, which leaves 0 like Key 0 and Key 64.
    for (unsigned n = 0; n < 300; ++n) {
        SCOPED_TRACE(n);
        for (const auto& [label, numbers] : {std::pair{DL_Key, keys}, std::pair{DL_Src, sources}}) {
            const int selected = store.SelectSection(label, n);
            EXPECT_EQ(selected, has(numbers, n) ? SYS_OK : SYS_NOT_FOUND);
            // A hit moves the cursor into the section, so it has to go back to Frame before the
            // next number is tried.
            if (selected == SYS_OK) {
                EXPECT_EQ(store.UnSelectSection(label, n), SYS_OK);
            }
        }
    }
    // Src -1 lies outside the loop's range and is found through its unsigned form.
    ASSERT_EQ(store.SelectSection(DL_Src, static_cast<unsigned>(-1)), SYS_OK);
    EXPECT_EQ(store.UnSelectSection(DL_Src, static_cast<unsigned>(-1)), SYS_OK);
}

// A reader passes over the fields the filter rules out, so it must never rule out a label some child carries,
// whatever the section, after a change, or for a label that shares its element name with another.
TEST(XMLDataPugi, childLabelsRuleOutOnlyWhatNoChildCarries) {
    XMLDataPugi store("<Frame Num=\"0\"><Gain>1</Gain><Key Num=\"2\"><Clip>4</Clip></Key><Name>x</Name></Frame>",
                      nullptr);
    // Compares the filter with real look-ups for the whole label table. It may say "perhaps" for
    // an absent label, but a "no" for a present one would make a reader lose a field.
    const auto checkFilter = [&store](const char* where) {
        SCOPED_TRACE(where);
        const LabelFilter filter = store.ChildLabels();
        int ruledOut = 0;
        for (int label = 0; label < DATA_LABEL_COUNT; ++label) {
            const auto l = static_cast<eDataLabel>(label);
            if (store.Exist(l)) {
                EXPECT_TRUE(filter.MayHave(l)) << DataLabelName(label);
            }
            ruledOut += filter.MayHave(l) ? 0 : 1;
        }
        // A filter that always answered yes would pass the check above, so more than 286 of the
        // 572 labels must be ruled out.
        EXPECT_GT(ruledOut, DATA_LABEL_COUNT / 2) << "the filter tells little";
        // Numbers outside the table, -1 and 572 here, cannot be judged and must come out as
        // possible.
        EXPECT_TRUE(filter.MayHave(static_cast<eDataLabel>(-1)));
        EXPECT_TRUE(filter.MayHave(static_cast<eDataLabel>(DATA_LABEL_COUNT)));
    };
    ASSERT_EQ(store.SelectSection(DL_Frame, 0), SYS_OK);
    checkFilter("frame");
    // Clip is a child of Key and not of Frame, so the filter speaks for direct children only.
    EXPECT_FALSE(store.ChildLabels().MayHave(DL_Clip));
    ASSERT_EQ(store.SelectSection(DL_Key, 2), SYS_OK);
    checkFilter("key");
    EXPECT_TRUE(store.ChildLabels().MayHave(DL_Clip));
    ASSERT_EQ(store.UnSelectSection(DL_Key, 2), SYS_OK);
    // The cursor is in Frame, so this gives Frame a Clip of its own, and the filter that ruled
    // Clip out a moment ago has to change.
    ASSERT_EQ(store.AddINT32(DL_Clip, 3, true), SYS_OK);
    checkFilter("frame after a change");
    EXPECT_TRUE(store.ChildLabels().MayHave(DL_Clip));
}

TEST(XMLDataPugi, sectionsVisitedAgainReadAsBefore) {
    XMLDataPugi store("<Frame Num=\"0\"><FME Num=\"1\"><Gain>5</Gain></FME><FME Num=\"2\"><Gain>6</Gain></FME>"
                      "<Gain>7</Gain></Frame>",
                      nullptr);
    // Enters a section, reads its Gain and returns to Frame, so that calls can follow one another
    // in any order. A missed read would show as -1.
    const auto gainIn = [&store](unsigned fme) {
        int value = -1;
        EXPECT_EQ(store.SelectSection(DL_FME, fme), SYS_OK);
        store.GetINT32(DL_Gain, &value, false, 0, 0, 0);
        EXPECT_EQ(store.UnSelectSection(DL_FME, fme), SYS_OK);
        return value;
    };
    ASSERT_EQ(store.SelectSection(DL_Frame, 0), SYS_OK);
    EXPECT_EQ(gainIn(1), 5);
    EXPECT_EQ(gainIn(2), 6);
    // The second visit to section 1 comes after one to section 2 and must not get the 6 read
    // there.
    EXPECT_EQ(gainIn(1), 5);
    ASSERT_EQ(store.SelectSection(DL_FME, 2), SYS_OK);
    // The change is made inside section 2. Afterwards that section must show the 8, and section 1
    // must still give its 5.
    ASSERT_EQ(store.AddINT32(DL_Gain, 8, true), SYS_OK);
    ASSERT_EQ(store.UnSelectSection(DL_FME, 2), SYS_OK);
    EXPECT_EQ(gainIn(2), 8);
    EXPECT_EQ(gainIn(1), 5);
    int frameGain = -1;
    // Frame's own Gain stands behind two sections that contain one each; the read must not go down
    // into them.
    EXPECT_EQ(store.GetINT32(DL_Gain, &frameGain, false, 0, 0, 0), SYS_OK);
    EXPECT_EQ(frameGain, 7);
}

// Plain numbers are read without the library; every other text must still read as the library reads it.
TEST(XMLDataPugi, decimalTextsReadAsTheLibraryReadsThem) {
    // The larger values need a 64-bit long. Texts beyond its range stop at the nearest limit, as
    // strtol does, and text without leading digits gives 0.
    const struct {
        const char* text;
        long value;
    } cases[] = {
        {"0", 0},
        {"-0", 0},
        {"007", 7},
        {"-2147483648", -2147483648L},
        {"123456789012345678", 123456789012345678L},
        {"-1234567890123456789", -1234567890123456789L},
        {"99999999999999999999", std::numeric_limits<long>::max()},
        {"-99999999999999999999", std::numeric_limits<long>::min()},
        {"12abc", 12},
        {" 5", 5},
        {"+5", 5},
        {"-", 0},
        {"x1", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        XMLDataPugi store((std::string("<Gain>") + c.text + "</Gain>").c_str(), nullptr);
        long value = 1;
        ASSERT_EQ(store.GetLong(DL_Gain, &value), SYS_OK);
        EXPECT_EQ(value, c.value);
        // Without a range check the int read keeps the low 32 bits of the long, so the largest
        // long gives -1 and the smallest gives 0.
        int narrow = 1;
        ASSERT_EQ(store.GetINT32(DL_Gain, &narrow, false, 0, 0, 0), SYS_OK);
        EXPECT_EQ(narrow, static_cast<int>(c.value));
    }
}

// Plain real numbers are read without strtod; every text must still read as strtod reads it, to the last bit.
TEST(XMLDataPugi, realTextsReadAsTheLibraryReadsThem) {
    // The list includes what a short cut for plain decimals could get wrong: more digits than a
    // double holds, overflow to infinity, underflow to zero, the smallest denormal, hexadecimal,
    // signs without digits and trailing characters.
    const char* const texts[] = {"59.940060", "74.176003", "-0.5", "0", "-0", "1.777778", "1e3", "2.5E-2",
                                 "0.1", "123456789012345678901234567890", "1e400", "-1e400", "1e-400", "4.9e-324",
                                 " 7.5", "+7.5", "7.5 ", "7.5x", "0x1p3", "inf", "-nan", ".5", "-.5", "5.", "-", ""};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        XMLDataPugi store((std::string("<Gain>") + text + "</Gain>").c_str(), nullptr);
        const double expected = std::strtod(text, nullptr);
        double value = 1;
        // The empty text is the one entry that may miss, because its element has no value. Even
        // "-" must be found and read as 0.
        if (store.GetDouble(DL_Gain, &value, false, 0, 0, 0) != SYS_OK) {
            EXPECT_STREQ(text, "");
            continue;
        }
        // NaN does not equal itself, so only its kind is compared. For the rest the bytes must
        // match, which also tells -0 from 0, a difference that == would hide.
        if (std::isnan(expected))
            EXPECT_TRUE(std::isnan(value));
        else
            EXPECT_EQ(std::memcmp(&value, &expected, sizeof value), 0) << value << " against " << expected;
    }
}

TEST(XMLDataPugi, aLoadedFileReplacesWhatTheLookUpsSaw) {
    QTemporaryDir directory;
    const std::string path = directory.filePath("loaded.xml").toStdString();
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the file is loaded.
    std::ofstream(path) << "<Frame Num=\"0\"><Gain>8</Gain></Frame>";
    XMLDataPugi store("<Frame Num=\"0\"><Gain>3</Gain></Frame>", nullptr);
    int value = 0;
    ASSERT_EQ(store.SelectSection(DL_Frame, 0), SYS_OK);
    // Reading first lets the store build its look-ups for the old document; without this step the
    // test would not notice stale ones.
    ASSERT_EQ(store.GetINT32(DL_Gain, &value, false, 0, 0, 0), SYS_OK);
    EXPECT_EQ(value, 3);
    ASSERT_EQ(store.LoadFile(path.c_str()), SYS_OK);
    // The cursor stood in Frame before the load. SYS_OK, and not the code for an already current
    // section, shows that loading put it back on the document node.
    ASSERT_EQ(store.SelectSection(DL_Frame, 0), SYS_OK);
    ASSERT_EQ(store.GetINT32(DL_Gain, &value, false, 0, 0, 0), SYS_OK);
    EXPECT_EQ(value, 8);
}

TEST(XMLDataPugi, unnumberedSectionIsAFlagThatKeepsTheCursor) {
    XMLDataPugi store(nullptr, nullptr);
    EXPECT_TRUE(store.IsCurrentSectionEmpty());
    ASSERT_EQ(store.CreateNewSection("Frame", 5, true), SYS_OK);
    // With false as last argument the element gets no Num and is not entered, so the number 0
    // passed here does not appear in the output and Frame stays current.
    EXPECT_EQ(store.CreateNewSection("Cut", 0, false), SYS_OK);
    EXPECT_TRUE(store.Exist(DL_Cut));
    EXPECT_EQ(store.UnSelectSection(DL_Frame, 5), SYS_OK);
    EXPECT_EQ(store.SelectSection(DL_Frame, 5), SYS_OK);
    // Cut exists, but without a Num attribute it cannot be selected, not even as number 0.
    EXPECT_EQ(store.SelectSection(DL_Cut, 0), SYS_NOT_FOUND);
    EXPECT_FALSE(store.IsCurrentSectionEmpty());
    EXPECT_EQ(WholeText(store), "<Frame Num=\"5\">\n<Cut />\n</Frame>\n");
}

// Builds one small document through the store's own calls for the printing tests, with an empty
// flag, a value, a nested empty section and an outer and inner pair.
class PrintedForm : public ::testing::Test {
protected:
    void SetUp() override {
        store.CreateAndSelectSection(DL_Frame, 0, true);
        store.CreateNewSection("Reset", 0, false);
        store.CreateAndSelectSection(DL_MECard, 0, true);
        store.AddINT32(DL_Gain, 5, true);
        store.CreateAndSelectSection(DL_Key, 1, true);
        // Sections left open would take in the elements that follow, so Key and MECard are closed
        // before Save is added. Frame stays open, and the tests start with the cursor inside it.
        store.UnSelectSection(DL_Key, 1);
        store.UnSelectSection(DL_MECard, 0);
        store.AddSectionAndValue("Save", "Now");
    }
    XMLDataPugi store{nullptr, nullptr};
};

TEST_F(PrintedForm, indentsTwoSpacesPerLevelOnRequest) {
    // An element without content prints as a single tag, and one with just a value stays on one
    // line. Line breaks are the same without indentation; only the leading spaces go.
    EXPECT_EQ(WholeText(store, true), "<Frame Num=\"0\">\n"
                                      "  <Reset />\n"
                                      "  <MECard Num=\"0\">\n"
                                      "    <Gain>5</Gain>\n"
                                      "    <Key Num=\"1\" />\n"
                                      "  </MECard>\n"
                                      "  <Save>\n"
                                      "    <Now />\n"
                                      "  </Save>\n"
                                      "</Frame>\n");
    EXPECT_EQ(WholeText(store, false), "<Frame Num=\"0\">\n<Reset />\n<MECard Num=\"0\">\n<Gain>5</Gain>\n"
                                       "<Key Num=\"1\" />\n</MECard>\n<Save>\n<Now />\n</Save>\n</Frame>\n");
}

TEST_F(PrintedForm, printsTheCurrentSectionFromItsOwnLevel) {
    ASSERT_EQ(store.SelectSection(DL_MECard, 0), SYS_OK);
    // MECard lies one level down in the document, yet its tag starts at the margin and Gain gets
    // two spaces: the depth counts from the printed section.
    EXPECT_EQ(CurrentText(store, true), "<MECard Num=\"0\">\n  <Gain>5</Gain>\n  <Key Num=\"1\" />\n</MECard>\n");
}

TEST_F(PrintedForm, printIndentsWithTabsToStandardOutput) {
    // Print writes to standard output and returns no text here, so the output is caught by the
    // test library.
    testing::internal::CaptureStdout();
    store.Print();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "<Frame Num=\"0\">\n\t<Reset />\n\t<MECard Num=\"0\">\n"
                                                      "\t\t<Gain>5</Gain>\n\t\t<Key Num=\"1\" />\n\t</MECard>\n"
                                                      "\t<Save>\n\t\t<Now />\n\t</Save>\n</Frame>\n");
}

TEST(XMLDataPugi, escapesTextAndAttributes) {
    XMLDataPugi store(nullptr, nullptr);
    // Multi-byte UTF-8 sequences are printed as their code point: the two bytes c3 a9 become 233
    // and the three bytes e2 82 ac become 8364. The lone ff is no valid sequence and is printed as
    // its byte value 255.
    store.AddString(DL_Title,
                    "a&b<c>d\"e'f\tg\nh\ri\x01j\x7f"
                    "k\xc3\xa9l\xe2\x82\xacm\xf0\x9f\x98\x80n\xff",
                    true);
    // In element text the quotes, tab, newline and carriage return stay as they are, while the
    // other control characters become numeric references.
    EXPECT_EQ(WholeText(store), "<Title>a&amp;b&lt;c&gt;d\"e'f\tg\nh\ri&#1;j&#127;k&#233;l&#8364;m&#128512;n&#255;"
                                "</Title>\n");

    // Attributes follow other rules than text: quotes and apostrophes become entities, and newline
    // and carriage return become numeric references, while the tab is written as it is.
    XMLDataPugi parsed("<T Num=\"1\" A=\"q&quot;a&apos;&lt;&amp;&#9;t&#10;n&#13;r&#1;&#233;\" />", nullptr);
    EXPECT_EQ(WholeText(parsed), "<T Num=\"1\" A=\"q&quot;a&apos;&lt;&amp;\tt&#10;n&#13;r&#1;&#233;\" />\n");
}

// Parsed text keeps its place and meaning whether it stands first in its element or after other children.
TEST(XMLDataPugi, parsedTextReadsPrintsAndCountsWhereverItStands) {
    struct Case {
        const char* text;
        const char* printed;
        const char* value;
    };
    // An element whose single child is text prints on one line; as soon as there is a second
    // child, each goes on its own indented line. The value read is the first piece of text, "a" in
    // a<B>1</B>z. CDATA counts as text and is printed escaped.
    const Case cases[] = {
        {"<Title>v</Title>", "<Title>v</Title>\n", "v"},
        {"<Title>a<B>1</B>z</Title>", "<Title>\n  a\n  <B>1</B>\n  z\n</Title>\n", "a"},
        {"<Title><B />z</Title>", "<Title>\n  <B />\n  z\n</Title>\n", "z"},
        {"<Title><![CDATA[x<y]]></Title>", "<Title>x&lt;y</Title>\n", "x<y"},
        {"<Title>t<![CDATA[c]]></Title>", "<Title>\n  t\n  c\n</Title>\n", "t"},
        {"<Title>&lt;&amp;</Title>", "<Title>&lt;&amp;</Title>\n", "<&"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        XMLDataPugi store(c.text, nullptr);
        EXPECT_EQ(WholeText(store, true), c.printed);
        tag_eSysErrors status = SYS_FAILURE;
        const char* value = store.GetString(DL_Title, &status);
        ASSERT_NE(value, nullptr);
        EXPECT_STREQ(value, c.value);
    }

    XMLDataPugi section("<Frame Num=\"0\">x</Frame>", nullptr);
    ASSERT_EQ(section.SelectSection(DL_Frame, 0), SYS_OK);
    // Text alone makes a section non-empty, even with no elements in it.
    EXPECT_FALSE(section.IsCurrentSectionEmpty());

    XMLDataPugi overwritten("<Frame Num=\"0\"><Gain>5</Gain></Frame>", nullptr);
    ASSERT_EQ(overwritten.SelectSection(DL_Frame, 0), SYS_OK);
    // The text being replaced came from the parser. The new value must take its place and not
    // stand beside it, which the single 7 in the printed text confirms.
    ASSERT_EQ(overwritten.AddINT32(DL_Gain, 7, true), SYS_OK);
    int gain = 0;
    ASSERT_EQ(overwritten.GetINT32(DL_Gain, &gain, false, 0, 0, 0), SYS_OK);
    EXPECT_EQ(gain, 7);
    EXPECT_EQ(WholeText(overwritten), "<Frame Num=\"0\">\n<Gain>7</Gain>\n</Frame>\n");
}

TEST(XMLDataPugi, malformedTextGivesParseErrorAndAUsableStore) {
    // The message is posted by the constructor, so the capture must exist before the store.
    MessageCapture capture;
    tag_eSysErrors status = SYS_OK;
    // The end tag of Frame arrives while Gain is still open, which is a mismatch and not merely a
    // short text.
    XMLDataPugi store("<Frame Num=\"0\"><Gain>1</Frame>", &status);
    EXPECT_EQ(status, SYS_XML_PARSE);
    EXPECT_TRUE(capture.Contains("ERROR: XMLDataPugi(char*): Creating new XMLDataPugi class.\r\n")) << capture.All();
    // Nothing of the part read before the fault is kept, so later adds start from an empty
    // document.
    EXPECT_EQ(WholeText(store), "");
    EXPECT_EQ(store.CreateAndSelectSection(DL_Frame, 0, true), SYS_OK);
    EXPECT_EQ(store.AddINT32(DL_Gain, 3, true), SYS_OK);
    EXPECT_EQ(WholeText(store), "<Frame Num=\"0\">\n<Gain>3</Gain>\n</Frame>\n");
}

// Gives each test a temporary directory, which is removed together with the fixture, so the files
// leave nothing behind.
class StoreFiles : public ::testing::Test {
protected:
    std::string PathOf(const char* name) const { return dir.filePath(name).toStdString(); }
    QTemporaryDir dir;
};

TEST_F(StoreFiles, savedFileIsDeclarationAndUnindentedLines) {
    ASSERT_TRUE(dir.isValid());
    XMLDataPugi store(nullptr, nullptr);
    store.CreateAndSelectSection(DL_Frame, 0, true);
    store.AddUINT16(DL_HPos_147, 12, true);
    store.UnSelectSection(DL_Frame, 0);
    const std::string path = PathOf("SysVar.txt");
    ASSERT_EQ(store.SaveFile(path.c_str()), SYS_OK);
    // The file has an XML declaration in front that the printed text does not have; the lines
    // after it are the unindented form.
    EXPECT_EQ(ReadFile(path), "<?xml version=\"1.0\"?>\n<Frame Num=\"0\">\n<HPos>12</HPos>\n</Frame>\n");

    XMLDataPugi loaded(nullptr, nullptr);
    ASSERT_EQ(loaded.LoadFile(path.c_str()), SYS_OK);
    ASSERT_EQ(loaded.SelectSection(DL_Frame, 0), SYS_OK);
    unsigned short hpos = 0;
    // Saved under label 147 and read under 264: the file holds just the name HPos, which both
    // labels share.
    EXPECT_EQ(loaded.GetUINT16(DL_HPos_264, &hpos, true, 0, 100, 0), SYS_OK);
    EXPECT_EQ(hpos, 12);

    tag_eSysErrors status = SYS_FAILURE;
    // A std::string is taken as the path of a file, while a char pointer is taken as XML text.
    // Adding c_str() here would parse the path itself as a document.
    XMLDataPugi fromFile(path, &status);
    EXPECT_EQ(status, SYS_OK);
    EXPECT_EQ(WholeText(fromFile), WholeText(store));
}

TEST_F(StoreFiles, fileErrorsAreReported) {
    ASSERT_TRUE(dir.isValid());
    XMLDataPugi store("<Frame Num=\"0\"><Gain>1</Gain></Frame>", nullptr);
    // Saving does not create the missing directories; it fails.
    EXPECT_EQ(store.SaveFile(PathOf("missing/dir/file.txt").c_str()), SYS_FAILURE);
    EXPECT_EQ(store.LoadFile(PathOf("absent.txt").c_str()), SYS_FAILURE);

    const std::string broken = PathOf("broken.txt");
    std::ofstream(broken) << "<Frame Num=\"0\"><Gain>";
    // LoadFile answers SYS_FAILURE for an absent file and for a broken one alike, whereas the
    // constructor below reports the broken one as SYS_XML_PARSE.
    EXPECT_EQ(store.LoadFile(broken.c_str()), SYS_FAILURE);
    // A failed load keeps the document it had.
    EXPECT_EQ(WholeText(store), "<Frame Num=\"0\">\n<Gain>1</Gain>\n</Frame>\n");

    MessageCapture capture;
    tag_eSysErrors status = SYS_OK;
    XMLDataPugi fromBroken(broken, &status);
    EXPECT_EQ(status, SYS_XML_PARSE);
    EXPECT_TRUE(capture.Contains("XMLDataPugi(char*): Creating new XMLDataPugi class.")) << capture.All();
    XMLDataPugi fromMissing(PathOf("absent.txt"), &status);
    EXPECT_EQ(status, SYS_XML_PARSE);
}

} // namespace

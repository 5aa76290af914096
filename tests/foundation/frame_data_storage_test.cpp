/*
 * Checks how a frame message is written to an XML store and read back: the command and query
 * header, dotted IP addresses, enumerations kept as numbers, removal of empty sections and
 * malformed input. Message wraps header elements in a Frame section, which a test has to select
 * before it reads them, and WholeFrameText gives a store's text for comparison. The table tests
 * build a new store for each row, and those that read values preset their outputs, so a row shows
 * both the status and what a failed read leaves behind.
 */
#include "foundation/FrameDataStorage.h"
#include "support/MessageCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string WholeFrameText(const DataStorage& store) {
    std::string text;
    store.GetXMLString(text, true, false);
    return text;
}

// A frame message whose root section holds the given header elements.
std::string Message(const std::string& header) {
    // The header is pasted in unescaped, so it must be well-formed XML by itself; an empty one
    // gives a Frame section without children.
    return "<Frame Num=\"0\">" + header + "</Frame>";
}

TEST(FrameXMLData, headerSurvivesWriteAndRead) {
    // Starts as a failure so that SYS_OK can only come from the constructor, which accepts a null
    // text and begins with an empty store.
    tag_eSysErrors status = SYS_FAILURE;
    FrameXMLData writer(nullptr, &status);
    ASSERT_EQ(status, SYS_OK);
    ASSERT_EQ(writer.CreateAndSelectSection(DL_Frame, 0, true), SYS_OK);
    EXPECT_EQ(writer.SetXMLType(XML_TYPE_QUERY), SYS_OK);
    EXPECT_EQ(writer.SetQueryType(XML_QUERY_SETTINGS, true), SYS_OK);
    // The header overwrites what is there rather than adding a second copy.
    EXPECT_EQ(writer.SetXMLType(XML_TYPE_QUERY), SYS_OK);
    ASSERT_EQ(writer.UnSelectSection(DL_Frame, 0), SYS_OK);
    EXPECT_EQ(WholeFrameText(writer), "<Frame Num=\"0\">\n<CmdType>3</CmdType>\n<Query>2</Query>\n"
                                 "<Recursive>1</Recursive>\n</Frame>\n");

    // The argument type picks the constructor: text goes in as a char pointer, while a std::string
    // is taken by the overload that the last test hands a path. The temporary string dies at the
    // end of this declaration, so the later reads rest on what the store took from it here.
    FrameXMLData reader(WholeFrameText(writer).c_str(), &status);
    ASSERT_EQ(status, SYS_OK);
    ASSERT_EQ(reader.SelectSection(DL_Frame, 0), SYS_OK);
    // All three start at values other than the expected ones, so a getter that returned SYS_OK
    // without writing would be caught below.
    eXMLDataType type = XML_TYPE_UNTYPED;
    eXMLQueryType query = XML_QUERY_AS_ASKED;
    bool recursive = false;
    EXPECT_EQ(reader.GetXMLType(&type), SYS_OK);
    EXPECT_EQ(reader.GetQueryType(&query, &recursive), SYS_OK);
    EXPECT_EQ(type, XML_TYPE_QUERY);
    EXPECT_EQ(query, XML_QUERY_SETTINGS);
    EXPECT_TRUE(recursive);
}

struct XMLTypeCase {
    const char* header;
    int result;
    eXMLDataType type; // starts as XML_TYPE_SETTINGS
};

// Accepted values run from 0 to 6. A number outside them leaves the caller's variable as it was,
// while a missing element sets it to XML_TYPE_UNTYPED. The row with 259 guards the order of
// checking and narrowing: 259 is 256 + 3, so cut to one byte first it would pass as 3, the number
// of XML_TYPE_QUERY.
TEST(FrameXMLData, commandTypeIsRangeChecked) {
    const std::vector<XMLTypeCase> cases = {
        {"<CmdType>6</CmdType>", SYS_OK, XML_TYPE_RECALLED_SETTINGS},
        {"<CmdType>0</CmdType>", SYS_OK, XML_TYPE_UNTYPED},
        {"<CmdType>7</CmdType>", SYS_RANGE, XML_TYPE_SETTINGS},
        {"<CmdType>-1</CmdType>", SYS_RANGE, XML_TYPE_SETTINGS},
        {"<CmdType>259</CmdType>", SYS_RANGE, XML_TYPE_SETTINGS},
        {"", SYS_NOT_FOUND, XML_TYPE_UNTYPED},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header);
        FrameXMLData store(Message(c.header).c_str(), nullptr);
        ASSERT_EQ(store.SelectSection(DL_Frame, 0), SYS_OK);
        eXMLDataType type = XML_TYPE_SETTINGS;
        EXPECT_EQ(store.GetXMLType(&type), c.result);
        EXPECT_EQ(type, c.type);
    }
}

struct QueryTypeCase {
    const char* header;
    int result;
    eXMLQueryType query; // starts as XML_QUERY_STATUS
    bool recursive;      // starts as true
};

// GetQueryType fills its two outputs together or not at all. With Query 2 and Recursive 2 the
// first element is valid, yet the query still reads XML_QUERY_STATUS afterwards because the second
// was refused. A missing element leaves both alone too, unlike GetXMLType, which writes a value in
// that case.
TEST(FrameXMLData, queryHeaderIsRangeChecked) {
    const std::vector<QueryTypeCase> cases = {
        {"<Query>2</Query><Recursive>0</Recursive>", SYS_OK, XML_QUERY_SETTINGS, false},
        {"<Query>3</Query><Recursive>1</Recursive>", SYS_OK, XML_QUERY_ALL, true},
        {"<Query>4</Query><Recursive>0</Recursive>", SYS_RANGE, XML_QUERY_STATUS, true},
        {"<Query>2</Query><Recursive>2</Recursive>", SYS_RANGE, XML_QUERY_STATUS, true},
        {"<Query>2</Query>", SYS_NOT_FOUND, XML_QUERY_STATUS, true},
        {"<Recursive>0</Recursive>", SYS_NOT_FOUND, XML_QUERY_STATUS, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header);
        FrameXMLData store(Message(c.header).c_str(), nullptr);
        ASSERT_EQ(store.SelectSection(DL_Frame, 0), SYS_OK);
        eXMLQueryType query = XML_QUERY_STATUS;
        bool recursive = true;
        EXPECT_EQ(store.GetQueryType(&query, &recursive), c.result);
        EXPECT_EQ(query, c.query);
        EXPECT_EQ(recursive, c.recursive);
    }
}

struct ReadQueryCase {
    eXMLQueryType requested;
    const char* header;
    eXMLQueryType query;
    eXMLQueryType childQuery;
};

// XML_QUERY_AS_ASKED as the request hands the choice to the header; another request wins over the
// header and also applies to the children. When the header decides, Recursive 1 passes its query
// on to the children and Recursive 0 gives them XML_QUERY_AS_ASKED. A header that is incomplete or
// out of range, such as Query 9, yields XML_QUERY_AS_ASKED for both.
TEST(FrameXMLData, readQueryTypeFollowsTheHeaderUnlessAsked) {
    const std::vector<ReadQueryCase> cases = {
        {XML_QUERY_AS_ASKED, "<Query>2</Query><Recursive>0</Recursive>", XML_QUERY_SETTINGS, XML_QUERY_AS_ASKED},
        {XML_QUERY_AS_ASKED, "<Query>2</Query><Recursive>1</Recursive>", XML_QUERY_SETTINGS, XML_QUERY_SETTINGS},
        {XML_QUERY_AS_ASKED, "<Query>2</Query>", XML_QUERY_AS_ASKED, XML_QUERY_AS_ASKED},
        {XML_QUERY_AS_ASKED, "<Query>9</Query><Recursive>1</Recursive>", XML_QUERY_AS_ASKED, XML_QUERY_AS_ASKED},
        {XML_QUERY_ALL, "<Query>1</Query><Recursive>0</Recursive>", XML_QUERY_ALL, XML_QUERY_ALL},
        {XML_QUERY_STATUS, "", XML_QUERY_STATUS, XML_QUERY_STATUS},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.requested) + " " + c.header);
        FrameXMLData store(Message(c.header).c_str(), nullptr);
        ASSERT_EQ(store.SelectSection(DL_Frame, 0), SYS_OK);
        eXMLQueryType query = XML_QUERY_STATUS;
        eXMLQueryType childQuery = XML_QUERY_STATUS;
        ReadQueryType(store, c.requested, &query, &childQuery);
        EXPECT_EQ(query, c.query);
        EXPECT_EQ(childQuery, c.childQuery);
    }
}

// The highest byte comes first in the text: 0xC0, 0xA8, 0x01, 0x01 become 192, 168, 1, 1. Writing
// through DL_IP_122 and reading through DL_IP_450 shows that both labels reach the same element.
TEST(FrameXMLData, ipAddressIsDottedText) {
    FrameXMLData store(nullptr, nullptr);
    ASSERT_EQ(store.SetIPAddr(DL_IP_122, 0xC0A80101u), SYS_OK);
    EXPECT_STREQ(store.GetString(DL_IP_450, nullptr), "192.168.1.1");
    unsigned int address = 0;
    EXPECT_EQ(store.GetIPAddr(DL_IP_122, &address), SYS_OK);
    EXPECT_EQ(address, 0xC0A80101u);
}

// A null text stands for a message without the IP element. That case leaves the address untouched,
// whereas an element that is present but malformed sets it to 0.
struct IPCase {
    const char* text;
    int result;
    unsigned int address; // starts as 0xDEADBEEF
};

TEST(FrameXMLData, ipAddressReadNeedsFourNumbersEachAByte) {
    // A component beyond 255 would carry into its neighbour; it is refused like a malformed address.
    const std::vector<IPCase> cases = {
        {"10.0.0.1", SYS_OK, 0x0A000001u}, {"1.2.3.256", SYS_NOT_FOUND, 0}, {"192.168.0.300", SYS_NOT_FOUND, 0},
        {"1.2.3.-1", SYS_NOT_FOUND, 0},    {"255.255.255.255", SYS_OK, 0xFFFFFFFFu}, {"1.2.3", SYS_NOT_FOUND, 0},
        {"a.b.c.d", SYS_NOT_FOUND, 0},     {"1..2.3", SYS_NOT_FOUND, 0},       {nullptr, SYS_NOT_FOUND, 0xDEADBEEFu},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(missing)");
        // The row without an address still needs a document that parses, so it holds a different
        // element; its result then comes from the lookup and not from a parse error.
        const std::string text = c.text ? std::string("<IP>") + c.text + "</IP>" : "<Mask>1.2.3.4</Mask>";
        FrameXMLData store(text.c_str(), nullptr);
        unsigned int address = 0xDEADBEEFu;
        EXPECT_EQ(store.GetIPAddr(DL_IP_122, &address), c.result);
        EXPECT_EQ(address, c.address);
    }
}

// Several labels share one element here, as DL_Mode_144 and DL_Mode_241 do, so four writes leave
// three elements. Mode keeps its first position in the text but carries the value written last.
TEST(FrameXMLData, enumerationsTravelAsSigned32BitNumbers) {
    FrameXMLData store(nullptr, nullptr);
    EXPECT_EQ(store.SetMode(DL_Mode_144, MODE_ON), SYS_OK);
    EXPECT_EQ(store.SetSlotModuleType(DL_SlotModuleType, MODULE_SYSTEM), SYS_OK);
    EXPECT_EQ(store.SetKeyType(DL_Type_193, KEY_CHROMA), SYS_OK);
    EXPECT_EQ(store.SetMode(DL_Mode_241, MODE_OFF), SYS_OK); // same element: overwritten
    EXPECT_EQ(WholeFrameText(store), "<Mode>0</Mode>\n<SlotModuleType>32</SlotModuleType>\n<Type>2</Type>\n");

    Mode mode = MODE_ON;
    EXPECT_EQ(store.GetMode(DL_Mode_144, &mode, true, MODE_OFF, MODE_ON, MODE_ON), SYS_OK);
    EXPECT_EQ(mode, MODE_OFF);

    // Created before the read so that the message it logs is captured. The stored 2 (KEY_CHROMA)
    // lies above the allowed maximum of 1: the getter replaces it with 1 and reports that in the
    // message alone, since the status stays SYS_OK.
    MessageCapture capture;
    KeyType key = KEY_LUMA;
    EXPECT_EQ(store.GetKeyType(DL_Type_18, &key, true, KEY_LUMA, KEY_LINEAR, KEY_LINEAR), SYS_OK);
    EXPECT_EQ(key, KEY_LINEAR);
    EXPECT_TRUE(capture.Contains("Error! GetINT32. Tag Type Value 2 out of range 2. Set to 1. Min 0, Max 1"))
        << capture.All();

    // No ActiveConn element was written, so the read reports SYS_NOT_FOUND and the preset
    // connector survives.
    tag_eConnectorType connector = CONNECTOR_DVI;
    EXPECT_EQ(store.GetActiveConnector(DL_ActiveConn, &connector, false, 0, 0, 0), SYS_NOT_FOUND);
    EXPECT_EQ(connector, CONNECTOR_DVI);
}

struct DeleteEmptyCase {
    const char* name;
    bool enterSection; // start inside the named section rather than its parent
    bool sectionHasContent;
    bool sectionRemains;
};

// DeleteEmptySection returns SYS_OK whether it removed the section or kept it for its content, so
// the outcome has to be looked up with Exist. SYS_NOT_FOUND means that there was no such section.
TEST(FrameXMLData, deleteEmptySectionDropsOnlyEmptySections) {
    const std::vector<DeleteEmptyCase> cases = {
        {"empty child", false, false, false},
        {"child with content", false, true, true},
        {"empty current section", true, false, false},
        {"current section with content", true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FrameXMLData store(nullptr, nullptr);
        store.CreateAndSelectSection(DL_Frame, 0, true);
        store.CreateAndSelectSection(DL_Key, 1, true);
        if (c.sectionHasContent)
            store.AddINT32(DL_Gain, 1, true);
        // Creation left the cursor inside the Key section. Stepping out gives the case where the
        // section is deleted from its parent.
        if (!c.enterSection)
            store.UnSelectSection(DL_Key, 1);
        EXPECT_EQ(store.DeleteEmptySection(DL_Key, 1), SYS_OK);
        // Either way the cursor ends on the Frame section.
        EXPECT_EQ(store.UnSelectSection(DL_Frame, 0), SYS_OK);
        // Exist looks from the cursor, and the line above has just left Frame, so it is selected
        // again before the lookup.
        ASSERT_EQ(store.SelectSection(DL_Frame, 0), SYS_OK);
        EXPECT_EQ(store.Exist(DL_Key), c.sectionRemains);
    }
    FrameXMLData store(nullptr, nullptr);
    EXPECT_EQ(store.DeleteEmptySection(DL_Key, 1), SYS_NOT_FOUND);
}

TEST(FrameXMLData, malformedTextGivesParseError) {
    MessageCapture capture;
    tag_eSysErrors status = SYS_OK;
    // The text breaks off inside the closing Frame tag although CmdType is complete. Nothing of it
    // can be selected afterwards, not even the Frame section that was opened properly.
    FrameXMLData store("<Frame Num=\"0\"><CmdType>1</Frame", &status);
    EXPECT_EQ(status, SYS_XML_PARSE);
    EXPECT_TRUE(capture.Contains("XMLDataPugi(char*): Creating new XMLDataPugi class.")) << capture.All();
    EXPECT_EQ(store.SelectSection(DL_Frame, 0), SYS_NOT_FOUND);
    FrameXMLData missing(std::string("/nonexistent/zrv/none.txt"), &status);
    EXPECT_EQ(status, SYS_XML_PARSE);
}

} // namespace

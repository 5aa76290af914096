/*
 * Checks which frame command each output-format and video-reference property turns into. Each
 * table row sets one property and compares the documents sent with those built by calling
 * FrameComm directly, so no expected XML is spelled out here. The other tests check which values
 * also reach the local settings model and that no command leaves without a link.
 */
#include "frame/PropertyTestRig.h"
#include "model/VideoFormat.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class OutputFormatProperties : public PropertyRig {};

TEST_F(OutputFormatProperties, eachPropertySendsItsOneDocument) {
    struct Case {
        const char* device;
        const char* property;
        QVariant value;
        std::function<void(FrameComm&)> expected; // empty: nothing is sent
    };
    const Case cases[] = {
        {"1", "OS_Format", 12, [](FrameComm& c) { c.SetFrameOutputFormat(eFrameFormat{12}); }},
        {"x", "OS_Format", QString("6"), [](FrameComm& c) { c.SetFrameOutputFormat(eFrameFormat{6}); }},
        {"0", "OS_Format", QString("1920x1080i @50"),
         [](FrameComm& c) {
             // The expected document needs a parsed format. A failed assertion leaves only this
             // lambda: the command is then not built, but the comparison in the loop still runs.
             tag_eSysErrors status = SYS_OK;
             VideoFormatSettings format("1920x1080i @50", &status);
             ASSERT_EQ(status, SYS_OK);
             c.SetFrameOutputFormat(format);
         }},
        {"0", "OS_Format", QString("1920x1080i @51"), {}},
        {"", "RT_VRef", 2, [](FrameComm& c) { c.SetVidRefINT32(XML_TYPE_SETTINGS, DL_Mode_144, 2); }},
        {"", "RT_OutRefHOffset", -3, [](FrameComm& c) { c.SetVidRefINT32(XML_TYPE_SETTINGS, DL_RefHOffset, -3); }},
        {"", "RT_OutRefVOffset", 4, [](FrameComm& c) { c.SetVidRefINT32(XML_TYPE_SETTINGS, DL_RefVOffset, 4); }},
        {"", "OS_SDIHOffset", 5, [](FrameComm& c) { c.SetVidRefINT32(XML_TYPE_SETTINGS, DL_HOffset_142, 5); }},
        {"", "OS_SDIVOffset", 6, [](FrameComm& c) { c.SetVidRefINT32(XML_TYPE_SETTINGS, DL_VOffset_143, 6); }},
        {"", "OS_VidReferenceType", 1, [](FrameComm& c) { c.SetVidRefINT32(XML_TYPE_SETTINGS, DL_RefType, 1); }},
        {"", "OS_VLock", 1, [](FrameComm& c) { c.SetVidRefINT32(XML_TYPE_SETTINGS, DL_VLockMode, 1); }},
        {"", "OS_Other", 1, {}},
        {"", "RT_VRefs", 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.property) + " " + c.device);
        const auto got = Set(c.device, c.property, c.value);
        // An empty std::function tests false, so the @51 rate, OS_Other and RT_VRefs rows expect
        // an empty list.
        EXPECT_EQ(got, c.expected ? Built(c.expected) : std::vector<std::string>{});
        // Equal lists could both be empty; the count proves that a row with an expected call
        // produced exactly one document.
        EXPECT_EQ(got.size(), c.expected ? 1U : 0U);
    }
}

TEST_F(OutputFormatProperties, referenceValuesReachTheLocalModelAndTheFormatDoesNot) {
    frame->SetValue("", "OS_SDIHOffset", 17);
    EXPECT_EQ(GetFrameSettings()->GetSystemCardSettings().GetVidRefSettings().GetOutHPhase(), 17);
    // The frame reports the format it takes; the command alone changes nothing here.
    const eVidFNumber before = GetFrameSettings()->GetVideoFormatSettings().FormatGetVidFNumber();
    frame->SetValue("0", "OS_Format", QString("1280x720p @50"));
    EXPECT_EQ(GetFrameSettings()->GetVideoFormatSettings().FormatGetVidFNumber(), before);
}

TEST_F(OutputFormatProperties, withoutALinkNothingIsSent) {
    // Default-constructed services carry no link, so properties that each sent a document in the
    // table now send none.
    frame->SetServices(FrameServices{});
    frame->SetValue("1", "OS_Format", 12);
    frame->SetValue("0", "OS_Format", QString("1920x1080i @50"));
    frame->SetValue("", "RT_VRef", 2);
    EXPECT_TRUE(CommandDocs().empty());
}

} // namespace

/*
 * Checks the XML that the frame's settings and status write for each query type, the slot and card
 * numbers they accept, and how change flags, copies and files carry the settings. The tests on
 * these records build a fresh object, change it through its setters and compare the text that
 * SettingsWritten returns, so the expected strings also pin element order, line breaks and default
 * values. Which elements appear depends on the query type, the recursive flag and the set flags of
 * the fields. The last test covers the conversion of a version text into a comparable number.
 */
#include "frame/FrameSettings.h"
#include "frame/FrameStatus.h"
#include "support/XmlFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// How many times a fragment occurs in a text.
int Count(const std::string& text, const std::string& fragment) {
    int n = 0;
    // The search resumes one character after the last hit, so overlapping hits count as well: "aa"
    // is found twice in "aaa".
    for (std::size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1))
        ++n;
    return n;
}

// A new store for each call keeps the text to what this one record wrote, so two results can be
// compared directly.
std::string SettingsWritten(XMLIF& record, eXMLQueryType query, bool recursive) {
    auto store = EmptyStore();
    record.ToXML(*store, query, recursive);
    return Text(*store);
}

TEST(FrameStatus, FreshStatusReportsFrameStateAndEverySlot) {
    auto status = std::make_unique<FrameStatus>();
    const std::string text = SettingsWritten(*status, XML_QUERY_STATUS, false);

    EXPECT_NE(text.find("<FrameState>0</FrameState>"), std::string::npos) << text;
    EXPECT_EQ(Count(text, "<Slot Num="), 14) << text;
    // The fragment spans the line breaks to tie state and module type to their slot: slot 14
    // starts with 2 and 32, slot 3 with 0 and 31.
    EXPECT_NE(text.find("<Slot Num=\"14\">\n<SlotState>2</SlotState>\n<SlotModuleType>32</SlotModuleType>"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("<Slot Num=\"3\">\n<SlotState>0</SlotState>\n<SlotModuleType>31</SlotModuleType>"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("SWVrsn"), std::string::npos) << text;
    // Not recursive: no card writes.
    EXPECT_EQ(text.find("Card"), std::string::npos) << text;
    // Status has nothing to say to a settings query, so even a recursive one leaves only the empty
    // frame element.
    EXPECT_EQ(SettingsWritten(*status, XML_QUERY_SETTINGS, true), "<Frame Num=\"0\" />\n");
}

TEST(FrameStatus, SlotsOutsideOneToFourteenAreRefusedAndReadAsEmpty) {
    auto status = std::make_unique<FrameStatus>();
    const std::string before = SettingsWritten(*status, XML_QUERY_STATUS, false);
    for (int slot : {-1, 0, 15, 255}) {
        EXPECT_EQ(status->SetSlotState(static_cast<SlotNumber>(slot), SlotState{2}), SYS_RANGE) << slot;
        EXPECT_EQ(status->SetSlotModuleType(static_cast<SlotNumber>(slot), MODULE_DVE), SYS_RANGE) << slot;
        EXPECT_EQ(status->GetSlotModuleType(static_cast<SlotNumber>(slot)), MODULE_NONE) << slot;
        EXPECT_EQ(status->GetSlotState(static_cast<SlotNumber>(slot)), SlotState{0}) << slot;
    }
    // Comparing the whole text catches a refused write that landed in some other slot.
    EXPECT_EQ(SettingsWritten(*status, XML_QUERY_STATUS, false), before);

    EXPECT_EQ(status->SetSlotModuleType(SlotNumber{9}, MODULE_DVE), SYS_OK);
    EXPECT_EQ(status->GetSlotModuleType(SlotNumber{9}), MODULE_DVE);
    EXPECT_EQ(status->GetSlotModuleType(SlotNumber{10}), MODULE_NONE);
}

TEST(FrameSettings, ChangeSetKeepsItsVersionStampButNothingElse) {
    auto settings = std::make_unique<FrameSettings>();
    EXPECT_TRUE(settings->AnythingSet());
    // Fresh settings count as fully set; UnSetAll turns them into an empty change set, to which
    // later setters add.
    settings->UnSetAll();
    EXPECT_FALSE(settings->AnythingSet());
    // The stamp is written although AnythingSet has just answered false, so a written document
    // alone doesn't mean there is a change.
    EXPECT_EQ(SettingsWritten(*settings, XML_QUERY_SETTINGS, true),
              "<Frame Num=\"0\">\n<StgVrsn>07.50.03</StgVrsn>\n</Frame>\n");

    // A card's change counts, and only it is written.
    settings->GetWidescreenSettings(2)->SetName("Wall");
    EXPECT_TRUE(settings->AnythingSet());
    const std::string text = SettingsWritten(*settings, XML_QUERY_SETTINGS, true);
    EXPECT_NE(text.find("<Widescreen Num=\"2\">\n<Name>Wall</Name>\n</Widescreen>"), std::string::npos) << text;
    // One "Num=" belongs to the frame element and one to the changed widescreen; a third would
    // mean that an untouched card was written.
    EXPECT_EQ(Count(text, "Num="), 2) << text;

    settings->UnSetAll();
    settings->SetMELockMode(MODE_ON);
    EXPECT_TRUE(settings->AnythingSet());
    // SetAll flags the fields that no setter touched too, which is why DVELnks appears with its
    // default 0.
    settings->SetAll();
    EXPECT_NE(SettingsWritten(*settings, XML_QUERY_SETTINGS, true).find("<DVELnks>0</DVELnks>"), std::string::npos);
}

TEST(FrameSettings, WritesItsFieldsOnlyForSettingsQueries) {
    auto settings = std::make_unique<FrameSettings>();
    settings->SetDVELinks(6);
    settings->SetMEOrderType(eMEOrderType{1});
    // Only DVELinks and MEOrder were set here; the other values are defaults, written because
    // fresh settings start with their flags set.
    EXPECT_EQ(SettingsWritten(*settings, XML_QUERY_SETTINGS, false),
              "<Frame Num=\"0\">\n<StgVrsn>07.50.03</StgVrsn>\n<DVELnks>6</DVELnks>\n"
              "<BlackOnInvalidVideo>1</BlackOnInvalidVideo>\n<MEOrder>1</MEOrder>\n<MELock>0</MELock>\n</Frame>\n");
    // A status query leaves the section empty and does not descend.
    EXPECT_EQ(SettingsWritten(*settings, XML_QUERY_STATUS, true), "<Frame Num=\"0\" />\n");
    EXPECT_EQ(SettingsWritten(*settings, XML_QUERY_AS_ASKED, true), "<Frame Num=\"0\" />\n");

    const std::string all = SettingsWritten(*settings, XML_QUERY_ALL, true);
    // A numbered entry names the last card of its kind, one below the number for which the
    // accessor test gets null, so a loop that stops a card early fails here.
    for (const char* section : {"<SystemCard ", "<MECard ", "<MVCard ", "<UICard Num=\"4\"", "<UOCard Num=\"2\"",
                                "<NICard Num=\"3\"", "<DVECard Num=\"1\"", "<NACard Num=\"2\"", "<VideoFormat Num",
                                "<Bkts ", "<Widescreen Num=\"2\"", "<StillMgr "})
        EXPECT_NE(all.find(section), std::string::npos) << section;
    EXPECT_NE(all.find("<Name>1920x1080i @59.94</Name>"), std::string::npos);
}

TEST(FrameSettings, CopyCarriesValuesAndFlagsAndStaysApart) {
    auto original = std::make_unique<FrameSettings>();
    // With the flags cleared first, only the two changes below are written, so equal texts prove
    // that the copy took over the flags and not just the values.
    original->UnSetAll();
    original->SetBlackingMode(MODE_OFF);
    original->GetUICardSettings(3)->GetUIChannelSettings(1)->SetActiveConnector(CONNECTOR_HD15);

    auto copy = std::make_unique<FrameSettings>(*original);
    EXPECT_EQ(SettingsWritten(*copy, XML_QUERY_SETTINGS, true), SettingsWritten(*original, XML_QUERY_SETTINGS, true));

    copy->SetMELockMode(MODE_ON);
    copy->GetUICardSettings(3)->GetUIChannelSettings(1)->SetActiveConnector(CONNECTOR_DVI);
    // If the copy shared its card objects with the original, this would read CONNECTOR_DVI.
    EXPECT_EQ(original->GetUICardSettings(3)->GetUIChannelSettings(1)->GetActiveConnector(), CONNECTOR_HD15);
    EXPECT_EQ(SettingsWritten(*original, XML_QUERY_SETTINGS, false).find("MELock"), std::string::npos);

    // The target starts with its flags set, so assignment must also clear those that are unset in
    // the source; otherwise extra elements would be written.
    auto assigned = std::make_unique<FrameSettings>();
    *assigned = *copy;
    EXPECT_EQ(SettingsWritten(*assigned, XML_QUERY_SETTINGS, true), SettingsWritten(*copy, XML_QUERY_SETTINGS, true));
}

// Numbers reach these accessors from messages and console lines; one past the last instance must not reach memory.
TEST(FrameSettings, NumberedAccessorsAnswerNullPastTheirCards) {
    auto settings = std::make_unique<FrameSettings>();
    auto status = std::make_unique<FrameStatus>();
    // The same two objects are reached through their interfaces, whose accessors need the same
    // bounds as the concrete ones.
    FrameSetIF& set = *settings;
    FrameXMLIF& xml = *status;
    FrameGetStatusIF& getStatus = *status;

    EXPECT_NE(set.GetNICardSetIF(3), nullptr);
    EXPECT_EQ(set.GetNICardSetIF(4), nullptr);
    EXPECT_NE(set.GetUICardSetIF(4), nullptr);
    EXPECT_EQ(set.GetUICardSetIF(5), nullptr);
    EXPECT_EQ(set.GetUOCardSetIF(3), nullptr);
    EXPECT_EQ(set.GetDVECardSetIF(2), nullptr);
    EXPECT_EQ(set.GetNACardSetIF(3), nullptr);
    EXPECT_EQ(set.GetWidescreenSetIF(3), nullptr);
    EXPECT_EQ(set.GetNACardSetIF(255), nullptr);
    EXPECT_NE(xml.GetDVECardXMLIF(1), nullptr);
    EXPECT_EQ(xml.GetDVECardXMLIF(2), nullptr);
    EXPECT_EQ(getStatus.GetUOCardGetStatusIF(3), nullptr);
    EXPECT_EQ(settings->GetUOCardSettings(3), nullptr);
}

TEST(FrameSettings, FileHoldsTheWholeSettings) {
    // mkdtemp writes the final name over the six X characters, so this has to be a writable array.
    char pattern[] = "/tmp/frame_settings_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::filesystem::path dir(pattern);
    const std::string path = (dir / "Frame.txt").string();

    auto settings = std::make_unique<FrameSettings>();
    settings->SetDVELinks(9);
    EXPECT_EQ(settings->ToXMLFile(path.c_str()), SYS_OK);
    // Starting from a failure code means that the check below passes only if the constructor
    // reports success itself.
    tag_eSysErrors loaded = SYS_FAILURE;
    FrameXMLData file(path, &loaded);
    ASSERT_EQ(loaded, SYS_OK);
    EXPECT_EQ(Text(file), SettingsWritten(*settings, XML_QUERY_ALL, true));

    // The directory doesn't exist and isn't created on the way: a failed write answers with a
    // negative code.
    EXPECT_LT(settings->ToXMLFile((dir / "missing" / "Frame.txt").string().c_str()), 0);
    std::filesystem::remove_all(dir);
}

TEST(ConvertVersionStringToNumber, ThreeNumbersOrNothing) {
    struct Case {
        const char* text;
        int result;
        unsigned int number;
    };
    // The number is first * 10000 + second * 100 + third, so "07.50.03" gives 70000 + 5000 + 3 =
    // 75003. In "1.256.3" the 256 counts as 0, as it would in a single byte, which leaves 10003.
    // Text after the third number is ignored, but text before the first one fails.
    const std::vector<Case> cases = {
        {"07.50.03", SYS_OK, 75003}, {"4.2.3", SYS_OK, 40203},   {"4.2.2", SYS_OK, 40202},
        {"0.0.0", SYS_OK, 0},        {"1.256.3", SYS_OK, 10003}, {"4.2.3 ", SYS_OK, 40203},
        {"4.2", SYS_FAILURE, 12345}, {"", SYS_FAILURE, 12345},   {"a.b.c", SYS_FAILURE, 12345},
        {"4.2.3.1", SYS_OK, 40203},  {"4.2.3x", SYS_OK, 40203},  {"x4.2.3", SYS_FAILURE, 12345},
    };
    for (const Case& c : cases) {
        // Reset for each row, so that a failing text can be seen to leave the caller's number
        // untouched.
        unsigned int number = 12345;
        EXPECT_EQ(ConvertVersionStringToNumber(c.text, &number), c.result) << c.text;
        EXPECT_EQ(number, c.number) << c.text;
    }
}

} // namespace

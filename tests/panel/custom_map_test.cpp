/*
 * Exercises CustomMap, which gives each button on 13 buses a type and a value, through its calls
 * and through the CustomMap.txt it keeps in the data directory. A test constructs a map, which
 * reads the file or writes a default one, then edits it and compares records, saved XML, logged
 * messages or the changes a RecordingGui has collected. Round trips need the order edit, save,
 * construct a second map, with the first map kept alive as the expected state. Bus 0 has 8 buttons
 * and the other buses 20, and many of the limits tested follow from that.
 */
#include "foundation/DataDirFixture.h"
#include "foundation/XMLDataPugi.h"
#include "panel/CustomMap.h"
#include "support/MessageCapture.h"
#include "support/RecordingGui.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

// Beside the record, where the comparisons of gtest find them.
bool operator==(const CustomMapButtonData& a, const CustomMapButtonData& b) {
    return a.number == b.number && a.type == b.type && a.value == b.value;
}

// gtest picks this up by argument-dependent lookup when a comparison fails, also for records
// inside a vector, so a failure shows numbers instead of raw bytes.
void PrintTo(const CustomMapButtonData& b, std::ostream* os) {
    *os << "{" << b.number << " type " << b.type << " value " << b.value << "}";
}

namespace {

class CustomMaps : public DataDirTest {
protected:
    // The constructor reads whatever file is present at that moment, so a test that wants
    // particular contents must write them before calling this.
    std::unique_ptr<CustomMap> Fresh(int* status = nullptr) {
        // Starts as a failure, so a constructor that never sets its status cannot pass for a good
        // one.
        int result = SYS_FAILURE;
        auto maps = std::make_unique<CustomMap>(&result);
        if (status != nullptr)
            *status = result;
        return maps;
    }

    // Returns a copy, so a later edit of the map does not alter a list already taken. The check is
    // an EXPECT because gtest's ASSERT macros only work in functions returning void.
    static std::vector<CustomMapButtonData> Buttons(CustomMap& maps, int bus) {
        CustomMapBusData data;
        CustomMapNameTables tables;
        EXPECT_EQ(maps.getBusRecord(bus, &data, &tables), SYS_OK);
        return data.buttons;
    }

    std::string MapFile() const { return DataFile("CustomMap.txt"); }
};

TEST_F(CustomMaps, aFreshSystemWritesTheDefaultsAtOnce) {
    int status = SYS_FAILURE;
    auto maps = Fresh(&status);
    EXPECT_EQ(status, SYS_OK);
    ASSERT_TRUE(Exists(MapFile()));

    // The file is parsed again on its own here, so the checks see what was written and not what
    // the map holds in memory.
    tag_eSysErrors parsed = SYS_FAILURE;
    // The string from ReadFile() is a temporary that ends with this statement, so its pointer is
    // good only while the constructor runs.
    XMLDataPugi file(ReadFile(MapFile()).c_str(), &parsed);
    ASSERT_EQ(parsed, SYS_OK);
    ASSERT_EQ(file.SelectSection(DL_CustomMap, 0), SYS_OK);
    // The reader keeps a current section: each successful select moves into a child and must be
    // undone before the next sibling is selected.
    for (unsigned type = 0; type <= 2; ++type) {
        ASSERT_EQ(file.SelectSection(DL_CustomMapType, type), SYS_OK) << type;
        EXPECT_TRUE(file.IsCurrentSectionEmpty()) << "no short name is stored yet: " << type;
        file.UnSelectSection(DL_CustomMapType, type);
    }
    const char* const names[] = {"Custom",   "ME/1 KEY", "ME/2 KEY", "Custom 1", "Custom 2", "Custom 3", "Custom 4",
                                 "Custom 5", "Custom 6", "Custom 7", "Custom 8", "Custom 9", "Custom10"};
    // Bus 0's assigned defaults: button, type, value.
    const int bus0[][3] = {{0, 0, 1}, {1, 0, 2}, {3, 1, 0}, {4, 1, 1}, {6, 0, 3}, {7, 0, 0}};
    for (unsigned bus = 0; bus < 13; ++bus) {
        ASSERT_EQ(file.SelectSection(DL_CustomMapBus, bus), SYS_OK) << bus;
        tag_eSysErrors read = SYS_OK;
        const char* name = file.GetString(DL_CustomListName, &read);
        EXPECT_STREQ(name, names[bus]);
        // All 20 numbers are tried even on bus 0, which has 8 buttons, so a section stored past
        // its end would also be noticed. Buttons 2 and 5 have no default and must have no section
        // either.
        for (unsigned button = 0; button < 20; ++button) {
            const bool present = file.SelectSection(DL_CustomMapButton, button) == SYS_OK;
            bool expected = false;
            for (const auto& row : bus0)
                if (bus == 0 && static_cast<unsigned>(row[0]) == button) {
                    expected = true;
                    // 99 lies outside the expected values. With a start of 0, a read that failed
                    // would look right for button 7, whose type and value are both 0.
                    unsigned type = 99, value = 99;
                    file.GetUINT32(DL_CustomMapButtonType, &type, false, 0, 0, 0);
                    file.GetUINT32(DL_CustomMapButtonValue, &value, false, 0, 0, 0);
                    EXPECT_EQ(type, static_cast<unsigned>(row[1])) << button;
                    EXPECT_EQ(value, static_cast<unsigned>(row[2])) << button;
                }
            EXPECT_EQ(present, expected) << "bus " << bus << " button " << button;
            if (present)
                file.UnSelectSection(DL_CustomMapButton, button);
        }
        file.UnSelectSection(DL_CustomMapBus, bus);
    }
    // The file holds no short name, so this one comes from the built-in default for value 1.
    EXPECT_EQ(maps->getCustomShortName(CUSTOM_MAP_SYSTEM, 1), "FRZ");
}

TEST_F(CustomMaps, whatIsSavedIsWhatIsReadBack) {
    auto maps = Fresh();
    // A default button cleared, the defaults' own blanks kept, one of each kind mapped elsewhere, names edited.
    ASSERT_EQ(maps->clearCustomButtonData(0, 0), SYS_OK);
    // This and the next two mappings use the highest value of each kind: memory 1000, transition
    // 19 and system 6. They also reach the last button, 19, and the last bus, 12.
    ASSERT_EQ(maps->setCustomButtonData(0, 2, CUSTOM_MAP_MEMORY, 1000), SYS_OK);
    ASSERT_EQ(maps->setCustomButtonData(5, 19, CUSTOM_MAP_TRANSITION, 19), SYS_OK);
    ASSERT_EQ(maps->setCustomButtonData(12, 0, CUSTOM_MAP_SYSTEM, 6), SYS_OK);
    ASSERT_EQ(maps->setCustomMapName(4, "Studio B"), SYS_OK);
    ASSERT_EQ(maps->setShortName(CUSTOM_MAP_TRANSITION, 8, "AUX GO", "All aux mixers"), SYS_OK);
    ASSERT_EQ(maps->setShortNameDescription(CUSTOM_MAP_MEMORY, 42, "Opening wide shot"), SYS_OK);
    ASSERT_EQ(maps->save(), SYS_OK);

    int status = SYS_FAILURE;
    auto back = Fresh(&status);
    ASSERT_EQ(status, SYS_OK);
    for (int bus = 0; bus < CustomMap::kBuses; ++bus) {
        EXPECT_EQ(Buttons(*back, bus), Buttons(*maps, bus)) << "bus " << bus;
        EXPECT_EQ(back->getCustomMapName(bus), maps->getCustomMapName(bus));
    }
    EXPECT_FALSE(back->isButtonAssigned(0, 0)) << "the cleared default stays cleared";
    EXPECT_EQ(back->getCustomShortName(CUSTOM_MAP_TRANSITION, 8), "AUX GO");
    EXPECT_EQ(back->getCustomShortNameData(CUSTOM_MAP_TRANSITION, 8)->desc, "All aux mixers");
    EXPECT_EQ(back->getCustomShortNameData(CUSTOM_MAP_MEMORY, 42)->desc, "Opening wide shot")
        << "a description without a short name is read back too";
}

// The text opens two elements and closes neither, so parsing fails. The map must then run on its
// defaults and move the unreadable text to a .bad file instead of overwriting it.
TEST_F(CustomMaps, aDamagedFileIsReportedAndKeptAside) {
    const std::string damaged = "<?xml version=\"1.0\"?>\n<CustomMap Num=\"0\"><CustomMapBus Num=\"0\">";
    WriteFile(MapFile(), damaged);
    // Has to exist before the map is constructed, because the message is raised inside the
    // constructor.
    MessageCapture capture;
    int status = SYS_OK;
    auto maps = Fresh(&status);
    EXPECT_EQ(status, SYS_XML_PARSE) << "a file that was not read is not reported as read";
    EXPECT_TRUE(capture.Contains("not readable")) << capture.All();
    EXPECT_EQ(ReadFile(MapFile() + ".bad"), damaged);
    EXPECT_FALSE(Exists(MapFile())) << "not rewritten until the next save";
    EXPECT_EQ(maps->getButtonValue(0, 6), CUSTOM_SYS_ME2_CONTROL) << "the defaults stay";

    ASSERT_EQ(maps->save(), SYS_OK);
    // The save writes a new file under the normal name and must leave the copy set aside as it
    // was.
    EXPECT_EQ(ReadFile(MapFile() + ".bad"), damaged);
}

// A button missing from the file means "use the default", not "cleared". Since a cleared default
// must also survive a save, the saved file has to tell the two apart.
TEST_F(CustomMaps, aFileWithoutAButtonKeepsItsDefault) {
    WriteFile(MapFile(), "<?xml version=\"1.0\"?>\n<CustomMap Num=\"0\"><CustomMapBus Num=\"0\">"
                         "<CustomListName>Mine</CustomListName></CustomMapBus></CustomMap>");
    int status = SYS_FAILURE;
    auto maps = Fresh(&status);
    EXPECT_EQ(status, SYS_OK);
    EXPECT_EQ(maps->getCustomMapName(0), "Mine");
    std::string label;
    EXPECT_EQ(maps->getCustomButtonLabel(0, 0, &label), SYS_OK);
    EXPECT_EQ(label, "FRZ");
}

TEST_F(CustomMaps, aRefusedMappingStoresNothing) {
    auto maps = Fresh();
    // A known mapping is stored first, so a refused call that wrote only its type or only its
    // value would show.
    ASSERT_EQ(maps->setCustomButtonData(3, 5, CUSTOM_MAP_TRANSITION, 4), SYS_OK);
    // Each row breaks one limit: transition values end at 19, system values at 6, and memories run
    // from 1 to 1000. Type 7 is unknown, button 20 and bus 13 are one past the end, and button 8
    // is one past the end on bus 0 only.
    const struct {
        int bus, button, type, value;
    } refused[] = {
        {3, 5, CUSTOM_MAP_TRANSITION, 20},
        {3, 5, CUSTOM_MAP_SYSTEM, 7},
        {3, 5, CUSTOM_MAP_MEMORY, 0},
        {3, 5, CUSTOM_MAP_MEMORY, 1001},
        {3, 5, 7, 1},
        {3, 20, CUSTOM_MAP_SYSTEM, 1},
        {13, 0, CUSTOM_MAP_SYSTEM, 1},
        {0, 8, CUSTOM_MAP_SYSTEM, 1},
    };
    MessageCapture capture;
    for (const auto& c : refused) {
        EXPECT_EQ(maps->setCustomButtonData(c.bus, c.button, c.type, c.value), SYS_RANGE)
            << c.bus << " " << c.button << " " << c.type << " " << c.value;
        // Checked after every row, including those aimed at another bus or button, so a write that
        // lands in the wrong place is caught too.
        EXPECT_EQ(maps->getButtonCustomMapType(3, 5), CUSTOM_MAP_TRANSITION);
        EXPECT_EQ(maps->getButtonValue(3, 5), 4);
    }
    EXPECT_TRUE(capture.Contains(" CustomMap.setCustomButtonData() unknown type: 7 ")) << capture.All();
    EXPECT_EQ(maps->getButtonValue(0, 7), CUSTOM_SYS_SAVE_ALL);
}

// A reserved or unassigned type is answered as unsupported, yet kept with the value the button had: mapping a
// button to "unassigned" clears it.
TEST_F(CustomMaps, aTypeWithoutValuesIsKeptAndAnsweredUnsupported) {
    auto maps = Fresh();
    for (int type : {3, 4, 5, static_cast<int>(CUSTOM_MAP_UNASSIGNED)}) {
        // Set again in each round, so the value that must survive is 4 every time and the type
        // left by the previous round is gone.
        ASSERT_EQ(maps->setCustomButtonData(3, 5, CUSTOM_MAP_TRANSITION, 4), SYS_OK);
        // SYS_RANGE does not mean that nothing changed here: the new type is stored although the
        // value is not. Only an unknown type such as 7 leaves the record untouched.
        EXPECT_EQ(maps->setCustomButtonData(3, 5, type, 1), SYS_RANGE) << type;
        EXPECT_EQ(maps->getButtonCustomMapType(3, 5), type);
        EXPECT_EQ(maps->getButtonValue(3, 5), 4) << type;
        EXPECT_EQ(maps->isButtonAssigned(3, 5), type != CUSTOM_MAP_UNASSIGNED) << type;
    }
}

// An earlier version wrote its names in 8-bit bytes; they read as the characters they were, as every other data
// file's names do, not as bytes that show as a replacement character.
TEST_F(CustomMaps, eightBitNamesOfAnEarlierFileReadAsTheirCharacters) {
    // A C++ hex escape runs on for as long as hex digits follow, so the blank after \xE9 is what
    // keeps the b of "bleu" out of it. A lone 0xC9 or 0xE9 before these characters is not valid
    // UTF-8.
    WriteFile(MapFile(), "<?xml version=\"1.0\"?>\n<CustomMap Num=\"0\"><CustomMapType Num=\"0\">"
                         "<CustomMapShortName Num=\"2\"><CustomMapShortNameData>CAM\xC9</CustomMapShortNameData>"
                         "<CustomMapShortNameDesc>Caf\xE9 bleu</CustomMapShortNameDesc></CustomMapShortName>"
                         "</CustomMapType><CustomMapBus Num=\"0\"><CustomListName>STUDIO \xC9</CustomListName>"
                         "</CustomMapBus></CustomMap>");
    auto maps = Fresh();
    // One byte becomes two in UTF-8: 0xC9 shifted right by 6 gives 3, hence 0xC3, and its low six
    // bits are 9, hence 0x89.
    EXPECT_EQ(maps->getCustomShortName(CUSTOM_MAP_SYSTEM, 2), "CAM\xC3\x89");
    const std::optional<CustomShortName> names = maps->getCustomShortNameData(CUSTOM_MAP_SYSTEM, 2);
    ASSERT_TRUE(names.has_value());
    EXPECT_EQ(names->desc, "Caf\xC3\xA9 bleu");
    EXPECT_EQ(maps->getCustomMapName(0), "STUDIO \xC3\x89");
}

TEST_F(CustomMaps, shortNamesFallBackToTheirDefaults) {
    auto maps = Fresh();
    // Default memory names fill eight characters with the number right-aligned: " MEM   5", " MEM
    // 125". At 1000 the fourth digit takes the room of the leading blank, giving "MEM 1000".
    const struct {
        int type, value;
        const char* shown;
    } cases[] = {
        {CUSTOM_MAP_MEMORY, 5, " MEM   5"},   {CUSTOM_MAP_MEMORY, 42, " MEM  42"}, {CUSTOM_MAP_MEMORY, 125, " MEM 125"},
        {CUSTOM_MAP_MEMORY, 1000, "MEM 1000"}, {CUSTOM_MAP_TRANSITION, 8, " AUXTRAN"},
        {CUSTOM_MAP_SYSTEM, 2, "UN  FRZ"},     {CUSTOM_MAP_MEMORY, 0, ""},          {CUSTOM_MAP_UNASSIGNED, 0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(maps->getCustomShortName(c.type, c.value), c.shown) << c.type << " " << c.value;

    ASSERT_EQ(maps->setShortNameName(CUSTOM_MAP_MEMORY, 5, "OPENER"), SYS_OK);
    EXPECT_EQ(maps->getCustomShortName(CUSTOM_MAP_MEMORY, 5), "OPENER");
    ASSERT_EQ(maps->setShortNameName(CUSTOM_MAP_MEMORY, 5, ""), SYS_OK);
    EXPECT_EQ(maps->getCustomShortName(CUSTOM_MAP_MEMORY, 5), " MEM   5");
    EXPECT_EQ(maps->setShortNameName(CUSTOM_MAP_TRANSITION, 20, "X"), SYS_RANGE);

    // The label of an unassigned button leaves the text as it was.
    std::string label = "keep";
    // An unassigned button answers SYS_OK without writing, so a caller must set the text
    // beforehand. Button 8 does not exist on bus 0 and answers SYS_FAILURE.
    EXPECT_EQ(maps->getCustomButtonLabel(0, 2, &label), SYS_OK);
    EXPECT_EQ(label, "keep");
    EXPECT_EQ(maps->getCustomButtonLabel(0, 8, &label), SYS_FAILURE);
}

TEST_F(CustomMaps, copyingABusCopiesAsManyButtonsAsTheSmallerHas) {
    auto maps = Fresh();
    // Button 10 lies beyond the eight of bus 0, so the copy must not touch it.
    ASSERT_EQ(maps->setCustomButtonData(3, 10, CUSTOM_MAP_MEMORY, 9), SYS_OK);
    // Created after the preparing edit, so it records the changes of the copy alone.
    RecordingGui gui;
    EXPECT_EQ(maps->CopyCustomMap(0, 3), SYS_OK);
    const auto source = Buttons(*maps, 0);
    const auto target = Buttons(*maps, 3);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(target[static_cast<std::size_t>(i)], source[static_cast<std::size_t>(i)]);
    EXPECT_EQ(target[10].type, CUSTOM_MAP_MEMORY);
    ASSERT_EQ(gui.changes.size(), 8U);
    // The address is the target bus and the text is button, type, value: button 3 of bus 0 has
    // type 1 and value 0 by default.
    EXPECT_EQ(gui.changes[3], (GuiChange{"3", "CB_MapButton", "3,1,0"}));
    EXPECT_EQ(maps->CopyCustomMap(0, 13), SYS_FAILURE);
}

TEST_F(CustomMaps, deletingAMemoryUnmapsItsButtonsEverywhere) {
    auto maps = Fresh();
    ASSERT_EQ(maps->setCustomButtonData(0, 2, CUSTOM_MAP_MEMORY, 12), SYS_OK);
    ASSERT_EQ(maps->setCustomButtonData(7, 4, CUSTOM_MAP_MEMORY, 12), SYS_OK);
    // Memory 13 on the neighbouring button shows that only buttons holding the deleted number are
    // unmapped.
    ASSERT_EQ(maps->setCustomButtonData(7, 5, CUSTOM_MAP_MEMORY, 13), SYS_OK);
    ASSERT_EQ(maps->setShortName(CUSTOM_MAP_MEMORY, 12, "OLD", "Old memory"), SYS_OK);
    RecordingGui gui;
    maps->updateGUIMemoryLocationDelete(12);
    EXPECT_FALSE(maps->isButtonAssigned(0, 2));
    EXPECT_FALSE(maps->isButtonAssigned(7, 4));
    EXPECT_TRUE(maps->isButtonAssigned(7, 5));
    // Order matters in this comparison: the name goes back to its default first, then the buttons
    // follow bus by bus, and the memory clear comes last. An unmapped button is sent as type 6
    // with value 0, not with its former 12.
    const std::vector<GuiChange> expected{
        {"2,12,1", "CB_ShortName", " MEM  12"},
        {"0", "CB_MapButton", "2,6,0"},
        {"7", "CB_MapButton", "4,6,0"},
        {"12", "CB_MemoryClear", ""},
    };
    EXPECT_EQ(gui.changes, expected);
}

TEST_F(CustomMaps, theInitialDataMirrorsEveryFunctionThenEveryButton) {
    auto maps = Fresh();
    ASSERT_EQ(maps->setShortNameDescription(CUSTOM_MAP_SYSTEM, 0, "Save everything"), SYS_OK);
    RecordingGui gui;
    maps->sendInitDataToGUI();
    // 7 + 20 + 1000 short names, one description, 8 + 12 * 20 buttons.
    ASSERT_EQ(gui.changes.size(), 7U + 20U + 1000U + 1U + 8U + 240U);
    EXPECT_EQ(gui.changes[0], (GuiChange{"0,0,0", "CB_ShortName", "SAVE ALL"}));
    EXPECT_EQ(gui.changes[1], (GuiChange{"0,0,0", "CB_DescButton", "Save everything"}));
    // 1027 short names and one description fill indexes 0 to 1027, so the first button is at 1028.
    EXPECT_EQ(gui.changes[1028], (GuiChange{"0", "CB_MapButton", "0,0,1"}));
    EXPECT_EQ(gui.changes.back(), (GuiChange{"12", "CB_MapButton", "19,6,0"}));
}

// Edits from the GUI thread while a save walks the same tables on another thread.
TEST_F(CustomMaps, editsAndSavesOnSeveralThreadsLeaveAReadableFile) {
    auto maps = Fresh();
    std::thread editor([&] {
        for (int n = 1; n <= CustomMap::kLastMemory; ++n) {
            maps->setShortName(CUSTOM_MAP_MEMORY, n, "M" + std::to_string(n), "d");
            // n % 8 stays within the eight buttons of bus 0, so every pair is a valid target
            // whichever bus n % 13 selects.
            maps->setCustomButtonData(n % 13, n % 8, CUSTOM_MAP_MEMORY, n);
        }
    });
    for (int i = 0; i < 20; ++i) {
        tag_eSysErrors created = SYS_OK;
        // Each pass fills a store of its own, so the map is the only thing the two threads share.
        XMLDataPugi store(static_cast<const char*>(nullptr), &created);
        EXPECT_EQ(maps->saveData(&store), SYS_OK);
    }
    // Joined before the final save, so the file holds the finished edits. Memory 1000 is named in
    // the last round, which makes "M1000" below proof that none were lost at the end.
    editor.join();
    ASSERT_EQ(maps->save(), SYS_OK);
    auto back = Fresh();
    EXPECT_EQ(back->getCustomShortName(CUSTOM_MAP_MEMORY, 1000), "M1000");
    EXPECT_EQ(Buttons(*back, 12), Buttons(*maps, 12));
}

} // namespace

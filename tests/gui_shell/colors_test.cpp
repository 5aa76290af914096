/*
 * Checks constant tables and one registered enumeration against values written out as literals:
 * colour entries, the output format and test pattern tables, and the menu base's "OnOff". The
 * tests read static data directly, create no widget and change nothing, so they need no
 * application object and no order among themselves. A row that is moved, inserted or renumbered
 * shows up here as a wrong value at a fixed index.
 */
#include "gui/kit/Colors.h"

#include "foundation/Enum.h"
#include "gui/shell/MenuScreen.h"

#include <gtest/gtest.h>

#include <QSet>

namespace {

TEST(ColorsTest, emptyIsTransparentBlack) {
    // QColor's comparison includes alpha, so 0, 0, 0 with alpha 0 is not equal to an opaque
    // colour.
    EXPECT_NE(Colors::empty, Colors::black);
    EXPECT_EQ(Colors::empty, QColor(0, 0, 0, 0));
    EXPECT_EQ(Colors::black.alpha(), 255);
}

// The "same as" entries hold the value of the entry they copy.
TEST(ColorsTest, copiedEntriesHoldTheirSourceValue) {
    struct Case {
        const char* name;
        QColor entry;
        QColor rgb;
    };
    // The expected colours are given as numbers, not as the entry copied from; otherwise a source
    // and its copy that were both wrong would still agree.
    const Case cases[] = {
        {"userButton", Colors::userButton, QColor(153, 102, 51)},
        {"learnButton", Colors::learnButton, QColor(204, 102, 0)},
        {"darkBlue", Colors::darkBlue, QColor(0, 0, 128)},
        {"functionButtonColor", Colors::functionButtonColor, QColor(51, 102, 204)},
        {"mutualExclusiveButtonColor", Colors::mutualExclusiveButtonColor, QColor(153, 204, 255)},
        {"disabledText", Colors::disabledText, QColor(192, 192, 192)},
        {"uocTitle", Colors::uocTitle, QColor(255, 185, 0)},
        {"koNonMixerAuxProgramOutputColor", Colors::koNonMixerAuxProgramOutputColor, QColor(153, 51, 102)},
        {"KeyBoard::grayButton", Colors::KeyBoard::grayButton, QColor(51, 51, 51)},
        {"Keypad::pad", Colors::Keypad::pad, QColor(220, 220, 220)},
        {"InputSelectPopUp::digit", Colors::InputSelectPopUp::digit, QColor(153, 204, 255)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.entry, c.rgb) << c.name;
}

TEST(OutputFormatTableTest, listsTwentyTwoFormatsThenTheEndRow) {
    // The row count includes the end row, hence the - 1. A row before the end that carried the end
    // marker would stop a walk over the table too early.
    for (int row = 0; row < kOutputFormatRows - 1; ++row) {
        EXPECT_FALSE(QString::fromLatin1(m_sOutputFormatData[row].name).isEmpty()) << row;
        EXPECT_NE(m_sOutputFormatData[row].format, kOutputFormatEndMarker) << row;
    }
    EXPECT_STREQ(m_sOutputFormatData[22].name, "");
    EXPECT_EQ(m_sOutputFormatData[22].format, 34);
    EXPECT_STREQ(m_sOutputFormatData[9].name, "1920x1080p @24");
    EXPECT_EQ(m_sOutputFormatData[9].format, 25);
    // The format number cannot be worked out from the row: row 9 holds 25 and row 18 holds 30.
    EXPECT_STREQ(m_sOutputFormatData[18].name, "OrvelLink @50");
    EXPECT_EQ(m_sOutputFormatData[18].format, 30);
}

TEST(OutputFormatTableTest, referenceClassesFollowTheFrameRate) {
    const QSet<int> standardDefinition{0, 1, 2, 3};
    const QSet<int> film{8, 9, 14, 15};
    for (int row = 0; row < kOutputFormatRows - 1; ++row) {
        // Row 9, "1920x1080p @24", is in the film set and gives 1; row 18, an "@50" format, is in
        // neither set and gives 2.
        const int expected = standardDefinition.contains(row) ? 0 : film.contains(row) ? 1 : 2;
        EXPECT_EQ(m_sOutputFormatData[row].refClass, expected) << m_sOutputFormatData[row].name;
    }
}

TEST(TestPatternTableTest, carriesEachPatternNumberOnce) {
    QSet<int> numbers;
    for (const tag_sTestPatternData& row : m_sTestPatternData)
        numbers.insert(row.pattern);
    // The set drops repeats, so two rows sharing a number among 13 would leave 12 here.
    EXPECT_EQ(numbers.size(), 13);
    EXPECT_EQ(m_sTestPatternData[12].name, "SMPTE Bars");
    EXPECT_EQ(m_sTestPatternData[12].pattern, 11);
    EXPECT_EQ(m_sTestPatternData[10].name, "White");
    EXPECT_EQ(m_sTestPatternData[10].pattern, 12);
    EXPECT_EQ(m_sTestPatternData[11].name, "Black");
    EXPECT_EQ(m_sTestPatternData[11].pattern, 13);
}

// The menu base's "OnOff" is registered when the program loads; the registry answers the name with the definition
// registered last, which is built exactly like it.
TEST(OnOffEnumTest, isRegisteredWithOffAndOn) {
    const Enum* registered = Enum::all().value("OnOff");
    ASSERT_NE(registered, nullptr);
    ASSERT_NE(MenuScreen::_onOffEnum, nullptr);
    for (const Enum* onOff : {registered, static_cast<const Enum*>(MenuScreen::_onOffEnum)}) {
        EXPECT_EQ(onOff->memberNames(), QStringList({"Off", "On"}));
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(onOff->multiline(i), onOff->memberNames().at(i));
            EXPECT_EQ(onOff->abbreviation(i), onOff->memberNames().at(i));
            EXPECT_EQ(onOff->backColor(i), Colors::functionButtonColor);
            EXPECT_EQ(onOff->textColor(i), Colors::white);
        }
    }
    EXPECT_EQ(EnumValue(MenuScreen::_onOffEnum, 1).getMultiline(), "On");
    EXPECT_EQ(EnumValue("OnOff", 0).getMultiline(), "Off");
    // The list holds the value and then the enumeration's name; with two members the highest index
    // is 1, so 2 is refused.
    EXPECT_FALSE(EnumValue::isValid(QStringList{"2", "OnOff"}));
}

} // namespace

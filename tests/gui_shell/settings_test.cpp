/*
 * Checks what constructing AppSettings puts into the INI file and how its static readers turn
 * stored values back into colours and fonts. The tests share one file on disk: a test may delete
 * or fill it, builds an AppSettings or calls Settings(), and then looks at the result through a
 * separate QSettings on the same path. A start is expected to write the defaults over whatever the
 * file held. Fonts take two forms here, points in the file and pixels once they have passed
 * through a reader, so the assertions use pointSize() for the first and pixelSize() for the
 * second.
 */
#include "gui/kit/AppSettings.h"

#include "support/GuiApplication.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>

#include <limits>

namespace {

// The file a fresh start writes, read back from disk by a plain settings object.
class AppSettingsTest : public ::testing::Test {
protected:
    // QFont needs a running GUI application, so it is set up before any test body builds one.
    AppSettingsTest() { ensureGuiApplication(); }

    // A temporary QSettings with the same organisation and application names as the tests'
    // AppSettings is built only to ask Qt where that pair is stored, which keeps the platform's
    // path rules out of the test.
    static QString filePath() {
        return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Orvel"), QStringLiteral("ZRV"))
            .fileName();
    }

    // Returns void because the ASSERT macros need it. A failed open therefore leaves only this
    // helper, and the calling test carries on with the failure recorded.
    static void writeRaw(const QByteArray& text) {
        // QFile creates a missing file but not a missing directory, so the folder has to exist
        // before the open.
        QDir().mkpath(QFileInfo(filePath()).path());
        QFile file(filePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The text reaches the disk when the local QFile closes at the end of the function, before
        // the caller builds its settings object.
        file.write(text);
    }

    // QSettings can be neither copied nor moved, so the object has to be built directly in the
    // return statement. A named local returned from here would not compile.
    static QSettings onDisk() { return QSettings(filePath(), QSettings::IniFormat); }
};

// The order counts, because the list is compared directly with defaultKeys(). A slash separates a
// group from its key; the two names without one land in the INI file's General section.
const QStringList kExpectedKeys = {"FullScreen",
                                   "GlobalFontScaling",
                                   "TouchScreen/BackColor",
                                   "PageTitle/Height",
                                   "PageTitle/TextColor",
                                   "PageTitle/BackColor",
                                   "PageTitle/Font",
                                   "ErrorButton/Width",
                                   "ErrorButton/TextColor",
                                   "ErrorButton/BackColor",
                                   "ErrorButton/BackColorChecked",
                                   "ErrorButton/ValueBackColor",
                                   "ErrorButton/Font",
                                   "MessageWindow/Font",
                                   "ErrorPopupWindow/Font",
                                   "PageHelp/Height",
                                   "PageHelp/TextColor",
                                   "PageHelp/BackColor",
                                   "PageHelp/Font",
                                   "DataTable/RowHeight",
                                   "DataTable/TextColor",
                                   "DataTable/PressedTextColor",
                                   "DataTable/BackColor",
                                   "DataTable/Font",
                                   "DataTable/HeaderFont",
                                   "TouchControl/ShadowSize",
                                   "TouchControl/ShadowColor",
                                   "TouchButton/TriggerEventOnDown",
                                   "TouchButton/DrawInnerBorderLines",
                                   "TouchButton/DrawOuterBorderLines",
                                   "TouchButton/TextColor",
                                   "TouchButton/PressedTextColor",
                                   "TouchButton/BackColor",
                                   "TouchButton/Font",
                                   "TouchButton/ValueFont",
                                   "TouchButton/PopUp/Shadow",
                                   "KeyPad/Shadow",
                                   "KeyPad/TextButtonFont",
                                   "KeyPad/DigitButtonFont",
                                   "KeyPad/IndicatorFont",
                                   "KeyPad/TitleFont",
                                   "KeyPad/SingleTitleFont",
                                   "KeyBoard/Shadow",
                                   "KeyBoard/TextButtonFont",
                                   "KeyBoard/CharacterButtonFont",
                                   "KeyBoard/IndicatorFont",
                                   "KeyBoard/TitleFont",
                                   "TablePopup/Shadow",
                                   "TablePopup/TableFont",
                                   "TablePopup/TitleFont",
                                   "TablePopup/TextButtonFont",
                                   "StandardTable/RowHeight",
                                   "StandardTable/TableFont",
                                   "StandardTable/SmallTableFont",
                                   "ToolBar/Padding/Left",
                                   "ToolBar/Padding/Right",
                                   "ToolBar/Padding/Top",
                                   "ToolBar/Padding/Bottom",
                                   "ToolBar/Button/Width",
                                   "ToolBar/Button/Height",
                                   "ToolBar/Button/TextColor",
                                   "ToolBar/Button/PressedTextColor",
                                   "ToolBar/Button/BackColor",
                                   "ToolBar/Button/Font",
                                   "ToolBar/Button/ValueFont",
                                   "MenuScreen/BackColor",
                                   "MenuScreen/BackGradient",
                                   "MenuScreen/Button/Width",
                                   "MenuScreen/Button/Height",
                                   "MenuScreen/Button/TextColor",
                                   "MenuScreen/Button/PressedTextColor",
                                   "MenuScreen/Button/BackColor",
                                   "MenuScreen/Button/Font",
                                   "MenuScreen/Button/ValueFont",
                                   "MenuScreen/Label/Font",
                                   "MenuScreen/Label/SmallFont",
                                   "MenuScreen/Title/Font",
                                   "TestPatterns/ButtonFont",
                                   "BackgroundLabels/BackColor",
                                   "BackgroundLabels/Font"};

TEST_F(AppSettingsTest, writesEveryDefaultKeyInOrder) {
    // List equality looks at positions too, so two swapped keys fail just as a missing one does.
    EXPECT_EQ(AppSettings::defaultKeys(), kExpectedKeys);
    // The fixed count catches a key that was dropped from, or added to, both lists at once, which
    // the comparison above would let through.
    ASSERT_EQ(kExpectedKeys.size(), 80);
}

TEST_F(AppSettingsTest, deletedFileComesBackWithEveryKey) {
    // The result is ignored on purpose: a file that is already absent is as good a starting point
    // as one just deleted.
    QFile::remove(filePath());
    { AppSettings settings(QStringLiteral("Orvel"), QStringLiteral("ZRV")); }
    // The settings object's block has ended by now, so anything it writes on destruction is
    // counted too.
    ASSERT_TRUE(QFile::exists(filePath()));
    QSettings file = onDisk();
    // Both lists are sorted as local copies because allKeys() promises no useful order and
    // kExpectedKeys has to keep its own. Equality then also fails on an extra key, not just on a
    // missing one.
    QStringList stored = file.allKeys();
    QStringList expected = kExpectedKeys;
    stored.sort();
    expected.sort();
    EXPECT_EQ(stored, expected);
}

TEST_F(AppSettingsTest, fileHoldsTypedDefaults) {
    { AppSettings settings(QStringLiteral("Orvel"), QStringLiteral("ZRV")); }
    QSettings file = onDisk();
    // A sample of the defaults with at least one of each kind. The type of the expected QVariant
    // matters, since the switch below uses it to choose the comparison: writing 36.0 in place of
    // 36 would move that row to the double branch.
    const std::vector<std::pair<QString, QVariant>> cases = {
        {"FullScreen", false},
        {"GlobalFontScaling", 1.1},
        {"PageTitle/Height", 36},
        {"PageTitle/BackColor", QColor(31, 31, 31)},
        {"ErrorButton/BackColor", QColor(253, 0, 0)},
        {"TouchControl/ShadowSize", 12},
        {"TouchControl/ShadowColor", QColor(64, 64, 64)},
        {"TouchButton/DrawOuterBorderLines", true},
        {"MenuScreen/BackColor", QColor(220, 220, 220)},
        {"MenuScreen/BackGradient", 0.24},
        {"BackgroundLabels/BackColor", QColor(128, 128, 128)},
    };
    for (const auto& [key, expected] : cases) {
        const QVariant stored = file.value(key);
        SCOPED_TRACE(key.toStdString());
        // The branch follows the expected type, not the stored one, because an INI file keeps
        // booleans and numbers as plain text that may come back as strings. The to...() calls
        // convert either form.
        switch (expected.typeId()) {
        case QMetaType::Bool:
            EXPECT_EQ(stored.toBool(), expected.toBool());
            break;
        case QMetaType::Int:
            EXPECT_EQ(stored.toInt(), expected.toInt());
            break;
        case QMetaType::Double:
            EXPECT_DOUBLE_EQ(stored.toDouble(), expected.toDouble());
            break;
        default:
            // The type is checked before the value because QVariant can also turn a string into a
            // QColor. Without this line a colour saved as text would pass unnoticed.
            ASSERT_EQ(stored.typeId(), QMetaType::QColor);
            EXPECT_EQ(stored.value<QColor>(), expected.value<QColor>());
            EXPECT_EQ(stored.value<QColor>().alpha(), 255);
        }
    }
}

// Each stored size is the base size times 1.1, rounded to the nearest whole point. Base 9 gives
// 9.9 and is stored as 10, which rules out cutting off the fraction; base 12 gives 13.2 and is
// stored as 13, which rules out rounding up.
TEST_F(AppSettingsTest, fontsAreArialScaledByOnePointOne) {
    AppSettings settings(QStringLiteral("Orvel"), QStringLiteral("ZRV"));
    EXPECT_DOUBLE_EQ(settings.fontScale(), 1.1);
    struct Case {
        const char* key;
        int pointSize;
        bool bold;
    };
    // Base 15 is the halfway case: 16.5 goes up to 17.
    const Case cases[] = {
        {"MenuScreen/Button/Font", 10, true}, // base 9
        {"DataTable/Font", 11, false},        // base 10
        {"TouchButton/ValueFont", 12, false}, // base 11
        {"DataTable/HeaderFont", 13, true},   // base 12
        {"PageHelp/Font", 15, false},         // base 14
        {"KeyPad/IndicatorFont", 17, true},   // base 15
        {"ErrorButton/Font", 19, true},       // base 17
        {"PageTitle/Font", 20, true},         // base 18
    };
    // Opened while the settings object is still alive, so the defaults have to be readable without
    // waiting for its destructor.
    QSettings file = onDisk();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const QVariant stored = file.value(c.key);
        // A string also converts to QFont, so the type is checked first to prove that a real font
        // was stored.
        ASSERT_EQ(stored.typeId(), QMetaType::QFont);
        const QFont font = stored.value<QFont>();
        EXPECT_EQ(font.family(), "Arial");
        EXPECT_EQ(font.pointSize(), c.pointSize);
        EXPECT_EQ(font.bold(), c.bold);
        EXPECT_FALSE(font.italic());
    }
}

TEST_F(AppSettingsTest, handEditsAreOverwrittenAtTheNextStart) {
    // Mixes valid edits with unreadable ones. FullScreen=true and a scale of 2 are well formed and
    // must still be lost, which shows that the defaults replace the values in general and do not
    // merely repair broken ones.
    writeRaw("[General]\nGlobalFontScaling=2\nFullScreen=true\n"
             "[PageTitle]\nFont=not a font\nBackColor=not a colour\nHeight=tall\n");
    AppSettings settings(QStringLiteral("Orvel"), QStringLiteral("ZRV"));
    EXPECT_DOUBLE_EQ(settings.fontScale(), 1.1);
    QSettings file = onDisk();
    EXPECT_DOUBLE_EQ(file.value("GlobalFontScaling").toDouble(), 1.1);
    EXPECT_FALSE(file.value("FullScreen").toBool());
    // The default title size is 18 * 1.1 = 19.8, stored as 20. Had the edited scale of 2 been
    // used, it would be 36.
    EXPECT_EQ(file.value("PageTitle/Font").value<QFont>().pointSize(), 20);
    EXPECT_EQ(file.value("PageTitle/BackColor").value<QColor>(), QColor(31, 31, 31));
    EXPECT_EQ(file.value("PageTitle/Height").toInt(), 36);
}

// A damaged value reads as no colour or as the default font; a colour written as text is still a colour.
TEST_F(AppSettingsTest, damagedValuesReadAsNoColourAndTheDefaultFont) {
    // The values are set through the shared object because the static readers called below take no
    // settings argument.
    AppSettings& settings = Settings();
    settings.setValue("Damaged/NamedColour", "#ff0000");
    settings.setValue("Damaged/Garbage", "not a colour");
    // A plain number must not be taken for a colour, even though it is a readable value.
    settings.setValue("Damaged/Number", 7);
    EXPECT_EQ(AppSettings::colorValue("Damaged/NamedColour"), QColor(255, 0, 0));
    EXPECT_FALSE(AppSettings::colorValue("Damaged/Garbage").isValid());
    EXPECT_FALSE(AppSettings::colorValue("Damaged/Number").isValid());
    EXPECT_FALSE(AppSettings::colorValue("Damaged/Absent").isValid());
    EXPECT_EQ(AppSettings::fontValue("Damaged/Garbage"), QFont());
    EXPECT_EQ(AppSettings::fontValue("Damaged/Absent"), QFont());
    // An intact entry still reads normally beside the damaged ones: 20 stored points become 20
    // pixels.
    EXPECT_EQ(AppSettings::fontValue("PageTitle/Font").pixelSize(), 20);
    // Removing the group name drops the three keys under it, so they do not linger in the shared
    // settings for tests that run later in the same process.
    settings.remove("Damaged");
}

// The layout was drawn at one pixel per point: the reader turns every stored point size into as many pixels, so
// no display's resolution changes a text's size, while the file keeps the fonts in points.
TEST_F(AppSettingsTest, fontReaderGivesPixelsEqualToTheStoredPoints) {
    // Called only so that the shared settings exist before the file is read; the returned
    // reference is not needed.
    Settings();
    QSettings file = onDisk();
    int fonts = 0;
    for (const QString& key : AppSettings::defaultKeys()) {
        const QVariant stored = file.value(key);
        if (stored.typeId() != QMetaType::QFont)
            continue;
        // Counted so that the loop cannot pass by finding no fonts at all; the total is checked
        // after it.
        ++fonts;
        SCOPED_TRACE(key.toStdString());
        const QFont inFile = stored.value<QFont>();
        // pointSize() returns -1 for a font sized in pixels, so a positive value proves that the
        // file holds points.
        ASSERT_GT(inFile.pointSize(), 0);
        const QFont read = AppSettings::fontValue(key);
        // The number is carried over and only the unit changes. A 20 point font reads as 20
        // pixels, where a 96 dpi display would otherwise draw it about 27 pixels high.
        EXPECT_EQ(read.pixelSize(), inFile.pointSize());
        EXPECT_EQ(read.family(), inFile.family());
        EXPECT_EQ(read.bold(), inFile.bold());
    }
    EXPECT_EQ(fonts, 32);
    // Widgets without a font of their own follow the same rule.
    EXPECT_GT(QApplication::font().pixelSize(), 0);
    // pixelSize() is -1 while a font is sized in points, so a positive value shows that the
    // default font was switched to pixels as well.
    EXPECT_GT(QFont().pixelSize(), 0);
}

TEST_F(AppSettingsTest, screenFontSizesArePixelsAndStayInRange) {
    // Neither value can be scaled and rounded to a usable size, so both must leave the font as it
    // was.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // One input is sized in pixels and the other in points, so the cases cover both starting
    // units.
    QFont pixels(QStringLiteral("Arial"));
    pixels.setPixelSize(15);
    const QFont points(QStringLiteral("Arial"), 12);
    struct Case {
        const char* what;
        QFont font;
        int expectedPixels;
    };
    // Results are whole pixels from 1 to 1000. Growing adds, so 12 + 2 is 14, and 12 - 40 would be
    // -28 and stops at 1. Scaling multiplies and rounds, so 11 * 1.5 = 16.5 gives 17. A factor of
    // 1e300 stops at 1000 and a negative one at 1.
    const Case cases[] = {
        {"points become pixels", AppSettings::screenFont(points), 12},
        {"pixels stay", AppSettings::screenFont(pixels), 15},
        {"grown", AppSettings::resizedFont(points, 2), 14},
        {"shrunk", AppSettings::resizedFont(pixels, -2), 13},
        {"never below a pixel", AppSettings::resizedFont(points, -40), 1},
        {"scaled and rounded", AppSettings::scaledFont(QFont(QStringLiteral("Arial"), 11), 1.5), 17},
        {"scaled pixels", AppSettings::scaledFont(pixels, 2.0), 30},
        {"NaN factor leaves the size", AppSettings::scaledFont(points, nan), 12},
        {"infinite factor leaves the size", AppSettings::scaledFont(points, inf), 12},
        {"huge factor is bounded", AppSettings::scaledFont(points, 1e300), 1000},
        {"negative factor is one pixel", AppSettings::scaledFont(points, -3.0), 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.font.pixelSize(), c.expectedPixels) << c.what;
        // fontPixels() has to agree with the size set on the font.
        EXPECT_EQ(AppSettings::fontPixels(c.font), c.expectedPixels) << c.what;
    }
    // A fractional point size is rounded, not cut: 9.6 becomes 10.
    QFont fractional(QStringLiteral("Arial"));
    fractional.setPointSizeF(9.6);
    EXPECT_EQ(AppSettings::screenFont(fractional).pixelSize(), 10);
}

TEST_F(AppSettingsTest, keysAreCaseSensitiveAndTopLevelKeysHaveNoGroup) {
    AppSettings& settings = Settings();
    EXPECT_EQ(settings.value("PageTitle/Height").toInt(), 36);
    // An invalid QVariant means that the key was not found, so the lower-case spelling is a
    // different key.
    EXPECT_FALSE(settings.value("pagetitle/height").isValid());
    // childKeys() lists only keys directly at the current level, so finding both names there shows
    // that they carry no group prefix.
    EXPECT_TRUE(settings.childKeys().contains("FullScreen"));
    EXPECT_TRUE(settings.childKeys().contains("GlobalFontScaling"));
    EXPECT_TRUE(settings.fileName().startsWith(guiSettingsDirectory().path()));
}

} // namespace

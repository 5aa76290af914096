#include "gui/kit/AppSettings.h"
#include "gui/kit/CaptionLabel.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/TouchButton.h"

#include "support/GuiApplication.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>

#include <cmath>
#include <vector>

namespace {

class CaptionTextTest : public ::testing::Test {
protected:
    CaptionTextTest() {
        ensureGuiApplication();
        font.setFamily(QStringLiteral("Arial"));
        font.setPixelSize(12);
        font.setBold(true);
    }

    QFont font;
};

// Rooms are given by the text that just fits them, so that the cases hold whatever the font's exact metrics.
struct FitCase {
    const char* text;
    const char* widthOf; // the room is exactly as wide as this text
    int lines;           // and as high as this many lines
    const char* shown;
};

TEST_F(CaptionTextTest, wrapsAtBlanksAndHyphensAndElidesWhatCannotFit) {
    const std::vector<FitCase> cases = {
        // Text that fits is drawn as written, blanks and given line breaks included.
        {"Output  Status", "Output  Status", 1, "Output  Status"},
        {"Sharp\nness", "Sharp ness", 2, "Sharp\nness"},
        {"", "x", 1, ""},
        // Wider text wraps at blanks (dropped at the break) and after hyphens, never inside a word.
        {"Close Up", "Close", 2, "Close\nUp"},
        {"Un-Assign", "Assign", 2, "Un-\nAssign"},
        {"Set Output Format", "Format", 3, "Set\nOutput\nFormat"},
        {"Wall 10\nPV", "Wall", 3, "Wall\n10\nPV"},
        // A word wider than the room alone keeps its beginning and ends in an ellipsis.
        {"Graphics", "Gra\u2026", 1, "Gra\u2026"},
        {"Cam WeatherMap", "Weather\u2026", 2, "Cam\nWeather\u2026"},
        // More lines than the room holds: the last line that fits ends in an ellipsis...
        {"ZRV-5104 GUI\ndisplay\nfailure", "ZRV-5104", 3, "ZRV-5104\nGUI\ndisplay\u2026"},
        // ...unless all that is left over is blank.
        {"1\n", "1", 1, "1"},
        // One line is drawn even in a room lower than a line.
        {"Cam 1", "Cam 1", 0, "Cam 1"},
        // An elided name keeps whole characters: a flag is one, never one of its two letters, even where that
        // one would fit.
        {"AB\U0001F1EC\U0001F1E7CD", "AB\U0001F1EC\u2026", 1, "AB\u2026"},
    };
    const QFontMetricsF metrics(font);
    for (const FitCase& c : cases) {
        const int width = static_cast<int>(std::ceil(metrics.horizontalAdvance(QString::fromUtf8(c.widthOf))));
        const int height = static_cast<int>(std::ceil(CaptionText::blockHeight(metrics, c.lines)));
        EXPECT_EQ(CaptionText::fitted(QString::fromUtf8(c.text), metrics, QSize(width, height)),
                  QString::fromUtf8(c.shown))
            << c.text;
    }
    // Less than a pixel too wide cuts only the blank bearings at the ends: the text stays whole.
    const int lessThanAPixel = static_cast<int>(metrics.horizontalAdvance(QStringLiteral("Previous")));
    EXPECT_EQ(CaptionText::fitted(QStringLiteral("Previous"), metrics, QSize(lessThanAPixel, 20)), "Previous");
}

TEST_F(CaptionTextTest, aButtonDrawsItsCaptionFittedAndKeepsTheWholeText) {
    TouchButton button(nullptr);
    button.resize(45, 45);
    button.setText(QStringLiteral("Graphics"));
    button.show();
    auto* caption = qobject_cast<CaptionLabel*>(button.titleBar());
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(button.text(), "Graphics");
    const QString shown = caption->shownText();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Gr")) && shown.endsWith(QChar(0x2026))) << shown.toStdString();
    EXPECT_TRUE(CaptionText::fitsWidth(QFontMetricsF(caption->font()), shown, CaptionText::textRect(*caption).width()));

    auto* value = qobject_cast<CaptionLabel*>(button.valueBar());
    ASSERT_NE(value, nullptr);
    button.setIsValueButton(true);
    button.setValue(QStringLiteral("External Locked"));
    EXPECT_TRUE(value->shownText().endsWith(QChar(0x2026)));
}

TEST_F(CaptionTextTest, aTitleBarFitsItsTextInsideItsMargin) {
    TitleBar bar(nullptr);
    bar.setFont(font);
    const QString text = QStringLiteral("Studio Camera");
    // Wide enough for the text on one line, but not once the margin is taken off.
    bar.resize(static_cast<int>(std::ceil(QFontMetricsF(font).horizontalAdvance(text))) + 4, 50);
    bar.setMargin(6);
    bar.setText(text);
    bar.show();
    auto* caption = qobject_cast<CaptionLabel*>(bar.label());
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->shownText(), "Studio\nCamera");
    EXPECT_EQ(bar.text(), text);
    // A fixed note in markup is laid out by the label itself.
    bar.setRichText(QStringLiteral("<b>Studio Camera</b>"));
    EXPECT_EQ(caption->shownText(), bar.text());
}

// A caption that shows a typed or reported name draws it as it was typed: markup in a name is no markup, and a
// bar once given a rich note takes a later name as plain text again.
TEST_F(CaptionTextTest, captionsDrawTypedAndReportedTextsAsPlainText) {
    const char* const names[] = {"Wide <B>", "Cam <A> 2", "Q&lt;A", "<html>Intro", "<b>Logo</b>"};
    TitleBar bar(nullptr);
    bar.resize(400, 40);
    bar.setRichText(QStringLiteral("<b>Note</b>"));
    TouchButton button(nullptr);
    button.resize(400, 80);
    button.setIsValueButton(true);
    bar.show();
    button.show();
    auto* barCaption = qobject_cast<CaptionLabel*>(bar.label());
    auto* buttonCaption = qobject_cast<CaptionLabel*>(button.titleBar());
    auto* buttonValue = qobject_cast<CaptionLabel*>(button.valueBar());
    ASSERT_TRUE(barCaption != nullptr && buttonCaption != nullptr && buttonValue != nullptr);
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const QString text = QString::fromLatin1(name);
        bar.setText(text);
        button.setText(text);
        button.setValue(text);
        for (CaptionLabel* caption : {barCaption, buttonCaption, buttonValue}) {
            EXPECT_TRUE(CaptionText::isPlainText(*caption));
            EXPECT_EQ(caption->shownText(), text);
        }
    }
}

} // namespace

/*
 * Checks that picture::cutTexts reports a text cut off where it is drawn and stays quiet about one
 * that wraps, is hidden or ends in an ellipsis. The test fills one sheet with labels, a button and
 * a table, sized from the font in use, shows it and compares the returned lines by count, order
 * and beginning. The sheet owns the widgets, so they go with it.
 */
#include "gui/kit/TouchButton.h"

#include "support/GuiApplication.h"
#include "support/QStringPrinter.h"
#include "support/scenes/FitCheck.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <QTableWidget>

#include <cmath>
#include <memory>

namespace {

QLabel* label(QWidget* sheet, const QString& text, int width, bool wordWrap) {
    auto* shown = new QLabel(text, sheet);
    QFont font = shown->font();
    font.setPixelSize(12);
    shown->setFont(font);
    shown->setWordWrap(wordWrap);
    shown->setGeometry(0, 0, width, 40);
    return shown;
}

int widthOf(const QLabel* shown, const QString& text) {
    // Rounded up, so that a label of this width holds the measured text whole: 31.2 gives 32.
    return static_cast<int>(std::ceil(QFontMetricsF(shown->font()).horizontalAdvance(text)));
}

// The picture program's check lists what is cut where it is drawn, and only that.
TEST(FitCheck, listsTextsCutWithoutAnEllipsis) {
    ensureGuiApplication();
    auto sheet = std::make_unique<QWidget>();
    sheet->resize(400, 300);

    QLabel* clipped = label(sheet.get(), QStringLiteral("Graphics"), 10, false);
    clipped->setObjectName(QStringLiteral("Clipped"));
    clipped->setFixedWidth(widthOf(clipped, QStringLiteral("Graph")));
    QLabel* brokenWord = label(sheet.get(), QStringLiteral("Close Up"), 10, true);
    brokenWord->setObjectName(QStringLiteral("Broken"));
    // Wrapping breaks between words, so "Close" is cut in a line with room for "Clos".
    brokenWord->setFixedWidth(widthOf(brokenWord, QStringLiteral("Clos")));
    QLabel* wrapped = label(sheet.get(), QStringLiteral("Close Up"), 10, true);
    wrapped->setFixedWidth(widthOf(wrapped, QStringLiteral("Close")));
    QLabel* hidden = label(sheet.get(), QStringLiteral("Graphics"), 10, false);
    // An explicit hide outlasts the sheet's own show() below.
    hidden->hide();
    // The kit's captions end in an ellipsis where they cannot fit.
    auto* button = new TouchButton(sheet.get());
    button->setGeometry(0, 50, 45, 45);
    button->setText(QStringLiteral("Graphics"));

    // A table shortens a text to its cell; a column reaching past the table's edge is cut there all the same.
    auto* table = new QTableWidget(2, 1, sheet.get());
    table->setObjectName(QStringLiteral("Table"));
    table->setGeometry(100, 100, 120, 80);
    // 200 pixels in a table of 120: the text must be measured against what is visible, not against
    // its column.
    table->setColumnWidth(0, 200);
    table->setItem(0, 0, new QTableWidgetItem(QStringLiteral("Weather wall and studio")));
    table->setItem(1, 0, new QTableWidgetItem(QStringLiteral("News")));

    sheet->show();
    QCoreApplication::processEvents();
    const QStringList faults = picture::cutTexts(sheet.get());
    // Asserted, since the at() calls below need three entries.
    ASSERT_EQ(faults.size(), 3) << faults.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(faults.at(0).startsWith(QStringLiteral("\"Clipped\" \"Graphics\": text ")))
        << faults.at(0).toStdString();
    EXPECT_TRUE(faults.at(1).startsWith(QStringLiteral("\"Broken\" \"Close Up\": text ")))
        << faults.at(1).toStdString();
    EXPECT_TRUE(faults.at(2).startsWith(QStringLiteral("\"Table\" cell 0,0 \"Weather wall and studio\": text ")))
        << faults.at(2).toStdString();
}

} // namespace

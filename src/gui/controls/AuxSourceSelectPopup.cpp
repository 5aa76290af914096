/*
 * Labels the pop-up's four side buttons and fills its Other list from a fixed table of sources.
 * Each row carries its routing numbers as one text, so the table alone decides what a choice
 * stands for.
 */
#include "gui/controls/AuxSourceSelectPopup.h"

#include "gui/controls/PopUpTables.h"

#include <QListWidgetItem>
#include <QString>
#include <QVariant>

namespace {
// List indexes start at 0 while side buttons count from 1, so list 3 belongs to button 4, "Other".
constexpr int kAuxSourceOtherList = 3;
} // namespace

// The M/E card (module 0, slot 8) outputs, then the still-store buffers (module 32, slot 14).
const AuxSourceSelectPopup::sOtherSource AuxSourceSelectPopup::sMEData[kOtherSources] = {
    {"PROGRAM", 0, 8, 0, 1},  {"PREVIEW", 0, 8, 1, 1},  {"CLNFEED", 0, 8, 2, 1},   {"M/E1 PGM", 0, 8, 3, 1},
    {"M/E1 PVW", 0, 8, 4, 1}, {"M/E1 CLN", 0, 8, 5, 1}, {"M/E2 PGM", 0, 8, 6, 1},  {"M/E2 PVW", 0, 8, 7, 1},
    {"M/E2 CLN", 0, 8, 8, 1}, {"STL BUF 1", 32, 14, 0, 0}, {"STL BUF 2", 32, 14, 1, 0}, {"STL BUF 3", 32, 14, 2, 0},
};

// While the base constructor runs, virtual calls cannot reach this class's setupMisc, so the list
// is filled again in the body.
AuxSourceSelectPopup::AuxSourceSelectPopup(QWidget* parent, bool shortList)
    : PopUpMapSelect(parent, true), m_bShortList(shortList) {
    const char* const sideTexts[] = {"Sources", "Test\nPatterns", "Color\nBG", "Other"};
    for (unsigned int i = 0; i < 4; ++i)
        setSideButtonText(i + 1, QString::fromLatin1(sideTexts[i]));
    // The base's crosspoint returns are not offered here; ours replace them.
    AuxSourceSelectPopup::setupMisc();
    setEnterButtonText(QStringLiteral("Assign"));
}

void AuxSourceSelectPopup::setupMisc() {
    QList<QListWidgetItem*>& other = mutableList(kAuxSourceOtherList);
    // Emptying the list first keeps a repeated call from doubling the rows.
    PopUpTables::deleteListItems(other);
    for (const sOtherSource& source : sMEData) {
        // PREVIEW becomes "0 8 1 1" and STL BUF 1 becomes "32 14 0 0"; the order of the numbers
        // must stay as it is for whoever splits the text.
        const QString data = QStringLiteral("%1 %2 %3 %4")
                                 .arg(source.module)
                                 .arg(source.slot)
                                 .arg(source.index)
                                 .arg(source.connector);
        other.append(PopUpTables::newListItem(QString::fromLatin1(source.name), QVariant(data)));
    }
}

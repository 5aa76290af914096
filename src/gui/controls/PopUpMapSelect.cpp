/*
 * Offers four lists in one table: inputs, test patterns, colour backgrounds and other sources.
 * Each list is kept as items in m_lists, and a side button makes showSelectedTable write the
 * matching one into the table. The last three are filled once at construction, while the inputs
 * are rebuilt on the window's signals and reach the table only while they are the list shown. The
 * meaning of a row's data depends on its list: a device string, a pattern, an index or a
 * crosspoint input.
 */
#include "gui/controls/PopUpMapSelect.h"

#include "gui/controls/CustomQTable.h"
#include "gui/controls/KnobHandler.h"
#include "gui/controls/PopUpTables.h"
#include "gui/kit/AppSettings.h"
#include "gui/kit/Colors.h"
#include "gui/kit/DUZUtilities.h"

#include <QListWidgetItem>

namespace {
// These values index m_lists and are one less than the side button numbers, so their order must
// follow the buttons.
enum MapSelectList { kMapInputs = 0, kMapTestPatterns = 1, kMapColorBGs = 2, kMapOther = 3 };
constexpr int kMapRowAlignment = Qt::AlignLeft | Qt::AlignVCenter;
} // namespace

const QString PopUpMapSelect::sksSourceTitle = QStringLiteral("Select the source to\n map to\n");
const QString PopUpMapSelect::sksFillTitle = QStringLiteral("Select the linear key fill\nto map to\n");

// Crosspoint inputs of the switcher matrix.
const PopUpMapSelect::sMiscSource PopUpMapSelect::sMiscData[kMiscSources] = {
    {"M/E 1 PGM Return", 53}, {"M/E 2 PGM Return", 29}, {"STL BUF 1", 35}, {"STL BUF 2", 55}, {"STL BUF 3", 51},
};

PopUpMapSelect::PopUpMapSelect(QWidget* parent, bool embedded)
    : VirtualTableSelectKeypad(parent, QSize(1, 25), embedded) {
    setKnobSensitivity(EnumValue(KnobHandler::s_eSensitivityEnum, 0));
    styleListTable(AppSettings::fontValue(QStringLiteral("TablePopup/TableFont")));
    fitListColumn();
    setEnterButtonText(QStringLiteral("Map"));
    // This class's own fillers: virtual calls from a constructor run these, and a subclass runs its own later.
    PopUpMapSelect::setupInputs();
    PopUpMapSelect::setupTestPatterns();
    PopUpMapSelect::setupColorBGs();
    PopUpMapSelect::setupMisc();
    setSideButtonSelectedState(1, true);
    setSideButtonEnabledState(4, true);
    // Joined after the lists are filled, so a click always finds them ready.
    connect(this, &VirtualTableSelectKeypad::sideButtonClicked, this, &PopUpMapSelect::showSelectedTable);
}

// The items belong to this class, whichever list is on display.
PopUpMapSelect::~PopUpMapSelect() {
    for (QList<QListWidgetItem*>& list : m_lists)
        PopUpTables::deleteListItems(list);
}

void PopUpMapSelect::fitListColumn() {
    // The frame is taken off on both sides: a table 400 wide with a frame of 1 gets a column of
    // 398.
    if (CustomQTable* t = table())
        t->setColumnWidth(0, t->width() - 2 * t->frameWidth());
}

QString PopUpMapSelect::getDeviceForRow(int, QVariant data) {
    return data.isValid() && !data.isNull() ? data.toString() : QString();
}

void PopUpMapSelect::updateButtonDisplay(int button) {
    // Buttons 61, 62 and 71 are the M/E buttons of the bus.
    if (button == 61 || button == 62 || button == 71)
        m_sButtonText = QStringLiteral("Button : M/E");
    else
        m_sButtonText = QStringLiteral("Button : ") + QString::number(button);
    // Passing the stored flag back keeps the current prompt and changes only the button text.
    setKeypadTitle(m_bSource);
}

void PopUpMapSelect::setKeypadTitle(bool source) {
    // Remembered so that a later updateButtonDisplay repeats the same prompt.
    m_bSource = source;
    setTitle((source ? sksSourceTitle : sksFillTitle) + m_sButtonText);
}

void PopUpMapSelect::setDefaultState() {
    setSideButtonSelectedState(1, true);
    // The list is written before the row is selected, as writing replaces the rows.
    showSelectedTable(1);
    selectRow(0, true);
}

// Fills the inputs and joins the signals. The unique connections let it run again without each
// signal then rebuilding the list twice.
void PopUpMapSelect::setupInputs() {
    updateInputs(SlotNumber{1}, tag_eCardInputElement{PopUpTables::kAllInputElements});
    if (QObject* window = DUZUtilities::GetTouchScreenWindowObj()) {
        // The window's class lives above this library, so its signals are joined by signature.
        connect(window, SIGNAL(signalInputSlotChanged(SlotNumber, int, eCardInputElement)), this,
                SLOT(updateInputs(SlotNumber, int, eCardInputElement)), Qt::UniqueConnection);
        connect(window, SIGNAL(signalCardStatusChanged(SlotNumber)), this, SLOT(updateInputs(SlotNumber)),
                Qt::UniqueConnection);
    }
}

// Appends without clearing, unlike updateInputs, so a second call would list every pattern twice.
// The same holds for setupColorBGs and setupMisc.
void PopUpMapSelect::setupTestPatterns() {
    for (const tag_sTestPatternData& pattern : m_sTestPatternData)
        m_lists[kMapTestPatterns].append(PopUpTables::newListItem(pattern.name, QVariant(pattern.pattern)));
}

void PopUpMapSelect::setupColorBGs() {
    // Names count from 1 and the data from 0: "Color BG 1" carries 0.
    for (int j = 0; j < kColorBackgrounds; ++j)
        m_lists[kMapColorBGs].append(PopUpTables::newListItem(QStringLiteral("Color BG %1").arg(j + 1), QVariant(j)));
}

void PopUpMapSelect::setupMisc() {
    for (const sMiscSource& source : sMiscData)
        m_lists[kMapOther].append(PopUpTables::newListItem(QString::fromLatin1(source.name), QVariant(source.xptInput)));
}

void PopUpMapSelect::updateInputs(SlotNumber eSlot, eCardInputElement eElementChanged) {
    if (!PopUpTables::rebuildsInputs(int(eSlot), int(eElementChanged)))
        return;
    QList<QListWidgetItem*>& inputs = m_lists[kMapInputs];
    // The old items are deleted and the list refilled even when another list is on display, so the
    // next click on the inputs button shows the current ones.
    PopUpTables::deleteListItems(inputs);
    for (const PopUpTables::ReadyInput& input : PopUpTables::readyInputs())
        inputs.append(PopUpTables::newListItem(input.name, QVariant(input.device)));
    // The first fill sets up the table itself, and the column is fitted again afterwards. Later
    // fills only rewrite the rows, and only if the inputs are on display.
    if (m_bFirstFill) {
        m_bFirstFill = false;
        setTable(inputs, true);
        fitListColumn();
    } else if (m_iShownList == kMapInputs) {
        writeList(kMapInputs);
    }
}

void PopUpMapSelect::updateInputs(SlotNumber eSlot) {
    updateInputs(eSlot, tag_eCardInputElement{PopUpTables::kAllInputElements});
}

void PopUpMapSelect::updateInputs(SlotNumber eSlot, int, eCardInputElement eElementChanged) {
    updateInputs(eSlot, eElementChanged);
}

void PopUpMapSelect::updateInputs(SlotNumber eSlot, int) {
    updateInputs(eSlot, tag_eCardInputElement{PopUpTables::kAllInputElements});
}

void PopUpMapSelect::writeList(int list) {
    QList<QListWidgetItem*>& items = m_lists[list];
    // An empty list clears the table instead of going through updateTable, so no row of the
    // previous list stays choosable, and the paging is renewed for zero rows.
    if (items.isEmpty()) {
        if (table()) {
            table()->changeRowCount(0);
            adjustPaging();
        }
        return;
    }
    // Every list is sorted except the other sources, which keep the order of sMiscData unless
    // m_bSortOther is set.
    updateTable(items, list != kMapOther || m_bSortOther);
    setColumnTextAlignment(0, kMapRowAlignment);
}

void PopUpMapSelect::showSelectedTable(unsigned int iSelectedBtn) {
    // Button numbers start at 1. Rejecting 0 and numbers above kLists here keeps the index into
    // m_lists within bounds.
    if (iSelectedBtn < 1 || iSelectedBtn > unsigned(kLists))
        return;
    m_iShownList = int(iSelectedBtn) - 1;
    writeList(m_iShownList);
    // The first row becomes current after each switch, so a position in the previous list does not
    // carry over; an empty list has no row to choose.
    if (table() && table()->rowCount() > 0)
        table()->setCurrentCell(0, 0);
    setColumnTextAlignment(0, kMapRowAlignment);
}

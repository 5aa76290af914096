// The multiviewer setup page: its enumerations, table, layout pictures and labels, tool bar, knob and selection,
// the sub-pages it opens, and the layout and format changes it follows. What it does for one window's settings is
// in SystemMVRSetupScreenWindows.cpp.
#include "gui/menus/multiviewer/SystemMVRSetupScreen.h"

#include "foundation/Property.h"
#include "foundation/PropertyNames.h"
#include "foundation/SBCDataInterface.h"
#include "gui/controls/CardMVRInfo.h"
#include "gui/controls/CustomQTable.h"
#include "gui/controls/HorizontalToolBar.h"
#include "gui/controls/KnobsToolBar.h"
#include "gui/controls/PopUpMVRSourceSelect.h"
#include "gui/controls/VirtualKeyboard.h"
#include "gui/kit/AppSettings.h"
#include "gui/kit/Colors.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/TouchButton.h"
#include "gui/kit/Utils.h"
#include "gui/menus/multiviewer/MultiviewerLayoutPictures.h"
#include "gui/menus/multiviewer/SystemMVRClockScreen.h"
#include "gui/menus/multiviewer/SystemMVRColorScreen.h"
#include "gui/menus/multiviewer/SystemMVRLayoutScreen.h"
#include "gui/menus/multiviewer/SystemMVROutputSetupScreen.h"
#include "gui/shell/MenuTable.h"
#include "gui/shell/TouchScreenWindow.h"
#include "model/MultiviewerLayouts.h"

#include <QHeaderView>
#include <QLabel>
#include <QPixmap>

namespace {

// One row of an enumeration table. mvrSetupBuildEnum hands the fields to addMember in this order
// and adds white as the last colour.
struct MvrSetupEnumMember {
    const char* name;
    const char* label;
    const char* abbreviation;
    QColor back;
};

// The order matters: updateLayout picks member 1 for a running clock and 0 for a stopped one.
const MvrSetupEnumMember kMvrSetupPipModeMembers[] = {
    {"Off", "Off", "Off", Colors::functionButtonColor},
    {"On", "On", "On", Colors::functionButtonColor},
};
// Off and On keep the numbers 0 and 1 they have in the two-member table, and Clock is added as 2.
const MvrSetupEnumMember kMvrSetupPipClockModeMembers[] = {
    {"Off", "Off", "Off", Colors::functionButtonColor},
    {"On", "On", "On", Colors::functionButtonColor},
    {"Clock", "Clock", "Clock", Colors::functionButtonColor},
};
// Default faces of the four UMD colours until the frame reports the colours of buckets 4 to 7.
const MvrSetupEnumMember kMvrSetupUMDBucketMembers[] = {
    {"UMD1", "UMD\n1", "UMD 1", Colors::gray},
    {"UMD2", "UMD\n2", "UMD 2", Colors::blue},
    {"UMD3", "UMD\n3", "UMD 3", Colors::orange},
    {"UMD4", "UMD\n4", "UMD 4", Colors::red},
};

// Builds an enumeration from a table, whose length N is deduced from the array. Members are added
// in table order, so a member's number is its row: "UMD3" becomes 2.
template <std::size_t N> Enum* mvrSetupBuildEnum(const char* name, const MvrSetupEnumMember (&members)[N]) {
    // Never destroyed: the buttons and cells find it by name for the whole run.
    auto* e = new Enum(name);
    for (const MvrSetupEnumMember& m : members)
        e->addMember(m.name, m.label, m.abbreviation, m.back, Colors::white);
    return e;
}

struct MvrSetupColumn {
    const char* header;
    int width;
};
// In the order of the table's columns. The widths add up to 44 + 46 + 82 + 168 + 44 = 384, the
// width of kMvrSetupTableSize, so widening one column means narrowing another or enlarging the
// table.
constexpr MvrSetupColumn kMvrSetupColumns[SystemMVRSetupScreen::kTableColumns] = {
    {"PIP#", 44}, {"Mode", 46}, {"Source", 82}, {"UMD Text", 168}, {"Color", 44},
};

// The UMD colour cache: hue, saturation and luma of each UMD colour, never bound to a knob.
struct MvrSetupHSLProperty {
    const char* name;
    const char* label;
    int maximum;
};
// The order fixes the layout of each cached colour: umdColorHSL returns hue, saturation and luma
// in this sequence.
constexpr MvrSetupHSLProperty kMvrSetupHSLProperties[] = {
    {"Hue", "UMD Hue", 360}, {"Sat", "UMD Sat", 100}, {"Luma", "UMD Luma", 100}};
constexpr int kMvrSetupHSLStart = 50;

// Placement on the page; the pictures lie inside the image panel.
const QRect kMvrSetupImagePanel(12, 8, 300, 432);
// Added to the panel's right(), which in Qt is left + width - 1: 12 + 300 - 1 = 311, so the table
// starts at x = 323.
constexpr int kMvrSetupTableGap = 12;
const QSize kMvrSetupTableSize(384, 432);
// Size given when the table is created; doLayout then sets the final geometry from
// kMvrSetupTableSize.
const QSize kMvrSetupTableBaseSize(392, 432);
const QRect kMvrSetupSinglePicture(8, 36, 288, 240);
const QRect kMvrSetupDualPicture(8, 40, 288, 408);
const QRect kMvrSetupFormatLabel(12, 8, 300, 30);
const QRect kMvrSetupLayoutLabel(12, 38, 300, 24);
constexpr int kMvrSetupFirstCaptionBelowPicture = 190;
constexpr int kMvrSetupSecondCaptionAbovePictureEnd = 38;
constexpr int kMvrSetupCaptionHeight = 24;
constexpr int kMvrSetupKnobFirstMaximum = 18;

} // namespace

// Objects in one source file are initialised in the order of their definition, so these three must
// stay below the member tables they read.
Enum* const SystemMVRSetupScreen::m_esPipModeEnum = mvrSetupBuildEnum("PipMode", kMvrSetupPipModeMembers);
Enum* const SystemMVRSetupScreen::m_esPipClockModeEnum =
    mvrSetupBuildEnum("PipClockMode", kMvrSetupPipClockModeMembers);
Enum* const SystemMVRSetupScreen::m_esUMDBucketEnum = mvrSetupBuildEnum("UMDBucket", kMvrSetupUMDBucketMembers);

SystemMVRSetupScreen::SystemMVRSetupScreen(QWidget* parent) : MenuScreen(parent) {
    // The page starts from the default UMD faces; the frame's colours replace them as they are reported.
    for (int k = 0; k < kUMDColors; ++k)
        m_esUMDBucketEnum->replaceBackColor(k, kMvrSetupUMDBucketMembers[k].back);
    // Two values are kept for the Mode button, one per enumeration. updateLayout shows the Off/On
    // one in fixed clock layouts and the Off/On/Clock one in the others.
    m_modeValue = EnumValue(m_esPipModeEnum, 0);
    m_clockModeValue = EnumValue(m_esPipClockModeEnum, 0);
    m_umdBucketValue = EnumValue(m_esUMDBucketEnum, 0);
    firstShow = true;
    title = QString::fromLatin1(getMenuScreen(MENU_SYSTEM_MULTIVIEWER));
    pagePrompt = QStringLiteral("Setup selected monitor layout");
    setObjectName(QStringLiteral("SystemMVRSetupScreen"));
    // Each colour gets three properties that start at 50 and range from 0 to the maximum in the
    // table. They are held by plain pointers, and the destructor frees them.
    for (QList<Property*>& hsl : m_umdColorCache)
        for (const MvrSetupHSLProperty& p : kMvrSetupHSLProperties)
            hsl.append(new Property(p.name, p.label, QVariant(kMvrSetupHSLStart), QVariant(0), QVariant(p.maximum),
                                    QVariant()));
    loadImages();
    createControls();
}

SystemMVRSetupScreen::~SystemMVRSetupScreen() {
    // The cached properties were made with new in the constructor, so they are deleted here.
    for (QList<Property*>& hsl : m_umdColorCache)
        qDeleteAll(hsl);
    // The sub-pages belong to the main window, which may have deleted them first. The output page stays with the
    // window.
    delete m_pLayoutPage.data();
    delete m_pColorPage.data();
    delete m_pClockPage.data();
}

// The entries stand at the positions that toolButton and the click handlers use as indexes, so
// moving one means changing the matching button constant. The first four must also keep the order
// of the sub-page list in onHorizToolBarClicked.
MenuScreen::ButtonData* SystemMVRSetupScreen::getHorizToolBarData(int* size) {
    // Built on the first call.
    static ButtonData table[] = {
        MenuScreen::clickButton("Output\nSetup", Colors::subMenuButtonColor),
        MenuScreen::clickButton("Select\nLayout", Colors::subMenuButtonColor),
        MenuScreen::clickButton("Select\nColors", Colors::subMenuButtonColor),
        MenuScreen::clickButton("Clock\nSetup", Colors::subMenuButtonColor),
        MenuScreen::hiddenButton(),
        MenuScreen::popUpButton("Mode", EnumValue(m_esPipModeEnum, 0)),
        MenuScreen::clickButton("Assign\nSource", Colors::functionButtonColor),
        MenuScreen::clickButton("UMD\nText", Colors::functionButtonColor),
        MenuScreen::popUpButton("UMD\nColor", EnumValue(m_esUMDBucketEnum, 0)),
        MenuScreen::clickButton("Back", Colors::subMenuButtonColor),
    };
    *size = static_cast<int>(std::size(table));
    return table;
}

void SystemMVRSetupScreen::loadImages() {
    for (int layout = 0; layout < MultiviewerLayoutPictures::kLayoutCount; ++layout) {
        const QImage picture = MultiviewerLayoutPictures::setupPicture(layout);
        // Layouts without a picture are left out of the map, which is why updateLayout asks
        // contains() before it shows one.
        if (!picture.isNull())
            m_layoutImages.insert(layout, picture);
    }
}

void SystemMVRSetupScreen::createControls() {
    hasKnobsToolbar = true;
    MenuScreen::createControls();

    // The table comes first: the connection below needs it, and the row knob takes its maximum
    // from the table's row count.
    createTable();
    connect(m_pTable, &QTableWidget::currentCellChanged, this, &SystemMVRSetupScreen::updateTableSelectedState);

    if (KnobsToolBar* knobs = knobsToolbar()) {
        // Knob 0 moves the table selection. The range from 1 set here is the starting one;
        // updateLayout replaces it with rows counted from 0.
        TouchButton* rowKnob = knobs->knobButton(0);
        rowKnob->setValue(1);
        rowKnob->setMinimum(1);
        rowKnob->setMaximum(m_pTable->rowCount());
        rowKnob->setToolTip(QStringLiteral("Pip row "));
        rowKnob->setKnobWhenHidden(true);
    }

    createLabels();

    // The pop-up is a child of this page and goes with it, unlike the sub-pages below, which are
    // children of the main window.
    m_pSourcePopUp = new PopUpMVRSourceSelect(this);
    m_pSourcePopUp->setSideButtonText(1, QStringLiteral("Sources"));
    m_pSourcePopUp->setSideButtonText(2, QStringLiteral("Aux"));
    m_pSourcePopUp->setSideButtonText(3, QStringLiteral("Other"));
    // The two-argument form of the overloaded signal is picked here.
    connect(m_pSourcePopUp, qOverload<QVariant, QVariant>(&VirtualTableKeypad::acceptButtonClicked), this,
            &SystemMVRSetupScreen::onSourceAcceptButtonClicked);
    connect(m_pSourcePopUp, &TouchControl::visibleChanged, this, &SystemMVRSetupScreen::onSourcePopUpVisibleChange);

    QWidget* window = DUZUtilities::GetTouchScreenWindowObj();
    m_pOutputPage = new SystemMVROutputSetupScreen(window);
    m_pLayoutPage = new SystemMVRLayoutScreen(window);
    m_pColorPage = new SystemMVRColorScreen(window);
    m_pClockPage = new SystemMVRClockScreen(window);

    m_pImagePanel->show();

    // If the main window is missing or of another type, the cast gives null and none of these
    // signals is connected.
    if (auto* w = qobject_cast<TouchScreenWindow*>(window)) {
        connect(w, &TouchScreenWindow::signalInputSlotChanged, this, &SystemMVRSetupScreen::slotInputCardInfoChanged);
        connect(w, &TouchScreenWindow::signalColorBucketChanged, this, &SystemMVRSetupScreen::updateColorBuckets);
        connect(w, &TouchScreenWindow::signalNetworkSettingChanged, this,
                &SystemMVRSetupScreen::slotEthernetSettingUpdated);
        connect(w, &TouchScreenWindow::signalAuxDestPropertyChanged, this,
                &SystemMVRSetupScreen::slotAuxDestPropertyChanged);
    }
    connect(VirtualKeyboard::instance(), &VirtualKeyboard::valueReady, this,
            &SystemMVRSetupScreen::onKeyboardDataReady);
}

void SystemMVRSetupScreen::createTable() {
    m_pTable = new CustomQTable(kTableRows, kTableColumns, this);
    m_pTable->setHorizHeaderColors(Colors::red, Colors::white);
    m_pTable->resize(kMvrSetupTableBaseSize);
    m_pTable->verticalHeader()->hide();
    m_pTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pTable->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pTable->setFont(AppSettings::fontValue(QStringLiteral("StandardTable/SmallTableFont")));
    QStringList headers;
    for (int c = 0; c < kTableColumns; ++c) {
        headers << QString::fromLatin1(kMvrSetupColumns[c].header);
        m_pTable->setColumnWidth(c, kMvrSetupColumns[c].width);
    }
    m_pTable->setHorizontalHeaderLabels(headers);
    // item() is null for a cell that holds no item, so such cells are passed over.
    for (int r = 0; r < m_pTable->rowCount(); ++r)
        if (QTableWidgetItem* item = m_pTable->item(r, PIP_NUMBER))
            item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void SystemMVRSetupScreen::createLabels() {
    const QFont labelFont = AppSettings::fontValue(QStringLiteral("TablePopup/TableFont"));
    // The panel is created before the labels. They are its siblings on the page and are raised
    // below, so that they are drawn over it.
    m_pImagePanel = Utils::createStdPalette(this);
    m_pLayoutLabel = Utils::createStdPalette(this);
    m_pFirstCaption = Utils::createStdPalette(this);
    m_pSecondCaption = Utils::createStdPalette(this);
    m_pFormatLabel = Utils::createStdPalette(this);
    m_pFormatLabel->setBackColor(Colors::black);
    m_pFormatLabel->setBackgroundBrush(QBrush(Colors::black));
    m_pFormatLabel->borderColor = Colors::black;
    m_pFormatLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (TitleBar* label : {m_pLayoutLabel, m_pFirstCaption, m_pSecondCaption, m_pFormatLabel}) {
        label->setFont(labelFont);
        // The labels are one line of 24 or 30 pixels: no margin above and below the text.
        label->setMargin(0);
        label->setLabelContentsMargins(6, 0, 6, 0);
        label->raise();
    }
    m_pFirstCaption->setAlignment(Qt::AlignCenter);
    m_pSecondCaption->setAlignment(Qt::AlignCenter);
    // This caption has a fixed text and stays hidden until updateLayout meets a dual layout; the
    // first caption gets its text there.
    m_pSecondCaption->setText(QStringLiteral("Monitor 2"));
    m_pSecondCaption->hide();

    // Pointers to the two members are looped over, so that one body can create both labels and
    // store them. They are children of the image panel, which makes their geometry relative to it,
    // and they stay hidden until updateLayout shows one.
    for (QLabel** picture : {&m_pSinglePicture, &m_pDualPicture}) {
        *picture = new QLabel(m_pImagePanel);
        (*picture)->setAutoFillBackground(false);
        // The margin before the frame: set after it, the margin would replace the frame's own width and push all
        // but the frame's left line out of the label.
        (*picture)->setContentsMargins(6, 0, 0, 0);
        (*picture)->setFrameStyle(QFrame::Panel);
        (*picture)->raise();
        (*picture)->hide();
    }
}

void SystemMVRSetupScreen::doLayout() {
    MenuScreen::doLayout();
    // The panel is made in createLabels, after the table, so a null panel means the controls are
    // not built yet and there is nothing to place.
    if (m_pImagePanel == nullptr)
        return;
    m_pImagePanel->setGeometry(kMvrSetupImagePanel);
    m_pTable->setGeometry(
        QRect(QPoint(kMvrSetupImagePanel.right() + kMvrSetupTableGap, kMvrSetupImagePanel.top()), kMvrSetupTableSize));
    m_pSinglePicture->setGeometry(kMvrSetupSinglePicture);
    m_pDualPicture->setGeometry(kMvrSetupDualPicture);
    m_pFormatLabel->setGeometry(kMvrSetupFormatLabel);
    m_pLayoutLabel->setGeometry(kMvrSetupLayoutLabel);
    // The top is 36 + 190 = 226, and the caption is as wide as the panel so that its centred text
    // lies in the panel's middle.
    m_pFirstCaption->setGeometry(kMvrSetupImagePanel.left(),
                                 kMvrSetupSinglePicture.top() + kMvrSetupFirstCaptionBelowPicture,
                                 kMvrSetupImagePanel.width(), kMvrSetupCaptionHeight);
    // QRect::bottom() is top + height - 1, here 40 + 408 - 1 = 447, so this caption starts at 447
    // - 38 = 409.
    m_pSecondCaption->setGeometry(kMvrSetupImagePanel.left(),
                                  kMvrSetupDualPicture.bottom() - kMvrSetupSecondCaptionAbovePictureEnd,
                                  kMvrSetupImagePanel.width(), kMvrSetupCaptionHeight);
}

void SystemMVRSetupScreen::onShow() {
    MenuScreen::onShow();
    if (KnobsToolBar* knobs = knobsToolbar()) {
        knobs->show();
        // Set again before the buttons are hidden below, because the selection follows knob 0
        // through onKnobButtonValueChanged.
        knobs->knobButton(0)->setKnobWhenHidden(true);
        for (int k = 0; k < KnobsToolBar::kKnobCount; ++k)
            knobs->knobButton(k)->hide();
    }
    // The selection returns to the first row on the first show, and on the next show after
    // slotEthernetSettingUpdated has set the flag again. Other shows keep the row that was
    // selected.
    if (firstShow) {
        m_pTable->setCurrentCell(0, 0);
        setUpHorizontalToolBar();
        firstShow = false;
    }
}

void SystemMVRSetupScreen::onHide() {
    MenuScreen::onHide();
    // The pop-up must be closed before the knobs are hidden: its visibility change reaches
    // onSourcePopUpVisibleChange, which shows the knobs again when the pop-up goes.
    if (m_pSourcePopUp->isVisible())
        m_pSourcePopUp->hide();
    if (KnobsToolBar* knobs = knobsToolbar())
        knobs->hide();
}

SystemMVROutputSetupScreen* SystemMVRSetupScreen::outputPage() const {
    return m_pOutputPage.data();
}

SystemMVRLayoutScreen* SystemMVRSetupScreen::layoutPage() const {
    return m_pLayoutPage.data();
}

SystemMVRColorScreen* SystemMVRSetupScreen::colorPage() const {
    return m_pColorPage.data();
}

SystemMVRClockScreen* SystemMVRSetupScreen::clockPage() const {
    return m_pClockPage.data();
}

// A fixed clock layout has one more row, for the clock, directly after the windows. With 4 windows
// the result is 5, and the clock's row index is 4, equal to m_iWindowCount.
int SystemMVRSetupScreen::rowsInUse() const {
    return m_bFixedClockLayout ? m_iWindowCount + 1 : m_iWindowCount;
}

int SystemMVRSetupScreen::currentRow() const {
    return m_pTable->currentRow();
}

// Counts from 1, as the frame does: row 0 gives 1. Without a table or a current row the result is
// an invalid QVariant.
QVariant SystemMVRSetupScreen::selectedItem() const {
    const int row = m_pTable != nullptr ? m_pTable->currentRow() : -1;
    return row >= 0 ? QVariant(row + 1) : QVariant();
}

// Gives null when the bar does not exist or has no button at the index, so callers test the result
// before using it.
TouchButton* SystemMVRSetupScreen::toolButton(int index) const {
    return hToolBar() != nullptr ? hToolBar()->buttons().value(index, nullptr) : nullptr;
}

// Takes a row counted from 0 and judges it by m_iCurrentLayout, so that member must already hold
// the new layout when rows are refilled.
bool SystemMVRSetupScreen::windowMayCarryClock(int row) const {
    return isMVRPIPValidForClock(static_cast<eMVLayoutType>(m_iCurrentLayout), row);
}

// Returns hue, saturation and luma in that order, or an empty list when k is out of range.
QList<int> SystemMVRSetupScreen::umdColorHSL(int k) const {
    QList<int> values;
    if (k >= 0 && k < kUMDColors)
        for (const Property* p : m_umdColorCache[static_cast<std::size_t>(k)])
            values.append(p->value().toInt());
    return values;
}

// Sorts the frame's reports. Layout, format and clock reports are handled first because they do
// not have to name a window in use; the rest must pass the row check further down.
void SystemMVRSetupScreen::slotFrameValueChanged(QString dev, QString propertyName, QString value) {
    if (!propertyName.startsWith(QLatin1String(prop::MVR_)) && propertyName != QLatin1String(prop::OS_Format))
        return;
    if (propertyName == QLatin1String(prop::MVR_Layout)) {
        const int layout = value.toInt();
        // A repeated report must not go further, since updateLayout clears the whole table and
        // moves the selection back to row 0.
        if (layout == m_iCurrentLayout)
            return;
        // The window count and the layout-zero flag are set before updateLayout, which fills rows
        // by the count and can trigger updateTableSelectedState, which reads the flag.
        m_iWindowCount = getMVRNumberOfPips(static_cast<eMVLayoutType>(layout));
        m_bLayoutZero = layout == 0;
        updateLayout(static_cast<eMVLayoutType>(layout));
        // Has to follow updateLayout, which stores the new number in m_iCurrentLayout for the
        // label to read.
        updateLayoutLabel();
        return;
    }
    if (propertyName == QLatin1String(prop::MVR_OutputFormat) || propertyName == QLatin1String(prop::OS_Format)) {
        updateFormatLabel();
        return;
    }
    if (propertyName == QLatin1String(prop::MVR_ClockMode)) {
        // Passed on ahead of the row check, so the row can be -1 when the device is not a number,
        // or m_iWindowCount for the clock's own row.
        reportedClockMode(dev.toInt() - 1, value);
        return;
    }
    // Windows are numbered from 1 in reports and from 0 in the table: device "3" is row 2. Text
    // that is not a number becomes 0 and so row -1, which is dropped below.
    const int row = dev.toInt() - 1;
    if (row < 0 || row >= m_iWindowCount)
        return;
    if (propertyName == QLatin1String(prop::MVR_UMDText))
        reportedUMDText(row, value);
    else if (propertyName == QLatin1String(prop::MVR_Source))
        reportedSource(row, value);
    else if (propertyName == QLatin1String(prop::MVR_EnableMode))
        reportedEnableMode(row, value);
    else if (propertyName == QLatin1String(prop::MVR_UMDBackground))
        reportedUMDColor(row, value);
}

// Rebuilds the page for a new layout: pictures and captions, then the table, the Mode button, the
// selection and the knob range. The caller must have set m_iWindowCount and m_bLayoutZero already.
void SystemMVRSetupScreen::updateLayout(eMVLayoutType layout) {
    const bool dual = layout >= MultiviewerLayoutPictures::kFirstDualLayout;
    if (dual) {
        m_pSinglePicture->hide();
        m_pFirstCaption->setText(QStringLiteral("Monitor 1"));
        m_pSecondCaption->show();
        if (m_layoutImages.contains(layout)) {
            m_pDualPicture->setPixmap(QPixmap::fromImage(m_layoutImages.value(layout)));
            m_pDualPicture->show();
        }
    } else {
        m_pDualPicture->hide();
        m_pSecondCaption->hide();
        m_pFirstCaption->setText(QStringLiteral("Monitor 1 and 2"));
        if (m_layoutImages.contains(layout)) {
            m_pSinglePicture->setPixmap(QPixmap::fromImage(m_layoutImages.value(layout)));
            m_pSinglePicture->show();
        }
    }

    // All cells are emptied, not just those of the new layout. updateTableItem leaves the user
    // data alone when it is given none, so data from the old layout would otherwise stay behind.
    for (int r = 0; r < m_pTable->rowCount(); ++r)
        for (int c = 0; c < kTableColumns; ++c)
            if (QTableWidgetItem* item = m_pTable->item(r, c)) {
                item->setText(QString());
                item->setData(Qt::UserRole, QVariant());
            }

    // The clock has its own row in such a layout, so the windows need just Off and On. The old
    // pop-up is removed before the button takes a value from the other enumeration, which has a
    // different number of members.
    m_bFixedClockLayout = isMVRFixedClockLayout(layout);
    if (TouchButton* mode = toolButton(kModeButton)) {
        mode->removePopup();
        mode->setValue(QVariant(m_bFixedClockLayout ? m_modeValue : m_clockModeValue));
        mode->update();
    }
    m_bRowUsesOnOffMode = false;

    // The rows are filled for the new layout.
    m_iCurrentLayout = layout;
    ISBCDataInterface* data = GetDUZData();
    CardMVRInfo* record = data != nullptr ? data->getMVRInfoPointer() : nullptr;
    const bool clockOn = record != nullptr && record->iClockMode != 0;
    // Bounded by both the window count and the table's size. Without a record the rows still get
    // their numbers, and the remaining cells stay empty.
    for (int r = 0; r < m_iWindowCount && r < m_pTable->rowCount(); ++r) {
        if (record != nullptr)
            fillWindowRow(r);
        updateTableItem(r, PIP_NUMBER, QString::number(r + 1));
    }
    // The clock's row comes straight after the last window, at index m_iWindowCount. Its mode
    // comes from the card's clock mode, where any value but 0 counts as On.
    if (m_bFixedClockLayout) {
        updateTableItem(m_iWindowCount, PIP_NUMBER, QStringLiteral("Clock"));
        updateTableItem(m_iWindowCount, MODE, EnumValue(m_esPipModeEnum, clockOn ? 1 : 0).toString());
    }

    // currentColumn() is -1 when no cell is current, so max() falls back to column 0; otherwise
    // the column is kept.
    m_pTable->setCurrentCell(0, std::max(0, m_pTable->currentColumn()));
    // In layout 0 the Mode button's enumeration is chosen by row, so it is settled before the
    // value is shown.
    if (m_iCurrentLayout == 0)
        updateModeEnum(0);
    // Row 0 may have been selected already, and then its selection handling does not run: the Mode button shows the
    // row's mode in the new layout's terms as its cell does.
    updateModeValue(currentRow());
    if (KnobsToolBar* knobs = knobsToolbar()) {
        TouchButton* rowKnob = knobs->knobButton(0);
        // The minimum is lowered before the value is set, because the range from createControls
        // starts at 1 and 0 would lie outside it. With 5 rows in use the knob then runs from 0 to
        // 4.
        rowKnob->setMinimum(0);
        rowKnob->setValue(0);
        rowKnob->setMaximum(rowsInUse() - 1);
    }
    updateTableStateForLayout();
}

// Shows the rows in use and hides the others: with 5 in use, rows 0 to 4 are visible. Rows hidden
// by a smaller layout come back here when a larger one is set.
void SystemMVRSetupScreen::updateTableStateForLayout() {
    const int rows = rowsInUse();
    for (int r = 0; r < m_pTable->rowCount(); ++r)
        m_pTable->setRowHidden(r, r >= rows);
}

// Writes a cell's text and, if valid data is given, its user data; without data the old user data
// stays. A negative row is logged and dropped; it arises when a window number of 0 is lowered by
// one. A cell without an item is ignored.
void SystemMVRSetupScreen::updateTableItem(int row, TableEnum column, const QString& text, const QVariant& data) {
    if (row < 0) {
        qDebug("WARNING:  MVR setup received 0 based PIP value");
        return;
    }
    QTableWidgetItem* item = m_pTable->item(row, column);
    if (item == nullptr)
        return;
    if (data.isValid())
        item->setData(Qt::UserRole, data);
    item->setData(Qt::DisplayRole, text);
}

void SystemMVRSetupScreen::updateLayoutLabel() {
    // Both kinds are counted from 1 for the reader. With a first dual layout of 9, last is 8:
    // layout 12 reads "Dual Layout 4" and layout 3 reads "Single Layout 4".
    const int last = MultiviewerLayoutPictures::kFirstDualLayout - 1;
    m_pLayoutLabel->setText(m_iCurrentLayout > last ? QStringLiteral("Dual Layout %1").arg(m_iCurrentLayout - last)
                                                    : QStringLiteral("Single Layout %1").arg(m_iCurrentLayout + 1));
}

void SystemMVRSetupScreen::updateFormatLabel() {
    ISBCDataInterface* data = GetDUZData();
    CardMVRInfo* record = data != nullptr ? data->getMVRInfoPointer() : nullptr;
    QString text = QStringLiteral("Format: ");
    // Without a record the label shows the prefix alone.
    if (record != nullptr)
        text += getMVROutputFormatName(static_cast<eMVFormat>(record->iOutputFormat));
    m_pFormatLabel->setText(text);
}

// Brings the tool bar and the knob in line with a newly selected row. A move between columns of
// one row ends at the first test, and a row that is not in use causes just a repaint.
void SystemMVRSetupScreen::updateTableSelectedState(int currentRow, int, int previousRow, int) {
    if (currentRow == previousRow)
        return;
    if (currentRow >= 0 && currentRow < rowsInUse()) {
        updateUmdBGValueColor(currentRow);
        // In layout 0 the enumeration can differ from row to row, so it is chosen before
        // updateModeValue sets a value from it.
        if (m_bLayoutZero)
            updateModeEnum(currentRow);
        updateModeValue(currentRow);
        if (KnobsToolBar* knobs = knobsToolbar()) {
            TouchButton* rowKnob = knobs->knobButton(0);
            // The knob is written only when it differs. Together with the current-row test in
            // onKnobButtonValueChanged, this stops the knob and the table from setting each other
            // in turn.
            if (rowKnob->value().toInt() != currentRow)
                rowKnob->setValue(currentRow);
        }
        setUpHorizontalToolBar();
    }
    update();
}

// Turns knob 0 into a row selection; other knobs are ignored. The table's signal then runs
// updateTableSelectedState, which updates the buttons.
void SystemMVRSetupScreen::onKnobButtonValueChanged(QVariant value) {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button == nullptr || button->tag().toInt() != 0)
        return;
    const int row = value.toInt();
    if (row < 0 || row == currentRow() || row >= m_pTable->rowCount())
        return;
    // Read before selectRow, which can move the current cell to another column; setCurrentCell
    // then puts the column back.
    const int column = std::max(0, m_pTable->currentColumn());
    m_pTable->selectRow(row);
    m_pTable->setCurrentCell(row, column);
    if (QTableWidgetItem* item = m_pTable->item(row, column))
        item->setSelected(true);
}

// The clock's row has no source, text or colour to set, so those three buttons are disabled on it.
// Mode stays enabled, since the clock can still be switched on and off. Runs again at each change
// to a row in use.
void SystemMVRSetupScreen::setUpHorizontalToolBar() {
    const bool clockRow = m_bFixedClockLayout && currentRow() == m_iWindowCount;
    for (int index : {kAssignSourceButton, kUMDTextButton, kUMDColorButton})
        if (TouchButton* button = toolButton(index)) {
            button->setEnabled(!clockRow);
            button->update();
        }
}

void SystemMVRSetupScreen::onHorizToolBarClicked() {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button == nullptr)
        return;
    switch (button->tag().toInt()) {
    case kOutputSetupButton:
    case kLayoutButton:
    case kColorsButton:
    case kClockButton: {
        // Indexed by the button's tag, so the order must match the four button constants above.
        // The entry is null if the main window has already deleted that page, and the press then
        // does nothing.
        MenuScreen* pages[] = {m_pOutputPage, m_pLayoutPage, m_pColorPage, m_pClockPage};
        if (MenuScreen* page = pages[button->tag().toInt()])
            page->setVisible(true);
        break;
    }
    case kAssignSourceButton:
        openSourcePopUp();
        break;
    case kUMDTextButton:
        openKeyboard();
        break;
    case kBackButton:
        DUZUtilities::SetActiveScreen(QString::fromLatin1(getMenuScreen(MENU_SYSTEM)));
        break;
    default:
        break;
    }
}

// Both pop-up buttons report here. The value must be a valid enumeration value, which is rebuilt
// from its string list and passed on by the button's tag.
void SystemMVRSetupScreen::onHorizToolBarValueChanged(QVariant value) {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button == nullptr || !EnumValue::isValid(value))
        return;
    const EnumValue chosen(value.toStringList());
    if (button->tag().toInt() == kModeButton)
        chooseMode(chosen);
    else if (button->tag().toInt() == kUMDColorButton)
        chooseUMDColor(chosen);
}

// Acts when the frame's connection is reported as lost; reports about other interfaces, or with
// the frame connected, are ignored.
void SystemMVRSetupScreen::slotEthernetSettingUpdated(eNICInfo eInfo) {
    ISBCDataInterface* data = GetDUZData();
    if (eInfo != NIC_INFO_FRAME || data == nullptr || data->getEnetInfoConnected(NIC_INFO_FRAME))
        return;
    // Makes the next onShow select row 0 and set up the tool bar again, as on a first visit.
    firstShow = true;
    if (CardMVRInfo* record = data->getMVRInfoPointer())
        record->reinitializeClocks();
}

// The knobs and the source pop-up take turns: the knobs go while the pop-up is open and return
// when it closes.
void SystemMVRSetupScreen::onSourcePopUpVisibleChange(bool bVisible) {
    if (KnobsToolBar* knobs = knobsToolbar())
        knobs->setVisible(!bVisible);
}

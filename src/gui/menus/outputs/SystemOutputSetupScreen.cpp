// The reference and output setup page. Tables first; the format choice, the timing limits and the refreshes follow.
#include "gui/menus/outputs/SystemOutputSetupScreen.h"

#include "foundation/Debug.h"
#include "foundation/Property.h"
#include "foundation/PropertyNames.h"
#include "foundation/SBCDataInterface.h"
#include "gui/controls/CustomQTable.h"
#include "gui/controls/HorizontalToolBar.h"
#include "gui/controls/KnobsToolBar.h"
#include "gui/controls/PopUpOutputFormat.h"
#include "gui/controls/VirtualTableKeypad.h"
#include "gui/kit/AppSettings.h"
#include "gui/kit/Colors.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/TouchButton.h"
#include "gui/shell/MenuTable.h"
#include "gui/shell/TouchScreenWindow.h"
#include "gui/shell/messages/MessageWindow.h"
#include "model/OutputFormatValidity.h"
#include "model/VideoFormat.h"

#include <QHeaderView>
#include <QTableWidgetItem>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>

namespace {

// Positions in the table of getHorizToolBarData(), compared with the buttons' tags in the click
// and value handlers. The gaps at 3 and 8 are hidden buttons; moving an entry means changing both
// places.
enum OutputSetupToolBarIndex {
    kOutSetupRefInput = 0,
    kOutSetupRefOutput = 1,
    kOutSetupRefInfo = 2,
    kOutSetupFormat = 4,
    kOutSetupVLock = 5,
    kOutSetupVLockInfo = 6,
    kOutSetupAdjustColor = 7,
    kOutSetupBack = 9
};
// Positions in kOutSetupButtonBar; the entries between them are hidden.
enum OutputSetupButtonBarIndex { kOutSetupRefTiming = 1, kOutSetupSdiTiming = 5 };
// Indexes into m_properties, which createProperties() fills in the order of kOutSetupKnobRows. The
// two orders must stay the same, or a knob would set another offset.
enum OutputSetupProperty { kOutSetupSdiH = 0, kOutSetupSdiV = 1, kOutSetupRefH = 2, kOutSetupRefV = 3 };
// Both timing modes use the same two knobs; the checked button decides which offset a turn
// changes.
constexpr int kOutSetupHKnob = 2, kOutSetupVKnob = 3;

constexpr int kOutSetupToolBarButtons = 10;
constexpr int kOutSetupButtonBarButtons = 9;
constexpr int kOutSetupYes = eMsgButtonYes;

MenuScreen::ButtonData outSetupButton(int behavior, const char* text, QVariant value, QColor back, QColor valueBack,
                                      QColor valueText) {
    // An invalid value marks a plain button such as "Back". Mind the order of the colours: the
    // caption's background is the first colour parameter but comes after the two value colours in
    // the result.
    const bool isValue = value.isValid();
    return {behavior, true, isValue, false, false, false, value, text, valueBack, valueText, back, Colors::white};
}

// Each press toggles: the mode's own button pressed again leaves no timing mode.
MenuScreen::ButtonData outSetupTiming(const char* text) {
    return MenuScreen::clickButton(text, Colors::blueButton, true);
}

// Handed out by pointer through getHorizButtonBarData(), so instances of the page share this one
// array.
MenuScreen::ButtonData kOutSetupButtonBar[kOutSetupButtonBarButtons] = {
    MenuScreen::hiddenButton(), outSetupTiming("Ref\nOutput\nTiming"),
    MenuScreen::hiddenButton(), MenuScreen::hiddenButton(),
    MenuScreen::hiddenButton(), outSetupTiming("SDI\nOutput\nTiming"),
    MenuScreen::hiddenButton(), MenuScreen::hiddenButton(),
    MenuScreen::hiddenButton(),
};

struct OutSetupKnobRow {
    const char* name;
    const char* label;
    // Where an offset restarts when the reference type is switched. The SDI rows have none, since
    // that switch does not touch them.
    QVariant defaultValue;
};
// The SDI knobs take their limits from the format when bound; the reference limits are recomputed before binding.
const OutSetupKnobRow kOutSetupKnobRows[] = {
    {"HOffset", "SDI H\nOffset", QVariant()},
    {"VOffset", "SDI V\nOffset", QVariant()},
    {"RefHOffset", "Ref H\nOffset", QVariant(0)},
    {"RefVOffset", "Ref V\nOffset", QVariant(0)},
};
// A provisional range of -400 to 400. updateRefTimingMaxMins() replaces it on the reference
// properties, while the SDI knobs get theirs directly in setUpKnobsToolBar().
constexpr int kOutSetupKnobLimit = 400;

// Rows of skpSystemStatus and of the table built from it, in the same order.
enum OutSetupStatusRow { kOutSetupStatusFormat = 0, kOutSetupStatusRefIn = 1, kOutSetupStatusRefOut = 2 };
// The status table: each row's label and the text shown until the frame reports.
const char* const skpSystemStatus[3][2] = {
    {"Output Format:", "-"},
    {"Video Reference Input:", "-"},
    {"Video Reference Output:", ""},
};
// Two columns of 150 fill the 300 of the status rectangle exactly; with the scroll bars off, a
// wider column would be cut.
constexpr int kOutSetupStatusColumnWidth = 150;
const QRect kOutSetupStatusRect(32, 32, 300, 72);
// Covers y 9 to 32, so its last pixel line meets the first line of the table at 32.
const QRect kOutSetupStatusTitleRect(32, 9, 300, 24);

// Without an output record the SDI knobs still get a usable range.
constexpr int kOutSetupFallbackPixels = 1000, kOutSetupFallbackLines = 500;
// Formats of this class let the user choose the reference output type; for others the button is
// disabled and the type does not affect the offset range.
constexpr int kOutSetupRefClassFull = 2;

struct OutSetupEnumMember {
    const char* name;
    const char* text;
    const char* abbreviation;
};

// The order of the members gives their numbers, which the page compares directly and sends to the
// frame. The enumeration's name matters as well, because an EnumValue can refer to it by text.
Enum* buildOutSetupEnum(const char* name, QColor back, std::initializer_list<OutSetupEnumMember> members) {
    auto* e = new Enum(name);
    for (const OutSetupEnumMember& m : members)
        e->addMember(m.name, m.text, m.abbreviation, back, Colors::white);
    return e;
}

// Measures the table up to its end marker first, so a row outside it yields 0, which is not the
// full class, instead of reading past the end.
int outSetupRefClass(int row) {
    int count = 0;
    while (m_sOutputFormatData[count].format != kOutputFormatTableEnd)
        ++count;
    return row >= 0 && row < count ? m_sOutputFormatData[row].refClass : 0;
}

// Half a total rounded half away from zero, as the limits of an offset range of exactly `total` values.
int outSetupHalf(int total) {
    // Dividing by 2.0 keeps the half that integer division would lose: 1000 gives 499.5 and rounds
    // to 500, while 525 gives exactly 262.
    return static_cast<int>(std::lround((total - 1) / 2.0));
}

} // namespace

Enum* const SystemOutputSetupScreen::m_sTimingEnum = buildOutSetupEnum(
    "Timing", Colors::functionButtonColor, {{"Min Delay", "Min Delay", "Min Delay"}, {"V-Lock", "V-Lock", "V-Lock"}});
Enum* const SystemOutputSetupScreen::m_sOnOffEnum = buildOnOffEnum();
// FreeRun is 0 and External is 1; tests for "not 0" and "equal to 1" elsewhere rely on this order.
Enum* const SystemOutputSetupScreen::m_sRefInputEnum = buildOutSetupEnum(
    "RefInput", Colors::subMenuButtonColor, {{"FreeRun", "FreeRun", "FreeRun"}, {"External", "External", "External"}});
// BlackBurst is 0 and Trilevel is 1; updateRefTimingMaxMins() looks for 1 to tell them apart.
Enum* const SystemOutputSetupScreen::m_sRefOutputEnum =
    buildOutSetupEnum("RefOutput", Colors::functionButtonColor,
                      {{"BlackBurst", "Black\nBurst", "Burst"}, {"Trilevel", "Tri-level\nSync", "Tri-level"}});

SystemOutputSetupScreen::SystemOutputSetupScreen(QWidget* parent)
    : MenuScreen(parent), m_timing(m_sTimingEnum, 0), m_refInput(m_sRefInputEnum, 0), m_refOutput(m_sRefOutputEnum, 0),
      m_vLock(m_sOnOffEnum->name(), 0) {
    title = QString::fromLatin1(getMenuScreen(MENU_SYSTEM_OUTPUT_SETUP));
    pagePrompt = QStringLiteral("Set the switcher's reference video input, video output format and timing");
    setObjectName(QStringLiteral("OutputSetupMenuScreen"));
    // Starts on External, the same value the tool-bar button is built with, until the frame's
    // report is read.
    m_refInput.setValue(1);
    // The properties must exist before createControls(), which connects the frame's signals to
    // slots that index m_properties without checking its size.
    createProperties();
    createControls();
}

SystemOutputSetupScreen::~SystemOutputSetupScreen() {
    // The popup may belong to the touch-screen window rather than to this page, and would then
    // outlive it. Where it is a child of the page, deleting it here first also takes it off the
    // child list, so it is not deleted twice.
    delete m_pFormatPopup;
    qDeleteAll(m_properties);
}

// The enumeration values in the table are only starting points; setUpHorizontalToolBar() replaces
// them with the page's own state.
MenuScreen::ButtonData* SystemOutputSetupScreen::getHorizToolBarData(int* size) {
    // Built on first use: its values name enumerations that other files register while the program loads.
    static ButtonData table[kOutSetupToolBarButtons] = {
        outSetupButton(TouchButton::PopUp, "Ref\nInput", QVariant(EnumValue(QStringLiteral("RefInput"), 1)),
                       Colors::blueButton, Colors::blue, Colors::white),
        outSetupButton(TouchButton::Toggle, "Ref\nOutput", QVariant(EnumValue(QStringLiteral("RefOutput"), 0)),
                       Colors::blueButton, Colors::blue, Colors::white),
        outSetupButton(TouchButton::Click, "Ref\nInfo", QVariant(), Colors::blueButton, Colors::blue, Colors::white),
        MenuScreen::hiddenButton(),
        outSetupButton(TouchButton::Click, "Output\nFormat", QVariant(), Colors::blueButton, Colors::blue,
                       Colors::white),
        outSetupButton(TouchButton::Toggle, "Output\nV-Lock", QVariant(EnumValue(m_sOnOffEnum->name(), 0)),
                       Colors::blueButton, QColor(Qt::cyan), Colors::black),
        outSetupButton(TouchButton::Click, "Output\nV-Lock\nInfo", QVariant(), Colors::blueButton, Colors::blue,
                       Colors::white),
        outSetupButton(TouchButton::Click, "Adjust\nOutput\nColor", QVariant(), Colors::brownButton, Colors::white,
                       Colors::brownButton),
        MenuScreen::hiddenButton(),
        outSetupButton(TouchButton::Click, "Back", QVariant(), Colors::brownButton, Colors::white, Colors::brownButton),
    };
    *size = kOutSetupToolBarButtons;
    // The caller gets a pointer to static storage and must not free it.
    return table;
}

MenuScreen::ButtonData* SystemOutputSetupScreen::getHorizButtonBarData(int* size) {
    *size = kOutSetupButtonBarButtons;
    return kOutSetupButtonBar;
}

void SystemOutputSetupScreen::createProperties() {
    // Each offset starts at 0. The last argument is the default, kept apart from the current value
    // so that it can be restored later.
    for (const OutSetupKnobRow& row : kOutSetupKnobRows)
        m_properties.append(new Property(row.name, row.label, QVariant(0), QVariant(-kOutSetupKnobLimit),
                                         QVariant(kOutSetupKnobLimit), row.defaultValue));
}

void SystemOutputSetupScreen::createControls() {
    // Both bars are asked for before the base class creates the controls; the code after that call
    // already uses the tool bar and the knob bar.
    hasButtonBar = true;
    hasKnobsToolbar = true;
    QWidget* popupParent = DUZUtilities::GetTouchScreenWindowObj();
    // Falls back from the window to the parent widget and then to the page itself, so the popup is
    // never created without a parent.
    if (popupParent == nullptr)
        popupParent = parentWidget() != nullptr ? parentWidget() : this;
    m_pFormatPopup = new PopUpOutputFormat(popupParent, QSize());
    // The signal has more than one signature; qOverload picks the one that carries the chosen row.
    connect(m_pFormatPopup, qOverload<QVariant>(&VirtualTableKeypad::acceptButtonClicked), this,
            &SystemOutputSetupScreen::onFormatAcceptButtonClicked);
    // The two signals cover the reference and output settings. Without such a window the page
    // still works but does not hear these changes.
    if (auto* window = qobject_cast<TouchScreenWindow*>(DUZUtilities::GetTouchScreenWindowObj())) {
        connect(window, &TouchScreenWindow::signalVidRefSettingChanged, this,
                &SystemOutputSetupScreen::slotVidRefSettingChanged);
        connect(window, &TouchScreenWindow::signalOutSettingChanged, this,
                &SystemOutputSetupScreen::slotOutSettingChanged);
    }
    MenuScreen::createControls();
    // The format list opens over the knob bar's place.
    if (KnobsToolBar* knobs = knobsToolbar())
        knobs->hideUnder(m_pFormatPopup);
    setupStatusTable();
    // Needs the popup created above, because it fills its rows.
    setupOutputFormat();
    if (TouchButton* color = hToolBar()->buttons().value(kOutSetupAdjustColor))
        color->hide();
}

void SystemOutputSetupScreen::doLayout() {
    MenuScreen::doLayout();
}

// Builds a read-only display: selection, editing, focus and scrolling are switched off, and later
// changes go through setStatusText(), which replaces only the text and colour in the second
// column.
void SystemOutputSetupScreen::setupStatusTable() {
    m_pStatusTable = new CustomQTable(3, 2, this);
    m_pStatusTable->horizontalHeader()->hide();
    m_pStatusTable->verticalHeader()->hide();
    m_pStatusTable->setColumnWidth(0, kOutSetupStatusColumnWidth);
    m_pStatusTable->setColumnWidth(1, kOutSetupStatusColumnWidth);
    m_pStatusTable->setFont(AppSettings::fontValue(QStringLiteral("DataTable/Font")));
    m_pStatusTable->setSelectionMode(QAbstractItemView::NoSelection);
    m_pStatusTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pStatusTable->setFocusPolicy(Qt::NoFocus);
    m_pStatusTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pStatusTable->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int row = 0; row < 3; ++row) {
        // Three rows share the height of 72, 24 each, so the table fills its rectangle.
        m_pStatusTable->setRowHeight(row, kOutSetupStatusRect.height() / 3);
        for (int column = 0; column < 2; ++column) {
            auto* item = new QTableWidgetItem(QString::fromLatin1(skpSystemStatus[row][column]));
            item->setData(Qt::BackgroundRole, column == 0 ? Colors::dataTableRowLabel : Colors::dataTableRowCell);
            item->setData(Qt::ForegroundRole, column == 0 ? Colors::black : Colors::white);
            item->setTextAlignment(column == 0 ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
            // Ownership of the item passes to the table.
            m_pStatusTable->setItem(row, column, item);
        }
    }
    m_pStatusTable->setGeometry(kOutSetupStatusRect);

    // The table's own caption look: red, outlined in black, white text in the header font.
    m_pStatusTitle = new TitleBar(this);
    // The common look is applied first, so the centring and text set next are not overridden by
    // it.
    m_pStatusTable->setDefaultExternalHeaderAttributes(m_pStatusTitle);
    m_pStatusTitle->setAlignment(Qt::AlignCenter);
    m_pStatusTitle->setText(QStringLiteral("Output Status"));
    m_pStatusTitle->setGeometry(kOutSetupStatusTitleRect);
}

void SystemOutputSetupScreen::setStatusText(int row, const QString& text, QColor color) {
    // Tolerates a call before the table exists, when the text is simply dropped.
    if (QTableWidgetItem* item = m_pStatusTable != nullptr ? m_pStatusTable->item(row, 1) : nullptr) {
        item->setText(text);
        // The colour is written with every text; otherwise the red of ", Missing" would stay on a
        // later good state.
        item->setData(Qt::ForegroundRole, color);
    }
}

// Popup row, position in m_formatNames and row of m_sOutputFormatData are one and the same number.
// The accept handler and the message answer depend on that, so sorting or filtering the list would
// send the wrong format.
void SystemOutputSetupScreen::setupOutputFormat() {
    // Cleared first so that a second call rebuilds the list instead of doubling it.
    m_formatNames.clear();
    for (int i = 0; m_sOutputFormatData[i].format != kOutputFormatTableEnd; ++i)
        m_formatNames.append(QString::fromLatin1(m_sOutputFormatData[i].name));
    m_pFormatPopup->setTableSize(static_cast<int>(m_formatNames.size()), 1);
    for (int i = 0; i < m_formatNames.size(); ++i) {
        QStringList texts{m_formatNames.at(i)};
        m_pFormatPopup->setRowText(i, &texts);
    }
}

// Finds the running format by name in the list. An empty or unknown name gives 0, the first
// format, so the result is a usable row but does not prove that this format is running.
int SystemOutputSetupScreen::getCurrentOutputIndex() const {
    ISBCDataInterface* data = GetDUZData();
    const QString name = data != nullptr ? data->getNativeFormatName() : QString();
    if (name.isEmpty())
        return 0;
    const auto index = m_formatNames.indexOf(name);
    return index < 0 ? 0 : static_cast<int>(index);
}

// A missing bar or button counts as unchecked, so callers need no null test of their own.
bool SystemOutputSetupScreen::buttonBarChecked(int position) const {
    TouchButton* button = hButtonBar() != nullptr ? hButtonBar()->buttons().value(position) : nullptr;
    return button != nullptr && button->isChecked();
}

// The property is set along with the frame, so a rebinding of the knobs shows the new offset
// without waiting for a report.
void SystemOutputSetupScreen::setRefHOffset(int offset) {
    m_properties.at(kOutSetupRefH)->setValue(QVariant(offset));
    setFrameValue(QStringLiteral("1"), QLatin1String(prop::RT_OutRefHOffset), QVariant(offset), false);
}

void SystemOutputSetupScreen::setRefVOffset(int offset) {
    m_properties.at(kOutSetupRefV)->setValue(QVariant(offset));
    setFrameValue(QStringLiteral("1"), QLatin1String(prop::RT_OutRefVOffset), QVariant(offset), false);
}

void SystemOutputSetupScreen::onHorizToolBarValueChanged(QVariant value) {
    auto* button = qobject_cast<TouchButton*>(sender());
    // Values that are not an enumeration value are ignored, as is a call that did not come from a
    // button.
    if (button == nullptr || !EnumValue::isValid(value))
        return;
    const int index = EnumValue(value.toStringList()).value();
    switch (button->tag().toInt()) {
    case kOutSetupRefInput:
        // Only stores and sends. The V-lock buttons and the SDI timing button follow later, when
        // slotVidRefSettingChanged() refreshes the bars.
        m_refInput.setValue(index);
        setFrameValue(QString(), QLatin1String(prop::RT_VRef), QVariant(m_refInput.value()), false);
        break;
    case kOutSetupRefOutput:
        // A new reference type starts its offsets from zero.
        setRefHOffset(m_properties.at(kOutSetupRefH)->defaultValue().toInt());
        setRefVOffset(m_properties.at(kOutSetupRefV)->defaultValue().toInt());
        // Must be stored before updateRefTimingMaxMins() runs, since that reads m_refOutput to
        // choose between the SD range and the format's own.
        m_refOutput.setValue(index);
        setFrameValue(QString(), QLatin1String(prop::OS_VidReferenceType), QVariant(m_refOutput.value()), false);
        // The offsets' range is the new type's at once: a turn, trim or entry before the frame answers keeps to it,
        // and what was typed on the keypad for the old range ends unsent.
        updateRefTimingMaxMins();
        setUpKnobsToolBar();
        break;
    case kOutSetupVLock:
        m_vLock.setValue(index);
        setFrameValue(QString(), QLatin1String(prop::OS_VLock), QVariant(m_vLock.value()), false);
        break;
    default:
        break;
    }
}

void SystemOutputSetupScreen::onHorizToolBarClicked() {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button == nullptr)
        return;
    switch (button->tag().toInt()) {
    case kOutSetupFormat:
        // Read again on each press, so the list opens on the running format and not on an earlier
        // choice.
        m_iCurrentFormatIndex = getCurrentOutputIndex();
        // The index is 0 even when the list is empty; this test keeps row 0 of an empty popup from
        // being selected.
        if (m_iCurrentFormatIndex < m_pFormatPopup->rowCount())
            m_pFormatPopup->selectRow(m_iCurrentFormatIndex, false);
        m_pFormatPopup->show();
        break;
    case kOutSetupRefInfo:
        putUpMessage(getLabelText_RefInfo(), QStringLiteral("Reference Video and Timing"), eSeverityNote, true);
        break;
    case kOutSetupVLockInfo:
        putUpMessage(getLabelText_VLockInfo(), QStringLiteral("Output V-Lock Information"), eSeverityNote, true);
        break;
    // The change of type itself is handled in onHorizToolBarValueChanged(); the click only writes
    // a console line.
    case kOutSetupRefOutput:
        std::fputs("Reference Out\n", stdout);
        break;
    case kOutSetupBack:
        DUZUtilities::SetActiveScreen(QString::fromLatin1(getMenuScreen(MENU_SYSTEM)));
        break;
    default:
        break;
    }
}

void SystemOutputSetupScreen::onHorizButtonBarCheckChanged(bool checked) {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button != nullptr && checked) {
        // The two timing modes exclude each other: checking button 1 gives 5 as its partner and
        // the reverse, while another tag gives -1 and touches nothing.
        const int other = button->tag().toInt() == kOutSetupRefTiming   ? kOutSetupSdiTiming
                          : button->tag().toInt() == kOutSetupSdiTiming ? kOutSetupRefTiming
                                                                        : -1;
        if (TouchButton* partner = other >= 0 ? hButtonBar()->buttons().value(other) : nullptr)
            partner->setChecked(false, true);
    }
    // Runs for unchecking too, which is how the knobs disappear when the active mode is pressed
    // again.
    setUpKnobsToolBar();
}

void SystemOutputSetupScreen::onKnobButtonValueChanged(QVariant value) {
    auto* knob = qobject_cast<TouchButton*>(sender());
    if (knob == nullptr)
        return;
    const int v = value.toInt();
    const int position = knob->tag().toInt();
    // The SDI mode is asked first, as in setUpKnobsToolBar(), so a turn goes to the offset the
    // knob shows. With SDI timing checked, turning knob 2 to -12 stores -12 in property 0 and
    // sends OS_SDIHOffset; with neither mode checked the turn is ignored.
    if (buttonBarChecked(kOutSetupSdiTiming)) {
        if (position == kOutSetupHKnob) {
            m_properties.at(kOutSetupSdiH)->setValue(QVariant(v));
            setFrameValue(QStringLiteral("1"), QLatin1String(prop::OS_SDIHOffset), QVariant(v), false);
        } else if (position == kOutSetupVKnob) {
            m_properties.at(kOutSetupSdiV)->setValue(QVariant(v));
            setFrameValue(QStringLiteral("1"), QLatin1String(prop::OS_SDIVOffset), QVariant(v), false);
        }
    } else if (buttonBarChecked(kOutSetupRefTiming)) {
        if (position == kOutSetupHKnob)
            setRefHOffset(v);
        else if (position == kOutSetupVKnob)
            setRefVOffset(v);
    }
}

void SystemOutputSetupScreen::onFormatAcceptButtonClicked(QVariant row) {
    // The reference controls stay on the running format until the frame reports the new one.
    m_iAskedFormatIndex = row.toInt();
    // Nothing is sent yet: the answer arrives through the callback, which uses this page, so the
    // page must still exist then.
    putUpMessage(QStringLiteral("Press <b>Set Output Format</b> to change the output format to:<br><br><b>") +
                     m_formatNames.value(m_iAskedFormatIndex) +
                     QStringLiteral("</b><br><br>This action will reset<b> all input settings to their default "
                                    "values.</b><br><br>Press <b>Cancel</b> to cancel the procedure safely, "
                                    "without<br>changing the system's output format."),
                 QStringLiteral("<B>Set Output Format</B>"), eSeverityCautionYesNo, false,
                 [this](eMessageWindowButton answer) { onMessageWindowButtonClick(answer); });
    if (MessageWindow* popup = globalMessageWindow()) {
        popup->setActionButtonText(QStringLiteral("Cancel"));
        popup->setLeftButtonText(QStringLiteral("Set\nOutput\nFormat"));
    }
}

void SystemOutputSetupScreen::onMessageWindowButtonClick(eMessageWindowButton button) {
    // Yes sets the format the question named, even after a report moved the page's own index back to the running one.
    if (button == kOutSetupYes && m_iAskedFormatIndex >= 0 && m_iAskedFormatIndex < m_formatNames.size()) {
        // Sends the format number stored in the table row, not the row itself.
        setFrameValue(QStringLiteral("1"), QLatin1String(prop::OS_Format),
                      QVariant(m_sOutputFormatData[m_iAskedFormatIndex].format), false);
        // Leaves the page's index, limits and knobs untouched; slotOutputFormatChanged() updates
        // them for the new format.
        return;
    }
    // A cancelled choice, or one taken down unanswered, leaves the reference controls on the frame's own format.
    m_iCurrentFormatIndex = getCurrentOutputIndex();
    updateRefTimingMaxMins();
    setUpKnobsToolBar();
}

void SystemOutputSetupScreen::onShow() {
    MenuScreen::onShow();
    // setUpKnobsToolBar() does nothing while another page is active, so changes that arrived in
    // the meantime reach the knobs here.
    setUpKnobsToolBar();
}

// The reference, V-lock and timing controls show a pick at once, the cache only what the frame reported; output
// settings reach this page through the cache alone, which a report of an unchanged value leaves silent. A pick the
// frame never took gives way to the cache.
void SystemOutputSetupScreen::takeControllerState() {
    // This call reloads the V-lock, the SDI offsets and the reference type; the next one the
    // reference input and its offsets.
    slotOutSettingChanged();
    slotVidRefSettingChanged();
}

void SystemOutputSetupScreen::slotFrameValueChanged(QString, QString propertyName, QString value) {
    // Passes only names that contain one of the two prefixes; the three cases below then need an
    // exact match, so other names end without effect.
    if (!propertyName.contains(QLatin1String(prop::OS_)) && !propertyName.contains(QLatin1String(prop::RT_)))
        return;
    ISBCDataInterface* data = GetDUZData();
    // Updates the text and knobs only; m_iCurrentFormatIndex is moved by
    // slotOutputFormatChanged().
    if (propertyName == QLatin1String(prop::OS_Format)) {
        setStatusText(kOutSetupStatusFormat, data != nullptr ? data->getNativeFormatName() : QString(), Colors::white);
        setUpKnobsToolBar();
    } else if (propertyName == QLatin1String(prop::OS_VLock)) {
        // V-lock also decides whether the SDI timing button is offered, hence the refresh of both
        // bars.
        m_vLock.setValue(value.toInt());
        setUpHorizontalToolBar();
        setUpHorizontalButtonBar();
    } else if (propertyName == QLatin1String(prop::OS_VidReferenceType)) {
        const int index = value.toInt();
        // A number without a member is not taken over, so the previous type stays and can still be
        // shown by name.
        if (index >= 0 && index < m_sRefOutputEnum->getMemberCount())
            m_refOutput.setValue(index);
        updateRefTimingMaxMins();
        setUpHorizontalToolBar();
        setUpKnobsToolBar();
    }
}

void SystemOutputSetupScreen::slotOutputFormatChanged() {
    ISBCDataInterface* data = GetDUZData();
    setStatusText(kOutSetupStatusFormat, data != nullptr ? data->getNativeFormatName() : QString(), Colors::white);
    // The index comes before the three refreshes: the limits and the enabled state of "Ref Output"
    // are both looked up through it.
    m_iCurrentFormatIndex = getCurrentOutputIndex();
    updateRefTimingMaxMins();
    setUpKnobsToolBar();
    setUpHorizontalToolBar();
}

void SystemOutputSetupScreen::slotOutSettingChanged() {
    ISBCDataInterface* data = GetDUZData();
    const OutputInfo* out = data != nullptr ? data->getOutputInfo() : nullptr;
    setStatusText(kOutSetupStatusFormat, data != nullptr ? data->getNativeFormatName() : QString(), Colors::white);
    m_iCurrentFormatIndex = getCurrentOutputIndex();
    // Without an output record the page keeps its last values, and the displays below are redrawn
    // from those.
    if (out != nullptr) {
        m_vLock.setValue(out->iVLock);
        m_properties.at(kOutSetupSdiH)->setValue(QVariant(out->iSDIHOffset));
        m_properties.at(kOutSetupSdiV)->setValue(QVariant(out->iSDIVOffset));
        if (out->iVidReferenceType >= 0 && out->iVidReferenceType < m_sRefOutputEnum->getMemberCount()) {
            m_refOutput.setValue(out->iVidReferenceType);
            updateRefTimingMaxMins();
            updateOutVRefTable();
        }
    }
    // The input row depends on the output record as well, through its sync lock flag, so it is
    // redrawn here and not only on reference changes.
    updateInVRefTable();
    setUpHorizontalToolBar();
    setUpHorizontalButtonBar();
    // Comes after the button bar, which may hide and uncheck SDI timing; done earlier, the knobs
    // would be bound for a mode that is about to vanish.
    setUpKnobsToolBar();
}

void SystemOutputSetupScreen::slotVidRefSettingChanged() {
    ISBCDataInterface* data = GetDUZData();
    // With no reference record the input and offsets keep their values. The limits are left alone
    // here, since they depend on the format and the reference type.
    if (const VidRefInfo* ref = data != nullptr ? data->getVidRefInfo() : nullptr) {
        m_refInput.setValue(ref->iRefType);
        m_properties.at(kOutSetupRefH)->setValue(QVariant(ref->iOutRefHOffset));
        m_properties.at(kOutSetupRefV)->setValue(QVariant(ref->iOutRefVOffset));
    }
    updateInVRefTable();
    setUpHorizontalToolBar();
    setUpHorizontalButtonBar();
    setUpKnobsToolBar();
}

// Free run shows the bare name in white. With the external input the sync state is added: state 2
// with lock flag 0 reads "External, Not Locked" in red, and with the flag set ", Locked" in white.
void SystemOutputSetupScreen::updateInVRefTable() {
    QString text = m_sRefInputEnum->memberNames().value(m_refInput.value());
    QColor color = Colors::white;
    if (m_refInput.value() != 0) {
        ISBCDataInterface* data = GetDUZData();
        const VidRefInfo* ref = data != nullptr ? data->getVidRefInfo() : nullptr;
        const OutputInfo* out = data != nullptr ? data->getOutputInfo() : nullptr;
        // A missing record becomes -1, which lands in the default case as ", Unknown" instead of
        // being reported as a missing signal.
        const int sync = ref != nullptr ? ref->iRefSync : -1;
        const bool locked = out != nullptr && out->iOutSyncLock != 0;
        switch (sync) {
        case 0:
            text += QStringLiteral(", Missing");
            color = Colors::red;
            break;
        case 1:
            text += QStringLiteral(", Invalid");
            color = Colors::red;
            break;
        case 2:
            text += locked ? QStringLiteral(", Locked") : QStringLiteral(", Not Locked");
            color = locked ? Colors::white : Colors::red;
            break;
        default:
            text += QStringLiteral(", Unknown");
            break;
        }
    }
    setStatusText(kOutSetupStatusRefIn, text, color);
}

void SystemOutputSetupScreen::updateOutVRefTable() {
    setStatusText(kOutSetupStatusRefOut, m_sRefOutputEnum->memberNames().value(m_refOutput.value()), Colors::white);
}

void SystemOutputSetupScreen::setUpHorizontalToolBar() {
    const QList<TouchButton*> buttons = hToolBar()->buttons();
    const bool external = m_refInput.value() != 0;
    // V-lock works against an external reference, so its switch and its help are hidden in free
    // run.
    for (int position : {kOutSetupVLock, kOutSetupVLockInfo})
        if (TouchButton* button = buttons.value(position))
            button->setVisible(external);
    if (TouchButton* button = buttons.value(kOutSetupRefInput))
        button->setValue(QVariant(EnumValue(m_sRefInputEnum, m_refInput.value())));
    if (TouchButton* button = buttons.value(kOutSetupRefOutput))
        button->setValue(QVariant(EnumValue(m_sRefOutputEnum, m_refOutput.value())));
    if (TouchButton* button = buttons.value(kOutSetupVLock))
        button->setValue(QVariant(EnumValue(m_sOnOffEnum->name(), m_vLock.value())));
    // Done on each refresh because the format may have changed since the last one.
    updateRefOutputBtnState();
}

void SystemOutputSetupScreen::updateRefOutputBtnState() {
    if (TouchButton* button = hToolBar()->buttons().value(kOutSetupRefOutput))
        button->setEnabled(outSetupRefClass(m_iCurrentFormatIndex) == kOutSetupRefClassFull);
}

void SystemOutputSetupScreen::setUpHorizontalButtonBar() {
    TouchButton* sdi = hButtonBar() != nullptr ? hButtonBar()->buttons().value(kOutSetupSdiTiming) : nullptr;
    if (sdi == nullptr)
        return;
    // SDI offsets are offered only with the external reference and V-lock both on.
    if (m_refInput.value() == 1 && m_vLock.value() == 1) {
        sdi->show();
    } else {
        sdi->hide();
        // Hiding alone is not enough: onKnobButtonValueChanged() looks only at the checked state,
        // so a hidden but checked button would still route turns to the SDI offsets.
        sdi->setChecked(false, true);
    }
}

void SystemOutputSetupScreen::setUpKnobsToolBar() {
    KnobsToolBar* knobs = knobsToolbar();
    // Frame reports also arrive while another page is active; this test keeps them from rebinding
    // the knobs under that page.
    if (knobs == nullptr || MenuScreen::_activeMenuScreen != this)
        return;
    if (knobs->isHidden())
        knobs->show();
    knobs->knobButton(0)->hide();
    knobs->knobButton(1)->hide();

    ISBCDataInterface* data = GetDUZData();
    // The format is asked for only when an output record exists; otherwise the fallback totals of
    // 1000 and 500 give knob ranges of 500 and 250 either way.
    const VideoFormatContainer* format =
        data != nullptr && data->getOutputInfo() != nullptr ? data->getOutputFormat() : nullptr;
    const int h = format != nullptr ? format->FormatGetHorTotalPixels() : kOutSetupFallbackPixels;
    const int v = format != nullptr ? format->FormatGetVertTotalLines() : kOutSetupFallbackLines;

    TouchButton* sdi = hButtonBar()->buttons().value(kOutSetupSdiTiming);
    if (sdi != nullptr && sdi->isVisible() && sdi->isChecked()) {
        const struct {
            int knob;
            int property;
            int total;
        } sdiKnobs[] = {{kOutSetupHKnob, kOutSetupSdiH, h}, {kOutSetupVKnob, kOutSetupSdiV, v}};
        for (const auto& k : sdiKnobs) {
            TouchButton* knob = knobs->knobButton(k.knob);
            const Property* p = m_properties.at(k.property);
            // Integer halves, equal on both sides: 525 lines give -262 to 262. The reference
            // limits are computed differently for even totals.
            knob->setMinimum(QVariant(-(k.total / 2)));
            knob->setMaximum(QVariant(k.total / 2));
            knob->setValue(p->value());
            knob->setText(p->label());
            knob->setToolTip(p->label());
            knob->setEnabled(true);
            knob->show();
        }
        // The same knobs bound directly, not through the bar: the bar hears which timing they set.
        knobs->setKnobTarget(QStringLiteral("SDI timing"));
        return;
    }
    if (buttonBarChecked(kOutSetupRefTiming)) {
        // Done at each binding, since the format or the reference type may have changed since the
        // mode was chosen.
        updateRefTimingMaxMins();
        knobs->setUpKnobsToolBarIndex(kOutSetupHKnob, m_properties, kOutSetupRefH, false);
        knobs->setUpKnobsToolBarIndex(kOutSetupVKnob, m_properties, kOutSetupRefV, false);
        knobs->setKnobTarget(QStringLiteral("Reference timing"));
        return;
    }
    // Neither mode is active, so there is no offset for the knobs to set.
    knobs->knobButton(kOutSetupHKnob)->hide();
    knobs->knobButton(kOutSetupVKnob)->hide();
}

// Derives the range of the reference offsets from the total pixels and lines of one format: the
// matching SD format for black burst, the output format itself otherwise. The result goes into the
// two properties; the knobs pick it up when they are bound next.
void SystemOutputSetupScreen::updateRefTimingMaxMins() {
    ISBCDataInterface* data = GetDUZData();
    const VideoFormatContainer* out =
        data != nullptr && data->getOutputInfo() != nullptr ? data->getOutputFormat() : nullptr;
    int h = 0, v = 0;
    // Cleared when no totals can be found; both limits then become 0, which holds the offsets at 0
    // instead of leaving an old range in force.
    bool known = out != nullptr;
    if (outSetupRefClass(m_iCurrentFormatIndex) == kOutSetupRefClassFull && m_refOutput.value() != 1) {
        // Black burst is a standard-definition signal: its range is that of the matching SD format.
        tag_eSysErrors ntscStatus{}, palStatus{};
        const VideoFormatSettings ntsc("NTSC (480i)", &ntscStatus);
        const VideoFormatSettings pal("PAL (576i)", &palStatus);
        // Both SD formats must have been built, since either may be the match; a negative status
        // means one was not.
        if (out == nullptr || static_cast<int>(ntscStatus) < 0 || static_cast<int>(palStatus) < 0) {
            known = false;
        } else if (out->IsSDFormat()) {
            h = out->FormatGetHorTotalPixels();
            v = out->FormatGetVertTotalLines();
        } else {
            float f = out->FormatGetVertFreq();
            // Brings a progressive frame rate to the field rate of interlaced SD. If the two SD
            // formats give 59.94 and 50, a progressive 25 is not above 29.97, becomes 50 and
            // matches PAL, while a progressive 50 stays as it is.
            if (!out->IsInterlacedOrPsF() && std::max(ntsc.FormatGetVertFreq(), pal.FormatGetVertFreq()) / 2 >= f)
                f *= 2;
            const VideoFormatSettings* match = &ntsc;
            // The comparisons are exact, with no tolerance: a rate that is slightly off matches
            // neither format, logs the message and uses the NTSC totals.
            if (f == pal.FormatGetVertFreq() && f != ntsc.FormatGetVertFreq())
                match = &pal;
            else if (f != ntsc.FormatGetVertFreq())
                ErrorPrintf("Not a qualified format for BlackBurst!! Defaulted it to NTSC!\r\n");
            h = match->FormatGetHorTotalPixels();
            v = match->FormatGetVertTotalLines();
        }
    } else if (known) {
        h = out->FormatGetHorTotalPixels();
        v = out->FormatGetVertTotalLines();
    }
    Property* refH = m_properties.at(kOutSetupRefH);
    Property* refV = m_properties.at(kOutSetupRefV);
    const auto limits = [known](Property* p, int total) {
        // For an even total zero has no middle place, so the negative side is one shorter: 858
        // gives -428 to 429, which is 858 values. An odd 525 gives -262 to 262, which is 525
        // values.
        const int low = known ? -outSetupHalf(total) + (total % 2 == 0 ? 1 : 0) : 0;
        const int high = known ? outSetupHalf(total) : 0;
        p->setLimits(QVariant(low), QVariant(high));
    };
    limits(refH, h);
    limits(refV, v);
}

// The offsets described are those set in the reference timing mode, by setRefHOffset() and
// setRefVOffset(). The markup needs a display that renders rich text.
QString SystemOutputSetupScreen::getLabelText_RefInfo() {
    return QStringLiteral(
        "<html><B><h3 align = center>Please note the following important information:</h3></B><body "
        "align=left><ul type=disc><li>If the reference input is set to <b>External</b>, H and V offsets adjust the "
        "video reference output relative to the video reference input.  H and V can be positive or negative "
        "values.</li><li>If the reference input is set to <b>Free Run</b>, H and V offsets adjust the video "
        "reference output relative to the switcher's internal <b>Black</b> signal.</li></ul></body></html>");
}

// The rule that offsets can't be set with V-lock off is kept by setUpHorizontalButtonBar(), which
// hides SDI timing; a change there should be reflected in this text.
QString SystemOutputSetupScreen::getLabelText_VLockInfo() {
    return QStringLiteral(
        "<html><B><h3 align= center>Please note the following important information:</h3></B><body "
        "align=left><ul type=disc><li>When <b>Output V-Lock</b> is on, H and V offsets can be set anywhere relative "
        "to the external video reference input.  All native inputs are forced to <b>Frame Sync</b> mode, and one "
        "frame of delay will be incurred on all native inputs.  On the <b>Input Setup Menu</b>, the <b>Sync "
        "Mode</b> button is grayed out.</li><br><li>When <b>Output V-Lock</b> is off, you can not set H and V "
        "offsets.  On the <b>Input Setup Menu</b>, the <b>Sync Mode</b> button is active.</li></ul></body></html>");
}

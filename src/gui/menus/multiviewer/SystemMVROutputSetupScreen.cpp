/*
 * Runs the page that sets the multiviewer's output format and DVI sync. Frame reports enter
 * through slotFrameValueChanged, which either rebuilds the map of offered formats or moves the
 * sync button. The map ties the parts together: its keys are the row numbers of the format pop-up,
 * so an accepted row is turned back into a format through it. Choices leave through FrameSetValue,
 * and m_dviSync changes only when a report or the controller's record is taken in. The map is
 * shared by the whole unit and is emptied whenever a page is constructed.
 */
#include "gui/menus/multiviewer/SystemMVROutputSetupScreen.h"

#include "foundation/PropertyNames.h"
#include "foundation/SBCDataInterface.h"
#include "gui/controls/CardMVRInfo.h"
#include "gui/controls/HorizontalToolBar.h"
#include "gui/controls/PopUpOutputFormat.h"
#include "gui/kit/Colors.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TouchButton.h"
#include "gui/shell/MenuTable.h"
#include "model/OutputFormatValidity.h"

#include <QDebug>

namespace {

// The multiviewer card: module type 5 in slot 11, then output 1 and 1.
const char* const kMvrOutputDevice = "5 11 1 1";
constexpr int kMvrOutputFormatColumns = 2;
constexpr int kMvrOutputNameColumnWidth = 160;

// The offered formats by list position, kept for the unit.
QMap<int, tag_sMVROutputFormatData> sMVROutputFormat_Map;

// Fills the second column of the pop-up. A format that SDI cannot carry is still offered, marked
// for DVI alone.
QString mvrOutputConnectors(eMVFormat format) {
    return isMVFormatValidForSDI(format) ? QStringLiteral("SDI, DVI") : QStringLiteral("DVI Only");
}

} // namespace

// The position of a name is the number exchanged with the frame: "+H+V" is 0 and "-H-V" is 3.
// Reordering the names would change what is sent and shown.
Enum* const SystemMVROutputSetupScreen::m_esDVISyncEnum =
    buildNamedButtonEnum("DVISync", {"+H+V", "+H-V", "-H+V", "-H-V"});

SystemMVROutputSetupScreen::SystemMVROutputSetupScreen(QWidget* parent)
    : MenuScreen(parent), m_dviSync(m_esDVISyncEnum, 0) {
    firstShow = true;
    title = QString::fromLatin1(getMenuScreen(MENU_SYSTEM_MV_OUTPUT_SETUP));
    pagePrompt = QStringLiteral("Setup the Multiviewer Output.");
    setObjectName(QStringLiteral("SystemMVROutputSetupScreen"));
    // Nothing is offered until the frame reports its format.
    sMVROutputFormat_Map.clear();
    // A virtual call made in a constructor runs this class's own version, so an override in a
    // derived class would not be reached from here.
    createControls();
}

const QMap<int, tag_sMVROutputFormatData>& SystemMVROutputSetupScreen::offeredFormats() const {
    return sMVROutputFormat_Map;
}

SystemMVROutputSetupScreen::~SystemMVROutputSetupScreen() {
    // The QPointer reads null once the main window has deleted the pop-up, and deleting null does
    // nothing, so either order of destruction works.
    delete m_pFormatPopUp.data();
}

MenuScreen::ButtonData* SystemMVROutputSetupScreen::getHorizToolBarData(int* size) {
    // The place in the table is the button's index, so the entries must stay in step with
    // ToolBarIndex: Output Format at 2, DVI Sync at 3, Back at 9. The table is static and one copy
    // serves all callers.
    static ButtonData table[] = {
        MenuScreen::hiddenButton(),
        MenuScreen::hiddenButton(),
        {TouchButton::Click, true, false, false, false, false, QVariant(), "Output\nFormat", Colors::empty,
         Colors::empty, Colors::functionButtonColor, Colors::white},
        {TouchButton::PopUp, true, true, false, false, false, QVariant(EnumValue(m_esDVISyncEnum, 0)), "DVI\nSync",
         Colors::blue, Colors::white, Colors::functionButtonColor, Colors::white},
        MenuScreen::hiddenButton(),
        MenuScreen::hiddenButton(),
        MenuScreen::hiddenButton(),
        MenuScreen::hiddenButton(),
        MenuScreen::hiddenButton(),
        {TouchButton::Click, true, false, false, false, false, QVariant(), "Back", Colors::empty, Colors::empty,
         Colors::subMenuButtonColor, Colors::white},
    };
    *size = static_cast<int>(std::size(table));
    return table;
}

void SystemMVROutputSetupScreen::createControls() {
    hasButtonBar = true;
    hasKnobsToolbar = false;
    MenuScreen::createControls();
    m_pFormatPopUp = new PopUpOutputFormat(DUZUtilities::GetTouchScreenWindowObj(), QSize());
    // The signal is overloaded. The one-argument form is chosen here, which carries just the row.
    connect(m_pFormatPopUp, qOverload<QVariant>(&VirtualTableKeypad::acceptButtonClicked), this,
            &SystemMVROutputSetupScreen::onFormatAcceptButtonClicked);
    connect(m_pFormatPopUp, &TouchControl::visibleChanged, this,
            &SystemMVROutputSetupScreen::onFormatPopUpVisibleChange);
}

void SystemMVROutputSetupScreen::doLayout() {
    MenuScreen::doLayout();
}

void SystemMVROutputSetupScreen::onShow() {
    MenuScreen::onShow();
    firstShow = false;
    takeControllerState();
}

// A choice sent but never taken (the link dropped first, or the frame began initialising, and the frame's report
// after it matched what was known) is reported to no page: the button starts again from the frame's last reported
// sync at every show, when the frame is ready and when the link is back.
void SystemMVROutputSetupScreen::takeControllerState() {
    // With no data interface or no record, the button keeps the value it already shows.
    ISBCDataInterface* data = GetDUZData();
    if (const CardMVRInfo* record = data != nullptr ? data->getMVRInfoPointer() : nullptr)
        showDVISync(record->iDVISync);
}

// Common end point for frame reports and for the controller's record. A number outside the
// enumeration is dropped, so with four members 0 to 3 are taken while -1 and 4 change nothing.
void SystemMVROutputSetupScreen::showDVISync(int member) {
    if (member < 0 || member >= m_esDVISyncEnum->getMemberCount())
        return;
    m_dviSync.setValue(member);
    if (TouchButton* button = hToolBar()->buttons().value(kDVISyncButton)) {
        button->setValue(QVariant(m_dviSync));
        button->update();
    }
}

void SystemMVROutputSetupScreen::slotFrameValueChanged(QString, QString propertyName, QString value) {
    // Either report can change what the list should offer or mark, so both rebuild it from the
    // current data. The reported value itself is not read here.
    if (propertyName == QLatin1String(prop::MVR_OutputFormat) || propertyName == QLatin1String(prop::OS_Format)) {
        setupOutputFormat();
        return;
    }
    if (propertyName != QLatin1String(prop::MVR_DVISync))
        return;
    bool ok = false;
    // The report carries the member number as text: "2" selects "-H+V". Text that is not a number
    // is ignored, since toInt would otherwise pass it on as 0, a valid member.
    const int member = value.toInt(&ok);
    if (ok)
        showDVISync(member);
}

void SystemMVROutputSetupScreen::setupOutputFormat() {
    // Taken before the map is cleared, so that the end of the method can tell whether the offer
    // really changed.
    const QList<eMVFormat> before = offeredFormatList();
    sMVROutputFormat_Map.clear();
    ISBCDataInterface* data = GetDUZData();
    const QString frameName = data != nullptr ? data->getNativeFormatName() : QString();
    const auto frame = static_cast<eFrameFormat>(getOutputFormatEnum(frameName));
    // The format table ends with a row whose format is MV_FORMAT_NONE; without that row the loop
    // would run past its end. The map's size at the time of insertion is the key, so keys run from
    // 0 without gaps: if rows 0, 2 and 5 fit, they are stored under 0, 1 and 2.
    for (const tag_sMVROutputFormatData* row = GetMVROutputFormatData(); row->format != MV_FORMAT_NONE; ++row)
        if (isMVFormatCompatibleWithNativeFormat(row->format, frame))
            sMVROutputFormat_Map.insert(static_cast<int>(sMVROutputFormat_Map.size()), *row);
    TouchButton* button = hToolBar()->buttons().value(kOutputFormatButton);
    if (button != nullptr) {
        // An empty offer disables the button, so the pop-up is not opened by a press with no rows
        // to show.
        button->setEnabled(!sMVROutputFormat_Map.isEmpty());
        button->update();
    }
    if (sMVROutputFormat_Map.isEmpty())
        qDebug() << "ERROR!!!  frame format " << frameName << " not supported by MVR!";
    // An open list shows the rows of the formats offered before; Apply would send the new row's format.
    if (m_pFormatPopUp != nullptr && m_pFormatPopUp->isVisible() && offeredFormatList() != before)
        m_pFormatPopUp->hide();
}

// QMap iterates in key order, so the result follows the rows of the pop-up and two lists can be
// compared directly.
QList<eMVFormat> SystemMVROutputSetupScreen::offeredFormatList() const {
    QList<eMVFormat> formats;
    for (const tag_sMVROutputFormatData& row : sMVROutputFormat_Map)
        formats.append(row.format);
    return formats;
}

int SystemMVROutputSetupScreen::getCurrentOutputIndex() const {
    ISBCDataInterface* data = GetDUZData();
    const CardMVRInfo* record = data != nullptr ? data->getMVRInfoPointer() : nullptr;
    if (record == nullptr || record->iOutputFormat == MV_FORMAT_NONE)
        return 0;
    // A search by format is needed because keys are list positions, not format numbers, and they
    // shift when the offer changes.
    for (auto it = sMVROutputFormat_Map.cbegin(); it != sMVROutputFormat_Map.cend(); ++it)
        if (it.value().format == record->iOutputFormat)
            return it.key();
    return 0;
}

void SystemMVROutputSetupScreen::showFormatPopUp() {
    if (m_pFormatPopUp == nullptr)
        return;
    // The pop-up is filled afresh at each opening. The row count equals the map's size and the
    // keys are 0 to size - 1, so each row receives its texts.
    m_pFormatPopUp->setTableSize(static_cast<int>(sMVROutputFormat_Map.size()), kMvrOutputFormatColumns);
    m_pFormatPopUp->setTableColumnWidth(0, kMvrOutputNameColumnWidth);
    m_pFormatPopUp->setColumnTextAlignment(0, Qt::AlignLeft | Qt::AlignVCenter);
    m_pFormatPopUp->setColumnTextAlignment(1, Qt::AlignLeft | Qt::AlignVCenter);
    for (auto it = sMVROutputFormat_Map.cbegin(); it != sMVROutputFormat_Map.cend(); ++it) {
        QStringList texts{it.value().name, mvrOutputConnectors(it.value().format)};
        m_pFormatPopUp->setRowText(it.key(), &texts);
    }
    const int current = getCurrentOutputIndex();
    // getCurrentOutputIndex gives 0 for an empty map too, and this test keeps row 0 from being
    // selected in a table without rows.
    if (current < m_pFormatPopUp->rowCount())
        m_pFormatPopUp->selectRow(current, false);
    m_pFormatPopUp->show();
}

void SystemMVROutputSetupScreen::onHorizToolBarClicked() {
    // sender() is null when the slot is called directly rather than by a signal, and the call then
    // does nothing.
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button == nullptr)
        return;
    if (button->tag().toInt() == kOutputFormatButton)
        showFormatPopUp();
    else if (button->tag().toInt() == kBackButton)
        DUZUtilities::SetActiveScreen(QString::fromLatin1(getMenuScreen(MENU_SYSTEM_MULTIVIEWER)));
}

void SystemMVROutputSetupScreen::onHorizToolBarValueChanged(QVariant value) {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button == nullptr || button->tag().toInt() != kDVISyncButton || !EnumValue::isValid(value))
        return;
    // The member number is sent, not its name. m_dviSync is left alone here and moves when the
    // frame reports the new sync.
    DUZUtilities::FrameSetValue(QString::fromLatin1(kMvrOutputDevice), QString::fromLatin1(prop::MVR_DVISync),
                                EnumValue(value.toStringList()).value());
}

void SystemMVROutputSetupScreen::onFormatAcceptButtonClicked(QVariant row) {
    bool ok = false;
    const int r = row.toInt(&ok);
    // The row is looked up in the map as it stands now. Negative numbers, rows past the end and
    // text that is not a number send nothing.
    if (!ok || r < 0 || r >= sMVROutputFormat_Map.size() || !sMVROutputFormat_Map.contains(r))
        return;
    DUZUtilities::FrameSetValue(QString::fromLatin1(kMvrOutputDevice), QString::fromLatin1(prop::MVR_OutputFormat),
                                static_cast<int>(sMVROutputFormat_Map.value(r).format));
}

void SystemMVROutputSetupScreen::onFormatPopUpVisibleChange(bool) {}

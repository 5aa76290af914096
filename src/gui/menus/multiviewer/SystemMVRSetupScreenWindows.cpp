// The multiviewer setup page, for the settings of one window: its mode and the clock, its source, its UMD text and
// UMD colour, as the selected row's tool-bar controls send them and as the controller reports them back into the
// table and the window's cache of the multiviewer card; and the names and colours other pages change.
#include "gui/menus/multiviewer/SystemMVRSetupScreen.h"

#include "foundation/ColorConversions.h"
#include "foundation/Property.h"
#include "foundation/PropertyNames.h"
#include "foundation/SBCDataInterface.h"
#include "gui/controls/CardInputInfo.h"
#include "gui/controls/CardMVRInfo.h"
#include "gui/controls/CustomQTable.h"
#include "gui/controls/HorizontalToolBar.h"
#include "gui/controls/PopUpMVRSourceSelect.h"
#include "gui/controls/VirtualKeyboard.h"
#include "gui/kit/Colors.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/multiviewer/SystemMVRClockScreen.h"
#include "model/MultiviewerLayouts.h"

#include <QStringList>

#include <utility>

namespace {

// Kinds of source text: the first field.
enum MvrSourceKind { kMvrSourceInput = 0, kMvrSourceMEOutput = 1, kMvrSourceAuxOutput = 2 };
// An M/E source of this module type is a still-store buffer, listed after the nine M/E outputs.
constexpr int kMvrStillBufferModule = 32;
constexpr int kMvrFirstStillBufferName = 9;
constexpr int kMvrUMDTextLimit = 8;
constexpr int kMvrNameElement = 1;
constexpr int kMvrLastInputSlot = 7;
constexpr int kMvrExtraInputSlot = 14;

CardMVRInfo* mvrRecord() {
    ISBCDataInterface* data = GetDUZData();
    return data != nullptr ? data->getMVRInfoPointer() : nullptr;
}

// The member's name, or empty for an index the enumeration does not have.
QString mvrMemberName(Enum& e, int index) {
    return index >= 0 && index < e.getMemberCount() ? EnumValue(&e, index).toString() : QString();
}

// The state the multiviewer card runs in.
constexpr int kMvrCardRunning = 2;
bool mvrCardRuns() {
    ISBCDataInterface* data = GetDUZData();
    const auto slot = static_cast<SlotNumber>(SystemMVRClockScreen::kSlot);
    return data != nullptr && data->getCardType(slot) == MODULE_MULTIVIEWER &&
           static_cast<int>(data->getFrontCardState(slot, MODULE_MULTIVIEWER)) == kMvrCardRunning;
}

void mvrSend(int window, const char* property, const QVariant& value) {
    DUZUtilities::FrameSetValue(QString::number(window), QString::fromLatin1(property), value);
}

} // namespace

QString SystemMVRSetupScreen::getSourceText(const QString& text) {
    const QStringList fields = text.split(QLatin1Char(' '));
    if (fields.size() < 4)
        return {};
    const int kind = fields.at(0).toInt();
    const int module = fields.at(1).toInt();
    const int slot = fields.at(2).toInt();
    const int index = fields.at(3).toInt();
    ISBCDataInterface* data = GetDUZData();
    switch (kind) {
    case kMvrSourceInput: {
        CardInputInfo* input =
            data != nullptr ? data->getInputMapPointer(static_cast<SlotNumber>(slot), static_cast<unsigned char>(index),
                                                       static_cast<ModuleType>(module))
                            : nullptr;
        return input != nullptr ? input->sName : QString();
    }
    case kMvrSourceMEOutput:
        if (m_pSourcePopUp == nullptr || index < 0)
            return {};
        return m_pSourcePopUp->getMEOutputName(
            static_cast<unsigned>(module == kMvrStillBufferModule ? index + kMvrFirstStillBufferName : index));
    case kMvrSourceAuxOutput: {
        const bool program = fields.size() < 6 || fields.at(5).toInt() == 1;
        return data != nullptr ? data->getAuxOutputName(static_cast<ModuleType>(module), static_cast<SlotNumber>(slot),
                                                        static_cast<unsigned>(index), program)
                               : QString();
    }
    default:
        return {};
    }
}

void SystemMVRSetupScreen::fillWindowRow(int row) {
    CardMVRInfo* record = mvrRecord();
    if (record == nullptr || row < 0 || row >= CardMVRInfo::kWindowCount)
        return;
    const MVRWindowInfo& w = record->windows[row];
    updateTableItem(row, SOURCE, getSourceText(w.sSource), w.sSource);
    updateTableItem(row, UMD_TEXT, w.sUMDText);
    const int bucket = w.iUMDBackground - kFirstUMDBucket;
    if (bucket >= 0 && bucket < kUMDColors) {
        const EnumValue value(m_esUMDBucketEnum, bucket);
        updateTableItem(row, UMD_COLOR, value.toString(), QVariant(value));
    }
    QString mode;
    if (m_bFixedClockLayout)
        mode = mvrMemberName(*m_esPipModeEnum, w.iEnableMode);
    else if (w.bClockWindow && record->iClockMode != 0)
        mode = m_iCurrentLayout == 0 && !windowMayCarryClock(row) ? mvrMemberName(*m_esPipModeEnum, w.iEnableMode)
                                                                  : mvrMemberName(*m_esPipClockModeEnum, 2);
    else if (!windowMayCarryClock(row))
        mode = mvrMemberName(*m_esPipModeEnum, w.iEnableMode);
    else
        mode = mvrMemberName(*m_esPipClockModeEnum, w.iEnableMode);
    updateTableItem(row, MODE, mode);
}

void SystemMVRSetupScreen::updateModeValue(int row) {
    CardMVRInfo* record = mvrRecord();
    TouchButton* button = toolButton(kModeButton);
    if (row < 0 || record == nullptr || button == nullptr)
        return;
    const bool window = row < m_iWindowCount && row < CardMVRInfo::kWindowCount;
    if (m_bFixedClockLayout || m_bRowUsesOnOffMode) {
        if (window)
            m_modeValue.setValue(record->windows[row].iEnableMode);
        else if (m_bFixedClockLayout && row == m_iWindowCount)
            m_modeValue.setValue(record->iClockMode);
        button->setValue(m_modeValue.value());
    } else if (window) {
        const MVRWindowInfo& w = record->windows[row];
        m_clockModeValue.setValue(carriesClock(row) ? 2 : w.iEnableMode);
        button->setValue(m_clockModeValue.value());
    }
    button->update();
}

void SystemMVRSetupScreen::updateModeEnum(int row) {
    TouchButton* button = toolButton(kModeButton);
    if (row < 0 || m_iCurrentLayout != 0 || button == nullptr)
        return;
    if (windowMayCarryClock(row)) {
        m_bRowUsesOnOffMode = false;
        button->removePopup();
        button->setValue(QVariant(m_clockModeValue));
    } else if (!m_bRowUsesOnOffMode) {
        m_bRowUsesOnOffMode = true;
        button->removePopup();
        button->setValue(QVariant(m_modeValue));
    }
    button->update();
}

void SystemMVRSetupScreen::chooseMode(const EnumValue& value) {
    const int row = currentRow();
    const int member = value.value();
    if (row < 0)
        return;
    if (m_bFixedClockLayout) {
        if (row == m_iWindowCount)
            mvrSend(m_iWindowCount + 1, prop::MVR_ClockMode, member);
        else
            mvrSend(row + 1, prop::MVR_EnableMode, member);
        return;
    }
    if (row >= m_iWindowCount || row >= CardMVRInfo::kWindowCount)
        return;
    if (member == 0 || member == 1) {
        CardMVRInfo* record = mvrRecord();
        if (record == nullptr)
            return;
        mvrSend(row + 1, prop::MVR_EnableMode, member);
        // Turning off or on the window that shows the clock takes the clock off it.
        if (carriesClock(row))
            mvrSend(row + 1, prop::MVR_ClockMode, 0);
        return;
    }
    if (m_iCurrentLayout != 0 || windowMayCarryClock(row)) {
        mvrSend(row + 1, prop::MVR_ClockMode, 1);
    } else if (TouchButton* button = toolButton(kModeButton)) {
        button->setValue(m_clockModeValue.value());
        button->update();
    }
}

bool SystemMVRSetupScreen::carriesClock(int row) const {
    if (m_bFixedClockLayout || row < 0 || row >= m_iWindowCount || row >= CardMVRInfo::kWindowCount)
        return false;
    if (m_iCurrentLayout == 0 && !windowMayCarryClock(row))
        return false;
    // The mark stays where the clock was while the clock is off (a fixed-clock layout can turn it off): the window
    // shows the clock only while it is on, as its row is filled.
    const CardMVRInfo* record = mvrRecord();
    return record != nullptr && record->iClockMode != 0 && record->windows[row].bClockWindow;
}

void SystemMVRSetupScreen::reportedEnableMode(int row, const QString& value) {
    const bool onOff = m_bFixedClockLayout || !windowMayCarryClock(row);
    Enum& e = onOff ? *m_esPipModeEnum : *m_esPipClockModeEnum;
    const int member = value.toInt();
    if (member >= 0 && member < e.getMemberCount()) {
        if (row == currentRow()) {
            if (m_bFixedClockLayout || m_bRowUsesOnOffMode)
                m_modeValue.setValue(member);
            else
                m_clockModeValue.setValue(member);
        }
        // A window keeps the clock until a clock report takes it off; its own mode shows once the clock leaves.
        const EnumValue shown = carriesClock(row) ? EnumValue(m_esPipClockModeEnum, 2) : EnumValue(&e, member);
        updateTableItem(row, MODE, shown.toString(), QVariant(shown));
    }
    if (CardMVRInfo* record = mvrRecord(); record != nullptr && row < CardMVRInfo::kWindowCount)
        record->windows[row].iEnableMode = member == 1 ? 1 : 0;
    // The Mode button shows the selected window's mode, whether the page is shown or comes back to it later.
    if (row == currentRow())
        updateModeValue(row);
}

void SystemMVRSetupScreen::reportedClockMode(int row, const QString& value) {
    CardMVRInfo* record = mvrRecord();
    const int v = value.toInt();
    if (m_bFixedClockLayout) {
        if (v < 0 || v >= m_esPipModeEnum->getMemberCount())
            return;
        if (record != nullptr)
            record->iClockMode = v == 1 ? 1 : 0;
        // The clock has its own row, whatever window number the report carries.
        if (currentRow() == m_iWindowCount) {
            m_modeValue.setValue(v);
            updateModeValue(m_iWindowCount);
        }
        const EnumValue shown(m_esPipModeEnum, v);
        updateTableItem(m_iWindowCount, MODE, shown.toString(), QVariant(shown));
        return;
    }
    if (row >= m_iWindowCount || row >= CardMVRInfo::kWindowCount)
        return;
    if (row < 0) {
        qDebug("WARNING:  MVR setup received 0 based PIP value");
        return;
    }
    const bool mayCarry = m_iCurrentLayout != 0 || windowMayCarryClock(row);
    int shownMember = 2;
    if (record != nullptr) {
        record->iClockMode = v;
        if (v == 1 && mayCarry) {
            const int former = record->setCurrentPipClock(row);
            if (former >= 0 && former != row && former < m_iWindowCount) {
                const EnumValue formerMode(m_esPipClockModeEnum, record->windows[former].iEnableMode);
                updateTableItem(former, MODE, formerMode.toString(), QVariant(formerMode));
                // The Mode button of the window the clock left shows that window's own mode again.
                if (currentRow() == former)
                    updateModeValue(former);
            }
        } else {
            // The window number is only the clock's place: off there is off wherever it was shown.
            const int former = record->getCurrentPipClock();
            record->windows[row].bClockWindow = false;
            shownMember = record->windows[row].iEnableMode;
            if (v != 1 && former >= 0 && former != row && former < m_iWindowCount) {
                record->windows[former].bClockWindow = false;
                const EnumValue formerMode(m_esPipClockModeEnum, record->windows[former].iEnableMode);
                updateTableItem(former, MODE, formerMode.toString(), QVariant(formerMode));
                if (currentRow() == former)
                    updateModeValue(former);
            }
        }
    }
    const EnumValue shown(m_esPipClockModeEnum, shownMember);
    if (currentRow() == row) {
        m_clockModeValue.setValue(shownMember);
        updateModeValue(row);
    }
    updateTableItem(row, MODE, shown.toString(), QVariant(shown));
}

void SystemMVRSetupScreen::openSourcePopUp() {
    if (m_pSourcePopUp == nullptr)
        return;
    m_pSourcePopUp->updateWindowDisplay(currentRow() + 1);
    m_pSourcePopUp->show();
    // For this window only: when the selection moves to another (a knob, a touch, a reported layout) it closes.
    m_pSourcePopUp->setOpenedFor(openedForSelection());
}

void SystemMVRSetupScreen::onSourceAcceptButtonClicked(QVariant, QVariant data) {
    const QString source = data.toString();
    if (source.isEmpty() || currentRow() < 0)
        return;
    mvrSend(currentRow() + 1, prop::MVR_Source, source);
}

void SystemMVRSetupScreen::reportedSource(int row, const QString& value) {
    const QString name = getSourceText(value);
    if (CardMVRInfo* record = mvrRecord(); record != nullptr && row < CardMVRInfo::kWindowCount)
        record->windows[row].sSource = value;
    updateTableItem(row, SOURCE, name, value);
}

void SystemMVRSetupScreen::refreshSourceCells(const QString& source) {
    CardMVRInfo* record = mvrRecord();
    if (record == nullptr)
        return;
    for (int row : record->getPipIndexes(source))
        if (row < m_iWindowCount)
            updateTableItem(row, SOURCE, getSourceText(source), source);
}

void SystemMVRSetupScreen::slotInputCardInfoChanged(SlotNumber eSlotNum, int iInputIndex,
                                                    eCardInputElement eElementChanged) {
    const int slot = eSlotNum;
    if ((slot > kMvrLastInputSlot && slot != kMvrExtraInputSlot) || eElementChanged != kMvrNameElement)
        return;
    ISBCDataInterface* data = GetDUZData();
    if (data == nullptr)
        return;
    const ModuleType type = data->getCardType(eSlotNum);
    if (type != MODULE_NATIVE_INPUT && type != MODULE_UNIVERSAL_INPUT)
        return;
    CardInputInfo* input = data->getInputMapPointer(eSlotNum, static_cast<unsigned char>(iInputIndex), type);
    if (input == nullptr)
        return;
    refreshSourceCells(QStringLiteral("%1 %2 %3 %4 %5")
                           .arg(kMvrSourceInput)
                           .arg(static_cast<int>(type))
                           .arg(slot)
                           .arg(iInputIndex)
                           .arg(input->iActiveConnector));
}

void SystemMVRSetupScreen::slotAuxDestPropertyChanged(QString dev, QString propertyName, QString) {
    const bool program = propertyName == QLatin1String(prop::AUX_OutCardName);
    if (!program && propertyName != QLatin1String(prop::AUX_OutCardPvwName))
        return;
    refreshSourceCells(QStringLiteral("%1 %2 1 %3").arg(kMvrSourceAuxOutput).arg(dev).arg(program ? 1 : 0));
}

void SystemMVRSetupScreen::openKeyboard() {
    VirtualKeyboard* keyboard = VirtualKeyboard::instance();
    keyboard->setCapsOnly(false);
    const int row = currentRow();
    keyboard->textDisplay()->setText(umdTextShown(row));
    m_iUMDTextRow = row;
    // The window's text as its row shows it; the window gone (a layout with fewer windows, or its card stopped or
    // pulled since the keyboard opened) or another row selected (a knob step, a touch, a report), it is no longer
    // what the page shows. Opened with no card running, the title is kept for the card to come.
    const bool cardRan = mvrCardRuns();
    keyboard->setOpenedFor(OpenedFor(QStringLiteral("%1|%2").arg(row + 1).arg(QLatin1String(prop::MVR_UMDText)),
                                     [this, row, cardRan]() -> std::optional<QVariant> {
                                         if (row >= m_iWindowCount || currentRow() != row ||
                                             (cardRan && !mvrCardRuns()))
                                             return std::nullopt;
                                         return QVariant(umdTextShown(row));
                                     }));
    // The text goes to the frame as one element and comes back as the last field of a bar-joined report: only the
    // bar would cut it.
    keyboard->setTitleAndShow(QStringLiteral("Enter UMD text"), objectName(), kMvrUMDTextLimit, false,
                              QStringLiteral("|"));
}

void SystemMVRSetupScreen::onKeyboardDataReady(QString caller, QString value) {
    if (caller != objectName())
        return;
    // The keyboard is still open for this window: it closes when the window goes or another is selected.
    const int row = std::exchange(m_iUMDTextRow, -1);
    if (row < 0 || row >= m_iWindowCount)
        return;
    mvrSend(row + 1, prop::MVR_UMDText, value.simplified());
}

QString SystemMVRSetupScreen::umdTextShown(int row) const {
    const QTableWidgetItem* item = m_pTable->item(row, UMD_TEXT);
    return item != nullptr ? item->text() : QString();
}

void SystemMVRSetupScreen::reportedUMDText(int row, const QString& value) {
    updateTableItem(row, UMD_TEXT, value);
    if (CardMVRInfo* record = mvrRecord(); record != nullptr && row < CardMVRInfo::kWindowCount)
        record->windows[row].sUMDText = value;
}

void SystemMVRSetupScreen::updateUmdBGValueColor(int row) {
    TouchButton* button = toolButton(kUMDColorButton);
    const QTableWidgetItem* item = m_pTable->item(row, UMD_COLOR);
    if (button == nullptr)
        return;
    const QVariant data = item != nullptr ? item->data(Qt::UserRole) : QVariant();
    if (!EnumValue::isValid(data)) {
        if (firstShow)
            return;
        button->setValue(QVariant(EnumValue(m_esUMDBucketEnum, 0)));
        button->setValueBackColor(Colors::gray);
        button->setValueTextColor(Colors::white);
        button->update();
        return;
    }
    const EnumValue value(data.toStringList());
    button->setValueBackColor(m_esUMDBucketEnum->backColor(value.value()));
    button->setValue(QVariant(value));
    button->update();
}

void SystemMVRSetupScreen::chooseUMDColor(const EnumValue& value) {
    const int row = currentRow();
    if (row < 0 || row >= m_iWindowCount) {
        if (TouchButton* button = toolButton(kUMDColorButton))
            button->setValue(QVariant(m_umdBucketValue));
        return;
    }
    const int member = value.value();
    if (member >= 0 && member < kUMDColors)
        mvrSend(row + 1, prop::MVR_UMDBackground, kFirstUMDBucket + member);
}

void SystemMVRSetupScreen::reportedUMDColor(int row, const QString& value) {
    int bucket = value.toInt();
    if (bucket < kFirstUMDBucket || bucket >= kFirstUMDBucket + kUMDColors)
        bucket = kFirstUMDBucket;
    if (CardMVRInfo* record = mvrRecord(); record != nullptr && row < CardMVRInfo::kWindowCount)
        record->windows[row].iUMDBackground = bucket;
    const EnumValue shown(m_esUMDBucketEnum, bucket - kFirstUMDBucket);
    if (row == currentRow())
        m_umdBucketValue = shown;
    updateTableItem(row, UMD_COLOR, shown.toString(), QVariant(shown));
    if (row == currentRow())
        updateUmdBGValueColor(row);
}

void SystemMVRSetupScreen::updateColorBuckets(unsigned char uiBucketIndex) {
    const int k = uiBucketIndex - kFirstUMDBucket;
    if (k < 0 || k >= kUMDColors)
        return;
    const QList<int> hsl = umdColorHSL(k);
    unsigned short cr = 0;
    unsigned short y = 0;
    unsigned short cb = 0;
    HSL_2_YCbCr(hsl.at(0), hsl.at(1), hsl.at(2), &cr, &y, &cb);
    ISBCDataInterface* data = GetDUZData();
    const ColorComponents* cached = data != nullptr ? data->getColorUMD(uiBucketIndex) : nullptr;
    if (cached == nullptr)
        return;
    // A colour equal to the page's own starting colour still replaces the default face once: the face shows the
    // frame's colour from the first report on.
    bool& taken = m_umdColorTaken[static_cast<std::size_t>(k)];
    if (*cached == ColorComponents{y, cb, cr} && taken)
        return;
    taken = true;
    unsigned short hue = 0;
    unsigned short sat = 0;
    unsigned short luma = 0;
    const QColor rgb = YCbCr_2_HSL_And_RGB((*cached)[0], (*cached)[1], (*cached)[2], &hue, &sat, &luma);
    const QList<Property*>& properties = m_umdColorCache[static_cast<std::size_t>(k)];
    properties.at(0)->setValue(QVariant(static_cast<int>(hue)));
    properties.at(1)->setValue(QVariant(static_cast<int>(sat)));
    properties.at(2)->setValue(QVariant(static_cast<int>(luma)));
    if (!rgb.isValid())
        return;
    m_esUMDBucketEnum->replaceBackColor(k, rgb);
    if (TouchButton* button = toolButton(kUMDColorButton))
        button->setPopupColorsChanged(true);
    updateUmdBGValueColor(currentRow());
}

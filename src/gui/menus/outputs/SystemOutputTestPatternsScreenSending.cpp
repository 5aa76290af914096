// The output test patterns page's traffic: what a pattern press and a raster-box toggle send for one output, a
// widescreen group or all outputs, and how the frame's test-pattern and raster-box reports update the records.
#include "foundation/PropertyNames.h"
#include "foundation/SBCDataInterface.h"
#include "foundation/XPTTranslation.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/ToolBox.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/outputs/SystemOutputTestPatternsScreen.h"
#include "model/MultiviewerLayouts.h"

#include <QStringList>

#include <utility>

namespace {

// The words and properties of one kind of traffic: test patterns or raster boxes.
struct TestPatternTraffic {
    // Device word of the all-outputs message. The other two messages have no fixed device: one
    // takes it from the selected output, the other from the screens of the widescreen group.
    const char* allDevice;
    const char* allProperty;
    const char* widescreenProperty;
    const char* oneProperty;
};
// Both rows are filled by position: all-outputs device, then the all-outputs, widescreen and
// one-output properties. A field moved in the struct must move in both.
constexpr TestPatternTraffic kTestPatternPatternTraffic = {"TestPatternAll", prop::TP_OutputTestPatternAll,
                                                           prop::TP_OutputTestPatternWS, prop::TP_OutputTestPattern};
constexpr TestPatternTraffic kTestPatternRasterTraffic = {"RasterBoxAll", prop::TP_OutputRasterBoxAll,
                                                          prop::TP_OutputRasterBoxWS, prop::TP_OutputRasterBox};

// Writes one field and leaves the other, so a raster box toggle keeps the output's pattern and the
// other way round.
void setTestPatternField(SystemOutputTestPatternsScreen::OutputData& data, int value, bool isPattern) {
    (isPattern ? data.testPattern : data.rasterBox) = value;
}

} // namespace

// The pattern sent is the value stored in the pressed button, not its place in the box. A call
// that comes from no TouchButton has no value to read and does nothing.
void SystemOutputTestPatternsScreen::onButtonClicked() {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button == nullptr)
        return;
    applyPatternOrRaster(button->value().toInt(), true);
}

// The raster box goes out as 1 or 0. The button's value is set along with its check state, so both
// tell the same.
void SystemOutputTestPatternsScreen::onButtonCheckChanged(bool checked) {
    const int value = checked ? 1 : 0;
    if (TouchButton* raster = patternButton(kRasterBoxButton))
        raster->setValue(value);
    applyPatternOrRaster(value, false);
}

void SystemOutputTestPatternsScreen::applyPatternOrRaster(int value, bool isPattern) {
    // Only the first press takes this copy, and it does so before any record changes below. A copy
    // taken again on a later press would already hold unconfirmed presses, and takeControllerState
    // could no longer undo them.
    if (!m_reportedBeforePresses)
        m_reportedBeforePresses = records();
    const TestPatternTraffic& traffic = isPattern ? kTestPatternPatternTraffic : kTestPatternRasterTraffic;
    const QString text = QString::number(value);
    // One message covers all outputs. The records are then written here without waiting for an
    // answer, so an output selected next shows the new value at once.
    if (m_bAllOutputsSelected) {
        DUZUtilities::FrameSetValue(QString::fromLatin1(traffic.allDevice), QString::fromLatin1(traffic.allProperty),
                                    text);
        (isPattern ? m_iLastAllPattern : m_iLastAllRaster) = value;
        for (OutputData& data : m_meRecords)
            setTestPatternField(data, value, isPattern);
        for (int slot = kFirstOutputSlot; slot <= kLastOutputSlot; ++slot) {
            // The card now in the slot decides which table is written, at index slot minus
            // kFirstOutputSlot. A slot with another card type is passed over.
            const ModuleType type = cachedCardType(slot);
            OutputTable* table = nullptr;
            const int i = slot - kFirstOutputSlot;
            if (type == MODULE_NAC)
                table = &m_auxRecords[i];
            else if (type == MODULE_UNIVERSAL_OUTPUT)
                table = &m_uocRecords[i];
            else if (type == MODULE_MULTIVIEWER)
                table = &m_mvrRecords[i];
            if (table != nullptr)
                for (OutputData& data : *table)
                    setTestPatternField(data, value, isPattern);
        }
        return;
    }
    // No output to send to: the press goes nowhere, and the button keeps the state the press gave it.
    if (m_iSelectedSlot < 1 || m_iSelectedOutput < 0)
        return;
    // An output in a widescreen group must not differ from the other members, so all their records
    // are set, one message goes to the group, and the one-output message below is skipped.
    if (IsPartOfWidescreen(m_iSelectedSlot, m_iSelectedOutput)) {
        SetWidescreenWithRasterOrTestPattern(m_iSelectedSlot, m_iSelectedOutput, value, isPattern);
        SendRasterOrTestPatternForWidescreen(m_iSelectedSlot, m_iSelectedOutput, value,
                                             QString::fromLatin1(traffic.widescreenProperty));
        return;
    }
    // Indexing the table adds a record for an output that has none yet, and its valid flag stays
    // false.
    const ModuleType type = cachedCardType(m_iSelectedSlot);
    // A multiviewer outside slot 11 has no record but still receives the triple.
    if (OutputTable* table = tableFor(m_iSelectedSlot, type))
        setTestPatternField((*table)[m_iSelectedOutput], value, isPattern);
    // For slot 12 and output 1 the device reads "12,1," followed by the number of the card type.
    // recordReport splits a report's device in the same order.
    const QString device = QStringLiteral("%1,%2,%3").arg(m_iSelectedSlot).arg(m_iSelectedOutput).arg(int(type));
    DUZUtilities::FrameSetValue(device, QString::fromLatin1(traffic.oneProperty), text);
}

// Writes the value into the record of each output in the group. A group can span cards, so both
// outputs of each universal output card are tested, not just those of the selected slot. With no
// group (a negative number) or no data interface nothing changes.
void SystemOutputTestPatternsScreen::SetWidescreenWithRasterOrTestPattern(int slot, int output, int value,
                                                                         bool isPattern) {
    ISBCDataInterface* data = GetDUZData();
    if (data == nullptr)
        return;
    const int group = data->GetWidescreenUsingScreen(
        TranslateUOCardChannelToWideScreenChannelEnum(static_cast<SlotNumber>(slot), output));
    if (group < 0)
        return;
    for (int memberSlot = kFirstOutputSlot; memberSlot <= kLastOutputSlot; ++memberSlot) {
        if (cachedCardType(memberSlot) != MODULE_UNIVERSAL_OUTPUT)
            continue;
        for (int memberOutput = 0; memberOutput < 2; ++memberOutput) {
            const eUOScreen screen =
                TranslateUOCardChannelToWideScreenChannelEnum(static_cast<SlotNumber>(memberSlot), memberOutput);
            if (data->IsScreenUsedBy(group, screen))
                setTestPatternField(m_uocRecords[memberSlot - kFirstOutputSlot][memberOutput], value, isPattern);
        }
    }
}

// Looks the group up again and uses its comma-separated screens as the device of a single message.
// No group or an empty list sends nothing.
void SystemOutputTestPatternsScreen::SendRasterOrTestPatternForWidescreen(int slot, int output, int value,
                                                                         const QString& property) {
    ISBCDataInterface* data = GetDUZData();
    if (data == nullptr)
        return;
    const int group = data->GetWidescreenUsingScreen(
        TranslateUOCardChannelToWideScreenChannelEnum(static_cast<SlotNumber>(slot), output));
    if (group < 0)
        return;
    const QString screens = data->GetScreensAsCommaDelimitedString(group);
    if (screens.isEmpty())
        return;
    DUZUtilities::FrameSetValue(screens, property, QString::number(value));
}

// Handles three kinds of report: the multiviewer format, a universal output format, and the
// properties that start with prop::TP_. Both format kinds return early, so they are never logged
// for replay and never reach the records.
void SystemOutputTestPatternsScreen::slotFrameValueChanged(QString dev, QString propertyName, QString value) {
    if (propertyName == QLatin1String(prop::MVR_OutputFormat)) {
        m_iMVFormat = value.toInt();
        if (cachedCardType(11) == MODULE_MULTIVIEWER)
            updateMVRConnectorStateForFormat(kFirstOutputSlot);
        if (m_iSelectedSlot == kFirstOutputSlot || m_bAllOutputsSelected)
            setSmpteBarsAllowed(isMVFormatValidForSMPTEBars(static_cast<eMVFormat>(m_iMVFormat)), false);
        return;
    }
    if (propertyName == QLatin1String(prop::UOC_Format)) {
        // The device is split at spaces and needs at least three words: the card type first, then
        // the slot. Words after the slot only count towards the length.
        const QStringList parts = dev.split(QLatin1Char(' '));
        if (parts.size() >= 3 && parts.at(0).toInt() == MODULE_UNIVERSAL_OUTPUT)
            updateUOCConnectorStateForFormat(static_cast<SlotNumber>(parts.at(1).toInt()));
        return;
    }
    if (!propertyName.startsWith(QLatin1String(prop::TP_)))
        return;
    // Reports are kept, in order and as raw text, only while a copy from before the presses
    // exists; without one there would be nothing to replay them onto.
    if (m_reportedBeforePresses)
        m_reportsSincePresses.append({dev, propertyName, value});
    applyReport(dev, propertyName, value.toInt());
}

// Copies the ten tables and the two all-outputs values. QMap shares its data until one side is
// written, so the copy costs little.
SystemOutputTestPatternsScreen::Records SystemOutputTestPatternsScreen::records() const {
    Records r;
    r.me = m_meRecords;
    for (int i = 0; i < 3; ++i) {
        r.aux[i] = m_auxRecords[i];
        r.uoc[i] = m_uocRecords[i];
        r.mvr[i] = m_mvrRecords[i];
    }
    r.lastAllPattern = m_iLastAllPattern;
    r.lastAllRaster = m_iLastAllRaster;
    return r;
}

// Counterpart of records(). A field added to Records must be handled in both, or undoing a press
// would leave it behind.
void SystemOutputTestPatternsScreen::setRecords(const Records& r) {
    m_meRecords = r.me;
    for (int i = 0; i < 3; ++i) {
        m_auxRecords[i] = r.aux[i];
        m_uocRecords[i] = r.uoc[i];
        m_mvrRecords[i] = r.mvr[i];
    }
    m_iLastAllPattern = r.lastAllPattern;
    m_iLastAllRaster = r.lastAllRaster;
}

// Presses the frame may never have taken give way to the records as reported before them, and the reports since.
// The reports only rewrite the records: an all-outputs report met again is no new selection, so the outputs the
// operator has selected since stay selected and show their records.
void SystemOutputTestPatternsScreen::takeControllerState() {
    if (!m_reportedBeforePresses)
        return;
    // Taking the copy also empties the member, so the next press starts a new one. Example: the
    // pattern was 3, a press made it 5, and a raster report of 1 came in since. The copy brings
    // back 3, the replay sets the raster box to 1, and the press is gone.
    setRecords(*std::exchange(m_reportedBeforePresses, std::nullopt));
    for (const std::array<QString, 3>& report : std::exchange(m_reportsSincePresses, {}))
        recordReport(report[0], report[1], report[2].toInt());
    showSelectionRecords();
}

void SystemOutputTestPatternsScreen::showSelectionRecords() {
    if (!m_bAllOutputsSelected) {
        showSelectedRecord();
        return;
    }
    checkAllPatternButton(m_iLastAllPattern);
    if (TouchButton* raster = patternButton(kRasterBoxButton))
        raster->setChecked(m_iLastAllRaster == 1, false);
}

// Value 0 looks at kOffButton (18) alone; other values search buttons 0 to 17. The raster box
// button, 19, is thus never taken for a pattern. A value that no button carries leaves the checks
// as they are.
void SystemOutputTestPatternsScreen::checkAllPatternButton(int value) {
    const int last = value == 0 ? kOffButton : kOffButton - 1;
    for (int i = value == 0 ? kOffButton : 0; i <= last; ++i) {
        TouchButton* button = patternButton(i);
        if (button != nullptr && button->value().toInt() == value) {
            button->setChecked(true, false);
            return;
        }
    }
}

// A report as it comes: an all-outputs report selects every output, as the press that led to it did.
void SystemOutputTestPatternsScreen::applyReport(const QString& dev, const QString& propertyName, int value) {
    if (propertyName.contains(QLatin1String("All")) && !m_bAllOutputsSelected)
        setAllOutputsSelected();
    const std::optional<std::pair<int, int>> output = recordReport(dev, propertyName, value);
    // With all outputs selected even a one-output report redraws the buttons, as it may have set
    // the shared value back to 0. Otherwise only a report for the selected output does; one for
    // another output just changes its record.
    if (m_bAllOutputsSelected)
        showSelectionRecords();
    else if (output && output->first == m_iSelectedSlot && output->second == m_iSelectedOutput)
        showSelectedRecord();
}

// Returns the slot and output only when a single record was written. An all-outputs report and a
// refused one both give nullopt. It touches no button and no selection, which lets
// takeControllerState replay reports through it.
std::optional<std::pair<int, int>>
SystemOutputTestPatternsScreen::recordReport(const QString& dev, const QString& propertyName, int value) {
    const bool isRaster = propertyName.contains(QLatin1String("Raster"));
    if (propertyName.contains(QLatin1String("All"))) {
        // Every output took it, as the press that led to it wrote into every record.
        for (OutputTable* table :
             {&m_meRecords, &m_auxRecords[0], &m_auxRecords[1], &m_auxRecords[2], &m_uocRecords[0], &m_uocRecords[1],
              &m_uocRecords[2], &m_mvrRecords[0], &m_mvrRecords[1], &m_mvrRecords[2]})
            for (OutputData& data : *table)
                setTestPatternField(data, value, !isRaster);
        (isRaster ? m_iLastAllRaster : m_iLastAllPattern) = value;
        return std::nullopt;
    }

    // The device reads slot, output and, optionally, card type. Text that is no number becomes 0,
    // so an unreadable slot is refused by the test for slots below 1.
    const QStringList parts = dev.split(QLatin1Char(','));
    if (parts.size() < 2)
        return std::nullopt;
    const int slot = parts.at(0).toInt();
    int output = parts.at(1).toInt();
    const ModuleType type = parts.size() >= 3 ? static_cast<ModuleType>(parts.at(2).toInt()) : MODULE_NONE;
    if (slot < 1 || output < 0)
        return std::nullopt;
    // Output 9 of the ME card is kept under key 0. The mapping comes before the lookup and also
    // shapes the returned pair, so such a report matches a selection of output 0.
    if (slot == kMECardSlot && output == 9)
        output = 0;
    if (slot != kMECardSlot && (slot < kFirstOutputSlot || slot > kLastOutputSlot))
        return std::nullopt;

    // The ME card slot finds its table whatever type was reported, so a two-part device is enough
    // there. Other slots depend on the reported type, and a universal output card has only outputs
    // 0 and 1.
    OutputTable* table = tableFor(slot, slot == kMECardSlot ? MODULE_ME : type);
    if (type == MODULE_UNIVERSAL_OUTPUT && output > 1)
        table = nullptr;
    // A report never creates a record: an output that is not in the table yet is ignored.
    if (table == nullptr || !table->contains(output))
        return std::nullopt;
    setTestPatternField((*table)[output], value, !isRaster);
    // One output set apart: the outputs no longer share the last all-outputs pattern or raster box.
    if (m_bAllOutputsSelected) {
        // Example: all outputs were set to pattern 5 and one output now reports 7. The shared
        // value becomes 0 and the Off button is checked. A report of 5 would change nothing.
        if (!isRaster && propertyName.contains(QLatin1String("Test")) && value != m_iLastAllPattern)
            m_iLastAllPattern = 0;
        else if (isRaster && value != m_iLastAllRaster)
            m_iLastAllRaster = 0;
    }
    return std::make_pair(slot, output);
}

// The widescreen setup page's aux half: a complete widescreen reaches the aux buses through its first output, whose
// program and preview sides the operator maps to an aux-bus button or an aux-menu position and names; the table's
// "Map" and name cells show where and under which name each widescreen is mapped.
#include "gui/menus/widescreen/SystemWidescreenSetupScreen.h"

#include "foundation/CtrlBusElement.h"
#include "foundation/PropertyNames.h"
#include "foundation/SBCDataInterface.h"
#include "foundation/WidescreenSettingsInfo.h"
#include "foundation/XPTTranslation.h"
#include "gui/controls/VirtualKeyboard.h"
#include "gui/controls/VirtualTableKeypad.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TitleBar.h"
#include "gui/shell/messages/MessageWindow.h"

#include <algorithm>
#include <utility>

namespace {

// Bounds the zero-based positions taken from the picker (0 to 29) and the one-based numbers in
// element reports (1 to 30).
constexpr int kWSAuxPositions = 30;
constexpr int kWSAuxNameLimit = 8;
// The side mapped and named is the side the table highlights, taken from the last touch the page accepted; a
// refused touch still moves the table's current cell, so that cell does not tell the side.
constexpr int kWSAuxProgram = 1, kWSAuxPreview = 2;

} // namespace

// Only a complete widescreen on a running card has an aux to map and name: one deleted, or whose first output's card
// has stopped, has none.
bool SystemWidescreenSetupScreen::currentOutput(SlotNumber& slot, int& output) const {
    const WidescreenSettingsInfo* record = getCurrentWidescreenInfo();
    if (record == nullptr || !record->isCorrectNumberOfOutputsAssigned() || record->getFirstScreen() == UO_SCREEN_NONE)
        return false;
    // The translation writes slot and output before the last test, so on a false return they may
    // hold values the caller must not use.
    TranslateWideScreenChannelEnumToUOCardChannel(record->getFirstScreen(), slot, output);
    return slot != 0 && output >= 0 && showsOutputCard(slot);
}

// Builds a key and a reader for an entry. The key names the output and side, so slot 12, output 0
// gives "12 1|" followed by the side's name property. The reader returns the current name, or
// nothing once the page has moved on. An unset result tells doName and doMapToAuxMenu to open
// nothing.
OpenedFor SystemWidescreenSetupScreen::openedForCurrentAux() {
    // Widescreen and side are copied here and captured by value, so the reader compares what the
    // page had at opening with what it has when asked.
    const int widescreen = m_iCurrentWidescreen;
    const bool preview = m_bPreviewSide;
    SlotNumber slot{};
    int output = -1;
    if (!currentOutput(slot, output))
        return {};
    // The aux's name on its side as the widescreen's row shows it, while the page still maps and names that side of
    // that output.
    const int column = preview ? ColPvwName : ColPgmName;
    return OpenedFor(QStringLiteral("%1 %2|%3")
                         .arg(static_cast<int>(slot))
                         .arg(output + 1)
                         .arg(QLatin1String(preview ? prop::AUX_OutCardPvwName : prop::AUX_OutCardName)),
                     [page = QPointer<SystemWidescreenSetupScreen>(this), widescreen, preview, slot, output,
                      column]() -> std::optional<QVariant> {
                         // The output is worked out again at each read, because the same
                         // widescreen may meanwhile have been given another first output or lost
                         // its card. The null test on the page comes first, since the reader can
                         // outlive it.
                         SlotNumber nowSlot{};
                         int nowOutput = -1;
                         if (page == nullptr || widescreen != page->m_iCurrentWidescreen ||
                             preview != page->m_bPreviewSide || !page->currentOutput(nowSlot, nowOutput) ||
                             nowSlot != slot || nowOutput != output)
                             return std::nullopt;
                         // The text comes from the table at the time of the read, so a name
                         // reported after the entry was opened is picked up.
                         return QVariant(page->cellText(widescreen, column));
                     });
}

void SystemWidescreenSetupScreen::doMapToAuxPanel() {
    if (!isCorrectNumberOfOutputsAssigned() || m_pendingOutputs.isEmpty())
        return;
    // The flag goes up before the note, because endMapRequest does nothing while it is down and
    // the note's callback relies on it.
    m_bMapRequestOpen = true;
    // The aux panel stays in mapping mode until its note goes: Close, or the note taken down any other way, ends
    // the request.
    putUpMessage(QStringLiteral("On the Aux Bus, select the button on which you want the Aux to appear"),
                 QStringLiteral("Map to"), eSeverityNote, true, [this](eMessageWindowButton) { endMapRequest(true); });
    // Outside an assignment the lowest pending output is the widescreen's first screen.
    const int first = *std::min_element(m_pendingOutputs.begin(), m_pendingOutputs.end());
    SlotNumber slot{};
    int output = -1;
    TranslateWideScreenChannelEnumToUOCardChannel(static_cast<eUOScreen>(first), slot, output);
    if (slot == 0 || output < 0)
        return;
    // The device string is module, slot and one-based output separated by spaces: slot 12, output
    // 0 ends in "12 1". The value sent tells which side the next aux-bus button is mapped to.
    DUZUtilities::FrameSetValue(QStringLiteral("%1 %2 %3").arg(MODULE_UNIVERSAL_OUTPUT).arg(slot).arg(output + 1),
                                QString::fromLatin1(prop::AUX_OutMapBtn),
                                QVariant(m_bPreviewSide ? kWSAuxPreview : kWSAuxProgram));
}

// The mapping mode belongs to the controller's own aux panel, so the cancel goes whether or not the frame link is up.
void SystemWidescreenSetupScreen::endMapRequest(bool cancel) {
    // Reading and clearing the flag in one step lets each request end only once. A second call,
    // such as the one from the note's callback after HideMapToPopup has already ended the request,
    // sends nothing.
    if (!std::exchange(m_bMapRequestOpen, false))
        return;
    if (cancel)
        DUZUtilities::FrameSetValue(QString(), QString::fromLatin1(prop::AUX_OutCancelMapBtn), QVariant(QString()));
}

void SystemWidescreenSetupScreen::HideMapToPopup(bool cancel) {
    // The request has to end before the note comes down. In the other order the note's callback
    // would end it with a cancel, even when the mapping was completed and cancel is false.
    endMapRequest(cancel);
    takeDownOwnMessage();
}

void SystemWidescreenSetupScreen::doMapToAuxMenu() {
    const OpenedFor item = openedForCurrentAux();
    if (!item.isSet() || m_pAuxPositionPicker == nullptr)
        return;
    m_pAuxPositionPicker->show();
    m_pAuxPositionPicker->setOpenedFor(item);
}

// Turns the picked position into one mapping request for the current side. The output is looked up
// again here instead of being remembered from when the picker opened, so nothing is sent if the
// widescreen no longer has a usable first output.
void SystemWidescreenSetupScreen::onMapToMenuAcceptButtonClicked(QVariant oRowValue) {
    const int position = oRowValue.toInt();
    ISBCDataInterface* data = GetDUZData();
    SlotNumber slot{};
    int output = -1;
    if (data == nullptr || position < 0 || position >= kWSAuxPositions || !currentOutput(slot, output))
        return;
    const bool preview = m_bPreviewSide;
    // The range test above keeps the position within 0 to 29, so narrowing it to a byte loses
    // nothing.
    const auto at = static_cast<unsigned char>(position);
    const QString sideName = preview ? data->getAuxOutputPVWName(at) : data->getAuxOutputName(at);
    const CtrlAuxOutElement* element = data->getAUXOutputPointer(at);
    const QString elementName = element != nullptr ? QString::fromStdString(element->GetName()) : QString();
    // The field order is fixed: position, side, slot, module, output, side name, element name. The
    // position is one-based but the output stays zero-based, unlike in device strings. Position 4
    // on the preview side of slot 12, output 0 starts "5|2|12|", then the module number and "0". A
    // missing element leaves the last field empty.
    const QStringList fields{QString::number(position + 1),
                             QString::number(preview ? kWSAuxPreview : kWSAuxProgram),
                             QString::number(slot),
                             QString::number(MODULE_UNIVERSAL_OUTPUT),
                             QString::number(output),
                             sideName,
                             elementName};
    setFrameValue(QString(), QString::fromLatin1(prop::AUX_OutMap), QVariant(fields.join(QLatin1Char('|'))), false);
}

void SystemWidescreenSetupScreen::doName() {
    const OpenedFor item = openedForCurrentAux();
    if (!item.isSet())
        return;
    VirtualKeyboard* keyboard = VirtualKeyboard::instance();
    // The keyboard starts from the name now in the table, or from empty text if the reader has
    // nothing to give.
    keyboard->textDisplay()->setText(item.read().value_or(QVariant()).toString());
    keyboard->setOpenedFor(item);
    keyboard->setCapsOnly(false);
    // The object name is handed over as the caller, and onKeyboardDataReady compares it to tell
    // this page's entries from others.
    keyboard->setTitleAndShow(QStringLiteral("Name for Selected Aux"), objectName(), kWSAuxNameLimit, true);
}

void SystemWidescreenSetupScreen::onKeyboardDataReady(QString caller, QString value) {
    if (caller != objectName())
        return;
    const char* property = m_bPreviewSide ? prop::AUX_OutCardPvwName : prop::AUX_OutCardName;
    ISBCDataInterface* data = GetDUZData();
    SlotNumber slot{};
    int output = -1;
    if (data == nullptr || !currentOutput(slot, output))
        return;
    // The translation is given a one-based output, hence the added one. An empty device string
    // means there is nowhere to send the name, so it is dropped.
    const QString device = data->translateOutputToDeviceString(MODULE_UNIVERSAL_OUTPUT, slot, output + 1);
    if (!device.isEmpty())
        setFrameValue(device, QString::fromLatin1(property), QVariant(value), false);
}

// Finds the zero-based aux position that a widescreen's first output is mapped to on one side. A
// negative result means no position, and the loaders then blank their cells. The count is zeroed
// first so that it is defined on the early returns too.
int SystemWidescreenSetupScreen::getAuxIndex(int widescreen, unsigned short* count, bool preview) const {
    *count = 0;
    ISBCDataInterface* data = GetDUZData();
    const WidescreenSettingsInfo* record = data != nullptr ? data->GetWideScreenInfo(widescreen) : nullptr;
    if (record == nullptr || !record->isCorrectNumberOfOutputsAssigned())
        return -1;
    SlotNumber slot{};
    int output = -1;
    TranslateWideScreenChannelEnumToUOCardChannel(record->getFirstScreen(), slot, output);
    // A negative output would become a huge number when converted to unsigned, so it is raised to
    // 0 first.
    const auto out = static_cast<unsigned int>(std::max(output, 0));
    return preview ? data->getAUXPVWIndex(MODULE_UNIVERSAL_OUTPUT, slot, out, count)
                   : data->getAUXIndex(MODULE_UNIVERSAL_OUTPUT, slot, out, count);
}

void SystemWidescreenSetupScreen::loadWSPGMMap(int row) {
    unsigned short count = 0;
    const int position = getAuxIndex(row, &count, false);
    // The cell shows the one-based position, with a plus sign when the output is mapped more than
    // once: position 4 with count 2 reads "5+", with count 1 just "5".
    setCell(row, ColPgmMap,
            position < 0 ? QString() : QString::number(position + 1) + (count > 1 ? QStringLiteral("+") : QString()));
}

void SystemWidescreenSetupScreen::loadWSPGMName(int row) {
    unsigned short count = 0;
    const int position = getAuxIndex(row, &count, false);
    ISBCDataInterface* data = GetDUZData();
    // The cast to a byte is reached only for a position that is not negative; otherwise -1 would
    // turn into 255.
    setCell(row, ColPgmName,
            position < 0 || data == nullptr ? QString()
                                            : data->getAuxOutputName(static_cast<unsigned char>(position)));
}

void SystemWidescreenSetupScreen::loadWSPVWMap(int row) {
    unsigned short count = 0;
    const int position = getAuxIndex(row, &count, true);
    setCell(row, ColPvwMap,
            position < 0 ? QString() : QString::number(position + 1) + (count > 1 ? QStringLiteral("+") : QString()));
}

void SystemWidescreenSetupScreen::loadWSPVWName(int row) {
    unsigned short count = 0;
    const int position = getAuxIndex(row, &count, true);
    ISBCDataInterface* data = GetDUZData();
    setCell(row, ColPvwName,
            position < 0 || data == nullptr ? QString()
                                            : data->getAuxOutputPVWName(static_cast<unsigned char>(position)));
}

// Takes a one-based aux number, whereas the data interface is asked with the zero-based one, so 1
// reads element 0. Elements fed by other module types, or by outputs that belong to no widescreen,
// leave the table alone.
void SystemWidescreenSetupScreen::slotAuxOutElementChanged(int iAuxIndex) {
    ISBCDataInterface* data = GetDUZData();
    if (data == nullptr || iAuxIndex < 1 || iAuxIndex > kWSAuxPositions)
        return;
    const auto at = static_cast<unsigned char>(iAuxIndex - 1);
    const CtrlAuxOutElement* element = data->getAUXOutputPointer(at);
    if (element == nullptr || element->GetModuleType() != MODULE_UNIVERSAL_OUTPUT)
        return;
    const int widescreen = getWidescreenIndex(MODULE_UNIVERSAL_OUTPUT, element->GetSlotNumber(), element->GetIndex());
    if (widescreen < 0)
        return;
    // Every type other than preview is written to the program columns.
    if (element->GetOutType() == AUX_OUT_PVW) {
        setCell(widescreen, ColPvwMap, QString::number(iAuxIndex));
        setCell(widescreen, ColPvwName, data->getAuxOutputPVWName(at));
    } else {
        setCell(widescreen, ColPgmMap, QString::number(iAuxIndex));
        setCell(widescreen, ColPgmName, data->getAuxOutputName(at));
    }
}

void SystemWidescreenSetupScreen::slotAuxDestPropertyChanged(QString dev, QString propertyName, QString value) {
    if (!propertyName.startsWith(QLatin1String(prop::AUX_)))
        return;
    const bool programName = propertyName == QLatin1String(prop::AUX_OutCardName);
    if (programName || propertyName == QLatin1String(prop::AUX_OutCardPvwName)) {
        // The device string holds module, slot and one-based output, so a last field of 3 means
        // output 2 for the lookup.
        const QStringList fields = dev.split(QLatin1Char(' '));
        if (fields.size() < 3)
            return;
        const int widescreen = getWidescreenIndex(static_cast<ModuleType>(fields.at(0).toInt()),
                                                  static_cast<SlotNumber>(fields.at(1).toInt()),
                                                  fields.at(2).toInt() - 1);
        if (widescreen >= 0)
            setCell(widescreen, programName ? ColPgmName : ColPvwName, value);
    } else if (propertyName == QLatin1String(prop::AUX_OutCancelMapBtn)) {
        // With no request open this sends nothing and only takes the page's message down.
        HideMapToPopup(true);
    } else if (propertyName == QLatin1String(prop::AUX_OutMapDone)) {
        // Without this test, a mapping finished elsewhere would take down whatever other message
        // the page has up.
        if (m_bMapRequestOpen)
            HideMapToPopup(false);
    } else if (propertyName == QLatin1String(prop::AUX_ClearAll)) {
        // The fields follow the mapping request's order: slot at 1, module at 2 and zero-based
        // output at 3, so nothing is subtracted here. Field 0 is not used.
        const QStringList fields = value.split(QLatin1Char('|'));
        if (fields.size() < 4)
            return;
        const int widescreen = getWidescreenIndex(static_cast<ModuleType>(fields.at(2).toInt()),
                                                  static_cast<SlotNumber>(fields.at(1).toInt()),
                                                  fields.at(3).toInt());
        if (widescreen < 0)
            return;
        // Both sides are blanked, since the report is matched by output alone and no side is read
        // from it.
        for (int column : {ColPgmMap, ColPgmName, ColPvwMap, ColPvwName})
            setCell(widescreen, column, QString());
    }
}

// The output set-up menus' test patterns and raster boxes (one output, a widescreen's outputs, or every output), and
// the map-button menus' custom-bus mappings and function names.
#include "foundation/Debug.h"
#include "foundation/GuiControl.h"
#include "foundation/PropertyNames.h"
#include "foundation/XPTTranslation.h"
#include "frame/Frame.h"
#include "frame/FramePanelIF.h"
#include "frame/SlotTranslation.h"
#include "link/FrameComm.h"

#include <QStringList>

#include <cstdio>
#include <string>

namespace {

// Passed to SendXMLData by the two requests that gather several outputs in one document; a request
// for a single output does not use it.
constexpr int kAllOutputsPolls = 5500;

// Takes a plain int so that a number read from the menu can be tested before it is cast to
// SlotNumber. Both ends are included.
bool IsOutputSlot(int slot) {
    return slot >= kFirstOutputSlot && slot <= kLastOutputSlot;
}

// Counts output cards from 0, so the first output slot is card 0. The slot must have passed
// IsOutputSlot or come from a loop over that range: one below the first slot would wrap to 255.
unsigned char CardOf(int slot) {
    return static_cast<unsigned char>(slot - kFirstOutputSlot);
}

// The M/E card's output numbers in the menu against its test-pattern selectors; false for a number it has not.
bool MEOutputSelector(int output, tag_eME_TP* selector) {
    // Menu outputs 0 and 9 share selector 0, the one the all-outputs request also uses.
    if (output == 0 || output == 9) {
        *selector = static_cast<tag_eME_TP>(0);
        return true;
    }
    if (output >= 1 && output <= 8) {
        *selector = static_cast<tag_eME_TP>(output);
        return true;
    }
    // The menu skips 10 and 11 but the selectors have no gap: 12 becomes 9, following on from 8,
    // and 17 becomes 14.
    if (output >= 12 && output <= 17) {
        *selector = static_cast<tag_eME_TP>(output - 3);
        return true;
    }
    // Reached for negatives, 10, 11 and anything above 17. The selector is left as the caller set
    // it.
    return false;
}

// One test pattern or raster-box request: the raster operations take the value as a flag, the test-pattern
// operations as the pattern number.
struct OutputRequest {
    // Held by reference, so a request must not outlive the frame. It also lets the const methods
    // below call the frame's setters.
    Frame& frame;
    bool raster;
    int value;
    bool all;
    // Null for a single output. The grouped requests share one document between their calls and
    // send it once, after the last.
    FrameXMLData* document;

    // As a flag, any value other than 0 turns the raster box on; as a pattern the number goes
    // through unchanged. Text that is no number has already become 0.
    void ME(tag_eME_TP selector) const {
        if (raster)
            frame.SetMECardOutputRaster(selector, value != 0, all, document);
        else
            frame.SetMECardOutputTestPattern(selector, value, all, document);
    }
    void UOC(unsigned char card, unsigned char output) const {
        if (raster)
            frame.SetUOCardOutputRaster(card, output, value != 0, all, document);
        else
            frame.SetUOCardOutputTestPattern(card, output, value, all, document);
    }
    void NAC(unsigned char card, unsigned char output) const {
        if (raster)
            frame.SetNACardOutputRaster(card, output, value != 0, all, document);
        else
            frame.SetNACardOutputTestPattern(card, output, value, all, document);
    }
    // Takes no card number, unlike the UO and NA calls, because the frame's multiviewer setters
    // have no such parameter.
    void MVR(unsigned char output) const {
        if (raster)
            frame.SetMVRCardOutputRaster(output, value != 0, all, document);
        else
            frame.SetMVRCardOutputTestPattern(output, value, all, document);
    }
};

// The cast gives the null pointer a type, so that the constructor taking text is the one chosen.
FrameXMLData NewDocument() {
    tag_eSysErrors status = SYS_OK;
    return FrameXMLData(static_cast<const char*>(nullptr), &status);
}

} // namespace

// The property comes before the device here, the reverse of the other handlers; both are QStrings,
// so the compiler will not notice a swap. Returns SYS_RANGE for a device that cannot be read or a
// slot or output not handled, otherwise SYS_OK, even when no card took the request.
int Frame::ProcessTestPatternAndRasterCmd(QString property, QString device, QVariant value) {
    const int number = value.toInt();

    if (property == QLatin1String(prop::TP_OutputRasterBoxAll) || property == QLatin1String(prop::TP_OutputTestPatternAll)) {
        FrameXMLData document = NewDocument();
        const OutputRequest request{*this, property == QLatin1String(prop::TP_OutputRasterBoxAll), number, true, &document};
        // The M/E card and the multiviewer are addressed without asking whether they are present;
        // the NA and UO cards are included only where CardAvailable finds one.
        request.ME(static_cast<tag_eME_TP>(0));
        for (int slot = kFirstOutputSlot; slot <= kLastOutputSlot; ++slot)
            if (CardAvailable(MODULE_NAC, static_cast<SlotNumber>(slot)))
                request.NAC(CardOf(slot), 0);
        for (int slot = kFirstOutputSlot; slot <= kLastOutputSlot; ++slot)
            if (CardAvailable(MODULE_UNIVERSAL_OUTPUT, static_cast<SlotNumber>(slot)))
                request.UOC(CardOf(slot), 0);
        request.MVR(0);
        // Must follow all the calls above, since they are given this document to work with.
        SendXMLData(&document, true, kAllOutputsPolls);
        return SYS_OK;
    }

    if (property == QLatin1String(prop::TP_OutputRasterBoxWS) || property == QLatin1String(prop::TP_OutputTestPatternWS)) {
        FrameXMLData document = NewDocument();
        const OutputRequest request{*this, property == QLatin1String(prop::TP_OutputRasterBoxWS), number, false, &document};
        // The device is a list of widescreen numbers. Empty parts are dropped, so "1,,2" gives two
        // items.
        for (const QString& item : device.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            // Slot 0 and output -1 mean no channel yet. An item whose slot is not an output slot,
            // or has no UO card, is skipped without stopping the rest.
            SlotNumber slot = static_cast<SlotNumber>(0);
            int output = -1;
            TranslateWideScreenChannelEnumToUOCardChannel(static_cast<eUOScreen>(item.toInt()), slot, output);
            if (IsOutputSlot(slot) && CardAvailable(MODULE_UNIVERSAL_OUTPUT, slot))
                request.UOC(CardOf(slot), static_cast<unsigned char>(output));
        }
        SendXMLData(&document, true, kAllOutputsPolls);
        return SYS_OK;
    }

    int slot = 0;
    int output = 0;
    // Expects a slot and an output, as in "3,2"; both must be read, or nothing is done.
    if (std::sscanf(device.toStdString().c_str(), "%d,%d", &slot, &output) != 2) {
        SysPrint::Printf(LOG_ERROR, "ProcessTestPatternAndRasterCmd() sscanf data");
        return SYS_RANGE;
    }
    const bool raster = property == QLatin1String(prop::TP_OutputRasterBox);
    const bool pattern = property == QLatin1String(prop::TP_OutputTestPattern);
    const OutputRequest request{*this, raster, number, false, nullptr};
    // Tested before the output slots because the M/E card's menu numbers need mapping to
    // selectors, while the other cards take the output number as it is.
    if (slot == kMECardSlot) {
        tag_eME_TP selector = static_cast<tag_eME_TP>(0);
        if (!MEOutputSelector(output, &selector)) {
            SysPrint::Printf(LOG_ERROR, "Output number not handled");
            return SYS_RANGE;
        }
        if (raster || pattern)
            request.ME(selector);
        return SYS_OK;
    }
    if (!IsOutputSlot(slot)) {
        SysPrint::Printf(LOG_ERROR, "Slot number not handled yet:");
        return SYS_RANGE;
    }
    if (!raster && !pattern)
        return SYS_OK;
    // The device names only a slot, so the kind of card found there decides which setter runs. Any
    // other kind falls to the default and changes nothing.
    ModuleType module = MODULE_NONE;
    FindCardInSlot(static_cast<SlotNumber>(slot), &module);
    const auto card = CardOf(slot);
    const auto index = static_cast<unsigned char>(output);
    switch (module) {
    case MODULE_UNIVERSAL_OUTPUT:
        request.UOC(card, index);
        break;
    case MODULE_NAC:
        request.NAC(card, index);
        break;
    case MODULE_MULTIVIEWER:
        request.MVR(index);
        break;
    default:
        break;
    }
    return SYS_OK;
}

void Frame::HandleCustomButtonPropertySetValues(QString device, QString property, QString value) {
    CustomButtonsIF* translator = GetCustomButtonsIF();
    if (translator == nullptr)
        return;
    // Empty parts are kept here, so "1,,2" counts as three and the size checks below see every
    // comma.
    const QStringList devices = device.split(QLatin1Char(','));
    const auto byte = [](const QString& text) { return static_cast<unsigned char>(text.toInt() & 0xFF); };
    // Refusals are gathered here and tested once at the end, which relies on SYS_FAILURE being
    // negative.
    int result = SYS_OK;

    if (property == QLatin1String(prop::CB_MapButton)) {
        const QStringList items = value.split(QLatin1Char(','));
        if (items.size() != 3) {
            result = SYS_FAILURE;
        } else {
            // The byte is reread as signed for the mapping calls, so 255 becomes -1; isAssigned
            // gets it converted back to 255.
            const auto bus = static_cast<signed char>(byte(device));
            const unsigned char button = byte(items[0]);
            const auto type = items[1].toUInt();
            const auto function = items[2].toUInt();
            // A button that already has a function is changed and a free one is added, so the GUI
            // sends the same property for both.
            result = translator->isAssigned(static_cast<unsigned char>(bus), button)
                         ? translator->HandleButtonMappingChange(bus, button, type, function)
                         : translator->HandleButtonMappingAdd(bus, button, type, function);
        }
    } else if (property == QLatin1String(prop::CB_UnmapButton)) {
        result = devices.size() != 2 ? SYS_FAILURE
                                     : translator->HandleButtonMappingDelete(byte(devices[0]), byte(devices[1]), false);
    } else if (property == QLatin1String(prop::CB_UnmapBus)) {
        result = translator->HandleButtonMappingDeleteAll(byte(device));
    } else if (property == QLatin1String(prop::CB_ShortName) || property == QLatin1String(prop::CB_DescButton)) {
        if (devices.size() != 3) {
            result = SYS_FAILURE;
        } else {
            const unsigned type = devices[0].toUInt();
            const unsigned index = devices[1].toUInt();
            const std::string text = value.toStdString();
            result = property == QLatin1String(prop::CB_ShortName)
                         ? translator->HandleShortNameChange(type, index, text)
                         : translator->HandleShortNameDescChange(type, index, text);
        }
    } else {
        // Leaves at once, so a property not handled here is not echoed to the GUI as if it had
        // been accepted.
        return;
    }
    // A refused change is not echoed, so the GUI keeps showing what the map holds.
    if (result >= 0) {
        SendToGUI(device, property, value);
    }
}

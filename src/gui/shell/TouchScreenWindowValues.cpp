// Reported values whose families parse their own device and value texts: keyers, aux outputs, widescreens, learned
// colours, output converters, inputs, DVE channels, output and reference settings.
#include "gui/shell/TouchScreenWindow.h"

#include "foundation/Debug.h"
#include "foundation/GuiSlotTranslation.h"
#include "foundation/PropertyNames.h"
#include "gui/controls/KnobsToolBar.h"
#include "gui/shell/MenuScreen.h"
#include "gui/shell/MenuTable.h"
#include "model/PIP.h"

#include <QByteArray>
#include <QDebug>
#include <QLatin1String>

#include <climits>
#include <cstddef>
#include <cstdlib>

namespace {

// Reads up to `count` decimal integers separated by white space from the start of the text, as the controller's
// "%d %d %d" readers do; the number read. Values past the int range are clamped rather than wrapped.
int scanFamilyIntegers(const QString& text, int* numbers, int count) {
    // The byte array is kept in a named local because the cursor points into its buffer; a
    // temporary would be gone before the first read. Its closing null also stops strtol at the end
    // of the text.
    const QByteArray bytes = text.toLatin1();
    const char* cursor = bytes.constData();
    int read = 0;
    while (read < count) {
        char* end = nullptr;
        const long number = std::strtol(cursor, &end, 10);
        // strtol leaves the end at the start when it finds no digits, which covers an empty text,
        // the end of the text and a letter alike. "12 x" read for three numbers gives 1, and the
        // array entries not reached keep what the caller put there.
        if (end == cursor)
            break;
        // Matters where long is wider than int: 3000000000 is stored as INT_MAX, where a plain
        // cast would give a negative number.
        numbers[read++] = number > INT_MAX ? INT_MAX : number < INT_MIN ? INT_MIN : static_cast<int>(number);
        cursor = end;
    }
    return read;
}

bool isFamilyValueName(const QString& property, const char* name) {
    return property == QLatin1String(name);
}

// Device texts carry numbers separated by single blanks; empty fields are kept so positions stay put.
QStringList splitFamilyDeviceFields(const QString& device) {
    // "3  1" with two blanks gives "3", "" and "1", so the last number is still the third field.
    // toInt() reads the empty field as 0.
    return device.split(QLatin1Char(' '));
}

// Written on Qt's debug stream whatever the debug switch says.
void writeFamilyAuxRangeLine() {
    qDebug() << "parameter out of range in "
             << "slotFrameValueChanged";
}

// Pairs a property name with the number later cast to tag_eCardInputElement. The cast is
// unchecked, so a row's number must agree with that enumeration.
struct FamilyElementName {
    const char* name;
    int element;
};

// Input card elements, set through the card's record.
constexpr FamilyElementName kFamilyInputCardElements[] = {
    {prop::ING_FrameSyncMode, 16}, {prop::ING_HwFrameSyncMode, 17}, {prop::ING_FreezeMode, 2},
    {prop::ING_FreezeType, 3},     {prop::ING_ActiveConn, 7},
};

// Connector and video adjustment elements, set through the connector's record.
constexpr FamilyElementName kFamilyInputConnectorElements[] = {
    {prop::INC_SyncStatus, 4},
    {prop::INC_Format, 9},
    {prop::INC_EDIDFormat, 10},
    {prop::INC_One2OneSampling, 11},
    {prop::INC_SamplingPhase, 12},
    {prop::INC_Sharpness, 5},
    {prop::INC_FLicker, 6},
    {prop::INC_PulldownComp, 13},
    {prop::INC_AutoAcq, 8},
    {prop::INC_DeInterlace, 14},
    {prop::INC_MotionThreshold, 15},
    {prop::INC_ErrorReporting, 31},
    {prop::INC_NIC_Window, 32},
    {prop::INC_UIC_Window, 33},
    {prop::INV_Brightness, 19},
    {prop::INV_RedBrightness, 22},
    {prop::INV_GreenBrightness, 23},
    {prop::INV_BlueBrightness, 24},
    {prop::INV_Contrast, 20},
    {prop::INV_RedContrast, 25},
    {prop::INV_GreenContrast, 26},
    {prop::INV_BlueContrast, 27},
    {prop::INV_Colorspace, 18},
    {prop::INV_Gamma, 21},
    {prop::INV_Hue, 28},
    {prop::INV_Saturation, 29},
};

// The table is taken by reference to an array so that its length is deduced and the loop covers
// every row; a new row needs no count changed. The element is written only on a match, so callers
// must test the result before using it.
template <std::size_t N>
bool findFamilyElement(const FamilyElementName (&table)[N], const QString& property, tag_eCardInputElement* element) {
    for (const FamilyElementName& row : table) {
        if (isFamilyValueName(property, row.name)) {
            *element = static_cast<tag_eCardInputElement>(row.element);
            return true;
        }
    }
    return false;
}

// Ties a property name to a member of OutputInfo by member pointer, so handleOutputSettingValue
// can compare and store through one loop instead of a branch for each name.
struct FamilyOutputInfoField {
    const char* name;
    int OutputInfo::*field;
};

constexpr FamilyOutputInfoField kFamilyOutputInfoFields[] = {
    {prop::OS_VLock, &OutputInfo::iVLock},
    {prop::OS_SDIHOffset, &OutputInfo::iSDIHOffset},
    {prop::OS_SDIVOffset, &OutputInfo::iSDIVOffset},
    {prop::OS_VidReferenceType, &OutputInfo::iVidReferenceType},
};

// The same pairing for VidRefInfo, walked by handleReferenceValue. A further plain integer setting
// needs only a new row in the table.
struct FamilyVidRefInfoField {
    const char* name;
    int VidRefInfo::*field;
};

constexpr FamilyVidRefInfoField kFamilyVidRefInfoFields[] = {
    {prop::RT_VRef, &VidRefInfo::iRefType},
    {prop::RT_VFormat, &VidRefInfo::iRefFormat},
    {prop::RT_VSync, &VidRefInfo::iRefSync},
    {prop::RT_OutRefHOffset, &VidRefInfo::iOutRefHOffset},
    {prop::RT_OutRefVOffset, &VidRefInfo::iOutRefVOffset},
};

// Writes one of the four key-record names; false for any other name.
bool storeFamilyKeyRecord(KeyInfo* key, const QString& property, int number) {
    // The name is matched before the key is tested: with a null key nothing is stored, yet the
    // result is still true. handleKeyValue relies on this to forward the value even when the
    // device names no known key.
    if (isFamilyValueName(property, prop::KY_PIPMode)) {
        if (key != nullptr)
            key->bPIPMode = number != 0;
    } else if (isFamilyValueName(property, prop::KY_DVEMode)) {
        if (key != nullptr)
            key->iDVEMode = number;
    } else if (isFamilyValueName(property, prop::KY_PVWPGM)) {
        // The bridge sends 2 for both, 1 for program only, 0 for preview only, -1 for neither.
        if (key != nullptr && number >= -1 && number <= 2) {
            key->iProgram = number >= 1 ? 1 : 0;
            key->iPreview = number == 0 ? 1 : 0;
        }
    } else if (isFamilyValueName(property, prop::KY_PVWPGM_LED)) {
        if (key != nullptr)
            key->bPVWPGMLED = number != 0;
    } else {
        return false;
    }
    return true;
}

// Stores one widescreen field; "WS_ASSIGN_OUTPUTS" is left to the caller.
void storeFamilyWidescreenField(WidescreenSettingsInfo& record, const QString& property, const QString& value) {
    // Numbers are read with toInt() and toFloat(), which give 0 for text they cannot parse, so
    // unreadable text stores 0 instead of keeping the former setting. A name outside this chain
    // leaves the record untouched.
    if (isFamilyValueName(property, prop::WS_TYPE))
        record.setType(static_cast<eWidescreenType>(value.toInt()));
    else if (isFamilyValueName(property, prop::WS_TEST_PATTERN))
        record.setTestPattern(value.toInt());
    else if (isFamilyValueName(property, prop::WS_H_OVERLAP))
        record.setHOverlap(value.toInt());
    else if (isFamilyValueName(property, prop::WS_V_OVERLAP))
        record.setVOverlap(value.toInt());
    else if (isFamilyValueName(property, prop::WS_FEATHER))
        record.setFeather(value.toInt());
    else if (isFamilyValueName(property, prop::WS_H_GAMMA))
        record.setHGamma(value.toFloat());
    else if (isFamilyValueName(property, prop::WS_V_GAMMA))
        record.setVGamma(value.toFloat());
    else if (isFamilyValueName(property, prop::WS_SOURCE_H_POS))
        record.setSourceHPos(value.toInt());
    else if (isFamilyValueName(property, prop::WS_SOURCE_V_POS))
        record.setSourceVPos(value.toInt());
}

// A device field as a channel or output number; -1 for one that does not fit, so that it is never narrowed into a
// number that names another record.
int familyDeviceSmallNumber(const QString& field) {
    // "300" gives -1, where a cast to unsigned char would have made it 44 and picked another
    // channel. Text that is not a number reads as 0 and therefore passes as number 0.
    const int number = field.toInt();
    return number >= 0 && number <= UCHAR_MAX ? number : -1;
}

} // namespace

void TouchScreenWindow::handleKeyValue(const QString& device, const QString& property, const QString& value) {
    int index = -1;
    // The index is meaningful only when the translation succeeds; otherwise the key stays null,
    // which storeFamilyKeyRecord accepts.
    KeyInfo* key =
        TranslateDeviceToKeyIndex(device, &index) ? getKeyInfoPointer(static_cast<unsigned int>(index)) : nullptr;
    // The record is written before any screen is told, so a screen that reads the key while
    // handling the notice finds the new value. The result is kept because it decides below whether
    // the DVE menu is told as well.
    const bool keyRecordName = storeFamilyKeyRecord(key, property, value.toInt());
    notifyScreens({MENU_KEYER}, device, property, value);
    if (keyRecordName)
        notifyScreens({MENU_DVE}, device, property, value);
}

void TouchScreenWindow::handleAuxValue(const QString& device, const QString& property, const QString& value) {
    if (isFamilyValueName(property, prop::AUX_InName)) {
        int aux = 0;
        // The device counts outputs from 1 and the array from 0, so device "3" names
        // m_auxOutputs[2]. A device that does not start with a number is dropped silently; a
        // number outside the range leaves a debug line.
        if (scanFamilyIntegers(device, &aux, 1) == 1) {
            if (aux >= 1 && aux <= kAuxOutputs)
                m_auxOutputs[aux - 1].SetName(value.toStdString());
            else
                writeFamilyAuxRangeLine();
        }
    } else if (isFamilyValueName(property, prop::AUX_OutMap)) {
        UpdateAuxOutMap(value);
    } else if (isFamilyValueName(property, prop::AUX_OutMapDone) || isFamilyValueName(property, prop::AUX_ClearAll) ||
               isFamilyValueName(property, prop::AUX_OutTransRate)) {
        // These three are only passed on to listeners; nothing is stored in this branch.
        emit signalAuxDestPropertyChanged(device, property, value);
    } else if (isFamilyValueName(property, prop::AUX_OutMixerType)) {
        // The device reads as module, slot and output number. Fewer than three fields are refused
        // here because the fields are indexed without further checks.
        const QStringList f = splitFamilyDeviceFields(device);
        if (f.size() < 3)
            return;
        const int module = f[0].toInt();
        const int slot = f[1].toInt();
        const int number = f[2].toInt();
        // Each branch below only looks for the place where the mixer type is kept. Null stands for
        // an unknown module, a number out of range or a missing record, so one test after the
        // branches covers all of these.
        int* mixerType = nullptr;
        // The mixed effects outputs are kept in one array without regard to the slot; number 1 is
        // entry 0.
        if (module == MODULE_ME && number >= 1 && number <= kMEOutputs) {
            mixerType = &m_meAuxOutputs[number - 1].iMixerType;
        } else if (module == MODULE_UNIVERSAL_OUTPUT) {
            // The channel is handed over as it stands, unlike the MODULE_NAC branch, which
            // subtracts 1 before its lookup. The two numberings must not be mixed.
            const int channel = familyDeviceSmallNumber(f[2]);
            CardUOCChannelInfo* record =
                channel < 0 ? nullptr
                            : getUOCMapPointer(static_cast<SlotNumber>(slot), static_cast<unsigned char>(channel));
            // The record is tested before the address of its member is taken, since an address
            // formed from a null record would not compare equal to null reliably.
            mixerType = record != nullptr ? &record->iAuxMixerType : nullptr;
        } else if (module == MODULE_NAC && number >= 1 && number <= kNACOutputs) {
            AuxOutputInfo* record =
                getAUXNACPointer(static_cast<SlotNumber>(slot), static_cast<unsigned char>(number - 1));
            mixerType = record != nullptr ? &record->iMixerType : nullptr;
        }
        const int type = value.toInt();
        // A repeated value ends here, so listeners hear only of real changes.
        if (mixerType == nullptr || *mixerType == type)
            return;
        *mixerType = type;
        emit signalAuxDestPropertyChanged(device, property, value);
    } else if (isFamilyValueName(property, prop::AUX_OutCardName) || isFamilyValueName(property, prop::AUX_OutCardPvwName)) {
        const QStringList f = splitFamilyDeviceFields(device);
        if (f.size() < 3)
            return;
        const auto module = static_cast<ModuleType>(f[0].toInt());
        const auto slot = static_cast<SlotNumber>(f[1].toInt());
        const int number = f[2].toInt();
        // Negative output numbers name no record; they are not wrapped into large ones.
        const unsigned int out = number < 0 ? 0U : static_cast<unsigned int>(number);
        // One flag selects between the program name and the preview name, and the same flag must
        // go to both the read and the write below, or the comparison would be made against the
        // other name.
        const bool program = isFamilyValueName(property, prop::AUX_OutCardName);
        if (getAuxOutputName(module, slot, out, program) == value)
            return;
        setAuxOutputName(module, slot, out, value, program);
        emit signalAuxDestPropertyChanged(device, property, value);
    }
}

void TouchScreenWindow::handleWidescreenValue(const QString& device, const QString& property, const QString& value) {
    // A device that is not a number names no widescreen, not widescreen 0.
    bool isIndex = false;
    // toInt() alone returns 0 both for "0" and for text such as "abc"; the flag tells them apart.
    const int index = device.toInt(&isIndex);
    if (WidescreenSettingsInfo* record = isIndex ? GetWideScreenInfo(index) : nullptr) {
        if (isFamilyValueName(property, prop::WS_ASSIGN_OUTPUTS)) {
            // An unchanged assignment leaves the function altogether, so the signal at the end is
            // skipped too. The other widescreen fields are stored and signalled even when they
            // repeat.
            if (record->getScreensAsCommaDelimitedString() == value)
                return;
            // The list is emptied first because the loop only adds. Going from "1,2,3" to "2"
            // would otherwise keep 1 and 3. Empty parts are skipped, so "1,,3" adds two screens
            // and an empty text leaves none.
            record->setScreens({});
            for (const QString& item : value.split(QLatin1Char(','), Qt::SkipEmptyParts))
                record->addScreen(item.toInt());
        } else {
            storeFamilyWidescreenField(*record, property, value);
        }
    }
    // Sent even when the device named no record, so listeners cannot take the signal as proof that
    // something was stored.
    emit signalSlotFrameWSValueChanged(device, property, value);
}

void TouchScreenWindow::handleColorLearnValue(const QString& device, const QString&, const QString& value) {
    const int color = device.toInt();
    // Colours count from 1. A device that is not a number reads as 0 and is refused by the same
    // test.
    if (color < 1 || color > kLearnedColors)
        return;
    // The components are gathered in a local array first, so a text with fewer than three numbers
    // leaves the stored colour whole instead of half replaced.
    int components[3] = {};
    if (scanFamilyIntegers(value, components, 3) < 3)
        return;
    for (int i = 0; i < 3; ++i)
        m_userColors[color - 1][static_cast<std::size_t>(i)] = static_cast<unsigned short>(components[i]);
    // The signal carries the colour number counted from 1, as the device gave it, not the array
    // index.
    emit signalColorLearnChange(static_cast<unsigned char>(color));
}

void TouchScreenWindow::handleOutputConverterValue(const QString& device, const QString& property,
                                                   const QString& value) {
    if (isFamilyValueName(property, prop::UOC_Format)) {
        const QStringList f = splitFamilyDeviceFields(device);
        tag_vidf format{};
        // A negative result means the text is no known format. In that case, or when the device
        // has fewer than three fields, no record is touched, but the screens at the end of this
        // branch are still told.
        if (TranslateValueToVidF(&format, value) >= 0 && f.size() >= 3) {
            const int channel = familyDeviceSmallNumber(f[2]);
            CardUOCChannelInfo* record = channel < 0 ? nullptr
                                                     : getUOCMapPointer(static_cast<SlotNumber>(f[1].toInt()),
                                                                        static_cast<unsigned char>(channel));
            if (record != nullptr) {
                tag_eSysErrors status{};
                // The format goes into the record first because the channel settings further down
                // are built from the record's own copy.
                record->format = VideoFormatContainer(format, &status);
                tag_eSysErrors outputStatus{};
                const VideoFormatSettings output(*m_outputFormat.FormatGetVideoFormatStruct(), &outputStatus, false);
                // Without usable settings for the system output there is nothing to fit the window
                // to, so the channel keeps its new format and its former window.
                if (outputStatus >= 0) {
                    tag_eSysErrors channelStatus{};
                    const VideoFormatSettings channelFormat(*record->format.FormatGetVideoFormatStruct(),
                                                            &channelStatus, false);
                    if (channelStatus < 0) {
                        qDebug("Error creating VideoFormatSettings");
                    } else {
                        int x = 0;
                        int y = 0;
                        unsigned int width = 0;
                        unsigned int height = 0;
                        // The default window is worked out from both the output and the channel
                        // format and returned through the last four arguments. It is then stored
                        // together with the channel's active size, so a change of format replaces
                        // the former window position and size.
                        GetDefaultOWIN(output, channelFormat, x, y, width, height);
                        record->window.setOutputActive(channelFormat.FormatGetHorActivePixels(),
                                                       channelFormat.FormatGetVertActiveLines(), x, y, width, height,
                                                       channelFormat.FormatGetPixelAspectRatio());
                    }
                }
            }
            // This screen hears only of texts that translated into a format, whether or not a
            // record was found; the four below hear of every format text.
            notifyScreens({MENU_SYSTEM_OUT_SETUP}, device, property, value);
        }
        notifyScreens({MENU_SYSTEM_SOC_SETUP, MENU_SYSTEM_WIDESCREEN_SETUP, MENU_SYSTEM_WIDESCREEN_SUB_SETUP,
                       MENU_SYSTEM_OUTPUT_TEST_PATTERNS},
                      device, property, value);
    } else if (isFamilyValueName(property, prop::UOCW_Window) || property.startsWith(QLatin1String(prop::OCC_))) {
        // No screen is notified from this branch; the call gets the whole message, including the
        // device still unsplit.
        UpdateUOCInfo(device, property, value);
    } else {
        notifyScreens({MENU_SYSTEM_SOC_SETUP, MENU_SYSTEM_WIDESCREEN_SUB_SETUP}, device, property, value);
    }
}

void TouchScreenWindow::handleErrorReportingValue(const QString& device, const QString&, const QString& value) {
    // items[k] is read without a check inside the loops, so each item count must be at least the
    // cards times the inputs, and for universal cards times the three connector types as well.
    // Change these constants together.
    static constexpr int kNativeCards = 4;
    static constexpr int kUniversalCards = 5;
    static constexpr int kNativeItems = 32;
    static constexpr int kUniversalItems = 30;
    // Empty parts are kept so that every value stays at its position. A list that is too short is
    // ignored as a whole rather than applied in part.
    const QStringList items = value.split(QLatin1Char(','));
    int k = 0;
    if (device == QLatin1String(propword::NIC_ERR_RPT) && items.size() >= kNativeItems) {
        for (short card = 0; card < kNativeCards; ++card) {
            const SlotNumber slot = GUIGetSlotNumber(card, MODULE_NATIVE_INPUT);
            // A card without a valid slot is skipped without advancing k, so the values for the
            // next card found follow directly: if card 0 is absent, card 1 starts at item 0.
            if (slot < 1 || slot > kInputSlots)
                continue;
            for (unsigned char input = 1; input <= kNativeInputs; ++input) {
                CardInputInfoNIC* record = getInputMapPointerNIC(slot, input);
                if (CardConnectorInfo* connector =
                        record != nullptr ? record->GetCardConnectorInfo(CONNECTOR_BNC) : nullptr)
                    connector->iErrorReporting = items[k].toInt();
                // Advanced even when the input has no record or connector, so the inputs after it
                // still get their own values.
                ++k;
            }
        }
    } else if (device == QLatin1String(propword::UIC_ERR_RPT) && items.size() >= kUniversalItems) {
        for (short card = 0; card < kUniversalCards; ++card) {
            const SlotNumber slot = GUIGetSlotNumber(card, MODULE_UNIVERSAL_INPUT);
            if (slot < 1 || slot > kInputSlots)
                continue;
            for (unsigned char input = 1; input <= kUniversalInputs; ++input) {
                CardInputInfoUIC* record = getInputMapPointerUIC(slot, input);
                // Each input takes three items in this order: input 1 of the first card found
                // reads items 0, 1 and 2, input 2 reads 3, 4 and 5. Reordering the types would
                // give the values to the wrong connectors.
                for (tag_eConnectorType type : {CONNECTOR_BNC, CONNECTOR_HD15, CONNECTOR_DVI}) {
                    if (CardConnectorInfo* connector = record != nullptr ? record->GetCardConnectorInfo(type) : nullptr)
                        connector->iErrorReporting = items[k].toInt();
                    ++k;
                }
            }
        }
    }
}

void TouchScreenWindow::handleInputCardValue(const QString& device, const QString& property, const QString& value) {
    tag_eCardInputElement element{};
    // A name missing from the table is dropped without a notice.
    if (findFamilyElement(kFamilyInputCardElements, property, &element))
        UpdateInputCardSetting(device, value, element);
}

void TouchScreenWindow::handleInputConnectorValue(const QString& device, const QString& property,
                                                  const QString& value) {
    tag_eCardInputElement element{};
    // The property goes along with the element here, which the card version does not need.
    // INV_Gamma, for example, arrives as element 21 together with its name.
    if (findFamilyElement(kFamilyInputConnectorElements, property, &element))
        UpdateInputConnectorSetting(device, property, value, element);
}

void TouchScreenWindow::handleDVEValue(const QString& device, const QString& property, const QString& value) {
    if (isFamilyValueName(property, prop::DVEL_LinkInfo)) {
        setDVELinkInfo(value.toUInt());
        notifyScreens({MENU_DVE}, device, property, value);
        return;
    }
    // Names with this prefix are only shown; they return before the card settings are touched.
    if (property.startsWith(QLatin1String(prop::DVES_))) {
        notifyScreens({MENU_DVE}, device, property, value);
        return;
    }
    bool handled = false;
    // The flag starts false and is the only sign that the name was recognised; unless the call
    // sets it, nobody is told of the value.
    UpdateDVECardSetting(device, property, value, &handled);
    if (!handled)
        return;
    // Names with this prefix go out on the general value signal, the remaining handled ones to the
    // DVE menu alone.
    if (property.startsWith(QLatin1String(prop::DVE_)))
        emit signalSlotFrameValueChanged(device, property, value);
    else
        notifyScreens({MENU_DVE}, device, property, value);
}

void TouchScreenWindow::handleOutputSettingValue(const QString& device, const QString& property, const QString& value) {
    if (isFamilyValueName(property, prop::OS_Format)) {
        tag_vidf format{};
        bool resized = false;
        if (TranslateValueToVidF(&format, value) >= 0) {
            tag_eSysErrors status{};
            // Compared before the next assignment overwrites the old format. Going from 1920 by
            // 1080 to 1280 by 720 counts as resized; a format that differs only in its rate does
            // not.
            resized = format.usHorActivePixels != m_outputFormat.FormatGetHorActivePixels() ||
                      format.usVertActiveLines != m_outputFormat.FormatGetVertActiveLines();
            // Assigned ahead of the update calls and the signal, so whatever reads the output
            // format from there on finds the new one.
            m_outputFormat = VideoFormatContainer(format, &status);
            UpdateNICOutputActive();
            UpdateUICOutputActive();
            UpdateDVEOutputActive();
            UpdateMVRInfo(device, property, value);
            UpdateUOCInputActive();
            emit signalSlotFrameValueChanged(device, property, value);
        }
        // Sent even when the text was no known format; resized is then still false, so the knobs
        // are left alone.
        emit signalOutSettingChanged();
        // Every position and size in pixels the pages showed now counts on another picture, and the pages have shown
        // them anew: what the operator was typing on a knob's keypad for the old picture ends unsent.
        if (resized && MenuScreen::_activeMenuScreen != nullptr)
            if (KnobsToolBar* knobs = MenuScreen::_activeMenuScreen->knobsToolbar())
                knobs->valuesRefitted();
        return;
    }
    for (const FamilyOutputInfoField& row : kFamilyOutputInfoFields) {
        if (!isFamilyValueName(property, row.name))
            continue;
        const int number = value.toInt();
        // A setting reported again with the same number is not signalled. A name found in the
        // table returns either way and never reaches the tests below.
        if (m_outputInfo.*row.field == number)
            return;
        m_outputInfo.*row.field = number;
        emit signalOutSettingChanged();
        return;
    }
    if (isFamilyValueName(property, prop::OS_OutSyncLock)) {
        // A flag: any number but 0 locks, and the number is compared with the flag held (0 or 1).
        const int number = value.toInt();
        // Worked out before the flag is overwritten. With 1 held, an incoming 1 is silent and 0
        // signals; a 2 also signals, though the flag stays 1.
        const bool changed = number != m_outputInfo.iOutSyncLock;
        m_outputInfo.iOutSyncLock = number != 0 ? 1 : 0;
        if (changed)
            emit signalOutSettingChanged();
        return;
    }
    // Names not handled above store nothing but still prompt listeners to refresh.
    emit signalOutSettingChanged();
}

void TouchScreenWindow::handleReferenceValue(const QString&, const QString& property, const QString& value) {
    for (const FamilyVidRefInfoField& row : kFamilyVidRefInfoFields) {
        if (isFamilyValueName(property, row.name)) {
            m_vidRefInfo.*row.field = value.toInt();
            break;
        }
    }
    // Sent for every message, whether or not a row matched or the number changed, unlike the
    // output settings above.
    emit signalVidRefSettingChanged();
}

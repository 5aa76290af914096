/*
 * Fills, compares and stores the source behind a bus button, and works out which card output an
 * aux button stands for. The assigning initialisers go through InitAssigned, which resets the
 * element first, so nothing of an earlier source survives them; SetMatte and SetSrcBucket change
 * an element in place. Saving and loading open a section, handle its values, then leave the
 * sections in reverse order. Loading fills a separate element and hands it to TakeBusSource, so
 * the caller's record changes as a whole or not at all.
 */
#include "foundation/CtrlBusElement.h"

#include "foundation/DataStorage.h"
#include "foundation/Debug.h"
#include "foundation/SBCDataInterface.h"
#include "foundation/TextEncoding.h"
#include "foundation/XPTTranslation.h"

#include <algorithm>
#include <cstring>
#include <string_view>

// Assigning a new element takes the default values from the class definition, so a field added
// there with an initialiser is reset here too. The label goes back to four spaces, not to an empty
// text.
void CtrlBusElement::InitToUnassigned() { *this = CtrlBusElement(); }

// The reset has to come first, as it would wipe whatever was set before it. A null label is
// ignored by SetLabel and so leaves the default four spaces.
void CtrlBusElement::InitAssigned(SrcType type, const char* label, ModuleType module) {
    InitToUnassigned();
    m_inputType = BUS_INPUT_ASSIGNED;
    m_srcType = type;
    m_moduleType = module;
    SetLabel(label);
}

void CtrlBusElement::InitToSrcBucket(const char* label, unsigned char bucket, ModuleType module) {
    InitAssigned(SRC_TYPE_BUCKET, label, module);
    // Set after InitAssigned, whose reset puts the bucket back to 0; the other initialisers write
    // their own fields last for the same reason.
    m_srcBucket = bucket;
}

// The input is stored as given; its range is checked when the element passes through
// TakeBusSource.
void CtrlBusElement::InitToXPTInput(const char* label, XPTInput input, ModuleType module) {
    InitAssigned(SRC_TYPE_XPT, label, module);
    m_xptInput = input;
}

void CtrlBusElement::InitToXPTInput(const std::string& label, XPTInput input, ModuleType module) {
    InitToXPTInput(label.c_str(), input, module);
}

// Black is the default matte: no colour source, Y 4096, Cb and Cr 32769. Changing those defaults
// in the class changes what this selects.
void CtrlBusElement::InitToBlack() { InitAssigned(SRC_TYPE_MATTE, nullptr, MODULE_NONE); }

void CtrlBusElement::InitToTestPattern(const std::string& label, eTestPattern pattern) {
    InitAssigned(SRC_TYPE_TEST_PATTERN, label.c_str(), MODULE_NONE);
    m_testPattern = pattern;
}

void CtrlBusElement::InitToMatte(const std::string& label, MatteColorSrc matteSrc, unsigned short y,
                                 unsigned short cb, unsigned short cr) {
    InitAssigned(SRC_TYPE_MATTE, label.c_str(), MODULE_NONE);
    m_matteSrc = matteSrc;
    m_matteY = y;
    m_matteCb = cb;
    m_matteCr = cr;
}

// The crosspoint input is kept, and it still counts: TakeBusSource checks it even when the element
// is a matte.
void CtrlBusElement::SetMatte(MatteColorSrc matteSrc, unsigned short y, unsigned short cb, unsigned short cr) {
    m_inputType = BUS_INPUT_ASSIGNED;
    m_srcType = SRC_TYPE_MATTE;
    m_matteSrc = matteSrc;
    m_matteY = y;
    m_matteCb = cb;
    m_matteCr = cr;
}

void CtrlBusElement::SetSrcBucket(unsigned char bucket) {
    m_inputType = BUS_INPUT_ASSIGNED;
    m_srcType = SRC_TYPE_BUCKET;
    m_srcBucket = bucket;
}

void CtrlBusElement::SetLabel(const char* label) {
    if (label == nullptr)
        return;
    // Cut at a whole character: the label is UTF-8.
    const std::string kept = Utf8Prefix(label, kLabelLength, kLabelBytes);
    // The extra byte is the terminator; the array has 65 bytes, 64 for text and one for it. Bytes
    // of a longer earlier label can remain behind the terminator, so read the label as a C string
    // and do not compare the raw array. The text was copied into kept first, so passing the
    // element's own label is fine.
    std::memcpy(m_label, kept.c_str(), kept.size() + 1);
}

// Goes through the C string, so text after an embedded null character is dropped.
void CtrlBusElement::SetLabel(const std::string& label) { SetLabel(label.c_str()); }

// Copies the source fields whatever the source type is. Whether the element is assigned is not
// carried over, so an unassigned one yields its default fields; check IsAssigned first where that
// matters.
sFrameInputStruct CtrlBusElement::ToFrameInput() const {
    sFrameInputStruct input;
    input.srcType = m_srcType;
    input.srcBucket = m_srcBucket;
    input.xptInput = m_xptInput;
    input.testPattern = m_testPattern;
    input.matteSrc = m_matteSrc;
    input.matteY = m_matteY;
    input.matteCb = m_matteCb;
    input.matteCr = m_matteCr;
    return input;
}

void CtrlBusElement::DebugPrint() const {
    DebugPrintf("--PRINT tCtrlBusElement name %s", m_label);
    DebugPrintf("--eInputType (%d), eSrcType %d, SrcBucket %d, eInputNum (%d), iTestPatt %d, MatteY %d, Cb %d, Cr %d",
                m_inputType, m_srcType, m_srcBucket, m_xptInput, m_testPattern, m_matteY, m_matteCb, m_matteCr);
}

// Compares just the fields that belong to the shared source type, so leftover matte values do not
// make two crosspoint buttons differ. An unassigned element equals nothing, not even itself, so do
// not rely on this where a value must equal its own copy.
bool operator==(const CtrlBusElement& left, const CtrlBusElement& right) {
    if (!left.IsAssigned() || !right.IsAssigned() || left.GetSrcType() != right.GetSrcType())
        return false;
    switch (left.GetSrcType()) {
    case SRC_TYPE_XPT:
        return left.GetXPTInput() == right.GetXPTInput();
    case SRC_TYPE_MATTE:
        // A matte named by its colour source never equals one given by its values.
        if (right.GetMatteSrc() != CtrlBusElement::kNoMatteSrc)
            return left.GetMatteSrc() == right.GetMatteSrc();
        if (left.GetMatteSrc() != CtrlBusElement::kNoMatteSrc)
            return false;
        // Reached when both mattes are given by values. Two elements from InitToBlack both hold
        // 4096, 32769 and 32769 and so compare equal.
        return left.GetMatteY() == right.GetMatteY() && left.GetMatteCb() == right.GetMatteCb() &&
               left.GetMatteCr() == right.GetMatteCr();
    case SRC_TYPE_TEST_PATTERN:
        return left.GetTestPattern() == right.GetTestPattern();
    case SRC_TYPE_BUCKET:
        return left.GetSrcBucket() == right.GetSrcBucket();
    }
    // Reached for a source type outside the four cases, which is possible because loading casts a
    // stored number without checking it. Two such elements differ even with the same number.
    return false;
}

// Both checks come before the assignment, which is what keeps a refused record untouched. The
// crosspoint check applies to every source type, so a matte or bucket needs an input in range as
// well.
int TakeBusSource(CtrlBusElement& record, const CtrlBusElement& source) {
    if (InRangeCrossPointInput(source.GetXPTInput()) != SYS_OK)
        return SYS_RANGE;
    // The element keeps at most its label length, so this only guards against an element filled some other way.
    if (Utf8Length(source.GetLabel()) > CtrlBusElement::kLabelLength)
        return SYS_RANGE;
    record = source;
    return SYS_OK;
}

int SaveBusButtonSection(DataStorage& store, eDataLabel section, unsigned instance, const CtrlBusElement& source) {
    const int opened = store.CreateAndSelectSection(section, instance, true);
    if (opened != SYS_OK)
        return opened;
    // The store writes nothing for a blank label, so an unassigned or black button has no "Label".
    store.AddString(DL_Label, source.GetLabel(), true);
    store.AddUINT16(DL_InType, static_cast<unsigned short>(source.GetInputType()), true);
    // When this inner section cannot be opened, the label and input type are still written, but
    // LoadBusButtonSection takes nothing from a section without it.
    if (store.CreateAndSelectSection(DL_FrameSrc, 0, true) == SYS_OK) {
        store.AddUINT16(DL_SrcType, static_cast<unsigned short>(source.GetSrcType()), true);
        store.AddUINT16(DL_XPTInput, static_cast<unsigned short>(source.GetXPTInput()), true);
        store.AddUINT32(DL_SlotModuleType, static_cast<unsigned int>(source.GetModuleType()), true);
        store.AddUINT16(DL_TestPattern, static_cast<unsigned short>(source.GetTestPattern()), true);
        // Stored signed because a matte without a colour source holds -1, which has to come back
        // as -1 for the comparison to work.
        store.AddINT16(DL_MatteSrc_514, static_cast<short>(source.GetMatteSrc()), true);
        store.AddUINT16(DL_MatteY, source.GetMatteY(), true);
        store.AddUINT16(DL_MatteCb, source.GetMatteCb(), true);
        store.AddUINT16(DL_MatteCr, source.GetMatteCr(), true);
        store.AddUINT8(DL_Bkt, source.GetSrcBucket(), true);
        store.UnSelectSection(DL_FrameSrc, 0);
    }
    return store.UnSelectSection(section, instance);
}

int LoadBusButtonSection(DataStorage& store, eDataLabel section, unsigned instance, CtrlBusElement& record) {
    const int entered = store.SelectSection(section, instance);
    if (entered != SYS_OK)
        return entered;

    CtrlBusElement read;
    // Replaces the default four spaces, so a section without a label loads as an empty text.
    read.SetLabel("");
    tag_eSysErrors status = SYS_OK;
    // A label of white space alone is blank: the file's reader drops such a text, so the next start would read the
    // saved label as blank.
    if (const char* text = store.GetString(DL_Label, &status);
        text != nullptr && std::string_view(text).find_first_not_of(" \t\r\n") != std::string_view::npos)
        read.SetLabel(Utf8FromStored(text));
    unsigned short inType = 0;
    if (store.GetUINT16(DL_InType, &inType, false, 0, 0, 0) == SYS_OK)
        read.SetInputType(static_cast<eBusInputSrcType>(inType));

    if (store.SelectSection(DL_FrameSrc, 0) == SYS_OK) {
        unsigned short srcType = 0, xpt = 0, pattern = 0, y = 0, cb = 0, cr = 0;
        unsigned int module = 0;
        short matteSrc = 0;
        // The reads run in the order listed, and a failed one does not stop those after it; the
        // loop below then turns the list into one answer. The bucket stays out of the list because
        // it may be absent without spoiling the rest.
        const int results[] = {
            store.GetUINT16(DL_SrcType, &srcType, false, 0, 0, 0),
            store.GetUINT16(DL_XPTInput, &xpt, false, 0, 0, 0),
            store.GetUINT32(DL_SlotModuleType, &module, false, 0, 0, 0),
            store.GetUINT16(DL_TestPattern, &pattern, false, 0, 0, 0),
            store.GetUINT16(DL_MatteY, &y, false, 0, 0, 0),
            store.GetUINT16(DL_MatteCb, &cb, false, 0, 0, 0),
            store.GetUINT16(DL_MatteCr, &cr, false, 0, 0, 0),
            store.GetINT16(DL_MatteSrc_514, &matteSrc, false, 0, 0, 0),
        };
        bool complete = true;
        for (int result : results)
            complete = complete && result == SYS_OK;
        if (complete) {
            unsigned char bucket = 0;
            store.GetUINT8(DL_Bkt, &bucket, false, 0, 0, 0);
            read.SetSrcType(static_cast<SrcType>(srcType));
            read.SetXPTInput(static_cast<XPTInput>(xpt));
            read.SetModuleType(static_cast<ModuleType>(module));
            read.SetTestPattern(static_cast<eTestPattern>(pattern));
            read.SetMatteY(y);
            read.SetMatteCb(cb);
            read.SetMatteCr(cr);
            read.SetMatteSrc(static_cast<MatteColorSrc>(matteSrc));
            read.SetBucket(bucket);
            // A refusal here leaves the record as it was and does not show in the returned status.
            // The lock is not part of the section, so a successful load also sets the record to
            // unlocked.
            TakeBusSource(record, read);
        }
        // Left on the incomplete path too, so that the outer section is the current one when it is
        // left below.
        store.UnSelectSection(DL_FrameSrc, 0);
    }
    return store.UnSelectSection(section, instance);
}

void CtrlAuxOutElement::InitToUnassigned(bool) { *this = CtrlAuxOutElement(); }

// Maps a button number to card, slot, output and side, and leaves the name alone. Button 5 goes to
// slot 13 because it is not below 4; 5 / 2 % 2 gives output 0, and being odd it is the preview
// side. Button 6 is the program side of output 1 in the same slot.
void CtrlAuxOutElement::Init(unsigned short auxNumber) {
    const auto slot = [](int number) { return static_cast<SlotNumber>(number); };
    const auto index = [](int number) { return static_cast<unsigned short>(number); };
    if (auxNumber < 8) {
        // Both sides of the two outputs of the universal output cards in slots 12 and 13.
        InitUsingModuleSlotOutIndex(MODULE_UNIVERSAL_OUTPUT, slot(auxNumber < 4 ? 12 : 13), index(auxNumber / 2 % 2),
                                    auxNumber % 2 == 0 ? AUX_OUT_PGM : AUX_OUT_PVW);
    } else if (auxNumber < 14) {
        // The aux-output card in slot 13 is numbered from its third output.
        InitUsingModuleSlotOutIndex(MODULE_NAC, slot(13), index(auxNumber - 6), AUX_OUT_PGM);
    } else if (auxNumber < 22) {
        // Buttons 14 to 21 become outputs 0 to 7 of slot 12, and the next branch does the same for
        // 22 to 29 in slot 11.
        InitUsingModuleSlotOutIndex(MODULE_NAC, slot(12), index(auxNumber - 14), AUX_OUT_PGM);
    } else if (auxNumber < 30) {
        InitUsingModuleSlotOutIndex(MODULE_NAC, slot(11), index(auxNumber - 22), AUX_OUT_PGM);
    } else {
        // The module type and slot 0 each make IsAssigned answer false, although the output type
        // says program.
        InitUsingModuleSlotOutIndex(MODULE_NONE, slot(0), 0, AUX_OUT_PGM);
    }
}

void CtrlAuxOutElement::InitUsingModuleSlotOutIndex(ModuleType module, SlotNumber slot, unsigned short index,
                                                    eAuxBusOutputType outType) {
    m_moduleType = module;
    m_slot = slot;
    m_index = index;
    m_outType = outType;
}

// The module type is needed beside slot and index: buttons 0 and 14 both sit at slot 12, output 0,
// on different kinds of card. The side is ignored, so buttons 0 and 1 match the same place.
bool CtrlAuxOutElement::MatchUsingModuleSlotOutIndex(ModuleType module, SlotNumber slot, unsigned short index) const {
    return m_slot == slot && m_moduleType == module && m_index == index;
}

bool CtrlAuxOutElement::IsAssigned() const {
    return m_outType != AUX_OUT_UNASSIGNED && m_slot != 0 && m_moduleType != MODULE_NONE;
}

std::string CtrlAuxOutElement::getAuxName() const {
    if (!IsAssigned())
        return {};
    ISBCDataInterface* gui = GetDUZData();
    if (gui == nullptr)
        return {};
    // The index counts from 0 but the name look-up is given a number from 1, so index 0 asks for
    // output 1. The element's own m_name plays no part.
    return gui->getAuxOutputName(m_moduleType, m_slot, m_index + 1u, m_outType == AUX_OUT_PGM).toStdString();
}

void CtrlAuxOutElement::DebugPrint() const {
    DebugPrintf("\t PRINT CtrlAuxOutElement");
    DebugPrintf("\t eOutType (%d), eSlotNum %d, eModuleType (%d), uiIndex (%d)", m_outType, m_slot, m_moduleType,
                m_index);
}

// Two unassigned elements are equal here, unlike two unassigned CtrlBusElements.
bool operator==(const CtrlAuxOutElement& left, const CtrlAuxOutElement& right) {
    return left.GetOutType() == right.GetOutType() &&
           left.MatchUsingModuleSlotOutIndex(right.GetModuleType(), right.GetSlotNumber(), right.GetIndex());
}

bool IsDalvex() { return true; }

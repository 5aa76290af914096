#include "live/BusInputInfo.h"

#include <cstring>

namespace {

constexpr int kCrossPointInputs = 72;

bool InRangeCrossPointInput(XPTInput input) {
    return input >= 0 && input < kCrossPointInputs;
}

} // namespace

BusInputInfo::BusInputInfo(int button, bool left) : m_button(button), m_left(left) {
    InitButtonState();
}

void BusInputInfo::InitButtonState() {
    m_source.InitToBlack();
}

int BusInputInfo::SetBusInType(eBusInputSrcType type) {
    m_source.SetInputType(type);
    return SYS_OK;
}

int BusInputInfo::SetFrameInType(SrcType type) {
    m_source.SetSrcType(type);
    return SYS_OK;
}

int BusInputInfo::SetFrameInNum(XPTInput input, ModuleType module) {
    m_source.SetXPTInput(input);
    m_source.SetModuleType(module);
    return SYS_OK;
}

int BusInputInfo::SetFrameInTP(eTestPattern pattern) {
    m_source.SetTestPattern(pattern);
    return SYS_OK;
}

int BusInputInfo::SetMatteSrc(MatteColorSrc matteSrc) {
    m_source.SetMatteSrc(matteSrc);
    return SYS_OK;
}

int BusInputInfo::SetFrameInY(unsigned short y) {
    m_source.SetMatteY(y);
    return SYS_OK;
}

int BusInputInfo::SetFrameInCb(unsigned short cb) {
    m_source.SetMatteCb(cb);
    return SYS_OK;
}

int BusInputInfo::SetFrameInCr(unsigned short cr) {
    m_source.SetMatteCr(cr);
    return SYS_OK;
}

int BusInputInfo::SetFrameSrcBucket(unsigned char bucket) {
    m_source.SetBucket(bucket);
    return SYS_OK;
}

int BusInputInfo::SetInputInfo(const CtrlBusElement& source) {
    if (!InRangeCrossPointInput(source.GetXPTInput()))
        return SYS_RANGE;
    // The element keeps at most 8 characters, so this only guards against an element filled some other way.
    if (std::strlen(source.GetLabel()) > CtrlBusElement::kLabelLength)
        return SYS_RANGE;
    m_source = source;
    return SYS_OK;
}

eDataLabel BusInputInfo::Section(bool givenSection, eDataLabel label) const {
    if (givenSection)
        return label;
    return m_left ? DL_BusButton : DL_BusButtonRight;
}

int BusInputInfo::SaveData(DataStorage* store, bool givenSection, eDataLabel label) const {
    if (store == nullptr)
        return SYS_FAILURE;
    const eDataLabel section = Section(givenSection, label);
    const unsigned instance = Instance(givenSection);
    const int opened = store->CreateAndSelectSection(section, instance, true);
    if (opened != SYS_OK)
        return opened;
    // The store writes nothing for a blank label, so an unassigned or black button has no "Label".
    store->AddString(DL_Label, m_source.GetLabel(), true);
    store->AddUINT16(DL_InType, static_cast<unsigned short>(m_source.GetInputType()), true);
    if (store->CreateAndSelectSection(DL_FrameSrc, 0, true) == SYS_OK) {
        store->AddUINT16(DL_SrcType, static_cast<unsigned short>(m_source.GetSrcType()), true);
        store->AddUINT16(DL_XPTInput, static_cast<unsigned short>(m_source.GetXPTInput()), true);
        store->AddUINT32(DL_SlotModuleType, static_cast<unsigned int>(m_source.GetModuleType()), true);
        store->AddUINT16(DL_TestPattern, static_cast<unsigned short>(m_source.GetTestPattern()), true);
        store->AddINT16(DL_MatteSrc_514, static_cast<short>(m_source.GetMatteSrc()), true);
        store->AddUINT16(DL_MatteY, m_source.GetMatteY(), true);
        store->AddUINT16(DL_MatteCb, m_source.GetMatteCb(), true);
        store->AddUINT16(DL_MatteCr, m_source.GetMatteCr(), true);
        store->AddUINT8(DL_Bkt, m_source.GetSrcBucket(), true);
        store->UnSelectSection(DL_FrameSrc, 0);
    }
    return store->UnSelectSection(section, instance);
}

int BusInputInfo::LoadData(DataStorage* store, bool, bool givenSection, eDataLabel label) {
    if (store == nullptr)
        return SYS_FAILURE;
    const eDataLabel section = Section(givenSection, label);
    const unsigned instance = Instance(givenSection);
    const int entered = store->SelectSection(section, instance);
    if (entered != SYS_OK)
        return entered;

    CtrlBusElement read;
    read.SetLabel("");
    tag_eSysErrors status = SYS_OK;
    if (const char* text = store->GetString(DL_Label, &status); text != nullptr && *text != '\0')
        read.SetLabel(text);
    unsigned short inType = 0;
    if (store->GetUINT16(DL_InType, &inType, false, 0, 0, 0) == SYS_OK)
        read.SetInputType(static_cast<eBusInputSrcType>(inType));

    if (store->SelectSection(DL_FrameSrc, 0) == SYS_OK) {
        unsigned short srcType = 0, xpt = 0, pattern = 0, y = 0, cb = 0, cr = 0;
        unsigned int module = 0;
        short matteSrc = 0;
        const int results[] = {
            store->GetUINT16(DL_SrcType, &srcType, false, 0, 0, 0),
            store->GetUINT16(DL_XPTInput, &xpt, false, 0, 0, 0),
            store->GetUINT32(DL_SlotModuleType, &module, false, 0, 0, 0),
            store->GetUINT16(DL_TestPattern, &pattern, false, 0, 0, 0),
            store->GetUINT16(DL_MatteY, &y, false, 0, 0, 0),
            store->GetUINT16(DL_MatteCb, &cb, false, 0, 0, 0),
            store->GetUINT16(DL_MatteCr, &cr, false, 0, 0, 0),
            store->GetINT16(DL_MatteSrc_514, &matteSrc, false, 0, 0, 0),
        };
        bool complete = true;
        for (int result : results)
            complete = complete && result == SYS_OK;
        if (complete) {
            unsigned char bucket = 0;
            store->GetUINT8(DL_Bkt, &bucket, false, 0, 0, 0);
            read.SetSrcType(static_cast<SrcType>(srcType));
            read.SetXPTInput(static_cast<XPTInput>(xpt));
            read.SetModuleType(static_cast<ModuleType>(module));
            read.SetTestPattern(static_cast<eTestPattern>(pattern));
            read.SetMatteY(y);
            read.SetMatteCb(cb);
            read.SetMatteCr(cr);
            read.SetMatteSrc(static_cast<MatteColorSrc>(matteSrc));
            read.SetBucket(bucket);
            // A crosspoint input out of range is refused here and the record keeps its source.
            SetInputInfo(read);
        }
        store->UnSelectSection(DL_FrameSrc, 0);
    }
    return store->UnSelectSection(section, instance);
}

BusElement::BusElement() : m_info(std::make_unique<BusInputInfo>(0, true)) {}

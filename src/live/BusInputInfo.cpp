/*
 * Holds the source assigned to a bus button and moves it to and from a data store. The setters
 * change one field of the same element, while SetInputInfo replaces it as a whole. Saving and
 * loading derive the section and its number through the same two helpers, which keeps them in
 * step.
 */
#include "live/BusInputInfo.h"

BusInputInfo::BusInputInfo(int button, bool left) : m_button(button), m_left(left) {
    InitButtonState();
}

// Resets only the source; the button's number and side stay as constructed.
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
    return TakeBusSource(m_source, source);
}

// A section named by the caller wins over the side. Button 5 on the right goes to
// DL_BusButtonRight number 5, but with a given label it goes to that label, number 0.
eDataLabel BusInputInfo::Section(bool givenSection, eDataLabel label) const {
    if (givenSection)
        return label;
    return m_left ? DL_BusButton : DL_BusButtonRight;
}

int BusInputInfo::SaveData(DataStorage* store, bool givenSection, eDataLabel label) const {
    if (store == nullptr)
        return SYS_FAILURE;
    return SaveBusButtonSection(*store, Section(givenSection, label), Instance(givenSection), m_source);
}

// Data must be loaded with the same givenSection and label it was saved with, or another section
// is looked up. A null store fails before the source is touched.
int BusInputInfo::LoadData(DataStorage* store, bool, bool givenSection, eDataLabel label) {
    if (store == nullptr)
        return SYS_FAILURE;
    return LoadBusButtonSection(*store, Section(givenSection, label), Instance(givenSection), m_source);
}

// Button 0 on the left is arbitrary: this class exposes neither number, side nor saving. Each
// forwarding call relies on the record made here, so an element that was moved from must not be
// used.
BusElement::BusElement() : m_info(std::make_unique<BusInputInfo>(0, true)) {}

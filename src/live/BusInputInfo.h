#pragma once

#include "foundation/CtrlBusElement.h"
#include "foundation/DataStorage.h"
#include "foundation/FrameEnums.h"
#include "foundation/PanelEnums.h"

#include <memory>

// The source behind one bus button of a panel row, with the button's number and the side of the row it belongs to.
// It writes and reads itself as one section: "BusButton" (left row) or "BusButtonRight" (right row) numbered with the
// button, or a section the caller names, numbered 0. No lock: its owners guard it.
class BusInputInfo {
public:
    // Holds the black source.
    BusInputInfo(int button, bool left);

    int GetButtonNumber() const { return m_button; }
    bool IsLeft() const { return m_left; }

    // Each stores its field as given and answers SYS_OK.
    int SetBusInType(eBusInputSrcType type);
    int SetFrameInType(SrcType type);
    int SetFrameInNum(XPTInput input, ModuleType module);
    int SetFrameInTP(eTestPattern pattern);
    int SetMatteSrc(MatteColorSrc matteSrc);
    int SetFrameInY(unsigned short y);
    int SetFrameInCb(unsigned short cb);
    int SetFrameInCr(unsigned short cr);
    int SetFrameSrcBucket(unsigned char bucket);

    eBusInputSrcType GetBusInType() const { return m_source.GetInputType(); }
    SrcType GetFrameInType() const { return m_source.GetSrcType(); }
    XPTInput GetFrameInNum() const { return m_source.GetXPTInput(); }
    ModuleType GetModuleType() const { return m_source.GetModuleType(); }
    eTestPattern GetFrameInTP() const { return m_source.GetTestPattern(); }
    MatteColorSrc GetMatteSrc() const { return m_source.GetMatteSrc(); }
    unsigned short GetFrameInY() const { return m_source.GetMatteY(); }
    unsigned short GetFrameInCb() const { return m_source.GetMatteCb(); }
    unsigned short GetFrameInCr() const { return m_source.GetMatteCr(); }
    unsigned char GetFrameSrcBucket() const { return m_source.GetSrcBucket(); }

    bool IsButtonAssigned() const { return m_source.GetInputType() != BUS_INPUT_UNASSIGNED; }
    CtrlBusElement GetInputInfo() const { return m_source; }
    // Replaces the whole source, label included. A crosspoint input of 72 or more, or a label longer than the
    // element's 8 characters, is refused with SYS_RANGE and changes nothing.
    int SetInputInfo(const CtrlBusElement& source);
    bool Match(const CtrlBusElement& source) const { return m_source == source; }
    void InitButtonState();

    // givenSection: the section named by label, numbered 0, in place of the button's own section.
    int SaveData(DataStorage* store, bool givenSection, eDataLabel label) const;
    // The first flag has no effect. A section that is missing changes nothing; a source section that lacks any of
    // its eight values keeps the whole previous source, label and bus input type included.
    int LoadData(DataStorage* store, bool, bool givenSection, eDataLabel label);

private:
    eDataLabel Section(bool givenSection, eDataLabel label) const;
    unsigned Instance(bool givenSection) const { return givenSection ? 0u : static_cast<unsigned>(m_button); }

    int m_button;
    bool m_left;
    CtrlBusElement m_source;
};

// The owner of one record, through which a panel bus-row state keeps each of its buttons.
class BusElement {
public:
    BusElement();

    int SetBusInType(eBusInputSrcType type) { return m_info->SetBusInType(type); }
    int SetSrcType(SrcType type) { return m_info->SetFrameInType(type); }
    int SetSrcXPTInput(XPTInput input, ModuleType module) { return m_info->SetFrameInNum(input, module); }
    int SetSrcTestPattern(eTestPattern pattern) { return m_info->SetFrameInTP(pattern); }
    int SetMatteSrc(MatteColorSrc matteSrc) { return m_info->SetMatteSrc(matteSrc); }
    int SetSrcMatteY(unsigned short y) { return m_info->SetFrameInY(y); }
    int SetSrcMatteCb(unsigned short cb) { return m_info->SetFrameInCb(cb); }
    int SetSrcMatteCr(unsigned short cr) { return m_info->SetFrameInCr(cr); }
    int SetSrcBucket(unsigned char bucket) { return m_info->SetFrameSrcBucket(bucket); }
    int SetSrcInfo(const CtrlBusElement& source) { return m_info->SetInputInfo(source); }
    CtrlBusElement GetSrcInfo() const { return m_info->GetInputInfo(); }

private:
    std::unique_ptr<BusInputInfo> m_info;
};

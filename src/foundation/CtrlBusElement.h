#pragma once

#include "foundation/DataLabels.h"
#include "foundation/FrameEnums.h"
#include "foundation/FrameInput.h"
#include "foundation/PanelEnums.h"

#include <cstddef>
#include <string>

class DataStorage;
class SrcSettings;

// Which side of an aux output a button stands for.
enum eAuxBusOutputType : int {
    AUX_OUT_UNASSIGNED = 0,
    AUX_OUT_PGM = 1,
    AUX_OUT_PVW = 2,
};

// What one bus button selects: a crosspoint input, a matte colour, a test pattern or a source bucket, with the
// button's label and the kind of card behind it. A new element is unassigned.
class CtrlBusElement {
public:
    // Characters as the keyboard counts them; the label holds them in UTF-8, room for eight bytes each (an accented
    // letter of two code points, a flag). A longer one is cut whole.
    static constexpr std::size_t kLabelLength = 8;
    static constexpr std::size_t kLabelBytes = kLabelLength * 8;

    CtrlBusElement() = default;
    // Defined beside the source record, in the model library.
    explicit CtrlBusElement(const SrcSettings& src);

    void InitToUnassigned();
    void InitToSrcSettings(const SrcSettings& src);
    void InitToSrcBucket(const char* label, unsigned char bucket, ModuleType module);
    void InitToXPTInput(const char* label, XPTInput input, ModuleType module);
    void InitToXPTInput(const std::string& label, XPTInput input, ModuleType module);
    void InitToBlack();
    void InitToTestPattern(const std::string& label, eTestPattern pattern);
    void InitToMatte(const std::string& label, MatteColorSrc matteSrc, unsigned short y, unsigned short cb,
                     unsigned short cr);

    // These two assign the element and switch its source type; the other fields stay.
    void SetMatte(MatteColorSrc matteSrc, unsigned short y, unsigned short cb, unsigned short cr);
    void SetSrcBucket(unsigned char bucket);

    // Keeps at most kLabelLength characters; a null label changes nothing.
    void SetLabel(const char* label);
    void SetLabel(const std::string& label);

    // Single fields, stored as given.
    void SetInputType(eBusInputSrcType type) { m_inputType = type; }
    void SetSrcType(SrcType type) { m_srcType = type; }
    void SetBucket(unsigned char bucket) { m_srcBucket = bucket; }
    void SetXPTInput(XPTInput input) { m_xptInput = input; }
    void SetTestPattern(eTestPattern pattern) { m_testPattern = pattern; }
    void SetMatteSrc(MatteColorSrc matteSrc) { m_matteSrc = matteSrc; }
    void SetMatteY(unsigned short y) { m_matteY = y; }
    void SetMatteCb(unsigned short cb) { m_matteCb = cb; }
    void SetMatteCr(unsigned short cr) { m_matteCr = cr; }
    void SetLocked(bool locked) { m_locked = locked; }
    void SetModuleType(ModuleType module) { m_moduleType = module; }

    const char* GetLabel() const { return m_label; }
    eBusInputSrcType GetInputType() const { return m_inputType; }
    bool IsAssigned() const { return m_inputType == BUS_INPUT_ASSIGNED; }
    SrcType GetSrcType() const { return m_srcType; }
    unsigned char GetSrcBucket() const { return m_srcBucket; }
    XPTInput GetXPTInput() const { return m_xptInput; }
    eTestPattern GetTestPattern() const { return m_testPattern; }
    MatteColorSrc GetMatteSrc() const { return m_matteSrc; }
    unsigned short GetMatteY() const { return m_matteY; }
    unsigned short GetMatteCb() const { return m_matteCb; }
    unsigned short GetMatteCr() const { return m_matteCr; }
    bool GetLocked() const { return m_locked; }
    ModuleType GetModuleType() const { return m_moduleType; }

    // The source this element selects, as it is routed to the frame.
    sFrameInputStruct ToFrameInput() const;

    void DebugPrint() const;

    // A matte given by its values rather than by a colour source.
    static constexpr MatteColorSrc kNoMatteSrc = static_cast<MatteColorSrc>(-1);

private:
    // Every initialiser but InitToUnassigned starts from the unassigned element and assigns it.
    void InitAssigned(SrcType type, const char* label, ModuleType module);

    char m_label[kLabelBytes + 1] = "    ";
    eBusInputSrcType m_inputType = BUS_INPUT_UNASSIGNED;
    SrcType m_srcType = SRC_TYPE_XPT;
    unsigned char m_srcBucket = 0;
    XPTInput m_xptInput = static_cast<XPTInput>(19);
    eTestPattern m_testPattern = TP_NONE;
    MatteColorSrc m_matteSrc = kNoMatteSrc;
    unsigned short m_matteY = 4096;
    unsigned short m_matteCb = 32769;
    unsigned short m_matteCr = 32769;
    bool m_locked = false;
    ModuleType m_moduleType = MODULE_NONE;
};

// Both must be assigned and select the same source; label, module type and lock are not compared.
bool operator==(const CtrlBusElement& left, const CtrlBusElement& right);

// A bus button's source as one section of a data store. Every record that keeps such a source writes and reads it
// through these, so that the bus translator's buttons, the tally sources and the system variables' aux-assign button
// agree on one layout and one set of rules.

// Replaces the whole record, label included. A crosspoint input out of range, or a label of more characters than an
// element holds, is refused with -9994 and changes nothing.
int TakeBusSource(CtrlBusElement& record, const CtrlBusElement& source);
// Writes the section: "Label" (nothing for a blank label), "InType", and "FrameSrc" 0 with the nine source values.
// The status of leaving the section, or of failing to open it.
int SaveBusButtonSection(DataStorage& store, eDataLabel section, unsigned instance, const CtrlBusElement& source);
// Reads the section into the record; a label of white space alone counts as blank. Only a "FrameSrc" that holds all
// eight values besides "Bkt" (bucket 0 when it is absent) replaces anything: then the source, with the section's label
// and bus input type (an empty label and unassigned where it holds none), goes through TakeBusSource. Otherwise the
// record keeps everything, label and bus input type included. A missing section gives the store's code; else the
// status of leaving the section.
int LoadBusButtonSection(DataStorage& store, eDataLabel section, unsigned instance, CtrlBusElement& record);

// One aux output of the frame: which side of it, and where it is (slot, card kind, output on the card from 0).
class CtrlAuxOutElement {
public:
    CtrlAuxOutElement() = default;

    // The flag is kept for callers; it changes nothing.
    void InitToUnassigned(bool);
    // The default assignment of aux-output button auxNumber; 30 and above are unassigned.
    void Init(unsigned short auxNumber);
    void InitUsingModuleSlotOutIndex(ModuleType module, SlotNumber slot, unsigned short index,
                                     eAuxBusOutputType outType);
    bool MatchUsingModuleSlotOutIndex(ModuleType module, SlotNumber slot, unsigned short index) const;

    bool IsAssigned() const;
    bool IsPVW() const { return m_outType == AUX_OUT_PVW; }

    // The output's display name from the GUI's cache; empty when unassigned or without a GUI.
    std::string getAuxName() const;

    void SetOutType(eAuxBusOutputType outType) { m_outType = outType; }
    void SetName(const std::string& name) { m_name = name; }
    void SetSlotNumber(SlotNumber slot) { m_slot = slot; }
    void SetModuleType(ModuleType module) { m_moduleType = module; }
    void SetIndex(unsigned short index) { m_index = index; }

    eAuxBusOutputType GetOutType() const { return m_outType; }
    const std::string& GetName() const { return m_name; }
    SlotNumber GetSlotNumber() const { return m_slot; }
    ModuleType GetModuleType() const { return m_moduleType; }
    unsigned short GetIndex() const { return m_index; }

    void DebugPrint() const;

private:
    eAuxBusOutputType m_outType = AUX_OUT_UNASSIGNED;
    std::string m_name;
    SlotNumber m_slot = static_cast<SlotNumber>(0);
    ModuleType m_moduleType = MODULE_NONE;
    unsigned short m_index = 0;
};

// Output type, slot, module type and index; the name is not compared.
bool operator==(const CtrlAuxOutElement& left, const CtrlAuxOutElement& right);

// The controller always runs in the setup of the older Dalvex configuration; the aux numbering above is its.
bool IsDalvex();

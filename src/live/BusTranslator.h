#pragma once

#include "foundation/BusAUXOutInfo.h"
#include "foundation/CtrlBusElement.h"
#include "foundation/FrameDataStorage.h"
#include "foundation/FrameEnums.h"
#include "foundation/GenericMUTEX.h"
#include "live/BusInputInfo.h"

#include <array>
#include <atomic>
#include <string>
#include <vector>

class AuxMixerSettings;
class AuxMixerStatus;
class BucketsSettings;
class MECardSettings;
class MECardStatus;
class NACardSettings;
class NACardStatus;
class SrcSettings;
class UOCardSettings;
class UOCardStatus;

// The parts of a translator that a memory register holds; 16 addresses all four.
enum tag_eBusEnables : int {
    BUS_ENABLE_XPT_LABELS = 1,
    BUS_ENABLE_BUS_MAPS = 2,
    BUS_ENABLE_OUTPUT_NAMES = 4,
    BUS_ENABLE_AUX_OUT_MAP = 8,
    BUS_ENABLE_ALL = 16,
};

// The frame's settings as the translator reads them; the frame settings record implements it.
class BusFrameSettingsIF {
public:
    virtual ~BusFrameSettingsIF() = default;
    virtual MECardSettings& GetMECardSettings() = 0;
    // Cards 0 to 2 (slots 11 to 13); null past them.
    virtual UOCardSettings* GetUOCardSettings(unsigned char index) = 0;
    virtual NACardSettings* GetNACardSettings(unsigned char index) = 0;
    virtual BucketsSettings& GetBucketsSettings() = 0;
};

// The frame's status as the translator reads it; the frame status record implements it.
class BusFrameStatusIF {
public:
    virtual ~BusFrameStatusIF() = default;
    virtual ModuleType GetSlotModuleType(SlotNumber slot) const = 0;
    virtual MECardStatus& GetMECardStatus() = 0;
    virtual UOCardStatus* GetUOCardStatus(unsigned char index) = 0;
    virtual NACardStatus* GetNACardStatus(unsigned char index) = 0;
};

// The frame root as the translator uses it: its bus notifications, which reach the panels and the GUI, and its
// settings and status. The frame root implements it.
class BusTranslatorFrameIF {
public:
    virtual ~BusTranslatorFrameIF() = default;
    virtual int BusStartStopChanges(bool start) = 0;
    virtual int BusInputChanged(int button, bool left) = 0;
    virtual int BusLinearKeyInputChanged(int button, bool left) = 0;
    virtual int BusAuxOutputChanged(int aux) = 0;
    virtual int BusAuxOutputToBeCleared(int aux, eAuxBusOutputType type, SlotNumber slot, ModuleType module,
                                        int output) = 0;
    virtual int BusXPTInputNameChanged(XPTInput input, const std::string& label) = 0;
    virtual int BusAuxOutNameChanged(SlotNumber slot, ModuleType module, unsigned char output, const std::string& name,
                                     bool program) = 0;
    // Each null while it does not exist.
    virtual BusFrameSettingsIF* GetBusFrameSettings() = 0;
    virtual BusFrameStatusIF* GetBusFrameStatus() = 0;
};

// What each bus button of the panel rows and each aux-output button stands for, and the texts that name sources and
// card outputs. Four maps of 74 bus buttons (input and linear-key fill map, each for the standard left row and the
// right row), 30 aux-output assignments, the crosspoint labels, the aux-capable output names and the module last
// seen in each slot. The global one (GetBusTranslator) owns "BusTranslator.txt"; every memory register keeps a
// private one.
//
// Every public operation runs under the "BusTranslator mutex", which is recursive. Changes are announced to the
// attached frame root only once Initialize has run, after the lock is released; ResetData, ClearXPTMapping and the
// card changes announce while holding it, and ClearXPTMapping brackets its changes with start and stop whenever a
// frame root is attached.
class BusTranslator {
public:
    static constexpr int kButtons = 74;
    static constexpr int kAssignButton = 73;
    static constexpr int kAuxOutputs = 30;
    // Only buttons 0 to 20 (and 61, 71 of the left maps) are kept in files and copied from registers.
    static constexpr int kStoredButtons = 21;
    static constexpr int kMEMapButton = 61;
    static constexpr int kMEShiftMapButton = 71;
    static constexpr int kLastXPTLabel = 70;
    static constexpr int kXPTLabels = 72;
    static constexpr int kLastStoredSlot = 13;
    static constexpr unsigned char kMEAuxBuses = 6;
    static constexpr unsigned char kOutputCards = 3;
    static constexpr unsigned char kNACOutputs = 8;
    static constexpr unsigned char kUOCChannels = 2;
    static constexpr SlotNumber kMECardSlot = ::kMECardSlot;
    static constexpr SlotNumber kFirstOutputSlot = ::kFirstOutputSlot;

    // Black bus buttons and the aux buttons' own default assignments; Initialize gives the real defaults.
    BusTranslator();
    ~BusTranslator();
    BusTranslator(const BusTranslator&) = delete;
    BusTranslator& operator=(const BusTranslator&) = delete;

    // The frame root, not owned; null detaches it. Without one nothing is announced and nothing of the frame is read.
    void SetFrame(BusTranslatorFrameIF* frame) { m_pFrame = frame; }

    // SYS_OK for 0 to 73, else SYS_RANGE.
    static int InRangeBusButtonNumberIdx(int button);
    // SYS_OK for 0 to 29, else SYS_RANGE.
    static int InRangeAuxOutNumberIdx(int aux);

    // Bus maps. An invalid button gives SYS_RANGE; the getters then leave an unassigned source with an empty label.
    int GetInputInfo(int button, CtrlBusElement* target, bool left);
    int GetLinearKeyFillInputInfo(int button, CtrlBusElement* target, bool left);
    // Button 73 (the assign button) also goes to the system variables, whichever row is named.
    int SetInputInfo(int button, const CtrlBusElement& source, bool notify, bool left);
    int SetLinearKeyFillInputInfo(int button, const CtrlBusElement& source, bool notify, bool left);
    // Of the left input map.
    int IsButtonAssigned(int button, bool* assigned);
    // Unassigns every button 1 to 73 of the four maps that selects this crosspoint input.
    int ClearXPTMapping(XPTInput input);

    // Aux-output buttons. An invalid index gives SYS_RANGE; the getter then sets only slot 0 and module type 31.
    int GetAuxOutInfo(int aux, CtrlAuxOutElement* target);
    // With notify, replacing a different assignment also announces the old one as to be cleared.
    int SetAuxOutInfo(int aux, const CtrlAuxOutElement& output, bool notify);
    bool IsAuxOutputAssigned(int aux);
    // Unassigns every aux button assigned to this output (output type, slot, module type and index).
    int ClearAuxOutInfo(const CtrlAuxOutElement& output, bool notify);
    // For a standard aux mixer, unassigns the preview-side buttons of that card output.
    int syncMappedAux(ModuleType module, SlotNumber slot, unsigned char output, eAuxMixerType mixerType);

    // The model records behind an aux button; null for an invalid index, a missing record, or a module other than
    // the M/E card (0), an output card (3) or an aux-output card (4).
    SrcSettings* GetSrcSettingPointer(int aux, BusFrameSettingsIF* settings);
    AuxMixerSettings* GetAuxMixerSettingPointer(int aux, BusFrameSettingsIF* settings);
    AuxMixerStatus* GetAuxMixerStatusPointer(int aux, BusFrameStatusIF* status);
    // The source bucket the aux output feeds; its number goes to *bucket when given.
    SrcSettings* GetSrcBucketSettingPointer(int aux, BusFrameSettingsIF* settings, int* bucket);

    // Slots and modules. 31 for a slot outside 0 to 13.
    ModuleType GetLastKnownModule(SlotNumber slot);
    // A new module (state not 0, module not 31) in an input slot invalidates the bus buttons of that slot's
    // crosspoints and relabels them; in an output slot it resets the names of the outputs aux buttons use.
    int SetSlotCardType(SlotNumber slot, ModuleType module, SlotState state);
    int ValidateBusMap(SlotNumber slot);
    // Aux-output assignments survive a module change: nothing to do.
    int ValidateAuxOutBusMap(SlotNumber slot);

    // Register support: enables 1, 2, 4, 8; 16 all four; other values nothing (false).
    void SetEnables(tag_eBusEnables enable);
    void UnSetEnables(tag_eBusEnables enable);
    bool AnythingSet(tag_eBusEnables enable);
    // Takes over the parts the source holds, each value through its setter and only where it differs; an unassigned
    // button never equals another, so those are always set again. SYS_MISSING_IF without a source.
    int CopyData(BusTranslator* source, bool notify);

    // Builds every record and the defaults; with instance 0 and load, takes the file name and loads the file.
    // Always 1.
    int Initialize(int instance, bool load);
    // Labels, modules, names and bus maps to their defaults; aux-output assignments stay.
    void ResetData(bool notify);
    // Through a temporary file that replaces the old one only once complete.
    int Save();
    // A missing file gives SYS_NOT_FOUND; a file that does not parse is reported, set aside as ".bad" and gives
    // SYS_XML_PARSE; in both cases the values in force stay.
    int Load();
    // mask 16 writes every part, otherwise the parts whose bits are set; the last-known modules always.
    int SaveData(FrameDataStorage* store, unsigned int mask);
    // Sets the enable of each part it finds.
    int LoadData(FrameDataStorage* store, bool);
    int DeleteNV();

    const std::string& GetFileName() const { return m_sFileName; }

    // Crosspoint labels, inputs 0 to 70. The getter leaves the text for other inputs and gives SYS_RANGE.
    int GetXPTLabel(XPTInput input, std::string& label);
    // Stores a changed text (any length) and re-announces the crosspoint buttons; SYS_RANGE for other inputs.
    int SetXPTLabel(XPTInput input, const char* label, bool notify);
    int SetXPTLabel(XPTInput input, const std::string& label, bool notify);
    // Announces every crosspoint button 1 to 20 of the left input map.
    void RefreshBusInputInfoName(bool notify);
    // Default modules and labels, nothing announced.
    void InitInputNameTable();
    // The slot's crosspoints get the defaults of the slot's last-known module, each change announced.
    void InitInputNameTable(SlotNumber slot);
    static int GetDefaultXPTLabel(ModuleType module, XPTInput input, std::string& label);
    static int GetTPLabel(eTestPattern pattern, std::string& label);
    static int GetSrcBucketLabel(unsigned short bucket, std::string& label);

    // Colour buckets 0 to 4 of the frame settings: SYS_RANGE above 4, SYS_MISSING_IF without frame settings.
    int GetColorBGInfo(unsigned char bucket, unsigned short* y, unsigned short* cb, unsigned short* cr);
    static int GetColorBGLabel(unsigned char bucket, std::string& label);
    // A matte without a colour source is named after the first colour bucket 0 to 3 holding its colour, else after
    // black or the test-pattern colour it equals.
    int GetColorBGLabel(MatteColorSrc matteSrc, unsigned short y, unsigned short cb, unsigned short cr,
                        std::string& label);

    // An unassigned element gives four blanks and SYS_NOT_FOUND.
    int GetLogicalButtonLabel(const CtrlBusElement& element, std::string& label);
    // Writes the label into the element, cut to 8 characters; a source-bucket element keeps its own.
    int UpdateLogicalButtonLabel(CtrlBusElement& element);

    // Output names; out of range gives the empty text.
    int GetMEAuxLabel(unsigned char aux, std::string& name, bool program);
    int GetUOCLabel(unsigned char card, unsigned char channel, std::string& name, bool program);
    int GetNACLabel(unsigned char card, unsigned char output, std::string& name, bool program);
    // Module 0 the M/E aux bus, 3 the output card and 4 the aux-output card in the slot; SYS_NOT_FOUND for other
    // modules.
    int GetAuxCardLabel(SlotNumber slot, ModuleType module, unsigned char output, std::string& name, bool program);
    // Store a changed name and announce it; out of range (SYS_RANGE) or unchanged, nothing.
    int SetMEAuxLabel(unsigned char aux, const std::string& name, bool notify, bool program);
    int SetUOCLabel(unsigned char card, unsigned char channel, const std::string& name, bool notify, bool program);
    int SetNACLabel(unsigned char card, unsigned char output, const std::string& name, bool notify, bool program);
    void InitMEAuxNameTable(unsigned char aux, bool notify);
    void InitUOCNameTable(unsigned char card, unsigned char channel, bool notify);
    void InitNACNameTable(unsigned char card, unsigned char output, bool notify);
    void InitAllAuxNameTable(bool notify);
    // The outputs in that slot that aux buttons are assigned to get their default names, announced.
    void InitAuxNameTable(SlotNumber slot);

private:
    struct OutputName {
        std::string program;
        std::string preview;
        std::string& Side(bool isProgram) { return isProgram ? program : preview; }
    };
    using ButtonMap = std::vector<BusInputInfo>;

    void BuildRecords();
    void InitAllButtonState();
    ButtonMap& InputMap(bool left) { return left ? m_InputLeft : m_InputRight; }
    ButtonMap& LinearKeyMap(bool left) { return left ? m_LinearKeyLeft : m_LinearKeyRight; }
    int GetMapInfo(ButtonMap& map, int button, CtrlBusElement* target);
    // The frame root when one is attached and announcements are on, else null.
    BusTranslatorFrameIF* Announcer();
    BusFrameSettingsIF* FrameSettings();
    // The slot of the card that feeds a crosspoint input; 0 for inputs no card feeds.
    static int XPTSlot(int input);
    static bool XPTLabelStored(int input);
    // Stores a changed name; whether it changed.
    bool StoreName(OutputName& name, const std::string& text, bool program);
    void AnnounceName(SlotNumber slot, ModuleType module, unsigned char output, const std::string& name, bool program);
    void SaveNames(FrameDataStorage& store);
    void LoadNames(FrameDataStorage& store);

    int m_iInstance = 0;
    mutable GenericMUTEX m_lock{"BusTranslator mutex"};
    ButtonMap m_InputLeft;
    ButtonMap m_LinearKeyLeft;
    ButtonMap m_InputRight;
    ButtonMap m_LinearKeyRight;
    std::vector<BusAUXOutInfo> m_AuxOut;
    std::array<std::array<OutputName, kNACOutputs>, kOutputCards> m_NACNames;
    std::array<std::array<OutputName, kUOCChannels>, kOutputCards> m_UOCNames;
    std::array<OutputName, kMEAuxBuses> m_MEAuxNames;
    std::array<std::string, kXPTLabels> m_XPTLabels;
    // Indexed by slot; 0 to 13 are used and stored.
    std::array<ModuleType, 16> m_LastModule{};
    std::string m_sFileName;
    std::atomic<bool> m_bNotify{false};
    // Indexed by the bit number of the enable: 1, 2, 4, 8.
    std::array<bool, 4> m_bEnables{};
    std::atomic<BusTranslatorFrameIF*> m_pFrame{nullptr};
};

// The program's translator; built on first call, initialised at start-up.
BusTranslator* GetBusTranslator();

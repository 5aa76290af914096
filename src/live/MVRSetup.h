#pragma once

#include "foundation/CtrlBusElement.h"
#include "foundation/FrameDataStorage.h"
#include "foundation/FrameEnums.h"
#include "foundation/FrameSubject.h"
#include "foundation/GenericMUTEX.h"
#include "foundation/PanelEnums.h"
#include "model/BG.h"
#include "model/Key.h"
#include "model/MVCard.h"

#include <memory>
#include <optional>
#include <vector>

class BusTranslator;
class CtrlMemSettings;

// The lamp values of the two M/E panel rows, as the M/E panel manager holds them; me 0 or 1, key 0 or 1.
class MixerEffectMgrLampsIF {
public:
    virtual ~MixerEffectMgrLampsIF() = default;
    virtual eLEDValue GetProgramBusActiveBtnValue(int me) = 0;
    virtual eLEDValue GetPreviewBusActiveBtnValue(int me) = 0;
    virtual eLEDValue GetKeyBusActiveBtnValue(int me, unsigned char key) = 0;
};

// The lamp values of the half M/E panel row, as the half-M/E panel manager holds them.
class HalfMixerMgrLampsIF {
public:
    virtual ~HalfMixerMgrLampsIF() = default;
    virtual eLEDValue GetProgramBusActiveBtnValue() = 0;
    virtual eLEDValue GetPreviewBusActiveBtnValue() = 0;
    virtual eLEDValue GetKeyBusActiveBtnValue() = 0;
};

// The banks whose buses light a window's title.
enum eMVRBank : int {
    MVR_BANK_HALF = 0,
    MVR_BANK_ME1 = 1,
    MVR_BANK_ME2 = 2,
};

// The frame settings record as the tally colours read it; the frame settings record implements it.
class MVRFrameSettingsIF {
public:
    virtual ~MVRFrameSettingsIF() = default;
    virtual MVCardSettings& GetMVCardSettings() = 0;
    virtual BGSettings* GetBGSettings(eMVRBank bank) = 0;
    // Keys 0 and 1 of a full bank; the half bank has one key (0), the keyer of its downstream key.
    virtual KeySettings* GetKeySettings(eMVRBank bank, unsigned char key) = 0;
    // The source a key source really shows: a DVE output stands for the source of that DVE channel.
    virtual SrcSettings GetActualKeySource(const SrcSettings& source, unsigned char index) = 0;
};

// The frame root as the tally colours use it; the frame root implements it.
class MVRFrameIF {
public:
    virtual ~MVRFrameIF() = default;
    // Each null while it does not exist.
    virtual MVRFrameSettingsIF* GetFrameSettings() = 0;
    virtual BusTranslator* GetBusTranslator() = 0;
    // In the order of registration: the 75 source buckets; for M/E 1 and then M/E 2 the transition object, the
    // background's preview and program sources, keys 1 and 2; the half M/E's transition object, background preview
    // and program sources and downstream key; the sixteen multiviewer windows; the controller's XML handler and its
    // bus handler.
    virtual std::vector<FrameSubjectInterface*> GetTallySubjects() = 0;
    // Each adds its message to the document, or with none sends it at once: the colour without local echo, the title
    // echoed.
    virtual int SetMVR_UMD_ActualBGColorSetting(eXMLDataType type, int window, int colourType,
                                                FrameXMLData* document) = 0;
    virtual int SetMVR_UMDTextSetting(eXMLDataType type, int window, const char* text, Mode mode,
                                      FrameXMLData* document) = 0;
    virtual int SendXMLData(FrameXMLData* document, bool echo, int timeout) = 0;
};

// Keeps the title strips of the multiviewer windows in step with the switcher. A window's actual title colour shows
// the tally of its source on the buses of the half M/E and both M/Es (the lamp of the active button), or else the
// operator's colour; a window whose title the operator did not type follows the label of its source. Everything one
// event changes goes to the frame as one settings message; every decision is taken afresh from the frame settings
// and the lamps.
class MVRSetup : public FrameObserverInterface {
public:
    static constexpr unsigned char kWindowCount = MVCardSettings::kWindowCount;
    static constexpr int kReplyTimeout = 5500;

    // None is owned; the frame root and the subjects it lists outlive this object.
    MVRSetup(MixerEffectMgrLampsIF* meMgr, HalfMixerMgrLampsIF* halfMgr, MVRFrameIF* frame);
    // Leaves every subject it registered with.
    ~MVRSetup() override;
    MVRSetup(const MVRSetup&) = delete;
    MVRSetup& operator=(const MVRSetup&) = delete;

    void RegisterObservers();
    // Not under its lock, which a report under way takes.
    void UnRegisterObservers() { m_Registrations.LeaveAll(); }
    int ObserverUpdate(eFrameListenerEvent event, char* text) override;

    // A window above 15 is refused. With no document, a changed colour is sent at once and stored in the model.
    void CheckMVRPIPColor(unsigned char window, MVRFrameSettingsIF* settings, FrameXMLData* document);
    // Without a document, the colours of all windows are sent in one message of their own, echoed.
    void CheckAllMVRPIPColor(MVRFrameSettingsIF* settings, FrameXMLData* document);
    void CheckAll(MVRFrameSettingsIF* settings, BusTranslator* translator);
    // Retitle the windows, not typed by the operator, that show this crosspoint input or this aux output's bucket
    // (program label for buckets 0 to 38, preview label from 39).
    void CheckAllMVRPIPWithXPT(XPTInput input, const char* label, MVRFrameSettingsIF* settings, FrameXMLData* document);
    void CheckAllMVRPIPWithAuxInfo(ModuleType module, SlotNumber slot, int output, const char* label,
                                   MVRFrameSettingsIF* settings, FrameXMLData* document, bool programLabel);

    // SYS_RANGE for a window above 15; otherwise the frame's answer, or SYS_OK when nothing was to be sent.
    int SetUMDActualColor(unsigned char window, eLEDValue lamp, MVRFrameSettingsIF* settings, FrameXMLData* document);
    int SetUMDActualFromUserColor(unsigned char window, MVRFrameSettingsIF* settings, FrameXMLData* document);

    // Whether the window's source is on any bus, whatever its lamp.
    bool NeedToOverrideUMDTextColor(unsigned char window, MVRFrameSettingsIF* settings);

    void HandlePresetRecall(MVRFrameSettingsIF*, CtrlMemSettings*) {}

private:
    struct KeyBus {
        CtrlBusElement source[2]; // A and B
        bool modeOn = false;
    };
    struct BankBuses {
        CtrlBusElement program;
        CtrlBusElement preview;
        KeyBus keys[2];
    };
    // What a window shows and what every bus holds, copied out of the settings at one moment.
    struct Buses {
        CtrlBusElement window;
        BankBuses half; // one key
        BankBuses me[2];
    };

    Buses CopyBuses(unsigned char window, MVRFrameSettingsIF& settings);
    std::optional<eLEDValue> TallyLamp(const Buses& buses);
    int SendActualColor(unsigned char window, eColorType type, MVRFrameSettingsIF& settings, FrameXMLData* document);
    // Fills the given document, or a new one that is then sent echoed unless it stayed empty.
    template <class Fill> void IntoDocument(FrameXMLData* document, Fill&& fill);
    // Titles with the label every window, not typed by the operator, whose source passes the test.
    template <class Shows>
    void RetitleWindows(MVRFrameSettingsIF* settings, FrameXMLData* document, const char* label, Shows&& shows);

    MixerEffectMgrLampsIF* m_pMEMgr;
    HalfMixerMgrLampsIF* m_pHalfMgr;
    MVRFrameIF* m_pFrame;
    GenericMUTEX m_mutex{"MVRSetup Internal mutex"};
    ObserverRegistrations m_Registrations{this};
};

/*
 * Holds the controller's settings in memory: network, frame address, brightness, operating modes,
 * lockouts, button colours and learned colours. The inline accessors read or write one member
 * directly, the network getters by way of a private lookup that picks the interface. As a
 * Saveable, the class also supplies the save, load and verify steps that work on a DataStorage.
 * GetSystemVars hands out the shared instance, so a value set by one caller is what the next one
 * reads. The control-panel and lockout flags are atomics; the other inline accessors use plain
 * members without taking the lock.
 */
#pragma once

#include "foundation/CtrlBusElement.h"
#include "foundation/FrameEnums.h"
#include "foundation/GenericMUTEX.h"
#include "foundation/NVMgr.h"
#include "foundation/PanelEnums.h"

#include <array>
#include <atomic>
#include <string>

// The values match the positions in m_aNic; Nic() decides what any other value reads.
enum eNICNum : int {
    NIC_0 = 0,
    NIC_1 = 1,
};

enum tag_eDHCPMode : int {
    DHCP_OFF = 0,
    DHCP_ON = 1,
};

// The inputs that the panel diagnostics can switch off.
enum eDiagTestHW : int {
    // The four values are positions in m_auiTbarJoyEnabled, so adding an input also means
    // enlarging that array.
    DIAG_JOYSTICK = 0,
    DIAG_ME1_TBAR = 1,
    DIAG_ME2_TBAR = 2,
    DIAG_HME_TBAR = 3,
};

// The panel's button colour schemes, 0 to 6. Members are named by the panel logic.
enum eButtonColorScheme : int {};

// The controller's own persistent settings, kept in "SysVar.txt".
class SystemVars : public Saveable {
public:
    explicit SystemVars(tag_eSysErrors* status);
    ~SystemVars() override;
    // The atomic members rule out a default copy, and a second copy would let two sets of settings
    // drift apart.
    SystemVars(const SystemVars&) = delete;
    SystemVars& operator=(const SystemVars&) = delete;

    void InitData(bool all);
    int Load();
    // The program starts (again, in the same process): the settings are read afresh from their defaults and the
    // file in the data directory chosen now, as a new process reads them.
    int ReadAfresh();
    int Save();
    int DeleteNV();
    int ResetAndSaveIP();

    // These three replace the Saveable hooks: each gets the store to work on from its caller and
    // reports through an int status.
    int SaveData(DataStorage* store) override;
    int LoadData(DataStorage* store, bool load) override;
    int VerifyData(DataStorage* store) override;

    // A value other than NIC_1 reads the first interface, as it does in the getters for address,
    // netmask and gateway.
    tag_eDHCPMode GetNICDHCPMode(eNICNum nic) const { return Nic(nic).dhcp; }
    int SetNICDHCPMode(eNICNum nic, tag_eDHCPMode mode);
    unsigned GetNICStaticIPAddr(eNICNum nic) const { return Nic(nic).address; }
    int SetNICStaticIPAddr(eNICNum nic, unsigned address);
    unsigned GetNICNetmask(eNICNum nic) const { return Nic(nic).netmask; }
    int SetNICNetmask(eNICNum nic, unsigned netmask);
    unsigned GetNICGateway(eNICNum nic) const { return Nic(nic).gateway; }
    int SetNICGateway(eNICNum nic, unsigned gateway);
    int ResetNICSetting(eNICNum nic);

    // The frame's address and ports are plain numbers here: the setters keep what they are given,
    // without a range check, and write no file themselves.
    unsigned GetFrameIPAddr() const { return m_uiFrameIP; }
    void SetFrameIPAddr(unsigned address) { m_uiFrameIP = address; }
    unsigned GetFramePort() const { return m_uiFramePort; }
    void SetFramePort(unsigned port) { m_uiFramePort = port; }
    unsigned GetFrameAsyncPort() const { return m_uiFrameAsyncPort; }
    void SetFrameAsyncPort(unsigned port) { m_uiFrameAsyncPort = port; }

    unsigned GetTbarsAndJoystickEnabled(eDiagTestHW hw) const;
    int SetTbarsAndJoystickEnabled(eDiagTestHW hw, unsigned enabled);

    int GetPanelSleep() const { return m_iPanelSleep; }
    void SetPanelSleep(int value) { m_iPanelSleep = value; }
    int GetPanelTimeout() const { return m_iPanelTimeout; }
    void SetPanelTimeout(int value) { m_iPanelTimeout = value; }
    // After SetBtnLEDBrightness this is at most 4: 7 reads back as 4 and 3 as 3. There is no lower
    // limit, so -1 stays -1.
    int GetBtnLEDBrightness() const { return m_iBtnLEDBrightness; }
    // 5 and above are stored as 4.
    void SetBtnLEDBrightness(int value) { m_iBtnLEDBrightness = value >= 5 ? 4 : value; }
    int GetPanelBtnBrightness() const { return m_iPanelBtnBrightness; }
    void SetPanelBtnBrightness(int value) { m_iPanelBtnBrightness = value; }
    int GetTouchScreenBrightness() const { return m_iTouchScreenBrightness; }
    void SetTouchScreenBrightness(int value) { m_iTouchScreenBrightness = value; }
    int GetTextDisplayBrightness() const { return m_iTextDisplayBrightness; }
    void SetTextDisplayBrightness(int value) { m_iTextDisplayBrightness = value; }
    int GetTextDisplayContrast() const { return m_iTextDisplayContrast; }
    void SetTextDisplayContrast(int value) { m_iTextDisplayContrast = value; }
    unsigned char GetCustomME1Enable() const { return m_ucCustomME1Enable; }
    void SetCustomME1Enable(unsigned char value) { m_ucCustomME1Enable = value; }
    unsigned char GetCustomME2Enable() const { return m_ucCustomME2Enable; }
    void SetCustomME2Enable(unsigned char value) { m_ucCustomME2Enable = value; }

    bool GetFineAdjustMode() const { return m_bFineAdjust; }
    void SetFineAdjustMode(bool on) { m_bFineAdjust = on; }
    // The member is atomic, so a caller on another thread gets a whole value without m_lock. Two
    // flags read one after the other are still two separate reads and need not belong to the same
    // change.
    bool GetME2CtrlPanelMode() const { return m_bME2CtrlPanel; }
    void SetME2CtrlPanelMode(bool on) { m_bME2CtrlPanel = on; }
    bool GetMasterME2CtrlMode() const { return m_bMasterME2Ctrl; }
    void SetMasterME2CtrlMode(bool on) { m_bMasterME2Ctrl = on; }
    bool GetDSKCutMode() const { return m_bDSKCut; }
    void SetDSKCutMode(bool on) { m_bDSKCut = on; }
    bool GetDSKFillMode() const { return m_bDSKFill; }
    void SetDSKFillMode(bool on) { m_bDSKFill = on; }
    bool GetAUXMultiSelectMode() const { return m_bAUXMultiSelect; }
    void SetAUXMultiSelectMode(bool on) { m_bAUXMultiSelect = on; }
    bool GetStillsAutoAdvanceMode() const { return m_bStillsAutoAdvance; }
    void SetStillsAutoAdvanceMode(bool on) { m_bStillsAutoAdvance = on; }

    bool GetME1LockedOut() const { return m_bME1LockedOut; }
    void SetME1LockedOut(bool on) { m_bME1LockedOut = on; }
    bool GetME2LockedOut() const { return m_bME2LockedOut; }
    void SetME2LockedOut(bool on) { m_bME2LockedOut = on; }
    bool GetPGMLockedOut() const { return m_bPGMLockedOut; }
    void SetPGMLockedOut(bool on) { m_bPGMLockedOut = on; }
    bool GetShiftButtonsLatching() const { return m_bShiftButtonsLatching; }
    void SetShiftButtonsLatching(bool on) { m_bShiftButtonsLatching = on; }
    bool GetMemoryAutoLock() const { return m_bMemoryAutoLock; }
    void SetMemoryAutoLock(bool on) { m_bMemoryAutoLock = on; }
    bool GetMemoryStoreAllOn() const { return m_bMemoryStoreAllOn; }
    void SetMemoryStoreAllOn(bool on) { m_bMemoryStoreAllOn = on; }

    // The source behind the aux-assign button; it carries no lock flag.
    int GetAssignButtonInfo(CtrlBusElement* element) const;
    void SetAssignButtonInfo(const CtrlBusElement& element);

    // The table covers lamp values 0 to 5. A scheme or value outside the table gives 0, 0, 0 and -9994; -9984 for a
    // missing output.
    int GetSysLEDColorValue(eButtonColorScheme scheme, eLEDValue value, unsigned char* red, unsigned char* green,
                            unsigned char* blue) const;
    // A scheme or value outside the table changes nothing and gives -9994.
    int SetSysLEDColorValue(eButtonColorScheme scheme, eLEDValue value, unsigned char red, unsigned char green,
                            unsigned char blue);

    // The index counts from 0 and the table has kColorLearnCount entries, so 0 to 5 are its
    // positions. The three parts are read one call at a time, while SetColorLearn takes them
    // together.
    unsigned short GetColorLearnY(int index) const;
    unsigned short GetColorLearnCb(int index) const;
    unsigned short GetColorLearnCr(int index) const;
    int SetColorLearn(int index, unsigned short y, unsigned short cb, unsigned short cr);

    void SendInitDataToGUI() const;

    // A reference to the member, not a copy: it must not outlive the object, and it shows a later
    // change of the path.
    const std::string& GetFilePath() const { return m_sFilePath; }

    static constexpr int kColorLearnCount = 6;
    // One row for each scheme, 0 to 6. It sizes m_aLEDColors, so a new scheme needs a higher count
    // here and colours for its row.
    static constexpr int kButtonSchemeCount = 7;
    static constexpr int kLEDTableValueCount = 6;

private:
    struct NicSettings {
        tag_eDHCPMode dhcp = DHCP_OFF;
        unsigned address = 0;
        unsigned netmask = 0;
        unsigned gateway = 0;
    };

    // Has no default values of its own; the empty braces at m_aLEDColors zero the table before the
    // constructor body runs.
    struct Rgb {
        unsigned char red, green, blue;
    };

    struct LearnedColor {
        unsigned short y, cb, cr;
    };

    // Maps NIC_1 to entry 1 and every other value to entry 0, so a number cast to eNICNum cannot
    // index outside the two entries.
    const NicSettings& Nic(eNICNum nic) const { return m_aNic[nic == NIC_1 ? 1 : 0]; }

    GenericMUTEX m_lock{"SystemVars mutex"};
    std::array<NicSettings, 2> m_aNic{};
    unsigned m_uiFrameIP = 0;
    unsigned m_uiFramePort = 0;
    unsigned m_uiFrameAsyncPort = 0;
    // Indexed by eDiagTestHW.
    std::array<unsigned, 4> m_auiTbarJoyEnabled{};
    // The scheme comes first and the lamp value second: 7 rows of 6 colours, 42 in all.
    std::array<std::array<Rgb, kLEDTableValueCount>, kButtonSchemeCount> m_aLEDColors{};
    bool m_bFineAdjust = false;
    // Read by the panel's thread on every press while the GUI and the remote panels change them.
    std::atomic<bool> m_bME2CtrlPanel{false};
    std::atomic<bool> m_bMasterME2Ctrl{true};
    bool m_bDSKCut = false;
    bool m_bDSKFill = false;
    bool m_bAUXMultiSelect = false;
    bool m_bStillsAutoAdvance = true;
    int m_iPanelSleep = 0;
    int m_iPanelTimeout = 0;
    int m_iBtnLEDBrightness = 0;
    int m_iPanelBtnBrightness = 0;
    int m_iTouchScreenBrightness = 0;
    int m_iTextDisplayBrightness = 0;
    int m_iTextDisplayContrast = 0;
    unsigned char m_ucCustomME1Enable = 0;
    unsigned char m_ucCustomME2Enable = 0;
    std::atomic<bool> m_bME1LockedOut{false};
    std::atomic<bool> m_bME2LockedOut{false};
    std::atomic<bool> m_bPGMLockedOut{false};
    bool m_bShiftButtonsLatching = true;
    bool m_bMemoryAutoLock = false;
    bool m_bMemoryStoreAllOn = true;
    // The source behind the aux-assign button, kept as one bus-button section; it carries no lock flag.
    CtrlBusElement m_assignButton;
    std::array<LearnedColor, kColorLearnCount> m_aColorLearn{};
    std::string m_sFilePath;
};

// The one instance, created (and loaded) on first call.
SystemVars* GetSystemVars();

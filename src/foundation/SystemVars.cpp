/*
 * Holds the controller's system-wide settings in memory and keeps them in one XML file. InitData
 * sets the defaults, then Load lays the file's values over them, so a setting the file lacks keeps
 * its default. SaveData and LoadData walk the same tree of sections and labels and have to change
 * together. The setters change memory only, and a change reaches the file with the next Save.
 * Load, Save and DeleteNV hold m_lock while they work on the file. GetSystemVars hands out the one
 * shared instance.
 */
#include "foundation/SystemVars.h"

#include "foundation/GuiControl.h"
#include "foundation/PropertyNames.h"
#include "foundation/Utility.h"
#include "foundation/XMLDataPugi.h"

#include <QString>

#include <memory>

namespace {

// Packs the first octet into the highest byte: 192, 168, 0, 5 becomes 0xC0A80005. The stored
// addresses, netmasks and gateways all use this layout.
constexpr unsigned IPAddress(unsigned a, unsigned b, unsigned c, unsigned d) {
    return (a << 24) | (b << 16) | (c << 8) | d;
}

// Rows by colour scheme, columns by lamp value.
constexpr unsigned char kDefaultLEDColors[7][6][3] = {
    {{0, 0, 0}, {8, 5, 0}, {133, 195, 143}, {176, 51, 0}, {195, 0, 0}, {100, 0, 0}},
    {{0, 0, 0}, {8, 5, 0}, {0, 195, 0}, {176, 51, 0}, {195, 0, 0}, {100, 0, 0}},
    {{0, 0, 0}, {8, 5, 0}, {176, 51, 0}, {176, 51, 0}, {195, 0, 0}, {100, 0, 0}},
    {{0, 0, 0}, {0, 3, 0}, {0, 195, 0}, {176, 51, 0}, {195, 0, 0}, {100, 0, 0}},
    {{0, 0, 0}, {3, 0, 2}, {132, 0, 88}, {176, 51, 0}, {195, 0, 0}, {100, 0, 0}},
    {{0, 0, 0}, {5, 13, 3}, {63, 195, 143}, {176, 51, 0}, {195, 0, 0}, {100, 0, 0}},
    {{0, 0, 0}, {1, 4, 1}, {5, 195, 30}, {176, 51, 0}, {195, 0, 0}, {100, 0, 0}},
};

// Starting values of every learned colour, set by InitData and kept for a colour the file does not
// hold in full.
constexpr unsigned short kLearnY = 4096;
constexpr unsigned short kLearnCbCr = 32768;

// Addresses are stored as dotted text, not as numbers, so GetIPText has to parse them on the way
// back.
int AddIPText(DataStorage& store, eDataLabel label, unsigned address) {
    char text[16];
    ConvertToIPAddrStr(address, text);
    return store.AddString(label, text, true);
}

// Reads a dotted address; a text that is not a valid address leaves *address alone.
int GetIPText(const DataStorage& store, eDataLabel label, unsigned* address) {
    tag_eSysErrors status = SYS_OK;
    // A null text means there is nothing to parse; the store's status goes back to the caller and
    // the address keeps its value.
    const char* text = store.GetString(label, &status);
    if (!text)
        return status;
    // Parsing goes into a local first, so a malformed text cannot leave a half-converted address
    // in the setting.
    unsigned parsed = 0;
    const int converted = ConvertToIPAddrUINT32(text, &parsed);
    if (converted == SYS_OK)
        *address = parsed;
    return converted;
}

// Reads a number and hands it on only when present.
template <class T, class Getter, class Use>
int ReadThen(const DataStorage& store, Getter getter, eDataLabel label, Use&& use) {
    // The getter fills a local, and use runs only on SYS_OK. A missing or unreadable label
    // therefore leaves the caller's default untouched, and the status still tells what happened.
    T value{};
    const int status = (store.*getter)(label, &value, false, T{}, T{}, T{});
    if (status == SYS_OK)
        use(value);
    return status;
}

// Any number other than 0 counts as true, so 1 and 5 both set the flag. The flag is stored as a
// 32-bit number; ReadByteFlag is the counterpart for flags stored as a byte.
int ReadFlag(const DataStorage& store, eDataLabel label, bool* flag) {
    return ReadThen<int>(store, &DataStorage::GetINT32, label, [flag](int v) { *flag = v != 0; });
}

// For the flags SaveData writes with AddINT8. They are only ever written as 0 or 1, which read the
// same signed or unsigned.
int ReadByteFlag(const DataStorage& store, eDataLabel label, bool* flag) {
    return ReadThen<unsigned char>(store, &DataStorage::GetUINT8, label, [flag](unsigned char v) { *flag = v != 0; });
}

// The flags other threads read as they change.
int ReadFlag(const DataStorage& store, eDataLabel label, std::atomic<bool>* flag) {
    return ReadThen<int>(store, &DataStorage::GetINT32, label, [flag](int v) { *flag = v != 0; });
}

int ReadByteFlag(const DataStorage& store, eDataLabel label, std::atomic<bool>* flag) {
    return ReadThen<unsigned char>(store, &DataStorage::GetUINT8, label, [flag](unsigned char v) { *flag = v != 0; });
}

} // namespace

// The order matters: InitData(true) clears the file path, so the name is fetched after it, and
// Load comes last because it needs the path and must overlay the defaults. The load result goes to
// status when the caller passes one.
SystemVars::SystemVars(tag_eSysErrors* status) {
    InitData(true);
    GetNonVolatileMgr()->GetNvFileName(NV_SYSTEM_VARS, &m_sFilePath);
    const int loaded = Load();
    if (status)
        *status = static_cast<tag_eSysErrors>(loaded);
}

// Taking the lock makes destruction wait for a Load or Save still running on another thread.
SystemVars::~SystemVars() {
    GenericMutexLocker guard(m_lock);
}

// With all false, the network settings, the frame's address and ports and the file path survive,
// and everything else returns to its default. ResetAndSaveIP depends on this, since its Save still
// needs the path.
void SystemVars::InitData(bool all) {
    if (all) {
        m_aNic[0] = {DHCP_OFF, IPAddress(192, 168, 0, 5), IPAddress(255, 255, 255, 0), 0};
        m_aNic[1] = {DHCP_ON, IPAddress(192, 168, 0, 6), IPAddress(255, 255, 255, 0), 0};
        m_uiFrameIP = IPAddress(192, 168, 0, 4);
        m_uiFramePort = 9876;
        m_uiFrameAsyncPort = 9877;
        m_sFilePath.clear();
    }
    // One entry for the joystick and one for each of the three T-bars, indexed by eDiagTestHW; all
    // start enabled.
    m_auiTbarJoyEnabled = {1, 1, 1, 1};
    for (int scheme = 0; scheme < kButtonSchemeCount; ++scheme)
        for (int value = 0; value < kLEDTableValueCount; ++value) {
            // Neither SaveData nor LoadData touches the lamp colours, so this table is where they
            // start on every run. Scheme 1 with value 2, for example, gives 0, 195, 0.
            const unsigned char* rgb = kDefaultLEDColors[scheme][value];
            m_aLEDColors[scheme][value] = {rgb[0], rgb[1], rgb[2]};
        }
    m_bFineAdjust = false;
    m_bME2CtrlPanel = false;
    // This flag is not written to the file, so it is true again after each start, unlike
    // m_bME2CtrlPanel, which is stored.
    m_bMasterME2Ctrl = true;
    m_bDSKCut = false;
    m_bDSKFill = false;
    m_bAUXMultiSelect = false;
    m_bStillsAutoAdvance = true;
    m_iPanelSleep = 10;
    m_iPanelTimeout = 10;
    m_iBtnLEDBrightness = 4;
    m_iPanelBtnBrightness = 10;
    m_iTouchScreenBrightness = 10;
    m_iTextDisplayBrightness = 10;
    m_iTextDisplayContrast = 10;
    m_ucCustomME1Enable = 0;
    m_ucCustomME2Enable = 0;
    m_bME1LockedOut = false;
    m_bME2LockedOut = false;
    m_bPGMLockedOut = false;
    m_bShiftButtonsLatching = true;
    m_bMemoryAutoLock = false;
    m_bMemoryStoreAllOn = true;
    // Bus input type 1 (assigned), a crosspoint input: input 17 of the M/E card. The other values are zero, as files
    // have always held them.
    m_assignButton.InitToXPTInput("", static_cast<XPTInput>(17), MODULE_ME);
    m_assignButton.SetMatteSrc(static_cast<MatteColorSrc>(0));
    m_assignButton.SetMatteY(0);
    m_assignButton.SetMatteCb(0);
    m_assignButton.SetMatteCr(0);
    m_aColorLearn.fill({kLearnY, kLearnCbCr, kLearnCbCr});
}

// The returned status is that of LoadNvFile. The callback drops LoadData's own result, so a label
// missing from an older or shorter file does not by itself make the load fail.
int SystemVars::Load() {
    GenericMutexLocker guard(m_lock);
    return LoadNvFile<XMLDataPugi>(NV_SYSTEM_VARS, m_sFilePath, "SystemVars",
                                   [this](XMLDataPugi& store) { LoadData(&store, true); });
}

// The reset to defaults is passed along so that settings absent from the newly read file do not
// keep their earlier values. Load follows as a separate step because it takes m_lock itself.
int SystemVars::ReadAfresh() {
    AdoptNvFileAfresh(m_lock, NV_SYSTEM_VARS, m_sFilePath, [this] { InitData(true); });
    return Load();
}

// The whole document is built afresh in memory from the current settings, and the file is written
// only if SaveData succeeded. A failed fill leaves the existing file as it was.
int SystemVars::Save() {
    GenericMutexLocker guard(m_lock);
    tag_eSysErrors created = SYS_OK;
    XMLDataPugi store(static_cast<const char*>(nullptr), &created);
    const int filled = SaveData(&store);
    if (filled != SYS_OK)
        return filled;
    return SaveNvFile(store, m_sFilePath);
}

// Only the file goes; the settings in memory stay, and a later Save creates the file again.
int SystemVars::DeleteNV() {
    GenericMutexLocker guard(m_lock);
    return RemoveNvFile(m_sFilePath);
}

// Returns everything but the network settings and frame address to defaults, then writes the
// result, so the controller stays reachable at its configured addresses.
int SystemVars::ResetAndSaveIP() {
    InitData(false);
    return Save();
}

int SystemVars::VerifyData(DataStorage* store) {
    return store ? SYS_OK : SYS_FAILURE;
}

// Each section is closed with the label and instance it was opened with, so that the next value
// lands in the parent. A value added after a forgotten UnSelectSection would end up where LoadData
// does not look for it.
int SystemVars::SaveData(DataStorage* store) {
    if (!store)
        return SYS_FAILURE;
    DataStorage& s = *store;
    s.CreateAndSelectSection(DL_SysVars, 0, true);
    for (unsigned n = 0; n < 2; ++n) {
        const NicSettings& nic = m_aNic[n];
        // Both ports use the same section label and differ only by instance, 0 and 1, which is
        // also the index into m_aNic.
        s.CreateAndSelectSection(DL_NIC, n, true);
        s.AddUINT8(DL_DHCP, static_cast<unsigned char>(nic.dhcp), true);
        AddIPText(s, DL_IP_450, nic.address);
        AddIPText(s, DL_Netmask, nic.netmask);
        AddIPText(s, DL_Gateway_452, nic.gateway);
        s.UnSelectSection(DL_NIC, n);
    }
    AddIPText(s, DL_FrameIP, m_uiFrameIP);
    s.AddUINT32(DL_FramePort, m_uiFramePort, true);
    s.AddUINT32(DL_FrameASyncPort, m_uiFrameAsyncPort, true);

    const struct {
        eDataLabel section;
        unsigned instance;
        eDiagTestHW hw;
    } tbars[] = {{DL_ME_TBAR, 0, DIAG_ME1_TBAR}, {DL_ME_TBAR, 1, DIAG_ME2_TBAR}, {DL_HME_TBAR, 0, DIAG_HME_TBAR}};
    // The M/E T-bars share a section label and are told apart by instance: DL_ME_TBAR instance 1
    // is DIAG_ME2_TBAR. LoadData holds the same table, and the two must agree.
    for (const auto& tbar : tbars) {
        s.CreateAndSelectSection(tbar.section, tbar.instance, true);
        s.AddUINT32(DL_TBarJoyEnable, m_auiTbarJoyEnabled[tbar.hw], true);
        s.UnSelectSection(tbar.section, tbar.instance);
    }
    // The joystick uses the same label as the T-bars but sits directly under DL_SysVars, so no
    // T-bar section may be open here.
    s.AddUINT32(DL_TBarJoyEnable, m_auiTbarJoyEnabled[DIAG_JOYSTICK], true);

    s.AddINT32(DL_Fine, m_bFineAdjust, true);
    s.AddINT32(DL_DSKCut, m_bDSKCut, true);
    s.AddINT32(DL_DSKFill, m_bDSKFill, true);
    s.AddINT32(DL_AUXMultiSelectMode, m_bAUXMultiSelect, true);
    s.AddINT32(DL_StillsAutoAdvanceMode, m_bStillsAutoAdvance, true);
    s.AddINT32(DL_ME2Panel, m_bME2CtrlPanel.load(), true);

    // This status becomes the return value, and Save writes no file unless it is SYS_OK.
    const int result = s.CreateAndSelectSection(DL_UserPreference, 0, true);
    s.AddINT32(DL_PanelSleep, m_iPanelSleep, true);
    s.AddINT32(DL_PanelTimeOut, m_iPanelTimeout, true);
    s.AddINT32(DL_BtnLEDBrtness, m_iBtnLEDBrightness, true);
    s.AddINT32(DL_PanelBtnBrtness, m_iPanelBtnBrightness, true);
    s.AddINT32(DL_TouchScreenBrtness, m_iTouchScreenBrightness, true);
    s.AddINT32(DL_TextDisplayBrtness, m_iTextDisplayBrightness, true);
    s.AddINT32(DL_TextDisplayContrast, m_iTextDisplayContrast, true);
    s.AddINT8(DL_CustomME1Mode, static_cast<signed char>(m_ucCustomME1Enable), true);
    s.AddINT8(DL_CustomME2Mode, static_cast<signed char>(m_ucCustomME2Enable), true);
    s.AddINT8(DL_ME1LockedOut, m_bME1LockedOut.load(), true);
    s.AddINT8(DL_ME2LockedOut, m_bME2LockedOut.load(), true);
    s.AddINT8(DL_PGMLockedOut, m_bPGMLockedOut.load(), true);
    s.AddINT8(DL_ShiftButtonsLatching, m_bShiftButtonsLatching, true);
    s.AddINT8(DL_MemoryAutoLock, m_bMemoryAutoLock, true);
    s.AddINT8(DL_MemoryStoreAllOn, m_bMemoryStoreAllOn, true);
    s.UnSelectSection(DL_UserPreference, 0);

    s.CreateAndSelectSection(DL_AUXAssign, 0, true);
    SaveBusButtonSection(s, DL_BusButton, 0, m_assignButton);
    s.UnSelectSection(DL_AUXAssign, 0);

    for (unsigned n = 0; n < kColorLearnCount; ++n) {
        s.CreateAndSelectSection(DL_ColorL, n, true);
        s.AddUINT16(DL_Y, m_aColorLearn[n].y, true);
        s.AddUINT16(DL_Cb, m_aColorLearn[n].cb, true);
        s.AddUINT16(DL_Cr, m_aColorLearn[n].cr, true);
        s.UnSelectSection(DL_ColorL, n);
    }
    s.UnSelectSection(DL_SysVars, 0);
    return result;
}

// Values absent from the store are skipped and reading goes on. If the outer section cannot be
// entered, the call ends at once and changes nothing. The second parameter is not used.
int SystemVars::LoadData(DataStorage* store, bool) {
    if (!store)
        return SYS_FAILURE;
    DataStorage& s = *store;
    const int entered = s.SelectSection(DL_SysVars, 0);
    if (entered != SYS_OK)
        return entered;
    // Each later read overwrites this, so the return value tells of the last one only, not of the
    // load as a whole.
    int last = SYS_OK;

    for (unsigned n = 0; n < 2; ++n) {
        // A port without a section keeps its present settings, and the other port is still read.
        if (s.SelectSection(DL_NIC, n) != SYS_OK)
            continue;
        const auto nic = static_cast<eNICNum>(n);
        // Going through the setter filters the stored byte: a mode other than DHCP_OFF or DHCP_ON
        // is refused with SYS_RANGE, and the port keeps the mode it had.
        last = ReadThen<unsigned char>(s, &DataStorage::GetUINT8, DL_DHCP, [this, nic](unsigned char mode) {
            SetNICDHCPMode(nic, static_cast<tag_eDHCPMode>(mode));
        });
        last = GetIPText(s, DL_IP_450, &m_aNic[n].address);
        last = GetIPText(s, DL_Netmask, &m_aNic[n].netmask);
        last = GetIPText(s, DL_Gateway_452, &m_aNic[n].gateway);
        s.UnSelectSection(DL_NIC, n);
    }
    last = GetIPText(s, DL_FrameIP, &m_uiFrameIP);
    last = s.GetUINT32(DL_FramePort, &m_uiFramePort, false, 0, 0, 0);
    last = s.GetUINT32(DL_FrameASyncPort, &m_uiFrameAsyncPort, false, 0, 0, 0);

    const struct {
        eDataLabel section;
        unsigned instance;
        eDiagTestHW hw;
    } tbars[] = {{DL_ME_TBAR, 0, DIAG_ME1_TBAR}, {DL_ME_TBAR, 1, DIAG_ME2_TBAR}, {DL_HME_TBAR, 0, DIAG_HME_TBAR}};
    for (const auto& tbar : tbars) {
        if (s.SelectSection(tbar.section, tbar.instance) != SYS_OK)
            continue;
        last = s.GetUINT32(DL_TBarJoyEnable, &m_auiTbarJoyEnabled[tbar.hw], false, 0, 0, 0);
        s.UnSelectSection(tbar.section, tbar.instance);
    }
    last = s.GetUINT32(DL_TBarJoyEnable, &m_auiTbarJoyEnabled[DIAG_JOYSTICK], false, 0, 0, 0);

    last = ReadFlag(s, DL_Fine, &m_bFineAdjust);
    last = ReadFlag(s, DL_DSKCut, &m_bDSKCut);
    last = ReadFlag(s, DL_DSKFill, &m_bDSKFill);
    last = ReadFlag(s, DL_AUXMultiSelectMode, &m_bAUXMultiSelect);
    last = ReadFlag(s, DL_StillsAutoAdvanceMode, &m_bStillsAutoAdvance);
    last = ReadFlag(s, DL_ME2Panel, &m_bME2CtrlPanel);

    if (s.SelectSection(DL_UserPreference, 0) == SYS_OK) {
        const struct {
            eDataLabel label;
            void (SystemVars::*setter)(int);
        } numbers[] = {
            {DL_PanelSleep, &SystemVars::SetPanelSleep},
            {DL_PanelTimeOut, &SystemVars::SetPanelTimeout},
            {DL_BtnLEDBrtness, &SystemVars::SetBtnLEDBrightness},
            {DL_PanelBtnBrtness, &SystemVars::SetPanelBtnBrightness},
            {DL_TouchScreenBrtness, &SystemVars::SetTouchScreenBrightness},
            {DL_TextDisplayBrtness, &SystemVars::SetTextDisplayBrightness},
            {DL_TextDisplayContrast, &SystemVars::SetTextDisplayContrast},
        };
        // The numbers pass through their setters instead of going straight into the fields, so a
        // loaded value is treated like one set while running. A label that cannot be read calls no
        // setter.
        for (const auto& number : numbers)
            last = ReadThen<int>(s, &DataStorage::GetINT32, number.label,
                                 [this, &number](int v) { (this->*number.setter)(v); });
        last = s.GetUINT8(DL_CustomME1Mode, &m_ucCustomME1Enable, false, 0, 0, 0);
        last = s.GetUINT8(DL_CustomME2Mode, &m_ucCustomME2Enable, false, 0, 0, 0);
        last = ReadByteFlag(s, DL_ME1LockedOut, &m_bME1LockedOut);
        last = ReadByteFlag(s, DL_ME2LockedOut, &m_bME2LockedOut);
        last = ReadByteFlag(s, DL_PGMLockedOut, &m_bPGMLockedOut);
        last = ReadByteFlag(s, DL_ShiftButtonsLatching, &m_bShiftButtonsLatching);
        last = ReadByteFlag(s, DL_MemoryAutoLock, &m_bMemoryAutoLock);
        last = ReadByteFlag(s, DL_MemoryStoreAllOn, &m_bMemoryStoreAllOn);
        s.UnSelectSection(DL_UserPreference, 0);
    }

    if (s.SelectSection(DL_AUXAssign, 0) == SYS_OK) {
        last = LoadBusButtonSection(s, DL_BusButton, 0, m_assignButton);
        s.UnSelectSection(DL_AUXAssign, 0);
    }

    for (unsigned n = 0; n < kColorLearnCount; ++n) {
        if (s.SelectSection(DL_ColorL, n) != SYS_OK)
            continue;
        // The three components are gathered here and adopted together. With Y and Cb present but
        // Cr missing, the slot keeps its whole former colour, 4096, 32768, 32768 on a first load,
        // rather than a mixture of old and new.
        LearnedColor color{};
        const int y = s.GetUINT16(DL_Y, &color.y, false, 0, 0, 0);
        const int cb = s.GetUINT16(DL_Cb, &color.cb, false, 0, 0, 0);
        const int cr = s.GetUINT16(DL_Cr, &color.cr, false, 0, 0, 0);
        if (y == SYS_OK && cb == SYS_OK && cr == SYS_OK)
            m_aColorLearn[n] = color;
        last = cr;
        s.UnSelectSection(DL_ColorL, n);
    }
    s.UnSelectSection(DL_SysVars, 0);
    return last;
}

int SystemVars::GetAssignButtonInfo(CtrlBusElement* element) const {
    if (!element)
        return SYS_NULL_ARGUMENT;
    *element = m_assignButton;
    // A button read from the file does not pass through SetAssignButtonInfo, so the lock is
    // cleared on the copy as well, and callers always receive an unlocked button.
    element->SetLocked(false);
    return SYS_OK;
}

void SystemVars::SetAssignButtonInfo(const CtrlBusElement& element) {
    m_assignButton = element;
    m_assignButton.SetLocked(false);
}

// Both arguments are checked before anything is written, since nic is used directly as an array
// index. A refused call leaves the port unchanged.
int SystemVars::SetNICDHCPMode(eNICNum nic, tag_eDHCPMode mode) {
    if ((nic != NIC_0 && nic != NIC_1) || (mode != DHCP_OFF && mode != DHCP_ON))
        return SYS_RANGE;
    m_aNic[nic].dhcp = mode;
    return SYS_OK;
}

// Any 32-bit value is accepted, with the first octet in the highest byte. Only the port number is
// checked.
int SystemVars::SetNICStaticIPAddr(eNICNum nic, unsigned address) {
    if (nic != NIC_0 && nic != NIC_1)
        return SYS_RANGE;
    m_aNic[nic].address = address;
    return SYS_OK;
}

int SystemVars::SetNICNetmask(eNICNum nic, unsigned netmask) {
    if (nic != NIC_0 && nic != NIC_1)
        return SYS_RANGE;
    m_aNic[nic].netmask = netmask;
    return SYS_OK;
}

int SystemVars::SetNICGateway(eNICNum nic, unsigned gateway) {
    if (nic != NIC_0 && nic != NIC_1)
        return SYS_RANGE;
    m_aNic[nic].gateway = gateway;
    return SYS_OK;
}

// The address, netmask and DHCP values repeat those in InitData and have to be kept in step with
// them. For a port other than the two, each setter refuses with SYS_RANGE, so nothing changes and
// that status is returned.
int SystemVars::ResetNICSetting(eNICNum nic) {
    const bool first = nic == NIC_0;
    int result = SetNICDHCPMode(nic, first ? DHCP_OFF : DHCP_ON);
    const int address = SetNICStaticIPAddr(nic, first ? IPAddress(192, 168, 0, 5) : IPAddress(192, 168, 0, 6));
    const int netmask = SetNICNetmask(nic, IPAddress(255, 255, 255, 0));
    if (address != SYS_OK)
        result = address;
    if (netmask != SYS_OK)
        result = netmask;
    return result;
}

// Reduces the stored number to 0 or 1, so a stored 5 reads as 1. Hardware outside the
// joystick-to-HME range reads as 0, the same as disabled.
unsigned SystemVars::GetTbarsAndJoystickEnabled(eDiagTestHW hw) const {
    if (hw < DIAG_JOYSTICK || hw > DIAG_HME_TBAR)
        return 0;
    return m_auiTbarJoyEnabled[hw] != 0 ? 1 : 0;
}

// The number is kept as given and is also saved that way; only the getter reduces it to 0 or 1.
int SystemVars::SetTbarsAndJoystickEnabled(eDiagTestHW hw, unsigned enabled) {
    if (hw < DIAG_JOYSTICK || hw > DIAG_HME_TBAR)
        return SYS_RANGE;
    m_auiTbarJoyEnabled[hw] = enabled;
    return SYS_OK;
}

int SystemVars::GetSysLEDColorValue(eButtonColorScheme scheme, eLEDValue value, unsigned char* red,
                                    unsigned char* green, unsigned char* blue) const {
    if (!red || !green || !blue)
        return SYS_NULL_ARGUMENT;
    // An unknown scheme or lamp value gives black along with the error, so a caller that ignores
    // the status still gets defined colours.
    if (scheme < 0 || scheme >= kButtonSchemeCount || value < 0 || value >= kLEDTableValueCount) {
        *red = *green = *blue = 0;
        return SYS_RANGE;
    }
    const Rgb& rgb = m_aLEDColors[scheme][value];
    *red = rgb.red;
    *green = rgb.green;
    *blue = rgb.blue;
    return SYS_OK;
}

// The new colour lasts until the next InitData, because lamp colours are not part of the file.
int SystemVars::SetSysLEDColorValue(eButtonColorScheme scheme, eLEDValue value, unsigned char red, unsigned char green,
                                    unsigned char blue) {
    if (scheme < 0 || scheme >= kButtonSchemeCount || value < 0 || value >= kLEDTableValueCount)
        return SYS_RANGE;
    m_aLEDColors[scheme][value] = {red, green, blue};
    return SYS_OK;
}

// An index out of range gives 0, which a stored component may also be, so callers cannot detect a
// bad index from the result. The Cb and Cr getters behave the same way.
unsigned short SystemVars::GetColorLearnY(int index) const {
    return index >= 0 && index < kColorLearnCount ? m_aColorLearn[index].y : 0;
}

unsigned short SystemVars::GetColorLearnCb(int index) const {
    return index >= 0 && index < kColorLearnCount ? m_aColorLearn[index].cb : 0;
}

unsigned short SystemVars::GetColorLearnCr(int index) const {
    return index >= 0 && index < kColorLearnCount ? m_aColorLearn[index].cr : 0;
}

// The index counts from 0, while the GUI is told the same colour counting from 1.
int SystemVars::SetColorLearn(int index, unsigned short y, unsigned short cb, unsigned short cr) {
    if (index < 0 || index >= kColorLearnCount)
        return SYS_RANGE;
    m_aColorLearn[index] = {y, cb, cr};
    return SYS_OK;
}

// Without a registered GUI nothing is sent or remembered, so this has to be called once the GUI is
// there.
void SystemVars::SendInitDataToGUI() const {
    IGuiControlInterface* gui = GetGUIControl();
    if (!gui)
        return;
    for (int n = 0; n < kColorLearnCount; ++n) {
        const LearnedColor& c = m_aColorLearn[n];
        // The first colour at its defaults goes out as instance "1" with the text "4096 32768
        // 32768", in the order Y, Cb, Cr.
        gui->FrameValueChanged(QString::number(n + 1), QString(prop::ColorLearn),
                               QStringLiteral("%1 %2 %3").arg(c.y).arg(c.cb).arg(c.cr));
    }
}

SystemVars* GetSystemVars() {
    // Built on the first call, which also loads the file; C++ guarantees that simultaneous first
    // calls build it once. The static keeps ownership, so callers must not delete the pointer.
    // Passing null means the load status is not reported here.
    static const std::unique_ptr<SystemVars> instance = std::make_unique<SystemVars>(nullptr);
    return instance.get();
}

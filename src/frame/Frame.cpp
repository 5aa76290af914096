/*
 * Builds the live cards over the settings and status records, publishes the first instance to the
 * rest of the program and groups incoming changes into chunks. Setters that mirror a value store
 * it first and go on only when the store answers SYS_OK; some then notify at once, while slot, M/E
 * order and M/E lock changes just raise a flag. FinishChunk turns those flags into events and ends
 * the card families, so a flagged change stays unheard until a chunk ends. Bus announcements take
 * another path, as small documents applied by the controller section handler. The free functions
 * at the end reach the published instance through one atomic pointer.
 */
#include "frame/Frame.h"

#include "foundation/Debug.h"
#include "foundation/FrameRootIF.h"
#include "frame/CtrlHandler.h"
#include "frame/SlotPlan.h"

#include <chrono>
#include <cstdio>

namespace {
// Claimed by compare-exchange in the constructor and given up the same way in the destructor, so a
// second Frame neither replaces the published one nor withdraws it.
std::atomic<Frame*> g_pFrame{nullptr};
} // namespace

// The initialisers pass out references and pointers into m_Settings and m_Status, so both must
// stay declared ahead of the members that use them: members are built in declaration order,
// whatever order is written here.
Frame::Frame()
    : m_NativeFormat(m_Settings.GetVideoFormatSettings()),
      m_SystemCard(m_Settings.GetSystemCardSettings(), m_Status.GetSystemCardStatus()),
      m_MECard(m_Settings.GetMECardSettings(), m_Status.GetMECardStatus()),
      m_Buckets(m_Settings.GetBucketsSettings(), m_Status.GetBucketsStatus()),
      m_KeyCursorFrame(m_Settings.GetDVECardSettings(0), kFrameDVECards, &m_NativeFormat) {
    // The handler is given the address of m_CtrlTally, which is declared before it and so outlives
    // it. That adapter looks up the tally service at each call, so services set after construction
    // are still found.
    m_pCtrlHandler = std::make_unique<CtrlHandler>(&m_CtrlTally);
    m_pStillStore =
        std::make_unique<StillStoreMgr>(m_Settings.GetStillStoreMgrSettings(), m_Status.GetStillStoreMgrStatus(), this);
    InitPostCheckVars();
    m_VideoFormat.Init(&m_Settings.GetVideoFormatSettings(), FORMAT_IMPL_FRAME_OUTPUT, MODULE_SYSTEM, 0, 0,
                       CONNECTOR_BNC, true);

    for (unsigned char i = 0; i < kFrameUICards; ++i)
        m_pUICs[i] = std::make_unique<UICard>(i, m_Settings.GetUICardSettings(i), m_Status.GetUICardStatus(i));
    for (unsigned char i = 0; i < kFrameUOCards; ++i)
        m_pUOCs[i] = std::make_unique<UOCard>(i, m_Settings.GetUOCardSettings(i), m_Status.GetUOCardStatus(i));
    for (unsigned char i = 0; i < kFrameNICards; ++i)
        m_pNICs[i] = std::make_unique<NICard>(i, m_Settings.GetNICardSettings(i), m_Status.GetNICardStatus(i));
    for (unsigned char i = 0; i < kFrameDVECards; ++i)
        m_pDVECs[i] = std::make_unique<DVECard>(i, m_Settings.GetDVECardSettings(i), m_Status.GetDVECardStatus(i));
    for (unsigned char i = 0; i < kFrameNACards; ++i)
        m_pNACs[i] = std::make_unique<NACard>(i, GetSlotNumber(i, MODULE_NAC), *m_Settings.GetNACardSettings(i),
                                              *m_Status.GetNACardStatus(i));
    m_pMVCs = std::make_unique<MVCard>(m_Settings.GetMVCardSettings(), m_Status.GetMVCardStatus());
    for (unsigned char i = 0; i < kFrameWidescreens; ++i)
        m_pWidescreen[i] =
            std::make_unique<Widescreen>(*m_Settings.GetWidescreenSettings(i), *m_Status.GetWidescreenStatus(i), i);

    // Publishing comes last, when every card exists, because the interfaces handed out here lead
    // straight to the card pointers. The expected value needs a variable of its own: a failed
    // exchange overwrites it with the Frame already published.
    Frame* none = nullptr;
    if (g_pFrame.compare_exchange_strong(none, this)) {
        FrameRootInterfaces roots;
        roots.command = this;
        roots.set = this;
        roots.get = &m_Settings;
        roots.settingsXML = &m_Settings;
        roots.setStatus = this;
        roots.getStatus = &m_Status;
        roots.statusXML = &m_Status;
        SetFrameRootInterfaces(roots);
        // The console's chroma cursor range follows this frame's DVE windows and format.
        SetKeyCursorFrame(&m_KeyCursorFrame);
        // The shot box stores this frame's key frames and applies shots to them.
        GetShotBoxVars()->SetFrameIF(this);
    }
}

Frame::~Frame() {
    Frame* self = this;
    // Succeeds only for the published Frame. The interfaces are withdrawn before the cards go, so
    // that the console and the shot box are not left pointing at an object being taken apart.
    if (g_pFrame.compare_exchange_strong(self, nullptr)) {
        SetFrameRootInterfaces(FrameRootInterfaces{});
        SetKeyCursorFrame(nullptr);
        GetShotBoxVars()->SetFrameIF(nullptr);
    }
    // The live objects were built over records inside m_Settings and m_Status; those are members
    // and are destroyed only after this body has ended.
    for (auto& card : m_pUICs)
        card.reset();
    for (auto& card : m_pUOCs)
        card.reset();
    for (auto& card : m_pNICs)
        card.reset();
    for (auto& card : m_pDVECs)
        card.reset();
    for (auto& card : m_pNACs)
        card.reset();
    m_pMVCs.reset();
    for (auto& widescreen : m_pWidescreen)
        widescreen.reset();
    m_pStillStore.reset();
}

int Frame::SetCodeVersion(std::string version) {
    m_Settings.SetCodeVersion(std::move(version));
    return SYS_OK;
}

// Notifies at once instead of waiting for the end of the chunk. The result is SYS_OK whatever the
// store answered, so callers cannot tell from it whether anything was stored.
int Frame::SetDVELinks(unsigned int links) {
    if (m_Settings.SetDVELinks(links) == SYS_OK)
        UpdateObserversF(kEventDVELinks, "%d", static_cast<int>(links));
    return SYS_OK;
}

int Frame::SetBlackingMode(Mode mode) {
    if (m_Settings.SetBlackingMode(mode) == SYS_OK)
        UpdateObserversF(kEventBlackingMode, "%d", mode);
    return SYS_OK;
}

int Frame::SetMEOrderType(eMEOrderType order) {
    if (m_Settings.SetMEOrderType(order) == SYS_OK) {
        // Two marks are needed: the member says what to report, and the eChunkFrameTop check makes
        // FinishFlaggedFamilies look at it. Without the second, the report would wait for a later
        // chunk that has that check or the general one set. The event reads the setting at the
        // end, so two changes in one chunk give one event with the last value.
        m_bMEOrderChanged = true;
        SetPostCheck(true, eChunkFrameTop);
    }
    return SYS_OK;
}

int Frame::SetMELockMode(Mode mode) {
    if (m_Settings.SetMELockMode(mode) == SYS_OK) {
        m_bMELockChanged = true;
        SetPostCheck(true, eChunkFrameTop);
    }
    return SYS_OK;
}

int Frame::StartChunk() {
    const std::thread::id self = std::this_thread::get_id();
    // Nesting needs both an open chunk and the same thread; another thread's chunk goes to the
    // wait below instead.
    if (m_iChunkDepth > 0 && m_ChunkOwner == self) {
        ++m_iChunkDepth;
        return SYS_OK;
    }
    // Another thread's chunk is still open: give it a moment, then take over.
    for (int waited = 0; m_ucIdle.load() == 0;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // Each pass sleeps at least 1 ms, so with kChunkWaitMs at 12 the wait gives up after the
        // twelfth pass and the new chunk takes over, even though the other one has not ended.
        if (++waited == kChunkWaitMs) {
            DebugPrintf("StartChunk: Idle = %d", m_ucIdle.load());
            break;
        }
    }
    m_ChunkOwner = self;
    m_iChunkDepth = 1;
    m_ucIdle = 0;
    InitPostCheckVars();

    m_MECard.StartChunk();
    for (auto& card : m_pUICs)
        card->StartChunk();
    for (auto& card : m_pNICs)
        card->StartChunk();
    for (auto& card : m_pDVECs)
        card->StartChunk();
    m_pMVCs->StartChunk();
    for (auto& card : m_pUOCs)
        card->StartChunk();
    m_Buckets.StartChunk();
    return SYS_OK;
}

// Only the outermost call does the work. For two nested starts the depth is 2: the first finish
// lowers it to 1 and returns, the second finds 1 and reports.
int Frame::FinishChunk() {
    if (m_iChunkDepth > 1) {
        --m_iChunkDepth;
        return SYS_OK;
    }
    // Slot changes have flags of their own and are reported whichever family checks are set.
    ReportSlotChanges();
    if (GetPostCheck(eChunkGeneral))
        FinishAllFamilies();
    else
        FinishFlaggedFamilies();
    // Tally pins are refreshed after the families have ended but while the idle flag still reads
    // 0, so the command link is still queueing at this point.
    if (m_Services.tally != nullptr)
        m_Services.tally->UpdateAllTallyPins(false);
    m_iChunkDepth = 0;
    // Idle must be raised last. A thread waiting in StartChunk may go on as soon as it reads 1 and
    // set the depth to 1, which a later reset here would overwrite with 0.
    m_ucIdle = 1;
    return SYS_OK;
}

// A slot whose module type and state both changed gives one event, with the values the status
// holds now. StartChunk does not clear these flags, so a change made outside a chunk is reported
// by the next FinishChunk.
void Frame::ReportSlotChanges() {
    for (int slot = 1; slot <= kFrameSlots; ++slot) {
        if (!m_abSlotStateChanged[slot] && !m_abSlotModuleChanged[slot])
            continue;
        const auto number = static_cast<SlotNumber>(slot);
        const ModuleType module = m_Status.GetSlotModuleType(number);
        const SlotState state = m_Status.GetSlotState(number);
        // The bus translator learns the new card before the observers are told.
        if (m_Services.busTranslator != nullptr)
            m_Services.busTranslator->SetSlotCardType(number, module, state);
        UpdateObserversF(kEventSlot, "%d %d %d", slot, state, module);
        m_abSlotStateChanged[slot] = false;
        m_abSlotModuleChanged[slot] = false;
    }
}

void Frame::ReportMEOrderAndLock() {
    if (m_bMEOrderChanged) {
        UpdateObserversF(kEventMEOrder, "%d", m_Settings.GetMEOrderType());
        m_bMEOrderChanged = false;
    }
    if (m_bMELockChanged) {
        UpdateObserversF(kEventMELock, "%d", m_Settings.GetMELockMode());
        m_bMELockChanged = false;
    }
}

// Taken when the general check is set; the single family checks are then not consulted. The system
// card, the video format and the widescreens are not ended here.
void Frame::FinishAllFamilies() {
    ReportMEOrderAndLock();
    m_Buckets.EndChunk();
    m_MECard.FinishChunk();
    for (auto& card : m_pUICs)
        card->FinishChunk();
    for (auto& card : m_pNICs)
        card->FinishChunk();
    for (auto& card : m_pDVECs)
        card->FinishChunk();
    m_pMVCs->EndChunk();
    for (auto& card : m_pUOCs)
        card->FinishChunk();
    for (auto& card : m_pNACs)
        card->FinishChunk();
    m_pStillStore->FinishChunk();
}

// Input and output converter cards have no flag of their own: only the general flag ends them.
void Frame::FinishFlaggedFamilies() {
    // The checks are independent of each other, so one chunk can end several families.
    if (GetPostCheck(eChunkFrameTop))
        ReportMEOrderAndLock();
    if (GetPostCheck(eChunkBuckets))
        m_Buckets.EndChunk();
    if (GetPostCheck(eChunkME))
        m_MECard.FinishChunk();
    if (GetPostCheck(eChunkDVE))
        for (auto& card : m_pDVECs)
            card->FinishChunk();
    if (GetPostCheck(eChunkMVR))
        m_pMVCs->EndChunk();
    if (GetPostCheck(eChunkNAC))
        for (auto& card : m_pNACs)
            card->FinishChunk();
    if (GetPostCheck(eChunkFrameStills))
        m_pStillStore->FinishChunk();
}

// The frame's own save, install and reset commands are only shown on standard output: the controller is not the
// frame and keeps nothing of them.
int Frame::SaveSettings(const char* path) {
    if (path != nullptr) {
        std::printf("%s", path);
        // The text has no line end, so without the flush it could stay in the buffer.
        std::fflush(stdout);
    }
    return SYS_OK;
}

int Frame::Install(std::string argument) {
    std::printf("%s", argument.c_str());
    std::fflush(stdout);
    return SYS_OK;
}

int Frame::Reset(eResetType type) {
    std::printf("Frame::Reset %d", static_cast<int>(type));
    std::fflush(stdout);
    return SYS_OK;
}

int Frame::SetSlotModuleType(SlotNumber slot, ModuleType type) {
    // The range test comes first because the slot number indexes the flag array; numbers outside 1
    // to 14 are ignored and still answered with SYS_OK. An unflagged slot causes no event.
    if (IsSlot(slot) && m_Status.SetSlotModuleType(slot, type) == SYS_OK)
        m_abSlotModuleChanged[slot] = true;
    return SYS_OK;
}

int Frame::SetSlotState(SlotNumber slot, SlotState state) {
    if (IsSlot(slot) && m_Status.SetSlotState(slot, state) == SYS_OK)
        m_abSlotStateChanged[slot] = true;
    return SYS_OK;
}

// The version goes straight to the observers and is not stored here, so one that registers later
// does not get it from this call.
int Frame::SetFrameSWVersion(std::string version) {
    UpdateObservers(kEventSWVersion, version.c_str());
    return SYS_OK;
}

// Only state 1 counts as up; any other value locks the panel. When the store does not answer
// SYS_OK, nothing is queried, locked or reported.
int Frame::SetFrameState(FrameState state) {
    if (m_Status.SetFrameState(state) != SYS_OK)
        return SYS_OK;
    FrameLinkIF* link = m_Services.link;
    // Asked afresh at each use, because the query started below may still be running when the
    // panel branch is reached; the setup check is then skipped.
    const auto querying = [link] { return link != nullptr && link->GetQueryStateInProgress(); };
    const bool up = state == 1;
    if (up && link != nullptr && !querying()) {
        DebugPrintf("Frame::SetFrameState: QUERYSTATE!!!!");
        link->PerformQueryState();
    }
    if (m_Services.panel != nullptr) {
        m_Services.panel->SetPanelLocked(!up);
        if (up && link != nullptr && !querying())
            link->CheckDalvexSetup();
    }
    UpdateObserversF(kEventFrameState, "%d", state);
    return SYS_OK;
}

int Frame::SetGPO(bool* outputs) {
    return ViaLink([outputs](FrameLinkIF& link) { return link.SetGPO(outputs); });
}

// Like the announcements after it, this writes only its own elements; ApplyCtrlBusSection enters
// and leaves the enclosing sections and runs the callback before it returns, which is why some
// callbacks can capture by reference.
int Frame::BusStartStopChanges(bool start) {
    return ApplyCtrlBusSection([start](DataStorage& doc) { doc.AddUINT8(DL_BusUpdate, start ? 1 : 0, true); });
}

int Frame::BusInputChanged(int button, bool left) {
    return ApplyCtrlBusSection([=](DataStorage& doc) {
        doc.AddUINT32(left ? DL_BusXPTInIndex : DL_BusXPTInRightIndex, static_cast<unsigned>(button), true);
    });
}

int Frame::BusLinearKeyInputChanged(int button, bool left) {
    return ApplyCtrlBusSection([=](DataStorage& doc) {
        doc.AddUINT32(left ? DL_BusLinearKeyXPTInIndex : DL_BusLinearKeyXPTInRightIndex, static_cast<unsigned>(button),
                      true);
    });
}

int Frame::BusAuxOutputChanged(int aux) {
    return ApplyCtrlBusSection(
        [aux](DataStorage& doc) { doc.AddUINT32(DL_BusAuxOutIndex, static_cast<unsigned>(aux), true); });
}

int Frame::BusAuxOutputToBeCleared(int aux, eAuxBusOutputType type, SlotNumber slot, ModuleType module, int output) {
    return ApplyCtrlBusSection([=](DataStorage& doc) {
        const auto index = static_cast<unsigned>(aux);
        // The aux number is the section's index, and the fields inside describe the output to
        // clear. The section must be left again with the same index, since the caller then leaves
        // the sections around it.
        doc.CreateAndSelectSection(DL_BusAuxOutClearIndex, index, true);
        doc.AddUINT32(DL_AUXOutput, static_cast<unsigned>(type), true);
        doc.AddUINT32(DL_Slot, static_cast<unsigned>(slot), true);
        doc.AddUINT32(DL_SlotModuleType, static_cast<unsigned>(module), true);
        doc.AddUINT32(DL_Output, static_cast<unsigned>(output), true);
        doc.UnSelectSection(DL_BusAuxOutClearIndex, index);
    });
}

int Frame::BusXPTInputNameChanged(XPTInput input, const std::string& label) {
    return ApplyCtrlBusSection([&](DataStorage& doc) {
        doc.AddUINT32(DL_BusNameType, static_cast<unsigned>(input), true);
        doc.AddStringAllowSpaces(DL_BusName, label.c_str(), true);
    });
}

int Frame::BusAuxOutNameChanged(SlotNumber slot, ModuleType module, unsigned char output, const std::string& name,
                                bool program) {
    return ApplyCtrlBusSection([&](DataStorage& doc) {
        const auto s = static_cast<unsigned>(slot);
        const auto m = static_cast<unsigned>(module);
        // Slot, module type and output form three nested sections that together identify the
        // output; they are left in reverse order.
        doc.CreateAndSelectSection(DL_Slot, s, true);
        doc.CreateAndSelectSection(DL_SlotModuleType, m, true);
        doc.CreateAndSelectSection(DL_Output, output, true);
        doc.AddStringAllowSpaces(program ? DL_BusName : DL_BusPvwName, name.c_str(), true);
        doc.UnSelectSection(DL_Output, output);
        doc.UnSelectSection(DL_SlotModuleType, m);
        doc.UnSelectSection(DL_Slot, s);
    });
}

void StartFrameMgr() {
    if (g_pFrame.load() == nullptr) {
        // Deliberately never deleted: service threads may still reach it while the process exits.
        static Frame* const program = new Frame;
        (void)program;
    }
}

void EnableFrameMain() {
    StartFrameMgr();
}

void StopFrameMgr() {}

Frame* GetFrame() {
    Frame* frame = g_pFrame.load();
    if (frame == nullptr)
        DebugPrintf("Warning! GetFrame() return NULL\r\n");
    return frame;
}

// Goes to the atomic directly so that the warning names this function. The result points into the
// Frame and is valid only as long as that Frame lives.
FrameSettings* GetFrameSettings() {
    Frame* frame = g_pFrame.load();
    if (frame == nullptr) {
        DebugPrintf("Warning! GetFrameSettings() return NULL\r\n");
        return nullptr;
    }
    return &frame->m_Settings;
}

FrameStatus* GetFrameStatus() {
    Frame* frame = g_pFrame.load();
    if (frame == nullptr) {
        DebugPrintf("Warning! GetFrameStatus() return NULL\r\n");
        return nullptr;
    }
    return &frame->m_Status;
}

/*
 * Stores chosen parts of the live set-up in a numbered register and puts them back on recall. A
 * register is two files, one for the frame settings and one for the controller part, read into
 * m_pSettings and m_pCtrl. Groups of entries say which parts take part: a store offers them for
 * choosing, a recall derives them from the enable flags found in the files. ProcessData gets the
 * records ready, lets ApplyEnables turn the entries into flags on them, and then hands over to
 * CommonStore or CommonRecall. The mode is fixed by the constructor, which in recall mode reads
 * the files at once.
 */
#include "memory/Preset.h"

#include "foundation/Debug.h"
#include "foundation/FileSystemSync.h"
#include "foundation/GuiControl.h"
#include "foundation/NVMgr.h"
#include "foundation/ProgramPath.h"
#include "foundation/PropertyNames.h"
#include "foundation/SystemVars.h"
#include "frame/Frame.h"
#include "frame/FrameHandler.h"
#include "frame/SlotTranslation.h"
#include "link/ControllerGlobals.h"
#include "live/BusTranslator.h"
#include "memory/MemoryPanelIF.h"
#include "memory/MenuCtrlMemoryIF.h"
#include "memory/PresetMgr.h"

#include <QDir>
#include <QFile>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

constexpr const char* kMemFolder = "MEM";
constexpr const char* kFramePrefix = "MEMFrame";
constexpr const char* kCtrlPrefix = "MEMCtrl";
// A version that is not in the frame file: what the first software stamped.
constexpr const char* kOldestVersion = "02.00.02";
// Limits for AdjustFromOlderCode, in the form ConvertVersionStringToNumber yields. They must stay
// in rising order of meaning: a file below one limit gets that limit's correction and those of the
// higher ones.
constexpr unsigned kVersionMVR = 20003;
constexpr unsigned kVersionUOC = 20501;
constexpr unsigned kVersionVidF = 30205;
constexpr ModuleType kDVEModule = static_cast<ModuleType>(6);

std::string DataDirectory() {
    // Trailing slashes go before the raw file path is appended, so the join does not depend on how
    // the program path ends. The empty check keeps back() valid when the path is nothing but
    // slashes.
    std::string program = GetProgramExecPath();
    while (!program.empty() && program.back() == '/')
        program.pop_back();
    return program + GetRawFilePath();
}

std::string RegisterPath(const char* prefix, unsigned short number, bool backup) {
    // Backup files lie in the data directory itself, apart from the numbered registers in the MEM
    // folder. Register 12 gives MEM/MEMFrame12.txt and MEM/MEMCtrl12.txt there.
    const std::string folder = backup ? DataDirectory() : DataDirectory() + "/" + kMemFolder;
    return folder + "/" + prefix + std::to_string(number) + ".txt";
}

// A register file as a document. A file that does not parse is reported and set aside, never read as empty.
int ReadRegisterFile(const std::string& path, std::unique_ptr<FrameXMLData>* document) {
    // Opened as binary so that the text kept for SetAsideUnreadableFile has the same bytes as the
    // file. A file that cannot be opened is SYS_NOT_FOUND, which callers can tell from a parse
    // error.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return SYS_NOT_FOUND;
    std::ostringstream text;
    text << in.rdbuf();
    // Kept in a named string because it is needed twice: the parser gets a pointer into it, and a
    // failed parse hands the same text to be set aside. The caller's document is replaced only
    // after a clean parse.
    const std::string content = text.str();
    tag_eSysErrors parsed = SYS_OK;
    auto read = std::make_unique<FrameXMLData>(content.c_str(), &parsed);
    if (parsed != SYS_OK) {
        SetAsideUnreadableFile(path, content);
        return parsed;
    }
    *document = std::move(read);
    return SYS_OK;
}

// Stores or clears a group of a settings record. In recall mode the copy holds what the register's files held, so
// turning a part on keeps what was read and never flags values the files did not hold.
template <class Record> void MarkAll(Record& record, bool on, bool store) {
    // Switching on in recall mode deliberately falls through both branches: the flags read from
    // the file are already right, and SetAll would claim values that were not in it.
    if (!on)
        record.UnSetAll();
    else if (store)
        record.SetAll();
}

// The same rule as MarkAll for one group of flags, leaving the record's other groups as they are.
template <class Record, class Group> void MarkGroup(Record& record, Group group, bool on, bool store) {
    if (!on)
        record.UnSetEnables(group);
    else if (store)
        record.SetEnables(group);
}

PresetEnable Present(bool present) {
    // Gives On, not Off, for a part that is there: a register just read recalls everything it
    // holds until the operator turns something off.
    return present ? PresetEnable::On : PresetEnable::Unavailable;
}

// The GUI's device text of a DVE channel: module, slot of the card, channel and key frame, counted from 1.
QString DVEDevice(int card, int channel, int keyFrame) {
    // Cards count from 1 while the slot offset is that of the first card, hence the minus one.
    // With an offset of 10, card 2, channel 1 and key frame 1 give "6 11 1 1".
    return QStringLiteral("%1 %2 %3 %4")
        .arg(static_cast<int>(kDVEModule))
        .arg(GetDVESlotOffset() + card - 1)
        .arg(channel)
        .arg(keyFrame);
}

// The inputs system entry 7 selects: all, one native input, or one universal input channel.
struct InputChoice {
    // The defaults match no input, so an unset choice selects nothing. ApplyInputs relies on this
    // to clear the inputs when the entry is off.
    bool all = false;
    int kind = 0; // 1 native input, 2 universal input channel
    int card = -1;
    int input = -1;
    bool Native(int c, int n) const { return all || (kind == 1 && card == c && input == n); }
    bool Universal(int c, int n) const { return all || (kind == 2 && card == c && input == n); }
};

InputChoice ParseInputChoice(const QString& text) {
    InputChoice choice;
    const std::string s = text.toStdString();
    if (s == "255") {
        choice.all = true;
        return choice;
    }
    // The trailing %c catches leftovers: "1 2 3" converts three fields and selects native input 3
    // of card 2, while "1 2 3x" converts four and is refused. A first number other than 1 or 2, or
    // too few fields, leaves a choice that matches nothing.
    int kind = 0, card = 0, input = 0;
    char extra = 0;
    if (std::sscanf(s.c_str(), "%d %d %d%c", &kind, &card, &input, &extra) == 3 && (kind == 1 || kind == 2)) {
        choice.kind = kind;
        choice.card = card;
        choice.input = input;
    }
    return choice;
}

} // namespace

// ----------------------------------------------------------------------------------------------------------------
// Construction and files

Preset::Preset(unsigned short number, const FrameSettings* live, FrameStatus* status, tag_eMemoryStoreRecall mode,
               tag_eSysErrors* result, bool backup)
    : m_number(number), m_pLiveSettings(live), m_pLiveStatus(status), m_framePath(FramePath(number, backup)),
      m_ctrlPath(CtrlPath(number, backup)) {
    // The folder is created before anything else, so a later store finds it in place. Creating a
    // folder that exists already does no harm.
    QDir().mkpath(QString::fromStdString(DataDirectory() + "/" + kMemFolder));
    // Starts with the entries of the M/E, system, DVE, custom and still groups unavailable. If
    // preparation fails, or the mode is neither store nor recall, they stay that way and cannot be
    // switched on.
    InitData(false);
    // The result for a mode that is neither store nor recall; m_mode is then left at its initial
    // value.
    int outcome = SYS_RANGE;
    if (mode == kMemoryModeStore) {
        m_mode = mode;
        outcome = setStoreMode();
    } else if (mode == kMemoryModeRecall) {
        m_mode = mode;
        outcome = setRecallMode();
    }
    if (result != nullptr)
        *result = static_cast<tag_eSysErrors>(outcome);
}

Preset::~Preset() = default;

std::string Preset::FramePath(unsigned short number, bool backup) {
    return RegisterPath(kFramePrefix, number, backup);
}

std::string Preset::CtrlPath(unsigned short number, bool backup) {
    return RegisterPath(kCtrlPrefix, number, backup);
}

bool Preset::Exist() const {
    // Both files must be there and not empty. Half a register counts as no register, which is what
    // lets CommonStore undo a first store by removing the control file.
    return FileSize(m_framePath.c_str()) > 0 && FileSize(m_ctrlPath.c_str()) > 0;
}

bool Preset::RestoresAllTransition() const {
    // Looks at the flags the controller part carries now, so after a recall that left the
    // transitions out it answers false although the file may hold them.
    return m_pCtrl != nullptr && m_pCtrl->AnythingSetCust(PresetCust::kTransitions);
}

int Preset::Delete() {
    // Deleting a register that does not exist succeeds.
    if (!Exist())
        return SYS_OK;
    // Both removals are tried even if the first fails. When both fail, the control file's error is
    // the one returned.
    const int frame = RemoveNvFile(m_framePath);
    const int ctrl = RemoveNvFile(m_ctrlPath);
    return ctrl != SYS_OK ? ctrl : frame;
}

void Preset::InitData(bool available) {
    // Off means offered but not chosen; Unavailable means the entry cannot be chosen at all,
    // because Switch refuses to change it.
    const PresetEnable state = available ? PresetEnable::Off : PresetEnable::Unavailable;
    // A generic lambda, since the groups differ in size and so in type. Clearing all to 0 means no
    // all-on or all-off command is in force; SetGroup writes 1 for all off and 2 for all on.
    const auto init = [state](auto& group) {
        for (Entry& e : group.entries) {
            e.state = state;
            e.text.clear();
        }
        group.all = 0;
    };
    for (auto& me : m_ME)
        init(me);
    init(m_HME);
    init(m_SYS);
    init(m_DVE);
    init(m_Cust);
    init(m_Still);
    // Which auxes can be stored depends on the cards present; that is worked out separately.
    for (auto* group : {&m_AUXSrc, &m_AUXRate}) {
        for (Entry& e : group->entries)
            e = Entry{};
        group->all = 0;
    }
    // Individual aux choices outrank the group's all command in HandleAUXCardOrMixerStateChange,
    // so old ones must go together with the states.
    m_AUXSrcChoice.fill(AuxChoice{});
    m_AUXRateChoice.fill(AuxChoice{});
}

void Preset::EnsureCtrl() {
    // Created on first need and then kept, so pointers to its own translator and tally set-up stay
    // valid across repeated stores and recalls of this object.
    if (m_pCtrl == nullptr)
        m_pCtrl = std::make_unique<CtrlMemSettings>(GetBusTranslator(), GetLiveTallySetup());
}

int Preset::setStoreMode() {
    // An object is prepared once, for one mode. A second preparation would wipe the entries
    // already chosen.
    if (m_bPrepared)
        return SYS_FAILURE;
    m_bPrepared = true;
    // Replaces the constructor's unavailable entries with ones that are offered but off: nothing
    // is stored until someone switches it on.
    InitData(true);
    SetDefaultName();
    return SYS_OK;
}

int Preset::ReadFiles() {
    std::unique_ptr<FrameXMLData> ctrlDoc;
    // The controller part is read first, and a failure here returns before the frame settings are
    // touched.
    const int ctrlRead = ReadRegisterFile(m_ctrlPath, &ctrlDoc);
    if (ctrlRead != SYS_OK)
        return ctrlRead;
    EnsureCtrl();
    m_pCtrl->FromXML(*ctrlDoc, true);

    if (m_pSettings == nullptr)
        m_pSettings = std::make_unique<FrameSettings>();
    // The frame copy is reused between reads, so flags left by the last read or recall must go;
    // otherwise a part missing from the file would still look stored.
    m_pSettings->UnSetAll();
    std::unique_ptr<FrameXMLData> frameDoc;
    const int frameRead = ReadRegisterFile(m_framePath, &frameDoc);
    if (frameRead != SYS_OK)
        return frameRead;
    // Without the reader every entry stays unavailable, which is not a failure of the register.
    FrameHandler* handler = GetFrameHandler();
    if (handler == nullptr)
        return SYS_OK;
    // Selecting the section is a test that the document has one; the type is set on the document,
    // and the section is closed again so that ProcessXML starts from the top.
    if (frameDoc->SelectSection(DL_Frame, 0) == SYS_OK) {
        frameDoc->SetXMLType(XML_TYPE_RECALLED_SETTINGS);
        frameDoc->UnSelectSection(DL_Frame, 0);
    }
    // The reader takes a document for its answer, so an empty one is passed and then dropped.
    tag_eSysErrors created = SYS_OK;
    FrameXMLData reply(static_cast<const char*>(nullptr), &created);
    // The copy is the only target: nothing reaches the frame or the live model.
    handler->ProcessXML(nullptr, *frameDoc, reply, m_pSettings.get(), nullptr, nullptr, nullptr, nullptr);
    return SYS_OK;
}

int Preset::setRecallMode() {
    if (m_bPrepared)
        return SYS_FAILURE;
    m_bPrepared = true;
    // With no register the entries keep the unavailable state from the constructor, and neither
    // m_pCtrl nor m_pSettings is created. ProcessData checks for that and returns kPresetNoData.
    if (!Exist())
        return kPresetNoData;
    const int read = ReadFiles();
    if (read != SYS_OK)
        return read;
    // Reached only after both files were read, which is what guarantees the two records the
    // derivation dereferences.
    DeriveRecallStates();
    return SYS_OK;
}

namespace {
// A part the operator turned off stays off, with the choice written beside it; a part the files no longer hold goes.
template <class Group> void KeepOperatorsChoices(Group& now, const Group& before) {
    for (std::size_t e = 0; e < now.entries.size(); ++e) {
        auto& entry = now.entries[e];
        const auto& was = before.entries[e];
        // If either side is unavailable, the newly derived state stands: a part gone from the
        // files stays gone, and one that has just appeared stays on. Otherwise the old state wins,
        // so a part turned Off that is derived as On goes back to Off.
        if (entry.state == PresetEnable::Unavailable || was.state == PresetEnable::Unavailable)
            continue;
        entry.state = was.state;
        entry.text = was.text;
    }
}
} // namespace

int Preset::ReadStoredParts() {
    // Reading files in store mode would replace the operator's selection with the content of the
    // old register.
    if (m_mode != kMemoryModeRecall)
        return SYS_RANGE;
    // Copies, not references, because DeriveRecallStates overwrites the members in place and the
    // old choices are needed afterwards.
    const auto me = m_ME;
    const auto hme = m_HME;
    const auto sys = m_SYS;
    const auto auxSrc = m_AUXSrc;
    const auto auxRate = m_AUXRate;
    const auto dve = m_DVE;
    const auto cust = m_Cust;
    const auto still = m_Still;
    const int read = ReadFiles();
    // Returning before the derivation leaves the operator's entries as they were when a file
    // cannot be read.
    if (read != SYS_OK)
        return read;
    DeriveRecallStates();
    for (std::size_t m = 0; m < m_ME.size(); ++m)
        KeepOperatorsChoices(m_ME[m], me[m]);
    KeepOperatorsChoices(m_HME, hme);
    KeepOperatorsChoices(m_SYS, sys);
    KeepOperatorsChoices(m_AUXSrc, auxSrc);
    KeepOperatorsChoices(m_AUXRate, auxRate);
    KeepOperatorsChoices(m_DVE, dve);
    KeepOperatorsChoices(m_Cust, cust);
    KeepOperatorsChoices(m_Still, still);
    return SYS_OK;
}

void Preset::DeriveRecallStates() {
    // Both records must exist; ReadFiles creates them before it can return SYS_OK. Entries come
    // out as On or Unavailable, and the operator's Off is laid over them later by
    // KeepOperatorsChoices.
    CtrlMemSettings& ctrl = *m_pCtrl;
    FrameSettings& copy = *m_pSettings;
    MECardSettings& card = copy.GetMECardSettings();
    for (int me = 0; me < 2; ++me) {
        auto& entries = m_ME[static_cast<std::size_t>(me)].entries;
        const auto m = static_cast<unsigned char>(me);
        MESettings* mix = card.GetFMESettings(m)->GetMESettings();
        entries[ME_PGM].state = Present(ctrl.AnythingSetFME(FME_MEM_PGM, m));
        entries[ME_PST].state = Present(ctrl.AnythingSetFME(FME_MEM_PST, m));
        // The cut flag stands for the whole key, because ApplyME stores a key's cut and fill flags
        // together.
        entries[ME_KEY1].state = Present(ctrl.AnythingSetFME(FME_MEM_KEY1_CUT, m));
        entries[ME_KEY2].state = Present(ctrl.AnythingSetFME(FME_MEM_KEY2_CUT, m));
        entries[ME_EFFECTS].state = Present(mix->AnythingSet(MESettings::ME_ENABLES_TRANSITION));
        entries[ME_RATE].state = Present(mix->AnythingSet(MESettings::ME_ENABLES_TRANS_TIME));
        entries[ME_TBAR].state = Present(mix->AnythingSet(MESettings::ME_ENABLES_TRANS_POS));
    }
    MESettings* half = card.GetHMESettings().GetMESettings();
    m_HME.entries[HME_PGM].state = Present(ctrl.AnythingSetHME(HME_MEM_PGM));
    m_HME.entries[HME_PST].state = Present(ctrl.AnythingSetHME(HME_MEM_PST));
    // Here the fill flag stands for the downstream key; ApplyHME sets it together with the cut
    // flag, so either would do.
    m_HME.entries[HME_DSK].state = Present(ctrl.AnythingSetHME(HME_MEM_KEY1_FILL));
    m_HME.entries[HME_EFFECTS].state = Present(half->AnythingSet(MESettings::ME_ENABLES_TRANSITION));
    m_HME.entries[HME_RATE].state = Present(half->AnythingSet(MESettings::ME_ENABLES_TRANS_TIME));
    m_HME.entries[HME_TBAR].state = Present(half->AnythingSet(MESettings::ME_ENABLES_TRANS_POS));

    for (int a = 0; a < kAuxes; ++a) {
        const auto aux = static_cast<unsigned char>(a);
        // Source and rate are separate parts of an aux: a register may hold one without the other.
        m_AUXSrc.entries[aux].state = Present(ctrl.AnythingSetAUX(AUX_MEM_SOURCE, aux));
        m_AUXRate.entries[aux].state = Present(ctrl.AnythingSetAUX(AUX_MEM_RATE, aux));
    }

    BusTranslator& own = *ctrl.GetOwnBusTranslator();
    // One system entry covers the assignment of the DVE channels together, so one channel with its
    // flag set is enough. The effect, in contrast, has an entry per channel and is derived in the
    // same pass.
    bool dveAssign = false;
    for (int e = 0; e < kDVEEntries; ++e) {
        DVEChannelSettings* channel = DVEChannel(copy, e);
        dveAssign = dveAssign || channel->AnythingSet(DVEChannelSettings::DVE_CHANNEL_ENABLES_ASSIGNMENT);
        m_DVE.entries[static_cast<std::size_t>(e)].state =
            Present(channel->AnythingSet(DVEChannelSettings::DVE_CHANNEL_ENABLES_EFFECT));
    }
    // Counts the input settings themselves. Card-level and saved input settings are left out
    // because ApplyInputs clears them and they do not travel in a register.
    bool inputs = false;
    for (unsigned char c = 0; c < kFrameNICards; ++c)
        for (unsigned char n = 0; n < NICardSettings::kInputs; ++n)
            inputs = inputs || copy.GetNICardSettings(c)->GetNativeInputSettings(n)->AnythingSet();
    for (unsigned char c = 0; c < kFrameUICards; ++c)
        for (unsigned char n = 0; n < UICardSettings::kChannels; ++n)
            inputs = inputs || copy.GetUICardSettings(c)->GetUIChannelSettings(n)->AnythingSet();
    m_SYS.entries[SYS_INPUT_MAP].state = Present(own.AnythingSet(BUS_ENABLE_BUS_MAPS));
    m_SYS.entries[SYS_TALLY].state = Present(ctrl.GetOwnTallyMgr()->AnythingSet());
    m_SYS.entries[SYS_DVE_ASSIGN].state = Present(dveAssign);
    m_SYS.entries[SYS_MULTIVIEWER].state = Present(copy.GetMVCardSettings().AnythingSet());
    m_SYS.entries[SYS_AUX_SETUP].state = Present(own.AnythingSet(BUS_ENABLE_AUX_OUT_MAP));
    // The three widescreens are always stored together.
    m_SYS.entries[SYS_WIDESCREEN].state = Present(copy.GetWidescreenSettings(kFrameWidescreens - 1)->AnythingSet());
    m_SYS.entries[SYS_INPUTS].state = Present(inputs);
    // The text decides which inputs take part, and "255" means all of them. With an empty text
    // ParseInputChoice would match none, and the recall would clear every input the file holds.
    if (inputs)
        m_SYS.entries[SYS_INPUTS].text = QStringLiteral("255");
    m_SYS.entries[SYS_USER_LISTS].state = Present(ctrl.GetUserListsSet());

    for (int e = 0; e < kCustEntries; ++e)
        m_Cust.entries[static_cast<std::size_t>(e)].state = Present(ctrl.AnythingSetCust(e));
    for (int e = 0; e < kStillEntries; ++e)
        m_Still.entries[static_cast<std::size_t>(e)].state = Present(
            copy.GetStillStoreMgrSettings().GetStillBufferSettings(static_cast<unsigned char>(e))->AnythingSet());
}

DVEChannelSettings* Preset::DVEChannel(FrameSettings& settings, int entry) {
    // Two channels to a card: entry 3 is card 3 / 2 = 1, channel 3 % 2 = 1, both counted from 0.
    // The entry must lie within 0 to kDVEEntries - 1, as nothing here checks it.
    return settings.GetDVECardSettings(static_cast<unsigned char>(entry / 2))
        ->GetDVEChannelSettings(static_cast<unsigned char>(entry % 2));
}

// ----------------------------------------------------------------------------------------------------------------
// Description, lock and key

void Preset::SetDefaultName() {
    // There is nothing to put a name on until EnsureCtrl has run. CommonStore asks again just
    // before writing, when the controller part exists.
    if (m_pCtrl == nullptr)
        return;
    // An existing register keeps the name it has, even an empty one; the manager knows none for the backup
    // register.
    QString name;
    // A new register 12 is called "Reg-12".
    if (!Exist())
        name = QStringLiteral("Reg-%1").arg(m_number);
    else if (m_number <= kLastRegister)
        name = GetPresetMgr()->getDescription(m_number);
    m_pCtrl->setDescription(name);
}

int Preset::KeptKeyAssign() const {
    // Gives 0 for a new register and for numbers above kLastRegister, which the manager is not
    // asked about.
    return Exist() && m_number <= kLastRegister ? GetPresetMgr()->getKeyAssign(m_number) : 0;
}

QString Preset::getDescription() const {
    if (m_pCtrl != nullptr)
        return m_pCtrl->getDescription();
    // Before the first store there may be no controller part yet, so the name waiting to be stored
    // is the current one.
    if (m_mode == kMemoryModeStore)
        return m_sPendingDescription;
    return QStringLiteral(" ");
}

int Preset::WriteCtrlFile() {
    return m_pCtrl->ToXMLFile(m_ctrlPath, false);
}

Preset::OwnFields Preset::TakeOwnFields() const {
    // Taken before a change so that a failed write can be undone. A field added to those written
    // through setDescription, setLock or setKeyAssign belongs in here too.
    return {m_pCtrl->getDescription(), m_pCtrl->getLock(), m_pCtrl->getKeyAssign()};
}

int Preset::WriteCtrlFileOrPutBack(const OwnFields& before) {
    // The caller has already made its change in m_pCtrl. If the file cannot be written the three
    // fields go back, so that this object does not show a name, lock or key the register does not
    // have.
    const int written = WriteCtrlFile();
    if (written != SYS_OK) {
        m_pCtrl->setDescription(before.description);
        m_pCtrl->setLock(before.lock);
        m_pCtrl->setKeyAssign(before.key);
    }
    return written;
}

int Preset::setDescription(const QString& text, bool write) {
    // From here on CommonStore keeps the given name, even an empty one, instead of filling in the
    // default. CopyEnables uses the same mark to decide whether a name is worth copying.
    m_bNameUntouched = false;
    if (m_mode == kMemoryModeStore) {
        // Store mode only remembers the name, whatever write says; it reaches the file with the
        // store itself. ProcessData copies the pending text into the controller part after
        // clearing it.
        m_sPendingDescription = text;
        if (m_pCtrl != nullptr)
            m_pCtrl->setDescription(text);
        return SYS_OK;
    }
    if (m_pCtrl == nullptr)
        return SYS_OK;
    const OwnFields before = TakeOwnFields();
    m_pCtrl->setDescription(text);
    // Without write the new name lives in this object alone, and ProcessData carries it across its
    // re-reading of the files.
    if (!write)
        return SYS_OK;
    if (const int written = WriteCtrlFileOrPutBack(before); written != SYS_OK)
        return written;
    // Sent after the file is written, so the GUI does not show a name that failed to be stored.
    // The UTF-8 buffer is a temporary that ends with this call.
    if (MenuCtrlMemoryIF* bridge = GetMenuCtrlMemoryIF())
        bridge->SendMemoryNameFlag(m_number, text.toUtf8().constData());
    return SYS_OK;
}

int Preset::setLock(bool lock, bool write) {
    if (m_pCtrl == nullptr)
        return SYS_OK;
    // The earlier values are taken before the change; taken later they would put the new lock back
    // after a failed write.
    const OwnFields before = TakeOwnFields();
    m_pCtrl->setLock(lock);
    return write ? RewriteAndAnnounce(before) : SYS_OK;
}

int Preset::setKeyAssign(int key, bool write) {
    if (m_pCtrl == nullptr)
        return SYS_OK;
    // Same order as in setLock: remember, change, then write with the chance to go back.
    const OwnFields before = TakeOwnFields();
    m_pCtrl->setKeyAssign(key);
    return write ? RewriteAndAnnounce(before) : SYS_OK;
}

int Preset::RewriteAndAnnounce(const OwnFields& before) {
    // The announcement follows a successful write only. Without a registered bridge the change is
    // still stored and counts as success.
    if (const int written = WriteCtrlFileOrPutBack(before); written != SYS_OK)
        return written;
    if (MenuCtrlMemoryIF* bridge = GetMenuCtrlMemoryIF())
        bridge->SendMemoryAvailLockName(m_number, Exist(), m_pCtrl->getLock(), m_pCtrl->getKeyAssign(),
                                        m_pCtrl->getDescription());
    return SYS_OK;
}

bool Preset::getLock() const {
    return m_pCtrl != nullptr && m_pCtrl->getLock();
}

int Preset::getKeyAssign() const {
    return m_pCtrl != nullptr ? m_pCtrl->getKeyAssign() : 0;
}

// ----------------------------------------------------------------------------------------------------------------
// Enables

void Preset::Switch(Entry& entry, bool on) {
    // Unavailable is sticky: switching an entry neither enables nor clears it. Availability
    // changes through InitData, DeriveRecallStates and, for the auxes,
    // HandleAUXCardOrMixerStateChange.
    if (entry.state != PresetEnable::Unavailable)
        entry.state = on ? PresetEnable::On : PresetEnable::Off;
}

template <std::size_t N> int Preset::SetGroup(Group<N>& group, int entry, bool on) {
    // The index one past the last entry means all of them, so it is allowed. In a group of 7
    // entries, 0 to 6 are single entries, 7 is all, and 8 is SYS_RANGE.
    if (entry < 0 || entry > static_cast<int>(N))
        return SYS_RANGE;
    if (entry == static_cast<int>(N)) {
        // Unavailable entries are skipped by Switch, and the call still succeeds. The group
        // remembers the command itself as 2 for on and 1 for off; switching a single entry later
        // does not alter it here.
        for (Entry& e : group.entries)
            Switch(e, on);
        group.all = on ? 2 : 1;
    } else {
        Switch(group.entries[static_cast<std::size_t>(entry)], on);
    }
    return SYS_OK;
}

template <std::size_t N> int Preset::RawState(const Group<N>& group, int entry) {
    // For the all index this returns the last all command, not a summary of the entries; Enabled
    // gives the summary. An index outside the group reads as 0.
    if (entry >= 0 && entry < static_cast<int>(N))
        return StateOf(group.entries[static_cast<std::size_t>(entry)]);
    return entry == static_cast<int>(N) ? group.all : 0;
}

template <std::size_t N> bool Preset::Avail(const Group<N>& group, int entry, std::size_t all) {
    // The caller passes the index that stands for all, because the aux groups use kAuxAll for it
    // while the others use their size. For that index one available entry is enough.
    if (entry >= 0 && entry < static_cast<int>(N))
        return group.entries[static_cast<std::size_t>(entry)].state != PresetEnable::Unavailable;
    if (entry != static_cast<int>(all))
        return false;
    for (const Entry& e : group.entries)
        if (e.state != PresetEnable::Unavailable)
            return true;
    return false;
}

template <std::size_t N> bool Preset::Enabled(const Group<N>& group, int entry, std::size_t all) {
    // Works like Avail but asks for On, so the all index answers true as soon as one entry is on,
    // whatever all command was given.
    if (entry >= 0 && entry < static_cast<int>(N))
        return IsOn(group.entries[static_cast<std::size_t>(entry)]);
    if (entry != static_cast<int>(all))
        return false;
    for (const Entry& e : group.entries)
        if (IsOn(e))
            return true;
    return false;
}

int Preset::SetFMEEnables(int entry, int me, bool on) {
    if (me < 0 || me > 1)
        return SYS_RANGE;
    return SetGroup(m_ME[static_cast<std::size_t>(me)], entry, on);
}

int Preset::SetHMEEnables(int entry, int index, bool on) {
    // There is a single half M/E, so 0 is the one valid index.
    if (index != 0)
        return SYS_RANGE;
    return SetGroup(m_HME, entry, on);
}

template <std::size_t N> int Preset::SetGroupWithText(Group<N>& group, int entry, const QString& text, bool on) {
    // The range check is left to SetGroup; past this point entry is between 0 and N, so the index
    // below is valid.
    const int result = SetGroup(group, entry, on);
    if (result != SYS_OK)
        return result;
    // A single entry takes the text even while switched off or unavailable, whereas the all index
    // writes it to available entries only.
    if (entry < static_cast<int>(N)) {
        group.entries[static_cast<std::size_t>(entry)].text = text;
    } else {
        for (Entry& e : group.entries)
            if (e.state != PresetEnable::Unavailable)
                e.text = text;
    }
    return SYS_OK;
}

int Preset::SetSYSEnables(int entry, const QString& text, bool on) {
    return SetGroupWithText(m_SYS, entry, text, on);
}

int Preset::SetDVEEnables(int entry, const QString& text, bool on) {
    return SetGroupWithText(m_DVE, entry, text, on);
}

int Preset::SetCustEnables(int entry, bool on) {
    return SetGroup(m_Cust, entry, on);
}

int Preset::SetStillEnables(int entry, bool on) {
    return SetGroup(m_Still, entry, on);
}

int Preset::SetAUXSrcEnables(int aux, bool on, bool keepChoice, bool refresh) {
    return SetAUXEnables(m_AUXSrc, m_AUXSrcChoice, aux, on, keepChoice, refresh);
}

int Preset::SetAUXRateEnables(int aux, bool on, bool keepChoice, bool refresh) {
    return SetAUXEnables(m_AUXRate, m_AUXRateChoice, aux, on, keepChoice, refresh);
}

int Preset::SetAUXEnables(Group<kAuxes>& group, std::array<AuxChoice, kAuxes>& choices, int aux, bool on,
                          bool keepChoice, bool refresh) {
    // Valid numbers are 0 to kAuxes - 1 and kAuxAll, which is tested apart because it need not be
    // the next number.
    if (aux < 0 || (aux >= kAuxes && aux != kAuxAll))
        return SYS_RANGE;
    // Brings availability up to date first, so that an aux whose card has just appeared can be
    // switched by this very call. CopyEnables passes false, since it refreshes once at its end.
    if (refresh)
        HandleAUXCardOrMixerStateChange();
    const PresetEnable state = on ? PresetEnable::On : PresetEnable::Off;
    if (aux == kAuxAll) {
        group.all = on ? 2 : 1;
        for (int a = 0; a < kAuxes; ++a) {
            Entry& e = group.entries[static_cast<std::size_t>(a)];
            if (e.state == PresetEnable::Unavailable)
                continue;
            // When storing, an aux assigned to an output whose card is missing cannot take part in
            // an all command. In recall mode the states come from the files, so the cards are not
            // asked.
            const bool assignedWithoutCard = m_mode == kMemoryModeStore && AuxAssignedWithoutCard(a);
            e.state = assignedWithoutCard ? PresetEnable::Unavailable : state;
            // The newest command wins: dropping the single choices lets the group's all value
            // decide in the next refresh.
            choices[static_cast<std::size_t>(a)] = AuxChoice{};
        }
    } else {
        Entry& e = group.entries[static_cast<std::size_t>(aux)];
        if (e.state != PresetEnable::Unavailable) {
            e.state = state;
            // The single choice is remembered beside the state. After all on and then aux 3 off,
            // all is still 2, but the refresh finds aux 3's own choice and leaves it off while the
            // others stay on.
            if (!keepChoice)
                choices[static_cast<std::size_t>(aux)] = AuxChoice{true, state};
            bool anyOn = false;
            for (const Entry& other : group.entries)
                anyOn = anyOn || IsOn(other);
            // With the last aux switched off, an earlier all on must not linger, or an aux that
            // becomes available later would be switched on by the refresh.
            if (!anyOn)
                group.all = 0;
        }
    }
    // A second pass settles the states just written against the cards, so a store does not keep an
    // aux it cannot have.
    if (refresh)
        HandleAUXCardOrMixerStateChange();
    return SYS_OK;
}

bool Preset::AuxAssignedWithoutCard(int aux) const {
    BusTranslator* translator = GetBusTranslator();
    CtrlAuxOutElement output;
    // Without a translator or output record nothing is known about the aux, and it is not treated
    // as missing its card.
    if (translator == nullptr || translator->GetAuxOutInfo(aux, &output) != SYS_OK)
        return false;
    return output.IsAssigned() && !CardAvailable(output);
}

bool Preset::AuxSourceAvailable(int aux) const {
    BusTranslator* translator = GetBusTranslator();
    CtrlAuxOutElement output;
    if (translator == nullptr || translator->GetAuxOutInfo(aux, &output) != SYS_OK)
        return false;
    // Not the opposite of AuxAssignedWithoutCard: an output with no assignment answers false in
    // both.
    return output.IsAssigned() && CardAvailable(output);
}

bool Preset::AuxRateAvailable(int aux) const {
    // The rate depends on the source being available. This check also proves that the translator
    // exists and knows this output, so both are used below without another test.
    if (!AuxSourceAvailable(aux) || m_pLiveSettings == nullptr)
        return false;
    BusTranslator* translator = GetBusTranslator();
    CtrlAuxOutElement output;
    translator->GetAuxOutInfo(aux, &output);
    // The translator reads the live records without changing them.
    auto* live = const_cast<FrameSettings*>(m_pLiveSettings);
    AuxMixerSettings* mixer = translator->GetAuxMixerSettingPointer(aux, live);
    // An aux without a mixer has no rate to store, and neither has one that carries a preview
    // output.
    if (mixer == nullptr || output.IsPVW())
        return false;
    const int type = static_cast<int>(mixer->GetMixerType());
    return type != 0 && type != 3 && type != 4;
}

int Preset::HandleAUXCardOrMixerStateChange() {
    // In recall mode the files decide what is available, so the cards fitted now must not change
    // the entries.
    if (m_mode != kMemoryModeStore)
        return SYS_OK;
    const auto update = [](Group<kAuxes>& group, const std::array<AuxChoice, kAuxes>& choices, int aux,
                           bool available) {
        Entry& e = group.entries[static_cast<std::size_t>(aux)];
        const AuxChoice& choice = choices[static_cast<std::size_t>(aux)];
        // The order is the rule: availability first, then the aux's own choice, then the group's
        // all command. The choice is not erased when a card goes, so an aux chosen on becomes
        // unavailable with its card and is on again when the card returns.
        if (!available)
            e.state = PresetEnable::Unavailable;
        else if (choice.chosen)
            e.state = choice.value;
        else if (group.all == 1 || group.all == 2)
            e.state = static_cast<PresetEnable>(group.all);
        else if (e.state == PresetEnable::Unavailable)
            // A newly available aux is offered, off, rather than left unavailable.
            e.state = PresetEnable::Off;
    };
    for (int a = 0; a < kAuxes; ++a) {
        update(m_AUXSrc, m_AUXSrcChoice, a, AuxSourceAvailable(a));
        update(m_AUXRate, m_AUXRateChoice, a, AuxRateAvailable(a));
    }
    return SYS_OK;
}

int Preset::GetFMEEnables(int entry, int me) const {
    return me >= 0 && me <= 1 ? RawState(m_ME[static_cast<std::size_t>(me)], entry) : 0;
}
int Preset::GetHMEEnables(int entry, int index) const {
    return index == 0 ? RawState(m_HME, entry) : 0;
}
int Preset::GetSYSEnables(int entry) const {
    return RawState(m_SYS, entry);
}
int Preset::GetAUXSrcEnables(int aux) const {
    // The range is checked here because RawState takes the index kAuxes as its all entry, which is
    // not the number callers use for the auxes.
    return aux == kAuxAll ? m_AUXSrc.all : (aux >= 0 && aux < kAuxes ? RawState(m_AUXSrc, aux) : 0);
}
int Preset::GetAUXRateEnables(int aux) const {
    return aux == kAuxAll ? m_AUXRate.all : (aux >= 0 && aux < kAuxes ? RawState(m_AUXRate, aux) : 0);
}
int Preset::GetDVEEnables(int entry) const {
    return RawState(m_DVE, entry);
}
int Preset::GetCustEnables(int entry) const {
    return RawState(m_Cust, entry);
}
int Preset::GetStillEnables(int entry) const {
    return RawState(m_Still, entry);
}

bool Preset::GetFMEEnablesAvailFlag(int entry, int me) const {
    return me >= 0 && me <= 1 && Avail(m_ME[static_cast<std::size_t>(me)], entry, kMEEntries);
}
bool Preset::GetFMEEnablesEnabledFlag(int entry, int me) const {
    return me >= 0 && me <= 1 && Enabled(m_ME[static_cast<std::size_t>(me)], entry, kMEEntries);
}
bool Preset::GetHMEEnablesAvailFlag(int entry, int index) const {
    return index == 0 && Avail(m_HME, entry, kHMEEntries);
}
bool Preset::GetHMEEnablesEnabledFlag(int entry, int index) const {
    return index == 0 && Enabled(m_HME, entry, kHMEEntries);
}
bool Preset::GetSYSEnablesAvailFlag(int entry) const {
    return Avail(m_SYS, entry, kSYSEntries);
}
bool Preset::GetSYSEnablesEnabledFlag(int entry) const {
    return Enabled(m_SYS, entry, kSYSEntries);
}
bool Preset::GetAUXSrcEnablesAvailFlag(int aux) const {
    // Passes kAuxAll rather than the group's size, so that Avail knows which number stands for all
    // auxes.
    return Avail(m_AUXSrc, aux, kAuxAll);
}
bool Preset::GetAUXSrcEnablesEnabledFlag(int aux) const {
    return Enabled(m_AUXSrc, aux, kAuxAll);
}
bool Preset::GetAUXRateEnablesAvailFlag(int aux) const {
    return Avail(m_AUXRate, aux, kAuxAll);
}
bool Preset::GetAUXRateEnablesEnabledFlag(int aux) const {
    return Enabled(m_AUXRate, aux, kAuxAll);
}
bool Preset::GetDVEEnablesAvailFlag(int entry) const {
    return Avail(m_DVE, entry, kDVEEntries);
}
bool Preset::GetDVEEnablesEnabledFlag(int entry) const {
    return Enabled(m_DVE, entry, kDVEEntries);
}
bool Preset::GetCustEnablesAvailFlag(int entry) const {
    return Avail(m_Cust, entry, kCustEntries);
}
bool Preset::GetCustEnablesEnabledFlag(int entry) const {
    return Enabled(m_Cust, entry, kCustEntries);
}
bool Preset::GetStillEnablesAvailFlag(int entry) const {
    return Avail(m_Still, entry, kStillEntries);
}
bool Preset::GetStillEnablesEnabledFlag(int entry) const {
    return Enabled(m_Still, entry, kStillEntries);
}

namespace {
template <class G> QString TextOf(const G& group, int entry) {
    // The all index has no text of its own and gives an empty string, as does an index out of
    // range.
    if (entry < 0 || entry >= static_cast<int>(group.entries.size()))
        return {};
    return group.entries[static_cast<std::size_t>(entry)].text;
}
} // namespace

QString Preset::GetSYSEnablesString(int entry) const {
    return TextOf(m_SYS, entry);
}
QString Preset::GetDVEEnablesString(int entry) const {
    return TextOf(m_DVE, entry);
}
QString Preset::GetStillEnablesString(int entry) const {
    return TextOf(m_Still, entry);
}

int Preset::CopyEnables(const Preset* other) {
    if (other == nullptr)
        return SYS_MISSING_IF;
    // An untouched name is not a choice, and copying it would stop this object's store from using
    // the register's default or existing name.
    if (!other->m_bNameUntouched)
        setDescription(other->getDescription(), false);
    for (int me = 0; me < 2; ++me)
        for (int e = 0; e < kMEEntries; ++e)
            SetFMEEnables(e, me, IsOn(other->m_ME[static_cast<std::size_t>(me)].entries[static_cast<std::size_t>(e)]));
    for (int e = 0; e < kHMEEntries; ++e)
        SetHMEEnables(e, 0, IsOn(other->m_HME.entries[static_cast<std::size_t>(e)]));
    for (int e = 0; e < kSYSEntries; ++e) {
        // The text goes along with the state, since for the inputs entry it says which inputs are
        // meant.
        const Entry& theirs = other->m_SYS.entries[static_cast<std::size_t>(e)];
        SetSYSEnables(e, theirs.text, IsOn(theirs));
    }
    for (int e = 0; e < kDVEEntries; ++e) {
        const Entry& theirs = other->m_DVE.entries[static_cast<std::size_t>(e)];
        SetDVEEnables(e, theirs.text, IsOn(theirs));
    }
    for (int e = 0; e < kCustEntries; ++e)
        SetCustEnables(e, IsOn(other->m_Cust.entries[static_cast<std::size_t>(e)]));
    for (int e = 0; e < kStillEntries; ++e)
        SetStillEnables(e, IsOn(other->m_Still.entries[static_cast<std::size_t>(e)]));
    // The single choices are taken over first, and the calls below pass keepChoice so that they do
    // not overwrite them with the plain states.
    m_AUXSrcChoice = other->m_AUXSrcChoice;
    m_AUXRateChoice = other->m_AUXRateChoice;
    for (int a = 0; a < kAuxes; ++a) {
        const auto i = static_cast<std::size_t>(a);
        SetAUXSrcEnables(a, IsOn(other->m_AUXSrc.entries[i]), true, false);
        SetAUXRateEnables(a, IsOn(other->m_AUXRate.entries[i]), true, false);
    }
    // Must follow the loop: SetAUXEnables resets all to 0 whenever no aux is left on, which would
    // lose the copied command.
    m_AUXSrc.all = other->m_AUXSrc.all;
    m_AUXRate.all = other->m_AUXRate.all;
    // One refresh at the end fits the copied choices to the cards present here. Doing it within
    // the loop would mix the new choices with the old all command.
    return HandleAUXCardOrMixerStateChange();
}

// ----------------------------------------------------------------------------------------------------------------
// Applying the enables to the frame settings copy and the controller part

void Preset::ApplyME(int me) {
    const bool store = m_mode == kMemoryModeStore;
    const auto m = static_cast<unsigned char>(me);
    const auto& entries = m_ME[m].entries;
    FMESettings& bank = *m_pSettings->GetMECardSettings().GetFMESettings(m);
    CtrlMemSettings& ctrl = *m_pCtrl;
    // The controller's version of the MarkGroup rule: off clears the flag in both modes, on sets
    // it only when storing.
    const auto ctrlMark = [&](tag_eeFMEMemEnables enable, bool on) {
        if (!on || store)
            ctrl.SetFMESettings(enable, m, on);
    };
    ctrlMark(FME_MEM_PGM, IsOn(entries[ME_PGM]));
    ctrlMark(FME_MEM_PST, IsOn(entries[ME_PST]));
    // A key is spread over both records: the cut and fill buses in the controller part, the keyer
    // in the frame part. They must be switched together, or a recall would bring back half a key.
    for (int key = 0; key < 2; ++key) {
        const bool on = IsOn(entries[key == 0 ? ME_KEY1 : ME_KEY2]);
        ctrlMark(key == 0 ? FME_MEM_KEY1_CUT : FME_MEM_KEY2_CUT, on);
        ctrlMark(key == 0 ? FME_MEM_KEY1_FILL : FME_MEM_KEY2_FILL, on);
        MarkGroup(*bank.GetKeySettings(key), KeySettings::KEY_ENABLES_KEYER, on, store);
    }
    // The effects entry gathers what makes up the next transition: the background arm, the
    // transition settings, the keys' bus modes and, in the controller part, the matching arm
    // flags.
    const bool effects = IsOn(entries[ME_EFFECTS]);
    MarkGroup(*bank.GetBGSettings(), BGSettings::BG_ENABLES_ARM, effects, store);
    MarkGroup(*bank.GetMESettings(), MESettings::ME_ENABLES_TRANSITION, effects, store);
    for (int key = 0; key < 2; ++key)
        MarkGroup(*bank.GetKeySettings(key), KeySettings::KEY_ENABLES_BUS_MODES, effects, store);
    ctrlMark(FME_MEM_BGARM, effects);
    ctrlMark(FME_MEM_KEY1_FX, effects);
    ctrlMark(FME_MEM_KEY2_FX, effects);
    // Rate and T-bar position are separate groups of the same M/E record, so one can be recalled
    // without the other.
    MarkGroup(*bank.GetMESettings(), MESettings::ME_ENABLES_TRANS_TIME, IsOn(entries[ME_RATE]), store);
    MarkGroup(*bank.GetMESettings(), MESettings::ME_ENABLES_TRANS_POS, IsOn(entries[ME_TBAR]), store);
}

void Preset::ApplyHME() {
    const bool store = m_mode == kMemoryModeStore;
    const auto& entries = m_HME.entries;
    HMESettings& bank = m_pSettings->GetMECardSettings().GetHMESettings();
    CtrlMemSettings& ctrl = *m_pCtrl;
    const auto ctrlMark = [&](tag_eHMEMemEnables enable, bool on) {
        if (!on || store)
            ctrl.SetHMESettings(enable, on);
    };
    ctrlMark(HME_MEM_PGM, IsOn(entries[HME_PGM]));
    ctrlMark(HME_MEM_PST, IsOn(entries[HME_PST]));
    const bool dsk = IsOn(entries[HME_DSK]);
    ctrlMark(HME_MEM_KEY1_FILL, dsk);
    ctrlMark(HME_MEM_KEY1_CUT, dsk);
    // The downstream key's record is shared by two entries: the DSK entry governs its keyer flags
    // and the effects entry its bus modes. Each clears its own group and leaves the other's alone.
    KeySettings& dskKey = *bank.GetDSKSettings()->GetKeySettings();
    MarkGroup(dskKey, KeySettings::KEY_ENABLES_KEYER, dsk, store);
    const bool effects = IsOn(entries[HME_EFFECTS]);
    MarkGroup(*bank.GetBGSettings(), BGSettings::BG_ENABLES_ARM, effects, store);
    MarkGroup(*bank.GetMESettings(), MESettings::ME_ENABLES_TRANSITION, effects, store);
    MarkGroup(dskKey, KeySettings::KEY_ENABLES_BUS_MODES, effects, store);
    // Fade to black is split in the same way as the M/E: its curve goes with the effects and its
    // time with the rate.
    MarkGroup(*bank.GetFTBSettings(), FTBSettings::FTB_ENABLES_TRANS_CURVE, effects, store);
    ctrlMark(HME_MEM_BGARM, effects);
    ctrlMark(HME_MEM_KEY1_FX, effects);
    const bool rate = IsOn(entries[HME_RATE]);
    MarkGroup(*bank.GetMESettings(), MESettings::ME_ENABLES_TRANS_TIME, rate, store);
    MarkGroup(*bank.GetFTBSettings(), FTBSettings::FTB_ENABLES_TRANS_TIME, rate, store);
    MarkGroup(*bank.GetMESettings(), MESettings::ME_ENABLES_TRANS_POS, IsOn(entries[HME_TBAR]), store);
}

void Preset::ApplyAux() {
    const bool store = m_mode == kMemoryModeStore;
    BusTranslator* translator = GetBusTranslator();
    // Needed because the translator's look-up takes a non-const record; here it is used just to
    // read the lock.
    auto* live = const_cast<FrameSettings*>(m_pLiveSettings);
    for (int a = 0; a < kAuxes; ++a) {
        const auto aux = static_cast<unsigned char>(a);
        bool source = IsOn(m_AUXSrc.entries[aux]);
        // A locked aux keeps its source through a recall. The local flag is changed, not the
        // entry, so the operator's choice survives and the aux is recalled again once unlocked.
        // The rate is not held back by the lock.
        if (!store && source && translator != nullptr && live != nullptr) {
            SrcSettings* bucket = translator->GetSrcBucketSettingPointer(a, live, nullptr);
            if (bucket != nullptr && bucket->GetLocked()) {
                DebugPrintf("Detect lock on Aux %d. Do not recall\r\n", a);
                source = false;
            }
        }
        const bool rate = IsOn(m_AUXRate.entries[aux]);
        // Written out as the same rule once more: clear when off, set only while storing.
        if (!source || store)
            m_pCtrl->SetAUXSettings(AUX_MEM_SOURCE, aux, source);
        if (!rate || store)
            m_pCtrl->SetAUXSettings(AUX_MEM_RATE, aux, rate);
    }
}

void Preset::ApplySystem(int entry) {
    const bool store = m_mode == kMemoryModeStore;
    const bool on = IsOn(m_SYS.entries[static_cast<std::size_t>(entry)]);
    FrameSettings& copy = *m_pSettings;
    BusTranslator& own = *m_pCtrl->GetOwnBusTranslator();
    // The store and recall rule for the parts kept in the register's own bus translator, not in
    // the live one.
    const auto bus = [&](tag_eBusEnables part) {
        if (!on)
            own.UnSetEnables(part);
        else if (store)
            own.SetEnables(part);
    };
    switch (entry) {
    case SYS_INPUT_MAP:
        bus(BUS_ENABLE_BUS_MAPS);
        break;
    case SYS_TALLY:
        MarkAll(*m_pCtrl->GetOwnTallyMgr(), on, store);
        break;
    case SYS_DVE_ASSIGN:
        for (int e = 0; e < kDVEEntries; ++e)
            MarkGroup(*DVEChannel(copy, e), DVEChannelSettings::DVE_CHANNEL_ENABLES_ASSIGNMENT, on, store);
        break;
    case SYS_MULTIVIEWER:
        MarkAll(copy.GetMVCardSettings(), on, store);
        // Buckets 4 to 7 belong to the multiviewer entry, although ApplyColorBuckets marks the
        // whole set. That is why ApplyEnables handles this entry after the colour buckets: in a
        // store, the multiviewer's choice then has the last word on these four.
        for (unsigned char b = 4; b <= 7; ++b)
            MarkAll(copy.GetBucketsSettings().GetColorBuckets().GetBucket(b), on, store);
        break;
    case SYS_AUX_SETUP: {
        // The aux set-up lies in several places: output map and names in the controller part,
        // mixer types on the M/E and NA cards, and the output settings of the UO cards. They form
        // one entry so that an output and its mixer stay in step.
        bus(BUS_ENABLE_AUX_OUT_MAP);
        bus(BUS_ENABLE_OUTPUT_NAMES);
        MECardSettings& card = copy.GetMECardSettings();
        for (unsigned char a = 0; a < kMECardAuxBuses; ++a)
            MarkGroup(*card.GetAUXSettings(a)->GetAuxMixerSettings(), AuxMixerSettings::AUX_MIXER_ENABLES_TYPE, on,
                      store);
        for (unsigned char c = 0; c < kFrameNACards; ++c)
            for (unsigned char a = 0; a < kNACardAuxCount; ++a)
                MarkGroup(*copy.GetNACardSettings(c)->GetAUXSettings(a)->GetAuxMixerSettings(),
                          AuxMixerSettings::AUX_MIXER_ENABLES_TYPE, on, store);
        for (unsigned char c = 0; c < kFrameUOCards; ++c)
            MarkGroup(*copy.GetUOCardSettings(c), UOCardSettings::UO_CARD_ENABLES_OUTPUT, on, store);
        break;
    }
    case SYS_WIDESCREEN:
        // The widescreens go together, which allows DeriveRecallStates to look at the last one
        // alone.
        for (unsigned char w = 0; w < kFrameWidescreens; ++w)
            MarkAll(*copy.GetWidescreenSettings(w), on, store);
        break;
    case SYS_INPUTS:
        ApplyInputs(on);
        break;
    case SYS_USER_LISTS:
        if (!on || store)
            m_pCtrl->SetUserListsSet(on);
        break;
    default:
        break;
    }
}

void Preset::ApplyInputs(bool on) {
    const bool store = m_mode == kMemoryModeStore;
    FrameSettings& copy = *m_pSettings;
    BusTranslator& own = *m_pCtrl->GetOwnBusTranslator();
    // The crosspoint labels follow the entry as a whole, even when the text selects a single
    // input.
    if (!on)
        own.UnSetEnables(BUS_ENABLE_XPT_LABELS);
    else if (store)
        own.SetEnables(BUS_ENABLE_XPT_LABELS);
    // When the entry is off the default choice matches nothing, so the loops below clear each
    // input. With the text "2 0 1" only channel 1 of universal card 0 is kept or marked, and the
    // rest are cleared.
    const InputChoice choice = on ? ParseInputChoice(m_SYS.entries[SYS_INPUTS].text) : InputChoice{};
    for (unsigned char c = 0; c < kFrameNICards; ++c) {
        NICardSettings& card = *copy.GetNICardSettings(c);
        // Card-level and saved input settings are cleared in both modes, whatever the choice, so
        // they are neither stored nor recalled.
        card.GetCardSettings().UnSetAll();
        for (unsigned char n = 0; n < NICardSettings::kInputs; ++n) {
            card.GetSavedNativeInputSettings(n)->UnSetAll();
            MarkAll(*card.GetNativeInputSettings(n), choice.Native(c, n), store);
        }
    }
    for (unsigned char c = 0; c < kFrameUICards; ++c) {
        UICardSettings& card = *copy.GetUICardSettings(c);
        card.GetCardSettings().UnSetAll();
        for (unsigned char n = 0; n < UICardSettings::kChannels; ++n)
            MarkAll(*card.GetUIChannelSettings(n), choice.Universal(c, n), store);
    }
}

void Preset::ApplyColorBuckets() {
    // The colour buckets have no entry of their own: they go along as soon as one bus part of an
    // M/E or of the half M/E is on. Effects, rate and T-bar do not count.
    bool buses = false;
    for (const auto& me : m_ME)
        for (int e : {ME_PGM, ME_PST, ME_KEY1, ME_KEY2})
            buses = buses || IsOn(me.entries[static_cast<std::size_t>(e)]);
    for (int e : {HME_PGM, HME_PST, HME_DSK})
        buses = buses || IsOn(m_HME.entries[static_cast<std::size_t>(e)]);
    MarkAll(m_pSettings->GetBucketsSettings().GetColorBuckets(), buses, m_mode == kMemoryModeStore);
}

void Preset::ApplyEnables() {
    const bool store = m_mode == kMemoryModeStore;
    // In a store both records arrive with their flags cleared and the steps below set the chosen
    // ones. In a recall they arrive with the flags from the files and the steps can only take some
    // away.
    FrameSettings& copy = *m_pSettings;
    ApplyME(0);
    ApplyME(1);
    ApplyHME();
    ApplyAux();
    for (int entry : {SYS_INPUT_MAP, SYS_TALLY, SYS_USER_LISTS})
        ApplySystem(entry);
    // Has to come before SYS_MULTIVIEWER in the next loop, which sets or clears some of these
    // buckets again by its own entry.
    ApplyColorBuckets();
    for (int entry : {SYS_AUX_SETUP, SYS_WIDESCREEN, SYS_DVE_ASSIGN, SYS_MULTIVIEWER, SYS_INPUTS})
        ApplySystem(entry);
    for (int e = 0; e < kDVEEntries; ++e)
        MarkGroup(*DVEChannel(copy, e), DVEChannelSettings::DVE_CHANNEL_ENABLES_EFFECT,
                  IsOn(m_DVE.entries[static_cast<std::size_t>(e)]), store);
    for (int e = 0; e < kCustEntries; ++e) {
        const bool on = IsOn(m_Cust.entries[static_cast<std::size_t>(e)]);
        if (!on || store)
            m_pCtrl->SetCustSettings(e, on);
    }
    for (int e = 0; e < kStillEntries; ++e)
        MarkAll(*copy.GetStillStoreMgrSettings().GetStillBufferSettings(static_cast<unsigned char>(e)),
                IsOn(m_Still.entries[static_cast<std::size_t>(e)]), store);

    // The panel part carries the bus buttons, so the sources behind them never travel in the frame part; nor does a
    // DVE effect's arm.
    MECardSettings& card = copy.GetMECardSettings();
    // Done after the marking above, so that no group set there can leave a bus source switched on.
    for (unsigned char me = 0; me < kMECardFullBanks; ++me) {
        FMESettings& bank = *card.GetFMESettings(me);
        bank.GetBGSettings()->GetPSTSrcSettings()->UnSetAll();
        bank.GetBGSettings()->GetPGMSrcSettings()->UnSetAll();
        for (int key = 0; key < 2; ++key) {
            bank.GetKeySettings(key)->GetAlphaSrcSettings()->UnSetAll();
            bank.GetKeySettings(key)->GetFillSrcSettings()->UnSetAll();
        }
    }
    HMESettings& half = card.GetHMESettings();
    half.GetBGSettings()->GetPSTSrcSettings()->UnSetAll();
    half.GetBGSettings()->GetPGMSrcSettings()->UnSetAll();
    half.GetDSKSettings()->GetKeySettings()->GetAlphaSrcSettings()->UnSetAll();
    half.GetDSKSettings()->GetKeySettings()->GetFillSrcSettings()->UnSetAll();
    // The arm is cleared after the effect groups were marked, and for each channel, whether its
    // effect is on or not.
    for (int e = 0; e < kDVEEntries; ++e)
        DVEChannel(copy, e)->GetDVEEffectSettings()->UnSetEnables(DVEEffectSettings::DVE_EFFECT_ENABLES_ARM);
}

// ----------------------------------------------------------------------------------------------------------------
// Store and recall

int Preset::ProcessData() {
    if (m_mode == kMemoryModeStore) {
        if (m_pLiveSettings == nullptr)
            return SYS_MISSING_IF;
        // Every store starts from the settings as they are now.
        m_pSettings = CopyUnderGlobalLock(*m_pLiveSettings);
        m_pSettings->UnSetAll();
        EnsureCtrl();
        // The controller part may be left over from an earlier store by this object, so its flags
        // are cleared as well.
        m_pCtrl->UnSetAll();
        m_pCtrl->setDescription(m_sPendingDescription);
        // Storing again keeps the register's short-cut key, as it keeps its name.
        m_pCtrl->setKeyAssign(KeptKeyAssign());
        // Without the system variables the lock stays as the controller part has it.
        if (SystemVars* vars = GetSystemVars()) {
            const bool lock = vars->GetMemoryAutoLock();
            DebugPrintf("LOCK %d\r\n", lock ? 1 : 0);
            m_pCtrl->setLock(lock);
        }
    } else {
        if (m_pSettings == nullptr || m_pCtrl == nullptr)
            return kPresetNoData;
        // Each recall starts from what the files hold, so that a part turned off for one recall is there for the
        // next; what was edited on this object but not written stays.
        const QString description = m_pCtrl->getDescription();
        const bool lock = m_pCtrl->getLock();
        const int key = m_pCtrl->getKeyAssign();
        // ApplyEnables strips flags from the records during a recall, so a second recall from the
        // same records would miss whatever was off the first time. Reading again restores them and
        // keeps the operator's entries.
        const int read = ReadStoredParts();
        if (read != SYS_OK)
            return read;
        m_pCtrl->setDescription(description);
        m_pCtrl->setLock(lock);
        m_pCtrl->setKeyAssign(key);
    }
    // Needs the fresh records from either branch, and has to run before the common steps, which
    // look at the flags to see whether there is anything to do.
    ApplyEnables();
    const QString description = m_pCtrl->getDescription();
    const int result = m_mode == kMemoryModeStore ? CommonStore() : CommonRecall(true, false, true);
    // The DVE channels are told of this register only when the store or recall went through.
    if (result == SYS_OK)
        SendDVELastMem(description);
    return result;
}

void Preset::SendDVELastMem(const QString& description) {
    IGuiControlInterface* gui = GetGUIControl();
    if (gui == nullptr)
        return;
    for (int e = 0; e < kDVEEntries; ++e) {
        // Channels whose effect took no part keep the memory they showed before.
        if (!DVEChannel(*m_pSettings, e)->AnythingSet(DVEChannelSettings::DVE_CHANNEL_ENABLES_EFFECT))
            continue;
        // Entry 3 is card 2, channel 2 in the GUI's count from 1. The value joins number and name,
        // such as "12|Reg-12" for register 12.
        gui->FrameValueChanged(DVEDevice(e / 2 + 1, e % 2 + 1, 1), QString(prop::DVEM_LastMem),
                               QStringLiteral("%1|%2").arg(m_number).arg(description));
    }
}

int Preset::ProcessDataBackupRestore() {
    if (m_mode == kMemoryModeStore) {
        if (m_pLiveSettings == nullptr)
            return SYS_MISSING_IF;
        m_pSettings = CopyUnderGlobalLock(*m_pLiveSettings);
        FrameSettings& copy = *m_pSettings;
        // A backup ignores the entries: it marks everything, then takes out what must not be
        // restored, so ApplyEnables is not called on this path.
        copy.SetAll();
        // Addresses and card-level state belong to the machine, not to the set-up.
        if (auto* enet = dynamic_cast<EnetSettings*>(copy.GetSystemCardSettings().GetEnetSetIF()))
            enet->UnSetAll();
        copy.GetMECardSettings().GetCardSettings().UnSetAll();
        copy.GetMVCardSettings().GetCardSettings().UnSetAll();
        for (unsigned char c = 0; c < kFrameNICards; ++c)
            copy.GetNICardSettings(c)->GetCardSettings().UnSetAll();
        for (unsigned char c = 0; c < kFrameNACards; ++c)
            copy.GetNACardSettings(c)->GetCardSettings().UnSetAll();
        for (unsigned char c = 0; c < kFrameUICards; ++c)
            copy.GetUICardSettings(c)->GetCardSettings().UnSetAll();
        for (unsigned char c = 0; c < kFrameUOCards; ++c)
            copy.GetUOCardSettings(c)->GetCardSettings().UnSetAll();
        for (unsigned char c = 0; c < kFrameDVECards; ++c)
            copy.GetDVECardSettings(c)->GetCardSettings().UnSetAll();
        EnsureCtrl();
        m_pCtrl->SetAll();
        // SetAll marks the parts but brings no name, so the pending description is put in by hand.
        m_pCtrl->setDescription(m_sPendingDescription);
        // The backup restores the controller's half of the register as well: without it the backup is not whole.
        return CommonStore();
    }
    // Unlike ProcessData, this recalls what the constructor read, without reading the files again
    // or applying the entries.
    if (m_pSettings == nullptr || m_pCtrl == nullptr)
        return kPresetNoData;
    // No recall mark and no section notices, but the version adjustment, as the backup may have
    // been written by older software.
    return CommonRecall(false, true, false);
}

int Preset::CommonStore() {
    // An empty selection is refused before a file is opened, so an existing register is not
    // overwritten with nothing.
    if (!m_pCtrl->AnythingSet() && !m_pSettings->AnythingSet())
        return kPresetNothingSet;
    // Here rather than earlier, because the default depends on whether the register exists, and
    // writing the control file is about to change that.
    if (m_bNameUntouched)
        SetDefaultName();
    DebugPrintf("Name %s, save to %s\r\n", m_pCtrl->getDescription().toLatin1().constData(), m_framePath.c_str());
    // The register is its two files, stored whole or not at all: the control file first, the frame file only once it
    // is written, and the control file as it was when the frame file cannot be written.
    QByteArray previousCtrl;
    QFile previous(QString::fromStdString(m_ctrlPath));
    // The old content is read before the write below replaces it; it is the only copy to go back
    // to.
    const bool hadCtrl = previous.open(QIODevice::ReadOnly);
    if (hadCtrl)
        previousCtrl = previous.readAll();
    previous.close();
    if (const int written = m_pCtrl->ToXMLFile(m_ctrlPath, true); written != SYS_OK)
        return written;
    tag_eSysErrors created = SYS_OK;
    FrameXMLData document(static_cast<const char*>(nullptr), &created);
    m_pSettings->ToXML(document, XML_QUERY_ALL, true);
    const int saved = SaveNvFile(document, m_framePath);
    // Without this, a new control file would stand beside an old frame file and the register would
    // recall a mixture. On a first store there is nothing to go back to, so the control file is
    // removed and Exist answers false.
    if (saved != SYS_OK) {
        if (hadCtrl)
            SaveTextFile(m_ctrlPath, previousCtrl.toStdString());
        else
            RemoveNvFile(m_ctrlPath);
        return saved;
    }
    // Flushed once, after both files are in place, so that a power cut after the success message
    // does not lose them.
    SyncFileSystems();
    return SYS_OK;
}

int Preset::CommonRecall(bool recallMark, bool adjustVersion, bool sectionNotices) {
    // Nothing left to recall counts as success, in contrast to a store, where it is refused.
    if (!m_pCtrl->AnythingSet() && !m_pSettings->AnythingSet())
        return SYS_OK;
    if (adjustVersion) {
        // The document is read for its version stamp alone; the corrections go to m_pSettings,
        // which is what gets recalled. If it cannot be read, the recall goes on without them.
        std::unique_ptr<FrameXMLData> document;
        if (ReadRegisterFile(m_framePath, &document) == SYS_OK)
            AdjustFromOlderCode(document.get());
    }
    DebugPrintf("Start Preset Recall %d\r\n", m_number);
    // Paired with PostRecallEMEM on each way out from here, including the early return below. A
    // new return in between must call it too.
    m_pCtrl->PreRecallEMEM();

    int result = SYS_OK;
    Frame* frame = GetFrame();
    // The hub is not even asked for when there is no frame, since a recall needs both.
    MemoryPanelHubIF* hub = frame != nullptr ? GetMemoryPanelHub() : nullptr;
    if (frame != nullptr && hub != nullptr) {
        // The panel goes first and is handed both records, so the flags are looked at again
        // afterwards to see whether anything remains for the frame.
        hub->HandlePresetRecall(m_pSettings.get(), m_pCtrl.get());
        if (m_pSettings->AnythingSet()) {
            const int sent = frame->RecallEMEMLocal(*m_pSettings, true, recallMark, nullptr);
            // Only a negative value is a failure; the section notices are then skipped, as the
            // frame did not take the recall.
            if (sent < 0) {
                m_pCtrl->PostRecallEMEM();
                DebugPrintf("Preset Recall %d DONE\r\n", m_number);
                return sent;
            }
        }
        if (sectionNotices) {
            const auto reg = static_cast<short>(m_number);
            MECardSettings& card = m_pSettings->GetMECardSettings();
            // A notice goes out only for a section with something set in the frame part, so an M/E
            // left out of the recall is not reported as recalled.
            if (card.GetFMESettings(0)->AnythingSet())
                frame->RecallEMEMSection(MIXER_PANEL, 0, reg);
            if (card.GetFMESettings(1)->AnythingSet())
                frame->RecallEMEMSection(MIXER_PANEL, 1, reg);
            if (card.GetHMESettings().AnythingSet())
                frame->RecallEMEMSection(HALF_MIXER_PANEL, 0, reg);
        }
    } else {
        result = SYS_MISSING_IF;
    }
    m_pCtrl->PostRecallEMEM();
    DebugPrintf("Preset Recall %d DONE\r\n", m_number);
    return result;
}

// ----------------------------------------------------------------------------------------------------------------
// Frame files of older software

int Preset::AdjustFromOlderCode(FrameXMLData* document) {
    if (m_pSettings == nullptr || document == nullptr)
        return SYS_OK;
    // A file without a stamp is treated as the oldest, so it gets the full set of corrections
    // instead of none.
    std::string fileVersion = kOldestVersion;
    if (document->SelectSection(DL_Frame, 0) == SYS_OK) {
        tag_eSysErrors status = SYS_OK;
        // The text is copied into the string before the section is closed, so it no longer depends
        // on the document's cursor.
        if (const char* version = document->GetString(DL_StgVrsn, &status))
            fileVersion = version;
        else
            DebugPrintf("LoadFromFile: Code Version not found\r\n");
        document->UnSelectSection(DL_Frame, 0);
    } else {
        DebugPrintf("LoadFromFile: Code Version not found\r\n");
    }
    unsigned fileNumber = 0, currentNumber = 0;
    // A version that cannot be converted leaves the settings alone, and so does a file as new as
    // this program or newer.
    if (ConvertVersionStringToNumber(fileVersion, &fileNumber) != SYS_OK ||
        ConvertVersionStringToNumber(FrameSettings().GetCodeVersion(), &currentNumber) != SYS_OK ||
        fileNumber >= currentNumber)
        return SYS_OK;

    FrameSettings& copy = *m_pSettings;
    // The limits are tested one by one, not as alternatives. A file numbered 20400 keeps its
    // multiviewer, loses its UO cards because it is below 20501, and has its formats renumbered
    // because it is below 30205.
    if (fileNumber < kVersionMVR) {
        DebugPrintf("Unset MVR\r\n");
        copy.GetMVCardSettings().UnSetAll();
    }
    if (fileNumber < kVersionUOC) {
        DebugPrintf("Unset UOCs\r\n");
        for (unsigned char c = 0; c < kFrameUOCards; ++c)
            copy.GetUOCardSettings(c)->UnSetAll();
    }
    if (fileNumber < kVersionVidF) {
        DebugPrintf("InitVidFNumber\r\n");
        const auto renumber = [](VideoFormatSettings* format) {
            // A format with nothing set will not be recalled, so its number is left as it is.
            if (format != nullptr && format->AnythingSet())
                format->InitVidFNumber();
        };
        renumber(&copy.GetVideoFormatSettings());
        for (unsigned char c = 0; c < kFrameUOCards; ++c)
            for (unsigned char ch = 0; ch < 2; ++ch)
                if (UOChannelSettings* channel = copy.GetUOCardSettings(c)->GetUOChannelSettings(ch))
                    renumber(channel->GetVideoFormatSettings());
        for (unsigned char c = 0; c < kFrameUICards; ++c) {
            for (unsigned char ch = 0; ch < UICardSettings::kChannels; ++ch) {
                UIChannelSettings& channel = *copy.GetUICardSettings(c)->GetUIChannelSettings(ch);
                // The saved settings of each connector hold a format of their own, so they are
                // renumbered along with the current ones.
                for (UniversalInputSettings* input : {channel.GetDVIInputSettings().GetUniversalInputSettings(),
                                                      channel.GetSDIInputSettings().GetUniversalInputSettings(),
                                                      channel.GetHD15InputSettings().GetUniversalInputSettings(),
                                                      channel.GetSavedDVIInputSettings().GetUniversalInputSettings(),
                                                      channel.GetSavedSDIInputSettings().GetUniversalInputSettings(),
                                                      channel.GetSavedHD15InputSettings().GetUniversalInputSettings()})
                    renumber(input->GetVideoFormatSettings());
            }
        }
    }
    return SYS_OK;
}

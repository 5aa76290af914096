/*
 * Gives the memory register tests inputs that can be recognised later and outputs that can be
 * compared as text. The fake hub answers bus queries with numbers built from the query itself, and
 * the recorders turn callbacks into strings. MemoryRig installs these objects through global
 * setters before a test and takes them out afterwards, so two rigs must not be active at once.
 * Tests then build a Preset with Make and look at the files, the bridge's calls and the documents
 * sent to the fake frame.
 */
#pragma once

// Shared ground of the memory register tests: a panel hub whose bus state is known, recorders for the GUI and the
// GUI bridge's memory senders, and a fixture with a temporary data directory and a frame whose command link is open
// on a fake frame.
#include "foundation/DataStorage.h"
#include "foundation/FileSystemSync.h"
#include "foundation/GuiControl.h"
#include "foundation/ProgramPath.h"
#include "link/ControllerGlobals.h"
#include "live/BusTranslator.h"
#include "memory/CtrlMemSettings.h"
#include "memory/MenuCtrlMemoryIF.h"
#include "memory/PresetMgr.h"
#include "panel/CtrlMain.h"
#include "panel/TallyMgr.h"
#include "support/FrameCommandRig.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace memory_rig {

// Bus buttons the hub reports: panel * 100 + index * 10 + item, so that every value tells where it came from.
constexpr int Button(int panel, int index, int item) {
    // Panel 1, index 0, item 6 gives 106. The values stay distinct as long as index and item are
    // both below ten.
    return panel * 100 + index * 10 + item;
}

// What the controller part holds, one "part.item=value" per enabled item, in a fixed order.
inline std::vector<std::string> Describe(const CtrlMemSettings& ctrl) {
    // Items appear under their enum numbers: the half M/E part, then both M/Es, then the auxes,
    // source before rate. Tests compare whole lists, so a change of order or of enum values
    // changes the expected texts.
    std::vector<std::string> out;
    for (int e = 0; e < HME_MEM_COUNT; ++e)
        if (ctrl.AnythingSetHME(e))
            out.push_back("HME." + std::to_string(e) + "=" + std::to_string(ctrl.GetHME().GetValue(e)));
    for (unsigned char me = 0; me < 2; ++me)
        for (int e = 0; e < FME_MEM_COUNT; ++e)
            if (ctrl.AnythingSetFME(e, me))
                out.push_back("ME" + std::to_string(me) + "." + std::to_string(e) + "=" +
                              std::to_string(ctrl.GetME(me).GetValue(e)));
    for (unsigned char aux = 0; aux < CtrlAUXMemSettings::kAuxes; ++aux) {
        if (ctrl.AnythingSetAUX(AUX_MEM_SOURCE, aux))
            out.push_back("AUX" + std::to_string(aux) + ".src=" + std::to_string(ctrl.GetAUX().GetSource(aux)));
        if (ctrl.AnythingSetAUX(AUX_MEM_RATE, aux))
            out.push_back("AUX" + std::to_string(aux) + ".rate=" + std::to_string(ctrl.GetAUX().GetTransTime(aux)));
    }
    return out;
}

// Stands in for the panel: state queries return computed or adjustable values, and a recall is
// written down instead of being carried out.
class FakeHub : public CtrlMain {
public:
    bool GetBGARMMode(ePanelType, int) override { return bgArm; }
    int GetPGMLastBtn(ePanelType panel, int index) override { return Button(panel, index, 1); }
    // Samples the preset manager's busy state at the moment the panel is read. The flag is set and
    // not cleared here, so one busy read is remembered through later idle ones. The offset lets a
    // test change the preview values between two stores and tell the results apart.
    int GetPVWLastBtn(ePanelType panel, int index) override {
        if (GetPresetMgr()->IsInProgress())
            busyWhileRead = true;
        return Button(panel, index, 2) + offset;
    }
    // Cut and fill items alternate after program (1) and preview (2): the first key has cut 3 and
    // fill 4, the second has cut 5 and fill 6.
    int GetKeyFillLastBtn(ePanelType panel, int index, int key) override { return Button(panel, index, 4 + 2 * key); }
    int GetKeyCutLastBtn(ePanelType panel, int index, int key) override { return Button(panel, index, 3 + 2 * key); }
    bool GetKeyFXArmState(ePanelType, int, int key) override { return key == 0 && keyFx; }
    int GetAUXLastBtn(int aux) override { return 40 + aux; }
    unsigned short GetAUXTransTime(int aux) override { return static_cast<unsigned short>(100 + aux); }
    // Keeps a text copy of the controller part, so the record remains readable after the register
    // object is gone.
    int HandlePresetRecall(FrameSettings*, CtrlMemSettings* ctrl) override {
        busyWhileRecalled = GetPresetMgr()->IsInProgress();
        recalled.push_back(Describe(*ctrl));
        return 0;
    }

    bool bgArm = true;
    bool keyFx = true;
    int offset = 0;
    // Read by the panel's Save All and the GUI's store at once.
    std::atomic<bool> busyWhileRead{false};
    // Overwritten by each recall, unlike the flag for reads, so it tells about the latest one.
    bool busyWhileRecalled = false;
    std::vector<std::vector<std::string>> recalled;
};

// Records the GUI's message windows and property changes.
class MessageGui : public IGuiControlInterface {
public:
    // Registers itself for its whole lifetime, and the destructor withdraws the pointer before it
    // can dangle. Copying is forbidden because a copy's destructor would withdraw the original's
    // registration.
    MessageGui() { SetGUIControl(this); }
    ~MessageGui() override { SetGUIControl(nullptr); }
    MessageGui(const MessageGui&) = delete;
    MessageGui& operator=(const MessageGui&) = delete;

    // Written as device|property|value, with the value in its QVariant text form. A type that has
    // no such text leaves the last part empty.
    void FrameValueChanged(QString device, QString property, QVariant value) override {
        changes.push_back(device.toStdString() + "|" + property.toStdString() + "|" + value.toString().toStdString());
    }
    void ShowMessage(const char* text, const char* title, int kind) override {
        messages.push_back(std::string(text) + "|" + title + "|" + std::to_string(kind));
    }

    std::vector<std::string> changes;
    std::vector<std::string> messages;
};

// Writes every bridge call as one line and answers 0, so tests can compare both the calls and
// their order.
class BridgeLog : public MenuCtrlMemoryIF {
public:
    // The two flags appear as 0 or 1. The name comes last because it may contain spaces.
    int SendMemoryAvailLockName(unsigned int n, bool exists, bool lock, int key, const QString& name) override {
        calls.push_back("Avail " + std::to_string(n) + " " + std::to_string(exists) + " " + std::to_string(lock) + " " +
                        std::to_string(key) + " " + name.toStdString());
        return 0;
    }
    int SendMemoryNameFlag(unsigned int n, const char* name) override {
        calls.push_back("Name " + std::to_string(n) + " " + name);
        return 0;
    }
    int SendMemoryFMEEnables(unsigned int n, unsigned char me) override { return Add("FME", n, me); }
    int SendMemoryHMEEnables(unsigned int n, unsigned char index) override { return Add("HME", n, index); }
    int SendMemoryAUXEnables(unsigned int n) override { return Add("AUX", n); }
    int SendMemorySYSEnables(unsigned int n) override { return Add("SYS", n); }
    int SendMemoryDVEEnables(unsigned int n) override { return Add("DVE", n); }
    int SendMemoryCustEnables(unsigned int n) override { return Add("Cust", n); }
    int SendMemoryStillEnables(unsigned int n) override { return Add("Still", n); }
    // Records the register number alone; the recall facts are not kept.
    int SendMemoryRecallPerformed(unsigned int n, const MemoryRecallFacts&) override { return Add("Recalled", n); }

    std::vector<std::string> calls;

private:
    // A part of -1 means that the call has none. Part 0 is a real part and is written, so M/E 0 of
    // register 3 reads "FME 3 0".
    int Add(const char* what, unsigned int n, int part = -1) {
        calls.push_back(std::string(what) + " " + std::to_string(n) + (part >= 0 ? " " + std::to_string(part) : ""));
        return 0;
    }
};

// A file that cannot be opened gives an empty string, so a test that must tell missing from empty
// has to check the directory. Binary mode keeps the line ends as they are on disk.
inline std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces the whole file. The temporary stream closes at the end of the statement, so the text
// can be read back straight away.
inline void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

inline bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// A data directory of its own, the panel hub, the bridge's senders and a frame with its command link open on a fake
// frame. Flushing the disks is replaced by nothing.
class MemoryRig : public frame_command_rig::FrameCommandRig {
protected:
    // The program path must be set before the data directory is created, since the paths used here
    // lie below it. The MEM folder is made by hand for the register files. Hub and bridge are
    // installed after the frame is connected, so the bridge log does not start with calls from
    // connecting.
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        SetProgramExecPath(m_dir.path().toStdString());
        ASSERT_EQ(CreateDataDirectory(), 0);
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(DataDir() + "/MEM")));
        SetFileSystemSync([] {});
        FrameCommandRig::SetUp();
        ConnectFrame();
        SetCtrlMainMgr(&hub);
        SetMenuCtrlMemoryIF(&bridge);
        GetBusTranslator()->Initialize(0, false);
        GetTallyMgr()->Initialize(false);
    }

    // The preset manager goes first, while the hub, the bridge and the frame it may use are still
    // there. The global pointers are then cleared because the objects behind them are members of
    // this fixture and die with it.
    void TearDown() override {
        DeletePresetMgr();
        SetMenuCtrlMemoryIF(nullptr);
        SetCtrlMainMgr(nullptr);
        FrameCommandRig::TearDown();
        SetFileSystemSync({});
    }

    std::string DataDir() const { return m_dir.path().toStdString() + "/ZRVData"; }
    std::string FrameFile(int n) const { return DataDir() + "/MEM/MEMFrame" + std::to_string(n) + ".txt"; }
    std::string CtrlFile(int n) const { return DataDir() + "/MEM/MEMCtrl" + std::to_string(n) + ".txt"; }
    // Lists plain files, not folders, so comparing the list before and after a step reveals
    // leftover files.
    std::vector<std::string> MemEntries() const {
        std::vector<std::string> names;
        for (const QString& name : QDir(QString::fromStdString(DataDir() + "/MEM")).entryList(QDir::Files))
            names.push_back(name.toStdString());
        return names;
    }

    FrameSettings& Live() { return *GetFrameSettings(); }

    // The documents the fake frame received on the command link since the last call.
    std::vector<std::string> TakeSent() {
        // The documents are fetched before the list is cleared; the other way round they would be
        // lost.
        auto sent = CommandDocs();
        fake->ClearReceived();
        return sent;
    }

    // A register object over the live frame.
    std::unique_ptr<Preset> Make(int n, tag_eMemoryStoreRecall mode, tag_eSysErrors* result = nullptr,
                                 bool backup = false) {
        // The constructor reports its result through this variable, and the object is returned
        // even when that result is an error. A test that expects success should therefore pass a
        // result pointer and check it.
        tag_eSysErrors built = SYS_OK;
        auto preset = std::make_unique<Preset>(static_cast<unsigned short>(n), GetFrameSettings(), GetFrameStatus(),
                                               mode, &built, backup);
        if (result != nullptr)
            *result = built;
        return preset;
    }

    // Removes the directory with its contents when the fixture is destroyed, which is after
    // TearDown.
    QTemporaryDir m_dir;
    FakeHub hub;
    BridgeLog bridge;
};

} // namespace memory_rig

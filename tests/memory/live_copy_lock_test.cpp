// Whole copies of the live settings against a status document applied on another thread at the same moment: each
// copy is taken under the global lock, so it holds the document wholly or not at all.
#include "MemoryRig.h"

#include "frame/FrameHandler.h"
#include "memory/Preset.h"
#include "support/XmlFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>

namespace {
using namespace frame_command_rig;
using memory_rig::MemoryRig;

// The frame-level DVE links come first and report at once; the DVE card's section, which routes DVE channel 0 to
// M/E 1 key 1's alpha, comes after them.
const std::string kStatusDocument = Open(DL_Frame, 0) + Value(DL_CmdType, "2") + Value(DL_DVELnks, "1") +
                                    Open(DL_DVECard, 0) + Open(DL_DVEChnl, 0) + Value(DL_XPTOut, "57") +
                                    Close(DL_DVEChnl) + Close(DL_DVECard) + Close(DL_Frame);

// Applies a status document on a thread of its own under the global lock, as the main loop does, and holds still
// halfway: once the DVE links are stored, before the DVE card's section.
class HalfwayApply : public FrameObserverInterface {
public:
    HalfwayApply(Frame& frame, GenericMUTEX& global) : m_frame(frame), m_global(global) {
        m_frame.RegisterObserver(this);
    }
    ~HalfwayApply() override {
        Resume();
        if (m_applier.joinable())
            m_applier.join();
        m_frame.UnRegisterObserver(this);
    }

    void StartAndHold() {
        m_applier = std::thread([this] {
            GenericMutexLocker lock(m_global);
            auto in = ParseStore(kStatusDocument);
            auto reply = EmptyStore();
            FrameHandler handler;
            handler.ProcessXML(nullptr, *in, *reply, &m_frame, &m_frame, GetFrameSettings(), GetFrameStatus(),
                               &m_frame);
        });
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_held; });
    }

    // Runs the operation on a thread of its own while the apply holds still, then lets the apply finish and waits
    // for both.
    void During(const std::function<void()>& operation) {
        std::atomic<bool> done{false};
        std::thread worker([&] {
            operation();
            done = true;
        });
        // An operation that waits for the lock cannot finish here; these yields only give one that does not wait the
        // time to take its copy halfway, and the outcome never depends on them.
        for (int i = 0; i < 100000 && !done; ++i)
            std::this_thread::yield();
        Resume();
        worker.join();
        m_applier.join();
    }

    int ObserverUpdate(eFrameListenerEvent event, char*) override {
        if (event != Frame::kEventDVELinks)
            return 0;
        std::unique_lock lock(m_mutex);
        m_held = true;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_resumed; });
        return 0;
    }

private:
    void Resume() {
        std::lock_guard lock(m_mutex);
        m_resumed = true;
        m_changed.notify_all();
    }

    Frame& m_frame;
    GenericMUTEX& m_global;
    std::thread m_applier;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_held = false;
    bool m_resumed = false;
};

class LiveCopies : public MemoryRig {
protected:
    void SetUp() override {
        MemoryRig::SetUp();
        SetFrameCommMutex(&global);
    }
    void TearDown() override {
        SetFrameCommMutex(nullptr);
        MemoryRig::TearDown();
    }

    static bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
    static std::string ReadText(const std::string& path) {
        std::ostringstream text;
        text << std::ifstream(path).rdbuf();
        return text.str();
    }
};

TEST_F(LiveCopies, aKeySwapSeesTheStatusDocumentWhole) {
    HalfwayApply apply(*frame, global);
    apply.StartAndHold();
    apply.During([&] { EXPECT_GE(frame->SetKeySwap(BANK_ME1), 0); });
    const auto texts = CommandDocs();
    ASSERT_EQ(texts.size(), 2U) << "the channel the document routed moves with the swap";
    EXPECT_TRUE(Has(texts[0], Open(DL_DVECard, 0) + Open(DL_DVEChnl, 0))) << texts[0];
    EXPECT_TRUE(Has(texts[0], Value(DL_XPTOut, "61"))) << "key 2 alpha's output: " << texts[0];
}

TEST_F(LiveCopies, aBackupSeesTheStatusDocumentWhole) {
    HalfwayApply apply(*frame, global);
    apply.StartAndHold();
    int stored = SYS_FAILURE;
    apply.During([&] {
        tag_eSysErrors built = SYS_OK;
        Preset backup(Preset::kBackupRegister, GetFrameSettings(), GetFrameStatus(), kMemoryModeStore, &built, true);
        stored = backup.ProcessDataBackupRestore();
    });
    ASSERT_EQ(stored, SYS_OK);
    const std::string saved = ReadText(Preset::FramePath(Preset::kBackupRegister, true));
    EXPECT_TRUE(Has(saved, Value(DL_DVELnks, "1"))) << saved.substr(0, 400);
    const auto channel = saved.find(Open(DL_DVECard, 0) + Open(DL_DVEChnl, 0));
    ASSERT_NE(channel, std::string::npos);
    const std::string routed = Value(DL_XPTOut, "57");
    const auto output = saved.find("<" + N(DL_XPTOut) + ">", channel);
    ASSERT_NE(output, std::string::npos);
    EXPECT_EQ(saved.substr(output, routed.size()), routed) << "the channel's output in the same copy as the links";
}

} // namespace

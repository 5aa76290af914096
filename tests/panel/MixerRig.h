#pragma once

#include "PanelRig.h"

#include "panel/PanelTimer.h"

#include "foundation/ControllerInterfaces.h"
#include "foundation/DataLabels.h"
#include "frame/CtrlHandler.h"
#include "frame/Frame.h"
#include "link/ControllerGlobals.h"
#include "link/FrameComm.h"
#include "link/FrameCommDocuments.h"
#include "support/FakeFrame.h"
#include "support/FrameCommandRig.h"
#include "support/RecordingGui.h"
#include "support/TaggedLog.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <regex>
#include <string>
#include <vector>

// Holds every hold timer of a transition section in its first sleep until opened, so that a test drives the
// ticks itself.
class TransitionTimerGate {
public:
    PanelTimer::Sleep Sleep() {
        return [this](std::chrono::milliseconds) {
            std::unique_lock lock(m_mutex);
            m_opened.wait(lock, [this] { return m_open; });
        };
    }
    void Open() {
        {
            std::lock_guard lock(m_mutex);
            m_open = true;
        }
        m_opened.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_opened;
    bool m_open = false;
};

// A model event to a section, with a text of its own (the section may write into it).
template <class Section> int SectionEvent(Section& section, int event, const std::string& text) {
    std::string copy = text;
    return section.ObserverUpdate(event, copy.data());
}

// An M/E section's world: the recording panel, a frame model whose command and fader-bar links are open on a fake
// frame (the documents it receives on the command link, and those sent on the fader link), the events of
// the controller's M/E sections as "me0:<event> <text>" and "me1:...", and a GUI that records the menus opened.
class MixerRig : public PanelRig {
protected:
    // Whether a button of the bus holds the lit value.
    static bool IsOn(BusStateBaseVirtual* bus, int button) {
        eLEDValue value = LED_DARK;
        bus->GetBtnLogicValue(static_cast<eButtonNumIdxType>(button), &value);
        return value == LED_ON;
    }

    void SetUp() override {
        PanelRig::SetUp();
        frame_command_rig::App();
        DropLinkRequests();
        SetFrameCommMutex(&global);
        frame = std::make_unique<Frame>();
        fake = std::make_unique<FakeFrame>();
        ASSERT_TRUE(fake->IsListening()) << fake->ErrorText();
        FrameCommTiming timing;
        timing.queryPolls = 3000;
        FrameCommServices services;
        services.makeBackupRegister = [] { return std::unique_ptr<FrameBackupRegisterIF>(); };
        for (FrameComm* link : {GetFrameComm(), GetFastFrameComm()}) {
            link->SetGlobalMutex(&global);
            link->SetTiming(timing);
            link->SetServices(services);
        }
        ASSERT_GE(GetFrameComm()->OpenNewSocket(frame_command_rig::kLoopback, fake->Port(FakeFrame::Link::Command)), 0);
        ASSERT_GE(GetFastFrameComm()->OpenNewSocket(frame_command_rig::kLoopback, fake->Port(FakeFrame::Link::Fader)),
                  0);
        frame->SetServices(FrameServices{GetFrameComm(), GetFastFrameComm(), nullptr, nullptr, nullptr});
        handler = dynamic_cast<CtrlHandler*>(frame->GetCtrlHandler());
        ASSERT_NE(handler, nullptr);
        handler->GetMEHandler(0)->RegisterObserver(&me0Log);
        handler->GetMEHandler(1)->RegisterObserver(&me1Log);
        // The fader link does not wait for the frame's answer: its documents are taken as they leave.
        SetFrameCommDispatchObserver([this](const FrameComm& link, const std::string& text, const FrameCommSendMode&) {
            if (&link != GetFastFrameComm())
                return;
            std::lock_guard guard(m_docsGuard);
            faderDocs.push_back(text);
        });
        fake->ClearReceived();
        recorder.Clear();
    }

    void TearDown() override {
        SetFrameCommDispatchObserver({});
        GetFrameComm()->Shutdown();
        GetFastFrameComm()->Shutdown();
        DropLinkRequests();
        SetFrameCommMutex(nullptr);
        PanelRig::TearDown();
    }

    // The command link waits for each answer, so what the frame received is complete when an operation returns.
    std::vector<std::string> Docs() { return fake->Received(FakeFrame::Link::Command); }
    std::vector<std::string> FaderDocs() {
        std::lock_guard guard(m_docsGuard);
        return faderDocs;
    }
    void ClearAll() {
        fake->ClearReceived();
        {
            std::lock_guard guard(m_docsGuard);
            faderDocs.clear();
        }
        events.clear();
        recorder.Clear();
        gui.menus.clear();
    }
    // The values of an element in the recorded documents, in order ("4096" for <Pos>4096</Pos>).
    std::vector<std::string> Values(eDataLabel label, bool fader = false) {
        std::vector<std::string> values;
        const std::string name = DataLabelName(label);
        const std::regex element("<" + name + ">([^<]*)</" + name + ">");
        for (const std::string& doc : fader ? FaderDocs() : Docs()) {
            for (std::sregex_iterator it(doc.begin(), doc.end(), element), end; it != end; ++it)
                values.push_back((*it)[1]);
        }
        return values;
    }

    GenericMUTEX global{"Global FrameComm mutex"};
    std::unique_ptr<Frame> frame;
    std::unique_ptr<FakeFrame> fake;
    CtrlHandler* handler = nullptr;
    std::vector<std::string> events;
    TaggedLog me0Log{"me0", events}, me1Log{"me1", events};
    RecordingGui gui;

private:
    std::vector<std::string> faderDocs;
    std::mutex m_docsGuard;
};

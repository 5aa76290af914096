#pragma once

// Shared ground of the command-builder tests: the expected document texts, the source descriptors, and a fixture
// with a command and a fader-bar link open on a fake frame, recording every document the builders dispatch.
#include "foundation/DataLabels.h"
#include "foundation/FrameDataStorage.h"
#include "foundation/ProgramPath.h"
#include "frame/Frame.h"
#include "link/ControllerGlobals.h"
#include "link/FrameComm.h"
#include "support/FakeFrame.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace frame_command_rig {

constexpr unsigned kLoopback = 0x7F000001;

inline QCoreApplication& App() {
    static int argc = 1;
    static char name[] = "frame_command_test";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

// Element names in expectations come from the label table, as the builders write them; the store puts each tag on
// its own line.
inline std::string N(eDataLabel label) {
    return DataLabelName(label);
}
inline std::string Open(eDataLabel label, int instance) {
    return "<" + N(label) + " Num=\"" + std::to_string(instance) + "\">\n";
}
inline std::string Close(eDataLabel label) {
    return "</" + N(label) + ">\n";
}
inline std::string Value(eDataLabel label, const std::string& value) {
    return "<" + N(label) + ">" + value + "</" + N(label) + ">\n";
}
inline std::string EmptyTag(eDataLabel label) {
    return "<" + N(label) + " />\n";
}
inline std::string Sec(eDataLabel label, int instance, const std::string& body) {
    if (body.empty())
        return "<" + N(label) + " Num=\"" + std::to_string(instance) + "\" />\n";
    return Open(label, instance) + body + Close(label);
}
inline std::string Doc(int type, const std::string& body) {
    return Open(DL_Frame, 0) + Value(DL_CmdType, std::to_string(type)) + body + Close(DL_Frame);
}
// Frame / MECard 0 / bank section.
inline std::string Bank(int type, eDataLabel bank, int instance, const std::string& body) {
    return Doc(type, Sec(DL_MECard, 0, Sec(bank, instance, body)));
}
// Frame / DVECard card / DVEChnl channel, its effect, and one key frame of the effect.
inline std::string DVEChnlDoc(int type, int card, int channel, const std::string& body) {
    return Doc(type, Sec(DL_DVECard, card, Sec(DL_DVEChnl, channel, body)));
}
inline std::string DVEEffectDoc(int type, int card, int channel, const std::string& body) {
    return DVEChnlDoc(type, card, channel, Sec(DL_DVEEfct, 0, body));
}
inline std::string DVEKeyFrameDoc(int type, int card, int channel, int keyFrame, const std::string& body) {
    return DVEEffectDoc(type, card, channel, Sec(DL_KyFrm, keyFrame, body));
}
inline std::string ColorSec(int y, int cb, int cr) {
    return Sec(DL_Color, 0,
               Value(DL_Y, std::to_string(y)) + Value(DL_Cb, std::to_string(cb)) + Value(DL_Cr, std::to_string(cr)));
}
inline std::string XptBody(int input) {
    return Value(DL_SrcType, "0") + Value(DL_XPTInput, std::to_string(input));
}

inline sFrameInputStruct Xpt(int input) {
    sFrameInputStruct source;
    source.srcType = static_cast<SrcType>(0);
    source.xptInput = static_cast<XPTInput>(input);
    return source;
}
inline sFrameInputStruct Bucket(int bucket) {
    sFrameInputStruct source;
    source.srcType = static_cast<SrcType>(3);
    source.srcBucket = static_cast<unsigned char>(bucket);
    return source;
}
inline sFrameInputStruct CustomMatte(int y, int cb, int cr) {
    sFrameInputStruct source;
    source.srcType = static_cast<SrcType>(1);
    source.matteSrc = static_cast<MatteColorSrc>(-1);
    source.matteY = static_cast<unsigned short>(y);
    source.matteCb = static_cast<unsigned short>(cb);
    source.matteCr = static_cast<unsigned short>(cr);
    return source;
}

inline std::string Rect4(eDataLabel section, int h, int v, int hs, int vs) {
    return Sec(section, 0,
               Value(DL_HPos_147, std::to_string(h)) + Value(DL_Vpos, std::to_string(v)) +
                   Value(DL_HSize, std::to_string(hs)) + Value(DL_VSize, std::to_string(vs)));
}
// The picture window record the window builders write for output window (1, 2, 3, 4), input window (5, 6, 7, 8),
// uncropped output window (9, 10, 11, 12), mask 0.5, 1.25, 2, 3.75, aspect-ratio mode 2 and custom ratio 1.777.
inline std::string StandardWindowRecord() {
    return Sec(DL_PIP, 0,
               Rect4(DL_IWIN, 5, 6, 7, 8) + Rect4(DL_OWIN, 1, 2, 3, 4) + Rect4(DL_UncroppedOWIN, 9, 10, 11, 12) +
                   Sec(DL_PipMask, 0,
                       Value(DL_MaskTop, "0.500000") + Value(DL_MaskBottom, "1.250000") +
                           Value(DL_MaskLeft, "2.000000") + Value(DL_MaskRight, "3.750000")) +
                   Value(DL_PipAR, "2") + Value(DL_PipCustomAR, "1.777000"));
}

enum class Mode_ { SendEcho, Send, Send1500, Send0, Query };

inline FrameCommSendMode ModeOf(Mode_ mode) {
    switch (mode) {
    case Mode_::SendEcho:
        return FrameCommSend::kSendEcho;
    case Mode_::Send:
        return FrameCommSend::kSend;
    case Mode_::Send1500:
        return FrameCommSend::kSend1500;
    case Mode_::Send0:
        return FrameCommSend::kSend0;
    case Mode_::Query:
        return FrameCommSend::kQuery;
    }
    return {};
}

inline void ExpectMode(const FrameCommSendMode& got, Mode_ mode) {
    const FrameCommSendMode want = ModeOf(mode);
    EXPECT_EQ(got.send, want.send);
    EXPECT_EQ(got.echo, want.echo);
    EXPECT_EQ(got.polls, want.polls);
    EXPECT_EQ(got.fullReply, want.fullReply);
}

// One builder call, the document it must send and how.
struct CommandCase {
    const char* name;
    std::function<int(FrameComm&)> run;
    std::string expected;
    Mode_ mode;
};

// Records "event text" for every notification of the subjects it is registered with.
class EventLog : public FrameObserverInterface {
public:
    int ObserverUpdate(eFrameListenerEvent event, char* text) override {
        events.push_back(std::to_string(event) + " " + text);
        return 0;
    }
    std::vector<std::string> events;
};

struct Dispatched {
    const FrameComm* link;
    std::string text;
    FrameCommSendMode mode;
};

class FrameCommandRig : public testing::Test {
protected:
    // For suites whose code keeps files in the data directory: a program directory of their own for the whole
    // suite; the data directory's path.
    static std::string UseTemporaryDataDirectory() {
        static QTemporaryDir dir;
        EXPECT_TRUE(dir.isValid());
        SetProgramExecPath(dir.path().toStdString());
        EXPECT_EQ(CreateDataDirectory(), 0);
        return dir.path().toStdString() + "/ZRVData";
    }

    void SetUp() override {
        App();
        DropLinkRequests();
        frame = std::make_unique<Frame>();
        fake = std::make_unique<FakeFrame>();
        ASSERT_TRUE(fake->IsListening()) << fake->ErrorText();
        FrameCommTiming timing;
        timing.queryPolls = 3000;
        FrameCommServices services;
        services.makeBackupRegister = [] { return std::unique_ptr<FrameBackupRegisterIF>(); };
        for (FrameComm* link : {&command, &fader}) {
            link->SetGlobalMutex(&global);
            link->SetTiming(timing);
            link->SetServices(services);
        }
        SetFrameCommDispatchObserver(
            [this](const FrameComm& link, const std::string& text, const FrameCommSendMode& mode) {
                dispatched.push_back({&link, text, mode});
            });
        ASSERT_GE(command.OpenNewSocket(kLoopback, fake->Port(FakeFrame::Link::Command)), 0);
        ASSERT_GE(fader.OpenNewSocket(kLoopback, fake->Port(FakeFrame::Link::Fader)), 0);
        fake->ClearReceived();
    }

    void TearDown() override {
        SetFrameCommDispatchObserver({});
        command.Shutdown();
        fader.Shutdown();
        DropLinkRequests();
    }

    // Gives the frame root both links, as the program does, so that its typed operations reach the fake frame.
    void ConnectFrame() { frame->SetServices(FrameServices{&command, &fader, nullptr, nullptr, nullptr}); }

    // As received, each with the line end the store writes after its last tag (the link sends CR LF instead).
    std::vector<std::string> CommandDocs() const { return Lines(fake->Received(FakeFrame::Link::Command)); }
    // The command documents the frame receives while the work runs.
    std::vector<std::string> ReceivedBy(const std::function<void()>& work) {
        fake->ClearReceived();
        work();
        return CommandDocs();
    }
    static std::vector<std::string> Lines(std::vector<std::string> documents) {
        for (std::string& document : documents)
            document += "\n";
        return documents;
    }

    GenericMUTEX global{"Global FrameComm mutex"};
    std::unique_ptr<Frame> frame;
    std::unique_ptr<FakeFrame> fake;
    FrameComm command{eFrameLinkRole::Command, "FrameComm"};
    FrameComm fader{eFrameLinkRole::FaderBar, "FastFrameComm"};
    std::vector<Dispatched> dispatched;

    // Each case sends exactly its one document, with its send mode, on the command link.
    void ExpectEachSendsItsDocument(const std::vector<CommandCase>& cases) {
        for (const CommandCase& c : cases) {
            SCOPED_TRACE(c.name);
            fake->ClearReceived();
            dispatched.clear();
            EXPECT_GE(c.run(command), 0);
            ASSERT_EQ(CommandDocs().size(), 1u);
            EXPECT_EQ(CommandDocs().at(0), c.expected);
            ASSERT_EQ(dispatched.size(), 1u);
            ExpectMode(dispatched[0].mode, c.mode);
        }
    }
};

} // namespace frame_command_rig

// Feeds remote-control command lines to the command parser and its handlers, one client's lines in order, as the
// connection hands them over once framed (upper-cased, the prompt's echo taken off). A MEMPUT takes the rest of the
// input as the document the client sends, so that register files are received, checked and stored. No socket: the
// client is a stand-in that keeps nothing.
#include "FuzzFrame.h"

#include "memory/PresetMgr.h"
#include "panel/CtrlMain.h"
#include "remote/RemoteClientIF.h"
#include "remote/RemoteCmdParser.h"

#include <QByteArray>
#include <QDir>
#include <QString>

namespace {

// Recalls are the panel hub's; they are taken and not performed.
class RecallHub : public CtrlMain {
public:
    int SetForRemoteMemoryRecall(int) override { return 0; }
};

class QuietClient : public RemoteClientIF {
public:
    bool IsOpen() const override { return true; }
    void WriteData(const QByteArray&) override {}
    void SetReceiveLimit(int) override {}
    // What the client sends after a MEMPUT line is the rest of the input: complete when the end tag is in it.
    bool CollectDocument(const QByteArray& endTag, QByteArray* document) override {
        m_tookRest = true;
        *document = m_rest;
        return m_rest.contains(endTag);
    }

    void SetRest(QByteArray rest) { m_rest = std::move(rest); }
    bool TookRest() const { return m_tookRest; }

private:
    QByteArray m_rest;
    bool m_tookRest = false;
};

struct CommandGround {
    // Before the hub, which reads the data directory when it is built.
    fuzz::FrameGround& frame = fuzz::Ground();
    RecallHub hub;

    CommandGround() {
        fuzz::Check(QDir().mkpath(QString::fromStdString(fuzz::DataDirectory() + "/MEM")));
        SetCtrlMainMgr(&hub);
        GetPresetMgr()->LoadData();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static CommandGround* ground = new CommandGround;
    (void)ground;
    const std::string_view input = fuzz::Bytes(data, size);
    QuietClient client;
    RemoteCmdParser parser;
    size_t at = 0;
    for (int lines = 0; at < input.size() && lines < 32; ++lines) {
        size_t end = input.find('\n', at);
        end = end == std::string_view::npos ? input.size() : end + 1;
        QString command = QString::fromLatin1(input.substr(at, end - at)).toUpper();
        command.remove(QLatin1Char('\r'));
        command.remove(QLatin1String("KC>"));
        at = end;
        client.SetRest(QByteArray(input.data() + at, static_cast<qsizetype>(input.size() - at)));
        parser.ProcessRxBytes(command.toLatin1().toStdString(), &client);
        if (client.TookRest())
            break;
    }
    return 0;
}

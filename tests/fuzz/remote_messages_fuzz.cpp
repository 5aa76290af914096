// Feeds what remote button panels send to the controller: HTTP requests to the panel server (a button press goes on
// to the panel logic of the panel that sent it), the panels' answers to the controller's own requests, and UDP
// discovery answers (to the remote-panel list, or to the GUI for a frame's). The first byte chooses the surface and
// the second the panel; a third kind of input assigns that panel from its text "type index". No socket is read.
#include "FuzzFrame.h"

#include "remote/EnetUDPSrvr.h"
#include "remote/HttpRemotePanelMessages.h"
#include "remote/RemotePanelTranslator.h"
#include "remote/RemotePanelVars.h"
#include "support/FakeRemotePanelEnv.h"

#include <QByteArray>
#include <QHostAddress>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>

namespace {

namespace msg = HttpRemotePanelMessages;

const std::array<QString, 3> kPanels = {QStringLiteral("10.0.0.7"), QStringLiteral("10.0.0.8"),
                                        QStringLiteral("10.0.0.9")};

struct PanelGround {
    PanelGround() {
        fuzz::Ground();
        tag_eSysErrors status = SYS_OK;
        vars = std::make_unique<RemotePanelVars>(&status);
        translator = std::make_unique<RemotePanelTranslator>(vars.get(), env);
        udp = std::make_unique<EnetUDPSrvr>(QHostAddress(QHostAddress::LocalHost), 0, NIC_0);
        udp->setRemotePanelVars(vars.get());
        for (const QString& ip : kPanels)
            vars->setDiscoveryData(QStringLiteral("ZRV-AuxPanel"),
                                   QStringLiteral("hostname=P|ip=%1|type=ZRV-AuxPanel||").arg(ip), 0);
        vars->setDiscoveryMode(false, true);
        // One panel on an aux output, one on a custom bus, one with nothing.
        translator->handleRemotePanelAssigment(kPanels[0], REMOTE_CONTROL_AUX, 3);
        translator->handleRemotePanelAssigment(kPanels[1], REMOTE_CONTROL_CUSTOM, 2);
    }

    FakeRemotePanelEnv env;
    std::unique_ptr<RemotePanelVars> vars;
    std::unique_ptr<RemotePanelTranslator> translator;
    std::unique_ptr<EnetUDPSrvr> udp;
};

// As the server takes a request: whole up to its first NUL, and only a button press is acted on.
void Request(PanelGround& ground, const QString& panel, const QByteArray& received) {
    const QByteArray text = msg::UpToFirstNul(received);
    if (!msg::IsCompleteRequest(text) || !text.contains("BtnPress"))
        return;
    const msg::ButtonPress press = msg::ParseButtonPress(text);
    if (press.hasButton)
        ground.translator->doButtonPress(panel, press.button);
    (void)msg::HeaderValue(text, "content-length");
}

void Answer(const QByteArray& response) {
    for (const char* field : {"response1", "response2"})
        if (const auto value = msg::FindResponseField(response, field))
            (void)msg::SetTRUVMasterIPBody(msg::WidenMasterAddress(QString::fromLatin1(*value)));
}

// "type index", as the GUI's assignment property carries it.
void Assign(PanelGround& ground, const QString& panel, const QByteArray& text) {
    const QStringList words = QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.size() >= 2)
        ground.translator->handleRemotePanelAssigment(panel, words[0].toInt(), words[1].toInt());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static PanelGround* ground = new PanelGround;
    if (size < 2)
        return 0;
    const QString& panel = kPanels[data[1] % kPanels.size()];
    const QByteArray payload(reinterpret_cast<const char*>(data + 2), static_cast<qsizetype>(size - 2));
    switch (data[0] % 4) {
    case 0:
        Request(*ground, panel, payload);
        break;
    case 1:
        Answer(payload);
        break;
    case 2:
        ground->udp->processAnswer(payload);
        break;
    default:
        Assign(*ground, panel, payload);
        break;
    }
    return 0;
}

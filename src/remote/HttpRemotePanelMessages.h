#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The bytes exchanged with remote button panels over HTTP: the requests the controller posts to a panel's RPC
// endpoint, what it reads from a panel's answer, the button-press request a panel sends and the two replies to it.
// Nothing here touches a socket.
namespace HttpRemotePanelMessages {

// param1 of every NetworkHeartbeat the controller sends.
inline constexpr int kHeartbeatParameter = 15;

// The text of received bytes: everything before the first NUL byte.
QByteArray UpToFirstNul(const QByteArray& bytes);

// The value of a header line found by its name in lower case, trimmed; empty without such a line.
QByteArray HeaderValue(const QByteArray& header, const QByteArray& lowerName);

// The request header lines up to, not including, the Host line.
QByteArray RpcHeader();
// The server's own copy of the template, with its "/rpc/" target; no request is built from it.
QByteArray ServerRpcHeader();

// A value as it goes between the separators of a body. Characters that the form would read as structure ("&", "=")
// or decode ("%", "+") are percent-encoded; every other character goes out as itself, one Latin-1 byte each, so the
// texts panels already receive are unchanged.
QByteArray EncodeFormValue(const QString& value);

QByteArray NetworkHeartbeatBody(int param1);
QByteArray SetButtonGroupBody();
QByteArray GetMasterControllerIPBody();
QByteArray SetTRUVMasterIPBody(const QString& address);
QByteArray SetBacklightBody(int button, const QString& colour);
QByteArray SetButtonTextBody(int button, const QString& colour, const QString& text);

// The whole request: header template, Host line with the panel's address as given, Content-Length, blank line, body.
QByteArray BuildRequest(const QString& host, const QByteArray& body, const QByteArray& header = RpcHeader());

// The master address as SetTRUVMasterIP carries it: a last group of one digit gets two leading zeros, an empty last
// group gets "0"; anything else is unchanged.
QString WidenMasterAddress(const QString& address);

// The value of the first "&"-separated piece of a panel's answer whose name (text before its first "=") is field;
// none when no piece carries it. The answer counts up to its first NUL byte.
std::optional<QByteArray> FindResponseField(const QByteArray& response, const QByteArray& field);

// The request has arrived whole: its header has ended and the body has the length the header announces (none
// without a Content-Length line).
bool IsCompleteRequest(const QByteArray& received);

struct ButtonPress {
    // The request names "BtnPress"; anything else gets no reply.
    bool isPress = false;
    // A press with a button value gets the success reply, one without it the error reply.
    bool hasButton = false;
    int button = 0;
};
ButtonPress ParseButtonPress(const QByteArray& request);

// The success (200) or error (400) reply, its Host line carrying the controller's local address of the connection.
QByteArray BuildReply(bool success, const QString& localAddress);

} // namespace HttpRemotePanelMessages

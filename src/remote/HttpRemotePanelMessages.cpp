/*
 * Composes and takes apart the text of panel requests and replies as plain byte arrays, keeping no
 * state between calls. On the way out, a body function joins method and parameters, passing free
 * text through EncodeFormValue, and BuildRequest puts header, host and byte count before it. On
 * the way in, IsCompleteRequest tells when enough bytes have arrived, and ParseButtonPress then
 * picks the button out of the body. Received text counts up to its first NUL in the parsers that
 * call UpToFirstNul; IsCompleteRequest does not cut, so its caller does.
 */
#include "remote/HttpRemotePanelMessages.h"

#include <QList>

namespace HttpRemotePanelMessages {

namespace {

// Shared by both header templates. It ends in a line break because BuildRequest appends the Host
// line directly.
constexpr char kHttpHeaderTail[] = "Accept: */*\r\n"
                                   "Content-Type: application/x-www-form-urlencoded\r\n"
                                   "Cache-Control: no-cache\r\n"
                                   "User-Agent: Tarn Software HTTP Retriever 1.0\r\n";

// Characters a form decoder reads as structure or decodes.
constexpr QByteArrayView kHttpFormReserved("%&+=");

} // namespace

QByteArray UpToFirstNul(const QByteArray& bytes) {
    const qsizetype nul = bytes.indexOf('\0');
    return nul < 0 ? bytes : bytes.left(nul);
}

QByteArray HeaderValue(const QByteArray& header, const QByteArray& lowerName) {
    for (const QByteArray& line : header.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().toLower() == lowerName)
            return line.mid(colon + 1).trimmed();
    }
    return {};
}

QByteArray RpcHeader() {
    return QByteArray("POST /rpc HTTP/1.1\r\n") + kHttpHeaderTail;
}

QByteArray ServerRpcHeader() {
    return QByteArray("POST /rpc/ HTTP/1.1\r\n") + kHttpHeaderTail;
}

// Works on the Latin-1 bytes, so "50%&" becomes "50%25%26". The four reserved characters have
// codes of two hex digits, so the number needs no padding.
QByteArray EncodeFormValue(const QString& value) {
    const QByteArray bytes = value.toLatin1();
    QByteArray encoded;
    encoded.reserve(bytes.size());
    for (char c : bytes) {
        if (kHttpFormReserved.contains(c))
            encoded += '%' + QByteArray::number(static_cast<unsigned char>(c), 16).toUpper();
        else
            encoded += c;
    }
    return encoded;
}

QByteArray NetworkHeartbeatBody(int param1) {
    return "method=NetworkHeartbeat&param1=" + QByteArray::number(param1) + "&param2=0&param3=1";
}

QByteArray SetButtonGroupBody() {
    return "method=SetButtonGroup&param1=1";
}

QByteArray GetMasterControllerIPBody() {
    return "method=GetMasterControllerIP";
}

QByteArray SetTRUVMasterIPBody(const QString& address) {
    return "method=SetTRUVMasterIP&param1=" + EncodeFormValue(address);
}

QByteArray SetBacklightBody(int button, const QString& colour) {
    return "method=SetBacklight&param1=" + QByteArray::number(button) + "&param2=" + EncodeFormValue(colour) +
           "&param3=1";
}

// The colour travels as param2 and the text last, as param4. Both are encoded, because a "&" in a
// label would otherwise start a new parameter.
QByteArray SetButtonTextBody(int button, const QString& colour, const QString& text) {
    return "method=SetButtonText&param1=" + QByteArray::number(button) + "&param2=" + EncodeFormValue(colour) +
           "&param3=1&param4=" + EncodeFormValue(text);
}

// The length is that of the finished body, after encoding: "method=GetMasterControllerIP" gives
// 28. A header passed in must end with a line break and hold no Host line.
QByteArray BuildRequest(const QString& host, const QByteArray& body, const QByteArray& header) {
    return header + "Host: " + host.toLatin1() + "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" +
           body;
}

QString WidenMasterAddress(const QString& address) {
    const qsizetype lastDot = address.lastIndexOf('.');
    const qsizetype tail = address.size() - lastDot;
    QString widened = address;
    if (tail == 2)
        widened.insert(lastDot + 1, QStringLiteral("00"));
    else if (tail == 1)
        widened.insert(lastDot + 1, QStringLiteral("0"));
    return widened;
}

// A field that is present but empty gives an empty value, not nullopt, so the caller can tell the
// two apart. Pieces without "=" are passed over, and a further "=" stays in the value.
std::optional<QByteArray> FindResponseField(const QByteArray& response, const QByteArray& field) {
    for (const QByteArray& piece : UpToFirstNul(response).split('&')) {
        const qsizetype equals = piece.indexOf('=');
        if (equals >= 0 && piece.left(equals) == field)
            return piece.mid(equals + 1);
    }
    return std::nullopt;
}

bool IsCompleteRequest(const QByteArray& received) {
    const qsizetype headerEnd = received.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return false;
    // A missing or unreadable length converts to 0, so such a request is complete as soon as its
    // header has ended. The 4 below is the size of the empty-line separator.
    const qint64 length = HeaderValue(received.left(headerEnd), "content-length").toLongLong();
    return received.size() - headerEnd - 4 >= length;
}

ButtonPress ParseButtonPress(const QByteArray& request) {
    const QByteArray text = UpToFirstNul(request);
    ButtonPress press;
    press.isPress = text.contains("BtnPress");
    if (!press.isPress)
        return press;
    // Header and body, and nothing else: an empty line inside the body makes the request malformed.
    const qsizetype separator = text.indexOf("\r\n\r\n");
    if (separator < 0 || text.indexOf("\r\n\r\n", separator + 4) >= 0)
        return press;
    const QList<QByteArray> fields = text.mid(separator + 4).split('&');
    if (fields.size() < 2)
        return press;
    // The button is taken from the second piece by position, whatever its name:
    // "method=BtnPress&param1=7" gives 7.
    const QList<QByteArray> nameAndValue = fields.at(1).split('=');
    if (nameAndValue.size() < 2 || nameAndValue.at(1).isEmpty())
        return press;
    // Set before the number is read, so a value such as "abc" still counts as a press and is
    // reported as button 0.
    press.hasButton = true;
    bool number = false;
    press.button = nameAndValue.at(1).toInt(&number, 10);
    if (!number)
        press.button = 0;
    return press;
}

// Both bodies are 23 bytes long, which is why the length can be fixed; a change to either text
// must keep that size or change the header line too.
QByteArray BuildReply(bool success, const QString& localAddress) {
    return QByteArray(success ? "HTTP/1.1 200 OK\r\n" : "HTTP/1.1 400 Bad Request\r\n") + "Accept: */*\r\n" +
           "Host:" + localAddress.toLatin1() + "\r\n" + "Content-Type: application/x-www-form-urlencoded\r\n" +
           "Content-Length: 23\r\n" + "Cache-Control: no-cache\r\n" + "Connection: close\r\n" + "\r\n" +
           (success ? "status=1&response1=true" : "status=0&response1=true");
}

} // namespace HttpRemotePanelMessages

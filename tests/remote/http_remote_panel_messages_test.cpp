// The bytes of the HTTP remote-panel transport without a socket: request bodies and the whole request, the widened
// master address, the fields read from a panel's answer, the button-press request and the two replies.
#include "remote/HttpRemotePanelClient.h"
#include "remote/HttpRemotePanelMessages.h"
#include "remote/HttpRemotePanelSvr.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using namespace HttpRemotePanelMessages;

TEST(HttpRemotePanelMessages, everyMethodBodyIsByteForByte) {
    struct Case {
        QByteArray body;
        QByteArray expected;
    };
    const std::vector<Case> cases = {
        {NetworkHeartbeatBody(kHeartbeatParameter), "method=NetworkHeartbeat&param1=15&param2=0&param3=1"},
        {SetButtonGroupBody(), "method=SetButtonGroup&param1=1"},
        {GetMasterControllerIPBody(), "method=GetMasterControllerIP"},
        {SetTRUVMasterIPBody("192.168.1.007"), "method=SetTRUVMasterIP&param1=192.168.1.007"},
        {SetBacklightBody(12, "amber"), "method=SetBacklight&param1=12&param2=amber&param3=1"},
        {SetButtonTextBody(3, "green", "CAM 1"), "method=SetButtonText&param1=3&param2=green&param3=1&param4=CAM 1"},
        // Empty texts and colours are nothing between the separators.
        {SetButtonTextBody(5, "", ""), "method=SetButtonText&param1=5&param2=&param3=1&param4="},
        {SetBacklightBody(1, ""), "method=SetBacklight&param1=1&param2=&param3=1"},
        // Texts panels already show go out as they are, punctuation and Latin-1 letters included.
        {SetButtonTextBody(1, "red", QString::fromLatin1("VTR/2 (a)?#\xE9")),
         "method=SetButtonText&param1=1&param2=red&param3=1&param4=VTR/2 (a)?#\xE9"},
        // Characters a form reads as structure, or decodes, are percent-encoded so the fields stay as sent.
        {SetButtonTextBody(2, "off", "A&B=C"), "method=SetButtonText&param1=2&param2=off&param3=1&param4=A%26B%3DC"},
        {SetButtonTextBody(2, "off", "50% + 1"),
         "method=SetButtonText&param1=2&param2=off&param3=1&param4=50%25 %2B 1"},
        {SetBacklightBody(4, "red&param3=0"), "method=SetBacklight&param1=4&param2=red%26param3%3D0&param3=1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.body, c.expected) << c.expected.toStdString();
}

TEST(HttpRemotePanelMessages, aRequestIsTheTemplateHostLengthBlankLineAndBody) {
    const QByteArray body = SetButtonTextBody(7, "green", "A&B");
    EXPECT_EQ(BuildRequest("10.0.0.5", body),
              QByteArray("POST /rpc HTTP/1.1\r\n"
                         "Accept: */*\r\n"
                         "Content-Type: application/x-www-form-urlencoded\r\n"
                         "Cache-Control: no-cache\r\n"
                         "User-Agent: Tarn Software HTTP Retriever 1.0\r\n"
                         "Host: 10.0.0.5\r\n"
                         "Content-Length: 64\r\n"
                         "\r\n"
                         "method=SetButtonText&param1=7&param2=green&param3=1&param4=A%26B"));
    EXPECT_EQ(body.size(), 64) << "the length line counts the encoded bytes";
    // The host goes out exactly as the socket was given it.
    EXPECT_TRUE(BuildRequest("panel-7", SetButtonGroupBody()).contains("\r\nHost: panel-7\r\nContent-Length: 30\r\n"));
    EXPECT_TRUE(ServerRpcHeader().startsWith("POST /rpc/ HTTP/1.1\r\nAccept: */*\r\n"));
    EXPECT_EQ(ServerRpcHeader().mid(21), RpcHeader().mid(20));
    // The socket classes hold the two templates as class-wide constants.
    EXPECT_EQ(CHttpBaseClientSocket::m_oRPCHeader, RpcHeader());
    EXPECT_EQ(CHttpRemoteSvr::m_oRPCHeader, ServerRpcHeader());
}

TEST(HttpRemotePanelMessages, theMasterAddressIsWidenedOnlyForShortLastGroups) {
    const std::vector<std::pair<QString, QString>> cases = {
        {"192.168.1.7", "192.168.1.007"},
        {"10.0.0.5", "10.0.0.005"},
        {"192.168.1.77", "192.168.1.77"},
        {"10.0.0.123", "10.0.0.123"},
        {"10.0.0.", "10.0.0.0"},
        {".5", ".005"},
        // Without a "." the position is -1: the rule still counts from it.
        {"nodots", "nodots"},
        {"7", "007"},
        {"", "0"},
    };
    for (const auto& [address, widened] : cases)
        EXPECT_EQ(WidenMasterAddress(address), widened) << address.toStdString();
}

TEST(HttpRemotePanelMessages, aPanelsAnswerGivesTheFirstPieceNamedAsExpected) {
    struct Case {
        QByteArray response;
        QByteArray field;
        std::optional<QByteArray> value;
    };
    const std::vector<Case> cases = {
        {"status=1&response1=10.0.0.2", "response1", QByteArray("10.0.0.2")},
        {"response1=", "response1", QByteArray("")},
        {"status=1&response2=10.0.0.9", "response2", QByteArray("10.0.0.9")},
        // No piece carries it: a panel of an older version.
        {"status=1&response2=10.0.0.9", "response1", std::nullopt},
        {"", "response1", std::nullopt},
        // Pieces without "=" and empty pieces are passed over; the first match wins.
        {"&&response1&response1=a&response1=b", "response1", QByteArray("a")},
        // Everything after the first "=" is the value.
        {"response1=a=b", "response1", QByteArray("a=b")},
        // The name must match whole, and the text ends at the first NUL byte.
        {"xresponse1=1&response11=2", "response1", std::nullopt},
        {QByteArray("status=1\0&response1=10.0.0.2", 28), "response1", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindResponseField(c.response, c.field), c.value) << c.response.toStdString();
}

TEST(HttpRemotePanelMessages, aButtonPressIsReadFromTheSecondFieldOfTheBody) {
    const QByteArray head = "POST /BtnPress HTTP/1.1\r\nHost: 10.0.0.1\r\nContent-Length: 20\r\n\r\n";
    struct Case {
        QByteArray request;
        bool isPress;
        bool hasButton;
        int button;
    };
    const std::vector<Case> cases = {
        {head + "method=BtnPress&param1=7", true, true, 7},
        {head + "a&b=12&c=3", true, true, 12},
        // The piece between the first and the second "=" is the value.
        {head + "a&b=4=9", true, true, 4},
        // Not a number: button 0, still a success.
        {head + "method=x&x=abc", true, true, 0},
        // A single field, an empty value or no "=" at all: the error reply.
        {head + "method=BtnPress", true, false, 0},
        {head + "method=BtnPress&param1=", true, false, 0},
        {head + "method=BtnPress&param1", true, false, 0},
        // No header separator, or an empty line inside the body: not exactly two pieces.
        {"BtnPress&param1=3", true, false, 0},
        {head + "method=BtnPress\r\n\r\n&param1=3", true, false, 0},
        // "BtnPress" is looked for case-sensitively, before the first NUL byte.
        {"POST /btnpress HTTP/1.1\r\n\r\nm=a&param1=3", false, false, 0},
        {QByteArray("GET / HTTP/1.1\r\n\r\n\0BtnPress&p=1", 31), false, false, 0},
    };
    for (const Case& c : cases) {
        const ButtonPress press = ParseButtonPress(c.request);
        EXPECT_EQ(press.isPress, c.isPress) << c.request.toStdString();
        EXPECT_EQ(press.hasButton, c.hasButton) << c.request.toStdString();
        if (c.hasButton) {
            EXPECT_EQ(press.button, c.button) << c.request.toStdString();
        }
    }
}

TEST(HttpRemotePanelMessages, aRequestIsWholeOnceItsHeaderEndedAndItsAnnouncedBodyArrived) {
    const std::vector<std::pair<QByteArray, bool>> cases = {
        {"POST / HTTP/1.1\r\nContent-Length: 6\r\n\r\na=1&b", false},
        {"POST / HTTP/1.1\r\nContent-Length: 6\r\n\r\na=1&b=", true},
        {"POST / HTTP/1.1\r\ncontent-length:6\r\n\r\na=1&b=2", true},
        {"POST / HTTP/1.1\r\nContent-Length: 5\r\n", false},
        {"GET / HTTP/1.1\r\n\r\n", true},
        {"BtnPress&param1=3", false},
    };
    for (const auto& [received, whole] : cases)
        EXPECT_EQ(IsCompleteRequest(received), whole) << received.toStdString();
}

TEST(HttpRemotePanelMessages, theTwoRepliesDifferOnlyInStatusLineAndBody) {
    EXPECT_EQ(BuildReply(true, "10.0.0.1"), QByteArray("HTTP/1.1 200 OK\r\n"
                                                       "Accept: */*\r\n"
                                                       "Host:10.0.0.1\r\n"
                                                       "Content-Type: application/x-www-form-urlencoded\r\n"
                                                       "Content-Length: 23\r\n"
                                                       "Cache-Control: no-cache\r\n"
                                                       "Connection: close\r\n"
                                                       "\r\n"
                                                       "status=1&response1=true"));
    EXPECT_EQ(BuildReply(false, "10.0.0.1"), QByteArray("HTTP/1.1 400 Bad Request\r\n"
                                                        "Accept: */*\r\n"
                                                        "Host:10.0.0.1\r\n"
                                                        "Content-Type: application/x-www-form-urlencoded\r\n"
                                                        "Content-Length: 23\r\n"
                                                        "Cache-Control: no-cache\r\n"
                                                        "Connection: close\r\n"
                                                        "\r\n"
                                                        "status=0&response1=true"));
    for (bool success : {true, false}) {
        const QByteArray reply = BuildReply(success, "127.0.0.1");
        EXPECT_EQ(reply.size() - reply.indexOf("\r\n\r\n") - 4, 23);
    }
}

} // namespace

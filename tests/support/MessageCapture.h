#pragma once

#include <QtGlobal>
#include <string>
#include <vector>

// Collects what the print functions send to the toolkit's debug output while it lives. All and Contains may be
// called while other threads still print.
class MessageCapture {
public:
    MessageCapture();
    ~MessageCapture();
    MessageCapture(const MessageCapture&) = delete;
    MessageCapture& operator=(const MessageCapture&) = delete;

    const std::vector<std::string>& Messages() const { return m_messages; }
    std::string All() const;
    bool Contains(const std::string& fragment) const;
    void Clear() { m_messages.clear(); }

private:
    static void Handler(QtMsgType type, const QMessageLogContext& context, const QString& text);
    std::vector<std::string> m_messages;
    QtMessageHandler m_previous;
};

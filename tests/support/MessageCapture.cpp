/*
 * Routes Qt's process-wide message handler into the one active capture. A single mutex guards the
 * handler swap, the active pointer and the message list, so a message printed on another thread is
 * stored whole or not at all. The handler found at construction is kept and put back at
 * destruction.
 */
#include "support/MessageCapture.h"

#include <QString>
#include <mutex>

namespace {
std::mutex g_captureLock;
MessageCapture* g_active = nullptr;
} // namespace

MessageCapture::MessageCapture() {
    std::lock_guard guard(g_captureLock);
    g_active = this;
    m_previous = qInstallMessageHandler(&MessageCapture::Handler);
}

MessageCapture::~MessageCapture() {
    std::lock_guard guard(g_captureLock);
    qInstallMessageHandler(m_previous);
    g_active = nullptr;
}

std::string MessageCapture::All() const {
    std::lock_guard guard(g_captureLock);
    std::string all;
    for (const auto& m : m_messages)
        all += m + "\n";
    return all;
}

bool MessageCapture::Contains(const std::string& fragment) const {
    std::lock_guard guard(g_captureLock);
    for (const auto& m : m_messages)
        if (m.find(fragment) != std::string::npos)
            return true;
    return false;
}

void MessageCapture::Handler(QtMsgType, const QMessageLogContext&, const QString& text) {
    std::lock_guard guard(g_captureLock);
    // With no active capture the text is dropped.
    if (g_active)
        g_active->m_messages.push_back(text.toStdString());
}

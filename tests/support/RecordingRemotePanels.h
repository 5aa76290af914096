/*
 * Registers itself as the remote-panel translator on construction and null on destruction, and in
 * between appends what it is handed to public lists that a test reads.
 */
#pragma once

#include "foundation/RemotePanelTranslatorIF.h"

#include <QThread>

#include <string>
#include <utility>
#include <vector>

// Stands in for the remote-panel translator while it lives: records each event handed to it with its text.
class RecordingRemotePanels : public RemotePanelTranslatorIF {
public:
    RecordingRemotePanels() { SetRemotePanelTranslator(this); }
    ~RecordingRemotePanels() override { SetRemotePanelTranslator(nullptr); }
    RecordingRemotePanels(const RecordingRemotePanels&) = delete;
    RecordingRemotePanels& operator=(const RecordingRemotePanels&) = delete;

    int ProcessObserverUpdate(eFrameListenerEvent event, char* text) override {
        // The text is copied into a std::string, so the entry outlives the caller's buffer; text
        // must not be null.
        events.emplace_back(event, text);
        threads.push_back(QThread::currentThread());
        return 0;
    }

    void handleUserDefinedMappingChanged(int list, int button) override { listChanges.emplace_back(list, button); }
    int saveRemotePanelsNV() override {
        ++saves;
        return 0;
    }

    int saves = 0;
    std::vector<std::pair<int, std::string>> events;
    std::vector<std::pair<int, int>> listChanges;
    // Grows in step with events: threads[i] delivered events[i]. Mapping changes add nothing here.
    std::vector<QThread*> threads;
};

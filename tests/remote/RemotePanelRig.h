#pragma once

// Shared ground of the remote-panel logic tests: a data directory, the GUI's recorder, a remote-panel list of the
// test's own, the stand-in controller and the translator with its requests recorded.
#include "foundation/DataDirFixture.h"
#include "remote/AuxRemotePanel.h"
#include "remote/CustomRemotePanel.h"
#include "remote/RemotePanelTranslator.h"
#include "remote/RemotePanelVars.h"
#include "support/FakeRemotePanelEnv.h"
#include "support/RecordingGui.h"
#include "support/RecordingPanelRequests.h"

#include <initializer_list>
#include <memory>
#include <string>

class RemotePanelRig : public DataDirTest {
protected:
    void SetUp() override {
        DataDirTest::SetUp();
        vars = std::make_unique<RemotePanelVars>(nullptr);
        translator = std::make_unique<RemotePanelTranslator>(vars.get(), env);
        requests.Watch(*translator->auxPanel());
        requests.Watch(*translator->customPanel());
    }

    // A panel found by a discovery: listed, online, controlling nothing.
    // All at once: a discovery drops the listed panels that do not answer it.
    void AddPanels(std::initializer_list<std::string> ips) {
        for (const std::string& ip : ips)
            vars->setDiscoveryData(QStringLiteral("ZRV-AuxPanel"),
                                   QString::fromStdString("hostname=P|ip=" + ip + "|type=ZRV-AuxPanel||"), 0);
        vars->setDiscoveryMode(false, true);
        requests.Take();
    }

    sRemotePanelData Record(const std::string& ip) {
        GenericMutexLocker guard(vars->lock());
        const sRemotePanelData* rec = vars->getRemotePanelData(QString::fromStdString(ip));
        return rec != nullptr ? *rec : sRemotePanelData{};
    }

    QString Ip(const std::string& ip) const { return QString::fromStdString(ip); }

    RecordingGui gui;
    FakeRemotePanelEnv env;
    std::unique_ptr<RemotePanelVars> vars;
    std::unique_ptr<RemotePanelTranslator> translator;
    RecordingPanelRequests requests;
};

#pragma once

#include "remote/RemotePanelBase.h"

#include <string>
#include <vector>

// Records the requests a remote-panel object sends towards the panels, one text each:
// "init <ip> <force>", "all <ip>", "label <ip> <button> '<text>' <colour>", "light <ip> <button> <colour>",
// "clear <ip> <colour>", "master <ip>". The maps of "init" and "all" are kept in lastLabels and lastColors.
class RecordingPanelRequests {
public:
    void Watch(RemotePanelBase& panel) {
        QObject::connect(&panel, &RemotePanelBase::requestInitializePanel,
                         [this](QString ip, const IntStringMap& labels, const IntStringMap& colors, bool force) {
                             Add("init " + ip.toStdString() + (force ? " 1" : " 0"));
                             lastLabels = labels;
                             lastColors = colors;
                         });
        QObject::connect(&panel, &RemotePanelBase::requestSetAllButtons,
                         [this](QString ip, const IntStringMap& labels, const IntStringMap& colors) {
                             Add("all " + ip.toStdString());
                             lastLabels = labels;
                             lastColors = colors;
                         });
        QObject::connect(&panel, &RemotePanelBase::requestSetButtonLabel,
                         [this](QString ip, int button, QString text, QString colour) {
                             Add("label " + ip.toStdString() + " " + std::to_string(button) + " '" +
                                 text.toStdString() + "' " + colour.toStdString());
                         });
        QObject::connect(&panel, &RemotePanelBase::requestSetBacklight, [this](QString ip, int button, QString colour) {
            Add("light " + ip.toStdString() + " " + std::to_string(button) + " " + colour.toStdString());
        });
        QObject::connect(&panel, &RemotePanelBase::clearAllButtonText, [this](QString ip, QString colour) {
            Add("clear " + ip.toStdString() + " " + colour.toStdString());
        });
        QObject::connect(&panel, &RemotePanelBase::requestForceMasterIp,
                         [this](QString ip) { Add("master " + ip.toStdString()); });
    }

    // The requests since the last call.
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(requests);
        return out;
    }

    IntStringMap lastLabels;
    IntStringMap lastColors;

private:
    void Add(std::string request) { requests.push_back(std::move(request)); }
    std::vector<std::string> requests;
};

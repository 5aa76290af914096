#pragma once

#include "foundation/GuiControl.h"

#include <QStringList>
#include <QThread>

#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

struct GuiChange {
    std::string device;
    std::string property;
    std::string value;
    bool operator==(const GuiChange&) const = default;
};

inline void PrintTo(const GuiChange& c, std::ostream* os) {
    *os << "{" << c.device << ", " << c.property << ", " << c.value << "}";
}

// Stands in for the touch-screen window while it lives.
class RecordingGui : public IGuiControlInterface {
public:
    RecordingGui() { SetGUIControl(this); }
    ~RecordingGui() override { SetGUIControl(nullptr); }
    RecordingGui(const RecordingGui&) = delete;
    RecordingGui& operator=(const RecordingGui&) = delete;

    void FrameValueChanged(QString device, QString property, QVariant value) override {
        changes.push_back({device.toStdString(), property.toStdString(), value.toString().toStdString()});
        values.push_back(value);
        threads.push_back(QThread::currentThread());
    }

    void RemotePanelMasterIpChanged(QString panel, QString master, bool isMaster) override {
        masterChanges.push_back({panel.toStdString(), master.toStdString(), isMaster});
    }

    void UDListMappingChanged(int list, int button) override { listChanges.emplace_back(list, button); }
    void UDListNameChanged(int list, const QString& name) override { listNames.emplace_back(list, name.toStdString()); }
    void ShowMenu(const QString& menu, const QStringList* parameters) override {
        std::string line = menu.toStdString();
        if (parameters != nullptr)
            for (const QString& parameter : *parameters)
                line += " | " + parameter.toStdString();
        menus.push_back(line);
    }

    std::vector<GuiChange> changes;
    // A remote panel's master as reported: (panel, master, whether it is this controller).
    std::vector<std::tuple<std::string, std::string, bool>> masterChanges;
    // User-defined aux lists: (list, button) mapping changes and (list, name) name changes.
    std::vector<std::pair<int, int>> listChanges;
    std::vector<std::pair<int, std::string>> listNames;
    // "title | argument | ..." for every menu opened.
    std::vector<std::string> menus;
    // The variants as sent, for checks of the value's type.
    std::vector<QVariant> values;
    // The thread each change arrived on.
    std::vector<QThread*> threads;
};

#pragma once

#include "foundation/ControllerInterface.h"
#include "foundation/GuiControl.h"

#include <QString>
#include <QVariant>
#include <QWidget>

#include <vector>

// The touch-screen window as pop-ups reach it while it lives: a window to open on, a controller that records the
// property sets, and a global message window that records what it is asked to show.
class RecordingTouchScreen : public QWidget, public IGuiControlInterface, public IControllerInterface {
public:
    struct Set {
        QString device;
        QString property;
        QVariant value;
    };
    struct Message {
        QString text;
        QString title;
        int severity;
        bool closeButton;
    };

    RecordingTouchScreen() {
        resize(800, 600);
        SetGUIControl(this);
    }
    ~RecordingTouchScreen() override { SetGUIControl(nullptr); }
    RecordingTouchScreen(const RecordingTouchScreen&) = delete;
    RecordingTouchScreen& operator=(const RecordingTouchScreen&) = delete;

    void FrameValueChanged(QString, QString, QVariant) override {}
    IControllerInterface* GetFrameControlInterface() override { return this; }
    void ShowGlobalMessage(const QString& text, const QString& title, int severity, bool closeButton) override {
        messages.push_back({text, title, severity, closeButton});
    }
    void SetValue(QString device, QString property, QVariant value) override {
        sets.push_back({device, property, value});
    }
    void GetValue(QString, QString, QVariant*) override {}

    std::vector<Set> sets;
    std::vector<Message> messages;
};

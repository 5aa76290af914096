/*
 * Drives a real TouchScreenWindow and records its reactions as strings in one shared log. Each
 * recording page appends its bare title when told of a value, while lambdas connected to the
 * window's signals append a prefixed line with the arguments. A test calls report() to feed in a
 * value, then take() to collect the entries in order and empty the log for the next step.
 */
#pragma once

// The touch-screen window with a recording page under every menu title, and its value signals recorded in the same
// log, so a test sees which pages were told and which signals came, in the order they happened.
#include "gui/shell/MenuScreen.h"
#include "gui/shell/MenuTable.h"
#include "gui/shell/TouchScreenWindow.h"

#include "support/GuiApplication.h"

#include <QVariant>

#include <memory>
#include <string>
#include <utility>
#include <vector>

// A page that logs each value it is told as its title.
class TitleRecordingPage : public MenuScreen {
public:
    TitleRecordingPage(const char* pageTitle, std::vector<std::string>& log) : MenuScreen(nullptr), m_log(log) {
        title = QString::fromLatin1(pageTitle);
    }
    // The three arguments are dropped, so an entry shows which page was told, not what it was
    // told.
    void slotFrameValueChanged(QString, QString, QString) override { m_log.push_back(title.toStdString()); }

private:
    // Refers to the rig's own vector, which must outlive the page.
    std::vector<std::string>& m_log;
};

class FrameValueRig {
public:
    FrameValueRig() {
        // Qt needs an application object before any widget is constructed, so this comes first.
        ensureGuiApplication();
        // Built before the window, so they are the pages found by title even if the window builds its own.
        for (int label = 0; label < menuScreensCount; ++label)
            pages.push_back(std::make_unique<TitleRecordingPage>(getMenuScreen(label), log));
        window = std::make_unique<TouchScreenWindow>(nullptr);
        // Connected only once the window exists, so signals emitted by its constructor are not
        // logged.
        recordSignals();
    }
    ~FrameValueRig() {
        // The static pointer outlives the rig; cleared here, it cannot carry a destroyed screen
        // into the next test.
        MenuScreen::_activeMenuScreen = nullptr;
        window.reset();
    }

    void report(const char* device, const char* property, const char* value) {
        // The value always travels as a string variant, so "1" arrives as text and not as a
        // number.
        window->FrameValueChanged(QString::fromLatin1(device), QString::fromLatin1(property),
                                  QVariant(QString::fromLatin1(value)));
    }
    // What happened since the last look.
    std::vector<std::string> take() { return std::exchange(log, {}); }
    // The label must be from 0 to menuScreensCount - 1, as pages are stored in label order and the
    // index is not checked.
    TitleRecordingPage* page(int label) { return pages[static_cast<std::size_t>(label)].get(); }

    // Declared before the pages and the window so that it is destroyed after them, as pages hold a
    // reference to it.
    std::vector<std::string> log;
    std::vector<std::unique_ptr<TitleRecordingPage>> pages;
    std::unique_ptr<TouchScreenWindow> window;

private:
    // Empty parts keep their separators: "A", "B" and "" give "A|B|".
    static std::string triple(const QString& d, const QString& p, const QString& v) {
        return (d + "|" + p + "|" + v).toStdString();
    }
    void recordSignals() {
        TouchScreenWindow* w = window.get();
        // The window is both sender and context, so these connections end with it and the captured
        // rig pointer is not used afterwards.
        QObject::connect(w, &TouchScreenWindow::signalSlotFrameValueChanged, w,
                         [this](QString d, QString p, QString v) { log.push_back("frameValue " + triple(d, p, v)); });
        QObject::connect(w, &TouchScreenWindow::signalSlotFrameWSValueChanged, w,
                         [this](QString d, QString p, QString v) { log.push_back("wsValue " + triple(d, p, v)); });
        QObject::connect(w, &TouchScreenWindow::signalAuxDestPropertyChanged, w,
                         [this](QString d, QString p, QString v) { log.push_back("auxDest " + triple(d, p, v)); });
        QObject::connect(w, &TouchScreenWindow::signalAuxOutElementChanged, w,
                         [this](int aux) { log.push_back("auxOut " + std::to_string(aux)); });
        // to_string promotes the unsigned char to int, so 7 is logged as "colorLearn 7", not as a
        // character.
        QObject::connect(w, &TouchScreenWindow::signalColorLearnChange, w,
                         [this](unsigned char color) { log.push_back("colorLearn " + std::to_string(color)); });
        QObject::connect(w, &TouchScreenWindow::signalCardStatusChanged, w,
                         [this](SlotNumber slot) { log.push_back("cardStatus " + std::to_string(slot)); });
        QObject::connect(w, &TouchScreenWindow::signalNetworkSettingChanged, w,
                         [this](eNICInfo link) { log.push_back("network " + std::to_string(link)); });
        QObject::connect(w, &TouchScreenWindow::signalOutSettingChanged, w, [this] { log.push_back("outSetting"); });
        QObject::connect(w, &TouchScreenWindow::signalVidRefSettingChanged, w, [this] { log.push_back("vidRef"); });
        QObject::connect(w, &TouchScreenWindow::signalPGMLockedOut, w,
                         [this](bool locked) { log.push_back(locked ? "pgmLockedOut 1" : "pgmLockedOut 0"); });
        QObject::connect(w, &TouchScreenWindow::signalInputSlotChanged, w,
                         [this](SlotNumber slot, int input, eCardInputElement element) {
                             // Slot, input and element are logged in that order, so 2, 1 and 3
                             // give "inputSlot 2 1 3".
                             log.push_back("inputSlot " + std::to_string(slot) + " " + std::to_string(input) + " " +
                                           std::to_string(element));
                         });
    }
};

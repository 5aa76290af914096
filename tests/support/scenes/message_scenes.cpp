// The message windows and the error pop-up.
#include "gui/kit/DUZUtilities.h"
#include "gui/shell/messages/ErrorManager.h"
#include "gui/shell/messages/ErrorPopupWindow.h"
#include "gui/shell/messages/MessageWindow.h"

#include "support/scenes/SceneKit.h"
#include "support/scenes/SceneRegistry.h"

#include <QCoreApplication>
#include <QMouseEvent>

#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace picture;

// A message window over an 800×600 sheet that stands for the main window.
std::unique_ptr<QWidget> messageWindow(MessageSeverity severity, const char* message, const char* title) {
    // The caller gets only the sheet; the message window is created on it and is not returned.
    auto sheet = makeSheet(800, 600);
    sheet->show();
    auto* window = new MessageWindow(sheet.get());
    window->display(QString::fromUtf8(message), QString::fromUtf8(title), severity, true);
    return sheet;
}

// The error pop-up showing the most important of three active errors.
std::unique_ptr<QWidget> errorPopup() {
    auto sheet = makeSheet(800, 600);
    sheet->show();
    // The manager is shared by the whole process and is created only if there is none yet. A
    // manager that already exists is reused, along with whatever it holds.
    if (ErrorManager::pErrorManagerSingleton == nullptr)
        ErrorManager::initErrorManager();
    ErrorManager* errors = ErrorManager::pErrorManagerSingleton;
    // All three errors are posted before the pop-up is created, so display() has them to choose
    // from. The first two calls pass numbers, the third passes strings.
    errors->postError(FrameCardErr, 5, 0, 0);
    errors->postError(InputLOS, 3, 2, 0);
    errors->postError(FrameConnectionLost, QStringLiteral("Panel"), QString(), QString());
    auto* popup = new ErrorPopupWindow(sheet.get());
    popup->display();
    return sheet;
}

// messageWindow takes arguments and a scene function takes none, so lambdas supply the severity
// and texts; errorPopup needs no wrapper.
const SceneFamily kMessageScenes(40, {
    {"message-yes-no",
     [] {
         return messageWindow(eSeverityCautionYesNo, "Replace the stored memory 12 with the current setup?",
                              "Memory 12");
     }},
    {"message-busy",
     [] {
         return messageWindow(eSeverityNoteBusy, "Waiting for initialization to complete...",
                              "ZRV-5300 Initializing");
     }},
    {"message-error-options",
     [] {
         return messageWindow(eSeverityErrorClearOptions, "Input card in slot # 3 has failed or is missing.",
                              "Input Card 3");
     }},
    {"error-popup", errorPopup},
});

} // namespace

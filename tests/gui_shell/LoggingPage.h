#pragma once

#include "gui/shell/MenuScreen.h"

#include <string>
#include <vector>

// A page that logs, into a log shared with other pages, the values it is told, as "title: device property value".
class LoggingPage : public MenuScreen {
public:
    LoggingPage(QWidget* parent, const char* pageTitle, std::vector<std::string>* log)
        : MenuScreen(parent), m_log(log) {
        title = QString::fromLatin1(pageTitle);
        createControls();
    }
    void slotFrameValueChanged(QString device, QString property, QString value) override {
        m_log->push_back((title + ": " + device + ' ' + property + ' ' + value).toStdString());
    }

private:
    std::vector<std::string>* m_log;
};

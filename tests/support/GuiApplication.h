#pragma once

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

// The temporary directory that holds this process's user-scope settings files.
inline QTemporaryDir& guiSettingsDirectory() {
    // Built before the settings object, so destroyed after it has written its file.
    static QTemporaryDir directory;
    return directory;
}

// One widget application per process, with the user-scope settings in a temporary directory so that no test or
// picture reads or writes the user's real file. Call before the first widget is built.
inline QApplication& ensureGuiApplication() {
    static const bool redirected = [] {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, guiSettingsDirectory().path());
        return true;
    }();
    (void)redirected;
    static int argc = 1;
    static char name[] = "zrv-gui";
    static char* argv[] = {name, nullptr};
    // Never destroyed: widgets kept in statics may outlive any scope here.
    static auto* application = new QApplication(argc, argv);
    return *application;
}

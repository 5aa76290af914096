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

inline char** guiApplicationArgv();

// One widget application per process, with the user-scope settings in a temporary directory so that no test or
// picture reads or writes the user's real file. Call before the first widget is built.
inline QApplication& ensureGuiApplication() {
    static const bool redirected = [] {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, guiSettingsDirectory().path());
        return true;
    }();
    (void)redirected;
    static int argc = 1;
    // Never destroyed: widgets kept in statics may outlive any scope here.
    static auto* application = new QApplication(argc, guiApplicationArgv());
    return *application;
}

// The command line the application was built with; the application reads its arguments from it.
inline char** guiApplicationArgv() {
    static char name[] = "zrv-gui";
    static char* argv[] = {name, nullptr};
    return argv;
}

// For the life of the object the program reads as started under another name (for example the bench name that
// applies values at once instead of waiting for the frame).
class ScopedProgramName {
public:
    explicit ScopedProgramName(const char* path) : m_saved(guiApplicationArgv()[0]), m_path(path) {
        guiApplicationArgv()[0] = m_path.data();
    }
    ~ScopedProgramName() { guiApplicationArgv()[0] = m_saved; }
    ScopedProgramName(const ScopedProgramName&) = delete;
    ScopedProgramName& operator=(const ScopedProgramName&) = delete;

private:
    char* m_saved;
    QByteArray m_path;
};

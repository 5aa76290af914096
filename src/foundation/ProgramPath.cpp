/*
 * Settles the directory under which the data directory lives and creates that data directory. A
 * recorded directory wins; without one, the first GetProgramExecPath looks up the executable's
 * directory and keeps it for later calls.
 */
#include "foundation/ProgramPath.h"

#include "foundation/Debug.h"
#include "foundation/SysErrors.h"

#include <QCoreApplication>
#include <QDir>
#include <QString>

#include <filesystem>
#include <mutex>
#include <system_error>

namespace {
std::mutex g_pathGuard;
std::string g_sExecPath;

std::string WithSlash(std::string directory) {
    if (directory.empty() || directory.back() != '/')
        directory += '/';
    return directory;
}
} // namespace

std::string ExecutableDirectory() {
    if (QCoreApplication::instance() != nullptr)
        return WithSlash(QCoreApplication::applicationDirPath().toStdString());
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        ErrorPrintf("ExecutableDirectory: /proc/self/exe unreadable (%s); using the working directory\r\n",
                    error.message().c_str());
        return WithSlash(std::filesystem::current_path(error).string());
    }
    return WithSlash(executable.parent_path().string());
}

void SetProgramExecPath(const std::string& directory) {
    std::lock_guard guard(g_pathGuard);
    // An empty directory bypasses WithSlash, which would turn it into "/". Empty means that the
    // next GetProgramExecPath looks the directory up again.
    g_sExecPath = directory.empty() ? std::string() : WithSlash(directory);
}

std::string GetProgramExecPath() {
    std::lock_guard guard(g_pathGuard);
    // The lookup runs under the lock, so ExecutableDirectory must not call back into this
    // function: the mutex is not recursive.
    if (g_sExecPath.empty())
        g_sExecPath = ExecutableDirectory();
    return g_sExecPath;
}

int CreateDataDirectory() {
    const QString base = QString::fromStdString(GetProgramExecPath());
    if (QDir(base).mkpath(QStringLiteral("ZRVData")))
        return SYS_OK;
    ErrorPrintf("CreateDataDirectory: cannot create %sZRVData\r\n", base.toLocal8Bit().constData());
    return SYS_FAILURE;
}

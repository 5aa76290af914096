/*
 * Keeps the program's start-up path under a mutex and derives from it the directory in which the
 * data directory is made.
 */
#include "link/ProgramPath.h"

#include "foundation/SysErrors.h"

#include <QDir>
#include <QString>
#include <mutex>

namespace {
std::mutex g_pathGuard;
std::string g_sInvocationPath;
} // namespace

void SetProgramExecPath(const char* argv0) {
    std::lock_guard guard(g_pathGuard);
    g_sInvocationPath = argv0 ? argv0 : "";
}

std::string GetProgramExecPath() {
    std::lock_guard guard(g_pathGuard);
    // "/opt/x/prog" gives "/opt/x/".
    const auto slash = g_sInvocationPath.rfind('/');
    return slash == std::string::npos ? std::string() : g_sInvocationPath.substr(0, slash + 1);
}

int CreateDataDirectory() {
    const QString base = QString::fromStdString(GetProgramExecPath());
    // An empty base means the working directory. mkpath also succeeds when the directory already
    // exists.
    return QDir(base.isEmpty() ? QStringLiteral(".") : base).mkpath(QStringLiteral("ZRVData")) ? SYS_OK : SYS_FAILURE;
}

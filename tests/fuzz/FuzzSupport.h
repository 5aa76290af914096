#pragma once

// What the fuzz targets share: quiet Qt logging, one program directory with its data directory for the whole run,
// and the cutting of an input into lines.
#include "foundation/FileSystemSync.h"
#include "foundation/ProgramPath.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtGlobal>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

inline void Silence(QtMsgType, const QMessageLogContext&, const QString&) {}

inline void Check(bool condition) {
    if (!condition)
        std::abort();
}

// Set up once per process: Qt's messages are dropped, the data files live in a temporary program directory, and
// flushing the disks is nothing. The data directory's path.
inline const std::string& DataDirectory() {
    static const std::string path = [] {
        qInstallMessageHandler(Silence);
        // In memory where the machine has it: every save is flushed to disk, which would bound the runs per second.
        static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                                     ? QStringLiteral("/dev/shm/zrv-fuzz-XXXXXX")
                                     : QDir::tempPath() + QStringLiteral("/zrv-fuzz-XXXXXX"));
        Check(dir.isValid());
        SetProgramExecPath(dir.path().toStdString());
        Check(CreateDataDirectory() == 0);
        SetFileSystemSync([] {});
        return dir.path().toStdString() + "/ZRVData";
    }();
    return path;
}

inline std::string_view Bytes(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The input's lines, without their line ends; a bounded number so that one input stays quick.
inline std::vector<std::string> Lines(std::string_view text, size_t most = 64) {
    std::vector<std::string> lines;
    while (!text.empty() && lines.size() < most) {
        const size_t end = text.find('\n');
        std::string line(text.substr(0, end));
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

} // namespace fuzz

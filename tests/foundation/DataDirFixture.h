#pragma once

#include "support/RecordingGui.h"

#include "foundation/GuiControl.h"
#include "foundation/ProgramPath.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <vector>

// A fresh program directory with its data directory, so that data files never land beside the test binary.
class DataDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        SetProgramExecPath(m_dir.path().toStdString());
        ASSERT_EQ(CreateDataDirectory(), 0);
    }

    std::string DataDir() const { return m_dir.path().toStdString() + "/ZRVData"; }
    std::string DataFile(const std::string& name) const { return DataDir() + "/" + name; }

    static bool Exists(const std::string& path) { return std::ifstream(path).good(); }

    static std::string ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    static void WriteFile(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }

    // The names in the data directory, so that leftovers of a failed save show up.
    std::vector<std::string> DataDirEntries() const {
        std::vector<std::string> names;
        for (const QString& name :
             QDir(QString::fromStdString(DataDir())).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot))
            names.push_back(name.toStdString());
        return names;
    }

    QTemporaryDir m_dir;
};

// Files may not grow beyond bytes while it lives: a write that crosses the limit fails as on a full disk, which
// root cannot bypass the way it bypasses permissions.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_previousHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_saved{};
    void (*m_previousHandler)(int) = SIG_DFL;
};

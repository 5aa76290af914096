/*
 * Finds, reads, saves and removes the files that hold the controller's persistent data. A kind is
 * looked up in a fixed table and its path is built under the program's directory; whole files are
 * then read or written by path. A save goes to a temporary file that replaces the old one only
 * after the data is on disk. One shared manager holds the flag for a pending restore, which
 * SaveNvFile and RemoveNvFile check first, whereas SaveTextFile itself does not.
 */
#include "foundation/NVMgr.h"

#include "foundation/Debug.h"
#include "foundation/GuiControl.h"
#include "foundation/ProgramPath.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QString>

#include <pugixml.hpp>

#include <array>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

// A new kind needs a row here and a larger array size; a kind without a row gets SYS_FAILURE from
// the lookup and -1 as its file size.
constexpr std::array<tag_sNVMgrMemoryTableLine, 8> sNVMgrMemoryTable = {{
    {NV_SYSTEM_VARS, "SysVar.txt"},
    {NV_BUS_TRANSLATOR, "BusTranslator.txt"},
    {NV_TALLY, "Tally.txt"},
    {NV_SHOTBOX, "Shotbox.txt"},
    {NV_ALL_TRANS, "AllTrans.txt"},
    {NV_CUSTOM_MAP, "CustomMap.txt"},
    {NV_REMOTE_PANEL, "RemotePanel.txt"},
    {NV_USER_DEFINED_LISTS, "UserDefinedLists.txt"},
}};

// An error message (severity 13).
constexpr int kSaveRefusedSeverity = 13;

QString ToQString(const std::string& text) {
    return QString::fromLocal8Bit(text.data(), qsizetype(text.size()));
}

// Paths as messages show them: without the doubled slashes of the file table's path form.
std::string Shown(const std::string& path) {
    return QDir::cleanPath(ToQString(path)).toLocal8Bit().toStdString();
}

} // namespace

// Copies out the first matching row. The row may be null when only the presence of the kind
// matters, and it is left alone on failure.
int NVMgr::GetDataFromTable(tag_eNVDATATypes kind, tag_sNVMgrMemoryTableLine* row) const {
    for (const tag_sNVMgrMemoryTableLine& line : sNVMgrMemoryTable) {
        if (line.eNVDataType == static_cast<unsigned int>(kind)) {
            if (row)
                *row = line;
            return SYS_OK;
        }
    }
    ErrorPrintf("NVMgr::GetDataFromTable: Can't find enumerated type '%d' in table.\r\n", static_cast<int>(kind));
    return SYS_FAILURE;
}

int NVMgr::GetNvFileName(tag_eNVDATATypes kind, std::string* path) const {
    tag_sNVMgrMemoryTableLine row{};
    const int found = GetDataFromTable(kind, &row);
    if (found != SYS_OK)
        return found;
    // With /opt/panel/ as the program's directory, NV_TALLY gives /opt/panel///ZRVData/Tally.txt,
    // since the parts bring slashes of their own. The system reads repeated slashes as one, and
    // Shown tidies them for messages.
    if (path)
        *path = GetProgramExecPath() + "/" + GetRawFilePath() + "/" + row.sFileName;
    return SYS_OK;
}

int NVMgr::GetNvFileName(tag_eNVDATATypes kind, char* path, std::size_t size) const {
    std::string full;
    const int found = GetNvFileName(kind, &full);
    if (found != SYS_OK)
        return found;
    if (!path)
        return SYS_NULL_ARGUMENT;
    // The extra byte is for the closing zero: a path of 40 characters needs a size of at least 41.
    if (full.size() + 1 > size)
        return SYS_TABLE_FULL;
    std::memcpy(path, full.c_str(), full.size() + 1);
    return SYS_OK;
}

int NVMgr::GetRawNvFileName(tag_eNVDATATypes kind, std::string* name) const {
    tag_sNVMgrMemoryTableLine row{};
    const int found = GetDataFromTable(kind, &row);
    if (found == SYS_OK && name)
        *name = row.sFileName;
    return found;
}

// A missing file gives 0 and an unknown kind -1, so ReadNvFile's test for less than 1 catches
// both.
long NVMgr::GetNvFileSize(tag_eNVDATATypes kind) const {
    std::string path;
    if (GetNvFileName(kind, &path) != SYS_OK)
        return -1;
    return FileSize(path.c_str());
}

std::string NVMgr::GetAppFilePath() const {
    return QCoreApplication::applicationDirPath().toStdString() + "/";
}

// The static is built on the first call and its address is never null; all callers share its
// restore flag.
NVMgr* GetNonVolatileMgr() {
    static NVMgr manager;
    return &manager;
}

long FileSize(const char* path) {
    if (!path)
        return 0;
    std::FILE* file = std::fopen(path, "rb");
    if (!file)
        return 0;
    long size = 0;
    if (std::fseek(file, 0, SEEK_END) == 0)
        size = std::ftell(file);
    std::fclose(file);
    return size < 0 ? 0 : size;
}

const char* GetFilePath() {
    return "./ZRVData";
}

const char* GetRawFilePath() {
    return "/ZRVData";
}

int ReadNvFile(tag_eNVDATATypes kind, const std::string& path, const char* owner, std::string* text) {
    // The size is taken from the table's file for the kind but the text from path, so both must
    // name the same file.
    if (GetNonVolatileMgr()->GetNvFileSize(kind) < 1) {
        ErrorPrintf("Reading %s from NV (%d)\r\n", owner, SYS_FAILURE);
        return SYS_NOT_FOUND;
    }
    if (path.empty()) {
        ErrorPrintf("Filename (%d) from NVMgr empty\r\n", static_cast<int>(kind));
        return SYS_FAILURE;
    }
    std::FILE* file = std::fopen(path.c_str(), "r");
    if (!file)
        return SYS_FAILURE;
    std::string content;
    char chunk[4096];
    std::size_t count = 0;
    while ((count = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        content.append(chunk, count);
    // fread returns 0 both at the end of the file and on an error. ferror tells them apart, so a
    // partly read file is not handed out and text stays as it was.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed)
        return SYS_FAILURE;
    if (text)
        *text = std::move(content);
    return SYS_OK;
}

void SetAsideUnreadableFile(const std::string& path, const std::string& text) {
    pugi::xml_document document;
    // Parsed a second time only to get the reason and the byte offset for the message.
    const pugi::xml_parse_result parsed = document.load_string(text.c_str(), pugi::parse_default);
    const std::string aside = path + ".bad";
    // Only the latest bad copy is kept; it is the one the running values did not come from.
    QFile::remove(ToQString(aside));
    // QFile::rename does not overwrite an existing file, so the old .bad copy has to go first.
    const bool kept = QFile::rename(ToQString(path), ToQString(aside));
    ErrorPrintf("Data file %s not readable: %s at byte %lld; using defaults, file %s\r\n", Shown(path).c_str(),
                parsed.description(), static_cast<long long>(parsed.offset),
                kept ? ("kept as " + Shown(aside)).c_str() : "could not be set aside");
}

int SaveTextFile(const std::string& path, const std::string& text) {
    QSaveFile file(ToQString(path));
    if (!file.open(QIODevice::WriteOnly)) {
        ErrorPrintf("Saving %s failed: %s\r\n", Shown(path).c_str(), file.errorString().toLocal8Bit().constData());
        return SYS_FAILURE;
    }
    // QSaveFile::commit() renames the temporary file even after a failed write (Qt 6.4), so every step is checked
    // before it is allowed to replace the old file; the data is on disk before the rename.
    const qint64 written = file.write(text.data(), qint64(text.size()));
    // The order matters: flush passes Qt's buffer to the system, and only then can fsync force it
    // onto the disk. A short write ends the chain at the first test.
    const bool complete = written == qint64(text.size()) && file.flush() && file.error() == QFileDevice::NoError &&
                          ::fsync(file.handle()) == 0;
    if (!complete) {
        ErrorPrintf("Saving %s failed: %s\r\n", Shown(path).c_str(), file.errorString().toLocal8Bit().constData());
        file.cancelWriting();
        return SYS_FAILURE;
    }
    if (!file.commit()) {
        ErrorPrintf("Saving %s failed: %s\r\n", Shown(path).c_str(), file.errorString().toLocal8Bit().constData());
        return SYS_FAILURE;
    }
    return SYS_OK;
}

namespace {
struct RestoreWaitRefusal {
    const char* log;
    const char* text;
    const char* title;
};
// By RefusedAction.
constexpr RestoreWaitRefusal kRestoreWaitRefusals[] = {
    {"Save refused: a restore waits for Restart",
     "Nothing was saved.  The system restore waits for Restart: saving now would write the old settings over the "
     "restored ones.",
     "Error: Save refused"},
    {"Recall refused: a restore waits for Restart",
     "Nothing was recalled.  The system restore waits for Restart: the memory registers are the restored ones, not "
     "those the screens show, until the controller restarts.",
     "Error: Recall refused"},
    {"Reset refused: a restore waits for Restart",
     "Nothing was reset.  The system restore waits for Restart: a reset now would write over the restored settings, "
     "or be undone by them at the restart.",
     "Error: Reset refused"},
};
} // namespace

bool RefuseWhileRestoreAwaitsRestart(RefusedAction what) {
    if (!GetNonVolatileMgr()->IsRestoreAwaitingRestart())
        return false;
    // The enumerator is the index, so the table must keep the order Save, Recall, Reset: Recall is
    // 1 and picks the second entry.
    const RestoreWaitRefusal& refusal = kRestoreWaitRefusals[static_cast<int>(what)];
    SysPrint::Printf(LOG_WARNING, "%s", refusal.log);
    if (IGuiControlInterface* gui = GetGUIControl())
        gui->ShowMessage(refusal.text, refusal.title, kSaveRefusedSeverity);
    return true;
}

// Every owner's write comes here, so a writer that does not ask first is refused all the same.
int SaveNvFile(const DataStorage& store, const std::string& path) {
    if (RefuseWhileRestoreAwaitsRestart())
        return SYS_WRONG_TYPE;
    return store.SaveFile(path.c_str());
}

int RemoveNvFile(const std::string& path) {
    // Deleting now would lose a restored file. The default action applies, so the operator sees
    // this refusal as a refused save.
    if (RefuseWhileRestoreAwaitsRestart())
        return SYS_WRONG_TYPE;
    QFile file(ToQString(path));
    if (!file.exists() || file.remove())
        return SYS_OK;
    ErrorPrintf("Removing %s failed: %s\r\n", Shown(path).c_str(), file.errorString().toLocal8Bit().constData());
    return SYS_FAILURE;
}

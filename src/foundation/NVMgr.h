#pragma once

#include "foundation/DataStorage.h"
#include "foundation/GenericMUTEX.h"
#include "foundation/SysErrors.h"

#include <atomic>
#include <string>
#include <utility>

// The kinds of persistent data, each with its file in the data directory.
enum tag_eNVDATATypes : int {
    NV_SYSTEM_VARS = 3,
    NV_BUS_TRANSLATOR = 4,
    NV_TALLY = 5,
    NV_SHOTBOX = 6,
    NV_ALL_TRANS = 7,
    NV_CUSTOM_MAP = 8,
    NV_REMOTE_PANEL = 9,
    NV_USER_DEFINED_LISTS = 10,
};

// One row of the file table.
struct tag_sNVMgrMemoryTableLine {
    unsigned int eNVDataType;
    char sFileName[200];
};

// An object that saves, loads and verifies itself on a data store.
class Saveable {
public:
    virtual ~Saveable() = default;
    virtual int SaveData(DataStorage* store) = 0;
    virtual int LoadData(DataStorage* store, bool load) = 0;
    virtual int VerifyData(DataStorage* store) = 0;
};

// Maps each kind of persistent data to its file in the data directory, and knows whether that directory holds a
// restore that waits for Restart.
class NVMgr {
public:
    // A restore has replaced the data directory: the program still runs on what it read before, and nothing may
    // write that over the restored files (nor act on the frame from a restored file the screen does not show) until
    // the restart reads them. Set when the restore's copy is done; cleared when the program starts on the directory.
    // Any thread.
    void SetRestoreAwaitingRestart(bool waiting) { m_restoreAwaitingRestart = waiting; }
    bool IsRestoreAwaitingRestart() const { return m_restoreAwaitingRestart.load(); }

    int GetDataFromTable(tag_eNVDATATypes kind, tag_sNVMgrMemoryTableLine* row) const;
    // The full path: the program's directory, "/", "/ZRVData", "/", the file name.
    int GetNvFileName(tag_eNVDATATypes kind, std::string* path) const;
    // The same text into a buffer of size bytes; -9987 when it does not fit (the buffer is then untouched).
    int GetNvFileName(tag_eNVDATATypes kind, char* path, std::size_t size) const;
    int GetRawNvFileName(tag_eNVDATATypes kind, std::string* name) const;
    // -1 for a kind outside the table, else FileSize of its path.
    long GetNvFileSize(tag_eNVDATATypes kind) const;
    // The toolkit's application directory followed by "/".
    std::string GetAppFilePath() const;

private:
    std::atomic<bool> m_restoreAwaitingRestart{false};
};

NVMgr* GetNonVolatileMgr();

// Size in bytes; 0 when the file cannot be opened.
long FileSize(const char* path);
const char* GetFilePath();
const char* GetRawFilePath();

// What a refusal while a restore waits for Restart refused: each is named as such on the screen.
enum class RefusedAction { Save, Recall, Reset };

// While a restore waits for Restart: logs and tells the operator (a message on the screen naming what was refused:
// a save or store, a recall, a reset) that what was asked is not done, and answers true. Any thread.
bool RefuseWhileRestoreAwaitsRestart(RefusedAction what = RefusedAction::Save);

// The owners' file procedures. Callers hold their own lock around them.

// Reads an owner's whole file. A missing or empty file prints "Reading <owner> from NV (-9999)" and gives -9993;
// an empty path gives -9999 with "Filename (<kind>) from NVMgr empty"; an unreadable file -9999.
int ReadNvFile(tag_eNVDATATypes kind, const std::string& path, const char* owner, std::string* text);

// Reports a file that did not parse (its name and the parser's reason) and renames it to path + ".bad", so that the
// next save does not overwrite what may still be recovered by hand.
void SetAsideUnreadableFile(const std::string& path, const std::string& text);

// Writes the text to the file through a temporary file that replaces the old one only once it is complete, so a
// failed save leaves the old file whole. 0, or -9999 with the failure reported.
int SaveTextFile(const std::string& path, const std::string& text);

// Writes the store's whole document in the data store's file form (declaration line, one element per line, no
// indentation) through SaveTextFile, as the store's own SaveFile does. 0 or -9999; while a restore waits for
// Restart nothing is written, refused as RefuseWhileRestoreAwaitsRestart says, -9998.
int SaveNvFile(const DataStorage& store, const std::string& path);

// Removes an owner's file; a file that is already gone counts as removed. 0 or -9999; refused (-9998) while a restore
// waits for Restart, as SaveNvFile is.
int RemoveNvFile(const std::string& path);

// Under the owner's lock: resets the owner's values with reset, so that nothing read from an earlier file is kept
// (the program starts again in the same process, on the same data directory or another), and points filePath at the
// file's place now. The owner then loads the file outside the lock, as it does at construction.
template <class Reset> void AdoptNvFileAfresh(GenericMUTEX& lock, tag_eNVDATATypes kind, std::string& filePath,
                                              Reset reset) {
    GenericMutexLocker guard(lock);
    reset();
    if (NVMgr* nv = GetNonVolatileMgr())
        nv->GetNvFileName(kind, &filePath);
}

// Reads the owner's file into a Store and hands it to apply. A file that does not parse is set aside and gives 0:
// the owner keeps the values it has. Otherwise ReadNvFile's result, or 0 once apply has run.
template <class Store, class Apply>
int LoadNvFile(tag_eNVDATATypes kind, const std::string& path, const char* owner, Apply&& apply) {
    std::string text;
    const int read = ReadNvFile(kind, path, owner, &text);
    if (read != SYS_OK)
        return read;
    tag_eSysErrors parsed = SYS_OK;
    Store store(text.c_str(), &parsed);
    if (parsed == SYS_XML_PARSE) {
        SetAsideUnreadableFile(path, text);
        return SYS_OK;
    }
    std::forward<Apply>(apply)(store);
    return SYS_OK;
}

// As LoadNvFile, for owners whose callers must learn that a damaged file was not read: a file that does not parse is
// set aside and the parser's status answered; otherwise apply's own answer.
template <class Store, class Apply>
int LoadNvFileOrReportDamage(tag_eNVDATATypes kind, const std::string& path, const char* owner, Apply&& apply) {
    std::string text;
    const int read = ReadNvFile(kind, path, owner, &text);
    if (read != SYS_OK)
        return read;
    tag_eSysErrors parsed = SYS_OK;
    Store store(text.c_str(), &parsed);
    if (parsed != SYS_OK) {
        SetAsideUnreadableFile(path, text);
        return parsed;
    }
    return std::forward<Apply>(apply)(store);
}

#pragma once

#include "foundation/GenericMUTEX.h"

#include <QObject>
#include <QStringList>
#include <atomic>
#include <list>
#include <memory>
#include <string>
#include <vector>

class mounted;

// What the media watcher reports: 1 the USB device list changed, 2 a medium was removed, 3 a medium was mounted.
enum sFileFinderState { FILE_FINDER_DEVICES_CHANGED = 1, FILE_FINDER_REMOVED = 2, FILE_FINDER_MOUNTED = 3 };

// Where the watcher reports, and whether a software update runs: the touch-screen window, handed in by whoever
// starts the watcher.
class IFileFinderListener {
public:
    virtual ~IFileFinderListener() = default;
    virtual void onFileFinderUpdate(const char* path, const sFileFinderState& state) = 0;
    virtual bool IsCodeUpgradeInProgress() = 0;
};

// The removable-media watcher: mounts USB partitions on five fixed mount points as they appear and unmounts them as
// they go. It is part of the program but nothing creates or starts it; the list of mounted media the GUI keeps
// stays empty.
class BFileFinder : public QObject {
    Q_OBJECT

public:
    static constexpr int kUnmountAttempts = 6;

    // Needs the superuser: otherwise prints an error and throws -9999. Unmounts whatever an earlier run left.
    BFileFinder();
    ~BFileFinder() override;

    void umountAll();
    static bool isMounted(const char* device);
    static bool isMounted2(const char* path);
    static bool filenameMatches(const char* pattern, const char* name);
    int findAllFiles(const char* pattern, const char* path);
    int SearchForFiles(const char* path, const char** patterns);
    void Rewind();
    // The next found path, or null at the end.
    const char* nextFileName();

    void setEnabled(bool on) { m_bEnabled = on; }
    bool isEnabled() const { return m_bEnabled; }
    void setListener(IFileFinderListener* listener) { m_pListener = listener; }
    // Ends the monitor loop at its next wait.
    void requestStop() { m_bStop = true; }

    // The body of the watcher thread.
    static void monitorFunction(BFileFinder* finder);

    // Runs a program with its arguments, each passed as it is (no shell reads them); true when it ran and exited
    // with 0.
    static bool runProgram(const QString& program, const QStringList& arguments);

signals:
    void update(BFileFinder* finder, const char* path, sFileFinderState state);

private:
    void report(const char* path, sFileFinderState state);

    std::list<std::unique_ptr<mounted>> m_mounted;
    GenericMUTEX m_lock{"BFileFinder mutex"};
    std::vector<std::string> m_found;
    size_t m_iReadPosition = 0;
    std::atomic<bool> m_bEnabled{false};
    std::atomic<bool> m_bStop{false};
    IFileFinderListener* m_pListener = nullptr;
};

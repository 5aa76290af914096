#pragma once

#include <QObject>
#include <QString>
#include <ctime>

// Times the block it lives in and appends an <Entry> to an XML trace beside the executable; counters built while
// another lives nest inside its <Nested> element. All counters share one file, opened by the first.
class PerformanceCounter : public QObject {
    Q_OBJECT
public:
    PerformanceCounter(const char* file, int line, const char* name);
    ~PerformanceCounter() override;

    static QString logFilePath();

private:
    struct Log;
    static Log& log();

    std::clock_t m_start;
    QString m_file;
    int m_line;
    QString m_name;
};

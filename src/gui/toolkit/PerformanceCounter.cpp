/*
 * Writes each timed block to the shared trace in two halves: construction writes the opening tags
 * with the start stamp, destruction writes the duration and the closing tags. The XML nesting
 * therefore follows the nesting of counter lifetimes. One mutex guards the shared file, stream and
 * time zero, so each half is written whole.
 */
#include "gui/toolkit/PerformanceCounter.h"

#include <QCoreApplication>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QTextStream>

struct PerformanceCounter::Log {
    QMutex lock;
    QFile file;
    QTextStream stream;
    std::clock_t zero = 0;
};

namespace {
// Assumes one million clock ticks a second, the value POSIX sets for CLOCKS_PER_SEC: 2500000 ticks
// give 2.5.
double seconds(std::clock_t ticks) {
    return static_cast<double>(ticks) / 1000000.0;
}
} // namespace

PerformanceCounter::PerformanceCounter(const char* file, int line, const char* name)
    : m_start(std::clock()), m_file(QString::fromUtf8(file)), m_line(line), m_name(QString::fromUtf8(name)) {
    Log& shared = log();
    QMutexLocker locker(&shared.lock);
    if (!shared.file.isOpen()) {
        shared.file.setFileName(logFilePath());
        shared.file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        shared.stream.setDevice(&shared.file);
        // The first counter's own start is time zero, so no entry is stamped before it.
        shared.zero = m_start;
    }
    shared.stream << "<Entry"
                  << " name = \"" << m_name << "\""
                  << " invoked = \"" << seconds(m_start - shared.zero) << "\""
                  << " file = \"" << m_file << "\""
                  << " line = \"" << m_line << "\""
                  << ">\r\n"
                  << "<Nested>\r\n";
    // Flushing now leaves the opened entry in the file even if the program ends inside the timed
    // block.
    shared.stream.flush();
}

PerformanceCounter::~PerformanceCounter() {
    // Read before the mutex is taken, so waiting for another counter's write is not added to the
    // duration.
    const std::clock_t end = std::clock();
    Log& shared = log();
    QMutexLocker locker(&shared.lock);
    shared.stream << "</Nested>\r\n"
                  << "<Duration"
                  << " time = \"" << seconds(end - m_start) << "\""
                  << "/>\r\n"
                  << "</Entry>\r\n";
    shared.stream.flush();
}

QString PerformanceCounter::logFilePath() {
    return QCoreApplication::applicationFilePath() + QCoreApplication::applicationName() + QStringLiteral(".log.xml");
}

PerformanceCounter::Log& PerformanceCounter::log() {
    static Log shared;
    return shared;
}

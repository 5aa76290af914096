// The whole program's figures against the fake frame on loopback: showing a page, a reported value reaching its page,
// a press reaching the command link (each as its 99th percentile), the idle cost with the GUI shown and the links up,
// and the start-up to the full main menu. Start-up and idle run in a fresh process each (this program started again
// with --zrv-child=...), since one process starts the program only once.
#include "ProgramBench.h"

#include "app/ProgramPageSession.h"
#include "gui/controls/HorizontalToolBar.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/transition/TransitionScreen.h"
#include "gui/shell/MenuTable.h"
#include "link/MainLoop.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTest>
#include <QTimer>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

using BenchClock = std::chrono::steady_clock;

constexpr int kBenchGuiSamples = 200;
constexpr int kBenchTransitionMe2Row = 1;
constexpr int kBenchTransitionPgmRow = 2;
// The idle figure: time for the start-up traffic, the remote servers' start delays (25 s at most) and the painting
// threads Qt keeps for 30 s after their last task to pass, then the time measured.
constexpr int kBenchIdleSettleMs = 32000;
constexpr int kBenchIdleMeasureMs = 10000;

double benchMs(BenchClock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// The program started against a fake frame that serves all three links, the fader-bar link on its fixed port as
// run.sh does; when that port is taken, against a frame on free ports (the fader-bar link then stays down).
std::unique_ptr<ProgramPageSession> benchStartSession() {
    for (const FakeFrame::Ports ports : {FakeFrame::Ports{0, 0, MainLoop::kFastLinkPort}, FakeFrame::Ports{}}) {
        auto session = std::make_unique<ProgramPageSession>(ports);
        if (session->start())
            return session;
    }
    return nullptr;
}

bool benchFaderLinkUp(ProgramPageSession& session) {
    return session.frame().Connections(FakeFrame::Link::Fader) > 0;
}

// The running program this process drives; started by the first GUI figure, shut down before the process ends.
std::unique_ptr<ProgramPageSession>& benchSessionSlot() {
    static std::unique_ptr<ProgramPageSession> session;
    return session;
}

ProgramPageSession* benchSession() {
    auto& session = benchSessionSlot();
    if (!session)
        session = benchStartSession();
    return session.get();
}

// Reports the 50th and 99th percentiles and the worst of the samples as counters (milliseconds).
void benchReportPercentiles(benchmark::State& state, std::vector<double> samples) {
    if (samples.empty())
        return;
    std::sort(samples.begin(), samples.end());
    const auto at = [&](double fraction) {
        const auto rank = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(samples.size())));
        return samples[std::clamp<std::size_t>(rank, 1, samples.size()) - 1];
    };
    state.counters["p50_ms"] = at(0.50);
    state.counters["p99_ms"] = at(0.99);
    state.counters["max_ms"] = samples.back();
}

// Showing each main-menu page in turn by its title, until it is shown and painted.
void PageSwitch(benchmark::State& state) {
    ProgramPageSession* session = benchSession();
    if (session == nullptr) {
        state.SkipWithError("the program did not start against the fake frame");
        return;
    }
    std::vector<QString> titles;
    for (int menu = MENU_TRANSITION; menu <= MENU_HELP; ++menu) {
        const QString title = QString::fromLatin1(getMenuScreen(menu));
        if (session->showPage(title) != nullptr)
            titles.push_back(title);
    }
    if (titles.size() < 2) {
        state.SkipWithError("fewer than two main-menu pages show");
        return;
    }
    std::vector<double> samples;
    std::size_t next = 0;
    for (auto _ : state) {
        const QString& title = titles[next++ % titles.size()];
        const auto start = BenchClock::now();
        benchmark::DoNotOptimize(session->showPage(title));
        QCoreApplication::processEvents();
        const auto took = BenchClock::now() - start;
        state.SetIterationTime(std::chrono::duration<double>(took).count());
        samples.push_back(benchMs(took));
    }
    benchReportPercentiles(state, std::move(samples));
    state.SetLabel(std::to_string(titles.size()) + " pages");
}
BENCHMARK(PageSwitch)->Iterations(kBenchGuiSamples)->UseManualTime()->Unit(benchmark::kMillisecond);

// A transition curve as the controller reports it, from the window's frame-value entry until the page's curve
// row shows it and has painted.
void ReportedValueToPage(benchmark::State& state) {
    ProgramPageSession* session = benchSession();
    auto* page = session ? dynamic_cast<TransitionScreen*>(session->showPage("Transition Menu")) : nullptr;
    if (page == nullptr) {
        state.SkipWithError("no transition page");
        return;
    }
    ToolBar* row = page->curveToolBar(kBenchTransitionMe2Row);
    std::vector<double> samples;
    int curve = 1;
    for (auto _ : state) {
        curve = curve == 1 ? 3 : 1;
        const auto start = BenchClock::now();
        session->window().FrameValueChanged("M/E 2", "TransitionCurve", QVariant(QString::number(curve)));
        const bool shown = ProcessEventsUntil([&] { return row->getActiveButton() == curve; }, 5000);
        QCoreApplication::processEvents();
        const auto took = BenchClock::now() - start;
        if (!shown) {
            state.SkipWithError("the reported curve did not reach the page");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(took).count());
        samples.push_back(benchMs(took));
    }
    benchReportPercentiles(state, std::move(samples));
}
BENCHMARK(ReportedValueToPage)->Iterations(kBenchGuiSamples)->UseManualTime()->Unit(benchmark::kMillisecond);

// A press on a curve button of the transition page until the fake frame has read the document on its command link
// (stamped on the frame's own thread as it arrives).
void TouchToCommandLink(benchmark::State& state) {
    ProgramPageSession* session = benchSession();
    auto* page = session ? dynamic_cast<TransitionScreen*>(session->showPage("Transition Menu")) : nullptr;
    if (page == nullptr) {
        state.SkipWithError("no transition page");
        return;
    }
    std::atomic<BenchClock::rep> arrived{0};
    session->frame().SetOnReceived([&](FakeFrame::Link link, const std::string& document) {
        if (link == FakeFrame::Link::Command && document.find("<TransCurve>") != std::string::npos)
            arrived = BenchClock::now().time_since_epoch().count();
    });
    const QList<TouchButton*> buttons = page->curveToolBar(kBenchTransitionPgmRow)->buttons();
    std::vector<double> samples;
    int button = 1;
    for (auto _ : state) {
        button = button == 1 ? 2 : 1;
        arrived = 0;
        const auto start = BenchClock::now();
        QTest::mouseClick(buttons.at(button), Qt::LeftButton);
        const bool sent = ProcessEventsUntil([&] { return arrived.load() != 0; }, 5000);
        if (!sent) {
            state.SkipWithError("the press reached no command link");
            break;
        }
        const auto took = BenchClock::duration(arrived.load()) - start.time_since_epoch();
        state.SetIterationTime(std::chrono::duration<double>(took).count());
        samples.push_back(benchMs(took));
        // The acknowledgement and whatever the press set off settle before the next press.
        QCoreApplication::processEvents();
    }
    session->frame().SetOnReceived({});
    benchReportPercentiles(state, std::move(samples));
}
BENCHMARK(TouchToCommandLink)->Iterations(kBenchGuiSamples)->UseManualTime()->Unit(benchmark::kMillisecond);

// Runs this program again with the child's argument and reads the numbers it writes back; empty on failure.
std::vector<double> benchRunChild(const char* mode) {
    char self[4096] = {};
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0)
        return {};
    // The child's own trace is not a figure.
    const std::string command = std::string("'") + std::string(self, static_cast<std::size_t>(length)) +
                                "' --zrv-child=" + mode + " 2>/dev/null";
    std::FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return {};
    std::vector<double> values;
    double value = 0;
    while (std::fscanf(pipe, "%lf", &value) == 1)
        values.push_back(value);
    return pclose(pipe) == 0 ? values : std::vector<double>{};
}

// Start-up to the full main menu: from building the application object, the fake frame and the program to the
// frame link up and the main menu usable.
void StartUp(benchmark::State& state) {
    // The GUI figures' program holds the fader-bar port and shares the cores: it ends before a child starts.
    benchShutdownProgram();
    for (auto _ : state) {
        const std::vector<double> values = benchRunChild("startup");
        if (values.size() != 2) {
            state.SkipWithError("the start-up child failed");
            return;
        }
        state.SetIterationTime(values[0] / 1000.0);
        state.counters["startup_ms"] = values[0];
        // Whether this run's fake frame served the fader-bar link (0: its fixed port was taken, the link went
        // elsewhere or stayed down), so that figures of the two cases are not compared unawares.
        state.counters["fader_link"] = values[1];
    }
}
BENCHMARK(StartUp)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// Idle: the GUI shown and the links up against a quiet fake frame, the whole process's CPU time over ten seconds as
// a share of one core, and its resident memory at the end.
void Idle(benchmark::State& state) {
    benchShutdownProgram();
    for (auto _ : state) {
        const std::vector<double> values = benchRunChild("idle");
        if (values.size() != 3) {
            state.SkipWithError("the idle child failed");
            return;
        }
        state.SetIterationTime(kBenchIdleMeasureMs / 1000.0);
        state.counters["cpu_pct"] = values[0];
        state.counters["rss_mb"] = values[1];
        state.counters["fader_link"] = values[2];
    }
}
BENCHMARK(Idle)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

double benchProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double benchResidentMb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
    }
    return 0;
}

// Runs the event loop for the time, as the program's main does.
void benchRunEventLoop(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

int benchChildMain(std::string_view mode) {
    // The program's trace goes to standard output: the figures go to where it was, the trace to nowhere.
    const int figures = dup(STDOUT_FILENO);
    const int nowhere = open("/dev/null", O_WRONLY);
    if (figures < 0 || nowhere < 0)
        return 1;
    dup2(nowhere, STDOUT_FILENO);
    close(nowhere);
    std::string out;
    {
        const auto start = BenchClock::now();
        const std::unique_ptr<ProgramPageSession> session = benchStartSession();
        if (!session)
            return 1;
        const double startUpMs = benchMs(BenchClock::now() - start);
        if (mode == "startup") {
            out = std::to_string(startUpMs) + " " + (benchFaderLinkUp(*session) ? "1" : "0") + "\n";
        } else if (mode == "idle") {
            benchRunEventLoop(kBenchIdleSettleMs);
            const double cpuBefore = benchProcessCpuSeconds();
            const auto wallBefore = BenchClock::now();
            benchRunEventLoop(kBenchIdleMeasureMs);
            const double cpu = benchProcessCpuSeconds() - cpuBefore;
            const double wall = std::chrono::duration<double>(BenchClock::now() - wallBefore).count();
            out = std::to_string(100.0 * cpu / wall) + " " + std::to_string(benchResidentMb()) + " " +
                  (benchFaderLinkUp(*session) ? "1" : "0") + "\n";
        } else {
            return 1;
        }
    }
    const bool written = write(figures, out.data(), out.size()) == static_cast<ssize_t>(out.size());
    close(figures);
    return written ? 0 : 1;
}

void benchShutdownProgram() {
    benchSessionSlot().reset();
}

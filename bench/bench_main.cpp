// zrv-bench: the speed figures. Run with --benchmark_repetitions=5 on a shared machine and read the medians.
#include "ProgramBench.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <string_view>

int main(int argc, char** argv) {
    constexpr std::string_view childOption = "--zrv-child=";
    if (argc == 2 && std::string_view(argv[1]).starts_with(childOption))
        return benchChildMain(std::string_view(argv[1]).substr(childOption.size()));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // The library's reporter for its flags (--benchmark_format, --benchmark_color, --benchmark_counters_tabular),
    // made while standard output is still the terminal that decides the colours; --benchmark_out gets its own.
    benchmark::BenchmarkReporter* reporter = benchmark::CreateDefaultDisplayReporter();
    // The running program traces to standard output: the figures keep it, the trace goes to nowhere.
    const int figuresFd = dup(STDOUT_FILENO);
    const int nowhere = open("/dev/null", O_WRONLY);
    if (reporter == nullptr || figuresFd < 0 || nowhere < 0 || dup2(nowhere, STDOUT_FILENO) < 0)
        return 1;
    close(nowhere);
    std::ofstream figures("/dev/fd/" + std::to_string(figuresFd), std::ios::app);
    reporter->SetOutputStream(&figures);
    reporter->SetErrorStream(&figures);
    benchmark::RunSpecifiedBenchmarks(reporter);
    benchShutdownProgram();
    benchmark::Shutdown();
    return 0;
}

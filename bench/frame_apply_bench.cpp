// Applying a full-state document to the model against only parsing the same text: applying should cost no more
// than three times the bare parse. On a shared machine the two separate figures drift apart with the load, so
// ApplyOverParse times both alternately on the thread's own CPU clock and reports their ratio.
#include "foundation/Debug.h"
#include "frame/FrameHandler.h"
#include "frame/FrameSettings.h"
#include "frame/FrameStatus.h"
#include "frame/fixtures/FullStateXml.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <QtGlobal>

#include <ctime>
#include <memory>

namespace {

void Quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

double benchThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void ParseOnly(benchmark::State& state) {
    for (auto _ : state) {
        pugi::xml_document document;
        benchmark::DoNotOptimize(document.load_string(kFullStateXml));
    }
}
BENCHMARK(ParseOnly);

void ParseAndApply(benchmark::State& state) {
    qInstallMessageHandler(&Quiet);
    auto settings = std::make_unique<FrameSettings>();
    auto status = std::make_unique<FrameStatus>();
    FrameHandler handler;
    for (auto _ : state) {
        tag_eSysErrors parsed = SYS_OK;
        FrameXMLData in(kFullStateXml, &parsed);
        FrameXMLData reply(static_cast<const char*>(nullptr), &parsed);
        benchmark::DoNotOptimize(handler.ProcessXML(nullptr, in, reply, settings.get(), status.get(), settings.get(),
                                                    status.get(), nullptr));
    }
}
BENCHMARK(ParseAndApply);

void ApplyOverParse(benchmark::State& state) {
    qInstallMessageHandler(&Quiet);
    auto settings = std::make_unique<FrameSettings>();
    auto status = std::make_unique<FrameStatus>();
    FrameHandler handler;
    double parsing = 0;
    double applying = 0;
    for (auto _ : state) {
        const double start = benchThreadSeconds();
        {
            pugi::xml_document document;
            benchmark::DoNotOptimize(document.load_string(kFullStateXml));
        }
        const double parsed = benchThreadSeconds();
        {
            tag_eSysErrors result = SYS_OK;
            FrameXMLData in(kFullStateXml, &result);
            FrameXMLData reply(static_cast<const char*>(nullptr), &result);
            benchmark::DoNotOptimize(handler.ProcessXML(nullptr, in, reply, settings.get(), status.get(),
                                                        settings.get(), status.get(), nullptr));
        }
        const double applied = benchThreadSeconds();
        parsing += parsed - start;
        applying += applied - parsed;
    }
    state.counters["ratio"] = parsing > 0 ? applying / parsing : 0;
}
BENCHMARK(ApplyOverParse);

} // namespace

// Applying a full-state document to the model against only parsing the same text: applying should cost no more
// than a few times the bare parse.
#include "foundation/Debug.h"
#include "frame/FrameHandler.h"
#include "frame/FrameSettings.h"
#include "frame/FrameStatus.h"
#include "frame/fixtures/FullStateXml.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <QtGlobal>
#include <memory>

namespace {

void Quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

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

} // namespace

BENCHMARK_MAIN();

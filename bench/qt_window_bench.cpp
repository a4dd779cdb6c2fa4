// The conversion on the real Qt window (offscreen platform): a pasted input
// of growing size, end to end through the binding, the event pump and the
// history box. The time per character must stay flat; a 32,000-character
// paste should take well under 0.2 s. The input is a run of digits, the
// hardest text to lay out: it has no place to break a line.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <string>

#include "converter/commands.h"
#include "desktop/qt/main_window.h"

namespace daxie {
namespace {

void BM_ConvertOnQtWindow(benchmark::State& state) {
    std::string input = "1234.56";
    input.resize(static_cast<std::size_t>(state.range(0)), '8');
    qt::MainWindow window;
    window.showAtStart();
    for (auto _ : state) {
        state.PauseTiming();
        window.state().write(TextField::inputText, input);
        window.state().write(TextField::historyText, "");
        state.ResumeTiming();
        convertCommand(window.state(), window.services());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ConvertOnQtWindow)
    ->Arg(1 << 10)
    ->Arg(32'000)
    ->Arg(1 << 18)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
}  // namespace daxie

int main(int argc, char** argv) {
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// The digit walk over pasted inputs of growing size, with a pump that finds
// nothing pending: the time per byte must stay flat.

#include <benchmark/benchmark.h>

#include "converter/commands.h"
#include "converter/memory_state.h"

namespace daxie {
namespace {

class IdleDesktop final : public DesktopServices {
public:
    bool setClipboardText(std::string_view) override { return true; }
    bool openWebPage(std::string_view, WebPageRequester) override { return true; }
    void setTopmost(bool) override {}
    bool canKeepOnTop() const override { return true; }
    void setWindowHeight(std::int32_t) override {}
    void focusControl(Control) override {}
    void pumpEvents() override { benchmark::ClobberMemory(); }
};

void BM_DigitWalk(benchmark::State& state) {
    // Digits, a point and a Chinese character: both step widths.
    std::string input;
    while (input.size() < static_cast<std::size_t>(state.range(0))) input += "1234.5\xD2\xBC";
    input.resize(static_cast<std::size_t>(state.range(0)));
    MemoryState converter;
    IdleDesktop desktop;
    for (auto _ : state) {
        state.PauseTiming();
        converter.write(TextField::inputText, input);
        state.ResumeTiming();
        updateDigitCount(converter, desktop);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DigitWalk)->Arg(1 << 10)->Arg(32 << 10)->Arg(1 << 20)->Complexity(benchmark::oN);

}  // namespace
}  // namespace daxie

BENCHMARK_MAIN();

// Throughput of writing and reading the whole state document (10,000 imported listings).
#include <benchmark/benchmark.h>

#include "bench/state/generated_document.h"
#include "state/json_codec.h"
#include "state/state_document.h"

namespace ozlyn {
namespace {

void BM_SerialiseState(benchmark::State& state) {
  const StateDocument document = bench::generatedDocument(static_cast<std::size_t>(state.range(0)));
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string text = serialiseState(document);
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
  state.counters["documentMB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_SerialiseState)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_NormaliseState(benchmark::State& state) {
  const std::string text =
      serialiseState(bench::generatedDocument(static_cast<std::size_t>(state.range(0))));
  for (auto _ : state) {
    std::optional<StateDocument> document = normaliseState(text);
    benchmark::DoNotOptimize(document);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(text.size()) * state.iterations());
}
BENCHMARK(BM_NormaliseState)->Arg(10000)->Unit(benchmark::kMillisecond);

// Reading alone: the document read is destroyed outside the timing (above, destroying it is
// part of every iteration).
void BM_NormaliseStateReadOnly(benchmark::State& state) {
  const std::string text =
      serialiseState(bench::generatedDocument(static_cast<std::size_t>(state.range(0))));
  for (auto _ : state) {
    std::optional<StateDocument> document = normaliseState(text);
    state.PauseTiming();
    document.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(text.size()) * state.iterations());
}
BENCHMARK(BM_NormaliseStateReadOnly)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ozlyn

BENCHMARK_MAIN();

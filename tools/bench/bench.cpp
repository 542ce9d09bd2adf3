// Timings of a run: the five calculation input files of the template and sample projects,
// and each calculation program of the chain on the sample, from process start to exit.
#include <benchmark/benchmark.h>

#include "chain_support.hpp"
#include "krq/core/calc_input.hpp"
#include "krq/core/run_batch.hpp"

namespace fs = std::filesystem;

namespace {

void write_inputs(benchmark::State& state, const char* project) {
  krq::chain::ProgramFolder folder(std::string("bench_write_") + std::to_string(state.range(0)));
  krq::core::BatchProject batch;
  std::string message;
  if (!krq::core::open_batch_project(folder.path() / project, folder.path(), batch, message)) {
    state.SkipWithError(message.c_str());
    return;
  }
  for (auto _ : state) {
    std::string failed;
    if (!krq::core::write_calc_inputs(batch.data, folder.path(), &failed)) {
      state.SkipWithError(failed.c_str());
      return;
    }
  }
}

void BM_WriteCalcInputs(benchmark::State& state) {
  write_inputs(state, state.range(0) == 0 ? "新規.kq2" : "sample.kq2");
}
BENCHMARK(BM_WriteCalcInputs)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One program of the chain, process start to exit, on the sample's files and the outputs of
// the programs before it.
void BM_ChainProgram(benchmark::State& state) {
  const auto index = static_cast<size_t>(state.range(0));
  const char* program = krq::chain::calculation_programs[index];
  krq::chain::ProgramFolder folder(std::string("bench_") + program);
  std::string message;
  if (!folder.write_inputs("sample.kq2", message)) {
    state.SkipWithError(message.c_str());
    return;
  }
  if (!folder.stand_in_for_tie_member()) {
    state.SkipWithError("YIT_HAN.DAT cannot be written");
    return;
  }
  for (size_t i = 0; i < index; ++i) {
    if (!folder.run(krq::chain::calculation_programs[i]).success()) {
      state.SkipWithError("an earlier program of the chain failed");
      return;
    }
  }
  for (auto _ : state) {
    if (!folder.run(program).success()) {
      state.SkipWithError(program);
      return;
    }
  }
  state.SetLabel(program);
}
BENCHMARK(BM_ChainProgram)
    ->DenseRange(0, std::size(krq::chain::calculation_programs) - 1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

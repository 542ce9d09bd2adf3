// Timings of a run: the five calculation input files of the template and sample projects,
// and each calculation program of the chain on the sample, from process start to exit.
// Before them, two figures side by side: the whole chain through krq_run on the sample
// against thirteen starts of an empty program (medians of pairs, and their ratio), and the
// desktop program's start-up to its first painted frame (offscreen).
//   krq_bench [--pairs=N] [benchmark options]
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "chain_support.hpp"
#include "krq/core/calc_input.hpp"
#include "krq/core/run_batch.hpp"
#include "krq/core/run_chain.hpp"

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

using Clock = std::chrono::steady_clock;

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double ms_since(Clock::time_point t) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

// The chain and thirteen empty starts, one after the other in each pair, so that both see
// the same load of the machine. False when a run failed.
bool compare_chain_with_empty_starts(int pairs) {
  krq::chain::ProgramFolder folder("bench_ratio");
  std::vector<double> chain, empty;
  for (int i = 0; i < pairs; ++i) {
    auto t = Clock::now();
    if (!folder.run("krq_run", {"sample.kq2"}).success()) {
      std::fprintf(stderr, "krq_run failed:\n%s\n", folder.stderr_text().c_str());
      return false;
    }
    chain.push_back(ms_since(t));
    t = Clock::now();
    for (std::size_t p = 0; p < krq::core::engine_chain.size(); ++p) {
      if (!krq::platform::run_and_wait(KRQ_EMPTY_PROGRAM, {}).success()) return false;
    }
    empty.push_back(ms_since(t));
  }
  const double c = median(chain), e = median(empty);
  std::printf("chain of %zu programs through krq_run: %.1f ms; %zu empty process starts: %.1f ms;"
              " ratio %.2f (medians of %d pairs)\n",
              krq::core::engine_chain.size(), c, krq::core::engine_chain.size(), e, c / e, pairs);
  return true;
}

// The desktop program from its start to its main window's first painted frame, offscreen
// (KRQ_FIRST_FRAME makes it say so on standard output and end). Median of the runs.
bool window_start_up(int runs) {
  krq::chain::ProgramFolder folder("bench_window");
  if (!std::filesystem::exists(folder.path() / "KRQ_WIN")) {
    // A build without windows (the sanitizer build) has no desktop program to time.
    std::printf("desktop program: not part of this build\n");
    return true;
  }
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    krq::platform::ChildProcess child;
    krq::platform::ProcessOptions o;
    o.working_dir = folder.path();
    o.box_channel = true;  // its standard output, read line by line
    o.stderr_file = folder.path() / "stderr.txt";
    o.extra_env = {{"QT_QPA_PLATFORM", "offscreen"}, {"KRQ_FIRST_FRAME", "1"},
                   {"XDG_CONFIG_HOME", (folder.path() / "config").string()}};
    const auto t = Clock::now();
    if (!child.start(folder.path() / "KRQ_WIN", {}, o)) return false;
    double at = -1;
    while (at < 0 && !child.poll()) {
      child.wait_for_activity();
      while (auto line = child.read_channel_line()) {
        if (line->rfind("first frame", 0) == 0 && at < 0) at = ms_since(t);
      }
    }
    child.wait();
    if (at < 0) {
      std::fprintf(stderr, "KRQ_WIN painted no frame:\n%s\n", folder.stderr_text().c_str());
      return false;
    }
    times.push_back(at);
  }
  std::printf("desktop program, start to the main window's first painted frame (offscreen):"
              " %.0f ms (median of %d)\n", median(times), runs);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  int pairs = 11;
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i) {
    if (std::strncmp(argv[i], "--pairs=", 8) == 0) {
      pairs = std::max(1, std::atoi(argv[i] + 8));
    } else {
      rest.push_back(argv[i]);
    }
  }
  if (!compare_chain_with_empty_starts(pairs)) return 1;
  if (!window_start_up(std::min(pairs, 5))) return 1;
  std::fflush(stdout);
  int n = static_cast<int>(rest.size());
  benchmark::Initialize(&n, rest.data());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

/*
 * Supplies the clock and the yardsticks that the groups measure with. Painting is given in
 * full-screen copies, which inCopies times right beside the work, so that figures from different
 * machines can be compared. The rest reads the process's memory, the heap and the machine's load,
 * or writes a file durably with bare system calls.
 */
#include "tools/bench/measure.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <fstream>

#include "platform/render/bitmap.h"

namespace fm {
namespace {

struct FastestRun : benchmark::BenchmarkReporter {
  bool ReportContext(const Context&) override { return true; }
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // Repetitions also yield aggregates such as the standard deviation, which would pass for a
      // very fast run.
      if (run.run_type == Run::RT_Iteration) time = std::min(time, run.GetAdjustedRealTime());
    }
  }
  double time = std::numeric_limits<double>::infinity();
};

struct ScreenCopy {
  ScreenCopy() { std::ranges::fill(from.pixels, 0xff336699); }
  void operator()() {
    std::ranges::copy(from.pixels, to.pixels.begin());
    // Keeps the compiler from dropping a copy whose result nobody reads.
    benchmark::DoNotOptimize(to.pixels.data());
    benchmark::ClobberMemory();
  }
  Bitmap from{1920, 1080};
  Bitmap to{1920, 1080};
};

double timeOf(const std::function<void()>& work) {
  const double began = realTime();
  work();
  return realTime() - began;
}

}  // namespace

// Counts from an arbitrary start, so only differences between two calls mean anything.
double realTime() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  return std::chrono::duration<double, std::milli>(now).count();
}

double fastest(const std::function<void()>& work) {
  const auto loop = [&work](benchmark::State& state) {
    while (state.KeepRunning()) work();
  };
  // NOLINTNEXTLINE(clang-analyzer-cplusplus.NewDeleteLeaks): the library owns what is registered
  auto* registered = benchmark::RegisterBenchmark("work", loop);
  // Five repetitions of ten calls; each gives its mean per call, and the fastest mean is kept.
  registered->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(5);
  FastestRun reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // The registered loop refers to `work`, which ends with the caller, so it must not be there to
  // run at the next call.
  benchmark::ClearRegisteredBenchmarks();
  return reporter.time;
}

double fullScreenCopyTime() {
  ScreenCopy copy;
  // By reference, as std::function would otherwise copy both bitmaps.
  return fastest(std::ref(copy));
}

double inCopies(const std::function<void()>& work, int runs) {
  // The middle one of a few copies, as a single one may meet a page fault or a switch of tasks.
  constexpr int kCopies = 3;
  ScreenCopy copy;
  copy();
  std::vector<double> ratios;
  for (int run = 0; run < runs; ++run) {
    std::array<double, kCopies> copies{};
    for (double& time : copies) time = timeOf(std::ref(copy));
    std::ranges::sort(copies);
    // With copies of 1.0, 1.1 and 3.0 ms, work of 2.2 ms counts as 2 copies.
    ratios.push_back(timeOf(work) / copies[kCopies / 2]);
  }
  std::ranges::sort(ratios);
  // Needs `runs` to be at least 1.
  return ratios[ratios.size() / 2];
}

void writeBare(const std::string& folder, std::string_view bytes) {
  const std::string temporary = folder + "/bare.new";
  const int file = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const int parent = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  // The order makes the write durable: the bytes reach the disk before the rename, and the
  // folder's sync then keeps the new name.
  const bool written =
      write(file, bytes.data(), bytes.size()) == std::ssize(bytes) && fsync(file) == 0 &&
      rename(temporary.c_str(), (folder + "/bare").c_str()) == 0 && fsync(parent) == 0;
  close(file);
  close(parent);
  if (!written) throw std::runtime_error("cannot write in " + folder);
}

double heapInUse() {
  const auto heap = mallinfo2();
  // Large blocks are mapped apart from the heap proper and counted in hblkhd.
  return static_cast<double>(heap.uordblks + heap.hblkhd) / 1e6;
}

double loadAverage() {
  double load = 0;
  if (!(std::ifstream("/proc/loadavg") >> load)) throw std::runtime_error("no load average");
  return load;
}

double memory(std::string_view name) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    // Skips the colon; stod stops before the unit. The line's kB are 1024 bytes: 100000 gives
    // 102.4 MB.
    if (line.starts_with(name)) return std::stod(line.substr(name.size() + 1)) * 1024 / 1e6;
  }
  throw std::runtime_error("the system does not tell " + std::string(name));
}

}  // namespace fm

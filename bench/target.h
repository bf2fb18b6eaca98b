#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>

// Each benchmark states its target with one of these, and ezu-bench prints the figure against it.
namespace ezu {

using Seconds = std::chrono::duration<double>;

/// One turn of the benchmark's loop should take no longer: `targetTime(state, 20ms)`.
inline void targetTime(benchmark::State& state, Seconds limit) {
    state.counters["timeLimit"] = limit.count();
}

/// One turn of the loop should take at most `limit` times as long as `baseline`.
inline void targetRatio(benchmark::State& state, double limit, Seconds baseline) {
    state.counters["ratioLimit"] = limit;
    state.counters["baseline"] = baseline.count();
}

/// What a turn of the loop took beyond what the program held before should stay within `limit`.
inline void targetMemory(benchmark::State& state, double limitMegabytes, double takenMegabytes) {
    state.counters["memoryLimit"] = limitMegabytes;
    state.counters["memoryTaken"] = takenMegabytes;
}

/// The mean time of `work`, for a baseline.
inline Seconds meanTime(int turns, const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    for (int turn = 0; turn < turns; ++turn) work();
    return Seconds(std::chrono::steady_clock::now() - start) / turns;
}

}  // namespace ezu

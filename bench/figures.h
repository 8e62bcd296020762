#pragma once

// Runs a program's benchmarks and then prints its figures: each the ratio of two benchmarks'
// times measured in the same run, so that it holds on a busy machine. A benchmark's time is
// the fastest of its repetitions, per item where a figure compares work of different sizes.
// Counters a benchmark sets (memory, as a ratio) are printed after the figures, the largest of
// its repetitions.

#include <benchmark/benchmark.h>
#include <functional>
#include <string>
#include <vector>

namespace tarvel::bench {

struct Figure
{
    std::string title;
    std::string numerator;   // benchmark name
    std::string denominator; // benchmark name
    double numeratorItems = 1;
    double denominatorItems = 1;
};

// A figure a benchmark measures itself, as a counter of its runs (a memory ratio, say): the
// largest of its repetitions.
struct CounterFigure
{
    std::string title;
    std::string benchmark;
    std::string counter;
};

int runWithFigures(int argc, char* argv[], const std::vector<Figure>& figures,
                   const std::vector<CounterFigure>& counterFigures = {});

// Registers a benchmark timed by the wall clock and repeated five times, for figures of what
// the user waits for, file system work included.
void addTimed(const char* name, std::function<void(benchmark::State&)> function,
              benchmark::TimeUnit unit);

} // namespace tarvel::bench

#pragma once

// Runs a program's benchmarks and then prints its figures: each the ratio of two measures of
// benchmarks' times in the same run, so that it holds on a busy machine. A benchmark's time is
// the fastest of its repetitions.
// Counters a benchmark sets (memory, as a ratio) are printed after the figures, the largest of
// its repetitions. Each figure carries its target; a missed target, a figure that could not be
// reckoned, or a benchmark that reported an error makes the program end with status 1.

#include <benchmark/benchmark.h>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace tarvel::bench {

// The bound a figure must keep: at most or at least a value.
struct Target
{
    enum class Bound { AtMost, AtLeast };
    Bound bound;
    double value;

    bool isMetBy(double figure) const;
    std::string text() const; // "<= 1.5", ">= 50"
};

constexpr Target atMost(double value)
{
    return {Target::Bound::AtMost, value};
}
constexpr Target atLeast(double value)
{
    return {Target::Bound::AtLeast, value};
}

// One side of a figure: a benchmark's time; or, with `less`, the time it takes beyond that
// benchmark, per item of work it adds: the cost of growth, with the fixed cost of both taken out.
struct Measure
{
    Measure(const char* benchmark) : benchmark(benchmark) {}
    Measure(std::string benchmark, std::string less, double itemsAdded)
        : benchmark(std::move(benchmark)), less(std::move(less)), items(itemsAdded)
    {}

    std::string benchmark;
    std::string less;
    double items = 1;
};

struct Figure
{
    std::string title;
    Target target;
    Measure numerator;
    Measure denominator;
};

// A figure a benchmark measures itself, as a counter of its runs (a memory ratio, say): the
// largest of its repetitions.
struct CounterFigure
{
    std::string title;
    Target target;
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

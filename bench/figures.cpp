#include "figures.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <limits>
#include <map>

namespace tarvel::bench {
namespace {

class FastestRunReporter final : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.iterations == 0)
                continue;
            const double seconds = run.real_accumulated_time / double(run.iterations);
            auto [at, added] = fastest.try_emplace(run.run_name.function_name, seconds);
            if (!added && seconds < at->second)
                at->second = seconds;
            for (const auto& [name, counter] : run.counters) {
                auto [largest, first] =
                    largestCounters.try_emplace({run.run_name.function_name, name}, counter.value);
                if (!first && counter.value > largest->second)
                    largest->second = counter.value;
            }
        }
    }

    std::map<std::string, double> fastest;
    // The largest of each benchmark's counters over its repetitions.
    std::map<std::pair<std::string, std::string>, double> largestCounters;
};

} // namespace

void addTimed(const char* name, std::function<void(benchmark::State&)> function,
              benchmark::TimeUnit unit)
{
    benchmark::RegisterBenchmark(name, std::move(function))
        ->UseRealTime()
        ->Repetitions(5)
        ->Unit(unit);
}

int runWithFigures(int argc, char* argv[], const std::vector<Figure>& figures,
                   const std::vector<CounterFigure>& counterFigures)
{
    benchmark::Initialize(&argc, argv);
    FastestRunReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\nFigures (fastest repetition of each):\n");
    for (const auto& figure : figures) {
        const auto numerator = reporter.fastest.find(figure.numerator);
        const auto denominator = reporter.fastest.find(figure.denominator);
        if (numerator == reporter.fastest.end() || denominator == reporter.fastest.end())
            continue;
        const double ratio = (numerator->second / figure.numeratorItems) /
                             (denominator->second / figure.denominatorItems);
        std::printf("  %-64s %10.3f\n", figure.title.c_str(), ratio);
    }
    for (const auto& figure : counterFigures) {
        const auto largest = reporter.largestCounters.find({figure.benchmark, figure.counter});
        if (largest != reporter.largestCounters.end())
            std::printf("  %-64s %10.3f\n", figure.title.c_str(), largest->second);
    }
    return 0;
}

} // namespace tarvel::bench

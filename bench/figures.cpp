/*
 * Runs the registered benchmarks, gathers numbers by benchmark name while the library reports, and
 * then turns them into ratios checked against targets. The reporter keeps the smallest times, the
 * largest counters and the names that failed; runWithFigures reads them only once the run is over.
 * A value that is absent reaches report as a null pointer, which fails the figure unless a filter
 * explains the absence. Benchmarks must be registered before runWithFigures is called, under
 * exactly the names the figures use.
 */
#include "figures.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <string_view>

namespace tarvel::bench {
namespace {

class FastestRunReporter final : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs) {
            // The registered name without the suffixes the library adds for repetitions or real
            // time, so all repetitions share one key and a figure can look it up.
            const std::string& name = run.run_name.function_name;
            // A run that reported an error measured something else than the work: it never
            // enters a figure, and the program fails.
            if (run.error_occurred) {
                failed.insert(name);
                continue;
            }
            // Aggregates such as the mean and median arrive as runs too and must not pass for a
            // repetition; zero iterations would divide by zero below.
            if (run.run_type != Run::RT_Iteration || run.iterations == 0)
                continue;
            const double seconds = run.real_accumulated_time / double(run.iterations);
            auto [at, added] = fastest.try_emplace(name, seconds);
            if (!added && seconds < at->second)
                at->second = seconds;
            for (const auto& [counterName, counter] : run.counters) {
                auto [largest, first] =
                    largestCounters.try_emplace({name, counterName}, counter.value);
                if (!first && counter.value > largest->second)
                    largest->second = counter.value;
            }
        }
    }

    std::map<std::string, double> fastest;
    // The largest of each benchmark's counters over its repetitions.
    std::map<std::pair<std::string, std::string>, double> largestCounters;
    std::set<std::string> failed;
};

// Prints one figure's line and says whether it kept its target. A figure whose benchmarks a
// filter left out is left out too.
bool report(const std::string& title, const Target& target, const double* figure, bool leftOut)
{
    if (leftOut)
        return true;
    // No figure counts as a miss, so a benchmark that gave no usable time cannot let the program
    // succeed.
    if (figure == nullptr) {
        std::printf("  %-72s %10s  (target %s) not measured\n", title.c_str(), "-",
                    target.text().c_str());
        return false;
    }
    const bool met = target.isMetBy(*figure);
    std::printf("  %-72s %10.3f  (target %s)%s\n", title.c_str(), *figure, target.text().c_str(),
                met ? "" : " missed");
    return met;
}

} // namespace

bool Target::isMetBy(double figure) const
{
    // Both bounds include the value itself, so 1.5 meets atMost(1.5); a NaN meets neither.
    return bound == Bound::AtMost ? figure <= value : figure >= value;
}

std::string Target::text() const
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%s %g", bound == Bound::AtMost ? "<=" : ">=", value);
    return buffer;
}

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
    bool filtered = false;
    // Looked for before Initialize, which takes the flags it knows out of argv.
    for (int i = 1; i < argc; ++i)
        filtered |= std::string_view(argv[i]).starts_with("--benchmark_filter");
    benchmark::Initialize(&argc, argv);
    FastestRunReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    bool allMet = reporter.failed.empty();
    // A benchmark's fastest time, unless one of its repetitions reported an error.
    const auto time = [&](const std::string& name) -> std::optional<double> {
        const auto fastest = reporter.fastest.find(name);
        if (fastest == reporter.fastest.end() || reporter.failed.contains(name))
            return std::nullopt;
        return fastest->second;
    };
    const auto measured = [&](const Measure& measure) -> std::optional<double> {
        const auto whole = time(measure.benchmark);
        if (measure.less.empty() || !whole)
            return whole;
        // A larger run measured as fast as the smaller one says nothing of its growth.
        const auto less = time(measure.less);
        if (!less || *whole <= *less)
            return std::nullopt;
        // With 10 ms for the larger run, 4 ms for the smaller and 3 items added, an item costs 2
        // ms.
        return (*whole - *less) / measure.items;
    };
    const auto ran = [&](const std::string& name) {
        // An empty name comes from a Measure without less and has nothing to wait for. A failed
        // benchmark did run, so its figure is shown as not measured rather than dropped.
        return name.empty() || reporter.fastest.contains(name) || reporter.failed.contains(name);
    };
    const auto leftOut = [&](std::initializer_list<std::string> names) {
        // Without a filter nothing is excused: a figure that names a benchmark that never ran
        // fails the program.
        return filtered && !std::ranges::all_of(names, ran);
    };
    std::printf("\nFigures (fastest repetition of each):\n");
    for (const auto& figure : figures) {
        const auto numerator = measured(figure.numerator);
        const auto denominator = measured(figure.denominator);
        const auto ratio =
            numerator && denominator ? std::optional(*numerator / *denominator) : std::nullopt;
        // &= calls report even after an earlier miss, so no later figure loses its line.
        allMet &= report(figure.title, figure.target, ratio ? &*ratio : nullptr,
                         leftOut({figure.numerator.benchmark, figure.numerator.less,
                                  figure.denominator.benchmark, figure.denominator.less}));
    }
    for (const auto& figure : counterFigures) {
        const auto largest = reporter.largestCounters.find({figure.benchmark, figure.counter});
        const bool measured = largest != reporter.largestCounters.end() &&
                              !reporter.failed.contains(figure.benchmark);
        allMet &= report(figure.title, figure.target, measured ? &largest->second : nullptr,
                         leftOut({figure.benchmark}));
    }
    for (const auto& name : reporter.failed)
        std::printf("  %s reported an error\n", name.c_str());
    return allMet ? 0 : 1;
}

} // namespace tarvel::bench

#include "figures.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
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
            const std::string& name = run.run_name.function_name;
            // A run that reported an error measured something else than the work: it never
            // enters a figure, and the program fails.
            if (run.error_occurred) {
                failed.insert(name);
                continue;
            }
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

// Prints one figure's line and says whether it kept its target.
bool report(const std::string& title, const Target& target, const double* figure,
            bool filtered)
{
    if (figure == nullptr) {
        // A filter that leaves out a figure's benchmarks leaves the figure out too.
        if (filtered)
            return true;
        std::printf("  %-72s %10s  (target %s) not measured\n", title.c_str(), "-",
                    target.text().c_str());
        return false;
    }
    const bool met = target.isMetBy(*figure);
    std::printf("  %-72s %10.3f  (target %s)%s\n", title.c_str(), *figure,
                target.text().c_str(), met ? "" : " missed");
    return met;
}

} // namespace

bool Target::isMetBy(double figure) const
{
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
    for (int i = 1; i < argc; ++i)
        filtered |= std::string_view(argv[i]).starts_with("--benchmark_filter");
    benchmark::Initialize(&argc, argv);
    FastestRunReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    bool allMet = reporter.failed.empty();
    std::printf("\nFigures (fastest repetition of each):\n");
    for (const auto& figure : figures) {
        const auto numerator = reporter.fastest.find(figure.numerator);
        const auto denominator = reporter.fastest.find(figure.denominator);
        const bool measured =
            numerator != reporter.fastest.end() && denominator != reporter.fastest.end();
        const double ratio = measured ? (numerator->second / figure.numeratorItems) /
                                            (denominator->second / figure.denominatorItems)
                                      : 0;
        allMet &= report(figure.title, figure.target, measured ? &ratio : nullptr, filtered);
    }
    for (const auto& figure : counterFigures) {
        const auto largest = reporter.largestCounters.find({figure.benchmark, figure.counter});
        const bool measured = largest != reporter.largestCounters.end();
        allMet &= report(figure.title, figure.target, measured ? &largest->second : nullptr, filtered);
    }
    for (const auto& name : reporter.failed)
        std::printf("  %s reported an error\n", name.c_str());
    return allMet ? 0 : 1;
}

} // namespace tarvel::bench

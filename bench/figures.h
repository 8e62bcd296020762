#pragma once

// Runs a program's benchmarks and then prints its figures: each the ratio of two benchmarks'
// times measured in the same run, so that it holds on a busy machine. A benchmark's time is
// the fastest of its repetitions, per item where a figure compares work of different sizes.
// Counters a benchmark sets (memory, as a ratio) are printed after the figures, the largest of
// its repetitions.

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

int runWithFigures(int argc, char* argv[], const std::vector<Figure>& figures);

} // namespace tarvel::bench

// Prints each benchmark as usual, then the ratios of measured pairs against
// their references from the same run, with the goal each should meet.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace dotsmith::bench {

// Both names must match the library's full run name, including suffixes such as "/16" or
// "/min_time:5.000"; goal is the highest quotient that still counts as met.
struct Ratio {
    std::string measured;
    std::string reference;
    double goal;
};

class RatioReporter : public benchmark::ConsoleReporter {
public:
    explicit RatioReporter(std::vector<Ratio> ratios) : ratios_(std::move(ratios)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // A later run of the same name replaces the earlier time; one without iterations stores
        // nothing.
        for (const Run& run : runs)
            if (run.iterations > 0) seconds_[run.benchmark_name()] = run.GetAdjustedRealTime();
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const Ratio& ratio : ratios_) {
            const auto measured = seconds_.find(ratio.measured);
            const auto reference = seconds_.find(ratio.reference);
            // A name that was filtered out, misspelt or never timed drops its pair without a
            // message.
            if (measured == seconds_.end() || reference == seconds_.end()) continue;
            // 6 ms against 3 ms gives 2.00, which meets a goal of 3.0.
            const double value = measured->second / reference->second;
            std::printf("ratio %s / %s = %.2f (goal %.2f or less: %s)\n", ratio.measured.c_str(),
                        ratio.reference.c_str(), value, ratio.goal,
                        value <= ratio.goal ? "met" : "not met");
        }
    }

private:
    std::vector<Ratio> ratios_;
    // Real time per iteration in each benchmark's own unit, so both halves of a pair must use the
    // same Unit().
    std::map<std::string, double> seconds_;
};

// Returns 0 even when a goal is missed; only the printed lines tell.
inline int RunWithRatios(int argc, char** argv, std::vector<Ratio> ratios) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter(std::move(ratios));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

}  // namespace dotsmith::bench

/*
 * Each turn runs one named benchmark, whose successful times are stored as the library reports
 * them; medians are taken from that store, so they are empty until turns have run.
 */
#include "MedianReporter.h"

#include <algorithm>

bool MedianReporter::ReportContext(const Context& context) {
    // Once for the program, not before every turn.
    if (contextPrinted_) {
        // The library runs the benchmarks only if this returns true, so later turns need it too.
        return true;
    }
    contextPrinted_ = true;
    return ConsoleReporter::ReportContext(context);
}

void MedianReporter::ReportRuns(const std::vector<Run>& runs) {
    for (const auto& run : runs) {
        // Aggregate rows such as a mean would count as extra runs.
        if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
            times_[run.run_name.function_name].push_back(clock_ == Clock::Cpu ? run.GetAdjustedCPUTime()
                                                                              : run.GetAdjustedRealTime());
        }
    }
    ConsoleReporter::ReportRuns(runs);
}

void MedianReporter::runInTurns(const std::vector<std::string>& names, int rounds) {
    for (int round = 0; round < rounds; ++round) {
        for (const auto& name : names) {
            // The ending keeps "PostList_1000" matching "PostList_1000/1000" but not
            // "PostList_10000/10000".
            benchmark::RunSpecifiedBenchmarks(this, "^" + name + "(/|$)");
        }
    }
}

std::optional<double> MedianReporter::median(const std::string& name) const {
    const auto found = times_.find(name);
    if (found == times_.end() || found->second.empty()) {
        return std::nullopt;
    }
    std::vector<double> sorted = found->second;
    std::ranges::sort(sorted);
    const std::size_t middle = sorted.size() / 2;
    // An even count averages the middle two: 1, 2, 4, 9 gives 3.
    return sorted.size() % 2 == 1 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

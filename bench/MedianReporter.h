#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

// Prints as the console reporter does and keeps the time of every run by its function name, so a
// program can compare the medians of two benchmarks measured in the same run.
class MedianReporter : public benchmark::ConsoleReporter {
  public:
    enum class Clock { Cpu, Real };

    explicit MedianReporter(Clock clock) : clock_(clock) {}
    bool ReportContext(const Context& context) override;
    void ReportRuns(const std::vector<Run>& runs) override;

    // One run of each named benchmark in turn, `rounds` times over: a change of the machine's
    // load during the program then weighs on both sides of a ratio alike.
    void runInTurns(const std::vector<std::string>& names, int rounds);
    // The median of the benchmark's runs, per iteration; nothing when none succeeded.
    std::optional<double> median(const std::string& name) const;

  private:
    Clock clock_;
    bool contextPrinted_ = false;
    std::map<std::string, std::vector<double>> times_;
};

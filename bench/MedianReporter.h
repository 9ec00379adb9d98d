#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// Prints as the console reporter does and keeps each benchmark's median time by its function
// name, so a program can print the ratio of two benchmarks measured in the same run.
class MedianReporter : public benchmark::ConsoleReporter {
  public:
    enum class Clock { Cpu, Real };

    explicit MedianReporter(Clock clock) : clock_(clock) {}
    void ReportRuns(const std::vector<Run>& runs) override;

    std::map<std::string, double> times;

  private:
    Clock clock_;
};

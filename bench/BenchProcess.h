#pragma once
#include <string>
#include <vector>

namespace wl::bench {

/// What a whole process took.
struct ProcessRun {
    double seconds = 0;     // wall clock, from the spawn to the exit
    double cpuSeconds = 0;  // user and system time of every thread
    long peakKb = 0;        // peak resident set
};

/// Runs a program (found on PATH when the name has no slash) to its end with its output thrown
/// away, or its standard output written to `outputFile` when one is named. `env` is the whole
/// environment when given, else ours. Throws when it cannot start or it does not exit with 0.
ProcessRun RunProcess(const std::vector<std::string>& argv, const std::vector<std::string>* env = nullptr,
                      const std::string& outputFile = {});

/// Our environment with `extra` entries in front (an entry in front wins).
std::vector<std::string> EnvironmentWith(const std::vector<std::string>& extra);

double Median(std::vector<double> values);

}  // namespace wl::bench

// The benchmark figures of one run: each benchmark records its figure under its published name,
// and the program prints them at the end, one `name: value` line each, in the order recorded.
// Also the sample statistics the benchmarks share.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace bench {

void RecordFigure(const std::string& name, double value);
// Nothing when the figure's benchmark did not run (filtered out or failed).
const double* FindFigure(const std::string& name);
void PrintFigures(std::ostream& out);
// Figures that explain the published ones (body counts, parts of a frame); printed apart.
void RecordDiagnostic(const std::string& name, double value);
void PrintDiagnostics(std::ostream& out);

// Median of the samples; 0 when there are none.
double Median(std::vector<double> samples);

// CPU time of the calling thread, in microseconds.
double ThreadCpuMicros();
// Monotonic wall time, in microseconds.
double WallMicros();

}  // namespace bench

/*
 * Keeps named numbers in two process-wide tables, one for published figures and one for
 * diagnostics, each created at first use and kept in the order names first arrive. Both share the
 * same recording and printing code, so they differ only in which table is passed in. The tables
 * take no lock, so recording, finding and printing belong on one thread.
 */
#include "figures.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <utility>

namespace bench {
namespace {

using Table = std::vector<std::pair<std::string, double>>;

Table& Figures() {
    static Table figures;
    return figures;
}

Table& Diagnostics() {
    static Table diagnostics;
    return diagnostics;
}

void Record(Table& table, const std::string& name, double value) {
    // A known name is overwritten in place, so a benchmark that runs again prints one line, at its
    // first position.
    for (auto& [known, stored] : table) {
        if (known == name) {
            stored = value;
            return;
        }
    }
    table.emplace_back(name, value);
}

void Print(const Table& table, std::ostream& out) {
    for (const auto& [name, value] : table) {
        char text[64];
        std::snprintf(text, sizeof text, "%.3f", value);
        out << name << ": " << text << "\n";
    }
}

}  // namespace

void RecordFigure(const std::string& name, double value) { Record(Figures(), name, value); }

void RecordDiagnostic(const std::string& name, double value) { Record(Diagnostics(), name, value); }

const double* FindFigure(const std::string& name) {
    for (const auto& [known, stored] : Figures()) {
        // This points into the vector, so recording a new name may invalidate it.
        if (known == name) return &stored;
    }
    return nullptr;
}

void PrintFigures(std::ostream& out) { Print(Figures(), out); }

void PrintDiagnostics(std::ostream& out) { Print(Diagnostics(), out); }

double Median(std::vector<double> samples) {
    if (samples.empty()) return 0.0;
    auto middle = samples.begin() + static_cast<std::ptrdiff_t>(samples.size() / 2);
    // Everything before middle is now no larger than it, so an even count finds its lower middle
    // there: {4, 1, 3, 2} gives 3, then 2, hence 2.5.
    std::nth_element(samples.begin(), middle, samples.end());
    if (samples.size() % 2 == 1) return *middle;
    double upper = *middle;
    double lower = *std::max_element(samples.begin(), middle);
    return (lower + upper) / 2.0;
}

double ThreadCpuMicros() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

double WallMicros() {
    using namespace std::chrono;
    return duration<double, std::micro>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace bench

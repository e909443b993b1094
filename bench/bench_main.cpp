// ballorder_bench: runs the in-process benchmarks (Google Benchmark's report on stdout), then
// writes the figures, one `name: value` line each, to the file named by --figures=FILE (stdout
// without it) and the diagnostics behind them to stderr.
#include <benchmark/benchmark.h>

#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "figures.h"

namespace {

constexpr const char* cFiguresFlag = "--figures=";

void RecordRatios() {
    const double* frame = bench::FindFigure("frame_us_level12");
    const double* bare = bench::FindFigure("bare_physics_us_level12");
    // The whole frame (game, player, engine) against bare physics, for comparison.
    if (frame && bare && *bare > 0.0) bench::RecordDiagnostic("frame_over_bare_physics_ratio", *frame / *bare);
}

}  // namespace

int main(int argc, char** argv) {
    std::string figuresPath;
    std::vector<char*> passed;
    for (int i = 0; i < argc; ++i) {
        if (i > 0 && std::strncmp(argv[i], cFiguresFlag, std::strlen(cFiguresFlag)) == 0) {
            figuresPath = argv[i] + std::strlen(cFiguresFlag);
            continue;
        }
        passed.push_back(argv[i]);
    }
    int passedCount = static_cast<int>(passed.size());
    benchmark::Initialize(&passedCount, passed.data());
    if (benchmark::ReportUnrecognizedArguments(passedCount, passed.data())) return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    RecordRatios();
    if (figuresPath.empty()) {
        bench::PrintFigures(std::cout);
    } else {
        std::ofstream out(figuresPath);
        bench::PrintFigures(out);
        if (!out) {
            std::cerr << "ballorder_bench: cannot write " << figuresPath << "\n";
            return 1;
        }
    }
    bench::PrintDiagnostics(std::cerr);
    return 0;
}

/*
 * Parses the arguments, answers help and version requests itself and hands other runs to
 * RunProgram, whose result becomes the exit code.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/program.h"

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    ballorder::CommandLine line;
    try {
        line = ballorder::ParseCommandLine(arguments);
    } catch (const ballorder::CommandLineError& e) {
        std::cerr << "ballorder: " << e.what() << "\n\n" << ballorder::Usage();
        // Bad arguments exit with 2, which sets them apart from a failed run's 1.
        return 2;
    }
    if (line.Help) {
        std::cout << ballorder::Usage();
        return 0;
    }
    if (line.Version) {
        std::cout << "ballorder " << BALLORDER_VERSION << "\n";
        return 0;
    }
    return ballorder::RunProgram(line, argv[0]);
}

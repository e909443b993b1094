// The desktop program: builds the runtime and its modules for the chosen display mode, loads the
// game scene and runs frames until told to stop. Returns the process exit code.
#pragma once

#include "app/command_line.h"

namespace ballorder {

int RunProgram(const CommandLine& line, const char* executablePath);

}  // namespace ballorder

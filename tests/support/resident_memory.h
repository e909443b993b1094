// The resident memory of a running process, as Linux reports it in /proc/<pid>/status.
#pragma once

#include <sys/types.h>

namespace testsupport {

// VmRSS in kB; -1 when the process is gone or reports none (a zombie).
long ResidentKilobytes(pid_t pid);

}  // namespace testsupport

// Reading a whole file that came from outside (a scene, a font): only a regular file, and only up
// to a size, so a folder, a device such as /dev/zero or a huge file is refused with a reason
// instead of hanging, exhausting memory or failing deep inside a reader.
#pragma once

#include <cstddef>
#include <string>

namespace platform {

// The file's bytes into bytes; on failure false and why in error (without the path).
bool ReadBoundedFile(const std::string& path, size_t maxBytes, std::string& bytes, std::string& error);

// "16 MiB", for messages about size limits.
std::string DescribeBytes(size_t bytes);

}  // namespace platform

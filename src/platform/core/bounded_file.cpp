/*
 * Reads a whole regular file into memory under a size limit and reports refusals as text. The type
 * is checked before opening, because opening a pipe can block, and the bytes are counted as they
 * arrive. Only a true result makes the bytes usable.
 */
#include "platform/core/bounded_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace platform {

// 16777216 gives "16 MiB"; 1572864 is no whole number of MiB, so it gives "1572864 bytes".
std::string DescribeBytes(size_t bytes) {
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    return std::to_string(bytes) + " bytes";
}

bool ReadBoundedFile(const std::string& path, size_t maxBytes, std::string& bytes, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    // Comes before the ec test, since a missing file may set ec too.
    if (status.type() == fs::file_type::not_found) {
        error = "no such file";
        return false;
    }
    if (ec) {
        error = "cannot be read: " + ec.message();
        return false;
    }
    if (status.type() == fs::file_type::directory) {
        error = "is a folder, not a file";
        return false;
    }
    if (status.type() != fs::file_type::regular) {
        error = "is not a regular file (a device, a pipe or a socket)";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = std::string("cannot be read: ") + std::strerror(errno);
        return false;
    }
    // In pieces up to the limit: the size on disk may change between the look and the read.
    bytes.clear();
    char piece[1 << 16];
    // The last, short piece fails the read, yet gcount still reports its bytes, so they are kept.
    while (in.read(piece, sizeof piece) || in.gcount() > 0) {
        bytes.append(piece, static_cast<size_t>(in.gcount()));
        if (bytes.size() > maxBytes) {
            error = "larger than " + DescribeBytes(maxBytes) + ", the most it may hold";
            bytes.clear();
            return false;
        }
    }
    // Reaching the end sets eof and fail but not bad, so bad means a real read error.
    if (in.bad()) {
        error = std::string("cannot be read: ") + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace platform

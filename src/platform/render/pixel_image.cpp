/*
 * Reads single pixels out of a top-down RGBA buffer and saves the buffer as a PNG. WritePng checks
 * the buffer, encodes it in memory and passes the bytes to WriteAll, which does the file work.
 * Encoding comes first, so a picture that cannot be encoded leaves an existing file at the path
 * untouched.
 */
#include "platform/render/pixel_image.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace platform {

Rgba8 PixelImage::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= Width || y >= Height) return {};
    // Flips y, as rows are stored from the top: in a picture 4 high, y 0 reads row 3.
    const size_t row = static_cast<size_t>(Height - 1 - y);
    const size_t offset = (row * static_cast<size_t>(Width) + static_cast<size_t>(x)) * 4;
    return {Rgba[offset], Rgba[offset + 1], Rgba[offset + 2], Rgba[offset + 3]};
}

namespace {

// Every byte handed to the file system, then synced: a full disk or a device that takes nothing
// (/dev/full) fails here rather than leaving a short file that passes as written.
bool WriteAll(const std::string& path, const unsigned char* bytes, size_t size, std::string* error) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (error) *error = std::strerror(errno);
        return false;
    }
    int failure = 0;
    for (size_t done = 0; done < size && !failure;) {
        ssize_t wrote = ::write(fd, bytes + done, size - done);
        // A signal interrupted the call before anything was written, so the same range is tried
        // again.
        if (wrote < 0 && errno == EINTR) continue;
        // A write that takes nothing sets no errno, so it is reported as a full disk; retrying
        // could loop forever.
        if (wrote <= 0) failure = wrote < 0 ? errno : ENOSPC;
        else done += static_cast<size_t>(wrote);
    }
    struct stat info {};
    // Found out while the descriptor is open, since both the sync and the later removal depend on
    // it; a device node must not be unlinked.
    bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    // Devices and pipes have nothing to sync.
    if (!failure && regular && ::fsync(fd) != 0) failure = errno;
    // Closing can report a late write error, but an earlier failure is kept as the reason.
    if (::close(fd) != 0 && !failure) failure = errno;
    if (!failure) return true;
    if (regular) ::unlink(path.c_str());  // no half picture left behind
    if (error) *error = std::strerror(failure);
    return false;
}

}  // namespace

bool WritePng(const PixelImage& image, const std::string& path, std::string* error) {
    // The encoder reads Width × Height × 4 bytes without knowing the vector's length, so a
    // mismatch would read out of bounds.
    if (image.IsEmpty() || image.Rgba.size() != static_cast<size_t>(image.Width) * static_cast<size_t>(image.Height) * 4) {
        if (error) *error = "no frame was drawn";
        return false;
    }
    int size = 0;
    unsigned char* png = stbi_write_png_to_mem(image.Rgba.data(), image.Width * 4, image.Width, image.Height, 4, &size);
    if (!png || size <= 0) {
        std::free(png);
        if (error) *error = "the picture could not be encoded";
        return false;
    }
    bool written = WriteAll(path, png, static_cast<size_t>(size), error);
    std::free(png);
    return written;
}

}  // namespace platform

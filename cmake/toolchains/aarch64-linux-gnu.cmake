# Cross build for aarch64 Linux with Debian's cross compiler and the :arm64 multiarch libraries
# (scripts/setup --arm64). Test programs run under qemu-user, so gtest discovery and ctest work.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# The multiarch libraries (and the aarch64 loader) live in the host's own root, so qemu needs no -L.
find_program(BALLORDER_QEMU_AARCH64 qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${BALLORDER_QEMU_AARCH64})

# pkg-config must see only the aarch64 .pc files.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

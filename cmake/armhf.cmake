# Cross-build for the ARM hand-held (Debian armhf) with Debian's cross compiler
# and the multiarch GTK packages:
#   dpkg --add-architecture armhf && apt-get update
#   apt-get install crossbuild-essential-armhf libgtk2.0-dev:armhf
#   (and libgtest-dev:armhf for the unit tests)
# Use: cmake -S . -B build-armhf -DCMAKE_TOOLCHAIN_FILE=cmake/armhf.cmake [-DKIVO_TESTS=OFF]
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)

set(CMAKE_C_COMPILER arm-linux-gnueabihf-gcc)
set(CMAKE_CXX_COMPILER arm-linux-gnueabihf-g++)

# The cross toolchain's own root, and the system root for the multiarch
# packages (libgtest-dev:armhf and the like, in /usr/lib/arm-linux-gnueabihf).
set(CMAKE_FIND_ROOT_PATH /usr/arm-linux-gnueabihf /)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config must read the armhf .pc files of the multiarch packages.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/arm-linux-gnueabihf/pkgconfig:/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

# With qemu-user-static installed, ARM programs built here (the unit tests,
# say) can be run on the build machine: CMake and CTest start them through it.
find_program(KIVO_QEMU_ARM_EMULATOR qemu-arm-static)
if(KIVO_QEMU_ARM_EMULATOR)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${KIVO_QEMU_ARM_EMULATOR})
endif()

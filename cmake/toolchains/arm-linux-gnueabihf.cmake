# Cross build for arm-linux-gnueabihf with Debian's cross compiler; the programs run under qemu-user.
# Libraries of the target (MPFR, GMP) come from Debian's multiarch packages in /usr/lib/arm-linux-gnueabihf.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CMAKE_C_COMPILER arm-linux-gnueabihf-gcc)
set(CMAKE_CXX_COMPILER arm-linux-gnueabihf-g++)
set(CMAKE_LIBRARY_ARCHITECTURE arm-linux-gnueabihf)
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/qemu-arm)
# Linked dynamically: the target's loader and libraries (libc6, libstdc++6 of the target's
# Debian architecture) lie where qemu-user finds them, and a static glibc would not load the
# user's locale through newlocale().

# Cross build for arm-linux-gnueabihf with Debian's cross compiler; the programs run under qemu-user.
# Libraries of the target (MPFR, GMP) come from Debian's multiarch packages in /usr/lib/arm-linux-gnueabihf.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CMAKE_C_COMPILER arm-linux-gnueabihf-gcc)
set(CMAKE_CXX_COMPILER arm-linux-gnueabihf-g++)
set(CMAKE_LIBRARY_ARCHITECTURE arm-linux-gnueabihf)
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/qemu-arm)
# Static programs need no target libraries at run time, so qemu needs no library prefix.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

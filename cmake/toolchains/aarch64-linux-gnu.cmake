# Cross build for aarch64-linux-gnu with Debian's cross compiler; the programs run under qemu-user.
# Libraries of the target (MPFR, GMP) come from Debian's multiarch packages in /usr/lib/aarch64-linux-gnu.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/qemu-aarch64)
# Static programs need no target libraries at run time, so qemu needs no library prefix.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

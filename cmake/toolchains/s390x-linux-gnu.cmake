# Cross build for s390x-linux-gnu with Debian's cross compiler; the programs run under qemu-user.
# Libraries of the target (MPFR, GMP) come from Debian's multiarch packages in /usr/lib/s390x-linux-gnu.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(CMAKE_C_COMPILER s390x-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER s390x-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE s390x-linux-gnu)
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/qemu-s390x)
# Static programs need no target libraries at run time, so qemu needs no library prefix.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# Cross build for s390x-linux-gnu with Debian's cross compiler; the programs run under qemu-user.
# Libraries of the target (MPFR, GMP) come from Debian's multiarch packages in /usr/lib/s390x-linux-gnu.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(CMAKE_C_COMPILER s390x-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER s390x-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE s390x-linux-gnu)
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/qemu-s390x)
# Linked dynamically: the target's loader and libraries (libc6, libstdc++6 of the target's
# Debian architecture) lie where qemu-user finds them, and a static glibc would not load the
# user's locale through newlocale().

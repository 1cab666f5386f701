#pragma once
// LIFTCONV_ADDRESS_SANITIZER is defined in a build under AddressSanitizer (GCC or clang).
// Tests that limit the address space (RLIMIT_AS) skip themselves there: the sanitizer's shadow
// memory alone is terabytes of address space, so a limited run would fail before doing anything.

#if defined(__SANITIZE_ADDRESS__)
#define LIFTCONV_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LIFTCONV_ADDRESS_SANITIZER 1
#endif
#endif

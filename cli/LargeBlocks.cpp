// operator new for the liftconv program only: blocks of megabytes (the text of a large file, its
// values and its tables) are asked to be backed by huge pages where the kernel offers them on
// request (transparent huge pages in "madvise" mode). Faulting in a table of 28 MB page by page
// costs more than converting it; with 2 MiB pages it is some 500 faults instead of 7,000.
// Everything else is the usual allocation: the block comes from malloc, and delete frees it.
// Not linked into sanitizer builds, which bring an operator new of their own.
#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

constexpr std::size_t HugePage = std::size_t{2} << 20;
constexpr std::size_t LargeBlock = 2 * HugePage;

}  // namespace

void* operator new(std::size_t size) {
  void* block = nullptr;
  while ((block = std::malloc(size == 0 ? 1 : size)) == nullptr) {
    const std::new_handler handler = std::get_new_handler();
    if (handler == nullptr) throw std::bad_alloc();
    handler();
  }
  if (size >= LargeBlock) {
    // Only the whole huge pages inside the block: the advice covers nothing that is not ours.
    const auto start = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t first = (start + HugePage - 1) & ~(HugePage - 1);
    const std::uintptr_t last = (start + size) & ~(HugePage - 1);
    if (last > first) ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
  }
  return block;
}

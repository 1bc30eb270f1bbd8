#include "engine/util/Memory.h"

#if defined(__SANITIZE_ADDRESS__)
#define BOUQUET_OWN_MALLOC 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BOUQUET_OWN_MALLOC 0
#endif
#endif
#ifndef BOUQUET_OWN_MALLOC
#if defined(__GLIBC__) || defined(__linux__)
#define BOUQUET_OWN_MALLOC 1
#else
#define BOUQUET_OWN_MALLOC 0
#endif
#endif

#if BOUQUET_OWN_MALLOC
#include <malloc.h>
#endif

namespace engine::memory {

void TuneAllocator() {
#if BOUQUET_OWN_MALLOC
  // Blocks of a picture's size (64 KiB and up) are mapped on their own, so freeing one gives
  // it straight back, whichever thread made it. Set explicitly, the threshold no longer creeps
  // up to the size of the last freed picture.
  mallopt(M_MMAP_THRESHOLD, 64 * 1024);
#endif
}

void ReturnFreed() {
#if BOUQUET_OWN_MALLOC
  malloc_trim(0);
#endif
}

}  // namespace engine::memory

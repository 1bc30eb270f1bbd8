// The allocator's settings for a long session. Pictures are decoded on worker threads and
// freed on the main thread, so without these the freed pixels stay with the workers' arenas
// and the process never shrinks after a scene change.
#pragma once

namespace engine::memory {

// Once, at the start of main, before any worker thread exists. A no-op under AddressSanitizer,
// which brings its own allocator.
void TuneAllocator();
// Hands memory freed since the last call back to the system (after a scene's objects are gone).
void ReturnFreed();

}  // namespace engine::memory

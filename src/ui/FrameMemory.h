#pragma once

#include "ui/BlockPool.h"

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <utility>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QB_UI_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define QB_UI_ADDRESS_SANITIZER 1
#endif

namespace qb::ui {

// Whether a frame's small allocations come from the thread's BlockPool. Off under
// AddressSanitizer, so that a use of a freed node's memory is still reported (a pool would hand
// the block to the next node and hide it), and off when QB_NO_FRAME_POOL is set in the
// environment, to measure the program with another allocator. Read once per process.
inline bool framePoolEnabled() {
#ifdef QB_UI_ADDRESS_SANITIZER
    return false;
#else
    static bool const enabled = std::getenv("QB_NO_FRAME_POOL") == nullptr;
    return enabled;
#endif
}

// A standard allocator over the thread's BlockPool for a frame's node arrays and payloads.
// Stateless: any two compare equal, and memory from one is freed by any other, on any thread.
template <typename T>
struct FrameAllocator {
    using value_type = T;

    FrameAllocator() = default;
    template <typename U>
    FrameAllocator(const FrameAllocator<U>&) noexcept {} // NOLINT: rebinding converts implicitly

    T* allocate(std::size_t n) {
        if (pooled(n))
            return static_cast<T*>(BlockPool::local().allocate(n * sizeof(T)));
        return std::allocator<T>{}.allocate(n);
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if (pooled(n))
            BlockPool::deallocate(p);
        else
            std::allocator<T>{}.deallocate(p, n);
    }

    template <typename U>
    friend bool operator==(const FrameAllocator&, const FrameAllocator<U>&) {
        return true;
    }

private:
    static bool pooled(std::size_t n) {
        return alignof(T) <= BlockPool::granule && n <= BlockPool::largestBlock / sizeof(T) &&
               framePoolEnabled();
    }
};

// make_shared for what a frame holds: the object and its count in one pooled block.
template <typename T, typename... Args>
std::shared_ptr<T> makeFrameShared(Args&&... args) {
    return std::allocate_shared<T>(FrameAllocator<T>{}, std::forward<Args>(args)...);
}

} // namespace qb::ui

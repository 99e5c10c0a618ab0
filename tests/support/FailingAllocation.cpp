// Preloaded into a program under test (LD_PRELOAD) to run it out of memory at one point:
// the first operator new of at least TARNIX_TEST_FAIL_NEW_BYTES bytes throws
// std::bad_alloc, as an allocation does when memory runs out; every other allocation,
// the ones that handle the failure among them, is served. Without the variable nothing
// changes.
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace
{
std::size_t Threshold()
{
    static const std::size_t threshold = []
    {
        const char* value = std::getenv("TARNIX_TEST_FAIL_NEW_BYTES");
        return value != nullptr ? static_cast<std::size_t>(std::strtoull(value, nullptr, 10)) : 0;
    }();
    return threshold;
}

std::atomic<bool> g_failed{false};

void* Allocate(std::size_t size)
{
    const std::size_t threshold = Threshold();
    if (threshold != 0 && size >= threshold && !g_failed.exchange(true))
        throw std::bad_alloc();
    void* block = std::malloc(size != 0 ? size : 1);
    if (block == nullptr)
        throw std::bad_alloc();
    return block;
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment)
{
    const std::size_t threshold = Threshold();
    if (threshold != 0 && size >= threshold && !g_failed.exchange(true))
        throw std::bad_alloc();
    const std::size_t align = static_cast<std::size_t>(alignment);
    void* block = std::aligned_alloc(align, (size + align - 1) / align * align);
    if (block == nullptr)
        throw std::bad_alloc();
    return block;
}
} // namespace

void* operator new(std::size_t size)
{
    return Allocate(size);
}
void* operator new[](std::size_t size)
{
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try
    {
        return Allocate(size);
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept
{
    return operator new(size, tag);
}
void* operator new(std::size_t size, std::align_val_t alignment)
{
    return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment)
{
    return AllocateAligned(size, alignment);
}
void operator delete(void* block) noexcept
{
    std::free(block);
}
void operator delete[](void* block) noexcept
{
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept
{
    std::free(block);
}
void operator delete[](void* block, std::size_t) noexcept
{
    std::free(block);
}
void operator delete(void* block, std::align_val_t) noexcept
{
    std::free(block);
}
void operator delete[](void* block, std::align_val_t) noexcept
{
    std::free(block);
}
void operator delete(void* block, std::size_t, std::align_val_t) noexcept
{
    std::free(block);
}
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept
{
    std::free(block);
}

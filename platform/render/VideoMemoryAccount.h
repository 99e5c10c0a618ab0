#pragma once

#include <atomic>
#include <cstdint>

namespace platform
{
// The video memory of a device as a budget: textures reserve their bytes when created
// and return them when destroyed. Shared by the device and its textures, so a texture
// that outlives its device can still return its bytes. Any thread.
class VideoMemoryAccount
{
public:
    explicit VideoMemoryAccount(uint64_t budget) : m_budget(budget) {}

    // False, reserving nothing, when the bytes do not fit in what is left.
    bool Reserve(uint64_t bytes);
    void Return(uint64_t bytes);

    uint64_t Budget() const { return m_budget.load(); }
    void SetBudget(uint64_t bytes) { m_budget.store(bytes); }
    uint64_t Used() const { return m_used.load(); }
    // What is left, clamped to 32 bits.
    uint32_t Available() const;

    // 256,000,000 bytes, or TARNIX_VIDEO_MEMORY_MB megabytes of 1,000,000 bytes.
    static uint64_t DefaultBudget();

private:
    std::atomic<uint64_t> m_budget;
    std::atomic<uint64_t> m_used{0};
};
} // namespace platform

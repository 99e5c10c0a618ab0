#pragma once

#include <cstdint>
#include <string_view>

namespace tools
{
// A small deterministic random source (SplitMix64). Every picture and sound of the
// sample data draws from its own source seeded by its name, so the data set is the
// same on every run and adding an entry never changes the others.
class Random
{
public:
    explicit Random(uint64_t seed) : m_state(seed) {}
    // Seeded from a name (FNV-1a) and a salt that tells uses of one name apart.
    static Random ForName(std::string_view name, uint64_t salt = 0);

    uint64_t Next();
    // Uniform in [0, 1).
    double Uniform();
    // Uniform in [low, high).
    double Range(double low, double high) { return low + (high - low) * Uniform(); }
    // Uniform integer in [0, count); 0 when count is 0.
    uint32_t Below(uint32_t count);

private:
    uint64_t m_state;
};

uint64_t HashName(std::string_view name);
} // namespace tools

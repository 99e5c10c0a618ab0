/*
 * Turns a name into a 64-bit seed and scrambles a steadily stepped counter for each draw, so equal
 * seeds replay equal sequences.
 */
#include "tools/sampledata/Random.h"

namespace tools
{
uint64_t HashName(std::string_view name)
{
    uint64_t hash = 14695981039346656037ull;
    for (const char c : name)
    {
        hash ^= static_cast<uint8_t>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

Random Random::ForName(std::string_view name, uint64_t salt)
{
    return Random(HashName(name) ^ (salt * 0x9E3779B97F4A7C15ull));
}

uint64_t Random::Next()
{
    m_state += 0x9E3779B97F4A7C15ull;
    uint64_t z = m_state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double Random::Uniform()
{
    // The shift leaves 53 bits, as many as a double holds exactly, so the largest result stays
    // below 1.
    return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0);
}

uint32_t Random::Below(uint32_t count)
{
    return count == 0 ? 0 : static_cast<uint32_t>(Next() % count);
}
} // namespace tools

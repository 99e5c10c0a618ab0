#include "game/manager/CheatCodes.h"

#include <cctype>
#include <cstring>
#include <string_view>

namespace
{
struct CodeText
{
    CCheatCodeMatcher::Code code;
    std::string_view text;
};

// Tried in this order; the first one the typed characters end with wins.
constexpr CodeText kCodes[] = {
    {CCheatCodeMatcher::kEveryGuns, "QZEVERYGUNS"}, {CCheatCodeMatcher::kBoostsAll, "QZBOOSTSALL"},
    {CCheatCodeMatcher::kBoosts, "QZBOOSTS"},       {CCheatCodeMatcher::kMendUp, "QZMENDUP"},
    {CCheatCodeMatcher::kArmour, "QZARMOUR"},       {CCheatCodeMatcher::kSkipStage, "QZSKIPSTAGE"},
};
} // namespace

void CCheatCodeMatcher::Clear()
{
    std::memset(m_ring, 0, sizeof m_ring);
    m_position = 0;
}

CCheatCodeMatcher::Code CCheatCodeMatcher::Type(char character)
{
    m_ring[m_position] = static_cast<char>(std::toupper(static_cast<unsigned char>(character)));
    m_position = (m_position + 1) % kRingSize;

    // Oldest first: the ring read from the slot that is written next.
    char typed[kRingSize];
    for (int32_t i = 0; i < kRingSize; ++i)
        typed[i] = m_ring[(m_position + i) % kRingSize];
    const std::string_view last(typed, kRingSize);
    for (const CodeText& c : kCodes)
        if (last.substr(kRingSize - c.text.size()) == c.text)
            return c.code;
    return kNoCode;
}

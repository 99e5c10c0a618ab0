// The cheat-code ring: which code the typed characters end with, in the codes' order,
// whatever came before, in either case, and never across a Clear.
#include "game/manager/CheatCodes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Code = CCheatCodeMatcher::Code;

// The code reported at each character of typed, in order; kNoCode where none.
std::vector<Code> TypeAll(CCheatCodeMatcher& matcher, const std::string& typed)
{
    std::vector<Code> codes;
    for (char c : typed)
        codes.push_back(matcher.Type(c));
    return codes;
}

TEST(CheatCodes, EachCodeMatchesAtItsLastCharacterOnly)
{
    const struct
    {
        const char* typed;
        Code code;
    } cases[] = {
        {"QZEVERYGUNS", CCheatCodeMatcher::kEveryGuns},
        {"QZBOOSTS", CCheatCodeMatcher::kBoosts},
        {"QZMENDUP", CCheatCodeMatcher::kMendUp},
        {"QZARMOUR", CCheatCodeMatcher::kArmour},
        {"QZSKIPSTAGE", CCheatCodeMatcher::kSkipStage},
        // The keyboard gives letters in lower case unshifted; they count all the same.
        {"qzmendup", CCheatCodeMatcher::kMendUp},
        {"xyzabcdefghQZARMOUR", CCheatCodeMatcher::kArmour},
    };
    for (const auto& c : cases)
    {
        CCheatCodeMatcher matcher;
        const std::vector<Code> codes = TypeAll(matcher, c.typed);
        for (size_t i = 0; i + 1 < codes.size(); ++i)
            EXPECT_EQ(codes[i], CCheatCodeMatcher::kNoCode) << c.typed << " at " << i;
        EXPECT_EQ(codes.back(), c.code) << c.typed;
    }
}

TEST(CheatCodes, TheShorterBoostMatchesInsideTheLongerOneAndTypingAgainRepeats)
{
    CCheatCodeMatcher matcher;
    std::vector<Code> codes = TypeAll(matcher, "QZBOOSTSALL");
    EXPECT_EQ(codes[7], CCheatCodeMatcher::kBoosts);
    EXPECT_EQ(codes[10], CCheatCodeMatcher::kBoostsAll);
    codes = TypeAll(matcher, "QZMENDUPQZMENDUP");
    EXPECT_EQ(codes[7], CCheatCodeMatcher::kMendUp);
    EXPECT_EQ(codes[15], CCheatCodeMatcher::kMendUp);
}

TEST(CheatCodes, NearMissesAndCodesTypedAcrossAClearDoNotMatch)
{
    for (const char* typed : {"QZMENDU", "QXMENDUP", "ZMENDUP", "QZ MENDUP", "QZEVERYGUN", ""})
    {
        CCheatCodeMatcher matcher;
        for (Code code : TypeAll(matcher, typed))
            EXPECT_EQ(code, CCheatCodeMatcher::kNoCode) << typed;
    }
    CCheatCodeMatcher matcher;
    TypeAll(matcher, "QZME");
    matcher.Clear();
    for (Code code : TypeAll(matcher, "NDUP"))
        EXPECT_EQ(code, CCheatCodeMatcher::kNoCode);
}
} // namespace

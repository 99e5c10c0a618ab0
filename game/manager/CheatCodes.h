#pragma once

#include <cstdint>

// The typed cheat codes: a ring of the last 15 characters typed during play, matched at
// every key-up against six fixed codes. Characters are compared in upper case, so that
// the codes work whatever the keyboard's letters report. Main thread only.
class CCheatCodeMatcher
{
public:
    static constexpr int32_t kRingSize = 15;

    // The codes in the order they are tried; a longer code is tried before a shorter one
    // only where the table says so.
    enum Code : int32_t
    {
        kNoCode = 0,
        kEveryGuns, // QZEVERYGUNS
        kBoostsAll, // QZBOOSTSALL
        kBoosts,    // QZBOOSTS
        kMendUp,    // QZMENDUP
        kArmour,    // QZARMOUR
        kSkipStage, // QZSKIPSTAGE
    };

    // Empties the ring (at every level start, so that a code typed across it does not
    // match).
    void Clear();
    // Takes the next typed character and returns the code that its ring now ends with,
    // or kNoCode. A character of 0 (a key without one) is kept like any other.
    Code Type(char character);

private:
    char m_ring[kRingSize] = {};
    int32_t m_position = 0;
};

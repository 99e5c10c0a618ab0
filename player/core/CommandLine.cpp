/*
 * Splits a raw line into fixed, zero-terminated word slots in Parse and serves them by position.
 * The number getters go through IntegerWord, which tells a missing word from one that is present
 * but empty.
 */
#include "player/core/CommandLine.h"

#include <climits>
#include <cstdlib>
#include <cstring>

CPlayerCommandLine::CPlayerCommandLine()
{
    Parse("");
}

void CPlayerCommandLine::Parse(const char* line)
{
    // Zeroing both arrays supplies every terminator, since the loop below writes characters only.
    std::memset(m_copy, 0, sizeof(m_copy));
    std::memset(m_words, 0, sizeof(m_words));
    if (line != nullptr)
        std::strncpy(m_copy, line, kCopyBytes - 1);

    int word = 0;
    size_t length = 0;
    for (const char* c = m_copy; *c != '\0'; ++c)
    {
        if (*c == ' ' || *c == '\t')
        {
            // With word at 9 the next separator ends the scan, so the index stays within the
            // slots.
            if (word == kMaxWords - 1)
                break; // the tenth word is the last one kept
            ++word;
            length = 0;
        }
        else if (length < kWordBytes - 1)
        {
            m_words[word][length++] = *c;
        }
    }
    // An empty line still counts as one empty word.
    m_wordCount = word + 1;
}

const char* CPlayerCommandLine::Word(int index) const
{
    if (index < 0 || index >= m_wordCount)
        return "";
    return m_words[index];
}

int CPlayerCommandLine::FullScreenFlag() const
{
    return IntegerWord(kFullScreenWord, 1);
}

int CPlayerCommandLine::Width() const
{
    return IntegerWord(kWidthWord, 0);
}

int CPlayerCommandLine::Height() const
{
    return IntegerWord(kHeightWord, 0);
}

int CPlayerCommandLine::IntegerWord(int index, int absent) const
{
    // The default covers a missing word only: in "m.ogg  1" the double blank makes word 1 empty,
    // so the flag reads 0, not 1.
    return m_wordCount > index ? ToInteger(m_words[index]) : absent;
}

std::string CPlayerCommandLine::JoinArguments(int argc, const char* const* argv)
{
    std::string line;
    for (int i = 1; i < argc; ++i)
    {
        if (i > 1)
            line += ' ';
        line += argv[i] != nullptr ? argv[i] : "";
    }
    return line;
}

int CPlayerCommandLine::ToInteger(const char* word)
{
    const long value = std::strtol(word, nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

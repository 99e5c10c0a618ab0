#pragma once

#include <cstddef>
#include <string>

// The movie player's command line: a copy of the line and its words, split at every
// blank or tab with no quoting, so two separators in a row make an empty word and a
// trailing separator an empty last word. The sizes are fixed: the copy keeps at most
// 815 characters, at most 10 words are kept and each keeps at most 99 characters;
// anything beyond is dropped (a longer line is cut, further words are ignored, a
// longer word is cut), so no word ever overruns its slot.
class CPlayerCommandLine
{
public:
    static constexpr size_t kCopyBytes = 816;
    static constexpr int kMaxWords = 10;
    static constexpr size_t kWordBytes = 100;

    // Word positions.
    static constexpr int kMovieWord = 0;
    static constexpr int kFullScreenWord = 1;
    static constexpr int kWidthWord = 2;
    static constexpr int kHeightWord = 3;
    static constexpr int kAudioPackWord = 4;
    static constexpr int kSoundNameWord = 5;

    CPlayerCommandLine();

    // Copies and splits line (the command line without the program's name).
    void Parse(const char* line);

    // True when the line had no character at all.
    bool IsEmpty() const { return m_copy[0] == '\0'; }
    int WordCount() const { return m_wordCount; }
    // The word at index, "" past the last one.
    const char* Word(int index) const;

    // The full-screen flag: word 1's integer value, 1 without it. Only 1 means full screen.
    int FullScreenFlag() const;
    // The requested display size: words 2 and 3, 0 (the movie's own size) without them.
    int Width() const;
    int Height() const;
    // The sound plays only when the line names the pack and the sound (6 words or more).
    bool HasSound() const { return m_wordCount >= 6; }

    // The command line of a program started with argv: the words after argv[0] joined
    // with single blanks.
    static std::string JoinArguments(int argc, const char* const* argv);
    // The runtime's decimal conversion: optional white space and sign, then digits up to
    // the first other character; 0 when there are none. Values beyond int are clamped.
    static int ToInteger(const char* word);

private:
    int IntegerWord(int index, int absent) const;

    char m_copy[kCopyBytes];
    char m_words[kMaxWords][kWordBytes];
    int m_wordCount = 0;
};

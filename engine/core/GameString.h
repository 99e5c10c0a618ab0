#pragma once

#include <cstdint>

class CGameFile;

// The system's own string: a zero-terminated byte buffer and a size. The size of a
// string set from text counts its terminating zero (text length + 1); -1 means not yet
// measured (after Read and Reserve); 0 is an empty string without a buffer. Length()
// measures a -1 size and keeps the result. Copies always duplicate the text.
//
// File form: a signed 32-bit little-endian count n, then n bytes; a count below 1 is an
// empty string. A string set from text writes its zero, one read from a file does not;
// Read accepts both.
class CGameString
{
public:
    CGameString() = default;
    CGameString(const char* text);
    CGameString(const CGameString& other);
    CGameString(CGameString&& other) noexcept;
    CGameString& operator=(const CGameString& other);
    CGameString& operator=(CGameString&& other) noexcept;
    CGameString& operator=(const char* text);
    virtual ~CGameString();

    void Clear();
    // n zero bytes, size n (no buffer when n is 0).
    void Alloc(uint32_t n);
    char* Get() { return m_pText; }
    const char* Get() const { return m_pText; }
    int32_t Length();
    void Assign(const char* text);
    void Assign(const CGameString& other);
    // n + 1 zero bytes, size -1 (unmeasured).
    void Reserve(uint32_t n);

    bool Write(CGameFile& file);
    // Fails without allocating when the count is larger than the bytes left in the file.
    bool Read(CGameFile& file);

    bool Equals(const char* text) const;
    bool NotEquals(const char* text) const { return !Equals(text); }
    bool EqualsNoCase(const char* text) const;

    CGameString Concat(const char* text) const;
    CGameString Concat(const CGameString& other) const { return Concat(other.Get()); }
    CGameString ConcatChar(char c) const;
    // In place: keeps [from, to); to = -1 means to the end; from is limited to to.
    void Mid(int32_t from, int32_t to);
    // The part after the last backslash or slash, or the whole text.
    CGameString FileName() const;
    bool SameFileName(const char* path) const;

private:
    char* m_pText = nullptr;
    int32_t m_size = 0;
};

/*
 * Keeps a zero-terminated heap buffer with its size, and offers copying, file transfer, comparison
 * and path helpers over it. Each object owns its buffer alone: Assign duplicates the text, a move
 * hands the buffer over, and Clear or the destructor frees it. A null buffer is an empty string,
 * which OrEmpty lets the comparing and joining methods treat as "". What the size means depends on
 * how the buffer was filled, so code that needs it goes through Length.
 */
#include "engine/core/GameString.h"

#include "engine/core/GameFile.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <utility>

namespace
{
const char* OrEmpty(const char* text)
{
    return text != nullptr ? text : "";
}

// Both separators count, so a mixed path such as a/b\c.txt gives c.txt. A text that ends in a
// separator gives an empty name. text must not be null.
const char* FileNamePart(const char* text)
{
    const char* slash = std::strrchr(text, '/');
    const char* backslash = std::strrchr(text, '\\');
    const char* last = std::max(slash, backslash); // nullptr compares lowest
    return last != nullptr ? last + 1 : text;
}
} // namespace

CGameString::CGameString(const char* text)
{
    Assign(text);
}

CGameString::CGameString(const CGameString& other)
{
    Assign(other);
}

CGameString::CGameString(CGameString&& other) noexcept
    : m_pText(std::exchange(other.m_pText, nullptr)), m_size(std::exchange(other.m_size, 0))
{
}

CGameString& CGameString::operator=(const CGameString& other)
{
    if (this != &other)
        Assign(other);
    return *this;
}

CGameString& CGameString::operator=(CGameString&& other) noexcept
{
    // Without this test a self-move would free the very buffer it is about to take.
    if (this != &other)
    {
        Clear();
        m_pText = std::exchange(other.m_pText, nullptr);
        m_size = std::exchange(other.m_size, 0);
    }
    return *this;
}

CGameString& CGameString::operator=(const char* text)
{
    Assign(text);
    return *this;
}

CGameString::~CGameString()
{
    delete[] m_pText;
}

void CGameString::Clear()
{
    delete[] m_pText;
    m_pText = nullptr;
    m_size = 0;
}

void CGameString::Alloc(uint32_t n)
{
    Clear();
    m_size = static_cast<int32_t>(n);
    if (n != 0)
        m_pText = new char[n]();
}

int32_t CGameString::Length()
{
    // The measured length leaves out the terminating zero: "hello" has size 6 after Assign but 5
    // after Read.
    if (m_pText != nullptr && m_size == -1)
        m_size = static_cast<int32_t>(std::strlen(m_pText));
    return m_size;
}

void CGameString::Assign(const char* text)
{
    if (text == nullptr)
    {
        Clear();
        return;
    }
    // The text may be our own buffer (s.Assign(s.Get())): copy before freeing.
    size_t length = std::strlen(text);
    char* copy = new char[length + 1];
    std::memcpy(copy, text, length + 1);
    Clear();
    m_pText = copy;
    m_size = static_cast<int32_t>(length + 1);
}

void CGameString::Assign(const CGameString& other)
{
    // Going through the text copies up to the first zero only and sets the size afresh, whatever
    // size other had.
    Assign(other.m_pText);
}

void CGameString::Reserve(uint32_t n)
{
    Clear();
    // The extra byte stays zero, so Read can fill all n bytes and still leave a terminated text.
    m_pText = new char[static_cast<size_t>(n) + 1]();
    m_size = -1;
}

bool CGameString::Write(CGameFile& file)
{
    // Length replaces a -1 size, so that marker never reaches the file. "abc" set from text writes
    // the count 4 and 4 bytes; once read back and measured, it writes 3 and 3.
    int32_t size = Length();
    if (!file.WriteI32(size))
        return false;
    if (m_pText != nullptr && size >= 1)
        return file.Write(m_pText, static_cast<size_t>(size));
    return true;
}

bool CGameString::Read(CGameFile& file)
{
    // The old text goes before anything is read, so a failed Read does not keep it.
    Clear();
    int32_t count = 0;
    if (!file.ReadI32(count))
        return false;
    if (count < 1)
        return true;
    // A count the file cannot hold is a damaged or hostile file: fail before allocating.
    if (count > file.BytesLeft())
        return false;
    Reserve(static_cast<uint32_t>(count));
    return file.Read(m_pText, static_cast<size_t>(count));
}

bool CGameString::Equals(const char* text) const
{
    return std::strcmp(OrEmpty(m_pText), OrEmpty(text)) == 0;
}

bool CGameString::EqualsNoCase(const char* text) const
{
    const char* mine = OrEmpty(m_pText);
    const char* theirs = OrEmpty(text);
    size_t length = std::strlen(mine);
    if (length != std::strlen(theirs))
        return false;
    for (size_t i = 0; i < length; ++i)
    {
        // tolower is undefined for negative values other than EOF, hence the casts for bytes above
        // 127.
        if (std::tolower(static_cast<unsigned char>(mine[i])) !=
            std::tolower(static_cast<unsigned char>(theirs[i])))
            return false;
    }
    return true;
}

CGameString CGameString::Concat(const char* text) const
{
    const char* head = OrEmpty(m_pText);
    const char* tail = OrEmpty(text);
    size_t headLength = std::strlen(head);
    size_t tailLength = std::strlen(tail);
    CGameString result;
    result.m_pText = new char[headLength + tailLength + 1];
    std::memcpy(result.m_pText, head, headLength);
    // The + 1 brings the tail's zero along, which ends the joined text.
    std::memcpy(result.m_pText + headLength, tail, tailLength + 1);
    result.m_size = static_cast<int32_t>(headLength + tailLength + 1);
    return result;
}

CGameString CGameString::ConcatChar(char c) const
{
    const char one[2] = {c, '\0'};
    return Concat(one);
}

void CGameString::Mid(int32_t from, int32_t to)
{
    if (m_pText == nullptr)
        return;
    int32_t length = static_cast<int32_t>(std::strlen(m_pText));
    // to is settled first because from is clamped against it. On "abcdef", Mid(2, -1) keeps "cdef"
    // with size 5, and Mid(9, 4) keeps nothing, with size 1.
    if (to < 0 || to > length)
        to = length;
    from = std::clamp(from, 0, to);
    int32_t kept = to - from;
    char* text = new char[static_cast<size_t>(kept) + 1];
    std::memcpy(text, m_pText + from, static_cast<size_t>(kept));
    text[kept] = '\0';
    delete[] m_pText;
    m_pText = text;
    m_size = kept + 1;
}

CGameString CGameString::FileName() const
{
    if (m_pText == nullptr)
        return CGameString();
    return CGameString(FileNamePart(m_pText));
}

bool CGameString::SameFileName(const char* path) const
{
    // Folders and case are ignored: a/X.dat matches b\x.DAT. A null path matches an empty string.
    return FileName().EqualsNoCase(FileNamePart(OrEmpty(path)));
}

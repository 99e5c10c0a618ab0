/*
 * Wraps one C stdio stream for binary files. Open maps the path, gets the stream and sets the open
 * flag and error text to match; the later calls test the stream pointer first, so a closed object
 * answers with failure or zero. The typed readers and writers go through ReadU32 and WriteU32,
 * which handle a value byte by byte and so give the same file form on any host.
 */
#include "engine/core/GameFile.h"

#include "platform/system/Paths.h"
#include "platform/system/RegularFile.h"

#include <bit>
#include <cstring>

CGameFile::CGameFile(const char* path, const char* mode)
{
    // Constructors do not dispatch virtually; this is the base open, as intended.
    CGameFile::Open(path, mode);
}

CGameFile::~CGameFile()
{
    if (m_pStream != nullptr)
        std::fclose(m_pStream);
}

bool CGameFile::Open(const char* path, const char* mode)
{
    // Close is virtual here and in a CSafeGameFile would delete the temporary file. That class
    // closes before it calls this Open, so the stream is already null then.
    if (m_pStream != nullptr)
        Close();
    // Only regular files: a FIFO at the path would block the open for ever. The
    // descriptor is never inherited by programs the game starts.
    bool notRegular = false;
    m_pStream =
        platform::OpenRegularFile(platform::MapPath(path), mode != nullptr ? mode : "rb", &notRegular);
    if (m_pStream == nullptr)
    {
        m_open = false;
        m_errorText = std::string(notRegular ? "Not a regular File " : "Could not open File ") +
                      (path != nullptr ? path : "");
        return false;
    }
    m_open = true;
    m_errorText.clear();
    return true;
}

void CGameFile::Close()
{
    if (m_pStream != nullptr)
        std::fclose(m_pStream);
    m_pStream = nullptr;
    m_open = false;
    m_errorText.clear();
}

bool CGameFile::Read(void* buffer, size_t n)
{
    // The block is one item of n bytes: a read that gets 3 of 4 bytes counts as 0 items and gives
    // false, though the position has moved.
    return m_pStream != nullptr && n != 0 && std::fread(buffer, n, 1, m_pStream) == 1;
}

bool CGameFile::Write(const void* buffer, size_t n)
{
    return m_pStream != nullptr && n != 0 && std::fwrite(buffer, n, 1, m_pStream) == 1;
}

int CGameFile::Skip(long offset)
{
    return m_pStream != nullptr ? std::fseek(m_pStream, offset, SEEK_CUR) : -1;
}

int CGameFile::Seek(long offset)
{
    return m_pStream != nullptr ? std::fseek(m_pStream, offset, SEEK_SET) : -1;
}

int CGameFile::SeekFromEnd(long offset)
{
    return m_pStream != nullptr ? std::fseek(m_pStream, offset, SEEK_END) : -1;
}

int32_t CGameFile::Tell()
{
    return m_pStream != nullptr ? static_cast<int32_t>(std::ftell(m_pStream)) : 0;
}

int32_t CGameFile::GetSize()
{
    if (m_pStream == nullptr)
        return 0;
    long position = std::ftell(m_pStream);
    std::fseek(m_pStream, 0, SEEK_END);
    long size = std::ftell(m_pStream);
    // BytesLeft relies on this step back: its Tell would otherwise see the end of the file.
    std::fseek(m_pStream, position, SEEK_SET);
    return static_cast<int32_t>(size);
}

int64_t CGameFile::BytesLeft()
{
    if (m_pStream == nullptr)
        return 0;
    int64_t left = static_cast<int64_t>(GetSize()) - Tell();
    // A position past the end is legal: size 10 and position 12 give 0, not -2.
    return left > 0 ? left : 0;
}

bool CGameFile::ReadU32(uint32_t& value)
{
    unsigned char bytes[4];
    if (!Read(bytes, sizeof bytes))
        return false;
    // The bytes 78 56 34 12 (hex) give 0x12345678. On a failed read value keeps what it held.
    value = static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
            static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
    return true;
}

bool CGameFile::ReadI32(int32_t& value)
{
    uint32_t raw = 0;
    if (!ReadU32(raw))
        return false;
    value = static_cast<int32_t>(raw);
    return true;
}

bool CGameFile::ReadF32(float& value)
{
    uint32_t raw = 0;
    if (!ReadU32(raw))
        return false;
    // The bits are reinterpreted, not converted: 0x3F800000 becomes 1.0f.
    value = std::bit_cast<float>(raw);
    return true;
}

bool CGameFile::WriteU32(uint32_t value)
{
    const unsigned char bytes[4] = {static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
                                    static_cast<unsigned char>(value >> 16),
                                    static_cast<unsigned char>(value >> 24)};
    return Write(bytes, sizeof bytes);
}

bool CGameFile::WriteI32(int32_t value)
{
    return WriteU32(static_cast<uint32_t>(value));
}

bool CGameFile::WriteF32(float value)
{
    return WriteU32(std::bit_cast<uint32_t>(value));
}

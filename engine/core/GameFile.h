#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

// A binary file over one buffered stream. Reads and writes move whole blocks and
// report true only when the whole block moved (a block of 0 bytes never moves). The
// system's files are raw little-endian images of their fields, read and written one
// field at a time, stopping at the first that fails. Paths may use backslashes; they
// are mapped to POSIX paths on open. One thread uses an object at a time.
class CGameFile
{
public:
    CGameFile() = default;
    CGameFile(const char* path, const char* mode);
    CGameFile(const CGameFile&) = delete;
    CGameFile& operator=(const CGameFile&) = delete;
    virtual ~CGameFile();

    // Closes a file that is still open (through Close), then opens path with the
    // runtime's mode string ("rb", "wb"). Only a regular file opens: a FIFO or a folder
    // at the path is refused at once. On failure the object stays closed and the error
    // text is "Could not open File " + path, or "Not a regular File " + path.
    virtual bool Open(const char* path, const char* mode);
    virtual void Close();

    bool IsOpen() const { return m_open; }
    const char* GetErrorText() const { return m_errorText.c_str(); }

    bool Read(void* buffer, size_t n);
    bool Write(const void* buffer, size_t n);
    // The seek operations return the runtime's result code (0 on success).
    int Skip(long offset);
    int Seek(long offset);
    int SeekFromEnd(long offset);
    int32_t Tell();
    // The file's length; the position is kept.
    int32_t GetSize();
    // Bytes between the position and the end (0 when closed): readers check counts
    // taken from a file against it before they allocate.
    int64_t BytesLeft();

    // Little-endian fields.
    bool ReadU32(uint32_t& value);
    bool ReadI32(int32_t& value);
    bool ReadF32(float& value);
    bool WriteU32(uint32_t value);
    bool WriteI32(int32_t value);
    bool WriteF32(float value);

protected:
    FILE* Stream() { return m_pStream; }

private:
    FILE* m_pStream = nullptr;
    bool m_open = false;
    std::string m_errorText;
};

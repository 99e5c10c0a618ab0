#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

// Where the movie's bytes come from, read front to back in chunks.
class IMovieInput
{
public:
    virtual ~IMovieInput() = default;
    // Up to size bytes into buffer; the count read, 0 at the end.
    virtual size_t Read(void* buffer, size_t size) = 0;
    // True once a read has reached the end (a read that came back short or empty) or failed.
    virtual bool AtEnd() const = 0;
};

// A movie file, opened for binary reading and closed with the object.
class CMovieFileInput final : public IMovieInput
{
public:
    CMovieFileInput() = default;
    ~CMovieFileInput() override;
    CMovieFileInput(const CMovieFileInput&) = delete;
    CMovieFileInput& operator=(const CMovieFileInput&) = delete;

    // False when the file cannot be opened.
    bool Open(const char* path);
    void Close();
    size_t Read(void* buffer, size_t size) override;
    bool AtEnd() const override;

private:
    std::FILE* m_file = nullptr;
};

// A movie held in memory (not copied; the bytes must outlive the object).
class CMovieMemoryInput final : public IMovieInput
{
public:
    CMovieMemoryInput(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    size_t Read(void* buffer, size_t size) override;
    bool AtEnd() const override { return m_atEnd; }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_position = 0;
    bool m_atEnd = false;
};

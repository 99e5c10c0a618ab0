#pragma once

#include <cstdio>
#include <string>

namespace platform
{
// fopen for the files the game names itself: the same modes ("r", "w", "a", each with
// "+", "b", "x" and "e" as fopen takes them), but only a regular file opens. A FIFO, a
// device or a folder at the path is refused without waiting (a FIFO opened the plain way
// waits for its other end for ever) and *notRegular, when given, is set. Null on any
// failure, with errno set.
std::FILE* OpenRegularFile(const std::string& path, const char* mode, bool* notRegular = nullptr);
} // namespace platform

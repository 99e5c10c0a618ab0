#pragma once

#include <cstdio>
#include <string>

namespace platform
{
// The pieces of writing a whole file safely: the new contents go to a temporary file
// in the same folder, which is flushed to the disk and only then renamed over the old
// file. A reader (or the next start after a crash) sees the old file or the new one,
// never a part of either. Any thread; the files are the caller's.

// A path for a temporary file beside path, unique to this process and call
// ("<path>.<process id>.<count>.tmp"). Being in the same folder, a rename from it to
// path never crosses a file system.
std::string TempPathBeside(const std::string& path);

// Removes the temporary files of TempPathBeside(path) that a save killed before its
// rename left behind: those of processes that no longer run. Those of running ones
// (this one among them) may still be written and stay.
void RemoveStaleTempFiles(const std::string& path);

// Writes a stream's buffered bytes out and makes the file's data durable. False when
// that fails or the stream has had any error since it was opened (a short write, a
// full disk, a file-size limit).
bool FlushToDisk(std::FILE* stream);

// Renames from over to in one step and makes the rename durable (the folder is
// synced). False when the rename failed; both files are then as they were.
bool ReplaceFile(const std::string& from, const std::string& to);

// Removes a file; nothing happens when it does not exist.
void RemoveFile(const std::string& path);
} // namespace platform

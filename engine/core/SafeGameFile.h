#pragma once

#include "engine/core/GameFile.h"

#include <string>

// A CGameFile that replaces a whole file safely, for every saver of the system's own
// files (settings, save slots, saved games, thumbnails). Open makes a new temporary
// file beside the path and leaves the file at the path alone; the caller writes its
// fields as to any CGameFile and then calls Commit, which puts the new file in place
// of the old one only when everything was written, flushed and closed without error.
// Closing (or destroying) without Commit throws the new bytes away. So a failed or
// interrupted save always leaves the previous file as it was. One thread at a time.
class CSafeGameFile : public CGameFile
{
public:
    CSafeGameFile() = default;
    ~CSafeGameFile() override;

    // Only writing ("wb") is supported; any other mode fails. False, with nothing
    // created, when the temporary file cannot be made (a missing folder, one without
    // write permission). Temporary files that earlier saves of the path were killed
    // before renaming are removed first.
    bool Open(const char* path, const char* mode) override;
    // Discards the temporary file; the file at the path stays as it was.
    void Close() override;

    // written: the caller's own result of writing all its fields. True only when the
    // new file is in place at the path. On false the file at the path is byte for
    // byte what it was, and the temporary file is gone. The object is closed after.
    bool Commit(bool written = true);
    // The first half of Commit, for a caller that replaces several files together: the
    // new file is flushed and closed but stays beside the path, which is left alone;
    // the Commit after it only puts the file in place. False as Commit (nothing left
    // behind). Close instead of the Commit throws the new file away.
    bool Finish(bool written = true);

    // After a failed Open or Commit, what failed, for the log ("" otherwise).
    const std::string& FailureText() const { return m_failure; }

private:
    std::string m_targetPath; // mapped to POSIX
    std::string m_tempPath;
    std::string m_failure;
    bool m_finished = false; // flushed and closed, waiting for its Commit
};

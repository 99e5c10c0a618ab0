/*
 * Writes into a temporary file and swaps it for the target at the end. Open finds an unused
 * temporary name, Finish flushes and closes the file, and Commit runs Finish if that has not
 * happened yet and then replaces the target. The two paths and m_finished carry the state between
 * these calls.
 */
#include "engine/core/SafeGameFile.h"

#include "platform/system/FileReplace.h"
#include "platform/system/Paths.h"

#include <cstring>

CSafeGameFile::~CSafeGameFile()
{
    CSafeGameFile::Close();
}

bool CSafeGameFile::Open(const char* path, const char* mode)
{
    Close();
    m_failure.clear();
    if (path == nullptr || mode == nullptr || std::strcmp(mode, "wb") != 0)
    {
        m_failure = "only writing is supported";
        return false;
    }
    m_targetPath = platform::MapPath(path);
    platform::RemoveStaleTempFiles(m_targetPath);
    // A temporary name left behind by an earlier run of the same process id is never
    // overwritten ("x": the file must be new); the next name is tried instead.
    for (int attempt = 0; attempt < 8; ++attempt)
    {
        m_tempPath = platform::TempPathBeside(m_targetPath);
        if (CGameFile::Open(m_tempPath.c_str(), "wbx"))
            return true;
    }
    m_tempPath.clear();
    m_targetPath.clear();
    m_failure = "no temporary file could be made beside it";
    return false;
}

void CSafeGameFile::Close()
{
    CGameFile::Close();
    m_finished = false;
    if (!m_tempPath.empty())
        platform::RemoveFile(m_tempPath);
    m_tempPath.clear();
    m_targetPath.clear();
}

bool CSafeGameFile::Finish(bool written)
{
    // After an earlier Finish, Commit passes straight through here and its written argument is not
    // looked at.
    if (m_finished)
        return true;
    if (!IsOpen())
    {
        m_failure = "it was not open";
        return false;
    }
    const bool flushed = written && platform::FlushToDisk(Stream());
    // The base Close keeps the temporary file and its path for Commit; our own Close would delete
    // the file.
    CGameFile::Close();
    if (!flushed)
    {
        m_failure = "it could not be written whole (a full disk?)";
        Close();
        return false;
    }
    m_finished = true;
    return true;
}

bool CSafeGameFile::Commit(bool written)
{
    if (!Finish(written))
        return false;
    if (!platform::ReplaceFile(m_tempPath, m_targetPath))
    {
        m_failure = "the old file could not be replaced";
        Close();
        return false;
    }
    m_finished = false;
    // With the path empty, a later Close or the destructor has nothing to remove.
    m_tempPath.clear();
    m_targetPath.clear();
    return true;
}

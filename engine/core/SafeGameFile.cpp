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
    if (!m_tempPath.empty())
        platform::RemoveFile(m_tempPath);
    m_tempPath.clear();
    m_targetPath.clear();
}

bool CSafeGameFile::Commit(bool written)
{
    if (!IsOpen())
    {
        m_failure = "it was not open";
        return false;
    }
    const bool flushed = written && platform::FlushToDisk(Stream());
    CGameFile::Close();
    if (!flushed)
        m_failure = "it could not be written whole (a full disk?)";
    else if (!platform::ReplaceFile(m_tempPath, m_targetPath))
        m_failure = "the old file could not be replaced";
    if (!m_failure.empty())
    {
        Close();
        return false;
    }
    m_tempPath.clear();
    m_targetPath.clear();
    return true;
}

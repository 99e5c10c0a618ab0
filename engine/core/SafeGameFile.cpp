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
    if (path == nullptr || mode == nullptr || std::strcmp(mode, "wb") != 0)
        return false;
    m_targetPath = platform::MapPath(path);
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
        return false;
    const bool flushed = written && platform::FlushToDisk(Stream());
    CGameFile::Close();
    if (!flushed || !platform::ReplaceFile(m_tempPath, m_targetPath))
    {
        Close();
        return false;
    }
    m_tempPath.clear();
    m_targetPath.clear();
    return true;
}

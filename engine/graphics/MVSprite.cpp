#include "engine/graphics/MVSprite.h"

#include "engine/core/DetailSettings.h"
#include "engine/core/FormatCut.h"
#include "engine/core/FrameClock.h"
#include "engine/core/GameException.h"
#include "engine/core/GameFile.h"
#include "engine/core/GameLog.h"
#include "engine/core/VideoMemory.h"
#include "engine/graphics/MVNISpritePack.h"
#include "engine/graphics/Sprite.h"

#include <vector>

namespace
{
// Whether frame i takes the texture of the frame before instead of making its own:
// at detail 1 every other frame, at detail 0 three frames of every four.
bool SharesTexture(int32_t index, int32_t detail)
{
    if (index == 0)
        return false;
    if (detail == 1)
        return index % 2 != 0;
    if (detail == 0)
        return index % 4 != 0;
    return false;
}

const char* TextOf(const CGameString& text)
{
    return text.Get() != nullptr ? text.Get() : "";
}
} // namespace

CMVSprite::~CMVSprite()
{
    Release();
}

bool CMVSprite::Load(const char* name, int32_t targetWidth, int32_t targetHeight)
{
    MVNISpritePack* pack = CurrentArtPack();
    if (pack == nullptr || !pack->LoadSprite(*this, name, targetWidth, targetHeight))
    {
        char text[kFormatBufferSize];
        FormatCut(text, "'", "CMVSprite:: Unable to find Sprite: '%s'", name != nullptr ? name : "");
        GAME_FATAL("MVSprite", 454, text);
    }
    FrameClock().LeaveOutElapsed();
    return true;
}

bool CMVSprite::Read(CGameFile& file, bool create, int32_t targetWidth, int32_t targetHeight)
{
    Release();
    uint32_t framesPerSecond = 0;
    uint32_t frameCount = 0;
    if (!m_name.Read(file) || !m_secondText.Read(file) || !file.ReadU32(framesPerSecond) ||
        !file.ReadU32(frameCount) || !file.Read(&m_loop, 1))
        return false;
    m_framesPerSecond = static_cast<int32_t>(framesPerSecond);
    m_frameCount = static_cast<int32_t>(frameCount);
    // Every frame takes bytes of the file: a count beyond them is damage, not frames.
    if (static_cast<int64_t>(frameCount) > file.BytesLeft())
        return false;

    const int32_t detail = g_spriteDetail;
    CSprite* previous = nullptr;
    for (int32_t i = 0; i < m_frameCount; ++i)
    {
        // Linked before it is read, so that the list owns it even when the read raises.
        auto* frame = new CSprite;
        if (previous == nullptr)
            m_pFirstFrame = frame;
        else
            previous->m_pNext = frame;
        bool read = false;
        if (!create)
        {
            read = frame->Read(file, false, false, -1, -1);
        }
        else if (previous != nullptr && SharesTexture(i, detail))
        {
            // The frame keeps its own offset and texts and shows the texture before.
            read = frame->Read(file, true, true, targetWidth, targetHeight);
            if (read)
                frame->CTexture::ShareFrom(*previous);
        }
        else
        {
            read = frame->Read(file, true, false, targetWidth, targetHeight);
        }
        previous = frame;
        if (!read)
            return false;
    }
    return true;
}

void CMVSprite::Release()
{
    if (m_pFirstFrame == nullptr)
        return;
    // Last first: a frame that shares a texture always goes before its owner.
    std::vector<CSprite*> frames;
    for (CSprite* frame = m_pFirstFrame; frame != nullptr; frame = frame->m_pNext)
        frames.push_back(frame);
    for (auto it = frames.rbegin(); it != frames.rend(); ++it)
        delete *it;
    m_pFirstFrame = nullptr;
    const uint32_t used = VideoMemoryUsed();
    LogLinef("CMVSprite:: Released MVSprite '%s'. Tracked VideoMemory %d MB (%d Bytes)\n", TextOf(m_name),
             static_cast<int>(used / 1000000), static_cast<int>(used));
}

CSprite* CMVSprite::GetFrame(int32_t index) const
{
    CSprite* frame = m_pFirstFrame;
    for (int32_t i = 0; i < index && frame != nullptr; ++i)
        frame = frame->m_pNext;
    return index < 0 ? nullptr : frame;
}

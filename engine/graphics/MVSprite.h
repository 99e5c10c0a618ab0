#pragma once

#include "engine/core/GameString.h"

#include <cstdint>

class CGameFile;
class CSprite;

// A named animation of the art pack: a list of frames with a frame rate and a loop
// flag. Loaded by name (on the main thread or the loading thread), released and
// loaded again as levels come and go. Owns its frames.
class CMVSprite
{
public:
    CMVSprite() = default;
    ~CMVSprite();
    CMVSprite(const CMVSprite&) = delete;
    CMVSprite& operator=(const CMVSprite&) = delete;

    // Reads the art-pack record of that name, at the target size ((-1, -1) keeps the
    // stored size). A name missing from the pack is fatal. Always true otherwise; a
    // damaged record leaves a partly read animation. The time spent loading is kept out
    // of the next frame time.
    bool Load(const char* name, int32_t targetWidth, int32_t targetHeight);
    // Reads the sprite record at the file's position. With create set every frame gets
    // its texture, and at sprite detail 0 or 1 some frames share the texture of the
    // frame before; without it the frames keep their pixels at the stored size. False on
    // a failed field; the frames read so far stay.
    bool Read(CGameFile& file, bool create, int32_t targetWidth, int32_t targetHeight);
    // Deletes every frame (last first) and writes the release line; nothing when there
    // are no frames. The name and numbers stay.
    void Release();

    // The frame at index i of the list (null past its end).
    CSprite* GetFrame(int32_t index) const;

    CGameString m_secondText;
    CGameString m_name;
    CSprite* m_pFirstFrame = nullptr;
    int32_t m_framesPerSecond = 0;
    int32_t m_frameCount = 0;
    uint8_t m_loop = 0;
};

#pragma once

#include "game/objects/WorldObject.h"

#include <cstdint>

// The number that rises from a destroyed enemy or a collected score item: drawn in
// the large game font (g_largeFont, whose sprite CHUD::LoadSprites loads with the
// level), white, rising 40 pixels a second and fading from opaque to invisible over
// its 2000 ms life, after which it asks the level to remove it. An effect of list 2
// and the neutral team, indestructible; it loads nothing of its own. Main thread only.
class CScoreEarnedObject : public CWorldObject
{
public:
    static constexpr int32_t kLifeMs = 2000;
    // Room for any 32-bit amount in decimal with its sign and the terminator.
    static constexpr int32_t kTextSize = 12;

    // Life 2000 ms, vertical speed -0.2 (motion units of 200 pixels a second: upwards).
    void Init() override;
    int32_t GetType() override;
    // Rises by the frame time and counts the life down; removes itself at 0.
    void Update() override;
    // The text at its screen position, alpha life x 255 / 2000.
    void Draw() override;

    // Writes amount as decimal digits (with a minus sign when negative) into the text.
    void SetAmount(int32_t amount);

    const char* GetText() const { return m_text; }
    int32_t GetLife() const { return m_life; }

    float m_verticalSpeed = 0.0f;

private:
    int32_t m_life = 0; // ms
    char m_text[kTextSize] = {};
};

#pragma once

#include "engine/core/GameString.h"
#include "game/objects/WorldObject.h"

#include <cstdint>

class CGameFile;

// An invisible trigger placed in level files: when the player's ship comes within its
// radius it shows its text (a tutorial or story hint) in the HUD's info bar, optionally
// pausing the level until the player has let go of every key and then pressed Space.
// A text starting with "^" makes it a boss trigger instead: the music fades out over
// 2000 ms and the boss theme then loops for the rest of the level; such a trigger
// stays in the level. An object of list 2 and the neutral team, indestructible. Main
// thread only.
//
// Level-file record after the common one: text (i32 count and the bytes), u8 pause,
// i32 radius, u8 has arrow, i32 arrow x, f32 arrow y.
class CInfoBarTriggerObject : public CWorldObject
{
public:
    static constexpr int32_t kDefaultRadius = 64;
    static constexpr const char* kBossMusic = "Z-Korvath Boss.ogg";
    static constexpr float kMusicFadeMs = 2000.0f;
    static constexpr float kPausedShade = 0.8f;
    static constexpr float kResumedShade = 0.5f;
    static constexpr int kSpaceKey = 57; // scan code

    enum State : int32_t
    {
        kWaiting = 0,
        kShownAndPaused = 1,
        kReleased = 2, // every key let go while paused, or the message is over
    };

    CInfoBarTriggerObject();

    int32_t GetType() override;
    // Fires when the ship is inside the radius, switches the music of a fired boss
    // trigger once the fade is over, and removes a released trigger.
    void Update() override;
    // Draws nothing: while the level is paused (and so not updated) it waits for the
    // player to let go of every key and press Space, then resumes the level and closes
    // the HUD's info bar; a bar that has closed by itself resumes the level at once.
    void Draw() override;
    bool Save(CGameFile* file) override;
    // Recomputes the squared radius.
    bool Load(CGameFile* file) override;

    CGameString m_text;
    uint8_t m_pause = 0;
    int32_t m_arrowX = 0;
    float m_arrowY = 0.0f;
    uint8_t m_hasArrow = 0;
    int32_t m_state = kWaiting;
    uint8_t m_bossTrigger = 0;
    uint8_t m_musicSwitched = 0;

private:
    // Asks the level to remove (and delete) this object: touch nothing afterwards.
    void RemoveFromLevel();
};

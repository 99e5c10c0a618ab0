#pragma once

#include "engine/graphics/SpriteAnimation.h"
#include "game/objects/WorldObject.h"

#include <cstdint>

class CClassResources;
class CMVNAudioSource;
class CMVSprite;
class CSprite;

// The animated explosions: effects of list 2 and the neutral team, indestructible,
// dealing no damage (whatever spawns them does). Each plays its class animation once,
// drawn added onto the scene, with its sound at a random pitch of 0.75 to 1.25, and
// asks the level to remove it when done. A start delay (SetDelay, right after the
// spawn) keeps it invisible and silent until the delay has run out. Main thread only.
//
// CSmallExplosion: "Exp1S" drawn at its size, "EXPLO4.WAV"; removed as soon as the
// animation ends.
class CSmallExplosion : public CWorldObject
{
public:
    CSmallExplosion() = default;
    ~CSmallExplosion() override;

    // Starts the animation and makes the sound source at the position, played at once
    // unless a delay is set. Draws one random value (the pitch).
    void Init() override;
    int32_t GetType() override;
    void Update() override;
    void Draw() override;

    // ms: how long the explosion waits before it starts (0: at once). Holds the
    // animation as ended and stops a sound that Init already started.
    void SetDelay(int32_t ms);
    int32_t GetDelay() const { return m_delay; }
    CMVNAudioSource* GetSound() const { return m_pSound; }

    static CClassResources& Resources();

    CSpriteAnimation m_animation;
    uint32_t m_tint = 0xFFFFFFFFu; // 0xAARRGGBB; spawners may colour the explosion

protected:
    virtual CMVSprite* ClassSprite();
    // A new source on the class's sound, its distances set (the pitch is set after).
    virtual CMVNAudioSource* CreateSound();
    // The running frame after the delay: advances and ends the explosion.
    virtual void Advance(double frameTimeMs);
    virtual void DrawFrame(CSprite* frame, int32_t x, int32_t y);
    // Asks the level to remove (and delete) this object: touch nothing afterwards.
    void RemoveFromLevel();
    // 2 at graphics detail 1, 4 at detail 0, else 1: makes up for the reduced loading.
    static float DetailScale();
    // The size graphics detail loads the big explosions at: 64 at detail 1, 32 at 0.
    static int32_t ReducedSize();

    CMVNAudioSource* m_pSound = nullptr; // owned
    int32_t m_delay = 0;                 // ms
};

// "Exp1B" loaded at 64 x 64 at graphics detail 1 and 32 x 32 at detail 0 and drawn
// scaled up to match; "explosion3.ogg" or "SMALLEXP.WAV" chosen per explosion.
class CMediumExplosion : public CSmallExplosion
{
public:
    int32_t GetType() override;

    static CClassResources& Resources();

protected:
    CMVSprite* ClassSprite() override;
    // Draws a random value (odd: the second sound) before Init draws the pitch.
    CMVNAudioSource* CreateSound() override;
    void DrawFrame(CSprite* frame, int32_t x, int32_t y) override;
};

// "ExpHeavy" (reduced like the medium one), "MEDEXPL.WAV"; turned by the object's
// angle; after the animation its last frame fades out over 1500 ms, the tint keeping
// its colour and taking its alpha from the fade.
class CHeavyExplosion : public CSmallExplosion
{
public:
    static constexpr float kFadeMs = 1500.0f;

    int32_t GetType() override;

    static CClassResources& Resources();

    float GetFade() const { return m_fade; }

protected:
    CMVSprite* ClassSprite() override;
    CMVNAudioSource* CreateSound() override;
    void Advance(double frameTimeMs) override;
    void DrawFrame(CSprite* frame, int32_t x, int32_t y) override;

private:
    float m_fade = kFadeMs; // ms
};

/*
 * Runs an explosion from spawn to removal. Init sets the animation and creates the sound, Update
 * counts down the delay and then hands each frame to Advance, and Draw picks the frame and hands
 * it to DrawFrame. The base class owns this flow; the medium and heavy explosions replace only the
 * virtual steps for sprite, sound, advance and drawing. The class resources must be loaded before
 * Init runs, and SetDelay belongs after it.
 */
#include "game/objects/Explosions.h"

#include "engine/core/DetailSettings.h"
#include "engine/core/FloatToInt.h"
#include "engine/graphics/BlendMode.h"
#include "engine/graphics/MVSprite.h"
#include "engine/graphics/Sprite.h"
#include "engine/sound/MVNAudioBuffer.h"
#include "engine/sound/MVNAudioSource.h"
#include "game/objects/ClassResources.h"
#include "game/objects/EffectDrawing.h"
#include "game/objects/EffectNames.h"
#include "game/objects/GameRandom.h"
#include "game/objects/ObjectLevel.h"
#include "game/objects/WorldObjectTypes.h"

#include <algorithm>

namespace
{
constexpr float kFarDistance = 900.0f;

// The caller owns the returned source; the explosions keep it in m_pSound and delete it.
CMVNAudioSource* CreateFarSource(CMVNAudioBuffer& buffer)
{
    CMVNAudioSource* source = buffer.CreateSource();
    source->SetDistances(0.0f, kFarDistance);
    return source;
}

constexpr const char* kSmallSprites[] = {effectnames::kSmallExplosionSprite};
constexpr const char* kSmallSounds[] = {effectnames::kSmallExplosionSound};
constexpr const char* kMediumSprites[] = {effectnames::kMediumExplosionSprite};
constexpr const char* kHeavySprites[] = {effectnames::kHeavyExplosionSprite};
constexpr const char* kHeavySounds[] = {effectnames::kHeavyExplosionSound};
} // namespace

CSmallExplosion::~CSmallExplosion()
{
    delete m_pSound;
}

void CSmallExplosion::Init()
{
    CWorldObject::Init();
    m_animation.SetSprite(ClassSprite());
    // A repeated Init replaces the source instead of leaking the earlier one.
    delete m_pSound;
    m_pSound = CreateSound();
    m_pSound->SetPosition(m_x, m_y, 0.0f);
    // A draw of 0.000 gives pitch 0.75 and 1.000 gives 1.25. CreateSound has run by now, so a
    // random choice of sound is drawn before the pitch.
    m_pSound->SetPitch(static_cast<float>(1.0 + (GameRandUnit() - 0.5) * 0.5));
    if (m_delay == 0)
        m_pSound->Play();
}

int32_t CSmallExplosion::GetType()
{
    return kTypeSmallExplosion;
}

void CSmallExplosion::SetDelay(int32_t ms)
{
    m_delay = ms;
    if (ms == 0)
        return;
    // Update returns before Advance while a delay runs, so this flag does not remove the explosion
    // early.
    m_animation.m_ended = 1;
    // Spawning runs Init, which already started the sound: a delayed explosion must
    // stay silent until its delay is over.
    if (m_pSound != nullptr && m_pSound->IsPlaying())
        m_pSound->Stop();
}

void CSmallExplosion::Update()
{
    const double dt = effects::FrameTimeMs();
    if (m_delay != 0)
    {
        // With 10 ms left, a 16 ms frame gives -6 and the explosion starts. The surplus is
        // dropped, and the return below leaves the first animation step to the next frame.
        m_delay = TruncateToInt(m_delay - dt);
        if (m_delay <= 0)
        {
            m_delay = 0;
            m_animation.SetSprite(ClassSprite());
            if (m_pSound != nullptr)
                m_pSound->Play();
        }
        return;
    }
    Advance(dt);
}

void CSmallExplosion::Advance(double /*frameTimeMs*/)
{
    m_animation.Update();
    if (m_animation.IsEnded())
        RemoveFromLevel();
}

void CSmallExplosion::RemoveFromLevel()
{
    if (m_pLevel != nullptr)
        m_pLevel->RemoveObject(this);
}

void CSmallExplosion::Draw()
{
    if (m_delay != 0)
        return;
    CSprite* frame = m_animation.GetFrame();
    if (m_pLevel == nullptr || frame == nullptr)
        return;
    // The blend mode outlasts this call, so it is put back for whatever draws next.
    SetBlendMode(BlendMode::Additive);
    DrawFrame(frame, effects::ToScreen(m_x, m_pLevel->GetCameraX()),
              effects::ToScreen(m_y, m_pLevel->GetCameraY()));
    SetBlendMode(BlendMode::Normal);
}

void CSmallExplosion::DrawFrame(CSprite* frame, int32_t x, int32_t y)
{
    frame->DrawOffsetRotated(x, y, 0.0f, m_tint);
}

CClassResources& CSmallExplosion::Resources()
{
    static CClassResources resources(kSmallSprites, kSmallSounds);
    return resources;
}

// Resources() is static and each class hides it with its own, so this virtual step is what leads
// the shared code to the right table.
CMVSprite* CSmallExplosion::ClassSprite()
{
    return &Resources().Sprite(0);
}

CMVNAudioSource* CSmallExplosion::CreateSound()
{
    return Resources().Sound(0).CreateSource();
}

// Pairs with ReducedSize: 64 x 2 and 32 x 4 both draw 128 pixels. The detail is read at every
// draw, so the match holds while it is the one the sprites were loaded at.
float CSmallExplosion::DetailScale()
{
    return g_graphicsDetail == 1 ? 2.0f : g_graphicsDetail == 0 ? 4.0f : 1.0f;
}

int32_t CSmallExplosion::ReducedSize()
{
    return g_graphicsDetail == 1 ? 64 : g_graphicsDetail == 0 ? 32 : -1;
}

int32_t CMediumExplosion::GetType()
{
    return kTypeMediumExplosion;
}

CClassResources& CMediumExplosion::Resources()
{
    // The function itself is passed, not its result, so every load asks for the size anew.
    static CClassResources resources(kMediumSprites, effectnames::kMediumExplosionSounds, &ReducedSize);
    return resources;
}

CMVSprite* CMediumExplosion::ClassSprite()
{
    return &Resources().Sprite(0);
}

CMVNAudioSource* CMediumExplosion::CreateSound()
{
    return CreateFarSource(Resources().Sound(static_cast<size_t>(GameRand() % 2)));
}

void CMediumExplosion::DrawFrame(CSprite* frame, int32_t x, int32_t y)
{
    const float scale = DetailScale();
    frame->DrawOffsetScaled(x, y, scale, scale, m_tint);
}

int32_t CHeavyExplosion::GetType()
{
    return kTypeHeavyExplosion;
}

CClassResources& CHeavyExplosion::Resources()
{
    static CClassResources resources(kHeavySprites, kHeavySounds, &ReducedSize);
    return resources;
}

CMVSprite* CHeavyExplosion::ClassSprite()
{
    return &Resources().Sprite(0);
}

CMVNAudioSource* CHeavyExplosion::CreateSound()
{
    return CreateFarSource(Resources().Sound(0));
}

void CHeavyExplosion::Advance(double frameTimeMs)
{
    // Tested before the step, so the fully faded frame is reached before the removal. The return
    // matters: the object may be gone after RemoveFromLevel.
    if (m_animation.IsEnded() && m_fade <= 0.0f)
    {
        RemoveFromLevel();
        return;
    }
    m_animation.Update();
    // The fade starts in the frame that ends the animation; at 16 ms a frame it takes 94 steps to
    // use up 1500 ms.
    if (m_animation.IsEnded())
        m_fade = std::max(static_cast<float>(m_fade - frameTimeMs), 0.0f);
}

void CHeavyExplosion::DrawFrame(CSprite* frame, int32_t x, int32_t y)
{
    const float scale = DetailScale();
    // The factor is about 1/1500: a fade of 1500 truncates to alpha 254, 750 to 127 and 0 to 0.
    // Until the animation ends the fade stays at 1500.
    const uint32_t alpha = static_cast<uint32_t>(TruncateToInt(m_fade * 255 * 0.00066666666)) & 0xFFu;
    frame->DrawOffsetTransformed(x, y, m_angle, scale, scale, (m_tint & 0x00FFFFFFu) | (alpha << 24));
}

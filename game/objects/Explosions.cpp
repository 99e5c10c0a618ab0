#include "game/objects/Explosions.h"

#include "engine/core/DetailSettings.h"
#include "engine/core/FloatToInt.h"
#include "engine/graphics/MVSprite.h"
#include "engine/graphics/Sprite.h"
#include "engine/sound/MVNAudioBuffer.h"
#include "engine/sound/MVNAudioSource.h"
#include "game/objects/EffectDrawing.h"
#include "game/objects/EffectNames.h"
#include "game/objects/GameRandom.h"
#include "game/objects/ObjectLevel.h"
#include "game/objects/WorldObjectTypes.h"

#include <algorithm>

CMVSprite CSmallExplosion::s_sprite;
CMVNAudioBuffer CSmallExplosion::s_sound;
CMVSprite CMediumExplosion::s_sprite;
CMVNAudioBuffer CMediumExplosion::s_sounds[2];
CMVSprite CHeavyExplosion::s_sprite;
CMVNAudioBuffer CHeavyExplosion::s_sound;

namespace
{
constexpr float kFarDistance = 900.0f;

CMVNAudioSource* CreateFarSource(CMVNAudioBuffer& buffer)
{
    CMVNAudioSource* source = buffer.CreateSource();
    source->SetDistances(0.0f, kFarDistance);
    return source;
}

void LoadSound(CMVNAudioBuffer& buffer, const char* name)
{
    if (buffer.GetBuffer() == 0)
        buffer.Load(name);
}
} // namespace

CSmallExplosion::~CSmallExplosion()
{
    delete m_pSound;
}

void CSmallExplosion::Init()
{
    CWorldObject::Init();
    m_animation.SetSprite(ClassSprite());
    delete m_pSound;
    m_pSound = CreateSound();
    m_pSound->SetPosition(m_x, m_y, 0.0f);
    m_pSound->SetPitch(static_cast<float>(1.0 + (GameRandUnit() - 0.5) * 0.5));
    if (m_delay == 0)
        m_pSound->Play();
}

int32_t CSmallExplosion::GetType()
{
    return kTypeSmallExplosion;
}

int32_t CSmallExplosion::GetList()
{
    return 2;
}

int32_t CSmallExplosion::GetTeam()
{
    return 2;
}

int32_t CSmallExplosion::GetMaxHealth()
{
    return -1;
}

const char* CSmallExplosion::GetName()
{
    return "Small Explosion";
}

void CSmallExplosion::SetDelay(int32_t ms)
{
    m_delay = ms;
    if (ms == 0)
        return;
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
    effects::SetAdditiveBlend();
    DrawFrame(frame, effects::ToScreen(m_x, m_pLevel->GetCameraX()),
              effects::ToScreen(m_y, m_pLevel->GetCameraY()));
    effects::RestoreNormalBlend();
}

void CSmallExplosion::DrawFrame(CSprite* frame, int32_t x, int32_t y)
{
    frame->DrawOffsetRotated(x, y, 0.0f, m_tint);
}

CMVSprite* CSmallExplosion::ClassSprite()
{
    return &s_sprite;
}

CMVNAudioSource* CSmallExplosion::CreateSound()
{
    return s_sound.CreateSource();
}

float CSmallExplosion::DetailScale()
{
    return g_graphicsDetail == 1 ? 2.0f : g_graphicsDetail == 0 ? 4.0f : 1.0f;
}

void CSmallExplosion::LoadReduced(CMVSprite& sprite, const char* name)
{
    if (sprite.m_pFirstFrame != nullptr)
        return;
    const int32_t size = g_graphicsDetail == 1 ? 64 : g_graphicsDetail == 0 ? 32 : -1;
    sprite.Load(name, size, size);
}

void CSmallExplosion::LoadSprites()
{
    if (s_sprite.m_pFirstFrame == nullptr)
        s_sprite.Load(effectnames::kSmallExplosionSprite, -1, -1);
}

void CSmallExplosion::LoadSounds()
{
    LoadSound(s_sound, effectnames::kSmallExplosionSound);
}

void CSmallExplosion::UnloadResources()
{
    s_sprite.Release();
    s_sound.Release();
}

int32_t CMediumExplosion::GetType()
{
    return kTypeMediumExplosion;
}

const char* CMediumExplosion::GetName()
{
    return "Medium Explosion";
}

CMVSprite* CMediumExplosion::ClassSprite()
{
    return &s_sprite;
}

CMVNAudioSource* CMediumExplosion::CreateSound()
{
    return CreateFarSource(s_sounds[GameRand() % 2]);
}

void CMediumExplosion::DrawFrame(CSprite* frame, int32_t x, int32_t y)
{
    const float scale = DetailScale();
    frame->DrawOffsetScaled(x, y, scale, scale, m_tint);
}

void CMediumExplosion::LoadSprites()
{
    LoadReduced(s_sprite, effectnames::kMediumExplosionSprite);
}

void CMediumExplosion::LoadSounds()
{
    LoadSound(s_sounds[0], effectnames::kMediumExplosionSounds[0]);
    LoadSound(s_sounds[1], effectnames::kMediumExplosionSounds[1]);
}

void CMediumExplosion::UnloadResources()
{
    s_sprite.Release();
    s_sounds[0].Release();
    s_sounds[1].Release();
}

int32_t CHeavyExplosion::GetType()
{
    return kType;
}

const char* CHeavyExplosion::GetName()
{
    return "Heavy Explosion";
}

CMVSprite* CHeavyExplosion::ClassSprite()
{
    return &s_sprite;
}

CMVNAudioSource* CHeavyExplosion::CreateSound()
{
    return CreateFarSource(s_sound);
}

void CHeavyExplosion::Advance(double frameTimeMs)
{
    if (m_animation.IsEnded() && m_fade <= 0.0f)
    {
        RemoveFromLevel();
        return;
    }
    m_animation.Update();
    if (m_animation.IsEnded())
        m_fade = std::max(static_cast<float>(m_fade - frameTimeMs), 0.0f);
}

void CHeavyExplosion::DrawFrame(CSprite* frame, int32_t x, int32_t y)
{
    const float scale = DetailScale();
    const uint32_t alpha = static_cast<uint32_t>(TruncateToInt(m_fade * 255 * 0.00066666666)) & 0xFFu;
    frame->DrawOffsetTransformed(x, y, m_angle, scale, scale, (m_tint & 0x00FFFFFFu) | (alpha << 24));
}

void CHeavyExplosion::LoadSprites()
{
    LoadReduced(s_sprite, effectnames::kHeavyExplosionSprite);
}

void CHeavyExplosion::LoadSounds()
{
    LoadSound(s_sound, effectnames::kHeavyExplosionSound);
}

void CHeavyExplosion::UnloadResources()
{
    s_sprite.Release();
    s_sound.Release();
}

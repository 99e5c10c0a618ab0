/*
 * Runs a fixed flame thrower through a repeating cycle of igniting, burning, fading and resting.
 * Update lets Step advance the cycle, then has Scorch test the ship against a box that lengthens
 * with the flame animation. Draw works from the same state and size, and Save and Load carry them
 * with the delay and timer. Init needs the final angle, because the box test uses axes worked out
 * there.
 */
#include "game/enemies/walkers/Flamer.h"

#include "engine/core/FloatToInt.h"
#include "engine/core/FrameClock.h"
#include "engine/core/GameFile.h"
#include "engine/core/GameLog.h"
#include "engine/graphics/BlendMode.h"
#include "engine/graphics/MVSprite.h"
#include "engine/graphics/Sprite.h"
#include "engine/sound/MVNAudioBuffer.h"
#include "engine/sound/MVNAudioSource.h"
#include "game/objects/ClassResources.h"
#include "game/objects/ObjectLevel.h"

#include <algorithm>
#include <cmath>

namespace
{
const char* NameOf(const CGameString& name)
{
    return name.Get() != nullptr ? name.Get() : "";
}
} // namespace

// The look is kept by reference, so it must outlive the flamer.
CFlamer::CFlamer(const SFlamerLook& look) : CGroundEnemy(kRadius), m_look(look) {}

CFlamer::~CFlamer()
{
    delete m_pFireSound;
}

void CFlamer::Init()
{
    CGroundEnemy::Init();
    // At angle 0 the heading is (0, 1) and turn is -pi, so a point 100 pixels ahead lands near (0,
    // -100), within the box's -194 to -20.
    const float turn = -m_angle - kHalfTurn;
    m_boxCos = std::cos(turn);
    m_boxSin = std::sin(turn);
    if (m_pFireSound == nullptr)
        m_pFireSound = m_look.resources().Sound(m_look.fireSound).CreateSource();
    if (m_pFireSound != nullptr)
        m_pFireSound->SetPosition(m_x, m_y, 0.0f);
}

// m_startDelay and m_timer keep their values: igniting reads only the size, and the timer is
// zeroed when burning begins.
void CFlamer::Reset()
{
    CGroundEnemy::Reset();
    m_state = kFlamerIgniting;
    m_size = 0.0f;
}

void CFlamer::Update()
{
    const double dt = FrameClock().FrameTimeMs();
    UpdateHitFlash(dt);
    if (m_look.flameRunsAlways)
        m_flame.Update();
    // The update that uses up the delay still returns and drops the excess: 10 ms left and a 16 ms
    // frame give -6, and the cycle starts next update.
    if (m_startDelay > 0.0f)
    {
        m_startDelay = static_cast<float>(m_startDelay - dt);
        return;
    }
    Step(dt);
    if (m_state == kFlamerBurning && FlameFrame() < m_look.harmfulFrames)
        Scorch();
}

// A call either advances the current phase or switches to the next. At 100 ms a frame the size
// gains 1 per call, is full on the fifth, and burning begins on the sixth.
void CFlamer::Step(double dt)
{
    switch (m_state)
    {
    case kFlamerIgniting:
        if (m_size < kFullSize)
            m_size = std::min(static_cast<float>(m_size + dt * kSizePerMs), kFullSize);
        else
        {
            m_timer = 0.0f;
            m_state = kFlamerBurning;
            m_flame.SetSprite(&m_look.resources().Sprite(m_look.flameSprite));
            if (m_pFireSound != nullptr)
                m_pFireSound->Play();
        }
        break;
    case kFlamerBurning:
        if (m_timer < kBurnMs)
        {
            m_timer = static_cast<float>(m_timer + dt);
            if (!m_flame.IsEnded())
                m_flame.Update();
        }
        else
        {
            m_timer = 0.0f;
            // Flame and harm stop at once, as Draw and Update both require kFlamerBurning; fading
            // only runs the size down for the body picture.
            m_state = kFlamerFading;
        }
        break;
    case kFlamerFading:
        if (m_size > 0.0f)
            m_size = std::max(static_cast<float>(m_size - dt * kSizePerMs), 0.0f);
        else
        {
            m_timer = 0.0f;
            m_state = kFlamerResting;
        }
        break;
    default:
        if (m_timer < kRestMs)
            m_timer = std::min(static_cast<float>(m_timer + dt), kRestMs);
        else
        {
            m_timer = 0.0f;
            m_state = kFlamerIgniting;
            m_size = 0.0f;
        }
        break;
    }
}

int32_t CFlamer::FlameFrame() const
{
    return TruncateToInt(m_flame.m_runningTime);
}

// At frame 8 the top is -194 * 8 / 16 = -97; at frame 1 it is about -12, beyond the bottom edge of
// -20, hence an empty box.
CObjectRect CFlamer::FlameBox(int32_t frame)
{
    CObjectRect box = kFullFlame;
    if (frame < kFlameGrowthFrames)
        box.top = kFullFlame.top * frame / kFlameGrowthFrames;
    return box;
}

bool CFlamer::IsInFlame(float px, float py) const
{
    return PointInTurnedRect(FlameBox(FlameFrame()), static_cast<float>(TruncateToInt(px - m_x)),
                             static_cast<float>(TruncateToInt(py - m_y)), m_boxSin, m_boxCos, false, false);
}

void CFlamer::Scorch()
{
    CWorldObject* ship = m_pLevel != nullptr ? m_pLevel->GetPlayerShip() : nullptr;
    if (ship == nullptr)
        return;
    const float r = static_cast<float>(ship->m_radius);
    // Four points on the ship's rim are tested, not its centre. The loop returns at the first one
    // inside the flame, so one update deals damage at most once.
    const Vec2 points[] = {{ship->m_x + r, ship->m_y},
                           {ship->m_x - r, ship->m_y},
                           {ship->m_x, ship->m_y + r},
                           {ship->m_x, ship->m_y - r}};
    for (const Vec2& point : points)
    {
        Vec2 at{static_cast<float>(TruncateToInt(point.x)), static_cast<float>(TruncateToInt(point.y))};
        if (IsInFlame(at.x, at.y))
        {
            ship->Damage(ship->m_health, &at, kFlameForce);
            return;
        }
    }
}

void CFlamer::Draw()
{
    if (m_pLevel == nullptr)
        return;
    const int32_t x = ScreenX();
    const int32_t y = ScreenY();
    CSprite* flame = m_flame.GetFrame();
    if (m_state == kFlamerBurning && flame != nullptr)
    {
        SetBlendMode(BlendMode::Additive);
        const int32_t fx = TruncateToInt(static_cast<float>(x) + std::sin(m_angle) * m_look.flameReach);
        const int32_t fy = TruncateToInt(static_cast<float>(y) + std::cos(m_angle) * m_look.flameReach);
        for (int i = 0; i < 2; ++i)
            flame->DrawOffsetTransformed(fx, fy, m_angle + kHalfTurn, m_look.flameScaleAcross,
                                         m_look.flameScaleAlong, m_look.flameColour);
        // Restored so that the body below is not drawn additively.
        SetBlendMode(BlendMode::Normal);
    }
    // A size from a damaged record never picks a picture outside the body's.
    const float size = std::clamp(std::min(m_size, 4.0f), 0.0f, static_cast<float>(m_look.bodyFrames - 1));
    DrawTurned(m_look.resources().Sprite(m_look.bodySprite).GetFrame(TruncateToInt(size)));
}

// Load reads the fields in this same order, so the two must change together.
bool CFlamer::Save(CGameFile* file)
{
    return CGroundEnemy::Save(file) && file->WriteF32(m_startDelay) && file->WriteF32(m_size) &&
           file->WriteI32(m_state) && file->WriteF32(m_timer);
}

bool CFlamer::Load(CGameFile* file)
{
    if (!(CGroundEnemy::Load(file) && file->ReadF32(m_startDelay) && file->ReadF32(m_size) &&
          file->ReadI32(m_state) && file->ReadF32(m_timer)))
        return false;
    if (m_state < kFlamerIgniting || m_state > kFlamerResting)
    {
        LogLinef("CFlamer::Load: flamer \"%s\" has no state %d\n", NameOf(m_name), m_state);
        Reset();
        return false;
    }
    if (!std::isfinite(m_startDelay) || !std::isfinite(m_size) || !std::isfinite(m_timer))
    {
        LogLinef("CFlamer::Load: flamer \"%s\" has a delay, size or timer that is no number\n",
                 NameOf(m_name));
        Reset();
        return false;
    }
    // Must follow the finite check, since clamp would let a NaN through.
    m_size = std::clamp(m_size, 0.0f, kFullSize);
    return true;
}

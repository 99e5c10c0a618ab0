/*
 * Places a boss's part and carries a hit through to its destruction. Update computes the turned
 * offset that GetCentre and both hit tests rely on, so they see the position of the latest Update.
 * A successful test sets the mark, Damage clears it and lowers the health, and the part is
 * destroyed only in the next Update that finds the health run out.
 */
#include "game/objects/BossPart.h"

#include "engine/core/FloatToInt.h"
#include "engine/core/FrameClock.h"
#include "game/objects/DestructionBurst.h"
#include "game/objects/WorldObject.h"

#include <algorithm>
#include <cmath>

void CBossPart::Attach(CWorldObject* owner, float offsetX, float offsetY, float turnAngle)
{
    m_pOwner = owner;
    m_offsetX = offsetX;
    m_offsetY = offsetY;
    m_turnAngle = turnAngle;
    m_hitFlash = 0.0f;
}

void CBossPart::Draw() {}

void CBossPart::Init() {}

// Health is left alone; if it stayed at 0, the next Update would burst the part again.
void CBossPart::Reset()
{
    m_alive = 1;
    m_hit = 0;
}

void CBossPart::Update()
{
    const float a = m_pOwner != nullptr ? m_pOwner->m_angle : 0.0f;
    const float s = std::sin(a);
    const float c = std::cos(a);
    // At angle 0 the part sits at (-offset x, offset y) from the centre.
    m_worldDx = s * m_offsetY - c * m_offsetX;
    // With offset (10, 20), angle 0 gives (-10, 20) and a quarter turn gives (20, 10).
    m_worldDy = s * m_offsetX + c * m_offsetY;
    m_worldAngle = m_turnAngle + a;
    if (m_hitFlash != 0.0f)
    {
        m_hitFlash -= static_cast<float>(FrameClock().FrameTimeMs());
        // HitFlashColor compares with exactly 0, so a negative rest would count as a flash still
        // running.
        if (m_hitFlash < 0.0f)
            m_hitFlash = 0.0f;
    }
    // -1 is the indestructible part's health, not a run-out one.
    if (m_health <= 0 && m_health != -1 && m_alive != 0)
    {
        m_health = 0;
        // Cleared before OnDestroyed, so later updates do not burst the part again.
        m_alive = 0;
        m_hit = 0;
        OnDestroyed();
    }
}

Vec2 CBossPart::GetCentre() const
{
    if (m_pOwner == nullptr)
        return Vec2{m_worldDx, m_worldDy};
    return Vec2{m_pOwner->m_x + m_worldDx, m_pOwner->m_y + m_worldDy};
}

bool CBossPart::HitTest(float x, float y, int32_t r, Vec2* out, CWorldObject* /*other*/)
{
    if (m_alive == 0)
        return false;
    const Vec2 centre = GetCentre();
    if (out != nullptr)
        *out = centre;
    const double dx = TruncateToInt(x - centre.x);
    const double dy = TruncateToInt(y - centre.y);
    // The distances were cut to whole units and touching does not count: with radii 20 and 5, a
    // gap of 25 along one axis misses while 24.9 counts as 24 and hits.
    if (static_cast<double>(m_radius) + r > std::sqrt(dx * dx + dy * dy))
    {
        m_hit = 1;
        return true;
    }
    return false;
}

bool CBossPart::HitTestRect(const CObjectRect& rect, int32_t x, int32_t y, float c, float s, bool mirrorX,
                            bool mirrorY)
{
    if (m_alive == 0)
        return false;
    const Vec2 centre = GetCentre();
    const float dx = static_cast<float>(TruncateToInt(static_cast<float>(x) - centre.x));
    const float dy = static_cast<float>(TruncateToInt(static_cast<float>(y) - centre.y));
    // u = dx s + dy c and v = dy s - dx c: the shared test with the roles of the sine
    // and cosine exchanged.
    if (!PointInTurnedRect(rect, dx, dy, c, s, mirrorX, mirrorY))
        return false;
    m_hit = 1;
    return true;
}

void CBossPart::Damage(int32_t amount, Vec2* /*at*/, float /*force*/)
{
    // The mark goes even when the part takes no damage, so it cannot draw in a later hit.
    m_hit = 0;
    if (m_health == -1 || amount < 1)
        return;
    // Subtracted in 64 bits so that a large amount cannot overflow; 30 health less 50 gives 0.
    m_health = static_cast<int32_t>(std::max<int64_t>(static_cast<int64_t>(m_health) - amount, 0));
    m_hitFlash = kHitFlashMs;
}

uint32_t CBossPart::HitFlashColor() const
{
    if (m_hitFlash == 0.0f)
        return 0xFFFFFFFFu;
    // Green and blue rise together from 100 on a fresh hit; with 125 ms left they are 100 + 77 =
    // 177.
    const uint32_t g = static_cast<uint32_t>(100 + TruncateToInt((kHitFlashMs - m_hitFlash) * 0.62)) & 0xFFu;
    return 0xFFFF0000u | (g << 8) | g;
}

void CBossPart::OnDestroyed()
{
    if (m_pOwner == nullptr || m_pOwner->m_pLevel == nullptr)
        return;
    const Vec2 centre = GetCentre();
    SpawnDestructionBurst(*m_pOwner->m_pLevel, centre.x, centre.y);
}

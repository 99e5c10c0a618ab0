/*
 * Swings a blade on two chains about the object's position. Update turns a growing phase into an
 * angle by sine and derives the blade's offset from it; Draw, HitTest and the sound positions all
 * work from that offset. Init makes the two sounds from the resources of m_look, Reset puts the
 * blade back to hanging straight down, and Load falls back on Reset when a stored number is not
 * finite.
 */
#include "game/objects/Swinger.h"

#include "engine/core/FloatToInt.h"
#include "engine/core/FrameClock.h"
#include "engine/core/GameFile.h"
#include "engine/core/GameLog.h"
#include "engine/graphics/MVSprite.h"
#include "engine/graphics/Sprite.h"
#include "engine/sound/MVNAudioBuffer.h"
#include "engine/sound/MVNAudioSource.h"
#include "game/objects/ClassResources.h"
#include "game/objects/EffectDrawing.h"
#include "game/objects/ObjectLevel.h"
#include "game/objects/ObstacleMotion.h"

#include <cmath>

namespace
{
constexpr float kQuarterTurn = 1.5707963f;
// The chains hang this far either side of the pivot and turn about this point of their
// picture.
constexpr int32_t kChainSpread = 86;
constexpr int32_t kChainPivotX = 2;
constexpr int32_t kChainPivotY = 8;

struct Span
{
    int64_t left, top, right, bottom;

    bool Holds(int64_t x, int64_t y) const { return left <= x && x <= right && top <= y && y <= bottom; }
};
} // namespace

CSwinger::CSwinger(const SSwingerLook& look) : m_look(look)
{
    m_armLength = look.armLength;
    m_bladeY = look.armLength;
}

CSwinger::~CSwinger()
{
    delete m_pSwingSound;
    delete m_pCreakSound;
}

bool CSwinger::DoAction()
{
    OnAction();
    return true;
}

void CSwinger::OnAction() {}

void CSwinger::Init()
{
    CWorldObject::Init();
    m_health = -1;
    CClassResources& resources = m_look.resources();
    // Deleting first lets Init run again without leaking the earlier sources. The look's resources
    // must list the swing sound first and the creak second.
    delete m_pSwingSound;
    m_pSwingSound = resources.Sound(0).CreateSource();
    delete m_pCreakSound;
    m_pCreakSound = resources.Sound(1).CreateSource();
}

void CSwinger::Reset()
{
    CWorldObject::Reset();
    m_phase = 0.0f;
    m_swingPace = kDefaultPace;
    m_armLength = m_look.armLength;
    m_creakCountdown = 0.0f;
    m_swingAngle = 0.0f;
    m_movingLeft = 0;
    m_bladeX = 0.0f;
    m_bladeY = m_look.armLength;
}

void CSwinger::Update()
{
    const double dt = FrameClock().FrameTimeMs();
    // The phase gains one radian per m_swingPace ms, so a pace of 500 gives a full swing in about
    // 3142 ms. A pace of 0 leaves the phase where it is.
    m_phase = obstacle::StepFinite(m_phase, dt / m_swingPace);
    const float angle = std::sin(m_phase) * kAmplitude;
    m_movingLeft = (angle - m_swingAngle) <= 0.0f ? 1 : 0;
    // Counted down before the bottom test, so a creak set off in this frame starts waiting in the
    // next.
    if (m_creakCountdown > 0.0f)
    {
        m_creakCountdown = obstacle::StepFinite(m_creakCountdown, -dt);
        if (m_creakCountdown <= 0.0f && m_pCreakSound != nullptr)
            m_pCreakSound->Play();
    }
    // The blade has just passed the bottom.
    if (angle * m_swingAngle < 0.0f)
    {
        if (m_pSwingSound != nullptr)
            m_pSwingSound->Play();
        m_creakCountdown = kCreakDelayMs;
    }
    // Stored only now, since the direction and the bottom test compare with the last frame's
    // angle.
    m_swingAngle = angle;
    // Angle 0 points straight down: an arm of 100 at 0.5 radians puts the blade at (47.9, 87.8)
    // from the pivot.
    m_bladeX = std::sin(m_swingAngle) * m_armLength;
    m_bladeY = std::cos(m_swingAngle) * m_armLength;
    for (CMVNAudioSource* source : {m_pSwingSound, m_pCreakSound})
        if (source != nullptr)
            source->SetPosition(m_x + m_bladeX, m_y + m_bladeY, 0.0f);
}

void CSwinger::Draw()
{
    CSprite* frame = m_look.resources().Sprite(0).GetFrame(0);
    if (frame == nullptr || m_pLevel == nullptr)
        return;
    // 64 bits leave room for the chain offsets before ClampToInt.
    const int64_t sx = effects::ToScreen(m_x, m_pLevel->GetCameraX());
    const int64_t sy = effects::ToScreen(m_y, m_pLevel->GetCameraY());
    const float chainAngle = m_swingAngle - kQuarterTurn;
    for (const int64_t chainX : {sx - kChainSpread, sx + kChainSpread})
        frame->DrawRotatedRect(obstacle::ClampToInt(chainX), obstacle::ClampToInt(sy), kChainPivotX,
                               kChainPivotY, chainAngle, m_look.chain);
    frame->DrawRect(TruncateToInt(static_cast<float>(sx + kBladeLeft) + m_bladeX),
                    TruncateToInt(static_cast<float>(sy) + m_bladeY), m_look.blade);
}

bool CSwinger::HitTest(float x, float y, int32_t r, Vec2* out, CWorldObject* other)
{
    const Span blade{TruncateToInt((m_bladeX + kBladeLeft) + m_x), TruncateToInt(m_bladeY + m_y),
                     TruncateToInt((m_bladeX + m_x) + kBladeRight),
                     TruncateToInt((m_bladeY + m_y) + kBladeHeight)};
    // The strip on the side the blade moves towards; touching it is what damages the player's
    // ship.
    const Span edge =
        m_movingLeft != 0
            ? Span{blade.left, blade.top, TruncateToInt((m_bladeX + kLeftEdgeEnd) + m_x), blade.bottom}
            : Span{TruncateToInt((m_bladeX + m_x) + kRightEdgeStart), blade.top, blade.right, blade.bottom};
    if (r == 0 || out == nullptr)
        return blade.Holds(TruncateToInt(x), TruncateToInt(y));

    const float reach = static_cast<float>(r);
    // Four points stand for the circle: for (100, 50) and r 10 they are (110, 50), (90, 50), (100,
    // 40) and (100, 60), and the first one inside is reported.
    const Vec2 probes[] = {{x + reach, y}, {x - reach, y}, {x, y - reach}, {x, y + reach}};
    // Writes out before each test, so after a miss it holds the last probe.
    const auto firstIn = [&](const Span& span)
    {
        for (const Vec2& probe : probes)
        {
            const int32_t px = TruncateToInt(probe.x);
            const int32_t py = TruncateToInt(probe.y);
            *out = Vec2{static_cast<float>(px), static_cast<float>(py)};
            if (span.Holds(px, py))
                return true;
        }
        return false;
    };
    CWorldObject* ship = m_pLevel != nullptr ? m_pLevel->GetPlayerShip() : nullptr;
    if (other != nullptr && other == ship && firstIn(edge))
    {
        // The damage equals the ship's whole health; other objects, and a ship touching the rest
        // of the blade, only get the contact point.
        ship->Damage(ship->m_health, out, 0.0f);
        return true;
    }
    return firstIn(blade);
}

bool CSwinger::Save(CGameFile* file)
{
    return CWorldObject::Save(file) && file->WriteF32(m_swingAngle) && file->WriteF32(m_swingPace);
}

bool CSwinger::Load(CGameFile* file)
{
    if (!(CWorldObject::Load(file) && file->ReadF32(m_swingAngle) && file->ReadF32(m_swingPace)))
        return false;
    // A pace of 0 is finite and passes, as Update then just holds the phase.
    if (!obstacle::AllFinite(m_swingAngle, m_swingPace))
    {
        LogLinef("CSwinger::Load: swinger \"%s\" has an angle or a pace that is no number\n",
                 m_name.Get() != nullptr ? m_name.Get() : "");
        Reset();
        return false;
    }
    return true;
}

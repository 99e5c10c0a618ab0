/*
 * Runs a crushing head through a cycle of waiting, striking, holding and lifting. Update advances
 * the cycle, either moving m_drop between 0 and m_dropLength or running m_countdown down, and
 * Impact ends a strike by starting the hold. Draw and HitTest both work out the head's place from
 * m_y, m_drop and m_dropLength, so a change to one needs the same change in the other. A trigger
 * only flips m_stopped, which Update obeys once the head is at rest.
 */
#include "game/objects/Hummer.h"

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
#include "game/objects/EffectDrawing.h"
#include "game/objects/GameRandom.h"
#include "game/objects/ObjectLevel.h"
#include "game/objects/ObstacleMotion.h"
#include "game/objects/SmokeTrailEffect.h"
#include "platform/render/RenderTypes.h"

#include <algorithm>

namespace
{
// The view the impact must lie in to raise dust and shake it.
constexpr int32_t kViewWidth = 800;
constexpr int32_t kViewHeight = 600;

// A countdown one frame on: the frame time comes off and the rest is truncated, so a
// frame takes at least a millisecond off.
int32_t CountDown(int32_t ms, double dt)
{
    // With 10 ms left, a frame of 16.7 ms gives -6; callers test for more than zero, so a negative
    // rest counts as run out.
    return TruncateToInt(static_cast<double>(ms) - dt);
}
} // namespace

CHummer::CHummer(const SHummerLook& look) : m_look(look)
{
    // The head starts fully down to match the initial Holding state. As the countdown starts at 0,
    // the first update already turns to Lifting.
    m_drop = look.dropLength;
    m_dropLength = look.dropLength;
}

CHummer::~CHummer()
{
    delete m_pImpactSound;
}

bool CHummer::DoAction()
{
    // Goes through the virtual OnAction, so a derived class can change what a trigger does and the
    // answer stays true.
    OnAction();
    return true;
}

void CHummer::OnAction()
{
    Toggle();
}

void CHummer::Toggle()
{
    m_stopped = m_stopped == 0 ? 1 : 0;
}

void CHummer::Init()
{
    CWorldObject::Init();
    m_health = -1;
    delete m_pImpactSound;
    m_pImpactSound = m_look.resources().Sound(0).CreateSource();
    m_pImpactSound->SetPosition(m_x, m_y, 0.0f);
}

void CHummer::Reset()
{
    CWorldObject::Reset();
    m_stopped = 0;
    m_state = static_cast<int32_t>(HummerState::Holding);
    // Both values come from the look again, so a drop length read from a record is lost here.
    m_drop = m_look.dropLength;
    m_dropLength = m_look.dropLength;
    m_strikePace = kStrikePace;
    m_liftPace = kLiftPace;
    m_holdMs = kHoldMs;
    m_waitMs = kWaitMs;
    m_dust.fill(Vec2{});
    m_dustTimer = 0;
    m_countdown = 0;
}

void CHummer::Update()
{
    const double dt = FrameClock().FrameTimeMs();
    // Runs before the stopped check, so the dust of the last impact still fades while the hummer
    // stands still.
    if (m_dustTimer > 0)
        m_dustTimer = CountDown(m_dustTimer, dt);
    // Read once per update: a state set below is acted on in the next frame. While the head is
    // stopped at rest its countdown is frozen too, so 400 ms left are still 400 when it starts
    // again.
    const HummerState state = GetState();
    // Stopped, it finishes the drop or the lift it is in and stays there.
    if (m_stopped != 0 && (state == HummerState::Waiting || state == HummerState::Holding))
        return;
    switch (state)
    {
    case HummerState::Waiting:
        if (m_countdown > 0)
            m_countdown = CountDown(m_countdown, dt);
        else
            m_state = static_cast<int32_t>(HummerState::Striking);
        break;
    case HummerState::Striking:
        // At 5 ms per pixel a frame of 16 ms moves the head 3.2 pixels. The landing is noticed one
        // update after the length is reached, so m_drop can end slightly past m_dropLength.
        if (m_drop < m_dropLength)
            m_drop = obstacle::StepFinite(m_drop, dt / m_strikePace);
        else
            Impact();
        break;
    case HummerState::Holding:
        if (m_countdown > 0)
            m_countdown = CountDown(m_countdown, dt);
        else
            m_state = static_cast<int32_t>(HummerState::Lifting);
        break;
    case HummerState::Lifting:
        // The same step upwards; at 30 ms per pixel a frame of 16 ms lifts the head about half a
        // pixel. m_drop can end slightly below 0.
        if (m_drop > 0.0f)
            m_drop = obstacle::StepFinite(m_drop, -dt / m_liftPace);
        else
        {
            m_state = static_cast<int32_t>(HummerState::Waiting);
            m_countdown = m_waitMs;
        }
        break;
    }
}

void CHummer::Impact()
{
    if (m_pLevel != nullptr)
    {
        const float cameraX = static_cast<float>(m_pLevel->GetCameraX());
        const float cameraY = static_cast<float>(m_pLevel->GetCameraY());
        // The bounds are strict: with the camera at x 1000, a hummer at exactly 1000 or 1800
        // counts as out of view. Out of view only the shake and the dust are left out; the sound
        // and the change of state below still happen.
        if (cameraX < m_x && m_x < cameraX + kViewWidth && cameraY < m_y && m_y < cameraY + kViewHeight)
        {
            m_pLevel->SetShake(0.0f, kImpactShake);
            for (Vec2& puff : m_dust)
            {
                puff.y = m_y;
                // Spreads the puffs on both sides of the position: a draw of 0.75 under a head 100
                // wide puts one 25 pixels to the right.
                puff.x = static_cast<float>(m_x + (GameRandUnit() - 0.5) * GetHeadWidth());
            }
            m_dustTimer = kDustMs;
        }
    }
    if (m_pImpactSound != nullptr)
        m_pImpactSound->Play();
    m_state = static_cast<int32_t>(HummerState::Holding);
    m_countdown = m_holdMs;
}

void CHummer::Draw()
{
    if (m_pLevel == nullptr)
        return;
    const int32_t cameraX = m_pLevel->GetCameraX();
    const int32_t cameraY = m_pLevel->GetCameraY();
    if (CSprite* head = m_look.resources().Sprite(0).GetFrame(0))
    {
        // Leads to the line HitTest uses as the head's bottom edge, less the camera. With m_y 300,
        // a drop length of 200 and the camera at 0, it is 100 when the head is up and 300 when it
        // is down.
        const int64_t top = static_cast<int64_t>(TruncateToInt(m_drop)) - cameraY + TruncateToInt(m_y);
        head->DrawOffset(effects::ToScreen(m_x, cameraX),
                         TruncateToInt(static_cast<float>(top) - m_dropLength), 0xFFFFFFFFu);
    }
    CSprite* smoke = CSmokeTrail::Resources().Sprite(0).GetFrame(0);
    if (m_dustTimer < 1 || smoke == nullptr)
        return;
    // Fades with the time left: 255 at 2000 ms, 127 at 1000 ms. The cap keeps a longer timer from
    // spilling into the next colour byte.
    const uint32_t grey = static_cast<uint32_t>(std::min(m_dustTimer, kDustMs) * 255 / kDustMs);
    const uint32_t colour = 0x01000000u | (grey << 16) | (grey << 8) | grey;
    // With these factors a darker source adds less and also covers less of what is behind it, so
    // the puffs vanish as their grey nears black.
    SetBlendFactors(platform::blend::SrcColor, platform::blend::InvSrcColor);
    for (const Vec2& puff : m_dust)
        smoke->DrawOffset(effects::ToScreen(puff.x, cameraX), effects::ToScreen(puff.y, cameraY), colour);
    SetBlendMode(BlendMode::Normal);
}

bool CHummer::HitTest(float x, float y, int32_t r, Vec2* out, CWorldObject* other)
{
    const int64_t hx = TruncateToInt(m_x);
    const int64_t halfWidth = GetHeadWidth() / 2;
    const float down = static_cast<float>(static_cast<int64_t>(TruncateToInt(m_drop)) + TruncateToInt(m_y));
    // The edges belong to the head. For one 100 wide and 80 high at 400, 300 with a drop length of
    // 200, the box is x 350 to 450 and y 220 to 300 when down, and y 20 to 100 when up.
    const int64_t left = hx - halfWidth;
    const int64_t right = hx + halfWidth;
    const int64_t top = TruncateToInt(down - static_cast<float>(GetHeadHeight()) - m_dropLength);
    const int64_t bottom = TruncateToInt(down - m_dropLength);
    const auto inside = [&](int64_t px, int64_t py)
    { return left <= px && px <= right && top <= py && py <= bottom; };
    // A plain point query: it writes no contact point and harms nobody.
    if (r == 0 || out == nullptr)
        return inside(TruncateToInt(x), TruncateToInt(y));

    const float reach = static_cast<float>(r);
    // The circle is tested by its rightmost, leftmost, top and bottom points, and the first one
    // inside the box decides.
    const Vec2 probes[] = {{x + reach, y}, {x - reach, y}, {x, y - reach}, {x, y + reach}};
    for (const Vec2& probe : probes)
    {
        // The point is stored before it is tested, so after a miss out holds the last probe and
        // only the return value tells whether there was contact.
        const int32_t px = TruncateToInt(probe.x);
        const int32_t py = TruncateToInt(probe.y);
        *out = Vec2{static_cast<float>(px), static_cast<float>(py)};
        if (!inside(px, py))
            continue;
        CWorldObject* ship = m_pLevel != nullptr ? m_pLevel->GetPlayerShip() : nullptr;
        // Testing the ship against a striking head is what kills it, so this call is more than a
        // query. In the other states the ship gets only the contact.
        if (other != nullptr && other == ship && GetState() == HummerState::Striking)
            ship->Damage(ship->m_health, out, 0.0f);
        return true;
    }
    return false;
}

bool CHummer::Save(CGameFile* file)
{
    // Load reads the fields in this same order, so a new field has to go into both at the same
    // place. The dust is not stored.
    return CWorldObject::Save(file) && file->WriteI32(m_stopped) && file->WriteI32(m_state) &&
           file->WriteF32(m_drop) && file->WriteF32(m_dropLength) && file->WriteF32(m_strikePace) &&
           file->WriteF32(m_liftPace) && file->WriteI32(m_holdMs) && file->WriteI32(m_waitMs) &&
           file->WriteI32(m_countdown);
}

bool CHummer::Load(CGameFile* file)
{
    if (!(CWorldObject::Load(file) && file->ReadI32(m_stopped) && file->ReadI32(m_state) &&
          file->ReadF32(m_drop) && file->ReadF32(m_dropLength) && file->ReadF32(m_strikePace) &&
          file->ReadF32(m_liftPace) && file->ReadI32(m_holdMs) && file->ReadI32(m_waitMs) &&
          file->ReadI32(m_countdown)))
        return false;
    const char* name = m_name.Get() != nullptr ? m_name.Get() : "";
    // Update's switch has no branch for other values, so a hummer with an unknown state would
    // never move again.
    if (m_state < static_cast<int32_t>(HummerState::Waiting) ||
        m_state > static_cast<int32_t>(HummerState::Lifting))
    {
        // Logged before Reset, because name points into m_name, which the base reset may change.
        LogLinef("CHummer::Load: hummer \"%s\" has no state %d\n", name, m_state);
        Reset();
        return false;
    }
    if (!obstacle::AllFinite(m_drop, m_dropLength, m_strikePace, m_liftPace))
    {
        LogLinef("CHummer::Load: hummer \"%s\" has a drop or a pace that is no number\n", name);
        Reset();
        return false;
    }
    m_stopped = m_stopped != 0 ? 1 : 0;
    return true;
}

/*
 * Runs a gate of two leaves through the cycle Closed, Opening, Open, Closing and back to Closed.
 * DoAction or SetOpen starts it, Update then carries it on one state at a time, and an open gate
 * closes by itself when its hold time is over. m_opening, the pixels each leaf has moved from its
 * closed place, is shared by the movement, Draw and HitTest, so picture and collision stay
 * together. Init must have created the two sounds for the gate to be heard, but the movement works
 * without them.
 */
#include "game/objects/Gate.h"

#include "engine/core/FloatToInt.h"
#include "engine/core/FrameClock.h"
#include "engine/core/GameFile.h"
#include "engine/core/GameLog.h"
#include "engine/graphics/MVSprite.h"
#include "engine/graphics/Sprite.h"
#include "engine/sound/MVNAudioBuffer.h"
#include "engine/sound/MVNAudioSource.h"
#include "game/hud/HUD.h"
#include "game/objects/ClassResources.h"
#include "game/objects/EffectDrawing.h"
#include "game/objects/ObjectLevel.h"
#include "game/objects/ObstacleMotion.h"
#include "game/objects/PlayerShipLink.h"

#include <cstdint>

namespace
{
constexpr float kMovingVolume = 0.25f;
constexpr float kMovingMaxDistance = 1500.0f;
constexpr platform::RectI kUpperLeafSource{103, 13, 162, 243};
constexpr platform::RectI kLowerLeafSource{6, 8, 65, 238};

// One leaf as inclusive bounds in level pixels; 64-bit, so that no position from a file
// overflows them.
struct Leaf
{
    int64_t left, top, right, bottom;

    bool Holds(int64_t x, int64_t y) const { return left <= x && x <= right && top <= y && y <= bottom; }
};
} // namespace

CGate::CGate(const SGateLook& look) : m_look(look) {}

CGate::~CGate()
{
    delete m_pMovingSound;
    delete m_pClosingSound;
}

// True only when this call started the opening; a gate that is open or moving refuses.
bool CGate::DoAction()
{
    if (GetState() != GateState::Closed)
        return false;
    SetOpen(true);
    return true;
}

void CGate::Init()
{
    CWorldObject::Init();
    m_health = -1;
    // The look's sound table must hold the looping movement sound at index 0 and the sound of the
    // closed leaves meeting at index 1.
    CClassResources& resources = m_look.resources();
    delete m_pMovingSound;
    m_pMovingSound = resources.Sound(0).CreateSource();
    m_pMovingSound->SetLooping(true);
    m_pMovingSound->SetDistances(0.0f, kMovingMaxDistance);
    m_pMovingSound->SetVolume(kMovingVolume);
    m_pMovingSound->UpdateGain();
    m_pMovingSound->SetPosition(m_x, m_y, 0.0f);
    delete m_pClosingSound;
    m_pClosingSound = resources.Sound(1).CreateSource();
    m_pClosingSound->SetPosition(m_x, m_y, 0.0f);
}

// Writes the state directly, not through SetOpen, so no sound or message starts. Paces, hold time
// and extent return to their defaults too, so a gate's own values have to be set afterwards.
void CGate::Reset()
{
    CWorldObject::Reset();
    m_opening = 0.0f;
    m_state = static_cast<int32_t>(GateState::Closed);
    m_closingPace = kDefaultPace;
    m_openingPace = kDefaultPace;
    m_holdOpenMs = kDefaultHoldMs;
    m_openExtent = kDefaultExtent;
    m_holdCountdown = 0;
    m_holdCarryMs = 0.0;
}

// Opens only from Closed and closes only from Open; a request during a movement is dropped, so the
// leaves never turn back halfway. The looping sound started here is stopped by UpdateOpening or
// UpdateClosing on arrival.
void CGate::SetOpen(bool open)
{
    const GateState state = GetState();
    if (open && state == GateState::Closed)
    {
        m_state = static_cast<int32_t>(GateState::Opening);
        if (m_pMovingSound != nullptr)
            m_pMovingSound->Play();
        ShowInfo(kOpeningText);
    }
    else if (!open && state == GateState::Open)
    {
        m_state = static_cast<int32_t>(GateState::Closing);
        if (m_pMovingSound != nullptr)
            m_pMovingSound->Play();
        ShowInfo(kClosingText);
    }
}

void CGate::ShowInfo(const char* text)
{
    if (CHUD* hud = m_pLevel != nullptr ? m_pLevel->GetHud() : nullptr)
        hud->ShowInfo(text);
}

void CGate::Update()
{
    const double dt = FrameClock().FrameTimeMs();
    switch (GetState())
    {
    case GateState::Opening:
        UpdateOpening(dt);
        break;
    case GateState::Open:
        UpdateOpen(dt);
        break;
    case GateState::Closing:
        UpdateClosing(dt);
        break;
    case GateState::Closed:
        break;
    }
}

void CGate::UpdateOpening(double dt)
{
    // The test comes before the step: the leaves may pass the extent by one step, and are
    // put on it in the next frame.
    if (static_cast<float>(m_openExtent) > m_opening)
    {
        // The pace is milliseconds per pixel. With pace 10, extent 100 and 16 ms frames each step
        // is 1.6: the 63rd reaches 100.8, and the next frame sets 100.
        m_opening = obstacle::StepFinite(m_opening, dt / m_openingPace);
        return;
    }
    if (m_pMovingSound != nullptr)
        m_pMovingSound->Stop();
    m_state = static_cast<int32_t>(GateState::Open);
    m_opening = static_cast<float>(m_openExtent);
    // The hold starts afresh at each opening. A hold time of 0 or less closes the gate on the next
    // frame.
    m_holdCountdown = m_holdOpenMs;
    m_holdCarryMs = 0.0;
}

void CGate::UpdateOpen(double dt)
{
    if (m_holdCountdown > 0)
    {
        // Whole milliseconds come off the countdown; the rest waits for the next frame.
        m_holdCarryMs += dt;
        // Frames of 16.6 ms take off 16 and carry 0.6, then take off 17 and carry 0.2, so no time
        // is lost to rounding.
        const int32_t whole = TruncateToInt(m_holdCarryMs);
        m_holdCarryMs -= whole;
        m_holdCountdown = obstacle::ClampToInt(static_cast<int64_t>(m_holdCountdown) - whole);
        return;
    }
    m_holdCountdown = 0;
    SetOpen(false);
}

void CGate::UpdateClosing(double dt)
{
    if (m_opening > 0.0f)
    {
        // May step below 0 for one frame; the next call puts the leaves on 0 and finishes.
        m_opening = obstacle::StepFinite(m_opening, -dt / m_closingPace);
        return;
    }
    if (m_pMovingSound != nullptr)
        m_pMovingSound->Stop();
    if (m_pClosingSound != nullptr)
        m_pClosingSound->Play();
    m_state = static_cast<int32_t>(GateState::Closed);
    m_opening = 0.0f;
    // Comes last, so that whatever is notified finds the gate closed and able to open again.
    NotifyAssigned();
}

void CGate::Draw()
{
    CSprite* frame = m_look.resources().Sprite(0).GetFrame(0);
    if (frame == nullptr || m_pLevel == nullptr)
        return;
    const int32_t sx = effects::ToScreen(m_x, m_pLevel->GetCameraX());
    const int64_t sy = effects::ToScreen(m_y, m_pLevel->GetCameraY());
    // Truncated as in HitTest, so the leaves are drawn and hit at the same whole pixel. The sums
    // below are 64-bit and clamped, so an extreme position cannot overflow.
    const int64_t opening = TruncateToInt(m_opening);
    frame->DrawRect(sx, obstacle::ClampToInt(sy + m_look.upperLeafY - opening), kUpperLeafSource);
    frame->DrawRect(sx, obstacle::ClampToInt(sy + m_look.lowerLeafY + opening), kLowerLeafSource);
}

bool CGate::HitTest(float x, float y, int32_t r, Vec2* out, CWorldObject* other)
{
    const int64_t gx = TruncateToInt(m_x);
    const int64_t gy = TruncateToInt(m_y);
    const int64_t opening = TruncateToInt(m_opening);
    // Closed, the leaves overlap by the rows gy to gy + 7. At an opening of 4 they just touch (gy
    // + 3 and gy + 4); at 5 there is a gap of two rows.
    const Leaf upper{gx, gy - 193 - opening, gx + kLeafWidth, gy + 7 - opening};
    const Leaf lower{gx, gy + opening, gx + kLeafWidth, gy + 200 + opening};
    const auto inside = [&](int64_t px, int64_t py) { return lower.Holds(px, py) || upper.Holds(px, py); };
    // Without a radius or a place for the result only the point itself is tested, and out is not
    // written.
    if (r == 0 || out == nullptr)
        return inside(TruncateToInt(x), TruncateToInt(y));

    const float reach = static_cast<float>(r);
    // Right, left, above, below: the first point inside a leaf decides. out is overwritten at each
    // try, so after a miss it holds the last point and not a contact.
    const Vec2 probes[] = {{x + reach, y}, {x - reach, y}, {x, y - reach}, {x, y + reach}};
    for (size_t i = 0; i < 4; ++i)
    {
        const int32_t px = TruncateToInt(probes[i].x);
        const int32_t py = TruncateToInt(probes[i].y);
        *out = Vec2{static_cast<float>(px), static_cast<float>(py)};
        if (!inside(px, py))
            continue;
        // A ship flying into a leaf from the side is put back in front of it.
        CWorldObject* ship = m_pLevel != nullptr ? m_pLevel->GetPlayerShip() : nullptr;
        IPlayerShipLink* link = m_pLevel != nullptr ? m_pLevel->GetPlayerShipLink() : nullptr;
        if (other != nullptr && other == ship && link != nullptr)
        {
            const float vx = link->GetVelocity().x;
            // Moves the ship only if it flies towards the side that was hit. With the gate at x
            // 500 and a radius of 20, a ship coming from the left is put at 480; hits from above
            // or below leave it where it is.
            if (i == 0 && vx > 0.0f)
                ship->m_x = m_x - reach;
            else if (i == 1 && vx < 0.0f)
                ship->m_x = m_x + static_cast<float>(kLeafWidth) + reach;
        }
        return true;
    }
    return false;
}

// Load reads the same fields in the same order, so both must change together. The hold countdown
// and its carried fraction are not in the record.
bool CGate::Save(CGameFile* file)
{
    return CWorldObject::Save(file) && file->WriteF32(m_opening) && file->WriteI32(m_state) &&
           file->WriteF32(m_closingPace) && file->WriteF32(m_openingPace) && file->WriteI32(m_holdOpenMs) &&
           file->WriteI32(m_openExtent);
}

bool CGate::Load(CGameFile* file)
{
    if (!(CWorldObject::Load(file) && file->ReadF32(m_opening) && file->ReadI32(m_state) &&
          file->ReadF32(m_closingPace) && file->ReadF32(m_openingPace) && file->ReadI32(m_holdOpenMs) &&
          file->ReadI32(m_openExtent)))
        return false;
    // The state comes from the file as a plain number and is checked before it can be used as a
    // GateState. The message is logged first, while the bad value is still there.
    if (m_state < static_cast<int32_t>(GateState::Closed) ||
        m_state > static_cast<int32_t>(GateState::Closing))
    {
        LogLinef("CGate::Load: gate \"%s\" has no state %d\n", m_name.Get() != nullptr ? m_name.Get() : "",
                 m_state);
        m_state = static_cast<int32_t>(GateState::Closed);
        return false;
    }
    if (!obstacle::AllFinite(m_opening, m_closingPace, m_openingPace))
    {
        LogLinef("CGate::Load: gate \"%s\" has an opening or a pace that is no number\n",
                 m_name.Get() != nullptr ? m_name.Get() : "");
        // A bad state above only closes the gate; here every field goes back to its default,
        // because the paces may be unusable as well.
        Reset();
        return false;
    }
    return true;
}

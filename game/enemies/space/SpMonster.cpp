/*
 * Runs a boss made of a body and five attached parts. Each Update first updates the parts, then
 * places the body on its hover path, and once awake RunState advances the state and poses the
 * hands. The parts therefore act on the state and pose left by the frame before. They read the
 * state through the boss and choose their own attacks, while RunState moves the hands, has the
 * arms drop mines and ends the two wall states. Save and Load walk the same fields in the same
 * order.
 */
#include "game/enemies/space/SpMonster.h"

#include "engine/core/FloatToInt.h"
#include "engine/core/FrameClock.h"
#include "engine/core/GameFile.h"
#include "engine/core/GameLog.h"
#include "engine/graphics/MVSprite.h"
#include "engine/graphics/Sprite.h"
#include "engine/sound/MVNAudioBuffer.h"
#include "engine/sound/MVNAudioSource.h"
#include "game/objects/EffectDrawing.h"
#include "game/objects/ObjectLevel.h"
#include "game/objects/WorldObjectTypes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
constexpr const char* kSprites[] = {
    "Sp_MnstrMainBody", "Sp_MnstrHead",    "Sp_MnstrHeadCrack", "Sp_MnstHornCrack", "Sp_MnstrCrack",
    "Sp_MnstrHandPart", "Sp_MnstrHandEnd", "Sp_MnstrTurb1",     "Sp_MnstrTurb2",    "Sp_MnstrTurbCrack"};
constexpr const char* kSounds[] = {"HummerImpact.ogg"};

constexpr float kQuarterTurn = 1.57079f;
constexpr float kHalfTurn = 3.1415925f;
constexpr float kStateMs = 3000.0f;
// A timer cannot reach infinity, so a state of this length ends only when RunState moves it on.
constexpr float kUntilContact = std::numeric_limits<float>::infinity();
// States 11 and 12 last until the hand meets the wall.
constexpr float kStateLengths[CSpMonster::kStates] = {
    kStateMs, kStateMs, 2 * kStateMs, kStateMs,      kStateMs,      kStateMs, kStateMs, kStateMs,
    kStateMs, kStateMs, kStateMs,     kUntilContact, kUntilContact, kStateMs, kStateMs};

constexpr CObjectRect kBodyBox{-37, -180, 37, 89};
constexpr float kHoverAcross = 50.0f;
constexpr float kHoverDown = 100.0f;
constexpr float kHeldWave = -1.57079f;
constexpr float kSlamShake = 30.0f;

bool SpritesLoaded()
{
    return CSpMonster::SpriteOf(CSpMonster::kMainBody).GetFrame(0) != nullptr;
}
} // namespace

CSpMonster::CSpMonster()
{
    m_radius = 34;
    // Kept equal to the square of m_radius; change both together.
    m_radiusSquared = 34 * 34;
    // The list holds pointers to members, so the parts live exactly as long as the boss.
    SetParts({&m_head, &m_arms[0], &m_arms[1], &m_turbines[0], &m_turbines[1]});
    for (CBossPart* part : GetParts())
        part->m_radius = 50;
    CSpMonster::Reset();
}

CSpMonster::~CSpMonster()
{
    delete m_pImpactSound;
}

int32_t CSpMonster::GetType()
{
    return kTypeSpMonster;
}

void CSpMonster::Reset()
{
    // Also called from the constructor, so it must not rely on anything Init makes.
    CWorldObject::Reset();
    m_health = kHealth;
    m_head.Reset();
    for (CSpMonsterArm& arm : m_arms)
        arm.Reset();
    for (CSpMonsterTurbine& turbine : m_turbines)
        turbine.Reset();
    m_dormant = 1;
    m_mode = 0;
    m_modeTimer = 0.0f;
    m_hoverPhase = 0.0f;
    // The present position becomes the home. If that is (0, 0), as for a monster not yet placed,
    // Init takes the home again.
    m_homeX = m_x;
    m_homeY = m_y;
    m_homeAngle = m_angle;
    m_droppedItemKind = kDropKind;
    m_droppedItemAmount = kDropAmount;
}

void CSpMonster::Init()
{
    CWorldObject::Init();
    // A home of exactly (0, 0) counts as unset; any other, such as one from a record, is kept.
    if (m_homeX == 0.0f && m_homeY == 0.0f)
    {
        m_homeX = m_x;
        m_homeY = m_y;
        m_homeAngle = m_angle;
    }
    m_head.Attach(this, -2.0f, 89.0f, 0.0f);
    m_head.Init();
    for (uint8_t side = 0; side < 2; ++side)
    {
        m_arms[side].Attach(this, -2.0f, 62.0f, 0.0f);
        // Must be set before the arm's Init, which picks the hand and root pose by side.
        m_arms[side].m_side = side;
        m_arms[side].Init();
    }
    m_turbines[0].Attach(this, 21.0f, 36.0f, 0.0f);
    m_turbines[1].Attach(this, -20.0f, 36.0f, 0.0f);
    for (uint8_t side = 0; side < 2; ++side)
    {
        m_turbines[side].m_side = side;
        m_turbines[side].Init();
    }
    // Init may run more than once, so the earlier source is freed first.
    delete m_pImpactSound;
    m_pImpactSound = Resources().Sound(0).CreateSource();
    m_pImpactSound->SetPosition(m_x, m_y, 0.0f);
    m_pImpactSound->SetPitch(0.5f);
    m_pImpactSound->SetVolume(2.0f);
    m_pImpactSound->UpdateGain();
}

void CSpMonster::Update()
{
    UpdateHitFlash();
    for (CBossPart* part : GetParts())
        part->Update();
    m_angle = m_homeAngle;
    // The hover phase is slowed tenfold here. A full ellipse takes a phase of 62.8, which at 0.005
    // a millisecond is about 12.6 seconds of moving states. At phase 0 the body stands 50 pixels
    // right of its home.
    m_x = m_homeX + kHoverAcross * std::cos(0.1f * m_hoverPhase);
    m_y = m_homeY + kHoverDown * std::sin(0.1f * m_hoverPhase);
    // The range is tested only while dormant; once awake, the boss stays awake when the ship
    // leaves. A sleeping boss has already updated its parts, so its arms are laid out and can be
    // drawn and hit.
    if (m_dormant != 0 && !ShipInWakeRange())
        return;
    ShowBossBar(kBossBarMaximum);
    m_dormant = 0;
    RunState(FrameClock().FrameTimeMs());
}

void CSpMonster::RunState(double dt)
{
    NextModeWhenDue(kStateLengths);
    m_modeTimer = static_cast<float>(m_modeTimer + dt);
    // From state 10 on the body stands still, so only the hand's own motion brings it to the wall.
    if (m_mode < 10)
        m_hoverPhase = static_cast<float>(m_hoverPhase + kHoverPace * dt);

    const float t = m_modeTimer;
    // Measured against 3000 ms whatever the state. State 2 lasts twice that, but it does not use
    // u.
    const float u = t / kStateMs; // the state's progress
    switch (m_mode)
    {
    case 1:
    case 10:
        // The hands go from (-250, 75) to (-100, 150), the left arm's y negated; halfway, at 1500
        // ms, they are at (-175, 112.5).
        SetHands(-250.0f + 150.0f * u, 75.0f + 75.0f * u);
        break;
    case 4:
        // State 1 run backwards, from (-100, 150) to (-250, 75).
        SetHands(-250.0f + 150.0f * (kStateMs - t) / kStateMs, 75.0f + 75.0f * (kStateMs - t) / kStateMs);
        break;
    case 5:
        // The hands pass from x = -250 to 350. Each turns by half a turn in the first 1500 ms and
        // then keeps that angle while the arm goes on dropping mines.
        SetHands(-250.0f + 600.0f * u, 75.0f);
        if (t < kStateMs / 2)
        {
            m_arms[0].m_handTurn = -kHalfTurn * t / (kStateMs / 2);
            m_arms[1].m_handTurn = kHalfTurn * t / (kStateMs / 2);
        }
        for (CSpMonsterArm& arm : m_arms)
            if (arm.IsWhole())
                arm.DropMines();
        break;
    case 6:
        // Half a circle of radius 350 round (0, 75): it starts at (350, 75), where state 5 ended,
        // passes (0, 425) and ends at (-350, 75). The half turn of state 5 is unwound on the way.
        SetHands(350.0f * std::cos(kHalfTurn * u), 75.0f + 350.0f * std::sin(kHalfTurn * u));
        m_arms[0].m_handTurn = -kHalfTurn * (1.0f - u);
        m_arms[1].m_handTurn = kHalfTurn * (1.0f - u);
        break;
    case 7:
        // Brings the hands from the end of the sweep, x = -350, back to -250; y is still 75 from
        // state 6.
        for (CSpMonsterArm& arm : m_arms)
            arm.m_handX = -350.0f * (1.0f - u) - 250.0f * u;
        break;
    case 11:
    case 12:
    {
        const int32_t side = m_mode - 11;
        CSpMonsterArm& arm = m_arms[side];
        // Holds the wave at minus a quarter turn, where its cosine is about 0, so the hand neither
        // sways nor tilts while it is pushed.
        arm.m_wavePhase = kHeldWave;
        if (SlamArm(arm, dt))
        {
            // Remembered because the walls may stand at different distances; state 14 draws each
            // hand back from its own contact point.
            m_savedHandX[side] = arm.m_handX;
            // Steps 11 to 12 and 12 to 13. The timer is cleared by hand, as these states do not
            // end by their length.
            m_mode = m_mode + 1;
            m_modeTimer = 0.0f;
        }
        break;
    }
    case 14:
        for (int32_t side = 0; side < 2; ++side)
        {
            CSpMonsterArm& arm = m_arms[side];
            // Blends from the contact x to -250 while y shrinks from 150 to 75, which is the pose
            // state 1 starts from.
            arm.m_handX = (1.0f - u) * m_savedHandX[side] - 250.0f * u;
            const float y = 75.0f + 75.0f * (1.0f - u);
            arm.m_handY = side == 0 ? -y : y;
        }
        break;
    default:
        // 0, 2, 3, 8, 9 and 13 leave the hands where they are; the arms, turbines and
        // head act on the state themselves.
        break;
    }
}

bool CSpMonster::SlamArm(CSpMonsterArm& arm, double dt)
{
    const CSpMonsterArm::SSegment& hand = arm.HandSegment();
    // The hand segment was laid by the arm's Update earlier in the same frame, from the m_handX of
    // the frame before.
    const float x = hand.x - kWallProbe;
    if (m_pLevel != nullptr && m_pLevel->IsWallAt(TruncateToInt(x), TruncateToInt(hand.y)))
    {
        // A spent arm meets the wall without a sound.
        if (arm.IsWhole())
        {
            m_pLevel->SetShake(kSlamShake, kSlamShake);
            if (m_pImpactSound != nullptr)
            {
                m_pImpactSound->SetPosition(x, hand.y, 0.0f);
                m_pImpactSound->Play();
            }
        }
        return true;
    }
    // At half a pixel a millisecond a 20 ms frame moves the hand 10 pixels, half of the probe's
    // distance.
    arm.m_handX = static_cast<float>(arm.m_handX - kSlamPace * dt);
    return false;
}

void CSpMonster::SetHands(float x, float y)
{
    // The arms mirror each other: the first takes the negated y.
    m_arms[0].m_handX = x;
    m_arms[0].m_handY = -y;
    m_arms[1].m_handX = x;
    m_arms[1].m_handY = y;
}

bool CSpMonster::IsShielded() const
{
    // The arms do not count: the body can be open to shots while both still live.
    return m_head.IsAlive() || m_turbines[0].IsAlive() || m_turbines[1].IsAlive();
}

bool CSpMonster::BodyHitTest(float x, float y, int32_t r, Vec2* out, CWorldObject* other)
{
    const float s = std::sin(-m_angle);
    const float c = std::cos(-m_angle);
    const auto inside = [&](float px, float py)
    { return HitTestRotatedRect(kBodyBox, TruncateToInt(px), TruncateToInt(py), s, c, false, false); };
    // Without an out point or another object only (x, y) is tested and r is ignored.
    if (out == nullptr || other == nullptr)
        return inside(x, y);
    const float reach = static_cast<float>(r);
    // Four points stand for the probe's circle: r = 10 at (100, 50) gives (110, 50), (90, 50),
    // (100, 60) and (100, 40). Each is written to out before its test, so after a miss out holds
    // the last one.
    const Vec2 points[] = {{x + reach, y}, {x - reach, y}, {x, y + reach}, {x, y - reach}};
    for (const Vec2& point : points)
    {
        *out = point;
        if (inside(point.x, point.y))
            return true;
    }
    return false;
}

int32_t CSpMonster::PartsHealth() const
{
    // Summed in 64 bits and capped at the end, since healths read from a record could overflow 32
    // bits. Dead parts and negative healths add nothing.
    int64_t sum = static_cast<int64_t>(m_arms[0].SegmentsHealth()) + m_arms[1].SegmentsHealth();
    if (m_head.IsAlive())
        sum += std::max(m_head.m_health, 0);
    for (const CSpMonsterTurbine& turbine : m_turbines)
        if (turbine.IsAlive())
            sum += std::max(turbine.m_health, 0);
    return static_cast<int32_t>(std::min<int64_t>(sum, std::numeric_limits<int32_t>::max()));
}

void CSpMonster::Draw()
{
    // The order sets the overlap: arms under the body, head and turbines over it.
    m_arms[0].Draw();
    m_arms[1].Draw();
    if (m_pLevel != nullptr && SpritesLoaded())
    {
        // The body swells and shrinks by 2 percent. It uses the full phase, so one cycle takes
        // about 1.26 seconds, a tenth of the hover's.
        const float scale = 1.0f + std::sin(m_hoverPhase) * 0.02f;
        SpriteOf(kMainBody).GetFrame(0)->DrawOffsetTransformed(
            effects::ToScreen(m_x, m_pLevel->GetCameraX()), effects::ToScreen(m_y, m_pLevel->GetCameraY()),
            m_angle + kQuarterTurn, scale, scale, HitFlashColor());
    }
    m_head.Draw();
    m_turbines[0].Draw();
    m_turbines[1].Draw();
}

bool CSpMonster::Save(CGameFile* file)
{
    // The order and width of these fields are the record format; a change here needs the same
    // change in Load. The first failed write ends the chain.
    if (!(CWorldObject::Save(file) && file->WriteI32(m_mode) && file->Write(&m_dormant, 1) &&
          file->WriteF32(m_modeTimer) && file->WriteF32(m_hoverPhase) && file->WriteF32(m_homeX) &&
          file->WriteF32(m_homeY) && file->WriteF32(m_homeAngle) && file->WriteF32(m_savedHandX[0]) &&
          file->WriteF32(m_savedHandX[1]) && SavePart(file, m_head)))
        return false;
    for (const CSpMonsterArm& arm : m_arms)
        if (!(SavePart(file, arm) && arm.Save(file)))
            return false;
    for (const CSpMonsterTurbine& turbine : m_turbines)
        if (!(SavePart(file, turbine) && file->WriteF32(turbine.m_launchCountdown)))
            return false;
    return true;
}

bool CSpMonster::Load(CGameFile* file)
{
    if (!(CWorldObject::Load(file) && file->ReadI32(m_mode) && file->Read(&m_dormant, 1) &&
          file->ReadF32(m_modeTimer) && file->ReadF32(m_hoverPhase) && file->ReadF32(m_homeX) &&
          file->ReadF32(m_homeY) && file->ReadF32(m_homeAngle) && file->ReadF32(m_savedHandX[0]) &&
          file->ReadF32(m_savedHandX[1]) && LoadPart(file, m_head)))
        return false;
    for (CSpMonsterArm& arm : m_arms)
        if (!(LoadPart(file, arm) && arm.Load(file)))
            return false;
    for (CSpMonsterTurbine& turbine : m_turbines)
        if (!(LoadPart(file, turbine) && file->ReadF32(turbine.m_launchCountdown)))
            return false;
    // Any non-zero byte read counts as dormant, so the flag is 0 or 1 again.
    m_dormant = m_dormant != 0 ? 1 : 0;
    // Positions feed the hover, the curves and the boxes: beyond any level they would
    // turn infinite, and a segment at no number would touch everything.
    const bool sound = IsReach(m_x) && IsReach(m_y) && std::isfinite(m_angle) && IsReach(m_homeX) &&
                       IsReach(m_homeY) && std::isfinite(m_homeAngle) && std::isfinite(m_hoverPhase) &&
                       IsReach(m_savedHandX[0]) && IsReach(m_savedHandX[1]) && std::isfinite(m_modeTimer) &&
                       m_modeTimer >= 0.0f && std::isfinite(m_turbines[0].m_launchCountdown) &&
                       std::isfinite(m_turbines[1].m_launchCountdown);
    // The state number selects an entry of kStateLengths, so one outside 0 to 14 must not get
    // through. The fields have already been overwritten when this returns false.
    if (m_mode < 0 || m_mode >= kStates || !sound)
    {
        LogLinef("CSpMonster::Load: \"%s\" holds state %d or a position, phase or timer it cannot have\n",
                 m_name.Get() != nullptr ? m_name.Get() : "", m_mode);
        return false;
    }
    return true;
}

CClassResources& CSpMonster::Resources()
{
    static CClassResources resources(kSprites, kSounds);
    return resources;
}

CMVSprite& CSpMonster::SpriteOf(Sprite sprite)
{
    return Resources().Sprite(sprite);
}

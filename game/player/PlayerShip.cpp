/*
 * Flies, arms, damages, respawns and draws the player's ship. Init takes health, shield and
 * weapons from the level's CPlayerSettings record, StorePlayerState writes them back, and lives
 * and total score are changed in the record itself. The thrust and turn calls alter speeds, flame
 * strengths and heading; Update then moves the ship, runs its weapons and retires spent ones.
 * Health -1 marks the ship as dead: controls and hit tests refuse it while UpdateDead counts down
 * to a new Init or ends the game. The current-weapon pointers point into the three lists that own
 * the weapons.
 */
#include "game/player/PlayerShip.h"

#include "engine/app/ApplicationManager.h"
#include "engine/core/DetailSettings.h"
#include "engine/core/FloatToInt.h"
#include "engine/core/FrameClock.h"
#include "engine/core/GameTrace.h"
#include "engine/graphics/BlendMode.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/MVSprite.h"
#include "engine/sound/MVNAudioBuffer.h"
#include "engine/sound/MVNAudioSource.h"
#include "game/hud/HUD.h"
#include "game/objects/EffectDrawing.h"
#include "game/objects/GameRandom.h"
#include "game/objects/LevelLeftovers.h"
#include "game/objects/ObjectLevel.h"
#include "game/objects/VortexHatch.h"
#include "game/objects/WorldObjectTypes.h"
#include "game/player/PlayerSettings.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponFactory.h"

#include <algorithm>
#include <cmath>
#include <limits>

// Turn of the shield sprite in radians, shared by the whole class. DrawShieldAndGlow advances it
// by one radian a second while the shield is shown.
float CPlayerShip::s_shieldAngle = 0.0f;

namespace
{
constexpr float kEpsilon = 1.1920929e-07f;
constexpr float kTwoPi = 6.2831855f;
constexpr double kFrameTurn = 6.2831854820251465; // the modulus of the heading
constexpr float kFrameOrigin = 4.712389f;         // the heading of frame 0
constexpr double kFramesPerRadian = 11.459156;    // 72 / 2pi
constexpr float kProbe = 22.0f;                   // the tile probes' distance from the centre
constexpr int32_t kMaxSecondaryRounds = 25;       // what pick-ups can load, at most
constexpr int32_t kMaxItemRounds = 10;

// The sprite tables: the flame sprites load first (the weapons' shots draw with the
// glow), then the turning ship at its own frame sharing, then the rest.
constexpr size_t kGlowSprite = 0;
// These indexes follow the order of kFlameSpriteNames, so the two must change together.
constexpr size_t kSmokeSprite = 1;
constexpr size_t kFlameSprite = 2;
constexpr const char* kFlameSpriteNames[] = {"Glow", "smoke", "ShipFlame"};
constexpr const char* kTurnSpriteNames[] = {"ship"};
constexpr size_t kShieldSprite = 0;
constexpr size_t kRespawnSprite = 1;
constexpr const char* kSpriteNames[] = {"Shield", "Fn"};
// Sound 0 is the looping thrust. The names after it are the ricochets, which Init takes in order
// starting at index 1.
constexpr size_t kThrustSound = 0;
constexpr const char* kSoundNames[] = {"playerthrust.ogg", "RICO3.wav", "RICO5.wav", "RICO6.wav",
                                       "RICO7.wav"};

// Number keys 1..7 choose these primaries.
constexpr int32_t kPrimaryByKey[CPlayerShip::kPrimaryKeyCount] = {1, 2, 3, 6, 4, 5, 7};

// A static inside the function is built on the first call, so each resource set can name the one
// it depends on without relying on the order in which globals are constructed.
CClassResources& FlameResources()
{
    static CClassResources resources(kFlameSpriteNames);
    return resources;
}

// Neighbouring headings share one texture at lower graphics detail; the rotation step
// makes up the difference when the ship is drawn.
int32_t TurnFrameSharing()
{
    return g_graphicsDetail;
}

CClassResources& TurnResources()
{
    static CClassResources resources(kTurnSpriteNames, {}, nullptr, &FlameResources(), &TurnFrameSharing);
    return resources;
}

// Null when there is no graphics layer, so callers test the result before drawing.
CSprite* FirstFrame(CClassResources& resources, size_t index)
{
    return g_pGraphicsLayer != nullptr ? resources.Sprite(index).GetFrame(0) : nullptr;
}

uint32_t Argb(uint32_t alpha, uint32_t red, uint32_t green, uint32_t blue)
{
    return (alpha & 0xFFu) << 24 | (red & 0xFFu) << 16 | (green & 0xFFu) << 8 | (blue & 0xFFu);
}

// Puts the same value in alpha and in all three colours. Grey(128) is 0x80808080, and values
// outside 0-255 are held to the nearest end instead of losing their upper bits in Argb.
uint32_t Grey(int32_t value)
{
    const auto v = static_cast<uint32_t>(std::clamp(value, 0, 255));
    return Argb(v, v, v, v);
}

bool InRange(int32_t id, int32_t first, int32_t last)
{
    return id >= first && id <= last;
}

// Compares addresses, not ids, so it finds this very weapon. Gives -1 when the weapon is null or
// not in the list.
int32_t IndexOf(const std::vector<std::unique_ptr<CWeapon>>& list, const CWeapon* weapon)
{
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == weapon)
            return static_cast<int32_t>(i);
    return -1;
}

// An index from outside data: inside the list, else its last entry (-1 when empty).
int32_t ValidIndex(int32_t index, size_t size)
{
    if (size == 0)
        return -1;
    // In a list of three, index 1 stays 1, while 5 and -1 both give 2.
    return index >= 0 && static_cast<size_t>(index) < size ? index : static_cast<int32_t>(size) - 1;
}

// The next weapon takes over a spent one's fire cycle: it cannot fire before the spent
// one's cool-down would have passed.
void TakeOverFireCycle(CWeapon& next, const CWeapon& spent)
{
    next.m_fireState = spent.m_fireState;
    // Loads the spent weapon's whole cool-down time, not what was left of it.
    next.m_coolDownCountdown = spent.m_coolDown;
}
} // namespace

CPlayerShip::CPlayerShip()
{
    m_radius = kRadius;
    m_radiusSquared = kRadius * kRadius;
    // Key times are milliseconds since the ship was destroyed. DrawRespawn evaluates the track at
    // kRespawnMs minus the countdown, so the last key, at kRespawnMs, falls at the moment the
    // countdown ends.
    m_respawnTrack.AddKey(0, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f, 255, 255, 255, 0);
    m_respawnTrack.AddKey(1500, 0.0f, 0.0f, 2.0f, 2.0f, 1.57079625f, 255, 255, 255, 0);
    m_respawnTrack.AddKey(2000, 0.0f, 0.0f, 2.0f, 2.0f, 3.1415925f, 255, 255, 255, 255);
    m_respawnTrack.AddKey(3000, 0.0f, 0.0f, 2.0f, 2.0f, 6.28318548f, 255, 255, 255, 255);
    m_respawnTrack.AddKey(kRespawnMs, 0.0f, 0.0f, 12.0f, 12.0f, 9.42477798f, 255, 255, 255, 0);
    m_respawnTrack.Sort();
    // The steps are 20, 10 and 5 degrees, that is four, two or one of the 72 ship frames.
    // ResidualForAngle uses the step to work out how far a frame still has to be turned.
    if (g_graphicsDetail == 0)
        m_rotationStep = 0.34906584f;
    else if (g_graphicsDetail == 1)
        m_rotationStep = 0.17453292f;
    else
        m_rotationStep = 0.08726646f;
}

CPlayerShip::~CPlayerShip()
{
    // The hatch is told to drop before the ship goes. The weapons need no code here because their
    // lists own them, while the sound sources are plain pointers and are deleted by hand.
    if (m_pCarriedHatch != nullptr)
        m_pCarriedHatch->Drop();
    for (CMVNAudioSource*& source : m_pRicochets)
    {
        delete source;
        source = nullptr;
    }
    delete m_pThrustSound;
    m_pThrustSound = nullptr;
}

// Slots that differ from the base.

bool CPlayerShip::Damage(int32_t amount, Vec2* point, float force)
{
    bool taken = false;
    if (m_invulnerability <= 0)
    {
        // The shield absorbs damage first and only the rest reaches health. With a shield of 30, a
        // hit of 50 empties the shield and passes on 20. With a shield of 80, it leaves 30 and
        // passes on 0, for which the base class reports no damage taken.
        if (m_shield > 0 && amount > 0)
        {
            if (m_shield >= amount)
            {
                m_shield -= amount;
                amount = 0;
            }
            else
            {
                amount -= m_shield;
                m_shield = 0;
            }
        }
        taken = CWorldObject::Damage(amount, point, force);
    }
    // Every contact throws the ship away from it, invulnerable or not.
    const Vec2 contact = point != nullptr ? *point : Vec2{m_x, m_y};
    float dx = m_x - contact.x;
    float dy = m_y - contact.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // With no contact point, or one exactly at the centre, the length is 0 and there is no
    // direction to push in. The finite test also keeps a bad coordinate from reaching the
    // velocity, where it would stay for good.
    if (length > 0.0f && std::isfinite(length))
    {
        dx /= length;
        dy /= length;
    }
    else
    {
        dx = 0.0f;
        dy = 0.0f;
    }
    // (dx, dy) points away from the contact, so a negative product means the ship is moving
    // towards it on that axis. That part is turned round before the push is added. With dx 1, a
    // velocity of -2 and force 0.5, the result is 2.5.
    if (dx * m_velocityX < 0.0f)
        m_velocityX = -m_velocityX;
    if (dy * m_velocityY < 0.0f)
        m_velocityY = -m_velocityY;
    m_velocityX += dx * force;
    m_velocityY += dy * force;
    // Only what is left of the damage counts. A hit the shield took whole makes no ricochet sound,
    // while one stopped by invulnerability keeps its amount and does.
    if (amount > 0)
    {
        CMVNAudioSource* ricochet = m_pRicochets[GameRand() % kRicochetCount];
        if (ricochet != nullptr)
        {
            ricochet->SetPosition(contact.x, contact.y, 0.0f);
            ricochet->Play();
        }
    }
    return taken;
}

// Ends one life without ending the object. The weapons go to the leftovers holder and the record
// falls back to the basic gun, which is what the next Init will build.
void CPlayerShip::OnDestroyed()
{
    DropHatch();
    if (m_pThrustSound != nullptr)
    {
        m_pThrustSound->SetVolume(0.0f);
        m_pThrustSound->UpdateGain();
    }
    CWorldObject::OnDestroyed();
    HandWeaponsToLeftovers();
    CPlayerSettings* record = Record();
    if (record != nullptr)
        record->ResetLoadout();
    // For other objects -1 means indestructible; here it switches Update to UpdateDead. The base
    // class also takes no damage from an object in this state.
    m_health = -1;
    if (m_pLevel != nullptr)
        m_pLevel->SetRandomShake(10.0f);
    if (g_pGraphicsLayer != nullptr)
        g_pGraphicsLayer->StartFade(true, 500.0f, 0xFFFFFF);
    m_respawnCountdown = kRespawnMs;
    // The life itself is taken later, in UpdateDead, so both places test the same number. Starting
    // with 3 lives and gaining none, the player respawns three times and the fourth destruction
    // ends the game.
    if (record != nullptr && record->m_lives > 0)
    {
        m_invulnerability = kDeathInvulnerabilityMs;
        return;
    }
    if (CHUD* hud = m_pLevel != nullptr ? m_pLevel->GetHud() : nullptr)
        hud->ShowMessage(" GAME OVER ");
    if (g_pGraphicsLayer != nullptr)
        g_pGraphicsLayer->StartFade(false, 10000.0f, 0x000000);
}

// Runs at the start of a level and again for each respawn, so it must work on a ship that was used
// before: speeds and flames are cleared, weapons are rebuilt and sound sources are made only if
// they are missing.
void CPlayerShip::Init()
{
    // Flame 0 is fed by Thrust, flames 1 and 2 by Reverse.
    m_flames[0].Setup(this, 16.0f, 45.0f, 0.0f);
    m_flames[1].Setup(this, 1.0f, 40.0f, 3.1415925f);
    m_flames[2].Setup(this, 31.0f, 40.0f, 3.1415925f);
    CWorldObject::Init();
    m_respawnAnimation.SetSprite(&Resources().Sprite(kRespawnSprite));
    m_thrustSpeed = 0.0f;
    m_velocityX = 0.0f;
    m_velocityY = 0.0f;
    m_angularSpeed = 0.0f;
    for (CShipFlameEmitter& flame : m_flames)
        flame.Clear();
    FindShipFrames();
    // BuildLoadout appends to the lists, so anything left in them would be carried twice.
    ClearWeapons();
    CPlayerSettings* record = Record();
    if (record != nullptr)
        BuildLoadout(*record);
    m_damageFx.Bind(m_pLevel, this);
    if (record != nullptr)
    {
        // The lower bound of 1 matters because the record may hold -1 or 0, and the ship would
        // then start out dead or destroyed.
        m_health = std::clamp(record->m_health, 1, GetMaxHealth());
        m_shield = std::clamp(record->m_shield, 0, kMaxShield);
    }
    m_invulnerability = kStartInvulnerabilityMs;
    if (m_pThrustSound == nullptr)
    {
        // The thrust sound loops from here on at volume 0. UpdateAlive makes it audible by raising
        // the volume with the flames, so it never has to be restarted.
        m_pThrustSound = Resources().Sound(kThrustSound).CreateSource();
        m_pThrustSound->SetVolume(0.0f);
        m_pThrustSound->SetLooping(true);
        m_pThrustSound->SetRelative(true);
        m_pThrustSound->Play();
    }
    m_pCarriedHatch = nullptr;
    for (int32_t i = 0; i < kRicochetCount; ++i)
        if (m_pRicochets[i] == nullptr)
            m_pRicochets[i] = Resources().Sound(kThrustSound + 1 + static_cast<size_t>(i)).CreateSource();
}

int32_t CPlayerShip::GetType()
{
    return kTypePlayerShip;
}

void CPlayerShip::Update()
{
    UpdateHitFlash();
    const double dt = FrameClock().FrameTimeMs();
    if (m_health == -1)
        UpdateDead(dt);
    else
        UpdateAlive(dt);
}

void CPlayerShip::Reset()
{
    CWorldObject::Reset();
    // The base class sets health to -1, which would mean a dead ship here.
    m_health = kStartHealth;
    m_hoverClock = 0.0f;
}

bool CPlayerShip::Load(CGameFile* file)
{
    return CWorldObject::Load(file);
}

// A dead ship cannot be touched, so shots and enemies pass through the place where it was
// destroyed.
bool CPlayerShip::HitTest(float x, float y, int32_t r, Vec2* out, CWorldObject* other)
{
    return m_health != -1 && CWorldObject::HitTest(x, y, r, out, other);
}

// Motion.

void CPlayerShip::UpdateAlive(double dt)
{
    // Converts the frame time into steps of 5 ms, the unit of the motion constants below. A frame
    // of 16 ms gives k = 3.2.
    const auto k = static_cast<float>(dt * 0.001 * 200.0);
    // fmod keeps the sign of its argument, so a heading at or below 0 gets a full turn first: -0.5
    // becomes about 5.78. The heading then lies between 0 and one turn, as long as it was not more
    // than a turn below 0.
    if (m_angle <= 0.0f)
        m_angle += kTwoPi;
    if (m_invulnerability > 0)
        m_invulnerability = TruncateToInt(m_invulnerability - dt);
    m_angle = static_cast<float>(std::fmod(static_cast<double>(m_angle), kFrameTurn));

    // Drag takes 3.4 percent of the velocity for each step of k and 4 percent of the thrust.
    // Values below the epsilon are left alone.
    if (std::fabs(m_velocityX) > kEpsilon)
        m_velocityX -= m_velocityX * 0.04f * k * 0.85f;
    if (std::fabs(m_velocityY) > kEpsilon)
        m_velocityY -= m_velocityY * 0.04f * k * 0.85f;
    if (std::fabs(m_thrustSpeed) > kEpsilon)
        m_thrustSpeed -= m_thrustSpeed * 0.04f * k;

    m_hoverClock = static_cast<float>(m_hoverClock + dt * 0.001);

    // Thrust accelerates along the heading. With the thrust held in short frames, the thrust speed
    // settles near 0.0625 and the velocity near 1.84, which moves the ship about 276 pixels a
    // second.
    m_velocityX += std::sin(m_angle) * m_thrustSpeed * k;
    m_velocityY += std::cos(m_angle) * m_thrustSpeed * k;

    // Takes 0.8 percent per step of k and drops the fraction, so even small values keep falling
    // and reach 0: with k = 3.2, 255 becomes 248 and 1 becomes 0.
    auto fade = [k](int32_t& intensity)
    { intensity = TruncateToInt(intensity - 0.008f * static_cast<float>(intensity) * k); };
    // Each direction's flames fade unless the ship is thrusting that way. Near zero thrust both
    // tests hold and all three flames die down.
    if (m_thrustSpeed < 0.001f)
        fade(m_flames[0].m_intensity);
    if (m_thrustSpeed > -0.001f)
    {
        fade(m_flames[1].m_intensity);
        fade(m_flames[2].m_intensity);
    }

    // Without thrust the ship either falls or hovers. The hover is a slow sway with a period of
    // about 6.3 seconds, added to the position and not to the velocity, so it builds up no
    // momentum.
    if (m_thrustSpeed > -0.001f && m_thrustSpeed < 0.001f)
    {
        if (g_gravity)
            m_velocityY += k * 0.0142857144f;
        else
            m_y = static_cast<float>(m_y + std::sin(m_hoverClock) * dt * 0.001 * 10.0);
    }

    // Thrust and Reverse test the limit before they add, so they can overshoot it. The cut comes
    // before the sound uses the values.
    for (CShipFlameEmitter& flame : m_flames)
        flame.m_intensity = std::min(flame.m_intensity, CShipFlameEmitter::kMaxIntensity);

    if (m_pThrustSound != nullptr)
    {
        // Flame 1 stands for both reverse flames, since Reverse feeds them equally. An intensity
        // of 256 gives a volume of 0.0625 and a pitch of 1.25.
        const int32_t loudest = std::max(m_flames[0].m_intensity, m_flames[1].m_intensity);
        m_pThrustSound->SetVolume(static_cast<float>(loudest) * 0.000244140625f);
        m_pThrustSound->UpdateGain();
        m_pThrustSound->SetPitch(1.0f + static_cast<float>(loudest) / 1024.0f);
    }

    if (std::fabs(m_thrustSpeed) <= kEpsilon)
        m_thrustSpeed = 0.0f;

    const float dx = k * m_velocityX;
    const float dy = k * m_velocityY;
    // Left, top, right and bottom of the hull. The search stops at the first probe that bounces,
    // because a second one could turn the same velocity back towards the wall.
    const float probes[4][2] = {
        {m_x - kProbe, m_y}, {m_x, m_y - kProbe}, {m_x + kProbe, m_y}, {m_x, m_y + kProbe}};
    for (const auto& probe : probes)
        if (BounceOffTiles(probe[0], probe[1], dx, dy))
            break;

    // Uses the velocity after the bounce. The ship moves three quarters of the distance the probes
    // looked ahead, so a wall is noticed a little before it is reached.
    m_x += k * m_velocityX * 0.75f;
    m_y += k * m_velocityY * 0.75f;

    for (CShipFlameEmitter& flame : m_flames)
        flame.Update(dt);
    for (auto* list : {&m_primaryWeapons, &m_secondaryWeapons, &m_itemWeapons})
        for (const std::unique_ptr<CWeapon>& weapon : *list)
            weapon->Update();
    m_damageFx.Update(dt);

    if (std::fabs(m_angularSpeed) > kEpsilon)
        m_angularSpeed -= m_angularSpeed * 0.02f * k;

    // Comes after the weapon loop, which must not lose an entry while it runs, and after each
    // weapon has had its update for this frame.
    RemoveSpentWeapons();
}

// Tests a sideways and a vertical step separately, so that a glancing hit turns only the part of
// the velocity that leads into the wall. In a corner both parts turn. Without a level there are no
// walls.
bool CPlayerShip::BounceOffTiles(float px, float py, float dx, float dy)
{
    if (m_pLevel == nullptr)
        return false;
    bool hit = false;
    if (m_pLevel->IsWallAt(TruncateToInt(px + dx), TruncateToInt(py)))
    {
        m_velocityX = -m_velocityX;
        // A ship that moves less than a pixel this frame might not get clear of the wall, so its
        // rebound is doubled.
        if (std::fabs(dx) < 1.0f)
            m_velocityX *= 2.0f;
        m_damageFx.Hit(px, py, 5);
        hit = true;
    }
    if (m_pLevel->IsWallAt(TruncateToInt(px), TruncateToInt(py + dy)))
    {
        m_velocityY = -m_velocityY;
        if (std::fabs(dy) < 1.0f)
            m_velocityY *= 2.0f;
        m_damageFx.Hit(px, py, 5);
        return true;
    }
    return hit;
}

// Death and respawn.

void CPlayerShip::UpdateDead(double dt)
{
    CPlayerSettings* record = Record();
    if (record != nullptr && record->m_lives > 0)
    {
        // The frame in which the countdown runs out still returns here; the respawn happens on the
        // next one.
        if (m_respawnCountdown > 0)
        {
            m_respawnCountdown = TruncateToInt(m_respawnCountdown - dt);
            m_respawnAnimation.Update();
            if (m_respawnCountdown <= 0)
                GAME_TRACE("PlayerShip", 257, "SpawnEnded");
            return;
        }
        ClearWeapons();
        record->m_lives -= 1;
        // Init fills health and shield from the record and grants the starting invulnerability.
        // The two values for a respawned ship are set afterwards because Init would overwrite
        // them.
        Init();
        m_shield = 0;
        m_health = kRespawnHealth;
        return;
    }
    // Out of lives: the game ends once the fade to black is over.
    if (g_pGraphicsLayer != nullptr && g_pGraphicsLayer->m_fadeRunning)
        return;
    if (g_pApplication != nullptr)
        g_pApplication->OnGameOver();
}

CPlayerSettings* CPlayerShip::Record() const
{
    return m_pLevel != nullptr ? m_pLevel->GetPlayerSettings() : nullptr;
}

// Passes ownership of every weapon to the level's leftovers holder. Without a level nothing is
// released and clearing the lists deletes the weapons. The current pointers are reset because they
// would no longer name a weapon of the ship.
void CPlayerShip::HandWeaponsToLeftovers()
{
    for (auto* list : {&m_primaryWeapons, &m_secondaryWeapons, &m_itemWeapons})
    {
        for (std::unique_ptr<CWeapon>& weapon : *list)
            if (m_pLevel != nullptr)
                m_pLevel->GetLeftovers().AdoptWeapon(weapon.release());
        list->clear();
    }
    m_pCurrentPrimary = nullptr;
    m_pCurrentSecondary = nullptr;
    m_pCurrentItem = nullptr;
}

// Looks only at the current item and the current secondary. A weapon goes when it has no
// ammunition and also reports itself spent, and it moves to the leftovers holder if there is a
// level.
void CPlayerShip::RemoveSpentWeapons()
{
    auto spent = [](const CWeapon* weapon)
    { return weapon != nullptr && weapon->m_ammunition <= 0 && const_cast<CWeapon*>(weapon)->IsSpent(); };
    auto retire = [this](std::unique_ptr<CWeapon> weapon)
    {
        if (m_pLevel != nullptr)
            m_pLevel->GetLeftovers().AdoptWeapon(weapon.release());
    };

    // Items keep their order when another is selected, so the current one may stand anywhere and
    // has to be looked up. The last remaining item takes its place.
    if (spent(m_pCurrentItem) && IndexOf(m_itemWeapons, m_pCurrentItem) >= 0)
    {
        const int32_t index = IndexOf(m_itemWeapons, m_pCurrentItem);
        std::unique_ptr<CWeapon> old = std::move(m_itemWeapons[static_cast<size_t>(index)]);
        m_itemWeapons.erase(m_itemWeapons.begin() + index);
        m_pCurrentItem = nullptr;
        if (!m_itemWeapons.empty())
        {
            m_pCurrentItem = m_itemWeapons.back().get();
            TakeOverFireCycle(*m_pCurrentItem, *old);
        }
        // The old weapon is given away only after its fire cycle has been copied.
        retire(std::move(old));
    }
    // Removes the last entry, which relies on the current secondary being the last one.
    // BuildLoadout and SetCurrentWeapon both arrange that.
    if (spent(m_pCurrentSecondary) && !m_secondaryWeapons.empty())
    {
        std::unique_ptr<CWeapon> old = std::move(m_secondaryWeapons.back());
        m_secondaryWeapons.pop_back();
        m_pCurrentSecondary = nullptr;
        if (!m_secondaryWeapons.empty())
        {
            m_pCurrentSecondary = m_secondaryWeapons.back().get();
            TakeOverFireCycle(*m_pCurrentSecondary, *old);
        }
        retire(std::move(old));
    }
}

// The loadout.

void CPlayerShip::BuildLoadout(const CPlayerSettings& record)
{
    // The record comes from save slots and recordings: only entries that name a weapon
    // of their own list are built, with their numbers held to what play can make.
    auto build = [this](const CWeaponEntry& entry, int32_t first, int32_t last) -> std::unique_ptr<CWeapon>
    {
        // An entry with a foreign id, or one for which no weapon is created, is skipped and the
        // rest of the list is still built.
        if (!InRange(entry.id, first, last))
            return nullptr;
        std::unique_ptr<CWeapon> weapon(CreateWeapon(entry.id));
        if (weapon)
            weapon->Attach(this, kWeaponMountX, kWeaponMountY);
        return weapon;
    };
    for (const CWeaponEntry& entry : record.m_primaryWeapons)
    {
        std::unique_ptr<CWeapon> weapon =
            build(entry, CPlayerSettings::kFirstPrimaryId, CPlayerSettings::kLastPrimaryId);
        if (!weapon)
            continue;
        // The level is reached by repeated upgrades instead of being written directly. An entry
        // {2, 3, 5000} makes weapon 2, upgrades it three times and then sets its timer to 5000 ms,
        // last, so that no upgrade can replace it.
        const int32_t level = std::clamp(entry.value, 0, CPlayerSettings::kMaxWeaponLevel);
        for (int32_t i = 0; i < level; ++i)
            weapon->Upgrade();
        weapon->m_upgradeTimer = static_cast<float>(std::max(entry.timer, 0));
        m_primaryWeapons.push_back(std::move(weapon));
    }
    // The stored index counts entries of the record, and some may have been skipped, so it is
    // checked against the list that was really built.
    const int32_t primary = ValidIndex(record.m_currentPrimary, m_primaryWeapons.size());
    m_pCurrentPrimary = primary >= 0 ? m_primaryWeapons[static_cast<size_t>(primary)].get() : nullptr;

    for (const CWeaponEntry& entry : record.m_secondaryWeapons)
        if (std::unique_ptr<CWeapon> weapon =
                build(entry, CPlayerSettings::kFirstSecondaryId, CPlayerSettings::kLastSecondaryId))
        {
            weapon->m_ammunition = std::clamp(entry.value, 0, kMaxSecondaryRounds);
            m_secondaryWeapons.push_back(std::move(weapon));
        }
    // Secondaries have no stored index: their order says it, with the current one last.
    m_pCurrentSecondary = m_secondaryWeapons.empty() ? nullptr : m_secondaryWeapons.back().get();

    for (const CWeaponEntry& entry : record.m_itemWeapons)
        if (std::unique_ptr<CWeapon> weapon =
                build(entry, CPlayerSettings::kFirstItemId, CPlayerSettings::kLastItemId))
        {
            weapon->m_ammunition = std::clamp(entry.value, 0, kMaxItemRounds);
            m_itemWeapons.push_back(std::move(weapon));
        }
    const int32_t item = ValidIndex(record.m_currentItem, m_itemWeapons.size());
    m_pCurrentItem = item >= 0 ? m_itemWeapons[static_cast<size_t>(item)].get() : nullptr;
}

// The reverse of BuildLoadout, using the same entry layouts. Secondaries are written in list
// order, which keeps the current one last without an index of its own.
void CPlayerShip::StorePlayerState(CPlayerSettings& record) const
{
    record.m_health = m_health;
    record.m_shield = m_shield;
    if (!m_itemWeapons.empty())
    {
        record.m_itemWeapons.clear();
        for (const std::unique_ptr<CWeapon>& weapon : m_itemWeapons)
            record.m_itemWeapons.push_back({weapon->GetId(), weapon->m_ammunition, 0});
        if (m_pCurrentItem != nullptr)
            record.m_currentItem = IndexOf(m_itemWeapons, m_pCurrentItem);
    }
    if (!m_secondaryWeapons.empty())
    {
        record.m_secondaryWeapons.clear();
        for (const std::unique_ptr<CWeapon>& weapon : m_secondaryWeapons)
            record.m_secondaryWeapons.push_back({weapon->GetId(), weapon->m_ammunition, 0});
    }
    if (!m_primaryWeapons.empty())
    {
        record.m_primaryWeapons.clear();
        for (const std::unique_ptr<CWeapon>& weapon : m_primaryWeapons)
            record.m_primaryWeapons.push_back({weapon->GetId(), static_cast<int32_t>(weapon->m_level),
                                               TruncateToInt(weapon->m_upgradeTimer)});
        if (m_pCurrentPrimary != nullptr)
            record.m_currentPrimary = IndexOf(m_primaryWeapons, m_pCurrentPrimary);
    }
}

// Controls.

void CPlayerShip::TurnLeft()
{
    if (m_health == -1)
        return;
    const double dt = FrameClock().FrameTimeMs();
    // A positive angular speed turns left. Changing direction flips the sign and keeps the size,
    // so the ship answers at once instead of slowing down first.
    if (m_angularSpeed < 0.0f)
        m_angularSpeed = -m_angularSpeed;
    if (m_angularSpeed < kMaxTurnSpeed)
        m_angularSpeed = static_cast<float>(m_angularSpeed + dt * 0.001 * 6.0);
    // The heading changes only in the turn calls; UpdateAlive merely lets the angular speed decay.
    // At speed 1, a frame of 16 ms turns the ship by about 0.05 radians.
    m_angle = static_cast<float>(m_angle + dt * 0.001 * m_angularSpeed * 3.1415925);
}

void CPlayerShip::TurnRight()
{
    if (m_health == -1)
        return;
    const double dt = FrameClock().FrameTimeMs();
    if (m_angularSpeed > 0.0f)
        m_angularSpeed = -m_angularSpeed;
    if (m_angularSpeed > -kMaxTurnSpeed)
        m_angularSpeed = static_cast<float>(m_angularSpeed - dt * 0.001 * 6.0);
    m_angle = static_cast<float>(m_angle + dt * 0.001 * m_angularSpeed * 3.1415925);
}

void CPlayerShip::Thrust()
{
    if (m_health == -1)
        return;
    const double dt = FrameClock().FrameTimeMs();
    // Grows by 0.5 a second and has no limit here; the drag in UpdateAlive is what holds it down.
    m_thrustSpeed = static_cast<float>(m_thrustSpeed + dt * 0.001 * 0.5);
    if (m_flames[0].m_intensity < CShipFlameEmitter::kMaxIntensity)
        m_flames[0].m_intensity += TruncateToInt(dt * 0.001 * 255.0);
}

void CPlayerShip::Reverse()
{
    if (m_health == -1)
        return;
    const double dt = FrameClock().FrameTimeMs();
    m_thrustSpeed = static_cast<float>(m_thrustSpeed - dt * 0.001 * 0.5);
    for (int32_t i = 1; i < kFlameCount; ++i)
        if (m_flames[i].m_intensity < CShipFlameEmitter::kMaxIntensity)
            m_flames[i].m_intensity += TruncateToInt(dt * 0.001 * 255.0);
}

// Takes the angle as it is. The next UpdateAlive brings it back into one turn.
void CPlayerShip::SetHeading(float angle)
{
    if (m_health != -1)
        m_angle = angle;
}

void CPlayerShip::OnMouseButton(int32_t button)
{
    if (m_health == -1)
        return;
    if (button == 0)
        Fire();
    else if (button == 1)
        Thrust();
    else if (button == 2)
        NextPrimary();
}

void CPlayerShip::Fire()
{
    if (m_health == -1)
        return;
    if (m_pCurrentPrimary != nullptr)
        m_pCurrentPrimary->Fire();
    if (m_pCurrentSecondary != nullptr)
        m_pCurrentSecondary->Fire();
}

void CPlayerShip::UseItem()
{
    if (m_health != -1 && m_pCurrentItem != nullptr)
        m_pCurrentItem->Fire();
}

void CPlayerShip::NextPrimary()
{
    if (m_health == -1 || m_pCurrentPrimary == nullptr)
        return;
    // The position after the last wraps round to 0. The list cannot be empty here, since the
    // current weapon is one of its entries.
    const size_t next = static_cast<size_t>(IndexOf(m_primaryWeapons, m_pCurrentPrimary) + 1);
    m_pCurrentPrimary = m_primaryWeapons[next < m_primaryWeapons.size() ? next : 0].get();
}

void CPlayerShip::NextItem()
{
    if (m_health == -1 || m_pCurrentItem == nullptr)
        return;
    const size_t next = static_cast<size_t>(IndexOf(m_itemWeapons, m_pCurrentItem) + 1);
    m_pCurrentItem = m_itemWeapons[next < m_itemWeapons.size() ? next : 0].get();
}

void CPlayerShip::SelectPrimaryByKey(int32_t k)
{
    if (m_health == -1 || k < 0 || k >= kPrimaryKeyCount)
        return;
    // k counts from 0, so the fourth key has k = 3 and asks for weapon 6. If the ship does not
    // carry it, FindPrimary gives -1 and SelectPrimary leaves the choice alone.
    SelectPrimary(FindPrimary(kPrimaryByKey[k]));
}

void CPlayerShip::DropHatch()
{
    if (m_pCarriedHatch != nullptr)
        m_pCarriedHatch->Drop();
    m_pCarriedHatch = nullptr;
}

// Weapon lists.

int32_t CPlayerShip::FindPrimary(int32_t id) const
{
    for (size_t i = 0; i < m_primaryWeapons.size(); ++i)
        if (m_primaryWeapons[i]->GetId() == id)
            return static_cast<int32_t>(i);
    return -1;
}

int32_t CPlayerShip::FindItem(int32_t id) const
{
    for (size_t i = 0; i < m_itemWeapons.size(); ++i)
        if (m_itemWeapons[i]->GetId() == id)
            return static_cast<int32_t>(i);
    return -1;
}

void CPlayerShip::SelectPrimary(int32_t index)
{
    if (index >= 0 && static_cast<size_t>(index) < m_primaryWeapons.size())
        m_pCurrentPrimary = m_primaryWeapons[static_cast<size_t>(index)].get();
}

void CPlayerShip::SelectItem(int32_t index)
{
    if (index >= 0 && static_cast<size_t>(index) < m_itemWeapons.size())
        m_pCurrentItem = m_itemWeapons[static_cast<size_t>(index)].get();
}

// Deletes the weapons on the spot, unlike HandWeaponsToLeftovers, which lets them live on in the
// level.
void CPlayerShip::ClearWeapons()
{
    m_primaryWeapons.clear();
    m_secondaryWeapons.clear();
    m_itemWeapons.clear();
    m_pCurrentPrimary = nullptr;
    m_pCurrentSecondary = nullptr;
    m_pCurrentItem = nullptr;
}

std::vector<std::unique_ptr<CWeapon>>* CPlayerShip::ListOf(WeaponList list)
{
    switch (list)
    {
    case WeaponList::Primary:
        return &m_primaryWeapons;
    case WeaponList::Secondary:
        return &m_secondaryWeapons;
    case WeaponList::Item:
        return &m_itemWeapons;
    }
    return nullptr;
}

// The bounds check for the index-based methods below: a bad list or index gives null, which they
// turn into a neutral answer or no action.
CWeapon* CPlayerShip::WeaponAt(WeaponList list, int32_t index)
{
    std::vector<std::unique_ptr<CWeapon>>* weapons = ListOf(list);
    if (weapons == nullptr || index < 0 || static_cast<size_t>(index) >= weapons->size())
        return nullptr;
    return (*weapons)[static_cast<size_t>(index)].get();
}

void CPlayerShip::AddVelocity(float x, float y)
{
    m_velocityX += x;
    m_velocityY += y;
}

Vec2 CPlayerShip::GetVelocity()
{
    return Vec2{m_velocityX, m_velocityY};
}

int32_t CPlayerShip::FindWeapon(WeaponList list, int32_t id)
{
    const std::vector<std::unique_ptr<CWeapon>>* weapons = ListOf(list);
    if (weapons == nullptr)
        return -1;
    for (size_t i = 0; i < weapons->size(); ++i)
        if ((*weapons)[i]->GetId() == id)
            return static_cast<int32_t>(i);
    return -1;
}

int32_t CPlayerShip::WeaponIdAt(WeaponList list, int32_t index)
{
    CWeapon* weapon = WeaponAt(list, index);
    // 0 can stand for no weapon because the weapon ids begin at 1.
    return weapon != nullptr ? weapon->GetId() : 0;
}

int32_t CPlayerShip::GetCurrentWeapon(WeaponList list)
{
    const CWeapon* current = list == WeaponList::Primary     ? m_pCurrentPrimary
                             : list == WeaponList::Secondary ? m_pCurrentSecondary
                                                             : m_pCurrentItem;
    const std::vector<std::unique_ptr<CWeapon>>* weapons = ListOf(list);
    return current != nullptr && weapons != nullptr ? IndexOf(*weapons, current) : -1;
}

void CPlayerShip::SetCurrentWeapon(WeaponList list, int32_t index)
{
    CWeapon* weapon = WeaponAt(list, index);
    if (weapon == nullptr)
        return;
    if (list == WeaponList::Primary)
        m_pCurrentPrimary = weapon;
    else if (list == WeaponList::Item)
        m_pCurrentItem = weapon;
    else
    {
        // Moves the chosen secondary to the end, where RemoveSpentWeapons expects it: choosing
        // index 0 of 8, 9, 10 gives 9, 10, 8. The weapon objects stay where they are in memory, so
        // pointers hold, but indexes taken earlier may now name other weapons.
        std::rotate(m_secondaryWeapons.begin() + index, m_secondaryWeapons.begin() + index + 1,
                    m_secondaryWeapons.end());
        m_pCurrentSecondary = weapon;
    }
}

// Appends the weapon and returns its index, or -1 when none was made. It does not become current;
// for a secondary, SetCurrentWeapon with the returned index must follow, because the current one
// has to be last.
int32_t CPlayerShip::AddWeapon(WeaponList list, int32_t id)
{
    std::vector<std::unique_ptr<CWeapon>>* weapons = ListOf(list);
    if (weapons == nullptr)
        return -1;
    std::unique_ptr<CWeapon> weapon(CreateWeapon(id));
    if (!weapon)
        return -1;
    weapon->Attach(this, kWeaponMountX, kWeaponMountY);
    weapons->push_back(std::move(weapon));
    return static_cast<int32_t>(weapons->size()) - 1;
}

void CPlayerShip::UpgradeWeapon(WeaponList list, int32_t index)
{
    if (CWeapon* weapon = WeaponAt(list, index))
        weapon->Upgrade();
}

int32_t CPlayerShip::GetAmmunition(WeaponList list, int32_t index)
{
    CWeapon* weapon = WeaponAt(list, index);
    return weapon != nullptr ? weapon->m_ammunition : 0;
}

void CPlayerShip::SetAmmunition(WeaponList list, int32_t index, int32_t rounds)
{
    // Stores the number unchecked, so the caller keeps to the limits that BuildLoadout applies. A
    // current secondary or item set to 0 is removed once it also reports itself spent.
    if (CWeapon* weapon = WeaponAt(list, index))
        weapon->m_ammunition = rounds;
}

void CPlayerShip::SetShield(int32_t points)
{
    m_shield = std::clamp(points, 0, kMaxShield);
}

void CPlayerShip::SetInvulnerability(float ms)
{
    m_invulnerability = TruncateToInt(ms);
}

void CPlayerShip::AddLives(int32_t lives)
{
    if (CPlayerSettings* record = Record())
        record->m_lives += lives;
}

void CPlayerShip::AddTotalScore(int32_t points)
{
    CPlayerSettings* record = Record();
    if (record == nullptr)
        return;
    // Added in 64 bits and then held between 0 and the largest 32-bit value: 2147483000 plus 1000
    // gives 2147483647 instead of a negative score.
    const int64_t total = static_cast<int64_t>(record->m_totalScore) + points;
    record->m_totalScore =
        static_cast<int32_t>(std::clamp<int64_t>(total, 0, std::numeric_limits<int32_t>::max()));
}

// Drawing.

int32_t CPlayerShip::FrameForAngle(float angle)
{
    // Adding three quarters of a turn puts frame 0 at a heading of a quarter turn. Each frame
    // covers 5 degrees: heading 1.0 gives 5.712 * 11.459 = 65.46, so frame 65, and heading 2.0
    // wraps round to frame 4.
    double h = std::fmod(static_cast<double>(angle) + kFrameOrigin, 6.28318548203);
    if (h < 0.0)
        h += 6.28318548203;
    // Just below a full turn the product can round up to 72, which the remainder brings back to 0.
    const int32_t frame = TruncateToInt(h * kFramesPerRadian) % kShipFrames;
    return frame < 0 ? frame + kShipFrames : frame;
}

float CPlayerShip::ResidualForAngle(float angle) const
{
    // What is left of the heading after whole rotation steps. Heading 1.0 leaves 0.040 at the
    // 5-degree step, measured from frame 65, and 0.127 at the 10-degree step, measured from frame
    // 64.
    const float residual = std::fmod(angle + kFrameOrigin, m_rotationStep);
    return std::isfinite(residual) ? residual : 0.0f;
}

void CPlayerShip::FindShipFrames()
{
    // Walks the sprite's linked frames once so that drawing can index them. If the chain is short,
    // the remaining slots become null and nothing is drawn for those headings.
    CSprite* frame = TurnResources().Sprite(0).m_pFirstFrame;
    for (CSprite*& slot : m_shipFrames)
    {
        slot = frame;
        if (frame != nullptr)
            frame = frame->m_pNext;
    }
}

void CPlayerShip::DrawShipFrame(int32_t sx, int32_t sy, uint32_t colour) const
{
    if (CSprite* frame = m_shipFrames[FrameForAngle(m_angle)])
        frame->DrawOffsetRotated(sx, sy, ResidualForAngle(m_angle), colour);
}

// Draws from back to front: chain, respawn effect, weapons, shield, ship, glow, then flames and
// damage effects. The shield and glow passes are not limited to a living ship because they fade in
// before the respawn.
void CPlayerShip::Draw()
{
    if (g_pGraphicsLayer == nullptr || m_pLevel == nullptr)
        return;
    const int32_t sx = effects::ToScreen(m_x, m_pLevel->GetCameraX());
    const int32_t sy = effects::ToScreen(m_y, m_pLevel->GetCameraY());
    const bool alive = m_health != -1;
    if (m_pCarriedHatch != nullptr)
        DrawChain(sx, sy);
    if (!alive)
        DrawRespawn(sx, sy);
    for (auto* list : {&m_primaryWeapons, &m_secondaryWeapons, &m_itemWeapons})
        for (const std::unique_ptr<CWeapon>& weapon : *list)
            weapon->Draw();
    DrawShieldAndGlow(sx, sy, false);
    if (alive)
        DrawShipFrame(sx, sy, HitFlashColor());
    DrawShieldAndGlow(sx, sy, true);
    if (alive)
    {
        for (CShipFlameEmitter& flame : m_flames)
            flame.Draw(sx, sy, m_angle);
        m_damageFx.Draw();
    }
}

void CPlayerShip::DrawChain(int32_t sx, int32_t sy) const
{
    auto* hatchArt = FirstFrame(CVortexHatch::Resources(), 0);
    if (hatchArt == nullptr)
        return;
    const float dx = m_pCarriedHatch->m_x - m_x;
    const float dy = m_pCarriedHatch->m_y - m_y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // atan2(dx, dy) measures the angle the way headings do, and the quarter turn taken off allows
    // for the strip lying sideways in the image. The strip is 83 pixels wide, so a hatch 166
    // pixels away stretches it to scale 2.
    hatchArt->DrawTransformedRect(sx - 1, sy - 4, 1, 4, std::atan2(dx, dy) - 1.57079005f, length / 83.0f,
                                  1.0f, platform::RectI{1, 1, 84, 9});
}

void CPlayerShip::DrawRespawn(int32_t sx, int32_t sy)
{
    SetBlendMode(BlendMode::Additive);
    if (CSprite* frame = m_respawnAnimation.GetFrame())
    {
        CSpriteDrawParams params;
        m_respawnTrack.Evaluate(kRespawnMs - m_respawnCountdown, params);
        frame->DrawWithParams(sx, sy, params);
    }
    // The ship fades in over the last 1500 ms: with 750 ms to go, its alpha is 127. The division
    // comes after the multiplication, since in whole numbers it would otherwise give 0.
    if (m_respawnCountdown < 1500)
        DrawShipFrame(
            sx, sy,
            Argb(static_cast<uint32_t>(std::clamp((1500 - m_respawnCountdown) * 255 / 1500, 0, 255)), 255,
                 255, 255));
    SetBlendMode(BlendMode::Normal);
}

// Called twice per frame, before and after the ship: the first pass draws the shield under it, the
// second the blue glow over it. Nothing shows without invulnerability or early in the respawn
// countdown.
void CPlayerShip::DrawShieldAndGlow(int32_t sx, int32_t sy, bool glowPass)
{
    if (m_invulnerability <= 0 || m_respawnCountdown >= 1500)
        return;
    int32_t glow = 0;
    int32_t shield = 255;
    // The glow fades out first: 4500 ms of invulnerability gives 127, and at 3750 ms it is gone.
    // Longer times are cut to the death value so that they do not exceed that brightness.
    if (m_invulnerability > 3750)
        glow = (std::min(m_invulnerability, kDeathInvulnerabilityMs) - 3750) * 255 / 1500;
    // The shield stays full until 2500 ms are left and then fades, with 1250 ms giving 127. During
    // the respawn countdown invulnerability stands still, so the countdown drives both values and
    // they rise together.
    if (m_invulnerability < 2500)
        shield = m_invulnerability * 255 / 2500;
    else if (m_respawnCountdown > 0)
        shield = glow = TruncateToInt((1500 - m_respawnCountdown) * 255 * 0.00066666666);
    SetBlendMode(BlendMode::Additive);
    if (!glowPass)
    {
        if (CSprite* frame = FirstFrame(Resources(), kShieldSprite))
            frame->DrawOffsetTransformed(sx, sy, s_shieldAngle, 1.4f, 1.4f, Grey(shield));
        // Advanced in this pass only; doing it in both would double the turning speed.
        s_shieldAngle = static_cast<float>(s_shieldAngle + FrameClock().FrameTimeMs() * 0.001);
    }
    else
    {
        const uint32_t blue = static_cast<uint32_t>(std::clamp(glow, 0, 255));
        // Four enlarged blue copies of the current frame add up, so the glow is strongest close to
        // the hull and thins outwards.
        if (CSprite* frame = m_shipFrames[FrameForAngle(m_angle)])
            for (float scale : {1.5f, 1.4f, 1.3f, 1.2f})
                frame->DrawOffsetTransformed(sx, sy, ResidualForAngle(m_angle), scale, scale,
                                             Argb(blue, 0, 0, blue));
        if (CSprite* frame = GlowFrame())
            for (int i = 0; i < 2; ++i)
                frame->DrawOffsetScaled(sx, sy, 3.0f, 3.0f, Grey(glow));
    }
    SetBlendMode(BlendMode::Normal);
}

// Class-wide resources.

CClassResources& CPlayerShip::Resources()
{
    // Names the turning ship's set as the one it builds on, which in turn names the flame set.
    static CClassResources resources(kSpriteNames, kSoundNames, nullptr, &TurnResources());
    return resources;
}

// Lets the flame sprites be loaded by themselves, ahead of the ship's other art.
void CPlayerShip::LoadFlameSprites()
{
    FlameResources().LoadSprites();
}

CSprite* CPlayerShip::GlowFrame()
{
    return FirstFrame(FlameResources(), kGlowSprite);
}

CSprite* CPlayerShip::SmokeFrame()
{
    return FirstFrame(FlameResources(), kSmokeSprite);
}

CSprite* CPlayerShip::FlameFrame()
{
    return FirstFrame(FlameResources(), kFlameSprite);
}

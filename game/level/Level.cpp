#include "game/level/Level.h"

#include "engine/core/DetailSettings.h"
#include "engine/core/FloatToInt.h"
#include "engine/core/FrameClock.h"
#include "engine/core/GameException.h"
#include "engine/core/GameFile.h"
#include "engine/graphics/GraphicsLayer.h"
#include "game/hud/HUD.h"
#include "game/level/WorldObjectFactory.h"
#include "game/objects/Explosions.h"
#include "game/objects/PlayerShipLink.h"
#include "game/objects/SmokeTrailEffect.h"
#include "game/objects/WorldObject.h"
#include "game/objects/WorldObjectTypes.h"
#include "game/player/PlayerSettings.h"
#include "game/player/PlayerShip.h"
#include "game/weapons/Weapon.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <vector>

namespace
{
constexpr const char* kDefaultMusic = "Z-Korvath EgyptianTheme.ogg";
constexpr const char* kWorldMusic[CLevel::kWorldCount] = {
    "Z-Korvath EgyptianTheme.ogg", "Z-Korvath SpaceTheme.ogg", "Z-Korvath UGTheme.ogg"};
// The smallest object record: the type id, two empty strings and six words.
constexpr int64_t kMinObjectRecordBytes = 4 + 4 + 4 + 6 * 4;
constexpr int64_t kStatisticsBytes = 16;
constexpr float kPi = 3.1415925f;

double FrameTime()
{
    return FrameClock().FrameTimeMs();
}

float Random01()
{
    return static_cast<float>(std::rand() % 1001) * 0.001f;
}

std::optional<SHudWeapon> HudWeaponOf(CWeapon* weapon)
{
    if (weapon == nullptr)
        return std::nullopt;
    const uint32_t level = std::min<uint32_t>(weapon->m_level, INT32_MAX);
    return SHudWeapon{weapon->GetId(), static_cast<int32_t>(level), weapon->m_upgradeTimer,
                      weapon->m_ammunition};
}
} // namespace

CLevel::CLevel() : m_createObject(&CreateWorldObject)
{
    m_musicName.Assign(kDefaultMusic);
    m_leftovers.m_pLevel = this;
}

CLevel::~CLevel()
{
    SetHud(nullptr);
    Clear();
}

void CLevel::SetHud(CHUD* hud)
{
    if (m_pHud != nullptr && m_pHud->m_pLevel == this)
        m_pHud->m_pLevel = nullptr;
    m_pHud = hud;
    if (m_pHud != nullptr)
        m_pHud->m_pLevel = this;
}

bool CLevel::GetHudShip(SHudShip& ship)
{
    if (m_pPlayerShip == nullptr)
        return false;
    ship = SHudShip{};
    ship.x = m_pPlayerShip->m_x;
    ship.y = m_pPlayerShip->m_y;
    ship.heading = m_pPlayerShip->m_angle;
    ship.health = m_pPlayerShip->m_health;
    if (const auto* player = dynamic_cast<const CPlayerShip*>(m_pPlayerShip))
    {
        ship.shield = static_cast<float>(player->m_shield);
        ship.primary = HudWeaponOf(player->GetCurrentPrimary());
        ship.secondary = HudWeaponOf(player->GetCurrentSecondary());
        ship.item = HudWeaponOf(player->GetCurrentItem());
    }
    return true;
}

int32_t CLevel::GetLives() const
{
    return m_pPlayerSettings != nullptr ? m_pPlayerSettings->m_lives : 0;
}

int32_t CLevel::GetScore() const
{
    // In 64 bits: scores from a saved file must not overflow the sum.
    const int64_t total = m_pPlayerSettings != nullptr ? m_pPlayerSettings->m_totalScore : 0;
    return static_cast<int32_t>(std::clamp<int64_t>(total + m_levelScore, INT32_MIN, INT32_MAX));
}

int32_t CLevel::ListOf(CWorldObject* object)
{
    const int32_t list = object->GetList();
    return list >= 0 && list < kListCount ? list : 0;
}

bool CLevel::Load(CGameFile* file, MVNISpritePack* pack)
{
    Clear();
    if (file == nullptr)
        return false;
    uint32_t version = 0;
    if (!file->ReadU32(version))
        return false;
    if (version != kFileVersion)
        GAME_FATAL("Level", 685, "CLevel::Load: Wrong File Version!");

    uint32_t world = 0;
    if (!file->ReadU32(world) || world >= static_cast<uint32_t>(kWorldCount))
        return false;
    m_world = static_cast<int32_t>(world);
    uint32_t count = 0;
    if (!CTileMap::Load(file, pack) || !file->ReadU32(count))
        return false;
    // Every record takes at least its fixed fields, and the statistics follow them.
    if (static_cast<int64_t>(count) * kMinObjectRecordBytes > file->BytesLeft() - kStatisticsBytes)
        return false;
    for (uint32_t i = 0; i < count; ++i)
    {
        uint32_t type = 0;
        if (!file->ReadU32(type) || type > static_cast<uint32_t>(INT32_MAX))
            return false;
        std::unique_ptr<CWorldObject> object(m_createObject(static_cast<int32_t>(type)));
        if (!object || !object->Load(file))
            return false;
        AddObject(object.release(), false);
    }
    if (!file->ReadF32(m_elapsedMs) || !file->ReadI32(m_levelScore) || !file->ReadI32(m_enemiesAtStart) ||
        !file->ReadI32(m_fourthStatistic))
        return false;
    m_musicName.Assign(kWorldMusic[m_world]);
    return true;
}

bool CLevel::Save(CGameFile* file)
{
    if (file == nullptr)
        return false;
    uint32_t count = 0;
    for (int32_t list = 0; list < kListCount; ++list)
        count += static_cast<uint32_t>(CountList(list));
    if (!file->WriteU32(kFileVersion) || !file->WriteU32(static_cast<uint32_t>(m_world)) ||
        !CTileMap::Save(file) || !file->WriteU32(count))
        return false;
    for (CWorldObject* head : m_lists)
        for (CWorldObject* object = head; object != nullptr; object = object->m_pNext)
            if (!object->Save(file))
                return false;
    return file->WriteF32(m_elapsedMs) && file->WriteI32(m_levelScore) && file->WriteI32(m_enemiesAtStart) &&
           file->WriteI32(m_fourthStatistic);
}

CWorldObject* CLevel::FindObjectByName(const char* text)
{
    for (CWorldObject* head : m_lists)
        for (CWorldObject* object = head; object != nullptr; object = object->m_pNext)
            if (object->m_name.EqualsNoCase(text))
                return object;
    return nullptr;
}

CWorldObject* CLevel::SpawnObject(int32_t type, float x, float y)
{
    CWorldObject* object = m_createObject(type);
    if (object == nullptr)
        return nullptr;
    object->m_x = x;
    object->m_y = y;
    AddObject(object, true);
    object->Init();
    return object;
}

void CLevel::SpawnSmallExplosion(float x, float y, uint32_t tint)
{
    CWorldObject* object = SpawnObject(kTypeSmallExplosion, x, y);
    if (tint == kNoTint)
        return;
    if (auto* explosion = dynamic_cast<CSmallExplosion*>(object))
        explosion->m_tint = tint;
}

void CLevel::AddObject(CWorldObject* object, bool prepend)
{
    if (object == nullptr)
        return;
    const int32_t type = object->GetType();
    if (type == kTypePlayerShip)
        SetPlayerShip(object);
    else if (type == kTypeVortexHatch)
        m_pHatch = object;
    object->m_pLevel = this;
    CWorldObject*& head = m_lists[ListOf(object)];
    if (prepend || head == nullptr)
    {
        object->m_pNext = head;
        head = object;
        return;
    }
    CWorldObject* last = head;
    while (last->m_pNext != nullptr)
        last = last->m_pNext;
    object->m_pNext = nullptr;
    last->m_pNext = object;
}

std::unique_ptr<ISmokeTrail> CLevel::NewSmokeTrail()
{
    auto trail = std::make_unique<CSmokeTrail>();
    trail->SetLevel(this);
    return trail;
}

void CLevel::RemoveObject(CWorldObject* object)
{
    if (object == nullptr)
        return;
    CWorldObject** link = &m_lists[ListOf(object)];
    while (*link != nullptr && *link != object)
        link = &(*link)->m_pNext;
    if (*link == object)
        *link = object->m_pNext;
    if (m_pWalkNext == object)
        m_pWalkNext = object->m_pNext;
    if (m_pPlayerShip == object)
        SetPlayerShip(nullptr);
    if (m_pHatch == object)
        m_pHatch = nullptr;
    delete object;
}

CWorldObject* CLevel::GetListHead(int32_t list) const
{
    return list >= 0 && list < kListCount ? m_lists[list] : nullptr;
}

int32_t CLevel::CountList(int32_t list) const
{
    int32_t count = 0;
    for (CWorldObject* object = GetListHead(list); object != nullptr; object = object->m_pNext)
        ++count;
    return count;
}

int32_t CLevel::CountEnemies() const
{
    int32_t count = 0;
    for (CWorldObject* object = m_lists[0]; object != nullptr; object = object->m_pNext)
        if (object->GetTeam() == 1 && object->m_health != -1)
            ++count;
    return count;
}

CWorldObject* CLevel::FindObjectAt(int32_t team, float x, float y, CWorldObject* excluded)
{
    for (CWorldObject* object = m_lists[0]; object != nullptr; object = object->m_pNext)
    {
        const int32_t objectTeam = object->GetTeam();
        const bool candidate = (objectTeam == team && object != excluded) || objectTeam == 2;
        if (candidate && object->HitTest(x, y, 0, nullptr, nullptr))
            return object;
    }
    return nullptr;
}

CWorldObject* CLevel::FindObjectNotOfTeam(int32_t team, float x, float y, CWorldObject* excluded) const
{
    for (CWorldObject* object = m_lists[0]; object != nullptr; object = object->m_pNext)
        if (object != excluded && object->GetTeam() != team && object->HitTest(x, y, 0, nullptr, nullptr))
            return object;
    return nullptr;
}

CWorldObject* CLevel::FindNearestTarget(int32_t team, const Vec2& from, float range, CWorldObject* excluded,
                                        float* distanceSquared, float minDistanceSquared, bool onScreenOnly)
{
    CWorldObject* best = nullptr;
    float bestDistance = range * range;
    for (CWorldObject* object = m_lists[0]; object != nullptr; object = object->m_pNext)
    {
        if (object->m_health == -1 || object == excluded || object->GetTeam() != team ||
            (onScreenOnly && !IsOnScreen(object)))
            continue;
        const float dx = object->m_x - from.x;
        const float dy = object->m_y - from.y;
        const float d = dx * dx + dy * dy;
        if (d < bestDistance && d > minDistanceSquared)
        {
            best = object;
            bestDistance = d;
        }
    }
    if (best != nullptr && distanceSquared != nullptr)
        *distanceSquared = bestDistance;
    return best;
}

bool CLevel::IsOnScreen(const CWorldObject* object) const
{
    const float left = static_cast<float>(m_cameraX);
    const float top = static_cast<float>(m_cameraY);
    return left < object->m_x && object->m_x < left + static_cast<float>(kViewWidth) && top < object->m_y &&
           object->m_y < top + static_cast<float>(kViewHeight);
}

float CLevel::DistanceSquaredToPlayer(const CWorldObject* object) const
{
    if (m_pPlayerShip == nullptr)
        return 0.0f;
    const float dx = object->m_x - m_pPlayerShip->m_x;
    const float dy = object->m_y - m_pPlayerShip->m_y;
    return dx * dx + dy * dy;
}

float CLevel::DistanceToPlayer(const CWorldObject* object) const
{
    return std::sqrt(DistanceSquaredToPlayer(object));
}

void CLevel::PushApart(CWorldObject* object)
{
    for (CWorldObject* other = m_lists[0]; other != nullptr; other = other->m_pNext)
    {
        if (other == object)
            continue;
        Vec2 contact;
        if (other->HitTest(object->m_x, object->m_y, object->m_radius, &contact, object))
            object->Damage(0, &contact, 0.1f);
    }
}

void CLevel::SetShake(float x, float y)
{
    m_shakeX = x;
    m_shakeY = y;
}

void CLevel::SetRandomShake(float magnitude)
{
    m_randomShake = magnitude;
}

CSprite* CLevel::GetShipGlow()
{
    return CPlayerShip::GlowFrame();
}

CSprite* CLevel::GetShipFlame()
{
    return CPlayerShip::FlameFrame();
}

void CLevel::StorePlayerState()
{
    if (auto* ship = dynamic_cast<CPlayerShip*>(m_pPlayerShip);
        ship != nullptr && m_pPlayerSettings != nullptr)
        ship->StorePlayerState(*m_pPlayerSettings);
}

void CLevel::SetPaused(bool paused, float shade)
{
    const bool resuming = m_paused && !paused;
    m_paused = paused;
    m_pauseShade = shade;
    if (resuming)
        FrameClock().LeaveOutElapsed();
}

void CLevel::SwitchMusic(const char* name)
{
    m_music.Release();
    m_music.Load(name, true);
    m_music.SetRepeat(true);
    m_music.Play();
}

void CLevel::AddLevelScore(int32_t points)
{
    // The score read from a saved level can be anything: the sum stops at the range's
    // ends instead of overflowing.
    const int64_t score = static_cast<int64_t>(m_levelScore) + points;
    m_levelScore = static_cast<int32_t>(
        std::clamp<int64_t>(score, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

void CLevel::SetCompleted()
{
    m_completed = true;
    if (g_pGraphicsLayer != nullptr)
        g_pGraphicsLayer->StartFade(false, kCompletedFadeMs, 0);
}

void CLevel::Start()
{
    if (m_pPlayerSettings != nullptr)
        g_levelDifficulty = m_pPlayerSettings->m_difficulty;
    m_completed = false;
    if (m_pHud != nullptr)
        m_pHud->Init();
    m_leftovers.m_pLevel = this;
    for (CWorldObject* head : m_lists)
        for (CWorldObject* object = head; object != nullptr; object = object->m_pNext)
            object->Init();
    m_music.SetRepeat(true);
    m_music.Play();
    m_paused = false;
    if (g_pGraphicsLayer != nullptr)
        g_pGraphicsLayer->StartFade(true, kStartFadeMs, 0);
}

void CLevel::SetPlayerShip(CWorldObject* ship)
{
    m_pPlayerShip = ship;
    // The ship of a level file is a CPlayerShip; a test may stand one in that offers no link.
    m_pPlayerShipLink = dynamic_cast<IPlayerShipLink*>(ship);
}

void CLevel::DeleteList(int32_t list)
{
    std::vector<CWorldObject*> objects;
    for (CWorldObject* object = m_lists[list]; object != nullptr; object = object->m_pNext)
        objects.push_back(object);
    m_lists[list] = nullptr;
    for (size_t i = objects.size(); i-- > 0;)
    {
        // Objects deleted after these may still ask the level for them.
        if (objects[i] == m_pPlayerShip)
            SetPlayerShip(nullptr);
        if (objects[i] == m_pHatch)
            m_pHatch = nullptr;
        delete objects[i];
    }
}

void CLevel::Clear()
{
    m_music.Stop();
    CTileMap::Clear();
    for (int32_t list = 0; list < kListCount; ++list)
        DeleteList(list);
    UnloadResources();
    m_clearColour = 0;
    m_shakeX = 0.0f;
    m_shakeY = 0.0f;
    m_randomShake = 0.0f;
    SetPlayerShip(nullptr);
    m_pHatch = nullptr;
    m_pWalkNext = nullptr;
    m_paused = false;
    m_leftovers.Reset();
}

void CLevel::LoadResources()
{
    LoadClassSprites(m_world);
}

void CLevel::LoadSounds()
{
    if (m_musicName.Length() > 0)
        m_music.Load(m_musicName.Get(), true);
    LoadClassSounds(m_world);
}

void CLevel::UnloadResources()
{
    UnloadClassResources();
    m_music.Stop();
    m_music.Release();
}

void CLevel::Update()
{
    Update(FrameTime());
}

void CLevel::Update(double frameTimeMs)
{
    if (m_paused)
        return;
    m_elapsedMs = static_cast<float>(m_elapsedMs + frameTimeMs);
    UpdateObjects(frameTimeMs);
    m_leftovers.Update();
    CollidePlayer();
    FollowShip();
    Shake(frameTimeMs);
}

void CLevel::UpdateObjects(double /*frameTimeMs*/)
{
    for (int32_t list = 0; list < kListCount; ++list)
    {
        for (CWorldObject* object = m_lists[list]; object != nullptr; object = m_pWalkNext)
        {
            m_pWalkNext = object->m_pNext;
            if (object->m_health != 0)
            {
                object->Update();
                continue;
            }
            object->OnDestroyed();
            if (object == m_pPlayerShip)
            {
                // The ship runs its own death, lives and respawn.
                object->Update();
                continue;
            }
            AddLevelScore(object->GetScoreValue());
            RemoveObject(object);
        }
    }
    m_pWalkNext = nullptr;
}

void CLevel::CollidePlayer()
{
    CWorldObject* ship = m_pPlayerShip;
    if (ship == nullptr || ship->m_health == -1)
        return;
    for (CWorldObject* object = m_lists[0]; object != nullptr; object = object->m_pNext)
    {
        if (object == ship)
            continue;
        Vec2 contact{0.0f, 0.0f};
        if (!object->HitTest(ship->m_x, ship->m_y, ship->m_radius, &contact, ship))
            continue;
        const bool destructible = object->m_health != -1;
        if (destructible)
            ship->Damage(50, &contact, 2.0f);
        else
            ship->Damage(0, &contact, 0.1f);
        object->Damage(5, &contact, 2.0f);
    }
}

void CLevel::FollowShip()
{
    // Without a ship the camera stays where it is (still kept inside the map).
    if (m_pPlayerShip != nullptr)
    {
        m_cameraX = TruncateToInt(m_pPlayerShip->m_x - static_cast<float>(kViewWidth / 2));
        m_cameraY = TruncateToInt(m_pPlayerShip->m_y - static_cast<float>(kViewHeight / 2));
    }
    ClampCamera();
}

void CLevel::Shake(double frameTimeMs)
{
    // After the clamp, so that a shake may show beyond the map's edge.
    int32_t* cameras[2] = {&m_cameraX, &m_cameraY};
    float* amplitudes[2] = {&m_shakeX, &m_shakeY};
    for (int axis = 0; axis < 2; ++axis)
    {
        const float a = *amplitudes[axis];
        if (a == 0.0f)
            continue;
        *cameras[axis] = TruncateToInt(static_cast<float>(*cameras[axis]) + std::sin(a) * a * 0.5f);
        *amplitudes[axis] = static_cast<float>(a - frameTimeMs * 0.001 * a * 0.02 * 200.0);
    }
    if (m_randomShake > 1.0f)
    {
        const float m =
            static_cast<float>(m_randomShake - frameTimeMs * 0.001 * m_randomShake * 0.02 * 100.0);
        m_randomShake = m;
        const float t = (Random01() - 0.5f) * 2.0f * kPi;
        m_cameraX = TruncateToInt(static_cast<float>(m_cameraX) + std::sin(t) * m);
        m_cameraY = TruncateToInt(static_cast<float>(m_cameraY) + std::cos(t) * m);
    }
}

void CLevel::Draw()
{
    if (g_drawBackground)
        DrawBackground();
    if (g_drawMiddleLayer)
        DrawMiddleLayer();
    for (CWorldObject* object = m_lists[0]; object != nullptr; object = object->m_pNext)
    {
        object->CWorldObject::Draw(); // its smoke trail
        object->Draw();
    }
    for (CWorldObject* object = m_lists[1]; object != nullptr; object = object->m_pNext)
        object->Draw();
    DrawTiles();
    for (CWorldObject* object = m_lists[2]; object != nullptr; object = object->m_pNext)
        object->Draw();
    m_leftovers.Draw();
}

/*
 * Carries what level objects have in common: answers from the type table, damage, the file record,
 * hit tests and the binding to an action target. Init turns the target's name into a pointer and
 * enters this object in the target's list; Unbind, Reset and the destructor undo such links. Since
 * Init looks the name up in the level, it has to run after Load and once the target is there.
 * Damage can start a smoke trail, which UpdateHitFlash moves, Draw shows and OnDestroyed hands on
 * to the level's leftovers.
 */
#include "game/objects/WorldObject.h"

#include "engine/core/FloatToInt.h"
#include "engine/core/FrameClock.h"
#include "engine/core/GameException.h"
#include "engine/core/GameFile.h"
#include "game/objects/DestructionBurst.h"
#include "game/objects/GameRandom.h"
#include "game/objects/Item.h"
#include "game/objects/LevelLeftovers.h"
#include "game/objects/ObjectLevel.h"
#include "game/objects/ScoreEarnedObject.h"
#include "game/objects/SmokeTrail.h"
#include "game/objects/WorldObjectTypes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace
{
// What an object whose type id has no row answers: a nameless, neutral, indestructible
// object of list 0 worth nothing.
constexpr CWorldObjectTypeInfo kNoRow{-1, nullptr, nullptr, kEveryWorld, 0, 2, -1, 0};

const CWorldObjectTypeInfo& RowOf(CWorldObject& object)
{
    const CWorldObjectTypeInfo* row = FindWorldObjectType(object.GetType());
    return row != nullptr ? *row : kNoRow;
}
} // namespace

CWorldObject::CWorldObject()
{
    // In a constructor a virtual call would stop at this class anyway; the qualified name makes
    // that plain.
    CWorldObject::Reset();
    m_droppedItemAmount = 0;
    m_hitFlash = 0.0f;
    m_droppedItemKind = -1;
}

CWorldObject::~CWorldObject()
{
    // Links to this object read null from here on.
    m_lifeToken.reset();
    // Cuts the link to this object's own target; the loop below cuts the links of objects bound to
    // this one.
    CWorldObject::Reset();
    // Binders of this object must not reach it any more.
    for (CWorldObject* binder : m_assignedObjects)
        binder->m_pActionTarget = nullptr;
    m_assignedObjects.clear();
}

bool CWorldObject::DoAction()
{
    return true;
}

CPathPointList* CWorldObject::GetPath()
{
    return nullptr;
}

bool CWorldObject::Damage(int32_t amount, Vec2* /*point*/, float /*force*/)
{
    // Health -1 means indestructible. A refused hit returns false and causes neither flash nor
    // smoke.
    if (m_health == -1 || amount <= 0)
        return false;
    // Stopping at 0 matters because -1 has its own meaning: 10 health less 11 damage would
    // otherwise turn the object indestructible.
    m_health = std::max(m_health - amount, 0);
    m_hitFlash = kHitFlashMs;
    // The half is an integer division: with a maximum of 25 it is 12, so smoke starts at 11. An
    // object already smoking keeps its trail.
    if (m_health < GetMaxHealth() / 2 && !m_pSmokeTrail && m_pLevel != nullptr)
    {
        m_pSmokeTrail = m_pLevel->NewSmokeTrail();
        if (m_pSmokeTrail)
        {
            m_pSmokeTrail->Setup(60, 1000, 5.0f, 0, true, true);
            m_pSmokeTrail->SetColour(0xFFFFE983u, 70);
        }
    }
    return true;
}

void CWorldObject::OnDestroyed()
{
    if (m_pLevel != nullptr)
    {
        SpawnDestructionBurst(*m_pLevel, m_x, m_y);
        // The score it earns rises from where it was.
        if (const int32_t score = GetScoreValue(); score != 0)
        {
            CWorldObject* spawned = m_pLevel->SpawnObject(kTypeScoreEarnedObject, m_x, m_y);
            if (auto* popUp = dynamic_cast<CScoreEarnedObject*>(spawned))
                popUp->SetAmount(score);
        }
        // What it carried is left where it was.
        if (m_droppedItemKind != -1)
            if (CWorldObject* object = m_pLevel->CreateObject(kTypeItem))
            {
                const Vec2 position = GetPosition();
                object->m_x = position.x;
                object->m_y = position.y;
                m_pLevel->AddObject(object, false);
                if (auto* item = dynamic_cast<CItem*>(object))
                {
                    item->m_kind = static_cast<uint32_t>(m_droppedItemKind);
                    item->m_amount = m_droppedItemAmount;
                }
                // Init comes last, when the item has its position, kind and amount and belongs to
                // the level.
                object->Init();
            }
    }
    HandSmokeTrailToLeftovers();
}

std::weak_ptr<const void> CWorldObject::LifeToken()
{
    // Made on first request and kept, so all weak links share one token and expire together when
    // the destructor releases it. The character it holds is irrelevant.
    if (!m_lifeToken)
        m_lifeToken = std::make_shared<const char>('\0');
    return m_lifeToken;
}

void CWorldObject::HandSmokeTrailToLeftovers()
{
    if (m_pSmokeTrail && m_pLevel != nullptr)
        m_pLevel->GetLeftovers().AdoptEmitter(std::move(m_pSmokeTrail));
    // Without a level there is nobody to adopt the trail, and it is freed here.
    m_pSmokeTrail.reset();
}

Vec2 CWorldObject::GetPosition()
{
    return Vec2{m_x, m_y};
}

void CWorldObject::Init()
{
    Unbind(); // an object initialised again binds once, not twice
    // An empty target name is valid and simply leaves the object unbound.
    if (m_actionTargetName.Get() == nullptr || m_actionTargetName.Get()[0] == '\0')
        return;
    CWorldObject* target =
        m_pLevel != nullptr ? m_pLevel->FindObjectByName(m_actionTargetName.Get()) : nullptr;
    if (target == nullptr)
        GAME_FATAL("WorldObject", 189, "Object where assigned to an action instance that does not exist!");
    // Both directions are set together: Unbind finds the list through this pointer, and the
    // target's destructor clears the pointer through that list.
    m_pActionTarget = target;
    target->m_assignedObjects.push_back(this);
}

void CWorldObject::Reset()
{
    m_health = -1;
    m_x = 0.0f;
    m_y = 0.0f;
    m_angle = 0.0f;
    // With the name gone, a later Init binds nothing until a name is set again.
    m_actionTargetName.Clear();
    Unbind();
    m_pSmokeTrail.reset();
}

void CWorldObject::Unbind()
{
    if (m_pActionTarget != nullptr)
    {
        std::vector<CWorldObject*>& binders = m_pActionTarget->m_assignedObjects;
        // Takes out each entry for this object and keeps the order of the others, which is the
        // order NotifyAssigned triggers them in.
        binders.erase(std::remove(binders.begin(), binders.end(), this), binders.end());
    }
    m_pActionTarget = nullptr;
}

bool CWorldObject::Save(CGameFile* file)
{
    // The order of these writes is the record's layout. Load begins at the name, so the type id
    // must already have been read by then. The first failed write stops the rest.
    return file->WriteU32(static_cast<uint32_t>(GetType())) && m_name.Write(*file) &&
           m_actionTargetName.Write(*file) && file->WriteI32(m_health) && file->WriteF32(m_x) &&
           file->WriteF32(m_y) && file->WriteF32(m_angle) && file->WriteI32(m_droppedItemKind) &&
           file->WriteI32(m_droppedItemAmount);
}

bool CWorldObject::Load(CGameFile* file)
{
    // Drops the old binding and smoke trail before the stored values come in. If a read fails, the
    // fields read up to then keep their new values.
    Reset();
    if (!(m_name.Read(*file) && m_actionTargetName.Read(*file) && file->ReadI32(m_health) &&
          file->ReadF32(m_x) && file->ReadF32(m_y) && file->ReadF32(m_angle) &&
          file->ReadI32(m_droppedItemKind) && file->ReadI32(m_droppedItemAmount)))
        return false;
    // The dropped item's kind picks its table row when the object is destroyed.
    if (m_droppedItemKind < -1 || m_droppedItemKind >= static_cast<int32_t>(CItem::kKindCount) ||
        m_droppedItemAmount < 0)
    {
        // Back to no item, so that a rejected record cannot leave a kind outside the table behind.
        m_droppedItemKind = -1;
        return false;
    }
    return true;
}

void CWorldObject::Draw()
{
    if (m_pSmokeTrail)
        m_pSmokeTrail->Draw();
}

bool CWorldObject::HitTest(float x, float y, int32_t r, Vec2* out, CWorldObject* /*other*/)
{
    const int64_t dx = TruncateToInt(x - m_x);
    const int64_t dy = TruncateToInt(y - m_y);
    // The caller gets the object's centre even when the test misses.
    if (out != nullptr)
        *out = Vec2{m_x, m_y};
    // Each offset is within the 32-bit range, so the sum of squares fits an unsigned
    // 64-bit value; a reach beyond that range covers every such distance.
    const uint64_t distance = static_cast<uint64_t>(dx * dx) + static_cast<uint64_t>(dy * dy);
    // The two radii are added in 64 bits, so the sum cannot overflow. With a radius of 20 and r =
    // 5 the span is 25: offset (15, 19) gives 586 < 625 and hits, while (15, 20) gives exactly 625
    // and misses.
    const int64_t reach = static_cast<int64_t>(m_radius) + r;
    const uint64_t span = static_cast<uint64_t>(reach < 0 ? -reach : reach);
    if (span > std::numeric_limits<uint32_t>::max())
        return true;
    return distance < span * span;
}

int32_t CWorldObject::GetList()
{
    return RowOf(*this).list;
}

int32_t CWorldObject::GetTeam()
{
    const int32_t team = RowOf(*this).team;
    // The table's owner marker is no team to compare with; at this level it is answered as
    // neutral, 2.
    return team == kOwnersTeam ? 2 : team;
}

int32_t CWorldObject::GetMaxHealth()
{
    return RowOf(*this).maxHealth;
}

const char* CWorldObject::GetName()
{
    return RowOf(*this).displayName;
}

int32_t CWorldObject::GetScoreValue()
{
    return RowOf(*this).scoreValue;
}

void CWorldObject::NotifyAssigned()
{
    // By index: a triggered binder may change the list.
    for (size_t i = 0; i < m_assignedObjects.size(); ++i)
        m_assignedObjects[i]->DoAction();
}

void CWorldObject::UpdateHitFlash()
{
    UpdateHitFlash(FrameClock().FrameTimeMs());
}

void CWorldObject::UpdateHitFlash(double frameTimeMs)
{
    // The clamp to exactly 0 ends the flash, since both this test and HitFlashColor compare with
    // 0.
    if (m_hitFlash != 0.0f)
    {
        m_hitFlash = static_cast<float>(m_hitFlash - frameTimeMs);
        if (m_hitFlash < 0.0f)
            m_hitFlash = 0.0f;
    }
    // Outside the flash test: the trail must follow the object whether or not it was hit lately.
    if (m_pSmokeTrail)
        m_pSmokeTrail->Update(m_x, m_y);
}

uint32_t CWorldObject::HitFlashColor() const
{
    if (m_hitFlash == 0.0f)
        return 0xFFFFFFFFu;
    // Green and blue share one value that rises as the flash runs out, so the tint goes from red
    // to white. With 250 ms left it is 100, giving 0xFFFF6464; with 125 ms left 125 * 0.62 = 77.5
    // is cut to 77, giving 177, or 0xFFFFB1B1.
    const uint32_t c = static_cast<uint32_t>(100 + TruncateToInt((250.0f - m_hitFlash) * 0.62)) & 0xFFu;
    return 0xFFFF0000u | (c << 8) | c;
}

bool PointInTurnedRect(const CObjectRect& rect, float dx, float dy, float s, float c, bool flipU, bool flipV)
{
    // Turns the offset back by the angle whose sine is s and cosine is c, so the rectangle can be
    // tested unturned. For a quarter turn (s = 1, c = 0) the offset (0, 10) becomes u = 10, v = 0.
    float u = dx * c + dy * s;
    float v = dy * c - dx * s;
    // Mirroring the point has the same effect as mirroring the rectangle about its origin.
    if (flipU)
        u = -u;
    if (flipV)
        v = -v;
    return static_cast<float>(rect.left) <= u && u <= static_cast<float>(rect.right) &&
           static_cast<float>(rect.top) <= v && v <= static_cast<float>(rect.bottom);
}

bool CWorldObject::HitTestRotatedRect(const CObjectRect& rect, int32_t px, int32_t py, float s, float c,
                                      bool flipU, bool flipV) const
{
    // The offset is cut to whole pixels before the turn, so the test works from whole-pixel
    // distances to the position.
    const float dx = static_cast<float>(TruncateToInt(static_cast<float>(px) - m_x));
    const float dy = static_cast<float>(TruncateToInt(static_cast<float>(py) - m_y));
    return PointInTurnedRect(rect, dx, dy, s, c, flipU, flipV);
}

bool CWorldObject::HitTestBox(const CObjectRect& box, float x, float y, int32_t r, Vec2* out) const
{
    const auto inside = [&](float px, float py)
    {
        return m_x + static_cast<float>(box.left) <= px && px <= m_x + static_cast<float>(box.right) &&
               m_y + static_cast<float>(box.top) <= py && py <= m_y + static_cast<float>(box.bottom);
    };
    // Without out the point itself is tested and r is ignored.
    if (out == nullptr)
        return inside(x, y);
    const float reach = static_cast<float>(r);
    const Vec2 points[] = {{x + reach, y}, {x - reach, y}, {x, y + reach}, {x, y - reach}};
    // The point itself is not among the four: (50, 50) with r = 10 tries (60, 50), (40, 50), (50,
    // 60) and (50, 40). After a miss out holds the last of them.
    for (const Vec2& point : points)
    {
        *out = point;
        if (inside(point.x, point.y))
            return true;
    }
    return false;
}

int32_t CWorldObject::OpposingTeam()
{
    return OpposingTeam(GetTeam());
}

int32_t CWorldObject::OpposingTeam(int32_t team)
{
    // Teams 0 and 1 oppose each other; any other value gives the neutral 2.
    return team == 0 ? 1 : team == 1 ? 0 : 2;
}

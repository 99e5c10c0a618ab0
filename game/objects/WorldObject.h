#pragma once

#include "engine/core/GameString.h"
#include "game/objects/VectorMath.h"

#include <cstdint>
#include <memory>
#include <vector>

class CGameFile;
class CPathPointList;
class IObjectLevel;
class ISmokeTrail;

// A rectangle in an object's own frame (u to the right, v forward), bounds inclusive.
struct CObjectRect
{
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

// Whether the offset (dx, dy) from a frame's origin lies in rect of that frame turned by
// the rotation whose sine and cosine are s and c; flipU and flipV mirror the frame.
bool PointInTurnedRect(const CObjectRect& rect, float dx, float dy, float s, float c, bool flipU, bool flipV);

// Every thing that lives in a level. The level owns its objects, drives them all
// through the virtual operations below and deletes them; an object knows its level
// once it is in one of the level's lists.
//
// Teams: 0 the player's side, 1 the enemies', 2 neutral. Health: -1 indestructible,
// 0 destroyed (the level then runs OnDestroyed and deletes the object), never below 0.
// Positions are level pixels (y downwards), angles radians facing (sin a, cos a), times
// milliseconds. Main thread only.
//
// Binding: an object whose action-target name is set finds that object in Init and
// joins its assigned objects; the binder triggers the target's DoAction, the target
// reaches all its binders with NotifyAssigned. Bindings are undone when either side is
// reset or deleted, so neither ever points at a deleted object.
class CWorldObject
{
public:
    CWorldObject();
    CWorldObject(const CWorldObject&) = delete;
    CWorldObject& operator=(const CWorldObject&) = delete;

    // What the object does when an object bound to it triggers it.
    virtual bool DoAction();
    virtual ~CWorldObject();
    // The route of path-following enemies; null for every other object.
    virtual CPathPointList* GetPath();
    // Takes amount hit points (nothing when indestructible or amount <= 0), starts the
    // hit flash, and below half health starts a smoke trail. point (the contact point,
    // may be null) and force (push strength) are for classes that react to them. True
    // when the damage was taken.
    virtual bool Damage(int32_t amount, Vec2* point, float force);
    // Run by the level when the object is destroyed, before it is deleted.
    virtual void OnDestroyed();
    virtual Vec2 GetPosition();
    // Binds the action target; runs when the level starts or right after a spawn. An
    // action-target name that names no object of the level is fatal.
    virtual void Init();
    // The class's type id; every class answers its own.
    virtual int32_t GetType() = 0;
    // The four below and GetScoreValue answer from the type table's row of GetType
    // (WorldObjectTypes.h); a class overrides one only where its answer is not the row's,
    // as the classes whose team their owner sets do (their row's team answers neutral).
    virtual int32_t GetList(); // 0, or 2 for effects
    virtual int32_t GetTeam();
    virtual int32_t GetMaxHealth();
    // The class's display name, or null.
    virtual const char* GetName();
    // Once per frame.
    virtual void Update() = 0;
    // Health -1, position and angle 0, no action target, no smoke trail. The name stays.
    virtual void Reset();
    // The type id, then the common record; false at the first field not written.
    virtual bool Save(CGameFile* file);
    // Reset, then the common record (the type id was read by the level); false at the
    // first field not read.
    virtual bool Load(CGameFile* file);
    virtual void Draw();
    // Circle test of a circle of radius r at (x, y) against this object; out (may be
    // null) gets this object's position; other is the probing object or null.
    virtual bool HitTest(float x, float y, int32_t r, Vec2* out, CWorldObject* other);
    // Points the level adds when the object is destroyed.
    virtual int32_t GetScoreValue();

    // DoAction of every assigned object, in the order they were bound.
    void NotifyAssigned();
    // Counts the hit flash down by the previous pass's frame time and moves and advances
    // the smoke trail; classes call it from Update.
    void UpdateHitFlash();
    void UpdateHitFlash(double frameTimeMs);
    // 0xFFFFFFFF without a hit flash, else a red tint fading to white over its 250 ms.
    uint32_t HitFlashColor() const;
    // Whether point (px, py) lies in rect, a rectangle of this object's frame turned by
    // the rotation whose sine and cosine are s and c; flipU and flipV mirror the frame.
    bool HitTestRotatedRect(const CObjectRect& rect, int32_t px, int32_t py, float s, float c, bool flipU,
                            bool flipV) const;
    // Whether the box (offsets from the position, borders included) holds (x, y) or, with
    // out given, the first of the points (x + r, y), (x - r, y), (x, y + r), (x, y - r),
    // each written to out before it is tried: the contact test of flat objects.
    bool HitTestBox(const CObjectRect& box, float x, float y, int32_t r, Vec2* out) const;
    int32_t OpposingTeam();
    // The team that shots of team hit: 0 for 1, 1 for 0, 2 for anything else.
    static int32_t OpposingTeam(int32_t team);

    CWorldObject* GetActionTarget() const { return m_pActionTarget; }
    const std::vector<CWorldObject*>& GetAssignedObjects() const { return m_assignedObjects; }
    ISmokeTrail* GetSmokeTrail() const { return m_pSmokeTrail.get(); }

    int32_t m_health = -1;
    CGameString m_name;
    float m_x = 0.0f;
    float m_y = 0.0f;
    float m_angle = 0.0f;
    int32_t m_radius = 0;
    int32_t m_droppedItemKind = -1; // item kind released on destruction; -1 none
    int32_t m_droppedItemAmount = 0;
    CGameString m_actionTargetName;
    CWorldObject* m_pNext = nullptr;  // the next object of the same level list
    IObjectLevel* m_pLevel = nullptr; // set by the level when the object joins a list
    int32_t m_radiusSquared = 0;
    float m_hitFlash = 0.0f; // ms left

    // Hands the smoke trail, if any, to the level's leftovers holder: it stops emitting
    // and fades out there.
    void HandSmokeTrailToLeftovers();

    // A token that expires when this object is deleted: what links to the object
    // (CObjectLink) watches it instead of the object itself.
    std::weak_ptr<const void> LifeToken();

protected:
    static constexpr float kHitFlashMs = 250.0f;

private:
    void Unbind();

    std::vector<CWorldObject*> m_assignedObjects; // not owned
    CWorldObject* m_pActionTarget = nullptr;      // not owned
    std::unique_ptr<ISmokeTrail> m_pSmokeTrail;
    std::shared_ptr<const void> m_lifeToken; // made by the first LifeToken
};

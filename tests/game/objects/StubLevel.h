#pragma once

#include "game/objects/LevelLeftovers.h"
#include "game/objects/ObjectLevel.h"
#include "game/objects/SmokeTrail.h"
#include "game/objects/WorldObject.h"

#include <cstdint>
#include <memory>

namespace objecttest
{
// A level that holds nothing and answers every question with nothing: no objects, no
// ship, no walls, no HUD, the camera at (0, 0). An object added to it only learns its level.
// Fakes derive from it and override what their tests watch.
class StubLevel : public IObjectLevel
{
public:
    CWorldObject* FindObjectByName(const char* /*text*/) override { return nullptr; }
    CWorldObject* CreateObject(int32_t /*type*/) override { return nullptr; }
    CWorldObject* SpawnObject(int32_t /*type*/, float /*x*/, float /*y*/) override { return nullptr; }
    void AddObject(CWorldObject* object, bool /*prepend*/) override { object->m_pLevel = this; }
    void RemoveObject(CWorldObject* /*object*/) override {}
    CLevelLeftovers& GetLeftovers() override { return m_leftovers; }
    std::unique_ptr<ISmokeTrail> NewSmokeTrail() override { return nullptr; }
    CWorldObject* GetListHead(int32_t /*list*/) const override { return nullptr; }
    void SpawnSmallExplosion(float /*x*/, float /*y*/, uint32_t /*tint*/) override {}
    CWorldObject* FindObjectAt(int32_t /*team*/, float /*x*/, float /*y*/,
                               CWorldObject* /*excluded*/) override
    {
        return nullptr;
    }
    CWorldObject* FindNearestTarget(int32_t /*team*/, const Vec2& /*from*/, float /*range*/,
                                    CWorldObject* /*excluded*/, float* /*distanceSquared*/,
                                    float /*minDistanceSquared*/, bool /*onScreenOnly*/) override
    {
        return nullptr;
    }
    CWorldObject* GetPlayerShip() override { return nullptr; }
    IPlayerShipLink* GetPlayerShipLink() override { return nullptr; }
    float DistanceSquaredToPlayer(const CWorldObject* /*object*/) const override { return 0.0f; }
    float DistanceToPlayer(const CWorldObject* /*object*/) const override { return 0.0f; }
    bool IsOnScreen(const CWorldObject* /*object*/) const override { return false; }
    CWorldObject* FindObjectNotOfTeam(int32_t /*team*/, float /*x*/, float /*y*/,
                                      CWorldObject* /*excluded*/) const override
    {
        return nullptr;
    }
    void PushApart(CWorldObject* /*object*/) override {}
    CWorldObject* GetHatch() const override { return nullptr; }
    CPlayerSettings* GetPlayerSettings() override { return nullptr; }
    int32_t GetCameraX() override { return 0; }
    int32_t GetCameraY() override { return 0; }
    bool IsWallAt(int32_t /*x*/, int32_t /*y*/) override { return false; }
    SBlockedGrid GetBlockedGrid() const override { return {}; }
    CSprite* GetShipGlow() override { return nullptr; }
    CSprite* GetShipFlame() override { return nullptr; }
    void SetRandomShake(float /*magnitude*/) override {}
    void SetShake(float /*x*/, float /*y*/) override {}
    CHUD* GetHud() override { return nullptr; }
    void SetPaused(bool /*paused*/, float /*shade*/) override {}
    void SwitchMusic(const char* /*name*/) override {}
    void SetCompleted() override {}

    CLevelLeftovers m_leftovers;
};
} // namespace objecttest

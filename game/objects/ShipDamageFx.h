#pragma once

#include "game/objects/ClassResources.h"
#include <cstdint>

class CMVNAudioSource;
class CWorldObject;
class IObjectLevel;

// The splinters and smoke clouds of a ship scraping a wall, embedded in the ship that
// calls Hit from its tile bounce. Fixed pools (20 splinters, 5 clouds): a full pool
// drops the new element silently. Each cloud plays its own "Tear.wav" source, deleted
// with the cloud. Unlike smoke trails it runs at every particle detail. Drawn through
// the class-wide "Splinter" and "Smoke" sprites, seen through the level's camera;
// without a level it draws nothing. Main thread only.
class CShipDamageFx : public CClassResourceLoaders<CShipDamageFx>
{
public:
    static constexpr int32_t kSplinterCount = 20;
    static constexpr int32_t kCloudCount = 5;
    static constexpr uint32_t kLifeMs = 2000; // of splinters and clouds

    struct SSplinter
    {
        float x = 0.0f;
        float y = 0.0f;
        float velocityX = 0.0f;
        float velocityY = 0.0f;
        uint32_t age = 0;
        uint8_t alive = 0;
    };
    struct SCloud
    {
        float x = 0.0f;
        float y = 0.0f;
        float rotation = 0.0f;
        uint32_t age = 0;
        uint8_t alive = 0;
        CMVNAudioSource* sound = nullptr; // owned while the cloud lives
    };

    CShipDamageFx() = default;
    ~CShipDamageFx();
    CShipDamageFx(const CShipDamageFx&) = delete;
    CShipDamageFx& operator=(const CShipDamageFx&) = delete;

    // Called by the owner's Init.
    void Bind(IObjectLevel* level, CWorldObject* owner);
    // Splinters start flying from (x, y), count of them (replacing any still to come),
    // and a smoke cloud with its sound starts there when one is free.
    void Hit(float x, float y, int32_t count);
    // By the application's frame time.
    void Update();
    void Update(double frameTimeMs);
    void Draw();

    // "Splinter", "Smoke" and "Tear.wav".
    static CClassResources& Resources();

    const SSplinter* GetSplinters() const { return m_splinters; }
    const SCloud* GetClouds() const { return m_clouds; }
    int32_t GetSplintersToEmit() const { return m_splintersToEmit; }
    CWorldObject* GetOwner() const { return m_pOwner; }

private:
    SSplinter m_splinters[kSplinterCount];
    SCloud m_clouds[kCloudCount];
    IObjectLevel* m_pLevel = nullptr;
    float m_splinterCountdown = 0.0f;
    float m_splinterInterval = 0.0f; // 0: one splinter a frame
    int32_t m_splintersToEmit = 0;
    CWorldObject* m_pOwner = nullptr;
    float m_emitX = 0.0f;
    float m_emitY = 0.0f;
};

#pragma once

// A real level with the Egyptian enemies' class-wide pictures loaded on the recording
// device, a player ship that keeps every blow it takes, and the record helpers.
#include "engine/app/ApplicationManager.h"
#include "engine/core/FrameClock.h"
#include "engine/core/GameFile.h"
#include "game/enemies/egyptian/EgFlamer.h"
#include "game/enemies/egyptian/EgFlyers.h"
#include "game/enemies/egyptian/EgJumper.h"
#include "game/enemies/egyptian/EgPhotonTurret.h"
#include "game/enemies/egyptian/EgRocketLauncher.h"
#include "game/player/PlayerShip.h"
#include "game/weapons/Weapon.h"
#include "tests/engine/graphics/GraphicsFixture.h"
#include "tests/game/weapons/WeaponTestSupport.h"
#include "tools/ArtPackWriter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace egypttest
{
// A gun that counts its fire requests and stays busy once fired until a test sets it
// ready again; its own Update does nothing. As if a shot were still in flight, it is
// never spent.
class HeldGun : public CWeapon
{
public:
    int32_t GetId() override { return 19; }
    bool Fire() override
    {
        ++m_requests;
        if (m_fireState != kReady)
            return false;
        m_fireState = kShooting;
        return true;
    }
    void Update() override {}
    void Draw() override {}
    bool IsSpent() override { return false; }

    int32_t m_requests = 0;
};

// The pictures the tests load: each frame i is (base + i) pixels wide, so that a drawn
// quad's width tells which frame it shows.
struct Picture
{
    const char* name;
    int frames;
    int base;
    int height;
    int framesPerSecond;
    bool loop;
};

inline constexpr Picture kPictures[] = {
    {"EG_PhotonC", 30, 20, 40, 30, false}, {"EG_RocketLauncher", 1, 40, 40, 10, true},
    {"EG_Flamer", 5, 40, 40, 10, false},   {"FlamerFire", 30, 32, 64, 16, false},
    {"EG_Scanner", 72, 20, 40, 10, true},  {"EG_Orbiter", 72, 20, 40, 10, true},
    {"Eg_Fighter", 72, 20, 40, 10, true},  {"Eg_Jumper", 30, 20, 40, 30, false},
    {"Glow", 1, 32, 32, 10, true},         {"smoke", 1, 16, 16, 10, true},
    {"ShipFlame", 1, 16, 24, 10, true},
};

inline std::string WritePack(const testsupport::TempDir& dir)
{
    tools::ArtPackWriter writer;
    for (const Picture& picture : kPictures)
    {
        tools::ArtSprite sprite;
        sprite.entryName = std::string("Art\\Enemies\\") + picture.name;
        sprite.spriteName = picture.name;
        sprite.framesPerSecond = static_cast<uint32_t>(picture.framesPerSecond);
        sprite.loop = picture.loop;
        for (int i = 0; i < picture.frames; ++i)
        {
            tools::ArtFrame frame;
            frame.texture.name = picture.name;
            frame.texture.width = picture.base + i;
            frame.texture.height = picture.height;
            frame.texture.argb.assign(static_cast<size_t>(frame.texture.width * picture.height), 0xFFFFFFFF);
            sprite.frames.push_back(frame);
        }
        EXPECT_TRUE(writer.Add(sprite)) << picture.name;
    }
    const std::string path = dir.File("egypt.mvt");
    EXPECT_TRUE(writer.Write(path));
    return path;
}

// A level of 40 x 40 open tiles, the frame clock at 10 ms a frame, the player's ship a
// target that records its hits and keeps its health.
class EgyptLevelTest : public GraphicsFixture
{
protected:
    static constexpr double kFrameMs = 10.0;

    void SetUp() override
    {
        GraphicsFixture::SetUp();
        MakeLayer();
        app = std::make_unique<CApplicationManager>(nullptr, true);
        ASSERT_TRUE(app->m_artPack.Open(WritePack(dir).c_str(), "rb"));
        for (CClassResources* resources : Classes())
            resources->LoadSprites();
        CPlayerShip::LoadFlameSprites();
        FrameClock().SetFrameTimeMs(kFrameMs);
    }
    void TearDown() override
    {
        level.Clear();
        for (CClassResources* resources : Classes())
            resources->UnloadResources();
        CPlayerShip::UnloadResources();
        app.reset();
        FrameClock().SetFrameTimeMs(0.0);
        GraphicsFixture::TearDown();
    }
    static std::vector<CClassResources*> Classes()
    {
        return {&CEgPhotonTurret::Resources(), &CEgRocketLauncher::Resources(), &CEgFlamer::Resources(),
                &CEgScanner::Resources(),      &CEgOrbiter::Resources(),        &CEgFighter::Resources(),
                &CEgJumper::Resources()};
    }

    // An object of type from the level's factory at (x, y) facing angle, added at the end
    // of list 0 and initialised, as the level starts it.
    template <class T> T& Place(int32_t type, float x, float y, float angle = 0.0f)
    {
        CWorldObject* object = level.CreateObject(type);
        EXPECT_NE(object, nullptr);
        object->m_x = x;
        object->m_y = y;
        object->m_angle = angle;
        level.AddObject(object, false);
        object->Init();
        return *dynamic_cast<T*>(object);
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            level.Update(kFrameMs);
    }

    // Writes object's record to a new file; its path.
    std::string Write(CWorldObject& object)
    {
        const std::string path = dir.File("record" + std::to_string(m_files++));
        CGameFile out;
        EXPECT_TRUE(out.Open(path.c_str(), "wb"));
        EXPECT_TRUE(object.Save(&out));
        return path;
    }
    // A new object of type reading the record at path after its type id; null when the
    // read fails.
    std::unique_ptr<CWorldObject> Read(int32_t type, const std::string& path)
    {
        CGameFile in;
        EXPECT_TRUE(in.Open(path.c_str(), "rb"));
        uint32_t id = 0;
        EXPECT_TRUE(in.ReadU32(id));
        EXPECT_EQ(id, static_cast<uint32_t>(type));
        std::unique_ptr<CWorldObject> object(level.CreateObject(type));
        if (!object->Load(&in))
            return nullptr;
        return object;
    }

    std::unique_ptr<CApplicationManager> app;
    weapontest::TargetLevel level;
    weapontest::Target& ship = level.Add(0, 100.0f, 100.0f, 25, kTypePlayerShip);
    int m_files = 0;
};
} // namespace egypttest

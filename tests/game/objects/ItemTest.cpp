// The pick-up items: what each kind does to the ship's loadout and the player's record
// (one table), the contact radius, the pull and the lifetime, the record with its
// hostile values, and the item a destroyed object leaves behind.
#include "game/objects/Item.h"

#include "engine/core/GameFile.h"
#include "game/hud/HUD.h"
#include "game/objects/ScoreEarnedObject.h"
#include "tests/game/objects/PickupTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

namespace
{
using pickuptest::PickupLevel;
using pickuptest::Ship;
using pickuptest::Weapon;
using WeaponList = IPlayerShipLink::WeaponList;

// Adds the placing of a pick-up to the shared level fixture. Kind and amount are set once the item
// is in the level, so placing itself sees the defaults. The reference belongs to an object of the
// level and must not be used after that object has left.
class ItemTest : public PickupLevel
{
protected:
    CItem& AddItem(uint32_t kind, int32_t amount, float x, float y)
    {
        CItem& item = Place<CItem>(kTypeItem, x, y);
        item.m_kind = kind;
        item.m_amount = amount;
        return item;
    }
};

// A loadout: the three lists and their current indices.
struct Loadout
{
    std::vector<Weapon> primaries;
    // -1 means that no weapon is current, as with an empty list.
    int32_t primary = -1;
    std::vector<Weapon> secondaries;
    int32_t secondary = -1;
    std::vector<Weapon> items;
    int32_t item = -1;
};

// Sets list and index together for all three groups, so a case starts from exactly what its row
// says and not from the ship's own defaults.
void Apply(Ship& ship, const Loadout& loadout)
{
    ship.Set(WeaponList::Primary, loadout.primaries, loadout.primary);
    ship.Set(WeaponList::Secondary, loadout.secondaries, loadout.secondary);
    ship.Set(WeaponList::Item, loadout.items, loadout.item);
}

// Checks all three groups after each pick-up, so one that also changes a list it has no business
// with is caught. The checks are not fatal, so one failing row still reports everything that
// differs.
void ExpectLoadout(Ship& ship, const Loadout& loadout, const std::string& what)
{
    EXPECT_EQ(ship.Of(WeaponList::Primary), loadout.primaries) << what;
    EXPECT_EQ(ship.GetCurrentWeapon(WeaponList::Primary), loadout.primary) << what;
    EXPECT_EQ(ship.Of(WeaponList::Secondary), loadout.secondaries) << what;
    EXPECT_EQ(ship.GetCurrentWeapon(WeaponList::Secondary), loadout.secondary) << what;
    EXPECT_EQ(ship.Of(WeaponList::Item), loadout.items) << what;
    EXPECT_EQ(ship.GetCurrentWeapon(WeaponList::Item), loadout.item) << what;
}

// A weapon is written as id, upgrade level and rounds, with -1 rounds for the primaries. A primary
// already owned gains a level, up to 4. A secondary gains rounds only if it is the current one,
// otherwise it is appended. An item weapon is looked for in the whole list.
TEST_F(ItemTest, EachWeaponKindInstallsUpgradesOrAddsRoundsAsTheTableSays)
{
    // The plain starting point: one level 0 gun, current, and nothing else.
    const Loadout basic{{{1, 0, -1}}, 0, {}, -1, {}, -1};
    struct Case
    {
        const char* what;
        uint32_t kind;
        // The limits apply to the sum: 10 missiles and 30 more stop at 25, and 6 nukes and 8 more
        // stop at 10. The message still names the amount offered, "x30" and "x8". For primaries
        // the amount changes nothing.
        int32_t amount;
        Loadout before;
        // The index matters as much as the list. In the Sonic Pulser row the weaker gun 1 is
        // current, and the upgrade of gun 5 moves the index from 1 to 0. A weaker new gun leaves
        // the index where it was.
        Loadout after;
        const char* message;
    } cases[] = {
        {"new stronger primary becomes current",
         CItem::kPlasmaCannon,
         10,
         basic,
         {{{1, 0, -1}, {2, 0, -1}}, 1, {}, -1, {}, -1},
         " Plasma Cannon installed. "},
        {"new weaker primary is only added",
         CItem::kBasicGun,
         10,
         {{{5, 0, -1}}, 0, {}, -1, {}, -1},
         {{{5, 0, -1}, {1, 0, -1}}, 0, {}, -1, {}, -1},
         " Basic Gun installed. "},
        {"rank is by strength, not by id: the proton cannon (4) beats the laser cannon (6)",
         CItem::kLaserCannon,
         10,
         {{{4, 0, -1}}, 0, {}, -1, {}, -1},
         {{{4, 0, -1}, {6, 0, -1}}, 0, {}, -1, {}, -1},
         " Laser Cannon installed. "},
        {"second pick-up upgrades and switches to the stronger one",
         CItem::kSonicPulser,
         10,
         {{{5, 1, -1}, {1, 0, -1}}, 1, {}, -1, {}, -1},
         {{{5, 2, -1}, {1, 0, -1}}, 0, {}, -1, {}, -1},
         " Sonic Pulser Upgraded. "},
        {"upgrades stop at level 4",
         CItem::kBasicGun,
         10,
         {{{1, 4, -1}}, 0, {}, -1, {}, -1},
         {{{1, 4, -1}}, 0, {}, -1, {}, -1},
         " Basic Gun Upgraded. "},
        {"missiles onto the current missiles, capped at 25",
         CItem::kMissiles,
         30,
         {{{1, 0, -1}}, 0, {{8, 0, 10}}, 0, {}, -1},
         {{{1, 0, -1}}, 0, {{8, 0, 25}}, 0, {}, -1},
         " Missiles x30 added. "},
        {"another secondary becomes current at the end even when one of its kind is further down",
         CItem::kMissiles,
         7,
         {{{1, 0, -1}}, 0, {{8, 0, 3}, {12, 0, 4}}, 1, {}, -1},
         {{{1, 0, -1}}, 0, {{8, 0, 3}, {12, 0, 4}, {8, 0, 7}}, 2, {}, -1},
         " Missiles installed! "},
        {"a new secondary gets at most 25",
         CItem::kHeatSeekingMissiles,
         40,
         basic,
         {{{1, 0, -1}}, 0, {{9, 0, 25}}, 0, {}, -1},
         " HeatSeeking Missiles installed! "},
        {"heat-seeking missiles added to the current stock",
         CItem::kHeatSeekingMissiles,
         5,
         {{{1, 0, -1}}, 0, {{9, 0, 5}}, 0, {}, -1},
         {{{1, 0, -1}}, 0, {{9, 0, 10}}, 0, {}, -1},
         " HeatSeeking Missiles x5 added. "},
        {"an item weapon anywhere in the list becomes current and takes rounds up to 10",
         CItem::kNukeBombs,
         8,
         {{{1, 0, -1}}, 0, {}, -1, {{16, 0, 6}, {17, 0, 1}}, 1},
         {{{1, 0, -1}}, 0, {}, -1, {{16, 0, 10}, {17, 0, 1}}, 0},
         " NukeBombs x8 added. "},
        {"a new item weapon is appended and becomes current",
         CItem::kMissilesPack,
         12,
         {{{1, 0, -1}}, 0, {}, -1, {{16, 0, 6}}, 0},
         {{{1, 0, -1}}, 0, {}, -1, {{16, 0, 6}, {14, 0, 10}}, 1},
         " Missiles Pack installed! "},
    };
    for (const Case& c : cases)
    {
        // Each row gets a new ship in an empty level, so no weapon or item carries over from the
        // row before.
        leveltest::RemoveAllObjects(m_level);
        Ship& ship = AddShip(500.0f, 500.0f);
        Apply(ship, c.before);
        CItem& item = AddItem(c.kind, c.amount, 800.0f, 800.0f);
        // Called directly, so the distance between item and ship plays no part here.
        item.ApplyPickup();
        ExpectLoadout(ship, c.after, c.what);
        // "Upgraded" and "added" are the texts for a weapon already owned, "installed" the one for
        // a new weapon. The flag is thus read from the expected text and needs no column of its
        // own.
        const bool again =
            std::strstr(c.message, "Upgraded") != nullptr || std::strstr(c.message, "added") != nullptr;
        EXPECT_EQ(CItem::PickupMessage(c.kind, again, c.amount), c.message) << c.what;
    }
}

// Health and shield both stop at 250: 240 + 50 gives 250, while 100 + 20 gives 120. An extra life
// adds one although its amount is 10. With INT_MAX the sum 100 + amount does not fit an int, so
// the amount has to be limited before it is added.
TEST_F(ItemTest, RepairShieldInvulnerabilityLifeAndScoreChangeTheShipAndTheRecord)
{
    struct Case
    {
        uint32_t kind;
        int32_t amount;
        int32_t health, shield;
        // A new ship has 3 lives and no score, so the rows about other kinds also prove that these
        // two stay as they were.
        int32_t healthAfter, shieldAfter, livesAfter, scoreAfter;
        float invulnerability;
    } cases[] = {
        {CItem::kRepair, 50, 240, 0, 250, 0, 3, 0, 0.0f},
        {CItem::kRepair, 20, 100, 0, 120, 0, 3, 0, 0.0f},
        {CItem::kRepair, INT_MAX, 100, 0, 250, 0, 3, 0, 0.0f}, // no overflow
        {CItem::kShield, 100, 250, 200, 250, 250, 3, 0, 0.0f},
        {CItem::kInvulnerability, 10, 250, 0, 250, 0, 3, 0, 20000.0f},
        {CItem::kExtraLife, 10, 250, 0, 250, 0, 4, 0, 0.0f},
        {CItem::kScore, 500, 250, 0, 250, 0, 3, 500, 0.0f},
    };
    for (const Case& c : cases)
    {
        leveltest::RemoveAllObjects(m_level);
        Ship& ship = AddShip(500.0f, 500.0f);
        ship.m_health = c.health;
        ship.m_shield = c.shield;
        CItem& item = AddItem(c.kind, c.amount, 800.0f, 800.0f);
        item.ApplyPickup();
        EXPECT_EQ(ship.m_health, c.healthAfter) << c.kind;
        EXPECT_EQ(ship.m_shield, c.shieldAfter) << c.kind;
        EXPECT_EQ(ship.m_lives, c.livesAfter) << c.kind;
        EXPECT_EQ(ship.m_totalScore, c.scoreAfter) << c.kind;
        EXPECT_FLOAT_EQ(ship.m_invulnerability, c.invulnerability) << c.kind;
    }
    // The score item's pop-up rises from the item with the amount.
    auto* popUp = dynamic_cast<CScoreEarnedObject*>(m_level.GetListHead(2));
    // The score row is the last of the table, so its pop-up is still in the level after the loop.
    // A row added behind it would clear the pop-up away.
    ASSERT_NE(popUp, nullptr);
    EXPECT_STREQ(popUp->GetText(), "500");
    EXPECT_FLOAT_EQ(popUp->m_x, 800.0f);
    EXPECT_EQ(CItem::PickupMessage(CItem::kRepair, false, 50), " Plane Repaired! ");
    EXPECT_EQ(CItem::PickupMessage(CItem::kInvulnerability, false, 0), " Undistructable Shield Activated! ");
}

// Half of the full 250 is 125. From 100, a repair of 30 reaches 130 and ends the smoke, while one
// of 20 reaches only 120 and leaves it.
TEST_F(ItemTest, ARepairAboveHalfHealthEndsTheShipsSmokeASmallerOneDoesNot)
{
    struct Case
    {
        int32_t health;
        int32_t amount;
        bool smokes;
    } cases[] = {{100, 30, false}, {100, 20, true}};
    for (const Case& c : cases)
    {
        leveltest::RemoveAllObjects(m_level);
        Ship& ship = AddShip(500.0f, 500.0f);
        ship.m_health = 250;
        // Health is lowered through Damage by 250 - 100 = 150, not by writing the field, so the
        // smoke trail really exists before the repair. The check below keeps a row from passing
        // only because there was no smoke to end.
        ASSERT_TRUE(ship.Damage(250 - c.health, nullptr, 0.0f)); // below half: it smokes
        ASSERT_NE(ship.GetSmokeTrail(), nullptr);
        AddItem(CItem::kRepair, c.amount, 800.0f, 800.0f).ApplyPickup();
        EXPECT_EQ(ship.GetSmokeTrail() != nullptr, c.smokes) << c.amount;
    }
}

// HitTest gives false even when the item is taken: the pick-up is a side effect, and the caller
// sees no hit to act on. The limit is strict, so 11 pixels collect and 12 do not. A ship with
// health -1 collects nothing even at 5.
TEST_F(ItemTest, TheLivingShipCollectsItWithinTwelvePixelsAndIsNeverHurt)
{
    struct Case
    {
        float dx;
        int32_t health;
        bool collected;
    } cases[] = {{11.0f, 250, true}, {12.0f, 250, false}, {5.0f, -1, false}};
    for (const Case& c : cases)
    {
        leveltest::RemoveAllObjects(m_level);
        Ship& ship = AddShip(500.0f + c.dx, 500.0f);
        ship.m_health = c.health;
        CItem& item = AddItem(CItem::kExtraLife, 10, 500.0f, 500.0f);
        Vec2 out{};
        EXPECT_FALSE(item.HitTest(ship.m_x, ship.m_y, ship.m_radius, &out, &ship)) << c.dx;
        EXPECT_EQ(item.m_collected != 0, c.collected) << c.dx;
        EXPECT_EQ(ship.m_lives, c.collected ? 4 : 3) << c.dx;
        // Only the ship collects; a second touch gives nothing more.
        EXPECT_FALSE(item.HitTest(ship.m_x, ship.m_y, ship.m_radius, &out, &ship));
        // The point is the item's own centre, so distance cannot be the reason for the refusal. A
        // caller that names no object gets nothing.
        EXPECT_FALSE(item.HitTest(500.0f, 500.0f, 25, &out, nullptr));
        EXPECT_EQ(ship.m_lives, c.collected ? 4 : 3) << c.dx;
    }
    // The level's contact step collects it and leaves the ship as it was.
    leveltest::RemoveAllObjects(m_level);
    Ship& ship = AddShip(500.0f, 500.0f);
    CItem& item = AddItem(CItem::kShield, 30, 505.0f, 500.0f);
    // Goes the way the game does, through the level's own contact step, where a hit would have
    // cost the ship health.
    m_level.CollidePlayer();
    EXPECT_TRUE(item.m_collected);
    EXPECT_EQ(ship.m_shield, 30);
    EXPECT_EQ(ship.m_health, 250);
}

// The pull in pixels per second is 150 minus the distance, so it grows as the ship comes near and
// is zero at 150. At 100 pixels it is 50, which over a frame of 20 ms moves the item from 500 to
// 501.
TEST_F(ItemTest, ALivingShipPullsItInADeadOneDoesNot)
{
    struct Case
    {
        float distance;
        int32_t health;
        float x; // after one frame of 20 ms
    } cases[] = {
        {100.0f, 250, 500.0f + (150.0f - 100.0f) * 20.0f * 0.001f},
        {150.0f, 250, 500.0f},
        {100.0f, -1, 500.0f},
    };
    for (const Case& c : cases)
    {
        leveltest::RemoveAllObjects(m_level);
        Ship& ship = AddShip(500.0f + c.distance, 500.0f);
        ship.m_health = c.health;
        CItem& item = AddItem(CItem::kRepair, 10, 500.0f, 500.0f);
        Frames(1);
        // The tolerance takes up the rounding of the float arithmetic.
        EXPECT_NEAR(item.m_x, c.x, 1e-3f) << c.distance << " " << c.health;
    }
}

TEST_F(ItemTest, ADroppedItemLeavesAfterSixteenSecondsAPermanentOneStays)
{
    // The ship stands more than 800 pixels from both items, too far to pull or collect them, so
    // only their age can make them leave.
    AddShip(100.0f, 100.0f);
    CItem& dropped = AddItem(CItem::kRepair, 10, 700.0f, 700.0f);
    CItem& permanent = AddItem(CItem::kShield, 10, 800.0f, 700.0f);
    permanent.m_permanent = 1;
    // 800 frames of 20 ms make exactly 16000 ms. The limit has to be passed, not just reached, so
    // the item is still there.
    Frames(800); // 16000 ms: not yet past it
    EXPECT_FALSE(dropped.m_collected);
    Frames(1);
    // Running out of time uses the same flag as being picked up. With the countdown already at 0
    // the item skips the shrinking and is gone one frame later. Its age is held at the limit
    // instead of reading 16020.
    EXPECT_TRUE(dropped.m_collected);
    EXPECT_EQ(dropped.m_vanishCountdown, 0);
    EXPECT_FLOAT_EQ(dropped.m_age, CItem::kLifeMs);
    Frames(1);
    EXPECT_EQ(Count(kTypeItem), 1);
    EXPECT_FALSE(permanent.m_collected);
    // A permanent item does not age at all, so its time could not run out later either.
    EXPECT_FLOAT_EQ(permanent.m_age, 0.0f);

    // A collected one shrinks for a second before it leaves.
    CItem& taken = AddItem(CItem::kRepair, 10, 900.0f, 700.0f);
    // Set by hand, so the shrinking is seen without a ship. 50 frames of 20 ms are the full
    // second, and the item leaves in the frame after that. The count of 2 includes the permanent
    // item from above.
    taken.m_collected = 1;
    Frames(50);
    EXPECT_EQ(Count(kTypeItem), 2);
    Frames(1);
    EXPECT_EQ(Count(kTypeItem), 1);
}

// Writes one good record, then changes one word of it for each row and loads the result. This way
// each refusal can be traced to a single value.
TEST_F(ItemTest, RecordRoundTripsAndHostileValuesFailTheRead)
{
    CItem& item = AddItem(CItem::kScore, 1234, 300.0f, 400.0f);
    item.m_age = 5000.0f;
    item.m_permanent = 1;
    const std::string path = m_dir.File("item.rec");
    {
        CGameFile file;
        ASSERT_TRUE(file.Open(path.c_str(), "wb"));
        ASSERT_TRUE(item.Save(&file));
    }
    std::string bytes;
    {
        CGameFile file;
        ASSERT_TRUE(file.Open(path.c_str(), "rb"));
        bytes.resize(static_cast<size_t>(file.GetSize()));
        ASSERT_TRUE(file.Read(bytes.data(), bytes.size()));
    }
    // The class's fields are the last 13 bytes: kind, amount, age, permanent.
    const size_t kind = bytes.size() - 13;
    // The 13 bytes are three words and one byte: kind at the start, amount 4 bytes on, then age
    // and the permanent flag.
    const size_t amount = kind + 4;
    // The common record ends with the kind and amount of the item an object carries, so that pair
    // lies in the 8 bytes just before this class's own fields.
    const size_t droppedKind = kind - 8;
    // The value as its four bytes in memory, ready to be laid over a word of the record.
    const auto word = [](int32_t value)
    {
        std::string w(4, '\0');
        std::memcpy(w.data(), &value, 4);
        return w;
    };
    struct Case
    {
        const char* what;
        // Where the value is laid over the record. The row that is cut short uses it as the new
        // length instead.
        size_t at;
        std::string value;
        // A kind of -1 read as unsigned is huge, so an upper limit alone refuses it. For the
        // carried item -1 is a valid kind that means nothing is carried, which is why its row uses
        // -2.
        bool loads;
    } cases[] = {
        {"as written", 0, "", true},
        {"kind 23", kind, word(23), false},
        {"kind far out", kind, word(-1), false},
        {"negative amount", amount, word(-5), false},
        {"dropped kind 23", droppedKind, word(23), false},
        {"dropped kind -2", droppedKind, word(-2), false},
        {"dropped amount negative", droppedKind + 4, word(-1), false},
        {"cut short", bytes.size() - 1, "", false},
    };
    for (const Case& c : cases)
    {
        std::string record = bytes;
        // One side has to be a std::string. Two plain character pointers would compare addresses,
        // not text.
        if (c.what == std::string("cut short"))
            record.resize(c.at);
        else if (!c.value.empty())
            record.replace(c.at, c.value.size(), c.value);
        testsupport::TempDir::WriteAll(m_dir.File("case.rec"), record);
        CGameFile file;
        ASSERT_TRUE(file.Open(m_dir.File("case.rec").c_str(), "rb"));
        uint32_t type = 0;
        // The type id comes before the part that Load reads.
        ASSERT_TRUE(file.ReadU32(type));
        EXPECT_EQ(type, static_cast<uint32_t>(kTypeItem));
        CItem loaded;
        EXPECT_EQ(loaded.Load(&file), c.loads) << c.what;
        // Holds after a refused record too: a kind out of range must not stay in the object, where
        // it could later be used to pick a sprite.
        EXPECT_LT(loaded.m_kind, static_cast<uint32_t>(CItem::kKindCount)) << c.what;
        if (c.loads)
        {
            EXPECT_EQ(loaded.m_kind, static_cast<uint32_t>(CItem::kScore));
            EXPECT_EQ(loaded.m_amount, 1234);
            EXPECT_FLOAT_EQ(loaded.m_age, 5000.0f);
            EXPECT_EQ(loaded.m_permanent, 1);
            EXPECT_FLOAT_EQ(loaded.m_y, 400.0f);
        }
    }
}

// A destroyed object worth nothing, to see what it leaves behind.
class Carrier : public CWorldObject
{
public:
    int32_t GetType() override { return kTypeEgScanner; }
    // Worth nothing, so no score pop-up mixes with the item being looked for.
    int32_t GetScoreValue() override { return 0; }
    // Does nothing, so the drop cannot come from here. It has to come from the way a destroyed
    // object is taken out of the level.
    void Update() override {}
};

TEST_F(ItemTest, ADestroyedObjectLeavesTheItemItCarriedAtTheEndOfListZero)
{
    // A carried kind of -1 means no item, whatever the amount says.
    struct Case
    {
        int32_t kind;
        int32_t amount;
        bool drops;
    } cases[] = {{CItem::kMissiles, 7, true}, {-1, 7, false}};
    for (const Case& c : cases)
    {
        leveltest::RemoveAllObjects(m_level);
        AddShip(100.0f, 100.0f);
        auto* carrier = new Carrier();
        carrier->m_x = 640.0f;
        carrier->m_y = 320.0f;
        // No health left, so the next frame treats the object as destroyed.
        carrier->m_health = 0;
        carrier->m_droppedItemKind = c.kind;
        carrier->m_droppedItemAmount = c.amount;
        // The level owns the object from here on and the test must not delete it. After the frame
        // below, carrier no longer points to anything usable.
        m_level.AddObject(carrier, false);
        Frames(1);
        EXPECT_EQ(Count(kTypeItem), c.drops ? 1 : 0) << c.kind;
        if (!c.drops)
            continue;
        // The drop is appended, so it is looked for at the back of the list.
        const std::vector<CWorldObject*> list = leveltest::ListObjects(m_level, 0);
        auto* item = dynamic_cast<CItem*>(list.back());
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->m_kind, static_cast<uint32_t>(c.kind));
        EXPECT_EQ(item->m_amount, c.amount);
        EXPECT_FLOAT_EQ(item->m_x, 640.0f);
        EXPECT_FALSE(item->m_permanent);
        // Still 0 after the frame of the drop, so the item's 16 seconds begin with the next one.
        // It is not permanent and will leave if nobody takes it.
        EXPECT_FLOAT_EQ(item->m_age, 0.0f);
        // Kind and sprite must agree. An item whose kind was set without its picture would pass
        // the checks above but look like another.
        EXPECT_EQ(item->m_animation.m_pSprite, &CItem::Resources().Sprite(CItem::kMissiles));
    }
}
} // namespace

TEST_F(ItemTest, ACollectedItemTellsWhatItGaveOnTheHudsInfoLine)
{
    CHUD hud;
    m_level.SetHud(&hud);
    AddShip(500.0f, 500.0f);
    AddItem(CItem::kShield, 30, 505.0f, 500.0f);
    m_level.CollidePlayer();
    const char* shown = hud.m_infoLineText.Get();
    // Must hold before the next line, as a std::string cannot be made from a null pointer.
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(std::string(shown), CItem::PickupMessage(CItem::kShield, false, 30));
    // The timer starts from 0 with the new text, so the line gets its full time on screen.
    EXPECT_FLOAT_EQ(hud.m_infoLineTimer, 0.0f);
    // hud is a local variable and ends before the level does, so the level has to let go of it
    // first.
    m_level.SetHud(nullptr);
}

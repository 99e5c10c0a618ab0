#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class CMVNAudioBuffer;
class CMVSprite;

// The class-wide sprites and sound effects of one class, shared by all its objects: one
// sprite per name of the class's sprite table and one sound per name of its sound table,
// reached by their index in the table. A class declares its two tables and one of these
// (its static Resources()), and the factory's row of the class loads and releases it with
// the level: loading runs while a level loads (on the loading thread), the release at its
// end. Each load skips what is already loaded, so asking twice loads once, and a released
// class loads again for the next level; a name missing from its pack is fatal.
class CClassResources
{
public:
    // The width and height the sprites are loaded at, -1 for the pictures' own size;
    // asked at every load, so it may follow a setting.
    using SpriteSize = int32_t (*)();

    // The frame sharing (g_spriteDetail) the sprites are read at, asked at every load;
    // the setting is put back afterwards.
    using SpriteDetail = int32_t (*)();

    // What a class makes of its sprites once they are read (frames added or moved): run by
    // the first load after the construction or a release, so once each time they are
    // loaded, however often the load is asked for.
    using SpritesLoaded = void (*)(CClassResources&);

    // The tables are the class's constant arrays and must outlive this object. uses: the
    // resources of another class that this class draws with too (may be null); they load
    // before this class's own and are released after them. spriteDetail: null reads the
    // sprites at the frame sharing as it is set. spritesLoaded may be null.
    explicit CClassResources(std::span<const char* const> spriteNames,
                             std::span<const char* const> soundNames = {}, SpriteSize spriteSize = nullptr,
                             CClassResources* uses = nullptr, SpriteDetail spriteDetail = nullptr,
                             SpritesLoaded spritesLoaded = nullptr);
    ~CClassResources();
    CClassResources(const CClassResources&) = delete;
    CClassResources& operator=(const CClassResources&) = delete;

    void LoadSprites();
    void LoadSounds();
    void UnloadResources();

    // The sprite or sound of the table entry index (below the table's size).
    CMVSprite& Sprite(size_t index) const;
    CMVNAudioBuffer& Sound(size_t index) const;

    std::span<const char* const> SpriteNames() const { return m_spriteNames; }
    std::span<const char* const> SoundNames() const { return m_soundNames; }
    CClassResources* Uses() const { return m_pUses; }

private:
    std::span<const char* const> m_spriteNames;
    std::span<const char* const> m_soundNames;
    SpriteSize m_spriteSize;
    SpriteDetail m_spriteDetail;
    SpritesLoaded m_spritesLoaded;
    bool m_spritesPrepared = false;
    CClassResources* m_pUses; // not owned
    std::unique_ptr<CMVSprite[]> m_sprites;
    std::unique_ptr<CMVNAudioBuffer[]> m_sounds;
};

// Appends the sprite (or sound) names resources loads, those of the class it uses first,
// to names, leaving out names already there (lookups ignore case; these compare exactly).
void CollectSpriteNames(const CClassResources& resources, std::vector<const char*>& names);
void CollectSoundNames(const CClassResources& resources, std::vector<const char*>& names);

// The class-wide loaders by the names the rest of the game calls them (the help pages load
// the items' pictures with CItem::LoadSprites, the game manager the HUD's with
// CHUD::LoadSprites): a class whose resources are named so derives from this with itself
// as T and gets them, all answered by its Resources(). The weapons' name for the release is
// ReleaseResources, the other classes' UnloadResources.
template <class T> class CClassResourceLoaders
{
public:
    static void LoadSprites() { T::Resources().LoadSprites(); }
    static void LoadSounds() { T::Resources().LoadSounds(); }
    static void UnloadResources() { T::Resources().UnloadResources(); }
    static void ReleaseResources() { T::Resources().UnloadResources(); }
};

/*
 * Owns the sprites and sounds of one class, matched by index to two lists of names, and loads them
 * on demand. A class may use another's resources: loading handles the used object first, unloading
 * handles it last, and both follow the chain to its end. Loading again skips what is already
 * there. Because unloading reaches the used object too, anyone else sharing it must load it again.
 */
#include "game/objects/ClassResources.h"

#include "engine/core/DetailSettings.h"
#include "engine/graphics/MVSprite.h"
#include "engine/sound/MVNAudioBuffer.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace
{
void AddOnce(std::span<const char* const> names, std::vector<const char*>& all)
{
    // Compares the text, not the pointers. Only pointers are stored, so the names must outlive the
    // list.
    for (const char* name : names)
        if (std::none_of(all.begin(), all.end(), [name](const char* n) { return std::strcmp(n, name) == 0; }))
            all.push_back(name);
}
} // namespace

// Loads nothing yet. The name arrays and the used object are referenced, not copied, and must
// outlive this object.
CClassResources::CClassResources(std::span<const char* const> spriteNames,
                                 std::span<const char* const> soundNames, SpriteSize spriteSize,
                                 CClassResources* uses, SpriteDetail spriteDetail,
                                 SpritesLoaded spritesLoaded)
    : m_spriteNames(spriteNames), m_soundNames(soundNames), m_spriteSize(spriteSize),
      m_spriteDetail(spriteDetail), m_spritesLoaded(spritesLoaded), m_pUses(uses),
      m_sprites(std::make_unique<CMVSprite[]>(spriteNames.size())),
      m_sounds(std::make_unique<CMVNAudioBuffer[]>(soundNames.size()))
{
}

CClassResources::~CClassResources() = default;

void CClassResources::LoadSprites()
{
    if (m_pUses != nullptr)
        m_pUses->LoadSprites();
    const int32_t size = m_spriteSize != nullptr ? m_spriteSize() : -1;
    // The detail setting is global, so it is saved here and put back after the loop. The used
    // object has already loaded by now and is not affected by this class's choice.
    const int32_t detail = g_spriteDetail;
    if (m_spriteDetail != nullptr)
        g_spriteDetail = m_spriteDetail();
    for (size_t i = 0; i < m_spriteNames.size(); ++i)
        if (m_sprites[i].m_pFirstFrame == nullptr)
            m_sprites[i].Load(m_spriteNames[i], size, size);
    g_spriteDetail = detail;
    // Runs once after a load, with the global detail restored, and again only after
    // UnloadResources has cleared the flag. Later calls may still load sprites that have no first
    // frame, but do not repeat this step.
    if (!m_spritesPrepared && m_spritesLoaded != nullptr)
        m_spritesLoaded(*this);
    m_spritesPrepared = true;
}

void CClassResources::LoadSounds()
{
    if (m_pUses != nullptr)
        m_pUses->LoadSounds();
    for (size_t i = 0; i < m_soundNames.size(); ++i)
        if (m_sounds[i].GetBuffer() == 0)
            m_sounds[i].Load(m_soundNames[i]);
}

void CClassResources::UnloadResources()
{
    m_spritesPrepared = false;
    for (size_t i = 0; i < m_spriteNames.size(); ++i)
        m_sprites[i].Release();
    for (size_t i = 0; i < m_soundNames.size(); ++i)
        m_sounds[i].Release();
    if (m_pUses != nullptr)
        m_pUses->UnloadResources();
}

CMVSprite& CClassResources::Sprite(size_t index) const
{
    // Checked only in builds with assertions enabled; elsewhere the caller must keep the index in
    // range.
    assert(index < m_spriteNames.size());
    return m_sprites[index];
}

CMVNAudioBuffer& CClassResources::Sound(size_t index) const
{
    assert(index < m_soundNames.size());
    return m_sounds[index];
}

void CollectSpriteNames(const CClassResources& resources, std::vector<const char*>& names)
{
    // The used object's names come first, as in loading. Names already in the list are kept, so
    // calls for several classes can build one list without duplicates.
    if (const CClassResources* used = resources.Uses())
        CollectSpriteNames(*used, names);
    AddOnce(resources.SpriteNames(), names);
}

void CollectSoundNames(const CClassResources& resources, std::vector<const char*>& names)
{
    // The same walk for sounds; it ends at an object that uses no other, so the chain must not
    // loop.
    if (const CClassResources* used = resources.Uses())
        CollectSoundNames(*used, names);
    AddOnce(resources.SoundNames(), names);
}

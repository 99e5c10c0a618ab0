/*
 * Keeps the user's settings, the recommended values and two score tables, and moves them to and
 * from a binary file of fixed field order. RecommendFor changes the recommended fields alone;
 * ApplyRecommended then copies them into the active ones. The detail, layer and gravity setters
 * update a field together with its process-wide counterpart. Read fills and checks the fields
 * directly and calls those setters at its end, so Write and Read must change together whenever the
 * file's layout does.
 */
#include "frontend/persist/GameSettings.h"

#include "engine/core/DetailSettings.h"
#include "engine/core/GameFile.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr int32_t kDefaultGamma = 128;
constexpr int32_t kDefaultMusicVolume = 81;
constexpr int32_t kDefaultEffectsVolume = 69;
// Left, right, up and down arrows, left Ctrl, Space, left Shift, Tab.
constexpr std::array<int32_t, kKeyBindingCount> kDefaultKeys = {203, 205, 200, 208, 29, 57, 42, 15};
constexpr int32_t kDefaultParticleDetail = 3;
constexpr int32_t kDefaultAnimationDetail = 2;
constexpr int32_t kDefaultGraphicsDetail = 2;
constexpr const char* kPlaceholderName = "...................";

// Key codes index the 256-entry key tables.
constexpr int32_t kKeyCodeCount = 256;
constexpr size_t kNameBytes = sizeof(CHighScoreEntry::name);
// An entry is 20 name bytes followed by a 4-byte score, so a table of 15 takes 360 bytes in the
// file.
constexpr size_t kEntryBytes = kNameBytes + 4;
constexpr size_t kTableBytes = kEntryBytes * kHighScoreCount;
constexpr size_t kKeyBytes = 4 * kKeyBindingCount;

// The recommended detail for a usable video memory above a threshold; the last
// threshold passed wins.
struct MemoryTier
{
    // Exclusive: memory exactly equal to the threshold does not reach the tier.
    uint32_t above;
    int32_t graphicsDetail;
    int32_t animationDetail;
    bool background;
    int32_t colourDepth;
};
// Must stay in ascending order, because RecommendFor lets each passed tier overwrite the one
// before it.
constexpr MemoryTier kMemoryTiers[] = {
    {12461060, 0, 0, false, 1}, {12592132, 0, 0, true, 1}, {14607364, 0, 1, true, 1},
    {18686980, 0, 2, true, 1},  {21107716, 1, 2, true, 1}, {26768388, 2, 2, true, 1},
    {51701764, 2, 2, true, 2},
};

// Both ends are allowed, and a value outside is replaced rather than clamped: a gamma of 300
// becomes the default 128, not 255.
int32_t InRangeOr(int32_t value, int32_t low, int32_t high, int32_t fallback)
{
    return value >= low && value <= high ? value : fallback;
}

// Low byte first on any host, which GetU32 reverses.
void PutU32(unsigned char* bytes, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<unsigned char>(value >> (8 * i));
}

uint32_t GetU32(const unsigned char* bytes)
{
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

void SetName(CHighScoreEntry& entry, const char* name)
{
    // Clears all 20 bytes, since WriteTable stores the whole array and the tail of a longer
    // earlier name would otherwise reach the file. It also supplies the terminator, and a null
    // name ends up empty.
    std::memset(entry.name, 0, kNameBytes);
    // Stops at the terminator, so a short name is never read past.
    for (size_t i = 0; name != nullptr && i < kNameBytes - 1 && name[i] != '\0'; ++i)
        entry.name[i] = name[i];
}

bool WriteBool(CGameFile& file, bool value)
{
    const unsigned char byte = value ? 1 : 0;
    return file.Write(&byte, 1);
}

// Any non-zero byte counts as true; value is left alone when the read fails.
bool ReadBool(CGameFile& file, bool& value)
{
    unsigned char byte = 0;
    if (!file.Read(&byte, 1))
        return false;
    value = byte != 0;
    return true;
}

bool WriteTable(CGameFile& file, const CHighScoreTable& table)
{
    // Packed by hand into a buffer, so the file does not depend on how the compiler lays out the
    // entry structure.
    unsigned char bytes[kTableBytes];
    for (size_t i = 0; i < table.size(); ++i)
    {
        std::memcpy(bytes + i * kEntryBytes, table[i].name, kNameBytes);
        PutU32(bytes + i * kEntryBytes + kNameBytes, table[i].score);
    }
    return file.Write(bytes, sizeof bytes);
}

// The whole table or nothing: a table cut short leaves table as it was.
bool ReadTable(CGameFile& file, CHighScoreTable& table)
{
    unsigned char bytes[kTableBytes];
    if (!file.Read(bytes, sizeof bytes))
        return false;
    for (size_t i = 0; i < table.size(); ++i)
    {
        std::memcpy(table[i].name, bytes + i * kEntryBytes, kNameBytes);
        // A name without its terminator ends at its last byte.
        table[i].name[kNameBytes - 1] = '\0';
        table[i].score = GetU32(bytes + i * kEntryBytes + kNameBytes);
    }
    return true;
}
} // namespace

CGameSettings::CGameSettings()
{
    // Goes through the setters, so constructing a record already changes the process-wide detail
    // and layer values. There is no graphics layer at this point, so no texture depth is sent.
    ApplyRecommended();
    SetDefaultKeys();
    FillPlaceholders(m_localScores);
    FillPlaceholders(m_onlineScores);
    SortScores();
}

void CGameSettings::FillPlaceholders(CHighScoreTable& table)
{
    for (size_t i = 0; i < table.size(); ++i)
    {
        SetName(table[i], kPlaceholderName);
        table[i].score = static_cast<uint32_t>(1000 * (kHighScoreCount - i));
    }
}

void CGameSettings::SetDefaultKeys()
{
    m_keys = kDefaultKeys;
}

void CGameSettings::ApplyRecommended()
{
    // The field only: the process-wide gravity stays as it is.
    m_gravity = false;
    m_spare = 0;
    m_vsync = m_recommendedVSync;
    m_fullScreen = m_recommendedFullScreen;
    m_gamma = kDefaultGamma;
    m_musicVolume = kDefaultMusicVolume;
    m_effectsVolume = kDefaultEffectsVolume;
    SetParticleDetail(m_recommendedParticleDetail);
    SetAnimationDetail(m_recommendedAnimationDetail);
    SetGraphicsDetail(m_recommendedGraphicsDetail);
    SetColourDepth(m_recommendedColourDepth);
    SetLayers(m_recommendedMiddleLayer, m_recommendedBackground);
}

void CGameSettings::DetectDefaults()
{
    uint32_t usable = 0;
    // A missing layer or a failed measurement returns before anything changes, so the current
    // choices survive.
    if (m_pGraphics == nullptr || !m_pGraphics->MeasureUsableVideoMemory(usable))
        return;
    RecommendFor(usable);
    ApplyRecommended();
}

// The active settings are untouched until ApplyRecommended runs. Particle detail, the middle
// layer, vertical sync and full screen get the same recommendation whatever the memory; the tiers
// decide the rest.
void CGameSettings::RecommendFor(uint32_t usableBytes)
{
    m_recommendedParticleDetail = kDefaultParticleDetail;
    m_recommendedAnimationDetail = kDefaultAnimationDetail;
    m_recommendedGraphicsDetail = kDefaultGraphicsDetail;
    m_recommendedColourDepth = 2;
    m_recommendedVSync = false;
    m_recommendedFullScreen = true;
    m_recommendedMiddleLayer = true;
    m_recommendedBackground = true;
    m_usableVideoMemory = usableBytes;
    // At or below the first threshold (and when nothing could be measured) the values
    // above stand.
    for (const MemoryTier& tier : kMemoryTiers)
    {
        // With 20000000 bytes the first four thresholds are passed, so the fourth tier stands:
        // graphics detail 0, animation detail 2, background on, colour depth 1.
        if (usableBytes <= tier.above)
            continue;
        m_recommendedGraphicsDetail = tier.graphicsDetail;
        m_recommendedAnimationDetail = tier.animationDetail;
        m_recommendedBackground = tier.background;
        m_recommendedColourDepth = tier.colourDepth;
    }
}

void CGameSettings::SetParticleDetail(int32_t detail)
{
    m_particleDetail = detail;
    g_particleDetail = detail;
}

void CGameSettings::SetAnimationDetail(int32_t detail)
{
    m_animationDetail = detail;
    g_spriteDetail = detail;
}

void CGameSettings::SetGraphicsDetail(int32_t detail)
{
    m_graphicsDetail = detail;
    // The field keeps the value as given, while the process-wide one is limited to 0, 1 or 2; both
    // -1 and 7 become 2 there.
    g_graphicsDetail = detail == 0 || detail == 1 ? detail : 2;
}

void CGameSettings::SetColourDepth(int32_t depth)
{
    m_colourDepth = depth;
    // Without a graphics layer only the field changes. SetGraphics merely stores its pointer, so a
    // layer attached later learns the depth at the next call of this method.
    if (m_pGraphics != nullptr)
        m_pGraphics->SetTextureColourDepth(depth == 1 ? 16 : 32);
}

void CGameSettings::SetLayers(bool middleLayer, bool background)
{
    m_middleLayer = middleLayer;
    m_background = background;
    g_drawMiddleLayer = middleLayer;
    g_drawBackground = background;
}

void CGameSettings::SetGravity(bool gravity)
{
    m_gravity = gravity;
    g_gravity = gravity;
}

bool CGameSettings::IsHighScore(uint32_t score) const
{
    // Relies on the table being sorted, with its lowest score last. A tie does not qualify:
    // against the placeholders 1000 fails and 1001 passes.
    return score > m_localScores[kHighScoreCount - 1].score;
}

int32_t CGameSettings::AddHighScore(const char* name, uint32_t score)
{
    if (!IsHighScore(score))
        return -1;
    // The lowest entry is overwritten in place and then sorted upwards, so the table keeps its
    // fixed size. Against the placeholders a score of 5500 replaces the 1000 and lands at index
    // 10, below 6000.
    CHighScoreEntry& last = m_localScores[kHighScoreCount - 1];
    SetName(last, name);
    last.score = score;
    SortScores();
    // The sort moves entries, so the new one is looked up again by score; if others share that
    // score, the first of them gives the index.
    for (size_t i = 0; i < m_localScores.size(); ++i)
        if (m_localScores[i].score == score)
            return static_cast<int32_t>(i);
    return -1;
}

int CGameSettings::CompareScores(const CHighScoreEntry& a, const CHighScoreEntry& b)
{
    if (a.score == b.score)
        return 0;
    // Compared rather than subtracted, because the difference of two unsigned scores would wrap.
    return a.score > b.score ? -1 : 1;
}

void CGameSettings::SortScores()
{
    const auto before = [](const CHighScoreEntry& a, const CHighScoreEntry& b)
    { return CompareScores(a, b) < 0; };
    // Names play no part in the comparison and std::sort is not stable, so the order among equal
    // scores is unspecified.
    std::sort(m_localScores.begin(), m_localScores.end(), before);
    std::sort(m_onlineScores.begin(), m_onlineScores.end(), before);
}

bool CGameSettings::Write(CGameFile& file) const
{
    unsigned char keys[kKeyBytes];
    for (size_t i = 0; i < m_keys.size(); ++i)
        PutU32(keys + 4 * i, static_cast<uint32_t>(m_keys[i]));

    // The chain stops at the first failure, and its order is the file format. The sizes add up to
    // kFileSize: 20 for five numbers, 2 flags, 32 for keys, 12 for details, 3 flags, 720 for
    // tables, 12 for depths and memory, 1 flag, 12 for recommended details, 3 flags and 4 for the
    // last depth make 821.
    return file.WriteI32(kFileVersion) && file.WriteI32(m_gamma) && file.WriteI32(m_musicVolume) &&
           file.WriteI32(m_effectsVolume) && file.WriteI32(m_spare) && WriteBool(file, m_vsync) &&
           WriteBool(file, m_gravity) && file.Write(keys, sizeof keys) && file.WriteI32(m_particleDetail) &&
           file.WriteI32(m_animationDetail) && file.WriteI32(m_graphicsDetail) &&
           WriteBool(file, m_middleLayer) && WriteBool(file, m_background) && WriteBool(file, m_fullScreen) &&
           WriteTable(file, m_localScores) && WriteTable(file, m_onlineScores) &&
           file.WriteI32(m_colourDepth) && file.WriteI32(m_recommendedColourDepth) &&
           file.WriteU32(m_usableVideoMemory) && WriteBool(file, m_recommendedVSync) &&
           file.WriteI32(m_recommendedParticleDetail) && file.WriteI32(m_recommendedAnimationDetail) &&
           file.WriteI32(m_recommendedGraphicsDetail) && WriteBool(file, m_recommendedMiddleLayer) &&
           WriteBool(file, m_recommendedBackground) && WriteBool(file, m_recommendedFullScreen) &&
           file.WriteI32(m_recommendedColourDepth);
}

bool CGameSettings::Read(CGameFile& file)
{
    // Cleared before the version is even read, so every early return below leaves no old scores
    // behind.
    m_localScores = CHighScoreTable{};
    m_onlineScores = CHighScoreTable{};

    int32_t version = 0;
    if (!file.ReadI32(version))
        return false;
    // None of the remaining bytes are interpreted for another version. The key bindings keep their
    // current values, and so do the other settings if DetectDefaults cannot measure.
    if (version != kFileVersion)
    {
        DetectDefaults();
        FillPlaceholders(m_localScores);
        FillPlaceholders(m_onlineScores);
        SortScores();
        return true;
    }

    // Each value is checked as it arrives, so that a file cut short leaves only values
    // in range behind. A detail level out of range takes the recommended one; that
    // comes later in the file and, once read, replaces the stand-in taken here.
    int32_t value = 0;
    if (!file.ReadI32(value))
        return false;
    m_gamma = InRangeOr(value, 0, 255, kDefaultGamma);
    if (!file.ReadI32(value))
        return false;
    m_musicVolume = InRangeOr(value, 0, 100, kDefaultMusicVolume);
    if (!file.ReadI32(value))
        return false;
    m_effectsVolume = InRangeOr(value, 0, 100, kDefaultEffectsVolume);
    if (!file.ReadI32(m_spare) || !ReadBool(file, m_vsync) || !ReadBool(file, m_gravity))
        return false;

    unsigned char keys[kKeyBytes];
    if (!file.Read(keys, sizeof keys))
        return false;
    // A stored code with its top bit set turns negative in the cast and so also falls back to that
    // binding's default.
    for (size_t i = 0; i < m_keys.size(); ++i)
        m_keys[i] =
            InRangeOr(static_cast<int32_t>(GetU32(keys + 4 * i)), 0, kKeyCodeCount - 1, kDefaultKeys[i]);

    bool badParticle = false;
    bool badAnimation = false;
    bool badGraphics = false;
    // Reads one level and reports through bad whether the fallback was used, so the caller can
    // replace it later. A failed read leaves both field and bad unchanged.
    const auto readDetail = [&](int32_t& field, int32_t highest, int32_t fallback, bool& bad)
    {
        if (!file.ReadI32(value))
            return false;
        bad = value < 0 || value > highest;
        field = bad ? fallback : value;
        return true;
    };
    // The fallbacks here are the recommendations held before this file's own have been read.
    if (!readDetail(m_particleDetail, 3, m_recommendedParticleDetail, badParticle) ||
        !readDetail(m_animationDetail, 2, m_recommendedAnimationDetail, badAnimation) ||
        !readDetail(m_graphicsDetail, 2, m_recommendedGraphicsDetail, badGraphics))
        return false;
    if (!ReadBool(file, m_middleLayer) || !ReadBool(file, m_background) || !ReadBool(file, m_fullScreen))
        return false;

    // Into a copy, so that a table cut short leaves both tables cleared.
    CHighScoreTable local{};
    CHighScoreTable online{};
    if (!ReadTable(file, local) || !ReadTable(file, online))
        return false;
    // Assigned only after both reads succeeded, so the two tables are replaced together or not at
    // all.
    m_localScores = local;
    m_onlineScores = online;

    bool ignored = false;
    // The recommended details fall back to fixed defaults, so their bad flag needs no follow-up.
    // The recommended colour depth is stored twice in the file; the copy at the very end is read
    // last and stands.
    if (!file.ReadI32(m_colourDepth) || !file.ReadI32(m_recommendedColourDepth) ||
        !file.ReadU32(m_usableVideoMemory) || !ReadBool(file, m_recommendedVSync) ||
        !readDetail(m_recommendedParticleDetail, 3, kDefaultParticleDetail, ignored) ||
        !readDetail(m_recommendedAnimationDetail, 2, kDefaultAnimationDetail, ignored) ||
        !readDetail(m_recommendedGraphicsDetail, 2, kDefaultGraphicsDetail, ignored))
        return false;
    // With a stored particle detail of 9 and a recommended one of 1 later in the file, the field
    // first takes the old recommendation and here becomes 1.
    if (badParticle)
        m_particleDetail = m_recommendedParticleDetail;
    if (badAnimation)
        m_animationDetail = m_recommendedAnimationDetail;
    if (badGraphics)
        m_graphicsDetail = m_recommendedGraphicsDetail;
    if (!ReadBool(file, m_recommendedMiddleLayer) || !ReadBool(file, m_recommendedBackground) ||
        !ReadBool(file, m_recommendedFullScreen) || !file.ReadI32(m_recommendedColourDepth))
        return false;

    // Reached only when every field was read, so a short file never alters the process-wide
    // values. Unlike ApplyRecommended, this also passes gravity on to its process-wide value.
    SetParticleDetail(m_particleDetail);
    SetAnimationDetail(m_animationDetail);
    SetGraphicsDetail(m_graphicsDetail);
    SetLayers(m_middleLayer, m_background);
    SetGravity(m_gravity);
    return true;
}

#pragma once

#include <array>
#include <cstdint>

class CGameFile;

// One entry of a score table: a name of at most 19 characters, always zero-terminated
// within its 20 bytes, and the score.
struct CHighScoreEntry
{
    char name[20] = {};
    uint32_t score = 0;
};

inline constexpr int kHighScoreCount = 15;
inline constexpr int kKeyBindingCount = 8;
using CHighScoreTable = std::array<CHighScoreEntry, kHighScoreCount>;

// What the settings record needs of the graphics layer. Both do nothing (and the
// measurement reports false) while no graphics layer exists. Main thread.
class ISettingsGraphics
{
public:
    virtual ~ISettingsGraphics() = default;
    // The usable video memory of the graphics layer's device in bytes, measured now.
    virtual bool MeasureUsableVideoMemory(uint32_t& bytes) = 0;
    // The colour depth, 16 or 32 bits a pixel, of the textures made from now on.
    virtual void SetTextureColourDepth(uint32_t bits) = 0;
};

// The one record of what the user chooses: gamma, volumes, key bindings, display and
// detail choices, the values recommended for the machine, and the local and online
// score tables. Read from and written to the settings file ("GameSettings.dat", 821
// bytes, format version 4). The detail, layer and gravity setters mirror their values
// into the process-wide values of engine/core/DetailSettings.h; gamma, volumes,
// vertical sync, full screen and key bindings are plain fields their users apply.
// Main thread; the score exchange hands its results to the main thread to apply.
class CGameSettings
{
public:
    static constexpr int32_t kFileVersion = 4;
    static constexpr int32_t kFileSize = 821;

    // The defaults: recommended values applied, default keys, both score tables holding
    // the placeholders.
    CGameSettings();

    // The graphics layer the record measures and sets the texture depth on; not owned,
    // null while there is none (then DetectDefaults does nothing).
    void SetGraphics(ISettingsGraphics* graphics) { m_pGraphics = graphics; }

    // The file, field by field in file order; false at the first field not written.
    bool Write(CGameFile& file) const;
    // Reads the file (the record's reader handles a bad file). Both score tables are
    // cleared first. Another format version: the recommended values and the default
    // tables, true. A short file: false, the fields read so far keep their new values,
    // the tables stay cleared and no setter runs. A value out of range (gamma, a volume,
    // a key code, a detail level) takes its default; names are cut at their 20th byte.
    bool Read(CGameFile& file);

    // Recommended values from the graphics layer's usable video memory, then
    // ApplyRecommended. Does nothing at all without a graphics layer.
    void DetectDefaults();
    // The recommended values for usableBytes of usable video memory (0: not measured);
    // usableBytes is stored. DetectDefaults without the measurement.
    void RecommendFor(uint32_t usableBytes);
    // Gravity (the field only), spare, vertical sync, full screen, gamma, volumes, the
    // details, colour depth and layers from the recommended values.
    void ApplyRecommended();
    void SetDefaultKeys();

    void SetParticleDetail(int32_t detail);
    void SetAnimationDetail(int32_t detail);
    void SetGraphicsDetail(int32_t detail);
    // 1 means 16 bits a pixel, anything else 32.
    void SetColourDepth(int32_t depth);
    void SetLayers(bool middleLayer, bool background);
    void SetGravity(bool gravity);

    // Whether score beats the lowest entry of the local table.
    bool IsHighScore(uint32_t score) const;
    // Puts name (cut to 19 characters) and score in place of the lowest local entry and
    // sorts both tables; the place of the first local entry with that score, or -1 when
    // the score is no high score.
    int32_t AddHighScore(const char* name, uint32_t score);
    // Both tables, local first, highest score first.
    void SortScores();
    // Negative when a goes before b (a has the higher score), 0 for equal scores.
    static int CompareScores(const CHighScoreEntry& a, const CHighScoreEntry& b);
    // 15 placeholders "..................." scoring 15000 down to 1000.
    static void FillPlaceholders(CHighScoreTable& table);

    int32_t m_gamma = 128;        // 0-255
    int32_t m_musicVolume = 81;   // per cent
    int32_t m_effectsVolume = 69; // per cent
    int32_t m_spare = 0;
    // DirectInput key codes, in order "Left", "Right", "Forward", "Backward", "Fire",
    // "Drop Item", "Drop Hatch", "Next Item".
    std::array<int32_t, kKeyBindingCount> m_keys{};
    bool m_vsync = false;
    bool m_middleLayer = true;
    bool m_background = true;
    bool m_fullScreen = true;
    bool m_gravity = false;
    bool m_recommendedFullScreen = true;
    bool m_recommendedVSync = false;
    bool m_recommendedMiddleLayer = true;
    bool m_recommendedBackground = true;
    uint32_t m_usableVideoMemory = 0; // bytes; 0 = not measured
    CHighScoreTable m_localScores{};
    CHighScoreTable m_onlineScores{};
    int32_t m_particleDetail = 3;  // 0 off - 3 high
    int32_t m_animationDetail = 2; // 0-2
    int32_t m_graphicsDetail = 2;  // 0-2
    int32_t m_colourDepth = 0;     // 1 = 16 bits, else 32
    int32_t m_recommendedParticleDetail = 3;
    int32_t m_recommendedAnimationDetail = 2;
    int32_t m_recommendedGraphicsDetail = 2;
    int32_t m_recommendedColourDepth = 0;

private:
    ISettingsGraphics* m_pGraphics = nullptr;
};

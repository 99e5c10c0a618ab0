#pragma once

#include <cfloat>
#include <cstdint>
#include <memory>

class CAudioLibrary;
struct SAudioRecord;
namespace platform::music
{
class AudioDevice;
}

// One slot of the sound layer's source pool: an OpenAL source name (0 = free) and
// whether a sound was started on it.
struct SSoundSourceSlot
{
    uint32_t m_source = 0;
    bool m_started = false;
};

// The program's sound output: the effects' OpenAL device and context with the
// listener, a pool of 32 sources shared by every sound effect and positional source,
// the music output, the two user volumes, the distances new positional sources take
// and one global fade factor that every gain is multiplied by. Exactly one exists
// (g_pSoundLayer). Without a sound device it is "not available" and every sound
// operation does nothing. Fatal errors go through GAME_FATAL; CheckError minimises
// the game window first through a hook that the game sets and the movie player does
// not. Main thread, except that sound effects load (and make OpenAL buffers) on the
// loading thread while the main thread plays nothing.
class CSoundLayer
{
public:
    static constexpr int kSourcePoolSize = 32;
    static constexpr float kFocusFadeMs = 1000.0f;

    using MinimizeWindowHook = void (*)();
    // The game's "minimise the game window"; none by default.
    static void SetMinimizeWindowHook(MinimizeWindowHook hook);

    CSoundLayer();
    ~CSoundLayer();
    CSoundLayer(const CSoundLayer&) = delete;
    CSoundLayer& operator=(const CSoundLayer&) = delete;

    // Fatal ("CMVNOggStream:: OpenAL error was raised.") when OpenAL reports an error.
    void CheckError();

    void SetListenerPosition(float x, float y, float z);
    void SetListenerVelocity(float x, float y, float z);
    void SetListenerOrientation(float atX, float atY, float atZ, float upX, float upY, float upZ);

    // 0.0-1.0; the effects' volume reaches every sound effect and positional source at
    // once, the music volume every playing stream.
    void SetSoundVolume(float volume);
    void SetMusicVolume(float volume);

    // A free pool slot with a new source, or null (no sound, pool full, OpenAL refused).
    // Its user gives it back by deleting the source and zeroing the name.
    SSoundSourceSlot* AllocSource();
    // Every sound effect and positional source gives back a source that has stopped.
    void ClearUnusedSources();

    // A fade in is ignored at factor 1.0, a fade out at 0.0; durations in milliseconds.
    void StartFade(bool fadeIn, float durationMs);
    // Factor 1.0 and every gain re-applied; the fading flag is left as it is.
    void ResetFade();

    // A new counted reference to the music output; empty when there is none.
    std::shared_ptr<platform::music::AudioDevice> GetAudioDevice() const;

    // Once per main-loop pass: gives back stopped sources and advances the fade by the
    // pass's frame time, in milliseconds.
    void Update(double frameTimeMs);

    bool IsAvailable() const { return m_soundAvailable; }
    float GetSoundVolume() const { return m_soundVolume; }
    float GetMusicVolume() const { return m_musicVolume; }
    float GetFadeFactor() const { return m_fadeFactor; }
    bool IsFading() const { return m_fading; }
    int CountSourcesInUse() const;

    // Fatal with the given text when OpenAL reports an error (the sound classes' checks).
    static void FatalOnError(const char* file, int line, const char* text);
    // Clears an error of a call that has no fatal check of its own, logging it, so that
    // it is never reported later by an unrelated check. True when there was none.
    static bool DiscardError(const char* what);

    // The slot's user gives it back when its source no longer plays: the source is
    // deleted, the slot freed and slot nulled. OpenAL failures are fatal with the
    // user's texts (file, line and text of the state query, then of the deletion).
    static void GiveBackIfStopped(SSoundSourceSlot*& slot, const char* file, int stateLine,
                                  const char* stateText, int deleteLine, const char* deleteText);
    // Stops the slot's source and gives the slot back whatever it plays, logging
    // OpenAL errors instead of raising them (destructors, shut-down).
    static void GiveBackQuietly(SSoundSourceSlot*& slot);

    // The record of the name in the layer's audio pack; when there is none, fatal with
    // prefix + "Unable to find audio file '<name>' in library!" + suffix.
    SAudioRecord* GetRecordOrFatal(const char* name, const char* file, int line, const char* prefix,
                                   const char* suffix) const;

    // New positional sources copy these; the game sets them from its settings.
    float m_referenceDistance = 100.0f;
    float m_maxDistance = FLT_MAX;
    // The audio pack sounds are found in (not owned); set by the program after opening it.
    CAudioLibrary* m_pAudioLibrary = nullptr;

private:
    void SetUpContext();
    void CloseDevice();
    void OpenMusicDevice();
    void ApplyAllGains();

    // The OpenAL device and context and the source pool, defined in the layer's source
    // file so that the layer's users never compile OpenAL's headers.
    struct SOutput;

    std::unique_ptr<SOutput> m_pOutput;
    std::shared_ptr<platform::music::AudioDevice> m_audioDevice;
    float m_soundVolume = 1.0f;
    float m_musicVolume = 1.0f;
    float m_fadeFactor = 1.0f;
    float m_fadeDuration = 0.0f;
    float m_fadeElapsed = 0.0f;
    bool m_fadeIn = false;
    bool m_fading = false;
    bool m_soundAvailable = true;
};

// The one sound layer, set by its constructor and cleared by its destructor.
extern CSoundLayer* g_pSoundLayer;

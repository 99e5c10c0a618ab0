#pragma once

#include <cstdint>
#include <vector>

namespace tools
{
// The kinds of sound the sample data synthesises.
enum class SoundLook
{
    Click,        // a short tick of a menu
    Blip,         // a soft beep (menu moves)
    Confirm,      // two rising beeps
    Shot,         // a gun: a falling square chirp with a burst of noise
    Laser,        // a falling, buzzing sweep
    Explosion,    // a noise burst darkening as it dies, with a rumble
    BigExplosion, // the same, longer and deeper
    Thrust,       // an engine roar that loops without a seam
    Pickup,       // a quick rising arpeggio
    PowerUp,      // a rising sweep with a tremolo
    Alarm,        // two alternating tones that loop
    Ricochet,     // a ping that whines away
    Impact,       // a dull thump
    Zap,          // an electric crackle
    Whoosh,       // air rushing past
    Clank,        // metal striking metal: a sharp hit ringing with a few inharmonic partials
    Creak,        // a hinge or chain under load: rasping stick-slip pulses bending up and back
    Music,        // a looping piece: drums, bass, pad and arpeggio
    Jingle,       // a short swelling chord with bells, for the studio logo
};

// One sound of an audio pack as the manifest lists it. The record type follows the
// name: ".wav" is a 16-bit PCM WAV file, ".ogg" an Ogg Vorbis file.
struct SoundEntry
{
    const char* name; // the name the code asks for
    SoundLook look;
    double seconds;
    int channels;       // 1 or 2; sounds played at a position in the world must be 1
    double pitch = 1.0; // frequency factor of the look
};

// Sample rates of the sample data.
inline constexpr int kEffectSampleRate = 22050;
inline constexpr int kMusicSampleRate = 44100;
int SampleRateOf(const SoundEntry& entry);

// The entry's samples, interleaved by channel, at SampleRateOf(entry). Peaks are kept
// a little below full scale. Looping looks (Thrust, Alarm, Music) end where they begin.
std::vector<int16_t> SynthesiseSound(const SoundEntry& entry);
} // namespace tools

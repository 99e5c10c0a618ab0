// The sound effects: each look is a short formula over time, rendered mono and
// spread to two channels when the entry asks for stereo.
#include "tools/sampledata/Dsp.h"
#include "tools/sampledata/MusicSynth.h"
#include "tools/sampledata/SoundLook.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace tools
{
namespace
{
using namespace dsp;

// The settings and noise source of one rendering. SynthesiseSound fills it by position, so the
// order of the fields matters. The noise generator moves on with each draw, which is why Effect
// takes the voice by reference.
struct Voice
{
    double rate;
    double pitch;
    double length; // seconds
    Noise noise;
};

// Calls sample once per frame in rising time order, t = i / rate, starting at 0. The callers'
// lambdas keep oscillator phases and filter memory between calls, so the frames can't be computed
// out of order or in parallel.
std::vector<double> Render(size_t frames, double rate, auto&& sample)
{
    std::vector<double> out(frames);
    for (size_t i = 0; i < frames; ++i)
        out[i] = sample(static_cast<double>(i) / rate);
    return out;
}

// Picks the formula for a look and renders it through Render. Times scale with v.length, the
// entry's nominal seconds, even when frames includes the extra tail of a loop. The two looks that
// get such a tail, Thrust and Alarm, don't use length, so t running past it does them no harm.
std::vector<double> Effect(SoundLook look, Voice& v, size_t frames)
{
    const double rate = v.rate;
    const double p = v.pitch;
    const double length = v.length;
    // Oscillator and filter state, fresh for each call. The lambdas capture it by reference, which
    // works because Render has finished with them before this function returns.
    Phase a;
    Phase b;
    LowPass lp;
    StateVariable svf;
    switch (look)
    {
    case SoundLook::Click:
        return Render(frames, rate,
                      [&](double t)
                      {
                          svf.Run(v.noise.Next(), 3500.0 * p, 2.0, rate);
                          // The decay is fixed at 8 ms and ignores length: after 40 ms the factor
                          // is exp(-5), under 1 percent, so a longer entry only adds near silence.
                          return (svf.band * 1.5 + 0.6 * Sine(a.Step(2200.0 * p, rate))) *
                                 std::exp(-t / 0.008);
                      });
    case SoundLook::Blip:
        return Render(frames, rate,
                      [&](double t)
                      {
                          const double tone =
                              Sine(a.Step(880.0 * p, rate)) + 0.2 * Square(b.Step(880.0 * p, rate));
                          return lp.Run(tone, 4000.0, rate) * Pluck(t, 0.004, length / 4.0);
                      });
    case SoundLook::Confirm:
        return Render(frames, rate,
                      [&](double t)
                      {
                          const bool second = t > length * 0.4;
                          const double f = (second ? 990.0 : 660.0) * p;
                          // Time restarts at the second note so that Pluck shapes it afresh. With
                          // a length of 0.5 the change comes at 0.2 s, and t = 0.3 gives local =
                          // 0.1 at 990 Hz for pitch 1.
                          const double local = second ? t - length * 0.4 : t;
                          const double tone = Sine(a.Step(f, rate)) + 0.25 * Triangle(b.Step(f * 2.0, rate));
                          return tone * Pluck(local, 0.004, length / 5.0);
                      });
    case SoundLook::Shot:
        return Render(frames, rate,
                      [&](double t)
                      {
                          const double f = Glide(900.0 * p, 180.0 * p, t / length);
                          const double tone = Square(a.Step(f, rate), 0.35);
                          // The noise dies with a 20 ms time constant whatever the length, so it
                          // marks the onset while the square tone carries the rest.
                          const double burst = v.noise.Next() * std::exp(-t / 0.02);
                          return lp.Run(tone * 0.7 + burst, 5000.0 * p, rate) * Pluck(t, 0.002, length / 3.5);
                      });
    case SoundLook::Laser:
        return Render(frames, rate,
                      [&](double t)
                      {
                          const double wobble = 1.0 + 0.04 * Sine(b.Step(38.0, rate));
                          const double f = Glide(1800.0 * p, 260.0 * p, t / length) * wobble;
                          // The filter follows the sweep at three times the current frequency,
                          // keeping the tone colour steady as the pitch falls. Run has to come
                          // before the reads of low and band below.
                          svf.Run(Saw(a.Step(f, rate)), f * 3.0, 3.0, rate);
                          return (svf.low + 0.5 * svf.band) * Pluck(t, 0.003, length / 2.5);
                      });
    case SoundLook::Explosion:
    case SoundLook::BigExplosion:
    {
        const bool big = look == SoundLook::BigExplosion;
        LowPass rumble;
        return Render(
            frames, rate,
            [&](double t)
            {
                const double position = t / length;
                const double cutoff = Glide((big ? 2200.0 : 3200.0) * p, (big ? 90.0 : 160.0) * p, position);
                const double noise = lp.Run(v.noise.Next(), cutoff, rate);
                const double boom =
                    Sine(a.Step(Glide(big ? 55.0 : 80.0, big ? 28.0 : 40.0, position) * p, rate));
                // The first draw decides whether this sample crackles, and a second is taken for
                // its strength only if it does. The number of draws per sample therefore varies,
                // and an added or removed draw shifts all the noise after it.
                const double crackle = v.noise.Next() > 0.985 ? v.noise.Next() * std::exp(-t / 0.3) : 0.0;
                const double body = noise * 2.5 + boom * 0.8 * std::exp(-t / (length * 0.35)) + crackle * 0.5;
                return rumble.Run(body, 6000.0, rate) * Pluck(t, 0.004, length / (big ? 3.0 : 3.5));
            });
    }
    case SoundLook::Thrust:
    {
        LowPass slow;
        return Render(frames, rate,
                      [&](double t)
                      {
                          const double swell = 0.8 + 0.2 * Sine(b.Step(0.7, rate));
                          // The swell moves the cutoff between 300 and 500 Hz at pitch 1, and
                          // heavily smoothed noise adds a slow, irregular drift on top. This draw
                          // is separate from the one that feeds svf, so the drift doesn't follow
                          // the roar itself.
                          const double cutoff =
                              500.0 * p * swell + 150.0 * slow.Run(v.noise.Next(), 3.0, rate);
                          svf.Run(v.noise.Next(), cutoff, 1.4, rate);
                          const double hum = 0.25 * Saw(a.Step(55.0 * p, rate));
                          (void)t;
                          return svf.low * 2.0 + svf.band * 0.6 + lp.Run(hum, 300.0, rate);
                      });
    }
    case SoundLook::Pickup:
        return Render(frames, rate,
                      [&](double t)
                      {
                          const double notes[] = {1.0, 1.26, 1.5, 2.0};
                          // Four equal steps climb a major chord to the octave. With a length of
                          // 0.4, t = 0.25 gives step 2, local 0.05 and 990 Hz at pitch 1. The min
                          // keeps the index inside notes should rounding at the very end give 4.
                          const int step = std::min(3, static_cast<int>(t / (length / 4.0)));
                          const double local = t - step * (length / 4.0);
                          const double f = 660.0 * p * notes[step];
                          const double tone =
                              Sine(a.Step(f, rate)) * 0.8 + Square(b.Step(f, rate), 0.25) * 0.2;
                          return tone * Pluck(local, 0.003, length / 6.0) * (1.0 - 0.3 * t / length);
                      });
    case SoundLook::PowerUp:
        return Render(frames, rate,
                      [&](double t)
                      {
                          const double position = t / length;
                          const double f = Glide(220.0 * p, 1320.0 * p, position);
                          const double tremolo = 0.6 + 0.4 * Sine(b.Step(14.0, rate));
                          // The square reads the triangle's phase instead of stepping it again; a
                          // second Step per sample would double the speed of the sweep.
                          const double tone = Triangle(a.Step(f, rate)) + 0.3 * Square(a.value, 0.5);
                          return lp.Run(tone, 5000.0, rate) * tremolo * Pluck(t, 0.02, length) *
                                 (1.0 - position * 0.5);
                      });
    case SoundLook::Alarm:
        return Render(frames, rate,
                      [&](double t)
                      {
                          // Two tones per second, whole cycles, so the loop closes on itself.
                          const bool high = std::fmod(t * 2.0, 1.0) < 0.5;
                          // A high and a low tone together take half a second: t = 0.1 gives 0.2
                          // and the high one, t = 0.3 gives 0.6 and the low one. At pitch 1 each
                          // quarter second holds 220 or 165 full cycles.
                          const double tone = Square(a.Step((high ? 880.0 : 660.0) * p, rate), 0.5);
                          return lp.Run(tone, 2500.0, rate) * 0.7;
                      });
    case SoundLook::Ricochet:
        return Render(frames, rate,
                      [&](double t)
                      {
                          const double f = Glide(2600.0 * p, 1100.0 * p, t / length);
                          const double ping = Sine(a.Step(f, rate)) * Pluck(t, 0.002, length / 3.0);
                          const double hit = v.noise.Next() * std::exp(-t / 0.006);
                          return ping + hit * 0.8;
                      });
    case SoundLook::Impact:
        return Render(frames, rate,
                      [&](double t)
                      {
                          const double thump = Sine(a.Step(Glide(140.0 * p, 45.0 * p, t / length), rate));
                          const double dirt = lp.Run(v.noise.Next(), 1200.0 * p, rate);
                          return (thump + dirt * 1.5) * Pluck(t, 0.002, length / 4.0);
                      });
    case SoundLook::Zap:
        return Render(frames, rate,
                      [&](double t)
                      {
                          // A new noise draw shifts the frequency by up to about 30 percent at
                          // each sample, which roughens the buzz. The next statement draws again
                          // for the level, so pitch and loudness jitter independently.
                          const double buzz =
                              Square(a.Step(95.0 * p * (1.0 + 0.3 * v.noise.Next()), rate), 0.3);
                          svf.Run(buzz * (0.6 + 0.4 * v.noise.Next()), 2500.0 * p, 4.0, rate);
                          return (svf.band * 1.5 + svf.high * 0.3) * Pluck(t, 0.005, length / 2.0);
                      });
    case SoundLook::Whoosh:
        return Render(frames, rate,
                      [&](double t)
                      {
                          const double position = t / length;
                          // The same half sine drives cutoff and loudness. At pitch 1 the cutoff
                          // goes from 300 Hz up to 2700 Hz halfway and back, and since the level
                          // starts and ends at zero no Pluck is needed.
                          const double cutoff = 300.0 + 2400.0 * p * std::sin(std::numbers::pi * position);
                          svf.Run(v.noise.Next(), cutoff, 2.0, rate);
                          return svf.band * std::sin(std::numbers::pi * position);
                      });
    case SoundLook::Clank:
        return Render(
            frames, rate,
            [&](double t)
            {
                // A plate's modes are not harmonic; the high ones die first.
                const double modes[][3] = {{420.0, 1.0, 0.9}, {1130.0, 0.6, 0.45}, {2290.0, 0.4, 0.2}};
                // Each row of modes holds frequency, level and decay factor. With a length of 0.5
                // the decay constants are 0.225, 0.1125 and 0.05 s. The frequencies are fixed, so
                // the phase is simply frequency times t; a gliding tone has to accumulate it.
                double ring = 0.0;
                for (const auto& mode : modes)
                    ring += Sine(mode[0] * p * t) * mode[1] * std::exp(-t / (length * mode[2] * 0.5));
                const double strike = lp.Run(v.noise.Next(), 5000.0 * p, rate) * std::exp(-t / 0.012);
                return (ring * 0.6 + strike * 1.2) * Pluck(t, 0.001, length);
            });
    case SoundLook::Creak:
        return Render(frames, rate,
                      [&](double t)
                      {
                          // Each slip is a short rasp; their rate rises and falls once.
                          const double position = t / length;
                          const double bend = std::sin(std::numbers::pi * position);
                          // The phase serves here as the time since the current slip began, and
                          // the exponential below turns it into a fading pulse. At pitch 1 the
                          // slips come at 45 per second, rise to 100 halfway and return.
                          const double slip = a.Step((45.0 + 55.0 * bend) * p, rate);
                          svf.Run(v.noise.Next(), (900.0 + 700.0 * bend) * p, 6.0, rate);
                          const double rasp = Saw(b.Step((180.0 + 120.0 * bend) * p, rate)) * 0.5 + svf.band;
                          return rasp * std::exp(-slip * 6.0) * bend;
                      });
    // SynthesiseSound hands these two to their own synthesisers before it would call Effect. Here
    // they would just give silence.
    case SoundLook::Music:
    case SoundLook::Jingle:
        break;
    }
    return std::vector<double>(frames, 0.0);
}

// Tells which effects need a crossfaded tail. Music loops too but isn't listed, because
// SynthesiseSound returns its samples before asking.
bool Loops(SoundLook look)
{
    return look == SoundLook::Thrust || look == SoundLook::Alarm;
}
} // namespace

// SynthesiseSound renders at this rate, so whatever plays or stores the samples must use the same
// one, or pitch and duration change.
int SampleRateOf(const SoundEntry& entry)
{
    return entry.look == SoundLook::Music || entry.look == SoundLook::Jingle ? kMusicSampleRate
                                                                             : kEffectSampleRate;
}

// Music and jingles go to their own synthesisers with the channel count. The other looks are
// rendered mono, closed into a loop if needed, then spread to stereo and converted to 16 bits.
std::vector<int16_t> SynthesiseSound(const SoundEntry& entry)
{
    const int channels = std::clamp(entry.channels, 1, 2);
    const double rate = SampleRateOf(entry);
    if (entry.look == SoundLook::Music)
        return dsp::ToPcm16(SynthesiseMusic(entry, rate, channels), 0.8);
    if (entry.look == SoundLook::Jingle)
        return dsp::ToPcm16(SynthesiseJingle(entry, rate, channels), 0.8);

    // At least one frame is made even for zero or negative seconds. A two-second loop has 44100
    // frames and a fade of 5512, so Effect renders 49612.
    const auto frames = static_cast<size_t>(std::max(1.0, entry.seconds * rate));
    // A looping sound is made a little longer and its tail laid over its start.
    const size_t fade = Loops(entry.look) ? frames / 8 : 0;
    // The noise seed comes from the name, so an entry keeps its noise from run to run, while
    // renaming it can change the sound.
    Voice voice{rate, entry.pitch, entry.seconds, Noise(HashName(entry.name))};
    std::vector<double> mono = Effect(entry.look, voice, frames + fade);
    // The loop is closed while still mono, because the stereo step below reads across the seam.
    if (fade > 0)
        mono = LoopSeamless(mono, frames, fade, 1);
    if (channels == 1)
        return ToPcm16(mono, 0.85);
    // Stereo: the right channel a few milliseconds late, for width.
    const size_t delay = static_cast<size_t>(rate * 0.004);
    std::vector<double> stereo(frames * 2);
    for (size_t i = 0; i < frames; ++i)
    {
        stereo[2 * i] = mono[i];
        // At 22050 Hz the delay is 88 frames. A one-shot sound starts the right channel with that
        // much silence and drops the last 88 frames from it. A loop takes them from its end
        // instead, frame 0 reading mono[frames - 88], so the right channel has no gap at each
        // repeat.
        stereo[2 * i + 1] = i >= delay ? mono[i - delay] : (fade > 0 ? mono[frames + i - delay] : 0.0);
    }
    return ToPcm16(stereo, 0.85);
}
} // namespace tools

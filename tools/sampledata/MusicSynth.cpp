/*
 * Builds music and jingles by adding many short synthesised notes into a stereo ring buffer. Each
 * note is a small function object that carries its own oscillator phases and filters, and the
 * buffer calls it once per sample in time order. For a looping piece the bars are written one
 * after another into two buffers, so that the arpeggio can be echoed alone before it joins the
 * rest. A jingle uses the same buffer with spare room at the end and is then cut and faded. The
 * choices for a piece are seeded from the entry's name.
 */
#include "tools/sampledata/MusicSynth.h"

#include "tools/sampledata/Dsp.h"

#include <algorithm>
#include <cmath>

namespace tools
{
namespace
{
using namespace dsp;

// Twelve semitones double the frequency: 0 gives 440 Hz, -12 gives 220 Hz and -24 gives 110 Hz.
double NoteFrequency(double semitonesFromA4)
{
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

// A stereo buffer of a whole loop; notes that run past its end continue at its start.
class LoopBuffer
{
public:
    // Both sides start silent. The frame count must not be zero, because note and echo positions
    // are taken modulo it.
    LoopBuffer(size_t frames, double rate) : m_frames(frames), m_rate(rate), m_left(frames), m_right(frames)
    {
    }

    // Adds a note that starts at time start (s) and lasts length (s); voice(t) gives the
    // sample at t seconds into the note; pan -1 left .. 1 right.
    template <typename F> void Add(double start, double length, double pan, double gain, F&& voice)
    {
        // The start must not be negative, since it becomes an unsigned index. It is rounded to the
        // nearest frame, while the length is cut down to whole frames.
        const auto first = static_cast<size_t>(std::llround(start * m_rate));
        const auto count = static_cast<size_t>(length * m_rate);
        // Equal-power panning: the squares of the two gains add up to gain squared, so a note
        // keeps its loudness wherever it sits. At pan 0 each side gets about 0.707 of the gain.
        const double left = gain * std::cos((pan + 1.0) * std::numbers::pi / 4.0);
        const double right = gain * std::sin((pan + 1.0) * std::numbers::pi / 4.0);
        for (size_t k = 0; k < count; ++k)
        {
            // Voices advance their phases and filters on every call, so each sample needs exactly
            // one call, in order; calling once per side would double the pitch.
            const double v = voice(static_cast<double>(k) / m_rate);
            // In a buffer of 1000 frames, sample 15 of a note that starts at 990 lands on frame 5.
            // Samples are added, so overlapping notes mix.
            const size_t at = (first + k) % m_frames;
            m_left[at] += v * left;
            m_right[at] += v * right;
        }
    }

    // A feedback echo that also wraps round the loop.
    void Echo(double delaySeconds, double feedback)
    {
        // A delay of nothing or of exactly whole loops comes out as 0 and leaves the buffer as it
        // was.
        const auto delay = static_cast<size_t>(delaySeconds * m_rate) % m_frames;
        if (delay == 0)
            return;
        // The loop below overwrites the sides in place and visits every frame twice. Starting from
        // these dry copies each time keeps the notes from being added twice.
        std::vector<double> dryLeft = m_left;
        std::vector<double> dryRight = m_right;
        // Two rounds: the second hears the tail of the first.
        for (size_t i = 0; i < 2 * m_frames; ++i)
        {
            const size_t at = i % m_frames;
            // Adding m_frames first keeps the unsigned subtraction from dropping below zero: with
            // 1000 frames and a delay of 300, frame 100 reads frame 800.
            const size_t from = (at + m_frames - delay) % m_frames;
            m_left[at] = dryLeft[at] + feedback * m_right[from]; // ping-pong between the sides
            m_right[at] = dryRight[at] + feedback * m_left[from];
        }
    }

    // The other buffer must hold at least as many frames as this one; its own content is kept and
    // added to.
    void MixInto(LoopBuffer& other) const
    {
        for (size_t i = 0; i < m_frames; ++i)
        {
            other.m_left[i] += m_left[i];
            other.m_right[i] += m_right[i];
        }
    }

    // Expects 1 or 2 channels. One channel gets the average of both sides, otherwise the sides
    // alternate, left first.
    std::vector<double> Interleaved(int channels) const
    {
        std::vector<double> out(m_frames * static_cast<size_t>(channels));
        for (size_t i = 0; i < m_frames; ++i)
        {
            if (channels == 1)
                out[i] = (m_left[i] + m_right[i]) * 0.5;
            else
            {
                out[2 * i] = m_left[i];
                out[2 * i + 1] = m_right[i];
            }
        }
        return out;
    }

private:
    // The length of both sides in frames, and the point where positions wrap.
    size_t m_frames;
    double m_rate;
    std::vector<double> m_left;
    std::vector<double> m_right;
};

struct Chord
{
    // The chord's own root, so {8, false} is a major chord eight semitones above the key.
    int root; // semitones above the key's root
    bool minor;
};
} // namespace

std::vector<double> SynthesiseMusic(const SoundEntry& entry, double rate, int channels)
{
    // Tempo, key and chords are drawn from this one generator in that order, so an extra draw in
    // between would change the pieces that existing names produce.
    Random random = Random::ForName(entry.name, 1);
    const double bpm = 100.0 + 6.0 * random.Below(5);
    const double beat = 60.0 / bpm;
    const double bar = 4.0 * beat;
    // Rounded to a multiple of four bars, so the four-chord progression always finishes before the
    // loop restarts. At 100 beats a minute a bar lasts 2.4 s, so 60 s becomes 24 bars, or 57.6 s.
    const int bars = std::max(4, static_cast<int>(std::lround(entry.seconds / bar / 4.0)) * 4);
    const double length = bars * bar;
    const auto frames = static_cast<size_t>(std::llround(length * rate));
    // Key root: A2 up to E3, scaled by the entry's pitch.
    const double keyShift = static_cast<double>(random.Below(8)) + 12.0 * std::log2(entry.pitch);
    // A pitch of 2 raises the key by an octave. The pitch must be above zero for the logarithm.
    const double keyRoot = -24.0 + keyShift; // relative to A4

    static const Chord progressions[][4] = {
        {{0, true}, {8, false}, {3, false}, {10, false}},
        {{0, true}, {5, true}, {8, false}, {7, false}},
        {{0, true}, {10, false}, {8, false}, {7, false}},
    };
    const Chord* progression = progressions[random.Below(3)];

    LoopBuffer mix(frames, rate);
    LoopBuffer arp(frames, rate);
    // Snares and hats share this one source by reference, so each hit carries on the noise instead
    // of restarting it.
    Noise noise(HashName(entry.name) + 17u);

    for (int b = 0; b < bars; ++b)
    {
        const Chord chord = progression[b % 4];
        const double barStart = b * bar;
        const int third = chord.minor ? 3 : 4;
        const double root = keyRoot + chord.root;

        // Pad: the chord held over the bar, slow swell, two detuned saws per note.
        for (const int interval : {0, third, 7, 12})
        {
            const double f = NoteFrequency(root + 12.0 + interval);
            auto pad =
                [f, rate, bar, phaseA = Phase{}, phaseB = Phase{}, filter = LowPass{}](double t) mutable
            {
                const double tone = Saw(phaseA.Step(f * 1.004, rate)) + Saw(phaseB.Step(f * 0.996, rate));
                // Full level is reached after 0.25 s and held to the end of the bar; the fall
                // takes the 0.3 s beyond it, so each chord fades out under the rise of the next.
                const double swell =
                    std::min(1.0, t / 0.25) * std::min(1.0, std::max(0.0, (bar + 0.3 - t) / 0.3));
                return filter.Run(tone, 1400.0, rate) * swell;
            };
            mix.Add(barStart, bar + 0.3, interval == third ? -0.5 : 0.4, 0.05, pad);
        }
        // Bass: eighth notes on the root, jumping an octave on the off-beats of beat 4.
        for (int e = 0; e < 8; ++e)
        {
            // Notes 3 and 7 are the second halves of beats 2 and 4.
            const double f = NoteFrequency(root + ((e == 7 || e == 3) ? 12.0 : 0.0));
            auto bass = [f, rate, beat, phase = Phase{}, filter = LowPass{}](double t) mutable
            {
                const double env = Pluck(t, 0.004, beat * 0.35);
                // The envelope drives the filter as well as the level: the cutoff sinks towards
                // 300 Hz as the note decays, so the attack is the brightest part.
                return filter.Run(Saw(phase.Step(f, rate)), 300.0 + 1500.0 * env, rate) * env;
            };
            mix.Add(barStart + e * beat / 2.0, beat / 2.0 + 0.05, 0.0, 0.35, bass);
        }
        // Arpeggio: sixteenths over the chord, two octaves up.
        const int pattern[] = {0, 7, 12, third + 12, 7, 12, 19, third + 12};
        for (int s = 0; s < 16; ++s)
        {
            // The eight-step pattern is played twice in each bar.
            const double f = NoteFrequency(root + 24.0 + pattern[s % 8]);
            auto pluck = [f, rate, phase = Phase{}](double t) mutable
            {
                const double p = phase.Step(f, rate);
                return (Triangle(p) * 0.7 + Square(p, 0.25) * 0.15) * Pluck(t, 0.003, 0.09);
            };
            arp.Add(barStart + s * beat / 4.0, 0.4, (s % 2 == 0) ? -0.3 : 0.3, 0.12, pluck);
        }
        // Drums.
        for (int q = 0; q < 4; ++q)
        {
            const double at = barStart + q * beat;
            // Beats 1 and 3 always get a kick. Every second bar adds one more, moved half a beat
            // past beat 4.
            if (q == 0 || q == 2 || (q == 3 && b % 2 == 1))
            {
                const double kickAt = q == 3 ? at + beat / 2.0 : at;
                auto kick = [rate, phase = Phase{}](double t) mutable
                { return Sine(phase.Step(Glide(150.0, 42.0, t / 0.12), rate)) * Pluck(t, 0.001, 0.18); };
                mix.Add(kickAt, 0.5, 0.0, 0.7, kick);
            }
            if (q == 1 || q == 3)
            {
                auto snare = [rate, &noise, phase = Phase{}, filter = StateVariable{}](double t) mutable
                {
                    // The return value is not needed; this call updates the high and band outputs
                    // that the next line reads.
                    filter.Run(noise.Next(), 3000.0, 0.8, rate);
                    return (filter.high * 0.8 + filter.band * 0.4) * Pluck(t, 0.001, 0.09) +
                           Sine(phase.Step(190.0, rate)) * Pluck(t, 0.001, 0.05) * 0.5;
                };
                mix.Add(at, 0.35, 0.1, 0.35, snare);
            }
            for (int h = 0; h < 2; ++h)
            {
                const bool open = h == 1 && q == 3;
                auto hat = [rate, open, &noise, filter = StateVariable{}](double t) mutable
                {
                    filter.Run(noise.Next(), 7000.0, 0.7, rate);
                    return filter.high * Pluck(t, 0.0005, open ? 0.12 : 0.025);
                };
                mix.Add(at + h * beat / 2.0, open ? 0.4 : 0.12, -0.25, h == 0 ? 0.12 : 0.08, hat);
            }
        }
    }
    // Must follow the last bar, so that notes and tails wrapped to the start are echoed too. The
    // delay is three sixteenths, which places the repeats between the beats.
    arp.Echo(beat * 0.75, 0.35);
    arp.MixInto(mix);
    return mix.Interleaved(channels);
}

std::vector<double> SynthesiseJingle(const SoundEntry& entry, double rate, int channels)
{
    const double length = std::max(1.0, entry.seconds);
    const auto frames = static_cast<size_t>(length * rate);
    // Not a loop: a buffer long enough that nothing wraps, cut to the length afterwards.
    LoopBuffer mix(frames + static_cast<size_t>(rate * 4.0), rate);
    const double root = -21.0 + 12.0 * std::log2(entry.pitch); // C4-ish
    const double fadeOut = length * 0.35;
    for (const int interval : {0, 4, 7, 11, 14})
    {
        const double f = NoteFrequency(root + interval);
        auto pad = [f, rate, length, fadeOut, a = Phase{}, b = Phase{}, filter = LowPass{}](double t) mutable
        {
            const double tone = Saw(a.Step(f * 1.003, rate)) + Saw(b.Step(f * 0.997, rate));
            // Rises over the first 30 percent, holds, then falls over the last 35. In a 2 s jingle
            // that means full level from 0.6 s to 1.3 s and silence at 2 s.
            const double swell =
                std::min(1.0, t / (length * 0.3)) * std::clamp((length - t) / fadeOut, 0.0, 1.0);
            return filter.Run(tone, 600.0 + 1800.0 * swell, rate) * swell;
        };
        mix.Add(0.0, length, interval % 2 == 0 ? -0.4 : 0.4, 0.06, pad);
    }
    const double bellTimes[] = {0.15, 0.35, 0.55, 0.8};
    const int bellNotes[] = {12, 16, 19, 24};
    for (int i = 0; i < 4; ++i)
    {
        const double f = NoteFrequency(root + 12.0 + bellNotes[i]);
        auto bell = [f, rate, a = Phase{}, b = Phase{}, c = Phase{}](double t) mutable
        {
            // The upper partials are not whole multiples of the note, which gives the metallic
            // ring, and they die away sooner than the fundamental.
            return (Sine(a.Step(f, rate)) + 0.5 * Sine(b.Step(f * 2.76, rate)) * std::exp(-t / 0.3) +
                    0.25 * Sine(c.Step(f * 5.4, rate)) * std::exp(-t / 0.15)) *
                   Pluck(t, 0.002, 0.9);
        };
        // The start times are fractions of the length, and the four bells step from left to right:
        // -0.6, -0.2, 0.2, 0.6.
        mix.Add(bellTimes[i] * length, length * 0.9, -0.6 + 0.4 * i, 0.25, bell);
    }
    mix.Echo(0.23, 0.3);
    std::vector<double> all = mix.Interleaved(channels);
    all.resize(frames * static_cast<size_t>(channels));
    // The last tenth of a second fades to silence.
    const auto tail = static_cast<size_t>(rate * 0.1);
    // Counts back from the end: the last frame is multiplied by 0, and the gain climbs towards 1 a
    // tenth of a second earlier.
    for (size_t i = 0; i < tail && i < frames; ++i)
    {
        const double g = static_cast<double>(i) / static_cast<double>(tail);
        for (int c = 0; c < channels; ++c)
            all[(frames - 1 - i) * static_cast<size_t>(channels) + static_cast<size_t>(c)] *= g;
    }
    return all;
}
} // namespace tools

// Sound effects and positional sources on OpenAL Soft's null output, which plays in
// real time, so sounds really end.
#include "SoundTestSupport.h"

#include "engine/sound/MVNAudioBuffer.h"
#include "engine/sound/MVNAudioSource.h"
#include "engine/sound/OggMemoryDecoder.h"
#include "engine/sound/SoundLayer.h"
#include "tools/OggVorbisWriter.h"
#include "tools/ToneSynth.h"
#include "tools/WavWriter.h"

#include <AL/al.h>

namespace
{
using namespace std::chrono_literals;
using soundtest::FatalOf;
using soundtest::WaitFor;

// The value starts at -1 because a failed query leaves it untouched. A result of 0 for AL_SIZE
// therefore really means an empty buffer.
ALint BufferValue(ALuint buffer, ALenum what)
{
    ALint value = -1;
    alGetBufferi(buffer, what, &value);
    return value;
}

class EffectsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(layer.IsAvailable());
        // 50 ms mono blips, 16-bit and 8-bit WAV, and a mono Ogg of 500,000 frames.
        pack.writer.Add("blip.wav", 0, tools::MakeWav16(tools::SineWave(880, 22050, 1102, 8000), 1, 22050));
        // 8-bit WAV samples are unsigned, so 128 is silence. The 4410 bytes are 2205 stereo
        // frames, 50 ms at 44100 Hz.
        pack.writer.Add("blip8.WAV", 0, tools::MakeWav8(std::vector<uint8_t>(2205 * 2, 128), 2, 44100));
        pack.writer.Add("long.ogg", 1,
                        tools::EncodeOggVorbis(tools::SineWave(440, 22050, 500000, 8000), 1, 22050));
        pack.writer.Add("blip.ogg", 1,
                        tools::EncodeOggVorbis(tools::SineWave(440, 44100, 2205, 8000, 2), 2, 44100));
        // Type 7 is neither of the two known types, 0 for WAV and 1 for Ogg Vorbis.
        pack.writer.Add("odd.bin", 7, {1, 2, 3});
        std::vector<uint8_t> cut = tools::MakeWav16(std::vector<int16_t>(1000, 5), 1, 22050);
        // One byte short: the header still promises 2,000 bytes of samples and 1,999 follow.
        cut.resize(cut.size() - 1);
        pack.writer.Add("cut.wav", 0, cut);
        std::vector<uint8_t> lying = tools::MakeWav16(std::vector<int16_t>(1000, 5), 1, 22050);
        lying[40] = 0xFF, lying[41] = 0xFF; // the data chunk claims 65,535 bytes of 2,000
        pack.writer.Add("lying.wav", 0, lying);
        pack.writer.Add("notogg.ogg", 1, std::vector<uint8_t>(300, 0x4F));
        std::vector<uint8_t> damaged =
            tools::EncodeOggVorbis(tools::SineWave(440, 22050, 500000, 8000), 1, 22050);
        damaged[damaged.size() / 2] ^= 0xFF; // a page in the middle fails its checksum
        pack.writer.Add("damaged.ogg", 1, damaged);
        ASSERT_TRUE(library.Open(pack.Write().c_str()));
        // Load is given just a name, so the layer must know the library before a test loads
        // something.
        layer.m_pAudioLibrary = &library;
    }

    // Declared before the reference that binds to it. It is held by pointer so that a test can
    // delete the layer early; `layer` must not be used after that.
    std::unique_ptr<CSoundLayer> m_layer = std::make_unique<CSoundLayer>();
    CSoundLayer& layer = *m_layer;
    soundtest::PackFile pack;
    CAudioLibrary library{true};
};

TEST_F(EffectsTest, WavAndOggRecordsLoadIntoBuffersOfTheirLayout)
{
    struct Case
    {
        const char* name;
        ALint channels;
        ALint bits;
        ALint frequency;
        // Frames times channels times bytes per sample: 1102 * 1 * 2 = 2204 for the first case,
        // 2205 * 2 * 1 = 4410 for the second.
        ALint bytes;
    } cases[] = {
        {"BLIP.wav", 1, 16, 22050, 1102 * 2},
        {"blip8.wav", 2, 8, 44100, 2205 * 2},
        {"long.ogg", 1, 16, 22050, 1000000},
        {"blip.ogg", 2, 16, 44100, 2205 * 4},
    };
    for (const Case& c : cases)
    {
        CMVNAudioBuffer buffer;
        buffer.Load(c.name);
        ASSERT_NE(buffer.GetBuffer(), 0u) << c.name;
        EXPECT_EQ(BufferValue(buffer.GetBuffer(), AL_CHANNELS), c.channels) << c.name;
        EXPECT_EQ(BufferValue(buffer.GetBuffer(), AL_BITS), c.bits) << c.name;
        EXPECT_EQ(BufferValue(buffer.GetBuffer(), AL_FREQUENCY), c.frequency) << c.name;
        EXPECT_EQ(BufferValue(buffer.GetBuffer(), AL_SIZE), c.bytes) << c.name;
        EXPECT_EQ(buffer.GetSize(), static_cast<uint32_t>(c.bytes)) << c.name;
    }
    // The same record is decoded directly to see the chunking: 1,000,000 bytes fill one chunk of
    // 524,288 and leave 475,712 for a second.
    SAudioRecord* record = library.GetRecord("long.ogg");
    COggMemoryDecoder decoder;
    ASSERT_EQ(decoder.Decode(record->m_data.get(), record->m_size), COggMemoryDecoder::Result::Decoded);
    EXPECT_EQ(decoder.SampleBytes(), 1000000u);
    EXPECT_EQ(decoder.Chunks(), 2u) << "decoded in 512 KB chunks";
}

TEST_F(EffectsTest, BadRecordsAreRefusedOrStaySilent)
{
    // One buffer goes through all the loads, so each also shows that the failure before it left
    // the object usable. A missing name, a WAV with too few bytes and data that is not Ogg are
    // fatal; an unknown type and a stream that breaks midway only give silence.
    CMVNAudioBuffer buffer;
    EXPECT_EQ(FatalOf([&] { buffer.Load("cut.wav"); }),
              "MVNAudioBuffer:83:CMVNAudioBuffer:: Failed to load audio file in library!");
    EXPECT_EQ(FatalOf([&] { buffer.Load("lying.wav"); }),
              "MVNAudioBuffer:83:CMVNAudioBuffer:: Failed to load audio file in library!");
    EXPECT_EQ(FatalOf([&] { buffer.Load("notogg.ogg"); }),
              "MVNAudioBuffer:118:CMVNAudioBuffer:: Could not read Ogg file from memory");
    EXPECT_EQ(FatalOf([&] { buffer.Load("missing.wav"); }),
              "MVNAudioBuffer:64:CMVNAudioBuffer:: Unable to find audio file 'missing.wav' in library!");
    EXPECT_EQ(FatalOf([&] { buffer.Load("odd.bin"); }), "");
    EXPECT_EQ(BufferValue(buffer.GetBuffer(), AL_SIZE), 0) << "an unknown type leaves the buffer empty";
    // The stream opens and its first half is intact, but the frames ahead of the damaged page are
    // dropped as well.
    EXPECT_EQ(FatalOf([&] { buffer.Load("damaged.ogg"); }), "");
    ASSERT_NE(buffer.GetBuffer(), 0u);
    EXPECT_EQ(BufferValue(buffer.GetBuffer(), AL_SIZE), 0) << "a damaged stream leaves the buffer empty";
    buffer.Play(1.0f); // plays nothing, harmlessly
    // The update after the silent Play runs the layer's handling of a source with nothing to play,
    // and must neither end in a fatal error nor leave one pending in OpenAL.
    EXPECT_EQ(FatalOf([&] { layer.Update(10.0); }), "");
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
}

TEST_F(EffectsTest, AOneShotPlaysToItsEndAndFreesItsSourceInTheNextUpdate)
{
    for (const char* name : {"blip.wav", "blip.ogg"})
    {
        CMVNAudioBuffer buffer;
        buffer.Load(name);
        buffer.Play(1.0f);
        ASSERT_TRUE(buffer.HasSource()) << name;
        // The name is kept because the buffer gives up its source later, while the state still has
        // to be asked of OpenAL.
        const ALuint source = buffer.GetSourceName();
        buffer.Play(1.0f);
        EXPECT_EQ(buffer.GetSourceName(), source) << "playing again restarts the same source";
        EXPECT_EQ(layer.CountSourcesInUse(), 1);
        // The blip lasts 50 ms, so this update comes while it still sounds and must leave the
        // source alone.
        layer.Update(10.0);
        EXPECT_TRUE(buffer.HasSource()) << "still playing";
        // Polling OpenAL directly lets the sound end without an update, so it is surely the next
        // Update that frees the source, not the end of playback.
        ASSERT_TRUE(WaitFor(
            [&]
            {
                ALint state = 0;
                alGetSourcei(source, AL_SOURCE_STATE, &state);
                return state == AL_STOPPED;
            }))
            << name;
        layer.Update(10.0);
        EXPECT_FALSE(buffer.HasSource()) << name;
        EXPECT_EQ(layer.CountSourcesInUse(), 0);
    }
}

TEST_F(EffectsTest, PositionalSourcesPlayOnlyWithinTheirMaximumDistance)
{
    layer.m_referenceDistance = 0.0f;
    layer.m_maxDistance = 500.0f;
    CMVNAudioBuffer buffer;
    buffer.Load("blip.wav");
    std::unique_ptr<CMVNAudioSource> source(buffer.CreateSource());
    layer.SetListenerPosition(0.0f, 0.0f, 0.0f);
    // 600 squared is 360,000, above the 250,000 of the 500 limit. Play then takes no source at all
    // rather than playing one unheard.
    source->SetPosition(600.0f, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(source->GetListenerDistanceSquared(), 360000.0f);
    source->Play();
    EXPECT_FALSE(source->HasSource()) << "600 away with a maximum of 500";
    EXPECT_EQ(layer.CountSourcesInUse(), 0);
    // 300 squared plus 400 squared is 250,000, exactly 500 squared: the limit itself still counts
    // as within range.
    source->SetPosition(300.0f, 400.0f, 0.0f);
    source->SetLooping(true);
    source->Play();
    ASSERT_TRUE(source->HasSource()) << "exactly 500 away";
    EXPECT_TRUE(source->IsPlaying());
    ALfloat maxDistance = 0;
    alGetSourcef(source->GetSourceName(), AL_MAX_DISTANCE, &maxDistance);
    EXPECT_EQ(maxDistance, 500.0f);
    // Twice the length of the blip, so without looping the sound would have ended and the update
    // would have freed its source.
    std::this_thread::sleep_for(100ms);
    layer.Update(10.0);
    EXPECT_TRUE(source->HasSource()) << "a looping source keeps playing";
    // Stop gives the source back at once, with no update in between.
    source->Stop();
    EXPECT_FALSE(source->HasSource());
    EXPECT_FALSE(source->IsPlaying());

    // Playing without a buffer is a logged mistake, not a fatal one. The log is captured only from
    // here so that it holds just this line.
    CMVNAudioSource noBuffer;
    soundtest::CapturedLog log;
    noBuffer.Play();
    EXPECT_EQ(log.Text(), "CMVNAudioSource:: Trying to play a sound source without setting a buffer!\n");
}

// The position of a relative source is an offset from the listener. It is left at its start here,
// so the distance is zero however far the listener goes; measured in world coordinates, the second
// and third cases would lie 600 and 25,000 away, past the maximum of 500, and Play would refuse
// them.
TEST_F(EffectsTest, AListenerRelativeSourcePlaysWhereverTheListenerIs)
{
    layer.m_referenceDistance = 0.0f;
    layer.m_maxDistance = 500.0f;
    CMVNAudioBuffer buffer;
    buffer.Load("blip.wav");
    struct Case
    {
        const char* what;
        float listenerX;
        float listenerY;
    };
    const Case cases[] = {
        {"listener on the source", 0.0f, 0.0f},
        {"listener 600 away", 600.0f, 0.0f},
        {"listener far across a level", 20000.0f, -15000.0f},
    };
    for (const Case& c : cases)
    {
        std::unique_ptr<CMVNAudioSource> source(buffer.CreateSource());
        source->SetRelative(true);
        source->SetLooping(true);
        layer.SetListenerPosition(c.listenerX, c.listenerY, 0.0f);
        source->Play();
        ASSERT_TRUE(source->HasSource()) << c.what;
        EXPECT_TRUE(source->IsPlaying()) << c.what;
        // OpenAL itself must know the source as relative; passing the distance check alone would
        // leave it panned and attenuated from the wrong place.
        ALint relative = AL_FALSE;
        alGetSourcei(source->GetSourceName(), AL_SOURCE_RELATIVE, &relative);
        EXPECT_EQ(relative, AL_TRUE) << c.what;
        source->Stop();
    }
}

// OpenAL refuses to delete a buffer that is still attached to a source and records an error, which
// a later CheckError would turn into a fatal one. Release therefore has to stop and detach the
// sources first. The looping sound of over 22 seconds is certain to be playing at that moment.
TEST_F(EffectsTest, ReleasingABufferStopsTheSourcesOnItWithoutALeftOverError)
{
    CMVNAudioBuffer buffer;
    buffer.Load("long.ogg");
    std::unique_ptr<CMVNAudioSource> source(buffer.CreateSource());
    source->SetLooping(true);
    source->Play();
    ASSERT_TRUE(source->IsPlaying());
    buffer.Release();
    EXPECT_EQ(alGetError(), AL_NO_ERROR) << "the buffer was deleted, not refused";
    EXPECT_FALSE(source->HasSource());
    // The source forgets the buffer's name too, so a later Play cannot use one that was deleted.
    EXPECT_EQ(source->GetBuffer(), 0u);
    EXPECT_EQ(FatalOf([&] { layer.CheckError(); }), "");
}

TEST_F(EffectsTest, SoundObjectsOutliveTheLayerHarmlessly)
{
    auto buffer = std::make_unique<CMVNAudioBuffer>();
    buffer->Load("blip.wav");
    buffer->Play(1.0f);
    std::unique_ptr<CMVNAudioSource> source(buffer->CreateSource());
    source->Play();
    // One source belongs to the buffer's own Play, the other to the object made by CreateSource.
    ASSERT_EQ(layer.CountSourcesInUse(), 2);
    m_layer.reset(); // the layer goes first, as at the end of the program
    EXPECT_EQ(g_pSoundLayer, nullptr);
    // The buffer object lives on but holds no OpenAL names, which would mean nothing once the
    // device is closed. The calls below must all cope with that.
    EXPECT_FALSE(buffer->HasSource());
    EXPECT_EQ(buffer->GetBuffer(), 0u);
    buffer->Play(1.0f);
    source->Play();
    buffer->Release();
    source.reset();
    buffer.reset();
}
} // namespace

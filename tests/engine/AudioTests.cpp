/*
 * Plays short generated tones through the mixer and checks clips, sources and the sharing of
 * channels. The fixture writes two sound files, a source is given one as its clip, and playing
 * takes one of a fixed number of channels until a stop, the sound's end, a new clip, switching off
 * or destruction ends it. Sounds end in real time, so a test that needs an end waits for it, and
 * one that needs a busy channel loops the sound.
 */
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "support/EngineFixture.h"
#include "support/ToneWav.h"

#include <SDL2/SDL_mixer.h>
#include <chrono>
#include <cmath>
#include <functional>
#include <thread>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

using namespace eng;

namespace {
class AudioTest : public testing_support::EngineFixture {
protected:
    AudioTest() : EngineFixture({.sound = true, .drawing = false, .ui = false}) {}
    void SetUp() override {
        EngineFixture::SetUp();
        useDataFolder();
        writeResource("Audio/Test/blip.wav", testing_support::toneWav(0.05));
        writeResource("Audio/Test/tone.wav", testing_support::toneWav(0.2));
    }
    // Pass nullptr for a source without a clip; the default is the 0.05 s blip, short enough to
    // wait out.
    AudioSource* source(const char* clip = "Test/blip") {
        auto* s = Object::create("Source")->addComponent<AudioSource>();
        if (clip) s->setClip(AudioClip::load(clip));
        return s;
    }
};
} // namespace

TEST_F(AudioTest, ClipsLoadByPathOnceAndBadFilesAnswerNothing) {
    auto clip = AudioClip::load("Test/blip");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "blip");
    EXPECT_EQ(clip->path(), "Test/blip");
    EXPECT_NEAR(clip->length(), 0.05f, 0.003f);
    EXPECT_EQ(AudioClip::load("Test/blip"), clip);
    EXPECT_EQ(AudioClip::load("Test/blip.wav"), clip);

    writeResource("Audio/Test/broken.wav", "RIFF\x10\0\0\0WAVEjunkjunk");
    LogCapture log;
    EXPECT_FALSE(AudioClip::load("Test/missing"));
    EXPECT_FALSE(AudioClip::load("../resources/Audio/Test/blip"));
    EXPECT_FALSE(AudioClip::load(""));
    EXPECT_FALSE(AudioClip::load("Test/broken"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "Test/broken"));
}

#if defined(__GLIBC__)
TEST_F(AudioTest, AClipHoldsItsSamplesAloneNotTheConversionsRoom) {
    // Four seconds of 22050 Hz mono: 176 kB of file, 706 kB at the device's 44100 Hz stereo.
    writeResource("Audio/Test/long.wav", testing_support::toneWav(4.0));
    auto clip = AudioClip::load("Test/long");
    ASSERT_TRUE(clip && clip->chunk());
    // alen counts bytes: 4 s x 44100 frames x 2 channels x 2 bytes is 705600.
    const size_t samples = clip->chunk()->alen;
    EXPECT_NEAR(clip->length(), 4.f, 0.01f);
    EXPECT_GE(malloc_usable_size(clip->chunk()->abuf), samples);
    // One sixteenth, here about 44 kB, leaves room for the allocator's rounding but not for a
    // buffer sized for the conversion.
    EXPECT_LT(malloc_usable_size(clip->chunk()->abuf), samples + samples / 16);
    // It still plays to its end.
    AudioSource* s = source("Test/long");
    s->play();
    EXPECT_TRUE(s->isPlaying());
}
#endif

TEST_F(AudioTest, SourcePlaysStopsAndEndsByItself) {
    auto* empty = source(nullptr);
    empty->play();
    EXPECT_FALSE(empty->isPlaying());

    auto* s = source();
    EXPECT_FALSE(s->isPlaying());
    s->play();
    EXPECT_TRUE(s->isPlaying());
    s->stop();
    EXPECT_FALSE(s->isPlaying());
    s->play();
    // No stop here: the blip runs out by itself, and the source must report that while keeping its
    // clip.
    EXPECT_TRUE(waitFor([&] { return !s->isPlaying(); }));
    EXPECT_TRUE(s->clip());

    // A new clip stops the old one.
    s->play();
    s->setClip(AudioClip::load("Test/tone"));
    EXPECT_FALSE(s->isPlaying());
    s->setClip(nullptr);
    s->play();
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, VolumeStaysBetweenZeroAndOne) {
    auto* s = source();
    // A NaN compares false with both bounds, so a plain clamp could let it through; it must come
    // out as 0.
    for (auto [in, out] : {std::pair{0.3f, 0.3f}, {2.f, 1.f}, {-1.f, 0.f}, {std::nanf(""), 0.f}}) {
        s->setVolume(in);
        EXPECT_FLOAT_EQ(s->volume(), out) << in;
    }
}

TEST_F(AudioTest, LoopPlaysOnUntilStoppedOrDisabled) {
    auto* s = source();
    s->setLoop(true);
    s->play();
    auto start = std::chrono::steady_clock::now();
    // Used as a timer: 250 ms is five lengths of the 50 ms blip, so a source that did not loop
    // would have ended.
    waitFor([&] { return std::chrono::steady_clock::now() - start > std::chrono::milliseconds(250); });
    EXPECT_TRUE(s->isPlaying());
    s->object()->setActive(false);
    EXPECT_FALSE(s->isPlaying());

    s->object()->setActive(true);
    s->play();
    EXPECT_TRUE(s->isPlaying());
    s->setEnabled(false);
    EXPECT_FALSE(s->isPlaying());
    s->play(); // a disabled source does not play
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, TwelveBusySourcesAndTheChannelLimit) {
    std::vector<AudioSource*> sources;
    // Looping keeps these channels taken until the test frees one, so the extra source finds none.
    for (int i = 0; i < Audio::channelCount; ++i) {
        sources.push_back(source());
        sources.back()->setLoop(true);
        sources.back()->play();
    }
    for (int i = 0; i < 12; ++i) EXPECT_TRUE(sources[size_t(i)]->isPlaying()) << i;
    for (auto* s : sources) EXPECT_TRUE(s->isPlaying());

    LogCapture log;
    auto* extra = source();
    extra->play();
    EXPECT_FALSE(extra->isPlaying());
    EXPECT_TRUE(log.contains("every mixer channel is busy"));

    // Destroying the object must free its channel. The pointer is dropped from the list right
    // after, because the last loop reads the sources left in it.
    Object::destroyImmediate(sources.back()->object());
    sources.pop_back();
    extra->play();
    EXPECT_TRUE(extra->isPlaying());
    for (auto* s : sources) EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioTest, FinishedSoundsGiveTheirChannelsBack) {
    std::vector<AudioSource*> first;
    for (int i = 0; i < Audio::channelCount; ++i) {
        first.push_back(source());
        first.back()->play();
    }
    ASSERT_TRUE(waitFor([&] {
        for (auto* s : first)
            if (s->isPlaying()) return false;
        return true;
    }));
    // The first sources never stopped explicitly; their ended channels serve new sources.
    for (int i = 0; i < 12; ++i) {
        auto* s = source();
        s->play();
        EXPECT_TRUE(s->isPlaying()) << i;
    }
    // Its old channel may now carry another source's sound, so isPlaying must tell whose sound it
    // is and not just whether the channel is busy.
    EXPECT_FALSE(first.front()->isPlaying());
}

TEST_F(AudioTest, SourceFromATemplate) {
    // The component's JSON fields stand for setClip, setVolume and setLoop; the clip is named by
    // the same path that AudioClip::load takes.
    nlohmann::json node = {{"name", "Speaker"},
                           {"components", {{{"type", "AudioSource"}, {"clip", "Test/tone"}, {"volume", 0.4}, {"loop", true}}}}};
    Object* o = Templates::instantiateNode(node);
    auto* s = o->getComponent<AudioSource>();
    ASSERT_TRUE(s && s->clip());
    EXPECT_EQ(s->clip()->name(), "tone");
    EXPECT_FLOAT_EQ(s->volume(), 0.4f);
    EXPECT_TRUE(s->loop());
}

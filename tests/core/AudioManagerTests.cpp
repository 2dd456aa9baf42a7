/*
 * Drives AudioManager's pool of twelve sound sources through one-shot, loop, stop, volume, music
 * and clip-release requests. A request takes a source from the front of SoundSourceQueue and
 * appends it to SoundSourcePlayingQueue; when its clip ends or is stopped, the source goes back to
 * the end of the free queue. The tests read both queues, the clip cache and the engine source's
 * own state. Returns at a clip's end and per-frame volume need frames to run, so a test checks a
 * request's direct result first and then advances frames or waits.
 */
#include "core/audio/AudioManager.h"
#include "core/config/GlobalSoundEffectConfig.h"
#include "core/resource/ResPackUtility.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/base/Log.h"
#include "engine/object/Object.h"
#include "progression/profile/PlayerInfoManager.h"
#include "support/EngineFixture.h"
#include "support/ToneWav.h"

#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {
// Supplies the clips and settings the tests ask for, and switches on sound without drawing or UI.
class AudioManagerTest : public testing_support::EngineFixture {
protected:
    AudioManagerTest() : EngineFixture({.sound = true, .drawing = false, .ui = false}) {}
    void SetUp() override {
        EngineFixture::SetUp();
        useDataFolder();
        // The 0.03 s blip is for tests that wait for a natural end; the 3 s clips outlast the few
        // frames a test runs, so they leave the playing queue only when stopped.
        writeResource("Audio/Test/blip.wav", testing_support::toneWav(0.03));
        writeResource("Audio/Test/long.wav", testing_support::toneWav(3.0));
        writeResource("Audio/Music/a.wav", testing_support::toneWav(3.0));
        writeResource("Audio/Music/b.wav", testing_support::toneWav(3.0));
    }
    // Takes the track list as raw JSON array text and splices it in unescaped: ["Music/a"] becomes
    // the value of bgmName, and [] gives an empty list. The callers write it before they first ask
    // for the AudioManager.
    void useTracks(const std::string& list) {
        writeResource("GlobalSoundEffectConfig.json",
                      R"({"type": "GlobalSoundEffectConfig", "bgmName": )" + list + "}");
    }
    // Lists clip paths in the order the sources were taken, without the "Audio/" folder. A source
    // that has no clip gives an empty string, so the result is as long as the queue.
    static std::vector<std::string> playingClips(AudioManager* a) {
        std::vector<std::string> out;
        for (GameAudioSource* s : a->SoundSourcePlayingQueue)
            out.push_back(s->source()->clip() ? s->source()->clip()->path() : "");
        return out;
    }
};
} // namespace

TEST_F(AudioManagerTest, FirstUseMakesTwelveInactiveSourcesUnderTheServiceInBoot) {
    AudioManager* a = AudioManager::Instance();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->object()->parent()->name(), "Boot");
    ASSERT_EQ(a->SoundSourceQueue.size(), 12u);
    EXPECT_TRUE(a->SoundSourcePlayingQueue.empty());
    // Child i and queue entry i must be the same source, so the pool starts in creation order.
    for (size_t i = 0; i < 12; ++i) {
        eng::Object* child = a->object()->child(i);
        EXPECT_EQ(child->name(), "SoundSource_" + std::to_string(i));
        EXPECT_FALSE(child->activeSelf());
        EXPECT_EQ(a->SoundSourceQueue[i]->source()->object(), child);
    }
}

TEST_F(AudioManagerTest, TwelveSoundsPlayAtOnceTheThirteenthIsDroppedAndFinishedOnesComeBack) {
    AudioManager* a = AudioManager::Instance();
    GameAudioSource* oldest = a->SoundSourceQueue.front();
    eng::LogCapture log;
    // No frame runs between these calls, so the short blips cannot return early and all twelve
    // sources are in use at once.
    for (int i = 0; i < 12; ++i) a->PlaySound("Test/blip", 0.5f);
    EXPECT_EQ(a->SoundSourcePlayingQueue.size(), 12u);
    EXPECT_TRUE(a->SoundSourceQueue.empty());
    EXPECT_EQ(a->SoundSourcePlayingQueue.front(), oldest);
    EXPECT_TRUE(oldest->source()->object()->activeSelf());
    EXPECT_TRUE(oldest->source()->isPlaying());
    EXPECT_FALSE(oldest->source()->loop());

    a->PlaySound("Test/blip", 0.5f);
    EXPECT_TRUE(log.contains(eng::LogLevel::Info, "Test/blip->播放失败"));
    EXPECT_EQ(a->SoundSourcePlayingQueue.size(), 12u);
    a->PlayLoopSound("Test/long", 1.f); // a loop with no free source: dropped silently
    // Still one message: it came from the thirteenth one-shot, and the refused loop added none.
    EXPECT_EQ(log.count("播放失败"), 1u);

    ASSERT_TRUE(waitFor([&] { return a->SoundSourcePlayingQueue.empty(); }));
    EXPECT_EQ(a->SoundSourceQueue.size(), 12u);
    EXPECT_FALSE(oldest->source()->object()->activeSelf());
    EXPECT_EQ(oldest->source()->clip(), nullptr);
    // Each clip was loaded once, the dropped loop's too.
    EXPECT_EQ(a->audioCilpDic.size(), 2u);
}

TEST_F(AudioManagerTest, AnEmptyNameIsDroppedAndAMissingClipIsLoggedAtEveryRequest) {
    AudioManager* a = AudioManager::Instance();
    eng::LogCapture log;
    a->PlaySound("", 1.f);
    // The message starts with the requested name, so an empty name leaves only the part from the
    // arrow on.
    EXPECT_TRUE(log.contains(eng::LogLevel::Info, "->播放失败"));
    EXPECT_TRUE(a->SoundSourcePlayingQueue.empty());

    a->PlaySound("Test/none", 1.f);
    EXPECT_TRUE(log.contains(eng::LogLevel::Info, "未能成功加载Audio/Test/none"));
    ASSERT_EQ(a->SoundSourcePlayingQueue.size(), 1u); // taken without a clip...
    frames(1);
    EXPECT_TRUE(a->SoundSourcePlayingQueue.empty()); // ...and back in the same frame
    a->PlaySound("Test/none", 1.f);
    // A failed load leaves nothing in the cache, so the second request tries again and logs a
    // second time.
    EXPECT_EQ(log.count("未能成功加载Audio/Test/none"), 2u);
    EXPECT_TRUE(a->audioCilpDic.empty());
}

TEST_F(AudioManagerTest, ALoopPlaysOnceUntilStoppedByName) {
    AudioManager* a = AudioManager::Instance();
    GameAudioSource* given = nullptr;
    a->PlayLoopSound("Test/long", 0.4f, [&](GameAudioSource* s) { given = s; });
    ASSERT_NE(given, nullptr);
    // Cleared so that a callback from the repeated request would show up as a non-null pointer.
    given = nullptr;
    a->PlayLoopSound("Test/long", 0.4f, [&](GameAudioSource* s) { given = s; }); // already plays: nothing
    EXPECT_EQ(given, nullptr);
    a->PlaySound("Test/blip", 1.f);
    EXPECT_EQ(playingClips(a), (std::vector<std::string>{"Test/long", "Test/blip"}));

    // Stopping goes by clip name and not by the loop flag, so it ends a one-shot as well.
    a->StopLoopSound("Test/blip");
    a->PlayLoopSound("Music/a", 0.4f, [&](GameAudioSource* s) { given = s; });
    EXPECT_TRUE(given->source()->loop());
    EXPECT_FLOAT_EQ(given->volum, 0.4f);
    // Unlike a loop request, a one-shot takes another source even while the same clip is already
    // playing.
    a->PlaySound("Test/long", 1.f);
    EXPECT_EQ(playingClips(a), (std::vector<std::string>{"Test/long", "Music/a", "Test/long"}));

    // Every source of that clip goes back; the others keep their order.
    a->StopLoopSound("Test/long");
    EXPECT_EQ(playingClips(a), std::vector<std::string>{"Music/a"});
    // Three were playing and two went back, which leaves one in use: 12 - 1 = 11.
    EXPECT_EQ(a->SoundSourceQueue.size(), 11u);
    EXPECT_FALSE(a->SoundSourceQueue.back()->source()->object()->activeSelf());
    a->StopLoopSound("Other/a"); // only the part after the first '/' is compared
    EXPECT_TRUE(a->SoundSourcePlayingQueue.empty());
    a->PlayLoopSound("Music/b", 1.f);
    a->StopLoopSound("b"); // a name without '/' is the clip's name itself
    EXPECT_TRUE(a->SoundSourcePlayingQueue.empty());
}

TEST_F(AudioManagerTest, TheStoredVolumeIsAppliedEveryFrameAndACallbackWins) {
    AudioManager* a = AudioManager::Instance();
    a->PlaySound("Test/long", 0.3f);
    GameAudioSource* shot = a->SoundSourcePlayingQueue.back();
    a->PlayLoopSound("Music/a", 0.9f, [](GameAudioSource* s) {
        s->SetUpdateFuc([](eng::AudioSource* source) { source->setVolume(0.5f); });
    });
    GameAudioSource* loop = a->SoundSourcePlayingQueue.back();
    // No frame has run yet, so the requested volume still stands; the callback's 0.5 takes over at
    // the next one.
    EXPECT_FLOAT_EQ(loop->source()->volume(), 0.9f);
    shot->source()->setVolume(0.8f); // changed elsewhere during play
    frames(1);
    EXPECT_FLOAT_EQ(shot->source()->volume(), 0.3f);
    EXPECT_FLOAT_EQ(loop->source()->volume(), 0.5f);
}

TEST_F(AudioManagerTest, ASourceThatComesBackForgetsItsCallback) {
    AudioManager* a = AudioManager::Instance();
    int calls = 0;
    a->PlayLoopSound("Music/a", 1.f, [&calls](GameAudioSource* s) {
        s->SetUpdateFuc([&calls](eng::AudioSource*) { ++calls; });
    });
    GameAudioSource* looped = a->SoundSourcePlayingQueue.front();
    frames(1);
    EXPECT_EQ(calls, 1);
    a->StopLoopSound("Music/a");
    // The stopped source waits behind the eleven unused ones, so it takes twelve requests to reach
    // it again.
    for (int i = 0; i < 12; ++i) a->PlaySound("Test/long", 0.3f);
    ASSERT_EQ(a->SoundSourcePlayingQueue.back(), looped); // the freed source, taken last
    frames(1);
    EXPECT_EQ(calls, 1);
    // The volume of the new request applies again, which shows that the old callback no longer
    // steers this source.
    EXPECT_FLOAT_EQ(looped->source()->volume(), 0.3f);
}

TEST_F(AudioManagerTest, BattleMusicFollowsTheProfilesMusicVolumeAndTheMenuMusicDoesNot) {
    useTracks(R"(["Music/a"])");
    // Held by reference, so the later change of bgmVolum reaches the profile the manager reads.
    PlayerInfo& profile = PlayerInfoManager::Instance().m_PlayerInfo;
    profile.bgmVolum = 0.8f;
    AudioManager* a = AudioManager::Instance();
    // The volume is passed as a number here, so this loop stays at 0.8 when the profile drops to
    // 0.2.
    a->PlayLoopSound("Music/b", profile.bgmVolum); // menu music: no callback
    a->PlayBgm();
    EXPECT_EQ(a->curBgmName, "Music/a");
    GameAudioSource* menu = a->SoundSourcePlayingQueue.front();
    GameAudioSource* battle = a->SoundSourcePlayingQueue.back();
    EXPECT_FLOAT_EQ(battle->source()->volume(), 0.8f);

    profile.bgmVolum = 0.2f;
    frames(1);
    EXPECT_FLOAT_EQ(battle->source()->volume(), 0.2f);
    EXPECT_FLOAT_EQ(menu->source()->volume(), 0.8f);
}

TEST_F(AudioManagerTest, PlayBgmStopsTheCurrentTrackFirstAndOneTrackRestarts) {
    useTracks(R"(["Music/a"])");
    AudioManager* a = AudioManager::Instance();
    a->PlayBgm();
    GameAudioSource* first = a->SoundSourcePlayingQueue.front();
    a->PlayBgm();
    EXPECT_EQ(playingClips(a), std::vector<std::string>{"Music/a"});
    // The old track is stopped before the new one takes a source. The freed source joins the end
    // of the queue while the restart takes the front one, hence a different source for the same
    // clip.
    EXPECT_NE(a->SoundSourcePlayingQueue.front(), first); // the first source went back
    EXPECT_EQ(a->SoundSourceQueue.back(), first);

    a->StopAll();
    EXPECT_TRUE(a->SoundSourcePlayingQueue.empty());
    EXPECT_EQ(a->SoundSourceQueue.size(), 12u);
    // Stopping everything frees the sources but keeps the name of the last track.
    EXPECT_EQ(a->curBgmName, "Music/a");
}

// An empty track list is logged as an error and takes no source.
TEST_F(AudioManagerTest, WithoutBattleTracksPlayBgmPlaysNothing) {
    useTracks("[]");
    AudioManager* a = AudioManager::Instance();
    eng::LogCapture log;
    a->PlayBgm();
    EXPECT_TRUE(a->SoundSourcePlayingQueue.empty());
    EXPECT_TRUE(a->curBgmName.empty());
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "bgmName is empty"));
}

// On the way home and at a map entry the clips no source plays are let go (the music of the map
// left, its sounds) and decoded again when asked for; a clip still playing stays.
TEST_F(AudioManagerTest, ClipsNoSourcePlaysAreLetGoAndComeBackWhenAskedFor) {
    AudioManager* a = AudioManager::Instance();
    a->PlayLoopSound("Music/a", 1.f);
    a->PlaySound("Test/blip", 1.f);
    // A weak pointer does not keep the blip alive, so its expiry proves that the last owner let
    // go.
    const std::weak_ptr<eng::AudioClip> blip = a->TryGetAudioClip("Test/blip");
    const std::shared_ptr<eng::AudioClip> music = a->TryGetAudioClip("Music/a");
    ASSERT_TRUE(music && !blip.expired());
    // The blip ends and its source comes back.
    ASSERT_TRUE(waitFor([&] { return a->SoundSourcePlayingQueue.size() == 1; }));

    Utility::ResPackUtility::ReleaseAllAB();
    EXPECT_TRUE(blip.expired());
    EXPECT_EQ(a->audioCilpDic.count("Test/blip"), 0u);
    // The same pointer as before means the playing clip was kept and not decoded a second time;
    // the next check shows the same for the engine's own load.
    EXPECT_EQ(a->TryGetAudioClip("Music/a"), music);
    EXPECT_EQ(eng::AudioClip::load("Music/a"), music);
    EXPECT_EQ(playingClips(a), std::vector<std::string>{"Music/a"});
    // Asked for again: decoded anew.
    auto again = a->TryGetAudioClip("Test/blip");
    ASSERT_TRUE(again);
    EXPECT_NEAR(again->length(), 0.03f, 0.003f);
}

TEST_F(AudioManagerTest, EnablingAgainReturnsTheSourcesInUseAndKeepsTwelve) {
    AudioManager* a = AudioManager::Instance();
    a->PlayLoopSound("Music/a", 1.f);
    a->PlaySound("Test/long", 1.f);
    // Switching the object off and on enables the manager a second time with two sources in use.
    // They must return to the free queue, and the twelve children must be reused, not joined by
    // twelve more.
    a->object()->setActive(false);
    a->object()->setActive(true);
    EXPECT_TRUE(a->SoundSourcePlayingQueue.empty());
    EXPECT_EQ(a->SoundSourceQueue.size(), 12u);
    EXPECT_EQ(a->object()->childCount(), 12u);
}

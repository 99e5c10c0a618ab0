// The info-bar trigger: firing inside its radius into the HUD's info bar, pausing until
// every key has been let go and Space pressed or the bar has closed by itself, removal
// without a pause, the boss trigger switching the music only after the fade, and its
// level-file record.
#include "game/objects/InfoBarTriggerObject.h"
#include "engine/app/ApplicationManager.h"
#include "engine/core/GameFile.h"
#include "engine/input/InputLayer.h"
#include "engine/sound/SoundLayer.h"
#include "game/hud/HUD.h"
#include "game/level/WorldObjectFactory.h"
#include "tests/game/objects/StubLevel.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// The log is one ordered list for removals, pauses and music, so a test compares the whole
// sequence at once and an extra or misplaced call shows up as well as a lost one.
class TriggerTestLevel : public objecttest::StubLevel
{
public:
    // Recorded only: the test owns the trigger.
    void RemoveObject(CWorldObject* /*object*/) override { m_log.push_back("removed"); }

    // The answer is the same for any object asked about. A test moves the player by setting the
    // field, so no ship is needed.
    float DistanceSquaredToPlayer(const CWorldObject* /*object*/) const override { return m_distanceSquared; }
    void SetPaused(bool paused, float shade) override
    {
        // std::to_string writes six decimals, so 0.8f becomes "0.800000" and the first three
        // characters leave "0.8". The log can then be compared as plain text.
        m_log.push_back((paused ? "paused " : "resumed ") + std::to_string(shade).substr(0, 3));
    }
    void SwitchMusic(const char* name) override { m_log.push_back(std::string("music ") + name); }
    CHUD* GetHud() override { return &m_hud; }

    CHUD m_hud;
    // Far beyond the squared radius of 4096, so the trigger stays quiet until a test brings the
    // player closer.
    float m_distanceSquared = 1e9f;
    std::vector<std::string> m_log;
};

// Keeps each event as its code and two arguments joined by blanks, so the tests can tell both that
// one was sent and with what values.
class EventApp : public CApplicationManager
{
public:
    EventApp() : CApplicationManager(nullptr, true) {}
    int32_t OnEvent(int32_t code, int32_t a, int32_t b) override
    {
        events.push_back(std::to_string(code) + " " + std::to_string(a) + " " + std::to_string(b));
        return 0;
    }
    std::vector<std::string> events;
};

class InfoBarTriggerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The application only borrows the input layer. app is declared before input and so
        // outlives it, which is why TearDown clears the pointer again.
        app.m_pInput = &input;
        // 14 is the type id that also heads the trigger's record. The fixture owns the object, and
        // because the level's RemoveObject only logs, the trigger can still be examined after it
        // was "removed".
        trigger.reset(static_cast<CInfoBarTriggerObject*>(CreateWorldObject(14)));
        ASSERT_NE(trigger, nullptr);
        level.AddObject(trigger.get(), false);
        trigger->Init();
        // The text is set after Init, so the trigger has to look at it when it fires. The boss
        // test relies on this when it puts in another text.
        trigger->m_text.Assign("Press Space");
    }
    void TearDown() override { app.m_pInput = nullptr; }

    // Wipes the whole key table first, so each call describes the full keyboard and nothing stays
    // down from an earlier call. Key 30 serves as some key other than Space, and 0x80 marks a key
    // as down.
    void Keys(bool space, bool other)
    {
        input.m_keyboard.m_keyState.fill(0);
        input.m_keyboard.m_keyState[CInfoBarTriggerObject::kSpaceKey] = space ? 0x80 : 0;
        input.m_keyboard.m_keyState[30] = other ? 0x80 : 0;
    }

    EventApp app;
    CInputLayer input;
    TriggerTestLevel level;
    // Declared last and so destroyed first, while the level it was added to still exists.
    std::unique_ptr<CInfoBarTriggerObject> trigger;
};

TEST_F(InfoBarTriggerTest, FiresInsideItsRadiusOnly)
{
    EXPECT_EQ(trigger->GetList(), 2);
    EXPECT_EQ(trigger->GetTeam(), 2);
    EXPECT_EQ(trigger->GetMaxHealth(), -1);
    EXPECT_EQ(trigger->m_radius, 64);
    // 64 * 64 = 4096. The comparison is strict, so a player exactly on the circle does not fire
    // the trigger while 4095 does.
    level.m_distanceSquared = 4096.0f; // on the radius: not inside
    trigger->Update();
    EXPECT_TRUE(level.m_log.empty());
    level.m_distanceSquared = 4095.0f;
    trigger->Update();
    // Without the pause flag it goes at once, its text in the info bar, without an arrow.
    EXPECT_EQ(level.m_log, (std::vector<std::string>{"removed"}));
    // Nothing here updates the HUD, so the bar is still in the state the trigger put it in.
    EXPECT_EQ(level.m_hud.m_infoBarState, CHUD::kInfoBarSlidingIn);
    EXPECT_STREQ(level.m_hud.m_infoBarText.Get(), "Press Space");
    EXPECT_FALSE(level.m_hud.m_infoBarHasPoint);
}

TEST_F(InfoBarTriggerTest, HandsItsArrowPointToTheInfoBar)
{
    trigger->m_hasArrow = 1;
    trigger->m_arrowX = 640;
    // The half pixel shows that the point reaches the bar unrounded.
    trigger->m_arrowY = 96.5f;
    level.m_distanceSquared = 0.0f;
    trigger->Update();
    EXPECT_TRUE(level.m_hud.m_infoBarHasPoint);
    EXPECT_EQ(level.m_hud.m_infoBarPointX, 640.0f);
    EXPECT_EQ(level.m_hud.m_infoBarPointY, 96.5f);
}

// Update fires the trigger and pauses the level, Draw then watches the keys and the bar while the
// level is paused, and a later Update removes the trigger.
TEST_F(InfoBarTriggerTest, APausingTriggerWhoseBarClosesByItselfResumesWithoutAKey)
{
    trigger->m_pause = 1;
    level.m_distanceSquared = 0.0f;
    Keys(false, true);
    trigger->Update();
    trigger->Draw();
    EXPECT_EQ(trigger->m_state, CInfoBarTriggerObject::kShownAndPaused) << "the key is still held";
    // Key 30 is still down here, so a closed bar ends the pause without waiting for the keys to be
    // let go.
    level.m_hud.m_infoBarState = CHUD::kInfoBarOff; // its 10 s are over
    trigger->Draw();
    EXPECT_EQ(trigger->m_state, CInfoBarTriggerObject::kReleased);
    EXPECT_EQ(level.m_log, (std::vector<std::string>{"paused 0.8", "resumed 0.5"}));
    EXPECT_TRUE(app.events.empty()) << "no key press to swallow";
    // Draw only resumes the level. The removal is left to the next Update.
    trigger->Update();
    EXPECT_EQ(level.m_log.back(), "removed");
}

// Space was already down when the message appeared, so it must not count as an answer. Only a Draw
// that sees no key down arms the trigger, and only a Space press after that resumes the level.
TEST_F(InfoBarTriggerTest, AHeldKeyDoesNotDismissTheMessageReleaseThenSpaceDoes)
{
    trigger->m_pause = 1;
    level.m_distanceSquared = 0.0f;
    Keys(true, true); // flying in with keys held
    trigger->Update();
    EXPECT_EQ(trigger->m_state, CInfoBarTriggerObject::kShownAndPaused);
    EXPECT_EQ(level.m_log, (std::vector<std::string>{"paused 0.8"}));
    trigger->Draw();
    trigger->Draw();
    EXPECT_EQ(trigger->m_state, CInfoBarTriggerObject::kShownAndPaused);
    Keys(false, false);
    trigger->Draw();
    // In this path kReleased means that the keys were let go. The level is still paused, as the
    // single log entry below shows.
    EXPECT_EQ(trigger->m_state, CInfoBarTriggerObject::kReleased);
    Keys(false, true); // another key does nothing
    trigger->Draw();
    EXPECT_EQ(level.m_log.size(), 1u);
    EXPECT_TRUE(app.events.empty());
    EXPECT_EQ(level.m_hud.m_infoBarState, CHUD::kInfoBarSlidingIn);
    Keys(true, false);
    trigger->Draw();
    EXPECT_EQ(level.m_log, (std::vector<std::string>{"paused 0.8", "resumed 0.5"}));
    // Exactly one event goes out, at the Space press. The bar that closes by itself sends none.
    EXPECT_EQ(app.events, (std::vector<std::string>{"1 0 0"}));
    EXPECT_EQ(level.m_hud.m_infoBarState, CHUD::kInfoBarSlidingOut) << "Space closes the bar";
    trigger->Update();
    EXPECT_EQ(level.m_log.back(), "removed");
}

TEST_F(InfoBarTriggerTest, BossTriggerSwitchesTheMusicOnceAfterTheFadeAndStays)
{
    // The trigger is not handed this layer. That the layer exists is enough for the trigger to
    // find it and start the fade.
    CSoundLayer sound;
    ASSERT_TRUE(sound.IsAvailable()); // the null OpenAL driver of the tests
    trigger->m_text.Assign("^boss");
    // The pause flag is set on purpose: the log has no "paused" entry at the end, so a boss
    // trigger ignores it.
    trigger->m_pause = 1;
    level.m_distanceSquared = 0.0f;
    trigger->Update();
    EXPECT_EQ(trigger->m_bossTrigger, 1);
    EXPECT_EQ(trigger->m_state, CInfoBarTriggerObject::kWaiting);
    EXPECT_EQ(level.m_hud.m_infoBarState, CHUD::kInfoBarOff) << "its text is never shown";
    if (sound.IsAvailable())
    {
        EXPECT_TRUE(sound.IsFading());
        // The first sound update leaves the fade running and the second ends it. The trigger's
        // Update in between must not switch yet.
        sound.Update(1000.0);
        trigger->Update();
        EXPECT_TRUE(level.m_log.empty()); // still fading
        sound.Update(1500.0);
        ASSERT_FALSE(sound.IsFading());
    }
    // The first call switches the music and the second must not do so again. The log also lacks
    // "removed", so the trigger stays in the level.
    trigger->Update();
    trigger->Update();
    EXPECT_EQ(level.m_log, (std::vector<std::string>{"music Z-Korvath Boss.ogg"}));
    if (sound.IsAvailable())
    {
        // The factor is back at 1, else the new track would go on faded.
        EXPECT_EQ(sound.GetFadeFactor(), 1.0f);
    }
}

TEST_F(InfoBarTriggerTest, RecordRoundTripRecomputesTheSquaredRadius)
{
    testsupport::TempDir dir;
    const std::string path = dir.File("trigger.bin");
    trigger->m_pause = 1;
    // Only the radius is changed, not its square. The loaded object must therefore work out 100 *
    // 100 = 10000 itself.
    trigger->m_radius = 100;
    trigger->m_hasArrow = 1;
    trigger->m_arrowX = 320;
    trigger->m_arrowY = 240.5f;
    {
        CGameFile file;
        ASSERT_TRUE(file.Open(path.c_str(), "wb"));
        ASSERT_TRUE(trigger->Save(&file));
    }
    CInfoBarTriggerObject loaded;
    CGameFile file;
    ASSERT_TRUE(file.Open(path.c_str(), "rb"));
    // Load starts after the type id, so the caller has to read those four bytes first.
    uint32_t type = 0;
    ASSERT_TRUE(file.ReadU32(type));
    EXPECT_EQ(type, 14u);
    ASSERT_TRUE(loaded.Load(&file));
    EXPECT_STREQ(loaded.m_text.Get(), "Press Space");
    EXPECT_EQ(loaded.m_pause, 1);
    EXPECT_EQ(loaded.m_radius, 100);
    EXPECT_EQ(loaded.m_radiusSquared, 10000);
    EXPECT_EQ(loaded.m_hasArrow, 1);
    EXPECT_EQ(loaded.m_arrowX, 320);
    EXPECT_EQ(loaded.m_arrowY, 240.5f);
    // A record cut short fails.
    ASSERT_EQ(file.Seek(0), 0);
    const int32_t size = file.GetSize();
    file.Close();
    // The file holds just this record, so leaving out its last two bytes lets the read run dry at
    // the very end, after the other fields have come through.
    std::vector<char> bytes(static_cast<size_t>(size) - 2);
    {
        CGameFile whole;
        ASSERT_TRUE(whole.Open(path.c_str(), "rb"));
        ASSERT_TRUE(whole.Read(bytes.data(), bytes.size()));
    }
    const std::string cut = dir.File("cut.bin");
    {
        CGameFile out;
        ASSERT_TRUE(out.Open(cut.c_str(), "wb"));
        ASSERT_TRUE(out.Write(bytes.data(), bytes.size()));
    }
    CGameFile in;
    ASSERT_TRUE(in.Open(cut.c_str(), "rb"));
    ASSERT_TRUE(in.ReadU32(type));
    CInfoBarTriggerObject truncated;
    EXPECT_FALSE(truncated.Load(&in));
}
} // namespace

/*
 * Sets keys on the simulated hardware, polls the input layer and compares the notifications that
 * come out as words such as "down 30". The keyboard keeps a state between polls, and most
 * expectations follow from it: a release is found by comparing a new reading with that state, so
 * clearing or keeping it decides what is reported later. The table tests at the end use no
 * hardware, but first build a CKeyboard, which fills the tables they look in.
 */
#include "tests/engine/input/InputLayerFixture.h"

#include <gmock/gmock.h>

#include <string>

namespace
{
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// These numbers appear in the notification words and index m_keyState. A is below S and S below
// Space, which fixes the order expected when several change on one poll.
constexpr int kA = 30;
constexpr int kS = 31;
constexpr int kSpace = 57;

class Keyboard : public InputLayerFixture
{
protected:
    CKeyboard& Kb() { return m_layer->m_keyboard; }
};

TEST_F(Keyboard, HeldKeysAreReportedEveryPollAndReleasedOnce)
{
    Init();
    EXPECT_THAT(Poll(), IsEmpty());
    m_hw->SetKey(kA, true);
    for (int poll = 0; poll < 3; ++poll)
        EXPECT_THAT(Poll(), ElementsAre("down 30")) << poll;
    // Two keys on one poll come in ascending order, a release before a press.
    m_hw->SetKey(kA, false);
    // Space is set before S, yet 31 is reported before 57: the order follows the codes, not the
    // order of the changes.
    m_hw->SetKey(kSpace, true);
    m_hw->SetKey(kS, true);
    EXPECT_THAT(Poll(), ElementsAre("up 30", "down 31", "down 57"));
    m_hw->SetKey(kS, false);
    m_hw->SetKey(kSpace, false);
    EXPECT_THAT(Poll(), ElementsAre("up 31", "up 57"));
    EXPECT_THAT(Poll(), IsEmpty());
}

TEST_F(Keyboard, FocusChangesClearTheStateAndBackgroundReleasesAreNeverReported)
{
    Init();
    m_hw->SetKey(kA, true);
    m_hw->SetKey(kS, true);
    EXPECT_THAT(Poll(), ElementsAre("down 30", "down 31"));

    m_layer->UnacquireAll();
    m_hw->foreground = false;
    // Giving up the devices has emptied the stored state, although both keys are still down in the
    // hardware.
    EXPECT_FALSE(Kb().IsAnyKeyDown());
    m_hw->SetKey(kS, false); // let go while another window is in front
    ::testing::internal::CaptureStderr();
    EXPECT_THAT(Poll(), IsEmpty());
    ::testing::internal::GetCapturedStderr();

    m_hw->foreground = true;
    m_layer->AcquireAll();
    // S was cleared from the state and reads as up, so there is no change to report. A reads as
    // down and is reported like any held key.
    EXPECT_THAT(Poll(), ElementsAre("down 30")) << "still held: down again, and no up for S";
}

TEST_F(Keyboard, AnUnreadableKeyboardIsTracedTwiceAndKeepsItsState)
{
    Init();
    m_hw->SetKey(kA, true);
    EXPECT_THAT(Poll(), ElementsAre("down 30"));
    m_hw->foreground = false;
    m_hw->SetKey(kA, false);
    ::testing::internal::CaptureStderr();
    EXPECT_THAT(Poll(), IsEmpty());
    // The whole text is compared, with the line numbers written in it, so a change to either
    // message or number must be made here too.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "GAME_TRACE -- FILE:'Keyboard' LINE:82 -- [CKeyboard] Failed to aquire keyboard!\n"
              "GAME_TRACE -- FILE:'Keyboard' LINE:87 -- [CKeyboard] Failed to aquire keyboard twice!\n");
    // A was let go, but the failed reading did not touch the state, so the key counts as down
    // until a reading succeeds.
    EXPECT_TRUE(Kb().IsKeyDown(kA));
}

TEST_F(Keyboard, WithNotifyClearedTheStateFollowsSilently)
{
    Init();
    m_hw->SetKey(kA, true);
    EXPECT_THAT(Poll(), ElementsAre("down 30"));
    // The flag holds back the notifications only; each poll still updates the state.
    Kb().m_notify = false;
    m_hw->SetKey(kA, false);
    m_hw->SetKey(kS, true);
    EXPECT_THAT(Poll(), IsEmpty());
    EXPECT_TRUE(Kb().IsAnyKeyDown());
    EXPECT_EQ(Kb().m_keyState[kS], platform::kInputDown);
    EXPECT_EQ(Kb().m_keyState[kA], 0);
    Kb().m_notify = true;
    // The silent poll already took the release of A into the state, so no difference is left to
    // report. S is still held and is reported as on any poll.
    EXPECT_THAT(Poll(), ElementsAre("down 31")) << "the release of A is never reported";
    m_hw->SetKey(kS, false);
    EXPECT_THAT(Poll(), ElementsAre("up 31"));
    EXPECT_FALSE(Kb().IsAnyKeyDown());
}

TEST_F(Keyboard, KeysOutsideTheTablesGiveNothing)
{
    // Both ends of int are tried, as a check of the upper bound alone would let a negative code
    // index in front of the table. The lowest int is written as a difference because 2147483648
    // does not fit an int.
    for (int code : {-1, 256, 1000, -2147483647 - 1, 2147483647})
    {
        EXPECT_EQ(CKeyboard::KeyToChar(code, 0), 0) << code;
        EXPECT_STREQ(CKeyboard::GetKeyName(code), "") << code;
    }
    Init();
    EXPECT_FALSE(Kb().IsKeyDown(-1));
    EXPECT_FALSE(Kb().IsKeyDown(256));
}

TEST(KeyTables, Characters)
{
    CKeyboard keyboard; // fills the tables
    const struct
    {
        int code;
        // The lowest bit decides: in the cases below 3 gives 'a' as 1 does, and 2 gives 'A' as 0
        // does.
        int lower;
        char expected;
    } kCases[] = {
        {30, 1, 'a'}, {30, 0, 'A'}, {16, 1, 'q'}, {50, 0, 'M'}, {2, 0, '!'},  {2, 1, '1'},   {3, 0, '@'},
        {11, 0, ')'}, {12, 0, '_'}, {13, 1, '='}, {40, 0, '"'}, {43, 0, '|'}, {43, 1, '\\'}, {53, 0, '?'},
        {57, 0, ' '}, {57, 1, ' '}, {71, 0, '7'}, {82, 1, '0'}, {28, 0, 0},   {28, 1, 0},    {1, 0, 0},
        {74, 0, 0},   {42, 0, 0},   {30, 3, 'a'}, {30, 2, 'A'}, {0, 0, 0},    {255, 0, 0},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(CKeyboard::KeyToChar(c.code, c.lower), c.expected) << c.code << " lower " << c.lower;
}

TEST(KeyTables, NamesAreWholeAndOnlyForDefinedKeys)
{
    CKeyboard keyboard;
    const struct
    {
        int code;
        const char* name;
    } kCases[] = {{1, "ESCAPE"},     {14, "BACK"},         {28, "RETURN"}, {29, "LCONTROL"},
                  {57, "SPACE"},     {141, "NUMPADEQUAL"}, {142, ""},      {156, "NUMPADENTER"},
                  {157, "RCONTROL"}, {200, "UP"},          {203, "LEFT"},  {205, "RIGHT"},
                  {208, "DOWN"},     {230, "WEBFAVORITE"}, {0, ""},        {84, ""},
                  {255, ""},         {237, "MEDIASELECT"}};
    for (const auto& c : kCases)
        EXPECT_STREQ(CKeyboard::GetKeyName(c.code), c.name) << c.code;

    // Totals over all 256 codes catch a name that was lost, added or cut short outside the cases
    // above. Eleven characters is the length of NUMPADENTER, for one.
    int named = 0;
    size_t longest = 0;
    for (int code = 0; code < 256; ++code)
    {
        const std::string name = CKeyboard::GetKeyName(code);
        named += name.empty() ? 0 : 1;
        longest = std::max(longest, name.size());
    }
    EXPECT_EQ(named, 144);
    EXPECT_EQ(longest, 11u);
}

} // namespace

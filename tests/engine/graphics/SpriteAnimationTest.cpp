// Playing an animation against the application's frame time.
#include "engine/graphics/SpriteAnimation.h"
#include "engine/app/ApplicationManager.h"
#include "engine/core/FrameClock.h"
#include "engine/graphics/MVSprite.h"
#include "engine/graphics/Sprite.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Plays hand-linked frames, so no pack or picture is needed. The sprite owns the frames; the
// vector only remembers their addresses, which lets a test turn the current frame back into an
// index.
class SpriteAnimationTest : public ::testing::Test
{
protected:
    // An animation of count frames (pictures are not needed to play it).
    void MakeSprite(int count, int framesPerSecond, bool loop)
    {
        // Releasing deletes the frames of an earlier call, so the vector must be emptied too or it
        // would keep dangling pointers.
        sprite.Release();
        frames.clear();
        CSprite* last = nullptr;
        for (int i = 0; i < count; ++i)
        {
            auto* frame = new CSprite;
            frames.push_back(frame);
            if (last == nullptr)
                sprite.m_pFirstFrame = frame;
            else
                last->m_pNext = frame;
            last = frame;
        }
        sprite.m_frameCount = count;
        sprite.m_framesPerSecond = framesPerSecond;
        sprite.m_loop = loop ? 1 : 0;
    }

    // Compares addresses, and gives -1 when the current frame is null or not one of ours.
    int FrameIndex() const
    {
        for (size_t i = 0; i < frames.size(); ++i)
            if (frames[i] == animation.GetFrame())
                return static_cast<int>(i);
        return -1;
    }

    // The frame shown after each of n updates of frameTime milliseconds.
    std::vector<int> Play(int n, double frameTime)
    {
        // Update takes its time step from FrameClock, so the step must be set first. It stays in
        // force for later updates as well.
        FrameClock().SetFrameTimeMs(frameTime);
        std::vector<int> shown;
        for (int i = 0; i < n; ++i)
        {
            animation.Update();
            shown.push_back(FrameIndex());
        }
        return shown;
    }

    CApplicationManager app{nullptr, false};
    CMVSprite sprite;
    std::vector<CSprite*> frames;
    CSpriteAnimation animation;
};

TEST_F(SpriteAnimationTest, LoopingAnimationShowsEachFrameForItsPeriodAndStartsAgain)
{
    // Ten frames a second give a period of 100 ms. Results are noted after each update, so frame 0
    // appears three times at first: the fourth update reaches 100 ms and already shows frame 1.
    MakeSprite(4, 10, true);
    animation.SetSprite(&sprite);
    EXPECT_EQ(FrameIndex(), 0);
    EXPECT_FALSE(animation.IsEnded());
    EXPECT_FLOAT_EQ(animation.m_framePeriod, 100.0f);
    // 25 ms a pass: four passes a frame; after 16 the first frame comes back.
    EXPECT_EQ(Play(20, 25.0), (std::vector<int>{0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 0, 0, 0, 0, 1}));
    EXPECT_FALSE(animation.IsEnded());
}

TEST_F(SpriteAnimationTest, NonLoopingAnimationEndsOnItsLastFrame)
{
    MakeSprite(4, 10, false);
    animation.SetSprite(&sprite);
    // Sixteen updates of 25 ms make 400 ms, or 4.0 periods, the full length of four frames.
    EXPECT_EQ(Play(16, 25.0).back(), 3);
    EXPECT_TRUE(animation.IsEnded());
    EXPECT_FLOAT_EQ(animation.m_runningTime, 4.0f);
    EXPECT_EQ(Play(5, 1000.0), (std::vector<int>{3, 3, 3, 3, 3}));

    // Binding again restarts it.
    animation.SetSprite(&sprite);
    EXPECT_FALSE(animation.IsEnded());
    EXPECT_EQ(FrameIndex(), 0);
}

TEST_F(SpriteAnimationTest, ALongPassStepsOneFrameOnly)
{
    MakeSprite(6, 10, true);
    animation.SetSprite(&sprite);
    // 250 ms is 2.5 periods. The frame index follows the time and becomes 2, while the shown frame
    // moves one link along the list, to frame 1.
    EXPECT_EQ(Play(1, 250.0), (std::vector<int>{1}));
    EXPECT_FLOAT_EQ(animation.m_runningTime, 2.5f);
    EXPECT_EQ(animation.m_frameIndex, 2);
}

TEST_F(SpriteAnimationTest, SingleFramesAndNoSpriteDoNotPlay)
{
    MakeSprite(1, 10, true);
    animation.SetSprite(&sprite);
    EXPECT_TRUE(animation.IsEnded()) << "one frame is ended as soon as it is bound";
    EXPECT_EQ(Play(3, 100.0), (std::vector<int>{0, 0, 0}));

    // Unbinding comes before the next MakeSprite, which deletes the frame that was bound.
    animation.SetSprite(nullptr);
    EXPECT_EQ(animation.GetFrame(), nullptr);
    EXPECT_FALSE(animation.IsEnded());
    animation.Update();
    EXPECT_EQ(animation.GetFrame(), nullptr);

    // A rate of 0 never advances and never turns a bad time into a frame.
    MakeSprite(3, 0, true);
    animation.SetSprite(&sprite);
    EXPECT_EQ(Play(3, 100.0), (std::vector<int>{0, 0, 0}));
}
} // namespace

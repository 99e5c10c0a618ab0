#pragma once

#include "engine/app/AppScreen.h"
#include "engine/graphics/MVHugeSprite.h"
#include "engine/sound/MVNAudioStream.h"
#include "game/hud/FontImpact.h"

#include <bitset>
#include <cstdint>
#include <functional>

// The screen of the intro story after New Game: seven pictures with one caption line
// at a time under them, each line fading in over its first second and out over its
// last of eight; a new picture fades in over half a second. A key shows the next line
// at once (not while a picture fades in), Escape fades out and ends the story, and at
// the end the done action runs (the application's world map). Keys held when the story
// began act only once they were released. Main thread only.
class CStoryScreen : public CAppScreen
{
public:
    static constexpr int32_t kSlideCount = 7;
    static constexpr int32_t kLineCount = 15;
    static constexpr int32_t kLinesPerSlide[kSlideCount] = {4, 2, 2, 1, 2, 2, 2};
    static const char* const kLines[kLineCount];
    static constexpr float kLineMs = 8000.0f;
    static constexpr float kCaptionFadeMs = 1000.0f;
    static constexpr float kFirstFadeInMs = 1500.0f;
    static constexpr float kSlideFadeInMs = 500.0f;
    static constexpr float kEndFadeOutMs = 1500.0f;
    static constexpr float kEscapeFadeOutMs = 500.0f;
    static constexpr int kKeyEscape = 1;
    static constexpr int32_t kPictureY = 134;
    static constexpr int32_t kCaptionX = 20;
    static constexpr int32_t kCaptionY = 533;

    // What runs when the story is over (the world map); nothing while unset.
    void SetDoneAction(std::function<void()> action) { m_doneAction = std::move(action); }

    // The music playing, a fresh frame time, the story from its start and a fade-in.
    void Enter() override;
    // Back to the first slide and line with the font and the pictures loaded.
    virtual void Load();
    // The pictures, the music and the font's sprite released.
    void Leave() override;
    void Update() override;
    void Draw() override;
    void OnKeyDown(int key) override;
    void OnKeyUp(int key) override;

    // The caption's alpha at a time into its line (0-255).
    static int32_t CaptionAlpha(float lineTime);
    // The text of a line of a slide; null past the slide's lines.
    static const char* LineText(int32_t slide, int32_t line);

    CFontImpact m_font{true};
    int32_t m_lastKey = 0;
    CMVHugeSprite m_slides[kSlideCount];
    int32_t m_slide = 0;
    int32_t m_line = 0;
    float m_lineTime = 0.0f;
    bool m_ending = false;
    CMVNAudioStream m_music;

private:
    void ReleaseSlides();
    static bool IsFading();

    std::function<void()> m_doneAction;
    // Keys that were down when the story began and have not come up since.
    std::bitset<256> m_heldAtEnter;
};

#pragma once

#include <cstdint>

class CMVSprite;

// One glyph of a bitmap font: its rectangle in the first frame of the font's sprite,
// in pixels, right and bottom edges exclusive. x1 = 0 means the code has no glyph.
struct BitmapGlyph
{
    int32_t x0 = 0;
    int32_t y0 = 0;
    int32_t x1 = 0;
    int32_t y1 = 0;

    bool Present() const { return x1 != 0; }
};

// Text drawn from one sprite of the art pack that holds the glyph images. The derived
// font owns the sprite object and names it (the two virtual operations) and fills the
// glyph table in its constructor; this base draws and measures. Character codes are
// taken as unsigned bytes: codes 0-254 have a table entry, 255 never has a glyph.
// Main thread only (drawing); Load may run on the loading thread.
class CBitmapFont
{
public:
    static constexpr int kGlyphCount = 255;
    static constexpr int kSpriteNameSize = 256;

    CBitmapFont() = default;
    CBitmapFont(const CBitmapFont&) = delete;
    CBitmapFont& operator=(const CBitmapFont&) = delete;
    // The derived font destroys its sprite; the base has nothing of its own to free.
    virtual ~CBitmapFont() = default;

    // The sprite object the derived font owns.
    virtual CMVSprite* GetSprite() = 0;
    // Writes the sprite's art-pack name into buffer (kSpriteNameSize characters).
    virtual void GetSpriteName(char* buffer) = 0;

    // Loads the glyph sprite from the art pack at its stored size; an absent name is
    // fatal through the sprite loader.
    void Load();

    // Draws in white with the given alpha (0-255); returns the length of the text.
    int32_t DrawText(int32_t x, int32_t y, const char* text, int32_t alpha);
    // Draws with a full colour, 0xAARRGGBB. A line feed returns to x and moves down by
    // the line height + 2.
    void DrawTextColored(int32_t x, int32_t y, const char* text, uint32_t colour);
    // alignment 0 as DrawTextColored; 1 ends the text at x; 2 centres it on x (half the
    // width, fractions dropped); others draw at x. With alignment 1 or 2 a line feed
    // returns to the given x and moves down by the line height alone.
    void DrawTextAligned(int32_t x, int32_t y, const char* text, uint32_t colour, int32_t alignment);
    // width: sum of (x1 - x0 + spacing) over the characters with a glyph; height: the
    // largest glyph height among them. Line feeds are not counted. Null text: 0 and 0.
    void GetTextExtent(const char* text, int32_t* width, int32_t* height) const;

    // The glyph of a code; code 255 answers a glyph that is not present.
    const BitmapGlyph& GetGlyph(uint8_t code) const;
    int32_t GetSpacing() const { return m_spacing; }
    // y1 - y0 of the glyph of "A".
    int32_t GetLineHeight() const;

protected:
    CMVSprite* m_pSprite = nullptr;
    BitmapGlyph m_glyphs[kGlyphCount];
    int32_t m_spacing = 2;

private:
    // Draws text from (x, y); at a line feed x returns to lineX and y moves by lineStep.
    void DrawRun(int32_t x, int32_t y, const char* text, uint32_t colour, int32_t lineX, int32_t lineStep);
};

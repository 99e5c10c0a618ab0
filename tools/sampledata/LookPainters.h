#pragma once

#include "tools/sampledata/ArtLook.h"
#include "tools/sampledata/Colour.h"

#include <cairo.h>

#include <cstdint>

// The painters of the looks, one file a family. Internal to the sample art.
namespace tools
{
// What a painter knows of the frame it draws.
struct FrameInfo
{
    const ArtEntry& entry;
    int index;       // 0 .. count - 1
    int count;       // frames of the entry, at least 1
    double phase;    // index / count: a loop's position, 0 inclusive to 1 exclusive
    double progress; // index / (count - 1): a one-pass animation's position, 0 to 1
    double turn;     // radians counter-clockwise, for looks whose frames are turns
    uint64_t seed;   // of the entry's name: the same in every frame

    int Width() const { return entry.width; }
    int Height() const { return entry.height; }
    // The entry's tint, or the look's own colour.
    Rgba Tint(uint32_t fallback) const { return Rgba::Hex(entry.tint != 0 ? entry.tint : fallback); }
};

void PaintCraft(cairo_t* cr, const FrameInfo& frame);
void PaintEffect(cairo_t* cr, const FrameInfo& frame, const TypeFaces& faces);
void PaintTiles(cairo_t* cr, const FrameInfo& frame, Canvas& canvas);
void PaintSpace(cairo_t* cr, const FrameInfo& frame, const TypeFaces& faces, Canvas& canvas);
void PaintMenuPart(cairo_t* cr, const FrameInfo& frame, const TypeFaces& faces);
void PaintHudPart(cairo_t* cr, const FrameInfo& frame, const TypeFaces& faces);
void PaintLoadingPart(cairo_t* cr, const FrameInfo& frame, const TypeFaces& faces, Canvas& canvas);
void PaintFontImage(cairo_t* cr, const FrameInfo& frame, const TypeFaces& faces);
void PaintPickup(cairo_t* cr, const FrameInfo& frame);
void PaintShipPart(cairo_t* cr, const FrameInfo& frame);
void PaintMine(cairo_t* cr, const FrameInfo& frame);
void PaintObstacle(cairo_t* cr, const FrameInfo& frame);
void PaintBeamPart(cairo_t* cr, const FrameInfo& frame);
void PaintEgyptEnemy(cairo_t* cr, const FrameInfo& frame);
void PaintStoryPart(cairo_t* cr, const FrameInfo& frame, const TypeFaces& faces, Canvas& canvas);
void PaintEnemyGunPart(cairo_t* cr, const FrameInfo& frame);
void PaintSpaceEnemy(cairo_t* cr, const FrameInfo& frame);
void PaintWalkerPart(cairo_t* cr, const FrameInfo& frame);
void PaintSpaceBossPart(cairo_t* cr, const FrameInfo& frame);
void PaintUnMonsterPart(cairo_t* cr, const FrameInfo& frame);
void PaintRocketPart(cairo_t* cr, const FrameInfo& frame);
void PaintCaveEnemy(cairo_t* cr, const FrameInfo& frame);
} // namespace tools

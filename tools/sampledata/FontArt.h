#pragma once

#include "game/hud/GameFontLayouts.h"
#include "tools/sampledata/ArtLook.h"

#include <vector>

namespace tools
{
// The glyph tables of the fonts that read one font image: "FontImpact" serves the
// standard and the lower large font and the HUD font; the other two one font each.
// Empty for looks that are not font images.
std::vector<const BitmapGlyph*> FontTablesOf(ArtLook look);
} // namespace tools

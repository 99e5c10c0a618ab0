#pragma once

// The class-wide sprites and sounds of all the effects (the explosions, the nuke
// explosion, debris, smoke trails and ship damage effects) in one call each, for the
// level's resource loading and release. Loading skips what is already loaded; the
// medium and heavy explosions are loaded at the size the graphics detail of that
// moment asks for. Run while a level loads (the loading thread) or on the main thread,
// never while effects draw.
void LoadEffectSprites();
void LoadEffectSounds();
void UnloadEffectResources();

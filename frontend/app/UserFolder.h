#pragma once

#include "engine/core/GameString.h"

// The per-user folder of the game ("Morvane Studios ZKorvath Demo" in the user's data
// folder, created when missing), with its trailing separator; the working folder when
// the user has no home. Saved games live in "SaveGames" under it.
CGameString GetUserGameFolder();
// "SaveGames" in the per-user folder, without a trailing separator: the save folder of
// CSaveGameManager. Created when missing.
CGameString GetSaveGameFolder();
// "GameSettings.dat" in the per-user folder.
CGameString GetSettingsFilePath();

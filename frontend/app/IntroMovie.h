#pragma once

#include <string>
#include <vector>

// The fixed command line of the movie player: the movie, full screen at 800 x 600 or
// windowed at the movie's own size, and the sound taken from its audio pack. Movie and
// pack are found in the working folder.
std::vector<std::string> IntroMovieCommandLine(bool fullScreen);

// Plays the intro movie: starts the movie player found beside the game's executable
// and waits for it to end. A player that cannot be started is skipped at once; what it
// ends with does not matter to the game. True when the player ran, false when it was
// skipped.
bool LaunchIntroMovie(bool fullScreen);
// The same with the player at playerPath.
bool LaunchIntroMovie(bool fullScreen, const std::string& playerPath);

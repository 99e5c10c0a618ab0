/*
 * Builds the movie player's arguments and runs it to its end; the one-argument launch adds the
 * player's path beside the executable and hands over to the two-argument one.
 */
#include "frontend/app/IntroMovie.h"

#include "platform/system/Process.h"

std::vector<std::string> IntroMovieCommandLine(bool fullScreen)
{
    if (fullScreen)
        return {"MVNPlayer", "morvanelogo.ogg", "1", "800", "600", "MorvaneLogo.mvk", "MorvaneLogos.ogg"};
    return {"MVNPlayer", "morvanelogo.ogg", "0", "0", "0", "MorvaneLogo.mvk", "MorvaneLogos.ogg"};
}

bool LaunchIntroMovie(bool fullScreen)
{
    return LaunchIntroMovie(fullScreen, platform::ExecutableFolder() + "MVNPlayer");
}

bool LaunchIntroMovie(bool fullScreen, const std::string& playerPath)
{
    return platform::RunProgramAndWait(playerPath, IntroMovieCommandLine(fullScreen));
}

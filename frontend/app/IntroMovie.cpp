#include "frontend/app/IntroMovie.h"

#include "platform/system/Process.h"

std::vector<std::string> IntroMovieCommandLine(bool fullScreen)
{
    if (fullScreen)
        return {"MVNPlayer", "morvanelogo.ogg", "1", "800", "600", "MorvaneLogo.mvk", "MorvaneLogos.ogg"};
    return {"MVNPlayer", "morvanelogo.ogg", "0", "0", "0", "MorvaneLogo.mvk", "MorvaneLogos.ogg"};
}

void LaunchIntroMovie(bool fullScreen)
{
    LaunchIntroMovie(fullScreen, platform::ExecutableFolder() + "MVNPlayer");
}

void LaunchIntroMovie(bool fullScreen, const std::string& playerPath)
{
    platform::RunProgramAndWait(playerPath, IntroMovieCommandLine(fullScreen));
}

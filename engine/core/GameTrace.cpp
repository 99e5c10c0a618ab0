/*
 * Builds one trace line in a stack buffer, with null texts taken as empty, and passes it to
 * LogLine.
 */
#include "engine/core/GameTrace.h"

#include "engine/core/FormatCut.h"
#include "engine/core/GameLog.h"

void GameTrace(const char* file, int line, const char* text)
{
    char buffer[kFormatBufferSize];
    FormatCut(buffer, "\n", "GAME_TRACE -- FILE:'%s' LINE:%d -- %s\n", file != nullptr ? file : "", line,
              text != nullptr ? text : "");
    LogLine(buffer);
}

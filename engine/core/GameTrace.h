#pragma once

// Writes "GAME_TRACE -- FILE:'<file>' LINE:<line> -- <text>\n" to the debugger output
// and the log; never stops the program. file is the source name without extension.
// A line longer than 255 characters is cut (its line end is kept).
void GameTrace(const char* file, int line, const char* text);

#define GAME_TRACE(file, line, text) ::GameTrace((file), (line), (text))

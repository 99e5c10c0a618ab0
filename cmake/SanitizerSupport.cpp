// Linked into every program of a sanitizer build and every fuzz program only.
//
// Graphics and sound drivers are loaded at run time and unloaded again at shut-down;
// the leak checker then cannot name the module a driver allocation came from, so it
// can neither be told apart from ours nor suppressed. Keeping every loaded module in
// memory until exit lets the suppressions below name the drivers.
#include <dlfcn.h>

extern "C" int dlclose(void* handle)
{
    (void)handle;
    return 0;
}

// What the drivers keep for the whole process is not ours.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libEGL\nleak:libGLX\nleak:libGL.so\nleak:libGLdispatch\nleak:_dri.so\nleak:libgallium\n"
           "leak:libLLVM\nleak:libglapi\nleak:libSDL2\nleak:libSDL-1.2\nleak:libopenal\nleak:libdbus\n"
           "leak:libX11\nleak:libxcb\nleak:libfontconfig\nleak:libpulse\nleak:libasound\n"
           // Debian's vorbisfile (1.3.7) loses its list of stream serial numbers, a few
           // bytes, when a stream's headers fail to read after that list was begun
           // (tests/fuzz/ogg_vorbis_record/corpus/headers_fail_after_first_page).
           "leak:libvorbisfile\n";
}

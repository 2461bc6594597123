// SDL_mixer, loaded when a window's game opens its sound device (a headless run never does).
#include <SDL_mixer.h>

#include "platform/libs/OnFirstUse.h"

namespace {
// Built at the first call; all the forwards below go through this one object.
wl::LibraryOnFirstUse& Mixer() {
    static wl::LibraryOnFirstUse library("libSDL2_mixer-2.0.so.0");
    return library;
}
}  // namespace

// Each fallback is a value SDL_mixer itself uses for failure or for nothing to report.
// SDL_SetError stores the message and returns -1, which is Mix_OpenAudio's failure code.
// Mix_QuerySpec's 0 means no device is open, the play calls' -1 means no channel was started, and
// Mix_Playing's 0 means the channel is silent.
WL_FORWARD(Mixer, int, Mix_OpenAudio, (int frequency, Uint16 format, int channels, int chunksize),
           (frequency, format, channels, chunksize), SDL_SetError("SDL_mixer is not available"))
WL_FORWARD(Mixer, int, Mix_QuerySpec, (int* frequency, Uint16* format, int* channels), (frequency, format, channels), 0)
WL_FORWARD(Mixer, int, Mix_AllocateChannels, (int count), (count), 0)
WL_FORWARD(Mixer, Mix_Chunk*, Mix_QuickLoad_RAW, (Uint8 * memory, Uint32 length), (memory, length), nullptr)
WL_FORWARD(Mixer, void, Mix_FreeChunk, (Mix_Chunk * chunk), (chunk), void())
WL_FORWARD(Mixer, int, Mix_PlayChannelTimed, (int channel, Mix_Chunk* chunk, int loops, int ticks),
           (channel, chunk, loops, ticks), -1)
WL_FORWARD(Mixer, int, Mix_PlayChannel, (int channel, Mix_Chunk* chunk, int loops), (channel, chunk, loops), -1)
WL_FORWARD(Mixer, int, Mix_Volume, (int channel, int volume), (channel, volume), 0)
WL_FORWARD(Mixer, int, Mix_HaltChannel, (int channel), (channel), 0)
WL_FORWARD(Mixer, int, Mix_Playing, (int channel), (channel), 0)
WL_FORWARD(Mixer, void, Mix_CloseAudio, (void), (), void())

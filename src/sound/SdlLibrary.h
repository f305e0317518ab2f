#pragma once

#include <SDL.h>

// The SDL calls the wave player makes, read from the SDL library when they
// are first needed rather than linked into the program: SDL brings some
// thirty libraries of its own (sound servers, codecs, system services), and
// mapping them all while the window starts would hold the window back. The
// wave player asks for them on the thread that opens its device.
struct SdlLibrary {
    decltype(&::SDL_SetHint) SetHint;
    decltype(&::SDL_InitSubSystem) InitSubSystem;
    decltype(&::SDL_QuitSubSystem) QuitSubSystem;
    decltype(&::SDL_OpenAudioDevice) OpenAudioDevice;
    decltype(&::SDL_CloseAudioDevice) CloseAudioDevice;
    decltype(&::SDL_PauseAudioDevice) PauseAudioDevice;
    decltype(&::SDL_QueueAudio) QueueAudio;
    decltype(&::SDL_ClearQueuedAudio) ClearQueuedAudio;
    decltype(&::SDL_GetQueuedAudioSize) GetQueuedAudioSize;
    decltype(&::SDL_RWFromFile) RWFromFile;
    decltype(&::SDL_LoadWAV_RW) LoadWAV_RW;
    decltype(&::SDL_FreeWAV) FreeWAV;
    decltype(&::SDL_BuildAudioCVT) BuildAudioCVT;
    decltype(&::SDL_ConvertAudio) ConvertAudio;

    // The library's calls, loaded once for the whole program; null when the
    // library or one of its calls cannot be found (the game then plays in
    // silence, as without a sound card). Safe to call from any thread.
    static const SdlLibrary* get();
};

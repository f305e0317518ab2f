/*
 * Opens the SDL library by name at run time and fills an SdlLibrary table with the addresses of
 * the calls the wave player makes. get() builds the table on its first call and returns the same
 * pointer, or null, ever after.
 */
#include "sound/SdlLibrary.h"

#include <dlfcn.h>

#include <memory>

namespace {

// The library's run-time name, as its development files link it.
constexpr const char* kLibraryName = "libSDL2-2.0.so.0";

template <typename Call>
bool find(void* library, const char* name, Call& call)
{
    // The address is cast to the member's exact function type. A missing symbol leaves the member
    // null, and find then returns false.
    call = reinterpret_cast<Call>(dlsym(library, name));
    return call != nullptr;
}

std::unique_ptr<SdlLibrary> load()
{
    // Kept loaded to the end: SDL may still have threads of its own running.
    void* library = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return nullptr;
    auto calls = std::make_unique<SdlLibrary>();
    // The chain stops at the first missing call, and any one missing discards the whole table, so
    // a table that is returned has every member set.
    const bool complete = find(library, "SDL_SetHint", calls->SetHint)
                          && find(library, "SDL_InitSubSystem", calls->InitSubSystem)
                          && find(library, "SDL_QuitSubSystem", calls->QuitSubSystem)
                          && find(library, "SDL_OpenAudioDevice", calls->OpenAudioDevice)
                          && find(library, "SDL_CloseAudioDevice", calls->CloseAudioDevice)
                          && find(library, "SDL_PauseAudioDevice", calls->PauseAudioDevice)
                          && find(library, "SDL_QueueAudio", calls->QueueAudio)
                          && find(library, "SDL_ClearQueuedAudio", calls->ClearQueuedAudio)
                          && find(library, "SDL_GetQueuedAudioSize", calls->GetQueuedAudioSize)
                          && find(library, "SDL_RWFromFile", calls->RWFromFile)
                          && find(library, "SDL_LoadWAV_RW", calls->LoadWAV_RW)
                          && find(library, "SDL_FreeWAV", calls->FreeWAV)
                          && find(library, "SDL_BuildAudioCVT", calls->BuildAudioCVT)
                          && find(library, "SDL_ConvertAudio", calls->ConvertAudio);
    if (!complete)
        return nullptr;
    return calls;
}

}  // namespace

const SdlLibrary* SdlLibrary::get()
{
    // Built on the first call only; a failed load is not retried.
    static const std::unique_ptr<SdlLibrary> calls = load();
    return calls.get();
}

// SPDX-License-Identifier: MIT
#include "engine/sdl/internal/MixerLibrary.h"

#include <SDL.h>

#include <map>
#include <memory>
#include <mutex>

namespace engine {

namespace {

// Loads the SDL_mixer library at run time and fills a table of its functions, once for each file
// name. Load() looks the name up in a map under a mutex, and on a miss LoadFrom() makes the entry,
// resolving the functions through Find(). An entry holds either the table or an error text.
// Failures are kept like successes, so a file that could not be loaded is not tried again.
struct Loaded {
    std::unique_ptr<MixerLibrary> library;  // null: it could not be loaded
    std::string error;
};

// The cast takes its type from the field, so the compiler cannot notice a name paired with the
// wrong field. Only the first missing name is kept, for the error text.
template <class F>
void Find(void* object, const char* name, F& into, std::string& missing) {
    into = reinterpret_cast<F>(SDL_LoadFunction(object, name));
    if (!into && missing.empty()) missing = name;
}

Loaded LoadFrom(const std::string& file) {
    void* object = SDL_LoadObject(file.c_str());
    if (!object) return {nullptr, "cannot load " + file + " (" + SDL_GetError() + ")"};
    auto m = std::make_unique<MixerLibrary>();
    std::string missing;
    Find(object, "Mix_Init", m->Init, missing);
    Find(object, "Mix_Quit", m->Quit, missing);
    Find(object, "Mix_OpenAudio", m->OpenAudio, missing);
    Find(object, "Mix_CloseAudio", m->CloseAudio, missing);
    Find(object, "Mix_AllocateChannels", m->AllocateChannels, missing);
    Find(object, "Mix_ChannelFinished", m->ChannelFinished, missing);
    Find(object, "Mix_HookMusicFinished", m->HookMusicFinished, missing);
    Find(object, "Mix_LoadWAV_RW", m->LoadWAV_RW, missing);
    Find(object, "Mix_FreeChunk", m->FreeChunk, missing);
    Find(object, "Mix_LoadMUS", m->LoadMUS, missing);
    Find(object, "Mix_FreeMusic", m->FreeMusic, missing);
    Find(object, "Mix_PlayChannel", m->PlayChannel, missing);
    Find(object, "Mix_HaltChannel", m->HaltChannel, missing);
    Find(object, "Mix_Volume", m->Volume, missing);
    Find(object, "Mix_Pause", m->Pause, missing);
    Find(object, "Mix_Resume", m->Resume, missing);
    Find(object, "Mix_PlayMusic", m->PlayMusic, missing);
    Find(object, "Mix_HaltMusic", m->HaltMusic, missing);
    Find(object, "Mix_VolumeMusic", m->VolumeMusic, missing);
    Find(object, "Mix_PauseMusic", m->PauseMusic, missing);
    Find(object, "Mix_ResumeMusic", m->ResumeMusic, missing);
    Find(object, "Mix_QuerySpec", m->QuerySpec, missing);
    Find(object, "Mix_SetPostMix", m->SetPostMix, missing);
    Find(object, "Mix_Playing", m->Playing, missing);
    Find(object, "Mix_PlayingMusic", m->PlayingMusic, missing);
    if (!missing.empty()) {
        SDL_UnloadObject(object);
        return {nullptr, file + " has no " + missing + " (SDL_mixer 2.6 or later is needed)"};
    }
    // The object's handle is not stored: the library stays loaded, and with it the addresses in
    // the table stay valid.
    return {std::move(m), {}};
}

}  // namespace

const MixerLibrary* MixerLibrary::Load(const std::string& file, std::string& error) {
    static std::mutex mutex;
    static std::map<std::string, Loaded> loaded;
    // Held while loading too, so a second thread asking for the same file waits and then finds the
    // entry.
    const std::lock_guard<std::mutex> lock(mutex);
    auto it = loaded.find(file);
    if (it == loaded.end()) it = loaded.emplace(file, LoadFrom(file)).first;
    // Overwritten on success as well, with an empty text.
    error = it->second.error;
    return it->second.library.get();
}

}  // namespace engine

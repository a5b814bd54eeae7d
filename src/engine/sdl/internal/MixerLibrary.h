// SPDX-License-Identifier: MIT
#pragma once
#include <SDL_mixer.h>

#include <string>

namespace engine {

// SDL_mixer, loaded when the game first asks for sound rather than when the program starts.
// It brings the libraries of every format it can decode (FluidSynth with GLib and JACK,
// FLAC, MP3, Opus, MOD), whose loading and linking would delay the first frame for a sound
// device that opens after the first frame anyway. Only the SDL backend's sources include this header.
struct MixerLibrary {
#if defined(_WIN32)
    static constexpr const char* kFile = "SDL2_mixer.dll";
#elif defined(__APPLE__)
    static constexpr const char* kFile = "libSDL2_mixer-2.0.0.dylib";
#else
    static constexpr const char* kFile = "libSDL2_mixer-2.0.so.0";
#endif

    // The library in `file`, loaded at the first call for it and kept until the process
    // ends (the decoders' libraries are not made to be unloaded). Null if it cannot be
    // loaded or lacks a function, and `error` says which; asked again, the same answer.
    static const MixerLibrary* Load(const std::string& file, std::string& error);

    // The functions the game calls, by their SDL_mixer names without the prefix.
    decltype(&Mix_Init) Init = nullptr;
    decltype(&Mix_Quit) Quit = nullptr;
    decltype(&Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_ChannelFinished) ChannelFinished = nullptr;
    decltype(&Mix_HookMusicFinished) HookMusicFinished = nullptr;
    decltype(&Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_LoadMUS) LoadMUS = nullptr;
    decltype(&Mix_FreeMusic) FreeMusic = nullptr;
    decltype(&Mix_PlayChannel) PlayChannel = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_Volume) Volume = nullptr;
    decltype(&Mix_Pause) Pause = nullptr;
    decltype(&Mix_Resume) Resume = nullptr;
    decltype(&Mix_PlayMusic) PlayMusic = nullptr;
    decltype(&Mix_HaltMusic) HaltMusic = nullptr;
    decltype(&Mix_VolumeMusic) VolumeMusic = nullptr;
    decltype(&Mix_PauseMusic) PauseMusic = nullptr;
    decltype(&Mix_ResumeMusic) ResumeMusic = nullptr;
    decltype(&Mix_QuerySpec) QuerySpec = nullptr;
    decltype(&Mix_SetPostMix) SetPostMix = nullptr;
    decltype(&Mix_Playing) Playing = nullptr;
    decltype(&Mix_PlayingMusic) PlayingMusic = nullptr;
};

}  // namespace engine

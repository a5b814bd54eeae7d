// SPDX-License-Identifier: MIT
#include "engine/sdl/internal/MixerLibrary.h"

namespace engine {

// A page loads no libraries at run time: SDL_mixer is linked into the program, and the
// table holds its functions whatever the file asked for.
const MixerLibrary* MixerLibrary::Load(const std::string&, std::string& error) {
    static const MixerLibrary linked = [] {
        MixerLibrary m;
        m.Init = &Mix_Init;
        m.Quit = &Mix_Quit;
        m.OpenAudio = &Mix_OpenAudio;
        m.CloseAudio = &Mix_CloseAudio;
        m.AllocateChannels = &Mix_AllocateChannels;
        m.ChannelFinished = &Mix_ChannelFinished;
        m.HookMusicFinished = &Mix_HookMusicFinished;
        m.LoadWAV_RW = &Mix_LoadWAV_RW;
        m.FreeChunk = &Mix_FreeChunk;
        m.LoadMUS = &Mix_LoadMUS;
        m.FreeMusic = &Mix_FreeMusic;
        m.PlayChannel = &Mix_PlayChannel;
        m.HaltChannel = &Mix_HaltChannel;
        m.Volume = &Mix_Volume;
        m.Pause = &Mix_Pause;
        m.Resume = &Mix_Resume;
        m.PlayMusic = &Mix_PlayMusic;
        m.HaltMusic = &Mix_HaltMusic;
        m.VolumeMusic = &Mix_VolumeMusic;
        m.PauseMusic = &Mix_PauseMusic;
        m.ResumeMusic = &Mix_ResumeMusic;
        m.QuerySpec = &Mix_QuerySpec;
        m.SetPostMix = &Mix_SetPostMix;
        m.Playing = &Mix_Playing;
        m.PlayingMusic = &Mix_PlayingMusic;
        return m;
    }();
    error.clear();
    return &linked;
}

}  // namespace engine

// SPDX-License-Identifier: MIT
// SDL's audio for the browser calls two of Emscripten's library functions that Emscripten
// links only for its own SDL port: naming them as what this one needs links them for ours
// (cmake/WebSite.cmake includes it by name).
mergeInto(LibraryManager.library, {
  splatform_sdl_audio__deps: ['$autoResumeAudioContext', '$dynCall'],
  splatform_sdl_audio: function() {},
});

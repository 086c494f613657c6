// SDL's browser audio calls these emscripten helpers from its own JavaScript; the
// linker sees no C call to them, so this entry brings them in.
mergeInto(LibraryManager.library, {
  cid_sdl_support: function () {},
  cid_sdl_support__deps: ['$autoResumeAudioContext', '$dynCall'],
});

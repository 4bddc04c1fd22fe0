// What SDL's sound on the web calls from Emscripten's library without asking for it.
mergeInto(LibraryManager.library, {
  lakerace_web_sound_deps__deps: ['$autoResumeAudioContext', '$dynCall'],
  lakerace_web_sound_deps: function () {},
});

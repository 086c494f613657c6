// The browser's own voice for the game's spoken lines (WebSpeechAudio). One line at a
// time: a new one cuts the one being said. Module.cidSpeech keeps, for the page's test,
// how many lines were begun and the last one asked for.
mergeInto(LibraryManager.library, {
  $cidSpeech: {
    id: 0, state: 0, began: 0, pausedAt: 0, pausedFor: 0,
    voice: function () {
      var voices = speechSynthesis.getVoices();
      var pick = function (test) { for (var i = 0; i < voices.length; i++) if (test(voices[i].lang || '')) return voices[i]; return null; };
      return pick(function (l) { return /^pt[-_]BR$/i.test(l); }) || pick(function (l) { return /^pt\b/i.test(l); });
    },
    now: function () { return performance.now() / 1000; },
  },
  cid_speech_available__deps: ['$cidSpeech'],
  cid_speech_available: function () {
    return typeof speechSynthesis !== 'undefined' && typeof SpeechSynthesisUtterance !== 'undefined' ? 1 : 0;
  },
  cid_speech_say__deps: ['$cidSpeech'],
  cid_speech_say: function (id, text, pitch, rate, volume, startSeconds) {
    var s = cidSpeech;
    var line = UTF8ToString(text);
    speechSynthesis.cancel();
    s.id = id; s.state = 1; s.began = s.now(); s.pausedFor = 0;
    var u = new SpeechSynthesisUtterance(line);
    u.lang = 'pt-BR';
    var voice = s.voice();
    if (voice) u.voice = voice;
    u.pitch = pitch; u.rate = rate; u.volume = volume;
    var started = false;
    u.onstart = function () { started = true; if (s.id === id) s.began = s.now(); };
    u.onend = u.onerror = function () { if (s.id === id) s.state = 0; };
    // A device without voices never begins: the line counts as said.
    setTimeout(function () { if (!started && s.id === id && s.state === 1) s.state = 0; }, startSeconds * 1000);
    Module.cidSpeech = Module.cidSpeech || { begun: 0 };
    Module.cidSpeech.begun++;
    Module.cidSpeech.last = { text: line, pitch: pitch, rate: rate, volume: volume, voice: voice ? voice.lang : '' };
    speechSynthesis.speak(u);
  },
  cid_speech_stop__deps: ['$cidSpeech'],
  cid_speech_stop: function (id) {
    if (cidSpeech.id !== id || cidSpeech.state === 0) return;
    cidSpeech.state = 0;
    speechSynthesis.cancel();
  },
  cid_speech_pause__deps: ['$cidSpeech'],
  cid_speech_pause: function (id) {
    if (cidSpeech.id !== id || cidSpeech.state !== 1) return;
    cidSpeech.state = 2; cidSpeech.pausedAt = cidSpeech.now();
    speechSynthesis.pause();
  },
  cid_speech_resume__deps: ['$cidSpeech'],
  cid_speech_resume: function (id) {
    if (cidSpeech.id !== id || cidSpeech.state !== 2) return;
    cidSpeech.state = 1; cidSpeech.pausedFor += cidSpeech.now() - cidSpeech.pausedAt;
    speechSynthesis.resume();
  },
  cid_speech_state__deps: ['$cidSpeech'],
  cid_speech_state: function (id) { return cidSpeech.id === id ? cidSpeech.state : 0; },
  cid_speech_time__deps: ['$cidSpeech'],
  cid_speech_time: function (id) {
    var s = cidSpeech;
    if (s.id !== id) return 0;
    return (s.state === 2 ? s.pausedAt : s.now()) - s.began - s.pausedFor;
  },
});

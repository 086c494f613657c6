// The browser's video element for the game's clips (WebVideo). Each opened clip has an
// element of its own, off the page, and a small 2D canvas its pictures are drawn into
// (upside down: textures run bottom row first) to be copied into the game's memory.
// Module.cidVideo shows the page's test the streams and the pictures drawn.
// A clip wanted playing stands still while the game holds it (time scale 0) or the
// page is hidden, and goes on when both let it.
mergeInto(LibraryManager.library, {
  $cidVideo: {
    streams: {},
    hidden: false,
    run: function (s) {
      var go = s.wants && !s.held && !cidVideo.hidden && !s.failed;
      if (go && s.el.paused) s.el.play().catch(function (e) { console.warn('video: ' + e); });
      if (!go && !s.el.paused) s.el.pause();
    },
    init: function () {
      if (cidVideo.ready) return;
      cidVideo.ready = true;
      document.addEventListener('visibilitychange', function () {
        cidVideo.hidden = document.hidden;
        for (var id in cidVideo.streams) cidVideo.run(cidVideo.streams[id]);
      });
    },
  },
  cid_video_open__deps: ['$cidVideo'],
  cid_video_open: function (id, clip) {
    cidVideo.init();
    var el = document.createElement('video');
    var s = { el: el, wants: false, held: false, loop: false, prepared: false, failed: false, ends: 0, drawn: -1,
              canvas: null, ctx: null };
    el.preload = 'auto';
    el.playsInline = true;
    el.addEventListener('loadeddata', function () { s.prepared = true; });
    el.addEventListener('ended', function () {
      s.ends++;
      if (s.loop) { el.currentTime = 0; s.drawn = -1; cidVideo.run(s); } else s.wants = false;
    });
    // The smaller MP4 where the browser plays it; WebM otherwise, or when that fails.
    var file = 'videos/' + encodeURIComponent(UTF8ToString(clip));
    var mp4 = el.canPlayType('video/mp4; codecs="avc1.640028, mp4a.40.2"') !== '';
    el.addEventListener('error', function () {
      if (!mp4) { s.failed = true; return; }
      mp4 = false;
      el.src = file + '.webm';
    });
    el.src = file + (mp4 ? '.mp4' : '.webm');
    cidVideo.streams[id] = s;
    Module.cidVideo = cidVideo;
  },
  cid_video_play__deps: ['$cidVideo'],
  cid_video_play: function (id) {
    var s = cidVideo.streams[id];
    if (!s) return;
    if (s.el.ended) { s.el.currentTime = 0; s.drawn = -1; }
    s.wants = true;
    cidVideo.run(s);
  },
  cid_video_pause__deps: ['$cidVideo'],
  cid_video_pause: function (id) {
    var s = cidVideo.streams[id];
    if (!s) return;
    s.wants = false;
    cidVideo.run(s);
  },
  cid_video_hold__deps: ['$cidVideo'],
  cid_video_hold: function (id, hold) {
    var s = cidVideo.streams[id];
    if (!s) return;
    s.held = !!hold;
    cidVideo.run(s);
  },
  cid_video_close__deps: ['$cidVideo'],
  cid_video_close: function (id) {
    var s = cidVideo.streams[id];
    if (!s) return;
    delete cidVideo.streams[id];
    s.el.pause();
    s.el.removeAttribute('src');
    s.el.load();
  },
  cid_video_loop__deps: ['$cidVideo'],
  cid_video_loop: function (id, loop) {
    var s = cidVideo.streams[id];
    if (s) s.loop = !!loop;
  },
  cid_video_status__deps: ['$cidVideo'],
  cid_video_status: function (id, out) {
    var s = cidVideo.streams[id];
    var f = out >> 3;
    if (!s) { for (var i = 0; i < 6; i++) HEAPF64[f + i] = 0; return; }
    var length = isFinite(s.el.duration) ? s.el.duration : 0;
    HEAPF64[f] = s.prepared ? 1 : 0;
    HEAPF64[f + 1] = s.prepared && s.wants ? 1 : 0;
    HEAPF64[f + 2] = s.el.ended ? length : s.el.currentTime;
    HEAPF64[f + 3] = length;
    HEAPF64[f + 4] = s.ends;
    HEAPF64[f + 5] = s.failed ? 1 : 0;
  },
  cid_video_frame__deps: ['$cidVideo'],
  cid_video_frame: function (id, rgba, width, height) {
    var s = cidVideo.streams[id];
    if (!s || !s.prepared || s.el.readyState < 2 || s.el.currentTime === s.drawn) return 0;
    if (!s.canvas) {
      s.canvas = document.createElement('canvas');
      s.canvas.width = width;
      s.canvas.height = height;
      s.ctx = s.canvas.getContext('2d', { willReadFrequently: true });
      s.ctx.setTransform(1, 0, 0, -1, 0, height);
    }
    s.ctx.drawImage(s.el, 0, 0, width, height);
    HEAPU8.set(s.ctx.getImageData(0, 0, width, height).data, rgba);
    s.drawn = s.el.currentTime;
    cidVideo.pictures = (cidVideo.pictures || 0) + 1;
    return 1;
  },
});

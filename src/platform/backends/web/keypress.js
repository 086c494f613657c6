// A character beyond the first 65,536 (most emoji) has two UTF-16 halves, and a key
// press carries only one in its charCode, which SDL turns into a character: alone, a
// half is no character at all. Chromium sends one key press with the first half (the
// whole character in its `key`), other browsers may send one press per half. Either
// way the halves are stopped here and one key press of the whole character sent in
// their place, before SDL's listener on the window sees them.
(function () {
  var high = 0;
  function send(target, whole) {
    target.dispatchEvent(new KeyboardEvent('keypress', {charCode: whole, bubbles: true, cancelable: true}));
  }
  window.addEventListener('keypress', function (e) {
    if (!e.isTrusted) return;  // the key press sent here
    var c = e.charCode;
    if (c < 0xD800 || c >= 0xE000) { high = 0; return; }
    e.stopImmediatePropagation();
    e.preventDefault();
    if (c < 0xDC00) {
      var key = e.key || '';
      high = 0;
      if (key.length === 2 && key.codePointAt(0) > 0xFFFF) send(e.target, key.codePointAt(0)); else high = c;
      return;
    }
    if (high) send(e.target, 0x10000 + ((high - 0xD800) << 10) + (c - 0xDC00));
    high = 0;
  }, true);
})();

// The page's part of the toolkit: what a desktop and freeglut do around the program's window, and
// what a browser's visitors bring that a desktop mouse does not.
//
// Runs before the program (a pre-js), so it can keep the program from starting where there is no
// WebGL, and its listeners come before the toolkit's, which it registers only when the program starts.
// - The canvas covers the first screen, and its drawing buffer follows the size the page shows it
//   at, in device pixels, also when only the device pixel ratio changes. The picture is a square in
//   it whose side is a whole number of times the 52 cells across (the lattice and its frame), so that
//   every cell has the same device pixels: the largest such square beside the words (in a wide
//   window) or under one line of them (in a narrow one, the rest after it). The GL layer draws in
//   that square (Module.pictureSquare). The page offers full screen, the picture alone.
// - The page's frame on another page may ask, with ?picture-only, for the picture alone: the text
//   is then for screen readers only and the square the largest in the window.
// - Touch and the keyboard reach the program as the mouse presses it knows: a tap or Enter is a left
//   press, a long press or Space a right press, the keys also with nothing focused. Gestures of two
//   or more fingers and swipes make none. The right button's context menu stays closed.
// - The read-out under the words: the sweeps, the energy and |magnetisation| per spin, at each redraw.
// - A lost WebGL context the browser does not give back is reported (the GL layer redraws when it
//   does).
// - The wheel never reaches the toolkit, which would cancel it: the page around a frame scrolls.
(function () {
  var canvas = Module['canvas'];
  var LEFT = 0, RIGHT = 2; // the mouse buttons the toolkit reports
  var LONG_PRESS_MS = 500; // a touch held this long without moving is a right press
  var TOUCH_SLOP = 10; // CSS pixels a finger may wander and still tap or press
  var CONTEXT_RETURN_MS = 2000; // a lost WebGL context not back by then is reported

  function show(id) { document.getElementById(id).hidden = false; }

  // Without WebGL the program could not draw and its toolkit would throw at every redraw: it is not
  // started at all, and the page says what is missing instead of the picture. The context asked for
  // is the program's own, on its canvas, with the attributes the toolkit would ask for (a single
  // buffer, no alpha, depth, stencil or multisampling): the toolkit takes it over (the link's
  // GL_PREINITIALIZED_CONTEXT), so the page makes one context, not a second to ask.
  function programContext() {
    var attributes = { antialias: false, alpha: false, depth: false, stencil: false };
    try {
      return canvas.getContext('webgl', attributes) || canvas.getContext('experimental-webgl', attributes);
    } catch (error) {
      return null;
    }
  }
  var context = programContext();
  if (context) Module['preinitializedWebGLContext'] = context;
  // A page that shows several programs side by side in frames (the home page) loads each with
  // ?start-together: the program then waits, once loaded, until that page says start, which it says
  // to all of them at one moment, so that all read the same second of the clock for their seeds
  // however long each took to load.
  var startTogether = new URLSearchParams(window.location.search).has('start-together') && window.parent !== window;
  function tellReady() { window.parent.postMessage({ isingReady: true }, '*'); }

  if (!context) {
    Module['noInitialRun'] = true;
    canvas.hidden = true;
    show('no-webgl');
    if (startTogether) tellReady(); // nothing to start: the others need not wait for it
    return;
  }
  if (startTogether) {
    Module['preRun'] = [].concat(Module['preRun'] || [], function () {
      addRunDependency('start-together');
      var started = false;
      window.addEventListener('message', function (event) {
        if (started || event.source !== window.parent || !event.data || !event.data.isingStart) return;
        started = true;
        removeRunDependency('start-together');
      });
      tellReady();
    });
  }

  var about = document.getElementById('about');
  var bar = document.getElementById('bar');
  var caution = document.getElementById('caution');
  var offer = document.getElementById('language-offer'); // hidden (no height) unless languages.js shows it
  var fullScreen = document.getElementById('full-screen');
  // Asked for with ?picture-only, which the page's head turns into its class before the first paint.
  var pictureOnly = document.documentElement.classList.contains('picture-only');
  if (pictureOnly) {
    about.classList.add('for-readers'); // placed from the first paint on by the page's .picture-only
    bar.classList.add('for-readers');
    // Words for screen readers only: their links and controls out of the keyboard's way.
    document.querySelectorAll('#bar a, #bar summary, #about a, #about button').forEach(function (element) { element.tabIndex = -1; });
  }
  var CELLS = 52; // the lattice and its white frame, one cell each side, across the picture
  var ASIDE_MIN_REM = 17; // the narrowest column of words beside the picture

  // The largest multiple of CELLS device pixels up to `room`, so that every cell has as many pixels.
  function wholeCells(room) { return Math.max(CELLS, Math.floor(room / CELLS) * CELLS); }

  // Places the picture and the words, in device pixels of the canvas, which covers the first screen:
  // beside the words where that leaves the larger square (the words in a column to its right, the
  // language offer, when shown, at their top), else under the language offer's line, when shown, and
  // the one line of the bar (the rest of the words after the picture, the page scrolling to
  // them); as the picture only, the square alone. Full screen keeps the words' places, with fewer
  // words: the line above, the read-out and the button that leaves. Gives the GL layer the square
  // (Module.pictureSquare); true if it moved.
  function placePicture() {
    var ratio = window.devicePixelRatio || 1;
    var width = canvas.width, height = canvas.height;
    var square;
    if (pictureOnly) {
      var side = wholeCells(Math.min(width, height));
      square = { x: Math.floor((width - side) / 2), y: Math.floor((height - side) / 2), side: side };
    } else {
      var rem = parseFloat(getComputedStyle(document.documentElement).fontSize);
      // The language offer, when shown, is the first line at the top, across the window over the bar.
      offer.style.cssText = 'left: 0; right: 0; top: 0';
      var offerHeight = Math.ceil(offer.offsetHeight * ratio);
      bar.classList.remove('wraps'); // measured as the one line it is above the picture
      var barHeight = Math.ceil(bar.offsetHeight * ratio);
      // In full screen the words after the picture (the read-out, the button that leaves) stay on
      // the screen too: the square under the bar leaves them their room.
      var afterHeight = 0;
      if (document.documentElement.classList.contains('full')) {
        about.style.cssText = 'left: 0; right: 0; top: 0';
        about.className = 'about after';
        afterHeight = Math.ceil(about.offsetHeight * ratio);
      }
      var besideSide = wholeCells(Math.min(height, width - Math.ceil(ASIDE_MIN_REM * rem * ratio)));
      var aboveSide = wholeCells(Math.min(width, height - offerHeight - barHeight - afterHeight));
      // In a window too small for both (300 × 300) the picture keeps 3/4 of the shorter side and the
      // offer comes first after it, at the top of the words.
      var offerAfter = offerHeight > 0 && aboveSide < 0.75 * Math.min(width, height);
      if (offerAfter) aboveSide = wholeCells(Math.min(width, height - barHeight - afterHeight));
      if (besideSide >= aboveSide) {
        // A right-to-left page mirrors the layout, the words to the picture's left; never the picture.
        var rtl = document.documentElement.dir === 'rtl';
        square = { x: rtl ? width - besideSide : 0, y: Math.floor((height - besideSide) / 2), side: besideSide };
        var edge = square.side / ratio + 'px';
        var across = rtl ? 'left: 0; right: ' + edge : 'left: ' + edge + '; right: 0';
        offer.style.cssText = across + '; top: 0'; // at the top of the words, which it may take lines of
        var barTop = offer.offsetHeight;
        bar.style.cssText = across + '; top: ' + barTop + 'px';
        bar.classList.add('wraps'); // beside the picture its line may take more lines, whole
        var aboutTop = barTop + bar.offsetHeight;
        about.style.cssText = across + '; top: ' + aboutTop + 'px; max-height: calc(100vh - ' + aboutTop + 'px)';
        about.className = 'about beside';
      } else {
        var lineTop = offerAfter ? 0 : offerHeight;
        square = { x: Math.floor((width - aboveSide) / 2), y: lineTop + barHeight, side: aboveSide };
        bar.style.cssText = 'left: 0; right: 0; top: ' + lineTop / ratio + 'px';
        var wordsTop = (lineTop + barHeight + aboveSide) / ratio;
        if (offerAfter) {
          offer.style.cssText = 'left: 0; right: 0; top: ' + wordsTop + 'px';
          wordsTop += offer.offsetHeight;
        }
        about.style.cssText = 'left: 0; right: 0; top: ' + wordsTop + 'px';
        about.className = 'about after';
      }
    }
    var last = Module['pictureSquare'];
    Module['pictureSquare'] = square;
    return !last || last.x !== square.x || last.y !== square.y || last.side !== square.side;
  }

  // The canvas's size in device pixels as the browser last drew it (devicePixelContentBoxSize), where
  // it says: at a fractional ratio the box's CSS size times the ratio may round to a pixel more or
  // less than the screen's pixels it covers, and a buffer of another size is stretched, its pixels
  // blended. Elsewhere, the box's exact (fractional) size times the ratio, rounded; so too when the
  // browser's figure is more than that rounding away from it (one from before a resize, or a
  // driver's emulated ratio that the figure leaves out).
  var devicePixels = null;
  function devicePixelSize(cssSize, reported, ratio) {
    var exact = cssSize * ratio;
    return Math.max(1, reported !== undefined && Math.abs(reported - exact) < 1 ? reported : Math.round(exact));
  }
  function fitCanvas() {
    var ratio = window.devicePixelRatio || 1;
    var box = canvas.getBoundingClientRect();
    var width = devicePixelSize(box.width, devicePixels ? devicePixels.width : undefined, ratio);
    var height = devicePixelSize(box.height, devicePixels ? devicePixels.height : undefined, ratio);
    var resized = canvas.width !== width || canvas.height !== height;
    if (resized) {
      canvas.width = width; // a new size clears the picture, so it is drawn again
      canvas.height = height;
    }
    if ((placePicture() || resized) && Module.ctx)
      _glutPostRedisplay();
  }
  fitCanvas();
  window.addEventListener('resize', fitCanvas);
  // The canvas also changes size with no resize of the window: when a scroll bar comes or goes, or
  // its device pixels alone, when the ratio changes.
  if (window.ResizeObserver) {
    var observer = new ResizeObserver(function (entries) {
      var size = entries[entries.length - 1].devicePixelContentBoxSize;
      if (size && size[0]) devicePixels = { width: size[0].inlineSize, height: size[0].blockSize };
      fitCanvas();
    });
    try {
      observer.observe(canvas, { box: 'device-pixel-content-box' });
    } catch (error) { // a browser that does not know that box
      observer.observe(canvas);
    }
  }
  if (caution) caution.querySelector('details').addEventListener('toggle', fitCanvas); // opened, it takes more lines
  // A window moved to a screen of another density changes the ratio alone, with no resize: a query
  // for the present ratio reports its end, and is made anew for the next one.
  (function watchRatio() {
    var query = window.matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
    query.addEventListener('change', function () { fitCanvas(); watchRatio(); }, { once: true });
  })();

  // Full screen shows the picture as large as the screen allows beside the line above it and the
  // read-out; its own button leaves (for a touch screen, which has no Esc), as Esc (the browser's) does.
  var leave = document.getElementById('leave-full-screen');
  fullScreen.addEventListener('click', function () {
    var root = document.documentElement;
    if (root.requestFullscreen) root.requestFullscreen().catch(function () {});
  });
  leave.addEventListener('click', function () {
    if (document.fullscreenElement && document.exitFullscreen) document.exitFullscreen().catch(function () {});
  });
  document.addEventListener('fullscreenchange', function () {
    var full = !!document.fullscreenElement;
    document.documentElement.classList.toggle('full', full);
    fitCanvas();
    // The focus follows the control that is shown, so that Tab and Enter go on from it.
    if (full && document.activeElement === fullScreen) leave.focus();
    else if (!full && document.activeElement === leave) fullScreen.focus();
  });

  // The read-out, at every redraw: the figures are written into the page, where a screen reader
  // finds them when asked, with nothing announced as they change. In a frame they go to the page
  // around it too, which may show them under the picture.
  var readout = { sweeps: document.getElementById('sweeps'), energy: document.getElementById('energy'),
                  magnetisation: document.getElementById('magnetisation') };
  var MINUS = '\u2212';
  var MARK = document.documentElement.getAttribute('data-decimal-mark') || '.'; // the page's language's
  function decimals(value) { return (value < 0 ? MINUS : '') + Math.abs(value).toFixed(3).replace('.', MARK); }
  Module['showReadout'] = function (sweeps, energy, spinSum, spinCount) {
    var figures = { sweeps: String(sweeps), energy: decimals(energy / spinCount),
                    magnetisation: decimals(Math.abs(spinSum) / spinCount) };
    for (var key in figures)
      if (readout[key].textContent !== figures[key]) readout[key].textContent = figures[key];
    if (window.parent !== window) window.parent.postMessage({ isingReadout: figures }, '*');
  };

  // The GL layer redraws when a lost context comes back; until then the model runs on unseen. If the
  // browser does not give it back, only a reload brings the picture back, which the page says.
  var lostNotice;
  canvas.addEventListener('webglcontextlost', function () {
    clearTimeout(lostNotice);
    lostNotice = setTimeout(function () { show('context-lost'); }, CONTEXT_RETURN_MS);
  });
  canvas.addEventListener('webglcontextrestored', function () {
    clearTimeout(lostNotice);
    document.getElementById('context-lost').hidden = true;
  });

  // Whether a point of the window (CSS pixels) lies outside the picture's square.
  function outsidePicture(clientX, clientY) {
    var box = canvas.getBoundingClientRect(), ratio = window.devicePixelRatio || 1;
    var square = Module['pictureSquare'];
    var x = (clientX - box.left) * ratio, y = (clientY - box.top) * ratio;
    return x < square.x || y < square.y || x >= square.x + square.side || y >= square.y + square.side;
  }
  // A press on the white around the picture is none: the mouse's never reaches the toolkit.
  ['mousedown', 'mouseup'].forEach(function (type) {
    window.addEventListener(type, function (event) {
      if (event.isTrusted && event.target === canvas && outsidePicture(event.clientX, event.clientY))
        event.stopImmediatePropagation();
    }, true);
  });

  // A press of `button` as the toolkit takes it from a mouse, at the picture's middle.
  function press(button) {
    var box = canvas.getBoundingClientRect(), ratio = window.devicePixelRatio || 1;
    var square = Module['pictureSquare'];
    var init = { bubbles: true, cancelable: true, view: window, button: button,
                 clientX: box.left + (square.x + square.side / 2) / ratio, clientY: box.top + (square.y + square.side / 2) / ratio };
    canvas.dispatchEvent(new MouseEvent('mousedown', init));
    canvas.dispatchEvent(new MouseEvent('mouseup', init));
  }

  // The toolkit cancels the mouse press, which keeps the canvas from taking the focus: it is given
  // here, so that the keys work after a click too, with no focus ring, which is for the keyboard.
  canvas.addEventListener('mousedown', function (event) {
    if (!event.isTrusted || document.activeElement === canvas) return;
    canvas.classList.add('clicked');
    canvas.focus({ preventScroll: true });
  });
  canvas.addEventListener('blur', function () { canvas.classList.remove('clicked'); });
  canvas.addEventListener('contextmenu', function (event) { event.preventDefault(); });

  // Enter and Space act on the picture when it has the focus, or when nothing else has.
  window.addEventListener('keydown', function (event) {
    if (event.altKey || event.ctrlKey || event.metaKey) return;
    var focused = document.activeElement;
    if (focused && focused !== canvas && focused !== document.body && focused !== document.documentElement) return;
    var button = event.key === 'Enter' ? LEFT : event.key === ' ' ? RIGHT : -1;
    if (button < 0) return;
    event.preventDefault(); // Space would scroll the page, or the one around a frame
    if (!event.repeat) press(button); // a held key presses once, as a held button does
  });

  // Touch: the toolkit would make every finger a left press. These listeners run first and keep the
  // touches from it. A finger that moves is the browser's: a vertical swipe scrolls the page (or the
  // page around a frame) and presses nothing. The lift of a tap or a long press is cancelled, so that
  // the browser sends no mouse events after it.
  var touch = null; // the one finger that may yet tap or long-press: where it began, its timer
  var gesture = false; // two or more fingers came down, or one moved: no press until all are lifted
  function forget() {
    if (touch) clearTimeout(touch.timer);
    touch = null;
  }
  function onTouch(event) {
    if (event.target !== canvas) return;
    event.stopImmediatePropagation();
    var finger = event.changedTouches[0];
    if (event.type === 'touchstart') {
      if (event.touches.length > 1 || touch || gesture || outsidePicture(finger.clientX, finger.clientY)) {
        gesture = true;
        forget();
      } else {
        // On the screen, since the page (and a frame with it) scrolls under the finger.
        touch = { x: finger.screenX, y: finger.screenY, timer: setTimeout(function () {
          touch = null; // held still long enough: a right press, and nothing at the lift
          gesture = true;
          press(RIGHT);
        }, LONG_PRESS_MS) };
      }
    } else if (event.type === 'touchmove') {
      // A move the page may not cancel is one the browser has taken for a scroll.
      if (touch && (!event.cancelable || Math.hypot(finger.screenX - touch.x, finger.screenY - touch.y) > TOUCH_SLOP)) {
        gesture = true; // a drag or a swipe: no press
        forget();
      }
    } else if (event.touches.length === 0) { // the last finger lifted, or the touch cancelled
      var tapped = touch && event.type === 'touchend' && event.cancelable;
      if (event.cancelable) event.preventDefault();
      forget();
      gesture = false;
      if (tapped) press(LEFT);
    }
  }
  ['touchstart', 'touchmove', 'touchend', 'touchcancel'].forEach(function (type) {
    window.addEventListener(type, onTouch, { capture: true, passive: false });
  });

  ['wheel', 'mousewheel', 'DOMMouseScroll'].forEach(function (type) {
    window.addEventListener(type, function (event) { event.stopImmediatePropagation(); },
                            { capture: true, passive: true });
  });
})();

// The page's part of the toolkit: what a desktop and freeglut do around the program's window, and
// what a browser's visitors bring that a desktop mouse does not.
//
// Runs before the program (a pre-js), so it can keep the program from starting where there is no
// WebGL, and its listeners come before the toolkit's, which it registers only when the program starts.
// - The canvas covers the browser window, and its drawing buffer follows the size the page shows it
//   at, in device pixels so that the picture stays crisp, also when only the device pixel ratio
//   changes. The picture keeps the lattice square: it is the largest square that fits beside what
//   the page says about the program (above it in a narrow window, beside it in a wide one), centred
//   in the room left, the rest white. The GL layer draws in that square (Module.pictureSquare).
// - The page's frame on another page may ask, with ?picture-only, for the picture alone: the text
//   is then for screen readers only and the square the largest in the window.
// - Touch and the keyboard reach the program as the mouse presses it knows: a tap or Enter is a left
//   press, a long press or Space a right press. Gestures of two or more fingers make none. The right
//   button's context menu stays closed.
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
  // started at all, and the page says what is missing instead of the picture.
  function hasWebGL() {
    try {
      var probe = document.createElement('canvas');
      var context = probe.getContext('webgl') || probe.getContext('experimental-webgl');
      if (!context) return false;
      var release = context.getExtension('WEBGL_lose_context'); // browsers keep few contexts
      if (release) release.loseContext();
      return true;
    } catch (error) {
      return false;
    }
  }
  if (!hasWebGL()) {
    Module['noInitialRun'] = true;
    canvas.hidden = true;
    show('no-webgl');
    return;
  }

  var about = document.getElementById('about');
  var pictureOnly = new URLSearchParams(window.location.search).has('picture-only');
  if (pictureOnly) about.className = 'for-readers';

  // The largest square in the room from `left`, `top` (buffer pixels) to the buffer's far edges,
  // centred in it.
  function squareIn(left, top) {
    var width = canvas.width - left, height = canvas.height - top;
    var side = Math.max(1, Math.min(width, height));
    return { x: left + Math.floor((width - side) / 2), y: top + Math.floor((height - side) / 2), side: side };
  }

  // Lays the text out beside the picture or above it, whichever leaves the larger square, and gives
  // the GL layer the square; true if it moved.
  function placePicture() {
    var ratio = window.devicePixelRatio || 1;
    var square;
    if (pictureOnly) {
      square = squareIn(0, 0);
    } else {
      about.className = 'about beside';
      var beside = squareIn(Math.ceil(about.getBoundingClientRect().right * ratio), 0);
      var allShowBeside = about.scrollHeight <= about.clientHeight;
      about.className = 'about above';
      var above = squareIn(0, Math.ceil(about.getBoundingClientRect().bottom * ratio));
      square = above;
      if (allShowBeside && beside.side > above.side) {
        about.className = 'about beside';
        square = beside;
      }
    }
    var last = Module['pictureSquare'];
    Module['pictureSquare'] = square;
    return !last || last.x !== square.x || last.y !== square.y || last.side !== square.side;
  }

  function fitCanvas() {
    var ratio = window.devicePixelRatio || 1;
    var width = Math.max(1, Math.round(canvas.clientWidth * ratio));
    var height = Math.max(1, Math.round(canvas.clientHeight * ratio));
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
  // A window moved to a screen of another density changes the ratio alone, with no resize: a query
  // for the present ratio reports its end, and is made anew for the next one.
  (function watchRatio() {
    var query = window.matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
    query.addEventListener('change', function () { fitCanvas(); watchRatio(); }, { once: true });
  })();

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

  // A press of `button` as the toolkit takes it from a mouse, at the canvas's middle.
  function press(button) {
    var box = canvas.getBoundingClientRect();
    var init = { bubbles: true, cancelable: true, view: window, button: button,
                 clientX: box.left + box.width / 2, clientY: box.top + box.height / 2 };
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

  canvas.addEventListener('keydown', function (event) {
    if (event.altKey || event.ctrlKey || event.metaKey) return;
    var button = event.key === 'Enter' ? LEFT : event.key === ' ' ? RIGHT : -1;
    if (button < 0) return;
    event.preventDefault(); // Space would scroll the page, or the one around a frame
    if (!event.repeat) press(button); // a held key presses once, as a held button does
  });

  // Touch: the toolkit would make every finger a left press. These listeners run first and keep the
  // touches from it (and from the browser, which would select, magnify or send mouse events too).
  var touch = null; // the one finger that may yet tap or long-press: where it began, its timer
  var gesture = false; // two or more fingers came down: no press until all are lifted
  function forget() {
    if (touch) clearTimeout(touch.timer);
    touch = null;
  }
  function onTouch(event) {
    if (event.target !== canvas) return;
    event.stopImmediatePropagation();
    if (event.cancelable) event.preventDefault(); // asking for more is refused with a console message
    var finger = event.changedTouches[0];
    if (event.type === 'touchstart') {
      if (event.touches.length > 1 || touch || gesture) {
        gesture = true;
        forget();
      } else {
        touch = { x: finger.clientX, y: finger.clientY, timer: setTimeout(function () {
          touch = null; // held still long enough: a right press, and nothing at the lift
          gesture = true;
          press(RIGHT);
        }, LONG_PRESS_MS) };
      }
    } else if (event.type === 'touchmove') {
      if (touch && Math.hypot(finger.clientX - touch.x, finger.clientY - touch.y) > TOUCH_SLOP) {
        gesture = true; // a drag: no press
        forget();
      }
    } else if (event.touches.length === 0) { // the last finger lifted, or the touch cancelled
      var tapped = touch && event.type === 'touchend';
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

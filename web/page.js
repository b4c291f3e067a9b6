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
// - The read-out under the words: the sweeps, the energy and |magnetisation| per spin, at each redraw,
//   and a plot of the last two against the sweeps, with their exact equilibrium values.
// - The start: the clock's second the lattice is filled from, or the one the address asks for
//   (?start=SECOND), shown with a link to it; the lattice saved as a PNG file.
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
  // The start: the clock's second the lattice is filled from. An address with ?start=SECOND (a whole
  // number of seconds, 0 to 2^32 - 1, given once) asks for that one, so that everyone who opens the
  // link sees the same lattice; any other value gets the clock's second and a line saying so.
  var MAX_START = 4294967295; // the seed is 32 bits
  function startSecond(text) { return /^[0-9]{1,10}$/.test(text) && Number(text) <= MAX_START ? Number(text) : null; }
  var startsAsked = new URLSearchParams(window.location.search).getAll('start');
  var askedStart = startsAsked.length === 1 ? startSecond(startsAsked[0]) : null;
  var togetherStart = null; // the home page's
  var startShown = null;
  Module['chooseStart'] = function (clockSecond) {
    startShown = askedStart !== null ? askedStart : togetherStart !== null ? togetherStart : clockSecond >>> 0;
    showStart();
    return startShown;
  };
  var startTogether = new URLSearchParams(window.location.search).has('start-together') && window.parent !== window;
  function tellReady() { window.parent.postMessage({ isingReady: true }, '*'); }

  if (!context) {
    Module['noInitialRun'] = true;
    canvas.hidden = true;
    show('no-webgl');
    // Nor a plot, a start or a picture to save.
    document.getElementById('plot').hidden = document.getElementById('start').hidden = true;
    document.getElementById('save-picture').parentNode.hidden = true;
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
        if (startSecond(String(event.data.start)) !== null) togetherStart = event.data.start; // the home page's one start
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

  // The start the page shows, and the link to it: this page's address with ?start= and the second,
  // shown as text and copied with one press where the browser lets the page write to the clipboard.
  var startLink = document.getElementById('start-link');
  var copyStart = document.getElementById('copy-start');
  var copied = document.getElementById('start-copied');
  if (startsAsked.length > 0 && askedStart === null) show('start-problem');
  var startLine = document.getElementById('start');
  startLine.hidden = true; // until the program starts
  function showStart() {
    var address = window.location.href.split(/[?#]/)[0], folder = address.slice(0, address.lastIndexOf('/') + 1);
    document.getElementById('start-second').textContent = String(startShown);
    startLink.href = '?start=' + startShown; // this page, relative, as the page's other links are
    // The address in full, its folder broken anywhere a narrow window needs, the page's name never.
    var name = document.createElement('span');
    name.className = 'name';
    name.textContent = address.slice(folder.length) + '?start=' + startShown;
    startLink.textContent = folder;
    startLink.appendChild(name);
    startLine.hidden = false;
    if (navigator.clipboard && navigator.clipboard.writeText && window.isSecureContext) copyStart.parentNode.hidden = false;
  }
  copyStart.addEventListener('click', function () {
    copied.hidden = true;
    navigator.clipboard.writeText(startLink.href).then(function () { copied.hidden = false; }, function () {});
  });

  // The read-out, at every redraw: the figures are written into the page, where a screen reader
  // finds them when asked, with nothing announced as they change. In a frame they go to the page
  // around it too, which may show them under the picture.
  var readout = { sweeps: document.getElementById('sweeps'), energy: document.getElementById('energy'),
                  magnetisation: document.getElementById('magnetisation') };
  var MINUS = '\u2212';
  var MARK = document.documentElement.getAttribute('data-decimal-mark') || '.'; // the page's language's
  function decimals(value) { return (value < 0 ? MINUS : '') + Math.abs(value).toFixed(3).replace('.', MARK); }
  var lattice = null; // where the spins lie, and the sweeps they have had
  Module['showReadout'] = function (sweeps, energy, spinSum, spinCount, spinsAt, stride) {
    var figures = { sweeps: String(sweeps), energy: decimals(energy / spinCount),
                    magnetisation: decimals(Math.abs(spinSum) / spinCount) };
    for (var key in figures)
      if (readout[key].textContent !== figures[key]) readout[key].textContent = figures[key];
    if (window.parent !== window) window.parent.postMessage({ isingReadout: figures }, '*');
    lattice = { at: spinsAt >> 2, stride: stride, side: Math.round(Math.sqrt(spinCount)), sweeps: sweeps };
    plotPoint(sweeps, energy / spinCount, Math.abs(spinSum) / spinCount);
  };

  // The plot beside the read-out: the energy and |magnetisation| per spin at each redraw against the
  // sweeps since the start (a point each time the sweeps change; at least the last PLOT_SWEEPS sweeps
  // shown, twice as many kept), with the exact equilibrium values at the page's temperature as dashed
  // lines: the program's own lattice's energy (Kaufman) and the infinite lattice's |m| (Yang), worked
  // out by the build with the model's code (Module.plotExact). Its
  // numbers in the page's decimal mark; in a right-to-left page the sweeps run from the right. A
  // sentence for screen readers says the latest values and the range shown; nothing is announced.
  var PLOT_SWEEPS = 1000;
  var ENERGY_AXIS = { low: -2, high: 0.25, ticks: [-2, -1, 0] }; // J per spin: −2 is all aligned
  var MAGNETISATION_AXIS = { low: 0, high: 1, ticks: [0, 0.5, 1] };
  var ENERGY_COLOUR = '#b00020', MAGNETISATION_COLOUR = '#1a55b0', EXACT_COLOUR = '#111';
  var main = document.querySelector('main');
  var plotPanels = { energy: document.getElementById('plot-energy'), magnetisation: document.getElementById('plot-magnetisation') };
  var points = []; // { sweeps, energy, magnetisation }, per spin
  var exactValues = Module['plotExact']; // worked out by the build (exact_values.cpp)
  Module['plotPoints'] = points;
  var rightToLeft = document.documentElement.dir === 'rtl';
  function plotFigure(value) { return decimals(value).replace(new RegExp('\\' + MARK + '?0+$'), ''); } // ticks: 0.5, −1, 0
  function plotPoint(sweeps, energy, magnetisation) {
    var last = points[points.length - 1];
    if (last && last.sweeps === sweeps) return;
    points.push({ sweeps: sweeps, energy: energy, magnetisation: magnetisation });
    while (points.length > 1 && points[0].sweeps < sweeps - 2 * PLOT_SWEEPS) points.shift();
    // Drawn in a task of its own, after the picture's frame, which it would lengthen (a slow phone's
    // first frame most of all); once for any number of points that came meanwhile.
    if (!plotAsked) plotAsked = setTimeout(function () { plotAsked = 0; drawPlot(); }, 0);
  }
  var plotAsked = 0;
  // One panel: an SVG drawing in its box, in CSS pixels, redrawn whole (a few hundred points at most).
  function drawPanel(box, key, axis, from, to) {
    var width = box.clientWidth, height = box.clientHeight;
    var font = parseFloat(getComputedStyle(box).fontSize);
    var gap = font * 0.4, labels = font * 2.2; // the room of a tick's figure: −0.5 at most
    var left = rightToLeft ? gap : labels, right = rightToLeft ? width - labels : width - gap;
    var top = font * 0.6, bottom = height - font * 1.6;
    function x(sweeps) {
      var along = (sweeps - from) / (to - from);
      return (rightToLeft ? right - along * (right - left) : left + along * (right - left)).toFixed(1);
    }
    function y(value) {
      return (bottom - (Math.max(axis.low, Math.min(axis.high, value)) - axis.low) / (axis.high - axis.low) * (bottom - top)).toFixed(1);
    }
    function line(y0, style) { return '<line x1="' + left + '" x2="' + right + '" y1="' + y0 + '" y2="' + y0 + '" ' + style + '/>'; }
    function text(x0, y0, anchor, words, baseline) {
      return '<text x="' + x0 + '" y="' + y0 + '" text-anchor="' + anchor + '" dominant-baseline="' + baseline + '">' + words + '</text>';
    }
    var drawing = '';
    axis.ticks.forEach(function (tick) {
      drawing += line(y(tick), 'stroke="#999"') + text(rightToLeft ? right + gap : left - gap, y(tick), rightToLeft ? 'start' : 'end',
                                                      plotFigure(tick), 'middle');
    });
    [from, to].forEach(function (sweeps, end) {
      drawing += text(x(sweeps), bottom + gap, (end === 1) !== rightToLeft ? 'end' : 'start', String(sweeps), 'hanging');
    });
    drawing += line(y(exactValues[key]), 'stroke="' + EXACT_COLOUR + '" stroke-width="2" stroke-dasharray="6 4"');
    var path = '';
    points.forEach(function (point, k) {
      if (point.sweeps < from) return;
      var at = x(point.sweeps) + ' ' + y(point[key]);
      path += (k === 0 || points[k - 1].sweeps < from ? 'M' + at + 'L' : 'L') + at; // a lone point shows as a dot
    });
    drawing += '<path d="' + path + '" fill="none" stroke="' + (key === 'energy' ? ENERGY_COLOUR : MAGNETISATION_COLOUR) +
      '" stroke-width="3" stroke-linecap="round" stroke-linejoin="round"/>';
    box.innerHTML = '<svg xmlns="http://www.w3.org/2000/svg" width="' + width + '" height="' + height + '" viewBox="0 0 ' + width +
      ' ' + height + '" fill="#111">' + drawing + '</svg>';
  }
  var summary = {};
  document.querySelectorAll('[data-plot]').forEach(function (element) { summary[element.getAttribute('data-plot')] = element; });
  function drawPlot() {
    if (!exactValues || !points.length || plotPanels.energy.clientWidth === 0) return;
    var latest = points[points.length - 1];
    var to = Math.max(100, Math.ceil(latest.sweeps / 100) * 100), from = Math.max(0, to - 100 - PLOT_SWEEPS); // 1000 or more
    drawPanel(plotPanels.energy, 'energy', ENERGY_AXIS, from, to);
    drawPanel(plotPanels.magnetisation, 'magnetisation', MAGNETISATION_AXIS, from, to);
    var shown = points.filter(function (point) { return point.sweeps >= from; });
    var range = function (key, end) { return decimals(Math[end].apply(null, shown.map(function (point) { return point[key]; }))); };
    var words = { sweeps: String(latest.sweeps), energy: decimals(latest.energy), magnetisation: decimals(latest.magnetisation),
                  from: String(shown[0].sweeps), 'energy-low': range('energy', 'min'), 'energy-high': range('energy', 'max'),
                  'magnetisation-low': range('magnetisation', 'min'), 'magnetisation-high': range('magnetisation', 'max'),
                  'energy-exact': decimals(exactValues.energy), 'magnetisation-exact': decimals(exactValues.magnetisation) };
    for (var key in words)
      if (summary[key] && summary[key].textContent !== words[key]) summary[key].textContent = words[key];
    if (plotAround) tellPlot(shown);
  }
  // On the home page the plot is shown under the picture, outside this frame: the page around it
  // asks for it with the size of its panels and its type (CSS pixels), and is sent, at each drawing,
  // the panels as drawn here, the plot's words in this page's language (their figures, each isolated
  // left to right, apart) and the points shown.
  var plotAround = null;
  var plotBox = document.getElementById('plot');
  function tellPlot(shown) {
    var parts = [].map.call(plotBox.children, function (part) {
      var isPanel = part.classList.contains('panel'), figures = {};
      part.querySelectorAll('[data-plot]').forEach(function (figure) { figures[figure.getAttribute('data-plot')] = figure.textContent; });
      return { tag: part.tagName.toLowerCase(), className: part.className, panel: isPanel, content: part.innerHTML, figures: figures };
    });
    window.parent.postMessage({ isingPlot: { title: about.querySelector('h1').textContent.replace(/\s+/g, ' ').trim(), parts: parts,
                                             points: shown } }, '*');
  }
  window.addEventListener('message', function (event) {
    var size = event.source === window.parent && event.data && event.data.isingPlotSize;
    if (!size) return;
    plotAround = size;
    [plotPanels.energy, plotPanels.magnetisation].forEach(function (panel) {
      panel.style.cssText = 'width: ' + size.width + 'px; height: ' + size.height + 'px; font-size: ' + size.font + 'px';
    });
    drawPlot();
  });
  if (window.ResizeObserver) {
    var plotObserver = new ResizeObserver(drawPlot);
    plotObserver.observe(plotPanels.energy);
  }

  // The saved picture: the lattice as it stands, read from the model's spins, in its white frame, at
  // SAVED_CELL pixels a cell (red for +1, black for −1, the first index left to right, the second
  // bottom to top, as drawn), a PNG named by the program, the start and the sweeps, which its tEXt
  // chunks (Program, Start, Sweeps) hold too.
  var SAVED_CELL = 8;
  function crc32(bytes) {
    var crc = -1;
    for (var k = 0; k < bytes.length; ++k) {
      crc ^= bytes[k];
      for (var bit = 0; bit < 8; ++bit) crc = (crc >>> 1) ^ (0xedb88320 & -(crc & 1));
    }
    return (crc ^ -1) >>> 0;
  }
  function textChunk(keyword, text) { // length, type, keyword, NUL, text, CRC of type to text
    var body = new TextEncoder().encode('tEXt' + keyword + '\0' + text);
    var chunk = new Uint8Array(body.length + 8), view = new DataView(chunk.buffer);
    view.setUint32(0, body.length - 4);
    chunk.set(body, 4);
    view.setUint32(body.length + 4, crc32(body));
    return chunk;
  }
  document.getElementById('save-picture').addEventListener('click', function () {
    if (!lattice) return;
    var program = main.getAttribute('data-program'), side = lattice.side, across = side + 2;
    var picture = document.createElement('canvas');
    picture.width = picture.height = across * SAVED_CELL;
    var g = picture.getContext('2d');
    g.fillStyle = '#fff';
    g.fillRect(0, 0, picture.width, picture.height);
    for (var i = 0; i < side; ++i) {
      for (var j = 0; j < side; ++j) {
        g.fillStyle = HEAP32[lattice.at + i * lattice.stride + j] > 0 ? '#f00' : '#000';
        g.fillRect((i + 1) * SAVED_CELL, (side - j) * SAVED_CELL, SAVED_CELL, SAVED_CELL);
      }
    }
    var name = program + '-start' + startShown + '-sweeps' + lattice.sweeps;
    var texts = [textChunk('Program', program), textChunk('Start', String(startShown)), textChunk('Sweeps', String(lattice.sweeps))];
    picture.toBlob(function (blob) {
      blob.arrayBuffer().then(function (buffer) {
        var png = new Uint8Array(buffer), afterHeader = 8 + 25; // the signature, then IHDR's 13 bytes and its 12 around them
        var file = new Blob([png.subarray(0, afterHeader)].concat(texts, [png.subarray(afterHeader)]), { type: 'image/png' });
        var link = document.createElement('a');
        link.download = name + '.png';
        link.href = URL.createObjectURL(file);
        document.body.appendChild(link);
        link.click();
        link.remove();
        setTimeout(function () { URL.revokeObjectURL(link.href); }, 60000);
      });
    }, 'image/png');
  });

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

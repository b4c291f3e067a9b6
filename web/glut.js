// The toolkit for the browser: the few calls of GL/glut.h the viewer makes, on the page's canvas
// (Module.canvas), linked in place of the toolchain's own GLUT, whose window management (full
// screen, pointer lock, resizing, keys, wheel, touch as a mouse) the page does itself (page.js) or
// does not need, and which would weigh on every page's load.
// - glutCreateWindow makes the canvas's WebGL context current, the one page.js made
//   (Module.preinitializedWebGLContext), single-buffered RGB without depth, stencil or
//   multisampling unless the display mode asks for them; Module.ctx is that context.
// - A mouse button pressed on the canvas, and released anywhere, reaches the mouse function (the
//   button as the browser numbers it, GLUT_DOWN 0 or GLUT_UP 1, the point in the canvas's pixels).
//   The press is cancelled, as a desktop toolkit takes it from the window system.
// - glutPostRedisplay asks for one call of the display function at the next animation frame,
//   however many times it is asked until then; glutTimerFunc calls back once after its delay.
// - glutMainLoop draws once and hands the page to the browser's event loop.
mergeInto(LibraryManager.library, {
  $WebGlut: { displayMode: 0, displayFunc: 0, mouseFunc: 0, frameAsked: false },

  $webGlutMouse__deps: ['$WebGlut', '$callUserCallback'],
  $webGlutMouse: function (event, state) {
    var canvas = Module['canvas'];
    var box = canvas.getBoundingClientRect();
    var x = Math.floor((event.clientX - box.left) * canvas.width / (box.width || 1));
    var y = Math.floor((event.clientY - box.top) * canvas.height / (box.height || 1));
    event.preventDefault();
    callUserCallback(function () { {{{ makeDynCall('viiii', 'WebGlut.mouseFunc') }}}(event.button, state, x, y); });
  },

  glutInit__deps: ['$WebGlut', '$webGlutMouse'],
  glutInit: function (argcp, argv) {
    window.addEventListener('mousedown', function (event) {
      if (WebGlut.mouseFunc && event.target === Module['canvas']) webGlutMouse(event, 0 /* GLUT_DOWN */);
    }, true);
    window.addEventListener('mouseup', function (event) {
      if (WebGlut.mouseFunc) webGlutMouse(event, 1 /* GLUT_UP */);
    }, true);
  },

  glutInitDisplayMode__deps: ['$WebGlut'],
  glutInitDisplayMode: function (mode) { WebGlut.displayMode = mode; },

  glutCreateWindow__deps: ['$WebGlut', '$GL'],
  glutCreateWindow: function (name) {
    var mode = WebGlut.displayMode;
    var handle = GL.createContext(Module['canvas'], {
      antialias: (mode & 0x0080 /* GLUT_MULTISAMPLE */) !== 0, depth: (mode & 0x0010 /* GLUT_DEPTH */) !== 0,
      stencil: (mode & 0x0020 /* GLUT_STENCIL */) !== 0, alpha: (mode & 0x0008 /* GLUT_ALPHA */) !== 0, majorVersion: 1 });
    if (!handle) return 0;
    GL.makeContextCurrent(handle);
    Module.ctx = GLctx;
    return 1; // the one window
  },

  glutDisplayFunc__deps: ['$WebGlut'],
  glutDisplayFunc: function (func) { WebGlut.displayFunc = func; },

  glutMouseFunc__deps: ['$WebGlut'],
  glutMouseFunc: function (func) { WebGlut.mouseFunc = func; },

  glutPostRedisplay__deps: ['$WebGlut', '$callUserCallback'],
  glutPostRedisplay: function () {
    if (!WebGlut.displayFunc || WebGlut.frameAsked) return;
    WebGlut.frameAsked = true;
    requestAnimationFrame(function () {
      WebGlut.frameAsked = false;
      callUserCallback(function () { {{{ makeDynCall('v', 'WebGlut.displayFunc') }}}(); });
    });
  },

  glutTimerFunc__deps: ['$safeSetTimeout'],
  glutTimerFunc: function (msec, func, value) {
    safeSetTimeout(function () { {{{ makeDynCall('vi', 'func') }}}(value); }, msec);
  },

  // The loop holds the runtime alive: without its count, newer toolchains end the runtime after the
  // first callback, and every later press, key and timer is ignored.
  glutMainLoop__deps: ['glutPostRedisplay', '$runtimeKeepalivePush'],
  glutMainLoop: function () {
    runtimeKeepalivePush();
    _glutPostRedisplay();
    throw 'unwind'; // main returns to the browser, the program stays
  },
});

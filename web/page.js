// The page's part of the toolkit: what a desktop window manager and freeglut's default reshape do.
// The canvas's drawing buffer follows the size the page shows it at, in device pixels so that the
// picture stays crisp, and the viewport follows the buffer, so the picture stretches with the browser
// window. The right button's context menu is kept closed, since the right button sweeps.
(function () {
  var canvas = Module['canvas'];

  // The toolkit listens for the wheel on the window and calls preventDefault there, which browsers
  // refuse, with a console message, in listeners they take as passive, as they take window-level
  // wheel listeners by default. Its wheel listeners are registered as not passive instead.
  var addListener = window.addEventListener;
  window.addEventListener = function (type, listener, options) {
    if ((type === 'mousewheel' || type === 'DOMMouseScroll' || type === 'wheel') && typeof options !== 'object')
      options = { capture: !!options, passive: false };
    return addListener.call(this, type, listener, options);
  };

  function fitCanvas() {
    var ratio = window.devicePixelRatio || 1;
    var width = Math.max(1, Math.round(canvas.clientWidth * ratio));
    var height = Math.max(1, Math.round(canvas.clientHeight * ratio));
    if (canvas.width === width && canvas.height === height)
      return;
    canvas.width = width; // a new size clears the picture, so it is drawn again
    canvas.height = height;
    if (Module.ctx) {
      Module.ctx.viewport(0, 0, width, height);
      _glutPostRedisplay();
    }
  }

  fitCanvas();
  window.addEventListener('resize', fitCanvas);
  canvas.addEventListener('contextmenu', function (event) { event.preventDefault(); });
})();

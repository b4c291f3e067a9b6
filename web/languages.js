// The language chooser (its offer is web/language-offer.js's, near the top).
(function () {
  var chooser = document.currentScript.previousElementSibling;
  // A page in a frame that asks for its picture alone has no chooser: its page around it has one.
  if (new URLSearchParams(window.location.search).has('picture-only')) chooser.hidden = true;
})();

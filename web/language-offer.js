// The language chooser's offer: when the visitor's browser prefers one of the page's other languages
// to the page's own, a link to it is shown in the offer's place (#language-offer, near the top), in
// that language's words. The page never goes there by itself. Run where the offer is, before anything
// after it is laid out, so that the line it takes moves nothing: the versions are the head's
// alternates (each with its offer's words), which come before it.
(function () {
  var offer = document.getElementById('language-offer');
  // A page in a frame that asks for its picture alone has no chooser: its page around it has one.
  if (new URLSearchParams(window.location.search).has('picture-only')) return;
  var links = document.querySelectorAll('link[rel="alternate"][hreflang][data-offer]');
  var own = document.documentElement.lang.toLowerCase();
  // A browser's language matches a version whose tag equals it or begins it ("de-AT" takes "de",
  // "pt" and "pt-PT" take "pt-BR", "zh", "zh-CN" and "zh-SG" take "zh-Hans").
  function version(wanted) {
    wanted = wanted.toLowerCase();
    if (wanted === 'zh-tw' || wanted === 'zh-hk' || wanted === 'zh-hant') return null;
    var primary = wanted.split('-')[0];
    var best = null;
    for (var k = 0; k < links.length; ++k) {
      var tag = links[k].getAttribute('hreflang').toLowerCase();
      if (tag === wanted) return links[k];
      if (!best && tag.split('-')[0] === primary) best = links[k];
    }
    return best;
  }
  var wanted = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || ''];
  for (var k = 0; k < wanted.length; ++k) {
    var link = version(wanted[k]);
    if (!link) continue;
    if (link.getAttribute('hreflang').toLowerCase() === own) return; // the page is in the preferred one
    var offered = document.createElement('a');
    offered.href = link.getAttribute('href');
    offered.hreflang = offered.lang = link.getAttribute('hreflang');
    offered.textContent = link.getAttribute('data-offer');
    offer.appendChild(offered);
    offer.hidden = false;
    return;
  }
})();

// JavaScript functions of the page that the game's libraries call.
mergeInto(LibraryManager.library, {
  // SDL asks this for the canvas's pixels per CSS pixel when it sizes the canvas (at start and
  // on every resize). The page answers with the ratio it chose to draw at (index.html,
  // drawRatio): the display's own ratio, capped where more pixels would only cost frames, and 1
  // for SDL's software renderer, whose picture is as large as the canvas in CSS pixels.
  emscripten_get_device_pixel_ratio: function () {
    if (Module['dashlineDrawRatio']) return Module['dashlineDrawRatio']();
    return (typeof devicePixelRatio == 'number' && devicePixelRatio) || 1.0;
  },
});

// The drawing buffer's pixels per CSS pixel, for SDL's canvas: the game's own ratio
// (drawing_buffer.cpp), which caps the display's and lowers it while frames come late.
mergeInto(LibraryManager.library, {
  emscripten_get_device_pixel_ratio: function() {
    var device = (typeof devicePixelRatio == "number" && devicePixelRatio) || 1.0;
    return Module.tessoriaDrawing ? Module.tessoriaDrawing.ratio : Math.min(device, 2);
  },
});

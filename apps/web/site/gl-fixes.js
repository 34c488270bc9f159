// Emscripten 3.1.6 passes glBufferSubData's size to WebGL2's bufferSubData as its length, where 0
// means "to the end of the source": an empty upload then copies the whole heap and fails with
// "buffer overflow" on every frame. An empty upload does nothing in GL ES, so here too.
mergeInto(LibraryManager.library, {
  glBufferSubData__sig: 'viiii',
  glBufferSubData: function (target, offset, size, data) {
    if (!size) return;
    GLctx.bufferSubData(target, offset, HEAPU8, data, size);
  },
});

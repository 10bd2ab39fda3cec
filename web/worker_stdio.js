// The program's standard streams in the page's worker (an emscripten
// library). The program reads standard input alone: reading suspends the
// run, by Asyncify, until the worker has bytes typed by the user. What the
// program writes, to standard output or error, goes to the page's console as
// it is written, a whole write at a time.
//
// Why not emscripten's own streams: its print buffers output by line, which
// would hide the prompt, left open on its line, until the next newline; and
// a read that blocks the worker with Atomics.wait needs cross-origin
// isolation, which a plain static server (or a file opened from disk) does
// not give.
//
// Written for Debian's emscripten 3.1.6. It rests on that version's
// internals: mergeInto and LibraryManager, Asyncify.handleSleep, and the
// HEAPU8 and HEAPU32 views of memory; a newer emscripten may rename them.
mergeInto(LibraryManager.library, {
  fd_read__deps: ['$Asyncify'],
  fd_read: function (fd, iov, iovcnt, pnum) {
    return Asyncify.handleSleep(function (wakeUp) {
      Module['readInput']().then(function (bytes) {
        var done = 0;
        for (var i = 0; i < iovcnt && done < bytes.length; i++) {
          var ptr = HEAPU32[(iov + i * 8) >> 2];
          var len = HEAPU32[(iov + i * 8 + 4) >> 2];
          var part = bytes.subarray(done, done + len);
          HEAPU8.set(part, ptr);
          done += part.length;
        }
        Module['unreadInput'](bytes.subarray(done));
        HEAPU32[pnum >> 2] = done;
        wakeUp(0);
      });
    });
  },
  fd_write: function (fd, iov, iovcnt, pnum) {
    var written = 0;
    for (var i = 0; i < iovcnt; i++) {
      var ptr = HEAPU32[(iov + i * 8) >> 2];
      var len = HEAPU32[(iov + i * 8 + 4) >> 2];
      Module['writeOutput'](HEAPU8.slice(ptr, ptr + len));
      written += len;
    }
    HEAPU32[pnum >> 2] = written;
    return 0;
  },
});

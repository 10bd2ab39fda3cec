// Node.js opens /dev/null, for reading and writing, in place of a standard
// stream that the program was started without, so that the program would
// read an empty input, or write to nowhere and succeed. Such a stream is
// closed again here, for the program alone, as it was given: reading or
// writing it then fails with EBADF, as it does natively. Linux says how a
// descriptor was opened; elsewhere the streams stay as Node.js made them.
Module['onRuntimeInitialized'] = function () {
  var fs = require('fs');
  for (var fd = 0; fd < 3; fd++) {
    try {
      var flags = /^flags:\s*([0-7]+)$/m.exec(fs.readFileSync('/proc/self/fdinfo/' + fd, 'utf8'));
      var readAndWrite = flags !== null && (parseInt(flags[1], 8) & 3) === 2;
      if (readAndWrite && fs.readlinkSync('/proc/self/fd/' + fd) === '/dev/null') {
        FS.streams[fd] = null;
      }
    } catch (e) {
      // No /proc: not Linux.
    }
  }
};

// Once the game's frame loop runs (BrowserLoop calls Module.sgFetchLatePackages), the page
// fetches the packages the game can start without (Module.sgLatePackages, set by the page: the
// spoken narrations), so the first frame waits for spacegaze.data alone. Each is NAME.data with its file table in NAME.json (emscripten's
// file_packager); its files land in the file system where the first package would have put
// them, and the audio system reads a clip at its first play once it is there. The run log
// says when a package has come, or why it has not.
Module.sgFetchLatePackages = function () {
  (Module.sgLatePackages || []).forEach(function (name) {
    var fetchPart = function (ext) {
      // Under its published name where the page has one (a hashed name, kept for good).
      var url = Module.locateFile ? Module.locateFile(name + ext) : name + ext;
      return fetch(url).then(function (r) {
        if (!r.ok) throw new Error('HTTP ' + r.status + ' for ' + name + ext);
        return ext === '.json' ? r.json() : r.arrayBuffer();
      });
    };
    Promise.all([fetchPart('.json'), fetchPart('.data')]).then(function (parts) {
      var table = parts[0], bytes = new Uint8Array(parts[1]);
      if (bytes.length !== table.remote_package_size)
        throw new Error(name + '.data has ' + bytes.length + ' bytes, not ' + table.remote_package_size);
      table.files.forEach(function (f) {
        FS.mkdirTree(f.filename.substring(0, f.filename.lastIndexOf('/')));
        FS.writeFile(f.filename, bytes.subarray(f.start, f.end));
      });
      Module.ccall('sg_web_info', null, ['string'], ['assets: ' + name + ' arrived: ' + table.files.length +
                   ' files, ' + Math.round(bytes.length / 1024) + ' kB']);
      // Kept for offline play by the page's service worker (sw.js), once there is one.
      if (navigator.serviceWorker && window.isSecureContext) {
        navigator.serviceWorker.ready.then(function (registration) {
          ['.json', '.data'].forEach(function (ext) {
            var url = Module.locateFile ? Module.locateFile(name + ext) : name + ext;
            if (registration.active) registration.active.postMessage({keep: url});
          });
        }).catch(function () {});
      }
    }).catch(function (e) {
      Module.ccall('sg_web_warn', null, ['string'], ['assets: ' + name + ' did not arrive (' +
                   (e.message || e) + '); they play nothing']);
    });
  });
};

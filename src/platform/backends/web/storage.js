// Saves and settings in the browser's persistent storage: /cidadela lives in IndexedDB.
// Before the game starts, the stored files are read back into the page's file system;
// after each file is put in place (every save and settings write ends with a rename
// onto its final name), the folder is stored away again, so a game survives closing
// the tab. Module.cidStored counts the completed stores, Module.cidStoreError keeps
// the last failure.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var root = '/cidadela';
  FS.mkdir(root);
  FS.mount(IDBFS, {}, root);
  Module.cidStored = 0;
  Module.cidStoreError = null;
  addRunDependency('cidadela-storage');
  FS.syncfs(true, function (err) {
    if (err) Module.cidStoreError = String(err);
    removeRunDependency('cidadela-storage');
  });

  var storing = false, again = false;
  function store() {
    if (storing) { again = true; return; }
    storing = true;
    FS.syncfs(false, function (err) {
      storing = false;
      if (err) Module.cidStoreError = String(err); else Module.cidStored++;
      if (again) { again = false; store(); }
    });
  }
  var rename = FS.rename;
  FS.rename = function (from, to) {
    var result = rename.apply(FS, arguments);
    if (String(to).indexOf(root + '/') === 0) store();
    return result;
  };
});

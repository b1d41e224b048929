// Runs before the game's code: the command line from the page's query, and the
// files that earlier visits kept in localStorage (see BrowserMain.cpp).
var Module = typeof Module !== 'undefined' ? Module : {};
Module.arguments = ['--data-dir', '/mindgym'];
(function() {
  // ?seed=7&debug&offline&ads=... become --seed 7 --debug --offline --ads ...
  var query = new URLSearchParams(window.location.search);
  query.forEach(function(value, key) {
    if (key === 'data-dir') return;
    Module.arguments.push('--' + key);
    if (value !== '') Module.arguments.push(value);
  });
})();
Module.preRun = Module.preRun || [];
Module.preRun.push(function() {
  FS.mkdirTree('/mindgym');
  var store;
  try {
    store = window.localStorage;
  } catch (e) {
    // Storage turned off for this page: the game runs, and forgets on leaving.
    console.error('mindgym: no localStorage, settings last only as long as the page: ' + e);
    return;
  }
  for (var i = 0; i < store.length; i++) {
    var key = store.key(i);
    if (key.indexOf('mindgym:') !== 0) continue;
    var path = key.slice('mindgym:'.length);
    var text = store.getItem(key);
    var bytes = new Uint8Array(text.length);
    for (var j = 0; j < text.length; j++) bytes[j] = text.charCodeAt(j);
    FS.mkdirTree(path.substring(0, path.lastIndexOf('/')) || '/');
    FS.writeFile(path, bytes);
  }
});

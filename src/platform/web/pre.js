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
  for (var i = 0; i < localStorage.length; i++) {
    var key = localStorage.key(i);
    if (key.indexOf('mindgym:') !== 0) continue;
    var path = key.slice('mindgym:'.length);
    var text = localStorage.getItem(key);
    var bytes = new Uint8Array(text.length);
    for (var j = 0; j < text.length; j++) bytes[j] = text.charCodeAt(j);
    FS.mkdirTree(path.substring(0, path.lastIndexOf('/')) || '/');
    FS.writeFile(path, bytes);
  }
});

// What the browser test and the page benchmark share: a static server for the
// built page, and headless Chromium started the way this machine allows.
'use strict';

const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const puppeteer = require('puppeteer-core');

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream', '.svg': 'image/svg+xml', '.png': 'image/png',
                '.webmanifest': 'application/manifest+json' };

// Serves `dir` on a free loopback port; `extra(name, res)` may answer a path itself.
function serve(dir, extra = () => false) {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
    if (extra(name, res)) return;
    const file = path.join(dir, name === '/' ? 'index.html' : name);
    if (!file.startsWith(dir + path.sep) || !fs.existsSync(file)) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch (e) { /* next */ }
  }
  return null;
}

// Starts headless Chromium on the profile folder `profile`; throws a plain
// message when it cannot.
async function launch(profile, viewport) {
  const executablePath = findChromium();
  if (!executablePath) throw new Error('no chromium on PATH (scripts/setup.sh test installs it)');
  // No background traffic: this machine reaches no network but its package registries.
  const args = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
                '--disable-background-networking', '--disable-component-update',
                '--disable-sync', '--disable-quic', '--no-first-run', `--user-data-dir=${profile}`];
  // Chromium's sandbox does not start as root; users are not root.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  try {
    return await puppeteer.launch({ executablePath, args, headless: true, timeout: 60000,
                                    defaultViewport: viewport });
  } catch (e) {
    throw new Error(`the browser did not start (${executablePath}): ${e.message}`);
  }
}

const newProfile = () => fs.mkdtempSync(path.join(os.tmpdir(), 'mindgym-chromium-'));

// Loads the page and waits for its first frame; returns when that was (ms).
async function openGame(page, url) {
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction(() => window.mindgym && window.mindgym.ready && window.mindgym.frames > 0,
                             { timeout: 60000 });
  return page.evaluate(() => window.mindgym.firstFrameMs);
}

// Waits until the service worker has stored a whole build (at most 10 s); returns
// the cache names and the paths of the stored files.
async function offlineCopy(page, build = '') {
  return page.evaluate(async (build) => {
    await navigator.serviceWorker.ready;
    for (let i = 0; i < 100; i++) {
      const names = await caches.keys();
      if (names.length === 1 && names[0].startsWith('mindgym-' + build)) {
        const files = await (await caches.open(names[0])).keys();
        if (files.length >= 9) return { names, files: files.map((r) => new URL(r.url).pathname) };
      }
      await new Promise((r) => setTimeout(r, 100));
    }
    return { names: await caches.keys(), files: [] };
  }, build);
}

const command = (page, line) => page.evaluate((l) => window.mindgym.command(l), line);

module.exports = { serve, launch, newProfile, openGame, offlineCopy, command };

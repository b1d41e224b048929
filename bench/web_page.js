// Figures of the browser build in headless Chromium: download sizes, time to the
// first frame (new profile, then reloads from the service worker's cache, online
// and with no network), the tab's frame rate on the home screen,
// and the game's own work per frame there.
// usage: scripts/web.sh && NODE_PATH=build/web-node/node_modules node bench/web_page.js [build/web]
// (tests/web/run.sh installs puppeteer-core into build/web-node.)
'use strict';

const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { serve, launch, newProfile, openGame, offlineCopy, command } = require('../tests/web/page.js');

const pageDir = path.resolve(process.argv[2] || 'build/web');
const runs = 5;
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function main() {
  for (const f of ['mindgym.wasm', 'mindgym.js', 'mindgym.data']) {
    const bytes = fs.readFileSync(path.join(pageDir, f));
    console.log(`${f}: ${(bytes.length / 1e6).toFixed(2)} MB, ` +
                `${(zlib.gzipSync(bytes, { level: 9 }).length / 1e6).toFixed(2)} MB gzipped`);
  }
  const server = await serve(pageDir);
  const url = `http://127.0.0.1:${server.address().port}/?seed=1`;
  const cold = [];
  const warm = [];
  const offline = [];
  let fps = 0;
  let work = 0;
  for (let i = 0; i < runs; i++) {
    const profile = newProfile();
    const browser = await launch(profile, { width: 540, height: 960 });
    try {
      const page = await browser.newPage();
      cold.push(await openGame(page, url));
      await offlineCopy(page);
      warm.push(await openGame(page, url));
      await page.setOfflineMode(true);
      offline.push(await openGame(page, url));
      await page.setOfflineMode(false);
      if (i === runs - 1) {
        await sleep(2500);  // past the loading screen, on the home screen
        const f0 = await page.evaluate(() => window.mindgym.frames);
        await sleep(5000);
        fps = ((await page.evaluate(() => window.mindgym.frames)) - f0) / 5;
        work = await page.evaluate(() => {
          const t = performance.now();
          window.mindgym.command('frames 300');
          return (performance.now() - t) / 300;
        });
      }
    } finally {
      await browser.close();
      fs.rmSync(profile, { recursive: true, force: true });
    }
  }
  server.close();
  console.log(`first frame: ${median(cold).toFixed(0)} ms on a new profile, ` +
              `${median(warm).toFixed(0)} ms from the cache, ${median(offline).toFixed(0)} ms ` +
              `from the cache with no network (median of ${runs})`);
  console.log(`home screen: ${fps.toFixed(1)} frames/s in the tab, ` +
              `${work.toFixed(2)} ms of game work (update and draw calls) per frame`);
}

main().catch((e) => {
  console.error(`web_page: ${e.message}`);
  process.exit(1);
});

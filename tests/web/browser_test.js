// Plays the browser build in headless Chromium through window.mindgym.command:
// Odd Number level 1 to its win popup, then a reload that must keep the record.
// usage: node browser_test.js PAGE_DIR [SHOT_DIR]
// MG_DESKTOP_GAME names the desktop binary whose workout board the page must match.
// Fails, never skips, when the browser cannot start.
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const { serve, launch, newProfile, openGame, offlineCopy, command } = require('./page.js');

const pageDir = path.resolve(process.argv[2] || 'build/web');
const shotDir = process.argv[3] ? path.resolve(process.argv[3]) : null;

let passed = 0;
let failed = 0;
function check(what, ok, detail) {
  if (ok) {
    passed++;
    console.log(`ok: ${what}`);
  } else {
    failed++;
    console.log(`FAIL: ${what}${detail === undefined ? '' : ': ' + detail}`);
  }
  return ok;
}

// The remote configuration that the page is pointed at: banners from the second network.
const adsConfig = '{"banner": "1", "fullscreen": "0", "lost_focus": "1"}';
let configRequests = 0;

// Set to serve the page as a next build would: the same files under a service
// worker of another build name.
let nextBuild = false;

function answerConfig(name, res) {
  if (name === '/sw.js' && nextBuild) {
    const text = fs.readFileSync(path.join(pageDir, 'sw.js'), 'utf8')
      .replace("const BUILD = '", "const BUILD = 'next-");
    res.writeHead(200, { 'Content-Type': 'text/javascript' });
    res.end(text);
    return true;
  }
  if (name !== '/config') return false;
  configRequests++;
  res.writeHead(200, { 'Content-Type': 'application/json' });
  res.end(JSON.stringify({ entries: { ADS_CONFIG: adsConfig } }));
  return true;
}

// Objects of a dump.
const objects = (d) => d.objects;
const withComponent = (d, c) => objects(d).filter((o) => o.components && o.components[c]);
const byName = (d, n) => objects(d).find((o) => o.name === n);
const popups = (d) => {
  const m = withComponent(d, 'GameMessageManager')[0];
  return m ? m.components.GameMessageManager.popupStack : [];
};
const textAt = (d, suffix) => {
  const o = objects(d).find((x) => x.path.endsWith(suffix) && x.components.Text);
  return o ? o.components.Text.text : undefined;
};

// A landscape tab: the 9:16 canvas sits letterboxed in its middle.
const viewport = { width: 1280, height: 720, hasTouch: true };
function onPage(canvasPoint, tab = viewport) {
  const s = Math.min(tab.width / 720, tab.height / 1280);
  return [(tab.width - 720 * s) / 2 + canvasPoint[0] * s,
          (tab.height - 1280 * s) / 2 + canvasPoint[1] * s];
}
const centre = (o) => [o.rect[0] + o.rect[2] / 2, o.rect[1] + o.rect[3] / 2];

// Real input goes through the browser's own frames: wait for the scene it leads to.
async function sceneAfter(page, act, scene) {
  await act();
  let d;
  for (let i = 0; i < 50; i++) {
    await new Promise((r) => setTimeout(r, 100));
    d = await dump(page);
    if (d.scene === scene) break;
  }
  return d.scene;
}

const dump = async (page) => JSON.parse(await command(page, 'dump'));

// From the home screen, Odd Number level 1 played to its end by reading the board.
async function playLevelOne(page, shot) {
  for (const line of ['tap Button_Game_10', 'wait 0.2', 'tap Level_1', 'wait 0.3']) {
    await command(page, line);
  }
  const d = await dump(page);
  check('Odd Number level 1 is open', d.scene === '11-OddNumber', d.scene);
  const targets = withComponent(d, 'OddNumberButton')
    .filter((o) => o.components.OddNumberButton.IsClick).map((o) => o.name);
  check('the board has the numbers to find', targets.length > 0);
  if (shot) await saveShot(page, shot);
  for (const t of targets) await command(page, `tap ${t}`);
  await command(page, 'wait 0.6');
  return dump(page);
}

async function saveShot(page, name) {
  const url = await command(page, 'screenshot');
  check(`screenshot "${name}" is a PNG data URL`, url.startsWith('data:image/png;base64,iVBOR'));
  if (shotDir) {
    fs.mkdirSync(shotDir, { recursive: true });
    fs.writeFileSync(path.join(shotDir, name + '.png'), Buffer.from(url.split(',')[1], 'base64'));
  }
}

// Polls the dump until `ok(dump)` holds (real input takes the browser's own frames).
async function until(page, ok, seconds = 5) {
  let d;
  for (let i = 0; i < seconds * 10; i++) {
    d = await dump(page);
    if (ok(d)) return d;
    await new Promise((r) => setTimeout(r, 100));
  }
  return d;
}
// The game's "sound: ..." log lines.
const soundLog = async (page) =>
  (await page.evaluate(() => Module.FS.readFile('/mindgym/mindgym.log', { encoding: 'utf8' })))
    .split('\n').filter((l) => l.includes('sound: '));
const setHidden = (page, hidden) => page.evaluate((h) => window.setPageHidden(h), hidden);
const pause = (ms) => new Promise((r) => setTimeout(r, ms));
const soundOn = (d) => d.sound.on;

// A phone held upright, and then sideways.
const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const sideways = { ...phone, width: 844, height: 390 };

// A finger tap on the centre of the visible object `name`, as a phone's touch screen gives it.
async function fingerTap(page, name, tab) {
  const o = byName(await dump(page), name);
  if (!o) throw new Error(`no object ${name} to tap`);
  const [x, y] = onPage(centre(o), tab);
  await page.touchscreen.tap(x, y);
  await pause(150);
}

async function pageShot(page, name) {
  if (!shotDir) return;
  fs.mkdirSync(shotDir, { recursive: true });
  await page.screenshot({ path: path.join(shotDir, name + '.png') });
}

// The installable, offline, touch-first page on an emulated phone.
async function phoneChecks(url) {
  const profile = newProfile();
  const errors = [];
  const browser = await launch(profile, phone);
  try {
    const page = await browser.newPage();
    page.on('pageerror', (e) => errors.push(e.message));
    await page.evaluateOnNewDocument(() => {
      // Each touch event as it leaves the page: whether the browser may still act on it.
      window.touchLog = [];
      for (const type of ['touchstart', 'touchmove', 'touchend', 'contextmenu']) {
        window.addEventListener(type, (e) => window.touchLog.push([type, e.defaultPrevented]));
      }
      // The page hidden or shown as the browser tells it (another tab, another app).
      window.setPageHidden = (hidden) => {
        if (hidden) {
          for (const [k, v] of [['hidden', true], ['visibilityState', 'hidden']]) {
            Object.defineProperty(document, k, { configurable: true, get: () => v });
          }
        } else {
          delete document.hidden;
          delete document.visibilityState;
        }
        document.dispatchEvent(new Event('visibilitychange'));
      };
    });
    await openGame(page, url);
    const cdp = await page.createCDPSession();

    // Installable: a manifest Chromium accepts and a service worker holding the page.
    const installability = await cdp.send('Page.getInstallabilityErrors');
    check('Chromium finds the page installable', installability.installabilityErrors.length === 0,
          JSON.stringify(installability.installabilityErrors));
    const kept = await offlineCopy(page);
    check('the service worker keeps the page and what it loads',
          ['/', '/mindgym.js', '/mindgym.wasm', '/mindgym.data'].every((f) => kept.files.includes(f)),
          JSON.stringify(kept));

    // Upright: the 9:16 canvas fills the phone's width at its full density.
    await command(page, 'wait 1.6');
    let d = await dump(page);
    check('home screen on the phone', d.scene === 'HomeScene', d.scene);
    const backing = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      return [c.width, c.height];
    });
    check('the canvas takes the phone\'s pixels', backing.join('x') === '1170x2532', backing.join('x'));
    await pageShot(page, 'phone-home');

    // One tap is one press: the sound switch turns once, also under two fingers.
    const on = soundOn(d);
    await fingerTap(page, 'SoundButton', phone);
    d = await until(page, (x) => soundOn(x) !== on);
    await pause(300);
    d = await dump(page);
    check('a finger tap turns the sound switch once', soundOn(d) === !on, soundOn(d));
    const sb = onPage(centre(byName(d, 'SoundButton')), phone);
    await cdp.send('Input.dispatchTouchEvent',
                   { type: 'touchStart', touchPoints: [{ x: sb[0], y: sb[1], id: 1 }] });
    await pause(50);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [
      { x: sb[0], y: sb[1], id: 1 }, { x: sb[0] + 6, y: sb[1] + 6, id: 2 }] });
    await pause(50);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await pause(400);
    d = await dump(page);
    check('a second finger does not tap twice', soundOn(d) === on, soundOn(d));

    // Long presses and swipes are the game's: the page lets the browser act on none of
    // their touches, so it neither scrolls, zooms, selects nor opens a menu.
    await page.evaluate(() => { window.touchLog.length = 0; });
    const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
    await touch('touchStart', [{ x: 20, y: 20, id: 1 }]);
    await pause(900);
    await touch('touchEnd', []);
    await touch('touchStart', [{ x: 195, y: 700, id: 1 }]);
    for (let y = 650; y >= 150; y -= 50) await touch('touchMove', [{ x: 195, y, id: 1 }]);
    await touch('touchEnd', []);
    await pause(200);
    const seen = await page.evaluate(() => ({
      log: window.touchLog,
      touchAction: getComputedStyle(document.getElementById('canvas')).touchAction,
      view: [window.scrollX, window.scrollY, window.visualViewport.scale,
             document.getSelection().toString()],
    }));
    const moving = seen.log.filter(([type]) => type === 'touchstart' || type === 'touchmove');
    check('a long press and a swipe leave the browser nothing to do',
          moving.length >= 3 && moving.every(([, prevented]) => prevented) &&
            seen.touchAction === 'none' && JSON.stringify(seen.view) === '[0,0,1,""]',
          JSON.stringify(seen));

    // Odd Number level 1 won with finger taps only; right answers are heard.
    d = await dump(page);
    const heard = d.sound.played.right;
    await fingerTap(page, 'Button_Game_10', phone);
    d = await until(page, (x) => x.scene === 'LevelSelectScene');
    await fingerTap(page, 'Level_1', phone);
    d = await until(page, (x) => x.scene === '11-OddNumber');
    await pause(500);
    d = await dump(page);
    const targets = withComponent(d, 'OddNumberButton')
      .filter((o) => o.components.OddNumberButton.IsClick).map((o) => o.name);
    check('Odd Number level 1 opened by finger', d.scene === '11-OddNumber' && targets.length > 0,
          d.scene);
    await pageShot(page, 'phone-game');
    for (const t of targets) await fingerTap(page, t, phone);
    d = await until(page, (x) => JSON.stringify(popups(x)) === '["PopupComplete"]');
    check('Odd Number level 1 won with finger taps', JSON.stringify(popups(d)) === '["PopupComplete"]',
          JSON.stringify(popups(d)));
    check('right answers are counted as heard', d.sound.played.right >= heard + targets.length,
          `${heard} -> ${d.sound.played.right}`);
    const opened = await soundLog(page);
    check('the log says that the browser\'s audio device opened',
          opened.some((l) => /sound: playing through/.test(l)), opened.join(' | '));
    await pageShot(page, 'phone-won');

    // Sideways: the canvas letterboxes in the middle, and a finger still lands.
    await page.setViewport(sideways);
    await page.waitForFunction(() => document.getElementById('canvas').width === 2532,
                               { timeout: 5000 }).catch(() => {});
    await pause(300);
    await pageShot(page, 'sideways-won');
    await fingerTap(page, 'Home', sideways);
    d = await until(page, (x) => x.scene === 'HomeScene');
    check('sideways, a finger tap takes the popup home', d.scene === 'HomeScene', d.scene);
    await pause(600);
    await page.evaluate(() => window.mindgym.command('tap InterstitialClose'))
      .catch(() => {});  // an interstitial may be up on the way home
    await pause(300);
    await pageShot(page, 'sideways-home');
    await page.setViewport(phone);
    await pause(300);

    // Hidden: play pauses as when the window loses focus, and the settings are on storage.
    const hiddenNow = await page.evaluate(() => {
      window.mindgym.command('tap SoundButton');  // a change not flushed yet
      window.setPageHidden(true);
      return Object.keys(localStorage).filter((k) => k.startsWith('mindgym:'))
        .map((k) => localStorage.getItem(k)).join('');
    });
    d = await until(page, (x) => x.paused);
    check('hiding the page pauses play', d.paused === true, JSON.stringify(d.paused_by));
    const stored = new RegExp(`"mindgym_sound"\\s*:\\s*${soundOn(d) ? 1 : 0}\\b`);
    check('hiding the page puts the settings on storage', stored.test(hiddenNow), hiddenNow);
    await setHidden(page, false);
    d = await until(page, (x) => !x.paused);
    check('showing it again resumes play', d.paused === false, JSON.stringify(d.paused_by));
    await command(page, 'tap SoundButton');  // back as it was

    // No network: the page comes up from its cache, plays, and keeps the record.
    await page.setOfflineMode(true);
    await openGame(page, url);
    await command(page, 'wait 1.6');
    d = await dump(page);
    check('offline, the game comes up from the cache', d.scene === 'HomeScene' &&
          (await page.evaluate(() => !!navigator.serviceWorker.controller)), d.scene);
    check('offline, the record is still there', textAt(d, 'Button_Game_10/Trophies') === '20',
          textAt(d, 'Button_Game_10/Trophies'));
    for (const line of ['tap Button_Game_10', 'wait 0.2', 'tap Level_2', 'wait 0.5']) {
      await command(page, line);
    }
    d = await dump(page);
    check('offline, level 2 plays', d.scene === '11-OddNumber' &&
          withComponent(d, 'OddNumberButton').length > 0, d.scene);
    if (shotDir) {
      await page.setViewport(sideways);
      await pause(500);
      await pageShot(page, 'sideways-game');
      await page.setViewport(phone);
      await pause(300);
    }
    await setHidden(page, true);
    d = await until(page, (x) => x.paused);
    check('hiding the page in a game covers the board',
          d.paused && (byName(d, 'PauseCover') || {}).visible === true, JSON.stringify(d.paused_by));
    await setHidden(page, false);
    d = await until(page, (x) => !x.paused && !(byName(x, 'PauseCover') || {}).visible);
    check('shown again, the game goes on', !d.paused && d.scene === '11-OddNumber', d.scene);
    await page.setOfflineMode(false);

    // A next build: it takes over at the next load, its cache replaces the old one,
    // and the settings stay.
    const before = (await page.evaluate(() => caches.keys()))[0];
    nextBuild = true;
    await openGame(page, url);
    const after = (await offlineCopy(page, 'next-')).names;
    check('a next build\'s cache replaces the old one',
          after.length === 1 && after[0] === before.replace('mindgym-', 'mindgym-next-'),
          `${before} -> ${JSON.stringify(after)}`);
    await openGame(page, url);
    await command(page, 'wait 1.6');
    d = await dump(page);
    check('after the update the record is kept', textAt(d, 'Button_Game_10/Trophies') === '20',
          textAt(d, 'Button_Game_10/Trophies'));
    check('no script errors on the phone', errors.length === 0, errors.join(' | '));
  } finally {
    nextBuild = false;
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

// A workout level is dealt from the date, the game and the level: the page deals
// the desktop build's board for the same day, whatever either run's seed.
// Memory Power comes first in a new player's workout; at its last level it deals
// enough numbers that two standard libraries' ranges would tell apart.
const workoutDay = '2027-03-01';
const workoutSettings = '{"format": 1, "ints": {"master_icon_lv_max": 15}}';
const toWorkoutLevel = ['wait 2', 'tap WorkoutCard', 'wait 0.5', 'tap WorkoutStart', 'wait 1.5'];

// A board's numbers: the lists of numbers that the game's controllers deal at the
// level's start (what the board then shows over time depends on the tab's frames).
function boardNumbers(d) {
  const seen = {};
  for (const o of objects(d)) {
    for (const [kind, fields] of Object.entries(o.components || {})) {
      if (!kind.endsWith('Controller') || kind === 'GamePlayController') continue;
      for (const [field, value] of Object.entries(fields)) {
        if (Array.isArray(value) && value.length > 0 && value.every((v) => typeof v === 'number')) {
          seen[`${kind}.${field}`] = value;
        }
      }
    }
  }
  return JSON.stringify(seen);
}

function desktopWorkoutDump() {
  const game = process.env.MG_DESKTOP_GAME;
  if (!game || !fs.existsSync(game)) {
    throw new Error(`MG_DESKTOP_GAME (${game}) names no desktop binary to compare the workout board with`);
  }
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'mindgym-desktop-'));
  try {
    fs.writeFileSync(path.join(dir, 'settings.json'), workoutSettings);
    const out = execFileSync(game, ['--headless', '--script', '-', '--seed', '3', '--today', workoutDay,
                                    '--offline', '--data-dir', dir],
                             { input: [...toWorkoutLevel, 'dump', ''].join('\n'), timeout: 60000 });
    return JSON.parse(out.toString().trim().split('\n').pop());
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

async function workoutChecks(origin) {
  const desktop = desktopWorkoutDump();
  const profile = newProfile();
  const browser = await launch(profile, viewport);
  try {
    const page = await browser.newPage();
    await page.evaluateOnNewDocument((text) => localStorage.setItem('mindgym:/mindgym/settings.json', text),
                                     workoutSettings);
    await openGame(page, `${origin}/?seed=11&offline&today=${workoutDay}`);
    for (const line of toWorkoutLevel) await command(page, line);
    const d = await dump(page);
    const [mine, theirs] = [boardNumbers(d), boardNumbers(desktop)];
    check(`the workout level of ${workoutDay} deals the desktop's board in the browser`,
          d.scene === desktop.scene && !d.scene.endsWith('Scene') && mine !== '{}' && mine === theirs,
          `${d.scene} ${mine} vs ${desktop.scene} ${theirs}`);
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

async function main() {
  if (!fs.existsSync(path.join(pageDir, 'index.html'))) {
    throw new Error(`no page in ${pageDir}: build it with scripts/web.sh`);
  }
  const profile = newProfile();
  const server = await serve(pageDir, answerConfig);
  const origin = `http://127.0.0.1:${server.address().port}`;
  const url = `${origin}/?seed=11&remote-config=${encodeURIComponent(origin + '/config')}`;
  const errors = [];
  let browser;
  let page;
  const start = async () => {
    browser = null;
    browser = await launch(profile, viewport);
    page = await browser.newPage();
    page.on('pageerror', (e) => errors.push(e.message));
  };
  try {
    await start();

    const cold = await openGame(page, url);
    console.log(`first frame after ${cold.toFixed(0)} ms (cold)`);
    const f0 = await page.evaluate(() => window.mindgym.frames);
    await new Promise((r) => setTimeout(r, 2000));
    const f1 = await page.evaluate(() => window.mindgym.frames);
    console.log(`frame rate ${((f1 - f0) / 2).toFixed(1)} fps`);
    check('the frame loop runs', f1 > f0, `${f0} -> ${f1}`);

    // The browser's fetch answers between frames, in real time.
    let prefs = {};
    for (let i = 0; i < 100 && prefs.ADS_CONFIG === undefined; i++) {
      await new Promise((r) => setTimeout(r, 100));
      prefs = JSON.parse(await command(page, 'settings'));
    }
    check('the remote configuration came through the browser\'s fetch',
          prefs.ADS_CONFIG === adsConfig && configRequests === 1,
          `${JSON.stringify(prefs.ADS_CONFIG)} after ${configRequests} requests`);
    await command(page, 'wait 1.6');
    let d = await dump(page);
    check('home screen after the loading screen', d.scene === 'HomeScene', d.scene);
    await command(page, 'wait 2.5');
    d = await dump(page);
    const shown = (n) => { const o = byName(d, n); return !!(o && o.visible); };
    check('the remote setting picks the second network\'s banner',
          shown('AudienceBanner') && !shown('AdMobBanner'));
    check('no trophies yet', textAt(d, 'Button_Game_10/Trophies') === '0',
          textAt(d, 'Button_Game_10/Trophies'));
    await saveShot(page, 'home');

    d = await playLevelOne(page, 'odd-number');
    check('won: the complete popup is up', JSON.stringify(popups(d)) === '["PopupComplete"]',
          JSON.stringify(popups(d)));
    // Scripted taps are not the player's: the browser's audio waits for a real one.
    const heard = (await soundLog(page)).join(' | ');
    check('before a real tap the effects are counted and the audio stays shut',
          d.sound.played.right > 0 && /silent until the first tap/.test(heard) &&
            !/playing through/.test(heard), `${d.sound.played.right}: ${heard}`);
    await saveShot(page, 'won');
    let bad = null;
    try {
      await command(page, 'tap NoSuchObject');
    } catch (e) {
      bad = e.message;
    }
    check('a bad line throws the driver\'s message', /^.*script:1: no visible object/.test(bad || ''),
          bad);

    // The player closes or reloads the tab right after winning.
    const warm = await openGame(page, url);
    console.log(`first frame after ${warm.toFixed(0)} ms (reload)`);
    await command(page, 'wait 1.6');
    d = await dump(page);
    check('after a reload the record is kept', textAt(d, 'Button_Game_10/Trophies') === '20',
          textAt(d, 'Button_Game_10/Trophies'));
    const settings = JSON.parse(await command(page, 'settings'));
    check('level 2 stays unlocked', settings.odd_number_lv_max === 2,
          JSON.stringify(settings));

    // The same profile after the browser has been closed and started again.
    await browser.close();
    await start();
    await openGame(page, url);
    await command(page, 'wait 1.6');
    d = await dump(page);
    check('after a browser restart the record is kept',
          textAt(d, 'Button_Game_10/Trophies') === '20', textAt(d, 'Button_Game_10/Trophies'));

    // The simulated interstitial on the way home from a win, and its close button.
    d = await playLevelOne(page);
    await command(page, 'tap Home');
    await command(page, 'wait 0.5');
    d = await dump(page);
    const ad = ['AdMobInterstitial', 'AudienceInterstitial'].filter((n) => (byName(d, n) || {}).visible);
    check('going home from a win shows an interstitial', d.scene === 'HomeScene' && ad.length === 1,
          `${d.scene} ${ad}`);
    if (shotDir) await saveShot(page, 'interstitial');
    await command(page, 'tap InterstitialClose');
    await command(page, 'wait 0.2');
    d = await dump(page);
    check('its close button closes it', !(byName(d, ad[0]) || {}).visible);

    // Mouse, touch and the Escape key, on the letterboxed canvas.
    const [x, y] = onPage(centre(byName(d, 'Button_Game_10')));
    check('a mouse click opens the game\'s levels',
          await sceneAfter(page, () => page.mouse.click(x, y), 'LevelSelectScene') ===
            'LevelSelectScene');
    check('Escape goes back home',
          await sceneAfter(page, () => page.keyboard.press('Escape'), 'HomeScene') === 'HomeScene');
    check('a touch opens the game\'s levels',
          await sceneAfter(page, () => page.touchscreen.tap(x, y), 'LevelSelectScene') ===
            'LevelSelectScene');
    if (shotDir) await page.screenshot({ path: path.join(shotDir, 'tab.png') });
    // The canvas follows the tab when it turns to portrait on a high-density screen.
    const phone = { width: 400, height: 800, deviceScaleFactor: 2, hasTouch: true };
    check('Escape goes back home again',
          await sceneAfter(page, () => page.keyboard.press('Escape'), 'HomeScene') === 'HomeScene');
    await page.setViewport(phone);
    // The game sees the resize once the browser delivers its event.
    const resized = await page.waitForFunction(() => document.getElementById('canvas').width === 800,
                                               { timeout: 5000 }).then(() => true, () => false);
    const backing = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      return [c.width, c.height];
    });
    check('the canvas takes the screen\'s pixels', resized && backing[1] === 1600,
          backing.join('x'));
    const [px, py] = onPage(centre(byName(d, 'Button_Game_10')), phone);
    check('after a resize a click still lands on its button',
          await sceneAfter(page, () => page.mouse.click(px, py), 'LevelSelectScene') ===
            'LevelSelectScene');
    await page.setViewport(viewport);

    // Every game on the home screen opens its first level and runs.
    const shell = ['HomeScene', 'LevelSelectScene', 'LoadingGameScene', 'LoadingScene'];
    await openGame(page, url);
    await command(page, 'wait 1.6');
    d = await dump(page);
    const games = objects(d).filter((o) => /^Button_Game_\d+$/.test(o.name) && o.visible)
      .map((o) => o.name);
    check('the home screen lists the games', games.length >= 15, games.length);
    for (const game of games) {
      await openGame(page, url);
      await command(page, 'wait 1.6');
      for (const line of [`tap ${game}`, 'wait 0.3', 'tap Level_1', 'wait 2']) {
        await command(page, line);
      }
      d = await dump(page);
      check(`${game} runs its first level`, !shell.includes(d.scene) && d.frame > 0, d.scene);
      if (shotDir) await saveShot(page, `game-${game}`);
    }
    check('no script errors on the page', errors.length === 0, errors.join(' | '));
    await browser.close();
    browser = null;

    await phoneChecks(url);
    await workoutChecks(origin);
  } finally {
    if (browser) await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

main().then(() => {
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed === 0 && passed > 0 ? 0 : 1);
}, (e) => {
  console.log(`FAIL: ${e.message}`);
  console.log(`${passed} passed, ${failed + 1} failed`);
  process.exit(1);
});

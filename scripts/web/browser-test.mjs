// The browser test of the web build: serves build-web/ on 127.0.0.1, opens it in headless
// Chromium as a phone (portrait viewport, touch), waits for the home screen, taps the guest match
// with touch events, taps a lane, and checks through the page's read-only hook (the scene dump)
// that a sheep was sent. Then it reloads the page and checks the stored preferences survived.
// Screenshots go to build-web/screenshots/.
//   node scripts/web/browser-test.mjs [BUILD-FOLDER]
import { mkdir } from 'node:fs/promises';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';
import { serve } from './serve.mjs';

const folder = process.argv[2] || 'build-web';
const shots = join(folder, 'screenshots');
const phone = { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const canvas = { width: 720, height: 1280 };  // the game's reference canvas, letterboxed in the page

function fail(message) {
  throw new Error(message);
}

// Canvas units (origin at the centre, y up) to page pixels, as the game letterboxes its canvas.
function toPage([x, y]) {
  const scale = Math.min(phone.width / canvas.width, phone.height / canvas.height);
  return { x: phone.width / 2 + x * scale, y: phone.height / 2 - y * scale };
}

async function read(page, name) {
  return page.evaluate((name) => {
    if (!window.Module || !Module.calledRun) return null;
    const text = Module.ccall('wl_page_read', 'number', ['string'], [name]);
    if (!text) return null;
    try { return JSON.parse(Module.UTF8ToString(text)); } finally { Module._free(text); }
  }, name);
}

async function waitFor(page, what, test, seconds = 60) {
  const deadline = Date.now() + seconds * 1000;
  for (;;) {
    const scene = await read(page, 'scene');
    const targets = await read(page, 'targets');
    const found = scene && targets ? test(scene, targets) : null;
    if (found) return found;
    if (Date.now() > deadline) fail(`timed out waiting for ${what} (scene: ${scene ? scene.scene : 'none'})`);
    await new Promise((done) => setTimeout(done, 100));
  }
}

function objects(list, visit) {
  for (const object of list || []) {
    visit(object);
    objects(object.children, visit);
  }
}

// Sheep of the player's side that are out on the field: moving bodies under the player's side.
function countSheep(scene) {
  let count = 0;
  objects(scene.objects, (object) => {
    if (object.active && object.components.includes('SheepController')) ++count;
  });
  return count;
}

async function tap(page, point) {
  const at = toPage(point);
  await page.touchscreen.tap(at.x, at.y);
}

const server = await serve(folder, 0);
const url = `http://127.0.0.1:${server.address().port}/`;
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: 'new',
  args: [...(process.getuid?.() === 0 ? ['--no-sandbox'] : []), '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=user-gesture-required'],
  timeout: 120000,  // a busy CI machine starts the browser slowly
});
const errors = [];
try {
  await mkdir(shots, { recursive: true });
  const page = await browser.newPage();
  page.on('pageerror', (error) => errors.push(String(error)));
  page.on('console', (message) => console.log('page:', message.text()));
  await page.emulate({ viewport: phone, userAgent: await browser.userAgent() });
  await page.goto(url);
  await page.waitForSelector('#loading');
  await page.screenshot({ path: join(shots, 'loading.png') });
  console.log('loading screen shown');

  const guest = await waitFor(page, 'the home screen', (scene, targets) =>
    scene.scene === 'HomeScreen' && targets.buttons.forMultiplayer);
  await new Promise((done) => setTimeout(done, 3000));  // the entrance animation and first-visit popups
  // A first visit asks for a leaderboard name: "No thanks" (or "Close" once declined) answers it.
  const first = await read(page, 'targets');
  const decline = first.buttons.NoThanks;
  if (decline) {
    await page.screenshot({ path: join(shots, 'home-name.png') });
    await tap(page, decline);
    await new Promise((done) => setTimeout(done, 1500));
  }
  await page.screenshot({ path: join(shots, 'home.png') });
  const before = await read(page, 'scene');
  console.log(`home screen: wins ${before.globals['UIManager.winInt']}`);

  await tap(page, guest);
  const lanes = await waitFor(page, 'the match', (scene, targets) =>
    scene.scene === 'Main' && scene.globals['GameManager.mystate'] === 'Playing' && targets.lanes['3'] && targets.lanes);
  const sheepBefore = countSheep(await read(page, 'scene'));
  await tap(page, lanes['3']);
  await waitFor(page, 'a sheep sent up lane 3', (scene) => countSheep(scene) > sheepBefore, 10);
  await new Promise((done) => setTimeout(done, 600));
  await page.screenshot({ path: join(shots, 'match.png') });
  console.log('a sheep was sent');

  // Escape is the back key: the game answers it (here: the match's pause or leave prompt).
  await page.keyboard.press('Escape');
  await new Promise((done) => setTimeout(done, 800));
  await page.screenshot({ path: join(shots, 'back.png') });

  // Stored preferences live in IndexedDB: what was saved before a reload is there after it.
  const prefsFile = '/home/web_user/.local/share/woolly-lanes/prefs.json';
  const saved = await page.evaluate((file) => new Promise((done) => {
    FS.syncfs(false, () => done(JSON.parse(FS.readFile(file, { encoding: 'utf8' }))));
  }), prefsFile);
  await page.reload();
  await waitFor(page, 'the home screen after a reload', (scene) => scene.scene === 'HomeScreen');
  const loaded = await page.evaluate((file) => JSON.parse(FS.readFile(file, { encoding: 'utf8' })), prefsFile);
  const lost = Object.keys(saved).filter((key) => !(key in loaded));
  if (lost.length) fail(`stored preferences lost in a reload: ${lost.join(', ')}`);
  console.log(`stored preferences survived a reload (${Object.keys(saved).length} keys)`);
  if (errors.length) fail(`errors in the page: ${errors.join('; ')}`);
  console.log('browser test: passed');
} finally {
  await browser.close();
  server.close();
}

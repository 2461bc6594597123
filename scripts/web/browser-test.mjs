// The browser test of the web build: serves build-web/ on 127.0.0.1, opens it in headless
// Chromium as a phone (portrait viewport, touch), waits for the home screen, taps the guest match
// with touch events, taps a lane, and checks through the page's read-only hook (the scene dump)
// that a sheep was sent. Then it reloads the page and checks the stored preferences survived.
// In a second, fresh profile the services go to this test's own server through the browser's
// fetch: a remote-settings document and the leaderboard's REST node, then a missing and an
// oversized document, whose failures must be reported while the fetched values stay. In another,
// the leaderboard draws names in right-to-left scripts, emoji, CJK and wide letters. In another, a
// signed-in player types a name (an input method's composition, then right to left with emoji),
// which is drawn in its field and stored as typed, and meets a rival with such a name whose ghost
// is on the test's server (the matchmaking screen and the match header). In the last,
// the game's autoplay bot wins a guest match fast-forwarded, and the win is still on record after
// a reload; that match's replay, handed out by the page, plays headless on the desktop build
// (WL_DESKTOP, else build/woolly-lanes) to the same end. Screenshots go to build-web/screenshots/.
//   node scripts/web/browser-test.mjs [BUILD-FOLDER]     (WL_BROWSER_STEP=NAME: one step alone)
import { mkdir, readFile, rm, writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';
import { serve } from './serve.mjs';
import { replayOnDesktop } from './replay-check.mjs';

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
    if (Date.now() > deadline) {
      // What the page showed is kept for the one who reads the failure.
      await page.screenshot({ path: join(shots, 'failure.png') }).catch(() => {});
      if (scene) await writeFile(join(shots, 'failure-scene.json'), JSON.stringify(scene, null, 1));
      fail(`timed out waiting for ${what} (scene: ${scene ? scene.scene : 'none'}; see ${shots}/failure.png)`);
    }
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

const pause = (ms) => new Promise((done) => setTimeout(done, ms));

// A button's place once it has stopped moving: a banner that arrives takes its strip of the screen
// and the game's canvas is fitted into the rest, so a place read before it would miss.
async function settledButton(page, what, name) {
  let last = null;
  for (;;) {
    const at = await waitFor(page, what, (scene, targets) => targets.buttons[name]);
    if (last && last[0] === at[0] && last[1] === at[1]) return at;
    last = at;
    await pause(600);
  }
}

// Visits the objects that are active with all their parents, in the scene and in the screens
// that live for the whole run (such as the leaderboard).
function visible(scene, visit) {
  const walk = (list) => {
    for (const object of list || []) {
      if (!object.active) continue;
      visit(object);
      walk(object.children);
    }
  };
  walk(scene.objects);
  walk(scene.persistent);
}

// The first shown object named `name`, or null.
function findObject(scene, name) {
  let found = null;
  visible(scene, (object) => { if (!found && object.name === name) found = object; });
  return found;
}

function texts(scene) {
  const all = [];
  visible(scene, (object) => { if (object.text) all.push(object.text); });
  return all;
}

const prefsFile = '/home/web_user/.local/share/woolly-lanes/prefs.json';

// The stored preferences as the page's file system has them. Nothing is copied to IndexedDB here:
// what a reload finds there, the page stored itself.
async function storedPrefs(page, file = prefsFile) {
  return page.evaluate((file) => {
    try { return JSON.parse(FS.readFile(file, { encoding: 'utf8' })); } catch { return null; }
  }, file);
}

// A first visit asks for a leaderboard name: "No thanks" (or "Close" once declined) answers it.
async function declineNamePopup(page, shot) {
  await pause(3000);  // the entrance animation and first-visit popups
  const targets = await read(page, 'targets');
  if (!targets.buttons.NoThanks) return false;
  if (shot) await page.screenshot({ path: join(shots, shot) });
  await tap(page, targets.buttons.NoThanks);
  await pause(1500);
  return true;
}

// The services' side of this test, on the same server as the page: a remote-settings document
// (served, missing or oversized, as `services.remote` says) and a leaderboard REST node.
const bundled = JSON.parse(await readFile(new URL('../../config/remote_config.json', import.meta.url), 'utf8'));
const servedName = 'Pick a name, shepherd of the test server';
const services = {
  remote: 'served',
  puts: {},
  board: { served1: { username: 'Fetched Flock', score: 987654, deviceID: 'served1', CountryNumber: 3, since: '20240101' } },
  ghosts: {},
  remoteValues: {},  // served over the bundled document's
};
// Names other clients wrote (testNamesDrawn): right-to-left, emoji and a flag, wide letters, CJK,
// and the longest name the records allow.
const hostileNames = ['محمد علي', 'שלום 42', '🐑🇫🇷 Baa', 'WWWWWWWWWWWWWWWW', '山田太郎', 'M'.repeat(64)];
async function answerServices(request, response, headers) {
  const path = new URL(request.url, 'http://x').pathname;
  const send = (status, body, type = 'application/json') => {
    response.writeHead(status, { ...headers, 'Content-Type': type });
    response.end(body);
    return true;
  };
  if (path === '/services/remote_config.json') {
    if (services.remote === 'missing') return send(404, 'not found', 'text/plain');
    if (services.remote === 'oversized') return send(200, JSON.stringify({ ...bundled, Padding: 'x'.repeat(2 << 20) }));
    return send(200, JSON.stringify({ ...bundled, InputName_Text: servedName, ...services.remoteValues }));
  }
  if (path === '/services/db/leaderboard.json' && request.method === 'GET') return send(200, JSON.stringify({ ...services.board, ...services.puts }));
  if (path === '/services/db/ghosts.json' && request.method === 'GET') return send(200, JSON.stringify(services.ghosts));
  const one = path.match(/^\/services\/db\/leaderboard\/([\w-]{1,64})\.json$/);
  if (one && request.method === 'GET') return send(200, JSON.stringify(services.board[one[1]] ?? services.puts[one[1]] ?? null));
  const record = path.match(/^\/services\/db\/(?:leaderboard|ghosts)\/([\w-]{1,64})\.json$/);
  if (record && request.method === 'PUT') {
    let body = '';
    for await (const chunk of request) {
      body += chunk;
      if (body.length > 65536) return send(413, 'too large', 'text/plain');
    }
    if (path.includes('/ghosts/')) services.ghosts[record[1]] = JSON.parse(body);
    else services.puts[record[1]] = JSON.parse(body);
    return send(200, body);
  }
  return false;
}

const server = await serve(folder, 0, answerServices);
const url = `http://127.0.0.1:${server.address().port}/`;
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: 'new',
  args: [...(process.getuid?.() === 0 ? ['--no-sandbox'] : []), '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=user-gesture-required'],
  timeout: 120000,  // a busy CI machine starts the browser slowly
});
const errors = [];
const consoleLines = [];

// A phone-sized page in `context`; `args` and `files` (path to text) reach the game as its
// command line and its file system before it starts, on this load and every reload.
async function openPage(context, label, { args = [], files = {} } = {}) {
  const page = await context.newPage();
  page.on('pageerror', (error) => errors.push(`${label}: ${error}`));
  page.on('console', (message) => {
    consoleLines.push(message.text());
    console.log(`${label}:`, message.text());
    // The page reports a failed copy to or from IndexedDB this way: progress a player would lose.
    if (message.type() === 'error' && /IndexedDB|could not be fetched/.test(message.text())) errors.push(`${label}: ${message.text()}`);
  });
  await page.emulate({ viewport: phone, userAgent: await browser.userAgent() });
  const setup = await page.evaluateOnNewDocument((args, files) => {
    window.woollyLanesArguments = args;
    window.woollyLanesFiles = files;
  }, args, files);
  page.forgetSetup = () => page.removeScriptToEvaluateOnNewDocument(setup.identifier);
  return page;
}

// WL_BROWSER_STEP=NAME runs that one step alone (one of `steps`), for the one who works on it.
const steps = { testServedServices, testNamesDrawn, testTypedNameAndHostileOpponent, testWinSurvivesReload };
try {
  await mkdir(shots, { recursive: true });
  await rm(join(shots, 'failure.png'), { force: true });
  await rm(join(shots, 'failure-scene.json'), { force: true });
  const only = process.env.WL_BROWSER_STEP;
  if (only && !steps[only]) fail(`no step ${only}: ${Object.keys(steps).join(', ')}`);
  if (only) await steps[only]();
  else await everyStep();
  if (errors.length) fail(`errors in the page: ${errors.join('; ')}`);
  console.log(only ? `browser test: ${only} passed` : 'browser test: passed');
} finally {
  await browser.close();
  server.close();
}

// The guest match with touch, the back key and a reload, then the steps below.
async function everyStep() {
  const page = await openPage(browser.defaultBrowserContext(), 'page');
  await page.goto(url);
  await page.waitForSelector('#loading');
  await page.screenshot({ path: join(shots, 'loading.png') });
  console.log('loading screen shown');

  await waitFor(page, 'the home screen', (scene, targets) =>
    scene.scene === 'HomeScreen' && targets.buttons.forMultiplayer);
  await declineNamePopup(page, 'home-name.png');
  await page.screenshot({ path: join(shots, 'home.png') });
  const before = await read(page, 'scene');
  console.log(`home screen: wins ${before.globals['UIManager.winInt']}`);

  await tap(page, await settledButton(page, 'the guest match button', 'forMultiplayer'));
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
  const saved = await page.evaluate((file) => new Promise((done) => {
    // Through the page's own copying: a copy started beside another fails in IndexedDB.
    Module.wlPersist(() => done(JSON.parse(FS.readFile(file, { encoding: 'utf8' }))));
  }), prefsFile);
  await page.reload();
  await waitFor(page, 'the home screen after a reload', (scene) => scene.scene === 'HomeScreen');
  const loaded = await page.evaluate((file) => JSON.parse(FS.readFile(file, { encoding: 'utf8' })), prefsFile);
  const lost = Object.keys(saved).filter((key) => !(key in loaded));
  if (lost.length) fail(`stored preferences lost in a reload: ${lost.join(', ')}`);
  console.log(`stored preferences survived a reload (${Object.keys(saved).length} keys)`);
  await page.close();

  await testServedServices();
  await testNamesDrawn();
  await testTypedNameAndHostileOpponent();
  await testWinSurvivesReload();
}

// Remote settings and the leaderboard from this test's server, through the browser's fetch.
async function testServedServices() {
  const context = await browser.createBrowserContext();
  const settings = { remote_config_url: `${url}services/remote_config.json`, database_url: `${url}services/db` };
  const page = await openPage(context, 'served', {
    args: ['--config', '/tmp/services.json'], files: { '/tmp/services.json': JSON.stringify(settings) } });
  await page.goto(url);
  await waitFor(page, 'the home screen with served services', (scene) => scene.scene === 'HomeScreen');
  // The fetched document is kept as the last known values: its changed text is in the stored preferences.
  const deadline = Date.now() + 20000;
  while ((await storedPrefs(page))?.InputName_Text !== servedName) {
    if (Date.now() > deadline) fail('the served remote settings never took effect');
    await pause(250);
  }
  console.log('served remote settings took effect');
  await declineNamePopup(page);
  await tap(page, await settledButton(page, 'the leaderboard button', 'OpenLeaderboardEvent'));
  await waitFor(page, 'the served leaderboard row', (scene) => texts(scene).some((text) => text.includes('Fetched Flock')), 20);
  await pause(800);
  await page.screenshot({ path: join(shots, 'leaderboard-served.png') });
  console.log('the leaderboard shows the row the REST node served');
  const written = Object.values(services.puts);
  if (!written.length || typeof written[0].username !== 'string') fail('the player\'s record was never written to the REST node');
  console.log(`the player's record reached the REST node (${written[0].username}, score ${written[0].score})`);

  // A missing and an oversized document: each failure is reported and the values fetched before
  // stay in use, as the name popup (opened from the player's own leaderboard row) shows at the end.
  for (const [mode, report] of [['missing', /remote_config\.json failed: HTTP 404/], ['oversized', /remote_config\.json failed: .*larger than/]]) {
    services.remote = mode;
    const before = consoleLines.length;
    await page.reload();
    await waitFor(page, `the home screen with the ${mode} document`, (scene) => scene.scene === 'HomeScreen');
    const deadline = Date.now() + 20000;
    while (!consoleLines.slice(before).some((line) => report.test(line))) {
      if (Date.now() > deadline) fail(`the ${mode} remote settings were not reported`);
      await pause(250);
    }
    if ((await storedPrefs(page)).InputName_Text !== servedName) fail(`the ${mode} document lost the fetched values`);
    console.log(`${mode === 'missing' ? 'a' : 'an'} ${mode} remote-settings document is reported; the fetched values stay`);
  }
  await pause(2000);
  await tap(page, await settledButton(page, 'the leaderboard button', 'OpenLeaderboardEvent'));
  await waitFor(page, "the player's own row", (scene, targets) => targets.buttons.OnEditSelf, 20);
  await pause(1500);  // the screen slides in
  await tap(page, (await read(page, 'targets')).buttons.OnEditSelf);
  await waitFor(page, 'the name popup with the fetched text', (scene) => texts(scene).includes(servedName), 10);
  await pause(800);
  await page.screenshot({ path: join(shots, 'name-popup-kept-remote.png') });
  console.log('after both failures the name popup still shows the fetched text');
  await context.close();
}

// Names other clients wrote, in the scripts players use: the leaderboard draws them with the page's
// own fonts (Arabic and Hebrew packed, emoji and CJK fetched on first need). The screenshot shows
// them joined, in reading order, cut to their rows; the fetched fonts must arrive.
async function testNamesDrawn() {
  services.remote = 'served';
  services.puts = {};  // only these names and the page's own record
  services.board = Object.fromEntries(hostileNames.map((username, i) => [`hostile${i}`,
    { username, score: 900000 - i * 1000, deviceID: `hostile${i}`, CountryNumber: 3, since: '20240101' }]));
  const context = await browser.createBrowserContext();
  const settings = { remote_config_url: `${url}services/remote_config.json`, database_url: `${url}services/db` };
  const page = await openPage(context, 'names', {
    args: ['--config', '/tmp/services.json'], files: { '/tmp/services.json': JSON.stringify(settings) } });
  await page.goto(url);
  await waitFor(page, 'the home screen for the names', (scene) => scene.scene === 'HomeScreen');
  await declineNamePopup(page);
  await tap(page, await settledButton(page, 'the leaderboard button', 'OpenLeaderboardEvent'));
  await waitFor(page, 'the rows with the names', (scene) => hostileNames.every((name) => texts(scene).includes(name)), 20);
  // The emoji font, and the CJK collection in the weight the rows use.
  const fetched = [['/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf'],
    ['/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc', '/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc']];
  const deadline = Date.now() + 30000;
  while (!(await page.evaluate((fonts) => fonts.every((either) => either.some((file) => FS.analyzePath(file).exists)), fetched))) {
    if (Date.now() > deadline) fail('the emoji and CJK fonts were never fetched for the names');
    await pause(250);
  }
  await pause(1500);  // laid out again with the fonts that arrived; the screen has slid in
  await page.screenshot({ path: join(shots, 'leaderboard-names.png') });
  console.log('the leaderboard draws the names in every script (the emoji and CJK fonts were fetched on first need)');
  await context.close();
}

// Page pixels of canvas rectangles, for the pixel checks: `boxes` are [centre, size] in canvas
// units; for each, of a page screenshot (PNG, base64): how many pixels are ink (far from the
// box's most common colour), how many are the blue and the red of a French flag, and how many
// differ from another screenshot `before` (when given).
async function pixelsIn(page, shot, boxes, before = null) {
  const scale = Math.min(phone.width / canvas.width, phone.height / canvas.height) * phone.deviceScaleFactor;
  const rects = boxes.map(([centre, size]) => {
    const at = toPage(centre);
    return { x: Math.round(at.x * phone.deviceScaleFactor - (size[0] * scale) / 2),
      y: Math.round(at.y * phone.deviceScaleFactor - (size[1] * scale) / 2),
      w: Math.round(size[0] * scale), h: Math.round(size[1] * scale) };
  });
  return page.evaluate(async (shot, before, rects) => {
    const decode = async (png) => {
      const bitmap = await createImageBitmap(await (await fetch(`data:image/png;base64,${png}`)).blob());
      const surface = new OffscreenCanvas(bitmap.width, bitmap.height);
      const context = surface.getContext('2d');
      context.drawImage(bitmap, 0, 0);
      return context.getImageData(0, 0, bitmap.width, bitmap.height);
    };
    const now = await decode(shot);
    const then = before ? await decode(before) : null;
    return rects.map(({ x, y, w, h }) => {
      const counts = new Map();
      const at = (image, px, py) => ((py * image.width) + px) * 4;
      for (let py = y; py < y + h; ++py) for (let px = x; px < x + w; ++px) {
        const i = at(now, px, py), key = now.data.slice(i, i + 3).join();
        counts.set(key, (counts.get(key) || 0) + 1);
      }
      const ground = [...counts.entries()].sort((a, b) => b[1] - a[1])[0][0].split(',').map(Number);
      let ink = 0, blue = 0, red = 0, changed = 0;
      for (let py = y; py < y + h; ++py) for (let px = x; px < x + w; ++px) {
        const i = at(now, px, py), [r, g, b] = now.data.slice(i, i + 3);
        if (Math.abs(r - ground[0]) + Math.abs(g - ground[1]) + Math.abs(b - ground[2]) > 120) ++ink;
        if (b > 130 && r < 70 && g < 120) ++blue;
        if (r > 190 && g < 90 && b < 90) ++red;
        if (then) {
          const j = at(then, px, py);
          if (Math.abs(r - then.data[j]) + Math.abs(g - then.data[j + 1]) + Math.abs(b - then.data[j + 2]) > 60) ++changed;
        }
      }
      return { ink, blue, red, changed };
    });
  }, shot, before, rects);
}

// The shown text of the name popup's field (the value with a composition at its caret).
function fieldText(scene) {
  let text;
  objects([findObject(scene, 'InputField_Email')], (object) => { if (object?.name === 'UserName') text = object.text; });
  return text;
}

// A player signed in with a name of their own types a name in the popup, in the ways players
// type: an input method's composition (shown while composed, then committed), keys that edit,
// and text as a phone's keyboard or an emoji picker hands it over (right to left, an emoji, a
// flag). The field shows it as typed, only the field changes, and the name is stored as typed.
// Then a match is found against a player whose ghost is on the server and whose name is
// right to left with emoji: the matchmaking screen and the match's header show it.
async function testTypedNameAndHostileOpponent() {
  const typed = 'مرحبا 🐑🇫🇷';
  const fieldSize = [480, 84];  // the name popup's field, canvas units
  const rival = '🇫🇷 محمد علي 🐑';
  services.remote = 'served';
  services.remoteValues = { CountrySelectIsMust: 'false' };  // a name alone is enough here
  services.puts = {};
  services.board = { rival1: { username: rival, score: 4321, deviceID: 'rival1', CountryNumber: 0, since: '20240101' } };
  const sends = Array.from({ length: 40 }, (_, i) => [1500 + i * 1200, 1 + (i % 5)]);
  services.ghosts = { rival1: { sends, result: 'win', life: 20 } };
  const settings = { remote_config_url: `${url}services/remote_config.json`, database_url: `${url}services/db`, opponent: 'ghost' };
  const prefs = { LOGGED: 2, avatarName: 'שלום 42', InstalledAppDate: '20240101' };
  const context = await browser.createBrowserContext();
  const page = await openPage(context, 'typing', {
    args: ['--config', '/tmp/services.json', '--data-dir', '/tmp'],
    files: { '/tmp/services.json': JSON.stringify(settings), '/tmp/prefs.json': JSON.stringify(prefs) } });
  await page.goto(url);
  await waitFor(page, 'the name popup of a first visit', (scene, targets) => scene.scene === 'HomeScreen' && targets.buttons.ActivateInputField, 60);
  const field = await settledButton(page, 'the name field', 'ActivateInputField');  // the popup slides in
  const empty = await page.screenshot({ encoding: 'base64' });
  await tap(page, field);
  const keys = await page.createCDPSession();
  // The focused field hands the page's typing to its own text box.
  const focused = Date.now() + 10000;
  while (!(await page.evaluate(() => Module.wlTypingBox && document.activeElement === Module.wlTypingBox))) {
    if (Date.now() > focused) fail('the name field did not take the typing');
    await pause(100);
  }
  // The box lies over the field, where a browser's input method puts its candidates.
  await pause(300);
  const box = await page.evaluate(() => { const r = Module.wlTypingBox.getBoundingClientRect(); return [r.x + r.width / 2, r.y + r.height / 2]; });
  const centre = toPage(field);
  if (Math.abs(box[0] - centre.x) > 20 || Math.abs(box[1] - centre.y) > 20)
    fail(`the page's text box is at ${box} in the page, not over the name field at ${centre.x},${centre.y}`);

  // An input method composes a Japanese name and commits it; Backspace takes it back.
  await keys.send('Input.imeSetComposition', { text: 'やまだ', selectionStart: 3, selectionEnd: 3 });
  await waitFor(page, 'the composition in the field', (scene) => fieldText(scene) === 'やまだ', 10);
  await pause(300);
  await page.screenshot({ path: join(shots, 'name-composing.png') });
  await keys.send('Input.insertText', { text: '山田' });
  await waitFor(page, 'the committed text in the field', (scene) => fieldText(scene) === '山田', 10);
  for (let i = 0; i < 2; ++i) await page.keyboard.press('Backspace');
  await waitFor(page, 'the field emptied by Backspace', (scene) => fieldText(scene) === '', 10);
  console.log('an input method composed in the field and committed; Backspace took it back');

  // Character by character, as a keyboard hands them over; the field shows each step.
  const characters = [...new Intl.Segmenter().segment(typed)].map((part) => part.segment);
  for (let i = 0; i < characters.length; ++i) {
    await keys.send('Input.insertText', { text: characters[i] });
    const sofar = characters.slice(0, i + 1).join('');
    await waitFor(page, `"${sofar}" in the field`, (scene) => fieldText(scene) === sofar, 10);
    if (i === 3) await page.screenshot({ path: join(shots, 'name-typing.png') });
  }
  const emoji = '/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf';
  const deadline = Date.now() + 30000;
  while (!(await page.evaluate((file) => FS.analyzePath(file).exists, emoji))) {
    if (Date.now() > deadline) fail('the emoji font was never fetched for the typed name');
    await pause(250);
  }
  await pause(1200);  // drawn again with the font that arrived
  await page.screenshot({ path: join(shots, 'name-typed.png') });
  // In pixels: the name is drawn in the field with the flag in colour, and nothing around the
  // field changed while typing (the band above and below it, outside the field).
  const shot = await page.screenshot({ encoding: 'base64' });
  const [inField, above, below] = await pixelsIn(page, shot, [
    [field, fieldSize],
    [[field[0], field[1] + fieldSize[1] / 2 + 40], [fieldSize[0], 60]],
    [[field[0], field[1] - fieldSize[1] / 2 - 30], [fieldSize[0], 40]]], empty);
  if (inField.ink < 200 || inField.blue < 20 || inField.red < 20)
    fail(`the typed name is not drawn in the field (${JSON.stringify(inField)})`);
  if (above.changed || below.changed)
    fail(`typing changed pixels outside the field (above ${above.changed}, below ${below.changed})`);
  console.log(`the field draws the typed name: ${inField.ink} pixels of ink, the flag in colour; nothing else changed`);

  await tap(page, (await read(page, 'targets')).buttons.ConfirmName);
  const stored = Date.now() + 10000;
  while ((await storedPrefs(page, '/tmp/prefs.json'))?.getset_Username !== typed) {
    if (Date.now() > stored) fail(`the typed name was not stored as typed: ${JSON.stringify((await storedPrefs(page, '/tmp/prefs.json'))?.getset_Username)}`);
    await pause(250);
  }
  console.log(`the name is stored as typed: ${typed}`);

  // A match against the rival's ghost.
  await pause(1500);
  await tap(page, await settledButton(page, 'the play button', 'OnPlay'));
  await waitFor(page, 'the rival on the matchmaking screen', (scene) => texts(scene).includes(rival), 30);
  await pause(800);
  await page.screenshot({ path: join(shots, 'matchmaking-hostile.png') });
  console.log('the matchmaking screen shows the rival by name');
  await waitFor(page, "the rival's name in the match header", (scene) =>
    scene.scene === 'Main' && findObject(scene, 'EnemyHeader') && texts(scene).includes(rival) && scene, 40);
  await pause(1000);
  await page.screenshot({ path: join(shots, 'match-hostile.png') });
  // The header's name row in pixels: the flag of the rival's name in colour.
  const headerShot = await page.screenshot({ encoding: 'base64' });
  const [header] = await pixelsIn(page, headerShot, [[[-255, 606], [110, 40]]]);
  if (header.blue < 5 || header.red < 5) fail(`the rival's name is not drawn in the header (${JSON.stringify(header)})`);
  console.log("the match header shows the rival's name, its flag in colour");
  services.remoteValues = {};
  await context.close();
}

// The autoplay bot wins a guest match at 16 frames per animation frame (fixed 1/60 s frames, so the
// seed decides the match as in a headless run); the win is stored, and still there after a reload.
async function testWinSurvivesReload() {
  const context = await browser.createBrowserContext();
  // Seed 5 wins: woolly-lanes --headless --autoplay --guest --scene Main --seed 5 --seconds 300
  const page = await openPage(context, 'win', {
    args: ['--autoplay', '--guest', '--scene', 'Main', '--seed', '5', '--fast-forward', '16'] });
  const started = Date.now();
  await page.goto(url);
  const end = await waitFor(page, 'the end of the autoplayed match', (scene) =>
    scene.scene === 'Main' && ['Win', 'Loose'].includes(scene.globals['GameManager.mystate']) && scene, 120);
  if (end.globals['GameManager.mystate'] !== 'Win') fail(`the autoplayed match was lost at ${end.time} s`);
  console.log(`the autoplay bot won the match: ${end.time} s of play in ${((Date.now() - started) / 1000).toFixed(1)} s`);
  await pause(1500);
  await page.screenshot({ path: join(shots, 'win.png') });
  const deadline = Date.now() + 10000;
  let prefs;
  while ((prefs = await storedPrefs(page))?.win !== 1) {
    if (Date.now() > deadline) fail(`the win was not stored (win: ${prefs?.win})`);
    await pause(250);
  }
  await replayOnDesktop(page, shots);

  // Without the test's options: the player's page, reloaded.
  await page.forgetSetup();
  await page.reload();
  await waitFor(page, 'the home screen after the win', (scene) => scene.scene === 'HomeScreen');
  const kept = await page.evaluate((file) => JSON.parse(FS.readFile(file, { encoding: 'utf8' })), prefsFile);
  if (kept.win !== 1) fail(`the win did not survive a reload (win: ${kept.win})`);
  await declineNamePopup(page);
  await tap(page, (await read(page, 'targets')).buttons.Profile);
  await waitFor(page, 'the profile popup', (scene) => findObject(scene, 'profilePopUp') && findObject(scene, 'Wins'));
  await pause(800);  // the popup opens
  const wins = findObject(await read(page, 'scene'), 'Wins')?.children?.[1]?.text;
  if (wins !== '1') fail(`the profile shows ${wins} wins after the reload`);
  await page.screenshot({ path: join(shots, 'profile-after-win.png') });
  console.log('the win survived a reload: the profile shows 1 win');
  await context.close();
}

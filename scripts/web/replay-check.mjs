// The browser's replay of the match just played, handed out by the page (Module.wlReplays), is
// played headless by the desktop build: it must end with the same result and the same scene dump
// bytes as the page shows at the moment it was handed out.
import { spawnSync } from 'node:child_process';
import { readFile, writeFile } from 'node:fs/promises';
import { join, resolve } from 'node:path';

const desktop = process.env.WL_DESKTOP || resolve(new URL('../../build/woolly-lanes', import.meta.url).pathname);

export async function replayOnDesktop(page, folder) {
  // One task of the page's thread: no frame runs between the scene read and the hand-out.
  const handed = await page.evaluate(() => {
    const pointer = Module.ccall('wl_page_read', 'number', ['string'], ['scene']);
    const scene = Module.UTF8ToString(pointer);
    Module._free(pointer);
    return { scene, replays: Module.wlReplays() };
  });
  const playing = handed.replays.find((replay) => replay.name === 'playing.wlreplay');
  if (!playing) throw new Error(`the page handed out no replay of the match (${handed.replays.map((r) => r.name).join(', ')})`);
  const file = join(folder, 'browser-match.wlreplay');
  const dump = join(folder, 'browser-match-replayed.json');
  await writeFile(file, Buffer.from(playing.bytes, 'base64url'));
  await writeFile(join(folder, 'browser-match-scene.json'), handed.scene);  // for the one who reads a failure
  const run = spawnSync(desktop, ['--headless', '--replay', file, '--dump-scene', dump], { encoding: 'utf8', timeout: 300000 });
  if (run.status === 1) {
    throw new Error(`the desktop replay of the browser's match parted from it: ${run.stderr}` +
      ` (see ${dump} and browser-match-scene.json)`);
  }
  if (run.status !== 0) {
    throw new Error(`the desktop replay of the browser's match failed (${run.status}): ${run.stderr || run.error}` +
      ` (see ${dump} and browser-match-scene.json)`);
  }
  const replayed = await readFile(dump, 'utf8');
  const result = JSON.parse(replayed).globals['GameManager.mystate'];
  // A dump file ends with a newline; the page's read is the dump's text.
  if (replayed.replace(/\n$/, '') !== handed.scene.replace(/\n$/, '')) {
    throw new Error(`the desktop replay ends with another scene dump (see ${dump} and browser-match-scene.json)`);
  }
  console.log(`the browser's replay (${Buffer.from(playing.bytes, 'base64url').length} bytes) replayed on the desktop: ${result}, the same scene dump bytes`);
}

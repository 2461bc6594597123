// Runs the 60-sheep frame program (bench/frame-cost) in headless Chromium and prints its line.
// With --runs N it loads the page N times; with --native PROGRAM it also runs the native build of
// the same program N times, alternating with the browser, and prints the ratio of the two, by the
// fastest run and by the median run (each run's figure is the median of its rounds).
//   node scripts/web/frame-cost.mjs [FOLDER-WITH-woolly-frame-cost.js] [--runs N] [--native PROGRAM]
import { execFile } from 'node:child_process';
import { writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { promisify } from 'node:util';
import puppeteer from 'puppeteer-core';
import { serve } from './serve.mjs';

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const at = args.indexOf(name);
  if (at < 0) return fallback;
  const [, value] = args.splice(at, 2);
  if (value === undefined) throw new Error(`${name} needs a value`);
  return value;
};
const runs = Number(option('--runs', '1'));
const native = option('--native', null);
if (!Number.isInteger(runs) || runs < 1 || runs > 100) throw new Error('--runs needs a whole number from 1 to 100');
const folder = args[0] || 'build-web/cmake';

await writeFile(join(folder, 'frame-cost.html'),
  '<!doctype html><script>var Module = { print: (t) => console.log(t) };</script><script src="woolly-frame-cost.js"></script>');
const server = await serve(folder, 0);
const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: 'new',
                                          args: ['--no-sandbox'], timeout: 120000 });

const frameUs = (line) => Number(/frame_us=([\d.]+)/.exec(line)[1]);

async function inBrowser() {
  const page = await browser.newPage();
  try {
    const line = new Promise((done) => page.on('console', (m) => { if (m.text().startsWith('frame_us=')) done(m.text()); }));
    let timer;
    const timeout = new Promise((_, no) => { timer = setTimeout(() => no(new Error('no result')), 120000); });
    await page.goto(`http://127.0.0.1:${server.address().port}/frame-cost.html`);
    try { return await Promise.race([line, timeout]); } finally { clearTimeout(timer); }
  } finally {
    await page.close();
  }
}

async function natively() {
  const { stdout } = await promisify(execFile)(native, [], { maxBuffer: 1 << 20 });
  return stdout.split('\n').find((line) => line.startsWith('frame_us=')) || '';
}

function summary(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return { fastest: sorted[0], median: sorted[Math.floor(sorted.length / 2)] };
}

try {
  const web = [], own = [];
  for (let run = 1; run <= runs; ++run) {
    const line = await inBrowser();
    console.log(runs > 1 || native ? `browser run ${run}: ${line}` : line);
    web.push(frameUs(line));
    if (native) {
      const nativeLine = await natively();
      console.log(`native  run ${run}: ${nativeLine}`);
      own.push(frameUs(nativeLine));
    }
  }
  if (runs > 1 || native) {
    const w = summary(web);
    console.log(`browser: fastest ${w.fastest} us, median ${w.median} us (${runs} runs)`);
    if (native) {
      const n = summary(own);
      console.log(`native:  fastest ${n.fastest} us, median ${n.median} us (${runs} runs)`);
      console.log(`ratio browser/native: fastest ${(w.fastest / n.fastest).toFixed(2)}, median ${(w.median / n.median).toFixed(2)}`);
    }
  }
} finally {
  await browser.close();
  server.close();
}

// Runs the 60-sheep frame program (bench/frame-cost) in headless Chromium and prints its line.
//   node scripts/web/frame-cost.mjs [FOLDER-WITH-woolly-frame-cost.js]
import { writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';
import { serve } from './serve.mjs';

const folder = process.argv[2] || 'build-web/cmake';
await writeFile(join(folder, 'frame-cost.html'),
  '<!doctype html><script>var Module = { print: (t) => console.log(t) };</script><script src="woolly-frame-cost.js"></script>');
const server = await serve(folder, 0);
const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: 'new',
                                          args: ['--no-sandbox'], timeout: 120000 });
try {
  const page = await browser.newPage();
  const line = new Promise((done) => page.on('console', (m) => { if (m.text().startsWith('frame_us=')) done(m.text()); }));
  await page.goto(`http://127.0.0.1:${server.address().port}/frame-cost.html`);
  console.log(await Promise.race([line, new Promise((_, no) => setTimeout(() => no(new Error('no result')), 120000))]));
} finally {
  await browser.close();
  server.close();
}

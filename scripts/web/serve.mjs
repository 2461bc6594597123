// Serves a folder on 127.0.0.1 with the headers the browser build needs: the game's worker threads
// share memory, which browsers allow only on a cross-origin-isolated page.
//   node scripts/web/serve.mjs FOLDER [PORT]   (port 0: any free one; the address is printed)
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.json': 'application/json',
};

// `answer` (tests): called first with (request, response, headers); returns true when it answered.
export function serve(folder, port = 0, answer = null) {
  const root = resolve(folder);
  const server = createServer(async (request, response) => {
    const headers = { 'Cross-Origin-Opener-Policy': 'same-origin', 'Cross-Origin-Embedder-Policy': 'require-corp',
                      'Cache-Control': 'no-cache' };
    try {
      if (answer && (await answer(request, response, headers))) return;
      const path = decodeURIComponent(new URL(request.url, 'http://x').pathname);
      const file = normalize(join(root, path === '/' ? 'index.html' : path));
      // Only files below the folder: a path with ".." never leaves it.
      if (file !== root && !file.startsWith(root + sep)) throw new Error('outside');
      if (!(await stat(file)).isFile()) throw new Error('not a file');
      const body = await readFile(file);
      response.writeHead(200, { ...headers, 'Content-Type': types[extname(file)] || 'application/octet-stream' });
      response.end(body);
    } catch {
      response.writeHead(404, headers);
      response.end('not found');
    }
  });
  return new Promise((done) => server.listen(port, '127.0.0.1', () => done(server)));
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [folder = 'build-web', port = '8080'] = process.argv.slice(2);
  const server = await serve(folder, Number(port));
  console.log(`serving ${folder} on http://127.0.0.1:${server.address().port}/`);
}

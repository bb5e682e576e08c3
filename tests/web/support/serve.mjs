// The page under test, served by scripts/web-serve.py (the server a player's phone gets, gzip
// and all) on a free loopback port.
import {spawn} from 'node:child_process';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

const script = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../../scripts/web-serve.py');

export async function serve(dir) {
  const child = spawn('python3', [script, dir, '127.0.0.1', '0'], {stdio: ['ignore', 'pipe', 'inherit']});
  const port = await new Promise((resolve, reject) => {
    let out = '';
    child.stdout.on('data', (d) => {
      out += d;
      const m = out.match(/on port (\d+)/);
      if (m) resolve(Number(m[1]));
    });
    child.on('exit', (code) => reject(new Error(`web-serve.py ended (${code}) before serving`)));
  });
  return {url: `http://127.0.0.1:${port}`, close: () => child.kill()};
}

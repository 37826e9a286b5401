// The page (lorvane.html in headless Chromium) against the native converter:
// the time from the click on the button to the download being ready, beside
// lorvane-cli's whole-process time for the same list, median of R runs; the
// module's peak memory in the page; the page's size; and that both wrote the
// same bytes (SHA-256). Run by bench/web-bench.sh, which makes the lists.
//   node web-bench.mjs --page lorvane.html --cli lorvane-cli --runs R LIST...
import {spawnSync} from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs';
import {createRequire} from 'node:module';
import path from 'node:path';
import {fileURLToPath, pathToFileURL} from 'node:url';
import zlib from 'node:zlib';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
// The test's own npm packages (tests/web).
const puppeteer = createRequire(path.join(root, 'tests/web/package.json'))('puppeteer-core');

const argv = process.argv.slice(2);
const option = (name, fallback) => {
  const at = argv.indexOf('--' + name);
  return at < 0 ? fallback : argv.splice(at, 2)[1];
};
const pagePath = path.resolve(option('page', path.join(root, 'build/web/lorvane.html')));
const cli = path.resolve(option('cli', path.join(root, 'build/native/bin/lorvane-cli')));
const runs = Number(option('runs', '3'));
const lists = argv;
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const mb = (bytes) => (bytes / 1e6).toFixed(1) + ' MB';

const html = fs.readFileSync(pagePath);
console.log(`page: ${pagePath}: ${html.length} bytes (${mb(html.length)}), ` +
            `${zlib.gzipSync(html, {level: 9}).length} bytes gzipped`);

const browser = await puppeteer.launch({
  executablePath: '/usr/bin/chromium',
  args: ['--no-sandbox', '--headless=new', '--disable-background-networking', '--disable-component-update',
         '--disable-sync', '--no-first-run', '--disable-quic', '--disable-gpu'],
});
const page = await browser.newPage();
await page.goto(pathToFileURL(pagePath).href);
await page.waitForFunction(() => !document.getElementById('go').disabled, {timeout: 30000});

let failed = false;
for (const list of lists) {
  const size = fs.statSync(list).size;
  const words = spawnSync('wc', ['-l', list], {encoding: 'utf8'}).stdout.split(' ')[0];
  console.log(`\n${path.basename(list)}: ${size} bytes (${mb(size)}), ${Number(words) + 1} words`);
  const out = path.join(path.dirname(list), 'native.dic');
  const native = [];
  for (let r = 0; r < runs; ++r) {
    const start = process.hrtime.bigint();
    const run = spawnSync(cli, [list, out]);
    native.push(Number(process.hrtime.bigint() - start) / 1e6);
    if (run.status !== 0) {
      console.log('lorvane-cli failed: ' + run.stderr);
      failed = true;
    }
  }
  const nativeHash = crypto.createHash('sha256').update(fs.readFileSync(out)).digest('hex');
  fs.rmSync(out);

  await (await page.$('#list')).uploadFile(list);
  await page.select('#profile', 'default');
  await page.select('#readings', 'char');
  await page.select('#separator', 'line');
  const inPage = [];
  let memory = 0;
  let hash = '';
  for (let r = 0; r < runs; ++r) {
    const result = await page.evaluate(async (last) => {
      const link = document.getElementById('download');
      const ready = new Promise((resolve) => {
        new MutationObserver((changes, observer) => {
          if ((link.getAttribute('href') || '').startsWith('blob:') ||
              document.getElementById('status').classList.contains('failed')) {
            observer.disconnect();
            resolve(performance.now());
          }
        }).observe(document.body, {attributes: true, subtree: true, childList: true});
      });
      const start = performance.now();
      document.getElementById('go').click();
      const end = await ready;
      const answer = {milliseconds: end - start, memory: Number(link.dataset.memory || 0)};
      if (last && link.href) {
        const bytes = await (await fetch(link.href)).arrayBuffer();
        answer.hash = Array.from(new Uint8Array(await crypto.subtle.digest('SHA-256', bytes)),
                                 (b) => b.toString(16).padStart(2, '0')).join('');
      }
      return answer;
    }, r === runs - 1);
    inPage.push(result.milliseconds);
    if (result.hash) hash = result.hash;
    if (r === runs - 1) memory = result.memory;
  }
  const same = hash === nativeHash;
  failed = failed || !same;
  const n = median(native), p = median(inPage);
  console.log(`  lorvane-cli, native:   ${n.toFixed(0)} ms (median of ${runs}: ${native.map((t) => t.toFixed(0))})`);
  console.log(`  lorvane.html, Chromium: ${p.toFixed(0)} ms (median of ${runs}: ${inPage.map((t) => t.toFixed(0))}), ` +
              `${(size / 1e6 / (p / 1000)).toFixed(1)} MB/s, ${(p / n).toFixed(2)} x native`);
  console.log(`  the page's WebAssembly memory after the runs (it only grows): ${mb(memory)}`);
  console.log(`  the same bytes: ${same ? 'yes' : 'NO'} (${hash.slice(0, 16)}...)`);
}
await browser.close();
process.exit(failed ? 1 : 0);

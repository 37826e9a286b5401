// lorvane.html in headless Chromium, driven through its controls as a user
// would, for every profile the page offers, both readings and the separators:
// each downloaded dictionary must be byte for byte what the native
// lorvane-cli writes for the same list (the times the formats record aside:
// Rime's date, the .dat's and the zip's).
// Also: a list with a byte-order mark, a GBK list of every double-byte code,
// an empty list, words a profile must leave out, corrections, the keyboard,
// a phone's width and 200 % zoom, and that the page asks the network for
// nothing.
//   node page.test.mjs --page lorvane.html --cli lorvane-cli [--chromium /usr/bin/chromium]
//                      [--screenshots DIR]
import {spawnSync} from 'node:child_process';
import fs from 'node:fs';
import {createRequire} from 'node:module';
import os from 'node:os';
import path from 'node:path';
import {pathToFileURL} from 'node:url';
import puppeteer from 'puppeteer-core';

const args = Object.fromEntries(process.argv.slice(2).reduce((pairs, arg, i, all) => {
  if (arg.startsWith('--')) pairs.push([arg.slice(2), all[i + 1]]);
  return pairs;
}, []));
const pagePath = path.resolve(args.page || 'build/web/lorvane.html');
const cli = path.resolve(args.cli || 'build/native/bin/lorvane-cli');
const chromium = args.chromium || '/usr/bin/chromium';
for (const file of [pagePath, cli, chromium]) {
  if (!fs.existsSync(file)) {
    console.error(`missing ${file}`);
    process.exit(1);
  }
}

const work = fs.mkdtempSync(path.join(os.tmpdir(), 'lorvane-web-'));
let failures = 0, checks = 0;
function check(ok, what) {
  ++checks;
  if (!ok) {
    ++failures;
    console.error('FAIL: ' + what);
  }
}

// --- The lists
const utf8 = (text) => Buffer.from(text, 'utf8');
const lists = {};
function list(name, bytes) {
  const file = path.join(work, 'lists', name);
  fs.mkdirSync(path.dirname(file), {recursive: true});
  fs.writeFileSync(file, bytes);
  lists[name] = file;
  return file;
}
// Polyphonic words, ü, a letter, a character outside GBK and the BMP, a
// syllable fcitx5 does not know (哼 hm), blank and comment lines, spaces
// around words, every line break.
const words = [
  '中国', '行政', '银行', '重庆', '音乐', '绿色', '略微', '女儿', '长大', '说明', '行走', '朝阳',
  '  拼音输入法\t', '', '# 注释', 'A股', '中𠀀国', '哼', '嗯', '欸', '龘', '一二三四五六七八九十',
  '薄荷', '觉得', '睡觉', '地方', '目的地', '长城', '成长', '传传', '了了了',
];
list('words.txt', utf8(words.join('\r\n').replace('行政\r\n', '行政\n').replace('银行\r\n', '银行\r') +
                       '\r\n'));
list('bom.txt', Buffer.concat([Buffer.from([0xef, 0xbb, 0xbf]), utf8('中国\r\n行政\r\n绿色\r\n重庆\r\n')]));
list('utf16.txt', Buffer.concat([Buffer.from([0xff, 0xfe]), Buffer.from('中国\r\n银行\r\n', 'utf16le')]));
// Every double-byte code of GBK (assigned or not, user areas included) and
// the single bytes 0x80 and 0xFF, a line each: the page's compiled-in code
// page must decode and encode all of them as the native iconv does.
{
  const bytes = [0x80, 0x0d, 0x0a, 0xff, 0x0d, 0x0a];
  for (let lead = 0x81; lead <= 0xfe; ++lead) {
    for (let trail = 0x40; trail <= 0xfe; ++trail) {
      if (trail === 0x7f) continue;
      bytes.push(lead, trail, 0x0d, 0x0a);
    }
  }
  list('gbk.txt', Buffer.from(bytes));
}
list('empty.txt', Buffer.alloc(0));
list('blank.txt', utf8('\r\n  \r\n# 只有注释\r\n'));
// 中华人民共和国 twice: a code too long for Microsoft Pinyin (46 letters).
list('leftout.txt', utf8('中国\n中𠀀\nA股\n\n哼\n国\n欸\nabc\n行政\n中华人民共和国中华人民共和国\n'));
list('spaced.txt', utf8('中国 银行 行政  重庆 '));
list('tabbed.txt', utf8('中国\t银行\t行政\t\t重庆'));
const corrections = list('mine.txt', utf8('# 我的读音\r\n银行\tyin hang\r\n行政\txing zheng\r\n长大\tzhang da\r\n'));
const badCorrections = list('bad.txt', utf8('银行\tyin hang\r\n行政 xing\r\n'));

// --- The native converter's bytes
function native(listFile, profile, readings, separator, outName, extra = []) {
  const dir = fs.mkdtempSync(path.join(work, 'cli-'));
  const out = path.join(dir, outName);
  const r = spawnSync(cli, ['-p', profile, '-r', readings, '-s', separator, ...extra, listFile, out],
                      {encoding: 'utf8'});
  return {status: r.status, stderr: r.stderr, bytes: r.status === 0 ? fs.readFileSync(out) : null};
}
// The times a format records: Rime's day of the conversion, the .dat's
// time in its header and in each record, the zip's in its file's local
// header and central directory entry.
function undated(bytes) {
  const b = Buffer.from(bytes);
  if (b.subarray(0, 8).toString('latin1') === 'mschxudp' && b.length >= 0x40) {
    b.fill(0, 0x20, 0x24);
    const start = b.readUInt32LE(0x14), n = b.readUInt32LE(0x1c);
    for (let k = 0; k < n; ++k) {
      const at = start + b.readUInt32LE(0x40 + 4 * k);
      b.fill(0, at + 12, at + 16);
    }
    return b;
  }
  if (b.readUInt32LE(0) === 0x04034b50) {
    b.fill(0, 10, 14);
    const central = b.readUInt32LE(b.lastIndexOf(Buffer.from('PK\x05\x06', 'latin1')) + 16);
    b.fill(0, central + 12, central + 16);
    return b;
  }
  return Buffer.from(b.toString('latin1').replace(/^version: "[0-9-]*"$/m, 'version: ""'), 'latin1');
}

// --- The page
const browser = await puppeteer.launch({
  executablePath: chromium,
  args: ['--no-sandbox', '--headless=new', '--disable-background-networking', '--disable-component-update',
         '--disable-sync', '--no-first-run', '--disable-quic', '--disable-gpu', '--lang=zh-CN'],
});
const page = await browser.newPage();
const requests = [];
page.on('request', (r) => {
  if (!/^(file|blob|data):/.test(r.url())) requests.push(r.url());
});
page.on('pageerror', (e) => check(false, 'page error: ' + e.message));
await page.setRequestInterception(false);
await page.goto(pathToFileURL(pagePath).href);
await page.waitForFunction(() => !document.getElementById('go').disabled, {timeout: 30000});

const profiles = await page.$$eval('#profile option', (options) => options.map((o) => o.value));
const separators = await page.$$eval('#separator option', (options) => options.map((o) => o.value));
// Every profile the converter names in its usage, and no other.
const usage = spawnSync(cli, ['--help'], {encoding: 'utf8'}).stdout;
const profileLines = usage.slice(usage.lastIndexOf('\n', usage.indexOf('-p, --profile')) + 1,
                                 usage.indexOf('\n  -r, --readings'));
const cliProfiles = [...profileLines.matchAll(/^ {2,}(?:-p, --profile \S+ +)?([a-z0-9-]+)：/gm)].map((m) => m[1]);
check(cliProfiles.length >= 8 && profiles.join() === cliProfiles.join(),
      'the page offers every profile: ' + profiles + ' / ' + cliProfiles);
check(separators[0] === 'line' && ['space', 'enter', 'tab', 'cr', 'lf'].every((s) => separators.includes(s)),
      'the page offers the separators, line first: ' + separators);
check(await page.$eval('html', (h) => h.lang) === 'zh-CN', 'the page is in Chinese');
check((await page.$eval('#private', (e) => e.textContent)).includes('不会离开你的电脑'),
      'the page says nothing leaves the computer');

// One run through the controls; its outcome.
async function convert(listFile, profile, readings, separator, correctionFiles = []) {
  await (await page.$('#list')).uploadFile(listFile);
  await page.select('#profile', profile);
  if (readings) await page.select('#readings', readings);
  await page.select('#separator', separator);
  const input = await page.$('#corrections');
  if (correctionFiles.length) await input.uploadFile(...correctionFiles);
  else await input.evaluate((e) => { e.value = ''; });
  await page.click('#go');
  await page.waitForFunction(() => !document.getElementById('go').disabled, {timeout: 120000});
  return page.evaluate(async () => {
    const link = document.getElementById('download');
    const status = document.getElementById('status');
    const result = {
      status: status.textContent,
      failed: status.classList.contains('failed'),
      href: link.getAttribute('href') || '',
      name: link.getAttribute('download'),
      hidden: link.hidden,
      readings: document.getElementById('readings').value,
    };
    result.preview = Array.from(document.querySelectorAll('#preview tbody tr'), (tr) => tr.textContent);
    if (result.href.startsWith('blob:')) {
      const blob = await (await fetch(result.href)).blob();
      result.type = blob.type;
      const bytes = new Uint8Array(await blob.arrayBuffer());
      let text = '';
      for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
      result.base64 = btoa(text);
    }
    return result;
  });
}

// The page's run against the converter's, for the same settings.
async function same(listName, profile, readings, separator, corrections = []) {
  const what = `${listName} -p ${profile} -r ${readings} -s ${separator}` +
               (corrections.length ? ' --phrases ' + corrections.map((c) => path.basename(c)).join(' ') : '');
  const got = await convert(lists[listName], profile, readings, separator, corrections);
  const want = native(lists[listName], profile, readings, separator, got.name,
                      corrections.flatMap((c) => ['--phrases', c]));
  if (want.status !== 0) {
    check(got.failed && !got.href && got.hidden, `${what}: the converter fails, so must the page (${got.status})`);
    const reason = want.stderr.split('\n')[0].replace(/^.*产出错误: /, '');
    const text = reason.replace(/ \S*\/lists\//, ' ');  // the page names the file, not its path
    check(got.status.includes(text), `${what}: the page's failure "${got.status}" is the converter's "${text}"`);
    return got;
  }
  check(got.href.startsWith('blob:') && !got.hidden, `${what}: a download (${got.status})`);
  const bytes = Buffer.from(got.base64 || '', 'base64');
  const equal = undated(bytes).equals(undated(want.bytes));
  check(equal, `${what}: ${bytes.length} bytes from the page, ${want.bytes.length} from the converter`);
  if (!equal) {
    const stem = path.join(work, `${listName}.${profile}.${readings}.${separator}`);
    fs.writeFileSync(stem + '.page', bytes);
    fs.writeFileSync(stem + '.cli', want.bytes);
  }
  // The summary's counts and line numbers are the converter's: each of its
  // lines with numbers has a line in the page with the same numbers.
  const digits = (line) => (line.match(/\d+/g) || []).filter((n) => n !== String(936)).join(',');
  for (const line of want.stderr.split('\n')) {
    if (!digits(line)) continue;
    check(got.status.split('\n').some((shown) => digits(shown) === digits(line)),
          `${what}: the summary shows "${line}" (page: ${got.status})`);
  }
  return got;
}

// Each format's file ending and the download's type.
const wantedType = {
  'default': ['.dic', 'text/plain; charset=gbk'],
  'google-tsv': ['.txt', 'text/plain; charset=gbk'],
  'rime': ['.dict.yaml', 'text/plain; charset=utf-8'],
  'fcitx5': ['.txt', 'text/plain; charset=utf-8'],
  'microsoft': ['.dat', 'application/octet-stream'],
  'libpinyin': ['.txt', 'text/plain; charset=utf-8'],
  'gboard': ['.zip', 'application/zip'],
  'macos': ['.plist', 'application/x-plist'],
};

// Every profile in both readings and every separator; the readings follow
// the profile unless picked.
for (const profile of profiles) {
  // Picking the profile picks its readings: what the converter does without -r.
  const first = await convert(lists['words.txt'], profile, null, 'line');
  const dir = fs.mkdtempSync(path.join(work, 'default-'));
  spawnSync(cli, ['-p', profile, lists['words.txt'], path.join(dir, first.name)]);
  check(undated(Buffer.from(first.base64, 'base64')).equals(undated(fs.readFileSync(path.join(dir, first.name)))),
        `${profile}: the readings the page picks (${first.readings}) are the converter's default`);
  check(first.name === 'words_' + profile.replace(/-/g, '_') + wantedType[profile][0] &&
            first.type === wantedType[profile][1],
        `${profile}: downloads as ${first.name} of type ${first.type}`);
  // The preview shows the dictionary's first entries, whatever its form.
  // (The .dat's records are sorted by their codes: 长城 changcheng comes early.)
  check(first.preview.some((row) => row.includes('中国') || row.includes('长城')) &&
            !first.preview.join().includes('Gboard'),
        `${profile}: the first entries are shown: ${first.preview.slice(0, 2)}`);
  for (const readings of ['char', 'phrase']) {
    for (const separator of separators) await same('words.txt', profile, readings, separator);
    for (const listName of ['bom.txt', 'utf16.txt', 'gbk.txt', 'leftout.txt', 'empty.txt', 'blank.txt']) {
      await same(listName, profile, readings, 'line');
    }
    await same('spaced.txt', profile, readings, 'space');
    await same('tabbed.txt', profile, readings, 'tab');
    await same('words.txt', profile, readings, 'line', [corrections]);
  }
}
// A malformed corrections file fails the run, naming its line, with no
// download.
await same('words.txt', 'default', 'char', 'line', [badCorrections]);

// The GBK list: a line for each of its codes but A1A1, the ideographic
// space, which is trimmed away as a blank line.
{
  const got = await convert(lists['gbk.txt'], 'default', 'char', 'line');
  const lines = Buffer.from(got.base64, 'base64').toString('latin1').split('\r\n').length;
  check(lines === 2 + 126 * 190 - 1, `the GBK list gives a line for each code: ${lines}`);
}

// The phrase run shows the review list and offers it: each word once, though
// the list names each twice.
{
  const twice = list('twice.txt', Buffer.concat([fs.readFileSync(lists['words.txt']), fs.readFileSync(lists['words.txt'])]));
  const got = await convert(twice, 'rime', 'phrase', 'line');
  const review = await page.evaluate(() => ({
    shown: !document.getElementById('review-box').hidden,
    items: Array.from(document.querySelectorAll('#review li'), (li) => li.textContent),
    href: document.getElementById('review-download').getAttribute('href') || '',
    preview: Array.from(document.querySelectorAll('#preview tbody tr'), (tr) => tr.textContent),
  }));
  const dir = fs.mkdtempSync(path.join(work, 'review-'));
  spawnSync(cli, ['-p', 'rime', '-r', 'phrase', '--review', path.join(dir, 'r.txt'), twice, path.join(dir, got.name)]);
  // Its words: the lines but the list's opening comment.
  const wanted = fs.readFileSync(path.join(dir, 'r.txt'), 'utf8').split('\r\n').filter((l) => l && !l.startsWith('#'));
  check(review.shown && review.href.startsWith('blob:'), 'the review list is shown and offered');
  check(wanted.length > 0 && wanted.length === review.items.length &&
            wanted.every((line, i) => review.items[i] === line.replace(/\t/g, '　')),
        `the review list's words are the converter's: ${review.items} / ${wanted}`);
  const reviewBytes = await page.evaluate(async () => {
    const href = document.getElementById('review-download').getAttribute('href');
    return Array.from(new Uint8Array(await (await fetch(href)).arrayBuffer()));
  });
  check(Buffer.from(reviewBytes).equals(fs.readFileSync(path.join(dir, 'r.txt'))),
        'the review list downloads as the converter writes it');
  check(review.preview.length > 0 && review.preview.some((row) => row.includes('中国') && row.includes('zhong guo')),
        'the first lines of the dictionary are shown: ' + review.preview.slice(0, 3));
}

// Keyboard alone: Tab reaches every control in order, and Enter on the
// button converts.
{
  await page.goto(pathToFileURL(pagePath).href);
  await page.waitForFunction(() => !document.getElementById('go').disabled, {timeout: 30000});
  await (await page.$('#list')).uploadFile(lists['bom.txt']);
  const order = [];
  for (let i = 0; i < 6; ++i) {
    await page.keyboard.press('Tab');
    order.push(await page.evaluate(() => document.activeElement.id));
  }
  check(order.join() === 'list,profile,readings,separator,corrections,go', 'the Tab order: ' + order);
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => (document.getElementById('download').getAttribute('href') || '')
                                       .startsWith('blob:'), {timeout: 30000});
  check(true, 'Enter converts');
  // The profile by keys: ArrowDown picks the next and its hint follows
  // (the two Google Pinyin formats share theirs; Rime, third, has its own).
  await page.focus('#profile');
  const hintBefore = await page.$eval('#profile-hint', (e) => e.textContent);
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('ArrowDown');
  const after = await page.evaluate(() => ({
    value: document.getElementById('profile').value,
    hint: document.getElementById('profile-hint').textContent,
  }));
  check(after.value === profiles[2] && hintBefore && after.hint && hintBefore !== after.hint,
        'each profile shows its own hint: ' + JSON.stringify(after));
}

// No list yet: a message, the focus on the list's control, no download.
{
  await page.goto(pathToFileURL(pagePath).href);
  await page.waitForFunction(() => !document.getElementById('go').disabled, {timeout: 30000});
  // No list yet: a message, and the focus on the list's control.
  await page.click('#go');
  const none = await page.evaluate(() => ({
    failed: document.getElementById('status').classList.contains('failed'),
    text: document.getElementById('status').textContent,
    href: document.getElementById('download').getAttribute('href'),
    focus: document.activeElement.id,
  }));
  check(none.failed && none.text.includes('请先选择词条文件') && !none.href && none.focus === 'list',
        'without a list the page asks for one: ' + JSON.stringify(none));
}

// Accessibility rules (axe-core) with results shown, in the light and the
// dark scheme.
{
  await (await page.$('#list')).uploadFile(lists['words.txt']);
  await page.select('#profile', 'default');
  await page.select('#readings', 'phrase');
  await page.click('#go');
  await page.waitForFunction(() => !document.getElementById('go').disabled, {timeout: 30000});
  const axe = createRequire(import.meta.url).resolve('axe-core/axe.min.js');
  await page.evaluate(fs.readFileSync(axe, 'utf8'));
  for (const scheme of ['light', 'dark']) {
    await page.emulateMediaFeatures([{name: 'prefers-color-scheme', value: scheme}]);
    const violations = await page.evaluate(async () => (await window.axe.run()).violations.map(
        (v) => `${v.id} (${v.impact}): ${v.nodes.map((n) => n.target).join(' ')}`));
    check(violations.length === 0, `${scheme}: accessibility rules: ${violations.join('; ')}`);
  }
  await page.emulateMediaFeatures([]);
}

// A list dropped on the page is the list converted.
{
  await page.select('#readings', 'char');
  const bytes = fs.readFileSync(lists['bom.txt']);
  await page.evaluate((data) => {
    const transfer = new DataTransfer();
    transfer.items.add(new File([new Uint8Array(data)], 'dropped.txt'));
    document.body.dispatchEvent(new DragEvent('drop', {dataTransfer: transfer, bubbles: true, cancelable: true}));
  }, Array.from(bytes));
  check(await page.$eval('#list', (e) => e.files.length === 1 && e.files[0].name === 'dropped.txt'),
        'a dropped file becomes the word list');
  await page.click('#go');
  await page.waitForFunction(() => !document.getElementById('go').disabled, {timeout: 30000});
  const href = await page.$eval('#download', (e) => e.getAttribute('href') || '');
  const got = await page.evaluate(async (h) => Array.from(new Uint8Array(await (await fetch(h)).arrayBuffer())), href);
  const want = native(lists['bom.txt'], 'default', 'char', 'line', 'dropped_default.dic');
  check(Buffer.from(got).equals(want.bytes), 'the dropped list converts as the converter converts it');
}

// A phone's width, and 200 % zoom of a narrow window: nothing runs off the
// side.
for (const [width, scale] of [[360, 3], [640, 2]]) {
  await page.setViewport({width, height: 800, deviceScaleFactor: scale});
  const overflow = await page.evaluate(() => document.documentElement.scrollWidth -
                                             document.documentElement.clientWidth);
  check(overflow <= 0, `${width} px wide: ${overflow} px run off the side`);
}

if (args.screenshots) {
  const dir = path.resolve(args.screenshots);
  await page.setViewport({width: 900, height: 1100, deviceScaleFactor: 1});
  await page.goto(pathToFileURL(pagePath).href);
  await page.waitForFunction(() => !document.getElementById('go').disabled, {timeout: 30000});
  await page.screenshot({path: path.join(dir, 'web-before.png'), fullPage: true});
  const sample = list('词库.txt', utf8('中国\r\n行政\r\n银行\r\n重庆\r\n绿色\r\n音乐\r\n说明\r\n长城\r\nA股\r\n'));
  await (await page.$('#list')).uploadFile(sample);
  await page.select('#profile', 'rime');
  await page.click('#go');
  await page.waitForFunction(() => !document.getElementById('go').disabled, {timeout: 30000});
  await page.screenshot({path: path.join(dir, 'web-after.png'), fullPage: true});
}

check(requests.length === 0, 'no request leaves the page: ' + requests.join(' '));
await browser.close();
if (failures) console.error(`the lists and outputs are kept in ${work}`);
else fs.rmSync(work, {recursive: true, force: true});
console.log(`${checks - failures} of ${checks} checks passed`);
process.exit(failures ? 1 : 0);

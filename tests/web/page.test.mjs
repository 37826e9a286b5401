// lorvane.html in headless Chromium, driven through its controls as a user
// would, for every profile the page offers, both readings and the separators:
// each downloaded dictionary must be byte for byte what the native
// lorvane-cli writes for the same list (the times the formats record aside:
// Rime's date, the .dat's and the zip's).
// Also: a list with a byte-order mark, a GBK list of every double-byte code,
// an empty list, words a profile must leave out, corrections, the review
// list, and (usability.mjs) the keyboard, a phone's width and 200 % zoom;
// and that the page asks the network for nothing.
//   node page.test.mjs --page lorvane.html --cli lorvane-cli [--chromium /usr/bin/chromium]
//                      [--screenshots DIR]
import {spawnSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import {check, failed, tally} from './checks.mjs';
import {convert, downloaded, openPage, same} from './driver.mjs';
import {makeList, makeLists} from './lists.mjs';
import {undated} from './native.mjs';
import {checkUsability, screenshots} from './usability.mjs';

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
const {lists, corrections, badCorrections} = makeLists(work);
const {browser, page, requests} = await openPage(chromium, pagePath);
const context = {page, pagePath, cli, work, lists};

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
  const first = await convert(page, lists['words.txt'], profile, null, 'line');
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
    for (const separator of separators) await same(context, 'words.txt', profile, readings, separator);
    for (const listName of ['bom.txt', 'utf16.txt', 'gbk.txt', 'leftout.txt', 'empty.txt', 'blank.txt']) {
      await same(context, listName, profile, readings, 'line');
    }
    await same(context, 'spaced.txt', profile, readings, 'space');
    await same(context, 'tabbed.txt', profile, readings, 'tab');
    await same(context, 'words.txt', profile, readings, 'line', [corrections]);
  }
}
// A malformed corrections file fails the run, naming its line, with no
// download.
await same(context, 'words.txt', 'default', 'char', 'line', [badCorrections]);

// The GBK list: a line for each of its codes but A1A1, the ideographic
// space, which is trimmed away as a blank line.
{
  const got = await convert(page, lists['gbk.txt'], 'default', 'char', 'line');
  const lines = Buffer.from(got.base64, 'base64').toString('latin1').split('\r\n').length;
  check(lines === 2 + 126 * 190 - 1, `the GBK list gives a line for each code: ${lines}`);
}

// The phrase run shows the review list and offers it: each word once, though
// the list names each twice.
{
  const words = fs.readFileSync(lists['words.txt']);
  const twice = makeList(work, lists, 'twice.txt', Buffer.concat([words, words]));
  const got = await convert(page, twice, 'rime', 'phrase', 'line');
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
  check((await downloaded(page, '#review-download')).equals(fs.readFileSync(path.join(dir, 'r.txt'))),
        'the review list downloads as the converter writes it');
  check(review.preview.length > 0 && review.preview.some((row) => row.includes('中国') && row.includes('zhong guo')),
        'the first lines of the dictionary are shown: ' + review.preview.slice(0, 3));
}

await checkUsability(context, profiles);
if (args.screenshots) await screenshots(context, path.resolve(args.screenshots));

check(requests.length === 0, 'no request leaves the page: ' + requests.join(' '));
await browser.close();
if (failed()) console.error(`the lists and outputs are kept in ${work}`);
else fs.rmSync(work, {recursive: true, force: true});
console.log(tally());
process.exit(failed() ? 1 : 0);

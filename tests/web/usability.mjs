// The page as people use it besides converting: the keyboard alone, no list
// yet, accessibility rules in both colour schemes, a dropped file, a
// phone's width and 200 % zoom; and its screenshots.
import fs from 'node:fs';
import {createRequire} from 'node:module';
import path from 'node:path';

import {check} from './checks.mjs';
import {downloaded, reload, waitForGo} from './driver.mjs';
import {makeList, utf8} from './lists.mjs';
import {native} from './native.mjs';

// Tab reaches every control in order, and Enter on the button converts;
// the profile by keys shows its own hint.
async function keyboard({page, pagePath, lists}, profiles) {
  await reload(page, pagePath);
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
  // ArrowDown picks the next profile and its hint follows (the two Google
  // Pinyin formats share theirs; Rime, third, has its own).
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
async function noList({page, pagePath}) {
  await reload(page, pagePath);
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
async function accessibility({page, lists}) {
  await (await page.$('#list')).uploadFile(lists['words.txt']);
  await page.select('#profile', 'default');
  await page.select('#readings', 'phrase');
  await page.click('#go');
  await waitForGo(page);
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
async function drop({page, cli, work, lists}) {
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
  await waitForGo(page);
  const want = native(cli, work, lists['bom.txt'], 'default', 'char', 'line', 'dropped_default.dic');
  check((await downloaded(page, '#download')).equals(want.bytes),
        'the dropped list converts as the converter converts it');
}

// A phone's width, and 200 % zoom of a narrow window: nothing runs off the
// side.
async function narrow({page}) {
  for (const [width, scale] of [[360, 3], [640, 2]]) {
    await page.setViewport({width, height: 800, deviceScaleFactor: scale});
    const overflow = await page.evaluate(() => document.documentElement.scrollWidth -
                                               document.documentElement.clientWidth);
    check(overflow <= 0, `${width} px wide: ${overflow} px run off the side`);
  }
}

export async function checkUsability(context, profiles) {
  await keyboard(context, profiles);
  await noList(context);
  await accessibility(context);
  await drop(context);
  await narrow(context);
}

// The page at start and after a conversion for Rime, into dir.
export async function screenshots({page, pagePath, work, lists}, dir) {
  await page.setViewport({width: 900, height: 1100, deviceScaleFactor: 1});
  await reload(page, pagePath);
  await page.screenshot({path: path.join(dir, 'web-before.png'), fullPage: true});
  const sample = makeList(work, lists, '词库.txt',
                          utf8('中国\r\n行政\r\n银行\r\n重庆\r\n绿色\r\n音乐\r\n说明\r\n长城\r\nA股\r\n'));
  await (await page.$('#list')).uploadFile(sample);
  await page.select('#profile', 'rime');
  await page.click('#go');
  await waitForGo(page);
  await page.screenshot({path: path.join(dir, 'web-after.png'), fullPage: true});
}

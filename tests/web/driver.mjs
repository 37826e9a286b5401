// The page in headless Chromium, driven through its controls as a user
// would, and each run compared with the native converter's.
import fs from 'node:fs';
import path from 'node:path';
import {pathToFileURL} from 'node:url';
import puppeteer from 'puppeteer-core';

import {check} from './checks.mjs';
import {native, undated} from './native.mjs';

// Chromium with the page loaded and ready; requests gathers every address
// the page asks for that is not its own data.
export async function openPage(chromium, pagePath) {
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
  await reload(page, pagePath);
  return {browser, page, requests};
}

// The page afresh, once its converter is ready.
export async function reload(page, pagePath) {
  await page.goto(pathToFileURL(pagePath).href);
  await waitForGo(page, 30000);
}

// Until the run under way ends (the button is enabled again).
export async function waitForGo(page, timeout = 30000) {
  await page.waitForFunction(() => !document.getElementById('go').disabled, {timeout});
}

// The download's bytes, read in the page.
export async function downloaded(page, selector) {
  return Buffer.from(await page.evaluate(async (s) => {
    const href = document.querySelector(s).getAttribute('href');
    return Array.from(new Uint8Array(await (await fetch(href)).arrayBuffer()));
  }, selector));
}

// One run through the controls; its outcome.
export async function convert(page, listFile, profile, readings, separator, correctionFiles = []) {
  await (await page.$('#list')).uploadFile(listFile);
  await page.select('#profile', profile);
  if (readings) await page.select('#readings', readings);
  await page.select('#separator', separator);
  const input = await page.$('#corrections');
  if (correctionFiles.length) await input.uploadFile(...correctionFiles);
  else await input.evaluate((e) => { e.value = ''; });
  await page.click('#go');
  await waitForGo(page, 120000);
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

// The page's run against the converter's, for the same settings: the same
// bytes or the same failure, and the summary's numbers.
export async function same({page, cli, work, lists}, listName, profile, readings, separator, corrections = []) {
  const what = `${listName} -p ${profile} -r ${readings} -s ${separator}` +
               (corrections.length ? ' --phrases ' + corrections.map((c) => path.basename(c)).join(' ') : '');
  const got = await convert(page, lists[listName], profile, readings, separator, corrections);
  const want = native(cli, work, lists[listName], profile, readings, separator, got.name,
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

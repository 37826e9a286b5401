// The word lists the page test converts, written into its work folder.
import fs from 'node:fs';
import path from 'node:path';

export const utf8 = (text) => Buffer.from(text, 'utf8');

// A list named name with these bytes; lists[name] is its path.
export function makeList(work, lists, name, bytes) {
  const file = path.join(work, 'lists', name);
  fs.mkdirSync(path.dirname(file), {recursive: true});
  fs.writeFileSync(file, bytes);
  lists[name] = file;
  return file;
}

// Every list of the test, by name; corrections and badCorrections are the
// readings files of the user's own.
export function makeLists(work) {
  const lists = {};
  const list = (name, bytes) => makeList(work, lists, name, bytes);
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
  const bytes = [0x80, 0x0d, 0x0a, 0xff, 0x0d, 0x0a];
  for (let lead = 0x81; lead <= 0xfe; ++lead) {
    for (let trail = 0x40; trail <= 0xfe; ++trail) {
      if (trail === 0x7f) continue;
      bytes.push(lead, trail, 0x0d, 0x0a);
    }
  }
  list('gbk.txt', Buffer.from(bytes));
  list('empty.txt', Buffer.alloc(0));
  list('blank.txt', utf8('\r\n  \r\n# 只有注释\r\n'));
  // 中华人民共和国 twice: a code too long for Microsoft Pinyin (46 letters).
  list('leftout.txt', utf8('中国\n中𠀀\nA股\n\n哼\n国\n欸\nabc\n行政\n中华人民共和国中华人民共和国\n'));
  list('spaced.txt', utf8('中国 银行 行政  重庆 '));
  list('tabbed.txt', utf8('中国\t银行\t行政\t\t重庆'));
  const corrections = list('mine.txt', utf8('# 我的读音\r\n银行\tyin hang\r\n行政\txing zheng\r\n长大\tzhang da\r\n'));
  const badCorrections = list('bad.txt', utf8('银行\tyin hang\r\n行政 xing\r\n'));
  return {lists, corrections, badCorrections};
}

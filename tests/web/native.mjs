// The native converter's bytes for the same list and settings, and the
// dictionaries with the times their formats record set aside.
import {spawnSync} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';

// One run of lorvane-cli into a fresh folder of work: its status, its
// messages and, when it succeeded, the dictionary's bytes.
export function native(cli, work, listFile, profile, readings, separator, outName, extra = []) {
  const dir = fs.mkdtempSync(path.join(work, 'cli-'));
  const out = path.join(dir, outName);
  const r = spawnSync(cli, ['-p', profile, '-r', readings, '-s', separator, ...extra, listFile, out],
                      {encoding: 'utf8'});
  return {status: r.status, stderr: r.stderr, bytes: r.status === 0 ? fs.readFileSync(out) : null};
}

// The times a format records: Rime's day of the conversion, the .dat's
// time in its header and in each record, the zip's in its file's local
// header and central directory entry.
export function undated(bytes) {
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

// The conversion's side of the page, in a Web Worker made from this text
// (after the WebAssembly module's own code): it reads the user's file in
// pieces, hands them to the core, and gathers the dictionary and the review
// list into Blobs piece by piece, so that neither the module's memory nor
// this script's holds a whole list.
'use strict';

// A stream of bytes turned into a Blob a few megabytes at a time; its head is
// kept for the page's preview.
class BlobBuilder {
  constructor(type) {
    this.type = type;
    this.reset();
  }
  reset() {
    this.blobs = [];
    this.parts = [];
    this.pending = 0;
    this.size = 0;
    this.head = [];
    this.headSize = 0;
  }
  add(bytes) {
    if (this.headSize < BlobBuilder.HEAD) {
      const piece = bytes.subarray(0, BlobBuilder.HEAD - this.headSize);
      this.head.push(piece);
      this.headSize += piece.length;
    }
    this.parts.push(bytes);
    this.pending += bytes.length;
    this.size += bytes.length;
    if (this.pending >= BlobBuilder.FOLD) {
      this.blobs.push(new Blob(this.parts));
      this.parts = [];
      this.pending = 0;
    }
  }
  blob() {
    return new Blob(this.blobs.concat(this.parts), {type: this.type});
  }
  headBytes() {
    const out = new Uint8Array(this.headSize);
    let at = 0;
    for (const piece of this.head) {
      out.set(piece, at);
      at += piece.length;
    }
    return out;
  }
}
BlobBuilder.FOLD = 4 << 20;
BlobBuilder.HEAD = 64 << 10;

self.lorvaneWorker = {
  file: null,
  reader: null,
  streams: [],
  // Up to count bytes of the list at offset, or null when the browser cannot
  // read them.
  read(offset, count) {
    try {
      return new Uint8Array(this.reader.readAsArrayBuffer(this.file.slice(offset, offset + count)));
    } catch (e) {
      return null;
    }
  },
  // bytes null: the stream starts again.
  write(stream, bytes) {
    if (bytes === null) this.streams[stream].reset();
    else this.streams[stream].add(bytes);
  },
  progress(read, total, words) {
    self.postMessage({type: 'progress', read, total, words});
  },
};

const ready = createLorvane().then(
  (core) => {
    self.postMessage({
      type: 'ready',
      profiles: core.profiles(),
      separators: core.separators(),
      version: core.version(),
    });
    return core;
  },
  (error) => {
    self.postMessage({type: 'fatal', message: String(error)});
    throw error;
  });

self.onmessage = async (event) => {
  const request = event.data;
  if (request.type !== 'convert') return;
  const core = await ready;
  const w = self.lorvaneWorker;
  w.file = request.file;
  w.reader = new FileReaderSync();
  const profile = core.profiles().find((p) => p.name === request.profile);
  // Text without a charset is in the code page, 936 here.
  const media = profile ? profile.mediaType : 'application/octet-stream';
  const type = media.startsWith('text/') && !media.includes('charset=') ? media + '; charset=gbk' : media;
  w.streams = [new BlobBuilder(type), new BlobBuilder('text/plain;charset=utf-8')];
  const started = performance.now();
  let answer;
  try {
    const corrections = [];
    for (const file of request.corrections) {
      corrections.push({name: file.name, bytes: new Uint8Array(w.reader.readAsArrayBuffer(file))});
    }
    answer = core.convert({
      listName: request.file.name,
      listSize: request.file.size,
      profile: request.profile,
      readings: request.readings,
      separator: request.separator,
      outName: request.outName,
      corrections,
    });
  } catch (e) {
    answer = {failure: '读取文件失败：' + (e && e.message ? e.message : String(e))};
  }
  const message = {
    type: 'done',
    failure: answer.failure || '',
    milliseconds: performance.now() - started,
    // The module's memory, which only grows: its peak so far.
    memory: core.HEAPU8 ? core.HEAPU8.length : 0,
  };
  if (!message.failure) {
    message.summary = answer.summary;
    message.codePage = answer.codePage;
    message.headerBytes = answer.headerBytes;
    message.dictionary = w.streams[0].blob();
    message.head = w.streams[0].headBytes();
    if (request.readings === 'phrase') {
      message.review = w.streams[1].blob();
      message.reviewHead = w.streams[1].headBytes();
      message.reviewWords = answer.reviewWords;
    }
  }
  w.file = null;
  w.streams = [];
  self.postMessage(message);
};

// The page: its controls, the worker that converts, and what a run shows.
'use strict';
(() => {
  const $ = (id) => document.getElementById(id);
  const form = $('form'), list = $('list'), profileSelect = $('profile'), readings = $('readings');
  const separator = $('separator'), corrections = $('corrections'), go = $('go'), progress = $('progress');
  const status = $('status'), download = $('download'), reviewDownload = $('review-download');
  const previewBox = $('preview-box'), preview = $('preview').tBodies[0];
  const reviewBox = $('review-box'), review = $('review');
  const kPreviewLines = 20, kReviewShown = 200;
  let profiles = [];
  let running = null;  // the run's request while the worker works

  // The worker is made from the inlined code, so that the page works from
  // disk (file://) as from any static host.
  const code = new Blob([$('worker-code').textContent], {type: 'text/javascript'});
  const worker = new Worker(URL.createObjectURL(code));

  function setStatus(text, failed) {
    status.textContent = text;
    status.classList.toggle('failed', !!failed);
  }

  function profileNamed(name) {
    return profiles.find((p) => p.name === name);
  }

  function showHint() {
    const p = profileNamed(profileSelect.value);
    $('profile-hint').textContent = p ? p.hint : '';
  }

  function fill(select, items, value, label) {
    select.textContent = '';
    for (const item of items) {
      const option = document.createElement('option');
      option.value = item.name;
      option.textContent = label(item);
      select.append(option);
    }
    select.value = value;
  }

  // The dictionary's file name: the list's, with the profile's name and file
  // ending (Rime takes the dictionary's name from it).
  function outName(file, p) {
    const stem = file.name.replace(/\.[^.]*$/, '') || 'lorvane';
    return stem + '_' + p.name.replace(/[^A-Za-z0-9]+/g, '_') + p.extension;
  }

  function forget(link) {
    if (link.href.startsWith('blob:')) URL.revokeObjectURL(link.href);
    link.removeAttribute('href');
    link.hidden = true;
  }

  function numbers(first, count, unit) {
    return '第 ' + first.join('、') + (count > first.length ? '……' : '') + ' ' + unit;
  }

  function summaryText(s, request, done) {
    const lines = ['共 ' + s.words + ' 个词，写入 ' + s.lines + ' 行。'];
    if (s.blankLines || s.commentLines) {
      lines.push('跳过了 ' + s.blankLines + ' 个空行和 ' + s.commentLines + ' 个注释行（以 # 开头）。');
    }
    if (s.oneWordOfManyLines) {
      lines.push('整个词条文件成了一个词：它有好几行，但所选的分隔符不在其中。要每行一个词，请选“' +
                 separator.options[0].textContent + '”。');
    }
    // Split by lines, a word is named by its line in the list.
    const unit = ['line', 'newline'].includes(request.separator) ? '行' : '个词';
    const engine = profileNamed(request.profile).engine;
    // A profile that writes every word leaves the syllable blank; the others
    // leave the word out.
    if (s.lacking) {
      lines.push(s.lacking + ' 个词含有没有拼音的字符' + (s.lines === s.words ? '，拼音留空：' : '，未写入：') +
                 numbers(s.firstLacking, s.lacking, unit) + '。');
    }
    if (s.unknownSyllable.count) {
      lines.push(s.unknownSyllable.count + ' 个词含有 ' + engine + ' 不认识的拼音（如 ' + s.firstUnknown + '），未写入：' +
                 numbers(s.unknownSyllable.first, s.unknownSyllable.count, unit) + '。');
    }
    if (s.tooLong.count) {
      lines.push(s.tooLong.count + ' 个词超过 ' + engine + ' 能收的 ' + s.maxCharacters + ' 个字，未写入：' +
                 numbers(s.tooLong.first, s.tooLong.count, unit) + '。');
    }
    if (s.codeTooLong.count) {
      lines.push(s.codeTooLong.count + ' 个词的拼音超过 ' + engine + ' 能收的 ' + s.maxCodeLetters + ' 个字母，未写入：' +
                 numbers(s.codeTooLong.first, s.codeTooLong.count, unit) + '。');
    }
    if (request.readings === 'phrase') {
      lines.push(s.doubtful + ' 个词的读音没有把握（靠多音字的默认读音，或只有一个非大陆来源）' +
                 (s.doubtful ? '（列在下面，也可以下载）。' : '。'));
    }
    if (s.lost) lines.push(s.lost + ' 个字符在代码页 ' + done.codePage + ' 中没有，写成了 ?。');
    lines.push('词典 ' + request.outName + '：' + done.dictionary.size + ' 字节，用时 ' +
               (done.milliseconds / 1000).toFixed(2) + ' 秒。');
    return lines.join('\n');
  }

  // Lines of text as rows of cells: split at TABs, or else at the first space.
  function textRows(text, cut) {
    const lines = text.split(/\r\n|\n|\r/);
    if (cut) lines.pop();  // its end is not in the head
    else if (lines[lines.length - 1] === '') lines.pop();
    return lines.map((line) => {
      const space = line.indexOf(' ');
      return line.includes('\t') ? line.split('\t') : space > 0 ? [line.slice(0, space), line.slice(space + 1)] : [line];
    });
  }

  // A stored zip's one file (Gboard's dictionary.txt), less its first line.
  function zipRows(head) {
    const v = new DataView(head.buffer, head.byteOffset, head.byteLength);
    if (head.length < 30 || v.getUint32(0, true) !== 0x04034b50 || v.getUint16(8, true) !== 0) return [];
    const size = v.getUint32(18, true), start = 30 + v.getUint16(26, true) + v.getUint16(28, true);
    const body = head.subarray(start, Math.min(head.length, start + size));
    return textRows(new TextDecoder('utf-8').decode(body), body.length < size).slice(1);
  }

  // A property list of text replacements: each phrase and its shortcut.
  function plistRows(head) {
    const text = new TextDecoder('utf-8').decode(head);
    const xml = (s) => s.replace(/&lt;/g, '<').replace(/&gt;/g, '>').replace(/&amp;/g, '&');
    const entry = /<key>phrase<\/key>\s*<string>([^<]*)<\/string>\s*<key>shortcut<\/key>\s*<string>([^<]*)<\/string>/g;
    return Array.from(text.matchAll(entry), (m) => [xml(m[1]), m[2]]);
  }

  // Microsoft Pinyin's .dat: each record's code, phrase and place among the
  // candidates, as far as the head holds them.
  function datRows(head) {
    const v = new DataView(head.buffer, head.byteOffset, head.byteLength);
    if (head.length < 0x40 || new TextDecoder('latin1').decode(head.subarray(0, 8)) !== 'mschxudp') return [];
    const utf16 = new TextDecoder('utf-16le');
    const string = (at) => {  // NUL-terminated UTF-16LE; null past the head
      let end = at;
      while (end + 1 < head.length && v.getUint16(end, true) !== 0) end += 2;
      return end + 1 < head.length ? [utf16.decode(head.subarray(at, end)), end + 2] : null;
    };
    const rows = [];
    // The records start at 0x14's offset; 0x1C holds how many there are.
    for (let k = 0, at = v.getUint32(0x14, true); k < v.getUint32(0x1c, true) && at + 16 <= head.length; ++k) {
      const code = string(at + 16);
      const phrase = code && string(at + v.getUint16(at + 4, true));
      if (!phrase) break;
      rows.push([phrase[0], code[0], '候选第 ' + v.getUint8(at + 6) + ' 位']);
      at = phrase[1];
    }
    return rows;
  }

  // The first entries of the dictionary by its type: text lines after the
  // format's header (text without a charset is in the code page), or what
  // the zip, the property list or the .dat holds.
  function entryRows(head, total, headerBytes, mediaType, codePage) {
    if (mediaType === 'application/zip') return zipRows(head);
    if (mediaType === 'application/x-plist') return plistRows(head);
    if (!mediaType.startsWith('text/')) return datRows(head);
    const charset = (/charset=([\w-]+)/.exec(mediaType) || [])[1] || (codePage === 936 ? 'gbk' : 'windows-' + codePage);
    const body = head.subarray(Math.min(headerBytes, head.length));
    return textRows(new TextDecoder(charset).decode(body), head.length < total);
  }

  function showPreview(rows) {
    preview.textContent = '';
    rows.slice(0, kPreviewLines).forEach((cells, i) => {
      const tr = preview.insertRow();
      const number = document.createElement('th');
      number.scope = 'row';
      number.textContent = String(i + 1);
      tr.append(number);
      cells.forEach((cell, k) => {
        const td = tr.insertCell();
        td.textContent = cell;
        if (k === cells.length - 1 && cells.length < 3) td.colSpan = 4 - cells.length;
      });
    });
    previewBox.hidden = rows.length === 0;
  }

  function showReview(head, total, count) {
    const rows = new TextDecoder('utf-8').decode(head).split(/\r\n|\n/);
    if (head.length < total) rows.pop();
    review.textContent = '';
    for (const row of rows.slice(0, kReviewShown)) {
      if (!row || row.startsWith('#')) continue;  // the list's own comment line
      const li = document.createElement('li');
      li.textContent = row.replace(/\t/g, '　');
      review.append(li);
    }
    if (count > review.children.length) {
      const li = document.createElement('li');
      li.textContent = '……共 ' + count + ' 个，全部请下载查看。';
      review.append(li);
    }
    reviewBox.hidden = count === 0;
  }

  worker.onmessage = (event) => {
    const m = event.data;
    if (m.type === 'ready') {
      profiles = m.profiles;
      fill(profileSelect, profiles, profiles[0].name, (p) => p.displayName + '（' + p.name + '）');
      readings.value = profiles[0].readings;
      fill(separator, m.separators, m.separators[0].name, (s) => s.label + '（' + s.name + '）');
      showHint();
      go.disabled = false;
      setStatus('请选择词条文件，再按“转换”。');
    } else if (m.type === 'fatal') {
      setStatus('转换程序无法启动：' + m.message, true);
    } else if (m.type === 'progress') {
      const percent = m.total ? Math.floor((m.read * 100) / m.total) : 0;
      progress.value = percent;
      setStatus('正在转换：已读取 ' + percent + '%，' + m.words + ' 个词……');
    } else if (m.type === 'done') {
      const request = running;
      running = null;
      go.disabled = false;
      progress.hidden = true;
      if (m.failure) {
        setStatus('产出错误: ' + m.failure, true);
        return;
      }
      const p = profileNamed(request.profile);
      download.href = URL.createObjectURL(m.dictionary);
      download.download = request.outName;
      // For automation: the run's time in the worker and the module's peak memory.
      download.dataset.milliseconds = Math.round(m.milliseconds);
      download.dataset.memory = m.memory;
      download.textContent = '下载词典 ' + request.outName;
      download.hidden = false;
      if (m.review && m.reviewWords) {
        const name = request.outName.replace(/(\.dict)?\.[^.]*$/, '') + '_review.txt';
        reviewDownload.href = URL.createObjectURL(m.review);
        reviewDownload.download = name;
        reviewDownload.textContent = '下载待核对的词 ' + name;
        reviewDownload.hidden = false;
      }
      showPreview(entryRows(m.head, m.dictionary.size, m.headerBytes, p.mediaType, m.codePage));
      showReview(m.reviewHead || new Uint8Array(0), m.review ? m.review.size : 0, m.reviewWords || 0);
      setStatus(summaryText(m.summary, request, m));
    }
  };
  worker.onerror = (event) => {
    event.preventDefault();
    running = null;
    go.disabled = false;
    progress.hidden = true;
    setStatus('转换程序出错：' + (event.message || '未知原因'), true);
  };

  profileSelect.addEventListener('change', () => {
    const p = profileNamed(profileSelect.value);
    if (p) readings.value = p.readings;
    showHint();
  });

  form.addEventListener('submit', (event) => {
    event.preventDefault();
    if (running) return;
    forget(download);
    forget(reviewDownload);
    previewBox.hidden = true;
    reviewBox.hidden = true;
    const file = list.files[0];
    if (!file) {
      setStatus('请先选择词条文件。', true);
      list.focus();
      return;
    }
    const p = profileNamed(profileSelect.value);
    running = {
      type: 'convert',
      file,
      corrections: Array.from(corrections.files),
      profile: p.name,
      readings: readings.value,
      separator: separator.value,
      outName: outName(file, p),
    };
    go.disabled = true;
    progress.value = 0;
    progress.hidden = false;
    setStatus('正在转换……');
    worker.postMessage(running);
  });

  // A file dropped anywhere on the page becomes the word list.
  const drop = $('drop');
  document.addEventListener('dragover', (event) => {
    event.preventDefault();
    drop.classList.add('dragging');
  });
  document.addEventListener('dragleave', (event) => {
    if (!event.relatedTarget) drop.classList.remove('dragging');
  });
  document.addEventListener('drop', (event) => {
    event.preventDefault();
    drop.classList.remove('dragging');
    if (event.dataTransfer && event.dataTransfer.files.length) {
      list.files = event.dataTransfer.files;
      setStatus('词条文件：' + list.files[0].name + '。按“转换”开始。');
    }
  });
})();

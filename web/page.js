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
    // A profile that writes every word leaves the syllable blank; the others
    // leave the word out.
    if (s.lacking) {
      lines.push(s.lacking + ' 个词含有没有拼音的字符' +
                 (s.lines === s.words ? '，拼音留空：' + numbers(s.firstLacking, s.lacking, '行') + '。'
                                      : '，未写入：' + numbers(s.firstLacking, s.lacking, '个词') + '。'));
    }
    if (s.unknownSyllable.count) {
      lines.push(s.unknownSyllable.count + ' 个词含有该输入法不认识的拼音（如 ' + s.firstUnknown + '），未写入：' +
                 numbers(s.unknownSyllable.first, s.unknownSyllable.count, '个词') + '。');
    }
    if (s.tooLong.count) {
      lines.push(s.tooLong.count + ' 个词超过该输入法能收的 ' + s.maxCharacters + ' 个字，未写入：' +
                 numbers(s.tooLong.first, s.tooLong.count, '个词') + '。');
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

  function showPreview(head, total, encoding) {
    const text = new TextDecoder(encoding).decode(head);
    const rows = text.split(/\r\n|\n|\r/);
    if (head.length < total) rows.pop();  // cut off
    else if (rows[rows.length - 1] === '') rows.pop();
    preview.textContent = '';
    rows.slice(0, kPreviewLines).forEach((row, i) => {
      const tr = preview.insertRow();
      const number = document.createElement('th');
      number.scope = 'row';
      number.textContent = String(i + 1);
      tr.append(number);
      const space = row.indexOf(' ');
      const cells = row.includes('\t') ? row.split('\t') : space > 0 ? [row.slice(0, space), row.slice(space + 1)] : [row];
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
      if (m.review && m.summary.doubtful) {
        const name = request.outName.replace(/(\.dict)?\.[^.]*$/, '') + '_review.txt';
        reviewDownload.href = URL.createObjectURL(m.review);
        reviewDownload.download = name;
        reviewDownload.textContent = '下载待核对的词 ' + name;
        reviewDownload.hidden = false;
      }
      // The lines after the format's header, if it has one.
      const header = Math.min(m.headerBytes, m.head.length);
      showPreview(m.head.subarray(header), m.dictionary.size - header, p.encoding);
      showReview(m.reviewHead || new Uint8Array(0), m.review ? m.review.size : 0, m.summary.doubtful);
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

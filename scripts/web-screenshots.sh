#!/usr/bin/env bash
# Takes docs/web-before.png and docs/web-after.png: the page at start, and
# after a conversion for Rime, in headless Chromium with a Chinese locale (its
# fonts), as a run of the page's test (tests/web/page.test.mjs). Needs
# build/web/lorvane.html and build/native/bin/lorvane-cli (scripts/build.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
LANG=zh_CN.UTF-8 LANGUAGE=zh_CN node "$root/tests/web/page.test.mjs" \
  --page "$root/build/web/lorvane.html" --cli "$root/build/native/bin/lorvane-cli" --screenshots "$root/docs"

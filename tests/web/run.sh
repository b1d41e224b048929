#!/usr/bin/env bash
# Builds the browser version (scripts/web.sh) and plays it in headless Chromium
# (browser_test.js). MG_WEB_SHOTS=DIR keeps its screenshots; the optional argument
# is the desktop binary whose workout board the page must deal too.
set -euo pipefail
src=$(cd "$(dirname "$0")/../.." && pwd)
start=$(date +%s)
"$src/scripts/web.sh"
echo "browser test: the web build took $(($(date +%s) - start)) s"

# puppeteer-core, at the version the lock file pins, outside the source tree.
node_dir=$src/build/web-node
mkdir -p "$node_dir"
if ! cmp -s "$src/tests/web/package-lock.json" "$node_dir/package-lock.json" ||
   [ ! -d "$node_dir/node_modules/puppeteer-core" ]; then
  cp "$src/tests/web/package.json" "$src/tests/web/package-lock.json" "$node_dir/"
  (cd "$node_dir" && npm ci --no-audit --no-fund --loglevel=error)
fi
if [ -n "${1:-}" ]; then export MG_DESKTOP_GAME=$1; fi
NODE_PATH=$node_dir/node_modules exec node "$src/tests/web/browser_test.js" "$src/build/web" \
  ${MG_WEB_SHOTS:+"$MG_WEB_SHOTS"}

// Shared steps of the browser tests: the build served on a free port, Debian's chromium emulating a
// phone, the page's bridge, real touch gestures through the browser's input pipeline, and a small
// PNG reader for screenshots.
'use strict';
const { spawn, execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const test = require('node:test');
const zlib = require('node:zlib');
const { chromium } = require('playwright-core');

const ROOT = path.resolve(__dirname, '..', '..', '..');
const BUILD = process.env.QM_WEB_BUILD || path.join(ROOT, 'build-web');
const TUTORIAL_CAPTION = 'Canvas/IngameUI/TutorialLevel1/CaptionBack/Caption';
const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const FLAGS = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
               '--disable-component-update', '--disable-sync'];

function chromiumPath() {
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch (e) {
      // next name
    }
  }
  throw new Error('chromium is not on PATH: run scripts/bootstrap --web');
}

// The build served as make serve-web serves it; resolves to { url, stop, requests }. With
// { log: true } the server's log is read into requests: { method, path, code, bytes } per answer.
// { dir } serves another folder than the build.
function serve({ log = false, dir = BUILD } = {}) {
  if (!fs.existsSync(path.join(dir, 'index.html'))) throw new Error(`${dir}/index.html missing: run make web`);
  const env = log ? process.env : { ...process.env, QM_SERVE_QUIET: '1' };
  const child = spawn('python3', [path.join(ROOT, 'scripts', 'serve-web'), '--dir', dir, '--port', '0'],
                      { env, stdio: ['ignore', 'pipe', log ? 'pipe' : 'inherit'] });
  const requests = [];
  if (log) {
    let rest = '';
    child.stderr.on('data', (d) => {
      const lines = (rest + d).split('\n');
      rest = lines.pop();
      for (const line of lines) {
        const m = line.match(/"(\w+) (\S+) HTTP\/[\d.]+" (\d+) (\d+|-)/);
        if (m) requests.push({ method: m[1], path: m[2], code: Number(m[3]), bytes: Number(m[4]) || 0 });
        else process.stderr.write(line + '\n');
      }
    });
  }
  return new Promise((resolve, reject) => {
    let out = '';
    child.stdout.on('data', (d) => {
      out += d;
      const m = out.match(/http:\/\/[^\s]+\//);
      if (m) resolve({ url: m[0], stop: () => child.kill(), requests });
    });
    child.on('exit', (code) => reject(new Error(`serve-web ended (${code}): ${out}`)));
  });
}

// A fresh browser profile in its own folder (kept when a test restarts the browser on it).
function profileDir() {
  return fs.mkdtempSync(path.join(os.tmpdir(), 'qm-web-profile-'));
}

// extraFlags: more of chromium's switches (--disable-webgl: a browser without WebGL).
async function launch(profile, { extraFlags = [], ...options } = {}) {
  return chromium.launchPersistentContext(profile || profileDir(), {
    executablePath: chromiumPath(), headless: true, args: [...FLAGS, ...extraFlags], ...PHONE, ...options,
  });
}

// Opens the game with its bridge and waits until the level's board is dealt. Console errors and
// page errors are collected in page.qmErrors.
async function openGame(context, base, query = 'bridge') {
  const page = context.pages()[0] || (await context.newPage());
  watch(page);
  await page.goto(`${base}?${query}`);
  await waitForBoard(page);
  return page;
}

function watch(page) {
  if (page.qmErrors) return;
  page.qmErrors = [];
  page.on('console', (m) => {
    if (m.type() === 'error') page.qmErrors.push(m.text());
  });
  page.on('pageerror', (e) => page.qmErrors.push(String(e)));
}

// Until the board takes touches: its goods dealt, no screen over the goods of the shelves a touch
// may pick from (the main scene opens behind the wipe, whose hole grows for about 1.5 s) and, on
// level 1, the tutorial asking for the first move (it lets only its own shelves be touched).
async function waitForBoard(page, timeout = 20000) {
  await page.waitForFunction((captionPath) => {
    if (!window.quillmart || !quillmart.bridge || quillmart.frames < 2) return false;
    const a = JSON.parse(quillmart.bridge('{"cmd":"board"}'));
    if (!a.ok || !a.value.shelves.some((s) => s.layers.length && s.layers[0].length)) return false;
    const open = a.value.shelves.filter((s) => s.collider);
    if (open.some((s) => (s.layers[0] || []).some((g) => g.coveredBy !== null))) return false;
    if (a.value.level !== 1 || a.value.mode !== 'level') return true;
    const caption = JSON.parse(quillmart.bridge(JSON.stringify({ cmd: 'text', path: captionPath })));
    return caption.ok && caption.value !== '';
  }, TUTORIAL_CAPTION, { timeout, polling: 'raf' });
}

// The game served, one phone browser and the game open in it, shared by a test file's tests in
// turn: `const game = sharedGame();`, then `game.page` and `game.context` inside the tests.
function sharedGame() {
  const game = {};
  test.before(async () => {
    game.server = await serve();
    game.context = await launch();
    game.page = await openGame(game.context, game.server.url);
  });
  test.after(async () => {
    await game.context?.close();
    game.server?.stop();
  });
  return game;
}

async function bridge(page, command) {
  const line = await page.evaluate((l) => quillmart.bridge(l), JSON.stringify(command));
  const answer = JSON.parse(line);
  if (!answer.ok) throw new Error(`${command.cmd}: ${answer.error}`);
  return answer.value;
}

async function frames(page, n = 2) {
  await page.evaluate((count) => new Promise((done) => {
    const next = (left) => (left <= 0 ? done() : requestAnimationFrame(() => next(left - 1)));
    next(count);
  }), n);
}

// A point of the game's screen (device pixels from the bottom-left, as the bridge gives them) on
// the page, in CSS pixels from the top-left.
function screenToPage(box, x, y) {
  return { x: box.x + x / box.ratio, y: box.y + box.height - y / box.ratio };
}

// A world position on the page, in CSS pixels from the top-left.
async function pagePoint(page, position) {
  const s = await bridge(page, { cmd: 'world_to_screen', position });
  return screenToPage(await page.evaluate(() => quillmart.letterbox()), s.x, s.y);
}

// A finger put down at `from`, dragged over several frames to `to` and lifted, as touch events from
// the browser's own input (not the bridge).
async function touchDrag(page, from, to, steps = 6) {
  const cdp = await page.context().newCDPSession(page);
  const point = (p) => [{ x: p.x, y: p.y, id: 1, radiusX: 4, radiusY: 4, force: 1 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point(from) });
  await frames(page, 3);
  for (let i = 1; i <= steps; ++i) {
    const t = i / steps;
    const p = { x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t };
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: point(p) });
    await frames(page, 1);
  }
  await frames(page, 2);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await frames(page, 2);
  await cdp.detach();
}

// Drags the good in `spot` of shelf `from`'s front row onto shelf `to`, then lets its flight and any
// match play out.
async function moveByTouch(page, from, spot, to) {
  const board = await bridge(page, { cmd: 'board' });
  const good = board.shelves[from].layers[0].find((g) => g.spot === spot);
  if (!good) throw new Error(`no good in spot ${spot} of shelf ${from}`);
  const a = await pagePoint(page, good.position);
  const b = await pagePoint(page, board.shelves[to].position);
  await touchDrag(page, a, b);
  await bridge(page, { cmd: 'wait', ms: 1600 });
}

// Decodes an 8-bit, non-interlaced RGB or RGBA PNG (what Chromium's screenshots are).
function readPng(buffer) {
  let pos = 8;
  let width = 0, height = 0, channels = 0;
  const idat = [];
  while (pos < buffer.length) {
    const len = buffer.readUInt32BE(pos);
    const type = buffer.toString('ascii', pos + 4, pos + 8);
    const data = buffer.subarray(pos + 8, pos + 8 + len);
    if (type === 'IHDR') {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      if (data[8] !== 8 || data[12] !== 0) throw new Error('only 8-bit non-interlaced PNGs');
      channels = { 2: 3, 6: 4 }[data[9]];
    } else if (type === 'IDAT') {
      idat.push(data);
    }
    pos += 12 + len;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const px = Buffer.alloc(width * height * 4);
  let prev = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? line[i - channels] : 0;
      const b = prev[i];
      const c = i >= channels ? prev[i - channels] : 0;
      let v = line[i];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      line[i] = v & 255;
    }
    for (let x = 0; x < width; ++x) {
      for (let k = 0; k < 3; ++k) px[(y * width + x) * 4 + k] = line[x * channels + k];
      px[(y * width + x) * 4 + 3] = channels === 4 ? line[x * channels + 3] : 255;
    }
    prev = line;
  }
  return { width, height, at: (x, y) => Array.from(px.subarray((y * width + x) * 4, (y * width + x) * 4 + 3)) };
}

module.exports = { serve, launch, profileDir, openGame, sharedGame, watch, waitForBoard, bridge, frames, screenToPage,
                   pagePoint, touchDrag, moveByTouch, readPng, BUILD, ROOT, PHONE };

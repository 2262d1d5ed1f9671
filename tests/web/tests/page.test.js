// The page on a phone: it loads and draws the level-1 board with nothing wrong in the console, it
// follows a rotation (letterboxed, touches still landing), its hidden state stops game time, its
// Escape key reaches the game as the desktop's does, and once loaded it starts without a network.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { sharedGame, bridge, frames, screenToPage, pagePoint, touchDrag, readPng, waitForBoard } = require('./game');

const game = sharedGame();

const dark = (c) => c[0] + c[1] + c[2] < 60;
const near = (a, b, tol) => Math.abs(a[0] - b[0]) + Math.abs(a[1] - b[1]) + Math.abs(a[2] - b[2]) <= tol;
// The shelves' own colours, lit (by shelf type): the plain shelf's wood, board and back panel are
// warm; the backdrops and the wipe's cover are not this light and warm.
const SHELF_COLOURS = { 0: ([R, , B]) => R > 100 && R > B + 40 };

// Screenshot checks in device pixels, on where the bridge says each shelf is drawn: bars beside the
// game's screen; inside each shelf's rectangle mostly its own colours; each front-row good unlike
// the shelf's back panel and the backdrop around it; and the backdrop (not dark, not the wipe)
// around the shelves.
async function checkBoardDrawn(page, label) {
  // The main scene opens behind the wipe; its last corners go after the goods take touches.
  await page.waitForFunction(() => {
    const a = JSON.parse(quillmart.bridge('{"cmd":"objects","under":"Canvas/Transition","depth":1}'));
    return a.ok && a.value.every((o) => !o.activeInHierarchy);
  }, null, { timeout: 10000 });
  await frames(page, 2);
  const shot = readPng(await page.screenshot());
  const box = await page.evaluate(() => quillmart.letterbox());
  const r = box.ratio;  // the game's pixels a CSS pixel (the canvas's backing)
  const s = shot.width / (await page.evaluate(() => innerWidth));  // the screenshot's (the device's)
  const px = (p) => shot.at(Math.round(p.x * s), Math.round(p.y * s));
  const at = (x, y) => px(screenToPage(box, x, y));  // a point of the game's screen
  const landscape = box.width < box.height && shot.width > shot.height;
  // The bars: above and below the screen in portrait, left and right in landscape.
  const bar = landscape ? { x: box.x / 2, y: box.y + box.height / 2 } : { x: box.x + box.width / 2, y: box.y / 2 };
  if (landscape ? box.x > 2 : box.y > 2) assert.ok(dark(px(bar)), `${label}: a dark bar at ${JSON.stringify(bar)}`);

  const board = await bridge(page, { cmd: 'board' });
  const rects = board.shelves.map((s) => s.screenRect);
  assert.ok(rects.every(Boolean), `${label}: every shelf is on screen: ${JSON.stringify(rects)}`);
  // The backdrop: a grid over the band the shelves span, outside every shelf (the HUD lies above
  // and below it).
  const w = box.width * r, low = Math.min(...rects.map((q) => q[1])), high = Math.max(...rects.map((q) => q[3]));
  const margin = 0.02 * w;
  const outside = (x, y) => rects.every((q) => x < q[0] - margin || x > q[2] + margin || y < q[1] - margin || y > q[3] + margin);
  const backdrop = [];
  for (let y = low; y <= high; y += (high - low) / 12) {
    for (let x = 0.02 * w; x < w; x += 0.06 * w) if (outside(x, y)) backdrop.push({ x, y, c: at(x, y) });
  }
  const drawn = backdrop.filter((b) => !dark(b.c) && !near(b.c, [69, 43, 25], 40));
  assert.ok(backdrop.length >= 10 && drawn.length >= 0.8 * backdrop.length,
            `${label}: the backdrop around the shelves (${drawn.length} of ${backdrop.length} points)`);

  for (const shelf of board.shelves) {
    const [x0, y0, x1, y1] = shelf.screenRect;
    const own = SHELF_COLOURS[shelf.type];
    assert.ok(own, `${label}: shelf ${shelf.index} is of a type this check knows (${shelf.type})`);
    const grid = [];
    for (let fy = 0.1; fy < 0.95; fy += 0.2) {
      for (let fx = 0.1; fx < 0.95; fx += 0.2) grid.push(at(x0 + (x1 - x0) * fx, y0 + (y1 - y0) * fy));
    }
    const wood = grid.filter(own);
    assert.ok(wood.length >= 0.6 * grid.length, `${label}: shelf ${shelf.index} shows its wood (${wood.length} of ${grid.length} points: ${grid.map((c) => c.join(',')).join(' ')})`);
    // The back panel: the commonest of the shelf's own colours.
    const count = (c) => wood.filter((d) => near(c, d, 12)).length;
    const panel = wood.reduce((a, c) => (count(c) > count(a) ? c : a), wood[0]);
    for (const good of shelf.layers[0] || []) {
      const s = await bridge(page, { cmd: 'world_to_screen', position: good.position });
      const g = at(s.x, s.y);
      const around = backdrop.reduce((a, b) => (Math.hypot(b.x - s.x, b.y - s.y) < Math.hypot(a.x - s.x, a.y - s.y) ? b : a));
      assert.ok(!near(g, panel, 40) && !near(g, around.c, 30),
                `${label}: a good in spot ${good.spot} of shelf ${shelf.index} (${g}; panel ${panel}, backdrop ${around.c})`);
    }
  }
}

test('the page loads and draws the level-1 board with no console error', async () => {
  const { page } = game;
  assert.strictEqual((await bridge(page, { cmd: 'board' })).level, 1);
  const box = await page.evaluate(() => quillmart.letterbox());
  // 390 x 844 CSS pixels at scale 3: the screen is 9:16 across the full width, barred above and below.
  assert.strictEqual(box.ratio, 2);
  assert.ok(Math.abs(box.width - 390) < 1 && Math.abs(box.height - 693.3) < 1, JSON.stringify(box));
  const canvas = await page.evaluate(() => [canvas.width, canvas.height]);
  assert.deepStrictEqual(canvas, [780, 1688], 'the canvas is backed at the device pixel ratio, capped at 2');
  await checkBoardDrawn(page, 'portrait');
  assert.deepStrictEqual(page.qmErrors, []);
});

test('a hidden page stops game time and sends the app to the background', async () => {
  const { page, context } = game;
  // The browser's own visibility: another tab in front hides this one.
  const before = (await bridge(page, { cmd: 'step', frames: 0 })).time;
  const other = await context.newPage();
  await other.goto('about:blank');
  await other.bringToFront();
  const hidden = await page.evaluate(() => document.visibilityState);
  if (hidden !== 'hidden') {
    // Headless Chromium may keep both visible; then the page is told as a phone would tell it.
    await page.evaluate(() => {
      Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
      Object.defineProperty(document, 'hidden', { value: true, configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    });
  }
  const t0 = (await bridge(page, { cmd: 'step', frames: 0 })).time;
  await new Promise((done) => setTimeout(done, 1500));
  await bridge(page, { cmd: 'step', frames: 10 });  // frames while hidden advance no time either
  const t1 = (await bridge(page, { cmd: 'step', frames: 0 })).time;
  assert.ok(t0 >= before);
  assert.strictEqual(t1, t0, 'game time stood still while hidden');
  assert.strictEqual((await bridge(page, { cmd: 'app_state' })).state, 'background');
  await page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', { value: 'visible', configurable: true });
    Object.defineProperty(document, 'hidden', { value: false, configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await other.close();
  await page.bringToFront();
  await frames(page, 5);
  const t2 = (await bridge(page, { cmd: 'step', frames: 0 })).time;
  assert.ok(t2 > t1, 'game time runs again once shown');
  assert.strictEqual((await bridge(page, { cmd: 'app_state' })).state, 'foreground');
  assert.ok(t2 - t1 < 1, `no jump for the time spent hidden (${t2 - t1} s)`);
});

test('Escape reaches the game as the back key, as the desktop window delivers it', async () => {
  const { page } = game;
  await bridge(page, { cmd: 'keys' });
  await page.keyboard.press('Escape');
  await frames(page, 2);
  assert.deepStrictEqual((await bridge(page, { cmd: 'keys' })).map((k) => k.key), ['escape']);
});

test('a rotation to landscape keeps the game letterboxed and touches still land', async () => {
  const { page } = game;
  await page.setViewportSize({ width: 844, height: 390 });
  await frames(page, 4);
  const box = await page.evaluate(() => quillmart.letterbox());
  assert.ok(Math.abs(box.height - 390) < 1 && Math.abs(box.width - 390 * 9 / 16) < 1, JSON.stringify(box));
  assert.ok(Math.abs(box.x - (844 - box.width) / 2) < 1, 'centred, bars left and right');
  assert.deepStrictEqual(await page.evaluate(() => [canvas.width, canvas.height]), [1688, 780]);
  await checkBoardDrawn(page, 'landscape');
  // A touch drag lands where the good is drawn: the tutorial's first move, shelf 0 to shelf 1.
  const board = await bridge(page, { cmd: 'board' });
  const [from, to] = board.shelves;
  const good = from.layers[0].find((g) => to.layers[0].some((t) => t.type === g.type));
  await touchDrag(page, await pagePoint(page, good.position), await pagePoint(page, to.position));
  await bridge(page, { cmd: 'wait', ms: 1600 });
  const after = await bridge(page, { cmd: 'board' });
  assert.ok((after.shelves[from.index].layers[0] || []).length < from.layers[0].length || after.allGoods < board.allGoods,
            'the good left its shelf');
  await page.setViewportSize({ width: 390, height: 844 });
  await frames(page, 4);
  assert.deepStrictEqual(page.qmErrors, []);
});

test('once loaded, the page starts without a network', async () => {
  const { page, context } = game;
  await page.waitForFunction(() => navigator.serviceWorker.controller || navigator.serviceWorker.ready, null,
                             { timeout: 10000 });
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.reload();
  await page.waitForFunction(() => !!navigator.serviceWorker.controller, null, { timeout: 10000 });
  await context.setOffline(true);
  try {
    await page.reload();
    await waitForBoard(page);
  } finally {
    await context.setOffline(false);
  }
  const manifest = await page.evaluate(async () => (await fetch('manifest.webmanifest')).json());
  assert.strictEqual(manifest.display, 'fullscreen');
  assert.strictEqual(manifest.orientation, 'portrait');
  assert.ok(manifest.icons.some((i) => i.sizes === '512x512'));
  // The game's version, in the manifest and in the offline cache's name, so a release replaces the cache.
  assert.match(manifest.version, /^\d+\.\d+\.\d+$/);
  const cacheNames = await page.evaluate(() => caches.keys());
  assert.ok(cacheNames.some((k) => k.startsWith(`quillmart-${manifest.version}-`)), cacheNames.join(', '));
});

// The page's Escape reaches the screens as the desktop's back key does.
test('Escape closes the top dialog', async () => {
  const { page } = game;
  await bridge(page, { cmd: 'show_ui', name: 'SettingIngameUI' });
  await bridge(page, { cmd: 'wait', ms: 600 });
  assert.ok((await bridge(page, { cmd: 'ui' })).screens.SettingIngameUI, 'the settings dialog is open');
  await page.keyboard.press('Escape');
  await bridge(page, { cmd: 'wait', ms: 600 });
  const closed = !(await bridge(page, { cmd: 'ui' })).screens.SettingIngameUI;
  assert.ok(closed, 'Escape closed the settings dialog');
});

// The page on a phone: it loads and draws the level-1 board with nothing wrong in the console, it
// follows a rotation (letterboxed, touches still landing), its hidden state stops game time, its
// Escape key reaches the game as the desktop's does, and once loaded it starts without a network.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { serve, launch, openGame, bridge, frames, pagePoint, touchDrag, readPng, waitForBoard } = require('./game');

let server, context, page;
test.before(async () => {
  server = await serve();
  context = await launch();
  page = await openGame(context, server.url);
});
test.after(async () => {
  await context?.close();
  server?.stop();
});

const dark = (c) => c[0] + c[1] + c[2] < 60;
const near = (a, b, tol) => Math.abs(a[0] - b[0]) + Math.abs(a[1] - b[1]) + Math.abs(a[2] - b[2]) <= tol;

// Screenshot checks in device pixels: bars beside the game's screen, the backdrop, the shelves'
// wood around each shelf, a good (neither wood nor backdrop) at each front-row spot.
async function checkBoardDrawn(label) {
  const shot = readPng(await page.screenshot());
  const box = await page.evaluate(() => quillmart.letterbox());
  const r = box.ratio;
  const px = (p) => shot.at(Math.round(p.x * r), Math.round(p.y * r));
  const landscape = box.width < box.height && shot.width > shot.height;
  // The bars: above and below the screen in portrait, left and right in landscape.
  const bar = landscape ? { x: box.x / 2, y: box.y + box.height / 2 } : { x: box.x + box.width / 2, y: box.y / 2 };
  if (landscape ? box.x > 2 : box.y > 2) assert.ok(dark(px(bar)), `${label}: a dark bar at ${JSON.stringify(bar)}`);
  const backdrop = px({ x: box.x + box.width * 0.05, y: box.y + box.height * 0.4 });
  assert.ok(!dark(backdrop), `${label}: the backdrop is drawn (${backdrop})`);
  const board = await bridge(page, { cmd: 'board' });
  for (const shelf of board.shelves) {
    const c = await pagePoint(page, shelf.position);
    // The shelf: warm wood and back-panel pixels on a cross through its centre (the backdrops are
    // pale and cool or neutral).
    let wood = 0;
    const scale = box.width / 390;
    for (let d = -120; d <= 120; d += 2) {
      for (const p of [{ x: c.x + d * scale, y: c.y }, { x: c.x, y: c.y + d * scale * 0.6 }]) {
        const [R, G, B] = px(p);
        if (R > 120 && R > B + 40) ++wood;
      }
    }
    assert.ok(wood > 40, `${label}: shelf ${shelf.index} shows its wood (${wood} of 242 pixels)`);
    for (const good of shelf.layers[0] || []) {
      const g = px(await pagePoint(page, good.position));
      assert.ok(!near(g, backdrop, 30), `${label}: a good in spot ${good.spot} of shelf ${shelf.index} (${g})`);
    }
  }
}

test('the page loads and draws the level-1 board with no console error', async () => {
  assert.strictEqual((await bridge(page, { cmd: 'board' })).level, 1);
  const box = await page.evaluate(() => quillmart.letterbox());
  // 390 x 844 CSS pixels at scale 3: the screen is 9:16 across the full width, barred above and below.
  assert.strictEqual(box.ratio, 3);
  assert.ok(Math.abs(box.width - 390) < 1 && Math.abs(box.height - 693.3) < 1, JSON.stringify(box));
  const canvas = await page.evaluate(() => [canvas.width, canvas.height]);
  assert.deepStrictEqual(canvas, [1170, 2532], 'the canvas is backed at the device pixel ratio');
  await checkBoardDrawn('portrait');
  assert.deepStrictEqual(page.qmErrors, []);
});

test('a hidden page stops game time and sends the app to the background', async () => {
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
  await bridge(page, { cmd: 'keys' });
  await page.keyboard.press('Escape');
  await frames(page, 2);
  assert.deepStrictEqual((await bridge(page, { cmd: 'keys' })).map((k) => k.key), ['escape']);
});

test('a rotation to landscape keeps the game letterboxed and touches still land', async () => {
  await page.setViewportSize({ width: 844, height: 390 });
  await frames(page, 4);
  const box = await page.evaluate(() => quillmart.letterbox());
  assert.ok(Math.abs(box.height - 390) < 1 && Math.abs(box.width - 390 * 9 / 16) < 1, JSON.stringify(box));
  assert.ok(Math.abs(box.x - (844 - box.width) / 2) < 1, 'centred, bars left and right');
  assert.deepStrictEqual(await page.evaluate(() => [canvas.width, canvas.height]), [2532, 1170]);
  await checkBoardDrawn('landscape');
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
});

// The page's Escape reaches the screens as the desktop's back key does.
test('Escape closes the top dialog', async () => {
  await bridge(page, { cmd: 'show_ui', name: 'SettingIngameUI' });
  await bridge(page, { cmd: 'wait', ms: 600 });
  assert.ok((await bridge(page, { cmd: 'ui' })).screens.SettingIngameUI, 'the settings dialog is open');
  await page.keyboard.press('Escape');
  await bridge(page, { cmd: 'wait', ms: 600 });
  const closed = !(await bridge(page, { cmd: 'ui' })).screens.SettingIngameUI;
  assert.ok(closed, 'Escape closed the settings dialog');
});

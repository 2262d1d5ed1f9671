// The browser build's figures for docs/browser.md: what the page downloads (as served, gzip), the time
// to the first drawn frame and to the first frame that takes touches, and frame times of the
// busiest level in the page; also the phone screenshot in docs/screenshots. Run: node tests/web/figures.js (after make web).
'use strict';
const path = require('node:path');
const { serve, launch, openGame, bridge, frames, ROOT, watch, waitForBoard } = require('./tests/game');

(async () => {
  const server = await serve();
  const context = await launch();
  try {
    // A first visit: every file from the network, no offline worker yet.
    const page = await context.newPage();
    watch(page);
    const files = [];
    page.on('requestfinished', async (req) => {
      const sizes = await req.sizes();
      const res = await req.response();
      files.push({ url: req.url().replace(server.url, ''), transfer: sizes.responseBodySize + sizes.responseHeadersSize,
                   body: (await res.body()).length });
    });
    // Checked on every animation frame from the start: the module ready, the first frame whose
    // board has goods dealt, and the first whose goods a touch reaches (no screen over them: the
    // main scene opens behind its wipe).
    await page.addInitScript(() => {
      const marks = (window.qmMarks = {});
      let module;
      Object.defineProperty(window, 'Module', { configurable: true, get: () => module, set: (m) => {
        module = m;
        m.onRuntimeInitialized = () => { marks.runtime = performance.now(); };
      } });
      const check = () => {
        if (window.quillmart && quillmart.bridge && quillmart.frames > 0) {
          const a = JSON.parse(quillmart.bridge('{"cmd":"board"}'));
          const front = a.ok ? a.value.shelves.filter((s) => s.collider).map((s) => s.layers[0] || []) : [];
          if (front.some((f) => f.length)) marks.dealt = marks.dealt || performance.now();
          if (front.some((f) => f.length && f.every((g) => g.coveredBy === null))) {
            marks.touchable = performance.now();
            return;
          }
        }
        requestAnimationFrame(check);
      };
      requestAnimationFrame(check);
    });
    await page.goto(`${server.url}?bridge&nosw`);
    await waitForBoard(page);
    const marks = await page.evaluate(() => ({ ...window.qmMarks, first: quillmart.firstFrameMs }));
    await frames(page, 5);
    const total = files.reduce((a, f) => a + f.body, 0);
    const transfer = files.reduce((a, f) => a + f.transfer, 0);
    console.log('files:');
    for (const f of files) console.log(`  ${f.url || '/'}: ${f.body} bytes, ${f.transfer} transferred`);
    console.log(`download: ${(total / 1e6).toFixed(2)} MB, transferred (gzip): ${(transfer / 1e6).toFixed(2)} MB`);
    const ms = (t) => (t === undefined ? "not seen" : `${t.toFixed(0)} ms`);
    console.log(`module compiled and data loaded: ${ms(marks.runtime)}; first drawn frame: ${ms(marks.first)}; ` +
                `goods dealt: ${ms(marks.dealt)}; first frame that takes touches: ${ms(marks.touchable)}`);

    await page.screenshot({ path: path.join(ROOT, 'docs', 'screenshots', 'web-phone.png') });

    // The busiest level: challenge 9 (14 shelves, 150 goods), every good dealt.
    await bridge(page, { cmd: 'start_challenge', challenge: 9 });
    await bridge(page, { cmd: 'wait', ms: 3000 });
    const update = await bridge(page, { cmd: 'frame_times', frames: 6000, block: 100 });
    const draw = await bridge(page, { cmd: 'frame_times', frames: 300, draw: true });
    console.log(`busiest level, update (means of 100-frame blocks): median ${(update.median * 1000).toFixed(1)} µs, p99 ${(update.p99 * 1000).toFixed(1)} µs`);
    console.log(`busiest level, update + draw: median ${draw.median.toFixed(1)} ms, p99 ${draw.p99.toFixed(1)} ms`);
    await frames(page, 3);
    await page.screenshot({ path: path.join(ROOT, 'docs', 'screenshots', 'web-phone-busiest.png') });
    if (page.qmErrors.length) console.log('console errors:', page.qmErrors);
  } finally {
    await context.close();
    server.stop();
  }
})().catch((e) => {
  console.error(e);
  process.exit(1);
});

// The save in the browser: written through the same atomic replace into a folder kept in IndexedDB,
// there again after a reload and after the browser is closed and started again; without storage the
// page says so and play goes on.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const { serve, launch, profileDir, openGame, bridge, moveByTouch } = require('./game');

let server;
test.before(async () => {
  server = await serve();
});
test.after(() => server?.stop());

// Until IndexedDB holds what the save store last wrote.
async function stored(page) {
  await page.waitForFunction(() => {
    const a = JSON.parse(quillmart.bridge('{"cmd":"save_file"}'));
    return a.ok && a.value.stored;
  }, null, { timeout: 10000, polling: 100 });
}

test('the save survives a reload and a browser restart', async () => {
  const profile = profileDir();
  let context = await launch(profile);
  try {
    let page = await openGame(context, server.url);
    await bridge(page, { cmd: 'set', key: 'gold', value: 4321 });
    // A move played by touch changes the save too (the first drop starts the countdown).
    await moveByTouch(page, 0, (await bridge(page, { cmd: 'board' })).shelves[0].layers[0]
      .find((g) => g.type === 5).spot, 1);
    await stored(page);
    await page.reload();
    await openGame(context, server.url);
    assert.strictEqual(await bridge(page, { cmd: 'get', key: 'gold' }), 4321, 'after a reload');
    await context.close();

    context = await launch(profile);
    page = await openGame(context, server.url);
    assert.strictEqual(await bridge(page, { cmd: 'get', key: 'gold' }), 4321, 'after the browser restarted');
    const file = await bridge(page, { cmd: 'save_file' });
    assert.match(file.path, /^\/save\/savegame\.json$/);
    assert.ok(!file.temporaryLeft, 'no half-written temporary file is left beside the save');
    assert.deepStrictEqual(page.qmErrors, []);
  } finally {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
});

test('without storage the page says so and play goes on', async () => {
  const context = await launch();
  try {
    // As in a private window of a browser that gives pages no IndexedDB.
    await context.addInitScript(() => {
      Object.defineProperty(window, 'indexedDB', { value: undefined, configurable: true });
    });
    const page = await openGame(context, server.url);
    const notice = await page.locator('#notice');
    assert.ok(await notice.isVisible(), 'the notice is shown');
    assert.match(await notice.textContent(), /progress is lost when the page closes/);
    await bridge(page, { cmd: 'set', key: 'gold', value: 77 });
    assert.strictEqual(await bridge(page, { cmd: 'get', key: 'gold' }), 77, 'the save works for this visit');
    const board = await bridge(page, { cmd: 'board' });
    const good = board.shelves[0].layers[0].find((g) => g.type === 5);
    await moveByTouch(page, 0, good.spot, 1);
    assert.ok((await bridge(page, { cmd: 'board' })).allGoods < board.allGoods, 'the board still plays');
    // The storage warning is the page's, not an error of the game's.
    assert.deepStrictEqual(page.qmErrors, []);
  } finally {
    await context.close();
  }
});

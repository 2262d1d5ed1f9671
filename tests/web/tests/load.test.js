// Loading the page as a player does, at the address a player is given: a first visit downloads each
// file once (the offline worker reuses what the page fetched), the module has no automation bridge,
// a touch cancel is quiet, a slow network shows the bytes arriving, and each way the game can fail
// to start (its data or its module not downloaded, no WebGL, JavaScript off) ends in a plain notice
// saying what to do, with the loading line gone.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const { serve, launch, watch, frames, BUILD } = require('./game');

// The files the offline worker keeps (its FILES list): the page's whole download.
function workerFiles() {
  const worker = fs.readFileSync(path.join(BUILD, 'sw.js'), 'utf8');
  const list = worker.match(/var FILES = \[([^\]]*)\]/)[1];
  return [...list.matchAll(/'([^']+)'/g)].map((m) => `/${m[1].replace(/^\.\//, '')}`);
}

async function openPage(context, url) {
  const page = context.pages()[0] || (await context.newPage());
  watch(page);
  await page.goto(url);
  return page;
}

// The notice the player reads, once it is up, and whether the loading line is still on the page.
async function noticeOf(page) {
  await page.waitForSelector('#notice:not([hidden])', { timeout: 20000 });
  return page.evaluate(() => ({
    text: document.getElementById('notice').textContent,
    loading: !!document.getElementById('loading'),
  }));
}

test('a first visit at a player\'s address', async (t) => {
  const server = await serve({ log: true });
  const context = await launch();
  t.after(async () => {
    await context.close();
    server.stop();
  });
  const page = await openPage(context, server.url);
  await page.waitForFunction(() => quillmart.frames >= 2, null, { timeout: 20000 });
  // The offline worker installed: every file of its list in its cache.
  const files = workerFiles();
  await page.waitForFunction(async (count) => {
    const reg = await navigator.serviceWorker.ready;
    if (!reg.active) return false;
    const names = await caches.keys();
    const cache = names.find((n) => n.startsWith('quillmart-'));
    return !!cache && (await (await caches.open(cache)).keys()).length === count;
  }, files.length, { timeout: 20000, polling: 200 });

  await t.test('downloads each file once', () => {
    const sent = {};
    for (const r of server.requests.filter((q) => q.code === 200)) {
      const file = r.path.split('?')[0];
      sent[file] = sent[file] || [];
      sent[file].push(r.bytes);
    }
    const twice = Object.entries(sent).filter(([, answers]) => answers.length > 1);
    assert.deepStrictEqual(twice, [], `files sent more than once: ${JSON.stringify(server.requests)}`);
    for (const file of files) assert.ok(sent[file], `${file} was downloaded (${JSON.stringify(server.requests)})`);
    const bytes = Object.values(sent).flat().reduce((a, b) => a + b, 0);
    t.diagnostic(`first visit: ${(bytes / 1e6).toFixed(2)} MB in ${server.requests.length} answers`);
  });

  await t.test('the module has no automation bridge', async () => {
    const seen = await page.evaluate(() => {
      let answered;
      try {
        answered = Module.ccall('qm_bridge', 'string', ['string'], ['{"cmd":"board"}']);
      } catch (e) {
        answered = null;
      }
      return { page: typeof quillmart.bridge, module: typeof Module.qmBridge, exported: typeof Module._qm_bridge,
               answered, frames: quillmart.frames };
    });
    assert.deepStrictEqual(seen, { page: 'undefined', module: 'undefined', exported: 'undefined', answered: null,
                                   frames: seen.frames });
    assert.ok(seen.frames > 2, 'the game runs');
  });

  await t.test('a touch cancelled by the browser logs no console error', async () => {
    const cdp = await page.context().newCDPSession(page);
    const finger = [{ x: 195, y: 500, id: 1, radiusX: 4, radiusY: 4, force: 1 }];
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: finger });
    await frames(page, 2);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchCancel', touchPoints: [] });
    await frames(page, 4);
    await cdp.detach();
    assert.deepStrictEqual(page.qmErrors, []);
  });
});

test('on a slow network the loading line shows the bytes arriving', async (t) => {
  const server = await serve();
  const context = await launch();
  t.after(async () => {
    await context.close();
    server.stop();
  });
  const page = context.pages()[0] || (await context.newPage());
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.emulateNetworkConditions',
                 { offline: false, latency: 50, downloadThroughput: 400 * 1024, uploadThroughput: 100 * 1024 });
  await page.goto(`${server.url}?nosw`);
  const line = await page.waitForFunction(() => {
    const text = document.getElementById('loading')?.textContent || '';
    const m = /game ([\d.]+) MB · data ([\d.]+) MB/.exec(text);
    return m && Number(m[1]) + Number(m[2]) > 0 ? text : null;
  }, null, { timeout: 20000, polling: 100 });
  t.diagnostic(await line.jsonValue());
  await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  await page.waitForFunction(() => quillmart.frames >= 1 && !document.getElementById('loading'), null, { timeout: 20000 });
});

// Each failure in a fresh browser of its own; the notice says what to do and the loading line goes.
async function failedStart(t, { route, launchOptions, want }) {
  const server = await serve();
  const context = await launch(undefined, launchOptions);
  t.after(async () => {
    await context.close();
    server.stop();
  });
  if (route) await context.route(route.url, route.answer);
  const page = await openPage(context, `${server.url}?nosw`);
  const notice = await noticeOf(page);
  assert.match(notice.text, want);
  assert.strictEqual(notice.loading, false, `"Loading…" is gone (${notice.text})`);
  assert.strictEqual(await page.evaluate(() => quillmart.frames), 0);
  return notice;
}

test('a data package that does not download gets a notice to reload', async (t) => {
  await failedStart(t, { route: { url: '**/quillmart.data', answer: (r) => r.abort('connectionreset') },
                         want: /data did not download.*reload/i });
});

test('a module that does not download gets a notice to reload or use another browser', async (t) => {
  await failedStart(t, { route: { url: '**/quillmart.wasm', answer: (r) => r.fulfill({ status: 404, body: 'gone' }) },
                         want: /could not be downloaded or started.*reload.*another browser/i });
});

test('a browser without WebGL gets a notice to use another browser', async (t) => {
  await failedStart(t, { launchOptions: { extraFlags: ['--disable-webgl'] },
                         want: /cannot start in this browser.*WebGL.*another browser/i });
});

test('with JavaScript off the page says to turn it on', async (t) => {
  const server = await serve();
  const context = await launch(undefined, { javaScriptEnabled: false });
  t.after(async () => {
    await context.close();
    server.stop();
  });
  const page = await openPage(context, server.url);
  assert.match(await page.locator('#noscript').innerText(), /needs JavaScript.*turn it on/s);
  assert.strictEqual(await page.locator('#loading').isVisible(), false);
});

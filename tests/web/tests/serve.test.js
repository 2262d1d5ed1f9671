// serve-web as a phone on the network meets it: only the page's files, compressed when the browser
// accepts it, with validators so a second request for an unchanged file costs a 304.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const { serve } = require('./game');

// A build folder as make web leaves it: the page's files beside the build system's own.
function fakeBuild() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'qm-serve-'));
  const write = (name, text) => {
    fs.mkdirSync(path.dirname(path.join(dir, name)), { recursive: true });
    fs.writeFileSync(path.join(dir, name), text);
  };
  write('index.html', '<!doctype html><title>Quillmart</title>'.repeat(20));
  write('quillmart.js', 'var x = 1;\n'.repeat(200));
  write('sw.js', "var FILES = ['./', 'quillmart.js'];\n");
  write('CMakeCache.txt', 'CMAKE_HOME_DIRECTORY:INTERNAL=/home/someone/quillmart\n');
  write('Makefile', 'all:\n');
  write('CMakeFiles/quillmart.dir/flags.make', 'CXX_FLAGS = -O2\n');
  return dir;
}

function get(url, headers = {}) {
  return new Promise((resolve, reject) => {
    http.get(url, { headers }, (res) => {
      const parts = [];
      res.on('data', (d) => parts.push(d));
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(parts) }));
    }).on('error', reject);
  });
}

const server = {};
test.before(async () => {
  server.dir = fakeBuild();
  Object.assign(server, await serve({ dir: server.dir }));
});
test.after(() => {
  server.stop();
  fs.rmSync(server.dir, { recursive: true, force: true });
});

test('only the page\'s files are served', async () => {
  for (const name of ['', 'index.html', 'quillmart.js', 'sw.js']) {
    assert.strictEqual((await get(server.url + name)).status, 200, name);
  }
  for (const name of ['CMakeCache.txt', 'Makefile', 'CMakeFiles/', 'CMakeFiles/quillmart.dir/flags.make',
                      '..%2FCMakeCache.txt', 'missing.js']) {
    const answer = await get(server.url + name);
    assert.strictEqual(answer.status, 404, name);
    assert.doesNotMatch(answer.body.toString(), /someone|CXX_FLAGS/);
  }
});

test('a path with a NUL byte is a bad request', async () => {
  assert.strictEqual((await get(`${server.url}index.html%00.png`)).status, 400);
  assert.strictEqual((await get(server.url)).status, 200, 'and the server still answers');
});

test('gzip only when accepted, with Vary and validators', async () => {
  const plain = fs.readFileSync(path.join(server.dir, 'quillmart.js'));
  const gz = await get(`${server.url}quillmart.js`, { 'Accept-Encoding': 'gzip, deflate' });
  assert.strictEqual(gz.headers['content-encoding'], 'gzip');
  assert.deepStrictEqual(zlib.gunzipSync(gz.body), plain);
  for (const refused of ['gzip;q=0', 'gzip;q=0, deflate', 'identity', '']) {
    const answer = await get(`${server.url}quillmart.js`, { 'Accept-Encoding': refused });
    assert.strictEqual(answer.headers['content-encoding'], undefined, refused);
    assert.deepStrictEqual(answer.body, plain, refused);
    assert.notStrictEqual(answer.headers.etag, gz.headers.etag, 'each encoding has its own tag');
  }
  assert.strictEqual(gz.headers.vary, 'Accept-Encoding');
  assert.ok(gz.headers.etag && gz.headers['last-modified'], JSON.stringify(gz.headers));
  const again = await get(`${server.url}quillmart.js`, { 'Accept-Encoding': 'gzip', 'If-None-Match': gz.headers.etag });
  assert.strictEqual(again.status, 304);
  assert.strictEqual(again.body.length, 0);
  // A changed file is sent again.
  fs.appendFileSync(path.join(server.dir, 'quillmart.js'), 'var y = 2;\n');
  const changed = await get(`${server.url}quillmart.js`, { 'Accept-Encoding': 'gzip', 'If-None-Match': gz.headers.etag });
  assert.strictEqual(changed.status, 200);
  assert.match(zlib.gunzipSync(changed.body).toString(), /var y = 2;\n$/);
});

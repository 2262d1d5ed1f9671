// Playing by touch in the phone-emulated browser: real touch events through the page, the game's
// touch step and ray casts; the bridge only reads the board and runs the match timeline's frames.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { sharedGame, bridge, moveByTouch } = require('./game');

const game = sharedGame();

const front = (board, shelf) => board.shelves[shelf].layers[0] || [];
const kinds = (board, shelf) => front(board, shelf).map((g) => g.type);

// The next move a player would make: complete a triple where one is waiting, else put a good beside
// its own kind, else onto an empty shelf. Goods are picked only from shelves that take touches; the
// level-1 tutorial switches a shelf's touches on when the good it asks for is picked, and leaves
// shelf 1 untouchable once it is done.
function nextMove(board) {
  const room = (s) => !s.locked && s.type !== 1 && (s.layers[0] || []).length < 3;
  const open = (s) => s.collider && room(s);
  const shelves = board.shelves;
  const sources = shelves.filter((s) => s.collider && !s.locked);
  for (const target of shelves.filter(room)) {
    const here = kinds(board, target.index);
    for (const kind of new Set(here)) {
      if (here.filter((k) => k === kind).length < 2) continue;
      for (const from of sources) {
        if (from.index === target.index) continue;
        const good = front(board, from.index).find((g) => g.type === kind && g.shown && !g.mystery);
        if (good) return { from: from.index, spot: good.spot, to: target.index };
      }
    }
  }
  for (const from of sources) {
    for (const good of front(board, from.index)) {
      const to = shelves.find((s) => s.index !== from.index && open(s) && kinds(board, s.index).includes(good.type));
      if (to) return { from: from.index, spot: good.spot, to: to.index };
    }
  }
  for (const from of sources) {
    const good = front(board, from.index)[0];
    const to = shelves.find((s) => s.index !== from.index && open(s) && !front(board, s.index).length);
    if (good && to) return { from: from.index, spot: good.spot, to: to.index };
  }
  return null;
}

test('a touch drag moves a good from shelf 0 to shelf 1, with sound', async () => {
  const { page } = game;
  const before = await bridge(page, { cmd: 'board' });
  // The tutorial's move: the good of shelf 0 whose kind waits on shelf 1.
  const good = front(before, 0).find((g) => kinds(before, 1).includes(g.type));
  assert.ok(good, `level 1 deals a kind of shelf 1 onto shelf 0: ${JSON.stringify(before.shelves)}`);
  await moveByTouch(page, 0, good.spot, 1);
  const after = await bridge(page, { cmd: 'board' });
  assert.strictEqual(front(after, 0).length, front(before, 0).length - 1, 'shelf 0 gave a good away');
  const landed = front(after, 1).filter((g) => g.type === good.type).length +
                 (after.allGoods < before.allGoods ? 3 : 0);  // or it matched there at once
  assert.ok(landed > front(before, 1).filter((g) => g.type === good.type).length,
            `shelf 1 holds the ${good.type} now: ${JSON.stringify(kinds(after, 1))}`);
  assert.strictEqual(await page.evaluate(() => Module.qmAudio.ctx.state), 'running', 'the page plays sound');
  const sounds = await bridge(page, { cmd: 'sounds' });
  assert.ok(sounds.length > 0, 'the move played sounds through the mixer');
  // What the page's audio output carries: the level's music, not silence.
  const peak = await page.evaluate(() => new Promise((done) => {
    const { ctx, node } = Module.qmAudio;
    const probe = ctx.createAnalyser();
    node.connect(probe);
    const wave = new Float32Array(probe.fftSize);
    const until = performance.now() + 3000;
    let top = 0;
    const listen = () => {
      probe.getFloatTimeDomainData(wave);
      for (const v of wave) top = Math.max(top, Math.abs(v));
      if (top > 0.01 || performance.now() > until) {
        node.disconnect(probe);
        done(top);
      } else {
        setTimeout(listen, 50);
      }
    };
    listen();
  }));
  assert.ok(peak > 0.01, `the page's sound output is not silent (peak ${peak})`);
  assert.deepStrictEqual(page.qmErrors, []);
});

test('level 1 is won by touch alone', async () => {
  const { page } = game;
  for (let moves = 0; moves < 30; ++moves) {
    const board = await bridge(page, { cmd: 'board' });
    if (board.allGoods === 0 || board.isCompleteLevel) break;
    const move = nextMove(board);
    assert.ok(move, `a move is left on ${JSON.stringify(board.shelves.map((s) => kinds(board, s.index)))}`);
    await moveByTouch(page, move.from, move.spot, move.to);
  }
  await bridge(page, { cmd: 'wait', ms: 4000 });
  const ui = await bridge(page, { cmd: 'ui' });
  assert.ok(ui.screens.WellDoneUI, `the well-done dialog is up: ${JSON.stringify(ui.screens)}`);
  assert.strictEqual(await bridge(page, { cmd: 'get', key: 'unlockedLevel' }), 2);
  assert.deepStrictEqual(page.qmErrors, []);
});

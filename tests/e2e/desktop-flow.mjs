// The windowed client played through the X pointer: the player flow (tests/flow/player-flow.mjs)
// at every size, each in its own virtual X server so the three pointers do not meet, then a
// relaunch on one of the saves, which must find the progress the flow made. The client is asked
// where a finger would touch an object (`locate`) and xdotool moves the pointer there and
// presses or drags; the window is hidden from the X server for a pause; the state is read back
// through the client's automation channel. Screenshots go to the artefacts folder. Exits 77
// (skipped) only when no GL ES context can be made.
// Usage: node desktop-flow.mjs <presswork> <artefacts folder> [step id,...]

import { execFile, spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { promisify } from 'node:util';
import { FlowFailure, SIZES, playFlow, savedProgress } from '../flow/player-flow.mjs';

const SKIP = 77;
const REPLY_SECONDS = 60;
const [client, artifacts, onlyArgument] = process.argv.slice(2);
const only = onlyArgument ? onlyArgument.split(',') : null;
const run = promisify(execFile);

class NoGlContext extends Error {}

// Every process started here ends with the test, however it ends.
const children = new Set();
process.on('exit', () => {
  for (const child of children) if (child.exitCode === null) child.kill('SIGKILL');
});
function started(child) {
  children.add(child);
  child.on('exit', () => children.delete(child));
  return child;
}

// A virtual X server on a display number of its own choosing.
function startXServer() {
  return new Promise((resolve, reject) => {
    const server = started(spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'], {
      stdio: ['ignore', 'ignore', 'pipe', 'pipe'],
    }));
    let text = '';
    server.stdio[3].on('data', (chunk) => {
      text += chunk;
      if (text.includes('\n')) resolve({ server, display: `:${text.trim()}` });
    });
    server.on('exit', (code) => reject(new Error(`Xvfb exited (${code})`)));
  });
}

// One client process under one X server, answering automation commands line by line.
class Session {
  constructor(display, size, dataDir) {
    this.display = display;
    this.size = size;
    this.dataDir = dataDir;
    this.stderrPath = `${dataDir}-stderr.txt`;
    const stderr = fs.openSync(this.stderrPath, 'w');
    this.proc = started(spawn(client, ['--automation', '--data-dir', dataDir, '--size', `${size.width}x${size.height}`], {
      stdio: ['pipe', 'pipe', stderr],
      env: { ...process.env, DISPLAY: display },
    }));
    fs.closeSync(stderr);
    this.exit = new Promise((resolve) => this.proc.on('exit', (code) => resolve(code)));
    this.buffer = '';
    this.waiting = [];
    this.proc.stdout.setEncoding('utf8');
    this.proc.stdout.on('data', (chunk) => {
      this.buffer += chunk;
      for (let end = this.buffer.indexOf('\n'); end >= 0; end = this.buffer.indexOf('\n')) {
        const line = this.buffer.slice(0, end);
        this.buffer = this.buffer.slice(end + 1);
        const next = this.waiting.shift();
        if (next) next.resolve(line);
      }
    });
    this.proc.on('exit', () => {
      for (const w of this.waiting.splice(0)) w.reject(new Error(`the client exited (${this.proc.exitCode})`));
    });
    this.window = null;
  }

  stderrText() {
    return fs.existsSync(this.stderrPath) ? fs.readFileSync(this.stderrPath, 'utf8') : '';
  }

  async ask(line) {
    if (this.proc.exitCode !== null) throw new Error(`the client has exited (${this.proc.exitCode}); asked '${line}'`);
    const reply = new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error(`no reply to '${line}' within ${REPLY_SECONDS} s`)), REPLY_SECONDS * 1000);
      this.waiting.push({
        resolve: (text) => { clearTimeout(timer); resolve(text); },
        reject: (e) => { clearTimeout(timer); reject(e); },
      });
    });
    this.proc.stdin.write(line + '\n');
    return JSON.parse(await reply);
  }

  async xdotool(...args) {
    return (await run('xdotool', args, { env: { ...process.env, DISPLAY: this.display }, timeout: REPLY_SECONDS * 1000 })).stdout;
  }

  // The client's window and its size in X pixels.
  async windowGeometry() {
    if (!this.window) {
      const text = await this.xdotool('search', '--sync', '--name', '^Presswork$', 'getwindowgeometry', '--shell');
      const fields = Object.fromEntries(text.split(/\s+/).filter((l) => l.includes('=')).map((l) => l.split('=')));
      this.window = { id: fields.WINDOW, width: Number(fields.WIDTH), height: Number(fields.HEIGHT) };
    }
    return this.window;
  }

  async quit() {
    if (this.proc.exitCode !== null) return this.proc.exitCode;
    const reply = await this.ask('quit').catch(() => ({}));
    const timer = setTimeout(() => this.proc.kill('SIGKILL'), REPLY_SECONDS * 1000);
    const code = await this.exit;
    clearTimeout(timer);
    return reply.quit === true ? code : -1;
  }
}

// The flow's hand on the desktop: the X pointer in the client's window.
class DesktopHand {
  constructor(display, size, work) {
    this.display = display;
    this.size = size.name;
    this.label = `desktop ${size.name}`;
    this.screenSize = size;
    this.work = work;
    this.sessions = 0;
  }

  async open() {
    const dataDir = path.join(this.work, `${this.size}-${++this.sessions}`);
    this.session = new Session(this.display, this.screenSize, dataDir);
    try {
      await this.session.ask('state');
    } catch (e) {
      const text = this.session.stderrText();
      if (text.includes('no OpenGL ES 3.0 context') || text.includes('no window system')) throw new NoGlContext(text.slice(-400));
      throw e;
    }
    await this.session.windowGeometry();
  }

  async restart() {
    await this.session.quit();
    await this.open();
  }

  // The client quit (it saves as it leaves) and started again on the same data folder.
  async relaunch() {
    const dataDir = this.session.dataDir;
    await this.session.quit();
    this.session = new Session(this.display, this.screenSize, dataDir);
    await this.session.ask('state');
    await this.session.windowGeometry();
  }

  state() {
    return this.session.ask('state');
  }

  async locate(objectPath) {
    const reply = await this.session.ask(`locate ${objectPath}`);
    return reply.ok ? { ok: true, at: reply.at } : { ok: false, error: reply.error };
  }

  toClient([x, y], state) {
    const { width, height } = this.session.window;
    const [w, h] = state.screen;
    return [(x * width) / w, ((h - y) * height) / h];
  }

  async inWindow([x, y]) {
    const { width, height } = this.session.window;
    const px = Math.round(x), py = Math.round(y);
    if (px < 0 || py < 0 || px >= width || py >= height)
      throw new FlowFailure(`(${px}, ${py}) lies outside the ${width}x${height} window`);
    return [String(px), String(py)];
  }

  // Down and up a few frames apart, as a finger's tap.
  async tapAt(point) {
    const [x, y] = await this.inWindow(point);
    const w = this.session.window.id;
    await this.session.xdotool('mousemove', '--window', w, x, y, 'sleep', '0.05', 'mousedown', '1', 'sleep', '0.1', 'mouseup', '1');
    await new Promise((r) => setTimeout(r, 100));
  }

  // Down, a steady move over about a fifth of a second, up: a finger's drag.
  async drag(from, to) {
    const [x0, y0] = await this.inWindow(from);
    const w = this.session.window.id;
    const args = ['mousemove', '--window', w, x0, y0, 'sleep', '0.05', 'mousedown', '1'];
    const steps = 12;
    for (let i = 1; i <= steps; ++i) {
      const p = [from[0] + ((to[0] - from[0]) * i) / steps, from[1] + ((to[1] - from[1]) * i) / steps];
      const [x, y] = await this.inWindow(p);
      args.push('sleep', '0.016', 'mousemove', '--window', w, x, y);
    }
    args.push('sleep', '0.05', 'mouseup', '1');
    await this.session.xdotool(...args);
  }

  command(line) {
    return this.session.ask(line);
  }

  // Whether no game time passes over that much real time.
  async gameTimeStands(ms) {
    const before = (await this.state()).time;
    await new Promise((r) => setTimeout(r, ms));
    return (await this.state()).time === before;
  }

  // The window hidden, as a phone app sent to the background: the game has its pause notice (it
  // saves) and no game time passes, so nothing is earned or saved, until it is shown again. No
  // window manager runs here to iconify the window, so the X server unmaps it.
  async pause() {
    const save = path.join(this.session.dataDir, 'Save.dat');
    const saved = () => (fs.existsSync(save) ? fs.statSync(save).mtimeMs : 0);
    const before = saved();
    await this.session.xdotool('windowunmap', '--sync', this.session.window.id);
    const until = Date.now() + REPLY_SECONDS * 1000;
    while (!(await this.gameTimeStands(300)))
      if (Date.now() > until) throw new FlowFailure('game time still passes while the window is hidden');
    const atPause = saved();
    if (!(atPause > before)) throw new FlowFailure('hiding the window did not save, as a phone app\'s pause does');
    if (!(await this.gameTimeStands(1000))) throw new FlowFailure('game time passes while the window is hidden');
    if (saved() !== atPause) throw new FlowFailure('the game saved while its window was hidden');
  }

  async resume() {
    const hiddenAt = (await this.state()).time;
    await this.session.xdotool('windowmap', '--sync', this.session.window.id);
    const until = Date.now() + REPLY_SECONDS * 1000;
    while ((await this.state()).time === hiddenAt) {
      if (Date.now() > until) throw new FlowFailure('no game time passes once the window is back');
      await new Promise((r) => setTimeout(r, 100));
    }
  }

  async screenshot(file) {
    fs.rmSync(file, { force: true });
    const reply = await this.session.ask(`screenshot ${file}`);
    const header = fs.existsSync(file) ? fs.readFileSync(file).subarray(0, 8) : Buffer.alloc(0);
    if (!reply.ok || !header.equals(Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a])))
      throw new FlowFailure(`screenshot ${path.basename(file)}: ${JSON.stringify(reply)}`);
  }
}

// Leaving saves, as a phone app's pause does: a relaunch on the save finds the same progress.
async function relaunchKeepsProgress(hand) {
  const before = savedProgress(await hand.state());
  const code = await hand.session.quit();
  if (code !== 0) return `the client did not quit cleanly (status ${code})`;
  const again = new Session(hand.display, hand.screenSize, hand.session.dataDir);
  try {
    const s = await waitForLevel(again);
    const after = savedProgress(s);
    if (after !== before) return `the relaunch found ${after}, not the progress saved at the quit ${before}`;
    const status = await again.quit();
    return status === 0 ? '' : `the relaunched client did not quit cleanly (status ${status})`;
  } finally {
    if (again.proc.exitCode === null) again.proc.kill('SIGKILL');
  }
}

async function waitForLevel(session) {
  const until = Date.now() + REPLY_SECONDS * 1000;
  for (;;) {
    const s = await session.ask('state');
    if (s.factory && ['GameReadyState', 'GamePlayingState'].includes(s.gameState)) return s;
    if (Date.now() > until) throw new Error(`the relaunched level never came up (${s.gameState})`);
    await new Promise((r) => setTimeout(r, 100));
  }
}

async function playAtSize(size, work) {
  const { server, display } = await startXServer();
  const hand = new DesktopHand(display, size, work);
  try {
    await hand.open();
    const results = await playFlow(hand, { artifacts, only });
    const check = size === SIZES[0] ? await relaunchKeepsProgress(hand) : null;
    if (check !== null) {
      console.log(`${check ? 'FAIL' : 'ok  '} ${hand.label}: relaunch keeps the progress${check ? ': ' + check : ''}`);
      results.push({ id: 'relaunch', result: check ? 'failed' : 'passed', message: check });
    }
    return { size: size.name, results, hand };
  } catch (e) {
    if (e instanceof NoGlContext) throw e;
    return { size: size.name, results: [{ id: 'session', result: 'failed', message: `${e.stack || e}` }], hand };
  } finally {
    if (hand.session && hand.session.proc.exitCode === null) await hand.session.quit().catch(() => {});
    server.kill();
  }
}

async function main() {
  fs.mkdirSync(artifacts, { recursive: true });
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'presswork-desktop-flow-'));
  try {
    const settled = await Promise.allSettled(SIZES.map((size) => playAtSize(size, work)));
    const broken = settled.find((r) => r.status === 'rejected');
    if (broken) throw broken.reason;
    const runs = settled.map((r) => r.value);
    let failed = false;
    console.log('--- desktop player flow');
    for (const { size, results, hand } of runs) {
      for (const r of results) {
        console.log(`${r.result.padEnd(8)} ${size} ${r.id}${r.message ? ': ' + r.message.split('\n')[0] : ''}`);
        if (r.result !== 'passed') failed = true;
      }
      if (results.some((r) => r.result === 'failed') && hand.session)
        console.log(`--- client stderr at ${size} (last 15 lines)\n${hand.session.stderrText().split('\n').slice(-16).join('\n')}`);
    }
    return failed ? 1 : 0;
  } finally {
    fs.rmSync(work, { recursive: true, force: true });
  }
}

main().then(
  (status) => process.exit(status),
  (e) => {
    if (e instanceof NoGlContext) {
      console.log(`SKIP no GL ES 3.0 context can be made on this X server:\n${e.message}`);
      process.exit(SKIP);
    }
    console.error(`desktop flow failed: ${e.stack || e}`);
    process.exit(1);
  },
);

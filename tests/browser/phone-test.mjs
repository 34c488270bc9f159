// The page in Debian's chromium, played by touch: the player flow (tests/flow/player-flow.mjs) at
// every size, each in a browser context of its own (the phone's with its pixel density and a
// mobile viewport), taps through the touchscreen and drags as CDP touch events at the points the
// page's automation gives. Besides the flow: the values of remote-config.json reach the game, the
// canvas fills the viewport at its pixel density without scrolling, hiding the page copies the
// save to IndexedDB once, and on the phone a lost WebGL context comes back and the game draws on,
// a reload (with a broken remote-config.json, which must leave the defaults) finds the progress
// saved, the service worker lets the page start and play offline, and turning the phone turns the
// canvas. Screenshots go to the artefacts folder.
// Usage: node phone-test.mjs <site folder> <tools folder> <artifacts folder> <data folder> [step id,...]

import { spawn } from 'node:child_process';
import { createRequire } from 'node:module';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { FlowFailure, PATHS, SIZES, dealWithInterruptions, playFlow, savedProgress, tap } from '../flow/player-flow.mjs';

const [site, tools, artifacts, dataRoot, onlyArgument] = process.argv.slice(2);
const only = onlyArgument ? onlyArgument.split(',') : null;
const require = createRequire(path.join(path.resolve(tools), 'node_modules', 'x.js'));
const { chromium } = require('playwright-core');

// The first press machine's first print value in the active currency, from the authored data.
const machines = JSON.parse(fs.readFileSync(path.join(dataRoot, 'economy', 'Machines.json'), 'utf8'));
const authoredPrintValue = machines.pressMachineDatas.Money[0].PrintMachineDatas[0].PrintValues[0];
const REMOTE_MULTIPLIER = 3;

// The site as built, with a remote-config.json of the test's own beside it.
function siteWithRemoteConfig() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'presswork-site-'));
  for (const name of fs.readdirSync(site))
    if (name !== 'remote-config.json') fs.symlinkSync(path.resolve(site, name), path.join(folder, name));
  return folder;
}

function fail(message) {
  throw new FlowFailure(message);
}

// python3's server on a free port chosen by the system; its first line names the port.
function serve(folder) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1', '--directory', folder], {
      stdio: ['ignore', 'pipe', 'pipe'],
    });
    let out = '';
    server.stdout.on('data', (chunk) => {
      out += chunk;
      const m = /port (\d+)/.exec(out);
      if (m) resolve({ server, url: `http://127.0.0.1:${m[1]}/` });
    });
    server.on('exit', (code) => reject(new Error(`the http server exited (${code}): ${out}`)));
  });
}

// What the page sees when the phone leaves for the home screen and comes back.
async function setHidden(page, hidden) {
  await page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

// The flow's hand in the browser: touches on the page at CSS pixels.
class BrowserHand {
  constructor(browser, size, url) {
    this.browser = browser;
    this.size = size.name;
    this.label = `browser ${size.name}`;
    this.screenSize = size;
    this.url = url;
    this.consoleLines = [];
    this.errors = [];
  }

  async open() {
    await this.openPage();
    return this.load();
  }

  // A fresh profile's page, not yet loaded.
  async openPage() {
    this.context = await this.browser.newContext({
      viewport: { width: this.screenSize.width, height: this.screenSize.height },
      deviceScaleFactor: this.screenSize.deviceScaleFactor || 1,
      hasTouch: true,
      isMobile: !!this.screenSize.phone,
    });
    this.page = await this.context.newPage();
    this.page.on('console', (m) => this.consoleLines.push(`[${m.type()}] ${m.text()}`));
    this.page.on('pageerror', (e) => this.errors.push(String(e)));
    this.cdp = await this.context.newCDPSession(this.page);
  }

  // The page up to the level's first interactive frame; answers its state and timing.
  async load() {
    await this.page.goto(this.url);
    await this.page.waitForFunction(() => window.presswork && window.presswork.ready, null, { timeout: 60000 });
    // A first visit waits at the consent window: the player agrees with a touch.
    await this.page.waitForFunction(() => window.presswork.firstInteractiveMs() >= 0 ||
      JSON.parse(window.presswork.state()).sdk.window === 'GdprWindow', null, { timeout: 60000 });
    if ((await this.state()).sdk.window === 'GdprWindow') await tap(this, PATHS.consentAgree, 15);
    // The level takes input a few frames after it is ready; a tap before that is lost.
    await this.page.waitForFunction(() => window.presswork.firstInteractiveMs() >= 0, null, { timeout: 60000 });
    const interactiveMs = await this.page.evaluate(() => window.presswork.firstInteractiveMs());
    const firstInputMs = await this.page.evaluate(() => window.presswork.firstInputMs());
    if (!((await this.page.evaluate(() => window.framesDrawn)) > 0)) fail('the level is up but no frame was drawn');
    if (this.errors.length) fail(`page errors: ${this.errors.join(' | ')}`);
    const canvas = await this.page.evaluate(() => {
      const c = document.getElementById('canvas');
      return { width: c.width, height: c.height, scroll: document.scrollingElement.scrollHeight };
    });
    const density = this.screenSize.deviceScaleFactor || 1;
    if (canvas.width !== this.screenSize.width * density || canvas.height !== this.screenSize.height * density)
      fail(`the canvas is ${canvas.width}x${canvas.height}, not the screen's ${this.screenSize.width * density}x${this.screenSize.height * density} pixels`);
    if (canvas.scroll > this.screenSize.height) fail(`the page scrolls (${canvas.scroll} CSS pixels high)`);
    return { state: await this.state(), interactiveMs, firstInputMs };
  }

  async restart() {
    await this.context.close();
    await this.open();
  }

  // The page loaded again on the same storage, as a player opening the game again.
  async relaunch() {
    await this.load();
  }

  async state() {
    return JSON.parse(await this.page.evaluate(() => window.presswork.state()));
  }

  async locate(objectPath) {
    const p = await this.page.evaluate((o) => window.presswork.pointOf(o), objectPath);
    return p.ok ? { ok: true, at: [p.x, p.y] } : { ok: false, error: p.error };
  }

  toClient([x, y], state) {
    const { width, height } = this.page.viewportSize();
    const [w, h] = state.screen;
    return [(x * width) / w, ((h - y) * height) / h];
  }

  inViewport([x, y]) {
    const { width, height } = this.page.viewportSize();
    if (x < 0 || y < 0 || x >= width || y >= height) fail(`(${x.toFixed(0)}, ${y.toFixed(0)}) lies outside the ${width}x${height} page`);
  }

  async tapAt(point) {
    this.inViewport(point);
    await this.page.touchscreen.tap(point[0], point[1]);
    await this.page.waitForTimeout(100);
  }

  // A finger's drag: down, a steady move over about a fifth of a second, up.
  async drag(from, to) {
    this.inViewport(from);
    this.inViewport(to);
    const touch = (type, p) =>
      this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints: p ? [{ x: p[0], y: p[1], id: 0 }] : [] });
    await touch('touchStart', from);
    const steps = 12;
    for (let i = 1; i <= steps; ++i) {
      await this.page.waitForTimeout(16);
      await touch('touchMove', [from[0] + ((to[0] - from[0]) * i) / steps, from[1] + ((to[1] - from[1]) * i) / steps]);
    }
    await this.page.waitForTimeout(50);
    await touch('touchEnd', null);
  }

  command(line) {
    return this.page.evaluate((l) => window.presswork.command(l), line);
  }

  // The phone's home button: hidden pauses the game, which saves, and the save is copied to
  // IndexedDB once.
  async pause() {
    const before = await this.page.evaluate(() => window.presswork.storage.syncs);
    await setHidden(this.page, true);
    await this.page.waitForFunction((n) => window.presswork.storage.syncs > n && !window.presswork.storage.running, before,
      { timeout: 10000 });
    const stored = await this.page.evaluate(() => window.presswork.storage);
    if (stored.failures) fail(`copies to IndexedDB failed: ${JSON.stringify(stored)}`);
    if (stored.syncs - before !== 1) fail(`one pause copied the save ${stored.syncs - before} times, not once`);
  }

  async resume() {
    await setHidden(this.page, false);
  }

  async screenshot(file) {
    await this.page.screenshot({ path: file });
  }
}

// The phone's own checks after its flow: a lost WebGL context, a reload with a broken remote
// configuration, and the phone turned on its side.
async function phoneChecks(hand) {
  const { page } = hand;
  // Phones drop a page's WebGL context (memory pressure, a long time in the background): the
  // game plays on without drawing and draws again once the browser gives the context back.
  await page.evaluate(() => {
    window.loseContext = document.getElementById('canvas').getContext('webgl2').getExtension('WEBGL_lose_context');
    window.loseContext.loseContext();
  });
  await page.waitForTimeout(300);
  const framesWhileLost = await page.evaluate(() => window.framesDrawn);
  await page.waitForTimeout(300);
  if ((await page.evaluate(() => window.framesDrawn)) !== framesWhileLost) fail('frames were drawn on a lost WebGL context');
  await page.evaluate(() => window.loseContext.restoreContext());
  await page.waitForFunction((n) => window.framesDrawn > n + 10, framesWhileLost, { timeout: 10000 });
  if (!hand.consoleLines.some((l) => l.includes('the WebGL context is back'))) fail('the renderer did not start again on the restored context');
  if (hand.errors.length) fail(`page errors after the context came back: ${hand.errors.join(' | ')}`);
  console.log('ok   the WebGL context was lost and restored; drawing went on');

  // The page keeps the analytics records in its storage and hands them out as objects.
  const records = await page.evaluate(() => window.presswork.analytics());
  const unlock = records.find((r) => r.event === 'machine_unlocked_0');
  if (!unlock || typeof unlock.t !== 'number' || typeof unlock.id !== 'string' || typeof unlock.session_count !== 'number')
    fail(`window.presswork.analytics() holds no record of the first press machine: ${JSON.stringify(records).slice(0, 300)}`);

  // Reload: the page is hidden and comes back; the save must hold the progress. The remote file
  // is now broken, so every remote value is back at its default.
  const before = await hand.state();
  fs.writeFileSync(hand.remoteConfig, '{"print_value_multiplier": ');
  const second = await hand.load();
  const progressBefore = savedProgress(before), progressAfter = savedProgress(second.state);
  if (progressAfter !== progressBefore) fail(`after the reload the save holds ${progressAfter}, not ${progressBefore}`);
  const wallet = (x) => x.balances[x.activeCurrency].real;
  if (Math.abs(wallet(second.state) - wallet(before)) > wallet(before) * 0.5 + 50)
    fail(`after the reload the wallet is ${wallet(second.state)}, far from ${wallet(before)}`);
  const valueBefore = before.factory.pressMachines[0].printMachines[0].printValue;
  const valueAfter = second.state.factory.pressMachines[0].printMachines[0].printValue;
  if (Math.abs(valueBefore / valueAfter - REMOTE_MULTIPLIER) > 1e-3)
    fail(`a broken remote-config.json did not bring back the default print value: ${valueBefore} before, ${valueAfter} after`);
  if (!hand.consoleLines.some((line) => line.includes('remote-config.json'))) fail('a broken remote-config.json was not reported on the console');
  const kept = new Set((await page.evaluate(() => window.presswork.analytics())).map((r) => r.id));
  if (!records.every((r) => kept.has(r.id))) fail(`the reload lost analytics records (${records.length} before, ${kept.size} after)`);
  console.log(`ok   after the reload: interactive at ${second.interactiveMs.toFixed(0)} ms, the progress kept, remote values at their defaults`);

  // Installed on the home screen and opened on a plane: after the first visit the service worker
  // holds the site, so with no network the page still loads, keeps the progress and plays.
  await page.waitForFunction(() => navigator.serviceWorker && navigator.serviceWorker.controller, null, { timeout: 20000 })
    .catch(() => fail('no service worker controls the page after its first visit'));
  const manifest = await page.evaluate(async () => {
    const link = document.querySelector('link[rel=manifest]');
    return link ? (await fetch(link.href)).json() : null;
  });
  if (!manifest || !manifest.icons.some((i) => i.sizes === '512x512') || manifest.display !== 'fullscreen')
    fail(`the page offers no installable manifest: ${JSON.stringify(manifest)}`);
  const online = await hand.state();
  await hand.context.setOffline(true);
  let offline;
  try {
    offline = await hand.load();
    if (savedProgress(offline.state) !== savedProgress(online)) fail(`offline the save holds ${savedProgress(offline.state)}, not ${savedProgress(online)}`);
    // It plays: a finger's drag moves the view. The level's advert may come up just then and take
    // the drag; once it is closed the drag is made again.
    const { width, height } = page.viewportSize();
    for (let attempt = 0; ; ++attempt) {
      while (await dealWithInterruptions(hand, await hand.state()));
      const before = (await hand.state()).camera.position;
      await hand.drag([width * 0.5, height * 0.45], [width * 0.2, height * 0.6]);
      await page.waitForTimeout(500);
      const now = await hand.state();
      const after = now.camera.position;
      if (!before.every((v, i) => Math.abs(v - after[i]) < 1e-3)) break;
      const interrupted = now.advert || (now.popups || []).length > 0;
      if (!interrupted || attempt >= 2) fail(`offline a drag does not move the view (camera at ${after.join(', ')})`);
    }
  } finally {
    await hand.context.setOffline(false);
  }
  console.log(`ok   offline: the page loads from its service worker (interactive at ${offline.interactiveMs.toFixed(0)} ms) and plays`);

  // Turned to landscape, the canvas follows the screen at the same pixel density.
  await page.setViewportSize({ width: hand.screenSize.height, height: hand.screenSize.width });
  const density = hand.screenSize.deviceScaleFactor || 1;
  await page.waitForFunction((w) => document.getElementById('canvas').width === w, hand.screenSize.height * density, { timeout: 5000 }).catch(() => {});
  const turned = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
  if (turned[0] !== hand.screenSize.height * density || turned[1] !== hand.screenSize.width * density)
    fail(`after turning the phone the canvas is ${turned.join('x')}, not ${hand.screenSize.height * density}x${hand.screenSize.width * density}`);
  if (hand.errors.length) fail(`page errors: ${hand.errors.join(' | ')}`);
  console.log('ok   turning the phone turns the canvas');
  return second.interactiveMs;
}

// The first visit: the values of remote-config.json reach the game.
function remoteConfigApplied(state) {
  const value = state.factory.pressMachines[0].printMachines[0].printValue;
  if (Math.abs(value - REMOTE_MULTIPLIER * authoredPrintValue) > 1e-3)
    fail(`remote-config.json was not applied: the first print value is ${value}, not ${REMOTE_MULTIPLIER} x ${authoredPrintValue}`);
}

// A remote minimum version above the build's: past the consent window, the page stays at the
// update window, and its button checks again and keeps it there.
async function updateGateHolds(browser) {
  const served = siteWithRemoteConfig();
  fs.writeFileSync(path.join(served, 'remote-config.json'), JSON.stringify({ min_playable_version: '999.0' }));
  const { server, url } = await serve(served);
  const size = SIZES.find((s) => s.phone);
  const hand = new BrowserHand(browser, size, url);
  try {
    await hand.openPage();
    await hand.page.goto(url);
    await hand.page.waitForFunction(() => window.presswork && window.presswork.ready, null, { timeout: 60000 });
    const windowShows = (name) => hand.page.waitForFunction(
      (n) => JSON.parse(window.presswork.state()).sdk.window === n, name, { timeout: 60000 });
    await windowShows('GdprWindow');
    await tap(hand, PATHS.consentAgree, 15);
    await windowShows('ForcedUpdateWindow');
    await tap(hand, 'ForcedUpdateWindow/Panel/UpdateButton', 15);
    await hand.page.waitForTimeout(1500);
    const s = await hand.state();
    await hand.screenshot(path.join(artifacts, `update-gate-${size.name}.png`));
    if (s.sdk.initialized || s.sdk.window !== 'ForcedUpdateWindow' || s.scenes.includes('Startup'))
      fail(`with a minimum version of 999.0 the game went past the update window (${JSON.stringify(s.sdk)}, scenes ${s.scenes.join(', ')})`);
    if (!Object.values(s.texts).some((t) => t.includes('Min. Ver. : 999.0'))) fail('the update window does not name the minimum version');
    console.log('ok   a remote minimum version above the build keeps the page at the update window');
  } finally {
    if (hand.context) await hand.context.close();
    server.kill();
    fs.rmSync(served, { recursive: true, force: true });
  }
}

async function playAtSize(browser, size, url) {
  const hand = new BrowserHand(browser, size, url);
  try {
    const first = await hand.open();
    remoteConfigApplied(first.state);
    // Beside the other sizes' pages, so slower than make bench-web's figure for the same step.
    if (size.phone)
      console.log(`first visit at ${size.name}: a tap taken at ${first.firstInputMs.toFixed(0)} ms (the consent window), ` +
        `the level interactive at ${first.interactiveMs.toFixed(0)} ms`);
    const results = await playFlow(hand, { artifacts, only });
    return { size, results, hand, firstInteractiveMs: first.interactiveMs };
  } catch (e) {
    return { size, results: [{ id: 'session', result: 'failed', message: `${e.message || e}` }], hand };
  }
}

async function main() {
  const served = siteWithRemoteConfig();
  const remoteConfig = path.join(served, 'remote-config.json');
  fs.writeFileSync(remoteConfig, JSON.stringify({ print_value_multiplier: REMOTE_MULTIPLIER }));
  const { server, url } = await serve(served);
  fs.mkdirSync(artifacts, { recursive: true });
  const browser = await chromium.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    // WebGL2 on the CPU: the test machines have no GPU.
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'],
  });
  let failed = false;
  try {
    const runs = await Promise.all(SIZES.map((size) => playAtSize(browser, size, url)));
    // The broken remote file is served only once every flow has loaded its page for the last time.
    const phone = runs.find((r) => r.size.phone);
    if (phone && phone.hand.page) {
      phone.hand.remoteConfig = remoteConfig;
      try {
        const reloadMs = await phoneChecks(phone.hand);
        phone.results.push({ id: 'phone', result: 'passed', message: '' });
        console.log(`screenshot folder ${artifacts}`);
        console.log(`FIGURES first_interactive_ms=${phone.firstInteractiveMs.toFixed(0)} reload_interactive_ms=${reloadMs.toFixed(0)}`);
        // make bench reads the last figures from here.
        fs.writeFileSync(path.join(artifacts, 'figures.json'),
          JSON.stringify({ first_interactive_ms: phone.firstInteractiveMs, reload_interactive_ms: reloadMs }));
      } catch (e) {
        console.log(`FAIL ${phone.hand.label}: phone checks: ${e.message}`);
        phone.results.push({ id: 'phone', result: 'failed', message: e.message });
      }
    }
    try {
      await updateGateHolds(browser);
    } catch (e) {
      console.log(`FAIL update gate: ${e.message}`);
      failed = true;
    }
    console.log('--- browser player flow');
    for (const { size, results, hand } of runs) {
      for (const r of results) {
        console.log(`${r.result.padEnd(8)} ${size.name} ${r.id}${r.message ? ': ' + r.message.split('\n')[0] : ''}`);
        if (r.result !== 'passed') failed = true;
      }
      if (results.some((r) => r.result === 'failed'))
        console.log(`--- console at ${size.name} (last 20 lines)\n${hand.consoleLines.slice(-20).join('\n')}`);
    }
  } finally {
    await browser.close();
    server.kill();
    fs.rmSync(served, { recursive: true, force: true });
  }
  return failed ? 1 : 0;
}

main().then(
  (status) => process.exit(status),
  (e) => {
    console.error(`browser test failed: ${e.stack || e}`);
    process.exit(1);
  },
);

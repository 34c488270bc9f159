// The game on a phone-sized page in Debian's chromium: the level comes up with the values of
// remote-config.json, a tap starts the game, a tap on the first press machine's buy button buys
// it, a lost WebGL context comes back and the game draws on, and after a reload (with a broken remote-config.json, which must leave the defaults) the
// save still holds the purchase. Writes a screenshot of the reloaded game as a test artefact.
// Usage: node phone-test.mjs <site folder> <tools folder> <artifacts folder> <data folder>

import { spawn } from 'node:child_process';
import { createRequire } from 'node:module';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

const [site, tools, artifacts, dataRoot] = process.argv.slice(2);
const require = createRequire(path.join(path.resolve(tools), 'node_modules', 'x.js'));
const { chromium } = require('playwright-core');

const BUY_BUTTON = 'Press0Unlock/UpgradeWorldUIButton';
// The first press machine's price in the active currency, from the authored data.
const machines = JSON.parse(fs.readFileSync(path.join(dataRoot, 'economy', 'Machines.json'), 'utf8'));
const price = machines.pressMachineDatas.Money[0].LevelUpgradeAmounts[0];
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
  throw new Error(message);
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

async function state(page) {
  return JSON.parse(await page.evaluate(() => window.presswork.state()));
}

// Polls the game's state until check(state) is true; the last state goes into the failure.
async function waitForState(page, what, check, timeoutMs) {
  const until = Date.now() + timeoutMs;
  let last = null;
  while (Date.now() < until) {
    const ready = await page.evaluate(() => window.presswork && window.presswork.ready);
    if (ready) {
      last = await state(page);
      if (check(last)) return last;
    }
    await page.waitForTimeout(100);
  }
  fail(`timed out waiting for ${what}; last state: ${JSON.stringify(last).slice(0, 2000)}`);
}

// Taps where a finger would touch the object, as a touch (not a mouse click).
async function tap(page, objectPath, timeoutMs = 20000) {
  const until = Date.now() + timeoutMs;
  let point;
  do {
    point = await page.evaluate((p) => window.presswork.pointOf(p), objectPath);
    if (point.ok) break;
    await page.waitForTimeout(100);
  } while (Date.now() < until);
  if (!point.ok) fail(`no point for ${objectPath}: ${point.error}`);
  const viewport = page.viewportSize();
  if (point.x < 0 || point.y < 0 || point.x > viewport.width || point.y > viewport.height)
    fail(`${objectPath} is off the screen at (${point.x}, ${point.y})`);
  await page.touchscreen.tap(point.x, point.y);
  return point;
}

const money = (s) => s.balances.Money.real;
const firstPress = (s) => (s.factory && s.factory.pressMachines ? s.factory.pressMachines[0] : undefined);
const levelReady = (s) => s.gameState === 'GameReadyState' || s.gameState === 'GamePlayingState';

// What the page sees when the phone leaves for the home screen and comes back.
async function setHidden(page, hidden) {
  await page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

async function openGame(page, url, errors) {
  await page.goto(url);
  await waitForState(page, 'the level', levelReady, 60000);
  // The level takes input a few frames after it is ready; a tap before that is lost.
  await page.waitForFunction(() => window.presswork.firstInteractiveMs() >= 0, null, { timeout: 30000 });
  const s = await state(page);
  const frames = await page.evaluate(() => window.framesDrawn);
  const interactiveMs = await page.evaluate(() => window.presswork.firstInteractiveMs());
  if (!(frames > 0)) fail('the level is up but no frame was drawn');
  if (errors.length) fail(`page errors: ${errors.join(' | ')}`);
  return { s, interactiveMs };
}

async function main() {
  const served = siteWithRemoteConfig();
  const remoteConfig = path.join(served, 'remote-config.json');
  fs.writeFileSync(remoteConfig, JSON.stringify({ print_value_multiplier: REMOTE_MULTIPLIER }));
  const { server, url } = await serve(served);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'presswork-browser-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: '/usr/bin/chromium',
    headless: true,
    viewport: { width: 390, height: 844 },
    deviceScaleFactor: 2,
    hasTouch: true,
    isMobile: true,
    // WebGL2 on the CPU: the test machines have no GPU.
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'],
  });
  const consoleLines = [];
  const errors = [];
  try {
    const page = context.pages()[0] || (await context.newPage());
    page.on('console', (m) => consoleLines.push(`[${m.type()}] ${m.text()}`));
    page.on('pageerror', (e) => errors.push(String(e)));

    // First visit: a fresh save.
    const first = await openGame(page, url, errors);
    if (firstPress(first.s).unlocked) fail('a fresh profile already owns the first press machine');
    const remotePrintValue = firstPress(first.s).printMachines[0].printValue;
    if (Math.abs(remotePrintValue - REMOTE_MULTIPLIER * authoredPrintValue) > 1e-3)
      fail(`remote-config.json was not applied: the first print value is ${remotePrintValue}, not ${REMOTE_MULTIPLIER} x ${authoredPrintValue}`);
    const canvas = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      return { width: c.width, height: c.height, css: c.getBoundingClientRect().width, scroll: document.scrollingElement.scrollHeight };
    });
    if (canvas.width !== 780 || canvas.height !== 1688) fail(`the canvas is ${canvas.width}x${canvas.height}, not the phone's 780x1688 pixels`);
    if (canvas.scroll > 844) fail(`the page scrolls (${canvas.scroll} CSS pixels high)`);
    console.log(`first visit: interactive at ${first.interactiveMs.toFixed(0)} ms, canvas ${canvas.width}x${canvas.height}`);

    if (first.s.gameState === 'GameReadyState') {
      await tap(page, 'InputCanvas');
      await waitForState(page, 'the game to start after the tap', (s) => s.gameState === 'GamePlayingState', 15000);
    }
    // The phone's home button: hidden pauses the game, which saves, and the save is copied to
    // IndexedDB once; visible again resumes.
    const syncsBefore = await page.evaluate(() => window.presswork.storage.syncs);
    await setHidden(page, true);
    await page.waitForFunction((n) => window.presswork.storage.syncs > n && !window.presswork.storage.running, syncsBefore, { timeout: 10000 });
    await setHidden(page, false);
    const stored = await page.evaluate(() => window.presswork.storage);
    if (stored.failures) fail(`copies to IndexedDB failed: ${JSON.stringify(stored)}`);
    if (stored.syncs - syncsBefore !== 1) fail(`one pause copied the save ${stored.syncs - syncsBefore} times, not once`);
    await waitForState(page, 'the game to play on after the resume', (s) => s.gameState === 'GamePlayingState', 10000);

    // Play until the wallet affords the machine (at once when it is free).
    await waitForState(page, `a wallet of ${price}`, (s) => money(s) >= price, 60000);
    await page.waitForTimeout(2000);
    const before = await state(page);
    if (money(before) < price) fail(`the wallet (${money(before)}) cannot afford the first press machine (${price})`);
    const at = await tap(page, BUY_BUTTON);
    const bought = await waitForState(page, 'the purchase', (s) => firstPress(s).unlocked, 10000);
    const paid = money(before) - money(bought);
    if (Math.abs(paid - price) > 1e-6 * Math.max(1, price))
      fail(`the purchase cost ${paid}, not the machine's price ${price}`);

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
    if (!consoleLines.some((l) => l.includes('the WebGL context is back'))) fail('the renderer did not start again on the restored context');
    if (errors.length) fail(`page errors after the context came back: ${errors.join(' | ')}`);
    console.log('the WebGL context was lost and restored; drawing went on');
    if (firstPress(bought).printMachines[0].state !== 'open') fail('the first print machine did not open with the purchase');
    console.log(`bought the first press machine for ${price} by a tap at (${at.x.toFixed(0)}, ${at.y.toFixed(0)})`);

    // Reload: the page is hidden and comes back; the save must hold the purchase. The remote file
    // is now broken, so every remote value is back at its default.
    fs.writeFileSync(remoteConfig, '{"print_value_multiplier": ');
    const second = await openGame(page, url, errors);
    const press = firstPress(second.s);
    if (!press || !press.unlocked) fail(`after the reload the first press machine is not owned: ${JSON.stringify(press)}`);
    if (Math.abs(press.printMachines[0].printValue - authoredPrintValue) > 1e-3)
      fail(`a broken remote-config.json did not leave the default print value: ${press.printMachines[0].printValue}`);
    if (!consoleLines.some((line) => line.includes('remote-config.json')))
      fail('a broken remote-config.json was not reported on the console');
    if (Math.abs(money(second.s) - money(bought)) > Math.max(1, money(bought)) * 0.5 + 50)
      fail(`after the reload the wallet is ${money(second.s)}, far from ${money(bought)}`);
    console.log(`after the reload: interactive at ${second.interactiveMs.toFixed(0)} ms, machine owned, wallet ${money(second.s)}`);
    if (second.s.gameState === 'GameReadyState') {
      await tap(page, 'InputCanvas');
      await waitForState(page, 'the game to start again', (s) => s.gameState === 'GamePlayingState', 15000);
    }
    await page.waitForTimeout(1500);
    fs.mkdirSync(artifacts, { recursive: true });
    const shot = path.join(artifacts, 'browser-phone.png');
    await page.screenshot({ path: shot });
    // Turned to landscape, the canvas follows the screen at the same pixel density.
    await page.setViewportSize({ width: 844, height: 390 });
    await page.waitForFunction(() => document.getElementById('canvas').width === 1688, null, { timeout: 5000 }).catch(() => {});
    const turned = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
    if (turned[0] !== 1688 || turned[1] !== 780) fail(`after turning the phone the canvas is ${turned.join('x')}, not 1688x780`);
    if (errors.length) fail(`page errors: ${errors.join(' | ')}`);
    console.log(`screenshot ${shot}`);
    console.log(`FIGURES first_interactive_ms=${first.interactiveMs.toFixed(0)} reload_interactive_ms=${second.interactiveMs.toFixed(0)}`);
  } catch (e) {
    console.error(consoleLines.slice(-60).join('\n'));
    throw e;
  } finally {
    await context.close();
    server.kill();
    fs.rmSync(profile, { recursive: true, force: true });
    fs.rmSync(served, { recursive: true, force: true });
  }
}

main().then(
  () => process.exit(0),
  (e) => {
    console.error(`browser test failed: ${e.message}`);
    process.exit(1);
  },
);

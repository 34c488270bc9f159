// The web build's start, measured the way a player meets it: headless chromium at the phone's
// size and pixel density, a fresh profile each run (a first visit), one page at a time. A run
// ends at the first drawn frame in which a tap would be taken; on a first visit that is the
// consent window with its Agree button live. The same page is then opened again on its storage
// (consent given, the service worker in place) and timed up to the level taking input.
// Every time is in milliseconds from the page's navigation start, broken down by the marks the
// page sets (site/pre.js, apps/web) and the browser's own resource timing.
// Usage: node start-timing.mjs <site folder> <tools folder> <out.json> [runs]

import { spawn } from 'node:child_process';
import { createRequire } from 'node:module';
import fs from 'node:fs';
import path from 'node:path';
import { SIZES } from '../../tests/flow/player-flow.mjs';

const [site, tools, out, runsArgument] = process.argv.slice(2);
const runs = Number(runsArgument || 7);
const require = createRequire(path.join(path.resolve(tools), 'node_modules', 'x.js'));
const { chromium } = require('playwright-core');
const phone = SIZES.find((s) => s.phone);

function serve(folder) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1', '--directory', folder], {
      stdio: ['ignore', 'pipe', 'pipe'],
    });
    let text = '';
    server.stdout.on('data', (chunk) => {
      text += chunk;
      const m = /port (\d+)/.exec(text);
      if (m) resolve({ server, url: `http://127.0.0.1:${m[1]}/` });
    });
    server.on('exit', (code) => reject(new Error(`the http server exited (${code}): ${text}`)));
  });
}

// The page's timeline once a tap would be taken.
async function timeline(page) {
  await page.waitForFunction(() => window.presswork && window.presswork.firstInputMs() >= 0, null, { timeout: 60000 });
  return page.evaluate(() => {
    const nav = performance.getEntriesByType('navigation')[0];
    const resource = (name) => {
      const r = performance.getEntriesByType('resource').find((e) => e.name.endsWith('/' + name));
      return r ? { start: r.startTime, end: r.responseEnd } : null;
    };
    const marks = {};
    for (const m of performance.getEntriesByType('mark'))
      if (m.name.startsWith('presswork:') && !(m.name.slice(10) in marks)) marks[m.name.slice(10)] = m.startTime;
    const frames = window.presswork.startFrames();
    return {
      html: nav ? nav.responseEnd : 0,
      domContentLoaded: nav ? nav.domContentLoadedEventEnd : 0,
      js: resource('presswork.js'),
      wasm: resource('presswork.wasm'),
      marks,
      firstInput: window.presswork.firstInputMs(),
      frames: frames.length,
      frameWork: frames.reduce((sum, f) => sum + f[1], 0),
      longestFrame: frames.reduce((m, f) => Math.max(m, f[1]), 0),
    };
  });
}

// The SDK window a tap would reach, or null (the level).
async function firstScreen(page) {
  return JSON.parse(await page.evaluate(() => window.presswork.state())).sdk.window;
}

// Each step's length, from the step before it to its own mark. The data is read once a first
// screen waits for the player (or when the start-up scene needs it), so on a first visit it
// comes after the first input and is shown apart.
function steps(t) {
  const m = t.marks;
  const at = (name) => (name in m ? m[name] : NaN);
  return {
    'html': t.html,
    'presswork.js fetched and run': at('js') - t.html,
    'wasm fetched (overlaps)': t.wasm ? t.wasm.end - t.wasm.start : NaN,
    'wasm fetched, compiled, instantiated': at('wasm-ready') - at('js'),
    'waiting on saves (IndexedDB), remote config': at('main') - at('wasm-ready'),
    'engine made (data too if read here)': at('engine') - at('main'),
    'renderer (shaders, font atlas)': at('renderer') - at('engine'),
    'first scene built': at('first-scene') - at('renderer'),
    'to the first frame drawn': at('first-frame') - at('first-scene'),
    'frames to the first input (SDK start)': t.firstInput - at('first-frame'),
    'data read at': at('data'),
  };
}

const median = (values) => {
  const v = [...values].sort((a, b) => a - b);
  return v.length % 2 ? v[(v.length - 1) / 2] : (v[v.length / 2 - 1] + v[v.length / 2]) / 2;
};

async function main() {
  const { server, url } = await serve(site);
  const browser = await chromium.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'],
  });
  const first = [], again = [];
  try {
    // A first page in a fresh browser also pays for starting the browser's own processes; that
    // one is not timed.
    const warm = await browser.newContext();
    await (await warm.newPage()).goto(url);
    await warm.pages()[0].waitForFunction(() => window.presswork && window.presswork.firstInputMs() >= 0, null, { timeout: 60000 });
    await warm.close();
    for (let i = 0; i < runs; ++i) {
      const context = await browser.newContext({
        viewport: { width: phone.width, height: phone.height },
        deviceScaleFactor: phone.deviceScaleFactor || 1,
        hasTouch: true,
        isMobile: true,
      });
      const page = await context.newPage();
      const errors = [];
      page.on('pageerror', (e) => errors.push(String(e)));
      await page.goto(url);
      const t = await timeline(page);
      const shown = await firstScreen(page);
      if (shown !== 'GdprWindow') throw new Error(`a first visit's first input is not the consent window (${shown})`);
      first.push(t);
      // The second visit: agreed, the service worker in place.
      const agree = await page.evaluate(() => window.presswork.pointOf('GdprWindow/Panel/AgreeButton'));
      await page.touchscreen.tap(agree.x, agree.y);
      await page.waitForFunction(() => window.presswork.firstInteractiveMs() >= 0, null, { timeout: 60000 });
      await page.waitForFunction(() => navigator.serviceWorker.controller, null, { timeout: 20000 }).catch(() => {});
      await page.evaluate(() => new Promise((resolve) => {
        window.presswork.storage.requestSync();
        const wait = () => (window.presswork.storage.running || window.presswork.storage.pending ? setTimeout(wait, 20) : resolve());
        setTimeout(wait, 20);
      }));
      await page.goto(url);
      again.push(await timeline(page));
      const level = await firstScreen(page);
      if (level !== null) throw new Error(`the visit after the consent was given starts at ${level}, not the level`);
      if (errors.length) throw new Error(`page errors: ${errors.join(' | ')}`);
      await context.close();
      console.log(`run ${i + 1}: first input at ${t.firstInput.toFixed(0)} ms (consent), again ${again[i].firstInput.toFixed(0)} ms (level)`);
    }
  } finally {
    await browser.close();
    server.kill();
  }
  const table = (list) => {
    const rows = list.map(steps);
    const result = {};
    for (const name of Object.keys(rows[0])) result[name] = { median: median(rows.map((r) => r[name])), best: Math.min(...rows.map((r) => r[name])) };
    return result;
  };
  const figures = {
    runs,
    first_input_ms: { median: median(first.map((t) => t.firstInput)), best: Math.min(...first.map((t) => t.firstInput)),
      all: first.map((t) => Math.round(t.firstInput)) },
    again_input_ms: { median: median(again.map((t) => t.firstInput)), best: Math.min(...again.map((t) => t.firstInput)),
      all: again.map((t) => Math.round(t.firstInput)) },
    first_visit_steps: table(first),
    again_steps: table(again),
    first_visit_frames: { median: median(first.map((t) => t.frames)), frame_work_ms: median(first.map((t) => t.frameWork)),
      longest_ms: median(first.map((t) => t.longestFrame)) },
    again_frames: { median: median(again.map((t) => t.frames)), frame_work_ms: median(again.map((t) => t.frameWork)),
      longest_ms: median(again.map((t) => t.longestFrame)) },
    raw_first: first,
  };
  fs.mkdirSync(path.dirname(out), { recursive: true });
  fs.writeFileSync(out, JSON.stringify(figures, null, 1));
  const show = (title, t, f) => {
    console.log(`${title} (median / best of ${runs}, ms)`);
    for (const [name, v] of Object.entries(t)) console.log(`  ${name.padEnd(42)} ${v.median.toFixed(0).padStart(6)} ${v.best.toFixed(0).padStart(6)}`);
    console.log(`  frames until then: ${f.median}, their work ${f.frame_work_ms.toFixed(0)} ms, the longest ${f.longest_ms.toFixed(0)} ms`);
  };
  show('first visit, to the consent window taking a tap', figures.first_visit_steps, figures.first_visit_frames);
  console.log(`  total ${figures.first_input_ms.median.toFixed(0)} / ${figures.first_input_ms.best.toFixed(0)}`);
  show('again, to the level taking a tap', figures.again_steps, figures.again_frames);
  console.log(`  total ${figures.again_input_ms.median.toFixed(0)} / ${figures.again_input_ms.best.toFixed(0)}`);
}

main().then(() => process.exit(0), (e) => {
  console.error(`start timing failed: ${e.stack || e}`);
  process.exit(1);
});

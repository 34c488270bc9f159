// One player's way through the game, from a fresh start to the first lane in Crypto, written once
// and played by every client through its own finger: the desktop client under Xvfb with the X
// pointer (tests/e2e/desktop-flow.mjs), the page in Chromium with touches
// (tests/browser/phone-test.mjs). A step acts only by touching what shows on the screen, dragging
// the view where a player would, and reads its effect from the automation state. The only short
// cuts are the wall clock, a balance and, to make an older game's save, a saved value (`clock`,
// `debug balance`, `debug set`); nothing is bought for the player.
//
// A client gives the flow a hand:
//   label                        "desktop 540x960", for messages
//   size                         "540x960", for artefact names
//   state()                      the automation state, parsed
//   locate(path)                 {ok, at: [x, y] in client coordinates} or {ok: false, error}
//   toClient([x, y], state)      screen pixels (origin bottom-left) to client coordinates
//   tapAt([x, y]), drag(from, to) pointer input at client coordinates
//   command(line)                `clock <s>`, `debug balance <currency> <amount>` or `debug set ...`
//   pause(), resume()            the application sent to the background and back
//   screenshot(file)
//   restart()                    a new session on a fresh save
//   relaunch()                   the client quit and started again on the same save
//
// A step that fails ends its session; the flow starts a fresh one, plays the steps that passed
// again, and goes on with the steps that do not need the failed one. Every wait has a deadline
// in game seconds (and a generous one in real seconds) only so that a fault fails its step
// instead of hanging the run; nothing here judges speed.

import fs from 'node:fs';
import path from 'node:path';
import { investorStep } from './investor-step.mjs';

export const SIZES = [
  { name: '540x960', width: 540, height: 960 },
  { name: '960x540', width: 960, height: 540 },
  { name: '390x844', width: 390, height: 844, deviceScaleFactor: 2, phone: true },
];

const FACTORY = 'World/Factory';
const PRESSES = `${FACTORY}/PressMachines`;
const TOWN = 'LivingTown_Money/MoneyTown';
const FIRST_HOUSE = `${TOWN}/Buildings/ModernHouse1`;
const SECOND_HOUSE = `${TOWN}/Buildings/ModernHouse2`;
const MENU = 'StaticMainCanvas/SafeArea/MenuUpgradePopUp';
const OFFLINE = 'StaticMainCanvas/SafeArea/OfflineEarningPopUp';
const SHOP_ROWS = 'StaticMainCanvas/SafeArea/MarketplacePopUp/Contents/Rows';
const SETTINGS = 'StaticMainCanvas/SafeArea/SettingsPopUp';
const WAREHOUSE = 'WareHouse/Warehouse';

export const PATHS = {
  consentAgree: 'GdprWindow/Panel/AgreeButton',
  startSurface: 'InputCanvas',
  menuButton: 'GamePlayWindow/MenuUpgradeSafeArea/MenuUpgradeButton',
  menuContents: `${MENU}/Contents`,
  menuEntry: (name) => `${MENU}/Contents/MoneyUpgrade/${name}/BuyButton/ActiveBuyButton`,
  menuEntryPrice: (name) => `${MENU}/Contents/MoneyUpgrade/${name}/BuyButton/ActiveBuyButton/Value`,
  pressUnlock: (press) => `${PRESSES}/Press${press}Unlock/UpgradeWorldUIButton`,
  printUnlock: (press, lane) => `${PRESSES}/PressMachine${press}/Press${press}Print${lane}Unlock/UpgradeWorldUIButton`,
  // A band's button opens the next lane; it stands on the last working band.
  bandUnlock: (band) => `${FACTORY}/Bands/Band${band}/Band${band}/UpgradeWorldUIButton`,
  turnButton: `${FACTORY}/CurrencyTurnButtons/CurrencyTurnStep0/UpgradeWorldUIButton`,
  workerArea: `${TOWN}/WorkerArea/UnlockButton/UpgradeWorldUIButton`,
  firstHouseUnlock: `${FIRST_HOUSE}/UnlockButton/UpgradeWorldUIButton`,
  firstHouseClaim: `${FIRST_HOUSE}/CanvasPoint/PopulationClaimButton`,
  offlineAmount: `${OFFLINE}/Contents/ActiveCurrencyEarnText`,
  offlineClaim: `${OFFLINE}/Contents/ClaimButton`,
  offlineRewardedClaim: `${OFFLINE}/Contents/RewardedClaimButton`,
  shopButton: 'GamePlayWindow/MarketplaceSafeArea/MarketplaceButton',
  shopBadge: 'GamePlayWindow/MarketplaceSafeArea/MarketplaceButton/Badge/Mark',
  shopFreeTicket: `${SHOP_ROWS}/FreeRow_free_skipt_it_1/BuyButton`,
  shopSixHours: `${SHOP_ROWS}/DiamondRow_time_wrap_hours_6/BuyButton`,
  secondHouseUnlock: `${SECOND_HOUSE}/UnlockButton/UpgradeWorldUIButton`,
  perSecond: 'GamePlayWindow/CurrencyPerSecondPanel/CurrencyPerSecondText',
  settingsButton: 'GamePlayWindow/SettingsSafeArea/SettingsButton',
  settingsSound: `${SETTINGS}/Contents/SoundToggle`,
  settingsClose: `${SETTINGS}/Contents/CloseButton`,
  banner: 'Zephel/BannerAdvert/Strip',
  warehouseBuilding: `${WAREHOUSE}/WarehouseBuilding/UnlockButton/UpgradeWorldUIButton`,
  firstSiteUnlock: `${WAREHOUSE}/Constructions/Construction0/UnlockButton/UpgradeWorldUIButton`,
};

// The menu entry bought first: the cheapest one a new player affords after the guided steps.
const FIRST_MENU_UPGRADE = 'QualityPaper';
// The first town building, as the state's town report names it.
const FIRST_HOUSE_ID = '1';
const SECOND_HOUSE_ID = '2';
// Enough to open every lane of the first press machine, which brings the town's guided steps.
const LANE_MONEY = 1e6;
// Enough for the turn to Crypto, and then for Crypto's first machines.
const TURN_MONEY = 1e15;
const CRYPTO_MONEY = 1e9;
const AWAY_SECONDS = 7200;

export class FlowFailure extends Error {}

function fail(message) {
  throw new FlowFailure(message);
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// "1.25k" as the game abbreviates amounts, back to a number.
export function parseAmount(text) {
  const m = /(-?[0-9]+(?:\.[0-9]+)?)\s*([kmbt]?)\s*$/.exec(String(text ?? '').trim());
  if (!m) return NaN;
  return Number(m[1]) * { '': 1, k: 1e3, m: 1e6, b: 1e9, t: 1e12 }[m[2]];
}

const money = (s, currency = 'Money') => s.balances[currency].real;
const firstPress = (s) => s.factory.pressMachines[0];
const workingBands = (s) => s.factory.bands.filter((b) => b.working).length;
const firstHouse = (s) => (s.meta.buildings || []).find((b) => b.id === FIRST_HOUSE_ID);
const secondHouse = (s) => (s.meta.buildings || []).find((b) => b.id === SECOND_HOUSE_ID);
const shopOpen = (s) => s.popups.includes('MarketplacePopUp');

// The button entry of the state for a path: the path itself, or the one button under it (a
// machine's holder stands for its buy button).
function buttonOf(s, objectPath) {
  if (s.buttons[objectPath]) return s.buttons[objectPath];
  const under = Object.keys(s.buttons).filter((k) => k.startsWith(objectPath + '/'));
  const key = under.find((k) => s.buttons[k].rect) || under[0];
  return key ? s.buttons[key] : undefined;
}

// Where the object shows on the screen: a button's centre, or where the guided hand shows when
// the object is the hand's target.
function screenPositionOf(s, objectPath) {
  const button = buttonOf(s, objectPath);
  if (button && button.rect) return centre(button.rect);
  // Behind the camera, which looks ahead and down: the way back is past the bottom of the screen.
  if (button) return [s.screen[0] / 2, -s.screen[1]];
  if (s.tutorial && s.tutorial.target === objectPath && s.tutorial.targetAt) return s.tutorial.targetAt;
  return null;
}

function centre(rect) {
  return [rect[0] + rect[2] / 2, rect[1] + rect[3] / 2];
}

function inside(point, rect, margin = 0) {
  return (
    point[0] >= rect[0] - margin && point[0] <= rect[0] + rect[2] + margin &&
    point[1] >= rect[1] - margin && point[1] <= rect[1] + rect[3] + margin
  );
}

// What comes up on its own while the player plays: a full-screen advert (the level's
// interstitial, one after a currency turn) and the offers' pop-ups. A player sits through the
// advert and closes it by its button once its countdown has run out, takes the free speed run,
// says no thanks to an offer and rates the game later. Answers whether it dealt with something.
const OFFER_POPUPS = {
  FreeSpeedOfferPopUp: 'FreeSpeedOfferPopUp/Contents/ClaimButton',
  SpeedOfferRewardedPopUp: 'SpeedOfferRewardedPopUp/Contents/NoThanksButton',
  IncomeOfferRewardedPopUp: 'IncomeOfferRewardedPopUp/Contents/NoThanksButton',
  // The rating window (the third press machine, the day after the first start): later.
  RateUsPopUp: 'RateUsPopUp/Contents/LaterButton',
};
let dealing = false;
let interruptions = 0;  // dealt with so far: a tap made just as one came up went to it

async function pollUntil(hand, what, test, realSeconds) {
  const end = Date.now() + realSeconds * 1000;
  let s = await hand.state();
  while (!test(s)) {
    if (Date.now() > end) fail(`${what}: not within ${realSeconds} s (${describe(s)})`);
    await sleep(100);
    s = await hand.state();
  }
  return s;
}

// Once it holds still: a pop-up grows into place.
async function tapWhenTouchable(hand, objectPath, realSeconds) {
  const end = Date.now() + realSeconds * 1000;
  let last = null;
  for (;;) {
    const located = await hand.locate(objectPath);
    if (located.ok && last && Math.hypot(located.at[0] - last[0], located.at[1] - last[1]) < 0.5) {
      await hand.tapAt(located.at);
      return;
    }
    last = located.ok ? located.at : null;
    if (Date.now() > end) fail(`cannot touch ${objectPath}: ${located.error || 'it keeps moving'}`);
    await sleep(150);
  }
}

export async function dealWithInterruptions(hand, s) {
  if (dealing) return false;
  const popup = Object.keys(OFFER_POPUPS).find((p) => (s.popups || []).includes(p));
  if (!s.advert && !popup) return false;
  dealing = true;
  ++interruptions;
  try {
    if (s.advert) {
      await pollUntil(hand, 'the advert\'s close button', (x) => !x.advert || x.advert.closable, 20);
      if ((await hand.state()).advert) await tapWhenTouchable(hand, 'HouseAdvert/CloseButton', 10);
      await pollUntil(hand, 'the advert closed by its button', (x) => !x.advert, 10);
    } else {
      // A window answered a moment ago is still listed while it goes: wait until its button shows
      // or it has gone.
      let shows = false;
      for (const end = Date.now() + 5000; Date.now() < end && !shows;) {
        if (!((await hand.state()).popups || []).includes(popup)) return true;
        shows = (await hand.locate(OFFER_POPUPS[popup])).ok;
        if (!shows) await sleep(150);
      }
      if (!shows) {
        // Listed but showing nothing to tap: whatever it covers fails on its own with its name.
        console.log(`note ${hand.label}: ${popup} is listed but ${OFFER_POPUPS[popup]} does not show`);
        return false;
      }
      // A tap while it is still opening may go unheard; it is made again.
      for (let attempt = 0; ; ++attempt) {
        try {
          await tapWhenTouchable(hand, OFFER_POPUPS[popup], 10);
        } catch (e) {
          // Its button went again (seen with the rating window on the small phone): go on; what
          // it covers fails on its own with its name.
          if (!(e instanceof FlowFailure)) throw e;
          const now = await hand.state();
          // Gone meanwhile (a tap meant for what it covered closed it as it came up): answered.
          if (!(now.popups || []).includes(popup)) return true;
          console.log(`note ${hand.label}: ${popup}: ${e.message} (${describe(now)})`);
          return false;
        }
        try {
          await pollUntil(hand, `${popup} closed`, (x) => !(x.popups || []).includes(popup), 4);
          break;
        } catch (e) {
          if (!(e instanceof FlowFailure) || attempt >= 2) throw e;
        }
      }
    }
  } finally {
    dealing = false;
  }
  return true;
}

// Polls the state until test(state) holds; the deadline counts game seconds, so a slow machine
// only takes longer.
export async function waitFor(hand, what, test, gameSeconds = 15) {
  let s = await hand.state();
  const startGame = s.time;
  const endReal = Date.now() + (gameSeconds * 4 + 30) * 1000;
  while (!test(s)) {
    if (s.time - startGame > gameSeconds || Date.now() > endReal)
      fail(`${what}: not within ${gameSeconds} s of game time (${describe(s)})`);
    if (!(await dealWithInterruptions(hand, s))) await sleep(100);
    s = await hand.state();
  }
  return s;
}

// Waits until the camera has held still for half a second of game time: a guided step's camera
// move or a drag's glide has ended.
async function cameraSettled(hand) {
  let since = null;
  return waitFor(hand, 'the camera at rest', (s) => {
    const p = s.camera ? s.camera.position : [0, 0, 0];
    if (!since || p.some((v, i) => Math.abs(v - since.p[i]) > 0.01)) since = { p, time: s.time };
    return s.time - since.time >= 0.5;
  });
}

// Lets the game run about that many seconds of game time.
async function play(hand, gameSeconds) {
  const start = (await hand.state()).time;
  await waitFor(hand, `${gameSeconds} s of play`, (s) => s.time - start >= gameSeconds, gameSeconds + 5);
}

function describe(s) {
  const t = s.tutorial || {};
  return [
    `game state ${s.gameState}`,
    `camera ${s.camera && s.camera.inputLocked ? 'locked' : 'free'} at ${s.camera ? s.camera.position.map((v) => v.toFixed(1)).join(', ') : '-'}`,
    `tutorial ${t.active || 'none'}${t.step ? '/' + t.step : ''}${t.target ? ' at ' + t.target : ''}`,
    `pop-ups [${(s.popups || []).join(', ')}]`,
    `advert ${s.advert ? s.advert.format : 'none'}`,
    `currency ${s.activeCurrency}`,
  ].join(', ');
}

// A drag by delta that starts on the input surface away from every button and ends on the screen.
function dragPath(s, delta) {
  const [w, h] = s.screen;
  const rects = Object.values(s.buttons).filter((b) => b.onScreen && b.rect).map((b) => b.rect);
  // Full-screen layers (the input surface, a pop-up's background) are not in the way.
  const small = rects.filter((r) => r[2] < w * 0.9 || r[3] < h * 0.9);
  const onScreen = (p) => p[0] > 8 && p[1] > 8 && p[0] < w - 8 && p[1] < h - 8;
  // Centred on the middle of the screen, so that both ends stay on it.
  const base = [w / 2 - delta[0] / 2, h / 2 - delta[1] / 2];
  const candidates = [];
  for (const oy of [0, -0.1, 0.1, -0.2, 0.2])
    for (const ox of [0, -0.1, 0.1, -0.2, 0.2]) candidates.push([base[0] + ox * w, base[1] + oy * h]);
  const usable = candidates.filter((p) => onScreen(p) && onScreen([p[0] + delta[0], p[1] + delta[1]]));
  const from = usable.find((p) => !small.some((r) => inside(p, r, 12))) || usable[0] || base;
  return [from, [from[0] + delta[0], from[1] + delta[1]]];
}

// Drags the view until the object shows on the screen, as a player looks for it: a button until
// a finger can touch it, a bare point until it stands inside the screen. While a guided step
// holds the camera still this is a fault of the game, not of the player.
export async function bringIntoView(hand, objectPath, why = '') {
  let lastCentre = null;
  for (let attempt = 0; attempt < 25; ++attempt) {
    const s = await cameraSettled(hand);
    // A window that came up meanwhile (the rating window after a turn) takes any drag: it is
    // answered first, as a player would.
    if (await dealWithInterruptions(hand, s)) {
      lastCentre = null;
      continue;
    }
    const c = screenPositionOf(s, objectPath);
    if (!c) fail(`${objectPath} is not in the scene (${describe(s)})`);
    const [w, h] = s.screen;
    const button = buttonOf(s, objectPath);
    if (button ? (await hand.locate(objectPath)).ok : c[0] > w * 0.05 && c[0] < w * 0.95 && c[1] > h * 0.05 && c[1] < h * 0.95)
      return s;
    if (s.camera.inputLocked)
      fail(`${objectPath}${why} is off screen at ${hand.size} (centre ${c.map((v) => v.toFixed(0)).join(', ')} ` +
        `on a ${w}x${h} screen) while the camera is locked: the player can neither reach it nor drag the view`);
    if (lastCentre && Math.hypot(c[0] - lastCentre[0], c[1] - lastCentre[1]) < 2 && attempt > 3)
      fail(`dragging the view does not move ${objectPath} (still at ${c.map((v) => v.toFixed(0)).join(', ')}: ` +
        `${(await hand.locate(objectPath)).error}; ${describe(s)})`);
    lastCentre = c;
    // Only along the way it is off: a drag across the view also moves the camera along its path.
    // A button covered by the interface (a HUD button, the banner) is drawn toward the middle.
    const covered = button && !(await hand.locate(objectPath)).ok && c[0] >= 0 && c[1] >= 0 && c[0] <= w && c[1] <= h;
    const off = (v, size) => (covered || v < size * 0.1 || v > size * 0.9 ? size / 2 - v : 0);
    const dx = Math.max(-w * 0.3, Math.min(w * 0.3, off(c[0], w)));
    const dy = Math.max(-h * 0.2, Math.min(h * 0.2, off(c[1], h)));
    const [from, to] = dragPath(s, [dx, dy]);
    await hand.drag(hand.toClient(from, s), hand.toClient(to, s));
    await cameraSettled(hand);
  }
  fail(`${objectPath} did not come into view after 25 drags`);
}

// One drag that brings the object toward the middle of the screen (a button half behind the
// edge or the interface shows whole there).
async function centreInView(hand, objectPath) {
  let s = await cameraSettled(hand);
  if (await dealWithInterruptions(hand, s)) s = await cameraSettled(hand);
  const c = screenPositionOf(s, objectPath);
  if (!c || s.camera.inputLocked) return;
  const [w, h] = s.screen;
  const dx = Math.max(-w * 0.3, Math.min(w * 0.3, w / 2 - c[0]));
  const dy = Math.max(-h * 0.2, Math.min(h * 0.2, h / 2 - c[1]));
  const [from, to] = dragPath(s, [dx, dy]);
  await hand.drag(hand.toClient(from, s), hand.toClient(to, s));
  await cameraSettled(hand);
}

// Where a finger would touch the object, once it holds still (a machine that has just opened
// grows into place). Off screen, the view is dragged there first.
async function touchPoint(hand, objectPath, gameSeconds) {
  let start = (await hand.state()).time;
  let dragged = false;
  let located = await hand.locate(objectPath);
  for (;;) {
    if (await dealWithInterruptions(hand, await hand.state())) {
      located = await hand.locate(objectPath);
      continue;
    }
    if (located.ok) {
      await sleep(120);
      const again = await hand.locate(objectPath);
      if (again.ok && Math.hypot(again.at[0] - located.at[0], again.at[1] - located.at[1]) < 0.5) return again.at;
      located = again;
      continue;
    }
    const coveredInWorld = /is covered by/.test(located.error) && (await hand.state()).buttons[objectPath]?.world;
    if ((/is not on screen/.test(located.error) || coveredInWorld) && !dragged) {
      // Dragging takes its own time; the wait for a touchable object starts after it.
      start = (await bringIntoView(hand, objectPath)).time;
      dragged = true;
    } else {
      const s = await hand.state();
      if (s.time - start > gameSeconds) fail(`cannot touch ${objectPath} at ${hand.size}: ${located.error} (${describe(s)})`);
      await sleep(150);
    }
    located = await hand.locate(objectPath);
  }
}

export async function tap(hand, objectPath, gameSeconds = 10) {
  await hand.tapAt(await touchPoint(hand, objectPath, gameSeconds));
}

// A tap and the wait for its effect. An advert or an offer's pop-up that came up just as the
// finger went down took the tap; once it is dealt with, the tap is made again.
// A tap that something coming up took is made again; so is, once, a tap that had no effect (a
// player taps again too; the console says so), but a button that never answers fails the step.
async function tapFor(hand, objectPath, what, test) {
  let missed = 0;
  for (let attempt = 0; ; ++attempt) {
    const seen = interruptions;
    await tap(hand, objectPath);
    try {
      return await waitFor(hand, what, test);
    } catch (e) {
      if (!(e instanceof FlowFailure) || attempt >= 2) throw e;
      if (interruptions === seen) {
        if (missed++ >= 1) throw e;
        // As a player would, the view is drawn so the button shows whole before the next tap.
        console.log(`note ${hand.label}: ${what}: the tap on ${objectPath} had no effect; tapped again`);
        await centreInView(hand, objectPath);
      }
    }
  }
}

// The first touch on a level that waits for it. An advert coming up with the level may take
// that touch; the touch is made again.
function startByTouch(hand) {
  return tapFor(hand, PATHS.startSurface, 'the game started by the first touch', (x) => x.gameState === 'GamePlayingState');
}

// A tap where the guided hand points. Its target is a button's holder, or a bare point beside
// the button it stands for; the finger goes where the hand shows either way.
async function tapGuidedTarget(hand, s) {
  // An advert or an offer that came up meanwhile goes first.
  if (await dealWithInterruptions(hand, s)) s = await hand.state();
  const t = s.tutorial;
  const located = await hand.locate(t.target);
  if (located.ok) return tap(hand, t.target);
  if (/is not on screen/.test(located.error) || !t.targetAt) {
    // While the step holds the camera (its target's point is in reach, though most of the button
    // may lie past the edge), the finger goes where the hand shows.
    if (!(await cameraSettled(hand)).camera.inputLocked) await bringIntoView(hand, t.target, ` (the ${t.step} step's hand)`);
  }
  const now = await hand.state();
  const at = now.tutorial.targetAt;
  const [w, h] = now.screen;
  if (!at || at[0] < 0 || at[1] < 0 || at[0] > w || at[1] > h)
    fail(`the ${t.step} step's hand points at ${t.target}, off screen at ${hand.size}` +
      `${now.camera.inputLocked ? ' while the camera is locked' : ''} (${located.error})`);
  await hand.tapAt(hand.toClient(at, now));
}

// One guided step: the hand points at its target, a tap there does the step. doneBy names the
// button the step is about, for the message when the hand points elsewhere.
async function guidedStep(hand, sequence, step, doneBy = null) {
  const s = await waitFor(hand, `the guided ${step} step`, (x) => x.tutorial.step === step && x.tutorial.target !== null);
  if (s.tutorial.active !== sequence) fail(`the ${step} step runs in the ${s.tutorial.active} sequence, not ${sequence}`);
  const hint = async () => {
    if (!doneBy) return '';
    const button = await hand.locate(doneBy);
    return `; the step is done by ${doneBy}, ${button.ok ? 'which a finger can touch' : 'which ' + button.error.replace(doneBy + ' ', '')}`;
  };
  let done;
  let before = s;
  try {
    // A tap that an advert coming up took is made again once the advert is closed.
    for (let attempt = 0; !done; ++attempt) {
      const seen = interruptions;
      if (attempt) before = await hand.state();
      await tapGuidedTarget(hand, before);
      try {
        done = await waitFor(hand, `the ${step} step done by the tap where its hand points (${s.tutorial.target})`,
          (x) => x.tutorial.completed.includes(step));
      } catch (e) {
        if (!(e instanceof FlowFailure) || interruptions === seen || attempt >= 2) throw e;
      }
    }
  } catch (e) {
    if (e instanceof FlowFailure) fail(e.message + (await hint()));
    throw e;
  }
  // The money line is paid in money; the town's steps check their gold themselves.
  if (sequence === 'MoneyLine') expectPaid(before, done, s.tutorial.target, step);
  return done;
}

// The wallet paid the price the button showed, once: prints pay meanwhile, but over a step's few
// seconds far less than a price.
function expectPaid(before, after, buttonPath, what) {
  const key = Object.keys(before.texts).find((k) => k.startsWith(buttonPath + '/') && k.endsWith('/PriceText'));
  if (!key || !before.balances.Money) return;
  const price = parseAmount(before.texts[key]);
  const earned = money(after) - money(before) + price;
  if (!(earned >= -1e-6 && (price === 0 || earned < price)))
    fail(`${what} cost ${(money(before) - money(after)).toFixed(2)} from the wallet, not the ${before.texts[key]} its button showed`);
}

// Waits until a finger can touch the object (a loading curtain or a pop-up's fade may cover it).
async function waitTouchable(hand, objectPath, gameSeconds = 15) {
  const s0 = await hand.state();
  for (;;) {
    const located = await hand.locate(objectPath);
    if (located.ok) return;
    const s = await hand.state();
    if (await dealWithInterruptions(hand, s)) continue;
    if (s.time - s0.time > gameSeconds) fail(`${objectPath} cannot be touched: ${located.error} (${describe(s)})`);
    await sleep(150);
  }
}

// Each step: an id (in artefact names, in `requires` and in the summary), what it needs, and
// what it does and checks. Numbers order the screenshots.
export const STEPS = [
  {
    id: 'start', number: '01', requires: [],
    async run(hand, shot) {
      // A fresh save starts at the consent window; the game comes only after a tap agrees. (A
      // client may have agreed already in this session to look at the first level's values.)
      const asked = await waitFor(hand, 'the consent window or the level',
        (s) => (s.sdk && s.sdk.window === 'GdprWindow') || (s.gameState === 'GameReadyState' && s.inputEnabled), 60);
      if (asked.sdk && asked.sdk.window === 'GdprWindow') {
        if (asked.sdk.initialized || asked.scenes.includes('Startup')) fail('the game started before the player agreed to the consent');
        await shot('consent');
        await tap(hand, PATHS.consentAgree, 15);
        await waitFor(hand, 'the game after the player agreed',
          (s) => s.sdk.consent && s.sdk.initialized && s.sdk.window === null, 30);
      }
      const ready = await waitFor(hand, 'the level, waiting for the first touch',
        (s) => s.gameState === 'GameReadyState' && s.inputEnabled, 60);
      if (!ready.sdk || !ready.sdk.consent) fail('the level is up without the player having agreed to the consent');
      if (firstPress(ready).unlocked) fail('a fresh save already owns the first press machine');
      await shot('fresh');
      const s = await startByTouch(hand);
      if (s.gamesStarted !== 1) fail(`games started is ${s.gamesStarted} after the first touch, not 1`);
      await waitFor(hand, 'the first guided step', (x) => x.tutorial.active === 'MoneyLine');
      await shot('start');
    },
  },
  {
    id: 'press-machine', number: '02', requires: ['start'],
    async run(hand, shot) {
      await guidedStep(hand, 'MoneyLine', 'PressMachine');
      const s = await waitFor(hand, 'the first press machine open', (x) => firstPress(x).unlocked);
      if (firstPress(s).printMachines[0].state !== 'open') fail('the first press machine opened without its first print machine');
      await shot('press-machine');
    },
  },
  {
    id: 'print-arm', number: '03', requires: ['press-machine'],
    async run(hand, shot) {
      await guidedStep(hand, 'MoneyLine', 'PrintMachine');
      await waitFor(hand, 'the first print machine at level 1', (x) => firstPress(x).printMachines[0].level === 1);
      await shot('print-arm');
    },
  },
  {
    id: 'band', number: '04', requires: ['print-arm'],
    async run(hand, shot) {
      const before = workingBands(await hand.state());
      await guidedStep(hand, 'MoneyLine', 'Band');
      await waitFor(hand, 'a second band working', (x) => workingBands(x) === before + 1);
      // The guided session shows the warehouse, then hands the camera back.
      await waitFor(hand, 'the camera free after the guided steps', (x) => !x.tutorial.active && !x.camera.inputLocked);
      await cameraSettled(hand);
      await shot('band');
    },
  },
  {
    id: 'menu', number: '05', requires: ['band'],
    async run(hand, shot) {
      let s = await tapFor(hand, PATHS.menuButton, 'the upgrade menu open', (x) => x.popups.includes('MenuUpgradePopUp'));
      await shot('menu-open');
      const level = s.menuUpgrades[FIRST_MENU_UPGRADE].level;
      const price = parseAmount(s.texts[PATHS.menuEntryPrice(FIRST_MENU_UPGRADE)]);
      if (!(price > 0)) fail(`the ${FIRST_MENU_UPGRADE} entry shows no price`);
      if (money(s) < price) fail(`a new player cannot afford ${FIRST_MENU_UPGRADE} (${price}) with ${money(s)}`);
      const before = money(s);
      await tap(hand, PATHS.menuEntry(FIRST_MENU_UPGRADE));
      s = await waitFor(hand, `${FIRST_MENU_UPGRADE} bought`, (x) => x.menuUpgrades[FIRST_MENU_UPGRADE].level === level + 1);
      // Prints keep paying meanwhile, so the wallet may have gained a little besides the price.
      const paid = before - money(s);
      if (paid < price * 0.5 || paid > price + 1e-6) fail(`${FIRST_MENU_UPGRADE} cost ${paid}, not its price ${price}`);
      await shot('menu-bought');
      // A tap beside the menu closes it.
      const contents = buttonOf(s, PATHS.menuContents).rect;
      const [w, h] = s.screen;
      // The banner along the bottom is no part of the menu's background.
      const banner = s.buttons[PATHS.banner];
      const floor = banner && banner.rect ? banner.rect[1] + banner.rect[3] : 0;
      const gaps = [
        [contents[0] / 2, h / 2, contents[0]],
        [(contents[0] + contents[2] + w) / 2, h / 2, w - contents[0] - contents[2]],
        [w / 2, (contents[1] + contents[3] + h) / 2, h - contents[1] - contents[3]],
        [w / 2, (floor + contents[1]) / 2, contents[1] - floor],
      ].filter((g) => g[2] >= 20).sort((a, b) => b[2] - a[2]);
      if (!gaps.length) fail(`the upgrade menu covers the whole ${w}x${h} screen: nothing beside it closes it`);
      await hand.tapAt(hand.toClient([gaps[0][0], gaps[0][1]], s));
      await waitFor(hand, 'the upgrade menu closed by a tap beside it', (x) => !x.popups.includes('MenuUpgradePopUp'));
      await shot('menu');
    },
  },
  {
    id: 'town', number: '06', requires: ['band'],
    async run(hand, shot) {
      // Every lane of the first press machine: the last one brings the town's guided steps.
      expectOk(await hand.command(`debug balance Money ${LANE_MONEY}`));
      for (let lane = 1; lane <= 4; ++lane) {
        let s = await hand.state();
        if (workingBands(s) <= lane) {
          const band = workingBands(s) - 1;
          s = await tapFor(hand, PATHS.bandUnlock(band), `band ${band + 1} working`, (x) => workingBands(x) === band + 2);
        }
        await tapFor(hand, PATHS.printUnlock(0, lane), `lane ${lane}'s print machine open`,
          (x) => firstPress(x).printMachines[lane].state === 'open');
      }
      await shot('lanes');
      // The guided session hands the gold for the worker area and for the first house.
      await guidedStep(hand, 'Meta', 'Warehouse', PATHS.workerArea);
      await waitFor(hand, 'the worker area bought', (x) => !['Locked', 'ReadyForConstruction'].includes(x.meta.workerArea));
      await cameraSettled(hand);
      await shot('worker-area');
      const gold = money(await hand.state(), 'Gold');
      await guidedStep(hand, 'Meta', 'Build', PATHS.firstHouseUnlock);
      let s = await waitFor(hand, 'the first house under construction', (x) => firstHouse(x).state === 'UnderConstruction');
      if (money(s, 'Gold') >= gold) fail('the first house was built without paying its gold');
      await shot('house-bought');
      // Its timer runs on the wall clock, once its worker has walked to the site.
      s = await waitFor(hand, 'the first house\'s timer running', (x) => firstHouse(x).secondsLeft > 0, 60);
      expectOk(await hand.command(`clock ${Math.ceil(firstHouse(s).secondsLeft) + 5}`));
      await waitFor(hand, 'the first house built', (x) => firstHouse(x).state === 'ConstructionComplete');
      // The guided session shows the house again and points at its claim.
      s = await cameraSettled(hand);
      await shot('house-built');
      const population = money(s, 'Population');
      if (s.tutorial.target) {
        if (s.tutorial.target !== PATHS.firstHouseClaim)
          fail(`the built house's hand points at ${s.tutorial.target}, not at its claim ${PATHS.firstHouseClaim}`);
        await tapGuidedTarget(hand, s);
      } else {
        await tap(hand, PATHS.firstHouseClaim);
      }
      s = await waitFor(hand, 'the first house\'s population claimed', (x) => firstHouse(x).state === 'Production');
      if (!(money(s, 'Population') > population)) fail('claiming the first house paid no population');
      await shot('town');
    },
  },
  {
    id: 'marketplace', number: '07', requires: ['town'],
    async run(hand, shot) {
      // The second press machine frees a skip ticket in the shop, whose button shows a badge.
      expectOk(await hand.command(`debug balance Money ${LANE_MONEY}`));
      let s = await hand.state();
      if (s.texts[PATHS.shopBadge]) fail('the shop\'s badge shows before the second press machine opens');
      await tap(hand, PATHS.pressUnlock(1));
      s = await waitFor(hand, 'the shop\'s badge after the second press machine', (x) => x.texts[PATHS.shopBadge] === '!');
      const tickets = money(s, 'SkipTicket');
      await tap(hand, PATHS.shopButton);
      await waitFor(hand, 'the shop open', (x) => shopOpen(x) && x.buttons[PATHS.shopFreeTicket]);
      await shot('shop');
      await tap(hand, PATHS.shopFreeTicket);
      s = await waitFor(hand, 'the free skip ticket claimed', (x) => !shopOpen(x) && money(x, 'SkipTicket') === tickets + 1);
      if (s.texts[PATHS.shopBadge]) fail('the badge still shows after the free ticket was claimed');
      // A 6-hour wrap with diamonds: six hours of income, and the town's new house built by it.
      expectOk(await hand.command('debug balance Gold 100'));
      await tap(hand, PATHS.secondHouseUnlock);
      s = await waitFor(hand, 'the second house under construction', (x) => secondHouse(x).state === 'UnderConstruction' &&
        secondHouse(x).secondsLeft > 0, 60);
      expectOk(await hand.command('debug balance Diamond 10'));
      await tap(hand, PATHS.shopButton);
      s = await waitFor(hand, 'the shop open again', (x) => shopOpen(x) && x.buttons[PATHS.shopSixHours]);
      if (s.buttons[PATHS.shopFreeTicket]) fail('the free skip ticket is offered a second time');
      const rate = parseAmount(String(s.texts[PATHS.perSecond]).replace(/\/sec$/, ''));
      const before = money(s);
      await tap(hand, PATHS.shopSixHours);
      s = await waitFor(hand, 'the 6-hour wrap bought', (x) => !shopOpen(x) && money(x, 'Diamond') === 0);
      const gained = money(s) - before;
      const expected = 6 * 3600 * rate;
      if (!(rate > 0) || gained < expected * 0.95 || gained > expected * 1.1 + 1000)
        fail(`the 6-hour wrap paid ${gained.toFixed(0)}, not six hours at ${s.texts[PATHS.perSecond]} (${expected.toFixed(0)})`);
      await waitFor(hand, 'the second house built by the wrap', (x) => secondHouse(x).state === 'ConstructionComplete', 5);
      await shot('time-wrap');
    },
  },
  investorStep,
  {
    // An older game's save holds the warehouse: the key set as it saved it, and a relaunch.
    id: 'warehouse', number: '09', requires: ['town'],
    async run(hand, shot) {
      expectOk(await hand.command('debug set Construction_WareHouse_ConstructionState 1 int32'));
      await hand.pause();
      await hand.resume();
      await hand.relaunch();
      await waitFor(hand, 'the level after the relaunch', (x) => x.gameState === 'GameReadyState' && x.inputEnabled, 60);
      await startByTouch(hand);
      let s = await waitFor(hand, 'the warehouse after the relaunch', (x) => x.gameState === 'GamePlayingState' && x.meta.metaIndex === 0 && x.meta.warehouse);
      if (s.meta.warehouse !== 'ReadyForConstruction') fail(`the warehouse building is ${s.meta.warehouse}, not offered`);
      expectOk(await hand.command('debug balance Gold 100'));
      // The warehouse lies beyond the factory, up the screen, past the pull of the factory's
      // view: a player swipes the view there in long strokes first.
      for (let i = 0; i < 3 && !(await hand.locate(PATHS.warehouseBuilding)).ok; ++i) {
        const at = await cameraSettled(hand);
        const [from, to] = dragPath(at, [0, -at.screen[1] * 0.6]);
        await hand.drag(hand.toClient(from, at), hand.toClient(to, at));
      }
      await tap(hand, PATHS.warehouseBuilding);
      s = await waitFor(hand, 'the warehouse building bought and producing', (x) => x.meta.warehouse === 'Production');
      s = await waitFor(hand, 'units on the warehouse stack', (x) => x.meta.stack > 0);
      await shot('warehouse');
      await tap(hand, PATHS.firstSiteUnlock);
      s = await waitFor(hand, 'the first site under construction', (x) => x.meta.constructions[0].state === 'UnderConstruction');
      if (!(money(s, 'Gold') < 95)) fail('the first site was unlocked without its gold');
      let carried = false;
      s = await waitFor(hand, 'units carried and worked into the first site', (x) => {
        carried = carried || x.meta.workers.some((w) => w.carried > 0);
        return carried && x.meta.constructions[0].delivered >= 2;
      }, 90);
      await shot('site');
      // Quit mid-construction: the units delivered and the site's state come back.
      await hand.pause();
      const delivered = (await hand.state()).meta.constructions[0].delivered;
      await hand.relaunch();
      s = await waitFor(hand, 'the warehouse after the second relaunch', (x) => x.meta.constructions && x.inputEnabled, 60);
      const site = s.meta.constructions[0];
      if (site.state !== 'UnderConstruction' || site.delivered !== delivered)
        fail(`after the relaunch the first site is ${site.state} with ${site.delivered} units, not UnderConstruction with ${delivered}`);
      await startByTouch(hand);
      await waitFor(hand, 'the workers back at the first site', (x) => x.meta.constructions[0].delivered > delivered, 90);
    },
  },
  {
    id: 'offline', number: '10', requires: ['band'],
    async run(hand, shot) {
      await hand.pause();
      expectOk(await hand.command(`clock ${AWAY_SECONDS}`));
      await hand.resume();
      let s = await waitFor(hand, `the offline earnings pop-up after a pause of ${AWAY_SECONDS} s on the wall clock and the resume`,
        (x) => x.popups.includes('OfflineEarningPopUp') && x.buttons[PATHS.offlineClaim], 20);
      const amount = parseAmount(s.texts[PATHS.offlineAmount]);
      if (!(amount > 0)) fail(`the offline pop-up offers no amount ("${s.texts[PATHS.offlineAmount]}")`);
      await shot('offline-popup');
      // The offer the player sees first: the multiplied claim when it is shown, else the plain one.
      const rewarded = s.buttons[PATHS.offlineRewardedClaim];
      const useRewarded = rewarded && rewarded.onScreen && rewarded.interactable;
      const factor = useRewarded ? parseAmount(String(s.texts[PATHS.offlineRewardedClaim + '/RewardedClaimButtonText']).replace(/^\D+/, '')) || 3 : 1;
      const before = money(s);
      await tap(hand, useRewarded ? PATHS.offlineRewardedClaim : PATHS.offlineClaim);
      s = await waitFor(hand, `the offline pop-up closed by its ${useRewarded ? 'multiplied ' : ''}claim`,
        (x) => !x.popups.includes('OfflineEarningPopUp'), 10);
      await play(hand, 2);
      s = await hand.state();
      const gained = money(s) - before;
      // Prints pay meanwhile, but far less than a second claim of the whole absence would.
      const expected = amount * factor;
      if (gained < expected * 0.98 || gained > expected * 1.5)
        fail(`the claim paid ${gained.toFixed(2)}, not the ${expected} offered once`);
      await shot('offline');
    },
  },
  {
    id: 'crypto', number: '11', requires: ['band'],
    async run(hand, shot) {
      expectOk(await hand.command(`debug balance Money ${TURN_MONEY}`));
      let s = await tapFor(hand, PATHS.turnButton, 'the factory turned to Crypto', (x) => x.activeCurrency === 'Crypto');
      s = await waitFor(hand, 'the Crypto floor loaded', (x) => x.inputEnabled && !x.camera.inputLocked && x.buttons[PATHS.pressUnlock(0)]);
      await waitTouchable(hand, PATHS.pressUnlock(0));
      s = await waitFor(hand, 'the loading curtain gone', (x) => !Object.keys(x.texts).some((k) => k.endsWith('LoadingText')));
      expectLanesFollowBands(s, 'after the turn');
      await shot('crypto-turn');
      expectOk(await hand.command(`debug balance Crypto ${CRYPTO_MONEY}`));
      s = await tapFor(hand, PATHS.pressUnlock(0), 'Crypto\'s first press machine open', (x) => firstPress(x).unlocked);
      expectLanesFollowBands(s, 'after the first press machine opened');
      const bands = workingBands(s);
      s = await tapFor(hand, PATHS.bandUnlock(bands - 1), 'a lane opened in Crypto', (x) => workingBands(x) === bands + 1);
      s = await tapFor(hand, PATHS.printUnlock(0, bands), 'the new lane\'s print machine open',
        (x) => firstPress(x).printMachines[bands].state === 'open');
      expectLanesFollowBands(s, 'after a lane opened');
      await shot('crypto-lane');
    },
  },
  {
    id: 'settings', number: '12', requires: ['band'],
    async run(hand, shot) {
      await tap(hand, PATHS.settingsButton);
      let s = await waitFor(hand, 'the settings open', (x) => x.popups.includes('SettingsPopUp'));
      const sound = s.settings.sound;
      await tap(hand, PATHS.settingsSound);
      s = await waitFor(hand, `sound switched ${sound ? 'off' : 'on'}`, (x) => x.settings.sound === !sound);
      if (s.settings.music !== true) fail('switching sound changed the music switch');
      await shot('settings');
      // Left off: the relaunch check then finds it still off.
      await tap(hand, PATHS.settingsClose);
      await waitFor(hand, 'the settings closed', (x) => !x.popups.includes('SettingsPopUp'));
    },
  },
];

function expectOk(reply) {
  if (!reply || !reply.ok) fail(`a test command failed: ${JSON.stringify(reply)}`);
}

// A print machine opens and offers itself only on a lane whose band works.
function expectLanesFollowBands(s, when) {
  const bands = workingBands(s);
  s.factory.pressMachines.forEach((press, p) => {
    press.printMachines.forEach((print, lane) => {
      // The last machine of a press prints gold and keeps its own rules.
      if (lane === press.printMachines.length - 1) return;
      const wrong = press.unlocked ? lane >= bands && print.state !== 'hidden' : print.state === 'open';
      if (wrong) fail(`${when}: press machine ${p}'s print machine on lane ${lane} is ${print.state} with ${bands} working band(s)`);
    });
  });
}

// What a save keeps of the flow's progress, as text to compare before and after a relaunch.
export function savedProgress(s) {
  const press = s.factory.pressMachines[0];
  return JSON.stringify({
    activeCurrency: s.activeCurrency,
    bandCount: s.factory.bandCount,
    press: { unlocked: press.unlocked, prints: press.printMachines.map((p) => [p.state, p.level]) },
    menu: Object.fromEntries(Object.entries(s.menuUpgrades).map(([k, v]) => [k, v.level])),
    town: (s.meta.buildings || []).map((b) => b.state),
    settings: s.settings,
  });
}

// Plays every step at the hand's size; answers [{id, result: 'passed'|'failed'|'not run', message}].
export async function playFlow(hand, { artifacts, prefix = 'flow', log = console.log, only = null }) {
  const steps = only ? STEPS.filter((s) => only.includes(s.id)) : STEPS;
  // Screenshots of an earlier run would pass for this one's.
  const own = new RegExp(`^${prefix}-${hand.size}-\\d\\d-.*\\.png$`);
  for (const name of fs.existsSync(artifacts) ? fs.readdirSync(artifacts) : [])
    if (own.test(name)) fs.rmSync(path.join(artifacts, name), { force: true });
  const results = new Map();
  const passed = (id) => results.get(id)?.result === 'passed' || (only && !steps.some((s) => s.id === id));
  let fresh = true;
  for (;;) {
    if (!fresh) await hand.restart();
    fresh = false;
    let failedNow = false;
    for (const step of steps) {
      const known = results.get(step.id);
      if (known && known.result !== 'passed') continue;
      const missing = step.requires.filter((r) => !passed(r));
      if (missing.length) {
        results.set(step.id, { id: step.id, result: 'not run', message: `needs ${missing.join(', ')}` });
        continue;
      }
      const shot = async (name) => {
        await hand.screenshot(path.join(artifacts, `${prefix}-${hand.size}-${step.number}-${name}.png`));
      };
      try {
        await step.run(hand, shot);
        if (!known) log(`ok   ${hand.label}: ${step.id}`);
        results.set(step.id, { id: step.id, result: 'passed', message: '' });
      } catch (e) {
        const message = e instanceof FlowFailure ? e.message : `${e.stack || e}`;
        log(`FAIL ${hand.label}: ${step.id}${known ? ' (played again after a fault)' : ''}: ${message}`);
        results.set(step.id, { id: step.id, result: 'failed', message });
        try {
          await shot('failed');
        } catch (shotError) {
          log(`     (no screenshot: ${shotError.message})`);
        }
        failedNow = true;
        break;
      }
    }
    // Once nothing more can run, the flow is done; otherwise a fresh session goes on after the fault.
    const runnable = steps.some((s) => !results.has(s.id) && s.requires.every(passed));
    if (!failedNow || !runnable) break;
  }
  return steps.map((s) => results.get(s.id) || {
    id: s.id, result: 'not run', message: `needs ${s.requires.filter((r) => !passed(r)).join(', ') || 'an earlier step'}`,
  });
}

// The browser build in Debian's Chromium, headless with its software WebGL 2, driven through the
// DevTools protocol (puppeteer-core): a phone-sized portrait page played by touch. It taps the
// card's three balls at the pixels the game's trace gives, expects the right judgement and the
// win, presses NEXT, reloads and expects the next level to have been kept; and a browser without
// WebGL shows a sentence instead of a blank canvas.
//
//   node page_test.mjs --page DIR [--screenshots DIR]
//
// DIR holds index.html and the game's files. With --screenshots the page is saved there at the
// level's start, the win and the finish dialog.
// Exits 0 when every check held, 1 naming the first that did not.
import path from "node:path";

import { check, launch, lastOf, serve, sleep, trace, waitFor } from "./browser.mjs";

const options = { page: null, screenshots: null };
for (let i = 2; i < process.argv.length; i += 2) options[process.argv[i].replace(/^--/, "")] = process.argv[i + 1];
if (!options.page) throw new Error("--page DIR is needed");

// A phone held upright: 360 x 740 CSS pixels at twice the density, touch only.
const viewport = { width: 360, height: 740, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

// Drawable pixels (origin bottom-left) to the page's CSS pixels.
async function toPage(page, [x, y]) {
  return page.evaluate((x, y) => {
    const canvas = document.getElementById("canvas");
    const box = canvas.getBoundingClientRect();
    return { x: box.left + (x / canvas.width) * box.width, y: box.top + ((canvas.height - y) / canvas.height) * box.height };
  }, x, y);
}

async function tapPixel(page, pixel) {
  const at = await toPage(page, pixel);
  await page.touchscreen.tap(at.x, at.y);
}

// A snapshot taken once the balls have come to rest (two in a row agree within a pixel).
async function settledSnapshot(page, since) {
  let previous = null;
  return waitFor("the balls to settle", 60000, async () => {
    const lines = await trace(page);
    const snaps = lines.slice(since).filter((l) => l.event === "snapshot");
    const latest = snaps[snaps.length - 1];
    if (!latest || latest === previous || snaps.length < 2) return null;
    const before = snaps[snaps.length - 2];
    const moved = latest.balls.some((ball) => {
      const old = before.balls.find((b) => b.id === ball.id);
      return !old || Math.hypot(old.screen[0] - ball.screen[0], old.screen[1] - ball.screen[1]) > 1;
    });
    previous = latest;
    return moved ? null : latest;
  });
}

// Of the free balls of a colour, the one standing furthest from any other on screen, so a
// finger there is not taken by a neighbour.
function clearestBall(balls, color, taken) {
  let best = null;
  for (const ball of balls) {
    if (ball.color !== color || ball.in_tube || taken.has(ball.id)) continue;
    let room = Infinity;
    for (const other of balls) {
      if (other.id !== ball.id && !other.in_tube) room = Math.min(room, Math.hypot(other.screen[0] - ball.screen[0], other.screen[1] - ball.screen[1]));
    }
    if (!best || room > best.room) best = { ball, room };
  }
  return best && best.ball;
}

async function openGame(page, url) {
  await page.goto(url, { waitUntil: "load" });
  await waitFor("the first frame", 120000, () =>
    page.evaluate(() => window.ballorder.failure || window.ballorder.frames > 0));
  const failure = await page.evaluate(() => window.ballorder.failure);
  check(!failure, `the page failed: ${failure}`);
}

async function playsByTouch(browser, url) {
  const page = await browser.newPage();
  const errors = [];
  page.on("console", (m) => { if (m.type() === "error") errors.push(m.text()); });
  page.on("pageerror", (e) => errors.push(String(e)));
  await page.setViewport(viewport);
  await openGame(page, url);

  const layout = await page.evaluate(() => {
    const c = document.getElementById("canvas");
    const b = c.getBoundingClientRect();
    return { width: b.width, height: b.height, pixels: [c.width, c.height], scrollable: document.scrollingElement.scrollHeight > innerHeight };
  });
  check(Math.abs(layout.width / layout.height - 9 / 16) < 0.01, `the canvas is ${layout.width} x ${layout.height}, not 9:16`);
  check(Math.abs(layout.width - viewport.width) < 1, `the canvas does not fill the viewport's width (${layout.width})`);
  check(layout.pixels[0] === layout.width * viewport.deviceScaleFactor, `the canvas has ${layout.pixels[0]} pixels across, not the screen's`);
  check(!layout.scrollable, "the page scrolls");

  const start = await waitFor("level_start and card_shown", 30000, async () => {
    const lines = await trace(page);
    const level = lastOf(lines, "level_start");
    const card = lastOf(lines, "card_shown");
    return level && card ? { level: level.level, colors: card.colors, index: lines.length } : null;
  });
  check(start.colors.length === 3, `the card asks for ${start.colors.length} colours`);
  const snapshot = await settledSnapshot(page, start.index);
  if (options.screenshots) await page.screenshot({ path: path.join(options.screenshots, "web-level.png") });

  const taken = new Set();
  for (const color of start.colors) {
    const ball = clearestBall(snapshot.balls, color, taken);
    check(ball, `no free ball of colour ${color} in the snapshot`);
    taken.add(ball.id);
    const before = (await trace(page)).length;
    await tapPixel(page, ball.screen);
    const push = await waitFor(`the push of ball ${ball.id}`, 10000, async () => lastOf(await trace(page), "push", before));
    check(push.ball === ball.id, `the tap at ball ${ball.id} pushed ball ${push.ball}`);
    await sleep(250);
  }
  const judged = await waitFor("the judgement", 15000, async () => lastOf(await trace(page), "judgement", start.index));
  check(judged.result === "right", `the judgement was ${judged.result}`);
  const win = await waitFor("the win", 15000, async () => lastOf(await trace(page), "win", start.index));
  check(win.level === start.level, `won level ${win.level}, played ${start.level}`);
  if (options.screenshots) await page.screenshot({ path: path.join(options.screenshots, "web-win.png") });

  const dialog = await waitFor("the finish dialog", 15000, async () => lastOf(await trace(page), "finish_dialog", start.index));
  check(dialog.button, "the finish dialog names no button pixel");
  await sleep(500);  // the dialog's entrance
  if (options.screenshots) await page.screenshot({ path: path.join(options.screenshots, "web-finish-dialog.png") });
  const beforeNext = (await trace(page)).length;
  await tapPixel(page, dialog.button);
  const next = await waitFor("the next level", 15000, async () => lastOf(await trace(page), "level_start", beforeNext));
  check(next.level === start.level + 1, `NEXT started level ${next.level}`);

  // Every write reaches IndexedDB before the reload.
  await waitFor("the store to reach IndexedDB", 10000, () =>
    page.evaluate(() => { const p = window.Module.ballorderPersist; return p && p.done > 0 && !p.running; }));
  await page.reload({ waitUntil: "load" });
  await waitFor("the first frame after the reload", 120000, () => page.evaluate(() => window.ballorder.frames > 0));
  const kept = await waitFor("level_start after the reload", 30000, async () => lastOf(await trace(page), "level_start"));
  check(kept.level === start.level + 1, `after the reload the page plays level ${kept.level}, not ${start.level + 1}`);
  check(errors.length === 0, `the page logged errors: ${errors.join(" | ")}`);
  await page.close();
  return { level: start.level, next: next.level };
}

async function saysWhenWebGlIsMissing(url) {
  const browser = await launch(["--disable-webgl", "--disable-3d-apis"]);
  try {
    const page = await browser.newPage();
    await page.setViewport(viewport);
    await page.goto(url, { waitUntil: "load" });
    const shown = await waitFor("the sentence", 10000, () =>
      page.evaluate(() => document.body.classList.contains("failed") && document.getElementById("message").textContent));
    check(/WebGL 2/.test(shown), `the page says "${shown}"`);
    check(await page.evaluate(() => getComputedStyle(document.getElementById("canvas")).display === "none"), "the canvas is still shown");
  } finally {
    await browser.close();
  }
}

const server = await serve(path.resolve(options.page));
const url = `http://127.0.0.1:${server.address().port}/index.html?trace`;
let status = 0;
let browser = null;
try {
  browser = await launch();
  const played = await playsByTouch(browser, url);
  console.log(`web page: played level ${played.level} by touch (right judgement, win), NEXT started level ${played.next}, kept after a reload`);
  await saysWhenWebGlIsMissing(url);
  console.log("web page: without WebGL the page shows a sentence instead of the canvas");
} catch (error) {
  console.error(`web page: FAILED: ${error.message}`);
  status = 1;
} finally {
  if (browser) await browser.close();
  server.close();
}
process.exit(status);

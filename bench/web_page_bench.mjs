// Whole-page figures of the browser build in headless Chromium (software WebGL 2), at 540 x 960
// CSS pixels and one pixel each, the size of the native offscreen benchmark:
//   web_first_frame_ms      navigation to the first frame presented, median of three loads
//                           with the browser's cache off
//   web_frame_ms_level12    median interval between the page's frames at level 12 (reached by
//                           the N key), with the frame rate unlimited, so a frame takes what it
//                           costs to make
//   web_game_part_ms_level12  the game's own part of those frames (simulation and the WebGL
//                           calls made, before the browser draws them), a diagnostic
//
//   NODE_PATH=... node web_page_bench.mjs --page DIR
import path from "node:path";

import { launch, lastOf, serve, sleep, trace, waitFor } from "../tests/e2e/web/browser.mjs";

const options = { page: null };
for (let i = 2; i < process.argv.length; i += 2) options[process.argv[i].replace(/^--/, "")] = process.argv[i + 1];
if (!options.page) throw new Error("--page DIR is needed");

const viewport = { width: 540, height: 960, deviceScaleFactor: 1, isMobile: true, hasTouch: true };
const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted.length % 2 ? sorted[(sorted.length - 1) / 2] : (sorted[sorted.length / 2 - 1] + sorted[sorted.length / 2]) / 2;
};

async function firstFrameMs(browser, url) {
  const page = await browser.newPage();
  await page.setCacheEnabled(false);
  await page.setViewport(viewport);
  await page.goto(url, { waitUntil: "load" });
  await waitFor("the first frame", 120000, () => page.evaluate(() => window.ballorder.frames > 0 || window.ballorder.failure));
  const ms = await page.evaluate(() => window.ballorder.firstFrameMs);
  await page.close();
  return ms;
}

async function level12FrameMs(browser, url) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  await page.goto(url, { waitUntil: "load" });
  await waitFor("the first frame", 120000, () => page.evaluate(() => window.ballorder.frames > 0));
  let level = (await waitFor("level_start", 30000, async () => lastOf(await trace(page), "level_start"))).level;
  while (level < 12) {
    const before = (await trace(page)).length;
    await page.keyboard.press("n");
    level = (await waitFor(`level ${level + 1}`, 30000, async () => lastOf(await trace(page), "level_start", before))).level;
  }
  await sleep(3000);  // the balls drop in and settle
  await page.evaluate(() => { window.ballorder.frameMs.length = 0; window.ballorder.gameMs.length = 0; });
  await sleep(5000);
  const { intervals, game } = await page.evaluate(() => ({ intervals: window.ballorder.frameMs.slice(), game: window.ballorder.gameMs.slice() }));
  await page.close();
  if (intervals.length < 10) throw new Error(`only ${intervals.length} frames at level 12`);
  return { frame: median(intervals), game: median(game) };
}

const server = await serve(path.resolve(options.page));
const base = `http://127.0.0.1:${server.address().port}/index.html`;
const browser = await launch(["--disable-gpu-vsync", "--disable-frame-rate-limit"]);
let status = 0;
try {
  const loads = [];
  for (let i = 0; i < 3; ++i) loads.push(await firstFrameMs(browser, `${base}?load=${i}`));
  console.log(`web_first_frame_ms: ${median(loads).toFixed(3)}`);
  const level12 = await level12FrameMs(browser, `${base}?trace`);
  console.log(`web_frame_ms_level12: ${level12.frame.toFixed(3)}`);
  console.log(`web_game_part_ms_level12: ${level12.game.toFixed(3)}`);
} catch (error) {
  console.error(`web_page_bench: ${error.message}`);
  status = 1;
} finally {
  await browser.close();
  server.close();
}
process.exit(status);

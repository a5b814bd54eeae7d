// SPDX-License-Identifier: MIT
// The browser build played in headless Chromium, through its DevTools protocol
// (playwright-core, pointed at the system's Chromium): the page loads and draws the menu,
// a tap changes the language, Enter starts level 1 and a held Right key wins it, after a
// reload the language and the progress are still there, and quitting says how to play
// again; fingers alone win level 1, two at once; a game pad starts it; a phone's canvas
// follows it when turned; a click opens the hint window; a browser without storage plays
// all the same. Any console error or uncaught exception fails the run.
//
//   node play.mjs URL [SHOTS_DIR]     (scripts/test-web.sh serves the site and runs it)
//
// CHROMIUM names the browser (default: chromium on PATH). With SHOTS_DIR the menu, level 1,
// the menu after the reload, a phone, the hint window and a level without storage are
// saved there as web-*.png.
import { execFileSync } from "node:child_process";
import { mkdirSync } from "node:fs";
import { join } from "node:path";
import { chromium } from "playwright-core";

const [url, shots] = process.argv.slice(2);
if (!url) {
  console.error("usage: node play.mjs URL [SHOTS_DIR]");
  process.exit(2);
}
const userDir = "/home/web_user/.local/share/splatform";
const width = 1280;
const height = 720;

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  try {
    return execFileSync("sh", ["-c", "command -v chromium"], { encoding: "utf8" }).trim();
  } catch {
    throw new Error("no chromium on PATH (Debian: apt-get install chromium), or set CHROMIUM");
  }
}

const failures = [];
function check(ok, what) {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
  if (!ok) failures.push(what);
}

// How much of a screenshot is picture: the share of pixels that are not the page's black,
// and how many colours a 1-in-16 sample holds (the loading text on black has a handful).
async function pictureOf(page) {
  const png = await page.screenshot();
  return page.evaluate(async (data) => {
    const image = new Image();
    image.src = "data:image/png;base64," + data;
    await image.decode();
    const c = document.createElement("canvas");
    c.width = image.width;
    c.height = image.height;
    const g = c.getContext("2d");
    g.drawImage(image, 0, 0);
    const px = g.getImageData(0, 0, c.width, c.height).data;
    let lit = 0;
    const colours = new Set();
    for (let i = 0; i < px.length; i += 4 * 16) {
      if (px[i] + px[i + 1] + px[i + 2] > 30) lit++;
      colours.add((px[i] << 16) | (px[i + 1] << 8) | px[i + 2]);
    }
    return { lit: lit / (px.length / (4 * 16)), colours: colours.size };
  }, png.toString("base64"));
}

const drawn = (p) => p.lit > 0.9 && p.colours > 200;

async function waitFor(what, test, seconds) {
  const until = Date.now() + seconds * 1000;
  for (;;) {
    const value = await test();
    if (value) return value;
    if (Date.now() > until) throw new Error(`timed out after ${seconds} s waiting for ${what}`);
    await new Promise((r) => setTimeout(r, 100));
  }
}

// A file of the game's user folder as the page has it (null while there is none).
const readUserFile = (page, name) =>
  page.evaluate((path) => {
    try {
      return Module.FS.readFile(path, { encoding: "utf8" });
    } catch {
      return null;
    }
  }, `${userDir}/${name}`);
const prefs = async (page) => JSON.parse((await readUserFile(page, "prefs.json")) || "{}");
const levelsLoaded = async (page) =>
  ((await readUserFile(page, "analytics.jsonl")) || "")
    .split("\n")
    .filter((l) => l.trim())
    .map((l) => JSON.parse(l))
    .filter((e) => e.event === "LoadLevel")
    .map((e) => e.params.Level);
// Every copy into the browser's storage asked for so far has been made.
const stored = (page) => page.evaluate(() => !Module.splatformSyncing && (Module.splatformSynced || 0) > 0);

async function shot(page, name) {
  if (!shots) return;
  mkdirSync(shots, { recursive: true });
  await page.screenshot({ path: join(shots, name) });
  console.log(`     saved ${join(shots, name)}`);
}

async function openGame(page) {
  const start = Date.now();
  await page.goto(url);
  await waitFor("the first frame", async () => drawn(await pictureOf(page)), 30);
  return Date.now() - start;
}

const browser = await chromium.launch({
  executablePath: findChromium(),
  // WebGL through SwiftShader; nothing of the browser's own calling home.
  args: ["--use-gl=swiftshader", "--enable-unsafe-swiftshader", "--disable-background-networking",
         "--disable-component-update", "--disable-sync", "--no-first-run"],
});
try {
  const context = await browser.newContext({ viewport: { width, height }, hasTouch: true });
  const page = await context.newPage();
  const problems = [];
  page.on("console", (m) => {
    if (m.type() === "error") problems.push(`console error: ${m.text()}`);
  });
  page.on("pageerror", (e) => problems.push(`uncaught: ${e.message}`));
  page.on("requestfailed", (r) => problems.push(`request failed: ${r.url()}`));

  const firstFrameMs = await openGame(page);
  console.log(`     first frame of the menu ${firstFrameMs} ms after the page was asked for`);
  const menu = await pictureOf(page);
  check(drawn(menu), `the menu is drawn (${Math.round(menu.lit * 100)} % lit, ${menu.colours} colours)`);
  const size = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  check(size[0] >= width && size[1] >= height, `the canvas fills the page (${size[0]} x ${size[1]})`);
  const scrolls = await page.evaluate(() => [document.documentElement.scrollWidth, document.documentElement.scrollHeight]);
  check(scrolls[0] <= width && scrolls[1] <= height, `the page does not scroll (${scrolls[0]} x ${scrolls[1]})`);
  await shot(page, "web-menu.png");

  // A finger on the language button: stored at once, and copied into the browser's storage.
  const before = (await prefs(page)).LANGUAGE;
  await page.touchscreen.tap(363, 661);
  const language = await waitFor("the language to be stored", async () => {
    const p = await prefs(page);
    return p.LANGUAGE !== undefined && p.LANGUAGE !== before ? p.LANGUAGE : null;
  }, 10);
  check(true, `a tap on РУССКИЙ stores the language (LANGUAGE ${before} -> ${language})`);

  // Enter presses the level the menu's focus starts on: level 1.
  await page.keyboard.press("Enter");
  const started = await waitFor("level 1 to start", async () => (await levelsLoaded(page)).includes(1), 15);
  check(started, "Enter in the menu starts level 1");
  await page.waitForTimeout(1500);  // the title card
  await shot(page, "web-level.png");

  // Level 1's own solution, by hand: walk right into the spikes.
  await page.keyboard.down("ArrowRight");
  let won = false;
  try {
    won = await waitFor("level 1 to be won", async () => (await levelsLoaded(page)).includes(2), 15);
  } catch (e) {
    console.log(`     ${e.message}`);
  }
  await page.keyboard.up("ArrowRight");
  check(won, "holding Right wins level 1 (level 2 loads)");
  const progress = await prefs(page);
  await waitFor("the saves to reach the browser's storage", () => stored(page), 10);

  // A reload starts the page afresh: only the browser's storage remembers.
  await page.reload();
  await waitFor("the first frame after the reload", async () => drawn(await pictureOf(page)), 30);
  const after = await prefs(page);
  check(after.LANGUAGE === language, `the language survives the reload (LANGUAGE ${after.LANGUAGE})`);
  // All but full screen, which a browser gives again only at the player's gesture.
  const same = Object.keys(progress).every((k) => k === "FULLSCREEN" || after[k] === progress[k]);
  check(same, `the progress survives the reload (${JSON.stringify(progress)} -> ${JSON.stringify(after)})`);
  await shot(page, "web-menu-reloaded.png");

  // The menu's quit, answered yes: the frames stop and the page says how to play again.
  await page.mouse.click(1220, 57);
  await page.waitForTimeout(800);
  await page.mouse.click(534, 433);
  const ended = await waitFor("the page to say the game has ended", () =>
    page.evaluate(() => document.getElementById("status").textContent), 5).catch(() => "");
  check(ended !== "", `quitting stops the game and the page says so ("${ended}")`);

  // The sound device opened at the first key or touch, and plays.
  const audio = await page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state);
  check(audio === "running", `the sound plays after the first key or touch (audio context ${audio})`);

  // Fingers alone: a tap opens level 1, one finger holds the walk button while a second
  // taps the jump button, and the walk goes on to win it.
  const touching = await browser.newContext({ viewport: { width, height }, hasTouch: true });
  const fingers = await touching.newPage();
  fingers.on("pageerror", (e) => problems.push(`uncaught with fingers: ${e.message}`));
  await openGame(fingers);
  const touch = await touching.newCDPSession(fingers);
  const points = (...ps) => ps.map(([x, y], i) => ({ x, y, id: i + 1 }));
  await fingers.touchscreen.tap(289, 213);
  await waitFor("level 1 at a tap", async () => (await levelsLoaded(fingers)).includes(1), 15);
  await fingers.waitForTimeout(1000);
  const walk = [272, 632], jump = [1180, 632];
  await touch.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: points(walk) });
  await fingers.waitForTimeout(400);
  await touch.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: points(walk, jump) });
  await fingers.waitForTimeout(100);
  await touch.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: points(walk) });  // jump's finger up
  const byTouch = await waitFor("level 1 to be won by touch", async () => (await levelsLoaded(fingers)).includes(2), 15)
    .catch(() => false);
  await touch.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  check(byTouch, "a finger on the walk button, with a second tapping jump, wins level 1");
  await touching.close();

  // A game pad as the browser offers one (the Gamepad API, its standard layout): its A
  // button presses the menu's focused level.
  const padded = await browser.newContext({ viewport: { width, height } });
  await padded.addInitScript(() => {
    const buttons = Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 }));
    const pad = { id: "Test pad (standard)", index: 0, connected: true, mapping: "standard", timestamp: 1,
                  axes: [0, 0, 0, 0], buttons };
    window.pressPadButton = (i, down) => {
      buttons[i] = { pressed: down, touched: down, value: down ? 1 : 0 };
      pad.timestamp++;
    };
    navigator.getGamepads = () => [pad];
  });
  const padPage = await padded.newPage();
  padPage.on("pageerror", (e) => problems.push(`uncaught with a pad: ${e.message}`));
  await openGame(padPage);
  await padPage.waitForTimeout(500);  // the pads are looked for after the first frame
  await padPage.evaluate(() => pressPadButton(0, true));
  await padPage.waitForTimeout(200);
  await padPage.evaluate(() => pressPadButton(0, false));
  const byPad = await waitFor("level 1 at the pad's A", async () => (await levelsLoaded(padPage)).includes(1), 10)
    .catch(() => false);
  check(byPad, "a game pad's A button starts level 1");
  await padded.close();

  // A phone, upright then turned: the canvas follows the page at the screen's own pixels.
  const phone = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3,
                                           isMobile: true, hasTouch: true });
  const hand = await phone.newPage();
  hand.on("console", (m) => {
    if (m.type() === "error") problems.push(`console error on the phone: ${m.text()}`);
  });
  hand.on("pageerror", (e) => problems.push(`uncaught on the phone: ${e.message}`));
  await openGame(hand);
  const canvasSize = () => hand.evaluate(() => `${Module.canvas.width} x ${Module.canvas.height}`);
  check((await canvasSize()) === "1170 x 2532", `upright, the canvas fills the phone's screen (${await canvasSize()})`);
  await shot(hand, "web-phone.png");
  await hand.setViewportSize({ width: 844, height: 390 });
  const turned = await waitFor("the canvas to turn", async () => (await canvasSize()) === "2532 x 1170", 5)
    .catch(() => false);
  check(turned, `turned, the canvas follows (${await canvasSize()})`);
  await phone.close();

  // The hint window, at a click on the level's hint button (offered at once with
  // ?ads-timeout=0).
  const hinting = await browser.newContext({ viewport: { width, height } });
  const hints = await hinting.newPage();
  hints.on("console", (m) => {
    if (m.type() === "error") problems.push(`console error with hints: ${m.text()}`);
  });
  hints.on("pageerror", (e) => problems.push(`uncaught with hints: ${e.message}`));
  await hints.goto(`${url}?ads-timeout=0`);
  await waitFor("the first frame with hints", async () => drawn(await pictureOf(hints)), 30);
  await hints.keyboard.press("Enter");
  await waitFor("level 1 with hints", async () => (await levelsLoaded(hints)).includes(1), 15);
  await hints.waitForTimeout(1500);
  await hints.mouse.click(1220, 57);
  const hinted = await waitFor("the hint window", async () =>
    ((await readUserFile(hints, "analytics.jsonl")) || "").includes('"ShowHint"'), 10).catch(() => false);
  await hints.waitForTimeout(800);  // the window slides in
  await shot(hints, "web-hint.png");
  check(hinted, "a click on the hint button opens the hint window");
  await hinting.close();

  // A browser that keeps nothing for pages: the game plays all the same, and says so.
  const refusing = await browser.newContext({ viewport: { width, height } });
  await refusing.addInitScript(() => Object.defineProperty(window, "indexedDB", { value: undefined }));
  const bare = await refusing.newPage();
  const warnings = [];
  let scenes = 0;  // the graphics device's line, at the start of every scene
  bare.on("console", (m) => {
    if (m.type() === "error") problems.push(`console error without storage: ${m.text()}`);
    if (m.type() === "warning") warnings.push(m.text());
    if (m.type() === "log" && / \d+ x \d+ @ /.test(m.text())) scenes++;
  });
  bare.on("pageerror", (e) => problems.push(`uncaught without storage: ${e.message}`));
  await openGame(bare);
  check(true, "without the browser's storage the menu is drawn");
  const said = warnings.filter((w) => w.includes("is not kept"));
  check(said.length === 1, `without it the game says once that nothing is kept (${said.length}: ${said[0]})`);
  const menuScenes = scenes;
  await bare.keyboard.press("Enter");
  const playing = await waitFor("level 1 to start without storage", () => scenes > menuScenes, 10);
  await bare.waitForTimeout(2000);
  await shot(bare, "web-without-storage.png");
  const written = await readUserFile(bare, "prefs.json");
  check(playing && written === null, "without it Enter still starts a level, and no file is written");
  await refusing.close();

  for (const p of problems) check(false, p);
  if (problems.length === 0) check(true, "no console error, no uncaught exception, no failed request");
} finally {
  await browser.close();
}
if (failures.length) {
  console.log(`${failures.length} check(s) failed`);
  process.exit(1);
}
console.log("all checks passed");

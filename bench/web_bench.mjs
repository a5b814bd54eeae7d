// SPDX-License-Identifier: MIT
// What the browser build costs in headless Chromium: how soon the menu's first frame comes,
// and the frames a second held in the idle menu and in level 3 played from its recording.
// A measurement, not a test: it prints the figures and fails only when the page fails.
//
//   ./scripts/web.sh --serve 8080 &
//   node bench/web_bench.mjs http://127.0.0.1:8080/ [LOADS]
//
// Uses the browser test's playwright-core (tests/web: npm ci) and CHROMIUM or chromium on
// PATH. The first frame is timed from the page's navigation start to the end of the first
// frame the game ran (the frame loop counts them in Module.splatformFrames), over LOADS fresh
// loads (default 5).
import { execFileSync } from "node:child_process";
import { chromium } from "../tests/web/node_modules/playwright-core/index.mjs";

const [url, loadsText] = process.argv.slice(2);
if (!url) {
  console.error("usage: node bench/web_bench.mjs URL [LOADS]");
  process.exit(2);
}
const loads = Number(loadsText || 5);
const executablePath =
  process.env.CHROMIUM || execFileSync("sh", ["-c", "command -v chromium"], { encoding: "utf8" }).trim();
const browser = await chromium.launch({
  executablePath,
  args: ["--use-gl=swiftshader", "--enable-unsafe-swiftshader", "--disable-background-networking",
         "--disable-component-update", "--disable-sync", "--no-first-run"],
});

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

async function open(address) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  const page = await context.newPage();
  page.on("pageerror", (e) => {
    console.error(`uncaught: ${e.message}`);
    process.exitCode = 1;
  });
  await page.goto(address);
  await page.waitForFunction(() => (globalThis.Module && Module.splatformFrames) >= 1, null,
                             { polling: "raf", timeout: 30000 });
  const firstFrameMs = await page.evaluate(() => performance.now());
  return { context, page, firstFrameMs };
}

// Frames a second over `seconds`, and the longest wait between two of them.
async function rate(page, seconds) {
  return page.evaluate(async (s) => {
    const start = performance.now();
    const first = Module.splatformFrames;
    let last = first, lastAt = start, longest = 0;
    while (performance.now() - start < s * 1000) {
      await new Promise((r) => requestAnimationFrame(r));
      if (Module.splatformFrames !== last) {
        const now = performance.now();
        longest = Math.max(longest, now - lastAt);
        last = Module.splatformFrames;
        lastAt = now;
      }
    }
    return { fps: (last - first) / ((performance.now() - start) / 1000), longestMs: longest };
  }, seconds);
}

try {
  const firsts = [];
  for (let i = 0; i < loads; i++) {
    const { context, firstFrameMs } = await open(url);
    firsts.push(firstFrameMs);
    await context.close();
  }
  console.log(`first frame of the menu: median ${Math.round(median(firsts))} ms, ` +
              `${Math.round(Math.min(...firsts))}-${Math.round(Math.max(...firsts))} ms over ${loads} loads`);

  const menu = await open(url);
  await menu.page.waitForTimeout(2000);
  const idle = await rate(menu.page, 5);
  console.log(`idle menu: ${idle.fps.toFixed(1)} frames a second, longest gap ${Math.round(idle.longestMs)} ms`);
  await menu.context.close();

  const level = await open(`${url}?scene=3&replay=/content/replays/3.replay`);
  await level.page.waitForTimeout(500);
  const played = await rate(level.page, 5);
  console.log(`level 3 played from its recording: ${played.fps.toFixed(1)} frames a second, ` +
              `longest gap ${Math.round(played.longestMs)} ms`);
  await level.context.close();
} finally {
  await browser.close();
}

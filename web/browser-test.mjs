// Plays the browser build in headless Chromium as a player would: the page loads and draws the machine,
// money rises, a tap buys an upgrade, and the progress is still there after a reload.
// Usage: node browser-test.mjs [BUILD_FOLDER]   (CHROMIUM=path picks the browser; else chromium on PATH)
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import zlib from "node:zlib";
import { chromium } from "playwright-core";

const folder = path.resolve(process.argv[2] || "build-web");
const failures = [];
function check(ok, what, detail = "") {
  console.log(`${ok ? "PASS" : "FAIL"} ${what}${detail ? ": " + detail : ""}`);
  if (!ok) failures.push(what);
  return ok;
}

// ---- the page, served from loopback
const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
                ".data": "application/octet-stream" };
function serve() {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, "http://127.0.0.1").pathname);
    const file = path.join(folder, name === "/" ? "index.html" : name);
    if (!file.startsWith(folder + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end("not found");
      return;
    }
    response.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream",
                              "Cache-Control": "no-cache" });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    try {
      return execFileSync("which", [name], { encoding: "utf8" }).trim();
    } catch { /* next */ }
  }
  throw new Error("No Chromium on PATH (set CHROMIUM to its path)");
}

// ---- a small PNG reader for the screenshot (8-bit RGB or RGBA, not interlaced, as Chromium writes them)
function decodePng(buffer) {
  let offset = 8;
  let width = 0, height = 0, channels = 0;
  const data = [];
  while (offset < buffer.length) {
    const length = buffer.readUInt32BE(offset);
    const type = buffer.toString("ascii", offset + 4, offset + 8);
    const body = buffer.subarray(offset + 8, offset + 8 + length);
    if (type === "IHDR") {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      channels = { 2: 3, 6: 4 }[body[9]];
      if (body[8] !== 8 || !channels || body[12] !== 0) throw new Error("unexpected PNG layout");
    } else if (type === "IDAT") {
      data.push(body);
    }
    offset += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(height * stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const left = x >= channels ? pixels[y * stride + x - channels] : 0;
      const up = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const upLeft = y > 0 && x >= channels ? pixels[(y - 1) * stride + x - channels] : 0;
      let value = line[x];
      if (filter === 1) value += left;
      else if (filter === 2) value += up;
      else if (filter === 3) value += (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - upLeft;
        const pa = Math.abs(p - left), pb = Math.abs(p - up), pc = Math.abs(p - upLeft);
        value += pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
      }
      pixels[y * stride + x] = value & 0xff;
    }
  }
  return { width, height, channels, pixels };
}

// Colour counts of a band of rows (fractions of the height), colours quantised to 4 bits a channel.
function bandColours(image, from, to) {
  const counts = new Map();
  for (let y = Math.floor(image.height * from); y < Math.floor(image.height * to); y++) {
    for (let x = 0; x < image.width; x++) {
      const i = (y * image.width + x) * image.channels;
      const key = ((image.pixels[i] >> 4) << 8) | ((image.pixels[i + 1] >> 4) << 4) | (image.pixels[i + 2] >> 4);
      counts.set(key, (counts.get(key) || 0) + 1);
    }
  }
  const total = [...counts.values()].reduce((a, b) => a + b, 0);
  const top = Math.max(...counts.values());
  return { distinct: counts.size, topShare: top / total };
}

// ---- the game's own read-outs (see app/web/PageHooks.cpp)
const state = (page) => page.evaluate(() => JSON.parse(Module.ccall("gravelmoor_state", "string", [], [])));
const upgradeButton = (page, name) =>
  page.evaluate((n) => JSON.parse(Module.ccall("gravelmoor_upgrade_button", "string", ["string"], [n])), name);
// The wheel-speed button and the level it raises in the game's state.
const button = "WheelSpeed";
const levelOf = (s) => (s.wheel || {}).speedUpgradeLevel;

async function waitFor(what, seconds, probe) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const value = await probe();
    if (value) return value;
    if (Date.now() > end) throw new Error(`${what}: not within ${seconds} s`);
    await new Promise((r) => setTimeout(r, 250));
  }
}

async function firstFrame(page) {
  await page.waitForFunction(() => window.gravelmoorFirstFrameMs !== undefined, null, { timeout: 30000 });
  return page.evaluate(() => window.gravelmoorFirstFrameMs);
}

function downloadSizes() {
  let raw = 0, compressed = 0;
  for (const name of ["index.html", "index.js", "index.wasm", "index.data"]) {
    const bytes = fs.readFileSync(path.join(folder, name));
    raw += bytes.length;
    compressed += zlib.gzipSync(bytes, { level: 9 }).length;
  }
  return { raw, compressed };
}

async function main() {
  const server = await serve();
  const address = `http://127.0.0.1:${server.address().port}/`;
  const browser = await chromium.launch({
    executablePath: findChromium(),
    headless: true,
    args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
           "--disable-component-update", "--disable-sync"],
  });
  try {
    // A phone-shaped page that takes touches, so the taps below arrive as a finger.
    const context = await browser.newContext({ viewport: { width: 405, height: 720 }, hasTouch: true, isMobile: false });
    const page = await context.newPage();
    page.on("console", (message) => {
      if (process.env.VERBOSE) console.log("page:", message.text());
    });
    page.on("pageerror", (error) => check(false, "the page runs without errors", String(error)));

    await page.goto(address);
    const firstFrameMs = await firstFrame(page);
    console.log(`first frame ${Math.round(firstFrameMs)} ms after the page started loading`);
    check(true, "the page loads and draws its first frame");

    const start = await waitFor("the game's state", 10, async () => {
      const s = await state(page);
      return s.money !== undefined ? s : null;
    });
    await page.waitForTimeout(3000);
    const png = await page.locator("#canvas").screenshot();
    if (process.env.SCREENSHOT) fs.writeFileSync(process.env.SCREENSHOT, png);
    const shot = decodePng(png);
    const whole = bandColours(shot, 0, 1);
    const machine = bandColours(shot, 0.15, 0.55);
    check(whole.distinct >= 40 && whole.topShare < 0.9, "the canvas is not one colour",
          `${whole.distinct} colours, the commonest on ${(whole.topShare * 100).toFixed(0)}%`);
    check(machine.distinct >= 20 && machine.topShare < 0.8, "the machine is drawn in the upper half",
          `${machine.distinct} colours, the commonest on ${(machine.topShare * 100).toFixed(0)}%`);

    const risen = await waitFor("money rising", 20, async () => {
      const s = await state(page);
      return BigInt(s.money) > BigInt(start.money) ? s : null;
    }).catch(() => null);
    check(risen !== null, "money rises within 20 seconds", risen ? `${start.money} -> ${risen.money}` : "");

    // Tap the wheel-speed upgrade once it is affordable, as a finger on the canvas.
    const name = button;
    const before = await waitFor("an affordable upgrade", 90, async () => {
      const [s, b] = [await state(page), await upgradeButton(page, name)];
      return b.pressable && BigInt(b.price) > 0n && BigInt(s.money) >= BigInt(b.price) ? { s, b } : null;
    });
    const box = await page.locator("#canvas").boundingBox();
    const pixels = await page.evaluate(() => ({ w: Module.canvas.width, h: Module.canvas.height }));
    await page.touchscreen.tap(box.x + (before.b.x * box.width) / pixels.w, box.y + (before.b.y * box.height) / pixels.h);
    const bought = await waitFor("the purchase", 5, async () => {
      const s = await state(page);
      return levelOf(s) !== levelOf(before.s) ? s : null;
    }).catch(() => null);
    check(bought !== null && levelOf(bought) === levelOf(before.s) + 1,
          "a tap on an upgrade button buys it once",
          bought ? `${name} ${levelOf(before.s)} -> ${levelOf(bought)}` : "no change");

    // The tab goes to the background (the game saves and copies the save to IndexedDB), then reloads.
    // The game keeps running while the copy is under way, so what it saved is bounded from below by the
    // state read in the same step that hides the tab, not by the state read once the copy is done.
    // The purchase's own copy must be over first, or its end could pass for the background save's.
    await waitFor("the purchase's copy to IndexedDB", 10, async () =>
      page.evaluate(() => !(Module.gravelmoorFlush && Module.gravelmoorFlush.running)));
    const saved = await page.evaluate(() => {
      const before = JSON.parse(Module.ccall("gravelmoor_state", "string", [], []));
      Object.defineProperty(document, "visibilityState", { value: "hidden", configurable: true });
      Object.defineProperty(document, "hidden", { value: true, configurable: true });
      document.dispatchEvent(new Event("visibilitychange"));
      return before;
    });
    await waitFor("the save reaching IndexedDB", 10, async () => (await state(page)).flushes > saved.flushes);
    await page.reload();
    await firstFrame(page);
    const reloaded = await waitFor("the reloaded game", 10, async () => {
      const s = await state(page);
      return s.money !== undefined ? s : null;
    });
    check(levelOf(reloaded) === levelOf(saved) && BigInt(reloaded.money) >= BigInt(saved.money) / 2n
          && reloaded.crushedKg >= saved.crushedKg,
          "after a reload the progress is still there",
          `${name} ${levelOf(saved)} -> ${levelOf(reloaded)}, money ${saved.money} -> ${reloaded.money}, ` +
          `crushed ${saved.crushedKg.toFixed(1)} -> ${reloaded.crushedKg.toFixed(1)} kg`);

    // Portrait fills the window; a wide window shows the phone-shaped canvas centred between bars.
    const portrait = await page.locator("#canvas").boundingBox();
    check(Math.abs(portrait.width - 405) < 1 && Math.abs(portrait.height - 720) < 1, "a portrait window is filled",
          `${portrait.width} x ${portrait.height}`);
    await page.setViewportSize({ width: 1280, height: 720 });
    const wide = await waitFor("the canvas to follow the window", 5, async () => {
      const box = await page.locator("#canvas").boundingBox();
      const drawn = await page.evaluate(() => Module.canvas.width);
      return box.width < 500 && drawn > 0 ? { box, drawn } : null;
    }).catch(() => null);
    check(wide !== null && Math.abs(wide.box.width / wide.box.height - 9 / 16) < 0.01 &&
          Math.abs(wide.box.x + wide.box.width / 2 - 640) < 2,
          "a wide window letterboxes the portrait game in the middle",
          wide ? `${Math.round(wide.box.width)} x ${Math.round(wide.box.height)} at x ${Math.round(wide.box.x)}` : "");

    const sizes = downloadSizes();
    console.log(`download ${(sizes.raw / 1e6).toFixed(2)} MB, ${(sizes.compressed / 1e6).toFixed(2)} MB compressed (gzip -9)`);
    check(sizes.compressed < 4 * 1024 * 1024, "the compressed download stays under 4 MB");
  } finally {
    await browser.close();
    server.close();
  }
  if (failures.length > 0) {
    console.log(`${failures.length} check(s) failed: ${failures.join("; ")}`);
    process.exit(1);
  }
  console.log("all browser checks passed");
}

main().catch((error) => {
  console.log(`FAIL ${error.message}`);
  process.exit(1);
});

// Measures the browser build as a first-time visitor meets it: the compressed download, and the time
// from the start of the page's load to the game's first frame, over several fresh loads (median).
// Usage: node measure.mjs [BUILD_FOLDER] [LOADS]
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import zlib from "node:zlib";
import { chromium } from "playwright-core";

const folder = path.resolve(process.argv[2] || "build-web");
const loads = Number(process.argv[3] || 7);
const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".json": "application/json" };

// Serves compressed when the browser asks for it, as a real host would.
const server = http.createServer((request, response) => {
  const name = new URL(request.url, "http://127.0.0.1").pathname;
  const file = path.join(folder, name === "/" ? "index.html" : name);
  if (!file.startsWith(folder + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
    response.writeHead(404).end();
    return;
  }
  const body = fs.readFileSync(file);
  const gzip = /\bgzip\b/.test(request.headers["accept-encoding"] || "");
  response.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream",
                            "Cache-Control": "no-store", ...(gzip ? { "Content-Encoding": "gzip" } : {}) });
  response.end(gzip ? zlib.gzipSync(body, { level: 6 }) : body);
});
await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));

let raw = 0, compressed = 0;
for (const name of ["index.html", "index.js", "index.wasm", "index.data"]) {
  const bytes = fs.readFileSync(path.join(folder, name));
  raw += bytes.length;
  compressed += zlib.gzipSync(bytes, { level: 6 }).length;
}
const executablePath = process.env.CHROMIUM || execFileSync("which", ["chromium"], { encoding: "utf8" }).trim();
const browser = await chromium.launch({ executablePath, headless: true,
  args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
         "--disable-component-update", "--disable-sync"] });
const times = [];
for (let i = 0; i < loads; i++) {
  const context = await browser.newContext({ viewport: { width: 405, height: 720 } });
  const page = await context.newPage();
  await page.goto(`http://127.0.0.1:${server.address().port}/`);
  await page.waitForFunction(() => window.gravelmoorFirstFrameMs !== undefined, null, { timeout: 30000 });
  times.push(await page.evaluate(() => window.gravelmoorFirstFrameMs));
  await context.close();
}
await browser.close();
server.close();
times.sort((a, b) => a - b);
console.log(`download: ${(raw / 1e6).toFixed(2)} MB, ${(compressed / 1e6).toFixed(2)} MB gzip-compressed`);
console.log(`first frame over ${loads} fresh loads: median ${Math.round(times[times.length >> 1])} ms, ` +
            `fastest ${Math.round(times[0])} ms, slowest ${Math.round(times[times.length - 1])} ms`);

// Starting Debian's chromium headless for the page's tests and benchmarks,
// and serving the built site to it on the loopback address.
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";
import {serve} from "../../scripts/serve_site.mjs";

// The browser: a setting, else chromium on PATH. Never downloaded.
export function findChromium() {
  const wanted = process.env.TARNWICK_CHROMIUM;
  if (wanted) return wanted;
  for (const dir of (process.env.PATH || "").split(path.delimiter)) {
    for (const name of ["chromium", "chromium-browser"]) {
      const p = path.join(dir, name);
      try {
        fs.accessSync(p, fs.constants.X_OK);
        return p;
      } catch (e) { /* not here */ }
    }
  }
  throw new Error("chromium not found on PATH (install Debian's chromium, or set TARNWICK_CHROMIUM)");
}

export async function startBrowser() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "tarnwick-chromium-"));
  const args = [
    "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    `--user-data-dir=${profile}`,
    "--autoplay-policy=no-user-gesture-required",
    "--window-size=1400,1100",
  ];
  // Chromium will not start as root with its sandbox on.
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({
    executablePath: findChromium(), headless: true, args, defaultViewport: null, userDataDir: profile,
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    fs.rmSync(profile, {recursive: true, force: true});
  };
  return browser;
}

export async function startSite(dir) {
  const server = await serve(dir, 0);
  return {server, url: `http://127.0.0.1:${server.address().port}/`};
}

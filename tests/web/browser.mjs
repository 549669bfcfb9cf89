// SPDX-License-Identifier: GPL-3.0-or-later
// Starting Debian's chromium or firefox-esr headless for the page's tests
// and benchmarks (TARNWICK_BROWSER=firefox for Firefox, over WebDriver BiDi),
// and serving the built site to it on the loopback address.
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";
import {serve} from "../../scripts/serve_site.mjs";

// Which browser the tests run in: chromium unless TARNWICK_BROWSER says firefox.
export const browserName = process.env.TARNWICK_BROWSER === "firefox" ? "firefox" : "chromium";

function onPath(names) {
  for (const dir of (process.env.PATH || "").split(path.delimiter)) {
    for (const name of names) {
      const p = path.join(dir, name);
      try {
        fs.accessSync(p, fs.constants.X_OK);
        return p;
      } catch (e) { /* not here */ }
    }
  }
  return null;
}

// The browser: a setting, else chromium on PATH. Never downloaded.
export function findChromium() {
  const wanted = process.env.TARNWICK_CHROMIUM;
  if (wanted) return wanted;
  const found = onPath(["chromium", "chromium-browser"]);
  if (found) return found;
  throw new Error("chromium not found on PATH (install Debian's chromium, or set TARNWICK_CHROMIUM)");
}

export function findFirefox() {
  const wanted = process.env.TARNWICK_FIREFOX;
  if (wanted) return wanted;
  const found = onPath(["firefox-esr", "firefox"]);
  if (found) return found;
  throw new Error("firefox-esr not found on PATH (install Debian's firefox-esr, or set TARNWICK_FIREFOX)");
}

async function startFirefox() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "tarnwick-firefox-"));
  const browser = await puppeteer.launch({
    browser: "firefox", protocol: "webDriverBiDi", executablePath: findFirefox(), headless: true,
    defaultViewport: null, userDataDir: profile,
    extraPrefsFirefox: {
      "media.autoplay.default": 0, "media.autoplay.blocking_policy": 0,
      "browser.shell.checkDefaultBrowser": false, "app.update.enabled": false,
      "datareporting.policy.dataSubmissionEnabled": false, "toolkit.telemetry.enabled": false,
      "network.captive-portal-service.enabled": false, "browser.safebrowsing.malware.enabled": false,
      "browser.safebrowsing.phishing.enabled": false, "extensions.update.enabled": false,
    },
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    fs.rmSync(profile, {recursive: true, force: true});
  };
  return browser;
}

export async function startBrowser() {
  if (browserName === "firefox") return startFirefox();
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

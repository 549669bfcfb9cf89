// SPDX-License-Identifier: GPL-3.0-or-later
// The table across tabs and the site without a network: two tabs open at
// once each add an entry, and both stay; a page seen once plays again with
// the network switched off by the browser and the site's server gone.
import {after, before, test} from "node:test";
import assert from "node:assert/strict";
import {startSite} from "./browser.mjs";
import {openGame, playByKeys, setUp, siteDir, sleep, toMenu, waitFor, waitWords} from "./lib.mjs";

let env;
before(async () => { env = await setUp(); });
after(async () => { await env.tearDown(); });

async function enterInitials(page, initials) {
  await waitFor(page, () => !document.getElementById("initials").hidden, 10000, "the initials field");
  const n = await page.evaluate(() => window.tarnwick.said.length);
  await page.keyboard.type(initials);
  await page.keyboard.press("Enter");
  return waitWords(page, n, ["High Scores."]);
}

test("two tabs open at once both keep their entries", async () => {
  const context = await env.browser.createBrowserContext();
  const {page: first, problems: firstProblems} = await openGame(env, {context});
  await toMenu(first);
  const {page: second, problems: secondProblems} = await openGame(env, {context});
  await toMenu(second);

  await first.bringToFront();
  // The shipped table is full: 40 and 40 again both find a place in it.
  await playByKeys(first, 4);
  // Leaving the page in the middle of the entry asks first.
  assert.equal(await first.evaluate(() => window.tarnwick.gameUnderWay), true);
  const firstTable = await enterInitials(first, "one");
  assert.match(firstTable, /: ONE 40\./);

  await second.bringToFront();
  await playByKeys(second, 4);
  const secondTable = await enterInitials(second, "two");
  assert.match(secondTable, /: TWO 40\./);
  assert.match(secondTable, /: ONE 40\./, "the first tab's entry stays");
  assert.equal(await second.evaluate(() => window.tarnwick.gameUnderWay), false);

  // A new tab finds both in the browser's storage.
  await waitFor(second, () => window.tarnwick.tableSyncs > 1, 5000, "the table stored");
  const {page: third} = await openGame(env, {context});
  await toMenu(third);
  await third.keyboard.press("ArrowDown");
  const n = await third.evaluate(() => window.tarnwick.said.length);
  await third.keyboard.press("Enter");
  const table = await waitWords(third, n, ["High Scores."]);
  assert.match(table, /: TWO 40\..*: ONE 40\./);
  assert.deepEqual([...firstProblems, ...secondProblems], []);
  await context.close();
});

test("a page seen once plays with the network off", async () => {
  const site = await startSite(siteDir);
  const context = await env.browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({width: 1000, height: 720});
  await page.goto(site.url);
  await waitFor(page, () => window.tarnwick && window.tarnwick.pictures > 0, 15000, "the first picture");
  await waitFor(page, () => navigator.serviceWorker && navigator.serviceWorker.controller !== null ||
                 (navigator.serviceWorker.ready.then(() => {}), false), 15000, "the service worker");
  // Everything kept once the worker is in charge and the page is loaded again.
  await page.reload();
  await waitFor(page, () => window.tarnwick && window.tarnwick.pictures > 0, 15000, "the first picture again");
  await page.setOfflineMode(true);
  site.server.closeAllConnections();
  await new Promise((r) => site.server.close(r));
  await page.reload();
  await waitFor(page, () => window.tarnwick && window.tarnwick.pictures > 0, 15000, "the first picture with no network");
  await toMenu(page);
  const n = await page.evaluate(() => window.tarnwick.said.length);
  await page.keyboard.press("ArrowDown");
  await waitWords(page, n, ["High Scores"]);
  await page.setOfflineMode(false);
  await context.close();
});

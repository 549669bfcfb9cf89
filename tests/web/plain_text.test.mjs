// SPDX-License-Identifier: GPL-3.0-or-later
// The plain-text rules as the page builds them, on the browser's own
// Unicode normalisation, against the table of cases the tools' tests run
// natively (tests/fixtures/plain_text/cases.txt): one table, both hosts.
import {after, before, test} from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import {startBrowser} from "./browser.mjs";
import {siteDir, sourceDir} from "./lib.mjs";

// Beside the site, in the page's build (tests/web/page).
const program = path.join(siteDir, "../page-tests/plain_text_cases.js");

let browser;
before(async () => { browser = await startBrowser(); });
after(async () => { await browser.close(); });

// The case file's escapes as bytes: \u{HEX} a character in UTF-8, \x{HEX}
// a byte, \t \r \n.
function bytesOf(field) {
  const out = [];
  for (let i = 0; i < field.length;) {
    const escape = /^\\([ux])\{([0-9A-Fa-f]+)\}/.exec(field.slice(i));
    if (escape) {
      const n = parseInt(escape[2], 16);
      out.push(...(escape[1] === "u" ? Buffer.from(String.fromCodePoint(n)) : [n]));
      i += escape[0].length;
    } else if (field[i] === "\\" && "trn".includes(field[i + 1])) {
      out.push({t: 9, r: 13, n: 10}[field[i + 1]]);
      i += 2;
    } else {
      const c = String.fromCodePoint(field.codePointAt(i));
      out.push(...Buffer.from(c));
      i += c.length;
    }
  }
  return Buffer.from(out);
}

function cases() {
  const lines = fs.readFileSync(path.join(sourceDir, "tests/fixtures/plain_text/cases.txt"), "utf8").split("\n");
  const all = [];
  lines.forEach((line, i) => {
    if (line === "" || line.startsWith("#")) return;
    const [text, result, changed, invisible] = line.split("\t");
    all.push({line: i + 1, text: bytesOf(text), ok: result.startsWith("= "), expected: bytesOf(result.slice(2)),
              changed: Number(changed), invisible: Number(invisible)});
  });
  return all;
}

test("the page's plain-text rules give every case of the tools' table", async () => {
  assert.ok(fs.existsSync(program), `missing ${program}: build the site (scripts/web.sh build)`);
  const all = cases();
  assert.ok(all.length > 20);
  const page = await browser.newPage();
  await page.goto("about:blank");
  await page.addScriptTag({content: fs.readFileSync(program, "utf8")});
  const answers = await page.evaluate(async (inputs) => {
    const m = await plainTextCases();
    return inputs.map((bytes) => {
      const at = m._malloc(bytes.length + 1);
      m.HEAPU8.set(bytes, at);
      let end = m._plain_text_case(at, bytes.length);
      m._free(at);
      const out = [];
      while (m.HEAPU8[end] !== 0) out.push(m.HEAPU8[end++]);
      return out;
    });
  }, all.map((c) => [...c.text]));
  all.forEach((c, i) => {
    const answer = Buffer.from(answers[i]);
    const where = `cases.txt:${c.line}: ${answer.toString()}`;
    assert.equal(answer[0] === 0x3d, c.ok, where);  // "="
    if (c.ok) {
      const [changed, invisible] = answer.subarray(1).toString("latin1").split("\t");
      const plain = answer.subarray(answer.indexOf(9, answer.indexOf(9) + 1) + 1);
      assert.deepEqual([Number(changed), Number(invisible)], [c.changed, c.invisible], where);
      assert.ok(plain.equals(c.expected), where);
    } else {
      assert.ok(answer.subarray(1, 1 + c.expected.length).equals(c.expected), where);
    }
  });
  await page.close();
});

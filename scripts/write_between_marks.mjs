// SPDX-License-Identifier: GPL-3.0-or-later
// Puts standard input between two marks of a document, in place of what
// stood there, so that figures in the docs are always the ones a run
// printed:   node scripts/write_between_marks.mjs FILE BEGIN END < text
import fs from "node:fs";

const [file, begin, end] = process.argv.slice(2);
if (!file || !begin || !end) {
  console.error("usage: node scripts/write_between_marks.mjs FILE BEGIN END < text");
  process.exit(2);
}
const body = fs.readFileSync(0, "utf8").replace(/\n*$/, "\n");
const text = fs.readFileSync(file, "utf8");
const a = text.indexOf(begin);
const b = text.indexOf(end, a + begin.length);
if (a < 0 || b < 0) {
  console.error(`${file} has no marks ${begin} ... ${end}`);
  process.exit(1);
}
fs.writeFileSync(file, text.slice(0, a + begin.length) + "\n" + body + text.slice(b));
console.log(`${file}: written between its marks`);

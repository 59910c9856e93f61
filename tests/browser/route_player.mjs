// Plays a level's route (tests/replays/routes/*.route, the replay driver's format) on the page as
// a finger would: every tap is a touch on the canvas at a point the page's own hit test reaches,
// waiting until the clip can be tapped. Only the route's words are known here: tap, use,
// tap-item, timeout, include and `repeat N until frame PATH == V` ... `end`.
import { readFileSync } from 'node:fs';
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

// The route as steps: { line, text, words } and, for a repeat, its body as `steps`. An
// `include FILE` line (relative to the route's folder) plays that route's steps in its place.
export function readRoute(file, depth = 0) {
  if (depth > 8) throw new Error(`${file}: includes nest deeper than 8`);
  const lines = readFileSync(file, 'utf8').split('\n');
  const root = [];
  const open = [root];
  lines.forEach((raw, i) => {
    const text = raw.trim();
    if (!text || text.startsWith('#')) return;
    const words = text.split(/\s+/);
    const step = { line: i + 1, text, words };
    if (words[0] === 'include' && words.length === 2) {
      const here = file instanceof URL ? fileURLToPath(file) : String(file);
      open[open.length - 1].push(...readRoute(resolve(dirname(here), words[1]), depth + 1));
      return;
    }
    if (words[0] === 'end') {
      if (open.length < 2) throw new Error(`${file}:${i + 1}: 'end' without 'repeat'`);
      open.pop();
      return;
    }
    const known = { tap: 2, use: 3, 'tap-item': 2, timeout: 2, repeat: 7 };
    if (known[words[0]] !== words.length || (words[0] === 'repeat' && (words[2] !== 'until' || words[3] !== 'frame' || words[5] !== '==')))
      throw new Error(`${file}:${i + 1}: '${text}' is not played by the page test`);
    open[open.length - 1].push(step);
    if (words[0] === 'repeat') {
      step.steps = [];
      open.push(step.steps);
    }
  });
  if (open.length > 1) throw new Error(`${file}: a 'repeat' has no 'end'`);
  return root;
}

export class RoutePlayer {
  constructor(page) {
    this.page = page;
    this.timeout = 10000;
    this.taps = 0;
  }

  tapPoint(path) {
    return this.page.evaluate((p) => window.trTest.tapPoint(p), path);
  }

  async waitTappable(path, timeout) {
    const handle = await this.page
      .waitForFunction((p) => window.trTest.tapPoint(p), path, { timeout, polling: 20 })
      .catch(() => null);
    return handle ? handle.jsonValue() : null;
  }

  async tap(path, step) {
    const at = await this.waitTappable(path, this.timeout);
    if (!at) throw new Error(`line ${step.line} '${step.text}': ${path} could not be tapped within ${this.timeout} ms`);
    await this.page.touchscreen.tap(at.clientX, at.clientY);
    this.taps++;
  }

  // An item of the panel: tapped where it shows, turning the panel's pages when it is not there.
  async tapItem(k, step) {
    const slot = `//md${k}`;
    if (await this.waitTappable(slot, 1500)) return this.tap(slot, step);
    for (const arrow of ['//Down_Arr', '//Up_Arr']) {
      for (let turn = 0; turn < 20; turn++) {
        if (!(await this.tapPoint(arrow))) break;
        await this.tap(arrow, step);
        if (await this.waitTappable(slot, 800)) return this.tap(slot, step);
      }
    }
    return this.tap(slot, step);
  }

  async play(steps) {
    for (const step of steps) {
      const w = step.words;
      if (w[0] === 'timeout') this.timeout = Number(w[1]);
      else if (w[0] === 'tap') await this.tap(w[1], step);
      else if (w[0] === 'tap-item') await this.tapItem(w[1], step);
      else if (w[0] === 'use') {
        await this.tapItem(w[1], step);
        await this.tap(w[2], step);
      } else if (w[0] === 'repeat') {
        const rounds = Number(w[1]);
        const holds = async () => {
          const c = await this.page.evaluate((p) => window.trTest.clip(p), w[4]);
          return c !== null && c.frame === Number(w[6]);
        };
        let round = 0;
        while (!(await holds())) {
          if (round++ >= rounds) throw new Error(`line ${step.line} '${step.text}': still not so after ${rounds} rounds`);
          await this.play(step.steps);
        }
      }
    }
  }
}

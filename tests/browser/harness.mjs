// What every browser test shares: the built page's folder from the command line, Debian's
// chromium (never a browser of its own), and named checks whose failures set the exit code.
import { existsSync } from 'node:fs';

export const executablePath = process.env.CHROMIUM || '/usr/bin/chromium';

// The folder given as the first argument, once it holds `needs`; else one line and exit 2.
export function builtPage(test, needs = 'twelve-rooms.wasm') {
  const dir = process.argv[2];
  if (!dir || !existsSync(`${dir}/${needs}`)) {
    console.error(`${test}: no built page in ${dir} (build the target twelve-rooms-web first)`);
    process.exit(2);
  }
  return dir;
}

let failed = 0;
export function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failed++;
  return ok;
}
export function failures() {
  return failed;
}

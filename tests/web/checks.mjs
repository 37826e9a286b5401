// The page test's checks: each counted, a failing one named on standard
// error, the run's outcome at the end.
let failures = 0, checks = 0;

export function check(ok, what) {
  ++checks;
  if (!ok) {
    ++failures;
    console.error('FAIL: ' + what);
  }
}

export function failed() {
  return failures;
}

export function tally() {
  return `${checks - failures} of ${checks} checks passed`;
}

// What the host and the stand-ins do in answer to a step (write a log line, store a record) can
// land a moment after the page has its reply, so the journeys read it again until it is there.

// `read()` once `done(value)` holds of it, or as it stands after `timeoutMs`; the caller's
// assertion then says what was missing.
export async function settle(read, done, timeoutMs = 5000) {
  const deadline = Date.now() + timeoutMs;
  let value = read();
  while (!done(value) && Date.now() < deadline) {
    await new Promise((resolve) => setTimeout(resolve, 25));
    value = read();
  }
  return value;
}

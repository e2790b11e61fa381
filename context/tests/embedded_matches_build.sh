#!/usr/bin/env bash
# The embedded table against the built front end on disk, checked with standard tools only:
# every carried file decodes to its file's bytes, and every script hash equals the Base64
# SHA-256 of the script with CR LF read as LF.
set -euo pipefail
dump=$1 frontend=$2
export LC_ALL=C
status=0

while IFS= read -r path; do
  if ! cmp -s <("$dump" get "$path") "$frontend$path"; then
    echo "embedded $path differs from $frontend$path"; status=1
  fi
done < <("$dump" paths)

expected=$(cd "$frontend" && "$dump" paths | grep '\.js$' | sort | while IFS= read -r path; do
  digest=$(perl -0777 -pe 's/\r\n/\n/g' ".$path" | sha256sum | cut -d' ' -f1 |
           perl -ne 'chomp; print pack("H*", $_)' | base64 -w0)
  printf "'sha256-%s'\n" "$digest"
done)
actual=$("$dump" hashes)
if [[ "$expected" != "$actual" ]]; then
  echo "script hashes differ"; diff <(echo "$expected") <(echo "$actual") || true; status=1
fi
[[ -n "$actual" ]] || { echo "the build carries no scripts"; status=1; }
exit $status

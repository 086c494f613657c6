#!/usr/bin/env bash
# Saves onto a tiny tmpfs that is full, at every amount of room left from none to
# enough (needs root, to mount it). A save that does not fit must fail, say why, and
# leave the previous save byte for byte; once there is room the next save succeeds,
# and no temporary file stays behind. Prints a line per amount of room and a summary.
#   tools/full_disk_check.sh [build/release/src/app/cidadela]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
app="${1:-$root/build/release/src/app/cidadela}"
work="$(mktemp -d)"
disk="$work/disk"
mkdir "$disk"
mount -t tmpfs -o size=512k tmpfs "$disk"
trap 'umount "$disk"; rm -rf "$work"' EXIT

# The previous save: a small record. The new one: the same with a long name (120 KB).
"$app" save rewrite "$root/fuzz/corpus/save/city.xml" "$work/small.xml" >/dev/null
python3 - "$work/small.xml" "$work/big.xml" <<'PY'
import sys, re
s = open(sys.argv[1], encoding="utf-8").read()
s = re.sub(r"<Name>.*?</Name>", "<Name>" + "Ana " * 30000 + "</Name>", s)
open(sys.argv[2], "w", encoding="utf-8").write(s)
PY
big_size=$(stat -c %s "$work/big.xml")

refused=0 written=0 damaged=0 leftovers=0
for room_kb in $(seq 0 8 160); do
  rm -f "$disk"/* "$disk"/.[!.]* 2>/dev/null || true
  cp "$work/small.xml" "$disk/savedata0.xml"
  free_kb=$(df --output=avail -k "$disk" | tail -1)
  if [ "$free_kb" -gt "$room_kb" ]; then
    dd if=/dev/zero of="$disk/filler" bs=1k count=$((free_kb - room_kb)) status=none 2>/dev/null || true
  fi
  if out=$("$app" save rewrite "$work/big.xml" "$disk/savedata0.xml" 2>&1); then
    written=$((written + 1))
    cmp -s "$disk/savedata0.xml" "$work/big.xml" || { damaged=$((damaged + 1)); echo "room ${room_kb} KB: written but not the new save"; }
    echo "room ${room_kb} KB: saved"
  else
    refused=$((refused + 1))
    cmp -s "$disk/savedata0.xml" "$work/small.xml" || { damaged=$((damaged + 1)); echo "room ${room_kb} KB: the previous save changed"; }
    echo "room ${room_kb} KB: refused ($(echo "$out" | tail -1))"
  fi
  left=$(find "$disk" -name '.*.tmp' | wc -l)
  leftovers=$((leftovers + left))
  # Room again: the next save goes through.
  rm -f "$disk/filler"
  "$app" save rewrite "$work/big.xml" "$disk/savedata0.xml" >/dev/null && cmp -s "$disk/savedata0.xml" "$work/big.xml" ||
    { damaged=$((damaged + 1)); echo "room ${room_kb} KB: the save after the disk had room again failed"; }
done
echo "new save of $((big_size / 1024)) KB: $written written, $refused refused, $damaged damaged or lost, $leftovers temporary files left"
[ "$damaged" -eq 0 ] && [ "$leftovers" -eq 0 ]

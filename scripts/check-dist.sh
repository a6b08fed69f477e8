#!/usr/bin/env bash
# The release as a player gets it: the zip's entries, the exe inside it, its
# readme.txt as Notepad on a Japanese Windows reads it (the sections a player
# looks for, the history naming this version), the licence, the checksum; then the
# same release from a copy of the sources in another folder, byte for byte.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${SLOTWELL_BUILD:-$root/build}
export SLOTWELL_BUILD=$out
work=$out/dist-check
fail=0
err() { echo "check-dist: $*" >&2; fail=1; }

rm -rf "$work"
mkdir -p "$work"
# The copy has no history: it is given the commit's time for the zip. The
# first build runs without it, so a link time in the exe shows as a difference.
epoch=${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct)}
SLOTWELL_DIST=$work/first bash "$root/scripts/dist.sh" >/dev/null
zip=$(cd "$work/first" && ls slotwell-*.zip)

entries=$(unzip -Z1 "$work/first/$zip" | tr '\n' ' ')
[ "$entries" = "slotwell.exe readme.txt LICENSE.txt " ] || err "entries are: $entries"
unzip -q "$work/first/$zip" -d "$work/unpacked"
bash "$root/scripts/check-exe.sh" "$work/unpacked/slotwell.exe" || err "the packed exe fails check-exe"
python3 - "$work/unpacked/readme.txt" "$(cat "$root/VERSION")" <<'PY' || err "readme.txt is not for Notepad or lacks a player's section"
import re
import sys
raw, version = open(sys.argv[1], "rb").read(), sys.argv[2]
text = raw.decode("cp932")  # strict: a byte outside Shift-JIS fails
lines = raw.split(b"\r\n")
assert raw.endswith(b"\r\n") and not any(b"\r" in l or b"\n" in l for l in lines), "not CR LF throughout"
lines = text.split("\r\n")
assert "ru^2 zazod Slotwell " + version == lines[0], "no caption and version on the first line"
assert "`" not in text and "## " not in text and "](" not in text, "Markdown left over"
assert "日本語" in lines and "English" in lines, "a language is missing"
ja, en = lines.index("日本語"), lines.index("English")
assert ja < en, "not Japanese then English"
# What a freeware readme holds, in this order, in each language.
wanted = {
    "日本語": ["概要", "動作環境", "使い方", "Wine で使う", "削除（アンインストール）", "免責",
             "著作権とライセンス", "配布", "更新履歴"],
    "English": ["What it is", "Requirements", "Usage", "Under Wine", "Removing it", "Disclaimer",
                "Copyright and licence", "Distribution", "Version history"],
}
for name, part in (("日本語", lines[ja:en]), ("English", lines[en:])):
    headings = [l[2:] for l in part if l.startswith("■ ")]
    at = iter(headings)  # in this order; others may lie between
    missing = next((h for h in wanted[name] if h not in at), None)
    assert missing is None, f"{name}: no section '{missing}' in its place (sections: {headings})"
    # The version history names the release it ships with, every entry dated.
    history = part[part.index("■ " + wanted[name][-1]):]
    entries = [l for l in history if l.startswith("- ")]
    assert any(re.fullmatch(re.escape("- " + version) + r" \(\d{4}([-/])\d\d\1\d\d\)", e) for e in entries), \
        f"{name}: the version history has no dated entry for {version}"
    assert all(re.match(r"- \d+\.\d+\.\d+ \(\d{4}[-/]\d\d[-/]\d\d\)", e) for e in entries), \
        f"{name}: a version without its date"
# Players' words: the Japanese part names no developers' things.
for word in ("デバイス", "パイプ", "シェル"):
    assert word not in "\n".join(lines[ja:en]), f"日本語: '{word}' is a developer's word"
PY
python3 - "$work/unpacked/LICENSE.txt" "$root/LICENSE" <<'PY' || err "LICENSE.txt is not LICENSE with CR LF"
import sys
packed, source = open(sys.argv[1], "rb").read(), open(sys.argv[2], "rb").read()
assert packed == source.replace(b"\n", b"\r\n"), "differs from LICENSE"
assert b"MIT License" in packed and b"Copyright (c) 2026 the Slotwell developers" in packed, "not the MIT licence"
PY
(cd "$work/first" && sha256sum --quiet -c SHA256SUMS) || err "SHA256SUMS does not match"

# The second build: sources and build in other folders, another moment.
mkdir -p "$work/src"
tar -C "$root" --exclude=./.git --exclude=./build --exclude=./dist \
    --exclude="./${out#"$root"/}" -cf - . | tar -C "$work/src" -xf -
SOURCE_DATE_EPOCH=$epoch SLOTWELL_BUILD=$work/build SLOTWELL_DIST=$work/second bash "$work/src/scripts/dist.sh" >/dev/null
cmp "$out/win32/slotwell.exe" "$work/build/win32/slotwell.exe" || err "two builds give different exes"
cmp "$work/first/$zip" "$work/second/$zip" || err "two builds give different zips"
if strings -a "$work/build/win32/slotwell.exe" | grep -E "$root|$work|/build/" >&2; then
  err "build paths inside the exe"
fi

[ $fail -eq 0 ] && echo "check-dist: $zip holds the checked exe, readme.txt and LICENSE.txt; two builds, same bytes"
exit $fail

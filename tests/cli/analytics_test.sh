#!/usr/bin/env bash
# A bot hour through presswork-cli writes analytics.jsonl in the data folder with a record for
# each press machine it unlocked and for its turn to Crypto, prints the same records with
# --analytics-stdout, and uploads them with --analytics-url to a local service that fails the
# first posts; the records still waiting when the bot stops are delivered by the next run. Every
# record of the file reaches the service, and nothing else does. The second run finds the address
# in the remote value "analytics_url".
# Usage: analytics_test.sh <presswork-cli> [game seconds, default 3600; the sanitizer build plays
# a shorter game, which does not reach the turn]
set -u
cli="$1"
seconds="${2:-3600}"
here=$(cd "$(dirname "$0")" && pwd)
data=$(mktemp -d)
collector=""
cleanup() {
  [[ -n "$collector" ]] && kill "$collector" 2>/dev/null
  rm -rf "$data"
}
trap cleanup EXIT
python3 "$here/analytics_collector.py" "$data/port" "$data/ids" 2 &
collector=$!
for _ in $(seq 100); do [[ -f "$data/port" ]] && break; sleep 0.1; done
url="http://127.0.0.1:$(cat "$data/port")/collect"

"$cli" --data-dir "$data/game" --bot --seconds "$seconds" --analytics-stdout --analytics-url "$url" >"$data/bot" 2>"$data/stderr"
status=$?
if [[ $status -ne 0 ]]; then
  echo "FAIL the bot's run exits with $status"; tail -20 "$data/stderr"; exit 1
fi
# The next start delivers what waits, while the game runs a few seconds at a player's pace. Its
# address comes from the remote configuration this time.
printf '{"analytics_url": "%s"}' "$url" >"$data/remote.json"
for _ in $(seq 20); do echo 'advance 0.5'; sleep 0.2; done | { cat; echo quit; } |
  "$cli" --data-dir "$data/game" --remote-config "$data/remote.json" >/dev/null 2>>"$data/stderr"

python3 - "$data" "$seconds" <<'PY'
import json, sys
data = sys.argv[1]
full_hour = float(sys.argv[2]) >= 3600
fail = False
def check(name, ok, detail=""):
    global fail
    print(("ok   " if ok else "FAIL ") + name + ("" if ok else ": " + detail))
    fail |= not ok

lines = open(data + "/game/analytics.jsonl", encoding="utf-8").read().splitlines()
records = [json.loads(line) for line in lines]
def well_formed(r):
    return (isinstance(r.get("t"), (int, float)) and r["t"] > 1.5e9 and isinstance(r.get("id"), str) and isinstance(r.get("event"), str)
            and isinstance(r.get("params"), dict) and isinstance(r.get("session_count"), int))
check("every line of analytics.jsonl is a whole record", all(map(well_formed, records)), lines[0] if lines else "none")
bot = [json.loads(line) for line in open(data + "/bot", encoding="utf-8")]
printed = [json.dumps(r, separators=(",", ":")) for r in bot if "session_count" in r]
# The second start records only what every start does: the SDK's consent flags and user
# properties from its attribution step.
SDK_RECORDS = ("consent", "user_property")
first_run = records[:len(printed)]
check("--analytics-stdout prints the records of the file", printed == [json.dumps(r, separators=(",", ":")) for r in first_run],
      f"{len(printed)} printed, {len(records)} in the file")
check("the second start adds only the SDK's start records", all(r["event"] in SDK_RECORDS for r in records[len(printed):]),
      str([r["event"] for r in records[len(printed):]]))
check("the bot's start records its consent", "consent" in [r["event"] for r in first_run])

# What the bot did, in the catalogue's names.
expected = []
currency = "Money"
for e in (r for r in bot if "session_count" not in r):
    if e["event"] == "turn":
        expected.append({"Crypto": "turn_to_crypto", "ThirdCurrency": "turn_to_third_currency",
                         "FourthCurrency": "turn_to_fourth_currency"}[e["to"]])
        currency = e["to"]
    elif e["event"] == "purchase" and e["what"].startswith("Press") and e["what"].endswith("Unlock") and "Print" not in e["what"]:
        index = e["what"][len("Press"):-len("Unlock")]
        expected.append(("machine_unlocked_" if currency == "Money" else "machine_unlocked_crypto_") + index)
# The factory's own events; the adverts the bot watches log theirs beside them.
game = [r for r in first_run if r["event"].startswith(("machine_unlocked_", "turn_to_"))]
events = [r["event"] for r in game]
rewarded = [r for r in first_run if r["event"] in ("rw_shown", "rw_revenue")]
watched = [e for e in bot if e.get("event") == "advert" and e.get("format") == "rewarded"]
check("the bot's rewarded adverts are logged with the catalogue's parameters",
      (not watched or rewarded) and all(list(r["params"]) == ["source", "session_count", "ad_network", "mediation", "revenue"]
                                        and r["params"]["session_count"] == str(r["session_count"]) for r in rewarded),
      str(rewarded[:2]))
check("a record for each press machine unlocked and each turn, in order", events == expected,
      f"logged {events}, did {expected}")
if full_hour:
    check("the hour reached the turn to Crypto", "turn_to_crypto" in events)
check("no game record has parameters the catalogue does not give", all(r["params"] == {} for r in game))

taken = open(data + "/ids", encoding="utf-8").read().split()
ids = [r["id"] for r in records]
check("the records are the bot's hour, nothing from the second run", len(ids) == len(set(ids)) == len(records))
waiting = open(data + "/game/analytics-queue.jsonl", encoding="utf-8").read()
check("the queue is empty once all is delivered", waiting == "", waiting[:200])
check("the service took every record of the file", set(taken) == set(ids),
      f"{len(set(ids) - set(taken))} missing, {len(set(taken) - set(ids))} unknown")
print(f"note {len(taken) - len(set(taken))} records arrived twice (the service keeps ids; counted once)")
sys.exit(1 if fail else 0)
PY
